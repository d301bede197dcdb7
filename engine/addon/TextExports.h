// The text exports of the add-on interface and what the geometry exports
// share with them: each export reads or writes one field of a record of the
// current frame directly (no redraw, no broadcast, no recording), converting
// between the units an add-on sees and the stored ones by the factor of the
// field's limit record and clamping into that record's range. Only creation
// goes through the action layer. The exports are declared in ZynAddOn.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/InputSpec.h"

#include <cstdint>

// A value an add-on gives, in the record's units: divided by the record's
// factor and clamped into its range.
double StoredFromAddOn(double Value, const InputSpec *Limits);
// A stored value as an add-on sees it: times the record's factor.
double AddOnFromStored(double Value, const InputSpec *Limits);

// The string hand-out of the two macro-function-command getters and the text
// getter: *Target gets NULL, then a copy of Source the add-on frees with
// ZynUtilStringDealloc (NULL for NULL). FALSE when the copy could not be made
// (reported).
Boolean_t HandOutStringCopy(char **Target, const char *Source);

// The colour checks compare the 16-bit value: Black_C to Custom8_C.
inline bool IsColorIndex(int16_t Color) {
  return 0 <= Color && Color <= 15;
}
