// The instrument button's hand-over from the driver's event thread, through
// a stand-in driver that presses from a thread of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "ButtonHandOver.h"
#include "Callbacks.h"
#include "EngineLibrary.h"

namespace cvx::profiling::testing {
namespace {

// A hand-over made of atomics only: Pump() runs what a 1 ms timer would.
class AtomicHandOver : public ButtonHandOver {
public:
    std::atomic<bool> ready{false};
    std::atomic<bool> armed{false};
    std::atomic<int> presses{0};
    int runs = 0;

    void MakeReady() override {
        armed = false;
        ready = true;
    }
    void HandPress() noexcept override {
        presses.fetch_add(1);
        if (ready.load()) armed.store(true);
    }
    // The timer's action on the main thread.
    void Pump() {
        if (armed.exchange(false)) ++runs;
    }
};

class ButtonHandOverTest : public ::testing::Test {
protected:
    ButtonHandOverTest() {
        SetDriverLibraryPath(STUB_DRIVER);
        Callbacks::Reset();
    }
    ~ButtonHandOverTest() override { Callbacks::Reset(); }
};

TEST_F(ButtonHandOverTest, TheButtonIsHandedOverOnlyWhenReady) {
    auto pressFromThread = [] {
        LoadedLibrary(DriverLibraryPath()).Function<void (*)(int)>("Stub_PressFromThread")(1);
    };
    // Before the first set-up a press does nothing.
    Callbacks::DoMouseClickCallback(1);
    EXPECT_EQ(Callbacks::CurrentButtonHandOver(), nullptr);

    std::vector<std::shared_ptr<AtomicHandOver>> made;
    Callbacks::SetButtonHandOverFactory([&made] {
        made.push_back(std::make_shared<AtomicHandOver>());
        return made.back();
    });
    Callbacks::DoSetupJX3MouseClickCallback();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(Callbacks::CurrentButtonHandOver(), made[0]);
    EXPECT_TRUE(made[0]->ready);

    // Two presses before the timer runs give one run.
    pressFromThread();
    pressFromThread();
    made[0]->Pump();
    made[0]->Pump();
    EXPECT_EQ(made[0]->runs, 1);
    EXPECT_EQ(made[0]->presses, 2);

    // A new set-up replaces the hand-over; the driver keeps calling the bridge.
    Callbacks::DoSetupJX3MouseClickCallback();
    ASSERT_EQ(made.size(), 2u);
    pressFromThread();
    EXPECT_EQ(made[0]->presses, 2);
    EXPECT_EQ(made[1]->presses, 1);
    EXPECT_EQ(LoadedLibrary(DriverLibraryPath()).Function<int (*)()>("Stub_Registrations")(), 2);
}

TEST_F(ButtonHandOverTest, PressesOnTheDriversThreadWhileTheMainThreadReplacesTheHandOver) {
    std::vector<std::shared_ptr<AtomicHandOver>> made;
    Callbacks::SetButtonHandOverFactory([&made] {
        made.push_back(std::make_shared<AtomicHandOver>());
        return made.back();
    });
    Callbacks::DoSetupJX3MouseClickCallback();
    const auto& driver = LoadedLibrary(DriverLibraryPath());
    driver.Function<void (*)(int)>("Stub_StartPressing")(2000);
    for (int i = 0; i < 50; ++i) {
        Callbacks::DoSetupJX3MouseClickCallback();
        made.back()->Pump();
    }
    driver.Function<void (*)()>("Stub_JoinPresser")();
    int presses = 0;
    for (const auto& handOver : made) presses += handOver->presses;
    EXPECT_EQ(presses, 2000);
}

TEST_F(ButtonHandOverTest, TheStagedDriverWithoutAnInstrumentStillGetsAHandOver) {
    SetDriverLibraryPath(std::string(CVX_STAGE_DIR) + "/Frameworks/qvscdrv.so");
    auto handOver = std::make_shared<AtomicHandOver>();
    Callbacks::SetButtonHandOverFactory([handOver] { return handOver; });
    Callbacks::DoSetupJX3MouseClickCallback();
    EXPECT_EQ(Callbacks::CurrentButtonHandOver(), handOver);
    EXPECT_TRUE(handOver->ready);
    EXPECT_EQ(handOver->presses, 0);
}

}  // namespace
}  // namespace cvx::profiling::testing
