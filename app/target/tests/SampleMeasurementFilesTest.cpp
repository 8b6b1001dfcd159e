// The sample measurement files staged with the program: each is the sample
// printer's chart of the kind it names, read patch by patch in the order
// the measuring window takes the patches, nothing filled in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BuildTestSupport.h"
#include "ChartKinds.h"
#include "SampleFileSupport.h"
#include "SamplePrinter.h"
#include "Target.h"
#include "TargetPatch.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

namespace fs = std::filesystem;
using cvx::profiling::LabColor;

using testing::ReadSample;
using testing::SampleFile;

// Files hold hundredths.
bool Near(const LabColor& x, const LabColor& y) {
    // The files hold hundredths, so a correct value can differ from the printer's prediction by up
    // to 0.005 from rounding; the extra 0.0001 absorbs float error. For example, 50.1234 stored as
    // 50.12 differs by 0.0034 and passes.
    constexpr float kTolerance = 0.0051f;
    return std::fabs(x.L - y.L) <= kTolerance && std::fabs(x.a - y.a) <= kTolerance &&
           std::fabs(x.b - y.b) <= kTolerance;
}

// For each staged file, rebuild every page of its chart kind, predict each patch's Lab with the
// sample printer from the patch's pure RGB, and compare it with the file's reading at that patch's
// position in measuring order.
TEST(SampleMeasurementFiles, EachIsTheSamplePrintersReadingOfItsChartPatchByPatch) {
    const fs::path folder = testing::SampleFolder();
    const cvx::samples::SamplePrinter printer;
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const SampleFile sample = ReadSample(entry.path());
        // A kind that is not a measuring chart stops this file, since FindChartKind below is
        // dereferenced without a check.
        ASSERT_TRUE(IsMeasuringChartKind(sample.kind)) << sample.kind;
        const ChartKindInfo& info = *FindChartKind(sample.kind);
        // The file must hold exactly one reading per patch of the kind, so the index arithmetic
        // below stays inside the list for a well-formed chart.
        ASSERT_EQ(static_cast<Integer>(sample.labs.size()), info.patches);

        testing::ChartUnderTest chart(sample.kind);
        std::ostringstream mismatches;
        Integer checked = 0;
        for (Integer page = 1; page <= info.pages; ++page) {
            const Target& built = chart.Build(page);
            Integer placed = 0;
            for (Integer i = 0; i < built.PatchCount(); ++i) {
                const TargetPatch& patch = *built.Patch(i);
                // Simple squares are skipped and not counted in placed, so the file's order counts
                // only the measured patches.
                if (patch.IsSimpleSquare()) continue;
                const PackedColor c = patch.DoGetPureColor();
                const LabColor expected = printer.Measure(
                    {static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c))});
                // A page's readings start at PageFirstPatch and advance by one per measured patch
                // on that page. at() throws std::out_of_range rather than reading past the list.
                const auto index = static_cast<std::size_t>(PageFirstPatch(sample.kind, page) + placed);
                const LabColor& got = sample.labs.at(index);
                if (!Near(got, expected))
                    mismatches << "\n  patch " << index << " (page " << page << ", printed " << RedOf(c) << " "
                               << GreenOf(c) << " " << BlueOf(c) << "): L " << got.L << " a " << got.a << " b "
                               << got.b << ", expected L " << expected.L << " a " << expected.a << " b "
                               << expected.b;
                ++placed;
                ++checked;
            }
        }
        // The measured patches over all pages must add up to the kind's patch count, so the pages
        // cover every reading and no page overlaps.
        EXPECT_EQ(checked, info.patches) << "every patch of the chart";
        EXPECT_TRUE(mismatches.str().empty()) << "patches read otherwise than printed:" << mismatches.str();
    }
    // At least two files must exist, or the loop above could pass without checking anything.
    EXPECT_GE(files, 2u) << "a classic and a strip-reading sample";
}

}  // namespace
}  // namespace cvx::target
