// Print coordinates kept within a device's square: segments, closed
// polygons and open lines clipped to it, and the layer's print path handing
// drivers nothing beyond their limit.
#include "engine/graphics/DeviceClip.h"

#include "GraphicsFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double L = 100.0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(DeviceClip, SegmentsKeepTheirPartInsideTheSquare) {
  struct Case {
    double X1, Y1, X2, Y2;
    bool Visible;
    double CX1, CY1, CX2, CY2;
  } cases[] = {
      {-10, 5, 20, 7, true, -10, 5, 20, 7},         // inside: unchanged
      {0, 0, 1e38, 1e38, true, 0, 0, 100, 100},     // one end far out
      {-1e38, 0, 1e38, 0, true, -100, 0, 100, 0},   // both ends out, crossing
      {-1e38, 1e38, 1e38, 1e38, false, 0, 0, 0, 0}, // wholly outside
      {150, -150, 150, 150, false, 0, 0, 0, 0},     // outside on one side
      {0, 0, NaN, 5, false, 0, 0, 0, 0},            // not a number
      {0, 0, Inf, 0, false, 0, 0, 0, 0},            // infinite
      {50, 0, 150, 100, true, 50, 0, 100, 50},      // leaves through a side
  };
  for (const Case &c : cases) {
    double x1 = c.X1, y1 = c.Y1, x2 = c.X2, y2 = c.Y2;
    ASSERT_EQ(ClipSegmentToLimit(&x1, &y1, &x2, &y2, L), c.Visible) << c.X2;
    if (!c.Visible)
      continue;
    EXPECT_DOUBLE_EQ(x1, c.CX1) << c.X2;
    EXPECT_DOUBLE_EQ(y1, c.CY1) << c.X2;
    EXPECT_DOUBLE_EQ(x2, c.CX2) << c.X2;
    EXPECT_DOUBLE_EQ(y2, c.CY2) << c.X2;
  }
}

TEST(DeviceClip, PolygonsInsideStayAndOthersAreCutAtTheSquare) {
  const std::vector<DevicePoint_s> inside = {{0, 0}, {10, 0}, {10, 10}};
  const std::vector<DevicePoint_s> same = ClipPolygonToLimit(inside, L);
  ASSERT_EQ(same.size(), 3u);
  EXPECT_EQ(same[2].X, 10.0);
  // A triangle reaching far out becomes a shape within the square that
  // keeps the vertex inside; a non-finite vertex is left out.
  const std::vector<DevicePoint_s> cut =
      ClipPolygonToLimit({{0, 0}, {1e38, 0}, {NaN, 3}, {0, 1e38}}, L);
  ASSERT_FALSE(cut.empty());
  bool keptOrigin = false;
  for (const DevicePoint_s &p : cut) {
    EXPECT_TRUE(PointWithinLimit(p.X, p.Y, L)) << p.X << " " << p.Y;
    keptOrigin = keptOrigin || (p.X == 0 && p.Y == 0);
  }
  EXPECT_TRUE(keptOrigin);
  EXPECT_TRUE(ClipPolygonToLimit({{200, 200}, {300, 200}, {300, 300}}, L).empty());
}

// An open line is cut into the pieces that lie inside: no edge joins its
// last point back to its first.
TEST(DeviceClip, OpenLinesBreakIntoTheirPiecesInside) {
  const auto pieces = ClipPolylineToLimit({{0, 0}, {1000, 0}, {1000, 50}, {0, 50}, {0, 60}}, L);
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(pieces[0].size(), 2u);
  EXPECT_EQ(pieces[0][1].X, 100.0);
  ASSERT_EQ(pieces[1].size(), 3u);
  EXPECT_EQ(pieces[1][0].X, 100.0);
  EXPECT_EQ(pieces[1][0].Y, 50.0);
  EXPECT_EQ(pieces[1][2].Y, 60.0);
  const auto whole = ClipPolylineToLimit({{0, 0}, {1, 2}, {3, 4}}, L);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].size(), 3u);
}

// The layer's print path: a line from the page to far away reaches the
// driver cut at the driver's limit and in its own direction; the next line
// from far away starts with a move to where it enters.
TEST_F(GraphicsTest, PrintLinesReachTheDriverWithinItsLimit) {
  RecordingPrintDriver driver;
  SetPrintDriver(&driver);
  PrintFlag = true;
  GrMoveTo(1, 2);
  GrLineTo(1e38, 1e38 + 2);
  GrLineTo(1e38, 0);
  GrLineTo(3, 0);
  GrLineTo(NaN, 0);
  GrDrawRectangle(0, 0, 1e38, -1e38, true, Basic(Red_C), false, Basic(Red_C), false);
  GrDrawEllipse(10, 10, 1e30, 1e30, 0, 36, true, Basic(Red_C), false, Basic(Red_C), false);
  PrintFlag = false;
  SetPrintDriver(nullptr);
  EXPECT_EQ(driver.Calls,
            (std::vector<std::string>{"MoveTo 1 2", "LineTo 1e+09 1e+09", "MoveTo 1e+09 0",
                                      "LineTo 3 0", "Rectangle 0 0 1e+09 -1e+09"}));
}

} // namespace
