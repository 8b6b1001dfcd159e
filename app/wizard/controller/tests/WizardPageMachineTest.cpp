// The wizard's page machine as a table: from each page, Next, Back or a
// direct move under the road settings, the instrument and the measurements,
// the page shown and the frame buttons' state and captions.
#include "WizardTestSupport.h"

namespace cvx::wizard::testing {
namespace {

// Next and Back press the frame buttons. Direct calls BumpPage with the row's target page.
enum class Move { Next, Back, Direct };

// One table row: the page to start from, the move, and the settings and state the move runs under,
// followed by the page and frame-button state expected afterwards.
struct Road {
    int from;
    Move move;
    // Only Direct rows use it; Next and Back rows leave it at 0.
    int to;  // a direct move's page
    // Stored as the begin-profiling choice before start-up. Example: Next from page 2 leads to
    // page 3 with choice 0, and to page 6 with choice 1.
    std::int64_t beginChoice;
    // When set, an instrument is attached and its white calibration done before the move.
    bool alive;
    // When set, the profiler reports every measurement and a source file name is set.
    bool complete;
    // What follows.
    int shown;
    // The table expects "Next" on most pages, "Quit" on page 10 and "Finished" on pages 7, 11 and
    // 12.
    const char* nextCaption;
    bool backVisible;
    bool backEnabled;
    bool nextEnabled;
    // In this table only pages 7 and 10 show the toggle button.
    bool toggleVisible;
};

// Traced rows: from page 4 with an instrument, Next leads to page 5 with Next off under choice 0,
// and to page 6 under choice 1. Back from page 5 leads to 4 with an instrument and to 3 without
// one, while under choice 1 without one the wizard stays on 5. A direct move to page 4 without an
// instrument ends on 3 or 5, depending on the choice.
const Road kRoads[] = {
    // from, move, to, choice, alive, complete, shown, Next, Back visible/enabled, Next enabled, toggle
    {0, Move::Next, 0, 0, false, false, 1, "Next", true, true, true, false},
    {1, Move::Next, 0, 0, false, false, 2, "Next", true, true, true, false},
    {1, Move::Back, 0, 0, false, false, 0, "Next", false, false, true, false},
    {2, Move::Next, 0, 0, true, false, 3, "Next", true, true, true, false},
    {2, Move::Next, 0, 1, false, false, 6, "Next", true, true, false, false},
    {2, Move::Back, 0, 0, false, false, 1, "Next", true, true, true, false},
    {3, Move::Next, 0, 0, true, false, 4, "Next", true, true, true, false},
    {3, Move::Back, 0, 0, true, false, 2, "Next", true, true, true, false},
    {4, Move::Next, 0, 0, true, false, 5, "Next", true, true, false, false},
    {4, Move::Next, 0, 1, true, false, 6, "Next", true, true, false, false},
    {4, Move::Back, 0, 0, true, false, 3, "Next", true, true, true, false},
    {4, Move::Back, 0, 1, true, false, 2, "Next", true, true, true, false},
    {5, Move::Next, 0, 0, true, true, 8, "Next", true, true, true, false},
    {5, Move::Back, 0, 0, true, false, 4, "Next", true, true, true, false},
    {5, Move::Back, 0, 0, false, false, 3, "Next", true, true, true, false},
    {5, Move::Back, 0, 1, false, false, 5, "Next", true, true, false, false},
    {6, Move::Next, 0, 1, false, true, 8, "Next", true, true, true, false},
    {6, Move::Back, 0, 1, false, true, 2, "Next", true, true, true, false},
    {7, Move::Next, 0, 1, false, true, 8, "Next", true, true, true, false},
    {7, Move::Back, 0, 0, false, true, 6, "Next", true, true, true, false},
    {8, Move::Next, 0, 0, false, true, 9, "Next", true, true, false, false},
    {8, Move::Back, 0, 0, false, true, 5, "Next", true, true, false, false},
    {8, Move::Back, 0, 1, false, true, 6, "Next", true, true, true, false},
    {9, Move::Back, 0, 0, false, true, 8, "Next", true, true, true, false},
    {10, Move::Back, 0, 0, false, true, 8, "Next", true, true, true, false},
    {11, Move::Next, 0, 0, false, false, 1, "Next", true, true, true, false},
    {11, Move::Back, 0, 0, false, false, 10, "Quit", true, true, true, true},
    {12, Move::Next, 0, 0, false, false, 1, "Next", true, true, true, false},
    {12, Move::Back, 0, 0, false, false, 11, "Finished", false, true, true, false},
    // Direct moves.
    {1, Move::Direct, 5, 0, true, false, 2, "Next", true, true, true, false},
    {1, Move::Direct, 9, 0, false, false, 8, "Next", true, true, true, false},
    {1, Move::Direct, 3, 1, false, false, 2, "Next", true, true, true, false},
    {1, Move::Direct, 4, 0, false, false, 3, "Next", true, true, true, false},
    {1, Move::Direct, 4, 1, false, false, 5, "Next", true, true, false, false},
    {1, Move::Direct, 7, 0, false, true, 7, "Finished", false, true, false, true},
    {8, Move::Direct, 10, 0, false, false, 10, "Quit", true, true, true, true},
    {1, Move::Direct, 11, 0, false, false, 11, "Finished", false, true, true, false},
    {1, Move::Direct, 12, 0, false, false, 12, "Finished", false, true, true, false},
    {5, Move::Direct, 0, 0, false, false, 0, "Next", false, false, true, false},
};

// googletest prints a parameter through this overload when a case fails. A Direct row reads, for
// example, "from page 1 to 5, choice 0, instrument".
void PrintTo(const Road& r, std::ostream* os) {
    *os << "from page " << r.from << (r.move == Move::Next ? " Next" : r.move == Move::Back ? " Back" : " to ")
        << (r.move == Move::Direct ? std::to_string(r.to) : "") << ", choice " << r.beginChoice
        << (r.alive ? ", instrument" : "") << (r.complete ? ", complete" : "");
}

// Each instance runs the single test below with one row of kRoads as its parameter.
class WizardPageMachineTest : public WizardTest, public ::testing::WithParamInterface<Road> {
protected:
    // Shows `page` as a re-entry shows it, with no road rule.
    void ShowPage(int page) {
        // Next is turned on, and Back on for every page but 0, before DoPage runs, so the page's
        // own rule is what the expected button states measure.
        W().NextEnabled(true);
        W().BackEnabled(page > 0);
        W().fPage = page;
        // The guard test for re-entry shows that DoPage given a last increment lowered by 100
        // shows the same page and adds the 100 back. So -100 shows the page as a re-entry after an
        // increment of 0.
        W().fLastIncrement = -100;
        W().DoPage(page);
        // A re-entry must not move the page; otherwise the move would start from the wrong page.
        ASSERT_EQ(W().fPage, page);
    }
};

TEST_P(WizardPageMachineTest, LeadsToThePageAndSetsTheFrameButtons) {
    const Road& r = GetParam();
    // Welcome choice 1 makes Next on page 0 lead on to page 1. With choice 0, Next opens the
    // introduction and stays on page 0.
    StartReturningUser([&](cvx::core::AppSettings& s) {
        s.fWelcomeChoice = 1;
        s.fBeginProfilingChoice = r.beginChoice;
    });
    if (r.alive) {
        AttachInstrument();
        // A fresh white calibration: page 4 lets Next through.
        bool alerted = false;
        ASSERT_TRUE(W().InstrumentConnection().fJX3->CalibrateWhite(alerted));
    }
    if (r.complete) {
        // A complete set and a source file name together are the state the table's "complete" rows
        // expect.
        W().fRBProfiler->fHasAllMeasurements = true;
        W().fSourceFileName = "Luster 3880";
    }
    // The profile name counts as chosen only when starting on page 7. Without it, Next there
    // alerts and stays, as the guard test shows.
    W().fGotProfileName = r.from == 7;
    ShowPage(r.from);
    // Page 5 lets Next through once its review holds a complete set.
    if (r.from == 5 && r.complete) W().NextEnabled(true);
    // Exactly one move runs, through the dispatcher, before the state is read.
    cvx::fw::Dispatch([&] {
        switch (r.move) {
            case Move::Next: W().NextButton().Push(); break;
            case Move::Back: W().BackButton().Push(); break;
            case Move::Direct: W().BumpPage(0, r.to); break;
        }
    });
    ProfilingMainDialog& w = W();
    // The page is checked three ways: the dialog's page field, the panel's shown page, and the
    // title text taken from fPageTitles for that page.
    EXPECT_EQ(w.fPage, r.shown);
    EXPECT_EQ(w.WizardPanel().Value(), r.shown);
    EXPECT_EQ(w.PageTitle().Text(), w.fPageTitles[static_cast<std::size_t>(r.shown)]);
    EXPECT_EQ(w.NextButton().Caption(), r.nextCaption);
    EXPECT_EQ(w.BackButton().Visible(), r.backVisible);
    EXPECT_EQ(w.BackButton().Enabled(), r.backEnabled);
    // The stored enabled flags must agree with the buttons themselves.
    EXPECT_EQ(w.fBackEnabled, r.backEnabled);
    EXPECT_EQ(w.NextButton().Enabled(), r.nextEnabled);
    EXPECT_EQ(w.fNextEnabled, r.nextEnabled);
    EXPECT_EQ(w.PToggleEditButton().Visible(), r.toggleVisible);
    // No row ends in quitting. Back from page 11 does reach page 10 with the "Quit" caption, but
    // the caption is never pressed here.
    EXPECT_FALSE(app.IsQuitting());
}

// googletest needs names made only of letters, digits and underscores, each one different. A row
// gives, for example, "From4NextChoice1InstrumentShows6", and each row in kRoads gives a different
// name.
std::string RoadName(const ::testing::TestParamInfo<Road>& info) {
    const Road& r = info.param;
    const char* move = r.move == Move::Next ? "Next" : r.move == Move::Back ? "Back" : "To";
    std::string name = "From" + std::to_string(r.from) + move;
    if (r.move == Move::Direct) name += std::to_string(r.to);
    name += "Choice" + std::to_string(r.beginChoice) + (r.alive ? "Instrument" : "") +
            (r.complete ? "Complete" : "") + "Shows" + std::to_string(r.shown);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Roads, WizardPageMachineTest, ::testing::ValuesIn(kRoads), RoadName);

// Every guard test starts as a returning user with welcome choice 1, so Next on the welcome page
// moves on.
class WizardGuardsTest : public WizardTest {
protected:
    void SetUp() override { StartReturningUser([](cvx::core::AppSettings& s) { s.fWelcomeChoice = 1; }); }
    // Unlike ShowPage in the page-machine fixture, this leaves the button states as they were and
    // lets DoPage set them.
    void Show(int page) {
        W().fPage = page;
        W().fLastIncrement = -100;
        W().DoPage(page);
    }
};

// Choice 1 selects the first welcome radio. The chosen frame is filled with Grey(91) and the other
// with Grey(77).
TEST_F(WizardGuardsTest, StartUpShowsTheWelcomePage) {
    ProfilingMainDialog& w = W();
    EXPECT_EQ(w.fPage, 0);
    EXPECT_EQ(w.WizardPanel().Value(), 0);
    EXPECT_EQ(w.PageTitle().Text(), "Welcome");
    EXPECT_FALSE(w.BackButton().Visible());
    EXPECT_TRUE(w.NextButton().Enabled());
    EXPECT_TRUE(w.WelcomeRadio1().Value());
    EXPECT_FALSE(w.WelcomeRadio2().Value());
    EXPECT_EQ(w.WelcomeRect1().FillColor, cvx::fw::Grey(91));
    EXPECT_EQ(w.WelcomeRect2().FillColor, cvx::fw::Grey(77));
}

// Back on page 0 and Next on page 9 must both leave the page unchanged.
TEST_F(WizardGuardsTest, BackFromTheWelcomePageAndADisabledNextOnlyBeep) {
    cvx::fw::Dispatch([&] { W().DoButtonBack(false); });
    EXPECT_EQ(W().fPage, 0);
    Show(9);  // Next is off until the profile is saved
    cvx::fw::Dispatch([&] { W().DoButtonNext(false); });
    EXPECT_EQ(W().fPage, 9);
}

TEST_F(WizardGuardsTest, NextOnTheEditPageWithoutAProfileNameAsksForOne) {
    W().fRBProfiler->fHasAllMeasurements = true;
    W().fSourceFileName = "Luster 3880";
    Show(7);
    std::string said;
    // AnswerAlert dismisses the next alert and keeps its message in `said`.
    AnswerAlert(said);
    cvx::fw::Dispatch([&] { W().DoButtonNext(false); });
    EXPECT_EQ(said, "Please select a profile name.");
    EXPECT_EQ(W().fPage, 7);
}

// Without an instrument, Next on page 3 creates a controller, tries to reach the instrument,
// alerts and stays on page 3.
TEST_F(WizardGuardsTest, NextOnThePrintTargetPageWithoutAnInstrumentTriesOnceAndStays) {
    Show(3);
    std::string said;
    AnswerAlert(said);
    cvx::fw::Dispatch([&] { W().DoButtonNext(false); });
    EXPECT_EQ(W().fPage, 3);
    EXPECT_NE(W().InstrumentConnection().fJX3, nullptr) << "a new controller was tried";
    EXPECT_NE(said.find("CorvexPRINT needs to use the spectro"), std::string::npos) << said;
    // The {appname} placeholder must have been replaced before the message is shown.
    EXPECT_EQ(said.find("{appname}"), std::string::npos);
}

TEST_F(WizardGuardsTest, IncompleteMeasurementsAreRefusedOnceAndTheFilePageStays) {
    // Choice 1 makes page 6 the file page, and no measurements are marked complete.
    app.fSettings.fBeginProfilingChoice = 1;
    Show(6);
    W().NextEnabled(true);
    std::vector<std::string> said;
    // Every alert is collected and answered with button 0, so the test can prove that exactly one
    // was shown.
    script.Answer([&](cvx::fw::Window& w) {
        said.push_back(AlertMessage(w));
        Globals422::PushNormalButton(w, 0);
    });
    cvx::fw::Dispatch([&] { W().DoButtonNext(false); });
    ASSERT_EQ(said.size(), 1u);
    // rfind with a start position of 0 checks only for a match at the start, so this tests the
    // message's first sentence.
    EXPECT_EQ(said[0].rfind("Your measurement set is incomplete.", 0), 0u);
    EXPECT_EQ(W().fPage, 6);
    EXPECT_EQ(W().WizardPanel().Value(), 6);
}

// Showing page 10 sets the special-quit flag, and Next then starts the quit.
TEST_F(WizardGuardsTest, NextOnTheFinishedPageQuits) {
    Show(10);
    EXPECT_TRUE(W().fSpecialQuitPage);
    cvx::fw::Dispatch([&] { W().DoButtonNext(false); });
    EXPECT_TRUE(app.IsQuitting());
}

TEST_F(WizardGuardsTest, ToggleButtonMovesBetweenProofViewEditAndANewProfile) {
    W().fRBProfiler->fHasAllMeasurements = true;
    W().fSourceFileName = "Luster 3880";
    Show(8);
    // From page 8 the toggle moves to page 7 and turns on slider building. Pressed again, it moves
    // back to page 8.
    cvx::fw::Dispatch([&] { W().PToggleEditButton().Push(); });
    EXPECT_EQ(W().fPage, 7);
    EXPECT_TRUE(W().fBuildWIthSliders);
    cvx::fw::Dispatch([&] { W().PToggleEditButton().Push(); });
    EXPECT_EQ(W().fPage, 8);
    Show(10);
    // From page 10, with printer info not blank, the toggle starts a new profile on page 1 and
    // clears the special-quit flag instead of quitting.
    W().fBlankPrinterInfo = false;
    cvx::fw::Dispatch([&] { W().PToggleEditButton().Push(); });
    EXPECT_EQ(W().fPage, 1);
    EXPECT_FALSE(W().fSpecialQuitPage);
    EXPECT_FALSE(app.IsQuitting());
}

TEST_F(WizardGuardsTest, AReEntryShowsTheSamePageAndKeepsTheLastIncrement) {
    app.fSettings.fBeginProfilingChoice = 1;
    cvx::fw::Dispatch([&] { W().BumpPage(0, 6); });
    // 1 - 100 = -99 marks a re-entry. DoPage must keep page 6 and restore the increment to 1.
    W().fLastIncrement = 1;
    W().fLastIncrement -= 100;
    W().DoPage(W().fPage);
    EXPECT_EQ(W().fPage, 6);
    EXPECT_EQ(W().fLastIncrement, 1);
}

// The arrows are taken; Enter, Return and the measuring keys only on page 4,
// where the instrument action runs.
TEST_F(WizardGuardsTest, KeysMoveBetweenPagesAndRunTheInstrumentActionOnTheCalibrationPage) {
    bool taken = false;
    // Character 29 moves forward from page 0 to 1 and character 28 moves back to 0. Character 30
    // and Return are not taken on page 0, and the page stays 0.
    cvx::fw::Dispatch([&] { taken = W().Event_KeyDown(std::string(1, char(29))); });
    EXPECT_TRUE(taken);
    EXPECT_EQ(W().fPage, 1);
    cvx::fw::Dispatch([&] { taken = W().Event_KeyDown(std::string(1, char(28))); });
    EXPECT_TRUE(taken);
    EXPECT_EQ(W().fPage, 0);
    cvx::fw::Dispatch([&] { taken = W().Event_KeyDown(std::string(1, char(30))); });
    EXPECT_FALSE(taken);
    cvx::fw::Dispatch([&] { taken = W().Event_KeyDown("\r"); });
    EXPECT_FALSE(taken);
    EXPECT_EQ(W().fPage, 0);

    AttachInstrument();
    // Page 4 with an instrument attached sets the enter-key procedure to 2, and a plain key such
    // as "z" is then taken.
    cvx::fw::Dispatch([&] { W().BumpPage(0, 4); });
    ASSERT_EQ(W().fPage, 4);
    EXPECT_EQ(W().InstrumentConnection().fEnterKeyProc, 2);
    cvx::fw::Dispatch([&] { taken = W().Event_KeyDown("z"); });
    EXPECT_TRUE(taken);
}

}  // namespace
}  // namespace cvx::wizard::testing
