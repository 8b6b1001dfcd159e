// The LUT store shared by every manager of a colour engine.
#include "CInfoMan.h"

#include <algorithm>

#include "LibSupport.h"

// Filled by FloatLut on first construction of any store; every store's floatTable points here
// rather than at its own copy.
float gFloatLut[256];
bool gFloatLutInitialized = false;

namespace {
// Filled once, on first use; the local static makes that safe even when
// stores are made on several threads.
const float* FloatLut() {
  static const bool filled = [] {
    for (int i = 0; i < 256; ++i) gFloatLut[i] = static_cast<float>(i);
    gFloatLutInitialized = true;
    return true;
  }();
  (void)filled;
  return gFloatLut;
}
}  // namespace

// floatTable is set before Initialize runs, and Initialize never touches it, so later resets of
// the store keep the shared table.
CInfoMan::CInfoMan() : floatTable(FloatLut()) { Initialize(); }

// Only the image and the two blend tables are owned; header, data and the lut pointers point
// inside the image, so they need no release of their own.
CInfoMan::~CInfoMan() {
  blendLutA = PMFreeIfPtr(blendLutA);
  blendLutB = PMFreeIfPtr(blendLutB);
  image = PMFreeIfPtr(image);
}

void CInfoMan::Initialize() {
  header = nullptr;
  image = nullptr;
  data = nullptr;
  currentLut = nullptr;
  lut0 = lut1 = lut2 = nullptr;
  blendLutA = blendLutB = nullptr;
  // Zero here means no image: a resolution of 0 and lutSize 0 describe an empty store until
  // LoadLutPtr fills them.
  imageSize = lutSize = kind = lutID = resolution = coordShift = cellShift = 0;
  interpolationType = -1;
  blend = -1;
}

// Blending needs all three conditions: a three-table kind, a blend value set, and both blend
// tables allocated. If any is missing, indexes 1 and 2 fall back to the stored tables.
bool CInfoMan::BlendingActive() const {
  return (kind == 0 || kind == 1) && blend != -1 && blendLutA && blendLutB;
}

unsigned char* CInfoMan::GetLutPtr(long index) const {
  switch (index) {
    case 0: return lut0;
    case 1: return BlendingActive() ? blendLutA : lut1;
    case 2: return BlendingActive() ? blendLutB : lut2;
    // Indexes 3 and 4 reach the stored tables 1 and 2 whatever the blend state, so code that
    // writes the stored tables uses these rather than 1 and 2.
    case 3: return lut1;
    case 4: return lut2;
    default: return nullptr;
  }
}

long CInfoMan::NewLutID() {
  // The header copy is updated only when an image is loaded; an empty store still takes an
  // identifier into lutID.
  lutID = GetNextLutID();
  if (header) header->lutID = lutID;
  return lutID;
}

bool CInfoMan::SetInterpolationType(long index) {
  // The index is recorded even when it selects no table; currentLut then becomes null and the
  // caller gets false.
  interpolationType = index;
  currentLut = GetLutPtr(index);
  return currentLut != nullptr;
}

long CInfoMan::ResToShift(long n) {
  // Example: n = 17 gives q = 256 / 16 = 16, halved four times to 1, so shift 4; n = 33 gives 8
  // and shift 3; n = 2 gives 256 and shift 8. The early return also keeps n = 1 from dividing by
  // zero.
  if (n < 2) return 0;
  long q = 256 / (n - 1);
  long shift = 0;
  while (q > 1) {
    q >>= 1;
    ++shift;
  }
  return shift;
}

// Example with n = 17 and shift 4: index 15 maps to 240, and index 16 gives 256, clamped to 255,
// so the top grid point lands on the last byte value.
void CInfoMan::LutToFullCoord(long i, long j, long k, long shift, long* a, long* b, long* c) {
  *a = std::min(i << shift, 255L);
  *b = std::min(j << shift, 255L);
  *c = std::min(k << shift, 255L);
}

void CInfoMan::LutToFullCoord(long i, long j, long k, long l, long shift, long* a, long* b,
                              long* c, long* d) {
  LutToFullCoord(i, j, k, shift, a, b, c);
  *d = std::min(l << shift, 255L);
}

// The casts keep only the low byte of each value; cell[0] is the flag byte.
void CInfoMan::StoreLutValue(long a, long b, long c, long d, unsigned char* cell) {
  cell[0] = static_cast<unsigned char>(a);
  cell[1] = static_cast<unsigned char>(b);
  cell[2] = static_cast<unsigned char>(c);
  cell[3] = static_cast<unsigned char>(d);
}

void CInfoMan::StoreLutValue(long a, long b, long c, unsigned char* cell) {
  // The three-value forms always write a flag of 0 ahead of the values.
  StoreLutValue(0, a, b, c, cell);
}

void CInfoMan::StoreLutValue(const unsigned char* values, unsigned char* cell) {
  StoreLutValue(0, values[0], values[1], values[2], cell);
}

// Float cells keep the same flag-then-three-values order, with the flag as 0.0f.
void CInfoMan::StoreLutValue(long a, long b, long c, float* cell) {
  cell[0] = 0.0f;
  cell[1] = static_cast<float>(a);
  cell[2] = static_cast<float>(b);
  cell[3] = static_cast<float>(c);
}

void CInfoMan::StoreLutValue(const float* values, float* cell) {
  cell[0] = 0.0f;
  cell[1] = values[0];
  cell[2] = values[1];
  cell[3] = values[2];
}

long CInfoMan::TableBytes(long kind, long n) {
  // Example: kind 0 with n = 17 gives 17^3 * 4 = 19652 bytes; kind 1 gives four times that, 78608;
  // kind 3 with n = 9 gives 9^3 * 4 * 9 = 26244.
  long bytes = n * n * n * 4;
  if (kind == 1) bytes *= 4;
  if (kind == 3 || kind == 4) bytes *= n;
  return bytes;
}

long CInfoMan::TableCount(long kind) { return (kind == 0 || kind == 1) ? 3 : 1; }
