// Coverage of lines, frames, polygons and ellipses in exact integer
// arithmetic where the pixel rules depend on it (line steps, polygon edge
// crossings, ellipse insides); wide lines measure distances in doubles.
#include "platform/gdi/Shapes.h"

#include "platform/gdi/GdiConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi {
namespace {

// On/off runs of the styled pens, in pixels along the line's major axis.
struct DashPattern {
  int Count;
  int Runs[6];
};
constexpr DashPattern Dash{2, {18, 6}};
constexpr DashPattern Dot{2, {3, 3}};
constexpr DashPattern DashDot{4, {9, 6, 3, 6}};
constexpr DashPattern DashDotDot{6, {9, 3, 3, 3, 3, 3}};

const DashPattern *PatternOf(const PenShape &Pen) {
  if (Pen.Width != 1)
    return nullptr;
  switch (Pen.Style) {
  case PS_DASH:
    return &Dash;
  case PS_DOT:
    return &Dot;
  case PS_DASHDOT:
    return &DashDot;
  case PS_DASHDOTDOT:
    return &DashDotDot;
  default:
    return nullptr;
  }
}

// Floor and ceiling of A / B for B > 0.
long long FloorDiv(long long A, long long B) {
  return A >= 0 ? A / B : -((-A + B - 1) / B);
}
long long CeilDiv(long long A, long long B) {
  return -FloorDiv(-A, B);
}

// The cell for the next pixel of a styled line, advancing the pattern.
uint8_t NextDashCell(const DashPattern *Pattern, DashState &State, bool Opaque) {
  if (!Pattern)
    return CoverPaint;
  bool On = State.Run % 2 == 0;
  if (++State.Used >= Pattern->Runs[State.Run]) {
    State.Used = 0;
    State.Run = (State.Run + 1) % Pattern->Count;
  }
  if (On)
    return CoverPaint;
  return Opaque ? CoverBackground : CoverNone;
}

// Moves a styled line's pattern on by Count pixels.
void SkipDash(const DashPattern *Pattern, DashState &State, long long Count) {
  if (!Pattern || Count <= 0)
    return;
  int Period = 0;
  for (int I = 0; I < Pattern->Count; ++I)
    Period += Pattern->Runs[I];
  for (long long I = Count % Period; I > 0; --I)
    NextDashCell(Pattern, State, false);
}

// Bresenham from A towards B, B itself left out. Halfway cases round
// towards +x / +y. Only the steps whose major coordinate lies inside the
// coverage box are walked; the dash pattern is moved past the others.
void ThinSegment(Coverage &Cover, POINT A, POINT B, const DashPattern *Pattern, DashState &State,
                 bool Opaque) {
  long long Dx = static_cast<long long>(B.x) - A.x;
  long long Dy = static_cast<long long>(B.y) - A.y;
  long long AbsDx = std::llabs(Dx);
  long long AbsDy = std::llabs(Dy);
  long long Steps = std::max(AbsDx, AbsDy);
  bool XMajor = AbsDx >= AbsDy;
  long long Start = XMajor ? A.x : A.y;
  bool Forward = XMajor ? Dx > 0 : Dy > 0;
  long long Low = XMajor ? Cover.Box().left : Cover.Box().top;
  long long High = XMajor ? Cover.Box().right : Cover.Box().bottom;
  long long First = Forward ? Low - Start : Start - High + 1;
  long long Last = Forward ? High - Start : Start - Low + 1;
  First = std::clamp(First, 0LL, Steps);
  Last = std::clamp(Last, First, Steps);
  SkipDash(Pattern, State, First);
  for (long long I = First; I < Last; ++I) {
    long long X, Y;
    if (XMajor) {
      X = A.x + (Dx > 0 ? I : -I);
      Y = A.y + FloorDiv(2 * I * Dy + AbsDx, 2 * AbsDx);
    } else {
      Y = A.y + (Dy > 0 ? I : -I);
      X = A.x + FloorDiv(2 * I * Dx + AbsDy, 2 * AbsDy);
    }
    uint8_t Cell = NextDashCell(Pattern, State, Opaque);
    // A pixel already painted by an earlier segment keeps its paint.
    if (Cell != CoverNone && Cover.At(static_cast<int>(X), static_cast<int>(Y)) != CoverPaint)
      Cover.Set(static_cast<int>(X), static_cast<int>(Y), Cell);
  }
  SkipDash(Pattern, State, Steps - Last);
}

// A wide line: the pixels nearer than half the width to the segment, with
// round ends. For even widths the segment runs along pixel corners, so a
// horizontal line of width w covers exactly w rows.
void WideSegment(Coverage &Cover, POINT A, POINT B, int Width) {
  double Shift = Width % 2 == 0 ? 0.5 : 0.0;
  double Ax = A.x - Shift, Ay = A.y - Shift, Bx = B.x - Shift, By = B.y - Shift;
  double Radius = Width / 2.0;
  double Dx = Bx - Ax, Dy = By - Ay;
  double Length2 = Dx * Dx + Dy * Dy;
  RECT Box = Intersect(Cover.Box(), BoundsOf({A, B}, Width));
  for (int Y = Box.top; Y < Box.bottom; ++Y)
    for (int X = Box.left; X < Box.right; ++X) {
      double T = Length2 > 0 ? ((X - Ax) * Dx + (Y - Ay) * Dy) / Length2 : 0.0;
      T = std::clamp(T, 0.0, 1.0);
      double Px = Ax + T * Dx - X, Py = Ay + T * Dy - Y;
      if (Px * Px + Py * Py < Radius * Radius - 1e-9)
        Cover.Set(X, Y, CoverPaint);
    }
}

// |2 * offset from the centre| scaled so the ellipse is the unit circle:
// inside when X^2 * H^2 + Y^2 * W^2 <= W^2 * H^2 with doubled coordinates.
bool InsideEllipse(const RECT &Box, int X, int Y) {
  __int128 W = static_cast<__int128>(Box.right) - Box.left;
  __int128 H = static_cast<__int128>(Box.bottom) - Box.top;
  if (W <= 0 || H <= 0)
    return false;
  __int128 Px = 2 * static_cast<__int128>(X) + 1 - Box.left - Box.right;
  __int128 Py = 2 * static_cast<__int128>(Y) + 1 - Box.top - Box.bottom;
  return Px * Px * H * H + Py * Py * W * W <= W * W * H * H;
}

} // namespace

RECT BoundsOf(const std::vector<POINT> &Points, int Margin) {
  if (Points.empty())
    return RECT{};
  RECT R{Points[0].x, Points[0].y, Points[0].x, Points[0].y};
  for (const POINT &P : Points) {
    R.left = std::min(R.left, P.x);
    R.top = std::min(R.top, P.y);
    R.right = std::max(R.right, P.x);
    R.bottom = std::max(R.bottom, P.y);
  }
  return RECT{R.left - Margin, R.top - Margin, R.right + 1 + Margin, R.bottom + 1 + Margin};
}

void StrokePolyline(Coverage &Cover, const std::vector<POINT> &Points, bool Closed,
                    const PenShape &Pen) {
  if (Pen.Style == PS_NULL || Points.size() < 2)
    return;
  const DashPattern *Pattern = PatternOf(Pen);
  DashState State;
  size_t Segments = Closed ? Points.size() : Points.size() - 1;
  for (size_t I = 0; I < Segments; ++I) {
    POINT A = Points[I];
    POINT B = Points[(I + 1) % Points.size()];
    if (Pen.Width > 1)
      WideSegment(Cover, A, B, Pen.Width);
    else
      ThinSegment(Cover, A, B, Pattern, State, Pen.Opaque);
  }
}

std::vector<std::pair<int, int>> PolygonRowSpans(const std::vector<POINT> &Points, int Y) {
  std::vector<long long> Starts;
  size_t N = Points.size();
  for (size_t I = 0; I < N; ++I) {
    POINT A = Points[I];
    POINT B = Points[(I + 1) % N];
    if (A.y == B.y)
      continue;
    if (A.y > B.y)
      std::swap(A, B);
    // Rows whose centre line y + 0.5 the edge crosses.
    if (Y < A.y || Y >= B.y)
      continue;
    // The first pixel whose centre is at or right of the crossing:
    // ceil(xc - 0.5) with xc the crossing at y + 0.5, in exact integers.
    long long Ey = static_cast<long long>(B.y) - A.y;
    long long Ex = static_cast<long long>(B.x) - A.x;
    long long Num = (2LL * A.x - 1) * Ey + (2LL * (Y - A.y) + 1) * Ex;
    Starts.push_back(CeilDiv(Num, 2 * Ey));
  }
  std::sort(Starts.begin(), Starts.end());
  std::vector<std::pair<int, int>> Spans;
  for (size_t I = 0; I + 1 < Starts.size(); I += 2)
    if (Starts[I] < Starts[I + 1])
      Spans.emplace_back(static_cast<int>(Starts[I]), static_cast<int>(Starts[I + 1]));
  return Spans;
}

bool PolygonContains(const std::vector<POINT> &Points, int X, int Y) {
  for (const auto &[First, Last] : PolygonRowSpans(Points, Y))
    if (X >= First && X < Last)
      return true;
  return false;
}

void FillPolygon(Coverage &Cover, const std::vector<POINT> &Points) {
  RECT Box = Intersect(Cover.Box(), BoundsOf(Points, 0));
  for (int Y = Box.top; Y < Box.bottom; ++Y)
    for (const auto &[First, Last] : PolygonRowSpans(Points, Y))
      Cover.SetSpan(Y, First, Last, CoverPaint);
}

void StrokeRectangle(Coverage &Cover, const RECT &Box, const PenShape &Pen) {
  if (Pen.Style == PS_NULL || IsEmpty(Box))
    return;
  if (Pen.Width == 1 && PatternOf(Pen)) {
    StrokePolyline(Cover,
                   {{Box.left, Box.top},
                    {Box.right - 1, Box.top},
                    {Box.right - 1, Box.bottom - 1},
                    {Box.left, Box.bottom - 1}},
                   true, Pen);
    return;
  }
  int W = Pen.Width;
  RECT Outer = Box;
  if (Pen.Style != PS_INSIDEFRAME) {
    // Centred on the box's outer pixels.
    int Half = (W - 1) / 2;
    Outer =
        RECT{Box.left - Half, Box.top - Half, Box.right - 1 - Half + W, Box.bottom - 1 - Half + W};
  }
  RECT Inner{Outer.left + W, Outer.top + W, Outer.right - W, Outer.bottom - W};
  int Top = std::max(Outer.top, Cover.Box().top);
  int Bottom = std::min(Outer.bottom, Cover.Box().bottom);
  for (int Y = Top; Y < Bottom; ++Y) {
    if (Y < Inner.top || Y >= Inner.bottom || Inner.left >= Inner.right) {
      Cover.SetSpan(Y, Outer.left, Outer.right, CoverPaint);
      continue;
    }
    Cover.SetSpan(Y, Outer.left, Inner.left, CoverPaint);
    Cover.SetSpan(Y, Inner.right, Outer.right, CoverPaint);
  }
}

void FillEllipse(Coverage &Cover, const RECT &Box) {
  RECT Area = Intersect(Cover.Box(), Box);
  for (int Y = Area.top; Y < Area.bottom; ++Y)
    for (int X = Area.left; X < Area.right; ++X)
      if (InsideEllipse(Box, X, Y))
        Cover.Set(X, Y, CoverPaint);
}

void StrokeEllipse(Coverage &Cover, const RECT &Box, const PenShape &Pen) {
  if (Pen.Style == PS_NULL)
    return;
  // One pixel wide: the inside pixels with a 4-neighbour outside. Wider: the
  // ring between the ellipse and the one Width pixels inside it.
  RECT InnerBox{Box.left + Pen.Width, Box.top + Pen.Width, Box.right - Pen.Width,
                Box.bottom - Pen.Width};
  RECT Area = Intersect(Cover.Box(), Box);
  for (int Y = Area.top; Y < Area.bottom; ++Y)
    for (int X = Area.left; X < Area.right; ++X) {
      if (!InsideEllipse(Box, X, Y))
        continue;
      bool Edge = Pen.Width == 1
                      ? !InsideEllipse(Box, X - 1, Y) || !InsideEllipse(Box, X + 1, Y) ||
                            !InsideEllipse(Box, X, Y - 1) || !InsideEllipse(Box, X, Y + 1)
                      : !InsideEllipse(InnerBox, X, Y);
      if (Edge)
        Cover.Set(X, Y, CoverPaint);
    }
}

} // namespace gdi
