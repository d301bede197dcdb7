// Clipping segments to the visible grid rectangle -500..500 x -400..400:
// inside, strict tests of vertical and horizontal lines on an edge, one and
// two crossings, a segment through a corner, and segments that miss.
#include "app/sitemap/ViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(SegmentClipTest, SegmentsAreCutToTheRectangle) {
  const int Rect[4] = {-500, 400, 500, -400};
  struct Case {
    const char *Name;
    int32_t In[4];
    int Kept;
    int32_t Out[4];
  };
  const Case Cases[] = {
      {"inside, edges included", {-500, 0, 500, 400}, 1, {-500, 0, 500, 400}},
      {"vertical on the left edge", {-500, -600, -500, 600}, 0, {}},
      {"vertical through", {0, -600, 0, 600}, 1, {0, -400, 0, 400}},
      {"horizontal on the top edge", {-600, 400, 600, 400}, 0, {}},
      {"horizontal through", {-600, 0, 600, 0}, 1, {-500, 0, 500, 0}},
      {"diagonal through two edges", {-700, -300, 700, 400}, 1, {-500, -200, 500, 300}},
      {"from well inside out", {0, 0, 1000, 800}, 1, {0, 0, 500, 400}},
      {"through the corner only", {400, 500, 600, 300}, 0, {}},
      {"missing", {600, 0, 800, 100}, 0, {}},
  };
  for (const Case &C : Cases) {
    int32_t X1 = C.In[0], Y1 = C.In[1], X2 = C.In[2], Y2 = C.In[3];
    EXPECT_EQ(clipSegmentToGridRect(Rect, X1, Y1, X2, Y2), C.Kept) << C.Name;
    if (C.Kept) {
      EXPECT_EQ((std::vector<int32_t>{X1, Y1, X2, Y2}),
                (std::vector<int32_t>{C.Out[0], C.Out[1], C.Out[2], C.Out[3]}))
          << C.Name;
    }
  }
}

TEST(SegmentClipTest, WellInsideMeansTwoUnitsFromEveryEdge) {
  const int Rect[4] = {0, 100, 100, 0};
  EXPECT_EQ(isWellInsideGridRect(Rect, 2, 98), 1);
  EXPECT_EQ(isWellInsideGridRect(Rect, 1, 50), 0);
  EXPECT_EQ(isWellInsideGridRect(Rect, 50, 99), 0);
}

// The reference cut: Liang-Barsky in 113-bit arithmetic, where the ends'
// differences stay exact to beyond 1e30 and the points cut stay within a
// millionth of a unit.
using Wide = __float128;
bool ReferenceCut(const double (&Box)[4], const double (&End)[4], Wide (&Cut)[4]) {
  const Wide X1 = End[0], Y1 = End[1], DX = Wide(End[2]) - X1, DY = Wide(End[3]) - Y1;
  const Wide P[4] = {-DX, DX, -DY, DY};
  const Wide Q[4] = {X1 - Box[0], Box[1] - X1, Y1 - Box[2], Box[3] - Y1};
  Wide T0 = 0, T1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (P[i] == 0) {
      if (Q[i] < 0)
        return false;
      continue;
    }
    const Wide T = Q[i] / P[i];
    if (P[i] < 0)
      T0 = T > T0 ? T : T0;
    else
      T1 = T < T1 ? T : T1;
  }
  if (T0 > T1)
    return false;
  Cut[0] = X1 + T0 * DX;
  Cut[1] = Y1 + T0 * DY;
  Cut[2] = X1 + T1 * DX;
  Cut[3] = Y1 + T1 * DY;
  return true;
}

// Random segments through the map, their ends 1 to 1e30 units away on
// either side (and some with one end on the map), and random segments that
// pass beside it: each one crossing is drawn from where it enters to where
// it leaves, each one missing is not drawn. Drawn ends are rounded to whole
// units.
TEST(SegmentClipTest, FarSegmentsAreDrawnWhereTheyCrossTheMap) {
  const int Rect[4] = {-500, 400, 500, -400};
  const double Box[4] = {-500, 500, -400, 400};
  std::mt19937_64 Random(20261217);
  std::uniform_real_distribution<double> Unit(0, 1);
  int Crossing = 0;
  for (int Case = 0; Case < 4000; ++Case) {
    // Two points of the map (or beside it, for a quarter of the cases),
    // and the line through them carried far out on both sides.
    const bool Beside = Case % 4 == 3;
    const double Px = -500 + 1000 * Unit(Random), Py = -400 + 800 * Unit(Random);
    const double Qx = -500 + 1000 * Unit(Random), Qy = Beside ? 401 + 800 * Unit(Random)
                                                              : -400 + 800 * Unit(Random);
    const double Angle = 2 * M_PI * Unit(Random);
    const double Ux = Beside ? std::cos(Angle) : Qx - Px, Uy = Beside ? std::sin(Angle) : Qy - Py;
    const double Length = std::hypot(Ux, Uy);
    if (Length < 1)
      continue;
    const double From = Case % 8 == 1 ? 0 : std::pow(10.0, 30 * Unit(Random));
    const double To = std::pow(10.0, 30 * Unit(Random));
    const double Bx = Beside ? Qx : Px, By = Beside ? Qy : Py;
    const double End[4] = {Bx - From * Ux / Length, By - From * Uy / Length,
                           Bx + To * Ux / Length, By + To * Uy / Length};
    Wide Cut[4];
    const bool Crosses = ReferenceCut(Box, End, Cut);
    const std::optional<LogicalSegment> Drawn =
        cutSegmentForDrawing(Rect, End[0], End[1], End[2], End[3]);
    const std::string Name = ::testing::PrintToString(std::vector<double>(End, End + 4));
    if (!Crosses) {
      EXPECT_FALSE(Drawn) << Name;
      continue;
    }
    const double Chord = std::hypot(double(Cut[2] - Cut[0]), double(Cut[3] - Cut[1]));
    if (Chord < 2)
      continue; // a touch of a corner: drawn or not
    ++Crossing;
    ASSERT_TRUE(Drawn) << Name;
    const double Got[4] = {double(Drawn->x1), double(Drawn->y1), double(Drawn->x2),
                           double(Drawn->y2)};
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(Got[i], double(Cut[i]), 0.75) << Name << " coordinate " << i;
  }
  EXPECT_GT(Crossing, 2000);
}

// Lines that are exact at any distance: a horizontal line and the two
// diagonals from 1e300 and -1e300, and a line from the map's centre to a
// point 2^900 away, are drawn across the whole map.
TEST(SegmentClipTest, LinesFromTheFarthestValuesAreDrawnAcrossTheMap) {
  const int Rect[4] = {-500, 400, 500, -400};
  const double Far = std::ldexp(1.0, 900);
  struct Case {
    const char *Name;
    double End[4];
    int32_t Drawn[4];
  };
  const Case Cases[] = {
      {"horizontal", {-1e300, 250, 1e300, 250}, {-500, 250, 500, 250}},
      {"diagonal up", {-Far, -Far, Far, Far}, {-400, -400, 400, 400}},
      {"diagonal down", {-Far, Far, Far, -Far}, {-400, 400, 400, -400}},
      {"from the centre", {0, 0, Far, Far / 2}, {0, 0, 500, 250}},
      {"to the centre", {-Far, 0, 0, 0}, {-500, 0, 0, 0}},
      {"vertical", {100, 1e300, 100, -1e300}, {100, 400, 100, -400}},
  };
  for (const Case &C : Cases) {
    const std::optional<LogicalSegment> S =
        cutSegmentForDrawing(Rect, C.End[0], C.End[1], C.End[2], C.End[3]);
    ASSERT_TRUE(S) << C.Name;
    EXPECT_EQ((std::vector<int32_t>{S->x1, S->y1, S->x2, S->y2}),
              (std::vector<int32_t>(C.Drawn, C.Drawn + 4)))
        << C.Name;
  }
}

} // namespace
