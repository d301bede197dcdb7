// The callback registration exports (see CallbackExports.h). The probe
// getters read the record the engine last handed to the add-on's probe
// callback; they go by the record's own kind (IsXYProbe) and by the sizes
// of its arrays, so a frame changed since the probe, or a variable or XY map
// added since, fails a check instead of reading past the record.
#include "engine/addon/CallbackExports.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/RefRegistry.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/interact/Probe.h"
#include "engine/macro/MacroKeywords.h"

#include <cstdio>
#include <cstring>

namespace {

// These three pointers carry the state between the installation exports, the engine's calls into
// ForwardProbeToAddOn and ForwardExtractToAddOn, and the probe getters. A null destination means
// no add-on is listening. A new installation overwrites the old destination, so one callback at a
// time hears probes and one hears extractions.
AddOnProbeCallback_pf ProbeDestination = nullptr;
AddOnExtractCallback_pf ExtractDestination = nullptr;
// Points at the engine's own record: this code neither copies nor frees it. It is null until the
// first probe arrives and again after ResetCallbackExports, so the getters test it before they
// read.
const ProbeInfo_t *LocalProbeInfo = nullptr;

// Mouse modes the installations switch to.

Boolean_t ForwardExtractToAddOn(int32_t NumPts, double *X, double *Y) {
  // With no destination the extracted points are dropped here, and the engine still gets true, so
  // a missing add-on callback does not look like a failed extraction.
  if (ExtractDestination)
    ExtractDestination(NumPts, X, Y);
  return true;
}

// The add-on's instruction replaces the mode's own on the status line until
// the next change of mouse mode.
void StoreInformationLine(const char *Text) {
  // A null text becomes an empty one, so NULL and "" both mean that there is no override. The test
  // must come before the assignment, which cannot take a null pointer.
  MouseModeHintOverride = Text ? Text : "";
  // An empty override has nothing to show, so the status line is not refreshed for it here.
  if (!MouseModeHintOverride.empty())
    ShowMouseModeHint();
}

// Must run before IsXYRequest, IsFieldRequest or a direct read of the record: those follow
// LocalProbeInfo without testing it.
void RequireProbe(const AddOnExportFrame &Frame, const char *Explanation = "Invalid Probe state.") {
  Frame.Invariant(LocalProbeInfo != nullptr, "VALID_REF(LocalProbeInfo)", Explanation);
}

// An XY request needs an XY frame and a probe made in one.
bool IsXYRequest() {
  // Both halves are needed because the frame can change after the probe. A record from a 2D probe
  // with an XY frame now current gives false, as does an XY record once the frame is 2D. CurFrame
  // and LocalProbeInfo must already be known to be non-null.
  return CurFrame->FrameMode == Frame_XY && LocalProbeInfo->IsXYProbe;
}

// A field request needs a 2D or 3D frame and a field probe with a first
// point.
bool IsFieldRequest() {
  const bool fieldFrame = CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD;
  // The zone, plane and cell getters read entry 0 of these arrays, so an empty array has to fail
  // here. ProbeValues is not covered, which is why ZynUtilProbeFieldGetValue tests it separately.
  return fieldFrame && !LocalProbeInfo->IsXYProbe && !LocalProbeInfo->Field.ProbeZone.empty() &&
         !LocalProbeInfo->Field.ProbePlane.empty() && !LocalProbeInfo->Field.CellIndex.empty();
}

// The assertion text names the frame mode alone, but the check also fails in an XY frame when the
// last probe was a field probe.
void RequireXYRequest(const AddOnExportFrame &Frame) {
  Frame.Invariant(IsXYRequest(), "CurFrame->FrameMode == Frame_XY",
                  "Invalid Probe request, Frame mode is not XY.");
}

// Shared by the extraction installation, where it is the exact condition, and by the field
// getters, where IsFieldRequest tests the kind of the record and its arrays as well.
constexpr const char *FieldModeAssertion =
    "(CurFrame->FrameMode == Frame_TwoD) || (CurFrame->FrameMode == Frame_ThreeD)";

bool IsRecordingOn() {
  return MacroRecordingActive;
}

// Shared by the two recording exports that take an add-on id. The id is tested before the command,
// so it is the argument reported when both are bad.
void RequireRecordingArguments(const AddOnExportFrame &Frame, const char *AddOnIDString,
                               const char *Command) {
  Frame.Require(NonEmpty(AddOnIDString), "VALID_REF(AddOnIDString) && strlen(AddOnIDString) != 0",
                "Invalid add-on id string argument.");
  Frame.Require(NonEmpty(Command), "VALID_REF(Command) && strlen(Command) != 0",
                "Invalid command string argument.");
}

// Writes Text and a line feed to the record file; TRUE when something was
// written.
Boolean_t WriteRecordLine(const char *Text) {
  // fprintf returns the number of characters written, or a negative value on error. An empty Text
  // still writes the line feed and returns 1, so it counts as success. Without an open record file
  // the result is false and nothing is written.
  return MacroRecordFile && std::fprintf(MacroRecordFile, "%s\n", Text) > 0;
}

} // namespace

void ForwardProbeToAddOn(ArbParam_t ProbeRecord) {
  // A null record leaves the previous probe in place, and the add-on is not called.
  if (!ProbeRecord)
    return;
  // Stored before the destination is called, so that the add-on can use the probe getters from
  // inside its callback. It is stored even when no destination is installed.
  LocalProbeInfo = reinterpret_cast<const ProbeInfo_t *>(ProbeRecord);
  // The XY part and the field part of the record have separate nearest-point flags, and only the
  // one matching the record's kind applies.
  const Boolean_t nearest = LocalProbeInfo->IsXYProbe ? LocalProbeInfo->XY.NodeIsValid
                                                      : LocalProbeInfo->Field.NodesAreValid;
  if (ProbeDestination)
    ProbeDestination(nearest ? 1 : 0);
}

// Clears this side only and leaves the engine's callback slots as they are. That works because
// both forwarding functions accept a null destination: a later probe is then remembered without a
// call, and a later extraction is ignored.
void ResetCallbackExports() {
  ProbeDestination = nullptr;
  ExtractDestination = nullptr;
  LocalProbeInfo = nullptr;
}

// Probe and extract.

ZynBoolean_t ZynUtilProbeInstallCallback(AddOnProbeCallback_pf Destination,
                                         const char *InformationLineText) {
  AddOnExportFrame frame("ZynUtilProbeInstallCallback");
  // Comes first because the next two checks follow CurFrame.
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)",
                "The current frame must have a data set to install a probe callback.");
  frame.Require(CurFrame->FrameMode != Frame_Sketch, "CurFrame->FrameMode != Frame_Sketch",
                "The current frame must be in XY, 2D, or 3D to install a probe callback");
  // The last check before anything changes. Keep the checks above SetMouseMode, so that a refused
  // call leaves the mouse mode, the status text and the earlier destination as they were.
  frame.Require(Destination != nullptr, "VALID_FN_REF(ProbeDestination)",
                "Invalid probe destination argument.");
  // The mode change clears the information line, so it is stored after.
  SetMouseMode(Mouse_Probe);
  StoreInformationLine(InformationLineText);
  ProbeDestination = Destination;
  // The engine's slot gets the forwarding function and not the add-on's own, because the slot
  // hands over a whole record while the add-on's callback takes just the nearest-point flag.
  return frame.BooleanResult(InstallProbeCallback(ForwardProbeToAddOn));
}

// Follows the same steps as ZynUtilProbeInstallCallback but accepts fewer frames: an XY frame can
// be probed, while extraction needs 2D or 3D.
ZynBoolean_t ZynUtilExtractInstallCallback(AddOnExtractCallback_pf Destination,
                                           const char *InformationLineText) {
  AddOnExportFrame frame("ZynUtilExtractInstallCallback");
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)",
                "The current frame must have a data set to install the extract callback.");
  frame.Require(CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD,
                FieldModeAssertion,
                "The current frame must be in 2D or 3D to install the extract callback");
  frame.Require(Destination != nullptr, "VALID_FN_REF(ExtractDestination)",
                "Invalid extract destination argument.");
  // The mode change has to precede StoreInformationLine here too, or it would clear the add-on's
  // text.
  SetMouseMode(Mouse_ExtractLine);
  StoreInformationLine(InformationLineText);
  ExtractDestination = Destination;
  return frame.BooleanResult(InstallExtractCallback(ForwardExtractToAddOn));
}

// Probe getters.

double ZynUtilProbeXYGetIndValue() {
  AddOnExportFrame frame("ZynUtilProbeXYGetIndValue");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  RequireProbe(frame);
  // Has to follow RequireProbe, since the request test reads the record.
  RequireXYRequest(frame);
  return LocalProbeInfo->XY.IndValue;
}

// Returns 1 when DepValue received a probed value and 0 when the map has none. A nearest-point
// probe has one value, given for whichever valid map is asked for; another probe has a value and a
// found flag for each map.
ZynBoolean_t ZynUtilProbeXYGetDepValue(int32_t MapNum, double *DepValue) {
  AddOnExportFrame frame("ZynUtilProbeXYGetDepValue");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  RequireProbe(frame);
  RequireXYRequest(frame);
  const auto &xy = LocalProbeInfo->XY;
  // A map added after the probe has no entry in the record.
  const bool mapProbed = xy.NodeIsValid ? !xy.DepValues.empty()
                                        : size_t(MapNum) <= xy.DepValueValid.size() &&
                                              size_t(MapNum) <= xy.DepValues.size();
  // NumXYMaps describes the frame now, mapProbed the record. With 3 maps at the probe and 4 now,
  // MapNum 4 passes the first test but fails 4 <= 3 on the arrays. A negative MapNum turns into a
  // huge size_t above, which does no harm as nothing is indexed until this check has passed.
  frame.Require(MapNum > 0 && MapNum <= CurFrame->NumXYMaps && mapProbed,
                "(MapNum > 0) && (MapNum <= CurFrame->NumXYMaps)", "Invalid MapNum parameter.");
  frame.Require(DepValue != nullptr, "VALID_REF(DepValue)", "Invalid DepValue parameter.");
  // A nearest-point record keeps its value in entry 0, so MapNum must not be used as an index
  // here.
  if (xy.NodeIsValid) {
    *DepValue = xy.DepValues[0];
    return 1;
  }
  // Map numbers count from 1 and set members from 0, so map 3 is member 2. An inactive map yields
  // 0.0 and the result 0.
  if (!InSet(CurFrame->ActiveXYMaps, MapNum - 1)) {
    *DepValue = 0.0;
    return 0;
  }
  const Boolean_t found = xy.DepValueValid[MapNum - 1] != 0;
  // For an active map where nothing was found, DepValue is left untouched, unlike the inactive
  // case, which writes 0.0. Callers have to go by the result.
  if (found)
    *DepValue = xy.DepValues[MapNum - 1];
  return found ? 1 : 0;
}

int32_t ZynUtilProbeXYGetSourceMap() {
  AddOnExportFrame frame("ZynUtilProbeXYGetSourceMap");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  RequireProbe(frame);
  frame.Require(IsXYRequest(), "CurFrame->FrameMode == Frame_XY",
                "Invalid Probe request, Frame mode is not XY.");
  // MapNum is read only for a nearest-point probe, the one kind that this getter accepts.
  frame.Require(LocalProbeInfo->XY.NodeIsValid, "LocalProbeInfo->XY.NodeIsValid",
                "Invalid state - only call this function when a probe nearest point event has "
                "occurred.");
  // The record counts maps from 0 and the add-on interface from 1.
  const int32_t result = LocalProbeInfo->XY.MapNum + 1;
  // Catches maps removed since the probe: a recorded MapNum of 4 gives 5, which fails once the
  // frame has only 4 maps.
  frame.Ensure(1 <= result && result <= CurFrame->NumXYMaps,
               "1 <= Result && Result <= CurFrame->NumXYMaps", "Invalid map num result.");
  return result;
}

int32_t ZynUtilProbeGetPointIndex() {
  AddOnExportFrame frame("ZynUtilProbeGetPointIndex");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  RequireProbe(frame);
  const ProbeInfo_t &p = *LocalProbeInfo;
  // Works for both probe kinds and goes by the record without testing the frame mode. NodeIndex
  // needs its own emptiness test because IsFieldRequest is not called here and would not cover
  // that array.
  frame.Require((p.IsXYProbe && p.XY.NodeIsValid) ||
                    (!p.IsXYProbe && p.Field.NodesAreValid && !p.Field.NodeIndex.empty()),
                "(LocalProbeInfo->IsXYProbe && (LocalProbeInfo->XY.NodeIsValid)) || "
                "(!LocalProbeInfo->IsXYProbe && (LocalProbeInfo->Field.NodesAreValid))",
                "Cannot get Point Index, Last probe was not a nearest point probe.");
  const int32_t result = (p.IsXYProbe ? p.XY.PointIndex : p.Field.NodeIndex[0]) + 1;
  // A recorded index of -1 would become 0 and fail here instead of reaching the add-on as a point
  // number.
  frame.Ensure(result >= 1, "(Result >= 1)", "Invalid point index result.");
  return result;
}

double ZynUtilProbeFieldGetValue(int32_t VarNum) {
  AddOnExportFrame frame("ZynUtilProbeFieldGetValue");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  RequireProbe(frame, "Invalid probe state.");
  frame.Require(IsFieldRequest(), FieldModeAssertion,
                "Invalid probe request, Frame mode is not 2D or 3D.");
  // A point that found nothing has no values; a variable added since the
  // probe has none either.
  const std::vector<double> *values =
      LocalProbeInfo->Field.ProbeValues.empty() ? nullptr : &LocalProbeInfo->Field.ProbeValues[0];
  // The order matters: the null test guards values->size(), and VarNum >= 1 keeps a negative
  // number out of the size_t conversion. With 5 variables at the probe and 6 now, VarNum 6 is
  // valid for the data set but fails 6 <= 5 here.
  const bool probed = values && VarNum >= 1 && size_t(VarNum) <= values->size();
  frame.Require(VarIsValid(VarNum) && probed, "VarIsValid(VarNum)", "Invalid VarNum parameter.");
  return (*values)[VarNum - 1];
}

int32_t ZynUtilProbeFieldGetZone() {
  AddOnExportFrame frame("ZynUtilProbeFieldGetZone");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  RequireProbe(frame);
  frame.Require(IsFieldRequest(), FieldModeAssertion,
                "Invalid Probe request, Frame mode is not 2D or 3D.");
  const int32_t result = LocalProbeInfo->Field.ProbeZone[0] + 1;
  // The record may name a zone that the data set no longer has, so the number is compared with the
  // present zone count.
  frame.Ensure(1 <= result && result <= CurFrame->DataSet->NumZones,
               "1 <= Result && Result <= CurFrame->DataSet->NumZones",
               "Invalid Zone number result.");
  return result;
}

int32_t ZynUtilProbeFieldGetPlane() {
  AddOnExportFrame frame("ZynUtilProbeFieldGetPlane");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  frame.Require(LocalProbeInfo != nullptr, "VALID_REF(LocalProbeInfo)", "Invalid Probe state.");
  frame.Require(IsFieldRequest(), FieldModeAssertion,
                "Invalid Probe request, Frame mode is not 2D or 3D.");
  // The plane is an enumeration value and is returned as it stands, without the 1 that the zone,
  // cell and point getters add.
  const int32_t result = LocalProbeInfo->Field.ProbePlane[0];
  frame.Require(0 <= result && result <= 9, "VALID_ENUM(Result, IJKPlanes_e)",
                "Invalid Plane result.");
  return result;
}

int32_t ZynUtilProbeFieldGetCell() {
  AddOnExportFrame frame("ZynUtilProbeFieldGetCell");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  RequireProbe(frame);
  frame.Invariant(IsFieldRequest(), FieldModeAssertion,
                  "Invalid Probe request, Frame mode is not 2D or 3D.");
  // The counterpart of ZynUtilProbeGetPointIndex: for a field probe, exactly one of the two
  // accepts the record, depending on NodesAreValid.
  frame.Invariant(!LocalProbeInfo->Field.NodesAreValid, "(!LocalProbeInfo->Field.NodesAreValid)",
                  "Invalid Probe request, Probe must not be nearest point to get cell number.");
  const int32_t result = LocalProbeInfo->Field.CellIndex[0] + 1;
  frame.Ensure(result >= 1, "Result >= 1", "Invalid Cell index result.");
  return result;
}

// Callback lists.

ZynBoolean_t ZynUtilQuitAddQueryCallback(AddOnQuitQueryCallback_pf CallbackFunction) {
  AddOnExportFrame frame("ZynUtilQuitAddQueryCallback");
  frame.Require(CallbackFunction != nullptr, "VALID_FN_REF(CallbackFunction)",
                "Invalid callback function argument.");
  return frame.BooleanResult(AddQuitQueryCallback(CallbackFunction));
}

ZynBoolean_t ZynUtilStateChangeAddCallback(AddOnStateChangeCallback_pf CallbackFunction) {
  AddOnExportFrame frame("ZynUtilStateChangeAddCallback");
  frame.Require(CallbackFunction != nullptr, "VALID_FN_REF(CallbackFunction)",
                "Invalid callback function argument.");
  return frame.BooleanResult(AddStateChangeCallback(CallbackFunction));
}

ZynBoolean_t ZynUtilMacroAddCommandCallback(const char *AddOnIDString,
                                            AddOnMacroCommandCallback_pf CallbackFunction) {
  AddOnExportFrame frame("ZynUtilMacroAddCommandCallback");
  frame.Require(NonEmpty(AddOnIDString), "VALID_REF(AddOnIDString) && strlen(AddOnIDString) != 0",
                "Invalid add-on id string argument.");
  frame.Require(CallbackFunction != nullptr, "VALID_FN_REF(CallbackFunction)",
                "Invalid callback function argument.");
  return frame.BooleanResult(AddMacroCommandCallback(AddOnIDString, CallbackFunction));
}

void ZynUtilStateChanged(int32_t StateChange, ArbParam_t CallData) {
  AddOnExportFrame frame("ZynUtilStateChanged");
  // The accepted range ends at StateChange_DataSetFileName, and two kinds inside it are refused.
  // This check is also what makes the cast to StateChange_e below valid, so a new kind added after
  // the last one needs the bound moved.
  frame.Require(0 <= StateChange && StateChange <= StateChange_DataSetFileName &&
                    StateChange != StateChange_Style && StateChange != StateChange_CompleteReset,
                "VALID_ENUM(StateChange, StateChange_e) && (StateChange != StateChange_Style) && "
                "(StateChange != StateChange_CompleteReset)",
                "Invalid state change type.");
  // Only this kind has its CallData examined; for the others it goes on to the broadcast as given.
  if (StateChange == StateChange_VarValuesAltered) {
    RequireFrameAndDataSet(frame, "Invalid dataset.");
    // The call data is read only when it is a set the engine made and has
    // not freed.
    const auto *vars = reinterpret_cast<const Set_s *>(CallData);
    // The registry test must stay on the left, because IsSubSet reads the set and may do so only
    // once the pointer is known to be a live one.
    frame.Invariant(IsRegisteredRef(RefKind_Set, vars) &&
                        IsSubSet(vars, CurFrame->DataSet->EnabledVars),
                    "IsSubSet((Set_pa)CallData,CurFrame->DataSet->EnabledVars)",
                    "Var is not a subset of the enabled variables.");
  }
  BroadcastStateChange(StateChange_e(StateChange), CallData);
}

// Macro recording: these write while recording is on, so it is not paused.

ZynBoolean_t ZynUtilMacroRecordAddOnCommand(const char *AddOnIDString, const char *Command) {
  AddOnExportFrame frame("ZynUtilMacroRecordAddOnCommand", AddOnExportFrame::Recording::Keep);
  RequireRecordingArguments(frame, AddOnIDString, Command);
  frame.Invariant(IsRecordingOn(), "IsRecording", "Invalid recording state.");
  // The command text is built up through the address of cmd, which has to start as null. This
  // function keeps ownership until FlushMacroCommand takes the address.
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_ADDONCOMMAND, 1, false);
  TackOnStyleString(&cmd, AddOnIDString, MacroOption_ADDONID, false);
  TackOnStyleString(&cmd, Command, MacroOption_COMMAND, false);
  // Recording can be on without a record file. The text is then freed here, since
  // FlushMacroCommand is not reached, and the add-on gets a false result.
  if (!MacroRecordFile) {
    std::free(cmd);
    return frame.BooleanResult(false);
  }
  return frame.BooleanResult(FlushMacroCommand(&cmd, false, MacroRecordFile));
}

ZynBoolean_t ZynUtilMacroRecordAddOnComRaw(const char *AddOnIDString, const char *Command,
                                           const char *RawData) {
  AddOnExportFrame frame("ZynUtilMacroRecordAddOnComRaw", AddOnExportFrame::Recording::Keep);
  RequireRecordingArguments(frame, AddOnIDString, Command);
  frame.Require(NonEmpty(RawData), "VALID_REF(RawData) && strlen(RawData) != 0",
                "Invalid Raw data argument.");
  frame.Invariant(IsRecordingOn(), "IsRecording", "Invalid recording state.");
  // Calls the other export so that the command line is written in one way only; its checks run a
  // second time, harmlessly. The command has to reach the file before its raw data.
  Boolean_t isOk = ZynUtilMacroRecordAddOnCommand(AddOnIDString, Command) != 0;
  // Stops at the first failure. On success the command is followed by a line RAWDATA and then by
  // RawData with a line feed.
  isOk = isOk && WriteRecordLine("RAWDATA") && WriteRecordLine(RawData);
  return frame.BooleanResult(isOk);
}

ZynBoolean_t ZynUtilMacroRecordRawCommand(const char *Command) {
  AddOnExportFrame frame("ZynUtilMacroRecordRawCommand", AddOnExportFrame::Recording::Keep);
  frame.Require(NonEmpty(Command), "VALID_REF(Command) && strlen(Command) != 0",
                "Invalid command string argument.");
  frame.Invariant(IsRecordingOn(), "IsRecording", "Invalid recording state.");
  // The text goes into the file as given, plus a line feed, without the building steps that
  // ZynUtilMacroRecordAddOnCommand uses.
  return frame.BooleanResult(WriteRecordLine(Command));
}
