/*
 * Builds the chart window around a TargetChart. The constructor creates the controls from a fixed
 * design table, wires their handlers, chooses page buttons or the EZ page popup from the chart
 * kind and builds the target. Services, page builder, engine and header record come from
 * replaceable static sources, so a test can swap them before a window is built. Each event body
 * runs inside Guarded, tagged with the module number and a location of its own. The fConstructing
 * flag keeps ShowPopup_Change quiet while code sets the popup's index.
 */
#include "TargetWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "ChartServices.h"
#include "Corvex3PrintApp.h"
#include "TargetWindowChartHost.h"
#include "TextCatalogue.h"

using namespace cvx::fw;

namespace cvx::target {
namespace {

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr unsigned kBottom = kAnchorBottom;
constexpr unsigned kRightBottom = kAnchorRight | kAnchorBottom;
constexpr unsigned kLeftBottom = kAnchorLeft | kAnchorBottom;
constexpr unsigned kLeftTopRight = kAnchorLeft | kAnchorTop | kAnchorRight;

// The controls along the bottom edge stand in a strip of their own below
// the chart, from the reading-mode popup's row (top 750 of the 800-pixel
// design) down, so that none of them covers the chart's lowest labels.
constexpr Integer kBottomStripHeight = 52;

// The design starts hidden at 800 by 800; Event_Open resizes it to the chart size plus the bottom
// strip.
const WindowDesign kDesign{.width = 800,
                           .height = 800,
                           .frame = FrameKind::Document,
                           .title = NVK_21_Strings::kEmptyString,
                           .resizable = true,
                           .hasCloseButton = true,
                           .visible = false,
                           .hasBackgroundColor = true,
                           .backgroundColor = Rgb(255, 255, 255),
                           .minWidth = 64,
                           .minHeight = 64,
                           .maxWidth = 5000,
                           .maxHeight = 5000};

// Row order matters: ScanPopup row 0 is strip, and ShowPopup rows 0, 1 and 2 are the display modes
// pure, split and measured that fChart.fShowType holds.
const Text kScanRows[] = {Q7R_VQ1_Strings::kVQ1Strip, Q7R_VQ1_Strings::kVQ1Patch};
const Text kShowRows[] = {NVK_21_Strings::kPure, NVK_21_Strings::kSplit, NVK_21_Strings::kMeasured};

// The page buttons take the strip's upper row, beside the reading-mode
// popup: the lower row, with the read-out, the close button and the
// display-mode popup, has no room for them in a narrow window.
ControlDesign PageButton(std::string_view name, int left, Text caption) {
    // Every page button shares top 752, width 66 and height 16 and starts hidden; the constructor
    // shows only those the chart kind needs.
    return {.name = name, .kind = ControlKind::BevelButton, .bounds = {left, 752, 66, 16}, .text = caption,
            .fontSize = 10, .textColor = kBlack, .visible = false, .takesFocus = false, .anchors = kBottom};
}

// Creation order; rows hold what differs from the class defaults. No
// control takes the keyboard focus: the window itself gets every key, so
// space, Return and the arrows measure and move the cursor instead of
// pushing a button or turning a popup.
const ControlDesign kControls[] = {
    {.name = "ScanPopupLabel", .kind = ControlKind::Label, .bounds = {474, 752, 188, 16},
     .text = Q7R_VQ_Strings::kVQMeasurementMode, .textColor = kBlack, .align = Align::Right, .visible = false,
     .anchors = kRightBottom},
    {.name = "DisplayText", .kind = ControlKind::Label, .bounds = {4, 780, 275, 16}, .text = NVK_21_Strings::kRGBHuh,
     .fontSize = 9, .textColor = kBlack, .align = Align::Left, .anchors = kLeftBottom},
    PageButton("Page1Button", 155, NVK_21_Strings::kPage1),
    PageButton("Page2Button", 223, NVK_21_Strings::kPage2),
    PageButton("Page3Button", 291, NVK_21_Strings::kPage3),
    {.name = "BottomStripChunk", .kind = ControlKind::Rectangle, .bounds = {435, 752, 15, 50},
     .fillColor = Rgb(255, 255, 255), .borderColor = kBlack, .visible = false, .anchors = kBottom},
    {.name = "ResizeIcon", .kind = ControlKind::Canvas, .bounds = {785, 785, 15, 15}, .transparent = true,
     .takesFocus = false, .anchors = kRightBottom},
    {.name = "HelpButton", .kind = ControlKind::PushButton, .bounds = {693, 4, 100, 20}, .text = NVK_21_Strings::kHelp,
     .takesFocus = false, .anchors = kAnchorTop | kAnchorRight},
    {.name = "ScanPopup", .kind = ControlKind::PopupMenu, .bounds = {670, 750, 92, 20}, .visible = false,
     .takesFocus = false, .rows = kScanRows, .anchors = kRightBottom},
    PageButton("Page4Button", 359, Q7R_VQ_Strings::kVQPage4),
    {.name = "CoordText", .kind = ControlKind::Label, .bounds = {4, 757, 225, 16}, .text = "Blahblahblah",
     .fontSize = 9, .textColor = kBlack, .align = Align::Left, .visible = false, .anchors = kLeftBottom},
    {.name = "PromptText", .kind = ControlKind::Label, .bounds = {12, 8, 637, 32}, .fontSize = 12, .bold = true,
     .textColor = Rgb(192, 0, 0), .align = Align::Left, .visible = false, .multiline = true,
     .anchors = kLeftTopRight},
    {.name = "CloseAndSaveButton", .kind = ControlKind::PushButton, .bounds = {670, 477, 123, 20},
     .text = Q7R_VQ1_Strings::kVQ1CloseAndSave, .takesFocus = false, .anchors = kRightBottom},
    {.name = "ShowPopup", .kind = ControlKind::PopupMenu, .bounds = {670, 776, 92, 20}, .visible = false,
     .takesFocus = false, .rows = kShowRows, .anchors = kRightBottom},
    {.name = "EZ729Popup", .kind = ControlKind::PopupMenu, .bounds = {241, 749, 97, 20}, .fontSize = 12,
     .visible = false, .takesFocus = false, .anchors = kBottom},
    {.name = "lrLabel", .kind = ControlKind::Label, .bounds = {20, 52, 629, 20}, .textColor = Rgb(181, 181, 181),
     .align = Align::Left, .visible = false, .multiline = true, .anchors = kLeftTopRight},
};

// Nine bindings, one for each control that has an event; the labels, the strip chunk and the
// resize icon have none.
const HandlerBinding<TargetWindow> kHandlers[] = {
    CVX_HANDLER(TargetWindow, Page1Button, Action),   CVX_HANDLER(TargetWindow, Page2Button, Action),
    CVX_HANDLER(TargetWindow, Page3Button, Action),   CVX_HANDLER(TargetWindow, HelpButton, Action),
    CVX_HANDLER(TargetWindow, ScanPopup, Change),     CVX_HANDLER(TargetWindow, Page4Button, Action),
    CVX_HANDLER(TargetWindow, CloseAndSaveButton, Action), CVX_HANDLER(TargetWindow, ShowPopup, Change),
    CVX_HANDLER(TargetWindow, EZ729Popup, Change),
};

// Locations of the window's own reports.
constexpr int64_t kLocConstructor = 1;
constexpr int64_t kLocAdjustTitle = 2;
constexpr int64_t kLocDestructor = 6;
constexpr int64_t kLocCancelClose = 36;
constexpr int64_t kLocClose = 37;
constexpr int64_t kLocOpen = 45;

TargetPageGeometry GeometryOf(const TargetWindowParameters& p) {
    return {p.targetWidth,      p.targetHeight,       p.pageWidthInches, p.pageHeightInches,
            p.targetWidthInches, p.targetHeightInches, 360.0 / static_cast<double>(p.printerHorizontalDPI)};
}

// Replaces every '#' in the text, here to put a page number into the EZ page caption.
std::string ReplaceAllHashes(std::string text, const std::string& value) {
    return cvx::core::ReplaceAll(std::move(text), "#", value);
}

}  // namespace

// One replaceable source per process; assigning to the returned reference before construction
// changes which services later windows pass to their chart.
std::function<TargetServices()>& TargetWindow::ServicesSource() {
    static std::function<TargetServices()> source = cvx::profiling::ApplicationChartServices;
    return source;
}

std::function<void(TargetWindow&)>& TargetWindow::PageBuilder() {
    static std::function<void(TargetWindow&)> builder = BuildChartPage;
    return builder;
}

std::function<TargetCheckerEngine&()>& TargetWindow::EngineSource() {
    static std::function<TargetCheckerEngine&()> source = []() -> TargetCheckerEngine& {
        return ApplicationCheckerEngine();
    };
    return source;
}

std::function<cvx::datafiles::XMLInfo&()>& TargetWindow::HeaderRecordSource() {
    static std::function<cvx::datafiles::XMLInfo&()> source = []() -> cvx::datafiles::XMLInfo& {
        return cvx::fw::Deref(App().fXMLInfo).HeaderRecord();
    };
    return source;
}

// fChart is built in the initializer list, before the body runs, from the template number, page
// geometry, quadrant, the owner's profiling job and the services the current source returns.
TargetWindow::TargetWindow(const TargetWindowParameters& p, ColorList& colours, LabList& labs,
                           TargetWindowOwner& owner)
    : fOwner(&owner),
      fEmbedded(p.embedded),
      fMeasuredColorList(colours),
      fMeasuredLabArray(labs),
      fChart(p.templateNumber, GeometryOf(p), p.quadrant, owner.ProfilingJob(), ServicesSource()()) {
    Guarded(kModuleNumber, kLocConstructor, [&] {
        // The chart side set the kind, title, patches per page and lists and
        // stands on page 1.
        fConstructing = true;
        fCornerMarkers = p.cornerMarkers;
        fLabelling = p.labelling;
        fWidth = p.width;
        fHeight = p.height;
        fLastWidth = -1;
        fBottomStripHeight = kBottomStripHeight;
        fDPIScaler = fChart.Geometry().dpiScaler;
        // Example: 600 by 800 gives 0.75.
        fAspectRatio = static_cast<double>(fWidth) / static_cast<double>(fHeight);

        // One less than the list size: an empty list gives -1 and one colour gives 0, and both
        // hide ShowPopup below.
        fMaxColorIndex = static_cast<Integer>(fMeasuredColorList.size()) - 1;
        fShowSelection = p.showSelection;
        fIsMeasuring = p.measuring;
        fIsRemeasuring = p.remeasuring;

        // Controls, handlers, then the opening (embedded or full size).
        Create<TargetWindow>(kDesign, kControls, kHandlers);

        auto& settings = App().fSettings;
        // Any saved spot mode other than 0 or 1 is reset to 0.
        if (settings.fScanSpotMode < 0 || settings.fScanSpotMode > 1) settings.fScanSpotMode = 0;
        fScanType = 0;
        // The scan type and popup start at row 0, strip, whatever the saved spot mode is.
        ScanPopup().SetListIndex(0);

        fChart.fShowType = p.displayMode;
        ShowPopup().SetVisible(fMaxColorIndex > 0);
        // Set while fConstructing is true, so the change handler returns at once and DoMode does
        // not run here.
        ShowPopup().SetListIndex(static_cast<int>(fChart.fShowType));
        PromptText().SetVisible(false);
        DisplayText().SetVisible(true);

        if (fChart.Is729EZTarget()) {
            // Colours-and-grays EZ charts get 9 page rows, the other EZ 729 charts 7; each caption
            // is the page text with '#' replaced by the page number.
            const int pages = fChart.Is729EZColorsAndGraysTarget() ? 9 : 7;
            for (int page = 1; page <= pages; ++page)
                EZ729Popup().AddRow(ReplaceAllHashes(Q7R_VQ5_Strings::kVQ5PageAny(), std::to_string(page)));
            EZ729Popup().SetListIndex(0);
            EZ729Popup().SetVisible(true);
            // Takes the page buttons' row, which this branch leaves hidden.
            EZ729Popup().SetTop(Page1Button().Top());
        } else if (fChart.Is729PatchSmallTarget() || fChart.IsColorsAndGraysTarget() ||
                   fChart.Is729ColorsAndGraysTarget() || fChart.Is225EZColorsTarget() ||
                   fChart.Is225EZColorsAndGraysTarget()) {
            // Pages 1 and 2 always; template 3, 9 or 5 adds page 3, and 9 or 5 adds page 4.
            const Integer kind = fChart.fTemplate;
            Page1Button().SetVisible(true);
            Page2Button().SetVisible(true);
            if (kind == 3 || kind == 9 || kind == 5) Page3Button().SetVisible(true);
            if (kind == 9 || kind == 5) Page4Button().SetVisible(true);
        }

        PushButton& close = CloseAndSaveButton();
        close.SetTop(ShowPopup().Top());
        // The close button sits on the display popup's row, ending 8 pixels left of the popup, or
        // 24 pixels from the right edge when the popup is hidden; popup left 670 with width 123
        // gives left 539.
        const int right = ShowPopup().Visible() ? ShowPopup().Left() - 8 : static_cast<int>(width()) - 24;
        close.SetLeft(right - close.Width());
        const int64_t wizardPage = fOwner->WizardPage();
        // Wizard pages 5 and 6 get the close-and-save caption, every other page plain close.
        close.SetCaption(wizardPage == 5 || wizardPage == 6 ? Q7R_VQ1_Strings::kVQ1CloseAndSave()
                                                             : NVK_21_Strings::kClose());

        fChart.fMyInitialGroupScalingFactor = -1.0;
        DoMakeTarget();

        fFirstMeasInTargetWindow = true;
        fInStrip = false;
        fScanning = false;

        const bool torvane = fOwner->JX3IsTorvane();
        // The scan popup appears only when JX3IsTorvane is true and the window measures or
        // remeasures; its label stays hidden.
        if ((fIsMeasuring || fIsRemeasuring) && torvane) {
            ScanPopup().SetVisible(true);
            ScanPopupLabel().SetVisible(false);
        }
        // Without a selection to show, or with the chart hidden, the read-out shown above is
        // hidden again.
        if (fShowSelection && fChart.fVisible) {
            DoSelectPatchAndRow(true);
        } else {
            DisplayText().SetVisible(false);
        }
        // Cleared before the timer and the value write, so popup changes from here on run their
        // handlers.
        fConstructing = false;
        if (torvane) fTooFewTimer = std::make_unique<cvx::core::TooFewTimer>(this);
        CoordText().SetVisible(false);
        // Values are written only on a first measuring pass, not on a remeasure.
        if (fIsMeasuring && !fIsRemeasuring) DoWriteMeasValues();
        fEZChecking = false;
    });
}

TargetWindow::~TargetWindow() {
    Guarded(kModuleNumber, kLocDestructor, [&] { DeleteTarget(); });
}

void TargetWindow::Event_Open() {
    Guarded(kModuleNumber, kLocOpen, [&] {
        // The bottom strip is added to the height so the chart keeps its full fWidth by fHeight
        // above the controls.
        SetSize(static_cast<int>(fWidth), static_cast<int>(fHeight + fBottomStripHeight));
        AdjustTitle();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            // Centres on the primary screen's available area: left 0, width 1920 and window width
            // 800 give left 560.
            const auto left = Trunc(available.left() + (available.width() - width()) / 2.0);
            const auto top = Trunc(available.top() + (available.height() - height()) / 2.0);
            move(static_cast<int>(left), static_cast<int>(top));
        }
        // Recorded after the move, so it holds the centred top.
        fCenteredTop = y();
        // Shown at once only when the window is not embedded.
        DoSetVisibility(!fEmbedded, false, false);
        fFingerCursor = QCursor(Qt::PointingHandCursor);
        fIsFinger = false;
        fIsClosing = false;
    });
}

bool TargetWindow::Event_CancelClose() {
    return Guarded(kModuleNumber, kLocCancelClose, [&] {
        // While the application quits or the window unloads, it returns false and changes nothing.
        if (App().fQuitting || fUnloading) return false;
        fIsClosing = true;
        const bool wasMeasuring = fIsMeasuring;
        // The measuring state is saved before DoSetMeasuring, so the owner's measuring-close
        // handler at the end runs whatever that call does to fIsMeasuring.
        if (wasMeasuring) DoSetMeasuring(false, false, false);
        const Integer mode = fOwner->EmbeddedDisplayMode();
        // The chart goes back to the owner's embedded display mode, and a multi-page chart to page
        // 1, before the selection is cleared and the window hidden.
        DoMode(mode, false, false);
        if (IsMultiPageTarget()) DoPage1(false, true);
        DoSelectPatchAndRow(false);
        DoSetVisibility(false, ShowPopup().Visible(), false);
        fOwner->DoSetFullSizeButtonStatus(true);
        if (wasMeasuring) fOwner->DoHandleTargetMeasuringClose();
        fOwner->DoRefreshEmbeddedTarget();
        return true;
    });
}

void TargetWindow::Event_Close() {
    Guarded(kModuleNumber, kLocClose, [&] {
        // Flushed before the page model can be deleted below.
        FlushPendingRewrite();
        if (fIsMeasuring) {
            // The page model stays until the window object goes.
            if (App().fTargetWindow == this) App().fTargetWindow = nullptr;
        } else {
            DeleteTarget();
        }
    });
}

void TargetWindow::SetShowPopupQuietly(Integer mode) {
    const bool before = fConstructing;
    // The previous value is restored rather than cleared, so a call during construction leaves
    // fConstructing true.
    fConstructing = true;
    ShowPopup().SetListIndex(static_cast<int>(mode));
    fConstructing = before;
}

void TargetWindow::AdjustTitle() {
    Guarded(kModuleNumber, kLocAdjustTitle, [&] { SetTitle(fChart.fName); });
}

// The flag is ignored; update() schedules a repaint of the whole window.
void TargetWindow::DoDrawWindowsContentAndControls(bool) { update(); }

void TargetWindow::Page1Button_Action() { DoPage1(true, false); }
void TargetWindow::Page2Button_Action() { DoPage2(true, false); }
void TargetWindow::Page3Button_Action() { DoPage3(true, false); }
void TargetWindow::Page4Button_Action() { DoPage4(true, false); }
void TargetWindow::HelpButton_Action() { DoHelp(); }
void TargetWindow::ScanPopup_Change() { DoScanChange(ScanPopup().ListIndex()); }
void TargetWindow::CloseAndSaveButton_Action() { Close(); }

void TargetWindow::ShowPopup_Change() {
    // Returns at once while fConstructing is set, so index changes made from code do not run
    // DoMode.
    if (fConstructing) return;
    DoMode(ShowPopup().ListIndex(), true, true);
}

void TargetWindow::EZ729Popup_Change() {
    const int row = EZ729Popup().ListIndex();
    // Rows 0 to 8 open pages 1 to 9; any other index, such as -1, is ignored.
    if (row >= 0 && row <= 8) DoPageK(row + 1, true, false);
}

}  // namespace cvx::target
