/*
 * Runs streamtrace operations and reads them from macro commands. ParseStreamtraceCommand scans
 * the operation, then either flattens the raw x, y block or gathers options over a default
 * position, and calls Action_Streamtrace. The action changes the streams, asks for a redraw, tells
 * listeners and finally has a successful operation recorded. Recording and parsing mirror each
 * other: an option left out of the record has to be one for which the parser supplies the same
 * value.
 */
#include "engine/action/StreamtraceActions.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"
#include "engine/macro/ValueScan.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include <cstdio>
#include <vector>

namespace {

// The members are filled by position, so the order here must follow the declaration of
// StreamTraceDefault_s.
StreamTraceDefault_s ToDefault(const StreamtracePosition &P) {
  return {P.Type, P.Direction, {P.X, P.Y, P.Z}, {P.X2, P.Y2, P.Z2}};
}

// Gives null for an operation without a keyword.
const char *StreamOperationWord(int32_t Op) {
  const char *word = nullptr;
  return EnumValueToString(Op, MacroOption_StreamTraceOperation, &word) ? word : nullptr;
}

// Each operation adds just the options it needs after its keyword; those not named here are
// recorded as the bare operation. The termination line is the one case that writes to the file
// again after the command itself.
Boolean_t RecordStreamtrace(int32_t Op, int32_t NumPts, const StreamtracePosition *Position,
                            int32_t RangeStart, int32_t RangeEnd, const double *TermLinePoints) {
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, MacroAction_STREAMTRACE, Op);
  if (Op == StreamOp_Add && Position) {
    // NUMPTS is left out for a single stream, since the parser starts from 1.
    if (NumPts > 1)
      TackOnIntOption(&cmd, NumPts, MacroOption_NUMPTS);
    // The position is compared with the live defaults, not the factory ones. Type decides between
    // the 2D and the 3D default.
    const FrameSetupStyle_s &setup = GlobalStyle.FrameSetup;
    const StreamTraceDefault_s &base =
        Position->Type == Stream_TwoDLine ? setup.Default2DStreamTrace : setup.Default3DStreamTrace;
    AppendString(&cmd, MakeStreamtraceOptions(ToDefault(*Position), base, false), true, false);
  } else if (Op == StreamOp_DeleteRange) {
    TackOnIntOption(&cmd, RangeStart, MacroOption_RANGESTART);
    TackOnIntOption(&cmd, RangeEnd, MacroOption_RANGEEND);
  } else if (Op == StreamOp_SetTerminationLine) {
    TackOnCommand(&cmd, MacroOption_RAWDATA, 2, false);
  }
  // The command line has to reach the file before its data: the pairs written below belong to the
  // RAWDATA keyword at its end.
  if (!FlushActionRecord(&cmd))
    return false;
  if (Op != StreamOp_SetTerminationLine)
    return true;
  // A negative count is treated as 0, so the conversion to size_t can't produce a huge vector.
  std::vector<RawXYPair_s> pairs(size_t(NumPts > 0 ? NumPts : 0));
  // The points are interleaved: pair 2 takes elements 4 and 5 as its x and y.
  for (size_t i = 0; i < pairs.size(); i++)
    pairs[i] = {TermLinePoints[2 * i], TermLinePoints[2 * i + 1]};
  if (!WriteRawXYPairs(MacroRecordFile, NumPts, pairs.data())) {
    ReportError("I/O Error when writing Stream Termination Line data");
    return false;
  }
  return true;
}

// The open group: none, STARTPOS or ALTSTARTPOS.
enum class PositionGroup { None, Start, Alt };

// X, Y or Z of the open group.
Boolean_t SetGroupCoordinate(PositionGroup Group, int32_t Option, double Value,
                             StreamtracePosition &Position) {
  if (Group == PositionGroup::None)
    return false;
  const Boolean_t start = Group == PositionGroup::Start;
  double *target = Option == MacroOption_X   ? (start ? &Position.X : &Position.X2)
                   : Option == MacroOption_Y ? (start ? &Position.Y : &Position.Y2)
                   : Option == MacroOption_Z ? (start ? &Position.Z : &Position.Z2)
                                             : nullptr;
  if (!target)
    return false;
  *target = Value;
  return true;
}

// STARTPOS or ALTSTARTPOS opening its group: the group; None (cursor left
// where it was) for any other option.
Boolean_t ScanGroupOpener(const char **Cursor, int32_t Line, const char *CommandText,
                          PositionGroup *Opened) {
  // Kept so the cursor can be put back when the keyword isn't a group opener, letting the ordinary
  // option scan read it again.
  const char *start = *Cursor;
  int32_t keyword = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  *Opened = PositionGroup::None;
  if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &keyword, &kind, false, true))
    return false;
  if (kind != SetValueCommandToken ||
      (keyword != MacroOption_STARTPOS && keyword != MacroOption_ALTSTARTPOS)) {
    *Cursor = start;
    return true;
  }
  // The group must open at once; otherwise the command fails quietly.
  if (SkipBlanks(Cursor) != '{')
    return false;
  ++*Cursor;
  *Opened = keyword == MacroOption_STARTPOS ? PositionGroup::Start : PositionGroup::Alt;
  return true;
}

// The initial values stand for options the command leaves out. Position is set by
// ParseStreamtraceCommand before scanning, because its defaults come from a function.
struct StreamtraceOptions_s {
  StreamtracePosition Position;
  int32_t NumPts = 1;
  int32_t RangeStart = 1;
  int32_t RangeEnd = 1;
};

// One option outside a group.
Boolean_t TakePlainOption(const ActionOption_s &Option, int32_t Line, const char *CommandText,
                          StreamtraceOptions_s &Out) {
  switch (Option.Option) {
  case MacroOption_DIRECTION:
    Out.Position.Direction = int32_t(Option.IValue);
    return true;
  case MacroOption_STREAMTYPE:
    Out.Position.Type = int32_t(Option.IValue);
    return true;
  case MacroOption_NUMPTS:
    // The range is checked on the scanned value, before it is narrowed to int32_t. A count of 0 is
    // refused and MaxStreamtraces itself is accepted.
    if (Option.IValue < 1 || Option.IValue > MaxStreamtraces) {
      ReportActionMessage("NumPts parameter out of range", Line, CommandText);
      return false;
    }
    Out.NumPts = int32_t(Option.IValue);
    return true;
  case MacroOption_RANGESTART:
    Out.RangeStart = int32_t(Option.IValue);
    return true;
  case MacroOption_RANGEEND:
    Out.RangeEnd = int32_t(Option.IValue);
    return true;
  default:
    ReportActionInvalidOption(MacroAction_STREAMTRACE, Option.Option, Line, CommandText);
    return false;
  }
}

// Keeps track of the open group while it reads. For STARTPOS { X = 1 Y = 2 } NUMPTS = 5, the
// opener selects Start, 1 and 2 go to Position.X and Position.Y, the brace closes the group, and
// NUMPTS then reaches TakePlainOption.
Boolean_t ScanStreamtraceOptions(const char **Cursor, int32_t Line, const char *CommandText,
                                 StreamtraceOptions_s &Out) {
  PositionGroup group = PositionGroup::None;
  while (!AtActionCommandEnd(Cursor)) {
    // A closing brace is no option, so it must be consumed before either scanner sees it.
    if (**Cursor == '}') {
      ++*Cursor;
      group = PositionGroup::None;
      continue;
    }
    PositionGroup opened = PositionGroup::None;
    if (!ScanGroupOpener(Cursor, Line, CommandText, &opened))
      return false;
    if (opened != PositionGroup::None) {
      group = opened;
      continue;
    }
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_STREAMTRACE, option))
      return false;
    // Inside a group only X, Y and Z are accepted; NUMPTS before the closing brace is reported as
    // invalid.
    if (group != PositionGroup::None) {
      if (!SetGroupCoordinate(group, option.Option, option.DValue, Out.Position)) {
        ReportActionInvalidOption(MacroAction_STREAMTRACE, option.Option, Line, CommandText);
        return false;
      }
    } else if (!TakePlainOption(option, Line, CommandText, Out)) {
      return false;
    }
  }
  return true;
}

} // namespace

Boolean_t Action_Streamtrace(int32_t Op, int32_t NumPts, const StreamtracePosition *Position,
                             int32_t RangeStart, int32_t RangeEnd, ArbParam_t Reserved,
                             const double *TermLinePoints) {
  LogActionWithArg("Streamtrace", StreamOperationWord(Op));
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Action_Streamtrace %d", int(Op));
  // Relies on StreamOp_Add being the lowest and StreamOp_ResetDeltaTime the highest operation. A
  // value outside returns before any state changes or a redraw is requested.
  if (Op < StreamOp_Add || Op > StreamOp_ResetDeltaTime)
    return false;
  Boolean_t ok = false;
  if (Op == StreamOp_SetTerminationLine)
    ok = SetStreamTermLine(NumPts, TermLinePoints);
  else
    ok = StreamtraceOperation(Op, NumPts, Position, RangeStart, RangeEnd, Reserved != 0);
  // Requested even if the operation failed.
  GetStyleServices().SetRedrawPending(true);
  // While a restricted file is processed, the operation neither notifies listeners nor gets
  // recorded.
  if (ProcessingRestrictedFile)
    return ok;
  // Listeners are told of failed operations as well; the success test comes after this and guards
  // the recording alone.
  GetStyleServices().BroadcastStateChange(StateChange_StreamtracesChanged, Op);
  if (!ok || !ActionRecording())
    return ok;
  return RecordStreamtrace(Op, NumPts, Position, RangeStart, RangeEnd, TermLinePoints);
}

Boolean_t ParseStreamtraceCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                  RawDataBlock_s *RawData) {
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_StreamTraceOperation, &op))
    return false;
  // This operation takes its points from the raw block and returns before the option scan.
  if (op == StreamOp_SetTerminationLine) {
    if (!RawData || RawData->Kind != RawData_XYPairs) {
      ReportActionMessage("\"RAWDATA\" missing from STREAMTRACE Command.", Line, CommandText);
      return false;
    }
    std::vector<double> points;
    // Flattens the pairs into the layout SetStreamTermLine is given: (1, 2) and (3, 4) become 1,
    // 2, 3, 4. Count stays the number of pairs, half the length of the vector.
    for (int32_t i = 0; i < RawData->Count; i++)
      points.insert(points.end(), {RawData->Data.XYPairs[i].X, RawData->Data.XYPairs[i].Y});
    return Action_Streamtrace(op, RawData->Count, nullptr, 1, 1, 0, points.data());
  }
  StreamtraceOptions_s options;
  options.Position = DefaultStreamtracePosition();
  if (!ScanStreamtraceOptions(Cursor, Line, CommandText, options))
    return false;
  return Action_Streamtrace(op, options.NumPts, &options.Position, options.RangeStart,
                            options.RangeEnd, 0, nullptr);
}
