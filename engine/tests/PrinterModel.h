// A known printer for the build tests: device RGB through gamma 1.8 and a
// small-gamut set of primaries to colorimetry, with a slightly tinted paper
// white and a paper black of L* 10. The measurement sets of the four chart
// kinds are synthesised from it in chart order.
#pragma once

#include "LcmsHandles.h"
#include "ProfilerParms.h"
#include "TestProfiles.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cvxtest {

// A printer as the tests see it: the measured colour of a device RGB value.
class Printer {
public:
    virtual ~Printer() = default;
    virtual cmsCIELab Measure(double r, double g, double b) const = 0;

    // The same colour relative to the paper white (what a relative
    // colorimetric table should give).
    cmsCIELab MeasureRelative(double r, double g, double b) const
    {
        const cmsCIELab abs = Measure(r, g, b), white = Measure(255, 255, 255);
        cmsCIEXYZ xyz, paper;
        cmsLab2XYZ(cmsD50_XYZ(), &xyz, &abs);
        cmsLab2XYZ(cmsD50_XYZ(), &paper, &white);
        const cmsCIEXYZ* d50 = cmsD50_XYZ();
        cmsCIEXYZ rel = {xyz.X / paper.X * d50->X, xyz.Y / paper.Y * d50->Y,
                         xyz.Z / paper.Z * d50->Z};
        cmsCIELab lab;
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, &rel);
        return lab;
    }

    LabColor MeasureLab(double r, double g, double b) const
    {
        const cmsCIELab lab = Measure(r, g, b);
        return {float(lab.L), float(lab.a), float(lab.b)};
    }
};

class PrinterModel : public Printer {
public:
    PrinterModel()
    {
        const cmsCIExyY white = {0.3457, 0.3585, 1.0};  // D50
        const cmsCIExyYTRIPLE primaries = {{0.60, 0.33, 1.0}, {0.25, 0.62, 1.0}, {0.16, 0.09, 1.0}};
        cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
        cmsToneCurve* curves[3] = {gamma, gamma, gamma};
        cvx::lcms::Profile device(cmsCreateRGBProfile(&white, &primaries, curves));
        cmsFreeToneCurve(gamma);
        cvx::lcms::Profile xyz(cmsCreateXYZProfile());
        toXYZ.reset(cmsCreateTransform(device.get(), TYPE_RGB_DBL, xyz.get(), TYPE_XYZ_DBL,
                                       INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
        if (!toXYZ)
            throw std::runtime_error("no printer model");
        const cmsCIELab paperLab = {95.0, 0.5, -2.0}, blackLab = {10.0, 0.5, 0.5};
        cmsLab2XYZ(cmsD50_XYZ(), &paper, &paperLab);
        cmsLab2XYZ(cmsD50_XYZ(), &ink, &blackLab);
    }

    // The measured colour: device relative colorimetry scaled between the
    // paper black and white.
    cmsCIELab Measure(double r, double g, double b) const override
    {
        cmsCIEXYZ rel = Relative(r, g, b);
        const cmsCIEXYZ* d50 = cmsD50_XYZ();
        cmsCIEXYZ abs = {ink.X + rel.X / d50->X * (paper.X - ink.X),
                         ink.Y + rel.Y / d50->Y * (paper.Y - ink.Y),
                         ink.Z + rel.Z / d50->Z * (paper.Z - ink.Z)};
        cmsCIELab lab;
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, &abs);
        return lab;
    }

private:
    cmsCIEXYZ Relative(double r, double g, double b) const
    {
        const double in[3] = {r / 255.0, g / 255.0, b / 255.0};
        cmsCIEXYZ out;
        cmsDoTransform(toXYZ.get(), in, &out, 1);
        return out;
    }

    cvx::lcms::Transform toXYZ;
    cmsCIEXYZ paper{}, ink{};
};

// Byte coordinate of grid index i on an n-point grid (n 5 or 9, or 33).
inline double GridValue(long i, long n)
{
    const long step = n == 5 ? 64 : n == 9 ? 32 : 8;
    return double(std::min<long>(i * step, 255));
}

// One chart's measurements and the record built from them.
struct ChartSet {
    std::vector<LabColor> patches;
    std::vector<uint64_t> extraCells;
    long n = 0, tilesPerRow = 0, tileRows = 0;
};

// 125 (five levels, 3 × 2 tiles, blank tile skipped), 150 and 225 (five
// levels in 3 × 2 or 3 × 3 tiles, extra patches of the nine-level grid after
// patch 124) or 729 patches (nine levels, 3 × 3 tiles).
inline ChartSet MakeChart(const Printer& model, long patchCount)
{
    ChartSet set;
    set.n = patchCount == 729 ? 9 : 5;
    set.tilesPerRow = 3;
    set.tileRows = patchCount == 125 || patchCount == 150 ? 2 : 3;
    const long n = set.n, T = set.tilesPerRow;
    if (patchCount == 125 || patchCount == 729) {
        const long W = T * n, H = set.tileRows * n;
        for (long row = 0; row < H; ++row)
            for (long col = 0; col < W; ++col) {
                const long i = (row / n) * T + col / n, j = row % n, k = col % n;
                if (i >= n)
                    continue;  // the blank tile position
                set.patches.push_back(model.MeasureLab(GridValue(i, n), GridValue(j, n), GridValue(k, n)));
            }
        return set;
    }
    // Five-level grid in the extra-rows layout: square offset as the chart maps it.
    set.patches.resize(size_t(patchCount));
    for (long i = 0; i < 5; ++i)
        for (long j = 0; j < 5; ++j)
            for (long k = 0; k < 5; ++k) {
                const long r = (i / T) * 5 + j, c = (i % T) * 5 + k;
                const long offset = r < 5 ? r * 15 + c : 15 * 5 + c + (r - 5) * 10;
                set.patches[size_t(offset)] = model.MeasureLab(GridValue(i, 5), GridValue(j, 5), GridValue(k, 5));
            }
    for (long i = 0; i < 9 && long(set.extraCells.size()) < patchCount - 125; ++i)
        for (long j = 0; j < 9 && long(set.extraCells.size()) < patchCount - 125; ++j)
            for (long k = 0; k < 9 && long(set.extraCells.size()) < patchCount - 125; ++k) {
                if (i % 2 == 0 && j % 2 == 0 && k % 2 == 0)
                    continue;  // on the five-level grid already
                set.patches[125 + set.extraCells.size()] =
                    model.MeasureLab(GridValue(i, 9), GridValue(j, 9), GridValue(k, 9));
                set.extraCells.push_back(uint64_t((i * 9 + j) * 9 + k));
            }
    return set;
}

// A record ready to build from: the chart, a wide working space, no adjustments,
// the measured paper as the target.
struct BuildInput {
    ChartSet chart;
    std::vector<uint8_t> rgbProfile = WideRGBProfile();
    std::vector<uint8_t> labProfile = LabProfile();
    std::vector<uint8_t> description = {5, 'T', 'e', 's', 't', 's'};
    ProfilerParms record;

    BuildInput(const Printer& model, long patchCount) : chart(MakeChart(model, patchCount))
    {
        record.rgbProfile1 = rgbProfile.data();
        record.rgbLength1 = int64_t(rgbProfile.size());
        record.rgbProfile2 = labProfile.data();
        record.rgbLength2 = int64_t(labProfile.size());
        record.measurements = chart.patches.data();
        record.patchCount = patchCount;
        record.gridResolution = chart.n;
        record.tilesPerRow = chart.tilesPerRow;
        record.tileRows = chart.tileRows;
        record.extraCells = chart.extraCells.empty() ? nullptr : chart.extraCells.data();
        record.description = description.data();
        record.targetWhite = chart.patches[patchCount == 729 ? 728 : 124];
        record.targetBlack = chart.patches[0];
    }
    BuildInput(const BuildInput&) = delete;
};

}  // namespace cvxtest
