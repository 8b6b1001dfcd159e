#pragma once
// Measurements for the profile-build tests: a simple printer (device RGB
// taken as sRGB, to Lab with Little CMS, then squeezed into a smaller gamut:
// a paper white of L 95 and a black of L 8, chroma cut to 80 %) measured on
// the chart of each patch count, in the order the measurement file holds.

#include <lcms2.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BuildLayout.h"
#include "EZChartOrder.h"
#include "LabColor.h"
#include "PatchBuffers.h"
#include "TargetColorLists.h"
#include "TargetPatchSet.h"

namespace cvx::profiling::testing {

struct DeviceRGB {
    int r = 0, g = 0, b = 0;
};

class PrinterModel {
public:
    PrinterModel() {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        fTransform = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(srgb);
        cmsCloseProfile(lab);
        if (fTransform == nullptr) throw std::runtime_error("no printer model");
    }
    ~PrinterModel() { cmsDeleteTransform(fTransform); }
    PrinterModel(const PrinterModel&) = delete;
    PrinterModel& operator=(const PrinterModel&) = delete;

    LabColor Measure(const DeviceRGB& rgb) const {
        const double in[3] = {rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0};
        cmsCIELab out;
        cmsDoTransform(fTransform, in, &out, 1);
        return LabColor(static_cast<float>(8.0 + out.L * 0.87), static_cast<float>(out.a * 0.8),
                        static_cast<float>(out.b * 0.8));
    }

private:
    cmsHTRANSFORM fTransform = nullptr;
};

// Level l of an n-level cube as a device value.
inline int CubeValue(std::int64_t level, std::int64_t n) {
    return static_cast<int>(std::min<std::int64_t>(level * (n == 5 ? 64 : 32), 255));
}

// The cube colour of engine entry e: the planes of n x n patches lie three
// to a row (red level by plane, green by row, blue by column); at 5 levels
// the fifth row of planes holds two, so its rows are 10 wide.
inline DeviceRGB CubeEntry(std::int64_t e, std::int64_t n) {
    std::int64_t row = 0, column = 0;
    if (n == 9) {
        row = e / 27;
        column = e % 27;
    } else if (e < 75) {
        row = e / 15;
        column = e % 15;
    } else {
        row = 5 + (e - 75) / 10;
        column = (e - 75) % 10;
    }
    const std::int64_t plane = (row / n) * 3 + column / n;
    return {CubeValue(plane, n), CubeValue(row % n, n), CubeValue(column % n, n)};
}

// Extra patch k: a position of the 9-level cube.
inline DeviceRGB ExtraEntry(std::int64_t k) {
    const std::int64_t at = cvx::target::ExtraColorIndices().at(static_cast<std::size_t>(k));
    return {CubeValue(at / 81, 9), CubeValue(at / 9 % 9, 9), CubeValue(at % 9, 9)};
}

// The 238 extended grays in grid order, as the chart prints them.
inline std::vector<DeviceRGB> ExtendedGrays() {
    cvx::target::TargetPatchSet set;
    cvx::target::TargetColorLists lists(&set, nullptr);
    std::vector<cvx::target::PackedColor> packed;
    lists.CreateExtendedGrayColorList3(packed);
    std::vector<DeviceRGB> grays;
    for (const auto c : packed)
        grays.push_back({static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                         static_cast<int>(c & 0xFF)});
    return grays;
}

// The measurements of a chart of `patchCount` patches in file order: the
// colours each build entry needs, put where the build takes them from.
// Patches the build does not read (the EZ charts' checker patches) are mid
// gray.
inline std::vector<LabColor> ChartMeasurements(const PrinterModel& model, std::int64_t patchCount) {
    const BuildLayout layout = DecideBuildLayout(patchCount);
    const std::int64_t n = layout.count == 729 ? 9 : 5;
    const bool extras = n == 5 && layout.count >= 150;
    const bool has75 = layout.count == 225;
    // Build order: list position -> device colour.
    std::vector<DeviceRGB> build(static_cast<std::size_t>(patchCount), DeviceRGB{128, 128, 128});
    const std::vector<DeviceRGB> grays = ExtendedGrays();
    if (patchCount == 224 || patchCount == 238) {
        for (std::int64_t i = 0; i < patchCount; ++i) build[static_cast<std::size_t>(i)] = grays[static_cast<std::size_t>(i)];
    } else {
        const std::vector<std::int64_t> order = EnginePatchOrder(layout.count, extras, extras && has75);
        for (std::size_t e = 0; e < order.size(); ++e) {
            const auto entry = static_cast<std::int64_t>(e);
            build[static_cast<std::size_t>(order[e])] = entry < (n == 9 ? 729 : 125) ? CubeEntry(entry, n)
                                                                                     : ExtraEntry(entry - 125);
        }
        if (layout.grays)
            for (std::size_t g = 0; g < grays.size(); ++g) build[static_cast<std::size_t>(layout.gridStart) + g] = grays[g];
    }
    std::vector<DeviceRGB> file = build;
    if (layout.ezOrder) {
        // Where each build position comes from: reorder a list that tags each
        // measured patch with its position (plus 1, so 0 means "not filled").
        LabRefList tags;
        for (std::int64_t i = 0; i < patchCount; ++i) tags.push_back(NewLab(static_cast<float>(i + 1)));
        EZSavedOrder saved;
        BringIntoBuildOrder(tags, patchCount, n, layout.grays, saved);
        std::fill(file.begin(), file.end(), DeviceRGB{128, 128, 128});
        for (std::int64_t p = 0; p < patchCount; ++p) {
            const auto from = static_cast<std::int64_t>(tags[static_cast<std::size_t>(p)]->L) - 1;
            if (from >= 0) file[static_cast<std::size_t>(from)] = build[static_cast<std::size_t>(p)];
        }
    }
    std::vector<LabColor> labs;
    for (const DeviceRGB& rgb : file) labs.push_back(model.Measure(rgb));
    return labs;
}

}  // namespace cvx::profiling::testing
