// Pictures drawn through the screen driver on a headless surface and
// compared with the reference images kept beside the tests: an XY plot of
// data symbols with a polynomial fit and the legend, and streamtraces of a
// swirl over its flooded contour plot. Set ZYN_UPDATE_REFERENCE=1 to write
// new references.
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/FieldLayers.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/XYCurves.h"
#include "engine/render/XYLegend.h"
#include "engine/settings/StyleCore.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int XYCanvas = 220; // pixels
constexpr double XYMargin = 10, XYPlot = 200;

// A frame drawn into an XYCanvas x XYCanvas surface; its plot of data 0..Range
// on both axes fills the square XYPlot pixels wide inside the margin.
class XYStreamPictureTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    rendertest::StartFlatScreen(Screen, XYCanvas, 500);
    // The surface is the window itself: there is no back buffer to copy.
    RenderHostServices_s host;
    host.FlushFrame = [] {};
    InstallRenderHostServices(host);
    // The frame transform (line thicknesses of frame-unit styles) fits the
    // paper into the canvas as well.
    WorkAreaMetrics.Width = WorkAreaMetrics.Height = XYCanvas;
    CurFrame = &Frame;
  }
  void UseRange(double Low, double High) {
    PlotDrawServices_s services;
    services.FrameToDrawing = [](double X, double Y, double *DX, double *DY) {
      *DX = XYMargin + XYPlot * X;
      *DY = XYMargin + XYPlot * (1 - Y);
    };
    services.GetAxisTransforms = [Low, High](AxisTransform_s *X, AxisTransform_s *Y) {
      const double scale = XYPlot / (High - Low);
      *X = {scale, XYMargin - Low * scale, false};
      *Y = {-scale, XYMargin + XYPlot + Low * scale, false};
    };
    InstallPlotDrawServices(services);
    AxisBlock_s &block = Frame.FrameMode == Frame_XY ? Frame.XYAxes : Frame.TwoDAxes;
    block.XDetail[0] = block.YDetail[0] = AxisDetail_s{Low, High, Low, High};
  }
  void TearDown() override {
    rendertest::ReleaseFieldFrame(Frame);
    DisposeXYMaps(&Frame);
    Screen.Close();
    FreePolylineScratch();
    ResetAll();
    WorkAreaMetrics = WorkAreaMetrics_s{};
  }
  static void ResetAll() {
    ResetTransform(); // the XY walk sets the frame transform up
    ResetStreamtraces();
    ResetPointLocateIndex();
    ResetXYCurves();
    ResetRenderHostServices();
    ResetContourDraw();
    ResetContourLevels();
    ResetColorMaps();
    ResetPlotDrawServices();
    rendertest::ResetGraphicsAndStyle();
  }

  // One ordered zone of Vars variables over an IMax x JMax grid.
  void MakeZone(int32_t IMax, int32_t JMax, int32_t Vars,
                const std::function<double(int32_t Var, int32_t I, int32_t J)> &Value) {
    Frame.DataSet = AllocDataSet("picture", false);
    for (int32_t v = 0; v < Vars; ++v)
      AddVarToDataSet(Frame.DataSet, v, "V", false);
    ZoneSpec_t spec;
    spec.IMax = IMax, spec.JMax = JMax, spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < Vars; ++v) {
      FieldData_pa data = AllocFieldData(IMax * JMax, FieldDataType_Double, false);
      for (int32_t n = 0; n < IMax * JMax; ++n)
        SetFieldDataValue(data, n, Value(v, n % IMax, n / IMax));
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
  }

  void ExpectPicture(const std::string &Name) { rendertest::ExpectPicture(*Screen.Surface, Name); }

  Frame_s Frame;
  rendertest::HeadlessScreen Screen;
};

TEST_F(XYStreamPictureTest, DataSymbolsWithAPolynomialFitAndTheLegend) {
  Frame.FrameMode = Frame_XY;
  UseRange(0, 10);
  // Eleven points scattered about y = 1 + 0.08 x^2.
  const double noise[] = {0.4, -0.3, 0.5, -0.6, 0.2, 0.6, -0.4, 0.1, -0.5, 0.3, -0.2};
  MakeZone(11, 1, 2, [&](int32_t Var, int32_t I, int32_t) {
    return Var == 0 ? I : 1 + 0.08 * I * I + noise[I];
  });
  Frame.ActiveXYMaps = AllocSet(false);
  for (int32_t m = 0; m < 2; ++m) {
    Frame.XYMapAttributes.push_back(std::make_unique<XYMapAttributes_s>());
    XYMapAttributes_s &map = *Frame.XYMapAttributes.back();
    map.Assign.XAxisVar = 0, map.Assign.YAxisVar = 1;
    AddToSet(Frame.ActiveXYMaps, Frame.NumXYMaps++, false);
  }
  XYMapAttributes_s &data = *Frame.XYMapAttributes[0], &fit = *Frame.XYMapAttributes[1];
  data.Name = strdup("data");
  fit.Name = strdup("fit");
  data.Lines.Show = false;
  data.Symbols.SymbolShape.GeomShape = 6; // CIRCLE
  data.Symbols.Color = 2;                 // green
  data.Symbols.Size = 0.03;
  fit.Symbols.Show = false;
  fit.Lines.Form = Curve_PolynomialFit;
  fit.Lines.Color = 3; // blue
  fit.Lines.LineThickness = 0.008;
  fit.Curves.PolyOrder = 2;
  Frame.XYLayers.ShowSymbols = true;
  Frame.GlobalXY.Legend.Show = true;
  Frame.GlobalXY.Legend.XYPos = {0.08, 0.92};
  Frame.GlobalXY.Legend.Box.BoxType = TextBox_Hollow;
  DrawAllXYMaps(true, false);
  DrawXYLegend(1);
  ExpectPicture("xy-fit-legend.png");
}

TEST_F(XYStreamPictureTest, StreamtracesOverAFloodedSwirl) {
  Frame.FrameMode = Frame_TwoD;
  constexpr int32_t Size = 21;
  UseRange(0, Size - 1);
  // X, Y, the speed as contour variable, and a swirl about the centre that
  // also drifts to the right.
  MakeZone(Size, Size, 5, [](int32_t Var, int32_t I, int32_t J) {
    const double x = I - 10.0, y = J - 10.0;
    const double u = -y / 5 + 0.6, v = x / 5;
    switch (Var) {
    case 0:
      return double(I);
    case 1:
      return double(J);
    case 2:
      return std::hypot(u, v);
    case 3:
      return u;
    default:
      return v;
    }
  });
  Frame.ActiveFieldZones = AllocSet(false);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  Frame.FieldAttributes[0]->Contour.ContourType = ContourType_Flood;
  Frame.FieldLayers.ShowMesh = false;
  Frame.FieldLayers.ShowContour = true;
  Frame.TwoDAxis = {0, 1};
  Frame.GlobalContour.Var = 2;
  Frame.GlobalTwoDVector.UVar = 3;
  Frame.GlobalTwoDVector.VVar = 4;
  Frame.GlobalStream.LineThickness = 0.006;
  Frame.GlobalStream.ArrowheadSize = 0.03;
  Frame.GlobalStream.ArrowheadSpacing = 12;
  NewContourLevels(8, false, 0, false, 0);
  SetBandColorScale();
  DrawTwoDZones();
  StreamtracePosition rake;
  rake.X = 2, rake.Y = 10, rake.X2 = 9, rake.Y2 = 10;
  ASSERT_TRUE(StreamtraceOperation(StreamOp_Add, 4, &rake, 0, 0, false));
  DrawStreamtraces(nullptr);
  ExpectPicture("streamtraces-swirl.png");
}

} // namespace
