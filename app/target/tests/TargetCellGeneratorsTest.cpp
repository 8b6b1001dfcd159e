// The cell colour generators for a page of each kind that uses them, what
// the pages show together, and the black-frame lists.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "ChartKinds.h"
#include "ChartReferenceData.h"
#include "TargetChartModel.h"
#include "TargetTestSupport.h"

namespace cvx::target {
namespace {

using testing::RecordingServices;
namespace ref = testing::reference;

// What one generator call yields for a cell: the colour it wrote and whether it reported a patch
// there.
struct Cell {
    PackedColor color;
    bool patch;
};

// Builds a chart model for a kind and page, then asks its cell generators for each cell the way
// the page builder does.
class CellGenerators : public ::testing::Test {
protected:
    // Replaces both the patch set and the model on each call. The set takes the kind's extra-patch
    // flags, or defaults when the kind has none. The geometry is the same for every kind, so only
    // the kind and page vary. Returns the new model.
    TargetChartModel& Window(Integer kind, Integer page) {
        const ChartKindInfo* info = FindChartKind(kind);
        job = std::make_unique<TargetPatchSet>(info->flags.value_or(ExtraPatchFlags{}));
        window = std::make_unique<TargetChartModel>(kind, TargetPageGeometry{100, 100, 8.5, 11, 1, 1, 1}, 0,
                                                    job.get(), services.Make(nullptr));
        window->fPage = page;
        return *window;
    }
    // Every cell of the grid and a ring outside it, row by row, as the page
    // builder asks them (NextColorB counts the patches already placed).
    std::vector<Cell> Cells(const std::string& generator, Integer columns, Integer rows, Integer page) {
        // Cells run from -1 through rows and columns, so a 15 x 15 grid gives 17 x 17 = 289
        // entries in row-major order, including a ring outside the grid.
        const TargetCellGenerators& g = window->Cells();
        std::vector<Cell> cells;
        Integer placed = 0;
        for (Integer row = -1; row <= rows; ++row) {
            for (Integer column = -1; column <= columns; ++column) {
                // The channels are reset for every cell so nothing carries over. The tests expect
                // white even where a generator refuses a cell, so each generator must write them
                // either way.
                Integer R = -1, G = -1, B = -1;
                bool ok = false;
                // NextColorB needs the placed count and page as well, so it cannot go through the
                // pointer table.
                if (generator == "NextColorB") ok = g.NextColorB(R, G, B, row, column, placed, page);
                else ok = (g.*Generators().at(generator))(R, G, B, row, column);
                // Only accepted cells advance placed, matching the patch numbering NextColorB
                // relies on.
                if (ok) ++placed;
                cells.push_back({MakeColor(R, G, B), ok});
            }
        }
        return cells;
    }
    using Generator = bool (TargetCellGenerators::*)(Integer&, Integer&, Integer&, Integer, Integer) const;
    // Built once on first use. It holds every generator with the common five-argument form, that
    // is, all except NextColorB.
    static const std::map<std::string, Generator>& Generators() {
        static const std::map<std::string, Generator> kGenerators = {
            {"NextColor27", &TargetCellGenerators::NextColor27},
            {"NextColorA", &TargetCellGenerators::NextColorA},
            {"NextColorC", &TargetCellGenerators::NextColorC},
            {"NextColorD", &TargetCellGenerators::NextColorD},
            {"NextColorG", &TargetCellGenerators::NextColorG},
            {"NextColor225EZ1", &TargetCellGenerators::NextColor225EZ1},
            {"NextColor225EZ2", &TargetCellGenerators::NextColor225EZ2},
            {"NextColorEZGrays1", &TargetCellGenerators::NextColorEZGrays1},
            {"NextColorEZGrays2", &TargetCellGenerators::NextColorEZGrays2},
            {"NextColor729EZ1", &TargetCellGenerators::NextColor729EZ1},
            {"NextColor729EZN", &TargetCellGenerators::NextColor729EZN},
            {"NextColorCEZ", &TargetCellGenerators::NextColorCEZ},
        };
        return kGenerators;
    }
    // A multiset keeps duplicates, so a colour shown twice counts twice when the pages are
    // compared as a whole.
    static std::multiset<PackedColor> Patches(const std::vector<Cell>& cells) {
        std::multiset<PackedColor> colors;
        for (const Cell& c : cells)
            if (c.patch) colors.insert(c.color);
        return colors;
    }
    // Asks for a single cell through the table, so NextColorB is not reachable here.
    Cell At(const std::string& generator, Integer row, Integer column) {
        Integer R = -1, G = -1, B = -1;
        const bool ok = (window->Cells().*Generators().at(generator))(R, G, B, row, column);
        return {MakeColor(R, G, B), ok};
    }

    // The model holds a pointer to this set. Declared before window, it is destroyed after the
    // model.
    std::unique_ptr<TargetPatchSet> job;
    std::unique_ptr<TargetChartModel> window;
    // Collects service failures; each test expects none.
    RecordingServices services;
};

// For each reference digest, all cells including the ring must match in patch count, in the sum of
// patch channels, and in a 64-bit FNV-1a hash over four bytes per cell.
TEST_F(CellGenerators, EveryGeneratorOnEveryPageItServesMatchesTheReference) {
    for (const ref::GeneratorDigest& d : ref::kGeneratorDigests) {
        SCOPED_TRACE(::testing::Message() << d.generator << " kind " << d.kind << " page " << d.page);
        Window(d.kind, d.page);
        const std::vector<Cell> cells = Cells(d.generator, d.columns, d.rows, d.page);
        // FNV-1a offset basis. channels shares the declaration but starts at zero.
        std::uint64_t hash = 0xcbf29ce484222325ULL, channels = 0;
        int patches = 0;
        for (const Cell& c : cells) {
            const unsigned char bytes[4] = {static_cast<unsigned char>(RedOf(c.color)),
                                            static_cast<unsigned char>(GreenOf(c.color)),
                                            static_cast<unsigned char>(BlueOf(c.color)),
                                            static_cast<unsigned char>(c.patch ? 1 : 0)};
            // Each byte is XORed in, then multiplied by the FNV prime with wrap-around modulo
            // 2^64, so cell order and byte order (R, G, B, patch flag) both change the hash.
            for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3ULL;
            if (c.patch) {
                ++patches;
                // Only patch cells add to the sum; a patch of 255,0,255 adds 510.
                channels += RedOf(c.color) + GreenOf(c.color) + BlueOf(c.color);
            } else {
                // Refused cells, including every ring cell, must come back white.
                EXPECT_EQ(c.color, MakeColor(255, 255, 255)) << "an empty cell is white";
            }
        }
        EXPECT_EQ(patches, d.patches);
        EXPECT_EQ(channels, d.channelSum);
        EXPECT_EQ(hash, d.fnv);
    }
    EXPECT_TRUE(services.failures.empty());
}

// What each cell of a page holds, worked out from the layout rules in
// terms of cube levels and list entries; nullopt: no patch.
namespace layout {

using ref::kLevels3;
using ref::kLevels5;
using ref::kLevels9;
using ref::kExtraIndices;

// The three cube helpers map level indices to channel values through the reference level tables,
// one table per cube size.
PackedColor Cube3(Integer r, Integer g, Integer b) { return MakeColor(kLevels3[r], kLevels3[g], kLevels3[b]); }
PackedColor Cube5(Integer r, Integer g, Integer b) { return MakeColor(kLevels5[r], kLevels5[g], kLevels5[b]); }
PackedColor Cube9(Integer r, Integer g, Integer b) { return MakeColor(kLevels9[r], kLevels9[g], kLevels9[b]); }
// An extra is stored as a 9-level cube index, split in base 9. For example, i = 100 gives red 1,
// green 11 % 9 = 2, blue 1.
PackedColor Extra(Integer j) {
    const Integer i = kExtraIndices[j];
    return Cube9(i / 81, (i / 9) % 9, i % 9);
}
PackedColor Grey(Integer v) { return MakeColor(v, v, v); }
PackedColor ExtendedGray(Integer i) { return ref::kExtendedGraysSamples[i]; }
PackedColor PrintCheck(Integer i) { return ref::kPrintCheckSamples[i]; }
// Cube row q of a 729-patch EZ page: red q div 9, green q mod 9.
PackedColor CubeRow(Integer q, Integer blue) { return Cube9(q / 9, q % 9, blue); }
// Start row of a page in the 81 cube rows of the 729 EZ chart. Page 1 shows rows 0-8, page 2 rows
// 9-20, and page n from 3 on starts at 12n - 15, so page 7 shows rows 69-80.
Integer EZRowOffset(Integer page) { return page == 1 ? 0 : page == 2 ? 9 : 12 * page - 15; }

// The 15 x 15 layout: the five red levels, then four blocks of extras.
PackedColor BlocksOf25(Integer row, Integer column) {
    // The 15 x 15 grid is three 5 x 5 blocks per row. Blocks 0-4 are red levels of the 5-level
    // cube (green = row % 5, blue = column % 5); blocks 5-8 hold extras 0-99. For row 7, column
    // 12: block 5, which is Extra(12).
    const Integer block = 3 * (row / 5) + column / 5;
    if (block < 5) return Cube5(block, row % 5, column % 5);
    return Extra(25 * (block - 5) + 5 * (row % 5) + column % 5);
}

// maxIndex5: the job's highest 5-level index; cells past it show white.
std::optional<PackedColor> Expected(const std::string& generator, Integer page, Integer row, Integer column,
                                    Integer maxIndex5) {
    if (generator == "NextColor27") return Cube3(column / 3, row, column % 3);
    // The linear index runs 25 per block. A cell past maxIndex5 is still expected to be a patch,
    // coloured white. For row 5, column 10 the index is 125.
    if (generator == "NextColorA")
        return 25 * (3 * (row / 5) + column / 5) + 5 * (row % 5) + column % 5 > maxIndex5 ? Grey(255)
                                                                                          : BlocksOf25(row, column);
    if (generator == "NextColorB") {
        // Row 13 holds only nine patches, so a page has 13 x 18 + 9 = 243 = 27 x 9 patches, and
        // three pages make 729.
        if (row == 13 && column > 8) return std::nullopt;
        // One block of the block order: a run per green level, in each a
        // blue ramp for each of the page's three red levels.
        const Integer n = row * 18 + column;
        // With n = row * 18 + column, green is n / 27, the red level is the page's base plus (n %
        // 27) / 9, and blue is n % 9. For n = 30 on page 2: green 1, red 3, blue 3.
        return Cube9(3 * (page - 1) + (n % 27) / 9, n / 27, n % 9);
    }
    // A 27 x 27 grid of 9 x 9 blocks; the block position picks red. Row 9, column 0 is red level
    // 3, green 0, blue 0.
    if (generator == "NextColorC") return Cube9(3 * (row / 9) + column / 9, row % 9, column % 9);
    // Column-major over 7 columns of 8 rows: 56 print-check entries.
    if (generator == "NextColorD") return PrintCheck(column * 8 + row);
    // Row-major, 17 per row over 14 rows: all 238 extended grays.
    if (generator == "NextColorG") return ExtendedGray(row * 17 + column);
    if (generator == "NextColor225EZ1") {
        // Black, white, grey, cyan, blue, green, red, magenta, yellow, black.
        const PackedColor fixed[10] = {0,
                                       Grey(255),
                                       Grey(128),
                                       MakeColor(0, 255, 255),
                                       MakeColor(0, 0, 255),
                                       MakeColor(0, 255, 0),
                                       MakeColor(255, 0, 0),
                                       MakeColor(255, 0, 255),
                                       MakeColor(255, 255, 0),
                                       0};
        if (row == 0) return fixed[column];
        // Page 1 shows red levels 0, 1, 3 and 4; level 2 goes to page 2.
        if (row <= 5) return Cube5(column / 5, row - 1, column % 5);      // red 0 and 1
        if (row <= 10) return Cube5(3 + column / 5, row - 6, column % 5);  // red 3 and 4
        return Extra(column);                                              // extras 0-9
    }
    if (generator == "NextColor225EZ2") {
        const bool left = column < 5;
        // Row 0 shows extras 15-19 on the left half and 20-24 on the right.
        if (row == 0) return Extra(left ? 15 + column : 20 + column - 5);
        // Rows 1-5 hold red level 2 of the 5-level cube on the left and extras 75-99 on the right.
        if (row <= 5) return left ? Cube5(2, row - 1, column) : Extra(75 + 5 * (row - 1) + column - 5);
        if (row <= 10) return Extra((left ? 25 : 50) + 5 * (row - 6) + column % 5);
        // Row 11 holds extras 10-14, then greys 80 to 208 in steps of 32. With page 1's extras
        // 0-9, the two pages show all 100 extras.
        return left ? Extra(10 + column) : Grey(80 + 32 * (column - 5));
    }
    if (generator == "NextColorEZGrays1") {
        // Columns 0-7 take the first eight entries of extended-gray rows 2-13. Column 8 takes
        // entries 0-11, and column 9 takes 12-16, then 17-23.
        if (column <= 7) return ExtendedGray((row + 2) * 17 + column);
        if (column == 8) return ExtendedGray(row);
        return ExtendedGray(row <= 4 ? row + 12 : 17 + row - 5);
    }
    if (generator == "NextColorEZGrays2") {
        // Columns 0-8 take the other nine entries of rows 2-13, and column 9 takes 24-33. With the
        // first page, that covers all 238 once, plus a 208 grey and black.
        if (column <= 8) return ExtendedGray((row + 2) * 17 + column + 8);
        if (row <= 9) return ExtendedGray(17 + row + 7);
        return row == 10 ? Grey(208) : 0;
    }
    // Rows 0-2 repeat the 27-colour cube; rows 3-11 are cube rows 0-8.
    if (generator == "NextColor729EZ1") return row <= 2 ? Cube3(column / 3, row, column % 3) : CubeRow(row - 3, column);
    if (generator == "NextColor729EZN") return CubeRow(row + EZRowOffset(page), column);
    // An unknown generator name fails the test instead of passing silently.
    ADD_FAILURE() << "no layout for " << generator;
    return std::nullopt;
}

}  // namespace layout

// Every cell, ring included, is compared with the layout rules: ring cells and nullopt cells must
// be refused and white.
TEST_F(CellGenerators, EveryCellOfEveryPageHoldsItsLayoutColour) {
    struct Page {
        Integer kind, page;
        const char* generator;
        Integer columns, rows;
    };
    std::vector<Page> pages = {
        // Kind 1's page has 10 rows; below them the job's range ends (white).
        {1, 1, "NextColorA", 15, 15},        {2, 1, "NextColorA", 15, 15},        {8, 1, "NextColorA", 15, 15},
        {4, 1, "NextColorC", 27, 27},        {13, 1, "NextColorC", 27, 27},       {14, 1, "NextColorD", 7, 8},
        {7, 1, "NextColorG", 17, 14},        {8, 2, "NextColorG", 17, 14},        {9, 4, "NextColorG", 17, 14},
        {5, 1, "NextColor225EZ1", 10, 12},   {10, 1, "NextColor225EZ1", 10, 12},  {5, 2, "NextColor225EZ2", 10, 12},
        {10, 2, "NextColor225EZ2", 10, 12},  {5, 3, "NextColorEZGrays1", 10, 12}, {12, 8, "NextColorEZGrays1", 10, 12},
        {5, 4, "NextColorEZGrays2", 10, 12}, {12, 9, "NextColorEZGrays2", 10, 12}, {11, 1, "NextColor27", 9, 3},
        {11, 1, "NextColor729EZ1", 9, 12},   {12, 1, "NextColor729EZ1", 9, 12},
    };
    // The three NextColorB pages of kinds 3 and 9.
    for (Integer page = 1; page <= 3; ++page)
        for (Integer kind : {3, 9}) pages.push_back({kind, page, "NextColorB", 18, 14});
    // Pages 2-7 of kinds 11 and 12, which together with page 1 cover all 81 cube rows.
    for (Integer page = 2; page <= 7; ++page)
        for (Integer kind : {11, 12}) pages.push_back({kind, page, "NextColor729EZN", 9, 12});

    for (const Page& p : pages) {
        Window(p.kind, p.page);
        const std::vector<Cell> cells = Cells(p.generator, p.columns, p.rows, p.page);
        // Walks the cells in the same row-major order that Cells produced them.
        std::size_t at = 0;
        for (Integer row = -1; row <= p.rows; ++row) {
            for (Integer column = -1; column <= p.columns; ++column, ++at) {
                const bool inside = row >= 0 && column >= 0 && row < p.rows && column < p.columns;
                const std::optional<PackedColor> expected =
                    inside ? layout::Expected(p.generator, p.page, row, column, job->GetMaxIndex(5)) : std::nullopt;
                const Cell& cell = cells[at];
                EXPECT_EQ(cell.patch, expected.has_value())
                    << p.generator << " kind " << p.kind << " page " << p.page << " cell " << row << "," << column;
                // A refused cell must be white.
                EXPECT_EQ(cell.color, expected.value_or(MakeColor(255, 255, 255)))
                    << p.generator << " kind " << p.kind << " page " << p.page << " cell " << row << "," << column;
            }
        }
    }
    EXPECT_TRUE(services.failures.empty());
}

// Merges the patches of all pages of each chart and compares them, as multisets, with the chart
// model's colour lists.
TEST_F(CellGenerators, EZPagesTogetherShowEveryColourOnce) {
    // 225 EZ: the 125 cube colours and 100 extras once, plus ten fixed
    // colours and five grays.
    Window(10, 1);
    std::multiset<PackedColor> shown = Patches(Cells("NextColor225EZ1", 10, 12, 1));
    window->fPage = 2;
    // merge moves every element, duplicates included, into shown.
    shown.merge(Patches(Cells("NextColor225EZ2", 10, 12, 2)));
    // 240 = 225 list colours + 10 fixed colours + 5 greys.
    EXPECT_EQ(shown.size(), 240u);
    std::multiset<PackedColor> expected(window->ColorLists().fTargetAColors.begin(),
                                        window->ColorLists().fTargetAColors.begin() + 225);
    for (PackedColor c : {MakeColor(0, 0, 0), MakeColor(255, 255, 255), MakeColor(128, 128, 128),
                          MakeColor(0, 255, 255), MakeColor(0, 0, 255), MakeColor(0, 255, 0), MakeColor(255, 0, 0),
                          MakeColor(255, 0, 255), MakeColor(255, 255, 0), MakeColor(0, 0, 0)})
        expected.insert(c);
    // The five greys of page 2's row 11.
    for (Integer v : {80, 112, 144, 176, 208}) expected.insert(MakeColor(v, v, v));
    EXPECT_EQ(shown, expected);

    // EZ grays: the 238 extended grays once, plus a 208 gray and black.
    Window(5, 3);
    shown = Patches(Cells("NextColorEZGrays1", 10, 12, 3));
    shown.merge(Patches(Cells("NextColorEZGrays2", 10, 12, 4)));
    // Two pages of 120 make the whole list of 238, plus the two extra cells.
    expected = {window->ColorLists().fExtendedGrayColors3.begin(), window->ColorLists().fExtendedGrayColors3.end()};
    expected.insert(MakeColor(208, 208, 208));
    expected.insert(0);
    EXPECT_EQ(shown, expected);

    // 729 EZ: seven pages show the 729 colours once and the 27 again.
    Window(11, 1);
    shown = Patches(Cells("NextColor729EZ1", 9, 12, 1));
    // Pages 2-7 cover cube rows 9-80.
    for (Integer page = 2; page <= 7; ++page) {
        window->fPage = page;
        shown.merge(Patches(Cells("NextColor729EZN", 9, 12, page)));
    }
    // Page 1's top three rows repeat the 27-colour list, giving 756 patches in all.
    expected = {window->ColorLists().fTargetCColors.begin(), window->ColorLists().fTargetCColors.begin() + 729};
    expected.insert(window->ColorLists().fTarget27Colors.begin(), window->ColorLists().fTarget27Colors.end());
    EXPECT_EQ(shown, expected);

    // 729 in three sheets: each page one block of the block-order list.
    Window(3, 1);
    shown.clear();
    for (Integer page = 1; page <= 3; ++page) {
        window->fPage = page;
        shown.merge(Patches(Cells("NextColorB", 18, 14, page)));
    }
    // 3 pages x 243 must equal the whole block-order list.
    expected = {window->ColorLists().fTargetCColors.begin(), window->ColorLists().fTargetCColors.end()};
    EXPECT_EQ(shown, expected);
}

TEST_F(CellGenerators, NamedCells) {
    struct Case {
        Integer kind, page;
        const char* generator;
        Integer row, column;
        Cell expected;
    };
    // A refused cell: white and no patch.
    const Cell white{MakeColor(255, 255, 255), false};
    const Case cases[] = {
        {11, 1, "NextColor27", 3, 0, white},
        {11, 1, "NextColor27", 0, 9, white},
        {11, 1, "NextColor27", 0, 8, {MakeColor(255, 0, 255), true}},
        {14, 1, "NextColorD", 7, 6, {MakeColor(224, 224, 224), true}},
        {14, 1, "NextColorD", 8, 0, white},
        {5, 2, "NextColor225EZ2", 11, 7, {MakeColor(144, 144, 144), true}},
        {5, 4, "NextColorEZGrays2", 11, 9, {0, true}},
        {11, 3, "NextColorCEZ", 0, 0, {MakeColor(64, 96, 0), true}},  // linear entry 189
        {2, 1, "NextColorA", 5, 10, {MakeColor(0, 0, 32), true}},     // extra colour 0
        {4, 1, "NextColorC", 26, 26, {MakeColor(255, 255, 255), true}},
        {4, 1, "NextColorC", 9, 0, {MakeColor(96, 0, 0), true}},
    };
    for (const Case& c : cases) {
        Window(c.kind, c.page);
        const Cell cell = At(c.generator, c.row, c.column);
        EXPECT_EQ(cell.color, c.expected.color) << c.generator << " " << c.row << "," << c.column;
        EXPECT_EQ(cell.patch, c.expected.patch) << c.generator << " " << c.row << "," << c.column;
    }
    Window(3, 1);
    Integer R, G, B;
    // Row 13, column 9 is empty on every page, and there is no page 4.
    for (Integer page = 1; page <= 3; ++page) EXPECT_FALSE(window->Cells().NextColorB(R, G, B, 13, 9, 0, page));
    EXPECT_FALSE(window->Cells().NextColorB(R, G, B, 0, 0, 0, 4));
}

// The patch set's extra-colour switches control how many cells NextColorA fills.
TEST_F(CellGenerators, NextColorAWithoutTheExtraColours) {
    struct NoExtras : TargetPatchSet {
        NoExtras() { SetAllowExtra(false, false); }
    };
    NoExtras noExtras;
    // plain points at noExtras, so changing the set later changes what plain's generators return
    // without rebuilding.
    TargetChartModel plain(2, TargetPageGeometry{100, 100, 8.5, 11, 1, 1, 1}, 0, &noExtras, services.Make(nullptr));
    Integer R, G, B;
    // Row 5, column 10 is the first extras cell, and it is refused when extras are off.
    EXPECT_FALSE(plain.Cells().NextColorA(R, G, B, 5, 10));
    EXPECT_EQ(MakeColor(R, G, B), MakeColor(255, 255, 255));
    int patches = 0;
    for (Integer row = 0; row < 15; ++row)
        for (Integer column = 0; column < 15; ++column) patches += plain.Cells().NextColorA(R, G, B, row, column);
    // 125 patches: the five red-level blocks only.
    EXPECT_EQ(patches, 125);
    noExtras.SetAllowExtra(true, false);
    patches = 0;
    for (Integer row = 0; row < 15; ++row)
        for (Integer column = 0; column < 15; ++column) patches += plain.Cells().NextColorA(R, G, B, row, column);
    EXPECT_EQ(patches, 150);
}

// Each reference list is a string of '0' and '1' with one character per cell. A mismatch is
// reported as a row and column using that list's column count.
TEST_F(CellGenerators, BlackFrameListsMatchTheReference) {
    const TargetBlackFrameLists& lists = Window(2, 1).BlackFrameLists();
    const std::map<std::string, const std::vector<bool>*> byName = {
        {"fBlackGapList225", &lists.fBlackGapList225},
        {"fBlackGapListGrays", &lists.fBlackGapListGrays},
        {"fBlackGapList729Page3", &lists.fBlackGapList729Page3},
        {"fBlackGapList729Large", &lists.fBlackGapList729Large},
        {"fBlackGapList225EZPage1", &lists.fBlackGapList225EZPage1},
        {"fBlackGapList225EZPage2", &lists.fBlackGapList225EZPage2},
        {"fBlackGapList225EZGraysPage1", &lists.fBlackGapList225EZGraysPage1},
        {"fBlackGapList225EZGraysPage2", &lists.fBlackGapList225EZGraysPage2},
        {"fBlackGapList729EZ", &lists.fBlackGapList729EZ},
    };
    for (const ref::BlackFrameList& expected : ref::kBlackFrameLists) {
        const std::vector<bool>& list = *byName.at(expected.list);
        ASSERT_EQ(list.size(), expected.cells.size()) << expected.list;
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], expected.cells[i] == '1')
                << expected.list << " row " << i / expected.columns << " column " << i % expected.columns;
    }
    // A length and two single entries, checked directly as well as through the reference table.
    EXPECT_EQ(lists.fBlackGapList225.size(), 226u);
    EXPECT_TRUE(lists.fBlackGapList225[79]);
    EXPECT_FALSE(lists.fBlackGapList225[78]);
}

TEST_F(CellGenerators, Next729LargeBlackGapFramesTheLastRedLevels) {
    const TargetBlackFrameLists& lists = Window(11, 1).BlackFrameLists();
    for (Integer page = 1; page <= 9; ++page) {
        for (Integer row = 0; row < 12; ++row) {
            EXPECT_FALSE(lists.Next729LargeBlackGap(0, row, 8, page));
            // The same row offsets as EZRowOffset. Rows at cube row 54 or beyond, which are red
            // levels 6-8, are framed on pages 1-7, and never in column 8 or past page 7.
            const Integer offset = page == 1 ? 0 : page == 2 ? 9 : 12 * page - 15;
            const bool framed = page <= 7 && row + offset >= 54;
            for (Integer column = 0; column <= 7; ++column)
                EXPECT_EQ(lists.Next729LargeBlackGap(99, row, column, page), framed)
                    << "page " << page << " row " << row << " column " << column;
        }
    }
    EXPECT_FALSE(lists.Next729LargeBlackGap(0, 8, 0, 5));
    // Page 5 starts at cube row 45, so row 9 reaches 54 and row 8 stays at 53.
    EXPECT_TRUE(lists.Next729LargeBlackGap(0, 9, 0, 5));
    // The window asks for the page it shows.
    window->fPage = 5;
    // This overload takes the page from fPage.
    EXPECT_FALSE(window->Next729LargeBlackGap(0, 8, 0));
    EXPECT_TRUE(window->Next729LargeBlackGap(0, 9, 0));
    EXPECT_FALSE(window->Next729LargeBlackGap(0, 9, 8));
    window->fPage = 4;
    // Page 4 ends at cube row 44, so none of its rows are framed.
    EXPECT_FALSE(window->Next729LargeBlackGap(0, 11, 0));
    window->fPage = 6;
    // Page 6 starts at cube row 57, so its very first row is already framed.
    EXPECT_TRUE(window->Next729LargeBlackGap(0, 0, 0));
}

}  // namespace
}  // namespace cvx::target
