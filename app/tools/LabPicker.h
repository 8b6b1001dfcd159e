#pragma once
// The Lab picker: the modal window in which the user sets one reference
// colour, the white or the black of a measurement set, as L, a and b. Every
// change of a field is clipped to its range and shown at once in the upper
// swatch; the lower one keeps the colour the caller came with. The white
// offers paper white compensation (b to 0), the black monitor black
// compensation (L lowered by 30 %). OK writes the value shown and its display
// colour into the caller's objects; Cancel leaves them untouched.

#include <functional>
#include <span>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"
#include "LabColor.h"
#include "RGBColor.h"

namespace cvx::tools {

class LabPicker : public cvx::dialogs::DialogFrame {
public:
    using LabColor = cvx::profiling::LabColor;
    using RGBColor = cvx::profiling::RGBColor;
    // The profiling job's Lab-to-display conversion: true when it wrote
    // the colour, false (colour untouched) when it could not.
    using Lab2RGB = std::function<bool(const LabColor&, RGBColor&)>;

    // Keeps the caller's objects; the fields start from `lab`.
    LabPicker(const std::string& prompt, LabColor& lab, RGBColor& rgb, Lab2RGB profiler, bool isWhite);

    CVX_CONTROL(PushButton, OKButton)
    CVX_CONTROL(PushButton, CancelButton)
    CVX_CONTROL(TextField, LEdit)
    CVX_CONTROL(TextField, aEdit)
    CVX_CONTROL(TextField, lbEdit)
    CVX_CONTROL(Label, PromptText)
    CVX_CONTROL(Rectangle, BorderRect)
    CVX_CONTROL(Rectangle, SwatchAfter)
    CVX_CONTROL(Rectangle, SwatchBefore)
    CVX_CONTROL(Label, StaticText1)
    CVX_CONTROL(Label, StaticText2)
    CVX_CONTROL(Label, StaticText3)
    CVX_CONTROL(Line, Line1)
    CVX_CONTROL(CheckBox, CompCB)
    CVX_CONTROL(Label, Explanation)
    CVX_CONTROL(Label, CompText)

    void OKButton_Action();
    void CancelButton_Action();
    void LEdit_TextChange();
    void aEdit_TextChange();
    void lbEdit_TextChange();
    void CompCB_Action();
    bool CompText_MouseDown(int x, int y);
    void Event_Open() override;

    // True after Cancel, false after OK.
    bool DidCancel() const { return fCancelled; }

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

    // A field's text as a number: its leading number, 0 when it has none.
    static float ReadNumber(const std::string& text);
    // Whole numbers within the field's range (L 0 to 100, a and b -128 to
    // 127): a value beyond it shows as the nearer bound; "-###" shows a
    // minus before a negative.
    static std::string FormatL(float value);
    static std::string FormatAB(float value);

    bool fCancelled = false;
    bool fSuccess = false;
    bool fUpdatingEdits = false;
    bool fInitialSetup = false;
    bool fComp = false;
    bool fIsWhite = true;
    float fSaveLabb = 0.0f;
    float fSaveLabL = 0.0f;
    std::string fPrompt;
    // The picker's own working value and its display colour.
    LabColor fLabColor;
    RGBColor fRGBColor;

private:
    enum class Field { L, a, b };
    cvx::fw::TextField& EditOf(Field field);
    void ClipEditLab(Field field);
    void DoUpdateValues(Field field);
    void DoUpdateSwatches();
    void DoRefreshNumbers();
    void DoCompCB();
    void Convert();

    LabColor& fOrigLabColorRef;
    RGBColor& fOrigRGBColorRef;
    Lab2RGB fRBProfilerRef;
};

}  // namespace cvx::tools
