// How closely the built profile reproduces the printer it was measured on, read
// back through Little CMS as any colour-managed program reads it: the
// colorimetric forward table at the measured patches and at random colours,
// in both colorimetric intents, and the round trip through B2A1.
#include "CProfiler.h"
#include "CSProfileBuilder.h"
#include "PrinterModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <functional>
#include <random>
#include <vector>

namespace {

using cvxtest::BuildInput;
using cvxtest::PrinterModel;

struct Spread {
    double mean = 0, p95 = 0;
};

Spread Summarise(std::vector<double> d)
{
    Spread s;
    for (double v : d)
        s.mean += v / double(d.size());
    std::sort(d.begin(), d.end());
    s.p95 = d[std::min(d.size() - 1, size_t(0.95 * double(d.size())))];
    return s;
}

class ProfileAccuracy : public ::testing::Test {
protected:
    static const PrinterModel& Model()
    {
        static const PrinterModel model;
        return model;
    }

    // The working space the program computes in, as staged.
    static const std::vector<uint8_t>& ShippedRGB()
    {
        static const std::vector<uint8_t> bytes = [] {
            std::ifstream file(std::string(CVX_STAGE_DIR) + "/Support/Resources/Defs/RGB.icc",
                               std::ios::binary);
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
        }();
        return bytes;
    }

    // A build without adjustments (brightness step 4 is the neutral one) in
    // the shipped working space.
    static std::vector<uint8_t> BuildBytes(long count)
    {
        BuildInput in(Model(), count);
        EXPECT_FALSE(ShippedRGB().empty());
        in.rgbProfile = ShippedRGB();
        in.record.rgbProfile1 = in.rgbProfile.data();
        in.record.rgbLength1 = int64_t(in.rgbProfile.size());
        in.record.brightnessStep = 4;
        CProfiler job;
        EXPECT_TRUE(job.InitProfilingFrom(&in.record));
        EXPECT_EQ(job.DoMakeProfile(), 0);
        job.FreeProfiling(true);
        std::vector<uint8_t> bytes(in.record.resultBytes, in.record.resultBytes + in.record.resultSize);
        CProfiler::FreeProfilePtr(in.record.resultBytes);
        return bytes;
    }

    struct Transforms {
        cvx::lcms::Profile printer, lab;
        cvx::lcms::Transform toLab, toDevice;
        Transforms(const std::vector<uint8_t>& bytes, cmsUInt32Number intent)
            : printer(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()))),
              lab(cmsCreateLab2Profile(nullptr))
        {
            toLab.reset(cmsCreateTransform(printer.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                           intent, cmsFLAGS_NOOPTIMIZE));
            toDevice.reset(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, printer.get(), TYPE_RGB_8,
                                              intent, cmsFLAGS_NOOPTIMIZE));
        }
        cmsCIELab Lab(double r, double g, double b) const
        {
            const double in[3] = {r / 255.0, g / 255.0, b / 255.0};
            cmsCIELab out;
            cmsDoTransform(toLab.get(), in, &out, 1);
            return out;
        }
    };

    // Device colours: the chart's grid of `levels` per axis, or random ones.
    static std::vector<std::array<double, 3>> Grid(long levels)
    {
        std::vector<std::array<double, 3>> v;
        for (long i = 0; i < levels; ++i)
            for (long j = 0; j < levels; ++j)
                for (long k = 0; k < levels; ++k)
                    v.push_back({cvxtest::GridValue(i, levels), cvxtest::GridValue(j, levels),
                                 cvxtest::GridValue(k, levels)});
        return v;
    }
    static std::vector<std::array<double, 3>> Random(int count)
    {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> channel(0, 255);
        std::vector<std::array<double, 3>> v;
        for (int s = 0; s < count; ++s)
            v.push_back({double(channel(random)), double(channel(random)), double(channel(random))});
        return v;
    }

    static Spread Forward(const Transforms& t, const std::vector<std::array<double, 3>>& colours,
                          bool absolute)
    {
        std::vector<double> d;
        for (const auto& c : colours) {
            const cmsCIELab expected = absolute ? Model().Measure(c[0], c[1], c[2])
                                                : Model().MeasureRelative(c[0], c[1], c[2]);
            const cmsCIELab got = t.Lab(c[0], c[1], c[2]);
            d.push_back(cmsCIE2000DeltaE(&expected, &got, 1, 1, 1));
        }
        return Summarise(d);
    }

    // Printer Lab (relative) into B2A1 and the device colour printed again.
    static Spread RoundTrip(const Transforms& t, const std::vector<std::array<double, 3>>& colours)
    {
        std::vector<double> d;
        for (const auto& c : colours) {
            const cmsCIELab target = Model().MeasureRelative(c[0], c[1], c[2]);
            uint8_t device[3];
            cmsDoTransform(t.toDevice.get(), &target, device, 1);
            const cmsCIELab back = Model().MeasureRelative(device[0], device[1], device[2]);
            d.push_back(cmsCIE2000DeltaE(&target, &back, 1, 1, 1));
        }
        return Summarise(d);
    }
};

void Report(const char* what, long count, const Spread& s)
{
    std::printf("%4ld patches  %-34s mean %.2f  p95 %.2f\n", count, what, s.mean, s.p95);
}

// Bounds sit a little above what the build reaches on this model.
TEST_F(ProfileAccuracy, ColorimetricTablesReproduceThePrinter)
{
    struct Bound {
        long count;
        double patchesMean, randomMean, randomP95, absoluteMean, roundMean, roundP95;
    };
    // Reached: 729 patches 0.34, 0.40 (p95 0.83), 0.39, trip 0.42 (p95 0.93);
    // 225 patches 0.35, 0.75 (p95 1.80), 0.73, trip 0.66 (p95 1.55).
    for (const Bound& b : {Bound{729, 0.45, 0.5, 1.0, 0.5, 0.55, 1.15},
                           Bound{225, 0.45, 0.9, 2.1, 0.9, 0.8, 1.8}}) {
        SCOPED_TRACE(b.count);
        const std::vector<uint8_t> bytes = BuildBytes(b.count);
        const Transforms relative(bytes, INTENT_RELATIVE_COLORIMETRIC);
        const Transforms absolute(bytes, INTENT_ABSOLUTE_COLORIMETRIC);
        ASSERT_TRUE(relative.toLab && relative.toDevice && absolute.toLab);
        const auto patches = Grid(b.count == 729 ? 9 : 5);
        const auto random = Random(3000);
        const Spread atPatches = Forward(relative, patches, false);
        const Spread atRandom = Forward(relative, random, false);
        const Spread absoluteRandom = Forward(absolute, random, true);
        const Spread round = RoundTrip(relative, random);
        Report("A2B1 relative, measured patches", b.count, atPatches);
        Report("A2B1 relative, random colours", b.count, atRandom);
        Report("A2B1 absolute, random colours", b.count, absoluteRandom);
        Report("Lab > B2A1 > printer, random", b.count, round);
        EXPECT_LT(atPatches.mean, b.patchesMean);
        EXPECT_LT(atRandom.mean, b.randomMean);
        EXPECT_LT(atRandom.p95, b.randomP95);
        EXPECT_LT(absoluteRandom.mean, b.absoluteMean);
        EXPECT_LT(round.mean, b.roundMean);
        EXPECT_LT(round.p95, b.roundP95);
    }
}

// Device white: the measured paper in absolute colorimetry, the perfect white
// in relative colorimetry.
TEST_F(ProfileAccuracy, DeviceWhiteIsThePaper)
{
    const std::vector<uint8_t> bytes = BuildBytes(729);
    const Transforms relative(bytes, INTENT_RELATIVE_COLORIMETRIC);
    const Transforms absolute(bytes, INTENT_ABSOLUTE_COLORIMETRIC);
    const cmsCIELab paper = Model().Measure(255, 255, 255);
    const cmsCIELab abs = absolute.Lab(255, 255, 255);
    EXPECT_NEAR(abs.L, paper.L, 0.3);
    EXPECT_NEAR(abs.a, paper.a, 0.3);
    EXPECT_NEAR(abs.b, paper.b, 0.3);
    const cmsCIELab rel = relative.Lab(255, 255, 255);
    EXPECT_NEAR(rel.L, 100.0, 0.5);
    EXPECT_NEAR(rel.a, 0.0, 0.5);
    EXPECT_NEAR(rel.b, 0.0, 0.5);
    const cmsCIELab black = Model().Measure(0, 0, 0);
    const cmsCIELab absBlack = absolute.Lab(0, 0, 0);
    EXPECT_NEAR(absBlack.L, black.L, 0.5);
}

}  // namespace
