#pragma once
// A CIELAB colour in single precision: how measurements, reference colours
// and patch values travel through the application. The type neither checks
// nor clamps its values; an unmeasured patch holds (100, 0, 0) by the
// convention of its users, not by default.
//
// Where a holder must share one colour with others (the job's patch list,
// its reference colours), it keeps a LabRef; a LabRef that holds no object is
// an empty slot, and reaching through it with cvx::fw::Deref raises
// NilObjectException instead of crashing.

#include <memory>
#include <vector>

namespace cvx::profiling {

struct LabColor {
    float L = 0.0f;
    float a = 0.0f;
    float b = 0.0f;

    LabColor() = default;
    LabColor(float l, float aa, float bb) : L(l), a(aa), b(bb) {}
    void Assign(float l, float aa, float bb) {
        L = l;
        a = aa;
        b = bb;
    }
    bool operator==(const LabColor&) const = default;
};

using LabRef = std::shared_ptr<LabColor>;
using LabRefList = std::vector<LabRef>;

inline LabRef NewLab(float l = 0.0f, float a = 0.0f, float b = 0.0f) {
    return std::make_shared<LabColor>(l, a, b);
}

}  // namespace cvx::profiling
