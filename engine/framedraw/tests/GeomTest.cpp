// Tests of geometry drawing and construction: the mouse builder's click
// distance and limits, what a commit keeps, the precision of new arrays,
// closing of filled polylines, arrowheads of thick and 3D polylines, and
// the record helpers.
#include "engine/framedraw/GeomConstruction.h"
#include "engine/framedraw/GeomDrawing.h"

#include "MessageRecorder.h"
#include "PlotFixture.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>

namespace {

using plottest::PlotTest;

// One recorded call of the arrowhead service. The members stand in the order in which the lambda
// in SetUp lists them; colour, line style and clip box are dropped.
struct ArrowCall {
  double TipX, TipY, Direction, HalfAngle, Size;
};

// Drives the geometry code through the global frame, the global geometry under construction and
// the installed drawing services. Because that state outlives a test, it is reset both before and
// after each one.
class GeomTest : public PlotTest {
protected:
  void SetUp() override {
    PlotTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be asked for
    // again here before anything is installed.
    if (IsSkipped())
      return;
    GlobalStyle.DefaultGeom.PositionCoordSys = CoordSys_Frame;
    FrameDrawServices_s s;
    // Captures the fixture, so it may not outlive it; the base TearDown resets the services.
    s.DrawArrowhead = [this](double X, double Y, double D, double H, double Size, ColorIndex_t,
                             int32_t, const ArrowClipBox_s *) {
      Arrows.push_back({X, Y, D, H, Size});
    };
    // Commits that pass no list of their own arrive here and land in Frame.GeomList, where the
    // tests count them.
    s.AttachGeomAction = [this](GeomRecord_s *G) { return AddGeomToList(G, &Frame.GeomList); };
    InstallFrameDrawServices(s);
    ResetGeomUnderConstruction(GeomForm_LineSegs, false);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      ReleaseFrameGeoms(&Frame);
      ResetGeomConstruction();
    }
    PlotTest::TearDown();
  }
  void Click(double X, double Y) { AddPolylinePointAtMouse({X, Y, false}); }
  // Ends the polyline being drawn, as the mouse-up of the tool does.
  void EndPolyline() { FrameDrawServices().SetDragInProgress(false); }

  // A geometry of the given polylines, points in FRAME units from the
  // anchor.
  GeomRecord_s *Polyline(std::vector<std::vector<XY_s>> Lines, XYZ_s Anchor = {0.2, 0.2, 0}) {
    // The record stays with the fixture: it goes into Owned and is deleted by the destructor,
    // after TearDown. Callers must not delete it or link it into Frame.GeomList, which TearDown
    // releases separately.
    GeomRecord_s *g = AllocGeomRecord(true);
    int32_t total = 0;
    for (auto &l : Lines)
      total += int32_t(l.size());
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a function without
    // a result.
    EXPECT_TRUE(AllocGeomCoordArrays(&g->GeomData, total, FieldDataType_Double, false));
    g->PositionCoordSys = CoordSys_Frame;
    g->XYZPos = Anchor;
    g->GeomData.NumGeoSegments = int16_t(Lines.size());
    // Runs on across the polylines, since all points lie one after another in the same arrays and
    // NumSegPts alone tells where each polyline ends. With polylines of 3 and 2 points, the second
    // starts at index 3.
    int32_t i = 0;
    for (size_t k = 0; k < Lines.size(); k++) {
      g->GeomData.NumSegPts[k] = int32_t(Lines[k].size());
      for (const XY_s &p : Lines[k]) {
        SetFieldDataValue(g->GeomData.XGeomData, i, p.X);
        SetFieldDataValue(g->GeomData.YGeomData, i++, p.Y);
      }
    }
    Owned.push_back(g);
    return g;
  }
  void TearDownOwned() {
    for (GeomRecord_s *g : Owned)
      DeleteGeomRecord(g, nullptr);
    Owned.clear();
  }
  ~GeomTest() override { TearDownOwned(); }

  std::vector<ArrowCall> Arrows;
  std::vector<GeomRecord_s *> Owned;
};

// The offset counts per axis: (2, 2) is about 2.83 units away and still adds nothing, while 3
// units along a single axis add a point.
TEST_F(GeomTest, ClicksWithinTwoDeviceUnitsAddNoPoint) {
  struct Case {
    double DX, DY;
    int32_t Points;
  };
  for (const Case &c : {Case{2, 2, 1}, Case{2, -2, 1}, Case{3, 0, 2}, Case{0, 3, 2}}) {
    ResetGeomUnderConstruction(GeomForm_LineSegs, false);
    Click(100, 100);
    Click(100 + c.DX, 100 + c.DY);
    EXPECT_EQ(GetGeomTotalPoints(&GeomUnderConstruction.GeomData, false), c.Points)
        << c.DX << "," << c.DY;
  }
  // The first point is the anchor; the others are offsets from it.
  EXPECT_NEAR(GeomUnderConstruction.XYZPos.Y, TransformYCoord(CoordSys_Screen, CoordSys_Frame, 100),
              1e-12);
  // The construction still holds the last case, clicks at Y 100 and 103, so the offset of point 1
  // is the difference of the two converted positions.
  EXPECT_NEAR(GetFieldDataValue(GeomUnderConstruction.GeomData.YGeomData, 1),
              TransformYCoord(CoordSys_Screen, CoordSys_Frame, 103) -
                  TransformYCoord(CoordSys_Screen, CoordSys_Frame, 100),
              1e-12);
}

TEST_F(GeomTest, CommitKeepsOnlyValidShapes) {
  struct Case {
    int32_t Form;
    double Width, Height;
    Boolean_t Valid;
  };
  // Rectangle and ellipse need both sizes, whereas square and circle live on the width alone, so a
  // zero height does not spoil them.
  const Case cases[] = {
      {GeomForm_Rectangle, 0.2, 0.0, false}, {GeomForm_Rectangle, 0.2, 0.1, true},
      {GeomForm_Square, 0.2, 0.0, true},     {GeomForm_Square, 0.0, 0.0, false},
      {GeomForm_Circle, 0.1, 0.0, true},     {GeomForm_Ellipse, 0.1, 0.0, false},
  };
  for (const Case &c : cases) {
    ResetGeomUnderConstruction(c.Form, false);
    GeomData_s &d = GeomUnderConstruction.GeomData;
    // These shapes keep their size in point 0: the width or radius in X, the height in Y.
    d.NumSegPts[0] = 1;
    SetFieldDataValue(d.XGeomData, 0, c.Width);
    SetFieldDataValue(d.YGeomData, 0, c.Height);
    // The list keeps the shapes of earlier cases, so the check is on its growth and not on its
    // length.
    const int32_t before = CountGeoms(Frame.GeomList);
    EXPECT_EQ(CommitGeomUnderConstruction(false, &Frame.GeomList), c.Valid) << c.Form;
    EXPECT_EQ(CountGeoms(Frame.GeomList), before + (c.Valid ? 1 : 0)) << c.Form;
    // Kept or refused, a commit leaves an empty construction of the same form, ready for the next
    // shape.
    EXPECT_EQ(GeomUnderConstruction.GeomType, c.Form);
    EXPECT_EQ(GetGeomTotalPoints(&GeomUnderConstruction.GeomData, false), 0);
  }
}

TEST_F(GeomTest, CommitDropsTrailingPolylinesOfOnePoint) {
  Click(100, 100);
  Click(120, 100);
  EndPolyline();
  Click(150, 150);
  EndPolyline();
  // The one-point polyline is still there before the commit, which shows that the commit removes
  // it and not the end of the drag.
  ASSERT_EQ(GeomUnderConstruction.GeomData.NumGeoSegments, 2);
  ASSERT_TRUE(CommitGeomUnderConstruction(true, nullptr));
  ASSERT_EQ(CountGeoms(Frame.GeomList), 1);
  EXPECT_EQ(Frame.GeomList->GeomData.NumGeoSegments, 1);
  EXPECT_EQ(Frame.GeomList->GeomData.NumSegPts[0], 2);

  // Here both polylines have a single point, so nothing is left to keep: the commit fails and the
  // list stays at the one geometry from above.
  Click(100, 100);
  EndPolyline();
  Click(150, 150);
  EXPECT_FALSE(CommitGeomUnderConstruction(true, nullptr));
  EXPECT_EQ(CountGeoms(Frame.GeomList), 1);
}

TEST_F(GeomTest, ArrayPrecisionFollowsTheAnchor) {
  struct Case {
    double AnchorX;
    int32_t Type;
  };
  // A float cannot hold 1e39 (its largest value is about 3.4e38), and 1e-40 lies below its
  // smallest normal value of about 1.2e-38. Zero is small too but exact, so it stays with float.
  for (const Case &c : {Case{1e-40, FieldDataType_Double}, Case{1.0, FieldDataType_Float},
                        Case{1e39, FieldDataType_Double}, Case{0.0, FieldDataType_Float}}) {
    ResetGeomUnderConstruction(GeomForm_LineSegs, false);
    GeomUnderConstruction.XYZPos = {c.AnchorX, 0.5, 0};
    GeomUnderConstruction.GeomData.NumSegPts[0] = 2;
    SetFieldDataValue(GeomUnderConstruction.GeomData.XGeomData, 1, 0.25);
    // A list of its own instead of the frame's, so this test has to delete the committed record
    // itself.
    GeomRecord_s *ring = nullptr;
    ASSERT_TRUE(CommitGeomUnderConstruction(false, &ring));
    EXPECT_EQ(ring->GeomData.XGeomData->Type, c.Type) << c.AnchorX;
    // 0.25 is exact in float and double alike, so plain equality holds for either array type.
    EXPECT_EQ(GetFieldDataValue(ring->GeomData.XGeomData, 1), 0.25);
    DeleteGeomRecord(ring, nullptr);
  }
}

TEST_F(GeomTest, PointLimitReportsAndCommitsWhatThereIs) {
  MessageRecorder messages;
  GlobalStyle.Limits.MaxPtsInALine = 4;
  ResetGeomUnderConstruction(GeomForm_LineSegs, false);
  // With a limit of 4 the fourth click raises the message. The first three points are committed,
  // and the fourth neither joins them nor starts a new polyline.
  for (int i = 0; i < 4; i++)
    Click(100 + 10 * i, 100);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Too many points in polyline"});
  ASSERT_EQ(CountGeoms(Frame.GeomList), 1);
  EXPECT_EQ(Frame.GeomList->GeomData.NumSegPts[0], 3);
  EXPECT_EQ(GetGeomTotalPoints(&GeomUnderConstruction.GeomData, false), 0);
}

TEST_F(GeomTest, APolylineBeyondTheLastTheRecordHoldsCommitsTheGeometry) {
  for (int k = 0; k < MaxGeoSegments; k++) {
    Click(10 + 5 * k, 100);
    Click(10 + 5 * k, 120);
    EndPolyline();
  }
  ASSERT_EQ(GeomUnderConstruction.GeomData.NumGeoSegments, MaxGeoSegments);
  // The record is full, so this click, which would begin one polyline more, commits what is there;
  // the totals below show that its point is not part of the committed geometry.
  Click(300, 300);
  ASSERT_EQ(CountGeoms(Frame.GeomList), 1);
  EXPECT_EQ(Frame.GeomList->GeomData.NumGeoSegments, MaxGeoSegments);
  EXPECT_EQ(GetGeomTotalPoints(&Frame.GeomList->GeomData, false), 2 * MaxGeoSegments);
}

TEST_F(GeomTest, FilledOpenPolylinesOfThreePointsAreClosed) {
  struct Case {
    std::vector<XY_s> Points;
    std::string Fill; // the layer fills nothing of two points
  };
  // Three open points get a fourth to close the fill, two points reach the driver unfilled, and a
  // polyline that already returns to its start gets no extra point.
  const Case cases[] = {
      {{{0, 0}, {0.2, 0}, {0.2, 0.2}}, "Polygon filled 4"},
      {{{0, 0}, {0.2, 0}}, "Polygon 2"},
      {{{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0}}, "Polygon filled 4"},
  };
  for (const Case &c : cases) {
    GeomRecord_s *g = Polyline({c.Points});
    g->IsFilled = true;
    Record();
    DrawGeom(g, true);
    std::vector<std::string> polygons;
    // The log also holds colour changes, so only entries beginning with Polygon are compared. The
    // outline has the original point count: the closing point belongs to the fill alone.
    for (const std::string &call : Recorder.Calls)
      if (call.rfind("Polygon", 0) == 0)
        polygons.push_back(call);
    // The fill, then the outline on top.
    EXPECT_EQ(polygons,
              (std::vector<std::string>{c.Fill, "Polygon " + std::to_string(c.Points.size())}));
  }
}

TEST_F(GeomTest, PolylineStartIndexCountsThePointsBefore) {
  GeomRecord_s *g = Polyline({{{0, 0}, {1, 0}, {1, 1}}, {{2, 2}, {3, 3}}, {{4, 4}, {5, 5}}});
  EXPECT_EQ(GetPolylineStartIndex(g, 1, 0), 3);
  // The last argument is an offset within the polyline: 3 + 2 points come before the third
  // polyline, plus 1 gives 6.
  EXPECT_EQ(GetPolylineStartIndex(g, 2, 1), 6);
  EXPECT_EQ(GetGeomTotalPoints(&g->GeomData, true), 4);
}

TEST_F(GeomTest, AThickPolylineEndsWithTheArrowheadTipOnItsLastPoint) {
  GeomRecord_s *g = Polyline({{{0, 0}, {0.4, 0}}});
  g->LineThickness = 0.02;
  g->ArrowheadAngle = M_PI / 6;
  g->ArrowheadAttachment = Arrowhead_AtEnd;
  Record();
  DrawGeom(g, true);
  ASSERT_EQ(Arrows.size(), 1u);
  const double h = GetYScaleFactor(CoordSys_Frame, CoordSys_Paper);
  // Half the thickness over the sine of the half angle is how far a mitred point reaches past the
  // centre line's end: 0.01 / sin 30 degrees = 0.02 frame units, scaled to paper by h.
  const double setback = -h * 0.02 * 0.5 / std::sin(M_PI / 6);
  // Anchor 0.2 plus offset 0.4.
  const double lastX = TransformXCoord(CoordSys_Frame, CoordSys_Paper, 0.6);
  EXPECT_NEAR(Arrows[0].Direction, 0.0, 1e-12);
  EXPECT_NEAR(Arrows[0].TipX + setback, lastX, 1e-9);
  EXPECT_NEAR(Arrows[0].Size, 0.05 * h, 1e-12);
  // A thick line reaches the driver as a polygon of its points and not as LineTo calls.
  ASSERT_EQ(Recorder.Polygons.size(), 1u);
  EXPECT_NEAR(Recorder.Polygons[0].back().first, Arrows[0].TipX, 1e-9); // the line ends at the tip
}

TEST_F(GeomTest, ThreeDSegmentsCarryArrowheadsAtTheAttachedEnds) {
  Frame.FrameMode = Frame_ThreeD;
  Frame.GlobalThreeD.PsiAngle = Frame.GlobalThreeD.ThetaAngle = 0;
  Frame.GlobalThreeD.TransformMin = {-1, -1};
  Frame.GlobalThreeD.TransformMax = {2, 2};
  // Has to follow the setting of the angles. With both at zero, the tip's X can be checked below
  // with the plain grid to screen transform.
  ComputeViewRotationMatrix();
  SetupFrameTransform();
  GeomRecord_s *g = Polyline({{{0, 0}, {0.5, 0.25}}}, {0.1, 0.1, 0});
  g->GeomType = GeomForm_LineSegs3D;
  g->PositionCoordSys = CoordSys_Grid;
  // Polyline fills only X and Y, so the 3D form needs its Z values added here.
  g->GeomData.ZGeomData = AllocFieldData(2, FieldDataType_Double, true);
  SetFieldDataValue(g->GeomData.ZGeomData, 0, 0);
  SetFieldDataValue(g->GeomData.ZGeomData, 1, 0);
  struct Case {
    int32_t Attachment;
    size_t Arrows;
  };
  for (const Case &c : {Case{Arrowhead_AtBothEnds, 2}, Case{Arrowhead_AtEnd, 1}}) {
    g->ArrowheadAttachment = c.Attachment;
    Arrows.clear();
    // Clears the recorder, but also switches to the print path, which the next two statements
    // undo.
    Record();
    PrintFlag = false; // the 3D arrowheads need the point on the screen
    SetPrintDriver(nullptr);
    std::vector<plottest::Line> lines;
    // Starts from the installed services so that arrowheads are still recorded; only the line
    // drawer is replaced.
    FrameDrawServices_s s = FrameDrawServices();
    s.DrawClippedLine3D = [&lines](const XYZ_s &A, const XYZ_s &B) {
      lines.push_back({A.X, A.Y, B.X, B.Y});
    };
    auto old = InstallFrameDrawServices(s);
    DrawGeom(g, true);
    // Put back before the assertions: the lambda refers to the local lines, and a failing ASSERT
    // would leave the loop with it still installed.
    InstallFrameDrawServices(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].X2, 0.6, 1e-12);
    ASSERT_EQ(Arrows.size(), c.Arrows) << c.Attachment;
    // The arrowhead at the end is drawn last, so back() finds it with one or two attached.
    const ArrowCall &end = Arrows.back();
    EXPECT_NEAR(end.TipX, TransformXCoord(CoordSys_Grid, CoordSys_Screen, 0.6), 1e-6);
  }
}

TEST_F(GeomTest, BoxesAreFilledThenOutlinedAndErasedInTheBackground) {
  GeomRecord_s *g = Polyline({{{0.2, 0.1}}});
  g->GeomType = GeomForm_Rectangle;
  g->IsFilled = true;
  g->Color = Red_C;
  Record();
  DrawGeom(g, true);
  const std::string red = std::to_string(BasicColorIndex(Red_C));
  const std::string white = std::to_string(BasicColorIndex(White_C));
  EXPECT_EQ(Recorder.Calls.size() >= 2, true);
  std::vector<std::string> boxes;
  for (const std::string &c : Recorder.Calls)
    if (c.rfind("Rectangle", 0) == 0)
      boxes.push_back(c);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Rectangle filled " + red, "Rectangle " + red}));
  Record();
  DrawGeom(g, false);
  boxes.clear();
  for (const std::string &c : Recorder.Calls)
    if (c.rfind("Rectangle", 0) == 0)
      boxes.push_back(c);
  // Erasing takes the filled box alone, in the background colour, with no outline after it.
  EXPECT_EQ(boxes, (std::vector<std::string>{"Rectangle filled " + white}));
  double x1, y1, x2, y2;
  // The record still has width 0.2 and height 0.1, but a square takes both sides from its width;
  // the aspect factor turns the screen width into the matching height.
  g->GeomType = GeomForm_Square;
  // Record left printing on, while the box is wanted in screen units.
  PrintFlag = false;
  GetRectangleScreenBox(g, &x1, &y1, &x2, &y2, 1.0);
  EXPECT_LE(x1, x2);
  EXPECT_GE(y1, y2);
  EXPECT_NEAR(y1 - y2, (x2 - x1) * WorkAreaMetrics.Aspect, 1e-9);
}

// Boxes and round shapes are outlined with their own line thickness,
// whatever was drawn before them.
TEST_F(GeomTest, ShapesAreOutlinedWithTheirOwnLineThickness) {
  for (GeomForm_e form : {GeomForm_Rectangle, GeomForm_Square, GeomForm_Circle, GeomForm_Ellipse}) {
    SCOPED_TRACE(form);
    GeomRecord_s *g = Polyline({{{0.2, 0.1}}});
    g->GeomType = form;
    g->LineThickness = 0.01;
    Record();
    // A deliberately different thickness: a shape that did not set its own would be recorded with
    // 0.2 instead of 0.01.
    GrSetLineStyle(0.2, LinePattern_Solid, 0.0, 2, 0);
    DrawGeom(g, true);
    ASSERT_EQ(Recorder.ShapeThicknesses.size(), 1u);
    EXPECT_NEAR(Recorder.ShapeThicknesses[0],
                0.01 * std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper)), 1e-9);
  }
}

TEST_F(GeomTest, RecordsCopyCompareScaleAndMeasure) {
  GeomRecord_s *a = Polyline({{{0, 0}, {0.5, 0.25}}, {{1, 1}, {2, 2}}});
  a->MacroFunctionCommand = strdup("go");
  GeomRecord_s *b = AllocGeomRecord(true);
  Owned.push_back(b);
  ASSERT_TRUE(CopyGeomRecord(b, a, true, FieldDataType_Float));
  // Each record needs its own string, since both are deleted at the end.
  EXPECT_NE(b->MacroFunctionCommand, a->MacroFunctionCommand);
  EXPECT_STREQ(b->MacroFunctionCommand, "go");
  EXPECT_TRUE(GeomRecordsMatch(a, b, false));
  // Index 3 is the last point of the second polyline. The strict comparison sees the change; with
  // the last argument true it does not count.
  SetFieldDataValue(b->GeomData.YGeomData, 3, 3.0);
  EXPECT_FALSE(GeomRecordsMatch(a, b, false));
  EXPECT_TRUE(GeomRecordsMatch(a, b, true));
  // X and Y scale separately: 0.5 * 2 = 1 and 0.25 * 10 = 2.5.
  ScaleGeomData(b, 2.0, 10.0);
  EXPECT_EQ(GetFieldDataValue(b->GeomData.XGeomData, 1), 1.0);
  EXPECT_EQ(GetFieldDataValue(b->GeomData.YGeomData, 1), 2.5);
  double xmin, xmax, ymin, ymax;
  GetGeomExtents(a, &xmin, &xmax, &ymin, &ymax);
  // Extents include the anchor: 0.2 + 0 up to 0.2 + 2. Scaling the copy has not touched the
  // source.
  EXPECT_EQ(std::vector<double>({xmin, xmax, ymin, ymax}),
            std::vector<double>({0.2, 2.2, 0.2, 2.2}));
  EXPECT_FALSE(IsGeomSizeZero(a));
  // The same data read as a circle has only the X of point 0 as its size, so the other points no
  // longer keep it from being zero.
  a->GeomType = GeomForm_Circle;
  SetFieldDataValue(a->GeomData.XGeomData, 0, 0.0);
  EXPECT_TRUE(IsGeomSizeZero(a));
  SetGeomPositionCoordSys(b, CoordSys_Paper);
  EXPECT_EQ(b->PositionCoordSys, CoordSys_Paper);
  // The anchor is converted along with the coordinate system, so the geometry stays where it was.
  EXPECT_NEAR(b->XYZPos.X, TransformXCoord(CoordSys_Frame, CoordSys_Paper, 0.2), 1e-12);
}

} // namespace
