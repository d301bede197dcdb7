// The data queries and the value and node access: names and counts, role
// variables, variables by name, ranges over zones and XY maps, limits,
// values read by handle and in place, node numbers and cell corners.
#include "engine/addon/DataQueryExports.h"
#include "engine/addon/FieldValueExports.h"

#include "AddOnDataFixture.h"
#include "ExportStops.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/frame/DataSetAttach.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace data_query_exports_test {
namespace {

using exportstops::ExpectStops;

// The exports count zones, variables, points and nodes from 1, the engine's own structures from 0.
// Many expected numbers below are an internal index plus one.
class DataQueryExportsTest : public AddOnDataTest {
protected:
  // X, Y and Pressure (also known as P) on an ordered 4 x 3 zone and a
  // triangle zone of four nodes and two elements, in a 2D frame.
  static void MakeData() {
    NewDataSet({"X", "Y", "Pressure"});
    // Index 2 counts from 0: this is Pressure, the exports' variable 3.
    ASSERT_TRUE(AddNameAlias(CurFrame->DataSet->VarNames, 2, "P"));
    ASSERT_TRUE(ZynUtilDataSetAddZone("grid", 4, 3, 1, 0, nullptr));
    ASSERT_TRUE(ZynUtilDataSetAddZone("triangles", 4, 2, 1, 1, nullptr));
    // Each value is its point number less one, except the first: 0.5 there cannot be mistaken for
    // an array left at zero.
    Fill(1, 3, {0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // The two triangles share the edge between nodes 2 and 3. Zone, element, corner and node are
    // all passed counted from 1.
    const int32_t corners[2][3] = {{1, 2, 3}, {2, 4, 3}};
    for (int32_t e = 0; e < 2; ++e)
      for (int32_t c = 0; c < 3; ++c)
        ZynUtilDataNodeSetByZone(2, e + 1, c + 1, corners[e][c]);
    SetCurFrameMode(Frame_TwoD, false);
  }

  // Gathers the four corner outputs into one array, so that a whole cell can be compared at once.
  static std::array<int32_t, 4> Corners(int32_t Zone, int32_t Plane, int32_t Cell) {
    std::array<int32_t, 4> n{};
    ZynUtilDataIJKCellGetIndices(Zone, Plane, Cell, &n[0], &n[1], &n[2], &n[3]);
    return n;
  }
};

TEST_F(DataQueryExportsTest, DataSetNamesCountsAndSetsAreNewCopies) {
  MakeData();
  char *title = nullptr;
  int16_t zones = 0, vars = 0;
  EXPECT_TRUE(ZynUtilDataSetGetInfo(&title, &zones, &vars));
  EXPECT_STREQ(title, "test data");
  EXPECT_EQ(zones, 2);
  EXPECT_EQ(vars, 3);
  // The strings handed out belong to the caller, who gives them back through ZynUtilStringDealloc.
  ZynUtilStringDealloc(&title);
  // Each output may be null, even all of them together; the call still succeeds as long as there
  // is a data set.
  EXPECT_TRUE(ZynUtilDataSetGetInfo(nullptr, nullptr, nullptr));

  char *name = nullptr;
  EXPECT_TRUE(ZynUtilVarGetName(3, &name));
  EXPECT_STREQ(name, "Pressure\nP"); // the whole item, alternatives and all
  ZynUtilStringDealloc(&name);
  EXPECT_TRUE(ZynUtilZoneGetName(2, &name));
  EXPECT_STREQ(name, "triangles");
  ZynUtilStringDealloc(&name);

  EXPECT_EQ(ZynUtilZoneGetType(2), 1);
  EXPECT_TRUE(ZynUtilZoneIsOrdered(1));
  EXPECT_TRUE(ZynUtilZoneIsFiniteElement(2));
  // There is no zone 3. This query answers false for it instead of stopping the add-on.
  EXPECT_FALSE(ZynUtilZoneIsEnabled(3));
  EXPECT_TRUE(ZynUtilVarIsEnabled(3));

  Set_pa enabled = nullptr;
  EXPECT_TRUE(ZynUtilVarGetEnabled(&enabled));
  EXPECT_EQ(ZynUtilSetGetMemberCount(enabled), 3);
  // The set is the caller's as well and has to be freed here.
  ZynUtilSetDealloc(&enabled);
}

TEST_F(DataQueryExportsTest, RoleLettersAndNamesFindVariables) {
  MakeData();
  CurFrame->TwoDAxis.XVar = 0;
  CurFrame->TwoDAxis.YVar = 1;
  // -1 marks an unassigned variable, and adding one for the export gives 0, the answer for none.
  // Y, at index 1, gives 2 in the same way.
  CurFrame->GlobalContour.Var = -1;
  EXPECT_EQ(ZynUtilVarGetNumByAssignment('Y'), 2);
  EXPECT_EQ(ZynUtilVarGetNumByAssignment('C'), 0); // no contour variable
  // Names match in any case, with blanks around them and by an alternative name such as P. An
  // unknown name gives 0 and does not stop the add-on.
  const struct {
    const char *Name;
    int32_t Var;
  } names[] = {{" PRESSURE ", 3}, {"p", 3}, {"x", 1}, {"Temperature", 0}};
  for (const auto &n : names)
    EXPECT_EQ(ZynUtilVarGetNumByName(n.Name), n.Var) << n.Name;
  // Limit names match in any case too.
  EXPECT_EQ(ZynUtilLimitGetValue("maxnumcontourlevels"), 151);
  EXPECT_EQ(ZynUtilLimitGetValue("MaxKelvoVars"), 2048);
}

TEST_F(DataQueryExportsTest, ZoneInformationFillsOnlyWhatIsAsked) {
  MakeData();
  CurFrame->TwoDAxis.XVar = 0;
  CurFrame->TwoDAxis.YVar = 1;
  int32_t iMax = 0;
  // The impossible address 1 shows that the call really writes null where there is nothing to hand
  // out. It is never read through.
  FieldData_pa x = nullptr, z = reinterpret_cast<FieldData_pa>(1);
  NodeMap_pa nodes = reinterpret_cast<NodeMap_pa>(1);
  ZynUtilZoneGetInfo(1, &iMax, nullptr, nullptr, &x, nullptr, &z, &nodes, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  EXPECT_EQ(iMax, 4);
  EXPECT_EQ(x, ZynUtilDataValueGetRef(1, 1));
  EXPECT_EQ(z, nullptr); // no Z in a 2D frame
  EXPECT_EQ(nodes, nullptr);
  // The triangle zone does have a node map, and it is the same handle that ZynUtilDataNodeGetRef
  // gives.
  ZynUtilZoneGetInfo(2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nodes, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(nodes, ZynUtilDataNodeGetRef(2));
}

TEST_F(DataQueryExportsTest, RangeInAnXYFrameSpansTheZonesOfTheActiveMaps) {
  NewDataSet({"X", "V"});
  ASSERT_TRUE(ZynUtilDataSetAddZone("a", 3, 1, 1, 0, nullptr));
  ASSERT_TRUE(ZynUtilDataSetAddZone("b", 3, 1, 1, 0, nullptr));
  ASSERT_TRUE(ZynUtilDataSetAddZone("c", 3, 1, 1, 0, nullptr));
  // Zone a spans 0 to 5 and zone b 3 to 9, together 0 to 9. Were zone c counted, the range would
  // be -7 to 20.
  Fill(1, 2, {0, 5, 2});
  Fill(2, 2, {3, 9, 4});
  Fill(3, 2, {-7, 20, 0}); // its map is not active
  SetCurFrameMode(Frame_XY, false);
  // Adds only the maps still lacking, so the test does not depend on how many the mode change
  // made.
  while (CurFrame->NumXYMaps < 3)
    ASSERT_TRUE(AddXYMapToFrame(CurFrame, nullptr, true));
  if (!CurFrame->ActiveXYMaps)
    CurFrame->ActiveXYMaps = AllocSet(true);
  // Starts from an empty set, so that just the two maps added below are active, whatever was
  // active before.
  ClearSet(CurFrame->ActiveXYMaps);
  for (int16_t m = 0; m < 2; ++m) {
    CurFrame->XYMapAttributes[size_t(m)]->Assign.Zone = m;
    AddToSet(CurFrame->ActiveXYMaps, m, true);
  }
  // The third map points at zone c but is left out of the active set.
  CurFrame->XYMapAttributes[2]->Assign.Zone = 2;
  double min = 0, max = 0;
  ZynUtilVarGetMinMax(2, &min, &max);
  EXPECT_EQ(min, 0.0);
  EXPECT_EQ(max, 9.0);
  int16_t zone = 0, xVar = 0;
  int32_t dependency = -1;
  // Map 2 is the entry at index 1, whose zone index 1 comes back as zone 2.
  ZynUtilXYMapGetAssignment(2, &zone, &xVar, nullptr, nullptr, nullptr, &dependency);
  EXPECT_EQ(zone, 2);
  EXPECT_EQ(dependency, CurFrame->XYMapAttributes[1]->Assign.FunctionDependency);
}

TEST_F(DataQueryExportsTest, ValuesReadByHandleInPlaceAndByPoint) {
  MakeData();
  void *raw = nullptr;
  int32_t type = 0;
  ZynUtilDataValueGetRawPtr(1, 3, &raw, &type);
  EXPECT_EQ(type, 1);
  // Type 1 is stored as float, so the raw array can be read directly. Its element 0 is the
  // export's point 1.
  EXPECT_EQ(double(static_cast<float *>(raw)[0]), ZynUtilDataValueGetByZoneVar(1, 3, 1));
  EXPECT_EQ(ZynUtilDataValueGetByZoneVar(1, 3, 1), 0.5);
  FieldData_pa pressure = ZynUtilDataValueGetRef(1, 3);
  EXPECT_EQ(ZynUtilDataValueGetByRef(pressure, 12), 11.0); // the last point
  EXPECT_EQ(ZynUtilDataValueGetRefType(pressure), 1);

  // Other types are read through their conversion.
  ASSERT_TRUE(ZynUtilDataSetAddZone("doubles", 2, 1, 1, 0, nullptr));
  // One type for each zone; the zone just added makes three.
  const int32_t doubleTypes[] = {2, 2, 2};
  ASSERT_TRUE(ZynUtilDataSetAddVar("D", doubleTypes));
  // 1e100 is far beyond the range of a float, so it survives only if storage and conversion both
  // keep double precision.
  Fill(3, 4, {1.25, 1e100});
  EXPECT_EQ(ZynUtilDataValueGetByZoneVar(3, 4, 2), 1e100);
}

TEST_F(DataQueryExportsTest, NodesAndCellCornersAreOneBased) {
  MakeData();
  NodeMap_pa nodes = ZynUtilDataNodeGetRef(2);
  for (int32_t corner = 1; corner <= 3; ++corner)
    EXPECT_EQ(ZynUtilDataNodeGetByRef(nodes, 2, corner), ZynUtilDataNodeGetByZone(2, 2, corner));
  EXPECT_EQ(ZynUtilDataNodeGetByZone(2, 2, 2), 4);
  // The raw array holds three corners for each element, so element 2, corner 2 is at (2 - 1) * 3 +
  // (2 - 1) = 4. Node 4 is stored there as 3.
  int32_t *raw = nullptr;
  ZynUtilDataNodeGetRawPtr(2, &raw);
  EXPECT_EQ(raw[4], 3); // element 2, corner 2, 0-based

  std::array<int32_t, 4> n{};
  // A triangle has three corners, so the fourth output repeats the first.
  ZynUtilDataFECellGetNodes(2, 1, 1, &n[0], &n[1], &n[2], &n[3]);
  EXPECT_EQ(n, (std::array<int32_t, 4>{1, 2, 3, 1}));

  // IMax 4, JMax 3, KMax 1.
  const struct {
    // A cell bears the number of its lowest point. Cell 6 is I 2, J 2, as (2 - 1) * 4 + 2 = 6; its
    // corners are 6, then 7 one step along I, 11 one line further, and 10.
    int32_t Plane, Cell;
    std::array<int32_t, 4> Expected;
  } cells[] = {
      {2, 1, {1, 2, 6, 5}},
      {2, 6, {6, 7, 11, 10}},
      // On the last I or J index a corner repeats instead of running into
      // the next line or past the zone.
      {2, 4, {4, 8, 8, 4}},
      {2, 12, {12, 12, 12, 12}},
      {0, 1, {1, 5, 5, 1}}, // K has one point: the face collapses
      {8, 1, {1, 2, 6, 5}}, // volume: the K-plane face
  };
  for (const auto &c : cells)
    EXPECT_EQ(Corners(1, c.Plane, c.Cell), c.Expected) << c.Plane << " " << c.Cell;
  // The volume cell must give the same corners in a 3D frame as it did in the 2D one.
  SetCurFrameMode(Frame_ThreeD, false);
  EXPECT_EQ(Corners(1, 8, 1), (std::array<int32_t, 4>{1, 2, 6, 5}));
}

TEST_F(DataQueryExportsTest, FaultyQueriesStopTheAddOn) {
  // Each row that needs data makes its own. MakeData cannot move in front of the table, because
  // the row without a data set depends on there being none.
  ExpectStops({
      {"Z in a 2D frame",
       [] {
         MakeData();
         ZynUtilVarGetNumByAssignment('Z');
       },
       "Invalid frame mode or variable."},
      {"lower-case role letter",
       [] {
         MakeData();
         // Role letters must be upper case, unlike variable names.
         ZynUtilVarGetNumByAssignment('x');
       },
       "Invalid frame mode or variable."},
      {"XY map 0",
       [] {
         // Map numbers start at 1, and the number is checked even when no output is asked for.
         MakeData();
         ZynUtilXYMapGetAssignment(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
       },
       "Invalid XYMap argument."},
      {"unknown limit", [] { ZynUtilLimitGetValue("MaxStreamlines"); }, "Invalid LimitString"},
      {"no data set", [] { ZynUtilDataSetGetInfo(nullptr, nullptr, nullptr); },
       "Invalid data set."},
      {"point past the array",
       [] {
         MakeData();
         // The zone has 4 * 3 = 12 points, so 13 is the first one past the end.
         ZynUtilDataValueGetByRef(ZynUtilDataValueGetRef(1, 3), 13);
       },
       "Invalid PointIndex argument."},
      {"node map of an ordered zone",
       [] {
         MakeData();
         ZynUtilDataNodeGetRef(1);
       },
       "Zone is not finite element."},
      {"forged node map",
       [] {
         MakeData();
         // Real, readable memory that is no node map of the data set. The stop has to come from
         // the check of the handle, not from a failed read.
         int32_t fake[8] = {1, 1, 3, 2, 0, 1, 2, 0};
         ZynUtilDataNodeGetByRef(reinterpret_cast<NodeMap_pa>(fake), 1, 1);
       },
       "Invalid node map argument."},
      {"cell past the zone",
       [] {
         MakeData();
         int32_t i = 0;
         // Cells are numbered like points, up to 12, which is still accepted above. One variable
         // can serve all four outputs, since no result is looked at.
         ZynUtilDataIJKCellGetIndices(1, 2, 13, &i, &i, &i, &i);
       },
       "Invalid CellIndex argument."},
  });
}

} // namespace
} // namespace data_query_exports_test
