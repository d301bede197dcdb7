// Iso-surface and slice zones (see IsoSurfaces.h).
#include "engine/dataops/IsoSurfaces.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/ExtractZones.h"
#include "engine/dataops/SlicePlane.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/ThreeDSort.h"

#include <algorithm>
#include <vector>

namespace {

// The value arrays of the enabled variables of the zone being cut, read
// without a type switch per value where they hold floats or doubles.
struct EdgeValueSource_s {
  int32_t Zone = -1;
  std::vector<FieldValueReader> Arrays;
  std::vector<double> Values; // of one point, before they are written
};
EdgeValueSource_s EdgeSource;

void LoadEdgeSource(int32_t Zone) {
  if (EdgeSource.Zone == Zone)
    return;
  const DataSet_s *ds = CurFrame->DataSet;
  EdgeSource.Zone = Zone;
  EdgeSource.Arrays.clear();
  for (int32_t v = 0; v < ds->NumVars; ++v)
    if (InSet(ds->EnabledVars, v))
      EdgeSource.Arrays.push_back(FieldValueReader(GetFieldDataPtr(ds, Zone, v)));
  EdgeSource.Values.resize(EdgeSource.Arrays.size());
}

// The shape code a cell of the sort list has for the value-blanking test.
int32_t BlankingKind(const ThreeDSortItem &Item, Boolean_t IsFE) {
  if (IsFE)
    return 2;
  return Item.CellCode == SortCell_BlankedFacePlanes ? int32_t(SortCell_Volume) : Item.CellCode;
}

// What the walk over the sort list knows of the item's zone.
struct WalkZone_s {
  int32_t Zone = -1;
  Boolean_t IsFE = false;
  Boolean_t Volume = false;
  Boolean_t ContourShown = false;
  Boolean_t Blanking = false; // blanking may hide some of its cells
  // For an iso-surface walk, the cells of each zone that some level cuts
  // (MarkIsoCutCells), made when the walk first meets the zone.
  Boolean_t MarkCuts = false;
  std::vector<std::vector<uint8_t>> Cuts;
  const std::vector<uint8_t> *Cut = nullptr;
};

void EnterZone(WalkZone_s *W, int32_t Zone) {
  W->Zone = Zone;
  SetupCurZone(CurFrame, Zone, true);
  W->IsFE = CurNodeMap != nullptr;
  W->Volume = ZoneIsVolume(CurFrame, Zone);
  const auto &styles = CurFrame->FieldAttributes;
  W->ContourShown =
      size_t(Zone) < styles.size() && styles[size_t(Zone)] && styles[size_t(Zone)]->Contour.Show;
  W->Blanking = BlankingMayHide(W->IsFE, Zone);
  W->Cut = nullptr;
  if (W->MarkCuts && W->Volume && W->ContourShown) {
    if (W->Cuts.size() <= size_t(Zone))
      W->Cuts.resize(size_t(Zone) + 1);
    if (W->Cuts[size_t(Zone)].empty())
      W->Cuts[size_t(Zone)] = MarkIsoCutCells(W->IsFE);
    W->Cut = &W->Cuts[size_t(Zone)];
  }
}

// Walks the 3D sort list from its last entry to its first, calling Cut
// for every cell of a volume zone that passes blanking (with NeedContour:
// of a zone whose contour layer is shown, and only the cells that some
// level cuts), with the progress and interrupt rule of both extractions.
template <typename CutFn>
Boolean_t WalkVolumeCells(const char *InterruptText, const Boolean_t *Cancel, Boolean_t NeedContour,
                          CutFn Cut) {
  const std::vector<ThreeDSortItem> &heap = ThreeDSortOf(CurFrame).Heap;
  const int64_t entries = int64_t(heap.size());
  const int64_t step = std::max<int64_t>(1, entries / 20);
  WalkZone_s w;
  w.MarkCuts = NeedContour;
  // Every step-th entry (i a multiple of step) reports progress.
  int64_t report = entries > 0 ? (entries - 1) / step * step : 0;
  for (int64_t i = entries - 1; i >= 0 && !*Cancel; --i) {
    if (i == report) {
      report -= step;
      CheckPercentDone(int32_t((entries - i) * 100 / entries));
      DataOpsHost().CheckForInterrupt(InterruptText);
      if (*Cancel)
        break;
    }
    const ThreeDSortItem &item = heap[size_t(i)];
    if (item.Kind != SortItem_Cell)
      continue;
    if (item.Zone != w.Zone)
      EnterZone(&w, item.Zone);
    if (!w.Volume || (NeedContour && !w.ContourShown))
      continue;
    if (w.Cut && size_t(item.Index) < w.Cut->size() && !(*w.Cut)[size_t(item.Index)])
      continue;
    if (w.Blanking &&
        !PassesValueBlanking(BlankingKind(item, w.IsFE), item.Index, w.IsFE, false, w.Zone))
      continue;
    if (!Cut(item.Index, w.Zone, w.IsFE))
      return false;
  }
  return true;
}

// Work array 6 of every active volume zone holds the signed distance of
// its points from the plane. FALSE when there is no volume zone.
Boolean_t StorePlaneDistances() {
  DataSet_s *ds = CurFrame->DataSet;
  Boolean_t any = false;
  for (int32_t zone = 0; zone < ds->NumZones; ++zone) {
    if (!InSet(CurFrame->ActiveFieldZones, zone) || !IsZoneEnabled(ds, zone) ||
        !ZoneIsVolume(CurFrame, zone))
      continue;
    any = true;
    SetupCurZone(CurFrame, zone, false);
    FieldData_pa distances = GetZoneWorkArray(ds, zone, 6);
    // A frame never drawn (batch mode) has no 3D work arrays yet.
    if (!distances) {
      distances = AllocFieldData(CurNumPoints, FieldDataType_Float, true);
      if (!distances)
        return false;
      SetZoneWorkArray(ds, zone, 6, distances);
    }
    for (int32_t n = 0; n < CurNumPoints; ++n)
      SetFieldDataValue(distances, n,
                        SlicePlaneDistance(CurX ? GetFieldDataValue(CurX, n) : 0.0,
                                           CurY ? GetFieldDataValue(CurY, n) : 0.0,
                                           CurZ ? GetFieldDataValue(CurZ, n) : 0.0));
  }
  if (!any)
    ReportError("Must have Volume data to create a slice");
  return any;
}

Boolean_t IsoZonesPhases(int32_t Levels, Boolean_t *Cancel) {
  Boolean_t writeFailed = false;
  SetIsoPolygonWriter(
      [&](const CutEdge_s *E, const int32_t *O, int32_t Slot, int32_t Zone, int32_t N) {
        writeFailed = !EmitCutPolygon(E, O, Slot, Zone, N);
        return !writeFailed;
      });
  DataOpsHost().ShowWorkingStatus("Generating Iso-Surface Zones", true);
  LaunchPercentDone(Cancel, PercentDoneOwner_ExtractIsoSurfaces,
                    "Creating Iso-Surface Zones\nPhase I", true);
  const Boolean_t cut = WalkVolumeCells("Iso-Zone Processing Interrupted", Cancel, true,
                                        [](int32_t Cell, int32_t Zone, Boolean_t IsFE) {
                                          return IsoCutCell(Cell, Zone, IsFE, true, 0, false);
                                        });
  SetIsoPolygonWriter(nullptr);
  SetPercentDoneStatus("Creating Iso-Surface Zones\nPhase II", true);
  if (!cut || writeFailed)
    return false;
  return BuildZonesFromCellScratch(ExtractKind_IsoSurface, Levels, -1, Cancel);
}

} // namespace

Boolean_t WriteEdgePointValues(int32_t Zone, const CutEdge_s &Edge) {
  LoadEdgeSource(Zone);
  const size_t count = EdgeSource.Arrays.size();
  for (size_t n = 0; n < count; ++n) {
    const FieldValueReader &a = EdgeSource.Arrays[n];
    const double va = a(Edge.Node1), vb = a(Edge.Node2);
    EdgeSource.Values[n] = va + (vb - va) * Edge.T;
  }
  return WriteScratchValues(EdgeSource.Values.data(), int32_t(count));
}

Boolean_t EmitCutPolygon(const CutEdge_s *Edges, const int32_t *Order, int32_t Slot, int32_t Zone,
                         int32_t NumPoints) {
  if (NumPoints <= 2) {
    WarnNonPlanarGrazing();
    return true;
  }
  if (!WriteScratchPolygonHeader(Slot, NumPoints))
    return false;
  for (int32_t p = 0; p < NumPoints; ++p)
    if (!WriteEdgePointValues(Zone, Edges[Order[p]]))
      return false;
  return true;
}

Boolean_t SliceCell(int32_t Cell, int32_t Zone, Boolean_t IsFE) {
  const FieldData_s *distances = GetZoneWorkArray(CurFrame->DataSet, Zone, 6);
  if (!distances)
    return true;
  int32_t corners[8];
  const int32_t count = CollectCellCorners(Cell, IsFE, corners);
  double d[8];
  double lo = 0, hi = 0;
  for (int32_t c = 0; c < count; ++c) {
    d[c] = GetFieldDataValue(distances, corners[c]);
    lo = c == 0 ? d[c] : std::min(lo, d[c]);
    hi = c == 0 ? d[c] : std::max(hi, d[c]);
  }
  if (lo > 0 || hi < 0)
    return true;
  const double epsilon = hi - lo < 1e-50 ? 1e-60 : (hi - lo) * 0.0001;
  return CutCellAtLevel(corners, count, d, 0.0, epsilon, CutRule_Slice,
                        [&](const CutEdge_s *E, const int32_t *O, int32_t N) {
                          return EmitCutPolygon(E, O, 0, Zone, N);
                        });
}

Boolean_t CreateIsoZones() {
  if (!VerifyCurFrameHasDataSet("create iso-surface zones"))
    return false;
  if (CurFrame->FrameMode != Frame_ThreeD) {
    ReportError("Current Frame must be 3D to Create Iso-Surface Zones");
    return false;
  }
  if (!PerformThreeDSort())
    return false;
  VerifyContourVariable(true, false);
  const int32_t levels =
      std::min<int32_t>(CurFrame->GlobalContour.NumLevels, int32_t(CurFrame->LevelValues.size()));
  if (CurFrame->DataSet->NumZones + levels >= MaxDataSetZones) {
    ReportError("Too many contour levels are specified.  Cannot create enough zones.");
    return false;
  }
  if (!CreateExtractScratchFile(ScratchValue_Double, levels))
    return false;
  EdgeSource = EdgeValueSource_s{};
  Boolean_t cancel = false;
  const Boolean_t ok = IsoZonesPhases(levels, &cancel);
  DisposeExtractScratchFile();
  EdgeSource = EdgeValueSource_s{};
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  DropPercentDone();
  if (ok)
    DataOpsHost().BroadcastStateChange(StateChange_ZonesCreated, 0);
  return ok;
}

Boolean_t CreateSliceZone() {
  ResetNonPlanarWarning();
  if (!VerifyCurFrameHasDataSet("create a slice zone"))
    return false;
  if (CurFrame->FrameMode != Frame_ThreeD) {
    ReportError("Frame must be 3D to extract data by slicing");
    return false;
  }
  SetupSlicePlane();
  if (!StorePlaneDistances())
    return false;
  DataOpsHost().ShowWorkingStatus("Generating slice", true);
  Boolean_t ok = CreateExtractScratchFile(ScratchValue_Double, 1);
  ok = ok && PerformThreeDSort();
  Boolean_t cancel = false;
  EdgeSource = EdgeValueSource_s{};
  LaunchPercentDone(&cancel, PercentDoneOwner_ExtractSlice, "Creating Slice Zone\nPhase I", true);
  if (ok && !cancel)
    ok = WalkVolumeCells("Slice Processing Interrupted", &cancel, false, SliceCell);
  SetPercentDoneStatus("Creating Slice Zone\nPhase II", true);
  if (ok)
    ok = BuildZonesFromCellScratch(ExtractKind_Slice, 1, -1, &cancel);
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  DropPercentDone();
  DisposeExtractScratchFile();
  EdgeSource = EdgeValueSource_s{};
  if (ok)
    DataOpsHost().BroadcastStateChange(StateChange_ZonesCreated, 0);
  return ok;
}
