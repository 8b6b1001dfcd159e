#pragma once
// A CIELAB colour in single precision, as measurements are held.

namespace cvx::datafiles {

struct LabColor {
    float L = 0.0f;
    float a = 0.0f;
    float b = 0.0f;

    LabColor() = default;
    LabColor(float l, float aa, float bb) : L(l), a(aa), b(bb) {}
    void Assign(float l, float aa, float bb) { L = l; a = aa; b = bb; }
    bool operator==(const LabColor&) const = default;
};

}  // namespace cvx::datafiles
