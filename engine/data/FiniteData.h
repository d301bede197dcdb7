// The engine's side of the rule that data files hold finite values only
// (engine/datawriter/FiniteValues.h): finding a value that is not finite in
// a field-data array or an annotation record, and the messages that refuse
// a write or a load because of it.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <optional>
#include <string>

// The index of the first of the Count values of Values that is not finite;
// -1 when every one is (always for integer and bit arrays).
int64_t FirstNonFiniteFieldValue(const FieldData_s *Values, int64_t Count);

// The first position, size or coordinate of the record that is not finite;
// none when every one is.
std::optional<double> FirstNonFiniteAnnotationValue(const DataFileGeom_s &Geom);
std::optional<double> FirstNonFiniteAnnotationValue(const DataFileText_s &Text);

// Reports that Value, found at Where ("variable 3 (C) of zone 1, point 5"),
// cannot be written: "Cannot write a value that is not a number (<Where>):
// data files hold finite values only." ("an infinite value" for one).
void ReportNonFiniteValue(double Value, const std::string &Where);

// Reports that Value, found at Where in a binary data file ("variable 3 of
// zone 1, point 5"), is not loaded: "Cannot load a value that is not a
// number (<Where>): data files hold finite values only." ("an infinite
// value" for one).
void ReportNonFiniteValueLoaded(double Value, const std::string &Where);
