// The wizard's construction: the owned objects, the folders, the opening,
// the profiling job and the start values of its controls.
#include <QFont>

#include "CalAnimationTimer.h"
#include "Corvex3PrintApp.h"
#include "Globals422.h"
#include "ProfilingMainDialog.h"
#include "Profiler.h"
#include "TextCatalogue.h"

namespace cvx::wizard {

namespace {

// Handed to HandleExceptionByCode together with fMyModuleNumber when any step below throws.
constexpr std::int64_t kLocConstructor = 1;

// The font is read from the widget, changed and set back; step is in points, so 10 pt with step 2
// becomes 12 pt.
void GrowFont(cvx::fw::Control& control, int step) {
    QFont font = control.Widget()->font();
    font.setPointSize(font.pointSize() + step);
    control.Widget()->setFont(font);
}

// A build counts as Asian when the catalogue's language code is one of these four exact codes.
bool IsAsianBuild() {
    const std::string code = NVK_21_Strings::kLanguage();
    return code == "JPN" || code == "KOR" || code == "CHS" || code == "CHT";
}

}  // namespace

// The profiling job goes first: its release frees the engine's job while
// the application still holds the engine.
ProfilingMainDialog::~ProfilingMainDialog() {
    // Timers and profiler are reset in this order. Resetting an empty std::unique_ptr does
    // nothing, so it does no harm that Event_Close has already reset them.
    fRBProfiler.reset();
    fGenFunctionDelayTimer.reset();
    fCalAnimationTimer.reset();
}

// Each step runs inside one try. The first throw skips every later step, so the fields after it
// keep whatever values they had, and the exception goes to the application's handler.
void ProfilingMainDialog::Constructor() {
    try {
        // Stays true through all the setup below until the viewing-light texts are set.
        fOpening = true;
        fProfilingMethod = 1;
        fGenFunctionDelayTimer = std::make_unique<cvx::core::GenFunctionDelayTimer>(*this);
        fChangingShowEdits = false;
        // Set before Event_Open and the Do... calls, because their Guarded wrappers report under
        // fMyModuleNumber.
        fMyModuleNumber = 2;
        fCalShowProgressWheel = true;
        WhiteCalProgressWheel().SetVisible(fCalShowProgressWheel);
        fLastIncrement = 0;
        DoHookIntoMyFolders();

        // The framework's own window construction raises the opening here.
        Event_Open();

        fRefWhiteLab = cvx::profiling::LabColor(100.0f, 0.0f, 0.0f);
        fRefBlackLab = cvx::profiling::LabColor(0.0f, 0.0f, 0.0f);
        fRefWhiteRGB = cvx::profiling::RGBColor(255, 255, 255);
        fRefBlackRGB = cvx::profiling::RGBColor(0, 0, 0);

        // If the job does not come alive, the alert's answer is stored in fUserCancel, and
        // construction still goes on with a dead profiler.
        fRBProfiler = std::make_unique<cvx::profiling::Profiler>(fProfilingHost, false);
        if (!fRBProfiler->IsAlive()) {
            fUserCancel = App().DoAlert(NVK_21_Strings::kProfilingErrorCouldntInit(), false, false);
        }

        fTargetPage = 1;
        DoInitWorkingSpaces();
        DoSelectWorkingSpace();
        DoRemoveStaleTempProfiles();
        DoInitPreviewControls();
        DoInitShowEditsBox();
        DoInitAbsoluteGraysBox();
        BuildButton().SetEnabled(false);
        fGotProfileName = false;
        fProfileName.clear();
        fDestProfileAbsolutePath.clear();
        fDestProfileNativePath.clear();
        DoResetSourceFileParms();
        DoUpdateViewForMethod();
        DoUpdateRefValues();
        SetTemplateAtStart();
        fOverwriteHasBeenWarned = false;
        fOverwriteXMLHasBeenWarned = false;

        // Both viewing-light texts carry the placeholder "#1", and the catalogue's TM character
        // replaces it.
        const std::string tm = NVK_21_Strings::kTMChar();
        ViewingLightBrightnessText().SetText(
            cvx::core::ReplaceAll(NVK_21_Strings::kProfilingViewingLightBrightness(), "#1", tm));
        ViewLightTempText().SetText(
            cvx::core::ReplaceAll(NVK_21_Strings::kProfilingViewingLightColorTemperature(), "#1", tm));
        fOpening = false;

        // Runs after fOpening is cleared and after Event_Open, so it adjusts controls that are
        // already set up.
        ApplyLocalisedLayout();
        DoBuildMatrixArray();

        // The chart page's frame starts where the chart tabs start.
        const int d = Rectangle1().Left() - TargetTabs().Left();
        // Moving the left edge by d and widening by d keeps the right edge in place. For example,
        // a frame at 40 with tabs at 20 gives d = 20, so the frame moves to 20 and grows by 20. A
        // negative d narrows it.
        Rectangle1().SetLeft(Rectangle1().Left() - d);
        Rectangle1().SetWidth(Rectangle1().Width() + d);

        fTargetsButton = 0;
        // Starting the last values at -1 means they differ from the start values of 0.
        fLastTargetsButton = -1;
        fSlidersButton = 0;
        fLastSlidersButton = -1;
        fBuildWithProgress = true;
        fBuildWIthSliders = false;
        fEditProfileSaved = false;

        // The links to the check pages read as the pages' titles without
        // their help codes.
        for (Label* link : {&PLPQCButton(), &PLMSCButton()}) {
            const std::string caption = link->Text();
            // Drops the first four characters, the help code and its colon, so "X99:Check" becomes
            // "Check". A caption of four characters or fewer becomes empty instead of going out of
            // range.
            link->SetText(caption.size() > 4 ? caption.substr(4) : std::string());
        }
        fSpecialDeadEndPage = false;
        fSpecialQuitPage = false;
        // Every "/" in the catalogue text becomes a line feed.
        PageFinishedText2().SetText(cvx::core::ReplaceAll(Q7R_VQ_Strings::kVQYourProfileHasBeenCreatedTextb(), "/",
                                                          Globals422::lineFeed(1)));

        // Each print button stands 12 pixels after the end of its label.
        const std::pair<Label*, PushButton*> printButtons[] = {
            {&PrintSelectedTargetFullText(), &PTargetFullButton()},
            {&PrintMediaSettingCheckText(), &PMSCButton()},
            {&PrintQualityCheckImageText(), &PQCButton()}};
        for (const auto& [label, button] : printButtons) {
            const std::int64_t w = Globals422::GetStaticTextWidth(*label, true);
            // For example, a label at x 30 with a measured width of 150 puts its button at 30 +
            // 150 + 12 = 192.
            button->SetLeft(static_cast<int>(label->Left() + w + 12));
        }
        for (Label* label : {&PLSaveAsTemplate(), &PLFullSizeButtonFullTarget(), &PLFullSizeButtonPatch(),
                             &PLFullSizeButtonFile(), &PLClearAdjustments(), &FullSheetText3(), &FullSheetText4(),
                             &PLPQCButton(), &PLMSCButton(), &SoftProofText1(), &PLRefWhite()}) {
            Globals422::GetStaticTextWidth(*label, true);
        }
        fDoingTutorial = false;
        fShowTorvanePicture = false;
    } catch (...) {
        // Catches everything, including exceptions that are not std::exception, so construction
        // never throws to MakeProfilingMainDialog.
        App().HandleExceptionByCode(std::current_exception(), fMyModuleNumber, kLocConstructor, true);
    }
}

// Larger texts for the Asian localisations, a taller large-chart row for the
// longer European texts.
void ProfilingMainDialog::ApplyLocalisedLayout() {
    Corvex3PrintApp& app = App();
    // The two checks are independent: the Asian fonts and the European row heights can never both
    // apply, because each build has one language.
    if (IsAsianBuild()) {
        for (cvx::fw::Control* label : std::initializer_list<cvx::fw::Control*>{
                 &AddCurveName(), &PresetsTitle(), &ShowEditsText(), &AbsoluteGraysText()}) {
            GrowFont(*label, 2);
        }
        GrowFont(PLClearAdjustments(), 1);
        QFont font = PresetsPopup().font();
        // The presets popup gets a fixed 12 points instead of a relative step.
        font.setPointSize(12);
        PresetsPopup().setFont(font);
        GrowFont(ViewLightTempText(), 2);
        GrowFont(ViewingLightBrightnessText(), 2);
    }
    if (app.IsFrenchBuild() || app.IsItalianBuild() || app.IsSpanishBuild() || app.IsRussianBuild()) {
        // The frame grows by 14 and its second text by 8, and their tops stay where they are.
        Target729LRect().SetHeight(Target729LRect().Height() + 14);
        Target729LButtonTexta().SetHeight(Target729LButtonTexta().Height() + 8);
    }
}

}  // namespace cvx::wizard
