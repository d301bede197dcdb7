// Tick spacing and the tick walk (see TickSpacing.h).
#include "engine/frame/TickSpacing.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/NumberFormat.h"
#include "engine/frame/Transform.h"
#include "engine/geom/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int32_t CoordScale_Log = 1;
// Ticks lie at the anchor plus whole spacings, found in one product and a
// step or two, however many spacings away they are (an axis of 0.2 spacing
// at a northing of 4500000 is 22.5 million spacings from 0). Only past this
// count, where a double no longer holds the spacing to a ten-thousandth,
// do the ticks start at the value asked for.
constexpr double MaxAnchorSteps = 1e12;

Boolean_t NeedsRecompute(const AxisDetail_s *Axis, double Range, const TickLimits_s &Limits) {
  double Ratio = Range / Axis->GrSpacing;
  if (!Axis->ShowLabels)
    return !(Ratio <= 1000.0);
  if (!(Ratio <= 6.0 * Limits.MaxTicks))
    return true;
  return Axis->AutoGrid && (Ratio < 2.4 || Ratio > Limits.MaxTicks);
}

// TRUE for a finite number above 0: a span, a length or a count that
// spacing can be worked out from.
bool Usable(double V) {
  return V > 0.0 && std::isfinite(V);
}

// A spacing of 1, 2, 2.5, 5 or 10 times a power of ten for about Range / N;
// 1 where Range / N is not a finite positive number (nothing to divide: the
// scaling loops below would never end on an infinite one).
double NiceSpacing(double Range, double N) {
  double S = Range / N;
  if (!Usable(S))
    return 1.0;
  double F = 1.0;
  while (S < 1.0) {
    S *= 10.0;
    F *= 0.1;
  }
  while (S > 10.0) {
    S *= 0.1;
    F *= 10.0;
  }
  double M;
  if (S > 6.0)
    M = 10.0;
  else if (S > 2.6)
    M = 5.0;
  else if (S > 2.4 && F != 1.0)
    M = 2.5;
  else if (S > 1.9)
    M = 2.0;
  else
    M = 1.0;
  return Usable(M * F) ? M * F : 1.0;
}

double RecomputedSpacing(double Range, const TickLimits_s &Limits) {
  double N = Limits.WantedTicks;
  // A span or tick count that is not a finite positive number (NaN from a
  // degenerate axis length) would keep the count from ever running down.
  if (!Usable(N) || !Usable(Range))
    return 1.0;
  double Spacing;
  for (;;) {
    Spacing = NiceSpacing(Range, N);
    if (N <= 1.0 || Range / Spacing <= Limits.MaxTicks)
      break;
    N -= 1.0;
  }
  // Two intervals at least: a spacing rounded up to more than half the
  // range leaves a single major tick inside it at some offsets (a range of
  // 960 from 500020 at a spacing of 500), and one label does not tell how
  // to read the axis. The drawing thins labels that would overlap.
  for (int32_t Round = 0; Round < 8 && Range / Spacing < 2.0; Round++)
    Spacing = NiceSpacing(Range, N += 1.0);
  return Spacing;
}

// The spacing ApplyTickLimits leaves with Limits, without changing the axis.
double SpacingWithLimits(const AxisDetail_s *Axis, const TickLimits_s &Limits) {
  const double Range = Axis->RangeMax - Axis->RangeMin;
  if (!Axis->SpacingResetNeeded && !NeedsRecompute(Axis, Range, Limits))
    return Axis->GrSpacing;
  return RecomputedSpacing(Range, Limits);
}

// The integer part of log10, a negative logarithm lowered by 0.5 first.
int16_t DecadeExponent(double V) {
  double L = std::log10(V);
  if (L < 0.0)
    L -= 0.5;
  return static_cast<int16_t>(L);
}

} // namespace

double PowerOfTen(int16_t N) {
  double Result = 1.0;
  for (; N > 0; N--)
    Result *= 10.0;
  for (; N < 0; N++)
    Result *= 0.1;
  return Result;
}

TickLimits_s TickLimitsForRoom(double AxisLength, double Room, Boolean_t LabelsCross) {
  TickLimits_s Limits;
  if (Room == 0.0)
    Limits.MaxTicks = 50.0;
  else
    Limits.MaxTicks = std::min(AxisLength / Room, 200.0);
  // A length or room that is not a number leaves the fewest ticks.
  Limits.MaxTicks = std::isnan(Limits.MaxTicks) ? 3.0 : std::max(Limits.MaxTicks, 3.0);
  Limits.WantedTicks = std::min(Limits.MaxTicks, LabelsCross ? 8.0 : 4.0);
  return Limits;
}

void ApplyTickLimits(AxisDetail_s *Axis, const TickLimits_s &Limits) {
  double Range = Axis->RangeMax - Axis->RangeMin;
  if (Axis->SpacingResetNeeded) {
    Axis->SpacingResetNeeded = false;
  } else {
    if (!NeedsRecompute(Axis, Range, Limits))
      return;
    if (!Axis->AutoGrid) {
      ReportError("Tickmark spacing falls outside acceptable limits.  Auto spacing has been "
                  "turned back on.");
      Axis->AutoGrid = true;
    }
  }
  Axis->GrSpacing = RecomputedSpacing(Range, Limits);
}

void GetLinearTickStart(double FromValue, const AxisDetail_s *Axis, double *StartValue,
                        int16_t *StartIndex, double *GridValue) {
  double V = FromValue;
  double Spacing = Axis->GrSpacing;
  double E = (V - Axis->GrAnchor) / Spacing;
  double Grid = V;
  if (GridValue)
    *GridValue = V;
  if (!(Spacing > 0.0) || !(std::fabs(E) <= MaxAnchorSteps)) {
    *StartValue = V;
    *StartIndex = 0;
    return;
  }
  double T = Axis->GrAnchor + Spacing * std::trunc(E + 0.499);
  // A major tick within a ten-thousandth of the range from its minimum is
  // drawn on the minimum; its label keeps the grid value.
  if (std::fabs(T - Axis->RangeMin) < 0.0001 * (Axis->RangeMax - Axis->RangeMin)) {
    Grid = T;
    T = V;
  }
  // Each loop stops where a step no longer moves T: a spacing below the
  // precision of the values would otherwise never end.
  auto StepDown = [&](double Step) {
    for (int32_t N = 0; T > V && N < MaxTickWalkSteps && T - Step < T; N++)
      T -= Step;
  };
  auto StepUp = [&](double Step) {
    for (int32_t N = 0; T < V && N < MaxTickWalkSteps && T + Step > T; N++)
      T += Step;
  };
  StepDown(20.0 * Spacing);
  StepUp(20.0 * Spacing);
  StepDown(Spacing);
  // A major tick that the steps leave below the value by their rounding
  // alone (a spacing of 0.005 at -1000000) is the value's own.
  const double Rounding =
      16.0 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(V), std::fabs(T));
  if (T != V && V - T <= Rounding) {
    Grid = T;
    T = V;
  }
  double MinorStep = Spacing / (Axis->NumMinorTicks + 1);
  int16_t I = 0;
  for (int32_t N = 0; T < V && N < MaxTickWalkSteps && T + MinorStep > T; N++) {
    I = static_cast<int16_t>((I + 1) % (Axis->NumMinorTicks + 1));
    T += MinorStep;
  }
  *StartValue = T;
  *StartIndex = I;
  if (GridValue)
    *GridValue = I == 0 && T == V ? Grid : T;
}

void AxisTickAtOrAbove(double Value, const AxisDetail_s *Axis, double *Position,
                       int32_t *MinorIndex) {
  *Position = Value;
  *MinorIndex = 0;
  const double spacing = Axis->GrSpacing;
  const double e = (Value - Axis->GrAnchor) / spacing;
  if (!(spacing > 0.0) || !(std::fabs(e) <= MaxAnchorSteps))
    return;
  double t = Axis->GrAnchor + spacing * std::trunc(e + 0.499);
  if (std::fabs(t - Axis->RangeMin) < 0.0001 * (Axis->RangeMax - Axis->RangeMin))
    return; // the grid starts at the value itself
  const int32_t perMajor = std::max<int32_t>(Axis->NumMinorTicks, 0) + 1;
  const double minor = spacing / perMajor;
  // Steps that no longer move t (a minor interval below the precision of
  // the values) end the walk.
  int32_t index = 0;
  for (int32_t n = 0; t > Value && n < MaxTickWalkSteps && t - minor < t; n++, index--)
    t -= minor;
  for (int32_t n = 0; t < Value && n < MaxTickWalkSteps && t + minor > t; n++, index++)
    t += minor;
  *Position = t;
  *MinorIndex = ((index % perMajor) + perMajor) % perMajor;
}

TickRun_s GetTickStart(const AxisDetail_s *Axis) {
  TickRun_s Run;
  Run.MinorCount = static_cast<int16_t>(Axis->NumMinorTicks);
  Run.MinorStep = Axis->GrSpacing / (Axis->NumMinorTicks + 1);
  if (Axis->CoordScale == CoordScale_Log && Usable(Axis->RangeMin) && Usable(Axis->RangeMax)) {
    double Decades = std::log10(Axis->RangeMax) - std::log10(Axis->RangeMin);
    int32_t Whole = static_cast<int32_t>(Decades);
    Run.LogDecades = Axis->AutoGrid ? Whole > 1 : Whole > 2;
    if (Run.LogDecades) {
      Run.DecadeSkip = Whole >= 80 ? 20 : Whole >= 40 ? 10 : Whole >= 20 ? 5 : Whole >= 10 ? 2 : 1;
      // With manual spacing the decade keeps its nine steps with majors at
      // the powers of ten, as with automatic spacing.
      Run.MinorCount = 8;
      int16_t K = DecadeExponent(Axis->RangeMin);
      Run.StartValue = Run.MinorStep = PowerOfTen(K);
      Run.StartIndex = 0;
      // A step that underflows to 0 (a bound near the smallest double)
      // no longer moves the start: the walk ends there.
      for (int32_t N = 0; Run.StartValue > Axis->RangeMin && N < MaxTickWalkSteps; N++) {
        if (--Run.StartIndex == -1) {
          Run.StartIndex = 8;
          Run.MinorStep *= 0.1;
        }
        if (!(Run.MinorStep > 0.0))
          break;
        Run.StartValue -= Run.MinorStep;
      }
      for (int32_t N = 0; Run.StartValue < Axis->RangeMin && N < MaxTickWalkSteps; N++) {
        Run.StartValue += Run.MinorStep;
        if (++Run.StartIndex == 9) {
          Run.StartIndex = 0;
          Run.MinorStep *= 10.0;
        }
      }
      return Run;
    }
  }
  double Grid = 0.0;
  GetLinearTickStart(Axis->RangeMin, Axis, &Run.StartValue, &Run.StartIndex, &Grid);
  Run.LabelOffset = Grid - Run.StartValue;
  return Run;
}

double NextTickValue(double Value, double Factor, double Step, double RangeMax) {
  double Next = Value + Factor * Step;
  if (std::fabs(Next - RangeMax) < 0.0001 * Factor * Step)
    Next = RangeMax;
  return Next;
}

Boolean_t IsTickShown(const AxisDetail_s *Axis, const TickRun_s &Run, Boolean_t Major,
                      int32_t Decade) {
  if (Axis->CoordScale != CoordScale_Log)
    return true;
  if (!Major && Axis->NumMinorTicks == 0)
    return false;
  if (Run.DecadeSkip < 2)
    return true;
  if (!Major)
    return false;
  return Decade % Run.DecadeSkip == 0;
}

void WalkTicks(const AxisDetail_s *Axis, const TickRun_s &Run,
               const std::function<void(const TickWalkStep_s &Step)> &Visit) {
  double Value = Run.StartValue, LabelValue = Run.StartValue + Run.LabelOffset;
  double Factor = 1.0;
  int32_t Decade = 0;
  int32_t I = Run.StartIndex;
  Boolean_t InDecades = Axis->CoordScale == CoordScale_Log && Run.LogDecades;
  for (int32_t Steps = 0; Value <= Axis->RangeMax && Steps < MaxTickWalkSteps; Steps++) {
    if (InDecades && I % 9 == 0 && Value != Run.StartValue) {
      Factor *= 10.0;
      Decade++;
    }
    Boolean_t Major = I % (Run.MinorCount + 1) == 0;
    Visit({Value, Major, IsTickShown(Axis, Run, Major, Decade), LabelValue});
    const double Stepped = LabelValue + Factor * Run.MinorStep;
    double Next = NextTickValue(Value, Factor, Run.MinorStep, Axis->RangeMax);
    if (!(Next > Value))
      break;
    Value = Next;
    LabelValue = Stepped;
    I++;
  }
}

namespace {

double EstimatedDigitWidth(const TextShape_s &Shape) {
  return 0.6 * ConvertUnits(static_cast<Units_e>(Shape.SizeUnits), Units_Frame, Shape.Height);
}

TickDigitWidthFunction DigitWidth = EstimatedDigitWidth;

// The integer part of log10 of the magnitude; 0 for zero.
int32_t Log10Exponent(double V) {
  if (V == 0.0 || !std::isfinite(V))
    return 0;
  return static_cast<int32_t>(std::log10(std::fabs(V)));
}

constexpr double CrossingAngle = 0.15707963267948966; // 9 degrees

enum NumFormat_e : int32_t {
  NumFormat_Integer = 0,
  NumFormat_FixedFloat = 1,
  NumFormat_Exponential = 2,
  NumFormat_BestFloat = 3,
  NumFormat_Superscript = 4,
  NumFormat_CustomLabel = 5,
  NumFormat_LogSuperscript = 6,
};

int32_t FixedFloatChars(int32_t X, int32_t P) {
  return X >= 0 ? X + P + 2 : std::max(-X, P);
}

} // namespace

TickDigitWidthFunction InstallTickDigitWidth(TickDigitWidthFunction Width) {
  TickDigitWidthFunction Old = DigitWidth;
  DigitWidth = Width ? Width : EstimatedDigitWidth;
  return Old;
}

int32_t EstimateTickLabelChars(const AxisDetail_s *Axis) {
  int32_t Hi = Log10Exponent(Axis->RangeMax);
  int32_t Lo = Log10Exponent(Axis->RangeMin);
  int32_t E = std::max(Hi, Lo);
  int32_t P = Axis->TickLabel.NumFormat.Precision;
  switch (Axis->TickLabel.NumFormat.Formatting) {
  case NumFormat_Integer:
    return E < 2 ? 3 : E + 2;
  case NumFormat_FixedFloat:
    return std::max(FixedFloatChars(Hi, P), FixedFloatChars(Lo, P));
  case NumFormat_Exponential:
    return P + 8;
  case NumFormat_Superscript:
    return P + 6;
  case NumFormat_CustomLabel:
    return 8;
  case NumFormat_LogSuperscript:
    return 5;
  default: {
    int32_t M = std::max(std::abs(Hi), std::abs(Lo)) + 3;
    return M < 7 ? M : 11;
  }
  }
}

namespace {

// The largest magnitude of the axis' range and the last decimal place of
// its ticks at Spacing; FALSE when the range or spacing has none.
bool TickLabelSpan(const AxisDetail_s *Axis, double Spacing, double *Top, int32_t *Place) {
  *Top = std::max(std::fabs(Axis->RangeMin), std::fabs(Axis->RangeMax));
  if (!(Spacing > 0.0) || !(*Top > 0.0) || !std::isfinite(Spacing) || !std::isfinite(*Top))
    return false;
  // The ticks lie at GrAnchor + n Spacing; a range more than
  // MaxAnchorSteps spacings from the anchor has its ticks from RangeMin on
  // (GetLinearTickStart).
  std::vector<double> Places = {Axis->GrAnchor};
  if (!(std::fabs((Axis->RangeMin - Axis->GrAnchor) / Spacing) <= MaxAnchorSteps))
    Places.push_back(Axis->RangeMin);
  *Place = ExactLabelPlace(Spacing, Places);
  return true;
}

} // namespace

int32_t TickLabelDigits(const AxisDetail_s *Axis, double Spacing) {
  double Top = 0.0;
  int32_t Place = 0;
  return TickLabelSpan(Axis, Spacing, &Top, &Place) ? LabelDigits(Top, Place) : BestFloatDigits;
}

LabelForm_t TickLabelForm(const AxisDetail_s *Axis, double Spacing) {
  double Top = 0.0;
  int32_t Place = 0;
  if (Axis->CoordScale == CoordScale_Log || !TickLabelSpan(Axis, Spacing, &Top, &Place))
    return {};
  return LabelForm(Top, Place);
}

namespace {

// The characters of the automatic format's labels at Spacing when they
// are drawn and need more digits than it writes by default; 0 otherwise.
int32_t WidenedLabelChars(const AxisDetail_s *Axis, double Spacing) {
  if (Axis->TickLabel.NumFormat.Formatting != NumFormat_BestFloat ||
      Axis->CoordScale == CoordScale_Log || !Axis->ShowLabels || !Axis->ShowAxis)
    return 0;
  const int32_t Digits = TickLabelDigits(Axis, Spacing);
  if (Digits <= BestFloatDigits)
    return 0;
  const double Top = std::max(std::fabs(Axis->RangeMin), std::fabs(Axis->RangeMax));
  const int32_t Exponent = static_cast<int32_t>(std::floor(std::log10(Top)));
  if (Exponent >= Digits || Exponent < -4)
    return Digits + 6; // sign, point and "E+nn"
  return Digits + 2 + (Exponent < 0 ? 1 - Exponent : 0); // sign, point, leading zeros
}

} // namespace

TickLimits_s GetTickLimits(const AxisDetail_s *Axis, double AxisAngle, double LabelAngle,
                           double AxisLength) {
  const TextShape_s &Shape = Axis->TickLabel.TextShape;
  Boolean_t Crossing = AngleModuloRightAngle(LabelAngle, AxisAngle) >= CrossingAngle;
  auto limitsFor = [&](int32_t Chars) {
    double Room;
    if (Crossing)
      Room = 1.5 * ConvertUnits(static_cast<Units_e>(Shape.SizeUnits), Units_Frame, Shape.Height);
    else
      Room = DigitWidth(Shape) * Chars;
    Room = std::fabs(Room * GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
    return TickLimitsForRoom(AxisLength, Room, Crossing);
  };
  int32_t Chars = EstimateTickLabelChars(Axis);
  TickLimits_s Limits = limitsFor(Chars);
  // Labels along the axis that need more digits than the automatic format
  // writes by default (values far from 0 against their spacing) are
  // longer: room for them, at the spacing that room leads to. Fewer ticks
  // need no more digits, so this settles within a few rounds.
  for (int32_t Round = 0; !Crossing && Round < 4; ++Round) {
    const int32_t Widened = WidenedLabelChars(Axis, SpacingWithLimits(Axis, Limits));
    if (Widened <= Chars)
      break;
    Chars = Widened;
    Limits = limitsFor(Chars);
  }
  return Limits;
}

TickLimits_s GetTwoDTickLimits(const GridArea_s *GridArea, const AxisDetail_s *Axis) {
  double LabelAngle = Axis->TickLabel.Angle;
  if (Axis->AxisLetter == 'Y') {
    double Length =
        std::fabs((GridArea->Y2 - GridArea->Y1) * GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
    return GetTickLimits(Axis, std::acos(0.0), LabelAngle, Length);
  }
  double Length =
      std::fabs((GridArea->X2 - GridArea->X1) * GetXScaleFactor(CoordSys_Frame, CoordSys_Paper)) *
      GetCoordSysAspect(CoordSys_Paper);
  return GetTickLimits(Axis, 0.0, LabelAngle, Length);
}

void UpdateTickSpacing(AxisDetail_s *Axis, const GridArea_s *GridArea) {
  ApplyTickLimits(Axis, GetTwoDTickLimits(GridArea, Axis));
}

namespace {
ThreeDTickLimitsFunction ThreeDLimits = nullptr;
} // namespace

ThreeDTickLimitsFunction InstallThreeDTickLimits(ThreeDTickLimitsFunction Limits) {
  ThreeDTickLimitsFunction Old = ThreeDLimits;
  ThreeDLimits = Limits;
  return Old;
}

// The tick hooks of the text and 3D axis layers, for the census of the
// start.
ZYN_SERVICE_HOOK(TickDigitWidthFunction, SameStandIn(DigitWidth, &EstimatedDigitWidth))
ZYN_SERVICE_HOOK(ThreeDTickLimitsFunction, !ThreeDLimits)

void ResetAxisTickSpacing() {
  if (!CurFrame)
    return;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD: {
    if (!ThreeDLimits)
      break;
    AxisBlock_s &Block = CurFrame->ThreeDAxes;
    const ThreeDAxis_s &Edges = CurFrame->ThreeDAxis;
    ApplyTickLimits(&Block.XDetail[0], ThreeDLimits(&Block.XDetail[0], Edges.XEdge));
    ApplyTickLimits(&Block.YDetail[0], ThreeDLimits(&Block.YDetail[0], Edges.YEdge));
    ApplyTickLimits(&Block.ZDetail, ThreeDLimits(&Block.ZDetail, Edges.ZEdge));
    break;
  }
  case Frame_TwoD:
  case Frame_Sketch: {
    AxisBlock_s &Block =
        CurFrame->FrameMode == Frame_TwoD ? CurFrame->TwoDAxes : CurFrame->SketchAxes;
    UpdateTickSpacing(&Block.XDetail[0], &Block.GridArea);
    UpdateTickSpacing(&Block.YDetail[0], &Block.GridArea);
    break;
  }
  case Frame_XY:
    for (int32_t Number = 0; Number < MaxXYAxes; Number++) {
      int32_t Map;
      if (XYMapAxisIsActive('X', Number, &Map))
        UpdateTickSpacing(&CurFrame->XYAxes.XDetail[Number], &CurFrame->XYAxes.GridArea);
      if (XYMapAxisIsActive('Y', Number, &Map))
        UpdateTickSpacing(&CurFrame->XYAxes.YDetail[Number], &CurFrame->XYAxes.GridArea);
    }
    break;
  default:
    break;
  }
}
