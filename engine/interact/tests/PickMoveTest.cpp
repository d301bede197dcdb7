// SHIFT and MAGNIFY of picked frames, texts and geometries run as $!PICK
// commands, with their refusals, and the attached macro functions.
#include "PickEditFixture.h"

#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/frame/PaperView.h"
#include "engine/gui/StateChange.h"
#include "engine/interact/PickMove.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using pickedit::Errors;

// Runs $!PICK SHIFT, MAGNIFY and EDIT on picked objects and compares positions, sizes and messages
// before and after. A typical test attaches objects by macro, takes them from the frame's lists,
// puts them in the pick list and runs the command; an empty Errors result means that no box was
// raised. Shifts are given in paper inches while texts and geometries store frame units, so
// distances are multiplied by the frame's width first. The outcome also depends on the shared
// CurrentMouseMode, and coordinate conversions made by a test need SetupFrameTransform beforehand.
// Attached macro functions and RemapUnitRange are checked here too.
class PickMoveTest : public pickedit::PickEditFixture {
protected:
  // The new frame becomes the current one, which is how its pointer is obtained. Y1 is the larger
  // Y: (1, 4, 3, 2) is a frame two inches square with its top at 2.
  Frame_s *AddFrame(double X1, double Y1, double X2, double Y2) {
    // Paper inches, Y downward: the lower-left corner, then the upper-right.
    Rect_s r = {X1, Y1, X2, Y2};
    EXPECT_TRUE(CreateNewFrame(&r, false));
    return CurFrame;
  }
  // Returns a copy, so a rectangle read before a command keeps the old edges when the frame moves.
  static Rect_s Position(const Frame_s *F) { return F->FrameLayout.Position; }
};

void ExpectRect(const Rect_s &Actual, const Rect_s &Expected, const std::string &What) {
  EXPECT_NEAR(Actual.X1, Expected.X1, 1e-9) << What;
  EXPECT_NEAR(Actual.Y1, Expected.Y1, 1e-9) << What;
  EXPECT_NEAR(Actual.X2, Expected.X2, 1e-9) << What;
  EXPECT_NEAR(Actual.Y2, Expected.Y2, 1e-9) << What;
}

TEST_F(PickMoveTest, AShiftWithAFramePickedMovesOnlyTheFrames) {
  ASSERT_EQ(Run("$!ATTACHTEXT XYPOS { X = 20 Y = 30 } TEXT = 'T'"), Errors{});
  Frame_s *frame = CurFrame;
  const Rect_s before = Position(frame);
  PickFrame(frame);
  PickText(LastText());
  EXPECT_EQ(Run("$!PICK SHIFT X = 0.5 Y = -0.25"), Errors{});
  ExpectRect(Position(frame),
             {before.X1 + 0.5, before.Y1 - 0.25, before.X2 + 0.5, before.Y2 - 0.25}, "every edge");
  // The text was picked too, but its frame-unit position stays: once a frame is in the list the
  // shift goes to frames, and the text travels on the paper with its frame.
  EXPECT_DOUBLE_EQ(LastText()->XYPos.X, 0.2);
  EXPECT_DOUBLE_EQ(LastText()->XYPos.Y, 0.3);
}

TEST_F(PickMoveTest, TheHandleStyleChoosesTheFrameEdgesThatMove) {
  Frame_s *frame = CurFrame;
  PickFrame(frame);
  struct Case {
    const char *Style;
    // Left, Bottom, Right and Top stand for X1, Y1, X2 and Y2 of the position.
    Boolean_t Left, Bottom, Right, Top;
  } cases[] = {{"ALLDIRECTIONS", true, true, true, true},
               {"LEFT", true, false, false, false},
               {"TOP", false, false, false, true},
               {"LOWERRIGHT", false, true, true, false},
               {"UPPERLEFT", true, false, false, true}};
  // The frame keeps the result of each case, so the starting rectangle is read anew every time.
  // LOWERRIGHT, for example, adds 2 to Y1 and 1 to X2 and leaves the other two edges alone.
  for (const Case &c : cases) {
    const Rect_s b = Position(frame);
    EXPECT_EQ(Run(std::string("$!PICK SHIFT X = 1 Y = 2 POINTERSTYLE = ") + c.Style), Errors{});
    ExpectRect(Position(frame),
               {b.X1 + (c.Left ? 1 : 0), b.Y1 + (c.Bottom ? 2 : 0), b.X2 + (c.Right ? 1 : 0),
                b.Y2 + (c.Top ? 2 : 0)},
               c.Style);
  }
}

TEST_F(PickMoveTest, FrameUnitPositionsStopAtTheFrameEdge) {
  ASSERT_EQ(Run("$!ATTACHTEXT XYPOS { X = 95 Y = 50 } TEXT = 'edge'\n"
                "$!ATTACHGEOM GEOMTYPE = RECTANGLE POSITIONCOORDSYS = GRID XYZPOS { X = 0.9 "
                "Y = 0.5 }\nRAWDATA\n0.1 0.1\n"),
            Errors{});
  TextRecord_s *text = LastText();
  GeomRecord_s *geom = LastGeom();
  PickText(text);
  PickGeom(geom);
  // SHIFT takes paper inches; 0.2 of the frame's width in inches moves a frame-unit position by
  // 0.2.
  const double width = Position(CurFrame).X2 - Position(CurFrame).X1;
  EXPECT_EQ(Run("$!PICK SHIFT X = " + std::to_string(0.2 * width) + " Y = 0"), Errors{});
  EXPECT_DOUBLE_EQ(text->XYPos.X, 1.0) << "0.95 + 0.2 stops at the frame's edge";
  EXPECT_DOUBLE_EQ(text->XYPos.Y, 0.5);
  EXPECT_GT(geom->XYZPos.X, 1.0) << "grid positions are never clamped";
}

TEST_F(PickMoveTest, RefusalsChangeNothing) {
  EXPECT_EQ(Run("$!PICK SHIFT X = 1 Y = 1"), Errors{"No objects to shift"});
  EXPECT_EQ(Run("$!PICK MAGNIFY MAG = 2"), Errors{"Cannot magnify current set of picked objects"});

  // No mouse mode is set here: the refusal rests on the engine starting in select mode.
  Pick(PickObject_Zone, nullptr, 3);
  EXPECT_EQ(Run("$!PICK SHIFT X = 1 Y = 1"),
            Errors{"Not allowed to adjust zones or xymappings when the mouse mode is set to "
                   "SELECTOR"});
  // The zone has to leave the list, or it would take part in the magnifications below.
  ClearPickList(false, true);

  ASSERT_EQ(Run("$!ATTACHTEXT TEXTSHAPE { HEIGHT = 10 } TEXT = 'M'"), Errors{});
  TextRecord_s *text = LastText();
  PickText(text);
  struct Case {
    const char *Mag;
    Boolean_t Accepted;
  } cases[] = {{"40", true}, {"40.5", false}, {"0.04", false}, {"0.05", true}};
  // Both limits, 0.05 and 40, are themselves accepted. The text keeps its height from case to
  // case: 40 times, twice refused, then 0.05 times, which ends at double the starting height.
  for (const Case &c : cases) {
    const double height = text->TextShape.Height;
    EXPECT_EQ(Run(std::string("$!PICK MAGNIFY MAG = ") + c.Mag),
              c.Accepted ? Errors{} : Errors{"Magnification value out of range"})
        << c.Mag;
    // A refused factor must leave the height exactly as it was, not cut it to the nearest limit.
    EXPECT_DOUBLE_EQ(text->TextShape.Height, c.Accepted ? height * std::atof(c.Mag) : height)
        << c.Mag;
  }
}

TEST_F(PickMoveTest, MagnifyingFramesKeepsTheFirstFramesLeftTopCorner) {
  Frame_s *first = AddFrame(1, 4, 3, 2);
  Frame_s *second = AddFrame(4, 6, 5, 5);
  PickFrame(first);
  PickFrame(second);
  EXPECT_EQ(Run("$!PICK MAGNIFY MAG = 2"), Errors{});
  // Left 1 and top 2 stay; width and height grow from 2 to 4, which gives X2 = 1 + 4 = 5 and Y1 =
  // 2 + 4 = 6.
  ExpectRect(Position(first), {1, 6, 5, 2}, "first");
  // left 4 + (4 - 1), top 5 + (5 - 2); twice the size from there
  ExpectRect(Position(second), {7, 10, 9, 8}, "second");
}

TEST_F(PickMoveTest, MagnifyingACircleScalesItsRadiusOnly) {
  ASSERT_EQ(Run("$!ATTACHTEXT POSITIONCOORDSYS = FRAME XYPOS { X = 10 Y = 10 } TEXT = 'A'\n"
                "$!ATTACHGEOM GEOMTYPE = CIRCLE POSITIONCOORDSYS = FRAME XYZPOS { X = 30 Y = 10 }"
                "\nRAWDATA\n5\n"),
            Errors{});
  TextRecord_s *text = LastText();
  GeomRecord_s *circle = LastGeom();
  SetFieldDataValue(circle->GeomData.YGeomData, 0, 7.0); // a value a circle does not read
  // A circle keeps its radius as the first value of the X data.
  const double radius = GetFieldDataValue(circle->GeomData.XGeomData, 0);
  // The text is picked first and so becomes the fixed centre of the magnification; the circle's
  // centre goes from 0.3 to 0.1 + 3 x 0.2 = 0.7. With the order reversed the text would be the one
  // to move.
  PickText(text);
  PickGeom(circle);
  EXPECT_EQ(Run("$!PICK MAGNIFY MAG = 3"), Errors{});
  EXPECT_DOUBLE_EQ(text->XYPos.X, 0.1);
  EXPECT_DOUBLE_EQ(text->XYPos.Y, 0.1);
  EXPECT_NEAR(circle->XYZPos.X, 0.1 + 3 * 0.2, 1e-9) << "three times as far from the text";
  EXPECT_NEAR(circle->XYZPos.Y, 0.1, 1e-9);
  EXPECT_NEAR(GetFieldDataValue(circle->GeomData.XGeomData, 0), 3 * radius, 1e-6);
  EXPECT_DOUBLE_EQ(GetFieldDataValue(circle->GeomData.YGeomData, 0), 7.0);
}

TEST_F(PickMoveTest, AttachedMacroFunctionsRunOnlyLoadedFunctionsByName) {
  // 48 characters is the longest name accepted; one more gives a different message from that for
  // an unknown name.
  const std::string name48(48, 'F'), name49(49, 'F');
  const std::string file = Dir + "quick.mcr";
  // The temporary stream is closed at the end of the statement, so the file is complete when it is
  // loaded.
  std::ofstream(file) << "#!MC 750\n$!MACROFUNCTION NAME = \"" << name48
                      << "\"\n$!ATTACHTEXT TEXT = \"ran |1|\"\n$!ENDMACROFUNCTION\n";
  ASSERT_TRUE(LoadMacroFile(file.c_str(), false, true));
  // Texts is the number of texts the command adds, which shows whether the function ran. Blanks,
  // tabs and newlines between name and parenthesis are passed over. A $! command yields an empty
  // function name and is refused, not executed.
  struct Case {
    std::string Command;
    Errors Messages;
    int Texts;
  } cases[] = {
      {name48 + " \t\n(5)", {}, 1},
      {name49 + " (5)", {"Invalid macro function name."}, 0},
      {"", {"No macro function command is attached"}, 0},
      {"$!SYSTEM 'touch " + Dir + "ran'", {"Invalid Macro Function Name: "}, 0},
      {"Other (1)", {"Invalid Macro Function Name: Other"}, 0},
  };
  for (const Case &c : cases) {
    const int before = CountTexts(CurFrame->TextList);
    // Created inside the loop, so that it holds the boxes of this case alone.
    MessageRecorder recorder;
    RunAttachedMacroFunction(c.Command.c_str());
    Errors errors;
    for (const RecordedBox &box : recorder.Boxes)
      errors.push_back(pickedit::ErrorPart(box.Text));
    EXPECT_EQ(errors, c.Messages) << c.Command;
    EXPECT_EQ(CountTexts(CurFrame->TextList) - before, c.Texts) << c.Command;
  }
  ASSERT_NE(LastText(), nullptr);
  // The argument in parentheses replaced |1| in the function's text.
  EXPECT_STREQ(LastText()->Text, "ran 5");
  // The file would exist if the $!SYSTEM command had been carried out.
  EXPECT_FALSE(std::filesystem::exists(Dir + "ran"));
  EXPECT_FALSE(RunAttachedMacroFunction(nullptr));
}

TEST_F(PickMoveTest, RemapUnitRangeMovesOutsidePointsWithTheNearerEnd) {
  // The range 0.1 to 0.9 is mapped to 0.2 to 1.0. Inside it 0.5 lies halfway and gives 0.6.
  // Outside, 0.05 lies 0.05 below the lower end and stays so, at 0.15, while 0.95 would become
  // 1.05 and is held at 1.
  struct Case {
    double Value, Expected;
  } cases[] = {{0.5, 0.6}, {0.1, 0.2}, {0.9, 1.0}, {0.05, 0.15}, {0.95, 1.0}, {0.0, 0.1}};
  for (const Case &c : cases)
    EXPECT_NEAR(RemapUnitRange(c.Value, 0.1, 0.9, 0.2, 1.0), c.Expected, 1e-12) << c.Value;
  // 0.05 below the new lower end 0 would be -0.05, so the result is limited at this side as well.
  EXPECT_EQ(RemapUnitRange(0.05, 0.1, 0.9, 0.0, 0.8), 0.0) << "raised to 0";
}

} // namespace

namespace {

// The grid area of the current frame in frame units, and its X and Y axis.
struct GridState {
  GridArea_s Area;
  AxisDetail_s X, Y;
};

// Copies the three records, because the shift changes them in place and the old values are needed
// for the comparison.
GridState ReadGrid() {
  return {*GetCurrentGridArea(), *GetAxisRecord('X', 0), *GetAxisRecord('Y', 0)};
}

TEST_F(PickMoveTest, TheGridAreaAndItsAxesFollowTheHandle) {
  WriteZone();
  ASSERT_EQ(Run("$!READDATASET 'grid.dat'\n$!FRAMEMODE = TWOD"), Errors{});
  const Rect_s r = Position(CurFrame);
  const double width = r.X2 - r.X1, height = r.Y2 - r.Y1; // height < 0: paper Y runs down
  struct Case {
    const char *Name;
    // Part 0 is the grid area, whose edges move; part 1 is the axis line, whose position moves.
    int32_t Mode, Part;
    char Letter;
    const char *Style;
    double DX, DY; // frame units
  } cases[] = {{"select, left edge", Mouse_Select, 0, 'X', "LEFT", 0.1, 0},
               {"adjust, right edge", Mouse_Adjust, 0, 'X', "RIGHT", -0.1, 0},
               {"adjust, X axis line up", Mouse_Adjust, 1, 'X', "UPDOWN", 0, 0.05}};
  // Each case restores the area, the ranges and the axis position, since the shift and redraw of
  // the case before altered them.
  for (const Case &c : cases) {
    ClearPickList(false, true);
    CurrentMouseMode = c.Mode;
    ASSERT_TRUE(AddPickedObject(MakeAxisPickEntry(c.Part, c.Letter, 0)));
    GetCurrentGridArea()->X1 = 0.1, GetCurrentGridArea()->X2 = 0.9;
    GetAxisRecord('X', 0)->RangeMin = 0, GetAxisRecord('X', 0)->RangeMax = 8;
    // A Y range for which the redraw after the shift keeps the X range and
    // rescales Y by the dependent axis rule.
    GetAxisRecord('Y', 0)->RangeMin = 0, GetAxisRecord('Y', 0)->RangeMax = 4;
    // Puts the Y axis exactly on the area's left edge at 0.1; the check below is that it follows
    // this edge.
    GetAxisRecord('Y', 0)->AxisPosition = 0.1;
    GetAxisRecord('X', 0)->ShowAxis = GetAxisRecord('Y', 0)->ShowAxis = true;
    const GridState b = ReadGrid();
    // The height is negative, so a positive DY in frame units turns into a negative paper shift,
    // which is upward.
    EXPECT_EQ(Run("$!PICK SHIFT X = " + std::to_string(c.DX * width) +
                  " Y = " + std::to_string(c.DY * height) + " POINTERSTYLE = " + c.Style),
              Errors{})
        << c.Name;
    const GridState a = ReadGrid();
    // Moving the axis line changes its position by 0.05 and must leave the grid area where it was.
    if (c.Part == 1) {
      EXPECT_NEAR(a.X.AxisPosition, b.X.AxisPosition + c.DY, 1e-6) << c.Name;
      EXPECT_EQ(a.Area.X1, b.Area.X1) << c.Name;
      continue;
    }
    // With DX > 0 the left edge goes from 0.1 to 0.2; otherwise the right edge goes from 0.9 to
    // 0.8. The opposite edge stays.
    const double x1 = c.DX > 0 ? 0.2 : 0.1, x2 = c.DX > 0 ? 0.9 : 0.8;
    EXPECT_NEAR(a.Area.X1, x1, 1e-6) << c.Name;
    EXPECT_NEAR(a.Area.X2, x2, 1e-6) << c.Name;
    EXPECT_NEAR(a.Y.AxisPosition, x1, 1e-6) << c.Name << ": the Y axis stays on the edge";
    // Adjust mode keeps the data in place: 0.8 of the span is 7 of the 8.
    // (Select mode rescales the dependent axis instead.)
    if (c.Mode == Mouse_Adjust) {
      // The area shrinks from 0.8 to 0.7 of the frame at an unchanged scale, so the axis ends at 8
      // x 0.7 / 0.8 = 7.
      EXPECT_NEAR(a.X.RangeMax, 7.0, 1e-6) << c.Name;
    }
  }
}

} // namespace

namespace {

TEST_F(PickMoveTest, ShiftingAZonePointChangesItsValuesInAdjustModeOnly) {
  std::ofstream(Dir + "z.dat") << "VARIABLES = X Y\nZONE I=3, J=2, F=POINT\n"
                                  "0 0\n1 0\n2 0\n0 1\n1 1\n2 1\n";
  ASSERT_EQ(Run("$!READDATASET '" + Dir + "z.dat'\n$!FRAMEMODE = TWOD"), Errors{});
  CurFrame->TwoDAxis = {0, 1};
  Broadcasts().clear();
  CurrentMouseMode = Mouse_Adjust;
  Pick(PickObject_Zone, nullptr, 4); // zone 0, the point (1, 1)
  // The scale factors below are read from the current transform, so it has to be set up for this
  // frame and its axes first.
  SetupFrameTransform();
  // Paper inches per grid unit. Multiplying by it makes the command move the point by 0.5 in X and
  // 0.25 in Y of the data, whatever the sign of the Y factor.
  const double perX = GetXScaleFactor(CoordSys_Grid, CoordSys_Paper);
  const double perY = GetYScaleFactor(CoordSys_Grid, CoordSys_Paper);
  EXPECT_EQ(
      Run("$!PICK SHIFT X = " + std::to_string(0.5 * perX) + " Y = " + std::to_string(0.25 * perY)),
      Errors{});
  FieldData_pa x = GetFieldDataPtr(CurFrame->DataSet, 0, 0),
               y = GetFieldDataPtr(CurFrame->DataSet, 0, 1);
  // std::to_string writes six decimals, so the shift is slightly rounded and the values are
  // compared with a tolerance.
  EXPECT_NEAR(GetFieldDataValue(x, 4), 1.5, 1e-5);
  EXPECT_NEAR(GetFieldDataValue(y, 4), 1.25, 1e-5);
  EXPECT_EQ(GetFieldDataValue(x, 3), 0.0) << "the other points stay";
  // One command announces the altered values once, although both X and Y changed.
  EXPECT_EQ(std::count(Broadcasts().begin(), Broadcasts().end(), StateChange_VarValuesAltered), 1);

  CurrentMouseMode = Mouse_Select;
  // The zone point is still in the pick list; the change of mouse mode alone makes the same
  // command a refusal.
  EXPECT_EQ(Run("$!PICK SHIFT X = 1 Y = 1"),
            Errors{"Not allowed to adjust zones or xymappings when the mouse mode is set to "
                   "SELECTOR"});
  EXPECT_NEAR(GetFieldDataValue(x, 4), 1.5, 1e-5);
}

} // namespace

namespace {

TEST_F(PickMoveTest, TheMacroFunctionOfATextUnderThePointRuns) {
  const std::string file = Dir + "quick.mcr";
  std::ofstream(file) << "#!MC 750\n$!MACROFUNCTION NAME = \"Mark\"\n"
                         "$!ATTACHTEXT XYPOS { X = 80 Y = 80 } TEXT = \"ran |1|\"\n"
                         "$!ENDMACROFUNCTION\n";
  ASSERT_TRUE(LoadMacroFile(file.c_str(), false, true));
  // The text stands far from the place where Mark attaches its own, so the new text cannot cover
  // the point that is clicked.
  ASSERT_EQ(Run("$!ATTACHTEXT XYPOS { X = 20 Y = 20 } TEXTSHAPE { HEIGHT = 30 } "
                "MACROFUNCTIONCOMMAND = 'Mark (7)' TEXT = 'click me'"),
            Errors{});
  SetupFrameTransform();
  ComputeRulerGeometry(); // the pick tolerance
  double x[4], y[4];
  GetTextBoxCorners(LastText(), false, x, y);
  // Corners 0 and 2 lie opposite each other, so their mean is the middle of the box; it is rounded
  // because the point is passed in whole pixels.
  const int32_t px = int32_t(std::lround((x[0] + x[2]) / 2));
  const int32_t py = int32_t(std::lround((y[0] + y[2]) / 2));
  RunMacroFunctionAtPoint(px, py);
  ASSERT_EQ(CountTexts(CurFrame->TextList), 2);
  EXPECT_STREQ(LastText()->Text, "ran 7");
  RunMacroFunctionAtPoint(0, 0); // the paper: nothing
  EXPECT_EQ(CountTexts(CurFrame->TextList), 2);
}

} // namespace

namespace {

TEST_F(PickMoveTest, InAdjustModeOnlyThePickedPointOfALineMoves) {
  ASSERT_EQ(Run("$!ATTACHGEOM GEOMTYPE = LINESEGS POSITIONCOORDSYS = FRAME "
                "XYZPOS { X = 10 Y = 10 }\nRAWDATA\n1\n3\n0 0\n10 0\n10 10\n"),
            Errors{});
  GeomRecord_s *line = LastGeom();
  CurrentMouseMode = Mouse_Adjust;
  // Sub-index 1 is the second of the three points, counted from 0.
  Pick(PickObject_Geom, line, 1);
  const double width = Position(CurFrame).X2 - Position(CurFrame).X1;
  EXPECT_EQ(Run("$!PICK SHIFT X = " + std::to_string(0.05 * width) + " Y = 0"), Errors{});
  EXPECT_DOUBLE_EQ(line->XYZPos.X, 0.1) << "the anchor stays";
  const FieldData_s *xs = line->GeomData.XGeomData;
  EXPECT_NEAR(GetFieldDataValue(xs, 0), 0.0, 1e-6);
  // Points are stored relative to the anchor: 10 percent was 0.1 and the shift adds 0.05, while
  // the first and third keep 0 and 0.1.
  EXPECT_NEAR(GetFieldDataValue(xs, 1), 0.15, 1e-6);
  EXPECT_NEAR(GetFieldDataValue(xs, 2), 0.1, 1e-6);

  CurrentMouseMode = Mouse_Select;
  // The entry still names point 1, but in select mode the shift goes to the anchor, from 0.1 to
  // 0.15, and the relative values of the points do not change.
  EXPECT_EQ(Run("$!PICK SHIFT X = " + std::to_string(0.05 * width) + " Y = 0"), Errors{});
  EXPECT_NEAR(line->XYZPos.X, 0.15, 1e-9) << "in select mode the whole line";
  EXPECT_NEAR(GetFieldDataValue(xs, 1), 0.15, 1e-6);
}

} // namespace

namespace {

// A position of CoordSys in paper inches, and back.
double PaperX(CoordSys_e From, double X) {
  return TransformXCoord(From, CoordSys_Paper, X);
}
double PaperY(CoordSys_e From, double Y) {
  return TransformYCoord(From, CoordSys_Paper, Y);
}

TEST_F(PickMoveTest, APlainMacroPicksMovesScalesAndRestylesAndTheLayoutKeepsIt) {
  ASSERT_EQ(Run("$!ATTACHTEXT XYPOS { X = 20 Y = 80 } TEXTSHAPE { HEIGHT = 20 } TEXT = 'First'\n"
                "$!ATTACHTEXT XYPOS { X = 60 Y = 80 } TEXT = 'Second'\n"
                "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
                "XYZPOS { X = 40 Y = 60 }\nRAWDATA\n15 10\n"),
            Errors{});
  SetupFrameTransform();
  TextRecord_s *first = CurFrame->TextList;
  GeomRecord_s *rect = CurFrame->GeomList;
  const double height = first->TextShape.Height;
  // Paper points: inside the first text's box, on the rectangle's left edge.
  double x[4], y[4];
  GetTextBoxCorners(first, false, x, y);
  // The box corners are in screen units while $!PICK ADD expects paper inches.
  const double tx = ScreenToPaperX((x[0] + x[2]) / 2), ty = ScreenToPaperY((y[0] + y[2]) / 2);
  // The rectangle starts at (0.4, 0.6) and is 0.1 high, so Y 0.65 is the middle of its left edge.
  const double rx = PaperX(CoordSys_Frame, 0.4), ry = PaperY(CoordSys_Frame, 0.65);
  const double ax = PaperX(CoordSys_Frame, 0.2), ay = PaperY(CoordSys_Frame, 0.8);
  const double gx = PaperX(CoordSys_Frame, 0.4), gy = PaperY(CoordSys_Frame, 0.6);

  const std::string layout = Dir + "moved.lay";
  std::ostringstream macro;
  // The first ADD replaces the list; the second needs COLLECTINGOBJECTS to keep the text. The text
  // thus comes first and is the centre for MAGNIFY.
  macro << "$!PICK ADD X = " << tx << " Y = " << ty << "\n"
        << "$!PICK ADD X = " << rx << " Y = " << ry << " COLLECTINGOBJECTS = YES\n"
        << "$!PICK SHIFT X = 0.5 Y = 0.25\n"
        << "$!PICK MAGNIFY MAG = 2\n"
        << "$!PICK EDIT COLOR = RED\n"
        << "$!SAVELAYOUT '" << layout << "'\n";
  ASSERT_EQ(Run(macro.str()), Errors{});
  ASSERT_EQ(NumPickObjects, 2);

  // The text moved by the offset and is the centre of the magnification;
  // the rectangle moved and then twice as far from the text.
  const double cx = ax + 0.5, cy = ay + 0.25;
  // Paper positions: the rectangle's distance from the text is taken after the shift and doubled.
  // Since both moved alike, it is the original distance that is doubled.
  const double ex = cx + 2 * (gx + 0.5 - cx), ey = cy + 2 * (gy + 0.25 - cy);
  // NEWLAYOUT discards the edited frame first, so what is checked below can only have come from
  // the file.
  ASSERT_EQ(Run("$!NEWLAYOUT\n$!OPENLAYOUT '" + layout + "'"), Errors{});
  SetupFrameTransform();
  ASSERT_EQ(CountTexts(CurFrame->TextList), 2);
  ASSERT_EQ(CountGeoms(CurFrame->GeomList), 1);
  // Opening the layout built new records; the earlier pointers must not be used any more.
  first = CurFrame->TextList;
  rect = CurFrame->GeomList;
  ASSERT_STREQ(first->Text, "First");
  EXPECT_NEAR(PaperX(CoordSys_Frame, first->XYPos.X), cx, 1e-3);
  EXPECT_NEAR(PaperY(CoordSys_Frame, first->XYPos.Y), cy, 1e-3);
  EXPECT_NEAR(first->TextShape.Height, 2 * height, 1e-3);
  // The colour given to EDIT is looked for in the text's box, but for the rectangle in its own
  // Color.
  EXPECT_EQ(first->Box.Color, 1);
  EXPECT_EQ(first->Box.BoxType, 2);
  EXPECT_NEAR(PaperX(CoordSys_Frame, rect->XYZPos.X), ex, 1e-3);
  EXPECT_NEAR(PaperY(CoordSys_Frame, rect->XYZPos.Y), ey, 1e-3);
  // 15 and 10 percent of the frame, doubled by the magnification.
  EXPECT_NEAR(GetFieldDataValue(rect->GeomData.XGeomData, 0), 0.3, 1e-4);
  EXPECT_NEAR(GetFieldDataValue(rect->GeomData.YGeomData, 0), 0.2, 1e-4);
  EXPECT_EQ(rect->Color, 1);
  EXPECT_STREQ(CurFrame->TextList->Next->Text, "Second");
  EXPECT_NEAR(CurFrame->TextList->Next->XYPos.X, 0.6, 1e-6) << "not picked, not moved";
}

} // namespace

namespace {

TEST_F(PickMoveTest, MagnifiedFrameUnitPositionsStayInTheFrame) {
  // A position past the frame's edge could not be read back from a layout.
  ASSERT_EQ(Run("$!ATTACHTEXT XYPOS { X = 10 Y = 50 } TEXT = 'centre'\n"
                "$!ATTACHTEXT XYPOS { X = 60 Y = 40 } TEXT = 'far'\n"
                "$!ATTACHGEOM GEOMTYPE = RECTANGLE POSITIONCOORDSYS = GRID "
                "XYZPOS { X = 0.6 Y = 0.5 }\nRAWDATA\n0.1 0.1\n"),
            Errors{});
  TextRecord_s *centre = CurFrame->TextList, *far = centre->Next;
  GeomRecord_s *grid = CurFrame->GeomList;
  // Picked first, so it stays in place and the others move away from it.
  PickText(centre);
  PickText(far);
  PickGeom(grid);
  EXPECT_EQ(Run("$!PICK MAGNIFY MAG = 3"), Errors{});
  EXPECT_DOUBLE_EQ(far->XYPos.X, 1.0) << "0.1 + 3 x 0.5 stops at the edge";
  // 0.5 - 0.3 = 0.2 lies within the frame and is kept: stopping X at the edge does not affect Y.
  EXPECT_NEAR(far->XYPos.Y, 0.5 + 3 * (0.4 - 0.5), 1e-9);
  EXPECT_GT(grid->XYZPos.X, 1.0) << "grid positions are not clamped";
  const std::string layout = Dir + "far.lay";
  // Reading the layout back without a message shows that the stopped position 1.0 is still
  // accepted.
  EXPECT_EQ(Run("$!SAVELAYOUT '" + layout + "'\n$!NEWLAYOUT\n$!OPENLAYOUT '" + layout + "'"),
            Errors{});
}

} // namespace
