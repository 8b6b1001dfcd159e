// Page 12, media setting check: the printer name, media setting and date that
// the chart carries, the check picture shipped in the support folder, the
// preview and printing, and the link and help button on page 1 that lead
// here. The picture is loaded on each entry and released at every page
// change.
#include <QDir>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"
#include "LinkLabel.h"
#include "WizardCheckLinks.h"
#include "WizardPages.h"

namespace cvx::wizard {

namespace {

// Location numbers passed to Guarded with fMyModuleNumber, naming in the coded report the method
// that failed.
constexpr std::int64_t kLocPageMediaCheck = 35;
constexpr std::int64_t kLocUnloadMediaSettingCheck = 128;
constexpr std::int64_t kLocPrintMediaSettingCheck = 98;
constexpr std::int64_t kLocPrintQualityCheck = 49;
constexpr std::int64_t kLocHasMediaSettingCheckPicture = 166;
constexpr std::int64_t kLocGetMediaSettingCheckPicture = 156;

// The chart window comes in front for the print command, which prints the
// front window, and goes back into the page afterwards.
void PrintOurTargetWindow(cvx::target::TargetWindow* window) {
    cvx::target::TargetWindow& chart = cvx::fw::Deref(window);
    // The chart is shown only around the print, because printing takes the front window; Deref is
    // applied to the window pointer first.
    chart.Show();
    App().DoPrint();
    chart.Hide();
}

}  // namespace

void ProfilingMainDialog::DoPageMediaCheck() {
    Guarded(fMyModuleNumber, kLocPageMediaCheck, [&] {
        Corvex3PrintApp& app = App();
        cvx::core::AppSettings& settings = app.fSettings;
        fBlankPrinterInfo = false;
        fEmbeddedDisplayMode = 0;
        // The settings check canvas becomes the embedded canvas, and its height is remembered
        // before anything changes it.
        fEmbeddedCanvas = &SettingsCheckCanvas();
        fEmbeddedCanvasOriginalHeight = fEmbeddedCanvas->Height();
        // Each field is written only when it differs from the settings, so an equal value is not
        // set again.
        if (MDDeviceNameText().Text() != settings.fDeviceName) MDDeviceNameText().SetText(settings.fDeviceName);
        if (MDMediaSettingsText().Text() != settings.fMediaSetting)
            MDMediaSettingsText().SetText(settings.fMediaSetting);
        // The app date is refreshed before the date field is compared with settings.fDate.
        cvx::datafiles::DoRefreshAppDate(cvx::fw::Deref(app.fXMLInfo.get()));
        if (MDDateText().Text() != settings.fDate) MDDateText().SetText(settings.fDate);
        fSpecialQuitPage = false;
        DoSetBackNextFinished(true);

        // The previous picture is released first, so a failed load below leaves the picture null
        // instead of an older one.
        DoUnloadMediaSettingCheck();
        // Without a folders object or a support folder the path stays empty, no load is tried, and
        // the picture stays null.
        const QString folder = app.fFolders ? app.fFolders->fSupportAppSuptFolder : QString();
        fMediaSettingCheckPictureFolderItem.clear();
        if (!folder.isEmpty()) {
            fMediaSettingCheckPictureFolderItem =
                QDir(folder).filePath(QString::fromStdString(NVK_21_Strings::kMediaSettingCheckPictureName()))
                    .toStdString();
        }
        if (!fMediaSettingCheckPictureFolderItem.empty()) {
            // QImage is null when the file cannot be read.
            fMediaSettingCheckPicture = QImage(QString::fromStdString(fMediaSettingCheckPictureFolderItem.string()));
        }
        // A null picture here means beep, an alert with the application's name put into the
        // message, and quitting.
        if (fMediaSettingCheckPicture.isNull()) {
            app.DoBeep();
            app.DoAlert(cvx::core::ReplaceAll(NVK_21_Strings::kErrMissingMediaSettingCheckImage(),
                                              NVK_21_Strings::kAppNameSub(), app.fAppName),
                        false, false);
            app.DoQuit();
        }

        // Rebuilds the chart for page 4's stored quadrant and full-sheet flag; refresh true means
        // no click sound.
        DoUpdateQuadrant(settings.fPage4Quadrant, settings.fPage4Full, true);
        PMSCButton().SetEnabled(true);
        PToggleEditButton().SetVisible(false);
        fSpecialDeadEndPage = true;
    });
}

void ProfilingMainDialog::DoUnloadMediaSettingCheck() {
    Guarded(fMyModuleNumber, kLocUnloadMediaSettingCheck, [&] {
        // Resetting to a default QImage makes it null, which HasMediaSettingCheckPicture then
        // reports.
        if (!fMediaSettingCheckPicture.isNull()) fMediaSettingCheckPicture = QImage();
    });
}

bool ProfilingMainDialog::HasMediaSettingCheckPicture() const {
    // Guarded passes back the lambda's result.
    return Guarded(fMyModuleNumber, kLocHasMediaSettingCheckPicture,
                   [&] { return !fMediaSettingCheckPicture.isNull(); });
}

void ProfilingMainDialog::GetMediaSettingCheckPicture(QImage& picture) const {
    // The caller's image becomes a null image when no picture is loaded.
    Guarded(fMyModuleNumber, kLocGetMediaSettingCheckPicture, [&] { picture = fMediaSettingCheckPicture; });
}

void ProfilingMainDialog::DoPrintMediaSettingCheck() {
    // Both print commands print the same chart window.
    Guarded(fMyModuleNumber, kLocPrintMediaSettingCheck, [&] { PrintOurTargetWindow(fOurTargetWindow.get()); });
}

void ProfilingMainDialog::DoPrintQualityCheck() {
    Guarded(fMyModuleNumber, kLocPrintQualityCheck, [&] { PrintOurTargetWindow(fOurTargetWindow.get()); });
}

// Every field here is written at each change.
void ProfilingMainDialog::MDDeviceNameText_TextChange() {
    // Every text change stores the field's text straight into the settings.
    StoreDescription(App().fSettings.fDeviceName, MDDeviceNameText());
}
void ProfilingMainDialog::MDMediaSettingsText_TextChange() {
    StoreDescription(App().fSettings.fMediaSetting, MDMediaSettingsText());
}
void ProfilingMainDialog::MDDateText_TextChange() { StoreDescription(App().fSettings.fDate, MDDateText()); }

bool ProfilingMainDialog::SettingsCheckCanvas_MouseDown(int, int) {
    DoTargetFullSize(false);
    return false;
}
void ProfilingMainDialog::SettingsCheckCanvas_MouseEnter() { SetWizardZoomCursor(true); }
void ProfilingMainDialog::SettingsCheckCanvas_MouseExit() { SetWizardZoomCursor(false); }

// The preview is rebuilt whether or not the page setup was confirmed; only a
// confirmed one prints.
void ProfilingMainDialog::PMSCButton_Action() {
    // Page setup runs first; its answer decides only whether to print.
    const bool setUp = DoOurPageSetup();
    const cvx::core::AppSettings& settings = App().fSettings;
    DoUpdateQuadrant(settings.fPage4Quadrant, settings.fPage4Full, true);
    if (setUp) DoPrintMediaSettingCheck();
}

bool ProfilingMainDialog::PLMSCButton_MouseDown(int, int) {
    // The page-1 link jumps to the media check page with step 0.
    BumpPage(0, kMediaCheck);
    return false;
}
void ProfilingMainDialog::PLMSCButton_MouseEnter() { SetLinkLit(PLMSCButton(), true); }
void ProfilingMainDialog::PLMSCButton_MouseExit() { SetLinkLit(PLMSCButton(), false); }

bool ProfilingMainDialog::MSCQButton_MouseDown(int, int) {
    // The pressed picture is set even when already shown, then help opens for this page.
    check::ShowHelpPicture(MSCQButton(), "QuestionButtonDown", false);
    DoHelp(false, static_cast<int>(kMediaCheck));
    return false;
}
// Hover and exit pictures are set only when another one is showing, so repeated events do not
// redraw.
void ProfilingMainDialog::MSCQButton_MouseEnter() { check::ShowHelpPicture(MSCQButton(), "QuestionButtonOver", true); }
void ProfilingMainDialog::MSCQButton_MouseExit() { check::ShowHelpPicture(MSCQButton(), "QuestionButtonNormal", true); }

}  // namespace cvx::wizard
