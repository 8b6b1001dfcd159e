// Page 5's first sub-step: the name of the new measurement file, completed
// with ".xml" and cleaned, and the question before a file of that name in
// the measurement-file folder is replaced. The file itself is written by the
// measuring that follows.
#include <system_error>

#include "Corvex3PrintApp.h"
#include "FileNameRules.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {
constexpr std::int64_t kLocSelectMeasFile = 52;
constexpr std::int64_t kLocFixMeasFileName = 18;
constexpr std::int64_t kRefusedSound = 5;
}  // namespace

std::string ProfilingMainDialog::DoFixMeasFileName(const std::string& name, bool& changed) {
    return Guarded(2, kLocFixMeasFileName, [&] {
        // Whatever three-letter ending the name has gives way to ".xml".
        std::string fixed = cvx::datafiles::GetFileNameNoExtension(name) + NVK_21_Strings::kExtensionXML();
        changed = cvx::datafiles::DoCleanFileName(fixed).Changed();
        return fixed;
    });
}

void ProfilingMainDialog::DoSelectMeasFile(const std::string& name) {
    Guarded(fMyModuleNumber, kLocSelectMeasFile, [&] {
        Corvex3PrintApp& app = App();
        std::string n = name;
        if (name.empty()) {
            fUserCancel = app.DoTextPrompt(NVK_21_Strings::kMeasurementFileNamePrompt(), n);
        } else {
            fUserCancel = false;
        }
        if (fUserCancel || n.empty()) return;
        fOverwriteXMLHasBeenWarned = false;

        bool changed = false;
        n = DoFixMeasFileName(n, changed);
        if (changed) fUserCancel = app.DoAlert(NVK_21_Strings::kErrBadFileNameChars(), false, false);
        // Nothing of the name was left ("...", ":"): no file to choose,
        // and the folder itself must never be taken for one.
        if (n.empty() || fXMLUserFolder.empty()) {
            fUserCancel = true;
            return;
        }

        const std::filesystem::path f = fXMLUserFolder / n;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(f, ec))) {
            fUserCancel = app.DoAlert(NVK_21_Strings::kMeasFileExists(), false, true);
            if (fUserCancel) return;
            std::filesystem::remove(f, ec);
            // What could not be removed (a folder of that name) stays, and
            // the measuring must not write over it.
            if (std::filesystem::exists(std::filesystem::symlink_status(f, ec))) {
                fUserCancel = true;
                return;
            }
        }
        fMeasFile = f;
        if (name.empty()) fOverwriteXMLHasBeenWarned = true;
    });
}

void ProfilingMainDialog::PMeasurementSaveButton_Action() {
    DoSelectMeasFile(MeasurementFileNameEdit().Text());
    if (fUserCancel) {
        App().PlaySound(kRefusedSound);
    } else {
        PageCreateMeasurementFileSwitch(1);
    }
}

bool ProfilingMainDialog::MeasurementFileNameEdit_KeyDown(const std::string& key) {
    const int code = key.empty() ? -1 : static_cast<unsigned char>(key[0]);
    if (code != 13 && code != 3) return false;
    if (PMeasurementSaveButton().Enabled()) {
        PMeasurementSaveButton().Push();
    } else {
        App().PlaySound(kRefusedSound);
    }
    return true;
}

void ProfilingMainDialog::MeasurementFileNameEdit_TextChange() {
    PMeasurementSaveButton().SetEnabled(!MeasurementFileNameEdit().Text().empty());
}

bool ProfilingMainDialog::NameMeasurementRect_MouseDown(int, int) { return false; }
bool ProfilingMainDialog::MeasurementFileNameEdit_MouseDown(int, int) { return false; }

}  // namespace cvx::wizard
