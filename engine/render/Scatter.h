// Scatter symbols: geometric and character symbols at a drawing point, the
// sizing by a variable, the scatter of a 2D zone and the symbol of a 3D
// node, the legend box shared by the legends, the scatter legend and the
// reference scatter symbol. Colours handed to the symbol drawers are
// colour indices; style records hold basic colours (255 MULTI, 253 none).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>

enum GeomShape_e : int32_t {
  GeomShape_Square = 0,
  GeomShape_Del = 1,
  GeomShape_Grad = 2,
  GeomShape_RTri = 3,
  GeomShape_LTri = 4,
  GeomShape_Diamond = 5,
  GeomShape_Circle = 6
};

// The fraction of the Y axis that the largest sizing value spans after
// AutoSetScatterSize: the medium symbol size of the style's size table, so
// that a user's SYMBOLSIZES setting reaches it.
double AutoScatterSizeFraction();

// The largest absolute value of the sizing variable over the active zones
// of the current frame; 0 without one.
double LargestScatterSizeValue();
// Sets RELATIVESIZE from the range of the sizing variable over the active
// zones.
void AutoSetScatterSize();
void SetScatterSizeVar(int16_t Var);
// The drawing size of a symbol sized by a value, capped at 4 (Sx - Sy).
double ScatterSymbolSize(double Value);

void DrawScatterSymbol(const SymbolShape_s &Shape, int32_t Font, double X, double Y, double Size,
                       double LineThickness, Boolean_t Outline, ColorIndex_t OutlineColour,
                       Boolean_t Fill, ColorIndex_t FillColour);
void DrawAsciiSymbol(const SymbolShape_s &Shape, int32_t Font, double X, double Y, double Size,
                     double LineThickness, Boolean_t Outline, ColorIndex_t OutlineColour,
                     Boolean_t Fill, ColorIndex_t FillColour);

// The scatter of one plane of an ordered zone (every node of a finite-
// element zone), by the zone's SCATTER IJKSKIP.
void DrawZoneScatter2D(int32_t Zone, int32_t PlaneDir, int32_t PlaneIndex);
void DrawScatterAtNode2D(int32_t Zone, int32_t Node);
// The symbol of a node of the current zone in 3D (its eye position).
void DrawScatterSymbol3D(int32_t Node, const SymbolShape_s &Shape, Boolean_t Outline,
                         ColorIndex_t OutlineColour, Boolean_t Fill, ColorIndex_t FillColour);

// Mode 0 erases (plot background), else draws; frame units.
void DrawLegendBox(int32_t Mode, double X1, double Y1, double X2, double Y2, const TextBox_s &Box);
// Clips drawing to a legend's box (frame units, widened by one device unit
// on each side) where it lies within the frame, so that a legend draws
// nothing outside its box or its frame.
void ClipToLegendBox(double X1, double Y1, double X2, double Y2);
// Lays out the scatter legend (frame units); draws its rows unless
// MeasureOnly.
void ComputeScatterLegendBox(Boolean_t MeasureOnly, double *X1, double *Y1, double *X2, double *Y2);
void DrawScatterLegend(int32_t Mode);

// The reference scatter symbol; with MeasureOnly only its box (drawing
// units). FALSE when it is not shown.
Boolean_t DrawRefScatterSymbolExt(Boolean_t OwnColours, Boolean_t OffsetFlag, double DX, double DY,
                                  Boolean_t MeasureOnly, double *X1, double *Y1, double *X2,
                                  double *Y2);
void ComputeRefScatterSymbolBox(double *X1, double *Y1, double *X2, double *Y2);
void DrawRefScatterSymbol(Boolean_t OwnColours, Boolean_t OffsetFlag, double DX, double DY);

// A plot colour of a style record: 255 the colour of the node's contour
// value (NoColor_C without one), 253 none, else the basic colour.
ColorIndex_t ResolveNodeColor(int16_t Color, int32_t Node);
