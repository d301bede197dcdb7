#include "engine/action/DataOperationActions.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"
#include "engine/macro/ValueScan.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

Boolean_t DataOpNotAvailable() {
  ReportError("Action command not available yet.");
  return false;
}

// Fills only the empty members, so a caller may install a few services and leave the rest. Calling
// an empty std::function would throw std::bad_function_call; a filled one fails with a message
// instead.
DataOperationServices_s DataOpWithStandIns(DataOperationServices_s S) {
  if (!S.AlterData)
    S.AlterData = [](const char *, const Set_s *, const IndexRange_t &, const IndexRange_t &,
                     const IndexRange_t &, int32_t) { return DataOpNotAvailable(); };
  // ALTERDATA has a service of its own for the record. A set that provides AlterData but not this
  // member alters the data and then fails as soon as a macro is being recorded.
  if (!S.WriteAlterDataCommand)
    S.WriteAlterDataCommand = [](const char *, FILE *, const Set_s *, const IndexRange_t &,
                                 const IndexRange_t &, const IndexRange_t &,
                                 int32_t) { return DataOpNotAvailable(); };
  if (!S.CreateStreamZones)
    S.CreateStreamZones = [](Boolean_t) { return DataOpNotAvailable(); };
  if (!S.CreateIsoSurfaceZones)
    S.CreateIsoSurfaceZones = [] { return DataOpNotAvailable(); };
  if (!S.CreateSliceZone)
    S.CreateSliceZone = [] { return DataOpNotAvailable(); };
  if (!S.CreateFEBoundaryZone)
    S.CreateFEBoundaryZone = [](int32_t, Boolean_t) { return DataOpNotAvailable(); };
  if (!S.ExtractFromPolyline)
    S.ExtractFromPolyline = [](const RawXYZTriple_s *, int32_t, Boolean_t, Boolean_t, Boolean_t,
                               int32_t, Boolean_t, const char *) { return DataOpNotAvailable(); };
  if (!S.ExtractFromGeom)
    S.ExtractFromGeom = [](Boolean_t, Boolean_t, int32_t, Boolean_t, const char *) {
      return DataOpNotAvailable();
    };
  if (!S.LinearInterpolate)
    S.LinearInterpolate = [](const Set_s *, int32_t, const Set_s *, double, int32_t) {
      return DataOpNotAvailable();
    };
  if (!S.InverseDistInterpolate)
    S.InverseDistInterpolate = [](const Set_s *, int32_t, const Set_s *, double, double, int32_t,
                                  int32_t) { return DataOpNotAvailable(); };
  if (!S.Krig)
    S.Krig = [](const Set_s *, int32_t, const Set_s *, double, double, int32_t, int32_t, int32_t) {
      return DataOpNotAvailable();
    };
  // ParseTriangulateCommand passes null for the int32_t pointer, so an installed service has to
  // accept null there.
  if (!S.TriangulateZones)
    S.TriangulateZones = [](const Set_s *, Boolean_t, const Set_s *, Boolean_t, int32_t *, double) {
      return DataOpNotAvailable();
    };
  return S;
}

// The function-local static is built on first use, so other files can install services during
// static initialisation without depending on the order. The reference is to the live table, which
// an install replaces in place.
DataOperationServices_s &DataOpServices() {
  static DataOperationServices_s services = DataOpWithStandIns({});
  return services;
}

// The actions call this before they record, so the redraw stays pending even when writing the
// record fails.
void DataOpMarkRedrawPending() {
  GetStyleServices().SetRedrawPending(true);
}

// The head of an interpolation's record: the action word, SOURCEZONES
// (when given), DESTINATIONZONE and VARLIST (when given).
char *MakeInterpolateCommand(int32_t Action, const Set_s *SourceZones, int32_t DestZone,
                             const Set_s *Vars) {
  // The callers add the options of their own method to the returned string and then pass it to
  // FlushActionRecord, so the shared options come first in the record.
  char *cmd = nullptr;
  TackOnCommand(&cmd, Action, 1, false);
  TackOnStyleSet(&cmd, SourceZones, MacroOption_SOURCEZONES);
  TackOnIntOption(&cmd, DestZone, MacroOption_DESTINATIONZONE);
  TackOnStyleSet(&cmd, Vars, MacroOption_VARLIST);
  return cmd;
}

// For commands without options. With recording off there is nothing to write, and that counts as
// success.
Boolean_t RecordPlain(int32_t Action) {
  return ActionRecording() ? RecordActionCommand(Action) : true;
}

} // namespace

// The new set is completed before std::exchange puts it in place, so the table never holds an
// empty member. The returned set is complete as well, and a caller can restore it with another
// call.
DataOperationServices_s InstallDataOperationServices(DataOperationServices_s S) {
  return std::exchange(DataOpServices(), DataOpWithStandIns(std::move(S)));
}

// The reference shows later installs too, because the table is assigned in place; a caller that
// wants to keep the present set has to copy it.
const DataOperationServices_s &GetDataOperationServices() {
  return DataOpServices();
}

Boolean_t Action_AlterData(const char *Equation, const Set_s *Zones, const IndexRange_t &IRange,
                           const IndexRange_t &JRange, const IndexRange_t &KRange,
                           int32_t DataType) {
  LogActionWithArg("AlterData", Equation);
  const Boolean_t ok =
      DataOpServices().AlterData(Equation, Zones, IRange, JRange, KRange, DataType);
  // Marked whether or not the service succeeded, unlike in the other actions here. This covers a
  // service that changes some of the data before it fails.
  DataOpMarkRedrawPending();
  if (!ok || !ActionRecording())
    return ok;
  // The service writes the command straight to MacroRecordFile instead of having it built option
  // by option, so a failed write makes the action fail although the data has been altered.
  return DataOpServices().WriteAlterDataCommand(Equation, MacroRecordFile, Zones, IRange, JRange,
                                                KRange, DataType);
}

Boolean_t Action_CreateStreamZones(Boolean_t Concatenate) {
  LogAction("CreateStreamZones");
  if (!DataOpServices().CreateStreamZones(Concatenate))
    return false;
  DataOpMarkRedrawPending();
  // The lambda adds the options to the command that RecordActionWithOptions builds. It captures by
  // reference, so it has to run before this action returns.
  return RecordActionWithOptions(MacroAction_CREATESTREAMZONES, [&](char **cmd) {
    TackOnIntOption(cmd, Concatenate ? 1 : 0, MacroOption_CONCATENATE);
  });
}

Boolean_t Action_CreateIsoZones() {
  LogAction("CreateIsoZones");
  if (!DataOpServices().CreateIsoSurfaceZones())
    return false;
  DataOpMarkRedrawPending();
  return RecordPlain(MacroAction_CREATEISOZONES);
}

Boolean_t Action_Slice() {
  LogAction("Slice");
  if (!DataOpServices().CreateSliceZone())
    return false;
  DataOpMarkRedrawPending();
  return RecordPlain(MacroAction_CREATESLICEZONE);
}

Boolean_t Action_MakeFEBoundary(int32_t Zone, Boolean_t RemoveBlankedSurfaces) {
  LogAction("MakeFEBoundary");
  // The service counts zones from 0: Zone 3 goes in as index 2, while the record below writes
  // SOURCEZONE with 3.
  if (!DataOpServices().CreateFEBoundaryZone(Zone - 1, RemoveBlankedSurfaces))
    return false;
  DataOpMarkRedrawPending();
  return RecordActionWithOptions(MacroAction_CREATEFEBOUNDARY, [&](char **cmd) {
    TackOnIntOption(cmd, Zone, MacroOption_SOURCEZONE);
    TackOnIntOption(cmd, RemoveBlankedSurfaces ? 1 : 0, MacroOption_REMOVEBLANKEDSURFACES);
  });
}

Boolean_t Action_ExtractFromPolyline(const RawXYZTriple_s *Points, int32_t NumPoints,
                                     Boolean_t ExtractThroughVolume,
                                     Boolean_t ExtractLinePointsOnly, Boolean_t IncludeDistanceVar,
                                     int32_t NumPts, Boolean_t ExtractToFile,
                                     const char *FileName) {
  LogAction("ExtractFromPolyline");
  if (!DataOpServices().ExtractFromPolyline(Points, NumPoints, ExtractThroughVolume,
                                            ExtractLinePointsOnly, IncludeDistanceVar, NumPts,
                                            ExtractToFile, FileName))
    return false;
  DataOpMarkRedrawPending();
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_EXTRACTFROMPOLYLINE, 1, false);
  TackOnIntOption(&cmd, ExtractThroughVolume ? 1 : 0, MacroOption_EXTRACTTHROUGHVOLUME);
  TackOnIntOption(&cmd, ExtractLinePointsOnly ? 1 : 0, MacroOption_EXTRACTLINEPOINTSONLY);
  TackOnIntOption(&cmd, IncludeDistanceVar ? 1 : 0, MacroOption_INCLUDEDISTANCEVAR);
  TackOnIntOption(&cmd, NumPts, MacroOption_NUMPTS);
  TackOnIntOption(&cmd, ExtractToFile ? 1 : 0, MacroOption_EXTRACTTOFILE);
  // FNAME is recorded only together with EXTRACTTOFILE. A name given without that flag still
  // reaches the service but is left out of the record. With the flag set, FileName must not be
  // null; CheckExtractOptions sees to that for parsed commands.
  if (ExtractToFile)
    TackOnStyleString(&cmd, FileName, MacroOption_FNAME, true);
  // RAWDATA ends the options, and the points follow it in the file. The command has to be flushed
  // before WriteRawXYZTriples writes to MacroRecordFile, or the points would land ahead of the
  // command they belong to.
  TackOnCommand(&cmd, MacroOption_RAWDATA, 2, false);
  if (!FlushActionRecord(&cmd))
    return false;
  // By now the extraction is done and the command is written, so a failure here means an
  // incomplete record, not a failed extraction.
  const Boolean_t ok = WriteRawXYZTriples(MacroRecordFile, NumPoints, Points);
  if (!ok)
    ReportError("I/O Error when writing extract polyline data");
  return ok;
}

Boolean_t Action_ExtractFromGeometry(Boolean_t LinePointsOnly, Boolean_t IncludeDistanceVar,
                                     int32_t NumPts, Boolean_t ExtractToFile,
                                     const char *FileName) {
  LogAction("ExtractFromGeometry");
  // No geometry is named, neither to the service nor in the record, so the result of a playback
  // depends on what the service picks at that time.
  if (!DataOpServices().ExtractFromGeom(LinePointsOnly, IncludeDistanceVar, NumPts, ExtractToFile,
                                        FileName))
    return false;
  DataOpMarkRedrawPending();
  return RecordActionWithOptions(MacroAction_EXTRACTFROMGEOM, [&](char **cmd) {
    TackOnIntOption(cmd, LinePointsOnly ? 1 : 0, MacroOption_EXTRACTLINEPOINTSONLY);
    TackOnIntOption(cmd, IncludeDistanceVar ? 1 : 0, MacroOption_INCLUDEDISTANCEVAR);
    TackOnIntOption(cmd, NumPts, MacroOption_NUMPTS);
    TackOnIntOption(cmd, ExtractToFile ? 1 : 0, MacroOption_EXTRACTTOFILE);
    if (ExtractToFile)
      TackOnStyleString(cmd, FileName, MacroOption_FNAME, true);
  });
}

Boolean_t Action_LinearInterpolation(const Set_s *SourceZones, int32_t DestZone, const Set_s *Vars,
                                     double Const, int32_t Mode) {
  LogAction("LinearInterpolation");
  // Only the destination is shifted: DestZone 4 goes in as index 3. The zone and variable sets are
  // passed as they came, both here and to the record.
  if (!DataOpServices().LinearInterpolate(SourceZones, DestZone - 1, Vars, Const, Mode))
    return false;
  DataOpMarkRedrawPending();
  // Tested before the command string is built, so there is no string to release when no macro is
  // being recorded.
  if (!ActionRecording())
    return true;
  char *cmd = MakeInterpolateCommand(MacroAction_LINEARINTERPOLATE, SourceZones, DestZone, Vars);
  TackOnDoubleOption(&cmd, Const, MacroOption_LINEARINTERPCONST);
  TackOnIntOption(&cmd, Mode, MacroOption_LINEARINTERPMODE);
  return FlushActionRecord(&cmd);
}

Boolean_t Action_InvDistInterpolation(const Set_s *SourceZones, int32_t DestZone, const Set_s *Vars,
                                      double Exponent, double MinRadius, int32_t PtSelection,
                                      int32_t NumPoints) {
  LogAction("InvDistInterpolation");
  if (!DataOpServices().InverseDistInterpolate(SourceZones, DestZone - 1, Vars, Exponent, MinRadius,
                                               PtSelection, NumPoints))
    return false;
  DataOpMarkRedrawPending();
  if (!ActionRecording())
    return true;
  char *cmd =
      MakeInterpolateCommand(MacroAction_INVERSEDISTINTERPOLATE, SourceZones, DestZone, Vars);
  // The values of the method are written even where the command left them at their defaults, so
  // playback does not depend on the factory settings.
  TackOnDoubleOption(&cmd, Exponent, MacroOption_INVDISTEXPONENT);
  TackOnDoubleOption(&cmd, MinRadius, MacroOption_INVDISTMINRADIUS);
  TackOnIntOption(&cmd, PtSelection, MacroOption_INTERPPTSELECTION);
  TackOnIntOption(&cmd, NumPoints, MacroOption_INTERPNPOINTS);
  return FlushActionRecord(&cmd);
}

Boolean_t Action_Krig(const Set_s *SourceZones, int32_t DestZone, const Set_s *Vars, double Range,
                      double ZeroValue, int32_t Drift, int32_t PtSelection, int32_t NumPoints) {
  LogAction("Krig");
  // The arguments follow the order Range, ZeroValue, Drift, PtSelection, NumPoints. The last three
  // are all int32_t, so the compiler would not notice if two of them were swapped.
  if (!DataOpServices().Krig(SourceZones, DestZone - 1, Vars, Range, ZeroValue, Drift, PtSelection,
                             NumPoints))
    return false;
  DataOpMarkRedrawPending();
  if (!ActionRecording())
    return true;
  char *cmd = MakeInterpolateCommand(MacroAction_KRIG, SourceZones, DestZone, Vars);
  TackOnDoubleOption(&cmd, Range, MacroOption_KRIGRANGE);
  TackOnDoubleOption(&cmd, ZeroValue, MacroOption_KRIGZEROVALUE);
  TackOnIntOption(&cmd, Drift, MacroOption_KRIGDRIFT);
  TackOnIntOption(&cmd, PtSelection, MacroOption_INTERPPTSELECTION);
  TackOnIntOption(&cmd, NumPoints, MacroOption_INTERPNPOINTS);
  return FlushActionRecord(&cmd);
}

// NumCoincidentPts is handed to the service untouched and may be null. It is not an option of the
// command, so the record leaves it out.
Boolean_t Action_Triangulate(const Set_s *SourceZones, Boolean_t DoBoundary,
                             const Set_s *BoundaryZones, Boolean_t IncludeBoundaryPts,
                             int32_t *NumCoincidentPts, double TriangleKeepFactor) {
  LogAction("Triangulate");
  if (!DataOpServices().TriangulateZones(SourceZones, DoBoundary, BoundaryZones, IncludeBoundaryPts,
                                         NumCoincidentPts, TriangleKeepFactor))
    return false;
  DataOpMarkRedrawPending();
  return RecordActionWithOptions(MacroAction_TRIANGULATE, [&](char **cmd) {
    TackOnStyleSet(cmd, SourceZones, MacroOption_SOURCEZONES);
    // Written independently of USEBOUNDARY, so a boundary set given while the flag is off is still
    // kept in the record.
    TackOnStyleSet(cmd, BoundaryZones, MacroOption_BOUNDARYZONES);
    TackOnIntOption(cmd, DoBoundary ? 1 : 0, MacroOption_USEBOUNDARY);
    TackOnIntOption(cmd, IncludeBoundaryPts ? 1 : 0, MacroOption_INCLUDEBOUNDARYPTS);
    TackOnDoubleOption(cmd, TriangleKeepFactor, MacroOption_TRIANGLEKEEPFACTOR);
  });
}

// ---- Parsers -------------------------------------------------------------------------

Boolean_t ParseAlterDataOptions(const char **Cursor, int32_t Line, const char *CommandText,
                                std::string *Equation, Set_pa *Zones, IndexRange_t *IRange,
                                IndexRange_t *JRange, IndexRange_t *KRange, int32_t *DataType) {
  *Zones = nullptr;
  // Every output gets its starting value before anything is scanned, and *Zones stays null until
  // the whole command has been accepted, so a caller has no set to free after a failure. A set
  // already held in *Zones on entry would be lost, because the pointer is overwritten without
  // being freed. A range the command leaves out keeps {0, -1, 0}, and a missing DATATYPE keeps
  // 255.
  Equation->clear();
  *IRange = *JRange = *KRange = {0, -1, 0};
  *DataType = 255;
  // Holds the set while the options are scanned, so that the error returns below do not leak it.
  OwnedActionSet_s zones;
  Boolean_t haveEquation = false;
  // The zone set has no keyword. It is recognised by its bracket and only here, ahead of the
  // options; without it *Zones stays null.
  if (SkipBlanks(Cursor) == '[') {
    Set_pa set = nullptr;
    if (!ScanMacroSet(Cursor, MacroOption_ZONELIST, Line, CommandText, false, &set)) {
      // A failed scan may have left a partly built set, which no owner holds yet.
      DeallocSet(&set);
      ReportActionMessage("Invalid Zone Set", Line, CommandText);
      return false;
    }
    zones.Take(set);
  }
  while (!AtActionCommandEnd(Cursor)) {
    // The keyword is read ahead to find out whether it opens a range, which has its own syntax in
    // braces. For anything else the cursor goes back to start, so that ScanPlainActionOption can
    // read the option from its first character.
    const char *start = *Cursor;
    int32_t keyword = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &keyword, &kind, false, true))
      return false;
    IndexRange_t *range = keyword == MacroOption_IRANGE   ? IRange
                          : keyword == MacroOption_JRANGE ? JRange
                          : keyword == MacroOption_KRANGE ? KRange
                                                          : nullptr;
    // A range keyword without a value assignment is not taken here; it goes back to the general
    // scanner like any other option.
    if (kind == SetValueCommandToken && range) {
      if (SkipBlanks(Cursor) != '{') {
        ReportActionMessage("Expecting {", Line, CommandText);
        return false;
      }
      // The group scanner starts behind the brace and fills the range selected above, so IRANGE,
      // JRANGE and KRANGE may come in any order.
      ++*Cursor;
      if (!ScanIndexRangeGroup(Cursor, Line, CommandText, MacroAction_ALTERDATA, *range))
        return false;
      continue;
    }
    *Cursor = start;
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_ALTERDATA, option))
      return false;
    if (option.Option == MacroOption_DATATYPE)
      *DataType = int32_t(option.IValue);
    else if (option.Option == MacroOption_EQUATION) {
      // A repeated DATATYPE replaces the earlier value, but a second EQUATION is refused. The flag
      // is tested and not the text, so an empty equation counts as given, both here and in the
      // check after the loop.
      if (haveEquation) {
        ReportActionMessage("Only allowed One EQUATION= statement per ALTERDATA command", Line,
                            CommandText);
        return false;
      }
      haveEquation = true;
      *Equation = option.Text;
    } else {
      ReportActionInvalidOption(MacroAction_ALTERDATA, option.Option, Line, CommandText);
      return false;
    }
  }
  if (!haveEquation)
    return ReportActionMissingOptions("EQUATION==", MacroAction_ALTERDATA, Line, CommandText);
  *Zones = std::exchange(zones.Set, nullptr);
  // The set now belongs to the caller; zones was emptied in the same step so that it cannot free
  // the set at the end of the scope.
  return true;
}

Boolean_t ParseAlterDataCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  std::string equation;
  // The options parser stores the set directly in this owner, which keeps it alive through the
  // action and releases it on return. It is still empty at that point, as ParseAlterDataOptions
  // needs.
  OwnedActionSet_s zones;
  IndexRange_t ranges[3];
  int32_t dataType = 255;
  if (!ParseAlterDataOptions(Cursor, Line, CommandText, &equation, &zones.Set, &ranges[0],
                             &ranges[1], &ranges[2], &dataType))
    return false;
  return Action_AlterData(equation.c_str(), zones.Set, ranges[0], ranges[1], ranges[2], dataType);
}

Boolean_t ParseCreateStreamZonesCommand(const char **Cursor, int32_t Line,
                                        const char *CommandText) {
  Boolean_t concatenate = false;
  // A bare command is valid and does not concatenate.
  if (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_CREATESTREAMZONES, option))
      return false;
    // CONCATENATE is the only option, so anything that follows it fails the command before a zone
    // is created.
    if (option.Option != MacroOption_CONCATENATE || !AtActionCommandEnd(Cursor)) {
      ReportActionInvalidOption(MacroAction_CREATESTREAMZONES, option.Option, Line, CommandText);
      return false;
    }
    concatenate = option.IValue != 0;
  }
  return Action_CreateStreamZones(concatenate);
}

Boolean_t ParseCreateFEBoundaryCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t zone = -1;
  Boolean_t removeBlanked = false;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_CREATEFEBOUNDARY, option))
      return false;
    if (option.Option == MacroOption_SOURCEZONE)
      zone = int32_t(option.IValue);
    else if (option.Option == MacroOption_REMOVEBLANKEDSURFACES)
      removeBlanked = option.IValue != 0;
    else {
      ReportActionInvalidOption(MacroAction_CREATEFEBOUNDARY, option.Option, Line, CommandText);
      return false;
    }
  }
  // -1 means that no zone was read. Other values are not checked by this parser and go on to the
  // action, which passes Zone - 1 to the service.
  if (zone == -1)
    return ReportActionMissingOptions("SOURCEZONES=", MacroAction_CREATEFEBOUNDARY, Line,
                                      CommandText);
  return Action_MakeFEBoundary(zone, removeBlanked);
}

namespace {

// The options shared by EXTRACTFROMGEOM and EXTRACTFROMPOLYLINE.
struct ExtractOptions {
  Boolean_t ThroughVolume = false;
  // True by default, so a command without options passes the check for NUMPTS.
  Boolean_t LinePointsOnly = true;
  Boolean_t IncludeDistanceVar = false;
  Boolean_t ToFile = false;
  // Keeps a missing NUMPTS apart from a given 0. The parsers turn the marker into 0 only after
  // CheckExtractOptions has looked at it.
  int32_t NumPts = UnsetActionInteger;
  // Kept beside the name so that an FNAME with empty text still counts as given and a second FNAME
  // can be refused.
  Boolean_t HaveFileName = false;
  std::string FileName;
};

// Writes over Out option by option without resetting it, so Out has to arrive with its defaults.
// After a failure it may be partly filled and should not be used.
Boolean_t ScanExtractOptions(const char **Cursor, int32_t Line, const char *CommandText,
                             int32_t Action, ExtractOptions &Out) {
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, Action, option))
      return false;
    // Only the on/off options below read this; the others take the integer or the text.
    const Boolean_t flag = option.IValue != 0;
    switch (option.Option) {
    // The points of a polyline arrive already read, in the RawData argument of its parser, so the
    // keyword is merely passed over. The geometry command takes no points and refuses it.
    case MacroOption_RAWDATA:
      if (Action == MacroAction_EXTRACTFROMPOLYLINE)
        break;
      ReportActionInvalidOption(Action, option.Option, Line, CommandText);
      return false;
    case MacroOption_EXTRACTTHROUGHVOLUME:
      if (Action != MacroAction_EXTRACTFROMPOLYLINE) {
        ReportActionInvalidOption(Action, option.Option, Line, CommandText);
        return false;
      }
      Out.ThroughVolume = flag;
      break;
    case MacroOption_EXTRACTLINEPOINTSONLY:
      Out.LinePointsOnly = flag;
      break;
    case MacroOption_INCLUDEDISTANCEVAR:
      Out.IncludeDistanceVar = flag;
      break;
    case MacroOption_EXTRACTTOFILE:
      Out.ToFile = flag;
      break;
    case MacroOption_NUMPTS:
      Out.NumPts = int32_t(option.IValue);
      break;
    case MacroOption_FNAME:
      if (Out.HaveFileName) {
        ReportActionMessage("Extract FName specified twice", Line, CommandText);
        return false;
      }
      Out.HaveFileName = true;
      Out.FileName = option.Text;
      break;
    default:
      ReportActionInvalidOption(Action, option.Option, Line, CommandText);
      return false;
    }
  }
  return true;
}

// NUMPTS when only line points are not wanted, FNAME when extracting to a
// file.
Boolean_t CheckExtractOptions(const ExtractOptions &Options, Boolean_t NumPtsNeeded, int32_t Action,
                              int32_t Line, const char *CommandText) {
  // These checks wait until the whole command is read, because NUMPTS and FNAME may stand before
  // or after the options that make them necessary. An FNAME without EXTRACTTOFILE passes.
  if (NumPtsNeeded && Options.NumPts == UnsetActionInteger)
    return ReportActionMissingOptions("NUMPTS=", Action, Line, CommandText);
  if (Options.ToFile && !Options.HaveFileName)
    return ReportActionMissingOptions("FNAME=", Action, Line, CommandText);
  return true;
}

} // namespace

Boolean_t ParseExtractFromGeomCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  ExtractOptions options;
  if (!ScanExtractOptions(Cursor, Line, CommandText, MacroAction_EXTRACTFROMGEOM, options) ||
      !CheckExtractOptions(options, !options.LinePointsOnly, MacroAction_EXTRACTFROMGEOM, Line,
                           CommandText))
    return false;
  // NUMPTS can be unset here only if LinePointsOnly is true. The service and the record then get 0
  // in place of the marker.
  const int32_t numPts = options.NumPts == UnsetActionInteger ? 0 : options.NumPts;
  return Action_ExtractFromGeometry(options.LinePointsOnly, options.IncludeDistanceVar, numPts,
                                    options.ToFile,
                                    options.HaveFileName ? options.FileName.c_str() : nullptr);
}

Boolean_t ParseExtractFromPolylineCommand(const char **Cursor, int32_t Line,
                                          const char *CommandText, RawData_pa RawData) {
  // The kind must match because the points are read through Data.XYZTriples below. Count is not
  // tested, so a block without points goes on to the service.
  if (!RawData || RawData->Kind != RawData_XYZTriples) {
    ReportActionMessage("\"RAWDATA\" missing from EXTRACTFROMPOLYLINE Command.", Line, CommandText);
    return false;
  }
  ExtractOptions options;
  if (!ScanExtractOptions(Cursor, Line, CommandText, MacroAction_EXTRACTFROMPOLYLINE, options) ||
      !CheckExtractOptions(options, !options.LinePointsOnly, MacroAction_EXTRACTFROMPOLYLINE, Line,
                           CommandText))
    return false;
  const int32_t numPts = options.NumPts == UnsetActionInteger ? 0 : options.NumPts;
  // The points stay in RawData and are used twice, by the service and then by the record, so the
  // block has to outlive this call.
  return Action_ExtractFromPolyline(RawData->Data.XYZTriples, RawData->Count, options.ThroughVolume,
                                    options.LinePointsOnly, options.IncludeDistanceVar, numPts,
                                    options.ToFile,
                                    options.HaveFileName ? options.FileName.c_str() : nullptr);
}

// One loop serves the linear, inverse distance and kriging commands. Action must be one of these
// three, since whatever is neither linear nor inverse distance ends in Action_Krig.
Boolean_t ParseInterpolateCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                  int32_t Action) {
  // The factory interpolation settings, whatever the configuration set.
  const InterfaceDataStyle_s &factory = FactoryGlobalStyle.Interface.Data;
  OwnedActionSet_s sources, vars;
  int32_t dest = -1;
  double linearConst = factory.LinearInterpConst, exponent = factory.InvDistExponent,
         minRadius = factory.InvDistMinRadius, range = factory.KrigRange,
         zeroValue = factory.KrigZeroValue;
  int32_t linearMode = factory.LinearInterpMode, ptSelection = factory.InterpPtSelection,
          numPoints = factory.InterpNPoints, drift = factory.KrigDrift;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, Action, option))
      return false;
    // These flags tie an option to its method: KRIGRANGE in a LINEARINTERPOLATE command matches no
    // branch and is refused as invalid. Point selection and point count are shared by the two
    // methods that are not linear.
    const Boolean_t linear = Action == MacroAction_LINEARINTERPOLATE;
    const Boolean_t invDist = Action == MacroAction_INVERSEDISTINTERPOLATE;
    const Boolean_t krig = Action == MacroAction_KRIG;
    const int32_t o = option.Option;
    if (o == MacroOption_SOURCEZONES)
      sources.Take(option.TakeSet());
    else if (o == MacroOption_VARLIST)
      vars.Take(option.TakeSet());
    else if (o == MacroOption_DESTINATIONZONE)
      dest = int32_t(option.IValue);
    else if (linear && o == MacroOption_LINEARINTERPCONST)
      linearConst = option.DValue;
    else if (linear && o == MacroOption_LINEARINTERPMODE)
      linearMode = int32_t(option.IValue);
    else if (invDist && o == MacroOption_INVDISTEXPONENT)
      exponent = option.DValue;
    else if (invDist && o == MacroOption_INVDISTMINRADIUS)
      minRadius = option.DValue;
    else if (krig && o == MacroOption_KRIGRANGE)
      range = option.DValue;
    else if (krig && o == MacroOption_KRIGZEROVALUE)
      zeroValue = option.DValue;
    else if (krig && o == MacroOption_KRIGDRIFT)
      drift = int32_t(option.IValue);
    else if (!linear && o == MacroOption_INTERPPTSELECTION)
      ptSelection = int32_t(option.IValue);
    else if (!linear && o == MacroOption_INTERPNPOINTS)
      numPoints = int32_t(option.IValue);
    else {
      ReportActionInvalidOption(Action, o, Line, CommandText);
      return false;
    }
    // The value is already stored at this point, but a false here ends the command before an
    // action can use it.
    if (!CheckDataOptionValue(o, option.DValue, option.IValue, Line, CommandText))
      return false;
  }
  // Only the destination is required. The numbers fall back to the factory values, and a source or
  // variable set that was left out is passed on as it is.
  if (dest == -1)
    return ReportActionMissingOptions("DESTINATIONZONE=", Action, Line, CommandText);
  if (Action == MacroAction_LINEARINTERPOLATE)
    return Action_LinearInterpolation(sources.Set, dest, vars.Set, linearConst, linearMode);
  if (Action == MacroAction_INVERSEDISTINTERPOLATE)
    return Action_InvDistInterpolation(sources.Set, dest, vars.Set, exponent, minRadius,
                                       ptSelection, numPoints);
  return Action_Krig(sources.Set, dest, vars.Set, range, zeroValue, drift, ptSelection, numPoints);
}

Boolean_t ParseTriangulateCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  OwnedActionSet_s sources, boundaries;
  Boolean_t haveSources = false, haveBoundaries = false, useBoundary = false,
            includeBoundaryPts = false;
  // Taken from the factory style, so a command without TRIANGLEKEEPFACTOR gives the same result
  // whatever the current settings are.
  double keepFactor = FactoryGlobalStyle.Interface.Data.TriangleKeepFactor;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_TRIANGULATE, option))
      return false;
    if (option.Option == MacroOption_SOURCEZONES || option.Option == MacroOption_BOUNDARYZONES) {
      // Selects the set, its flag and the name for messages together, so that source and boundary
      // zones are tracked apart and one of each is allowed.
      const Boolean_t isSource = option.Option == MacroOption_SOURCEZONES;
      if (!TakeSetOnce(option, isSource ? sources : boundaries,
                       isSource ? haveSources : haveBoundaries,
                       isSource ? "SourceZones" : "BoundaryZones", Line, CommandText))
        return false;
    } else if (option.Option == MacroOption_USEBOUNDARY)
      useBoundary = option.IValue != 0;
    else if (option.Option == MacroOption_INCLUDEBOUNDARYPTS)
      includeBoundaryPts = option.IValue != 0;
    else if (option.Option == MacroOption_TRIANGLEKEEPFACTOR)
      keepFactor = option.DValue;
    else {
      ReportActionInvalidOption(MacroAction_TRIANGULATE, option.Option, Line, CommandText);
      return false;
    }
    if (!CheckDataOptionValue(option.Option, option.DValue, option.IValue, Line, CommandText))
      return false;
  }
  // No option is required, so missing source zones are left for the service to deal with. The
  // boundary set is passed even when useBoundary is false. The null is the coincident point count,
  // for which a macro command has no use.
  return Action_Triangulate(sources.Set, useBoundary, boundaries.Set, includeBoundaryPts, nullptr,
                            keepFactor);
}

// Every member of DataOperationServices_s, for the census of the start.
ZYN_SERVICE_TABLE(DataOperationServices_s, DataOpServices(), DataOpWithStandIns({}), AlterData,
                  WriteAlterDataCommand, CreateStreamZones, CreateIsoSurfaceZones, CreateSliceZone,
                  CreateFEBoundaryZone, ExtractFromPolyline, ExtractFromGeom, LinearInterpolate,
                  InverseDistInterpolate, Krig, TriangulateZones)
