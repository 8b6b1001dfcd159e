// Support helpers of the engine library: memory blocks, handles, texts and file names.
#include "LibSupport.h"

#include <cstdlib>
#include <cstring>
#include <new>

// ---- Memory blocks ---------------------------------------------------------

void* PMNewPtr(long size) {
  if (size < 0) return nullptr;
  return std::malloc(static_cast<std::size_t>(size));
}

std::nullptr_t PMFreeIfPtr(void* p) {
  if (p) std::free(p);
  return nullptr;
}

void PMBlockMove(const void* source, void* destination, long n) {
  if (n <= 0) return;
  std::memmove(destination, source, static_cast<std::size_t>(n));
}

// ---- Memory handles ----------------------------------------------------------

// The block pointer comes first, so the handle is the classic pointer to a
// pointer; the size rides along for PMGetHandleSize.
struct PMHandleRec {
  void* block;
  long size;
};

PMHandle PMNewHandle(long size) {
  if (size < 0) return nullptr;
  auto* h = static_cast<PMHandleRec*>(std::malloc(sizeof(PMHandleRec)));
  if (!h) return nullptr;
  // calloc(0) may give null; ask for one byte so an empty handle still has a block.
  h->block = std::calloc(size > 0 ? static_cast<std::size_t>(size) : 1, 1);
  if (!h->block) {
    std::free(h);
    return nullptr;
  }
  h->size = size;
  return h;
}

std::nullptr_t PMFreeIfHandle(PMHandle h) {
  if (h) {
    std::free(h->block);
    std::free(h);
  }
  return nullptr;
}

void* PMLockHandle(PMHandle h) { return h ? h->block : nullptr; }

void PMUnlockHandle(PMHandle) {}

long PMGetHandleSize(PMHandle h) { return (h && h->block) ? h->size : 0; }

// ---- LUT identifiers -------------------------------------------------------

long gNextLutID = 1;

long GetNextLutID() { return gNextLutID++; }

// ---- Random sequences ------------------------------------------------------

namespace {
unsigned long next = 1;
unsigned char inited = 0;
}  // namespace

bool SetOurRandSeed(unsigned long seed) {
  next = seed;
  return true;
}

long GetRandIndex(long n) {
  const long r = random();
  const float value = static_cast<float>(n) * (static_cast<float>(r) + 32767.0f) / 65534.0f;
  return static_cast<long>(value);
}

long xrand() {
  next = next * 1103515245UL + 12345UL;
  return static_cast<long>((static_cast<std::uint32_t>(next) >> 16) & 0x7FFF);
}

void sxrand(unsigned long seed) { next = seed; }

void InitRandom() { inited = 1; }

bool RandomInited() { return inited != 0; }

bool NewRandSequence() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  next = static_cast<unsigned long>(local.tm_sec) + 60UL * local.tm_min + 3600UL * local.tm_hour +
         86400UL * local.tm_mday + 2592000UL * local.tm_mon + 31536000UL * local.tm_year;
  return true;
}

long OurRandom() { return random(); }

// ---- Date ------------------------------------------------------------------

std::time_t GetDateTime(std::time_t* t) {
  const std::time_t now = std::time(nullptr);
  if (t) *t = now;
  return now;
}

// ---- Length-prefixed texts ---------------------------------------------------

void pstrcpy(const unsigned char* source, unsigned char* destination) {
  const unsigned length = source[0];
  std::memmove(destination, source, length + 1u);
  // A full 255-character text fills all 256 bytes: no room for the zero.
  if (length < 255) destination[length + 1] = 0;
}

void pstrcat(unsigned char* destination, const unsigned char* source) {
  const unsigned have = destination[0];
  const unsigned add = source[0];
  if (have + add >= 256) return;
  std::memmove(destination + 1 + have, source + 1, add);
  destination[0] = static_cast<unsigned char>(have + add);
}

void concat(const unsigned char* a, const unsigned char* b, unsigned char* out) {
  const unsigned lengthA = a[0];
  const unsigned lengthB = b[0];
  std::memmove(out, a, lengthA + 1u);
  if (lengthA + lengthB < 256) {
    std::memmove(out + 1 + lengthA, b + 1, lengthB);
    out[0] = static_cast<unsigned char>(lengthA + lengthB);
  }
}

long roundab(float x) { return static_cast<long>(x + 0.5f + 128.0f); }
