// The entry points that every output driver other than the screen offers:
// the engine's own print drivers, raster export and the recording driver of
// the tests plug in here. The layer maps coordinates through the print
// transform before it calls them; thickness and pattern length arrive
// unscaled.
#pragma once

#include "engine/graphics/GraphicsTypes.h"

// Calls Dot(left, bottom, right, top) for each dot of a dot grid of
// Columns x Rows dots of side DotSize spread evenly over X1..X2 and Y1..Y2,
// row by row (a single column or row stands at X1 or Y1).
template <typename DotFn>
void ForEachGridDot(double X1, double Y1, double X2, double Y2, int32_t Columns, int32_t Rows,
                    double DotSize, DotFn Dot) {
  const double dx = Columns > 1 ? (X2 - X1) / (Columns - 1) : 0.0;
  const double dy = Rows > 1 ? (Y2 - Y1) / (Rows - 1) : 0.0;
  const double half = DotSize / 2.0;
  for (int32_t j = 0; j < Rows; j++)
    for (int32_t i = 0; i < Columns; i++) {
      const double x = X1 + i * dx, y = Y1 + j * dy;
      Dot(x - half, y - half, x + half, y + half);
    }
}

// The print-driver operations, declared once: PrintDriver declares them
// pure, and each driver class declares its implementations with
// PRINT_DRIVER_OVERRIDES. The polygon is the layer's buffer
// (GrGetPolygonPoint) in paper units; drivers map it through the print
// transform.
#define PRINT_DRIVER_OPERATIONS(Virtual, End)                                                      \
  Virtual void MoveTo(double X, double Y) End;                                                     \
  Virtual void LineTo(double X, double Y) End;                                                     \
  Virtual void SetLineStyle(double Thickness, int32_t Pattern, double PatternLength,               \
                            int32_t EndStyle, int32_t JoinStyle) End;                              \
  Virtual void SetColor(ColorIndex_t Color, int32_t PenMapIndex, int32_t UseFloodMap,              \
                        Boolean_t KeepPosition) End;                                               \
  Virtual void SetClipRect(double X1, double Y1, double X2, double Y2) End;                        \
  Virtual void Polygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,                  \
                       ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap,                       \
                       Boolean_t OutlineUsesFloodMap) End;                                         \
  Virtual void Rectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,            \
                         ColorIndex_t OutlineColor, Boolean_t Fill, ColorIndex_t FillColor,        \
                         Boolean_t FillUsesLineMap, Boolean_t OutlineUsesFloodMap) End;            \
  Virtual void Ellipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle,             \
                       int32_t PointCount, Boolean_t Outline, ColorIndex_t OutlineColor,           \
                       Boolean_t Fill, ColorIndex_t FillColor, Boolean_t FillUsesLineMap,          \
                       Boolean_t OutlineUsesFloodMap) End;                                         \
  Virtual void DotGrid(double X1, double Y1, double X2, double Y2, int32_t Columns, int32_t Rows,  \
                       double DotSize, ColorIndex_t Color) End;                                    \
  Virtual void SetFont(Boolean_t ExplicitColor, int32_t PenMapIndex, ColorIndex_t Color,           \
                       int32_t Font, double Height) End;                                           \
  Virtual void DrawChar(int32_t Character, double Angle) End;                                      \
  Virtual void SetStrokeTextColor(int32_t PenMapIndex, ColorIndex_t Color) End;                    \
  Virtual void SetPenSpeed(int32_t Speed) End;
#define PRINT_DRIVER_OVERRIDES PRINT_DRIVER_OPERATIONS(, override)

// The command files' devices take coordinates up to this many device units
// from the origin: far beyond any page at any precision a driver writes,
// yet within what the writers turn into integers.
constexpr double FileDeviceCoordinateLimit = 1e9;
// The limit of the plotter languages' integers (see PlotterDriver).
constexpr double PlotterCoordinateLimit = 5e8;

class PrintDriver {
public:
  virtual ~PrintDriver() = default;
  PRINT_DRIVER_OPERATIONS(virtual, = 0)
  // How far the engine moves past the next character drawn with DrawChar
  // (device units along its base line): a driver whose font has other
  // widths than the engine's fits the character to that room, so that a
  // text keeps the spacing the engine measures it with.
  virtual void SetCharAdvance(double /*Advance*/) {}
  // The largest device coordinate (either sign) the device stores; the
  // graphics layer clips every point to it before the driver sees it.
  virtual double CoordinateLimit() const { return FileDeviceCoordinateLimit; }
};
