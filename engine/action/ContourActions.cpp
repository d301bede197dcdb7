/*
 * Runs the contour level, contour label and colour map commands, both for direct callers and for
 * the macro reader. A Parse function scans the command text, checks its options and calls the
 * matching Action function, which does the work and, while a macro is recorded, writes the
 * equivalent command. Label work and colour map files go through a replaceable table of services
 * shared by the whole file. Recording comes after the work, so a failed action leaves no command
 * in the macro.
 */
#include "engine/action/ContourActions.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/ColorMapWork.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"
#include "engine/macro/ValueScan.h"
#include "engine/render/ContourLevelActions.h"
#include "engine/render/ContourLevels.h"
#include "engine/settings/StyleServices.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

Boolean_t NotAvailable() {
  ReportError("Action command not available yet.");
  return false;
}

ContourActionServices_s WithStandIns(ContourActionServices_s S) {
  if (!S.AddContourLabel)
    S.AddContourLabel = [](double, double, double, Boolean_t) { return NotAvailable(); };
  if (!S.FreeContourLabels)
    S.FreeContourLabels = [] {};
  if (!S.LoadColorMapFile)
    S.LoadColorMapFile = [](const char *) { return NotAvailable(); };
  if (!S.WriteColorMapFile)
    S.WriteColorMapFile = [](const char *) { return NotAvailable(); };
  return S;
}

ContourActionServices_s &Services() {
  static ContourActionServices_s services = WithStandIns({});
  return services;
}

void MarkRedrawPending() {
  GetStyleServices().SetRedrawPending(true);
}

// Gives null when the value has no word under Option, which can happen because the actions log
// before they check the operation.
const char *OperationWord(int32_t Value, int32_t Option) {
  const char *word = nullptr;
  return EnumValueToString(Value, Option, &word) ? word : nullptr;
}

void Report(const char *Message, int32_t Line, const char *CommandText) {
  ReportActionMessage(Message, Line, CommandText);
}

// Writes the options that ParseContourLevelsCommand expects for the same operation, in the same
// order, so a change to one side needs the other. DeleteNearest keeps its single level in
// RANGEMIN, Reset stores a count, and operations without a case of their own announce a RAWDATA
// block.
Boolean_t RecordContourLevels(int32_t Op, double RangeMin, double RangeMax, int32_t NumValues,
                              const double *Values) {
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, MacroAction_CONTOURLEVELS, Op);
  switch (Op) {
  case ContourLevel_DeleteRange:
    TackOnDoubleOption(&cmd, RangeMin, MacroOption_RANGEMIN);
    TackOnDoubleOption(&cmd, RangeMax, MacroOption_RANGEMAX);
    break;
  case ContourLevel_DeleteNearest:
    TackOnDoubleOption(&cmd, RangeMin, MacroOption_RANGEMIN);
    break;
  case ContourLevel_Reset:
    TackOnIntOption(&cmd, NumValues, MacroOption_NUMVALUES);
    break;
  default:
    TackOnCommand(&cmd, MacroOption_RAWDATA, 2, false);
    break;
  }
  // The command line has to reach the file first, because the values are then written straight to
  // MacroRecordFile as the block that follows it.
  if (!FlushActionRecord(&cmd))
    return false;
  if ((Op == ContourLevel_Add || Op == ContourLevel_New) &&
      !WriteRawDoubleList(MacroRecordFile, NumValues, Values)) {
    ReportError("I/O Error when writing Contour Level data");
    return false;
  }
  return true;
}

// The contour variable of the current frame must be usable (one is chosen
// when none is).
Boolean_t CheckContourVariable(int32_t Line, const char *CommandText) {
  if (VerifyContourVariable(true))
    return true;
  Report("Contour variable has not been assigned.", Line, CommandText);
  return false;
}

// Reads Expected as the next option of a CONTOURLEVELS command.
Boolean_t ScanExpected(const char **Cursor, int32_t Line, const char *CommandText, int32_t Expected,
                       const char *Missing, double *Value) {
  // A count arrives in IValue and a range limit in DValue; both leave through the one double, and
  // the caller turns the count back into an integer.
  ActionOption_s option;
  if (AtActionCommandEnd(Cursor))
    return ReportActionMissingOptions(Missing, MacroAction_CONTOURLEVELS, Line, CommandText);
  if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_CONTOURLEVELS, option))
    return false;
  // Options are taken in a fixed order, and a different one counts as missing. For DeleteRange,
  // RANGEMAX placed before RANGEMIN is reported as a missing RANGEMIN.
  if (option.Option != Expected)
    return ReportActionMissingOptions(Missing, MacroAction_CONTOURLEVELS, Line, CommandText);
  *Value = Expected == MacroOption_NUMVALUES ? double(option.IValue) : option.DValue;
  return true;
}

// XYZPOS opens a group of X, Y and Z; ISALIGNED stands outside it.
Boolean_t ScanContourLabelOptions(const char **Cursor, int32_t Line, const char *CommandText,
                                  double XYZ[3], Boolean_t *IsAligned) {
  // Stores one option and returns false for an option that is not a label option. Coordinates that
  // are not given keep the values the caller put into XYZ.
  const auto take = [&](const ActionOption_s &option) {
    if (option.Option == MacroOption_X)
      XYZ[0] = option.DValue;
    else if (option.Option == MacroOption_Y)
      XYZ[1] = option.DValue;
    else if (option.Option == MacroOption_Z)
      XYZ[2] = option.DValue;
    else if (option.Option == MacroOption_ISALIGNED)
      *IsAligned = option.IValue != 0;
    else
      return false;
    return true;
  };
  return ScanOptionsWithGroup(Cursor, Line, CommandText, MacroAction_CONTOURLABELS,
                              MacroOption_XYZPOS, take);
}

} // namespace

// The old table is moved out before the new one is stored, so a caller can put it back later by
// installing what this returns.
ContourActionServices_s InstallContourActionServices(ContourActionServices_s NewServices) {
  ContourActionServices_s previous = std::move(Services());
  Services() = WithStandIns(std::move(NewServices));
  return previous;
}

// The level change comes first and recording last. Commands run from a restricted file are not
// recorded.
Boolean_t Action_ContourLevel(int32_t Op, double RangeMin, double RangeMax, int32_t NumValues,
                              const double *Values, Boolean_t Flags) {
  LogActionWithArg("ContourLevel", OperationWord(Op, MacroOption_ContourLevelsOperation));
  // Rejects a number outside the enumeration before it is cast to ContourLevelAction_e below.
  if (Op < ContourLevel_Add || Op > ContourLevel_DeleteNearest)
    return false;
  const Boolean_t ok =
      ChangeContourLevels(ContourLevelAction_e(Op), RangeMin, RangeMax, NumValues, Values, Flags);
  // Set before the result is looked at, so a failed change also leads to a redraw.
  MarkRedrawPending();
  if (!ok || ProcessingRestrictedFile || !ActionRecording())
    return ok;
  return RecordContourLevels(Op, RangeMin, RangeMax, NumValues, Values);
}

// Adding can fail and then skips recording; deleting all labels has no result, so ok stays true
// for it.
Boolean_t Action_ContourLabel(int32_t Op, double X, double Y, double Z, Boolean_t IsAligned) {
  LogActionWithArg("ContourLabel", OperationWord(Op, MacroOption_ContourLabelsOperation));
  Boolean_t ok = true;
  if (Op == ContourLabel_Add)
    ok = Services().AddContourLabel(X, Y, Z, IsAligned);
  else if (Op == ContourLabel_DeleteAll)
    Services().FreeContourLabels();
  MarkRedrawPending();
  if (!ok || ProcessingRestrictedFile || !ActionRecording())
    return ok;
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, MacroAction_CONTOURLABELS, Op);
  // Only an added label has a position and alignment to record; for DeleteAll the operation word
  // is the whole command.
  if (Op == ContourLabel_Add) {
    TackOnDoubleOption(&cmd, X, MacroOption_X);
    TackOnDoubleOption(&cmd, Y, MacroOption_Y);
    TackOnDoubleOption(&cmd, Z, MacroOption_Z);
    TackOnIntOption(&cmd, IsAligned ? 1 : 0, MacroOption_ISALIGNED);
  }
  return FlushActionRecord(&cmd);
}

// The file is loaded before anything is recorded, so a name that could not be loaded does not
// enter the macro.
Boolean_t Action_LoadColorMap(const char *FileName) {
  LogActionWithArg("LoadColorMap", FileName);
  if (!Services().LoadColorMapFile(FileName))
    return false;
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  return RecordFileCommand(&cmd, MacroAction_LOADCOLORMAP, FileName, true);
}

Boolean_t Action_WriteColorMap(const char *FileName) {
  LogActionWithArg("WriteColorMap", FileName);
  if (!Services().WriteColorMapFile(FileName))
    return false;
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  return RecordFileCommand(&cmd, MacroAction_WRITECOLORMAP, FileName, true);
}

Boolean_t Action_InstallRawColorMapRGBValues(int32_t NumEntries, const RGB_s *RGBValues) {
  LogAction("InstallRawColorMapRGBValues");
  return InstallRawColorMapValues(NumEntries, RGBValues);
}

// The logging for this action happens inside ChangeContourColorMap. After a success the change is
// broadcast and a redraw requested even while a layout opens; OpeningLayout suppresses just the
// recording.
Boolean_t Action_ColorMapControl(int32_t Op, int32_t StandardMap) {
  if (!ChangeContourColorMap(Op, StandardMap))
    return false;
  GetStyleServices().BroadcastStateChange(StateChange_ColorMapChanged, 0);
  MarkRedrawPending();
  if (OpeningLayout || !ActionRecording())
    return true;
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, MacroAction_COLORMAPCONTROL, Op);
  // The map number has a meaning for CopyStandard alone, and ParseColorMapControlCommand rejects
  // it after any other operation.
  if (Op == ColorMapControl_CopyStandard)
    TackOnIntOption(&cmd, StandardMap, MacroOption_CONTOURCOLORMAP);
  return FlushActionRecord(&cmd);
}

// The operation is scanned first because it decides which options may follow. The contour variable
// is checked next, and only if the operation was valid, since that check may choose a variable for
// the frame.
Boolean_t ParseContourLevelsCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    RawDataBlock_s *RawData) {
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_ContourLevelsOperation, &op) ||
      !CheckContourVariable(Line, CommandText))
    return false;
  double rangeMin = 0.0, rangeMax = 0.0, count = 0.0;
  switch (op) {
  case ContourLevel_DeleteRange:
    if (!ScanExpected(Cursor, Line, CommandText, MacroOption_RANGEMIN, "RANGEMIN=", &rangeMin) ||
        !ScanExpected(Cursor, Line, CommandText, MacroOption_RANGEMAX, "RANGEMAX=", &rangeMax))
      return false;
    return Action_ContourLevel(op, rangeMin, rangeMax, 0, nullptr, false);
  case ContourLevel_DeleteNearest:
    if (!ScanExpected(Cursor, Line, CommandText, MacroOption_RANGEMIN, "RANGEMIN=", &rangeMin))
      return false;
    // The action takes a range, so the one level given is passed as both ends of it.
    return Action_ContourLevel(op, rangeMin, rangeMin, 0, nullptr, false);
  case ContourLevel_Reset:
    // NUMVALUES may be left out, and then the current number of levels is kept: a frame with 15
    // levels is reset to 15. Without a current frame the default is 0.
    count = CurFrame ? CurFrame->GlobalContour.NumLevels : 0;
    if (!AtActionCommandEnd(Cursor) &&
        !ScanExpected(Cursor, Line, CommandText, MacroOption_NUMVALUES, "NUMVALUES=", &count))
      return false;
    return Action_ContourLevel(op, 0.0, 0.0, int32_t(count), nullptr, false);
  default:
    // Kind must be checked before Data.ContourLevels is read, as a block of another kind does not
    // describe contour levels.
    if (!RawData || RawData->Kind != RawData_ContourLevels) {
      Report("\"RAWDATA\" missing from CONTOURLEVELS Command.", Line, CommandText);
      return false;
    }
    return Action_ContourLevel(op, 0.0, 0.0, RawData->Count, RawData->Data.ContourLevels, false);
  }
}

Boolean_t ParseContourLabelsCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_ContourLabelsOperation, &op) ||
      !CheckContourVariable(Line, CommandText))
    return false;
  if (op == ContourLabel_DeleteAll)
    return Action_ContourLabel(op, 0.0, 0.0, 0.0, false);
  double xyz[3] = {0.0, 0.0, 0.0};
  // A command without ISALIGNED takes the factory setting, not the one now in use, so a macro
  // gives the same result whatever the session has changed.
  Boolean_t isAligned = FactoryGlobalStyle.FrameSetup.AligningContourLabels;
  if (!ScanContourLabelOptions(Cursor, Line, CommandText, xyz, &isAligned))
    return false;
  return Action_ContourLabel(op, xyz[0], xyz[1], xyz[2], isAligned);
}

Boolean_t ParseColorMapControlCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_ColorMapControlOperation, &op))
    return false;
  // Stands for a map that was not given. CopyStandard without CONTOURCOLORMAP still has -1 at the
  // test below and reports the option as missing; the other operations pass it on unused.
  int32_t standardMap = -1;
  if (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_COLORMAPCONTROL, option))
      return false;
    // At most one option is accepted, and it must be the map of a CopyStandard at the end of the
    // command. Anything following it is reported under the name of this option.
    if (op != ColorMapControl_CopyStandard || option.Option != MacroOption_CONTOURCOLORMAP ||
        !AtActionCommandEnd(Cursor)) {
      ReportActionInvalidOption(MacroAction_COLORMAPCONTROL, option.Option, Line, CommandText);
      return false;
    }
    standardMap = int32_t(option.IValue);
  }
  if (op == ColorMapControl_CopyStandard && standardMap < 0)
    return ReportActionMissingOptions("CONTOURCOLORMAP=", MacroAction_COLORMAPCONTROL, Line,
                                      CommandText);
  return Action_ColorMapControl(op, standardMap);
}

// The cursor is unnamed because the command's data is entirely in the raw block.
Boolean_t ParseRawColorMapCommand(const char **, int32_t Line, const char *CommandText,
                                  RawDataBlock_s *RawData) {
  if (!RawData || RawData->Kind != RawData_ColorMap) {
    Report("\"RAWDATA\" missing from RAWCOLORMAP Command.", Line, CommandText);
    return false;
  }
  // A negative count gives an empty vector; converted straight to size_t it would ask for an
  // enormous one.
  std::vector<RGB_s> values(size_t(RawData->Count > 0 ? RawData->Count : 0));
  // Copied component by component, since the block's entries are turned into the RGB_s that the
  // action takes.
  for (size_t i = 0; i < values.size(); i++)
    values[i] = {RawData->Data.ColorMap[i].R, RawData->Data.ColorMap[i].G,
                 RawData->Data.ColorMap[i].B};
  return Action_InstallRawColorMapRGBValues(RawData->Count, values.data());
}

Boolean_t ParseColorMapFileCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                   int32_t Action) {
  char *name = nullptr;
  SkipBlanks(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &name, true) || !name ||
      !*name) {
    // The scan may have produced an empty string, which still has to be freed; freeing null does
    // nothing.
    std::free(name);
    Report("Invalid Filename", Line, CommandText);
    return false;
  }
  // Copied so that the scanned buffer can be freed before the action runs, whatever the action
  // returns.
  const std::string fileName = name;
  std::free(name);
  // Any action code other than LOADCOLORMAP writes the file, so callers must pass one of the two.
  return Action == MacroAction_LOADCOLORMAP ? Action_LoadColorMap(fileName.c_str())
                                            : Action_WriteColorMap(fileName.c_str());
}

void ResetContourActions() {
  Services() = WithStandIns({});
}

// Every member of ContourActionServices_s, for the census of the start.
ZYN_SERVICE_TABLE(ContourActionServices_s, Services(), WithStandIns({}), AddContourLabel,
                  FreeContourLabels, LoadColorMapFile, WriteColorMapFile)
