// The passes of a frame drawn through the frame layer's axis, 3D box, text
// and geometry drawing: what lies under and over what, told from the
// colour kinds and texts a recording print driver receives.
#include "engine/render/testing/RenderTestSupport.h"
#include "engine/text/testing/StrokeFontPictureTest.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Colours with their kind ("color 17" for a major grid line), filled
// shapes, and the texts the text layer lays out ("text Well 1").
class EventLog : public rendertest::QuietPrintDriver {
public:
  // Not owned. SetColor and Rectangle use it unchecked, so it must point at a log before the
  // driver is installed; SetUp does it in that order.
  Events *Log = nullptr;
  // The kind goes before the colour index, so a prefix search can find the first use of a kind
  // whatever its colour is.
  void SetColor(ColorIndex_t C, int32_t Kind, int32_t, Boolean_t) override {
    Log->push_back("color " + std::to_string(Kind) + " " + std::to_string(C));
  }
  // F only picks the word, "filled 9" or "rectangle 9" for C = 9. The number is C in both cases;
  // the second colour argument is not recorded.
  void Rectangle(double, double, double, double, Boolean_t, ColorIndex_t C, Boolean_t F,
                 ColorIndex_t, Boolean_t, Boolean_t) override {
    Log->push_back(std::string(F ? "filled " : "rectangle ") + std::to_string(C));
  }
  void SetPenSpeed(int32_t) override {}
};

// A frame on landscape letter paper with the stroke fonts loaded, alone on
// the frame stack, printing to the event log.
class FramePassesTest : public ::testing::Test {
protected:
  // The frame is registered as the current one and on top of the stack before its transform is set
  // up, and the print driver is installed last, so that nothing done during set-up through the
  // driver reaches the log.
  void SetUp() override {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    InitValueRangeSpecs();
    ComputeColorTableSizes();
    UpdateColorTableBases();
    SetStandardColors();
    PolylineScratchSize = 100;
    picturetest::LoadGeneratedStrokeFont();
    // A skip or fatal failure inside the font loader only returns from the loader, so it has to be
    // tested here. GoogleTest still runs TearDown afterwards, which therefore has to cope with a
    // frame that was never put on the stack and has empty lists.
    if (IsSkipped() || HasFatalFailure())
      return;
    // Wraps the text expander that is installed at this moment. Installing another one later would
    // end the recording of texts.
    RecordTexts();
    InstallFrameCoreAccess();
    InstallPlotRendering();
    // 10 wide and 7.5 high, which leaves a margin of 0.5 on each side of an 11 x 8.5 sheet.
    Frame.FrameLayout.Position = {0.5, 8.0, 10.5, 0.5};
    // The axes of every frame mode get the same range, so a test may choose any mode. A range of 0
    // to 10 with a spacing of 5 gives the labels 0, 5 and 10, which the tests look up as "text 5"
    // and "text 10".
    for (AxisBlock_s *b : {&Frame.TwoDAxes, &Frame.XYAxes, &Frame.SketchAxes, &Frame.ThreeDAxes}) {
      for (AxisDetail_s *a : {&b->XDetail[0], &b->YDetail[0], &b->ZDetail}) {
        a->RangeMin = 0;
        a->RangeMax = 10;
        a->GrSpacing = 5;
        a->GridLines.Show = true;
      }
      for (int32_t n = 0; n < MaxXYAxes; n++) {
        b->XDetail[n].AxisLetter = 'X';
        b->YDetail[n].AxisLetter = 'Y';
      }
      b->ZDetail.AxisLetter = 'Z';
    }
    // The stack and CurFrame hold plain pointers to a member of the fixture, so TearDown must
    // clear them before the fixture goes away.
    FrameStack[0] = &Frame;
    FrameStackTop = 0;
    CurFrame = &Frame;
    SetupFrameTransform();
    PrintFlag = true;
    Driver.Log = &Log;
    SetPrintDriver(&Driver);
  }
  void TearDown() override {
    GlobalStyle.Interface.UseStrokeFontsOnScreen = false;
    // The screen driver's targets are cleared before the screen they belong to is closed.
    MSWinSetDrawingTargets(ScreenTargets_s());
    Screen.Close();
    SetPrintDriver(nullptr);
    PrintFlag = false;
    // Deletes from the head until the list is empty. This ends only because the delete call takes
    // the record out of the frame's list; the geometry loop below relies on the same.
    while (Frame.TextList)
      DeleteTextRecord(Frame.TextList, &Frame);
    while (Frame.GeomList)
      DeleteGeomRecord(Frame.GeomList, &Frame);
    if (Frame.DataSet)
      DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    FrameStack[0] = nullptr;
    FrameStackTop = -1;
    CurFrame = nullptr;
    InstallFrameRenderer(nullptr);
    FreePolylineScratch();
    ResetFrameDrawServices();
    ResetRenderHostServices();
    ResetPlotDrawServices();
    ResetTextDrawing();
    ResetStrokeFonts();
    ResetPaperView();
    ResetTransform();
    rendertest::ResetGraphicsAndStyle();
  }

  // Every laid-out text goes into the log with the colours.
  void RecordTexts() {
    GraphicsFrameServices_s s = GetGraphicsFrameServices();
    // The original expander is copied out first. The replacement calls this copy, because calling
    // through the services again would lead back to itself.
    auto expand = s.ExpandTextToGlyphs;
    s.ExpandTextToGlyphs = [this, expand](const char *Text, const GrTextShape_s &Shape,
                                          TextGlyphList *Glyphs) {
      // Logged before the expansion, so a text counts as laid out even if it yields no glyphs.
      Log.push_back(std::string("text ") + Text);
      return expand(Text, Shape, Glyphs);
    };
    InstallGraphicsFrameServices(s);
  }

  void AddText(const char *String, CoordSys_e CoordSys) {
    TextRecord_s *text = AllocTextRecord(false);
    ASSERT_NE(text, nullptr);
    text->Text = strdup(String);
    text->PositionCoordSys = CoordSys;
    // Grid positions are in axis units, so 5, 5 is the middle of the 0 to 10 ranges; in the other
    // systems 0.5 stands for the middle.
    text->XYPos = CoordSys == CoordSys_Grid ? XY_s{5, 5} : XY_s{0.5, 0.5};
    AddTextToList(text, &Frame.TextList);
  }
  // A green rectangle of a tenth of the frame at its middle.
  void AddRectangle(CoordSys_e CoordSys, int32_t Type = GeomForm_Rectangle) {
    GeomRecord_s *geom = AllocGeomRecord(false);
    ASSERT_NE(geom, nullptr);
    geom->GeomType = Type;
    geom->PositionCoordSys = CoordSys;
    geom->XYZPos = {0.5, 0.5, 0};
    geom->Color = 3;
    // Room for two points in either form; the last argument is true only for the 3D line form.
    ASSERT_TRUE(AllocGeomCoordArrays(&geom->GeomData, 2, FieldDataType_Double,
                                     Type == GeomForm_LineSegs3D));
    geom->GeomData.NumGeoSegments = 1;
    // A rectangle is stored as one point holding its width and height, here 0.1 and 0.1, while a
    // line segment needs two points.
    geom->GeomData.NumSegPts[0] = Type == GeomForm_LineSegs3D ? 2 : 1;
    SetFieldDataValue(geom->GeomData.XGeomData, 0, 0.1);
    SetFieldDataValue(geom->GeomData.YGeomData, 0, 0.1);
    AddGeomToList(geom, &Frame.GeomList);
  }

  // One zone of 2 x 2 x 2 points on the unit cube, for the 3D box.
  void MakeCube() {
    Frame.DataSet = AllocDataSet("cube", false);
    Frame.ActiveFieldZones = AllocSet(false);
    for (int32_t v = 0; v < 3; ++v)
      AddVarToDataSet(Frame.DataSet, v, "V", false);
    ZoneSpec_t spec;
    spec.IMax = spec.JMax = spec.KMax = 2;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < 3; ++v) {
      FieldData_pa data = AllocFieldData(8, FieldDataType_Double, false);
      // Variable v is bit v of the node number, so X varies fastest: node 5 (binary 101) lies at X
      // = 1, Y = 0, Z = 1.
      for (int32_t n = 0; n < 8; ++n)
        SetFieldDataValue(data, n, (n >> v) & 1);
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
  }

  // A 6 x 4 mesh zone over X 0..50, Y 0..30, for the 2D pictures.
  void MakeMesh() {
    Frame.DataSet = AllocDataSet("mesh", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    for (int32_t v = 0; v < 2; ++v)
      AddVarToDataSet(Frame.DataSet, v, v ? "Y" : "X", false);
    ZoneSpec_t spec;
    spec.IMax = 6;
    spec.JMax = 4;
    spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < 2; ++v) {
      FieldData_pa data = AllocFieldData(24, FieldDataType_Double, false);
      // Six nodes to a row: node 8 is column 2 of row 1, so X = 20 and Y = 10.
      for (int32_t n = 0; n < 24; ++n)
        SetFieldDataValue(data, n, v ? 10.0 * (n / 6) : 10.0 * (n % 6));
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    // Entry 0 belongs to zone 0; a test that styles the mesh needs it to exist first.
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  }

  // Drawing goes to a headless screen surface from here on.
  std::shared_ptr<gdi::Surface> Canvas() {
    // The print driver has to go first, or drawing would still be sent to the event log instead of
    // the surface.
    SetPrintDriver(nullptr);
    PrintFlag = false;
    MSWinCreateStockObjects();
    WorkAreaMetrics.Width = PictureWidth;
    WorkAreaMetrics.Height = PictureHeight;
    GetGraphicsFrameServices().SetDeviceSize(PictureWidth, PictureHeight);
    // Stroke fonts make the letters part of the drawn lines, so the picture does not hang on the
    // fonts of the machine. TearDown switches this off again.
    GlobalStyle.Interface.UseStrokeFontsOnScreen = true;
    Screen.Open(PictureWidth, PictureHeight);
    // SetUp worked out the transform for the paper; it is done again now that the device size is
    // that of the picture.
    SetupFrameTransform();
    return Screen.Surface;
  }
  // Position of the first event starting with Prefix, or -1.
  int Find(const std::string &Prefix) const {
    // rfind with position 0 can match only at the start of the string, which makes it a test for
    // the prefix.
    for (size_t i = 0; i < Log.size(); i++)
      if (Log[i].rfind(Prefix, 0) == 0)
        return int(i);
    return -1;
  }
  // The tail of a log entry for the shapes of AddRectangle; the 3 must stay equal to the colour
  // set there.
  std::string GeomColor() const { return " " + std::to_string(BasicColorIndex(3)); }

  static constexpr int PictureWidth = 400, PictureHeight = 320;
  Frame_s Frame;
  rendertest::HeadlessScreen Screen;
  EventLog Driver;
  Events Log;
};

TEST_F(FramePassesTest, SketchGridLinesGoUnderOrOverTheGridTextsAndTicksOver) {
  Frame.FrameMode = Frame_Sketch;
  AddText("Well 1", CoordSys_Grid);
  for (Boolean_t gridLast : {false, true}) {
    Frame.SketchAxes.GridArea.DrawGridLast = gridLast;
    // Positions are compared within one drawing, so the events of the previous round must be gone.
    Log.clear();
    ASSERT_TRUE(DrawFrameByMode(true, false));
    const int grid = Find("color " + std::to_string(ColorKind_MajorGridLines));
    const int text = Find("text Well 1");
    const int axis = Find("color " + std::to_string(ColorKind_AxisLines));
    // Find returns -1 for a missing event, which would pass as "before" everything, so presence is
    // checked ahead of the order.
    ASSERT_GE(grid, 0) << gridLast;
    ASSERT_GE(text, 0) << gridLast;
    ASSERT_GE(axis, 0) << gridLast;
    EXPECT_EQ(grid < text, !gridLast) << "grid lines under the texts unless drawn last";
    EXPECT_LT(text, axis) << "the axes are printed once, over the texts";
    // Find gives the first match, so this also proves that no such label was drawn ahead of the
    // axes.
    EXPECT_GE(Find("text 10"), axis) << "tick labels with the axes";
  }
}

TEST_F(FramePassesTest, AnnotationPassesFollowTheirCoordinateSystems) {
  Frame.FrameMode = Frame_Sketch;
  // The offset text is added first but expected last, so the order checked below comes from the
  // passes and not from the order of adding.
  AddText("offset", CoordSys_FrameOffset);
  AddRectangle(CoordSys_Frame);
  AddText("frame", CoordSys_Frame);
  AddText("grid", CoordSys_Grid);
  AddRectangle(CoordSys_Grid, GeomForm_LineSegs3D); // never drawn by these passes
  ASSERT_TRUE(DrawFrameByMode(true, false));
  Events order;
  // Tick labels and colour changes are dropped. Filled shapes are kept although none is expected,
  // so that one would break the comparison.
  for (const std::string &e : Log)
    if (e == "text offset" || e == "text frame" || e == "text grid" ||
        e == "rectangle" + GeomColor() || e == "filled" + GeomColor())
      order.push_back(e);
  // Geometries before texts within a pass; FRAME before FRAMEOFFSET.
  EXPECT_EQ(order, (Events{"text grid", "rectangle" + GeomColor(), "text frame", "text offset"}));
}

TEST_F(FramePassesTest, ThreeDFrameDrawsItsBoxBehindAndInFrontAndTheOrientationAxis) {
  MakeCube();
  Frame.FrameMode = Frame_ThreeD;
  Frame.ThreeDAxis.EdgeAutoReset = true;
  // A window that holds the whole box: labels stand at their ticks, and a
  // tick outside the frame has none.
  Frame.GlobalThreeD.TransformMin = {-20, -20};
  Frame.GlobalThreeD.TransformMax = {20, 20};
  ComputeViewRotationMatrix();
  std::vector<std::string> calls;
  FrameDrawServices_s s;
  s.DrawClippedLine3D = [&](const XYZ_s &, const XYZ_s &) { calls.push_back("edge"); };
  s.LightShadeColorIndex = [&](double, double, double) {
    calls.push_back("shade");
    return BasicColorIndex(7);
  };
  InstallFrameDrawServices(s);
  ASSERT_TRUE(DrawFrameByMode(true, false));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "edge"), calls.end()) << "box edges";
  // Counts whole entries, one middle label each for X, Y and Z. It has to come before the next
  // drawing, since the log is not cleared in this test.
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "text 5"), 3) << "each axis labelled once";

  // Only the Z axis (or the border) brings a front pass; the orientation
  // axis comes with FRAMEAXIS SHOW.
  calls.clear();
  // With the Z axis and the orientation axis both off, the number of calls is the base that the
  // last drawing must exceed.
  Frame.ThreeDAxes.ZDetail.ShowAxis = false;
  Frame.ThreeDAxis.FrameAxis.Show = false;
  ASSERT_TRUE(DrawFrameByMode(true, false));
  const size_t backOnly = calls.size();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "shade"), 0);
  Frame.ThreeDAxes.ZDetail.ShowAxis = true;
  Frame.ThreeDAxis.FrameAxis.Show = true;
  calls.clear();
  ASSERT_TRUE(DrawFrameByMode(true, false));
  EXPECT_GT(calls.size(), backOnly);
  EXPECT_GT(std::count(calls.begin(), calls.end(), "shade"), 0) << "the orientation axis";
}

TEST_F(FramePassesTest, AnnotatedTwoDFrameMatchesTheReferenceImage) {
  MakeMesh();
  Frame.FrameMode = Frame_TwoD;
  Frame.FieldAttributes[0]->Mesh.Show = true;
  Frame.FieldAttributes[0]->Mesh.Color = Red_C;
  Frame.FieldLayers.ShowMesh = true;
  Frame.TwoDAxes.GridArea = {0.1, 0.1, 0.9, 0.9};
  AxisDetail_s &x = Frame.TwoDAxes.XDetail[0], &y = Frame.TwoDAxes.YDetail[0];
  x.AxisPosition = y.AxisPosition = 0.1;
  // The ranges reach 5 beyond the mesh on each side: -5 to 55 around 0 to 50, and -5 to 35 around
  // 0 to 30.
  x.RangeMin = y.RangeMin = -5;
  x.RangeMax = 55;
  y.RangeMax = 35;
  x.GrSpacing = 20;
  y.GrSpacing = 10;
  // Ticks are counted from 0 and not from the range's start at -5, so X is labelled at 0, 20 and
  // 40 and Y at 0, 10, 20 and 30.
  x.GrAnchor = y.GrAnchor = 0;
  x.Title.TitleMode = y.Title.TitleMode = TitleMode_UseText;
  std::strcpy(x.Title.Text, "Easting (m)");
  std::strcpy(y.Title.Text, "Northing (m)");
  AddText("Well 1", CoordSys_Grid);
  AddRectangle(CoordSys_Frame);
  // Has to come before the drawing, which would otherwise go to the print driver.
  auto surface = Canvas();
  ASSERT_TRUE(DrawFrameByMode(true, false));
  rendertest::ExpectPicture(*surface, "frame-2d-annotated.png");
}

} // namespace
