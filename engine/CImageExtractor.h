// Turns the patches of a printed target chart into the forward LUT: the chart
// geometry (n tiles of n × n squares, T tiles to a row, R rows of tiles), the
// per-square arrays of measured colours, and the fills of the forward LUT from
// them, with the extra patches and the gray sets on top.
//
// Square arrays hold one entry per chart square in chart order: the RGB array
// one 64-bit 0x00RRGGBB per square, the LUT Lab array three floats per square.
// The caller sizes both for n² × T × R squares; SetupScannerCalImage refuses a
// geometry whose square mapping would reach beyond that.
//
// The reading of scanned chart images joins this class later (corner marks,
// rotated squares, scatter pictures); they share the set-up, the scatter
// table and the square arrays kept here.
#pragma once

#include "CInfoMan.h"

#include <cstdint>

class CColorSyncEngine;
struct LabColor;

class CImageExtractor : public virtual CInfoMan {
 public:
  CImageExtractor();
  ~CImageExtractor() override;

  // Stores the chart geometry and draws the scatter table. Refused (false,
  // nothing changed) for a grid outside 2 to 129 points, fewer than one tile
  // per row or tile row, a negative square size or inset, an extra-rows
  // factor other than 0 for anything but the five-level chart, a geometry
  // whose squares do not fit n² × T × R entries, or no memory.
  bool SetupScannerCalImage(long n, long squareSize, long insetPixels, long tilesPerRow,
                            long tileRows, long extraRowsFactor);
  // Index of grid cell (i, j, k)'s square in the square arrays, also stored
  // through offset when given.
  long GetCalSquareArrayOffset(long i, long j, long k, long* offset) const;

  // Measured Lab triples, in chart order, into the RGB array and (when given)
  // the LUT Lab array. With skipBlank (and a chart of other than 729 squares)
  // the bottom-right tile position is white and takes no input triple.
  // False, nothing written, without a set-up, inputs, engine, or for n other
  // than the set-up's.
  bool ConvertMeasurementsToRGB(const LabColor* measurements, int64_t* rgbArray, float* lutLab,
                                long n, CColorSyncEngine* engine, bool skipBlank);
  // A byte LUT from the RGB array, or from the squares of a chart image of
  // three bytes per pixel when no array is given (the image then covers the
  // set-up's chart, calImageWidth × calImageHeight pixels).
  bool ConvertScanToFwdLut(long index, const unsigned char* image, const int64_t* rgbArray,
                           long width, long height, long rowBytes, bool scattered);
  // The float LUT from the LUT Lab array.
  bool ConvertMeasurementsToFwdLut(long index, const float* lutLab, bool scattered);
  // Patches 125 on of a 150 or 225 patch chart (LUT Lab array entries 125 to
  // patchCount - 1) into the listed cells. Refused, nothing written, when a
  // listed cell lies outside the LUT.
  bool IntegrateExtraMeasurements(const float* lutLab, long patchCount,
                                  const uint64_t* cellIndices);
  // Gray sets of 32 (neutral ramp) or 224 (ramp and six neighbouring lines)
  // Lab triples into a 33-point float LUT; the first form writes the lines
  // one grid step off the axis, the second two steps off. Other sizes and
  // grids are refused.
  bool IntegrateExtraGrays(const LabColor* grays, long size, CColorSyncEngine* engine);
  bool IntegrateExtraGrays2(const LabColor* grays, long size, CColorSyncEngine* engine);
  void SetRandSeed(unsigned long seed);

  // Mean colour, packed 0x00RRGGBB, of a square's inner pixels (the set-up's
  // inset left out at each edge); 0 for a square with no inner pixels.
  void AvgCalSquare(const unsigned char* square, long rowBytes, int64_t* packed,
                    long bytesPerPixel) const;

  // Squares in the chart and in the arrays the caller provides.
  long ChartSquares() const { return calResolution * calResolution * tilesPerRow * tileRows; }

  // ---- Fields ----
  bool calSetup = false;
  long calResolution = 0;     // n
  long squareSize = 0;        // pixels per square side in a chart image
  long tilesPerRow = 0;       // T
  long tileRows = 0;          // R
  long calImageWidth = 0;
  long calImageHeight = 0;
  long inset = 0;             // pixels left out at each square edge
  int64_t* scatterTable = nullptr;  // n³ packed (i << 16) + (j << 8) + k; owned
  long scatterWidth = 0;
  long scatterHeight = 0;
  long scatterSum = 0;
  int64_t* scatterPositions = nullptr;  // (x, y) pairs; owned
  long extraRowsFactor = 0;

 private:
  static long SquareOffset(long n, long tiles, long factor, long i, long j, long k);
  // The chart square that holds cell t's patch.
  void SourceSquare(long t, bool scattered, long* i, long* j, long* k) const;
  bool IntegrateGrayLines(const LabColor* grays, long size, long stepOff);
};
