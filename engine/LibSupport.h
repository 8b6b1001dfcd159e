// Support helpers of the engine library: memory blocks and handles, the LUT
// identifier counter, the library's random sequences, the date and
// length-prefixed (Pascal) texts. File names and file access are in FileAccess.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

static_assert(sizeof(long) == 8, "the engine's counters and LUT fields are 64-bit longs");

// ---- Memory blocks ---------------------------------------------------------

// A new heap block of size bytes, or null (also for a negative size).
void* PMNewPtr(long size);
// Releases p when it is not null. Returns null so callers can store it back:
// image = PMFreeIfPtr(image);
std::nullptr_t PMFreeIfPtr(void* p);
// Moves n bytes from source to destination; the areas may overlap.
void PMBlockMove(const void* source, void* destination, long n);

// ---- Memory handles ----------------------------------------------------------

// A heap cell that refers to one zero-filled heap block.
struct PMHandleRec;
using PMHandle = PMHandleRec*;

// A handle whose block is size zero bytes; null when either allocation fails.
PMHandle PMNewHandle(long size);
// Releases the block and the cell; returns null.
std::nullptr_t PMFreeIfHandle(PMHandle h);
// The block's address (null for a null handle).
void* PMLockHandle(PMHandle h);
void PMUnlockHandle(PMHandle h);
// The allocated size of the block (0 for a null handle or block).
long PMGetHandleSize(PMHandle h);

// ---- LUT identifiers -------------------------------------------------------

// Next identifier to give out; 1 at load. Process-wide and unguarded: the
// engine runs on one thread.
extern long gNextLutID;
// Returns gNextLutID and adds 1: 1, 2, 3 ... for the life of the process.
long GetNextLutID();

// ---- Random sequences ------------------------------------------------------

// Stores seed as the library's own sequence state; returns true.
bool SetOurRandSeed(unsigned long seed);
// n * (r + 32767) / 65534 in single precision, truncated, with r the
// platform's random(). At least n / 2; below n only for r below 32767, so
// callers check the index against n themselves.
long GetRandIndex(long n);
// The library's own linear congruential sequence: 0 to 32767.
long xrand();
void sxrand(unsigned long seed);
void InitRandom();
bool RandomInited();
// Seeds the library's sequence from the local time; returns true.
bool NewRandSequence();
// The platform's random().
long OurRandom();

// ---- Date ------------------------------------------------------------------

// The current time in seconds since 1970, also stored through t when given.
std::time_t GetDateTime(std::time_t* t);

// ---- Length-prefixed texts ---------------------------------------------------
// A text is one length byte (0 to 255) followed by its characters; its
// buffer holds at most 256 bytes.

// Copies the length byte and characters, and a zero byte behind them when
// that still fits in 256 bytes.
void pstrcpy(const unsigned char* source, unsigned char* destination);
// Appends source's characters when the two lengths add up to less than 256;
// otherwise destination stays as it was.
void pstrcat(unsigned char* destination, const unsigned char* source);
// out = a, then b's characters appended when the lengths add up to less than 256.
void concat(const unsigned char* a, const unsigned char* b, unsigned char* out);

// x + 0.5 + 128, truncated toward zero.
long roundab(float x);
