/*
 * Turns the program-wide style (paper, printing, export, colours, interface) into $! macro
 * commands by comparing live values with base values, and writes the configuration file that holds
 * them. The Make functions only build and return a command; the Write functions hand it to
 * FlushStyleCommand and stop at the first failure. Functions that write without taking style
 * arguments read GlobalStyle as the live side and FactoryGlobalStyle as the base. Two flags shape
 * the result: Force, and the layout flag, which picks what a layout must carry.
 * WriteConfigurationFile collects the lines to keep from the old file before it opens the
 * replacement, then writes the new groups, then those lines, and commits last.
 */
#include "engine/action/GlobalStyleWriters.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/FrameStyleWriter.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/MacroHeader.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroFile.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroReader.h"
#include "engine/macro/RawData.h"
#include "engine/render/ColorMaps.h"
#include "engine/startup/Startup.h"
#include "engine/templates/FrameTemplates.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- PAPER -------------------------------------------------------------------

// The PAPERSIZEINFO groups in the order the record stores them.
constexpr int32_t PaperSizeKeywords[NumPaperSizes] = {MacroOption_LETTER,  MacroOption_DOUBLE,
                                                      MacroOption_A3,      MacroOption_A4,
                                                      MacroOption_CUSTOM1, MacroOption_CUSTOM2};

CompressedMacroCommand_t MakePaperSizeGroup(const PaperSizeInfo_s &Live,
                                            const PaperSizeInfo_s &Base, int32_t Keyword,
                                            Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Double(MacroOption_WIDTH, Live.Width, Base.Width);
  group.Double(MacroOption_HEIGHT, Live.Height, Base.Height);
  group.Double(MacroOption_LEFTHARDCLIPOFFSET, Live.LeftHardClipOffset, Base.LeftHardClipOffset);
  group.Double(MacroOption_RIGHTHARDCLIPOFFSET, Live.RightHardClipOffset, Base.RightHardClipOffset);
  group.Double(MacroOption_TOPHARDCLIPOFFSET, Live.TopHardClipOffset, Base.TopHardClipOffset);
  group.Double(MacroOption_BOTTOMHARDCLIPOFFSET, Live.BottomHardClipOffset,
               Base.BottomHardClipOffset);
  return group.Finish();
}

// Goes through the sizes in the order of PaperSizeKeywords and gives each its own Force. In a
// layout the size in use is forced, so it is written whole even where it equals the factory size.
// If PaperSizeInfoOf returns the entry at index 3, for example, only the A4 group is forced and
// the other five are still compared with Base.
CompressedMacroCommand_t MakePaperSizeInfoGroup(const PaperStyle_s &Live, const PaperStyle_s &Base,
                                                Boolean_t Force, Boolean_t InLayout) {
  StyleCommandBuilder group(MacroOption_PAPERSIZEINFO, Force);
  // PaperSizeInfoOf takes a non-const style, hence the cast; the pointer it returns is only
  // compared here and nothing is written through it. It must be given Live itself and not a copy,
  // because the loop recognises the size in use by its address.
  const PaperSizeInfo_s *current =
      PaperSizeInfoOf(const_cast<PaperStyle_s &>(Live), Live.PaperSize);
  for (int32_t i = 0; i < NumPaperSizes; i++) {
    // A null result from PaperSizeInfoOf equals no entry's address, so then only Force can force a
    // size.
    const Boolean_t forced = Force || (InLayout && current == &Live.PaperSizeInfo[i]);
    group.Append(MakePaperSizeGroup(Live.PaperSizeInfo[i], Base.PaperSizeInfo[i],
                                    PaperSizeKeywords[i], forced));
  }
  return group.Finish();
}

// A value a layout always carries.
void IntLayout(StyleCommandBuilder &Command, Boolean_t InLayout, int32_t Option, long Value,
               long Base) {
  // IntAlways takes no base, so a layout states the value even when it matches the factory one and
  // does not depend on the defaults in force where it is read.
  if (InLayout)
    Command.IntAlways(Option, Value);
  else
    Command.Int(Option, Value, Base);
}

// ---- PRINTSETUP ----------------------------------------------------------------

constexpr int32_t PenKeywords[NumPlotterPens] = {
    MacroOption_BLACKPEN,       MacroOption_REDPEN,        MacroOption_GREENPEN,
    MacroOption_BLUEPEN,        MacroOption_CYANPEN,       MacroOption_YELLOWPEN,
    MacroOption_PURPLEPEN,      MacroOption_WHITEPEN,      MacroOption_CUSTOM1PEN,
    MacroOption_CUSTOM2PEN,     MacroOption_CUSTOM3PEN,    MacroOption_CUSTOM4PEN,
    MacroOption_CUSTOM5PEN,     MacroOption_CUSTOM6PEN,    MacroOption_CUSTOM7PEN,
    MacroOption_CUSTOM8PEN,     MacroOption_AXISPEN,       MacroOption_MAJGRIDLINEPEN,
    MacroOption_MINGRIDLINEPEN, MacroOption_STREAMLINEPEN, MacroOption_MULTICOLORLINEPEN,
    MacroOption_BOUNDARYPEN,    MacroOption_LABELPEN};

// The position of each keyword is the index into the shade arrays, as with the pens above, the
// spooler commands and the job control strings below. Reordering a table would write values under
// the wrong names. If one of the Num constants grows without a new keyword, the table still
// compiles and its last entry is silently zero.
constexpr int32_t ShadeKeywords[NumMonoShades] = {
    MacroOption_BLACKSHADE,   MacroOption_REDSHADE,     MacroOption_GREENSHADE,
    MacroOption_BLUESHADE,    MacroOption_CYANSHADE,    MacroOption_YELLOWSHADE,
    MacroOption_PURPLESHADE,  MacroOption_WHITESHADE,   MacroOption_CUSTOM1SHADE,
    MacroOption_CUSTOM2SHADE, MacroOption_CUSTOM3SHADE, MacroOption_CUSTOM4SHADE,
    MacroOption_CUSTOM5SHADE, MacroOption_CUSTOM6SHADE, MacroOption_CUSTOM7SHADE,
    MacroOption_CUSTOM8SHADE};

constexpr int32_t SpoolerKeywords[NumSpoolerCommands] = {
    MacroOption_HPGL2MONOSPOOLCMD, MacroOption_HPGL2COLORSPOOLCMD, MacroOption_HPGLSPOOLCMD,
    MacroOption_PSMONOSPOOLCMD,    MacroOption_PSCOLORSPOOLCMD,    MacroOption_LGSPOOLCMD};

constexpr int32_t JobControlKeywords[NumJobControlStrings] = {
    MacroOption_HPGLMOPUPSTR, MacroOption_HPGL2MOPUPSTR, MacroOption_POSTMOPUPSTR,
    MacroOption_LGMOPUPSTR,   MacroOption_HPGLSETUPSTR,  MacroOption_HPGL2SETUPSTR,
    MacroOption_POSTSETUPSTR, MacroOption_LGSETUPSTR};

// The two Palette values that MakePrintPenMapsCommand tests to decide which map a layout needs.
// With any other palette a layout carries neither the pen map nor the shade maps.
constexpr int32_t PalettePenPlotter = 1;
constexpr int32_t PaletteMonochrome = 0;

// Live and Base arrive as bare pointers without a length, so both must point to at least
// NumMonoShades values, in the order of ShadeKeywords. The line-and-text map and the flood map
// share this function and differ only in Keyword.
CompressedMacroCommand_t MakeShadeMapGroup(const double *Live, const double *Base, int32_t Keyword,
                                           Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  for (int32_t i = 0; i < NumMonoShades; i++)
    group.Double(ShadeKeywords[i], Live[i], Base[i], PercentScale);
  return group.Finish();
}

// Live and Keywords run in parallel for Count entries. The strings are handed over without a
// factory value and the group is built with Force false, so the result does not depend on the
// caller's Force, unlike the number groups.
CompressedMacroCommand_t MakeTextsGroup(char *const *Live, const int32_t *Keywords, int32_t Count,
                                        int32_t Keyword) {
  StyleCommandBuilder group(Keyword, false);
  for (int32_t i = 0; i < Count; i++)
    group.Text(Keywords[i], Live[i]);
  return group.Finish();
}

// ---- INTERFACE -----------------------------------------------------------------

CompressedMacroCommand_t MakeStepGroup(const StepStyle_s &Live, const StepStyle_s &Base,
                                       int32_t Keyword, Boolean_t Force) {
  // All four steps go through PercentScale. A step added here needs the same scale, or it would be
  // written in a different unit from its neighbours.
  StyleCommandBuilder group(Keyword, Force);
  group.Double(MacroOption_STEPSIZE, Live.StepSize, Base.StepSize, PercentScale);
  group.Double(MacroOption_SMALLSTEP, Live.SmallStep, Base.SmallStep, PercentScale);
  group.Double(MacroOption_MEDIUMSTEP, Live.MediumStep, Base.MediumStep, PercentScale);
  group.Double(MacroOption_LARGESTEP, Live.LargeStep, Base.LargeStep, PercentScale);
  return group.Finish();
}

// Only the four angles go through DegreeScale; the mode, the geometry switch and the line limit
// are written as stored.
CompressedMacroCommand_t MakeRotationGroup(const RotationStyle_s &Live, const RotationStyle_s &Base,
                                           Boolean_t Force) {
  StyleCommandBuilder group(MacroOption_ROTATION, Force);
  group.Int(MacroOption_ROTATIONMODE, Live.RotationMode, Base.RotationMode);
  group.Double(MacroOption_CURRENTANGLE, Live.CurrentAngle, Base.CurrentAngle, DegreeScale);
  group.Double(MacroOption_SMALLANGLE, Live.SmallAngle, Base.SmallAngle, DegreeScale);
  group.Double(MacroOption_MEDIUMANGLE, Live.MediumAngle, Base.MediumAngle, DegreeScale);
  group.Double(MacroOption_LARGEANGLE, Live.LargeAngle, Base.LargeAngle, DegreeScale);
  group.Int(MacroOption_SHOWGEOMS, Live.ShowGeoms, Base.ShowGeoms);
  group.Int(MacroOption_MAXROTATELINES, Live.MaxRotateLines, Base.MaxRotateLines);
  return group.Finish();
}

CompressedMacroCommand_t MakeInterfaceDataGroup(const InterfaceDataStyle_s &Live,
                                                const InterfaceDataStyle_s &Base, Boolean_t Force) {
  StyleCommandBuilder group(MacroOption_DATA, Force);
  group.Int(MacroOption_SMOOTHBNDRYCOND, Live.SmoothBndryCond, Base.SmoothBndryCond);
  group.Int(MacroOption_NUMSMOOTHPASSES, Live.NumSmoothPasses, Base.NumSmoothPasses);
  group.Double(MacroOption_SMOOTHWEIGHT, Live.SmoothWeight, Base.SmoothWeight);
  group.Double(MacroOption_INVDISTEXPONENT, Live.InvDistExponent, Base.InvDistExponent);
  group.Double(MacroOption_INVDISTMINRADIUS, Live.InvDistMinRadius, Base.InvDistMinRadius);
  group.Double(MacroOption_LINEARINTERPCONST, Live.LinearInterpConst, Base.LinearInterpConst);
  group.Int(MacroOption_LINEARINTERPMODE, Live.LinearInterpMode, Base.LinearInterpMode);
  group.Int(MacroOption_INTERPPTSELECTION, Live.InterpPtSelection, Base.InterpPtSelection);
  group.Int(MacroOption_INTERPNPOINTS, Live.InterpNPoints, Base.InterpNPoints);
  group.Double(MacroOption_KRIGRANGE, Live.KrigRange, Base.KrigRange);
  group.Double(MacroOption_KRIGZEROVALUE, Live.KrigZeroValue, Base.KrigZeroValue);
  group.Int(MacroOption_KRIGDRIFT, Live.KrigDrift, Base.KrigDrift);
  group.Int(MacroOption_DERIVATIVEBOUNDARY, Live.DerivativeBoundary, Base.DerivativeBoundary);
  group.Double(MacroOption_TRIANGLEKEEPFACTOR, Live.TriangleKeepFactor, Base.TriangleKeepFactor);
  return group.Finish();
}

// ---- COLORSPECTRUM --------------------------------------------------------------

struct ColorMapSlot {
  // Names the map's group inside $!COLORSPECTRUM. WriteColorMapControlPoints also tests it to find
  // out whether the number of control points has to be written.
  int32_t Keyword;
  // A pointer to member, so that one slot picks the same map out of both the live and the base
  // spectrum.
  ColorMap_s ColorSpectrumStyle_s::*Map;
  int32_t Selector; // the CONTOURCOLORMAP value that selects the map
};
// The order here is the order in which the maps are written. ColorMap_Wild and ColorMap_RawUserDef
// have no slot, so when only the selected map is wanted and it is one of these two,
// WriteColorSpectrum writes no control points.
constexpr ColorMapSlot ColorMapSlots[] = {
    {MacroOption_TWOCOLOR, &ColorSpectrumStyle_s::TwoColor, ColorMap_TwoColor},
    {MacroOption_SMRAINBOW, &ColorSpectrumStyle_s::SmRainbow, ColorMap_SmRainbow},
    {MacroOption_LGRAINBOW, &ColorSpectrumStyle_s::LgRainbow, ColorMap_LgRainbow},
    {MacroOption_MODERN, &ColorSpectrumStyle_s::Modern, ColorMap_Modern},
    {MacroOption_GRAYSCALE, &ColorSpectrumStyle_s::GrayScale, ColorMap_GrayScale},
    {MacroOption_USERDEFINED, &ColorSpectrumStyle_s::UserDefined, ColorMap_UserDef}};

// Number counts from 0 as in the array, while the command counts from 1: array entry 0 becomes
// CONTROLPOINT 1 and entry 4 becomes CONTROLPOINT 5.
CompressedMacroCommand_t MakeControlPointGroup(const ControlPoint_s &Live,
                                               const ControlPoint_s &Base, int32_t Number,
                                               Boolean_t Force) {
  StyleCommandBuilder group(MacroOption_CONTROLPOINT, Force, StyleCommandBuilder::NumberedGroup,
                            Number + 1);
  group.Double(MacroOption_COLORMAPFRACTION, Live.ColorMapFraction, Base.ColorMapFraction);
  group.Append(MakeRGBGroup(Live.LeadRGB, Base.LeadRGB, MacroOption_LEADRGB, Force));
  group.Append(MakeRGBGroup(Live.TrailRGB, Base.TrailRGB, MacroOption_TRAILRGB, Force));
  return group.Finish();
}

// WriteColorMapControlPoints: one map as $!COLORSPECTRUM <map> { ... }.
Boolean_t WriteColorMapControlPoints(FILE *File, const ColorMap_s &Live, const ColorMap_s &Base,
                                     int32_t Keyword, Boolean_t Force, Boolean_t Compress) {
  // The map is built as a group of its own first, so that an empty result can be noticed before
  // the enclosing command is started.
  StyleCommandBuilder map(Keyword, Force);
  // Only the user-defined map states how many control points it has; for the other maps just the
  // points themselves are written.
  if (Keyword == MacroOption_USERDEFINED)
    map.Int(MacroOption_NUMCONTROLPOINTS, Live.NumControlPoints, Base.NumControlPoints);
  // The limit keeps the loop inside the ControlPoint arrays even if the stored count is larger
  // than they are. A count of zero or less gives no points.
  const int32_t count = std::min<int32_t>(Live.NumControlPoints, MaxColorMapControlPoints);
  for (int32_t n = 0; n < count; n++)
    map.Append(MakeControlPointGroup(Live.ControlPoint[n], Base.ControlPoint[n], n, Force));
  CompressedMacroCommand_t group = map.Finish();
  // No group means that nothing in this map had to be written. That counts as success, so the
  // caller goes on to the next map and no empty $!COLORSPECTRUM reaches the file.
  if (!group)
    return true;
  // Each map gets a separate $!COLORSPECTRUM command, apart from the one that WriteColorSpectrum
  // writes for the selection and the surface colours.
  StyleCommandBuilder command(MacroOption_COLORSPECTRUM, Force, StyleCommandBuilder::Command);
  command.Append(group);
  return FlushStyleCommand(File, command.Finish(), Compress);
}

// These two maps are not described by control points and have no entry in ColorMapSlots, so
// WriteColorSpectrum writes no reset command for them.
Boolean_t IsSpecialColorMap(int32_t Map) {
  return Map == ColorMap_Wild || Map == ColorMap_RawUserDef;
}

// ---- Configuration merge ------------------------------------------------------------

Boolean_t IsMajorWrittenAnew(int32_t Major) {
  // This list has to match the commands that WriteConfigurationFile produces. If a major is
  // written there but missing here, its old line survives the merge and lands after the new one,
  // so the old value would be read last, and every further merge would add one more copy. A major
  // listed here but not written would lose its old setting.
  switch (Major) {
  case MacroOption_FRAMELAYOUT:
  case MacroOption_PAPER:
  case MacroOption_PRINTSETUP:
  case MacroOption_EXPORTSETUP:
  case MacroOption_BASICCOLOR:
  case MacroOption_GLOBALFRAME:
  case MacroOption_INTERFACE:
  case MacroOption_COLORSPECTRUM:
    return true;
  default:
    return false;
  }
}

// The SetValue major that opens Compressed, or -1.
int32_t SetValueMajorOf(const char *Compressed) {
  // A compressed command is expected to open with the prefix character followed by the option
  // number in decimal; anything else is not a SetValue command.
  if (Compressed[0] != CompressedOptionPrefix)
    return -1;
  // atoi stops at the first character that is not a digit, so whatever follows the number does not
  // matter.
  const int32_t major = std::atoi(Compressed + 1);
  // The range is tested first because the number comes from a file and is used as an index into
  // MacroOptionTable. The order of the three tests must stay as it is.
  if (major < 0 || major >= NumMacroOptions || !MacroOptionTable[major].IsSetValueMajor)
    return -1;
  return major;
}

// The lines of the old file that survive a merge, expanded; FALSE after
// the macro loader's report when the file cannot be read as a macro file
// (a file that cannot be opened, a header that is not a macro file's, a
// command that does not read).
Boolean_t CollectMergedLines(const std::string &Path, std::vector<std::string> *Lines) {
  // Reads the old file command by command, keeps the SetValue commands that the new configuration
  // does not write itself, and stores each as expanded text for WriteLine. Lines may already hold
  // entries when FALSE is returned, so the caller must not use it then.
  FILE *file = OpenFileForReading(Path.c_str(), true, true);
  if (!file)
    return false;
  Boolean_t ok = CheckMacroFileHeader(file);
  int32_t line = 2;
  while (ok) {
    // A new buffer filled with zeros for each command, so nothing of the previous command is left
    // in it when the test for an empty result is made.
    std::vector<char> compressed(CompressedCommandBufferSize);
    RawData_pa rawData = nullptr;
    int32_t lineCount = 0;
    ok = ReadMacroCommand(file, nullptr, compressed.data(), &rawData, &lineCount, line);
    // Released before the result is looked at, so that the raw data is also freed when the read
    // fails or the file ends. A merge keeps only the command text.
    FreeRawData(&rawData);
    // Two different endings meet here. A failed read leaves ok false and the whole merge is
    // refused; an empty command with ok still true is the normal end of the file.
    if (!ok || !compressed[0])
      break;
    line += lineCount;
    const int32_t major = SetValueMajorOf(compressed.data());
    // Drops what is not a SetValue command (-1) as well as the majors that are about to be written
    // again. Only settings this writer does not cover remain.
    if (major < 0 || IsMajorWrittenAnew(major))
      continue;
    // Given its full length at once because the expansion writes straight into its storage. The
    // line is stored through c_str(), which cuts it at the terminating null, so the unused rest of
    // the buffer does not end up in the output file.
    std::string text(MaxExpandedCommandLength, '\0');
    if (UncompressMacroCommand(compressed.data(), text.data(), MaxExpandedCommandLength, nullptr,
                               true))
      Lines->push_back(text.c_str());
  }
  // The loop is left only by break or by its condition, so this is reached on every path once the
  // file is open, a bad header included.
  std::fclose(file);
  return ok;
}

// Adds the line end itself, since the collected lines are stored as plain strings. Both the text
// and the line end must be written for the line to count.
Boolean_t WriteLine(FILE *File, const std::string &Line) {
  return std::fputs(Line.c_str(), File) >= 0 && std::fputc('\n', File) != EOF;
}

} // namespace

// In a layout the values that define the sheet (background, transparency, orientation, visibility,
// size and work area region) are written even when they equal Base. The grid, the rulers and their
// spacings stay a comparison in both cases. Outside a layout InLayout is FALSE and everything
// depends on Force and the differences.
CompressedMacroCommand_t MakePaperCommand(const PaperStyle_s &Live, const PaperStyle_s &Base,
                                          int32_t Keyword, Boolean_t Force, Boolean_t InLayout) {
  StyleCommandBuilder command(Keyword, Force, StyleCommandBuilder::Command);
  IntLayout(command, InLayout, MacroOption_BACKGROUNDCOLOR, Live.BackgroundColor,
            Base.BackgroundColor);
  IntLayout(command, InLayout, MacroOption_ISTRANSPARENT, Live.IsTransparent, Base.IsTransparent);
  IntLayout(command, InLayout, MacroOption_ORIENTPORTRAIT, Live.OrientPortrait,
            Base.OrientPortrait);
  command.Int(MacroOption_SHOWGRID, Live.ShowGrid, Base.ShowGrid);
  command.Int(MacroOption_SHOWRULER, Live.ShowRuler, Base.ShowRuler);
  IntLayout(command, InLayout, MacroOption_SHOWPAPER, Live.ShowPaper, Base.ShowPaper);
  IntLayout(command, InLayout, MacroOption_PAPERSIZE, Live.PaperSize, Base.PaperSize);
  command.Append(MakePaperSizeInfoGroup(Live, Base, Force, InLayout));
  command.Int(MacroOption_RULERSPACING, Live.RulerSpacing, Base.RulerSpacing);
  command.Int(MacroOption_PAPERGRIDSPACING, Live.PaperGridSpacing, Base.PaperGridSpacing);
  // A rectangle has no counterpart to IntLayout, so the layout flag is joined to Force here to
  // write the region whole. The scale of 1.0 leaves its values as stored.
  command.Append(MakeRectGroup(Live.RegionInWorkArea, Base.RegionInWorkArea,
                               MacroOption_REGIONINWORKAREA, Force || InLayout, 1.0));
  return command.Finish();
}

// Builds a $!PRINTSETUP command that holds only the colour maps; the other print settings come
// from MakePrintSetupCommand under the same major. A layout carries just the map its palette uses:
// palette 1 gives the pen map, palette 0 the two monochrome maps, palette 2 neither. Outside a
// layout all three are considered.
CompressedMacroCommand_t MakePrintPenMapsCommand(const PrintSetupStyle_s &Live,
                                                 const PrintSetupStyle_s &Base, Boolean_t InLayout,
                                                 Boolean_t Force) {
  StyleCommandBuilder command(MacroOption_PRINTSETUP, Force, StyleCommandBuilder::Command);
  if (!InLayout || Live.Palette == PalettePenPlotter) {
    // The pens are collected in a builder of their own, so that they appear as one PLOTTERPENMAP
    // group inside the command.
    StyleCommandBuilder pens(MacroOption_PLOTTERPENMAP, Force);
    for (int32_t i = 0; i < NumPlotterPens; i++)
      pens.Int(PenKeywords[i], Live.PlotterPenMap[i], Base.PlotterPenMap[i]);
    command.Append(pens.Finish());
  }
  if (!InLayout || Live.Palette == PaletteMonochrome) {
    command.Append(MakeShadeMapGroup(Live.MonoLineAndTextMap, Base.MonoLineAndTextMap,
                                     MacroOption_MONOLINEANDTEXTMAP, Force));
    command.Append(
        MakeShadeMapGroup(Live.MonoFloodMap, Base.MonoFloodMap, MacroOption_MONOFLOODMAP, Force));
  }
  return command.Finish();
}

// Does not depend on its arguments alone: the choice between the two sets of driver options below
// is read from GlobalStyle.Interface, even if Live is some other print setup.
CompressedMacroCommand_t MakePrintSetupCommand(const PrintSetupStyle_s &Live,
                                               const PrintSetupStyle_s &Base, int32_t Keyword,
                                               Boolean_t Force) {
  StyleCommandBuilder command(Keyword, Force, StyleCommandBuilder::Command);
  command.Int(MacroOption_SENDPRINTTOFILE, Live.SendPrintToFile, Base.SendPrintToFile);
  command.Int(MacroOption_PRECISION, Live.Precision, Base.Precision);
  command.Double(MacroOption_PLOTTERUNITSPERINCH, Live.PlotterUnitsPerInch,
                 Base.PlotterUnitsPerInch);
  command.Int(MacroOption_PENSPEED, Live.PenSpeed, Base.PenSpeed);
  command.Int(MacroOption_NUMHARDCOPYCOPIES, Live.NumHardcopyCopies, Base.NumHardcopyCopies);
  command.Int(MacroOption_LARGEPAPEROK, Live.LargePaperOk, Base.LargePaperOk);
  // The program's own print drivers need the driver, the palette, the spooler commands and the job
  // control strings. Without them only the mapping of colour to mono for Windows printers is
  // written, so changes to the first set are then left out of the command.
  if (GlobalStyle.Interface.UseZynarisPrintDrivers) {
    command.Int(MacroOption_DRIVER, Live.Driver, Base.Driver);
    command.Int(MacroOption_PALETTE, Live.Palette, Base.Palette);
    command.Append(
        MakeTextsGroup(Live.Spooler, SpoolerKeywords, NumSpoolerCommands, MacroOption_SPOOLER));
    command.Append(MakeTextsGroup(Live.JobControl, JobControlKeywords, NumJobControlStrings,
                                  MacroOption_JOBCONTROL));
  } else {
    command.Int(MacroOption_WINPRINTERSMAPCOLORTOMONO, Live.WinPrintersMapColorToMono,
                Base.WinPrintersMapColorToMono);
  }
  return command.Finish();
}

// PALETTE and PRECISION are the same keywords as in $!PRINTSETUP but hold the export's own fields,
// so the two commands do not overwrite each other's values.
CompressedMacroCommand_t MakeExportSetupCommand(const ExportSetupStyle_s &Live,
                                                const ExportSetupStyle_s &Base, int32_t Keyword,
                                                Boolean_t Force) {
  StyleCommandBuilder command(Keyword, Force, StyleCommandBuilder::Command);
  command.Int(MacroOption_BITDUMPREGION, Live.BitDumpRegion, Base.BitDumpRegion);
  command.Int(MacroOption_EXPORTFORMAT, Live.ExportFormat, Base.ExportFormat);
  command.Int(MacroOption_PALETTE, Live.Palette, Base.Palette);
  command.Int(MacroOption_PRECISION, Live.Precision, Base.Precision);
  command.Int(MacroOption_MAKEROUGHDRAFT, Live.MakeRoughDraft, Base.MakeRoughDraft);
  // The preview image has its own type, width, height and depth, nested in a group to keep them
  // apart from the settings of the exported image.
  StyleCommandBuilder preview(MacroOption_EPSPREVIEWIMAGE, Force);
  const EPSPreviewImage_s &live = Live.EPSPreviewImage;
  const EPSPreviewImage_s &base = Base.EPSPreviewImage;
  preview.Int(MacroOption_IMAGETYPE, live.ImageType, base.ImageType);
  preview.Int(MacroOption_IMAGEWIDTH, live.ImageWidth, base.ImageWidth);
  preview.Int(MacroOption_IMAGEHEIGHT, live.ImageHeight, base.ImageHeight);
  preview.Int(MacroOption_IMAGEDEPTH, live.ImageDepth, base.ImageDepth);
  command.Append(preview.Finish());
  command.Double(MacroOption_EXPORTSCALEFACTOR, Live.ExportScaleFactor, Base.ExportScaleFactor);
  // The same keyword as inside EPSPREVIEWIMAGE, but at command level it is the depth of the
  // exported image, a separate field.
  command.Int(MacroOption_IMAGEDEPTH, Live.ImageDepth, Base.ImageDepth);
  command.Double(MacroOption_LEFTEXPORTOFFSETFORPS, Live.LeftExportOffsetForPS,
                 Base.LeftExportOffsetForPS);
  command.Double(MacroOption_BOTTOMEXPORTOFFSETFORPS, Live.BottomExportOffsetForPS,
                 Base.BottomExportOffsetForPS);
  command.Int(MacroOption_SUNRASTERFORMAT, Live.SunRasterFormat, Base.SunRasterFormat);
  command.Int(MacroOption_WINDOWSMETAFILEFORMAT, Live.WindowsMetafileFormat,
              Base.WindowsMetafileFormat);
  return command.Finish();
}

CompressedMacroCommand_t MakeBasicColorCommand(const BasicColorStyle_s &Live,
                                               const BasicColorStyle_s &Base, int32_t Keyword,
                                               Boolean_t Force) {
  // Entries 0..7 and 10..17; GRAY (8) and the entry without a keyword (9)
  // are not written.
  static constexpr struct {
    // Entry and keyword are paired explicitly because the entries have a gap. Counting keywords
    // instead would put CUSTOM1, the ninth in the table, at entry 8 when it belongs to entry 10.
    int32_t Entry, Keyword;
  } colors[] = {{0, MacroOption_BLACK},    {1, MacroOption_RED},      {2, MacroOption_GREEN},
                {3, MacroOption_BLUE},     {4, MacroOption_CYAN},     {5, MacroOption_YELLOW},
                {6, MacroOption_PURPLE},   {7, MacroOption_WHITE},    {10, MacroOption_CUSTOM1},
                {11, MacroOption_CUSTOM2}, {12, MacroOption_CUSTOM3}, {13, MacroOption_CUSTOM4},
                {14, MacroOption_CUSTOM5}, {15, MacroOption_CUSTOM6}, {16, MacroOption_CUSTOM7},
                {17, MacroOption_CUSTOM8}};
  StyleCommandBuilder command(Keyword, Force, StyleCommandBuilder::Command);
  for (const auto &color : colors)
    command.Append(
        MakeRGBGroup(Live.Entry[color.Entry], Base.Entry[color.Entry], color.Keyword, Force));
  return command.Finish();
}

Boolean_t WriteBasicColorCommand(FILE *File, Boolean_t Force, Boolean_t Compress) {
  return FlushStyleCommand(File,
                           MakeBasicColorCommand(GlobalStyle.BasicColor,
                                                 FactoryGlobalStyle.BasicColor,
                                                 MacroOption_BASICCOLOR, Force),
                           Compress);
}

CompressedMacroCommand_t MakeGlobalFrameCommand(const GlobalFrameStyle_s &Live,
                                                const GlobalFrameStyle_s &Base, int32_t Keyword,
                                                Boolean_t Force) {
  StyleCommandBuilder command(Keyword, Force, StyleCommandBuilder::Command);
  command.Int(MacroOption_PRESERVEAXISSCALE, Live.PreserveAxisScale, Base.PreserveAxisScale);
  command.Int(MacroOption_SNAPTOGRID, Live.SnapToGrid, Base.SnapToGrid);
  command.Int(MacroOption_SNAPTOPAPER, Live.SnapToPaper, Base.SnapToPaper);
  command.Double(MacroOption_FRAMEHEADERHEIGHT, Live.FrameHeaderHeight, Base.FrameHeaderHeight);
  // A missing format is treated as an empty one. This keeps null away from strcmp and makes null
  // and an empty string equal, so a change from one to the other writes nothing unless Force is
  // set.
  const char *live = Live.FrameHeaderFormat ? Live.FrameHeaderFormat : "";
  const char *base = Base.FrameHeaderFormat ? Base.FrameHeaderFormat : "";
  // The comparison is made here, not left to the builder, because it has to work on the replaced
  // strings.
  if (Force || std::strcmp(live, base) != 0)
    command.Text(MacroOption_FRAMEHEADERFORMAT, live, false, base);
  return command.Finish();
}

CompressedMacroCommand_t MakeInterfaceCommand(const InterfaceStyle_s &Live,
                                              const InterfaceStyle_s &Base, int32_t Keyword,
                                              Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Double(MacroOption_PICKHANDLEWIDTH, Live.PickHandleWidth, Base.PickHandleWidth);
  c.Double(MacroOption_RULERTHICKNESS, Live.RulerThickness, Base.RulerThickness);
  c.Double(MacroOption_RULERPADDING, Live.RulerPadding, Base.RulerPadding);
  // Passed without a factory value, unlike the numbers around it, so Base.UnixHelpBrowserCmd plays
  // no part.
  c.Text(MacroOption_UNIXHELPBROWSERCMD, Live.UnixHelpBrowserCmd);
  c.Int(MacroOption_XORCOLOR, Live.XORColor, Base.XORColor);
  c.Int(MacroOption_BEEPONFRAMEINTERRUPT, Live.BeepOnFrameInterrupt, Base.BeepOnFrameInterrupt);
  c.Int(MacroOption_SHOWWAITDIALOGS, Live.ShowWaitDialogs, Base.ShowWaitDialogs);
  c.Int(MacroOption_SHOWCOORDINATES, Live.ShowCoordinates, Base.ShowCoordinates);
  c.Int(MacroOption_MOUSEBUTTON2MODE, Live.MouseButton2Mode, Base.MouseButton2Mode);
  c.Int(MacroOption_MOUSEBUTTON3MODE, Live.MouseButton3Mode, Base.MouseButton3Mode);
  c.Double(MacroOption_COLORMAPSHADERATIO, Live.ColorMapShadeRatio, Base.ColorMapShadeRatio);
  c.Int(MacroOption_QUICKCOLORMODE, Live.QuickColorMode, Base.QuickColorMode);
  c.Int(MacroOption_AUTOREDRAWQUICKEDIT, Live.AutoRedrawQuickEdit, Base.AutoRedrawQuickEdit);
  c.Int(MacroOption_TRYTOUSEDOUBLEBUFFER, Live.TryToUseDoubleBuffer, Base.TryToUseDoubleBuffer);
  c.Int(MacroOption_NUMCOLORCELLSTORETURN, Live.NumColorCellsToReturn, Base.NumColorCellsToReturn);
  c.Int(MacroOption_SHOWSTATUSLINE, Live.ShowStatusLine, Base.ShowStatusLine);
  c.Int(MacroOption_SHOWCONTINUOUSSTATUS, Live.ShowContinuousStatus, Base.ShowContinuousStatus);
  c.Int(MacroOption_SHOWFRAMEBORDERSWHENOFF, Live.ShowFrameBordersWhenOff,
        Base.ShowFrameBordersWhenOff);
  c.Int(MacroOption_BACKINGSTOREMODE, Live.BackingStoreMode, Base.BackingStoreMode);
  c.Int(MacroOption_PRINTDEBUG, Live.PrintDebug, Base.PrintDebug);
  c.Int(MacroOption_ENABLEDELAYS, Live.EnableDelays, Base.EnableDelays);
  c.Int(MacroOption_ENABLEPAUSES, Live.EnablePauses, Base.EnablePauses);
  c.Int(MacroOption_ENABLEWARNINGS, Live.EnableWarnings, Base.EnableWarnings);
  c.Int(MacroOption_ENABLEINTERRUPTS, Live.EnableInterrupts, Base.EnableInterrupts);
  c.Int(MacroOption_LOADADDONSUSINGLAZYRELOCATE, Live.LoadAddOnsUsingLazyRelocate,
        Base.LoadAddOnsUsingLazyRelocate);
  c.Int(MacroOption_USESTROKEFONTSONSCREEN, Live.UseStrokeFontsOnScreen,
        Base.UseStrokeFontsOnScreen);
  c.Int(MacroOption_ALLOWDATAPOINTSELECT, Live.AllowDataPointSelect, Base.AllowDataPointSelect);
  // The live value of this flag also decides which options MakePrintSetupCommand writes, so
  // changing it alters the $!PRINTSETUP command as well.
  c.Int(MacroOption_USEZYNARISPRINTDRIVERS, Live.UseZynarisPrintDrivers,
        Base.UseZynarisPrintDrivers);
  // The nested groups receive the same Force as the command, so a forced command is complete down
  // to its last step, angle and data setting.
  c.Append(MakeStepGroup(Live.Translation, Base.Translation, MacroOption_TRANSLATION, Force));
  c.Append(MakeRotationGroup(Live.Rotation, Base.Rotation, Force));
  c.Append(MakeInterfaceDataGroup(Live.Data, Base.Data, Force));
  return c.Finish();
}

// Writes up to three kinds of command in a fixed order: the selected map with the surface colours,
// a reset of that map if MapOnly is set, and one command per map with its control points. MapOnly
// limits the control points to the selected map; otherwise all six slots are visited.
Boolean_t WriteColorSpectrum(FILE *File, const ColorSpectrumStyle_s &Live,
                             const ColorSpectrumStyle_s &Base, Boolean_t Force, Boolean_t MapOnly,
                             Boolean_t Compress) {
  // With MapOnly the selection and the surface colours are written even when they equal the
  // factory values, so that the reader certainly ends up on the right map. Force itself is left
  // alone, since the control points still use it.
  const Boolean_t forceHead = Force || MapOnly;
  StyleCommandBuilder head(MacroOption_COLORSPECTRUM, forceHead, StyleCommandBuilder::Command);
  head.Int(MacroOption_CONTOURCOLORMAP, Live.ContourColorMap, Base.ContourColorMap);
  head.Append(
      MakeRGBGroup(Live.SurfaceRGBMin, Base.SurfaceRGBMin, MacroOption_SURFACERGBMIN, forceHead));
  head.Append(
      MakeRGBGroup(Live.SurfaceRGBMax, Base.SurfaceRGBMax, MacroOption_SURFACERGBMAX, forceHead));
  if (!FlushStyleCommand(File, head.Finish(), Compress))
    return false;
  // The reset belongs between the selection and the control points. Unless Force is set, the
  // points below are only the differences from Base, so they rely on the state the map has before
  // them, and a reset written later would come after them.
  if (MapOnly && !IsSpecialColorMap(Live.ContourColorMap) &&
      !WriteColorMapResetCommand(File, Compress))
    return false;
  for (const ColorMapSlot &slot : ColorMapSlots) {
    // With MapOnly and ColorMap_Modern selected, five of the six slots are skipped and only MODERN
    // can be written.
    if (MapOnly && slot.Selector != Live.ContourColorMap)
      continue;
    // Takes Force and not forceHead, so a selected map that equals the factory map adds no command
    // even with MapOnly.
    if (!WriteColorMapControlPoints(File, Live.*slot.Map, Base.*slot.Map, slot.Keyword, Force,
                                    Compress))
      return false;
  }
  return true;
}

// The entries of a raw map go out before the $!COLORSPECTRUM command that selects it.
Boolean_t WriteColorMapStyle(FILE *File, Boolean_t Force, Boolean_t MapOnly, Boolean_t Compress) {
  // An empty raw map (none installed: the map draws black) has no entries
  // to write, and a RAWCOLORMAP of none is refused by the reader.
  if (GlobalStyle.ColorSpectrum.ContourColorMap == ColorMap_RawUserDef && RawColorMapCount > 0 &&
      !WriteRawColorMap(File, RawColorMap, RawColorMapCount, Compress))
    return false;
  return WriteColorSpectrum(File, GlobalStyle.ColorSpectrum, FactoryGlobalStyle.ColorSpectrum,
                            Force, MapOnly, Compress);
}

// Shared by callers that write a layout and by the configuration file. InLayout is also passed on
// as MapOnly, so a layout gets the selected colour map only, while a configuration gets the
// differences of all maps.
Boolean_t WritePaperAndColorGroups(FILE *File, Boolean_t Compress, Boolean_t Force,
                                   Boolean_t InLayout) {
  return FlushStyleCommand(File,
                           MakePaperCommand(GlobalStyle.Paper, FactoryGlobalStyle.Paper,
                                            MacroOption_PAPER, Force, InLayout),
                           Compress) &&
         FlushStyleCommand(File,
                           MakePrintPenMapsCommand(GlobalStyle.PrintSetup,
                                                   FactoryGlobalStyle.PrintSetup, InLayout, Force),
                           Compress) &&
         WriteColorMapStyle(File, Force, InLayout, Compress) &&
         WriteBasicColorCommand(File, Force, Compress);
}

// Writes $!PRINTSETUP a second time when it follows WritePaperAndColorGroups: the maps are in the
// first command, the remaining print settings in this one. It has no Compress argument and always
// writes uncompressed text.
Boolean_t WritePrintAndExportGroups(FILE *File, Boolean_t Force) {
  return FlushStyleCommand(File,
                           MakePrintSetupCommand(GlobalStyle.PrintSetup,
                                                 FactoryGlobalStyle.PrintSetup,
                                                 MacroOption_PRINTSETUP, Force),
                           false) &&
         FlushStyleCommand(File,
                           MakeExportSetupCommand(GlobalStyle.ExportSetup,
                                                  FactoryGlobalStyle.ExportSetup,
                                                  MacroOption_EXPORTSETUP, Force),
                           false);
}

Boolean_t WriteInterfaceAndFrameLayoutGroups(FILE *File, Boolean_t Force) {
  if (!FlushStyleCommand(File,
                         MakeGlobalFrameCommand(GlobalStyle.GlobalFrame,
                                                FactoryGlobalStyle.GlobalFrame,
                                                MacroOption_GLOBALFRAME, Force),
                         false) ||
      !FlushStyleCommand(File,
                         MakeInterfaceCommand(GlobalStyle.Interface, FactoryGlobalStyle.Interface,
                                              MacroOption_INTERFACE, Force),
                         false))
    return false;
  // The frame layout needs a current frame to describe and the factory template to compare it
  // with. If either is missing, the command is skipped and the result is still success, because
  // the groups above are already written.
  if (!CurFrame || !FactoryFrameTemplate)
    return true;
  // Here the current frame stands in for GlobalStyle and the factory frame template for
  // FactoryGlobalStyle. The last argument leaves out the header colour.
  return FlushStyleCommand(File,
                           MakeFrameLayoutCommand(CurFrame->FrameLayout,
                                                  FactoryFrameTemplate->FrameLayout,
                                                  MacroOption_FRAMELAYOUT, Force, true),
                           false);
}

// FALSE covers a refused merge question as well as a failure, so a caller cannot tell the two
// apart by the result. Whatever fails before the commit, the new text has gone only to the
// replacement's stream.
Boolean_t WriteConfigurationFile(Boolean_t Force) {
  const std::string path = StartupNames.ConfigFileName;
  std::vector<std::string> merged;
  // The file merged into is the one the write replaces.
  if (os::PathExists(WriteTargetPath(path.c_str()))) {
    // The old file is read before the question is asked. One that cannot be read is reported by
    // CollectMergedLines and the user is not offered a merge that could not be done; on Cancel
    // nothing has been opened for writing yet.
    if (!CollectMergedLines(WriteTargetPath(path.c_str()), &merged) ||
        !ShowMessageBox("The configuration file you selected exists.  Press Ok to merge the new "
                        "configuration details into the existing file.",
                        MessageBox_OkCancelQuestion))
      return false;
  }
  // Opened only after the old file has been read and closed and its surviving lines are in memory.
  os::ReplacementFile target;
  if (!target.Open(path, os::ReplacementFile::Naming::AsGiven)) {
    ReportError("Unable to open temporary file to write configuration file.");
    return false;
  }
  FILE *file = target.Stream();
  // The header comes first because CheckMacroFileHeader looks for it when this file is merged the
  // next time. The two false arguments of WritePaperAndColorGroups ask for uncompressed text and
  // for the rules that apply outside a layout.
  Boolean_t ok =
      WriteMacroFileHeader(file) && WritePaperAndColorGroups(file, false, Force, false) &&
      WritePrintAndExportGroups(file, Force) && WriteInterfaceAndFrameLayoutGroups(file, Force);
  // The kept lines follow the new groups. Testing ok in the condition skips them after an earlier
  // failure and stops at the first line that cannot be written.
  for (size_t i = 0; ok && i < merged.size(); i++)
    ok = WriteLine(file, merged[i]);
  // Commit is tried only if every write succeeded, so a partly written configuration never
  // replaces the old one. A failed write and a failed commit share the same clean-up and the same
  // message.
  if (!ok || !target.Commit()) {
    target.Abandon();
    ReportError("File I/O Error.  Check disk space or file permissions.");
    return false;
  }
  return true;
}
