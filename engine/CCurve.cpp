// One tone curve and its natural cubic spline.
#include "CCurve.h"

#include <algorithm>

const DPoint gZeroDPoint = {0.0, 0.0};
const DPoint g255DPoint = {1.0, 1.0};

// pointCount is kept equal to the number of stored points, and GetPoints and MakeLut read that
// many.
void CCurve::AddPoint(const DPoint& point) {
  const auto at = std::lower_bound(points.begin(), points.end(), point.input,
                                   [](const DPoint& p, double x) { return p.input < x; });
  points.insert(at, point);
  ++pointCount;
}

void CCurve::Clear() {
  points.clear();
  pointCount = 0;
}

void CCurve::GetPoints(double* inputs, double* outputs) const {
  for (long i = 0; i < pointCount; ++i) {
    inputs[i] = points[static_cast<size_t>(i)].input;
    outputs[i] = points[static_cast<size_t>(i)].output;
  }
}

// Solves the tridiagonal system of a natural spline. The forward sweep stores the decomposition in
// y2 and the right-hand sides in u, and the backward loop substitutes. With two points the loop is
// skipped and every y2 stays 0, giving a straight line.
bool CCurve::Spline(const double* x, const double* y, long n, double* y2) {
  if (n < 2) return false;
  for (long i = 1; i < n; ++i)
    if (!(x[i] > x[i - 1])) return false;

  std::vector<double> u(static_cast<size_t>(n), 0.0);
  y2[0] = 0.0;
  u[0] = 0.0;
  for (long i = 1; i <= n - 2; ++i) {
    const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    const double p = sig * y2[i - 1] + 2.0;
    y2[i] = (sig - 1.0) / p;
    double ui = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    ui = (6.0 * ui / (x[i + 1] - x[i - 1]) - sig * u[static_cast<size_t>(i - 1)]) / p;
    u[static_cast<size_t>(i)] = ui;
  }
  y2[n - 1] = 0.0;
  // Back-substitution from the top end, whose second derivative is fixed at 0.
  for (long k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[static_cast<size_t>(k)];
  return true;
}

// Bisection narrows klo and khi to the segment holding xv. With two points that segment is 0 to 1,
// so the bisection is skipped. An xv outside the points leaves an end segment selected.
void CCurve::Splint(const double* x, const double* y, const double* y2, long n, double xv,
                    double* yv) {
  long klo = 0;
  long khi = n - 1;
  if (n >= 3) {
    while (khi - klo > 1) {
      const long k = (khi + klo) / 2;
      if (x[k] > xv) khi = k;
      else klo = k;
    }
  }
  // a and b are linear weights that sum to 1; the cubic term adds the spline's curvature.
  const double h = x[khi] - x[klo];
  const double a = (x[khi] - xv) / h;
  const double b = (xv - x[klo]) / h;
  *yv = a * y[klo] + b * y[khi] +
        ((a * a * a - a) * y2[klo] + (b * b * b - b) * y2[khi]) * (h * h) / 6.0;
}

bool CCurve::MakeLut(unsigned char* table) const {
  const long n = pointCount;
  if (!table || n < 2) return false;
  std::vector<double> x(static_cast<size_t>(n)), y(x.size()), y2(x.size());
  GetPoints(x.data(), y.data());
  if (!Spline(x.data(), y.data(), n, y2.data())) return false;

  // xv grows by 1/255 per sample, so sample v is taken at about v/255.
  const double step = 1.0 / 255.0;
  double xv = 0.0;
  for (int v = 0; v < 256; ++v, xv += step) {
    double yv = 0.0;
    Splint(x.data(), y.data(), y2.data(), n, xv, &yv);
    // Limits the value to 0 to 1, and a NaN fails the test and becomes 0. Rounding to a byte then
    // turns 0.5 into 128.
    yv = yv > 0.0 ? std::min(yv, 1.0) : 0.0;
    table[v] = static_cast<unsigned char>(yv * 255.0 + 0.5);
  }
  return true;
}
