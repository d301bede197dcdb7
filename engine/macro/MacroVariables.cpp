// Macro variables: the user table, the intrinsic values, the four-source
// lookup, the expansion of references in a command (with the checked
// numeric formats) and VARSET and REMOVEVAR. Every message leaves through
// the macro error report.
#include "engine/macro/MacroVariables.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/ValueLimits.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroRunState.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/ValueScan.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- User table --------------------------------------------------------------

struct UserMacroVariable {
  std::string Name;
  // Owned heap text. ExecuteVarSet takes it out with release() while a new value is computed and
  // puts a pointer back with reset(), so the slot is null in between.
  UniqueHeapString Value;
};

// In order of creation; at most MaxUserMacroVars.
std::vector<UserMacroVariable> &UserVariables() {
  // A function-local static is built on first use, so the table is ready even when another static
  // initializer asks for it.
  static std::vector<UserMacroVariable> variables;
  return variables;
}

// GetMacroVariableText has a parameter that is also called Report, so it has to reach this helper
// as ::Report.
void Report(const char *Message, int32_t Line, const char *CommandText) {
  ReportMacroError(Message, Line, CommandText, true);
}

// ---- Stand-in sources --------------------------------------------------------

Boolean_t StandInVarRange(const Frame_s *Frame, int32_t Zone, int32_t Var, double *Min,
                          double *Max) {
  // Folds the ranges of the chosen zones into one. With zones of 2..5 and -1..3 the first sets
  // 2..5 and the second widens it to -1..5. Min and Max mean something to the caller only when the
  // result is true.
  const DataSet_s *dataSet = Frame ? Frame->DataSet : nullptr;
  if (!dataSet || !IsVarEnabled(dataSet, Var))
    return false;
  Boolean_t found = false;
  for (int32_t zone = 0; zone < dataSet->NumZones; ++zone) {
    // A negative Zone takes every enabled zone. A specific zone that is disabled is skipped too,
    // so the result is then false rather than an empty range.
    if ((Zone >= 0 && zone != Zone) || !IsZoneEnabled(dataSet, zone))
      continue;
    const FieldData_s *values = GetFieldDataPtr(dataSet, zone, Var);
    if (!values || values->Count <= 0)
      continue;
    double zoneMin = 0.0;
    double zoneMax = 0.0;
    // One zone whose range cannot be read fails the whole request, even when earlier zones have
    // already been written to Min and Max. The index range is inclusive, hence Count - 1; the
    // check above keeps that from becoming -1.
    if (!GetFieldDataMinMax(values, 0, &zoneMin, &zoneMax, IndexRange_t{0, values->Count - 1, 1}))
      return false;
    *Min = found ? std::min(*Min, zoneMin) : zoneMin;
    *Max = found ? std::max(*Max, zoneMax) : zoneMax;
    found = true;
  }
  return found;
}

int32_t StandInFirstActiveZone(const Frame_s *Frame) {
  const DataSet_s *dataSet = Frame ? Frame->DataSet : nullptr;
  if (!dataSet)
    return -1;
  for (int32_t zone = 0; zone < dataSet->NumZones; ++zone)
    if (IsZoneEnabled(dataSet, zone))
      return zone;
  return -1;
}

// Fills the empty members so that the intrinsic code can call each source without testing it
// first; calling an empty std::function would throw. Members that are already set are left alone.
IntrinsicVariableSources_s SourcesWithStandIns(IntrinsicVariableSources_s Sources) {
  auto fill = [](auto &Member, auto StandIn) {
    if (!Member)
      Member = StandIn;
  };
  // The lambda reads CurFrame when it is called, not when it is installed, so the answer follows
  // the current frame.
  fill(Sources.NumFrames, [] { return CurFrame ? 1 : 0; });
  fill(Sources.ColorMapIsDynamic, [] { return false; });
  fill(Sources.NumColorPlanes, [] { return 24; });
  fill(Sources.NumXYMaps, [](const Frame_s *) { return 0; });
  fill(Sources.AxisRange, [](const Frame_s *, char, double *, double *) { return false; });
  fill(Sources.VarRange, StandInVarRange);
  fill(Sources.FirstActiveZone, StandInFirstActiveZone);
  fill(Sources.XYMapVar, [](const Frame_s *, char, int32_t *, int32_t *) { return false; });
  return Sources;
}

IntrinsicVariableSources_s &Sources() {
  static IntrinsicVariableSources_s sources = SourcesWithStandIns(IntrinsicVariableSources_s{});
  return sources;
}

// ---- Intrinsic variables -----------------------------------------------------

// An intrinsic name's value now: a text, or no value with the message that
// says why. A few give a value and still report (Message set with a text).
struct IntrinsicValue {
  // Only Value ends the lookup in GetMacroVariableText. After NoValue or NotIntrinsic the
  // remaining sources are still tried; the two differ in that NoValue brings a message.
  enum Kind_e { NotIntrinsic, Value, NoValue } Kind = NotIntrinsic;
  std::string Text;
  const char *Message = nullptr;
};

constexpr const char *NoDataSetMessage = "No Dataset Available";
constexpr const char *AxisUndefinedMessage = "Axis variable not defined";
constexpr const char *InternalUndefinedMessage = "Internal variable not defined";

IntrinsicValue Number(double Value) {
  char text[64];
  // Fifteen significant digits with trailing zeros dropped: 3.0 gives "3", 0.1 gives "0.1" and
  // 1e20 gives "1E+20". Counts therefore come out as plain integers although they pass through a
  // double.
  std::snprintf(text, sizeof text, "%0.*G", 15, Value);
  return {IntrinsicValue::Value, text, nullptr};
}

IntrinsicValue NoValue(const char *Message) {
  return {IntrinsicValue::NoValue, "", Message};
}

const DataSet_s *CurrentDataSet() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// The variable a 3D or 2D frame uses for a letter of MINx and MAXx; -1 when
// it has none.
int32_t FieldLetterVariable(const Frame_s *Frame, char Letter) {
  // Every mode other than 3D is taken as 2D here, so the caller has to sort out XY and sketch
  // frames first, as LetterRange does.
  const bool threeD = Frame->FrameMode == Frame_ThreeD;
  const GlobalVector_s &vector = threeD ? Frame->GlobalThreeDVector : Frame->GlobalTwoDVector;
  switch (Letter) {
  case 'X':
    return threeD ? Frame->ThreeDAxis.XVar : Frame->TwoDAxis.XVar;
  case 'Y':
    return threeD ? Frame->ThreeDAxis.YVar : Frame->TwoDAxis.YVar;
  // Z, like W below, is read from the three-dimensional settings in both modes. The caller treats
  // a negative index as no variable.
  case 'Z':
    return Frame->ThreeDAxis.ZVar;
  case 'U':
    return vector.UVar;
  case 'V':
    return vector.VVar;
  case 'W':
    return Frame->GlobalThreeDVector.WVar;
  case 'S':
    return Frame->GlobalScatter.Var;
  case 'C':
    return Frame->GlobalContour.Var;
  default:
    return -1;
  }
}

// MINx and MAXx for a letter of XYZUVWSC.
IntrinsicValue LetterRange(char Letter, bool Maximum) {
  const Frame_s *frame = CurFrame;
  if (!frame)
    return NoValue(AxisUndefinedMessage);
  // Both start at -1. For a frame mode that neither branch below handles, var stays -1 and ends in
  // the undefined-axis message; zone stays -1 for 2D and 3D frames, which asks VarRange for all
  // active zones, while an XY frame gets the zone of its map.
  int32_t var = -1;
  int32_t zone = -1;
  if (frame->FrameMode == Frame_XY) {
    if ((Letter != 'X' && Letter != 'Y') || !Sources().XYMapVar(frame, Letter, &var, &zone))
      return NoValue(AxisUndefinedMessage);
  } else if (frame->FrameMode == Frame_ThreeD || frame->FrameMode == Frame_TwoD) {
    var = FieldLetterVariable(frame, Letter);
  }
  double minimum = 0.0;
  double maximum = 0.0;
  if (var < 0 || !Sources().VarRange(frame, zone, var, &minimum, &maximum))
    return NoValue(AxisUndefinedMessage);
  return Number(Maximum ? maximum : minimum);
}

// Empty text does not count as digits, so callers may convert the text without a separate test for
// emptiness.
bool AllDigits(const char *Text) {
  if (!*Text)
    return false;
  // The cast matters because isdigit is undefined for negative values, which a plain char above
  // 127 can have.
  for (; *Text; ++Text)
    if (!std::isdigit(static_cast<unsigned char>(*Text)))
      return false;
  return true;
}

// MINVn and MAXVn: variable n (1-based) over the active zones.
IntrinsicValue NumberedVarRange(const char *Digits, bool Maximum) {
  // A letter where the number belongs names no variable.
  if (!AllDigits(Digits))
    return NoValue(InternalUndefinedMessage);
  const DataSet_s *dataSet = CurrentDataSet();
  if (!dataSet)
    return NoValue(NoDataSetMessage);
  constexpr const char *outOfRange =
      "MINVnn or MAXVnn invalid.  Variable out of range or not enabled";
  // The length is limited before atoi, whose behaviour on overflow is undefined. Six digits reach
  // at most 999999; leading zeros count towards the six.
  if (std::strlen(Digits) > 6)
    return NoValue(outOfRange);
  // Names count from 1 and the data set from 0: MINV3 reads variable 2, and MINV0 becomes -1 and
  // is refused below.
  const int32_t var = std::atoi(Digits) - 1;
  double minimum = 0.0;
  double maximum = 0.0;
  if (var < 0 || !IsVarEnabled(dataSet, var))
    return NoValue(outOfRange);
  if (!Sources().VarRange(CurFrame, -1, var, &minimum, &maximum))
    return NoValue(InternalUndefinedMessage);
  return Number(Maximum ? maximum : minimum);
}

// MAXI, MAXJ and MAXK of the first active zone.
IntrinsicValue FirstZoneIndex(char Index) {
  const DataSet_s *dataSet = CurrentDataSet();
  if (!dataSet)
    return NoValue(NoDataSetMessage);
  const int32_t zone = Sources().FirstActiveZone(CurFrame);
  // The zone comes from a replaceable source, so it is checked again before it is used as an index
  // into the data set.
  if (zone < 0 || !IsZoneEnabled(dataSet, zone))
    return NoValue(InternalUndefinedMessage);
  // The three maxima are given for ordered zones only; a finite-element zone gets its own message
  // instead of a number.
  if (GetZoneType(dataSet, zone) != ZoneType_Ordered)
    return NoValue("First active zone must NOT be FE type when using MAXI,J, or K");
  int32_t iMax = 0;
  int32_t jMax = 0;
  int32_t kMax = 0;
  GetZoneIndicies(dataSet, zone, &iMax, &jMax, &kMax);
  return Number(Index == 'I' ? iMax : Index == 'J' ? jMax : kMax);
}

IntrinsicValue FrameModeValue() {
  if (!CurFrame)
    return NoValue(InternalUndefinedMessage);
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    return Number(3);
  case Frame_TwoD:
    return Number(2);
  case Frame_XY:
    return Number(1);
  case Frame_Sketch:
    return Number(0);
  default:
    // A frame that has no mode yet has no value to give.
    return NoValue(InternalUndefinedMessage);
  }
}

IntrinsicValue DataSetCount(bool Zones) {
  const DataSet_s *dataSet = CurrentDataSet();
  // Without a data set the count is still usable: the reference expands to "0", and the message is
  // reported as well when the caller wants reports.
  if (!dataSet)
    return {IntrinsicValue::Value, "0", NoDataSetMessage};
  return Number(Zones ? dataSet->NumZones : dataSet->NumVars);
}

IntrinsicValue LoopValue() {
  int32_t counter = 0;
  if (!GetMacroLoopCounter(&counter))
    return NoValue("LOOP Value Undefined Outside of Loop");
  return Number(counter);
}

// MIN or MAX, then one letter or V and a number.
IntrinsicValue MinMaxValue(const std::string &Name) {
  // The caller has already made sure that the name has at least four characters and begins with
  // MIN or MAX, so rest points at a real character.
  const bool maximum = Name.compare(0, 3, "MAX") == 0;
  const char *rest = Name.c_str() + 3;
  // The length separates two meanings of V: MINV is the range of the letter V, while MINV1 falls
  // through to the numbered form and reads variable 1.
  if (Name.size() == 4 && std::strchr("XYZUVWSC", rest[0]))
    return LetterRange(rest[0], maximum);
  if (Name.size() == 4 && rest[0] == 'B')
    return NoValue(InternalUndefinedMessage);
  if (Name.size() > 4 && rest[0] == 'V')
    return NumberedVarRange(rest + 1, maximum);
  // An empty result is NotIntrinsic, so a name such as MAXFOO is reported as an invalid macro
  // variable if nothing else defines it.
  return {};
}

// Compares upper-case names, the form ScanMacroVariableName produces. User variables are searched
// before this, so a user variable of the same name hides the intrinsic one.
IntrinsicValue EvaluateIntrinsic(const std::string &Name) {
  const IntrinsicVariableSources_s &sources = Sources();
  if (Name == "ZYNHOME")
    return {IntrinsicValue::Value, EngineHomeDirectory ? EngineHomeDirectory : "", nullptr};
  if (Name == "NUMWIN" || Name == "NUMFRAMES")
    return Number(sources.NumFrames());
  if (Name == "COLORMAPDYNAMIC")
    return Number(sources.ColorMapIsDynamic() ? 1 : 0);
  if (Name == "FRAMEMODE")
    return FrameModeValue();
  if (Name == "IS3DV")
    return Number(1);
  if (Name == "OPSYS")
    return Number(2);
  if (Name == "NUMPLANES")
    return Number(sources.NumColorPlanes());
  if (Name == "NUMXYMAPS")
    return CurrentDataSet() ? Number(sources.NumXYMaps(CurFrame)) : NoValue(NoDataSetMessage);
  if (Name == "NUMZONES" || Name == "NUMVARS")
    return DataSetCount(Name == "NUMZONES");
  if (Name == "LOOP")
    return LoopValue();
  // These must be tested before the general MIN and MAX branch at the end, which does not know the
  // letters I, J and K and would call them not intrinsic.
  if (Name == "MAXI" || Name == "MAXJ" || Name == "MAXK")
    return FirstZoneIndex(Name[3]);
  // The exact length comes first because strchr also finds the terminator; with eight characters
  // Name[7] is a real letter.
  if (Name.size() == 8 &&
      (Name.compare(0, 7, "AXISMIN") == 0 || Name.compare(0, 7, "AXISMAX") == 0) &&
      std::strchr("XYZ", Name[7])) {
    double minimum = 0.0;
    double maximum = 0.0;
    if (!CurFrame || !sources.AxisRange(CurFrame, Name[7], &minimum, &maximum))
      return NoValue(AxisUndefinedMessage);
    // Index 5 is the second letter of MIN or MAX: AXISMAXX has 'A' there and AXISMINX has 'I'.
    return Number(Name[5] == 'A' ? maximum : minimum);
  }
  if (Name.size() >= 4 && (Name.compare(0, 3, "MIN") == 0 || Name.compare(0, 3, "MAX") == 0))
    return MinMaxValue(Name);
  return {};
}

// ---- Lookup ------------------------------------------------------------------

bool IsNameChar(char C) {
  // Bytes are compared unsigned, so 192 to 255 count as name characters and 128 to 191 end the
  // name. isalnum is asked only below 128.
  const unsigned char c = static_cast<unsigned char>(C);
  return (c < 128 && std::isalnum(c)) || c == '_' || c >= 192;
}

// The parameter a name of digits stands for, or NULL.
const char *ParameterOf(const char *Name, const char *const *Parameters, int32_t ParameterCount) {
  // At most three digits are accepted, which also keeps atoi in range. Leading zeros are harmless:
  // "01" is parameter 1.
  if (ParameterCount <= 0 || !Parameters || !AllDigits(Name) || std::strlen(Name) > 3)
    return nullptr;
  const int32_t n = std::atoi(Name);
  if (n < 1 || n > ParameterCount)
    return nullptr;
  // A parameter inside the count but with a null pointer is defined and empty, which keeps it
  // apart from the null that means no such parameter.
  return Parameters[n - 1] ? Parameters[n - 1] : "";
}

// The caller owns the copy and releases it with free. A false result means that no copy was made,
// and *Value is then null.
Boolean_t GiveCopy(const char *Text, char **Value) {
  *Value = DupString(Text);
  return *Value != nullptr;
}

// ---- Formats -----------------------------------------------------------------

// format := "%" { flag } { digit } [ "." { digit } ] conversion
// and nothing after the conversion, so the text cannot ask printf for an
// argument it is not given.
bool IsSingleConversion(const char *Format, const char *Flags, const char *Conversions) {
  // "%-8.3f" passes: flag '-', width 8, precision 3, conversion f, end. "%*d" stops at the star,
  // "%ld" at the l, and "%d%s" fails because text follows the first conversion.
  const char *p = Format;
  if (*p++ != '%')
    return false;
  // The test of *p is needed because strchr finds the terminator of its set too, and the scan
  // would run past the end of Format.
  while (*p && std::strchr(Flags, *p))
    ++p;
  while (std::isdigit(static_cast<unsigned char>(*p)))
    ++p;
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
      ++p;
  }
  return *p && std::strchr(Conversions, *p) && p[1] == '\0';
}

constexpr const char *TooLargeMessage = "Macro command too large after expanding macro variables.";

// Prints Value with the checked Format into *Text; the length is measured
// first, so a huge width is refused before anything is written.
template <class T>
bool PrintChecked(const char *Format, T Value, std::string *Text, bool *TooLarge) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // Format must already have passed IsSingleConversion for a conversion that fits T: int for d,
  // double for the floating ones. The compiler cannot check a format that is not a literal.
  const int length = std::snprintf(nullptr, 0, Format, Value);
  if (length < 0)
    return false;
  if (length > MaxExpandedCommandLength) {
    *TooLarge = true;
    return false;
  }
  // One extra character gives snprintf room for the terminator; the resize below takes it off
  // again.
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), Format, Value);
#pragma GCC diagnostic pop
  out.resize(static_cast<size_t>(length));
  *Text = std::move(out);
  // A format that prints nothing is treated as a failure. "%.0d" with the value 0 is such a case,
  // since precision zero prints no digits for zero.
  return !Text->empty();
}

// Rewrites *Text, the value of a reference with a format.
bool ApplyFormat(const char *Format, std::string *Text, int32_t Line, const char *CommandText) {
  double value = 0.0;
  if (!ParseDoubleValue(Text->c_str(), nullptr, &value)) {
    Report("Cannot special format macro variable.  Macro variable does not contain a value.", Line,
           CommandText);
    return false;
  }
  bool tooLarge = false;
  // A 'd' anywhere in the format selects the integer path; all other formats are checked against
  // the floating conversions below.
  if (std::strchr(Format, 'd')) {
    // One less than the largest int, so that adding 0.499 before the cast cannot leave the int
    // range. A NaN fails both comparisons and is refused as well.
    constexpr double limit = 2147483646.0;
    bool ok = value >= -limit && value <= limit && IsSingleConversion(Format, "-+ 0", "d");
    if (ok) {
      // The cast cuts towards zero, so the offset makes it round to nearest, with halves going
      // towards zero: 2.6 becomes 3.099 and gives 3, 2.5 becomes 2.999 and gives 2, and -2.6 gives
      // -3.
      const int rounded = static_cast<int>(value < 0 ? value - 0.499 : value + 0.499);
      ok = PrintChecked(Format, rounded, Text, &tooLarge);
    }
    if (!ok)
      Report(tooLarge ? TooLargeMessage
                      : "Integer format invalid or value out of range when reformatting a "
                        "macro variable",
             Line, CommandText);
    return ok;
  }
  // The check has to come first: && keeps an unchecked format away from snprintf. If the check
  // fails, tooLarge is still false and the message about the format is chosen.
  bool ok =
      IsSingleConversion(Format, "-+ #0", "eEfgG") && PrintChecked(Format, value, Text, &tooLarge);
  if (!ok)
    Report(tooLarge ? TooLargeMessage
                    : "Invalid format specified for special formatting of a macro variable.",
           Line, CommandText);
  return ok;
}

// ---- Expansion ---------------------------------------------------------------

// The expansion output: at most MaxExpandedCommandLength characters.
class ExpandedCommand {
public:
  // Out belongs to the caller and needs room for MaxExpandedCommandLength characters and a
  // terminator. It is terminated here and after every Put, so it is a valid string even when
  // expansion stops halfway.
  explicit ExpandedCommand(char *Out) : Out(Out) { Out[0] = '\0'; }

  // Neither Put checks the space, so each caller must ask Fits for the full number of characters
  // it is about to add.
  bool Fits(size_t Count) const { return Length + Count <= MaxExpandedCommandLength; }
  void Put(char C) {
    Out[Length++] = C;
    Out[Length] = '\0';
  }
  void Put(const std::string &Text) {
    std::memcpy(Out + Length, Text.data(), Text.size());
    Length += Text.size();
    Out[Length] = '\0';
  }
  // Gives the null character for empty output, which is not alphanumeric, so a reference at the
  // very start gets no blank before it.
  char Last() const { return Length > 0 ? Out[Length - 1] : '\0'; }
  size_t Size() const { return Length; }
  void Replace(size_t At, char C) { Out[At] = C; }

private:
  char *Out;
  size_t Length = 0;
};

// Commands whose first reference names the variable they set.
bool FirstReferenceIsTarget(const char *CommandText, int32_t Line) {
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  // When the command word cannot be recognised, the first reference is expanded like any other.
  if (!PeekMajorMacroCommand(CommandText, Line, &number, &kind))
    return false;
  if (kind == ControlCommandToken)
    return number == MacroControl_VARSET || number == MacroControl_REMOVEVAR;
  if (kind != ActionCommandToken)
    return false;
  switch (number) {
  case MacroAction_GETFIELDVALUE:
  case MacroAction_GETUSERINPUT:
  case MacroAction_GETCURFRAMENAME:
  case MacroAction_GETVARNUMBYNAME:
  case MacroAction_PROMPTFORYESNO:
  case MacroAction_PROMPTFORFILENAME:
  case MacroAction_PROMPTFORTEXTSTRING:
    return true;
  default:
    return false;
  }
}

bool VariablesIsQuote(char C) {
  return C == '"' || C == '\'';
}

// One pass over a command, tracking quoted sections of the source.
class Expansion {
public:
  Expansion(const char *CommandText, int32_t Line, const char *const *Parameters,
            int32_t ParameterCount, char *Output)
      : CommandText(CommandText), Line(Line), Parameters(Parameters),
        ParameterCount(ParameterCount), Out(Output) {}

  bool Run();

private:
  bool CopyCharacter();
  bool CopyTarget();
  bool ReplaceReference();
  bool Fail(const char *Message) {
    Report(Message, Line, CommandText);
    return false;
  }

  const char *CommandText;
  int32_t Line;
  const char *const *Parameters;
  int32_t ParameterCount;
  ExpandedCommand Out;
  // The next source character to handle. Each successful step moves it forward, which is what ends
  // the loop in Run.
  const char *P = nullptr;
  char Quote = '\0';                 // the quote character of the open section
  const char *QuoteSource = nullptr; // where that section opened
  size_t QuoteOutput = 0;            // ... and its opening quote in the output
};

// The first bar decides once: in VARSET |A| = |B| with B holding 5, |A| is copied as it stands and
// |B| is replaced, giving VARSET |A| = 5. Without this the command would receive the old value of
// A instead of its name.
bool Expansion::Run() {
  P = CommandText;
  bool targetPending = FirstReferenceIsTarget(CommandText, Line);
  while (*P) {
    bool ok = true;
    if (*P != '|') {
      ok = CopyCharacter();
    } else if (targetPending) {
      targetPending = false;
      ok = CopyTarget();
    } else {
      ok = ReplaceReference();
    }
    if (!ok)
      return false;
  }
  return true;
}

bool Expansion::CopyCharacter() {
  const char c = *P;
  if (Quote) {
    // A quote after a backslash does not close the section. The comparison with CommandText keeps
    // P[-1] from reading before the start of the text.
    if (c == Quote && !(P > CommandText && P[-1] == '\\'))
      Quote = '\0';
  } else if (VariablesIsQuote(c)) {
    Quote = c;
    QuoteSource = P;
    // Taken before the quote is written, so it is the index at which the quote will stand;
    // ReplaceReference may change that character later.
    QuoteOutput = Out.Size();
  }
  if (!Out.Fits(1))
    return Fail(TooLargeMessage);
  Out.Put(c);
  ++P;
  return true;
}

// The target of VARSET and the like goes through unchanged, bars included.
bool Expansion::CopyTarget() {
  const char *close = std::strchr(P + 1, '|');
  // Without a closing bar, the whole rest of the command counts as the target and is copied.
  const char *end = close ? close + 1 : P + std::strlen(P);
  std::string target(P, end);
  if (!Out.Fits(target.size()))
    return Fail(TooLargeMessage);
  Out.Put(target);
  P = end;
  return true;
}

bool Expansion::ReplaceReference() {
  const char *reference = P;
  // A separate cursor, because a failed scan can leave it behind the opening bar. P still stands
  // on the bar then, and CopyCharacter can copy it as text.
  const char *cursor = P;
  char name[MacroVarNameSize];
  char format[MacroVarFormatSize];
  char *found = nullptr;
  // Inside a string an unknown name is not an error, so the lookup must stay silent there.
  const bool reportLookup = Quote == '\0';
  if (!ScanMacroVariableName(&cursor, name, format) ||
      !GetMacroVariableText(name, &found, Line, CommandText, Parameters, ParameterCount,
                            reportLookup)) {
    // Inside a string a bar is only text.
    if (Quote)
      return CopyCharacter();
    return Fail("Invalid or undefined macro variable.");
  }
  std::string value = found;
  std::free(found);
  // A bad format fails the command even inside a string, because by now the name is known to be a
  // real variable.
  if (format[0] && !ApplyFormat(format, &value, Line, CommandText))
    return false;
  // From here *P is the character after the closing bar, which the test for switching quotes
  // relies on.
  P = cursor;

  // Keeps a value from joining the word before it: with N holding 5, ZONE|N| becomes ZONE 5.
  // Inside quotes nothing is inserted, so "Z|N|" becomes "Z5".
  const bool blankFirst = !Quote && std::isalnum(static_cast<unsigned char>(Out.Last()));
  // A value that carries the quotes of the string it fills: the string is
  // quoted with the other character instead.
  const bool switchQuotes = Quote && reference - 1 == QuoteSource && *P == Quote &&
                            !value.empty() && value.front() == Quote && value.back() == Quote;
  // Counts the value and both possible extra characters at once, so that none of the writes below
  // needs a check of its own.
  if (!Out.Fits(value.size() + (blankFirst ? 1 : 0) + (switchQuotes ? 1 : 0)))
    return Fail(TooLargeMessage);
  if (blankFirst)
    Out.Put(' ');
  // The value goes straight to the output and is not scanned again, so bars inside it are not
  // expanded and quotes inside it do not change the Quote state.
  Out.Put(value);
  // With V holding "a b" including its quotes, the source "|V|" would give ""a b"". The opening
  // quote already written is replaced and a matching one is added, giving '"a b"'; the closing
  // quote of the source is then skipped and the section ends.
  if (switchQuotes) {
    const char other = Quote == '"' ? '\'' : '"';
    Out.Replace(QuoteOutput, other);
    Out.Put(other);
    ++P;
    Quote = '\0';
  }
  return true;
}

// ---- VARSET ------------------------------------------------------------------

struct VariableName {
  char Text[MacroVarNameSize];
};

bool ReadVariableName(const char **Cursor, VariableName *Name) {
  // The null format makes a reference such as |A%d| invalid where a variable is named rather than
  // read.
  return ScanMacroVariableName(Cursor, Name->Text, nullptr);
}

bool Combine(AssignOp_e Op, double Old, double Operand, double *Result) {
  switch (Op) {
  case AssignOp_Equals:
    *Result = Operand;
    break;
  case AssignOp_PlusEquals:
    *Result = Old + Operand;
    break;
  case AssignOp_MinusEquals:
    *Result = Old - Operand;
    break;
  case AssignOp_TimesEquals:
    *Result = Old * Operand;
    break;
  case AssignOp_DivideEquals:
    // Refused before dividing; the caller reports this case and a result that IsEntryNumber
    // rejects with the same message.
    if (Operand == 0.0)
      return false;
    *Result = Old / Operand;
    break;
  }
  return IsEntryNumber(*Result);
}

void RefreshVariablesDialog() {
  GetMacroEngineServices().RefreshMacroVariablesDialog(false);
}

} // namespace

// ---- References and lookup -----------------------------------------------------

Boolean_t ScanMacroVariableName(const char **Cursor, char *Name, char *Format) {
  const char *p = *Cursor;
  SkipBlanks(&p);
  if (*p != '|')
    return false;
  *Cursor = ++p;
  // Blanks and tabs are allowed on both sides of the name, so | ABC | names ABC.
  while (*p == ' ' || *p == '\t')
    ++p;
  std::string name;
  // The dollar sign stays in the name as its first character; the lookup uses it to recognise
  // environment variables.
  if (*p == '$')
    name += *p++;
  // Environment names are upper-cased too, so |$Home| asks the environment for HOME.
  for (; IsNameChar(*p); ++p)
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  while (*p == ' ' || *p == '\t')
    ++p;
  std::string format;
  if (*p == '%') {
    if (!Format)
      return false;
    const char *close = std::strchr(p, '|');
    // Counts the characters after the percent sign: "%8.3f" counts as 4. The limit protects the
    // caller's buffer, which has room for the sign, these characters and the terminator.
    if (!close || close - p - 1 > MaxMacroVarFormatLength)
      return false;
    format.assign(p, close);
    p = close;
  }
  if (*p != '|' || name.empty() || name == "$")
    return false;
  // Names that differ only after the cut become the same variable. A leading dollar sign counts
  // towards the length.
  name.resize(std::min<size_t>(name.size(), MaxMacroVarNameLength));
  std::memcpy(Name, name.c_str(), name.size() + 1);
  if (Format)
    std::memcpy(Format, format.c_str(), format.size() + 1);
  *Cursor = p + 1;
  return true;
}

Boolean_t GetMacroVariableText(const char *Name, char **Value, int32_t Line,
                               const char *CommandText, const char *const *Parameters,
                               int32_t ParameterCount, Boolean_t Report) {
  *Value = nullptr;
  if (GetMacroVariableValue(Name, Value))
    return true;

  const IntrinsicValue intrinsic = EvaluateIntrinsic(Name);
  // The message does not depend on Kind, because an intrinsic can report and still give a value,
  // as NUMZONES does without a data set.
  if (intrinsic.Message && Report)
    ::Report(intrinsic.Message, Line, CommandText);
  if (intrinsic.Kind == IntrinsicValue::Value)
    return GiveCopy(intrinsic.Text.c_str(), Value);

  if (const char *parameter = ParameterOf(Name, Parameters, ParameterCount))
    return GiveCopy(parameter, Value);

  if (Name[0] == '$') {
    // Skips the dollar sign, which is not part of the name in the environment.
    if (const char *environment = std::getenv(Name + 1))
      return GiveCopy(environment, Value);
    if (Report)
      ::Report("Undefined environment variable.", Line, CommandText);
    return false;
  }
  if (Report) {
    std::string message = std::string("Invalid macro variable \"") + Name + "\"";
    ::Report(message.c_str(), Line, CommandText);
  }
  return false;
}

Boolean_t ExpandMacroVariables(const char *CommandText, int32_t Line, const char *const *Parameters,
                               int32_t ParameterCount, char *Output) {
  return Expansion(CommandText, Line, Parameters, ParameterCount, Output).Run();
}

// ---- User variables ----------------------------------------------------------------

int32_t FindMacroVariable(const char *Name) {
  const std::vector<UserMacroVariable> &variables = UserVariables();
  // Slots are positions in the table, so a slot found here is good only until a variable before it
  // is removed.
  for (size_t slot = 0; slot < variables.size(); ++slot)
    if (variables[slot].Name == Name)
      return static_cast<int32_t>(slot);
  return -1;
}

// Does not look for an existing variable of this name; callers search first, since a second entry
// would never be found behind the first.
Boolean_t AddMacroVariable(const char *Name, int32_t *Slot, int32_t Line, const char *CommandText) {
  std::vector<UserMacroVariable> &variables = UserVariables();
  if (variables.size() >= static_cast<size_t>(MaxUserMacroVars)) {
    Report("Too Many Macro Variables", Line, CommandText);
    return false;
  }
  // The value is allocated before the table changes, so running out of memory leaves no entry
  // without a value.
  UniqueHeapString value(DupString("0"));
  if (!value)
    return false;
  std::string name(Name);
  name.resize(std::min<size_t>(name.size(), MaxMacroVarNameLength));
  variables.push_back({std::move(name), std::move(value)});
  *Slot = static_cast<int32_t>(variables.size() - 1);
  return true;
}

Boolean_t GetMacroVariableValue(const char *Name, char **Value) {
  const int32_t slot = FindMacroVariable(Name);
  if (slot < 0)
    return false;
  return GiveCopy(UserVariables()[slot].Value.get(), Value);
}

Boolean_t SetMacroVariable(const char *Name, const char *Text, Boolean_t Create) {
  int32_t slot = FindMacroVariable(Name);
  if (slot < 0 && (!Create || !AddMacroVariable(Name, &slot, 0, nullptr)))
    return false;
  // The copy is made before the old value is released, so a failure keeps the old value. A
  // variable just created then keeps its "0".
  UniqueHeapString value(DupString(Text ? Text : ""));
  if (!value)
    return false;
  UserVariables()[slot].Value = std::move(value);
  return true;
}

void RemoveMacroVariable(int32_t Slot) {
  std::vector<UserMacroVariable> &variables = UserVariables();
  // A slot outside the table is ignored.
  if (Slot >= 0 && static_cast<size_t>(Slot) < variables.size())
    variables.erase(variables.begin() + Slot);
}

Boolean_t RemoveMacroVariableByName(const char *Name) {
  const int32_t slot = FindMacroVariable(Name);
  if (slot < 0)
    return false;
  RemoveMacroVariable(slot);
  return true;
}

void ClearMacroVariables() {
  UserVariables().clear();
}

void RemoveLayoutMacroVariables() {
  std::vector<UserMacroVariable> &variables = UserVariables();
  // Comparing the first six characters tests for a prefix; shorter names simply do not match. LFBD
  // has to match as a whole.
  std::erase_if(variables, [](const UserMacroVariable &Variable) {
    return Variable.Name == "LFBD" || Variable.Name.compare(0, 6, "LFDSFN") == 0 ||
           Variable.Name.compare(0, 6, "LFDSRN") == 0;
  });
}

int32_t NumMacroVariables() {
  return static_cast<int32_t>(UserVariables().size());
}

const char *GetMacroVariableName(int32_t Slot) {
  const std::vector<UserMacroVariable> &variables = UserVariables();
  if (Slot < 0 || static_cast<size_t>(Slot) >= variables.size())
    return nullptr;
  // The pointer belongs to the table and must not be freed or kept across a change to it, since
  // adding or removing variables can move the strings.
  return variables[Slot].Name.c_str();
}

// ---- VARSET and REMOVEVAR ------------------------------------------------------------

Boolean_t AssignMacroVariable(const char **Cursor, char **Value, int32_t Line,
                              const char *CommandText, Boolean_t EqualsOnly) {
  double old = 0.0;
  // Takes the number at the start of the old text, and 0 when there is none: += 1 turns "12" into
  // 13 and "abc" into 1.
  if (!*Value || std::sscanf(*Value, "%lf", &old) != 1)
    old = 0.0;

  // A string is taken only when the quote comes first, without an operator; everything else must
  // begin with an operator and give a number.
  if (VariablesIsQuote(SkipBlanks(Cursor))) {
    char *text = nullptr;
    if (!ReadQuotedString(Cursor, &text, false)) {
      Report("Missing ending \" in string", Line, CommandText);
      return false;
    }
    // The old value is freed only once the new text is in hand, so on failure *Value still holds
    // the old one. The numeric path below keeps the same order.
    std::free(*Value);
    *Value = text;
    return true;
  }

  // This start value is what Combine uses with EqualsOnly, since ScanEqualsOp returns no operator.
  AssignOp_e op = AssignOp_Equals;
  const bool operatorRead = EqualsOnly ? ScanEqualsOp(Cursor, Line, CommandText)
                                       : ScanAssignOp(Cursor, &op, Line, CommandText);
  double operand = 0.0;
  if (!operatorRead ||
      !ScanMacroDouble(Cursor, true, NoMacroOption, Line, CommandText, true, &operand))
    return false;
  double result = 0.0;
  if (!Combine(op, old, operand, &result)) {
    Report("Overflow or Underflow", Line, CommandText);
    return false;
  }
  char text[64];
  // Values are kept as text of fifteen significant digits, so 1 divided by 3 is stored as
  // 0.333333333333333 and later arithmetic starts from that.
  std::snprintf(text, sizeof text, "%0.*G", 15, result);
  char *copy = DupString(text);
  if (!copy)
    return false;
  std::free(*Value);
  *Value = copy;
  return true;
}

Boolean_t ExecuteVarSet(const char **Cursor, int32_t Line, const char *CommandText) {
  VariableName name;
  // LOOP is refused because user variables are looked up first, and one of that name would hide
  // the loop counter.
  if (!ReadVariableName(Cursor, &name) || std::strcmp(name.Text, "LOOP") == 0) {
    Report("Invalid Variable Reference On Left-Hand Side", Line, CommandText);
    return false;
  }
  int32_t slot = FindMacroVariable(name.Text);
  // A new variable starts as "0", so += 1 on an unknown name gives 1. It remains in the table even
  // if the assignment then fails.
  if (slot < 0 && !AddMacroVariable(name.Text, &slot, Line, CommandText))
    return false;
  // Ownership passes to a plain pointer because AssignMacroVariable may free and replace it. The
  // reset below must follow on success and failure alike, or the value would leak and the slot
  // stay empty.
  char *value = UserVariables()[slot].Value.release();
  const Boolean_t assigned = AssignMacroVariable(Cursor, &value, Line, CommandText, false);
  UserVariables()[slot].Value.reset(value);
  if (assigned)
    RefreshVariablesDialog();
  return assigned;
}

Boolean_t ExecuteRemoveVar(const char **Cursor, int32_t Line, const char *CommandText) {
  VariableName name;
  if (!ReadVariableName(Cursor, &name) || !RemoveMacroVariableByName(name.Text)) {
    Report("Invalid or undefined Variable name", Line, CommandText);
    return false;
  }
  return true;
}

IntrinsicVariableSources_s InstallIntrinsicVariableSources(IntrinsicVariableSources_s Sources) {
  return std::exchange(::Sources(), SourcesWithStandIns(std::move(Sources)));
}

// Every member of IntrinsicVariableSources_s, for the census of the start.
ZYN_SERVICE_TABLE(IntrinsicVariableSources_s, Sources(), SourcesWithStandIns({}), NumFrames,
                  ColorMapIsDynamic, NumColorPlanes, NumXYMaps, AxisRange, VarRange,
                  FirstActiveZone, XYMapVar)
