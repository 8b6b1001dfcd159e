// The callback bridge: engine alerts and progress through a stand-in engine,
// and the instrument button's hand-over through a stand-in driver.
#include <QPushButton>
#include <QTest>

#include "InputBlocker.h"
#include "ProfilingTestSupport.h"
#include "SpectroLib.h"

namespace cvx::profiling::testing {
namespace {

using cvx::fw::Dispatch;

std::int64_t RunStubBuild(const std::uint8_t* alertText) {
    return LoadedLibrary(EngineLibraryPath()).Function<std::int64_t (*)(const std::uint8_t*)>("Stub_RunBuild")(
        alertText);
}

// Records the steps; during each, the user clicks a button and types.
class ClickingProgress : public ProgressTarget {
public:
    explicit ClickingProgress(QPushButton& button) : fButton(button) {}
    std::vector<std::string> labels;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
    std::vector<bool> blocking;

    void DoProgress(const std::string& text, std::uint64_t step, std::uint64_t maxSteps) override {
        labels.push_back(text);
        steps.emplace_back(step, maxSteps);
        blocking.push_back(InputBlocker::IsBlocking());
        QTest::mouseClick(&fButton, Qt::LeftButton);
        QTest::keyClick(&fButton, Qt::Key_Space);
        QCoreApplication::processEvents();
    }

private:
    QPushButton& fButton;
};

class CallbacksTest : public ProfilingTest {
protected:
    CallbacksTest() {
        SetEngineLibraryPath(STUB_ENGINE);
        SetDriverLibraryPath(STUB_DRIVER);
    }
};

TEST_F(CallbacksTest, AProgressStepLetsEventsRunButKeepsTheUsersInputOut) {
    const bool quitting = false;
    SpectroLib lib(false, quitting);
    ASSERT_EQ(lib.GetMaxProgress(), 4);

    QPushButton button("Build");
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    ClickingProgress progress(button);
    Callbacks::SetProgressTarget(&progress);
    // A pending event of the application's own still runs during a step.
    bool posted = false;
    QMetaObject::invokeMethod(&button, [&posted] { posted = true; }, Qt::QueuedConnection);

    static const std::uint8_t kText[] = {5, 'B', 'o', 'o', 'm', '!'};
    ExpectAlertAnswer(false);
    EXPECT_EQ(RunStubBuild(kText), 0);

    EXPECT_EQ(progress.labels, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(progress.steps, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(progress.blocking, std::vector<bool>(4, true));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(posted);
    EXPECT_EQ(alerts, std::vector<std::string>{"Boom!"});
    // After the build the same input reaches the button again.
    EXPECT_FALSE(InputBlocker::IsBlocking());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CallbacksTest, AlertTextsAndTheUsersAnswer) {
    const bool quitting = false;
    SpectroLib lib(false, quitting);
    QPushButton button;
    ClickingProgress progress(button);
    Callbacks::SetProgressTarget(&progress);

    // A null alert text shows "????"; the answer is kept and returned.
    ExpectAlertAnswer(false);
    EXPECT_EQ(Callbacks::DoAlertCallback(0, nullptr, 1), 0);
    ASSERT_EQ(alerts, std::vector<std::string>{"????"});
    EXPECT_FALSE(Callbacks::UserCancel());

    static const std::uint8_t kEmpty[] = {0};
    ExpectAlertAnswer(true);
    EXPECT_EQ(Callbacks::DoAlertCallback(0, kEmpty, 1), 1);
    EXPECT_TRUE(Callbacks::UserCancel());
    // A progress step without text touches nothing and answers fUserCancel.
    EXPECT_EQ(Callbacks::DoProgressCallback(nullptr, 1, 4), 1);
    EXPECT_TRUE(progress.labels.empty());
}

TEST_F(CallbacksTest, AProgressStepWithoutAWizardIsReported) {
    const bool quitting = false;
    SpectroLib lib(false, quitting);
    std::vector<std::string> shown;
    ExpectAlert(shown);
    static const std::uint8_t kLabel[] = {1, '1'};
    std::uint8_t answer = 9;
    Dispatch([&] {
        answer = Callbacks::DoProgressCallback(kLabel, 1, 4);
        // The run is ending: the caller of the engine unwinds after the call.
        cvx::fw::UnwindIfQuitting();
        ADD_FAILURE() << "not unwound";
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(shown, std::vector<std::string>{CodedReport("NilObjectException", "[008:004]")});
}

TEST_F(CallbacksTest, RegisteringWithoutTheEngineIsReported) {
    SetEngineLibraryPath("/nonexistent/libCorvexPRINT.so");
    std::vector<std::string> shown;
    ExpectAlert(shown);
    std::int64_t result = 9;
    Dispatch([&] { result = Callbacks::DoSetupCallback(Callbacks::kAlert); });
    EXPECT_EQ(result, 9) << "the report ends the run";
    EXPECT_EQ(shown, std::vector<std::string>{CodedReport("FunctionNotFoundException", "[008:005]")});
    // Kinds without an engine function need no library.
    Callbacks::DoFreeCallback(Callbacks::kRGBToLab);
    Callbacks::DoFreeCallback(Callbacks::kLabToRGB);
    EXPECT_EQ(Callbacks::DoSetupCallback(Callbacks::kLabToRGB), 0);
}

}  // namespace
}  // namespace cvx::profiling::testing
