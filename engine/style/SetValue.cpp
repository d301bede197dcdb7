// SetValue: dispatch by major keyword, trace, redraw mark, record line and
// broadcast (see SetValue.h).
#include "engine/style/SetValue.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/InputSpec.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/StyleCommands.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

Boolean_t QuietChanges = false;

namespace {

char *LastSetValueErrorMessage = nullptr;
// Counts the messages left, so that a failure without one is noticed.
uint64_t MessageCount = 0;

std::map<int32_t, SetValueHandler> &Handlers() {
  static std::map<int32_t, SetValueHandler> handlers;
  return handlers;
}

// Majors accepted without effect.
Boolean_t IsAcceptedWithoutEffect(int32_t Major) {
  return Major == MacroOption_BASETEXT || Major == MacroOption_BASEGEOM ||
         Major == MacroOption_ROTATION;
}

SetValueReturnCode_e Dispatch(const SetValueCall_s &Call) {
  const int32_t major = int32_t(Call.P[0]);
  char message[64];
  if (IsSetValueMajor(major)) {
    if (IsAcceptedWithoutEffect(major))
      return SetValue_Ok;
    auto handler = Handlers().find(major);
    if (handler != Handlers().end() && handler->second)
      return handler->second(Call);
  }
  std::snprintf(message, sizeof message, "Invalid Major Command (%d)", int(major));
  SetSetValueErrorMessage(message);
  return SetValue_InvalidCommand;
}

// One line on the debug output when the engine is verbose.
void Trace(const SetValueCall_s &Call, SetValueReturnCode_e Result) {
  if (!GlobalStyle.Interface.PrintDebug && !VerboseFlag)
    return;
  std::string line;
  char buffer[96];
  if (Result == SetValue_DuplicateValue)
    line += "SV DUPLICATE! :";
  else if (Result >= SetValue_InvalidCommand)
    line += "SV FAILED! :";
  if (Call.TextFieldWidget) {
    line += "SV: <TextFieldSuppl>";
  } else {
    std::snprintf(buffer, sizeof buffer, "SV: D=%-6G I=%-4d", Call.DValue, int(Call.IValue));
    line += buffer;
  }
  char name[MacroKeywordNameSize];
  MacroKeywordToString(int32_t(Call.P[0]), SetValueCommandToken, name);
  std::snprintf(buffer, sizeof buffer, " P=%-14s", name);
  line += buffer;
  for (int32_t i = 1; i < 6; i++) {
    if (Call.P[i] < 0)
      continue;
    if (i == 1 && Call.P[0] == MacroOption_FIELD)
      std::snprintf(name, sizeof name, "<ZoneSet>");
    else if (i == 1 && Call.P[0] == MacroOption_XYMAP)
      std::snprintf(name, sizeof name, "<XYMapSet>");
    else
      MacroKeywordToString(int32_t(Call.P[i]), SetValueCommandToken, name);
    std::snprintf(buffer, sizeof buffer, ",%-14s", name);
    line += buffer;
  }
  WriteLogLine(DebugLogStream(), "%s", line.c_str());
}

// INTERFACE ROTATION, TRANSLATION, SCALE and DATA are never recorded.
Boolean_t IsRecordable(const SetValueCall_s &Call) {
  if (Call.P[0] != MacroOption_INTERFACE)
    return true;
  const ArbParam_t sub = Call.P[1];
  return sub != MacroOption_ROTATION && sub != MacroOption_TRANSLATION &&
         sub != MacroOption_SCALE && sub != MacroOption_DATA;
}

// A failing handler that left no message (the per-zone or per-map styles
// could not be allocated) would leave the caller a stale one.
void LeaveMissingMessage(SetValueReturnCode_e Result) {
  char message[64];
  if (Result == SetValue_OutOfMemory)
    std::snprintf(message, sizeof message, "Out of memory");
  else if (Result == SetValue_NoAttachedDataSet)
    std::snprintf(message, sizeof message, "Current frame must have an attached dataset.");
  else
    std::snprintf(message, sizeof message, "Unable to set the value (code %d)", int(Result));
  SetSetValueErrorMessage(message);
}

} // namespace

SetValueReturnCode_e SetValue(ControlId_t TextFieldWidget, double DValue, ArbParam_t IValue,
                              AssignOp_e AssignModifier, int32_t P1, ArbParam_t P2, ArbParam_t P3,
                              ArbParam_t P4, ArbParam_t P5, ArbParam_t P6, Boolean_t OkToRecord) {
  // A magnitude below what a text number keeps is 0, in one form, on every
  // road (a macro reads such a number as 0): what is stored is what the
  // writers write and the readers give back, and -0 and 0 are one value.
  if (std::fabs(DValue) < TypedNumberTiny)
    DValue = 0.0;
  const SetValueCall_s call = {
      TextFieldWidget, DValue, IValue, AssignModifier, {P1, P2, P3, P4, P5, P6}};
  const uint64_t messagesBefore = MessageCount;
  const SetValueReturnCode_e result = Dispatch(call);
  if (result >= SetValue_InvalidCommand && MessageCount == messagesBefore)
    LeaveMissingMessage(result);
  Trace(call, result);
  const Boolean_t userChange = OkToRecord && result == SetValue_Ok && !QuietChanges;
  if (userChange) {
    GetStyleServices().SetRedrawPending(true);
    if (GetMacroRecordSink().IsRecording() && IsRecordable(call))
      RecordSetValueCommand(call);
  }
  if (TextFieldWidget && result == SetValue_InvalidCommand)
    ReportError("Internal Error: SetValue command option not installed");
  if (userChange && !ProcessingRestrictedFile)
    GetStyleServices().BroadcastStateChange(StateChange_Style, P1);
  return result;
}

const char *GetSetValueErrorMessage() {
  return LastSetValueErrorMessage;
}

void SetSetValueErrorMessage(const char *Text) {
  MessageCount++;
  AssignString(&LastSetValueErrorMessage, Text, true);
}

Boolean_t IsSetValueMajor(int32_t Major) {
  return (Major >= MacroOption_THREEDAXIS && Major <= MacroOption_SKETCHAXIS) ||
         (Major >= MacroOption_FRAMEMODE && Major <= MacroOption_XYLAYERS) ||
         (Major >= MacroOption_BASETEXT && Major <= MacroOption_FRAMELAYOUT) ||
         Major == MacroOption_ROTATION ||
         (Major >= MacroOption_PAPER && Major <= MacroOption_GLOBALFRAME);
}

SetValueHandler InstallSetValueHandler(int32_t Major, SetValueHandler Handler) {
  if (!IsSetValueMajor(Major))
    return {};
  return std::exchange(Handlers()[Major], std::move(Handler));
}

void InstallStyleSetValue() {
  InstallStyleCommandHandlers();
  InstallSetValueInterface({SetValue, GetSetValueErrorMessage});
}

void ResetSetValue() {
  std::free(LastSetValueErrorMessage);
  LastSetValueErrorMessage = nullptr;
  Handlers().clear();
}
