// Printing the wizard's charts: page 3's print button, one chart page or
// every page in one print job, the page-setup step every print button goes
// through, the prompt about pausing between pages, and save as template.
#include <QTimer>

#include "Corvex3PrintApp.h"
#include "LinkLabel.h"
#include "ProfilingMainDialog.h"
#include "SaveNamePrompts.h"
#include "SaveTemplateDialog.h"
#include "TextCatalogue.h"
#include "YesOrNoDialog.h"

namespace cvx::wizard {

namespace {

constexpr std::int64_t kLocOurPageSetup = 30;
constexpr std::int64_t kLocPrintTargetWindow = 49;
constexpr std::int64_t kLocIsaPageSetupPage = 84;
constexpr std::int64_t kLocPauseBetweenPagesAlert = 451;
constexpr int kPauseBetweenPagesDelayMs = 300;

// The sheets that "all pages" prints for a chart kind.
std::int64_t PrintedPagesOfKind(std::int64_t kind) {
    switch (kind) {
        case 2:
        case 4: return 1;
        case 8:
        case 10: return 2;
        case 3: return 3;
        case 5:
        case 9: return 4;
        case 11: return 7;
        case 12: return 9;
        default: return 0;
    }
}

}  // namespace

void ProfilingMainDialog::PTargetFullButton_Action() {
    if (!DoOurPageSetup()) return;
    if (DoPrintTargetWindow()) {
        // The next start offers to measure the chart just printed.
        App().fSettings.fQuitStandardFlag = 1;
        App().PrefsWrite();
    }
}

// A confirmed page setup enters the page again, so its chart is laid out for
// the new paper before anything prints.
bool ProfilingMainDialog::DoOurPageSetup() {
    return Guarded(fMyModuleNumber, kLocOurPageSetup, [&] {
        const bool confirmed = App().DoPageSetup();
        if (confirmed) {
            fLastIncrement -= 100;
            DoPage(fPage);
        }
        return confirmed;
    });
}

bool ProfilingMainDialog::IsaPageSetupPage() const {
    return Guarded(fMyModuleNumber, kLocIsaPageSetupPage, [&] {
        return fPage == 3 || fPage == 5 || fPage == 6 || fPage == 11 || fPage == 12;
    });
}

bool ProfilingMainDialog::DoPrintTargetWindow() {
    return Guarded(fMyModuleNumber, kLocPrintTargetWindow, [&] {
        fPrintAllPages = false;
        fSavedPageNumber = fTargetPage;
        cvx::target::TargetWindow& window = cvx::fw::Deref(fOurTargetWindow.get());
        if (fPage == 3 && window.IsMultiPageTarget()) {
            YesOrNoDialog question;
            question.SetPrompt(Q7R_VQ3_Strings::kVQ3PrintAllPages());
            question.SetNoYesButtons(Q7R_VQ3_Strings::kVQ3One(), Q7R_VQ3_Strings::kVQ3All());
            fPrintAllPages = question.GetResponse();
        }
        if (fPrintAllPages) return DoPrintAllTargetPages();
        window.Show();
        const bool printed = App().DoPrint();
        window.Hide();
        return printed;
    });
}

// Each page is chosen through the page popup, which shows it in the window;
// the window keeps one print job open from the first page to the last.
bool ProfilingMainDialog::DoPrintAllTargetPages() {
    cvx::target::TargetWindow& window = cvx::fw::Deref(fOurTargetWindow.get());
    const std::int64_t pages = PrintedPagesOfKind(App().fSettings.fTemplate);
    fLastPageNumber = pages;
    bool printed = true;
    struct Printing {
        bool& on;
        explicit Printing(bool& flag) : on(flag) { on = true; }
        ~Printing() { on = false; }
    } printing(fPrintingAllPages);
    for (std::int64_t page = 1; page <= pages; ++page) {
        PagePopupTargetFull().SetListIndex(static_cast<int>(page - 1));
        window.Show();
        printed = App().DoPrint();
        window.Hide();
        if (!printed) break;
    }
    PagePopupTargetFull().SetListIndex(static_cast<int>(fSavedPageNumber - 1));
    return printed;
}

void ProfilingMainDialog::DelayAndExecutePauseBetweenPages() {
    QTimer::singleShot(kPauseBetweenPagesDelayMs, this,
                       [this] { cvx::fw::Dispatch([this] { DoPauseBetweenPagesAlert(); }); });
}

void ProfilingMainDialog::DoPauseBetweenPagesAlert() {
    Guarded(fMyModuleNumber, kLocPauseBetweenPagesAlert, [&] {
        Corvex3PrintApp& app = App();
        bool turnOff = false;
        {
            YesOrNoDialog question(false);
            question.SetPrompt(Q7R_VQ5_Strings::kVQ5PauseBetweenPageOffPrompt());
            question.SetNoYesButtons(NVK_21_Strings::kNo(), NVK_21_Strings::kYes());
            turnOff = question.GetResponse();
            app.fSettings.fDSAPauseBetweenPages = question.DontShow();
        }
        if (turnOff) app.fSettings.fPauseAfterPage = false;
        app.PrefsWrite();
    });
}

// A blank measurement data file for a chart kind the user picks, in the
// measurement-file folder.
void ProfilingMainDialog::DoSaveTemplate() {
    Corvex3PrintApp& app = App();
    cvx::datafiles::DataFileApplication& files = cvx::fw::Deref(app.fXMLInfo.get());
    const std::string name = cvx::datafiles::DoSaveTemplatePrepare(files, "", NVK_21_Strings::kExtensionXML());
    if (name.empty()) return;
    SaveTemplateDialog dialog(name, files);
    dialog.ShowModal();
    dialog.Close();
}

void ProfilingMainDialog::PLSaveAsTemplate_MouseEnter() { SetLinkLit(PLSaveAsTemplate(), true); }
void ProfilingMainDialog::PLSaveAsTemplate_MouseExit() { SetLinkLit(PLSaveAsTemplate(), false); }
bool ProfilingMainDialog::PLSaveAsTemplate_MouseDown(int, int) {
    DoSaveTemplate();
    return false;
}

}  // namespace cvx::wizard
