// Picking at a point (plain, collecting and digging clicks, $!PICK ADD) and
// in a region, on a started engine.
#include "InteractFixture.h"

#include "engine/action/MacroRecord.h"
#include "engine/frame/Annotations.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/frame/Redraw.h"
#include "engine/text/TextDrawing.h"
#include "engine/interact/Picking.h"
#include "engine/render/ContourLabels.h"

#include <algorithm>
#include <sstream>

namespace {

// Picks objects by position on a started engine: PickAtPosition takes a screen point with flags
// for collecting and digging, $!PICK ADD a point in paper inches, and PickAddAllInRect a rectangle
// in paper inches. The tests work out where an object lies, convert that into the units of the
// call, pick, and then look at the pick list, the status pane, the messages and the broadcasts.
// Where axis ranges or drawn boxes matter, the frame is redrawn before positions are computed.
// SetUp provides a zone of five columns and a stack of overlapping objects for the digging test.
class PickingTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    WriteZone();
    // A text over a rectangle over the frame's left border; a second text.
    StartWith("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
              "$!TWODAXIS XDETAIL{TITLE{TITLEMODE = USETEXT}}\n"
              "$!TWODAXIS XDETAIL{TITLE{TEXT = 'Distance'}}\n"
              "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
              "XYZPOS { X = 0 Y = 30 } RAWDATA\n20 40\n"
              "$!ATTACHTEXT XYPOS { X = 0.2 Y = 50 } TEXT = 'On the border'\n"
              "$!ATTACHTEXT XYPOS { X = 60 Y = 90 } TEXT = 'Second'\n");
  }
  // Meant for 0 and 1, the two texts from SetUp; the list order is the order in which they were
  // attached.
  static TextRecord_s *Text(int N) {
    return N == 0 ? CurFrame->TextList : CurFrame->TextList->Next;
  }
  // The middle of a text's box.
  static void TextMiddle(int N, double *X, double *Y) {
    // Opposite corners are averaged, which gives the middle for a turned box too.
    double x[4], y[4];
    GetTextBoxCorners(Text(N), true, x, y);
    *X = (x[0] + x[2]) / 2, *Y = (y[0] + y[2]) / 2;
  }
};

TEST_F(PickingTest, AddOnEmptyPaperEmptiesTheList) {
  double x, y;
  TextMiddle(1, &x, &y);
  // Puts an object in the list first, so that there is something to empty; its broadcasts are then
  // cleared.
  PickAtPosition(x, y, false, false);
  ASSERT_EQ(NumPickObjects, 1);
  Broadcasts().clear();
  ASSERT_TRUE(Run("$!PICK ADD X = 0.5 Y = 0.5\n"));
  EXPECT_EQ(NumPickObjects, 0);
  // The emptying is announced before the selection, and a point that hits nothing raises no
  // message.
  EXPECT_EQ(Broadcasts(),
            (std::vector<StateChange_e>{StateChange_PickListCleared, StateChange_PickSelection}));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

TEST_F(PickingTest, CollectingTogglesAndKeepsAxisTitlesAlone) {
  double x0, y0, x1, y1;
  TextMiddle(0, &x0, &y0);
  TextMiddle(1, &x1, &y1);
  PickAtPosition(x0, y0, false, false);
  PickAtPosition(x1, y1, true, false);
  ASSERT_EQ(NumPickObjects, 2);
  // A collecting click on an object that is already picked takes it out, and the second text moves
  // up to the first slot.
  PickAtPosition(x0, y0, true, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].Object, intptr_t(Text(1)));

  // The rectangle, then the X axis title with shift: refused.
  ClearPickList(false, true);
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Geom, intptr_t(CurFrame->GeomList), -1)));
  double tx[4], ty[4];
  ASSERT_TRUE(GetAxisTitleBox('X', 0, tx, ty));
  // The title box is converted with SX and SY into the screen units that PickAtPosition expects.
  PickAtPosition(SX((tx[0] + tx[2]) / 2), SY((ty[0] + ty[2]) / 2), true, false);
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Only allowed to select an axis title by itself"});
  // The refusal leaves the earlier pick in place, although the click did hit the title.
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Geom);
}

TEST_F(PickingTest, DiggingGoesDownThroughTextGeometryAndFrame) {
  double x[4], y[4];
  GetTextBoxCorners(Text(0), true, x, y);
  // One unit inside the text's left edge. There the text, the left side of the rectangle and the
  // left border of the frame are all within reach of a single point.
  const double px = std::min(x[0], x[2]) + 1, py = (y[0] + y[2]) / 2;
  // Each click at the unchanged point goes one object deeper, and after the frame it starts again
  // with the text.
  const std::vector<int32_t> expected = {PickObject_Text, PickObject_Geom, PickObject_Frame,
                                         PickObject_Text};
  std::vector<int32_t> picked;
  for (size_t click = 0; click < expected.size(); click++) {
    PickAtPosition(px, py, false, true);
    // A digging click replaces the pick; it does not collect.
    ASSERT_EQ(NumPickObjects, 1) << click;
    picked.push_back(PickObjects[0].ObjectType);
  }
  EXPECT_EQ(picked, expected);
}

TEST_F(PickingTest, ClickingALowerFrameBringsItToTheTopPicked) {
  Frame_s *lower = CurFrame;
  Rect_s upper{5.0, 6.0, 9.0, 2.0};
  ASSERT_TRUE(CreateNewFrame(&upper, false));
  ASSERT_NE(CurFrame, lower);
  // Creating the frame changed the current one, so the transform is set up again before screen
  // positions are taken.
  SetupFrameTransform();
  const ScreenBox_s f = FrameOnScreen(lower);
  // The corner of the lower frame hits its border.
  PickAtPosition(f.Left, f.Bottom, false, false);
  EXPECT_EQ(CurFrame, lower);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Frame);
  EXPECT_EQ(PickObjects[0].Object, intptr_t(lower));
}

TEST_F(PickingTest, RegionOverEmptyPaperSelectsNothing) {
  PickAllSpec_t spec;
  spec.SelectText = spec.SelectGeoms = spec.SelectFrames = true;
  spec.X1 = 0.05, spec.Y1 = 0.05, spec.X2 = 0.2, spec.Y2 = 0.2;
  // The call gets a pointer it could write through, so the trial works on a copy and the settings
  // stay intact for the real call.
  PickAllSpec_t test = spec;
  // With the first argument true the call tells whether anything would be picked and raises no
  // message; with false the same empty region is reported to the user.
  EXPECT_FALSE(PickAddAllInRect(true, &test, false));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  Broadcasts().clear();
  EXPECT_FALSE(PickAddAllInRect(false, &spec, false));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No objects were selected"});
  EXPECT_EQ(std::count(Broadcasts().begin(), Broadcasts().end(), StateChange_PickListChanged), 0);
}

TEST_F(PickingTest, RegionOverHalfAZonePicksItsPointsInAdjustModeOnly) {
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  GlobalStyle.Interface.AllowDataPointSelect = true;
  // Grid X 0..2 of 0..4, every Y: three of the five columns.
  PickAllSpec_t spec;
  spec.SelectZones = true;
  // A margin of 0.1 around the wanted points keeps those on the edge of the region from depending
  // on rounding.
  spec.X1 = TransformXCoord(CoordSys_Grid, CoordSys_Paper, -0.1);
  spec.X2 = TransformXCoord(CoordSys_Grid, CoordSys_Paper, 2.1);
  // Paper Y runs down, so the larger grid value gives the smaller paper value and belongs in Y1.
  spec.Y1 = TransformYCoord(CoordSys_Grid, CoordSys_Paper, 4.1);
  spec.Y2 = TransformYCoord(CoordSys_Grid, CoordSys_Paper, -0.1);
  ASSERT_LT(spec.Y1, spec.Y2);

  CurrentMouseMode = Mouse_Select;
  PickAllSpec_t select = spec;
  // In select mode a zone that lies only partly in the region is not picked.
  EXPECT_FALSE(PickAddAllInRect(false, &select, false));
  EXPECT_EQ(NumPickObjects, 0);

  CurrentMouseMode = Mouse_Adjust;
  Broadcasts().clear();
  EXPECT_TRUE(PickAddAllInRect(false, &spec, false));
  // Three columns of five points each.
  EXPECT_EQ(NumPickObjects, 15);
  // Points are numbered row by row, five to a row, so the remainder is the column; columns 0 to 2
  // lie in the region.
  for (int32_t i = 0; i < NumPickObjects; i++)
    EXPECT_LE(PickObjects[i].SubIndex % 5, 2) << PickObjects[i].SubIndex;
  // Fifteen entries were added, but the change is announced once.
  EXPECT_EQ(Broadcasts(), std::vector<StateChange_e>{StateChange_PickListChanged});

  // A colour filter that the zone's mesh does not draw in passes it over.
  ClearPickList(false, true);
  spec.UseColorFilter = true;
  spec.ColorFilter = 3;
  EXPECT_FALSE(PickAddAllInRect(false, &spec, false));
  spec.ColorFilter = CurFrame->FieldAttributes[0]->Mesh.Color;
  EXPECT_TRUE(PickAddAllInRect(false, &spec, false));
  EXPECT_EQ(NumPickObjects, 15);
}

// The status line with the pointer on a picked object that a drag moves.
constexpr const char *MoveHint = "Move the object(s).  'V','H' or 'A' to restrict";

TEST_F(PickingTest, StreamtraceStartsArePickedAtTheirPointAndInARegion) {
  // The starting points are written straight into the frame: one at (1, 1), the other at (3, 3).
  CurFrame->Streams.TwoD.resize(2);
  CurFrame->Streams.TwoD[0].X = CurFrame->Streams.TwoD[0].Y = 1;
  CurFrame->Streams.TwoD[1].X = CurFrame->Streams.TwoD[1].Y = 3;
  // The axis ranges are fitted to the data when the frame is drawn.
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  PickAtPosition(TransformXCoord(CoordSys_Grid, CoordSys_Screen, 3),
                 TransformYCoord(CoordSys_Grid, CoordSys_Screen, 3), false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_StreamtracePosition);
  // Streamtrace entries hold the index of the start, here the second, and not an address.
  EXPECT_EQ(PickObjects[0].Object, 1);
  // The pick announced the object; the pointer now on it tells what a
  // drag does.
  EXPECT_EQ(StatusPaneText(0), MoveHint);

  ClearPickList(false, true);
  PickAllSpec_t spec;
  spec.SelectStreamtraces = true;
  // The region from 0.5 to 1.5 in both directions encloses the start at (1, 1) and leaves out the
  // one at (3, 3).
  spec.X1 = TransformXCoord(CoordSys_Grid, CoordSys_Paper, 0.5);
  spec.X2 = TransformXCoord(CoordSys_Grid, CoordSys_Paper, 1.5);
  spec.Y1 = TransformYCoord(CoordSys_Grid, CoordSys_Paper, 1.5);
  spec.Y2 = TransformYCoord(CoordSys_Grid, CoordSys_Paper, 0.5);
  EXPECT_TRUE(PickAddAllInRect(false, &spec, false));
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].Object, 0);
}

TEST_F(PickingTest, ContourLegendIsPickedInsideItsBox) {
  // The legend belongs to the contours, so the contour layer, its variable and three levels are
  // set before it is shown.
  ASSERT_TRUE(Run("$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
                  "$!CONTOURLEVELS NEW RAWDATA\n3\n2\n4\n6\n"
                  "$!GLOBALCONTOUR LEGEND{SHOW = YES}\n"));
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  ScreenBox_s box;
  // Asked for after the redraw, so that the box fits the settings just made; a false result means
  // there is no box to click.
  ASSERT_TRUE(LegendOnScreen(PickObject_ContourLegend, &box));
  PickAtPosition((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_ContourLegend);
  // The pick announced the object; the pointer now on it tells what a
  // drag does.
  EXPECT_EQ(StatusPaneText(0), MoveHint);
}

TEST_F(PickingTest, ReferenceScatterSymbolIsPickedInsideItsBox) {
  CurFrame->FieldLayers.ShowScatter = true;
  // Both the scatter layer and the reference symbol itself are switched on before its box is asked
  // for.
  CurFrame->GlobalScatter.RefScatSymbol.Show = true;
  CurFrame->GlobalScatter.RelativeSize = 0.5; // grid units per unit of magnitude
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  ScreenBox_s box;
  ASSERT_TRUE(RefScatterSymbolOnScreen(&box));
  PickAtPosition((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_ReferenceScatterSymbol);
  // The pick announced the object; the pointer now on it tells what a
  // drag does.
  EXPECT_EQ(StatusPaneText(0), MoveHint);
}

TEST_F(PickingTest, ClickInsideAZoneCellPicksTheZoneInSelectMode) {
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  CurrentMouseMode = Mouse_Select;
  PickAtPosition(TransformXCoord(CoordSys_Grid, CoordSys_Screen, 1.6),
                 TransformYCoord(CoordSys_Grid, CoordSys_Screen, 1.4), false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Zone);
  EXPECT_EQ(PickObjects[0].Object, 0);
  // Rows of five points: row 1, column 2 is index 7. The click at (1.6, 1.4) is 0.4 away from that
  // point in each direction.
  EXPECT_EQ(PickObjects[0].SubIndex, 1 * 5 + 2) << "the nearest point, (2, 1)";
  EXPECT_EQ(StatusPaneText(0), "Zone 1 (grid) selected");

  // In adjust mode only a data point is hit, and only when that is allowed.
  CurrentMouseMode = Mouse_Adjust;
  GlobalStyle.Interface.AllowDataPointSelect = true;
  // The same point as before now lies too far from any data point, and this plain click also
  // empties the list of the zone picked earlier.
  PickAtPosition(TransformXCoord(CoordSys_Grid, CoordSys_Screen, 1.6),
                 TransformYCoord(CoordSys_Grid, CoordSys_Screen, 1.4), false, false);
  EXPECT_EQ(NumPickObjects, 0);
  // One pixel beside the point (2, 1) still counts as a hit.
  PickAtPosition(TransformXCoord(CoordSys_Grid, CoordSys_Screen, 2) + 1,
                 TransformYCoord(CoordSys_Grid, CoordSys_Screen, 1), false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].SubIndex, 1 * 5 + 2);
}

TEST_F(PickingTest, ContourLabelsArePickedOnTheirTextAndLeaveWithIt) {
  ASSERT_TRUE(Run("$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
                  "$!CONTOURLEVELS NEW RAWDATA\n3\n2\n4\n6\n"));
  CurFrame->GlobalContour.Labels.Show = true;
  ASSERT_TRUE(AddContourLabel(1.5, 2.5, 0, false));
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  // This address is what the pick entry holds; it may be used until RemoveContourLabel below.
  const ContourLabel *label = ContourLabelList(CurFrame);
  double cx, cy, x[4], y[4], height;
  ASSERT_TRUE(ContourLabelOnScreen(label, &cx, &cy, x, y, &height));
  PickAtPosition(cx, cy, false, false);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_ContourLabel);
  EXPECT_EQ(PickObjects[0].Object, intptr_t(label));
  // The pick announced the object; the pointer now on it tells what a
  // drag does.
  EXPECT_EQ(StatusPaneText(0), MoveHint);

  ClearPickList(false, true);
  PickAllSpec_t spec;
  spec.SelectContourLabels = true;
  // The smallest and largest corner are searched because the text may be turned, and five pixels
  // are added so that the whole label lies inside the region.
  spec.X1 = ScreenToPaperX(*std::min_element(x, x + 4) - 5);
  spec.X2 = ScreenToPaperX(*std::max_element(x, x + 4) + 5);
  spec.Y1 = ScreenToPaperY(*std::min_element(y, y + 4) - 5);
  spec.Y2 = ScreenToPaperY(*std::max_element(y, y + 4) + 5);
  EXPECT_TRUE(PickAddAllInRect(false, &spec, false));
  ASSERT_EQ(NumPickObjects, 1);

  RemoveContourLabel(label);
  EXPECT_EQ(NumPickObjects, 0) << "the pick list lets go of a deleted label";
}

TEST_F(PickingTest, MouseModeOfPickingIsRecordedOnce) {
  const auto path = (Root / "rec.mcr").string();
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  ASSERT_TRUE(Run("$!PICK SETMOUSEMODE MOUSEMODE = ADJUST\n"));
  // Recording is ended first, so that the file is complete when it is read back.
  ASSERT_TRUE(EndMacroRecording(false));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string recorded = text.str();
  size_t count = 0;
  // Steps on from each hit by one character until find reports no further one.
  for (size_t at = recorded.find("$!PICK SETMOUSEMODE"); at != std::string::npos;
       at = recorded.find("$!PICK SETMOUSEMODE", at + 1))
    count++;
  EXPECT_EQ(count, 2u) << recorded;
  EXPECT_EQ(CurrentMouseMode, Mouse_Adjust);
}

} // namespace
