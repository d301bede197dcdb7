// Probing of XY frames (see Probe.h): the dependent value of every map at
// an independent value, or the nearest point of any map.
#include "engine/interact/Probe.h"

#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/interact/ProbeShared.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/XYCurves.h"

#include <new>

namespace {

// Drawing units back to plot units on the current axes (log axes through
// a power of ten), the inverse of PlotToDrawing.
double DrawingToAxis(double D, const AxisTransform_s &T) {
  if (T.Scale == 0.0)
    return 0.0;
  if (T.IsLog)
    return ScalePow10(D, 1.0 / T.Scale, -T.Offset / T.Scale);
  return (D - T.Offset) / T.Scale;
}

// The curve code works in independent and dependent values, but the marker takes X and Y, so the
// pair is swapped for a map plotted the other way round.
void MarkXYPoint(const XYMapAttributes_s &Map, double Ind, double Dep) {
  if (ProbeIndependentIsY(Map))
    MarkProbePoint(Dep, Ind, 0.0);
  else
    MarkProbePoint(Ind, Dep, 0.0);
}

// The interpolated probe of every map of Maps. Map numbers the frame does
// not have are passed over.
Boolean_t ProbeXYInterpolated(double X, double Y, double PX, double PY, const Set_s *Maps,
                              Boolean_t AlongX, Boolean_t Mark) {
  if (!Maps || IsEmpty(Maps))
    return false;
  // One slot for each map of the frame, not for each member of Maps, because the results below are
  // indexed by map number.
  if (!AllocXYProbeInfo(CurFrame->NumXYMaps))
    return false;
  auto &xy = CurrentProbeInfo.XY;
  try {
    xy.DepValues.assign(size_t(CurFrame->NumXYMaps), 0.0);
  } catch (const std::bad_alloc &) {
    return false;
  }
  for (int32_t m = GetNextMember(Maps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(Maps, m)) {
    const XYMapAttributes_s *map = ProbeFrameMap(m);
    if (!map)
      continue;
    // PX and PY are one drawing position, while maps may use different axes. The map's own axes
    // must be current before the transforms are read; the same position may be 5 on one map and
    // 500 on another.
    PrepareXYMapForDrawing(map);
    const Boolean_t indIsY = ProbeIndependentIsY(*map);
    AxisTransform_s xT, yT;
    PlotDrawServices().GetAxisTransforms(&xT, &yT);
    double ind = indIsY ? DrawingToAxis(PY, yT) : DrawingToAxis(PX, xT);
    // With AlongX set, a map whose independent variable is on Y is marked invalid, and the reverse
    // without it; Curve_ParaSpline maps go on to the curve either way.
    if (indIsY != !AlongX && map->Lines.Form != Curve_ParaSpline) {
      xy.DepValueValid[size_t(m)] = 0;
      continue;
    }
    double dep = 0.0;
    const Boolean_t valid = ProcessXYMapCurve(m, true, ProcessXY_ValueAt, indIsY ? 0 : 1, 0, &ind,
                                              &dep, nullptr, nullptr);
    xy.DepValues[size_t(m)] = dep;
    xy.DepValueValid[size_t(m)] = valid;
    if (valid && Mark)
      MarkXYPoint(*map, ind, dep);
  }
  // IndValue is the caller's coordinate, not the ind converted for a map. The result is true even
  // if no map gave a valid value; DepValueValid tells them apart.
  xy.NodeIsValid = false;
  xy.IndValue = AlongX ? X : Y;
  return true;
}

// The nearest point of any map of Maps, in pixels; its map, or -1.
int32_t FindNearestXYPoint(const Set_s *Maps, double PX, double PY, double *X, double *Y,
                           int32_t *Index) {
  double best = ProbeFarAway;
  int32_t found = -1;
  for (int32_t m = GetNextMember(Maps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(Maps, m)) {
    if (!ProbeFrameMap(m))
      continue;
    // d starts at the best distance so far and must be beaten strictly, so on a tie the map met
    // first stays.
    double x = 0, y = 0, d = best, n = -1;
    ProcessXYMapCurve(m, true, ProcessXY_NearestPoint, PX, PY, &x, &y, &d, &n);
    if (d < best) {
      best = d;
      found = m;
      *X = x, *Y = y, *Index = int32_t(n);
    }
  }
  return found;
}

Boolean_t ProbeXYNearest(double PX, double PY, const Set_s *Maps, Boolean_t Mark) {
  if (!Maps)
    return false;
  double x = 0, y = 0;
  int32_t index = 0;
  const int32_t m = FindNearestXYPoint(Maps, PX, PY, &x, &y, &index);
  if (m < 0)
    return false;
  if (!AllocXYProbeInfo(1))
    return false;
  const XYMapAttributes_s &map = *ProbeFrameMap(m);
  // The search went on past the winning map, so that map is set up before the marker is drawn from
  // data values.
  PrepareXYMapForDrawing(&map);
  if (Mark)
    MarkProbePoint(x, y, 0.0);
  auto &xy = CurrentProbeInfo.XY;
  xy.NodeIsValid = true;
  xy.MapNum = int16_t(m);
  xy.PointIndex = index;
  xy.DepValues.assign(1, ProbeIndependentIsY(map) ? x : y);
  xy.IndValue = ProbeIndependentIsY(map) ? y : x;
  return true;
}

} // namespace

Boolean_t ProbeXYAtPoint(double X, double Y, const Set_s *Maps, Boolean_t RunCallback,
                         Boolean_t AlongX, Boolean_t NearestPoint, Boolean_t Mark) {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY)
    return false;
  // Converted on the axes current at entry, before the probes go from map to map.
  double px, py;
  PlotToDrawing(X, Y, &px, &py);
  const Set_s *maps = Maps ? Maps : CurFrame->ActiveXYMaps;
  const Boolean_t found = NearestPoint ? ProbeXYNearest(px, py, maps, Mark)
                                       : ProbeXYInterpolated(X, Y, px, py, maps, AlongX, Mark);
  if (!found) {
    RestoreFirstActiveProbeAxes();
    return false;
  }
  if (RunCallback)
    RunProbeCallback();
  RestoreFirstActiveProbeAxes();
  return true;
}

Boolean_t ProbeXYAtValue(double Value, Boolean_t AlongX, int32_t AxisNum) {
  // The axis and its transform come first because ProbeXYAtPoint converts Value with them. Value
  // is passed as both coordinates, so the one AlongX picks holds it.
  SetCurrentXYAxis(AlongX ? 'X' : 'Y', AxisNum);
  SetupFrameTransform();
  return ProbeXYAtPoint(Value, Value, nullptr, true, AlongX, false, true);
}
