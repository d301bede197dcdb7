// Hit testing in screen units: the segment test, frames hit only on their
// border band or header line, rectangles on their border and circles near
// their circumference, and the handle codes over the pick list by mode.
#include "InteractFixture.h"

#include "engine/data/FieldData.h"
#include "engine/frame/Annotations.h"
#include "engine/interact/HitTest.h"

namespace {

// Checks which screen points count as touching a segment, an object or a handle. The segment test
// needs no engine and sets its own tolerance, while the fixture starts one with a small data set,
// a rectangle and a circle. Object hits go straight to HitTestPickedObject with a hand-made pick
// entry. Handle codes come from HitTestPickList, which works on the global pick list and depends
// on the global mouse mode, so the tests set these before asking.
TEST(SegmentHitTest, ToleranceBoxAndDistance) {
  // Half a handle is the tolerance, and it is inclusive: with 5 units, y = -5 still touches a
  // segment starting at 0, while x = 106 misses one at 100. At x = 500 the diagonal is at y = 400,
  // so 403 hits and 600 misses.
  WorkAreaGeometry.HalfHandleX = WorkAreaGeometry.HalfHandleY = 5;
  struct Case {
    double PX, PY, X1, Y1, X2, Y2;
    Boolean_t Near;
  } cases[] = {
      {500, 600, 0, 0, 1000, 800, false}, // 200 below a long diagonal, inside its box
      {500, 403, 0, 0, 1000, 800, true},
      {1004, 800, 0, 0, 1000, 800, true}, // just beyond its end
      {104, 104, 100, 0, 100, 100, true}, // a vertical segment: its whole tolerance box
      {100, -5, 100, 0, 100, 100, true},
      {106, 50, 100, 0, 100, 100, false},
      {50, 106, 0, 100, 100, 100, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsPointNearSegment(c.PX, c.PY, c.X1, c.Y1, c.X2, c.Y2, 1), c.Near)
        << c.PX << "," << c.PY;
  // The geometry is a global, so the default goes back for the tests that follow.
  WorkAreaGeometry = WorkAreaGeometry_s();
}

class HitTestTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    // The start macro reads grid.dat, so the file must exist before StartWith. The rectangle spans
    // 0.6 to 0.8 by 0.6 to 0.75 of the frame, which puts its centre at (0.7, 0.675), the point
    // tested as its interior.
    WriteZone();
    StartWith("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
              "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
              "XYZPOS { X = 60 Y = 60 } RAWDATA\n20 15\n"
              "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = CIRCLE "
              "XYZPOS { X = 30 Y = 30 } RAWDATA\n10\n");
  }
  static double FX(double X) { return TransformXCoord(CoordSys_Frame, CoordSys_Screen, X); }
  static double FY(double Y) { return TransformYCoord(CoordSys_Frame, CoordSys_Screen, Y); }
  static Boolean_t Hits(const PickListEntry_t &E, double X, double Y) {
    int32_t code = 0;
    return HitTestPickedObject(X, Y, E, &code);
  }
};

TEST_F(HitTestTest, FramesRectanglesAndCircles) {
  const ScreenBox_s f = FrameOnScreen(CurFrame);
  const PickListEntry_t frame = MakePickEntry(PickObject_Frame, intptr_t(CurFrame));
  const GeomRecord_s *rect = CurFrame->GeomList, *circle = rect->Next;
  const PickListEntry_t r = MakePickEntry(PickObject_Geom, intptr_t(rect), -1);
  const PickListEntry_t c = MakePickEntry(PickObject_Geom, intptr_t(circle), -1);
  // The first X value of a circle is its radius in frame units, scaled here to pixels so that the
  // offsets below are screen distances.
  const double radius = GetFieldDataValue(circle->GeomData.XGeomData, 0) *
                        GetXScaleFactor(CoordSys_Frame, CoordSys_Screen);
  const double hx = HalfHandleX(), hy = HalfHandleY();
  struct Case {
    const char *What;
    PickListEntry_t Entry;
    double X, Y;
    Boolean_t Hit;
  } cases[] = {
      {"frame interior", frame, (f.Left + f.Right) / 2, (f.Top + f.Bottom) / 2, false},
      {"frame border band", frame, f.Left + 1.5 * hx, (f.Top + f.Bottom) / 2, true},
      {"frame header line", frame, (f.Left + f.Right) / 2, f.Top - hy, true},
      {"beyond the band", frame, f.Left - 3 * hx, (f.Top + f.Bottom) / 2, false},
      {"rectangle interior", r, FX(0.7), FY(0.675), false},
      {"rectangle edge", r, FX(0.6), FY(0.675), true},
      {"circle centre", c, FX(0.3), FY(0.3), false},
      {"inside the circle", c, FX(0.3) + radius / 2, FY(0.3), false},
      {"on the circle", c, FX(0.3) + radius, FY(0.3), true},
      {"just outside it", c, FX(0.3) + radius + 2, FY(0.3), true},
      {"outside it", c, FX(0.3) + radius + 3 * hy, FY(0.3), false},
  };
  for (const Case &k : cases)
    EXPECT_EQ(Hits(k.Entry, k.X, k.Y), k.Hit) << k.What;
}

TEST_F(HitTestTest, HandleCodesOverThePickList) {
  const ScreenBox_s f = FrameOnScreen(CurFrame);
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Frame, intptr_t(CurFrame))));
  EXPECT_EQ(HitTestPickList(f.Left, f.Top, nullptr), PointerStyle_UpperLeft);
  EXPECT_EQ(HitTestPickList(f.Right, f.Bottom, nullptr), PointerStyle_LowerRight);
  EXPECT_EQ(HitTestPickList(f.Left, (f.Top + f.Bottom) / 2, nullptr), PointerStyle_Left);
  EXPECT_EQ(HitTestPickList((f.Left + f.Right) / 2, (f.Top + f.Bottom) / 2, nullptr),
            PointerStyle_Select);

  Rect_s small{1.0, 3.0, 3.0, 1.0};
  Frame_s *first = CurFrame;
  ASSERT_TRUE(CreateNewFrame(&small, false));
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Frame, intptr_t(CurFrame))));
  int32_t index = -1;
  // (1, 1) is a corner of the new frame, where a single picked frame would give a resizing code.
  // With two entries picked the code is the moving one, and index reports the second entry,
  // counted from 0.
  EXPECT_EQ(HitTestPickList(SX(1.0), SY(1.0), &index), PointerStyle_AllDirections)
      << "a corner of one of two picked frames moves both";
  EXPECT_EQ(index, 1);
  (void)first;
}

TEST_F(HitTestTest, AxisLineMovesInSelectModeAndDragsAcrossInAdjustMode) {
  double x1, y1, x2, y2, a1, b1, a2, b2;
  ASSERT_TRUE(AxisLineOnScreen('X', 0, &x1, &y1, &x2, &y2));
  ASSERT_TRUE(AxisLineOnScreen('Y', 0, &a1, &b1, &a2, &b2));
  // A quarter along each line, away from the grid area's middle handles.
  const double xMidX = x1 + (x2 - x1) / 4, yMidY = b1 + (b2 - b1) / 4;

  CurrentMouseMode = Mouse_Select;
  ASSERT_TRUE(AddPickedObject(MakeAxisPickEntry(0, 'X', 0)));
  EXPECT_EQ(HitTestPickList(xMidX, y1, nullptr), PointerStyle_AllDirections);
  // The select-mode entry has to go before the next one is added, or two picked objects would be
  // tested at once.
  ClearPickList(false, true);

  CurrentMouseMode = Mouse_Adjust;
  ASSERT_TRUE(AddPickedObject(MakeAxisPickEntry(1, 'X', 0)));
  EXPECT_EQ(HitTestPickList(xMidX, y1, nullptr), PointerStyle_UpDown);
  EXPECT_EQ(HitTestPickList(x1, y1, nullptr), PointerStyle_Left);
  ClearPickList(false, true);
  ASSERT_TRUE(AddPickedObject(MakeAxisPickEntry(1, 'Y', 0)));
  EXPECT_EQ(HitTestPickList(a1, yMidY, nullptr), PointerStyle_LeftRight);
}

} // namespace
