// Tick spacing of the axes and the tick walk every drawing pass shares.
#pragma once

#include "engine/data/NumberFormat.h"
#include "engine/framecore/FrameCore.h"

#include <functional>

// Where an axis' ticks start and how the walk steps through them.
struct TickRun_s {
  int16_t MinorCount = 0;  // minor steps between major ticks
  double MinorStep = 0.0;  // grid-unit step between ticks (in a decade)
  double StartValue = 0.0; // first tick not below RangeMin
  int16_t StartIndex = 0;  // walk index of StartValue (0: major)
  // The grid value of the first tick less StartValue: not 0 where the walk
  // starts on RangeMin for a grid value a hair beside it, so that the
  // labels read the grid's values (0, 250, 500 on a range from -0.03).
  double LabelOffset = 0.0;
  Boolean_t LogDecades = false;
  int16_t DecadeSkip = 1; // only every DecadeSkip-th decade gets a major
};

// How many major ticks fit along an axis and how many are aimed at.
struct TickLimits_s {
  double MaxTicks = 0.0;
  double WantedTicks = 0.0;
};

// 10 to the N-th power by repeated multiplication.
double PowerOfTen(int16_t N);

// The tick limits of an axis of the given paper length whose labels need
// Room paper units each (0: unknown); LabelsCross tells whether the labels
// cross the axis rather than run along it.
TickLimits_s TickLimitsForRoom(double AxisLength, double Room, Boolean_t LabelsCross);

// Steps 3 to 6 of keeping the spacing sensible with the given limits:
// leaves an acceptable spacing alone, otherwise chooses 1, 2, 2.5 or 5
// times a power of ten (a manual spacing that is far off is reported and
// automatic spacing is switched back on).
void ApplyTickLimits(AxisDetail_s *Axis, const TickLimits_s &Limits);

// The first tick at or above FromValue and its walk index; *GridValue,
// when given, the value its label reads (the grid value that the start was
// moved from onto FromValue, else the start itself).
void GetLinearTickStart(double FromValue, const AxisDetail_s *Axis, double *StartValue,
                        int16_t *StartIndex, double *GridValue = nullptr);
// The first minor tick position at or above Value on the grid that starts
// at the major tick nearest to Value (at Value itself when that tick sits
// on the range minimum) and steps by the spacing over NumMinorTicks + 1;
// *MinorIndex its place between two major ticks. A value beyond the
// anchor's reach (10^12 spacings), or no spacing, gives Value and index 0.
void AxisTickAtOrAbove(double Value, const AxisDetail_s *Axis, double *Position,
                       int32_t *MinorIndex);
// Where Axis' tick walk starts.
TickRun_s GetTickStart(const AxisDetail_s *Axis);

// The next tick value: Value + Factor x Step, snapped to RangeMax when it
// lands within 0.0001 of a step of it.
double NextTickValue(double Value, double Factor, double Step, double RangeMax);
// Whether a tick of the walk is drawn at all.
Boolean_t IsTickShown(const AxisDetail_s *Axis, const TickRun_s &Run, Boolean_t Major,
                      int32_t Decade);

// One tick of the walk. Value is where the tick goes; LabelValue what its
// label reads: the step's own value also where the walk pulled the last
// tick onto RangeMax, so that a tick at 1 on a range ending at 0.999999
// reads 1.
struct TickWalkStep_s {
  double Value;
  Boolean_t Major;
  Boolean_t Shown;
  double LabelValue;
};

// Walks Axis' ticks from Run's start up to RangeMax, calling Visit for
// each one. The walk stops when a step no longer increases the value and
// after MaxTickWalkSteps ticks, so a range too narrow for the precision
// of its values cannot run forever.
constexpr int32_t MaxTickWalkSteps = 100000;
void WalkTicks(const AxisDetail_s *Axis, const TickRun_s &Run,
               const std::function<void(const TickWalkStep_s &Step)> &Visit);

// The width of the digit "0" of a tick label of the given shape, in frame
// units. Until the stroke fonts measure it, 0.6 of the label height.
using TickDigitWidthFunction = double (*)(const TextShape_s &Shape);
// Installs Width (NULL: the estimate); returns the previous one.
TickDigitWidthFunction InstallTickDigitWidth(TickDigitWidthFunction Width);

// The estimated number of characters of Axis' tick labels.
int32_t EstimateTickLabelChars(const AxisDetail_s *Axis);
// The significant digits the automatic (BESTFLOAT) tick labels of Axis need
// so that ticks Spacing apart through its anchor read apart and as they are:
// BestFloatDigits, the format's own, unless the values are large against
// the spacing (data far from 0), then more, up to MaxBestFloatDigits.
int32_t TickLabelDigits(const AxisDetail_s *Axis, double Spacing);
// The one form (fixed or exponent) of the automatic labels of a linear
// axis' ticks at Spacing; Shortest on a logarithmic axis.
LabelForm_t TickLabelForm(const AxisDetail_s *Axis, double Spacing);
// The tick limits of Axis drawn at AxisAngle, its labels at LabelAngle
// (radians), AxisLength paper inches long (current frame's transform).
TickLimits_s GetTickLimits(const AxisDetail_s *Axis, double AxisAngle, double LabelAngle,
                           double AxisLength);
// The tick limits of an X or Y axis of a 2D, XY or sketch grid area.
TickLimits_s GetTwoDTickLimits(const GridArea_s *GridArea, const AxisDetail_s *Axis);
// Keeps the spacing of a 2D, XY or sketch axis sensible (ApplyTickLimits
// with the limits of GridArea).
void UpdateTickSpacing(AxisDetail_s *Axis, const GridArea_s *GridArea);
// The tick limits of a 3D axis measured along box edge Edge. The 3D axis
// drawing installs them (NULL: none); returns the previous function.
using ThreeDTickLimitsFunction = TickLimits_s (*)(const AxisDetail_s *Axis, int32_t Edge);
ThreeDTickLimitsFunction InstallThreeDTickLimits(ThreeDTickLimitsFunction Limits);
// Every axis of the current frame's mode that is drawn goes through
// UpdateTickSpacing: X and Y of 2D and sketch frames, each X and Y axis an
// active XY-map uses. The X, Y and Z axes of 3D frames take the limits
// along their box edges (XEdge, YEdge, ZEdge), once those are installed.
void ResetAxisTickSpacing();
