// The permitted ranges and display forms of the numeric style values, shared
// by the dialogs and SetValue. Each range holds its limits in stored units;
// a real range shows the stored value times its Scale (100 for frame
// fractions shown in percent, degrees for radians), an integer range the
// stored value plus its Offset. Ranges used by one or two keywords only
// live with those keywords' handlers.
#pragma once

#include "engine/base/InputSpec.h"
#include "engine/datawriter/AnnotationRanges.h"

// Real ranges.
extern InputSpec LineThicknessRange;     // 1e-06 .. 1, percent
extern InputSpec FramePositionRange;     // 0 .. 1, percent
extern InputSpec PatternLengthRange;     // 0.0001 .. 1, percent
extern InputSpec FrameFractionRange;     // 0 .. 1, percent
extern InputSpec PositiveNumberRange;    // 1e-150 .. 1e150
extern InputSpec AnyNumberRange;         // -1e150 .. 1e150
extern InputSpec RotationAngleRange;     // degrees
extern InputSpec ArrowheadAngleRange;    // degrees
extern InputSpec TextAngleRange;         // degrees
extern InputSpec TextHeightGridRange;    // 0 .. 1e150
extern InputSpec TextHeightFrameRange;   // 0 .. 2, percent
extern InputSpec TextHeightPointRange;   // 0.5 .. 2500 points
extern InputSpec ArrowheadSizeRange;     // 0 .. 0.5, percent
extern InputSpec TranslationStepRange;   // 0.0001 .. 0.5, percent
extern InputSpec ScaleStepRange;         // 0.0001 .. 1, percent
extern InputSpec PickHandleRange;        // 0.05 .. 0.25 inches
extern InputSpec FrameHeaderHeightRange; // 0.1 .. 500 inches
extern InputSpec PaperDimensionRange;    // 0.1 .. 500 inches
extern InputSpec PaperRegionRange;       // -500 .. 500 inches
extern InputSpec BoldFactorRange;        // 0 .. 50
extern InputSpec UnitFractionRange;      // 0 .. 1

// Integer ranges.
extern InputSpec ColorComponentRange;   // 0 .. 255
extern InputSpec PenNumberRange;        // 0 .. 16
extern InputSpec CopiesRange;           // 1 .. 500
extern InputSpec PrecisionRange;        // 0 .. 8
extern InputSpec PenSpeedRange;         // 1 .. 100
extern InputSpec ImageSizeRange;        // 4 .. 32766
extern InputSpec ControlPointsRange;    // 2 .. 9
extern InputSpec TrueColorShadesRange;  // 200 .. 800
extern InputSpec EllipsePointsRange;    // 3 .. 360
extern InputSpec ContourLevelsRange;    // 1 .. LIMITS MAXNUMCONTOURLEVELS
extern InputSpec CurvePointsRange;      // 2 .. LIMITS MAXPTSINALINE
extern InputSpec RakePointsRange;       // 0 .. 5000
extern InputSpec MaxPtsInALineRange;    // 1 .. 500000
extern InputSpec MaxCharactersRange;    // 1 .. 10000
extern InputSpec MaxContourLevelsRange; // 1 .. 5000
extern InputSpec ZoneOrVarRange;        // stored 0 .. 32699, shown 1-based
extern InputSpec CountRange;            // 1 .. the largest integer a macro reads

// Ranges of one or two keywords, made where those keywords are handled.
// The limits are given in shown units (percent, degrees, shown numbers).
// A length in frame units, shown in percent, with the unit suffixes:
InputSpec FrameLengthRange(double MinPercent, double MaxPercent);
// A fraction shown in percent, without suffixes:
InputSpec PercentRange(double MinPercent, double MaxPercent);
InputSpec PlainRange(double Min, double Max);
// An angle stored in radians and shown in degrees:
InputSpec DegreesRange(double MinDegrees, double MaxDegrees);
// Integer ranges; Offset is added to a stored value to show it.
InputSpec ShortRange(int32_t MinShown, int32_t MaxShown, int32_t Offset = 0);
InputSpec LongRange(int32_t MinShown, int32_t MaxShown, int32_t Offset = 0);

// The setter's range of a text or geometry record field: its one range
// (engine/datawriter/AnnotationRanges.h), shown in its units; the frame
// lengths take the unit suffixes.
InputSpec AnnotationRangeSpec(const AnnotationFieldRange &Range);

// Sets every range; the two that follow LIMITS take the factory LIMITS.
void InitValueRangeSpecs();

// Sets the upper bounds of the contour-level and curve-point ranges from
// the live LIMITS (after the configuration file and the command line).
void UpdateLimitDependentRanges();

// The text-height range of a size unit (Units_e); NULL for another value.
const InputSpec *GetTextHeightRange(int32_t SizeUnits);

// The suffix callback of the frame-unit ranges: a value typed in
// centimetres ("CM"), inches ("IN") or points ("PT") becomes percent of the
// current frame's height. FALSE for another suffix or without a frame.
Boolean_t ConvertFrameUnitSuffix(double *Value, const char *Suffix);
