// Probing of field frames and the probe record (see Probe.h): the helpers
// every probe shares (ProbeShared.h), the field probe at points or along a
// rake, the probe by frame kind, the snapping to the nearest data point and
// the record's arrays. Positions arrive in grid units; the nearest-point
// searches compare distances in work-area pixels, reached through the
// plot's axis transforms (eye X and Y in 3D frames). XY frames are probed
// in ProbeXY.cpp, volumes in ProbeVolume.cpp, indices in ProbeIndex.cpp;
// the mouse modes and dialogs that start probes live elsewhere.
#include "engine/interact/Probe.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/ProbeShared.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/ThreeDSort.h"

#include <algorithm>
#include <new>

// The one record that the probes write. An Alloc function clears and sizes it, the probe fills it,
// and RunProbeCallback hands out its address, so a callback sees the live record and not a copy;
// the next probe that allocates overwrites it.
ProbeInfo_t CurrentProbeInfo;

namespace {

Boolean_t Is3DFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

// The result scales with the screen resolution: at 40 pixels per centimetre the marker size is 10.
double MarkerSize() {
  return 0.25 * PixelsPerCmX;
}

ColorIndex_t ContrastColor() {
  return static_cast<ColorIndex_t>(ProbeMarkerColor() + BasicColorBase);
}

Boolean_t IsVolumeElementZone(int32_t Zone) {
  const ZoneType_e type = GetZoneType(CurFrame->DataSet, Zone);
  return type == ZoneType_FEBrick || type == ZoneType_FETetra;
}

} // namespace

// ---- Shared by the probes ----------------------------------------------------------

void RunProbeCallback() {
  // The callback is looked up on every call. With none installed the result simply stays in
  // CurrentProbeInfo.
  if (ProbeCallback_pf callback = CurrentProbeCallback())
    callback(reinterpret_cast<ArbParam_t>(&CurrentProbeInfo));
}

// Probe marks are drawn at once; the paint messages they cause go through
// before the next point.
void MarkProbePlus(double X, double Y) {
  double px, py;
  // The symbol is drawn in drawing coordinates, so the grid position must be converted first.
  PlotToDrawing(X, Y, &px, &py);
  DrawPlusSymbol(MarkerSize(), px, py, ContrastColor());
  ProcessPaintMessages(true);
}

void MarkProbePoint(double X, double Y, double Z) {
  DrawProbeMarker(false, MarkerSize(), Is3DFrame(), X, Y, Z);
  ProcessPaintMessages(true);
}

Boolean_t AllocProbeValues(std::vector<double> *Values) {
  try {
    // At least three slots, since ProbeOnePoint writes slots 0 and 1 whatever the number of
    // variables: a data set with 1 variable gets max(2, 3) = 3 slots, one with 5 gets 6.
    Values->assign(size_t(std::max<int32_t>(CurFrame->DataSet->NumVars + 1, 3)), 0.0);
  } catch (const std::bad_alloc &) {
    // A fresh vector stays empty here, which is how ProbeOnePoint passes the failure on to its
    // caller.
    return false;
  }
  return true;
}

void ReadProbeNodeValues(int32_t Zone, int32_t Node, std::vector<double> *Values) {
  const DataSet_s *dataSet = CurFrame->DataSet;
  // Variable v goes to slot v. Slots of variables that are not enabled or have no data keep what
  // they held, and node values overwrite any that a cell search left there.
  for (int32_t v = GetNextMember(dataSet->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(dataSet->EnabledVars, v))
    if (size_t(v) < Values->size())
      if (const FieldData_s *data = GetFieldDataPtr(dataSet, Zone, v))
        (*Values)[size_t(v)] = GetFieldDataValue(data, Node);
}

// Only a null set stands for the active zones; a set that is present but empty stays empty, and no
// zone is then searched.
const Set_s *ProbeZonesOrActive(const Set_s *Zones) {
  return Zones ? Zones : CurFrame->ActiveFieldZones;
}

const XYMapAttributes_s *ProbeFrameMap(int32_t Map) {
  // The sign is tested before the conversion to size_t, which would turn a negative number into a
  // huge one. A map slot without attributes also gives null.
  if (Map < 0 || Map >= CurFrame->NumXYMaps || size_t(Map) >= CurFrame->XYMapAttributes.size())
    return nullptr;
  return CurFrame->XYMapAttributes[size_t(Map)].get();
}

Boolean_t ProbeIndependentIsY(const XYMapAttributes_s &Map) {
  return Map.Assign.FunctionDependency == 1;
}

void RestoreFirstActiveProbeAxes() {
  int16_t x = CurrentXAxis, y = CurrentYAxis;
  SelectFirstActiveXYAxes(&x, &y);
}

namespace {

// ---- Nearest node ---------------------------------------------------------------

// The best node so far of one search.
struct NodeSearch_s {
  // PX and PY must be set before the first TestNearerNode call, because every distance is measured
  // from them.
  double PX = 0.0, PY = 0.0;  // the probe in pixels
  double Best = ProbeFarAway; // squared pixel distance
  // Zone and Node stay -1 until a node beats Best; FindNearestFieldNode tells success by the sign
  // of Node.
  int32_t Zone = -1;
  int32_t Node = -1;
  int32_t Plane = Planes_K;
};

// A data position to pixels (3D: through the view).
void DataToPixels(double X, double Y, double Z, double *PX, double *PY) {
  // X and Y are the function's own copies, so the eye coordinates can replace them. The eye depth
  // is dropped, because only the distance on the screen counts.
  if (Is3DFrame()) {
    double ez;
    FieldView().TransformPointToEye(CurFrame, X, Y, Z, &X, &Y, &ez);
  }
  PlotToDrawing(X, Y, PX, PY);
}

// A node of the current zone to pixels: its X, Y (and Z in 3D frames).
void NodeToPixels(int32_t Node, double *PX, double *PY) {
  // CurX, CurY and CurZ belong to the current zone, so SetupCurZone must have run for the node's
  // zone. A coordinate with no variable counts as 0.
  const double x = CurX ? GetFieldDataValue(CurX, Node) : 0.0;
  const double y = CurY ? GetFieldDataValue(CurY, Node) : 0.0;
  const double z = Is3DFrame() && CurZ ? GetFieldDataValue(CurZ, Node) : 0.0;
  DataToPixels(x, y, z, PX, PY);
}

void TestNearerNode(NodeSearch_s *S, int32_t Zone, int32_t Node, int32_t Plane) {
  // Also filters the -1 that TestCellNodes leaves in unused corner slots.
  if (Node < 0 || Node >= CurNumPoints)
    return;
  double px, py;
  NodeToPixels(Node, &px, &py);
  // The squared distance orders nodes just as the distance would, without a root. With the probe
  // at (100, 100), a node at (103, 104) gives 9 + 16 = 25 and replaces a best of 36; another node
  // at exactly 25 would not, so the first one tested wins a tie.
  const double d = (px - S->PX) * (px - S->PX) + (py - S->PY) * (py - S->PY);
  if (d < S->Best) {
    S->Best = d;
    S->Zone = Zone;
    S->Node = Node;
    S->Plane = Plane;
  }
}

// The nodes of the cell the point lies in (zone current).
void TestCellNodes(NodeSearch_s *S, int32_t Zone, int32_t Cell, int32_t Plane) {
  // The node map lists the nodes element after element: with 4 nodes per element, element 2 reads
  // entries 8 to 11.
  if (CurNodeMap) {
    const int32_t *nodes = GetNodeMapNodesPtr(CurNodeMap);
    const int32_t per = CurNodeMap->PtsPerElement;
    if (Cell < 0 || Cell >= CurNodeMap->NumElements)
      return;
    for (int32_t c = 0; c < per; ++c)
      TestNearerNode(S, Zone, nodes[int64_t(Cell) * per + c], Plane);
    return;
  }
  // Preset to -1 so that a corner GetCellIndicies does not set is rejected by TestNearerNode.
  int32_t n[4] = {-1, -1, -1, -1};
  GetCellIndicies(false, Plane, Cell, &n[0], &n[1], &n[2], &n[3]);
  for (int32_t c : n)
    TestNearerNode(S, Zone, c, Plane);
}

// Every node of the index plane Index of Direction (0 I, 1 J, 2 K), the
// other two directions over Ranges.
void TestPlaneNodes(NodeSearch_s *S, int32_t Zone, int32_t Direction, int32_t Index,
                    const IndexRange_t Ranges[3]) {
  IndexRange_t r[3] = {Ranges[0], Ranges[1], Ranges[2]};
  // Narrowing one direction to a single index lets the same triple loop walk a plane of any
  // direction. With CurIMax 10 and CurIJMax 50, the K plane 3 visits i = 4, j = 2 as node 4 + 20 +
  // 150 = 174.
  r[Direction] = {Index, Index, 1};
  for (int32_t k : IndexSteps(r[2]))
    for (int32_t j : IndexSteps(r[1]))
      for (int32_t i : IndexSteps(r[0]))
        TestNearerNode(S, Zone, i + j * CurIMax + k * CurIJMax, Direction);
}

void TestOrderedZoneNodes(NodeSearch_s *S, int32_t Zone) {
  const int32_t max[3] = {CurIMax, CurJMax, CurKMax};
  const FieldAttributes_s *style = size_t(Zone) < CurFrame->FieldAttributes.size()
                                       ? CurFrame->FieldAttributes[size_t(Zone)].get()
                                       : nullptr;
  // A zone without a style entry is searched with the default index mode.
  const IJKMode_s mode = style ? style->IJKMode : IJKMode_s{};
  // Outside plane mode only the outer faces are searched, over their full extent. In a 10 x 5 x 4
  // zone the nodes inside are no candidates; in a 10 x 5 x 1 zone the K plane 0 already holds all
  // 50 nodes.
  if (mode.CellType != IJKCellType_Planes) {
    const IndexRange_t whole[3] = {{0, max[0] - 1, 1}, {0, max[1] - 1, 1}, {0, max[2] - 1, 1}};
    for (int32_t d = 0; d < 3; ++d) {
      TestPlaneNodes(S, Zone, d, 0, whole);
      // With a single index in this direction the last plane is the first one, which has just been
      // tested.
      if (max[d] > 1)
        TestPlaneNodes(S, Zone, d, max[d] - 1, whole);
    }
    return;
  }
  IndexRange_t ranges[3];
  // Without a range from the style the direction runs over all its indices.
  for (int32_t d = 0; d < 3; ++d)
    if (!GetFinalIndexRange2(CurFrame, Zone, d, &ranges[d]))
      ranges[d] = {0, max[d] - 1, 1};
  int32_t first = 2, last = 2, step = 1;
  // The directions to search come back as a span from first to last; the values set beforehand
  // stand for K planes alone.
  SetupPlanesToUse(mode.Planes, &first, &last, &step);
  // The step is held at 1 or more so that the loop must end.
  for (int32_t d = first; d <= last; d += std::max(1, step))
    for (int32_t p : IndexSteps(ranges[d]))
      TestPlaneNodes(S, Zone, d, p, ranges);
}

// The node nearest to (PX, PY) pixels. With a cell found (CellZone,
// Cell, Plane), its nodes come first and only 1-D ordered zones after:
// only those can hold a nearer node without a cell holding the point.
Boolean_t FindNearestFieldNode(NodeSearch_s *S, const Set_s *Zones, Boolean_t CellFound,
                               int32_t CellZone, int32_t Cell, int32_t Plane) {
  if (CellFound) {
    // TestCellNodes reads the node map and the point count of the current zone, so the cell's zone
    // has to be current.
    SetupCurZone(CurFrame, CellZone, false);
    TestCellNodes(S, CellZone, Cell, Plane);
  }
  for (int32_t z = GetNextMember(Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Zones, z)) {
    if (!InSet(CurFrame->DataSet->EnabledZones, z))
      continue;
    SetupCurZone(CurFrame, z, false);
    // Has to follow SetupCurZone, since CurNodeMap and CurZoneIsLinear describe the zone just made
    // current.
    if (CellFound && (CurNodeMap || !CurZoneIsLinear()))
      continue;
    if (CurNodeMap) {
      // Finite-element zones have no index planes to narrow the search, so every node is tested
      // and the time grows with the size of the zone.
      for (int32_t n = 0; n < CurNumPoints; ++n)
        TestNearerNode(S, z, n, Planes_K);
    } else {
      TestOrderedZoneNodes(S, z);
    }
  }
  return S->Node >= 0;
}

// ---- Field probe ------------------------------------------------------------------

// What one point of a field probe found.
struct PointResult_s {
  Boolean_t CellFound = false;
  Boolean_t NodeFound = false;
  int16_t CellZone = -1;
  int16_t Zone = 0;
  int32_t Plane = Planes_K;
  int32_t Cell = 0;
  int32_t Node = 0;
  std::vector<double> Values;
};

int32_t CellIndexOf(int32_t I, int32_t J, int32_t K) {
  if (CurNodeMap)
    return J; // point location gives a finite-element element in J
  return I + J * CurIMax + K * CurIJMax;
}

PointResult_s ProbeOnePoint(const ProbeRequest_s &R, const Set_s *Zones, double X, double Y) {
  PointResult_s r;
  // The empty Values tell ProbeFieldAtPoints that memory ran out, as opposed to a point that
  // merely found nothing.
  if (!AllocProbeValues(&r.Values))
    return r;
  r.Values[0] = X, r.Values[1] = Y;
  if (!R.SkipCellSearch) {
    int32_t i = 0, j = 0, k = 0, plane = Planes_K;
    int16_t zone = -1;
    // Set only for a single interpolated point whose request asks for advice. A rake instead gets
    // one warning at the end, from ProbeFieldAtPoints.
    const Boolean_t report = R.NumPoints == 1 && !R.NearestPoint && R.FEAdvice;
    r.CellFound = LocatePointInField(&i, &j, &k, &plane, &zone, false, r.Values.data(), Zones,
                                     false, report, false, false);
    if (r.CellFound) {
      // CellIndexOf uses the current zone's dimensions and node map, so the zone is made current
      // before the index is built.
      SetupCurZone(CurFrame, zone, false);
      r.CellZone = zone;
      r.Zone = zone;
      r.Plane = plane;
      r.Cell = CellIndexOf(i, j, k);
    }
  }
  if (R.NearestPoint) {
    NodeSearch_s s;
    PlotToDrawing(X, Y, &s.PX, &s.PY);
    if (FindNearestFieldNode(&s, Zones, r.CellFound, r.Zone, r.Cell, r.Plane)) {
      r.NodeFound = true;
      // The nearest node can lie in a 1-D zone other than the cell's. Zone then follows the node
      // while CellZone keeps the cell's zone, and FindNearestFieldPoint compares the two.
      r.Zone = int16_t(s.Zone);
      r.Node = s.Node;
      if (!r.CellFound)
        r.Plane = s.Plane;
      ReadProbeNodeValues(s.Zone, s.Node, &r.Values);
    }
  }
  return r;
}

void MarkFieldPoint(const ProbeRequest_s &R, const PointResult_s &P, double X, double Y) {
  // An interpolated probe is marked at the probed position, a nearest-point probe at the node
  // itself. The node's coordinates come from the current zone, so the caller must have made P.Zone
  // current.
  if (!R.NearestPoint) {
    MarkProbePlus(X, Y);
    return;
  }
  const double z = CurZ ? GetFieldDataValue(CurZ, P.Node) : 0.0;
  MarkProbePoint(CurX ? GetFieldDataValue(CurX, P.Node) : 0.0,
                 CurY ? GetFieldDataValue(CurY, P.Node) : 0.0, z);
}

void StorePoint(int32_t U, PointResult_s &&P, Boolean_t Nearest) {
  auto &f = CurrentProbeInfo.Field;
  f.CellIsValid[size_t(U)] = P.CellFound;
  f.ProbeZone[size_t(U)] = P.Zone;
  f.ProbePlane[size_t(U)] = P.Plane;
  // NodeIndex is allocated only for nearest-point probes; without this test the write would go
  // outside an empty array.
  if (Nearest)
    f.NodeIndex[size_t(U)] = P.Node;
  // CellIndex keeps its initial 0 when there is no cell, so CellIsValid must be read before it.
  if (P.CellFound)
    f.CellIndex[size_t(U)] = P.Cell;
  f.ProbeValues[size_t(U)] = std::move(P.Values);
}

} // namespace

Boolean_t ProbeFieldAtPoints(const ProbeRequest_s &R) {
  if (!CurFrame || !CurFrame->DataSet || R.NumPoints < 1)
    return false;
  const Set_s *zones = ProbeZonesOrActive(R.Zones);
  // The spacing as a fraction of the rake, both ends included: 5 points give 0.25, so from X1 = 10
  // to X2 = 20 the point u = 2 lies at 15. A single point takes 0, which avoids a division by
  // zero.
  const double step = R.NumPoints == 1 ? 0.0 : 1.0 / (R.NumPoints - 1);
  // From here on the previous result is gone, even if every point then misses the data.
  if (!AllocFieldProbeInfo(R.NumPoints, R.NearestPoint)) {
    ReportError("Cannot allocate probe info structure");
    return false;
  }
  CurrentProbeInfo.Field.X = R.X1;
  CurrentProbeInfo.Field.Y = R.Y1;
  Boolean_t success = false, incomplete = false, advised = false;
  for (int32_t u = 0; u < R.NumPoints; ++u) {
    const double x = R.X1 + u * (R.X2 - R.X1) * step;
    const double y = R.Y1 + u * (R.Y2 - R.Y1) * step;
    PointResult_s p = ProbeOnePoint(R, zones, x, y);
    // Running out of memory ends the whole rake, and the callback is not run.
    if (p.Values.empty())
      return false;
    // A missed point keeps its place in the arrays with empty ProbeValues, so entry u still
    // belongs to rake position u.
    if (!p.CellFound && !p.NodeFound) {
      incomplete = true;
      continue;
    }
    SetupCurZone(CurFrame, p.Zone, false);
    // Each point that finds a node overwrites X and Y, so after a rake they hold the node of the
    // last such point.
    if (R.NearestPoint) {
      CurrentProbeInfo.Field.X = CurX ? GetFieldDataValue(CurX, p.Node) : 0.0;
      CurrentProbeInfo.Field.Y = CurY ? GetFieldDataValue(CurY, p.Node) : 0.0;
    }
    if (R.Mark)
      MarkFieldPoint(R, p, x, y);
    if (R.FEAdvice && !advised && CurFrame->FrameMode == Frame_TwoD &&
        IsVolumeElementZone(p.Zone)) {
      advised = true;
      ReportWarning("Data is FE Brick or Tetrahedron.  It is best to use 3D.");
    }
    // Has to be the last use of p, because its values are moved into the record.
    StorePoint(u, std::move(p), R.NearestPoint);
    success = true;
  }
  // Runs once for the whole rake, after all points are stored, and not at all if none was found.
  if (success && R.RunCallback)
    RunProbeCallback();
  // Does not depend on success: a rake that misses the data entirely warns too.
  if (R.NumPoints > 1 && incomplete)
    ReportWarning("Not all points along the rake were within the data field.");
  return success;
}

Boolean_t ProbeAtPoint(const ProbeRequest_s &R) {
  if (!CurFrame)
    return false;
  switch (CurFrame->FrameMode) {
  case Frame_TwoD:
  case Frame_ThreeD:
    return ProbeFieldAtPoints(R);
  case Frame_XY:
    return ProbeXYAtPoint(R.X1, R.Y1, R.Zones, R.RunCallback, R.AlongX, R.NearestPoint, R.Mark);
  default:
    return false;
  }
}

Boolean_t ProbeAtPositionRecord(const ProbePosition_s &P) {
  if (!CurFrame)
    return false;
  ProbeRequest_s r;
  r.Zones = P.Zones;
  r.Mark = P.Mark;
  if (CurFrame->FrameMode == Frame_TwoD) {
    r.X1 = r.X2 = P.X;
    r.Y1 = r.Y2 = P.Y;
    return ProbeFieldAtPoints(r);
  }
  if (CurFrame->FrameMode != Frame_ThreeD)
    return false;
  // The volume probe takes the position in data units, so it branches off before the change to eye
  // coordinates.
  if (P.WithinVolume)
    return ProbeInVolume(P.X, P.Y, P.Z, P.Zones, P.Mark);
  double ex, ey, ez;
  // Field probes in 3D frames work in eye X and Y. The depth ez is not passed on, so the probe
  // looks at the spot of the view where the typed position appears.
  FieldView().TransformPointToEye(CurFrame, P.X, P.Y, P.Z, &ex, &ey, &ez);
  r.X1 = r.X2 = ex;
  r.Y1 = r.Y2 = ey;
  return ProbeFieldAtPoints(r);
}

// ---- Snapping -------------------------------------------------------------------

namespace {

// The precision of the last snapped point's X and Y (LastSnapIsSingle).
Boolean_t SnappedXSingle = false, SnappedYSingle = false;

Boolean_t IsSingle(const FieldData_s *Values) {
  return Values && GetFieldDataType(Values) == FieldDataType_Float;
}

// The values of variable Var of zone Zone of the current frame's data.
const FieldData_s *ZoneVar(int32_t Zone, int32_t Var) {
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  if (!data || Zone < 0 || Zone >= data->NumZones || Var < 0 || Var >= data->NumVars)
    return nullptr;
  return GetFieldDataPtr(data, Zone, Var);
}

} // namespace

void LastSnapIsSingle(Boolean_t *X, Boolean_t *Y) {
  *X = SnappedXSingle;
  *Y = SnappedYSingle;
}

Boolean_t SnapToNearestDataPoint(int32_t XPixel, int32_t YPixel, int32_t, double *X, double *Y,
                                 int32_t *ZoneOrMap, int32_t *Index, Boolean_t *InCell) {
  // Cleared first, so a failed snap or one in a 3D frame never leaves the answer of an earlier
  // snap behind.
  SnappedXSingle = SnappedYSingle = false;
  if (!CurFrame)
    return false;
  ProbeRequest_s r;
  r.X1 = r.X2 = TransformXCoord(CoordSys_Screen, CoordSys_Grid, XPixel);
  r.Y1 = r.Y2 = TransformYCoord(CoordSys_Screen, CoordSys_Grid, YPixel);
  // No callback runs for a snap, yet the probe still replaces the contents of CurrentProbeInfo.
  r.RunCallback = false;
  r.NearestPoint = true;
  if (!ProbeAtPoint(r))
    return false;
  if (CurFrame->FrameMode == Frame_XY) {
    const auto &xy = CurrentProbeInfo.XY;
    const XYMapAttributes_s *map = ProbeFrameMap(xy.MapNum);
    // The record holds independent and dependent values, not X and Y. If Y is independent, the
    // point (2, 7) is stored as IndValue 7 and DepValues[0] 2, and the swap gives back X = 2 and Y
    // = 7.
    const Boolean_t swap = map && ProbeIndependentIsY(*map);
    *ZoneOrMap = xy.MapNum;
    *Index = xy.PointIndex;
    *X = swap ? xy.DepValues[0] : xy.IndValue;
    *Y = swap ? xy.IndValue : xy.DepValues[0];
    if (map) {
      SnappedXSingle = IsSingle(ZoneVar(map->Assign.Zone, map->Assign.XAxisVar));
      SnappedYSingle = IsSingle(ZoneVar(map->Assign.Zone, map->Assign.YAxisVar));
    }
    return true;
  }
  const auto &f = CurrentProbeInfo.Field;
  *InCell = f.CellIsValid[0];
  *Index = f.NodeIndex[0];
  SetupCurZone(CurFrame, f.ProbeZone[0], false);
  double x = CurX ? GetFieldDataValue(CurX, *Index) : 0.0;
  double y = CurY ? GetFieldDataValue(CurY, *Index) : 0.0;
  // Eye coordinates are computed in double, so the precision of the variables is noted only when
  // their values are returned unchanged.
  if (Is3DFrame()) {
    const double z = CurZ ? GetFieldDataValue(CurZ, *Index) : 0.0;
    double ez;
    FieldView().TransformPointToEye(CurFrame, x, y, z, &x, &y, &ez);
  } else {
    SnappedXSingle = IsSingle(CurX);
    SnappedYSingle = IsSingle(CurY);
  }
  *X = x, *Y = y;
  return true;
}

Boolean_t FindNearestFieldPoint(double X, double Y, const Set_s *Zones, int32_t *Zone,
                                int32_t *Node, Boolean_t *InCell) {
  if (!CurFrame || !CurFrame->DataSet ||
      (CurFrame->FrameMode != Frame_TwoD && CurFrame->FrameMode != Frame_ThreeD))
    return false;
  ProbeRequest_s r;
  r.NearestPoint = true;
  r.RunCallback = false;
  // Goes straight to ProbeOnePoint because ProbeFieldAtPoints would reallocate the record. The
  // search does change the current zone.
  const PointResult_s p = ProbeOnePoint(r, ProbeZonesOrActive(Zones), X, Y);
  if (!p.NodeFound)
    return false;
  *Zone = p.Zone;
  *Node = p.Node;
  *InCell = p.CellFound && p.CellZone == p.Zone;
  return true;
}

Boolean_t FieldNodeOnScreen(int32_t Zone, int32_t Node, double *PX, double *PY) {
  if (!CurFrame || !CurFrame->DataSet || Zone < 0 || Zone >= CurFrame->DataSet->NumZones ||
      !InSet(CurFrame->DataSet->EnabledZones, Zone))
    return false;
  // The node can be checked only after this call, since CurNumPoints is the count of the current
  // zone.
  SetupCurZone(CurFrame, Zone, false);
  if (Node < 0 || Node >= CurNumPoints || !CurX || !CurY)
    return false;
  NodeToPixels(Node, PX, PY);
  return true;
}

Boolean_t ZoneBoxCornersOnScreen(int32_t Zone, double PX[8], double PY[8]) {
  // Asking for node 0 checks the zone and makes it current, which is why CurZ is tested last. The
  // pixel it puts in slot 0 is overwritten by corner 0 below.
  if (!Is3DFrame() || !FieldNodeOnScreen(Zone, 0, &PX[0], &PY[0]) || !CurZ)
    return false;
  // The smallest and largest value per axis. Corner 5, binary 101, takes hi for X, lo for Y and hi
  // for Z.
  double lo[3], hi[3];
  const FieldData_s *xyz[3] = {CurX, CurY, CurZ};
  for (int32_t d = 0; d < 3; ++d)
    if (!GetFieldDataMinMax(xyz[d], 0, &lo[d], &hi[d], {0, CurNumPoints - 1, 1}))
      return false;
  // Corner c takes the maximum of X, Y and Z by its bits 0, 1 and 2.
  for (int32_t c = 0; c < 8; ++c)
    DataToPixels(c & 1 ? hi[0] : lo[0], c & 2 ? hi[1] : lo[1], c & 4 ? hi[2] : lo[2], &PX[c],
                 &PY[c]);
  return true;
}

// ---- The record ---------------------------------------------------------------------

Boolean_t AllocXYProbeInfo(int32_t NumMaps) {
  FreeProbeInfo();
  CurrentProbeInfo.IsXYProbe = true;
  try {
    // Only the validity flags are sized here, one per map and all 0; a negative count gives none.
    // The probe fills DepValues itself.
    CurrentProbeInfo.XY.DepValueValid.assign(size_t(std::max(NumMaps, 0)), 0);
  } catch (const std::bad_alloc &) {
    FreeProbeInfo();
    ReportError("Error allocating probe info structure");
    return false;
  }
  return true;
}

Boolean_t AllocFieldProbeInfo(int32_t NumPoints, Boolean_t WithNodes) {
  // The old arrays are released before the new ones are requested, so a failed allocation leaves
  // an empty record and not the previous result.
  FreeProbeInfo();
  auto &f = CurrentProbeInfo.Field;
  const size_t n = size_t(std::max(NumPoints, 0));
  try {
    f.ProbeZone.assign(n, 0);
    f.ProbePlane.assign(n, Planes_K);
    f.CellIsValid.assign(n, 0);
    f.CellIndex.assign(n, 0);
    // Creates n empty vectors; StorePoint fills those of the points that found something.
    f.ProbeValues.resize(n);
    if (WithNodes)
      f.NodeIndex.assign(n, 0);
  } catch (const std::bad_alloc &) {
    FreeProbeInfo();
    ReportError("Error allocating probe info structure");
    return false;
  }
  CurrentProbeInfo.IsXYProbe = false;
  f.NumPoints = int32_t(n);
  f.NodesAreValid = WithNodes;
  return true;
}

void FreeProbeInfo() {
  // Assigning a fresh record releases the arrays and resets every flag. The record keeps its
  // address, but pointers into its arrays become invalid.
  CurrentProbeInfo = ProbeInfo_t{};
}
