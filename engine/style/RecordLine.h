// The macro record line of a SetValue call ("$!FIELD [1-3]  MESH{COLOR =
// RED}") and the sink it is written to while a macro is recorded. The macro
// recorder installs the sink; until then nothing is recorded.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/macro/SetValueInterface.h"

#include <functional>
#include <string>

struct MacroRecordSink_s {
  // TRUE while a macro is being recorded.
  std::function<Boolean_t()> IsRecording;
  // Writes one line; the sink adds the line feed.
  std::function<void(const char *Line)> WriteLine;
  // Switches recording off (after a value that cannot be written).
  std::function<void()> StopRecording;
};

// Installs Sink (empty members get the stand-ins: never recording) and
// returns the previous one.
MacroRecordSink_s InstallMacroRecordSink(MacroRecordSink_s Sink);
const MacroRecordSink_s &GetMacroRecordSink();

// Appends Set as a bracketed list of its 1-based members in increasing
// order, runs of consecutive members joined by '-', the rest by ','
// ({0,1,2,4} gives "[1-3,5]"). Callers pass a set with a member.
void TackOnSet(std::string &Command, const Set_s *Set);
// The same on a heap string; FALSE when out of memory.
Boolean_t TackOnSet(char **Command, const Set_s *Set);

// The arguments of one SetValue call, as the record line reads them.
struct SetValueCall_s {
  ControlId_t TextFieldWidget = 0;
  double DValue = 0.0;
  ArbParam_t IValue = 0;
  AssignOp_e AssignModifier = AssignOp_Equals;
  ArbParam_t P[6] = {-1, -1, -1, -1, -1, -1};
};

// The record line of Call without its line feed. FALSE when an enumerated
// value has no word: then "Internal error: Cannot determine enumerated value
// while recording macro command." is reported and Line is left empty.
Boolean_t MakeSetValueRecordLine(const SetValueCall_s &Call, std::string &Line);

// Writes the record line of Call to the sink; a value without a word stops
// the recording and writes nothing.
void RecordSetValueCommand(const SetValueCall_s &Call);
