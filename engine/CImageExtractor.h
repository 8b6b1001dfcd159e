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
// Scanned chart images (CImageExtractorScan.cpp) share the set-up, the scatter
// table and the square arrays: the corner marks, the rotation-corrected square
// averages, the turning of a square array, calibration squares and gray
// strips, and the scatter picture that carries a LUT's cells in its pixels.
//
// Images are the address of the top row's first pixel, width, height, bytes
// per row and bytes per pixel. Pixels hold red, green, blue; with 4 bytes per
// pixel the first byte is skipped. Only 3 or 4 bytes per pixel are accepted,
// and rows must hold their pixels (bytes per row at least width × bytes per
// pixel): anything else is refused rather than read or written past the image.
#pragma once

#include "CInfoMan.h"

#include <cstdint>
#include <vector>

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
  // inset left out at each edge); 0 for a square with no inner pixels or for
  // pixels of other than 3 or 4 bytes.
  void AvgCalSquare(const unsigned char* square, long rowBytes, int64_t* packed,
                    long bytesPerPixel) const;

  // ---- Scanned charts ----
  // Finds the four corner marks and averages every square of the N × N chart
  // (N = T × n) through a rotation-corrected window into rgbArray (entry
  // r × N + c; 0 for a square whose window leaves the image). tooSmall is
  // set for squares under 45 pixels; the conversion still goes on. Refused
  // without a set-up matching the LUT, for a bad image, a missing corner, a
  // chart with no extent, or tile rows fewer than tiles per row (N² entries
  // would not fit the n² × T × R array).
  bool ConvertChartScanToArray(const unsigned char* image, int64_t* rgbArray, bool* tooSmall,
                               long width, long height, long rowBytes, long bytesPerPixel,
                               CColorSyncEngine* engine);
  // Diagonal sweeps away from one corner of the image; the first dark pixel
  // whose inward neighbour is dark too is the corner. Dark pixels with a light
  // (or outside) inward neighbour are specks: each raises counter.
  bool FindTopLeftCorner(const unsigned char* image, long width, long height, long rowBytes,
                         long bytesPerPixel, long* x, long* y, long* counter,
                         CColorSyncEngine* engine) const;
  bool FindTopRightCorner(const unsigned char* image, long width, long height, long rowBytes,
                          long bytesPerPixel, long* x, long* y, long* counter,
                          CColorSyncEngine* engine) const;
  bool FindLowerLeftCorner(const unsigned char* image, long width, long height, long rowBytes,
                           long bytesPerPixel, long* x, long* y, long* counter,
                           CColorSyncEngine* engine) const;
  bool FindLowerRightCorner(const unsigned char* image, long width, long height, long rowBytes,
                            long bytesPerPixel, long* x, long* y, long* counter,
                            CColorSyncEngine* engine) const;
  // 1 when the pixel step bytes from rgb (its red byte) is not dark, else 0.
  static long FluffLightnessTest(const unsigned char* rgb, long step, CColorSyncEngine* engine);
  // HSL lightness, 0 to 1, of three bytes red, green, blue.
  static float GetLightnessOf(const unsigned char* rgb, CColorSyncEngine* engine);
  // Mean of the chart window u = x0 … x0 + w, v = y0 … y0 + w (w = size −
  // 2 × inset) mapped through the rotation onto the image; each pixel counts
  // once (visited holds the pixels seen). False, packed 0, when a sample
  // leaves the image or the window is empty.
  static bool AvgRotSquare(double x0, double y0, double originX, double originY, double cosine,
                           double sine, double size, double insetPixels,
                           std::vector<const unsigned char*>& visited, const unsigned char* image,
                           long width, long height, long rowBytes, long bytesPerPixel,
                           int64_t* packed);

  // Turns the N × N square array by a rotation code (0 none, 1 horizontal
  // flip, 2 vertical flip, 3 quarter turn counter-clockwise, 4 half turn,
  // 5 quarter turn then horizontal flip, 6 quarter turn then vertical flip,
  // 7 three quarter turns; others none), the codes GetRotation reports.
  // Refused as ConvertChartScanToArray is, or when no work array is had.
  bool FixRotation(int64_t* rgbArray, long rotation);
  // Mirror the N × N array left to right, top to bottom; turn it a quarter
  // counter-clockwise through work (N × N entries).
  void FlipArrayHorizontal(int64_t* rgbArray) const;
  void FlipArrayVertical(int64_t* rgbArray) const;
  void RotateArray90ccw(int64_t* rgbArray, int64_t* work) const;

  // ---- Calibration squares and gray strips ----
  unsigned char* GetCalSquarePtr(long i, long j, long k, unsigned char* image, long rowBytes,
                                 long bytesPerPixel) const;
  unsigned char* GetArraySquarePtr(long row, long column, unsigned char* image,
                                   long bytesPerPixel, long rowBytes) const;
  // Every pixel of the square (4 bytes per pixel) becomes value, most
  // significant byte first.
  void FillCalSquare(unsigned char* square, long rowBytes, int64_t value) const;
  // Square idx of a horizontal strip, its insets left out, into three bytes.
  // False for pixels of other than 3 or 4 bytes or an empty window.
  static bool AvgGraySquare(long idx, const unsigned char* stripStart, long squareWidth,
                            long squareHeight, long insetX, long insetY, long rowBytes,
                            long bytesPerPixel, unsigned char* rgb);
  // count squares of the strip starting at pixel x0 of the first row, three
  // bytes each into out.
  static bool GetAveragedScannerGrays(unsigned char* out, const unsigned char* image, long count,
                                      long x0, long squareWidth, long squareHeight, long insetX,
                                      long insetY, long bytesPerPixel, long rowBytes);

  // ---- Scatter picture ----
  // n³ (n⁴ for kind 4) distinct positions in a width × height picture, drawn
  // from the library's sequence seeded with width × height, so a writer and
  // a reader of one picture draw the same ones. Refused for more positions
  // than pixels.
  bool SetupScatter(long width, long height, long kind);
  // The cells of a LUT table into the pixels at their scatter positions.
  bool AddCalImageToPtr(long index, unsigned char* image, long width, long height, long rowBytes,
                        long bytesPerPixel);
  bool SetCalPixel(long t, long width, long height, int64_t value, unsigned char* image,
                   long rowBytes, long bytesPerPixel) const;
  bool GetCalPixel(long t, long width, long height, int64_t* value, const unsigned char* image,
                   long rowBytes, long bytesPerPixel) const;
  // A LUT read back from a scatter picture: three bytes per pixel into a
  // three-input byte LUT with threeInput, else four bytes per pixel into a
  // four-input LUT (kinds 3 and 4 only).
  bool ConvertScatterLogoImageToLut(long index, const unsigned char* image, long width,
                                    long height, long rowBytes, bool threeInput);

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
  long scatterCount = 0;                 // pairs in scatterPositions
  long extraRowsFactor = 0;

 private:
  static long SquareOffset(long n, long tiles, long factor, long i, long j, long k);
  // The chart square that holds cell t's patch.
  void SourceSquare(long t, bool scattered, long* i, long* j, long* k) const;
  bool IntegrateGrayLines(const LabColor* grays, long size, long stepOff);
  // The sweeps of one corner finder, from the image corner on the given sides.
  static bool FindCorner(const unsigned char* image, long width, long height, long rowBytes,
                         long bytesPerPixel, long* x, long* y, long* counter,
                         CColorSyncEngine* engine, bool fromRight, bool fromBottom);
  // The chart is set up for the LUT and its N × N squares fit the arrays.
  bool SquareChartReady() const;
};
