// The range message of text fields and style values.
#include "engine/base/InputSpec.h"

#include <cmath>
#include <cstdio>

std::string FormatRangeError(const InputSpec &Spec) {
  char range[100];
  if (IsIntegerInputKind(Spec.Kind))
    std::snprintf(range, sizeof range, "%ld to %ld",
                  static_cast<long>(std::trunc(Spec.Min)) + Spec.Offset,
                  static_cast<long>(std::trunc(Spec.Max)) + Spec.Offset);
  else
    std::snprintf(range, sizeof range, "%G to %G", Spec.Min * Spec.Scale, Spec.Max * Spec.Scale);
  return std::string("Value Out of Range.  Value must be within the range:  ") + range;
}
