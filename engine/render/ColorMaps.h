// The contour colour map: band numbers to colour indices through the
// current frame's colour-map filter, the colour ramps built from control
// points, the canned maps, the raw user map, and the small colour helpers
// (grey value, light-source shade, translucent blending). The colour-map
// file and the colour-bar dialog live with the command layer and dialogs.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>

// Entries of the raw user map in use (0..MaxRawColorMapEntries).
extern int32_t RawColorMapCount;
// The band spacing of the current frame, set by SetBandColorScale.
extern double BandColorScale;

// (0.3 R + 0.59 G + 0.11 B) / 255.
double GrayValueOfRGB(int16_t R, int16_t G, int16_t B);
// BandColorScale = (MaxNumContourLevels - 2) / (NumLevels - 1), 1 for one
// level (or none).
void SetBandColorScale();
// The spectrum position 1..MaxNumContourLevels of a band before it is
// scaled to the colour map (no overrides, no zebra).
double ContourBandSpectrumPosition(int16_t Band);
// Band 0 lies below the first level, band b between levels b-1 and b, band
// NumLevels above the last. A look-up index, or NoColor_C.
ColorIndex_t GetContourBandColor(int16_t Band);
// The band colour of a value (the number of levels at or below it); values
// outside an included flood cut-off give NoColor_C.
ColorIndex_t ValueToContourColor(double Value);
// x Lx + y Ly + z Lz with the current frame's light direction, at most 0.
double LightIntensityOf(double X, double Y, double Z);
ColorIndex_t LightShadeIndex(double Intensity);
ColorIndex_t LightShadeColorIndex(double X, double Y, double Z);
// Each component trunc(c1 + f (c2 - c1) + 0.499), f = 1, 0.75, 0.5, 0.25 for
// translucency SOLID, LOW, MEDIUM, HIGH.
void BlendColors(ColorIndex_t First, ColorIndex_t Second, int32_t Translucency, int16_t *R,
                 int16_t *G, int16_t *B);

// The control-point block of a map kind in Spectrum; NULL for WILD and
// RAWUSERDEF.
ColorMap_s *GetColorMapControlPoints(ColorSpectrumStyle_s &Spectrum, int32_t Kind);
// Fills Table[0..Count-1] from the control points.
void BuildColorMapRamp(const ColorMap_s &Map, RGB_s *Table, int32_t Count);

// The colour-map operations; each reports its failure and returns FALSE.
Boolean_t RedistributeBaseControlPoints();
Boolean_t CopyCannedColorMap(int32_t Kind);
Boolean_t ResetColorMapToFactory(int32_t Kind);
void ResetBasicColorsToFactory();
Boolean_t InstallRawColorMap(int32_t Count, const RGB_s *Values);

// Makes the base map fill the colour-map part of the look-up table.
void InstallColorMapBuilder();
// Band scale and raw map back to their start values (tests).
void ResetColorMaps();

// On a display without a palette, colour changes reach the work area only
// when it is redrawn: the first call of an engine run says so in an
// information box, later calls do nothing.
void WarnTrueColorRedraw();
// The next call warns again (tests).
void ResetTrueColorWarning();
