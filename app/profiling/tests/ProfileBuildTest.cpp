// The profile build of the profiling job: measurement files of every chart
// built into profiles by the staged engine, and against a stand-in engine
// that records its 44 arguments, the roads that make no build, the failure
// roads and the EZ chart's measured order on each of them.
#include <lcms2.h>

#include <bit>
#include <cstring>
#include <filesystem>

#include "BuildTestSupport.h"
#include "Profiler.h"
#include "ProfilingTestSupport.h"
#include "ReaderTestSupport.h"
#include "SamplePrinter.h"
#include "StubBuildRecord.h"

namespace cvx::profiling::testing {
namespace {

using cvx::fw::Dispatch;
using Bytes = std::vector<std::uint8_t>;

std::string Defs(const std::string& name) { return std::string(CVX_STAGE_DIR) + "/Support/Resources/Defs/" + name; }

Bytes NameBlock(const std::string& name) {
    Bytes block(256, 0);
    block[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(block.data() + 1, name.data(), name.size());
    return block;
}

// The job's values bit for bit, and the objects that hold them.
std::vector<std::uint32_t> Bits(const Profiler& job) {
    std::vector<std::uint32_t> bits;
    for (const LabColor& lab : job.LabValues())
        for (const float v : {lab.L, lab.a, lab.b}) bits.push_back(std::bit_cast<std::uint32_t>(v));
    return bits;
}

class CountingProgress : public ProgressTarget {
public:
    void DoProgress(const std::string&, std::uint64_t, std::uint64_t) override { ++steps; }
    int steps = 0;
};

class ProfileBuildTest : public ProfilingTest {
protected:
    // The largest colour difference between the profile's device-to-Lab
    // conversion (absolute colorimetric) and the printer, over a handful of
    // colours inside and on the edge of the cube.
    template <class Printer>
    static double WorstDeltaE(cmsHPROFILE profile, const Printer& printer) {
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toLab =
            cmsCreateTransform(profile, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
        cmsCloseProfile(lab);
        if (toLab == nullptr) return 1e9;
        double worst = 0.0;
        for (const DeviceRGB c : {DeviceRGB{255, 0, 0}, DeviceRGB{0, 255, 0}, DeviceRGB{0, 0, 255},
                                  DeviceRGB{255, 255, 0}, DeviceRGB{0, 255, 255}, DeviceRGB{255, 0, 255},
                                  DeviceRGB{0, 0, 0}, DeviceRGB{255, 255, 255}, DeviceRGB{128, 128, 128},
                                  DeviceRGB{64, 32, 200}, DeviceRGB{200, 150, 40}}) {
            const std::uint8_t in[3] = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                        static_cast<std::uint8_t>(c.b)};
            cmsCIELab got;
            cmsDoTransform(toLab, in, &got, 1);
            const LabColor want = printer.Measure(c);
            const cmsCIELab expected{want.L, want.a, want.b};
            worst = std::max(worst, cmsDeltaE(&got, &expected));
        }
        cmsDeleteTransform(toLab);
        return worst;
    }

    // Writes the chart's measurements and loads them into `job`.
    void Load(Profiler& job, std::int64_t patchCount, std::int64_t templateNumber = 5) {
        const std::filesystem::path file = folder.Path() / ("chart" + std::to_string(patchCount) + ".xml");
        WriteBytes(file, CurrentFileBytes(ChartMeasurements(model, patchCount), templateNumber));
        ASSERT_TRUE(job.LoadMeasurementsFromFile(file, false, false)) << patchCount;
        ASSERT_EQ(job.fNumVals, patchCount);
    }

    struct Outputs {
        const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(&sentinel);
        std::uint64_t size = 77;
        static inline int sentinel = 0;
    };

    std::int64_t Build(Profiler& job, const std::string& name, Outputs& out, std::int64_t method = 1,
                       const std::string& profilingSpace = Defs("RGB.icc")) {
        return job.BuildProfile(method, 0, 0, 0, 0, 0, 0, 0, 0, true, true, NameBlock(name), profilingSpace,
                                Defs("Lab.icc"), Defs("Adobe RGB (1998).icc"), *job.RefWhiteLab(),
                                *job.RefBlackLab(), out.data, out.size);
    }

    static bool Untouched(const Outputs& out) {
        return out.data == reinterpret_cast<const std::uint8_t*>(&Outputs::sentinel) && out.size == 77;
    }

    PrinterModel model;
    cvx::datafiles::testing::TempFolder folder;
};

TEST_F(ProfileBuildTest, EveryChartBuildsAPrinterProfileLittleCMSOpens) {
    // The progress reaches the wizard through the callback bridge: four
    // steps a build.
    CountingProgress progress;
    ASSERT_EQ(Callbacks::DoSetupCallback(Callbacks::kProgress), 4);
    Callbacks::SetProgressTarget(&progress);
    for (const std::int64_t count : {125, 150, 225, 240, 463, 480, 729, 756, 967, 996}) {
        SCOPED_TRACE(count);
        Profiler job(host, false);
        Load(job, count);
        // The reader found the paper where the chart has its white.
        EXPECT_NEAR(job.fMeasWhiteLab->L, 95.0f, 0.5f);
        EXPECT_NEAR(job.fMeasBlackLab->L, 8.0f, 0.5f);
        const std::vector<std::uint32_t> before = Bits(job);
        const LabRefList objects = job.fLabArray;

        const std::string name = "Printer " + std::to_string(count) + " patches";
        Outputs out;
        progress.steps = 0;
        ASSERT_EQ(Build(job, name, out), 0);
        EXPECT_EQ(progress.steps, 4);
        EXPECT_EQ(Bits(job), before) << "the measured order, bit for bit";
        EXPECT_EQ(job.fLabArray, objects) << "the same objects";

        ASSERT_NE(out.data, nullptr);
        ASSERT_GT(out.size, 128u);
        cmsHPROFILE profile = cmsOpenProfileFromMem(out.data, static_cast<cmsUInt32Number>(out.size));
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigOutputClass);
        EXPECT_EQ(cmsGetColorSpace(profile), cmsSigRgbData);
        EXPECT_EQ(cmsGetPCS(profile), cmsSigLabData);
        EXPECT_EQ(cmsGetEncodedICCversion(profile) >> 24, 2u);
        char description[256] = {};
        cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", description, sizeof description);
        EXPECT_EQ(std::string(description), name);
        // The profile gives back the printer's colours: every patch reached
        // the engine where it expects it.
        EXPECT_LT(WorstDeltaE(profile, model), 8.0);
        cmsCloseProfile(profile);
        job.FreeProfileMem();
    }
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(app.fQuitting);
}

// The sample files a new user's folder is filled with: each builds a
// profile that prints the sample printer's colours, the saturated ones too.
TEST_F(ProfileBuildTest, EachStagedSampleFileBuildsAProfileOfTheSamplePrinter) {
    const cvx::samples::SamplePrinter printer;
    std::size_t files = 0;
    const std::filesystem::path folder = std::filesystem::path(CVX_STAGE_DIR) / "Data" / "Print";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        Profiler job(host, false);
        ASSERT_TRUE(job.LoadMeasurementsFromFile(entry.path(), false, false));
        Outputs out;
        ASSERT_EQ(Build(job, "Sample", out), 0);
        cmsHPROFILE profile = cmsOpenProfileFromMem(out.data, static_cast<cmsUInt32Number>(out.size));
        ASSERT_NE(profile, nullptr);
        EXPECT_LT(WorstDeltaE(profile, printer), 8.0);
        cmsCloseProfile(profile);
        job.FreeProfileMem();
    }
    EXPECT_GE(files, 2u);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ProfileBuildTest, GrayOnlyChartsAndFailedEngineStepsReturnTheEnginesStatus) {
    Profiler job(host, false);
    // 224 or 238 grays make no cube: the engine refuses the set-up and
    // gives no profile.
    for (const std::int64_t count : {224, 238}) {
        Load(job, count, 7);
        Outputs out;
        EXPECT_EQ(Build(job, "grays", out), -1);
        EXPECT_TRUE(Untouched(out) || (out.data == nullptr && out.size == 0));
    }
    // A working space the engine cannot open fails the RGB set-up step; an
    // EZ job is back in its measured order all the same.
    Load(job, 480);
    const std::vector<std::uint32_t> before = Bits(job);
    const std::filesystem::path junk = folder.Path() / "junk.icc";
    WriteBytes(junk, "no profile at all");
    Outputs out;
    EXPECT_EQ(Build(job, "junk", out, 1, junk.string()), -1120);
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.size, 0u);
    EXPECT_EQ(Bits(job), before);
    EXPECT_EQ(job.ErrorMessage(-1120), "Unexpected error -1120 while building the profile.");
}

TEST_F(ProfileBuildTest, AChartKindOtherThanTheJobsBuildsFromTheJob) {
    // The application's chart kind says grays where the job has none, and
    // the other way round; the wizard's chart choice marks a plain job EZ.
    struct Case {
        std::int64_t count, chartKind;
        bool ez;
    };
    for (const Case& c : {Case{125, 8, false}, Case{729, 9, false}, Case{225, 5, true}, Case{463, 7, false}}) {
        SCOPED_TRACE(c.count);
        app.fSettings.fTemplate = c.chartKind;
        Profiler job(host, false);
        Load(job, c.count, c.chartKind);
        if (c.ez) job.SetExtraPatches(true, true, false, true);
        const std::vector<std::uint32_t> before = Bits(job);
        Outputs out;
        EXPECT_EQ(Build(job, "mismatch", out), 0);
        EXPECT_EQ(Bits(job), before);
        job.FreeProfileMem();
    }
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(app.fQuitting);
}

// --- Against the stand-in engine ---

class StubBuildTest : public ProfileBuildTest {
protected:
    StubBuildTest() { SetEngineLibraryPath(STUB_ENGINE); }
    static const StubBuildRecord& Record() {
        return *LoadedLibrary(EngineLibraryPath()).Function<const StubBuildRecord* (*)()>("Stub_LastBuild")();
    }
    static std::string StubLog() {
        return LoadedLibrary(EngineLibraryPath()).Function<const char* (*)()>("Stub_CallLog")();
    }
    static std::int64_t FileSize(const std::string& path) {
        return static_cast<std::int64_t>(std::filesystem::file_size(path));
    }
};

TEST_F(StubBuildTest, EachOfTheFortyFourArgumentsHasItsPlace) {
    Profiler job(host, false);
    Load(job, 150);
    app.fSettings.fLightroomFriendlyIntent = true;
    BuildAdjustments& wizard = host.wizard.Values();
    wizard = {false, 1, -3, 4, -5, 6, -7, 8, 9, 10, Bytes{4, 0, 1, 0, 2, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}};
    const LabColor white(96.0f, 0.5f, -1.0f), black(3.0f, 0.25f, 0.0f);
    const Bytes name = NameBlock("Caf\xC3\xA9 Matte");
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    ASSERT_EQ(job.BuildProfile(1, -1, 2, -3, 4, -5, 6, -7, 8, false, true, name, Defs("RGB.icc"), Defs("Lab.icc"),
                               Defs("Adobe RGB (1998).icc"), white, black, data, size),
              0);
    const StubBuildRecord& r = Record();
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(std::vector<std::int64_t>(r.basic, r.basic + 8), (std::vector<std::int64_t>{-1, 2, -3, 4, -5, 6, -7, 8}));
    EXPECT_EQ(r.showEdits, 0);
    EXPECT_EQ(r.highPrecision, 1);
    EXPECT_EQ(r.nameBlock, Bytes(name.begin(), name.begin() + 1 + name[0]));
    EXPECT_EQ(r.nameLength, 10);
    EXPECT_EQ(Bytes(r.nameCodes.begin(), r.nameCodes.begin() + 8), (Bytes{'C', 0, 'a', 0, 'f', 0, 0xE9, 0}));
    EXPECT_EQ(r.profile1Size, FileSize(Defs("RGB.icc")));
    EXPECT_EQ(r.profile2Size, FileSize(Defs("Lab.icc")));
    EXPECT_EQ(r.patchCount, 150);
    EXPECT_EQ(r.resolution, 5);
    EXPECT_EQ(r.across, 3);
    EXPECT_EQ(r.down, 2);
    PatchBuffers expected;
    FillPatchBuffers(job.fLabArray, 150, true, false, job.fExtraColorIndices, white, black, expected);
    EXPECT_EQ(r.patches, expected.patches);
    EXPECT_EQ(r.white, expected.white);
    EXPECT_EQ(r.black, expected.black);
    EXPECT_EQ(*job.RefWhiteLab(), white) << "the job keeps the build's reference colours";
    EXPECT_EQ(*job.RefBlackLab(), black);
    EXPECT_EQ(r.extraCount, 25);
    EXPECT_EQ(r.extraColors, expected.extraColors);
    EXPECT_EQ(r.grayCount1, 0);
    EXPECT_EQ(r.grayCount2, 0);
    EXPECT_EQ(r.grays1, Bytes(12, 0));
    EXPECT_EQ(r.grays2, Bytes(12, 0));
    EXPECT_EQ(std::vector<std::int64_t>(r.advanced, r.advanced + 8),
              (std::vector<std::int64_t>{-3, 4, -5, 6, -7, 8, 9, 10}));
    EXPECT_EQ(r.curveCount, 1);
    EXPECT_EQ(r.curve, (Bytes{4, 0, 1, 0, 2, 0, 0, 0, 0, 0, 255, 0, 255, 0}));
    EXPECT_EQ(r.absoluteGrays, 0);
    EXPECT_EQ(r.intent, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "stub");
}

TEST_F(StubBuildTest, ABuildWithoutSlidersStillTakesTheWizardsAdvancedValuesAndNeedsNoPreviewSpace) {
    Profiler job(host, false);
    Load(job, 729);
    host.wizard.Values() = {false, 1, 20, -20, -1, 2, -3, 4, 5, 6, Bytes{5, 0, 1, 0, 1, 0, 9, 0, 7, 0}};
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    // The eight basic values 0 and both flags set, as the wizard builds
    // without its sliders; the preview working space names no file.
    ASSERT_EQ(job.BuildProfile(1, 0, 0, 0, 0, 0, 0, 0, 0, true, true, NameBlock("x"), Defs("RGB.icc"),
                               Defs("Lab.icc"), "/nonexistent/preview.icc", *job.RefWhiteLab(), *job.RefBlackLab(),
                               data, size),
              0);
    const StubBuildRecord& r = Record();
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(std::vector<std::int64_t>(r.basic, r.basic + 8), std::vector<std::int64_t>(8, 0));
    EXPECT_EQ(r.showEdits, 1);
    EXPECT_EQ(r.highPrecision, 1);
    EXPECT_EQ(std::vector<std::int64_t>(r.advanced, r.advanced + 8),
              (std::vector<std::int64_t>{20, -20, -1, 2, -3, 4, 5, 6}));
    EXPECT_EQ(r.absoluteGrays, 0);
    EXPECT_EQ(r.curveCount, 1);
    EXPECT_EQ(r.curve, (Bytes{5, 0, 1, 0, 1, 0, 9, 0, 7, 0}));
    EXPECT_EQ(r.profile1Size, FileSize(Defs("RGB.icc")));
    EXPECT_EQ(r.profile2Size, FileSize(Defs("Lab.icc")));
    EXPECT_EQ(r.patchCount, 729);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(app.fQuitting);
}

TEST_F(StubBuildTest, TheJobsOwnGraysGoToTheEngineWhateverTheChartKind) {
    for (const std::int64_t count : {463, 967, 480, 996}) {
        SCOPED_TRACE(count);
        app.fSettings.fTemplate = 7;
        Profiler job(host, false);
        Load(job, count);
        Outputs out;
        ASSERT_EQ(Build(job, "grays", out), 0);
        const StubBuildRecord& r = Record();
        const std::int64_t G = count < 900 ? 225 : 729;
        EXPECT_EQ(r.patchCount, G);
        EXPECT_EQ(r.grayCount1, 224);
        EXPECT_EQ(r.grayCount2, 224);
        ASSERT_EQ(r.grays1.size(), 224u * 12);
        // Entry 1 is the first neutral step, the gray of 8: measured, not zero.
        const LabColor step = GetLabLE(r.grays1, 12);
        EXPECT_NEAR(step.L, model.Measure({8, 8, 8}).L, 0.01f);
        EXPECT_NE(r.grays2, Bytes(r.grays2.size(), 0));
    }
    // The other way round: a job without grays on a grays chart kind sends
    // none and reads nothing past its list.
    app.fSettings.fTemplate = 9;
    Profiler job(host, false);
    Load(job, 729);
    Outputs out;
    ASSERT_EQ(Build(job, "no grays", out), 0);
    EXPECT_EQ(Record().patchCount, 729);
    EXPECT_EQ(Record().grayCount1, 0);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(StubBuildTest, WithoutAUsableCurveNoneIsSentOrTheBuildStops) {
    Profiler job(host, false);
    Load(job, 125);
    Outputs out;
    // A count without data, and data with a count of 0: no curve.
    host.wizard.Values().curvePointsNum = 5;
    ASSERT_EQ(Build(job, "x", out), 0);
    EXPECT_EQ(Record().curveCount, 0);
    EXPECT_EQ(Record().curve, Bytes(12, 0));
    host.wizard.Values() = {true, 0, 0, 0, 0, 0, 0, 0, 0, 0, Bytes{4, 0, 1, 0, 1, 0, 0, 0, 0, 0}};
    ASSERT_EQ(Build(job, "x", out), 0);
    EXPECT_EQ(Record().curveCount, 0);
    // Data that ends before its counts do never reaches the engine.
    Load(job, 240);
    const std::vector<std::uint32_t> before = Bits(job);
    host.wizard.Values() = {true, 1, 0, 0, 0, 0, 0, 0, 0, 0, Bytes{4, 0, 1, 0, 16, 0, 0, 0}};
    const int calls = Record().calls;
    Outputs untouched;
    EXPECT_EQ(Build(job, "x", untouched), -1210);
    EXPECT_EQ(Record().calls, calls);
    EXPECT_TRUE(Untouched(untouched));
    EXPECT_EQ(Bits(job), before);
}

TEST_F(StubBuildTest, RoadsWithoutABuild) {
    // A job the engine refused reads nothing and writes nothing.
    Profiler bound(host, false);
    Profiler refused(host, false);
    ASSERT_FALSE(refused.IsEngineBound());
    Load(refused, 125);
    Outputs out;
    EXPECT_EQ(Build(refused, "x", out), -1);
    EXPECT_TRUE(Untouched(out));
    EXPECT_EQ(host.wizard.reads, 0);

    // Method 0, and a job without patches: no engine call, the reference
    // colours stay, an EZ job's order is back.
    Load(bound, 996);
    const std::vector<std::uint32_t> before = Bits(bound);
    const LabColor white = *bound.RefWhiteLab();
    EXPECT_EQ(Build(bound, "x", out, 0), 0);
    EXPECT_EQ(Bits(bound), before);
    Profiler empty(host, true);
    EXPECT_EQ(empty.BuildProfile(1, 0, 0, 0, 0, 0, 0, 0, 0, true, true, NameBlock("x"), "", "", "", LabColor(),
                                 LabColor(), out.data, out.size),
              -1);
    bound.fNumVals = 0;
    bound.fEZColors = false;
    EXPECT_EQ(Build(bound, "x", out), 0);
    EXPECT_TRUE(Untouched(out));
    EXPECT_EQ(*bound.RefWhiteLab(), white);
    EXPECT_EQ(StubLog().find("BuildProfile"), std::string::npos);
    EXPECT_EQ(host.wizard.reads, 2) << "read anew for each build";
}

// Every unexpected failure ends in the report [006:002] (and the quit); the
// EZ job holds its measured order, in the same objects, all the same.
class FailingBuildTest : public StubBuildTest {
protected:
    void ExpectReportedAndRestored(const std::string& kind, const std::function<void(Profiler&)>& spoil,
                                   const std::string& profilingSpace = Defs("RGB.icc")) {
        Profiler job(host, false);
        Load(job, 756);
        spoil(job);
        const LabRefList objects = job.fLabArray;
        const std::vector<LabColor> before = job.LabValues();
        std::vector<std::string> shown;
        ExpectAlert(shown);
        Outputs out;
        Dispatch([&] { Build(job, "x", out, 1, profilingSpace); });
        EXPECT_EQ(shown, std::vector<std::string>{CodedReport(kind, "[006:002]")});
        EXPECT_TRUE(app.fQuitting);
        EXPECT_TRUE(Untouched(out));
        EXPECT_EQ(job.fLabArray, objects);
        EXPECT_EQ(job.LabValues(), before);
        EXPECT_EQ(StubLog().find("BuildProfile"), std::string::npos);
    }
};

TEST_F(FailingBuildTest, AMissingWorkingSpaceProfile) {
    ExpectReportedAndRestored("NilObjectException", [](Profiler&) {}, "/nonexistent/RGB.icc");
}

TEST_F(FailingBuildTest, NoWizardWindow) {
    ExpectReportedAndRestored("NilObjectException", [this](Profiler&) { host.wizardOpen = false; });
}

TEST_F(FailingBuildTest, ANameBlockShorterThanItsName) {
    Profiler job(host, false);
    Load(job, 240);
    const std::vector<LabColor> before = job.LabValues();
    std::vector<std::string> shown;
    ExpectAlert(shown);
    Outputs out;
    Dispatch([&] {
        job.BuildProfile(1, 0, 0, 0, 0, 0, 0, 0, 0, true, true, Bytes{200, 'a'}, Defs("RGB.icc"), Defs("Lab.icc"),
                         Defs("Adobe RGB (1998).icc"), LabColor(), LabColor(), out.data, out.size);
    });
    EXPECT_EQ(shown, std::vector<std::string>{CodedReport("OutOfBoundsException", "[006:002]")});
    EXPECT_EQ(job.LabValues(), before);
}

TEST_F(FailingBuildTest, APatchMissingFromTheList) {
    // The hole is met while the list is saved, before anything moves.
    ExpectReportedAndRestored("NilObjectException", [](Profiler& job) { job.fLabArray[300].reset(); });
}

}  // namespace
}  // namespace cvx::profiling::testing
