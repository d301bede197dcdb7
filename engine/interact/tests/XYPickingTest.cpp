// Picking XY mappings: on the curve in select mode, data points in a
// region in adjust mode.
#include "InteractFixture.h"

#include "engine/frame/Redraw.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/Picking.h"
#include "engine/render/XYCurves.h"

namespace {

class XYPickingTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    std::ofstream(Root / "xy.dat") << "VARIABLES = X Y\nZONE I=4, F=POINT\n1 1\n2 3\n4 3\n8 7\n";
    StartWith("$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n");
    ASSERT_EQ(CurFrame->FrameMode, Frame_XY);
    ASSERT_GE(CurFrame->NumXYMaps, 1);
    ASSERT_TRUE(RedrawFrame(true, false, false, false));
  }
  // A grid point on the screen, through the first mapping's axes (a walk
  // over the mapping leaves them current).
  static void OnScreen(double X, double Y, double *SX, double *SY) {
    double x, y, index;
    ProcessXYMapCurve(0, true, ProcessXY_FirstPoint, 0, 0, &x, &y, &index, nullptr);
    *SX = TransformXCoord(CoordSys_Grid, CoordSys_Screen, X);
    *SY = TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y);
  }
};

TEST_F(XYPickingTest, CurveIsPickedWhereItPassesInSelectMode) {
  double x, y;
  OnScreen(3, 3, &x, &y); // halfway along the segment from (2, 3) to (4, 3)
  PickAtPosition(x, y, false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_XYMapping);
  EXPECT_EQ(PickObjects[0].Object, 0);
  EXPECT_EQ(PickObjects[0].SubIndex, -1);
  EXPECT_NEAR(PickObjects[0].PositionX, 3, 0.1);
  EXPECT_EQ(StatusPaneText(0), "XYMap 1 selected");

  OnScreen(6, 2, &x, &y); // off the curve, away from the axes
  PickAtPosition(x, y, false, false);
  EXPECT_EQ(NumPickObjects, 0);
}

TEST_F(XYPickingTest, RegionPicksDataPointsInAdjustMode) {
  GlobalStyle.Interface.AllowDataPointSelect = true;
  CurrentMouseMode = Mouse_Adjust;
  PickAllSpec_t spec;
  spec.SelectZones = true;
  spec.X1 = TransformXCoord(CoordSys_Grid, CoordSys_Paper, 0.5);
  spec.X2 = TransformXCoord(CoordSys_Grid, CoordSys_Paper, 4.5);
  spec.Y1 = TransformYCoord(CoordSys_Grid, CoordSys_Paper, 3.5);
  spec.Y2 = TransformYCoord(CoordSys_Grid, CoordSys_Paper, 0.5);
  EXPECT_TRUE(PickAddAllInRect(false, &spec, false));
  ASSERT_EQ(NumPickObjects, 3);
  for (int32_t i = 0; i < 3; i++)
    EXPECT_EQ(PickObjects[i].SubIndex, i);

  // The handle of a picked point is where a click picks it again.
  double x, y;
  ASSERT_TRUE(XYMapPointOnScreen(0, 2, &x, &y));
  ClearPickList(false, true);
  PickAtPosition(x + 1, y - 1, false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_XYMapping);
  EXPECT_EQ(PickObjects[0].SubIndex, 2);
  EXPECT_EQ(HitTestPickList(x, y, nullptr), PointerStyle_AllDirections);
}

} // namespace
