// A 2D frame on landscape letter paper with the stroke fonts loaded, whose
// drawing goes to a recording print driver (paper units) or, for the
// pictures, to a headless screen surface; and the texts drawn, each with
// its anchor and position, as the text layer receives them.
#pragma once

#include "TestSupport.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/graphics/testing/PictureCompare.h"
#include "engine/style/ValueRanges.h"
#include "engine/text/TextDrawing.h"
#include "engine/text/testing/StrokeFontPictureTest.h"
#include "platform/gdi/Recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plottest {

constexpr int Width = 400, Height = 320;

struct Line {
  double X1, Y1, X2, Y2;
};

// Keeps the lines, colours and line styles of the print path.
class LineRecorder : public PrintDriver {
public:
  std::vector<Line> Lines;
  std::vector<std::string> Calls;
  // The line thickness in force at each rectangle and ellipse.
  std::vector<double> ShapeThicknesses;
  double LineThickness = 0.0;
  void MoveTo(double X, double Y) override {
    LastX = X;
    LastY = Y;
  }
  void LineTo(double X, double Y) override {
    Lines.push_back({LastX, LastY, X, Y});
    LastX = X;
    LastY = Y;
  }
  void SetLineStyle(double Thickness, int32_t, double, int32_t, int32_t) override {
    LineThickness = Thickness;
  }
  void SetColor(ColorIndex_t C, int32_t Kind, int32_t, Boolean_t) override {
    Calls.push_back("SetColor " + std::to_string(C) + " " + std::to_string(Kind));
  }
  void SetClipRect(double, double, double, double) override {}
  // The polygon's points in paper units, as the layer hands them over.
  std::vector<std::vector<std::pair<double, double>>> Polygons;
  void Polygon(Boolean_t F, ColorIndex_t, Boolean_t, ColorIndex_t, Boolean_t, Boolean_t) override {
    Calls.push_back(std::string("Polygon") + (F ? " filled " : " ") +
                    std::to_string(GrPolygonPointCount()));
    Polygons.emplace_back();
    double x, y;
    for (int32_t i = 0; GrGetPolygonPoint(i, &x, &y); i++)
      Polygons.back().push_back({x, y});
  }
  void Rectangle(double, double, double, double, Boolean_t, ColorIndex_t C, Boolean_t F,
                 ColorIndex_t, Boolean_t, Boolean_t) override {
    Calls.push_back(std::string("Rectangle") + (F ? " filled " : " ") + std::to_string(C));
    ShapeThicknesses.push_back(LineThickness);
  }
  void Ellipse(double, double, double, double, int16_t, int32_t, Boolean_t, ColorIndex_t,
               Boolean_t F, ColorIndex_t, Boolean_t, Boolean_t) override {
    Calls.push_back(std::string("Ellipse") + (F ? " filled" : ""));
    ShapeThicknesses.push_back(LineThickness);
  }
  void DotGrid(double, double, double, double, int32_t C, int32_t R, double,
               ColorIndex_t) override {
    Calls.push_back("DotGrid " + std::to_string(C) + " " + std::to_string(R));
  }
  void SetFont(Boolean_t, int32_t, ColorIndex_t, int32_t, double) override {}
  void DrawChar(int32_t, double) override {}
  void SetStrokeTextColor(int32_t, ColorIndex_t) override {}
  void SetPenSpeed(int32_t) override {}

private:
  double LastX = 0, LastY = 0;
};

struct DrawnText {
  std::string Text;
  int32_t Anchor;
  double Angle, X, Y;
};

class PlotTest : public picturetest::StrokeFontPictureTest {
protected:
  PlotTest() : StrokeFontPictureTest(Width, Height) {}
  // A 2D frame whose axes carry their letters, and the texts recorded.
  void PrepareFrame() override {
    RecordTexts();
    Frame.FrameMode = Frame_TwoD;
    for (AxisBlock_s *b : {&Frame.TwoDAxes, &Frame.XYAxes, &Frame.SketchAxes, &Frame.ThreeDAxes}) {
      for (int32_t n = 0; n < MaxXYAxes; n++) {
        b->XDetail[n].AxisLetter = 'X';
        b->YDetail[n].AxisLetter = 'Y';
      }
      b->ZDetail.AxisLetter = 'Z';
    }
  }
  void TearDown() override {
    SetPrintDriver(nullptr);
    PrintFlag = false;
    ResetFrameDrawServices();
    StrokeFontPictureTest::TearDown();
  }

  void RecordTexts() {
    GraphicsFrameServices_s s = GetGraphicsFrameServices();
    auto expand = s.ExpandTextToGlyphs;
    s.ExpandTextToGlyphs = [this, expand](const char *Text, const GrTextShape_s &Shape,
                                          TextGlyphList *Glyphs) {
      Pending = Text;
      return expand(Text, Shape, Glyphs);
    };
    auto box = s.ComputeTextBoxGeometry;
    s.ComputeTextBoxGeometry = [this, box](const TextGlyphList &Glyphs, double H, double Angle,
                                           int32_t Anchor, double Spacing, double X, double Y,
                                           double *SX, double *SY, double(*Corners)[2],
                                           double Margin) {
      if (!Corners)
        Texts.push_back({Pending, Anchor, Angle, X, Y});
      box(Glyphs, H, Angle, Anchor, Spacing, X, Y, SX, SY, Corners, Margin);
    };
    InstallGraphicsFrameServices(s);
  }

  // Drawing goes to the recorder in paper units from here on.
  void Record() {
    PrintFlag = true;
    SetPrintDriver(&Recorder);
    Recorder = {};
    Texts.clear();
  }

  // Saves the picture into the build folder and compares it with the
  // reference in tests/data (ZYN_UPDATE_REFERENCE=1 writes a new one).
  static void ExpectPicture(const gdi::Surface &Surface, const std::string &Name) {
    picturetest::ExpectPicture(Surface, Name);
  }

  std::vector<std::string> TextsDrawn() const {
    std::vector<std::string> t;
    for (const DrawnText &d : Texts)
      t.push_back(d.Text);
    return t;
  }

  static double FrameY(double PaperY) {
    return TransformYCoord(CoordSys_Paper, CoordSys_Frame, PaperY);
  }
  static double FrameX(double PaperX) {
    return TransformXCoord(CoordSys_Paper, CoordSys_Frame, PaperX);
  }
  static double GridX(double PaperX) {
    return TransformXCoord(CoordSys_Paper, CoordSys_Grid, PaperX);
  }
  static double GridY(double PaperY) {
    return TransformYCoord(CoordSys_Paper, CoordSys_Grid, PaperY);
  }

  LineRecorder Recorder;
  std::vector<DrawnText> Texts;
  std::string Pending;
};

} // namespace plottest
