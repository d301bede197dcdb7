// The per-object part of a frame's style: one $!FIELD [n] per zone, one
// $!XYMAP [n] per map and one $!XYAXIS per XY axis that a map uses.
#include "engine/action/AxisStyleWriters.h"
#include "engine/action/FrameStyleWriter.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/templates/FrameTemplates.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The SkipMode under which Skipping is a frame fraction and is written as percent.
constexpr int32_t SkipMode_ByFrameUnits = 1;

// Starts Major [Object + 1] in *Command; returns the prefix length.
size_t StartObjectSetCommand(int32_t Object, Set_s *Scratch, int32_t Major, char **Command) {
  // The same set serves one object after another, so the previous object must be cleared out
  // first.
  ClearSet(Scratch);
  AddToSet(Scratch, Object, false);
  TackOnCommand(Command, Major, 2, false);
  TackOnSet(Command, Scratch);
  return *Command ? std::strlen(*Command) : 0;
}

// Prefix is the length of the command before any style was added. A command no longer than that
// has nothing to say about its object, so it is freed unwritten and counts as success. Either way
// *Command is NULL afterwards and can be reused.
Boolean_t FlushIfNotEmpty(FILE *File, size_t Prefix, char **Command, Boolean_t Compress) {
  if (!*Command || std::strlen(*Command) <= Prefix) {
    std::free(*Command);
    *Command = nullptr;
    return true;
  }
  // Compress goes in as IsPlainText: a compressed style is written as it stands, and otherwise the
  // command is expanded into macro text.
  return FlushMacroCommand(Command, Compress, File);
}

// Works for any style record with these four fields, such as those of mesh, contour and map lines.
// Color is written without a base to compare with; the other three are compared with Base. Length
// and thickness are frame fractions written as percent.
template <typename Line>
void AddLineGroup(StyleCommandBuilder &Group, const Line &Live, const Line &Base) {
  Group.IntAlways(MacroOption_COLOR, Live.Color);
  Group.Int(MacroOption_LINEPATTERN, Live.LinePattern, Base.LinePattern);
  Group.Double(MacroOption_PATTERNLENGTH, Live.PatternLength, Base.PatternLength, PercentScale);
  Group.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
}

Boolean_t IsOrderedZone(const DataSet_s *DataSet, int32_t Zone) {
  return GetZoneType(DataSet, Zone) == ZoneType_Ordered;
}

// Carries the settings of one WriteObjectStyles call through the loops over zones, maps and axes.
// Each loop builds one command per object and stops with FALSE at the first failed write. The
// object is filled by position in WriteObjectStyles, so the order of the fields matters. Scratch
// is borrowed; the caller allocates and frees it.
struct ObjectWriter {
  FILE *File;
  Frame_s *Frame;
  Boolean_t Force;
  Boolean_t Compress;
  Set_s *Scratch;

  Boolean_t Zones() const {
    DataSet_s *dataSet = Frame->DataSet;
    // Without a data set or a factory record to compare with there is nothing to write, which is
    // not an error.
    if (!dataSet || !FactoryFrameTemplate || FactoryFrameTemplate->FieldAttributes.empty())
      return true;
    // Every zone is compared with the first factory record, whatever its own number, so the
    // written options are differences from that one style.
    const FieldAttributes_s &base = *FactoryFrameTemplate->FieldAttributes[0];
    for (int32_t zone = 0; zone < dataSet->NumZones; zone++) {
      // A zone can be disabled or have no style record yet. The size and null checks also protect
      // MakeZoneFieldGroups, which dereferences the record unchecked.
      if (!IsZoneEnabled(dataSet, zone) || zone >= int32_t(Frame->FieldAttributes.size()) ||
          !Frame->FieldAttributes[zone])
        continue;
      char *cmd = nullptr;
      const size_t prefix = StartObjectSetCommand(zone, Scratch, MacroOption_FIELD, &cmd);
      AppendString(&cmd, MakeZoneFieldGroups(*Frame, zone, base, Force), true, false);
      if (!FlushIfNotEmpty(File, prefix, &cmd, Compress))
        return false;
    }
    return true;
  }

  Boolean_t Maps() const {
    // This check also covers XYAxes, which runs only from here and uses FactoryFrameTemplate
    // without testing it. With no factory map the axes are therefore not written either.
    if (!FactoryFrameTemplate || FactoryFrameTemplate->XYMapAttributes.empty())
      return true;
    const XYMapAttributes_s &base = *FactoryFrameTemplate->XYMapAttributes[0];
    for (int32_t map = 0; map < WrittenMapCount(); map++) {
      char *cmd = nullptr;
      const size_t prefix = StartObjectSetCommand(map, Scratch, MacroOption_XYMAP, &cmd);
      AppendString(&cmd, MakeXYMapGroups(*Frame->XYMapAttributes[map], base, map, Force), true,
                   false);
      if (!FlushIfNotEmpty(File, prefix, &cmd, Compress))
        return false;
    }
    return XYAxes();
  }

  // The maps that have a style record (the count and the array can differ
  // while maps are being deleted).
  int32_t WrittenMapCount() const {
    // With a count of 5 and 4 records, maps 0 to 3 are written.
    return std::min(Frame->NumXYMaps, static_cast<int32_t>(Frame->XYMapAttributes.size()));
  }

  // Number counts from 0, as the maps store it. Any Letter other than 'X' is taken as the Y axis.
  Boolean_t MapUsesAxis(char Letter, int32_t Number) const {
    for (int32_t map = 0; map < WrittenMapCount(); map++) {
      const auto &assign = Frame->XYMapAttributes[map]->Assign;
      if ((Letter == 'X' ? assign.XAxis : assign.YAxis) == Number)
        return true;
    }
    return false;
  }

  Boolean_t XYAxes() const {
    const AxisBlock_s &base = FactoryFrameTemplate->XYAxes;
    for (char letter : {'X', 'Y'}) {
      for (int32_t number = 0; number < MaxXYAxes; number++) {
        // An axis that no map refers to is left out, even if its style was changed.
        if (!MapUsesAxis(letter, number))
          continue;
        const Boolean_t isX = letter == 'X';
        char *cmd = nullptr;
        TackOnCommand(&cmd, MacroOption_XYAXIS, 2, false);
        // The prefix is only the XYAXIS head here, because the axis number goes into the detail
        // group. An empty detail group thus leaves the command at this length, and FlushIfNotEmpty
        // drops it.
        const size_t prefix = cmd ? std::strlen(cmd) : 0;
        AppendString(
            &cmd,
            MakeAxisDetailGroup(isX ? Frame->XYAxes.XDetail[number] : Frame->XYAxes.YDetail[number],
                                isX ? base.XDetail[0] : base.YDetail[0], AxisKind_XY,
                                isX ? MacroOption_XDETAIL : MacroOption_YDETAIL, number, Force),
            true, false);
        if (!FlushIfNotEmpty(File, prefix, &cmd, Compress))
          return false;
      }
    }
    return true;
  }
};

} // namespace

// Builds the options that follow "$!FIELD [n]" as one heap string, which the caller takes over.
// Each block collects one group in its own builder and appends the finished group, so the order of
// the blocks is the order in the command. The zone must have a style record; Zones checks this
// before calling.
CompressedMacroCommand_t MakeZoneFieldGroups(const Frame_s &Frame, int32_t Zone,
                                             const FieldAttributes_s &Base, Boolean_t Force) {
  const FieldAttributes_s &z = *Frame.FieldAttributes[Zone];
  char *groups = nullptr;
  {
    StyleCommandBuilder mesh(MacroOption_MESH, Force);
    mesh.Int(MacroOption_SHOW, z.Mesh.Show, Base.Mesh.Show);
    mesh.Int(MacroOption_MESHTYPE, z.Mesh.MeshType, Base.Mesh.MeshType);
    AddLineGroup(mesh, z.Mesh, Base.Mesh);
    AppendString(&groups, mesh.Finish(), true, false);
  }
  {
    StyleCommandBuilder contour(MacroOption_CONTOUR, Force);
    contour.Int(MacroOption_SHOW, z.Contour.Show, Base.Contour.Show);
    contour.Int(MacroOption_CONTOURTYPE, z.Contour.ContourType, Base.Contour.ContourType);
    AddLineGroup(contour, z.Contour, Base.Contour);
    contour.Int(MacroOption_FLOODTRANSLUCENCY, z.Contour.FloodTranslucency,
                Base.Contour.FloodTranslucency);
    AppendString(&groups, contour.Finish(), true, false);
  }
  {
    StyleCommandBuilder vector(MacroOption_VECTOR, Force);
    const auto &v = z.Vector;
    const auto &b = Base.Vector;
    vector.Int(MacroOption_SHOW, v.Show, b.Show);
    vector.Int(MacroOption_VECTORTYPE, v.VectorType, b.VectorType);
    vector.Int(MacroOption_ARROWHEADSTYLE, v.ArrowheadStyle, b.ArrowheadStyle);
    // The line options are spelled out here instead of through AddLineGroup because ISTANGENT
    // stands between the color and the line pattern.
    vector.IntAlways(MacroOption_COLOR, v.Color);
    vector.Int(MacroOption_ISTANGENT, v.IsTangent, b.IsTangent);
    vector.Int(MacroOption_LINEPATTERN, v.LinePattern, b.LinePattern);
    vector.Double(MacroOption_PATTERNLENGTH, v.PatternLength, b.PatternLength, PercentScale);
    vector.Double(MacroOption_LINETHICKNESS, v.LineThickness, b.LineThickness, PercentScale);
    // A finished group can be put inside another: IJKSKIP is built on its own and becomes a part
    // of VECTOR.
    vector.Append(MakeIJKGroup(v.IJKSkip, b.IJKSkip, MacroOption_IJKSKIP, Force));
    AppendString(&groups, vector.Finish(), true, false);
  }
  {
    StyleCommandBuilder scatter(MacroOption_SCATTER, Force);
    const auto &s = z.Scatter;
    const auto &b = Base.Scatter;
    scatter.Int(MacroOption_SHOW, s.Show, b.Show);
    scatter.Append(
        MakeSymbolShapeGroup(s.SymbolShape, b.SymbolShape, MacroOption_SYMBOLSHAPE, Force));
    scatter.IntAlways(MacroOption_COLOR, s.Color);
    scatter.Int(MacroOption_ISFILLED, s.IsFilled, b.IsFilled);
    scatter.Int(MacroOption_FILLCOLOR, s.FillColor, b.FillColor);
    scatter.Int(MacroOption_SIZEBYVARIABLE, s.SizeByVariable, b.SizeByVariable);
    scatter.Double(MacroOption_FRAMESIZE, s.FrameSize, b.FrameSize, PercentScale);
    scatter.Double(MacroOption_LINETHICKNESS, s.LineThickness, b.LineThickness, PercentScale);
    scatter.Append(MakeIJKGroup(s.IJKSkip, b.IJKSkip, MacroOption_IJKSKIP, Force));
    AppendString(&groups, scatter.Finish(), true, false);
  }
  {
    StyleCommandBuilder shade(MacroOption_SHADE, Force);
    shade.Int(MacroOption_SHOW, z.Shade.Show, Base.Shade.Show);
    shade.Int(MacroOption_SHADETYPE, z.Shade.ShadeType, Base.Shade.ShadeType);
    shade.IntAlways(MacroOption_COLOR, z.Shade.Color);
    shade.Int(MacroOption_TRANSLUCENCY, z.Shade.Translucency, Base.Shade.Translucency);
    AppendString(&groups, shade.Finish(), true, false);
  }
  const DataSet_s *dataSet = Frame.DataSet;
  // Boundary lines by I, J and K are written only for ordered zones; for other zone types, or
  // without a data set, the command goes straight on to GROUP.
  if (dataSet && IsOrderedZone(dataSet, Zone)) {
    StyleCommandBuilder boundary(MacroOption_BOUNDARY, Force);
    const auto &l = z.Boundary;
    const auto &b = Base.Boundary;
    boundary.Int(MacroOption_SHOW, l.Show, b.Show);
    boundary.Int(MacroOption_IBOUNDARY, l.IBoundary, b.IBoundary);
    boundary.Int(MacroOption_JBOUNDARY, l.JBoundary, b.JBoundary);
    boundary.Int(MacroOption_KBOUNDARY, l.KBoundary, b.KBoundary);
    boundary.IntAlways(MacroOption_COLOR, l.Color);
    boundary.Double(MacroOption_LINETHICKNESS, l.LineThickness, b.LineThickness, PercentScale);
    AppendString(&groups, boundary.Finish(), true, false);
    int32_t iMax = 0, jMax = 0, kMax = 0;
    // IJKMODE is written only for a zone that extends in all three directions. A 10 x 10 x 1 zone
    // gets its BOUNDARY group but no IJKMODE, and so does a zone whose dimensions cannot be read.
    if (GetZoneIndicies(dataSet, Zone, &iMax, &jMax, &kMax) && iMax > 1 && jMax > 1 && kMax > 1) {
      StyleCommandBuilder mode(MacroOption_IJKMODE, Force);
      const IJKMode_s &m = z.IJKMode;
      const IJKMode_s &bm = Base.IJKMode;
      mode.IntAlways(MacroOption_CELLTYPE, m.CellType);
      mode.Int(MacroOption_PLANES, m.Planes, bm.Planes);
      mode.Append(MakeIndexRangeCommand(m.IRange, bm.IRange, MacroOption_IRANGE, Force));
      mode.Append(MakeIndexRangeCommand(m.JRange, bm.JRange, MacroOption_JRANGE, Force));
      mode.Append(MakeIndexRangeCommand(m.KRange, bm.KRange, MacroOption_KRANGE, Force));
      AppendString(&groups, mode.Finish(), true, false);
    }
  }
  // GROUP is a single option beside the groups, not inside one. It is stored from 0 and written
  // from 1, so group 0 appears as 1; the comparison with Base uses the stored number.
  TackOnStyleInt(&groups, z.Group, MacroOption_GROUP, 1, Base.Group, Force);
  return groups;
}

// The counterpart of MakeZoneFieldGroups for "$!XYMAP [n]": one block per group, joined in order
// into a heap string that the caller takes over. The map number is not used, since the caller has
// already put it into the command's prefix.
CompressedMacroCommand_t MakeXYMapGroups(const XYMapAttributes_s &Live,
                                         const XYMapAttributes_s &Base, int32_t /*Map*/,
                                         Boolean_t Force) {
  char *groups = nullptr;
  TackOnStyleText(&groups, Live.Name, Base.Name, MacroOption_NAME, true);
  {
    StyleCommandBuilder assign(MacroOption_ASSIGN, Force);
    const auto &l = Live.Assign;
    const auto &b = Base.Assign;
    // The zone and the two axis numbers carry an offset of 1, because they count from 0 in memory:
    // XAxis 2 is written as 3. The variables go through VarIfSet instead.
    assign.Int(MacroOption_ZONE, l.Zone, b.Zone, 1);
    assign.VarIfSet(MacroOption_XAXISVAR, l.XAxisVar, b.XAxisVar);
    assign.VarIfSet(MacroOption_YAXISVAR, l.YAxisVar, b.YAxisVar);
    assign.Int(MacroOption_XAXIS, l.XAxis, b.XAxis, 1);
    assign.Int(MacroOption_YAXIS, l.YAxis, b.YAxis, 1);
    assign.Int(MacroOption_FUNCTIONDEPENDENCY, l.FunctionDependency, b.FunctionDependency);
    AppendString(&groups, assign.Finish(), true, false);
  }
  {
    StyleCommandBuilder lines(MacroOption_LINES, Force);
    lines.Int(MacroOption_SHOW, Live.Lines.Show, Base.Lines.Show);
    AddLineGroup(lines, Live.Lines, Base.Lines);
    lines.Int(MacroOption_FORM, Live.Lines.Form, Base.Lines.Form);
    AppendString(&groups, lines.Finish(), true, false);
  }
  {
    StyleCommandBuilder curves(MacroOption_CURVES, Force);
    const auto &l = Live.Curves;
    const auto &b = Base.Curves;
    curves.Int(MacroOption_NUMPTS, l.NumPts, b.NumPts);
    curves.Int(MacroOption_POLYORDER, l.PolyOrder, b.PolyOrder);
    curves.VarIfSet(MacroOption_WEIGHTVAR, l.WeightVar, b.WeightVar);
    // The range limits and spline slopes carry no scale, unlike the sizes and thicknesses in this
    // function, which are written as percent.
    curves.Double(MacroOption_INDVARMIN, l.IndVarMin, b.IndVarMin);
    curves.Double(MacroOption_INDVARMAX, l.IndVarMax, b.IndVarMax);
    curves.Int(MacroOption_USEINDVARRANGE, l.UseIndVarRange, b.UseIndVarRange);
    curves.Int(MacroOption_CLAMPSPLINE, l.ClampSpline, b.ClampSpline);
    curves.Double(MacroOption_SPLINESLOPE1, l.SplineSlope1, b.SplineSlope1);
    curves.Double(MacroOption_SPLINESLOPE2, l.SplineSlope2, b.SplineSlope2);
    AppendString(&groups, curves.Finish(), true, false);
  }
  {
    StyleCommandBuilder symbols(MacroOption_SYMBOLS, Force);
    const auto &l = Live.Symbols;
    const auto &b = Base.Symbols;
    symbols.Int(MacroOption_SHOW, l.Show, b.Show);
    symbols.Append(
        MakeSymbolShapeGroup(l.SymbolShape, b.SymbolShape, MacroOption_SYMBOLSHAPE, Force));
    symbols.IntAlways(MacroOption_COLOR, l.Color);
    symbols.Int(MacroOption_ISFILLED, l.IsFilled, b.IsFilled);
    symbols.IntAlways(MacroOption_FILLCOLOR, l.FillColor);
    symbols.Double(MacroOption_SIZE, l.Size, b.Size, PercentScale);
    symbols.Double(MacroOption_LINETHICKNESS, l.LineThickness, b.LineThickness, PercentScale);
    symbols.Int(MacroOption_SKIPMODE, l.SkipMode, b.SkipMode);
    // The unit of Skipping depends on the live SkipMode. By frame units 0.05 is written as 5; in
    // any other mode a skip of 3 stays 3. ERRORBARS below follows the same rule.
    symbols.Double(MacroOption_SKIPPING, l.Skipping, b.Skipping,
                   l.SkipMode == SkipMode_ByFrameUnits ? PercentScale : 1.0);
    AppendString(&groups, symbols.Finish(), true, false);
  }
  {
    StyleCommandBuilder bars(MacroOption_BARCHARTS, Force);
    const auto &l = Live.BarCharts;
    const auto &b = Base.BarCharts;
    bars.Int(MacroOption_SHOW, l.Show, b.Show);
    bars.IntAlways(MacroOption_COLOR, l.Color);
    bars.Int(MacroOption_ISFILLED, l.IsFilled, b.IsFilled);
    bars.IntAlways(MacroOption_FILLCOLOR, l.FillColor);
    bars.Double(MacroOption_SIZE, l.Size, b.Size, PercentScale);
    bars.Double(MacroOption_LINETHICKNESS, l.LineThickness, b.LineThickness, PercentScale);
    AppendString(&groups, bars.Finish(), true, false);
  }
  {
    StyleCommandBuilder errors(MacroOption_ERRORBARS, Force);
    const auto &l = Live.ErrorBars;
    const auto &b = Base.ErrorBars;
    errors.VarIfSet(MacroOption_VAR, l.Var, b.Var);
    errors.Int(MacroOption_SHOW, l.Show, b.Show);
    errors.Int(MacroOption_BARTYPE, l.BarType, b.BarType);
    errors.IntAlways(MacroOption_COLOR, l.Color);
    errors.Double(MacroOption_LINETHICKNESS, l.LineThickness, b.LineThickness, PercentScale);
    errors.Int(MacroOption_SKIPMODE, l.SkipMode, b.SkipMode);
    errors.Double(MacroOption_SKIPPING, l.Skipping, b.Skipping,
                  l.SkipMode == SkipMode_ByFrameUnits ? PercentScale : 1.0);
    errors.Double(MacroOption_SIZE, l.Size, b.Size, PercentScale);
    AppendString(&groups, errors.Finish(), true, false);
  }
  {
    StyleCommandBuilder indices(MacroOption_INDICES, Force);
    const auto &l = Live.Indices;
    const auto &b = Base.Indices;
    indices.Int(MacroOption_IJKLINES, l.IJKLines, b.IJKLines);
    // The three index ranges are nested groups, each compared with the matching range of the base
    // map.
    indices.Append(MakeIndexRangeCommand(l.IRange, b.IRange, MacroOption_IRANGE, Force));
    indices.Append(MakeIndexRangeCommand(l.JRange, b.JRange, MacroOption_JRANGE, Force));
    indices.Append(MakeIndexRangeCommand(l.KRange, b.KRange, MacroOption_KRANGE, Force));
    AppendString(&groups, indices.Finish(), true, false);
  }
  return groups;
}

Boolean_t WriteObjectStyles(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress) {
  // Only 3D, 2D and XY frames have zone or map styles. Any other mode writes nothing and succeeds.
  if (Frame->FrameMode != Frame_ThreeD && Frame->FrameMode != Frame_TwoD &&
      Frame->FrameMode != Frame_XY)
    return true;
  // One set is allocated for the whole run and reused for each object number, so there is a single
  // place where running out of memory has to be handled.
  Set_pa scratch = AllocSet(false);
  if (!scratch) {
    ReportError("Out of space when creating style!");
    return false;
  }
  const ObjectWriter writer{File, Frame, Force, Compress, scratch};
  // An XY frame writes its maps and then their axes, while 2D and 3D frames write their zones. The
  // result is kept so that the set is freed after a failed write too.
  const Boolean_t ok = Frame->FrameMode == Frame_XY ? writer.Maps() : writer.Zones();
  DeallocSet(&scratch);
  return ok;
}
