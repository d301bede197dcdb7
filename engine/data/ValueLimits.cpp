// Limit records, range tests and clamps, and the pseudo-random sequence.
// The records and the random state are the only state here; both start with
// their start-up values and InitValueLimits / InitPseudoRandom restore them.
#include "engine/data/ValueLimits.h"

#include "engine/settings/StyleCore.h"

#include <cmath>

namespace {

constexpr double FrameOffsetMax = 500.0;
constexpr double FramePercentScale = 100.0;
constexpr double PseudoRandomFactor = 46.3423452;

constexpr InputSpec StartGridLimits = {InputKind_Double, -FloatRangeMax, FloatRangeMax, 1.0,
                                       nullptr};
constexpr InputSpec StartFrameOffsetLimits = {InputKind_Double, 0.0, FrameOffsetMax, 1.0, nullptr};

constexpr InputSpec FrameLimits(double Min, InputSuffixCallback_pf Suffix) {
  return {InputKind_Double, Min, 1.0, FramePercentScale, Suffix};
}

PseudoRandomSequence EngineSequence;

// TRUE when Value lies beyond plus or minus Bound, or is non-zero with a
// magnitude below Tiny: the one test behind both range checks.
Boolean_t IsOutsideRange(double Value, double Bound, double Tiny) {
  return Value > Bound || Value < -Bound || (Value != 0.0 && std::fabs(Value) < Tiny);
}

// The limits of values in CoordSys: the grid's, Frame for the frame,
// the frame offset's; NULL where none apply.
InputSpec *CoordSysLimits(CoordSys_e CoordSys, InputSpec *Frame) {
  switch (CoordSys) {
  case CoordSys_Grid:
    return &GridLimits;
  case CoordSys_Frame:
    return Frame;
  case CoordSys_FrameOffset:
    return &FrameOffsetLimits;
  case CoordSys_Paper:
  case CoordSys_Screen:
  case CoordSys_Hardcopy:
  case CoordSys_Invalid:
    break;
  }
  return nullptr;
}

} // namespace

const InputSpec AnyValueLimits = {InputKind_Double, -ValueHuge, ValueHuge, 1.0, nullptr};

Boolean_t IsEntryNumber(double Value) {
  return std::isfinite(Value);
}

Boolean_t IsWithinLimits(double Value, const InputSpec &Limits) {
  return IsStoredWithinSpec(Value, Limits);
}

InputSpec GridLimits = StartGridLimits;
InputSpec FrameXPositionLimits = FrameLimits(0.0, nullptr);
InputSpec FrameYPositionLimits = FrameLimits(0.0, nullptr);
InputSpec FrameXSizeLimits = FrameLimits(-1.0, nullptr);
InputSpec FrameYSizeLimits = FrameLimits(-1.0, nullptr);
InputSpec FrameOffsetLimits = StartFrameOffsetLimits;

void InitValueLimits(InputSuffixCallback_pf FrameXSuffix, InputSuffixCallback_pf FrameYSuffix) {
  GridLimits = StartGridLimits;
  FrameXPositionLimits = FrameLimits(0.0, FrameXSuffix);
  FrameYPositionLimits = FrameLimits(0.0, FrameYSuffix);
  FrameXSizeLimits = FrameLimits(-1.0, FrameXSuffix);
  FrameYSizeLimits = FrameLimits(-1.0, FrameYSuffix);
  FrameOffsetLimits = StartFrameOffsetLimits;
}

InputSpec *GetPositionLimits(CoordSys_e CoordSys, Boolean_t IsX) {
  return CoordSysLimits(CoordSys, IsX ? &FrameXPositionLimits : &FrameYPositionLimits);
}

InputSpec *GetDimensionLimits(CoordSys_e CoordSys, Boolean_t IsX) {
  return CoordSysLimits(CoordSys, IsX ? &FrameXSizeLimits : &FrameYSizeLimits);
}

double ClampToLimits(double Value, const InputSpec *Limits) {
  if (Limits == nullptr)
    return Value;
  if (std::isnan(Value) || Value < Limits->Min)
    return Limits->Min;
  if (Value > Limits->Max)
    return Limits->Max;
  return Value;
}

Boolean_t IsOutsideFloatRange(double Value) {
  return IsOutsideRange(Value, FloatRangeMax, FloatRangeMin);
}

Boolean_t IsOutsideValueRange(double Value) {
  return IsOutsideRange(Value, ValueHuge, ValueTiny);
}

double PseudoRandomSequence::Next() {
  const double product = State_ * PseudoRandomFactor;
  State_ = product - std::floor(product);
  return State_;
}

void PseudoRandomSequence::Restart() {
  State_ = Start;
}

double PseudoRandom() {
  return EngineSequence.Next();
}

void InitPseudoRandom() {
  EngineSequence.Restart();
}

void GetKelvoLimits(int *MaxVars, int *MaxZones) {
  *MaxVars = GlobalStyle.Limits.MaxKelvoVars;
  *MaxZones = GlobalStyle.Limits.MaxKelvoZones;
}
