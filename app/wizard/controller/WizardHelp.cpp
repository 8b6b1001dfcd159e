// Page titles and help pages: each page's title constant begins with the
// three-character code of its help file and a colon ("J06:Profiling - Print
// Target" opens J06.htm from the language's help folder).
#include <QString>
#include <algorithm>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocDoHelp = 21;
constexpr std::int64_t kLocGetPageSpecificInfo = 77;
constexpr const char* kStartHelpFile = "J01.htm";

using TitleText = std::string (*)();
constexpr TitleText kPageTitleTexts[kWizardPageCount] = {
    [] { return NVK_21_Strings::kTitlePage1(); },
    [] { return Q7R_VQ_Strings::kVQTitlePrinterDescription(); },
    [] { return Q7R_VQ_Strings::kVQTitlePageBeginProfiling(); },
    [] { return Q7R_VQ_Strings::kVQTargetFullTitle(); },
    [] { return NVK_21_Strings::kTitlePage8(); },
    [] { return Q7R_VQ_Strings::kVQTitlePageCreateMeasurementFile(); },
    [] { return Q7R_VQ_Strings::kVQTitlePageSelectFile(); },
    [] { return Q7R_VQ_Strings::kVQTitlePageCorvexProofEdit(); },
    [] { return Q7R_VQ_Strings::kVQTitlePageCorvexProofView(); },
    [] { return Q7R_VQ_Strings::kVQTitlePageSaveProfile(); },
    [] { return Q7R_VQ_Strings::kVQTitlePageProcessComplete(); },
    [] { return NVK_21_Strings::kTitlePage4(); },
    [] { return NVK_21_Strings::kTitlePage5(); },
};

// A translated title is no file name: only three ASCII letters or digits
// name a help file, so no title can reach outside the help folder.
bool IsHelpCode(const std::string& code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

}  // namespace

std::filesystem::path ProfilingMainDialog::HelpFile(const std::string& name) const {
    Corvex3PrintApp& app = App();
    if (!app.fFolders || app.fFolders->fHelpFolder.isEmpty()) return {};
    return std::filesystem::path(app.fFolders->fHelpFolder.toStdString()) / name;
}

void ProfilingMainDialog::GetPageSpecificInfo(std::int64_t page, std::string& title, std::string& helpFileName,
                                              std::filesystem::path& helpFolderItem) {
    Guarded(fMyModuleNumber, kLocGetPageSpecificInfo, [&] {
        title.clear();
        helpFileName.clear();
        helpFolderItem.clear();
        // Characters, not bytes: a translated title may open with any.
        const QString text =
            QString::fromStdString(page >= 0 && page < kWizardPageCount ? kPageTitleTexts[page]() : std::string());
        const std::string code = text.left(3).toStdString();
        title = text.mid(4).toStdString();
        if (!IsHelpCode(code)) return;
        helpFileName = code + NVK_21_Strings::kExtensionHTM();
        helpFolderItem = HelpFile(helpFileName);
    });
}

void ProfilingMainDialog::DoHelp(bool startPage, int page) {
    Guarded(fMyModuleNumber, kLocDoHelp, [&] {
        Corvex3PrintApp& app = App();
        const std::int64_t p = page == -1 ? fPage : page;
        const std::filesystem::path item =
            p >= 0 && static_cast<std::size_t>(p) < fPageHelpFolderItems.size()
                ? fPageHelpFolderItems[static_cast<std::size_t>(p)]
                : std::filesystem::path();
        if (item.empty() || !std::filesystem::is_regular_file(item)) {
            app.DoAlert(NVK_21_Strings::kErrMissingHelpFile(), false, false);
            return;
        }
        app.PlaySound(1);
        const std::filesystem::path open = startPage ? HelpFile(kStartHelpFile) : item;
        if (!open.empty() && std::filesystem::is_regular_file(open)) ShowHelpFile(open);
    });
}

void ProfilingMainDialog::ShowHelpFile(const std::filesystem::path& file) {
    Corvex3PrintApp& app = App();
    if (!app.fFolderOpener) return;
    // The desktop says later whether it had a viewer for the page; the
    // wizard may be gone by then, the application is not. Once the run is
    // ending nobody is told.
    app.fFolderOpener->Open(QString::fromStdString(file.string()), [&app](bool opened) {
        if (opened || app.fQuitting || app.IsQuitting()) return;
        app.DoAlert(NVK_21_Strings::kErrMissingHelpFile(), false, false);
    });
}

void ProfilingMainDialog::DoUpdateTitle() {
    Corvex3PrintApp& app = App();
    SetTitle(app.GetVersionString(app.fAppName, true));
}

}  // namespace cvx::wizard
