// The profile's name: proposed, completed and cleaned, checked against the
// colour-profile folder, and the name fields and save buttons of the save
// and edit pages.
#include <QString>

#include <algorithm>
#include <cctype>

#include "Corvex3PrintApp.h"
#include "FileNameRules.h"
#include "ProfileReplaceCheck.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"
#include "WizardProfileFolders.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoCheckProfileName = 10;
constexpr std::int64_t kLocDoFixProfileName = 20;
constexpr std::int64_t kLocDoSelectProfileName = 53;
// A name ending in one of the five known extensions may run to kLongNameLimit characters; any
// other is cut to kShortNameLimit and then given the ICC extension.
constexpr std::size_t kLongNameLimit = 255;
constexpr std::size_t kShortNameLimit = 251;

// Compares the tail byte by byte after tolower, so "Chart.ICC" ends with ".icc"; an ending longer
// than the name gives false, and an empty ending always gives true.
bool EndsWithNoCase(const std::string& name, const std::string& ending) {
    if (name.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// Return or Enter in a name field pushes its save button, or sounds when
// the button is off.
bool NameFieldKey(const std::string& key, cvx::fw::PushButton& button) {
    // Only the first character of key is looked at; any other key returns false, and true is
    // returned whether the button was pushed or the sound played.
    if (key.empty() || (key[0] != '\r' && key[0] != '\x03')) return false;
    if (button.Enabled()) {
        button.Push();
    } else {
        App().PlaySound(5);
    }
    return true;
}

}  // namespace

// Works on a copy n: proposes a name, strips illegal characters, then either trims it (askName
// false) or offers it in a prompt, completes it with DoFixProfileName and checks it with
// DoCheckProfileName; only a name that passes reaches fProfileName, and every failure leaves
// fUserCancel true.
void ProfilingMainDialog::DoSelectProfileName(bool allowPrompt, bool askName) {
    Guarded(fMyModuleNumber, kLocDoSelectProfileName, [&] {
        Corvex3PrintApp& app = App();
        fUserCancel = false;
        std::string n = fProfileName;
        if (n.empty()) {
            if (!fSourceFileName.empty()) {
                // Only a dot fourth from the end counts as an extension: "chart.txt" becomes
                // "chart" plus the ICC extension, while "chart.tiff" keeps its ending and gets the
                // ICC extension after it.
                const bool extension = fSourceFileName.size() >= 4 && fSourceFileName[fSourceFileName.size() - 4] == '.';
                n = extension ? fSourceFileName.substr(0, fSourceFileName.size() - 4) : fSourceFileName;
                n += NVK_21_Strings::kExtensionICC();
            } else {
                n = NVK_21_Strings::kHuh();
            }
        }
        cvx::datafiles::DoStripIllegalChars(n);

        if (!askName) {
            const bool known = EndsWithNoCase(n, NVK_21_Strings::kExtensionICC()) ||
                               EndsWithNoCase(n, NVK_21_Strings::kExtensionICM()) ||
                               EndsWithNoCase(n, NVK_21_Strings::kExtensionXML()) ||
                               EndsWithNoCase(n, NVK_21_Strings::kExtensionAmp()) ||
                               EndsWithNoCase(n, NVK_21_Strings::kExtensionTxt());
            // Example: a 300-character name ending in the ICM extension is known, so its limit is
            // 255; it exceeds that and becomes its first 251 characters plus the ICC extension,
            // losing its own ending.
            const std::size_t limit = known ? kLongNameLimit : kShortNameLimit;
            if (n.size() > limit) n = n.substr(0, kShortNameLimit) + NVK_21_Strings::kExtensionICC();
            fUserCancel = false;
        } else if (allowPrompt) {
            // A true result is taken as a cancel below; with askName set and allowPrompt clear, no
            // prompt is shown and n goes on as proposed.
            fUserCancel = app.DoTextPrompt(NVK_21_Strings::kProfilingNamePrompt(), n);
        }
        // An empty name counts as a cancel, and this return skips the build-button update at the
        // end.
        if (fUserCancel || n.empty()) {
            fUserCancel = true;
            return;
        }

        bool changed = false;
        n = DoFixProfileName(n, changed);
        // The alert's result stays in fUserCancel when the check below passes, so callers can see
        // a cancel even though the name was accepted.
        if (changed) fUserCancel = app.DoAlert(NVK_21_Strings::kErrBadFileNameChars(), false, false);

        bool isValid = false, exists = false;
        if (!n.empty() && DoCheckProfileName(n, isValid, exists)) {
            fProfileName = n;
            fGotProfileName = true;
            NextEnabled(true);
        } else {
            fUserCancel = true;
        }
        DoUpdateBuildButton();
    });
}

// Appending the ICC extension does not by itself set changed; only an edit made by DoCleanFileName
// does, so "Proof" gets the extension with changed still false if nothing else was cleaned.
std::string ProfilingMainDialog::DoFixProfileName(std::string name, bool& changed) {
    return Guarded(fMyModuleNumber, kLocDoFixProfileName, [&] {
        changed = false;
        if (!EndsWithNoCase(name, NVK_21_Strings::kExtensionICC()) &&
            !EndsWithNoCase(name, NVK_21_Strings::kExtensionICM()) && name != NVK_21_Strings::kHuh()) {
            name += NVK_21_Strings::kExtensionICC();
        }
        changed = cvx::datafiles::DoCleanFileName(name).Changed();
        return name;
    });
}

// Returns true only for a name the profile folder can take and, when the file exists, may replace;
// on success both destination paths hold the full path the folder check gave.
bool ProfilingMainDialog::DoCheckProfileName(const std::string& name, bool& isValid, bool& exists) {
    return Guarded(fMyModuleNumber, kLocDoCheckProfileName, [&] {
        Corvex3PrintApp& app = App();
        isValid = false;
        exists = true;
        // The placeholder name is refused without an alert and reported as not existing.
        if (name == NVK_21_Strings::kHuh()) {
            exists = false;
            return false;
        }
        // Any byte above 127, which covers every byte of a multi-byte UTF-8 character, is refused
        // with an alert naming the application.
        if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) > 127; })) {
            fUserCancel = app.DoAlert(cvx::core::ReplaceAll(NVK_21_Strings::k11ErrNonASCIIChars(),
                                                            NVK_21_Strings::kAppNameSub(), app.fAppName),
                                      false, false);
            return false;
        }

        QString path;
        RunProfileFolders().DoCheckProfileName(QString::fromStdString(name), app.fSettings.fOSXAllUsers, isValid,
                                               exists, path, false);
        // A profile that is there but could not be replaced is no more
        // usable than a name the folder cannot take.
        std::filesystem::path file = path.toStdString();
        ProfileReplace replace = ProfileReplace::Possible;
        if (isValid && exists) {
            replace = CanReplaceProfile(file);
            // A profile that is in use still counts as valid here; it is refused only after the
            // destination paths have been set.
            if (replace == ProfileReplace::FolderLocked || replace == ProfileReplace::NotAFile) isValid = false;
        }
        if (!isValid) {
            fUserCancel = app.DoAlert(NVK_21_Strings::kProfilingErrBadName(), false, false);
            return false;
        }
        if (path.isEmpty()) {
            fUserCancel = app.DoAlert(NVK_21_Strings::kProfilingErrBadName(), false, true);
            return false;
        }
        // Once the user agrees, fOverwriteHasBeenWarned stays set and later checks do not ask
        // again; DoSetupProfileName sets it for temporary names, so those are never asked about.
        if (exists && !fOverwriteHasBeenWarned) {
            fUserCancel = app.DoAlert(cvx::core::ReplaceAll(NVK_21_Strings::kProfilingWarningExists(), "#1", name),
                                      false, true);
            if (fUserCancel) return false;
            fOverwriteHasBeenWarned = true;
        }
        fDestProfileAbsolutePath = file.string();
        fDestProfileNativePath = file.string();
        if (exists && replace == ProfileReplace::InUse) {
            app.DoAlert(NVK_21_Strings::k20ProfileBusy(), false, false);
            fUserCancel = true;
            return false;
        }
        return true;
    });
}

// Reads the typed name, checks it without a prompt, and sets fSkipCorvexProof so that
// DoBuildProfile does not show the proof page before moving on.
void ProfilingMainDialog::PNameAndSaveButton_Action() {
    DoHidePrintPreviewControls();
    fProfileName = PNameAndSaveText().Text();
    DoSelectProfileName(true, false);
    if (fUserCancel) return;
    fSkipCorvexProof = true;
    // Next, which the accepted name turned on, stays off until the profile
    // is on disk: a build that saves nothing tells the user why while the
    // page stays, so the name can be tried again and the completion page
    // only ever follows a saved profile.
    NextEnabled(false);
    DoBuildProfile();
    if (!fLastBuildSaved) return;
    NextEnabled(true);
    DoButtonNext(true);
}

bool ProfilingMainDialog::PNameAndSaveText_KeyDown(const std::string& key) {
    return NameFieldKey(key, PNameAndSaveButton());
}

void ProfilingMainDialog::PNameAndSaveText_TextChange() {
    // The save button stays off while the field is empty, and NameFieldKey then answers Return
    // with a sound.
    PNameAndSaveButton().SetEnabled(!PNameAndSaveText().Text().empty());
}

bool ProfilingMainDialog::PEditFileName_KeyDown(const std::string& key) {
    return NameFieldKey(key, PEditSaveButton());
}

void ProfilingMainDialog::PEditFileName_TextChange() {
    PEditSaveButton().SetEnabled(!PEditFileName().Text().empty());
}

void ProfilingMainDialog::PEditSaveButton_Action() { DoEditSave(false); }

bool ProfilingMainDialog::PEditSaveProfileAs_MouseDown(int, int) {
    DoEditSave(true);
    return false;
}

bool ProfilingMainDialog::SavedProfileName_MouseDown(int, int) {
    SoftProofBox().SetValue(!SoftProofBox().Value());
    return false;
}

bool ProfilingMainDialog::PEditSavedProfileName_MouseDown(int, int) {
    SoftProofBox().SetValue(!SoftProofBox().Value());
    return false;
}

}  // namespace cvx::wizard
