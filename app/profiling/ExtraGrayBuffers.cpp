#include "ExtraGrayBuffers.h"

#include "Checked.h"
#include "PatchBuffers.h"

namespace cvx::profiling {
namespace {

using cvx::fw::At;
using cvx::fw::Deref;

class GridReader {
public:
    GridReader(const LabRefList& list, std::int64_t gridStart) : fList(list), fStart(gridStart) {}
    // g(i), the grid's element i.
    LabColor Plain(std::int64_t i) const { return Deref(At(fList, fStart + i)); }
    // m(i, j): the mean of two elements, the sum rounded to 32 bits, then halved.
    LabColor Mid(std::int64_t i, std::int64_t j) const {
        const LabColor x = Plain(i), y = Plain(j);
        const float L = x.L + y.L, a = x.a + y.a, b = x.b + y.b;
        return LabColor(L / 2.0f, a / 2.0f, b / 2.0f);
    }

private:
    const LabRefList& fList;
    std::int64_t fStart;
};

// The engine reads these entries like the patch buffers' Lab entries.
static_assert(ExtraGrayBuffers::kEntryBytes == PatchBuffers::kEntryBytes);

void Put(std::vector<std::uint8_t>& buffer, std::size_t& offset, const LabColor& lab) {
    PutLabLE(buffer, offset, lab);
    offset += ExtraGrayBuffers::kEntryBytes;
}

}  // namespace

void FillExtraGrayBuffers(const LabRefList& list, std::int64_t gridStart, ExtraGrayBuffers& out) {
    out.count1 = out.count2 = ExtraGrayBuffers::kEntries;
    const std::size_t bytes = static_cast<std::size_t>(ExtraGrayBuffers::kEntries) * ExtraGrayBuffers::kEntryBytes;
    out.buffer1.assign(bytes, 0);
    out.buffer2.assign(bytes, 0);
    out.written1 = out.written2 = 0;
    const GridReader g(list, gridStart);

    // The neutral steps, row 0 columns 1 to 16 and row 1 columns 0 to 15.
    for (std::int64_t i = 1; i <= 32; ++i) {
        Put(out.buffer1, out.written1, g.Plain(i));
        Put(out.buffer2, out.written2, g.Plain(i));
    }
    // Buffer 1: grid rows 2k, dark to light.
    for (std::int64_t k = 1; k <= 6; ++k) {
        const std::int64_t s = 34 * k;
        for (std::int64_t c = 0; c <= 14; ++c) {
            Put(out.buffer1, out.written1, g.Plain(s + c));
            Put(out.buffer1, out.written1, g.Mid(s + c, s + c + 1));
        }
        Put(out.buffer1, out.written1, g.Plain(s + 15));
        Put(out.buffer1, out.written1, g.Plain(s + 16));
    }
    // Buffer 2: grid rows 2k + 1, read from column 16 back to 0.
    for (std::int64_t k = 1; k <= 6; ++k) {
        const std::int64_t s = 34 * k + 17;
        Put(out.buffer2, out.written2, g.Plain(s + 16));
        Put(out.buffer2, out.written2, g.Plain(s + 15));
        for (std::int64_t c = 14; c >= 0; --c) {
            Put(out.buffer2, out.written2, g.Mid(s + c + 1, s + c));
            Put(out.buffer2, out.written2, g.Plain(s + c));
        }
    }
}

ExtraGrayBuffers EmptyExtraGrayBuffers() {
    ExtraGrayBuffers empty;
    empty.buffer1.assign(ExtraGrayBuffers::kEntryBytes, 0);
    empty.buffer2.assign(ExtraGrayBuffers::kEntryBytes, 0);
    return empty;
}

LabColor ExtraGrayEntry(const std::vector<std::uint8_t>& buffer, std::size_t e) {
    return GetLabLE(buffer, e * ExtraGrayBuffers::kEntryBytes);
}

}  // namespace cvx::profiling
