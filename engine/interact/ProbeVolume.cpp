// Probing inside the volume of a 3D frame (see Probe.h): the depth-sorted
// cell that holds a data position.
#include "engine/interact/Probe.h"

#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/framecore/FrameCore.h"
#include "engine/interact/ProbeShared.h"
#include "engine/render/ThreeDSort.h"
#include "engine/render/XYCurves.h"

namespace {

// A cell of the sort list that holds the point, with its four corners and
// weights.
struct VolumeHit_s {
  int32_t Zone = -1;
  int32_t Cell = 0;
  int32_t Nodes[4] = {0, 0, 0, 0};
  double Weights[4] = {0, 0, 0, 0};
};

// Whether sort item It holds (X, Y, Z). Only volume zones take part; the
// zone is checked whenever it differs from the last zone checked, so the
// first item is checked too.
Boolean_t ProbeSortedCell(const ThreeDSortItem &It, const Set_s *Zones, double X, double Y,
                          double Z, int32_t *CheckedZone, Boolean_t *ZoneIsUsable, VolumeHit_s *H) {
  if (It.Kind != SortItem_Cell || !InSet(Zones, It.Zone))
    return false;
  if (It.Zone != *CheckedZone) {
    *CheckedZone = It.Zone;
    *ZoneIsUsable = ZoneIsVolume(CurFrame, It.Zone);
    if (*ZoneIsUsable)
      SetupCurZone(CurFrame, It.Zone, false);
  }
  if (!*ZoneIsUsable)
    return false;
  if (!PointIsInVolumeCell(It.Index, CurNodeMap != nullptr, It.Zone, H->Nodes, H->Weights, X, Y, Z))
    return false;
  H->Zone = It.Zone;
  H->Cell = It.Index;
  return true;
}

// The bisection start of the outward walk: near the entry of depth EZ.
int32_t BisectDepth(const ThreeDSortState_s &Sort, double EZ) {
  const std::vector<ThreeDSortItem> &Heap = Sort.Heap;
  const int32_t n = int32_t(Heap.size());
  int32_t d = n / 2;
  for (int32_t e = n / 4; e > 2; e /= 2)
    d = EZ < Sort.DepthOf(Heap[size_t(d)]) ? d - e : d + e;
  return std::clamp(d, 0, n - 1);
}

Boolean_t FindVolumeCell(const Set_s *Zones, double X, double Y, double Z, double EZ,
                         VolumeHit_s *Hit) {
  const ThreeDSortState_s &sort = ThreeDSortOf(CurFrame);
  const std::vector<ThreeDSortItem> &heap = sort.Heap;
  if (heap.empty())
    return false;
  const double margin = 0.001 * (sort.EyeDepthMax - sort.EyeDepthMin);
  const double lo = sort.EyeDepthMin - margin, hi = sort.EyeDepthMax + margin;
  const int32_t d = BisectDepth(sort, EZ);
  int32_t checked = -1;
  Boolean_t usable = false;
  int32_t down = d, up = d + 1;
  Boolean_t goDown = true, goUp = true;
  while (goDown || goUp) {
    if (goDown) {
      if (down < 0 || sort.DepthOf(heap[size_t(down)]) + heap[size_t(down)].HalfDepth < lo)
        goDown = false;
      else if (ProbeSortedCell(heap[size_t(down--)], Zones, X, Y, Z, &checked, &usable, Hit))
        return true;
    }
    if (goUp) {
      if (up >= int32_t(heap.size()) ||
          sort.DepthOf(heap[size_t(up)]) - heap[size_t(up)].HalfDepth >= hi)
        goUp = false;
      else if (ProbeSortedCell(heap[size_t(up++)], Zones, X, Y, Z, &checked, &usable, Hit))
        return true;
    }
  }
  return false;
}

} // namespace

Boolean_t ProbeInVolume(double X, double Y, double Z, const Set_s *Zones, Boolean_t Mark) {
  if (!CurFrame || !CurFrame->DataSet || CurFrame->FrameMode != Frame_ThreeD)
    return false;
  if (!PerformThreeDSort())
    return false;
  double ex, ey, ez;
  FieldView().TransformPointToEye(CurFrame, X, Y, Z, &ex, &ey, &ez);
  VolumeHit_s hit;
  if (!FindVolumeCell(ProbeZonesOrActive(Zones), X, Y, Z, ez, &hit))
    return false;
  std::vector<double> values;
  if (!AllocProbeValues(&values))
    return false;
  const DataSet_s *dataSet = CurFrame->DataSet;
  for (int32_t v = GetNextMember(dataSet->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(dataSet->EnabledVars, v)) {
    const FieldData_s *data = GetFieldDataPtr(dataSet, hit.Zone, v);
    double sum = 0.0;
    for (int32_t c = 0; data && c < 4; ++c)
      sum += hit.Weights[c] * GetFieldDataValue(data, hit.Nodes[c]);
    if (size_t(v) < values.size())
      values[size_t(v)] = sum;
  }
  if (!AllocFieldProbeInfo(1, false))
    return false;
  auto &f = CurrentProbeInfo.Field;
  f.ProbeZone[0] = int16_t(hit.Zone);
  f.ProbePlane[0] = Planes_Volume;
  f.CellIsValid[0] = 1;
  f.CellIndex[0] = hit.Cell;
  f.ProbeValues[0] = std::move(values);
  if (Mark)
    MarkProbePlus(ex, ey);
  RunProbeCallback();
  return true;
}
