// The SetValue record line and the record sink (see RecordLine.h).
#include "engine/style/RecordLine.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/NumberText.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/TextFieldServices.h"

#include <cstdio>
#include <utility>

namespace {

// Turns a SetValue call into one "$!" macro line and passes it to a replaceable sink.
// RecordSetValueCommand has MakeSetValueRecordLine write the keyword path, the operator, the value
// and the closing braces in that order, then gives the finished line to the sink or stops the
// recording. The sink sits in one static object whose empty members are filled before it is
// stored, so callers may call its members without testing them. RecordSetValueCommand does not ask
// IsRecording itself; SetValue does that before calling it.
MacroRecordSink_s SinkWithStandIns(MacroRecordSink_s Sink) {
  if (!Sink.IsRecording)
    Sink.IsRecording = [] { return false; };
  if (!Sink.WriteLine)
    Sink.WriteLine = [](const char *) {};
  if (!Sink.StopRecording)
    Sink.StopRecording = [] {};
  return Sink;
}

MacroRecordSink_s &InstalledSink() {
  // Built on the first call, so the sink is complete even when it is asked for before anything was
  // installed.
  static MacroRecordSink_s installed = SinkWithStandIns({});
  return installed;
}

const char *OptionName(ArbParam_t Option) {
  if (Option < 0 || Option >= NumMacroOptions)
    return "<?>";
  return MacroOptionTable[Option].Name;
}

// Text between apostrophes, each line feed written as backslash and n.
void AppendQuoted(std::string &Line, const char *Text) {
  Line += '\'';
  // A null Text is read as an empty one and gives just the two apostrophes.
  for (const char *c = Text ? Text : ""; *c; c++) {
    if (*c == '\n')
      Line += "\\n";
    else
      Line += *c;
  }
  Line += '\'';
}

const char *const OperatorText[] = {" = ", " += ", " -= ", " *= ", " /= "};

// The value of the last keyword by its value type; FALSE for an
// enumerated value without a word.
Boolean_t AppendValue(std::string &Line, const SetValueCall_s &Call, int32_t Keyword) {
  const int32_t type = MacroOptionTable[Keyword].ValueType;
  char buffer[64];
  // A text field takes precedence over DValue and IValue: its text goes into the line as typed,
  // quoted only when the keyword takes a string.
  if (Call.TextFieldWidget) {
    std::string text = GetTextFieldServices().GetText(Call.TextFieldWidget);
    if (IsStringValueType(type))
      AppendQuoted(Line, text.c_str());
    else
      Line += text;
    return true;
  }
  if (IsStringValueType(type)) {
    // For strings and sets, IValue carries a pointer, not a number.
    AppendQuoted(Line, reinterpret_cast<const char *>(Call.IValue));
  } else if (type == MacroValueType_Double) {
    Line += RoundTripNumberText(Call.DValue);
  } else if (type >= MacroValueType_Integer && type <= MacroValueType_Byte) {
    std::snprintf(buffer, sizeof buffer, "%ld", long(Call.IValue));
    Line += buffer;
  } else if (type == MacroValueType_Set) {
    TackOnSet(Line, reinterpret_cast<const Set_s *>(Call.IValue));
  } else if (IsEnumValueType(type)) {
    // Any nonzero boolean is folded to 1 before the lookup, so an IValue of 5 gets the same word
    // as 1.
    const int32_t value = type == MacroEnumType_Boolean ? (Call.IValue != 0) : int32_t(Call.IValue);
    const char *word = nullptr;
    // Returning here leaves Line half written; MakeSetValueRecordLine clears it.
    if (!EnumValueToString(value, Keyword, &word))
      return false;
    Line += word;
  }
  return true;
}

Boolean_t IsAxisDetail(ArbParam_t Option) {
  return Option == MacroOption_XDETAIL || Option == MacroOption_YDETAIL;
}

} // namespace

MacroRecordSink_s InstallMacroRecordSink(MacroRecordSink_s Sink) {
  // The sink handed back is already filled too, so a caller can install it again later to restore
  // the former state.
  return std::exchange(InstalledSink(), SinkWithStandIns(std::move(Sink)));
}

const MacroRecordSink_s &GetMacroRecordSink() {
  return InstalledSink();
}

void TackOnSet(std::string &Command, const Set_s *Set) {
  Command += '[';
  Boolean_t first = true;
  // Members are read 0-based and written 1-based. For {3,4,8} the first run goes from 3 to 4 and
  // gives "4-5", then 8 gives ",9", so the result is "[4-5,9]".
  int32_t member = GetNextMember(Set, -1);
  while (member >= 0) {
    int32_t last = member;
    int32_t next = GetNextMember(Set, member);
    // A negative next, which marks the end of the set, can't equal last + 1, so the end also
    // closes the run.
    while (next == last + 1) {
      last = next;
      next = GetNextMember(Set, next);
    }
    char item[32];
    if (last > member)
      std::snprintf(item, sizeof item, "%s%d-%d", first ? "" : ",", member + 1, last + 1);
    else
      std::snprintf(item, sizeof item, "%s%d", first ? "" : ",", member + 1);
    Command += item;
    first = false;
    member = next;
  }
  Command += ']';
}

Boolean_t TackOnSet(char **Command, const Set_s *Set) {
  std::string text;
  TackOnSet(text, Set);
  return AppendString(Command, text.c_str(), false, false);
}

// The words are P1 .. P6 up to the first -1. After FIELD and XYMAP the next
// position is the zone or map set, after an indexed group its index; both
// are written in place and skipped.
Boolean_t MakeSetValueRecordLine(const SetValueCall_s &Call, std::string &Line) {
  Line = "$!";
  Boolean_t open = false;
  int32_t braces = 0;
  int32_t lastKeyword = -1;
  char buffer[32];
  for (int32_t i = 0; i < 6 && Call.P[i] >= 0; i++) {
    const ArbParam_t word = Call.P[i];
    if (i > 0) {
      // The first word below the major follows a space and deeper ones a brace. For FIELD, a set
      // of zones 0 to 2, MESH, COLOR the line grows as "$!FIELD", " [1-3] ", " MESH", "{COLOR",
      // with one brace to close.
      Line += open ? "{" : " ";
      braces += open ? 1 : 0;
    }
    Line += OptionName(word);
    lastKeyword = int32_t(word);
    if (word == MacroOption_FIELD || word == MacroOption_XYMAP) {
      // This position holds a set pointer stored as a number. A null set writes nothing, but its
      // position is still skipped.
      const Set_s *set = i + 1 < 6 ? reinterpret_cast<const Set_s *>(Call.P[i + 1]) : nullptr;
      if (set) {
        Line += ' ';
        TackOnSet(Line, set);
        Line += ' ';
      }
      i++;
    } else if (word == MacroOption_COLORMAPOVERRIDE || word == MacroOption_CONTROLPOINT ||
               (IsAxisDetail(word) && i > 0 && Call.P[i - 1] == MacroOption_XYAXIS)) {
      std::snprintf(buffer, sizeof buffer, " %d ", i + 1 < 6 ? int(Call.P[i + 1]) : 0);
      Line += buffer;
      i++;
      open = true;
    } else if (i > 0 || IsAxisDetail(word)) {
      open = true;
    }
  }
  const int32_t op = Call.AssignModifier;
  // OperatorText is indexed by the value of the operator, so its order must follow AssignOp_e; a
  // value outside 0 to 4 is written as " = ".
  Line += OperatorText[op >= 0 && op <= 4 ? op : 0];
  // The test for a negative keyword must come first, because AppendValue indexes the option table
  // with it.
  if (lastKeyword < 0 || !AppendValue(Line, Call, lastKeyword)) {
    ReportError("Internal error: Cannot determine enumerated value while recording macro "
                "command.");
    Line.clear();
    return false;
  }
  Line.append(size_t(braces), '}');
  return true;
}

void RecordSetValueCommand(const SetValueCall_s &Call) {
  const MacroRecordSink_s &sink = GetMacroRecordSink();
  std::string line;
  // The error has already been reported at this point, so only the recorder is left to stop.
  if (!MakeSetValueRecordLine(Call, line)) {
    sink.StopRecording();
    return;
  }
  sink.WriteLine(line.c_str());
}

// Every member of MacroRecordSink_s, for the census of the start.
ZYN_SERVICE_TABLE(MacroRecordSink_s, InstalledSink(), SinkWithStandIns({}), IsRecording, WriteLine,
                  StopRecording)
