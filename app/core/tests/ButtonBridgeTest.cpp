// The instrument button hand-over from a driver-like thread to the main
// thread. Runs under ThreadSanitizer too: the posting is a plain queue here,
// so every access the test makes is instrumented.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "ButtonPushTimer.h"
#include "InstrumentButtonBridge.h"

using cvx::core::ButtonPushTimer;
using cvx::core::InstrumentButtonBridge;

namespace {

// The main thread's event queue as the bridge sees it.
class MainQueue {
public:
    void Post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
        ++posted_;
    }
    // Runs what is queued; the number of functions run.
    int Drain() {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(queue_);
        }
        for (auto& fn : batch) fn();
        return static_cast<int>(batch.size());
    }
    int Queued() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(queue_.size());
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    int posted_ = 0;
};

class ButtonBridgeTest : public ::testing::Test {
protected:
    ButtonBridgeTest() {
        bridge.SetPosterForTesting([this](std::function<void()> fn) { queue.Post(std::move(fn)); });
        ButtonPushTimer::FrontWindowSource() = [this] {
            ++actions;  // the instrument action asks for the front window once
            return static_cast<cvx::fw::Window*>(nullptr);
        };
    }
    ~ButtonBridgeTest() override {
        bridge.Uninstall();
        bridge.SetPosterForTesting(nullptr);
    }
    InstrumentButtonBridge& bridge = InstrumentButtonBridge::Instance();
    MainQueue queue;
    cvx::fw::VirtualClock clock;
    int actions = 0;
};

TEST_F(ButtonBridgeTest, APressBeforeInstallationIsDropped) {
    bridge.Uninstall();
    InstrumentButtonBridge::OnButtonPress(1);
    queue.Drain();
    clock.AdvanceMs(5);
    EXPECT_EQ(actions, 0);
}

TEST_F(ButtonBridgeTest, PressesBeforeTheHandOverMergeIntoOneAction) {
    bridge.Install();
    for (int i = 0; i < 5; ++i) InstrumentButtonBridge::OnButtonPressEx(i, nullptr);
    EXPECT_EQ(queue.Queued(), 1);
    queue.Drain();
    clock.AdvanceMs(1);
    EXPECT_EQ(actions, 1);
    // A later press is a new action.
    InstrumentButtonBridge::OnButtonPress(0);
    queue.Drain();
    clock.AdvanceMs(1);
    EXPECT_EQ(actions, 2);
}

TEST_F(ButtonBridgeTest, AHammeringDriverThreadGivesOneActionPerBatchWithoutRaces) {
    bridge.Install();
    std::atomic<bool> stop{false};
    std::atomic<int> presses{0};
    std::thread driver([&] {
        while (!stop.load()) {
            InstrumentButtonBridge::OnButtonPress(presses.fetch_add(1) & 0xFF);
            std::this_thread::yield();
        }
    });
    int batches = 0;
    while (batches < 200) {
        int delivered = queue.Drain();
        EXPECT_LE(delivered, 1);  // at most one hand-over waits
        if (delivered == 1) {
            ++batches;
            int before = actions;
            clock.AdvanceMs(1);
            EXPECT_EQ(actions, before + 1);
        } else {
            std::this_thread::yield();
        }
    }
    stop.store(true);
    driver.join();
    queue.Drain();
    clock.AdvanceMs(1);
    EXPECT_GE(presses.load(), batches);
    EXPECT_LE(actions, batches + 1);
}

}  // namespace
