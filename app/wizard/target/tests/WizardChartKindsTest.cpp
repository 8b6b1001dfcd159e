// The chart kind on page 3: choosing a chart row makes its kind the job's
// patch set, the stored setting and the preview; SetTemplate's rules for a
// repeated, an invalid and a row-less kind; the questions about the kind;
// the family buttons and the chart-page popup.
#include <algorithm>

#include "TargetPageTestSupport.h"
#include "TextCatalogue.h"

namespace cvx::wizard::testing {
namespace {

// Answer forwards to AnswerAlert so the free helper ExpectInvalidKindRefused can install the alert
// answer through the fixture it is given.
class ChartKindsTest : public TargetPageTest {
public:
    void Answer(std::string& said) { AnswerAlert(said); }
};

// The expected outcome of choosing one row. patches is compared with fNumVals, the four flags with
// the job's fUse25Extra, fUse75Extra, fUseGraysExtra and fEZColors, family with the TargetTabs
// value, and description, called with an empty view, with the description text.
struct ChartCase {
    std::int64_t templateNumber;
    std::int64_t patches;
    bool extra25, extra75, grays, ez;
    std::int64_t family;
    std::string (*description)(std::string_view);
};

// The cases run in this order, and each kind differs from the one before it, so every press is a
// change. The first case, 10, differs from the stored kind 4. Family 0 holds the EZ charts and
// family 1 the classic ones.
const ChartCase kChartCases[] = {
    {10, 240, true, true, false, true, 0, &Q7R_VQ1_Strings::kVQ1EZPatchDescription},
    {5, 480, true, true, true, true, 0, &Q7R_VQ3_Strings::kVQ3EZColorsAndGraysPatchDescription},
    {11, 756, false, false, false, true, 0, &Q7R_VQ5_Strings::kVQ5729EZColorsDescription},
    {12, 996, false, false, true, true, 0, &Q7R_VQ5_Strings::kVQ5729EZColorsAndGraysDescription},
    {2, 225, true, true, false, false, 1, &Q7R_VQ_Strings::kVQ225PatchDescription},
    {8, 463, true, true, true, false, 1, &Q7R_VQ_Strings::kVQ500PatchDescription},
    {3, 729, false, false, false, false, 1, &Q7R_VQ_Strings::kVQ729SPatchDescription},
    {9, 967, false, false, true, false, 1, &Q7R_VQ_Strings::kVQ1000ColorsAndGraysDescription},
    {4, 729, false, false, false, false, 1, &Q7R_VQ_Strings::kVQ729LPatchDescription},
};

// Every row, chosen by a press in its rectangle from a page that shows a
// chart of another kind, sets the patch set, the stored kind and the preview
// and marks only its own row.
TEST_F(ChartKindsTest, ChoosingEachChartRowSetsThePatchSetTheSettingAndThePreview) {
    OpenPageThree(4);
    ProfilingMainDialog& w = W();
    for (const ChartCase& c : kChartCases) {
        SCOPED_TRACE(c.templateNumber);
        // A row is pressed only after its family's tab is showing, and the tab value is set only
        // when the family differs.
        if (w.TargetTabs().Value() != c.family) w.TargetTabs().SetValue(static_cast<int>(c.family));
        // A mark on the chart shown: a chart built anew starts without it.
        w.EmbeddedTarget()->Chart().fMyInitialGroupScalingFactor = 0.5;
        ClickRow(c.templateNumber);

        EXPECT_EQ(app.fSettings.fTemplate, c.templateNumber);
        // Reading the stored preferences back shows that PrefsWrite ran for the change.
        EXPECT_EQ(ReadPrefs().fTemplate, c.templateNumber);
        EXPECT_EQ(w.fNumVals, c.patches);
        const cvx::profiling::Profiler& job = *w.fRBProfiler;
        EXPECT_EQ(job.fUse25Extra, c.extra25);
        EXPECT_EQ(job.fUse75Extra, c.extra75);
        EXPECT_EQ(job.fUseGraysExtra, c.grays);
        EXPECT_EQ(job.fEZColors, c.ez);
        EXPECT_EQ(w.fTargetPage, 1);

        cvx::target::TargetWindow* preview = w.EmbeddedTarget();
        ASSERT_NE(preview, nullptr);
        // The 0.5 mark set before the press is gone, because a changed kind resets the scale to
        // -1.
        EXPECT_EQ(preview->Chart().fMyInitialGroupScalingFactor, -1.0) << "the preview is built anew";
        EXPECT_TRUE(preview->fEmbedded);
        EXPECT_EQ(preview->Chart().fTemplate, c.templateNumber);
        EXPECT_EQ(w.SelectedTargetDescription().Text(), c.description({}));
        // Only the chosen row has its radio on and a Grey(91) fill; every other row keeps
        // Grey(77).
        for (const ProfilingMainDialog::ChartRow& row : ProfilingMainDialog::ChartRows()) {
            const bool own = row.templateNumber == c.templateNumber;
            EXPECT_EQ((w.*row.radio)().Value(), own) << row.templateNumber;
            EXPECT_EQ((w.*row.rect)().FillColor, cvx::fw::Grey(own ? 91 : 77)) << row.templateNumber;
        }
    }
}

TEST_F(ChartKindsTest, ChoosingTheChosenRowAgainChangesNothing) {
    OpenPageThree(9);
    ProfilingMainDialog& w = W();
    w.TargetTabs().SetValue(1);
    // Entering the page chose kind 2, the classic family's first chart, so this first press is a
    // real change to 9.
    ClickRow(9);
    w.PagePopupTargetFull().SetListIndex(2);
    ASSERT_EQ(w.fTargetPage, 3);
    w.EmbeddedTarget()->Chart().fMyInitialGroupScalingFactor = 0.5;
    // The kind is already 9, so this press is not a change: no rebuild, and the page and popup row
    // stay.
    ClickRow(9);
    EXPECT_EQ(w.EmbeddedTarget()->Chart().fMyInitialGroupScalingFactor, 0.5) << "not built again";
    EXPECT_EQ(w.fTargetPage, 3);
    EXPECT_EQ(w.PagePopupTargetFull().ListIndex(), 2);
}

// SetTemplate(10, true) on stored 10 recomputes only. SetTemplate(10, false) counts as a change
// but does not rebuild, so the same preview object must stay while its page, popup and scale
// reset.
TEST_F(ChartKindsTest, TheSameKindAgainRecomputesWithoutRebuildingAndFromCodeResetsThePage) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    w.PagePopupTargetFull().SetListIndex(1);
    ASSERT_EQ(w.fTargetPage, 2);
    cvx::target::TargetWindow* preview = w.EmbeddedTarget();
    ASSERT_NE(preview, nullptr);
    preview->Chart().fMyInitialGroupScalingFactor = 0.5;
    w.fNumVals = 1;
    // As from the chooser: recomputed, nothing else.
    w.SetTemplate(10, true);
    EXPECT_EQ(w.fNumVals, 240);
    EXPECT_EQ(w.fTargetPage, 2);
    EXPECT_EQ(w.EmbeddedTarget(), preview);
    EXPECT_EQ(preview->Chart().fMyInitialGroupScalingFactor, 0.5);

    // As from a loaded file: a change, but the preview is not rebuilt.
    app.fSettings.fTemplate = 10;
    w.SetTemplate(10, false);
    EXPECT_EQ(w.fTargetPage, 1);
    EXPECT_EQ(w.EmbeddedTarget(), preview);
    EXPECT_EQ(w.PagePopupTargetFull().ListIndex(), 0);
    EXPECT_EQ(preview->Chart().fMyInitialGroupScalingFactor, -1.0);
}

// Kind 5 turns on all four flags. Kind 0 has no extras, so those flags stay on and 3 levels give
// 27. Kind 2 gives 225, kind 6 keeps it, and kind 7's fixed 238 is stored because a false call
// always writes.
TEST_F(ChartKindsTest, KindsWithoutARowKeepWhatTheirRowSays) {
    OpenPageThree(5);
    ProfilingMainDialog& w = W();
    w.SetTemplate(5, false);
    w.SetTemplate(0, false);
    EXPECT_EQ(w.fNumVals, 27);
    const cvx::profiling::Profiler& job = *w.fRBProfiler;
    EXPECT_TRUE(job.fUse25Extra && job.fUse75Extra && job.fUseGraysExtra && job.fEZColors);
    w.SetTemplate(2, false);
    w.SetTemplate(6, false);
    EXPECT_EQ(w.fNumVals, 225);
    w.SetTemplate(7, false);
    EXPECT_EQ(w.fNumVals, 238);
    EXPECT_EQ(ReadPrefs().fTemplate, 7);
}

// A number outside the chart kinds is reported with the number and ends the
// run; the setting, the patch set and the stored preferences stay.
void ExpectInvalidKindRefused(ChartKindsTest& t, Corvex3PrintApp& app, std::int64_t bad, bool updateTarget) {
    // The helper expects the start to have stored kind 8, with its 463 patches, and checks that
    // both survive the refusal.
    ProfilingMainDialog& w = *dynamic_cast<ProfilingMainDialog*>(app.fProfilingMainDialog.get());
    std::string said;
    t.Answer(said);
    // The alert text is captured in said through the answer installed above.
    cvx::fw::Dispatch([&] { w.SetTemplate(bad, updateTarget); });
    EXPECT_EQ(said, cvx::core::ReplaceAll(NVK_21_Strings::kErrInvalidTemplate2(), "#1", std::to_string(bad)));
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(app.fSettings.fTemplate, 8);
    EXPECT_EQ(w.fNumVals, 463);
}

TEST_F(ChartKindsTest, AKindAboveTheLastIsRefused) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 8; });
    // 13 is one past the last table row, 12. The stored preferences must still hold 8.
    ExpectInvalidKindRefused(*this, app, 13, true);
    EXPECT_EQ(ReadPrefs().fTemplate, 8);
}

TEST_F(ChartKindsTest, ANegativeKindIsRefusedWithItsSign) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 8; });
    // The alert must carry the sign, since the number is inserted through std::to_string.
    ExpectInvalidKindRefused(*this, app, -1, false);
}

TEST_F(ChartKindsTest, TheQuestionsAboutTheKindAnswerForEveryNumber) {
    StartReturningUser();
    ProfilingMainDialog& w = W();
    struct Question {
        const char* name;
        bool (ProfilingMainDialog::*ask)() const;
        std::vector<std::int64_t> yes;
    };
    const Question questions[] = {
        {"Is225EZTarget", &ProfilingMainDialog::Is225EZTarget, {5, 10}},
        {"Is729EZTarget", &ProfilingMainDialog::Is729EZTarget, {11, 12}},
        {"IsEZTarget", &ProfilingMainDialog::IsEZTarget, {5, 10, 11, 12}},
        {"IsLargeTarget", &ProfilingMainDialog::IsLargeTarget, {4, 13}},
        {"IsMultiPageTarget", &ProfilingMainDialog::IsMultiPageTarget, {3, 5, 8, 9, 10, 11, 12}},
        {"Is729ColorsAndGraysTarget", &ProfilingMainDialog::Is729ColorsAndGraysTarget, {9}},
    };
    // The sweep runs one past each end of the valid range and includes 13, which IsLargeTarget
    // counts even though GoodTemplate rejects it.
    for (std::int64_t t = -1; t <= 14; ++t) {
        app.fSettings.fTemplate = t;
        EXPECT_EQ(w.GoodTemplate(t), t >= 0 && t <= 12) << t;
        for (const Question& q : questions) {
            const bool expected = std::find(q.yes.begin(), q.yes.end(), t) != q.yes.end();
            EXPECT_EQ((w.*q.ask)(), expected) << q.name << " " << t;
        }
    }
    app.fSettings.fTemplate = 0;
    w.fNumVals = 27;
    // Kind 0 has no short name, so the patch count appears instead.
    EXPECT_EQ(w.DoGetShortTemplateName(), "(27 " + NVK_21_Strings::kPatches() + ")");
    app.fSettings.fTemplate = 11;
    EXPECT_EQ(w.DoGetShortTemplateName(), "(" + Q7R_VQ5_Strings::kVQ5729EZExplShort() + ")");
    app.fSettings.fTemplate = 9;
    EXPECT_EQ(w.DoGetTemplatePopupIndex(), 4);
    // Kind 5 has no popup row, so the call returns row 1 and rewrites the stored kind to 2.
    app.fSettings.fTemplate = 5;
    EXPECT_EQ(w.DoGetTemplatePopupIndex(), 1);
    EXPECT_EQ(app.fSettings.fTemplate, 2);
}

// The first entry shows the stored kind's family and then chooses that
// family's first chart; later entries keep the row of the kind.
TEST_F(ChartKindsTest, TheFirstEntryChoosesTheFamilysFirstChartAndLaterEntriesKeepTheRow) {
    // With stored kind 9, the first entry shows the classic tab and chooses that family's first
    // chart, kind 2, replacing 9.
    OpenPageThree(9);
    ProfilingMainDialog& w = W();
    EXPECT_EQ(w.TargetTabs().Value(), 1);
    EXPECT_TRUE(w.ClassicTargetsButton().isChecked());
    EXPECT_FALSE(w.EZTargetsButton().isChecked());
    EXPECT_EQ(app.fSettings.fTemplate, 2);
    EXPECT_TRUE(w.Target225Button().Value());

    ClickRow(9);
    // Leaving the page and coming back must keep the chosen kind 9 rather than choosing the first
    // chart again.
    Show(2);
    Show(3);
    EXPECT_EQ(app.fSettings.fTemplate, 9);
    EXPECT_TRUE(w.Target1000Button().Value());
    EXPECT_FALSE(w.Target225Button().Value());
    EXPECT_EQ(w.EmbeddedTarget()->Chart().fTemplate, 9);
}

// 13 is set after the start, so only the page entry sees it. It becomes kind 10 and is written to
// the preferences, and kind 10's two-sheet selector shows.
TEST_F(ChartKindsTest, AnInvalidStoredKindAtThePageEntryBecomesTheEasiestChart) {
    StartReturningUser([](cvx::core::AppSettings& s) { s.fTemplate = 2; });
    AttachInstrument();
    app.fSettings.fTemplate = 13;
    Show(3);
    ProfilingMainDialog& w = W();
    EXPECT_EQ(app.fSettings.fTemplate, 10);
    EXPECT_EQ(ReadPrefs().fTemplate, 10);
    EXPECT_TRUE(w.Target225EZButton().Value());
    EXPECT_EQ(w.TargetTabs().Value(), 0);
    EXPECT_TRUE(w.PagePopupTargetFull().isVisibleTo(&w.WizardPanel()));
    EXPECT_EQ(w.PagePopupTargetFull().count(), 2);
}

TEST_F(ChartKindsTest, TheFamilyButtonsSwitchTheTabsAndChooseTheFirstChart) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    ASSERT_EQ(w.TargetTabs().Value(), 0);
    w.ClassicTargetsButton().Push();
    EXPECT_EQ(w.TargetTabs().Value(), 1);
    EXPECT_TRUE(w.ClassicTargetsButton().isChecked());
    EXPECT_FALSE(w.EZTargetsButton().isChecked());
    EXPECT_EQ(app.fSettings.fTemplate, 2);

    // The family already shown: nothing changes, its button stays pressed.
    ClickRow(8);
    w.ClassicTargetsButton().Push();
    EXPECT_TRUE(w.ClassicTargetsButton().isChecked());
    EXPECT_EQ(app.fSettings.fTemplate, 8);

    w.EZTargetsButton().Push();
    EXPECT_EQ(w.TargetTabs().Value(), 0);
    EXPECT_TRUE(w.EZTargetsButton().isChecked());
    EXPECT_FALSE(w.ClassicTargetsButton().isChecked());
    EXPECT_EQ(app.fSettings.fTemplate, 10);
}

TEST_F(ChartKindsTest, ATabChangeChoosesAChartOnlyWhileThePointerIsInsideTheTabs) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    // Set from code with the pointer outside, the tab change leaves kind 10 in place.
    w.TargetTabs().SetValue(1);
    EXPECT_EQ(app.fSettings.fTemplate, 10);
    w.TargetTabs_MouseEnter();
    w.TargetTabs().SetValue(0);
    // Between MouseEnter and MouseExit, switching back to tab 1 chooses its first chart, kind 2.
    w.TargetTabs().SetValue(1);
    EXPECT_EQ(app.fSettings.fTemplate, 2);
    w.TargetTabs_MouseExit();
    w.TargetTabs().SetValue(0);
    EXPECT_EQ(app.fSettings.fTemplate, 2);
}

// The page selector of a seven-sheet chart: one row a sheet, the preview
// follows the row, and a new entry of the page comes back to it.
TEST_F(ChartKindsTest, ThePageSelectorOfAMultiPageChartShowsTheChosenSheet) {
    OpenPageThree(10);
    ProfilingMainDialog& w = W();
    // Kind 11 prints on seven sheets, so the selector has seven rows. The seventh row's text is
    // built by putting "7" in for "#".
    ClickRow(11);
    cvx::fw::PopupMenu& popup = w.PagePopupTargetFull();
    ASSERT_TRUE(popup.isVisibleTo(&w.WizardPanel()));
    ASSERT_EQ(popup.count(), 7);
    EXPECT_EQ(popup.RowText(0), NVK_21_Strings::kPage1());
    EXPECT_EQ(popup.RowText(3), Q7R_VQ_Strings::kVQPage4());
    EXPECT_EQ(popup.RowText(6), cvx::core::ReplaceAll(Q7R_VQ5_Strings::kVQ5PageAny(), "#", "7"));

    // A popup row is one less than its sheet number, so row 4 shows sheet 5.
    popup.SetListIndex(4);
    EXPECT_EQ(w.fTargetPage, 5);
    EXPECT_EQ(w.EmbeddedTarget()->Chart().fPage, 5);

    Show(2);
    Show(3);
    EXPECT_EQ(w.fTargetPage, 5);
    EXPECT_EQ(popup.ListIndex(), 4);
    EXPECT_EQ(w.EmbeddedTarget()->Chart().fPage, 5);

    // A one-sheet chart hides the selector.
    w.TargetTabs().SetValue(1);
    // Kind 4 is a one-sheet chart, so choosing it hides the selector.
    ClickRow(4);
    EXPECT_FALSE(popup.isVisibleTo(&w.WizardPanel()));
}

}  // namespace
}  // namespace cvx::wizard::testing
