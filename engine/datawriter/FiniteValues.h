// Data files hold finite values only: the ASCII data-file language has no
// word for a value that is not a number or infinite, and the binary loader
// takes values within +-1e150. So every writer of data values looks for
// such a value before it writes, and refuses the write when it finds one:
// the streaming writer with its failure result, the engine's writers with
// a message (engine/data/FiniteData.h). Nothing is written then.
#pragma once

#include <cmath>
#include <cstdint>

// The largest magnitude a single-precision value of a data file keeps: its
// readers bring one beyond it to it. The bound of single-precision
// variables and geometry values (SingleGeometryValueBound).
constexpr double SingleValueFileBound = 1e36;

// The index of the first of Values[0..Count) that is not finite; -1 when
// every one is.
template <typename T>
int64_t FirstNonFiniteValue(const T *Values, int64_t Count) {
  for (int64_t i = 0; i < Count; ++i)
    if (!std::isfinite(Values[i]))
      return i;
  return -1;
}

// The index of the first of Values[0..Count) that is not finite or lies
// beyond plus or minus Bound; -1 when every one is within it.
template <typename T>
int64_t FirstUnwritableValue(const T *Values, int64_t Count, double Bound) {
  for (int64_t i = 0; i < Count; ++i)
    if (!std::isfinite(Values[i]) || Values[i] > Bound || Values[i] < -Bound)
      return i;
  return -1;
}
