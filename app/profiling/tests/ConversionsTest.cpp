// Colour conversions through the staged engine and the working-space
// profiles of the staged tree, and the reading of profile files.
#include <filesystem>
#include <functional>

#include "ChartServices.h"
#include "Profiler.h"
#include "ProfilingTestSupport.h"
#include "ReaderTestSupport.h"
#include "Target.h"
#include "TargetOwner.h"
#include "TargetPatch.h"

namespace cvx::profiling::testing {
namespace {

using cvx::fw::Dispatch;

// Builds a path into the staged tree's Defs resources folder, so these tests read the profiles
// staged under CVX_STAGE_DIR.
std::string Defs(const std::string& name) { return std::string(CVX_STAGE_DIR) + "/Support/Resources/Defs/" + name; }

// Each test makes its own Profiler on the shared host; a second constructor argument of true makes
// the job data-only, and such a job refuses every conversion.
class ConversionsTest : public ProfilingTest {
protected:
    const std::string rgb = Defs("RGB.icc");
    const std::string lab = Defs("Lab.icc");
    const std::string preview = Defs("Adobe RGB (1998).icc");
    // A file that is no profile, and an empty one.
    void TempFolderForProfiles() {
        // Only tests that need unusable profiles call this: junk has bytes but is no profile, and
        // empty has zero bytes.
        junk = (folder.Path() / "junk.icc").string();
        empty = (folder.Path() / "empty.icc").string();
        WriteBytes(junk, "no profile at all");
        WriteBytes(empty, "");
    }
    cvx::datafiles::testing::TempFolder folder;
    std::string junk;
    std::string empty;
};

TEST_F(ConversionsTest, RGBToLabThroughTheEnginesSetUp) {
    Profiler job(host, false);
    float L = -1, a = -1, b = -1;
    // Before a set-up the engine refuses and nothing is written.
    EXPECT_FALSE(job.RGB2Lab(255, 255, 255, L, a, b));
    EXPECT_EQ(L, -1.0f);
    ASSERT_TRUE(job.UseRGBSetup(rgb, lab, preview));
    ASSERT_TRUE(job.RGB2Lab(255, 255, 255, L, a, b));
    // Pure white must come out within one unit of L 100.
    EXPECT_NEAR(L, 100.0f, 1.0f);

    // The packed form takes its three bytes and ignores the top one.
    LabColor fromPacked, fromTop, fromObject, fromValues;
    // 0xFF8040 unpacks to R 255, G 128, B 64, the same channels the object and three-value forms
    // get below, so all four results must match exactly.
    ASSERT_TRUE(job.RGB2Lab(PackedColor{0xFF8040}, fromPacked));
    // A top byte of 0x7F must change nothing: the result equals the packed form without it.
    ASSERT_TRUE(job.RGB2Lab(PackedColor{0x7FFF8040}, fromTop));
    ASSERT_TRUE(job.RGB2Lab(RGBColor(255, 128, 64), fromObject));
    ASSERT_TRUE(job.RGB2Lab(255, 128, 64, fromValues.L, fromValues.a, fromValues.b));
    EXPECT_EQ(fromPacked, fromTop);
    EXPECT_EQ(fromPacked, fromObject);
    EXPECT_EQ(fromPacked, fromValues);
    EXPECT_GT(fromPacked.a, 10.0f) << "an orange";

    // A first profile the engine cannot open: refused, and so is RGB2Lab.
    TempFolderForProfiles();
    // A failed set-up also ends the earlier good one: RGB2Lab, which worked before, now refuses
    // and leaves kept as it was.
    EXPECT_FALSE(job.UseRGBSetup(junk, lab, preview));
    LabColor kept(1, 2, 3);
    EXPECT_FALSE(job.RGB2Lab(RGBColor(300, -5, 0), kept));
    EXPECT_EQ(kept, LabColor(1, 2, 3));
}

TEST_F(ConversionsTest, LabToDisplayThroughTheApplicationsTransform) {
    // Lab2RGB goes through the host's transform, so it works without any UseRGBSetup.
    Profiler job(host, false);
    RGBColor swatch(1, 1, 1);
    PackedColor packed = 0x123456;
    ASSERT_TRUE(job.Lab2RGB(LabColor(50, 10, -10), swatch));
    ASSERT_TRUE(job.Lab2RGB(LabColor(50, 10, -10), packed));
    // Both output forms carry the same colour: the packed value equals the object's three channels
    // packed.
    EXPECT_EQ(packed, PackRGB(swatch.R, swatch.G, swatch.B));
    host.transformWorks = false;
    // With the host's transform failing, both overloads return false and write nothing, so the
    // pair still agrees with the earlier results.
    EXPECT_FALSE(job.Lab2RGB(LabColor(50, 10, -10), swatch));
    EXPECT_FALSE(job.Lab2RGB(LabColor(50, 10, -10), packed));
    EXPECT_EQ(packed, PackRGB(swatch.R, swatch.G, swatch.B)) << "outputs kept";
}

TEST_F(ConversionsTest, ADataOnlyJobReadsTheFilesButConvertsNothing) {
    // Data-only: the set-up and both conversions refuse, and the host's conversion counter stays
    // at zero.
    Profiler job(host, true);
    EXPECT_FALSE(job.UseRGBSetup(rgb, lab, preview));
    LabColor kept(1, 2, 3);
    EXPECT_FALSE(job.RGB2Lab(RGBColor(1, 2, 3), kept));
    RGBColor rgbKept(4, 5, 6);
    EXPECT_FALSE(job.Lab2RGB(kept, rgbKept));
    EXPECT_EQ(kept, LabColor(1, 2, 3));
    EXPECT_EQ(rgbKept, RGBColor(4, 5, 6));
    EXPECT_EQ(host.conversions, 0);
}

TEST_F(ConversionsTest, ProfileFilesAreReadInOrderUntilOneIsMissing) {
    ProfileBuffer one, two{ByteBuffer{9}}, three{ByteBuffer{8}};
    // The second path is missing, so loading stops there: one is filled, while two and three keep
    // the buffers they were given.
    Profiler::Load3Profiles(rgb, "/nonexistent/Lab.icc", preview, one, two, three);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), std::filesystem::file_size(rgb));
    EXPECT_EQ(two, ProfileBuffer(ByteBuffer{9}));
    EXPECT_EQ(three, ProfileBuffer(ByteBuffer{8}));
    TempFolderForProfiles();
    // An existing empty file gives an empty buffer, not nullopt; the empty path gives nullopt.
    EXPECT_EQ(Profiler::LoadProfileData(empty), ProfileBuffer(ByteBuffer{}));
    EXPECT_EQ(Profiler::LoadProfileData(""), std::nullopt);
}

TEST_F(ConversionsTest, AMissingWorkingSpaceIsReportedAtLocation22) {
    Profiler job(host, false);
    std::vector<std::string> shown;
    ExpectAlert(shown);
    // Dispatch runs the call so that the alert can end it; the missing second profile is reported
    // at [006:022], the same location used when the engine lacks its set-up function.
    Dispatch([&] { job.UseRGBSetup(rgb, "/nonexistent/Lab.icc", preview); });
    EXPECT_EQ(shown, std::vector<std::string>{CodedReport("NilObjectException", "[006:022]")});
}

// A chart window as far as a chart page asks it.
struct ChartWindow : cvx::target::TargetOwner {
    // Fixed answers to the three questions a page puts to its owner: chart kind 2, not full size,
    // quadrant 0.
    cvx::target::Integer ChartKind() const override { return 2; }
    bool IsShownFullSize() const override { return false; }
    cvx::target::Integer PrintQuadrant() const override { return 0; }
};

TEST_F(ConversionsTest, ChartPatchesMarkTheirSelectionThroughTheEngine) {
    using cvx::target::MakeColor;
    ChartWindow window;
    // Each call builds a fresh page, adds one patch of the given colour and returns that patch's
    // selection colour, or 0 when no patch was added.
    const auto selectionColour = [&window](cvx::target::PackedColor pure) {
        cvx::target::Target page(100, 100, 8.5, 11, 1, 1, 1, -1, &window, ApplicationChartServices());
        EXPECT_TRUE(page.AddPatch(50, 50, 0, 20, 20, 0, 1, pure, 0, false));
        return page.Patch(0) != nullptr ? page.Patch(0)->SelectionColor() : 0;
    };
    const cvx::target::PackedColor red = MakeColor(255, 0, 0), black = 0;
    Profiler job(host, false);
    // Before the engine's RGB set-up nothing converts: every mark is red.
    float L = -1, a = -1, b = -1;
    // Chart conversions need the engine's RGB set-up: before it the call fails, L stays -1, and
    // the patch gets a red mark.
    EXPECT_FALSE(EngineRGBToLabForCharts()(200, 200, 200, &L, &a, &b));
    EXPECT_EQ(L, -1.0f);
    EXPECT_EQ(selectionColour(MakeColor(200, 200, 200)), red);

    ASSERT_TRUE(job.UseRGBSetup(rgb, lab, preview));
    EXPECT_TRUE(EngineRGBToLabForCharts()(200, 200, 200, &L, &a, &b));
    EXPECT_GT(L, 40.0f);
    // Once converting, a light gray of 200 gets a black mark while a dark gray of 30 gets a red
    // one.
    EXPECT_EQ(selectionColour(MakeColor(200, 200, 200)), black);
    EXPECT_EQ(selectionColour(MakeColor(30, 30, 30)), red);
    EXPECT_EQ(selectionColour(MakeColor(255, 255, 255)), red) << "white is always marked red";
}

TEST_F(ConversionsTest, AChartPatchWithoutTheEngineIsReportedAsFunctionNotFound) {
    SetEngineLibraryPath("/nonexistent/libCorvexPRINT.so");
    ChartWindow window;
    cvx::target::Target page(100, 100, 8.5, 11, 1, 1, 1, -1, &window, ApplicationChartServices());
    std::vector<std::string> shown;
    ExpectAlert(shown);
    // The report quits, which unwinds the page operation.
    Dispatch([&] { page.AddPatch(50, 50, 0, 20, 20, 0, 1, 0, 0, false); });
    // The unwound AddPatch leaves the page without a patch, and the report sets the application's
    // quitting flag.
    EXPECT_EQ(page.PatchCount(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{CodedReport("FunctionNotFoundException", "[003:003]")});
    EXPECT_TRUE(app.fQuitting);
}

// Against the stand-in engine, which gives back the channels it was handed.
TEST_F(ConversionsTest, TheEngineIsHandedTheChannelsAndTheFirstTwoProfilesUnchanged) {
    SetEngineLibraryPath(STUB_ENGINE);
    auto stubLog = [] {
        return std::string(LoadedLibrary(EngineLibraryPath()).Function<const char* (*)()>("Stub_CallLog")());
    };
    {
        Profiler dataOnly(host, true);
        LabColor kept(1, 2, 3);
        EXPECT_FALSE(dataOnly.UseRGBSetup(rgb, lab, preview));
        EXPECT_FALSE(dataOnly.RGB2Lab(RGBColor(4, 5, 6), kept));
        EXPECT_EQ(kept, LabColor(1, 2, 3));
        EXPECT_EQ(stubLog(), "") << "a data-only job never calls the engine";
    }
    Profiler job(host, false);
    ASSERT_TRUE(job.UseRGBSetup(rgb, lab, preview));
    const std::string log = stubLog();
    // The log line carries the byte sizes of the first two profile files, so a wrong or swapped
    // file shows up as a size mismatch.
    EXPECT_NE(log.find("UseRGBSetup " + std::to_string(std::filesystem::file_size(rgb)) + "," +
                       std::to_string(std::filesystem::file_size(lab)) + ";"),
              std::string::npos)
        << log;
    struct Case {
        const char* what;
        std::function<bool(LabColor&)> convert;
        LabColor handed;
    };
    const Case cases[] = {
        {"out of range, not clamped", [&](LabColor& out) { return job.RGB2Lab(RGBColor(300, -5, 0), out); },
         LabColor(300, -5, 0)},
        {"packed, top byte ignored", [&](LabColor& out) { return job.RGB2Lab(PackedColor{0x7FFF8040}, out); },
         LabColor(255, 128, 64)},
        {"three values", [&](LabColor& out) { return job.RGB2Lab(-1, 256, 7, out.L, out.a, out.b); },
         LabColor(-1, 256, 7)},
    };
    for (const Case& c : cases) {
        LabColor out(1, 2, 3);
        EXPECT_TRUE(c.convert(out)) << c.what;
        EXPECT_EQ(out, c.handed) << c.what;
    }
}

TEST_F(ConversionsTest, AMissingEngineFunctionIsReportedWhereItWasNeeded) {
    struct Case {
        const char* where;
        std::function<void(Profiler&)> call;
    };
    const Case cases[] = {
        {"[006:022]", [this](Profiler& job) { job.UseRGBSetup(rgb, lab, preview); }},
        {"[006:015]",
         [](Profiler& job) {
             float L = 0, a = 0, b = 0;
             job.RGB2Lab(1, 2, 3, L, a, b);
         }},
        {"[006:016]",
         [](Profiler& job) {
             LabColor out;
             job.RGB2Lab(PackedColor{0x010203}, out);
         }},
        {"[006:017]",
         [](Profiler& job) {
             LabColor out;
             job.RGB2Lab(RGBColor(1, 2, 3), out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case gets a fresh application object, so its quitting flag is set by that case's
        // report alone.
        Corvex3PrintApp fresh;
        fresh.SetBooleanSettings(&settings);
        SetEngineLibraryPath(STUB_ENGINE_NO_CONVERSIONS);
        Profiler job(host, false);
        ASSERT_TRUE(job.IsEngineBound());
        std::vector<std::string> shown;
        ExpectAlert(shown);
        Dispatch([&] { c.call(job); });
        EXPECT_EQ(shown, std::vector<std::string>{CodedReport("FunctionNotFoundException", c.where)});
        EXPECT_TRUE(fresh.fQuitting);
    }
}

}  // namespace
}  // namespace cvx::profiling::testing
