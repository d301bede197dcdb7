// GLOBALCONTOUR: the contour style of the current frame (variable, labels,
// legend, flood cut-off, line style, colour-map filter and overrides).
#include "engine/macro/MacroKeywords.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"
#include "engine/templates/FrameTemplates.h"

#include <algorithm>

namespace {

// Applies one GLOBALCONTOUR setting to the current frame. SetGlobalContourValue checks for a data
// set, reads the keyword after the major and hands the path to the setter of that group, which
// reads the next keyword and passes the field with its range to a shared typed setter. A keyword
// that a group does not know ends in RefuseOption. The flood cut-off and the colour-map overrides
// hold pairs of values that must stay in order, so a change of one end can move the other. The
// contouring variable is refused for the configuration template and is changed through a hook.
SetValueReturnCode_e SetContourVar(const CommandPath &Path) {
  if (CurFrame == ConfigFrameTemplate) {
    RefuseInConfigFile("assign the contouring variable");
    return SetValue_NotAllowedInConfigFile;
  }
  // AssignVariable works on a local copy, and only an Ok result goes on to the hook. The frame's
  // own Var is not written here, so the change has to come through SetContourVariable.
  int16_t var = CurFrame->GlobalContour.Var;
  const SetValueReturnCode_e result = AssignVariable(Path.Word(), &var, Path.I(), false);
  if (result == SetValue_Ok)
    GetStyleCommandHooks().SetContourVariable(var);
  return result;
}

SetValueReturnCode_e SetLabels(const CommandPath &Path) {
  auto &labels = CurFrame->GlobalContour.Labels;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&labels.Show, Path);
  case MacroOption_GENERATEAUTOLABELS:
    return SetFlag(&labels.GenerateAutoLabels, Path);
  case MacroOption_ALIGNAUTOLABELS:
    return SetFlag(&labels.AlignAutoLabels, Path);
  case MacroOption_LABELWITHVALUE:
    return SetFlag(&labels.LabelWithValue, Path);
  case MacroOption_ISFILLED:
    return SetFlag(&labels.IsFilled, Path);
  case MacroOption_AUTOLEVELSKIP:
    return SetShort(&labels.AutoLevelSkip, Path, LimitedLevelsRange());
  case MacroOption_AUTOLABELSPACING:
    return SetReal(&labels.AutoLabelSpacing, Path, FramePercentRange());
  case MacroOption_COLOR:
    return SetColor(&labels.Color, Path, false);
  case MacroOption_FILLCOLOR:
    return SetColor(&labels.FillColor, Path, false);
  case MacroOption_MARGIN:
    return SetReal(&labels.Margin, Path, PercentRange(0, 2000));
  case MacroOption_TEXTSHAPE:
    return SetTextShape(&labels.TextShape, Path.Next());
  case MacroOption_NUMFORMAT:
    return SetNumFormatValue(&labels.NumFormat, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetLegend(const CommandPath &Path) {
  ContourLegend_s &legend = CurFrame->GlobalContour.Legend;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&legend.Show, Path);
  case MacroOption_SHOWHEADER:
    return SetFlag(&legend.ShowHeader, Path);
  case MacroOption_ISVERTICAL:
    return SetFlag(&legend.IsVertical, Path);
  case MacroOption_OVERLAYBARGRID:
    return SetFlag(&legend.OverlayBarGrid, Path);
  case MacroOption_ROWSPACING:
    return SetReal(&legend.RowSpacing, Path, PlainRange(0.5, 150));
  case MacroOption_XYPOS:
    return SetXY(&legend.XYPos, Path.Next(), FramePercentRange());
  case MacroOption_TEXTSHAPE:
    return SetTextShape(&legend.TextShape, Path.Next());
  case MacroOption_TEXTCOLOR:
    return SetColor(&legend.TextColor, Path, false);
  case MacroOption_BOX:
    return SetTextBox(&legend.Box, Path.Next());
  case MacroOption_NUMFORMAT:
    return SetNumFormatValue(&legend.NumFormat, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// A cut-off range that would close keeps its old width.
SetValueReturnCode_e SetFloodCutoff(const CommandPath &Path) {
  auto &cutoff = CurFrame->GlobalContour.FloodCutoff;
  if (Path.Word() == MacroOption_INCLUDE)
    return SetFlag(&cutoff.Include, Path);
  if (Path.Word() != MacroOption_RANGEMIN && Path.Word() != MacroOption_RANGEMAX)
    return RefuseOption(Path);
  const Boolean_t isMin = Path.Word() == MacroOption_RANGEMIN;
  // Both ends are edited as copies and stored together at the end, so a refused number leaves the
  // range as it was.
  double min = cutoff.RangeMin, max = cutoff.RangeMax;
  const double width = max - min;
  const InputSpec range = AnyValueRange();
  const SetValueReturnCode_e result = SetReal(isMin ? &min : &max, Path, range);
  if (result != SetValue_Ok)
    return result;
  // The other end moves along, no farther than the range a layout holds.
  if (max <= min) {
    // With a range of 2 to 5 the width is 3. RANGEMIN 7 gives 7 to 10, and RANGEMAX 1 gives -2 to
    // 1. Near the limits of the range the moved end is clamped, so the width can shrink there.
    if (isMin)
      max = std::min(min + width, range.Max);
    else
      min = std::max(max - width, range.Min);
  }
  cutoff.RangeMin = min;
  cutoff.RangeMax = max;
  return SetValue_Ok;
}

SetValueReturnCode_e SetLineStyle(const CommandPath &Path) {
  auto &style = CurFrame->GlobalContour.ContourLineStyle;
  switch (Path.Word()) {
  case MacroOption_CONTOURLINEMODE:
    return SetWord(&style.ContourLineMode, Path);
  case MacroOption_LINESKIP:
    return SetShort(&style.LineSkip, Path, LimitedLevelsRange());
  case MacroOption_PATTERNLENGTH:
    return SetReal(&style.PatternLength, Path, PatternRange());
  default:
    return RefuseOption(Path);
  }
}

// The levels of an override stay ordered: END is never below START.
SetValueReturnCode_e SetOverrideLevel(ColorMapOverride_s &Override, const CommandPath &Path) {
  const InputSpec levels = ShortRange(0, 32767, 1);
  if (Path.Word() == MacroOption_STARTLEVEL) {
    const SetValueReturnCode_e result = SetShort(&Override.StartLevel, Path, levels);
    // START 5 over an END of 3 moves END to 6. At START 32767 there is no higher level, so END
    // becomes 32767 too and the two are equal. The sum is made in 32 bits before it is clamped,
    // which keeps it from overflowing int16_t.
    if (result == SetValue_Ok && Override.EndLevel < Override.StartLevel)
      Override.EndLevel = int16_t(std::min<int32_t>(Override.StartLevel + 1, int32_t(levels.Max)));
    return result;
  }
  const SetValueReturnCode_e result = SetShort(&Override.EndLevel, Path, levels);
  // The mirror case: END 3 under a START of 8 moves START to 7. END 0 gives max(-1, 0), so START
  // becomes 0 and never goes negative.
  if (result == SetValue_Ok && Override.StartLevel > Override.EndLevel)
    Override.StartLevel = int16_t(std::max(Override.EndLevel - 1, 0));
  return result;
}

SetValueReturnCode_e SetOverride(const CommandPath &Path) {
  // Path still stands on COLORMAPOVERRIDE, and the entry after it is the override's number, not a
  // keyword. It counts from 1, so it is checked against NumColorMapOverrides before number - 1
  // indexes the array.
  const ArbParam_t number = Path.Raw(1);
  if (number < 1 || number > NumColorMapOverrides)
    return RefuseWith(SetValue_ContextError, "Invalid colormap override index");
  ColorMapOverride_s &entry = CurFrame->GlobalContour.ColorMapFilter.ColorMapOverride[number - 1];
  // Two entries are skipped, the keyword and the number, to reach the name of the field. With
  // Next() the number would be read as a keyword.
  const CommandPath field = Path.Skip(2);
  switch (field.Word()) {
  case MacroOption_INCLUDE:
    return SetFlag(&entry.Include, field);
  case MacroOption_COLOR:
    return SetColor(&entry.Color, field, false);
  case MacroOption_STARTLEVEL:
  case MacroOption_ENDLEVEL:
    return SetOverrideLevel(entry, field);
  default:
    return RefuseOption(field);
  }
}

SetValueReturnCode_e SetColorMapFilter(const CommandPath &Path) {
  auto &filter = CurFrame->GlobalContour.ColorMapFilter;
  switch (Path.Word()) {
  case MacroOption_REVERSESPECTRUM:
    return SetFlag(&filter.ReverseSpectrum, Path);
  case MacroOption_COLORMAPOVERRIDEACTIVE:
    return SetFlag(&filter.ColorMapOverrideActive, Path);
  case MacroOption_SPECTRUMCYCLES:
    return SetShort(&filter.SpectrumCycles, Path, ShortRange(1, 75));
  case MacroOption_ZEBRA: {
    // ZEBRA has one more level of keywords. Its setters get zebra rather than Path, so that a
    // refusal concerns the keyword that was not understood.
    const CommandPath zebra = Path.Next();
    switch (zebra.Word()) {
    case MacroOption_INCLUDE:
      return SetFlag(&filter.Zebra.Include, zebra);
    case MacroOption_ISTRANSPARENT:
      return SetFlag(&filter.Zebra.IsTransparent, zebra);
    case MacroOption_COLOR:
      return SetColor(&filter.Zebra.Color, zebra, false);
    default:
      return RefuseOption(zebra);
    }
  }
  case MacroOption_COLORMAPOVERRIDE:
    // Passed on without Next(), because SetOverride reads the number relative to the
    // COLORMAPOVERRIDE keyword itself.
    return SetOverride(Path);
  default:
    return RefuseOption(Path);
  }
}

} // namespace

SetValueReturnCode_e SetGlobalContourValue(const SetValueCall_s &Call) {
  // This comes before any setter, so no contour setting is stored for a frame that fails the data
  // set check.
  if (!RequireAttachedDataSet(true))
    return SetValue_NoAttachedDataSet;
  // Entry 0 of the call is the major GLOBALCONTOUR, so the path starts at 1. VAR takes its value
  // at this level and gets path itself, while the groups get path.Next().
  const CommandPath path = {Call, 1};
  switch (path.Word()) {
  case MacroOption_VAR:
    return SetContourVar(path);
  case MacroOption_LABELS:
    return SetLabels(path.Next());
  case MacroOption_LEGEND:
    return SetLegend(path.Next());
  case MacroOption_FLOODCUTOFF:
    return SetFloodCutoff(path.Next());
  case MacroOption_CONTOURLINESTYLE:
    return SetLineStyle(path.Next());
  case MacroOption_COLORMAPFILTER:
    return SetColorMapFilter(path.Next());
  default:
    return RefuseOption(path);
  }
}
