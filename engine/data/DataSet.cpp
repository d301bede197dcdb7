// The data set record: life cycle, capacity growth, zone and variable slots
// with their holes, the per-zone tables, the sub-block partition of zones
// and appending one data set to another. Load information is LoadInfo.cpp.
#include "engine/data/DataSet.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/CurZoneDims.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr const char *OutOfMemoryMessage = "Cannot allocate enough memory for this operation.";

// A complete set of slot arrays for given capacities.
struct SlotArrays {
  std::vector<ZoneSpec_t> Zones;
  std::vector<ZoneBlockInfo_t> ZoneBlocks;
  std::vector<NodeMap_pa> NodeMaps;
  // NumZoneWorkArrays consecutive entries for each zone.
  std::vector<FieldData_pa> ZoneWorkArrays;
  // One row per zone, each row as long as the variable capacity, so a change of that capacity
  // moves every entry after the first row.
  std::vector<FieldData_pa> FieldDataTable;
};

// An IStart of -1 marks a block as unused; the other bounds of such a block carry no meaning.
ZoneBlockInfo_t EmptyZoneBlocks() {
  ZoneBlockInfo_t blocks{};
  std::fill(std::begin(blocks.IStart), std::end(blocks.IStart), -1);
  return blocks;
}

// FALSE when out of memory.
Boolean_t AllocSlotArrays(SlotArrays &Arrays, int32_t ZoneCapacity, int32_t VarCapacity) {
  // Everything is built in Arrays, away from the data set, so running out of memory halfway leaves
  // the data set as it was.
  try {
    const size_t zones = size_t(ZoneCapacity);
    Arrays.Zones.assign(zones, ZoneSpec_t{});
    Arrays.ZoneBlocks.assign(zones, EmptyZoneBlocks());
    Arrays.NodeMaps.assign(zones, nullptr);
    Arrays.ZoneWorkArrays.assign(zones * NumZoneWorkArrays, nullptr);
    Arrays.FieldDataTable.assign(zones * size_t(VarCapacity), nullptr);
  } catch (const std::bad_alloc &) {
    return false;
  }
  return true;
}

// The old vectors are dropped here, but not what their handles point to. A caller that replaces
// arrays in use must have copied the handles over first, or they leak.
void InstallSlotArrays(DataSet_s *DataSet, SlotArrays &Arrays, int32_t ZoneCapacity,
                       int32_t VarCapacity) {
  DataSet->Zones = std::move(Arrays.Zones);
  DataSet->ZoneBlocks = std::move(Arrays.ZoneBlocks);
  DataSet->NodeMaps = std::move(Arrays.NodeMaps);
  DataSet->ZoneWorkArrays = std::move(Arrays.ZoneWorkArrays);
  DataSet->FieldDataTable = std::move(Arrays.FieldDataTable);
  DataSet->ZoneCapacity = static_cast<int16_t>(ZoneCapacity);
  // Has to change together with the arrays, because FieldIndex uses it as the row length.
  DataSet->VarCapacity = static_cast<int16_t>(VarCapacity);
}

// With a variable capacity of 8, variable 3 of zone 2 is entry 2 * 8 + 3 = 19. There is no range
// check here; callers test the slot first.
size_t FieldIndex(const DataSet_s *DataSet, int32_t Zone, int32_t Var) {
  return size_t(Zone) * size_t(DataSet->VarCapacity) + size_t(Var);
}
FieldData_pa &FieldEntry(DataSet_s *DataSet, int32_t Zone, int32_t Var) {
  return DataSet->FieldDataTable[FieldIndex(DataSet, Zone, Var)];
}
FieldData_pa &WorkEntry(DataSet_s *DataSet, int32_t Zone, int32_t N) {
  return DataSet->ZoneWorkArrays[size_t(Zone) * NumZoneWorkArrays + size_t(N)];
}

// The highest member + 1, 0 for an empty set.
int16_t CountUpToLastMember(const Set_s *Set) {
  // Searching back from BAD_SET_VALUE yields the highest member: {0, 2, 5} gives 6, holes
  // included.
  return static_cast<int16_t>(GetPrevMember(Set, BAD_SET_VALUE) + 1);
}

// Frees *Target and stores a copy of Name trimmed and cut to MaxLength
// (NULL stores NULL). FALSE when out of memory (*Target unchanged).
Boolean_t StoreTrimmedName(char **Target, const char *Name, int MaxLength) {
  // The copy is finished before the old string is freed, so Name may be the string that *Target
  // already holds.
  char *copy = nullptr;
  if (Name) {
    copy = DupString(Name);
    if (!copy)
      return false;
    TrimAndTruncate(copy, MaxLength);
  }
  std::free(*Target);
  *Target = copy;
  return true;
}

// Capacity: from Current, doubling until at least Needed, at most Limit.
int32_t GrownCapacity(int32_t Current, int32_t Needed, int32_t Limit) {
  // Starting from at least 1 keeps the doubling from standing still at 0, and 64 bits keep it from
  // overflowing. From 4 with 9 needed the result is 16, or 10 if that is the limit. A need above
  // the limit must be refused beforehand, as ExpandDataSet does.
  int64_t capacity = std::max(Current, 1);
  while (capacity < Needed)
    capacity *= 2;
  return int32_t(std::min<int64_t>(capacity, Limit));
}

// Moves slot From into slot To (which holds nothing owned) for a packing
// step: description, blocks, node map, work arrays and value arrays.
void MoveZoneSlot(DataSet_s *DataSet, int32_t From, int32_t To) {
  // Copies handles without clearing the source, so for a moment both slots name the same arrays.
  // The next move has to overwrite the source, or ForgetZoneSlot has to clear it.
  DataSet->Zones[To] = DataSet->Zones[From];
  DataSet->ZoneBlocks[To] = DataSet->ZoneBlocks[From];
  DataSet->NodeMaps[To] = DataSet->NodeMaps[From];
  for (int32_t n = 0; n < NumZoneWorkArrays; ++n)
    WorkEntry(DataSet, To, n) = WorkEntry(DataSet, From, n);
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    FieldEntry(DataSet, To, v) = FieldEntry(DataSet, From, v);
}

// The slot left behind at the end by packing keeps no handle.
void ForgetZoneSlot(DataSet_s *DataSet, int32_t Zone) {
  // Nothing is freed, since the slot below now owns these handles. Left in place they would be
  // freed twice, because the destructor walks the whole capacity.
  ZoneSpec_t &spec = DataSet->Zones[Zone];
  spec.Name = nullptr;
  spec.Aux2 = 0;
  DataSet->NodeMaps[Zone] = nullptr;
  for (int32_t n = 0; n < NumZoneWorkArrays; ++n)
    WorkEntry(DataSet, Zone, n) = nullptr;
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    FieldEntry(DataSet, Zone, v) = nullptr;
}

// Removes variable slot Var (not enabled) and moves the higher variables
// down by one, as packing does for zones.
void PackVarSlot(DataSet_s *DataSet, int32_t Var) {
  // The name is taken out of the list, not just emptied, so that the later names move down
  // together with their variables.
  if (DataSet->VarNames && Var < StringListCount(DataSet->VarNames))
    StringListRemoveString(DataSet->VarNames, Var);
  const int32_t last = DataSet->NumVars - 1;
  for (int32_t z = 0; z < DataSet->NumZones; ++z) {
    // The entry of Var is overwritten without being freed, which is why the variable must have
    // been removed beforehand.
    for (int32_t v = Var; v < last; ++v)
      FieldEntry(DataSet, z, v) = FieldEntry(DataSet, z, v + 1);
    FieldEntry(DataSet, z, last) = nullptr;
  }
  DataSet->NumVars = static_cast<int16_t>(last);
  // With {0, 2, 3} enabled and Var 1 packed, the members become {0, 1, 2}, in step with the table
  // rows. NumVars has already dropped, so the old last number must not stay a member.
  ShiftSetMembers(DataSet->EnabledVars, Var + 1, last, -1);
  RemoveFromSet(DataSet->EnabledVars, last);
}

// ---- Sub-blocks ----------------------------------------------------------------

// Zones of at most this many points (or elements) are one block.
constexpr int64_t SingleBlockLimit = 80;

// Up to 80 elements make one block, 81 to 299 make 9, and 300 or more make 27. The element range
// goes into JStart and JEnd; IStart is set to 0 just to mark the block as used.
void SetupFiniteElementBlocks(ZoneBlockInfo_t &Blocks, int32_t NumElements) {
  int32_t numBlocks = 27;
  if (NumElements <= SingleBlockLimit)
    numBlocks = 1;
  else if (NumElements < 300)
    numBlocks = 9;
  const int32_t perBlock = NumElements / numBlocks;
  for (int32_t b = 0; b < numBlocks; ++b) {
    Blocks.IStart[b] = 0;
    Blocks.JStart[b] = b * perBlock;
    // The last block also takes the remainder of the division: 100 elements in 9 blocks give 11
    // each, except for block 8, which holds 88 to 99.
    Blocks.JEnd[b] = b == numBlocks - 1 ? NumElements - 1 : (b + 1) * perBlock - 1;
  }
}

// The index range of third Third (0, 1, 2) of a direction with LastCell as
// its last cell index and Step indices per third; the last third runs to
// the end.
void ThirdRange(int32_t Third, int32_t Step, int32_t LastCell, int32_t *Start, int32_t *End) {
  *Start = Third * Step;
  // For 11 points the last cell is 9 and the step 3, giving 0 to 2, 3 to 5 and 6 to 9. The lower
  // limit of 0 lets a direction of a single point, whose last cell is -1, still have a first third
  // of 0 to 0.
  if (Third == 2)
    *End = LastCell;
  else
    *End = std::max(std::min(*Start + Step - 1, LastCell), 0);
}

void SetupOrderedBlocks(ZoneBlockInfo_t &Blocks, const ZoneSpec_t &Zone) {
  // N points bound N - 1 cells, so the last cell index is N - 2; it is -1 for a direction of one
  // point and needs a limit wherever it is used as an end.
  const int32_t lastI = Zone.IMax - 2;
  const int32_t lastJ = Zone.JMax - 2;
  const int32_t lastK = Zone.KMax - 2;
  if (GetZoneNumPoints(&Zone) <= SingleBlockLimit) {
    Blocks.IStart[0] = 0;
    Blocks.IEnd[0] = std::max(lastI, 0);
    Blocks.JStart[0] = 0;
    Blocks.JEnd[0] = std::max(lastJ, 0);
    Blocks.KStart[0] = 0;
    Blocks.KEnd[0] = std::max(lastK, 0);
    return;
  }
  // At least 1, so that in a direction of fewer than 3 points the thirds have different starts and
  // the surplus ones come out empty.
  const int32_t stepI = std::max(Zone.IMax / 3, 1);
  const int32_t stepJ = std::max(Zone.JMax / 3, 1);
  const int32_t stepK = std::max(Zone.KMax / 3, 1);
  for (int32_t b = 0; b < MaxZoneBlocks; ++b) {
    const int32_t i3 = b % 3;
    const int32_t j3 = (b / 3) % 3;
    const int32_t k3 = b / 9;
    if ((Zone.KMax < 6 && k3 > 0) || (Zone.JMax == 1 && j3 > 0) || (Zone.IMax == 1 && i3 > 0))
      continue;
    int32_t iStart, iEnd, jStart, jEnd, kStart, kEnd;
    ThirdRange(i3, stepI, lastI, &iStart, &iEnd);
    ThirdRange(j3, stepJ, lastJ, &jStart, &jEnd);
    if (Zone.KMax <= 6) {
      // Few K layers: every layer of blocks covers the whole K range.
      kStart = 0;
      kEnd = std::max(lastK, 0);
    } else {
      kStart = k3 * stepK;
      // Blocks 0 to 17 are the first two K layers; the last layer runs to the end and takes the
      // remainder. For KMax 10 the layers are 0 to 2, 3 to 5 and 6 to 8.
      kEnd = b <= 17 ? std::min(kStart + stepK - 1, lastK) : lastK;
    }
    // An empty range, such as the second third of a direction of 2 points, leaves the block at its
    // unused mark.
    if (iEnd < iStart || jEnd < jStart || kEnd < kStart)
      continue;
    Blocks.IStart[b] = iStart;
    Blocks.IEnd[b] = iEnd;
    Blocks.JStart[b] = jStart;
    Blocks.JEnd[b] = jEnd;
    Blocks.KStart[b] = kStart;
    Blocks.KEnd[b] = kEnd;
  }
}

} // namespace

// ---- Record life cycle -------------------------------------------------------

DataSet_s::~DataSet_s() {
  // Every handle still in a slot array is owned and freed here, across the full capacity and not
  // just up to NumZones. A handle that was passed elsewhere must be cleared from its slot first,
  // and no handle may stand in two slots.
  std::free(Title);
  DeallocSet(&EnabledZones);
  DeallocSet(&EnabledVars);
  StringListDealloc(&VarNames);
  FreeCustomLabelLists(MaxCustomLabelSets, CustomLabels);
  // Zone names are released with free, so they must come from malloc.
  for (ZoneSpec_t &zone : Zones)
    std::free(zone.Name);
  for (NodeMap_pa &nodeMap : NodeMaps)
    DeallocPtr(&nodeMap);
  for (FieldData_pa &workArray : ZoneWorkArrays)
    DeallocPtr(&workArray);
  for (FieldData_pa &fieldData : FieldDataTable)
    DeallocPtr(&fieldData);
  // LoadInfo releases itself (and the converted files it names) after this.
}

DataSet_s *AllocDataSet(const char *Title, Boolean_t ShowErr) {
  std::unique_ptr<DataSet_s> dataSet;
  try {
    // Held by a unique_ptr until the end, so each failed step below releases what was built so
    // far.
    dataSet = std::make_unique<DataSet_s>();
  } catch (const std::bad_alloc &) {
    if (ShowErr)
      ReportError(OutOfMemoryMessage);
    return nullptr;
  }
  // Starts with room for one zone and one variable; ExpandDataSet grows it as slots are added.
  if (!AllocDataSetArrays(dataSet.get(), 1, 1, ShowErr))
    return nullptr;
  if (Title && !AssignString(&dataSet->Title, Title, ShowErr))
    return nullptr;
  dataSet->EnabledZones = AllocSet(ShowErr);
  if (!dataSet->EnabledZones)
    return nullptr;
  dataSet->EnabledVars = AllocSet(ShowErr);
  if (!dataSet->EnabledVars)
    return nullptr;
  dataSet->LoadInfo.VarLoadMode = GlobalStyle.FileConfig.DataFileVarLoadMode;
  // From here the caller owns the record and gives it back through DeallocDataSet.
  return dataSet.release();
}

Boolean_t AllocDataSetArrays(DataSet_s *DataSet, int32_t ZoneCapacity, int32_t VarCapacity,
                             Boolean_t ShowErr) {
  if (!DataSet)
    return false;
  SlotArrays arrays;
  // The limits are tested before the capacities are narrowed to 16 bits in the data set. A
  // capacity of 0 is refused too.
  const Boolean_t inLimits = ZoneCapacity >= 1 && ZoneCapacity <= MaxDataSetZones &&
                             VarCapacity >= 1 && VarCapacity <= MaxDataSetVars;
  if (!inLimits || !AllocSlotArrays(arrays, ZoneCapacity, VarCapacity)) {
    if (ShowErr)
      ReportError(OutOfMemoryMessage);
    return false;
  }
  // Any handles in the present arrays are dropped unfreed, so this is meant for a data set whose
  // slots are still empty.
  InstallSlotArrays(DataSet, arrays, ZoneCapacity, VarCapacity);
  return true;
}

void DeallocDataSet(DataSet_s **DataSet) {
  if (!DataSet || !*DataSet)
    return;
  // The caller's pointer is cleared while the record still exists; the destructor runs afterwards,
  // when the owner leaves scope.
  std::unique_ptr<DataSet_s> owner(*DataSet);
  *DataSet = nullptr;
}

void MarkDataSetModified(DataSet_s *DataSet) {
  if (!DataSet)
    return;
  DataSet->RequiresSaving = true;
  // The reader number and its instructions describe values as they were loaded, so both go once
  // the data differ from them.
  DataSet->LoadInfo.ReaderNum = 0;
  StringListDealloc(&DataSet->LoadInfo.Instructions);
}

namespace {
// A depth, not a flag, so that the end of an inner FileDataArrival does not switch off the outer
// one.
int FileDataArrivalDepth = 0;
}

FileDataArrival::FileDataArrival() {
  ++FileDataArrivalDepth;
}

FileDataArrival::~FileDataArrival() {
  --FileDataArrivalDepth;
}

Boolean_t FileDataArriving() {
  return FileDataArrivalDepth > 0;
}

Boolean_t ResetLoadInfoToFile(DataSet_s *DataSet, const char *FileName) {
  if (!DataSet)
    return false;
  DataSetLoadInfo_t &info = DataSet->LoadInfo;
  // The old load information goes first. If the file record cannot be allocated further down, the
  // FALSE result comes with the load information already reset and without a file.
  FreeLoadInfo(&info);
  // A skip of 1 takes every index, which suits a file that holds the data set itself.
  std::fill(std::begin(DataSet->IJKSkip), std::end(DataSet->IJKSkip), 1);
  info.ReaderNum = 0;
  info.IncludeText = info.IncludeGeom = info.IncludeCustomLabels = info.IncludeData = true;
  info.CollapseZonesAndVars = false;
  // A set that cannot be made stays NULL, which means "all" as well.
  info.ZonesToRead = AllocSet(false);
  // Adds every slot number below NumZones, holes included.
  for (int32_t z = 0; z < DataSet->NumZones; ++z)
    AddToSet(info.ZonesToRead, z, false);
  info.VarsToRead = AllocSet(false);
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    AddToSet(info.VarsToRead, v, false);
  std::unique_ptr<LoadedFile_t> file;
  try {
    file = std::make_unique<LoadedFile_t>();
  } catch (const std::bad_alloc &) {
    return false;
  }
  file->FileName = DupString(FileName);
  if (DataSet->VarNames)
    file->VarNames = StringListCopy(DataSet->VarNames);
  // Slot counts, not counts of enabled zones and variables, in line with the numbers put into the
  // two sets.
  file->NumZones = DataSet->NumZones;
  file->NumVars = DataSet->NumVars;
  info.FileList = std::move(file);
  // The data set now belongs to the written file (the data-set information
  // dialog shows its name).
  ZoneHooks().BroadcastStateChange(StateChange_DataSetFileName, nullptr);
  return true;
}

Boolean_t SetDataSetTitle(char **Title, const char *Text) {
  if (!Title)
    return false;
  if (!Text)
    return AssignString(Title, nullptr, false);
  // Looks at no more than MaxTitleLength bytes, so an overlong text is cut and need not be
  // terminated within that length.
  const size_t length = strnlen(Text, MaxTitleLength);
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (!copy)
    return false;
  std::memcpy(copy, Text, length);
  copy[length] = '\0';
  // Freed only after the copy is complete, so Text may be the present title itself.
  std::free(*Title);
  *Title = copy;
  return true;
}

std::string JoinedDataSetTitle(const char *Title, const char *Added) {
  // "A" and "B" give "A | B". Only a null title drops the separator; an empty one still gives " |
  // B".
  std::string title = Title ? std::string(Title) + " | " : std::string();
  return title + (Added ? Added : "");
}

// ---- Capacity ----------------------------------------------------------------

Boolean_t ExpandDataSet(DataSet_s *DataSet, int32_t NeededZones, int32_t NeededVars,
                        Boolean_t ShowErr) {
  if (!DataSet) {
    if (ShowErr)
      ReportError("Null dataset expand");
    return false;
  }
  // Capacities never shrink; a request that fits leaves all arrays and the pointers into them in
  // place.
  if (DataSet->ZoneCapacity >= NeededZones && DataSet->VarCapacity >= NeededVars)
    return true;
  // Checked before growing, because GrownCapacity would silently cut the result to the limit.
  if (NeededZones > MaxDataSetZones || NeededVars > MaxDataSetVars) {
    if (ShowErr)
      ReportError("Internal dataset overflow");
    return false;
  }
  const int32_t zoneCapacity = GrownCapacity(DataSet->ZoneCapacity, NeededZones, MaxDataSetZones);
  const int32_t varCapacity = GrownCapacity(DataSet->VarCapacity, NeededVars, MaxDataSetVars);
  SlotArrays arrays;
  // The sets are grown before the arrays are allocated. A failure between the two leaves sets with
  // spare room, which does no harm, as the slot arrays and capacities are still the old ones.
  if (!ExpandSet(DataSet->EnabledZones, zoneCapacity, false) ||
      !ExpandSet(DataSet->EnabledVars, varCapacity, false) ||
      !AllocSlotArrays(arrays, zoneCapacity, varCapacity)) {
    if (ShowErr)
      ReportError(OutOfMemoryMessage);
    return false;
  }
  for (int32_t z = 0; z < DataSet->NumZones; ++z) {
    arrays.Zones[z] = DataSet->Zones[z];
    arrays.ZoneBlocks[z] = DataSet->ZoneBlocks[z];
    arrays.NodeMaps[z] = DataSet->NodeMaps[z];
    // Read with the old row length and written with the new one. Growing from 4 to 8 variables
    // moves variable 1 of zone 2 from entry 9 to entry 17, so the table cannot be copied as one
    // run.
    for (int32_t v = 0; v < DataSet->NumVars; ++v)
      arrays.FieldDataTable[size_t(z) * size_t(varCapacity) + size_t(v)] =
          FieldEntry(DataSet, z, v);
    for (int32_t n = 0; n < NumZoneWorkArrays; ++n)
      arrays.ZoneWorkArrays[size_t(z) * NumZoneWorkArrays + size_t(n)] = WorkEntry(DataSet, z, n);
  }
  // The handles now live in the new arrays; the old ones go without them.
  InstallSlotArrays(DataSet, arrays, zoneCapacity, varCapacity);
  return true;
}

// ---- Zone slots --------------------------------------------------------------

Boolean_t IsZoneEnabled(const DataSet_s *DataSet, int32_t Zone) {
  // Bounded by the capacity and not by NumZones, because AddZoneToDataSet names a zone while
  // NumZones does not count it yet. Most functions below rely on this test for a null data set and
  // a bad zone number.
  return DataSet && Zone >= 0 && Zone < DataSet->ZoneCapacity && InSet(DataSet->EnabledZones, Zone);
}

Boolean_t IsVarEnabled(const DataSet_s *DataSet, int32_t Var) {
  return DataSet && Var >= 0 && Var < DataSet->VarCapacity && InSet(DataSet->EnabledVars, Var);
}

Boolean_t ZoneSizesAllowed(int32_t IMax, int32_t JMax, int32_t KMax, ZoneType_e Type) {
  // Sizes of 0 are accepted; only negative ones are refused.
  if (IMax < 0 || JMax < 0 || KMax < 0)
    return false;
  ZoneSpec_t sizes;
  sizes.IMax = IMax;
  sizes.JMax = JMax;
  sizes.KMax = KMax;
  sizes.Type = Type;
  return GetZoneNumPoints(&sizes) <= MaxZonePoints;
}

int64_t GetZoneNumPoints(const ZoneSpec_t *ZoneSpec) {
  // A finite-element zone keeps its point count in IMax, and its JMax, the number of elements,
  // does not enter here.
  if (ZoneSpec->Type != ZoneType_Ordered)
    return ZoneSpec->IMax;
  // I times J always fits (each is an int32); times K it may not, so a count
  // beyond MaxZonePoints is given as MaxZonePoints + 1 (with its sign), which
  // every caller refuses, before the multiplication could overflow.
  const int64_t planePoints = int64_t(ZoneSpec->IMax) * ZoneSpec->JMax;
  const int64_t planes = ZoneSpec->KMax;
  // Zero factors skip the test: they cannot overflow, and a zero plane would divide by zero.
  if (planePoints != 0 && planes != 0 &&
      (planePoints > MaxZonePoints || planePoints < -MaxZonePoints ||
       std::abs(planes) > MaxZonePoints / std::abs(planePoints)))
    return (planePoints < 0) != (planes < 0) ? -(MaxZonePoints + 1) : MaxZonePoints + 1;
  return planePoints * planes;
}

Boolean_t AddZoneToDataSet(DataSet_s *DataSet, int32_t Zone, const ZoneSpec_t *ZoneSpec,
                           Boolean_t ShowErr) {
  if (!DataSet || !ZoneSpec || Zone < 0)
    return false;
  // Tested before anything is touched, so a refused size leaves the zone already in the slot
  // intact.
  if (!ZoneSizesAllowed(ZoneSpec->IMax, ZoneSpec->JMax, ZoneSpec->KMax, ZoneSpec->Type)) {
    if (ShowErr)
      ReportError(ZoneSizeMessage);
    return false;
  }
  // A zone number beyond the present end is allowed and leaves the slots in between as holes.
  if (!ExpandDataSet(DataSet, Zone + 1, DataSet->NumVars, ShowErr))
    return false;
  // An earlier zone in the slot is freed without packing, so the other zones keep their numbers.
  // ZoneSpec must not point into the data set's own Zones, since the growth above replaces that
  // array and this call resets the slot.
  RemoveZoneFromDataSet(DataSet, Zone, false);
  // Has to come before the name, because SetZoneName refuses a zone that is not enabled.
  if (!AddToSet(DataSet->EnabledZones, Zone, ShowErr))
    return false;
  if (!SetZoneName(DataSet, Zone, ZoneSpec->Name)) {
    if (ShowErr)
      ReportError("out of space trying to malloc string");
    RemoveZoneFromDataSet(DataSet, Zone, false);
    return false;
  }
  DataSet->NumZones = static_cast<int16_t>(std::max<int32_t>(DataSet->NumZones, Zone + 1));
  // The fields are copied one by one so that the slot keeps its own copy of the name and does not
  // take over the caller's pointer.
  ZoneSpec_t &slot = DataSet->Zones[Zone];
  slot.Type = ZoneSpec->Type;
  slot.IMax = ZoneSpec->IMax;
  slot.JMax = ZoneSpec->JMax;
  slot.KMax = ZoneSpec->KMax;
  slot.Color = ZoneSpec->Color;
  slot.IsBlock = ZoneSpec->IsBlock;
  slot.Aux1 = ZoneSpec->Aux1;
  slot.Aux2 = ZoneSpec->Aux2;
  // Needs the zone enabled and its type and sizes in place, so it comes last.
  SetupZoneBlocks(DataSet, Zone);
  return true;
}

void RemoveZoneFromDataSet(DataSet_s *DataSet, int32_t Zone, Boolean_t Pack) {
  // A slot that is not enabled is left alone, so calling this for a free slot or a number out of
  // range does nothing.
  if (!IsZoneEnabled(DataSet, Zone))
    return;
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    DeallocPtr(&FieldEntry(DataSet, Zone, v));
  for (int32_t n = 0; n < NumZoneWorkArrays; ++n)
    DeallocPtr(&WorkEntry(DataSet, Zone, n));
  DeallocPtr(&DataSet->NodeMaps[Zone]);
  std::free(DataSet->Zones[Zone].Name);
  // Also drops the pointer to the name just freed, so it cannot be freed again when the slot is
  // reused or the data set is destroyed.
  InitZoneSpec(&DataSet->Zones[Zone]);
  // Comes after the freeing because packing overwrites the slot with the next zone's handles.
  ClearZoneSlot(DataSet, Zone, Pack);
}

// Only the bookkeeping: nothing is freed here. The caller must already have freed the slot's
// contents or passed them on.
void ClearZoneSlot(DataSet_s *DataSet, int32_t Zone, Boolean_t Pack) {
  if (!DataSet || Zone < 0 || Zone >= DataSet->ZoneCapacity)
    return;
  RemoveFromSet(DataSet->EnabledZones, Zone);
  if (DataSet->NumZones == Zone + 1) {
    // Removing the last zone also drops the holes below it: with zones {0, 1, 4}, clearing 4
    // brings NumZones from 5 to 2.
    DataSet->NumZones = CountUpToLastMember(DataSet->EnabledZones);
    return;
  }
  // Without packing the slot stays as a hole and later zones keep their numbers.
  if (!Pack || Zone >= DataSet->NumZones)
    return;
  const int32_t last = DataSet->NumZones - 1;
  // Upwards, so each slot has been copied down before it is overwritten itself.
  for (int32_t z = Zone + 1; z <= last; ++z)
    MoveZoneSlot(DataSet, z, z - 1);
  ForgetZoneSlot(DataSet, last);
  DataSet->NumZones = static_cast<int16_t>(last);
  // With zones {0, 2, 3} left after removing 1, the members become {0, 1, 2} and NumZones 3,
  // matching the moved slots.
  ShiftSetMembers(DataSet->EnabledZones, Zone + 1, last, -1);
  RemoveFromSet(DataSet->EnabledZones, last);
}

Boolean_t CompactDataSet(DataSet_s *DataSet) {
  if (!DataSet)
    return false;
  // Downwards, because packing renumbers only the slots above the hole, and those have been
  // visited already.
  for (int32_t z = DataSet->NumZones - 1; z >= 0; --z)
    if (!IsZoneEnabled(DataSet, z))
      ClearZoneSlot(DataSet, z, true);
  // Starts at the highest enabled variable and goes down for the same reason, so each hole is
  // closed while the numbers still to be tested are unchanged.
  for (int32_t v = GetPrevMember(DataSet->EnabledVars, BAD_SET_VALUE); v >= 0; --v)
    if (!IsVarEnabled(DataSet, v))
      PackVarSlot(DataSet, v);
  return true;
}

Boolean_t SetupZoneBlocks(DataSet_s *DataSet, int32_t Zone) {
  if (!IsZoneEnabled(DataSet, Zone))
    return false;
  const ZoneSpec_t &zone = DataSet->Zones[Zone];
  const Boolean_t finiteElement = zone.Type != ZoneType_Ordered;
  // Changes the current zone dimensions, which are shared state, for whoever reads them next. The
  // node map may still be null here, as for a zone that was just added.
  SetCurZoneDims(zone.IMax, zone.JMax, zone.KMax, finiteElement,
                 finiteElement ? DataSet->NodeMaps[Zone] : nullptr);
  ZoneBlockInfo_t &blocks = DataSet->ZoneBlocks[Zone];
  // All blocks are marked unused first, because the new partition may have fewer blocks than the
  // old one and sets only those it uses.
  std::fill(std::begin(blocks.IStart), std::end(blocks.IStart), -1);
  // The blocks' extents are those of the old partition (or none): they are
  // computed again before they are next read.
  DataSet->RangesStale = true;
  if (zone.Type != ZoneType_Ordered)
    SetupFiniteElementBlocks(blocks, zone.JMax);
  else
    SetupOrderedBlocks(blocks, zone);
  return true;
}

Boolean_t SetZoneName(DataSet_s *DataSet, int32_t Zone, const char *Name) {
  // A disabled zone gives FALSE just like a lack of memory; AddZoneToDataSet therefore enables the
  // slot before naming it.
  if (!IsZoneEnabled(DataSet, Zone))
    return false;
  return StoreTrimmedName(&DataSet->Zones[Zone].Name, Name, MaxZoneVarNameLength);
}

const char *GetZoneName(const DataSet_s *DataSet, int32_t Zone) {
  if (!IsZoneEnabled(DataSet, Zone)) {
    ReportError("GetZoneName() for invalid zone");
    return nullptr;
  }
  // This is the slot's own string, not a copy: it must not be freed, and it ends when the zone is
  // renamed or removed.
  return DataSet->Zones[Zone].Name;
}

ZoneType_e GetZoneType(const DataSet_s *DataSet, int32_t Zone) {
  if (!IsZoneEnabled(DataSet, Zone)) {
    ReportError("GetZoneType() for invalid zone");
    // The same value as for a real ordered zone, so a caller who needs to tell them apart must
    // test IsZoneEnabled first.
    return ZoneType_Ordered;
  }
  return DataSet->Zones[Zone].Type;
}

Boolean_t SetZoneIndicies(DataSet_s *DataSet, int32_t Zone, int32_t IMax, int32_t JMax,
                          int32_t KMax) {
  if (!IsZoneEnabled(DataSet, Zone)) {
    ReportError("SetZoneIndicies() for invalid zone");
    return false;
  }
  ZoneSpec_t &zone = DataSet->Zones[Zone];
  if (!ZoneSizesAllowed(IMax, JMax, KMax, zone.Type)) {
    ReportError(ZoneSizeMessage);
    return false;
  }
  // Only the description and the blocks change. Value arrays and node map stay as they are, so
  // fitting them to the new sizes is up to the caller.
  zone.IMax = IMax;
  zone.JMax = JMax;
  zone.KMax = KMax;
  SetupZoneBlocks(DataSet, Zone);
  return true;
}

Boolean_t GetZoneIndicies(const DataSet_s *DataSet, int32_t Zone, int32_t *IMax, int32_t *JMax,
                          int32_t *KMax) {
  if (!IsZoneEnabled(DataSet, Zone)) {
    ReportError("GetZoneIndicies() for invalid zone");
    return false;
  }
  const ZoneSpec_t &zone = DataSet->Zones[Zone];
  // Each output may be null when it is not wanted; for an invalid zone none of them is written.
  if (IMax)
    *IMax = zone.IMax;
  if (JMax)
    *JMax = zone.JMax;
  if (KMax)
    *KMax = zone.KMax;
  return true;
}

// ---- Per-zone tables -----------------------------------------------------------

void SetFieldDataPtr(DataSet_s *DataSet, int32_t Zone, int32_t Var, FieldData_pa FieldData) {
  // Storing overwrites the old handle without freeing it, and from then on the data set owns the
  // new one. If the zone or variable is not enabled, or the handle is null, nothing is stored and
  // the caller gets no sign of it.
  if (FieldData && IsZoneEnabled(DataSet, Zone) && IsVarEnabled(DataSet, Var))
    FieldEntry(DataSet, Zone, Var) = FieldData;
}

void ClearFieldDataPtr(DataSet_s *DataSet, int32_t Zone, int32_t Var) {
  // Forgets the handle without freeing it, for an array whose ownership goes elsewhere.
  if (IsZoneEnabled(DataSet, Zone) && IsVarEnabled(DataSet, Var))
    FieldEntry(DataSet, Zone, Var) = nullptr;
}

FieldData_pa GetFieldDataPtr(const DataSet_s *DataSet, int32_t Zone, int32_t Var) {
  if (!IsZoneEnabled(DataSet, Zone) || !IsVarEnabled(DataSet, Var))
    return nullptr;
  return DataSet->FieldDataTable[FieldIndex(DataSet, Zone, Var)];
}

Boolean_t GetFieldDataRawPtr(const DataSet_s *DataSet, int32_t Zone, int32_t Var, void **Values,
                             FieldDataType_e *Type) {
  FieldData_pa fieldData = GetFieldDataPtr(DataSet, Zone, Var);
  if (Values)
    *Values = fieldData ? GetFieldDataValuesPtr(fieldData) : nullptr;
  if (Type)
    *Type = GetFieldDataType(fieldData);
  return fieldData != nullptr;
}

void SetZoneWorkArray(DataSet_s *DataSet, int32_t Zone, int32_t N, FieldData_pa FieldData) {
  if (FieldData && IsZoneEnabled(DataSet, Zone) && N >= 0 && N < NumZoneWorkArrays)
    WorkEntry(DataSet, Zone, N) = FieldData;
}

void ClearZoneWorkArray(DataSet_s *DataSet, int32_t Zone, int32_t N) {
  if (IsZoneEnabled(DataSet, Zone) && N >= 0 && N < NumZoneWorkArrays)
    WorkEntry(DataSet, Zone, N) = nullptr;
}

void FreeZoneWorkArray(DataSet_s *DataSet, int32_t Zone, int32_t N) {
  // Unlike ClearZoneWorkArray, this releases the array itself.
  if (IsZoneEnabled(DataSet, Zone) && N >= 0 && N < NumZoneWorkArrays)
    DeallocPtr(&WorkEntry(DataSet, Zone, N));
}

FieldData_pa GetZoneWorkArray(const DataSet_s *DataSet, int32_t Zone, int32_t N) {
  if (!IsZoneEnabled(DataSet, Zone) || N < 0 || N >= NumZoneWorkArrays)
    return nullptr;
  return DataSet->ZoneWorkArrays[size_t(Zone) * NumZoneWorkArrays + size_t(N)];
}

namespace {
Boolean_t IsFiniteElementZone(const DataSet_s *DataSet, int32_t Zone) {
  // The setter, getter and clearer of node maps all go through this test, so an ordered zone is
  // neither given a node map nor asked for one.
  return IsZoneEnabled(DataSet, Zone) && DataSet->Zones[Zone].Type != ZoneType_Ordered;
}
} // namespace

void SetZoneNodeMap(DataSet_s *DataSet, int32_t Zone, NodeMap_pa NodeMap) {
  if (NodeMap && IsFiniteElementZone(DataSet, Zone))
    DataSet->NodeMaps[Zone] = NodeMap;
}

void ClearZoneNodeMap(DataSet_s *DataSet, int32_t Zone) {
  if (IsFiniteElementZone(DataSet, Zone))
    DataSet->NodeMaps[Zone] = nullptr;
}

NodeMap_pa GetZoneNodeMap(const DataSet_s *DataSet, int32_t Zone) {
  if (!IsFiniteElementZone(DataSet, Zone))
    return nullptr;
  return DataSet->NodeMaps[Zone];
}

Boolean_t GetZoneNodeMapRawPtr(const DataSet_s *DataSet, int32_t Zone, int32_t **Nodes) {
  // For an ordered zone, a disabled zone or one without a node map, *Nodes becomes null and the
  // result FALSE.
  NodeMap_pa nodeMap = GetZoneNodeMap(DataSet, Zone);
  if (Nodes)
    *Nodes = nodeMap ? GetNodeMapNodesPtr(nodeMap) : nullptr;
  return nodeMap != nullptr;
}

// ---- Variable slots ----------------------------------------------------------

Boolean_t AddVarToDataSet(DataSet_s *DataSet, int32_t Var, const char *Name, Boolean_t ShowErr) {
  if (!DataSet || Var < 0)
    return false;
  if (!ExpandDataSet(DataSet, DataSet->NumZones, Var + 1, ShowErr))
    return false;
  // Frees the values and name of an earlier variable in this slot, so the new one starts without
  // data in every zone.
  RemoveVarFromDataSet(DataSet, Var);
  if (!AddToSet(DataSet->EnabledVars, Var, ShowErr))
    return false;
  if (!SetVarName(DataSet, Var, Name)) {
    if (ShowErr)
      ReportError("out of space trying to malloc string");
    // Takes the variable out of the set again, so a failed call leaves no enabled slot without a
    // name.
    RemoveVarFromDataSet(DataSet, Var);
    return false;
  }
  DataSet->NumVars = static_cast<int16_t>(std::max<int32_t>(DataSet->NumVars, Var + 1));
  return true;
}

void RemoveVarFromDataSet(DataSet_s *DataSet, int32_t Var) {
  if (!IsVarEnabled(DataSet, Var))
    return;
  // The entry is emptied but stays in the list, so the names of later variables keep their index.
  // PackVarSlot is what closes the gap.
  if (DataSet->VarNames && Var < StringListCount(DataSet->VarNames))
    StringListSetString(DataSet->VarNames, Var, nullptr);
  for (int32_t z = 0; z < DataSet->NumZones; ++z)
    DeallocPtr(&FieldEntry(DataSet, z, Var));
  RemoveFromSet(DataSet->EnabledVars, Var);
  // As for zones, removing the last variable also drops the holes below it.
  if (DataSet->NumVars == Var + 1)
    DataSet->NumVars = CountUpToLastMember(DataSet->EnabledVars);
}

Boolean_t SetVarName(DataSet_s *DataSet, int32_t Var, const char *Name) {
  if (!DataSet || Var < 0 || Var >= MaxDataSetVars)
    return false;
  // The list is made when the first name is stored. The variable need not be enabled; only its
  // number is checked against the limit.
  if (!DataSet->VarNames) {
    DataSet->VarNames = StringListAlloc();
    if (!DataSet->VarNames)
      return false;
  }
  char *trimmed = nullptr;
  if (!StoreTrimmedName(&trimmed, Name, MaxZoneVarNameLength))
    return false;
  // The trimmed string is a temporary of this call and is freed on return, whether or not storing
  // it succeeds.
  UniqueHeapString owner(trimmed);
  return StringListSetString(DataSet->VarNames, Var, trimmed);
}

char *GetVarName(const DataSet_s *DataSet, int32_t Var) {
  if (!IsVarEnabled(DataSet, Var) || !DataSet->VarNames)
    return nullptr;
  // The string belongs to the caller, who has to free it, unlike the one from GetZoneName.
  return StringListGetString(DataSet->VarNames, Var);
}

Boolean_t VerifyStoredValues(const StoredValueCheck &Check, const DataSet_s *DataSet) {
  if (Check.Passed())
    return true;
  // The name is looked up only after a failed check. A negative variable number, or a missing data
  // set, passes on a null name.
  UniqueHeapString name(DataSet && Check.Var() >= 0 ? GetVarName(DataSet, Check.Var()) : nullptr);
  return Check.Verify(name.get());
}

// ---- Zone descriptions ------------------------------------------------------

void InitZoneSpec(ZoneSpec_t *ZoneSpec) {
  if (ZoneSpec)
    *ZoneSpec = ZoneSpec_t{};
}

ZoneSpec_t *AllocZoneSpecArray(int32_t Count) {
  if (Count <= 0)
    return nullptr;
  // Taken from malloc because FreeZoneSpecArray gives it back with free. The descriptions are
  // therefore constructed separately, which gives each one its default values.
  auto *array = static_cast<ZoneSpec_t *>(std::malloc(size_t(Count) * sizeof(ZoneSpec_t)));
  if (!array)
    return nullptr;
  std::uninitialized_value_construct_n(array, Count);
  return array;
}

void FreeZoneSpecArray(ZoneSpec_t **Array, int32_t Count, Boolean_t FreeNames) {
  if (!Array || !*Array)
    return;
  // Names are freed only on request; pass FALSE when they belong to someone else, such as a data
  // set that took them over.
  if (FreeNames)
    for (int32_t i = 0; i < Count; ++i)
      std::free((*Array)[i].Name);
  std::free(*Array);
  *Array = nullptr;
}

void FreeCustomLabelLists(int32_t Count, StringList_pa *Lists) {
  if (!Lists)
    return;
  // Empties the lists only. The array holding them stays with the caller; in the destructor it is
  // a member of the data set.
  for (int32_t i = 0; i < Count; ++i)
    StringListDealloc(&Lists[i]);
}
