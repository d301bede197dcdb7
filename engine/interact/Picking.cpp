// Picking at a point and in a region. Refusals report through ReportError
// and leave the list as it was (a plain click has emptied it already); each
// operation that changes the list ends with one broadcast: 28 after a pick
// at a point, 27 after a region pick that added something.
#include "engine/interact/Picking.h"

#include "engine/action/Actions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/GeomDrawing.h"
#include "engine/frame/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/geom/Geometry.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/style/StyleCore.h"

#include <algorithm>

namespace {

// ---- At a point ------------------------------------------------------------------

void EndPickAtPosition() {
  UpdatePickDependentControls();
  BroadcastStateChange(StateChange_PickSelection, 0);
}

Boolean_t IsAxisTitle(const PickListEntry_t &E) {
  return E.ObjectType == PickObject_Axis && PickedAxisPart(E) == 2;
}

Boolean_t IsAxisLine(const PickListEntry_t &E) {
  return E.ObjectType == PickObject_Axis && PickedAxisPart(E) == 1;
}

template <class Predicate>
Boolean_t AnyPicked(Predicate P) {
  return std::any_of(PickObjects, PickObjects + NumPickObjects, P);
}

// Adjust mode collects axis lines only with lines and titles of the same
// letter, and data points of one XY mapping at a time.
Boolean_t AdjustCollectionAllowed(const PickListEntry_t &Found) {
  const Boolean_t ok =
      IsAxisLine(Found) ? !AnyPicked([&](const PickListEntry_t &E) {
        return E.ObjectType != PickObject_Axis || PickedAxisPart(E) == 0 ||
               PickedAxisLetter(E) != PickedAxisLetter(Found);
      })
                        : !AnyPicked(IsAxisLine);
  if (!ok) {
    ReportError("When adjusting axes you can only select multiple objects if all objects are the "
                "same type of axis (e.g. all X-Axes).");
    return false;
  }
  const Boolean_t mapPoint = Found.ObjectType == PickObject_XYMapping && Found.SubIndex >= 0;
  int32_t maps = mapPoint ? 1 : 0;
  const intptr_t reference = mapPoint ? Found.Object : 0;
  for (int32_t i = 0; i < NumPickObjects; i++)
    if (PickObjects[i].ObjectType == PickObject_XYMapping && PickObjects[i].Object != reference)
      maps++;
  if (maps > 1) {
    ReportError("Currently only allowed to adjust points from one xy-mapping at a time");
    return false;
  }
  return true;
}

// Step 6: FALSE when the collecting click ends here (toggled off, refused
// or the silent grid-area case).
Boolean_t PrepareCollecting(const PickListEntry_t &Found) {
  int32_t index = -1;
  if (FindPickedObject(Found, &index)) {
    RemovePickedObject(index, true);
    PickEditState = 0;
    EndPickAtPosition();
    return false;
  }
  if (IsAxisTitle(Found) || AnyPicked(IsAxisTitle)) {
    ReportError("Only allowed to select an axis title by itself");
    return false;
  }
  if (PickInAdjustMode())
    return AdjustCollectionAllowed(Found);
  const Boolean_t axisPicked = AnyPicked(
      [](const PickListEntry_t &E) { return E.ObjectType == PickObject_Axis; });
  return !(PickInSelectMode() && Found.ObjectType == PickObject_Axis && axisPicked);
}

// A frame below the top comes to the top through the frame-control action,
// as the recorded POP replays. The pop empties the pick list, so the frame
// is picked again: it ends on top and picked, as the recorded ADD replays.
void BringPickedFrameToTop(const PickListEntry_t &Found) {
  const int32_t position = GetFrameStackIndex(reinterpret_cast<const Frame_s *>(Found.Object));
  if (position < 0 || position >= FrameStackTop)
    return;
  Action_FrameControl(FrameControl_Pop, position + 1, nullptr, 0.0, 0.0);
  AddPickedObject(Found);
}

} // namespace

void PickAtPosition(double X, double Y, Boolean_t Collecting, Boolean_t Digging) {
  if (!Digging)
    ClearDigList();
  if (PickEditState == 1 && NumPickObjects == 1)
    FinishPickEdit(false);
  PickListEntry_t found;
  FindObjectAtPoint(X, Y, &found);
  if (!Collecting) {
    if (Digging)
      AddToDigList(found);
    ClearPickList(false, !Digging);
    if (Digging && !FindObjectAtPoint(X, Y, &found) && !DigList.empty()) {
      ClearDigList();
      FindObjectAtPoint(X, Y, &found);
    }
  }
  if (found.ObjectType == PickObject_None) {
    ClearDigList();
    PickEditState = 0;
    EndPickAtPosition();
    return;
  }
  if (Collecting && !PrepareCollecting(found))
    return;
  if (!AddPickedObject(found)) {
    PickEditState = 0;
    return;
  }
  SetMouseCursor(HitTestPickList(X, Y, nullptr));
  if (!Collecting && found.ObjectType == PickObject_Frame)
    BringPickedFrameToTop(found);
  if (!((PickEditState == 1 || PickEditState == 2) && Collecting))
    PickEditState = 0;
  if (NumPickObjects == 1 && PickObjects[0].ObjectType == PickObject_Axis)
    PickEditHooks().SelectAxisInDialogs(PickedAxisLetter(PickObjects[0]),
                                        PickedAxisNumber(PickObjects[0]));
  if (NumPickObjects > 1)
    PickEditState = 0;
  EndPickAtPosition();
}

namespace {

// ---- In a region -----------------------------------------------------------------

struct RegionPick_s {
  Boolean_t TestOnly;
  Boolean_t All;
  PickAllSpec_t *Spec;
  Boolean_t Any = false;     // something qualified
  Boolean_t Refused = false; // the list refused an addition

  Boolean_t PaperPointInside(double X, double Y) const {
    return X >= Spec->X1 && X <= Spec->X2 && Y >= Spec->Y1 && Y <= Spec->Y2;
  }
  Boolean_t ScreenPointInside(double X, double Y) const {
    return PaperPointInside(ScreenToPaperX(X), ScreenToPaperY(Y));
  }
  Boolean_t ScreenBoxInside(const ScreenBox_s &B) const {
    return ScreenPointInside(B.Left, B.Top) && ScreenPointInside(B.Right, B.Bottom);
  }
  // Records a qualifying object: in test mode its kind's flag, else the
  // entry. FALSE when the list refused it.
  Boolean_t Qualify(Boolean_t *Flag, const PickListEntry_t &E) {
    Any = true;
    if (TestOnly) {
      *Flag = true;
      return true;
    }
    if (AddPickedObject(E))
      return true;
    Refused = true;
    return false;
  }
  Boolean_t Wanted(Boolean_t Flag) const { return (Flag || TestOnly) && !Refused; }
};

void PickFrames(RegionPick_s &R) {
  if (!R.Wanted(R.Spec->SelectFrames))
    return;
  Boolean_t &flag = R.Spec->SelectFrames;
  const GeomRect_s area{R.Spec->X1, R.Spec->Y1, R.Spec->X2, R.Spec->Y2};
  for (int32_t i = 0; i <= FrameStackTop && !R.Refused; i++) {
    const Rect_s &p = FrameStack[i]->FrameLayout.Position;
    GeomRect_s frame{p.X1, p.Y1, p.X2, p.Y2};
    OrderRectCorners(&frame);
    if (R.All || RectIsInsideRect(frame, area))
      R.Qualify(&flag, MakePickEntry(PickObject_Frame, intptr_t(FrameStack[i])));
  }
}

void PickTexts(RegionPick_s &R) {
  if (!R.Wanted(R.Spec->SelectText) || !CurFrame->TextList)
    return;
  Boolean_t &flag = R.Spec->SelectText;
  TextRecord_s *t = CurFrame->TextList;
  do {
    double x[4], y[4];
    GetTextBoxCorners(t, true, x, y);
    Boolean_t ok = R.All;
    for (int32_t c = 0; c < 4 && !R.All; c++)
      ok = (c == 0 || ok) && R.ScreenPointInside(x[c], y[c]);
    ok = ok && !(R.Spec->UseFontFilter && t->TextShape.Font != R.Spec->FontFilter) &&
         !(R.Spec->UseColorFilter && t->Color != R.Spec->ColorFilter);
    if (ok && !R.Qualify(&flag, MakePickEntry(PickObject_Text, intptr_t(t))))
      return;
    t = t->Next;
  } while (t);
}

Boolean_t GeomPassesFilters(const RegionPick_s &R, const GeomRecord_s *G) {
  const PickAllSpec_t &s = *R.Spec;
  return !(s.UseColorFilter && G->Color != s.ColorFilter) &&
         !(s.UseLinePatternFilter && G->LinePattern != s.LinePatternFilter) &&
         !(s.UseGeomFilter && G->GeomType != s.GeomFilter);
}

// Adjust mode on a polyline: every point inside gives its own entry.
Boolean_t PickGeomPoints(RegionPick_s &R, const GeomRecord_s *G) {
  const int32_t count = GetGeomTotalPoints(&G->GeomData, false);
  for (int32_t p = 0; p < count; p++) {
    double x, y;
    if (GeomPointOnScreen(G, p, &x, &y) && R.ScreenPointInside(x, y) &&
        !R.Qualify(&R.Spec->SelectGeoms, MakePickEntry(PickObject_Geom, intptr_t(G), p)))
      return false;
  }
  return true;
}

void PickGeoms(RegionPick_s &R) {
  if (!R.Wanted(R.Spec->SelectGeoms) || !CurFrame->GeomList)
    return;
  for (GeomRecord_s *g = CurFrame->GeomList; g; g = g->Next) {
    if (!GeomPassesFilters(R, g))
      continue;
    if (PickInAdjustMode() && g->GeomType == GeomForm_LineSegs && !R.All) {
      if (!PickGeomPoints(R, g))
        return;
      continue;
    }
    if ((R.All || R.ScreenBoxInside(GeomOnScreen(g))) &&
        !R.Qualify(&R.Spec->SelectGeoms, MakePickEntry(PickObject_Geom, intptr_t(g), 0)))
      return;
  }
}

void PickGridArea(RegionPick_s &R) {
  ScreenBox_s grid;
  if (!R.Wanted(R.Spec->SelectGridArea) || CurFrame->FrameMode == Frame_ThreeD ||
      !GridAreaOnScreen(&grid))
    return;
  if (R.All || R.ScreenBoxInside(grid))
    R.Qualify(&R.Spec->SelectGridArea, MakeAxisPickEntry(0, 'X', 0));
}

// Select mode: the zone when every point is inside; adjust mode: each point
// inside. A refused addition ends only this zone's scan.
void PickZone(RegionPick_s &R, int32_t Zone) {
  Boolean_t &flag = R.Spec->SelectZones;
  if (R.All) {
    R.Qualify(&flag, MakePickEntry(PickObject_Zone, Zone, 0));
    return;
  }
  const int32_t count = ZoneNumPoints(Zone);
  const Boolean_t select = PickInSelectMode();
  for (int32_t p = 0; p < count; p++) {
    double x, y;
    const Boolean_t inside = ZonePointOnScreen(Zone, p, &x, &y) && R.ScreenPointInside(x, y);
    if (select && !inside)
      return;
    if (!select && inside && !R.Qualify(&flag, MakePickEntry(PickObject_Zone, Zone, p)))
      return;
  }
  if (select && count > 0)
    R.Qualify(&flag, MakePickEntry(PickObject_Zone, Zone, 0));
}

void PickZones(RegionPick_s &R) {
  const Frame_s *f = CurFrame;
  if (!(R.Spec->SelectZones || R.TestOnly) || f->FrameMode != Frame_TwoD || !f->DataSet ||
      !f->ActiveFieldZones)
    return;
  if (PickInAdjustMode() && !GlobalStyle.Interface.AllowDataPointSelect)
    return;
  // A refused addition ends one zone's scan only; each further zone meets
  // the limit (and reports it) again.
  const Boolean_t refusedBefore = R.Refused;
  for (int32_t z = 0; z < f->DataSet->NumZones; z++) {
    if (!InSet(f->ActiveFieldZones, z))
      continue;
    R.Refused = false;
    PickZone(R, z);
  }
  R.Refused = R.Refused || refusedBefore;
}

} // namespace

Boolean_t PickAddAllInRect(Boolean_t TestOnly, PickAllSpec_t *Spec, Boolean_t All) {
  RegionPick_s r{TestOnly, All, Spec};
  SetupFrameTransform();
  PickFrames(r);
  if (CurFrame) {
    PickTexts(r);
    PickGeoms(r);
    PickGridArea(r);
    PickZones(r);
  }
  if (TestOnly)
    return r.Any;
  if (!r.Any) {
    ReportError("No objects were selected");
    return false;
  }
  BroadcastStateChange(StateChange_PickListChanged, 0);
  return true;
}
