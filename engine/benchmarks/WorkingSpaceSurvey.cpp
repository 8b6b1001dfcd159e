// Run by hand: which working RGB space the profile build should compute in.
// For synthetic printers (the tests' model, a glossy and a matte inkjet paper)
// and each candidate space it builds a 729-patch profile and prints how much of
// the printer's gamut the space holds and how closely the profile, read back
// through Little CMS, reproduces the printer: A2B1 at random device colours
// and the round trip of the printer's colours through B2A1 (ΔE2000, mean and
// 95th percentile). The chosen space is generated as RGB.icc.
#include "CProfiler.h"
#include "ColourErrors.h"
#include "InkjetModel.h"
#include "PrinterModel.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace cvxtest;

cmsToneCurve* LightnessCurve()
{
    std::vector<cmsFloat32Number> table(4096);
    for (size_t i = 0; i < table.size(); ++i) {
        const double l = 100.0 * double(i) / double(table.size() - 1);
        table[i] = cmsFloat32Number(l > 8.0 ? std::pow((l + 16.0) / 116.0, 3.0) : l / 903.2962962);
    }
    return cmsBuildTabulatedToneCurveFloat(nullptr, cmsUInt32Number(table.size()), table.data());
}

std::vector<uint8_t> Space(const cmsCIExyY& white, const cmsCIExyYTRIPLE& primaries, double gamma)
{
    cmsToneCurve* curve = gamma > 0 ? cmsBuildGamma(nullptr, gamma) : LightnessCurve();
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cvx::lcms::Profile p(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    return cvxtest::SaveProfile(p.get());
}

struct Candidate {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<Candidate> Candidates()
{
    const cmsCIExyY d50 = *cmsD50_xyY(), d65 = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE romm = {{0.7347, 0.2653, 1.0}, {0.1596, 0.8404, 1.0}, {0.0366, 0.0001, 1.0}};
    const cmsCIExyYTRIPLE adobe = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    const cmsCIExyYTRIPLE eci = {{0.67, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.14, 0.08, 1.0}};
    const cmsCIExyYTRIPLE srgb = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    return {
        {"ROMM, gamma 1.8 (D50)", Space(d50, romm, 1.8)},
        {"ROMM, gamma 2.2 (D50)", Space(d50, romm, 2.2)},
        {"ROMM, L* (D50)", Space(d50, romm, 0)},
        {"ECI primaries, L* (D50)", Space(d50, eci, 0)},
        {"ECI primaries, gamma 1.8 (D50)", Space(d50, eci, 1.8)},
        {"ECI primaries, gamma 2.2 (D50)", Space(d50, eci, 2.2)},
        {"Adobe RGB, gamma 2.2 (D65)", Space(d65, adobe, 563.0 / 256.0)},
        {"Adobe RGB primaries, L* (D50)", Space(d50, adobe, 0)},
        {"sRGB primaries, gamma 2.2 (D65)", Space(d65, srgb, 2.2)},
    };
}

// Share of the printer's colours that the space encodes within ΔE2000 0.5.
double Holds(const Printer& printer, const std::vector<uint8_t>& space,
             const DeviceColours& colours)
{
    cvx::lcms::Profile rgb(cmsOpenProfileFromMem(space.data(), cmsUInt32Number(space.size())));
    cvx::lcms::Profile lab(cmsCreateLab2Profile(nullptr));
    cvx::lcms::Transform in(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, rgb.get(), TYPE_RGB_16,
                                               INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
    cvx::lcms::Transform out(cmsCreateTransform(rgb.get(), TYPE_RGB_16, lab.get(), TYPE_Lab_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
    int held = 0;
    for (const auto& c : colours) {
        const cmsCIELab target = printer.Measure(c[0], c[1], c[2]);
        uint16_t words[3];
        cmsCIELab back;
        cmsDoTransform(in.get(), &target, words, 1);
        cmsDoTransform(out.get(), words, &back, 1);
        held += cmsCIE2000DeltaE(&target, &back, 1, 1, 1) < 0.5 ? 1 : 0;
    }
    return 100.0 * held / double(colours.size());
}

void Survey(const char* printerName, const Printer& printer)
{
    const DeviceColours colours = RandomDeviceColours(3000);
    std::printf("\n%s\n%-34s %7s  %-13s  %-13s\n", printerName, "working space", "holds",
                "A2B1 mean/p95", "trip mean/p95");
    for (const Candidate& c : Candidates()) {
        BuildInput in(printer, 729);
        in.rgbProfile = c.bytes;
        in.record.rgbProfile1 = in.rgbProfile.data();
        in.record.rgbLength1 = int64_t(in.rgbProfile.size());
        in.record.brightnessStep = 4;  // no adjustment
        CProfiler job;
        if (!job.InitProfilingFrom(&in.record) || job.DoMakeProfile() != 0) {
            std::printf("%-34s build failed\n", c.name.c_str());
            continue;
        }
        job.FreeProfiling(true);
        const std::vector<uint8_t> bytes(in.record.resultBytes, in.record.resultBytes + in.record.resultSize);
        CProfiler::FreeProfilePtr(in.record.resultBytes);

        const ProfileTransforms relative(bytes, INTENT_RELATIVE_COLORIMETRIC);
        const Spread f = ForwardErrors(relative, printer, colours, false);
        const Spread t = RoundTripErrors(relative, printer, colours);
        std::printf("%-34s %6.1f%%  %5.2f / %5.2f  %5.2f / %5.2f\n", c.name.c_str(),
                    Holds(printer, c.bytes, colours), f.mean, f.p95, t.mean, t.p95);
    }
}

}  // namespace

int main()
{
    Survey("Test printer model (gamma 1.8, small primaries, black L* 10)", cvxtest::PrinterModel());
    Survey("Inkjet, glossy photo paper", cvxtest::InkjetModel(cvxtest::InkjetModel::Glossy()));
    Survey("Inkjet, matte fine-art paper", cvxtest::InkjetModel(cvxtest::InkjetModel::Matte()));
    return 0;
}
