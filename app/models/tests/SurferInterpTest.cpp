// SURFERINTERP and its patch weights: exact at the nodes and for z = x^2 + y
// (biquadratic Lagrange interpolation reproduces every polynomial of degree
// two in x and in y), zero outside, cut-offs, blanks and refused grids.
#include "ModelTestSupport.h"

#include "app/models/ElementWeights.h"
#include "app/models/SurferInterp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using modeltest::FieldComparison;

// Fills the results before each call. It differs from 0, the result for outside, cut or blanked
// points, so an entry that was not written can be told from one set to zero.
constexpr double kUnsetResult = -4242;

// A Surfer grid of 11 x 6 nodes over x 10..20 (step 1), y -5..5 (step 2),
// with the values of z(x, y), and target points of our choosing.
class SurferProblem {
public:
  // x runs fastest: the node at 0-based (i, j) is element i + 11 * j, the order in which ZSURF(i +
  // 1, j + 1) is read.
  explicit SurferProblem(const std::function<double(double, double)> &z) {
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 11; ++i)
        zsurf.push_back(z(10.0 + i, -5.0 + 2 * j));
  }

  // Fill xg and yg before calling bind(), which takes NXG, NYG and the size of the result from
  // them.
  std::vector<double> zsurf, xg, yg;
  models::SurferInterpArgs a;

  // Refills the results on every call, so values from an earlier run cannot satisfy a later check.
  // The returned reference is the member a itself: a test may alter its fields before the run and
  // read ZG through p.a afterwards.
  models::SurferInterpArgs &bind(double zcut) {
    zg_.assign(xg.size() * yg.size(), kUnsetResult);
    a.ZSURF = models::Array2D<const double>(zsurf, 11, 6);
    a.NXS = 11;
    a.NYS = 6;
    a.XSMIN = 10;
    a.XSMAX = 20;
    a.YSMIN = -5;
    a.YSMAX = 5;
    a.NXG = static_cast<int32_t>(xg.size());
    a.NYG = static_cast<int32_t>(yg.size());
    a.XG = xg;
    a.YG = yg;
    a.ZG = models::Array2D<double>(zg_, a.NXG, a.NYG);
    a.ZCUT = zcut;
    return a;
  }

private:
  std::vector<double> zg_;
};

// The fmod wrap makes neighbouring nodes jump, so a smooth fit cannot pass for the node values. On
// this grid the result lies in 1 to 14, which keeps it above a cut-off of 0.
double scrambled(double x, double y) {
  return std::fmod(x * 7.31 + y * y * 3.17, 13.0) + 1;
}

TEST(SURFERINTERP, ReproducesNodeValuesExactly) {
  SurferProblem p(scrambled);
  for (int i = 0; i < 11; ++i)
    p.xg.push_back(10.0 + i);
  for (int j = 0; j < 6; ++j)
    p.yg.push_back(-5.0 + 2 * j);
  ASSERT_EQ(models::SURFERINTERP(p.bind(0)), 1);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 11; ++i)
      EXPECT_EQ(p.a.ZG(i, j), p.a.ZSURF(i, j)) << "node " << i << ", " << j;
}

// Steps of 0.37 and 0.45 end at 19.99 and 4.9, so the far edges 20 and 5 are added by hand to test
// the last column and row.
TEST(SURFERINTERP, IsExactForQuadraticsInsideTheGrid) {
  auto z = [](double x, double y) { return x * x + y; };
  SurferProblem p(z);
  for (double x = 10; x <= 20; x += 0.37)
    p.xg.push_back(x);
  p.xg.push_back(20);
  for (double y = -5; y <= 5; y += 0.45)
    p.yg.push_back(y);
  p.yg.push_back(5);
  ASSERT_EQ(models::SURFERINTERP(p.bind(-1e300)), 1);
  FieldComparison field("surfer-quadratic", 1e-9);
  for (int j = 1; j <= p.a.NYG; ++j)
    for (int i = 1; i <= p.a.NXG; ++i)
      field.add(p.xg[i - 1], p.yg[j - 1], p.a.ZG(i, j), z(p.xg[i - 1], p.yg[j - 1]));
  field.check();
}

// At (12.5, 1.5) z is 156.25 + 1.5 = 157.75: a cut-off of 100 keeps it, while 200 turns it into 0,
// not into 200. Points outside still count as a successful call returning 1.
TEST(SURFERINTERP, OutsideCutAndBlanksGiveZero) {
  auto z = [](double x, double y) { return x * x + y; };
  struct Case {
    const char *name;
    double x, y, zcut, blankAt[2]; // blankAt: node made blank, or {0, 0}
    double expected;
  };
  const Case cases[] = {
      {"left of the grid", 9.999, 0, 0, {0, 0}, 0},
      {"right of the grid", 20.001, 0, 0, {0, 0}, 0},
      {"below the grid", 15, -5.001, 0, {0, 0}, 0},
      {"above the grid", 15, 5.001, 0, {0, 0}, 0},
      {"on the far corner", 20, 5, 0, {0, 0}, 405},
      {"below the cut-off", 12.5, 1.5, 200, {0, 0}, 0},
      {"above the cut-off", 12.5, 1.5, 100, {0, 0}, 157.75},
      {"a blank in the block", 12.5, 1.5, 0, {13, 1}, 0},
      {"a blank outside the block", 12.5, 1.5, 0, {18, 1}, 157.75},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SurferProblem p(z);
    // An x of 0 can mean no blank because the grid starts at 10. Node (13, 1) becomes element 3 +
    // 11 * 3 = 36.
    if (c.blankAt[0] != 0)
      p.zsurf[static_cast<int>(c.blankAt[0] - 10) + 11 * static_cast<int>((c.blankAt[1] + 5) / 2)] =
          1.70141e38;
    p.xg = {c.x};
    p.yg = {c.y};
    ASSERT_EQ(models::SURFERINTERP(p.bind(c.zcut)), 1);
    EXPECT_NEAR(p.a.ZG(1, 1), c.expected, 1e-9);
  }
}

TEST(SURFERINTERP, NegativeOvershootIsCutAtZero) {
  // A single spike: the quadratic through 0, 100, 0 dips below 0 beyond it.
  SurferProblem p([](double x, double) { return x == 15 ? 100.0 : 0.0; });
  // On columns 15 to 17 the values are 100, 0, 0, which gives 100 * 0.5 * (-0.5) / 2 = -12.5 at
  // 16.5.
  p.xg = {16.5};
  p.yg = {0};
  // A cut-off this low leaves the negative value visible; the second run, with 0, must remove it.
  ASSERT_EQ(models::SURFERINTERP(p.bind(-1e300)), 1);
  EXPECT_LT(p.a.ZG(1, 1), 0) << "the overshoot itself";
  ASSERT_EQ(models::SURFERINTERP(p.bind(0)), 1);
  EXPECT_EQ(p.a.ZG(1, 1), 0);
}

TEST(SURFERINTERP, RefusesGridsThatCannotCarryAThreeByThreeBlock) {
  struct Case {
    const char *name;
    int nxs, nys;
    double xsmax, ysmax;
  };
  const Case cases[] = {
      {"two columns", 2, 6, 20, 5},
      {"two rows", 11, 2, 20, 5},
      {"empty x extent", 11, 6, 10, 5},
      {"reversed y extent", 11, 6, 20, -6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SurferProblem p(scrambled);
    p.xg = {12, 15};
    p.yg = {0};
    // The grid description is changed only after bind(), so the arrays keep their full size and
    // the refusal rests on the four altered fields alone.
    models::SurferInterpArgs &a = p.bind(0);
    a.NXS = c.nxs;
    a.NYS = c.nys;
    a.XSMAX = c.xsmax;
    a.YSMAX = c.ysmax;
    EXPECT_EQ(models::SURFERINTERP(a), 0);
    EXPECT_EQ(a.ZG(1, 1), kUnsetResult);
    EXPECT_EQ(a.ZG(2, 1), kUnsetResult);
  }
}

// The patch runs round its edge from the first column and row, along the row first, and ends with
// the centre as ninth entry. IC, JR, IN and JN hold 1-based node numbers, and the uneven spacing
// of X and Y shows that the weights use the real coordinates.
TEST(QUADWGT, WeightsFollowPatchOrderAndSumToOne) {
  const std::vector<double> X{0, 1, 3, 4}, Y{0, 2, 3};
  const std::vector<int32_t> IC{2, 3, 4}, JR{1, 2, 3};
  std::vector<double> W(9);
  std::vector<int32_t> IN(9), JN(9);
  models::QUADWGT(IC, JR, 2.2, 1.3, W, IN, JN, 4, 3, X, Y);
  EXPECT_EQ(IN, (std::vector<int32_t>{2, 3, 4, 4, 4, 3, 2, 2, 3}));
  EXPECT_EQ(JN, (std::vector<int32_t>{1, 1, 1, 2, 3, 3, 3, 2, 2}));
  double sum = 0;
  for (double w : W)
    sum += w;
  EXPECT_NEAR(sum, 1, 1e-12);

  // The comparison is exact: on a node the other eight weights must be 0, not merely small.
  models::QUADWGT(IC, JR, 3, 2, W, IN, JN, 4, 3, X, Y); // on node (3, 2), the centre
  EXPECT_EQ(W, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

} // namespace
