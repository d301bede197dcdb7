// A headless picture behind the screen driver: the factory style and the
// colour tables with the standard colours and the stock objects, on a
// device of the fixture's size, set up before each test and put back after
// it. Drawing goes to a white surface or a recording context.
#pragma once

#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/settings/StyleCore.h"
#include "platform/gdi/Recording.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace picturetest {

class HeadlessPictureTest : public ::testing::Test {
protected:
  HeadlessPictureTest(int Width, int Height) : SurfaceWidth(Width), SurfaceHeight(Height) {}

  void SetUp() override {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    ComputeColorTableSizes();
    UpdateColorTableBases();
    SetStandardColors();
    PolylineScratchSize = 100;
    MSWinCreateStockObjects();
    GetGraphicsFrameServices().SetDeviceSize(SurfaceWidth, SurfaceHeight);
  }
  void TearDown() override {
    for (gdi::HDC Dc : Dcs)
      gdi::DeleteDC(Dc);
    Dcs.clear();
    ResetScreenDriver();
    ResetGraphicsLayer();
    ResetGraphicsServices();
    ResetColorTables();
    ResetStyleCore();
  }

  // Dc as the only target of the screen driver; deleted after the test.
  void UseTarget(gdi::HDC Dc) {
    Dcs.push_back(Dc);
    ScreenTargets_s T;
    T.Window = Dc;
    T.OutputToWindow = true;
    MSWinSetDrawingTargets(T);
  }
  // A recording context as the target; returns its (empty) log.
  std::shared_ptr<gdi::CallLog> Recording() {
    auto Log = std::make_shared<gdi::CallLog>();
    UseTarget(gdi::CreateRecordingDC(Log));
    Log->Clear();
    return Log;
  }
  // A white surface of the fixture's size as the target.
  std::shared_ptr<gdi::Surface> Canvas() {
    auto Surface =
        std::make_shared<gdi::Surface>(SurfaceWidth, SurfaceHeight, gdi::RGB(255, 255, 255));
    UseTarget(gdi::CreateSurfaceDC(Surface));
    return Surface;
  }

  const int SurfaceWidth, SurfaceHeight;
  std::vector<gdi::HDC> Dcs;
};

} // namespace picturetest
