// Snapping to the nearest data point on a started engine, where the mouse
// positions and the plot share the work area's transforms.
#include "InteractFixture.h"

#include "engine/interact/Probe.h"

#include <cmath>

namespace {

class ProbeSnapTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    WriteZone();
    // The redraw fits the view to the data, so the grid lies on the screen.
    // The headless surface is no work-area window with a back buffer: the
    // work area draws straight to it, overlays included.
    StartWith("$!INTERFACE BACKINGSTOREMODE = REALTIMEUPDATE\n$!READDATASET '\"grid.dat\"'\n"
              "$!FRAMEMODE = TWOD\n$!REDRAWALL\n");
  }
  // The work-area pixel of a grid point.
  static void Pixel(double X, double Y, int32_t *PX, int32_t *PY) {
    SetupFrameTransform();
    *PX = int32_t(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, X)));
    *PY = int32_t(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y)));
  }
};

TEST_F(ProbeSnapTest, APointSnapsToTheNearestNode) {
  struct Case {
    double X, Y;
    int32_t Index;
    double NodeX, NodeY;
    Boolean_t InCell;
  } cases[] = {{2.1, 2.8, 2 + 3 * 5, 2, 3, true},
               {0.4, 0.3, 0, 0, 0, true},
               {5.5, -1.0, 4, 4, 0, false}}; // off the data: no cell
  for (const Case &c : cases) {
    int32_t px, py, zone = -7, index = -1;
    Pixel(c.X, c.Y, &px, &py);
    double x = 0, y = 0;
    Boolean_t inCell = !c.InCell;
    ASSERT_TRUE(SnapToNearestDataPoint(px, py, CoordSys_Grid, &x, &y, &zone, &index, &inCell))
        << c.X << ", " << c.Y;
    EXPECT_EQ(index, c.Index) << c.X << ", " << c.Y;
    EXPECT_DOUBLE_EQ(x, c.NodeX);
    EXPECT_DOUBLE_EQ(y, c.NodeY);
    EXPECT_EQ(inCell, c.InCell) << c.X << ", " << c.Y;
    EXPECT_EQ(zone, -7) << "the zone output is left alone";
  }
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

TEST_F(ProbeSnapTest, AnInterpolatedProbeMarksItsPointWithAPlus) {
  int32_t px, py;
  Pixel(2.5, 1.5, &px, &py);
  const int32_t r = 20;
  std::vector<gdi::COLORREF> before;
  for (int32_t y = py - r; y <= py + r; ++y)
    for (int32_t x = px - r; x <= px + r; ++x)
      before.push_back(Surface->Pixel(x, y));
  ProbeRequest_s probe;
  probe.X1 = probe.X2 = 2.5;
  probe.Y1 = probe.Y2 = 1.5;
  probe.RunCallback = false;
  probe.Mark = true;
  ASSERT_TRUE(ProbeAtPoint(probe));
  EXPECT_DOUBLE_EQ(CurrentProbeInfo.Field.ProbeValues[0][2], 4.0) << "P = X + Y";
  int32_t changed = 0, off = 0;
  size_t n = 0;
  for (int32_t y = py - r; y <= py + r; ++y)
    for (int32_t x = px - r; x <= px + r; ++x, ++n)
      if (Surface->Pixel(x, y) != before[n]) {
        ++changed;
        if (std::abs(x - px) > 1 && std::abs(y - py) > 1)
          ++off;
      }
  EXPECT_GT(changed, 8) << "a plus around the point";
  EXPECT_EQ(off, 0) << "only on the plus's two arms";
}

} // namespace
