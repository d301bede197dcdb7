// The handlers of the global style majors PAPER .. GLOBALFRAME: each walks
// one level of the keyword path and assigns the field of GlobalStyle it
// names.
#include "engine/base/Files.h"
#include "engine/frame/PaperView.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/DataOptionLimits.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"

#include <algorithm>

namespace {

// Applies one setting to the style shared by all frames, GlobalStyle. SetGlobalValue chooses the
// family by the major in P[0]; the family reads the next keyword and either passes a field with
// its range to a typed setter or goes one level deeper with Path.Next(). Unknown keywords end in
// RefuseOption. Some settings depend on each other, such as print driver and palette or the two
// snap flags, and their setters keep the pairs consistent. Colour and interface changes call hooks
// to bring the palette and the screen up to date. Several file names and command lines are ignored
// while a restricted file is read.
constexpr int32_t Driver_HPGL = 0, Driver_LaserGraphics = 3;
// These numbers are compared with the stored Driver and Palette of the print setup, so they must
// keep to the order in which the words of those options are numbered.
constexpr int32_t Palette_Monochrome = 0, Palette_PenPlotter = 1, Palette_Color = 2;

// A word that counts from First in keyword order: its index below Count,
// else -1.
int32_t IndexOf(int32_t Word, int32_t First, int32_t Count) {
  // With Count 6, the word First + 2 gives 2, while First + 6 and anything below First give -1.
  // Callers index arrays with the result, so the keywords of a group must have consecutive numbers
  // in the same order as the array.
  return Word >= First && Word < First + Count ? Word - First : -1;
}

// ---- PAPER -----------------------------------------------------------------------

int32_t PaperSizeEntry(int32_t Word) {
  // Maps a paper keyword to its place in the PaperSizeInfo table. The places are written out one
  // by one, with A3 at 2 and A4 at 3, so they do not rest on the numbering of the keywords. The -1
  // must be caught before the table is indexed.
  switch (Word) {
  case MacroOption_LETTER:
    return 0;
  case MacroOption_DOUBLE:
    return 1;
  case MacroOption_A4:
    return 3;
  case MacroOption_A3:
    return 2;
  case MacroOption_CUSTOM1:
    return 4;
  case MacroOption_CUSTOM2:
    return 5;
  default:
    return -1;
  }
}

SetValueReturnCode_e SetPaperSizeInfo(const CommandPath &Path) {
  const int32_t entry = PaperSizeEntry(Path.Word());
  if (entry < 0)
    return RefuseOption(Path);
  PaperSizeInfo_s &info = GlobalStyle.Paper.PaperSizeInfo[entry];
  // The order must follow the six keywords that start at WIDTH, because the keyword's offset picks
  // the pointer. The third of them gives index 2 and so LeftHardClipOffset. A dimension added here
  // also needs the count of 6 below changed.
  double *items[] = {&info.Width,
                     &info.Height,
                     &info.LeftHardClipOffset,
                     &info.RightHardClipOffset,
                     &info.TopHardClipOffset,
                     &info.BottomHardClipOffset};
  const CommandPath item = Path.Next();
  const int32_t index = IndexOf(item.Word(), MacroOption_WIDTH, 6);
  if (index < 0)
    return RefuseOption(item);
  return SetReal(items[index], item, PaperDimensionRange);
}

SetValueReturnCode_e SetRulerSpacing(const CommandPath &Path) {
  const SetValueReturnCode_e result =
      AssignEnum(GlobalStyle.Paper.RulerSpacing, Path.I(), Path.Word());
  if (result != SetValue_Ok)
    return result;
  // Passing AssignEnum is not enough: of the spacings it knows, the ruler takes only these five. A
  // value of 3, for instance, falls to the default and is refused.
  switch (Path.I()) {
  case 1:  // ONECENTIMETER
  case 2:  // TWOCENTIMETERS
  case 5:  // ONEINCH
  case 9:  // FIFTYPOINTS
  case 10: // SEVENTYTWOPOINTS
    GlobalStyle.Paper.RulerSpacing = int32_t(Path.I());
    return SetValue_Ok;
  default:
    return RefuseWith(SetValue_ContextError, "Invalid selection for ruler spacing");
  }
}

SetValueReturnCode_e SetPaperValue(const CommandPath &Path) {
  PaperStyle_s &paper = GlobalStyle.Paper;
  switch (Path.Word()) {
  case MacroOption_ISTRANSPARENT:
    return SetFlag(&paper.IsTransparent, Path);
  case MacroOption_ORIENTPORTRAIT:
    return SetFlag(&paper.OrientPortrait, Path);
  case MacroOption_SHOWGRID:
    return SetFlag(&paper.ShowGrid, Path);
  case MacroOption_SHOWRULER:
    return SetFlag(&paper.ShowRuler, Path);
  case MacroOption_SHOWPAPER:
    return SetFlag(&paper.ShowPaper, Path);
  case MacroOption_BACKGROUNDCOLOR:
    return SetColor(&paper.BackgroundColor, Path, false);
  case MacroOption_PAPERSIZE:
    return SetWord(&paper.PaperSize, Path);
  case MacroOption_PAPERSIZEINFO:
    return SetPaperSizeInfo(Path.Next());
  case MacroOption_RULERSPACING:
    return SetRulerSpacing(Path);
  case MacroOption_PAPERGRIDSPACING:
    return SetWord(&paper.PaperGridSpacing, Path);
  case MacroOption_REGIONINWORKAREA: {
    const CommandPath corner = Path.Next();
    // The corner keyword is checked here first, so that a wrong one is refused like any other
    // option. AssignRectangle then gets the whole region together with the one side to change, and
    // can hold it to LeastPaperViewSide.
    if (corner.Word() != MacroOption_X1 && corner.Word() != MacroOption_Y1 &&
        corner.Word() != MacroOption_X2 && corner.Word() != MacroOption_Y2)
      return RefuseOption(corner);
    return AssignRectangle(true, LeastPaperViewSide, corner.Field(), corner.D(), corner.Op(),
                           PaperRegionRange, PaperRegionRange, &paper.RegionInWorkArea,
                           corner.Word());
  }
  default:
    return RefuseOption(Path);
  }
}

// ---- PRINTSETUP, EXPORTSETUP --------------------------------------------------------

Boolean_t OwnDriversOn() {
  // Driver, palette, spooler and job control can be changed only while this flag is on. A macro or
  // configuration file must therefore set USEZYNARISPRINTDRIVERS before them.
  return GlobalStyle.Interface.UseZynarisPrintDrivers;
}

SetValueReturnCode_e SetPrintDriver(const CommandPath &Path) {
  PrintSetupStyle_s &print = GlobalStyle.PrintSetup;
  if (!OwnDriversOn())
    return RefuseWith(SetValue_ContextError,
                      "Cannot change driver for Zynaris print drivers when they are not active");
  const SetValueReturnCode_e result = SetWord(&print.Driver, Path);
  if (result != SetValue_Ok)
    return result;
  // Brings the palette into line with the new driver. HPGL takes the pen plotter palette and
  // LASERG the colour one. For the other drivers a leftover pen plotter palette becomes
  // monochrome, while monochrome and colour are kept. SetPrintPalette enforces the same pairs from
  // the other side.
  if (print.Driver == Driver_HPGL)
    print.Palette = Palette_PenPlotter;
  else if (print.Driver == Driver_LaserGraphics)
    print.Palette = Palette_Color;
  else if (print.Palette == Palette_PenPlotter)
    print.Palette = Palette_Monochrome;
  return SetValue_Ok;
}

SetValueReturnCode_e SetPrintPalette(const CommandPath &Path) {
  PrintSetupStyle_s &print = GlobalStyle.PrintSetup;
  if (!OwnDriversOn())
    return RefuseWith(SetValue_ContextError,
                      "Cannot change palette for Zynaris print drivers when they are not active");
  const SetValueReturnCode_e result = AssignEnum(print.Palette, Path.I(), Path.Word());
  if (result != SetValue_Ok)
    return result;
  // The checks below leave HPGL with the pen plotter palette only, LASERG with colour only, and
  // the other drivers with monochrome or colour. They look at the stored driver, so a command
  // sequence that changes both must set the driver first. Every refusal returns before the new
  // palette is stored.
  const int32_t palette = int32_t(Path.I());
  if (palette == Palette_Monochrome &&
      (print.Driver == Driver_HPGL || print.Driver == Driver_LaserGraphics))
    return RefuseWith(SetValue_ContextError,
                      "Cannot assign mono palette when driver is HPGL or LASERG");
  if (palette == Palette_PenPlotter && print.Driver != Driver_HPGL)
    return RefuseWith(SetValue_ContextError, "Driver must be HPGL to assign pen plotter palette");
  if (palette == Palette_Color && print.Driver == Driver_HPGL)
    return RefuseWith(SetValue_ContextError, "Cannot assign color palette when driver is HPGL");
  print.Palette = palette;
  return SetValue_Ok;
}

// The numbers are places in PrintSetup.Spooler, written out because the table has its own order.
// Code that picks a spool command from that array must use the same order.
int32_t SpoolerIndex(int32_t Word) {
  switch (Word) {
  case MacroOption_HPGL2MONOSPOOLCMD:
    return 0;
  case MacroOption_HPGL2COLORSPOOLCMD:
    return 1;
  case MacroOption_HPGLSPOOLCMD:
    return 2;
  case MacroOption_PSMONOSPOOLCMD:
    return 3;
  case MacroOption_PSCOLORSPOOLCMD:
    return 4;
  case MacroOption_LGSPOOLCMD:
    return 5;
  default:
    return -1;
  }
}

// A spool command is a command line the engine runs: a restricted file
// cannot set it.
SetValueReturnCode_e SetSpooler(const CommandPath &Path) {
  if (!OwnDriversOn())
    return RefuseWith(SetValue_ContextError,
                      "Cannot change Zynaris spooler when Zynaris drivers are not active");
  const CommandPath command = Path.Next();
  const int32_t index = SpoolerIndex(command.Word());
  if (index < 0)
    return RefuseOption(command);
  // The keyword has been checked by now, so a misspelt one is still refused in a restricted file.
  // A known one returns DuplicateValue: the command is dropped without a message from here, and
  // the reading can go on to the next setting.
  if (ReadingRestrictedFile())
    return SetValue_DuplicateValue;
  return SetString(&GlobalStyle.PrintSetup.Spooler[index], command);
}

SetValueReturnCode_e SetJobControl(const CommandPath &Path) {
  if (!OwnDriversOn())
    return RefuseWith(
        SetValue_ContextError,
        "Cannot change Zynaris job control commands when zynaris drivers are not active");
  const CommandPath string = Path.Next();
  // The job control keywords must run without a gap from HPGLMOPUPSTR in the order of the
  // JobControl array.
  const int32_t index = IndexOf(string.Word(), MacroOption_HPGLMOPUPSTR, NumJobControlStrings);
  if (index < 0)
    return RefuseOption(string);
  return SetString(&GlobalStyle.PrintSetup.JobControl[index], string);
}

// Serves both the flood map and the line and text map, which share the shade keywords that start
// at BLACKSHADE. Map must have NumMonoShades entries. Each entry is a percentage from 0 to 100.
SetValueReturnCode_e SetMonoMap(double *Map, const CommandPath &Path) {
  const int32_t index = IndexOf(Path.Word(), MacroOption_BLACKSHADE, NumMonoShades);
  if (index < 0)
    return RefuseOption(Path);
  return SetReal(&Map[index], Path, PercentRange(0, 100));
}

SetValueReturnCode_e SetPrintSetupValue(const CommandPath &Path) {
  PrintSetupStyle_s &print = GlobalStyle.PrintSetup;
  switch (Path.Word()) {
  case MacroOption_PRINTFNAME:
    // A file the engine later writes: not from a restricted file.
    if (ReadingRestrictedFile())
      return SetValue_DuplicateValue;
    return SetString(&print.PrintFName, Path);
  case MacroOption_PRECISION:
    return SetShort(&print.Precision, Path, PrecisionRange);
  case MacroOption_PENSPEED:
    return SetShort(&print.PenSpeed, Path, PenSpeedRange);
  case MacroOption_NUMHARDCOPYCOPIES:
    return SetShort(&print.NumHardcopyCopies, Path, CopiesRange);
  case MacroOption_SENDPRINTTOFILE:
    return SetFlag(&print.SendPrintToFile, Path);
  case MacroOption_LARGEPAPEROK:
    return SetFlag(&print.LargePaperOk, Path);
  case MacroOption_WINPRINTERSMAPCOLORTOMONO:
    return SetFlag(&print.WinPrintersMapColorToMono, Path);
  case MacroOption_PLOTTERUNITSPERINCH:
    return SetReal(&print.PlotterUnitsPerInch, Path, PositiveNumberRange);
  case MacroOption_DRIVER:
    return SetPrintDriver(Path);
  case MacroOption_PALETTE:
    return SetPrintPalette(Path);
  case MacroOption_SPOOLER:
    return SetSpooler(Path);
  case MacroOption_JOBCONTROL:
    return SetJobControl(Path);
  case MacroOption_PLOTTERPENMAP: {
    const CommandPath pen = Path.Next();
    // The keyword's distance from BLACKPEN is the index of the colour, and the stored value is the
    // number of the pen that draws it.
    const int32_t index = IndexOf(pen.Word(), MacroOption_BLACKPEN, NumPlotterPens);
    if (index < 0)
      return RefuseOption(pen);
    return SetShort(&print.PlotterPenMap[index], pen, PenNumberRange);
  }
  case MacroOption_MONOFLOODMAP:
    return SetMonoMap(print.MonoFloodMap, Path.Next());
  case MacroOption_MONOLINEANDTEXTMAP:
    return SetMonoMap(print.MonoLineAndTextMap, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// Only depths of 0, 1, 2, 4 and 8 bits are stored.
SetValueReturnCode_e SetImageDepth(int16_t *Depth, const CommandPath &Path, const char *Message) {
  // Works on a copy because the range check alone lets other numbers through. Only a depth that
  // also passes the list reaches *Depth, so a refused one leaves the old depth in place.
  int16_t copy = *Depth;
  const SetValueReturnCode_e result = SetShort(&copy, Path, PrecisionRange);
  if (result != SetValue_Ok)
    return result;
  if (copy != 0 && copy != 1 && copy != 2 && copy != 4 && copy != 8)
    return RefuseWith(SetValue_ValueOutOfRange, Message);
  *Depth = copy;
  return SetValue_Ok;
}

SetValueReturnCode_e SetPreviewImageValue(const CommandPath &Path) {
  // The preview image has settings of its own inside the export setup. Its depth shares the check
  // of SetImageDepth with the exported image, but the two are stored apart.
  EPSPreviewImage_s &preview = GlobalStyle.ExportSetup.EPSPreviewImage;
  switch (Path.Word()) {
  case MacroOption_IMAGETYPE:
    return SetWord(&preview.ImageType, Path);
  case MacroOption_IMAGEWIDTH:
    return SetShort(&preview.ImageWidth, Path, ImageSizeRange);
  case MacroOption_IMAGEHEIGHT:
    return SetShort(&preview.ImageHeight, Path, ImageSizeRange);
  case MacroOption_IMAGEDEPTH:
    return SetImageDepth(&preview.ImageDepth, Path, "Preview image depth must be 1, 2, 4, or 8");
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetExportSetupValue(const CommandPath &Path) {
  ExportSetupStyle_s &exporting = GlobalStyle.ExportSetup;
  switch (Path.Word()) {
  case MacroOption_EXPORTFNAME:
    // A file the engine later writes: not from a restricted file.
    if (ReadingRestrictedFile())
      return SetValue_DuplicateValue;
    return SetString(&exporting.ExportFName, Path);
  case MacroOption_EXPORTFORMAT:
    return SetWord(&exporting.ExportFormat, Path);
  case MacroOption_BITDUMPREGION:
    return SetWord(&exporting.BitDumpRegion, Path);
  case MacroOption_SUNRASTERFORMAT:
    return SetWord(&exporting.SunRasterFormat, Path);
  case MacroOption_WINDOWSMETAFILEFORMAT:
    return SetWord(&exporting.WindowsMetafileFormat, Path);
  case MacroOption_PALETTE:
    return SetWord(&exporting.Palette, Path);
  case MacroOption_EXPORTSCALEFACTOR:
    return SetReal(&exporting.ExportScaleFactor, Path, PositiveNumberRange);
  case MacroOption_IMAGEDEPTH:
    return SetImageDepth(&exporting.ImageDepth, Path, "Image depth must be 1, 2, 4, or 8");
  case MacroOption_LEFTEXPORTOFFSETFORPS:
    return SetReal(&exporting.LeftExportOffsetForPS, Path, PlainRange(0, 1e150));
  case MacroOption_BOTTOMEXPORTOFFSETFORPS:
    return SetReal(&exporting.BottomExportOffsetForPS, Path, PlainRange(0, 1e150));
  case MacroOption_PRECISION:
    return SetShort(&exporting.Precision, Path, PrecisionRange);
  case MacroOption_MAKEROUGHDRAFT:
    return SetFlag(&exporting.MakeRoughDraft, Path);
  case MacroOption_EPSPREVIEWIMAGE:
    return SetPreviewImageValue(Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// ---- FILECONFIG, BASICCOLOR --------------------------------------------------------

SetValueReturnCode_e SetFileConfigValue(const CommandPath &Path) {
  FileConfigStyle_s &files = GlobalStyle.FileConfig;
  switch (Path.Word()) {
  case MacroOption_TEMPFILEPATH:
    // The engine writes its scratch files there: not from a restricted file.
    if (ReadingRestrictedFile())
      return SetValue_DuplicateValue;
    // The path is kept in GlobalStyle.TempDirectory and not among the FileConfig fields that the
    // other cases set.
    return SetString(&GlobalStyle.TempDirectory, Path);
  case MacroOption_USERELATIVEPATHSINLAYOUTS:
    return SetFlag(&files.UseRelativePathsInLayouts, Path);
  case MacroOption_DATAFILEVARLOADMODE:
    return SetWord(&files.DataFileVarLoadMode, Path);
  case MacroOption_FNAMEEXTENSION: {
    const CommandPath file = Path.Next();
    // One name extension is stored for each kind of file, picked by the keyword's distance from
    // INPUTDATAFILE.
    const int32_t index = IndexOf(file.Word(), MacroOption_INPUTDATAFILE, NumFileFilters);
    if (index < 0)
      return RefuseOption(file);
    return SetString(&files.FNameExtension[index], file);
  }
  default:
    return RefuseOption(Path);
  }
}

// Rebuilds the palette at once while a macro command changes colours.
void RebuildPaletteFromMacro() {
  // Outside a running macro command, or while a restricted file is processed, the colour is stored
  // but the palette is not rebuilt here. Whoever changes colours that way has to call
  // SetStandardColors once the changes are done.
  if (!ProcessingRestrictedFile && MacroCommandExecuting)
    GetStyleCommandHooks().SetStandardColors();
}

// R, G or B of a colour; an unchanged component gives 1 without a check.
SetValueReturnCode_e SetColorComponent(RGB_s *Color, const CommandPath &Path) {
  // Each case points component at one member, and the default returns, so it is never null when it
  // is read below.
  int16_t *component = nullptr;
  switch (Path.Word()) {
  case MacroOption_R:
    component = &Color->R;
    break;
  case MacroOption_G:
    component = &Color->G;
    break;
  case MacroOption_B:
    component = &Color->B;
    break;
  default:
    return RefuseOption(Path);
  }
  // The shortcut holds for a plain = without a dialog field; a field or another operator still
  // goes through SetShort. Callers rebuild the palette on Ok only, so repeating the present value
  // costs no rebuild.
  if (!Path.Field() && Path.Op() == AssignOp_Equals && Path.I() == *component)
    return SetValue_DuplicateValue;
  return SetShort(component, Path, ColorComponentRange);
}

SetValueReturnCode_e SetBasicColorValue(const CommandPath &Path) {
  // The nine basic colours from BLACK take entries 0 to 8, and the eight custom colours from
  // CUSTOM1 take 10 to 17. The third custom colour, for example, has index 2 and goes to entry 12.
  // Entry 9 cannot be reached by a keyword here.
  int32_t entry = IndexOf(Path.Word(), MacroOption_BLACK, 9);
  if (entry < 0) {
    entry = IndexOf(Path.Word(), MacroOption_CUSTOM1, 8);
    if (entry < 0)
      return RefuseOption(Path);
    entry += 10;
  }
  const SetValueReturnCode_e result =
      SetColorComponent(&GlobalStyle.BasicColor.Entry[entry], Path.Next());
  if (result == SetValue_Ok)
    RebuildPaletteFromMacro();
  return result;
}

// ---- INTERFACE -------------------------------------------------------------------

SetValueReturnCode_e SetStepValue(StepStyle_s *Steps, const CommandPath &Path,
                                  const InputSpec &Range) {
  // Shared by translation and scale, which have the same four steps but different upper limits.
  // The caller passes the range, and it applies to all four.
  switch (Path.Word()) {
  case MacroOption_STEPSIZE:
    return SetReal(&Steps->StepSize, Path, Range);
  case MacroOption_SMALLSTEP:
    return SetReal(&Steps->SmallStep, Path, Range);
  case MacroOption_MEDIUMSTEP:
    return SetReal(&Steps->MediumStep, Path, Range);
  case MacroOption_LARGESTEP:
    return SetReal(&Steps->LargeStep, Path, Range);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetRotationValue(const CommandPath &Path) {
  RotationStyle_s &rotation = GlobalStyle.Interface.Rotation;
  // One range for the current angle and the three preset ones. Zero and negative angles are
  // refused.
  const InputSpec angles = DegreesRange(0.001, 180);
  switch (Path.Word()) {
  case MacroOption_ROTATIONMODE:
    return SetWord(&rotation.RotationMode, Path);
  case MacroOption_CURRENTANGLE:
    return SetReal(&rotation.CurrentAngle, Path, angles);
  case MacroOption_SMALLANGLE:
    return SetReal(&rotation.SmallAngle, Path, angles);
  case MacroOption_MEDIUMANGLE:
    return SetReal(&rotation.MediumAngle, Path, angles);
  case MacroOption_LARGEANGLE:
    return SetReal(&rotation.LargeAngle, Path, angles);
  case MacroOption_SHOWGEOMS:
    return SetFlag(&rotation.ShowGeoms, Path);
  case MacroOption_MAXROTATELINES:
    return SetInteger(&rotation.MaxRotateLines, Path, CountValueRange());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetInterfaceDataValue(const CommandPath &Path) {
  InterfaceDataStyle_s &data = GlobalStyle.Interface.Data;
  switch (Path.Word()) {
  case MacroOption_SMOOTHBNDRYCOND:
    return SetWord(&data.SmoothBndryCond, Path);
  case MacroOption_LINEARINTERPMODE:
    return SetWord(&data.LinearInterpMode, Path);
  case MacroOption_INTERPPTSELECTION:
    return SetWord(&data.InterpPtSelection, Path);
  case MacroOption_KRIGDRIFT:
    return SetWord(&data.KrigDrift, Path);
  case MacroOption_DERIVATIVEBOUNDARY:
    return SetWord(&data.DerivativeBoundary, Path);
  case MacroOption_NUMSMOOTHPASSES:
    // The limits of the numeric options come from the table in DataOptionLimits.cpp, looked up by
    // the keyword, so that dialogs and macro commands agree with this setting. KRIGRANGE 1.5, for
    // example, is over its limit of 1. An option that is not in the table falls back to
    // AnyValueLimits without an error, so a new one needs a row there as well as a case here.
    return SetInteger(&data.NumSmoothPasses, Path, DataOptionRange(Path.Word()));
  case MacroOption_INTERPNPOINTS:
    return SetInteger(&data.InterpNPoints, Path, DataOptionRange(Path.Word()));
  case MacroOption_SMOOTHWEIGHT:
    return SetReal(&data.SmoothWeight, Path, DataOptionRange(Path.Word()));
  case MacroOption_INVDISTEXPONENT:
    return SetReal(&data.InvDistExponent, Path, DataOptionRange(Path.Word()));
  case MacroOption_INVDISTMINRADIUS:
    return SetReal(&data.InvDistMinRadius, Path, DataOptionRange(Path.Word()));
  case MacroOption_LINEARINTERPCONST:
    return SetReal(&data.LinearInterpConst, Path, DataOptionRange(Path.Word()));
  case MacroOption_KRIGRANGE:
    return SetReal(&data.KrigRange, Path, DataOptionRange(Path.Word()));
  case MacroOption_KRIGZEROVALUE:
    return SetReal(&data.KrigZeroValue, Path, DataOptionRange(Path.Word()));
  case MacroOption_TRIANGLEKEEPFACTOR:
    return SetReal(&data.TriangleKeepFactor, Path, DataOptionRange(Path.Word()));
  default:
    return RefuseOption(Path);
  }
}

// The interface flags, by keyword.
Boolean_t *InterfaceFlag(int32_t Word) {
  // Returns the address of the flag inside GlobalStyle, or null for a keyword that is not a plain
  // flag. SetInterfaceValue uses the null to go on to its other settings, so a new flag without
  // side effects needs only a case here.
  InterfaceStyle_s &ui = GlobalStyle.Interface;
  switch (Word) {
  case MacroOption_BEEPONFRAMEINTERRUPT:
    return &ui.BeepOnFrameInterrupt;
  case MacroOption_SHOWZONEMARKS:
    return &ui.ShowZoneMarks;
  case MacroOption_SHOWCOORDINATES:
    return &ui.ShowCoordinates;
  case MacroOption_SHOWWAITDIALOGS:
    return &ui.ShowWaitDialogs;
  case MacroOption_AUTOREDRAWQUICKEDIT:
    return &ui.AutoRedrawQuickEdit;
  case MacroOption_FORCE2BMONO:
    return &ui.Force2BMono;
  case MacroOption_TRYTOUSEDOUBLEBUFFER:
    return &ui.TryToUseDoubleBuffer;
  case MacroOption_SHOWSTATUSLINE:
    return &ui.ShowStatusLine;
  case MacroOption_SHOWCONTINUOUSSTATUS:
    return &ui.ShowContinuousStatus;
  case MacroOption_SHOWFRAMEBORDERSWHENOFF:
    return &ui.ShowFrameBordersWhenOff;
  case MacroOption_LISTCOMMANDSINMACROVIEWER:
    return &ui.ListCommandsInMacroViewer;
  case MacroOption_PRINTDEBUG:
    return &ui.PrintDebug;
  case MacroOption_ENABLEINTERRUPTS:
    return &ui.EnableInterrupts;
  case MacroOption_ENABLEWARNINGS:
    return &ui.EnableWarnings;
  case MacroOption_ENABLEPAUSES:
    return &ui.EnablePauses;
  case MacroOption_ENABLEDELAYS:
    return &ui.EnableDelays;
  case MacroOption_ALLOWDATAPOINTSELECT:
    return &ui.AllowDataPointSelect;
  case MacroOption_USEZYNARISPRINTDRIVERS:
    return &ui.UseZynarisPrintDrivers;
  case MacroOption_USESTROKEFONTSONSCREEN:
    return &ui.UseStrokeFontsOnScreen;
  case MacroOption_FORCECLIPBOARDCOPYTOWMF:
    return &ui.ForceClipboardCopyToWMF;
  case MacroOption_LOADADDONSUSINGLAZYRELOCATE:
    return &ui.LoadAddOnsUsingLazyRelocate;
  default:
    return nullptr;
  }
}

SetValueReturnCode_e SetInterfaceFlag(Boolean_t *Flag, const CommandPath &Path) {
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  const SetValueReturnCode_e result = SetFlag(Flag, Path);
  // The status coordinates are refreshed only when the flag was really changed to off. The status
  // line case below refreshes the sidebar whatever the result was.
  if (Path.Word() == MacroOption_SHOWCOORDINATES && result == SetValue_Ok && !*Flag)
    hooks.Refresh(Refresh_StatusCoordinates);
  if (Path.Word() == MacroOption_SHOWSTATUSLINE)
    hooks.Refresh(Refresh_Sidebar);
  return result;
}

SetValueReturnCode_e SetInterfaceWord(int32_t *Target, const CommandPath &Path) {
  const SetValueReturnCode_e result = SetWord(Target, Path);
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  // A new backing store mode needs the drawing target refreshed, but only when it was really
  // stored. The mouse buttons are refreshed even after a refusal or an unchanged value, and the
  // quick colour mode calls no hook.
  if (Path.Word() == MacroOption_BACKINGSTOREMODE && result == SetValue_Ok)
    hooks.Refresh(Refresh_DrawingTarget);
  if (Path.Word() == MacroOption_MOUSEBUTTON2MODE || Path.Word() == MacroOption_MOUSEBUTTON3MODE)
    hooks.Refresh(Refresh_MouseButtons);
  return result;
}

SetValueReturnCode_e SetInterfaceValue(const CommandPath &Path) {
  InterfaceStyle_s &ui = GlobalStyle.Interface;
  // Flags are tried first because they share one setter. The switch below handles only what
  // InterfaceFlag does not know.
  if (Boolean_t *flag = InterfaceFlag(Path.Word()))
    return SetInterfaceFlag(flag, Path);
  switch (Path.Word()) {
  case MacroOption_IDOTSPERINCH:
    return SetReal(&ui.IDotsPerInch, Path, PositiveNumberRange);
  case MacroOption_JDOTSPERINCH:
    return SetReal(&ui.JDotsPerInch, Path, PositiveNumberRange);
  case MacroOption_PICKHANDLEWIDTH:
    return SetReal(&ui.PickHandleWidth, Path, PickHandleRange);
  case MacroOption_RULERTHICKNESS:
    return SetReal(&ui.RulerThickness, Path, PlainRange(0.1, 1));
  case MacroOption_RULERPADDING:
    return SetReal(&ui.RulerPadding, Path, PlainRange(0, 1));
  case MacroOption_SCRBACKGROUNDCOLOR:
    return SetColor(&ui.ScrBackgroundColor, Path, false);
  case MacroOption_BANNERBACKGROUND:
    return SetColor(&ui.BannerBackground, Path, false);
  case MacroOption_XORCOLOR:
    return SetShort(&ui.XORColor, Path, ColorComponentRange);
  case MacroOption_NUMCOLORCELLSTORETURN:
    return SetShort(&ui.NumColorCellsToReturn, Path, ShortRange(8, 200));
  case MacroOption_COLORMAPSHADERATIO:
    return SetReal(&ui.ColorMapShadeRatio, Path, PlainRange(0.1, 0.9));
  case MacroOption_QUICKCOLORMODE:
    return SetInterfaceWord(&ui.QuickColorMode, Path);
  case MacroOption_BACKINGSTOREMODE:
    return SetInterfaceWord(&ui.BackingStoreMode, Path);
  case MacroOption_MOUSEBUTTON2MODE:
    return SetInterfaceWord(&ui.MouseButton2Mode, Path);
  case MacroOption_MOUSEBUTTON3MODE:
    return SetInterfaceWord(&ui.MouseButton3Mode, Path);
  case MacroOption_CONSERVEINTERFACERESOURCES:
    // Both sides are compared as true or false, so any nonzero value matches a flag that is set.
    // Files that repeat the present state pass as a duplicate, and only an attempt to change it
    // gets the message.
    if ((Path.I() != 0) == (ui.ConserveInterfaceResources != 0))
      return SetValue_DuplicateValue;
    return RefuseWith(SetValue_ContextError, "This setting is no longer available");
  case MacroOption_ZONEMARKERHEIGHT:
  case MacroOption_OBJECTSTEP:
    // These two keywords are accepted so that a file holding them still reads, but their values
    // are not stored.
    return SetValue_Ok;
  case MacroOption_UNIXHELPBROWSERCMD:
    // A command line the engine runs: not from a restricted file.
    if (ReadingRestrictedFile())
      return SetValue_DuplicateValue;
    return SetString(&ui.UnixHelpBrowserCmd, Path);
  case MacroOption_ROTATION:
    return SetRotationValue(Path.Next());
  case MacroOption_TRANSLATION:
    return SetStepValue(&ui.Translation, Path.Next(), PercentRange(0.01, 50));
  case MacroOption_SCALE:
    return SetStepValue(&ui.Scale, Path.Next(), PercentRange(0.01, 100));
  case MacroOption_DATA:
    return SetInterfaceDataValue(Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// ---- BASICSIZE, FONTADJUST, FRAMESETUP -------------------------------------------------

SetValueReturnCode_e SetBasicSizeValue(const CommandPath &Path) {
  BasicSizeStyle_s &sizes = GlobalStyle.BasicSize;
  double *table = nullptr;
  // The default range serves tick lengths, symbol sizes and frame text sizes. The cases with other
  // units replace it, so a new table must either suit a frame length from 0 to 100 or set its own
  // range.
  InputSpec range = FrameLengthRange(0, 100);
  switch (Path.Word()) {
  case MacroOption_LINETHICKNESSES:
    table = sizes.LineThicknesses;
    range = ThicknessRange();
    break;
  case MacroOption_TICKLENGTHS:
    table = sizes.TickLengths;
    break;
  case MacroOption_SYMBOLSIZES:
    table = sizes.SymbolSizes;
    break;
  case MacroOption_FRAMETEXTSIZES:
    table = sizes.FrameTextSizes;
    break;
  case MacroOption_LINEPATLENGTHS:
    table = sizes.LinePatLengths;
    range = PatternRange();
    break;
  case MacroOption_ARROWHEADSIZES:
    table = sizes.ArrowheadSizes;
    range = PercentRange(0, 50);
    break;
  case MacroOption_POINTTEXTSIZES:
    table = sizes.PointTextSizes;
    range = TextHeightPointRange;
    break;
  default:
    return RefuseOption(Path);
  }
  const CommandPath size = Path.Next();
  // The size names from TINY to HUGE must have consecutive numbers. The word itself is passed on
  // with the table, and AssignSizeTableEntry finds the entry from it.
  if (size.Word() < MacroOption_TINY || size.Word() > MacroOption_HUGE)
    return RefuseOption(size);
  return AssignSizeTableEntry(size.Field(), table, size.D(), size.Op(), range, size.Word());
}

SetValueReturnCode_e SetFontAdjustValue(const CommandPath &Path) {
  FontAdjustStyle_s &font = GlobalStyle.FontAdjust;
  switch (Path.Word()) {
  case MacroOption_INTERCHARSPACING:
    return SetShort(&font.InterCharSpacing, Path, ColorComponentRange);
  case MacroOption_SUBSUPFRACTION:
    return SetReal(&font.SubSupFraction, Path, UnitFractionRange);
  case MacroOption_BOLDFACTOR:
    return SetReal(&font.BoldFactor, Path, BoldFactorRange);
  case MacroOption_STROKEFONTLINETHICKNESS:
    return SetReal(&font.StrokeFontLineThickness, Path, ThicknessRange());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetStreamTraceDefault(StreamTraceDefault_s *Trace, Boolean_t Is2D,
                                           const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_STREAMTYPE:
    // The type of the 2D default trace is fixed and refused before anything is stored. Direction
    // and start positions can be set for both traces.
    if (Is2D)
      return RefuseWith(SetValue_ContextError, "Not allowed to change 2D stream type");
    return SetWord(&Trace->StreamType, Path);
  case MacroOption_DIRECTION:
    return SetWord(&Trace->Direction, Path);
  case MacroOption_STARTPOS:
  case MacroOption_ALTSTARTPOS: {
    XYZPos_s &pos = Path.Word() == MacroOption_STARTPOS ? Trace->StartPos : Trace->AltStartPos;
    // SetXYZ works on an XYZ_s while the style stores an XYZPos_s, so the position is copied over
    // and back. The next keyword names the coordinate to change, and the others come back
    // unaltered.
    XYZ_s xyz = {pos.X, pos.Y, pos.Z};
    const SetValueReturnCode_e result = SetXYZ(&xyz, Path.Next(), AnyValueRange());
    pos = {xyz.X, xyz.Y, xyz.Z};
    return result;
  }
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetFrameSetupValue(const CommandPath &Path) {
  FrameSetupStyle_s &setup = GlobalStyle.FrameSetup;
  switch (Path.Word()) {
  case MacroOption_VECTMINLEN:
    return SetReal(&setup.VectMinLen, Path, PositiveNumberRange);
  case MacroOption_VECTDEFLEN:
    return SetReal(&setup.VectDefLen, Path, PositiveNumberRange);
  case MacroOption_INITIAL3DSCALE:
    return SetReal(&setup.Initial3DScale, Path, AnyNumberRange);
  case MacroOption_ALIGNINGCONTOURLABELS:
    return SetFlag(&setup.AligningContourLabels, Path);
  case MacroOption_USECOMMONSORTSTACK:
    return SetFlag(&setup.UseCommonSortStack, Path);
  case MacroOption_DEFNUMLEVELS:
    return SetShort(&setup.DefNumLevels, Path, LimitedLevelsRange());
  case MacroOption_DEF3DNUMLEVELS:
    return SetShort(&setup.Def3DNumLevels, Path, LimitedLevelsRange());
  case MacroOption_NUMSTREAMRAKEPOINTS:
    return SetShort(&setup.NumStreamRakePoints, Path, RakePointsRange);
  case MacroOption_DEFAULT2DSTREAMTRACE:
    // The flag tells SetStreamTraceDefault which of the two traces it holds, since both are of the
    // same type.
    return SetStreamTraceDefault(&setup.Default2DStreamTrace, true, Path.Next());
  case MacroOption_DEFAULT3DSTREAMTRACE:
    return SetStreamTraceDefault(&setup.Default3DStreamTrace, false, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// ---- COLORSPECTRUM ----------------------------------------------------------------------

ColorMap_s *ColorMapOf(int32_t Word) {
  // Gives the stored map of a colour-map keyword. Null means that the keyword is no map at all,
  // and SetColorSpectrumField turns it into a refusal.
  ColorSpectrumStyle_s &spectrum = GlobalStyle.ColorSpectrum;
  switch (Word) {
  case MacroOption_TWOCOLOR:
    return &spectrum.TwoColor;
  case MacroOption_SMRAINBOW:
    return &spectrum.SmRainbow;
  case MacroOption_LGRAINBOW:
    return &spectrum.LgRainbow;
  case MacroOption_MODERN:
    return &spectrum.Modern;
  case MacroOption_GRAYSCALE:
    return &spectrum.GrayScale;
  case MacroOption_USERDEFINED:
    return &spectrum.UserDefined;
  default:
    return nullptr;
  }
}

SetValueReturnCode_e SetNumControlPoints(ColorMap_s *Map, Boolean_t UserDefined,
                                         const CommandPath &Path) {
  if (!UserDefined)
    return RefuseWith(SetValue_ContextError,
                      "Not allowed to change number of control points for standard colormaps.");
  // The old count must be read before SetShort changes it. Going from 3 to 5 points fills entries
  // 3 and 4 with black at fraction 1, the greatest fraction, so the order of the fractions holds.
  // Going down leaves the entries beyond the new count alone, and a later increase resets them.
  const int16_t old = Map->NumControlPoints;
  const SetValueReturnCode_e result = SetShort(&Map->NumControlPoints, Path, ControlPointsRange);
  for (int32_t point = old; result == SetValue_Ok && point < Map->NumControlPoints; point++)
    Map->ControlPoint[point] = ControlPoint_s{1.0, {0, 0, 0}, {0, 0, 0}};
  return result;
}

// Keeps the fractions non-decreasing around the point that changed.
void OrderFractions(ColorMap_s *Map, int32_t Changed) {
  // Points after the changed one are raised to its fraction and points before it are lowered to
  // it. With 0, 0.3, 0.6, 1, setting the second to 0.7 gives 0, 0.7, 0.7, 1, and setting the third
  // to 0.2 instead gives 0, 0.2, 0.2, 1. Entries beyond NumControlPoints are raised too, so they
  // are in order if the count grows.
  const double fraction = Map->ControlPoint[Changed].ColorMapFraction;
  for (int32_t point = Changed + 1; point < MaxColorMapControlPoints; point++)
    Map->ControlPoint[point].ColorMapFraction =
        std::max(Map->ControlPoint[point].ColorMapFraction, fraction);
  for (int32_t point = 0; point < Changed; point++)
    Map->ControlPoint[point].ColorMapFraction =
        std::min(Map->ControlPoint[point].ColorMapFraction, fraction);
}

// The middle point of the two-colour map blends the outer ones.
void BlendTwoColorMiddle(ColorMap_s *Map) {
  // Reads the lead colour of the first point and the trail colour of the third, so the map must
  // have three points. The sums are made as int, and the halves are cut to whole numbers: 255 and
  // 0 give 127. Both sides of the middle point get the same colour, which leaves no step there.
  const RGB_s &lead = Map->ControlPoint[0].LeadRGB;
  const RGB_s &trail = Map->ControlPoint[2].TrailRGB;
  const RGB_s middle = {int16_t((lead.R + trail.R) / 2), int16_t((lead.G + trail.G) / 2),
                        int16_t((lead.B + trail.B) / 2)};
  Map->ControlPoint[1].LeadRGB = middle;
  Map->ControlPoint[1].TrailRGB = middle;
}

SetValueReturnCode_e SetControlPoint(ColorMap_s *Map, Boolean_t TwoColor, const CommandPath &Path) {
  // The number of the point follows the CONTROLPOINT keyword and counts from 1. It is checked
  // against the points in use, not against the size of the array, so a user-defined map must have
  // its count raised before a new point can be set.
  const ArbParam_t number = Path.Raw(1);
  if (number < 1 || number > Map->NumControlPoints)
    return RefuseWith(SetValue_ValueOutOfRange, "Invalid Control Point");
  ControlPoint_s &point = Map->ControlPoint[number - 1];
  const CommandPath field = Path.Skip(2);
  SetValueReturnCode_e result;
  switch (field.Word()) {
  case MacroOption_COLORMAPFRACTION:
    result = SetReal(&point.ColorMapFraction, field, UnitFractionRange);
    break;
  case MacroOption_LEADRGB:
    result = SetColorComponent(&point.LeadRGB, field.Next());
    break;
  case MacroOption_TRAILRGB:
    result = SetColorComponent(&point.TrailRGB, field.Next());
    break;
  default:
    return RefuseOption(field);
  }
  if (result != SetValue_Ok)
    return result;
  // A change to an outer point of the two-colour map mixes the middle again. A colour set on the
  // middle point itself is kept until an outer point changes next.
  if (TwoColor && number != 2)
    BlendTwoColorMiddle(Map);
  else if (field.Word() == MacroOption_COLORMAPFRACTION)
    OrderFractions(Map, int32_t(number - 1));
  return result;
}

SetValueReturnCode_e SetColorSpectrumField(const CommandPath &Path) {
  ColorSpectrumStyle_s &spectrum = GlobalStyle.ColorSpectrum;
  switch (Path.Word()) {
  case MacroOption_CONTOURCOLORMAP:
    return SetWord(&spectrum.ContourColorMap, Path);
  case MacroOption_SURFACERGBMIN:
    return SetColorComponent(&spectrum.SurfaceRGBMin, Path.Next());
  case MacroOption_SURFACERGBMAX:
    return SetColorComponent(&spectrum.SurfaceRGBMax, Path.Next());
  case MacroOption_MAXTRUECOLORSHADES:
    return SetShort(&spectrum.MaxTrueColorShades, Path, TrueColorShadesRange);
  default:
    // The keywords above are single fields of the spectrum. Anything else must name a colour map,
    // which is looked up after the switch.
    break;
  }
  ColorMap_s *map = ColorMapOf(Path.Word());
  if (!map)
    return RefuseOption(Path);
  const CommandPath item = Path.Next();
  // Only the user-defined map may change its number of points, and only the two-colour map blends
  // its middle. Both facts are taken from the keyword here, since the map record does not tell
  // them.
  if (item.Word() == MacroOption_NUMCONTROLPOINTS)
    return SetNumControlPoints(map, Path.Word() == MacroOption_USERDEFINED, item);
  if (item.Word() == MacroOption_CONTROLPOINT)
    return SetControlPoint(map, Path.Word() == MacroOption_TWOCOLOR, item);
  return RefuseOption(item);
}

SetValueReturnCode_e SetColorSpectrumValue(const CommandPath &Path) {
  const SetValueReturnCode_e result = SetColorSpectrumField(Path);
  // Any stored change of the spectrum rebuilds the colours at once, whether or not a macro command
  // is running, but not while a restricted file is read. A duplicate or refused value skips the
  // rebuild.
  if (result == SetValue_Ok && !ReadingRestrictedFile())
    GetStyleCommandHooks().SetStandardColors();
  return result;
}

// ---- LIMITS, DATASETUP, GLOBALFRAME ----------------------------------------------------

SetValueReturnCode_e SetLimitsValue(const CommandPath &Path) {
  LimitsStyle_s &limits = GlobalStyle.Limits;
  switch (Path.Word()) {
  case MacroOption_MAXPTSINALINE:
    return SetInteger(&limits.MaxPtsInALine, Path, MaxPtsInALineRange);
  case MacroOption_MAXCHRSINTEXTLABELS:
    return SetInteger(&limits.MaxChrsInTextLabels, Path, MaxCharactersRange);
  case MacroOption_MAXNUMCONTOURLEVELS:
    return SetInteger(&limits.MaxNumContourLevels, Path, MaxContourLevelsRange);
  case MacroOption_MAXKELVOZONES:
    // Passes the number and operator straight to AssignShortNumber, so no dialog field takes part
    // in this limit or the next.
    return AssignShortNumber(Path.Word(), &limits.MaxKelvoZones, Path.I(), Path.Op(),
                             ZoneOrVarRange);
  case MacroOption_MAXKELVOVARS:
    return AssignShortNumber(Path.Word(), &limits.MaxKelvoVars, Path.I(), Path.Op(),
                             ZoneOrVarRange);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetDataSetupValue(const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_SCRATCHDATAFIELDTYPE:
    return SetWord(&GlobalStyle.DataSetup.ScratchDataFieldType, Path);
  case MacroOption_KELVOARGS:
    // Arguments of a program the engine runs: not from a restricted file.
    if (ReadingRestrictedFile())
      return SetValue_DuplicateValue;
    return SetString(&GlobalStyle.DataSetup.KelvoArgs, Path);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetSnap(Boolean_t *Flag, Boolean_t *Other, const CommandPath &Path) {
  // Flag is the snap mode being set and Other the one it excludes. Turning one on turns the other
  // off, so setting SNAPTOPAPER while SNAPTOGRID is on leaves only the paper snap. Turning one off
  // does not touch the other, so both can be off. The toggles are refreshed after both flags have
  // their final values.
  const SetValueReturnCode_e result = SetFlag(Flag, Path);
  if (result == SetValue_Ok) {
    if (*Flag && *Other)
      *Other = false;
    GetStyleCommandHooks().Refresh(Refresh_SnapToggles);
  }
  return result;
}

SetValueReturnCode_e SetGlobalFrameValue(const CommandPath &Path) {
  GlobalFrameStyle_s &frame = GlobalStyle.GlobalFrame;
  switch (Path.Word()) {
  case MacroOption_FRAMEHEADERHEIGHT:
    return SetReal(&frame.FrameHeaderHeight, Path, FrameHeaderHeightRange);
  case MacroOption_PRESERVEAXISSCALE:
    return SetFlag(&frame.PreserveAxisScale, Path);
  case MacroOption_SNAPTOGRID:
    // The two cases pass the same pair of flags in opposite order; the first is the one the
    // command names.
    return SetSnap(&frame.SnapToGrid, &frame.SnapToPaper, Path);
  case MacroOption_SNAPTOPAPER:
    return SetSnap(&frame.SnapToPaper, &frame.SnapToGrid, Path);
  case MacroOption_FRAMEHEADERFORMAT:
    return SetString(&frame.FrameHeaderFormat, Path);
  default:
    return RefuseOption(Path);
  }
}

} // namespace

SetValueReturnCode_e SetGlobalValue(const SetValueCall_s &Call) {
  // The major has been used to get here, so the path starts at the keyword after it.
  const CommandPath path = {Call, 1};
  switch (int32_t(Call.P[0])) {
  case MacroOption_PAPER:
    return SetPaperValue(path);
  case MacroOption_PRINTSETUP:
    return SetPrintSetupValue(path);
  case MacroOption_EXPORTSETUP:
    return SetExportSetupValue(path);
  case MacroOption_FILECONFIG:
    return SetFileConfigValue(path);
  case MacroOption_BASICCOLOR:
    return SetBasicColorValue(path);
  case MacroOption_INTERFACE:
    return SetInterfaceValue(path);
  case MacroOption_BASICSIZE:
    return SetBasicSizeValue(path);
  case MacroOption_DEFAULTGEOM:
    // Default geometry and text use the same setters as other such records. They take the whole
    // call, the record to change and the place in the path where its keywords begin.
    return SetGeomRecordValue(Call, &GlobalStyle.DefaultGeom, 1);
  case MacroOption_DEFAULTTEXT:
    return SetTextRecordValue(Call, &GlobalStyle.DefaultText, 1);
  case MacroOption_FONTADJUST:
    return SetFontAdjustValue(path);
  case MacroOption_FRAMESETUP:
    return SetFrameSetupValue(path);
  case MacroOption_COLORSPECTRUM:
    return SetColorSpectrumValue(path);
  case MacroOption_LIMITS:
    return SetLimitsValue(path);
  case MacroOption_DATASETUP:
    return SetDataSetupValue(path);
  case MacroOption_GLOBALFRAME:
    return SetGlobalFrameValue(path);
  default:
    // A major without a case returns Ok and stores nothing. ROTATION, which
    // InstallStyleCommandHandlers also sends here, ends this way.
    return SetValue_Ok;
  }
}
