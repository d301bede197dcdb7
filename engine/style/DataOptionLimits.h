// The limits of the data operations' numeric options: the passes and weight
// of smoothing, the inverse-distance exponent and minimum radius, the linear
// interpolation's constant, the number of points of a point selection, the
// kriging range and zero value and the triangulation's keep factor. One
// table, by option keyword, holds each option's least and greatest value and
// whether it is an integer. The INTERFACE DATA settings, the macro commands
// that take these options, the data dialogs' fields and the add-on exports
// all check against it.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"

#include <cstdint>
#include <string>

// The limits of Option (a MacroOption_ keyword), as a dialog field's record:
// an integer or a double kind, shown as stored. NULL for an option the table
// does not hold.
const InputSpec *FindDataOptionRange(int32_t Option);
// The same for an option of the table.
const InputSpec &DataOptionRange(int32_t Option);

// TRUE when Value is a number within Option's limits.
Boolean_t DataOptionValueInRange(int32_t Option, double Value);

// The message that refuses a value of Option, worded as SetValue words it.
std::string DataOptionRangeMessage(int32_t Option);
