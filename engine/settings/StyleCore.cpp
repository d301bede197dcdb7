// The global style records, their factory values and the engine's global
// directories (see StyleCore.h).
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

// Builds the factory style record and keeps the heap strings that it and the live record hold.
// InitFactoryGlobalStyle fills paper, text box and colour map values into the factory record only,
// while SetDefaultFileNames gives both records their own copies of the default names. Those names
// are made absolute with the start directory, so SetStartDirectories has to run first, as it does
// for a relative temporary directory. String fields are walked by one shared visitor whose fixed
// order lets two records be matched field by field. ResetStyleCore frees the strings and
// directories again.
GlobalStyle_s GlobalStyle;
GlobalStyle_s FactoryGlobalStyle;
RGB_s RawColorMap[RawColorMapSize];
// Both directories are owned heap strings, null until SetStartDirectories succeeds and again after
// ResetStyleCore.
char *StartDirectory = nullptr;
char *EngineHomeDirectory = nullptr;

namespace {

// Frees the old string before copying, so value must not point into target's own buffer. A null
// value just clears the field, and a failed copy leaves it null too.
void Replace(char *&target, const char *value) {
  std::free(target);
  target = value ? strdup(value) : nullptr;
}

// Position in PAPERSIZEINFO of each PaperSize_e value: A4 and A3 are
// stored the other way round.
constexpr int32_t PaperSizeSlot[NumPaperSizes] = {0, 1, 3, 2, 4, 5};

void SetPaperSizeInfo(PaperSizeInfo_s *Entry, double Width, double Height, double Left,
                      double Right, double Top, double Bottom) {
  *Entry = {Width, Height, Left, Right, Top, Bottom};
}

void InitColorMapBands(ColorMap_s *Map, int16_t Count) {
  *Map = ColorMap_s{};
  // The count has to be set before the call below, which reads it to spread the fractions. Since
  // the whole map was reset first, colours can only be filled in afterwards.
  Map->NumControlPoints = Count;
  RedistributeControlPoints(Map);
}

// Equal lead and trail colours mean that the colour does not jump at this control point.
void SetControlPointRGB(ColorMap_s *Map, int32_t Index, int16_t R, int16_t G, int16_t B) {
  Map->ControlPoint[Index].LeadRGB = {R, G, B};
  Map->ControlPoint[Index].TrailRGB = {R, G, B};
}

// Trail comes before Lead, and both have the same type, so swapped arguments would still compile.
void SetControlPointLeadTrail(ColorMap_s *Map, int32_t Index, RGB_s Trail, RGB_s Lead) {
  Map->ControlPoint[Index].TrailRGB = Trail;
  Map->ControlPoint[Index].LeadRGB = Lead;
}

// Colors must not hold more than MaxColorMapControlPoints entries, as one control point is written
// for each.
void InitColorMap(ColorMap_s *Map, std::initializer_list<RGB_s> Colors) {
  InitColorMapBands(Map, int16_t(Colors.size()));
  int32_t index = 0;
  for (const RGB_s &color : Colors)
    SetControlPointRGB(Map, index++, color.R, color.G, color.B);
}

void InitFactoryPaper(PaperStyle_s &Paper) {
  PaperSizeInfo_s *info = Paper.PaperSizeInfo;
  SetPaperSizeInfo(&info[0], 8.5, 11.0, 0.125, 0.125, 0.125, 0.125);
  SetPaperSizeInfo(&info[1], 11.0, 17.0, 0.125, 0.125, 0.125, 0.125);
  SetPaperSizeInfo(&info[2], 11.69291339, 16.53543307, 0.125, 0.125, 0.125, 0.125);
  SetPaperSizeInfo(&info[3], 8.26771654, 11.69291339, 0.125, 0.125, 0.125, 0.125);
  SetPaperSizeInfo(&info[4], 8.5, 14.0, 0.1, 0.1, 0.1, 0.1);
  SetPaperSizeInfo(&info[5], 8.0, 10.0, 0.2, 0.2, 0.2, 0.2);
  // The size table and PaperSize must be in place before GetPaperDimensions reads them; the region
  // then reaches 0.05 beyond the paper on each side.
  Paper.PaperSize = Paper_Letter;
  double width = 0.0, height = 0.0;
  GetPaperDimensions(Paper, &width, &height);
  Paper.RegionInWorkArea = {-0.05, -0.05, width + 0.05, height + 0.05};
}

void InitFactoryColorSpectrum(ColorSpectrumStyle_s &Spectrum) {
  InitColorMap(&Spectrum.TwoColor, {{255, 0, 0}, {128, 0, 128}, {0, 0, 255}});
  InitColorMap(&Spectrum.SmRainbow,
               {{0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}});
  InitColorMap(&Spectrum.LgRainbow, {{0, 0, 255},
                                     {0, 255, 255},
                                     {0, 255, 0},
                                     {255, 255, 0},
                                     {255, 0, 0},
                                     {255, 0, 255},
                                     {255, 255, 255}});
  ColorMap_s *modern = &Spectrum.Modern;
  InitColorMapBands(modern, 8);
  // lead[i] pairs with trail[i + 1] as the dark and bright shade of one hue: lead[1] {35, 35, 100}
  // goes with trail[2] {0, 0, 255}. Only the two end points have equal lead and trail.
  const RGB_s lead[8] = {{100, 35, 100}, {35, 35, 100}, {35, 100, 100}, {35, 100, 35},
                         {100, 100, 35}, {85, 46, 10},  {100, 35, 35},  {255, 0, 0}};
  const RGB_s trail[8] = {{100, 35, 100}, {255, 0, 255}, {0, 0, 255},    {0, 255, 255},
                          {0, 255, 0},    {255, 255, 0}, {217, 117, 26}, {255, 0, 0}};
  for (int32_t i = 0; i < 8; i++)
    SetControlPointLeadTrail(modern, i, trail[i], lead[i]);
  // Nine greys in steps of 32; the last is 255 because 8 * 32 = 256 would exceed the channel
  // range.
  InitColorMap(&Spectrum.GrayScale, {{0, 0, 0},
                                     {32, 32, 32},
                                     {64, 64, 64},
                                     {96, 96, 96},
                                     {128, 128, 128},
                                     {160, 160, 160},
                                     {192, 192, 192},
                                     {224, 224, 224},
                                     {255, 255, 255}});
  // A copy, so SmRainbow must already be filled here.
  Spectrum.UserDefined = Spectrum.SmRainbow;
}

// Every string field of a record, for clearing and freeing alike.
template <typename Visit>
void ForEachStyleString(GlobalStyle_s &Style, Visit visit) {
  // The visitor gets each pointer by reference and may replace it. A string field added to the
  // record must be listed here too, or InitFactoryGlobalStyle would drop it and ResetStyleCore
  // would not free it.
  visit(Style.PrintSetup.PrintFName);
  for (char *&text : Style.PrintSetup.Spooler)
    visit(text);
  for (char *&text : Style.PrintSetup.JobControl)
    visit(text);
  visit(Style.ExportSetup.ExportFName);
  visit(Style.TempDirectory);
  for (char *&text : Style.FileConfig.FNameExtension)
    visit(text);
  visit(Style.Interface.UnixHelpBrowserCmd);
  visit(Style.DataSetup.KelvoArgs);
  visit(Style.GlobalFrame.FrameHeaderFormat);
}

// Assigns a heap copy of Text to the factory and then the live field.
Boolean_t AssignBoth(char *&Factory, char *&Live, const char *Text) {
  // The factory field is handled first, so if the second copy fails it already has the new text
  // while the live field keeps its old one.
  for (char **target : {&Factory, &Live}) {
    char *copy = strdup(Text);
    if (!copy)
      return false;
    std::free(*target);
    *target = copy;
  }
  return true;
}

// Text made absolute with the start directory.
Boolean_t AssignDefaultPathName(char *&Factory, char *&Live, const char *Name) {
  const char *dir = StartDirectory ? StartDirectory : "";
  // Room for a slash and the terminator: "/data" and "print.out" need 5 + 1 + 9 + 1 = 16 bytes.
  size_t n = std::strlen(dir) + 1 + std::strlen(Name) + 1;
  char *path = static_cast<char *>(std::malloc(n));
  if (!path)
    return false;
  // Testing for an empty directory first keeps the index from becoming -1. A directory of "/"
  // gives "/print.out", without a second slash.
  if (*dir && dir[std::strlen(dir) - 1] != '/')
    std::snprintf(path, n, "%s/%s", dir, Name);
  else
    std::snprintf(path, n, "%s%s", dir, Name);
  Boolean_t ok = AssignBoth(Factory, Live, path);
  std::free(path);
  return ok;
}

} // namespace

// Size is a PaperSize_e value, not a table position: 2 yields entry 3, the 8.27 by 11.69 sheet.
PaperSizeInfo_s *PaperSizeInfoOf(PaperStyle_s &Paper, int32_t Size) {
  if (Size < 0 || Size >= NumPaperSizes)
    return nullptr;
  return &Paper.PaperSizeInfo[PaperSizeSlot[Size]];
}

Boolean_t GetPaperDimensions(const PaperStyle_s &Paper, double *Width, double *Height) {
  return GetPaperDimensions(Paper, Width, Height, nullptr, nullptr, nullptr, nullptr);
}

Boolean_t GetPaperDimensions(const PaperStyle_s &Paper, double *Width, double *Height, double *Left,
                             double *Right, double *Top, double *Bottom) {
  // The cast only lets the const record share the lookup; nothing is written through info. An
  // unknown size returns false with the outputs untouched.
  const PaperSizeInfo_s *info = PaperSizeInfoOf(const_cast<PaperStyle_s &>(Paper), Paper.PaperSize);
  if (!info)
    return false;
  // Landscape turns the sheet a quarter counterclockwise: top becomes left, right becomes top, and
  // so on, so 8.5 by 11 reads as 11 by 8.5. Width and Height are required, the four offsets
  // optional.
  const Boolean_t portrait = Paper.OrientPortrait;
  *Width = portrait ? info->Width : info->Height;
  *Height = portrait ? info->Height : info->Width;
  if (Left)
    *Left = portrait ? info->LeftHardClipOffset : info->TopHardClipOffset;
  if (Right)
    *Right = portrait ? info->RightHardClipOffset : info->BottomHardClipOffset;
  if (Top)
    *Top = portrait ? info->TopHardClipOffset : info->RightHardClipOffset;
  if (Bottom)
    *Bottom = portrait ? info->BottomHardClipOffset : info->LeftHardClipOffset;
  return true;
}

void InitTextBox(TextBox_s *Box, int32_t BoxType, double Margin) {
  *Box = TextBox_s{};
  Box->BoxType = BoxType;
  Box->Margin = Margin;
}

void RedistributeControlPoints(ColorMap_s *Map) {
  const int32_t n = Map->NumControlPoints;
  // Five points get 0, 0.25, 0.5, 0.75 and 1. The second bound keeps an oversized count inside the
  // array.
  for (int32_t i = 0; i < n && i < MaxColorMapControlPoints; i++)
    Map->ControlPoint[i].ColorMapFraction = n > 1 ? double(i) / double(n - 1) : 0.0;
  // Matters for a single point, which the loop puts at 0 and this moves to 1.
  if (n > 0 && n <= MaxColorMapControlPoints)
    Map->ControlPoint[n - 1].ColorMapFraction = 1.0;
}

void InitFactoryGlobalStyle() {
  GlobalStyle_s factory{};
  InitFactoryPaper(factory.Paper);
  InitTextBox(&factory.DefaultText.Box, 0, 0.2);
  InitFactoryColorSpectrum(factory.ColorSpectrum);
  // The strings are given by SetDefaultFileNames and start-up; those the
  // factory record holds stay its own.
  char **strings[32];
  int32_t n = 0;
  // Saves the addresses of the current factory strings; the second walk copies their pointers into
  // the new record in the same order. Without this the assignment below would lose them. The array
  // limits the visited strings to 32.
  ForEachStyleString(FactoryGlobalStyle, [&](char *&text) { strings[n++] = &text; });
  int32_t i = 0;
  ForEachStyleString(factory, [&](char *&text) { text = *strings[i++]; });
  FactoryGlobalStyle = factory;
}

// Drops the pointers without freeing them, so the strings must be owned elsewhere.
void ClearFactoryStyleStrings() {
  ForEachStyleString(FactoryGlobalStyle, [](char *&text) { text = nullptr; });
}

// Status is written only on failure, so the caller must set it beforehand. The first failed
// assignment stops the rest, but fields already assigned keep their new values.
void SetDefaultFileNames(Boolean_t *Status) {
  GlobalStyle_s &f = FactoryGlobalStyle;
  GlobalStyle_s &l = GlobalStyle;
  Boolean_t ok =
      AssignDefaultPathName(f.PrintSetup.PrintFName, l.PrintSetup.PrintFName, "print.out") &&
      AssignDefaultPathName(f.ExportSetup.ExportFName, l.ExportSetup.ExportFName, "export.out") &&
      AssignBoth(f.FileConfig.FNameExtension[Filter_InputDataFile],
                 l.FileConfig.FNameExtension[Filter_InputDataFile], "*.dat;*.plt") &&
      AssignBoth(f.GlobalFrame.FrameHeaderFormat, l.GlobalFrame.FrameHeaderFormat,
                 FactoryFrameHeaderFormat);
  const char *rest[] = {"*.dat", "*.plt", "*.lay", "*.sty", "*.mcr", "*.eqn", "*.map"};
  for (int32_t i = 0; ok && i < 7; i++)
    ok =
        AssignBoth(f.FileConfig.FNameExtension[i + 1], l.FileConfig.FNameExtension[i + 1], rest[i]);
  if (!ok)
    *Status = false;
}

void InitRawColorMap() {
  for (int32_t i = 0; i < RawColorMapSize; i++) {
    // The cast truncates, so about three neighbouring entries share a grey: 4, 5 and 6 all give 1.
    const int16_t grey = int16_t(double(i) * 0.3191489361702128);
    RawColorMap[i] = {grey, grey, grey};
  }
}

Boolean_t SetStartDirectories() {
  // With a null buffer getcwd allocates the result, which StartDirectory then takes over. If it
  // fails, both directories stay as they were.
  char *cwd = getcwd(nullptr, 0);
  if (!cwd)
    return false;
  std::free(StartDirectory);
  StartDirectory = cwd;
  Replace(EngineHomeDirectory, std::getenv("ZYN75HOME"));
  return true;
}

Boolean_t SetTempDirectory() {
  if (GlobalStyle.TempDirectory)
    return true;
  const char *dir = nullptr;
  // The first variable that is set and not empty wins, so TEMP goes before TMPDIR.
  for (const char *name : {"TEMP", "temp", "TMP", "tmp", "TMPDIR"}) {
    const char *value = std::getenv(name);
    if (value && *value) {
      dir = value;
      break;
    }
  }
  if (!dir)
    dir = "/tmp";
  // Without a start directory a relative path is kept as it is; otherwise "scratch" under "/work"
  // becomes "/work/scratch".
  if (dir[0] == '/' || !StartDirectory) {
    Replace(GlobalStyle.TempDirectory, dir);
    return GlobalStyle.TempDirectory != nullptr;
  }
  size_t n = std::strlen(StartDirectory) + 1 + std::strlen(dir) + 1;
  char *full = static_cast<char *>(std::malloc(n));
  if (!full)
    return false;
  std::snprintf(full, n, "%s/%s", StartDirectory, dir);
  std::free(GlobalStyle.TempDirectory);
  GlobalStyle.TempDirectory = full;
  return true;
}

void ResetStyleCore() {
  Replace(StartDirectory, nullptr);
  Replace(EngineHomeDirectory, nullptr);
  // The live record may still share strings with the factory record.
  char *shared[32];
  int32_t n = 0;
  // Records the factory pointers by position, so that a string held by both records is skipped in
  // the live walk and freed just once, in the factory walk.
  ForEachStyleString(FactoryGlobalStyle, [&](char *&text) { shared[n++] = text; });
  int32_t i = 0;
  ForEachStyleString(GlobalStyle, [&](char *&text) {
    if (text != shared[i++])
      std::free(text);
    text = nullptr;
  });
  ForEachStyleString(FactoryGlobalStyle, [](char *&text) {
    std::free(text);
    text = nullptr;
  });
  GlobalStyle = GlobalStyle_s{};
  FactoryGlobalStyle = GlobalStyle_s{};
}
