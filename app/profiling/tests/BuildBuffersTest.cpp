// The byte buffers of a profile build, without the engine: the measured
// patches in the engine's order, the extra-patch indices, the reference
// colours, the name codes, the tone-curve check and the layout of a build.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BuildLayout.h"
#include "Checked.h"
#include "PatchBuffers.h"
#include "ProfileNameCodes.h"
#include "ToneCurveBuffer.h"

namespace cvx::profiling {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies n bytes from offset at; the caller keeps at+n within bytes.
Bytes Slice(const Bytes& bytes, std::size_t at, std::size_t n) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// p(i) = (i, -i, 0.5) tells each patch by its L.
LabRefList Tagged(std::int64_t count) {
    // Patch i gets L = i, so a buffer entry's L names the list position it came from.
    LabRefList list;
    for (std::int64_t i = 0; i < count; ++i) list.push_back(NewLab(static_cast<float>(i), -static_cast<float>(i), 0.5f));
    return list;
}

// Consecutive values from..from+count-1, used as extra-patch indices.
std::vector<std::int64_t> Indices(std::int64_t from, std::int64_t count) {
    std::vector<std::int64_t> v;
    for (std::int64_t k = 0; k < count; ++k) v.push_back(from + k);
    return v;
}

// Patch index of buffer entry e (the tag of its L).
std::int64_t EntryTag(const PatchBuffers& b, std::size_t e) {
    // Reads the L float at the entry's start; entries are 12 bytes, three floats.
    return static_cast<std::int64_t>(GetLabLE(b.patches, e * PatchBuffers::kEntryBytes).L);
}

TEST(PatchBuffers, EntriesAreLittleEndianFloats) {
    Bytes entry(12, 0xEE);
    PutLabLE(entry, 0, LabColor(100.0f, -0.5f, 1.0f));
    // IEEE single floats, low byte first: 100.0 is 0x42C80000, -0.5 is 0xBF000000 and 1.0 is
    // 0x3F800000.
    EXPECT_EQ(entry, (Bytes{0x00, 0x00, 0xC8, 0x42, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(GetLabLE(entry, 0), LabColor(100.0f, -0.5f, 1.0f));
    // Offset 4 plus 12 bytes passes the end of the 12-byte buffer, so the write throws instead of
    // growing it.
    EXPECT_THROW(PutLabLE(entry, 4, LabColor()), cvx::fw::OutOfBoundsException) << "never past the buffer";
}

TEST(PatchBuffers, ReferenceColoursAndTheListWithoutExtras) {
    const LabRefList list = Tagged(125);
    PatchBuffers b;
    // 125 patches without extras: entries keep list order, the white reference fills b.white and
    // the black one b.black, and the 100 indices go unused.
    FillPatchBuffers(list, 125, false, false, Indices(0, 100), LabColor(100, 0, 0), LabColor(2, -0.5f, 0), b);
    EXPECT_EQ(b.white, (Bytes{0x00, 0x00, 0xC8, 0x42, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slice(b.black, 4, 4), (Bytes{0x00, 0x00, 0x00, 0xBF}));
    ASSERT_EQ(b.patches.size(), 125u * 12);
    for (std::size_t e = 0; e < 125; ++e) ASSERT_EQ(EntryTag(b, e), static_cast<std::int64_t>(e));
    EXPECT_EQ(b.extraCount, 0);
    // With no extras the extra colours are a single zero byte, not an empty buffer.
    EXPECT_EQ(b.extraColors, Bytes{0});
    // A patch's a of -0.5 lies at entry offset 4.
    LabRefList half = {NewLab(50.0f, -0.5f, 3.0f)};
    // The same b is filled again; a one-patch list gives one 12-byte entry.
    FillPatchBuffers(half, 1, false, false, {}, LabColor(), LabColor(), b);
    EXPECT_EQ(Slice(b.patches, 4, 4), (Bytes{0x00, 0x00, 0x00, 0xBF}));
}

TEST(PatchBuffers, TwentyFiveExtrasFollowTheCube) {
    PatchBuffers b;
    // 150 patches with 25 extras: only the first 25 indices, 1000 to 1024, go into extraColors.
    FillPatchBuffers(Tagged(150), 150, true, false, Indices(1000, 100), LabColor(), LabColor(), b);
    // The samples fix the order. Entries 0 to 84 keep their patches, and later cube entries skip
    // ahead (85 takes patch 90, 124 takes 144). Entries from 125 take the skipped patches (125
    // takes 85, 130 takes 100).
    const std::pair<std::size_t, std::int64_t> samples[] = {{0, 0},    {74, 74},   {75, 75},   {84, 84},
                                                            {85, 90},  {124, 144}, {125, 85},  {130, 100},
                                                            {149, 149}};
    for (const auto& [entry, patch] : samples) EXPECT_EQ(EntryTag(b, entry), patch) << entry;
    EXPECT_EQ(b.extraCount, 25);
    ASSERT_EQ(b.extraColors.size(), 200u);
    // Each index fills 8 bytes, so 25 × 8 = 200; the second slot holds 1001 = 0x03E9.
    EXPECT_EQ(Slice(b.extraColors, 8, 8), (Bytes{0xE9, 0x03, 0, 0, 0, 0, 0, 0})) << "index 1001, little-endian";
}

TEST(PatchBuffers, AHundredExtrasUseEveryPatchOnce) {
    // The 463-patch job: the grays after 224 are not part of this buffer.
    for (const std::int64_t listSize : {225, 463}) {
        PatchBuffers b;
        std::vector<std::int64_t> indices = Indices(0, 100);
        indices[99] = -1;  // the bits go over unchanged
        // A 225 build with both flags uses all 100 indices. With 463 patches the list is longer
        // than the build, and only its first 225 feed entries.
        FillPatchBuffers(Tagged(listSize), 225, true, true, indices, LabColor(), LabColor(), b);
        const std::pair<std::size_t, std::int64_t> samples[] = {{150, 150}, {155, 165}, {174, 214}, {175, 155},
                                                                {199, 219}, {200, 160}, {224, 224}};
        for (const auto& [entry, patch] : samples) EXPECT_EQ(EntryTag(b, entry), patch) << entry;
        std::set<std::int64_t> used;
        // 225 distinct tags with 224 the largest means the entries are a permutation of patches 0
        // to 224.
        for (std::size_t e = 0; e < 225; ++e) used.insert(EntryTag(b, e));
        EXPECT_EQ(used.size(), 225u);
        EXPECT_EQ(*used.rbegin(), 224);
        EXPECT_EQ(b.extraCount, 100);
        ASSERT_EQ(b.extraColors.size(), 800u);
        // 100 slots of 8 bytes; the last, at 792, holds -1 as eight 0xFF bytes in two's
        // complement.
        EXPECT_EQ(Slice(b.extraColors, 792, 8), Bytes(8, 0xFF));
    }
}

TEST(PatchBuffers, AJobThatCannotFillItsLayoutIsRefused) {
    PatchBuffers b;
    // Flags that want 225 entries in a build of 150, or patches the list lacks.
    EXPECT_THROW(FillPatchBuffers(Tagged(225), 150, true, true, Indices(0, 100), LabColor(), LabColor(), b),
                 cvx::fw::OutOfBoundsException);
    EXPECT_THROW(FillPatchBuffers(Tagged(100), 125, false, false, {}, LabColor(), LabColor(), b),
                 cvx::fw::OutOfBoundsException);
    EXPECT_THROW(FillPatchBuffers(Tagged(150), 150, true, false, Indices(0, 10), LabColor(), LabColor(), b),
                 cvx::fw::OutOfBoundsException);
    LabRefList holed = Tagged(125);
    holed[7].reset();
    EXPECT_THROW(FillPatchBuffers(holed, 125, false, false, {}, LabColor(), LabColor(), b),
                 cvx::fw::NilObjectException);
}

Bytes NameBlock(const Bytes& name) {
    // A 256-byte block: a length byte, then the name's bytes, the rest zero.
    Bytes block(256, 0);
    block[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), block.begin() + 1);
    return block;
}

TEST(ProfileNameCodes, CharactersBecomeLittleEndianCodePoints) {
    struct Case {
        const char* what;
        Bytes name;
        std::int64_t length;
        Bytes start;
    };
    // Each UTF-8 sequence becomes one UTF-16 code, low byte first, and a character above U+FFFF
    // becomes the single code 0xFFFD. A stray continuation byte, a cut-short sequence and the
    // overlong C0 AF are taken byte by byte, each as a code of its own value.
    const Case cases[] = {
        {"abc", {'a', 'b', 'c'}, 3, {0x61, 0, 0x62, 0, 0x63, 0}},
        {"A and e acute", {0x41, 0xC3, 0xA9}, 2, {0x41, 0, 0xE9, 0}},
        {"euro sign", {0xE2, 0x82, 0xAC}, 1, {0xAC, 0x20}},
        {"above U+FFFF", {0xF0, 0x9F, 0x8E, 0xA8, 'x'}, 2, {0xFD, 0xFF, 'x', 0}},
        {"a stray and a cut-short byte", {0x80, 'x', 0xC3}, 3, {0x80, 0, 'x', 0, 0xC3, 0}},
        {"overlong slash", {0xC0, 0xAF}, 2, {0xC0, 0, 0xAF, 0}},
        {"empty", {}, 0, {}},
    };
    for (const Case& c : cases) {
        const ProfileNameCodes codes = MakeProfileNameCodes(NameBlock(c.name));
        EXPECT_EQ(codes.length, c.length) << c.what;
        const Bytes block(codes.block.begin(), codes.block.end());
        EXPECT_EQ(Slice(block, 0, c.start.size()), c.start) << c.what;
        // Every byte after the expected start must be zero, so codes stop at length.
        EXPECT_TRUE(std::all_of(block.begin() + static_cast<std::ptrdiff_t>(c.start.size()), block.end(),
                                [](std::uint8_t v) { return v == 0; }))
            << c.what;
    }
}

TEST(ProfileNameCodes, TheBlockHoldsAtMost128Codes) {
    // Exactly 128: full, no zero unit after the last code.
    const ProfileNameCodes full = MakeProfileNameCodes(NameBlock(Bytes(128, 'q')));
    EXPECT_EQ(full.length, 128);
    EXPECT_EQ(full.block[254], 'q');
    EXPECT_EQ(full.block[255], 0);
    // Longer names (ASCII up to 255 bytes, or 200 two-byte characters) stop
    // at 128, and the length says so.
    Bytes accented;
    // The 100 é take codes 0 to 99 (bytes 0 to 199), the 27 y take codes 100 to 126 and z is code
    // 127 at byte 254. The final é is cut.
    for (int i = 0; i < 100; ++i) accented.insert(accented.end(), {0xC3, 0xA9});
    accented.insert(accented.end(), 27, 'y');
    accented.push_back('z');  // character 128
    accented.insert(accented.end(), {0xC3, 0xA9});
    for (const Bytes& name : {Bytes(255, 'w'), accented}) {
        const ProfileNameCodes cut = MakeProfileNameCodes(NameBlock(name));
        EXPECT_EQ(cut.length, 128);
        EXPECT_EQ(cut.block.size(), 256u);
    }
    const ProfileNameCodes cut = MakeProfileNameCodes(NameBlock(accented));
    EXPECT_EQ(cut.block[198], 0xE9);
    EXPECT_EQ(cut.block[200], 'y');
    EXPECT_EQ(cut.block[254], 'z');
    // The name block must hold what its length byte says.
    EXPECT_THROW(MakeProfileNameCodes(Bytes{5, 'a', 'b'}), cvx::fw::OutOfBoundsException);
    EXPECT_THROW(MakeProfileNameCodes(Bytes{}), cvx::fw::OutOfBoundsException);
}

// A curves block from words in the machine's order, with `spare` zero bytes.
Bytes Curve(std::initializer_list<std::int16_t> words, std::size_t spare = 0) {
    Bytes bytes;
    // Each word is split low byte first.
    for (const std::int16_t w : words) {
        const auto u = static_cast<std::uint16_t>(w);
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    bytes.resize(bytes.size() + spare, 0);
    return bytes;
}

TEST(ToneCurveBuffer, OnlyDataThatHoldsWhatItsCountsDeclareGoesToTheEngine) {
    struct Case {
        const char* what;
        Bytes data;
        std::optional<std::size_t> words;
    };
    // Traces: two points end at 2+1+4 = 7, and five curves read four, 2+3+3+3+5 = 16. Three points
    // need 9 words where there are 7. The fourth curve's count would sit at word 11 of 11. Three
    // bytes give one word, less than the header.
    const Case cases[] = {
        {"one curve, two points", Curve({4, 1, 2, 0, 0, 255, 255}), 7},
        {"spare bytes after it", Curve({5, 1, 1, 128, 128}, 16), 5},
        {"five curves: the fifth is not read",
         Curve({4, 5, 1, 0, 0, 1, 9, 9, 1, 8, 8, 2, 0, 0, 255, 255}), 16},
        {"version 3", Curve({3, 1, 1, 0, 0}), std::nullopt},
        {"two curves", Curve({4, 2, 1, 0, 0}), std::nullopt},
        {"a curve of no points", Curve({4, 1, 0}, 16), std::nullopt},
        {"a curve of 17 points", Curve({4, 1, 17}, 200), std::nullopt},
        {"points missing", Curve({4, 1, 3, 0, 0, 255, 255}), std::nullopt},
        {"fourth curve missing", Curve({4, 5, 1, 0, 0, 1, 9, 9, 1, 8, 8}), std::nullopt},
        {"header only", Curve({4, 1}), std::nullopt},
        {"three bytes", Bytes{4, 0, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToneCurveWords(c.data), c.words) << c.what;
        // With count 1, accepted data is copied with its spare bytes and keeps count 1; rejected
        // data is refused with count 0.
        const ToneCurveBuffer buffer = MakeToneCurveBuffer(1, c.data);
        EXPECT_EQ(buffer.refused, !c.words) << c.what;
        if (c.words) {
            EXPECT_EQ(buffer.bytes, c.data) << c.what << ": copied byte for byte";
            EXPECT_EQ(buffer.count, 1);
        } else {
            EXPECT_EQ(buffer.count, 0) << c.what;
        }
    }
}

TEST(ToneCurveBuffer, WithoutACurveTheCountIsZero) {
    const Bytes good = Curve({4, 1, 1, 0, 0});
    // Count 0 or -5 with good data, or count 1 with no data, give no curve: not refused, count 0
    // and 12 zero bytes.
    for (const auto& [count, data] : {std::pair{std::int64_t{0}, std::optional<Bytes>(good)},
                                      std::pair{std::int64_t{-5}, std::optional<Bytes>(good)},
                                      std::pair{std::int64_t{1}, std::optional<Bytes>()}}) {
        const ToneCurveBuffer buffer = MakeToneCurveBuffer(count, data);
        EXPECT_FALSE(buffer.refused);
        EXPECT_EQ(buffer.count, 0) << count;
        EXPECT_EQ(buffer.bytes, Bytes(12, 0));
    }
}

TEST(BuildLayout, TheJobsOwnCountDecidesEveryRoad) {
    struct Case {
        std::int64_t numVals, count;
        bool ez, grays;
        std::int64_t gridStart;
    };
    // The measured-patch count picks the layout. 240 builds 225 in EZ order, 463 builds 225 plus
    // grays starting at 225, and 480 does both. 756, 967 and 996 do the same around 729, and 0
    // gives 0.
    const Case cases[] = {
        {125, 125, false, false, 0}, {150, 150, false, false, 0}, {224, 224, false, false, 0},
        {225, 225, false, false, 0}, {238, 238, false, false, 0}, {240, 225, true, false, 0},
        {463, 225, false, true, 225}, {480, 225, true, true, 225}, {729, 729, false, false, 0},
        {756, 729, true, false, 0},  {967, 729, false, true, 729}, {996, 729, true, true, 729},
        {0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        const BuildLayout layout = DecideBuildLayout(c.numVals);
        EXPECT_EQ(layout.count, c.count) << c.numVals;
        EXPECT_EQ(layout.ezOrder, c.ez) << c.numVals;
        EXPECT_EQ(layout.grays, c.grays) << c.numVals;
        EXPECT_EQ(layout.gridStart, c.gridStart) << c.numVals;
    }
}

}  // namespace
}  // namespace cvx::profiling
