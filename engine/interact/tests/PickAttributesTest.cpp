// $!PICK EDIT on picked texts, geometries, the grid area and zones: which
// attribute reaches which record, what is passed over, and the broadcast.
#include "PickEditFixture.h"

#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/gui/StateChange.h"
#include "engine/interact/PickAttributes.h"
#include "engine/interact/PickGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using pickedit::Errors;

// Adds the record of broadcast state changes to the pick fixture, so a test can tell an edit that
// changed something from one that did not.
class PickAttributesTest : public pickedit::PickEditFixture {
protected:
  void SetUp() override {
    PickEditFixture::SetUp();
    // Cleared after the base set-up, so that the list holds just what the test's own commands
    // send.
    Broadcasts().clear();
  }
  void TearDown() override {
    // Hooks can capture a test's local variables and so must not stay installed beyond it.
    ResetPickLayerHooks();
    PickEditFixture::TearDown();
  }
  // The left edge of a text's or geometry's box on the screen.
  static double TextLeft(const TextRecord_s *T) {
    double x[4], y[4];
    // The smallest of the four corners is taken, so the result does not depend on the corner order
    // or on the text's angle.
    GetTextBoxCorners(T, true, x, y);
    return std::min({x[0], x[1], x[2], x[3]});
  }
};

// For a text, COLOR goes to the box and TEXTCOLOR to the characters. Setting the box colour on a
// text without a box also gives it one, which is why the test first makes sure that it has none.
TEST_F(PickAttributesTest, ColorOnATextIsTheColorOfItsBox) {
  ASSERT_EQ(Run("$!ATTACHTEXT COLOR = RED TEXT = 'boxed'"), Errors{});
  TextRecord_s *text = LastText();
  ASSERT_EQ(text->Box.BoxType, 0);
  PickText(text);
  EXPECT_EQ(Run("$!PICK EDIT COLOR = CYAN"), Errors{});
  EXPECT_EQ(text->Box.BoxType, 2) << "a hollow box";
  EXPECT_EQ(text->Box.Color, 4) << "cyan";
  EXPECT_EQ(text->Color, 1) << "the characters keep their colour";
  EXPECT_EQ(Broadcasts(), std::vector<StateChange_e>{StateChange_PickedObjectsEdited});

  // A full copy is compared afterwards, so a change to any compared field would show, not just one
  // to the colour.
  const TextRecord_s before = *text;
  EXPECT_EQ(Run("$!PICK EDIT COLOR = MULTI"), Errors{});
  EXPECT_TRUE(TextRecordsEqual(text, &before, false)) << "multi-colour is passed over";

  EXPECT_EQ(Run("$!PICK EDIT TEXTCOLOR = GREEN"), Errors{});
  EXPECT_EQ(text->Color, 2);
  EXPECT_EQ(Run("$!PICK EDIT TEXTHEIGHTBYPERCENT = 5"), Errors{});
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Frame);
  // Percentages are stored as fractions of the frame: 5 becomes 0.05.
  EXPECT_DOUBLE_EQ(text->TextShape.Height, 0.05);
  // Unit and height must change together or not at all; taking over points before refusing -3
  // would leave 0.05 to be read as a point size.
  EXPECT_EQ(Run("$!PICK EDIT TEXTHEIGHTBYPOINTS = -3"),
            Errors{"Value Out of Range.  Value must be within the range:  0.5 to 2500"});
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Frame) << "a height beyond its unit's range is refused";
  EXPECT_DOUBLE_EQ(text->TextShape.Height, 0.05);
  EXPECT_EQ(Run("$!PICK EDIT TEXTHEIGHTBYPOINTS = 12"), Errors{});
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Point);
  // Point heights are stored as given, without the division by 100 that percentages get.
  EXPECT_DOUBLE_EQ(text->TextShape.Height, 12);
}

// The refused edit must not announce a change either.
TEST_F(PickAttributesTest, NothingPickedIsRefused) {
  EXPECT_EQ(Run("$!PICK EDIT COLOR = BLUE"), Errors{"No objects are currently picked"});
  EXPECT_EQ(std::count(Broadcasts().begin(), Broadcasts().end(), StateChange_PickedObjectsEdited),
            0);
}

// Both geometries are picked throughout, and an attribute that one of them cannot take is passed
// over without an error while the other still receives it.
TEST_F(PickAttributesTest, GeometriesTakeOnlyTheAttributesOfTheirForm) {
  ASSERT_EQ(Run("$!ATTACHGEOM GEOMTYPE = RECTANGLE XYZPOS { X = 10 Y = 10 }\nRAWDATA\n20 10\n"
                "$!ATTACHGEOM GEOMTYPE = LINESEGS XYZPOS { X = 50 Y = 50 } "
                "ARROWHEADATTACHMENT = ATEND\nRAWDATA\n1\n2\n0 0\n10 10\n"),
            Errors{});
  GeomRecord_s *lines = LastGeom();
  // The rectangle was attached first, so it comes just before the last geometry in the list.
  GeomRecord_s *rect = lines->Prev;
  PickGeom(rect);
  PickGeom(lines);
  const double rectSize = rect->ArrowheadSize;
  EXPECT_EQ(Run("$!PICK EDIT ARROWHEADSIZE = 7"), Errors{});
  EXPECT_EQ(rect->ArrowheadSize, rectSize) << "a rectangle has no arrowheads";
  EXPECT_DOUBLE_EQ(lines->ArrowheadSize, 0.07);
  EXPECT_EQ(Run("$!PICK EDIT FILLCOLOR = CYAN"), Errors{});
  // A fill colour also switches the filling on, and ISTRANSPARENT = YES further down switches it
  // off again.
  EXPECT_TRUE(rect->IsFilled);
  EXPECT_EQ(rect->FillColor, 4);
  EXPECT_EQ(Run("$!PICK EDIT LINEPATTERN = DASHDOT"), Errors{});
  EXPECT_EQ(rect->LinePattern, 2);
  EXPECT_EQ(Run("$!PICK EDIT ISTRANSPARENT = YES"), Errors{});
  EXPECT_FALSE(rect->IsFilled);
}

// The text is picked first and acts as the reference: it stays where it is while the rectangle and
// the circle move to its left edge.
TEST_F(PickAttributesTest, LeftJustifyLinesGeometriesUpWithTheFirstText) {
  ASSERT_EQ(Run("$!ATTACHTEXT XYPOS { X = 30 Y = 80 } TEXT = 'reference'\n"
                "$!ATTACHGEOM GEOMTYPE = RECTANGLE POSITIONCOORDSYS = FRAME "
                "XYZPOS { X = 50 Y = 50 }\nRAWDATA\n10 5\n"
                "$!ATTACHGEOM GEOMTYPE = CIRCLE POSITIONCOORDSYS = FRAME "
                "XYZPOS { X = 70 Y = 20 }\nRAWDATA\n5\n"),
            Errors{});
  TextRecord_s *text = LastText();
  GeomRecord_s *circle = LastGeom();
  GeomRecord_s *rect = circle->Prev;
  PickText(text);
  PickGeom(rect);
  PickGeom(circle);
  const XY_s textAt = text->XYPos;
  // Measured before the edit, so that the geometries are compared with the edge the text had then.
  const double left = TextLeft(text);
  EXPECT_EQ(Run("$!PICK EDIT OBJECTALIGN = LEFTJUSTIFY"), Errors{});
  EXPECT_EQ(text->XYPos, textAt) << "the text stays";
  // The edges as they appear on the screen are compared, since an anchor position need not be the
  // left edge. The tolerance allows for rounding in the conversions.
  EXPECT_NEAR(GeomOnScreen(rect).Left, left, 1e-6);
  EXPECT_NEAR(GeomOnScreen(circle).Left, left, 1e-6);
  // The rectangle was attached at Y = 50, stored as 0.5, and aligning to the left must not alter
  // that.
  EXPECT_DOUBLE_EQ(rect->XYZPos.Y, 0.5) << "only across";
}

TEST_F(PickAttributesTest, AGridAreaFilledInTheColourAlreadyBroadcastsNothing) {
  Pick(PickObject_Axis, nullptr); // the grid area
  GridArea_s *area = GetCurrentGridArea();
  ASSERT_NE(area, nullptr);
  // The fields are set directly, so the area is already green (2) before the command and no
  // broadcast comes from preparing it.
  area->IsFilled = true;
  area->FillColor = 2;
  EXPECT_EQ(Run("$!PICK EDIT FILLCOLOR = GREEN"), Errors{});
  EXPECT_EQ(std::count(Broadcasts().begin(), Broadcasts().end(), StateChange_PickedObjectsEdited),
            0);
  // The second edit changes the colour from 2 to 3 and raises the count from 0 to 1, which shows
  // that the silence before was due to the equal colour.
  EXPECT_EQ(Run("$!PICK EDIT FILLCOLOR = BLUE"), Errors{});
  EXPECT_EQ(area->FillColor, 3);
  EXPECT_EQ(std::count(Broadcasts().begin(), Broadcasts().end(), StateChange_PickedObjectsEdited),
            1);
}

// A 2D frame with one ordered 4 x 3 x 3 zone.
class PickZoneAttributesTest : public PickAttributesTest {
protected:
  void SetUp() override {
    PickAttributesTest::SetUp();
    std::ofstream(Dir + "z.dat") << "VARIABLES = X Y P\nZONE I=4, J=3, K=3, F=POINT\n";
    std::ofstream data(Dir + "z.dat", std::ios::app);
    for (int32_t n = 0; n < 36; ++n)
      data << n % 4 << " " << (n / 4) % 3 << " " << n << "\n";
    // Closing writes out what is still buffered; the command below reads the file by name.
    data.close();
    ASSERT_EQ(Run("$!READDATASET '" + Dir + "z.dat'\n$!FRAMEMODE = TWOD"), Errors{});
    ASSERT_EQ(CurFrame->FrameMode, Frame_TwoD);
    // Zone() takes the first element without a check, so there must be at least one.
    if (CurFrame->FieldAttributes.empty())
      CurFrame->FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  }
  FieldAttributes_s &Zone() { return *CurFrame->FieldAttributes[0]; }
};

// Points are numbered I + 4 * J + 12 * K, so 1 + 4 + 12 is (1, 1, 1). In the expected values 1
// stands for the face at the start of an index, 2 for the one at its end and 3 for both; ADDONLY
// sets the chosen face and clears the rest.
TEST_F(PickZoneAttributesTest, SubBoundaryChoosesTheEndFaceNearestThePoint) {
  struct Case {
    int32_t Point;
    const char *Op;
    int32_t I, J, K;
  } cases[] = {
      // (1, 1, 1): I is 1 from its start, J and K 1 from an end: K wins.
      {1 + 4 + 12, "ADDONLY", 0, 0, 1}, {3 + 4 + 12, "ADDONLY", 2, 0, 0}, // I = 3 is the I end
      {0 + 4 + 24, "ADDONLY", 0, 0, 2}, // I = 0 and K = 2 are both at an end: K first
      {1 + 4 + 12, "ALL", 3, 3, 3},     {1 + 4 + 12, "REMOVE", 3, 3, 2},
      {-1, "ADDONLY", 3, 3, 2}, // no point: nothing changes
  };
  // The boundaries are not reset between the cases, so their order matters: REMOVE starts from the
  // 3, 3, 3 left by ALL and takes away the K start face, giving 3, 3, 2, which the last case must
  // then leave alone.
  for (const Case &c : cases) {
    ClearPickList(false, true);
    Pick(PickObject_Zone, nullptr, c.Point); // zone 0
    EXPECT_EQ(Run(std::string("$!PICK EDIT BOUNDARY { SUBBOUNDARY = ") + c.Op + " }"), Errors{});
    EXPECT_EQ(Zone().Boundary.IBoundary, c.I) << c.Point << c.Op;
    EXPECT_EQ(Zone().Boundary.JBoundary, c.J) << c.Point << c.Op;
    EXPECT_EQ(Zone().Boundary.KBoundary, c.K) << c.Point << c.Op;
  }
}

// A plain COLOR edit goes to the layers that the frame shows: with mesh on and scatter off, the
// mesh turns red (1) and the scatter keeps its 3.
TEST_F(PickZoneAttributesTest, AttributesReachOnlyTheLayersShown) {
  CurrentMouseMode = Mouse_Select;
  Pick(PickObject_Zone, nullptr, -1);
  CurFrame->FieldLayers.ShowMesh = true;
  CurFrame->FieldLayers.ShowScatter = false;
  Zone().Scatter.Color = 3;
  EXPECT_EQ(Run("$!PICK EDIT COLOR = RED"), Errors{});
  EXPECT_EQ(Zone().Mesh.Color, 1);
  EXPECT_EQ(Zone().Scatter.Color, 3) << "the frame shows no scatter";
  EXPECT_EQ(Run("$!PICK EDIT LINETHICKNESS = 0.5"), Errors{});
  // Line thickness is given in percent and stored as a fraction, so 0.5 becomes 0.005.
  EXPECT_DOUBLE_EQ(Zone().Mesh.LineThickness, 0.005);

  // CONTOUR SHOW asks for the frame's layer; a refusal leaves the zone off.
  Zone().Contour.Show = false;
  int asked = 0;
  PickLayerHooks_s hooks;
  // The comma operator counts the call and then returns false, which stands for a refusal to
  // switch the layer on.
  hooks.SetContourLayer = [&asked] { return ++asked, false; };
  InstallPickLayerHooks(hooks);
  // The refusal is not an error of the command; it shows only in the zone staying off.
  EXPECT_EQ(Run("$!PICK EDIT CONTOUR { SHOW = YES }"), Errors{});
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Zone().Contour.Show);
  // Without the hook the same command succeeds, and it switches on both the zone's contour and the
  // frame's contour layer.
  ResetPickLayerHooks();
  EXPECT_EQ(Run("$!PICK EDIT CONTOUR { SHOW = YES }"), Errors{});
  EXPECT_TRUE(Zone().Contour.Show);
  EXPECT_TRUE(CurFrame->FieldLayers.ShowContour);
}

} // namespace
