/*
 * Turns a frame's axis settings into macro commands by comparing a live record with a base record,
 * option by option. Each function opens a StyleCommandBuilder for the keyword it is given, adds
 * its options and returns what Finish makes of them. The command functions nest the results of the
 * group functions through Append and hand Force down unchanged, so one flag governs the whole
 * tree. Options added with an Always call take no base value and so do not depend on the
 * comparison. The functions keep no state between calls.
 */
#include "engine/action/AxisStyleWriters.h"

#include "engine/macro/MacroKeywords.h"

namespace {

// Size is passed without a scale here, unlike the sizes and thicknesses of the other groups, which
// go through PercentScale.
CompressedMacroCommand_t MakePreciseGridGroup(const PreciseGrid_s &Live, const PreciseGrid_s &Base,
                                              int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_INCLUDE, Live.Include, Base.Include);
  group.Int(MacroOption_COLOR, Live.Color, Base.Color);
  group.Double(MacroOption_SIZE, Live.Size, Base.Size);
  return group.Finish();
}

// Takes the whole ThreeDAxis_s and picks out its FrameAxis part. Size, line thickness and position
// share PercentScale, so a new length option in this group needs it too.
CompressedMacroCommand_t MakeFrameAxisGroup(const ThreeDAxis_s &Live, const ThreeDAxis_s &Base,
                                            int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  const auto &live = Live.FrameAxis;
  const auto &base = Base.FrameAxis;
  group.Int(MacroOption_SHOW, live.Show, base.Show);
  group.Double(MacroOption_SIZE, live.Size, base.Size, PercentScale);
  group.Double(MacroOption_LINETHICKNESS, live.LineThickness, base.LineThickness, PercentScale);
  group.Int(MacroOption_COLOR, live.Color, base.Color);
  group.Append(MakeXYPosGroup(live.XYPos, base.XYPos, MacroOption_XYPOS, Force, PercentScale));
  return group.Finish();
}

// Takes the whole axis detail but reads just its TickLabel part. Kind is needed for one choice,
// the label alignment, which is written for 3D axes alone.
CompressedMacroCommand_t MakeTickLabelGroup(const AxisDetail_s &Live, const AxisDetail_s &Base,
                                            int32_t Keyword, Boolean_t Force, AxisKind_e Kind) {
  StyleCommandBuilder group(Keyword, Force);
  const auto &live = Live.TickLabel;
  const auto &base = Base.TickLabel;
  group.Append(MakeNumFormatGroup(live.NumFormat, base.NumFormat, MacroOption_NUMFORMAT, Force));
  group.Append(MakeTextShapeGroup(live.TextShape, base.TextShape, MacroOption_TEXTSHAPE, Force));
  group.Double(MacroOption_OFFSET, live.Offset, base.Offset, PercentScale);
  if (Kind == AxisKind_ThreeD)
    group.Int(MacroOption_LABELALIGNMENT, live.LabelAlignment, base.LabelAlignment);
  group.Int(MacroOption_SKIP, live.Skip, base.Skip);
  // The angle has a scale of its own; PercentScale, used for the offset above, would give a wrong
  // number.
  group.Double(MacroOption_ANGLE, live.Angle, base.Angle, DegreeScale);
  group.Int(MacroOption_COLOR, live.Color, base.Color);
  return group.Finish();
}

// Serves both the major and the minor grid lines: MakeAxisDetailGroup calls it once for each, and
// the keyword is what tells the two groups apart.
CompressedMacroCommand_t MakeGridLinesGroup(const GridLines_s &Live, const GridLines_s &Base,
                                            int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_SHOW, Live.Show, Base.Show);
  group.Int(MacroOption_LINEPATTERN, Live.LinePattern, Base.LinePattern);
  group.Double(MacroOption_PATTERNLENGTH, Live.PatternLength, Base.PatternLength, PercentScale);
  group.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  return group.Finish();
}

// Shared by major and minor ticks in the same way as the grid lines, so an option added here
// appears in both groups.
CompressedMacroCommand_t MakeTicksGroup(const TickStyle_s &Live, const TickStyle_s &Base,
                                        int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Double(MacroOption_LENGTH, Live.Length, Base.Length, PercentScale);
  group.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  return group.Finish();
}

// Reads the Title part of the detail. The text shape forms a nested group, while the text, colour,
// offset and position are options of the title itself.
CompressedMacroCommand_t MakeAxisTitleGroup(const AxisDetail_s &Live, const AxisDetail_s &Base,
                                            int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  const auto &live = Live.Title;
  const auto &base = Base.Title;
  group.Int(MacroOption_TITLEMODE, live.TitleMode, base.TitleMode);
  group.Text(MacroOption_TEXT, live.Text, true, base.Text);
  group.Int(MacroOption_COLOR, live.Color, base.Color);
  group.Append(MakeTextShapeGroup(live.TextShape, base.TextShape, MacroOption_TEXTSHAPE, Force));
  group.Double(MacroOption_OFFSET, live.Offset, base.Offset, PercentScale);
  group.Int(MacroOption_TITLEPOSITION, live.TitlePosition, base.TitlePosition);
  return group.Finish();
}

// DEPXTOYRATIO, AXISMODE, the details and PRECISEGRID of the blocks of 2D
// and sketch frames; XY frames write their details apart.
void AppendPlainBlock(StyleCommandBuilder &Command, const AxisBlock_s &Live,
                      const AxisBlock_s &Base, Boolean_t Force, AxisKind_e Kind) {
  // The false selects the flat form of the grid area, which has the extents and no light source
  // option.
  Command.Append(
      MakeGridAreaGroup(Live.GridArea, Base.GridArea, false, MacroOption_GRIDAREA, Force));
  // Written without a comparison, so a block that equals its base still yields this option.
  Command.DoubleAlways(MacroOption_DEPXTOYRATIO, Live.DepXToYRatio);
  Command.Int(MacroOption_AXISMODE, Live.AxisMode, Base.AxisMode);
  if (Kind != AxisKind_XY) {
    // These kinds have one X and one Y axis, held in entry 0 of the arrays. The 0 passed as Number
    // has no effect here, since the group is numbered for the XY kind alone.
    Command.Append(
        MakeAxisDetailGroup(Live.XDetail[0], Base.XDetail[0], Kind, MacroOption_XDETAIL, 0, Force));
    Command.Append(
        MakeAxisDetailGroup(Live.YDetail[0], Base.YDetail[0], Kind, MacroOption_YDETAIL, 0, Force));
  }
  Command.Append(
      MakePreciseGridGroup(Live.PreciseGrid, Base.PreciseGrid, MacroOption_PRECISEGRID, Force));
}

} // namespace

// Is3D exchanges two parts: a flat grid area writes its extents, a 3D one writes whether the light
// source affects the fill. The options between and after them are common to both.
CompressedMacroCommand_t MakeGridAreaGroup(const GridArea_s &Live, const GridArea_s &Base,
                                           Boolean_t Is3D, int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  if (!Is3D) {
    // The record holds the four edges as separate fields; they are gathered into rectangles so
    // that MakeRectGroup can compare and write them as one nested group.
    const Rect_s live = {Live.X1, Live.Y1, Live.X2, Live.Y2};
    const Rect_s base = {Base.X1, Base.Y1, Base.X2, Base.Y2};
    group.Append(MakeRectGroup(live, base, MacroOption_EXTENTS, Force, PercentScale));
  }
  group.Int(MacroOption_DRAWGRIDLAST, Live.DrawGridLast, Base.DrawGridLast);
  group.Int(MacroOption_DRAWBORDER, Live.DrawBorder, Base.DrawBorder);
  group.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  group.Int(MacroOption_COLOR, Live.Color, Base.Color);
  group.Int(MacroOption_ISFILLED, Live.IsFilled, Base.IsFilled);
  group.Int(MacroOption_FILLCOLOR, Live.FillColor, Base.FillColor);
  if (Is3D)
    group.Int(MacroOption_USELIGHTSOURCETOFILL, Live.UseLightSourceToFill,
              Base.UseLightSourceToFill);
  group.Int(MacroOption_LABELSALLSIDES, Live.LabelsAllSides, Base.LabelsAllSides);
  group.Int(MacroOption_TICKSALLSIDES, Live.TicksAllSides, Base.TicksAllSides);
  return group.Finish();
}

// Kind decides which options appear. ISREVERSED is written for 2D and XY axes, AXISPOSITION for
// all kinds but 3D, and LABELALIGNMENT, inside the tick labels, for 3D alone. A sketch axis
// therefore gets a position but no reversal, and a new kind must be checked against each of these
// tests.
CompressedMacroCommand_t MakeAxisDetailGroup(const AxisDetail_s &Live, const AxisDetail_s &Base,
                                             AxisKind_e Kind, int32_t Keyword, int32_t Number,
                                             Boolean_t Force) {
  // Callers count axes from 0 and the command counts from 1, so Number 0 is written as axis 1 and
  // Number 4 as axis 5. The other kinds open a plain group.
  StyleCommandBuilder group(Keyword, Force,
                            Kind == AxisKind_XY ? StyleCommandBuilder::NumberedGroup
                                                : StyleCommandBuilder::Group,
                            Number + 1);
  group.Int(MacroOption_SHOWAXIS, Live.ShowAxis, Base.ShowAxis);
  group.Int(MacroOption_SHOWAXISLINE, Live.ShowAxisLine, Base.ShowAxisLine);
  group.Int(MacroOption_SHOWLABELS, Live.ShowLabels, Base.ShowLabels);
  group.Int(MacroOption_SHOWTICKS, Live.ShowTicks, Base.ShowTicks);
  group.Int(MacroOption_AUTOGRID, Live.AutoGrid, Base.AutoGrid);
  if (Kind == AxisKind_TwoD || Kind == AxisKind_XY)
    group.Int(MacroOption_ISREVERSED, Live.IsReversed, Base.IsReversed);
  if (Kind != AxisKind_ThreeD)
    group.Double(MacroOption_AXISPOSITION, Live.AxisPosition, Base.AxisPosition, PercentScale);
  group.Int(MacroOption_COORDSCALE, Live.CoordScale, Base.CoordScale);
  // The range and, below, the spacing are written even when they equal the base, which is why this
  // group is never empty. The anchor between them is still compared.
  group.DoubleAlways(MacroOption_RANGEMIN, Live.RangeMin);
  group.DoubleAlways(MacroOption_RANGEMAX, Live.RangeMax);
  group.Double(MacroOption_GRANCHOR, Live.GrAnchor, Base.GrAnchor);
  group.DoubleAlways(MacroOption_GRSPACING, Live.GrSpacing);
  group.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  group.Int(MacroOption_NUMMINORTICKS, Live.NumMinorTicks, Base.NumMinorTicks);
  group.Int(MacroOption_TICKDIRECTION, Live.TickDirection, Base.TickDirection);
  group.Int(MacroOption_AXISCOLOR, Live.AxisColor, Base.AxisColor);
  // The tick label and title helpers get the whole detail and select their own part; the grid line
  // and tick helpers get the part itself, because each serves two of them.
  group.Append(MakeTickLabelGroup(Live, Base, MacroOption_TICKLABEL, Force, Kind));
  group.Append(MakeGridLinesGroup(Live.GridLines, Base.GridLines, MacroOption_GRIDLINES, Force));
  group.Append(MakeGridLinesGroup(Live.MinorGridLines, Base.MinorGridLines,
                                  MacroOption_MINORGRIDLINES, Force));
  group.Append(MakeTicksGroup(Live.Ticks, Base.Ticks, MacroOption_TICKS, Force));
  group.Append(MakeTicksGroup(Live.MinorTicks, Base.MinorTicks, MacroOption_MINORTICKS, Force));
  group.Append(MakeAxisTitleGroup(Live, Base, MacroOption_TITLE, Force));
  return group.Finish();
}

// All five options are compared with the base, so without Force a frame whose ratios match it adds
// nothing to this command. The ratios are passed without a scale.
CompressedMacroCommand_t MakeAxisBoxRatioCommand(const ThreeDAxis_s &Live, const ThreeDAxis_s &Base,
                                                 int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Double(MacroOption_ASPECTRATIOLIMIT, Live.AspectRatioLimit, Base.AspectRatioLimit);
  c.Double(MacroOption_ASPECTRATIORESET, Live.AspectRatioReset, Base.AspectRatioReset);
  c.Double(MacroOption_BOXASPECTRATIOLIMIT, Live.BoxAspectRatioLimit, Base.BoxAspectRatioLimit);
  c.Double(MacroOption_BOXASPECTRATIORESET, Live.BoxAspectRatioReset, Base.BoxAspectRatioReset);
  c.Int(MacroOption_BOXAUTORESET, Live.BoxAutoReset, Base.BoxAutoReset);
  return c.Finish();
}

// Part selects one of two separate commands with the same keyword parameter: the variables return
// early, and the rest never mentions them. A caller that wants the complete 3D axis state has to
// ask for both parts.
CompressedMacroCommand_t MakeThreeDAxisCommand(AxisPart_e Part, const Frame_s &Live,
                                               const Frame_s &Base, int32_t Keyword,
                                               Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  const ThreeDAxis_s &live = Live.ThreeDAxis;
  const ThreeDAxis_s &base = Base.ThreeDAxis;
  if (Part == AxisPart_Variables) {
    c.VarIfSet(MacroOption_XVAR, live.XVar, base.XVar);
    c.VarIfSet(MacroOption_YVAR, live.YVar, base.YVar);
    c.VarIfSet(MacroOption_ZVAR, live.ZVar, base.ZVar);
    return c.Finish();
  }
  // One letter separates the two records: ThreeDAxis holds the variables, edges and depth ratios,
  // while ThreeDAxes is the block with the grid area and the axis details.
  const AxisBlock_s &block = Live.ThreeDAxes;
  const AxisBlock_s &baseBlock = Base.ThreeDAxes;
  c.Append(
      MakeGridAreaGroup(block.GridArea, baseBlock.GridArea, true, MacroOption_GRIDAREA, Force));
  // Written whatever the base holds, while the flat blocks compare their axis mode.
  c.IntAlways(MacroOption_AXISMODE, block.AxisMode);
  // Two fields named DepXToYRatio are written here under different keywords: the block's goes to
  // XYDEPXTOYRATIO and the one of ThreeDAxis to DEPXTOYRATIO. Exchanging them would still compile.
  c.DoubleAlways(MacroOption_XYDEPXTOYRATIO, block.DepXToYRatio);
  c.DoubleAlways(MacroOption_DEPXTOYRATIO, live.DepXToYRatio);
  c.DoubleAlways(MacroOption_DEPXTOZRATIO, live.DepXToZRatio);
  // With automatic reset on, the edges are written like other options, when they differ from the
  // base. With it off they are written in any case, so the chosen edges are stated even if they
  // happen to match the base. Both branches pass the same trailing 1 and must stay alike in that.
  if (live.EdgeAutoReset) {
    c.Int(MacroOption_XEDGE, live.XEdge, base.XEdge, 1);
    c.Int(MacroOption_YEDGE, live.YEdge, base.YEdge, 1);
    c.Int(MacroOption_ZEDGE, live.ZEdge, base.ZEdge, 1);
  } else {
    c.IntAlways(MacroOption_XEDGE, live.XEdge, 1);
    c.IntAlways(MacroOption_YEDGE, live.YEdge, 1);
    c.IntAlways(MacroOption_ZEDGE, live.ZEdge, 1);
  }
  c.Int(MacroOption_EDGEAUTORESET, live.EdgeAutoReset, base.EdgeAutoReset);
  c.Append(MakeAxisDetailGroup(block.XDetail[0], baseBlock.XDetail[0], AxisKind_ThreeD,
                               MacroOption_XDETAIL, 0, Force));
  c.Append(MakeAxisDetailGroup(block.YDetail[0], baseBlock.YDetail[0], AxisKind_ThreeD,
                               MacroOption_YDETAIL, 0, Force));
  // ZDetail is a single record, where X and Y are arrays of which entry 0 is used.
  c.Append(MakeAxisDetailGroup(block.ZDetail, baseBlock.ZDetail, AxisKind_ThreeD,
                               MacroOption_ZDETAIL, 0, Force));
  c.Append(MakeFrameAxisGroup(live, base, MacroOption_FRAMEAXIS, Force));
  return c.Finish();
}

// Split by Part like the 3D command. The variables come from TwoDAxis and everything else from the
// TwoDAxes block, which is why whole frames are passed in.
CompressedMacroCommand_t MakeTwoDAxisCommand(AxisPart_e Part, const Frame_s &Live,
                                             const Frame_s &Base, int32_t Keyword,
                                             Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  if (Part == AxisPart_Variables) {
    c.VarIfSet(MacroOption_XVAR, Live.TwoDAxis.XVar, Base.TwoDAxis.XVar);
    c.VarIfSet(MacroOption_YVAR, Live.TwoDAxis.YVar, Base.TwoDAxis.YVar);
    return c.Finish();
  }
  AppendPlainBlock(c, Live.TwoDAxes, Base.TwoDAxes, Force, AxisKind_TwoD);
  return c.Finish();
}

// Leaves out the axis details, because AppendPlainBlock skips them for this kind. They are made by
// calling MakeAxisDetailGroup with AxisKind_XY and the number of the axis.
CompressedMacroCommand_t MakeXYAxisCommand(const AxisBlock_s &Live, const AxisBlock_s &Base,
                                           int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  AppendPlainBlock(c, Live, Base, Force, AxisKind_XY);
  return c.Finish();
}

// Unlike the XY command, this one carries its X and Y details inside it; the kind passed on keeps
// ISREVERSED out of them.
CompressedMacroCommand_t MakeSketchAxisCommand(const AxisBlock_s &Live, const AxisBlock_s &Base,
                                               int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  AppendPlainBlock(c, Live, Base, Force, AxisKind_Sketch);
  return c.Finish();
}
