// The values the generated sweep of the text and geometry records puts into
// every field (engine/datawriter/AnnotationRanges.h): the shared draws
// (ValueDraws.h) of each row's range and the type its field is given in.
#pragma once

#include "engine/datawriter/AnnotationRanges.h"

#include "ValueDraws.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace annotationdraws {

// The range of the type a field is given in: the add-on writer's argument
// (int16 zones, colours and ellipse points, a char fill flag, int32 for
// the other integers) or a double.
struct TypeRange {
  double Min, Max;
};
inline TypeRange TypeRangeOf(const AnnotationFieldRange &Row) {
  using enum AnnotationField;
  if (!Row.Integer)
    return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  switch (Row.Field) {
  case Zone:
  case Color:
  case FillColor:
  case NumEllipsePts:
  case BoxColor:
  case BoxFillColor:
    return {INT16_MIN, INT16_MAX};
  case IsFilled:
    return {INT8_MIN, INT8_MAX};
  default:
    return {INT32_MIN, INT32_MAX};
  }
}

// Row as the shared draws take it.
inline valuedraws::DrawRange DrawRangeOf(const AnnotationFieldRange &Row) {
  const TypeRange type = TypeRangeOf(Row);
  return {Row.Min, Row.Max, Row.Integer, Row.Scale, type.Min, type.Max};
}

// The edges of Row, in stored units.
inline std::vector<double> EdgeValues(const AnnotationFieldRange &Row) {
  return valuedraws::EdgeValues(DrawRangeOf(Row));
}

// Count values of Row drawn by Random (valuedraws::DrawnValues).
inline std::vector<double> DrawnValues(const AnnotationFieldRange &Row, std::mt19937_64 &Random,
                                       int Count) {
  return valuedraws::DrawnValues(DrawRangeOf(Row), Random, Count);
}

} // namespace annotationdraws
