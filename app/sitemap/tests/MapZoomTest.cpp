// The site map's mapping: the world window fitted into the logical square,
// partial zoom-out about the window's centre, zoom to a marked box, the
// short side's divisions, and the clamping of far world values.
#include "app/sitemap/ViewMapping.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

void SetWindow(ProjectState &Doc, int Slot, double X0, double X1, double Y0, double Y1) {
  Doc.m_viewExtent[0][Slot] = X0;
  Doc.m_viewExtent[1][Slot] = X1;
  Doc.m_viewExtent[2][Slot] = Y0;
  Doc.m_viewExtent[3][Slot] = Y1;
}

TEST(MapZoomTest, WindowFillsTheLogicalSquareOnItsLongerSide) {
  struct Case {
    double X0, X1, Y0, Y1;
    int LeftX, RightX, BottomY, TopY;
  };
  const Case Cases[] = {
      {0, 2100, 0, 700, -1000, 1000, -333, 333}, // wide: y centred
      {0, 500, 0, 1000, -500, 500, -1000, 1000}, // twice as tall as wide
  };
  for (const Case &C : Cases) {
    ProjectState Doc;
    SetWindow(Doc, 2, C.X0, C.X1, C.Y0, C.Y1);
    updateSiteMapMapping(Doc, 0, 1, {});
    EXPECT_DOUBLE_EQ(Doc.m_viewTransform[0][2], 2000 / std::max(C.X1 - C.X0, C.Y1 - C.Y0));
    EXPECT_DOUBLE_EQ(Doc.m_viewTransform[0][2], Doc.m_viewTransform[2][2]);
    EXPECT_EQ(worldToLogical(Doc, C.X0, 0), C.LeftX);
    EXPECT_EQ(worldToLogical(Doc, C.X1, 0), C.RightX);
    EXPECT_EQ(worldToLogical(Doc, C.Y0, 1), C.BottomY);
    EXPECT_EQ(worldToLogical(Doc, C.Y1, 1), C.TopY);
  }
}

TEST(MapZoomTest, PartialZoomOutWidensAboutTheCentreThenRounds) {
  // 100..500 in 0..1000 widens to 80..520 and rounds to 50..550 in 10
  // steps of 50; the y window is the same so its divisions stay.
  ProjectState Doc;
  SetWindow(Doc, 0, 0, 1000, 0, 1000);
  SetWindow(Doc, 2, 100, 500, 100, 500);
  updateSiteMapMapping(Doc, 10, 0, {});
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 50);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2], 550);
  EXPECT_EQ(Doc.m_tickCountX, 10);
  EXPECT_DOUBLE_EQ(Doc.m_tickStepX, 50);

  // Far from the origin the window still grows by a tenth, not by the
  // distance to the origin: 10000..10400 becomes 9980..10420 before
  // rounding, so the rounded window stays near it.
  SetWindow(Doc, 0, 0, 20000, 0, 20000);
  SetWindow(Doc, 2, 10000, 10400, 10000, 10400);
  computeZoomWindow(Doc, 10, {});
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 9950);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2], 10450);

  // The full extent limits the widening.
  SetWindow(Doc, 2, 0, 1000, 0, 1000);
  SetWindow(Doc, 0, 0, 1000, 0, 1000);
  computeZoomWindow(Doc, 10, {});
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 0);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2], 1000);
}

TEST(MapZoomTest, ZoomToTheMarkedBoxAndIgnoreAFlatOne) {
  ProjectState Doc;
  SetWindow(Doc, 0, 0, 2000, 0, 2000);
  SetWindow(Doc, 2, 0, 2000, 0, 2000);
  updateSiteMapMapping(Doc, 100, 0, {});
  // Logical -1000..0 is world 0..1000 on both axes.
  updateSiteMapMapping(Doc, 0, 0, {0, 0, -1000, -1000});
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 0);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2], 1000);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[3][2], 1000);
  EXPECT_EQ(worldToLogical(Doc, 1000, 0), 1000);

  const double Before[4] = {Doc.m_viewExtent[0][2], Doc.m_viewExtent[1][2], Doc.m_viewExtent[2][2],
                            Doc.m_viewExtent[3][2]};
  updateSiteMapMapping(Doc, 0, 0, {100, 100, 100, 500}); // no width
  for (int Value = 0; Value < 4; ++Value)
    EXPECT_DOUBLE_EQ(Doc.m_viewExtent[Value][2], Before[Value]);
}

TEST(MapZoomTest, ShortSideDivisionsFollowTheRatio) {
  struct Case {
    double Height;
    int Divisions, Expected;
  };
  const Case Cases[] = {{300, 10, 5}, {300, 7, 3}, {200, 10, 2}, {800, 10, 10}};
  for (const Case &C : Cases) {
    double StepX = 100, StepY = 30;
    int32_t DivX = 10, DivY = C.Divisions;
    adjustShortSideDivisions(0, 1000, 0, C.Height, StepX, StepY, DivX, DivY);
    EXPECT_EQ(DivY, C.Expected) << C.Height << " " << C.Divisions;
    EXPECT_EQ(DivX, 10);
    if (C.Expected != C.Divisions) {
      EXPECT_DOUBLE_EQ(StepY, C.Height / C.Expected);
    }
  }
}

TEST(MapZoomTest, FarValuesClampInsteadOfOverflowing) {
  ProjectState Doc;
  SetWindow(Doc, 2, 0, 1, 0, 1);
  updateSiteMapMapping(Doc, 0, 1, {});
  EXPECT_EQ(worldToLogical(Doc, 1e300, 0), LogicalCoordinateLimit);
  EXPECT_EQ(worldToLogical(Doc, -1e300, 1), -LogicalCoordinateLimit);
  // A window without extent leaves the mapping as it was.
  SetWindow(Doc, 2, 5, 5, 5, 5);
  updateSiteMapMapping(Doc, 0, 1, {});
  EXPECT_DOUBLE_EQ(Doc.m_viewTransform[0][2], 2000);
}

} // namespace
