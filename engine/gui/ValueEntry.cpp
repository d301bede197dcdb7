// Value entry (see ValueEntry.h).
#include "engine/gui/ValueEntry.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/ValueLimits.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/macro/ValueScan.h"

#include "platform/os/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// The start value is kept apart from IndexInputSpec, which can be changed, so that ResetValueEntry
// has something to copy back.
constexpr InputSpec StartIndexInputSpec = MacroIndexSpec;
constexpr size_t MaxSuffixLength = 7;
// The size of a clipped entry; ParseInputValue compares with it to choose the text that replaces
// the one typed.
constexpr double ValueLimit = 1.0E150;
constexpr double Pi = 3.14159265358979323846;
// One divided by 2.54.
constexpr double CentimetresToInches = 0.39370078740157477;

// Formats in two passes: the first call, without a buffer, gives the length, and the second writes
// into a string one longer, for the terminating null that the last resize drops. The compiler
// can't check Format against the arguments here, so the caller must match them, as with "%ld" and
// a long. A formatting error gives an empty string.
std::string Printf(const char *Format, auto... Args) {
  int n = std::snprintf(nullptr, 0, Format, Args...);
  if (n < 0)
    return std::string();
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), Format, Args...);
  text.resize(static_cast<size_t>(n));
  return text;
}

// Display value of a stored value for the integer kinds: rounded away from
// the small errors of stored doubles, then truncated.
long IntegerDisplayValue(const InputSpec *Spec, double Value) {
  // The nudge moves away from zero, so a stored 2.9999999 with Offset 0 becomes 3.0000099 and
  // shows as 3, where plain truncation would show 2. It does not round to the nearest integer: 2.5
  // still shows as 2.
  double shifted = Value + Spec->Offset + (Value >= 0.0 ? 0.00001 : -0.00001);
  return static_cast<long>(shifted);
}

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

// The trailing letters after the first character, at most seven kept,
// upper-cased; Text is cut before them.
std::string SplitSuffix(std::string &Text) {
  size_t start = Text.size();
  // Stopping at 1 keeps the first character in Text: "2.5cm" splits into "2.5" and "CM", but "CM"
  // alone into "C" and "M", and the "C" is then refused as a number. An exponent such as "1E5"
  // ends in a digit and so has no suffix.
  while (start > 1 && std::isalpha(static_cast<unsigned char>(Text[start - 1])))
    start--;
  // Letters beyond the seventh are dropped from the suffix, yet the resize below cuts them from
  // Text as well.
  std::string suffix = Text.substr(start, MaxSuffixLength);
  Text.resize(start);
  for (char &c : suffix)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return suffix;
}

// TRUE when the whole of Text (blanks around it allowed) is one number.
bool IsCompleteNumber(const std::string &Text) {
  // A scan that stops early is not enough: "12 5" is read up to the blank, and the 5 left behind
  // makes the result FALSE.
  const char *end = ScanDoubleString(Text.c_str());
  if (!end)
    return false;
  while (*end && IsBlank(*end))
    end++;
  return *end == '\0';
}

// The limits of integer kinds are truncated towards zero, as ReadIntegerField does in its own
// check, so a restored value passes the same range that an entry has to pass.
double RangeLow(const InputSpec *Spec) {
  return IsIntegerInputKind(Spec->Kind) ? std::trunc(Spec->Min) : Spec->Min;
}
double RangeHigh(const InputSpec *Spec) {
  return IsIntegerInputKind(Spec->Kind) ? std::trunc(Spec->Max) : Spec->Max;
}

// Restores the field after a refused entry; *Clamped tells whether the
// stored value had to be clamped.
Boolean_t RestoreField(ControlId_t Id, const InputSpec *Spec, double *Value, Boolean_t Restore) {
  // Without Restore the field is emptied and the stored value is left alone, so nothing is
  // reported as clamped.
  if (!Restore) {
    SetControlText(Id, "");
    return false;
  }
  double clamped = std::min(std::max(*Value, RangeLow(Spec)), RangeHigh(Spec));
  // A NaN passes through min and max unchanged, so it is replaced by the low limit here. As it
  // equals nothing, the comparison below then reports a change.
  if (std::isnan(*Value))
    clamped = RangeLow(Spec);
  Boolean_t changed = clamped != *Value;
  *Value = clamped;
  DlgTextFieldSetValue(Id, Spec, clamped, nullptr);
  return changed;
}

// The shared part of the integer readers: the entry as a stored integer, or
// a result code.
int32_t ReadIntegerField(ControlId_t Id, double *Stored, const InputSpec *Spec, Boolean_t Restore,
                         double *Entered) {
  // Works in two units: the field shows the stored value plus Offset. With Offset 1, Min 0 and Max
  // 9 the entries 1 to 10 are accepted, and 10 is stored as 9. *Entered is written just for an
  // accepted entry; a refused one can alter *Stored instead, through the clamping in RestoreField.
  double value = 0.0;
  Boolean_t suffixUsed = false;
  std::string message;
  if (!DlgTextFieldParseValue(Id, &value, true, Spec->SuffixCallback, &suffixUsed, &message)) {
    // The field is put right before the error is reported. The result is Changed, not Invalid,
    // when the restore had to clamp the stored value, since the caller then has a new value to
    // take over.
    Boolean_t clamped = RestoreField(Id, Spec, Stored, Restore);
    ReportError(message.c_str());
    return clamped ? ValueEntry_Changed : ValueEntry_Invalid;
  }
  // A suffix callback may turn a whole number into a fraction, so the value is truncated before
  // the range check.
  double d = std::trunc(value);
  if (d < Spec->Offset + std::trunc(Spec->Min) || d > Spec->Offset + std::trunc(Spec->Max)) {
    Boolean_t clamped = RestoreField(Id, Spec, Stored, Restore);
    ReportRangeError(*Spec);
    return clamped ? ValueEntry_Changed : ValueEntry_OutOfRange;
  }
  *Entered = d - Spec->Offset;
  return *Entered == *Stored ? ValueEntry_Unchanged : ValueEntry_Changed;
}

// Turns a length with a unit into a percentage of the current frame's width or height. For a frame
// 8 inches wide, 2.54 with "CM" is 1 inch and gives 12.5; as Y in a frame 8 inches high it gives
// -12.5. *Value is written just on success, so a refused suffix leaves the number as it was.
Boolean_t FrameSuffixToPercent(double *Value, const char *Suffix, bool IsX) {
  std::string suffix = Suffix ? Suffix : "";
  double inches;
  // The comparison is exact and expects capitals, which SplitSuffix supplies.
  if (suffix == "CM")
    inches = *Value * CentimetresToInches;
  else if (suffix == "IN")
    inches = *Value;
  else if (suffix == "PT")
    inches = *Value / 72.0;
  else
    return false;
  if (!CurFrame)
    return false;
  const Rect_s &p = CurFrame->FrameLayout.Position;
  double extent = IsX ? std::fabs(p.X2 - p.X1) : std::fabs(p.Y1 - p.Y2);
  // A frame without extent would lead to a division by zero.
  if (extent <= 0.0)
    return false;
  double percent = inches / extent * 100.0;
  *Value = IsX ? percent : -percent;
  return true;
}

using Mapping = std::initializer_list<std::pair<int32_t, int32_t>>;

// The first pair whose left side matches wins, and an input without a pair gives Default. The
// converters below leave out pairs that Default covers already.
int32_t Convert(int32_t In, Mapping Pairs, int32_t Default) {
  for (const auto &[from, to] : Pairs)
    if (from == In)
      return to;
  return Default;
}

// Both ends belong to the range.
int32_t SameInRange(int32_t In, int32_t Low, int32_t High, int32_t Default) {
  return In >= Low && In <= High ? In : Default;
}

} // namespace

// The index spec in use, which other code may change; DlgTextFieldSetIndex takes its Offset from
// here, and ResetValueEntry restores it.
InputSpec IndexInputSpec = StartIndexInputSpec;

// Value and Step are both in the stored unit. With a scale the sum is made in the shown unit and
// divided back: 0.1 plus 0.05 at scale 100 is (10 + 5) / 100 = 0.15, so the rounding is that of
// the numbers the user sees. A scale of 0 takes the plain sum, as the division would fail.
double StepInShownUnit(double Value, double Step, double Scale) {
  if (Scale == 0.0 || Scale == 1.0)
    return Value + Step;
  return (Value * Scale + Step * Scale) / Scale;
}

// A single-precision value is narrowed to float before it is formatted, so that the text is made
// for the float; 0.1 held as a float and widened to double would otherwise bring digits like
// 0.100000001.
std::string RealFieldText(double Value, double Scale, const char *Format, Boolean_t IsFloat) {
  if (Format)
    return IsFloat ? os::FormatOrRoundTripText(Format, static_cast<float>(Value), Scale)
                   : os::FormatOrRoundTripText(Format, Value, Scale);
  if (IsFloat)
    return os::ScaledRoundTripText(static_cast<float>(Value), Scale, os::NumberCase::Upper);
  return os::ScaledRoundTripText(Value, Scale, os::NumberCase::Upper);
}

std::string FormatInputValue(const InputSpec *Spec, double Value, const char *Format) {
  if (!Spec)
    return std::string();
  // A Format given for an integer kind must take a long, as "%ld" does. Offset is applied to
  // integer kinds here and Scale to the real ones; a kind that is neither gives an empty string.
  if (IsIntegerInputKind(Spec->Kind))
    return Printf(Format ? Format : "%ld", IntegerDisplayValue(Spec, Value));
  if (Spec->Kind == InputKind_Float || Spec->Kind == InputKind_Double)
    return RealFieldText(Value, Spec->Scale, Format, Spec->Kind == InputKind_Float);
  return std::string();
}

void DlgTextFieldSetValue(ControlId_t Id, const InputSpec *Spec, double Value, const char *Format) {
  SetControlText(Id, FormatInputValue(Spec, Value, Format).c_str());
}

void DlgTextFieldSetValueAlt(ControlId_t Id, const InputSpec *Spec, double Value,
                             const char *Format) {
  // A label of a value, never read back: the format's digits as they come.
  const bool real = Spec && (Spec->Kind == InputKind_Float || Spec->Kind == InputKind_Double);
  // Integer kinds, a missing Format and a null Spec all take the ordinary path below, where a null
  // Spec blanks the label.
  if (real && Format) {
    SetControlText(Id, Printf(Format, Value * Spec->Scale).c_str());
    return;
  }
  SetControlText(Id, FormatInputValue(Spec, Value, Format).c_str());
}

// Takes the Offset of the global IndexInputSpec, while DlgTextFieldGetIndexLimit uses the spec it
// is given; the two have to agree for a field that is both set and read.
void DlgTextFieldSetIndex(ControlId_t Id, int32_t IndexLimit) {
  SetControlText(Id, FormatIndexValue(IndexLimit + IndexInputSpec.Offset).c_str());
}

// Checks in a fixed order: empty text, suffix permitted, number complete, integer if required, and
// last the suffix's conversion. A failure returns with *Message set and *Value untouched. Text is
// rewritten just when the number was clipped, which *Limited tells the caller.
Boolean_t ParseInputValue(std::string &Text, double *Value, Boolean_t IntegerRequired,
                          InputSuffixCallback_pf SuffixCallback, Boolean_t *SuffixUsed,
                          Boolean_t *Limited, std::string *Message) {
  *SuffixUsed = false;
  *Limited = false;
  if (Text.empty()) {
    *Message = "No Value Entered";
    return false;
  }
  // Trailing blanks would hide the suffix from SplitSuffix, so they come off a copy first. One
  // character is kept, so a text of blanks fails as "Invalid Value" and not as "No Value Entered".
  std::string number = Text;
  while (number.size() > 1 && IsBlank(number.back()))
    number.pop_back();
  std::string suffix = SplitSuffix(number);
  if (!suffix.empty() && !SuffixCallback) {
    *Message = "Suffix not allowed";
    return false;
  }
  Boolean_t limited = false;
  double value = 0.0;
  if (!IsCompleteNumber(number) || !ParseDoubleValue(number.c_str(), &limited, &value)) {
    *Message = "Invalid Value";
    return false;
  }
  int intValue = 0;
  // This is a check and nothing more: intValue is dropped, and the result comes from the double
  // parsed above.
  if (IntegerRequired && !ParseIntValue(number.c_str(), &intValue)) {
    *Message = "Invalid Integer Value";
    return false;
  }
  if (!suffix.empty()) {
    // The callback gets the number as typed and converts it in place, so the integer check above
    // applied to the number before conversion.
    if (!SuffixCallback(&value, suffix.c_str())) {
      *Message = "Invalid Suffix";
      return false;
    }
    *SuffixUsed = true;
  }
  if (limited) {
    Text = value == 0.0 ? "0.0" : value >= ValueLimit ? "1.0E150" : "-1.0E150";
    ReportWarning("The value entered exceeds the floating point limit and has been clipped");
  }
  *Limited = limited;
  *Value = value;
  return true;
}

Boolean_t DlgTextFieldParseValue(ControlId_t Id, double *Value, Boolean_t IntegerRequired,
                                 InputSuffixCallback_pf SuffixCallback, Boolean_t *SuffixUsed,
                                 std::string *Message) {
  // The field is written again just for a clipped entry, so that it shows the limit in place of
  // the number typed; otherwise the user's own text stays.
  std::string text = ControlText(Id);
  Boolean_t limited = false;
  if (!ParseInputValue(text, Value, IntegerRequired, SuffixCallback, SuffixUsed, &limited, Message))
    return false;
  if (limited)
    SetControlText(Id, text.c_str());
  return true;
}

// Reads a real field into *Current and says what happened. An invalid or out-of-range entry
// restores the field and gives Changed if *Current itself had to be clamped, so a caller that acts
// on Changed also sees that case.
int32_t DlgTextFieldGetDouble(ControlId_t Id, double *Current, const InputSpec *Spec,
                              Boolean_t Restore) {
  double value = 0.0;
  Boolean_t suffixUsed = false;
  std::string message;
  if (!DlgTextFieldParseValue(Id, &value, false, Spec->SuffixCallback, &suffixUsed, &message)) {
    Boolean_t clamped = DlgTextFieldRestoreDouble(Id, Spec, Current, Restore);
    ReportError(message.c_str());
    return clamped ? ValueEntry_Changed : ValueEntry_Invalid;
  }
  // The field keeps the stored value while it holds the number it shows
  // for it; any other number is taken as every setter takes it.
  double stored = FieldShownToStored(*Spec, value, *Current);
  // The limits apply to the stored value, so the shown number is converted before this check.
  if (!IsStoredWithinSpec(stored, *Spec)) {
    Boolean_t clamped = DlgTextFieldRestoreDouble(Id, Spec, Current, Restore);
    ReportRangeError(*Spec);
    return clamped ? ValueEntry_Changed : ValueEntry_OutOfRange;
  }
  // A single-precision value keeps the float the text stands for.
  if (Spec->Kind == InputKind_Float)
    stored = static_cast<float>(stored);
  // Compared after the narrowing to float, so that digits a float can't hold do not count as a
  // change.
  if (stored == *Current)
    return ValueEntry_Unchanged;
  *Current = stored;
  return ValueEntry_Changed;
}

// Changed has two sources that must be told apart. An accepted entry leaves stored equal to
// *Current, and entered is taken; a refused one may have clamped stored, which is then taken. With
// *Current 20, a limit of 10 and the entry "abc" under Restore, stored comes back as 10 and
// *Current becomes 10.
int32_t DlgTextFieldGetInt(ControlId_t Id, int32_t *Current, const InputSpec *Spec,
                           Boolean_t Restore) {
  double stored = *Current;
  double entered = 0.0;
  int32_t result = ReadIntegerField(Id, &stored, Spec, Restore, &entered);
  if (result == ValueEntry_Changed)
    *Current = static_cast<int32_t>(stored == *Current ? entered : stored);
  return result;
}

int32_t DlgTextFieldGetShort(ControlId_t Id, int16_t *Current, const InputSpec *Spec,
                             Boolean_t Restore) {
  // The same choice between entered and stored as in DlgTextFieldGetInt, narrowed to 16 bits; the
  // spec's limits must therefore fit a short.
  double stored = *Current;
  double entered = 0.0;
  int32_t result = ReadIntegerField(Id, &stored, Spec, Restore, &entered);
  if (result == ValueEntry_Changed)
    *Current = static_cast<int16_t>(stored == *Current ? entered : stored);
  return result;
}

Boolean_t DlgTextFieldRestoreDouble(ControlId_t Id, const InputSpec *Spec, double *Value,
                                    Boolean_t Restore) {
  return RestoreField(Id, Spec, Value, Restore);
}

Boolean_t DlgTextFieldRestoreInt(ControlId_t Id, const InputSpec *Spec, int32_t *Value,
                                 Boolean_t Restore) {
  // RestoreField works on a double, which holds each 32-bit integer exactly, so the way there and
  // back loses nothing.
  double value = *Value;
  Boolean_t clamped = RestoreField(Id, Spec, &value, Restore);
  *Value = static_cast<int32_t>(value);
  return clamped;
}

int32_t DlgTextFieldGetIndexLimit(ControlId_t Id, int32_t *Current, const InputSpec *Spec,
                                  Boolean_t Restore) {
  std::string text = ControlText(Id);
  // Shows *Current again without clamping it, unlike RestoreField. A refusal here therefore leaves
  // *Current alone and does not return Changed.
  auto refuse = [&](int32_t Result) {
    if (Restore)
      SetControlText(Id, FormatIndexValue(*Current + Spec->Offset).c_str());
    else
      SetControlText(Id, "");
    return Result;
  };
  if (text.empty()) {
    ReportError("A value must be entered");
    return refuse(ValueEntry_Invalid);
  }
  size_t at = 0;
  while (at < text.size() && text[at] == ' ')
    at++;
  std::string rest = text.substr(at);
  int number = 0;
  // "MX" in either case may stand before the number and is cut off: "MX-3" is read as -3, and "MX"
  // alone leaves number at 0.
  bool maxForm = rest.size() >= 2 && std::toupper(static_cast<unsigned char>(rest[0])) == 'M' &&
                 std::toupper(static_cast<unsigned char>(rest[1])) == 'X';
  if (maxForm)
    rest = rest.substr(2);
  bool parsed = maxForm && rest.find_first_not_of(" \t") == std::string::npos
                    ? true
                    : ParseIntValue(rest.c_str(), &number) != 0;
  if (!parsed) {
    ReportError("Invalid Integer Value");
    return refuse(ValueEntry_Invalid);
  }
  // The limits are in the stored unit, so Offset comes off first: with Offset 1, a typed 0 is
  // checked and stored as -1.
  double stored = static_cast<double>(number) - Spec->Offset;
  if (stored < std::trunc(Spec->Min) || stored > std::trunc(Spec->Max)) {
    ReportRangeError(*Spec);
    return refuse(ValueEntry_OutOfRange);
  }
  if (static_cast<int32_t>(stored) == *Current)
    return ValueEntry_Unchanged;
  *Current = static_cast<int32_t>(stored);
  return ValueEntry_Changed;
}

// Current has no type of its own: Spec->Kind decides how many bytes are read and written through
// it, so the spec must describe the variable it points to. A kind without a case is handled as a
// double.
void DlgShiftValue(ControlId_t Id, const InputSpec *Spec, double Step, void *Current) {
  if (!Spec || !Current) {
    ReportError("Cannot shift.  InputSpec or CurrentValue Pointer for this shift button have not "
                "been specified.");
    return;
  }
  double value = 0.0;
  switch (Spec->Kind) {
  case InputKind_Short:
  case InputKind_UShort:
    value = *static_cast<int16_t *>(Current);
    break;
  case InputKind_Long:
    value = *static_cast<int32_t *>(Current);
    break;
  case InputKind_Float:
    value = *static_cast<float *>(Current);
    break;
  default:
    value = *static_cast<double *>(Current);
    break;
  }
  // Step is in the stored unit. The clamping comes before both the display and the store, so a
  // step past a limit ends on the limit in the field and in the variable alike.
  value = ClampToLimits(StepInShownUnit(value, Step, Spec->Scale), Spec);
  DlgTextFieldSetValue(Id, Spec, value, nullptr);
  switch (Spec->Kind) {
  case InputKind_Short:
  case InputKind_UShort:
    *static_cast<int16_t *>(Current) = static_cast<int16_t>(value);
    break;
  case InputKind_Long:
    *static_cast<int32_t *>(Current) = static_cast<int32_t>(value);
    break;
  case InputKind_Float:
    *static_cast<float *>(Current) = static_cast<float>(value);
    break;
  default:
    *static_cast<double *>(Current) = value;
    break;
  }
}

// ---- Presets -------------------------------------------------------------------

std::string FormatSizeName(int32_t Preset, int32_t Kind) {
  static const char *const Names[NumSizes] = {"Tiny", "Small", "Medium", "Large", "Huge"};
  if (Preset < 0 || Preset >= NumSizes)
    return std::string();
  const BasicSizeStyle_s &s = GlobalStyle.BasicSize;
  const double *table = nullptr;
  switch (Kind) {
  case SizeKind_LineThickness:
    table = s.LineThicknesses;
    break;
  case SizeKind_Symbol:
    table = s.SymbolSizes;
    break;
  case SizeKind_LinePattern:
    table = s.LinePatLengths;
    break;
  case SizeKind_Tick:
    table = s.TickLengths;
    break;
  case SizeKind_Arrowhead:
    table = s.ArrowheadSizes;
    break;
  case SizeKind_FrameText:
    table = s.FrameTextSizes;
    break;
  case SizeKind_PointText:
    // Point sizes are shown as stored, without the factor of 100 below.
    return Printf("%G ", s.PointTextSizes[Preset]);
  case SizeKind_Names:
    return Names[Preset];
  default:
    return std::string();
  }
  return Printf("%G ", table[Preset] * 100.0);
}

void DlgOptionMenuSetSizeNames(ControlId_t Id, int32_t Kind) {
  win::HWND combo = ControlWindow(Id);
  if (!combo)
    return;
  // The new name goes in at the preset's place and pushes the old one down by one, where it is
  // deleted. The list so keeps its length and order at each step; deleting before inserting would
  // need the index without the + 1.
  for (int32_t preset = 0; preset < NumSizes; preset++) {
    std::string name = FormatSizeName(preset, Kind);
    win::SendMessage(combo, win::CB_INSERTSTRING, static_cast<win::WPARAM>(preset),
                     reinterpret_cast<win::LPARAM>(name.c_str()));
    win::SendMessage(combo, win::CB_DELETESTRING, static_cast<win::WPARAM>(preset + 1), 0);
  }
}

void DlgMenuButtonSetSizeNames(ControlId_t Id, int32_t Kind) {
  // The cast gives null for a control of another class, and a button without a menu gives a null
  // popup; both end at the return below.
  auto *button = dynamic_cast<CQZMenuButton *>(CQZWindow::FromHandle(ControlWindow(Id)));
  win::HMENU popup = button && button->m_menu ? win::GetSubMenu(button->m_menu, 0) : win::HMENU();
  if (!popup)
    return;
  // The menu may have fewer items than there are presets, so the loop stops at the shorter of the
  // two.
  for (int32_t preset = 0; preset < NumSizes && preset < win::GetMenuItemCount(popup); preset++) {
    std::string name = FormatSizeName(preset, Kind);
    // ModifyMenu replaces the item's command along with its text, so the old command is read first
    // and handed back; without it the renamed item would no longer send its own command.
    win::UINT command = win::GetMenuItemID(popup, preset);
    win::ModifyMenu(popup, static_cast<win::UINT>(preset), win::MF_BYPOSITION | win::MF_STRING,
                    command, name.c_str());
  }
}

// A null table or a preset out of range gives 0.0, so callers can pass a menu position unchecked.
double GetPresetSize(const double *Table, int32_t Preset) {
  return Table && Preset >= 0 && Preset < NumSizes ? Table[Preset] : 0.0;
}

// Returns the preset as the style stores it: frame sizes are fractions, not the percentages
// FormatSizeName shows. Grid units have no table, so asking for them is reported as an internal
// error.
double gettextsizefromoptionoffset(Units_e Units, int32_t Preset) {
  switch (Units) {
  case Units_Frame:
    return GetPresetSize(GlobalStyle.BasicSize.FrameTextSizes, Preset);
  case Units_Point:
    return GetPresetSize(GlobalStyle.BasicSize.PointTextSizes, Preset);
  case Units_Grid:
    ReportError("Internal Err: Do not call gettextsizefromoptionoffset with grid units");
    return 0.0;
  default:
    return 0.0;
  }
}

// Presets 1 to 6 run from 90 down to 15 degrees and 7 to 12 from -15 to -90. The second formula
// starts 15 lower to step over 0 degrees, which is the answer for any other preset.
double PresetAngle(int32_t Preset) {
  if (Preset < 1 || Preset > 12)
    return 0.0;
  int32_t degrees = Preset <= 6 ? 105 - 15 * Preset : 90 - 15 * Preset;
  return degrees * Pi / 180.0;
}

// Eight presets from 8 to 22 degrees in steps of 2; preset 3 is 14 degrees, about 0.244 radians.
double PresetArrowheadAngle(int32_t Preset) {
  if (Preset < 0 || Preset > 7)
    return 0.0;
  return (8 + 2 * Preset) * Pi / 180.0;
}

// Gives the lowest and highest RGB of a colour's range. The first two assignments are the dark
// range of 0 to 80, which a negative colour keeps and which colours 1 to 6 keep for the components
// they don't raise.
void BasicColorRange(int32_t Color, RGB_s *Lowest, RGB_s *Highest) {
  *Lowest = {0, 0, 0};
  *Highest = {80, 80, 80};
  if (Color < 0)
    return;
  // From 8 on, the range runs from a tenth of the style's own colour up to that colour. Colour 8
  // uses entry 10; an entry past the table leaves c at zero, so both ends are black.
  if (Color >= 8) {
    RGB_s c{};
    int32_t entry = Color + 2;
    if (entry < NumBasicColors)
      c = GlobalStyle.BasicColor.Entry[entry];
    *Lowest = {static_cast<int16_t>(0.1 * c.R), static_cast<int16_t>(0.1 * c.G),
               static_cast<int16_t>(0.1 * c.B)};
    *Highest = c;
    return;
  }
  // Which of red, green and blue reach up to 255 from 50 for colours 1..6.
  static const bool Reach[8][3] = {
      {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
      {false, true, true},   {true, true, false},  {true, false, true},  {false, false, false}};
  if (Color == 0) {
    *Highest = {255, 255, 255};
  } else if (Color == 7) {
    *Lowest = {160, 160, 160};
    *Highest = {255, 255, 255};
  } else {
    // The pointers let the loop reach the components by the column of Reach. Colour 4 raises green
    // and blue to 50..255 and leaves red at 0..80. Rows 0 and 7 are there so that Color can index
    // the table directly.
    int16_t *low[3] = {&Lowest->R, &Lowest->G, &Lowest->B};
    int16_t *high[3] = {&Highest->R, &Highest->G, &Highest->B};
    for (int i = 0; i < 3; i++)
      if (Reach[Color][i]) {
        *low[i] = 50;
        *high[i] = 255;
      }
  }
}

// This and FrameYSuffixToPercent have the parameters ParseInputValue passes to a suffix callback,
// with the axis fixed by the choice of function.
Boolean_t FrameXSuffixToPercent(double *Value, const char *Suffix) {
  return FrameSuffixToPercent(Value, Suffix, true);
}

Boolean_t FrameYSuffixToPercent(double *Value, const char *Suffix) {
  return FrameSuffixToPercent(Value, Suffix, false);
}

// ---- Menu-item converters ---------------------------------------------------------

int32_t MenuItemToEnum5A(int32_t Item) {
  return SameInRange(Item, 1, 5, 0);
}
int32_t MenuItemToEnum5B(int32_t Item) {
  return SameInRange(Item, 1, 5, 0);
}
int32_t MenuItemToEnum5C(int32_t Item) {
  return SameInRange(Item, 1, 5, 0);
}
int32_t MenuItemToEnum5D(int32_t Item) {
  return SameInRange(Item, 1, 5, 0);
}
int32_t MenuItemToEnum6A(int32_t Item) {
  return SameInRange(Item, 1, 6, 0);
}
int32_t MenuItemToEnum6B(int32_t Item) {
  return SameInRange(Item, 1, 6, 0);
}
// An item outside 1 to 6 becomes 255 here, where the neighbouring converters give 0.
int32_t MenuItemToEnum6Or255(int32_t Item) {
  return SameInRange(Item, 1, 6, 255);
}
int32_t MenuItemToEnum7(int32_t Item) {
  // Items 5 and 6 change places, so the same mapping also leads from the value back to the item.
  return Convert(Item, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 5}, {7, 7}}, 0);
}
int32_t MenuItemToEnum3(int32_t Item) {
  // Item 1 has no pair and becomes 2 through the default; EnumToMenuItem3 sends 2 back to 1 in the
  // same way.
  return Convert(Item, {{0, 1}, {2, 0}}, 2);
}
int32_t EnumToMenuItem3(int32_t Value) {
  return Convert(Value, {{0, 2}, {1, 0}}, 1);
}
int32_t MenuItemToEnum2(int32_t Item) {
  return SameInRange(Item, 1, 2, 0);
}
int32_t ColorMenuItemToColor(int32_t Item) {
  // Item 16 stands for colour 255, and the other way round below. The defaults differ: an unknown
  // item gives colour 7, but an unknown colour gives item 0.
  return Item == 16 ? 255 : SameInRange(Item, 0, 15, 7);
}
int32_t ColorToColorMenuItem(int32_t Color) {
  return Color == 255 ? 16 : SameInRange(Color, 0, 15, 0);
}
int32_t FontMenuItemToFont(int32_t Item) {
  return Convert(
      Item,
      {{0, 9}, {1, 10}, {2, 0}, {3, 1}, {4, 5}, {5, 7}, {6, 6}, {7, 8}, {8, 2}, {9, 3}, {10, 4}},
      9);
}
int32_t FontToFontMenuItem(int32_t Font) {
  // The inverse of FontMenuItemToFont. Font 9 has no pair because its item is 0, the default, so
  // an unknown font also shows as item 0.
  return Convert(
      Font, {{0, 2}, {1, 3}, {2, 8}, {3, 9}, {4, 10}, {5, 4}, {6, 6}, {7, 5}, {8, 7}, {10, 1}}, 0);
}
int32_t GroupSelectMenuToEnum(int32_t Item) {
  // GroupSelectEnumToMenu has these pairs reversed; a change to one table needs the same change in
  // the other.
  return Convert(Item, {{1, 3}, {2, 4}, {3, 2}, {4, 1}}, 0);
}
int32_t GroupSelectEnumToMenu(int32_t Value) {
  return Convert(Value, {{1, 4}, {2, 3}, {3, 1}, {4, 2}}, 0);
}
int32_t PrintSetupMenuToEnum(int32_t Item) {
  // Item 1 reaches 0 through the default. In the reverse table it is value 2 that has no pair and
  // falls to item 0.
  return Convert(Item, {{0, 2}, {2, 1}, {3, 3}}, 0);
}
int32_t PrintSetupEnumToMenu(int32_t Value) {
  return Convert(Value, {{0, 1}, {1, 2}, {3, 3}}, 0);
}
int32_t ExportMenuToEnum3(int32_t Item) {
  return SameInRange(Item, 1, 3, 0);
}
int32_t ExportEnumToMenu3(int32_t Value) {
  return SameInRange(Value, 1, 3, 0);
}
int32_t ExportMenuToBits(int32_t Item) {
  // Items 1 to 4 become the single bits 1, 2, 4 and 8, with item 1 and unknown items taking the
  // default.
  return Convert(Item, {{0, 0}, {2, 2}, {3, 4}, {4, 8}}, 1);
}
int32_t ExportBitsToMenu(int32_t Bits) {
  // Matches single bits: a combination such as 3 has no item and gives 0.
  return Convert(Bits, {{1, 1}, {2, 2}, {4, 3}, {8, 4}}, 0);
}
int32_t ExportMenuToFormat(int32_t Item) {
  // Item 0 becomes format 8 through the default. In ExportFormatToMenu format 8 falls to item 0,
  // and so does format 2, which no item produces.
  return Convert(
      Item, {{1, 6}, {2, 7}, {3, 10}, {4, 9}, {5, 11}, {6, 5}, {7, 0}, {8, 3}, {9, 1}, {10, 4}}, 8);
}
int32_t ExportFormatToMenu(int32_t Format) {
  return Convert(
      Format, {{0, 7}, {1, 9}, {3, 8}, {4, 10}, {5, 6}, {6, 1}, {7, 2}, {9, 4}, {10, 3}, {11, 5}},
      0);
}
int32_t StreamMenuToEnum(int32_t Item) {
  // Items 1 to 3 become values 2 to 4. Value 1 has no item, and StreamEnumToMenu shows it as item
  // 0.
  return Convert(Item, {{1, 2}, {2, 3}, {3, 4}}, 0);
}
int32_t StreamEnumToMenu(int32_t Value) {
  return Convert(Value, {{2, 1}, {3, 2}, {4, 3}}, 0);
}
int32_t ColorMapMenuToEnum(int32_t Item) {
  return MenuItemToEnum7(Item);
}
int32_t RulerGridMenuToEnum(int32_t Item) {
  // Items 3 to 8 share value 2 through the default, so the value alone does not tell them apart;
  // RulerGridMenuToCount gives the number that does.
  return Convert(Item, {{1, 0}, {2, 1}, {9, 3}, {10, 4}}, 2);
}
int32_t RulerGridMenuToCount(int32_t Item) {
  return SameInRange(Item, 1, 9, 0);
}
int32_t ScatterSymbolEnumToMenu(int32_t Value) {
  return SameInRange(Value, 1, 6, 0);
}

void ResetValueEntry() {
  // Undoes changes made to the index spec, the one piece of state this code holds between calls.
  IndexInputSpec = StartIndexInputSpec;
}
