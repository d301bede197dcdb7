// The shared steps of the style command handlers: a cursor over the keyword
// path of a SetValue call and one-line assignments of the common value
// kinds through the assignment helpers.
#pragma once

#include "engine/style/Assign.h"
#include "engine/style/RecordLine.h"
#include "engine/style/StyleCommandHooks.h"
#include "engine/style/ValueRanges.h"

#include <string>

// The keyword at position Level of a call's path (1 is the word below the
// major) and the value of the call.
struct CommandPath {
  const SetValueCall_s &Call;
  int32_t Level;

  int32_t Word() const { return Level < 6 ? int32_t(Call.P[Level]) : -1; }
  int32_t Parent() const { return int32_t(Call.P[Level - 1]); }
  // The word after this one; for an indexed word (CONTROLPOINT n) the word
  // after the index is Skip(2).
  CommandPath Next() const { return {Call, Level + 1}; }
  CommandPath Skip(int32_t Count) const { return {Call, Level + Count}; }
  ArbParam_t Raw(int32_t Offset) const { return Level + Offset < 6 ? Call.P[Level + Offset] : -1; }
  ControlId_t Field() const { return Call.TextFieldWidget; }
  double D() const { return Call.DValue; }
  ArbParam_t I() const { return Call.IValue; }
  AssignOp_e Op() const { return Call.AssignModifier; }
};

// The keyword is not served at its level: 2 with the message.
SetValueReturnCode_e RefuseOption(const CommandPath &Path);
// Leaves Message and returns Code.
SetValueReturnCode_e RefuseWith(SetValueReturnCode_e Code, const std::string &Message);

SetValueReturnCode_e SetFlag(Boolean_t *Target, const CommandPath &Path);
SetValueReturnCode_e SetWord(int32_t *Target, const CommandPath &Path);
SetValueReturnCode_e SetColor(int16_t *Target, const CommandPath &Path, Boolean_t AllowMulti);
SetValueReturnCode_e SetReal(double *Target, const CommandPath &Path, const InputSpec &Range);
SetValueReturnCode_e SetShort(int16_t *Target, const CommandPath &Path, const InputSpec &Range);
SetValueReturnCode_e SetInteger(int32_t *Target, const CommandPath &Path, const InputSpec &Range);
// A string from a text field or the value.
SetValueReturnCode_e SetString(char **Target, const CommandPath &Path);
// A string from the value only; a text field is not read.
SetValueReturnCode_e SetStringValue(char **Target, const CommandPath &Path);
// A text shape, text box, symbol shape, X/Y position or X/Y/Z position
// whose member is the word at Path.
SetValueReturnCode_e SetTextShape(TextShape_s *Shape, const CommandPath &Path);
SetValueReturnCode_e SetTextBox(TextBox_s *Box, const CommandPath &Path);
SetValueReturnCode_e SetSymbolShape(SymbolShape_s *Shape, const CommandPath &Path);
SetValueReturnCode_e SetXY(XY_s *Pos, const CommandPath &Path, const InputSpec &Range);
SetValueReturnCode_e SetXYZ(XYZ_s *Pos, const CommandPath &Path, const InputSpec &Range);

// The common ranges of the handlers, in shown units.
InputSpec ThicknessRange();     // 0.0001 .. 100 %
InputSpec PatternRange();       // 0.01 .. 100 %
InputSpec FramePercentRange();  // 0 .. 100 %
InputSpec AnyValueRange();      // -1e150 .. 1e150
InputSpec PositiveValueRange(); // 1e-150 .. 1e150
InputSpec LimitedLevelsRange(); // 1 .. live LIMITS MAXNUMCONTOURLEVELS
InputSpec CountValueRange();    // CountRange

// The bounds of a view's scale (a magnification), the largest of which a 3D
// axis scale factor keeps too, so that every view a frame holds can be
// fitted, written and read back.
constexpr double LeastViewScale = 5e-14;
constexpr double LargestViewScale = 5e14;
// 0 (an axis flattened) .. LargestViewScale: a 3D axis scale factor.
InputSpec AxisScaleRange();

// The number format shared by contour labels, legends and tick labels.
SetValueReturnCode_e SetNumFormatValue(NumberFormat_s *Format, const CommandPath &Path);
// The contour legend / symbol legend and data labels of the frame.
SetValueReturnCode_e SetSymbolLegendValue(SymbolLegend_s *Legend, const CommandPath &Path);
SetValueReturnCode_e SetDataLabelsValue(DataLabels_s *Labels, Boolean_t IsXY,
                                        const CommandPath &Path);

// TRUE while a restricted macro file (stylesheet, layout, colour map,
// paste buffer) is read.
Boolean_t ReadingRestrictedFile();
// The frame's XY-maps have changed: on 0 the XY axis ranges are due.
SetValueReturnCode_e MarkXYMapsChanged(SetValueReturnCode_e Result);

// The family handlers below SetFrameValue.
SetValueReturnCode_e SetFieldStyleValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetGlobalContourValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetPlotStyleValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetBlankingValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetGlobalStreamValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetAxisValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetGlobalThreeDValue(const SetValueCall_s &Call);
SetValueReturnCode_e SetXYMapValue(const SetValueCall_s &Call);
