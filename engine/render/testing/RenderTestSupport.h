// The fixture pieces the render tests share: a print driver that ignores
// every call (recording drivers override what they log), the colour and
// style set-up, a headless surface behind the screen driver, and the
// comparison of that surface with a reference PNG kept beside the tests
// (ZYN_UPDATE_REFERENCE=1 writes new references).
#pragma once

#include "TestSupport.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/PrintDriver.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/graphics/testing/PictureCompare.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "platform/gdi/Png.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rendertest {

// A number as the call logs write it ("%g").
inline std::string Text(double V) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", V);
  return text;
}

class QuietPrintDriver : public PrintDriver {
public:
  void MoveTo(double, double) override {}
  void LineTo(double, double) override {}
  void SetLineStyle(double, int32_t, double, int32_t, int32_t) override {}
  void SetColor(ColorIndex_t, int32_t, int32_t, Boolean_t) override {}
  void SetClipRect(double, double, double, double) override {}
  void Polygon(Boolean_t, ColorIndex_t, Boolean_t, ColorIndex_t, Boolean_t, Boolean_t) override {}
  void Rectangle(double, double, double, double, Boolean_t, ColorIndex_t, Boolean_t, ColorIndex_t,
                 Boolean_t, Boolean_t) override {}
  void Ellipse(double, double, double, double, int16_t, int32_t, Boolean_t, ColorIndex_t, Boolean_t,
               ColorIndex_t, Boolean_t, Boolean_t) override {}
  void DotGrid(double, double, double, double, int32_t, int32_t, double, ColorIndex_t) override {}
  void SetFont(Boolean_t, int32_t, ColorIndex_t, int32_t, double) override {}
  void DrawChar(int32_t, double) override {}
  void SetStrokeTextColor(int32_t, ColorIndex_t) override {}
  void SetPenSpeed(int32_t) override {}
};

// The factory style (all of it, or only its colour spectrum) and the colour
// tables with the standard colours and the colour-map builder.
inline void StartColors(bool WholeFactoryStyle) {
  InitFactoryGlobalStyle();
  if (WholeFactoryStyle)
    GlobalStyle = FactoryGlobalStyle;
  else
    GlobalStyle.ColorSpectrum = FactoryGlobalStyle.ColorSpectrum;
}

inline void StartColorTables() {
  InstallFrameCoreAccess();
  ComputeColorTableSizes();
  UpdateColorTableBases();
  InstallColorMapBuilder();
  SetStandardColors();
}

// Style and colour tables from scratch, drawing through Driver as on paper.
inline void StartPrinting(PrintDriver *Driver) {
  ResetStyleCore();
  ResetGraphicsLayer();
  ResetColorTables();
  ComputeColorTableSizes();
  UpdateColorTableBases();
  InstallFrameCoreAccess();
  PolylineScratchSize = 100;
  PrintFlag = true;
  SetPrintDriver(Driver);
}

// Frame as the current frame drawn by the plot renderer, its first X and Y
// axes over 0..10, with the frame transform and the clip limits on them.
inline void ShowTenByTenTwoDFrame(Frame_s &Frame) {
  for (AxisDetail_s *axis : {&Frame.TwoDAxes.XDetail[0], &Frame.TwoDAxes.YDetail[0]})
    axis->RangeMin = 0, axis->RangeMax = 10;
  CurFrame = &Frame;
  InstallPlotRendering();
  SetupFrameTransform();
  SetClipLimits(0, 0, 10, 10);
}

// A white Width x Height surface that the screen driver draws into.
struct HeadlessScreen {
  std::shared_ptr<gdi::Surface> Surface;
  gdi::HDC Dc = nullptr;

  void Open(int Width, int Height) {
    Surface = std::make_shared<gdi::Surface>(Width, Height, gdi::RGB(255, 255, 255));
    Dc = gdi::CreateSurfaceDC(Surface);
    ScreenTargets_s t;
    t.Window = Dc;
    t.OutputToWindow = true;
    MSWinSetDrawingTargets(t);
  }
  void Close() {
    if (Dc)
      gdi::DeleteDC(Dc);
    Dc = nullptr;
  }
};

// The whole factory style, shading and a Width x Height work area drawn on
// Screen, for pictures of 3D frames.
inline void StartShadedScreen(HeadlessScreen &Screen, int Width, int Height) {
  StartColors(true);
  InitValueRangeSpecs();
  StartColorTables();
  BuildShadeRamp();
  PolylineScratchSize = 200;
  MSWinCreateStockObjects();
  WorkAreaMetrics.Width = Width;
  WorkAreaMetrics.Height = Height;
  GetGraphicsFrameServices().SetDeviceSize(Width, Height);
  Screen.Open(Width, Height);
}

// The factory colour spectrum and a Size x Size work area drawn on Screen,
// with room for ScratchPoints clipped polyline points.
inline void StartFlatScreen(HeadlessScreen &Screen, int Size, int32_t ScratchPoints) {
  StartColors(false);
  StartColorTables();
  PolylineScratchSize = 100;
  MSWinCreateStockObjects();
  AllocPolylineScratch(ScratchPoints);
  Screen.Open(Size, Size);
}

// Frame as the current frame, drawn by the plot renderer, on most of the
// paper, with an empty data set and no mesh.
inline void StartFieldFrame(Frame_s &Frame, const char *DataSetName) {
  Frame.FrameLayout.Position = {0.5, 8.0, 10.5, 0.5};
  Frame.DataSet = AllocDataSet(DataSetName, false);
  Frame.ActiveFieldZones = AllocSet(false);
  Frame.FieldLayers.ShowMesh = false;
  CurFrame = &Frame;
  InstallPlotRendering();
}

// Takes the renderer off and frees the frame's data (with its 3D work
// arrays) and zone set, and what refers to them.
inline void ReleaseFieldFrame(Frame_s &Frame) {
  CurFrame = nullptr;
  InstallFrameRenderer(nullptr);
  InstallFieldViewAccess(nullptr);
  ResetLockAndCurZone();
  ResetPointLocateIndex();
  if (Frame.DataSet) {
    FreeThreeDWorkArrays(Frame.DataSet, true, true);
    DeallocDataSet(&Frame.DataSet);
  }
  DeallocSet(&Frame.ActiveFieldZones);
}

// The screen driver, the graphics layer with its services and tables, the
// clip limits and the style back to their start values: the last step of
// a picture test's reset.
inline void ResetGraphicsAndStyle() {
  ResetScreenDriver();
  ResetGraphicsLayer();
  ResetGraphicsServices();
  ResetColorTables();
  ResetClipLimits();
  ResetStyleCore();
}

// The end of a test started with StartPrinting: Frame's data released (as
// ReleaseFieldFrame does), printing stopped, and the plot drawing and host
// services, the frame transform, the graphics layer, the clip limits and
// the style back to their start values.
inline void EndPrinting(Frame_s &Frame) {
  ReleaseFieldFrame(Frame);
  SetPrintDriver(nullptr);
  PrintFlag = false;
  ResetPlotDrawServices();
  ResetRenderHostServices();
  ResetTransform();
  ResetGraphicsAndStyle();
}

// Everything a 3D picture of streamtraces or iso-surfaces draws through
// back to its start values.
inline void ResetThreeDPicture() {
  ResetStreamtraces();
  ResetRenderHostServices();
  ResetThreeDSort();
  ResetColorMaps();
  ResetPlotDrawServices();
  ResetTextDrawing();
  ResetPaperView();
  ResetTransform();
  ResetThreeDView();
  ResetGraphicsAndStyle();
}

// Sorts the current 3D frame (view rotation computed first) and fits its
// view to the sorted items with a margin, Height times as high as wide;
// FALSE when the sort failed.
inline bool SortAndFitThreeDView(Frame_s &Frame, double Height) {
  ComputeViewRotationMatrix();
  if (!PerformThreeDSort())
    return false;
  const ThreeDSortState_s &state = ThreeDSortOf(&Frame);
  const double cx = (state.EyeXMin + state.EyeXMax) / 2, cy = (state.EyeYMin + state.EyeYMax) / 2;
  const double half = 0.55 * std::max(state.EyeXMax - state.EyeXMin, state.EyeYMax - state.EyeYMin);
  Frame.GlobalThreeD.TransformMin = {cx - half, cy - half * Height};
  Frame.GlobalThreeD.TransformMax = {cx + half, cy + half * Height};
  SetupFrameTransform();
  return true;
}

// A field frame drawn on a shaded Width x Height headless screen, with
// every hub that drawing a 3D frame fills put back before and after each
// test: the fixture of the pictures of 3D frames.
class ShadedFrameTest : public ::testing::Test {
protected:
  ShadedFrameTest(int Width, int Height, const char *DataSetName)
      : Width(Width), Height(Height), DataSetName(DataSetName) {}
  void SetUp() override {
    ResetAll();
    StartShadedScreen(Screen, Width, Height);
    StartFieldFrame(Frame, DataSetName);
  }
  void TearDown() override {
    SetPrintDriver(nullptr);
    PrintFlag = false;
    WorkAreaMetrics = WorkAreaMetrics_s{};
    ReleaseFieldFrame(Frame);
    Screen.Close();
    FreePolylineScratch();
    ResetAll();
  }
  static void ResetAll() { ResetThreeDPicture(); }
  // The host's frame flush does nothing: the picture stays as drawn.
  static void KeepFlushedFrames() {
    RenderHostServices_s host;
    host.FlushFrame = [] {};
    InstallRenderHostServices(host);
  }

  const int Width, Height;
  const char *const DataSetName;
  Frame_s Frame;
  HeadlessScreen Screen;
};

// The picture comparison of every headless picture test.
using picturetest::ExpectPicture;
using picturetest::ReadPng;

// The EPS file Eps rasterised by Ghostscript at Dpi into Name in the build
// folder (kept for people to look at); its pixels, empty when it failed.
inline std::vector<gdi::COLORREF> RasteriseEps(const std::filesystem::path &Eps,
                                               const std::string &Name, int Dpi, int *Width,
                                               int *Height) {
  const std::string page = std::string(std::getenv("ZYN_BUILD_DIR")) + "/" + Name;
  const std::optional<int> status =
      os::RunProcess({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m",
                      "-r" + std::to_string(Dpi), "-sOutputFile=" + page, Eps.string()});
  EXPECT_EQ(status, std::optional<int>(0)) << Eps;
  return ReadPng(page, Width, Height);
}

} // namespace rendertest
