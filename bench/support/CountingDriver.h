// The print driver the drawing benchmarks draw to: it only counts the line
// segments and polygons it gets, so a run times the drawing code alone.
// With Hashing set it also folds every polygon (colours and points, in
// order) and line point into Hash, so two builds can be shown to draw the
// same picture; that costs time, so timed runs leave it off.
#pragma once

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/PrintDriver.h"

#include <cstdint>
#include <cstring>

namespace bench {

class CountingDriver : public PrintDriver {
public:
  long Lines = 0, Polygons = 0;
  bool Hashing = false;
  uint64_t Hash = 14695981039346656037ull;
  void MoveTo(double X, double Y) override {
    if (Hashing)
      Fold(0), Fold(X), Fold(Y);
  }
  void LineTo(double X, double Y) override {
    ++Lines;
    if (Hashing)
      Fold(1), Fold(X), Fold(Y);
  }
  void SetLineStyle(double, int32_t, double, int32_t, int32_t) override {}
  void SetColor(ColorIndex_t, int32_t, int32_t, Boolean_t) override {}
  void SetClipRect(double, double, double, double) override {}
  void Polygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline, ColorIndex_t OutlineColor,
               Boolean_t, Boolean_t) override {
    ++Polygons;
    if (!Hashing)
      return;
    Fold(2), Fold(Fill), Fold(FillColor), Fold(Outline), Fold(OutlineColor);
    double x, y;
    for (int32_t i = 0; GrGetPolygonPoint(i, &x, &y); ++i)
      Fold(x), Fold(y);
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

private:
  void Fold(uint64_t V) {
    for (int b = 0; b < 64; b += 8)
      Hash = (Hash ^ ((V >> b) & 0xff)) * 1099511628211ull;
  }
  void Fold(double V) {
    uint64_t bits;
    std::memcpy(&bits, &V, sizeof bits);
    Fold(bits);
  }
  void Fold(int32_t V) { Fold(uint64_t(uint32_t(V))); }
  void Fold(bool V) { Fold(uint64_t(V)); }
  void Fold(ColorIndex_t V) { Fold(uint64_t(uint16_t(V))); }
};

} // namespace bench
