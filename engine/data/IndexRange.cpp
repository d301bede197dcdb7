// Index ranges, plane choices, cell faces, zone shapes and the trace step
// (see IndexRange.h).
#include "engine/data/IndexRange.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <climits>

// Turns stored index ranges and plane choices into concrete steps, finds the corner nodes of cell
// faces, tells which zones are volumes, and estimates how coarse a trace must be. Several
// functions read the current-zone values (CurIMax, CurJMax, CurKMax, CurNodeMap) instead of a zone
// record, so these must already belong to the zone in question; CountTraceCells sets them itself.
// GetTraceIndexSkip drives the trace part: it derives a target from the frame's widths and calls
// CountTraceCells with growing steps until the count fits or stops falling.
Boolean_t NormalizeIndexRange(const IndexRange_t *Range, IndexRange_t *Result, int32_t Count) {
  int64_t start = 0;
  int64_t end = int64_t(Count) - 1;
  int64_t skip = 1;
  if (Range) {
    // Negative values count from the end: with Count 10, {2, -3, 1} becomes 2 to 7 in steps of 2.
    // The sums are 64-bit so that extreme values cannot overflow.
    start = Range->Start < 0 ? int64_t(Range->Start) + Count : Range->Start;
    end = Range->End < 0 ? int64_t(Range->End) + Count : Range->End;
    skip = Range->Skip < 0 ? int64_t(Range->Skip) + Count + 1 : int64_t(Range->Skip) + 1;
  }
  // Start is clamped first because it is the lower bound for End: with Count 10, a reversed range
  // of 5 to 2 shrinks to the single index 5. A Count of 0 gives 0 to 0, so the result always holds
  // at least one index.
  start = std::max<int64_t>(std::min<int64_t>(start, int64_t(Count) - 1), 0);
  end = std::max<int64_t>(std::min<int64_t>(end, int64_t(Count) - 1), start);
  skip = std::max<int64_t>(skip, 1);
  Result->Start = static_cast<int32_t>(start);
  Result->End = static_cast<int32_t>(end);
  Result->Skip = static_cast<int32_t>(std::min<int64_t>(skip, INT32_MAX));
  return Result->End >= Result->Start;
}

namespace {

bool CurFrameIs3D() {
  const Frame_s *frame = CurrentFrame();
  return frame && Frames().GetFrameMode(frame) == Frame_ThreeD;
}

} // namespace

Boolean_t PlanesIncludeI(int32_t Planes) {
  return Planes == Planes_I || Planes == Planes_IJ || Planes == Planes_IK || Planes == Planes_IJK;
}

Boolean_t PlanesIncludeJ(int32_t Planes) {
  return Planes == Planes_J || Planes == Planes_IJ || Planes == Planes_JK || Planes == Planes_IJK;
}

Boolean_t PlanesIncludeK(int32_t Planes) {
  // Outside 3D a volume choice counts as the K plane, as in GetCellIndicies; in 3D it belongs to
  // none of the three directions.
  if (Planes == Planes_Volume)
    return !CurFrameIs3D();
  return Planes == Planes_K || Planes == Planes_JK || Planes == Planes_IK || Planes == Planes_IJK;
}

void SetupPlanesToUse(int32_t Planes, int32_t *First, int32_t *Last, int32_t *Step) {
  struct PlaneWalk {
    int32_t First, Last, Step;
  };
  PlaneWalk walk;
  switch (Planes) {
  case Planes_I:
  case Planes_J:
  case Planes_K:
    // A single plane's constant doubles as its direction number, 0 for I, 1 for J and 2 for K,
    // which OrderedTraceCells relies on.
    walk = {Planes, Planes, 1};
    break;
  case Planes_IJ:
    walk = {0, 1, 1};
    break;
  case Planes_JK:
    walk = {1, 2, 1};
    break;
  case Planes_IK:
    walk = {0, 2, 2};
    break;
  case Planes_IJK:
    walk = {0, 2, 1};
    break;
  case Planes_Volume:
    walk = {2, 2, 1};
    break;
  default:
    ReportError("INTERNAL ERROR: Bad arg to SetupPlanesToUse");
    return;
  }
  *First = walk.First;
  *Last = walk.Last;
  *Step = walk.Step;
}

namespace {

// The base point lies on the last index of the direction with Step and Num
// points (always so for a direction of one point).
bool AtLastIndex(int32_t Base, int32_t Step, int32_t Num) {
  // Num is tested first, which also keeps a zero out of the modulo.
  return Num <= 1 || (Base / Step) % Num == Num - 1;
}

// A face spanned by two directions whose steps from the base point are
// StepA and StepB, with NumA and NumB points in those directions. The face
// runs b, b+A, b+A+B, b+B; a direction of one point collapses it, and so
// does a base point on a direction's last index, whose corners would
// otherwise step into the next line of the zone or past its end.
void SetOrderedFace(int32_t Base, int32_t StepA, int32_t NumA, int32_t StepB, int32_t NumB,
                    int32_t *N0, int32_t *N1, int32_t *N2, int32_t *N3) {
  *N0 = Base;
  const bool flatA = AtLastIndex(Base, StepA, NumA);
  const bool flatB = AtLastIndex(Base, StepB, NumB);
  if (flatA && flatB) {
    *N1 = *N2 = *N3 = Base;
  } else if (flatA) {
    *N1 = *N2 = Base + StepB;
    *N3 = Base;
  } else if (flatB) {
    *N1 = *N2 = Base + StepA;
    *N3 = Base;
  } else {
    *N1 = Base + StepA;
    *N2 = Base + StepA + StepB;
    *N3 = Base + StepB;
  }
}

void SetCorners(const int32_t *C, int A, int B, int D, int E, int32_t *N0, int32_t *N1, int32_t *N2,
                int32_t *N3) {
  *N0 = C[A];
  *N1 = C[B];
  *N2 = C[D];
  *N3 = C[E];
}

void GetFECellFace(int32_t Plane, int32_t Cell, int32_t *N0, int32_t *N1, int32_t *N2,
                   int32_t *N3) {
  // Without a node map, or for a cell out of range, the corners are left unwritten.
  if (!CurNodeMap || Cell < 0 || Cell >= CurNodeMap->NumElements)
    return;
  const int32_t *c = GetNodeMapNodesPtr(CurNodeMap) + int64_t(Cell) * CurNodeMap->PtsPerElement;
  // For a finite-element zone CurKMax holds the nodes per cell, so 4 stands for both a tetrahedron
  // and a quadrilateral, and Plane tells them apart.
  if (CurKMax == 8) {
    static constexpr int BrickFaces[6][4] = {{0, 3, 7, 4}, {1, 2, 6, 5}, {0, 1, 5, 4},
                                             {3, 2, 6, 7}, {0, 1, 2, 3}, {4, 5, 6, 7}};
    if (Plane < 0 || Plane > 5)
      return;
    const int *f = BrickFaces[Plane];
    SetCorners(c, f[0], f[1], f[2], f[3], N0, N1, N2, N3);
  } else if (CurKMax == 4) {
    // The faces of a tetrahedron, each a triangle with its first node
    // repeated; any other plane is the quadrilateral.
    static constexpr int TetraFaces[4][4] = {
        {0, 1, 2, 0}, {0, 1, 3, 0}, {0, 2, 3, 0}, {1, 2, 3, 1}};
    if (Plane >= 0 && Plane <= 3) {
      const int *f = TetraFaces[Plane];
      SetCorners(c, f[0], f[1], f[2], f[3], N0, N1, N2, N3);
    } else {
      SetCorners(c, 0, 1, 2, 3, N0, N1, N2, N3);
    }
  } else if (CurKMax == 3) {
    // A triangle repeats its first node as the fourth corner and ignores Plane.
    SetCorners(c, 0, 1, 2, 0, N0, N1, N2, N3);
  }
}

} // namespace

// For an ordered zone Cell is the index of the face's base point; for a finite-element zone it is
// the element number.
void GetCellIndicies(Boolean_t IsFE, int32_t Plane, int32_t Cell, int32_t *N0, int32_t *N1,
                     int32_t *N2, int32_t *N3) {
  if (IsFE) {
    GetFECellFace(Plane, Cell, N0, N1, N2, N3);
    return;
  }
  // Must come before the switch, which has no case for Planes_Volume: in a 3D frame that value
  // ends in the error below.
  if (Plane == Planes_Volume && !CurFrameIs3D())
    Plane = Planes_K;
  switch (Plane) {
  case Planes_I: // spans J, then K
    SetOrderedFace(Cell, CurIJMax, CurKMax, CurIMax, CurJMax, N0, N1, N2, N3);
    break;
  case Planes_J: // spans I, then K
    SetOrderedFace(Cell, 1, CurIMax, CurIJMax, CurKMax, N0, N1, N2, N3);
    break;
  case Planes_K: // spans I, then J
    SetOrderedFace(Cell, 1, CurIMax, CurIMax, CurJMax, N0, N1, N2, N3);
    break;
  default:
    ReportError("Internal Err: BAD Arg to GetCellIndicies");
    break;
  }
}

int32_t GetFEVolumeFaceCount(const DataSet_s *DataSet, int32_t Zone) {
  // A disabled zone is taken as ordered, so it ends in the error and a count of 0.
  ZoneType_e type = IsZoneEnabled(DataSet, Zone) ? DataSet->Zones[Zone].Type : ZoneType_Ordered;
  if (type == ZoneType_FETetra)
    return 4;
  if (type == ZoneType_FEBrick)
    return 6;
  ReportError("INTERNAL ERROR: REQUEST FOR FE VOLUME FACES ON NON-VOLUME FE CELL");
  return 0;
}

// Judges by the point counts alone; ZoneIsVolume goes by the style's cell type instead.
Boolean_t ZoneIsOrderedVolume(const DataSet_s *DataSet, int32_t Zone) {
  if (!IsZoneEnabled(DataSet, Zone))
    return false;
  const ZoneSpec_t &zone = DataSet->Zones[Zone];
  return zone.Type == ZoneType_Ordered && zone.IMax > 1 && zone.JMax > 1 && zone.KMax > 1;
}

Boolean_t CurZoneIsLinear() {
  if (CurNodeMap)
    return false;
  // 10 by 1 by 1 points are linear, 10 by 5 by 1 are not; a single point also qualifies.
  int ones = (CurIMax == 1) + (CurJMax == 1) + (CurKMax == 1);
  return ones >= 2;
}

namespace {

// The IJK mode of Zone's style in Frame; NULL when the zone has no style.
const IJKMode_s *ZoneIJKMode(const Frame_s *Frame, int32_t Zone) {
  return Frames().GetZoneIJKMode(Frame, Zone);
}

bool IsFEVolumeType(ZoneType_e Type) {
  return Type == ZoneType_FETetra || Type == ZoneType_FEBrick;
}

} // namespace

Boolean_t GetFinalIndexRange2(const Frame_s *Frame, int32_t Zone, int32_t Direction,
                              IndexRange_t *Result) {
  if (!Frame || !InSet(Frames().GetActiveFieldZones(Frame), Zone))
    return false;
  const DataSet_s *dataSet = Frames().GetFrameDataSet(Frame);
  if (!IsZoneEnabled(dataSet, Zone))
    return false;
  // Such a zone has no I, J and K ranges, so it gets the single index 0 whatever Direction is.
  if (dataSet->Zones[size_t(Zone)].Type != ZoneType_Ordered) {
    *Result = {0, 0, 1};
    return true;
  }
  const IJKMode_s *mode = ZoneIJKMode(Frame, Zone);
  switch (Direction) {
  case 0:
    // The count is the current zone's, so Zone must be the current zone here. Without a style the
    // range covers every index.
    return NormalizeIndexRange(mode ? &mode->IRange : nullptr, Result, CurIMax);
  case 1:
    return NormalizeIndexRange(mode ? &mode->JRange : nullptr, Result, CurJMax);
  case 2:
    return NormalizeIndexRange(mode ? &mode->KRange : nullptr, Result, CurKMax);
  default:
    ReportError("INTERNAL ERR: Bad call to GetFinalIndexRange2");
    return false;
  }
}

Boolean_t ZoneIsVolume(const Frame_s *Frame, int32_t Zone) {
  const DataSet_s *dataSet = Frame ? Frames().GetFrameDataSet(Frame) : nullptr;
  if (!dataSet)
    return false;
  const FrameMode_e mode = Frames().GetFrameMode(Frame);
  if (mode != Frame_ThreeD && mode != Frame_TwoD)
    return false;
  if (!IsZoneEnabled(dataSet, Zone))
    return false;
  ZoneType_e type = dataSet->Zones[size_t(Zone)].Type;
  if (type != ZoneType_Ordered)
    return IsFEVolumeType(type);
  const IJKMode_s *ijkMode = ZoneIJKMode(Frame, Zone);
  return ijkMode && ijkMode->CellType == IJKCellType_Volume;
}

// UseCellType matters for ordered zones only: TRUE asks the style's cell type, FALSE the point
// counts. Finite-element zones go by their type either way.
Boolean_t AnyActiveZoneIsVolume(Boolean_t UseCellType) {
  const Frame_s *frame = CurrentFrame();
  const DataSet_s *dataSet = frame ? Frames().GetFrameDataSet(frame) : nullptr;
  if (!dataSet)
    return false;
  const Set_s *zones = Frames().GetActiveFieldZones(frame);
  for (int32_t zone = GetNextMember(zones, BAD_SET_VALUE); zone != BAD_SET_VALUE;
       zone = GetNextMember(zones, zone)) {
    if (!IsZoneEnabled(dataSet, zone))
      continue;
    ZoneType_e type = dataSet->Zones[size_t(zone)].Type;
    if (IsFEVolumeType(type))
      return true;
    if (type != ZoneType_Ordered)
      continue;
    const IJKMode_s *mode = ZoneIJKMode(frame, zone);
    bool isVolume = UseCellType ? mode && mode->CellType == IJKCellType_Volume
                                : ZoneIsOrderedVolume(dataSet, zone);
    if (isVolume)
      return true;
  }
  return false;
}

namespace {

// Planes of one direction that the style's range of Count points draws.
int64_t PlanesInRange(const IndexRange_t &Range, int32_t Count) {
  IndexRange_t r;
  NormalizeIndexRange(&Range, &r, Count);
  // With Count 10, a stored {0, -1, 2} becomes 0 to 9 in steps of 3, so 9 / 3 + 1 = 4 planes: 0,
  // 3, 6 and 9.
  return (r.End - r.Start) / r.Skip + 1;
}

// The trace estimate of the current zone, an ordered zone with style Mode.
int64_t OrderedTraceCells(const IJKMode_s &Mode, int32_t Skip) {
  // Skip divides, so it must be at least 1. The added 2 gives the estimate a floor that no larger
  // Skip can lower.
  const int64_t ni = CurIMax / Skip + 2;
  const int64_t nj = CurJMax / Skip + 2;
  const int64_t nk = CurKMax / Skip + 2;
  // Two faces per direction: 10 by 20 by 30 points with Skip 10 give 3, 4 and 5, so 2 * (12 + 5 *
  // 7) = 94.
  if (Mode.CellType == IJKCellType_FacePlanes || Mode.CellType == IJKCellType_Volume)
    return 2 * (ni * nj + nk * (nj + ni));
  // Starts as an empty walk, since SetupPlanesToUse leaves it untouched for a bad plane choice;
  // the result is then 0.
  int32_t first = 0, last = -1, step = 1;
  SetupPlanesToUse(Mode.Planes, &first, &last, &step);
  int64_t cells = 0;
  for (int32_t d = first; d <= last; d += step) {
    if (d == 0)
      cells += PlanesInRange(Mode.IRange, CurIMax) * nk * nj;
    else if (d == 1)
      cells += PlanesInRange(Mode.JRange, CurJMax) * nk * ni;
    else
      cells += PlanesInRange(Mode.KRange, CurKMax) * nj * ni;
  }
  return cells;
}

constexpr int32_t TraceSkipForEmptyWindow = 100;
constexpr int64_t MinTraceTarget = 100;
constexpr double MaxTraceTarget = 10000.0;

// The cell count a trace aims for when the data covers Ratio of the plot's
// width.
int64_t TraceTarget(double Ratio) {
  // Written as a negated test so that NaN also takes the minimum.
  if (!(Ratio > 0.0))
    return MinTraceTarget;
  // The cap is applied before the conversion, so a huge ratio cannot overflow the integer.
  double target = std::min(Ratio * GlobalStyle.Interface.Rotation.MaxRotateLines, MaxTraceTarget);
  return std::max(static_cast<int64_t>(target), MinTraceTarget);
}

} // namespace

int64_t CountTraceCells(int32_t Skip) {
  const Frame_s *frame = CurrentFrame();
  const DataSet_s *dataSet = frame ? Frames().GetFrameDataSet(frame) : nullptr;
  if (!dataSet)
    return 0;
  Skip = std::max(Skip, 1);
  const Set_s *zones = Frames().GetActiveFieldZones(frame);
  int64_t total = 0;
  for (int32_t zone = GetNextMember(zones, BAD_SET_VALUE); zone != BAD_SET_VALUE;
       zone = GetNextMember(zones, zone)) {
    if (!IsZoneEnabled(dataSet, zone))
      continue;
    // The estimates below read the current-zone values, so this has to come first. The last zone
    // set up here stays current afterwards.
    SetupCurZone(frame, zone, false);
    if (dataSet->Zones[size_t(zone)].Type != ZoneType_Ordered) {
      // CurJMax is the number of cells here: 1000 bricks of 8 nodes with Skip 3 count 7 * 1000 / 3
      // = 2333.
      total += int64_t(CurKMax - 1) * CurJMax / Skip;
      continue;
    }
    if (const IJKMode_s *mode = ZoneIJKMode(frame, zone))
      total += OrderedTraceCells(*mode, Skip);
  }
  return total;
}

int32_t GetTraceIndexSkip() {
  double ratio = 1.0;
  const Frame_s *frame = CurrentFrame();
  const FrameMode_e mode = frame ? Frames().GetFrameMode(frame) : Frame_Empty;
  if (mode == Frame_TwoD || mode == Frame_ThreeD) {
    double dataWidth = 0.0;
    double windowWidth = 0.0;
    Frames().GetTraceWidths(frame, &dataWidth, &windowWidth);
    // Returns before the division below could divide by zero.
    if (windowWidth == 0.0)
      return TraceSkipForEmptyWindow;
    ratio = dataWidth / windowWidth;
  } else {
    ReportError("Invalid call to GetTraceIndexSkip");
  }
  const int64_t target = TraceTarget(ratio);
  int32_t skip = 1;
  int64_t count = CountTraceCells(skip);
  // One K plane of 100 by 100 points counts 10404, 2704, 1225 and 729 cells for steps 1 to 4, so a
  // target of 1000 gives step 4.
  while (count > target && skip < INT32_MAX) {
    const int64_t next = CountTraceCells(++skip);
    // Ends the search once a larger step no longer lowers the count; otherwise a target below the
    // floor would keep it running up to INT32_MAX.
    if (next >= count)
      break;
    count = next;
  }
  return skip;
}
