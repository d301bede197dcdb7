// Extents of text and geometry annotations (see AnnotationExtents.h).
#include "engine/view/AnnotationExtents.h"

#include "engine/frame/DataRanges.h"
#include "engine/frame/Transform.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"

#include <cmath>

namespace {

// Widens a caller's box by the points that bound each text or geometry. The list walkers hand over
// one annotation at a time, Wanted filters it by its anchor, and its bounding points are converted
// to the wanted system here; 3D line points take the view transformation instead. The box is
// widened and not reset, so texts and geometries can be gathered into one Extents_s. The two
// installed callbacks act just for the current frame, because the walkers read CurFrame.
void AddPoint(CoordSys_e From, CoordSys_e To, double X, double Y, Extents_s *E) {
  TransformPoint(&From, To, &X, &Y);
  UpdateMinMax(X, Y, &E->XMin, &E->XMax, &E->YMin, &E->YMax);
}

Boolean_t Wanted(int32_t PositionCoordSys, CoordSys_e CoordSys, double X, double Y) {
  if (!IsGeomAnchorDrawable(PositionCoordSys, X, Y))
    return false;
  return CoordSys != CoordSys_Grid || PositionCoordSys == CoordSys_Grid;
}

// A missing offset array counts as zero offsets, which leaves the point on the anchor.
double Value(const FieldData_s *Data, int32_t Index) {
  return Data ? GetFieldDataValue(Data, Index) : 0.0;
}

// The sum stops at MaxGeoSegments even if the record claims more segments.
int32_t NumGeomPoints(const GeomRecord_s *G) {
  int32_t n = 0;
  for (int32_t s = 0; s < G->GeomData.NumGeoSegments && s < MaxGeoSegments; s++)
    n += G->GeomData.NumSegPts[s];
  return n;
}

void ScreenOf(CoordSys_e From, double X, double Y, double *SX, double *SY) {
  *SX = X, *SY = Y;
  TransformPoint(&From, CoordSys_Screen, SX, SY);
}

} // namespace

Boolean_t IsGeomAnchorDrawable(int32_t PositionCoordSys, double X, double Y) {
  if (PositionCoordSys != CoordSys_Grid || !CurFrame || CurFrame->FrameMode == Frame_ThreeD)
    return true;
  const AxisDetail_s *x = GetAxisRecord('X', CurrentXAxis), *y = GetAxisRecord('Y', CurrentYAxis);
  // Zero is refused along with negative values, as it has no logarithm. An axis without a record
  // refuses nothing.
  return !((x && x->CoordScale == 1 && X <= 0) || (y && y->CoordScale == 1 && Y <= 0));
}

Boolean_t AddTextToExtents(const TextRecord_s *Text, CoordSys_e CoordSys, Extents_s *E) {
  if (!Text || !Wanted(Text->PositionCoordSys, CoordSys, Text->XYPos.X, Text->XYPos.Y))
    return false;
  double x[4], y[4];
  // The corners arrive in screen coordinates. Four are needed, not two opposite ones, since a
  // turned text can have its extremes at any of them.
  GetTextBoxCorners(Text, true, x, y);
  for (int i = 0; i < 4; i++)
    AddPoint(CoordSys_Screen, CoordSys, x[i], y[i], E);
  return true;
}

void AddTextsToExtents(CoordSys_e CoordSys, Extents_s *E) {
  for (const TextRecord_s *t = CurFrame ? CurFrame->TextList : nullptr; t; t = t->Next)
    AddTextToExtents(t, CoordSys, E);
}

Boolean_t AddGeomPointToExtents(const GeomRecord_s *G, int32_t Point, Extents_s *E,
                                Boolean_t BothSides, CoordSys_e CoordSys) {
  if (!G || Point < 0 || Point >= NumGeomPoints(G))
    return false;
  const GeomData_s &d = G->GeomData;
  // Point 3 with BothSides adds points 2 and 3; point 0 has no predecessor and adds itself.
  for (int32_t p = BothSides && Point > 0 ? Point - 1 : Point; p <= Point; p++) {
    double x = G->XYZPos.X + Value(d.XGeomData, p), y = G->XYZPos.Y + Value(d.YGeomData, p);
    if (G->GeomType == GeomForm_LineSegs3D) {
      double depth;
      // These extents are in the view plane, so CoordSys plays no part for 3D lines.
      TransformXYZToView(x, y, G->XYZPos.Z + Value(d.ZGeomData, p), &x, &y, &depth);
      UpdateMinMax(x, y, &E->XMin, &E->XMax, &E->YMin, &E->YMax);
    } else {
      AddPoint(CoordSys_e(G->PositionCoordSys), CoordSys, x, y, E);
    }
  }
  return true;
}

Boolean_t AddGeomToExtents(const GeomRecord_s *G, CoordSys_e CoordSys, Extents_s *E) {
  if (!G || !CurFrame || !Wanted(G->PositionCoordSys, CoordSys, G->XYZPos.X, G->XYZPos.Y))
    return false;
  const CoordSys_e from = CoordSys_e(G->PositionCoordSys);
  const double ax = G->XYZPos.X, ay = G->XYZPos.Y;
  const double v0 = Value(G->GeomData.XGeomData, 0), w0 = Value(G->GeomData.YGeomData, 0);
  double sx, sy, ex, ey;
  switch (G->GeomType) {
  case GeomForm_Rectangle:
    AddPoint(from, CoordSys, ax, ay, E);
    AddPoint(from, CoordSys, ax + v0, ay + w0, E);
    return true;
  case GeomForm_Square:
  case GeomForm_Circle: {
    double aspect = GetCoordSysAspect(CoordSys_Screen);
    ScreenOf(from, ax, ay, &sx, &sy);
    ScreenOf(from, ax + v0, ay, &ex, &ey);
    // The size is measured on the screen so that the shape stays even when the axes are scaled
    // differently. With sx 100, ex 150 and aspect 1, a circle spans 50 to 150; a square runs from
    // its anchor to ex and always upward by the same 50.
    double width = std::fabs(ex - sx);
    if (G->GeomType == GeomForm_Square) {
      AddPoint(from, CoordSys, ax, ay, E);
      AddPoint(CoordSys_Screen, CoordSys, ex, sy - width * aspect, E);
    } else {
      AddPoint(CoordSys_Screen, CoordSys, sx - width, sy - width * aspect, E);
      AddPoint(CoordSys_Screen, CoordSys, sx + width, sy + width * aspect, E);
    }
    return true;
  }
  case GeomForm_Ellipse:
    AddPoint(from, CoordSys, ax - v0, ay - w0, E);
    AddPoint(from, CoordSys, ax + v0, ay + w0, E);
    return true;
  case GeomForm_LineSegs3D:
    // Outside 3D there is no view to project through; in 3D the points are added one by one below.
    if (CurFrame->FrameMode != Frame_ThreeD)
      return false;
    [[fallthrough]];
  default:
    for (int32_t p = 0; p < NumGeomPoints(G); p++)
      AddGeomPointToExtents(G, p, E, false, CoordSys);
    return true;
  }
}

void AddGeomsToExtents(CoordSys_e CoordSys, Extents_s *E) {
  for (const GeomRecord_s *g = CurFrame ? CurFrame->GeomList : nullptr; g; g = g->Next)
    AddGeomToExtents(g, CoordSys, E);
}

void InstallAnnotationAndThreeDExtents() {
  InstallAnnotationExtents(
      [](Frame_s *Frame, double *XMin, double *YMin, double *XMax, double *YMax) {
        if (Frame != CurFrame)
          return;
        // Starts from the caller's range, so annotations can widen it but not replace it.
        Extents_s e{*XMin, *YMin, *XMax, *YMax};
        AddGeomsToExtents(CoordSys_Grid, &e);
        AddTextsToExtents(CoordSys_Grid, &e);
        *XMin = e.XMin, *YMin = e.YMin, *XMax = e.XMax, *YMax = e.YMax;
      });
  InstallThreeDExtents([](Frame_s *Frame, Boolean_t WithBox) {
    if (Frame == CurFrame)
      ComputeThreeDExtents(WithBox);
  });
}
