/*
 * Adapters through which the chart page builder, the drawing and the printer reach the window, its
 * owner and the application. TargetWindowChartHost answers building and drawing queries by
 * forwarding to TargetWindow fields and methods, the owner, or App() settings and pictures.
 * TargetWindowPrintHost serves TargetChartPrinter in the same way with the owner's page choices
 * and the application's print setup. Both hold only a reference to the window, so a host must not
 * outlive it.
 */
#include "TargetWindowChartHost.h"

#include "Corvex3PrintApp.h"
#include "Pictures.h"
#include "PrinterSetup.h"
#include "TargetPageBuilder.h"
#include "TargetWindow.h"

namespace cvx::target {

bool TargetWindowChartHost::Labelling() const { return fWindow.fLabelling; }

PackedColor TargetWindowChartHost::GetMeasuredColor(Integer index, bool asked) const {
    return fWindow.GetMeasuredColor(index, asked);
}

void TargetWindowChartHost::AdjustTitle(const std::string&) { fWindow.AdjustTitle(); }

void TargetWindowChartHost::SetNeedsRefresh() { fWindow.update(); }

Integer TargetWindowChartHost::MeasColumn() const { return fWindow.fMeasColumn; }

Integer TargetWindowChartHost::SlideOffset() const { return fWindow.fSlideOffset; }

Integer TargetWindowChartHost::WizardPage() const { return fWindow.fOwner->WizardPage(); }

// Brace initialisation follows ChartPageTexts' member order: device name, media type, colorant,
// media setting, notes, date. Reordering either side swaps the printed texts.
ChartPageTexts TargetWindowChartHost::Texts() const {
    const cvx::core::AppSettings& s = App().fSettings;
    return {s.fDeviceName, s.fMediaType, s.fColorant, s.fMediaSetting, s.fNotes, s.fDate};
}

bool TargetWindowChartHost::HasMediaSettingCheckPicture() const {
    return fWindow.fOwner->HasMediaSettingCheckPicture();
}

// The owner fills the picture. If it writes nothing, a null QImage is returned.
QImage TargetWindowChartHost::MediaSettingCheckPicture() const {
    QImage picture;
    fWindow.fOwner->GetMediaSettingCheckPicture(picture);
    return picture;
}

const QImage* TargetWindowChartHost::Logo() const { return cvx::core::LumoraLogo(); }

bool TargetWindowChartHost::ShowsTutorialPicture() const {
    return fWindow.fOwner->DoingTutorial() && fWindow.fOwner->ShowTorvanePicture();
}

const QImage* TargetWindowChartHost::TorvaneTopView() const { return cvx::core::TorvaneTopView(); }

// dynamic_cast yields null when the owner is not a PreviewPictureOwner. Each preview method then
// falls back to false, 0, a null QImage or an empty string.
PreviewPictureOwner* TargetWindowChartHost::Previews() const {
    return dynamic_cast<PreviewPictureOwner*>(fWindow.fOwner);
}

bool TargetWindowChartHost::HasPreviewPictures() const {
    const PreviewPictureOwner* p = Previews();
    return p != nullptr && p->HasPreviewPictures();
}

Integer TargetWindowChartHost::GetMatchingCommand() const {
    const PreviewPictureOwner* p = Previews();
    return p != nullptr ? p->GetMatchingCommand() : 0;
}

bool TargetWindowChartHost::DoMatchPreviewPicture(Integer command) {
    PreviewPictureOwner* p = Previews();
    return p != nullptr && p->DoMatchPreviewPicture(command);
}

QImage TargetWindowChartHost::PrintPreviewPicture() const {
    const PreviewPictureOwner* p = Previews();
    return p != nullptr ? p->PrintPreviewPicture() : QImage();
}

QImage TargetWindowChartHost::MatchedPicture() const {
    const PreviewPictureOwner* p = Previews();
    return p != nullptr ? p->MatchedPicture() : QImage();
}

std::string TargetWindowChartHost::ProfileName() const {
    const PreviewPictureOwner* p = Previews();
    return p != nullptr ? p->ProfileName() : std::string();
}

std::string TargetWindowChartHost::IntentText() const {
    const PreviewPictureOwner* p = Previews();
    return p != nullptr ? p->IntentText() : std::string();
}
bool TargetWindowPrintHost::PrintAllPages() const { return fWindow.fOwner->PrintAllPages(); }

Integer TargetWindowPrintHost::TargetPage() const { return fWindow.fOwner->TargetPage(); }

Integer TargetWindowPrintHost::LastPageNumber() const { return fWindow.fOwner->LastPageNumber(); }

bool TargetWindowPrintHost::DoOutputSetup() { return App().DoOutputSetup(false); }

// Gives null when the application has no print setup yet.
QPrinter* TargetWindowPrintHost::Printer() {
    return App().fPrintSetup ? &App().fPrintSetup->Printer() : nullptr;
}

std::string TargetWindowPrintHost::AppName() const { return App().fAppName; }

std::string TargetWindowPrintHost::WindowTitle() const { return fWindow.Title(); }

void TargetWindowPrintHost::SetWindowTitle(const std::string& title) { fWindow.SetTitle(title); }

// Matches the signature of PageBuilder(), so it can be installed there. A fresh host is made for
// each call.
void BuildChartPage(TargetWindow& window) {
    TargetWindowChartHost host(window);
    TargetPageBuilder::DoMakeTarget(window.Chart(), host);
}

}  // namespace cvx::target
