#pragma once
// The patch set of a profiling job as the chart needs it: the four
// extra-patch flags, the highest patch index they give and the table of the
// 100 extra colours. Stands in for the profiling job where the chart model
// runs without one (tests, previews); the job itself follows the same rules.

#include <array>

#include "TargetJobLink.h"

namespace cvx::target {

struct ExtraPatchFlags {
    bool use25 = false;
    bool use75 = false;
    bool useGrays = false;
    bool ezColors = false;
};

// Highest patch index of a chart of `levels` levels per channel.
Integer MaxPatchIndex(Integer levels, const ExtraPatchFlags& flags);

// The 100 extra colours as indices into the linear 9-level cube
// (81 * red level + 9 * green level + blue level); the first 25 come first.
const std::array<Integer, 100>& ExtraColorIndices();

class TargetPatchSet : public TargetJobLink {
public:
    TargetPatchSet() = default;
    explicit TargetPatchSet(const ExtraPatchFlags& flags) : fFlags(flags) {}

    // Profiler.SetExtraPatches.
    void SetExtraPatches(bool use25, bool use75, bool useGrays, bool ezColors) {
        fFlags = {use25, use75, useGrays, ezColors};
    }
    const ExtraPatchFlags& Flags() const { return fFlags; }

    Integer GetMaxIndex(Integer levels) const override { return MaxPatchIndex(levels, fFlags); }
    bool Use25Extra() const override { return fFlags.use25; }
    bool Use75Extra() const override { return fFlags.use75; }
    bool Allow25Extra() const override { return fAllow25; }
    bool Allow75Extra() const override { return fAllow75; }
    Integer ExtraColorIndex(Integer j) const override;

    void SetAllowExtra(bool allow25, bool allow75) {
        fAllow25 = allow25;
        fAllow75 = allow75;
    }

private:
    ExtraPatchFlags fFlags;
    bool fAllow25 = true;
    bool fAllow75 = true;
};

}  // namespace cvx::target
