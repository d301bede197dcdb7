// What the print drivers that write a command file (PostScript, HP-GL,
// HP-GL/2, LaserGraphics) share: the file with its write-failure flag, the
// setup and mopup strings, the grey level of a colour for monochrome output,
// and the caches that keep a driver from writing a line style or clip
// rectangle the device already has.
#pragma once

#include "engine/graphics/PrintDriver.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Palette values of the print and export set-up.
enum PrintPalette_e : int32_t { Palette_Monochrome = 0, Palette_PenPlotter = 1, Palette_Color = 2 };

// What every command-file job reads of the print set-up and the paper; each
// driver's job adds its own.
struct FileJob_s {
  int32_t Precision = 0;
  int32_t Palette = Palette_Monochrome;
  std::string SetupString;
  std::string MopupString;
  double FloodMap[16] = {};
  double LineMap[16] = {};
  Boolean_t Portrait = true;
  Boolean_t Transparent = true;
  int32_t BackgroundColor = 7;
};

// The job operations of a command-file driver, declared once like the
// print-driver operations: FileDriver declares them pure, and each driver
// class declares its implementations with FILE_DRIVER_OVERRIDES. The print
// job opens the file, calls BeginJob (the setup string and the driver's
// start commands; FALSE when the job may not go on), redraws and calls
// EndJob (the end commands and the mopup string; FALSE when a write
// failed). MoveRel and LineRel step the pen from where it stands.
#define FILE_DRIVER_OPERATIONS(Virtual, End)                                                       \
  Virtual Boolean_t BeginJob() End;                                                                \
  Virtual Boolean_t EndJob() End;                                                                  \
  Virtual void MoveRel(double Dx, double Dy) End;                                                  \
  Virtual void LineRel(double Dx, double Dy) End;
#define FILE_DRIVER_OVERRIDES FILE_DRIVER_OPERATIONS(, override)

// Writes a setup or mopup string: "\" quotes the next character, "^" with
// decimal digits writes that byte, "$" with B, C, E or X writes 8, 13, 27
// or 127. FALSE after reporting an invalid sequence or a failed write.
Boolean_t WriteControlString(FILE *File, const char *Text);

// Reports that writing an output file failed (a full disk, a file-size
// limit); every output job says it in these words, once.
void ReportFileWriteError();

class FileDriver : public PrintDriver {
public:
  FILE_DRIVER_OPERATIONS(virtual, = 0)

  // TRUE once any write to the file failed.
  Boolean_t WriteFailed() const { return Failed; }

protected:
  explicit FileDriver(FILE *F) : File(F) {}

  void Write(const char *Format, ...) __attribute__((format(printf, 2, 3)));
  // The start of a job: nothing is cached, then the setup string. FALSE
  // when the setup string failed.
  Boolean_t BeginFile(const std::string &SetupString);
  // The end command that must reach the file; FALSE (failed) after the I/O
  // error report.
  Boolean_t WriteEndCommand(const char *Text);
  // The mopup string at the end of the job; a failure marks the job failed.
  void WriteMopup(const std::string &MopupString);

  // The line style the device has is unknown (after a new clip rectangle).
  void ResetLineState();
  // Each TRUE when the value differs from the one the device has, which is
  // then kept.
  Boolean_t ThicknessChanged(double Thickness);
  Boolean_t CapChanged(int32_t EndStyle);
  Boolean_t JoinChanged(int32_t JoinStyle);
  // A new pattern length (device units) makes the pattern be written again.
  void KeepPatternLength(double Length);
  // TRUE when the rectangle differs from the device's, which is then kept
  // and the line state forgotten.
  Boolean_t ClipRectChanged(double X1, double Y1, double X2, double Y2);

  // The decimals of a polygon's coordinates: at least 3 past 10 points.
  static int PolygonPrecision(int32_t PointCount, int32_t Precision);

  FILE *File;
  Boolean_t Failed = false;
  int32_t PatternCache = 99;
  double PatternLength = 0;

private:
  double ThicknessCache = 999.0;
  int32_t CapCache = 99, JoinCache = 99;
  double ClipCache[4] = {-999.0, -999.0, -999.0, -999.0};
};
