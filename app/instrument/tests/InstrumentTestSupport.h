#pragma once
// Fakes of the controller's services and a staged tree in a temporary
// folder: bin/ (the executable's folder as the controller sees it) and
// Frameworks/ holding the driver under test as qvscdrv.so.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InstrumentServices.h"
#include "RB_JX3.h"
#include "RuntimeExceptions.h"
#include "SharedLibrary.h"
#include "StandInControl.h"

namespace cvx::instrument::testing {

namespace fs = std::filesystem;

// Alerts, sounds, beeps, quits and exception reports are recorded in order. torvane and pretend
// are returned as set. now is the clock the controller reads; tests move it by assigning to it.
class FakeApp : public InstrumentApplication {
public:
    std::vector<std::string> alerts;
    int quits = 0;
    std::vector<int> sounds;
    int beeps = 0;
    std::vector<std::pair<int, int>> reports;  // (module, location)
    std::vector<cvx::fw::ExceptionKind> reportKinds;
    std::array<std::int64_t, 5> torvane{1, 5, 10, 10, 1};
    bool pretend = false;
    // The starting clock, in seconds. Calibration times are compared against values derived from
    // it.
    double now = 1000000.0;
    int matchCalls = 0;

    void Alert(const std::string& message) override { alerts.push_back(message); }
    void Quit() override { ++quits; }
    void PlaySound(int n) override { sounds.push_back(n); }
    void Beep() override { ++beeps; }
    // Each report adds one entry to both reports and reportKinds, so the same index describes one
    // report.
    void HandleExceptionByCode(std::exception_ptr error, int module, int location) override {
        reports.emplace_back(module, location);
        reportKinds.push_back(cvx::fw::ClassifyException(error));
    }
    std::array<std::int64_t, 5> TorvaneConfig() const override { return torvane; }
    bool PretendCalibrated() const override { return pretend; }
    // A plain stand-in for the display transform: R = L, G = a + 128,
    // B = b + 128, truncated and clamped.
    bool MatchLabToRGB(float L, float a, float b, int& R, int& G, int& B, int kind) override {
        ++matchCalls;
        // Any kind other than 999 fails the test, but the conversion still runs. Example: L 52.5,
        // a 10.25, b -20.5 gives R 52, G 138 (138.25 truncated) and B 107 (107.5 truncated). An a
        // of -200 clamps G to 0.
        EXPECT_EQ(kind, 999);
        auto clamp = [](float v) { return std::clamp(static_cast<int>(v), 0, 255); };
        R = clamp(L);
        G = clamp(a + 128);
        B = clamp(b + 128);
        return true;
    }
    double NowSeconds() const override { return now; }
};

class FakeQuestion : public YesNoQuestion {
public:
    std::deque<bool> answers;  // an unscripted question is answered No
    std::vector<std::vector<std::string>> asked;  // prompt, no, yes
    bool Ask(const std::string& prompt, const std::string& no, const std::string& yes) override {
        asked.push_back({prompt, no, yes});
        // Scripted answers are used front first, one per question. The prompt and its two button
        // texts are recorded even when the question is unscripted.
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// RGB to Lab as (R, G, B) itself, so a ΔE is the distance of two colours;
// the checker expects `expected` for every chart colour.
class FakeEngine : public CheckerEngine {
public:
    // answer is returned unchanged. expected is written to the three outputs. chartColours logs
    // every colour asked about, in call order.
    std::int64_t answer = -1;
    std::array<std::int64_t, 3> expected{0, 0, 0};
    std::vector<std::array<std::int64_t, 3>> chartColours;
    int conversions = 0;
    std::int64_t InterpolatedEZRGB(std::int64_t r, std::int64_t g, std::int64_t b, std::int64_t& r2,
                                   std::int64_t& g2, std::int64_t& b2) override {
        chartColours.push_back({r, g, b});
        r2 = expected[0];
        g2 = expected[1];
        b2 = expected[2];
        return answer;
    }
    std::int64_t RGB2Lab(std::int64_t r, std::int64_t g, std::int64_t b, float& L, float& a,
                         float& bb) override {
        // Counts conversions and always reports success.
        ++conversions;
        L = static_cast<float>(r);
        a = static_cast<float>(g);
        bb = static_cast<float>(b);
        return 1;
    }
};

class FakeWindow : public CheckerWindow {
public:
    // Both flags are returned exactly as the test sets them. By default checking is on and the
    // window is not on the checker patches.
    bool checking = true;
    bool onCheckerPatches = false;
    bool EZChecking() const override { return checking; }
    bool IsInEZCheckerPatches() const override { return onCheckerPatches; }
};

// A temporary staged tree: <root>/bin and <root>/Frameworks/qvscdrv.so.
class StagedTree {
public:
    StagedTree() {
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/cvx-instrument-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        root = made;
        fs::create_directories(root / "bin");
        fs::create_directories(root / "Frameworks");
    }
    ~StagedTree() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root, ec);
    }
    // The destructor deletes the folder, so copies would remove the same tree twice.
    StagedTree(const StagedTree&) = delete;
    StagedTree& operator=(const StagedTree&) = delete;

    void DropDriver(const fs::path& library) {
        // overwrite_existing lets a test stage a driver again over an earlier copy.
        fs::copy_file(library, DriverPath(), fs::copy_options::overwrite_existing);
    }
    void WriteFixture(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the fixture file is
        // complete as soon as the call returns.
        std::ofstream(root / "Frameworks" / "qvscdrv.fixture") << text;
    }
    std::string BinFolder() const { return (root / "bin").string(); }
    fs::path DriverPath() const { return root / "Frameworks" / "qvscdrv.so"; }

    fs::path root;
};

// The stand-in's control functions, from the library the controller loaded.
class StandInControl {
public:
    // Opens the driver from its staged path, the same file the controller loads.
    explicit StandInControl(const fs::path& driver) : library_(driver.string()) {}

    // Fails the nth call of function, counting from this call and starting at 1, with code. For
    // example, FailCall("QVSC_Measure", 2) lets one Measure through and fails the next.
    void FailCall(const char* function, int nth, std::int64_t code = kTimeout) {
        library_.Function<StandIn_FailCall_t>("StandIn_FailCall")(function, nth, code);
    }
    void PressButton(int button) {
        library_.Function<StandIn_PressButton_t>("StandIn_PressButton")(button);
    }
    void WaitForPresses() {
        library_.Function<StandIn_WaitForPresses_t>("StandIn_WaitForPresses")();
    }
    std::vector<std::string> Calls() {
        // The zeroed 64 KiB buffer receives the log. c_str then stops at the first NUL, so only
        // the written text is split. Any text after the last newline is dropped.
        std::string buffer(1 << 16, '\0');
        library_.Function<StandIn_CallLog_t>("StandIn_CallLog")(buffer.data(),
                                                               static_cast<uint32_t>(buffer.size()));
        std::vector<std::string> calls;
        std::string line;
        for (char c : std::string(buffer.c_str())) {
            if (c == '\n') {
                calls.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return calls;
    }
    int CallsFromEventThread() {
        return library_.Function<StandIn_CallsFromEventThread_t>("StandIn_CallsFromEventThread")();
    }
    // Mirrors the output of StandIn_State. open arrives as an int32 and becomes true for any
    // non-zero value.
    struct State {
        std::array<uint8_t, 5> trigger{};
        std::array<int32_t, 2> autoTrigger{};
        int32_t mode = 0;
        bool open = false;
        int32_t lastCalibration = -1;
    };
    State Get() {
        State s;
        int32_t open = 0;
        library_.Function<StandIn_State_t>("StandIn_State")(s.trigger.data(), s.autoTrigger.data(),
                                                            &s.mode, &open, &s.lastCalibration);
        s.open = open != 0;
        return s;
    }
    const cvx::fw::SharedLibrary& Library() const { return library_; }

    // 0xE0000006 is narrowed to a signed 32-bit value before widening, so the 64-bit code is
    // negative rather than above 2^31.
    static constexpr std::int64_t kTimeout = static_cast<std::int32_t>(0xE0000006u);

private:
    cvx::fw::SharedLibrary library_;
};

// A controller over the stand-in driver in a staged tree.
class StandInTest : public ::testing::Test {
public:
    // The default instrument: model, firmware, unit, five trigger bytes and one reading line.
    // Tests append further reading or modes lines to it.
    static constexpr const char* kFixture =
        "model 1\n"
        "firmware 0x01020304\n"
        "unit 4660\n"
        "trigger 9 8 7 6 5\n"
        "reading 52.5 10.25 -20.5 20 30 40\n";

protected:
    // Stages the stand-in with `fixture` (none: no instrument attached).
    void Stage(const std::string& fixture) {
        tree.DropDriver(CVX_STANDIN_DRIVER);
        if (!fixture.empty()) tree.WriteFixture(fixture);
    }
    std::unique_ptr<RB_JX3> Make() {
        // The controller is made before control, so control is null until the first Make.
        auto jx3 = std::make_unique<RB_JX3>(app, question, engine, tree.BinFolder());
        control = std::make_unique<StandInControl>(tree.DriverPath());
        return jx3;
    }
    std::unique_ptr<RB_JX3> Connect(const std::string& fixture = kFixture) {
        Stage(fixture);
        return Make();
    }
    // The driver calls since the last look.
    std::vector<std::string> NewCalls() {
        std::vector<std::string> all = control->Calls();
        // seen_ counts the log lines already handed out. The first call therefore returns the
        // whole log.
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    FakeApp app;
    FakeQuestion question;
    FakeEngine engine;
    StagedTree tree;
    std::unique_ptr<StandInControl> control;

private:
    std::size_t seen_ = 0;
};

}  // namespace cvx::instrument::testing
