#include "ToneCurveImport.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace cvx::wizard {
namespace {

constexpr std::int64_t kMaxPoints = 16;

// Word i of the file, most significant byte first, as the signed value the
// engine reads.
std::int16_t FileWord(const std::vector<std::uint8_t>& bytes, std::size_t i) {
    const auto value = static_cast<std::uint16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    return static_cast<std::int16_t>(value);
}

ToneCurveReading Refuse(std::string reason) {
    ToneCurveReading reading;
    reading.reason = std::move(reason);
    return reading;
}

}  // namespace

ToneCurveReading DecodeToneCurve(const std::vector<std::uint8_t>& fileBytes) {
    if (fileBytes.size() > kMaxToneCurveFileBytes) return Refuse("The file is too large for a curves file.");
    const std::size_t words = fileBytes.size() / 2;
    if (words < 3) return Refuse("The file is empty or too short to hold a curve.");
    const std::int64_t version = FileWord(fileBytes, 0);
    if (version != 4 && version != 5) return Refuse("The file is not a curves file of version 4 or 5.");
    const std::int64_t curves = FileWord(fileBytes, 1);
    if (curves != 1 && curves != 5) return Refuse("The file must hold either one curve or five curves.");

    // With five curves the engine reads the first four (all channels, then
    // red, green and blue); the fifth is never read.
    const int curvesRead = curves == 5 ? 4 : 1;
    std::size_t at = 2;
    for (int c = 0; c < curvesRead; ++c) {
        if (at >= words) return Refuse("The file ends before all of its curves.");
        const std::int64_t points = FileWord(fileBytes, at);
        if (points < 1 || points > kMaxPoints) return Refuse("A curve in the file has no points or more than 16.");
        at += 1 + 2 * static_cast<std::size_t>(points);
        if (at > words) return Refuse("The file ends before all of its curve points.");
    }

    ToneCurve curve;
    curve.curvesNum = curves;
    curve.block.assign(std::max(fileBytes.size() + kToneCurveSpareBytes, kToneCurveMinBlockBytes), 0);
    for (std::size_t i = 0; i < words; ++i) {
        const std::int16_t word = FileWord(fileBytes, i);
        std::memcpy(curve.block.data() + 2 * i, &word, sizeof word);
    }
    ToneCurveReading reading;
    reading.curve = std::move(curve);
    return reading;
}

ToneCurveReading ReadToneCurveFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ToneCurveReading reading;
        reading.unreadable = true;
        return reading;
    }
    // Read one byte past the cap, so that a file that grew after it was
    // chosen is refused all the same.
    std::vector<std::uint8_t> bytes(kMaxToneCurveFileBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        ToneCurveReading reading;
        reading.unreadable = true;
        return reading;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return DecodeToneCurve(bytes);
}

std::string ToneCurveRefusalMessage(const std::string& fileName, const std::string& reason) {
    return "The curves file \"" + fileName + "\" cannot be used. " + reason +
           " The profile's adjustments were not changed.";
}

}  // namespace cvx::wizard
