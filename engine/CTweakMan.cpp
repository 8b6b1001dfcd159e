// Resamples the store to another grid resolution.
#include "CTweakMan.h"

#include "LibSupport.h"

bool CTweakMan::AdjustResolutionTo(long m) {
  if (!image) return false;
  if (kind == 3 || kind == 4) return false;
  if (!ValidLutResolution(m)) return false;
  if (resolution == m) return true;

  const long rememberedType = interpolationType;
  const long rememberedBlend = blend;

  const long destinationSize = kLutHeaderSize + TableCount(kind) * TableBytes(kind, m);
  auto* destination = static_cast<unsigned char*>(PMNewPtr(destinationSize));
  if (!destination) return false;

  Resize(destination, m);
  const bool loaded = LoadLutPtr(destination);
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

    SetBlend(0);
    SetInterpolationType(1);
    SampleTable(table, m, shift);
    table += tableBytes;

    SetBlend(100);
    SetInterpolationType(1);
    SampleTable(table, m, shift);
    return;
  }

  for (long index = 0; index <= 2; ++index) {
    if (!GetLutPtr(index)) continue;
    SetInterpolationType(index);
    SampleTable(table, m, shift);
    table += tableBytes;
  }
}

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
