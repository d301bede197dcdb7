// Finite-element boundaries: the faces sorted so shared ones meet, the
// boundary edges and faces of small meshes, value blanking with and
// without REMOVEBLANKEDSURFACES, collapsed brick faces; and, with the
// polygon scratch file, the boundary zones themselves.
#include "engine/dataops/Boundary.h"

#include "PointDataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using pointtest::PointDataFixture;

class BoundaryTest : public PointDataFixture {
public:
  // The boundary polygons of Zone as node lists.
  std::vector<std::vector<int32_t>> Faces(int32_t Zone, Boolean_t RemoveBlanked) {
    std::vector<std::vector<int32_t>> out;
    Boolean_t cancel = false;
    EXPECT_TRUE(
        FindFEBoundaryFaces(Zone, RemoveBlanked, &cancel, [&](const int32_t *Nodes, int32_t N) {
          out.emplace_back(Nodes, Nodes + N);
          return Boolean_t(true);
        }));
    return out;
  }
  static std::set<std::vector<int32_t>> AsSet(const std::vector<std::vector<int32_t>> &Faces) {
    return {Faces.begin(), Faces.end()};
  }
};

// Two unit quadrilaterals side by side sharing the edge 1-4.
const std::vector<std::vector<double>> TwoQuadPoints = {{0, 0}, {1, 0}, {2, 0},
                                                        {2, 1}, {1, 1}, {0, 1}};
const std::vector<std::vector<int32_t>> TwoQuads = {{0, 1, 4, 5}, {1, 2, 3, 4}};

TEST_F(BoundaryTest, EdgesOfOneElementOnlyWithTheSecondNodeRepeated) {
  Start(Frame_TwoD, {"X", "Y", "V"});
  const int32_t triangle = AddFE(ZoneType_FETriangle, {{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2}});
  EXPECT_EQ(AsSet(Faces(triangle, false)),
            (std::set<std::vector<int32_t>>{{0, 1, 1}, {1, 2, 2}, {2, 0, 0}}));
  const int32_t quads = AddFE(ZoneType_FEQuad, TwoQuadPoints, TwoQuads);
  EXPECT_EQ(AsSet(Faces(quads, false)),
            (std::set<std::vector<int32_t>>{
                {0, 1, 1}, {5, 0, 0}, {4, 5, 5}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}}));
  // A degenerate quadrilateral (a triangle with a repeated corner) has no
  // edge of zero length.
  const int32_t folded = AddFE(ZoneType_FEQuad, {{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2, 2}});
  EXPECT_EQ(Faces(folded, false).size(), 3u);
}

TEST_F(BoundaryTest, ValueBlankingEnclosesTheVisibleElementsOrDropsTheirFaces) {
  Start(Frame_TwoD, {"X", "Y", "V"});
  // V is 10 at x = 0 and 1, 0 at x = 2: blanking at or below 5 by the OR
  // rule (a cell with any blanked corner) hides the right element.
  const int32_t quads = AddFE(ZoneType_FEQuad, TwoQuadPoints, TwoQuads,
                              {[](double x, double, double) { return x < 1.5 ? 10.0 : 0.0; }});
  Frame.Blanking.Value.Include = true;
  Frame.Blanking.Value.Var = 2;
  Frame.Blanking.Value.ValueCutoff = 5;
  Frame.Blanking.Value.CutBelow = true;
  Frame.Blanking.Value.ValueBlankMode = ValueBlankCellMode_Or;
  const auto visible = AsSet(Faces(quads, false));
  EXPECT_EQ(visible, (std::set<std::vector<int32_t>>{{0, 1, 1}, {4, 5, 5}, {5, 0, 0}, {1, 4, 4}}))
      << "the left element and the edge it shares";
  const auto removed = AsSet(Faces(quads, true));
  EXPECT_EQ(removed, (std::set<std::vector<int32_t>>{{0, 1, 1}, {4, 5, 5}, {5, 0, 0}}));
}

TEST_F(BoundaryTest, VolumeFacesSharedOrCollapsed) {
  Start(Frame_ThreeD, {"X", "Y", "Z", "V"});
  // Two tetrahedra sharing the face 1-2-3: six outer faces.
  const int32_t tets =
      AddFE(ZoneType_FETetra, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}},
            {{0, 1, 2, 3}, {4, 1, 2, 3}});
  const auto faces = Faces(tets, false);
  EXPECT_EQ(faces.size(), 6u);
  for (const auto &f : faces)
    EXPECT_FALSE(std::set<int32_t>(f.begin(), f.end()) == std::set<int32_t>({1, 2, 3}));
  // A brick folded into a prism (corners 3 = 2 and 7 = 6): the face
  // 3-2-6-7 collapses to a line and is dropped; five faces remain.
  const int32_t prism =
      AddFE(ZoneType_FEBrick, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}},
            {{0, 1, 2, 2, 3, 4, 5, 5}});
  EXPECT_EQ(Faces(prism, false).size(), 5u);
}

TEST_F(BoundaryTest, SortBringsEqualFacesTogetherInAscendingOrder) {
  Start(Frame_ThreeD, {"X", "Y", "Z", "V"});
  // A chain of tetrahedra over random nodes, faces shuffled.
  std::mt19937 random(3);
  std::vector<std::vector<double>> points(40, {0, 0, 0});
  std::vector<std::vector<int32_t>> tets;
  for (int32_t e = 0; e < 300; ++e) {
    std::vector<int32_t> n(40);
    for (int32_t i = 0; i < 40; ++i)
      n[size_t(i)] = i;
    std::shuffle(n.begin(), n.end(), random);
    tets.push_back({n[0], n[1], n[2], n[3]});
  }
  const int32_t zone = AddFE(ZoneType_FETetra, points, tets);
  SetupCurZone(&Frame, zone, false);
  std::vector<FaceRecord_s> records;
  for (int32_t e = 0; e < 300; ++e)
    for (int16_t f = 0; f < 4; ++f)
      records.push_back({e, f});
  std::shuffle(records.begin(), records.end(), random);
  SortFaceRecords(records, true, 0, int32_t(records.size()) - 1);
  for (size_t k = 0; k + 1 < records.size(); ++k)
    ASSERT_LE(CompareFaceRecords(records[k], records[k + 1], true), 0) << k;
  // Sorted input and all-equal input are handled too.
  SortFaceRecords(records, true, 0, int32_t(records.size()) - 1);
  std::vector<FaceRecord_s> same(1000, FaceRecord_s{0, 0});
  SortFaceRecords(same, true, 0, 999);
}

TEST_F(BoundaryTest, OneTriangleGivesAZoneOfThreeEdgeElements) {
  Start(Frame_TwoD, {"X", "Y", "V"});
  AddFE(ZoneType_FETriangle, {{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2}},
        {[](double x, double y, double) { return x + 2 * y; }});
  // The node merge tolerance follows the axes' data ranges, as a drawing
  // leaves them.
  for (AxisDetail_s *axis : {&Frame.TwoDAxes.XDetail[0], &Frame.TwoDAxes.YDetail[0]}) {
    axis->DataMin = 0;
    axis->DataMax = 1;
  }
  ASSERT_TRUE(CreateFEBoundaryZone(0, false));
  EXPECT_TRUE(Messages.Texts().empty());
  ASSERT_EQ(Frame.DataSet->NumZones, 2);
  const ZoneSpec_t &spec = Frame.DataSet->Zones[1];
  EXPECT_EQ(std::string(spec.Name), "FE-Boundary: Src= Zone 1");
  EXPECT_EQ(spec.Type, ZoneType_FEQuad);
  EXPECT_EQ(spec.IMax, 3);
  ASSERT_EQ(spec.JMax, 3);
  const int32_t *nodes = GetNodeMapNodesPtr(GetZoneNodeMap(Frame.DataSet, 1));
  for (int32_t e = 0; e < 3; ++e) {
    const int32_t *n = nodes + 4 * e;
    EXPECT_NE(n[0], n[1]);
    EXPECT_EQ(n[1], n[2]);
    EXPECT_EQ(n[3], n[0]);
  }
  for (int32_t n = 0; n < 3; ++n)
    EXPECT_EQ(Value(1, 2, n), Value(1, 0, n) + 2 * Value(1, 1, n));
}

TEST_F(BoundaryTest, AClosedSurfaceHasNoBoundary) {
  Start(Frame_ThreeD, {"X", "Y", "Z", "V"});
  AddFE(ZoneType_FETriangle, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}});
  EXPECT_FALSE(CreateFEBoundaryZone(0, false));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{
                "Source zone to extract FE-Boundary from is a closed surface and does not contain "
                "a boundary.  No FE-Boundary zone was created."});
  EXPECT_EQ(Frame.DataSet->NumZones, 1);
}


TEST_F(BoundaryTest, RefusesAnOrderedSourceZone) {
  Start(Frame_TwoD, {"X", "Y", "V"});
  AddGrid(2, 2, 1, 0, 0, 1, {});
  EXPECT_FALSE(CreateFEBoundaryZone(0, false));
  EXPECT_EQ(Messages.Texts().size(), 1u);
  EXPECT_EQ(Frame.DataSet->NumZones, 1);
}

} // namespace
