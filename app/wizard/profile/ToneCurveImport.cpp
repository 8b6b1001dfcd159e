#include "ToneCurveImport.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "ToneCurveBuffer.h"

namespace cvx::wizard {
namespace {

using cvx::profiling::ToneCurveFault;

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
    ToneCurve curve;
    curve.block.assign(std::max(fileBytes.size() + kToneCurveSpareBytes, kToneCurveMinBlockBytes), 0);
    for (std::size_t i = 0; i < words; ++i) {
        const std::int16_t word = FileWord(fileBytes, i);
        std::memcpy(curve.block.data() + 2 * i, &word, sizeof word);
    }
    // The file's words are checked as the build will check the block; the
    // spare zero bytes are not the file's.
    switch (cvx::profiling::CheckToneCurve(std::span(curve.block).first(2 * words)).fault) {
        case ToneCurveFault::None: break;
        case ToneCurveFault::TooShort: return Refuse("The file is empty or too short to hold a curve.");
        case ToneCurveFault::Version: return Refuse("The file is not a curves file of version 4 or 5.");
        case ToneCurveFault::CurveCount: return Refuse("The file must hold either one curve or five curves.");
        case ToneCurveFault::Points: return Refuse("A curve in the file has no points or more than 16.");
        case ToneCurveFault::EndsBeforeCurve: return Refuse("The file ends before all of its curves.");
        case ToneCurveFault::EndsInCurve: return Refuse("The file ends before all of its curve points.");
    }
    curve.curvesNum = FileWord(fileBytes, 1);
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
