/*
 * Carries out the commands that create, copy, transform, rename and delete zones, rename variables
 * and manage XY maps, and parses their macro text. A parser collects options into defaults,
 * refuses a command that lacks a required one and calls an action. The action passes the work to
 * the data or frame layer, asks for a redraw where it is its task, and records an equivalent
 * command after success. Single zone, variable and map numbers count from 1 in commands and
 * records and are lowered by one at the call into the layer below. Sets read from text stay owned
 * by the parser's OwnedActionSet_s; the actions only borrow them.
 */
#include "engine/action/ZoneActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/data/ZoneCreate.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/frame/ZoneDelete.h"
#include "engine/framecore/FrameCore.h"
#include "engine/geom/Geometry.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/settings/StyleServices.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pi / 180. Commands and records give angles in degrees, while Rotate2D takes radians.
constexpr double DegreesToRadians = 0.017453292519943295;
constexpr int32_t MouseMode_CreateRectangularZone = 27;
constexpr int32_t MouseMode_CreateCircularZone = 28;

// Only sets the pending flag; nothing is drawn here.
void MarkRedrawPending() {
  GetStyleServices().SetRedrawPending(true);
}

// Recording being off counts as success, because callers return this result as their own.
Boolean_t RecordWithSet(int32_t Action, const Set_s *Set) {
  if (!ActionRecording())
    return true;
  return RecordActionCommandWithSet(Action, Set);
}

// Common body of the two shift actions. ToBottom selects the log text, the direction and the
// recorded command together, so the three cannot disagree.
Boolean_t Shift(const Set_s *Maps, Boolean_t ToBottom) {
  LogAction(ToBottom ? "ShiftXYMapsToBottom" : "ShiftXYMapsToTop");
  if (!ShiftXYMaps(Maps, ToBottom))
    return false;
  MarkRedrawPending();
  return RecordWithSet(ToBottom ? MacroAction_SHIFTXYMAPSTOBOTTOM : MacroAction_SHIFTXYMAPSTOTOP,
                       Maps);
}

} // namespace

// ---- Zones -----------------------------------------------------------------------

Boolean_t Action_DeleteZones(const Set_s *Zones) {
  LogAction("DeleteZones");
  if (!DeleteZones(Zones))
    return false;
  // The set is recorded as it was given, so its numbers are those from before the deletion, which
  // is what a replay needs.
  return RecordWithSet(MacroAction_DELETEZONES, Zones);
}

Boolean_t Action_CreateRectangularZone(int32_t IMax, int32_t JMax, int32_t KMax, double X1,
                                       double Y1, double Z1, double X2, double Y2, double Z2,
                                       int32_t DataType) {
  LogAction("CreateRectangularZone");
  // The mouse mode is changed before the zone is made, so it stays changed even when creation
  // fails.
  GetWorkAreaServices().SetMouseMode(MouseMode_CreateRectangularZone);
  if (!CreateRectangularZone(IMax, JMax, KMax, X1, Y1, Z1, X2, Y2, Z2, FieldDataType_e(DataType),
                             true))
    return false;
  // The lambda holds its arguments by reference and so must run before this call returns. Every
  // option is written, even one equal to the parser's default, so the record does not depend on
  // those defaults.
  return RecordActionWithOptions(MacroAction_CREATERECTANGULARZONE, [&](char **cmd) {
    TackOnIntOption(cmd, IMax, MacroOption_IMAX);
    TackOnIntOption(cmd, JMax, MacroOption_JMAX);
    TackOnIntOption(cmd, KMax, MacroOption_KMAX);
    const struct {
      double Value;
      int32_t Option;
    } corners[] = {{X1, MacroOption_X1}, {Y1, MacroOption_Y1}, {Z1, MacroOption_Z1},
                   {X2, MacroOption_X2}, {Y2, MacroOption_Y2}, {Z2, MacroOption_Z2}};
    for (const auto &corner : corners)
      TackOnDoubleOption(cmd, corner.Value, corner.Option);
    TackOnDataType(cmd, DataType);
  });
}

Boolean_t Action_CreateCircularZone(int32_t IMax, int32_t JMax, int32_t KMax, double X, double Y,
                                    double Radius, double Z1, double Z2, int32_t DataType) {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Action_CreateCircularZone");
  GetWorkAreaServices().SetMouseMode(MouseMode_CreateCircularZone);
  if (!CreateCircularZone(IMax, JMax, KMax, X, Y, Radius, Z1, Z2, FieldDataType_e(DataType)))
    return false;
  return RecordActionWithOptions(MacroAction_CREATECIRCULARZONE, [&](char **cmd) {
    // The order of the options is free: ScanZoneShapeOptions matches them by keyword when the
    // command is read back.
    TackOnIntOption(cmd, IMax, MacroOption_IMAX);
    TackOnIntOption(cmd, JMax, MacroOption_JMAX);
    TackOnIntOption(cmd, KMax, MacroOption_KMAX);
    TackOnDoubleOption(cmd, X, MacroOption_X);
    TackOnDoubleOption(cmd, Y, MacroOption_Y);
    TackOnDoubleOption(cmd, Z1, MacroOption_Z1);
    TackOnDoubleOption(cmd, Z2, MacroOption_Z2);
    TackOnDoubleOption(cmd, Radius, MacroOption_RADIUS);
    TackOnDataType(cmd, DataType);
  });
}

// XYValues holds X and Y in turn, two doubles for each point: 1, 2, 3, 4 with NumPoints 2 becomes
// (1, 2) and (3, 4). The caller must supply 2 * NumPoints values.
Boolean_t Action_CreateSimpleXYZone(int32_t NumPoints, const double *XYValues, int32_t DataType) {
  LogAction("CreateSimpleXYZone");
  // A negative count gives empty lists, so the loop reads nothing from XYValues. The count itself
  // still goes to CreateSimpleXYZone unchanged.
  std::vector<Point2_s> points(size_t(NumPoints > 0 ? NumPoints : 0));
  // The same pairs in the type that WriteRawXYPairs takes.
  std::vector<RawXYPair_s> pairs(points.size());
  for (size_t i = 0; i < points.size(); i++) {
    points[i] = {XYValues[2 * i], XYValues[2 * i + 1]};
    pairs[i] = {XYValues[2 * i], XYValues[2 * i + 1]};
  }
  if (!CreateSimpleXYZone(NumPoints, points.data(), FieldDataType_e(DataType)))
    return false;
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_CREATESIMPLEXYZONE, 1, false);
  TackOnDataType(&cmd, DataType);
  // RAWDATA must be the last word, and the command must be flushed before the pairs, because they
  // go straight to MacroRecordFile behind it.
  TackOnCommand(&cmd, MacroOption_RAWDATA, 2, false);
  if (!FlushActionRecord(&cmd))
    return false;
  // The zone already exists at this point, so a false result from here on means that only the
  // recording failed.
  if (!WriteRawXYPairs(MacroRecordFile, NumPoints, pairs.data())) {
    ReportError("I/O Error when writing XY-Values");
    return false;
  }
  return true;
}

Boolean_t Action_DuplicateZone(int32_t Zone, const IndexRange_t &IRange, const IndexRange_t &JRange,
                               const IndexRange_t &KRange) {
  LogAction("DuplicateZone");
  if (!DuplicateZone(Zone - 1, &IRange, &JRange, &KRange))
    return false;
  MarkRedrawPending();
  // All three ranges are recorded, including those the command left at their starting values.
  return RecordActionWithOptions(MacroAction_DUPLICATEZONE, [&](char **cmd) {
    TackOnIntOption(cmd, Zone, MacroOption_SOURCEZONE);
    TackOnIndexRangeGroup(cmd, MacroOption_IRANGE, IRange);
    TackOnIndexRangeGroup(cmd, MacroOption_JRANGE, JRange);
    TackOnIndexRangeGroup(cmd, MacroOption_KRANGE, KRange);
  });
}

Boolean_t Action_CreateMirrorZone(const Set_s *Zones, char MirrorVar) {
  LogAction("CreateMirrorZone");
  const Boolean_t ok = CreateMirrorZones(Zones, MirrorVar);
  // Stands before the test of ok, so a redraw is requested after a failure too. Only a success is
  // recorded.
  MarkRedrawPending();
  if (!ok || !ActionRecording())
    return ok;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_CREATEMIRRORZONES, 1, false);
  TackOnStyleSet(&cmd, Zones, MacroOption_SOURCEZONES);
  // The record takes a string, so the single character gets its own terminator.
  const char axis[2] = {MirrorVar, '\0'};
  TackOnStyleString(&cmd, axis, MacroOption_MIRRORVAR, true);
  return FlushActionRecord(&cmd);
}

Boolean_t Action_PolarToRectangular(const Set_s *Zones) {
  LogAction("PolarToRectangular");
  if (!PolarToRectangular(Zones))
    return false;
  MarkRedrawPending();
  return RecordWithSet(MacroAction_POLARTORECTANGULAR, Zones);
}

Boolean_t Action_Rotate2D(const Set_s *Zones, double Angle, double X, double Y) {
  LogAction("Rotate2D");
  // Only this call sees radians. The record below keeps Angle in degrees, so a replay converts the
  // same number once: 90 becomes about 1.5708.
  if (!Rotate2D(Zones, Angle * DegreesToRadians, X, Y))
    return false;
  MarkRedrawPending();
  return RecordActionWithOptions(MacroAction_ROTATE2D, [&](char **cmd) {
    TackOnDegreesOption(cmd, Angle, MacroOption_ANGLE);
    TackOnDoubleOption(cmd, X, MacroOption_X);
    TackOnDoubleOption(cmd, Y, MacroOption_Y);
    TackOnStyleSet(cmd, Zones, MacroOption_ZONELIST);
  });
}

Boolean_t Action_AverageCellCenterData(const Set_s *Zones, const Set_s *Vars) {
  LogAction("AverageCellCenterData");
  if (!AverageCellCenterData(Zones, Vars))
    return false;
  MarkRedrawPending();
  return RecordActionWithOptions(MacroAction_AVERAGECELLCENTERDATA, [&](char **cmd) {
    TackOnStyleSet(cmd, Zones, MacroOption_ZONELIST);
    TackOnStyleSet(cmd, Vars, MacroOption_VARLIST);
  });
}

namespace {

// A name of the data set as text ("" for none), to tell whether a rename
// changed it.
std::string NameText(const char *Name) {
  return Name ? std::string(Name) : std::string();
}

// Number is the 1-based number from the command; NumberOption says whether it is written as VAR or
// ZONE.
Boolean_t RecordRename(int32_t Action, int32_t NumberOption, int32_t Number, const char *Name) {
  return RecordActionWithOptions(Action, [&](char **cmd) {
    TackOnIntOption(cmd, Number, NumberOption);
    TackOnStyleString(cmd, Name, MacroOption_NAME, true);
  });
}

} // namespace

Boolean_t Action_RenameVar(int32_t Var, const char *Name) {
  LogActionWithArg("RenameVar", Name);
  if (!VerifyCurFrameHasDataSet("Rename a Variable"))
    return false;
  DataSet_s *dataSet = CurFrame->DataSet;
  // The test for numbers below 1 comes first, so InSet is not asked about a negative member. A
  // data set without an EnabledVars set has no variable that can be renamed.
  if (Var < 1 || !dataSet->EnabledVars || !InSet(dataSet->EnabledVars, Var - 1)) {
    ReportError("Cannot rename variable.  Invalid Variable Number");
    return false;
  }
  // The UniqueHeapString releases the string from GetVarName at the end of this statement, so the
  // text has to be copied for the comparison after the rename.
  const std::string before = NameText(UniqueHeapString(GetVarName(dataSet, Var - 1)).get());
  if (!SetVarName(dataSet, Var - 1, Name ? Name : ""))
    return false;
  // The name it had (once trimmed) changes nothing: the data set still
  // matches its files.
  if (NameText(UniqueHeapString(GetVarName(dataSet, Var - 1)).get()) != before) {
    // Legends, axis titles and data labels show variable names.
    MarkRedrawPending();
    // Dialogs and add-ons that list variable names refresh on this, whoever
    // renamed; it marks the data set modified.
    GetStyleServices().BroadcastStateChange(StateChange_VarNameChanged, 0);
  }
  // Recorded even when the name stayed the same; the comparison above decides only about the
  // redraw and the announcement.
  return RecordRename(MacroAction_RENAMEDATASETVAR, MacroOption_VAR, Var, Name);
}

Boolean_t Action_RenameZone(int32_t Zone, const char *Name) {
  LogActionWithArg("RenameZone", Name);
  if (!VerifyCurFrameHasDataSet("Rename a Zone"))
    return false;
  DataSet_s *dataSet = CurFrame->DataSet;
  // Must pass before Zones[Zone - 1] is touched: a number that names no enabled zone would
  // otherwise be used as an index.
  if (Zone < 1 || !dataSet->EnabledZones || !InSet(dataSet->EnabledZones, Zone - 1)) {
    ReportError("Cannot rename zone.  Invalid Zone Number");
    return false;
  }
  // Copied before SetZoneName runs, because the name belongs to the data set and is read again
  // from there for the comparison.
  const std::string before = NameText(dataSet->Zones[Zone - 1].Name);
  if (!SetZoneName(dataSet, Zone - 1, Name ? Name : ""))
    return false;
  // The name it had (once trimmed) changes nothing: the data set still
  // matches its files.
  if (NameText(dataSet->Zones[Zone - 1].Name) != before) {
    // Legends show zone names (an XY-map's &ZN&). The announcement marks
    // the data set modified.
    MarkRedrawPending();
    GetStyleServices().BroadcastStateChange(StateChange_ZoneNameChanged, 0);
  }
  return RecordRename(MacroAction_RENAMEDATASETZONE, MacroOption_ZONE, Zone, Name);
}

// ---- XY maps -----------------------------------------------------------------------

Boolean_t Action_CopyXYMap(int32_t SourceMap, int32_t DestMap) {
  LogAction("CopyXYMap");
  if (!CopyXYMap(SourceMap - 1, DestMap - 1))
    return false;
  MarkRedrawPending();
  // The recorded command is DUPLICATEXYMAP, which ParseDuplicateXYMapCommand reads back into this
  // action.
  return RecordActionWithOptions(MacroAction_DUPLICATEXYMAP, [&](char **cmd) {
    TackOnIntOption(cmd, SourceMap, MacroOption_SOURCEMAP);
    TackOnIntOption(cmd, DestMap, MacroOption_DESTINATIONMAP);
  });
}

Boolean_t Action_CreateXYMap() {
  LogAction("CreateXYMap");
  // Having no current frame is reported with the same message as a frame in another mode.
  if (!CurFrame || CurFrame->FrameMode != Frame_XY) {
    ReportError("Frame mode must be XY to use this command");
    return false;
  }
  if (!AddXYMapToFrame(CurFrame, nullptr, true))
    return false;
  MarkRedrawPending();
  // A map added while a restricted file is being processed is not recorded by itself.
  if (!ActionRecording() || ProcessingRestrictedFile)
    return true;
  return RecordActionCommand(MacroAction_CREATEXYMAP);
}

// A null Maps stands for all maps of the current frame.
Boolean_t Action_DeleteXYMaps(const Set_s *Maps) {
  LogAction("DeleteXYMaps");
  GetActionServices().ClearPickList();
  // The working set gives both cases one form: the members of Maps or, with null and NumXYMaps 3,
  // the members 0, 1 and 2.
  Set_pa work = AllocSet(false);
  if (!work) {
    ReportError("Out of memory");
    return false;
  }
  if (Maps)
    CopySet(work, Maps, false);
  else if (CurFrame)
    for (int32_t map = 0; map < CurFrame->NumXYMaps; map++)
      AddToSet(work, map, false);
  // The members are listed in ascending order first, so the working set can be released before any
  // map is deleted.
  std::vector<int32_t> members;
  for (int32_t m = GetNextMember(work, -1); m >= 0; m = GetNextMember(work, m))
    members.push_back(m);
  DeallocSet(&work);
  // Deletes from the highest number down, so that removing a map cannot change the numbers of
  // those still to go. For members 1 and 3, deleting 1 first could leave the old map 3 at number
  // 2.
  for (auto m = members.rbegin(); m != members.rend(); ++m)
    DeleteXYMapFromFrame(CurFrame, *m);
  MarkRedrawPending();
  // Inside a layout or stylesheet the deletion belongs to reading the file,
  // which is recorded as a whole.
  if (ProcessingRestrictedFile)
    return true;
  // Records Maps and not the working set, so a null argument is passed on as null and not as a
  // list of maps.
  return RecordWithSet(MacroAction_DELETEXYMAPS, Maps);
}

Boolean_t Action_ShiftXYMapsToTop(const Set_s *Maps) {
  return Shift(Maps, false);
}

Boolean_t Action_ShiftXYMapsToBottom(const Set_s *Maps) {
  return Shift(Maps, true);
}

// ---- Parsers -----------------------------------------------------------------------

namespace {

// The positional set of a command; Message when it is missing or bad
// (Optional: nothing after the command word is no set).
Boolean_t ScanPositionalSet(const char **Cursor, int32_t Line, const char *CommandText,
                            const char *Message, Boolean_t Optional, OwnedActionSet_s &Set) {
  // Success without touching Set. A missing set that is not optional goes on to the scan below,
  // whose failure produces Message.
  if (AtActionCommandEnd(Cursor) && Optional)
    return true;
  Set_pa set = nullptr;
  if (!ScanMacroSet(Cursor, MacroOption_ZONELIST, Line, CommandText, false, &set)) {
    // Set takes ownership only after a successful scan, so whatever a failed one left behind is
    // released here.
    DeallocSet(&set);
    ReportActionMessage(Message, Line, CommandText);
    return false;
  }
  // From here on Set owns the scanned set, and the caller needs no cleanup on its return paths.
  Set.Take(set);
  return true;
}

// The value of a DATATYPE option: one of its enumerated words.
int32_t DataTypeValue(const ActionOption_s &Option) {
  return int32_t(Option.IValue);
}

} // namespace

Boolean_t ParseZoneSetCommand(const char **Cursor, int32_t Line, const char *CommandText,
                              int32_t Action) {
  // Action chooses the error text here and the action below. Anything but DELETEZONES is treated
  // as POLARTORECTANGULAR, so callers must pass one of these two.
  const char *message =
      Action == MacroAction_DELETEZONES ? "Bad or Missing zoneset" : "Bad or Missing ZoneList";
  OwnedActionSet_s zones;
  if (!ScanPositionalSet(Cursor, Line, CommandText, message, false, zones))
    return false;
  return Action == MacroAction_DELETEZONES ? Action_DeleteZones(zones.Set)
                                           : Action_PolarToRectangular(zones.Set);
}

Boolean_t ParseDuplicateZoneCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // -1 marks a zone number that was not given.
  int32_t zone = -1;
  // What a range keeps when its group is absent; the three groups are optional and may come in any
  // order.
  IndexRange_t ranges[3] = {{0, -1, 0}, {0, -1, 0}, {0, -1, 0}};
  while (!AtActionCommandEnd(Cursor)) {
    int32_t keyword = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    // Remembered because the keyword is read ahead here: only a range keyword is handled by this
    // loop itself, and any other option has to be scanned again from its beginning.
    const char *start = *Cursor;
    if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &keyword, &kind, false, true))
      return false;
    // Index into ranges, or -1 for a keyword that opens no range group.
    const int32_t group = keyword == MacroOption_IRANGE   ? 0
                          : keyword == MacroOption_JRANGE ? 1
                          : keyword == MacroOption_KRANGE ? 2
                                                          : -1;
    if (kind == SetValueCommandToken && group >= 0) {
      if (SkipBlanks(Cursor) != '{')
        return false;
      // Steps over the brace, so ScanIndexRangeGroup starts inside the group.
      ++*Cursor;
      if (!ScanIndexRangeGroup(Cursor, Line, CommandText, MacroAction_DUPLICATEZONE, ranges[group]))
        return false;
      continue;
    }
    *Cursor = start;
    // The cursor is back at the start of the option, so the general scanner sees its keyword as
    // well as its value.
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_DUPLICATEZONE, option))
      return false;
    if (option.Option != MacroOption_SOURCEZONE) {
      ReportActionInvalidOption(MacroAction_DUPLICATEZONE, option.Option, Line, CommandText);
      return false;
    }
    zone = int32_t(option.IValue);
  }
  if (zone == -1)
    return ReportActionMissingOptions("ZONE=", MacroAction_DUPLICATEZONE, Line, CommandText);
  return Action_DuplicateZone(zone, ranges[0], ranges[1], ranges[2]);
}

Boolean_t ParseCreateMirrorZonesCommand(const char **Cursor, int32_t Line,
                                        const char *CommandText) {
  OwnedActionSet_s zones;
  Boolean_t haveZones = false;
  // The axis used when MIRRORVAR is left out.
  char axis = 'X';
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_CREATEMIRRORZONES, option))
      return false;
    if (option.Option == MacroOption_SOURCEZONES) {
      // Moves the scanned set into zones and keeps haveZones for the check after the loop.
      if (!TakeSetOnce(option, zones, haveZones, "SourceZones", Line, CommandText))
        return false;
    } else if (option.Option == MacroOption_MIRRORVAR) {
      // Only the first character counts, and the test for empty text keeps the index valid.
      axis = option.Text.empty() ? 'X' : option.Text[0];
    } else {
      ReportActionInvalidOption(MacroAction_CREATEMIRRORZONES, option.Option, Line, CommandText);
      return false;
    }
  }
  // The mirror command has no default for its zones, unlike the axis.
  if (!haveZones)
    return ReportActionMissingOptions("SOURCEZONES=", MacroAction_CREATEMIRRORZONES, Line,
                                      CommandText);
  return Action_CreateMirrorZone(zones.Set, axis);
}

namespace {

// IMAX, JMAX, KMAX, the doubles named in Doubles and DATATYPE.
struct ZoneShapeOption {
  // The option keyword that selects this entry.
  int32_t Option;
  // Points at a variable of the calling parser, which must outlive the scan. It is written only
  // when the option occurs, so the caller's starting value serves as the default.
  double *Value;
};

// Shared option loop of the rectangular and circular zone parsers. The caller sets Max, the
// doubles and DataType to their defaults beforehand; an option that occurs overwrites its value,
// so the last of several equal options wins. On failure some values may already have been changed.
Boolean_t ScanZoneShapeOptions(const char **Cursor, int32_t Line, const char *CommandText,
                               int32_t Action, int32_t Max[3], const ZoneShapeOption *Doubles,
                               size_t NumDoubles, int32_t *DataType) {
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, Action, option))
      return false;
    Boolean_t known = true;
    if (option.Option == MacroOption_IMAX)
      Max[0] = int32_t(option.IValue);
    else if (option.Option == MacroOption_JMAX)
      Max[1] = int32_t(option.IValue);
    else if (option.Option == MacroOption_KMAX)
      Max[2] = int32_t(option.IValue);
    else if (option.Option == MacroOption_DATATYPE)
      *DataType = DataTypeValue(option);
    else {
      // Options outside the common four are looked up in the caller's table, so X1 is accepted for
      // a rectangular zone but refused for a circular one.
      known = false;
      for (size_t i = 0; i < NumDoubles; i++)
        if (Doubles[i].Option == option.Option) {
          *Doubles[i].Value = option.DValue;
          known = true;
        }
    }
    if (!known) {
      ReportActionInvalidOption(Action, option.Option, Line, CommandText);
      return false;
    }
  }
  return true;
}

} // namespace

Boolean_t ParseCreateRectangularZoneCommand(const char **Cursor, int32_t Line,
                                            const char *CommandText) {
  // Defaults for a single point in each direction and corners (0, 0, 0) and (1, 1, 1). IMAX=10
  // with X2=5 asks for 10 x 1 x 1 points and corners (0, 0, 0) and (5, 1, 1).
  int32_t max[3] = {1, 1, 1};
  double x1 = 0.0, y1 = 0.0, z1 = 0.0, x2 = 1.0, y2 = 1.0, z2 = 1.0;
  int32_t dataType = FieldDataType_Float;
  // Ties each keyword to the local it fills, so a new double option needs only another entry here
  // and its use in the action call.
  const ZoneShapeOption doubles[] = {{MacroOption_X1, &x1}, {MacroOption_Y1, &y1},
                                     {MacroOption_Z1, &z1}, {MacroOption_X2, &x2},
                                     {MacroOption_Y2, &y2}, {MacroOption_Z2, &z2}};
  if (!ScanZoneShapeOptions(Cursor, Line, CommandText, MacroAction_CREATERECTANGULARZONE, max,
                            doubles, std::size(doubles), &dataType))
    return false;
  return Action_CreateRectangularZone(max[0], max[1], max[2], x1, y1, z1, x2, y2, z2, dataType);
}

Boolean_t ParseCreateCircularZoneCommand(const char **Cursor, int32_t Line,
                                         const char *CommandText) {
  // Defaults for one point in each direction, a center at the origin, radius 1 and Z from 0 to 1.
  int32_t max[3] = {1, 1, 1};
  double x = 0.0, y = 0.0, z1 = 0.0, z2 = 1.0, radius = 1.0;
  int32_t dataType = FieldDataType_Float;
  const ZoneShapeOption doubles[] = {{MacroOption_X, &x},
                                     {MacroOption_Y, &y},
                                     {MacroOption_Z1, &z1},
                                     {MacroOption_Z2, &z2},
                                     {MacroOption_RADIUS, &radius}};
  if (!ScanZoneShapeOptions(Cursor, Line, CommandText, MacroAction_CREATECIRCULARZONE, max, doubles,
                            std::size(doubles), &dataType))
    return false;
  return Action_CreateCircularZone(max[0], max[1], max[2], x, y, radius, z1, z2, dataType);
}

Boolean_t ParseCreateSimpleXYZoneCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                         RawData_pa RawData) {
  // The pairs arrive already read in RawData, so their absence or another kind is refused before
  // any option is looked at.
  if (!RawData || RawData->Kind != RawData_XYPairs) {
    ReportActionMessage("\"RAWDATA\" missing from CREATESIMPLEXYZONE Command.", Line, CommandText);
    return false;
  }
  int32_t dataType = FieldDataType_Float;
  Boolean_t haveOption = false;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (**Cursor != '@' || haveOption) {
      ReportInvalidSubOption(MacroAction_CREATESIMPLEXYZONE, Line, CommandText);
      return false;
    }
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_CREATESIMPLEXYZONE, option))
      return false;
    // Nothing to take from this option: its pairs are those in RawData.
    if (option.Option == MacroOption_RAWDATA)
      continue;
    if (option.Option != MacroOption_DATATYPE) {
      ReportInvalidSubOption(MacroAction_CREATESIMPLEXYZONE, Line, CommandText);
      return false;
    }
    // Makes the check at the top of the loop refuse a second DATATYPE.
    haveOption = true;
    dataType = DataTypeValue(option);
  }
  // Flattens the pairs into the alternating X, Y order that Action_CreateSimpleXYZone expects: (1,
  // 2), (3, 4) becomes 1, 2, 3, 4.
  std::vector<double> values;
  for (int32_t i = 0; i < RawData->Count; i++) {
    values.push_back(RawData->Data.XYPairs[i].X);
    values.push_back(RawData->Data.XYPairs[i].Y);
  }
  return Action_CreateSimpleXYZone(RawData->Count, values.data(), dataType);
}

Boolean_t ParseRotate2DCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  OwnedActionSet_s zones;
  // Used only by TakeSetOnce. It is not checked after the loop, so ZONELIST may be left out and
  // zones.Set then goes to the action as it was constructed.
  Boolean_t haveZones = false;
  // The angle starts at the marker because it is required, and 0 would be a valid angle. The
  // center has a usable default, the origin.
  double angle = UnsetActionDouble, x = 0.0, y = 0.0;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_ROTATE2D, option))
      return false;
    if (option.Option == MacroOption_ZONELIST) {
      if (!TakeSetOnce(option, zones, haveZones, "SourceZones", Line, CommandText))
        return false;
    } else if (option.Option == MacroOption_ANGLE)
      angle = option.DValue;
    else if (option.Option == MacroOption_X)
      x = option.DValue;
    else if (option.Option == MacroOption_Y)
      y = option.DValue;
    else {
      ReportActionInvalidOption(MacroAction_ROTATE2D, option.Option, Line, CommandText);
      return false;
    }
  }
  if (angle == UnsetActionDouble)
    return ReportActionMissingOptions("ANGLE=", MacroAction_ROTATE2D, Line, CommandText);
  return Action_Rotate2D(zones.Set, angle, x, y);
}

Boolean_t ParseAverageCellCenterDataCommand(const char **Cursor, int32_t Line,
                                            const char *CommandText) {
  // Both sets are optional: neither flag is checked after the loop, and a set not given reaches
  // the action as it was constructed.
  OwnedActionSet_s zones, vars;
  Boolean_t haveZones = false, haveVars = false;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_AVERAGECELLCENTERDATA,
                               option))
      return false;
    // Points at the flag that belongs to the option. A null pointer means an option that this
    // command does not take.
    Boolean_t *given = option.Option == MacroOption_ZONELIST  ? &haveZones
                       : option.Option == MacroOption_VARLIST ? &haveVars
                                                              : nullptr;
    if (!given) {
      ReportActionInvalidOption(MacroAction_AVERAGECELLCENTERDATA, option.Option, Line,
                                CommandText);
      return false;
    }
    // Comparing the pointer tells which option was read, and so which set and which name go with
    // the flag.
    const Boolean_t isZones = given == &haveZones;
    if (!TakeSetOnce(option, isZones ? zones : vars, *given, isZones ? "ZoneList" : "VarList", Line,
                     CommandText))
      return false;
  }
  return Action_AverageCellCenterData(zones.Set, vars.Set);
}

Boolean_t ParseRenameCommand(const char **Cursor, int32_t Line, const char *CommandText,
                             int32_t Action) {
  // One parser serves both rename commands. Action decides which number option is accepted, so
  // ZONE is refused when a variable is renamed and VAR when a zone is.
  const Boolean_t isVar = Action == MacroAction_RENAMEDATASETVAR;
  const int32_t numberOption = isVar ? MacroOption_VAR : MacroOption_ZONE;
  int32_t number = -1;
  std::string name;
  // Kept apart from the text, so NAME with an empty value counts as given and is not reported as
  // missing.
  Boolean_t haveName = false;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, Action, option))
      return false;
    if (option.Option == numberOption)
      number = int32_t(option.IValue);
    else if (option.Option == MacroOption_NAME) {
      name = option.Text;
      haveName = true;
    } else {
      ReportActionInvalidOption(Action, option.Option, Line, CommandText);
      return false;
    }
  }
  if (number == -1)
    return ReportActionMissingOptions(isVar ? "VAR=" : "ZONE=", Action, Line, CommandText);
  if (!haveName)
    return ReportActionMissingOptions("NAME=", Action, Line, CommandText);
  // TrimWhiteSpace works in place on a C string, so the text goes into a writable buffer with its
  // own terminator.
  std::vector<char> trimmed(name.begin(), name.end());
  trimmed.push_back('\0');
  TrimWhiteSpace(trimmed.data());
  std::string text = trimmed.data();
  // Cuts after trimming, so white space that is removed does not use up the 64 characters. A
  // trimmed name of 70 characters keeps its first 64.
  if (text.size() > 64)
    text.resize(64);
  return isVar ? Action_RenameVar(number, text.c_str()) : Action_RenameZone(number, text.c_str());
}

Boolean_t ParseDuplicateXYMapCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // -1 marks a map number not given. Both are required, and a single check after the loop covers
  // them, so their order does not matter.
  int32_t source = -1, dest = -1;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_DUPLICATEXYMAP, option))
      return false;
    if (option.Option == MacroOption_SOURCEMAP)
      source = int32_t(option.IValue);
    else if (option.Option == MacroOption_DESTINATIONMAP)
      dest = int32_t(option.IValue);
    else {
      ReportActionInvalidOption(MacroAction_DUPLICATEXYMAP, option.Option, Line, CommandText);
      return false;
    }
  }
  if (source == -1 || dest == -1) {
    ReportActionMessage("Missing source or destination map number", Line, CommandText);
    return false;
  }
  return Action_CopyXYMap(source, dest);
}

Boolean_t ParseXYMapSetCommand(const char **Cursor, int32_t Line, const char *CommandText,
                               int32_t Action) {
  // DELETEXYMAPS is the only one of the three commands that may come without a set, which then
  // leaves maps as constructed. The two shift commands are refused without one.
  const Boolean_t isDelete = Action == MacroAction_DELETEXYMAPS;
  OwnedActionSet_s maps;
  if (!ScanPositionalSet(Cursor, Line, CommandText, "Bad or Missing XYMapSet", isDelete, maps))
    return false;
  if (isDelete)
    return Action_DeleteXYMaps(maps.Set);
  // The remaining case is the shift to the bottom, so Action must be one of the three XY map
  // commands.
  return Action == MacroAction_SHIFTXYMAPSTOTOP ? Action_ShiftXYMapsToTop(maps.Set)
                                                : Action_ShiftXYMapsToBottom(maps.Set);
}
