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
#include "engine/dataops/DataOpsServices.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/ZoneDelete.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/NumberText.h"
#include "platform/os/Os.h"

#include <algorithm>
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
// Every extraction writes doubles: values in map coordinates (a northing
// of 4500000) keep their digits in a zone of doubles, which single
// precision would round by up to a quarter of a unit.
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
  // Bytes written and not yet in the file; bytes read from the file and not
  // yet used (from InPos on). Values go through these a few bytes at a
  // time, the file in large blocks.
  std::vector<unsigned char> Out;
  size_t OutUsed = 0;
  std::vector<unsigned char> In;
  size_t InPos = 0;
};

Scratch_s Scratch;

constexpr size_t ScratchBlock = size_t(1) << 16;

// Writes the bytes kept back to the file; FALSE (reported) when it cannot.
Boolean_t FlushScratch() {
  const size_t n = Scratch.OutUsed;
  const Boolean_t written =
      n == 0 || (Scratch.File && std::fwrite(Scratch.Out.data(), 1, n, Scratch.File) == n);
  Scratch.OutUsed = 0;
  if (!written)
    ReportError("Cannot write to temporary file");
  return written;
}

// The file written so far, made ready to be read from its start.
Boolean_t RewindScratch() {
  const Boolean_t written = FlushScratch();
  Scratch.In.clear();
  Scratch.InPos = 0;
  if (Scratch.File)
    std::rewind(Scratch.File);
  return written;
}

// Little-endian, Width bytes (at most 8).
inline Boolean_t PutBytes(uint64_t Bits, int Width) {
  if (Scratch.OutUsed + size_t(Width) > Scratch.Out.size()) {
    if (!FlushScratch())
      return false;
    if (Scratch.Out.size() < ScratchBlock)
      Scratch.Out.resize(ScratchBlock);
  }
  unsigned char *b = Scratch.Out.data() + Scratch.OutUsed;
  for (int n = 0; n < Width; ++n)
    b[n] = static_cast<unsigned char>(Bits >> (8 * n));
  Scratch.OutUsed += size_t(Width);
  return true;
}

// Bytes left to read, refilling from the file when fewer than Width are.
size_t ScratchBytesLeft(size_t Width) {
  size_t left = Scratch.In.size() - Scratch.InPos;
  if (left >= Width || !Scratch.File)
    return left;
  Scratch.In.erase(Scratch.In.begin(), Scratch.In.begin() + std::ptrdiff_t(Scratch.InPos));
  Scratch.InPos = 0;
  Scratch.In.resize(left + ScratchBlock);
  left += std::fread(Scratch.In.data() + left, 1, ScratchBlock, Scratch.File);
  Scratch.In.resize(left);
  return left;
}

Boolean_t GetBytes(uint64_t *Bits, int Width) {
  if (Scratch.In.size() - Scratch.InPos < size_t(Width) &&
      ScratchBytesLeft(size_t(Width)) < size_t(Width))
    return false;
  const unsigned char *b = Scratch.In.data() + Scratch.InPos;
  Scratch.InPos += size_t(Width);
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
  return WriteScratchValues(&Value, 1);
}

Boolean_t WriteScratchValues(const double *Values, int32_t Count) {
  for (int32_t n = 0; n < Count; ++n) {
    if (Scratch.ValueType == ScratchValue_Double) {
      uint64_t bits;
      std::memcpy(&bits, &Values[n], 8);
      if (!PutBytes(bits, 8))
        return false;
      continue;
    }
    const float f = static_cast<float>(LimitToFloatRange(Values[n]));
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    if (!PutBytes(bits, 4))
      return false;
  }
  return true;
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
  // A position or level in the general form's fewest digits that read back
  // as it (a slice at 500000.5 is not named after 500001).
  const auto Named = [&buffer](const char *Prefix, double Value) {
    std::snprintf(buffer, sizeof buffer, "%s%s", Prefix,
                  os::RoundTripText(Value, os::NumberCase::Upper).c_str());
  };
  if (Kind == ExtractKind_IsoSurface) {
    const double level = Slot >= 0 && size_t(Slot) < CurFrame->LevelValues.size()
                             ? CurFrame->LevelValues[size_t(Slot)]
                             : 0.0;
    Named("Iso: C=", level);
  } else if (Kind == ExtractKind_Slice) {
    const XYZ_s &o = CurFrame->GlobalThreeD.Slice.Origin;
    const XYZ_s &n = CurFrame->GlobalThreeD.Slice.Normal;
    if (n.X == 0 && n.Y == 0)
      Named("Slc: Z=", o.Z);
    else if (n.X == 0 && n.Z == 0)
      Named("Slc: Y=", o.Y);
    else if (n.Y == 0 && n.Z == 0)
      Named("Slc: X=", o.X);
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

// The nodes of one new zone, hashed by cells sixteen times the merge
// tolerance wide. A node within the tolerance of a point lies in one of the
// cells that the point's tolerance box (a little widened against rounding)
// overlaps, mostly one, at most two along each axis, so looking there for
// the highest-numbered match gives the node the backward linear search
// would find first. Nodes lie far apart against the tolerance, so a cell
// rarely holds more than one.
class NodeMerger {
public:
  NodeMerger(const double Tol[3], Boolean_t ThreeD) : ThreeD_(ThreeD) {
    for (int a = 0; a < 3; ++a)
      Tol_[a] = Tol[a];
    Usable_ = Tol[0] > 0 && Tol[1] > 0 && (!ThreeD || Tol[2] > 0);
  }

  // The node that a point at P merges with, or -1.
  int32_t Find(const double P[3]) const {
    if (!Usable_ || Heads_.empty())
      return -1;
    int64_t lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (int a = 0; a < Axes(); ++a) {
      const double reach = Tol_[a] * (1 + 1e-6) + (std::fabs(P[a]) + Tol_[a]) * 1e-15;
      lo[a] = CellOf(P[a] - reach, a);
      hi[a] = CellOf(P[a] + reach, a);
    }
    int32_t best = -1;
    for (int64_t x = lo[0]; x <= hi[0]; ++x)
      for (int64_t y = lo[1]; y <= hi[1]; ++y)
        for (int64_t z = lo[2]; z <= hi[2]; ++z)
          for (int32_t node = Heads_[Slot(Key(x, y, z))].Node; node >= 0; node = Next_[node])
            if (node > best && Close(P, node))
              best = node;
    return best;
  }

  // Adds Node (the next number) at P.
  void Add(const double P[3], int32_t Node) {
    if (!Usable_)
      return;
    if (2 * (Count_ + 1) > Heads_.size())
      Grow();
    for (int a = 0; a < 3; ++a)
      Coords_[a].push_back(P[a]);
    const uint64_t key = Key(CellOf(P[0], 0), CellOf(P[1], 1), ThreeD_ ? CellOf(P[2], 2) : 0);
    Head_s &head = Heads_[Slot(key)];
    if (head.Node < 0)
      head.Key = key, ++Count_;
    Next_.push_back(head.Node);
    head.Node = Node;
  }

private:
  struct Head_s {
    uint64_t Key = 0;
    int32_t Node = -1; // the highest node of the cell, -1 for an empty slot
  };
  int Axes() const { return ThreeD_ ? 3 : 2; }
  int64_t CellOf(double V, int A) const {
    // Clamped first, so that far values share the outermost cells.
    return int64_t(std::floor(std::clamp(V / (16 * Tol_[A]), -4e18, 4e18)));
  }
  static uint64_t Key(int64_t X, int64_t Y, int64_t Z) {
    uint64_t h = uint64_t(X) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(Y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= uint64_t(Z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
  }
  // The slot of Key: its own, or the empty one where it would go. Keys
  // that collide share a cell's list; Close() decides.
  size_t Slot(uint64_t Key) const {
    const size_t mask = Heads_.size() - 1;
    for (size_t s = size_t(Key ^ (Key >> 29)) & mask;; s = (s + 1) & mask)
      if (Heads_[s].Node < 0 || Heads_[s].Key == Key)
        return s;
  }
  void Grow() {
    std::vector<Head_s> old = std::move(Heads_);
    Heads_.assign(std::max<size_t>(1024, old.size() * 2), Head_s{});
    for (const Head_s &h : old)
      if (h.Node >= 0)
        Heads_[Slot(h.Key)] = h;
  }
  Boolean_t Close(const double P[3], int32_t Node) const {
    for (int a = 0; a < Axes(); ++a)
      if (!(std::fabs(Coords_[a][size_t(Node)] - P[a]) < Tol_[a]))
        return false;
    return true;
  }

  double Tol_[3] = {0, 0, 0};
  Boolean_t ThreeD_ = false;
  Boolean_t Usable_ = false;
  std::vector<Head_s> Heads_;
  size_t Count_ = 0;          // slots in use
  std::vector<int32_t> Next_; // the next lower node of the same cell, -1
  std::vector<double> Coords_[3];
};

struct NewZone_s {
  int32_t Zone = -1;
  int32_t NodesUsed = 0;
  int32_t Elements = 0;
  std::unique_ptr<NodeMerger> Merger;
  // What the zone made current gives, kept from the zone's first record:
  // the arrays of the enabled variables in order, the axis arrays, the
  // sizes and the node map.
  std::vector<FieldData_pa> Arrays;
  const FieldData_s *Axes[3] = {nullptr, nullptr, nullptr};
  int32_t IMax = 0, JMax = 0;
  int32_t *Map = nullptr;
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
  if (candidate >= Z.IMax) {
    ReportError("Internal Error Processing FE-Cell Data: INDEX OVERFLOW");
    return false;
  }
  const int32_t contourVar = CurFrame->GlobalContour.Var;
  for (size_t n = 0; n < Vars_.size(); ++n) {
    double v;
    if (!ReadScratchValue(&v)) {
      ReportError("Internal Error Reading FE-Cell Scratch File");
      return false;
    }
    if (Kind_ == ExtractKind_IsoSurface && Vars_[n] == contourVar)
      v = IsoValue_;
    SetFieldDataValue(Z.Arrays[n], candidate, v);
  }
  const FieldData_s *const *axes = Z.Axes;
  double p[3] = {0, 0, 0};
  for (int a = 0; a < (ThreeD_ ? 3 : 2); ++a)
    p[a] = axes[a] ? GetFieldDataValue(axes[a], candidate) : 0.0;
  const int32_t match = (axes[0] && axes[1]) ? Z.Merger->Find(p) : -1;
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
  if (!z.Map) {
    SetupCurZone(CurFrame, z.Zone, false);
    for (int32_t var : Vars_)
      z.Arrays.push_back(GetFieldDataPtr(DataSet_, z.Zone, var));
    z.Axes[0] = CurX, z.Axes[1] = CurY, z.Axes[2] = ThreeD_ ? CurZ : CurX;
    z.IMax = CurIMax, z.JMax = CurJMax;
    if (!GetZoneNodeMapRawPtr(DataSet_, z.Zone, &z.Map) || !z.Map)
      return false;
  }
  if (z.Elements >= z.JMax) {
    ReportError("Internal Error Processing FE-Cell Data - ELEMENT OVERFLOW");
    return false;
  }
  if (Kind_ == ExtractKind_IsoSurface)
    IsoValue_ = IsoZoneValue(slot);
  int32_t nodes[4];
  for (int32_t p = 0; p < count; ++p)
    if (!ReadPoint(z, &nodes[p]))
      return false;
  if (count == 3)
    nodes[3] = nodes[0];
  std::copy(nodes, nodes + 4, z.Map + int64_t(z.Elements) * 4);
  ++z.Elements;
  return true;
}

Boolean_t PhaseTwo::ReadRecords(int64_t TotalPolygons) {
  const int64_t step = std::max<int64_t>(1, TotalPolygons / 20);
  for (int64_t done = 0;; ++done) {
    if (ScratchBytesLeft(1) == 0)
      return true;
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
  if (!RewindScratch() || !ComputeAxisDataRanges(true))
    return false;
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
  if (!RewindScratch())
    return false;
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
  if (!CreateExtractScratchFile(ScratchValue_Double, count))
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
