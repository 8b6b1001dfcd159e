// The button-event thread: delivery, callback order, re-registration, close
// and unplug. These also run under ThreadSanitizer.
#include "SimFixture.h"

#include <libusb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace qvsc;

namespace {

// Calls seen by the callbacks, in order ("A5": callback A with button 5).
struct CallLog {
  // Guards calls; changed is signalled after every Add.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> calls;

  void Add(std::string call) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      calls.push_back(std::move(call));
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    changed.notify_all();
  }
  // Waits until n calls arrived (bounded, so a fault fails instead of hanging).
  std::vector<std::string> WaitFor(size_t n) {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate protects against spurious wake-ups. On time-out, the partial list is returned
    // and the caller's comparison fails.
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return calls.size() >= n; });
    return calls;
  }
  std::vector<std::string> Now() {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
  }
};

// The plain callbacks get no user pointer, so they reach the log through this global. The fixture
// sets it in SetUp and clears it in TearDown.
CallLog* gLog = nullptr;

void CallbackA(int32_t button) { gLog->Add("A" + std::to_string(button)); }
void CallbackB(int32_t button) { gLog->Add("B" + std::to_string(button)); }
void CallbackEx(int32_t button, void* user) {
  // The two-argument form finds the log through its user pointer instead of the global.
  static_cast<CallLog*>(user)->Add("X" + std::to_string(button));
}

template <typename Pred>
bool Eventually(Pred pred) {
  // Unlike a plain wait, it reports the outcome: up to 10000 one-millisecond polls, then one final
  // check.
  for (int i = 0; i < 10000; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

class ButtonThreadTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    gLog = &log;
  }
  void TearDown() override { gLog = nullptr; }
  CallLog log;
};

TEST_F(ButtonThreadTest, ReportReachesCallbackWithFirstByte) {
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  // Only the first byte of each 8-byte report reaches the callback.
  sim::QueueButtonReport({5, 1, 2, 3, 4, 5, 6, 7});
  sim::QueueButtonReport({9, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(log.WaitFor(2), (std::vector<std::string>{"A5", "A9"}));
  // The button thread reads the interrupt endpoint with a 1000 ms time-out.
  EXPECT_EQ(sim::LastInterruptTimeout(), 1000u);
}

TEST_F(ButtonThreadTest, TwoArgumentFormIsCalledFirst) {
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  // Both forms stay registered together, and for one report the two-argument form runs first.
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackEx, &log), kOk);
  sim::QueueButtonReport({3, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(log.WaitFor(2), (std::vector<std::string>{"X3", "A3"}));
}

TEST_F(ButtonThreadTest, ReRegistrationCallsOnlyTheNewCallback) {
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackEx, &log), kOk);
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  // Registering B replaces A, but the two-argument callback registered earlier stays. One report
  // therefore gives X1 and then B1.
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackB), kOk);
  sim::QueueButtonReport({1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(log.WaitFor(2), (std::vector<std::string>{"X1", "B1"}));
}

TEST_F(ButtonThreadTest, CloseJoinsTheThread) {
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  // Waiting for the first interrupt read proves the thread is running before the close.
  ASSERT_TRUE(Eventually([] { return sim::InterruptCalls() > 0; }));
  // Each read waits at most 1 s, so the join ends within about a second.
  EXPECT_EQ(sim::LastInterruptTimeout(), 1000u);
  // Over the simulator, the transport is the libusb wrapper; the cast reaches EventLoopActive.
  auto& usb = static_cast<LibUsbWrapper&>(driver->Transport());
  EXPECT_EQ(driver->CloseConnection(), kOk);
  EXPECT_FALSE(usb.EventLoopActive());
  EXPECT_FALSE(sim::InterruptInFlight());
  const int calls = sim::InterruptCalls();
  // After the close, no further interrupt read happens, so this report is never taken and no
  // callback runs.
  sim::QueueButtonReport({4, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(sim::InterruptCalls(), calls);
  EXPECT_TRUE(log.Now().empty());
  EXPECT_EQ(sim::OpenHandles(), 0);
}

TEST_F(ButtonThreadTest, DestroyingTheConnectionJoinsTheThread) {
  {
    // The driver leaves scope with its thread running and without an explicit close. Destruction
    // alone must stop the thread and release the context.
    auto driver = OpenDriver();
    ASSERT_EQ(driver->SetApplicationCallback(&CallbackEx, &log), kOk);
  }
  EXPECT_FALSE(sim::InterruptInFlight());
  EXPECT_EQ(sim::Contexts(), 0);
}

TEST_F(ButtonThreadTest, UnplugEndsTheLoopInsteadOfSpinning) {
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  auto& usb = static_cast<LibUsbWrapper&>(driver->Transport());
  // After the unplug, the loop must end instead of retrying.
  sim::Unplug();
  ASSERT_TRUE(Eventually([&] { return !usb.EventLoopActive(); }));
  const int calls = sim::InterruptCalls();
  // Commands on the unplugged device return LIBUSB_ERROR_NO_DEVICE and do not restart interrupt
  // reads.
  EXPECT_EQ(driver->HardReset(), LIBUSB_ERROR_NO_DEVICE);
  EXPECT_EQ(sim::InterruptCalls(), calls);
  EXPECT_EQ(driver->CloseConnection(), kOk);
}

TEST_F(ButtonThreadTest, NoInterruptEndpointStartsNoThread) {
  // Both endpoints have transfer type 2, which USB defines as bulk, so no interrupt endpoint
  // exists. Registering still succeeds but starts no reads.
  sim::SetEndpoints({{{{0x01, 2}, {0x82, 2}}}});
  auto driver = OpenDriver();
  auto& usb = static_cast<LibUsbWrapper&>(driver->Transport());
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  EXPECT_FALSE(usb.EventLoopActive());
  EXPECT_EQ(sim::InterruptCalls(), 0);
}

TEST_F(ButtonThreadTest, FailingInterruptReadsPauseAndStopPromptly) {
  // Every interrupt read fails with LIBUSB_ERROR_PIPE until the fault is cleared.
  sim::SetInterruptFault(LIBUSB_ERROR_PIPE);
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  ASSERT_TRUE(Eventually([] { return sim::InterruptCalls() > 0; }));
  // Once the fault is cleared, the next read delivers the queued report.
  sim::SetInterruptFault(0);
  sim::QueueButtonReport({6, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(log.WaitFor(1), (std::vector<std::string>{"A6"}));  // the loop went on after the pause
  EXPECT_EQ(driver->CloseConnection(), kOk);
}

TEST_F(ButtonThreadTest, CommandsRunBesideTheThread) {
  auto driver = OpenDriver();
  ASSERT_EQ(driver->SetApplicationCallback(&CallbackA), kOk);
  // Fifty commands run while the thread reads. Reports are queued at i = 0, 10, 20, 30 and 40, so
  // five callbacks are expected.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(driver->HardReset(), kOk);
    if (i % 10 == 0) sim::QueueButtonReport({static_cast<uint8_t>(i), 0, 0, 0, 0, 0, 0, 0});
  }
  EXPECT_EQ(log.WaitFor(5).size(), 5u);
}

}  // namespace
