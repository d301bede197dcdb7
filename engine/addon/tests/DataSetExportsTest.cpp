// Data sets built by an add-on: new data sets and their variables, zones of
// every kind, new variables, single values and node numbers stored through
// handles, and the checks that stop a faulty add-on.
#include "engine/addon/DataSetExports.h"

#include "AddOnDataFixture.h"
#include "ExportStops.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/HeapString.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/DataSetAttach.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace data_set_exports_test {
namespace {

using exportstops::ExpectStops;

// Listen gets no context argument, so it leaves what it hears here. A test clears the list before
// the calls it wants to check.
std::vector<std::string> Heard;

// Writes each state change as text: the code's number and, for an altered node map, the members of
// the zone set passed in CallData. CallData is read as a set for that code alone. The members are
// 0-based, so a change to the add-on's zone 2 is heard as "4 1".
void Listen(StateChange_e Code, ArbParam_t CallData) {
  std::string text = std::to_string(int(Code));
  if (Code == StateChange_NodeMapAltered) {
    const auto *zones = reinterpret_cast<const Set_s *>(CallData);
    for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(zones, z))
      text += " " + std::to_string(z);
  }
  Heard.push_back(text);
}

// The name of variable Var (0-based) of DataSet.
std::string VarName(const DataSet_s *DataSet, int32_t Var) {
  // The holder takes over the returned string. A null name becomes an empty one, because a
  // std::string must not be built from a null pointer.
  UniqueHeapString name(GetVarName(DataSet, Var));
  return name ? name.get() : "";
}

class DataSetExportsTest : public AddOnDataTest {};

TEST_F(DataSetExportsTest, NewDataSetHasTheTrimmedNamesAndNoZones) {
  StringList_pa names = ZynUtilStringListAlloc();
  ZynUtilStringListAppendString(names, "  X ");
  // Seventy letters are longer than a variable name may be: the stored name is cut to 64, while
  // the blanks around "X" are trimmed off.
  ZynUtilStringListAppendString(names, std::string(70, 'v').c_str());
  ASSERT_TRUE(ZynUtilDataSetCreate(" title ", names, 1));
  ZynUtilStringListDealloc(&names);
  const DataSet_s *dataSet = CurFrame->DataSet;
  ASSERT_NE(dataSet, nullptr);
  EXPECT_STREQ(dataSet->Title, "title");
  EXPECT_EQ(dataSet->NumVars, 2);
  EXPECT_EQ(dataSet->NumZones, 0);
  EXPECT_EQ(VarName(dataSet, 0), "X");
  EXPECT_EQ(VarName(dataSet, 1), std::string(64, 'v'));
  EXPECT_EQ(CurFrame->FrameMode, Frame_Sketch);

  // A null list means a data set without variables, whereas a list that holds no names stops the
  // add-on (see FaultyArgumentsStopTheAddOn). The frame's data set has changed, so it is read
  // again through CurFrame and not through the earlier pointer.
  ASSERT_TRUE(ZynUtilDataSetCreate("no variables", nullptr, 1));
  EXPECT_EQ(CurFrame->DataSet->NumVars, 0);
  EXPECT_EQ(ZynUtilDataSetGetVarLoadMode(), 0);
}

TEST_F(DataSetExportsTest, ZonesGetTheirKindsSizesAndCutNames) {
  NewDataSet({"X", "Y"});
  // One type for each variable, in variable order: 2 gives X double values and 4 gives Y short
  // integers.
  const int32_t types[] = {2, 4};
  ASSERT_TRUE(ZynUtilDataSetAddZone(std::string(80, 'z').c_str(), 4, 3, 1, 0, types));
  // A brick zone's KMax is not read: its elements have 8 nodes.
  ASSERT_TRUE(ZynUtilDataSetAddZone("brick", 8, 1, 0, 4, nullptr));
  const DataSet_s *dataSet = CurFrame->DataSet;
  EXPECT_EQ(std::string(GetZoneName(dataSet, 0)), std::string(64, 'z'));
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(dataSet, 0, 0)), FieldDataType_Double);
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(dataSet, 0, 1)), FieldDataType_ShortInt);
  EXPECT_EQ(dataSet->Zones[1].KMax, 8);
  EXPECT_EQ(GetZoneNodeMap(dataSet, 1)->PtsPerElement, 8);

  // Here the types go by zone, not by variable: 5 makes P a byte array in zone 1, and 1 makes it a
  // float array in zone 2.
  const int32_t perZone[] = {5, 1};
  ASSERT_TRUE(ZynUtilDataSetAddVar(" P ", perZone));
  EXPECT_EQ(VarName(dataSet, 2), "P");
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(dataSet, 0, 2)), FieldDataType_Byte);
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(dataSet, 1, 2)), FieldDataType_Float);

  // Zone 1 goes from 4 x 3 x 1 to 2 x 2 x 1 points, so each of its arrays now holds 4 values
  // instead of 12. The array is looked up again afterwards because the reallocation replaces it.
  ASSERT_TRUE(ZynUtilZoneRealloc(1, 2, 2, 1));
  EXPECT_EQ(dataSet->Zones[0].IMax, 2);
  EXPECT_EQ(GetFieldDataPtr(dataSet, 0, 0)->Count, 4);
}

TEST_F(DataSetExportsTest, ValuesAndNodesGoWhereTheHandlesPoint) {
  NewDataSet({"X"});
  ASSERT_TRUE(ZynUtilDataSetAddZone("line", 3, 1, 1, 0, nullptr));
  ASSERT_TRUE(ZynUtilDataSetAddZone("triangles", 4, 2, 1, 1, nullptr));
  // Zones, variables and points are 1-based in the exports: this is X of zone 1, and point 3 of
  // the line is stored at offset 2.
  FieldData_pa values = ZynUtilDataValueGetRef(1, 1);
  ZynUtilDataValueSetByRef(values, 3, 7.5); // the last point
  EXPECT_EQ(GetFieldDataValue(values, 2), 7.5);

  ASSERT_TRUE(AddStateChangeListener(Listen));
  Heard.clear();
  NodeMap_pa nodes = ZynUtilDataNodeGetRef(2);
  // Sets corner 3 of element 2 to node 4. With three corners for each triangle the offset is (2 -
  // 1) x 3 + (3 - 1) = 5, and node 4 is stored 0-based as 3.
  ZynUtilDataNodeSetByRef(nodes, 2, 3, 4); // no broadcast
  // Corner 2 of element 1 is offset 1, and node 3 is stored as 2. Unlike the store through the
  // handle, this one tells the listeners, so it accounts for the single entry in Heard.
  ZynUtilDataNodeSetByZone(2, 1, 2, 3);
  EXPECT_EQ(GetNodeMapNodesPtr(nodes)[5], 3);
  EXPECT_EQ(GetNodeMapNodesPtr(nodes)[1], 2);
  EXPECT_EQ(Heard, std::vector<std::string>{"4 1"});
  // The listener is registered with the engine, not with the test, so without this it would go on
  // hearing the changes of later tests.
  RemoveStateChangeListener(Listen);
}

// The add-on's own steps are not the user's: while a macro is recorded,
// building, altering and writing a data set through the exports records
// nothing, and recording goes on afterwards.
TEST_F(DataSetExportsTest, ExportsAddNothingToTheMacroBeingRecorded) {
  // Anything recorded would be written to this stream and move its position, so a position of 0 at
  // the end shows that nothing was.
  FILE *record = std::tmpfile();
  ASSERT_NE(record, nullptr);
  MacroRecordFile = record;
  MacroRecordingActive = true;
  NewDataSet({"X", "Y", "P"});
  ASSERT_TRUE(ZynUtilDataSetAddZone("grid", 4, 3, 1, 0, nullptr));
  // Gives P, variable 3 of zone 1, the values 1 to 12, one for each of the 4 x 3 points.
  Fill(1, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  ASSERT_TRUE(ZynUtilDataSetAddVar("R", nullptr));
  SetCurFrameMode(Frame_TwoD, false);
  EXPECT_TRUE(ZynUtilDataAlter("{Q} = {P}*2", nullptr, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1));
  const std::string file = testing::TempDir() + "recorded_not.dat";
  EXPECT_TRUE(ZynUtilWriteDataSet(file.c_str(), 1, 1, 1, 1, nullptr, nullptr, 0, 0, 6));
  EXPECT_TRUE(MacroRecordingActive);
  EXPECT_EQ(std::ftell(record), 0L);
  // R became variable 4, so the equation's new Q is variable 5. P is 12 at the last point, which
  // makes Q 12 x 2 = 24 there.
  EXPECT_EQ(ZynUtilDataValueGetByZoneVar(1, 5, 12), 24.0);
  // Recording is switched off and the engine's file pointer cleared before the stream is closed,
  // so that the engine never holds a closed file.
  MacroRecordingActive = false;
  MacroRecordFile = nullptr;
  std::fclose(record);
  std::remove(file.c_str());
}

TEST_F(DataSetExportsTest, FaultyArgumentsStopTheAddOn) {
  // Builds an ordered zone of 3 x 2 = 6 points and a zone of two triangles on four nodes. The
  // cases call it inside their child process, so no case sees the data of another.
  auto withZones = [] {
    NewDataSet({"X", "Y"});
    ZynUtilDataSetAddZone("ordered", 3, 2, 1, 0, nullptr);
    ZynUtilDataSetAddZone("triangles", 4, 2, 1, 1, nullptr);
  };
  ExpectStops({
      {"empty name list",
       [] {
         StringList_pa names = ZynUtilStringListAlloc();
         ZynUtilDataSetCreate("t", names, 1);
       },
       "Invalid variable number argument."},
      {"missing name in the list",
       [] {
         StringList_pa names = ZynUtilStringListAlloc();
         ZynUtilStringListAppendString(names, "X");
         // The list has two entries, but the second has no name. The list as a whole is refused,
         // not shortened to "X".
         ZynUtilStringListAppendString(names, nullptr);
         ZynUtilDataSetCreate("t", names, 1);
       },
       "Invalid variable name list argument."},
      {"ordered zone without KMax",
       [] {
         NewDataSet({"X"});
         ZynUtilDataSetAddZone("z", 2, 2, 0, 0, nullptr);
       },
       "Invalid ordered index argument."},
      {"reserved type for an existing variable",
       [] {
         NewDataSet({"X", "Y"});
         // The type for X is accepted and the 0 for Y is not, so the check has to look at each
         // entry and not just the first.
         const int32_t types[] = {1, 0};
         ZynUtilDataSetAddZone("z", 2, 2, 1, 0, types);
       },
       "Invalid field data type in array"},
      {"point past the array",
       [&] {
         withZones();
         // Zone 1 has 6 points, which makes 7 the first number past the end.
         ZynUtilDataValueSetByRef(ZynUtilDataValueGetRef(1, 1), 7, 1.0);
       },
       "Invalid PointIndex argument."},
      {"array the engine freed",
       [&] {
         withZones();
         // The handle is valid when it is taken. It goes stale only through the reallocation that
         // follows, and the store must notice that.
         FieldData_pa gone = ZynUtilDataValueGetRef(1, 1);
         ZynUtilZoneRealloc(1, 2, 2, 1); // new arrays replace the old
         ZynUtilDataValueSetByRef(gone, 1, 1.0);
       },
       "Invalid field data argument."},
      // The map belongs to a zone of four nodes: node 5 would send later
      // readers past its values.
      {"node past the owning zone's nodes",
       [&] {
         withZones();
         ZynUtilDataNodeSetByRef(ZynUtilDataNodeGetRef(2), 1, 1, 5);
       },
       "Invalid node argument."},
      {"node map of an ordered zone",
       [&] {
         withZones();
         ZynUtilDataNodeSetByZone(1, 1, 1, 1);
       },
       "Zone is not finite element."},
      {"node past the zone's nodes",
       [&] {
         withZones();
         // The same limit as through a handle, reached here by zone number: zone 2 has four nodes,
         // so node 5 is one too many.
         ZynUtilDataNodeSetByZone(2, 1, 1, 5);
       },
       "Invalid node argument."},
      {"event beyond the key event", [] { ZynUtilDispatchWorkAreaEvent(0, 0, 1, 6, 0, 0, 0); },
       "Invalid event argument."},
  });
}

} // namespace
} // namespace data_set_exports_test
