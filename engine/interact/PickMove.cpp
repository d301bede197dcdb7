// SHIFT, MAGNIFY and the attached macro functions (see PickMove.h). Every
// position is moved in the coordinate system its object stores, through
// paper units; frame-unit positions stay within the frame. The grid area
// and the axes of the current frame move by the rules of the handle that
// was dragged (ShiftGridAreaAndAxes).
#include "engine/interact/PickMove.h"

#include "engine/action/MacroRunActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/render/ContourLabels.h"
#include "engine/view/ViewOps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Which edges of a box a pointer style moves.
struct Edges_s {
  Boolean_t Left = false, Right = false, Bottom = false, Top = false;
  Boolean_t Any() const { return Left || Right || Bottom || Top; }
};

Edges_s EdgesOfStyle(int32_t S) {
  const Boolean_t all = S == PointerStyle_AllDirections;
  Edges_s e;
  e.Left =
      all || S == PointerStyle_UpperLeft || S == PointerStyle_Left || S == PointerStyle_LowerLeft;
  e.Right = all || S == PointerStyle_UpperRight || S == PointerStyle_LowerRight ||
            S == PointerStyle_Right;
  e.Bottom = all || S == PointerStyle_LowerLeft || S == PointerStyle_LowerRight ||
             S == PointerStyle_Bottom;
  e.Top =
      all || S == PointerStyle_UpperLeft || S == PointerStyle_UpperRight || S == PointerStyle_Top;
  return e;
}

Frame_s *EntryFrame(const PickListEntry_t &E) {
  return reinterpret_cast<Frame_s *>(E.Object);
}

Boolean_t AnyPickedOfKind(int32_t Kind) {
  for (int32_t n = 0; n < NumPickObjects; ++n)
    if (PickObjects[n].ObjectType == Kind)
      return true;
  return false;
}

// Makes Frame current with its transform, for a change of its record.
void MakeFrameCurrent(Frame_s *Frame) {
  CurFrame = Frame;
  SetupFrameTransform();
}

void RestoreTopFrame() {
  UpdateCurFrame();
  SetupFrameTransform();
}

double Clamp01(double V) {
  return std::clamp(V, 0.0, 1.0);
}

void ShiftFramePosition(XY_s *P, double DX, double DY) {
  ShiftPosition(CoordSys_Frame, true, &P->X, &P->Y, DX, DY);
}

} // namespace

// ---- Positions --------------------------------------------------------------------

double ShiftXPosition(int32_t CoordSys, Boolean_t Clamp, double Position, double Offset) {
  const CoordSys_e cs = CoordSys_e(CoordSys);
  const double paper = TransformXCoord(cs, CoordSys_Paper, Position) + Offset;
  const double moved = TransformXCoord(CoordSys_Paper, cs, paper);
  return Clamp && cs == CoordSys_Frame ? Clamp01(moved) : moved;
}

double ShiftYPosition(int32_t CoordSys, Boolean_t Clamp, double Position, double Offset) {
  const CoordSys_e cs = CoordSys_e(CoordSys);
  const double paper = TransformYCoord(cs, CoordSys_Paper, Position) + Offset;
  const double moved = TransformYCoord(CoordSys_Paper, cs, paper);
  return Clamp && cs == CoordSys_Frame ? Clamp01(moved) : moved;
}

void ShiftPosition(int32_t CoordSys, Boolean_t Clamp, double *X, double *Y, double DX, double DY) {
  *X = ShiftXPosition(CoordSys, Clamp, *X, DX);
  *Y = ShiftYPosition(CoordSys, Clamp, *Y, DY);
}

void MagnifyPosition(double *X, double *Y, int32_t CoordSys, double CX, double CY, double Factor) {
  const CoordSys_e cs = CoordSys_e(CoordSys);
  const double px = TransformXCoord(cs, CoordSys_Paper, *X);
  const double py = TransformYCoord(cs, CoordSys_Paper, *Y);
  *X = TransformXCoord(CoordSys_Paper, cs, px + (px - CX) * (Factor - 1));
  *Y = TransformYCoord(CoordSys_Paper, cs, py + (py - CY) * (Factor - 1));
  // As after a shift, a frame-unit position stays in the frame: one past
  // its edge would make a saved layout unreadable.
  if (cs == CoordSys_Frame) {
    *X = Clamp01(*X);
    *Y = Clamp01(*Y);
  }
}

double RemapUnitRange(double Value, double Low, double High, double NewLow, double NewHigh) {
  if (Value < Low) {
    const double v = Value + NewLow - Low;
    return v <= 0.0 ? 0.0 : v;
  }
  if (Value > High) {
    const double v = Value + NewHigh - High;
    return v >= 1.0 ? 1.0 : v;
  }
  if (High == Low)
    return NewLow;
  return NewLow + (Value - Low) * (NewHigh - NewLow) / (High - Low);
}

namespace {

// The axis value at frame-unit position Pos of an axis that spanned Low..
// High of the frame before the grid area moved.
double AxisValueAt(const AxisDetail_s &Axis, double Low, double High, double Pos) {
  double t = High != Low ? (Pos - Low) / (High - Low) : 0.0;
  if (Axis.IsReversed)
    t = 1.0 - t;
  if (Axis.CoordScale == 1 && Axis.RangeMin > 0.0 && Axis.RangeMax > 0.0) {
    const double a = std::log10(Axis.RangeMin), b = std::log10(Axis.RangeMax);
    return std::pow(10.0, a + t * (b - a));
  }
  return Axis.RangeMin + t * (Axis.RangeMax - Axis.RangeMin);
}

void RestoreFirstActiveAxes() {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY)
    return;
  int16_t x = CurrentXAxis, y = CurrentYAxis;
  SelectFirstActiveXYAxes(&x, &y);
  SetupFrameTransform();
}

} // namespace

void SetAxisRangeFromDrag(char Letter, int32_t Number, double OldLow, double OldHigh, double NewLow,
                          double NewHigh) {
  if (CurFrame && CurFrame->FrameMode == Frame_XY)
    SetCurrentXYAxis(Letter, Number);
  SetupFrameTransform();
  AxisDetail_s *axis = GetAxisRecord(Letter, Number);
  if (axis) {
    // The value under the moved edge, read on the axis as it was, becomes
    // the range end there: the data stays where it was on the paper.
    if (NewLow == OldLow && NewHigh != OldHigh) {
      const double v = AxisValueAt(*axis, OldLow, OldHigh, NewHigh);
      (axis->IsReversed ? axis->RangeMin : axis->RangeMax) = v;
    } else if (NewHigh == OldHigh && NewLow != OldLow) {
      const double v = AxisValueAt(*axis, OldLow, OldHigh, NewLow);
      (axis->IsReversed ? axis->RangeMax : axis->RangeMin) = v;
    }
  }
  RestoreFirstActiveAxes();
}

StreamtracePosition *GetStreamtracePosition(int32_t Number) {
  if (!CurFrame || (Number & 0x8000) || Number < 0)
    return nullptr;
  std::vector<StreamtracePosition> &list =
      CurFrame->FrameMode == Frame_ThreeD ? CurFrame->Streams.ThreeD : CurFrame->Streams.TwoD;
  if (size_t(Number) >= list.size())
    return nullptr;
  return &list[size_t(Number)];
}

// ---- Grid area and axes ------------------------------------------------------------

void ForEachShownAxis(const std::function<void(char, int32_t, AxisDetail_s &)> &Visit) {
  const int32_t count = CurFrame->FrameMode == Frame_XY ? MaxXYAxes : 1;
  for (char letter : {'X', 'Y'})
    for (int32_t n = 0; n < count; ++n) {
      AxisDetail_s *axis = GetAxisRecord(letter, n);
      if (!axis || !axis->ShowAxis)
        continue;
      if (CurFrame->FrameMode == Frame_XY && !XYMapUsesAxis(letter, n))
        continue;
      Visit(letter, n, *axis);
    }
}

namespace {

// What one grid-area or axis entry does during a shift.
struct AxisShift_s {
  double DX = 0.0, DY = 0.0;           // paper inches
  double FrameDX = 0.0, FrameDY = 0.0; // frame units
  int32_t Style = 0;
  Boolean_t Adjust = false;
  Boolean_t GridAreaDone = false; // the grid area moves once per shift
};

void ShiftAxisLine(AxisShift_s &S, char Letter, AxisDetail_s &Axis, Edges_s *E) {
  if (Letter == 'X') {
    if (S.Style == PointerStyle_UpDown)
      Axis.AxisPosition += S.FrameDY;
    else if (S.Style == PointerStyle_Right)
      E->Right = true;
    else if (S.Style == PointerStyle_Left)
      E->Left = true;
  } else {
    if (S.Style == PointerStyle_LeftRight)
      Axis.AxisPosition += S.FrameDX;
    else if (S.Style == PointerStyle_Top)
      E->Top = true;
    else if (S.Style == PointerStyle_Bottom)
      E->Bottom = true;
  }
}

// Moves one direction's low and high edge of the grid area by Delta (frame
// units, each edge when asked) and keeps the axes with it: the axes named
// Across keep their relative place when Reposition is set; in adjust mode
// the axes named Along change their ranges so the data stays.
void ShiftGridEdges(double &Low, double &High, bool MoveLow, bool MoveHigh, double Delta,
                    char Across, bool Reposition, char Along, bool Adjust) {
  if (!MoveLow && !MoveHigh)
    return;
  const double oldLow = Low, oldHigh = High;
  if (MoveLow)
    Low = Clamp01(Low + Delta);
  if (MoveHigh)
    High = Clamp01(High + Delta);
  ForEachShownAxis([&](char L, int32_t N, AxisDetail_s &Axis) {
    if (L == Across && Reposition)
      Axis.AxisPosition = RemapUnitRange(Axis.AxisPosition, oldLow, oldHigh, Low, High);
    else if (L == Along && Adjust)
      SetAxisRangeFromDrag(Along, N, oldLow, oldHigh, Low, High);
  });
}

// Moves the grid area's edges (frame units) and keeps the axes with it. An
// adjusted axis moves alone unless the grid area itself was picked.
void MoveGridArea(AxisShift_s &S, const Edges_s &E, const PickListEntry_t &Entry) {
  GridArea_s *area = GetCurrentGridArea();
  if (!area)
    return;
  S.GridAreaDone = true;
  const Boolean_t gridEntry = PickedAxisPart(Entry) == 0;
  const char picked = PickedAxisLetter(Entry);
  ShiftGridEdges(area->X1, area->X2, E.Left, E.Right, S.FrameDX, 'Y',
                 !S.Adjust || gridEntry || picked == 'Y', 'X', S.Adjust);
  ShiftGridEdges(area->Y1, area->Y2, E.Bottom, E.Top, S.FrameDY, 'X',
                 !S.Adjust || gridEntry || picked == 'X', 'Y', S.Adjust);
}

void ShiftGridAreaOrAxis(AxisShift_s &S, const PickListEntry_t &Entry) {
  MarkOverlappingFrames(CurFrame, false, true);
  const int32_t part = PickedAxisPart(Entry);
  const char letter = PickedAxisLetter(Entry);
  Edges_s edges;
  if (part == 0 || !S.Adjust)
    edges = EdgesOfStyle(S.Style);
  if (S.Adjust && part == 1) {
    if (AxisDetail_s *axis = GetAxisRecord(letter, PickedAxisNumber(Entry)))
      ShiftAxisLine(S, letter, *axis, &edges);
  } else if (!S.Adjust) {
    ForEachShownAxis(
        [&](char L, int32_t, AxisDetail_s &Axis) { ShiftAxisLine(S, L, Axis, &edges); });
  }
  if (S.Adjust && part == 2) {
    if (AxisDetail_s *axis = GetAxisRecord(letter, PickedAxisNumber(Entry))) {
      const double offset = letter == 'X' ? S.FrameDY : S.FrameDX;
      axis->Title.Offset += axis->AxisPosition <= 0.6 ? -offset : offset;
    }
  }
  if (edges.Any() && !S.GridAreaDone)
    MoveGridArea(S, edges, Entry);
}

// ---- Shifting each kind ------------------------------------------------------------

void ShiftGeom(GeomRecord_s *G, const PickListEntry_t &E, double DX, double DY, Boolean_t Adjust) {
  if (!Adjust || G->GeomType != GeomForm_LineSegs) {
    ShiftPosition(G->PositionCoordSys, true, &G->XYZPos.X, &G->XYZPos.Y, DX, DY);
    return;
  }
  FieldData_pa xs = G->GeomData.XGeomData, ys = G->GeomData.YGeomData;
  const int32_t p = E.SubIndex;
  if (!xs || !ys || p < 0 || p >= GetGeomTotalPoints(&G->GeomData, false))
    return;
  double x = G->XYZPos.X + GetFieldDataValue(xs, p);
  double y = G->XYZPos.Y + GetFieldDataValue(ys, p);
  ShiftPosition(G->PositionCoordSys, false, &x, &y, DX, DY);
  SetFieldDataValue(xs, p, x - G->XYZPos.X);
  SetFieldDataValue(ys, p, y - G->XYZPos.Y);
}

void ShiftTermLine(const PickListEntry_t &E, double DX, double DY, Boolean_t Select) {
  std::vector<XY_s> &line = CurFrame->Streams.TermLine;
  for (size_t n = 0; n < line.size(); ++n)
    if (Select || intptr_t(n) == E.Object)
      ShiftPosition(CoordSys_Grid, false, &line[n].X, &line[n].Y, DX, DY);
}

// A zone or mapping point: its X and Y values moved in grid units.
void ShiftDataPoint(const PickListEntry_t &E, double DX, double DY) {
  DataSet_s *dataSet = CurFrame->DataSet;
  if (!dataSet || E.SubIndex < 0)
    return;
  int32_t zone = int32_t(E.Object), xVar = CurFrame->TwoDAxis.XVar, yVar = CurFrame->TwoDAxis.YVar;
  if (E.ObjectType == PickObject_XYMapping) {
    if (E.Object < 0 || E.Object >= CurFrame->NumXYMaps ||
        !CurFrame->XYMapAttributes[size_t(E.Object)])
      return;
    const XYMapAttributes_s &map = *CurFrame->XYMapAttributes[size_t(E.Object)];
    PrepareXYMapForDrawing(&map);
    zone = map.Assign.Zone, xVar = map.Assign.XAxisVar, yVar = map.Assign.YAxisVar;
  } else if (CurFrame->FrameMode == Frame_ThreeD) {
    xVar = CurFrame->ThreeDAxis.XVar, yVar = CurFrame->ThreeDAxis.YVar;
  }
  FieldData_pa xs = GetFieldDataPtr(dataSet, zone, xVar), ys = GetFieldDataPtr(dataSet, zone, yVar);
  if (!xs || !ys || E.SubIndex >= xs->Count || E.SubIndex >= ys->Count) {
    RestoreFirstActiveAxes();
    return;
  }
  SetFieldDataValue(xs, E.SubIndex,
                    ShiftXPosition(CoordSys_Grid, false, GetFieldDataValue(xs, E.SubIndex), DX));
  SetFieldDataValue(ys, E.SubIndex,
                    ShiftYPosition(CoordSys_Grid, false, GetFieldDataValue(ys, E.SubIndex), DY));
  RestoreFirstActiveAxes();
  Set_pa vars = AllocSet(false);
  AddToSet(vars, xVar, false);
  AddToSet(vars, yVar, false);
  BroadcastStateChange(StateChange_VarValuesAltered, reinterpret_cast<ArbParam_t>(vars));
  DeallocSet(&vars);
  const int32_t dialog = E.ObjectType == PickObject_Zone ? 133 : 132;
  if (NumPickObjects == 1 && DlgIsUp(MakeControlId(uint32_t(dialog), 0, 0)))
    PickEditHooks().ShowPointInProbeDialog(E);
}

XY_s *LegendPosition(int32_t Kind) {
  switch (Kind) {
  case PickObject_ThreeDOrientationAxis:
    return &CurFrame->ThreeDAxis.FrameAxis.XYPos;
  case PickObject_ContourLegend:
    return &CurFrame->GlobalContour.Legend.XYPos;
  case PickObject_ScatterLegend:
    return &CurFrame->GlobalScatter.Legend.XYPos;
  case PickObject_XYLegend:
    return &CurFrame->GlobalXY.Legend.XYPos;
  case PickObject_ReferenceVector:
    return CurFrame->FrameMode == Frame_ThreeD ? &CurFrame->GlobalThreeDVector.RefVector.XYPos
                                               : &CurFrame->GlobalTwoDVector.RefVector.XYPos;
  case PickObject_ReferenceScatterSymbol:
    return &CurFrame->GlobalScatter.RefScatSymbol.XYPos;
  default:
    return nullptr;
  }
}

// The place of a frame shifted by the edges the pointer style moves.
Rect_s ShiftedFrameRect(Rect_s R, double DX, double DY, int32_t Style) {
  const Edges_s e = EdgesOfStyle(Style); // X1 left, Y1 bottom, X2 right, Y2 top
  if (e.Left)
    R.X1 += DX;
  if (e.Right)
    R.X2 += DX;
  if (e.Top)
    R.Y2 += DY;
  if (e.Bottom)
    R.Y1 += DY;
  return R;
}

void ShiftFrame(Frame_s *Frame, double DX, double DY, int32_t Style) {
  MakeFrameCurrent(Frame);
  Frame->FrameLayout.Position = ShiftedFrameRect(Frame->FrameLayout.Position, DX, DY, Style);
  RestoreTopFrame();
}

// TRUE when every picked frame may take the place Place gives it; otherwise
// the frame layer's message, before anything is erased or moved.
Boolean_t PickedFramesFit(const std::function<Rect_s(const Rect_s &)> &Place) {
  for (int32_t n = 0; n < NumPickObjects; ++n)
    if (PickObjects[n].ObjectType == PickObject_Frame &&
        !IsValidFrameRectangle(Place(EntryFrame(PickObjects[n])->FrameLayout.Position))) {
      ReportError("Invalid frame position and/or dimensions");
      return false;
    }
  return true;
}

// TRUE when every picked geometry, magnified by Factor, keeps its shape
// values within their one range, by coordinate system and data type
// (AnnotationRanges.h); otherwise a message, before anything is erased or
// changed.
Boolean_t PickedGeomsFit(double Factor) {
  for (int32_t n = 0; n < NumPickObjects; ++n) {
    if (PickObjects[n].ObjectType != PickObject_Geom)
      continue;
    const GeomRecord_s *g = reinterpret_cast<const GeomRecord_s *>(PickObjects[n].Object);
    const GeomData_s &d = g->GeomData;
    const int32_t total = GetGeomTotalPoints(&d, false);
    // A circle's Y values are not magnified (MagnifyGeom).
    for (const FieldData_s *values :
         {d.XGeomData, g->GeomType == GeomForm_Circle ? nullptr : d.YGeomData}) {
      if (!values)
        continue;
      const FieldDataType_e type = GetFieldDataType(values);
      const AnnotationFieldRange *row = annotationrange::ShapeRowOf(
          values == d.XGeomData ? AnnotationField::ShapeX : AnnotationField::ShapeY,
          g->PositionCoordSys, type);
      const double min = row ? row->Min : -GeometryValueBoundOf(type).Max;
      const double max = row ? row->Max : GeometryValueBoundOf(type).Max;
      const double scale = row ? row->Scale : 1;
      for (int32_t i = 0; i < total && i < values->Count; ++i) {
        const double magnified = GetFieldDataValue(values, i) * Factor;
        if (!(magnified >= min && magnified <= max)) {
          char message[200];
          std::snprintf(message, sizeof message,
                        "Cannot magnify: a size or point of a geometry would lie outside %G to "
                        "%G.",
                        min * scale, max * scale);
          ReportError(message);
          return false;
        }
      }
    }
  }
  return true;
}

void ShiftEntry(const PickListEntry_t &E, AxisShift_s &S) {
  const double dx = S.DX, dy = S.DY;
  switch (E.ObjectType) {
  case PickObject_Frame:
    ShiftFrame(EntryFrame(E), dx, dy, S.Style);
    break;
  case PickObject_Axis:
    ShiftGridAreaOrAxis(S, E);
    break;
  case PickObject_Geom:
    ShiftGeom(reinterpret_cast<GeomRecord_s *>(E.Object), E, dx, dy, S.Adjust);
    break;
  case PickObject_Text: {
    TextRecord_s *t = reinterpret_cast<TextRecord_s *>(E.Object);
    ShiftPosition(t->PositionCoordSys, true, &t->XYPos.X, &t->XYPos.Y, dx, dy);
    break;
  }
  case PickObject_ContourLabel: {
    ContourLabel *label = reinterpret_cast<ContourLabel *>(E.Object);
    ShiftPosition(CoordSys_Grid, false, &label->X, &label->Y, dx, dy);
    break;
  }
  case PickObject_StreamtracePosition:
    if (StreamtracePosition *p = GetStreamtracePosition(int32_t(E.Object)))
      ShiftPosition(CoordSys_Grid, false, &p->X, &p->Y, dx, dy);
    break;
  case PickObject_StreamtraceTermLine:
    ShiftTermLine(E, dx, dy, !S.Adjust);
    break;
  case PickObject_Zone:
  case PickObject_XYMapping:
    ShiftDataPoint(E, dx, dy);
    break;
  default:
    if (XY_s *p = LegendPosition(E.ObjectType))
      ShiftFramePosition(p, dx, dy);
    break;
  }
}

} // namespace

Boolean_t ShiftPickedObjects(double DX, double DY, int32_t Style) {
  if (NumPickObjects == 0 || !CurFrame) {
    ReportError("No objects to shift");
    return false;
  }
  const Boolean_t adjust = PickInAdjustMode();
  if (!adjust && (AnyPickedOfKind(PickObject_Zone) || AnyPickedOfKind(PickObject_XYMapping))) {
    ReportError("Not allowed to adjust zones or xymappings when the mouse mode is set to SELECTOR");
    return false;
  }
  if (!PickedFramesFit([&](const Rect_s &R) { return ShiftedFrameRect(R, DX, DY, Style); }))
    return false;
  BeginWorkAreaDrawing();
  RedrawPickedObjects(false);
  AxisShift_s s;
  s.DX = DX, s.DY = DY, s.Style = Style, s.Adjust = adjust;
  const Rect_s &r = CurFrame->FrameLayout.Position;
  s.FrameDX = r.X2 != r.X1 ? DX / (r.X2 - r.X1) : 0.0;
  s.FrameDY = r.Y2 != r.Y1 ? DY / (r.Y2 - r.Y1) : 0.0;
  const Boolean_t framesOnly = CountPickedFrames() > 0;
  for (int32_t n = 0; n < NumPickObjects; ++n)
    if (!framesOnly || PickObjects[n].ObjectType == PickObject_Frame)
      ShiftEntry(PickObjects[n], s);
  if (!adjust && Style != PointerStyle_AllDirections && AnyPickedOfKind(PickObject_Axis))
    ApplyDependentAxisScaling(false, std::fabs(DX) > std::fabs(DY) ? 'X' : 'Y');
  RedrawPickedObjects(true);
  EndWorkAreaDrawing(false, false);
  PickEditHooks().ShowMovedInDialogs();
  return true;
}

// ---- Magnifying -------------------------------------------------------------------

namespace {

// The paper position magnification is centred on: the first object's.
void MagnifyCentre(const PickListEntry_t &E, double *CX, double *CY) {
  switch (E.ObjectType) {
  case PickObject_Frame: {
    const Rect_s &r = EntryFrame(E)->FrameLayout.Position;
    *CX = r.X1, *CY = r.Y2;
    return;
  }
  case PickObject_Geom: {
    const GeomRecord_s *g = reinterpret_cast<const GeomRecord_s *>(E.Object);
    *CX = TransformXCoord(CoordSys_e(g->PositionCoordSys), CoordSys_Paper, g->XYZPos.X);
    *CY = TransformYCoord(CoordSys_e(g->PositionCoordSys), CoordSys_Paper, g->XYZPos.Y);
    return;
  }
  default: {
    const TextRecord_s *t = reinterpret_cast<const TextRecord_s *>(E.Object);
    *CX = TransformXCoord(CoordSys_e(t->PositionCoordSys), CoordSys_Paper, t->XYPos.X);
    *CY = TransformYCoord(CoordSys_e(t->PositionCoordSys), CoordSys_Paper, t->XYPos.Y);
    return;
  }
  }
}

Rect_s MagnifiedFrameRect(const Rect_s &R, double CX, double CY, double F) {
  const double left = R.X1 + (F - 1) * (R.X1 - CX);
  const double top = R.Y2 + (F - 1) * (R.Y2 - CY);
  return {left, top + F * (R.Y1 - R.Y2), left + F * (R.X2 - R.X1), top};
}

void MagnifyFrame(Frame_s *Frame, double CX, double CY, double F) {
  MakeFrameCurrent(Frame);
  Frame->FrameLayout.Position = MagnifiedFrameRect(Frame->FrameLayout.Position, CX, CY, F);
  RestoreTopFrame();
}

void MagnifyGeom(GeomRecord_s *G, double CX, double CY, double F) {
  MagnifyPosition(&G->XYZPos.X, &G->XYZPos.Y, G->PositionCoordSys, CX, CY, F);
  // A circle's radius is its first X value; its Y values mean nothing.
  ScaleGeomData(G, F, G->GeomType == GeomForm_Circle ? 1.0 : F);
}

void MagnifyText(TextRecord_s *T, double CX, double CY, double F) {
  MagnifyPosition(&T->XYPos.X, &T->XYPos.Y, T->PositionCoordSys, CX, CY, F);
  T->TextShape.Height *= F;
}

} // namespace

Boolean_t MagnifyPickedObjects(double Factor) {
  if (!CurFrame || !CanMagnifyPickedObjects()) {
    ReportError("Cannot magnify current set of picked objects");
    return false;
  }
  if (!(Factor >= 0.05 && Factor <= 40.0)) {
    ReportError("Magnification value out of range");
    return false;
  }
  double cx = 0.0, cy = 0.0;
  MagnifyCentre(PickObjects[0], &cx, &cy);
  if (!PickedFramesFit([&](const Rect_s &R) { return MagnifiedFrameRect(R, cx, cy, Factor); }) ||
      !PickedGeomsFit(Factor))
    return false;
  BeginWorkAreaDrawing();
  RedrawPickedObjects(false);
  for (int32_t n = 0; n < NumPickObjects; ++n) {
    const PickListEntry_t &e = PickObjects[n];
    if (e.ObjectType == PickObject_Frame)
      MagnifyFrame(EntryFrame(e), cx, cy, Factor);
    else if (e.ObjectType == PickObject_Geom)
      MagnifyGeom(reinterpret_cast<GeomRecord_s *>(e.Object), cx, cy, Factor);
    else if (e.ObjectType == PickObject_Text)
      MagnifyText(reinterpret_cast<TextRecord_s *>(e.Object), cx, cy, Factor);
  }
  RedrawPickedObjects(true);
  EndWorkAreaDrawing(false, false);
  BroadcastStateChange(StateChange_PickedObjectsEdited, 0);
  return true;
}

// ---- Erasing and drawing the picked objects -----------------------------------------

namespace {

// Set before a change when an object drawn past its frame's edge (a legend
// moved partly off the frame) is among the picked ones: the page beneath
// it must be drawn again once the change is made.
Boolean_t PageRepairDue = false;

Boolean_t BoxesMeet(const ScreenBox_s &A, const ScreenBox_s &B) {
  return A.Left <= B.Right && B.Left <= A.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
}

Boolean_t BoxInside(const ScreenBox_s &Inner, const ScreenBox_s &Outer) {
  return Inner.Left >= Outer.Left && Inner.Right <= Outer.Right && Inner.Top >= Outer.Top &&
         Inner.Bottom <= Outer.Bottom;
}

// TRUE when a picked legend lies partly outside the current frame, where
// a redraw of the frame does not reach. Texts and geometries are clipped
// to their frame; legends are clipped to their own box.
Boolean_t PickedObjectsReachPastFrame() {
  const ScreenBox_s frame = FrameOnScreen(CurFrame);
  for (int32_t n = 0; n < NumPickObjects; ++n) {
    const int32_t kind = PickObjects[n].ObjectType;
    if (kind != PickObject_ContourLegend && kind != PickObject_ScatterLegend &&
        kind != PickObject_XYLegend)
      continue;
    ScreenBox_s legend;
    if (LegendOnScreen(kind, &legend) && BoxesMeet(legend, frame) && !BoxInside(legend, frame))
      return true;
  }
  return false;
}

} // namespace

// The screen after a change of the picked objects is what a redraw of the
// page draws from the records: nothing is wiped with a background colour
// (that would leave holes in the plot beneath and in the page around a
// frame). Before the change only what it will need is noted; after it the
// current frame is drawn again with the frames that overlap it, or the
// whole page when frames moved or an object reached past its frame.
void RedrawPickedObjects(Boolean_t Draw) {
  if (!CurFrame)
    return;
  if (!Draw) {
    PageRepairDue = CountPickedFrames() > 0 || PickedObjectsReachPastFrame();
    return;
  }
  BeginWorkAreaDrawing();
  SetupFrameTransform();
  if (PageRepairDue || CountPickedFrames() > 0 || PickedObjectsReachPastFrame())
    RedrawAllFrames(true);
  else
    RedrawCurFrameAndOverlaps(true, true);
  PageRepairDue = false;
  EndWorkAreaDrawing(false, false);
  FlushGraphics();
  SetRedrawPending(true);
}

// ---- Attached macro functions -------------------------------------------------------

void RunMacroFunctionAtPoint(int32_t X, int32_t Y) {
  PickListEntry_t found;
  if (!FindObjectAtPoint(X, Y, &found))
    return;
  const char *command = nullptr;
  if (found.ObjectType == PickObject_Geom)
    command = reinterpret_cast<const GeomRecord_s *>(found.Object)->MacroFunctionCommand;
  else if (found.ObjectType == PickObject_Text)
    command = reinterpret_cast<const TextRecord_s *>(found.Object)->MacroFunctionCommand;
  else
    return;
  RunAttachedMacroFunction(command);
}

Boolean_t RunAttachedMacroFunction(const char *Command) {
  constexpr size_t MaxNameLength = 48;
  if (!Command || !*Command) {
    ReportError("No macro function command is attached");
    return false;
  }
  const char *p = Command;
  while (std::isalnum(static_cast<unsigned char>(*p)))
    ++p;
  if (size_t(p - Command) > MaxNameLength) {
    ReportError("Invalid macro function name.");
    return false;
  }
  const std::string name(Command, p);
  while (*p == ' ' || *p == '\t' || *p == '\n')
    ++p;
  // Only a function the loaded macro defines runs; the rest of the text is
  // its parameter list, never a command.
  return Action_RunMacroFunction(name.c_str(), *p ? p : nullptr, true);
}
