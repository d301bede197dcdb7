// The values the generated sweeps put into a field of a given range: the
// range's edges (its limits, just beyond them, 0, -0, denormals, the
// magnitudes where the number forms part: 1e36, 1e37, 3.4e38, 1e150, not a
// number, infinities) and values drawn from the whole range of the field's
// type, from a seed. The sweep tests and the fuzz targets draw the same
// values: the text and geometry records (AnnotationFieldDraws.h) and the
// style options (StyleOptionSweepTest.cpp).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace valuedraws {

// A field's range in stored units, whether it holds integers, the factor
// it is shown by (percent, degrees) and the range of the type it is given
// in.
struct DrawRange {
  double Min, Max;
  bool Integer;
  double Scale;
  double TypeMin, TypeMax;
};

// The edges of Range, in stored units.
inline std::vector<double> EdgeValues(const DrawRange &Range) {
  if (Range.Integer)
    return {Range.Min, Range.Max, Range.Min - 1, Range.Max + 1,
            0,         -1,        Range.TypeMin, Range.TypeMax};
  const double inf = std::numeric_limits<double>::infinity();
  const double step = std::max(std::fabs(Range.Min), std::fabs(Range.Max)) * 1e-6;
  std::vector<double> values = {Range.Min,
                                Range.Max,
                                std::nextafter(Range.Min, -inf),
                                std::nextafter(Range.Max, inf),
                                Range.Min - (Range.Min == 0 ? 1e-9 : step),
                                Range.Max + step,
                                0.0,
                                -0.0,
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                double(std::numeric_limits<float>::denorm_min()),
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
  // The same magnitudes as the field shows them (percent, degrees).
  if (Range.Scale != 1)
    for (double shown : {1e36, 1e37, 3.4e38, 1e150, 1.0000001e150})
      values.push_back(shown / Range.Scale);
  return values;
}

// Count values of Range drawn by Random: a quarter within the range, a
// quarter near its limits, half from the whole range of its type (reals of
// every magnitude and sign).
inline std::vector<double> DrawnValues(const DrawRange &Range, std::mt19937_64 &Random, int Count) {
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<double> values;
  for (int n = 0; n < Count; ++n) {
    double value = 0;
    switch (kind(Random)) {
    case 0:
      value = Range.Min + (Range.Max - Range.Min) * unit(Random);
      break;
    case 1: {
      const double edge = unit(Random) < 0.5 ? Range.Min : Range.Max;
      const double spread = Range.Integer ? 3 : std::max(std::fabs(edge), 1e-300) * 1e-3;
      value = edge + spread * (2 * unit(Random) - 1);
      break;
    }
    default:
      if (Range.Integer) {
        value = std::floor(Range.TypeMin + (Range.TypeMax - Range.TypeMin + 1) * unit(Random));
      } else {
        const int exponent = std::uniform_int_distribution<int>(-1074, 1023)(Random);
        value = (unit(Random) < 0.5 ? -1 : 1) * std::ldexp(1 + unit(Random), exponent);
      }
      break;
    }
    if (Range.Integer)
      value = std::clamp(std::round(value), Range.TypeMin, Range.TypeMax);
    values.push_back(value);
  }
  return values;
}

} // namespace valuedraws
