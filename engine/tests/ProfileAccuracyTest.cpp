// How closely the built profile reproduces the printer it was measured on, read
// back through Little CMS as any colour-managed program reads it: the
// colorimetric forward table at the measured patches and at random colours,
// in both colorimetric intents, the round trip through B2A1, and the paper
// white in both directions.
#include "CProfiler.h"
#include "ColourErrors.h"
#include "PrinterModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace cvxtest;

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
    static std::vector<uint8_t> BuildBytes(long count, bool lut16 = false, bool outputOnly = false)
    {
        BuildInput in(Model(), count);
        in.record.lut16 = lut16 ? 1 : 0;
        in.record.outputOnly = outputOnly ? 1 : 0;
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
        const ProfileTransforms relative(bytes, INTENT_RELATIVE_COLORIMETRIC);
        const ProfileTransforms absolute(bytes, INTENT_ABSOLUTE_COLORIMETRIC);
        ASSERT_TRUE(relative.Usable() && absolute.Usable());
        const DeviceColours patches = GridColours(b.count == 729 ? 9 : 5);
        const DeviceColours random = RandomDeviceColours(3000);
        const Spread atPatches = ForwardErrors(relative, Model(), patches, false);
        const Spread atRandom = ForwardErrors(relative, Model(), random, false);
        const Spread absoluteRandom = ForwardErrors(absolute, Model(), random, true);
        const Spread round = RoundTripErrors(relative, Model(), random);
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
// in relative colorimetry; device black the measured black.
TEST_F(ProfileAccuracy, DeviceWhiteIsThePaper)
{
    const std::vector<uint8_t> bytes = BuildBytes(729);
    const ProfileTransforms relative(bytes, INTENT_RELATIVE_COLORIMETRIC);
    const ProfileTransforms absolute(bytes, INTENT_ABSOLUTE_COLORIMETRIC);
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

// Media-relative colorimetry: the paper is the perfect white, so B2A1 prints
// it as device white, without a dot of ink, whether or not the forward
// tables take the adjustments; read as a colour-managed program reads it,
// from Lab in floating point or in 16-bit words, directly through the tag or
// through the table Little CMS resamples the transform into.
// The 16-bit form has the white on a grid point of its own, so the tag gives
// device white exactly. The 8-bit form's Lab encoding has no grid point at a
// and b 0 (byte 128 lies between the points for a -0.5 and +7.5), and those
// around it keep the ink of the pale tints they stand for: its white takes a
// little of theirs, (255, 255, 254). Little CMS's resampled table has the
// same gap in both forms (its points lie at a -0.5 and +7.5 too).
TEST_F(ProfileAccuracy, TheMediaWhiteIsDeviceWhiteInTheColorimetricInverse)
{
    const auto channels = [](const uint8_t* device) { return std::vector<int>(device, device + 3); };
    for (const bool lut16 : {false, true})
        for (const bool outputOnly : {false, true}) {
            SCOPED_TRACE(std::string(lut16 ? "16-bit" : "8-bit") + (outputOnly ? ", output only" : ""));
            const std::vector<uint8_t> bytes = BuildBytes(729, lut16, outputOnly);
            const cvx::lcms::Profile printer(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
            const cvx::lcms::Profile lab(cmsCreateLab2Profile(nullptr));
            const cvx::lcms::Transform fromFloat(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, printer.get(), TYPE_RGB_8,
                                                                    INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
            const cvx::lcms::Transform fromWords(cmsCreateTransform(lab.get(), TYPE_Lab_16, printer.get(), TYPE_RGB_8,
                                                                    INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
            const cvx::lcms::Transform resampled(cmsCreateTransform(lab.get(), TYPE_Lab_16, printer.get(), TYPE_RGB_8,
                                                                    INTENT_RELATIVE_COLORIMETRIC, 0));
            ASSERT_TRUE(fromFloat && fromWords && resampled);
            const cmsCIELab white = {100.0, 0.0, 0.0};
            cmsUInt16Number words[3];
            cmsFloat2LabEncoded(words, &white);
            uint8_t device[3] = {0, 0, 0}, viaWords[3] = {0, 0, 0}, viaTable[3] = {0, 0, 0};
            cmsDoTransform(fromFloat.get(), &white, device, 1);
            cmsDoTransform(fromWords.get(), words, viaWords, 1);
            cmsDoTransform(resampled.get(), words, viaTable, 1);
            if (lut16) {
                EXPECT_EQ(channels(device), std::vector<int>(3, 255));
                EXPECT_EQ(channels(viaWords), std::vector<int>(3, 255));
            } else {
                EXPECT_GE(*std::min_element(device, device + 3), 254) << ::testing::PrintToString(channels(device));
                EXPECT_GE(*std::min_element(viaWords, viaWords + 3), 254)
                    << ::testing::PrintToString(channels(viaWords));
            }
            EXPECT_GE(*std::min_element(viaTable, viaTable + 3), 254) << ::testing::PrintToString(channels(viaTable));
            // A gray a little darker than the paper still takes ink.
            const cmsCIELab light = {98.0, 0.0, 0.0};
            cmsDoTransform(fromFloat.get(), &light, device, 1);
            EXPECT_LT(*std::max_element(device, device + 3), 252);
        }
}

// Media-relative, only the paper itself is device white: the pale tints
// around it, warm and cool, keep their ink through B2A1 in both table forms,
// as closely as before the white was made device white. Device colours go
// through A2B1, B2A1 and A2B1 again; Lab tints through B2A1 and A2B1.
TEST_F(ProfileAccuracy, PaleTintsKeepTheirInkInTheColorimetricInverse)
{
    struct Tint {
        const char* name;
        bool device;  // else Lab
        double v[3];
        double before[2];  // ΔE76 of the 8- and 16-bit forms with the white not yet device white
    };
    const Tint tints[] = {
        {"pale yellow", true, {255, 255, 239}, {1.02, 1.39}},
        {"yellow", true, {255, 255, 229}, {1.66, 1.58}},
        {"cream", true, {255, 247, 235}, {2.32, 1.93}},
        {"pink", true, {255, 239, 239}, {2.06, 1.90}},
        {"pale magenta", true, {255, 239, 255}, {2.42, 2.75}},
        {"pale green", true, {239, 255, 239}, {1.60, 1.52}},
        {"pale cyan", true, {239, 255, 255}, {1.71, 1.83}},
        {"pale blue", true, {239, 239, 255}, {1.79, 2.28}},
        {"ice", true, {235, 245, 255}, {2.27, 2.45}},
        {"light gray", true, {247, 247, 247}, {0.35, 0.23}},
        {"warm Lab", false, {98, 4, 8}, {2.59, 2.85}},
        {"cool Lab", false, {97, -3, -5}, {2.67, 2.44}},
        {"ivory Lab", false, {99, 1, 4}, {1.97, 1.47}},
        {"straw Lab", false, {99.5, 0, 3}, {0.83, 0.78}},
        {"blush Lab", false, {97, 4, 1}, {1.56, 1.30}},
        {"mint Lab", false, {98, -4, 2}, {0.36, 0.70}},
        {"sky Lab", false, {98.5, -1, -3}, {1.89, 1.99}},
    };
    // Over every device colour with all channels 225 to 255 (in steps of 2):
    // mean and worst then.
    const double meanBefore[2] = {1.144, 1.108}, worstBefore[2] = {3.139, 3.266};
    // The 8-bit form has the same table as then. In the 16-bit form the top
    // lightness cell now ends at L 100 (then about 100.4), which moves single
    // tints either way by up to about one device step.
    const double allowance[2] = {0.05, 0.5};
    for (const bool lut16 : {false, true}) {
        SCOPED_TRACE(lut16 ? "16-bit" : "8-bit");
        const std::vector<uint8_t> bytes = BuildBytes(729, lut16);
        const ProfileTransforms relative(bytes, INTENT_RELATIVE_COLORIMETRIC);
        ASSERT_TRUE(relative.Usable());
        const auto inverse = [&](const cmsCIELab& lab, uint8_t* device) {
            cmsDoTransform(relative.toDevice.get(), &lab, device, 1);
            return relative.Lab(device[0], device[1], device[2]);
        };
        for (const Tint& t : tints) {
            const cmsCIELab target =
                t.device ? relative.Lab(t.v[0], t.v[1], t.v[2]) : cmsCIELab{t.v[0], t.v[1], t.v[2]};
            uint8_t device[3];
            const cmsCIELab back = inverse(target, device);
            const double error = cmsDeltaE(&target, &back);
            std::printf("%s %-13s Lab (%6.2f %5.2f %5.2f) > device (%3d %3d %3d)  dE76 %.2f\n",
                        lut16 ? "16-bit" : " 8-bit", t.name, target.L, target.a, target.b, device[0], device[1],
                        device[2], error);
            EXPECT_LE(error, t.before[lut16] + allowance[lut16]) << t.name;
        }
        double sum = 0, worst = 0;
        int count = 0;
        for (int r = 225; r <= 255; r += 2)
            for (int g = 225; g <= 255; g += 2)
                for (int b = 225; b <= 255; b += 2, ++count) {
                    const cmsCIELab target = relative.Lab(r, g, b);
                    uint8_t device[3];
                    const cmsCIELab back = inverse(target, device);
                    const double error = cmsDeltaE(&target, &back);
                    sum += error;
                    worst = std::max(worst, error);
                }
        std::printf("%s channels 225-255: dE76 mean %.3f, max %.3f\n", lut16 ? "16-bit" : " 8-bit", sum / count,
                    worst);
        EXPECT_LE(sum / count, meanBefore[lut16] + 0.01);
        EXPECT_LE(worst, worstBefore[lut16] + 0.05);
    }
}

}  // namespace
