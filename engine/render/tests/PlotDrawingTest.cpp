// The grid-area clip, the probe marker and the vector helpers, checked on
// the Gr calls they make (sent to a recording print driver) and on the
// services they call.
#include "engine/render/PlotDrawing.h"
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using rendertest::Text;

// Keeps the line, colour and clip calls of the print path as text; the
// services installed by the tests add their own lines to the same log.
class PrintCallLog : public rendertest::QuietPrintDriver {
public:
  // The order is part of what is checked: tests compare the whole list with EXPECT_EQ or pick
  // entries by position, so an extra logged call shifts their indices.
  std::vector<std::string> Calls;

  void Add(std::string Line) { Calls.push_back(std::move(Line)); }
  void MoveTo(double X, double Y) override { Add("MoveTo " + Text(X) + " " + Text(Y)); }
  void LineTo(double X, double Y) override { Add("LineTo " + Text(X) + " " + Text(Y)); }
  // Only thickness and pattern reach the log. The three unnamed arguments are dropped, so no
  // expectation here notices a change in them.
  void SetLineStyle(double T, int32_t P, double, int32_t, int32_t) override {
    Add("SetLineStyle " + Text(T) + " " + Text(P));
  }
  void SetColor(ColorIndex_t C, int32_t, int32_t, Boolean_t) override {
    Add("SetColor " + Text(C));
  }
  void SetClipRect(double X1, double Y1, double X2, double Y2) override {
    Add("SetClipRect " + Text(X1) + " " + Text(Y1) + " " + Text(X2) + " " + Text(Y2));
  }
  void SetPenSpeed(int32_t) override {}
};

// Logged colours are this base plus a basic colour number: Red_C appears as 101 and Green_C as
// 102.
constexpr int32_t TestColorBase = 100;

// Stores the two ends as given, without sorting, so a reversed axis can be set up, such as 7 to 3
// in the clip test.
void SetRange(AxisDetail_s *Axis, double Min, double Max) {
  Axis->RangeMin = Min;
  Axis->RangeMax = Max;
}

class PlotDrawingTest : public ::testing::Test {
protected:
  // The resets come first so that each test starts from the same globals. With the mapping set at
  // the end, the grid area corners (0.1, 0.2) and (0.9, 0.8) become (10, 40) and (90, 10) in
  // drawing units.
  void SetUp() override {
    InstallFrameCoreAccess();
    ResetGraphicsLayer();
    ResetPlotDrawServices();
    BasicColorBase = TestColorBase;
    PrintFlag = true;
    SetPrintDriver(&Log);
    Frame.FrameMode = Frame_TwoD;
    Frame.TwoDAxes.GridArea = {0.1, 0.2, 0.9, 0.8};
    SetRange(&Frame.TwoDAxes.XDetail[0], 0, 10);
    SetRange(&Frame.TwoDAxes.YDetail[0], -5, 5);
    CurFrame = &Frame;
    // Frame units to drawing units on a 100 x 50 frame with Y downward.
    Services.FrameToDrawing = [](double X, double Y, double *DX, double *DY) {
      *DX = X * 100;
      *DY = (1 - Y) * 50;
    };
  }
  // CurFrame and the print driver point at members of this fixture, and several services capture
  // the test or its locals, so the globals must let go of them before the fixture is destroyed.
  void TearDown() override {
    CurFrame = nullptr;
    SetPrintDriver(nullptr);
    PrintFlag = false;
    ResetGraphicsLayer();
    ResetPlotDrawServices();
    InstallFieldViewAccess(nullptr);
    ResetColorTables();
    ResetClipLimits();
    ResetVectorDrawing();
    ResetLockAndCurZone();
  }
  void Install() { InstallPlotDrawServices(Services); }
  // Ordered XMin, YMin, XMax, YMax, the order of the expected lists in the tests.
  std::vector<double> Limits() const {
    return {ClipLimits.XMin, ClipLimits.YMin, ClipLimits.XMax, ClipLimits.YMax};
  }

  Frame_s Frame;
  PrintCallLog Log;
  PlotDrawServices_s Services;
};

using Calls = std::vector<std::string>;

TEST_F(PlotDrawingTest, GridAreaClipTakesThePlotRangesOfTheFrameMode) {
  // With one grid area for all the modes the clip rectangle stays the same, and only the limits
  // tell the modes apart.
  Frame.ThreeDAxes.GridArea = Frame.XYAxes.GridArea = Frame.SketchAxes.GridArea =
      Frame.TwoDAxes.GridArea;
  Frame.GlobalThreeD.TransformMin = {-2, -1};
  Frame.GlobalThreeD.TransformMax = {2, 1};
  SetRange(&Frame.XYAxes.XDetail[1], 100, 200);
  // A reversed axis: the limits are expected in rising order, 3 to 7.
  SetRange(&Frame.XYAxes.YDetail[2], 7, 3);
  SetRange(&Frame.SketchAxes.XDetail[0], 0, 1);
  SetRange(&Frame.SketchAxes.YDetail[0], 0, 2);
  // Picks X axis 1 and Y axis 2, the ones given ranges above. A clip that read axis 0 instead
  // would miss 100..200 and 3..7.
  Services.GetCurrentXYAxes = [](int32_t *X, int32_t *Y) {
    *X = 1;
    *Y = 2;
  };
  Install();
  const struct {
    FrameMode_e Mode;
    std::vector<double> Limits;
  } cases[] = {
      {Frame_TwoD, {0, -5, 10, 5}},
      {Frame_ThreeD, {-2, -1, 2, 1}},
      {Frame_XY, {100, 3, 200, 7}},
      {Frame_Sketch, {0, 0, 1, 2}},
  };
  for (const auto &c : cases) {
    Frame.FrameMode = c.Mode;
    Log.Calls.clear();
    ClipToGridArea(false, CoordSys_Grid, 2);
    EXPECT_EQ(Limits(), c.Limits) << c.Mode;
    // Grid area (10, 10)..(90, 40) in drawing units, widened by 2.
    EXPECT_EQ(Log.Calls, Calls{"SetClipRect 8 42 92 8"}) << c.Mode;
  }
  // A frame without a plot keeps both.
  Frame.FrameMode = Frame_Empty;
  Log.Calls.clear();
  // The limits expected below are those left by the last loop case, the sketch frame, so the
  // cases' order matters.
  ClipToGridArea(false, CoordSys_Grid, 0);
  EXPECT_TRUE(Log.Calls.empty());
  EXPECT_EQ(Limits(), (std::vector<double>{0, 0, 1, 2}));
}

TEST_F(PlotDrawingTest, FrameRectClipTakesItsCornersInTheCoordinateSystem) {
  // Frame corner (0, 0) goes to paper (1, 8) and (1, 1) to (10, 0). Y comes out reversed, so the
  // limits must be sorted to give 0..8.
  Services.TransformCoord = [](char Axis, int32_t From, int32_t To, double V) {
    EXPECT_EQ(From, CoordSys_Frame);
    EXPECT_EQ(To, CoordSys_Paper);
    return Axis == 'X' ? 1 + 9 * V : 8 - 8 * V; // paper Y runs downward
  };
  Install();
  // The whole frame is 0..100 by 0..50 in drawing units; widened by 1 it spans -1..101 and -1..51.
  ClipToGridArea(true, CoordSys_Paper, 1);
  EXPECT_EQ(Log.Calls, Calls{"SetClipRect -1 51 101 -1"});
  EXPECT_EQ(Limits(), (std::vector<double>{1, 0, 10, 8}));
}

TEST_F(PlotDrawingTest, PlusSymbolIsDrawnInTheOverlayClippedToTheGrid) {
  // The ratio stretches only the upright bar. Size 4 gives arms of 2 in X, 48..52, and 2 * 2 = 4
  // in Y, 21..29.
  Services.GridYToXRatio = [] { return 2.0; };
  Services.BeginOverlayDrawing = [this] { Log.Add("BeginOverlay"); };
  Services.EndOverlayDrawing = [this] { Log.Add("EndOverlay"); };
  Install();
  DrawPlusSymbol(4, 50, 25, 103);
  EXPECT_EQ(Log.Calls,
            (Calls{"BeginOverlay", "SetClipRect 10 40 90 10", "SetLineStyle 1 0", "SetColor 103",
                   "MoveTo 48 25", "LineTo 52 25", "MoveTo 50 21", "LineTo 50 29", "EndOverlay"}));
}

TEST_F(PlotDrawingTest, OverlayStandInDrawsWithTheXorPen) {
  Boolean_t xorWhileDrawing = false;
  // This service is called in the middle of drawing, which makes it a place to observe XORFlag. No
  // overlay services are set, and the flag must be off again afterwards.
  Services.GridYToXRatio = [&] {
    xorWhileDrawing = XORFlag;
    return 1.0;
  };
  Install();
  DrawPlusSymbol(4, 50, 25, 103);
  EXPECT_TRUE(xorWhileDrawing);
  EXPECT_FALSE(XORFlag);
}

TEST_F(PlotDrawingTest, ProbeMarkerColourFollowsThePlotBackground) {
  const struct {
    int16_t Background;
    std::string Color;
  } cases[] = {{White_C, "SetColor 100"}, {Blue_C, "SetColor 107"}, {Black_C, "SetColor 107"}};
  for (const auto &c : cases) {
    Frame.FrameLayout.BackgroundColor = c.Background;
    Log.Calls.clear();
    DrawProbeMarker(true, 2, false, 5, 0, 0);
    // A plus marker makes eight calls: two clips, line style, colour and two bars of two calls
    // each. Entry 3 is therefore the colour, and the assert guards that index.
    ASSERT_EQ(Log.Calls.size(), 8u);
    EXPECT_EQ(Log.Calls[3], c.Color) << c.Background;
  }
}

TEST_F(PlotDrawingTest, ProbeMarkerPositionAndShape) {
  // X on a log axis: 10 drawing units a decade; Y at 3 units each, from 20.
  Services.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) {
    *X = {10, 0, true};
    *Y = {3, 20, false};
  };
  std::vector<std::string> symbols;
  Services.DrawSymbol = [&](const SymbolShape_s &Shape, double X, double Y, double Size,
                            double Thickness, ColorIndex_t Color) {
    symbols.push_back(Text(Shape.GeomShape) + " " + Text(X) + " " + Text(Y) + " " + Text(Size) +
                      " " + Text(Thickness) + " " + Text(Color));
  };
  SetRange(&Frame.TwoDAxes.XDetail[0], 1, 1000);
  Install();
  // X = 100 lands at 10 * log10(100) + 0 = 20 and Y = 1 at 3 * 1 + 20 = 23; size 2 reaches 1 to
  // each side. The clip is logged twice, as the plus symbol sets the grid clip again.
  DrawProbeMarker(true, 2, false, 100, 1, 0);
  EXPECT_EQ(Log.Calls, (Calls{"SetClipRect 10 40 90 10", "SetClipRect 10 40 90 10",
                              "SetLineStyle 1 0", "SetColor 100", "MoveTo 19 23", "LineTo 21 23",
                              "MoveTo 20 22", "LineTo 20 24"}));
  DrawProbeMarker(false, 3, false, 10, 5, 0); // on the limits: drawn
  EXPECT_EQ(symbols, std::vector<std::string>{"0 10 35 3 1 100"});
  Log.Calls.clear();
  // The limits are 1..1000 by -5..5. A point outside still sets the clip once, but neither the
  // plus nor the symbol service is reached.
  DrawProbeMarker(true, 2, false, 0.5, 0, 0); // left of the limits
  DrawProbeMarker(false, 2, false, 10, 5.5, 0);
  EXPECT_EQ(Log.Calls, (Calls{"SetClipRect 10 40 90 10", "SetClipRect 10 40 90 10"}));
  EXPECT_EQ(symbols.size(), 1u);
}

// Eye X is X + Z; the perspective halves eye X and Y.
class ShiftingView : public FieldViewAccess {
public:
  void TransformPointToEye(const Frame_s *Frame, double X, double Y, double Z, double *EX,
                           double *EY, double *EZ) override {
    const double f = Frame->GlobalThreeD.DrawInPerspective ? 0.5 : 1.0;
    *EX = (X + Z) * f;
    *EY = Y * f;
    *EZ = Z;
  }
};

TEST_F(PlotDrawingTest, ProbeMarkerInThreeDIsPlacedInEyeSpace) {
  Install();
  ShiftingView view;
  // The view is a local of this test, and TearDown unhooks it.
  InstallFieldViewAccess(&view);
  Frame.FrameMode = Frame_ThreeD;
  Frame.ThreeDAxes.GridArea = Frame.TwoDAxes.GridArea;
  Frame.GlobalThreeD.TransformMin = {-2, -1};
  Frame.GlobalThreeD.TransformMax = {2, 1};
  // For point (1, 0.5, 0.5) eye X is 1.5, and the size 2 bar starts 1 to the left, at 0.5. With
  // perspective the eye point is (0.75, 0.25), so the bar starts at -0.25. Without the transform
  // the point is used as it stands and perspective has no effect.
  const struct {
    Boolean_t Transform3D, Perspective;
    std::string Bar;
  } cases[] = {
      {true, false, "MoveTo 0.5 0.5"},
      {true, true, "MoveTo -0.25 0.25"},
      {false, true, "MoveTo 0 0.5"},
  };
  for (const auto &c : cases) {
    Frame.GlobalThreeD.DrawInPerspective = c.Perspective;
    Log.Calls.clear();
    DrawProbeMarker(true, 2, c.Transform3D, 1, 0.5, 0.5);
    ASSERT_EQ(Log.Calls.size(), 8u);
    EXPECT_EQ(Log.Calls[4], c.Bar) << c.Transform3D << c.Perspective;
  }
  // Beyond the eye window nothing is drawn.
  Frame.GlobalThreeD.DrawInPerspective = false;
  Log.Calls.clear();
  // Eye X is 1 + 1.5 = 2.5, past the window's 2, although X itself lies inside.
  DrawProbeMarker(true, 2, true, 1, 0.5, 1.5);
  EXPECT_EQ(Log.Calls, Calls{"SetClipRect 10 40 90 10"});
}

TEST(ScaleLog10Test, DecadesAndTheUnsetRange) {
  // The result is 10 * log10(Value) + 15, with the logarithm held to -150..150. Zero and negative
  // values take the lower end, 10 * -150 + 15 = -1485, and 1e151 gives 1515 rather than 1525.
  const struct {
    double Value, Expected;
  } cases[] = {{100, 35}, {0.01, -5}, {0, -1485}, {-3, -1485}, {1e-150, -1485}, {1e151, 1515}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(ScaleLog10(c.Value, 10, 15), c.Expected) << c.Value;
}

TEST_F(PlotDrawingTest, VectorSetupReadsTheRecordOfTheFrameMode) {
  Install();
  Frame.GlobalTwoDVector.HeadSizeAsFraction = 0.2;
  Frame.GlobalTwoDVector.ArrowheadAngle = M_PI / 3;
  Frame.GlobalThreeDVector.HeadSizeAsFraction = 0.1;
  Frame.GlobalThreeDVector.ArrowheadAngle = 0;
  SetRange(&Frame.ThreeDAxes.XDetail[0], -20, 20);
  // The head size is the fraction times the X axis range: 0.2 * 10 = 2 here, 0.1 * 40 = 4 in 3D.
  // The result is kept in a global, so the setup must run again after the mode changes.
  SetupVectorDrawing();
  EXPECT_DOUBLE_EQ(VectorDrawing.ArrowheadSize, 2);
  EXPECT_DOUBLE_EQ(VectorDrawing.ArrowheadCos, 0.5);
  Frame.FrameMode = Frame_ThreeD;
  SetupVectorDrawing();
  EXPECT_DOUBLE_EQ(VectorDrawing.ArrowheadSize, 4);
  EXPECT_DOUBLE_EQ(VectorDrawing.ArrowheadCos, 1);
}

// A 2D frame over one 3 x 1 zone of X, Y, U, V and a contour variable.
class VectorAtPointTest : public PlotDrawingTest {
protected:
  // The base SetUp runs first, since it prepares the globals and Services that this one extends.
  // The zone and its data must be in place before SetupCurZone makes the zone current.
  void SetUp() override {
    PlotDrawingTest::SetUp();
    Frame.DataSet = AllocDataSet("vectors", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.GlobalTwoDVector.UVar = 2;
    Frame.GlobalTwoDVector.VVar = 3;
    Frame.GlobalContour.Var = 4;
    for (int32_t v = 0; v < 5; ++v)
      AddVarToDataSet(Frame.DataSet, v, "V", false);
    ZoneSpec_t spec;
    spec.IMax = 3;
    spec.JMax = spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    // One row per variable, one column per point: point 1 lies at (1, 6) with vector (0, 2) and
    // contour value 3.
    const double values[5][3] = {{0, 1, 2}, {5, 6, 7}, {1, 0, -1}, {0, 2, 0}, {-1, 3, 8}};
    for (int32_t v = 0; v < 5; ++v) {
      FieldData_pa data = AllocFieldData(3, FieldDataType_Double, false);
      for (int32_t n = 0; n < 3; ++n)
        SetFieldDataValue(data, n, values[v][n]);
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Services.DrawVectorArrow = [this](double X, double Y, double Z, double U, double V, double W,
                                      ColorIndex_t Color, const VectorArrowStyle_s &Style) {
      Arrows.push_back(Text(X) + " " + Text(Y) + " " + Text(Z) + " " + Text(U) + " " + Text(V) +
                       " " + Text(W) + " " + Text(Color) + " " + Text(Style.ArrowheadStyle));
    };
    // Negative contour values have no colour; the others map to ten times
    // their value.
    Services.ContourColorOfValue = [](double Value) {
      return Value < 0 ? NoColor_C : static_cast<ColorIndex_t>(Value * 10);
    };
    Install();
    SetupCurZone(&Frame, 0, false);
  }
  // The current zone is dropped before the data set it refers to is freed, and the base TearDown
  // runs last.
  void TearDown() override {
    ResetLockAndCurZone();
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    PlotDrawingTest::TearDown();
  }
  // One line per arrow: X Y Z U V W, colour, arrowhead style.
  std::vector<std::string> Arrows;
};

TEST_F(VectorAtPointTest, ColoursAndSkippedPoints) {
  VectorArrowStyle_s style;
  style.ArrowheadStyle = 2;
  DrawVectorAtPoint(1, Green_C, style);
  // Colour 255 makes each point take its contour colour. Point 0 has value -1, hence no colour and
  // no arrow; points 1 and 2 give 3 * 10 = 30 and 8 * 10 = 80.
  for (int32_t n = 0; n < 3; ++n)
    DrawVectorAtPoint(n, 255, style);
  DrawVectorAtPoint(3, Green_C, style); // past the zone's points
  DrawVectorAtPoint(-1, Green_C, style);
  EXPECT_EQ(Arrows, (std::vector<std::string>{"1 6 0 0 2 0 102 2", "1 6 0 0 2 0 30 2",
                                              "2 7 0 -1 0 0 80 2"}));
}

TEST_F(VectorAtPointTest, StandInArrowRunsAlongTheVector) {
  // Removes the recording arrow service, so the built-in arrow is drawn and its lines reach Log.
  ResetPlotDrawServices();
  Frame.GlobalTwoDVector.HeadSizeAsFraction = 0.1;
  Frame.GlobalTwoDVector.ArrowheadAngle = M_PI / 2;
  SetupVectorDrawing(); // X range 10: head 1
  // Point 0 is (0, 5) with vector (1, 0), so the shaft ends at (1, 5). At a head angle of 90
  // degrees both barbs stand square to the shaft, ending 1 below and 1 above the tip.
  DrawVectorAtPoint(0, Red_C, VectorArrowStyle_s{});
  EXPECT_EQ(Log.Calls, (Calls{"SetColor 101", "SetLineStyle 0.001 0", "MoveTo 0 5", "LineTo 1 5",
                              "MoveTo 1 5", "LineTo 1 4", "MoveTo 1 5", "LineTo 1 6"}));
}

} // namespace
