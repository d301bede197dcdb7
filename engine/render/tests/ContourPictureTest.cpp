// Contour plots of known fields drawn through the screen driver on a
// headless surface and compared with the reference images kept beside the
// tests: a cone flooded with its lines over it, a tilted plane in
// band-coloured lines, and levels added and deleted interactively, shown at
// once without a redraw. Set ZYN_UPDATE_REFERENCE=1 to write new references.
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLevelActions.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/FieldLayers.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/settings/StyleCore.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int32_t Size = 50; // points along I and J
constexpr int Canvas = 220;  // pixels
constexpr double Margin = 10, Plot = 200;

class ContourPictureTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    rendertest::StartFlatScreen(Screen, Canvas, 200);
    PlotDrawServices_s services;
    services.FrameToDrawing = [](double X, double Y, double *DX, double *DY) {
      *DX = Margin + Plot * X;
      *DY = Margin + Plot * (1 - Y);
    };
    services.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) {
      *X = {Plot / (Size - 1), Margin, false};
      *Y = {-Plot / (Size - 1), Margin + Plot, false};
    };
    InstallPlotDrawServices(services);
    Frame.FrameMode = Frame_TwoD;
    Frame.TwoDAxes.XDetail[0].RangeMin = Frame.TwoDAxes.YDetail[0].RangeMin = 0;
    Frame.TwoDAxes.XDetail[0].RangeMax = Frame.TwoDAxes.YDetail[0].RangeMax = Size - 1;
    Frame.FieldLayers.ShowMesh = false;
    Frame.FieldLayers.ShowContour = true;
    CurFrame = &Frame;
  }
  void TearDown() override {
    rendertest::ReleaseFieldFrame(Frame);
    Screen.Close();
    FreePolylineScratch();
    ResetAll();
  }
  static void ResetAll() {
    ResetContourDraw();
    ResetContourLevels();
    ResetColorMaps();
    ResetPlotDrawServices();
    ResetPaperView();
    ResetTransform();
    rendertest::ResetGraphicsAndStyle();
  }

  // One Size x Size zone: X = i, Y = j and the contour variable Field(i, j).
  void MakeZone(const std::function<double(int32_t, int32_t)> &Field) {
    Frame.DataSet = AllocDataSet("picture", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.GlobalContour.Var = 2;
    for (int32_t v = 0; v < 3; ++v)
      AddVarToDataSet(Frame.DataSet, v, "V", false);
    ZoneSpec_t spec;
    spec.IMax = spec.JMax = Size;
    spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < 3; ++v) {
      FieldData_pa data = AllocFieldData(Size * Size, FieldDataType_Float, false);
      for (int32_t n = 0; n < Size * Size; ++n) {
        const int32_t i = n % Size, j = n / Size;
        SetFieldDataValue(data, n, v == 0 ? i : v == 1 ? j : Field(i, j));
      }
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    Frame.FieldAttributes[0]->Boundary.Show = true;
  }

  void ExpectPicture(const std::string &Name) { rendertest::ExpectPicture(*Screen.Surface, Name); }

  Frame_s Frame;
  rendertest::HeadlessScreen Screen;
};

TEST_F(ContourPictureTest, FloodedConeWithLines) {
  MakeZone([](int32_t I, int32_t J) { return std::hypot(I - 24.5, J - 24.5); });
  Frame.FieldAttributes[0]->Contour.ContourType = ContourType_BothLinesAndFlood;
  NewContourLevels(8, false, 0, false, 0);
  DrawTwoDZones();
  ExpectPicture("contour-cone.png");
}

TEST_F(ContourPictureTest, PlaneInBandColouredLines) {
  MakeZone([](int32_t I, int32_t J) { return I + 0.5 * J; });
  Frame.FieldAttributes[0]->Contour.Color = 255;
  NewContourLevels(12, false, 0, false, 0);
  SetBandColorScale(); // as the 2D frame drawer does first
  DrawTwoDZones();
  ExpectPicture("contour-plane-lines.png");
}

// An interactive ADD draws the new level over the picture at once (black on
// the white plot), an interactive DELETENEAREST paints the deleted level's
// lines in the background colour. The plane's lines are parallel, so adding
// a level and deleting it again gives back the picture it started from
// (with no boundary, whose pixels the erased line would cross).
TEST_F(ContourPictureTest, InteractiveLevelsShownAtOnce) {
  MakeZone([](int32_t I, int32_t J) { return I + 0.5 * J; });
  Frame.FieldAttributes[0]->Contour.Color = 255;
  Frame.FieldAttributes[0]->Boundary.Show = false; // erasing paints over what a line crosses
  const std::vector<double> levels = {10, 20, 30, 40, 50, 60};
  ASSERT_TRUE(ChangeContourLevels(ContourLevel_New, 0, 0, 6, levels.data(), false));
  SetBandColorScale();
  DrawTwoDZones();
  const std::vector<gdi::COLORREF> before = Screen.Surface->Pixels();

  const double added = 25;
  ASSERT_TRUE(ChangeContourLevels(ContourLevel_Add, 0, 0, 1, &added, true));
  EXPECT_NE(before, Screen.Surface->Pixels()) << "the new level is drawn at once";
  ASSERT_TRUE(ChangeContourLevels(ContourLevel_DeleteNearest, 24, 24, 0, nullptr, true));
  EXPECT_EQ(before, Screen.Surface->Pixels()) << "the deleted level is erased at once";

  ASSERT_TRUE(ChangeContourLevels(ContourLevel_Add, 0, 0, 1, &added, true));
  ASSERT_TRUE(ChangeContourLevels(ContourLevel_DeleteRange, 50, 60, 0, nullptr, true));
  EXPECT_EQ(Frame.LevelValues, (std::vector<double>{10, 20, 25, 30, 40}));
  ExpectPicture("contour-levels-interactive.png");

  // Without the interactive flag nothing is drawn until the next redraw.
  const std::vector<gdi::COLORREF> after = Screen.Surface->Pixels();
  const double quiet = 35;
  ASSERT_TRUE(ChangeContourLevels(ContourLevel_Add, 0, 0, 1, &quiet, false));
  ASSERT_TRUE(ChangeContourLevels(ContourLevel_DeleteNearest, 10, 10, 0, nullptr, false));
  EXPECT_EQ(after, Screen.Surface->Pixels());
}

} // namespace
