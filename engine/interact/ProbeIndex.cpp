// Probing by index (see Probe.h): a point of a zone given by I, J and K,
// or a point of an XY map.
#include "engine/interact/Probe.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/ProbeShared.h"

namespace {

// Index in -Max .. Max - 1 (negative counting back from the end), as a
// 0-based index; -1 when outside.
int32_t FromEnd(int32_t Index, int32_t Max) {
  // With Max 10, the index -1 becomes 9 and -10 becomes 0, while 10 and -11 are outside and give
  // -1.
  if (Index < -Max || Index >= Max)
    return -1;
  return Index < 0 ? Index + Max : Index;
}

Boolean_t ZoneIsActiveInFrame(int32_t Zone) {
  // In an XY frame a zone counts as active when at least one active map takes its data from it.
  if (CurFrame->FrameMode != Frame_XY)
    return InSet(CurFrame->ActiveFieldZones, Zone);
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m))
    if (const XYMapAttributes_s *map = ProbeFrameMap(m); map && map->Assign.Zone == Zone)
      return true;
  return false;
}

int32_t ZonePlanes(int32_t Zone) {
  // The plane setting of the zone's style, or K planes for a zone that has no style entry.
  if (size_t(Zone) < CurFrame->FieldAttributes.size() && CurFrame->FieldAttributes[size_t(Zone)])
    return CurFrame->FieldAttributes[size_t(Zone)]->IJKMode.Planes;
  return Planes_K;
}

// The probe marks on every active map of Zone at its point Index.
void MarkMapsOfZone(int32_t Zone, int32_t Index) {
  // Several maps can plot the same zone, so one index may be marked more than once, each time with
  // the X and Y variables of that map.
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
    const XYMapAttributes_s *map = ProbeFrameMap(m);
    if (!map || map->Assign.Zone != Zone)
      continue;
    const FieldData_s *x = GetFieldDataPtr(CurFrame->DataSet, Zone, map->Assign.XAxisVar);
    const FieldData_s *y = GetFieldDataPtr(CurFrame->DataSet, Zone, map->Assign.YAxisVar);
    if (!x || !y)
      continue;
    // Comes before the mark so that it is drawn with this map's set-up; the axes are put back once
    // after the loop.
    PrepareXYMapForDrawing(map);
    MarkProbePoint(GetFieldDataValue(x, Index), GetFieldDataValue(y, Index), 0.0);
  }
  RestoreFirstActiveProbeAxes();
}

} // namespace

int32_t ZoneIJKToPointIndex(int32_t Zone, int32_t I, int32_t J, int32_t K) {
  // Stays -1 unless every check passes, so a bad zone and a bad index end in the same report
  // below.
  int32_t result = -1;
  if (CurFrame && CurFrame->DataSet && InSet(CurFrame->DataSet->EnabledZones, Zone)) {
    SetupCurZone(CurFrame, Zone, false);
    if (CurNodeMap) {
      result = FromEnd(I, CurNumPoints);
    } else {
      // Each index is resolved on its own before they are combined. With CurIMax 10, CurJMax 5 and
      // CurKMax 1, the input (-1, 2, 0) becomes 9 + 2 * 10 + 0 = 29.
      const int32_t i = FromEnd(I, CurIMax), j = FromEnd(J, CurJMax), k = FromEnd(K, CurKMax);
      if (i >= 0 && j >= 0 && k >= 0)
        result = i + j * CurIMax + k * CurIJMax;
    }
  }
  if (result < 0)
    ReportError("Invalid Index");
  return result;
}

Boolean_t ProbeAtIndex(int32_t Zone, int32_t I, int32_t J, int32_t K, Boolean_t Mark,
                       Boolean_t ReportInactiveZone) {
  if (!CurFrame || !CurFrame->DataSet)
    return false;
  std::vector<double> values;
  if (!AllocProbeValues(&values))
    return false;
  // Tested before the index, so an inactive zone gives its own message, or none, and not "Invalid
  // Index".
  if (!ZoneIsActiveInFrame(Zone)) {
    if (ReportInactiveZone)
      ReportError("Zone for index probe is not active");
    return false;
  }
  const int32_t index = ZoneIJKToPointIndex(Zone, I, J, K);
  if (index < 0)
    return false;
  ReadProbeNodeValues(Zone, index, &values);
  if (CurFrame->FrameMode == Frame_XY) {
    // The point is shown on the maps only; the record keeps the last probe.
    if (Mark)
      MarkMapsOfZone(Zone, index);
    return true;
  }
  // Comes after the zone and index checks, so a rejected request leaves the previous record in
  // place. The nodes are requested because NodeIndex[0] is written below.
  if (!AllocFieldProbeInfo(1, true))
    return false;
  auto &f = CurrentProbeInfo.Field;
  f.ProbeZone[0] = int16_t(Zone);
  f.ProbePlane[0] = ZonePlanes(Zone);
  // The point is named by its index and no cell is searched, so there is no cell to report.
  f.CellIsValid[0] = 0;
  f.NodeIndex[0] = index;
  f.ProbeValues[0] = std::move(values);
  if (Mark) {
    // The coordinates for the mark are read through CurX, CurY and CurZ, which must belong to
    // Zone.
    SetupCurZone(CurFrame, Zone, false);
    MarkProbePoint(CurX ? GetFieldDataValue(CurX, index) : 0.0,
                   CurY ? GetFieldDataValue(CurY, index) : 0.0,
                   CurZ ? GetFieldDataValue(CurZ, index) : 0.0);
  }
  RunProbeCallback();
  return true;
}

Boolean_t ProbeXYMapAtIndex(int32_t Map, int32_t I, int32_t J, int32_t K) {
  if (!CurFrame || !CurFrame->DataSet || CurFrame->FrameMode != Frame_XY)
    return false;
  // A map number the frame does not have names no zone to read.
  const XYMapAttributes_s *map = ProbeFrameMap(Map);
  if (!map)
    return false;
  // Reports a bad index itself, so the caller only has to stop.
  const int32_t index = ZoneIJKToPointIndex(map->Assign.Zone, I, J, K);
  if (index < 0)
    return false;
  const FieldData_s *x = GetFieldDataPtr(CurFrame->DataSet, map->Assign.Zone, map->Assign.XAxisVar);
  const FieldData_s *y = GetFieldDataPtr(CurFrame->DataSet, map->Assign.Zone, map->Assign.YAxisVar);
  if (!x || !y)
    return false;
  PrepareXYMapForDrawing(map);
  if (!AllocXYProbeInfo(1)) {
    ReportError("Cannot allocate memory for probe");
    return false;
  }
  const double xv = GetFieldDataValue(x, index), yv = GetFieldDataValue(y, index);
  auto &xy = CurrentProbeInfo.XY;
  xy.NodeIsValid = true;
  xy.MapNum = int16_t(Map);
  xy.PointIndex = index;
  // If Y is the independent axis, the point (3, 8) is stored with IndValue 8 and the single
  // dependent value 3.
  xy.IndValue = ProbeIndependentIsY(*map) ? yv : xv;
  xy.DepValues.assign(1, ProbeIndependentIsY(*map) ? xv : yv);
  MarkProbePoint(xv, yv, 0.0);
  // Fetched once and kept, since the return value depends on whether a callback was installed.
  ProbeCallback_pf callback = CurrentProbeCallback();
  if (callback)
    callback(reinterpret_cast<ArbParam_t>(&CurrentProbeInfo));
  // Follows the callback, which therefore runs before the first active map's axes are selected
  // again.
  RestoreFirstActiveProbeAxes();
  return callback != nullptr;
}
