// Clipping of a logical segment to the visible grid rectangle of the site
// map, for the lines drawn while the map is zoomed, the cut of any line to
// the range that drawing takes, and the cut of a world line to the world
// window that range shows.
#include "app/sitemap/ViewMapping.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

struct Box {
  int32_t Left, Right, Bottom, Top;
};

Box Normalised(const int (&Rect)[4]) {
  return {std::min(Rect[0], Rect[2]), std::max(Rect[0], Rect[2]), std::min(Rect[1], Rect[3]),
          std::max(Rect[1], Rect[3])};
}

bool Inside(const Box &B, int32_t X, int32_t Y) {
  return B.Left <= X && X <= B.Right && B.Bottom <= Y && Y <= B.Top;
}

struct Crossing {
  int32_t X, Y;
};

// Adds a crossing unless one within 1 unit in both x and y is there.
void AddCrossing(std::vector<Crossing> &Found, int32_t X, int32_t Y) {
  for (const Crossing &C : Found)
    if (std::abs(C.X - X) <= 1 && std::abs(C.Y - Y) <= 1)
      return;
  Found.push_back({X, Y});
}

// The crossings of the segment (ordered by x) with the top and bottom
// edges, then while fewer than two with the left and right edges.
std::vector<Crossing> Crossings(const Box &B, double X1, double Y1, double X2, double Y2) {
  std::vector<Crossing> Found;
  const double Slope = (Y2 - Y1) / (X2 - X1);
  for (int32_t EdgeY : {B.Top, B.Bottom}) {
    if (EdgeY < std::min(Y1, Y2) || EdgeY > std::max(Y1, Y2))
      continue;
    const double X = X1 + (EdgeY - Y1) / Slope;
    if (B.Left <= X && X <= B.Right)
      AddCrossing(Found, static_cast<int32_t>(X), EdgeY);
  }
  for (int32_t EdgeX : {B.Left, B.Right}) {
    if (Found.size() >= 2)
      break;
    if (EdgeX < X1 || EdgeX > X2)
      continue;
    const double Y = Y1 + (EdgeX - X1) * Slope;
    if (B.Bottom <= Y && Y <= B.Top)
      AddCrossing(Found, EdgeX, static_cast<int32_t>(Y));
  }
  return Found;
}

} // namespace

int isWellInsideGridRect(const int (&Rect)[4], int32_t X, int32_t Y) {
  const Box B = Normalised(Rect);
  return B.Left + 2 <= X && X <= B.Right - 2 && B.Bottom + 2 <= Y && Y <= B.Top - 2;
}

int clipSegmentToGridRect(const int (&Rect)[4], int32_t &X1, int32_t &Y1, int32_t &X2,
                          int32_t &Y2) {
  const Box B = Normalised(Rect);
  if (Inside(B, X1, Y1) && Inside(B, X2, Y2))
    return 1;
  if (X1 == X2) {
    if (!(B.Left < X1 && X1 < B.Right))
      return 0;
    Y1 = std::clamp(Y1, B.Bottom, B.Top);
    Y2 = std::clamp(Y2, B.Bottom, B.Top);
    return 1;
  }
  if (Y1 == Y2) {
    if (!(B.Bottom < Y1 && Y1 < B.Top))
      return 0;
    X1 = std::clamp(X1, B.Left, B.Right);
    X2 = std::clamp(X2, B.Left, B.Right);
    return 1;
  }
  if (X1 > X2) {
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  const std::vector<Crossing> Found = Crossings(B, X1, Y1, X2, Y2);
  if (Found.empty())
    return 0;
  if (Found.size() >= 2) {
    X1 = Found[0].X;
    Y1 = Found[0].Y;
    X2 = Found[1].X;
    Y2 = Found[1].Y;
    return 1;
  }
  if (isWellInsideGridRect(Rect, X1, Y1)) {
    X2 = Found[0].X;
    Y2 = Found[0].Y;
    return 1;
  }
  if (isWellInsideGridRect(Rect, X2, Y2)) {
    X1 = Found[0].X;
    Y1 = Found[0].Y;
    return 1;
  }
  return 0;
}

namespace {

// A segment is cut through the line that carries it: the line through its
// two ends as n . P = c, with n = (dy, -dx) and c the cross product of the
// ends, found exactly up to its own last digit (each product split by a
// fused multiply-add into its rounded value and its error). Near the box
// the line is then known to within a few units of the last digit of the
// box's own coordinates, however far the ends lie: the cut never subtracts
// two far values. The box's crossings of the line make a chord, and the
// chord is cut to the part between the segment's ends along the line.

// A value's exact sum with another, as a rounded sum and its error.
struct TwoSum {
  double Sum, Error;
};
TwoSum AddExactly(double A, double B) {
  const double Sum = A + B;
  const double BVirtual = Sum - A;
  const double AVirtual = Sum - BVirtual;
  return {Sum, (A - AVirtual) + (B - BVirtual)};
}

// A X B - C X D, correct to about its own last digit.
long double CrossExactly(double A, double B, double C, double D) {
  const double P = A * B, Q = C * D;
  const double PError = std::fma(A, B, -P), QError = std::fma(C, D, -Q);
  const TwoSum Main = AddExactly(P, -Q);
  return static_cast<long double>(Main.Sum) +
         (static_cast<long double>(Main.Error) + PError - QError);
}

struct Point2 {
  long double X, Y;
};

// The part of the segment inside the box, as its two ends: the segment's
// own ends where they lie in the box, else the box's crossings of its line.
// None when nothing is left or an end is no number.
std::optional<std::array<long double, 4>> CutChord(double Left, double Right, double Bottom,
                                                   double Top, double X1, double Y1, double X2,
                                                   double Y2) {
  for (double V : {X1, Y1, X2, Y2})
    if (!std::isfinite(V))
      return std::nullopt;
  if (Left > Right || Bottom > Top)
    return std::nullopt;
  // Ends beyond the range where their products stay finite are scaled
  // down, with the box, by a power of two (exact).
  const double Largest = std::max({std::fabs(X1), std::fabs(Y1), std::fabs(X2), std::fabs(Y2),
                                   std::fabs(Left), std::fabs(Right), std::fabs(Bottom),
                                   std::fabs(Top)});
  int Exponent = 0;
  std::frexp(Largest, &Exponent);
  const int Shift = Exponent > 500 ? Exponent - 500 : 0;
  auto Scaled = [Shift](double V) { return std::ldexp(V, -Shift); };
  const double SX1 = Scaled(X1), SY1 = Scaled(Y1), SX2 = Scaled(X2), SY2 = Scaled(Y2);
  const double L = Scaled(Left), R = Scaled(Right), B = Scaled(Bottom), T = Scaled(Top);

  auto InBox = [&](long double X, long double Y) { return L <= X && X <= R && B <= Y && Y <= T; };
  auto Chord = [&](Point2 P, Point2 Q) {
    return std::array<long double, 4>{std::ldexp(P.X, Shift), std::ldexp(P.Y, Shift),
                                      std::ldexp(Q.X, Shift), std::ldexp(Q.Y, Shift)};
  };

  const long double DX = static_cast<long double>(SX2) - SX1;
  const long double DY = static_cast<long double>(SY2) - SY1;
  if (DX == 0 && DY == 0) {
    if (!InBox(SX1, SY1))
      return std::nullopt;
    return Chord({SX1, SY1}, {SX1, SY1});
  }
  // The line: DY x - DX y = C.
  const long double C = CrossExactly(SX1, SY2, SY1, SX2);
  std::vector<Point2> Crossed;
  for (const double X : {L, R})
    if (DX != 0) {
      const long double Y = (DY * X - C) / DX;
      if (B <= Y && Y <= T)
        Crossed.push_back({X, Y});
    }
  for (const double Y : {B, T})
    if (DY != 0) {
      const long double X = (C + DX * Y) / DY;
      if (L <= X && X <= R)
        Crossed.push_back({X, Y});
    }
  if (Crossed.empty())
    return std::nullopt;
  // Along the line: the chord's first and last crossing, then the
  // segment's ends where they lie within it.
  auto Along = [&](const Point2 &P) { return P.X * DX + P.Y * DY; };
  const auto [First, Last] =
      std::minmax_element(Crossed.begin(), Crossed.end(),
                          [&](const Point2 &A, const Point2 &Q) { return Along(A) < Along(Q); });
  Point2 Start = *First, End = *Last;
  const Point2 End1{SX1, SY1}, End2{SX2, SY2};
  if (Along(End1) > Along(Start))
    Start = End1;
  if (Along(End2) < Along(End))
    End = End2;
  if (Along(Start) > Along(End))
    return std::nullopt;
  return Chord(Start, End);
}

// The chord in whole logical units; rounding may not step outside the box.
std::optional<LogicalSegment> CutSegment(double Left, double Right, double Bottom, double Top,
                                         double X1, double Y1, double X2, double Y2) {
  const auto Cut = CutChord(Left, Right, Bottom, Top, X1, Y1, X2, Y2);
  if (!Cut)
    return std::nullopt;
  auto Logical = [](long double V, double Low, double High) {
    return static_cast<int32_t>(
        std::lround(static_cast<double>(std::clamp<long double>(V, Low, High))));
  };
  const auto &P = *Cut;
  return LogicalSegment{Logical(P[0], Left, Right), Logical(P[1], Bottom, Top),
                        Logical(P[2], Left, Right), Logical(P[3], Bottom, Top)};
}

} // namespace

std::optional<LogicalSegment> cutSegmentForDrawing(double X1, double Y1, double X2, double Y2) {
  const double Limit = LogicalDrawLimit - 1;
  return CutSegment(-Limit, Limit, -Limit, Limit, X1, Y1, X2, Y2);
}

std::optional<LogicalSegment> cutSegmentForDrawing(const int (&Rect)[4], double X1, double Y1,
                                                   double X2, double Y2) {
  const double Limit = LogicalDrawLimit - 1;
  const Box B = Normalised(Rect);
  return CutSegment(std::max<double>(B.Left, -Limit), std::min<double>(B.Right, Limit),
                    std::max<double>(B.Bottom, -Limit), std::min<double>(B.Top, Limit), X1, Y1, X2,
                    Y2);
}

std::optional<std::array<double, 4>> worldSegmentToLogical(const ProjectState &Doc, double X1,
                                                           double Y1, double X2, double Y2) {
  // The world box that the drawable logical range shows; the segment is cut
  // to it in world units, where its far ends are exact, and only the part
  // left, near the map, is taken to logical units.
  const double Limit = LogicalDrawLimit - 1;
  double Box[4];
  for (int Axis = 0; Axis < 2; ++Axis) {
    const double Scale = Doc.m_viewTransform[2 * Axis][2];
    const double Offset = Doc.m_viewTransform[2 * Axis + 1][2];
    if (!(Scale != 0) || !std::isfinite(Scale) || !std::isfinite(Offset))
      return std::nullopt;
    const double A = (-Limit - Offset) / Scale, B = (Limit - Offset) / Scale;
    Box[2 * Axis] = std::min(A, B);
    Box[2 * Axis + 1] = std::max(A, B);
  }
  const auto Cut = CutChord(Box[0], Box[1], Box[2], Box[3], X1, Y1, X2, Y2);
  if (!Cut)
    return std::nullopt;
  const auto &P = *Cut;
  return std::array<double, 4>{worldToLogicalUnrounded(Doc, static_cast<double>(P[0]), 0),
                               worldToLogicalUnrounded(Doc, static_cast<double>(P[1]), 1),
                               worldToLogicalUnrounded(Doc, static_cast<double>(P[2]), 0),
                               worldToLogicalUnrounded(Doc, static_cast<double>(P[3]), 1)};
}
