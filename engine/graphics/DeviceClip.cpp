// Clipping print coordinates to the device's square (see DeviceClip.h).
#include "engine/graphics/DeviceClip.h"

#include <cmath>

Boolean_t PointWithinLimit(double X, double Y, double Limit) {
  // Written so that NaN fails.
  return std::fabs(X) <= Limit && std::fabs(Y) <= Limit;
}

namespace {

// The point of the line through A and B whose coordinate Axis (0 x, 1 y)
// is Value, interpolated from the end nearer to Value: the far end may lie
// so far out that a step from it would lose every digit of the result.
DevicePoint_s PointOnLineAt(const DevicePoint_s &A, const DevicePoint_s &B, int Axis,
                            double Value) {
  const double a = Axis == 0 ? A.X : A.Y, b = Axis == 0 ? B.X : B.Y;
  const Boolean_t fromA = std::fabs(Value - a) <= std::fabs(Value - b);
  const DevicePoint_s &from = fromA ? A : B;
  const double f = fromA ? a : b;
  const double other = Axis == 0 ? (B.Y - A.Y) / (B.X - A.X) * (Value - f) + from.Y
                                 : (B.X - A.X) / (B.Y - A.Y) * (Value - f) + from.X;
  return Axis == 0 ? DevicePoint_s{Value, other} : DevicePoint_s{other, Value};
}

} // namespace

// Liang-Barsky: the segment's parameter range inside each of the square's
// four sides; a clipped end is then placed on the side that cut it.
Boolean_t ClipSegmentToLimit(double *X1, double *Y1, double *X2, double *Y2, double Limit) {
  if (!std::isfinite(*X1) || !std::isfinite(*Y1) || !std::isfinite(*X2) || !std::isfinite(*Y2))
    return false;
  const DevicePoint_s a{*X1, *Y1}, b{*X2, *Y2};
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  double t0 = 0.0, t1 = 1.0;
  int enter = -1, leave = -1;
  // Each side i as p t <= q: x >= -L, x <= L, y >= -L, y <= L.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.X + Limit, Limit - a.X, a.Y + Limit, Limit - a.Y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0 && t > t0)
      t0 = t, enter = i;
    else if (p[i] > 0.0 && t < t1)
      t1 = t, leave = i;
    if (t0 > t1)
      return false;
  }
  auto onSide = [&](int Index) {
    DevicePoint_s c = PointOnLineAt(a, b, Index / 2, Index % 2 == 0 ? -Limit : Limit);
    c.X = std::fmin(std::fmax(c.X, -Limit), Limit);
    c.Y = std::fmin(std::fmax(c.Y, -Limit), Limit);
    return c;
  };
  // An end inside keeps its exact value.
  if (leave >= 0) {
    const DevicePoint_s c = onSide(leave);
    *X2 = c.X, *Y2 = c.Y;
  }
  if (enter >= 0) {
    const DevicePoint_s c = onSide(enter);
    *X1 = c.X, *Y1 = c.Y;
  }
  return true;
}

namespace {

// One side of the square as a half plane: Axis 0 is x, 1 is y; Sign +1 keeps
// values up to +Limit, -1 those down to -Limit.
struct SquareSide {
  int Axis;
  double Sign;
};

double SideCoord(const DevicePoint_s &P, int Axis) {
  return Axis == 0 ? P.X : P.Y;
}

Boolean_t InsideSide(const DevicePoint_s &P, const SquareSide &S, double Limit) {
  return S.Sign * SideCoord(P, S.Axis) <= Limit;
}

// Sutherland-Hodgman against one side.
std::vector<DevicePoint_s> ClipToSide(const std::vector<DevicePoint_s> &In, const SquareSide &S,
                                      double Limit) {
  std::vector<DevicePoint_s> out;
  if (In.empty())
    return out;
  out.reserve(In.size() + 2);
  DevicePoint_s previous = In.back();
  for (const DevicePoint_s &p : In) {
    const Boolean_t inside = InsideSide(p, S, Limit), wasInside = InsideSide(previous, S, Limit);
    if (inside != wasInside)
      out.push_back(PointOnLineAt(previous, p, S.Axis, S.Sign * Limit));
    if (inside)
      out.push_back(p);
    previous = p;
  }
  return out;
}

} // namespace

std::vector<DevicePoint_s> ClipPolygonToLimit(const std::vector<DevicePoint_s> &Polygon,
                                              double Limit) {
  std::vector<DevicePoint_s> points;
  points.reserve(Polygon.size());
  Boolean_t allInside = true;
  for (const DevicePoint_s &p : Polygon) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
      allInside = false;
      continue;
    }
    allInside = allInside && PointWithinLimit(p.X, p.Y, Limit);
    points.push_back(p);
  }
  if (allInside)
    return points;
  for (const SquareSide &s :
       {SquareSide{0, -1.0}, SquareSide{0, 1.0}, SquareSide{1, -1.0}, SquareSide{1, 1.0}})
    points = ClipToSide(points, s, Limit);
  return points;
}

std::vector<std::vector<DevicePoint_s>>
ClipPolylineToLimit(const std::vector<DevicePoint_s> &Polyline, double Limit) {
  std::vector<std::vector<DevicePoint_s>> pieces;
  for (size_t i = 1; i < Polyline.size(); ++i) {
    DevicePoint_s a = Polyline[i - 1], b = Polyline[i];
    if (!ClipSegmentToLimit(&a.X, &a.Y, &b.X, &b.Y, Limit))
      continue;
    // A segment continues the piece when it starts where the piece ends.
    if (pieces.empty() || pieces.back().back().X != a.X || pieces.back().back().Y != a.Y)
      pieces.push_back({a});
    pieces.back().push_back(b);
  }
  return pieces;
}
