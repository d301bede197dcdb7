// The PostScript and EPS print driver: writes the page description of a
// print or export job to an open file. The graphics layer hands it device
// coordinates (2880 units per inch, origin at the lower left corner of the
// paper) while the print flag is set; the print job opens the file, calls
// BeginJob, redraws the frames and calls EndJob.
#pragma once

#include "engine/graphics/FileDriver.h"

#include <cstdint>
#include <cstdio>
#include <string>

constexpr double PostScriptUnitsPerInch = 2880.0;

constexpr int32_t EPSPreview_EPSIV2 = 2;

// What one job reads of the print or export set-up and the paper besides
// what every command-file job reads.
struct PostScriptJob_s : FileJob_s {
  Boolean_t Encapsulated = false;
  int32_t Copies = 1;
  // Paper size in inches as stored (before any orientation swap).
  double PaperWidth = 8.5;
  double PaperHeight = 11.0;
  int32_t PreviewImageType = 0;
  // EPS: the union of the frames on the paper, inches from the top left.
  double FramesLeft = 0, FramesTop = 0, FramesRight = 0, FramesBottom = 0;
  // Width of stroke-font text lines in device units.
  double StrokeTextWidth = 0;
};

// BeginJob writes the header, prologue, palette and page set-up; EndJob the
// trailer and the mopup string.
class PostScriptDriver final : public FileDriver {
public:
  PostScriptDriver(FILE *File, const PostScriptJob_s &Job);

  PRINT_DRIVER_OVERRIDES
  FILE_DRIVER_OVERRIDES
  void SetCharAdvance(double Advance) override { CharAdvance = Advance; }

  // Grey level 0 (black) .. 1 (white) of a colour index.
  double GrayLevel(ColorIndex_t Color, Boolean_t UseLineMap) const;

private:
  void WriteColorOperands(ColorIndex_t Color);
  void WriteBoundingBox();
  void WritePrologue();
  void WritePalette();
  void WritePolygonOperator(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                            ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap,
                            Boolean_t OutlineUsesFloodMap);
  Boolean_t UsesColor() const { return Job.Palette != Palette_Monochrome; }
  // The pen position survives every attribute change and every filled or
  // outlined shape, as on the screen; the interpreter's current point does
  // not: each procedure that strokes or fills ends the path and clears it.
  // PathCleared notes that the file's last command did so; EnsureCurrentPoint
  // moves back to the pen position before a command that needs a current
  // point.
  void PathCleared();
  void EnsureCurrentPoint();
  void PenAt(double X, double Y);

  // A coordinate as written at a precision, and the value the interpreter
  // reads from it in units of 10^-precision: relative steps between such
  // values add up exactly to the absolute positions.
  struct Coordinate_s {
    char Text[48];
    int64_t Units;
  };
  static Coordinate_s Quantize(double Value, int Precision);
  static void FormatUnits(int64_t Units, int Precision, char (&Text)[48]);
  // Writes a line to (X, Y) as an absolute or, when shorter, relative
  // command, with Absolute and Relative as the operator names.
  void WriteLineOrStep(double X, double Y, const char *Absolute, const char *Relative);
  // Notes where the interpreter's current point is, in precision units.
  void CurrentPointAt(int64_t UnitsX, int64_t UnitsY);

  PostScriptJob_s Job;
  int32_t SegmentCount = 0;
  int32_t CurrentFont = Font_Helvetica;
  // Where the next line starts (device units); the origin until the first move.
  double PenX = 0, PenY = 0;
  // TRUE while the interpreter has a current point.
  Boolean_t HasCurrentPoint = false;
  // The interpreter's current point in units of the job's precision, while
  // KnowsCurrentPoint (shown text moves it by widths only the interpreter
  // knows).
  int64_t CurrentUnitsX = 0, CurrentUnitsY = 0;
  Boolean_t KnowsCurrentPoint = false;
  // The engine's advance of the next character (0: not known).
  double CharAdvance = 0;
};
