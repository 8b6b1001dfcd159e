// One tone curve: control points in ascending order of input, a natural cubic
// spline through them and its 256-entry table.
#pragma once

#include <vector>

// One control point: output first, then input, both 0 to 1 in tone curves.
struct DPoint {
  double output;
  double input;
};

extern const DPoint gZeroDPoint;  // (0, 0)
extern const DPoint g255DPoint;   // (1, 1)

class CCurve {
 public:
  // Inserts before the first point whose input is not less than the new
  // one's; equal inputs are kept side by side, nothing is merged.
  void AddPoint(const DPoint& point);
  void Clear();
  // Inputs into the first array, outputs into the second, in order.
  void GetPoints(double* inputs, double* outputs) const;
  long PointCount() const { return pointCount; }

  // Second derivatives y2 of the natural spline (zero at both ends) through
  // (x[i], y[i]). False for fewer than two points or inputs that do not
  // strictly rise: the spline divides by the steps between them.
  static bool Spline(const double* x, const double* y, long n, double* y2);
  // The spline's value at xv; the end segments continue beyond the points.
  static void Splint(const double* x, const double* y, const double* y2, long n, double xv,
                     double* yv);
  // Samples the curve at 0, 1/255, ... 1, limited to 0 to 1, into 256 bytes.
  // False, the table unchanged, when the spline is refused.
  bool MakeLut(unsigned char* table) const;

 private:
  long pointCount = 0;
  std::vector<DPoint> points;
};
