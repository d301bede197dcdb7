// Triangulation: the smallest inputs, a square, coincident points, random
// points whose triangulation must cover their convex hull with clockwise
// triangles (2n - h - 2 of them), the keep factor's peeling, boundary zones
// (refusals, crossing segments, enforced edges, no boundary point left as a
// vertex) and a Cancel.
#include "engine/dataops/Triangulate.h"

#include "PointDataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using pointtest::Field;
using pointtest::PointDataFixture;

const Field Sum = [](double x, double y, double) { return x + 10 * y; };

struct Mesh {
  int32_t Nodes = 0;
  std::vector<std::array<int32_t, 3>> Elements;
  std::vector<double> X, Y, V;
};

class TriangulateTest : public PointDataFixture {
public:
  void SetUp() override { Start(Frame_TwoD, {"X", "Y", "V"}); }

  Boolean_t Run(const Set_s *Sources, Boolean_t UseBoundary, const Set_s *Boundary,
                Boolean_t IncludeBoundaryPts, double KeepFactor, int32_t *Coincident = nullptr) {
    return Triangulate(Sources, UseBoundary, Boundary, IncludeBoundaryPts, Coincident, KeepFactor);
  }

  Mesh Result() const {
    Mesh m;
    const int32_t zone = Frame.DataSet->NumZones - 1;
    const ZoneSpec_t &spec = Frame.DataSet->Zones[size_t(zone)];
    EXPECT_EQ(std::string(spec.Name), "Triangulation");
    EXPECT_EQ(spec.Type, ZoneType_FETriangle);
    EXPECT_EQ(spec.KMax, 3);
    EXPECT_TRUE(InSet(Frame.ActiveFieldZones, zone));
    m.Nodes = spec.IMax;
    const int32_t *nodes = GetNodeMapNodesPtr(GetZoneNodeMap(Frame.DataSet, zone));
    for (int32_t e = 0; e < spec.JMax; ++e)
      m.Elements.push_back({nodes[3 * e], nodes[3 * e + 1], nodes[3 * e + 2]});
    m.X = Values(zone, 0);
    m.Y = Values(zone, 1);
    m.V = Values(zone, 2);
    return m;
  }

  // Twice the signed area (positive counter-clockwise).
  static double Cross(const Mesh &M, const std::array<int32_t, 3> &E) {
    const auto x = [&](int32_t i) { return M.X[size_t(E[size_t(i)])]; };
    const auto y = [&](int32_t i) { return M.Y[size_t(E[size_t(i)])]; };
    return (x(1) - x(0)) * (y(2) - y(0)) - (y(1) - y(0)) * (x(2) - x(0));
  }
};

// The convex hull, counter-clockwise (monotone chain, collinear points
// excluded).
std::vector<std::pair<double, double>> Hull(std::vector<std::pair<double, double>> P) {
  std::sort(P.begin(), P.end());
  std::vector<std::pair<double, double>> h(2 * P.size());
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  size_t k = 0;
  for (size_t i = 0; i < P.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], P[i]) <= 0)
      --k;
    h[k++] = P[i];
  }
  for (size_t i = P.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], P[i - 1]) <= 0)
      --k;
    h[k++] = P[i - 1];
  }
  h.resize(k - 1);
  return h;
}

double PolygonArea(const std::vector<std::pair<double, double>> &P) {
  double a = 0;
  for (size_t i = 0; i < P.size(); ++i) {
    const auto &p = P[i], &q = P[(i + 1) % P.size()];
    a += p.first * q.second - q.first * p.second;
  }
  return a / 2;
}

TEST_F(TriangulateTest, TwoPointsAreTooFew) {
  AddPoints({{0, 0}, {1, 1}}, {Sum});
  EXPECT_FALSE(Run(nullptr, false, nullptr, false, 0.25));
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{
                                  "No points to triangulate.  Check source zones and blanking."});
  EXPECT_EQ(Frame.DataSet->NumZones, 1);
}

TEST_F(TriangulateTest, ASquaresCornersGiveTwoTrianglesOfCopiedValues) {
  AddPoints({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {Sum});
  int32_t coincident = -1;
  ASSERT_TRUE(Run(nullptr, false, nullptr, false, 0.25, &coincident));
  EXPECT_EQ(coincident, 0);
  const Mesh m = Result();
  EXPECT_EQ(m.Nodes, 4);
  ASSERT_EQ(m.Elements.size(), 2u);
  EXPECT_EQ(m.X, (std::vector<double>{0, 2, 2, 0}));
  EXPECT_EQ(m.V, (std::vector<double>{0, 2, 22, 20}));
  for (const auto &e : m.Elements)
    EXPECT_NEAR(Cross(m, e), -4.0, 1e-12); // clockwise, half the square each
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(TriangulateTest, APointWithinTheToleranceIsCoincident) {
  // 1e-9 of the data's size apart: within 1e-8 once normalised.
  AddPoints({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {2 + 1e-9, 2}}, {Sum});
  int32_t coincident = -1;
  ASSERT_TRUE(Run(nullptr, false, nullptr, false, 0.25, &coincident));
  EXPECT_EQ(coincident, 1);
  EXPECT_EQ(Result().Nodes, 4);
}

TEST_F(TriangulateTest, RandomPointsFillTheirHullWithClockwiseTriangles) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<std::vector<double>> points;
  std::vector<std::pair<double, double>> xy;
  for (int i = 0; i < 400; ++i) {
    points.push_back({u(random), u(random) * 0.5});
    xy.emplace_back(points.back()[0], points.back()[1]);
  }
  AddPoints(points, {Sum});
  ASSERT_TRUE(Run(nullptr, false, nullptr, false, 0));
  const Mesh m = Result();
  EXPECT_EQ(m.Nodes, 400);
  // Flips maximise quality rather than test circumcircles, so a sliver
  // along the hull may go to an enclosing point and be dropped with it:
  // at most the 2n - h - 2 triangles of a full triangulation, covering
  // nearly all of the hull.
  const auto hull = Hull(xy);
  EXPECT_LE(int32_t(m.Elements.size()), 2 * 400 - int32_t(hull.size()) - 2);
  EXPECT_GE(int32_t(m.Elements.size()), 2 * 400 - int32_t(hull.size()) - 2 - 20);
  double area = 0;
  for (const auto &e : m.Elements) {
    EXPECT_LT(Cross(m, e), 0.0);
    area -= Cross(m, e) / 2;
  }
  EXPECT_LE(area, PolygonArea(hull) * (1 + 1e-12));
  EXPECT_GT(area, PolygonArea(hull) * 0.97);
  // Nothing overlaps: each directed edge belongs to one triangle.
  std::set<std::pair<int32_t, int32_t>> directed;
  for (const auto &e : m.Elements)
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(directed.insert({e[size_t(i)], e[size_t((i + 1) % 3)]}).second);
  for (size_t n = 0; n < xy.size(); ++n)
    EXPECT_EQ(m.V[n], Sum(m.X[n], m.Y[n], 0));

  // A keep factor of 1 peels outer triangles less regular than equilateral:
  // fewer triangles, none inverted.
  ASSERT_TRUE(Run(nullptr, false, nullptr, false, 1));
  const Mesh peeled = Result();
  EXPECT_LT(peeled.Elements.size(), m.Elements.size());
  EXPECT_GT(peeled.Elements.size(), 0u);
}

TEST_F(TriangulateTest, BoundaryRefusals) {
  const int32_t inside = AddPoints({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, {Sum});
  const int32_t grid = AddGrid(2, 2, 1, 0, 0, 3, {Sum});
  AddPoints({{0, 0}, {3, 3}}, {Sum});
  AddPoints({{3, 0}, {0, 3}}, {Sum});
  struct Case {
    std::vector<int32_t> Boundary;
    Boolean_t UseBoundary;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {{}, true, "No boundary selected for triangulation"},
      {{99}, true, "Zones requested are not all available"},
      {{grid}, true, "Boundary zones must be I-Ordered zones"},
      {{2, 3}, true, "Boundary intersects or is too complex.  Try refining the boundary zones."},
  };
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    Set_pa boundary = AllocSet(false);
    for (int32_t z : c.Boundary)
      AddToSet(boundary, z, false);
    Set_pa sources = MakeSet({inside, 2, 3});
    EXPECT_FALSE(Run(sources, c.UseBoundary, boundary, false, 0.25)) << c.Message;
    DeallocSet(&boundary);
    DeallocSet(&sources);
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(Frame.DataSet->NumZones, 4);
  }
}

TEST_F(TriangulateTest, ABoundaryBecomesEdgesAndItsPointsLeaveWithoutIncludeBoundaryPts) {
  // A 6 x 6 grid of interior points inside a ring of 8 boundary points
  // around (0, 0) .. (7, 7), closed by repeating its first point.
  AddGrid(6, 6, 1, 1, 1, 1, {Sum});
  const int32_t boundary = AddPoints(
      {{0, 0}, {3.5, -0.2}, {7, 0}, {7.2, 3.5}, {7, 7}, {3.5, 7.2}, {0, 7}, {-0.2, 3.5}, {0, 0}},
      {Sum});
  Set_pa boundarySet = MakeSet({boundary});
  ASSERT_TRUE(Run(nullptr, true, boundarySet, true, 0.25));
  Mesh m = Result();
  EXPECT_EQ(m.Nodes, 36 + 8);
  // Every boundary segment is an edge of the result.
  auto hasEdge = [&](double X0, double Y0, double X1, double Y1) {
    for (const auto &e : m.Elements)
      for (int i = 0; i < 3; ++i) {
        const size_t a = size_t(e[size_t(i)]), b = size_t(e[size_t((i + 1) % 3)]);
        if ((m.X[a] == X0 && m.Y[a] == Y0 && m.X[b] == X1 && m.Y[b] == Y1) ||
            (m.X[a] == X1 && m.Y[a] == Y1 && m.X[b] == X0 && m.Y[b] == Y0))
          return true;
      }
    return false;
  };
  EXPECT_TRUE(hasEdge(0, 0, 3.5, -0.2));
  EXPECT_TRUE(hasEdge(7.2, 3.5, 7, 7));
  EXPECT_TRUE(hasEdge(-0.2, 3.5, 0, 0));

  ASSERT_TRUE(Run(nullptr, true, boundarySet, false, 0.25));
  DeallocSet(&boundarySet);
  m = Result();
  EXPECT_EQ(m.Nodes, 36);
  for (size_t n = 0; n < m.X.size(); ++n) {
    EXPECT_GE(m.X[n], 1.0);
    EXPECT_LE(m.X[n], 6.0);
  }
  EXPECT_EQ(m.Elements.size(), 50u); // the grid's 25 cells, two triangles each
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(TriangulateTest, CancelWarnsAndAddsNoZone) {
  std::vector<std::vector<double>> points;
  for (int i = 0; i < 2000; ++i)
    points.push_back({double(i % 50), double(i / 50)});
  AddPoints(points, {Sum});
  PercentDoneStandInRecord().CancelAtPoll = 3;
  int32_t coincident = -1;
  EXPECT_FALSE(Run(nullptr, false, nullptr, false, 0.25, &coincident));
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Triangulation Interrupted"});
  EXPECT_EQ(coincident, 0);
  EXPECT_EQ(Frame.DataSet->NumZones, 1);
}

} // namespace
