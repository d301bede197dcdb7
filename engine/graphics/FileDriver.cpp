// The shared pieces of the command-file print drivers (see FileDriver.h).
#include "engine/graphics/FileDriver.h"

#include "engine/base/ErrorReport.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>

namespace {

// Turns printf-style text and escaped control strings into bytes of the job's file, and filters
// out state commands the device does not need again. A job starts with BeginFile, which empties
// the caches and sends the setup string; WriteEndCommand and WriteMopup serve its end. Write
// failures collect in Failed, while the caches hold what the device was last told.
constexpr const char *InvalidSequenceText = "Invalid character sequence in startup or mopup string";

// One character of a control string after a "$".
int DollarByte(char C) {
  switch (std::toupper(static_cast<unsigned char>(C))) {
  case 'B':
    return 8;
  case 'C':
    return 13;
  case 'E':
    return 27;
  case 'X':
    return 127;
  default:
    return -1;
  }
}

} // namespace

void ReportFileWriteError() {
  ReportError("I/O Error while writing to file");
}

Boolean_t WriteControlString(FILE *File, const char *Text) {
  if (!Text)
    return true;
  for (const char *p = Text; *p; p++) {
    int byte = static_cast<unsigned char>(*p);
    if (*p == '\\') {
      // A backslash at the very end has nothing to quote, so the string ends there without an
      // error.
      if (!*++p)
        break;
      byte = static_cast<unsigned char>(*p);
    } else if (*p == '^') {
      if (!std::isdigit(static_cast<unsigned char>(p[1])))
        break;
      long value = 0;
      // Looking ahead at p[1] leaves p on the last digit for the loop's own step. Stopping once
      // value passes 255 prevents overflow: "^65" writes byte 65, while "^9999" stops at 999 and
      // is rejected.
      while (std::isdigit(static_cast<unsigned char>(p[1])) && value <= 255)
        value = value * 10 + (*++p - '0');
      if (value > 255) {
        ReportError(InvalidSequenceText);
        return false;
      }
      byte = static_cast<int>(value);
    } else if (*p == '$') {
      // The test of p[1] keeps p from stepping past the terminator, so a "$" at the end is
      // reported as invalid.
      byte = p[1] ? DollarByte(*++p) : -1;
      if (byte < 0) {
        ReportError(InvalidSequenceText);
        return false;
      }
    }
    if (std::fputc(byte, File) == EOF) {
      ReportFileWriteError();
      return false;
    }
  }
  return true;
}

void FileDriver::Write(const char *Format, ...) {
  va_list args;
  va_start(args, Format);
  // The first failed write (a full disk, a file-size limit) is reported;
  // the job then fails without replacing the old file.
  if (std::vfprintf(File, Format, args) < 0 && !Failed) {
    ReportFileWriteError();
    Failed = true;
  }
  va_end(args);
}

Boolean_t FileDriver::BeginFile(const std::string &SetupString) {
  for (double &c : ClipCache)
    c = -999.0;
  ResetLineState();
  return WriteControlString(File, SetupString.c_str());
}

Boolean_t FileDriver::WriteEndCommand(const char *Text) {
  if (std::fputs(Text, File) != EOF)
    return true;
  if (!Failed)
    ReportFileWriteError();
  Failed = true;
  return false;
}

void FileDriver::WriteMopup(const std::string &MopupString) {
  if (!WriteControlString(File, MopupString.c_str()))
    Failed = true;
}

void FileDriver::ResetLineState() {
  ThicknessCache = 999.0;
  CapCache = JoinCache = PatternCache = 99;
}

// The value is stored before anything is written, so a caller that gets TRUE must send the command
// or the cache no longer matches the device.
Boolean_t FileDriver::ThicknessChanged(double Thickness) {
  if (Thickness == ThicknessCache)
    return false;
  ThicknessCache = Thickness;
  return true;
}

Boolean_t FileDriver::CapChanged(int32_t EndStyle) {
  if (EndStyle == CapCache)
    return false;
  CapCache = EndStyle;
  return true;
}

Boolean_t FileDriver::JoinChanged(int32_t JoinStyle) {
  if (JoinStyle == JoinCache)
    return false;
  JoinCache = JoinStyle;
  return true;
}

void FileDriver::KeepPatternLength(double Length) {
  if (Length == PatternLength)
    return;
  PatternLength = Length;
  // The same pattern number with another length needs a new command, so the cached number is
  // dropped.
  PatternCache = 99;
}

Boolean_t FileDriver::ClipRectChanged(double X1, double Y1, double X2, double Y2) {
  if (ClipCache[0] == X1 && ClipCache[1] == Y1 && ClipCache[2] == X2 && ClipCache[3] == Y2)
    return false;
  ClipCache[0] = X1;
  ClipCache[1] = Y1;
  ClipCache[2] = X2;
  ClipCache[3] = Y2;
  ResetLineState();
  return true;
}

int FileDriver::PolygonPrecision(int32_t PointCount, int32_t Precision) {
  // With Precision 1, 10 points keep 1 decimal and 11 points get 3; a Precision of 4 stays 4.
  return PointCount > 10 ? std::max<int32_t>(Precision, 3) : Precision;
}
