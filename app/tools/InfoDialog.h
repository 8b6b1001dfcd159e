#pragma once
// Tools > Information: the modeless editor of a measurement data file's
// header. It lists the files of the wizard's measurement-file folder, shows
// one at a time on four pages (printer description, adjustment values, user,
// reference and measured white and black), lets the user edit the header and
// saves an edited copy with the file's own measurements under a new name.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Framework.h"
#include "InfoDialogWizard.h"
#include "LabColor.h"
#include "RGBColor.h"
#include "SpectroSlider.h"
#include "XMLInfo.h"

namespace cvx::tools {

// InfoDialog reaches its controls through accessors named after them.
#define CVX_INFO_CONTROL(Type, ControlName) \
    Type& ControlName() { return this->template ControlAs<Type>(#ControlName); }

// DoPopulateFrom's and DoSaveAs's results.
enum InfoCode : std::int64_t {
    kInfoDone = 0,
    kInfoNoFile = -1,
    kInfoNoJob = -2,
    kInfoNotLoaded = -3,
    kInfoNoPatches = -4,
    kInfoNotWritten = -5,
};

class InfoDialog : public cvx::fw::Window {
public:
    using LabColor = cvx::profiling::LabColor;
    using RGBColor = cvx::profiling::RGBColor;
    using Label = cvx::fw::Label;
    using TextField = cvx::fw::TextField;
    using PushButton = cvx::fw::PushButton;
    using BevelButton = cvx::fw::BevelButton;
    using PopupMenu = cvx::fw::PopupMenu;
    using Rectangle = cvx::fw::Rectangle;
    using Slider = cvx::wizard::SpectroSlider;

    // Builds the window for editor number `index` (the open handler runs
    // inside), selects the Printer page and shows the window.
    explicit InfoDialog(std::int64_t index);
    ~InfoDialog() override;

    static const cvx::fw::WindowDesign& Design();
    static std::span<const cvx::fw::ControlDesign> ControlDesigns();

    // --- Window events ---
    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Paint(QPainter& g, const QRect& area) override;
    bool Event_KeyDown(const std::string& key) override;

    // --- Controls ---
    CVX_INFO_CONTROL(cvx::fw::PagePanel, InfoPagePanel)
    CVX_INFO_CONTROL(Label, FileNameLabel)
    CVX_INFO_CONTROL(Label, PaperNameLabel)
    CVX_INFO_CONTROL(Label, InksetLabel)
    CVX_INFO_CONTROL(Label, MediaSettingLabel)
    CVX_INFO_CONTROL(Label, DateLabel)
    CVX_INFO_CONTROL(Label, PrinterLabel)
    CVX_INFO_CONTROL(Label, TargetLabel)
    CVX_INFO_CONTROL(TextField, XMLNameText)
    CVX_INFO_CONTROL(TextField, PrintText)
    CVX_INFO_CONTROL(TextField, MediaText)
    CVX_INFO_CONTROL(TextField, ColorantText)
    CVX_INFO_CONTROL(TextField, MediaSettingText)
    CVX_INFO_CONTROL(TextField, DateText)
    CVX_INFO_CONTROL(PopupMenu, TargetPopup)
    CVX_INFO_CONTROL(Label, BrightnessText)
    CVX_INFO_CONTROL(Label, ContrastText)
    CVX_INFO_CONTROL(Label, SaturationText)
    CVX_INFO_CONTROL(Slider, BrightnessSlider)
    CVX_INFO_CONTROL(Slider, ContrastSlider)
    CVX_INFO_CONTROL(Slider, SaturationSlider)
    CVX_INFO_CONTROL(Label, CyanText)
    CVX_INFO_CONTROL(Label, MagentaText)
    CVX_INFO_CONTROL(Label, YellowText)
    CVX_INFO_CONTROL(Slider, RedSlider)
    CVX_INFO_CONTROL(Slider, GreenSlider)
    CVX_INFO_CONTROL(Slider, BlueSlider)
    CVX_INFO_CONTROL(Label, RedText)
    CVX_INFO_CONTROL(Label, GreenText)
    CVX_INFO_CONTROL(Label, BlueText)
    CVX_INFO_CONTROL(Label, BrightnessValue)
    CVX_INFO_CONTROL(Label, RedValue)
    CVX_INFO_CONTROL(Label, ContrastValue)
    CVX_INFO_CONTROL(Label, SaturationValue)
    CVX_INFO_CONTROL(Label, GreenValue)
    CVX_INFO_CONTROL(Label, BlueValue)
    CVX_INFO_CONTROL(Slider, ViewingLightBrightnessSlider)
    CVX_INFO_CONTROL(Slider, ViewingLightTempSlider)
    CVX_INFO_CONTROL(Label, ViewingLightBrightnessText)
    CVX_INFO_CONTROL(Label, ViewLightTempText)
    CVX_INFO_CONTROL(Label, DimBrightText)
    CVX_INFO_CONTROL(Label, BrightText)
    CVX_INFO_CONTROL(Label, WarmText)
    CVX_INFO_CONTROL(Label, CoolText)
    CVX_INFO_CONTROL(Label, VLBValue)
    CVX_INFO_CONTROL(Label, VLCTValue)
    CVX_INFO_CONTROL(PushButton, ResetButton)
    CVX_INFO_CONTROL(Label, UserLabel)
    CVX_INFO_CONTROL(Label, OSLabel)
    CVX_INFO_CONTROL(TextField, UserText)
    CVX_INFO_CONTROL(TextField, OSText)
    CVX_INFO_CONTROL(Label, WL)
    CVX_INFO_CONTROL(Label, Wa)
    CVX_INFO_CONTROL(Label, Wb)
    CVX_INFO_CONTROL(Label, BL)
    CVX_INFO_CONTROL(Label, Ba)
    CVX_INFO_CONTROL(Label, Bb)
    CVX_INFO_CONTROL(PushButton, RefWhiteButton)
    CVX_INFO_CONTROL(PushButton, RefBlackButton)
    CVX_INFO_CONTROL(Rectangle, RefWhitePatch)
    CVX_INFO_CONTROL(Rectangle, RefBlackPatch)
    CVX_INFO_CONTROL(cvx::fw::GroupBox, LabWell)
    CVX_INFO_CONTROL(Label, LText)
    CVX_INFO_CONTROL(Label, aText)
    CVX_INFO_CONTROL(Label, bText)
    CVX_INFO_CONTROL(Label, MeasuredWhiteLabel)
    CVX_INFO_CONTROL(Label, MeasuredBlackLabel)
    CVX_INFO_CONTROL(Label, MWL)
    CVX_INFO_CONTROL(Label, MWa)
    CVX_INFO_CONTROL(Label, MWb)
    CVX_INFO_CONTROL(Label, MBL)
    CVX_INFO_CONTROL(Label, MBa)
    CVX_INFO_CONTROL(Label, MBb)
    CVX_INFO_CONTROL(Rectangle, MeasWhitePatch)
    CVX_INFO_CONTROL(Rectangle, MeasBlackPatch)
    CVX_INFO_CONTROL(PushButton, CopyRefsButton)
    CVX_INFO_CONTROL(cvx::fw::Canvas, AlertCanvas)
    CVX_INFO_CONTROL(Label, AlertText)
    CVX_INFO_CONTROL(PopupMenu, InfoPopup)
    CVX_INFO_CONTROL(PushButton, SaveAsButton)
    CVX_INFO_CONTROL(PushButton, UseFolderButton)
    CVX_INFO_CONTROL(Label, UseFolderText)
    CVX_INFO_CONTROL(Label, ShowLabel)
    CVX_INFO_CONTROL(PopupMenu, ShowPopup)
    CVX_INFO_CONTROL(PushButton, FinishedButton)
    CVX_INFO_CONTROL(BevelButton, PrinterButton)
    CVX_INFO_CONTROL(BevelButton, SlidersButton)
    CVX_INFO_CONTROL(BevelButton, UserButton)
    CVX_INFO_CONTROL(BevelButton, ColorButton)

    // --- Control handlers ---
    void BrightnessSlider_Open();
    void ContrastSlider_Open();
    void SaturationSlider_Open();
    void RedSlider_Open();
    void GreenSlider_Open();
    void BlueSlider_Open();
    void ViewingLightBrightnessSlider_Open();
    void ViewingLightTempSlider_Open();
    bool BrightnessSlider_MouseDown(int x, int y);
    bool ContrastSlider_MouseDown(int x, int y);
    bool SaturationSlider_MouseDown(int x, int y);
    bool RedSlider_MouseDown(int x, int y);
    bool GreenSlider_MouseDown(int x, int y);
    bool BlueSlider_MouseDown(int x, int y);
    bool ViewingLightBrightnessSlider_MouseDown(int x, int y);
    bool ViewingLightTempSlider_MouseDown(int x, int y);
    bool XMLNameText_KeyDown(const std::string& key);
    bool PrintText_KeyDown(const std::string& key);
    bool MediaText_KeyDown(const std::string& key);
    bool ColorantText_KeyDown(const std::string& key);
    bool MediaSettingText_KeyDown(const std::string& key);
    bool DateText_KeyDown(const std::string& key);
    bool UserText_KeyDown(const std::string& key);
    bool OSText_KeyDown(const std::string& key);
    void XMLNameText_TextChange();
    void PrintText_TextChange();
    void MediaText_TextChange();
    void ColorantText_TextChange();
    void MediaSettingText_TextChange();
    void DateText_TextChange();
    void UserText_TextChange();
    void OSText_TextChange();
    void ResetButton_Action();
    void RefWhiteButton_Action();
    void RefBlackButton_Action();
    bool RefWhitePatch_MouseDown(int x, int y);
    bool RefBlackPatch_MouseDown(int x, int y);
    bool MeasWhitePatch_MouseDown(int x, int y);
    bool MeasBlackPatch_MouseDown(int x, int y);
    void CopyRefsButton_Action();
    void InfoPopup_Change();
    void SaveAsButton_Action();
    void UseFolderButton_Action();
    void FinishedButton_Action();
    void PrinterButton_Action();
    void SlidersButton_Action();
    void UserButton_Action();
    void ColorButton_Action();

    // --- Methods ---
    bool DidCancel() const { return fCancelled; }
    // Loads the file of entry fMyDataFilesIndex and fills the four pages
    // from it; 0, or kInfoNoFile, kInfoNoJob, kInfoNotLoaded.
    std::int64_t DoPopulateFrom();
    void DoLock(TextField& field);
    void DoLock(PopupMenu& popup, bool lock);
    void SetDirty(bool value);
    // Writes the shown file's measurements under the edited header as `name`
    // (".xml" appended when missing) in the measurement-file folder; 0 or a
    // code from kInfoNoFile to kInfoNotWritten.
    std::int64_t DoSaveAs(const std::string& name);
    void DoRebuildPopup(const std::string& name);
    // The edited values into the application's header record.
    void DoUpdateHeader();
    void DoUpdateRefValues();
    // True when the user cancelled the picker.
    bool DoSelectReferenceColor(bool isWhite);
    void DoResetRefColors();
    bool DoSelectXMLFolder() { return false; }
    void DoShowFolderPath();
    bool DoHandleArrowKeys(const std::string& key);
    void DoUpdateInfoButtons(std::int64_t page, bool force);

    // --- Fields ---
    bool fCancelled = false;
    std::vector<cvx::datafiles::XMLPopupItem> fMyDataFiles = std::vector<cvx::datafiles::XMLPopupItem>(1);
    std::int64_t fMyDataFilesIndex = 0;
    bool fDirty = false;
    std::int64_t fIndex = 0;
    bool fLockControls = false;
    bool fPopulating = false;
    LabColor fRefWhiteLab{100.0f, 0.0f, 0.0f};
    LabColor fRefBlackLab{0.0f, 0.0f, 0.0f};
    RGBColor fRefWhiteRGB{255, 255, 255};
    RGBColor fRefBlackRGB{0, 0, 0};
    bool fUserCancel = false;
    std::filesystem::path fProFolder;
    LabColor fMeasWhiteLab{100.0f, 0.0f, 0.0f};
    LabColor fMeasBlackLab{0.0f, 0.0f, 0.0f};
    RGBColor fMeasWhiteRGB{255, 255, 255};
    RGBColor fMeasBlackRGB{0, 0, 0};
    std::int64_t fMyNumDataFiles = 0;
    std::int64_t pHWinMove = 0;
    std::int64_t fInfoButton = 0;
    std::int64_t fLastInfoButton = 0;
    // The file whose values the pages show; empty until a load succeeds.
    std::filesystem::path fShownFile;

private:
    // The slider for each header field, in the header's order.
    std::vector<Slider*> AdjustmentSliders();
    void HookSlider(Slider& slider, Label& valueLabel);
    bool StepOrPass(const std::string& key) { return DoHandleArrowKeys(key); }
    // Hands the row `fMyDataFilesIndex` to the wizard's page 6 when shown.
    void HandToPageSix();
    void ShowTargetRows(std::int64_t templateNumber);
    // The four page buttons in page order.
    std::vector<BevelButton*> PageButtons();
    void PagePressed(std::int64_t page);
};

// The rows of the target popup for a template number: texts, row to
// select and whether the user may change it.
struct TargetRows {
    std::vector<std::string> rows;
    int selected = 0;
    bool changeable = false;
};
TargetRows TargetRowsFor(std::int64_t templateNumber);

// The name Save As proposes for a file name: the name without a final
// full stop and three characters.
std::string InfoSaveProposal(const std::string& fileName);

}  // namespace cvx::tools
