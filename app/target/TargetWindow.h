#pragma once
// The chart window in which a printed chart is shown and measured. The
// wizard makes one either for its embedded display (the window stays hidden
// below the main screen and the wizard paints the chart inside its own page)
// or full size. The window owns the chart side (TargetChartModel: kind,
// page, colour lists and the page model) and writes the wizard's two
// measured lists in place; it never resizes them.
//
// Error reports carry module 15.

#include <QCursor>
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ButtonPushTimer.h"
#include "DisplayBitmap.h"
#include "Framework.h"
#include "LabColor.h"
#include "LcmsHandles.h"
#include "TargetChartModel.h"
#include "TargetChartPrinter.h"
#include "TargetWindowEngine.h"
#include "TargetWindowOwner.h"
#include "TooFewTimer.h"
#include "WindowRoles.h"
#include "XMLInfo.h"

namespace cvx::target {

// What the wizard makes a window with (the constructor's arguments, owner
// apart).
struct TargetWindowParameters {
    Integer width = 0;  // window content in pixels
    Integer height = 0;
    Integer targetWidth = 0;  // chart area in pixels
    Integer targetHeight = 0;
    double pageWidthInches = 0;
    double pageHeightInches = 0;
    double targetWidthInches = 0;
    double targetHeightInches = 0;
    Integer printerHorizontalDPI = 360;
    Integer templateNumber = 0;
    bool cornerMarkers = false;
    bool labelling = true;
    bool measuring = false;
    bool remeasuring = false;
    Integer displayMode = 0;  // 0 Pure, 1 Split, 2 Measured
    bool embedded = true;
    Integer quadrant = 0;
    bool showSelection = true;
};

class TargetWindow : public cvx::fw::Window,
                     public cvx::core::MeasuringWindow,
                     public cvx::core::TargetWindowRole,
                     public cvx::core::TooFewTimeoutOwner,
                     public cvx::instrument::CheckerWindow {
public:
    using ColorList = std::vector<PackedColor>;
    using LabList = std::vector<cvx::profiling::LabColor>;
    static constexpr int64_t kModuleNumber = 15;

    // colours and labs are the wizard's lists, one entry per patch of the
    // whole chart; both must outlive the window.
    TargetWindow(const TargetWindowParameters& parameters, ColorList& colours, LabList& labs,
                 TargetWindowOwner& owner);
    ~TargetWindow() override;

    // The application's services for the chart (beep, coded report, the
    // engine's RGB-to-Lab conversion); tests may replace them.
    static std::function<TargetServices()>& ServicesSource();
    // Builds the page model of page fPage: the chart page builder; tests may
    // install another, and without one a page model without elements is made.
    static std::function<void(TargetWindow&)>& PageBuilder();
    // The colour engine's checker; tests may replace it.
    static std::function<TargetCheckerEngine&()>& EngineSource();
    // The application's header record of measurement data files
    // (fXMLInfo); tests may replace it.
    static std::function<cvx::datafiles::XMLInfo&()>& HeaderRecordSource();

    // --- Controls (design data in TargetWindowLayout.cpp) ---
    CVX_CONTROL(Label, ScanPopupLabel)
    CVX_CONTROL(Label, DisplayText)
    CVX_CONTROL(BevelButton, Page1Button)
    CVX_CONTROL(BevelButton, Page2Button)
    CVX_CONTROL(BevelButton, Page3Button)
    CVX_CONTROL(Rectangle, BottomStripChunk)
    CVX_CONTROL(Canvas, ResizeIcon)
    CVX_CONTROL(PushButton, HelpButton)
    CVX_CONTROL(PopupMenu, ScanPopup)
    CVX_CONTROL(BevelButton, Page4Button)
    CVX_CONTROL(Label, CoordText)
    CVX_CONTROL(Label, PromptText)
    CVX_CONTROL(PushButton, CloseAndSaveButton)
    CVX_CONTROL(PopupMenu, ShowPopup)
    CVX_CONTROL(PopupMenu, EZ729Popup)
    CVX_CONTROL(Label, lrLabel)

    void Page1Button_Action();
    void Page2Button_Action();
    void Page3Button_Action();
    void HelpButton_Action();
    void ScanPopup_Change();
    void Page4Button_Action();
    void CloseAndSaveButton_Action();
    void ShowPopup_Change();
    void EZ729Popup_Change();

    // The window title becomes the page title fName.
    void AdjustTitle();
    // Asks for a repaint of the whole window; the argument is not used.
    void DoDrawWindowsContentAndControls(bool);
    void DoRefreshControls() {}

    // --- Window events ---
    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    void Event_Paint(QPainter& g, const QRect& area) override;
    bool Event_KeyDown(const std::string& key) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_Resized() override;

    // --- Full-size and embedded display ---
    void DoSetVisibility(bool fullSize, bool showPopups, bool forceSelection);

    // --- Display modes and the read-out ---
    void DoMode(Integer mode, bool playSound, bool saveMode);
    Integer GetMode() const { return fChart.fShowType; }
    void DoShowPatchValues();

    // --- Chart ---
    bool DoMakeTarget();
    void DoUpdateTarget();
    void DeleteTarget() { fChart.DeleteTarget(); }
    // Paints the picture white and draws the page shown into it, fitted to
    // the picture (which sets the page model's placement).
    void DoDrawIntoPicture(QImage& picture);
    // Draws the picture converted from sRGB to the owner's display profile;
    // false when it cannot (no profile, no transform).
    bool DrawToScaleUsingBitmapContext(const QImage& picture, QPainter& g, Integer width, Integer height);
    // The measured display colour of patch `index` of the page shown.
    PackedColor GetMeasuredColor(Integer index, bool asked) const;
    Integer GetCols() const { return fChart.GetCols(); }
    Integer GetRows() const { return fChart.GetRows(); }
    bool IsMultiPageTarget() const { return fChart.IsMultiPageTarget(); }
    TargetChartModel& Chart() { return fChart; }
    const TargetChartModel& Chart() const { return fChart; }
    Target* PageModel() const { return fChart.PageModel(); }

    // --- Cursor ---
    // 0 up, 1 down, 2 left, 3 right, 99 the grid cell under the mouse; a
    // step off the page's patches beeps and changes nothing.
    virtual void DoMoveCursor(Integer direction);
    // Marks (or unmarks) the cursor patch and, in strip reading, its row,
    // refreshes the read-out, and writes the measuring prompt.
    void DoSelectPatchAndRow(bool select);
    void ResetCursor();

    // --- Pages ---
    void DoPage1(bool withSound, bool force) { DoPageK(1, withSound, force); }
    void DoPage2(bool withSound, bool force) { DoPageK(2, withSound, force); }
    void DoPage3(bool withSound, bool force) { DoPageK(3, withSound, force); }
    void DoPage4(bool withSound, bool force) { DoPageK(4, withSound, force); }
    void DoPage5(bool withSound, bool force) { DoPageK(5, withSound, force); }
    void DoPage6(bool withSound, bool force) { DoPageK(6, withSound, force); }
    void DoPage7(bool withSound, bool force) { DoPageK(7, withSound, force); }
    void DoPage8(bool withSound, bool force) { DoPageK(8, withSound, force); }
    void DoPage9(bool withSound, bool force) { DoPageK(9, withSound, force); }
    // Page 1 to 9 by number (the page buttons and the wizard's page popup).
    void DoPageK(Integer page, bool withSound, bool force);
    void DoPageN(bool withSound, bool force, Integer step);
    void DoHelp();

    // --- Readings ---
    // One instrument reading for the patch under the cursor (the argument
    // is not used). A failed reading stores nothing and leaves the cursor.
    void DoGetMeas(bool fromKey) override;
    // Simulated strip reading of the tutorial: slide True only moves the
    // instrument picture.
    void DoFakeMeas(bool slide, Integer offset);
    void DoClearFakeMeas();

    // --- Measurement file: rewritten whole 100 ms after every reading ---
    void DoWriteMeasValues();
    void Dispatch(int64_t code) override;
    void DoWriteMeasValues1();
    // A window that closes with a rewrite pending writes it at once, so the
    // last readings reach the file; a failure is left to the lists.
    void FlushPendingRewrite();

    // --- Measuring state, reading mode and strip timeout ---
    void DoSetMeasuring(bool isMeasuring, bool isRemeasuring, bool showSelection);
    virtual void DoScanChange(Integer row);
    void DoTooFewTimeout() override;

    // --- Checker charts ---
    void DoInitEZChecking(bool setOutlines);
    void DoFreeEZChecking();
    bool IsInEZCheckerPatches() const override;
    bool EZChecking() const override { return fEZChecking; }
    void DoEZCheckCurrentPage();
    // True when no patch of the page's check range is outlined; else false
    // with the page index of the first outlined one.
    bool DoEZTestCurrentPage(Integer& firstFlagged);
    void DoGetEZPatchLab(Integer index, float& L, float& a, float& b, float& absA, float& absB) const;
    void DoHandleEZPatchHighlighting(Integer index, bool passed, bool setOutline, bool& allPassed);

    // --- Roles of the core ---
    // Prints the page shown, alone (through the application's page setup).
    bool DoPrint() override;
    bool IsMeasuring() const override { return fIsMeasuring; }
    bool IsOnScreen() const override { return fChart.fVisible; }

    // --- Properties (names as the design gives them) ---
    int64_t fMyModuleNumber = kModuleNumber;
    TargetWindowOwner* fOwner;
    bool fEmbedded;
    Integer fWidth = 0;
    Integer fHeight = 0;
    double fAspectRatio = 1;
    Integer fBottomStripHeight = 0;
    Integer fLastWidth = -1;
    Integer fCenteredTop = 0;
    double fDPIScaler = 1;
    Integer fOldX = 0;
    Integer fOldY = 0;
    bool fCornerMarkers = false;
    bool fLabelling = false;
    PackedColor fRGBWhite = MakeColor(255, 255, 255);
    PackedColor fRGBBlack = MakeColor(0, 0, 0);
    Integer fSlideOffset = 0;

    ColorList& fMeasuredColorList;
    Integer fMaxColorIndex = 0;
    LabList& fMeasuredLabArray;

    bool fIsMeasuring = false;
    bool fIsRemeasuring = false;
    bool fShowSelection = false;
    Integer fMeasIndex = 0;
    Integer fBaseMeasIndex = 0;
    Integer fMeasPageIndex = 0;
    Integer fMeasRow = 0;
    Integer fMeasColumn = 0;
    bool fAllMeasurementsCompleted = false;
    bool fAllMeasurementsWarned = false;
    bool fFirstMeasInTargetWindow = true;
    bool fInStrip = false;
    bool fScanning = false;
    Integer fScanType = 0;
    std::unique_ptr<cvx::core::TooFewTimer> fTooFewTimer;
    std::unique_ptr<cvx::core::ButtonPushTimer> fDelayTimer;
    bool fFlaggedPatchScan = false;
    bool fEZChecking = false;
    bool fEZCheckerPatchesCompleted = false;

    bool fConstructing = true;
    bool fIsClosing = false;
    bool fUnloading = false;

    Integer fMouseRow = 0;
    Integer fMouseCol = 0;
    bool fInPatches = false;
    bool fInCorner = false;
    QCursor fFingerCursor;
    bool fIsFinger = false;

private:
    // After a reading: the page end of a multi-page chart or the step to the
    // next column and row.
    void DoPageEndAndAdvance(bool& stepped, bool& rowEnd, bool& pause);
    // The cursor goes to page index `first` of the page shown (a flagged
    // patch of a checker chart).
    void MoveCursorToFlagged(Integer first);
    // Overall index of the first patch of the page shown on a checker chart.
    Integer EZPageBase() const;
    // Ends a strip row on the instrument: auto-trigger off, flags cleared.
    void EndStrip();
    // The instrument controller's emulation continues at fMeasIndex.
    void TellEmulationIndex();
    // Sets ShowPopup's row without applying the mode a second time.
    void SetShowPopupQuietly(Integer mode);
    // Centres the page buttons or the page chooser when the width changed.
    void CentreBottomControls(int width);

    TargetChartModel fChart;
    // Pixels of the colour-managed drawing, kept while the size stays.
    cvx::colour::DisplayBitmap fBitmapMB;
    // The printer job of a print-all run, kept from its first page to its last.
    TargetChartPrinter fPrinter;
    // Rewrite timers replaced or finished; a timer may be the one whose
    // action is running, so it is released only when no rewrite runs.
    std::vector<std::unique_ptr<cvx::core::ButtonPushTimer>> fRetiredTimers;
    int fRewriting = 0;
};

}  // namespace cvx::target
