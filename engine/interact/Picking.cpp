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
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/text/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/geom/Geometry.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/XYCurves.h"
#include "engine/settings/StyleCore.h"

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
  const Boolean_t ok = IsAxisLine(Found) ? !AnyPicked([&](const PickListEntry_t &E) {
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
  const Boolean_t axisPicked =
      AnyPicked([](const PickListEntry_t &E) { return E.ObjectType == PickObject_Axis; });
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

// 3D frames: with all three axes shown, the four X-axis edges of the axis
// box inside.
Boolean_t ThreeDAxisBoxInside(const RegionPick_s &R) {
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  double x[8], y[8];
  if (!axes.XDetail[0].ShowAxis || !axes.YDetail[0].ShowAxis || !axes.ZDetail.ShowAxis ||
      !ThreeDAxisXEdgesOnScreen(x, y))
    return false;
  for (int32_t c = 0; c < 8; c++)
    if (!R.ScreenPointInside(x[c], y[c]))
      return false;
  return true;
}

void PickGridArea(RegionPick_s &R) {
  if (!R.Wanted(R.Spec->SelectGridArea))
    return;
  Boolean_t inside = false;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    inside = R.All ? CurFrame->DataSet != nullptr : ThreeDAxisBoxInside(R);
  } else {
    ScreenBox_s grid;
    inside = GridAreaOnScreen(&grid) && (R.All || R.ScreenBoxInside(grid));
  }
  if (inside)
    R.Qualify(&R.Spec->SelectGridArea, MakeAxisPickEntry(0, 'X', 0));
}

// With the colour filter every layer that is on in the frame and shown for
// the zone must draw in the filter's colour.
Boolean_t ZonePassesColorFilter(const RegionPick_s &R, int32_t Zone) {
  if (!R.Spec->UseColorFilter)
    return true;
  const Frame_s *f = CurFrame;
  if (size_t(Zone) >= f->FieldAttributes.size() || !f->FieldAttributes[size_t(Zone)])
    return false;
  const FieldAttributes_s &a = *f->FieldAttributes[size_t(Zone)];
  const FieldLayers_s &on = f->FieldLayers;
  const int16_t c = R.Spec->ColorFilter;
  return !(on.ShowMesh && a.Mesh.Show && a.Mesh.Color != c) &&
         !(on.ShowContour && a.Contour.Show && a.Contour.Color != c) &&
         !(on.ShowVector && a.Vector.Show && a.Vector.Color != c) &&
         !(on.ShowScatter && a.Scatter.Show && a.Scatter.Color != c) &&
         !(on.ShowBoundary && a.Boundary.Show && a.Boundary.Color != c);
}

// Select mode: the zone when every point is inside; adjust mode: each point
// inside. A refused addition ends only this zone's scan.
void PickZone(RegionPick_s &R, int32_t Zone) {
  Boolean_t &flag = R.Spec->SelectZones;
  if (R.All) {
    R.Qualify(&flag, MakePickEntry(PickObject_Zone, Zone, 0));
    return;
  }
  if (!ZonePassesColorFilter(R, Zone))
    return;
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
  if (!(R.Spec->SelectZones || R.TestOnly) ||
      (f->FrameMode != Frame_TwoD && f->FrameMode != Frame_ThreeD) || !f->DataSet ||
      !f->ActiveFieldZones)
    return;
  if (PickInAdjustMode() && !GlobalStyle.Interface.AllowDataPointSelect)
    return;
  // A refused addition ends one zone's scan only; each further zone meets
  // the limit (and reports it) again.
  Boolean_t refused = R.Refused;
  for (int32_t z = 0; z < f->DataSet->NumZones; z++) {
    if (!InSet(f->ActiveFieldZones, z))
      continue;
    R.Refused = false;
    PickZone(R, z);
    refused = refused || R.Refused;
  }
  R.Refused = refused;
}

// The region in screen units, as the curve pass takes it.
void RegionOnScreen(const RegionPick_s &R, double Box[4]) {
  const double x1 = PaperToScreenX(R.Spec->X1), x2 = PaperToScreenX(R.Spec->X2);
  const double y1 = PaperToScreenY(R.Spec->Y1), y2 = PaperToScreenY(R.Spec->Y2);
  Box[0] = std::min(x1, x2), Box[1] = std::min(y1, y2);
  Box[2] = std::max(x1, x2), Box[3] = std::max(y1, y2);
}

Boolean_t XYMapPointPicked() {
  return std::any_of(PickObjects, PickObjects + NumPickObjects, [](const PickListEntry_t &E) {
    return E.ObjectType == PickObject_XYMapping && E.SubIndex >= 0;
  });
}

// Select mode (and ADDALL): the mapping when its extent lies inside, with
// its first point; adjust mode: the curve pass adds each point inside.
void PickXYMap(RegionPick_s &R, int32_t Map) {
  Boolean_t &flag = R.Spec->SelectZones;
  double x = 0, y = 0, index = 0;
  if (R.All || PickInSelectMode()) {
    double range[4] = {1e300, 1e300, -1e300, -1e300};
    if (!R.All && (!ProcessXYMapCurve(Map, true, ProcessXY_GetRange, 0, 0, &range[0], &range[1],
                                      &range[2], &range[3]) ||
                   !R.ScreenBoxInside({TransformXCoord(CoordSys_Grid, CoordSys_Screen, range[0]),
                                       TransformYCoord(CoordSys_Grid, CoordSys_Screen, range[3]),
                                       TransformXCoord(CoordSys_Grid, CoordSys_Screen, range[2]),
                                       TransformYCoord(CoordSys_Grid, CoordSys_Screen, range[1])})))
      return;
    PickListEntry_t e = MakePickEntry(PickObject_XYMapping, Map, -1);
    if (ProcessXYMapCurve(Map, true, ProcessXY_FirstPoint, 0, 0, &x, &y, &index, nullptr))
      e.PositionX = x, e.PositionY = y;
    R.Qualify(&flag, e);
    return;
  }
  double box[4];
  RegionOnScreen(R, box);
  if (R.TestOnly) {
    if (ProcessXYMapCurve(Map, true, ProcessXY_InRect, 0, 0, &box[0], &box[1], &box[2], &box[3]))
      R.Qualify(&flag, {});
    return;
  }
  if (XYMapPointPicked())
    return;
  const int32_t before = NumPickObjects;
  ProcessXYMapCurve(Map, true, ProcessXY_PickInRect, 0, 0, &box[0], &box[1], &box[2], &box[3]);
  R.Any = R.Any || NumPickObjects > before;
}

void PickXYMaps(RegionPick_s &R) {
  const Frame_s *f = CurFrame;
  if (!(R.Spec->SelectZones || R.TestOnly) || f->FrameMode != Frame_XY || !f->DataSet ||
      !f->ActiveXYMaps)
    return;
  if (PickInAdjustMode() && !GlobalStyle.Interface.AllowDataPointSelect)
    return;
  for (int32_t m = 0; m < f->NumXYMaps && NumPickObjects < MaxNumPickObjects - 1; m++)
    if (InSet(f->ActiveXYMaps, m))
      PickXYMap(R, m);
}

// Labels whose text box lies inside, as they are drawn.
void PickContourLabels(RegionPick_s &R) {
  if (!R.Wanted(R.Spec->SelectContourLabels))
    return;
  for (const ContourLabel *l = ContourLabelList(CurFrame); l; l = l->Next.get()) {
    double cx, cy, x[4], y[4], height;
    Boolean_t inside = R.All;
    if (!inside && ContourLabelOnScreen(l, &cx, &cy, x, y, &height))
      inside = R.ScreenPointInside(x[0], y[0]) && R.ScreenPointInside(x[1], y[1]) &&
               R.ScreenPointInside(x[2], y[2]) && R.ScreenPointInside(x[3], y[3]);
    if (inside && !R.Qualify(&R.Spec->SelectContourLabels,
                             MakePickEntry(PickObject_ContourLabel, intptr_t(l))))
      return;
  }
}

void PickStreamtraces(RegionPick_s &R) {
  if (!R.Wanted(R.Spec->SelectStreamtraces))
    return;
  for (int32_t n = 0; n < NumStreamtraces(); n++) {
    double x, y;
    if ((R.All || (StreamStartOnScreen(n, &x, &y) && R.ScreenPointInside(x, y))) &&
        !R.Qualify(&R.Spec->SelectStreamtraces, MakePickEntry(PickObject_StreamtracePosition, n)))
      return;
  }
}

} // namespace

Boolean_t PickAddAllInRect(Boolean_t TestOnly, PickAllSpec_t *Spec, Boolean_t All) {
  // The corners may come in any order (a macro's X1 right of its X2).
  if (Spec->X1 > Spec->X2)
    std::swap(Spec->X1, Spec->X2);
  if (Spec->Y1 > Spec->Y2)
    std::swap(Spec->Y1, Spec->Y2);
  RegionPick_s r{TestOnly, All, Spec};
  SetupFrameTransform();
  PickFrames(r);
  if (CurFrame) {
    PickTexts(r);
    PickGeoms(r);
    PickGridArea(r);
    PickZones(r);
    PickXYMaps(r);
    PickContourLabels(r);
    PickStreamtraces(r);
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
