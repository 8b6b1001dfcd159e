// The test measurement window's design, its control handlers and window
// events; its readings, screen tracking and export start are in
// TestMeasReading.cpp.
#include "TestMeasWindow.h"

#include "Corvex3PrintApp.h"
#include "RoundRectangle.h"
#include "SaveNamePrompts.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

// Location code used when reporting an exception caught in Event_KeyDown.
constexpr int kLocKeyDown = 3;

const WindowDesign kDesign = DialogDesign({.width = 568, .height = 363, .title = NVK_21_Strings::kMeasurementsTitle});

// Rows of ModePopup. The popup is disabled in the constructor, sits at a negative x outside the
// window, and its Change handler does nothing.
const Text kModeRows[] = {"Lab, D50, 2\u00BA", "Lab, D65, 10\u00BA", "XYZ, D50, 2\u00BA", "XYZ, D65, 10\u00BA"};

// Check boxes and radio buttons use 12 points; their captions are the
// labels beside them.
constexpr int kOptionSize = 12;
// Shared fill colour of both option rectangles and of lrLabel.
constexpr Color kOptionFrame = Rgb(47, 47, 47);

// Captions and option controls name their rectangle as parent. The QTR override box and its two
// radios start invisible, and Event_Open makes them visible. LinearizationRadio and LabRadio start
// checked. Controls with a negative x lie outside the window's 568-point width.
const ControlDesign kControls[] = {
    {.name = "RoundRectangle2", .kind = ControlKind::Rectangle, .bounds = {250, 221, 298, 75},
     .fillColor = kOptionFrame, .borderColor = Rgb(0, 0, 0), .factory = &RoundRectangle::Make},
    {.name = "QTRFormatOverrideText", .kind = ControlKind::Label, .parent = "RoundRectangle2",
     .bounds = {287, 231, 224, 20}, .text = NVK_21_Strings::k22QTRFormatOverride, .textColor = kLabelColor,
     .transparent = true},
    {.name = "CreateICCText", .kind = ControlKind::Label, .parent = "RoundRectangle2", .bounds = {447, 263, 88, 20},
     .text = NVK_21_Strings::k22CreateICC, .textColor = kLabelColor, .transparent = true},
    {.name = "LinearizationText", .kind = ControlKind::Label, .parent = "RoundRectangle2",
     .bounds = {287, 263, 121, 20}, .text = NVK_21_Strings::k22Linearization, .textColor = kLabelColor,
     .transparent = true},
    {.name = "QTROverrideBox", .kind = ControlKind::CheckBox, .parent = "RoundRectangle2", .bounds = {263, 232, 21, 20},
     .tabIndex = 3, .fontSize = kOptionSize, .visible = false},
    {.name = "CreateICCRadio", .kind = ControlKind::RadioButton, .parent = "RoundRectangle2",
     .bounds = {422, 264, 19, 20}, .tabIndex = 5, .fontSize = kOptionSize, .visible = false},
    {.name = "LinearizationRadio", .kind = ControlKind::RadioButton, .parent = "RoundRectangle2",
     .bounds = {263, 264, 21, 20}, .tabIndex = 4, .fontSize = kOptionSize, .visible = false, .checked = true},
    {.name = "RoundRectangle1", .kind = ControlKind::Rectangle, .bounds = {20, 221, 218, 75},
     .fillColor = kOptionFrame, .borderColor = Rgb(0, 0, 0), .factory = &RoundRectangle::Make},
    {.name = "LineNumbersText", .kind = ControlKind::Label, .parent = "RoundRectangle1", .bounds = {64, 263, 170, 20},
     .text = NVK_21_Strings::k122UseLineNumbers, .textColor = kLabelColor, .transparent = true},
    {.name = "DensityText", .kind = ControlKind::Label, .parent = "RoundRectangle1", .bounds = {127, 231, 100, 20},
     .text = NVK_21_Strings::kDensity, .textColor = kLabelColor, .transparent = true},
    {.name = "LabText", .kind = ControlKind::Label, .parent = "RoundRectangle1", .bounds = {64, 231, 38, 20},
     .text = NVK_21_Strings::kLab, .textColor = kLabelColor, .transparent = true},
    {.name = "LineNumbersBox", .kind = ControlKind::CheckBox, .parent = "RoundRectangle1", .bounds = {40, 264, 21, 20},
     .tabIndex = 5, .fontSize = kOptionSize},
    {.name = "DensityRadio", .kind = ControlKind::RadioButton, .parent = "RoundRectangle1",
     .bounds = {103, 232, 20, 20}, .tabIndex = 4, .fontSize = kOptionSize},
    {.name = "LabRadio", .kind = ControlKind::RadioButton, .parent = "RoundRectangle1", .bounds = {40, 232, 18, 20},
     .tabIndex = 3, .fontSize = kOptionSize, .checked = true},
    {.name = "MeasPrompt", .kind = ControlKind::Label, .bounds = {108, 26, 432, 36},
     .text = NVK_21_Strings::kMeasurementsPrompt, .textColor = kLabelColor, .multiline = true, .transparent = true},
    {.name = "MeasLText", .kind = ControlKind::Label, .bounds = {109, 72, 80, 20}, .text = NVK_21_Strings::kL,
     .textColor = kValueColor, .transparent = true},
    {.name = "DoneButton", .kind = ControlKind::PushButton, .bounds = {442, 320, 106, 22}, .tabIndex = 10,
     .text = NVK_21_Strings::kDone},
    {.name = "MeasRect", .kind = ControlKind::Canvas, .bounds = {200, 69, 106, 92}, .transparent = true,
     .takesFocus = false, .factory = &TestMeasRect::Make},
    {.name = "MeasaText", .kind = ControlKind::Label, .bounds = {109, 93, 80, 20}, .text = NVK_21_Strings::k11a,
     .textColor = kValueColor, .transparent = true},
    {.name = "MeasbText", .kind = ControlKind::Label, .bounds = {108, 116, 80, 20}, .text = NVK_21_Strings::k11b,
     .textColor = kValueColor, .transparent = true},
    {.name = "IconCanvas", .kind = ControlKind::Canvas, .bounds = {18, 26, 64, 64}, .picture = "CorvexPrintLozenge",
     .transparent = true, .takesFocus = false},
    {.name = "MeasDText", .kind = ControlKind::Label, .bounds = {339, 74, 159, 20}, .text = NVK_21_Strings::kDensity,
     .textColor = kValueColor, .transparent = true},
    {.name = "ExportButton", .kind = ControlKind::PushButton, .bounds = {32, 182, 144, 22}, .tabIndex = 7,
     .text = NVK_21_Strings::k11ExportMeasToFile},
    {.name = "ExportFileName", .kind = ControlKind::Label, .bounds = {200, 182, 241, 20}, .text = NVK_21_Strings::kHuh,
     .textColor = kLabelColor, .transparent = true},
    {.name = "OpenFolderButton", .kind = ControlKind::PushButton, .bounds = {374, 139, 174, 22}, .tabIndex = 9,
     .text = NVK_21_Strings::k122OpenExport},
    {.name = "ModePopup", .kind = ControlKind::PopupMenu, .bounds = {-248, 442, 144, 22}, .rows = kModeRows},
    {.name = "XYZText", .kind = ControlKind::Label, .bounds = {-222, 410, 38, 20}, .text = NVK_21_Strings::kXYZ,
     .textColor = kLabelColor, .visible = false, .transparent = true},
    {.name = "XYZRadio", .kind = ControlKind::RadioButton, .bounds = {-244, 409, 18, 20}, .fontSize = kOptionSize,
     .visible = false, .tabStop = false},
    {.name = "lrLabel", .kind = ControlKind::Label, .bounds = {-248, 515, 375, 20}, .text = "irLabel",
     .textColor = Grey(181), .fillColor = kOptionFrame, .visible = false, .multiline = true},
};

// Binds each listed control event to the member named after that control and event. Controls not
// listed here get no handler.
const HandlerBinding<TestMeasWindow> kHandlers[] = {
    CVX_HANDLER(TestMeasWindow, QTRFormatOverrideText, MouseDown),
    CVX_HANDLER(TestMeasWindow, CreateICCText, MouseDown),
    CVX_HANDLER(TestMeasWindow, LinearizationText, MouseDown),
    CVX_HANDLER(TestMeasWindow, QTROverrideBox, Action),
    CVX_HANDLER(TestMeasWindow, LineNumbersText, MouseDown),
    CVX_HANDLER(TestMeasWindow, DensityText, MouseDown),
    CVX_HANDLER(TestMeasWindow, LabText, MouseDown),
    CVX_HANDLER(TestMeasWindow, DoneButton, Action),
    CVX_HANDLER(TestMeasWindow, ExportButton, Action),
    CVX_HANDLER(TestMeasWindow, OpenFolderButton, Action),
    CVX_HANDLER(TestMeasWindow, ModePopup, Change),
    CVX_HANDLER(TestMeasWindow, XYZText, MouseDown),
};

}  // namespace

// Toggles the box, then calls its action directly so that the two form radios' enabled state
// follows the new value.
bool TestMeasWindow::QTRFormatOverrideText_MouseDown(int, int) {
    QTROverrideBox().SetValue(!QTROverrideBox().Value());
    QTROverrideBox_Action();
    return false;
}

// Selects the radio even while it is disabled. ReadExportOptions ignores it unless the override
// box is ticked.
bool TestMeasWindow::CreateICCText_MouseDown(int, int) {
    CreateICCRadio().SetValue(true);
    return false;
}

bool TestMeasWindow::LinearizationText_MouseDown(int, int) {
    LinearizationRadio().SetValue(true);
    return false;
}

// The linearisation and gray-ramp radios can be used only while the override box is ticked.
void TestMeasWindow::QTROverrideBox_Action() {
    const bool on = QTROverrideBox().Value();
    LinearizationRadio().SetEnabled(on);
    CreateICCRadio().SetEnabled(on);
}

bool TestMeasWindow::LineNumbersText_MouseDown(int, int) {
    LineNumbersBox().SetValue(!LineNumbersBox().Value());
    return false;
}

bool TestMeasWindow::DensityText_MouseDown(int, int) {
    DensityRadio().SetValue(true);
    return false;
}

bool TestMeasWindow::LabText_MouseDown(int, int) {
    LabRadio().SetValue(true);
    return false;
}

// XYZRadio is never made visible, so this caption click only sets a hidden value.
bool TestMeasWindow::XYZText_MouseDown(int, int) {
    XYZRadio().SetValue(true);
    return false;
}

// Builds the options from the controls as they are now. The two special forms require the override
// box: ticked with CreateICCRadio selected gives special and grayRamp true and linearisation
// false. Density and line numbers are read regardless of the box.
cvx::instrument::ExportOptions TestMeasWindow::ReadExportOptions() {
    cvx::instrument::ExportOptions o;
    o.special = QTROverrideBox().Value();
    o.linearisation = o.special && LinearizationRadio().Value();
    o.grayRamp = o.special && CreateICCRadio().Value();
    o.density = DensityRadio().Value();
    o.lineNumbers = LineNumbersBox().Value();
    return o;
}

// Finishes the export with the options shown now. For example, if a gray-ramp export received 130
// readings and Finish reports 30 left out, the alert replaces #1 with 100 and #2 with 30. The
// window hides in every case.
void TestMeasWindow::DoneButton_Action() {
    const int leftOut = fExport.Finish(ReadExportOptions());
    if (leftOut > 0) {
        std::string message = NVK_21_Strings::k122ExportReadingsLeftOut();
        message = cvx::core::ReplaceAll(message, "#1", std::to_string(cvx::instrument::TestMeasExport::kMaxReadings));
        message = cvx::core::ReplaceAll(message, "#2", std::to_string(leftOut));
        App().DoAlert(message, false, false);
    }
    Hide();
}

// An empty name from the prepare step starts nothing, and any export already running continues.
void TestMeasWindow::ExportButton_Action() {
    fExportFileName = cvx::datafiles::DoExportPrepare(cvx::fw::Deref(App().fXMLInfo.get()), "", NVK_21_Strings::kExtensionTxt());
    if (!fExportFileName.empty()) DoStartExport();
}

void TestMeasWindow::OpenFolderButton_Action() {
    // When the application has no folders object, the button does nothing.
    if (App().fFolders) App().fFolders->DoOpenExportFolder();
}

void TestMeasWindow::Event_Open() {
    DialogFrame::Event_Open();
    // The export kind last used by the export dialog; anything else is Lab.
    if (App().fSettings.fExportType == 0) LabRadio().SetValue(true);
    if (App().fSettings.fExportType == 1) DensityRadio().SetValue(true);
    // Each opening resets the override: box unticked, linearisation selected, and both form radios
    // disabled until the box is ticked again.
    fQTRType = 0;
    QTROverrideBox().SetValue(false);
    QTROverrideBox().SetVisible(true);
    LinearizationRadio().SetValue(true);
    LinearizationRadio().SetVisible(true);
    LinearizationRadio().SetEnabled(false);
    CreateICCRadio().SetVisible(true);
    CreateICCRadio().SetEnabled(false);
    // The swatch reads its colour space through this hook at paint time, and DoFindMyScreen sets
    // that colour space right after.
    MeasRect().HookInto(this);
    DoFindMyScreen();
    DoUpdateTitle();
}

bool TestMeasWindow::Event_KeyDown(const std::string& key) {
    try {
        // Keys other than measuring keys return false and are left to the window. An exception
        // from a reading is reported here with kLocKeyDown, and the key counts as unhandled.
        if (!Corvex3PrintApp::IsMeasureKey(key)) return false;
        if (fXYZCoords) {
            DoGetMeasXYZ();
        } else {
            DoGetMeas(false);
        }
        return true;
    } catch (...) {
        App().HandleExceptionByCode(std::current_exception(), fMyModuleNumber, kLocKeyDown, true);
        return false;
    }
}

void TestMeasWindow::Event_Moved() {
    // Only the first move event starts a timer. Further moves are ignored while it exists, and the
    // timer that finished the previous move is released here.
    if (fWindowMovedTimer) return;
    fFinishedMoveTimer.reset();
    // The 50 is the interval given to the timer.
    fWindowMovedTimer = std::make_unique<cvx::core::WindowMovedTimer>(this, 50);
    fWindowMovedTimer->Start();
}

// Create builds the controls from the tables and binds the handlers. This must come first, because
// the label calls below read and set control text. MeasDText is set whole rather than appended to.
TestMeasWindow::TestMeasWindow(cvx::instrument::InstrumentOwner* owner) : fOwner(owner) {
    Create<TestMeasWindow>(kDesign, kControls, kHandlers);
    UpdateCoordLabels();
    MeasDText().SetText(NVK_21_Strings::kDensity() + " = " + NVK_21_Strings::kHuh());
    ExportFileName().SetEnabled(false);
    ModePopup().SetEnabled(false);
    Show();
}

// Closes a running export without its finishing text.
TestMeasWindow::~TestMeasWindow() { fExport.Close(); }
