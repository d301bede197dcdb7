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

// "Value Out of Range.  Value must be within the range:  <min> to <max>",
// the limits as a field shows them: integer kinds plus the offset ("%ld to
// %ld"), real kinds times the scale ("%G to %G").
std::string FormatRangeError(const InputSpec &Spec);
