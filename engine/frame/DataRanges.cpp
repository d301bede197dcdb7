// Data ranges behind the axes (see DataRanges.h).
#include "engine/frame/DataRanges.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Redraw.h"

#include <algorithm>
#include <cmath>

namespace {

// An inverted range, minimum above maximum, stands for "no value found yet": the first std::min
// and std::max against it take over whatever value comes. NormalizeRange recognises the pair by
// exact equality, so both constants have to reach it unchanged.
constexpr double NothingMin = 1e150;
constexpr double NothingMax = -1e150;

// GetZonesVarMinMax takes a set of zones, so the map's one zone is wrapped in a temporary set. If
// that set cannot be built, the four values stay as they were and the map adds nothing to its
// axes. The map's slot must be filled and its variables set, which XYRanges checks before calling.
void RawXYMapExtents(Frame_s *Frame, int32_t Map, double *XMin, double *XMax, double *YMin,
                     double *YMax) {
  const XYMapAttributes_s &M = *Frame->XYMapAttributes[Map];
  Set_pa Zone = AllocSet(false);
  if (!Zone || !AddToSet(Zone, M.Assign.Zone, false)) {
    DeallocSet(&Zone);
    return;
  }
  double Low, High;
  GetZonesVarMinMax(Frame, M.Assign.XAxisVar, Zone, &Low, &High);
  *XMin = std::min(*XMin, Low);
  *XMax = std::max(*XMax, High);
  GetZonesVarMinMax(Frame, M.Assign.YAxisVar, Zone, &Low, &High);
  *YMin = std::min(*YMin, Low);
  *YMax = std::max(*YMax, High);
  DeallocSet(&Zone);
}

// The box flag is ignored, because the plain data range takes no account of the axis box. The
// pointer arrays let one loop fill the X, Y and Z members of ThreeDDataMin and ThreeDDataMax in
// place.
void PlainThreeDExtents(Frame_s *Frame, Boolean_t) {
  const int16_t Vars[3] = {Frame->ThreeDAxis.XVar, Frame->ThreeDAxis.YVar, Frame->ThreeDAxis.ZVar};
  double *Mins[3] = {&Frame->ThreeDDataMin.X, &Frame->ThreeDDataMin.Y, &Frame->ThreeDDataMin.Z};
  double *Maxs[3] = {&Frame->ThreeDDataMax.X, &Frame->ThreeDDataMax.Y, &Frame->ThreeDDataMax.Z};
  for (int I = 0; I < 3; I++) {
    GetZonesVarMinMax(Frame, Vars[I], Frame->ActiveFieldZones, Mins[I], Maxs[I]);
    NormalizeRange(Mins[I], Maxs[I]);
  }
}

XYMapCurveExtentsFunction CurveExtents = RawXYMapExtents;
// Leaves the inverted range untouched, which SketchRanges then reads as "no content".
void NoAnnotationExtents(Frame_s *, double *, double *, double *, double *) {}

AnnotationExtentsFunction AnnotationExtents = NoAnnotationExtents;
ThreeDExtentsFunction ThreeDExtents = PlainThreeDExtents;

void SetAxisFromVar(Frame_s *Frame, AxisDetail_s *Axis, int32_t Var) {
  GetZonesVarMinMax(Frame, Var, Frame->ActiveFieldZones, &Axis->DataMin, &Axis->DataMax);
  NormalizeRange(&Axis->DataMin, &Axis->DataMax);
}

// Axis ranges and 3D extents go stale independently, so the extents can be recomputed while the
// axis ranges are still current. When an axis variable is unset, the early return leaves
// ThreeDExtentsNeeded set as well, and the next call tries both again.
Boolean_t ThreeDRanges(Frame_s *Frame, Boolean_t WithBox) {
  if (!ComputeThreeDAxisDataRanges(Frame))
    return false;
  if (Frame->Marks.ThreeDExtentsNeeded) {
    ThreeDExtents(Frame, WithBox);
    Frame->Marks.ThreeDExtentsNeeded = false;
  }
  return true;
}

Boolean_t TwoDRanges(Frame_s *Frame) {
  if (!Frame->Marks.TwoDAxisRangesNeeded)
    return true;
  // Both variables are checked before either axis is written, so a failure leaves the old ranges
  // whole.
  if (Frame->TwoDAxis.XVar < 0 || Frame->TwoDAxis.YVar < 0)
    return false;
  SetAxisFromVar(Frame, &Frame->TwoDAxes.XDetail[0], Frame->TwoDAxis.XVar);
  SetAxisFromVar(Frame, &Frame->TwoDAxes.YDetail[0], Frame->TwoDAxis.YVar);
  Frame->Marks.TwoDAxisRangesNeeded = false;
  return true;
}

// Several maps may share an axis, so every axis is emptied first, then widened map by map, and
// normalized once at the end. Two maps with X from 0 to 5 and from 3 to 9 on one axis give 0 to 9,
// then 9.0009 as the maximum. An axis without maps ends at 0 to 1.0001.
Boolean_t XYRanges(Frame_s *Frame) {
  if (!Frame->Marks.XYAxisRangesNeeded)
    return true;
  AxisBlock_s &Block = Frame->XYAxes;
  for (int32_t N = 0; N < MaxXYAxes; N++) {
    Block.XDetail[N].DataMin = Block.YDetail[N].DataMin = NothingMin;
    Block.XDetail[N].DataMax = Block.YDetail[N].DataMax = NothingMax;
  }
  for (int32_t Map = GetNextMember(Frame->ActiveXYMaps, BAD_SET_VALUE); Map != BAD_SET_VALUE;
       Map = GetNextMember(Frame->ActiveXYMaps, Map)) {
    // The active set can name a map that does not exist: CreateDefaultXYMaps activates map 0
    // before it knows whether it can create one.
    if (Map >= Frame->NumXYMaps || !Frame->XYMapAttributes[Map])
      continue;
    const auto &Assign = Frame->XYMapAttributes[Map]->Assign;
    if (Assign.XAxisVar < 0 || Assign.YAxisVar < 0)
      return false;
    AxisDetail_s &X = Block.XDetail[std::clamp<int32_t>(Assign.XAxis, 0, MaxXYAxes - 1)];
    AxisDetail_s &Y = Block.YDetail[std::clamp<int32_t>(Assign.YAxis, 0, MaxXYAxes - 1)];
    CurveExtents(Frame, Map, &X.DataMin, &X.DataMax, &Y.DataMin, &Y.DataMax);
  }
  for (int32_t N = 0; N < MaxXYAxes; N++) {
    NormalizeRange(&Block.XDetail[N].DataMin, &Block.XDetail[N].DataMax);
    NormalizeRange(&Block.YDetail[N].DataMin, &Block.YDetail[N].DataMax);
  }
  Frame->Marks.XYAxisRangesNeeded = false;
  return true;
}

void SketchRanges(Frame_s *Frame) {
  if (!Frame->Marks.SketchAxisResetNeeded)
    return;
  double XMin = NothingMin, YMin = NothingMin, XMax = NothingMax, YMax = NothingMax;
  // The argument order here is both minimums, then both maximums, unlike the curve extents, which
  // take minimum and maximum per axis.
  AnnotationExtents(Frame, &XMin, &YMin, &XMax, &YMax);
  // If either direction found nothing, both fall back to 0 to 1, even if the other one has values.
  if (XMin > XMax || YMin > YMax) {
    XMin = YMin = 0.0;
    XMax = YMax = 1.0;
  }
  NormalizeRange(&XMin, &XMax);
  NormalizeRange(&YMin, &YMax);
  AxisDetail_s &X = Frame->SketchAxes.XDetail[0];
  AxisDetail_s &Y = Frame->SketchAxes.YDetail[0];
  X.DataMin = XMin;
  X.DataMax = XMax;
  Y.DataMin = YMin;
  Y.DataMax = YMax;
  Frame->Marks.SketchAxisResetNeeded = false;
}

// The two limits keep the arithmetic in NormalizeRange finite: the widest difference is 2e150, and
// divided by the smallest nonzero value, 1e-150, it gives 2e300, which still fits a double.
double CleanValue(double V) {
  if (std::fabs(V) < 1e-150)
    return 0.0;
  return std::clamp(V, -1e150, 1e150);
}

} // namespace

// Installing sets no mark, so ranges already computed stay as they are until something marks them
// stale again. The previous function is returned so that a caller can put it back.
XYMapCurveExtentsFunction InstallXYMapCurveExtents(XYMapCurveExtentsFunction Extents) {
  XYMapCurveExtentsFunction Old = CurveExtents;
  CurveExtents = Extents ? std::move(Extents) : RawXYMapExtents;
  return Old;
}

AnnotationExtentsFunction InstallAnnotationExtents(AnnotationExtentsFunction Extents) {
  AnnotationExtentsFunction Old = AnnotationExtents;
  AnnotationExtents = Extents ? std::move(Extents) : NoAnnotationExtents;
  return Old;
}

ThreeDExtentsFunction InstallThreeDExtents(ThreeDExtentsFunction Extents) {
  ThreeDExtentsFunction Old = ThreeDExtents;
  ThreeDExtents = Extents ? std::move(Extents) : PlainThreeDExtents;
  return Old;
}

// The extents that plot rendering and the view work out, for the census of
// the start.
ZYN_SERVICE_HOOK(XYMapCurveExtentsFunction,
                 SameStandIn(CurveExtents, XYMapCurveExtentsFunction(RawXYMapExtents)))
ZYN_SERVICE_HOOK(AnnotationExtentsFunction,
                 SameStandIn(AnnotationExtents, AnnotationExtentsFunction(NoAnnotationExtents)))
ZYN_SERVICE_HOOK(ThreeDExtentsFunction,
                 SameStandIn(ThreeDExtents, ThreeDExtentsFunction(PlainThreeDExtents)))

void NormalizeRange(double *Min, double *Max) {
  if (*Min == NothingMin && *Max == NothingMax) {
    *Min = 0.0;
    *Max = 1.0;
  }
  *Min = CleanValue(*Min);
  *Max = CleanValue(*Max);
  double D = std::fabs(*Max - *Min);
  // The relative width catches ranges that are too narrow for their magnitude: 1000000 to
  // 1000000.000001 has a width of 1e-6 but a ratio of 1e-12, and is widened. With a minimum of 0
  // the ratio is set to 1, so the absolute test alone decides.
  double R = *Min != 0.0 ? std::fabs(D / *Min) : 1.0;
  if (D < 1e-151 || R < 1e-11) {
    // Half of 0 would widen nothing, hence the fixed range. Its 0.5001 already holds the 0.0001
    // margin, so the function returns before adding it again.
    if (*Min == 0.0) {
      *Min = -0.5;
      *Max = 0.5001;
      return;
    }
    // A constant value of 10 gives a half of 5, so the range becomes 5 to 15, and the margin below
    // raises the maximum to 15.001.
    double Half = std::fabs(*Min) / 2.0;
    *Min -= Half;
    *Max += Half;
  }
  *Max += 0.0001 * (*Max - *Min);
}

void UpdateMinMax(double X, double Y, double *XMin, double *XMax, double *YMin, double *YMax) {
  *XMin = std::min(*XMin, X);
  *XMax = std::max(*XMax, X);
  *YMin = std::min(*YMin, Y);
  *YMax = std::max(*YMax, Y);
}

Boolean_t ComputeThreeDAxisDataRanges(Frame_s *Frame) {
  if (!Frame || !Frame->Marks.ThreeDAxisRangesNeeded)
    return true;
  const ThreeDAxis_s &A = Frame->ThreeDAxis;
  if (A.XVar < 0 || A.YVar < 0 || A.ZVar < 0)
    return false;
  SetAxisFromVar(Frame, &Frame->ThreeDAxes.XDetail[0], A.XVar);
  SetAxisFromVar(Frame, &Frame->ThreeDAxes.YDetail[0], A.YVar);
  SetAxisFromVar(Frame, &Frame->ThreeDAxes.ZDetail, A.ZVar);
  Frame->Marks.ThreeDAxisRangesNeeded = false;
  return true;
}

// No current frame, or a mode without ranges, counts as success. Sketch frames cannot fail either,
// since their ranges depend on no variable.
Boolean_t ComputeAxisDataRanges(Boolean_t WithBox) {
  if (!CurFrame)
    return true;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    return ThreeDRanges(CurFrame, WithBox);
  case Frame_TwoD:
    return TwoDRanges(CurFrame);
  case Frame_XY:
    return XYRanges(CurFrame);
  case Frame_Sketch:
    SketchRanges(CurFrame);
    return true;
  default:
    return true;
  }
}

// FALSE also comes back for a frame in another mode and when no set can be allocated, not just
// when Fallback supplied the zone.
Boolean_t VerifyActiveZones(Frame_s *Frame, const Set_s *Fallback) {
  if (Frame->FrameMode != Frame_TwoD && Frame->FrameMode != Frame_ThreeD) {
    ReportError("Internal Error: Call to VerifyActiveZones when frame mode is not 2D or 3D");
    return false;
  }
  if (Frame->ActiveFieldZones && !IsEmpty(Frame->ActiveFieldZones))
    return true;
  ReportError("All zones are deactivated.  A zone will be activated automatically.");
  if (!Frame->ActiveFieldZones)
    Frame->ActiveFieldZones = AllocSet(false);
  if (!Frame->ActiveFieldZones)
    return false;
  const DataSet_s *Data = Frame->DataSet;
  for (int32_t Zone = GetNextMember(Fallback, BAD_SET_VALUE); Zone != BAD_SET_VALUE;
       Zone = GetNextMember(Fallback, Zone)) {
    if (Data && IsZoneEnabled(Data, Zone)) {
      AddToSet(Frame->ActiveFieldZones, Zone, false);
      return false;
    }
  }
  int32_t First = Data ? GetNextMember(Data->EnabledZones, BAD_SET_VALUE) : BAD_SET_VALUE;
  if (First != BAD_SET_VALUE)
    AddToSet(Frame->ActiveFieldZones, First, false);
  return true;
}
