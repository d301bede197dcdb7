// The limits of the data operations' numeric options (see
// DataOptionLimits.h).
#include "engine/style/DataOptionLimits.h"

#include "engine/data/ValueLimits.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/style/Assign.h"

namespace {

struct DataOptionLimit_s {
  int32_t Option;
  InputSpec Range;
};

constexpr InputSpec Integer(double Min, double Max) {
  return InputSpec{InputKind_Long, Min, Max, 1.0, nullptr, 0};
}

constexpr InputSpec Real(double Min, double Max) {
  return InputSpec{InputKind_Double, Min, Max, 1.0, nullptr, 0};
}

// The largest count a macro or a configuration file can give back.
constexpr double LargestCount = LargestMacroInteger;

constexpr DataOptionLimit_s DataOptionLimits[] = {
    {MacroOption_NUMSMOOTHPASSES, Integer(1, LargestCount)},
    {MacroOption_SMOOTHWEIGHT, Real(FloatRangeMin, 0.95)},
    {MacroOption_INVDISTEXPONENT, Real(0, 150)},
    {MacroOption_INVDISTMINRADIUS, Real(0, ValueHuge)},
    {MacroOption_LINEARINTERPCONST, Real(-ValueHuge, ValueHuge)},
    {MacroOption_INTERPNPOINTS, Integer(1, LargestCount)},
    {MacroOption_KRIGRANGE, Real(0, 1)},
    {MacroOption_KRIGZEROVALUE, Real(0, 1)},
    {MacroOption_TRIANGLEKEEPFACTOR, Real(0, 0.5)},
};

} // namespace

const InputSpec *FindDataOptionRange(int32_t Option) {
  for (const DataOptionLimit_s &limit : DataOptionLimits)
    if (limit.Option == Option)
      return &limit.Range;
  return nullptr;
}

const InputSpec &DataOptionRange(int32_t Option) {
  // Any other option is a number of the data's own range.
  const InputSpec *range = FindDataOptionRange(Option);
  return range ? *range : AnyValueLimits;
}

Boolean_t DataOptionValueInRange(int32_t Option, double Value) {
  return IsWithinLimits(Value, DataOptionRange(Option));
}

std::string DataOptionRangeMessage(int32_t Option) {
  return OutOfRangeMessage(Option, DataOptionRange(Option));
}
