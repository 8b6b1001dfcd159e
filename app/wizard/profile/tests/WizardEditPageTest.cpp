// The edit page on the real wizard: every slider's panel, range, steps and
// value label; the two slider panels and their buttons; the two check boxes
// and their captions with the settings they keep; clearing the adjustments;
// the page's entry with a set it cannot build from. Pictures of both panels
// go to the build folder.
#include "EditPageTestSupport.h"

namespace cvx::wizard::testing {
namespace {

using AdjustmentSlider = cvx::datafiles::AdjustmentSlider;

// Fixture with typed lookups by control name: Slider and Label fetch the named control through
// ControlAs as the type each test expects, and TextColour reads the WindowText palette role, which
// is the colour the link test checks.
class WizardEditPageTest : public EditPageTest {
protected:
    SpectroSlider& Slider(const char* name) { return W().ControlAs<SpectroSlider>(name); }
    cvx::fw::Label& Label(const char* name) { return W().ControlAs<cvx::fw::Label>(name); }
    static QColor TextColour(const cvx::fw::Label& label) { return label.palette().color(QPalette::WindowText); }
};

// Each row ties a slider to its value label, to the SlidersTabs page that holds both (page 0 is
// the panel shown with Basic checked, page 1 the one shown with Advanced), to its range, and to
// the AdjustmentSlider key that the wizard's range and value queries take.
TEST_F(WizardEditPageTest, EverySliderHasItsPanelRangeStepsAndValueLabel) {
    struct Case {
        const char* slider;
        const char* label;
        int panel;
        int minimum, maximum;
        AdjustmentSlider adjusts;
    };
    // Most ranges are symmetric about zero. The three highlight tints start at 0, so for them
    // minimum + 1 is 1 and minimum - 1 is -1, which GoodSliderValue has to refuse.
    const Case cases[] = {
        {"BrightnessSlider", "BrightnessValue", 0, -20, 20, AdjustmentSlider::Brightness},
        {"ContrastSlider", "ContrastValue", 0, -20, 20, AdjustmentSlider::Contrast},
        {"SaturationSlider", "SaturationValue", 0, -20, 20, AdjustmentSlider::Saturation},
        {"RedSlider", "RedValue", 0, -40, 40, AdjustmentSlider::Red},
        {"GreenSlider", "GreenValue", 0, -40, 40, AdjustmentSlider::Green},
        {"BlueSlider", "BlueValue", 0, -40, 40, AdjustmentSlider::Blue},
        {"ViewingLightBrightnessSlider", "VLBValue", 0, -15, 15, AdjustmentSlider::ViewingLightBrightness},
        {"ViewingLightTempSlider", "VLCTValue", 0, -15, 15, AdjustmentSlider::ViewingLightColorTemperature},
        {"ShadowSlider", "ShadowValue", 1, -20, 20, AdjustmentSlider::ShadowDetail},
        {"HighlightSlider", "HighlightValue", 1, -20, 20, AdjustmentSlider::HighlightDetail},
        {"RSTintSlider", "SRValue", 1, -20, 20, AdjustmentSlider::RedShadowTint},
        {"GSTintSlider", "SGValue", 1, -20, 20, AdjustmentSlider::GreenShadowTint},
        {"BSTintSlider", "SBValue", 1, -20, 20, AdjustmentSlider::BlueShadowTint},
        {"RHTintSlider", "HRValue", 1, 0, 20, AdjustmentSlider::RedHighlightTint},
        {"GHTintSlider", "HGValue", 1, 0, 20, AdjustmentSlider::GreenHighlightTint},
        {"BHTintSlider", "HBValue", 1, 0, 20, AdjustmentSlider::BlueHighlightTint},
    };
    EnterEditPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        SpectroSlider& slider = Slider(c.slider);
        cvx::fw::Label& label = Label(c.label);
        // Slider and label must both be direct children of the same panel page, so showing or
        // hiding that page takes them together.
        EXPECT_EQ(slider.parentWidget(), W().SlidersTabs().Page(c.panel));
        EXPECT_EQ(label.parentWidget(), W().SlidersTabs().Page(c.panel));
        EXPECT_EQ(slider.minimum(), c.minimum);
        EXPECT_EQ(slider.maximum(), c.maximum);
        // Steps of one for both arrow and page keys, and tracking on, so the value and its label
        // follow each position while the slider is dragged.
        EXPECT_EQ(slider.singleStep(), 1);
        EXPECT_EQ(slider.pageStep(), 1);
        EXPECT_TRUE(slider.hasTracking());
        EXPECT_EQ(slider.GetValue(), 0);
        EXPECT_EQ(slider.ValueLabel(), &label);
        // The wizard's own range for the key must match the widget: the pair compare checks the
        // two ends, and GoodSliderValue must accept each end and refuse one past it.
        EXPECT_EQ(W().SliderRange(c.adjusts), (std::pair<std::int64_t, std::int64_t>(c.minimum, c.maximum)));
        EXPECT_TRUE(W().GoodSliderValue(c.adjusts, c.minimum));
        EXPECT_TRUE(W().GoodSliderValue(c.adjusts, c.maximum));
        EXPECT_FALSE(W().GoodSliderValue(c.adjusts, c.minimum - 1));
        EXPECT_FALSE(W().GoodSliderValue(c.adjusts, c.maximum + 1));

        // The label shows each value centred over the point that stands for it.
        for (const int value : {c.maximum, c.minimum, c.minimum + 1}) {
            cvx::fw::Dispatch([&] { slider.setValue(value); });
            EXPECT_EQ(label.Text(), std::to_string(value));
            EXPECT_EQ(W().SliderValue(c.adjusts), value);
            // Linear position along the slider. For Red (-40..40) at 40, the centre is Left + 80 *
            // Width / 80, the right edge; at -39 it is Left + Width / 80. The label's centre must
            // be within one pixel of it.
            const double centre =
                slider.Left() + (value - c.minimum) * static_cast<double>(slider.Width()) / (c.maximum - c.minimum);
            EXPECT_NEAR(label.Left() + label.Width() / 2.0, centre, 1.0) << value;
        }
    }
}

TEST_F(WizardEditPageTest, ThePanelButtonsShowTheirPanelAndTheLastOneComesBack) {
    EnterEditPage();
    EXPECT_EQ(W().SlidersTabs().Value(), 0);
    EXPECT_TRUE(W().BasicButton().isChecked());
    EXPECT_FALSE(W().AdvancedButton().isChecked());
    // The advanced box counts as visible to the wizard even while the basic panel is in front, so
    // this is checked on both panels.
    EXPECT_TRUE(W().AdvancedSlidersBox().isVisibleTo(&W()));
    SavePicture("edit_page_basic.png");

    // Two clicks on Advanced: the second changes nothing.
    for (int click = 0; click < 2; ++click) {
        W().AdvancedButton().click();
        EXPECT_EQ(W().SlidersTabs().Value(), 1) << click;
        EXPECT_TRUE(W().AdvancedButton().isChecked()) << click;
        EXPECT_FALSE(W().BasicButton().isChecked()) << click;
        // fLastSlidersButton holds 1 once Advanced is chosen; the return from the proof view
        // restores the panel from it.
        EXPECT_EQ(W().fLastSlidersButton, 1);
    }
    EXPECT_TRUE(W().AdvancedSlidersBox().isVisibleTo(&W()));
    SavePicture("edit_page_advanced.png");

    // Away to the proof view and back: the advanced panel again.
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    ASSERT_EQ(W().fPage, kProofView);
    cvx::fw::Dispatch([&] { W().PToggleEditButton_Action(); });
    ASSERT_EQ(W().fPage, kEdit);
    EXPECT_EQ(W().SlidersTabs().Value(), 1);
    EXPECT_TRUE(W().AdvancedButton().isChecked());
    EXPECT_FALSE(W().BasicButton().isChecked());

    W().BasicButton().click();
    EXPECT_EQ(W().SlidersTabs().Value(), 0);
    EXPECT_TRUE(W().BasicButton().isChecked());
    EXPECT_FALSE(W().AdvancedButton().isChecked());
}

// A mouse-down on a caption toggles its box as a click on the box would, and the change reaches
// the wizard's field, app.fSettings and, for show-edits, the stored preferences; both handlers
// return false.
TEST_F(WizardEditPageTest, TheCaptionsToggleTheirBoxesAndTheSettingsFollow) {
    EnterEditPage();
    ASSERT_TRUE(W().AbsoluteGraysBox().Value()) << "every start begins with absolute grays on";
    // The show-edits value comes from stored settings, so the test starts from whatever it is and
    // checks that it flips.
    const bool showEdits = W().ShowEditsBox().Value();
    EXPECT_EQ(W().fShowEditsInPreview, app.fSettings.fShowEdits);

    EXPECT_FALSE(W().ShowEditsText_MouseDown(0, 0));
    EXPECT_EQ(W().ShowEditsBox().Value(), !showEdits);
    EXPECT_EQ(W().fShowEditsInPreview, !showEdits);
    EXPECT_EQ(app.fSettings.fShowEdits, !showEdits);
    EXPECT_EQ(ReadPrefs().fShowEdits, !showEdits) << "the show-edits setting is stored";

    EXPECT_FALSE(W().AbsoluteGraysText_MouseDown(0, 0));
    EXPECT_FALSE(W().AbsoluteGraysBox().Value());
    EXPECT_FALSE(W().fAbsoluteGrays);
    // The cast selects the ProfilingMainDialog form of AbsoluteGraysBox, which gives a bool rather
    // than the control.
    EXPECT_FALSE(static_cast<const ProfilingMainDialog&>(W()).AbsoluteGraysBox()) << "as the build reads it";
    EXPECT_FALSE(app.fSettings.fAbsoluteGrays);

    // From the wizard's side the box follows without its handler taking the
    // box's old value back.
    W().fShowEditsInPreview = showEdits;
    W().SetShowEdits(W().ShowEditsBox(), true);
    EXPECT_EQ(W().ShowEditsBox().Value(), showEdits);
    EXPECT_EQ(W().fShowEditsInPreview, showEdits);
    EXPECT_EQ(ReadPrefs().fShowEdits, showEdits);
    EXPECT_FALSE(W().fChangingShowEdits);
}

TEST_F(WizardEditPageTest, ALinkTurnsWhiteUnderThePointer) {
    EnterEditPage();
    // Both links are driven by calling their enter and exit handlers directly; add picks which
    // pair of handlers belongs to the current link.
    for (cvx::fw::Label* link : {&W().PLAddCurveButton(), &W().PLClearAdjustments()}) {
        SCOPED_TRACE(link->Name());
        const bool add = link == &W().PLAddCurveButton();
        add ? W().PLAddCurveButton_MouseEnter() : W().PLClearAdjustments_MouseEnter();
        EXPECT_EQ(TextColour(*link), QColor(255, 255, 255));
        add ? W().PLAddCurveButton_MouseExit() : W().PLClearAdjustments_MouseExit();
        EXPECT_EQ(TextColour(*link), QColor(111, 205, 228));
    }
}

// Setup loads a curve through the add-curve link, sets all sixteen sliders to 7 and turns both
// boxes off, so that every part of the reset is visible.
TEST_F(WizardEditPageTest, ClearingAdjustmentsAsksThenResetsEverything) {
    EnterEditPage();
    const std::filesystem::path curve = PresetsFolder() / "Warm.acv";
    WriteFile(curve, CurveFileBytes({4, 1, 2, 0, 0, 255, 255}));
    AnswerOpenFile(curve);
    W().PLAddCurveButton_MouseDown(0, 0);
    const std::vector<const char*> sliders = {
        "BrightnessSlider", "ContrastSlider", "SaturationSlider", "RedSlider",     "GreenSlider",  "BlueSlider",
        "ViewingLightBrightnessSlider", "ViewingLightTempSlider", "ShadowSlider", "HighlightSlider", "RSTintSlider",
        "GSTintSlider",     "BSTintSlider",   "RHTintSlider",     "GHTintSlider",  "BHTintSlider"};
    for (const char* name : sliders) Slider(name).setValue(7);
    W().ShowEditsBox().SetValue(false);
    W().AbsoluteGraysBox().SetValue(false);

    std::string said;
    // The first answer, true, must leave every slider, the show-edits box and the loaded curve
    // name as they were.
    AnswerAlertWith(said, true);
    EXPECT_FALSE(W().PLClearAdjustments_MouseDown(0, 0));
    EXPECT_EQ(said, NVK_21_Strings::k20ClearAdjustmentsWarning());
    for (const char* name : sliders) EXPECT_EQ(Slider(name).GetValue(), 7) << name;
    EXPECT_FALSE(W().ShowEditsBox().Value());
    EXPECT_EQ(W().AddCurveName().Text(), "Warm.acv");

    // Answering false clears: sliders and their labels go to 0, both boxes go on, absolute grays
    // reaches app.fSettings, and the curve, preset name and presets popup go back to their empty
    // state.
    AnswerAlertWith(said, false);
    W().PLClearAdjustments_MouseDown(0, 0);
    for (const char* name : sliders) {
        EXPECT_EQ(Slider(name).GetValue(), 0) << name;
        EXPECT_EQ(W().ControlAs<SpectroSlider>(name).ValueLabel()->Text(), "0") << name;
    }
    EXPECT_TRUE(W().ShowEditsBox().Value());
    EXPECT_TRUE(W().fShowEditsInPreview);
    EXPECT_TRUE(W().AbsoluteGraysBox().Value());
    EXPECT_TRUE(W().fAbsoluteGrays);
    EXPECT_TRUE(app.fSettings.fAbsoluteGrays);
    EXPECT_EQ(W().AddCurveName().Text(), "");
    EXPECT_EQ(W().CurveData(), nullptr);
    EXPECT_EQ(W().fPresetName, "????");
    EXPECT_EQ(W().PresetsPopup().ListIndex(), 0);
    SavePicture("edit_page_cleared.png");
}

// Each row sets the patch count and whether all measurements are present, then lists the alerts in
// the order they must appear and the page the wizard ends on.
TEST_F(WizardEditPageTest, AnEntryWithASetItCannotBuildFromStepsBack) {
    struct Case {
        const char* what;
        std::int64_t patches;
        bool complete;
        std::vector<std::string> alerts;
        std::int64_t pageAfter;
    };
    const std::string grays = NVK_21_Strings::k20ErrCantBuildFromExtendedGrays();
    const std::string missing = NVK_21_Strings::kErrMissingPatches();
    const Case cases[] = {
        {"extended grays", 238, true, {grays}, kSelectMeasurementFile},
        {"incomplete", 125, false, {missing}, kSelectMeasurementFile},
        // Each refusal steps back once: from the file page to the choice.
        {"extended grays and incomplete", 224, false, {grays, missing}, kBeginProfiling},
    };
    StartReturningUser();
    // Set once for all rows; the rows share one wizard, so each entry starts from the page the
    // previous row left.
    app.fSettings.fBeginProfilingChoice = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        W().fRBProfiler->fHasAllMeasurements = c.complete;
        W().fSourceFileName = "Luster.xml";
        W().fNumVals = c.patches;
        // One answer is queued per expected alert. script.Pending() being 0 afterwards shows that
        // every queued answer was taken, so no expected alert was skipped.
        std::vector<std::string> said(c.alerts.size());
        for (std::string& s : said) AnswerAlertWith(s, false);
        cvx::fw::Dispatch([&] { W().BumpPage(0, kEdit); });
        EXPECT_EQ(said, c.alerts);
        EXPECT_EQ(W().fPage, c.pageAfter);
        EXPECT_FALSE(W().PToggleEditButton().Visible()) << "no way to the proof view from there";
        EXPECT_EQ(script.Pending(), 0u);
    }
}

// With an empty name or the run's temporary name, the hidden name field proposes the source file's
// stem, "Luster" from "Luster.xml". A real name is shown without its ".icc". The rest of the page
// is the same in every case.
TEST_F(WizardEditPageTest, TheNameFieldProposesTheSourcesNameForTheTemporaryProfile) {
    struct Case {
        std::string profileName;
        std::string shown;
    };
    StartReturningUser();
    const Case cases[] = {
        {"", "Luster"},
        {app.fTempProfileName, "Luster"},
        {"Glossy Fine.icc", "Glossy Fine"},
    };
    W().fRBProfiler->fHasAllMeasurements = true;
    W().fSourceFileName = "Luster.xml";
    W().fNumVals = 125;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profileName);
        W().fProfileName = c.profileName;
        cvx::fw::Dispatch([&] { W().BumpPage(0, kEdit); });
        EXPECT_EQ(W().PEditFileName().Text(), c.shown);
        EXPECT_FALSE(W().PEditFileName().Visible());
        EXPECT_TRUE(W().PEditSavedProfileName().Visible());
        EXPECT_EQ(W().PEditSavedProfileName().Text(), "");
        EXPECT_FALSE(W().BackButton().Visible());
        EXPECT_EQ(W().NextButton().Caption(), "Finished");
        EXPECT_EQ(W().PToggleEditButton().Caption(), "Return to CorvexProof");
        EXPECT_TRUE(W().PToggleEditButton().Visible());
        EXPECT_EQ(W().BuildSettingsPromptText().Text(), "Adjust profile results or apply presets");
    }
}

}  // namespace
}  // namespace cvx::wizard::testing
