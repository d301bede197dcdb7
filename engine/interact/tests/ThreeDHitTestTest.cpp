// Hit testing beyond plain 2D objects: in a 3D frame the axis box, the
// orientation axis, 3D line segments and zones through the view; in a 2D
// frame the reference vector and a point inside a finite-element cell.
#include "InteractFixture.h"

#include "engine/frame/Redraw.h"
#include "engine/view/ThreeDView.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/PickHandles.h"
#include "engine/interact/Picking.h"
#include "engine/settings/StyleCore.h"

#include <cmath>

namespace {

class ThreeDHitTestTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    // A 3 x 3 x 3 block over 0..2 in X, Y and Z.
    std::ofstream out(Root / "block.dat");
    out << "VARIABLES = X Y Z\nZONE T=\"block\", I=3, J=3, K=3, F=POINT\n";
    for (int k = 0; k < 3; k++)
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
          out << i << " " << j << " " << k << "\n";
    // Closing flushes the stream; the macro below reads the file and would otherwise find it
    // incomplete.
    out.close();
    // The attached geometry is one line of two points, the diagonal of the block's top face from
    // (0, 0, 2) to (2, 2, 2).
    StartWith("$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n"
              "$!ATTACHGEOM GEOMTYPE = LINESEGS3D RAWDATA\n1\n2\n0 0 2\n2 2 2\n");
    // The redraw comes first so that the transforms and the rotation matrix are set up from a
    // drawn frame. Project depends on both.
    ASSERT_TRUE(RedrawFrame(true, false, false, false));
    SetupFrameTransform();
    ComputeViewRotationMatrix();
  }

  // A data position on the screen, through the view.
  static void Project(double X, double Y, double Z, double *SX, double *SY) {
    // The call overwrites its arguments with eye coordinates, so the two lines after it transform
    // the viewed position and not the data position. The depth left in Z is not needed on the
    // screen.
    TransformXYZToEye(&X, &Y, &Z, true, CurFrame->GlobalThreeD.DrawInPerspective);
    *SX = TransformXCoord(CoordSys_Grid, CoordSys_Screen, X);
    *SY = TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y);
  }

  static PickListEntry_t Found(double X, double Y) {
    PickListEntry_t e;
    // The return value is dropped because a miss shows in the entry itself, as PickObject_None.
    FindObjectAtPoint(X, Y, &e);
    return e;
  }
};

TEST_F(ThreeDHitTestTest, ObjectsOfAThreeDFrame) {
  // A geometry's pick entry holds the record's address, so the pointer is kept for comparing with
  // Object.
  const GeomRecord_s *line = CurFrame->GeomList;
  ASSERT_NE(line, nullptr);
  double lx1, ly1, lx2, ly2;
  Project(0, 0, 2, &lx1, &ly1);
  Project(2, 2, 2, &lx2, &ly2);
  const double hx = HalfHandleX();
  // The middle of the X axis's box edge.
  XYZ_s start, end;
  // The edge that carries the axis is read from the frame, so the test follows whichever one is in
  // use.
  GetThreeDBoxEdge('X', CurFrame->ThreeDAxis.XEdge, &start, &end);
  double ax, ay;
  Project((start.X + end.X) / 2, (start.Y + end.Y) / 2, (start.Z + end.Z) / 2, &ax, &ay);
  ScreenBox_s orient;
  ASSERT_TRUE(OrientationAxisOnScreen(&orient));
  double nx, ny; // a corner node of the block
  // With i = 2, j = 0 and k = 0 this is node 2, the SubIndex expected below when data points may
  // be selected.
  Project(2, 0, 0, &nx, &ny);

  // A quarter of the way along the line, the first end is nearer, so adjust mode reports point 0.
  // In select mode the line is hit as a whole and SubIndex is -1. The last row probes close to the
  // lower left corner of the work area.
  struct Case {
    const char *What;
    int32_t Mode;
    Boolean_t AllowPoints;
    double X, Y;
    int32_t Kind;
    intptr_t Object;
    int32_t SubIndex;
  } cases[] = {
      {"a 3D line segment", Mouse_Select, false, (lx1 + lx2) / 2, (ly1 + ly2) / 2, PickObject_Geom,
       intptr_t(line), -1},
      {"its nearer end in adjust mode", Mouse_Adjust, false, lx1 + (lx2 - lx1) / 4,
       ly1 + (ly2 - ly1) / 4, PickObject_Geom, intptr_t(line), 0},
      {"the orientation axis", Mouse_Select, false, (orient.Left + orient.Right) / 2,
       (orient.Top + orient.Bottom) / 2, PickObject_ThreeDOrientationAxis, 0, 0},
      {"the X axis line", Mouse_Adjust, false, ax, ay, PickObject_Axis,
       MakeAxisPickEntry(1, 'X', 0).Object, MakeAxisPickEntry(1, 'X', 0).SubIndex},
      {"a node of the block", Mouse_Adjust, true, nx, ny, PickObject_Zone, 0, 2},
      {"nothing far from the box", Mouse_Adjust, false, 2 * hx, Height - 2 * hx, PickObject_None, 0,
       -1},
  };
  for (const Case &c : cases) {
    // The outcome depends on the mouse mode and the data point setting as well as on the position.
    // Both are globals, so they are set for each case and nothing carries over from the one
    // before.
    CurrentMouseMode = MouseMode_e(c.Mode);
    GlobalStyle.Interface.AllowDataPointSelect = c.AllowPoints;
    const PickListEntry_t e = Found(c.X, c.Y);
    EXPECT_EQ(e.ObjectType, c.Kind) << c.What;
    // A miss has no object to compare, and after a wrong kind the remaining checks would add
    // nothing but noise.
    if (c.Kind == PickObject_None || e.ObjectType != c.Kind)
      continue;
    // The orientation axis has its SubIndex checked but not its Object; the 0 in that row is a
    // filler.
    if (c.Kind != PickObject_ThreeDOrientationAxis) {
      EXPECT_EQ(e.Object, c.Object) << c.What;
    }
    EXPECT_EQ(e.SubIndex, c.SubIndex) << c.What;
  }
}

TEST_F(ThreeDHitTestTest, PickedThreeDAxisAndZoneKeepThePlainCursor) {
  XYZ_s start, end;
  GetThreeDBoxEdge('X', CurFrame->ThreeDAxis.XEdge, &start, &end);
  double ax, ay;
  Project((start.X + end.X) / 2, (start.Y + end.Y) / 2, (start.Z + end.Z) / 2, &ax, &ay);
  CurrentMouseMode = Mouse_Adjust;
  // Puts the axis on the pick list directly, without a mouse click, so the checks below cover the
  // hit test on picked objects alone.
  ASSERT_TRUE(AddPickedObject(MakeAxisPickEntry(1, 'X', 0)));
  int32_t index = -1, code = 0;
  EXPECT_TRUE(HitTestPickedObject(ax, ay, PickObjects[0], &code));
  // The index starts at -1, so the 0 expected next proves that the call filled in the entry's
  // place in the list.
  EXPECT_EQ(HitTestPickList(ax, ay, &index), PointerStyle_Adjust);
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(HitTestPickedObject(2 * HalfHandleX(), 2 * HalfHandleY(), PickObjects[0], &code));

  // Its handles mark the axis edges' ends and come off again.
  const std::vector<gdi::COLORREF> marked = Surface->Pixels();
  SaveScreenshot("three-d-axis-handles");
  // Drawing the handles a second time undoes the first, so the pixels must differ after one call
  // and match the saved ones after two. An odd number of calls would leave the screen changed.
  DrawAllPickHandles();
  EXPECT_NE(marked, Surface->Pixels());
  DrawAllPickHandles();
  EXPECT_EQ(marked, Surface->Pixels());
}

TEST_F(ThreeDHitTestTest, RegionAroundTheAxisBoxPicksTheGridAreaAndTheZone) {
  const ScreenBox_s f = FrameOnScreen(CurFrame);
  struct Case {
    const char *What;
    double X1, Y1, X2, Y2;
    Boolean_t Picked;
  } cases[] = {
      {"the whole frame", ScreenToPaperX(f.Left), ScreenToPaperY(f.Bottom), ScreenToPaperX(f.Right),
       ScreenToPaperY(f.Top), true},
      {"its upper left quarter", ScreenToPaperX(f.Left), ScreenToPaperY((f.Top + f.Bottom) / 2),
       ScreenToPaperX((f.Left + f.Right) / 2), ScreenToPaperY(f.Top), false},
  };
  CurrentMouseMode = Mouse_Select;
  for (const Case &c : cases) {
    // Without clearing, picks from the first case would still be counted in the second, which
    // expects an empty list.
    ClearPickList(false, true);
    PickAllSpec_t spec;
    spec.SelectGridArea = spec.SelectZones = true;
    // The specification gets its low and high limits in order whichever way the axes run. Paper Y
    // grows downward here, so the bottom edge listed first in the cases is the larger value.
    spec.X1 = std::min(c.X1, c.X2), spec.X2 = std::max(c.X1, c.X2);
    spec.Y1 = std::min(c.Y1, c.Y2), spec.Y2 = std::max(c.Y1, c.Y2);
    EXPECT_EQ(PickAddAllInRect(false, &spec, false), c.Picked) << c.What;
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < NumPickObjects; i++)
      kinds.push_back(PickObjects[i].ObjectType);
    // The comparison covers order too: the axis must be added before the zone.
    const std::vector<int32_t> expected =
        c.Picked ? std::vector<int32_t>{PickObject_Axis, PickObject_Zone} : std::vector<int32_t>{};
    EXPECT_EQ(kinds, expected) << c.What;
    if (!c.Picked)
      continue;
    // The picked zone's handles mark the corners of its box: drawing them
    // all twice leaves the work area as it was.
    const std::vector<gdi::COLORREF> marked = Surface->Pixels();
    SaveScreenshot("three-d-zone-handles");
    DrawAllPickHandles();
    EXPECT_NE(marked, Surface->Pixels()) << c.What;
    DrawAllPickHandles();
    EXPECT_EQ(marked, Surface->Pixels()) << c.What;
  }
}

class FieldHitTestTest : public InteractTest {
protected:
  static PickListEntry_t Found(double X, double Y) {
    PickListEntry_t e;
    FindObjectAtPoint(X, Y, &e);
    return e;
  }
  static void GridToScreen(double X, double Y, double *SX, double *SY) {
    *SX = TransformXCoord(CoordSys_Grid, CoordSys_Screen, X);
    *SY = TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y);
  }
};

TEST_F(FieldHitTestTest, PointInsideAFiniteElementCellHitsItsZone) {
  // One quadrilateral over 0..4, so its middle is far from every node.
  std::ofstream(Root / "quad.dat") << "VARIABLES = X Y\nZONE N=4 E=1 F=FEPOINT ET=QUADRILATERAL\n"
                                      "0 0\n4 0\n4 4\n0 4\n1 2 3 4\n";
  // The element's middle at (2, 2) is about 2.8 units from each corner, so a hit there can't come
  // from a nearby node. It has to come from testing whether the point lies inside the cell.
  StartWith("$!READDATASET '\"quad.dat\"'\n$!FRAMEMODE = TWOD\n");
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  SetupFrameTransform();
  double mx, my, nx, ny;
  GridToScreen(2, 2, &mx, &my);
  GridToScreen(4, 4, &nx, &ny);
  struct Case {
    const char *What;
    int32_t Mode;
    double X, Y;
    int32_t Kind;
  } cases[] = {
      {"the element's middle in select mode", Mouse_Select, mx, my, PickObject_Zone},
      {"the element's middle in adjust mode", Mouse_Adjust, mx, my, PickObject_None},
      {"a node in adjust mode", Mouse_Adjust, nx, ny, PickObject_Zone},
  };
  // Switched on for all three cases, so the difference between them comes from the mouse mode and
  // position. Select mode accepts the inside of the cell, adjust mode needs a node.
  GlobalStyle.Interface.AllowDataPointSelect = true;
  for (const Case &c : cases) {
    CurrentMouseMode = MouseMode_e(c.Mode);
    const PickListEntry_t e = Found(c.X, c.Y);
    EXPECT_EQ(e.ObjectType, c.Kind) << c.What;
    if (e.ObjectType == PickObject_Zone) {
      EXPECT_EQ(e.Object, 0) << c.What;
    }
  }
  CurrentMouseMode = Mouse_Adjust;
  // Node numbers start at 0 here, while the file's connectivity line counts from 1: (4, 4) is the
  // third node listed.
  EXPECT_EQ(Found(nx, ny).SubIndex, 2) << "the node at (4, 4)";
}

TEST_F(FieldHitTestTest, ReferenceVectorIsHitAlongItsDiagonalAndCanBePicked) {
  // Writes the data file that the macro reads, so it has to run before StartWith.
  WriteZone();
  StartWith("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
            "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 3\n"
            "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWVECTOR = YES\n"
            "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.1\n"
            "$!GLOBALTWODVECTOR REFVECTOR{SHOW = YES MAGNITUDE = 20}\n"
            "$!GLOBALTWODVECTOR REFVECTOR{XYPOS{X = 30 Y = 8}}\n");
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  SetupFrameTransform();
  double x1, y1, x2, y2;
  ASSERT_TRUE(RefVectorOnScreen(&x1, &y1, &x2, &y2));
  // Guards the checks below: on a very short vector, the middle would be too close to the ends to
  // show that the line itself is hit.
  ASSERT_GT(std::hypot(x2 - x1, y2 - y1), 8 * HalfHandleX()) << "a vector long enough to test";
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  EXPECT_EQ(Found(mx, my).ObjectType, PickObject_ReferenceVector);
  // Off the diagonal by more than twice the tolerance, across its length.
  const double len = std::hypot(x2 - x1, y2 - y1);
  // The shift runs along the unit normal (-(y2 - y1), x2 - x1) / len. For a level vector that is
  // (0, 1) or (0, -1), so the position moves straight off the line while staying level with its
  // middle.
  const double off = 5 * HalfHandleX();
  EXPECT_NE(Found(mx - off * (y2 - y1) / len, my + off * (x2 - x1) / len).ObjectType,
            PickObject_ReferenceVector);

  // Picked through the macro command at a paper position.
  ASSERT_TRUE(Run("$!PICK ADD X = " + std::to_string(ScreenToPaperX(mx)) +
                  " Y = " + std::to_string(ScreenToPaperY(my)) + "\n"));
  // The command takes paper units, so the screen position was converted first. Exactly one entry
  // shows that nothing else near the vector was picked with it.
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_ReferenceVector);
  int32_t code = 0;
  EXPECT_TRUE(HitTestPickedObject(mx, my, PickObjects[0], &code));
  // The code is the pointer style to show over the picked object. For the reference vector it is
  // the one for moving in all directions, unlike the plain adjust pointer over a picked 3D axis.
  EXPECT_EQ(code, PointerStyle_AllDirections);
}

} // namespace
