// Clipping of a logical segment to the visible grid rectangle of the site
// map, for the lines drawn while the map is zoomed, and the cut of any line
// to the range that drawing takes.
#include "app/sitemap/ViewMapping.h"

#include <algorithm>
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

// Liang-Barsky: the parameters T0 <= T1 of P(t) = P1 + t (P2 - P1) whose
// points lie inside the box; FALSE when none does. Long doubles: the
// differences of two ends far apart on opposite sides stay finite.
bool CutToBox(long double X1, long double Y1, long double X2, long double Y2, long double Left,
              long double Right, long double Bottom, long double Top, long double &T0,
              long double &T1) {
  T0 = 0;
  T1 = 1;
  const long double DX = X2 - X1, DY = Y2 - Y1;
  const long double P[4] = {-DX, DX, -DY, DY};
  const long double Q[4] = {X1 - Left, Right - X1, Y1 - Bottom, Top - Y1};
  for (int i = 0; i < 4; ++i) {
    if (P[i] == 0) {
      if (Q[i] < 0)
        return false;
      continue;
    }
    const long double T = Q[i] / P[i];
    if (P[i] < 0)
      T0 = std::max(T0, T);
    else
      T1 = std::min(T1, T);
  }
  return T0 <= T1;
}

std::optional<LogicalSegment> CutSegment(double Left, double Right, double Bottom, double Top,
                                         double X1, double Y1, double X2, double Y2) {
  for (double V : {X1, Y1, X2, Y2})
    if (!std::isfinite(V))
      return std::nullopt;
  long double T0 = 0, T1 = 1;
  if (Left > Right || Bottom > Top || !CutToBox(X1, Y1, X2, Y2, Left, Right, Bottom, Top, T0, T1))
    return std::nullopt;
  const long double DX = static_cast<long double>(X2) - X1;
  const long double DY = static_cast<long double>(Y2) - Y1;
  // Rounding may not step outside the box.
  auto At = [](long double Start, long double T, long double D, double Low, double High) {
    const long double V = std::clamp<long double>(Start + T * D, Low, High);
    return static_cast<int32_t>(std::lround(static_cast<double>(V)));
  };
  LogicalSegment S;
  S.x1 = At(X1, T0, DX, Left, Right);
  S.y1 = At(Y1, T0, DY, Bottom, Top);
  S.x2 = At(X1, T1, DX, Left, Right);
  S.y2 = At(Y1, T1, DY, Bottom, Top);
  return S;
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
