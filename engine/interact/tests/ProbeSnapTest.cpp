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
    StartWith("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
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

} // namespace
