// The print driver the drawing benchmarks draw to: it only counts the line
// segments and polygons it gets, so a run times the drawing code alone.
#pragma once

#include "engine/graphics/PrintDriver.h"

namespace bench {

class CountingDriver : public PrintDriver {
public:
  long Lines = 0, Polygons = 0;
  void MoveTo(double, double) override {}
  void LineTo(double, double) override { ++Lines; }
  void SetLineStyle(double, int32_t, double, int32_t, int32_t) override {}
  void SetColor(ColorIndex_t, int32_t, int32_t, Boolean_t) override {}
  void SetClipRect(double, double, double, double) override {}
  void Polygon(Boolean_t, ColorIndex_t, Boolean_t, ColorIndex_t, Boolean_t, Boolean_t) override {
    ++Polygons;
  }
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

} // namespace bench
