// THREEDAXIS, TWODAXIS, XYAXIS and SKETCHAXIS: the axis block of a frame
// mode in the current frame, whatever mode the frame is in. Axis ranges go
// through the view code, which keeps dependent axes and the 3D box
// consistent.
#include "engine/base/NumberText.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Carries out one axis setting at a time: SetAxisValue reads the block from the first entry of the
// call, picks the axis when the option belongs to one, and hands the rest of the path down through
// setters that each consume a word and pass on Path.Next(). Plain fields are written directly,
// while ranges, scales, modes, ratios and aspect limits also call the style hooks or set frame
// marks. The setters work on CurFrame, which has to be set before the call. State kept between
// calls is LastGivenBound, through which two range bounds of one command are judged together. An
// unknown word ends in RefuseOption.
constexpr int32_t AxisMode_Independent = 0, AxisMode_XYZDependent = 1, AxisMode_XYDependent = 2;
constexpr int32_t CoordScale_Log = 1;

// The axis block a major works on.
struct AxisTarget {
  FrameMode_e Mode;
  AxisBlock_s *Block;
  Boolean_t Is3D() const { return Mode == Frame_ThreeD; }
};

// The pointer leads into CurFrame itself, so a target holds only as long as that frame lives and
// is meant for the one call that asked for it. Any major other than the three named ones gets the
// sketch block.
AxisTarget TargetOf(int32_t Major) {
  switch (Major) {
  case MacroOption_THREEDAXIS:
    return {Frame_ThreeD, &CurFrame->ThreeDAxes};
  case MacroOption_TWODAXIS:
    return {Frame_TwoD, &CurFrame->TwoDAxes};
  case MacroOption_XYAXIS:
    return {Frame_XY, &CurFrame->XYAxes};
  default:
    return {Frame_Sketch, &CurFrame->SketchAxes};
  }
}

// Serves both TICKS and MINORTICKS; the caller picks the struct and has already stepped the path
// past that word.
SetValueReturnCode_e SetTickStyle(TickStyle_s *Ticks, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_LENGTH:
    return SetReal(&Ticks->Length, Path, FramePercentRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(&Ticks->LineThickness, Path, ThicknessRange());
  default:
    return RefuseOption(Path);
  }
}

// Shared by GRIDLINES and MINORGRIDLINES in the same way as SetTickStyle, so an option added here
// appears for both kinds of line.
SetValueReturnCode_e SetGridLines(GridLines_s *Lines, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&Lines->Show, Path);
  case MacroOption_LINEPATTERN:
    return SetWord(&Lines->LinePattern, Path);
  case MacroOption_PATTERNLENGTH:
    return SetReal(&Lines->PatternLength, Path, PatternRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(&Lines->LineThickness, Path, ThicknessRange());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetTickLabel(AxisDetail_s *Axis, Boolean_t Is3D, const CommandPath &Path) {
  auto &label = Axis->TickLabel;
  switch (Path.Word()) {
  case MacroOption_SKIP:
    return SetInteger(&label.Skip, Path, LongRange(1, 1000));
  case MacroOption_COLOR:
    return SetColor(&label.Color, Path, false);
  case MacroOption_TEXTSHAPE:
    return SetTextShape(&label.TextShape, Path.Next());
  case MacroOption_OFFSET:
    return SetReal(&label.Offset, Path, FrameLengthRange(-100, 100));
  case MacroOption_ANGLE:
    return SetReal(&label.Angle, Path, DegreesRange(-360, 360));
  case MacroOption_LABELALIGNMENT:
    // Label alignment exists for the 3D axes only; for the other blocks the word is refused like
    // an unknown one.
    if (!Is3D)
      return RefuseOption(Path);
    return SetWord(&label.LabelAlignment, Path);
  case MacroOption_NUMFORMAT:
    return SetNumFormatValue(&label.NumFormat, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// The title text comes from the value only; a text field is not read.
SetValueReturnCode_e SetTitleText(char (&Text)[MaxAxisTitleLength + 1], const CommandPath &Path) {
  // The integer value of the call carries the address of the text, hence the cast.
  const char *given = reinterpret_cast<const char *>(Path.I());
  // A null value counts as empty text, so it clears the title, and the string functions below get
  // a real string.
  if (!given)
    given = "";
  if (std::strcmp(given, Text) == 0)
    return SetValue_DuplicateValue;
  // Checked before the copy, so a title that is too long leaves the old one in place. A text of
  // exactly MaxAxisTitleLength characters still fits, because the array has one more place for the
  // terminator.
  if (std::strlen(given) > size_t(MaxAxisTitleLength))
    return RefuseWith(SetValue_ValueOutOfRange, "Axis title is too long");
  std::strcpy(Text, given);
  return SetValue_Ok;
}

SetValueReturnCode_e SetAxisTitle(AxisDetail_s *Axis, const CommandPath &Path) {
  auto &title = Axis->Title;
  switch (Path.Word()) {
  case MacroOption_TITLEMODE:
    return SetWord(&title.TitleMode, Path);
  case MacroOption_TITLEPOSITION:
    return SetWord(&title.TitlePosition, Path);
  case MacroOption_COLOR:
    return SetColor(&title.Color, Path, false);
  case MacroOption_TEXTSHAPE:
    return SetTextShape(&title.TextShape, Path.Next());
  case MacroOption_OFFSET:
    return SetReal(&title.Offset, Path, FrameLengthRange(-100, 100));
  case MacroOption_TEXT:
    return SetTitleText(title.Text, Path);
  default:
    return RefuseOption(Path);
  }
}

// Hands the range to the view code and turns its answer into a return code. The two refusals get
// different codes, so a caller can tell a scale limit from the frame edge; any other answer counts
// as success. Number is the axis index from 0.
SetValueReturnCode_e ApplyAxisRangeChange(AxisDetail_s *Axis, int32_t Number, Boolean_t Is3D,
                                          double Min, double Max) {
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  const char letter = Axis->AxisLetter;
  switch (hooks.SetAxisRange(Axis, letter, Number, Is3D, Min, Max)) {
  case AxisRange_BeyondScaleLimits:
    return RefuseWith(SetValue_ContextError, "Axis Range exceeds scale factor limits");
  case AxisRange_BeyondFrame:
    return RefuseWith(SetValue_ContextError2, "Axis Extends beyond edge of frame");
  default:
    return SetValue_Ok;
  }
}

// The axes and the 3D view of a frame as they were before a command's
// first range bound moved them (with the dependent axes and the 3D box).
struct AxesBefore {
  // Not owned. It is compared with CurFrame before it is used, so a snapshot taken in another
  // frame is never written back.
  Frame_s *Frame = nullptr;
  // Full copies of all four blocks, since moving one axis may move others, and PutBack has to undo
  // all of that at once.
  AxisBlock_s ThreeD, TwoD, XY, Sketch;
  GlobalThreeD_s View;

  explicit AxesBefore(Frame_s *F)
      : Frame(F), ThreeD(F->ThreeDAxes), TwoD(F->TwoDAxes), XY(F->XYAxes), Sketch(F->SketchAxes),
        View(F->GlobalThreeD) {}
  void PutBack() const {
    if (Frame != CurFrame)
      return;
    Frame->ThreeDAxes = ThreeD, Frame->TwoDAxes = TwoD, Frame->XYAxes = XY;
    Frame->SketchAxes = Sketch, Frame->GlobalThreeD = View;
  }
};

// The bound of an axis range that the running SetValue command gave last.
struct GivenBound {
  // Serves only to recognize the same axis again and is not followed.
  const AxisDetail_s *Axis = nullptr;
  int64_t Command = 0;
  Boolean_t IsMin = false;
  double Value = 0.0;
  // Shared, because SetAxisRange copies the whole record on each call and the saved axes are too
  // large to copy along with it.
  std::shared_ptr<const AxesBefore> Before;
};
// Nothing clears this after a command. An old entry does no harm because its command number no
// longer matches that of the running command.
GivenBound LastGivenBound;

// A bound that would close the range moves the other one by the old width
// (or a tenth of the new bound when the range had none). Both bounds given
// in one command are one range: the other bound is the one given, and a
// pair whose minimum is not below its maximum is refused, the range kept.
SetValueReturnCode_e SetAxisRange(AxisDetail_s *Axis, int32_t Number, Boolean_t Is3D,
                                  const CommandPath &Path) {
  const Boolean_t isMin = Path.Word() == MacroOption_RANGEMIN;
  const int64_t command = CurrentSetValueCommand();
  // Copied first, because LastGivenBound is overwritten below while the earlier bound is still
  // needed.
  const GivenBound other = LastGivenBound;
  // A pair needs a running command, the same axis and the opposite end. The same end given twice
  // in a row is not a pair; the later value then simply stands alone.
  const Boolean_t pairGiven =
      command != 0 && other.Command == command && other.Axis == Axis && other.IsMin != isMin;
  // SetReal works on a copy, so the axis keeps its range until the view code has been asked to
  // change it.
  double bound = isMin ? Axis->RangeMin : Axis->RangeMax;
  const SetValueReturnCode_e result = SetReal(&bound, Path, AnyValueRange());
  if (result != SetValue_Ok && result != SetValue_DuplicateValue)
    return result;
  // Outside a command (a dialog, an add-on's value) each bound stands alone.
  LastGivenBound = {Axis, command, isMin, bound, pairGiven ? other.Before : nullptr};
  // The snapshot is taken with the first bound, before anything moves. A second bound inherits it
  // through other.Before, so a refusal goes back to the state before the command and not to the
  // one between the bounds.
  if (command != 0 && !pairGiven && CurFrame)
    LastGivenBound.Before = std::make_shared<const AxesBefore>(CurFrame);
  // A repeated value changes nothing on its own, but it was recorded above and still counts for
  // the pair. With a range of 0 to 10, a command giving minimum 0 and maximum -5 is refused;
  // without the record, the -5 would move the minimum to -15.
  if (result == SetValue_DuplicateValue && !pairGiven)
    return result;
  // If the data ranges cannot be computed, the command stops here and the new bound is not
  // applied.
  if (!GetStyleCommandHooks().ComputeAxisDataRanges())
    return RefuseWith(SetValue_ContextError, "Cannot calculate Axis range limits.");
  // The width is taken before either end moves, since it is what a pushed bound is placed by.
  const double width = Axis->RangeMax - Axis->RangeMin;
  double min = Axis->RangeMin, max = Axis->RangeMax;
  if (pairGiven) {
    // The earlier bound is taken as it was given and not from the axis, which the view code may
    // have adjusted. Example: range 0 to 10, minimum 20 moves it to 20 to 30; a maximum of 12 in
    // the same command then makes the pair 20 and 12, which is refused, and the axes return to 0
    // to 10.
    min = isMin ? bound : other.Value;
    max = isMin ? other.Value : bound;
    // Written as a negation so that equal bounds and a NaN are refused as well.
    if (!(min < max)) {
      // The first bound has moved the range already: the axes go back to
      // what they were before the command.
      if (other.Before)
        other.Before->PutBack();
      // The bounds in the digits that tell them apart, as close as they are.
      const std::string message = std::string("Cannot set the ") + Axis->AxisLetter +
                                  "-axis range to " + RoundTripNumberText(min) + " to " +
                                  RoundTripNumberText(max) +
                                  ": the minimum must be below the maximum.";
      return RefuseWith(SetValue_ValueOutOfRange, message);
    }
  } else if (isMin) {
    min = bound;
    // Range 0 to 10 with a new minimum of 15 becomes 15 to 25. When adding the width does not
    // change the number, because it is zero or lost in rounding, a tenth is used: range 5 to 5
    // with minimum 8 becomes 8 to 8.8.
    if (max <= min)
      max = min + width == min ? min + 0.1 * std::fabs(min) : min + width;
  } else {
    max = bound;
    // The mirror case: range 0 to 10 with a new maximum of -5 becomes -15 to -5.
    if (min >= max)
      min = max - width == max ? max - 0.1 * std::fabs(max) : max - width;
  }
  return ApplyAxisRangeChange(Axis, Number, Is3D, min, max);
}

// The accepted spacing depends on the current range of the axis, so a command that sets both
// should give the range first.
SetValueReturnCode_e SetGridSpacing(AxisDetail_s *Axis, const CommandPath &Path) {
  InputSpec range = PlainRange(1e-150, 1e150);
  // Outside a restricted file the spacing must lie between a ten-thousandth and ten times the axis
  // width, so an axis from 0 to 50 takes 0.005 to 500. While such a file is read the axis range is
  // not consulted, and the order of the two settings does not matter there.
  if (!ReadingRestrictedFile()) {
    const double width = Axis->RangeMax - Axis->RangeMin;
    range = PlainRange(width * 0.0001, width * 10);
  }
  double spacing = Axis->GrSpacing;
  const SetValueReturnCode_e result = SetReal(&spacing, Path, range);
  // A duplicate is handled like a new value: naming the present spacing also clears
  // SpacingResetNeeded, which a plain early return would leave set.
  if (result == SetValue_Ok || result == SetValue_DuplicateValue) {
    Axis->GrSpacing = spacing;
    Axis->SpacingResetNeeded = false;
  }
  return result;
}

// Stores a new scale only after the mode checks, then lets the view code work through the axis
// again.
SetValueReturnCode_e SetCoordScale(AxisDetail_s *Axis, int32_t Number, const CommandPath &Path) {
  const SetValueReturnCode_e result = AssignEnum(Axis->CoordScale, Path.I(), Path.Word());
  if (result != SetValue_Ok)
    return result;
  const FrameMode_e mode = CurFrame->FrameMode;
  // Log scale and dependent X and Y axes exclude each other. SetAxisMode holds the other half of
  // this rule, so a change to one check needs the same change in the other.
  if (Path.I() == CoordScale_Log &&
      ((mode == Frame_XY && CurFrame->XYAxes.AxisMode == AxisMode_XYDependent) ||
       (mode == Frame_TwoD && CurFrame->TwoDAxes.AxisMode == AxisMode_XYDependent)))
    return RefuseWith(SetValue_ContextError, "Not allowed to assign log scale to an axis when the "
                                             "axis mode is set to XYDEPENDENT.");
  if (mode != Frame_XY)
    return RefuseWith(SetValue_ContextError2,
                      "Only allowed to use log scale on an axis when doing XY Plots.");
  Axis->CoordScale = int32_t(Path.I());
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  // The range values stay the same, but the view code gets them again now that CoordScale is
  // stored, so this call has to follow the assignment.
  hooks.SetAxisRange(Axis, Axis->AxisLetter, Number, false, Axis->RangeMin, Axis->RangeMax);
  // Index 0 is the primary axis, the one whose scale SetAxisMode looks at for dependent axes; the
  // further axes do not start the dependent scaling.
  if (Number == 0)
    hooks.ApplyDependentAxisScaling(true, Axis->AxisLetter);
  hooks.Refresh(Refresh_MouseModes);
  return SetValue_Ok;
}

// Words with options of their own, such as TICKS or TITLE, pass on Path.Next(); the others read
// their value with the path as it stands. Number and Is3D are needed only by the range, the scale
// and the tick labels.
SetValueReturnCode_e SetAxisDetailValue(AxisDetail_s *Axis, int32_t Number, Boolean_t Is3D,
                                        const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_SHOWAXIS:
    return SetFlag(&Axis->ShowAxis, Path);
  case MacroOption_SHOWAXISLINE:
    return SetFlag(&Axis->ShowAxisLine, Path);
  case MacroOption_SHOWLABELS:
    return SetFlag(&Axis->ShowLabels, Path);
  case MacroOption_SHOWTICKS:
    return SetFlag(&Axis->ShowTicks, Path);
  case MacroOption_AUTOGRID:
    return SetFlag(&Axis->AutoGrid, Path);
  case MacroOption_ISREVERSED:
    return SetFlag(&Axis->IsReversed, Path);
  case MacroOption_GRANCHOR:
    return SetReal(&Axis->GrAnchor, Path, AnyValueRange());
  case MacroOption_GRSPACING:
    return SetGridSpacing(Axis, Path);
  case MacroOption_AXISPOSITION:
    return SetReal(&Axis->AxisPosition, Path, FramePercentRange());
  case MacroOption_RANGEMIN:
  // Both bounds share one method, which reads the word again to learn which end is meant.
  case MacroOption_RANGEMAX:
    return SetAxisRange(Axis, Number, Is3D, Path);
  case MacroOption_LINETHICKNESS:
    return SetReal(&Axis->LineThickness, Path, ThicknessRange());
  case MacroOption_COORDSCALE:
    return SetCoordScale(Axis, Number, Path);
  case MacroOption_NUMMINORTICKS:
    return SetInteger(&Axis->NumMinorTicks, Path, LongRange(0, 100));
  case MacroOption_TICKDIRECTION:
    return SetWord(&Axis->TickDirection, Path);
  case MacroOption_AXISCOLOR:
    return SetColor(&Axis->AxisColor, Path, false);
  case MacroOption_TICKS:
    return SetTickStyle(&Axis->Ticks, Path.Next());
  case MacroOption_MINORTICKS:
    return SetTickStyle(&Axis->MinorTicks, Path.Next());
  case MacroOption_GRIDLINES:
    return SetGridLines(&Axis->GridLines, Path.Next());
  case MacroOption_MINORGRIDLINES:
    return SetGridLines(&Axis->MinorGridLines, Path.Next());
  case MacroOption_TICKLABEL:
    return SetTickLabel(Axis, Is3D, Path.Next());
  case MacroOption_TITLE:
    return SetAxisTitle(Axis, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetGridAreaValue(GridArea_s *Area, Boolean_t Is3D, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_COLOR:
    return SetColor(&Area->Color, Path, false);
  case MacroOption_FILLCOLOR:
    return SetColor(&Area->FillColor, Path, false);
  case MacroOption_ISFILLED:
    return SetFlag(&Area->IsFilled, Path);
  case MacroOption_DRAWBORDER:
    return SetFlag(&Area->DrawBorder, Path);
  case MacroOption_DRAWGRIDLAST:
    return SetFlag(&Area->DrawGridLast, Path);
  case MacroOption_LABELSALLSIDES:
    return SetFlag(&Area->LabelsAllSides, Path);
  case MacroOption_TICKSALLSIDES:
    return SetFlag(&Area->TicksAllSides, Path);
  // One word sets both flags, which LABELSALLSIDES and TICKSALLSIDES set separately.
  case MacroOption_LABELALLSIDES:
    SetFlag(&Area->LabelsAllSides, Path);
    return SetFlag(&Area->TicksAllSides, Path);
  case MacroOption_LINETHICKNESS:
    return SetReal(&Area->LineThickness, Path, ThicknessRange());
  case MacroOption_EXTENTS: {
    const CommandPath corner = Path.Next();
    // The 3D block has no extents, so there the EXTENTS word itself is refused; in the other
    // blocks it is the corner word that is named as wrong.
    if (Is3D || (corner.Word() != MacroOption_X1 && corner.Word() != MacroOption_Y1 &&
                 corner.Word() != MacroOption_X2 && corner.Word() != MacroOption_Y2))
      return RefuseOption(Is3D ? Path : corner);
    // The area keeps its edges as four fields while AssignRectangle works on one rectangle, so
    // they are gathered here and copied back afterwards.
    Rect_s rect = {Area->X1, Area->Y1, Area->X2, Area->Y2};
    const InputSpec range = FramePercentRange();
    const SetValueReturnCode_e result = AssignRectangle(
        true, 0.05, corner.Field(), corner.D(), corner.Op(), range, range, &rect, corner.Word());
    Area->X1 = rect.X1, Area->Y1 = rect.Y1, Area->X2 = rect.X2, Area->Y2 = rect.Y2;
    return result;
  }
  case MacroOption_USELIGHTSOURCETOFILL:
    // Filling by light source applies to the 3D grid area only.
    if (!Is3D)
      return RefuseOption(Path);
    return SetFlag(&Area->UseLightSourceToFill, Path);
  default:
    return RefuseOption(Path);
  }
}

// An XY frame has five X and five Y axes, numbered from 1 in the path.
SetValueReturnCode_e SelectAxis(const AxisTarget &Target, const CommandPath &Path,
                                AxisDetail_s **Axis, int32_t *Number, int32_t *Skip) {
  const Boolean_t isX = Path.Word() == MacroOption_XDETAIL;
  *Number = 0;
  *Skip = 1;
  // There is a single Z axis, so no number follows the word. SetAxisValue has already refused
  // ZDETAIL for blocks that are not 3D.
  if (Path.Word() == MacroOption_ZDETAIL) {
    *Axis = &Target.Block->ZDetail;
    return SetValue_Ok;
  }
  if (Target.Mode == Frame_XY) {
    const ArbParam_t given = Path.Raw(1);
    // Tested in the wide type before it is narrowed and used as an index. For XDETAIL, 3, RANGEMIN
    // the number 3 becomes index 2, and a skip of 2 brings the path to RANGEMIN; in the other
    // modes index 0 is used and only the detail word is skipped.
    if (given < 1 || given > MaxXYAxes) {
      char message[96];
      const char letter = isX ? 'X' : 'Y';
      std::snprintf(message, sizeof message,
                    "Invalid %c-Axis selection.  Highest numbered %c-Axis is %d.", letter, letter,
                    int(MaxXYAxes));
      return RefuseWith(SetValue_ValueOutOfRange, message);
    }
    *Number = int32_t(given - 1);
    *Skip = 2;
  }
  *Axis = isX ? &Target.Block->XDetail[*Number] : &Target.Block->YDetail[*Number];
  return SetValue_Ok;
}

// Serves the three ratios of the 3D axes. The new value is tried on a copy and stored only once
// its size is accepted.
SetValueReturnCode_e SetAxisRatio(double *Ratio, const CommandPath &Path) {
  double copy = *Ratio;
  const SetValueReturnCode_e result = SetReal(&copy, Path, AnyValueRange());
  // A duplicate ends here too, so the axis mode is not applied again for an unchanged ratio.
  if (result != SetValue_Ok)
    return result;
  // Only the magnitude is limited, so -2 passes while 0 and 0.00005 are refused; the limits 0.0001
  // and 10000 themselves are accepted.
  if (std::fabs(copy) < 0.0001 || std::fabs(copy) > 10000)
    return RefuseWith(SetValue_ValueOutOfRange, "Axis Ratio scale factor out of range.");
  *Ratio = copy;
  if (!ReadingRestrictedFile())
    GetStyleCommandHooks().ApplyThreeDAxisMode();
  return SetValue_Ok;
}

// Sets the error message itself, so the caller only has to return a failure code. XYZ dependence
// is refused because the blocks tested here are not 3D.
Boolean_t CheckAxisModeAllowed(ArbParam_t Mode) {
  if (Mode == AxisMode_Independent || Mode == AxisMode_XYDependent)
    return true;
  SetSetValueErrorMessage("Invalid Axis mode");
  return false;
}

// Block is the ThreeDAxes block of CurFrame, as TargetOf gives it.
SetValueReturnCode_e SetThreeDAxisMode(AxisBlock_s *Block, const CommandPath &Path) {
  const SetValueReturnCode_e result = AssignEnum(Block->AxisMode, Path.I(), Path.Word());
  if (result != SetValue_Ok)
    return result;
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  if (!ReadingRestrictedFile()) {
    // On a switch to dependent axes the ratios are taken from the present scale factors, so the
    // axes start from the proportions they have. Factors X 2, Y 4 and Z 1 give X to Y 0.5 and X to
    // Z 2.
    const XYZ_s &scale = CurFrame->GlobalThreeD.AxisScaleFact;
    if (Path.I() == AxisMode_XYZDependent) {
      CurFrame->ThreeDAxis.DepXToYRatio = scale.X / scale.Y;
      CurFrame->ThreeDAxis.DepXToZRatio = scale.X / scale.Z;
    } else if (Path.I() == AxisMode_XYDependent) {
      // XY dependence has a ratio of its own in the axis block, the one XYDEPXTOYRATIO sets; the
      // ratio used above for XYZ dependence is the one DEPXTOYRATIO sets.
      Block->DepXToYRatio = scale.X / scale.Y;
    }
    hooks.EnforceAxisAspectRatioLimit(' ');
  }
  Block->AxisMode = int32_t(Path.I());
  // Runs after the mode is stored, and also while a restricted file is read, when the ratios are
  // left as they are.
  hooks.ApplyDependentAxisScaling(false, ' ');
  return SetValue_Ok;
}

SetValueReturnCode_e SetAxisMode(const AxisTarget &Target, const CommandPath &Path) {
  AxisBlock_s *block = Target.Block;
  if (Target.Is3D())
    return SetThreeDAxisMode(block, Path);
  const SetValueReturnCode_e result = AssignEnum(block->AxisMode, Path.I(), Path.Word());
  if (result != SetValue_Ok)
    return result;
  // Counterpart of the check in SetCoordScale: without it a log axis could become dependent by
  // changing the mode afterwards. Only the primary axes, at index 0, are looked at.
  if (Target.Mode == Frame_XY && Path.I() == AxisMode_XYDependent &&
      (block->XDetail[0].CoordScale == CoordScale_Log ||
       block->YDetail[0].CoordScale == CoordScale_Log))
    return RefuseWith(SetValue_ContextError, "Not allowed to assign dependent axes when one or "
                                             "more primary axes use the log scale.");
  if (!CheckAxisModeAllowed(Path.I()))
    return SetValue_ValueOutOfRange;
  block->AxisMode = int32_t(Path.I());
  return SetValue_Ok;
}

SetValueReturnCode_e SetAxisVariable(int16_t *Var, Boolean_t Is3D, const CommandPath &Path) {
  // Marks are set only when the assignment returns Ok; any other result leaves the frame as it
  // was.
  const SetValueReturnCode_e result = AssignVariable(Path.Word(), Var, Path.I(), false);
  if (result != SetValue_Ok)
    return result;
  GetStyleCommandHooks().MarkVarRangesChanged();
  FrameChangeMarks_s &marks = CurFrame->Marks;
  // Nothing is recomputed here. The marks note which ranges, extents and fits are out of date, and
  // the 3D axes have more that depends on the variable than the 2D ones.
  if (Is3D)
    marks.ThreeDAxisRangesNeeded = marks.ThreeDExtentsNeeded = marks.ThreeDAxisModeNeeded =
        marks.ThreeDViewFitNeeded = true;
  else
    marks.TwoDAxisRangesNeeded = marks.TwoDViewFitNeeded = true;
  return result;
}

SetValueReturnCode_e SetAspectLimit(double *Limit, double *Reset, Boolean_t Box,
                                    const CommandPath &Path) {
  const SetValueReturnCode_e result = SetReal(Limit, Path, PlainRange(1, 1e30));
  if (result != SetValue_Ok)
    return result;
  // Keeps the reset value from exceeding the limit: lowering the limit from 30 to 10 with a reset
  // of 15 brings the reset down to 10. Raising the limit leaves the reset alone.
  if (*Reset > *Limit)
    *Reset = *Limit;
  if (!ReadingRestrictedFile()) {
    // The box limit does not concern the proportions of the axes, so only the axis limit enforces
    // them; the check of the 3D axis limits follows in both cases.
    if (!Box)
      GetStyleCommandHooks().EnforceAxisAspectRatioLimit(' ');
    GetStyleCommandHooks().CheckThreeDAxisLimits();
  }
  return result;
}

SetValueReturnCode_e SetAspectReset(double *Reset, const CommandPath &Path) {
  const SetValueReturnCode_e result = SetReal(Reset, Path, PlainRange(1, 1e30));
  if (result == SetValue_Ok && !ReadingRestrictedFile())
    GetStyleCommandHooks().CheckThreeDAxisLimits();
  return result;
}

SetValueReturnCode_e SetFrameAxisValue(const CommandPath &Path) {
  auto &axis = CurFrame->ThreeDAxis.FrameAxis;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&axis.Show, Path);
  case MacroOption_COLOR:
    return SetColor(&axis.Color, Path, false);
  case MacroOption_XYPOS:
    return SetXY(&axis.XYPos, Path.Next(), FramePercentRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(&axis.LineThickness, Path, ThicknessRange());
  case MacroOption_SIZE:
    return SetReal(&axis.Size, Path, FramePercentRange());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetPreciseGridValue(PreciseGrid_s *Grid, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_INCLUDE:
    return SetFlag(&Grid->Include, Path);
  case MacroOption_COLOR:
    return SetColor(&Grid->Color, Path, true);
  case MacroOption_SIZE:
    return SetReal(&Grid->Size, Path, PositiveValueRange());
  default:
    return RefuseOption(Path);
  }
}

// The settings of the 3D block only.
SetValueReturnCode_e SetThreeDBlockValue(const CommandPath &Path) {
  ThreeDAxis_s &axis = CurFrame->ThreeDAxis;
  switch (Path.Word()) {
  case MacroOption_ZVAR:
    return SetAxisVariable(&axis.ZVar, true, Path);
  case MacroOption_XYDEPXTOYRATIO:
    return SetAxisRatio(&CurFrame->ThreeDAxes.DepXToYRatio, Path);
  case MacroOption_DEPXTOZRATIO:
    return SetAxisRatio(&axis.DepXToZRatio, Path);
  case MacroOption_ASPECTRATIOLIMIT:
    return SetAspectLimit(&axis.AspectRatioLimit, &axis.AspectRatioReset, false, Path);
  case MacroOption_BOXASPECTRATIOLIMIT:
    return SetAspectLimit(&axis.BoxAspectRatioLimit, &axis.BoxAspectRatioReset, true, Path);
  case MacroOption_ASPECTRATIORESET:
    return SetAspectReset(&axis.AspectRatioReset, Path);
  case MacroOption_BOXASPECTRATIORESET:
    return SetAspectReset(&axis.BoxAspectRatioReset, Path);
  case MacroOption_BOXAUTORESET:
    return SetFlag(&axis.BoxAutoReset, Path);
  case MacroOption_EDGEAUTORESET: {
    // Turned on, the axes go to the edges the view shows at once, as the
    // next drawing puts them.
    const SetValueReturnCode_e result = SetFlag(&axis.EdgeAutoReset, Path);
    // Reads the flag after it was stored, so only a change to on updates the view; turning it off
    // or repeating the value does not.
    if (result == SetValue_Ok && axis.EdgeAutoReset && !ReadingRestrictedFile())
      GetStyleCommandHooks().ThreeDViewChanged();
    return result;
  }
  case MacroOption_XEDGE:
    return SetInteger(&axis.XEdge, Path, LongRange(1, 4, 1));
  case MacroOption_YEDGE:
    return SetInteger(&axis.YEdge, Path, LongRange(1, 4, 1));
  case MacroOption_ZEDGE:
    return SetInteger(&axis.ZEdge, Path, LongRange(1, 4, 1));
  case MacroOption_FRAMEAXIS:
    return SetFrameAxisValue(Path.Next());
  default:
    return RefuseOption(Path);
  }
}

} // namespace

// The path starts at entry 1, as entry 0 names the axis block.
SetValueReturnCode_e SetAxisValue(const SetValueCall_s &Call) {
  const AxisTarget target = TargetOf(int32_t(Call.P[0]));
  const CommandPath path = {Call, 1};
  switch (path.Word()) {
  case MacroOption_GRIDAREA:
    return SetGridAreaValue(&target.Block->GridArea, target.Is3D(), path.Next());
  case MacroOption_ZDETAIL:
    if (!target.Is3D())
      return RefuseOption(path);
    [[fallthrough]];
  case MacroOption_XDETAIL:
  case MacroOption_YDETAIL: {
    AxisDetail_s *axis = nullptr;
    int32_t number = 0, skip = 1;
    const SetValueReturnCode_e result = SelectAxis(target, path, &axis, &number, &skip);
    if (result != SetValue_Ok)
      return result;
    // Skips the detail word and, for an XY frame, the axis number after it, so the next method
    // starts at the option itself.
    return SetAxisDetailValue(axis, number, target.Is3D(), path.Skip(skip));
  }
  case MacroOption_AXISMODE:
    return SetAxisMode(target, path);
  case MacroOption_XVAR:
  case MacroOption_YVAR: {
    // XY and sketch axes have no variable of their own here.
    if (target.Mode != Frame_ThreeD && target.Mode != Frame_TwoD)
      return RefuseOption(path);
    const Boolean_t isX = path.Word() == MacroOption_XVAR;
    int16_t *var = target.Is3D() ? (isX ? &CurFrame->ThreeDAxis.XVar : &CurFrame->ThreeDAxis.YVar)
                                 : (isX ? &CurFrame->TwoDAxis.XVar : &CurFrame->TwoDAxis.YVar);
    return SetAxisVariable(var, target.Is3D(), path);
  }
  case MacroOption_DEPXTOYRATIO:
    // The 3D ratio may be negative and is applied to the view at once. The other blocks only store
    // theirs, and their range admits positive values only.
    if (target.Is3D())
      return SetAxisRatio(&CurFrame->ThreeDAxis.DepXToYRatio, path);
    return SetReal(&target.Block->DepXToYRatio, path, PlainRange(0.0001, 10000));
  case MacroOption_PRECISEGRID:
    if (target.Is3D())
      return RefuseOption(path);
    return SetPreciseGridValue(&target.Block->PreciseGrid, path.Next());
  default:
    // What remains belongs to the 3D block alone, so for any other block the word is refused
    // before it is looked up.
    if (!target.Is3D())
      return RefuseOption(path);
    return SetThreeDBlockValue(path);
  }
}
