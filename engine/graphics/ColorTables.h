// The colour look-up table that turns a colour index into RGB, its division
// into the contour colour map, the shading ramp and the basic colours, the
// screen metrics, and the calibration file (.phy) that keeps the interactive
// screen's metrics for batch runs. How an index becomes a device colour is
// the screen driver's (ScreenDriver.h).
#pragma once

#include "engine/graphics/GraphicsTypes.h"

#include <cstdio>
#include <functional>
#include <string>

// Usable palette entries (236 without a palette).
extern int32_t PaletteSize;
// M: the contour colour map has M + 1 entries, 0..M.
extern int32_t ColorMapSize;
// S: the shading ramp, M + 1 .. M + S.
extern int32_t ShadeRampSize;
extern int32_t FirstShadeIndex;
// M + S + 1: offset 0 of the basic colours.
extern int32_t BasicColorBase;
extern double ColorMapStep;

// Screen metrics.
extern double PixelsPerCmX;
extern double PixelsPerCmY;
extern double PixelsPerInchX;
extern double PixelsPerInchY;
extern int32_t WorkAreaWidth;
extern int32_t WorkAreaHeight;
extern int32_t DisplayBitsPerPixel;
extern Boolean_t DisplayUsesPalette;
// Vertical over horizontal pixels per inch.
extern double AspectRatio;

// The layout file the last interactive run remembered, and the one named
// on this run's command line ("" for none).
extern std::string RememberedLayoutFile;
extern std::string CommandLineLayoutFile;

void SetLookUpTables(int32_t Index, int16_t R, int16_t G, int16_t B);
// FALSE (and black) for an index outside the table.
Boolean_t GetLookUpTableRGB(int32_t Index, int16_t *R, int16_t *G, int16_t *B);

void ComputeColorTableSizes();
void UpdateColorTableBases();
void BuildShadeRamp();
void SetStandardColors();
void UpdatePaletteFromTables();

// Fills entries 0..ColorMapSize of the table for the current contour colour
// map. Until the colour-map layer installs its own, a grey ramp from black
// to white stands in.
using ContourColorMapBuilder = std::function<void(int32_t ColorMapSize)>;
ContourColorMapBuilder InstallContourColorMapBuilder(ContourColorMapBuilder Builder);

// The calibration file's name: the settings store's value, ZYNPHYFILE when
// set, else zynaris.phy in the engine home.
std::string PhyFileName();
FILE *OpenPhyFile(const char *Mode);
void ReadPhyFile();
void WritePhyFile();

// Pixels per inch from pixels per centimetre, the device size from the work
// area, and AspectRatio.
void UpdateScreenMetrics();

// Everything back to the start values (tests).
void ResetColorTables();
