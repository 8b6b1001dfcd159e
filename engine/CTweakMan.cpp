// Resamples the store to another grid resolution.
#include "CTweakMan.h"

#include "LibSupport.h"

// Resize picks tables through SetBlend and SetInterpolationType, so both are saved first and put
// back once the resampled image has loaded. A remembered type of -1 is left as the load set it.
// Equal resolutions succeed without touching anything.
bool CTweakMan::AdjustResolutionTo(long m) {
  if (!image) return false;
  if (kind == 3 || kind == 4) return false;
  if (!ValidLutResolution(m)) return false;
  if (resolution == m) return true;

  const long rememberedType = interpolationType;
  const long rememberedBlend = blend;

  // The new image is one header plus the kind's table count of m-point tables, laid out back to
  // back in the order Resize writes them.
  const long destinationSize = kLutHeaderSize + TableCount(kind) * TableBytes(kind, m);
  auto* destination = static_cast<unsigned char*>(PMNewPtr(destinationSize));
  if (!destination) return false;

  Resize(destination, m);
  const bool loaded = LoadLutPtr(destination);
  // The buffer is freed right after loading, whether or not the load succeeded.
  PMFreeIfPtr(destination);
  if (!loaded) return false;

  SetBlend(rememberedBlend);
  if (rememberedType != -1) SetInterpolationType(rememberedType);
  return true;
}

void CTweakMan::Resize(unsigned char* destination, long m) {
  if (!header || !destination) return;
  auto* target = reinterpret_cast<LutHeader*>(destination);
  *target = *header;
  const long shift = ResToShift(m);
  target->resolution = m;
  target->coordShift = shift;
  target->lutID = GetNextLutID();

  const long tableBytes = TableBytes(kind, m);
  unsigned char* table = destination + kLutHeaderSize;

  if (kind == 0 || kind == 1) {
    SetInterpolationType(0);
    SampleTable(table, m, shift);
    table += tableBytes;

    // Tables 1 and 2 through blend table A. An identity table (the inverse
    // tables before the inversion fills them) is written as the identity of
    // the new grid instead of being sampled.
    const long levels[2] = {0, 100};
    const unsigned char* sources[2] = {lut1, lut2};
    // The loop header advances table, so a table written by WriteIdentity through continue still
    // moves on to the next slot.
    for (int t = 0; t < 2; ++t, table += tableBytes) {
      if (IsIdentity(sources[t])) {
        WriteIdentity(table, m, shift);
        continue;
      }
      SetBlend(levels[t]);
      SetInterpolationType(1);
      SampleTable(table, m, shift);
    }
    return;
  }

  // Only tables that GetLutPtr returns are sampled, and each one written is packed directly behind
  // the last.
  for (long index = 0; index <= 2; ++index) {
    if (!GetLutPtr(index)) continue;
    SetInterpolationType(index);
    SampleTable(table, m, shift);
    table += tableBytes;
  }
}

// Cells run with k innermost, so cell = (i × m + j) × m + k. Kind 1 cells are four floats, and
// every other kind's are four bytes, both starting at 4 × cell.
void CTweakMan::SampleTable(unsigned char* table, long m, long shift) {
  long a, b, c;
  long cell = 0;
  for (long i = 0; i < m; ++i)
    for (long j = 0; j < m; ++j)
      for (long k = 0; k < m; ++k, ++cell) {
        LutToFullCoord(i, j, k, shift, &a, &b, &c);
        const unsigned char in[3] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                                     static_cast<unsigned char>(c)};
        if (kind == 1) {
          float values[3] = {};
          RGBtoRGBPrime(in, values);
          StoreLutValue(values, reinterpret_cast<float*>(table) + 4 * cell);
        } else {
          unsigned char values[3] = {};
          RGBtoRGBPrime(in, values);
          StoreLutValue(values, table + 4 * cell);
        }
      }
}

bool CTweakMan::IsIdentity(const unsigned char* table) const {
  long a, b, c;
  for (long cell = 0, n = resolution; cell < n * n * n; ++cell) {
    // The decomposition matches SampleTable's order on the store's current grid. For example, with
    // n 3, cell 14 gives i 1, j 1, k 2.
    LutToFullCoord(cell / (n * n), cell / n % n, cell % n, coordShift, &a, &b, &c);
    if (kind == 1) {
      const float* v = reinterpret_cast<const float*>(table) + 4 * cell;
      if (v[0] != 0.0f || v[1] != static_cast<float>(a) || v[2] != static_cast<float>(b) ||
          v[3] != static_cast<float>(c))
        return false;
    } else {
      const unsigned char* v = table + 4 * cell;
      if (v[0] != 0 || v[1] != a || v[2] != b || v[3] != c) return false;
    }
  }
  return true;
}

void CTweakMan::WriteIdentity(unsigned char* table, long m, long shift) const {
  long a, b, c;
  for (long cell = 0; cell < m * m * m; ++cell) {
    LutToFullCoord(cell / (m * m), cell / m % m, cell % m, shift, &a, &b, &c);
    if (kind == 1) StoreLutValue(a, b, c, reinterpret_cast<float*>(table) + 4 * cell);
    else StoreLutValue(a, b, c, table + 4 * cell);
  }
}
