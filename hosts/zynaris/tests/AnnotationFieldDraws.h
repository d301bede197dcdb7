// The values the generated sweep of the text and geometry records puts into
// every field (engine/datawriter/AnnotationRanges.h): each row's edges (its
// limits, just beyond them, 0, -0, denormals, the magnitudes where the
// number forms part: 1e36, 1e37, 3.4e38, 1e150, not a number, infinities)
// and values drawn from the whole range of the field's type, from a seed.
// The sweep test and the fuzz target draw the same values.
#pragma once

#include "engine/datawriter/AnnotationRanges.h"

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

// The edges of Row, in stored units.
inline std::vector<double> EdgeValues(const AnnotationFieldRange &Row) {
  const TypeRange type = TypeRangeOf(Row);
  if (Row.Integer)
    return {Row.Min, Row.Max, Row.Min - 1, Row.Max + 1, 0, -1, type.Min, type.Max};
  const double inf = std::numeric_limits<double>::infinity();
  const double step = std::max(std::fabs(Row.Min), std::fabs(Row.Max)) * 1e-6;
  std::vector<double> values = {Row.Min,
                                Row.Max,
                                std::nextafter(Row.Min, -inf),
                                std::nextafter(Row.Max, inf),
                                Row.Min - (Row.Min == 0 ? 1e-9 : step),
                                Row.Max + step,
                                0.0,
                                -0.0,
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                1e-40,
                                1e36,
                                1e37,
                                3.4e38,
                                -3.4e38,
                                3.40282347e38,
                                3.5e38,
                                1e150,
                                -1e150,
                                1.0000001e150,
                                std::numeric_limits<double>::quiet_NaN(),
                                inf,
                                -inf};
  // The same magnitudes as the row shows them (percent, degrees).
  if (Row.Scale != 1)
    for (double shown : {1e36, 1e37, 3.4e38, 1e150, 1.0000001e150})
      values.push_back(shown / Row.Scale);
  return values;
}

// Count values of Row drawn by Random: a quarter within the row, a quarter
// near its limits, half from the whole range of its type (reals of every
// magnitude and sign).
inline std::vector<double> DrawnValues(const AnnotationFieldRange &Row, std::mt19937_64 &Random,
                                       int Count) {
  const TypeRange type = TypeRangeOf(Row);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<double> values;
  for (int n = 0; n < Count; ++n) {
    double value = 0;
    switch (kind(Random)) {
    case 0:
      value = Row.Min + (Row.Max - Row.Min) * unit(Random);
      break;
    case 1: {
      const double edge = unit(Random) < 0.5 ? Row.Min : Row.Max;
      const double spread = Row.Integer ? 3 : std::max(std::fabs(edge), 1e-300) * 1e-3;
      value = edge + spread * (2 * unit(Random) - 1);
      break;
    }
    default:
      if (Row.Integer) {
        value = std::floor(type.Min + (type.Max - type.Min + 1) * unit(Random));
      } else {
        const int exponent = std::uniform_int_distribution<int>(-1074, 1023)(Random);
        value = (unit(Random) < 0.5 ? -1 : 1) * std::ldexp(1 + unit(Random), exponent);
      }
      break;
    }
    if (Row.Integer)
      value = std::clamp(std::round(value), type.Min, type.Max);
    values.push_back(value);
  }
  return values;
}

} // namespace annotationdraws
