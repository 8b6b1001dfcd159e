#pragma once
// The tone curve of a profile build as the engine takes it: a curves file
// in 16-bit words of the machine's byte order (version, number of curves,
// then each curve as its point count and its points, two words a point).
// The engine is given neither the block's size nor any check: it walks the
// block by the counts inside it (the first curve, and with five curves the
// next three). So the block is checked here first: only data that holds
// every word its counts declare reaches the engine.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cvx::profiling {

struct ToneCurveBuffer {
    static constexpr std::size_t kEmptyBytes = 12;
    // The engine's status for curve data it cannot use.
    static constexpr std::int64_t kRefusedStatus = -1210;

    std::int64_t count = 0;           // handed to the engine; 0: no curve
    std::vector<std::uint8_t> bytes;  // the copy, or 12 zero bytes without a curve
    bool refused = false;             // the data cannot be used: no build
};

// Why curve data cannot go to the engine.
enum class ToneCurveFault {
    None,
    TooShort,        // fewer than the two header words
    Version,         // version not 4 or 5
    CurveCount,      // number of curves not 1 or 5
    Points,          // a curve read without points or with more than 16
    EndsBeforeCurve, // the data ends where a curve's point count belongs
    EndsInCurve,     // the data ends among a curve's points
};

struct ToneCurveCheck {
    ToneCurveFault fault = ToneCurveFault::None;
    std::size_t words = 0;  // the words the engine reads, without a fault
};

// Walks `data` by its counts as the engine does.
ToneCurveCheck CheckToneCurve(std::span<const std::uint8_t> data);

// The number of words the engine reads from `data` by its counts, or none
// when CheckToneCurve finds a fault.
std::optional<std::size_t> ToneCurveWords(const std::vector<std::uint8_t>& data);

// The curve buffer of a build: no curve (count 0, 12 zero bytes) when the
// count is 0 or less or there is no data; the data copied byte for byte
// with the count as given when ToneCurveWords accepts it; refused otherwise.
ToneCurveBuffer MakeToneCurveBuffer(std::int64_t curvePointsNum, const std::optional<std::vector<std::uint8_t>>& data);

}  // namespace cvx::profiling
