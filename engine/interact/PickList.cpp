// The pick list and its bookkeeping. The list never owns what it names:
// whoever deletes a text, geometry, zone or frame removes its entries
// first, through the services InstallInteraction puts into those layers.
#include "engine/interact/PickList.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/text/TextDrawing.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/PickHandles.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// Keeps the array of picked objects in step with the XOR handles on the screen. An addition passes
// the duplicate test, has its handles toggled on and then refreshes the status line and controls;
// an erasing removal toggles the same handles off while the entry is still in its slot. The
// dialogs that edit a pick are reached through a replaceable table of hooks. PickEditState links
// the two sides: while it is 1, the first entry names the record that FinishPickEdit has the
// dialog write into, so removing that entry also drops the edit.
int32_t PickEditState = 0;
std::vector<PickListEntry_t> DigList;

namespace {

// The list stops one short of the add-on bound.
constexpr int32_t PickListLimit = MaxNumPickObjects - 1;
constexpr int32_t StatusHintKind = 1;

constexpr int32_t TextDialogNumber = 151;
constexpr int32_t GeomDialogNumber = 72;

PickEditHooks_s WithStandIns(PickEditHooks_s H) {
  if (!H.CommitTextDialog)
    H.CommitTextDialog = [](TextRecord_s *) {};
  if (!H.CommitGeomDialog)
    H.CommitGeomDialog = [](GeomRecord_s *) {};
  if (!H.CopyTextToDialog)
    H.CopyTextToDialog = [](const TextRecord_s *) {};
  if (!H.CopyGeomToDialog)
    H.CopyGeomToDialog = [](const GeomRecord_s *) {};
  if (!H.ShowMovedInDialogs)
    H.ShowMovedInDialogs = [] {};
  if (!H.UpdateSidebarDetailsButton)
    H.UpdateSidebarDetailsButton = [] {};
  if (!H.SelectAxisInDialogs)
    H.SelectAxisInDialogs = [](char, int32_t) {};
  if (!H.LaunchAxisEditSheet)
    H.LaunchAxisEditSheet = [] { ReportDialogNotAvailable("Axis Details"); };
  if (!H.ShowPointInProbeDialog)
    H.ShowPointInProbeDialog = [](const PickListEntry_t &) {};
  return H;
}

// The table is built on the first call, so hooks can be installed during static initialization
// whatever the order of the source files.
PickEditHooks_s &Hooks() {
  static PickEditHooks_s hooks = WithStandIns({});
  return hooks;
}

// Indexed directly by ObjectType; slot 0 is a filler because the kinds start at 1. A text with a
// placeholder needs a matching case in PickStatusText that supplies the arguments.
const char *const StatusTexts[] = {nullptr,
                                   "Frame Selected",
                                   "GridArea or Axis Selected",
                                   "3D Frame Axis Selected",
                                   "Geometry Selected",
                                   "Text Selected",
                                   "Contour Legend Selected",
                                   "Contour Label Selected",
                                   "Scatter Legend Selected",
                                   "XYPlot Legend  Selected",
                                   "Reference Vector Selected",
                                   "Reference Scatter Symbol Selected",
                                   "Streamtrace %d selected",
                                   "Streamtrace Term Line Selected",
                                   "Paper Selected",
                                   "Zone %d (%s) selected",
                                   "XYMap %d selected"};
static_assert(std::size(StatusTexts) == PickObject_XYMapping + 1);

Boolean_t IsKnownKind(int32_t Kind) {
  return Kind >= PickObject_Frame && Kind <= PickObject_XYMapping;
}

// Copies the drawn handles to the screen: the whole work area for a frame,
// else the current frame's region.
void FlushHandlesOf(const PickListEntry_t &Entry) {
  FlushRegionToScreen(Entry.ObjectType == PickObject_Frame, false);
}

// The zone's name as the status line shows it: its first 29 characters, a
// blank for a zone without one.
std::string ZoneNameForStatus(int32_t Zone) {
  const char *name = nullptr;
  if (CurFrame && CurFrame->DataSet && IsZoneEnabled(CurFrame->DataSet, Zone))
    name = GetZoneName(CurFrame->DataSet, Zone);
  if (!name || !*name)
    return " ";
  return std::string(name).substr(0, 29);
}

} // namespace

PickEditHooks_s InstallPickEditHooks(PickEditHooks_s NewHooks) {
  return std::exchange(Hooks(), WithStandIns(std::move(NewHooks)));
}

const PickEditHooks_s &PickEditHooks() {
  return Hooks();
}

// Equality depends on the mouse mode as well as on the entries, so the same two entries can be
// duplicates in one mode and distinct in another. Kinds outside the known range match nothing, not
// even themselves.
Boolean_t IsSamePickedObject(const PickListEntry_t &A, const PickListEntry_t &B) {
  if (A.ObjectType != B.ObjectType || !IsKnownKind(A.ObjectType))
    return false;
  switch (A.ObjectType) {
  case PickObject_Frame:
  case PickObject_Text:
  case PickObject_ContourLabel:
    return A.Object == B.Object;
  case PickObject_Axis:
    // Select mode keeps one grid-area or axis entry at most.
    return PickInSelectMode() || (A.Object == B.Object && A.SubIndex == B.SubIndex);
  case PickObject_Geom:
    // In adjust mode the point counts too: points 2 and 5 of one geometry are two entries there,
    // but one object in the other modes.
    return A.Object == B.Object && (!PickInAdjustMode() || A.SubIndex == B.SubIndex);
  case PickObject_StreamtracePosition:
    return A.Object == B.Object;
  case PickObject_StreamtraceTermLine:
    // In select mode the term line is one object whichever of its points was hit; otherwise Object
    // tells the points apart.
    return PickInSelectMode() || A.Object == B.Object;
  case PickObject_Zone:
  case PickObject_XYMapping:
    return A.Object == B.Object && (!PickInAdjustMode() || A.SubIndex == B.SubIndex);
  default: // one such object per frame
    return true;
  }
}

// *Index is left untouched when nothing matches, so it may be read only after a TRUE result.
Boolean_t FindPickedObject(const PickListEntry_t &Candidate, int32_t *Index) {
  for (int32_t i = 0; i < NumPickObjects; i++)
    if (IsSamePickedObject(PickObjects[i], Candidate)) {
      if (Index)
        *Index = i;
      return true;
    }
  return false;
}

std::string PickStatusText(const PickListEntry_t &Entry) {
  if (!IsKnownKind(Entry.ObjectType))
    return {};
  const char *format = StatusTexts[Entry.ObjectType];
  char text[200];
  switch (Entry.ObjectType) {
  case PickObject_StreamtracePosition:
  case PickObject_XYMapping:
    // Object counts from 0 and the user's numbers from 1: Object 0 gives "Streamtrace 1 selected".
    std::snprintf(text, sizeof text, format, int(Entry.Object) + 1);
    return text;
  case PickObject_Zone:
    std::snprintf(text, sizeof text, format, int(Entry.Object) + 1,
                  ZoneNameForStatus(int32_t(Entry.Object)).c_str());
    return text;
  default:
    return format;
  }
}

Boolean_t AddPickedObject(const PickListEntry_t &Entry) {
  if (NumPickObjects >= PickListLimit) {
    ReportError("Exceeded limit for number of objects that can be picked");
    return false;
  }
  // A second copy would toggle the handles off again, since they are drawn in XOR. An object
  // picked already still gets its status text and counts as success.
  if (!FindPickedObject(Entry, nullptr)) {
    PickObjects[NumPickObjects] = Entry;
    DrawPickedObjectHandles(PickObjects[NumPickObjects]);
    FlushHandlesOf(Entry);
    NumPickObjects++;
  }
  const std::string status = PickStatusText(Entry);
  if (!status.empty())
    SetStatusLineText(StatusHintKind, status.c_str());
  UpdatePickDependentControls();
  return true;
}

void RemovePickedObject(int32_t Index, Boolean_t Erase) {
  if (Index < 0 || Index >= NumPickObjects)
    return;
  if (Erase) {
    // This has to come before the array closes up, after which Index names the following entry or
    // lies past the end.
    DrawPickedObjectHandles(PickObjects[Index]);
    FlushHandlesOf(PickObjects[Index]);
  }
  // Closing the gap keeps the pick order: removing entry 1 of 4 moves entries 2 and 3 to 1 and 2.
  // For the last entry nothing is copied.
  std::copy(PickObjects + Index + 1, PickObjects + NumPickObjects, PickObjects + Index);
  NumPickObjects--;
  // A dialog edit pending for the object that left the list has nothing to
  // go into any more: the edit is dropped, so FinishPickEdit never writes
  // into a record that its owner is about to free.
  if (PickEditState == 1 && Index == 0)
    PickEditState = 0;
  if (Erase)
    UpdatePickDependentControls();
}

void ClearDigList() {
  DigList.clear();
}

void AddToDigList(const PickListEntry_t &Found) {
  for (int32_t i = NumPickObjects - 1; i >= 0; i--)
    if (IsSamePickedObject(PickObjects[i], Found)) {
      DigList.push_back(PickObjects[NumPickObjects - 1]);
      return;
    }
}

void ClearPickList(Boolean_t Flag, Boolean_t ClearDig) {
  if (ClearDig)
    ClearDigList();
  if (NumPickObjects == 0)
    return;
  // The handles are toggled off while the count still covers them; with the count at 0 they would
  // stay on the screen.
  DrawAllPickHandles();
  NumPickObjects = 0;
  UpdateMouseModeAvailability(Flag);
  UpdatePickDependentControls();
  ShowMouseModeHint();
  PickEditState = 0;
  // Sent last, so receivers find the list empty and no edit pending.
  BroadcastStateChange(StateChange_PickListCleared, 0);
}

void RemovePickedObjectsOfKind(int32_t Kind) {
  // Runs downwards because a removal shifts the later entries down; an upward loop would skip the
  // one that slides into slot i.
  for (int32_t i = NumPickObjects - 1; i >= 0; i--)
    if (PickObjects[i].ObjectType == Kind)
      RemovePickedObject(i, true);
}

void RemovePickedObjectsOf(int32_t Kind, intptr_t Object) {
  for (int32_t i = NumPickObjects - 1; i >= 0; i--)
    if (PickObjects[i].ObjectType == Kind && PickObjects[i].Object == Object)
      RemovePickedObject(i, true);
}

void RemovePickedNumber(int32_t Kind, int32_t Number) {
  // Removal precedes renumbering. With Number 3, the entries for 3 go and 4 and 5 become 3 and 4;
  // the other way round, the former 4 would be removed as well.
  RemovePickedObjectsOf(Kind, Number);
  for (int32_t i = 0; i < NumPickObjects; i++)
    if (PickObjects[i].ObjectType == Kind && PickObjects[i].Object > Number)
      PickObjects[i].Object--;
}

void KeepOnlyPickedFrames() {
  ClearDigList();
  for (int32_t i = NumPickObjects - 1; i >= 0; i--)
    if (PickObjects[i].ObjectType != PickObject_Frame)
      RemovePickedObject(i, true);
}

void DropInactivePickedZonesAndMaps() {
  ClearDigList();
  for (int32_t i = NumPickObjects - 1; i >= 0; i--) {
    const PickListEntry_t &e = PickObjects[i];
    const Set_s *active = nullptr;
    if (e.ObjectType == PickObject_Zone)
      active = CurFrame ? CurFrame->ActiveFieldZones : nullptr;
    else if (e.ObjectType == PickObject_XYMapping)
      active = CurFrame ? CurFrame->ActiveXYMaps : nullptr;
    else
      continue;
    // Without a current frame or an active set nothing counts as active, so the entry goes. The
    // reference e is not used after the removal, when its slot may hold another entry.
    if (!active || !InSet(active, int32_t(e.Object)))
      RemovePickedObject(i, true);
  }
}

int32_t CountPickedFrames() {
  return int32_t(std::count_if(PickObjects, PickObjects + NumPickObjects,
                               [](const auto &e) { return e.ObjectType == PickObject_Frame; }));
}

// Accepts either frames alone or any mix of texts and geometries without 3D line segments; a frame
// picked together with a text is refused.
Boolean_t CanMagnifyPickedObjects() {
  if (NumPickObjects == 0)
    return false;
  const PickListEntry_t *begin = PickObjects, *end = PickObjects + NumPickObjects;
  if (std::all_of(begin, end, [](const auto &e) { return e.ObjectType == PickObject_Frame; }))
    return true;
  return std::all_of(begin, end, [](const auto &e) {
    if (e.ObjectType == PickObject_Text)
      return true;
    // The kind is tested first, because Object is the address of a geometry record only for this
    // kind.
    return e.ObjectType == PickObject_Geom &&
           reinterpret_cast<const GeomRecord_s *>(e.Object)->GeomType != GeomForm_LineSegs3D;
  });
}

Boolean_t EditDialogHoldsPick() {
  return NumPickObjects == 1 && (DlgIsUp(MakeControlId(TextDialogNumber, 0, 0)) ||
                                 DlgIsUp(MakeControlId(GeomDialogNumber, 0, 0)));
}

// Without Empty the state stays 1 after the commit, so a later call commits again. A pending frame
// edit commits nothing here.
void FinishPickEdit(Boolean_t Empty) {
  BeginWorkAreaDrawing();
  // With the list empty there is no record to commit into (the entry that
  // was edited has been removed, and its record may be gone).
  if (NumPickObjects > 0 && PickEditState == 1) {
    const PickListEntry_t first = PickObjects[0];
    if (first.ObjectType == PickObject_Geom)
      Hooks().CommitGeomDialog(reinterpret_cast<GeomRecord_s *>(first.Object));
    else if (first.ObjectType == PickObject_Text)
      Hooks().CommitTextDialog(reinterpret_cast<TextRecord_s *>(first.Object));
  }
  if (Empty) {
    // Emptied between the erase and the redraw of the handles that frame the drawing, so the old
    // ones are gone and none are drawn again.
    NumPickObjects = 0;
    PickEditState = 0;
    Hooks().UpdateSidebarDetailsButton();
  }
  EndWorkAreaDrawing(false, false);
}

// Unlike ClearPickList, this neither toggles handles off nor broadcasts. Installed hooks are
// dropped too and have to be installed again.
void ResetPickList() {
  NumPickObjects = 0;
  PickEditState = 0;
  DigList.clear();
  Hooks() = WithStandIns({});
}

// Every member of PickEditHooks_s, for the census of the start.
ZYN_SERVICE_TABLE(PickEditHooks_s, Hooks(), WithStandIns({}), CommitTextDialog, CommitGeomDialog,
                  CopyTextToDialog, CopyGeomToDialog, ShowMovedInDialogs,
                  UpdateSidebarDetailsButton, SelectAxisInDialogs, LaunchAxisEditSheet,
                  LaunchPlotAttrSheet, ShowPointInProbeDialog)
