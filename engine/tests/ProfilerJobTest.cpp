// The profiling job's record checks, slider maps, patch normalisation and the
// step codes of refused builds.
#include "CProfiler.h"
#include "CSProfileBuilder.h"
#include "PrinterModel.h"
#include "ZKSpectroGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using cvxtest::BuildInput;

// Built once and shared by the cases that need a chart.
cvxtest::PrinterModel& Model()
{
    static cvxtest::PrinterModel model;
    return model;
}

TEST(ProfilerRecord, AcceptsTheLayoutsOfEveryChartKind)
{
    // 810 patches cover the largest count in the table. The 100-entry array serves as extraCells
    // when a case needs them.
    LabColor patches[810] = {};
    const uint64_t extras[100] = {};
    struct Case {
        int64_t count, n, tilesPerRow, tileRows;
        bool withExtras, accepted;
    };
    // These rows record which layouts the check accepts: 150 and 225 patches need extra cells,
    // while 125 and 729 do not. Rejected rows include an absent grid, zero or negative tile counts
    // and a tile count of 2^40.
    const Case cases[] = {
        {125, 5, 3, 2, false, true},  {125, 5, 2, 3, false, true},  {125, 5, 6, 1, false, true},
        {150, 5, 3, 2, true, true},   {225, 5, 3, 3, true, true},   {729, 9, 3, 3, false, true},
        {729, 9, 9, 1, false, true},  {729, 9, 5, 2, false, true},
        // Missing extra cells, or counts, grids and layouts that do not fit.
        {150, 5, 3, 2, false, false}, {225, 5, 3, 3, false, false}, {125, 5, 3, 3, false, false},
        {125, 5, 5, 1, false, false}, {729, 5, 3, 3, false, false}, {728, 9, 3, 3, false, false},
        {729, 9, 2, 2, false, false}, {150, 5, 2, 3, true, false},  {140, 5, 3, 2, true, false},
        {125, 7, 3, 2, false, false}, {125, 5, 0, 2, false, false}, {125, 5, -3, -2, false, false},
        {729, 9, int64_t(1) << 40, 1, false, false}, {0, 9, 3, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.n << " " << c.tilesPerRow << "x" << c.tileRows);
        ProfilerParms record;
        record.measurements = patches;
        record.patchCount = c.count;
        record.gridResolution = c.n;
        record.tilesPerRow = c.tilesPerRow;
        record.tileRows = c.tileRows;
        record.extraCells = c.withExtras ? extras : nullptr;
        CProfiler job;
        EXPECT_EQ(job.InitProfilingFrom(&record), c.accepted);
        // fParms is set only on acceptance, so a refused record leaves the job unbound.
        EXPECT_EQ(job.fParms != nullptr, c.accepted);
    }
    // A record without measurements is refused even with a valid count and grid, and so is a null
    // record.
    ProfilerParms none;
    none.patchCount = 729;
    none.gridResolution = 9;
    CProfiler job;
    EXPECT_FALSE(job.InitProfilingFrom(&none));
    EXPECT_FALSE(job.InitProfilingFrom(nullptr));
}

TEST(ProfilerRecord, SliderMaps)
{
    LabColor patches[125] = {};
    struct Case {
        int64_t brightness, balance, light;
        float brightnessGamma, balanceGamma, lightGamma;
    };
    // Brightness step 4 leaves the gamma at 1.0, step 0 gives 1.1 and step 8 gives 0.95. Balance 8
    // gives 1-8*0.3333/80, about 0.967, and -8 gives 1.05. Light step 2 gives 0.95 and -2 gives
    // 1.1.
    const Case cases[] = {
        {4, 0, 0, 1.0f, 1.0f, 1.0f},
        {0, 8, 2, 1.1f, float(1.0 - 8 * 0.3333333134651184 / 80), 0.95f},
        {8, -8, -2, 0.95f, 1.05f, 1.1f},
    };
    for (const Case& c : cases) {
        ProfilerParms record;
        record.measurements = patches;
        record.patchCount = 125;
        record.gridResolution = 5;
        record.tilesPerRow = 3;
        record.tileRows = 2;
        record.brightnessStep = c.brightness;
        record.balanceSteps[1] = c.balance;
        record.lightBrightnessStep = c.light;
        record.lightTemperatureStep = c.light;
        record.contrastStep = 3;
        record.saturationStep = 5;
        CProfiler job;
        ASSERT_TRUE(job.InitProfilingFrom(&record));
        EXPECT_FLOAT_EQ(job.fBrightnessGamma, c.brightnessGamma);
        // Only balance index 1 is set, so index 0 must remain at its neutral 1.0.
        EXPECT_FLOAT_EQ(job.fBalanceGamma[1], c.balanceGamma);
        EXPECT_EQ(job.fBalanceGamma[0], 1.0f);
        EXPECT_FLOAT_EQ(job.fLightBrightnessGamma, c.lightGamma);
        EXPECT_FLOAT_EQ(job.fLightTemperatureGamma, c.lightGamma);
        EXPECT_EQ(job.fContrast, 3);
        // The contrast step passes through unchanged, while saturation step 5 comes out negated as
        // -5.
        EXPECT_EQ(job.fSaturation, -5);
    }
    EXPECT_EQ(CProfiler::LightBrightnessStep(10), -2);
    EXPECT_EQ(CProfiler::LightTemperatureStep(10), 1);
    EXPECT_EQ(CProfiler::LightBrightnessStep(0), 0);
    EXPECT_EQ(CProfiler::LightTemperatureStep(-10), -1);
    // A negative step raises the gamma and a positive one lowers it. With these bounds, -5 gives
    // 1.5 and 5 gives 0.75.
    EXPECT_DOUBLE_EQ(CProfiler::SliderToGamma(-5, 1.0f, 0.5f, 2.0f, 10.0f), 1.5);
    EXPECT_DOUBLE_EQ(CProfiler::SliderToGamma(5, 1.0f, 0.5f, 2.0f, 10.0f), 0.75);
    EXPECT_EQ(CProfiler::SliderToSaturation(3, 10), 7);
}

TEST(ProfilerNormalize, MapsMeasuredPaperOntoTheTarget)
{
    const LabColor targetWhite{100, 0, 0}, targetBlack{0, 0, 0};
    const LabColor white{90, 2, -4}, black{10, 1, 1};
    LabColor c{50, 10, 10};
    // The measured paper runs from L 10 to L 90 and the target from 0 to 100, so L 50 lies halfway
    // and stays 50. The tint removed at that lightness is half the white's a plus half the
    // black's: 10-(2+1)/2=8.5.
    CProfiler::NormalizeLab(&c, &c, &targetWhite, &targetBlack, &white, &black, true, true, true);
    EXPECT_FLOAT_EQ(c.L, 50.0f);
    EXPECT_FLOAT_EQ(c.a, 10.0f - (50 * 2 + 50 * 1) / 100.0f);
    EXPECT_FLOAT_EQ(c.b, 10.0f - (50 * -4 + 50 * 1) / 100.0f);
    LabColor w = white;
    // The measured white itself must land exactly on the target white.
    CProfiler::NormalizeLab(&w, &w, &targetWhite, &targetBlack, &white, &black, true, true, true);
    EXPECT_FLOAT_EQ(w.L, 100.0f);
    EXPECT_FLOAT_EQ(w.a, 0.0f);
}

TEST(ProfilerNormalize, PaperWithoutLightnessRangeStaysFinite)
{
    const LabColor target{100, 0, 0}, targetBlack{0, 0, 0}, flat{40, 0, 0};
    LabColor c{60, 3, 3};
    // White and black are equal here, so there is no lightness range. The result must still be
    // finite, and comes out at L 20.
    CProfiler::NormalizeLab(&c, &c, &target, &targetBlack, &flat, &flat, true, true, true);
    EXPECT_TRUE(std::isfinite(c.L) && std::isfinite(c.a) && std::isfinite(c.b));
    EXPECT_FLOAT_EQ(c.L, 20.0f);
}

TEST(ProfilerNormalize, PatchZeroIsNeverLighterThanTheDarkest)
{
    BuildInput in(Model(), 125);
    in.chart.patches[0].L = 30.0f;
    in.chart.patches[7].L = 4.0f;
    // The target copies patch 0's a and b, so only L is pulled below the darkest patch, L 4.0 at
    // patch 7.
    in.record.targetBlack = in.chart.patches[0];  // no normalisation beyond it
    in.record.targetBlack.L = 3.9f;
    CProfiler job;
    ASSERT_TRUE(job.InitProfilingFrom(&in.record));
    // Set by hand because this test calls the normaliser directly, without DoMakeProfile.
    job.fGridResolution = 5;
    const std::vector<LabColor> before = in.chart.patches;
    job.NormalizeProMeasurements(in.chart.patches.data(), 0, nullptr, 0, nullptr, nullptr);
    // Patch 0 had L 30, above the darkest patch, and is moved to the target black of 3.9. No other
    // patch may change.
    EXPECT_FLOAT_EQ(in.chart.patches[0].L, 3.9f);
    for (size_t x = 1; x < before.size(); ++x)
        EXPECT_EQ(in.chart.patches[x].L, before[x].L) << x;
}

TEST(ProfilerNormalize, EqualReferencesLeavePatchesAndGraysAlone)
{
    BuildInput in(Model(), 729);
    std::vector<LabColor> grays(32, LabColor{50, 1, 1});
    CProfiler job;
    ASSERT_TRUE(job.InitProfilingFrom(&in.record));
    const std::vector<LabColor> before = in.chart.patches;
    job.NormalizeProMeasurements(in.chart.patches.data(), 32, grays.data(), 0, nullptr, nullptr);
    for (size_t x = 0; x < before.size(); ++x)
        ASSERT_EQ(in.chart.patches[x].L, before[x].L);
    EXPECT_EQ(grays[5].L, 50.0f);
    // Another target moves the grays too; sizes other than 32 and 224 are ignored.
    std::vector<LabColor> odd(31, LabColor{50, 1, 1});
    // The record is changed after init and the next call uses the new target, so the job reads its
    // record through fParms and does not copy it.
    in.record.targetWhite = {100, 0, 0};
    job.NormalizeProMeasurements(in.chart.patches.data(), 32, grays.data(), 31, odd.data(), nullptr);
    EXPECT_NE(grays[5].L, 50.0f);
    // The 31-entry set is not one of the sizes the normaliser handles, so it stays untouched.
    EXPECT_EQ(odd[5].L, 50.0f);
}

// Refused builds: each gives its step's code and hands out nothing.
TEST(ProfilerSteps, RefusedInputsGiveTheirCodes)
{
    struct Case {
        const char* name;
        // A captureless lambda that turns a valid input into a refused one.
        void (*spoil)(BuildInput&);
        int64_t code;
    };
    // Static, because captureless lambdas can refer only to objects with static storage.
    static const std::vector<uint8_t> junk(200, 0x41);
    static const uint16_t badCurve[] = {1, 1, 0};
    const Case cases[] = {
        {"no RGB set-up", [](BuildInput& in) { in.record.rgbProfile1 = nullptr; }, CProfiler::kRGBSetupFailed},
        {"unreadable RGB set-up",
         [](BuildInput& in) {
             in.record.rgbProfile1 = junk.data();
             in.record.rgbLength1 = int64_t(junk.size());
         },
         CProfiler::kRGBSetupFailed},
        {"no Lab profile", [](BuildInput& in) { in.record.rgbProfile2 = nullptr; }, CProfiler::kRGBSetupFailed},
        {"gray set missing", [](BuildInput& in) { in.record.graySet1Size = 32; }, CProfiler::kLutFailed},
        {"bad tone curve", [](BuildInput& in) { in.record.toneCurve = badCurve; }, CProfiler::kAdjustmentFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildInput in(Model(), 125);
        c.spoil(in);
        CProfiler job;
        // Init accepts every spoiled record; the refusal comes only from the build step.
        ASSERT_TRUE(job.InitProfilingFrom(&in.record));
        EXPECT_EQ(job.DoMakeProfile(), c.code);
        // A refused build must leave no result bytes and a zero size.
        EXPECT_EQ(in.record.resultBytes, nullptr);
        EXPECT_EQ(in.record.resultSize, 0);
        job.FreeProfiling(true);
        // After FreeProfiling both engines are gone, even after a refused build.
        EXPECT_EQ(job.fMainEngine, nullptr);
        EXPECT_EQ(job.fColorSync, nullptr);
    }
}

TEST(ProfilerSteps, GraySetsAndAdjustmentsBuild)
{
    BuildInput in(Model(), 729);
    std::vector<LabColor> grays;
    // 224 grays as seven repeats of a 32-step ramp, v = 0, 8, …, 248. The cap at 255 is never
    // reached.
    for (int t = 0; t < 224; ++t) {
        const double v = std::min(8.0 * (t % 32), 255.0);
        grays.push_back(Model().MeasureLab(v, v, v));
    }
    in.record.graySet1Size = 32;
    // Both sets point at the same array, and set 1 reads only its first 32 entries.
    in.record.graySet1 = grays.data();
    in.record.graySet2Size = 224;
    in.record.graySet2 = grays.data();
    in.record.brightnessStep = 0;
    in.record.contrastStep = 5;
    in.record.saturationStep = 3;
    in.record.balanceSteps[2] = 4;
    in.record.shadowDetail = 2;
    in.record.highlightTints[0] = 3;
    CProfiler job;
    ASSERT_TRUE(job.InitProfilingFrom(&in.record));
    EXPECT_EQ(job.DoMakeProfile(), 0);
    EXPECT_NE(in.record.resultBytes, nullptr);
    CProfiler::FreeProfilePtr(in.record.resultBytes);
    // The engine is released by DoMakeProfile itself; FreeProfiling is never called here.
    EXPECT_EQ(job.fMainEngine, nullptr);  // released with the build
}

}  // namespace
