#include "TargetColorLists.h"

#include <algorithm>

namespace cvx::target {
namespace {

constexpr int kModuleNumber = 15;
constexpr Integer kPrintCheckCount = 56;
constexpr Integer kExtendedGrayCount = 238;

// Channel values of a cube: 0, s, 2s, ... up to 256, the last one as 255.
std::vector<Integer> ChannelValues(Integer step) {
    std::vector<Integer> values;
    for (Integer v = 0; v <= 256; v += step) values.push_back(std::min<Integer>(v, 255));
    return values;
}

}  // namespace

TargetColorLists::TargetColorLists(const TargetJobLink* job, const TargetServices* services)
    : fJob(job), fServices(services) {}

const TargetJobLink& TargetColorLists::Job() const {
    if (fJob == nullptr) throw TargetNilObjectError("profiling job");
    return *fJob;
}

void TargetColorLists::Report(int location) const {
    if (fServices != nullptr) fServices->Report(std::current_exception(), kModuleNumber, location);
}

void TargetColorLists::BuildAll() {
    CreateColorList(fTarget27Colors, 3);
    CreateColorList(fTargetBColors, 9);
    CreateColorList(fTargetCColors, 99);
    CreateColorList(fTargetAColors, 5);
    CreatePrintCheckColorList(fPrintCheckColors);
    CreateExtendedGrayColorList3(fExtendedGrayColors3);
}

void TargetColorLists::CreateColorList(std::vector<PackedColor>& list, Integer levels) {
    try {
        const Integer cubeLevels = levels == 99 ? 9 : levels;
        const Integer step = cubeLevels == 3 ? 128 : cubeLevels == 5 ? 64 : 32;
        const Integer maxIndex = Job().GetMaxIndex(cubeLevels);
        list.assign(static_cast<std::size_t>(std::max<Integer>(maxIndex + 1, 0)), 0);

        const std::vector<Integer> values = ChannelValues(step);
        const bool blockOrder = levels == 9;
        Integer store = 0;
        for (std::size_t r = 0; r < values.size(); ++r) {
            for (Integer g : values) {
                for (Integer b : values) {
                    if (store > maxIndex) {
                        if (fServices != nullptr) fServices->Beep();
                        return;
                    }
                    list.at(static_cast<std::size_t>(store)) = MakeColor(values[r], g, b);
                    ++store;
                }
                if (blockOrder) store += 18;  // room for the next two red levels' ramps
            }
            // Block order: back to the next red level's first ramp, or on to
            // the next block of 243 after every third red level.
            if (blockOrder) store -= (r == 2 || r == 5) ? 18 : 234;
        }

        if (levels == 5 && Job().Use25Extra()) {
            const TargetJobLink& job = Job();
            const Integer last = job.Use75Extra() ? 99 : 24;
            for (Integer j = 0; j <= last; ++j)
                list.at(static_cast<std::size_t>(125 + j)) =
                    fTargetCColors.at(static_cast<std::size_t>(job.ExtraColorIndex(j)));
        }
    } catch (...) {
        Report(3);
    }
}

void TargetColorLists::CreatePrintCheckColorList(std::vector<PackedColor>& list) {
    try {
        list.assign(kPrintCheckCount, 0);
        std::size_t i = 0;
        // red, green, blue, cyan, magenta, yellow, gray; step s gives the
        // other channels 32 s.
        const Integer full[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0}};
        for (const auto& ramp : full) {
            for (Integer s = 0; s < 8; ++s) {
                const Integer v = 32 * s;
                list.at(i++) = MakeColor(ramp[0] ? 255 : v, ramp[1] ? 255 : v, ramp[2] ? 255 : v);
            }
        }
    } catch (...) {
        Report(4);
    }
}

void TargetColorLists::CreateExtendedGrayColorList3(std::vector<PackedColor>& list) {
    try {
        list.assign(kExtendedGrayCount, 0);
        list.at(0) = MakeColor(0, 0, 0);
        for (Integer k = 0; k <= 32; ++k) {
            const Integer v = std::min<Integer>(8 * k, 255);
            list.at(static_cast<std::size_t>(1 + k)) = MakeColor(v, v, v);
        }
        // Tinted channels per hue: red, green, blue, cyan, magenta, yellow.
        const bool tinted[6][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                                   {false, true, true},  {true, false, true},  {true, true, false}};
        for (Integer m = 0; m < 12; ++m) {
            const bool* hue = tinted[m / 2];
            const bool rising = m % 2 == 0;
            for (Integer k = 0; k <= 16; ++k) {
                Integer t = 0, o = 0;
                if (rising) {
                    t = k < 16 ? 16 * k + 8 : 255;
                    o = k < 16 ? 16 * k : 248;
                } else {
                    const Integer step = std::min<Integer>(k, 15);  // the last step repeats
                    t = std::min<Integer>(256 - 16 * step, 255);
                    o = 240 - 16 * step;
                }
                list.at(static_cast<std::size_t>(34 + 17 * m + k)) =
                    MakeColor(hue[0] ? t : o, hue[1] ? t : o, hue[2] ? t : o);
            }
        }
    } catch (...) {
        Report(45);
    }
}

void TargetColorLists::PatchToRGB(Integer list, Integer index, bool linearNine, Integer& R, Integer& G,
                                  Integer& B) const {
    R = G = B = 255;
    try {
        // Asked on every call: the bound follows the job's current flags.
        const Integer maxIndex = Job().GetMaxIndex(list);
        if (index < 0 || index > maxIndex) return;
        const std::vector<PackedColor>* source = nullptr;
        if (list == 3)
            source = &fTarget27Colors;
        else if (list == 5)
            source = &fTargetAColors;
        else if (list == 9)
            source = linearNine ? &fTargetCColors : &fTargetBColors;
        // The flags may have grown since the lists were sized: an entry the
        // list does not hold reads as white, like an index out of range.
        if (source == nullptr || index >= static_cast<Integer>(source->size())) return;
        const PackedColor c = (*source)[static_cast<std::size_t>(index)];
        R = RedOf(c);
        G = GreenOf(c);
        B = BlueOf(c);
    } catch (...) {
        Report(33);
    }
}

}  // namespace cvx::target
