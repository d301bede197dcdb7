// Data-set attachment and the zone and XY-map style arrays (see
// DataSetAttach.h).
#include "engine/frame/DataSetAttach.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Set.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataSetAppend.h"
#include "engine/data/IndexRange.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleServices.h"

#include <algorithm>
#include <new>

namespace {

constexpr int32_t MinXYMapCapacity = 10;
constexpr int32_t CellType_Volume = 2;
constexpr int32_t FrameModeKeyword = 325; // FRAMEMODE

// Starts empty and is filled on first use, so read it through AttachSvc rather than directly.
AttachServices_s AttachHooks;

// Puts a function that does nothing into each empty member, so the code below can call the
// services without testing them.
AttachServices_s AttachStandIns(AttachServices_s Hooks) {
  if (!Hooks.UpdateSidebarFrameControls)
    Hooks.UpdateSidebarFrameControls = [] {};
  if (!Hooks.ClearNonFramePicks)
    Hooks.ClearNonFramePicks = [] {};
  if (!Hooks.ChooseVectorVariables)
    Hooks.ChooseVectorVariables = [] {};
  return Hooks;
}

const AttachServices_s &AttachSvc() {
  // Testing one member is enough: the table is stored solely through AttachStandIns, so it is
  // either untouched or completely filled.
  if (!AttachHooks.UpdateSidebarFrameControls)
    AttachHooks = AttachStandIns(std::move(AttachHooks));
  return AttachHooks;
}

// The first zone style of the current template serves as the model for every zone; without one,
// the built-in member defaults apply. The result is a copy, so changing it leaves the template
// alone.
FieldAttributes_s DefaultZoneStyle() {
  const Frame_s *Template = GetCurrentFrameTemplate();
  if (Template && !Template->FieldAttributes.empty() && Template->FieldAttributes[0])
    return *Template->FieldAttributes[0];
  return FieldAttributes_s{};
}

XYMapAttributes_s DefaultXYMap() {
  const Frame_s *Template = GetCurrentFrameTemplate();
  XYMapAttributes_s Map;
  if (Template && !Template->XYMapAttributes.empty() && Template->XYMapAttributes[0])
    Map = *Template->XYMapAttributes[0];
  // The template's name must not carry over: AddXYMapToFrame gives the new map its own string or
  // leaves the name null.
  Map.Name = nullptr;
  return Map;
}

// BAD_SET_VALUE plays two parts: passed in, it means "before the first member", and returned, it
// means that there is none.
int32_t FirstMember(const Set_s *Set) {
  return GetNextMember(Set, BAD_SET_VALUE);
}

// The zone's own colour from its data file replaces the cycled ones.
void ApplyZoneFileColor(Frame_s *Frame, int32_t Zone) {
  // The zone's style must already exist, since SetZoneStyleColors dereferences it. Callers run
  // InitZoneStyle first, also because that function would overwrite this colour with a cycled one.
  int16_t Color = Frame->DataSet->Zones[Zone].Color;
  if (Color != ZoneColorNotGiven)
    SetZoneStyleColors(Frame, Zone, Color);
}

// The array's length does not tell which zones have styles, since slots may be empty.
// BuildZoneStyles starts adding after the zone found here, and -1 makes it start with the first
// zone.
int32_t HighestZoneStyle(const Frame_s *Frame) {
  for (int32_t Zone = int32_t(Frame->FieldAttributes.size()) - 1; Zone >= 0; Zone--)
    if (Frame->FieldAttributes[Zone])
      return Zone;
  return -1;
}

void Broadcast(StateChange_e Code, ArbParam_t Data) {
  GetStyleServices().BroadcastStateChange(Code, Data);
}

// The frame mode for a new data set.
FrameMode_e DecideMode(const DataSet_s *New, const DataSet_s *Old, Boolean_t ResetStyle,
                       int32_t Mode) {
  // The order of the tests is the order of precedence. Data without an enabled zone forces sketch
  // mode, whatever was asked for. Next, a kept style keeps the frame's mode if it already had
  // data. Then comes the caller's Mode, where Frame_Empty means "choose by the data".
  if (!New || New->NumZones == 0 || IsEmpty(New->EnabledZones))
    return Frame_Sketch;
  if (!ResetStyle && Old && CurFrame->FrameMode != Frame_Empty)
    return CurFrame->FrameMode;
  if (Mode != Frame_Empty)
    return static_cast<FrameMode_e>(Mode);
  return GetFrameModeForData(New->Zones.data(), New->NumZones);
}

// The incoming data set is released whether or not the append worked, so the caller must not use
// it afterwards. A missing Old is reported but still passes through that release.
Boolean_t AppendToCurrent(DataSet_s **DataSet, DataSet_s *Old) {
  if (!Old)
    ReportError("Invalid DataSets for Concatonation.");
  Boolean_t Ok = Old && AppendDataSet(Old, *DataSet, true);
  DeallocDataSet(DataSet);
  if (!Ok)
    return false;
  for (int32_t I = 0; I <= FrameStackTop; I++) {
    Frame_s *Frame = FrameStack[I];
    // Every frame on the stack that shares Old now has more zones, not just the current one, so
    // each gets its missing styles. The append flag and the frame's own mode keep the existing
    // styles as they are.
    if (Frame->DataSet != Old)
      continue;
    ResetFrameStyle(Frame, true, false, Frame->FrameMode);
    InvalidateFrame(Frame, false);
  }
  Broadcast(StateChange_ZonesCreated, 0);
  return true;
}

} // namespace

AttachServices_s InstallAttachServices(AttachServices_s New) {
  // Reading the old table through AttachSvc means that even the first caller gets a filled table,
  // which can be installed again later.
  AttachServices_s Old = AttachSvc();
  AttachHooks = AttachStandIns(std::move(New));
  return Old;
}

// Cycles through colours 1 to 6 for N from 0 up: 0 gives 1, 5 gives 6, and 6 gives 1 again.
int16_t CycleColor(int32_t N) {
  return static_cast<int16_t>(N % 6 + 1);
}

// ---- Zone styles ------------------------------------------------------------------

Boolean_t ExpandFieldArray(Frame_s *Frame, int32_t Count) {
  if (!Frame || !Frame->DataSet) {
    ReportError("Internal Error: Calling ExpandFieldArray with no data attached to frame");
    return false;
  }
  // The array grows but is not shortened here, and the slots added by the resize are null until
  // InitZoneStyle fills them. Code that walks the array has to allow for null.
  if (int32_t(Frame->FieldAttributes.size()) >= Count)
    return true;
  try {
    Frame->FieldAttributes.resize(Count);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate space for new field style array");
    return false;
  }
  return true;
}

void SetZoneStyleColors(Frame_s *Frame, int32_t Zone, int16_t Color) {
  FieldAttributes_s &S = *Frame->FieldAttributes[Zone];
  S.Mesh.Color = S.Contour.Color = S.Vector.Color = Color;
  S.Scatter.Color = S.Shade.Color = S.Boundary.Color = Color;
}

// Overwrites a style that is already there, so call it just for zones whose style may be lost. The
// array is extended to the full zone count at once, which spares later zones a resize.
Boolean_t InitZoneStyle(Frame_s *Frame, int32_t Zone) {
  if (!Frame || !Frame->DataSet || Zone < 0 || Zone >= Frame->DataSet->NumZones) {
    ReportError("Internal Error: Attempt to initialize style of non-existent zone");
    return false;
  }
  if (!ExpandFieldArray(Frame, Frame->DataSet->NumZones))
    return false;
  auto &Slot = Frame->FieldAttributes[Zone];
  if (!Slot) {
    Slot.reset(new (std::nothrow) FieldAttributes_s);
    if (!Slot) {
      ReportError("Cannot allocate space for zone style");
      return false;
    }
  }
  *Slot = DefaultZoneStyle();
  const ZoneSpec_t &Spec = Frame->DataSet->Zones[Zone];
  // All three directions need more than one point: a 10 x 10 x 10 ordered zone gets the volume
  // cell type, a 10 x 10 x 1 zone keeps the template's.
  if (GetZoneType(Frame->DataSet, Zone) == ZoneType_Ordered && Spec.IMax > 1 && Spec.JMax > 1 &&
      Spec.KMax > 1)
    Slot->IJKMode.CellType = static_cast<decltype(Slot->IJKMode.CellType)>(CellType_Volume);
  SetZoneStyleColors(Frame, Zone, CycleColor(Zone));
  return true;
}

// Works in two passes split at Last, the highest zone that has a style. The first pass runs when a
// new data set is shown with the old style, and matches the slots up to Last to the zones that
// exist now. The second creates styles for enabled zones above Last, so an append to a frame with
// styles 0 to 4 touches zones 5 and up and leaves the rest alone.
Boolean_t BuildZoneStyles(Frame_s *Frame, Boolean_t IsAppend, Boolean_t ResetStyle) {
  DataSet_s *Data = Frame->DataSet;
  if (!Data)
    return false;
  const int32_t N = int32_t(Frame->FieldAttributes.size());
  const int32_t Last = HighestZoneStyle(Frame);
  // New zones become active when the frame had no style array or its style is being reset. Zones
  // appended to a frame that has one are given styles but stay inactive.
  const Boolean_t ActivateNew = N == 0 || (ResetStyle && !IsAppend);
  if (!IsAppend && !ResetStyle && Last >= 0) {
    for (int32_t Zone = 0; Zone <= Last; Zone++) {
      Boolean_t Enabled = IsZoneEnabled(Data, Zone);
      // An enabled zone can have an empty slot below Last, for instance where the old data had a
      // gap. It must be filled here, because the second pass starts after Last.
      if (Enabled && !Frame->FieldAttributes[Zone]) {
        if (!InitZoneStyle(Frame, Zone))
          return false;
        ApplyZoneFileColor(Frame, Zone);
      } else if (!Enabled) {
        Frame->FieldAttributes[Zone].reset();
      }
    }
  }
  for (int32_t Zone = GetNextMember(Data->EnabledZones, Last); Zone != BAD_SET_VALUE;
       Zone = GetNextMember(Data->EnabledZones, Zone)) {
    if (!Frame->ActiveFieldZones)
      Frame->ActiveFieldZones = AllocSet(true);
    if (ActivateNew && Frame->ActiveFieldZones)
      AddToSet(Frame->ActiveFieldZones, Zone, true);
    if (!InitZoneStyle(Frame, Zone))
      return false;
    ApplyZoneFileColor(Frame, Zone);
  }
  // Takes zones past the end of the new data set out of the active set: with 5 old slots and 3 new
  // zones, these are 3 and 4. N was read before the array could grow, so it still gives the old
  // length. Disabled zones below NumZones are left to RemapFrameStyle.
  if (!IsAppend && Frame->ActiveFieldZones)
    for (int32_t Zone = Data->NumZones; Zone < N; Zone++)
      RemoveFromSet(Frame->ActiveFieldZones, Zone);
  return true;
}

// ---- XY-maps ----------------------------------------------------------------------

Boolean_t ExpandXYMapArray(Frame_s *Frame) {
  if (!Frame || !Frame->DataSet) {
    ReportError("Internal Error: Calling ExpandXYMapArray with no data attached to frame");
    return false;
  }
  int32_t Capacity = int32_t(Frame->XYMapAttributes.size());
  // Guarantees a free slot at index NumXYMaps, which is where AddXYMapToFrame stores the next map.
  if (Capacity > Frame->NumXYMaps)
    return true;
  // Doubling keeps resizes rare, and the minimum covers small arrays: 0 doubles to 0 and 4 to 8,
  // both of which become 10, while a full array of 10 grows to 20.
  Capacity *= 2;
  if (Capacity < 9)
    Capacity = MinXYMapCapacity;
  try {
    Frame->XYMapAttributes.resize(Capacity);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate space for new XYMap style array");
    return false;
  }
  return true;
}

// The map is built completely before it enters the frame, and NumXYMaps rises in the last step, so
// a failure on the way leaves the frame's maps as they were. Report silences just the messages of
// this function; ExpandXYMapArray reports its own errors regardless.
Boolean_t AddXYMapToFrame(Frame_s *Frame, const char *Name, Boolean_t Report) {
  if (!Frame || !Frame->DataSet) {
    if (Report)
      ReportError("No dataset.  Cannot create new XYMap");
    return false;
  }
  if (!ExpandXYMapArray(Frame))
    return false;
  std::unique_ptr<XYMapAttributes_s> Map(new (std::nothrow) XYMapAttributes_s(DefaultXYMap()));
  if (!Map) {
    if (Report)
      ReportError("Cannot allocate space for XY-Map");
    return false;
  }
  const DataSet_s *Data = Frame->DataSet;
  const int16_t Color = CycleColor(Frame->NumXYMaps);
  Map->Assign.Zone = static_cast<int16_t>(std::max(FirstMember(Data->EnabledZones), 0));
  Map->Assign.XAxis = Map->Assign.YAxis = 0;
  Map->Lines.Color = Map->Symbols.Color = Map->Symbols.FillColor = Color;
  Map->BarCharts.Color = Map->BarCharts.FillColor = Map->ErrorBars.Color = Color;
  // X takes the first enabled variable and Y the second. With variables 2 and 5 enabled the map
  // plots 5 against 2; with 2 alone, it plots 2 against itself.
  int32_t First = FirstMember(Data->EnabledVars);
  int32_t Second = First == BAD_SET_VALUE ? BAD_SET_VALUE : GetNextMember(Data->EnabledVars, First);
  Map->Assign.XAxisVar = static_cast<int16_t>(First);
  Map->Assign.YAxisVar = static_cast<int16_t>(Second == BAD_SET_VALUE ? First : Second);
  if (Name) {
    Map->Name = DupString(Name);
    if (!Map->Name) {
      if (Report)
        ReportError("Cannot allocate space for XY-Map");
      return false;
    }
  }
  Frame->XYMapAttributes[Frame->NumXYMaps++] = std::move(Map);
  return true;
}

// AddXYMapToFrame has already chosen colours and a first assignment; the zone and variables are
// then replaced with those wanted here. ByZone picks the name text according to whether the maps
// of the series differ by zone or by variable.
void AddDefaultXYMap(Frame_s *Frame, int32_t Zone, int32_t XVar, int32_t YVar, Boolean_t ByZone) {
  if (!AddXYMapToFrame(Frame, ByZone ? "&ZN&" : "&DV&", true))
    return;
  auto &Assign = Frame->XYMapAttributes[Frame->NumXYMaps - 1]->Assign;
  Assign.Zone = static_cast<int16_t>(Zone);
  Assign.XAxisVar = static_cast<int16_t>(XVar);
  Assign.YAxisVar = static_cast<int16_t>(YVar);
}

// Does nothing once the frame has a map, so ResetFrameStyle can call it on every pass without
// adding duplicates. Of the maps created, this function activates just the first.
void CreateDefaultXYMaps(Frame_s *Frame) {
  if (!Frame || !Frame->DataSet || Frame->NumXYMaps > 0)
    return;
  if (!Frame->ActiveXYMaps)
    Frame->ActiveXYMaps = AllocSet(true);
  if (!Frame->ActiveXYMaps)
    return;
  AddToSet(Frame->ActiveXYMaps, 0, true);
  const DataSet_s *Data = Frame->DataSet;
  int32_t First = FirstMember(Data->EnabledVars);
  if (First == BAD_SET_VALUE)
    return;
  int32_t Second = GetNextMember(Data->EnabledVars, First);
  Boolean_t TwoVars =
      Second != BAD_SET_VALUE && GetNextMember(Data->EnabledVars, Second) == BAD_SET_VALUE;
  // With exactly two variables there is one possible pair, so each enabled zone gets a map: three
  // zones make three maps. Otherwise the first zone alone is used, with one map for each further
  // variable: variables 0 to 3 make three maps, plotting 1, 2 and 3 against 0.
  if (TwoVars) {
    for (int32_t Zone = FirstMember(Data->EnabledZones); Zone != BAD_SET_VALUE;
         Zone = GetNextMember(Data->EnabledZones, Zone))
      AddDefaultXYMap(Frame, Zone, First, Second, true);
    return;
  }
  int32_t Zone = FirstMember(Data->EnabledZones);
  if (Zone == BAD_SET_VALUE)
    return;
  if (Second == BAD_SET_VALUE) {
    AddDefaultXYMap(Frame, Zone, First, First, false);
    return;
  }
  for (int32_t Var = Second; Var != BAD_SET_VALUE; Var = GetNextMember(Data->EnabledVars, Var))
    AddDefaultXYMap(Frame, Zone, First, Var, false);
}

// The value -1 means "not set" and passes. Any other value missing from Set is put back to -1, and
// LayerFlag is cleared with it, so that the layer is not left on with a reference to something
// that is gone.
Boolean_t CheckRefInSet(int16_t *Reference, const Set_s *Set, Boolean_t *LayerFlag) {
  if (*Reference == -1 || (*Reference >= 0 && InSet(Set, *Reference)))
    return true;
  *Reference = -1;
  *LayerFlag = false;
  return false;
}

Boolean_t CopyXYMap(int32_t Source, int32_t Target) {
  Frame_s *frame = CurFrame;
  if (!frame || frame->FrameMode != Frame_XY) {
    ReportError("Frame mode must be XY to Copy XY Maps");
    return false;
  }
  // Target may be one past the last map, which appends: with 3 maps, target 3 creates a new one
  // and 4 is refused. Source must exist already.
  if (Source < 0 || Target < 0 || Source >= frame->NumXYMaps || Target > frame->NumXYMaps) {
    ReportError("Invalid map number(s) for copy");
    return false;
  }
  if (Target == frame->NumXYMaps && !AddXYMapToFrame(frame, nullptr, true))
    return false;
  if (Source == Target)
    return true;
  XYMapAttributes_s &target = *frame->XYMapAttributes[size_t(Target)];
  // Assigning the whole struct would replace the target's name pointer with the source's. Setting
  // it aside lets the target keep its own name while it takes over everything else.
  char *name = target.Name;
  target = *frame->XYMapAttributes[size_t(Source)];
  target.Name = name;
  return true;
}

// A map whose zone or axis variables are gone cannot be drawn and is deleted, whereas a lost
// weight or error-bar variable is just reset. Running from the last map down keeps the numbers
// still to be visited valid if a deletion renumbers the maps above it.
Boolean_t VerifyXYMaps(Frame_s *Frame) {
  const DataSet_s *Data = Frame ? Frame->DataSet : nullptr;
  if (!Data)
    return true;
  Boolean_t Result = true;
  for (int32_t Map = Frame->NumXYMaps - 1; Map >= 0; Map--) {
    XYMapAttributes_s *M = Frame->XYMapAttributes[Map].get();
    if (!M)
      continue;
    if (!IsZoneEnabled(Data, M->Assign.Zone) || !IsVarEnabled(Data, M->Assign.XAxisVar) ||
        !IsVarEnabled(Data, M->Assign.YAxisVar)) {
      DeleteXYMapFromFrame(Frame, Map);
      Result = false;
      continue;
    }
    if (!Result)
      continue;
    // The flag belongs to the frame, not to the map, so one lost weight variable turns off the
    // lines of every map.
    if (!CheckRefInSet(&M->Curves.WeightVar, Data->EnabledVars, &Frame->XYLayers.ShowLines))
      Result = false;
    if (!CheckRefInSet(&M->ErrorBars.Var, Data->EnabledVars, &Frame->XYLayers.ShowErrorBars))
      Result = false;
  }
  return Result;
}

// ---- Replacing and repairing ------------------------------------------------------

namespace {

// The &= operator evaluates its right side even when Ok is already false, so one lost reference
// does not stop the others from being repaired. Replacing it with && would change that.
Boolean_t RemapReferences(Frame_s *Frame) {
  const DataSet_s *Data = Frame->DataSet;
  const Set_s *Vars = Data->EnabledVars;
  FieldLayers_s &L = Frame->FieldLayers;
  Boolean_t Ok = true;
  Ok &= CheckRefInSet(&Frame->GlobalContour.Var, Vars, &L.ShowContour);
  // Just the vector variables of the frame's present field mode are checked; those of the other
  // mode keep their values.
  if (Frame->FrameMode == Frame_ThreeD) {
    GlobalVector_s &V = Frame->GlobalThreeDVector;
    for (int16_t *Var : {&V.UVar, &V.VVar, &V.WVar})
      Ok &= CheckRefInSet(Var, Vars, &L.ShowVector);
  } else if (Frame->FrameMode == Frame_TwoD) {
    GlobalVector_s &V = Frame->GlobalTwoDVector;
    for (int16_t *Var : {&V.UVar, &V.VVar})
      Ok &= CheckRefInSet(Var, Vars, &L.ShowVector);
  }
  Ok &= CheckRefInSet(&Frame->GlobalScatter.Var, Vars, &L.ShowScatter);
  DataLabels_s &Labels = Frame->GlobalScatter.DataLabels;
  if (Labels.NodeLabelType == 1)
    Ok &= CheckRefInSet(&Labels.NodeLabelVar, Vars, &Labels.ShowNodeLabels);
  auto &IJK = Frame->Blanking.IJK;
  Ok &= CheckRefInSet(&IJK.Zone, Data->EnabledZones, &IJK.Include);
  // The blanking zone may still exist but no longer be a volume. A 10 x 10 x 1 zone fails on KMax,
  // so the blanking is switched off and its zone unset.
  if (IJK.Include && IJK.Zone >= 0) {
    const ZoneSpec_t &Spec = Data->Zones[IJK.Zone];
    if (Spec.IMax < 2 || Spec.JMax < 2 || Spec.KMax < 2) {
      IJK.Include = false;
      IJK.Zone = -1;
      Ok = false;
    }
  }
  Ok &= CheckRefInSet(&Frame->Blanking.Value.Var, Vars, &Frame->Blanking.Value.Include);
  return Ok;
}

// Zones that are not ordered volumes go back to the default index mode
// unless they show the default K planes; FALSE when an active zone changed.
Boolean_t ResetZoneIndexModes(Frame_s *Frame) {
  const DataSet_s *Data = Frame->DataSet;
  const IJKMode_s Default = DefaultZoneStyle().IJKMode;
  Boolean_t Ok = true;
  for (int32_t Zone = FirstMember(Data->EnabledZones); Zone != BAD_SET_VALUE;
       Zone = GetNextMember(Data->EnabledZones, Zone)) {
    // A zone may be enabled without having a style, because styles are not built for every frame
    // mode.
    if (Zone >= int32_t(Frame->FieldAttributes.size()) || !Frame->FieldAttributes[Zone])
      continue;
    IJKMode_s &Mode = Frame->FieldAttributes[Zone]->IJKMode;
    const IndexRange_t &K = Mode.KRange;
    const Boolean_t KPlanes = Mode.CellType == IJKCellType_Planes && Mode.Planes == Planes_K &&
                              K.Start == 0 && K.End == 0 && K.Skip == 0;
    if (ZoneIsOrderedVolume(Data, Zone) || KPlanes)
      continue;
    Mode = Default;
    if (Frame->ActiveFieldZones && InSet(Frame->ActiveFieldZones, Zone))
      Ok = false;
  }
  return Ok;
}

} // namespace

// FALSE means that something had to be adjusted, which ReplaceFrameDataSet turns into a warning.
// All steps run regardless of earlier failures. Lost zones are removed first, so that
// EnsureActiveZone judges the active set by the zones that really exist.
Boolean_t RemapFrameStyle(Frame_s *Frame) {
  const DataSet_s *Data = Frame->DataSet;
  if (!Data)
    return true;
  Boolean_t Ok = true;
  if (Frame->ActiveFieldZones)
    for (int32_t Zone = FirstMember(Frame->ActiveFieldZones); Zone != BAD_SET_VALUE;
         Zone = GetNextMember(Frame->ActiveFieldZones, Zone))
      if (!IsZoneEnabled(Data, Zone)) {
        RemoveFromSet(Frame->ActiveFieldZones, Zone);
        Ok = false;
      }
  if (!EnsureActiveZone(Frame))
    Ok = false;
  if (!ResetZoneIndexModes(Frame))
    Ok = false;
  Ok &= RemapReferences(Frame);
  if (!VerifyAxisVariables(Frame))
    Ok = false;
  if (!VerifyXYMaps(Frame))
    Ok = false;
  // The repairs above may have switched off the last visible layer. Mesh, and lines for XY frames,
  // are then turned on so that the frame still shows something; this alone does not count as an
  // adjustment in the result.
  FieldLayers_s &L = Frame->FieldLayers;
  if (!L.ShowContour && !L.ShowVector && !L.ShowScatter && !L.ShowShade && !L.ShowBoundary)
    L.ShowMesh = true;
  XYLayers_s &XY = Frame->XYLayers;
  if (!XY.ShowLines && !XY.ShowBarCharts && !XY.ShowErrorBars)
    XY.ShowLines = true;
  return Ok;
}

// A full reset rebuilds the frame from the template and restores its mode, name, data set and
// layout; otherwise the existing style is kept and just completed. Mode is passed separately
// because ReplaceFrameDataSet calls this before the frame's own mode has changed.
Boolean_t ResetFrameStyle(Frame_s *Frame, Boolean_t IsAppend, Boolean_t ResetStyle, int32_t Mode) {
  const Frame_s *Template = GetCurrentFrameTemplate();
  if (ResetStyle && !IsAppend && Template) {
    FrameMode_e SavedMode = Frame->FrameMode;
    char *SavedName = Frame->Name;
    // The name is detached before the contents are disposed of, so that the saved pointer is still
    // valid when it is put back.
    Frame->Name = nullptr;
    DataSet_s *SavedData = Frame->DataSet;
    FrameLayout_s SavedLayout = Frame->FrameLayout;
    DisposeFrameContents(Frame);
    InitFrameFromTemplate(Frame, Template);
    Frame->FrameMode = SavedMode;
    Frame->Name = SavedName;
    Frame->DataSet = SavedData;
    Frame->FrameLayout = SavedLayout;
  }
  // Frames in other modes get zone styles just when they already have a style array. An XY frame
  // that never had one stays without until it turns to 2D or 3D.
  if (Mode == Frame_ThreeD || Mode == Frame_TwoD || !Frame->FieldAttributes.empty())
    BuildZoneStyles(Frame, IsAppend, ResetStyle);
  if (Mode == Frame_XY)
    CreateDefaultXYMaps(Frame);
  if (Mode == Frame_Sketch)
    return true;
  return VerifyXYMaps(Frame);
}

// The incoming data set is used up on every path: released on the early exit, merged and released
// by AppendToCurrent, or handed to the frames with the caller's pointer set to null.
Boolean_t ReplaceFrameDataSet(DataSet_s **DataSet, int32_t How, Boolean_t ResetStyle,
                              int32_t Mode) {
  if (!DataSet || !*DataSet || !CurFrame) {
    if (DataSet)
      DeallocDataSet(DataSet);
    return false;
  }
  // The converted temporary copies belong to the load that made them; the
  // data set keeps only the names of the files read.
  DropConvertedFileNames(&(*DataSet)->LoadInfo);
  DataSet_s *Old = CurFrame->DataSet;
  if (How == Replace_Append)
    return AppendToCurrent(DataSet, Old);
  DataSet_s *New = *DataSet;
  *DataSet = nullptr;
  // Must come before the loop, which needs the result to build the current frame's styles or maps.
  const FrameMode_e Decided = DecideMode(New, Old, ResetStyle, Mode);
  Frame_s *Current = CurFrame;
  Boolean_t RemapFailed = false;
  for (int32_t I = 0; I <= FrameStackTop; I++) {
    Frame_s *Frame = FrameStack[I];
    // The current frame always takes the new data, even if it had none. Other frames qualify when
    // they share Old and How is Replace_AllSharing: if A is current, B shares its data and C has
    // its own, A and B change and C does not.
    if (Frame != Current && (!Old || Frame->DataSet != Old))
      continue;
    if (!(How == Replace_AllSharing || Frame == Current))
      continue;
    ReleaseFrameDataSet(Frame);
    Frame->DataSet = New;
    GetStyleServices().SetRedrawPending(true);
    ResetFrameStyle(Frame, false, ResetStyle, Frame == Current ? Decided : Frame->FrameMode);
    InvalidateFrame(Frame, false);
    if (!ResetStyle && !RemapFrameStyle(Frame))
      RemapFailed = true;
  }
  // The failures are collected over the loop so that one warning covers all frames.
  if (RemapFailed)
    ReportWarning("Old style references attributes not available in the new dataset.  The "
                  "style may be adjusted.");
  // Passing FALSE for Redraw avoids a second ResetFrameStyle, since the loop has already run it
  // with this mode. The sidebar update that goes with a redraw is therefore made here.
  SetCurFrameMode(Decided, false);
  AttachSvc().UpdateSidebarFrameControls();
  Broadcast(StateChange_DataSetReplaced, 0);
  return true;
}

void SetCurFrameMode(FrameMode_e Mode, Boolean_t Redraw) {
  Frame_s *Frame = CurFrame;
  if (!Frame)
    return;
  if (Mode != Frame->FrameMode) {
    AttachSvc().ClearNonFramePicks();
    Frame->FrameMode = Mode;
    Boolean_t Field = Mode == Frame_TwoD || Mode == Frame_ThreeD;
    // A data set first shown in the other field mode has no axis variables
    // for this one yet; the next redraw would choose them, but a probe or
    // extraction before it would find no coordinates.
    if (Field)
      VerifyAxisVariables(Frame);
    // The variables are checked just when the vector layer is on. If they are not usable, the
    // installed service is asked to choose them.
    if (Field && Frame->FieldLayers.ShowVector && !VerifyVectorVariables())
      AttachSvc().ChooseVectorVariables();
  }
  if (!Redraw)
    return;
  AttachSvc().UpdateSidebarFrameControls();
  // With both flags FALSE this adds the zone styles or default maps that the new mode needs and
  // keeps those already there.
  ResetFrameStyle(Frame, false, false, Mode);
  if (Frame->DataSet)
    Frame->DataSet->RangesStale = true;
  RedrawFrame(false, false, true, false);
  Broadcast(StateChange_Style, FrameModeKeyword);
}

// The layout comes from the factory template, except for the frame's position. The style is reset
// too while StyleBase is Factory; since StyleBase then goes to Config, the next call resets the
// layout alone unless something sets it back.
Boolean_t ResetFrameLayout(Frame_s *Frame) {
  if (!Frame)
    return false;
  Boolean_t result = true;
  if (FactoryFrameTemplate) {
    const Rect_s position = Frame->FrameLayout.Position;
    Frame->FrameLayout = FactoryFrameTemplate->FrameLayout;
    Frame->FrameLayout.Position = position;
  }
  if (StyleBase == StyleBase_Factory)
    result = ResetFrameStyle(Frame, false, true,
                             Frame->FrameMode == Frame_Sketch ? Frame_Sketch : Frame_TwoD);
  StyleBase = StyleBase_Config;
  return result;
}

// Answers FALSE outside 3D mode, even if the data holds volumes. A volume is an ordered zone with
// more than one point in every direction, so 20 x 20 x 1 does not count. With ActiveOnly, zones
// outside the active set are passed over.
Boolean_t FrameHasVolumeZone(Boolean_t ActiveOnly) {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || !CurFrame->DataSet)
    return false;
  const DataSet_s *data = CurFrame->DataSet;
  for (int32_t z = 0; z < data->NumZones && static_cast<size_t>(z) < data->Zones.size(); z++) {
    if (!IsZoneEnabled(data, z) || (ActiveOnly && !InSet(CurFrame->ActiveFieldZones, z)))
      continue;
    const ZoneSpec_t &spec = data->Zones[static_cast<size_t>(z)];
    if (spec.Type == ZoneType_Ordered && spec.IMax > 1 && spec.JMax > 1 && spec.KMax > 1)
      return true;
  }
  return false;
}

// Every member of AttachServices_s, for the census of the start.
ZYN_SERVICE_TABLE(AttachServices_s, AttachSvc(), AttachStandIns({}), UpdateSidebarFrameControls,
                  ClearNonFramePicks, ChooseVectorVariables)
