/*
 * Writes Lab colours and extra-patch indices into little-endian byte buffers for the engine.
 * PutLabLE and GetLabLE move one 12-byte entry, with each float reinterpreted as its 32 bits.
 * FillPatchBuffers writes one entry for each index that EnginePatchOrder yields, then the extra
 * indices and the white and black entries. Shifts, rather than memory copies, set the byte order.
 */
#include "PatchBuffers.h"

#include <bit>

#include "Checked.h"

namespace cvx::profiling {
namespace {

using cvx::fw::At;
using cvx::fw::Deref;

// The caller has checked that the four bytes lie in the buffer.
void PutU32LE(std::vector<std::uint8_t>& buffer, std::size_t offset, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) buffer[offset + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::uint32_t GetU32LE(const std::vector<std::uint8_t>& buffer, std::size_t offset) {
    // With a 12-byte buffer, offset 8 reads bytes 8 to 11, while offset 9 raises.
    if (offset + 4 > buffer.size()) throw cvx::fw::OutOfBoundsException("no such entry");
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(buffer[offset + k]) << (8 * k);
    return v;
}

}  // namespace

void PutLabLE(std::vector<std::uint8_t>& buffer, std::size_t offset, const LabColor& lab) {
    // The whole entry or nothing.
    if (offset + PatchBuffers::kEntryBytes > buffer.size()) throw cvx::fw::OutOfBoundsException("buffer full");
    PutU32LE(buffer, offset, std::bit_cast<std::uint32_t>(lab.L));
    PutU32LE(buffer, offset + 4, std::bit_cast<std::uint32_t>(lab.a));
    PutU32LE(buffer, offset + 8, std::bit_cast<std::uint32_t>(lab.b));
}

LabColor GetLabLE(const std::vector<std::uint8_t>& buffer, std::size_t offset) {
    return LabColor(std::bit_cast<float>(GetU32LE(buffer, offset)), std::bit_cast<float>(GetU32LE(buffer, offset + 4)),
                    std::bit_cast<float>(GetU32LE(buffer, offset + 8)));
}

// count is read only when there are no extras. With extras, 125 indices come first: 0 to 74, then
// columns 0 to 9 of rows 5 to 9 (75 to 84, 90 to 99, up to 144), then their columns 10 to 14 (85
// to 89, up to 149). The 75 further extras add blocks starting at 150, 155 and 160, for 225 in
// all.
std::vector<std::int64_t> EnginePatchOrder(std::int64_t count, bool has25Extra, bool has75Extra) {
    std::vector<std::int64_t> order;
    if (!has25Extra && !has75Extra) {
        for (std::int64_t i = 0; i < count; ++i) order.push_back(i);
        return order;
    }
    // Rows 0 to 4 whole, then rows 5 to 9 split after column 9, then (with
    // the 75 further extras) rows 10 to 14 in three blocks of five columns.
    for (std::int64_t i = 0; i <= 74; ++i) order.push_back(i);
    for (std::int64_t r = 0; r <= 4; ++r)
        for (std::int64_t c = 0; c <= 9; ++c) order.push_back(75 + 15 * r + c);
    for (std::int64_t r = 0; r <= 4; ++r)
        for (std::int64_t c = 0; c <= 4; ++c) order.push_back(85 + 15 * r + c);
    if (has75Extra) {
        for (const std::int64_t start : {150, 155, 160})
            for (std::int64_t r = 0; r <= 4; ++r)
                for (std::int64_t c = 0; c <= 4; ++c) order.push_back(start + 15 * r + c);
    }
    return order;
}

void FillPatchBuffers(const LabRefList& list, std::int64_t count, bool has25Extra, bool has75Extra,
                      const std::vector<std::int64_t>& extraIndices, const LabColor& white,
                      const LabColor& black, PatchBuffers& out) {
    const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
    out.patches.assign(n * PatchBuffers::kEntryBytes, 0);
    std::size_t offset = 0;
    // A job whose flags want more entries than the build has is refused
    // by the bounds check of the write.
    for (const std::int64_t i : EnginePatchOrder(count, has25Extra, has75Extra)) {
        // For example, count 125 with 25 extras gives an order of 150 indices; the 126th write
        // raises, with 125 entries already written.
        PutLabLE(out.patches, offset, Deref(At(list, i)));
        offset += PatchBuffers::kEntryBytes;
    }
    if (has25Extra || has75Extra) {
        out.extraCount = has75Extra ? 100 : 25;
        out.extraColors.assign(static_cast<std::size_t>(out.extraCount) * PatchBuffers::kIndexBytes, 0);
        for (std::int64_t k = 0; k < out.extraCount; ++k) {
            // At raises when the job holds fewer indices than extraCount. Each index is written as
            // its 64-bit pattern, low byte first.
            const auto bits = static_cast<std::uint64_t>(At(extraIndices, k));
            for (std::size_t byte = 0; byte < PatchBuffers::kIndexBytes; ++byte)
                out.extraColors[static_cast<std::size_t>(k) * PatchBuffers::kIndexBytes + byte] =
                    static_cast<std::uint8_t>(bits >> (8 * byte));
        }
    } else {
        out.extraCount = 0;
        // One zero byte instead of none, so the buffer handed on is never empty.
        out.extraColors.assign(1, 0);
    }
    out.white.assign(PatchBuffers::kEntryBytes, 0);
    out.black.assign(PatchBuffers::kEntryBytes, 0);
    PutLabLE(out.white, 0, white);
    PutLabLE(out.black, 0, black);
}

}  // namespace cvx::profiling
