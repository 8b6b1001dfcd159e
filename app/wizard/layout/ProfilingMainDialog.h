#pragma once
// The profiling wizard, the application's main window: its window design,
// the creation of its 298 controls in ten groups, one accessor per control
// and the handlers bound to the controls' events. What the pages do lives in
// the handlers, which the page code fills.

#include <QImage>
#include <QGuiApplication>
#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppInstrumentServices.h"
#include "AppProfilingHost.h"
#include "BuildAdjustments.h"
#include "ButtonPushTimer.h"
#include "Callbacks.h"
#include "ProfileBuildProgress.h"
#include "CMAwareCanvas.h"
#include "DataFileHost.h"
#include "EngineCheckerLibrary.h"
#include "Framework.h"
#include "GenFunctionDelayTimer.h"
#include "Menu.h"
#include "PreferencesWizard.h"
#include "PreviewPictureOwner.h"
#include "ProofCanvas.h"
#include "SpectroSlider.h"
#include "StatusBarCanvas.h"
#include "TargetWindow.h"
#include "ToolsWizard.h"
#include "WindowRoles.h"
#include "WizardInstrument.h"
#include "WindowMovedTimer.h"
#include "WizardRecord.h"

class QPainter;
class QRect;

namespace cvx::wizard {

struct ControlGroup;

// CVX_WIZARD_CONTROL(Label, PageTitle) declares PageTitle(), which returns
// the control of that name as the window's class of that name.
#define CVX_WIZARD_CONTROL(Type, ControlName) \
    Type& ControlName() { return this->template ControlAs<Type>(#ControlName); }

class ProfilingMainDialog : public cvx::fw::Window,
                            public cvx::core::WindowMoveOwner,
                            public SpectroSliderOwner,
                            public WizardRecord,
                            public cvx::core::WizardWindowRole,
                            public cvx::core::InstrumentActionWindow,
                            public cvx::core::DelayTimerHost,
                            public cvx::datafiles::DataFileWizard,
                            public cvx::profiling::WizardAdjustmentSource,
                            public cvx::settingsui::PreferencesWizard,
                            public cvx::tools::ToolsWizard,
                            public cvx::target::TargetWindowOwner,
                            public cvx::target::PreviewPictureOwner,
                            public cvx::colour::ChartCanvasOwner,
                            public cvx::colour::ProofView {
public:
    // The window with every control in its initial state and bound; hidden.
    // Constructor() then brings it and what it owns into its working state.
    ProfilingMainDialog();
    ~ProfilingMainDialog() override;

    static const cvx::fw::WindowDesign& Design();
    const QPixmap& Backdrop() const { return fBackdrop; }

    void Event_Paint(QPainter& g, const QRect& area) override;
    void DoPresetDirty() override;

    // --- Life: construction, opening and closing ---
    // The construction proper, once, right after the window object is made;
    // the opening runs inside it. A failure is reported as [002:001].
    void Constructor();
    void DoRefresh() {}
    // An image window owned by the wizard has closed; the wizard keeps no
    // state about image windows.
    void NotifyOnClose() {}
    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override { return false; }
    bool Event_KeyDown(const std::string& key) override;

    // --- The menu bar's items, by name (null for an item start-up removed);
    // a window without a menu bar fails with NilObjectException ---
    cvx::core::Menu::TopMenu* HelpMenu();
    cvx::core::Menu::Item* SoftwareUpdate();
    cvx::core::Menu::Item* About();
    cvx::core::Menu::Item* VideoTutorials();
    cvx::core::Menu::Item* HelpIndex();
    cvx::core::Menu::TopMenu* ToolsMenu();
    cvx::core::Menu::Item* ToolsConfigureWJ();
    cvx::core::Menu::Item* ToolsGrayCurves();
    cvx::core::Menu::Item* ToolsSpecialDivider();
    cvx::core::Menu::Item* ToolsMeasure();
    cvx::core::Menu::Item* ToolsCalibrate();
    cvx::core::Menu::Item* ToolsDivider();
    cvx::core::Menu::Item* ToolsMerge();
    cvx::core::Menu::Item* ToolsAverage();
    cvx::core::Menu::Item* ToolsExport();
    cvx::core::Menu::Item* ToolsDelete();
    cvx::core::Menu::Item* ToolsInfo();
    cvx::core::Menu::TopMenu* EditMenu();
    cvx::core::Menu::Item* EditClear();
    cvx::core::Menu::Item* EditPaste();
    cvx::core::Menu::Item* EditCopy();
    cvx::core::Menu::Item* EditCut();
    cvx::core::Menu::Item* UntitledMenu0();
    cvx::core::Menu::Item* EditUndo();
    cvx::core::Menu::TopMenu* FileMenu();
    cvx::core::Menu::Item* FileQuit();
    cvx::core::Menu::Item* UntitledMenu1();
    cvx::core::Menu::Item* FilePrint();
    cvx::core::Menu::Item* FilePageSetup();
    cvx::core::Menu::Item* UntitledMenu2();
    cvx::core::Menu::Item* FileOpenTargets();
    cvx::core::Menu::Item* FileOpenExport();
    cvx::core::Menu::Item* FileOpenProfiles();
    cvx::core::Menu::Item* FileOpenData();
    cvx::core::Menu::Item* UntitledSeparator();
    cvx::core::Menu::Item* EditPreferences();
    cvx::core::Menu::Item* UntitledMenu3();
    cvx::core::Menu::Item* FileClose();
    cvx::core::Menu::Item* FileSaveAs();
    cvx::core::Menu::Item* FileOpen();

    // --- Page machine ---
    void BumpPage(int increment, int page) override;
    void DoPage(std::int64_t page);
    void DoButtonNext(bool fromKey);
    void DoButtonBack(bool fromKey);
    void NextEnabled(bool enabled);
    void BackEnabled(bool enabled);
    void DoSetBackNextFinished(bool finished);

    // --- Step status bar ---
    // Fills ProgressStatusBar with the steps of the page shown and its road.
    void UpdateProgressStatusBar();
    // One row with the wizard's colours and font.
    std::shared_ptr<StatusBar> SetStatusIndicatorProgress(const std::string& caption, std::int64_t state,
                                                          std::int64_t indentation);

    // --- Screen and display profile ---
    // Finds the screen that shows the window; at force, or on a new
    // screen, looks its display profile up and rebuilds the colour state
    // when the file is another. True when the screen or profile changed.
    bool DoFindMyScreen(bool force);
    // One check per drag: the move-end timer runs DoMovedEvent once the
    // mouse button is up.
    void Event_Moved() override;
    void DoWindowsWindowMovedMouseUp() override;
    // The screen search, the title, and the page's colour-managed canvas
    // painted again for the display it is on now.
    void DoMovedEvent();
    std::unique_ptr<cvx::core::WindowMovedTimer> fWindowMovedTimer;
    bool InScreenCompletely(std::int64_t index) const;
    bool InScreenToLeftPartial(std::int64_t& index) const;
    bool InScreenToRightPartial(std::int64_t& index) const;
    // Stand-ins for the platform's screen rectangles and each screen's
    // display profile file; empty: the platform's.
    std::function<std::vector<QRect>()> fScreenList;
    std::function<QString(std::int64_t)> fDisplayProfileLookup;

    // --- White calibration ---
    // Calibrates on the white tile; moves on by itself when that succeeded.
    void DoPerformWhiteCal();

    // --- Titles and help ---
    void GetPageSpecificInfo(std::int64_t page, std::string& title, std::string& helpFileName,
                             std::filesystem::path& helpFolderItem);
    void DoHelp(bool startPage, int page) override;
    void DoUpdateTitle();
    // The file of that name in the language's help folder; empty without
    // a help folder.
    std::filesystem::path HelpFile(const std::string& name) const;
    // Hands an existing help page to the desktop's viewer and returns; when
    // the desktop later says it could not show it, the missing-help alert
    // says so on screen.
    void ShowHelpFile(const std::filesystem::path& file);

    // --- Entries of the pages this part of the wizard shows ---
    void DoPageWelcome();
    void DoPageConfigPrinter();
    void DoPageBeginProfiling();

    // --- Instrument ---
    WizardInstrument& InstrumentConnection() { return fInstrument; }
    cvx::core::InstrumentPresence* Instrument() override { return &fInstrument; }
    void DoJX3Init() override { fInstrument.DoJX3Init(); }
    // The preferences window's instrument section.
    void GetJX3Status(bool& loaded, bool& connected, bool& emulating, std::int64_t& unitID,
                      std::int64_t& firmwareRev) override {
        fInstrument.GetJX3Status(loaded, connected, emulating, unitID, firmwareRev);
    }
    void DoJX3Emulation() override { fInstrument.DoJX3Emulation(); }
    void DoJX3Disconnect() override { fInstrument.DoJX3Disconnect(); }
    void DoJX3Action() override { fInstrument.DoJX3Action(); }
    // fJX3 exists and answers IsAlive(False).
    bool InstrumentAlive();

    // --- The wizard as the measurement-file tools see it (WizardToolsView.cpp) ---
    std::int64_t Page() const override { return fPage; }
    std::int64_t DataFilesIndex() const override { return fDataFilesIndex; }
    std::filesystem::path GetXMLFolder() const override { return fXMLUserFolder; }
    std::int64_t DoBuildXMLFilesPopup(bool preselect, cvx::fw::PopupMenu& popup,
                                      std::vector<cvx::datafiles::XMLPopupItem>& list, std::int64_t& count,
                                      std::int64_t& index, std::int64_t patchCount, std::int64_t templateFilter,
                                      bool screen, bool measFile) override;
    void RefreshNow() override { repaint(); }
    cvx::datafiles::MeasurementJob* ProfilingJob() override;

    // The name of the measurement file chosen in page 6's list; empty when
    // the list holds none.
    std::string ChosenMeasurementFile();

    // --- The wizard as the data files and the profile build see it ---
    using AdjustmentSlider = cvx::datafiles::AdjustmentSlider;
    std::string ProfileName() const override { return fProfileName; }
    void SetProfileName(const std::string& name) override { fProfileName = name; }
    bool ShowEditsInPreview() const override { return fShowEditsInPreview; }
    void SetShowEditsInPreview(bool on) override { fShowEditsInPreview = on; }
    void ApplyShowEditsToBox() override;
    bool GoodTemplate(std::int64_t templateNumber) const override;
    std::int64_t SliderValue(AdjustmentSlider slider) const override;
    bool GoodSliderValue(AdjustmentSlider slider, std::int64_t value) const override;
    void SetSliderValue(AdjustmentSlider slider, std::int64_t value) override;
    std::pair<std::int64_t, std::int64_t> SliderRange(AdjustmentSlider slider) const override;
    std::string ViewingLightCaption(AdjustmentSlider slider) const override;
    cvx::datafiles::LabColor RefWhiteLab() const override { return fRefWhiteLab; }
    cvx::datafiles::LabColor RefBlackLab() const override { return fRefBlackLab; }
    bool AbsoluteGrays() const override { return fAbsoluteGrays; }
    void SetAbsoluteGrays(bool on) override;
    std::string CurveFileName() const override;
    void SetPresetUpdating(bool on) override { fPresetUpdating = on; }
    std::filesystem::path XMLUserFolder() const override { return fXMLUserFolder; }
    std::filesystem::path XMLPresetsFolder() const override { return fXMLPresetsFolder; }
    void ClearSpecialQuitPage() override { fSpecialQuitPage = false; }
    // The adjustment controls as a profile build reads them (the accessors
    // of the same names give the controls themselves).
    bool AbsoluteGraysBox() const override;
    std::int64_t CurvePointsNum() const override { return fCurvePointsNum; }
    std::int64_t ShadowSlider() const override;
    std::int64_t HighlightSlider() const override;
    std::int64_t RSTintSlider() const override;
    std::int64_t GSTintSlider() const override;
    std::int64_t BSTintSlider() const override;
    std::int64_t RHTintSlider() const override;
    std::int64_t GHTintSlider() const override;
    std::int64_t BHTintSlider() const override;
    const std::vector<std::uint8_t>* CurveData() const override;

    // --- What the delay timer runs (the tutorial and deferred printing) ---
    void DoPrint() override {}
    void DoTutorial1(bool first) override;
    void DoTutorial3() override;
    void DoFakeMeas(bool slideOnly, std::int64_t offset) override;
    bool AskSeeSimulationAgain() override;

    // --- Strip-reading tutorial (StripReadingTutorial.cpp) ---
    // Offered on page 5 when the measuring window opens for the second
    // instrument model; true when the user took it up.
    bool DoPromptStripReadingTutorial() override;
    // The practice row's result: 0 read completely, 1 cut short.
    void DoTutorial4(std::int64_t result) override;
    // The measuring window's report of a practice row: DoTutorial4(value)
    // 300 ms later.
    void DelayAndExecuteTutorialPrompt4(std::int64_t value) override;
    bool ShowTorvanePicture() const override { return fShowTorvanePicture; }
    // The measuring window the tutorial drives (the application's
    // fTargetWindow), or null once it has gone.
    cvx::target::TargetWindow* TutorialTargetWindow() const;

    // --- Activation (WizardActivation.cpp) ---
    // Brings the information windows, or else a shown target window, in
    // front of the wizard.
    void Event_Activate() override;
    // The application's ShowInfoWindows; empty until the information editor
    // hooks in.
    std::function<void()> fShowInfoWindows;

    // --- Target windows and the print-target page (WizardTargetOwner.cpp,
    // WizardEmbeddedTarget.cpp, WizardPrintTargetPage.cpp) ---
    // The wizard as its target windows see it.
    std::int64_t WizardPage() const override { return fPage; }
    bool JX3IsTorvane() override;
    cvx::instrument::RB_JX3* JX3() override { return fInstrument.fJX3.get(); }
    std::filesystem::path MeasFile() const override { return fMeasFile; }
    std::int64_t EmbeddedDisplayMode() const override { return fEmbeddedDisplayMode; }
    const cvx::target::TargetJobLink* ProfilingJob() const override { return fRBProfiler.get(); }
    bool DoingTutorial() const override { return fDoingTutorial; }
    cmsHPROFILE DisplayProfileColorSpace() const override;
    void DoHelp(bool general, std::int64_t page) override { DoHelp(general, static_cast<int>(page)); }
    // The measuring page answers these when it lands; until then a
    // remeasurement goes on without asking.
    bool DoPatchReadRemeasureNag() override { return true; }
    void DoHandleTargetMeasuringClose() override;
    void SetPagePopupTargetFull(std::int64_t row) override;
    void DoToolsFullCalibrate() override;
    void DoSetFullSizeButtonStatus(bool enabled) override;
    void DoRefreshEmbeddedTarget() override;
    void ShowWizard() override { Show(); }
    // The wizard as its chart canvases see it.
    void DrawEmbeddedChart(QImage& picture) override;
    cvx::fw::Window* OurTargetWindow() override { return fOurTargetWindow.get(); }

    // Replaces the wizard's target window by a new one: embedded (a preview
    // painted by the page's host canvas) or a window of its own, held as the
    // application's target window. The lists must outlive the window.
    void DoCreateOurTarget(cvx::target::TargetWindow::ColorList& colorList,
                           cvx::target::TargetWindow::LabList& labList, bool isMeasuring, bool isRemeasuring,
                           std::int64_t showType, bool embedded, bool showSelection, std::int64_t templateNumber,
                           std::int64_t quadrant);
    // Shows chart page fTargetPage in the embedded window.
    void DoUpdateTargetPage();
    void DoTargetFullSize(bool showModePopup);
    // Fills the chart-page popup for the chart kind and shows it for a kind
    // of several pages (the third argument is not read).
    void SetupPagePopup(cvx::fw::PopupMenu& popup, std::int64_t templateNumber, std::int64_t, bool keepHidden);

    // The embedded target window (fOurTargetWindow), or null.
    cvx::target::TargetWindow* EmbeddedTarget() const { return fOurTargetWindow.get(); }
    // The host canvas of the page that shows the embedded window.
    cvx::fw::Canvas* fEmbeddedCanvas = nullptr;

    // --- Profile build and save: working spaces and intent, the build, the
    // profile name, the temporary profile, the save and completion pages
    // (app/wizard/profile/) ---
    // Finds the four working-space profiles; a missing one ends the run.
    void DoInitWorkingSpaces();
    // Hands the profiling and preview working spaces to the profiling job.
    bool DoSelectWorkingSpace() override;
    // Builds the profile and writes it to fDestProfileAbsolutePath; the
    // job's status, or kBuildNotSaved when the engine gave no bytes or the
    // file could not be written (the user has been told which).
    static constexpr std::int64_t kBuildNotSaved = -9999;
    std::int64_t DoBuildProfile();
    bool IsReadyToBuild() const { return fGotSourceFile && fGotProfileName; }
    void DoUpdateBuildButton();
    // True from the start of a build until its file is written.
    bool IsBuilding() const { return fBuilding; }
    // The engine's report of one build step: pending events run and the
    // progress window moves on.
    void DoProgress(const std::string& text, std::uint64_t step, std::uint64_t maxSteps);
    // True when the last build wrote its profile file.
    bool LastBuildSaved() const { return fLastBuildSaved; }
    void DoSelectProfileName(bool allowPrompt, bool askName);
    std::string DoFixProfileName(std::string name, bool& changed);
    bool DoCheckProfileName(const std::string& name, bool& isValid, bool& exists);
    void DoSetupProfileName(bool useTempName);
    void DoDeleteTempProfile() override;
    void DoEditSave(bool askName);
    // Removes temporary profiles that an earlier run of this user left
    // behind when it ended without quitting.
    void DoRemoveStaleTempProfiles();
    // The temporary profiles this run has created.
    const std::vector<std::filesystem::path>& ClaimedTempProfiles() const { return fClaimedTempProfiles; }

private:
    // The temporary profile's file in the current profile folder, created
    // empty and exclusively the first time; another program's file of the
    // same name makes the run pick new digits.
    void ClaimTempProfile();
    struct BuildProgressBridge : cvx::profiling::ProgressTarget {
        explicit BuildProgressBridge(ProfilingMainDialog& w) : wizard(w) {}
        void DoProgress(const std::string& text, std::uint64_t step, std::uint64_t maxSteps) override {
            wizard.DoProgress(text, step, maxSteps);
        }
        ProfilingMainDialog& wizard;
    };
    BuildProgressBridge fProgressBridge{*this};
    // The progress window while a build runs (no window otherwise).
    cvx::dialogs::ProfileBuildProgress fProgressWindow;
    // The pending press of the build button; once it has fired it is kept
    // in fFiredBuildButtonTimer until the next page-8 entry, since it is
    // still running when the button's action starts the build.
    std::unique_ptr<cvx::core::ButtonPushTimer> fBuildButtonTimer;
    std::unique_ptr<cvx::core::ButtonPushTimer> fFiredBuildButtonTimer;
    bool fBuilding = false;
    bool fLastBuildSaved = false;
    std::vector<std::filesystem::path> fClaimedTempProfiles;

public:
    // --- Check pages: print quality check (11) and media setting check
    // (12), their quadrant selector and printing (app/wizard/check/) ---
    // Applies a quadrant (1 to 4) or full-sheet choice on the check page
    // shown and rebuilds its chart; `refresh` brings the controls in line
    // with the stored choice even when nothing changed, silently.
    void DoUpdateQuadrant(std::int64_t quadrant, bool fullSheet, bool refresh);
    // The quadrant of the first pressed button of the check page shown, or
    // that page's stored quadrant when none is pressed; 0 on other pages.
    std::int64_t GetQuadClusterValue();
    // Enables or disables the quadrant buttons of page 11 (kind 3) or
    // page 12 (kind 4).
    void QuadrantsEnable(std::int64_t pageKind, bool enable);
    // The media setting check picture lives only while page 12 is shown.
    void DoUnloadMediaSettingCheck();
    bool HasMediaSettingCheckPicture() const override;
    void GetMediaSettingCheckPicture(QImage& picture) const override;
    // Shows the chart window, prints it and hides it again.
    void DoPrintMediaSettingCheck();
    // Prints the quality check chart the same way.
    void DoPrintQualityCheck();
    // Null while not loaded.
    QImage fMediaSettingCheckPicture;

    // The classes that the accessors return.
    using Label = cvx::fw::Label;
    using TextField = cvx::fw::TextField;
    using Rectangle = cvx::fw::Rectangle;
    using Canvas = cvx::fw::Canvas;
    using PagePanel = cvx::fw::PagePanel;
    using PopupMenu = cvx::fw::PopupMenu;
    using PushButton = cvx::fw::PushButton;
    using BevelButton = cvx::fw::BevelButton;
    using RadioButton = cvx::fw::RadioButton;
    using CheckBox = cvx::fw::CheckBox;
    using GroupBox = cvx::fw::GroupBox;
    using Line = cvx::fw::Line;
    using ProgressWheel = cvx::fw::ProgressWheel;
    using CMAwareCanvas = cvx::colour::CMAwareCanvas;
    using ProofCanvas = cvx::colour::ProofCanvas;

    // Accessors, in creation order.
    // Group 0
    CVX_WIZARD_CONTROL(Canvas, BackgroundCanvas)
    CVX_WIZARD_CONTROL(PagePanel, WizardPanel)
    CVX_WIZARD_CONTROL(Rectangle, Rectangle1)
    CVX_WIZARD_CONTROL(Label, PrinterDescriptionTexta)
    CVX_WIZARD_CONTROL(Label, DeviceNamePrompt)
    CVX_WIZARD_CONTROL(Label, MediaTypePrompt)
    CVX_WIZARD_CONTROL(Label, ColorantPrompt)
    CVX_WIZARD_CONTROL(Label, MediaSettingPrompt)
    CVX_WIZARD_CONTROL(Label, DatePrompt)
    CVX_WIZARD_CONTROL(TextField, DeviceNameText)
    CVX_WIZARD_CONTROL(TextField, MediaTypeText)
    CVX_WIZARD_CONTROL(TextField, ColorantText)
    CVX_WIZARD_CONTROL(TextField, MediaSettingText)
    CVX_WIZARD_CONTROL(TextField, DateText)
    CVX_WIZARD_CONTROL(Label, PrintTargetTexta)
    CVX_WIZARD_CONTROL(Label, BuildSettingsPromptText)
    CVX_WIZARD_CONTROL(Label, PatchReadPromptText)
    CVX_WIZARD_CONTROL(GroupBox, LabBox)
    CVX_WIZARD_CONTROL(Label, LText)
    CVX_WIZARD_CONTROL(Label, aText)
    CVX_WIZARD_CONTROL(Label, bText)
    CVX_WIZARD_CONTROL(Label, WL)
    CVX_WIZARD_CONTROL(Label, Wa)
    CVX_WIZARD_CONTROL(Label, Wb)
    CVX_WIZARD_CONTROL(Label, BL)
    CVX_WIZARD_CONTROL(Label, Ba)
    CVX_WIZARD_CONTROL(Label, Bb)
    CVX_WIZARD_CONTROL(Rectangle, RefWhitePatch)
    CVX_WIZARD_CONTROL(Rectangle, RefBlackPatch)
    CVX_WIZARD_CONTROL(Label, WhiteCalWaitingText)
    // Group 1
    CVX_WIZARD_CONTROL(Label, WhiteCalPrompt1Text)
    CVX_WIZARD_CONTROL(PopupMenu, PagePopupTargetFull)
    CVX_WIZARD_CONTROL(Label, WelcomeTexta)
    CVX_WIZARD_CONTROL(Canvas, ReadPatchesPreviewCanvas)
    CVX_WIZARD_CONTROL(PopupMenu, CreateMeasurementFilePagePopup)
    CVX_WIZARD_CONTROL(PopupMenu, IntentPopup)
    CVX_WIZARD_CONTROL(Label, IntentText)
    CVX_WIZARD_CONTROL(Canvas, CalibrationCanvas)
    CVX_WIZARD_CONTROL(Canvas, CalRedArrow)
    CVX_WIZARD_CONTROL(ProofCanvas, OurProofCanvas)
    CVX_WIZARD_CONTROL(Label, CorvexProofViewTexta)
    CVX_WIZARD_CONTROL(Label, WhiteCalPrompt2Text)
    CVX_WIZARD_CONTROL(Label, WhiteCalTexta)
    CVX_WIZARD_CONTROL(Line, CalibrationDividerLine)
    CVX_WIZARD_CONTROL(Label, PrintSelectedTargetFullText)
    CVX_WIZARD_CONTROL(Label, PrinterDescriptionTextb)
    CVX_WIZARD_CONTROL(Label, SelectedTargetFullText)
    CVX_WIZARD_CONTROL(Label, PLSaveAsTemplate)
    CVX_WIZARD_CONTROL(Rectangle, PrintAndMeasureRect)
    CVX_WIZARD_CONTROL(RadioButton, PrintAndMeasureRadio)
    CVX_WIZARD_CONTROL(Label, PrintAndMeasureText)
    CVX_WIZARD_CONTROL(Label, PrintAndMeasureTexta)
    CVX_WIZARD_CONTROL(Canvas, PrinterIcon)
    CVX_WIZARD_CONTROL(Rectangle, SelectExistingRect)
    CVX_WIZARD_CONTROL(RadioButton, SelectExistingRadio)
    CVX_WIZARD_CONTROL(Label, SelectExistingText)
    CVX_WIZARD_CONTROL(Label, SelectExistingTexta)
    CVX_WIZARD_CONTROL(Canvas, PopdownIcon)
    CVX_WIZARD_CONTROL(Label, BeginProfilingTexta)
    CVX_WIZARD_CONTROL(Label, CreateMeasurementFileTexta)
    // Group 2
    CVX_WIZARD_CONTROL(Rectangle, NameMeasurementRect)
    CVX_WIZARD_CONTROL(Label, NameMeasurementText)
    CVX_WIZARD_CONTROL(Label, NameMeasurementTexta)
    CVX_WIZARD_CONTROL(TextField, MeasurementFileNameEdit)
    CVX_WIZARD_CONTROL(PushButton, PMeasurementSaveButton)
    CVX_WIZARD_CONTROL(Rectangle, ReadTargetRect)
    CVX_WIZARD_CONTROL(Label, ReadTargetText)
    CVX_WIZARD_CONTROL(Label, ReadTargetTexta)
    CVX_WIZARD_CONTROL(PushButton, POpenPatchReadingScreenButton)
    CVX_WIZARD_CONTROL(Rectangle, ReviewTargetRect)
    CVX_WIZARD_CONTROL(Label, ReadTargetText1)
    CVX_WIZARD_CONTROL(Label, ReadTargetTexta1)
    CVX_WIZARD_CONTROL(Label, PLRefWhite)
    CVX_WIZARD_CONTROL(Label, PLRefBlack)
    CVX_WIZARD_CONTROL(Label, SoftProofText1)
    CVX_WIZARD_CONTROL(TextField, PEditFileName)
    CVX_WIZARD_CONTROL(PushButton, PEditSaveButton)
    CVX_WIZARD_CONTROL(Label, PEditSaveProfileAs)
    CVX_WIZARD_CONTROL(Rectangle, ReviewTargetRect1)
    CVX_WIZARD_CONTROL(Label, ReadTargetText11)
    CVX_WIZARD_CONTROL(PopupMenu, SelectMeasPopup)
    CVX_WIZARD_CONTROL(Rectangle, ReviewTargetRect11)
    CVX_WIZARD_CONTROL(Label, ReadTargetText111)
    CVX_WIZARD_CONTROL(CMAwareCanvas, SelectFilePreviewCanvas)
    CVX_WIZARD_CONTROL(Label, PLFullSizeButtonFile)
    CVX_WIZARD_CONTROL(Label, ReadTargetTexta2)
    CVX_WIZARD_CONTROL(PopupMenu, SelectFilePagePopup)
    CVX_WIZARD_CONTROL(Canvas, PLFullSizeMagnifierFile)
    CVX_WIZARD_CONTROL(PushButton, PAnalyzeButton)
    CVX_WIZARD_CONTROL(Label, PLFullSizeButtonPatch)
    // Group 3
    CVX_WIZARD_CONTROL(Label, PLFullSizeButtonFullTarget)
    CVX_WIZARD_CONTROL(Label, NameAndSaveText)
    CVX_WIZARD_CONTROL(Label, PEditSavedProfileName)
    CVX_WIZARD_CONTROL(Label, QualityCheckTexta)
    CVX_WIZARD_CONTROL(Label, DeviceName2Prompt)
    CVX_WIZARD_CONTROL(Label, Date2Prompt)
    CVX_WIZARD_CONTROL(Label, NotesPrompt)
    CVX_WIZARD_CONTROL(TextField, PCQDeviceNameText)
    CVX_WIZARD_CONTROL(TextField, PCQNotesText)
    CVX_WIZARD_CONTROL(TextField, PCQDateText)
    CVX_WIZARD_CONTROL(CMAwareCanvas, QualityCheckCanvas)
    CVX_WIZARD_CONTROL(Label, StaticText1)
    CVX_WIZARD_CONTROL(CheckBox, FullSheetBox3)
    CVX_WIZARD_CONTROL(Label, FullSheetText3)
    CVX_WIZARD_CONTROL(GroupBox, GroupBox2)
    CVX_WIZARD_CONTROL(BevelButton, Quad2Button3)
    CVX_WIZARD_CONTROL(BevelButton, Quad1Button3)
    CVX_WIZARD_CONTROL(BevelButton, Quad4Button3)
    CVX_WIZARD_CONTROL(BevelButton, Quad3Button3)
    CVX_WIZARD_CONTROL(Label, EnterPrinterInformation1Text)
    CVX_WIZARD_CONTROL(Label, PrintQualityCheckImageText)
    CVX_WIZARD_CONTROL(Label, EnterPrinterInformation1Texta)
    CVX_WIZARD_CONTROL(Label, MediaSettingCheckTexta1)
    CVX_WIZARD_CONTROL(Label, DeviceName3Prompt)
    CVX_WIZARD_CONTROL(Label, MediaSettings3Prompt)
    CVX_WIZARD_CONTROL(Label, Date3Prompt)
    CVX_WIZARD_CONTROL(TextField, MDDeviceNameText)
    CVX_WIZARD_CONTROL(TextField, MDMediaSettingsText)
    CVX_WIZARD_CONTROL(TextField, MDDateText)
    CVX_WIZARD_CONTROL(Label, StaticText9)
    // Group 4
    CVX_WIZARD_CONTROL(CMAwareCanvas, SettingsCheckCanvas)
    CVX_WIZARD_CONTROL(CheckBox, FullSheetBox4)
    CVX_WIZARD_CONTROL(Label, FullSheetText4)
    CVX_WIZARD_CONTROL(GroupBox, GroupBox3)
    CVX_WIZARD_CONTROL(BevelButton, Quad3Button4)
    CVX_WIZARD_CONTROL(BevelButton, Quad4Button4)
    CVX_WIZARD_CONTROL(BevelButton, Quad1Button4)
    CVX_WIZARD_CONTROL(BevelButton, Quad2Button4)
    CVX_WIZARD_CONTROL(Label, EnterPrinterInformation2Text)
    CVX_WIZARD_CONTROL(Label, PrintMediaSettingCheckText)
    CVX_WIZARD_CONTROL(Label, EnterPrinterInformation2Texta)
    CVX_WIZARD_CONTROL(Label, PLPQCButton)
    CVX_WIZARD_CONTROL(Label, PLMSCButton)
    CVX_WIZARD_CONTROL(Label, PrinterDescriptionTextb1)
    CVX_WIZARD_CONTROL(Label, PrinterDescriptionTextb11)
    CVX_WIZARD_CONTROL(Label, PrinterDescriptionTextb12)
    CVX_WIZARD_CONTROL(ProgressWheel, WhiteCalProgressWheel)
    CVX_WIZARD_CONTROL(Label, SelectedTargetDescription)
    CVX_WIZARD_CONTROL(GroupBox, AdvancedSlidersBox)
    CVX_WIZARD_CONTROL(Label, AddCurveName)
    CVX_WIZARD_CONTROL(PopupMenu, PresetsPopup)
    CVX_WIZARD_CONTROL(CheckBox, ShowEditsBox)
    CVX_WIZARD_CONTROL(Label, ShowEditsText)
    CVX_WIZARD_CONTROL(CheckBox, AbsoluteGraysBox)
    CVX_WIZARD_CONTROL(Label, AbsoluteGraysText)
    CVX_WIZARD_CONTROL(Label, PresetsTitle)
    CVX_WIZARD_CONTROL(Label, PLAddCurveButton)
    CVX_WIZARD_CONTROL(Label, PLClearAdjustments)
    CVX_WIZARD_CONTROL(PagePanel, SlidersTabs)
    CVX_WIZARD_CONTROL(SpectroSlider, ContrastSlider)
    // Group 5
    CVX_WIZARD_CONTROL(SpectroSlider, SaturationSlider)
    CVX_WIZARD_CONTROL(Label, CyanText)
    CVX_WIZARD_CONTROL(Label, MagentaText)
    CVX_WIZARD_CONTROL(Label, YellowText)
    CVX_WIZARD_CONTROL(SpectroSlider, GreenSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, BlueSlider)
    CVX_WIZARD_CONTROL(Label, RedText)
    CVX_WIZARD_CONTROL(Label, GreenText)
    CVX_WIZARD_CONTROL(Label, BlueText)
    CVX_WIZARD_CONTROL(Label, BrightnessValue)
    CVX_WIZARD_CONTROL(Label, RedValue)
    CVX_WIZARD_CONTROL(Label, ContrastValue)
    CVX_WIZARD_CONTROL(Label, SaturationValue)
    CVX_WIZARD_CONTROL(Label, GreenValue)
    CVX_WIZARD_CONTROL(Label, BlueValue)
    CVX_WIZARD_CONTROL(SpectroSlider, ViewingLightBrightnessSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, ViewingLightTempSlider)
    CVX_WIZARD_CONTROL(Label, ViewingLightBrightnessText)
    CVX_WIZARD_CONTROL(Label, ViewLightTempText)
    CVX_WIZARD_CONTROL(Label, DimBrightText)
    CVX_WIZARD_CONTROL(Label, BrightText)
    CVX_WIZARD_CONTROL(Label, WarmText)
    CVX_WIZARD_CONTROL(Label, CoolText)
    CVX_WIZARD_CONTROL(Label, VLBValue)
    CVX_WIZARD_CONTROL(Label, VLCTValue)
    CVX_WIZARD_CONTROL(Label, BrightnessText)
    CVX_WIZARD_CONTROL(Label, ContrastText)
    CVX_WIZARD_CONTROL(Label, SaturationText)
    CVX_WIZARD_CONTROL(SpectroSlider, ShadowSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, HighlightSlider)
    // Group 6
    CVX_WIZARD_CONTROL(Label, ShadowDetailLabel)
    CVX_WIZARD_CONTROL(Label, HighlightDetailLabel)
    CVX_WIZARD_CONTROL(Label, MoreSDetailText)
    CVX_WIZARD_CONTROL(Label, MoreSPunchText)
    CVX_WIZARD_CONTROL(Label, MoreHDetailText)
    CVX_WIZARD_CONTROL(Label, MoreHPunchText)
    CVX_WIZARD_CONTROL(Label, ShadowValue)
    CVX_WIZARD_CONTROL(Label, HighlightValue)
    CVX_WIZARD_CONTROL(SpectroSlider, RHTintSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, GHTintSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, BHTintSlider)
    CVX_WIZARD_CONTROL(Label, RHTLabel)
    CVX_WIZARD_CONTROL(Label, GHTLabel)
    CVX_WIZARD_CONTROL(Label, BHTLabel)
    CVX_WIZARD_CONTROL(Label, HRValue)
    CVX_WIZARD_CONTROL(Label, HGValue)
    CVX_WIZARD_CONTROL(Label, HBValue)
    CVX_WIZARD_CONTROL(SpectroSlider, RSTintSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, GSTintSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, BSTintSlider)
    CVX_WIZARD_CONTROL(Label, RSTLabel)
    CVX_WIZARD_CONTROL(Label, GSTLabel)
    CVX_WIZARD_CONTROL(Label, BSTLabel)
    CVX_WIZARD_CONTROL(Label, SRValue)
    CVX_WIZARD_CONTROL(Label, SGValue)
    CVX_WIZARD_CONTROL(Label, SBValue)
    CVX_WIZARD_CONTROL(Label, ShadowTintLabel)
    CVX_WIZARD_CONTROL(Label, HighlightTintLabel)
    CVX_WIZARD_CONTROL(Label, C2HTLabel)
    CVX_WIZARD_CONTROL(Label, M2HTLabel)
    // Group 7
    CVX_WIZARD_CONTROL(Label, Y2HTLabel)
    CVX_WIZARD_CONTROL(SpectroSlider, RedSlider)
    CVX_WIZARD_CONTROL(SpectroSlider, BrightnessSlider)
    CVX_WIZARD_CONTROL(Rectangle, WelcomeRect1)
    CVX_WIZARD_CONTROL(RadioButton, WelcomeRadio1)
    CVX_WIZARD_CONTROL(Label, WelcomeText1)
    CVX_WIZARD_CONTROL(Label, WelcomeText1a)
    CVX_WIZARD_CONTROL(Canvas, ProfilingIcon)
    CVX_WIZARD_CONTROL(Label, SoftProofPromptText)
    CVX_WIZARD_CONTROL(Rectangle, WelcomeRect2)
    CVX_WIZARD_CONTROL(RadioButton, WelcomeRadio2)
    CVX_WIZARD_CONTROL(Label, WelcomeText2)
    CVX_WIZARD_CONTROL(Label, WelcomeText2a)
    CVX_WIZARD_CONTROL(Canvas, HelpIconCanvas)
    CVX_WIZARD_CONTROL(Canvas, PLFullSizeTargetMagnifier)
    CVX_WIZARD_CONTROL(Canvas, PLFullSizeMagnifierPatch)
    CVX_WIZARD_CONTROL(Label, NameAndSaveText1)
    CVX_WIZARD_CONTROL(Label, PageFinishedText2)
    CVX_WIZARD_CONTROL(Label, PageFinishedText)
    CVX_WIZARD_CONTROL(Canvas, CheckMarkCanvas)
    CVX_WIZARD_CONTROL(Label, SavedProfileName)
    CVX_WIZARD_CONTROL(TextField, PNameAndSaveText)
    CVX_WIZARD_CONTROL(Label, NameAndSaveTextb)
    CVX_WIZARD_CONTROL(Label, WhiteCalNextDisabledText)
    CVX_WIZARD_CONTROL(PagePanel, TargetTabs)
    CVX_WIZARD_CONTROL(Rectangle, Target225EZPlusGraysRect)
    CVX_WIZARD_CONTROL(RadioButton, Target225EZPlusGraysButton)
    CVX_WIZARD_CONTROL(Label, Target225EZPlusGraysButtonTexta)
    CVX_WIZARD_CONTROL(Label, Target225EZPlusGraysButtonText)
    CVX_WIZARD_CONTROL(Rectangle, Target225EZRect)
    // Group 8
    CVX_WIZARD_CONTROL(RadioButton, Target225EZButton)
    CVX_WIZARD_CONTROL(Label, Target225EZButtonText)
    CVX_WIZARD_CONTROL(Label, Target225EZButtonTexta)
    CVX_WIZARD_CONTROL(Rectangle, Target729LRect)
    CVX_WIZARD_CONTROL(RadioButton, Target729LButton)
    CVX_WIZARD_CONTROL(Label, Target729LButtonText)
    CVX_WIZARD_CONTROL(Label, Target729LButtonTexta)
    CVX_WIZARD_CONTROL(Rectangle, Target1000Rect)
    CVX_WIZARD_CONTROL(RadioButton, Target1000Button)
    CVX_WIZARD_CONTROL(Label, Target1000ButtonText)
    CVX_WIZARD_CONTROL(Label, Target1000ButtonTexta)
    CVX_WIZARD_CONTROL(Rectangle, Target729SRect)
    CVX_WIZARD_CONTROL(RadioButton, Target729SButton)
    CVX_WIZARD_CONTROL(Label, Target729ButtonText)
    CVX_WIZARD_CONTROL(Label, Target729ButtonTexta)
    CVX_WIZARD_CONTROL(Rectangle, Target500Rect)
    CVX_WIZARD_CONTROL(RadioButton, Target500Button)
    CVX_WIZARD_CONTROL(Label, Target500ButtonText)
    CVX_WIZARD_CONTROL(Label, Target500ButtonTexta)
    CVX_WIZARD_CONTROL(Rectangle, Target225Rect)
    CVX_WIZARD_CONTROL(RadioButton, Target225Button)
    CVX_WIZARD_CONTROL(Label, Target225ButtonText)
    CVX_WIZARD_CONTROL(Label, Target225ButtonTexta)
    CVX_WIZARD_CONTROL(Rectangle, Target729EZRect)
    CVX_WIZARD_CONTROL(RadioButton, Target729EZButton)
    CVX_WIZARD_CONTROL(Label, Target729EZButtonText)
    CVX_WIZARD_CONTROL(Label, Target729EZButtonTexta)
    CVX_WIZARD_CONTROL(Rectangle, Target729EZPlusGraysRect)
    CVX_WIZARD_CONTROL(RadioButton, Target729EZPlusGraysButton)
    CVX_WIZARD_CONTROL(Label, Target729EZPlusGraysButtonTexta)
    // Group 9
    CVX_WIZARD_CONTROL(Label, Target729EZPlusGraysButtonText)
    CVX_WIZARD_CONTROL(PushButton, PTargetFullButton)
    CVX_WIZARD_CONTROL(PushButton, PSPButton)
    CVX_WIZARD_CONTROL(PushButton, PQCButton)
    CVX_WIZARD_CONTROL(PushButton, PMSCButton)
    CVX_WIZARD_CONTROL(PushButton, PNameAndSaveButton)
    CVX_WIZARD_CONTROL(Canvas, PQCQButton)
    CVX_WIZARD_CONTROL(Canvas, MSCQButton)
    CVX_WIZARD_CONTROL(Label, SoftProofText)
    CVX_WIZARD_CONTROL(CheckBox, SoftProofBox)
    CVX_WIZARD_CONTROL(CheckBox, BlackPointBox)
    CVX_WIZARD_CONTROL(Label, BlackPointText)
    CVX_WIZARD_CONTROL(CheckBox, GamutWarningBox)
    CVX_WIZARD_CONTROL(Label, GamutWarningText)
    CVX_WIZARD_CONTROL(BevelButton, AdvancedButton)
    CVX_WIZARD_CONTROL(BevelButton, BasicButton)
    CVX_WIZARD_CONTROL(BevelButton, ClassicTargetsButton)
    CVX_WIZARD_CONTROL(BevelButton, EZTargetsButton)
    CVX_WIZARD_CONTROL(CMAwareCanvas, SelectTargetCanvasFull)
    CVX_WIZARD_CONTROL(Label, PageTitle)
    CVX_WIZARD_CONTROL(PushButton, BuildButton)
    CVX_WIZARD_CONTROL(PushButton, HelpButton)
    CVX_WIZARD_CONTROL(StatusBarCanvas, ProgressStatusBar)
    CVX_WIZARD_CONTROL(PushButton, BackButton)
    CVX_WIZARD_CONTROL(PushButton, NextButton)
    CVX_WIZARD_CONTROL(PushButton, PToggleEditButton)
    CVX_WIZARD_CONTROL(Canvas, LumoraLogoCanvas)
    CVX_WIZARD_CONTROL(Canvas, CorvexPRINTLogoCanvas1)

    // --- Edit page: the adjustment controls, the tone curve and the presets
    // (app/wizard/profile: WizardEditPage.cpp, WizardAdjustments.cpp,
    // WizardCurveFile.cpp, AdjustmentPresets.cpp) ---
    void DoInitShowEditsBox();
    void DoInitAbsoluteGraysBox();
    // fromWizard true: the box takes the wizard's value; false: the wizard
    // takes the box's. The setting follows either way.
    void SetShowEdits(cvx::fw::CheckBox& box, bool fromWizard);
    void SetAbsoluteGrays(cvx::fw::CheckBox& box, bool fromWizard);
    // Every slider to 0, both boxes on, no preset in use and no tone curve.
    void DoClearAdvanced(bool askFirst);
    // Shows slider panel 0 (basic) or 1 (advanced) and sets the two buttons.
    void DoUpdateSlidersButtons(std::int64_t panel, bool force);
    // Chooses a curves file and loads it; a file the build cannot use is
    // refused with a message and changes nothing.
    void DoCurveAdd();
    void DoCurveClear(bool askFirst);
    void DoBuildPresetsPopup();
    void DoPresetHandleSelection(std::int64_t row);
    void DoPresetSaveAs();
    void DoPresetLoad(std::int64_t index);
    // The loaded tone curve as the build takes it; none without one.
    std::optional<std::vector<std::uint8_t>> fCurveData;

    // --- Measurement-file pages: naming, measuring, the file list, the
    // select-file page and the reference colours (app/wizard/measurement/) ---
    // Page 5's name step: the name completed and cleaned, an existing file
    // of that name replaced only when the user agrees.
    void DoSelectMeasFile(const std::string& name);
    static std::string DoFixMeasFileName(const std::string& name, bool& changed);
    // Page 5's sub-steps: 0 name, 1 read, 2 review.
    void PageCreateMeasurementFileSwitch(std::int64_t step);
    // Resets the measurement lists and opens the full-size measuring
    // window; false when the user kept an existing file.
    bool DoPatchMeas();
    // Shows the page's embedded chart full size, measuring with a live
    // instrument.
    void DoPatchReadFullTarget();
    // Page 6's list, unscreened, with the remembered (or handed-over) file
    // chosen.
    void DoBuildXMLFilesPopup();
    // Loads a measurement file as the profile's source; an empty path asks
    // for one. True when it was loaded.
    bool DoSelectSourceFrom(const std::filesystem::path& file, bool switchTemplate);
    void DoSwitchTemplateToLoaded();
    void DoSetupXMLEmbeddedPreview();
    void DoResetSourceFileParms();
    void DoUpdateViewForMethod();
    // Picks the reference white or black; true when the user cancelled.
    bool DoSelectReferenceColor(bool isWhite);
    void DoUpdateRefValues();
    // A link label and its magnifier as one control.
    void SetLinkState(Label& link, Canvas& magnifier, bool over, bool down);
    // The preview window whose full-size view closed into page 5's review:
    // the review makes a new preview while the old one is still returning
    // from its close, so the old one is kept until the next review.
    std::unique_ptr<cvx::target::TargetWindow> fRetiredPreview;

    // Runs the Lab picker for one reference colour: True when the user
    // confirmed, and then `lab` and `rgb` hold the picked colour. The
    // adjustment page and the information editor use it for their own
    // colour objects.
    bool ZKPicker(const std::string& prompt, cvx::profiling::LabColor& lab,
                  cvx::profiling::RGBColor& rgb, bool isWhite);

    // --- Chart kinds, the target chooser, target printing and the data
    // folders (WizardTemplateChoice.cpp, WizardTargetChooser.cpp,
    // WizardTargetPrinting.cpp, WizardDataFolders.cpp) ---
    // Makes templateNumber the chart kind: the job's patch set, fNumVals,
    // the stored setting and, when updateTarget, the page-3 preview.
    void SetTemplate(std::int64_t templateNumber, bool updateTarget);
    void SetTemplateAtStart();
    // Questions about the application's current chart kind.
    bool Is225EZColorsTarget() const;
    bool Is225EZColorsAndGraysTarget() const;
    bool Is225EZTarget() const;
    bool Is729EZColorsTarget() const;
    bool Is729EZColorsAndGraysTarget() const;
    bool Is729EZTarget() const;
    bool IsEZTarget() const;
    bool Is729PatchSmallTarget() const;
    bool Is729PatchLargeTarget() const;
    bool IsColorsAndGraysTarget() const;
    bool Is729ColorsAndGraysTarget() const;
    bool IsLargeTarget() const;
    bool IsMultiPageTarget() const;
    std::string DoGetShortTemplateName() const;
    std::int64_t DoGetTemplatePopupIndex();
    // One chart row of page 3: its radio, its rectangle, its chart kind, its
    // family (0 EZ, 1 classic) and the description it shows.
    struct ChartRow {
        RadioButton& (ProfilingMainDialog::*radio)();
        Rectangle& (ProfilingMainDialog::*rect)();
        std::int64_t templateNumber;
        std::int64_t family;
        std::string (*description)(std::string_view);
    };
    static const std::array<ChartRow, 9>& ChartRows();
    static const ChartRow* ChartRowOfTemplate(std::int64_t templateNumber);
    void DoSelect(RadioButton& radio, Rectangle& rectangle, bool selected);
    void DoUpdateTargetsButtons(std::int64_t family, bool force);
    void DoHighlightSelectTargetList() {}
    bool DoOurPageSetup() override;
    bool IsaPageSetupPage() const override;
    bool DoPrintTargetWindow();
    bool DoPrintAllTargetPages();
    void DelayAndExecutePauseBetweenPages() override;
    void DoPauseBetweenPagesAlert();
    void DoSaveTemplate();
    // The measurement-file folder, formed afresh (kind is not read).
    std::filesystem::path GetXMLFolder(std::int64_t kind) const;
    // The print-all job as the target window's printing reads it: only
    // while its sheets are being printed, so that a later print of the
    // window alone is not kept open as part of a finished job.
    bool PrintAllPages() const override { return fPrintAllPages && fPrintingAllPages; }
    bool fPrintingAllPages = false;
    std::int64_t TargetPage() const override { return fTargetPage; }
    std::int64_t LastPageNumber() const override { return fLastPageNumber; }

    // Handlers, named after the control and the event.
    void DeviceNameText_TextChange();
    void MediaTypeText_TextChange();
    void ColorantText_TextChange();
    void MediaSettingText_TextChange();
    void DateText_TextChange();
    bool RefWhitePatch_MouseDown(int x, int y);
    bool RefBlackPatch_MouseDown(int x, int y);
    void PagePopupTargetFull_Change();
    void ReadPatchesPreviewCanvas_Paint(QPainter& g, const QRect& area);
    bool ReadPatchesPreviewCanvas_MouseDown(int x, int y);
    void ReadPatchesPreviewCanvas_MouseEnter();
    void ReadPatchesPreviewCanvas_MouseExit();
    void CreateMeasurementFilePagePopup_Change();
    void IntentPopup_Change();
    bool PLSaveAsTemplate_MouseDown(int x, int y);
    void PLSaveAsTemplate_MouseEnter();
    void PLSaveAsTemplate_MouseExit();
    bool PrintAndMeasureRect_MouseDown(int x, int y);
    void PrintAndMeasureRadio_Action();
    bool SelectExistingRect_MouseDown(int x, int y);
    void SelectExistingRadio_Action();
    bool NameMeasurementRect_MouseDown(int x, int y);
    bool MeasurementFileNameEdit_MouseDown(int x, int y);
    bool MeasurementFileNameEdit_KeyDown(const std::string& key);
    void MeasurementFileNameEdit_TextChange();
    void PMeasurementSaveButton_Action();
    bool ReadTargetRect_MouseDown(int x, int y);
    void POpenPatchReadingScreenButton_Action();
    bool ReviewTargetRect_MouseDown(int x, int y);
    void PLRefWhite_MouseEnter();
    void PLRefWhite_MouseExit();
    bool PLRefWhite_MouseDown(int x, int y);
    void PLRefBlack_MouseEnter();
    void PLRefBlack_MouseExit();
    bool PLRefBlack_MouseDown(int x, int y);
    bool SoftProofText1_MouseDown(int x, int y);
    bool PEditFileName_KeyDown(const std::string& key);
    void PEditFileName_TextChange();
    void PEditSaveButton_Action();
    bool PEditSaveProfileAs_MouseDown(int x, int y);
    bool ReviewTargetRect1_MouseDown(int x, int y);
    void SelectMeasPopup_MouseExit();
    void SelectMeasPopup_MouseEnter();
    bool SelectMeasPopup_MouseUp(int x, int y);
    bool SelectMeasPopup_MouseDown(int x, int y);
    void SelectMeasPopup_Change();
    bool ReviewTargetRect11_MouseDown(int x, int y);
    bool SelectFilePreviewCanvas_MouseDown(int x, int y);
    void SelectFilePreviewCanvas_MouseExit();
    void SelectFilePreviewCanvas_MouseEnter();
    void PLFullSizeButtonFile_MouseEnter();
    void PLFullSizeButtonFile_MouseExit();
    bool PLFullSizeButtonFile_MouseDown(int x, int y);
    void SelectFilePagePopup_Change();
    bool PLFullSizeMagnifierFile_MouseDown(int x, int y);
    void PLFullSizeMagnifierFile_MouseEnter();
    void PLFullSizeMagnifierFile_MouseExit();
    void PAnalyzeButton_Action();
    void PLFullSizeButtonPatch_MouseEnter();
    void PLFullSizeButtonPatch_MouseExit();
    bool PLFullSizeButtonPatch_MouseDown(int x, int y);
    void PLFullSizeButtonFullTarget_MouseEnter();
    void PLFullSizeButtonFullTarget_MouseExit();
    bool PLFullSizeButtonFullTarget_MouseDown(int x, int y);
    bool PEditSavedProfileName_MouseDown(int x, int y);
    void PCQDeviceNameText_TextChange();
    void PCQNotesText_TextChange();
    void PCQDateText_TextChange();
    bool QualityCheckCanvas_MouseDown(int x, int y);
    void QualityCheckCanvas_MouseEnter();
    void QualityCheckCanvas_MouseExit();
    void FullSheetBox3_Action();
    bool FullSheetText3_MouseDown(int x, int y);
    void Quad2Button3_Action();
    void Quad1Button3_Action();
    void Quad4Button3_Action();
    void Quad3Button3_Action();
    void MDDeviceNameText_TextChange();
    void MDMediaSettingsText_TextChange();
    void MDDateText_TextChange();
    bool SettingsCheckCanvas_MouseDown(int x, int y);
    void SettingsCheckCanvas_MouseExit();
    void SettingsCheckCanvas_MouseEnter();
    void FullSheetBox4_Action();
    bool FullSheetText4_MouseDown(int x, int y);
    void Quad3Button4_Action();
    void Quad4Button4_Action();
    void Quad1Button4_Action();
    void Quad2Button4_Action();
    bool PLPQCButton_MouseDown(int x, int y);
    void PLPQCButton_MouseEnter();
    void PLPQCButton_MouseExit();
    void PLMSCButton_MouseEnter();
    void PLMSCButton_MouseExit();
    bool PLMSCButton_MouseDown(int x, int y);
    bool AddCurveName_MouseDown(int x, int y);
    bool PresetsPopup_MouseDown(int x, int y);
    void PresetsPopup_Change();
    void ShowEditsBox_Action();
    bool ShowEditsText_MouseDown(int x, int y);
    void AbsoluteGraysBox_Action();
    bool AbsoluteGraysText_MouseDown(int x, int y);
    void PLAddCurveButton_MouseEnter();
    void PLAddCurveButton_MouseExit();
    bool PLAddCurveButton_MouseDown(int x, int y);
    void PLClearAdjustments_MouseEnter();
    void PLClearAdjustments_MouseExit();
    bool PLClearAdjustments_MouseDown(int x, int y);
    void ContrastSlider_Open();
    void SaturationSlider_Open();
    void GreenSlider_Open();
    void BlueSlider_Open();
    void ViewingLightBrightnessSlider_Open();
    void ViewingLightTempSlider_Open();
    void ShadowSlider_Open();
    void HighlightSlider_Open();
    void RHTintSlider_Open();
    void GHTintSlider_Open();
    void BHTintSlider_Open();
    void RSTintSlider_Open();
    void GSTintSlider_Open();
    void BSTintSlider_Open();
    void RedSlider_Open();
    void BrightnessSlider_Open();
    bool WelcomeRect1_MouseDown(int x, int y);
    void WelcomeRadio1_Action();
    bool WelcomeRect2_MouseDown(int x, int y);
    void WelcomeRadio2_Action();
    bool PLFullSizeTargetMagnifier_MouseDown(int x, int y);
    void PLFullSizeTargetMagnifier_MouseEnter();
    void PLFullSizeTargetMagnifier_MouseExit();
    bool PLFullSizeMagnifierPatch_MouseDown(int x, int y);
    void PLFullSizeMagnifierPatch_MouseEnter();
    void PLFullSizeMagnifierPatch_MouseExit();
    bool SavedProfileName_MouseDown(int x, int y);
    bool PNameAndSaveText_KeyDown(const std::string& key);
    void PNameAndSaveText_TextChange();
    void TargetTabs_Change();
    void TargetTabs_MouseEnter();
    void TargetTabs_MouseExit();
    bool Target225EZPlusGraysRect_MouseDown(int x, int y);
    void Target225EZPlusGraysButton_Action();
    bool Target225EZRect_MouseDown(int x, int y);
    void Target225EZButton_Action();
    bool Target729LRect_MouseDown(int x, int y);
    void Target729LButton_Action();
    bool Target1000Rect_MouseDown(int x, int y);
    void Target1000Button_Action();
    bool Target729SRect_MouseDown(int x, int y);
    void Target729SButton_Action();
    bool Target500Rect_MouseDown(int x, int y);
    void Target500Button_Action();
    bool Target225Rect_MouseDown(int x, int y);
    void Target225Button_Action();
    bool Target729EZRect_MouseDown(int x, int y);
    void Target729EZButton_Action();
    bool Target729EZPlusGraysRect_MouseDown(int x, int y);
    void Target729EZPlusGraysButton_Action();
    void PTargetFullButton_Action();
    void PSPButton_Action();
    void PQCButton_Action();
    void PMSCButton_Action();
    void PNameAndSaveButton_Action();
    bool PQCQButton_MouseDown(int x, int y);
    void PQCQButton_MouseEnter();
    void PQCQButton_MouseExit();
    bool MSCQButton_MouseDown(int x, int y);
    void MSCQButton_MouseEnter();
    void MSCQButton_MouseExit();
    bool SoftProofText_MouseDown(int x, int y);
    void SoftProofBox_Action();
    void BlackPointBox_Action();
    bool BlackPointText_MouseDown(int x, int y);
    void GamutWarningBox_Action();
    bool GamutWarningText_MouseDown(int x, int y);
    void AdvancedButton_Action();
    void BasicButton_Action();
    void ClassicTargetsButton_Action();
    void EZTargetsButton_Action();
    bool SelectTargetCanvasFull_MouseDown(int x, int y);
    void SelectTargetCanvasFull_MouseEnter();
    void SelectTargetCanvasFull_MouseExit();
    // --- Proof view: options, picture matrix, picture pair, print preview
    // and entry (app/wizard/proof) ---
    // The four option controls from the settings, the proof canvas hooked.
    void DoInitPreviewControls();
    void DoInitRenderingIntentPopup();
    void DoInitSoftProofBox();
    void DoInitBlackPointBox();
    void DoInitGamutWarningBox();
    // The ICC intent of the intent popup's stored row.
    std::int64_t GetMappedRenderingIntent() const;
    // 2 soft proof, 0 display only; with Shift held 1 printer only, 3 none.
    std::int64_t GetMatchingCommand() const override;
    void DoUpdateSoftProofText();
    // The preview working space (the proof pictures' space) and the
    // profiling working space, as files and as absolute paths.
    std::filesystem::path GetWorkingSpaceProfile() const;
    std::filesystem::path GetProfilingWorkingSpace() const;
    std::string GetWorkingSpaceProfileAbsolutePath() const;
    std::string GetProfilingWorkingSpaceAbsolutePath() const;
    // The 21 picture files and the zoom state at the overview.
    void DoBuildMatrixArray();
    void DoMouseClickInQuadrant(int quadrant) override;
    void DoGetImageIndex(int quadrant);
    // Matches fPrintPreviewPicture into fMatchedPicture by the command.
    bool DoMatchPreviewPicture(std::int64_t command) override;
    // Loads picture `index` with its embedded profile; always false.
    bool DoLoadPrintPreviewImage(std::int64_t index);
    void DoUpdatePreviewImage(bool reload);
    void DoPrintPreview();
    void DoUnloadPrintPreviews();
    bool HasPreviewPictures() const override;
    void DoHidePrintPreviewControls();
    // The proof view's entry: the preview reloaded and its options shown.
    void DoPageCorvexProof();
    QImage PrintPreviewPicture() const override { return fPrintPreviewPicture; }
    QImage MatchedPicture() const override { return fMatchedPicture; }
    std::string IntentText() const override;
    bool UseSoftProofCache() const override { return fUseSoftProofCache; }
    int ImageGrid() const override { return static_cast<int>(fImageGrid); }
    QImage fPrintPreviewPicture;
    QImage fMatchedPicture;
    // The keyboard's state at the moment of asking; tests replace them.
    std::function<bool()> fShiftKeyDown;
    std::function<bool()> fControlKeyDown;
    // Whether Control is down now, by fControlKeyDown or else the keyboard.
    bool ControlKeyDown() const {
        return fControlKeyDown ? fControlKeyDown()
                               : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    }

    void BuildButton_Action();
    void HelpButton_Action();
    void BackButton_Action();
    void NextButton_Action();
    void PToggleEditButton_Action();

private:
    // The data folder with its measurement-file and presets folders, made
    // when missing.
    void DoHookIntoMyFolders();
    void HookCanvasesToWindow();
    void DoUnloadTarget();
    // The entries of pages 3 to 12: their frame-button set-up; the rest of
    // each page comes with the page.
    void DoPageTarget();
    void DoPageWhiteCal();
    void DoPageCreateMeasurementFile();
    void DoPageSelectMeasurementFile() override;
    void DoPageEdit();
    void DoPageStartCorvexProof();
    void DoPageNameAndSaveProfile();
    void DoPageFinished();
    void DoPageQualityCheck();
    void DoPageMediaCheck();
    // Selecting a choice of page 0 or 2: the other radio button off, the
    // highlight moved, the setting stored.
    void SelectChoice(RadioButton& other, Rectangle& own, Rectangle& otherRect, std::int64_t& setting,
                      std::int64_t value, bool skipSameFill);
    // A printer-description field's text becomes its setting.
    void StoreDescription(std::string& setting, const TextField& field);
    void ApplyLocalisedLayout();
    std::vector<QRect> ScreenRects() const;
    // The timer of the last drag, kept until the next one: it ends inside
    // its own action.
    std::unique_ptr<cvx::core::WindowMovedTimer> fFinishedMoveTimer;
    QRect WindowRect() const;
    std::unique_ptr<cvx::instrument::RB_JX3> MakeController();

    // What the instrument controller is made with; made before the
    // connection and released after it.
    std::string fExecutableFolder;
    AppInstrumentServices fServices;
    YesOrNoQuestion fQuestion;
    std::unique_ptr<cvx::instrument::EngineCheckerLibrary> fChecker;
    // What the profiling job reaches the application through.
    cvx::profiling::AppProfilingHost fProfilingHost;
    WizardInstrument fInstrument;
    // CalibrationCanvas as the white-calibration animation draws on it.
    std::unique_ptr<cvx::core::FrameworkAnimationCanvas> fCalAnimationCanvas;
    // The profiling job as the tools hold measurements in it, made for the
    // job it was last asked about.
    std::unique_ptr<cvx::datafiles::MeasurementJob> fToolsJob;
    const cvx::profiling::Profiler* fToolsJobOf = nullptr;
    // Page 6's list and chosen row (fDataFiles, fNumDataFiles, fDataFilesIndex).
    std::vector<cvx::datafiles::XMLPopupItem> fDataFiles;
    void DoChooseDataFilesRow();
    // --- Strip-reading tutorial (StripReadingTutorial.cpp) ---
    // Every ending: the tutorial off and the measuring window's cursor patch
    // and row selected again with its usual prompt.
    void EndTutorial(cvx::target::TargetWindow* target);

    // --- Target windows and the print-target page (WizardTargetOwner.cpp,
    // WizardEmbeddedTarget.cpp, WizardPrintTargetPage.cpp) ---
    // The full-size measuring window, which the application reaches as its
    // target window; the application's pointer is dropped with it.
    struct HeldTargetWindow {
        ~HeldTargetWindow();
        std::unique_ptr<cvx::target::TargetWindow> window;
        // Windows replaced while still open, kept until the wizard goes.
        std::vector<std::unique_ptr<cvx::target::TargetWindow>> replaced;
    };
    HeldTargetWindow fMeasuringTargetWindow;
    // The empty lists of a preview without measured colours; they outlive
    // the windows made on them.
    cvx::target::TargetWindow::ColorList fEmptyColorList;
    cvx::target::TargetWindow::LabList fEmptyLabArray;
    std::unique_ptr<cvx::target::TargetWindow> fOurTargetWindow;
    // The host canvas for the page shown when none is set: page 3, 5 or 6.
    cvx::fw::Canvas* HostCanvasOfPage();
    // The page-3 full-size link and its magnifier as one control: white
    // text and the magnifier lit while the pointer is over either.
    void SetFullTargetLinkState(bool over, bool down);
    bool DoFullTargetLinkDown();
    // The zoom-in pointer over the page-3 preview, the standard one elsewhere.
    void SetWizardZoomCursor(bool zoom);
    void DoPagePopupTargetFullChange();

    // --- Chart chooser (WizardTargetChooser.cpp) ---
    void DoChooseChartRow(std::size_t index);
    void ShowStoredChartRow();

    void Layout();
    // Runs the ten groups in order; the first failure ends the chain.
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
    void CreateControls2();
    void CreateControls3();
    void CreateControls4();
    void CreateControls5();
    void CreateControls6();
    void CreateControls7();
    void CreateControls8();
    void CreateControls9();
    void CreateGroup(const ControlGroup& group);

    QPixmap fBackdrop;
    // The controls' Open handlers, raised once every group has run.
    std::vector<std::function<void()>> fPendingOpens;
};

}  // namespace cvx::wizard
