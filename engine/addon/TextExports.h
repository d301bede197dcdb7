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
// A colour handed back, checked first (Explanation names the field).
inline int16_t ColorResult(const AddOnExportFrame &Frame, int16_t Color, const char *Explanation) {
  Frame.Ensure(IsColorIndex(Color), "Black_C <= Result && Result <= Custom8_C", Explanation);
  return Color;
}
// A colour given for *Field, checked first.
inline void SetColorArgument(const AddOnExportFrame &Frame, int16_t *Field, int16_t Color,
                             const char *Assertion, const char *Explanation) {
  Frame.Require(IsColorIndex(Color), Assertion, Explanation);
  *Field = Color;
}

// The fields texts and geometries both carry (the zone or map they belong
// to, their attachment to it, their scope), read and set through the same
// checks: Record is TextRecord_s or GeomRecord_s.
template <class Record>
int16_t ZoneOrMapResult(const AddOnExportFrame &Frame, const Record *R) {
  const int16_t result = int16_t(R->Zone + 1);
  Frame.Ensure(result >= 1, "Result >= 1", "Invalid zone result.");
  return result;
}
template <class Record>
void SetZoneOrMapArgument(const AddOnExportFrame &Frame, Record *R, int16_t ZoneOrMap) {
  Frame.Require(ZoneOrMap >= 1, "ZoneOrMap >= 1", "Invalid ZoneOrMap argument.");
  R->Zone = int16_t(ZoneOrMap - 1);
}
template <class Record>
void SetAttachedArgument(const AddOnExportFrame &Frame, Record *R, ZynBoolean_t AttachToZone) {
  Frame.Require(ValidBoolean(AttachToZone), "VALID_BOOLEAN(AttachToZone)",
                "Invalid boolean argument.");
  R->AttachToZone = AttachToZone != 0;
}
template <class Record>
int32_t ScopeResult(const AddOnExportFrame &Frame, const Record *R) {
  const int32_t result = R->Scope;
  Frame.Ensure(0 <= result && result <= Scope_Local, "VALID_ENUM(Result, Scope_e)",
               "Invalid scope result.");
  return result;
}
template <class Record>
void SetScopeArgument(const AddOnExportFrame &Frame, Record *R, int32_t Scope) {
  Frame.Require(0 <= Scope && Scope <= Scope_Local, "VALID_ENUM(Scope, Scope_e)",
                "Invalid scope argument.");
  R->Scope = Scope;
}
