#pragma once
// A device RGB colour: three 64-bit integers, by convention 0 to 255 when the
// colour conversions made them; the type neither checks nor clamps.

#include <cstdint>
#include <memory>

namespace cvx::profiling {

struct RGBColor {
    std::int64_t R = 0;
    std::int64_t G = 0;
    std::int64_t B = 0;

    RGBColor() = default;
    RGBColor(std::int64_t r, std::int64_t g, std::int64_t b) : R(r), G(g), B(b) {}
    void Assign(std::int64_t r, std::int64_t g, std::int64_t b) {
        R = r;
        G = g;
        B = b;
    }
    bool operator==(const RGBColor&) const = default;
};

using RGBRef = std::shared_ptr<RGBColor>;

// The framework's packed colour 0x00RRGGBB.
using PackedColor = std::uint32_t;

constexpr PackedColor PackRGB(std::int64_t r, std::int64_t g, std::int64_t b) {
    return (static_cast<PackedColor>(r & 0xFF) << 16) | (static_cast<PackedColor>(g & 0xFF) << 8) |
           static_cast<PackedColor>(b & 0xFF);
}

}  // namespace cvx::profiling
