// Shared steps of the style command handlers (see StyleCommandSupport.h).
#include "engine/style/StyleCommandSupport.h"

#include "engine/data/DataSet.h"
#include "engine/macro/CommandExecution.h"
#include "engine/style/SetValue.h"

// Carries out the last step of a style command: takes the value from a CommandPath, checks it and
// stores it in one field of a style record, answering with a result code. The small setters unpack
// the path and leave the checking to the Assign functions, with an InputSpec as the limit for
// numbers. The larger ones switch on the current word, call a small setter for a plain value or
// step down with Path.Next() for a nested group, and refuse words they don't know. A few changes
// also set a flag in CurFrame->Marks.
SetValueReturnCode_e RefuseOption(const CommandPath &Path) {
  ReportInvalidOption(Path.Parent(), Path.Word());
  return SetValue_InvalidCommand;
}

SetValueReturnCode_e RefuseWith(SetValueReturnCode_e Code, const std::string &Message) {
  // The message must be left before the code is returned: SetValue counts messages, and a failure
  // that left none gets a general text instead.
  SetSetValueErrorMessage(Message.c_str());
  return Code;
}

SetValueReturnCode_e SetFlag(Boolean_t *Target, const CommandPath &Path) {
  return AssignBoolean(Target, Path.I());
}

SetValueReturnCode_e SetWord(int32_t *Target, const CommandPath &Path) {
  const SetValueReturnCode_e result = AssignEnum(*Target, Path.I(), Path.Word());
  // The store here waits for SetValue_Ok, so a refused word does not reach Target.
  if (result == SetValue_Ok)
    *Target = int32_t(Path.I());
  return result;
}

SetValueReturnCode_e SetColor(int16_t *Target, const CommandPath &Path, Boolean_t AllowMulti) {
  return AssignColor(Target, Path.I(), AllowMulti);
}

SetValueReturnCode_e SetReal(double *Target, const CommandPath &Path, const InputSpec &Range) {
  // Target goes along with Op() because an operator such as += needs the present value as well as
  // the new one.
  return AssignDouble(Path.Word(), Path.Field(), Target, Path.D(), Path.Op(), Range);
}

SetValueReturnCode_e SetShort(int16_t *Target, const CommandPath &Path, const InputSpec &Range) {
  // Whole numbers travel in I(), reals in D(); the word and the text field go along with either.
  return AssignShort(Path.Word(), Path.Field(), Target, Path.I(), Path.Op(), Range);
}

SetValueReturnCode_e SetInteger(int32_t *Target, const CommandPath &Path, const InputSpec &Range) {
  return AssignInteger(Path.Word(), Path.Field(), Target, Path.I(), Path.Op(), Range);
}

SetValueReturnCode_e SetString(char **Target, const CommandPath &Path) {
  // I() holds a text pointer here, stored as a number.
  return AssignStringValue(Path.Field(), Target, reinterpret_cast<const char *>(Path.I()));
}

SetValueReturnCode_e SetStringValue(char **Target, const CommandPath &Path) {
  // Passing 0 in place of the field means the text is taken from I() even when the path has a text
  // field.
  return AssignStringValue(0, Target, reinterpret_cast<const char *>(Path.I()));
}

SetValueReturnCode_e SetTextShape(TextShape_s *Shape, const CommandPath &Path) {
  return AssignTextShape(Path.Field(), Path.D(), Path.I(), Path.Op(), Shape->SizeUnits, Shape,
                         Path.Word());
}

SetValueReturnCode_e SetTextBox(TextBox_s *Box, const CommandPath &Path) {
  return AssignTextBox(Path.Field(), Path.D(), Path.I(), Path.Op(), Box, Path.Word());
}

SetValueReturnCode_e SetSymbolShape(SymbolShape_s *Shape, const CommandPath &Path) {
  // I() is passed twice, as a text pointer and as a number, so that the called function can use
  // the form that fits the word.
  return AssignSymbolShape(reinterpret_cast<const char *>(Path.I()), Path.I(), Shape, Path.Word());
}

SetValueReturnCode_e SetXY(XY_s *Pos, const CommandPath &Path, const InputSpec &Range) {
  // Path must already stand on the coordinate word, which is why callers with a position group
  // pass Path.Next(). The same Range then limits both coordinates.
  if (Path.Word() != MacroOption_X && Path.Word() != MacroOption_Y)
    return RefuseOption(Path);
  return AssignXYPos(Path.Field(), Path.D(), Path.Op(), Range, Range, Pos, Path.Word());
}

SetValueReturnCode_e SetXYZ(XYZ_s *Pos, const CommandPath &Path, const InputSpec &Range) {
  // This test relies on the X, Y and Z options being numbered in a row, with X lowest and Z
  // highest.
  if (Path.Word() < MacroOption_X || Path.Word() > MacroOption_Z)
    return RefuseOption(Path);
  return AssignXYZPos(Path.Field(), Path.D(), Path.Op(), Range, Pos, Path.Word());
}

InputSpec ThicknessRange() {
  return LineThicknessRange;
}

InputSpec PatternRange() {
  return PatternLengthRange;
}

InputSpec FramePercentRange() {
  return FrameLengthRange(0, 100);
}

InputSpec AnyValueRange() {
  return PlainRange(-1e150, 1e150);
}

InputSpec AxisScaleRange() {
  return PlainRange(0, LargestViewScale);
}

InputSpec PositiveValueRange() {
  // The lower bound lies above 0, so zero is outside the range as well as negative values.
  return PlainRange(1e-150, 1e150);
}

InputSpec LimitedLevelsRange() {
  // Built anew on each call, so the upper bound follows a changed MaxNumContourLevels.
  return ShortRange(1, GlobalStyle.Limits.MaxNumContourLevels);
}

InputSpec CountValueRange() {
  return CountRange;
}

SetValueReturnCode_e SetNumFormatValue(NumberFormat_s *Format, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_FORMATTING:
    return SetWord(&Format->Formatting, Path);
  case MacroOption_CUSTOMLABEL: {
    // This has to come first, because the lines below read CurFrame->DataSet without a test.
    if (!RequireAttachedDataSet(false))
      return SetValue_NoAttachedDataSet;
    const InputSpec range = LongRange(1, 10, 1);
    if (!Path.Field()) {
      // I() counts label sets from 1 while the stored index counts from 0. With 3 sets, an I() of
      // 3 passes and is stored as 2, while 4 is refused before anything is stored.
      if (Path.I() > CurFrame->DataSet->NumCustomLabels)
        return RefuseWith(SetValue_ContextError2, "Invalid Custom label-set");
      return SetInteger(&Format->CustomLabel, Path, range);
    }
    // A set typed into a field is known only once the field is read.
    const int32_t old = Format->CustomLabel;
    const SetValueReturnCode_e result = SetInteger(&Format->CustomLabel, Path, range);
    // The stored index is 0-based, so with 3 sets a stored 2 is kept and a 3 goes on to be undone.
    if (result != SetValue_Ok || Format->CustomLabel < CurFrame->DataSet->NumCustomLabels)
      return result;
    // SetInteger has already stored the typed number, so the former index is put back before the
    // refusal.
    Format->CustomLabel = old;
    return RefuseTypedValue(SetValue_ContextError2, "Invalid Custom label-set", Path.Field(), range,
                            old);
  }
  case MacroOption_PRECISION:
    return SetInteger(&Format->Precision, Path, LongRange(1, 18));
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetSymbolLegendValue(SymbolLegend_s *Legend, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&Legend->Show, Path);
  case MacroOption_SHOWTEXT:
    return SetFlag(&Legend->ShowText, Path);
  case MacroOption_XYPOS:
    // XYPOS, TEXTSHAPE and BOX are groups: the word that names the member comes one step further
    // down the path. The other words here name a value themselves and keep Path as it is.
    return SetXY(&Legend->XYPos, Path.Next(), FramePercentRange());
  case MacroOption_TEXTSHAPE:
    return SetTextShape(&Legend->TextShape, Path.Next());
  case MacroOption_BOX:
    return SetTextBox(&Legend->Box, Path.Next());
  case MacroOption_ROWSPACING:
    return SetReal(&Legend->RowSpacing, Path, PlainRange(0.5, 150));
  case MacroOption_TEXTCOLOR:
    return SetColor(&Legend->TextColor, Path, false);
  default:
    return RefuseOption(Path);
  }
}

namespace {

SetValueReturnCode_e SetNodeLabelType(DataLabels_s *Labels, Boolean_t IsXY,
                                      const CommandPath &Path) {
  constexpr int32_t VarValue = 1, XAndYVarValue = 2;
  const SetValueReturnCode_e result = AssignEnum(Labels->NodeLabelType, Path.I(), Path.Word());
  if (result != SetValue_Ok)
    return result;
  // The value is a known word but has no meaning for field labels, so it is refused as out of
  // range, before anything is stored.
  if (Path.I() == XAndYVarValue && !IsXY)
    return RefuseWith(SetValue_ValueOutOfRange, "Invalid Option for NODELABELTYPE");
  // Labels that show a variable need an enabled one. If NodeLabelVar is -1 and variable 0 is
  // disabled but 1 enabled, the loop below sets it to 1; a variable that is already usable is
  // kept.
  if (Path.I() == VarValue && !IsXY &&
      (Labels->NodeLabelVar < 0 || !CurFrame || !CurFrame->DataSet ||
       !IsVarEnabled(CurFrame->DataSet, Labels->NodeLabelVar))) {
    if (!RequireAttachedDataSet(true))
      return SetValue_NoAttachedDataSet;
    const DataSet_s *data = CurFrame->DataSet;
    for (int16_t var = 0; data && var < data->NumVars; var++)
      if (IsVarEnabled(data, var)) {
        Labels->NodeLabelVar = var;
        break;
      }
  }
  // The type is stored last, so each refusal above leaves the former label type in place.
  Labels->NodeLabelType = int32_t(Path.I());
  return SetValue_Ok;
}

} // namespace

SetValueReturnCode_e SetDataLabelsValue(DataLabels_s *Labels, Boolean_t IsXY,
                                        const CommandPath &Path) {
  const int32_t word = Path.Word();
  const Boolean_t fieldOnly =
      word == MacroOption_SHOWCELLLABELS || word == MacroOption_NODELABELVAR;
  const Boolean_t xyOnly = word == MacroOption_SKIPMODE || word == MacroOption_DISTANCESKIP;
  // Words of the other kind of label are refused up front, so the cases below need not test IsXY
  // for them. SKIPMODE, for example, is refused for field labels and SHOWCELLLABELS for XY labels.
  if ((fieldOnly && IsXY) || (xyOnly && !IsXY))
    return RefuseOption(Path);
  switch (word) {
  case MacroOption_SHOWNODELABELS: {
    const SetValueReturnCode_e result = SetFlag(&Labels->ShowNodeLabels, Path);
    // Only a real change asks for a new 3D sort; any other code, such as SetValue_DuplicateValue,
    // leaves the mark alone.
    if (result == SetValue_Ok && CurFrame)
      CurFrame->Marks.ThreeDSortNeeded = true;
    return result;
  }
  case MacroOption_SHOWCELLLABELS:
    return SetFlag(&Labels->ShowCellLabels, Path);
  case MacroOption_COLOR:
    return SetColor(&Labels->Color, Path, false);
  case MacroOption_TEXTSHAPE:
    return SetTextShape(&Labels->TextShape, Path.Next());
  case MacroOption_NUMFORMAT:
    return SetNumFormatValue(&Labels->NumFormat, Path.Next());
  case MacroOption_INCLUDEBOX:
    return SetFlag(&Labels->IncludeBox, Path);
  case MacroOption_NODELABELTYPE:
    return SetNodeLabelType(Labels, IsXY, Path);
  case MacroOption_NODELABELVAR:
    // A variable number has meaning only within a data set, so one must be attached before the
    // number is looked at.
    if (!RequireAttachedDataSet(true))
      return SetValue_NoAttachedDataSet;
    return AssignVariable(word, &Labels->NodeLabelVar, Path.I(), false);
  case MacroOption_SKIPMODE:
    return SetWord(&Labels->SkipMode, Path);
  case MacroOption_DISTANCESKIP:
    return SetReal(&Labels->DistanceSkip, Path, FramePercentRange());
  case MacroOption_INDEXSKIP:
    return SetInteger(&Labels->IndexSkip, Path, CountValueRange());
  default:
    return RefuseOption(Path);
  }
}

Boolean_t ReadingRestrictedFile() {
  return ProcessingRestrictedFile;
}

SetValueReturnCode_e MarkXYMapsChanged(SetValueReturnCode_e Result) {
  // Meant to wrap the result of a setter: the code passes through unchanged, and the axis ranges
  // are marked only after SetValue_Ok. Without a current frame there is nothing to mark.
  if (Result == SetValue_Ok && CurFrame)
    CurFrame->Marks.XYAxisRangesNeeded = true;
  return Result;
}
