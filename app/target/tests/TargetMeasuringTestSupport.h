#pragma once
// Shared by the measuring tests: a chart window whose wizard holds an
// instrument controller over the real driver built on the simulated
// instrument (or playing a measured file back), a measurement file in a
// temporary folder written through a header record of its own, a virtual
// clock for the rewrite and strip timers, and a checker engine whose
// prediction is the chart colour itself.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AlertDialog.h"
#include "Clock.h"
#include "FakeDataFileHost.h"
#include "InstrumentTestSupport.h"
#include "RB_JX3.h"
#include "SimInstrument.h"
#include "TargetWindowTestSupport.h"
#include "TextCatalogue.h"
#include "XMLInfo.h"

namespace cvx::target::testing {

// RGB to Lab is (R, G, B) itself, so a distance of display colours is their
// CIE76 difference; once loaded, the checker predicts the chart colour.
class ChartColourChecker : public TargetCheckerEngine {
public:
    bool InitEZChecking() override {
        ++starts;
        started = true;
        loaded = false;
        return acceptStart;
    }
    std::int64_t SetEZCheckingRGBValues(const CheckerBlock& b) override {
        block = b;
        loaded = started;
        return loaded ? 0 : -1;
    }
    void FreeEZChecking() override {
        ++frees;
        started = loaded = false;
    }
    std::int64_t InterpolatedEZRGB(std::int64_t r, std::int64_t g, std::int64_t b, std::int64_t& r2,
                                   std::int64_t& g2, std::int64_t& b2) override {
        if (loaded) {
            r2 = r;
            g2 = g;
            b2 = b;
        }
        return -1;
    }
    std::int64_t RGB2Lab(std::int64_t r, std::int64_t g, std::int64_t b, float& L, float& a, float& bb) override {
        L = static_cast<float>(r);
        a = static_cast<float>(g);
        bb = static_cast<float>(b);
        return 1;
    }

    bool acceptStart = true;
    bool started = false, loaded = false;
    int starts = 0, frees = 0;
    CheckerBlock block{};
};

class TargetMeasuringTest : public TargetWindowTest {
protected:
    TargetMeasuringTest();
    ~TargetMeasuringTest() override;

    // Connects the controller to the simulated instrument (product 7: the
    // second model).
    void ConnectSim(int product = 3);
    // A controller with no instrument that plays `labs` back.
    void Emulate(const std::vector<cvx::profiling::LabColor>& labs);
    // A window that really measures (the base fixture's window records
    // readings instead of taking them).
    std::unique_ptr<TargetWindow> Make(Integer kind, bool embedded);
    // Every patch of `kind` unmeasured and white.
    void ResetLists(Integer kind);
    // The next reading of the simulated instrument.
    static void SetLab(double L, double a, double b);
    // A reading through the instrument's button, then the clock moves on.
    void Read(TargetWindow& window, int64_t thenMs = 100);
    // The measurement file as read back; nullopt when unreadable.
    std::optional<std::vector<cvx::profiling::LabColor>> ReadBack() const;
    // The file holds every patch of the lists (to hundredths).
    void ExpectFileHoldsTheLists() const;
    // The next alert is recorded and answered with OK.
    void ExpectAlert();

    cvx::fw::VirtualClock clock;
    cvx::instrument::testing::FakeApp instrumentApp;
    cvx::instrument::testing::FakeQuestion question;
    ChartColourChecker checker;
    cvx::instrument::testing::StagedTree tree;
    std::unique_ptr<cvx::instrument::RB_JX3> jx3;
    cvx::datafiles::testing::FakeApplication dataApp;
    cvx::datafiles::XMLInfo record{dataApp};
    std::vector<std::string> alerts;

private:
    void DropDriverOnce();
    class PlayedFile;
    std::unique_ptr<PlayedFile> played_;
    std::unique_ptr<cvx::instrument::EmulationJob> converter_;
    std::function<TargetCheckerEngine&()> savedEngine_;
    std::function<cvx::datafiles::XMLInfo&()> savedRecord_;
};

// Lab values of patch i, distinct from patch to patch, in hundredths.
cvx::profiling::LabColor PatchLab(Integer i);

}  // namespace cvx::target::testing
