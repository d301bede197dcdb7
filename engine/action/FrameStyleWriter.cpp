/*
 * Turns the style of one frame into macro commands and writes them to an open file. The Make
 * functions compare a live style with a base style and build one command or nested group; a
 * setting equal to its base is normally left out unless Force is set. WriteFrameStyle checks its
 * frames and hands them to a FrameWriter, whose Run sends the commands out in a fixed order and
 * stops at the first failed write. WriteFrameLegendCommand takes a shorter path: it reuses the
 * legend and reference group builders to write a single picked object in full.
 */
#include "engine/action/FrameStyleWriter.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/AxisStyleWriters.h"
#include "engine/action/MacroRecord.h"
#include "engine/macro/MacroKeywords.h"

#include <cstdlib>
#include <cstring>

namespace {

// ---- Shared groups -----------------------------------------------------------

CompressedMacroCommand_t MakeContourLegendGroup(const ContourLegend_s &Live,
                                                const ContourLegend_s &Base, int32_t Keyword,
                                                Boolean_t Force) {
  // Built without the Command flag, so the result is a group to be appended to a parent, not a
  // command that can be written alone. Force is passed on to each nested group as well; a nested
  // group built without it would still drop settings equal to the base.
  StyleCommandBuilder g(Keyword, Force);
  g.Int(MacroOption_SHOW, Live.Show, Base.Show);
  g.Int(MacroOption_SHOWHEADER, Live.ShowHeader, Base.ShowHeader);
  g.Double(MacroOption_ROWSPACING, Live.RowSpacing, Base.RowSpacing);
  // The position is passed with PercentScale, while the row spacing above goes out as stored. A
  // reader of the macro has to apply the same scaling per field, so a change here changes the
  // meaning of files already written.
  g.Append(MakeXYPosGroup(Live.XYPos, Base.XYPos, MacroOption_XYPOS, Force, PercentScale));
  g.Int(MacroOption_ISVERTICAL, Live.IsVertical, Base.IsVertical);
  g.Int(MacroOption_OVERLAYBARGRID, Live.OverlayBarGrid, Base.OverlayBarGrid);
  g.Append(MakeTextShapeGroup(Live.TextShape, Base.TextShape, MacroOption_TEXTSHAPE, Force));
  g.Int(MacroOption_TEXTCOLOR, Live.TextColor, Base.TextColor);
  g.Append(MakeTextBoxGroup(Live.Box, Base.Box, MacroOption_BOX, Force));
  g.Append(MakeNumFormatGroup(Live.NumFormat, Base.NumFormat, MacroOption_NUMFORMAT, Force));
  return g.Finish();
}

// Serves both the scatter legend and the XY legend, which share SymbolLegend_s. A field added here
// therefore appears under GLOBALSCATTER and GLOBALXY alike, and in the single-object command of
// MakeFrameLegendCommand.
CompressedMacroCommand_t MakeLegendGroup(const SymbolLegend_s &Live, const SymbolLegend_s &Base,
                                         int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder g(Keyword, Force);
  g.Int(MacroOption_SHOW, Live.Show, Base.Show);
  g.Int(MacroOption_SHOWTEXT, Live.ShowText, Base.ShowText);
  g.Append(MakeTextShapeGroup(Live.TextShape, Base.TextShape, MacroOption_TEXTSHAPE, Force));
  g.Int(MacroOption_TEXTCOLOR, Live.TextColor, Base.TextColor);
  g.Append(MakeTextBoxGroup(Live.Box, Base.Box, MacroOption_BOX, Force));
  g.Double(MacroOption_ROWSPACING, Live.RowSpacing, Base.RowSpacing);
  g.Append(MakeXYPosGroup(Live.XYPos, Base.XYPos, MacroOption_XYPOS, Force, PercentScale));
  return g.Finish();
}

// The three numbers use three conventions: the magnitude is passed unscaled, the angle with
// DegreeScale and the line thickness with PercentScale. The 2D and the 3D vector command both take
// their REFVECTOR group from here.
CompressedMacroCommand_t MakeRefVectorGroup(const RefVector_s &Live, const RefVector_s &Base,
                                            int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder g(Keyword, Force);
  g.Int(MacroOption_SHOW, Live.Show, Base.Show);
  g.Int(MacroOption_COLOR, Live.Color, Base.Color);
  g.Append(MakeXYPosGroup(Live.XYPos, Base.XYPos, MacroOption_XYPOS, Force, PercentScale));
  g.Double(MacroOption_MAGNITUDE, Live.Magnitude, Base.Magnitude);
  g.Double(MacroOption_ANGLE, Live.Angle, Base.Angle, DegreeScale);
  g.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  return g.Finish();
}

// A template because the symbol's type is deduced from the argument and never named here; whatever
// is passed must have each member read below. Live and Base must be of the same type, or deduction
// fails.
template <typename Symbol>
CompressedMacroCommand_t MakeRefScatSymbolGroup(const Symbol &Live, const Symbol &Base,
                                                int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder g(Keyword, Force);
  g.Int(MacroOption_SHOW, Live.Show, Base.Show);
  g.Int(MacroOption_COLOR, Live.Color, Base.Color);
  g.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  g.Int(MacroOption_ISFILLED, Live.IsFilled, Base.IsFilled);
  g.Int(MacroOption_FILLCOLOR, Live.FillColor, Base.FillColor);
  g.Append(MakeXYPosGroup(Live.XYPos, Base.XYPos, MacroOption_XYPOS, Force, PercentScale));
  g.Double(MacroOption_MAGNITUDE, Live.Magnitude, Base.Magnitude);
  g.Append(
      MakeSymbolShapeGroup(Live.SymbolShape, Base.SymbolShape, MacroOption_SYMBOLSHAPE, Force));
  return g.Finish();
}

// The data labels of field plots (WithCells) or of XY plots.
CompressedMacroCommand_t MakeDataLabelsGroup(const DataLabels_s &Live, const DataLabels_s &Base,
                                             int32_t Keyword, Boolean_t Force,
                                             Boolean_t FieldPlot) {
  // FieldPlot picks the variant. With true the group can hold SHOWCELLLABELS but neither SKIPMODE
  // nor DISTANCESKIP; with false it is the other way round. The remaining settings are common to
  // both.
  StyleCommandBuilder g(Keyword, Force);
  g.Int(MacroOption_SHOWNODELABELS, Live.ShowNodeLabels, Base.ShowNodeLabels);
  if (FieldPlot)
    g.Int(MacroOption_SHOWCELLLABELS, Live.ShowCellLabels, Base.ShowCellLabels);
  g.Int(MacroOption_COLOR, Live.Color, Base.Color);
  g.Append(MakeTextShapeGroup(Live.TextShape, Base.TextShape, MacroOption_TEXTSHAPE, Force));
  g.Append(MakeNumFormatGroup(Live.NumFormat, Base.NumFormat, MacroOption_NUMFORMAT, Force));
  g.Int(MacroOption_INCLUDEBOX, Live.IncludeBox, Base.IncludeBox);
  g.Int(MacroOption_NODELABELTYPE, Live.NodeLabelType, Base.NodeLabelType);
  // The label variable goes through VarIfSet, as the contour, vector and scatter variables do,
  // rather than through Int, because a variable number can be unset and then has no value worth
  // naming.
  g.VarIfSet(MacroOption_NODELABELVAR, Live.NodeLabelVar, Base.NodeLabelVar);
  if (!FieldPlot) {
    g.Int(MacroOption_SKIPMODE, Live.SkipMode, Base.SkipMode);
    // No base is passed, so the distance is written whether or not it differs from the base. As a
    // result the XY data label group has content even when all its other settings match.
    g.DoubleAlways(MacroOption_DISTANCESKIP, Live.DistanceSkip, PercentScale);
  }
  g.Int(MacroOption_INDEXSKIP, Live.IndexSkip, Base.IndexSkip);
  return g.Finish();
}

// ---- Writing -------------------------------------------------------------------

struct FrameWriter {
  // The members are filled by position in WriteFrameStyle, so their order must match the braces
  // there. The writer owns none of them: the file stays open afterwards, and both frames and the
  // options must outlive the call to Run.
  FILE *File;
  Frame_s *Frame;
  // The style that Frame is compared with. It is dereferenced without a check in the methods
  // below, which is why WriteFrameStyle refuses a null base before making the writer.
  const Frame_s *Base;
  const StyleWriteOptions &Options;

  // With factory defaults included, settings equal to the base are written too, so the output no
  // longer depends on the reader starting from the same base. Without it, only differences and the
  // always-written settings appear.
  Boolean_t Force() const { return Options.Has(StyleWrite_IncludeFactoryDefaults); }
  Boolean_t Compress() const { return Options.Has(StyleWrite_Compress); }
  // Takes over the command: callers do not free what they passed here, even on failure, and free
  // only commands they have not handed over yet. A null command is accepted, since a builder can
  // return null when nothing differs from the base.
  Boolean_t Flush(CompressedMacroCommand_t Command) const {
    return FlushStyleCommand(File, Command, Compress());
  }

  // Having nothing to write counts as success, because a false result would stop the whole style.
  // That covers the option being off, a contour variable of -1 (none chosen) and an empty level
  // list. With levels 0.1, 0.2 and 0.3 and a variable set, the call below gets a count of 3 and a
  // pointer to the first.
  Boolean_t ContourLevels() const {
    if (!Options.Has(StyleWrite_IncludeContourLevels) || Frame->GlobalContour.Var == -1 ||
        Frame->LevelValues.empty())
      return true;
    return WriteContourLevels(File, int32_t(Frame->LevelValues.size()), Frame->LevelValues.data(),
                              Compress());
  }

  // FRAMEMODE and FRAMENAME are plain values of their majors ("@M=v"). A
  // frame with data writes its mode whatever it is: reading the data set
  // gives the frame the mode of the data, so the factory's sketch mode must
  // be named to come back.
  Boolean_t ModeAndName() const {
    // Both strings start as null and are filled by the TackOn calls, which may leave the mode null
    // when it equals the base, nothing is forced and the frame has no data.
    char *mode = nullptr;
    TackOnStyleInt(&mode, Frame->FrameMode, MacroOption_FRAMEMODE, 0, Base->FrameMode,
                   Force() || Frame->DataSet != nullptr);
    char *name = nullptr;
    // A frame read back is named by its place ("Frame 002") unless the file
    // names it: an empty name is written too.
    TackOnStyleText(&name, Frame->Name, "Frame", MacroOption_FRAMENAME, true);
    // The mode goes out before the name. Both strings exist by now, so when the first write fails
    // the name has not been handed to Flush and must be freed here, or it leaks.
    if (!Flush(mode)) {
      std::free(name);
      return false;
    }
    return Flush(name);
  }

  // Writes one set as the value of its major keyword. A null or empty set writes nothing and still
  // succeeds, so the reader keeps whatever set it has by then.
  Boolean_t ActiveSet(int32_t Major, const Set_s *Set) const {
    if (!Set || IsEmpty(Set))
      return true;
    char *cmd = nullptr;
    TackOnStyleSet(&cmd, Set, Major);
    return Flush(cmd);
  }

  // Writes the settings shared by 2D and 3D field plots as one short-circuit chain: the first
  // failure skips the rest, and what was written before it stays in the file. Hand-placed contour
  // labels are written only when automatic labels are off; with them on, that term is false and
  // the chain moves on. The final true asks for the IJK group of the blanking command, which XY
  // plots leave out.
  Boolean_t FieldPlot() const {
    const FrameStyle_s &f = *Frame;
    const FrameStyle_s &b = *Base;
    const Boolean_t force = Force();
    if (!ActiveSet(MacroOption_ACTIVEFIELDZONES, Frame->ActiveFieldZones) ||
        !Flush(MakeGlobalContourCommand(f.GlobalContour, b.GlobalContour, MacroOption_GLOBALCONTOUR,
                                        force)) ||
        !WriteContourLegendSupplement(File, f.GlobalContour, Compress()) ||
        (!f.GlobalContour.Labels.GenerateAutoLabels &&
         !WriteFrameContourLabels(File, Frame, Compress())) ||
        !ContourLevels() ||
        !Flush(MakeGlobalVectorCommand(f.GlobalThreeDVector, b.GlobalThreeDVector,
                                       MacroOption_GLOBALTHREEDVECTOR, force)) ||
        !Flush(MakeGlobalVectorCommand(f.GlobalTwoDVector, b.GlobalTwoDVector,
                                       MacroOption_GLOBALTWODVECTOR, force)) ||
        !Flush(MakeGlobalScatterCommand(f.GlobalScatter, b.GlobalScatter, MacroOption_GLOBALSCATTER,
                                        force)) ||
        !Flush(MakeBlankingCommand(f.Blanking, b.Blanking, MacroOption_BLANKING, force, true)) ||
        !WriteFrameStreamtraces(File, Frame, Compress()))
      return false;
    // The streamtraces themselves went out as the last link of the chain above; their common
    // settings follow here. The result of this last write is the result of the whole method.
    return Flush(
        MakeGlobalStreamCommand(f.GlobalStream, b.GlobalStream, MacroOption_GLOBALSTREAM, force));
  }

  // Deletes the reader's XY maps before naming the active ones and before Run writes the object
  // styles. If the deletion came later, it would remove the maps this file had just defined.
  Boolean_t XYPlot() const {
    char *cmd = nullptr;
    TackOnCommand(&cmd, MacroAction_DELETEXYMAPS, 1, false);
    if (!Flush(cmd) || !ActiveSet(MacroOption_ACTIVEXYMAPS, Frame->ActiveXYMaps))
      return false;
    return Flush(MakeGlobalXYCommand(Frame->GlobalXY, Base->GlobalXY, MacroOption_GLOBALXY,
                                     Force())) &&
           Flush(MakeBlankingCommand(Frame->Blanking, Base->Blanking, MacroOption_BLANKING, Force(),
                                     false));
  }

  // The variables, the view fit when they were written, then the rest.
  Boolean_t SplitAxes(CompressedMacroCommand_t Variables, CompressedMacroCommand_t Rest) const {
    // Noted before the variables command is handed over, since the pointer must not be used after
    // Flush. A null command means no axis variable had to be written, so the view needs no fit.
    const Boolean_t fit = Variables != nullptr;
    if (!Flush(Variables)) {
      // The caller built both commands before this method ran, so each early return has to free
      // the one that has not been flushed.
      std::free(Rest);
      return false;
    }
    // The fit must stand between the two halves. New axis variables change the extent of the data,
    // and the ranges in the second half have to come after the fit, or the fit would override
    // them.
    if (fit && !WriteViewFitCommand(File, Compress())) {
      std::free(Rest);
      return false;
    }
    return Flush(Rest);
  }

  // Chooses the axis command by frame mode. The 3D and 2D axes assign variables and so go through
  // SplitAxes in two parts; the XY and sketch axes are one command each, with no view fit. An
  // unknown mode writes nothing and succeeds.
  Boolean_t Axes() const {
    const Boolean_t force = Force();
    switch (Frame->FrameMode) {
    case Frame_ThreeD:
      return SplitAxes(
          MakeThreeDAxisCommand(AxisPart_Variables, *Frame, *Base, MacroOption_THREEDAXIS, force),
          MakeThreeDAxisCommand(AxisPart_Rest, *Frame, *Base, MacroOption_THREEDAXIS, force));
    case Frame_TwoD:
      return SplitAxes(
          MakeTwoDAxisCommand(AxisPart_Variables, *Frame, *Base, MacroOption_TWODAXIS, force),
          MakeTwoDAxisCommand(AxisPart_Rest, *Frame, *Base, MacroOption_TWODAXIS, force));
    case Frame_XY:
      return Flush(MakeXYAxisCommand(Frame->XYAxes, Base->XYAxes, MacroOption_XYAXIS, force));
    case Frame_Sketch:
      return Flush(MakeSketchAxisCommand(Frame->SketchAxes, Base->SketchAxes,
                                         MacroOption_SKETCHAXIS, force));
    default:
      return true;
    }
  }

  // Sets the order of the whole style. For a 3D frame it is: frame layout, axis box ratio, mode
  // and name, field plot settings, object styles, axis variables, view fit, the rest of the axes,
  // the 3D settings and last the field layers. A sketch frame goes from the name straight to the
  // object styles and the sketch axes. Each step runs only if the ones before it succeeded.
  Boolean_t Run() const {
    const Boolean_t force = Force();
    // These two commands go out for every frame mode and before the plot style option is looked
    // at. The box ratio is therefore written under THREEDAXIS even for a 2D, XY or sketch frame,
    // if its builder finds something to write.
    if (!Flush(MakeFrameLayoutCommand(Frame->FrameLayout, Base->FrameLayout,
                                      MacroOption_FRAMELAYOUT, force, false)) ||
        !Flush(MakeAxisBoxRatioCommand(Frame->ThreeDAxis, Base->ThreeDAxis, MacroOption_THREEDAXIS,
                                       force)))
      return false;
    // Without the plot style, only streamtraces and contour levels can follow, each under its own
    // option. If the stream option is off, the first operand is true and the levels still get
    // their turn; if writing the streams fails, the levels are skipped.
    if (!Options.Has(StyleWrite_IncludePlotStyle))
      return (!Options.Has(StyleWrite_IncludeStreamPositions) ||
              WriteFrameStreamtraces(File, Frame, Compress())) &&
             ContourLevels();
    if (!ModeAndName())
      return false;
    // Read after the mode command has been written, so the mode-dependent commands below follow
    // the FRAMEMODE that a reader applies to them.
    const FrameMode_e mode = Frame->FrameMode;
    if ((mode == Frame_ThreeD || mode == Frame_TwoD) && !FieldPlot())
      return false;
    if (mode == Frame_XY && !XYPlot())
      return false;
    // Object styles come after the field or XY settings and before the axes. In an XY plot this
    // places them after the map deletion.
    if (!WriteObjectStyles(File, Frame, force, Compress()) || !Axes())
      return false;
    // The 3D settings hold the view angles and the eye distance. They follow Axes, and so also the
    // view fit, which could otherwise replace the view they restore.
    if (mode == Frame_ThreeD &&
        !Flush(MakeGlobalThreeDCommand(Frame->GlobalThreeD, Base->GlobalThreeD,
                                       MacroOption_GLOBALTHREED, force)))
      return false;
    if (mode == Frame_ThreeD || mode == Frame_TwoD)
      return Flush(MakeFieldLayersCommand(Frame->FieldLayers, Base->FieldLayers,
                                          MacroOption_FIELDLAYERS, force));
    if (mode == Frame_XY)
      return Flush(
          MakeXYLayersCommand(Frame->XYLayers, Base->XYLayers, MacroOption_XYLAYERS, force));
    // Reached by sketch frames and any other mode, which have no layer command.
    return true;
  }
};

} // namespace

// The Command flag marks a command of its own, unlike the nested groups above. NoHeaderColor
// exists for callers that must leave the header colour out; the frame style writer passes false.
CompressedMacroCommand_t MakeFrameLayoutCommand(const FrameLayout_s &Live,
                                                const FrameLayout_s &Base, int32_t Keyword,
                                                Boolean_t Force, Boolean_t NoHeaderColor) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Int(MacroOption_SHOWBORDER, Live.ShowBorder, Base.ShowBorder);
  c.Int(MacroOption_SHOWHEADER, Live.ShowHeader, Base.ShowHeader);
  c.Int(MacroOption_ISTRANSPARENT, Live.IsTransparent, Base.IsTransparent);
  c.Int(MacroOption_BACKGROUNDCOLOR, Live.BackgroundColor, Base.BackgroundColor);
  // Written without a base, so unless the caller suppresses it the header colour is named even
  // when it equals the default. The layout command of a normal style therefore has content.
  if (!NoHeaderColor)
    c.IntAlways(MacroOption_HEADERCOLOR, Live.HeaderColor);
  c.Int(MacroOption_HEADERFONT, Live.HeaderFont, Base.HeaderFont);
  c.Double(MacroOption_BORDERTHICKNESS, Live.BorderThickness, Base.BorderThickness, PercentScale);
  // Only the live position is handed over, so this function makes no comparison of the frame's
  // place and size with the base.
  TackOnFramePosition(c, Live.Position);
  return c.Finish();
}

// Each layer switch is compared on its own. If only ShowMesh differs from the base and Force is
// off, the command holds SHOWMESH alone, and the reader keeps its other switches.
CompressedMacroCommand_t MakeFieldLayersCommand(const FieldLayers_s &Live,
                                                const FieldLayers_s &Base, int32_t Keyword,
                                                Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Int(MacroOption_TWODDRAWORDER, Live.TwoDDrawOrder, Base.TwoDDrawOrder);
  c.Int(MacroOption_SHOWMESH, Live.ShowMesh, Base.ShowMesh);
  c.Int(MacroOption_SHOWCONTOUR, Live.ShowContour, Base.ShowContour);
  c.Int(MacroOption_SHOWVECTOR, Live.ShowVector, Base.ShowVector);
  c.Int(MacroOption_SHOWSCATTER, Live.ShowScatter, Base.ShowScatter);
  c.Int(MacroOption_SHOWSHADE, Live.ShowShade, Base.ShowShade);
  c.Int(MacroOption_SHOWBOUNDARY, Live.ShowBoundary, Base.ShowBoundary);
  return c.Finish();
}

// The XY counterpart of the field layers. Run writes it last for XY frames, after the maps and
// axes.
CompressedMacroCommand_t MakeXYLayersCommand(const XYLayers_s &Live, const XYLayers_s &Base,
                                             int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Int(MacroOption_SHOWLINES, Live.ShowLines, Base.ShowLines);
  c.Int(MacroOption_SHOWSYMBOLS, Live.ShowSymbols, Base.ShowSymbols);
  c.Int(MacroOption_SHOWBARCHARTS, Live.ShowBarCharts, Base.ShowBarCharts);
  c.Int(MacroOption_SHOWERRORBARS, Live.ShowErrorBars, Base.ShowErrorBars);
  return c.Finish();
}

CompressedMacroCommand_t MakeGlobalContourCommand(const GlobalContour_s &Live,
                                                  const GlobalContour_s &Base, int32_t Keyword,
                                                  Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  // The variable leads the command, ahead of the labels, legend and colour settings that apply to
  // it.
  c.VarIfSet(MacroOption_VAR, Live.Var, Base.Var);
  // Each subgroup has its own builder, which must be finished before it is appended to its parent.
  // The groups are LABELS, LEGEND, FLOODCUTOFF, COLORMAPFILTER and CONTOURLINESTYLE, in that
  // order. The levels are not among them; FrameWriter writes those separately.
  StyleCommandBuilder labels(MacroOption_LABELS, Force);
  const auto &ll = Live.Labels;
  const auto &bl = Base.Labels;
  labels.Int(MacroOption_SHOW, ll.Show, bl.Show);
  labels.Int(MacroOption_GENERATEAUTOLABELS, ll.GenerateAutoLabels, bl.GenerateAutoLabels);
  labels.Int(MacroOption_ALIGNAUTOLABELS, ll.AlignAutoLabels, bl.AlignAutoLabels);
  labels.Int(MacroOption_LABELWITHVALUE, ll.LabelWithValue, bl.LabelWithValue);
  labels.Int(MacroOption_AUTOLEVELSKIP, ll.AutoLevelSkip, bl.AutoLevelSkip);
  labels.Double(MacroOption_AUTOLABELSPACING, ll.AutoLabelSpacing, bl.AutoLabelSpacing,
                PercentScale);
  labels.Append(MakeTextShapeGroup(ll.TextShape, bl.TextShape, MacroOption_TEXTSHAPE, Force));
  labels.Int(MacroOption_COLOR, ll.Color, bl.Color);
  labels.Int(MacroOption_ISFILLED, ll.IsFilled, bl.IsFilled);
  labels.Int(MacroOption_FILLCOLOR, ll.FillColor, bl.FillColor);
  labels.Double(MacroOption_MARGIN, ll.Margin, bl.Margin, PercentScale);
  labels.Append(MakeNumFormatGroup(ll.NumFormat, bl.NumFormat, MacroOption_NUMFORMAT, Force));
  c.Append(labels.Finish());
  c.Append(MakeContourLegendGroup(Live.Legend, Base.Legend, MacroOption_LEGEND, Force));
  StyleCommandBuilder cutoff(MacroOption_FLOODCUTOFF, Force);
  cutoff.Double(MacroOption_RANGEMIN, Live.FloodCutoff.RangeMin, Base.FloodCutoff.RangeMin);
  cutoff.Double(MacroOption_RANGEMAX, Live.FloodCutoff.RangeMax, Base.FloodCutoff.RangeMax);
  cutoff.Int(MacroOption_INCLUDE, Live.FloodCutoff.Include, Base.FloodCutoff.Include);
  c.Append(cutoff.Finish());
  StyleCommandBuilder filter(MacroOption_COLORMAPFILTER, Force);
  const auto &lf = Live.ColorMapFilter;
  const auto &bf = Base.ColorMapFilter;
  filter.Int(MacroOption_REVERSESPECTRUM, lf.ReverseSpectrum, bf.ReverseSpectrum);
  // Nested two deep: ZEBRA is finished into COLORMAPFILTER, which is then finished into the
  // contour command. It has to be appended before filter.Finish is called, or it is lost.
  StyleCommandBuilder zebra(MacroOption_ZEBRA, Force);
  zebra.Int(MacroOption_INCLUDE, lf.Zebra.Include, bf.Zebra.Include);
  zebra.Int(MacroOption_ISTRANSPARENT, lf.Zebra.IsTransparent, bf.Zebra.IsTransparent);
  zebra.Int(MacroOption_COLOR, lf.Zebra.Color, bf.Zebra.Color);
  filter.Append(zebra.Finish());
  filter.Int(MacroOption_SPECTRUMCYCLES, lf.SpectrumCycles, bf.SpectrumCycles);
  c.Append(filter.Finish());
  StyleCommandBuilder lines(MacroOption_CONTOURLINESTYLE, Force);
  const auto &ls = Live.ContourLineStyle;
  const auto &bs = Base.ContourLineStyle;
  lines.Int(MacroOption_CONTOURLINEMODE, ls.ContourLineMode, bs.ContourLineMode);
  lines.Int(MacroOption_LINESKIP, ls.LineSkip, bs.LineSkip);
  lines.Double(MacroOption_PATTERNLENGTH, ls.PatternLength, bs.PatternLength, PercentScale);
  c.Append(lines.Finish());
  return c.Finish();
}

// Shared by the 2D and 3D vector settings, which have the same type. Keyword does more than name
// the command: it also decides whether a W variable can be written.
CompressedMacroCommand_t MakeGlobalVectorCommand(const GlobalVector_s &Live,
                                                 const GlobalVector_s &Base, int32_t Keyword,
                                                 Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.VarIfSet(MacroOption_UVAR, Live.UVar, Base.UVar);
  c.VarIfSet(MacroOption_VVAR, Live.VVar, Base.VVar);
  // Only the 3D command carries a W variable. A 2D style may still hold a WVar value, but it is
  // not written.
  if (Keyword == MacroOption_GLOBALTHREEDVECTOR)
    c.VarIfSet(MacroOption_WVAR, Live.WVar, Base.WVar);
  c.Double(MacroOption_RELATIVELENGTH, Live.RelativeLength, Base.RelativeLength);
  c.Double(MacroOption_UNIFORMLENGTH, Live.UniformLength, Base.UniformLength, PercentScale);
  c.Int(MacroOption_USERELATIVE, Live.UseRelative, Base.UseRelative);
  c.Int(MacroOption_RELATIVELENGTHINGRIDUNITS, Live.RelativeLengthInGridUnits,
        Base.RelativeLengthInGridUnits);
  c.Double(MacroOption_HEADSIZEASFRACTION, Live.HeadSizeAsFraction, Base.HeadSizeAsFraction);
  c.Double(MacroOption_HEADSIZEINFRAMEUNITS, Live.HeadSizeInFrameUnits, Base.HeadSizeInFrameUnits,
           PercentScale);
  c.Int(MacroOption_SIZEHEADBYFRACTION, Live.SizeHeadByFraction, Base.SizeHeadByFraction);
  c.Double(MacroOption_ARROWHEADANGLE, Live.ArrowheadAngle, Base.ArrowheadAngle, DegreeScale);
  c.Append(MakeRefVectorGroup(Live.RefVector, Base.RefVector, MacroOption_REFVECTOR, Force));
  return c.Finish();
}

// Holds the scatter settings that belong to the frame as a whole, with the legend, the reference
// symbol and the field-plot form of the data labels (the final true) as nested groups.
CompressedMacroCommand_t MakeGlobalScatterCommand(const GlobalScatter_s &Live,
                                                  const GlobalScatter_s &Base, int32_t Keyword,
                                                  Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.VarIfSet(MacroOption_VAR, Live.Var, Base.Var);
  c.Double(MacroOption_RELATIVESIZE, Live.RelativeSize, Base.RelativeSize);
  c.Int(MacroOption_RELATIVESIZEINGRIDUNITS, Live.RelativeSizeInGridUnits,
        Base.RelativeSizeInGridUnits);
  c.Append(MakeLegendGroup(Live.Legend, Base.Legend, MacroOption_LEGEND, Force));
  c.Append(MakeRefScatSymbolGroup(Live.RefScatSymbol, Base.RefScatSymbol, MacroOption_REFSCATSYMBOL,
                                  Force));
  c.Append(
      MakeDataLabelsGroup(Live.DataLabels, Base.DataLabels, MacroOption_DATALABELS, Force, true));
  c.Int(MacroOption_BASEFONT, Live.BaseFont, Base.BaseFont);
  return c.Finish();
}

// WithIJK adds the index blanking group ahead of the value blanking group. Field plots pass true
// and XY plots false, so an XY style never names IJK settings even if the frame holds some.
CompressedMacroCommand_t MakeBlankingCommand(const Blanking_s &Live, const Blanking_s &Base,
                                             int32_t Keyword, Boolean_t Force, Boolean_t WithIJK) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  if (WithIJK) {
    StyleCommandBuilder ijk(MacroOption_IJK, Force);
    // These short names live only in this block; l and b are declared again below for the value
    // blanking, which has a different type.
    const auto &l = Live.IJK;
    const auto &b = Base.IJK;
    ijk.Int(MacroOption_INCLUDE, l.Include, b.Include);
    ijk.Int(MacroOption_IJKBLANKMODE, l.IJKBlankMode, b.IJKBlankMode);
    ijk.Double(MacroOption_IMINFRACT, l.IMinFract, b.IMinFract, PercentScale);
    ijk.Double(MacroOption_JMINFRACT, l.JMinFract, b.JMinFract, PercentScale);
    ijk.Double(MacroOption_KMINFRACT, l.KMinFract, b.KMinFract, PercentScale);
    ijk.Double(MacroOption_IMAXFRACT, l.IMaxFract, b.IMaxFract, PercentScale);
    ijk.Double(MacroOption_JMAXFRACT, l.JMaxFract, b.JMaxFract, PercentScale);
    ijk.Double(MacroOption_KMAXFRACT, l.KMaxFract, b.KMaxFract, PercentScale);
    // The zone is an index that can be unset, so it is written the way variable numbers are.
    ijk.VarIfSet(MacroOption_ZONE, l.Zone, b.Zone);
    c.Append(ijk.Finish());
  }
  StyleCommandBuilder value(MacroOption_VALUE, Force);
  const ValueBlanking_s &l = Live.Value;
  const ValueBlanking_s &b = Base.Value;
  value.Int(MacroOption_INCLUDE, l.Include, b.Include);
  value.Int(MacroOption_CUTBELOW, l.CutBelow, b.CutBelow);
  value.Int(MacroOption_VALUEBLANKMODE, l.ValueBlankMode, b.ValueBlankMode);
  value.Double(MacroOption_VALUECUTOFF, l.ValueCutoff, b.ValueCutoff);
  value.VarIfSet(MacroOption_VAR, l.Var, b.Var);
  c.Append(value.Finish());
  return c.Finish();
}

// Only the common streamtrace settings. The traces are written by WriteFrameStreamtraces, which
// FrameWriter calls just before this command.
CompressedMacroCommand_t MakeGlobalStreamCommand(const GlobalStream_s &Live,
                                                 const GlobalStream_s &Base, int32_t Keyword,
                                                 Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Int(MacroOption_SHOW, Live.Show, Base.Show);
  StyleCommandBuilder term(MacroOption_TERMLINE, Force);
  const auto &lt = Live.TermLine;
  const auto &bt = Base.TermLine;
  term.Int(MacroOption_SHOW, lt.Show, bt.Show);
  term.Int(MacroOption_ISACTIVE, lt.IsActive, bt.IsActive);
  term.Int(MacroOption_COLOR, lt.Color, bt.Color);
  term.Int(MacroOption_LINEPATTERN, lt.LinePattern, bt.LinePattern);
  term.Double(MacroOption_PATTERNLENGTH, lt.PatternLength, bt.PatternLength, PercentScale);
  term.Double(MacroOption_LINETHICKNESS, lt.LineThickness, bt.LineThickness, PercentScale);
  c.Append(term.Finish());
  // The timing group mixes units: the mark size is passed with PercentScale, while the delta,
  // start and end times are passed as stored.
  StyleCommandBuilder timing(MacroOption_STREAMTIMING, Force);
  const auto &lm = Live.StreamTiming;
  const auto &bm = Base.StreamTiming;
  timing.Int(MacroOption_DOTIMEMARKS, lm.DoTimeMarks, bm.DoTimeMarks);
  timing.Int(MacroOption_DOTIMEDASHES, lm.DoTimeDashes, bm.DoTimeDashes);
  timing.Int(MacroOption_MARKCOLOR, lm.MarkColor, bm.MarkColor);
  timing.Double(MacroOption_MARKSIZE, lm.MarkSize, bm.MarkSize, PercentScale);
  timing.Double(MacroOption_DELTATIME, lm.DeltaTime, bm.DeltaTime);
  timing.Double(MacroOption_STARTTIME, lm.StartTime, bm.StartTime);
  timing.Double(MacroOption_ENDTIME, lm.EndTime, bm.EndTime);
  timing.Append(MakeSymbolShapeGroup(lm.MarkSymbol, bm.MarkSymbol, MacroOption_MARKSYMBOL, Force));
  timing.Int(MacroOption_DASHSKIP, lm.DashSkip, bm.DashSkip);
  c.Append(timing.Finish());
  c.Int(MacroOption_ADDARROWS, Live.AddArrows, Base.AddArrows);
  c.Double(MacroOption_CELLFRACTION, Live.CellFraction, Base.CellFraction);
  c.Double(MacroOption_MINCELLFRACTION, Live.MinCellFraction, Base.MinCellFraction);
  c.Double(MacroOption_ARROWHEADSIZE, Live.ArrowheadSize, Base.ArrowheadSize, PercentScale);
  c.Double(MacroOption_RODRIBBONWIDTH, Live.RodRibbonWidth, Base.RodRibbonWidth);
  c.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  c.Int(MacroOption_NUMRODPOINTS, Live.NumRodPoints, Base.NumRodPoints);
  c.Int(MacroOption_MAXSTEPS, Live.MaxSteps, Base.MaxSteps);
  c.Int(MacroOption_ARROWHEADSPACING, Live.ArrowheadSpacing, Base.ArrowheadSpacing);
  c.Int(MacroOption_COLOR, Live.Color, Base.Color);
  return c.Finish();
}

// Writes the 3D view and lighting settings. The angles are passed with DegreeScale, the box
// padding with PercentScale, and the clip, distance and lift values unscaled.
CompressedMacroCommand_t MakeGlobalThreeDCommand(const GlobalThreeD_s &Live,
                                                 const GlobalThreeD_s &Base, int32_t Keyword,
                                                 Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Int(MacroOption_SORTMODE, Live.SortMode, Base.SortMode);
  c.Double(MacroOption_AXISBOXPADDING, Live.AxisBoxPadding, Base.AxisBoxPadding, PercentScale);
  // The live value stands in as its own base and the force argument is a literal true, so the axis
  // scale factors are written whatever the base holds. The rotation origin below is handled the
  // same way. A 3D frame therefore names both even if all its other settings match the base.
  c.Append(MakeXYZGroup(Live.AxisScaleFact, Live.AxisScaleFact, MacroOption_AXISSCALEFACT, true,
                        1.0, true));
  c.Append(MakeXYZGroup(Live.RotateOrigin, Live.RotateOrigin, MacroOption_ROTATEORIGIN, true, 1.0,
                        true));
  c.Int(MacroOption_DRAWINPERSPECTIVE, Live.DrawInPerspective, Base.DrawInPerspective);
  c.Int(MacroOption_CLIPZ, Live.ClipZ, Base.ClipZ);
  c.Double(MacroOption_ZMINCLIP, Live.ZMinClip, Base.ZMinClip);
  c.Double(MacroOption_ZMAXCLIP, Live.ZMaxClip, Base.ZMaxClip);
  c.Append(MakeXYZGroup(Live.LightSourceDirection, Base.LightSourceDirection,
                        MacroOption_LIGHTSOURCEDIRECTION, Force, 1.0, true));
  c.Double(MacroOption_PSIANGLE, Live.PsiAngle, Base.PsiAngle, DegreeScale);
  c.Double(MacroOption_THETAANGLE, Live.ThetaAngle, Base.ThetaAngle, DegreeScale);
  c.Double(MacroOption_ALPHAANGLE, Live.AlphaAngle, Base.AlphaAngle, DegreeScale);
  c.Double(MacroOption_EYEDISTANCE, Live.EyeDistance, Base.EyeDistance);
  c.Double(MacroOption_SCREENDISTANCERATIO, Live.ScreenDistanceRatio, Base.ScreenDistanceRatio);
  c.Int(MacroOption_PRESERVESCREENDISTANCE, Live.PreserveScreenDistance,
        Base.PreserveScreenDistance);
  c.Double(MacroOption_GEOMLIFTFRACTION, Live.GeomLiftFraction, Base.GeomLiftFraction);
  c.Double(MacroOption_SCATTERLIFTFRACTION, Live.ScatterLiftFraction, Base.ScatterLiftFraction);
  c.Double(MacroOption_VECTORLIFTFRACTION, Live.VectorLiftFraction, Base.VectorLiftFraction);
  // Origin and normal are compared separately, so moving the slice without turning it can give a
  // SLICE group with ORIGIN alone.
  StyleCommandBuilder slice(MacroOption_SLICE, Force);
  slice.Append(
      MakeXYZGroup(Live.Slice.Origin, Base.Slice.Origin, MacroOption_ORIGIN, Force, 1.0, true));
  slice.Append(
      MakeXYZGroup(Live.Slice.Normal, Base.Slice.Normal, MacroOption_NORMAL, Force, 1.0, true));
  c.Append(slice.Finish());
  // The transform corners use the same group builder as the legend positions, but with a scale of
  // 1.0, so they go out as stored instead of as percentages.
  c.Append(
      MakeXYPosGroup(Live.TransformMin, Base.TransformMin, MacroOption_TRANSFORMMIN, Force, 1.0));
  c.Append(
      MakeXYPosGroup(Live.TransformMax, Base.TransformMax, MacroOption_TRANSFORMMAX, Force, 1.0));
  return c.Finish();
}

// Passing false to the data label builder selects the XY form, with its skip mode and distance and
// without cell labels.
CompressedMacroCommand_t MakeGlobalXYCommand(const GlobalXY_s &Live, const GlobalXY_s &Base,
                                             int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
  c.Append(
      MakeDataLabelsGroup(Live.DataLabels, Base.DataLabels, MacroOption_DATALABELS, Force, false));
  c.Append(MakeLegendGroup(Live.Legend, Base.Legend, MacroOption_LEGEND, Force));
  return c.Finish();
}

namespace {

// Builds the command for one picked legend or reference object. The live group is passed as both
// Live and Base, which works only because Force is on: without it each setting would equal its
// base and be dropped.
CompressedMacroCommand_t MakeFrameLegendCommand(const Frame_s &F, int32_t PickKind) {
  constexpr Boolean_t Force = true; // the base values below are never compared
  const Boolean_t threeD = F.FrameMode == Frame_ThreeD;
  // Any mode other than 3D falls back to the 2D vector settings. The keyword in the reference
  // vector case makes the same choice and must stay in step, or one set of values would be written
  // under the other's name.
  const GlobalVector_s &vector = threeD ? F.GlobalThreeDVector : F.GlobalTwoDVector;
  // Wraps a group in its parent command, so a scatter legend comes out as GLOBALSCATTER holding
  // LEGEND. Force is a constant expression, so the lambda can use it without a capture.
  auto command = [](int32_t Keyword, CompressedMacroCommand_t Group) {
    StyleCommandBuilder c(Keyword, Force, StyleCommandBuilder::Command);
    c.Append(Group);
    return c.Finish();
  };
  switch (PickKind) {
  case PickObject_ContourLegend:
    return command(MacroOption_GLOBALCONTOUR,
                   MakeContourLegendGroup(F.GlobalContour.Legend, F.GlobalContour.Legend,
                                          MacroOption_LEGEND, Force));
  case PickObject_ScatterLegend:
    return command(MacroOption_GLOBALSCATTER,
                   MakeLegendGroup(F.GlobalScatter.Legend, F.GlobalScatter.Legend,
                                   MacroOption_LEGEND, Force));
  case PickObject_XYLegend:
    return command(MacroOption_GLOBALXY, MakeLegendGroup(F.GlobalXY.Legend, F.GlobalXY.Legend,
                                                         MacroOption_LEGEND, Force));
  case PickObject_ReferenceVector:
    return command(threeD ? MacroOption_GLOBALTHREEDVECTOR : MacroOption_GLOBALTWODVECTOR,
                   MakeRefVectorGroup(vector.RefVector, vector.RefVector, MacroOption_REFVECTOR,
                                      Force));
  case PickObject_ReferenceScatterSymbol:
    return command(MacroOption_GLOBALSCATTER,
                   MakeRefScatSymbolGroup(F.GlobalScatter.RefScatSymbol,
                                          F.GlobalScatter.RefScatSymbol,
                                          MacroOption_REFSCATSYMBOL, Force));
  default:
    // Null tells the caller that this kind of object has no legend command.
    return nullptr;
  }
}

} // namespace

// Returns false for a null frame, for a pick kind without a legend command and for a failed write;
// the caller cannot tell these apart. In the first two cases nothing reaches the file.
Boolean_t WriteFrameLegendCommand(FILE *File, const Frame_s *Frame, int32_t PickKind,
                                  Boolean_t Compress) {
  if (!Frame)
    return false;
  CompressedMacroCommand_t command = MakeFrameLegendCommand(*Frame, PickKind);
  return command && FlushStyleCommand(File, command, Compress);
}

// Both frames are required, and a null one gives false before anything is written. The writer is a
// temporary that holds a reference to Options, which is fine because Run finishes within the same
// statement. After a false result from Run the file may hold the commands written before the
// failure.
Boolean_t WriteFrameStyle(FILE *File, Frame_s *Frame, const Frame_s *BaseFrame,
                          const StyleWriteOptions &Options) {
  if (!Frame || !BaseFrame)
    return false;
  return FrameWriter{File, Frame, BaseFrame, Options}.Run();
}
