// Whole pictures drawn through the screen driver on a headless surface with
// the frame's own transforms and the engine font, compared with reference
// images kept beside the tests: a lit 3D surface, a vector plot with a
// reference arrow, and a flooded contour plot with labels and its legend.
// Set ZYN_UPDATE_REFERENCE=1 to write new references.
#include "engine/render/testing/RenderTestSupport.h"
#include "engine/text/testing/StrokeFontPictureTest.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/Scatter.h"
#include "engine/render/ThreeDSort.h"
#include "engine/render/Vectors.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/view/ViewOps.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

constexpr int Width = 400, Height = 320;

using Field = std::function<void(int32_t I, int32_t J, double *Values)>;

class RenderPictureTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    rendertest::StartShadedScreen(Screen, Width, Height);
    picturetest::LoadGeneratedStrokeFont();
    if (IsSkipped() || HasFatalFailure())
      return;
    GlobalStyle.Interface.UseStrokeFontsOnScreen = true;
    rendertest::StartFieldFrame(Frame, "picture");
  }
  void TearDown() override {
    GlobalStyle.Interface.UseStrokeFontsOnScreen = false;
    rendertest::ReleaseFieldFrame(Frame);
    Screen.Close();
    FreePolylineScratch();
    ResetAll();
  }
  static void ResetAll() {
    ResetThreeDSort();
    ResetContourLabels();
    ResetContourDraw();
    ResetContourLevels();
    ResetColorMaps();
    ResetPlotDrawServices();
    ResetTextDrawing();
    ResetStrokeFonts();
    ResetPaperView();
    ResetTransform();
    ResetThreeDView();
    rendertest::ResetGraphicsAndStyle();
  }

  // One IMax x JMax zone of NumVars variables from At.
  void MakeZone(int32_t IMax, int32_t JMax, int32_t NumVars, const char *const *Names,
                const Field &At) {
    for (int32_t v = 0; v < NumVars; ++v)
      AddVarToDataSet(Frame.DataSet, v, Names[v], false);
    ZoneSpec_t spec;
    spec.IMax = IMax, spec.JMax = JMax, spec.KMax = 1;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
    std::vector<FieldData_pa> data;
    for (int32_t v = 0; v < NumVars; ++v) {
      data.push_back(AllocFieldData(IMax * JMax, FieldDataType_Double, false));
      SetFieldDataPtr(Frame.DataSet, 0, v, data.back());
    }
    std::vector<double> values(NumVars);
    for (int32_t n = 0; n < IMax * JMax; ++n) {
      At(n % IMax, n / IMax, values.data());
      for (int32_t v = 0; v < NumVars; ++v)
        SetFieldDataValue(data[v], n, values[v]);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  }
  void TwoDAxes(double Max) {
    Frame.FrameMode = Frame_TwoD;
    Frame.TwoDAxis = {0, 1};
    for (AxisDetail_s *axis : {&Frame.TwoDAxes.XDetail[0], &Frame.TwoDAxes.YDetail[0]}) {
      axis->DataMin = 0, axis->DataMax = Max;
      axis->RangeMin = 0, axis->RangeMax = Max;
    }
    // The pictures are of the data layers; the axes have pictures of their own.
    Frame.TwoDAxes.XDetail[0].ShowAxis = Frame.TwoDAxes.YDetail[0].ShowAxis = false;
    // Equal units on both axes, as the first redraw leaves them.
    Frame.TwoDAxes.AxisMode = 2; // XYDEPENDENT
    ApplyDependentAxisScaling(false, 'X');
  }

  void ExpectPicture(const std::string &Name) { rendertest::ExpectPicture(*Screen.Surface, Name); }

  // A lit bump on a tilted square, seen from the default view.
  void DrawSurface(int32_t ShadeType, Boolean_t Mesh) {
    const char *names[] = {"X", "Y", "Z", "C"};
    MakeZone(24, 18, 4, names, [](int32_t I, int32_t J, double *V) {
      const double x = I / 23.0 * 2 - 1, y = J / 17.0 * 2 - 1;
      V[0] = x, V[1] = y, V[2] = 0.6 * std::exp(-3 * (x * x + y * y)) - 0.2 * x * y;
      V[3] = V[2];
    });
    Frame.FrameMode = Frame_ThreeD;
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    Frame.ThreeDAxes.XDetail[0].ShowAxis = Frame.ThreeDAxes.YDetail[0].ShowAxis = false;
    Frame.ThreeDAxes.ZDetail.ShowAxis = Frame.ThreeDAxes.GridArea.DrawBorder = false;
    Frame.ThreeDAxis.FrameAxis.Show = false;
    Frame.FieldLayers.ShowShade = true;
    Frame.FieldLayers.ShowMesh = Mesh;
    Frame.FieldAttributes[0]->Shade.ShadeType = ShadeType;
    Frame.FieldAttributes[0]->Mesh.Color = 0;
    Frame.GlobalThreeD.LightSourceDirection = {0.3, 0.4, 0.87};
    Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
    ASSERT_TRUE(rendertest::SortAndFitThreeDView(Frame, 0.75));
    ASSERT_TRUE(DrawFrameByMode(true, false));
  }

  Frame_s Frame;
  rendertest::HeadlessScreen Screen;
};

TEST_F(RenderPictureTest, LitThreeDSurface) {
  DrawSurface(1, true); // PANELED under an overlay mesh
  ExpectPicture("surface-3d-lit.png");
}

TEST_F(RenderPictureTest, GouraudThreeDSurface) {
  DrawSurface(2, false); // GOURAUD, no mesh
  ExpectPicture("surface-3d-gouraud.png");
}

TEST_F(RenderPictureTest, VectorsWithAReferenceArrow) {
  const char *names[] = {"X", "Y", "U", "V"};
  MakeZone(12, 12, 4, names, [](int32_t I, int32_t J, double *V) {
    V[0] = I, V[1] = J, V[2] = -(J - 5.5), V[3] = I - 5.5;
  });
  TwoDAxes(11);
  Frame.GlobalTwoDVector.UVar = 2, Frame.GlobalTwoDVector.VVar = 3;
  Frame.GlobalTwoDVector.RelativeLength = 0.12;
  Frame.FieldLayers.ShowVector = true;
  Frame.FieldAttributes[0]->Vector.Color = 3;
  Frame.FieldAttributes[0]->Vector.ArrowheadStyle = Arrowhead_Filled;
  ASSERT_TRUE(DrawFrameByMode(true, false));
  // The reference arrow: magnitude 5 at the lower right, tail at the point.
  VectorArrow_s reference;
  reference.X = 6, reference.Y = 6, reference.U = 5;
  reference.Color = static_cast<ColorIndex_t>(BasicColorBase + 1);
  ClipToGridArea(true, CoordSys_Grid, 0.0);
  DrawVectorArrow(reference);
  ExpectPicture("vectors-2d-reference.png");
}

TEST_F(RenderPictureTest, GreekMathAndHyphensInTheEngineFont) {
  // Greek and Math letters show the characters of the Symbol set at their
  // codes (what the printers' Symbol font shows); a hyphen is a hyphen.
  SetupFrameTransform();
  GrTextShape_s shape;
  shape.Height = 0.08;
  double y = 80;
  for (const char *text :
       {"G: `a`b`g`d`e`q`r`p`s`W`f`c`y`z", "M: 20~0C ~3 ~4 ~6 ~(", "X-Coordinate - 4"}) {
    double x = 20;
    GrDrawText(text, shape, 0.0, static_cast<ColorIndex_t>(BasicColorBase + Black_C), nullptr, true,
               0, 1.0, 0, &x, &y, false, false);
    y += 80;
  }
  ExpectPicture("text-greek-math-hyphen.png");
}

TEST_F(RenderPictureTest, FloodedContoursWithLabelsAndLegend) {
  const char *names[] = {"X", "Y", "Head"};
  MakeZone(30, 30, 3, names, [](int32_t I, int32_t J, double *V) {
    V[0] = I, V[1] = J, V[2] = 10 + 0.3 * I + 4 * std::sin(J / 6.0);
  });
  TwoDAxes(29);
  Frame.GlobalContour.Var = 2;
  Frame.FieldLayers.ShowContour = true;
  Frame.FieldAttributes[0]->Contour.ContourType = 2; // BOTHLINESANDFLOOD
  Frame.GlobalContour.Labels.Show = true;
  Frame.GlobalContour.Labels.AutoLabelSpacing = 0.35;
  Frame.GlobalContour.Labels.NumFormat = {0, 0, 0}; // INTEGER
  Frame.GlobalContour.Labels.TextShape.Height = 0.04;
  Frame.GlobalContour.Legend.Show = true;
  Frame.GlobalContour.Legend.XYPos = {0.84, 0.9};
  Frame.GlobalContour.Legend.NumFormat = {0, 0, 0};
  Frame.GlobalContour.Legend.Box.BoxType = 1; // FILLED
  InitPseudoRandom();
  NewContourLevels(8, false, 0, false, 0);
  ASSERT_TRUE(DrawFrameByMode(true, false));
  ExpectPicture("contour-labels-legend.png");
}

// The legends are drawn one after the other, each clipped to its own box:
// the scatter legend's box still shows in full with the contour legend
// drawn before it, wherever the two lie.
TEST_F(RenderPictureTest, TheScatterLegendsBoxShowsBesideTheContourLegend) {
  const char *names[] = {"X", "Y", "Head"};
  MakeZone(10, 10, 3, names,
           [](int32_t I, int32_t J, double *V) { V[0] = I, V[1] = J, V[2] = I + J; });
  TwoDAxes(9);
  Frame.GlobalContour.Var = 2;
  Frame.FieldLayers.ShowContour = true;
  Frame.FieldAttributes[0]->Contour.ContourType = 1; // FLOOD
  Frame.GlobalContour.Legend.Show = true;
  Frame.GlobalContour.Legend.XYPos = {0.84, 0.9};
  Frame.GlobalContour.Legend.Box.BoxType = 2; // HOLLOW
  Frame.FieldLayers.ShowScatter = true;
  SymbolLegend_s &legend = Frame.GlobalScatter.Legend;
  legend.Show = true;
  legend.XYPos = {0.1, 0.3};
  legend.Box.BoxType = 1; // FILLED
  legend.Box.Color = Red_C;
  legend.Box.FillColor = Yellow_C;
  NewContourLevels(6, false, 0, false, 0);
  ASSERT_TRUE(DrawFrameByMode(true, false));
  std::string error;
  ASSERT_TRUE(gdi::SavePng(*Screen.Surface,
                           std::string(std::getenv("ZYN_BUILD_DIR")) +
                               "/scatter-legend-beside-contour-legend.png",
                           &error))
      << error;
  double x1, y1, x2, y2, left, top, right, bottom;
  ComputeScatterLegendBox(true, &x1, &y1, &x2, &y2);
  PlotDrawServices().FrameToDrawing(x1, y2, &left, &top);
  PlotDrawServices().FrameToDrawing(x2, y1, &right, &bottom);
  const auto rgb = [](int16_t Basic) {
    int16_t r, g, b;
    GetLookUpTableRGB(static_cast<ColorIndex_t>(BasicColorBase + Basic), &r, &g, &b);
    return gdi::RGB(r, g, b);
  };
  // The outline along the left side, the fill just inside the top corners.
  const int middle = int((top + bottom) / 2);
  EXPECT_EQ(Screen.Surface->Pixel(int(left + 0.5), middle), rgb(Red_C));
  EXPECT_EQ(Screen.Surface->Pixel(int(left) + 3, int(top) + 3), rgb(Yellow_C));
  EXPECT_EQ(Screen.Surface->Pixel(int(right) - 3, int(top) + 3), rgb(Yellow_C));
}

} // namespace
