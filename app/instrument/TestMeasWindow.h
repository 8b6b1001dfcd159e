#pragma once
// The single-colour test measurement window: each press of the instrument's
// button or of a measuring key takes one reading through the wizard's
// instrument controller and shows its L*, a*, b*, density and colour
// swatch; while an export runs, each reading is also written to its text
// file. Tools > Measure shows it modally; Done finishes the export and
// hides it.

#include <QByteArray>
#include <QColorSpace>
#include <QString>
#include <memory>
#include <string>

#include "DialogFrame.h"
#include "Framework.h"
#include "InstrumentOwner.h"
#include "TestMeasExport.h"
#include "TestMeasRect.h"
#include "WindowMovedTimer.h"
#include "WindowRoles.h"

class TestMeasWindow : public cvx::dialogs::DialogFrame,
                       public cvx::core::MeasuringWindow,
                       public cvx::core::WindowMoveOwner {
public:
    static constexpr int kModuleNumber = 16;

    // `owner` is the wizard that holds the instrument controller; null
    // takes no readings.
    explicit TestMeasWindow(cvx::instrument::InstrumentOwner* owner);
    ~TestMeasWindow() override;

    CVX_CONTROL(Rectangle, RoundRectangle2)
    CVX_CONTROL(Label, QTRFormatOverrideText)
    CVX_CONTROL(Label, CreateICCText)
    CVX_CONTROL(Label, LinearizationText)
    CVX_CONTROL(CheckBox, QTROverrideBox)
    CVX_CONTROL(RadioButton, CreateICCRadio)
    CVX_CONTROL(RadioButton, LinearizationRadio)
    CVX_CONTROL(Rectangle, RoundRectangle1)
    CVX_CONTROL(Label, LineNumbersText)
    CVX_CONTROL(Label, DensityText)
    CVX_CONTROL(Label, LabText)
    CVX_CONTROL(CheckBox, LineNumbersBox)
    CVX_CONTROL(RadioButton, DensityRadio)
    CVX_CONTROL(RadioButton, LabRadio)
    CVX_CONTROL(Label, MeasPrompt)
    CVX_CONTROL(Label, MeasLText)
    CVX_CONTROL(PushButton, DoneButton)
    TestMeasRect& MeasRect() { return ControlAs<TestMeasRect>("MeasRect"); }
    CVX_CONTROL(Label, MeasaText)
    CVX_CONTROL(Label, MeasbText)
    CVX_CONTROL(Canvas, IconCanvas)
    CVX_CONTROL(Label, MeasDText)
    CVX_CONTROL(PushButton, ExportButton)
    CVX_CONTROL(Label, ExportFileName)
    CVX_CONTROL(PushButton, OpenFolderButton)
    CVX_CONTROL(PopupMenu, ModePopup)
    CVX_CONTROL(Label, XYZText)
    CVX_CONTROL(RadioButton, XYZRadio)
    CVX_CONTROL(Label, lrLabel)

    // Caption labels act on the control beside them.
    bool QTRFormatOverrideText_MouseDown(int x, int y);
    bool CreateICCText_MouseDown(int x, int y);
    bool LinearizationText_MouseDown(int x, int y);
    void QTROverrideBox_Action();
    bool LineNumbersText_MouseDown(int x, int y);
    bool DensityText_MouseDown(int x, int y);
    bool LabText_MouseDown(int x, int y);
    void DoneButton_Action();
    void ExportButton_Action();
    void OpenFolderButton_Action();
    void ModePopup_Change() {}
    bool XYZText_MouseDown(int x, int y);

    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_Close() override {}
    bool Event_CancelClose() override { return false; }
    void Event_Moved() override;

    // A reading (redisplay False) or the held value shown again (True).
    void DoGetMeas(bool redisplay) override;
    void DoGetMeasLab(bool redisplay);
    void DoGetMeasXYZ() {}
    void DoStartExport();
    void UpdateCoordLabels();
    void DoMovedEvent();
    void DoFindMyScreen();
    void DoWindowsWindowMovedMouseUp() override;
    void DoUpdateTitle();

    // The export options as the controls hold them now.
    cvx::instrument::ExportOptions ReadExportOptions();

    cvx::instrument::InstrumentOwner* fOwner = nullptr;
    int64_t fMyModuleNumber = kModuleNumber;
    std::string fExportFileName;
    std::string fExportFile;
    cvx::instrument::TestMeasExport fExport;
    int64_t fQTRType = 0;
    bool fXYZCoords = false;
    float mLAB_L = 0, mLAB_a = 0, mLAB_b = 0;
    std::unique_ptr<cvx::core::WindowMovedTimer> fWindowMovedTimer;
    // The ICC bytes of the display that shows the window, and the colour
    // space made from them that the swatch draws through.
    QByteArray fDisplayProfile;
    QColorSpace fDisplayProfileColorSpace;
    QString fDisplayProfileFolderItem;
    int fMyScreen = 0;
    std::string fMBSDisplayName;

private:
    // A timer that has told its end of a move; released at the next move,
    // never from inside its own action.
    std::unique_ptr<cvx::core::WindowMovedTimer> fFinishedMoveTimer;
};
