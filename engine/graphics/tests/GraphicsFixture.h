// A white canvas drawn on through the screen driver, with the graphics
// state reset before and after each test, and a print driver that records
// what the layer sends while printing.
#pragma once

#include "engine/base/ErrorReport.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GraphicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    ComputeColorTableSizes();
    UpdateColorTableBases();
    SetStandardColors();
    PolylineScratchSize = 100;
    MSWinCreateStockObjects();
  }
  void TearDown() override {
    for (gdi::HDC dc : Dcs)
      gdi::DeleteDC(dc);
    ResetAll();
  }

  static void ResetAll() {
    ResetScreenDriver();
    ResetGraphicsLayer();
    ResetGraphicsServices();
    ResetColorTables();
    ResetErrorReport();
    ResetStyleCore();
  }

  // A white surface of the given size as the window target (and the back
  // buffer too when asked).
  std::shared_ptr<gdi::Surface> Canvas(int Width = 100, int Height = 100, bool BackBuffer = false) {
    auto surface = std::make_shared<gdi::Surface>(Width, Height, gdi::RGB(255, 255, 255));
    gdi::HDC dc = gdi::CreateSurfaceDC(surface);
    Dcs.push_back(dc);
    ScreenTargets_s t;
    t.Window = dc;
    t.OutputToWindow = true;
    if (BackBuffer) {
      t.BackBuffer = gdi::CreateSurfaceDC(std::make_shared<gdi::Surface>(Width, Height));
      Dcs.push_back(t.BackBuffer);
      t.OutputToBackBuffer = true;
    }
    MSWinSetDrawingTargets(t);
    return surface;
  }

  // A recording context as the only target; returns its log.
  std::shared_ptr<gdi::CallLog> RecordingTarget() {
    auto log = std::make_shared<gdi::CallLog>();
    gdi::HDC dc = gdi::CreateRecordingDC(log);
    Dcs.push_back(dc);
    ScreenTargets_s t;
    t.Window = dc;
    t.OutputToWindow = true;
    MSWinSetDrawingTargets(t);
    log->Clear();
    return log;
  }

  ColorIndex_t Basic(int32_t Offset) { return static_cast<ColorIndex_t>(BasicColorBase + Offset); }

  // Ends the polygon built in the layer's buffer on Driver's print path, as
  // a print job does.
  static void PrintPolygon(PrintDriver &Driver, Boolean_t Fill, ColorIndex_t FillColor,
                           Boolean_t Outline, ColorIndex_t OutlineColor) {
    SetPrintDriver(&Driver);
    PrintFlag = true;
    GrEndPolygon(Fill, FillColor, Outline, OutlineColor, false);
    PrintFlag = false;
    SetPrintDriver(nullptr);
  }

  std::vector<gdi::HDC> Dcs;
};

// Every pixel of a surface that is not white, as "x,y".
inline std::vector<std::string> InkedPixels(const gdi::Surface &S) {
  std::vector<std::string> inked;
  for (int y = 0; y < S.Height(); ++y)
    for (int x = 0; x < S.Width(); ++x)
      if (S.Pixel(x, y) != gdi::RGB(255, 255, 255))
        inked.push_back(std::to_string(x) + "," + std::to_string(y));
  return inked;
}

// Records the calls of the print path as text lines.
class RecordingPrintDriver : public PrintDriver {
public:
  std::vector<std::string> Calls;
  // (x, y) of each DrawChar, from the MoveTo before it.
  struct Char {
    int32_t Code;
    double X, Y;
  };
  std::vector<Char> Chars;

  void MoveTo(double X, double Y) override {
    LastX = X;
    LastY = Y;
    Add("MoveTo", X, Y);
  }
  void LineTo(double X, double Y) override { Add("LineTo", X, Y); }
  void SetLineStyle(double T, int32_t P, double L, int32_t, int32_t) override {
    Add("SetLineStyle", T, P, L);
  }
  void SetColor(ColorIndex_t C, int32_t, int32_t, Boolean_t) override { Add("SetColor", C); }
  void SetClipRect(double X1, double Y1, double X2, double Y2) override {
    Add("SetClipRect", X1, Y1, X2, Y2);
  }
  void Polygon(Boolean_t F, ColorIndex_t, Boolean_t O, ColorIndex_t, Boolean_t,
               Boolean_t) override {
    Add("Polygon", F, O);
  }
  void Rectangle(double X1, double Y1, double X2, double Y2, Boolean_t, ColorIndex_t, Boolean_t,
                 ColorIndex_t, Boolean_t, Boolean_t) override {
    Add("Rectangle", X1, Y1, X2, Y2);
  }
  void Ellipse(double Cx, double Cy, double Rx, double Ry, int16_t, int32_t, Boolean_t,
               ColorIndex_t, Boolean_t, ColorIndex_t, Boolean_t, Boolean_t) override {
    Add("Ellipse", Cx, Cy, Rx, Ry);
  }
  void DotGrid(double, double, double, double, int32_t, int32_t, double, ColorIndex_t) override {
    Add("DotGrid");
  }
  void SetFont(Boolean_t, int32_t, ColorIndex_t, int32_t F, double H) override {
    Add("SetFont", F, H);
  }
  void DrawChar(int32_t C, double) override {
    Chars.push_back({C, LastX, LastY});
    Add("DrawChar", C);
  }
  void SetStrokeTextColor(int32_t, ColorIndex_t C) override { Add("SetStrokeTextColor", C); }
  void SetPenSpeed(int32_t S) override { Add("SetPenSpeed", S); }

private:
  template <typename... A>
  void Add(const char *Name, A... Args) {
    std::string line = Name;
    ((line += " " + Format(Args)), ...);
    Calls.push_back(line);
  }
  static std::string Format(double V) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", V);
    return text;
  }
  double LastX = 0.0, LastY = 0.0;
};
