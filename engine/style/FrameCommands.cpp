// SetFrameValue: the majors of the current frame. The frame-level settings
// (mode, name, active zones and XY-maps, layers, layout) are handled here;
// the plot styles go to their families. While the configuration file is
// read, CurFrame is the configuration frame template.
#include "engine/base/InputSpec.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"
#include "engine/templates/FrameTemplates.h"

namespace {

// Applies one setting to the current frame, or routes it to the family that owns it. SetFrameValue
// refuses a call without a frame, then chooses by the major in P[0]: mode, name, active sets,
// layers and layout are handled here, and the plot styles get the whole call. Setters that touch
// data or geometry check first, store next, and then set change marks or call hooks, so that
// derived ranges and sort orders are worked out again. InstallStyleCommandHandlers has to run
// before SetValue can reach either SetFrameValue or SetGlobalValue through the handlers it
// installs.
Boolean_t InConfigTemplate() {
  return CurFrame && CurFrame == ConfigFrameTemplate;
}

// A frame without data may leave the sketch mode only by sharing the data
// set of the nearest frame below it that has one.
SetValueReturnCode_e SetFrameMode(const CommandPath &Path) {
  const SetValueReturnCode_e result = AssignEnum(CurFrame->FrameMode, Path.I(), Path.Word());
  if (result != SetValue_Ok)
    return result;
  const FrameMode_e mode = FrameMode_e(Path.I());
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  // Only a change to a mode other than sketch needs data. A frame that already has a data set, or
  // that goes to sketch mode, skips the search.
  if (mode != Frame_Sketch && !CurFrame->DataSet) {
    int32_t source = -1;
    // The search runs downwards from just below FrameStackTop and stops at the first hit. With
    // FrameStackTop at 3 and data sets at positions 0 and 2, source becomes 2. Empty stack entries
    // are passed over.
    for (int32_t position = FrameStackTop - 1; position >= 0 && source < 0; position--)
      if (FrameStack[position] && FrameStack[position]->DataSet)
        source = position;
    if (source < 0)
      return RefuseWith(SetValue_ContextError,
                        "Cannot switch dataless frame to non-sketch frame mode");
    if (!hooks.AttachDataSetToFrame(source))
      return RefuseWith(SetValue_ContextError2, "Cannot attach dataset to current frame");
  }
  // The hook is called last, after the frame has its data set, and a failed attachment returns
  // before the mode changes.
  hooks.SetCurFrameMode(mode);
  return SetValue_Ok;
}

// Marks what depends on the choice of zones: the 3D sort and extents, the axis and vector ranges,
// the scatter size range and the contour variable's range. The two scratch marks are left out
// because SetActiveFieldZones sets them under a condition of its own.
void MarkZonesChanged(Frame_s *Frame) {
  FrameChangeMarks_s &marks = Frame->Marks;
  marks.ThreeDSortNeeded = marks.TwoDAxisRangesNeeded = marks.ThreeDAxisRangesNeeded = true;
  marks.ThreeDExtentsNeeded = marks.ThreeDVectorRangesNeeded = true;
  marks.TwoDVectorRangesNeeded = marks.ScatterSizeRangeNeeded = true;
  marks.ContourVarRangeNeeded = true;
}

SetValueReturnCode_e SetActiveFieldZones(const CommandPath &Path) {
  if (!RequireAttachedDataSet(true))
    return SetValue_NoAttachedDataSet;
  if (CurFrame->FrameMode != Frame_ThreeD && CurFrame->FrameMode != Frame_TwoD)
    return RefuseWith(SetValue_ContextError,
                      "Frame mode must be 2D or 3D to use ACTIVEFIELDZONES command");
  if (InConfigTemplate()) {
    RefuseInConfigFile("assign Active Zones");
    return SetValue_NotAllowedInConfigFile;
  }
  // The set travels as a pointer inside the integer value of the call, so it must point to a Set_s
  // that lives until the call returns.
  const Set_s *zones = reinterpret_cast<const Set_s *>(Path.I());
  // The test is for = only, where the given set is the whole new choice. With another operator it
  // names a change to the present set, so an empty set says nothing about the result.
  if (Path.Op() == AssignOp_Equals && (!zones || IsEmpty(zones)))
    return RefuseWith(SetValue_ContextError, "Cannot deactivate all zones");
  const DataSet_s *data = CurFrame->DataSet;
  // The number of zones is the capacity handed to AssignSet, which ties the members to the zones
  // of this data set.
  const int32_t capacity = data ? data->NumZones : 0;
  const SetValueReturnCode_e result =
      AssignSet(Path.Word(), &CurFrame->ActiveFieldZones, zones, capacity, Path.Op());
  if (result != SetValue_Ok)
    return result;
  // A zone number can be in range and still belong to a zone that is not enabled, so such members
  // are taken out after the assignment. The walk starts from -1, goes on from the last zone number
  // and ends at a negative one.
  for (int32_t zone = GetNextMember(CurFrame->ActiveFieldZones, -1); zone >= 0;
       zone = GetNextMember(CurFrame->ActiveFieldZones, zone))
    if (!data || !IsZoneEnabled(data, zone))
      RemoveFromSet(CurFrame->ActiveFieldZones, zone);
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  // VerifyActiveZones stands on the left so that it runs for every operator; with the operands
  // swapped, || would skip it for all but a subtraction. The 3D scratch data is marked unless
  // zones were only taken away and the hook returned false.
  if (hooks.VerifyActiveZones(CurFrame) || Path.Op() != AssignOp_MinusEquals) {
    CurFrame->Marks.ThreeDScratchNeeded = true;
    CurFrame->Marks.ThreeDVectorScratchNeeded = true;
  }
  MarkZonesChanged(CurFrame);
  hooks.DropInactivePicks();
  return SetValue_Ok;
}

SetValueReturnCode_e SetActiveXYMaps(const CommandPath &Path) {
  if (InConfigTemplate()) {
    RefuseInConfigFile("assign Active XYMaps");
    return SetValue_NotAllowedInConfigFile;
  }
  const Set_s *maps = reinterpret_cast<const Set_s *>(Path.I());
  // The maps in the set must exist before the assignment, because NumXYMaps is read afterwards as
  // the capacity for AssignSet.
  if (!EnsureXYMapsExist(CurFrame, maps))
    return SetValue_ContextError;
  const SetValueReturnCode_e result =
      AssignSet(Path.Word(), &CurFrame->ActiveXYMaps, maps, CurFrame->NumXYMaps, Path.Op());
  if (result == SetValue_Ok) {
    CurFrame->Marks.XYAxisRangesNeeded = true;
    GetStyleCommandHooks().DropInactivePicks();
  }
  return result;
}

SetValueReturnCode_e SetShowContour(const CommandPath &Path) {
  // Only turning the layer on is checked. Turning it off must stay possible when the contour
  // variable is no longer valid.
  if (Path.I() && !GetStyleCommandHooks().VerifyContourVariable(true))
    return RefuseWith(SetValue_ContextError, "Cannot turn on Contour layer.  Invalid frame mode "
                                             "or contour variable not assigned.");
  return SetFlag(&CurFrame->FieldLayers.ShowContour, Path);
}

SetValueReturnCode_e SetShowVector(const CommandPath &Path) {
  if (Path.I() && !VerifyVectorVariables())
    return RefuseWith(SetValue_ContextError, "Cannot turn on Vector layer.  Invalid frame mode or "
                                             "vector variables not assigned.");
  const SetValueReturnCode_e result = SetFlag(&CurFrame->FieldLayers.ShowVector, Path);
  if (result == SetValue_Ok) {
    // The 3D sort is marked whether the layer went on or off, but the vector scratch data only
    // when it is now on.
    CurFrame->Marks.ThreeDSortNeeded = true;
    if (CurFrame->FieldLayers.ShowVector)
      CurFrame->Marks.ThreeDVectorScratchNeeded = true;
  }
  return result;
}

SetValueReturnCode_e SetFieldLayer(const CommandPath &Path) {
  FieldLayers_s &layers = CurFrame->FieldLayers;
  switch (Path.Word()) {
  case MacroOption_TWODDRAWORDER:
    return SetWord(&layers.TwoDDrawOrder, Path);
  case MacroOption_SHOWMESH:
    return SetFlag(&layers.ShowMesh, Path);
  case MacroOption_SHOWSHADE:
    return SetFlag(&layers.ShowShade, Path);
  case MacroOption_SHOWBOUNDARY:
    return SetFlag(&layers.ShowBoundary, Path);
  case MacroOption_SHOWCONTOUR:
    return SetShowContour(Path);
  case MacroOption_SHOWVECTOR:
    return SetShowVector(Path);
  case MacroOption_SHOWSCATTER: {
    const SetValueReturnCode_e result = SetFlag(&layers.ShowScatter, Path);
    if (result == SetValue_Ok)
      CurFrame->Marks.ThreeDSortNeeded = true;
    return result;
  }
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetFieldLayersValue(const CommandPath &Path) {
  // The mouse modes are refreshed after the setter has run, so the hook finds the new layers. It
  // is called for a refused setting as well.
  const SetValueReturnCode_e result = SetFieldLayer(Path);
  GetStyleCommandHooks().Refresh(Refresh_MouseModes);
  return result;
}

Boolean_t AnyMapHasErrorBarVariable() {
  // An error bar variable of 0 or more counts as assigned. Map entries without attributes are
  // skipped, so gaps in the array are allowed.
  for (int32_t map = 0; map < CurFrame->NumXYMaps; map++)
    if (CurFrame->XYMapAttributes[map] && CurFrame->XYMapAttributes[map]->ErrorBars.Var >= 0)
      return true;
  return false;
}

SetValueReturnCode_e SetXYLayer(const CommandPath &Path) {
  XYLayers_s &layers = CurFrame->XYLayers;
  switch (Path.Word()) {
  case MacroOption_SHOWLINES:
    return SetFlag(&layers.ShowLines, Path);
  case MacroOption_SHOWSYMBOLS:
    return SetFlag(&layers.ShowSymbols, Path);
  case MacroOption_SHOWBARCHARTS:
    return SetFlag(&layers.ShowBarCharts, Path);
  case MacroOption_SHOWERRORBARS:
    if (Path.I() && !AnyMapHasErrorBarVariable())
      return RefuseWith(
          SetValue_ContextError,
          "There are no XYMappings that have an error bar variable assigned to them.  First go "
          "to the error bar plot attribute layer and assign a variable to one or more "
          "XYMappings.");
    return SetFlag(&layers.ShowErrorBars, Path);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetXYLayersValue(const CommandPath &Path) {
  const SetValueReturnCode_e result = SetXYLayer(Path);
  GetStyleCommandHooks().Refresh(Refresh_MouseModes);
  // The result goes through MarkXYMapsChanged, so that a change of layer is also noted for the
  // XY-maps.
  return MarkXYMapsChanged(result);
}

// A new frame rectangle is stored only where a new frame could be made.
SetValueReturnCode_e StoreFrameRectangle(const Rect_s &Rectangle) {
  // SetFrameSize and SetFramePosition both end here, so size and position are judged together as
  // one rectangle, and a refused one leaves the frame as it was.
  if (!IsValidFrameRectangle(Rectangle))
    return RefuseWith(SetValue_ValueOutOfRange, "Invalid frame position and/or dimensions");
  CurFrame->FrameLayout.Position = Rectangle;
  return SetValue_Ok;
}

SetValueReturnCode_e SetFrameSize(const CommandPath &Path, Boolean_t Width) {
  Rect_s rect = CurFrame->FrameLayout.Position;
  // Y1 is the top edge and Y2 the bottom one, so the height is Y1 - Y2.
  double size = Width ? rect.X2 - rect.X1 : rect.Y1 - rect.Y2;
  SetValueReturnCode_e result =
      SetReal(&size, Path, PlainRange(LeastFrameSize - FrameSizeTolerance, GreatestFrameSize));
  if (result != SetValue_Ok)
    return result;
  // The left edge stays put for a new width and the bottom edge for a new height. With Y2 at 1 and
  // Y1 at 5, a height of 6 moves Y1 to 7.
  if (Width)
    rect.X2 = rect.X1 + size;
  else
    rect.Y1 = rect.Y2 + size;
  result = StoreFrameRectangle(rect);
  if (result == SetValue_Ok)
    GetStyleCommandHooks().ApplyDependentAxisScaling(true, 'X');
  return result;
}

SetValueReturnCode_e SetFramePosition(const CommandPath &Path) {
  Rect_s rect = CurFrame->FrameLayout.Position;
  // The position of a frame is its left bottom corner, X1 and Y2. SetXY changes the coordinate
  // that the path names, and the other keeps its value.
  XY_s corner = {rect.X1, rect.Y2};
  SetValueReturnCode_e result =
      SetXY(&corner, Path, PlainRange(-FramePositionLimit, FramePositionLimit));
  if (result != SetValue_Ok)
    return result;
  // A magnitude no text number keeps is 0, as a layout gives it back.
  corner.X = LimitTypedNumber(corner.X);
  corner.Y = LimitTypedNumber(corner.Y);
  // The frame keeps its size as a layout holds it: moved, it is what a
  // layout written before the move and read with the new corner gives.
  rect.X2 = corner.X + FrameSizeAsWritten(rect.X1, rect.X2);
  rect.Y1 = corner.Y + FrameSizeAsWritten(rect.Y2, rect.Y1);
  rect.X1 = corner.X;
  rect.Y2 = corner.Y;
  result = StoreFrameRectangle(rect);
  if (result == SetValue_Ok)
    GetStyleCommandHooks().ApplyDependentAxisScaling(false, ' ');
  return result;
}

SetValueReturnCode_e SetFrameLayoutValue(const CommandPath &Path) {
  FrameLayout_s &layout = CurFrame->FrameLayout;
  switch (Path.Word()) {
  case MacroOption_SHOWBORDER:
    return SetFlag(&layout.ShowBorder, Path);
  case MacroOption_SHOWHEADER:
    return SetFlag(&layout.ShowHeader, Path);
  case MacroOption_ISTRANSPARENT:
    return SetFlag(&layout.IsTransparent, Path);
  case MacroOption_BACKGROUNDCOLOR:
    return SetColor(&layout.BackgroundColor, Path, false);
  case MacroOption_HEADERCOLOR:
    return SetColor(&layout.HeaderColor, Path, false);
  case MacroOption_HEADERFONT:
    return SetWord(&layout.HeaderFont, Path);
  case MacroOption_BORDERTHICKNESS:
    return SetReal(&layout.BorderThickness, Path, ThicknessRange());
  case MacroOption_WIDTH:
    return SetFrameSize(Path, true);
  case MacroOption_HEIGHT:
    return SetFrameSize(Path, false);
  case MacroOption_XYPOS:
    return SetFramePosition(Path.Next());
  default:
    return RefuseOption(Path);
  }
}

} // namespace

SetValueReturnCode_e SetFrameValue(const SetValueCall_s &Call) {
  if (!CurFrame)
    return RefuseWith(SetValue_NoAttachedDataSet, "Current frame must have an attached dataset.");
  // The path starts after the major for families with keywords below it. FRAMEMODE and the two
  // active sets carry their value on the major itself, so they get a path at 0, where Word() is
  // the major.
  const CommandPath path = {Call, 1};
  switch (int32_t(Call.P[0])) {
  case MacroOption_THREEDAXIS:
  case MacroOption_TWODAXIS:
  case MacroOption_XYAXIS:
  case MacroOption_SKETCHAXIS:
    return SetAxisValue(Call);
  case MacroOption_FRAMEMODE:
    return SetFrameMode({Call, 0});
  case MacroOption_FRAMENAME:
    return AssignStringValue(Call.TextFieldWidget, &CurFrame->Name,
                             reinterpret_cast<const char *>(Call.IValue));
  case MacroOption_ACTIVEFIELDZONES:
    return SetActiveFieldZones({Call, 0});
  case MacroOption_ACTIVEXYMAPS:
    return SetActiveXYMaps({Call, 0});
  case MacroOption_FIELDLAYERS:
    return SetFieldLayersValue(path);
  case MacroOption_XYLAYERS:
    return SetXYLayersValue(path);
  case MacroOption_FRAMELAYOUT:
    return SetFrameLayoutValue(path);
  case MacroOption_FIELD:
    return SetFieldStyleValue(Call);
  case MacroOption_GLOBALCONTOUR:
    return SetGlobalContourValue(Call);
  case MacroOption_GLOBALTWODVECTOR:
  case MacroOption_GLOBALTHREEDVECTOR:
  case MacroOption_GLOBALSCATTER:
  case MacroOption_GLOBALXY:
    return SetPlotStyleValue(Call);
  case MacroOption_BLANKING:
    return SetBlankingValue(Call);
  case MacroOption_GLOBALSTREAM:
    return SetGlobalStreamValue(Call);
  case MacroOption_GLOBALTHREED:
    return SetGlobalThreeDValue(Call);
  case MacroOption_XYMAP:
    return SetXYMapValue(Call);
  default:
    // A major without a case is accepted and nothing is stored.
    return SetValue_Ok;
  }
}

void InstallStyleCommandHandlers() {
  // Runs through the whole range of option numbers and installs a handler only for those that
  // IsSetValueMajor accepts.
  for (int32_t major = 0; major < NumMacroOptions; major++) {
    if (!IsSetValueMajor(major))
      continue;
    // The test relies on the majors from PAPER to GLOBALFRAME having consecutive numbers, so a new
    // global major must be placed between them. ROTATION lies outside that run and is named on its
    // own. These majors do not go through SetFrameValue and so need no current frame.
    if ((major >= MacroOption_PAPER && major <= MacroOption_GLOBALFRAME) ||
        major == MacroOption_ROTATION)
      InstallSetValueHandler(major, SetGlobalValue);
    else
      InstallSetValueHandler(major, SetFrameValue);
  }
}
