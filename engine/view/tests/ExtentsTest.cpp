// Tests of the annotation extents behind sketch axes and of the 3D
// eye-space extents.
#include "engine/view/AnnotationExtents.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/FrameStack.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/fonts/StrokeFontFile.h"

#include <gtest/gtest.h>

namespace {

// Puts one empty frame on the frame stack as the current frame, with factory style and the extents
// services installed, and lets each test fill it with geometries, a text or a data set. The engine
// state is global, so TearDown takes the frame off the stack, uninstalls the services and resets
// the modules for the next test.
class ExtentsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    Frame.FrameLayout.Position = {1.0, 5.0, 5.0, 1.0};
    FrameStack[0] = &Frame;
    FrameStackTop = 0;
    // The frame must be on the stack before this call, and current before its transform is set up.
    UpdateCurFrame();
    SetupFrameTransform();
    InstallAnnotationAndThreeDExtents();
  }
  void TearDown() override {
    ReleaseFrameTexts(&Frame);
    ReleaseFrameGeoms(&Frame);
    // The data set is freed through the fixture's own pointer, so the frame, which outlives this
    // call, first lets go of it. Tests without a data set pass through here with a null pointer.
    Frame.DataSet = nullptr;
    DeallocDataSet(&DataSet);
    FrameStack[0] = nullptr;
    FrameStackTop = -1;
    InstallAnnotationExtents(nullptr);
    InstallThreeDExtents(nullptr);
    ResetTextDrawing();
    ResetStrokeFonts();
    ResetThreeDView();
    ResetTransform();
    ResetFrameCore();
    ResetStyleCore();
  }
  // Makes a geometry of one segment with one point: X and Y are its anchor, A and B the size
  // stored as that point. The frame's list takes the record, and TearDown releases it from there.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  GeomRecord_s *AddGeom(int32_t Type, int32_t CoordSys, double X, double Y, double A, double B) {
    GeomRecord_s *g = AllocGeomRecord(true);
    g->GeomType = Type;
    g->PositionCoordSys = CoordSys;
    g->XYZPos = {X, Y, 0};
    g->GeomData.NumGeoSegments = 1;
    g->GeomData.NumSegPts[0] = 1;
    EXPECT_TRUE(AllocGeomCoordArrays(&g->GeomData, 1, FieldDataType_Double, false));
    SetFieldDataValue(g->GeomData.XGeomData, 0, A);
    SetFieldDataValue(g->GeomData.YGeomData, 0, B);
    AddGeomToList(g, &Frame.GeomList);
    return g;
  }
  Frame_s Frame;
  DataSet_s *DataSet = nullptr;
};

TEST_F(ExtentsTest, SketchAxesFitTheGridAnnotations) {
  Frame.FrameMode = Frame_Sketch;
  for (AxisDetail_s *a : {&Frame.SketchAxes.XDetail[0], &Frame.SketchAxes.YDetail[0]})
    a->RangeMin = 0, a->RangeMax = 10;
  SetupFrameTransform();
  // The rectangle covers X 2 to 6 and Y 3 to 8, the ellipse X 0.5 to 1.5 and Y 5.5 to 6.5.
  // Together they span 5.5 by 5, and each maximum is raised by a ten-thousandth of that.
  AddGeom(GeomForm_Rectangle, CoordSys_Grid, 2, 3, 4, 5);
  AddGeom(GeomForm_Circle, CoordSys_Frame, 0.5, 0.5, 0.4, 0.4); // not in grid units
  AddGeom(GeomForm_Ellipse, CoordSys_Grid, 1, 6, 0.5, 0.5);
  Frame.Marks.SketchAxisResetNeeded = true;
  ASSERT_TRUE(ComputeAxisDataRanges(false));
  EXPECT_DOUBLE_EQ(Frame.SketchAxes.XDetail[0].DataMin, 0.5);
  EXPECT_DOUBLE_EQ(Frame.SketchAxes.XDetail[0].DataMax, 6 + 0.0001 * 5.5);
  EXPECT_DOUBLE_EQ(Frame.SketchAxes.YDetail[0].DataMin, 3);
  EXPECT_DOUBLE_EQ(Frame.SketchAxes.YDetail[0].DataMax, 8 + 0.0001 * 5);

  // The other edges lie inside these two: the circle begins at 0.1 and the rectangle ends at 0.6
  // of the frame.
  Extents_s frame;
  AddGeomsToExtents(CoordSys_Frame, &frame); // every geometry, in frame units
  EXPECT_NEAR(frame.XMin, 0.05, 1e-9);       // the ellipse, grid 0.5 of 10
  EXPECT_NEAR(frame.XMax, 0.9, 1e-9);        // the circle
}

TEST_F(ExtentsTest, ATextAddsItsBox) {
  Frame.FrameMode = Frame_Sketch;
  TextRecord_s *t = AllocTextRecord(true);
  t->Text = strdup("A");
  t->PositionCoordSys = CoordSys_Frame;
  t->XYPos = {0.5, 0.5};
  t->TextShape = {0, 0.1, Units_Frame};
  AddTextToList(t, &Frame.TextList);
  Extents_s e;
  // A text placed in frame units is refused for grid extents. The same e is used again below, so
  // the refused call must leave nothing in it.
  EXPECT_FALSE(AddTextToExtents(t, CoordSys_Grid, &e));
  ASSERT_TRUE(AddTextToExtents(t, CoordSys_Frame, &e));
  EXPECT_NEAR(e.YMin, 0.5, 1e-9);
  EXPECT_NEAR(e.YMax, 0.5 + 0.068, 1e-9);
}

TEST_F(ExtentsTest, ThreeDExtentsAreInEyeSpace) {
  DataSet = AllocDataSet(nullptr, false);
  ASSERT_TRUE(AllocDataSetArrays(DataSet, 1, 3, false));
  ZoneSpec_t spec;
  spec.IMax = 2;
  spec.JMax = spec.KMax = 1;
  ASSERT_TRUE(AddZoneToDataSet(DataSet, 0, &spec, false));
  // One row for each variable, one column for each point: the zone's two points are (0, 0, 0) and
  // (2, 4, 6).
  const double values[3][2] = {{0, 2}, {0, 4}, {0, 6}};
  for (int v = 0; v < 3; v++) {
    ASSERT_TRUE(AddVarToDataSet(DataSet, v, "V", false));
    FieldData_pa f = AllocFieldData(2, FieldDataType_Double, false);
    SetFieldDataValue(f, 0, values[v][0]);
    SetFieldDataValue(f, 1, values[v][1]);
    SetFieldDataPtr(DataSet, 0, v, f);
  }
  Frame.DataSet = DataSet;
  Frame.FrameMode = Frame_ThreeD;
  Frame.ActiveFieldZones = AllocSet(false);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
  auto &g = Frame.GlobalThreeD;
  // With no rotation eye X equals x, so its maximum is 2 plus a ten-thousandth of 2. Eye Z runs
  // from 10 - 6 = 4 to 10, raised by 0.0006.
  g.PsiAngle = g.ThetaAngle = g.AlphaAngle = 0;
  g.EyeDistance = 10;
  ComputeThreeDExtents(false);
  EXPECT_DOUBLE_EQ(Frame.ThreeDDataMin.X, 0);
  EXPECT_DOUBLE_EQ(Frame.ThreeDDataMax.X, 2.0002);
  EXPECT_DOUBLE_EQ(Frame.ThreeDDataMin.Z, 4); // eye Z = E - z
  EXPECT_DOUBLE_EQ(Frame.ThreeDDataMax.Z, 10.0006);
}

TEST_F(ExtentsTest, TickDigitWidthIsMeasured) {
  auto &T = StrokeFontFileTables;
  T.StrokeFontHeight = 20;
  T.StrokeFontTable[0]['0' - 32].Width = 10;
  InstallFrameTextServices();
  TextShape_s shape{0, 0.04, Units_Frame};
  // Installing null hands back the function installed before, which is how the test gets hold of
  // it. A digit 10 wide in a font 20 high, at text height 0.04, measures 10 / 20 * 0.04 = 0.02.
  TickDigitWidthFunction previous = InstallTickDigitWidth(nullptr);
  ASSERT_NE(previous, nullptr);
  EXPECT_DOUBLE_EQ(previous(shape), 0.02);
}

} // namespace
