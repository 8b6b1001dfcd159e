/*
 * Moves an EZ chart's measurements between the chart's page order and the build's grid order, by
 * value only. SaveAndClear copies the first count colours into new objects held by the
 * EZSavedOrder and zeroes the originals. Each Refill function then reads only that saved copy, so
 * the refills may run in any order. RestoreMeasuredOrder copies the values back once. A list entry
 * that no refill reaches stays at (0, 0, 0) until the restore.
 */
#include "EZChartOrder.h"

#include "Checked.h"

namespace cvx::profiling {
namespace {

using cvx::fw::At;
using cvx::fw::Deref;

// Writes into the existing destination object instead of replacing its LabRef, so every other
// holder of that element sees the moved value.
void Copy(LabRefList& list, std::int64_t to, const LabRefList& saved, std::int64_t from) {
    const LabColor& source = Deref(At(saved, from));
    LabColor& destination = Deref(At(list, to));
    destination.L = source.L;
    destination.a = source.a;
    destination.b = source.b;
}

// Position of page p (from 1), row i, column c of the 5-level pages.
constexpr std::int64_t PagePosition(std::int64_t p, std::int64_t i, std::int64_t c) {
    // Pages are 12 rows of 10, so 120 entries each. For example, page 2, row 6, column 0 is 120 +
    // 60 + 0 = 180.
    return 120 * (p - 1) + 10 * i + c;
}

}  // namespace

void SaveAndClear(LabRefList& list, std::int64_t count, EZSavedOrder& order) {
    order.saved.assign(static_cast<std::size_t>(count > 0 ? count : 0), nullptr);
    for (std::int64_t i = 0; i < count; ++i) {
        order.saved[static_cast<std::size_t>(i)] = NewLab();
        Copy(order.saved, i, list, i);
    }
    order.restore = true;
    for (std::int64_t i = 0; i < count; ++i) {
        LabColor& lab = Deref(At(list, i));
        lab.L = 0.0f;
        lab.a = 0.0f;
        lab.b = 0.0f;
    }
}

void Refill225Colors(LabRefList& list, const LabRefList& saved) {
    struct Run {
        std::int64_t page, firstRow, lastRow, firstColumn, lastColumn, rowShift, columnShift;
    };
    // Grid row R = page row + rowShift, grid column C = page column + columnShift.
    static constexpr Run kRuns[] = {
        {1, 1, 10, 0, 9, -1, 0}, {2, 6, 10, 0, 9, 4, 0},  {2, 1, 5, 0, 4, -1, 10},
        {2, 1, 5, 5, 9, 9, 5},   {1, 11, 11, 0, 4, -6, 10}, {1, 11, 11, 5, 9, -5, 5},
        {2, 11, 11, 0, 4, -4, 10}, {2, 0, 0, 0, 4, 8, 10},  {2, 0, 0, 5, 9, 9, 5},
    };
    // The nine runs cover the grid once each: rows 0 to 14 of columns 0 to 9 (150), then three 5 x
    // 5 blocks of columns 10 to 14, for 225 in all. Page row 0 of page 1 is never read. In the
    // first run, page 1 row 1 column 0 (source 10) goes to grid row 0 column 0, target 0.
    for (const Run& run : kRuns) {
        for (std::int64_t i = run.firstRow; i <= run.lastRow; ++i) {
            for (std::int64_t c = run.firstColumn; c <= run.lastColumn; ++c) {
                const std::int64_t gridRow = i + run.rowShift, gridColumn = c + run.columnShift;
                Copy(list, 15 * gridRow + gridColumn, saved, PagePosition(run.page, i, c));
            }
        }
    }
}

void Refill729Colors(LabRefList& list, const LabRefList& saved) {
    // Each grid row of 27 takes nine from each of three blocks of 81. The sources start at 27,
    // past the checker patches, so the first row reads 27 to 35, 108 to 116 and 189 to 197.
    std::int64_t p1 = 27, p2 = 108, p3 = 189, d = 0;
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 9; ++i) {
            for (std::int64_t* p : {&p1, &p2, &p3}) {
                for (int n = 0; n < 9; ++n) Copy(list, d++, saved, (*p)++);
            }
        }
        // p3 now stands at the end of its block, so the next three blocks follow on: 270, 351 and
        // 432 for k = 1, then 513, 594 and 675 for k = 2. The last source read is 755.
        p1 = p3;
        p2 = p3 + 81;
        p3 = p3 + 162;
    }
}

void RefillGrays(LabRefList& list, const LabRefList& saved, std::int64_t resolution) {
    const bool nineLevels = resolution == 9;
    const std::int64_t G = nineLevels ? 729 : 225;
    const std::int64_t P1 = nineLevels ? 756 : 240;
    const std::int64_t P2 = nineLevels ? 876 : 360;
    // The grid is 14 rows of 17 starting at G. For resolution 5, cell(2, 0) = 225 + 34 = 259 takes
    // page entry 240, and the last cell, cell(13, 16), is 462.
    auto cell = [G](std::int64_t r, std::int64_t c) { return G + 17 * r + c; };
    auto page = [](std::int64_t start, std::int64_t i, std::int64_t c) { return start + 10 * i + c; };
    for (std::int64_t r = 2; r <= 13; ++r)
        for (std::int64_t c = 0; c <= 7; ++c) Copy(list, cell(r, c), saved, page(P1, r - 2, c));
    for (std::int64_t r = 2; r <= 13; ++r)
        for (std::int64_t c = 8; c <= 16; ++c) Copy(list, cell(r, c), saved, page(P2, r - 2, c - 8));
    for (std::int64_t c = 0; c <= 11; ++c) Copy(list, cell(0, c), saved, page(P1, c, 8));
    for (std::int64_t c = 12; c <= 16; ++c) Copy(list, cell(0, c), saved, page(P1, c - 12, 9));
    for (std::int64_t c = 0; c <= 6; ++c) Copy(list, cell(1, c), saved, page(P1, c + 5, 9));
    for (std::int64_t c = 7; c <= 16; ++c) Copy(list, cell(1, c), saved, page(P2, c - 7, 9));
}

void BringIntoBuildOrder(LabRefList& list, std::int64_t count, std::int64_t resolution, bool hasGrays,
                         EZSavedOrder& order) {
    SaveAndClear(list, count, order);
    // Any resolution other than 9 takes the 225 path. The grays start at 225 or 729, just past
    // either colour grid, so no colour is overwritten.
    if (resolution != 9) {
        Refill225Colors(list, order.saved);
    } else {
        Refill729Colors(list, order.saved);
    }
    if (hasGrays) RefillGrays(list, order.saved, resolution);
}

void RestoreMeasuredOrder(LabRefList& list, std::int64_t count, EZSavedOrder& order) {
    if (!order.restore) return;
    for (std::int64_t i = 0; i < count; ++i) {
        Copy(list, i, order.saved, i);
        order.saved[static_cast<std::size_t>(i)].reset();
    }
    order.saved.clear();
    // Put back once: a later call has nothing left to restore.
    order.restore = false;
}

}  // namespace cvx::profiling
