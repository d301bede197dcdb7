// The value assignment helpers (see Assign.h).
#include "engine/style/Assign.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/ValueLimits.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"
#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Lies outside 0..LastKeywordColor, so AssignColor tests for it before the plain range check,
// which would otherwise refuse it.
constexpr int16_t MultiColor = 255;
constexpr int16_t LastKeywordColor = 15;

// Error messages are built for whatever keyword a handler was given, so a number outside the table
// yields "<?>" instead of an index past its ends.
const char *KeywordName(int32_t Keyword) {
  return Keyword >= 0 && Keyword < NumMacroOptions ? MacroOptionTable[Keyword].Name : "<?>";
}

// Hands Code back so that a caller can record the message and leave in one return statement.
// Nothing is shown to the user here; that is left to FailField.
SetValueReturnCode_e Fail(SetValueReturnCode_e Code, const std::string &Message) {
  SetSetValueErrorMessage(Message.c_str());
  return Code;
}

// A failure of a value typed into a field: the field shows the old value
// again, the user sees the message and the field gets the focus.
SetValueReturnCode_e FailField(SetValueReturnCode_e Code, const std::string &Message,
                               ControlId_t Field, const InputSpec &Range, double Old) {
  // The message is recorded whether or not a field is involved. With Field 0, as for a value from
  // the SetValue arguments, this has the same effect as Fail.
  SetSetValueErrorMessage(Message.c_str());
  if (Field) {
    const TextFieldServices_s &fields = GetTextFieldServices();
    // Old is the stored value, not the number as the user saw it; Range goes along with it so that
    // the field can show it in its own units.
    fields.ShowValue(Field, Range, Old);
    ReportError(Message.c_str());
    fields.SetFocus(Field);
  }
  return Code;
}

// Rounds half away from zero with 0.499, as the stored files expect.
int64_t RoundTyped(double Value) {
  // The cast drops the fraction, so the sign decides which way to shift first: 2.6 becomes 3.099
  // and gives 3, -2.6 gives -3. An exact half stays at the smaller magnitude: 2.5 becomes 2.999
  // and gives 2.
  return Value >= 0.0 ? int64_t(Value + 0.499) : int64_t(Value - 0.499);
}

// Var is the stored number, not the one a macro gives. Without a current frame or data set the
// answer is FALSE, so callers need no null check of their own.
Boolean_t VariableExists(int32_t Var) {
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  return data && IsVarEnabled(data, Var);
}

// Has the same signature as VariableExists because AssignNumberOf takes either of them as its
// Exists argument.
Boolean_t ZoneExists(int32_t Zone) {
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  return data && IsZoneEnabled(data, Zone);
}

// The contour variable a multi-coloured object takes its colours from is
// assigned and part of the frame's data set.
Boolean_t ContourVariableVerified() {
  // The test for a negative number comes first because -1 means that no variable is assigned and
  // must not reach the data set lookup.
  return CurFrame && CurFrame->GlobalContour.Var >= 0 &&
         VariableExists(CurFrame->GlobalContour.Var);
}

// The shared body of AssignVariable and AssignZone, which differ only in the existence test and
// the messages. Number is in macro units, while Exists and *Target take the stored number.
SetValueReturnCode_e AssignNumberOf(int32_t Keyword, int16_t *Target, ArbParam_t Number,
                                    Boolean_t AllowNone, Boolean_t (*Exists)(int32_t),
                                    const char *NotInDataSet, const char *InvalidAssignment) {
  if (!RequireAttachedDataSet(false))
    return SetValue_NoAttachedDataSet;
  // Work is done on a copy, since AssignShortNumber stores before the existence is known. *Target
  // is written only after both checks below have passed.
  int16_t value = *Target;
  if (Number == 0 && AllowNone) {
    // A 0 is turned into none here, ahead of the range check. This path returns SetValue_Ok even
    // when *Target already was -1.
    value = -1;
  } else {
    SetValueReturnCode_e result =
        AssignShortNumber(Keyword, &value, Number, AssignOp_Equals, ZoneOrVarRange);
    // SetValue_DuplicateValue leaves here too, so a number equal to the stored one is not looked
    // up in the data set again.
    if (result != SetValue_Ok)
      return result;
  }
  // AssignShortNumber takes a given -1 as none whatever AllowNone says, so a target that must have
  // a number is protected here.
  if (value == -1 && !AllowNone)
    return Fail(SetValue_ValueOutOfRange, InvalidAssignment);
  // None is exempt, as -1 is no member of any data set.
  if (value != -1 && !Exists(value))
    return Fail(SetValue_InvalidVarOrZone, NotInDataSet);
  *Target = value;
  return SetValue_Ok;
}

// Old combined with V by Op into *Value (a plain assignment leaves *Value
// alone); FALSE for a division when ZeroDivisor is set.
template <typename T>
bool ApplyAssignOp(AssignOp_e Op, T Old, T V, bool ZeroDivisor, T *Value) {
  // The caller must set *Value to V beforehand: for a plain assignment the default case leaves it
  // as it is, and that is the result. With Old 10 and V 4, the operators give 14, 6, 40 and 2.5,
  // or 2 for integers.
  switch (Op) {
  case AssignOp_PlusEquals:
    *Value = Old + V;
    return true;
  case AssignOp_MinusEquals:
    *Value = Old - V;
    return true;
  case AssignOp_TimesEquals:
    *Value = Old * V;
    return true;
  case AssignOp_DivideEquals:
    // The caller decides what counts as zero, since AssignInteger also refuses a given 0 that its
    // offset has turned into another number. For the other operators the flag has no effect.
    if (ZeroDivisor)
      return false;
    *Value = Old / V;
    return true;
  default:
    return true;
  }
}

} // namespace

namespace {
// Tells a recorded range from the zero-initialised one. Once set it stays set, so the range handed
// out is the latest one refused, however many assignments have succeeded since.
Boolean_t HasRefusedRange = false;
InputSpec RefusedRange{};
} // namespace

Boolean_t GetLastRefusedRange(InputSpec *Range) {
  // *Range is left untouched when FALSE is returned, so a caller must test the result before
  // reading it.
  if (HasRefusedRange)
    *Range = RefusedRange;
  return HasRefusedRange;
}

std::string OutOfRangeMessage(int32_t Keyword, const InputSpec &Range) {
  // Building the message also records the range, so call this only when a value really is refused.
  // The copy stays valid after the caller's Range is gone.
  HasRefusedRange = true;
  RefusedRange = Range;
  return std::string("\"") + KeywordName(Keyword) + "\" " + FormatRangeError(Range);
}

// Gives handlers outside this file the same treatment of a refused value as the helpers here. Old
// is in stored units, and with TextField 0 only the message is recorded.
SetValueReturnCode_e RefuseTypedValue(SetValueReturnCode_e Code, const std::string &Message,
                                      ControlId_t TextField, const InputSpec &Range, double Old) {
  return FailField(Code, Message, TextField, Range, Old);
}

SetValueReturnCode_e AssignDouble(int32_t Keyword, ControlId_t TextField, double *Target,
                                  double DValue, AssignOp_e Op, const InputSpec &Range) {
  // Kept for three uses: the left operand of the operator, the value a field falls back to on
  // failure, and the test for a duplicate.
  const double old = *Target;
  double given = DValue;
  Boolean_t rewrite = false;
  if (TextField) {
    std::string message;
    if (!GetTextFieldServices().ParseValue(TextField, &given, false, Range.SuffixCallback, &rewrite,
                                           &message))
      return FailField(SetValue_InvalidNumber, message, TextField, Range, old);
  }
  // A field keeps the stored value while it holds the number it shows
  // for it.
  const double v =
      TextField ? FieldShownToStored(Range, given, old) : ShownToStored(Range, given);
  double value = v;
  // Both operands are in stored units here, so the operator works on the converted value, and a
  // divisor is judged zero after the conversion.
  if (!ApplyAssignOp(Op, old, v, v == 0.0, &value))
    return FailField(SetValue_ValueOutOfRange, "Divide by zero", TextField, Range, old);
  // A result below what a stored value keeps is 0, as a given one is.
  value = KeptStoredValue(value);
  // Checks the combined result, not the operand: with a maximum of 100, an old 90 += 20 is refused
  // although 20 alone would pass.
  if (!IsWithinLimits(value, Range))
    return FailField(SetValue_ValueOutOfRange, OutOfRangeMessage(Keyword, Range), TextField, Range,
                     old);
  // Callers can tell from this code that nothing changed. It comes after the range check, so a
  // stored value that lies outside Range is refused and not reported as a duplicate.
  if (value == old)
    return SetValue_DuplicateValue;
  *Target = value;
  // Only a field whose text the parser asked to have rewritten is shown again; for the others the
  // user's own text stays.
  if (TextField && rewrite)
    GetTextFieldServices().ShowValue(TextField, Range, value);
  return SetValue_Ok;
}

SetValueReturnCode_e AssignInteger(int32_t Keyword, ControlId_t TextField, int32_t *Target,
                                   ArbParam_t IValue, AssignOp_e Op, const InputSpec &Range) {
  // The arithmetic is done in 64 bits so that a result past the 32-bit range is still seen by the
  // range check: 2147483647 += 1 gives 2147483648 and does not wrap.
  const int64_t old = *Target;
  int64_t given = IValue;
  if (TextField) {
    double typed = 0.0;
    Boolean_t rewrite = false;
    std::string message;
    if (!GetTextFieldServices().ParseValue(TextField, &typed, true, Range.SuffixCallback, &rewrite,
                                           &message))
      return FailField(SetValue_InvalidNumber, message, TextField, Range, double(old));
    // IValue is ignored when a field supplies the value. The parser delivers a double, so it is
    // rounded before the offset is taken off.
    given = RoundTyped(typed);
  }
  // Range.Offset is the distance between the number a user gives and the stored one: with an
  // offset of 1, a given 5 is stored as 4. Min and Max below apply to the stored number.
  const int64_t v = given - Range.Offset;
  int64_t value = v;
  // Both forms of zero are refused as a divisor: with an offset of 1, a given 0 has become -1 and
  // a given 1 has become 0.
  if (!ApplyAssignOp(Op, old, v, given == 0 || v == 0, &value))
    return FailField(SetValue_ValueOutOfRange, "Divide by zero", TextField, Range, double(old));
  if (value < int64_t(Range.Min) || value > int64_t(Range.Max))
    return FailField(SetValue_ValueOutOfRange, OutOfRangeMessage(Keyword, Range), TextField, Range,
                     double(old));
  if (value == old)
    return SetValue_DuplicateValue;
  *Target = int32_t(value);
  return SetValue_Ok;
}

SetValueReturnCode_e AssignShort(int32_t Keyword, ControlId_t TextField, int16_t *Target,
                                 ArbParam_t IValue, AssignOp_e Op, const InputSpec &Range) {
  // AssignInteger needs a 32-bit target, so it works on a widened copy that is written back only
  // on success. Range must lie within 16 bits, because the cast back does not check.
  int32_t wide = *Target;
  const SetValueReturnCode_e result = AssignInteger(Keyword, TextField, &wide, IValue, Op, Range);
  if (result == SetValue_Ok)
    *Target = int16_t(wide);
  return result;
}

SetValueReturnCode_e AssignShortNumber(int32_t Keyword, int16_t *Target, ArbParam_t IValue,
                                       AssignOp_e Op, const InputSpec &Range) {
  // Range is recognised by its address, so a copy of ZoneOrVarRange with the same limits does not
  // get this treatment. Here -1 means none and is stored as given, without offset, operator or
  // range check.
  if (&Range == &ZoneOrVarRange && IValue == -1) {
    if (*Target == -1)
      return SetValue_DuplicateValue;
    *Target = -1;
    return SetValue_Ok;
  }
  return AssignShort(Keyword, 0, Target, IValue, Op, Range);
}

SetValueReturnCode_e AssignVariable(int32_t Keyword, int16_t *Target, ArbParam_t Number,
                                    Boolean_t AllowNone) {
  return AssignNumberOf(Keyword, Target, Number, AllowNone, VariableExists,
                        "Variable not in current dataset", "Invalid var assignment");
}

SetValueReturnCode_e AssignZone(int32_t Keyword, int16_t *Target, ArbParam_t Number,
                                Boolean_t AllowNone) {
  return AssignNumberOf(Keyword, Target, Number, AllowNone, ZoneExists,
                        "Zone not in current dataset", "Invalid Zone assignment");
}

SetValueReturnCode_e AssignEnum(int32_t Old, ArbParam_t New, int32_t Keyword) {
  // Only decides and never stores: the caller writes the value on SetValue_Ok, as AssignTextShape
  // and AssignTextBox do. That lets it serve fields of any integer type.
  if (New == Old)
    return SetValue_DuplicateValue;
  const char *word = nullptr;
  // The order matters. The 16-bit test makes the cast of New lossless, and the keyword test keeps
  // the table index in bounds before the value type is read and the word looked up.
  if (New >= INT16_MIN && New <= INT16_MAX && Keyword >= 0 && Keyword < NumMacroOptions &&
      IsEnumValueType(MacroOptionTable[Keyword].ValueType) &&
      EnumValueToString(int32_t(New), Keyword, &word))
    return SetValue_Ok;
  return Fail(SetValue_ValueOutOfRange,
              std::string("Invalid Option for \"") + KeywordName(Keyword) + "\"");
}

SetValueReturnCode_e AssignBoolean(Boolean_t *Target, ArbParam_t IValue) {
  // Any nonzero number counts as TRUE, so a given 5 is a duplicate of a stored TRUE.
  const Boolean_t value = IValue != 0;
  if (value == *Target)
    return SetValue_DuplicateValue;
  *Target = value;
  return SetValue_Ok;
}

SetValueReturnCode_e AssignStringValue(ControlId_t TextField, char **Target, const char *Value) {
  std::string fieldText;
  if (TextField) {
    // The text is held in fieldText because Value points into it until the copy is made. An
    // emptied field therefore gives "", not null, and never clears *Target to null.
    fieldText = GetTextFieldServices().GetText(TextField);
    Value = fieldText.c_str();
  }
  // Null and "" are different values here: null against null is a duplicate, but "" replaces null
  // by an allocated empty string.
  if (!Value && !*Target)
    return SetValue_DuplicateValue;
  if (Value && *Target && std::strcmp(Value, *Target) == 0)
    return SetValue_DuplicateValue;
  if (!Value) {
    std::free(*Target);
    *Target = nullptr;
    return SetValue_Ok;
  }
  // Copied before the old string is freed, so that a failed allocation leaves *Target intact and
  // Value may point into the old string. *Target owns its string and must come from the same heap
  // that free releases.
  char *copy = DupString(Value);
  if (!copy)
    return Fail(SetValue_OutOfMemory, "String malloc error");
  std::free(*Target);
  *Target = copy;
  return SetValue_Ok;
}

SetValueReturnCode_e AssignColor(int16_t *Target, ArbParam_t Color, Boolean_t AllowMulti) {
  // Comes before the checks, so a colour that is already stored is reported as a duplicate even
  // where it could not be assigned anew.
  if (Color == *Target)
    return SetValue_DuplicateValue;
  if (Color == MultiColor) {
    if (!AllowMulti)
      return Fail(SetValue_ContextError, "This object cannot be assigned \"MultiColor\"");
    // A multi-coloured object needs a contour variable to take its colours from, so the current
    // frame must have a verified one at this moment.
    if (!ContourVariableVerified())
      return Fail(SetValue_ContextError2, "Invalid attempt to assign \"multicolor\" color.  "
                                          "Check the current frame mode.");
  } else if (Color < 0 || Color > LastKeywordColor) {
    return Fail(SetValue_ValueOutOfRange, "Invalid Color");
  }
  *Target = int16_t(Color);
  return SetValue_Ok;
}

SetValueReturnCode_e AssignSet(int32_t Keyword, Set_pa *Target, const Set_s *Source,
                               int32_t Capacity, AssignOp_e Op) {
  // Built up front because two places below can run out of memory, the allocation of the set and
  // the adding of a member.
  const std::string outOfSpace =
      std::string("Out of space during SET assignment for \"") + KeywordName(Keyword) + "\"";
  if (Op != AssignOp_Equals && Op != AssignOp_PlusEquals && Op != AssignOp_MinusEquals)
    return Fail(SetValue_InvalidAssignOp,
                std::string("Assignment operator invalid in\nSET assignment for \"") +
                    KeywordName(Keyword) + "\"");
  // A null target stands for an empty set and is allocated on first use. Subtracting allocates
  // nothing, as there is nothing to take away.
  if (!*Target && Op != AssignOp_MinusEquals) {
    *Target = AllocSet(false);
    if (!*Target)
      return Fail(SetValue_OutOfMemory, outOfSpace);
  }
  // With = the old members go first and the loop then adds as for +=, so the two operators differ
  // only in this step. From {1,2} and a Source of {2,3}, = gives {2,3} and += gives {1,2,3}.
  if (Op == AssignOp_Equals)
    ClearSet(*Target);
  for (int32_t member = GetNextMember(Source, -1); member >= 0;
       member = GetNextMember(Source, member)) {
    // Removal comes before the Capacity test, so members at or past Capacity can still be taken
    // out.
    if (Op == AssignOp_MinusEquals) {
      RemoveFromSet(*Target, member);
      continue;
    }
    // Members past the capacity are skipped without an error: with Capacity 5, a Source of {3,7}
    // adds only 3.
    if (member >= Capacity)
      continue;
    if (!AddToSet(*Target, member, false))
      return Fail(SetValue_OutOfMemory, outOfSpace);
  }
  return SetValue_Ok;
}

SetValueReturnCode_e AssignXYPos(ControlId_t TextField, double DValue, AssignOp_e Op,
                                 const InputSpec &XRange, const InputSpec &YRange, XY_s *Pos,
                                 int32_t Keyword) {
  // Each axis has its own range, unlike AssignXYZPos, where one range serves all three.
  if (Keyword == MacroOption_X)
    return AssignDouble(Keyword, TextField, &Pos->X, DValue, Op, XRange);
  if (Keyword == MacroOption_Y)
    return AssignDouble(Keyword, TextField, &Pos->Y, DValue, Op, YRange);
  return Fail(SetValue_InvalidCommand,
              std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
}

SetValueReturnCode_e AssignXYZPos(ControlId_t TextField, double DValue, AssignOp_e Op,
                                  const InputSpec &Range, XYZ_s *Pos, int32_t Keyword) {
  // Choosing the address first lets one AssignDouble call serve the three axes, and null marks a
  // keyword that is none of them.
  double *target = Keyword == MacroOption_X   ? &Pos->X
                   : Keyword == MacroOption_Y ? &Pos->Y
                   : Keyword == MacroOption_Z ? &Pos->Z
                                              : nullptr;
  if (!target)
    return Fail(SetValue_InvalidCommand,
                std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
  return AssignDouble(Keyword, TextField, target, DValue, Op, Range);
}

namespace {

// After the low value changed: the high one moves up to stay Gap above it,
// both moving down when that passes the maximum.
void KeepApartAfterLow(double &Low, double &High, double Gap, const InputSpec &Range) {
  // Nothing moves while the distance exceeds Gap. With Gap 1 and a maximum of 100, Low 5 and High
  // 4 give High 6; Low 99.5 would need High 100.5, so they end at 99 and 100. The range must be at
  // least Gap wide, or Low falls below the minimum.
  if (High - Gap > Low)
    return;
  High = Low + Gap;
  if (High > Range.Max) {
    High = Range.Max;
    Low = Range.Max - Gap;
  }
}

// The mirror image for a changed high value: the low one gives way first. With Gap 1 and a minimum
// of 0, High 3 and Low 3 give Low 2; High 0.5 would need Low -0.5, so they end at 0 and 1.
void KeepApartAfterHigh(double &Low, double &High, double Gap, const InputSpec &Range) {
  if (High - Gap > Low)
    return;
  Low = High - Gap;
  if (Low < Range.Min) {
    Low = Range.Min;
    High = Range.Min + Gap;
  }
}

} // namespace

SetValueReturnCode_e AssignRectangle(Boolean_t KeepApart, double Gap, ControlId_t TextField,
                                     double DValue, AssignOp_e Op, const InputSpec &XRange,
                                     const InputSpec &YRange, Rect_s *Rect, int32_t Keyword) {
  SetValueReturnCode_e result;
  switch (Keyword) {
  case MacroOption_X1:
    // The edge is stored first and the pair adjusted afterwards, so the changed edge keeps its new
    // value unless the opposite one hits its limit. The code returned is that of the assignment
    // alone and does not tell whether the other edge moved.
    result = AssignDouble(Keyword, TextField, &Rect->X1, DValue, Op, XRange);
    if (KeepApart)
      KeepApartAfterLow(Rect->X1, Rect->X2, Gap, XRange);
    return result;
  case MacroOption_X2:
    // The changed edge picks the helper: X2 and Y2 are the high values, so the low one moves
    // first. Calling the other helper would push the edge just entered.
    result = AssignDouble(Keyword, TextField, &Rect->X2, DValue, Op, XRange);
    if (KeepApart)
      KeepApartAfterHigh(Rect->X1, Rect->X2, Gap, XRange);
    return result;
  case MacroOption_Y1:
    result = AssignDouble(Keyword, TextField, &Rect->Y1, DValue, Op, YRange);
    if (KeepApart)
      KeepApartAfterLow(Rect->Y1, Rect->Y2, Gap, YRange);
    return result;
  case MacroOption_Y2:
    result = AssignDouble(Keyword, TextField, &Rect->Y2, DValue, Op, YRange);
    if (KeepApart)
      KeepApartAfterHigh(Rect->Y1, Rect->Y2, Gap, YRange);
    return result;
  default:
    return Fail(SetValue_InvalidCommand,
                std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
  }
}

SetValueReturnCode_e AssignIJKSkip(ControlId_t TextField, ArbParam_t IValue, AssignOp_e Op,
                                   int32_t Skip[3], int32_t Keyword) {
  // Maps the keyword to its array slot, with -1 for a keyword that names no direction, which must
  // be refused before Skip is indexed.
  const int32_t index = Keyword == MacroOption_I   ? 0
                        : Keyword == MacroOption_J ? 1
                        : Keyword == MacroOption_K ? 2
                                                   : -1;
  if (index < 0)
    return Fail(SetValue_InvalidCommand,
                std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
  return AssignInteger(Keyword, TextField, &Skip[index], IValue, Op, CountRange);
}

SetValueReturnCode_e AssignIndexRange(ControlId_t TextField, ArbParam_t IValue, AssignOp_e Op,
                                      IndexRange_t *Range, int32_t Keyword) {
  // Written and read 1-based: the numbers a macro reads, less one.
  static const InputSpec indexRange = MacroIndexSpec;
  // All three fields share one range and one offset, SKIP included, so whoever reads Skip must
  // undo the same offset as for Start and End.
  int32_t *target = Keyword == MacroOption_MIN    ? &Range->Start
                    : Keyword == MacroOption_MAX  ? &Range->End
                    : Keyword == MacroOption_SKIP ? &Range->Skip
                                                  : nullptr;
  if (!target)
    return Fail(SetValue_InvalidCommand,
                std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
  return AssignInteger(Keyword, TextField, target, IValue, Op, indexRange);
}

SetValueReturnCode_e AssignSizeTableEntry(ControlId_t TextField, double Table[NumSizes],
                                          double DValue, AssignOp_e Op, const InputSpec &Range,
                                          int32_t Keyword) {
  // Relies on the size keywords being numbered consecutively from MacroOption_TINY in the order of
  // the table. A keyword inserted among them would shift the entries.
  const int32_t index = Keyword - MacroOption_TINY;
  if (index < 0 || index >= NumSizes)
    return Fail(SetValue_InvalidCommand,
                std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
  return AssignDouble(Keyword, TextField, &Table[index], DValue, Op, Range);
}

SetValueReturnCode_e AssignTextShape(ControlId_t TextField, double DValue, ArbParam_t IValue,
                                     AssignOp_e Op, int32_t SizeUnits, TextShape_s *Shape,
                                     int32_t Keyword) {
  if (Keyword == MacroOption_HEIGHT) {
    // The range follows the SizeUnits argument, not Shape->SizeUnits, so the caller must pass the
    // units the height is meant in.
    const InputSpec *range = GetTextHeightRange(SizeUnits);
    if (!range)
      return Fail(SetValue_ContextError, "Invalid size units for character height");
    return AssignDouble(Keyword, TextField, &Shape->Height, DValue, Op, *range);
  }
  if (Keyword == MacroOption_FONT) {
    // AssignEnum only validates, so the font is stored here, and only on SetValue_Ok.
    const SetValueReturnCode_e result = AssignEnum(Shape->Font, IValue, Keyword);
    if (result == SetValue_Ok)
      Shape->Font = int32_t(IValue);
    return result;
  }
  if (Keyword == MacroOption_SIZEUNITS) {
    const SetValueReturnCode_e result = AssignEnum(Shape->SizeUnits, IValue, Keyword);
    // A duplicate must leave here as well: past this point old and new units differ, so at most
    // one of the two scalings below is applied.
    if (result != SetValue_Ok)
      return result;
    // Only units a height has a range in: the readers take no other.
    const InputSpec *range = GetTextHeightRange(int32_t(IValue));
    if (!range)
      return Fail(SetValue_ValueOutOfRange, "Invalid size units for character height");
    // Frame heights are stored as a hundredth of the number used with other units: 0.05 in frame
    // units becomes 5, and 5 becomes 0.05 on the way back. Between two other units the number is
    // kept. Both checks come before this, so a refused unit leaves the height unscaled.
    if (Shape->SizeUnits == Units_Frame)
      Shape->Height *= 100.0;
    if (IValue == Units_Frame)
      Shape->Height /= 100.0;
    // The height kept within the new unit's range, as every reader takes it.
    Shape->Height = ClampToLimits(Shape->Height, range);
    Shape->SizeUnits = int32_t(IValue);
    return SetValue_Ok;
  }
  return Fail(SetValue_InvalidCommand,
              std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
}

SetValueReturnCode_e AssignSymbolShape(const char *Text, ArbParam_t IValue, SymbolShape_s *Shape,
                                       int32_t Keyword) {
  if (Keyword == MacroOption_ISASCII) {
    // The result is dropped on purpose of the return below: the caller gets SetValue_Ok even when
    // the flag did not change.
    AssignBoolean(&Shape->IsASCII, IValue);
    return SetValue_Ok;
  }
  if (Keyword == MacroOption_GEOMSHAPE) {
    const SetValueReturnCode_e result = AssignEnum(Shape->GeomShape, IValue, Keyword);
    // A duplicate shape goes on, because choosing the shape already stored must still switch the
    // symbol from a character back to a shape.
    if (result == SetValue_ValueOutOfRange)
      return result;
    Shape->GeomShape = int32_t(IValue);
    Shape->IsASCII = false;
    return SetValue_Ok;
  }
  if (Keyword == MacroOption_ASCIICHAR) {
    const char *text = Text ? Text : "";
    if (std::strcmp(text, Shape->AsciiChar) == 0)
      return SetValue_DuplicateValue;
    const char *c = text;
    // A leading '@', '`' or '~' is a prefix and does not count as the character itself. It is
    // skipped for the check only; the text is stored with it.
    if (*c == '@' || *c == '`' || *c == '~')
      c++;
    const unsigned char first = static_cast<unsigned char>(c[0]);
    // At most one character may follow the prefix: "a" and "@a" pass, "ab" is refused, and an
    // empty text or a lone "@" passes. c[1] is read only when c[0] is not the terminator, which
    // keeps the read inside the string.
    const Boolean_t oneChar = first == '\0' || (c[1] == '\0' && first >= 32 && first <= 127);
    // The length test covers the whole text with its prefix and leaves room for the terminator, so
    // the copy below cannot cut anything off.
    if (!oneChar || std::strlen(text) >= sizeof Shape->AsciiChar)
      return Fail(SetValue_ValueOutOfRange, "Invalid Character");
    std::snprintf(Shape->AsciiChar, sizeof Shape->AsciiChar, "%s", text);
    Shape->IsASCII = true;
    return SetValue_Ok;
  }
  return Fail(SetValue_InvalidCommand,
              std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
}

SetValueReturnCode_e AssignTextBox(ControlId_t TextField, double DValue, ArbParam_t IValue,
                                   AssignOp_e Op, TextBox_s *Box, int32_t Keyword) {
  // MARGIN is given in percent of the text height, LINETHICKNESS in percent.
  // The ranges of the text records' box (engine/datawriter/AnnotationRanges.h).
  static const InputSpec marginRange = AnnotationRangeSpec(annotationrange::BoxMargin);
  static const InputSpec thicknessRange = AnnotationRangeSpec(annotationrange::BoxLineThickness);
  switch (Keyword) {
  case MacroOption_BOXTYPE: {
    const SetValueReturnCode_e result = AssignEnum(Box->BoxType, IValue, Keyword);
    if (result == SetValue_Ok)
      Box->BoxType = int32_t(IValue);
    return result;
  }
  case MacroOption_MARGIN:
    return AssignDouble(Keyword, TextField, &Box->Margin, DValue, Op, marginRange);
  case MacroOption_LINETHICKNESS:
    return AssignDouble(Keyword, TextField, &Box->LineThickness, DValue, Op, thicknessRange);
  case MacroOption_COLOR:
    // Passing false for AllowMulti means that a box takes only the plain colours 0 to 15, for its
    // fill below as well.
    return AssignColor(&Box->Color, IValue, false);
  case MacroOption_FILLCOLOR:
    return AssignColor(&Box->FillColor, IValue, false);
  default:
    return Fail(SetValue_InvalidCommand,
                std::string("Invalid option \"") + KeywordName(Keyword) + "\"");
  }
}

Boolean_t RequireAttachedDataSet(Boolean_t AllowConfigTemplate) {
  if (CurFrame && CurFrame->DataSet)
    return true;
  // The test of CurFrame itself is needed: with no current frame and no template both pointers
  // would be null and compare equal.
  if (AllowConfigTemplate && CurFrame && CurFrame == ConfigFrameTemplate)
    return true;
  SetSetValueErrorMessage("Current frame must have an attached dataset.");
  return false;
}

void RefuseInConfigFile(const char *What) {
  // What is set in the middle of the sentence, so it must be a verb phrase such as "attach a data
  // set".
  SetSetValueErrorMessage(
      (std::string("Not allowed to ") + What + " in the configuration file").c_str());
}

void ReportInvalidOption(int32_t ParentKeyword, int32_t Keyword) {
  // Both names go through KeywordName, so an unknown keyword or parent still gives a readable
  // message.
  SetSetValueErrorMessage((std::string("Invalid option \"") + KeywordName(Keyword) +
                           "\"\nfor command: \"" + KeywordName(ParentKeyword) + "\"")
                              .c_str());
}
