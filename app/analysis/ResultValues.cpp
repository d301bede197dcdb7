// The numbers an analysis is about to write, checked in one pass.
#include "app/analysis/ResultValues.h"

#include "app/document/dialogs/DialogSupport.h"
#include "app/models/ModelConventions.h"

#include "zynio/zynio.h"

#include <algorithm>
#include <cmath>

// Stops unusable numbers at two points: firstUnwritableValue searches doubles before writing
// starts and words the first bad one for the user, while zyndatFinite refuses a whole block of
// floats at the write itself if one is infinite or not a number.
int zyndatFinite(int *Count, const float *Values, int *IsDouble) {
  if (*Count > 0 && !std::all_of(Values, Values + *Count, [](float V) { return std::isfinite(V); }))
    return -1;
  return zyndat(Count, Values, IsDouble);
}

std::string firstUnwritableValue(std::initializer_list<NamedValues> Lists) {
  for (const NamedValues &List : Lists)
    for (size_t I = 0; I < List.Count; ++I) {
      const double Value = List.First[I];
      if (models::isWritableResult(Value))
        continue;
      if (List.Scalar)
        return formatMessage("%s is %g", List.What, Value);
      // Positions are shown counting from one: index 11 of 441 reads "value 12 of 441".
      return formatMessage("%s: value %zu of %zu is %g", List.What, I + 1, List.Count, Value);
    }
  return "";
}
