// The inverse LUTs: an iterative per-channel search at every grid point, then
// the perceptual replacement of the nodes the printer cannot reach.
#include "CLutBuilder.h"

#include "CColorEngine.h"
#include "LibSupport.h"
#include "ZKSpectroGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The most rounds SearchBestRGB tries for one grid point; it also sizes the history of states used
// to detect a repeat.
constexpr int kSearchRounds = 40;
constexpr int kHSLRounds = 250;
// How many rings around a hue and lightness ReplaceLutValue searches before it leaves a node
// unchanged.
constexpr int16_t kRings = 176;
// The starting best difference; TestValue records an entry only if its difference is smaller.
constexpr int64_t kNoDifference = 9999;

// Sends a one-character, length-prefixed text built from the label's first character, together
// with the step number.
void Progress(const char* label, int64_t step)
{
    const uint8_t text[2] = {1, uint8_t(label[0])};
    ZK_Spectro_ProgressCallback(text, step, 4);
}

}  // namespace

CLutBuilder::CLutBuilder() = default;

CLutBuilder::~CLutBuilder() { FreePerceptualArrays(); }

// fForwardFloat and fForward are set once by MakeHorsesLut, so this is only valid during a build
// pass.
void CLutBuilder::Forward(const uint8_t* device, uint8_t* out) const
{
    if (fForwardFloat)
        fForward.fInterpolatePixel(device, out, nullptr);
    else
        fForward.InterpolatePixel(device, out, nullptr);
}

uint8_t* CLutBuilder::Cell(uint8_t* table, long i, long j, long k) const
{
    // Assumes 4-byte cells. Example with n = 17: cell (1, 2, 3) is at ((1 * 17 + 2) * 17 + 3) * 4
    // = 1304 bytes.
    const long n = long(fResolution);
    return table + (((i * n + j) * n + k) << 2);
}

void CLutBuilder::GridCoord(long i, long j, long k, uint8_t* c) const
{
    int64_t a, b, d;
    LutToFullCoord(i, j, k, fShift, &a, &b, &d);
    c[0] = uint8_t(a);
    c[1] = uint8_t(b);
    c[2] = uint8_t(d);
}

// Order matters here. DoCube fills table 3, which is then copied to table 4 so that the perceptual
// table starts from the colorimetric result. The perceptual pass then rewrites its far nodes, and
// the clips fix the corners last.
bool CLutBuilder::MakeHorsesLut(CColorEngine* engine, bool report)
{
    fEngine = nullptr;
    if (engine == nullptr || engine->image == nullptr)
        return false;
    fEngine = engine;
    fResolution = engine->resolution;
    fShift = engine->coordShift;
    // Selects table 0 so that currentLut, which feeds fForward, is the forward table.
    engine->SetInterpolationType(0);
    // The engine's forward interpolation, set up once for the whole pass.
    fForwardFloat = engine->kind == 1;
    fForward.InitInterp(engine->resolution, fForwardFloat ? nullptr : engine->currentLut,
                        fForwardFloat ? reinterpret_cast<const float*>(engine->currentLut) : nullptr,
                        engine->floatTable);
    // Mode 0 makes MakePerceptualLut use the face-point replacement rather than the per-node HSL
    // search.
    fMode = 0;
    fReport = report;

    DoCube();
    uint8_t* colorimetric = engine->GetLutPtr(3);
    uint8_t* perceptual = engine->GetLutPtr(4);
    if (colorimetric != nullptr && perceptual != nullptr)
        PMBlockMove(colorimetric, perceptual, engine->lutSize);
    MakePerceptualLut();
    ClipSaturationColors();
    ClipPerceptualBlackAndWhite();
    // Clearing fEngine means the builder does not keep a pointer to the engine after the pass
    // ends.
    fEngine = nullptr;
    return true;
}

void CLutBuilder::DoCube()
{
    if (fReport)
        Progress("2", 2);
    uint8_t* table = fEngine->GetLutPtr(3);
    // Kinds without three tables return null for index 3, so they get no inverse table.
    if (table == nullptr)
        return;
    const long n = long(fResolution);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            for (long k = 0; k < n; ++k) {
                uint8_t target[3];
                GridCoord(i, j, k, target);
                int64_t device = 0, distance = 0;
                SearchBestRGB(target, &device, &distance);
                uint8_t* cell = Cell(table, i, j, k);
                // The cell holds the search distance, truncated to a byte, as its flag, then the
                // device colour unpacked big-end first. For example, 0x102030 gives 0x10, 0x20,
                // 0x30.
                cell[0] = uint8_t(distance);
                cell[1] = uint8_t(device >> 16);
                cell[2] = uint8_t(device >> 8);
                cell[3] = uint8_t(device);
            }
}

int64_t CLutBuilder::GetRGBDistance(int64_t d1, int64_t d2, int64_t d3)
{
    // The square root is truncated: (3, 4, 0) gives 5, and (1, 1, 1) gives 1.
    const float sum = float(d1 * d1 + d2 * d2 + d3 * d3);
    return int64_t(std::sqrt(sum));
}

int64_t CLutBuilder::RGBBytesToInt(int64_t r, int64_t g, int64_t b, int64_t* packed)
{
    // Example: (1, 2, 3) packs to 65536 + 512 + 3 = 66051.
    const int64_t v = r * 65536 + g * 256 + b;
    if (packed != nullptr)
        *packed = v;
    return v;
}

void CLutBuilder::SearchBestRGB(const uint8_t* target, int64_t* device, int64_t* distance)
{
    // The search starts from the target itself as the device guess, with mid-grey as the previous
    // output.
    int64_t guess[3] = {target[0], target[1], target[2]};
    int64_t previous[3] = {128, 128, 128};
    int64_t bestGuess[3] = {guess[0], guess[1], guess[2]};
    int64_t bestDistance = -1;
    // Each round's state is the guess and the previous output; once a state
    // comes back the rounds only repeat distances already seen, so the best
    // guess cannot change any more.
    int64_t seen[kSearchRounds][6];
    for (int round = 0; round < kSearchRounds; ++round) {
        int64_t* state = seen[round];
        std::copy_n(guess, 3, state);
        std::copy_n(previous, 3, state + 3);
        bool repeated = false;
        for (int r = 0; r < round && !repeated; ++r)
            repeated = std::equal(state, state + 6, seen[r]);
        if (repeated)
            break;
        const uint8_t in[3] = {uint8_t(guess[0]), uint8_t(guess[1]), uint8_t(guess[2])};
        uint8_t out[3] = {0, 0, 0};
        Forward(in, out);
        const int64_t d[3] = {int64_t(target[0]) - out[0], int64_t(target[1]) - out[1],
                              int64_t(target[2]) - out[2]};
        const int64_t roundDistance = GetRGBDistance(d[0], d[1], d[2]);
        // The strict comparison keeps the earliest guess when two rounds tie.
        if (bestDistance < 0 || roundDistance < bestDistance) {
            bestDistance = roundDistance;
            std::copy_n(guess, 3, bestGuess);
        }
        if (d[0] == 0 && d[1] == 0 && d[2] == 0) {
            *device = RGBBytesToInt(guess[0], guess[1], guess[2]);
            *distance = 0;
            return;
        }
        // Each channel moves by half its error, truncated toward zero. Example: guess 190, target
        // 200, output 180 gives a next guess of 200. An error of 1 gives a half of 0, so the state
        // repeats and the loop stops at the next round.
        for (int c = 0; c < 3; ++c) {
            const int64_t half = d[c] / 2;
            const int64_t next = guess[c] + half;
            // At the top edge, guess 250 with error 20 gives next = 260, so the guess becomes (250
            // + 255) / 2 = 252. It stays put if the previous round's output was already 255. The
            // bottom edge works the same way, toward 0.
            if (next >= 255) {
                if (previous[c] != 255)
                    guess[c] = next == 255 ? 255 : (guess[c] + 255) / 2;
            } else if (next <= 0) {
                if (previous[c] != 0)
                    guess[c] = next == 0 ? 0 : guess[c] / 2;
            } else {
                guess[c] = next;
            }
            previous[c] = out[c];
        }
    }
    *device = RGBBytesToInt(bestGuess[0], bestGuess[1], bestGuess[2]);
    *distance = bestDistance / 2;
}

bool CLutBuilder::AllocatePerceptualArrays()
{
    // Freeing first means a second call replaces the arrays rather than adding to them.
    FreePerceptualArrays();
    fSaturation = static_cast<int16_t*>(PMNewPtr(kHueLightnessEntries * long(sizeof(int16_t))));
    fDeviceColor = static_cast<int64_t*>(PMNewPtr(kHueLightnessEntries * long(sizeof(int64_t))));
    if (fSaturation == nullptr || fDeviceColor == nullptr) {
        FreePerceptualArrays();
        return false;
    }
    // -1 marks a hue-lightness slot that no face point has reached yet.
    std::fill_n(fSaturation, kHueLightnessEntries, int16_t(-1));
    std::fill_n(fDeviceColor, kHueLightnessEntries, int64_t(0));
    return true;
}

void CLutBuilder::FreePerceptualArrays()
{
    fSaturation = static_cast<int16_t*>(PMFreeIfPtr(fSaturation));
    fDeviceColor = static_cast<int64_t*>(PMFreeIfPtr(fDeviceColor));
}

bool CLutBuilder::MakePerceptualLut()
{
    // Only mode 0 uses the arrays, and it allocates them for this call alone and frees them at the
    // end.
    if (fMode == 0 && !AllocatePerceptualArrays())
        return false;
    if (fReport)
        Progress("3", 3);
    if (fMode == 0)
        ProcessFacePoints();
    uint8_t* table = fEngine->GetLutPtr(4);
    if (table != nullptr) {
        const long n = long(fResolution);
        for (long i = 0; i < n; ++i)
            for (long j = 0; j < n; ++j)
                for (long k = 0; k < n; ++k) {
                    uint8_t* cell = Cell(table, i, j, k);
                    // Cells whose flag, the search distance, is at most fThreshold keep their
                    // colorimetric value.
                    if (cell[0] <= fThreshold)
                        continue;
                    // In mode 0 a replaced cell gets flag 254, which sets it apart from searched
                    // cells; a cell with no replacement keeps its distance.
                    if (fMode == 1)
                        SearchBestHSL(i, j, k, cell);
                    else if (ReplaceLutValue(i, j, k, cell))
                        cell[0] = 254;
                }
    }
    if (fMode == 0)
        FreePerceptualArrays();
    return true;
}

void CLutBuilder::ProcessFacePoints()
{
    // Covers the six faces of the device cube, 256 by 256 points each. Edge points are visited
    // more than once, but a repeat has equal saturation and so changes nothing.
    for (int64_t face = 0; face <= 255; face += 255)
        for (int64_t g = 0; g <= 255; ++g)
            for (int64_t b = 0; b <= 255; ++b)
                ProcessFaceRGB(face, g, b);
    for (int64_t face = 0; face <= 255; face += 255)
        for (int64_t r = 0; r <= 255; ++r)
            for (int64_t g = 0; g <= 255; ++g)
                ProcessFaceRGB(r, g, face);
    for (int64_t face = 0; face <= 255; face += 255)
        for (int64_t b = 0; b <= 255; ++b)
            for (int64_t r = 0; r <= 255; ++r)
                ProcessFaceRGB(r, face, b);
}

void CLutBuilder::ProcessFaceRGB(int64_t r, int64_t g, int64_t b)
{
    const uint8_t device[3] = {uint8_t(r), uint8_t(g), uint8_t(b)};
    uint8_t out[3] = {0, 0, 0};
    Forward(device, out);
    uint16_t hsl[3];
    RGB2HSL(out, hsl);
    // Outputs with both hue and saturation 0 are not recorded.
    if (hsl[0] == 0 && hsl[1] == 0)
        return;
    // A hue that rounds up to 360 is hue 0: the table has 360 hues.
    int16_t hue = int16_t(hsl[0]);
    WrapTo360(&hue);
    const int64_t at = GetHueLightnessOffset(hue, int16_t(hsl[2]));
    const int16_t saturation = int16_t(hsl[1]);
    // Keeps the most saturated device colour that reaches each hue and lightness; on a tie the
    // first one found stays.
    if (fSaturation[at] == -1 || fSaturation[at] < saturation) {
        fSaturation[at] = saturation;
        fDeviceColor[at] = RGBBytesToInt(r, g, b);
    }
}

int64_t CLutBuilder::GetHueLightnessOffset(int16_t hue, int16_t lightness)
{
    // Example: hue 10 and lightness 100 give offset 2660.
    return int64_t(hue) * 256 + lightness;
}

void CLutBuilder::WrapTo360(int64_t* angle)
{
    // Removes at most one turn: 370 becomes 10, -5 becomes 355, and 730 becomes 370.
    if (*angle >= 360)
        *angle -= 360;
    else if (*angle < 0)
        *angle += 360;
}

void CLutBuilder::WrapTo360(int16_t* angle)
{
    if (*angle >= 360)
        *angle -= 360;
    else if (*angle < 0)
        *angle += 360;
}

void CLutBuilder::TestValue(int16_t hue, int16_t lightness, int16_t, int16_t)
{
    // Rings reaching past lightness 0 or 255 skip those positions, while hue wraps around 360.
    if (lightness < 0 || lightness > 255)
        return;
    WrapTo360(&hue);
    const int64_t at = GetHueLightnessOffset(hue, lightness);
    const int16_t stored = fSaturation[at];
    if (stored == -1)
        return;
    const int64_t difference = std::abs(int64_t(fCurrentSaturation) - stored);
    // Picks the stored entry whose saturation is closest to the node's; with a strict comparison
    // the first entry tested wins a tie.
    if (difference < fBestDifference) {
        fBestDifference = difference;
        fBestColor = fDeviceColor[at];
    }
}

// Ring r tests hues h - r .. h + r - 1 (outer) by lightness l - r .. l + r - 1
// (inner). Every position of ring r - 1 was tested before and found empty (a
// non-empty one ends the search), so only the positions new to ring r can
// win; they are tested in the same order as the full square would be.
void CLutBuilder::TestRing(int16_t h, int16_t l, int16_t r)
{
    // Example with h = 100, l = 50, r = 2: hues 98 to 101 and lightness 48 to 51. That gives
    // column 98 (four positions), hues 99 and 100 at lightness 48 and 51 (four), and column 101
    // (four): the 12 positions of the 16-position square that ring 1 did not cover.
    const int16_t firstHue = int16_t(h - r), lastHue = int16_t(h + r - 1);
    const int16_t firstLight = int16_t(l - r), lastLight = int16_t(l + r - 1);
    for (int16_t light = firstLight; light <= lastLight; ++light)
        TestValue(firstHue, light);
    for (int16_t hue = int16_t(firstHue + 1); hue < lastHue; ++hue) {
        TestValue(hue, firstLight);
        TestValue(hue, lastLight);
    }
    if (lastHue != firstHue)
        for (int16_t light = firstLight; light <= lastLight; ++light)
            TestValue(lastHue, light);
}

bool CLutBuilder::ReplaceLutValue(long i, long j, long k, uint8_t* cell)
{
    uint8_t c[3];
    GridCoord(i, j, k, c);
    uint16_t hsl[3];
    RGB2HSL(c, hsl);
    // Both fields are reset for each node, so TestValue compares against this node only.
    fCurrentSaturation = int16_t(hsl[1]);
    fBestDifference = kNoDifference;
    if (hsl[0] == 0 && hsl[1] == 0)
        return false;
    const int16_t h = int16_t(hsl[0]), l = int16_t(hsl[2]);
    for (int16_t r = 1; r <= kRings; ++r) {
        TestRing(h, l, r);
        // The first ring that holds any stored entry decides the result, even if a farther ring
        // holds a closer saturation.
        if (fBestDifference < kNoDifference) {
            cell[0] = 0;
            cell[1] = uint8_t(fBestColor >> 16);
            cell[2] = uint8_t(fBestColor >> 8);
            cell[3] = uint8_t(fBestColor);
            return true;
        }
    }
    return false;
}

void CLutBuilder::ClipSaturationColors()
{
    uint8_t* table = fEngine->GetLutPtr(3);
    if (table == nullptr)
        return;
    // The loops step by last, so they visit only 0 and last. With last 0 they would not advance;
    // LoadLutPtr refuses resolutions below 2.
    const long last = long(fResolution) - 1;
    for (long i = 0; i <= last; i += last)
        for (long j = 0; j <= last; j += last)
            for (long k = 0; k <= last; k += last) {
                uint8_t* cell = Cell(table, i, j, k);
                cell[0] = 0;
                // Each corner of table 3 maps to itself. Example: corner (last, 0, 0) gets device
                // 255, 0, 0.
                cell[1] = i == 0 ? 0 : 255;
                cell[2] = j == 0 ? 0 : 255;
                cell[3] = k == 0 ? 0 : 255;
            }
}

void CLutBuilder::ClipPerceptualBlackAndWhite()
{
    uint8_t* table = fEngine->GetLutPtr(4);
    if (table == nullptr)
        return;
    const long last = long(fResolution) - 1;
    // Black becomes flag 0 with device 0, 0, 0, and white becomes flag 0 with device 255, 255,
    // 255.
    std::memset(Cell(table, 0, 0, 0), 0, 4);
    uint8_t* white = Cell(table, last, last, last);
    white[0] = 0;
    white[1] = white[2] = white[3] = 255;
}

void CLutBuilder::SearchBestHSL(long i, long j, long k, uint8_t* cell)
{
    uint8_t c[3];
    GridCoord(i, j, k, c);
    int64_t target[3];
    RGB2HSL(c, &target[0], &target[1], &target[2]);
    int64_t work[3] = {target[0], target[1], target[2]};
    int64_t previous[3] = {0, 128, 128};
    uint8_t device[3] = {0, 0, 0};
    for (int round = 0; round < kHSLRounds; ++round) {
        HSL2RGB(work[0], work[1], work[2], device);
        uint8_t out[3] = {0, 0, 0};
        Forward(device, out);
        int64_t got[3];
        RGB2HSL(out, &got[0], &got[1], &got[2]);
        if (got[0] == target[0] && got[1] == target[1] && got[2] == target[2])
            break;
        // Hue moves by its full error and is then wrapped. Saturation and lightness clamp at 0 and
        // 255, but only if the previous output was not already at that edge.
        work[0] += target[0] - got[0];
        WrapTo360(&work[0]);
        for (int x = 1; x < 3; ++x) {
            const int64_t next = work[x] + target[x] - got[x];
            if (next >= 255) {
                if (previous[x] != 255)
                    work[x] = 255;
            } else if (next <= 0) {
                if (previous[x] != 0)
                    work[x] = 0;
            } else {
                work[x] = next;
            }
            previous[x] = got[x];
        }
    }
    // The cell gets the device colour tried in the last round, whether or not that round matched.
    cell[0] = 0;
    cell[1] = device[0];
    cell[2] = device[1];
    cell[3] = device[2];
}

bool CLutBuilder::GetRotation(const int64_t* colors, const long* whiteList, const long* blackList,
                              long, long, long, int64_t* rotation, bool* agree)
{
    // If either pointer is null, it returns false and leaves rotation and agree unwritten.
    if (colors == nullptr || whiteList == nullptr)
        return false;
    auto lightness = [&](long index) {
        const int64_t packed = colors[index];
        const uint8_t rgb[3] = {uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed)};
        float hsl[3];
        RGB2HSL(rgb, hsl);
        return hsl[2];
    };
    float lightest = -1.0f;
    int64_t whiteAt = -1;
    // Finds the index of the lightest of the eight white-list colours. Starting at -1 lets the
    // first entry win whenever its lightness is not negative, and ties keep the earlier index.
    for (long x = 0; x < 8; ++x) {
        const float l = lightness(whiteList[x]);
        if (l > lightest) {
            lightest = l;
            whiteAt = x;
        }
    }
    int64_t blackAt = -1;
    if (blackList != nullptr) {
        float darkest = 500.0f;
        for (long x = 0; x < 8; ++x) {
            const float l = lightness(blackList[x]);
            if (l < darkest) {
                darkest = l;
                blackAt = x;
            }
        }
    }
    *rotation = whiteAt;
    *agree = whiteAt >= 0 && (blackList == nullptr || blackAt == whiteAt);
    return true;
}
