// The profiling job: its two kinds against the staged engine, its start
// values, the small operations and the chart's last index and extra patches.
#include "ProfilingTestSupport.h"
#include "ChartKinds.h"
#include "Profiler.h"
#include "TargetColorLists.h"

namespace cvx::profiling::testing {
namespace {

using cvx::fw::Dispatch;

using ProfilerTest = ProfilingTest;

// Only one Profiler at a time can hold the engine. A second job built while `first` lives is
// neither engine-bound nor alive. Destroying that refused job must not end the live job's engine
// work.
TEST_F(ProfilerTest, OneEngineBoundJobAtATime) {
    auto first = std::make_unique<Profiler>(host, false);
    EXPECT_TRUE(first->IsEngineBound());
    EXPECT_TRUE(first->IsAlive());
    {
        Profiler second(host, false);
        EXPECT_FALSE(second.IsEngineBound());
        EXPECT_FALSE(second.IsAlive());
    }
    // Releasing the refused job left the first one's engine job alone.
    EXPECT_FALSE(Profiler(host, false).IsAlive());
    // Destroying the bound job frees the engine, so the next job built comes up alive.
    first.reset();
    EXPECT_TRUE(Profiler(host, false).IsAlive());
}

// A job built with `true` never binds the engine and has no CMS, yet every other start value
// matches a bound job's.
TEST_F(ProfilerTest, ADataOnlyJobStartsLikeAnEngineBoundOne) {
    Profiler dataOnly(host, true);
    Profiler bound(host, false);
    EXPECT_FALSE(dataOnly.IsEngineBound());
    EXPECT_FALSE(dataOnly.HasCMS());
    EXPECT_TRUE(bound.HasCMS());
    for (const Profiler* job : {&dataOnly, &bound}) {
        EXPECT_EQ(job->GetNumLabColors(), 0);
        // `fLabArray` starts with one empty slot, and `fColorList` starts with a single zero
        // colour.
        ASSERT_EQ(job->fLabArray.size(), 1u);
        EXPECT_EQ(job->fLabArray[0], nullptr);
        EXPECT_EQ(job->fColorList, std::vector<PackedColor>{0});
        EXPECT_EQ(*job->fMeasWhiteLab, LabColor());
        EXPECT_EQ(*job->fMeasBlackLab, LabColor());
        EXPECT_EQ(*job->RefWhiteLab(), LabColor());
        // The measured white and the reference white start equal but are separate objects, so
        // writing one leaves the other unchanged.
        EXPECT_NE(job->fMeasWhiteLab, job->RefWhiteLab()) << "objects of their own";
        EXPECT_TRUE(job->fUse25Extra && job->fUse75Extra && job->fUseGraysExtra);
        EXPECT_TRUE(job->fAllow25Extra && job->fAllow75Extra);
        EXPECT_FALSE(job->fEZColors || job->fHas125 || job->fHas25Extra || job->fHas75Extra || job->fHasGrays);
        EXPECT_FALSE(job->fHasAllMeasurements);
        EXPECT_EQ(job->fFirstEmptySlot, -1);
        EXPECT_EQ(job->fXMLTemplate, 7);
        EXPECT_EQ(job->fResolution, 0);
        EXPECT_EQ(job->fMeasDeviceName, "");
        // The job builds its table of 100 extra-patch positions up front, running from 1 to 725.
        ASSERT_EQ(job->fExtraColorIndices.size(), 100u);
        EXPECT_EQ(job->fExtraColorIndices.front(), 1);
        EXPECT_EQ(job->fExtraColorIndices.back(), 725);
    }
}

// This test needs no host or engine, so it is a plain TEST rather than a fixture test.
TEST(ProfilerValues, ColourTypesStartEmptyAndShareByReference) {
    EXPECT_EQ(LabColor(), LabColor(0, 0, 0));
    const LabColor lab(10, 20, 30);
    EXPECT_EQ(lab.L, 10.0f);
    EXPECT_EQ(lab.a, 20.0f);
    EXPECT_EQ(lab.b, 30.0f);
    const RGBColor rgb(1, 2, 3);
    EXPECT_EQ(rgb.R, 1);
    EXPECT_EQ(rgb.G, 2);
    EXPECT_EQ(rgb.B, 3);
    EXPECT_EQ(RGBColor(), RGBColor(0, 0, 0));
    // Out of range is kept as it is.
    RGBColor odd(-5, 300, 0);
    EXPECT_EQ(odd.R, -5);
    // `LabRef` copies share one object, so a value assigned through `holder` is seen through
    // `shared`.
    LabRef shared = NewLab();
    LabRef holder = shared;
    holder->Assign(120.0f, -1.0f, 2.0f);
    EXPECT_EQ(*shared, LabColor(120.0f, -1.0f, 2.0f));
    // An empty slot raises the nil-object error instead of crashing.
    const LabRef empty;
    // `Deref` on an empty `LabRef` throws `NilObjectException` instead of reading through null.
    EXPECT_THROW(cvx::fw::Deref(empty), cvx::fw::NilObjectException);
}

TEST_F(ProfilerTest, ErrorMessageNamesTheEnginesStatus) {
    Profiler job(host, true);
    // The engine's status number is written into the message as it stands.
    EXPECT_EQ(job.ErrorMessage(-1220), "Unexpected error -1220 while building the profile.");
}

// `fNumVals` is 2, and a list of exactly 2 entries is refused and left untouched. A list of 3 is
// accepted.
TEST_F(ProfilerTest, CopyLabArrayToFillsTheCallersObjects) {
    Profiler job(host, true);
    job.fNumVals = 2;
    job.fLabArray = {NewLab(1, 2, 3), NewLab(4, 5, 6)};
    LabRefList tooShort = {NewLab(), NewLab()};
    EXPECT_FALSE(job.CopyLabArrayTo(tooShort));
    EXPECT_EQ(*tooShort[0], LabColor());

    LabRefList dest = {NewLab(), NewLab(), NewLab(9, 9, 9)};
    const LabRef kept = dest[0];
    EXPECT_TRUE(job.CopyLabArrayTo(dest));
    // The caller's objects stay in place and only their values are overwritten. The entry past
    // `fNumVals` keeps (9,9,9).
    EXPECT_EQ(dest[0], kept);
    EXPECT_EQ(*dest[0], LabColor(1, 2, 3));
    EXPECT_EQ(*dest[1], LabColor(4, 5, 6));
    EXPECT_EQ(*dest[2], LabColor(9, 9, 9));
    EXPECT_NE(dest[0], job.fLabArray[0]) << "values copied, not objects";

    // A missing object in the destination is reported at location 3.
    std::vector<std::string> shown;
    ExpectAlert(shown);
    LabRefList holed = {NewLab(), nullptr, NewLab()};
    bool copied = true;
    // `Dispatch` turns the `NilObjectException` from the empty destination entry into the coded
    // quit report. `ExpectAlert` records that report and dismisses it.
    Dispatch([&] { copied = job.CopyLabArrayTo(holed); });
    EXPECT_EQ(shown, std::vector<std::string>{CodedReport("NilObjectException", "[006:003]")});
}

// At n=5 the expected plain result is 5³−1 = 124. The 25 and 75 flags add 25 and 75, so both give
// 224, and grays lifts 124 to 362. At n=9 the plain result is 9³−1 = 728, and the 25/75 flags
// leave it unchanged.
TEST_F(ProfilerTest, GetMaxIndexFollowsTheChartsFlags) {
    struct Case {
        std::int64_t n;
        bool ez, grays, use25, use75;
        std::int64_t result;
    };
    const Case cases[] = {
        {5, false, false, false, false, 124}, {5, false, false, true, false, 149},
        {5, false, false, false, true, 199},  {5, false, false, true, true, 224},
        {5, false, true, false, false, 362},  {5, false, true, true, false, 387},
        {5, false, true, false, true, 437},   {5, false, true, true, true, 462},
        {5, true, false, false, false, 239},  {5, true, false, true, true, 239},
        {5, true, true, false, true, 479},    {5, true, true, true, false, 479},
        {9, false, false, true, true, 728},   {9, false, false, false, false, 728},
        {9, true, false, false, true, 755},   {9, false, true, true, false, 966},
        {9, true, true, false, false, 995},   {3, true, true, true, true, 26},
        {0, false, false, false, false, -1},  {1, true, true, true, true, 0},
    };
    Profiler job(host, true);
    // Fresh jobs have all three extras on and EZ off, matching the row that gives 462 at n=5.
    EXPECT_EQ(job.GetMaxIndex(5), 462);
    EXPECT_EQ(job.GetMaxIndex(9), 966);
    for (const Case& c : cases) {
        // The argument order (25, 75, grays, ez) differs from the field order in `Case`.
        job.SetExtraPatches(c.use25, c.use75, c.grays, c.ez);
        EXPECT_EQ(job.GetMaxIndex(c.n), c.result)
            << "n " << c.n << " ez " << c.ez << " grays " << c.grays << " 25 " << c.use25 << " 75 " << c.use75;
        // Changing the flags never resizes the position table.
        EXPECT_EQ(job.fExtraColorIndices.size(), 100u);
    }
    // The chart model reads the same through its link.
    const cvx::target::TargetJobLink& link = job;
    job.SetExtraPatches(true, false, true, false);
    EXPECT_EQ(link.GetMaxIndex(5), 387);
    EXPECT_TRUE(link.Use25Extra());
    EXPECT_FALSE(link.Use75Extra());
}

TEST_F(ProfilerTest, TheExtraPatchesLieOffTheFiveLevelCube) {
    Profiler job(host, true);
    const std::vector<std::int64_t> firstRun = {1,   9,   10,  11,  19,  81,  82,  90,  91,  101, 163, 171, 172,
                                                273, 455, 556, 557, 565, 637, 638, 646, 647, 718, 719, 727};
    EXPECT_EQ(std::vector<std::int64_t>(job.fExtraColorIndices.begin(), job.fExtraColorIndices.begin() + 25),
              firstRun);
    const std::pair<std::size_t, std::int64_t> samples[] = {{25, 3}, {49, 272}, {50, 274}, {74, 545}, {75, 547},
                                                            {99, 725}};
    for (const auto& [entry, position] : samples) EXPECT_EQ(job.ExtraColorIndex(entry), position) << entry;
    for (const std::int64_t position : job.fExtraColorIndices) {
        // Each position splits into 9×9×9 coordinates. For example, 725 gives (8,8,5). The 5-level
        // cube uses only even coordinates, so each extra patch needs at least one odd coordinate.
        const std::int64_t x = position / 81, y = position / 9 % 9, z = position % 9;
        EXPECT_TRUE(x % 2 == 1 || y % 2 == 1 || z % 2 == 1) << position;
    }
    std::vector<std::int64_t> sorted = job.fExtraColorIndices;
    std::sort(sorted.begin(), sorted.end());
    // Sorting first lets `adjacent_find` catch any position that appears twice.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no position twice";
}

// For each chart kind, the colour lists built from the job must equal those built from a
// standalone `TargetPatchSet` with the same flags.
TEST_F(ProfilerTest, ChartColourListsFromTheJobAreThoseOfItsPatchSet) {
    Profiler job(host, true);
    for (std::int64_t kind = 0; kind <= 12; ++kind) {
        const cvx::target::ChartKindInfo* info = cvx::target::FindChartKind(kind);
        // Kinds without extra-patch flags have nothing to compare and are skipped.
        if (!info->flags) continue;
        const cvx::target::ExtraPatchFlags& f = *info->flags;
        job.SetExtraPatches(f.use25, f.use75, f.useGrays, f.ezColors);
        const cvx::target::TargetPatchSet patchSet(f);
        const cvx::target::TargetServices services;
        cvx::target::TargetColorLists fromJob(&job, &services), fromSet(&patchSet, &services);
        fromJob.BuildAll();
        fromSet.BuildAll();
        EXPECT_EQ(fromJob.fTarget27Colors, fromSet.fTarget27Colors) << kind;
        EXPECT_EQ(fromJob.fTargetAColors, fromSet.fTargetAColors) << kind;
        EXPECT_EQ(fromJob.fTargetBColors, fromSet.fTargetBColors) << kind;
        EXPECT_EQ(fromJob.fTargetCColors, fromSet.fTargetCColors) << kind;
        // The A list holds one colour for each index from 0 through `GetMaxIndex(5)`.
        EXPECT_EQ(fromJob.fTargetAColors.size(), static_cast<std::size_t>(job.GetMaxIndex(5) + 1)) << kind;
    }
}

}  // namespace
}  // namespace cvx::profiling::testing
