#pragma once
// What the chart model reads of the wizard's profiling job: the highest patch
// index by levels and the extra-patch flags and indices. The profiling front
// end implements this; TargetPatchSet is a self-contained implementation of
// the same rules.

#include "TargetTypes.h"

namespace cvx::target {

class TargetJobLink {
public:
    virtual ~TargetJobLink() = default;
    // Profiler.GetMaxIndex: highest patch index of a chart of `levels` levels.
    virtual Integer GetMaxIndex(Integer levels) const = 0;
    virtual bool Use25Extra() const = 0;    // fUse25Extra
    virtual bool Use75Extra() const = 0;    // fUse75Extra
    virtual bool Allow25Extra() const = 0;  // fAllow25Extra
    virtual bool Allow75Extra() const = 0;  // fAllow75Extra
    // fExtraColorIndices(j), j 0 to 99: an index into the linear 9-level cube.
    virtual Integer ExtraColorIndex(Integer j) const = 0;
};

}  // namespace cvx::target
