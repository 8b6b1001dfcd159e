#pragma once
// Reading a tone-curves file (".acv": 16-bit words, most significant byte
// first: version, number of curves, then each curve as its point count and
// two words a point) into the block the profile build hands to the engine.
//
// The engine walks that block by the counts inside it and is given no size,
// so a file is taken only when every curve the engine reads is present in
// full: version 4 or 5, one or five curves, each curve it reads with 1 to 16
// points. A refused file leaves nothing behind; the reason says why in
// words the user can act on.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cvx::wizard {

// The largest file taken. A full five-curve file is 334 bytes; image
// editors add little beyond that.
inline constexpr std::uintmax_t kMaxToneCurveFileBytes = 64 * 1024;
// The block holds the file's words and 16 spare zero bytes, and never less
// than the largest layout the engine reads (two header words and four
// curves of 33 words).
inline constexpr std::size_t kToneCurveSpareBytes = 16;
inline constexpr std::size_t kToneCurveMinBlockBytes = 268;

// A curves file ready for the build.
struct ToneCurve {
    // The file's words in the machine's byte order at the file's offsets (a
    // trailing odd byte dropped), then zero bytes.
    std::vector<std::uint8_t> block;
    // The file's second word: the number of curves.
    std::int64_t curvesNum = 0;
};

struct ToneCurveReading {
    std::optional<ToneCurve> curve;
    // Why the file was refused; empty when it was taken.
    std::string reason;
    // The file could not be opened at all (no reason is given then).
    bool unreadable = false;
};

// Checks and converts the whole content of a curves file.
ToneCurveReading DecodeToneCurve(const std::vector<std::uint8_t>& fileBytes);

// Reads `file`, refusing it unread when it is larger than the cap.
ToneCurveReading ReadToneCurveFile(const std::filesystem::path& file);

// The message shown for a refused file: its name and the reason.
std::string ToneCurveRefusalMessage(const std::string& fileName, const std::string& reason);

}  // namespace cvx::wizard
