// ΔE2000 of a built profile, read through Little CMS as any colour-managed
// program reads it, against the printer it was measured on.
#pragma once

#include "PrinterModel.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace cvxtest {

// Mean and 95th percentile of a set of ΔE2000 values.
struct Spread {
    double mean = 0, p95 = 0;
};

// Takes the vector by value, so sorting does not reorder the caller's data. The mean adds each v
// divided by the count. The percentile index is 0.95 × n truncated and held at the last element: n
// = 100 reads d[95], and n = 20 gives 19, the last.
inline Spread Summarise(std::vector<double> d)
{
    Spread s;
    for (double v : d)
        s.mean += v / double(d.size());
    std::sort(d.begin(), d.end());
    s.p95 = d[std::min(d.size() - 1, size_t(0.95 * double(d.size())))];
    return s;
}

using DeviceColours = std::vector<std::array<double, 3>>;

inline DeviceColours RandomDeviceColours(int count)
{
    // The fixed seed 11 makes every run draw the same colours.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> channel(0, 255);
    DeviceColours v;
    for (int s = 0; s < count; ++s)
        v.push_back({double(channel(random)), double(channel(random)), double(channel(random))});
    return v;
}

// The chart's grid of `levels` per axis.
inline DeviceColours GridColours(long levels)
{
    DeviceColours v;
    for (long i = 0; i < levels; ++i)
        for (long j = 0; j < levels; ++j)
            for (long k = 0; k < levels; ++k)
                v.push_back({GridValue(i, levels), GridValue(j, levels), GridValue(k, levels)});
    return v;
}

// The profile's two directions in one intent.
struct ProfileTransforms {
    cvx::lcms::Profile printer, lab;
    cvx::lcms::Transform toLab, toDevice;

    // Both transforms are built with cmsFLAGS_NOOPTIMIZE, so Little CMS evaluates the profile's
    // own tables and not an optimised pipeline built from them. The reverse transform writes 8-bit
    // RGB, which is what the printer model is measured with again.
    ProfileTransforms(const std::vector<uint8_t>& bytes, cmsUInt32Number intent)
        : printer(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()))),
          lab(cmsCreateLab2Profile(nullptr))
    {
        toLab.reset(cmsCreateTransform(printer.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL, intent,
                                       cmsFLAGS_NOOPTIMIZE));
        toDevice.reset(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, printer.get(), TYPE_RGB_8,
                                          intent, cmsFLAGS_NOOPTIMIZE));
    }
    // A transform that Little CMS could not build leaves its holder empty, so both are checked
    // before use.
    bool Usable() const { return toLab && toDevice; }

    cmsCIELab Lab(double r, double g, double b) const
    {
        // Device values on the 0 to 255 scale are divided down to the 0 to 1 range that
        // TYPE_RGB_DBL expects.
        const double in[3] = {r / 255.0, g / 255.0, b / 255.0};
        cmsCIELab out;
        cmsDoTransform(toLab.get(), in, &out, 1);
        return out;
    }
};

// The forward table against the printer (absolute or relative to its paper).
inline Spread ForwardErrors(const ProfileTransforms& t, const Printer& printer,
                            const DeviceColours& colours, bool absolute)
{
    std::vector<double> d;
    for (const auto& c : colours) {
        const cmsCIELab expected = absolute ? printer.Measure(c[0], c[1], c[2])
                                            : printer.MeasureRelative(c[0], c[1], c[2]);
        const cmsCIELab got = t.Lab(c[0], c[1], c[2]);
        // ΔE2000 with all three weighting factors at 1.
        d.push_back(cmsCIE2000DeltaE(&expected, &got, 1, 1, 1));
    }
    return Summarise(d);
}

// The printer's relative colours into the inverse table and printed again.
inline Spread RoundTripErrors(const ProfileTransforms& t, const Printer& printer,
                              const DeviceColours& colours)
{
    std::vector<double> d;
    for (const auto& c : colours) {
        // Each colour's relative Lab is sent through the inverse table to 8-bit device values.
        // Those are measured again, and the difference from the target is the round-trip error.
        const cmsCIELab target = printer.MeasureRelative(c[0], c[1], c[2]);
        uint8_t device[3];
        cmsDoTransform(t.toDevice.get(), &target, device, 1);
        const cmsCIELab back = printer.MeasureRelative(device[0], device[1], device[2]);
        d.push_back(cmsCIE2000DeltaE(&target, &back, 1, 1, 1));
    }
    return Summarise(d);
}

}  // namespace cvxtest
