/*
 * Sets up the measuring tests' fixture, in which a chart window measures through an instrument
 * controller and writes a measurement file that the test can read back. The constructor points the
 * window's engine and header-record sources at the fixture's own checker and record, and the
 * destructor restores the saved sources. ConnectSim or Emulate must run before a window measures:
 * each builds a fresh controller and sets host.jx3 to it. ConnectSim talks to the simulated
 * instrument, while Emulate plays a list of Lab values back through PlayedFile and converts them
 * with PackingJob. Make builds the window over the fixture's colour and Lab lists, and ReadBack
 * parses the written file so it can be compared with those lists.
 */
#include "TargetMeasuringTestSupport.h"

#include <fstream>

#include "MeasurementDataFile.h"
#include "TextLineReader.h"

namespace cvx::target::testing {
namespace {

// Lab as the instrument sends it: 1/65535 units, lightness above 8 carried
// 16 higher.
int32_t LabUnits(double v, bool lightness = false) {
    // Worked example: L 50 becomes (50 + 16) * 65535 = 4325310, L 5 stays 5 * 65535 = 327675
    // because it is not above 8, and a of -1 becomes -65535.
    return static_cast<int32_t>(std::lround((lightness && v > 8 ? v + 16 : v) * 65535));
}

// Display colours (L, a + 128, b + 128), clamped, like the controller's
// fake display conversion.
class PackingJob : public cvx::instrument::EmulationJob {
public:
    // Holds no values of its own and refuses to copy; it serves only as the colour converter.
    std::int64_t NumVals() const override { return 0; }
    bool CopyLabArrayTo(std::vector<cvx::instrument::LabColor>&) const override { return false; }
    bool Lab2RGB(const cvx::instrument::LabColor& lab, std::uint32_t& colour) const override {
        // Each channel is truncated to an int, then clamped to 0..255.
        auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(static_cast<int>(v), 0, 255)); };
        // Example: Lab (50.7, -10, 130) gives bytes 50, 118 and 255 (258 clamped), which is
        // 0x3276FF.
        colour = c(lab.L) << 16 | c(lab.a + 128) << 8 | c(lab.b + 128);
        return true;
    }
};

}  // namespace

// The measured file's patches as a data-only job.
class TargetMeasuringTest::PlayedFile : public cvx::instrument::EmulationJob {
public:
    explicit PlayedFile(std::vector<cvx::profiling::LabColor> labs) : labs_(std::move(labs)) {}
    std::int64_t NumVals() const override { return static_cast<std::int64_t>(labs_.size()); }
    bool CopyLabArrayTo(std::vector<cvx::instrument::LabColor>& list) const override {
        // The list needs room for one entry more than the stored values; otherwise nothing is
        // copied and the call fails. Entries past the copied ones are left as they were.
        if (list.size() < labs_.size() + 1) return false;
        std::copy(labs_.begin(), labs_.end(), list.begin());
        return true;
    }
    // Display conversion is left to PackingJob, so this job refuses it.
    bool Lab2RGB(const cvx::instrument::LabColor&, std::uint32_t&) const override { return false; }

private:
    std::vector<cvx::profiling::LabColor> labs_;
};

// Example: i = 3 gives L 41.25, a -0.5 and b 5.25. L always lies between 20.25 and 89.25.
cvx::profiling::LabColor PatchLab(Integer i) {
    return {static_cast<float>(20 + (i * 7) % 70) + 0.25f, static_cast<float>((i * 13) % 81 - 40) + 0.5f,
            static_cast<float>((i * 17) % 91 - 45) - 0.75f};
}

TargetMeasuringTest::TargetMeasuringTest() {
    // The simulator is reset before the sources are swapped, so no earlier test's readings carry
    // over.
    sim::Reset();
    savedEngine_ = TargetWindow::EngineSource();
    savedRecord_ = TargetWindow::HeaderRecordSource();
    // Both lambdas capture this, so the sources are only valid while the fixture lives; the
    // destructor puts the saved ones back.
    TargetWindow::EngineSource() = [this]() -> TargetCheckerEngine& { return checker; };
    TargetWindow::HeaderRecordSource() = [this]() -> cvx::datafiles::XMLInfo& { return record; };
    host.measFile = tree.root / "Print" / "Luster.xml";
    std::filesystem::create_directories(host.measFile.parent_path());
    app.fSettings.fAllowEZChecking = false;
}

TargetMeasuringTest::~TargetMeasuringTest() {
    // The host's pointer is cleared before the controller is destroyed, so it never points at a
    // freed controller.
    host.jx3 = nullptr;
    jx3.reset();
    TargetWindow::EngineSource() = savedEngine_;
    TargetWindow::HeaderRecordSource() = savedRecord_;
}

void TargetMeasuringTest::DropDriverOnce() {
    // The loaded library must not be overwritten: a new controller closes
    // the old connection and loads the same file again.
    host.jx3 = nullptr;
    jx3.reset();
    // The driver is copied only when it is absent.
    if (!std::filesystem::exists(tree.DriverPath())) tree.DropDriver(CVX_SIM_DRIVER);
}

void TargetMeasuringTest::ConnectSim(int product) {
    // The product is set before the controller is built, which is when the connection is made.
    sim::SetProduct(static_cast<uint16_t>(product));
    DropDriverOnce();
    jx3 = std::make_unique<cvx::instrument::RB_JX3>(instrumentApp, question, checker, tree.BinFolder());
    // If this assertion fails, the function returns and host.jx3 is left unset.
    ASSERT_TRUE(jx3->IsAlive(false));
    host.jx3 = jx3.get();
    host.torvane = jx3->IsTorvane();
}

void TargetMeasuringTest::Emulate(const std::vector<cvx::profiling::LabColor>& labs) {
    // Marking the instrument absent leaves the controller with only the played-back values.
    sim::SetPresent(false);
    DropDriverOnce();
    jx3 = std::make_unique<cvx::instrument::RB_JX3>(instrumentApp, question, checker, tree.BinFolder());
    // The destructor resets jx3 in its body, before these members are destroyed, so the controller
    // never outlives the jobs it was handed.
    played_ = std::make_unique<PlayedFile>(labs);
    converter_ = std::make_unique<PackingJob>();
    jx3->BecomeEmulation(true);
    jx3->SetEmulationFrom(played_.get(), converter_.get());
    ASSERT_EQ(jx3->GetEmulationNumColors(), static_cast<std::int64_t>(labs.size()));
    host.jx3 = jx3.get();
}

std::unique_ptr<TargetWindow> TargetMeasuringTest::Make(Integer kind, bool embedded) {
    // Lists the test has already filled are kept; only empty lists are reset.
    if (colours.empty()) ResetLists(kind);
    auto window = std::make_unique<TargetWindow>(Parameters(kind, embedded), colours, labs, host);
    // The host keeps a raw pointer, while the caller owns the window.
    host.target = window.get();
    return window;
}

void TargetMeasuringTest::ResetLists(Integer kind) {
    const ChartKindInfo* info = FindChartKind(kind);
    const auto count = static_cast<size_t>(info->patches);
    // Every patch starts white with Lab (100, 0, 0), the same size as the kind's patch count.
    colours.assign(count, MakeColor(255, 255, 255));
    labs.assign(count, cvx::profiling::LabColor(100, 0, 0));
}

void TargetMeasuringTest::SetLab(double L, double a, double b) {
    sim::SetLabReading(LabUnits(L, true), LabUnits(a), LabUnits(b));
}

void TargetMeasuringTest::Read(TargetWindow& window, int64_t thenMs) {
    // After the reading, the virtual clock moves on by thenMs (100 by default), so any timers due
    // within that span can run.
    window.DoGetMeas(false);
    clock.AdvanceMs(thenMs);
}

std::optional<std::vector<cvx::profiling::LabColor>> TargetMeasuringTest::ReadBack() const {
    std::ifstream in(host.measFile, std::ios::binary);
    if (!in) return std::nullopt;
    cvx::datafiles::TextLineReader reader(in);
    cvx::datafiles::testing::FakeApplication readerApp;
    cvx::datafiles::XMLInfo header(readerApp);
    const std::int64_t count = header.ReadHeaderFromFile(reader, false);
    // A header whose patch count differs from the lists yields nullopt rather than a partial list.
    if (count != static_cast<std::int64_t>(labs.size())) return std::nullopt;
    return cvx::datafiles::ReadPatchLines(header, reader, count);
}

void TargetMeasuringTest::ExpectFileHoldsTheLists() const {
    const auto read = ReadBack();
    ASSERT_TRUE(read.has_value()) << "a complete file of " << labs.size() << " patches";
    for (size_t i = 0; i < labs.size(); ++i) {
        // The 0.0051 tolerance accepts values written to hundredths.
        ASSERT_NEAR((*read)[i].L, labs[i].L, 0.0051) << "patch " << i;
        ASSERT_NEAR((*read)[i].a, labs[i].a, 0.0051) << "patch " << i;
        ASSERT_NEAR((*read)[i].b, labs[i].b, 0.0051) << "patch " << i;
    }
}

void TargetMeasuringTest::ExpectAlert() {
    // Records the alert's text, or "(not an alert)" for any other window, and pushes OK only on a
    // real alert.
    script.Answer([this](cvx::fw::Window& w) {
        auto* alert = dynamic_cast<AlertDialog*>(&w);
        alerts.push_back(alert != nullptr ? alert->AlertText().Text() : "(not an alert)");
        if (alert != nullptr) alert->OKButton().Push();
    });
}

}  // namespace cvx::target::testing
