/*
 * Checks a tone-curve block by walking its counts word by word as the engine will, and builds a
 * profile build's curve buffer from it. CheckToneCurve does the walk and ToneCurveWords reduces
 * its result to a word count or none. MakeToneCurveBuffer uses that result to choose between no
 * curve, a byte copy and a refusal.
 */
#include "ToneCurveBuffer.h"

#include <cstring>

namespace cvx::profiling {
namespace {

constexpr std::int64_t kMaxPoints = 16;

// Word i as the engine reads it: a signed 16-bit value.
std::int64_t Word(std::span<const std::uint8_t> data, std::size_t i) {
    std::int16_t value = 0;
    // memcpy reads the two bytes with no alignment need; callers keep 2*i+2 within data.
    std::memcpy(&value, data.data() + 2 * i, sizeof value);
    return value;
}

}  // namespace

ToneCurveCheck CheckToneCurve(std::span<const std::uint8_t> data) {
    auto fault = [](ToneCurveFault f) { return ToneCurveCheck{f, 0}; };
    // An odd trailing byte is not counted.
    const std::size_t words = data.size() / 2;
    if (words < 2) return fault(ToneCurveFault::TooShort);
    const std::int64_t version = Word(data, 0), curves = Word(data, 1);
    if (version != 4 && version != 5) return fault(ToneCurveFault::Version);
    if (curves != 1 && curves != 5) return fault(ToneCurveFault::CurveCount);
    // The first curve applies to every channel; with five, the next three
    // to red, green and blue, and the fifth is not read.
    const int curvesRead = curves == 5 ? 4 : 1;
    std::size_t at = 2;
    for (int c = 0; c < curvesRead; ++c) {
        if (at >= words) return fault(ToneCurveFault::EndsBeforeCurve);
        const std::int64_t points = Word(data, at);
        if (points < 1 || points > kMaxPoints) return fault(ToneCurveFault::Points);
        // Example: one curve of two points starts at word 2 and ends at 2+1+4 = 7. points is at
        // most 16 here, so the step cannot overflow.
        at += 1 + 2 * static_cast<std::size_t>(points);
        if (at > words) return fault(ToneCurveFault::EndsInCurve);
    }
    return {ToneCurveFault::None, at};
}

std::optional<std::size_t> ToneCurveWords(const std::vector<std::uint8_t>& data) {
    const ToneCurveCheck check = CheckToneCurve(data);
    if (check.fault != ToneCurveFault::None) return std::nullopt;
    return check.words;
}

ToneCurveBuffer MakeToneCurveBuffer(std::int64_t curvePointsNum, const std::optional<std::vector<std::uint8_t>>& data) {
    ToneCurveBuffer out;
    if (curvePointsNum <= 0 || !data) {
        out.bytes.assign(ToneCurveBuffer::kEmptyBytes, 0);
        return out;
    }
    if (!ToneCurveWords(*data)) {
        // A refused buffer still carries count 0 and 12 zero bytes, so unchecked data is not
        // handed on.
        out.refused = true;
        out.bytes.assign(ToneCurveBuffer::kEmptyBytes, 0);
        return out;
    }
    out.count = curvePointsNum;
    // The whole data is kept, spare bytes after the counted words included.
    out.bytes = *data;
    return out;
}

}  // namespace cvx::profiling
