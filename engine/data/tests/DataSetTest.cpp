// Data sets: a new record, capacity growth and its limit, zone and variable
// slots with holes and packing, compaction, the sub-block partition of
// ordered and finite-element zones, the zone queries and their messages,
// the per-zone tables, load information, and appending one data set to
// another (and the refusals that leave both unchanged).
#include "engine/data/DataSet.h"

#include "DataFileKit.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSetAppend.h"
#include "engine/data/Lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Members = std::vector<int32_t>;
using Texts = std::vector<std::string>;

// Passing BAD_SET_VALUE starts the walk before the first member, and getting it back ends the
// walk, so an empty set gives an empty list. The tests compare the result with lists in ascending
// order.
Members MembersOf(const Set_s *set) {
  Members members;
  for (int32_t m = GetNextMember(set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(set, m))
    members.push_back(m);
  return members;
}

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed allocation is only
// recorded here. The caller still gets the empty pointer and would dereference it.
UniqueDataSet NewDataSet() {
  UniqueDataSet dataSet(AllocDataSet("Title", true));
  EXPECT_TRUE(dataSet);
  return dataSet;
}

using datakit::Ordered;

// The three sizes change meaning for these types: IMax holds the nodes, JMax the elements and KMax
// the nodes of one element. The spec only points at the name, so that string must live until the
// zone has been added.
ZoneSpec_t FiniteElement(const char *name, ZoneType_e type, int32_t nodes, int32_t elements) {
  ZoneSpec_t spec;
  spec.Name = const_cast<char *>(name);
  spec.Type = type;
  spec.IMax = nodes;
  spec.JMax = elements;
  spec.KMax = GetPtsPerElement(type);
  return spec;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
// without the zone. The zone number in the message tells which call failed.
void AddZone(DataSet_s *dataSet, int32_t zone, const ZoneSpec_t &spec) {
  ASSERT_TRUE(AddZoneToDataSet(dataSet, zone, &spec, true)) << zone;
}

// Gives every variable of the zone that has no array yet an array of the
// zone's points, each value zone * 100 + var.
void FillZone(DataSet_s *dataSet, int32_t zone) {
  // For a finite-element zone this is the number of nodes, not nodes times elements, so the arrays
  // made below fit both kinds of zone.
  int32_t points = int32_t(GetZoneNumPoints(&dataSet->Zones[zone]));
  for (int32_t v = 0; v < dataSet->NumVars; ++v) {
    // Skipping filled variables lets a test add a variable later and call this again: only the new
    // one gets an array, and handles taken earlier stay valid.
    if (!IsVarEnabled(dataSet, v) || GetFieldDataPtr(dataSet, zone, v))
      continue;
    FieldData_pa values = AllocFieldData(points, FieldDataType_Double, true);
    ASSERT_TRUE(values);
    for (int32_t i = 0; i < points; ++i)
      SetFieldDataValue(values, i, zone * 100 + v);
    // From here the data set owns the array, so neither this helper nor the tests free it.
    SetFieldDataPtr(dataSet, zone, v, values);
  }
}

// A missing array reads as -1, which cannot be mistaken for data: FillZone writes zone * 100 +
// var, which is never negative.
double FirstValue(const DataSet_s *dataSet, int32_t zone, int32_t var) {
  FieldData_pa values = GetFieldDataPtr(dataSet, zone, var);
  return values ? GetFieldDataValue(values, 0) : -1;
}

// A null name becomes "(null)" because a std::string must not be built from a null pointer. The
// pointer from GetZoneName is only borrowed and is not freed here.
std::string ZoneName(const DataSet_s *dataSet, int32_t zone) {
  const char *name = GetZoneName(dataSet, zone);
  return name ? name : "(null)";
}

// Unlike GetZoneName, GetVarName hands out a heap string that the caller owns, so it is held in a
// UniqueHeapString and copied before that is freed.
std::string VarName(const DataSet_s *dataSet, int32_t var) {
  UniqueHeapString name(GetVarName(dataSet, var));
  return name ? name.get() : "(null)";
}

// The lock and the current zone live outside any data set, since the reset takes no argument.
// Resetting on both sides keeps a test from inheriting them and from leaving them changed for the
// next one.
class DataSetTest : public ::testing::Test {
protected:
  void SetUp() override { ResetLockAndCurZone(); }
  void TearDown() override { ResetLockAndCurZone(); }
};

// ---- Record and capacity ---------------------------------------------------------

TEST_F(DataSetTest, NewDataSetIsEmptyWithUnitCapacities) {
  UniqueDataSet dataSet = NewDataSet();
  EXPECT_STREQ(dataSet->Title, "Title");
  EXPECT_EQ(dataSet->NumZones, 0);
  EXPECT_EQ(dataSet->NumVars, 0);
  // The capacities start at 1 while the counts are 0, so growth by doubling has a value to start
  // from: 1, 2, 4, 8.
  EXPECT_EQ(dataSet->ZoneCapacity, 1);
  EXPECT_EQ(dataSet->VarCapacity, 1);
  EXPECT_TRUE(dataSet->RangesStale);
  EXPECT_FALSE(dataSet->RequiresSaving);
  EXPECT_EQ(dataSet->IJKSkip[2], 1);
  EXPECT_EQ(dataSet->LastRangeVars[6], -1);
  EXPECT_TRUE(IsEmpty(dataSet->EnabledZones));
  EXPECT_EQ(dataSet->VarNames, nullptr);
  EXPECT_EQ(dataSet->LoadInfo.VarLoadMode, VarLoadMode_ByName);
  EXPECT_TRUE(dataSet->LoadInfo.IncludeData);
  EXPECT_FALSE(dataSet->LoadInfo.CollapseZonesAndVars);
  EXPECT_EQ(dataSet->LoadInfo.FileList, nullptr);

  // A data set without a title is valid and keeps a null Title, not an empty string.
  UniqueDataSet untitled(AllocDataSet(nullptr, true));
  EXPECT_EQ(untitled->Title, nullptr);
}

TEST_F(DataSetTest, AddingZone5ToAnEmptyDataSetLeavesHoles0To4) {
  UniqueDataSet dataSet = NewDataSet();
  AddZone(dataSet.get(), 5, Ordered("five", 2, 2, 1));
  // Zone 5 needs six slots, and doubling from 1 passes 2 and 4 before it reaches 8.
  EXPECT_EQ(dataSet->ZoneCapacity, 8);
  // NumZones is one past the highest existing zone, not the number of zones that exist. Loops up
  // to it must therefore test IsZoneEnabled for each slot.
  EXPECT_EQ(dataSet->NumZones, 6);
  EXPECT_EQ(MembersOf(dataSet->EnabledZones), Members{5});
  for (int32_t z = 0; z < 5; ++z)
    EXPECT_FALSE(IsZoneEnabled(dataSet.get(), z)) << z;
  EXPECT_EQ(ZoneName(dataSet.get(), 5), "five");
}

TEST_F(DataSetTest, CapacitiesDoubleUpToTheLimit) {
  struct Row {
    // The From values are the capacities set up before the call under test, and the Needed values
    // are what that call asks for.
    int32_t FromZones, NeededZones, FromVars, NeededVars;
    int32_t ZoneCapacity, VarCapacity; // 0: refused
    const char *Message;
  };
  // Doubling stops at 32700: from 16384 the next step would be 32768, so the capacity becomes
  // 32700 instead. A request for exactly 32700 is granted, while 32701 zones or variables are
  // refused.
  const Row rows[] = {
      {1, 6, 1, 1, 8, 1, nullptr},
      {1, 1, 1, 3, 1, 4, nullptr},
      {16384, 20000, 1, 1, 32700, 1, nullptr},
      {1, 32700, 1, 1, 32700, 1, nullptr},
      {1, 32701, 1, 1, 0, 0, "Internal dataset overflow"},
      {1, 1, 1, 32701, 0, 0, "Internal dataset overflow"},
  };
  for (const Row &row : rows) {
    UniqueDataSet dataSet = NewDataSet();
    // This brings the new data set to the row's starting capacity. It lands there exactly because
    // the From values, 1 and 16384, are powers of two; the next line checks this for the zones.
    ASSERT_TRUE(ExpandDataSet(dataSet.get(), row.FromZones, row.FromVars, true));
    ASSERT_EQ(dataSet->ZoneCapacity, row.FromZones);
    // The recorder starts after the setup call, so it holds only the messages of the expansion
    // under test.
    MessageRecorder recorder;
    const Boolean_t ok = ExpandDataSet(dataSet.get(), row.NeededZones, row.NeededVars, true);
    SCOPED_TRACE(row.NeededZones);
    if (!row.ZoneCapacity) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(recorder.Texts(), Texts{row.Message});
      // A refused expansion leaves the old capacity in place, so the data set can still be used.
      EXPECT_EQ(dataSet->ZoneCapacity, row.FromZones);
      continue;
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_EQ(dataSet->ZoneCapacity, row.ZoneCapacity);
    EXPECT_EQ(dataSet->VarCapacity, row.VarCapacity);
    EXPECT_EQ(dataSet->Zones.size(), size_t(row.ZoneCapacity));
    // The table is one flat array with a row of VarCapacity entries for each zone, so variable v
    // of zone z is at z * VarCapacity + v. Growing VarCapacity therefore moves the entries of
    // every zone but the first.
    EXPECT_EQ(dataSet->FieldDataTable.size(), size_t(row.ZoneCapacity) * row.VarCapacity);
  }
}

TEST_F(DataSetTest, ExpansionErrorsAreSilentWithoutShowErr) {
  MessageRecorder recorder;
  UniqueDataSet dataSet = NewDataSet();
  // The last argument only decides whether a message appears. The request above the limit and the
  // null data set fail either way, and the caller must look at the result.
  EXPECT_FALSE(ExpandDataSet(dataSet.get(), 40000, 1, false));
  EXPECT_FALSE(ExpandDataSet(nullptr, 1, 1, false));
  EXPECT_TRUE(recorder.Texts().empty());
  EXPECT_FALSE(ExpandDataSet(nullptr, 1, 1, true));
  EXPECT_EQ(recorder.Texts(), Texts{"Null dataset expand"});
}

TEST_F(DataSetTest, ExpansionKeepsEveryHandleInItsZoneAndVariable) {
  UniqueDataSet dataSet = NewDataSet();
  AddVarToDataSet(dataSet.get(), 0, "X", true);
  AddZone(dataSet.get(), 0, Ordered("a", 3, 1, 1));
  AddZone(dataSet.get(), 1, FiniteElement("b", ZoneType_FEQuad, 4, 1));
  FillZone(dataSet.get(), 0);
  FillZone(dataSet.get(), 1);
  // The node map and the work array are compared as handles after the growth, so expansion has to
  // carry the same pointers over and may not make copies.
  NodeMap_pa nodeMap = AllocNodeMap(1, ZoneType_FEQuad, NodeMapStorageKind, true);
  SetZoneNodeMap(dataSet.get(), 1, nodeMap);
  FieldData_pa work = AllocFieldData(4, FieldDataType_Float, true);
  SetZoneWorkArray(dataSet.get(), 1, 6, work);

  // Variables 1..4 re-index the whole value table.
  for (int32_t v = 1; v < 5; ++v)
    ASSERT_TRUE(AddVarToDataSet(dataSet.get(), v, "V", true));
  // Five variables took VarCapacity from 1 to 8, and this third zone takes ZoneCapacity from 2 to
  // 4. The value of zone 1, variable 0 was at index 1 of the table when rows had one entry, and is
  // now at index 8.
  AddZone(dataSet.get(), 2, Ordered("c", 1, 1, 1));
  EXPECT_EQ(dataSet->VarCapacity, 8);
  EXPECT_EQ(dataSet->ZoneCapacity, 4);
  EXPECT_EQ(FirstValue(dataSet.get(), 0, 0), 0);
  EXPECT_EQ(FirstValue(dataSet.get(), 1, 0), 100);
  // Variable 3 was added after the zones were filled, so its entry must be null and not a pointer
  // left over from the old row layout.
  EXPECT_EQ(GetFieldDataPtr(dataSet.get(), 1, 3), nullptr);
  EXPECT_EQ(GetZoneNodeMap(dataSet.get(), 1), nodeMap);
  EXPECT_EQ(GetZoneWorkArray(dataSet.get(), 1, 6), work);
  EXPECT_EQ(ZoneName(dataSet.get(), 1), "b");
}

TEST_F(DataSetTest, TitleKeepsAtMost256Characters) {
  char *title = nullptr;
  // The title pointer starts as null and is replaced by each call. Titles are cut to 256
  // characters but not trimmed: the blanks around "short" stay, whereas zone and variable names
  // lose theirs.
  ASSERT_TRUE(SetDataSetTitle(&title, std::string(300, 't').c_str()));
  EXPECT_EQ(std::string(title), std::string(256, 't'));
  ASSERT_TRUE(SetDataSetTitle(&title, "  short "));
  EXPECT_STREQ(title, "  short ");
  // Outside a data set the title belongs to the caller, who has to free it.
  std::free(title);
}

// ---- Zone slots -------------------------------------------------------------------

// Zones 0, 2, 3, 4 of 1 x 1 x 1 points, zone 1 a hole; two variables, every
// zone filled with values.
UniqueDataSet DataSetWithHole() {
  // The variables come before the zones because FillZone only makes arrays for variables that
  // exist at the time of the call.
  UniqueDataSet dataSet = NewDataSet();
  AddVarToDataSet(dataSet.get(), 0, "X", true);
  AddVarToDataSet(dataSet.get(), 1, "Y", true);
  // The names are indexed by zone number, so the entry for the hole keeps the others in step
  // though it is not used.
  const char *names[] = {"z0", "z1", "z2", "z3", "z4"};
  for (int32_t z : {0, 2, 3, 4}) {
    AddZone(dataSet.get(), z, Ordered(names[z], 1, 1, 1));
    FillZone(dataSet.get(), z);
  }
  return dataSet;
}

TEST_F(DataSetTest, RemovingTheHighestZoneDropsNumZonesToTheNextExistingOne) {
  UniqueDataSet dataSet = DataSetWithHole();
  RemoveZoneFromDataSet(dataSet.get(), 4, false);
  RemoveZoneFromDataSet(dataSet.get(), 3, false);
  // NumZones was 3 before this call. With zone 2 gone, the slot below it is the hole at 1, so the
  // count skips that too and falls to 1, one past zone 0.
  RemoveZoneFromDataSet(dataSet.get(), 2, false);
  EXPECT_EQ(dataSet->NumZones, 1);
  RemoveZoneFromDataSet(dataSet.get(), 0, false);
  EXPECT_EQ(dataSet->NumZones, 0);
  RemoveZoneFromDataSet(dataSet.get(), 0, false); // no such zone: nothing
  EXPECT_EQ(dataSet->NumZones, 0);
}

TEST_F(DataSetTest, RemovingAMiddleZoneWithoutPackingLeavesAHole) {
  UniqueDataSet dataSet = DataSetWithHole();
  RemoveZoneFromDataSet(dataSet.get(), 2, false);
  // Zone 4 is still the highest zone, so the count does not change when a zone below it goes.
  EXPECT_EQ(dataSet->NumZones, 5);
  EXPECT_EQ(MembersOf(dataSet->EnabledZones), (Members{0, 3, 4}));
  // This is the first entry in the row of zone 2. It is read from the table itself, so a pointer
  // left behind in the emptied slot would show.
  EXPECT_EQ(dataSet->FieldDataTable[2 * dataSet->VarCapacity], nullptr);
  EXPECT_EQ(dataSet->Zones[2].Name, nullptr);
  EXPECT_EQ(FirstValue(dataSet.get(), 3, 1), 301);
}

TEST_F(DataSetTest, RemovingWithPackingMovesHigherZonesDownWithTheirData) {
  UniqueDataSet dataSet = DataSetWithHole();
  NodeMap_pa nodeMap = AllocNodeMap(1, ZoneType_FETriangle, NodeMapStorageKind, true);
  AddZone(dataSet.get(), 5, FiniteElement("fe", ZoneType_FETriangle, 3, 1));
  SetZoneNodeMap(dataSet.get(), 5, nodeMap);
  FieldData_pa work = AllocFieldData(1, FieldDataType_Float, true);
  // The work array on zone 4 and the node map on zone 5 are marks for two separate tables. Each
  // has to move down one slot together with its zone, to zones 3 and 4.
  SetZoneWorkArray(dataSet.get(), 4, 2, work);

  RemoveZoneFromDataSet(dataSet.get(), 2, true);
  EXPECT_EQ(dataSet->NumZones, 5);
  // The hole at 1 stays; 3, 4, 5 became 2, 3, 4.
  EXPECT_EQ(MembersOf(dataSet->EnabledZones), (Members{0, 2, 3, 4}));
  EXPECT_EQ(ZoneName(dataSet.get(), 2), "z3");
  // 301 is what FillZone wrote for zone 3, variable 1. Finding it under zone 2 shows that the
  // values moved and were not made anew for the new number.
  EXPECT_EQ(FirstValue(dataSet.get(), 2, 1), 301);
  EXPECT_EQ(GetZoneWorkArray(dataSet.get(), 3, 2), work);
  EXPECT_EQ(GetZoneType(dataSet.get(), 4), ZoneType_FETriangle);
  EXPECT_EQ(GetZoneNodeMap(dataSet.get(), 4), nodeMap);
  // The slot freed at the end holds nothing.
  EXPECT_EQ(dataSet->Zones[5].Name, nullptr);
  EXPECT_EQ(dataSet->NodeMaps[5], nullptr);
  EXPECT_EQ(dataSet->FieldDataTable[5 * dataSet->VarCapacity], nullptr);
}

TEST_F(DataSetTest, CompactingRemovesZoneAndVariableHoles) {
  UniqueDataSet dataSet = NewDataSet();
  AddVarToDataSet(dataSet.get(), 0, "X", true);
  AddVarToDataSet(dataSet.get(), 2, "Z", true);
  AddVarToDataSet(dataSet.get(), 4, "W", true);
  AddZone(dataSet.get(), 1, Ordered("one", 1, 1, 1));
  AddZone(dataSet.get(), 3, Ordered("three", 1, 1, 1));
  FillZone(dataSet.get(), 1);
  FillZone(dataSet.get(), 3);

  // Both kinds of hole close and the order is kept: zones 1 and 3 become 0 and 1, and variables 0,
  // 2 and 4 become 0, 1 and 2.
  ASSERT_TRUE(CompactDataSet(dataSet.get()));
  EXPECT_EQ(dataSet->NumZones, 2);
  EXPECT_EQ(dataSet->NumVars, 3);
  EXPECT_EQ(MembersOf(dataSet->EnabledZones), (Members{0, 1}));
  EXPECT_EQ(MembersOf(dataSet->EnabledVars), (Members{0, 1, 2}));
  EXPECT_EQ(ZoneName(dataSet.get(), 0), "one");
  EXPECT_EQ(ZoneName(dataSet.get(), 1), "three");
  EXPECT_EQ(VarName(dataSet.get(), 1), "Z");
  EXPECT_EQ(VarName(dataSet.get(), 2), "W");
  // The values still carry their old numbers: 102 was written for zone 1, variable 2, and 304
  // below for zone 3, variable 4.
  EXPECT_EQ(FirstValue(dataSet.get(), 0, 1), 102);
  EXPECT_EQ(FirstValue(dataSet.get(), 1, 2), 304);
  EXPECT_EQ(dataSet->FieldDataTable[0 * dataSet->VarCapacity + 3], nullptr);
  EXPECT_FALSE(CompactDataSet(nullptr));
}

TEST_F(DataSetTest, ZoneQueriesOnMissingZonesReportTheirMessage) {
  UniqueDataSet dataSet = DataSetWithHole();
  int32_t iMax = 0;
  struct Row {
    // Wrapping each query in a function lets calls with different arguments and results share one
    // table. Each call checks its own fallback result, and the loop checks the message.
    std::function<void()> Call;
    const char *Message;
  };
  // The rows cover a hole, a number past the end, a negative number and a null data set.
  // GetZoneType falls back to ZoneType_Ordered, so its result alone cannot tell a missing zone
  // from an ordered one.
  const Row rows[] = {
      {[&] { EXPECT_EQ(GetZoneName(dataSet.get(), 1), nullptr); },
       "GetZoneName() for invalid zone"},
      {[&] { EXPECT_EQ(GetZoneType(dataSet.get(), 9), ZoneType_Ordered); },
       "GetZoneType() for invalid zone"},
      {[&] { EXPECT_FALSE(SetZoneIndicies(dataSet.get(), -1, 2, 2, 2)); },
       "SetZoneIndicies() for invalid zone"},
      {[&] { EXPECT_FALSE(GetZoneIndicies(nullptr, 0, &iMax, nullptr, nullptr)); },
       "GetZoneIndicies() for invalid zone"},
  };
  for (const Row &row : rows) {
    MessageRecorder recorder;
    row.Call();
    EXPECT_EQ(recorder.Texts(), Texts{row.Message});
  }
}

TEST_F(DataSetTest, AddingAnExistingZoneReplacesItAndFreesItsData) {
  UniqueDataSet dataSet = DataSetWithHole();
  AddZone(dataSet.get(), 4, Ordered("again", 3, 1, 1));
  // The slot was already in use, so NumZones stays at 5. The old arrays are not kept for the new
  // zone: they held one point and it has three.
  EXPECT_EQ(dataSet->NumZones, 5);
  EXPECT_EQ(GetFieldDataPtr(dataSet.get(), 4, 0), nullptr);
  EXPECT_EQ(ZoneName(dataSet.get(), 4), "again");
  EXPECT_EQ(dataSet->Zones[4].IMax, 3);
}

TEST_F(DataSetTest, ZoneSizesAreStoredAndRead) {
  UniqueDataSet dataSet = DataSetWithHole();
  ASSERT_TRUE(SetZoneIndicies(dataSet.get(), 3, 4, 5, 6));
  int32_t iMax = 0, kMax = 0;
  // Each output pointer may be null when the caller does not need that size, as for J here.
  ASSERT_TRUE(GetZoneIndicies(dataSet.get(), 3, &iMax, nullptr, &kMax));
  EXPECT_EQ(iMax, 4);
  EXPECT_EQ(kMax, 6);
  EXPECT_EQ(GetZoneNumPoints(&dataSet->Zones[3]), 120);
}

TEST_F(DataSetTest, ZonesOfMoreThanTheIndexLimitOfPointsAreRefused) {
  UniqueDataSet dataSet = DataSetWithHole();
  MessageRecorder recorder;
  // 100000 * 100000 is 10,000,000,000 points, far above the limit and more than 32 bits can hold.
  ZoneSpec_t huge = Ordered("huge", 100000, 100000, 1);
  EXPECT_FALSE(AddZoneToDataSet(dataSet.get(), 5, &huge, true));
  ZoneSpec_t negative = Ordered("negative", -2, 3, 1);
  // Negative sizes are refused as well. With the last argument false no message appears, which is
  // why three refusals leave only two texts below.
  EXPECT_FALSE(AddZoneToDataSet(dataSet.get(), 5, &negative, false));
  // 65536 * 65536 is 2 to the power 32, which would wrap to 0 in 32-bit arithmetic and pass as
  // small. The product has to be formed in a wider type before it is compared.
  EXPECT_FALSE(SetZoneIndicies(dataSet.get(), 3, 65536, 65536, 1));
  EXPECT_EQ(recorder.Texts(), (Texts{"Zone dimensions exceed the limit of 2147483646 points.",
                                     "Zone dimensions exceed the limit of 2147483646 points."}));
  // The refused calls changed nothing: no zone 5 was added, and zone 3 kept its old size.
  EXPECT_EQ(dataSet->NumZones, 5);
  EXPECT_EQ(dataSet->Zones[3].IMax, 1);

  // A finite-element zone counts its nodes only.
  ZoneSpec_t bigElements = FiniteElement("fe", ZoneType_FEQuad, 100000, 200000);
  // Only the 100000 nodes are held against the limit. Multiplied by the 200000 elements the size
  // would be refused.
  EXPECT_TRUE(AddZoneToDataSet(dataSet.get(), 5, &bigElements, true));
  ZoneSpec_t atLimit = Ordered("limit", 2147483646, 1, 1);
  // The limit itself is allowed. Adding a zone makes no value arrays, so this costs no memory for
  // its two thousand million points.
  EXPECT_TRUE(AddZoneToDataSet(dataSet.get(), 6, &atLimit, true));
}

TEST_F(DataSetTest, ZoneAndVariableNamesAreTrimmedAndCutTo64Characters) {
  UniqueDataSet dataSet = NewDataSet();
  const std::string longName = "  " + std::string(70, 'n') + "  ";
  ZoneSpec_t spec = Ordered(longName.c_str(), 1, 1, 1);
  AddZone(dataSet.get(), 0, spec);
  // Trimming comes before cutting. Cutting first would keep the two leading blanks among the 64
  // characters and leave only 62 letters.
  EXPECT_EQ(ZoneName(dataSet.get(), 0), std::string(64, 'n'));
  ASSERT_TRUE(AddVarToDataSet(dataSet.get(), 3, "  Pressure \t", true));
  EXPECT_EQ(VarName(dataSet.get(), 3), "Pressure");
  // Naming variable 3 in a data set without variables extends the list to four entries. Entries 0
  // to 2 are null and stand for holes.
  EXPECT_EQ(StringListCount(dataSet->VarNames), 4);
  EXPECT_EQ(VarName(dataSet.get(), 1), "(null)"); // a hole
  ASSERT_TRUE(SetZoneName(dataSet.get(), 0, " renamed "));
  EXPECT_EQ(ZoneName(dataSet.get(), 0), "renamed");
  // Naming a zone that does not exist fails; it does not create the zone.
  EXPECT_FALSE(SetZoneName(dataSet.get(), 1, "hole"));
}

TEST_F(DataSetTest, RemovingVariablesFreesTheirArraysAndLowersNumVars) {
  UniqueDataSet dataSet = DataSetWithHole();
  AddVarToDataSet(dataSet.get(), 3, "W", true);
  // Zone 0 already has arrays for X and Y, so this call only adds one for variable 3. Variable 2
  // stays a hole.
  FillZone(dataSet.get(), 0);
  RemoveVarFromDataSet(dataSet.get(), 1);
  // Variable 3 is still the highest, so removing variable 1 only makes another hole. Once 3 is
  // removed as well, the count falls past the holes at 2 and 1 to a single variable.
  EXPECT_EQ(dataSet->NumVars, 4);
  EXPECT_EQ(GetFieldDataPtr(dataSet.get(), 0, 1), nullptr);
  EXPECT_EQ(VarName(dataSet.get(), 1), "(null)");
  EXPECT_EQ(dataSet->VarNames->Items[1], nullptr);
  RemoveVarFromDataSet(dataSet.get(), 3);
  EXPECT_EQ(dataSet->NumVars, 1);
  EXPECT_EQ(MembersOf(dataSet->EnabledVars), Members{0});
}

TEST_F(DataSetTest, PerZoneTablesCheckTheZoneAndTheZoneType) {
  UniqueDataSet dataSet = DataSetWithHole();
  AddZone(dataSet.get(), 5, FiniteElement("fe", ZoneType_FEBrick, 8, 1));
  // Two maps are needed because they end up with different owners. The data set takes this one,
  // while the ordered zone turns the other away, so the test has to free that one itself.
  NodeMap_pa nodeMap = AllocNodeMap(1, ZoneType_FEBrick, NodeMapStorageKind, true);
  NodeMap_pa unused = AllocNodeMap(1, ZoneType_FEBrick, NodeMapStorageKind, true);

  SetZoneNodeMap(dataSet.get(), 0, unused); // ordered zone: ignored
  EXPECT_EQ(GetZoneNodeMap(dataSet.get(), 0), nullptr);
  int32_t *nodes = nullptr;
  // A finite-element zone without a node map gives FALSE, so the caller must check the result
  // before using the pointer.
  EXPECT_FALSE(GetZoneNodeMapRawPtr(dataSet.get(), 5, &nodes));
  SetZoneNodeMap(dataSet.get(), 5, nodeMap);
  EXPECT_TRUE(GetZoneNodeMapRawPtr(dataSet.get(), 5, &nodes));
  EXPECT_EQ(nodes, GetNodeMapNodesPtr(nodeMap));
  // Clearing empties the slot but does not free the map, so the same handle can be set again two
  // lines below.
  ClearZoneNodeMap(dataSet.get(), 5);
  EXPECT_EQ(GetZoneNodeMap(dataSet.get(), 5), nullptr);
  SetZoneNodeMap(dataSet.get(), 5, nodeMap);
  SetZoneNodeMap(dataSet.get(), 5, nullptr); // NULL ignored
  EXPECT_EQ(GetZoneNodeMap(dataSet.get(), 5), nodeMap);
  DeallocPtr(&unused);

  EXPECT_EQ(GetZoneWorkArray(dataSet.get(), 0, 7), nullptr);
  FieldData_pa work = AllocFieldData(1, FieldDataType_Float, true);
  SetZoneWorkArray(dataSet.get(), 1, 0, work); // hole: ignored
  EXPECT_EQ(GetZoneWorkArray(dataSet.get(), 1, 0), nullptr);
  // The hole did not take the array, so it still belonged to the test and can be given to zone 0
  // now.
  SetZoneWorkArray(dataSet.get(), 0, 0, work);
  // Unlike the Clear calls, this frees the array too, so the test must not use or free its handle
  // afterwards.
  FreeZoneWorkArray(dataSet.get(), 0, 0);
  EXPECT_EQ(GetZoneWorkArray(dataSet.get(), 0, 0), nullptr);

  void *values = nullptr;
  FieldDataType_e type = FieldDataType_Reserved;
  EXPECT_TRUE(GetFieldDataRawPtr(dataSet.get(), 0, 1, &values, &type));
  EXPECT_EQ(type, FieldDataType_Double);
  EXPECT_EQ(values, GetFieldDataValuesPtr(GetFieldDataPtr(dataSet.get(), 0, 1)));
  // Variable 2 does not exist. The type is set to FieldDataType_Invalid even on failure, so the
  // Double left by the call before does not survive.
  EXPECT_FALSE(GetFieldDataRawPtr(dataSet.get(), 0, 2, &values, &type));
  EXPECT_EQ(type, FieldDataType_Invalid);

  // The handle must be taken before the slot is cleared. ClearFieldDataPtr only drops the table's
  // pointer, and without this copy nothing could free the array.
  FieldData_pa kept = GetFieldDataPtr(dataSet.get(), 0, 0);
  ClearFieldDataPtr(dataSet.get(), 0, 0);
  EXPECT_EQ(GetFieldDataPtr(dataSet.get(), 0, 0), nullptr);
  DeallocPtr(&kept);
}

// ---- Sub-blocks ----------------------------------------------------------------

struct BlockRange {
  int32_t Block;
  // Both ends are included, and they count cells from 0, not points: ten points have the cells 0
  // to 8. A direction with a single point has the range 0 to 0.
  int32_t IStart, IEnd, JStart, JEnd, KStart, KEnd;
};

std::vector<BlockRange> UsedBlocks(const DataSet_s *dataSet, int32_t zone) {
  const ZoneBlockInfo_t &b = dataSet->ZoneBlocks[zone];
  std::vector<BlockRange> used;
  // An IStart of -1 marks an unused block. Used blocks need not follow one another, as with 0, 3
  // and 6 for a zone two points wide, so the whole table is searched.
  for (int32_t i = 0; i < MaxZoneBlocks; ++i)
    if (b.IStart[i] != -1)
      used.push_back({i, b.IStart[i], b.IEnd[i], b.JStart[i], b.JEnd[i], b.KStart[i], b.KEnd[i]});
  return used;
}

// EXPECT_EQ on vectors of ranges needs this operator, and the one below lets a failure print the
// ranges in readable form.
bool operator==(const BlockRange &a, const BlockRange &b) {
  return a.Block == b.Block && a.IStart == b.IStart && a.IEnd == b.IEnd && a.JStart == b.JStart &&
         a.JEnd == b.JEnd && a.KStart == b.KStart && a.KEnd == b.KEnd;
}

std::ostream &operator<<(std::ostream &out, const BlockRange &r) {
  return out << "block " << r.Block << " I " << r.IStart << ".." << r.IEnd << " J " << r.JStart
             << ".." << r.JEnd << " K " << r.KStart << ".." << r.KEnd;
}

TEST_F(DataSetTest, OrderedZonesAreSplitIntoThirds) {
  struct Row {
    int32_t IMax, JMax, KMax;
    std::vector<BlockRange> Blocks;
  };
  // A third is the number of points divided by 3 and rounded down, and the last third runs to the
  // final cell. For 50 J points that is 16, which gives 0 to 15, 16 to 31 and 32 to 48, so the
  // last has one cell more.
  const Row rows[] = {
      // 100 points, one K layer: blocks 0..8.
      {10,
       10,
       1,
       {{0, 0, 2, 0, 2, 0, 0},
        {1, 3, 5, 0, 2, 0, 0},
        {2, 6, 8, 0, 2, 0, 0},
        {3, 0, 2, 3, 5, 0, 0},
        {4, 3, 5, 3, 5, 0, 0},
        {5, 6, 8, 3, 5, 0, 0},
        {6, 0, 2, 6, 8, 0, 0},
        {7, 3, 5, 6, 8, 0, 0},
        {8, 6, 8, 6, 8, 0, 0}}},
      // Two I points: the I thirds 1 and 2 are empty.
      {2, 50, 1, {{0, 0, 0, 0, 15, 0, 0}, {3, 0, 0, 16, 31, 0, 0}, {6, 0, 0, 32, 48, 0, 0}}},
      // One J line: only j3 = 0.
      {100, 1, 1, {{0, 0, 32, 0, 0, 0, 0}, {1, 33, 65, 0, 0, 0, 0}, {2, 66, 98, 0, 0, 0, 0}}},
      // At most 80 points: one block over every cell.
      {5, 4, 4, {{0, 0, 3, 0, 2, 0, 2}}},
      {80, 1, 1, {{0, 0, 78, 0, 0, 0, 0}}},
  };
  for (const Row &row : rows) {
    UniqueDataSet dataSet = NewDataSet();
    AddZone(dataSet.get(), 0, Ordered("z", row.IMax, row.JMax, row.KMax));
    EXPECT_EQ(UsedBlocks(dataSet.get(), 0), row.Blocks)
        << row.IMax << " x " << row.JMax << " x " << row.KMax;
  }
}

TEST_F(DataSetTest, KLayersOfBlocksNeedSixKPoints) {
  struct Row {
    int32_t KMax;
    std::vector<int32_t> KStarts, KEnds; // of the blocks 0, 9 and 18
  };
  // Thirds are taken from the points, not the cells. Nine K points give a length of 3, hence 0 to
  // 2, 3 to 5 and 6 to 7, where the last is shorter because the final cell is 7.
  const Row rows[] = {
      {5, {0}, {3}},             // K < 6: only the first layer
      {6, {0, 0, 0}, {4, 4, 4}}, // K = 6: three layers over the same range
      {9, {0, 3, 6}, {2, 5, 7}}, // K thirds, the last to the end
      {10, {0, 3, 6}, {2, 5, 8}},
  };
  for (const Row &row : rows) {
    UniqueDataSet dataSet = NewDataSet();
    AddZone(dataSet.get(), 0, Ordered("z", 10, 10, row.KMax));
    std::vector<int32_t> starts, ends;
    // Blocks 0, 9 and 18 are the first of their K layers. One block for each layer is enough, as
    // its K range stands for the layer.
    for (const BlockRange &range : UsedBlocks(dataSet.get(), 0))
      if (range.Block % 9 == 0) {
        starts.push_back(range.KStart);
        ends.push_back(range.KEnd);
      }
    EXPECT_EQ(starts, row.KStarts) << "KMax " << row.KMax;
    EXPECT_EQ(ends, row.KEnds) << "KMax " << row.KMax;
    EXPECT_EQ(UsedBlocks(dataSet.get(), 0).size(), row.KStarts.size() * 9) << "KMax " << row.KMax;
  }
}

TEST_F(DataSetTest, FiniteElementZonesSplitTheirElements) {
  struct Row {
    int32_t Elements;
    size_t UsedBlocks;
    int32_t LastStart, LastEnd;
  };
  // The number of elements decides: one block up to 80, nine from 81, 27 from 300. Each block
  // takes elements / blocks rounded down and the last takes the rest. For 1000 elements that is
  // 37, so block 26 starts at 26 * 37 = 962 and ends at 999.
  const Row rows[] = {
      {80, 1, 0, 79},      {81, 9, 72, 80},      {299, 9, 264, 298},
      {300, 27, 286, 299}, {1000, 27, 962, 999},
  };
  for (const Row &row : rows) {
    UniqueDataSet dataSet = NewDataSet();
    AddZone(dataSet.get(), 0, FiniteElement("fe", ZoneType_FEQuad, 10, row.Elements));
    std::vector<BlockRange> blocks = UsedBlocks(dataSet.get(), 0);
    // This must stop the test on a mismatch, since front() and back() below are undefined on an
    // empty vector.
    ASSERT_EQ(blocks.size(), row.UsedBlocks) << row.Elements;
    EXPECT_EQ(blocks.front().JStart, 0);
    EXPECT_EQ(blocks.back().JStart, row.LastStart) << row.Elements;
    EXPECT_EQ(blocks.back().JEnd, row.LastEnd) << row.Elements;
    // With the first start at 0 and the last end checked above, this shows that each element is in
    // exactly one block.
    for (size_t b = 1; b < blocks.size(); ++b)
      EXPECT_EQ(blocks[b].JStart, blocks[b - 1].JEnd + 1) << row.Elements;
  }
}

TEST_F(DataSetTest, ResizingAZoneSetsUpItsBlocksAgain) {
  UniqueDataSet dataSet = NewDataSet();
  AddZone(dataSet.get(), 0, Ordered("z", 10, 10, 1));
  ASSERT_TRUE(SetZoneIndicies(dataSet.get(), 0, 4, 4, 1));
  // 4 x 4 is 16 points, below the threshold, so one block remains. The other eight from the 10 x
  // 10 size must be marked unused again, or they would still describe cells that are gone.
  EXPECT_EQ(UsedBlocks(dataSet.get(), 0), (std::vector<BlockRange>{{0, 0, 2, 0, 2, 0, 0}}));
}

// ---- Load information --------------------------------------------------------

std::unique_ptr<LoadedFile_t> LoadedFile(const char *name, int16_t zones, int16_t vars) {
  auto file = std::make_unique<LoadedFile_t>();
  // The record gets its own heap copy of the name, so the caller's string need not outlive this
  // call.
  file->FileName = DupString(name);
  file->NumZones = zones;
  file->NumVars = vars;
  return file;
}

// Each file record owns the next one through Next, so the walk only borrows pointers. The names
// come out in list order, which the append tests rely on.
std::vector<std::string> FileNames(const DataSetLoadInfo_t &info) {
  std::vector<std::string> names;
  for (const LoadedFile_t *file = info.FileList.get(); file; file = file->Next.get())
    names.push_back(file->FileName ? file->FileName : "(null)");
  return names;
}

TEST_F(DataSetTest, FreeingLoadInfoDeletesTheConvertedFiles) {
  const std::string converted = testsupport::WriteFile(testsupport::ScratchPath("qza1"), "x");
  {
    DataSetLoadInfo_t info;
    info.FileList = LoadedFile("a.dat", 1, 1);
    info.FileList->ConvertedFileName = DupString(converted.c_str());
    // The second file has no converted file, so the release has to cope with a null name in the
    // list.
    info.FileList->Next = LoadedFile("b.plt", 1, 1);
    info.Instructions = StringListAlloc();
    info.ZonesToRead = AllocSet(false);
    info.VarLoadMode = VarLoadMode_ByPosition;
    FreeLoadInfo(&info);
    EXPECT_EQ(info.FileList, nullptr);
    EXPECT_EQ(info.Instructions, nullptr);
    EXPECT_EQ(info.ZonesToRead, nullptr);
    // Only what the load information owns is released. Plain settings such as the load mode keep
    // their values.
    EXPECT_EQ(info.VarLoadMode, VarLoadMode_ByPosition);
    EXPECT_FALSE(std::filesystem::exists(converted));
  }
  // Dropping a load information releases it in the same way.
  const std::string other = testsupport::WriteFile(testsupport::ScratchPath("qza2"), "x");
  {
    DataSetLoadInfo_t info;
    info.FileList = LoadedFile("a.dat", 1, 1);
    info.FileList->ConvertedFileName = DupString(other.c_str());
  }
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(DataSetTest, MarkingModifiedDropsTheReader) {
  UniqueDataSet dataSet = NewDataSet();
  dataSet->LoadInfo.ReaderNum = 3;
  dataSet->LoadInfo.Instructions = StringListAlloc();
  MarkDataSetModified(dataSet.get());
  EXPECT_TRUE(dataSet->RequiresSaving);
  EXPECT_EQ(dataSet->LoadInfo.ReaderNum, 0);
  EXPECT_EQ(dataSet->LoadInfo.Instructions, nullptr);
}

TEST_F(DataSetTest, ResetLoadInfoToFileNamesTheWrittenFileWithAllZonesAndVariables) {
  UniqueDataSet dataSet = DataSetWithHole();
  // Each field is set to something other than the expected result first, so a field that the reset
  // leaves alone shows up below.
  dataSet->LoadInfo.FileList = LoadedFile("old.dat", 2, 2);
  dataSet->LoadInfo.VarLoadMode = VarLoadMode_ByPosition;
  dataSet->LoadInfo.IncludeText = false;
  dataSet->LoadInfo.CollapseZonesAndVars = true;
  dataSet->IJKSkip[0] = 3;
  ASSERT_TRUE(ResetLoadInfoToFile(dataSet.get(), "new.plt"));
  const DataSetLoadInfo_t &info = dataSet->LoadInfo;
  EXPECT_EQ(FileNames(info), std::vector<std::string>{"new.plt"});
  // The hole at zone 1 is counted, and it is also a member of ZonesToRead below, so zone numbers
  // in the file are the same as in the data set.
  EXPECT_EQ(info.FileList->NumZones, 5);
  EXPECT_EQ(info.FileList->NumVars, 2);
  EXPECT_EQ(StringListCount(info.FileList->VarNames), 2);
  EXPECT_EQ(MembersOf(info.ZonesToRead), (Members{0, 1, 2, 3, 4}));
  EXPECT_EQ(MembersOf(info.VarsToRead), (Members{0, 1}));
  // The load mode is the one setting here that survives; the text flag, the collapse flag and the
  // skip go back to their defaults.
  EXPECT_EQ(info.VarLoadMode, VarLoadMode_ByPosition);
  EXPECT_TRUE(info.IncludeText);
  EXPECT_FALSE(info.CollapseZonesAndVars);
  EXPECT_EQ(dataSet->IJKSkip[0], 1);
}

// ---- Appending ----------------------------------------------------------------

// Two variables X and Y; zones named prefix0, prefix1 ... of 2 x 1 x 1
// points, filled.
UniqueDataSet DataSetWithZones(const char *prefix, int32_t zones) {
  UniqueDataSet dataSet = NewDataSet();
  AddVarToDataSet(dataSet.get(), 0, "X", true);
  AddVarToDataSet(dataSet.get(), 1, "Y", true);
  for (int32_t z = 0; z < zones; ++z) {
    std::string name = prefix + std::to_string(z);
    // The name lives only for this pass of the loop. That is enough because the zone keeps its own
    // copy, which the tests read later.
    AddZone(dataSet.get(), z, Ordered(name.c_str(), 2, 1, 1));
    FillZone(dataSet.get(), z);
  }
  return dataSet;
}

TEST_F(DataSetTest, AppendMovesZonesLabelsAndFiles) {
  UniqueDataSet target = DataSetWithZones("t", 2);
  UniqueDataSet source = DataSetWithZones("s", 2);
  NodeMap_pa nodeMap = AllocNodeMap(1, ZoneType_FETriangle, NodeMapStorageKind, true);
  AddZone(source.get(), 3, FiniteElement("fe", ZoneType_FETriangle, 3, 1));
  SetZoneNodeMap(source.get(), 3, nodeMap);
  // The handle is taken before the append because the source loses it. Finding the same pointer in
  // the target proves that the array was moved, not copied.
  FieldData_pa sourceValues = GetFieldDataPtr(source.get(), 1, 1);
  target->CustomLabels[0] = StringListAlloc();
  target->NumCustomLabels = 1;
  source->CustomLabels[0] = StringListAlloc();
  StringList_pa sourceLabels = source->CustomLabels[0];
  source->NumCustomLabels = 1;
  target->LoadInfo.FileList = LoadedFile("t.plt", 2, 2);
  source->LoadInfo.FileList = LoadedFile("s.plt", 4, 2);
  // The flag is cleared first so that the check below can see the append set it again.
  target->RangesStale = false;

  // Source zone z becomes zone z + 2, as the target's NumZones is 2: zones 0, 1 and 3 arrive as 2,
  // 3 and 5. The source's hole at 2 is carried along as a hole at 4.
  ASSERT_TRUE(AppendDataSet(target.get(), source.get(), true));
  EXPECT_EQ(target->NumZones, 6);
  EXPECT_EQ(MembersOf(target->EnabledZones), (Members{0, 1, 2, 3, 5}));
  EXPECT_EQ(ZoneName(target.get(), 3), "s1");
  EXPECT_EQ(GetFieldDataPtr(target.get(), 3, 1), sourceValues);
  EXPECT_EQ(FirstValue(target.get(), 2, 0), 0);
  EXPECT_EQ(GetZoneNodeMap(target.get(), 5), nodeMap);
  EXPECT_TRUE(target->RangesStale);
  EXPECT_EQ(target->NumCustomLabels, 2);
  EXPECT_EQ(target->CustomLabels[1], sourceLabels);
  EXPECT_EQ(FileNames(target->LoadInfo), (std::vector<std::string>{"t.plt", "s.plt"}));
  // Neither side limited the zones to read, so no set is made; null stands for all zones.
  EXPECT_EQ(target->LoadInfo.ZonesToRead, nullptr);

  // The source is left empty, still to be freed by its owner.
  EXPECT_EQ(source->NumZones, 0);
  EXPECT_TRUE(IsEmpty(source->EnabledZones));
  EXPECT_EQ(GetFieldDataPtr(source.get(), 1, 1), nullptr);
  EXPECT_EQ(source->NodeMaps[3], nullptr);
  EXPECT_EQ(source->NumCustomLabels, 0);
  EXPECT_EQ(source->CustomLabels[0], nullptr);
  EXPECT_EQ(source->LoadInfo.FileList, nullptr);
}

TEST_F(DataSetTest, AppendRenumbersTheZonesToReadAfterTheTargetFiles) {
  struct Row {
    Members TargetZonesToRead; // empty: none
    Members SourceZonesToRead;
    Members Expected;
  };
  // The zones of both files are numbered in one sequence: 0 to 2 for the target's file, 3 and 4
  // for the source's. In the first row the target's missing set is written out as 0, 1, 2 and
  // source zone 1 becomes 3 + 1 = 4. In the second row the source's missing set becomes 3 and 4.
  const Row rows[] = {
      {{}, {1}, {0, 1, 2, 4}},
      {{0, 2}, {}, {0, 2, 3, 4}},
  };
  for (const Row &row : rows) {
    UniqueDataSet target = DataSetWithZones("t", 2);
    UniqueDataSet source = DataSetWithZones("s", 2);
    // The file has one zone more than the data set on purpose: source numbers must be shifted by
    // the file's 3, not by the 2 zones in memory.
    target->LoadInfo.FileList = LoadedFile("t.plt", 3, 2); // three zones in the file
    source->LoadInfo.FileList = LoadedFile("s.plt", 2, 2);
    // An empty list gives null, which means no limit, and not an empty set, which would mean no
    // zones. The load information owns the set it is given.
    auto makeSet = [](const Members &members) -> Set_pa {
      if (members.empty())
        return nullptr;
      Set_pa set = AllocSet(false);
      for (int32_t m : members)
        AddToSet(set, m, false);
      return set;
    };
    target->LoadInfo.ZonesToRead = makeSet(row.TargetZonesToRead);
    source->LoadInfo.ZonesToRead = makeSet(row.SourceZonesToRead);
    ASSERT_TRUE(AppendDataSet(target.get(), source.get(), true));
    EXPECT_EQ(MembersOf(target->LoadInfo.ZonesToRead), row.Expected);
    EXPECT_EQ(FileNames(target->LoadInfo), (std::vector<std::string>{"t.plt", "s.plt"}));
  }
}

TEST_F(DataSetTest, AppendWithOtherVariableLoadModes) {
  // An empty target takes the source's mode; with zones on both sides the
  // target no longer matches its files.
  UniqueDataSet empty = DataSetWithZones("t", 0);
  UniqueDataSet source = DataSetWithZones("s", 1);
  source->LoadInfo.VarLoadMode = VarLoadMode_ByPosition;
  ASSERT_TRUE(AppendDataSet(empty.get(), source.get(), true));
  EXPECT_EQ(empty->LoadInfo.VarLoadMode, VarLoadMode_ByPosition);
  EXPECT_FALSE(empty->RequiresSaving);

  UniqueDataSet target = DataSetWithZones("t", 1);
  UniqueDataSet other = DataSetWithZones("s", 1);
  other->LoadInfo.VarLoadMode = VarLoadMode_ByPosition;
  target->LoadInfo.FileList = LoadedFile("t.plt", 1, 2);
  ASSERT_TRUE(AppendDataSet(target.get(), other.get(), true));
  EXPECT_TRUE(target->RequiresSaving);
  // A target that has zones keeps its own mode, where the empty target above took over the
  // source's.
  EXPECT_EQ(target->LoadInfo.VarLoadMode, VarLoadMode_ByName);
  EXPECT_EQ(FileNames(target->LoadInfo), std::vector<std::string>{"t.plt"});
}

TEST_F(DataSetTest, AppendByNameTakesTheSourceVariableNames) {
  UniqueDataSet target = DataSetWithZones("t", 1);
  UniqueDataSet source = DataSetWithZones("s", 1);
  // Both sides have the same variable slots and differ only in this name, so the append is
  // accepted and the source's name replaces "Y".
  SetVarName(source.get(), 1, "Y;Why");
  ASSERT_TRUE(AppendDataSet(target.get(), source.get(), true));
  EXPECT_EQ(VarName(target.get(), 1), "Y;Why");
}

TEST_F(DataSetTest, RefusedAppendsChangeNeitherDataSet) {
  struct Row {
    const char *What;
    std::function<void(DataSet_s *target, DataSet_s *source)> Prepare;
    const char *Message;
  };
  // The second row removes variable 0 but leaves variable 1, so both sides still have a NumVars of
  // 2. Comparing the counts is not enough: the sets of existing variables must match.
  const Row rows[] = {
      {"more variables", [](DataSet_s *, DataSet_s *s) { AddVarToDataSet(s, 2, "Z", true); },
       "Invalid DataSets for Concatonation."},
      {"other variables", [](DataSet_s *, DataSet_s *s) { RemoveVarFromDataSet(s, 0); },
       "Invalid DataSets for Concatonation."},
      {"eleven label sets",
       [](DataSet_s *t, DataSet_s *s) {
         // Only the counts are raised, to 6 + 5 = 11, and no label lists are made. The refusal has
         // to come from the sum, before any list is touched.
         t->NumCustomLabels = 6;
         s->NumCustomLabels = 5;
       },
       "Invalid DataSets for Concatonation."},
      {"collapse flags differ on a target that cannot be collapsed",
       [](DataSet_s *t, DataSet_s *s) {
         // Differing flags alone are not refused, as AppendCollapsesWhenTheTargetAllowsIt shows.
         // The lines below make the target one that cannot be collapsed.
         s->LoadInfo.CollapseZonesAndVars = true;
         AddZone(t, 3, Ordered("t3", 1, 1, 1));            // a hole among the zones
         t->LoadInfo.FileList = LoadedFile("t.plt", 7, 2); // counts disagree
         t->LoadInfo.ZonesToRead = AllocSet(false);
         AddToSet(t->LoadInfo.ZonesToRead, 1, false); // a gap
       },
       "Invalid DataSets for Concatonation. Existing dataset cannot be collapsed."},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.What);
    UniqueDataSet target = DataSetWithZones("t", 2);
    UniqueDataSet source = DataSetWithZones("s", 1);
    row.Prepare(target.get(), source.get());
    // These counts are taken after Prepare, which may itself change them, so the checks below see
    // only what the append did.
    const int16_t labels = target->NumCustomLabels;
    const int16_t targetZones = target->NumZones;
    MessageRecorder recorder;
    EXPECT_FALSE(AppendDataSet(target.get(), source.get(), true));
    EXPECT_EQ(recorder.Texts(), Texts{row.Message});
    EXPECT_EQ(target->NumZones, targetZones);
    EXPECT_EQ(source->NumZones, 1);
    EXPECT_EQ(ZoneName(source.get(), 0), "s0");
    EXPECT_EQ(FirstValue(source.get(), 0, 1), 1);
    EXPECT_EQ(target->NumCustomLabels, labels);
    EXPECT_FALSE(target->LoadInfo.CollapseZonesAndVars);
  }
  MessageRecorder recorder;
  UniqueDataSet dataSet = DataSetWithZones("t", 1);
  // A data set cannot be appended to itself, since its zones would have to move out of the record
  // that receives them. This and the null source fail without a message because the last argument
  // is false.
  EXPECT_FALSE(AppendDataSet(dataSet.get(), dataSet.get(), false));
  EXPECT_FALSE(AppendDataSet(dataSet.get(), nullptr, false));
  EXPECT_TRUE(recorder.Texts().empty());
  EXPECT_EQ(dataSet->NumZones, 1);
}

TEST_F(DataSetTest, AppendCollapsesWhenTheTargetAllowsIt) {
  UniqueDataSet target = DataSetWithZones("t", 2);
  UniqueDataSet source = DataSetWithZones("s", 1);
  source->LoadInfo.CollapseZonesAndVars = true;
  // The target has no holes, and its two zones and two variables match the file's counts, so it
  // can take over the source's collapse flag.
  target->LoadInfo.FileList = LoadedFile("t.plt", 2, 2); // counts agree
  ASSERT_TRUE(AppendDataSet(target.get(), source.get(), true));
  EXPECT_TRUE(target->LoadInfo.CollapseZonesAndVars);
}

TEST_F(DataSetTest, AppendBeyondTheZoneLimitIsOutOfMemory) {
  UniqueDataSet target = DataSetWithZones("t", 0);
  UniqueDataSet source = DataSetWithZones("s", 0);
  ZoneSpec_t spec = Ordered("far", 1, 1, 1);
  // A single zone in slot 16383 makes NumZones 16384. Together the two data sets would need 32768
  // slots, more than the 32700 that a data set can have.
  AddZone(target.get(), 16383, spec);
  AddZone(source.get(), 16383, spec);
  MessageRecorder recorder;
  EXPECT_FALSE(AppendDataSet(target.get(), source.get(), true));
  // This is the only message expected, so the overflow text of ExpandDataSet must not appear
  // beside it.
  EXPECT_EQ(recorder.Texts(), Texts{"Unable to append new dataset. Out of memory."});
  EXPECT_EQ(source->NumZones, 16384);
}

// ---- Zone descriptions ------------------------------------------------------

TEST_F(DataSetTest, ZoneSpecArraysStartWithTheDefaults) {
  ZoneSpec_t *specs = AllocZoneSpecArray(3);
  ASSERT_TRUE(specs);
  // The last element is checked, so defaults written only to the first one would not pass.
  EXPECT_EQ(specs[2].Name, nullptr);
  EXPECT_EQ(specs[2].Type, ZoneType_Ordered);
  EXPECT_EQ(specs[2].Color, 253);
  EXPECT_TRUE(specs[2].IsBlock);
  EXPECT_EQ(specs[2].Aux1, -1);
  EXPECT_EQ(specs[2].Aux2, 0);
  specs[1].Name = DupString("named");
  // The array does not carry its length, so the count given at allocation has to be passed again.
  // The call also sets the caller's pointer to null.
  FreeZoneSpecArray(&specs, 3, true);
  EXPECT_EQ(specs, nullptr);
  // A count of 0 gives null, not an empty array.
  EXPECT_EQ(AllocZoneSpecArray(0), nullptr);
}

TEST_F(DataSetTest, DeallocClearsTheHandle) {
  // A raw handle is used here in place of UniqueDataSet because the test passes the handle's own
  // address and looks at it afterwards.
  DataSet_s *dataSet = AllocDataSet("t", true);
  DeallocDataSet(&dataSet);
  EXPECT_EQ(dataSet, nullptr);
  // The handle is null by now, and the next call passes no handle at all. Both must do nothing, so
  // callers may free twice through the same handle.
  DeallocDataSet(&dataSet);
  DeallocDataSet(nullptr);
}

} // namespace
