// The pen-plotter and LaserGraphics print drivers: HP-GL, HP-GL/2 and
// LaserGraphics commands for the same print-driver operations that the
// PostScript driver serves (PrintDriver.h). The graphics layer hands them
// device units with the origin at the lower left corner of the paper
// (PLOTTERUNITSPERINCH a inch for the plotters, 2880 for LaserGraphics);
// the print job opens the file, calls BeginJob, redraws and calls EndJob.
#pragma once

#include "engine/graphics/PostScriptDriver.h"

#include <cstdio>
#include <string>

constexpr double LaserGraphicsUnitsPerInch = 2880.0;
constexpr int32_t NumPlotterPenMapEntries = 23;
// The pen-map index of MULTICOLORLINEPEN.
constexpr int32_t MultiColorLinePen = 20;

// What one plotter job reads of the print set-up and the paper besides what
// every command-file job reads.
struct PlotterJob_s : FileJob_s {
  int32_t Driver = PrintDriver_HPGL; // HPGL, HPGL2 or LaserGraphics
  int16_t PenMap[NumPlotterPenMapEntries] = {};
  double UnitsPerInch = 1016.0; // PLOTTERUNITSPERINCH
  int32_t PaperSize = 0;        // PaperSize_e
  Boolean_t LargePaperOk = true;
};

// The device units a inch of a plotter job.
double PlotterUnitsPerInch(const PlotterJob_s &Job);

// EndJob fails at once when its first end command could not be written.
class PlotterDriver final : public FileDriver {
public:
  PlotterDriver(FILE *File, const PlotterJob_s &Job);

  PRINT_DRIVER_OVERRIDES
  FILE_DRIVER_OVERRIDES

  // The HP-GL/2 shading percentage of a colour: 100 - 100 x grey.
  int32_t ShadingPercent(ColorIndex_t Color, Boolean_t UseLineMap) const;
  // The plotters write integers (HP-GL) or take HP-GL's integer range
  // (HP-GL/2), -2^30 to 2^30 - 1, for points and for the steps between
  // them: points within 5e8 keep both, device offsets added.
  double CoordinateLimit() const override;

private:
  Boolean_t IsHPGL() const { return Job.Driver == PrintDriver_HPGL; }
  Boolean_t IsHPGL2() const { return Job.Driver == PrintDriver_HPGL2; }
  Boolean_t IsLG() const { return Job.Driver == PrintDriver_LaserGraphics; }
  Boolean_t UsesColorPalette() const { return Job.Palette == Palette_Color; }
  void SetDeviceOffsets();
  void SelectPen(int32_t PenMapIndex);
  void WriteLGOperands(ColorIndex_t Color);
  void WriteLGSuffix(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                     ColorIndex_t OutlineColor);
  void WriteHPGL2PolygonFill(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                             ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap);
  void WriteLinePattern(int32_t Pattern);
  PlotterJob_s Job;
  double Dx = 0, Dy = 0; // device offsets (HP-GL, HP-GL/2)
  double PointX = 0, PointY = 0;
  int32_t LastPen = 255;
};
