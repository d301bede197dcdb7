// Zone extraction: the scratch file, stream zones and the phase II of
// polygon scratch files (see ExtractZones.h).
#include "engine/dataops/ExtractZones.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/ValueLimits.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/frame/ZoneDelete.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/frame/DataRanges.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

// Polygon scratch file, little-endian, no header; a sequence of records:
//
//   offset | size          | meaning
//   0      | 2             | int16 slot (the future zone)
//   2      | 2             | int16 point count n (3 or 4)
//   4      | n * vars * w  | each point's value of every enabled variable,
//          |               | ascending; w = 4 (IEEE single) or 8 (double)
//
// Stream scratch file, little-endian, no header: for each slot in turn its
// rows, each an int16 marker (+1 drawn, -1 a pen-up stretch ending there)
// followed by IMax points of every enabled variable's value as above.

namespace {

struct Scratch_s {
  FILE *File = nullptr;
  std::string Path;
  int32_t ValueType = ScratchValue_Float;
  std::vector<ScratchSlot_s> Slots;
};

Scratch_s Scratch;

Boolean_t PutBytes(uint64_t Bits, int Width) {
  unsigned char b[8];
  for (int n = 0; n < Width; ++n)
    b[n] = static_cast<unsigned char>(Bits >> (8 * n));
  if (Scratch.File && std::fwrite(b, 1, size_t(Width), Scratch.File) == size_t(Width))
    return true;
  ReportError("Cannot write to temporary file");
  return false;
}

Boolean_t GetBytes(uint64_t *Bits, int Width) {
  unsigned char b[8];
  if (!Scratch.File || std::fread(b, 1, size_t(Width), Scratch.File) != size_t(Width))
    return false;
  *Bits = 0;
  for (int n = 0; n < Width; ++n)
    *Bits |= uint64_t(b[n]) << (8 * n);
  return true;
}

Boolean_t ReadInt16(int16_t *Value) {
  uint64_t bits = 0;
  if (!GetBytes(&bits, 2))
    return false;
  *Value = static_cast<int16_t>(static_cast<uint16_t>(bits));
  return true;
}

Boolean_t Interrupted(const char *Text) {
  return DataOpsHost().CheckForInterrupt(Text);
}

std::vector<int32_t> EnabledVarList(const DataSet_s *DataSet) {
  std::vector<int32_t> vars;
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    if (InSet(DataSet->EnabledVars, v))
      vars.push_back(v);
  return vars;
}

} // namespace

// ---- Scratch file ----------------------------------------------------------------

Boolean_t CreateExtractScratchFile(int32_t ValueType, int32_t NumSlots) {
  DisposeExtractScratchFile();
  if (!GlobalStyle.TempDirectory)
    SetTempDirectory();
  std::string templ = GlobalStyle.TempDirectory ? os::ResolveFileName(GlobalStyle.TempDirectory)
                                                : std::string("/tmp");
  if (!templ.empty() && templ.back() != '/')
    templ += '/';
  templ += "qzxXXXXXX";
  Scratch.File = os::CreateTempStream(templ, "w+b", &Scratch.Path);
  if (!Scratch.File) {
    ReportError("Cannot open scratch file to extract zones");
    return false;
  }
  Scratch.ValueType = ValueType;
  try {
    Scratch.Slots.assign(size_t(std::max(NumSlots, 0)) + 1, ScratchSlot_s{});
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate temporary memory");
    DisposeExtractScratchFile();
    return false;
  }
  return true;
}

void DisposeExtractScratchFile() {
  if (Scratch.File)
    std::fclose(Scratch.File);
  if (!Scratch.Path.empty())
    os::RemoveFile(Scratch.Path);
  Scratch = Scratch_s{};
}

std::vector<ScratchSlot_s> &ExtractScratchSlots() {
  return Scratch.Slots;
}

const char *ExtractScratchPath() {
  return Scratch.File ? Scratch.Path.c_str() : nullptr;
}

Boolean_t WriteScratchPolygonHeader(int32_t Slot, int32_t NumPoints) {
  if (Slot >= 0 && size_t(Slot) < Scratch.Slots.size()) {
    Scratch.Slots[size_t(Slot)].Second += 1;
    Scratch.Slots[size_t(Slot)].First += NumPoints;
  }
  return PutBytes(uint16_t(int16_t(Slot)), 2) && PutBytes(uint16_t(int16_t(NumPoints)), 2);
}

Boolean_t WriteScratchMarker(int16_t Marker) {
  return PutBytes(uint16_t(Marker), 2);
}

Boolean_t WriteScratchValue(double Value) {
  if (Scratch.ValueType == ScratchValue_Double) {
    uint64_t bits;
    std::memcpy(&bits, &Value, 8);
    return PutBytes(bits, 8);
  }
  const float f = static_cast<float>(LimitToFloatRange(Value));
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return PutBytes(bits, 4);
}

Boolean_t ReadScratchValue(double *Value) {
  uint64_t bits = 0;
  if (Scratch.ValueType == ScratchValue_Double) {
    if (!GetBytes(&bits, 8))
      return false;
    std::memcpy(Value, &bits, 8);
    return true;
  }
  if (!GetBytes(&bits, 4))
    return false;
  const uint32_t b32 = static_cast<uint32_t>(bits);
  float f;
  std::memcpy(&f, &b32, 4);
  *Value = f;
  return true;
}

// ---- Titles ----------------------------------------------------------------------

Boolean_t MakeExtractedZoneTitle(char **Name, ExtractKind_e Kind, int32_t Slot,
                                 int32_t SourceZone) {
  if (!Name || !CurFrame)
    return false;
  char buffer[160] = "";
  if (Kind == ExtractKind_IsoSurface) {
    const double level = Slot >= 0 && size_t(Slot) < CurFrame->LevelValues.size()
                             ? CurFrame->LevelValues[size_t(Slot)]
                             : 0.0;
    std::snprintf(buffer, sizeof buffer, "Iso: C=%G", level);
  } else if (Kind == ExtractKind_Slice) {
    const XYZ_s &o = CurFrame->GlobalThreeD.Slice.Origin;
    const XYZ_s &n = CurFrame->GlobalThreeD.Slice.Normal;
    if (n.X == 0 && n.Y == 0)
      std::snprintf(buffer, sizeof buffer, "Slc: Z=%G", o.Z);
    else if (n.X == 0 && n.Z == 0)
      std::snprintf(buffer, sizeof buffer, "Slc: Y=%G", o.Y);
    else if (n.Y == 0 && n.Z == 0)
      std::snprintf(buffer, sizeof buffer, "Slc: X=%G", o.X);
    else
      std::snprintf(buffer, sizeof buffer, "Slc: Arb-Orientation");
  } else {
    std::snprintf(buffer, sizeof buffer, "FE-Boundary:");
  }
  if (SourceZone >= 0) {
    const size_t used = std::strlen(buffer);
    std::snprintf(buffer + used, sizeof buffer - used, " Src= Zone %d", int(SourceZone + 1));
  }
  char *name = DupString(buffer);
  if (!name)
    return false;
  *Name = name;
  return true;
}

// ---- Phase II of polygon files -------------------------------------------------------

namespace {

// The nodes of one new zone, hashed by merge-tolerance cells. Two nodes can
// merge only when they lie in the same or neighbouring cells, so looking
// there for the highest-numbered match gives the node the backward linear
// search would find first.
class NodeMerger {
public:
  NodeMerger(const double Tol[3], Boolean_t ThreeD) : ThreeD_(ThreeD) {
    for (int a = 0; a < 3; ++a)
      Tol_[a] = Tol[a];
    Usable_ = Tol[0] > 0 && Tol[1] > 0 && (!ThreeD || Tol[2] > 0);
  }

  // The node that Candidate merges with, or -1.
  int32_t Find(const double P[3], const FieldData_s *const A[3]) const {
    if (!Usable_)
      return -1;
    int64_t c[3];
    Cell(P, c);
    int32_t best = -1;
    const int64_t kz = ThreeD_ ? 1 : 0;
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -kz; dz <= kz; ++dz) {
          auto it = Cells_.find(Key(c[0] + dx, c[1] + dy, c[2] + dz));
          if (it == Cells_.end())
            continue;
          for (int32_t node : it->second)
            if (node > best && Close(P, A, node))
              best = node;
        }
    return best;
  }

  void Add(const double P[3], int32_t Node) {
    if (!Usable_)
      return;
    int64_t c[3];
    Cell(P, c);
    Cells_[Key(c[0], c[1], c[2])].push_back(Node);
  }

private:
  void Cell(const double P[3], int64_t C[3]) const {
    for (int a = 0; a < 3; ++a)
      C[a] = (a < 2 || ThreeD_) ? int64_t(std::floor(P[a] / Tol_[a])) : 0;
  }
  static uint64_t Key(int64_t X, int64_t Y, int64_t Z) {
    uint64_t h = uint64_t(X) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(Y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= uint64_t(Z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
  }
  Boolean_t Close(const double P[3], const FieldData_s *const A[3], int32_t Node) const {
    for (int a = 0; a < (ThreeD_ ? 3 : 2); ++a)
      if (!(std::fabs(GetFieldDataValue(A[a], Node) - P[a]) < Tol_[a]))
        return false;
    return true;
  }

  double Tol_[3] = {0, 0, 0};
  Boolean_t ThreeD_ = false;
  Boolean_t Usable_ = false;
  // Keys may collide; Close() decides.
  std::unordered_map<uint64_t, std::vector<int32_t>> Cells_;
};

struct NewZone_s {
  int32_t Zone = -1;
  int32_t NodesUsed = 0;
  int32_t Elements = 0;
  std::unique_ptr<NodeMerger> Merger;
};

const char *NoZoneMessage(ExtractKind_e Kind) {
  switch (Kind) {
  case ExtractKind_Slice:
    return "Slicing plane does not intersect any volume data.";
  case ExtractKind_IsoSurface:
    return "No iso-surfaces pass through current set of volume zones.  No new iso-surface zones "
           "were created.";
  default:
    return "Source zone to extract FE-Boundary from is a closed surface and does not contain a "
           "boundary.  No FE-Boundary zone was created.";
  }
}

// The contour value given to every node of iso zone Slot, just below its
// level so that the zone floods in the level's band.
double IsoZoneValue(int32_t Slot) {
  const std::vector<double> &L = CurFrame->LevelValues;
  const size_t s = size_t(Slot);
  if (s >= 1)
    return L[s] - (L[s] - L[s - 1]) * 1e-5;
  if (L.size() > 1)
    return L[0] - (L[1] - L[0]) * 1e-5;
  return L[0] - std::fabs(L[0] * 1e-5);
}

// The source zone named in titles: for slices and iso-surfaces the one
// volume zone when there is exactly one.
int32_t TitleSourceZone(ExtractKind_e Kind, int32_t SourceZone) {
  if (Kind == ExtractKind_FEBoundary)
    return SourceZone;
  int32_t found = -1, count = 0;
  for (int32_t z = 0; z < CurFrame->DataSet->NumZones; ++z)
    if (IsZoneEnabled(CurFrame->DataSet, z) && ZoneIsVolume(CurFrame, z))
      found = z, ++count;
  return count == 1 ? found : -1;
}

void MergeTolerances(double Tol[3], Boolean_t ThreeD) {
  const AxisBlock_s &axes = ThreeD ? CurFrame->ThreeDAxes : CurFrame->TwoDAxes;
  const AxisDetail_s *d[3] = {&axes.XDetail[0], &axes.YDetail[0], &axes.ZDetail};
  for (int a = 0; a < 3; ++a)
    Tol[a] = (a < 2 || ThreeD) && d[a]->DataMax >= d[a]->DataMin
                 ? 5e-7 * (d[a]->DataMax - d[a]->DataMin)
                 : 0.0;
}

class PhaseTwo {
public:
  PhaseTwo(ExtractKind_e Kind, int32_t NumSlots, int32_t SourceZone, const Boolean_t *Cancel)
      : Kind_(Kind), NumSlots_(NumSlots), Source_(SourceZone), Cancel_(Cancel) {}

  Boolean_t Run();

private:
  Boolean_t CreateZones(int64_t *TotalPolygons);
  Boolean_t ReadRecords(int64_t TotalPolygons);
  Boolean_t ReadRecord();
  Boolean_t ReadPoint(NewZone_s &Z, int32_t *Node);
  void Fail();

  ExtractKind_e Kind_;
  int32_t NumSlots_;
  int32_t Source_;
  const Boolean_t *Cancel_;
  DataSet_s *DataSet_ = nullptr;
  int32_t FirstNew_ = 0;
  Boolean_t ThreeD_ = false;
  double Tol_[3] = {0, 0, 0};
  std::vector<int32_t> Vars_;
  std::vector<int32_t> SlotZone_; // slot to new-zone index, -1 none
  std::vector<NewZone_s> Zones_;
  double IsoValue_ = 0.0;
};

Boolean_t PhaseTwo::CreateZones(int64_t *TotalPolygons) {
  const int32_t titleSource = TitleSourceZone(Kind_, Source_);
  *TotalPolygons = 0;
  for (int32_t s = 0; s < NumSlots_; ++s) {
    const ScratchSlot_s &slot = Scratch.Slots[size_t(s)];
    if (slot.First <= 0)
      continue;
    if (slot.First > MaxZonePoints || slot.Second > MaxZonePoints) {
      ReportError("Cannot allocate temporary memory");
      return false;
    }
    ZoneSpec_t spec;
    InitZoneSpec(&spec);
    if (!MakeExtractedZoneTitle(&spec.Name, Kind_, s, titleSource)) {
      ReportError("Cannot allocate temporary memory");
      return false;
    }
    spec.IMax = int32_t(slot.First);
    spec.JMax = int32_t(slot.Second);
    spec.KMax = 4;
    spec.Type = ZoneType_FEQuad;
    const Boolean_t added = AddZone(&spec, nullptr);
    std::free(spec.Name);
    if (!added) {
      ReportError("Cannot allocate temporary memory");
      return false;
    }
    SlotZone_[size_t(s)] = int32_t(Zones_.size());
    NewZone_s z;
    z.Zone = DataSet_->NumZones - 1;
    z.Merger = std::make_unique<NodeMerger>(Tol_, ThreeD_);
    Zones_.push_back(std::move(z));
    *TotalPolygons += slot.Second;
  }
  if (Zones_.empty()) {
    ReportError(NoZoneMessage(Kind_));
    return false;
  }
  return true;
}

Boolean_t PhaseTwo::ReadPoint(NewZone_s &Z, int32_t *Node) {
  const int32_t candidate = Z.NodesUsed;
  if (candidate >= CurIMax) {
    ReportError("Internal Error Processing FE-Cell Data: INDEX OVERFLOW");
    return false;
  }
  const int32_t contourVar = CurFrame->GlobalContour.Var;
  for (int32_t var : Vars_) {
    double v;
    if (!ReadScratchValue(&v)) {
      ReportError("Internal Error Reading FE-Cell Scratch File");
      return false;
    }
    if (Kind_ == ExtractKind_IsoSurface && var == contourVar)
      v = IsoValue_;
    SetFieldDataValue(GetFieldDataPtr(DataSet_, Z.Zone, var), candidate, v);
  }
  const FieldData_s *axes[3] = {CurX, CurY, ThreeD_ ? CurZ : CurX};
  double p[3] = {0, 0, 0};
  for (int a = 0; a < (ThreeD_ ? 3 : 2); ++a)
    p[a] = axes[a] ? GetFieldDataValue(axes[a], candidate) : 0.0;
  const int32_t match = (axes[0] && axes[1]) ? Z.Merger->Find(p, axes) : -1;
  if (match >= 0) {
    *Node = match;
    return true;
  }
  *Node = candidate;
  Z.Merger->Add(p, candidate);
  ++Z.NodesUsed;
  return true;
}

Boolean_t PhaseTwo::ReadRecord() {
  int16_t slot = 0, count = 0;
  // A record that does not fit the slot table is a damaged file.
  if (!ReadInt16(&slot) || !ReadInt16(&count) || slot < 0 || slot >= NumSlots_ ||
      SlotZone_[size_t(slot)] < 0 || count > 4) {
    ReportError("Internal Error Reading FE-Cell Scratch File");
    return false;
  }
  if (count < 3) {
    ReportError("Internal Error: FE-Cell has fewer than 3 points");
    return false;
  }
  NewZone_s &z = Zones_[size_t(SlotZone_[size_t(slot)])];
  SetupCurZone(CurFrame, z.Zone, false);
  if (z.Elements >= CurJMax) {
    ReportError("Internal Error Processing FE-Cell Data - ELEMENT OVERFLOW");
    return false;
  }
  if (Kind_ == ExtractKind_IsoSurface)
    IsoValue_ = IsoZoneValue(slot);
  int32_t *map = nullptr;
  if (!GetZoneNodeMapRawPtr(DataSet_, z.Zone, &map) || !map)
    return false;
  int32_t nodes[4];
  for (int32_t p = 0; p < count; ++p)
    if (!ReadPoint(z, &nodes[p]))
      return false;
  if (count == 3)
    nodes[3] = nodes[0];
  std::copy(nodes, nodes + 4, map + int64_t(z.Elements) * 4);
  ++z.Elements;
  return true;
}

Boolean_t PhaseTwo::ReadRecords(int64_t TotalPolygons) {
  const int64_t step = std::max<int64_t>(1, TotalPolygons / 20);
  for (int64_t done = 0;; ++done) {
    const int c = std::fgetc(Scratch.File);
    if (c == EOF)
      return true;
    std::ungetc(c, Scratch.File);
    if (done % step == 0) {
      CheckPercentDone(int32_t(TotalPolygons ? done * 100 / TotalPolygons : 0));
      Interrupted("Zone Processing Interrupted");
      if (Cancel_ && *Cancel_)
        return false;
    }
    if (!ReadRecord())
      return false;
  }
}

void PhaseTwo::Fail() {
  Set_pa removed = AllocSet(false);
  for (int32_t z = DataSet_->NumZones - 1; z >= FirstNew_; --z) {
    if (!IsZoneEnabled(DataSet_, z))
      continue;
    AddToSet(removed, z, false);
    DeleteZone(z, false);
  }
  InvalidateDataSetFrames(DataSet_);
  if (!IsEmpty(removed))
    DataOpsHost().BroadcastStateChange(StateChange_ZonesRemoved,
                                       reinterpret_cast<ArbParam_t>(removed));
  DeallocSet(&removed);
}

Boolean_t PhaseTwo::Run() {
  DataSet_ = CurFrame ? CurFrame->DataSet : nullptr;
  if (!DataSet_ || !Scratch.File || NumSlots_ < 0 || size_t(NumSlots_) + 1 > Scratch.Slots.size())
    return false;
  FirstNew_ = DataSet_->NumZones;
  ThreeD_ = CurFrame->FrameMode == Frame_ThreeD;
  if (!ComputeAxisDataRanges(true))
    return false;
  std::rewind(Scratch.File);
  try {
    SlotZone_.assign(size_t(NumSlots_), -1);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate temporary memory");
    return false;
  }
  MergeTolerances(Tol_, ThreeD_);
  Vars_ = EnabledVarList(DataSet_);
  int64_t total = 0;
  if (!CreateZones(&total) || !ReadRecords(total)) {
    Fail();
    return false;
  }
  for (NewZone_s &z : Zones_) {
    SetupCurZoneDimensions(DataSet_, z.Zone);
    if (z.NodesUsed != CurIMax && !ReallocZone(DataSet_, z.Zone, z.NodesUsed, CurJMax, CurKMax)) {
      Fail();
      return false;
    }
    AddToSet(CurFrame->ActiveFieldZones, z.Zone, false);
  }
  InvalidateDataSetFrames(DataSet_);
  return true;
}

} // namespace

Boolean_t BuildZonesFromCellScratch(ExtractKind_e Kind, int32_t NumSlots, int32_t SourceZone,
                                    const Boolean_t *CancelFlag) {
  PhaseTwo phase(Kind, NumSlots, SourceZone, CancelFlag);
  return phase.Run();
}

// ---- Stream zones ------------------------------------------------------------------

namespace {

struct StreamRun_s {
  Boolean_t Concatenate = false;
  Boolean_t WriteFailed = false;
  std::vector<int32_t> Vars;
  // Points per row of each row written, in order (rods and ribbons write
  // several per row).
  std::vector<int32_t> RowPoints;
};

StreamRun_s Stream;

Boolean_t BlankingWanted() {
  return Stream.Concatenate || CurFrame->GlobalStream.StreamTiming.DoTimeDashes;
}

Boolean_t PrepareStreamBlankingVar() {
  if (!BlankingWanted())
    return true;
  ValueBlanking_s &blank = CurFrame->Blanking.Value;
  if (!VarIsDisabled(blank.Var))
    return true;
  DataSet_s *ds = CurFrame->DataSet;
  const int32_t var = ds->NumVars;
  Boolean_t ok = AddVarToDataSet(ds, var, "Value Blanking", false);
  for (int32_t z = 0; ok && z < ds->NumZones; ++z) {
    if (!IsZoneEnabled(ds, z))
      continue;
    SetupCurZoneDimensions(ds, z);
    FieldData_pa values = AllocFieldData(CurNumPoints, FieldDataType_Float, false);
    if (!values) {
      ok = false;
      break;
    }
    for (int32_t n = 0; n < CurNumPoints; ++n)
      SetFieldDataValue(values, n, 1.0);
    SetFieldDataPtr(ds, z, var, values);
  }
  if (!ok) {
    RemoveVarFromDataSet(ds, var);
    ReportError("Unable to create new value blank variable");
    return false;
  }
  blank.Include = true;
  blank.ValueBlankMode = 2; // CORNERRULE
  blank.ValueCutoff = 0.0;
  blank.Var = int16_t(var);
  return true;
}

void WriteStreamRow(int16_t Marker, const double *Values, int32_t NumValues) {
  if (Stream.WriteFailed)
    return;
  const int32_t stride = std::max<int32_t>(CurFrame->DataSet->NumVars, 3);
  const int32_t points = std::max<int32_t>(1, NumValues / stride);
  Stream.RowPoints.push_back(points);
  Boolean_t ok = WriteScratchMarker(Marker);
  for (int32_t p = 0; ok && p < points; ++p)
    for (int32_t var : Stream.Vars) {
      if (!(ok = WriteScratchValue(Values[int64_t(p) * stride + var])))
        break;
    }
  Stream.WriteFailed = !ok;
}

Boolean_t ReadMarker(int16_t *Marker, const char *Message) {
  if (ReadInt16(Marker))
    return true;
  ReportError(Message);
  return false;
}

// One stream zone from the rows of slot Slot, starting at row FirstRow of
// RowPoints.
Boolean_t GatherOneZone(int32_t Slot, size_t FirstRow, Boolean_t WriteBlank, double Factor) {
  DataSet_s *ds = CurFrame->DataSet;
  const ScratchSlot_s &slot = Scratch.Slots[size_t(Slot)];
  const int32_t iMax = FirstRow < Stream.RowPoints.size() ? Stream.RowPoints[FirstRow] : 1;
  const int32_t jMax = int32_t(slot.First);
  ZoneSpec_t spec;
  InitZoneSpec(&spec);
  spec.Name = const_cast<char *>("Stream zone");
  spec.IMax = iMax, spec.JMax = jMax, spec.KMax = 1;
  if (!AddZone(&spec, nullptr))
    return false;
  const int32_t zone = ds->NumZones - 1;
  const int16_t blankVar = CurFrame->Blanking.Value.Var;
  FieldData_pa blank = WriteBlank ? GetFieldDataPtr(ds, zone, blankVar) : nullptr;
  int16_t marker = 0;
  Boolean_t ok = ReadMarker(&marker, "Temp streamzone file corrupted");
  marker = 1;
  for (int32_t j = 0; ok && j < jMax; ++j) {
    for (int32_t i = 0; ok && i < iMax; ++i)
      for (int32_t var : Stream.Vars) {
        double v;
        if (!(ok = ReadScratchValue(&v))) {
          ReportError("Internal Error: Streamzone scratch file corrupted");
          break;
        }
        SetFieldDataValue(GetFieldDataPtr(ds, zone, var), j * iMax + i, v);
      }
    if (ok && j < jMax - 1)
      ok = ReadMarker(&marker, "Internal Error: Streamzone scratch file corrupted");
    for (int32_t i = 0; ok && blank && i < iMax; ++i)
      SetFieldDataValue(blank, j * iMax + i, marker * Factor);
  }
  if (!ok) {
    DeleteZone(zone, true);
    return false;
  }
  AddToSet(CurFrame->ActiveFieldZones, zone, false);
  if (size_t(zone) < CurFrame->FieldAttributes.size() && CurFrame->FieldAttributes[size_t(zone)])
    CurFrame->FieldAttributes[size_t(zone)]->Boundary.Show = false;
  if (iMax == 1)
    SetZoneIndicies(ds, zone, jMax, 1, 1);
  return true;
}

Boolean_t GatherStreamZones(int32_t Count, const Boolean_t *CancelFlag) {
  SetPercentDoneStatus("Phase II\nGathering Stream paths", false);
  const ValueBlanking_s &blank = CurFrame->Blanking.Value;
  const Boolean_t writeBlank = BlankingWanted() && !VarIsDisabled(blank.Var);
  const double factor = blank.ValueCutoff == 0.0 ? 1.0 : std::fabs(blank.ValueCutoff);
  std::rewind(Scratch.File);
  int32_t processed = 0;
  size_t row = 0;
  for (int32_t s = 0; s < Count && Scratch.Slots[size_t(s)].First > 0; ++s) {
    ++processed;
    if (processed % 2000 == 0) {
      Interrupted("Stream processing interrupted");
      if (CancelFlag && *CancelFlag)
        return false;
    }
    if (!GatherOneZone(s, row, writeBlank, factor))
      return false;
    row += size_t(Scratch.Slots[size_t(s)].First);
  }
  if (processed == 0) {
    ReportError("No streamtraces were extracted");
    return false;
  }
  InvalidateDataSetFrames(CurFrame->DataSet);
  return true;
}

int32_t FrameStreamCount(Boolean_t *Ok) {
  *Ok = true;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    if (!PerformThreeDSort()) {
      *Ok = false;
      return 0;
    }
    return int32_t(GetFrameStreams(CurFrame).ThreeD.size());
  }
  if (CurFrame->FrameMode == Frame_TwoD)
    return int32_t(GetFrameStreams(CurFrame).TwoD.size());
  ReportError("Must be in a field plot to extract streamtraces");
  *Ok = false;
  return 0;
}

// Phase I: the streamtrace drawer writes its rows; the records become the
// slot table.
Boolean_t RunStreamPhaseOne(int32_t Count, Boolean_t *Cancel) {
  Stream.Vars = EnabledVarList(CurFrame->DataSet);
  BeginStreamExtraction(WriteStreamRow, Stream.Concatenate);
  DataOpsHost().ShowWorkingStatus("Generating stream zones", true);
  LaunchPercentDone(Cancel, PercentDoneOwner_ExtractStreamtraces, "Phase I\n\nStream: 1", false);
  DrawStreamtraces(Cancel);
  EndStreamExtraction();
  for (size_t r = 0; r < StreamRecords.size() && r < size_t(Count); ++r) {
    Scratch.Slots[r].First = StreamRecords[r].NumPoints;
    Scratch.Slots[r].Second = StreamRecords[r].Type;
  }
  ResetStreamExtraction();
  return !Stream.WriteFailed;
}

} // namespace

Boolean_t CreateStreamZones(Boolean_t Concatenate) {
  if (!VerifyCurFrameHasDataSet("create stream zones"))
    return false;
  Stream = StreamRun_s{};
  Stream.Concatenate = Concatenate;
  Boolean_t ok = true;
  const int32_t count = FrameStreamCount(&ok);
  if (!ok)
    return false;
  if (count == 0) {
    ReportError("No streamtraces are currently defined.");
    return false;
  }
  if (!VerifyVectorVariables()) {
    ReportError("Vector components are not specified.");
    return false;
  }
  if (!CreateExtractScratchFile(ScratchValue_Float, count))
    return false;
  if (!PrepareStreamBlankingVar()) {
    DisposeExtractScratchFile();
    return false;
  }
  Boolean_t cancel = false;
  ok = RunStreamPhaseOne(count, &cancel) && !cancel && GatherStreamZones(count, &cancel);
  DropPercentDone();
  DisposeExtractScratchFile();
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  Stream = StreamRun_s{};
  if (ok)
    DataOpsHost().BroadcastStateChange(StateChange_ZonesCreated, 0);
  return ok;
}
