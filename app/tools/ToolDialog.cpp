/*
 * Holds the helpers the tool dialogs share and the ToolDialog base class. The helpers cover the
 * window design, the proposed output name, adding an extension, looking up list entries and
 * checking file names. The base class opens its frame with a cleaned title, reaches the tools
 * wizard and the application's data files, and hands a row back to wizard page 6. RunOK runs the
 * shared OK sequence: ask for a name, confirm any overwrite, run the operation, then report the
 * failure or store the result, always hiding the dialog at the end.
 */
#include "ToolDialog.h"

#include <QString>

#include "Corvex3PrintApp.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "TextMatching.h"

namespace cvx::tools {

namespace {

constexpr std::size_t kProposalCharacters = 24;

}  // namespace

cvx::fw::WindowDesign ToolDialogDesign(int width, int height) {
    return cvx::dialogs::DialogDesign({.width = width, .height = height, .title = NVK_21_Strings::kEmptyString});
}

std::string ProposeOutputName(const std::string& fileName, const std::string& title) {
    // The name is handled as UTF-32 so that cutting and counting never split a multi-byte
    // character.
    std::u32string name = QString::fromStdString(fileName).toStdU32String();
    // Only a four-character ending that starts with a dot is dropped. For example, with the title
    // "Merge", "Proof_Colours_Set.xml" becomes "Proof_Colours_Set", and then
    // "Proof_Colours_Set_me".
    if (name.size() >= 4 && name[name.size() - 4] == U'.') name.resize(name.size() - 4);
    if (name.size() > kProposalCharacters) name.resize(kProposalCharacters);
    const std::u32string letters = QString::fromStdString(title).toStdU32String().substr(0, 2);
    const QString suffix = QString::fromStdU32String(letters).toLower();
    return QString::fromStdU32String(name).toStdString() + "_" + suffix.toStdString();
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    // The test ignores case, so "run.XML" is kept as it is, while "run" gets the extension added.
    const bool has = name.size() >= extension.size() &&
                     cvx::datafiles::text::EqualsNoCase(std::string_view(name).substr(name.size() - extension.size()),
                                                  extension);
    return has ? name : name + extension;
}

std::filesystem::path EntryFile(const std::vector<cvx::datafiles::XMLPopupItem>& list, std::int64_t index) {
    // A negative or out-of-range index gives an empty path, which callers treat as a missing file.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    return list[static_cast<std::size_t>(index)].fFolderItem;
}

bool IsPlainFileName(const std::string& name) {
    // The name must be a single path part: no empty name, no "." or "..", no slash and no NUL.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void ToolDialog::OpenFrame(const std::string& titleText) {
    DialogFrame::Event_Open();
    // Removes the menu item's ellipsis from the title.
    SetTitle(cvx::datafiles::text::ReplaceAll(titleText, NVK_21_Strings::kEllipsis(), ""));
    fCancelled = false;
}

ToolsWizard& ToolDialog::Wizard() { return cvx::fw::Deref(FindToolsWizard()); }

cvx::datafiles::DataFileApplication& ToolDialog::DataFiles() { return cvx::fw::Deref(App().fXMLInfo.get()); }

std::int64_t ToolDialog::PageSixRow(std::int64_t count, std::int64_t fallback) {
    ToolsWizard& wizard = Wizard();
    // The wizard's data-file row is used only while the wizard is on page 6 and the row is within
    // count; otherwise the fallback is returned.
    if (wizard.Page() != 6) return fallback;
    const std::int64_t row = wizard.DataFilesIndex();
    return row >= 0 && row < count ? row : fallback;
}

void ToolDialog::HandToPageSix(const std::string& rowText) {
    ToolsWizard& wizard = Wizard();
    if (wizard.Page() != 6) return;
    // The chosen row's text is stored in the settings before the wizard reselects the measurement
    // file and refreshes.
    App().fSettings.fRealPopupProfileName = rowText;
    wizard.DoPageSelectMeasurementFile();
    wizard.RefreshNow();
}

void ToolDialog::CancelButton_Action() {
    fCancelled = true;
    Hide();
}

void ToolDialog::RunOK(const OKSteps& steps) {
    const std::string name = cvx::datafiles::DoSavePrepare(DataFiles(), steps.prompt, steps.proposal, steps.extension);
    // An empty name means the prompt was abandoned; the dialog stays open.
    if (name.empty()) return;
    // The prompt asked about the name as typed; the operation may write it
    // with the extension appended.
    const std::string written = WithExtension(name, steps.extension);
    std::error_code ec;
    // Only a name that gained its extension needs this second check, since the prompt already
    // checked the name as typed.
    if (written != name && !steps.folder.empty() && std::filesystem::exists(steps.folder / written, ec)) {
        const std::string question =
            cvx::datafiles::text::ReplaceAll(NVK_21_Strings::k11FileWarningExists(), "#1", written);
        // A true answer from the alert stops the run and leaves the dialog open.
        if (App().DoAlert(question, false, true)) return;
    }
    const std::int64_t code = steps.operation(name);
    if (code != 0) {
        // A failed operation still ends in Hide below, so the dialog closes after the alert.
        App().DoAlert(steps.failureText(code, name), false, false);
    } else {
        steps.onSuccess(name);
        // Preferences are written only after a successful operation, so the value stored by
        // onSuccess is saved.
        App().PrefsWrite();
    }
    fCancelled = false;
    Hide();
}

}  // namespace cvx::tools
