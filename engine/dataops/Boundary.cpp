// Finite-element boundaries (see Boundary.h). No face-to-element adjacency
// is built: one sort of all faces and one pass over neighbouring records
// finds the faces that belong to a single element.
#include "engine/dataops/Boundary.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/ExtractZones.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Faces of a tetrahedron and a brick by their corners in node-map order.
constexpr int32_t TetraFaces[4][4] = {{0, 1, 2, 0}, {0, 1, 3, 0}, {0, 2, 3, 0}, {1, 2, 3, 1}};
// Each row goes round its face, so neighbouring entries share an edge. The test for collapsed
// faces in FindFEBoundaryFaces relies on this order.
constexpr int32_t BrickFaces[6][4] = {{0, 3, 7, 4}, {1, 2, 6, 5}, {0, 1, 5, 4},
                                      {3, 2, 6, 7}, {0, 1, 2, 3}, {4, 5, 6, 7}};

// The result is 0 for other zone types, which then yield no face records at all.
int32_t FacesPerElement(ZoneType_e Type) {
  switch (Type) {
  case ZoneType_FETriangle:
    return 3;
  case ZoneType_FEQuad:
  case ZoneType_FETetra:
    return 4;
  case ZoneType_FEBrick:
    return 6;
  default:
    return 0;
  }
}

// CurKMax is the number of nodes per element here. The product is taken in 64 bits: element
// 300,000,000 of a brick zone starts at entry 2,400,000,000, beyond int32_t.
const int32_t *ElementNodes(int32_t Element) {
  return GetNodeMapNodesPtr(CurNodeMap) + int64_t(Element) * CurKMax;
}

void CompareExchange(int32_t *N, int A, int B) {
  if (N[A] > N[B])
    std::swap(N[A], N[B]);
}

// The face's nodes ascending, repeats collapsed toward the front.
void CanonicalFace(int32_t N[4]) {
  // These five exchanges sort any four values: the first four settle the smallest and the largest,
  // the last one orders the middle two.
  CompareExchange(N, 0, 1);
  CompareExchange(N, 2, 3);
  CompareExchange(N, 0, 2);
  CompareExchange(N, 1, 3);
  CompareExchange(N, 1, 2);
  // Nodes 3 3 8 9 become 3 8 9 9. The count limits the loop when all four nodes are equal, as
  // shifting would then never make N[1] differ.
  for (int t = 0; t < 4 && N[1] == N[0]; ++t) {
    N[1] = N[2];
    N[2] = N[3];
  }
  // Nodes 3 8 8 9 also become 3 8 9 9, so a triangular face compares equal whichever corner is the
  // repeated one.
  for (int t = 0; t < 3 && N[2] == N[1]; ++t)
    N[2] = N[3];
}

int32_t Sign(int32_t A, int32_t B) {
  return A < B ? -1 : (A > B ? 1 : 0);
}

// The pivot of a range: the larger of the first record after Mid (else
// after First) that differs from it. FALSE when all are equal.
Boolean_t ChoosePivot(const std::vector<FaceRecord_s> &R, Boolean_t IsVolume, int32_t First,
                      int32_t Last, FaceRecord_s *Pivot) {
  // The scan from the middle comes first; if nothing after it differs, the scan from First settles
  // whether the whole range is equal.
  for (const int32_t from : {(First + Last) / 2, First})
    for (int32_t k = from + 1; k <= Last; ++k) {
      const int32_t c = CompareFaceRecords(R[size_t(k)], R[size_t(from)], IsVolume);
      // Taking the larger of the two guarantees a record below the pivot and one not below it, so
      // SortFaceRecords gets two non-empty parts.
      if (c != 0) {
        *Pivot = c > 0 ? R[size_t(k)] : R[size_t(from)];
        return true;
      }
    }
  return false;
}

// Whether element E of the current zone Zone passes value blanking as a
// cell.
Boolean_t ElementVisible(int32_t Zone, int32_t E) {
  return PassesValueBlanking(BlankCell_Volume, E, true, false, Zone);
}

Boolean_t ValueBlankingOn() {
  return FieldView().GetBlankSettings(CurrentFrame()).Value.Include;
}

} // namespace

int32_t FaceRecordNodes(const FaceRecord_s &Record, Boolean_t IsVolume, int32_t Nodes[4]) {
  const int32_t *c = ElementNodes(Record.Element);
  if (!IsVolume) {
    Nodes[0] = c[Record.Face];
    // The remainder closes the ring: edge 2 of a triangle runs from corner 2 back to corner 0.
    Nodes[1] = c[(Record.Face + 1) % CurKMax];
    // Nodes[2] and Nodes[3] are left unset for an edge.
    return 2;
  }
  const int32_t *face = CurKMax == 8 ? BrickFaces[Record.Face] : TetraFaces[Record.Face];
  for (int i = 0; i < 4; ++i)
    Nodes[i] = c[face[i]];
  return 4;
}

int32_t CompareFaceRecords(const FaceRecord_s &A, const FaceRecord_s &B, Boolean_t IsVolume) {
  int32_t a[4], b[4];
  FaceRecordNodes(A, IsVolume, a);
  FaceRecordNodes(B, IsVolume, b);
  if (!IsVolume) {
    // Being equal to everything does not give a consistent order, so such edges must be kept out
    // of a sort; FindFEBoundaryFaces drops them before it stores records.
    if (a[0] == a[1] || b[0] == b[1])
      return 0;
    // Smaller node first, then larger, so direction does not matter: 7-3 in one element equals 3-7
    // in its neighbour.
    const int32_t c = Sign(std::min(a[0], a[1]), std::min(b[0], b[1]));
    return c != 0 ? c : Sign(std::max(a[0], a[1]), std::max(b[0], b[1]));
  }
  // Only local copies are reordered; the record still yields its nodes in face order for output.
  CanonicalFace(a);
  CanonicalFace(b);
  for (int i = 0; i < 4; ++i)
    if (a[i] != b[i])
      return Sign(a[i], b[i]);
  return 0;
}

void SortFaceRecords(std::vector<FaceRecord_s> &R, Boolean_t IsVolume, int32_t First,
                     int32_t Last) {
  // Recurses into the smaller part and loops on the larger, so the depth
  // stays logarithmic whatever the split.
  while (First < Last) {
    FaceRecord_s pivot;
    // A range of equal records is already sorted, and no pivot could split it.
    if (!ChoosePivot(R, IsVolume, First, Last, &pivot))
      return;
    int32_t i = First, j = Last;
    for (;;) {
      while (i <= j && CompareFaceRecords(R[size_t(i)], pivot, IsVolume) < 0)
        ++i;
      while (j >= i && CompareFaceRecords(R[size_t(j)], pivot, IsVolume) >= 0)
        --j;
      // If the scans have not crossed, i holds a record not below the pivot and j one below it,
      // and swapping them lets both scans move on.
      if (i >= j)
        break;
      std::swap(R[size_t(i)], R[size_t(j)]);
    }
    // Records before split are below the pivot, the rest are not. With First 0, Last 9 and split
    // 3, the call sorts 0 to 2 and the loop goes on with 3 to 9.
    const int32_t split = i;
    if (split - First < Last - split + 1) {
      SortFaceRecords(R, IsVolume, First, split - 1);
      First = split;
    } else {
      SortFaceRecords(R, IsVolume, split, Last);
      Last = split - 1;
    }
  }
}

Boolean_t FindFEBoundaryFaces(int32_t Zone, Boolean_t RemoveBlankedSurfaces, Boolean_t *Cancel,
                              const BoundaryPolygonSink &Sink) {
  const ZoneType_e type = GetZoneType(CurrentFrameDataSet(), Zone);
  const Boolean_t isVolume = type == ZoneType_FETetra || type == ZoneType_FEBrick;
  const int32_t faces = FacesPerElement(type);
  // Fills the current-zone state that ElementNodes and the comparisons read, so it must come
  // first, and Sink must not make another zone current.
  SetupCurZone(CurrentFrame(), Zone, false);
  const int32_t numElements = CurJMax;
  std::vector<FaceRecord_s> records;
  try {
    // Reserving the largest possible count up front keeps the later push_back calls from
    // allocating.
    records.reserve(size_t(numElements) * size_t(faces));
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate temporary memory");
    return false;
  }
  const Boolean_t blankingOn = ValueBlankingOn();
  // With 1000 elements the step is 50, giving 20 reports; the minimum of 1 avoids a remainder by
  // zero in small zones.
  int32_t step = std::max(numElements / 20, 1);
  for (int32_t e = 0; e < numElements && !*Cancel; ++e) {
    if (e % step == 0) {
      CheckPercentDone(int32_t(double(e) / numElements * 100));
      if (DataOpsHost().CheckForInterrupt("FE-Boundary Processing Interrupted"))
        *Cancel = true;
    }
    // Leaving out a blanked element makes the face it shares with a visible one single, hence
    // boundary. With RemoveBlankedSurfaces its faces stay in, so that face pairs up and is
    // dropped.
    if (blankingOn && !RemoveBlankedSurfaces && !ElementVisible(Zone, e))
      continue;
    for (int32_t f = 0; f < faces; ++f) {
      const FaceRecord_s r{e, int16_t(f)};
      int32_t n[4];
      // FaceRecordNodes returns 2 here, so the call serves only to fill n. A quadrilateral with
      // nodes 4 5 6 6 loses its edge 6-6.
      if (!isVolume && FaceRecordNodes(r, false, n) && n[0] == n[1])
        continue;
      records.push_back(r);
    }
  }
  if (*Cancel)
    return false;
  SetPercentDoneStatus("Creating FE-Boundary Zone\nPhase II - Sorting", false);
  // With no records Last is -1 and the sort returns at once.
  SortFaceRecords(records, isVolume, 0, int32_t(records.size()) - 1);
  SetPercentDoneStatus("Creating FE-Boundary Zone\nPhase III - Gathering Cells", true);
  const int32_t count = int32_t(records.size());
  step = std::max(count / 20, 1);
  for (int32_t k = 0; k < count && !*Cancel;) {
    if (k % step == 0) {
      CheckPercentDone(int32_t(double(k) / count * 100));
      if (DataOpsHost().CheckForInterrupt("FE-Boundary Zone Processing Interrupted"))
        *Cancel = true;
    }
    const FaceRecord_s *face = nullptr;
    // Sorting has put equal faces side by side, so one look ahead is enough. The test for the last
    // record comes first to keep k + 1 in range.
    const Boolean_t single =
        k == count - 1 ||
        CompareFaceRecords(records[size_t(k)], records[size_t(k + 1)], isVolume) != 0;
    if (single) {
      // With RemoveBlankedSurfaces the blanked elements were recorded too, so their outer faces
      // are filtered here.
      if (!RemoveBlankedSurfaces || ElementVisible(Zone, records[size_t(k)].Element))
        face = &records[size_t(k)];
      k += 1;
    } else {
      // For a shared face, the record of the visible element is the one passed on, so the polygon
      // follows that element's node order.
      const Boolean_t first = ElementVisible(Zone, records[size_t(k)].Element);
      const Boolean_t second = ElementVisible(Zone, records[size_t(k + 1)].Element);
      if (!RemoveBlankedSurfaces && first != second)
        face = &records[size_t(first ? k : k + 1)];
      k += 2;
    }
    if (!face)
      continue;
    int32_t n[4];
    FaceRecordNodes(*face, isVolume, n);
    // An edge goes out as a triangle with its last node repeated. A brick face with nodes 4 4 9 9
    // or 4 9 9 4 has no area and is skipped.
    if (!isVolume)
      n[2] = n[1];
    else if (type == ZoneType_FEBrick &&
             ((n[0] == n[1] && n[3] == n[2]) || (n[1] == n[2] && n[0] == n[3])))
      continue; // collapsed to a line
    if (!Sink(n, isVolume ? 4 : 3))
      return false;
  }
  // Sink may already have received polygons when this is false, so the caller must discard them.
  return !*Cancel;
}

// The zone is built by phase II of the polygon scratch file that the slice
// and iso-surface extractions share (ExtractZones.h).

namespace {

// Step 6.4: the polygon's nodes with the values of every enabled variable.
Boolean_t WriteBoundaryPolygon(const DataSet_s *DataSet, int32_t Zone, const int32_t *Nodes,
                               int32_t NumNodes) {
  if (!WriteScratchPolygonHeader(0, NumNodes))
    return false;
  // Values go out node by node, not variable by variable: 4 nodes and 3 enabled variables give 12
  // values.
  for (int32_t p = 0; p < NumNodes; ++p)
    for (int32_t v = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
         v = GetNextMember(DataSet->EnabledVars, v)) {
      const FieldData_s *values = GetFieldDataPtr(DataSet, Zone, v);
      // A variable without data is written as 0.0, which keeps the number of values per node the
      // same.
      if (!WriteScratchValue(values ? GetFieldDataValue(values, Nodes[p]) : 0.0))
        return false;
    }
  return true;
}

} // namespace

Boolean_t CreateFEBoundaryZone(int32_t SourceZone, Boolean_t RemoveBlankedSurfaces) {
  if (!VerifyCurFrameHasDataSet("create FE-Boundary zone"))
    return false;
  const DataSet_s *dataSet = CurrentFrameDataSet();
  // The enabled test guards the index into Zones after it.
  if (!IsZoneEnabled(dataSet, SourceZone) ||
      dataSet->Zones[size_t(SourceZone)].Type == ZoneType_Ordered) {
    ReportError("Cannot create FE Boundary.  Source zone does not exist or is not Finite Element");
    return false;
  }
  // From here on every exit has to dispose of the scratch file.
  if (!CreateExtractScratchFile(ScratchValue_Double, 1))
    return false;
  const ZoneType_e type = dataSet->Zones[size_t(SourceZone)].Type;
  if (type == ZoneType_FETetra || type == ZoneType_FEBrick) {
    if (Frames().GetFrameMode(CurrentFrame()) != Frame_ThreeD) {
      ReportError("Frame mode must be 3D to create FE-Boundary for FE-Volume zone");
      DisposeExtractScratchFile();
      return false;
    }
    if (!FieldView().PerformThreeDSort()) {
      DisposeExtractScratchFile();
      return false;
    }
  }
  Boolean_t cancel = false;
  LaunchPercentDone(&cancel, PercentDoneOwner_ExtractFEBoundary,
                    "Creating FE-Boundary Zone\nPhase I", true);
  DataOpsHost().ShowWorkingStatus("Generating FE-Boundary zone", true);
  // The faces are streamed straight to the scratch file, so no list of polygons is held in memory.
  Boolean_t ok = FindFEBoundaryFaces(
      SourceZone, RemoveBlankedSurfaces, &cancel, [&](const int32_t *Nodes, int32_t NumNodes) {
        return WriteBoundaryPolygon(dataSet, SourceZone, Nodes, NumNodes);
      });
  SetPercentDoneStatus("Creating FE-Boundary Zone\nPhase IV", true);
  // Zones are built only from a complete scratch file; a cancelled or failed walk skips this step
  // and still reaches the clean-up below.
  if (ok)
    ok = BuildZonesFromCellScratch(ExtractKind_FEBoundary, 1, SourceZone, &cancel);
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  DisposeExtractScratchFile();
  DropPercentDone();
  // Listeners are told last, once the scratch file and the progress dialog are gone, and only if
  // the zone was built.
  if (ok)
    DataOpsHost().BroadcastStateChange(StateChange_ZonesCreated, 0);
  return ok;
}

