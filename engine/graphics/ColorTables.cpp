// The colour table and its layout, the palette, and the calibration file.
#include "engine/graphics/ColorTables.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/ReplacementFile.h"
#include "platform/profile/Profile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int32_t PaletteSize = 236;
int32_t ColorMapSize = 109;
int32_t ShadeRampSize = 106;
int32_t FirstShadeIndex = 110;
int32_t BasicColorBase = 216;
double ColorMapStep = 0.72;
double PixelsPerCmX = 100.0;
double PixelsPerCmY = 100.0;
double PixelsPerInchX = 254.0;
double PixelsPerInchY = 254.0;
int32_t WorkAreaWidth = 800;
int32_t WorkAreaHeight = 600;
int32_t DisplayBitsPerPixel = 8;
Boolean_t DisplayUsesPalette = false;
double AspectRatio = 1.0;
std::string RememberedLayoutFile;
std::string CommandLineLayoutFile;

namespace {

struct TableEntry {
  int16_t R = 0, G = 0, B = 0;
};
TableEntry Table[ColorTableSize];

// The fewest colours and the shading ramp's least size that keep the
// ramp's interpolation and the basic colours inside the table.
constexpr int32_t MinColorCount = 32;
constexpr int32_t MinShadeRampSize = 2;
constexpr int32_t BasicColorCount = 19;

void GreyColorMap(int32_t M) {
  for (int32_t i = 0; i <= M; ++i) {
    auto g = static_cast<int16_t>(M > 0 ? i * 255 / M : 0);
    SetLookUpTables(i, g, g, g);
  }
}

ContourColorMapBuilder ColorMapBuilder;

} // namespace

void SetLookUpTables(int32_t Index, int16_t R, int16_t G, int16_t B) {
  if (Index < 0 || Index >= ColorTableSize) {
    ReportError("Internal Error: Index out of range for SetLookUpTables");
    return;
  }
  Table[Index] = {R, G, B};
}

Boolean_t GetLookUpTableRGB(int32_t Index, int16_t *R, int16_t *G, int16_t *B) {
  TableEntry e;
  bool inside = Index >= 0 && Index < ColorTableSize;
  if (inside)
    e = Table[Index];
  *R = e.R;
  *G = e.G;
  *B = e.B;
  return inside;
}

// The colour count and the shade ratio are settings that a configuration
// file can hold anything in: they are brought into range so that the ramp
// keeps two entries and the basic colours (up to a - 2) stay in the table.
void ComputeColorTableSizes() {
  if (DisplayBitsPerPixel < 2) {
    ColorMapSize = 9;
    ShadeRampSize = 9;
    return;
  }
  int32_t a = BatchModeFlag ? GraphicsSettings.BatchColorCount : PaletteSize;
  a = std::clamp(a, MinColorCount, ColorTableSize);
  double ratio = GraphicsSettings.ColorMapShadeRatio;
  if (!(ratio >= 0.0))
    ratio = 0.0;
  ratio = std::min(ratio, 1.0);
  int32_t m = static_cast<int32_t>((a - 18) * ratio);
  ColorMapSize = std::clamp(m, 1, a - 21 - MinShadeRampSize);
  ShadeRampSize = a - ColorMapSize - 21;
}

void UpdateColorTableBases() {
  FirstShadeIndex = ColorMapSize + 1;
  BasicColorBase = ColorMapSize + ShadeRampSize + 1;
  int32_t levels = GlobalStyle.Limits.MaxNumContourLevels;
  ColorMapStep = levels > 1 ? static_cast<double>(ColorMapSize - 1) / (levels - 1) : 0.0;
}

void BuildShadeRamp() {
  int32_t s = ShadeRampSize;
  for (int32_t i = 0; i < s; ++i) {
    int16_t rgb[3];
    for (int c = 0; c < 3; ++c) {
      double a = GraphicsSettings.SurfaceRGBMin[c], b = GraphicsSettings.SurfaceRGBMax[c];
      double v = s > 1 ? a + i * (b - a) / (s - 1) : a;
      rgb[c] = static_cast<int16_t>(v + 0.499);
    }
    SetLookUpTables(FirstShadeIndex + i, rgb[0], rgb[1], rgb[2]);
  }
}

static void SetBasicColors() {
  const RGB_s *basic = GlobalStyle.BasicColor.Entry;
  // Offsets 0..7 black .. white, 8..15 the custom colours, 16 and 17 the
  // two entries after white; the style record keeps the custom colours last.
  for (int32_t i = 0; i < 8; ++i)
    SetLookUpTables(BasicColorBase + i, basic[i].R, basic[i].G, basic[i].B);
  for (int32_t i = 0; i < 8; ++i)
    SetLookUpTables(BasicColorBase + 8 + i, basic[10 + i].R, basic[10 + i].G, basic[10 + i].B);
  SetLookUpTables(BasicColorBase + 16, basic[8].R, basic[8].G, basic[8].B);
  SetLookUpTables(BasicColorBase + 17, basic[9].R, basic[9].G, basic[9].B);
  SetLookUpTables(BasicColorBase + 18, 180, 15, 15);
  SetLookUpTables(0, 0, 0, 0);
}

void SetStandardColors() {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Set Standard colors");
  SetBasicColors();
  if (ColorMapBuilder)
    ColorMapBuilder(ColorMapSize);
  else
    GreyColorMap(ColorMapSize);
  BuildShadeRamp();
  if (DisplayBitsPerPixel >= 8)
    UpdatePaletteFromTables();
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Colormap built");
}

// The platform's displays are true-colour: no device uses a palette, so
// there is nothing to animate. The test stays so that a palette display
// plugs in here.
void UpdatePaletteFromTables() {
  if (BatchModeFlag || DisplayBitsPerPixel <= 4 || !DisplayUsesPalette)
    return;
}

ContourColorMapBuilder InstallContourColorMapBuilder(ContourColorMapBuilder Builder) {
  std::swap(Builder, ColorMapBuilder);
  return Builder;
}

// The colour map builder of plot rendering, for the census of the start.
ZYN_SERVICE_HOOK(ContourColorMapBuilder, !ColorMapBuilder)

// ---- Calibration file --------------------------------------------------------
//
//   line 1  "#!PHY 700"
//   line 2  work-area width and height, pixels per cm in x and y, ColorMapSize
//           ("%d %d %e %e %d")
//   line 3  the last layout file, or an empty line

std::string PhyFileName() {
  std::string name = profile::GetProfileString("Settings", "PhyFile", "");
  if (const char *env = std::getenv("ZYNPHYFILE"))
    name = env;
  if (!name.empty())
    return name;
  std::string home = EngineHomeDirectory ? EngineHomeDirectory : "";
  if (!home.empty() && home.back() != '/')
    home += '/';
  return home + "zynaris.phy";
}

FILE *OpenPhyFile(const char *Mode) {
  Boolean_t reading = Mode && Mode[0] == 'r';
  return OpenFileMode(PhyFileName().c_str(), reading, false, true);
}

namespace {

// One line without its line end ("\n", "\r\n" or "\r"); FALSE at the end of
// the file. Longer lines are cut to MaxLength.
Boolean_t ReadPhyLine(FILE *File, std::string *Line, size_t MaxLength) {
  Line->clear();
  int c = std::fgetc(File);
  if (c == EOF)
    return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(File))
    if (Line->size() < MaxLength)
      Line->push_back(static_cast<char>(c));
  while (!Line->empty() && Line->back() == '\r')
    Line->pop_back();
  return true;
}

struct PhyMetrics {
  int Width = 0, Height = 0;
  double PerCmX = 0.0, PerCmY = 0.0;
  int MapSize = 0;
};

// The second line, accepted only when every value is usable: a colour map
// size that would push the basic colours past the table is refused.
Boolean_t ParsePhyMetrics(const std::string &Line, PhyMetrics *M) {
  int n = std::sscanf(Line.c_str(), "%d %d %le %le %d", &M->Width, &M->Height, &M->PerCmX,
                      &M->PerCmY, &M->MapSize);
  int32_t maxMap = ColorTableSize - ShadeRampSize - 1 - 22;
  return n == 5 && M->Width > 0 && M->Height > 0 && M->PerCmX > 0.0 && M->PerCmY > 0.0 &&
         M->MapSize >= 1 && M->MapSize <= maxMap;
}

void ApplyPhyMetrics(const PhyMetrics &M) {
  WorkAreaWidth = M.Width;
  WorkAreaHeight = M.Height;
  PixelsPerCmX = M.PerCmX;
  PixelsPerCmY = M.PerCmY;
  ColorMapSize = M.MapSize;
}

// Reads an open file; TRUE when its header was valid and current.
Boolean_t ReadPhyContents(FILE *File) {
  std::string line;
  int version = 0;
  if (!ReadPhyLine(File, &line, 300) || std::sscanf(line.c_str(), "#!PHY %d", &version) != 1) {
    ReportError("Invalid .phy file ... ignoring.");
    return false;
  }
  if (version < 700) {
    ReportError("Old .phy file ... ignoring.");
    return false;
  }
  Boolean_t valid = true;
  if (!ReadPhyLine(File, &line, 300))
    line.clear();
  if (BatchModeFlag) {
    PhyMetrics m;
    valid = ParsePhyMetrics(line, &m);
    if (valid)
      ApplyPhyMetrics(m);
  }
  if (ReadPhyLine(File, &line, 278))
    RememberedLayoutFile = line;
  return valid;
}

} // namespace

void UpdateScreenMetrics() {
  PixelsPerInchX = PixelsPerCmX * 2.54;
  PixelsPerInchY = PixelsPerCmY * 2.54;
  GetGraphicsFrameServices().SetDeviceSize(WorkAreaWidth, WorkAreaHeight);
  AspectRatio = PixelsPerInchX > 0.0 ? PixelsPerInchY / PixelsPerInchX : 1.0;
}

void ReadPhyFile() {
  if (BatchModeFlag) {
    PixelsPerCmX = PixelsPerCmY = 100.0;
    WorkAreaWidth = 800;
    WorkAreaHeight = 600;
  }
  Boolean_t valid = false;
  if (FILE *file = OpenPhyFile("r")) {
    valid = ReadPhyContents(file);
    std::fclose(file);
  }
  if (BatchModeFlag && !valid)
    ReportWarning("Invalid or Missing zynaris.phy file.  Batch Operation may not work correctly!");
  UpdateScreenMetrics();
}

void WritePhyFile() {
  if (BatchModeFlag)
    return;
  os::ReplacementFile out;
  if (!out.Open(PhyFileName(), os::ReplacementFile::Naming::AsGiven))
    return;
  const std::string &layout =
      CommandLineLayoutFile.empty() ? RememberedLayoutFile : CommandLineLayoutFile;
  std::fprintf(out.Stream(), "#!PHY 700\n%d %d %e %e %d\n%s\n", static_cast<int>(WorkAreaWidth),
               static_cast<int>(WorkAreaHeight), PixelsPerCmX, PixelsPerCmY,
               static_cast<int>(ColorMapSize), layout.c_str());
  out.Commit();
}

void ResetColorTables() {
  for (auto &e : Table)
    e = TableEntry();
  PaletteSize = 236;
  DisplayBitsPerPixel = 8;
  DisplayUsesPalette = false;
  ComputeColorTableSizes();
  UpdateColorTableBases();
  PixelsPerCmX = PixelsPerCmY = 100.0;
  PixelsPerInchX = PixelsPerInchY = 254.0;
  WorkAreaWidth = 800;
  WorkAreaHeight = 600;
  AspectRatio = 1.0;
  RememberedLayoutFile.clear();
  CommandLineLayoutFile.clear();
  ColorMapBuilder = nullptr;
}
