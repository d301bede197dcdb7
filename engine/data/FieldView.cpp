// The default frame view for blanking and point location (see FieldView.h)
// and the sub-block extents of zones.
#include "engine/data/FieldView.h"
#include "engine/base/ServiceCensus.h"

#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"

#include <algorithm>

namespace {

// The points of one sub-block: ordered cells IStart..IEnd take the points
// up to IEnd + 1; finite-element elements JStart..JEnd take their nodes.
template <class Fn>
void ForEachBlockPoint(const DataSet_s *DataSet, int32_t Zone, int32_t Block, Fn Body) {
  // Block must name a slot in use, because its start and end entries are read here without a
  // check. Body may receive the same point more than once, since neighbouring elements share
  // nodes; that does no harm to a minimum or maximum.
  const ZoneBlockInfo_t &blocks = DataSet->ZoneBlocks[Zone];
  const ZoneSpec_t &spec = DataSet->Zones[Zone];
  if (spec.Type != ZoneType_Ordered) {
    const NodeMap_s *map = DataSet->NodeMaps[Zone];
    if (!map)
      return;
    const int32_t *nodes = GetNodeMapNodesPtr(map);
    // The 64-bit type carries the products below into 64 bits. With 4 points per element, JStart 2
    // and JEnd 3 walk node map entries 8 to 15. Node numbers outside 0..IMax-1 are skipped, so
    // Body can index the zone's values directly.
    const int64_t per = map->PtsPerElement;
    for (int64_t n = blocks.JStart[Block] * per; n < (blocks.JEnd[Block] + 1) * per; ++n)
      if (nodes[n] >= 0 && nodes[n] < spec.IMax)
        Body(nodes[n]);
    return;
  }
  // IEnd is the last cell, whose far corner is one point further on. The clamp keeps that inside
  // the zone: a direction with a single point (IMax 1, IEnd 0) gives min(1, 0) = 0 and is still
  // visited once.
  const int32_t iEnd = std::min(blocks.IEnd[Block] + 1, spec.IMax - 1);
  const int32_t jEnd = std::min(blocks.JEnd[Block] + 1, spec.JMax - 1);
  const int32_t kEnd = std::min(blocks.KEnd[Block] + 1, spec.KMax - 1);
  // Widened before multiplying, so that the index arithmetic below runs in 64 bits; only the
  // finished point index is narrowed to 32.
  const int64_t ij = int64_t(spec.IMax) * spec.JMax;
  for (int32_t k = blocks.KStart[Block]; k <= kEnd; ++k)
    for (int32_t j = blocks.JStart[Block]; j <= jEnd; ++j)
      for (int32_t i = blocks.IStart[Block]; i <= iEnd; ++i)
        Body(int32_t(i + j * int64_t(spec.IMax) + k * ij));
}

// Adds nothing, because the bodies in FieldViewAccess are themselves the defaults. An installed
// class that overrides only some of them therefore inherits the rest.
class DefaultFieldView final : public FieldViewAccess {};

DefaultFieldView DefaultView;
// Null means that DefaultView answers.
FieldViewAccess *Installed = nullptr;

} // namespace

const BlankSettings_s &FieldViewAccess::GetBlankSettings(const Frame_s *) {
  // Static, so that the returned reference stays valid after the call. Both Include flags keep
  // their initial false, which turns blanking off.
  static const BlankSettings_s none;
  return none;
}

void FieldViewAccess::RecheckPlotVariables() {
  const Frame_s *frame = CurrentFrame();
  DataSet_s *dataSet = CurrentFrameDataSet();
  if (!dataSet)
    return;
  const FramePlotVars_s vars = Frames().GetPlotVars(frame);
  const Boolean_t is3D = Frames().GetFrameMode(frame) == Frame_ThreeD;
  // The order is X, Y, Z, U, V, W, contour, and the indices used below depend on it. Outside 3D
  // the Z entry is -1, which gives every block a Z extent of 0 to 0.
  const int16_t wanted[7] = {is3D ? vars.ThreeDX : vars.TwoDX,
                             is3D ? vars.ThreeDY : vars.TwoDY,
                             is3D ? vars.ThreeDZ : int16_t(-1),
                             is3D ? vars.ThreeDU : vars.TwoDU,
                             is3D ? vars.ThreeDV : vars.TwoDV,
                             is3D ? vars.ThreeDW : int16_t(-1),
                             vars.Contour};
  // The work is skipped only when nothing marked the ranges stale and all seven variables match
  // those of the last pass. A change of field values alone must therefore set RangesStale to be
  // noticed.
  if (!dataSet->RangesStale && std::equal(wanted, wanted + 7, dataSet->LastRangeVars))
    return;
  for (int32_t z = 0; z < dataSet->NumZones; ++z) {
    // The contour extent stays exact, while the axis extents are widened in proportion to each
    // block's range.
    ComputeZoneBlockRanges(dataSet, z, BlockRange_Contour, wanted[6], 0.0);
    ComputeZoneBlockRanges(dataSet, z, BlockRange_X, wanted[0], -1.0);
    ComputeZoneBlockRanges(dataSet, z, BlockRange_Y, wanted[1], -1.0);
    ComputeZoneBlockRanges(dataSet, z, BlockRange_Z, wanted[2], -1.0);
  }
  std::copy(wanted, wanted + 7, dataSet->LastRangeVars);
  dataSet->RangesStale = false;
}

Boolean_t FieldViewAccess::PerformThreeDSort() {
  return false;
}
Boolean_t FieldViewAccess::ComputeAxisDataRanges() {
  return true;
}
SortList_s FieldViewAccess::GetThreeDSortList(const Frame_s *) {
  return {};
}
ThreeDView_s FieldViewAccess::GetThreeDView(const Frame_s *) {
  return {};
}
void FieldViewAccess::TransformPointToEye(const Frame_s *, double X, double Y, double Z, double *EX,
                                          double *EY, double *EZ) {
  *EX = X;
  *EY = Y;
  *EZ = Z;
}
void FieldViewAccess::PlotToPaper(const Frame_s *, double X, double Y, double *PX, double *PY) {
  *PX = X;
  *PY = Y;
}

void FieldViewAccess::SetAutoVectorLength(Frame_s *, double) {}

Boolean_t FieldViewAccess::VerifyVectorVariables() {
  const Frame_s *frame = CurrentFrame();
  const DataSet_s *dataSet = CurrentFrameDataSet();
  if (!dataSet)
    return false;
  const FramePlotVars_s vars = Frames().GetPlotVars(frame);
  // The sign is tested first, so an unassigned variable (-1) never reaches IsVarEnabled.
  const auto valid = [dataSet](int16_t Var) { return Var >= 0 && IsVarEnabled(dataSet, Var); };
  switch (Frames().GetFrameMode(frame)) {
  case Frame_ThreeD:
    return valid(vars.ThreeDU) && valid(vars.ThreeDV) && valid(vars.ThreeDW);
  case Frame_TwoD:
    return valid(vars.TwoDU) && valid(vars.TwoDV);
  default:
    return false;
  }
}

FieldViewAccess *InstallFieldViewAccess(FieldViewAccess *Access) {
  // The pointer is only stored, never deleted, so Access must outlive its installation. Passing
  // the returned value back restores the earlier state, including the default when it is null.
  FieldViewAccess *old = Installed;
  Installed = Access;
  return old;
}

FieldViewAccess &FieldView() {
  // Chosen anew at each call; a reference kept across InstallFieldViewAccess still refers to the
  // earlier view.
  return Installed ? *Installed : DefaultView;
}

void ComputeZoneBlockRanges(DataSet_s *DataSet, int32_t Zone, BlockRangeKind_e Kind, int32_t Var,
                            double Margin) {
  // A zone that is not enabled keeps the extents it had.
  if (!IsZoneEnabled(DataSet, Zone))
    return;
  ZoneBlockInfo_t &blocks = DataSet->ZoneBlocks[Zone];
  const FieldData_s *values = Var >= 0 ? GetFieldDataPtr(DataSet, Zone, Var) : nullptr;
  // Indexed by Kind, so the order must follow BlockRangeKind_e.
  double *const mins[4] = {blocks.Slot0Min, blocks.XMin, blocks.YMin, blocks.ZMin};
  double *const maxs[4] = {blocks.Slot0Max, blocks.XMax, blocks.YMax, blocks.ZMax};
  double *minOut = mins[Kind], *maxOut = maxs[Kind];
  for (int32_t b = 0; b < MaxZoneBlocks; ++b) {
    // An IStart of -1 marks an unused slot. The loop goes on past it, so used slots may follow
    // unused ones.
    if (blocks.IStart[b] == -1)
      continue;
    // The limits start inverted, so the first ordinary value replaces both, and hi < lo afterwards
    // means that no value was taken.
    double lo = 1e150, hi = -1e150;
    if (values)
      ForEachBlockPoint(DataSet, Zone, b, [&](int32_t Point) {
        // The running limit must stay the first argument: comparisons with NaN are false, so min
        // and max then return the limit and a NaN is passed over.
        const double v = GetFieldDataValue(values, Point);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      });
    if (hi < lo) {
      minOut[b] = maxOut[b] = 0.0;
      continue;
    }
    double margin = Margin;
    if (margin == -1.0) {
      // A block from 10 to 30 gets a margin of 0.002 and becomes 9.998 to 30.002. A block holding
      // only zeros would get no width this way, so it takes the tiny fixed margin instead.
      margin = 0.0001 * (hi - lo);
      if (margin == 0.0)
        margin = 1e-150;
    }
    minOut[b] = lo - margin;
    maxOut[b] = hi + margin;
  }
}

// Every member of FieldViewAccess, for the census of the start.
ZYN_VIRTUAL_TABLE(FieldViewAccess, FieldView(), DefaultView, GetBlankSettings, RecheckPlotVariables,
                  PerformThreeDSort, ComputeAxisDataRanges, GetThreeDSortList, GetThreeDView,
                  TransformPointToEye, PlotToPaper, SetAutoVectorLength,
                  VerifyVectorVariables)
