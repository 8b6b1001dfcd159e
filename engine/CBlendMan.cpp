// Mixes the two secondary tables of the store into blend table A.
#include "CBlendMan.h"

#include "LibSupport.h"

bool CBlendMan::SetBlend(long b) {
  // Restored after the print-simulation roll, so the interpolation type chosen before the call
  // survives whatever RollPrintSimulationLut sets.
  const long remembered = interpolationType;
  if (!MixBlendTables(b)) return false;
  RollPrintSimulationLut();
  SetInterpolationType(remembered);
  return true;
}

bool CBlendMan::MixBlendTables(long b) {
  if (b > 100 || b < 0) return false;
  if (kind > 1 || kind < 0 || !lut1 || !lut2 || !blendLutA || !blendLutB) return false;

  // Recorded only after both checks pass; a refused call leaves the previous blend in place.
  blend = b;

  // The end points copy a table byte for byte, with no float round trip.
  if (b == 0) {
    PMBlockMove(lut1, blendLutA, lutSize);
  } else if (b == 100) {
    PMBlockMove(lut2, blendLutA, lutSize);
  } else {
    const float t = static_cast<float>(b) / 100.0f;
    const float s = 1.0f - t;
    if (kind == 1) {
      const auto* p = reinterpret_cast<const float*>(lut1);
      const auto* q = reinterpret_cast<const float*>(lut2);
      auto* out = reinterpret_cast<float*>(blendLutA);
      // lutSize counts bytes; a float table holds a quarter as many values.
      const long count = lutSize / static_cast<long>(sizeof(float));
      for (long x = 0; x < count; ++x) out[x] = p[x] * s + q[x] * t;
    } else {
      // Each byte goes through the byte-to-float table first: at b = 25 with table values 200 and
      // 101, 150 + 25.25 = 175.25 stores 175.
      for (long x = 0; x < lutSize; ++x) {
        const float mixed = floatTable[lut1[x]] * s + floatTable[lut2[x]] * t;
        blendLutA[x] = static_cast<unsigned char>(mixed);  // truncated, not rounded
      }
    }
  }
  return true;
}

bool CBlendMan::AllocateBlendLuts() {
  FreeBlendLuts();
  blendLutsAllocated = true;
  blendLutA = static_cast<unsigned char*>(PMNewPtr(lutSize));
  blendLutB = static_cast<unsigned char*>(PMNewPtr(lutSize));
  return blendLutA && blendLutB;
}

void CBlendMan::FreeBlendLuts() {
  if (!blendLutsAllocated) return;
  blendLutA = PMFreeIfPtr(blendLutA);
  blendLutB = PMFreeIfPtr(blendLutB);
  blendLutsAllocated = false;
}
