// Data files hold finite values only: the ASCII data-file language has no
// word for a value that is not a number or infinite, and the binary loader
// takes values within +-1e150. So every writer of data values looks for
// such a value before it writes, and refuses the write when it finds one:
// the streaming writer with its failure result, the engine's writers with
// a message (engine/data/FiniteData.h). Nothing is written then.
#pragma once

#include <cmath>
#include <cstdint>

// The index of the first of Values[0..Count) that is not finite; -1 when
// every one is.
template <typename T>
int64_t FirstNonFiniteValue(const T *Values, int64_t Count) {
  for (int64_t i = 0; i < Count; ++i)
    if (!std::isfinite(Values[i]))
      return i;
  return -1;
}
