// The units table: one label and one display factor per unit choice of each
// category. A quantity is stored in internal units and shown as the stored
// value times its category's factor; a typed value is stored divided by it.
// setUnitLabelsAndFactors (declared with the document) applies this table.
#pragma once

#include "platform/os/NumberText.h"

#include <cstdint>
#include <cstdlib>

struct UnitChoice {
  const char *label;
  double factor;
};

// Ranges and defaults of the seven unit indices.
struct UnitIndexRange {
  int32_t count;
  int32_t defaultIndex;
};
constexpr UnitIndexRange LengthUnitRange{2, 0};
constexpr UnitIndexRange ConductivityUnitRange{5, 2};
constexpr UnitIndexRange PumpingUnitRange{4, 2};
constexpr UnitIndexRange RechargeUnitRange{5, 0};
constexpr UnitIndexRange TimeUnitRange{5, 3};
constexpr UnitIndexRange MassUnitRange{2, 0};
constexpr UnitIndexRange ConcUnitRange{2, 0};

// The index, or the category's default when it is outside the range.
constexpr int32_t ClampUnitIndex(int32_t Index, UnitIndexRange Range) {
  return Index >= 0 && Index < Range.count ? Index : Range.defaultIndex;
}

constexpr const char *LengthUnitLabels[2] = {"feet", "meters"};

// Conductivity and recharge factors convert from feet per day; with metres
// they are multiplied by MetresPerDayFactor, the pumping factor by
// CubicMetresPerDayFactor.
constexpr UnitChoice ConductivityUnits[5] = {
    {"cm/sec", 0.00035277847222222225},
    {"m/sec", 3.527784722222222e-06},
    {"ft/day", 1.0},
    {"m/day", 0.3048006},
    {"ft/sec", 1.1574074074074073e-05},
};
constexpr UnitChoice PumpingUnits[4] = {
    {"m^3/day", 0.028316846592},
    {"ft^3/day", 1.0},
    {"US gpm", 0.005194444444444445},
    {"US gpd", 7.48},
};
constexpr UnitChoice RechargeUnits[5] = {
    {"in/yr", 4383.0},    {"mm/yr", 111328.2},
    {"m/day", 0.3048006}, {"ft/sec", 1.1574074074074073e-05},
    {"ft/day", 1.0},
};
constexpr double MetresPerDayFactor = 3.280833436679587;
constexpr double CubicMetresPerDayFactor = 35.31445817112824;

struct TimeUnitChoice {
  UnitChoice time;
  UnitChoice rate; // rate constants (1/time)
};
constexpr TimeUnitChoice TimeUnits[5] = {
    {{"sec", 86400.0}, {"1/sec", 1.1574074074074073e-05}},
    {{"min", 1440.0}, {"1/min", 0.0006944444444444445}},
    {{"hrs", 24.0}, {"1/hrs", 0.041666666666666664}},
    {{"days", 1.0}, {"1/days", 1.0}},
    {{"yrs", 0.0027397260273972603}, {"1/yrs", 365.0}},
};

constexpr UnitChoice MassUnits[2] = {{"Kg", 1.0}, {"lbs", 2.2046}};

struct ConcUnitChoice {
  UnitChoice water;
  const char *soilLabel;
};
constexpr ConcUnitChoice ConcUnits[2] = {
    {{"ug/L", 1000.0}, "ug/kg"},
    {{"mg/L", 1.0}, "mg/kg"},
};
// Concentrations are stored in mg/L, the unit whose factor is 1: values
// taken as they stand from a file are in this unit.
constexpr const char *InternalConcLabel = ConcUnits[1].water.label;
static_assert(ConcUnits[1].water.factor == 1.0);

// The value a field or cell of type Shown holds for a value stored as
// Stored (a float or a double, at its own precision) and shown as Stored ×
// Factor: the value of the fewest digits that, read back and divided by
// Factor at Stored's precision, give Stored again (200 for 200 gpm kept as
// a float in cubic feet per day, not 199.99998); where no text does, the
// product's own. Every field and cell that shows a stored value takes it
// from here.
template <class Shown, class Stored>
Shown ShownFromStored(Stored Value, double Factor = 1.0) {
  return static_cast<Shown>(std::strtod(os::ScaledRoundTripText(Value, Factor).c_str(), nullptr));
}

// TRUE when Value is what a field of type Shown showed for Stored: the
// shortest value (ShownFromStored) or the plain product, as older fields
// held it.
template <class Shown, class Stored>
bool IsShownValue(Stored Kept, Shown Value, double Factor = 1.0) {
  return Value == static_cast<Shown>(Kept * Factor) || Value == ShownFromStored<Shown>(Kept, Factor);
}

// The stored value (internal units) of a value shown as Stored × Factor in
// a field or cell of type Shown and read back as Value. While Value is what
// was shown (the user did not change it) the stored value stays as it was,
// to the bit, whatever digits the field could carry; otherwise it is
// Value in internal units (os::FromShownUnit: 0.03 ug/L is kept as the
// 0.00003 mg/L a user typing it in mg/L keeps).
template <class Shown, class Stored>
double StoredFromShown(Stored Kept, Shown Value, double Factor = 1.0) {
  if (IsShownValue(Kept, Value, Factor))
    return Kept;
  // The digits the field holds, taken back to internal units: by a power
  // of ten the point moved, by any other factor the value divided.
  const int Power = os::number_text::PowerOfTenOf(Factor);
  if (Power == 0 || Power < -22 || Power > 22)
    return static_cast<double>(Value) / Factor;
  return os::FromShownUnit(std::strtod(os::RoundTripText(Value).c_str(), nullptr), Factor);
}
