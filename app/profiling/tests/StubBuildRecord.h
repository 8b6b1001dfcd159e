#pragma once
// What the stand-in engine's profile build saw of its 44 arguments: the
// plain values, and copies of the buffers as far as the engine reads them.

#include <cstdint>
#include <vector>

struct StubBuildRecord {
    int calls = 0;
    std::int64_t basic[8] = {};
    std::uint8_t showEdits = 0, highPrecision = 0;
    std::vector<std::uint8_t> nameBlock;  // length byte and name
    std::int64_t nameLength = 0;
    std::vector<std::uint8_t> nameCodes;  // 256 bytes
    std::int64_t profile1Size = 0, profile2Size = 0;
    std::vector<std::uint8_t> patches;  // N entries
    std::int64_t patchCount = 0, resolution = 0, across = 0, down = 0;
    std::vector<std::uint8_t> white, black;
    std::int64_t extraCount = 0;
    std::vector<std::uint8_t> extraColors;  // E indices, or the one byte
    std::int64_t grayCount1 = 0, grayCount2 = 0;
    std::vector<std::uint8_t> grays1, grays2;  // count entries, or 12 bytes for count 0
    std::int64_t advanced[8] = {};
    std::int64_t curveCount = 0;
    std::vector<std::uint8_t> curve;  // the words read by the counts, or 12 bytes for count 0
    std::uint8_t absoluteGrays = 0, intent = 0;
};
