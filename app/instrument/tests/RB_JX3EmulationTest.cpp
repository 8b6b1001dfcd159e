// Emulation: a measured file played back as readings, without an
// instrument.
#include <gtest/gtest.h>

#include <fstream>

#include "FakeDataFileHost.h"
#include "InstrumentTestSupport.h"
#include "MeasurementDataFile.h"
#include "RB_JX3.h"
#include "TextLineReader.h"
#include "XMLInfo.h"

namespace cvx::instrument::testing {
namespace {

// A data-only job holding the patches of a measurement data file.
class FileJob : public EmulationJob {
public:
    // Reads the file's header into an XMLInfo record, and the header's count tells ReadPatchLines
    // how many patch lines follow. When the patch lines cannot be read, the job keeps its earlier
    // list and answers false.
    bool Load(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        cvx::datafiles::TextLineReader reader(in);
        cvx::datafiles::XMLInfo record(app_);
        const std::int64_t count = record.ReadHeaderFromFile(reader, false);
        auto labs = cvx::datafiles::ReadPatchLines(record, reader, count);
        if (!labs) return false;
        labs_ = std::move(*labs);
        return true;
    }
    std::int64_t NumVals() const override { return static_cast<std::int64_t>(labs_.size()); }
    // Copies the patches to the front of list and leaves any entries after them unchanged.
    bool CopyLabArrayTo(std::vector<LabColor>& list) const override {
        if (list.size() - 1 < labs_.size()) return false;
        std::copy(labs_.begin(), labs_.end(), list.begin());
        return true;
    }
    // This job never converts colours; in the emulation tests the display colours come from the
    // converter passed alongside it.
    bool Lab2RGB(const LabColor&, std::uint32_t&) const override { return false; }
    // Shortens the list without telling the controller, as the shorter-file test needs.
    void KeepFirst(std::size_t n) { labs_.resize(n); }

private:
    // The application object the XMLInfo record is built with; it lives as long as the job.
    cvx::datafiles::testing::FakeApplication app_;
    std::vector<LabColor> labs_;
};

// Display colours as (L, a + 128, b + 128), clamped.
class PackingJob : public EmulationJob {
public:
    std::int64_t NumVals() const override { return 0; }
    bool CopyLabArrayTo(std::vector<LabColor>&) const override { return false; }
    // Truncates each value toward zero and then clamps it to 0..255. For example, Lab (50, -0.52,
    // 2.1) gives 50, 127.48 → 127 and 130.1 → 130, and (-5, 128, -128) gives 0, 256 → 255 and 0.
    bool Lab2RGB(const LabColor& lab, std::uint32_t& colour) const override {
        auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(static_cast<int>(v), 0, 255)); };
        // R goes in bits 16 to 23, G in bits 8 to 15 and B in bits 0 to 7; the measurements return
        // them as the three separate values seen in Entry.
        colour = c(lab.L) << 16 | c(lab.a + 128) << 8 | c(lab.b + 128);
        return true;
    }
};

class EmulationTest : public StandInTest {
protected:
    void SetUp() override {
        // With an empty fixture the constructor's open fails, so only emulation can make the
        // controller answer.
        Stage("");  // no instrument attached
        jx3 = Make();
        const auto file = tree.root / "measured.xml";
        // The golden file is copied into the tree, and the ASSERTs stop a test whose source did
        // not load its three patches.
        std::filesystem::copy_file(std::string(CVX_DATAFILES_FIXTURES) + "/v102_golden.xml", file);
        ASSERT_TRUE(source.Load(file));
        ASSERT_EQ(source.NumVals(), 3);
    }

    struct Got {
        double L, a, b;
        int64_t R, G, B;
        bool operator==(const Got&) const = default;
    };
    Got Measure(int64_t step, bool* success = nullptr) {
        // The sentinels -1 and 7, 8, 9 expose any output GetMeas leaves unwritten; no window is
        // passed, so no checker check runs.
        Got g{-1, -1, -1, 7, 8, 9};
        const bool ok = jx3->GetMeas(g.L, g.a, g.b, g.R, g.G, g.B, step, nullptr);
        if (success != nullptr) *success = ok;
        return g;
    }
    // The expected reading at each of the three positions, with its display colour as PackingJob
    // packs it.
    static Got Entry(int i) {
        const Got entries[] = {{50.0f, -0.52f, 2.1f, 50, 127, 130},
                               {-5.0f, 128.0f, -128.0f, 0, 255, 0},
                               {0, 0, 0, 0, 128, 128}};
        return entries[i];
    }

    FileJob source;
    PackingJob converter;
    std::unique_ptr<RB_JX3> jx3;
};

TEST_F(EmulationTest, PlaysTheMeasuredFileBackAndWrapsItsIndex) {
    EXPECT_FALSE(jx3->IsAlive(false));
    jx3->BecomeEmulation(true);
    jx3->SetEmulationFrom(&source, &converter);
    EXPECT_EQ(jx3->GetEmulationNumColors(), 3);
    EXPECT_TRUE(jx3->HasEmulatedColors());
    EXPECT_EQ(jx3->fRBProfilerRef, &converter);
    EXPECT_TRUE(jx3->IsAlive(true));
    EXPECT_TRUE(jx3->IsLoaded());
    EXPECT_TRUE(jx3->IsConnected());
    EXPECT_FALSE(jx3->IsEmulating());  // answers False whatever the state
    EXPECT_EQ(jx3->GetUnitID(), 0);

    jx3->SetEmulationIndex(0);
    // Each read with step 1 returns the entry at the current index and then advances it, so after
    // the last entry, 2, the index comes back to 0.
    for (const int expected : {0, 1, 2, 0, 1}) {
        EXPECT_EQ(jx3->GetEmulationIndex(), expected);
        bool ok = false;
        EXPECT_EQ(Measure(1, &ok), Entry(expected)) << expected;
        EXPECT_TRUE(ok);
    }
    // Backwards from 0 the index goes to the last reading.
    jx3->SetEmulationIndex(0);
    Measure(-1);
    EXPECT_EQ(jx3->GetEmulationIndex(), 2);
    // A step past the end starts again at 0.
    Measure(5);
    EXPECT_EQ(jx3->GetEmulationIndex(), 0);
    EXPECT_TRUE(app.reports.empty());
    // Nothing reached the driver beyond the constructor's open.
    EXPECT_EQ(control->Calls(), std::vector<std::string>{"QVSC_OpenConnection"});
}

// SetEmulationIndex ignores values outside 0..2. BumpEmulationIndex clamps instead of wrapping: +1
// from 2 stays at 2, -2 from 2 stops at 0, and -1 from 0 stays at 0, unlike the wrapping step of a
// reading.
TEST_F(EmulationTest, IndexMovesStayBelowTheListsUpperBound) {
    jx3->BecomeEmulation(true);
    jx3->SetEmulationFrom(&source, &converter);
    struct Move {
        bool set;
        int64_t value;
        int64_t from, to;
    };
    for (const Move& m : {Move{true, 2, 0, 2}, Move{true, 3, 1, 1}, Move{true, -1, 1, 1},
                          Move{false, 1, 1, 2}, Move{false, 1, 2, 2}, Move{false, -2, 2, 0},
                          Move{false, -1, 0, 0}}) {
        jx3->fEmulationColorIndex = m.from;
        if (m.set) {
            jx3->SetEmulationIndex(m.value);
        } else {
            jx3->BumpEmulationIndex(m.value);
        }
        EXPECT_EQ(jx3->GetEmulationIndex(), m.to) << m.set << " " << m.value << " from " << m.from;
    }
}

TEST_F(EmulationTest, WithoutReadingsAMidGrayComesBack) {
    jx3->BecomeEmulation(true);
    EXPECT_FALSE(jx3->HasEmulatedColors());
    bool ok = false;
    // With no source set, every reading is Lab (60, 0, 0) with colour (128, 128, 128), and it
    // still counts as a success.
    EXPECT_EQ(Measure(1, &ok), (Got{60, 0, 0, 128, 128, 128}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(app.sounds, (std::vector<int>{2, 0}));
}

TEST_F(EmulationTest, XYZReadingsAnswerFalseAndWriteNothing) {
    jx3->BecomeEmulation(true);
    jx3->SetEmulationFrom(&source, &converter);
    double X = -1, Y = -1, Z = -1;
    int64_t R = 1, G = 2, B = 3;
    // Emulation gives no XYZ: the call answers false, beeps once, plays only the first sound, and
    // leaves all six outputs untouched.
    EXPECT_FALSE(jx3->GetMeasXYZ(X, Y, Z, R, G, B, 1));
    EXPECT_EQ((std::array<double, 3>{X, Y, Z}), (std::array<double, 3>{-1, -1, -1}));
    EXPECT_EQ((std::array<int64_t, 3>{R, G, B}), (std::array<int64_t, 3>{1, 2, 3}));
    EXPECT_EQ(app.beeps, 1);
    EXPECT_EQ(app.sounds, std::vector<int>{2});
}

TEST_F(EmulationTest, CalibrationAndModesNeedNoInstrument) {
    jx3->BecomeEmulation(true);
    bool cancelled = true;
    EXPECT_TRUE(jx3->CalibrateBlack(cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(jx3->CalibrateWhite(cancelled));
    EXPECT_EQ(jx3->fWhiteCalTime, app.now);
    EXPECT_TRUE(jx3->IsFullyCalibrated());
    EXPECT_EQ(app.sounds, (std::vector<int>{2, 0, 2, 0}));
    jx3->fMode = 0x11;
    // Index 2 and the unknown index 9 both answer true, yet fMode keeps 0x11; only SetOutputMode
    // changes it, and GetOutputMode then returns that value.
    EXPECT_TRUE(jx3->SetOutputModeByIndex(2));
    EXPECT_TRUE(jx3->SetOutputModeByIndex(9));
    EXPECT_EQ(jx3->fMode, 0x11);
    EXPECT_TRUE(jx3->SetOutputMode(0x20));
    EXPECT_EQ(jx3->fMode, 0x20);
    int64_t mode = 0;
    EXPECT_TRUE(jx3->GetOutputMode(mode));
    EXPECT_EQ(mode, 0x20);
    EXPECT_TRUE(jx3->SetADCSamplingRate(0));
    EXPECT_EQ(control->Calls(), std::vector<std::string>{"QVSC_OpenConnection"});
}

TEST_F(EmulationTest, LeavingEmulationFreesTheReadings) {
    jx3->BecomeEmulation(true);
    jx3->SetEmulationFrom(&source, &converter);
    jx3->SetEmulationIndex(2);
    // Leaving emulation keeps one entry in each list, not zero, and the index and count go back to
    // 0.
    jx3->BecomeEmulation(false);
    EXPECT_FALSE(jx3->fIsEmulation);
    EXPECT_EQ(jx3->GetEmulationNumColors(), 0);
    EXPECT_EQ(jx3->GetEmulationIndex(), 0);
    EXPECT_EQ(jx3->fEmulationLabList.size(), 1u);
    EXPECT_EQ(jx3->fEmulationColorList.size(), 1u);
    EXPECT_FALSE(jx3->HasEmulatedColors());
    EXPECT_FALSE(jx3->IsAlive(false));
}

TEST_F(EmulationTest, WithoutAConverterTheColoursAreBlack) {
    jx3->BecomeEmulation(true);
    jx3->SetEmulationFrom(&source, &converter);
    // Setting the source again with no converter keeps the Lab values and makes every colour 0.
    jx3->SetEmulationFrom(&source, nullptr);
    Got first = Entry(0);
    first.R = first.G = first.B = 0;
    EXPECT_EQ(Measure(1), first);
}

TEST_F(EmulationTest, AMissingSourceIsReported) {
    // A null source is reported as {5, 25} even while emulation is off, and it leaves the count at
    // 0.
    jx3->SetEmulationFrom(nullptr, &converter);
    EXPECT_EQ(app.reports, (std::vector<std::pair<int, int>>{{5, 25}}));
    EXPECT_EQ(jx3->GetEmulationNumColors(), 0);
}

TEST_F(EmulationTest, AnIndexLeftBeyondAShorterFileIsReportedNotRead) {
    jx3->BecomeEmulation(true);
    jx3->SetEmulationFrom(&source, &converter);
    jx3->SetEmulationIndex(2);
    source.KeepFirst(1);  // a shorter file; the index is not rewound
    jx3->SetEmulationFrom(&source, &converter);
    bool ok = true;
    // Index 2 is left past the single remaining entry, so the reading fails with an OutOfBounds
    // report instead of being read; setting the index back to 0 makes readings work again.
    Measure(1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(app.reports, (std::vector<std::pair<int, int>>{{5, 12}}));
    EXPECT_EQ(app.reportKinds, std::vector<cvx::fw::ExceptionKind>{cvx::fw::ExceptionKind::OutOfBounds});
    jx3->SetEmulationIndex(0);
    EXPECT_EQ(Measure(1), Entry(0));
}

}  // namespace
}  // namespace cvx::instrument::testing
