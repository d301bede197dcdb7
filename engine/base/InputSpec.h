// The record that says what a dialog text field holds: the kind of value, its
// limits in stored units, the factor by which a field shows the stored value
// and the unit suffixes it accepts. The engine's position and size limit
// records use the same record. Only the fields in use so far are here; the
// framework's value-entry code will grow around it.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <string>

// The kinds of value: 16-bit integers (0 and 1), 32-bit integers, floats
// and doubles.
constexpr int32_t InputKind_Short = 0;
constexpr int32_t InputKind_UShort = 1;
constexpr int32_t InputKind_Long = 2;
constexpr int32_t InputKind_Float = 3;
constexpr int32_t InputKind_Double = 4;

// TRUE for the integer kinds.
constexpr Boolean_t IsIntegerInputKind(int32_t Kind) {
  return Kind >= InputKind_Short && Kind <= InputKind_Long;
}

// Converts a value typed with a unit suffix (the suffix upper-cased) into the
// field's display units, in place. FALSE when the suffix is not a unit it
// knows. A record without a callback accepts no suffix.
using InputSuffixCallback_pf = Boolean_t (*)(double *Value, const char *Suffix);

struct InputSpec {
  int32_t Kind;
  double Min;   // smallest stored value
  double Max;   // largest stored value
  double Scale; // real kinds: a field shows the stored value times Scale
  InputSuffixCallback_pf SuffixCallback;
  // Integer kinds: a field shows the stored value plus Offset (1 shows
  // 0-based numbers 1-based).
  int32_t Offset = 0;
};

// The magnitudes a typed number keeps: the readers of macros, fields and
// files take a number beyond TypedNumberHuge as that bound and a non-zero
// one below TypedNumberTiny as 0 (LimitTypedNumber).
constexpr double TypedNumberHuge = 1e150;
constexpr double TypedNumberTiny = 1e-150;
double LimitTypedNumber(double Value);

// The acceptance of a real value, the one test of every setter that takes
// a number shown in a record's unit (SetValue's assignments, the dialogs'
// fields, picked-object edits) and of the limits a range message shows:
// the stored value a shown number stands for (os::FromShownUnit with the
// record's scale) ...
// A stored value below TypedNumberTiny is 0 as well: the shown number
// 4.64E-150 percent stands for 0, not for the fraction 4.64E-152 that no
// reader of a data file keeps.
double ShownToStored(const InputSpec &Spec, double Shown);
// What a field of the record holding Stored stores when it reads Shown:
// Stored while Shown is the number the field shows for it, else
// ShownToStored.
double FieldShownToStored(const InputSpec &Spec, double Shown, double Stored);
// Stored with a magnitude below TypedNumberTiny taken as 0.
double KeptStoredValue(double Stored);
// ... lies within the record's minimum .. maximum, both inclusive; a NaN
// or an infinity never does.
Boolean_t IsStoredWithinSpec(double Stored, const InputSpec &Spec);
// Both: a number typed in the record's unit is taken.
Boolean_t IsShownWithinSpec(double Shown, const InputSpec &Spec);

// "Value Out of Range.  Value must be within the range:  <min> to <max>",
// the limits as a field shows them: integer kinds plus the offset ("%ld to
// %ld"), real kinds times the scale ("%G"). A real limit is always one the
// setters take when it is typed as shown: where the "%G" text of a limit
// is not (a limit computed from other values, a float's least magnitude,
// rounded beyond itself), it is written with the fewest more digits that
// round it inwards (the least up, the largest down) to a text they take.
std::string FormatRangeError(const InputSpec &Spec);
