// The value ranges of the style values (see ValueRanges.h).
#include "engine/style/ValueRanges.h"

#include "engine/data/ValueLimits.h"
#include "engine/frame/PaperView.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/ValueScan.h"
#include "engine/settings/StyleCore.h"

#include <cstring>

// These carry their limits only once InitValueRangeSpecs has run; nothing is set where they are
// defined.
InputSpec LineThicknessRange, FramePositionRange, PatternLengthRange, FrameFractionRange,
    PositiveNumberRange, AnyNumberRange, RotationAngleRange, ArrowheadAngleRange, TextAngleRange,
    TextHeightGridRange, TextHeightFrameRange, TextHeightPointRange, ArrowheadSizeRange,
    TranslationStepRange, ScaleStepRange, PickHandleRange, FrameHeaderHeightRange,
    PaperDimensionRange, PaperRegionRange, BoldFactorRange, UnitFractionRange;
InputSpec ColorComponentRange, PenNumberRange, CopiesRange, PrecisionRange, PenSpeedRange,
    ImageSizeRange, ControlPointsRange, TrueColorShadesRange, EllipsePointsRange,
    ContourLevelsRange, CurvePointsRange, RakePointsRange, MaxPtsInALineRange, MaxCharactersRange,
    MaxContourLevelsRange, ZoneOrVarRange, CountRange;

namespace {

constexpr double Percent = 100.0;
// Degrees in one radian (180 / pi): angles are stored in radians and shown in degrees.
constexpr double Degrees = 57.29577951308232;

InputSpec Real(double Min, double Max, double Scale, InputSuffixCallback_pf Suffix = nullptr) {
  return InputSpec{InputKind_Double, Min, Max, Scale, Suffix, 0};
}

// Min and Max are stored values; Offset is what is added to a stored value to get the shown one.
InputSpec Short(double Min, double Max, int32_t Offset = 0) {
  return InputSpec{InputKind_Short, Min, Max, 1.0, nullptr, Offset};
}

InputSpec Long(double Min, double Max) {
  return InputSpec{InputKind_Long, Min, Max, 1.0, nullptr, 0};
}

} // namespace

// The records' positions keep the engine's position limits: grid
// positions what a float holds, frame positions the frame.
static_assert(annotationrange::GeomX.Max == FloatRangeMax &&
              annotationrange::TextX.Max == FloatRangeMax);
static_assert(annotationrange::GeomFrameX.Min == 0 && annotationrange::GeomFrameX.Max == 1 &&
              annotationrange::TextFrameX.Min == 0 && annotationrange::TextFrameX.Max == 1);

// Takes percentages and keeps fractions: 0.01 and 100 become 0.0001 and 1 with a scale of 100.
// Unlike PercentRange, it also lets a length be typed with a CM, IN or PT suffix.
InputSpec FrameLengthRange(double MinPercent, double MaxPercent) {
  return Real(MinPercent / Percent, MaxPercent / Percent, Percent, ConvertFrameUnitSuffix);
}

InputSpec PercentRange(double MinPercent, double MaxPercent) {
  return Real(MinPercent / Percent, MaxPercent / Percent, Percent);
}

InputSpec PlainRange(double Min, double Max) {
  return Real(Min, Max, 1.0);
}

// The bounds are given in degrees but kept in radians: -1440 and 1440 become about -25.13 and
// 25.13.
InputSpec DegreesRange(double MinDegrees, double MaxDegrees) {
  return Real(MinDegrees / Degrees, MaxDegrees / Degrees, Degrees);
}

// The arguments are shown values and the range holds stored ones: 1 to 10 with an offset of 1
// gives bounds of 0 to 9.
InputSpec ShortRange(int32_t MinShown, int32_t MaxShown, int32_t Offset) {
  return Short(MinShown - Offset, MaxShown - Offset, Offset);
}

// The bounds are widened to double before the offset is taken off, so limits near the ends of
// int32_t cannot overflow.
InputSpec LongRange(int32_t MinShown, int32_t MaxShown, int32_t Offset) {
  InputSpec range = Long(double(MinShown) - Offset, double(MaxShown) - Offset);
  range.Offset = Offset;
  return range;
}

InputSpec AnnotationRangeSpec(const AnnotationFieldRange &Range) {
  if (Range.Integer)
    return InputSpec{InputKind_Short, Range.Min, Range.Max, 1.0, nullptr, Range.Offset};
  namespace r = annotationrange;
  // The entry is recognised by its address, not its contents, so callers must pass the
  // annotationrange object itself. A copy with equal limits would lose the unit suffixes.
  const bool frameLength = &Range == &r::PatternLength || &Range == &r::LineThickness ||
                           &Range == &r::BoxLineThickness || &Range == &r::TextHeightFrame;
  return Real(Range.Min, Range.Max, Range.Scale, frameLength ? ConvertFrameUnitSuffix : nullptr);
}

// Has to run before any of these ranges is read. The two ranges that depend on LIMITS start from
// the factory values here, so running it again drops the live limits until
// UpdateLimitDependentRanges is called.
void InitValueRangeSpecs() {
  const InputSuffixCallback_pf frameUnits = ConvertFrameUnitSuffix;
  // Every line thickness and pattern length has the range of those of the
  // geometry records.
  LineThicknessRange = AnnotationRangeSpec(annotationrange::LineThickness);
  FramePositionRange = Real(0.0, 1.0, Percent, frameUnits);
  PatternLengthRange = AnnotationRangeSpec(annotationrange::PatternLength);
  FrameFractionRange = Real(0.0, 1.0, Percent);
  PositiveNumberRange = Real(1e-150, 1e150, 1.0);
  AnyNumberRange = AnyValueLimits;
  // In shown units this is 0.001 to 180 degrees.
  RotationAngleRange = Real(1.7453292519943296e-05, 3.141592653689793, Degrees);
  ArrowheadAngleRange = AnnotationRangeSpec(annotationrange::ArrowheadAngle);
  TextAngleRange = AnnotationRangeSpec(annotationrange::TextAngle);
  // The heights of the text records, by their units.
  TextHeightGridRange = AnnotationRangeSpec(annotationrange::TextHeightGrid);
  TextHeightFrameRange = AnnotationRangeSpec(annotationrange::TextHeightFrame);
  TextHeightPointRange = AnnotationRangeSpec(annotationrange::TextHeightPoint);
  ArrowheadSizeRange = AnnotationRangeSpec(annotationrange::ArrowheadSize);
  // Stored as fractions, so the steps shown run from 0.01 to 50 percent here and from 0.01 to 100
  // percent for scaling.
  TranslationStepRange = Real(0.0001, 0.5, Percent);
  ScaleStepRange = Real(0.0001, 1.0, Percent);
  PickHandleRange = Real(0.05, 0.25, 1.0);
  FrameHeaderHeightRange = Real(0.1, 500.0, 1.0);
  PaperDimensionRange = Real(0.1, 500.0, 1.0);
  PaperRegionRange = Real(-PaperViewLimit, PaperViewLimit, 1.0);
  BoldFactorRange = Real(0.0, 50.0, 1.0);
  UnitFractionRange = Real(0.0, 1.0, 1.0);

  ColorComponentRange = Short(0, 255);
  PenNumberRange = Short(0, 16);
  CopiesRange = Short(1, 500);
  PrecisionRange = Short(0, 8);
  PenSpeedRange = Short(1, 100);
  ImageSizeRange = Short(4, 32766);
  ControlPointsRange = Short(2, 9);
  TrueColorShadesRange = Short(200, 800);
  EllipsePointsRange = AnnotationRangeSpec(annotationrange::EllipsePoints);
  ContourLevelsRange = Short(1, FactoryGlobalStyle.Limits.MaxNumContourLevels);
  CurvePointsRange = Short(2, FactoryGlobalStyle.Limits.MaxPtsInALine);
  RakePointsRange = Short(0, 5000);
  MaxPtsInALineRange = Long(1, 500000);
  MaxCharactersRange = Long(1, 10000);
  MaxContourLevelsRange = Long(1, 5000);
  // Zones and variables are stored from 0 but shown from 1, so the stored bounds 0 to 32699 stand
  // for the numbers 1 to 32700.
  ZoneOrVarRange = Short(0, 32699, 1);
  CountRange = MacroCountSpec(1);
}

// Call this after the live limits change. Only the upper bounds move: with MaxNumContourLevels at
// 400, ContourLevelsRange accepts 1 to 400.
void UpdateLimitDependentRanges() {
  ContourLevelsRange.Max = GlobalStyle.Limits.MaxNumContourLevels;
  CurvePointsRange.Max = GlobalStyle.Limits.MaxPtsInALine;
}

// Returns a pointer to the shared range, not a copy, and null for any other unit, so the caller
// must test the result.
const InputSpec *GetTextHeightRange(int32_t SizeUnits) {
  switch (SizeUnits) {
  case Units_Grid:
    return &TextHeightGridRange;
  case Units_Frame:
    return &TextHeightFrameRange;
  case Units_Point:
    return &TextHeightPointRange;
  default:
    return nullptr;
  }
}

// Turns a length into a percentage of the current frame's height, the shown unit of the ranges
// that use this callback. In a frame 8 inches high, 2.54 CM is 1 inch and becomes 12.5. *Value is
// written only on success, and the suffix must match in upper case.
Boolean_t ConvertFrameUnitSuffix(double *Value, const char *Suffix) {
  double inches = 0.0;
  if (std::strcmp(Suffix, "CM") == 0)
    inches = *Value * 0.39370078740157477;
  else if (std::strcmp(Suffix, "IN") == 0)
    inches = *Value;
  else if (std::strcmp(Suffix, "PT") == 0)
    inches = *Value / 72.0;
  else
    return false;
  // The same length is a different percentage in each frame, so without a current frame there is
  // nothing to convert against.
  if (!CurFrame)
    return false;
  const Rect_s &position = CurFrame->FrameLayout.Position;
  // Y1 is the upper edge, so the difference is positive for a proper frame. It is in inches, like
  // the converted length.
  const double height = position.Y1 - position.Y2;
  // An empty or inverted frame is refused, as it would lead to a division by zero or a negative
  // percentage.
  if (height <= 0.0)
    return false;
  *Value = inches / height * Percent;
  return true;
}
