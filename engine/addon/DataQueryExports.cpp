// The data queries (see DataQueryExports.h). Each runs in the export frame,
// checks in the order of its checks list and reads the frame or its data
// set; new strings are entered in the registry (HandOutString), new sets by
// their allocator.
#include "engine/addon/DataQueryExports.h"

#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/RefRegistry.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/data/VarNameAlt.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An Invariant rather than a Require: the frame is engine state, not something the add-on passed.
// This check is for a query that can answer without a data set; the queries that read one call
// RequireFrameAndDataSet instead.
void RequireFrame(const AddOnExportFrame &Frame) {
  Frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
}

// Zone is the add-on's 1-based number, and ZoneIsValid takes it as it stands. The callers subtract
// 1 afterwards, when they pass the zone to the data model. They also check for a data set first,
// since a zone number means nothing without one.
void RequireZone(const AddOnExportFrame &Frame, int32_t Zone) {
  Frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
}

// Name goes through a "%s" format rather than being the format itself, so a percent sign in it
// would be printed as it is.
void TraceCall(const char *Name) {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "%s", Name);
}

// *Out becomes a new set holding Source's members (none for a NULL
// Source). FALSE with *Out NULL when no set can be made; FALSE with the new
// set in *Out when the copy failed (the add-on frees it all the same).
Boolean_t NewSetOf(Set_pa *Out, const Set_s *Source) {
  *Out = AllocSet(true);
  // *Out is NULL here, which tells the caller that there is nothing to free; a FALSE from the copy
  // below leaves a set behind.
  if (!*Out)
    return false;
  return !Source || CopySet(*Out, Source, true);
}

// The letters are matched exactly, so 'x' is refused where 'X' is accepted. In a 2D frame 'U'
// passes, while 'Z' and 'W' do not, because they appear in the 3D list alone. The assertion text
// in ZynUtilVarGetNumByAssignment spells out the same two lists and has to change with them.
bool IsRoleLetterOfMode(char Letter) {
  const char *letters = CurFrame->FrameMode == Frame_TwoD     ? "XYUVCS"
                        : CurFrame->FrameMode == Frame_ThreeD ? "XYZUVWCS"
                                                              : "";
  // strchr also finds the terminating zero of a string, so without the first test a '\0' argument
  // would count as a role letter.
  return Letter != '\0' && std::strchr(letters, Letter) != nullptr;
}

// The range of Var over the zones of the active XY maps.
void XYMapsVarMinMax(int32_t Var, double *Min, double *Max) {
  *Min = 1e150;
  *Max = -1e150;
  // BAD_SET_VALUE both starts the walk and marks its end. Var and the members m are 0-based here.
  // Min and Max start inverted, at 1e150 and -1e150, so the first zone range read replaces both;
  // if no map contributes they stay inverted, and the caller's range check fails.
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
    // The active set may hold a number past the last map, and such a number must not index
    // XYMapAttributes. Leaving the loop instead of skipping the member counts on the set giving
    // its members in ascending order.
    if (m >= CurFrame->NumXYMaps)
      break;
    Set_pa zone = AllocSet(true);
    // GetZonesVarMinMax takes a set of zones, so each map's zone is wrapped in a set of its own.
    // The set is released on both ways out of the pass, and a map whose set cannot be built adds
    // nothing to the range.
    if (!zone || !AddToSet(zone, CurFrame->XYMapAttributes[size_t(m)]->Assign.Zone, true)) {
      DeallocSet(&zone);
      continue;
    }
    double min = 0.0, max = 0.0;
    GetZonesVarMinMax(CurFrame, Var, zone, &min, &max);
    DeallocSet(&zone);
    // With maps ranging over 2 to 5 and -1 to 3, *Min goes from 1e150 to 2 to -1, and *Max goes
    // from -1e150 to 5 and stays there.
    if (min < *Min)
      *Min = min;
    if (max > *Max)
      *Max = max;
  }
}

// Pairs the name an add-on asks for with a function that fetches the setting. A function is stored
// rather than a number, so a query sees the value in force at the time of the call.
struct LimitName {
  const char *Name;
  int32_t (*Read)();
};

// The lambdas capture nothing, which lets them convert to the plain function pointer Read; that
// conversion also needs a return type of exactly int32_t, which the casts on two entries
// guarantee. A new entry is found by FindLimit without further work, but the assertion text in
// ZynUtilLimitGetValue lists the names by hand.
constexpr LimitName Limits[] = {
    {"MaxPtsInALine", [] { return GlobalStyle.Limits.MaxPtsInALine; }},
    {"MaxChrsInTextLabels", [] { return GlobalStyle.Limits.MaxChrsInTextLabels; }},
    {"MaxNumContourLevels", [] { return GlobalStyle.Limits.MaxNumContourLevels; }},
    {"MaxKelvoZones", [] { return int32_t(GlobalStyle.Limits.MaxKelvoZones); }},
    {"MaxKelvoVars", [] { return int32_t(GlobalStyle.Limits.MaxKelvoVars); }},
    {"IPCTimeoutSeconds", [] { return GlobalStyle.Limits.IPCTimeoutSeconds; }},
};

// A NULL name and an unknown name both give NULL, so the caller covers the two cases with one
// check.
const LimitName *FindLimit(const char *Name) {
  if (!Name)
    return nullptr;
  for (const LimitName &limit : Limits)
    if (ustrcmp(Name, limit.Name) == 0)
      return &limit;
  return nullptr;
}

// One handle output of ZynUtilZoneGetInfo: the add-on's slot, the array of
// the current zone, and the texts of its result check.
struct HandleOutput {
  // NULL when the add-on does not want this output; it is then neither stored nor checked.
  FieldData_pa *Slot;
  // Copied when the table entry is built, so an entry must be built after SetupCurZone has run.
  FieldData_pa Value;
  const char *Assertion;
  const char *Explanation;
};

// NULL passes because a zone need not have an array for each role. Any other pointer must be
// registered as field data, or the add-on would hold a handle that exports such as
// ZynUtilDataValueSetByRef refuse.
bool IsHandedOutArray(const FieldData_s *FD) {
  return !FD || IsRegisteredRef(RefKind_FieldData, FD);
}

} // namespace

// Each output is optional: a NULL slot is skipped both when storing and when checking. The two
// counts are stored before the title is copied, so they are valid even when the copy fails and the
// result is FALSE.
ZynBoolean_t ZynUtilDataSetGetInfo(char **DataSetTitle, int16_t *NumZones, int16_t *NumVars) {
  AddOnExportFrame frame("ZynUtilDataSetGetInfo");
  TraceCall("ZynUtilDataSetGetInfo");
  RequireFrameAndDataSet(frame);
  const DataSet_s *dataSet = CurFrame->DataSet;
  if (NumZones)
    *NumZones = dataSet->NumZones;
  if (NumVars)
    *NumVars = dataSet->NumVars;
  // Stays TRUE when no title is asked for, since copying the title is the one step here that can
  // fail.
  Boolean_t result = true;
  if (DataSetTitle) {
    *DataSetTitle = nullptr;
    // A data set without a title still hands out a string, so FALSE is left to mean that the copy
    // failed.
    result = AssignString(DataSetTitle, dataSet->Title ? dataSet->Title : "", true);
    HandOutString(*DataSetTitle);
  }
  frame.Ensure(!NumZones || *NumZones >= 0, "NumZones == NULL || *NumZones >= 0",
               "Invalid number of zones result.");
  // A data set made by ZynUtilDataSetCreate without names has no variable
  // yet: zero variables is a count, not a fault.
  frame.Ensure(!NumVars || *NumVars >= 0, "NumVars == NULL || *NumVars >= 0",
               "Invalid number of variables result.");
  // The title is demanded only along with a TRUE result; after a failed copy the NULL in the slot
  // is the expected outcome.
  frame.Ensure(!DataSetTitle || !result || *DataSetTitle,
               "DataSetTitle == NULL || VALID_REF(*DataSetTitle)",
               "Invalid data set title result.");
  return frame.BooleanResult(result);
}

ZynBoolean_t ZynUtilDataSetRequiresSaving() {
  AddOnExportFrame frame("ZynUtilDataSetRequiresSaving");
  RequireFrameAndDataSet(frame);
  return frame.BooleanResult(CurFrame->DataSet->RequiresSaving);
}

// Checks for the frame alone, because a missing data set is the FALSE answer here and not an
// error.
ZynBoolean_t ZynUtilDataSetIsAvailable() {
  AddOnExportFrame frame("ZynUtilDataSetIsAvailable");
  RequireFrame(frame);
  return frame.BooleanResult(CurFrame->DataSet != nullptr);
}

void ZynUtilZoneGetInfo(int32_t CurZone, int32_t *IMax, int32_t *JMax, int32_t *KMax,
                        FieldData_pa *XVar, FieldData_pa *YVar, FieldData_pa *ZVar,
                        NodeMap_pa *NMap, FieldData_pa *UVar, FieldData_pa *VVar,
                        FieldData_pa *WVar, FieldData_pa *BVar, FieldData_pa *CVar,
                        FieldData_pa *SVar) {
  AddOnExportFrame frame("ZynUtilZoneGetInfo");
  TraceCall("ZynUtilZoneGetInfo");
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(CurZone), "ZoneIsValid(CurZone)", "Invalid zone number argument.");
  // The Cur values read below describe the zone set up last, so this call must come before the
  // tables that copy them. It takes the 0-based number: the add-on's zone 1 is 0 here.
  SetupCurZone(CurFrame, int16_t(CurZone) - 1, false);
  // The two arrays are paired by position, so sizes[i] is written to sizeSlots[i]; a change of
  // order in one must be made in the other.
  const int32_t *sizes[] = {&CurIMax, &CurJMax, &CurKMax};
  int32_t *sizeSlots[] = {IMax, JMax, KMax};
  for (int i = 0; i < 3; ++i)
    if (sizeSlots[i])
      *sizeSlots[i] = *sizes[i];
  // The arrays are split into two tables so that the node map, which has another handle type, is
  // stored and checked between Z and U. Outputs and checks thus follow the parameter order, and
  // the first bad result reported is the first in that order.
  const HandleOutput before[] = {
      {XVar, CurX, "!(XVar != NULL) || (*XVar == NULL || VALID_REF(*XVar))",
       "Invalid X variable result."},
      {YVar, CurY, "!(YVar != NULL) || (*YVar == NULL || VALID_REF(*YVar))",
       "Invalid Y variable result."},
      {ZVar, CurZ, "!(ZVar != NULL) || (*ZVar == NULL || VALID_REF(*ZVar))",
       "Invalid Z variable result."}};
  const HandleOutput after[] = {
      {UVar, CurU, "!(UVar != NULL) || (*UVar == NULL || VALID_REF(*UVar))",
       "Invalid U variable result."},
      {VVar, CurV, "!(VVar != NULL) || (*VVar == NULL || VALID_REF(*VVar))",
       "Invalid V variable result."},
      {WVar, CurW, "!(WVar != NULL) || (*WVar == NULL || VALID_REF(*WVar))",
       "Invalid W variable result."},
      {BVar, CurBlankVar, "!(BVar != NULL) || (*BVar == NULL || VALID_REF(*BVar))",
       "Invalid B variable result."},
      {CVar, CurContourVar, "!(CVar != NULL) || (*CVar == NULL || VALID_REF(*CVar))",
       "Invalid C variable result."},
      {SVar, CurScatterSizeVar, "!(SVar != NULL) || (*SVar == NULL || VALID_REF(*SVar))",
       "Invalid S variable result."}};
  for (const HandleOutput &out : before)
    if (out.Slot)
      *out.Slot = out.Value;
  if (NMap)
    *NMap = CurNodeMap;
  for (const HandleOutput &out : after)
    if (out.Slot)
      *out.Slot = out.Value;
  // The checks read the add-on's slots back rather than the engine's values, so they test what was
  // really delivered.
  frame.Ensure(!IMax || *IMax >= 1, "!(IMax != NULL) || *IMax >= 1", "Invalid I index result.");
  frame.Ensure(!JMax || *JMax >= 1, "!(JMax != NULL) || *JMax >= 1", "Invalid J index result.");
  frame.Ensure(!KMax || *KMax >= 1, "!(KMax != NULL) || *KMax >= 1", "Invalid K index result.");
  for (const HandleOutput &out : before)
    frame.Ensure(!out.Slot || IsHandedOutArray(*out.Slot), out.Assertion, out.Explanation);
  // A NULL node map is a valid answer, for a zone that has none; any other must be registered, as
  // ZynUtilDataNodeSetByRef later requires of it.
  frame.Ensure(!NMap || !*NMap || IsRegisteredRef(RefKind_NodeMap, *NMap),
               "!(NMap != NULL) || (*NMap == NULL || VALID_REF(*NMap))",
               "Invalid node map result.");
  for (const HandleOutput &out : after)
    frame.Ensure(!out.Slot || IsHandedOutArray(*out.Slot), out.Assertion, out.Explanation);
}

ZynBoolean_t ZynUtilZoneGetName(int32_t Zone, char **ZName) {
  AddOnExportFrame frame("ZynUtilZoneGetName");
  RequireFrameAndDataSet(frame);
  RequireZone(frame, Zone);
  frame.Require(ZName != nullptr, "VALID_REF(ZName)", "Invalid zone name reference argument.");
  *ZName = nullptr;
  // The pointer found here is copied before it is handed out, so the add-on can free its string
  // without touching the data set's name.
  const char *name = GetZoneName(CurFrame->DataSet, int16_t(Zone) - 1);
  // A zone without a name gives FALSE and NULL, as a failed copy does.
  const Boolean_t result = name && AssignString(ZName, name, true);
  HandOutString(*ZName);
  frame.Ensure((result && *ZName) || (!result && !*ZName),
               "(Result == TRUE && VALID_REF(*ZName)) || (Result == FALSE && *ZName == NULL)",
               "Invalid boolean or zone name result.");
  return frame.BooleanResult(result);
}

ZynBoolean_t ZynUtilVarGetName(int32_t VarNum, char **VName) {
  AddOnExportFrame frame("ZynUtilVarGetName");
  RequireFrameAndDataSet(frame);
  frame.Require(VarIsValid(VarNum), "VarIsValid(VarNum)", "Invalid variable number argument.");
  frame.Require(VName != nullptr, "VALID_REF(VName)", "Invalid variable name reference argument.");
  *VName = HandOutString(GetVarName(CurFrame->DataSet, int16_t(VarNum) - 1));
  // A NULL name is reported through a FALSE result and raises no error.
  const Boolean_t result = *VName != nullptr;
  frame.Ensure(result == (*VName != nullptr),
               "(Result == TRUE && VALID_REF(*VName)) || (Result == FALSE && *VName == NULL)",
               "Invalid boolean or variable name result.");
  return frame.BooleanResult(result);
}

ZynBoolean_t ZynUtilXYMapGetName(int32_t Map, char **Name) {
  AddOnExportFrame frame("ZynUtilXYMapGetName");
  RequireFrameAndDataSet(frame);
  // Maps are numbered from 1: with three maps, 1 to 3 are accepted and become 0 to 2 below. With
  // no maps, every number is refused.
  frame.Require(1 <= Map && Map <= CurFrame->NumXYMaps, "1 <= Map && Map <= CurFrame->NumXYMaps",
                "Invalid map number argument.");
  frame.Require(Name != nullptr, "VALID_REF(Name)", "Invalid map name reference argument.");
  *Name = nullptr;
  *Name = HandOutString(ExpandXYMapName(CurFrame, Map - 1));
  const Boolean_t result = *Name != nullptr;
  frame.Ensure(result == (*Name != nullptr),
               "(Result == TRUE && VALID_REF(*Name)) || (Result == FALSE && *Name == NULL)",
               "Invalid boolean or map name result.");
  return frame.BooleanResult(result);
}

int32_t ZynUtilZoneGetType(int32_t Zone) {
  AddOnExportFrame frame("ZynUtilZoneGetType");
  RequireFrameAndDataSet(frame);
  RequireZone(frame, Zone);
  const int32_t result = GetZoneType(CurFrame->DataSet, int16_t(Zone) - 1);
  // The range test stands for a test of each kind, which holds as long as the zone types are
  // consecutive from ZoneType_Ordered to ZoneType_FEBrick.
  frame.Ensure(ZoneType_Ordered <= result && result <= ZoneType_FEBrick,
               "VALID_ENUM(Result, ZoneType_e)", "Invalid zone type result.");
  return result;
}

ZynBoolean_t ZynUtilZoneIsFiniteElement(int32_t Zone) {
  AddOnExportFrame frame("ZynUtilZoneIsFiniteElement");
  RequireFrameAndDataSet(frame);
  RequireZone(frame, Zone);
  // ZoneIsFiniteElement takes the 1-based number, unlike GetZoneType above, so nothing is
  // subtracted.
  return frame.BooleanResult(ZoneIsFiniteElement(Zone));
}

ZynBoolean_t ZynUtilZoneIsOrdered(int32_t Zone) {
  AddOnExportFrame frame("ZynUtilZoneIsOrdered");
  RequireFrameAndDataSet(frame);
  RequireZone(frame, Zone);
  return frame.BooleanResult(ZoneIsOrdered(Zone));
}

// Lets an add-on probe a zone number: one that ZoneIsValid rejects gives FALSE here, while the
// other zone queries treat it as an argument error. Numbers below 1 are still refused.
ZynBoolean_t ZynUtilZoneIsEnabled(int32_t Zone) {
  AddOnExportFrame frame("ZynUtilZoneIsEnabled");
  RequireFrameAndDataSet(frame);
  frame.Invariant(CurFrame->DataSet->EnabledZones != nullptr,
                  "VALID_REF(CurFrame->DataSet->EnabledZones)", "Invalid enabled zone set.");
  frame.Require(Zone >= 1, "Zone >= 1", "Invalid zone argument.");
  return frame.BooleanResult(ZoneIsValid(Zone));
}

// The counterpart of ZynUtilZoneIsEnabled for variables: the VarIsValid test that other queries
// demand is the answer here, and only numbers below 1 are errors.
ZynBoolean_t ZynUtilVarIsEnabled(int32_t Var) {
  AddOnExportFrame frame("ZynUtilVarIsEnabled");
  RequireFrameAndDataSet(frame);
  frame.Invariant(CurFrame->DataSet->EnabledVars != nullptr,
                  "VALID_REF(CurFrame->DataSet->EnabledVars)", "Invalid enabled variable set.");
  frame.Require(Var >= 1, "Var >= 1", "Invalid variable argument.");
  return frame.BooleanResult(VarIsValid(Var));
}

namespace {

// The four exports that hand out a copy of one of the engine's sets.
ZynBoolean_t HandOutSet(const char *Function, Set_pa *Out, const Set_s *Source, const char *OutName,
                        const char *ArgumentExplanation, const char *ResultExplanation) {
  AddOnExportFrame frame(Function);
  RequireFrameAndDataSet(frame);
  // The assertion text is built from the parameter's name, so OutName "ActiveZones" gives
  // "VALID_REF(ActiveZones)". The string is kept in a local because Require receives a pointer
  // into it.
  const std::string argument = std::string("VALID_REF(") + OutName + ")";
  frame.Require(Out != nullptr, argument.c_str(), ArgumentExplanation);
  const Boolean_t result = NewSetOf(Out, Source);
  const std::string check = std::string("*") + OutName + " == NULL || VALID_REF(*" + OutName + ")";
  // Checked whatever the result is, because a failed copy can leave a new set in *Out that the
  // add-on must be able to free.
  frame.Ensure(!*Out || IsRegisteredRef(RefKind_Set, *Out), check.c_str(), ResultExplanation);
  return frame.BooleanResult(result);
}

} // namespace

// The source is worked out before HandOutSet makes its checks, hence the test of CurFrame: without
// it a missing frame would be dereferenced before it could be reported. A frame that has no such
// set yields an empty one.
ZynBoolean_t ZynUtilZoneGetActive(Set_pa *ActiveZones) {
  return HandOutSet("ZynUtilZoneGetActive", ActiveZones,
                    CurFrame ? CurFrame->ActiveFieldZones : nullptr, "ActiveZones",
                    "Invalid active zone reference.", "Invalid active zones result.");
}

// Both the frame and its data set are tested here, as this argument is evaluated ahead of the
// checks in HandOutSet; the NULL passed on is not used when those checks fail.
ZynBoolean_t ZynUtilZoneGetEnabled(Set_pa *EnabledZones) {
  return HandOutSet("ZynUtilZoneGetEnabled", EnabledZones,
                    CurFrame && CurFrame->DataSet ? CurFrame->DataSet->EnabledZones : nullptr,
                    "EnabledZones", "Invalid enabled zones reference.",
                    "Invalid enabled zones result.");
}

ZynBoolean_t ZynUtilVarGetEnabled(Set_pa *EnabledVars) {
  return HandOutSet("ZynUtilVarGetEnabled", EnabledVars,
                    CurFrame && CurFrame->DataSet ? CurFrame->DataSet->EnabledVars : nullptr,
                    "EnabledVars", "Invalid enabled variables reference.",
                    "Invalid enabled variables result.");
}

ZynBoolean_t ZynUtilXYMapGetActive(Set_pa *ActiveXYMaps) {
  return HandOutSet("ZynUtilXYMapGetActive", ActiveXYMaps,
                    CurFrame ? CurFrame->ActiveXYMaps : nullptr, "ActiveXYMaps",
                    "Invalid active XY maps reference.", "Invalid active XY maps result.");
}

int32_t ZynUtilXYMapGetCount() {
  AddOnExportFrame frame("ZynUtilXYMapGetCount");
  RequireFrameAndDataSet(frame);
  const int32_t result = int16_t(CurFrame->NumXYMaps);
  frame.Ensure(result >= 0, "Result >= 0", "Invalid number of XY maps result.");
  return result;
}

void ZynUtilXYMapGetAssignment(int32_t XYMap, int16_t *Zone, int16_t *XAxisVar, int16_t *YAxisVar,
                               int16_t *XAxis, int16_t *YAxis, int32_t *FunctionDependency) {
  AddOnExportFrame frame("ZynUtilXYMapGetAssignment");
  RequireFrameAndDataSet(frame);
  frame.Require(1 <= XYMap && XYMap <= CurFrame->NumXYMaps,
                "1 <= XYMap && XYMap <= CurFrame->NumXYMaps", "Invalid XYMap argument.");
  // The check above keeps the index within 0 to NumXYMaps - 1.
  const auto &assign = CurFrame->XYMapAttributes[size_t(XYMap - 1)]->Assign;
  const int16_t values[] = {assign.Zone, assign.XAxisVar, assign.YAxisVar, assign.XAxis,
                            assign.YAxis};
  int16_t *slots[] = {Zone, XAxisVar, YAxisVar, XAxis, YAxis};
  // The stored numbers are 0-based and leave 1-based, so zone 0 is handed out as 1 and a stored -1
  // as 0. FunctionDependency is a kind, not an index, and is passed on unshifted.
  for (int i = 0; i < 5; ++i)
    if (slots[i])
      *slots[i] = int16_t(values[i] + 1);
  if (FunctionDependency)
    *FunctionDependency = assign.FunctionDependency;
}

int32_t ZynUtilVarGetNumByAssignment(char Var) {
  AddOnExportFrame frame("ZynUtilVarGetNumByAssignment");
  RequireFrameAndDataSet(frame);
  // The letter is tested against the frame mode before the lookup, because the same letter can be
  // a role in one mode and not in another.
  frame.Require(IsRoleLetterOfMode(Var),
                "(CurFrame->FrameMode == Frame_TwoD && strchr(\"XYUVCS\", Var) != NULL) || "
                "(CurFrame->FrameMode == Frame_ThreeD && strchr(\"XYZUVWCS\", Var) != NULL)",
                "Invalid frame mode or variable.");
  // The role's variable is 0-based, so variable 0 gives 1. When FieldRoleVariable has no value the
  // result is -2 + 1 = -1, which stays distinct from the 0 that a role holding -1 would give.
  const int32_t result = FieldRoleVariable(CurFrame, Var).value_or(-2) + 1;
  frame.Ensure(result >= 1 || result == ZYNUTILSETNOTMEMBER,
               "Result >= 1 || Result == ZYNUTILSETNOTMEMBER", "Invalid variable result.");
  return result;
}

int32_t ZynUtilVarGetNumByName(const char *VarName) {
  AddOnExportFrame frame("ZynUtilVarGetNumByName");
  RequireFrameAndDataSet(frame);
  frame.Require(VarName != nullptr, "VALID_REF(VarName)", "Invalid variable Name.");
  char *copy = nullptr;
  // Also the answer when the name cannot be copied, so running out of memory looks to the add-on
  // like an unknown name.
  int32_t result = ZYNUTILSETNOTMEMBER;
  if (AssignString(&copy, VarName, true)) {
    // Works on a copy because the caller's string is const. ZynUtilDataSetCreate and
    // ZynUtilDataSetAddVar trim and cut names to this same length before storing them, so an
    // overlong name still finds the variable that was created with it.
    TrimAndTruncate(copy, MaxZoneVarNameLength);
    result = FindNameAliasMatch(CurFrame->DataSet->VarNames, copy) + 1;
  }
  // Freed ahead of the result check, so the copy is not left behind if that check fails; free
  // accepts the NULL of a failed copy.
  std::free(copy);
  frame.Ensure(result >= 1 || result == ZYNUTILSETNOTMEMBER,
               "Result >= 1 || Result == ZYNUTILSETNOTMEMBER", "Invalid variable result.");
  return result;
}

void ZynUtilVarGetMinMax(int32_t Var, double *VarMin, double *VarMax) {
  AddOnExportFrame frame("ZynUtilVarGetMinMax");
  RequireFrameAndDataSet(frame);
  const FrameMode_e mode = CurFrame->FrameMode;
  // In an XY frame the range is taken over the active maps, so without one there would be nothing
  // to measure. The other modes skip this test.
  frame.Invariant(mode != Frame_XY ||
                      GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE) != BAD_SET_VALUE,
                  "!(CurFrame->FrameMode == Frame_XY) || "
                  "GetNextMember(CurFrame->ActiveXYMaps,BAD_SET_VALUE) != BAD_SET_VALUE",
                  "No active XY maps.");
  frame.Invariant(mode == Frame_XY || mode == Frame_TwoD || mode == Frame_ThreeD,
                  "CurFrame->FrameMode == Frame_XY || CurFrame->FrameMode == Frame_TwoD || "
                  "CurFrame->FrameMode == Frame_ThreeD",
                  "Invalid frame mode argument.");
  frame.Require(VarIsValid(Var), "VarIsValid(Var)", "Invalid variable number argument.");
  frame.Require(VarMin != nullptr, "VALID_REF(VarMin)", "Invalid reference argument.");
  frame.Require(VarMax != nullptr, "VALID_REF(VarMax)", "Invalid reference argument.");
  // XY frames reach their zones through the maps, one zone per map, while 2D and 3D frames use the
  // active field zones directly. Both paths take the 0-based variable.
  if (mode == Frame_XY)
    XYMapsVarMinMax(int16_t(Var) - 1, VarMin, VarMax);
  else
    GetZonesVarMinMax(CurFrame, int16_t(Var) - 1, CurFrame->ActiveFieldZones, VarMin, VarMax);
  // Catches a range that was never filled in: the starting values of XYMapsVarMinMax, 1e150 and
  // -1e150, fail this test. A NaN at either end fails it too.
  frame.Ensure(*VarMin <= *VarMax, "*VarMin <= *VarMax", "Invalid variable range.");
}

// Needs neither a frame nor a data set, because the limits come from the global style.
int32_t ZynUtilLimitGetValue(const char *LimitString) {
  AddOnExportFrame frame("ZynUtilLimitGetValue");
  const LimitName *limit = FindLimit(LimitString);
  frame.Require(limit != nullptr,
                "VALID_REF(LimitString) && ((ustrcmp(LimitString,\"MaxPtsInALine\") == 0) || "
                "(ustrcmp(LimitString,\"MaxChrsInTextLabels\") == 0) || "
                "(ustrcmp(LimitString,\"MaxNumContourLevels\") == 0) || "
                "(ustrcmp(LimitString,\"MaxKelvoZones\") == 0) || "
                "(ustrcmp(LimitString,\"MaxKelvoVars\") == 0) || "
                "(ustrcmp(LimitString,\"IPCTimeoutSeconds\") == 0))",
                "Invalid LimitString");
  // Relies on a failed Require not returning here, since limit would be NULL.
  const int32_t result = limit->Read();
  frame.Ensure(result >= 0, "(Result >= 0)", "Invalid Limit.");
  return result;
}
