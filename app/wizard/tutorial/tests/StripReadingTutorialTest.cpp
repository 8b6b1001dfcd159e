// The strip-reading tutorial on page 5 with the second instrument model over
// the stand-in driver and its measuring window: the offer, the demonstration
// with its simulated readings and sounds, the practice stroke judged by the
// measuring window, and the ways out. Pictures of the offer and of the
// demonstration go to the build folder.
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "AlertDialog.h"
#include "Clock.h"
#include "WizardTargetTestSupport.h"
#include "WizardSoundTestSupport.h"
#include "WizardTestSupport.h"
#include "YesOrNoDialog.h"

namespace cvx::wizard::testing {
namespace {

using cvx::target::MakeColor;
using cvx::target::PackedColor;

const PackedColor kWhite = MakeColor(255, 255, 255);

void SavePicture(QWidget& widget, const char* name) {
    EXPECT_TRUE(widget.grab().toImage().save(QString(CVX_PICTURE_OUT_DIR "/") + name + ".png"));
}

class StripReadingTutorialTest : public WizardTest {
public:
    StripReadingTutorialTest() {
        app.fEnvironment.makeSoundLoader = [this] { return std::make_unique<RecordingLoader>(heard); };
        app.fEnvironment.makeNotePlayer = [] { return std::make_unique<SilentNotes>(); };
    }

    // Page 5 with the second model attached; the measuring window was last
    // used in the Split display.
    void OpenPage5(bool turnedOff = false) {
        StartReturningUser([turnedOff](cvx::core::AppSettings& s) {
            s.fDSAStripReadingTutorial = turnedOff;
            s.fSoundOnMeasureStart = true;
            s.fSoundOnMeasureEnd = true;
            s.fSavedTargetWindowMode = 1;
        });
        tree.DropDriver(CVX_STANDIN_DRIVER);
        tree.WriteFixture(
            "model 2\nfirmware 0x01020304\nunit 4660\ntrigger 9 8 7 6 5\nreading 52.5 10.25 -20.5 20 30 40\n");
        W().InstrumentConnection().fJX3 =
            std::make_unique<cvx::instrument::RB_JX3>(fakeApp, question, engine, tree.BinFolder());
        ASSERT_TRUE(W().InstrumentAlive());
        ASSERT_TRUE(W().InstrumentConnection().fJX3->IsTorvane());
        // The engine's RGB conversion, which the simulated readings go
        // through.
        const std::string defs = CVX_STAGE_DIR "/Support/Resources/Defs/";
        ASSERT_TRUE(W().fRBProfiler->UseRGBSetup(defs + "RGB.icc", defs + "Lab.icc", defs + "Adobe RGB (1998).icc"));
        W().fPage = 5;
    }
    // The measuring window opens full size, which offers the tutorial.
    void OpenWindow() {
        target = OpenMeasuringWindow(W(), 2);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(target->GetCols(), 15);
        // Painted once, as the window system does: the chart takes its place.
        target->grab();
        before = FirstRow();
    }
    cvx::target::TargetWindow& T() { return *target; }
    // The display colours of the first row of the page shown.
    std::vector<PackedColor> FirstRow() {
        std::vector<PackedColor> row;
        for (cvx::target::Integer i = 0; i < target->GetCols(); ++i)
            row.push_back(target->PageModel()->DoGetMeasuredPatchColor(i));
        return row;
    }

    // The next modal window is a yes/no question: its prompt is logged, then
    // `inspect` runs, then the box is ticked if asked and the answer given.
    void AnswerQuestion(bool yes, bool tick = false, std::function<void(YesOrNoDialog&)> inspect = {}) {
        script.Answer([this, yes, tick, inspect](cvx::fw::Window& w) {
            auto* d = dynamic_cast<YesOrNoDialog*>(&w);
            if (d == nullptr) {
                log.push_back("(not a question)");
                w.Hide();
                return;
            }
            log.push_back(Key(d->PromptText().Text()));
            if (inspect) inspect(*d);
            if (tick) QTest::mouseClick(&d->DontShowBox(), Qt::LeftButton);
            (yes ? d->OKButton() : d->CancelButton()).Push();
        });
    }
    // The next modal window is an alert: its text (marked when it offers
    // Cancel) is logged and it is answered.
    void AnswerAlert(bool ok) {
        script.Answer([this, ok](cvx::fw::Window& w) {
            auto* a = dynamic_cast<AlertDialog*>(&w);
            if (a == nullptr) {
                log.push_back("(not an alert)");
                w.Hide();
                return;
            }
            log.push_back(Key(a->AlertText().Text()) + (a->CancelButton().Visible() ? " (cancel)" : ""));
            (ok ? a->OKButton() : a->CancelButton()).Push();
        });
    }
    // The tutorial's texts by short names; any other text as it stands.
    static std::string Key(const std::string& text) {
        const std::pair<std::string, const char*> keys[] = {
            {Q7R_VQ2_Strings::kVQ2TutorialPrompt(), "offer"},
            {Q7R_VQ2_Strings::kVQ2TutorialIntroPrompt1(), "intro"},
            {Q7R_VQ2_Strings::kVQ2TutorialSeeSimulationAgain(), "again"},
            {Q7R_VQ2_Strings::kVQ2TutorialPromptYourTurn(), "your turn"},
            {Q7R_VQ2_Strings::kVQ2TutorialGoodResult(), "good"},
            {Q7R_VQ2_Strings::kVQ2TutorialBadResult(), "bad"},
        };
        for (const auto& [known, key] : keys) {
            if (text == known) return key;
        }
        return text;
    }
    int Heard(cvx::core::Sounds::Id id) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), cvx::core::Sounds::FileName(id)));
    }
    bool NoneAsBefore(const std::vector<PackedColor>& row) const {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] == before.at(i)) return false;
        }
        return true;
    }
    // No simulated reading left: each patch as the window opened, or white
    // where a simulated one was removed.
    bool NoSimulatedReadings(const std::vector<PackedColor>& row) const {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] != before.at(i) && row[i] != kWhite) return false;
        }
        return true;
    }

    // Offer taken, introduction read, one demonstration row, no second one:
    // the practice prompt is answered with `practiceOk`.
    void RunDemonstrationToPractice(bool practiceOk) {
        AnswerQuestion(true);
        OpenWindow();
        AnswerAlert(true);
        AnswerQuestion(false);
        AnswerAlert(practiceOk);
        clock.AdvanceMs(300 + 5000);
    }

    // Before the window: its timers run on this clock.
    cvx::fw::VirtualClock clock;
    std::vector<std::string> heard;
    std::vector<std::string> log;
    cvx::target::TargetWindow* target = nullptr;
    // The first row as the window opened.
    std::vector<PackedColor> before;

    const std::string kSimulating = Q7R_VQ2_Strings::kVQ2TutorialSimulatingMeasurements();
};

TEST_F(StripReadingTutorialTest, OfferedOnPage5UntilTheUserTurnsItOff) {
    enum class Answer { None, No, Yes };
    struct Case {
        const char* label;
        std::int64_t page;
        bool turnedOff;
        Answer answer;
        bool tick;
        bool expectStarted;
        bool expectTurnedOff;
    };
    const Case cases[] = {
        {"another page", 4, false, Answer::None, false, false, false},
        {"turned off", 5, true, Answer::None, false, false, true},
        {"no", 5, false, Answer::No, false, false, false},
        {"no, box ticked", 5, false, Answer::No, true, false, true},
        {"yes, box ticked", 5, false, Answer::Yes, true, true, true},
        {"yes", 5, false, Answer::Yes, false, true, false},
    };
    OpenPage5();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        W().fPage = c.page;
        app.fSettings.fDSAStripReadingTutorial = c.turnedOff;
        W().fDoingTutorial = true;
        W().fGenFunctionDelayTimer->Stop();
        if (c.answer != Answer::None) {
            AnswerQuestion(c.answer == Answer::Yes, c.tick, [](YesOrNoDialog& d) {
                EXPECT_TRUE(d.DontShowBox().Visible());
                EXPECT_FALSE(d.DontShowBox().Value());
                EXPECT_EQ(d.CancelButton().Caption(), "No");
                EXPECT_EQ(d.OKButton().Caption(), "Yes");
                SavePicture(d, "strip_reading_tutorial_offer");
            });
        }
        bool started = true;
        cvx::fw::Dispatch([&] { started = W().DoPromptStripReadingTutorial(); });
        EXPECT_EQ(started, c.expectStarted);
        EXPECT_EQ(W().fDoingTutorial, c.expectStarted);
        EXPECT_EQ(log, c.answer == Answer::None ? std::vector<std::string>{} : std::vector<std::string>{"offer"});
        EXPECT_EQ(app.fSettings.fDSAStripReadingTutorial, c.expectTurnedOff);
        if (c.answer != Answer::None) {
            EXPECT_EQ(ReadPrefs().fDSAStripReadingTutorial, c.expectTurnedOff);
        }
        // Taken up, the introduction follows 300 ms later.
        EXPECT_EQ(W().fGenFunctionDelayTimer->fMethodOnCompletion == 1 &&
                      W().fGenFunctionDelayTimer->Mode() != cvx::fw::Timer::RunMode::Off,
                  c.expectStarted);
    }
    W().fGenFunctionDelayTimer->Stop();
    W().fDoingTutorial = false;
}

TEST_F(StripReadingTutorialTest, TheDemonstrationSimulatesOneRowWithSoundsAndAGoodPracticeRowEndsIt) {
    OpenPage5();
    AnswerQuestion(true);
    OpenWindow();
    ASSERT_TRUE(W().fDoingTutorial);
    EXPECT_EQ(T().GetMode(), 1);

    AnswerAlert(true);
    clock.AdvanceMs(300);
    EXPECT_EQ(T().GetMode(), 2) << "the demonstration shows the Measured display";
    EXPECT_EQ(T().ShowPopup().ListIndex(), 2) << "and its popup says so";
    EXPECT_TRUE(W().fShowTorvanePicture);
    EXPECT_EQ(T().PromptText().Text(), kSimulating);

    // Part of the row: the first patches read, the picture on its way.
    clock.AdvanceMs(1600);
    const std::vector<PackedColor> partial = FirstRow();
    EXPECT_NE(partial.front(), before.front());
    EXPECT_EQ(partial.back(), before.back());
    EXPECT_GT(T().fSlideOffset, 0);
    SavePicture(T(), "strip_reading_tutorial");

    AnswerQuestion(false, false, [&](YesOrNoDialog& d) {
        EXPECT_FALSE(d.DontShowBox().Visible());
        EXPECT_TRUE(NoneAsBefore(FirstRow())) << "the whole row simulated";
        EXPECT_EQ(Heard(cvx::core::Sounds::kGlass), 1) << "the bell at the row's end";
        EXPECT_EQ(Heard(cvx::core::Sounds::kChicka), 15);
    });
    AnswerAlert(true);
    clock.AdvanceMs(5000);
    EXPECT_EQ(log, (std::vector<std::string>{"offer", "intro (cancel)", "again", "your turn (cancel)"}));
    // The practice: the simulated readings gone, the display as before.
    EXPECT_TRUE(W().fDoingTutorial);
    EXPECT_FALSE(W().fShowTorvanePicture);
    EXPECT_EQ(T().GetMode(), 1);
    EXPECT_TRUE(NoSimulatedReadings(FirstRow()));

    // The user reads the whole row in one stroke.
    AnswerAlert(true);
    for (int i = 0; i < 15; ++i) {
        cvx::fw::Dispatch([&] { T().DoGetMeas(false); });
        clock.AdvanceMs(100);
    }
    clock.AdvanceMs(300);
    EXPECT_EQ(log.back(), "good");
    EXPECT_FALSE(W().fDoingTutorial);
    EXPECT_NE(T().PromptText().Text(), kSimulating);
    EXPECT_EQ(T().fMeasRow, 0) << "the row is read again for real";
    EXPECT_EQ(T().fMeasColumn, 0);
}

class ShortPracticeRowTest : public StripReadingTutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShortPracticeRowTest, ARowCutShortOffersAnotherStroke) {
    const bool tryAgain = GetParam();
    OpenPage5();
    RunDemonstrationToPractice(true);
    ASSERT_TRUE(W().fDoingTutorial);
    log.clear();
    // Three patches, then the instrument stops: the window's timeout.
    for (int i = 0; i < 3; ++i) {
        cvx::fw::Dispatch([&] { T().DoGetMeas(false); });
        clock.AdvanceMs(100);
    }
    // The timeout's note holds the clock a moment before the question.
    AnswerQuestion(tryAgain);
    if (tryAgain) AnswerAlert(false);
    clock.AdvanceMs(3000);
    if (tryAgain) {
        EXPECT_EQ(log, (std::vector<std::string>{"bad", "your turn (cancel)"}));
    } else {
        EXPECT_EQ(log, (std::vector<std::string>{"bad"}));
    }
    EXPECT_FALSE(W().fDoingTutorial);
    EXPECT_NE(T().PromptText().Text(), kSimulating);
    EXPECT_EQ(T().fMeasColumn, 0) << "the row starts again";
    // Another result value changes nothing.
    cvx::fw::Dispatch([&] { W().DoTutorial4(7); });
    EXPECT_EQ(log.size(), tryAgain ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ShortPracticeRowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TriedAgainThenCancelled" : "NotAgain";
                         });

struct WayOut {
    const char* name;
    std::function<void(StripReadingTutorialTest&)> run;
    std::vector<std::string> expectLog;
    bool expectSimulated;  // the bell of a demonstration row was heard
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

class WayOutTest : public StripReadingTutorialTest, public ::testing::WithParamInterface<WayOut> {
public:
    Corvex3PrintApp& App() { return app; }
};

TEST_P(WayOutTest, EndsTheTutorialWithTheDisplayAsBefore) {
    OpenPage5();
    GetParam().run(*this);
    clock.AdvanceMs(300 + 10000);
    EXPECT_EQ(log, GetParam().expectLog);
    EXPECT_FALSE(W().fDoingTutorial);
    EXPECT_FALSE(W().fShowTorvanePicture);
    EXPECT_EQ(T().GetMode(), 1) << "the display mode from before the tutorial";
    EXPECT_EQ(T().ShowPopup().ListIndex(), 1);
    EXPECT_TRUE(NoSimulatedReadings(FirstRow()));
    // A window that has gone keeps the prompt it had.
    if (app.fTargetWindow != nullptr) {
        EXPECT_NE(T().PromptText().Text(), kSimulating);
    }
    EXPECT_EQ(Heard(cvx::core::Sounds::kGlass) > 0, GetParam().expectSimulated);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, WayOutTest,
    ::testing::Values(
        WayOut{"OfferDeclined",
               [](StripReadingTutorialTest& t) {
                   auto& w = static_cast<WayOutTest&>(t);
                   w.AnswerQuestion(false);
                   w.OpenWindow();
               },
               {"offer"},
               false},
        WayOut{"IntroductionCancelled",
               [](StripReadingTutorialTest& t) {
                   auto& w = static_cast<WayOutTest&>(t);
                   w.AnswerQuestion(true);
                   w.OpenWindow();
                   w.AnswerAlert(false);
               },
               {"offer", "intro (cancel)"},
               false},
        WayOut{"PracticeCancelled",
               [](StripReadingTutorialTest& t) { static_cast<WayOutTest&>(t).RunDemonstrationToPractice(false); },
               {"offer", "intro (cancel)", "again", "your turn (cancel)"},
               true},
        WayOut{"DemonstrationSeenTwice",
               [](StripReadingTutorialTest& t) {
                   auto& w = static_cast<WayOutTest&>(t);
                   w.AnswerQuestion(true);
                   w.OpenWindow();
                   w.AnswerAlert(true);
                   w.AnswerQuestion(true);
                   w.AnswerQuestion(false);
                   w.AnswerAlert(false);
               },
               {"offer", "intro (cancel)", "again", "again", "your turn (cancel)"},
               true},
        WayOut{"WindowClosedBeforeTheIntroduction",
               [](StripReadingTutorialTest& t) {
                   auto& w = static_cast<WayOutTest&>(t);
                   w.AnswerQuestion(true);
                   w.OpenWindow();
                   w.App().fTargetWindow = nullptr;
               },
               {"offer"},
               false}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return info.param.name; });

}  // namespace
}  // namespace cvx::wizard::testing
