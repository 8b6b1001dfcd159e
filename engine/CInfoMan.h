// The LUT store shared by every manager of a colour engine: one LUT image
// (header and one or three tables of cells), the table the interpolators
// read, and the two blend tables.
#pragma once

#include "LutHeader.h"

// Byte-to-float table shared by all stores: entry i holds i (0.0 to 255.0).
extern float gFloatLut[256];
extern bool gFloatLutInitialized;

// The managers (CLoadMan, CRebirthMan, CTweakMan, CBlendMan, CInterpolator
// and the later curve and extraction managers) derive virtually from this
// class, so a colour engine that derives from all of them holds exactly one
// store. Each abstract operation has exactly one implementation among them.
//
// The fields are public: every manager and the profile build work on them
// directly, as one data model.
class CInfoMan {
 public:
  CInfoMan();
  virtual ~CInfoMan();

  CInfoMan(const CInfoMan&) = delete;
  CInfoMan& operator=(const CInfoMan&) = delete;

  // ---- Virtual operations (implemented by the managers) ----
  // Loads a copy of the image; null empties the store.
  virtual bool LoadLutPtr(const unsigned char* image) = 0;
  virtual bool SetBlend(long blendPercent) = 0;
  virtual bool AdjustResolutionTo(long resolution) = 0;
  virtual void RGBtoRGBPrime(const unsigned char* in, unsigned char* out) = 0;
  virtual void RGBtoRGBPrime(const unsigned char* in, float* out) = 0;
  virtual void RGBtoRGBPrime(const float* in, unsigned char* out) = 0;
  virtual void RGBtoRGBPrime(const float* in, float* out) = 0;
  virtual void CMYKtoCMYKPrime(const unsigned char* in, unsigned char* out) = 0;
  virtual void CMYKtoCMYKPrime(const unsigned char* in, float* out) = 0;
  virtual void CMYKtoCMYKPrime(const float* in, unsigned char* out) = 0;
  virtual void CMYKtoCMYKPrime(const float* in, float* out) = 0;
  virtual void CMYKtoRGBPrime(const unsigned char* in, unsigned char* out) = 0;
  virtual bool AllocateBlendLuts() = 0;
  virtual void FreeBlendLuts() = 0;
  // Fills blend table B from blend table A (the colour engine's own step).
  virtual bool RollPrintSimulationLut() = 0;
  virtual void RGBtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout) = 0;
  virtual void RGBtoRGBPrime(const float* in, unsigned char* out, float* fout) = 0;
  virtual void fRGBtoRGBPrime(const unsigned char* in, unsigned char* out, float* fout) = 0;
  virtual void fRGBtoRGBPrime(const float* in, unsigned char* out, float* fout) = 0;

  // ---- Store operations ----
  // The empty state. Releases nothing: callers release first.
  void Initialize();
  // Table by index: 0 table 0; 1 blend table A while blending is active,
  // else table 1; 2 blend table B while blending, else table 2; 3 table 1;
  // 4 table 2; anything else null.
  unsigned char* GetLutPtr(long index) const;
  // Takes the next identifier into lutID and the image's header.
  long NewLutID();
  // Chooses the table the prime conversions read; true when it exists.
  bool SetInterpolationType(long index);
  bool BlendingActive() const;

  // The coordinate shift of an n-point grid: the number of halvings of
  // 256 / (n - 1) while it is greater than 1. 0 for n below 2.
  static long ResToShift(long resolution);
  // Byte coordinate of each grid index: min(index << shift, 255).
  static void LutToFullCoord(long i, long j, long k, long shift, long* a, long* b, long* c);
  static void LutToFullCoord(long i, long j, long k, long l, long shift, long* a, long* b,
                             long* c, long* d);

  // Cell writers. Byte cells are flag, then three values (or four values for
  // four-input tables); float cells are flag 0.0, then three values.
  static void StoreLutValue(long a, long b, long c, long d, unsigned char* cell);
  static void StoreLutValue(long a, long b, long c, unsigned char* cell);
  static void StoreLutValue(const unsigned char* values, unsigned char* cell);
  static void StoreLutValue(long a, long b, long c, float* cell);
  static void StoreLutValue(const float* values, float* cell);

  // Bytes of one table of the given kind and resolution (n^3 cells, n^4 for
  // kinds 3 and 4; 16-byte cells for kind 1, else 4-byte cells).
  static long TableBytes(long kind, long resolution);
  // Tables in an image of the kind: three for kinds 0 and 1, else one.
  static long TableCount(long kind);

  // ---- Fields ----
  const float* floatTable;
  LutHeader* header;           // start of image, or null
  unsigned char* image;        // owned
  unsigned char* data;         // image + 40
  unsigned char* currentLut;   // chosen by SetInterpolationType
  unsigned char* lut0;
  unsigned char* lut1;         // kinds 0 and 1 only
  unsigned char* lut2;         // kinds 0 and 1 only
  unsigned char* blendLutA;    // owned, one table's size
  unsigned char* blendLutB;    // owned, one table's size
  long interpolationType;      // -1 for none
  long imageSize;
  long lutSize;
  long kind;
  long lutID;
  long resolution;
  long coordShift;
  long cellShift;              // 2 for 4-byte cells, 4 for 16-byte cells
  long blend;                  // -1 for none
};
