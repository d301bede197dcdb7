// Geometry construction with the mouse (see GeomConstruction.h).
//
// States: empty (no point), building (the drag-in-progress flag set by the
// first point of each polyline), committed (back to empty). A click while
// no drag is in progress (the tool cleared the flag) starts a new polyline
// when the last one has points.
#include "engine/framedraw/GeomConstruction.h"

#include "engine/base/ErrorReport.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/frame/AnnotationStyleFields.h"
#include "engine/frame/PaperView.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/settings/StyleCore.h"

#include <cmath>

GeomRecord_s GeomUnderConstruction;

namespace {

double PrevMouseX = 0.0, PrevMouseY = 0.0;
int32_t ArrayCapacity = 0;

Boolean_t NeedsDoublePrecision(double V) {
  const double magnitude = std::fabs(V);
  return magnitude > 3.40282347e+38 || (V != 0.0 && magnitude < 1.17549435e-38);
}

// The style of DEFAULTGEOM over the construction, keeping its shape.
void TakeDefaultStyle() {
  ForEachGeomStyleField(GeomUnderConstruction, GlobalStyle.DefaultGeom, RecordFromTemplate);
}

Boolean_t EnsureArrays() {
  const int32_t wanted = std::max(GlobalStyle.Limits.MaxPtsInALine, 2);
  if (GeomUnderConstruction.GeomData.XGeomData && ArrayCapacity == wanted)
    return true;
  FreeGeomCoordArrays(&GeomUnderConstruction.GeomData);
  ArrayCapacity = 0;
  if (!AllocGeomCoordArrays(&GeomUnderConstruction.GeomData, wanted, FieldDataType_Double, true))
    return false;
  ArrayCapacity = wanted;
  return true;
}

int32_t TotalPoints() {
  return GetGeomTotalPoints(&GeomUnderConstruction.GeomData, false);
}

Boolean_t IsBoxOrRound(int32_t Form) {
  return Form >= GeomForm_Rectangle && Form <= GeomForm_Ellipse;
}

// Validity by shape; polylines first lose trailing polylines of fewer than
// two points.
Boolean_t ConstructionIsValid() {
  GeomRecord_s &g = GeomUnderConstruction;
  GeomData_s &d = g.GeomData;
  if (IsBoxOrRound(g.GeomType)) {
    if (TotalPoints() != 1 || !d.XGeomData || GetFieldDataValue(d.XGeomData, 0) == 0.0)
      return false;
    return !(g.GeomType == GeomForm_Rectangle || g.GeomType == GeomForm_Ellipse) ||
           GetFieldDataValue(d.YGeomData, 0) != 0.0;
  }
  while (d.NumGeoSegments > 0 && d.NumSegPts[d.NumGeoSegments - 1] < 2)
    d.NumGeoSegments--;
  return d.NumGeoSegments > 0;
}

// The data type of the record made from the construction: double precision
// for an anchor a float does not keep, and for a shape value beyond what a
// single-precision geometry keeps in a data file (kept as typed, as the
// macro reader keeps such a value), else single precision.
FieldDataType_e ArrayTypeForConstruction() {
  const GeomRecord_s &g = GeomUnderConstruction;
  Boolean_t wide = NeedsDoublePrecision(g.XYZPos.X) || NeedsDoublePrecision(g.XYZPos.Y) ||
                   (g.GeomType == GeomForm_LineSegs3D && NeedsDoublePrecision(g.XYZPos.Z));
  const GeomData_s &d = g.GeomData;
  const int32_t total = TotalPoints();
  for (FieldData_pa values : {d.XGeomData, d.YGeomData, d.ZGeomData})
    for (int32_t i = 0; values && i < total && !wide; i++) {
      const double v = GetFieldDataValue(values, i);
      wide = KeepsGeometryInDouble(v) || v > SingleGeometryCarriedMax ||
             v < -SingleGeometryCarriedMax;
    }
  return wide ? FieldDataType_Double : FieldDataType_Float;
}

// A copy of the construction as a new record; NULL when out of memory.
GeomRecord_s *NewRecordFromConstruction() {
  GeomRecord_s *record = AllocGeomRecord(false);
  if (!record)
    return nullptr;
  if (!CopyGeomRecord(record, &GeomUnderConstruction, true, ArrayTypeForConstruction())) {
    DeleteGeomRecord(record, nullptr);
    return nullptr;
  }
  return record;
}

// Adds the click at (X, Y) in the construction's coordinate system.
void StorePoint(double X, double Y) {
  GeomRecord_s &g = GeomUnderConstruction;
  GeomData_s &d = g.GeomData;
  const int32_t index = TotalPoints();
  if (index == 0) {
    g.XYZPos.X = X;
    g.XYZPos.Y = Y;
  }
  SetFieldDataValue(d.XGeomData, index, X - g.XYZPos.X);
  SetFieldDataValue(d.YGeomData, index, Y - g.XYZPos.Y);
  SetFieldDataValue(d.ZGeomData, index, 0.0);
  d.NumSegPts[d.NumGeoSegments - 1]++;
}

} // namespace

void ResetGeomUnderConstruction(int32_t Form, Boolean_t EraseFirst) {
  GeomRecord_s &g = GeomUnderConstruction;
  if (EraseFirst && TotalPoints() > 0)
    DrawGeom(&g, false);
  EnsureArrays();
  TakeDefaultStyle();
  g.GeomType = Form;
  g.GeomData.NumGeoSegments = 1;
  g.GeomData.NumSegPts[0] = 0;
  for (int32_t i = 0; i < 2 && g.GeomData.XGeomData; i++) {
    SetFieldDataValue(g.GeomData.XGeomData, i, 0.0);
    SetFieldDataValue(g.GeomData.YGeomData, i, 0.0);
  }
  FrameDrawServices().SetDragInProgress(false);
}

void AddPolylinePointAtMouse(const GeomMouseEvent_s &Event) {
  GeomRecord_s &g = GeomUnderConstruction;
  GeomData_s &d = g.GeomData;
  if (!EnsureArrays()) {
    ReportError("Out of space when creating new Geometry Record");
    return;
  }
  if (d.NumGeoSegments < 1)
    ResetGeomUnderConstruction(g.GeomType, false);
  const int32_t total = TotalPoints();
  if (total > 0 && std::fabs(Event.X - PrevMouseX) < 3 && std::fabs(Event.Y - PrevMouseY) < 3)
    return;
  const FrameDrawServices_s &services = FrameDrawServices();
  if (!services.DragInProgress() && d.NumSegPts[d.NumGeoSegments - 1] > 0) {
    if (d.NumGeoSegments >= MaxGeoSegments) {
      // The record holds no more polylines: the geometry ends here.
      CommitGeomUnderConstruction(true, nullptr);
      return;
    }
    d.NumSegPts[d.NumGeoSegments++] = 0;
  }
  if (total >= GlobalStyle.Limits.MaxPtsInALine - 1) {
    ReportError("Too many points in polyline");
    CommitGeomUnderConstruction(true, nullptr);
    return;
  }
  const Boolean_t startsPolyline = d.NumSegPts[d.NumGeoSegments - 1] == 0;
  TakeDefaultStyle();
  double x, y;
  services.ConvertMouseToCoordSys(Event.X, Event.Y, Event.Snap, CoordSys_e(g.PositionCoordSys), &x,
                                  &y);
  StorePoint(x, y);
  PrevMouseX = Event.X;
  PrevMouseY = Event.Y;
  if (startsPolyline) {
    services.SetDragInProgress(true);
    services.ShowMouseModeHint();
  }
  FlushGraphics();
}

Boolean_t CommitGeomUnderConstruction(Boolean_t ThroughAction, GeomRecord_s **Ring) {
  const int32_t form = GeomUnderConstruction.GeomType;
  TakeDefaultStyle();
  const Boolean_t valid = ConstructionIsValid();
  Boolean_t failed = false;
  if (valid) {
    GeomRecord_s *record = NewRecordFromConstruction();
    Boolean_t linked = false;
    if (record)
      linked = ThroughAction ? FrameDrawServices().AttachGeomAction(record)
                             : Ring && AddGeomToList(record, Ring);
    if (!record) {
      ReportError("Out of space when creating new Geometry Record");
      failed = true;
    } else if (!linked) {
      DeleteGeomRecord(record, nullptr);
      failed = true;
    } else if (ThroughAction) {
      DrawGeom(record, true);
      FlushGraphics();
    }
  }
  ResetGeomUnderConstruction(form, failed);
  return valid && !failed;
}

void ResetGeomConstruction() {
  FreeGeomCoordArrays(&GeomUnderConstruction.GeomData);
  GeomUnderConstruction = GeomRecord_s{};
  ArrayCapacity = 0;
  PrevMouseX = PrevMouseY = 0.0;
}
