/*
 * Runs a dialog that edits a Lab colour in three text fields and shows the colour before and after
 * as swatches, converting Lab to RGB through an optional function. Each field change is clamped,
 * read back, converted and painted. The checkbox applies paper-white compensation (b set to 0) or
 * monitor-black compensation (L lowered), keeping the old value to restore. OK writes back through
 * the caller's references; Cancel leaves them. The application's picking flag is set while the
 * dialog is open.
 */
#include "LabPicker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Corvex3PrintApp.h"
#include "Globals422.h"
#include "TextCatalogue.h"

using namespace cvx::fw;
using namespace cvx::dialogs;

namespace {

const WindowDesign kDesign = DialogDesign({.width = 503, .height = 290, .title = NVK_21_Strings::kEmptyString});

// The fields' ranges, bounds included.
constexpr float kLowL = 0.0f;
// Shared by ShownNumber, ClipEditLab and the formatters: L runs from 0 to 100, a and b from -128
// to 127.
constexpr float kHighL = 100.0f;
constexpr float kLowAB = -128.0f;
constexpr float kHighAB = 127.0f;

constexpr Color kFieldText = Rgb(0, 0, 0);
constexpr Color kFieldBack = Rgb(255, 255, 255);

// The three fields: white, black text at 13 pt, left aligned.
constexpr ControlDesign Field(std::string_view name, int top, int tabIndex, int maxLength) {
    // maxLength is 3 for L and 4 for a and b, room for "100" and "-128".
    return {.name = name, .kind = ControlKind::TextField, .bounds = {78, top, 48, 22}, .tabIndex = tabIndex,
            .fontSize = 13, .textColor = kFieldText, .fillColor = kFieldBack, .align = Align::Left,
            .maxLength = maxLength};
}

constexpr ControlDesign Caption(std::string_view name, Rect bounds, int tabIndex, Text text) {
    return {.name = name, .kind = ControlKind::Label, .bounds = bounds, .tabIndex = tabIndex, .text = text,
            .textColor = kLabelColor, .align = Align::Left, .transparent = true};
}

// The two swatches sit inside BorderRect and stay hidden until DoUpdateSwatches first paints them.
const ControlDesign kControls[] = {
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {336, 242, 99, 22}, .tabIndex = 0,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {208, 242, 99, 22}, .tabIndex = 1,
     .text = NVK_21_Strings::kCancel},
    Field("LEdit", 62, 2, 3),
    Field("aEdit", 88, 3, 4),
    Field("lbEdit", 114, 4, 4),
    {.name = "PromptText", .kind = ControlKind::Label, .bounds = {15, 14, 369, 22}, .tabIndex = 5,
     .fontSize = 13, .textColor = kLabelColor, .align = Align::Left, .transparent = true},
    {.name = "BorderRect", .kind = ControlKind::Rectangle, .bounds = {187, 65, 64, 67}, .tabIndex = 6,
     .fillColor = Rgb(255, 255, 255), .borderColor = Rgb(0, 0, 0), .takesFocus = false},
    {.name = "SwatchAfter", .kind = ControlKind::Rectangle, .parent = "BorderRect", .bounds = {189, 67, 60, 32},
     .tabIndex = 0, .visible = false, .takesFocus = false},
    {.name = "SwatchBefore", .kind = ControlKind::Rectangle, .parent = "BorderRect", .bounds = {189, 98, 60, 32},
     .tabIndex = 1, .visible = false, .takesFocus = false},
    Caption("StaticText1", {39, 64, 23, 20}, 7, NVK_21_Strings::kLColon),
    Caption("StaticText2", {39, 90, 23, 20}, 8, NVK_21_Strings::kaColon),
    Caption("StaticText3", {38, 116, 23, 20}, 9, NVK_21_Strings::klbColon),
    {.name = "Line1", .kind = ControlKind::Line, .bounds = {9, 155, 483, 1}, .tabIndex = 10,
     .borderColor = Rgb(0, 0, 0), .takesFocus = false},
    // As narrow as its box: CompText beside it is the caption that shows.
    {.name = "CompCB", .kind = ControlKind::CheckBox, .bounds = {38, 173, 17, 20}, .tabIndex = 11, .fontSize = 12},
    {.name = "Explanation", .kind = ControlKind::Label, .bounds = {58, 200, 412, 20}, .tabIndex = 12,
     .text = NVK_21_Strings::kPaperWhiteExplanation, .italic = true, .textColor = kLabelColor, .align = Align::Left,
     .transparent = true},
    Caption("CompText", {62, 175, 356, 20}, 13, NVK_21_Strings::kPaperWhiteText),
};

const HandlerBinding<cvx::tools::LabPicker> kHandlers[] = {
    CVX_HANDLER(cvx::tools::LabPicker, OKButton, Action),
    CVX_HANDLER(cvx::tools::LabPicker, CancelButton, Action),
    CVX_HANDLER(cvx::tools::LabPicker, LEdit, TextChange),
    CVX_HANDLER(cvx::tools::LabPicker, aEdit, TextChange),
    CVX_HANDLER(cvx::tools::LabPicker, lbEdit, TextChange),
    CVX_HANDLER(cvx::tools::LabPicker, CompCB, Action),
    CVX_HANDLER(cvx::tools::LabPicker, CompText, MouseDown),
};

// The whole number a field shows for a value: a value beyond the range
// shows as its bound (clamped before rounding, so that no value is too
// large for the rounding), one that is no number as 0, as an empty field
// reads.
long ShownNumber(float value, float low, float high) {
    if (std::isnan(value)) return 0;
    // Halves round away from zero: 99.5 shows as 100 and -3.5 as -4, while 250.6 clamps to 127 for
    // a.
    return std::lround(std::clamp(value, low, high));
}

// The application's run flag that keeps Quit disabled while a colour is
// picked; a picker without an application object has none to set.
void SetPicking(bool on) {
    if (auto* app = dynamic_cast<Corvex3PrintApp*>(CurrentApplication())) app->fPicking = on;
}

}  // namespace

namespace cvx::tools {

const WindowDesign& LabPicker::Design() { return kDesign; }
std::span<const ControlDesign> LabPicker::ControlDesigns() { return kControls; }

// Reads the leading number and ignores what follows: "12.5abc" gives 12.5, "1.2.3" gives 1.2 and
// "-.5" gives -0.5, while text starting with a space or a letter gives 0.
float LabPicker::ReadNumber(const std::string& text) {
    // The leading number: an optional sign, digits and one decimal point.
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    const std::size_t digitsStart = end;
    bool point = false;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
        if (text[end] == '.') point = true;
        ++end;
    }
    // No digits, or only a lone point after the optional sign, read as 0 instead of reaching
    // strtof.
    if (end == digitsStart || (end == digitsStart + 1 && point)) return 0.0f;
    return std::strtof(text.substr(0, end).c_str(), nullptr);
}

std::string LabPicker::FormatL(float value) { return std::to_string(ShownNumber(value, kLowL, kHighL)); }

std::string LabPicker::FormatAB(float value) { return std::to_string(ShownNumber(value, kLowAB, kHighAB)); }

// lab and rgb are held by reference and must outlive the picker; only OK writes them. Convert runs
// before the controls exist, so fRGBColor already holds the colour when Event_Open paints the
// swatches.
LabPicker::LabPicker(const std::string& prompt, LabColor& lab, RGBColor& rgb, Lab2RGB profiler, bool isWhite)
    : fIsWhite(isWhite), fOrigLabColorRef(lab), fOrigRGBColorRef(rgb), fRBProfilerRef(std::move(profiler)) {
    fLabColor.Assign(lab.L, lab.a, lab.b);
    Convert();
    fPrompt = prompt;
    Create<LabPicker>(kDesign, kControls, kHandlers);
    BorderRect().BorderWidth = 2;
    if (isWhite) {
        CompText().SetText(NVK_21_Strings::kPaperWhiteText());
        CompCB().setText(QString::fromStdString(NVK_21_Strings::kPaperWhiteText()));
        Explanation().SetText(NVK_21_Strings::kPaperWhiteExplanation());
        // Paper-white compensation is offered only for a white with negative b; DoUpdateValues
        // keeps this in step as b changes.
        CompCB().SetEnabled(lab.b < 0.0f);
    } else {
        CompText().SetText(NVK_21_Strings::kMonBlackText());
        CompCB().setText(QString::fromStdString(NVK_21_Strings::kMonBlackText()));
        Explanation().SetText(NVK_21_Strings::kMonBlackExplanation());
        CompCB().SetEnabled(true);
    }
}

void LabPicker::Convert() {
    if (fRBProfilerRef) {
        // fSuccess reports the conversion; without a function it is false and fRGBColor keeps its
        // previous value.
        fSuccess = fRBProfilerRef(fLabColor, fRGBColor);
    } else {
        fSuccess = false;
    }
}

cvx::fw::TextField& LabPicker::EditOf(Field field) {
    switch (field) {
        case Field::L: return LEdit();
        case Field::a: return aEdit();
        case Field::b: return lbEdit();
    }
    return LEdit();
}

void LabPicker::Event_Open() {
    DialogFrame::Event_Open();
    SetPicking(true);
    fCancelled = false;
    PromptText().SetText(fPrompt);
    fUpdatingEdits = false;
    // fInitialSetup holds while DoRefreshNumbers writes the fields, so DoUpdateValues ignores any
    // TextChange those writes raise.
    fInitialSetup = true;
    fComp = false;
    DoRefreshNumbers();
    DoUpdateSwatches();
}

void LabPicker::DoRefreshNumbers() {
    LEdit().SetText(FormatL(fLabColor.L));
    aEdit().SetText(FormatAB(fLabColor.a));
    lbEdit().SetText(FormatAB(fLabColor.b));
    fInitialSetup = false;
}

// Rewrites the field only when its number is out of range: "140" in L becomes "100", and "-200" in
// a becomes "-128". A value in range stays as typed.
void LabPicker::ClipEditLab(Field field) {
    cvx::fw::TextField& edit = EditOf(field);
    const float low = field == Field::L ? kLowL : kLowAB;
    const float high = field == Field::L ? kHighL : kHighAB;
    const float v = ReadNumber(edit.Text());
    float clipped = v;
    if (v < low) clipped = low;
    if (v > high) clipped = high;
    if (clipped == v) return;
    edit.SetText(field == Field::L ? FormatL(clipped) : FormatAB(clipped));
}

void LabPicker::DoUpdateValues(Field field) {
    // fUpdatingEdits stops the rewrite in ClipEditLab, and the checkbox's own writes, from running
    // this again.
    if (fInitialSetup || fUpdatingEdits) return;
    fUpdatingEdits = true;
    ClipEditLab(field);
    const float value = ReadNumber(EditOf(field).Text());
    switch (field) {
        case Field::L: fLabColor.L = value; break;
        case Field::a: fLabColor.a = value; break;
        case Field::b: fLabColor.b = value; break;
    }
    if (fIsWhite) CompCB().SetEnabled(fLabColor.b < 0.0f);
    Convert();
    DoUpdateSwatches();
    fUpdatingEdits = false;
}

void LabPicker::DoUpdateSwatches() {
    // The first call is recognised by the hidden before-swatch. It paints that swatch once from
    // the caller's original RGB, and later calls repaint only the after-swatch.
    const bool first = !SwatchBefore().Visible();
    if (first) {
        const Color before = cvx::profiling::PackRGB(fOrigRGBColorRef.R, fOrigRGBColorRef.G, fOrigRGBColorRef.B);
        SwatchBefore().FillColor = before;
        SwatchBefore().BorderColor = before;
        SwatchBefore().update();
    }
    const Color after = cvx::profiling::PackRGB(fRGBColor.R, fRGBColor.G, fRGBColor.B);
    SwatchAfter().FillColor = after;
    SwatchAfter().BorderColor = after;
    SwatchAfter().update();
    if (first) {
        SwatchBefore().SetVisible(true);
        SwatchAfter().SetVisible(true);
    }
}

// fComp is the state before this toggle. Turning white compensation on saves b, sets it to 0 and
// disables its field; turning it off restores b and enables the field. For example, b -4.2 becomes
// 0, then -4.2 again, shown as "-4". Black works the same way on L through RefBlackDecrease.
void LabPicker::DoCompCB() {
    // Held while the field is rewritten, so DoUpdateValues does not treat the write as an edit.
    fUpdatingEdits = true;
    if (fIsWhite) {
        if (!fComp) {
            fSaveLabb = fLabColor.b;
            fLabColor.b = 0.0f;
        } else {
            fLabColor.b = fSaveLabb;
        }
        lbEdit().SetText(FormatAB(fLabColor.b));
        lbEdit().SetEnabled(fComp);
    } else {
        if (!fComp) {
            fSaveLabL = fLabColor.L;
            fLabColor.L = Globals422::RefBlackDecrease(fLabColor.L);
        } else {
            fLabColor.L = fSaveLabL;
        }
        LEdit().SetText(FormatL(fLabColor.L));
        LEdit().SetEnabled(fComp);
    }
    fComp = !fComp;
    fUpdatingEdits = false;
    Convert();
    DoUpdateSwatches();
}

void LabPicker::LEdit_TextChange() { DoUpdateValues(Field::L); }
void LabPicker::aEdit_TextChange() { DoUpdateValues(Field::a); }
void LabPicker::lbEdit_TextChange() { DoUpdateValues(Field::b); }
void LabPicker::CompCB_Action() { DoCompCB(); }

bool LabPicker::CompText_MouseDown(int, int) {
    CompCB().SetValue(!CompCB().Value());
    return false;
}

void LabPicker::OKButton_Action() {
    fCancelled = false;
    // The fields are read again, so the numbers are taken as shown: a b of -4.2 restored by the
    // checkbox shows "-4", and OK stores -4.
    fLabColor.Assign(ReadNumber(LEdit().Text()), ReadNumber(aEdit().Text()), ReadNumber(lbEdit().Text()));
    Convert();
    // The caller's colours change only here; the RGB is whatever the last conversion left, even
    // when that conversion failed.
    fOrigLabColorRef.Assign(fLabColor.L, fLabColor.a, fLabColor.b);
    fOrigRGBColorRef.Assign(fRGBColor.R, fRGBColor.G, fRGBColor.B);
    Hide();
    SetPicking(false);
}

void LabPicker::CancelButton_Action() {
    fCancelled = true;
    Hide();
    SetPicking(false);
}

}  // namespace cvx::tools
