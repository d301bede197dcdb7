// XYMAP: the style of XY-maps of the current frame, one attribute applied
// to every map of a set; maps the set names that the frame lacks are made
// first.
#include "engine/data/DataSet.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"
#include "engine/settings/StyleServices.h"

namespace {

// Applies one XYMAP style command to the XY-maps of the current frame. SetXYMapValue takes the set
// of maps from the call, adds maps up to the highest member, offers once to turn on a hidden
// layer, and then runs SetMapGroup on the chosen maps, where the word after the set picks the
// handler that stores the value. Return codes from SetValue_InvalidCommand upward stop that loop,
// while lower ones let it go on to the next map. Order matters within a map: the skip mode picks
// the range of the skipping value, and error bars need a variable before they can be shown.
constexpr int32_t SkipMode_ByFrameUnits = 1;

// The mode decides which limits a skipping value is held to: those of a frame length in the
// frame-unit mode, otherwise the general ones. Callers pass the mode stored at that moment, so a
// command that changes SKIPMODE has to come before the SKIPPING value meant for it.
InputSpec SkippingRange(int32_t SkipMode) {
  return SkipMode == SkipMode_ByFrameUnits ? FramePercentRange() : AnyValueRange();
}

// TRUE when an active map other than Except shows an axis of that number.
Boolean_t AxisUsedByActiveMap(Boolean_t IsX, int16_t Axis, int32_t Except) {
  for (int32_t map = 0; map < CurFrame->NumXYMaps; map++) {
    const XYMapAttributes_s *style = CurFrame->XYMapAttributes[map].get();
    // A slot can be null until a command first styles that map, so the pointer is tested before
    // Assign is read. Except leaves out the map being edited, whose own present axis must not
    // count as use by another.
    if (map == Except || !style || !InSet(CurFrame->ActiveXYMaps, map))
      continue;
    if ((IsX ? style->Assign.XAxis : style->Assign.YAxis) == Axis)
      return true;
  }
  return false;
}

// Axes are shown as 1 to 5 and stored as 0 to 4, so XAXIS 3 stores 2. The new number is worked out
// in a local copy, which leaves the map as it was when SetShort refuses the value or finds no
// change.
SetValueReturnCode_e SetMapAxis(XYMapAttributes_s &Map, int32_t Index, const CommandPath &Path) {
  const Boolean_t isX = Path.Word() == MacroOption_XAXIS;
  int16_t axis = isX ? Map.Assign.XAxis : Map.Assign.YAxis;
  const SetValueReturnCode_e result = SetShort(&axis, Path, ShortRange(1, 5, 1));
  if (result != SetValue_Ok)
    return result;
  const Boolean_t used = AxisUsedByActiveMap(isX, axis, Index);
  (isX ? Map.Assign.XAxis : Map.Assign.YAxis) = axis;
  CurFrame->Marks.XYAxisRangesNeeded = true;
  // An axis already shared with another active map is not handed to the position hook, only one
  // that this map is alone in using.
  if (!used)
    GetStyleCommandHooks().FindFreeXYAxisPosition(isX ? 'X' : 'Y', axis);
  return result;
}

// The assignments meet at one exit, so the state change is broadcast after the new value is stored
// and only when something changed. An unknown word returns early without a broadcast.
SetValueReturnCode_e SetXYMapAssign(XYMapAttributes_s &Map, int32_t Index,
                                    const CommandPath &Path) {
  SetValueReturnCode_e result;
  switch (Path.Word()) {
  case MacroOption_ZONE:
    result = AssignZone(Path.Word(), &Map.Assign.Zone, Path.I(), false);
    break;
  case MacroOption_XAXISVAR:
  case MacroOption_YAXISVAR:
    result = AssignVariable(Path.Word(),
                            Path.Word() == MacroOption_XAXISVAR ? &Map.Assign.XAxisVar
                                                                : &Map.Assign.YAxisVar,
                            Path.I(), false);
    // Another variable brings other data extents, so the axis ranges are flagged for recomputing;
    // a refused or equal value leaves the flag alone.
    if (result == SetValue_Ok)
      CurFrame->Marks.XYAxisRangesNeeded = true;
    break;
  case MacroOption_XAXIS:
  case MacroOption_YAXIS:
    result = SetMapAxis(Map, Index, Path);
    break;
  case MacroOption_FUNCTIONDEPENDENCY:
    result = SetWord(&Map.Assign.FunctionDependency, Path);
    break;
  default:
    return RefuseOption(Path);
  }
  if (result == SetValue_Ok)
    GetStyleServices().BroadcastStateChange(StateChange_XYMapAssignment, 0);
  return result;
}

// Only SHOW and FORM pass their result through MarkXYMapsChanged; colour, pattern, pattern length
// and thickness return theirs directly. A new case has to choose between the two paths.
SetValueReturnCode_e SetXYMapLines(XYMapAttributes_s &Map, const CommandPath &Path) {
  auto &lines = Map.Lines;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return MarkXYMapsChanged(SetFlag(&lines.Show, Path));
  case MacroOption_FORM:
    return MarkXYMapsChanged(SetWord(&lines.Form, Path));
  case MacroOption_COLOR:
    return SetColor(&lines.Color, Path, false);
  case MacroOption_LINEPATTERN:
    return SetWord(&lines.LinePattern, Path);
  case MacroOption_PATTERNLENGTH:
    return SetReal(&lines.PatternLength, Path, PatternRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(&lines.LineThickness, Path, ThicknessRange());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetXYMapCurve(XYMapAttributes_s &Map, const CommandPath &Path) {
  auto &curves = Map.Curves;
  switch (Path.Word()) {
  case MacroOption_NUMPTS:
    // The upper bound is read from the live limits at each call, so a changed MaxPtsInALine takes
    // effect with the next command. With a limit of 1000, the range runs from 2 to 1000 points.
    return SetInteger(&curves.NumPts, Path, LongRange(2, GlobalStyle.Limits.MaxPtsInALine));
  case MacroOption_WEIGHTVAR:
    // The other curve settings can be stored in the configuration template, but a variable number
    // refers to the variables of a particular data set, so this one is refused there.
    if (CurFrame == ConfigFrameTemplate) {
      RefuseInConfigFile("assign the XY weight variable");
      return SetValue_NotAllowedInConfigFile;
    }
    return AssignVariable(Path.Word(), &curves.WeightVar, Path.I(), true);
  case MacroOption_INDVARMIN:
    return SetReal(&curves.IndVarMin, Path, AnyValueRange());
  case MacroOption_INDVARMAX:
    return SetReal(&curves.IndVarMax, Path, AnyValueRange());
  case MacroOption_USEINDVARRANGE:
    return SetFlag(&curves.UseIndVarRange, Path);
  case MacroOption_CLAMPSPLINE:
    return SetFlag(&curves.ClampSpline, Path);
  case MacroOption_SPLINESLOPE1:
    return SetReal(&curves.SplineSlope1, Path, PlainRange(-99, 99));
  case MacroOption_SPLINESLOPE2:
    return SetReal(&curves.SplineSlope2, Path, PlainRange(-99, 99));
  default:
    return RefuseOption(Path);
  }
}

// Splits off POLYORDER, whose result is returned as it is, while the remaining curve words go
// through MarkXYMapsChanged. SetXYMapCurve does not know POLYORDER and would refuse it.
SetValueReturnCode_e SetXYMapCurves(XYMapAttributes_s &Map, const CommandPath &Path) {
  if (Path.Word() == MacroOption_POLYORDER)
    return SetInteger(&Map.Curves.PolyOrder, Path, LongRange(1, 10));
  return MarkXYMapsChanged(SetXYMapCurve(Map, Path));
}

SetValueReturnCode_e SetXYMapSymbols(XYMapAttributes_s &Map, const CommandPath &Path) {
  auto &symbols = Map.Symbols;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return MarkXYMapsChanged(SetFlag(&symbols.Show, Path));
  case MacroOption_SKIPPING:
    return MarkXYMapsChanged(SetReal(&symbols.Skipping, Path, SkippingRange(symbols.SkipMode)));
  case MacroOption_ISFILLED:
    return SetFlag(&symbols.IsFilled, Path);
  case MacroOption_COLOR:
    return SetColor(&symbols.Color, Path, false);
  case MacroOption_FILLCOLOR:
    return SetColor(&symbols.FillColor, Path, false);
  case MacroOption_LINETHICKNESS:
    return SetReal(&symbols.LineThickness, Path, ThicknessRange());
  case MacroOption_SYMBOLSHAPE:
    // The shape has words of its own below SYMBOLSHAPE, so the path moves on by one word before
    // SetSymbolShape reads it.
    return SetSymbolShape(&symbols.SymbolShape, Path.Next());
  case MacroOption_SIZE:
    return SetReal(&symbols.Size, Path, FramePercentRange());
  case MacroOption_SKIPMODE:
    return SetWord(&symbols.SkipMode, Path);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetErrorBarVar(XYMapAttributes_s &Map, const CommandPath &Path) {
  if (CurFrame == ConfigFrameTemplate) {
    RefuseInConfigFile("assign XY Error bar variables");
    return SetValue_NotAllowedInConfigFile;
  }
  SetValueReturnCode_e result = AssignVariable(Path.Word(), &Map.ErrorBars.Var, Path.I(), true);
  const DataSet_s *data = CurFrame->DataSet;
  // Tested whatever AssignVariable returned, because the variable now held may be undefined or not
  // enabled in the data set even if it did not change. The bars are then hidden, and in a
  // restricted file the result becomes SetValue_Ok so that reading goes on without them.
  if (Map.ErrorBars.Var < 0 || !data || !IsVarEnabled(data, Map.ErrorBars.Var)) {
    Map.ErrorBars.Show = false;
    if (ReadingRestrictedFile())
      result = SetValue_Ok;
  }
  return result;
}

SetValueReturnCode_e SetXYMapErrorBar(XYMapAttributes_s &Map, const CommandPath &Path) {
  auto &bars = Map.ErrorBars;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    // Turning the bars on needs a variable number of 0 or more, so VAR has to be set before SHOW;
    // turning them off is accepted without one. SetErrorBarVar keeps the other half of this rule
    // by clearing Show when the variable is lost.
    if (Path.I() && bars.Var < 0)
      return RefuseWith(SetValue_ContextError,
                        "Cannot turn on error bar when the error bar variable is undefined.");
    return SetFlag(&bars.Show, Path);
  case MacroOption_VAR:
    return SetErrorBarVar(Map, Path);
  case MacroOption_SKIPMODE:
    return SetWord(&bars.SkipMode, Path);
  case MacroOption_BARTYPE:
    return SetWord(&bars.BarType, Path);
  case MacroOption_SKIPPING:
    return SetReal(&bars.Skipping, Path, SkippingRange(bars.SkipMode));
  default:
    return RefuseOption(Path);
  }
}

// Colour, thickness and size are stored here without marking the maps as changed. The words left
// over go to SetXYMapErrorBar, which also refuses unknown ones, and its result goes through
// MarkXYMapsChanged.
SetValueReturnCode_e SetXYMapErrorBars(XYMapAttributes_s &Map, const CommandPath &Path) {
  auto &bars = Map.ErrorBars;
  switch (Path.Word()) {
  case MacroOption_COLOR:
    return SetColor(&bars.Color, Path, false);
  case MacroOption_LINETHICKNESS:
    return SetReal(&bars.LineThickness, Path, ThicknessRange());
  case MacroOption_SIZE:
    return SetReal(&bars.Size, Path, FramePercentRange());
  default:
    return MarkXYMapsChanged(SetXYMapErrorBar(Map, Path));
  }
}

SetValueReturnCode_e SetXYMapBarCharts(XYMapAttributes_s &Map, const CommandPath &Path) {
  auto &bars = Map.BarCharts;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return MarkXYMapsChanged(SetFlag(&bars.Show, Path));
  case MacroOption_ISFILLED:
    return SetFlag(&bars.IsFilled, Path);
  case MacroOption_COLOR:
    return SetColor(&bars.Color, Path, false);
  case MacroOption_FILLCOLOR:
    return SetColor(&bars.FillColor, Path, false);
  case MacroOption_LINETHICKNESS:
    return SetReal(&bars.LineThickness, Path, ThicknessRange());
  case MacroOption_SIZE:
    return SetReal(&bars.Size, Path, FramePercentRange());
  default:
    return RefuseOption(Path);
  }
}

// Index ranges apply only to the directions the map's zone has.
SetValueReturnCode_e SetXYMapIndices(XYMapAttributes_s &Map, const CommandPath &Path) {
  const DataSet_s *data = CurFrame->DataSet;
  int32_t iMax = 1, jMax = 1, kMax = 1;
  Boolean_t ordered = true;
  if (data && IsZoneEnabled(data, Map.Assign.Zone)) {
    GetZoneIndicies(data, Map.Assign.Zone, &iMax, &jMax, &kMax);
    ordered = GetZoneType(data, Map.Assign.Zone) == ZoneType_Ordered;
  }
  const Boolean_t hasI = iMax > 1, hasJ = ordered && jMax > 1, hasK = ordered && kMax > 1;
  auto &indices = Map.Indices;
  switch (Path.Word()) {
  case MacroOption_IJKLINES: {
    // The line direction is coded 0 for I, 1 for J and other values for K. A direction the zone
    // lacks gives a duplicate, not an error, so a command for several maps goes on to those whose
    // zones have it.
    const Boolean_t applies = Path.I() == 0 ? hasI : Path.I() == 1 ? hasJ : hasK;
    if (!applies)
      return SetValue_DuplicateValue;
    return SetWord(&indices.IJKLines, Path);
  }
  case MacroOption_IRANGE:
  case MacroOption_JRANGE:
  case MacroOption_KRANGE: {
    const int32_t word = Path.Word();
    if (!(word == MacroOption_IRANGE ? hasI : word == MacroOption_JRANGE ? hasJ : hasK))
      return SetValue_DuplicateValue;
    IndexRange_t *range = word == MacroOption_IRANGE   ? &indices.IRange
                          : word == MacroOption_JRANGE ? &indices.JRange
                                                       : &indices.KRange;
    const CommandPath bound = Path.Next();
    // AssignIndexRange is handed only MIN, MAX or SKIP. The refusal names bound, the word that
    // failed, not the range word before it.
    if (bound.Word() != MacroOption_MIN && bound.Word() != MacroOption_MAX &&
        bound.Word() != MacroOption_SKIP)
      return RefuseOption(bound);
    return AssignIndexRange(bound.Field(), bound.I(), bound.Op(), range, bound.Word());
  }
  default:
    return RefuseOption(Path);
  }
}

// ASSIGN and the index group depend on the zones and variables of a data set, so both are refused
// in the configuration template before their handlers run. These two are also marked as changed
// here as a whole, while the handlers of the line, curve, symbol, error bar and bar chart groups
// choose word by word what to mark.
SetValueReturnCode_e SetMapGroup(XYMapAttributes_s &Map, int32_t Index, const CommandPath &Path) {
  const Boolean_t inTemplate = CurFrame == ConfigFrameTemplate;
  switch (Path.Word()) {
  case MacroOption_NAME:
    return SetStringValue(&Map.Name, Path);
  case MacroOption_ASSIGN:
    if (inTemplate) {
      RefuseInConfigFile("assign XYMap Definitions");
      return SetValue_NotAllowedInConfigFile;
    }
    return MarkXYMapsChanged(SetXYMapAssign(Map, Index, Path.Next()));
  case MacroOption_LINES:
    return SetXYMapLines(Map, Path.Next());
  case MacroOption_CURVES:
    return SetXYMapCurves(Map, Path.Next());
  case MacroOption_SYMBOLS:
    return SetXYMapSymbols(Map, Path.Next());
  case MacroOption_ERRORBARS:
    return SetXYMapErrorBars(Map, Path.Next());
  case MacroOption_BARCHARTS:
    return SetXYMapBarCharts(Map, Path.Next());
  case MacroOption_INDICES:
  case MacroOption_INDICIES:
    if (inTemplate) {
      RefuseInConfigFile("assign the XY indicies");
      return SetValue_NotAllowedInConfigFile;
    }
    return MarkXYMapsChanged(SetXYMapIndices(Map, Path.Next()));
  default:
    return RefuseOption(Path);
  }
}

// Ties a style group to the layer that must be on for it to be seen. Flag is a pointer to member,
// so one static table serves whichever frame is current when the flag is read.
struct MapLayerOffer {
  int32_t Group;
  int32_t Keyword;
  const char *Name;
  Boolean_t XYLayers_s::*Flag;
};

// Returns null for a group without a layer in the table, such as CURVES, and the caller then makes
// no offer.
const MapLayerOffer *MapLayerOf(int32_t Group) {
  static const MapLayerOffer offers[] = {
      {MacroOption_LINES, MacroOption_SHOWLINES, "Lines", &XYLayers_s::ShowLines},
      {MacroOption_SYMBOLS, MacroOption_SHOWSYMBOLS, "Symbols", &XYLayers_s::ShowSymbols},
      {MacroOption_ERRORBARS, MacroOption_SHOWERRORBARS, "Error Bars", &XYLayers_s::ShowErrorBars},
      {MacroOption_BARCHARTS, MacroOption_SHOWBARCHARTS, "Bar Charts", &XYLayers_s::ShowBarCharts}};
  for (const MapLayerOffer &offer : offers)
    if (offer.Group == Group)
      return &offer;
  return nullptr;
}

// Stepping back from BAD_SET_VALUE starts at the end of the set, so the first member found is the
// highest one.
int32_t HighestMember(const Set_s *Maps) {
  return GetPrevMember(Maps, BAD_SET_VALUE);
}

} // namespace

// Gaps below the highest member are filled too: with 3 maps and the set {5}, maps 3, 4 and 5 are
// made. The loop relies on the hook to raise NumXYMaps. A null set asks for nothing and succeeds,
// and after a failure the maps added so far remain.
Boolean_t EnsureXYMapsExist(Frame_s *Frame, const Set_s *Maps) {
  const int32_t highest = Maps ? HighestMember(Maps) : -1;
  while (Frame->NumXYMaps <= highest) {
    if (!GetStyleCommandHooks().AddXYMapToFrame(Frame)) {
      SetSetValueErrorMessage("Error creating New XYMap");
      return false;
    }
  }
  return true;
}

SetValueReturnCode_e SetXYMapValue(const SetValueCall_s &Call) {
  if (!RequireAttachedDataSet(true))
    return SetValue_NoAttachedDataSet;
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  // A frame without maps gets a first one, so that a command without a set has something to act
  // on; the second test catches an add that failed.
  if (CurFrame->XYMapAttributes.empty())
    hooks.AddXYMapToFrame(CurFrame);
  if (CurFrame->XYMapAttributes.empty())
    return SetValue_OutOfMemory;
  const Set_s *given = reinterpret_cast<const Set_s *>(Call.P[1]);
  const int32_t last = given ? HighestMember(given) : CurFrame->NumXYMaps - 1;
  if (last >= CurFrame->NumXYMaps && !EnsureXYMapsExist(CurFrame, given))
    return SetValue_ContextError;
  const CommandPath group = {Call, 2};
  // Done ahead of the loop so that the user gets at most one question per command, not one per
  // map.
  if (group.Next().Word() == MacroOption_SHOW)
    if (const MapLayerOffer *offer = MapLayerOf(group.Word()))
      OfferLayerActivation(Boolean_t(Call.IValue != 0), MacroOption_XYLAYERS, offer->Keyword,
                           offer->Name, CurFrame->XYLayers.*(offer->Flag));
  if (last < 0)
    return SetValue_DuplicateValue;
  Boolean_t changed = false;
  for (int32_t map = 0; map <= last; map++) {
    // A map that the set leaves out below its highest member is not touched but counts as changed:
    // the set {2} returns SetValue_Ok even if map 2 already had the value.
    if (given && !InSet(given, map)) {
      changed = true;
      continue;
    }
    if (!CurFrame->XYMapAttributes[map])
      CurFrame->XYMapAttributes[map] = std::make_unique<XYMapAttributes_s>();
    SetValueReturnCode_e result = SetMapGroup(*CurFrame->XYMapAttributes[map], map, group);
    // A restricted file may name a zone or variable that the data set lacks. The map is then made
    // inactive and the failure dropped, so that the rest of the file can still be read.
    if (result == SetValue_InvalidVarOrZone && group.Word() == MacroOption_ASSIGN &&
        ReadingRestrictedFile()) {
      RemoveFromSet(CurFrame->ActiveXYMaps, map);
      result = SetValue_Ok;
    }
    // There is no rollback: maps handled before the failing one keep their new values.
    if (result >= SetValue_InvalidCommand)
      return result;
    changed = changed || result == SetValue_Ok;
  }
  return changed ? SetValue_Ok : SetValue_DuplicateValue;
}
