// The numeric limits every position, size and data value of the engine stays
// within: the limit records of positions and sizes per coordinate system and
// the clamp that applies them, the range tests of single-precision and of
// "unset" (1e150) magnitudes, and the engine's repeatable pseudo-random
// sequence. Reading and writing numbers as text is in NumberFormat.h.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"

#include <cstdint>

// Coordinate systems of positions and sizes: CoordSys_e (engine/addonapi/ZynAddOnTypes.h, shared
// with add-ons).

// 1e150 stands for an unset or unbounded double; text numbers are limited to
// plus or minus this and magnitudes below ValueTiny read as 0.
constexpr double ValueHuge = TypedNumberHuge;
constexpr double ValueTiny = TypedNumberTiny;

// The one test of every number an entry takes: a macro's value, expression,
// variable or raw data, a style value set through SetValue (macros and
// dialog fields), a data option, an add-on export's argument and so an
// automation call's. A value that is not a number or is infinite is no
// number at all; every entry refuses it, each with its own refusal.
Boolean_t IsEntryNumber(double Value);
// IsEntryNumber, and Value within Limits' minimum .. maximum (stored units).
Boolean_t IsWithinLimits(double Value, const InputSpec &Limits);
// The limits of a number nothing else limits: plus or minus ValueHuge, the
// magnitude text numbers are limited to, so that such a number written to a
// layout or macro reads back as itself.
extern const InputSpec AnyValueLimits;

// The single-precision range: values outside it do not fit a float.
constexpr double FloatRangeMax = 3.40282347e38;
constexpr double FloatRangeMin = 1.17549435e-38; // smallest non-zero magnitude
constexpr double LargestFloat = 3.4028234663852886e38;

// The six limit records, all of kind double. Frame coordinates are stored as
// fractions of the frame and shown as percent (scale 100); a size in frame
// units may be negative down to -100 %.
extern InputSpec GridLimits;           // grid positions and sizes, the float range, scale 1
extern InputSpec FrameXPositionLimits; // 0 .. 1, scale 100, horizontal unit suffixes
extern InputSpec FrameYPositionLimits; // 0 .. 1, scale 100, vertical unit suffixes
extern InputSpec FrameXSizeLimits;     // -1 .. 1, scale 100, horizontal unit suffixes
extern InputSpec FrameYSizeLimits;     // -1 .. 1, scale 100, vertical unit suffixes
extern InputSpec FrameOffsetLimits;    // frame-offset positions and sizes, 0 .. 500, scale 1

// Sets the six records to their start values. The frame X records take
// FrameXSuffix (a value typed in centimetres, inches or points converted to
// frame-width units), the frame Y records FrameYSuffix; either may be NULL.
void InitValueLimits(InputSuffixCallback_pf FrameXSuffix, InputSuffixCallback_pf FrameYSuffix);

// The limit record of positions in CoordSys (for FRAME the X or the Y record);
// NULL for any other coordinate system.
InputSpec *GetPositionLimits(CoordSys_e CoordSys, Boolean_t IsX);
// The same for sizes (width, height, radius).
InputSpec *GetDimensionLimits(CoordSys_e CoordSys, Boolean_t IsX);

// Value clamped into Limits' minimum .. maximum; a value that is not a number
// gives the minimum. A NULL record leaves Value unchanged. Callers holding a
// value in display units divide by the record's Scale first.
double ClampToLimits(double Value, const InputSpec *Limits);

// TRUE when Value does not fit a float: beyond plus or minus FloatRangeMax,
// or non-zero with a magnitude below FloatRangeMin.
Boolean_t IsOutsideFloatRange(double Value);
// The same test against ValueHuge and ValueTiny.
Boolean_t IsOutsideValueRange(double Value);
// Value made to fit a float: beyond the range gives plus or minus
// LargestFloat, a non-zero magnitude below FloatRangeMin gives 0. Inline:
// extractions and the depth sort pass every value through it.
inline double LimitToFloatRange(double Value) {
  if (Value > FloatRangeMax)
    return LargestFloat;
  if (Value < -FloatRangeMax)
    return -LargestFloat;
  if (Value != 0.0 && (Value < 0 ? -Value : Value) < FloatRangeMin)
    return 0.0;
  return Value;
}

// A pseudo-random sequence by the engine's rule: each value (0 <= value
// < 1) is the fractional part of the one before times a fixed factor, from
// a fixed start. A drawing that must come out the same each time it is made
// keeps one of its own and restarts it where the drawing starts.
class PseudoRandomSequence {
public:
  double Next();
  void Restart();

private:
  double State_ = Start;
  static constexpr double Start = 0.867454;
};

// The next value (0 <= value < 1) of the engine's pseudo-random sequence,
// used for jitter and dithering; every run gives the same sequence.
double PseudoRandom();
// Restarts the sequence (engine start).
void InitPseudoRandom();

// The converter's variable and zone limits (LIMITS MAXKELVOVARS and
// MAXKELVOZONES of the global style), widened to int.
void GetKelvoLimits(int *MaxVars, int *MaxZones);
