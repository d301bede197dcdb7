// Projection of plume boundary points onto the centre line: the checks, the
// side analyses (packing, stations, half-widths, sorting) and their failures.
#include "ModelTestSupport.h"

#include "app/models/PlumeBoundary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using modeltest::RecordingCallbacks;

// An L-shaped centre line: (0,0) -> (100,0) -> (100,100).
const std::vector<double> kXCL{0, 100, 100}, kYCL{0, 0, 100};

// One row of input points with what RHSCHECK and RHSSIG must give for them. packedX follows the
// input while S and W are sorted by station, so equal indices need not mean the same point.
struct SideCase {
  const char *name;
  std::vector<double> x, y;
  int32_t check;               // RHSCHECK's result
  double result;               // RHSSIG's result
  std::vector<double> packedX; // usable points, in input order
  std::vector<double> S, W;    // by station
  std::vector<int> messages;
};

TEST(RHSSIG, ProjectsPacksAndSortsTheUsablePoints) {
  // Stations run along the whole line: (120, 50) drops onto (100, 50), giving station 100 + 50 =
  // 150 and width 20. The point (80, 30) lies 20 from the second segment, yet the first accepts
  // it, hence station 80 and width 30.
  const std::vector<SideCase> cases = {
      {"all usable, kept in order",
       {120, 50},
       {50, -20},
       1,
       1.0,
       {120, 50},
       {50, 150},
       {20, 20},
       {}},
      {"point without a foot is dropped",
       {150, 30, 120},
       {-50, -10, 80},
       1,
       1.0,
       {30, 120},
       {30, 180},
       {10, 20},
       {}},
      {"the first accepting segment wins over the nearer one",
       {80, 50},
       {30, -10},
       1,
       1.0,
       {80, 50},
       {50, 80},
       {10, 30},
       {}},
      {"a foot on a segment's end is accepted",
       {100, 60},
       {-10, -5},
       1,
       1.0,
       {100, 60},
       {60, 100},
       {5, 10},
       {}},
      {"a single usable point passes the analysis, not the check",
       {50},
       {-20},
       0,
       1.0,
       {50},
       {50},
       {20},
       {}},
      {"fewer than two usable points", {150, 50, 160}, {-50, -20, -60}, 0, 0.0, {}, {}, {}, {1021}},
      {"no points at all", {}, {}, 0, 0.0, {}, {}, {}, {1021}},
  };
  for (const SideCase &c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size());
    EXPECT_EQ(models::RHSCHECK(2, n, kXCL, kYCL, c.x, c.y), c.check);

    // RHSSIG packs the points in place, so it works on copies. Stations and widths are not
    // negative here, so a leftover -1 shows an entry that was not written.
    std::vector<double> x = c.x, y = c.y, S(n, -1), W(n, -1);
    int32_t used = -1;
    RecordingCallbacks cb;
    EXPECT_EQ(models::RHSSIG(cb, 2, n, used, S, W, kXCL, kYCL, x, y), c.result);
    EXPECT_EQ(cb.numbers(), c.messages);
    // After a failure only the result and the messages are checked, not the arrays or the count.
    if (c.result == 0.0)
      continue;
    const int k = static_cast<int>(c.packedX.size());
    EXPECT_EQ(used, k);
    // Only the first k entries are compared; what packing leaves behind them is not checked.
    EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + k), c.packedX);
    for (int i = 0; i < k; ++i) {
      EXPECT_NEAR(S[i], c.S[i], 1e-12) << "SR(" << i + 1 << ")";
      EXPECT_NEAR(W[i], c.W[i], 1e-12) << "WR(" << i + 1 << ")";
    }
  }
}

// An oblique segment: (0,0) -> (100,100); (100,0) drops onto (50,50).
TEST(RHSSIG, ObliqueSegmentProjection) {
  // The two points lie on opposite sides and share the foot (50, 50), so both stations and both
  // widths are 50 * sqrt(2), about 70.71, with no sign for the side.
  const std::vector<double> xcl{0, 100}, ycl{0, 100};
  std::vector<double> x{100, 0}, y{0, 100}, S(2), W(2);
  int32_t used = 0;
  RecordingCallbacks cb;
  ASSERT_EQ(models::RHSSIG(cb, 1, 2, used, S, W, xcl, ycl, x, y), 1.0);
  EXPECT_EQ(used, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(S[i], 50 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(W[i], 50 * std::sqrt(2.0), 1e-9);
  }
}

// Only (50, 20) has a foot on the line, and one usable point out of three is too few.
TEST(LHSSIG, FailsWithItsOwnMessageAndTheCheckNamesEachMissedPoint) {
  std::vector<double> x{150, 50, 160}, y{-50, 20, -60}, S(3), W(3);
  int32_t used = 0;
  RecordingCallbacks cb;
  EXPECT_EQ(models::LHSSIG(cb, 2, 3, used, S, W, kXCL, kYCL, x, y), 0);
  EXPECT_EQ(cb.numbers(), std::vector<int>{1022});

  // Fresh points, because LHSSIG takes x and y as arrays it may rewrite.
  const std::vector<double> xs{150, 50, 160}, ys{-50, 20, -60};
  // LHSCHECK takes no callbacks and reports on standard output, so the text has to be captured.
  testing::internal::CaptureStdout();
  EXPECT_EQ(models::LHSCHECK(2, 3, kXCL, kYCL, xs, ys), 0);
  std::fflush(stdout);
  // Points are numbered from 1 by input position; the usable point 2 is not named.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "IN LHSSIG DID NOT FIND INTERSECTION Pt. for BOUNDARY Pt. No. 1\n"
            "IN LHSSIG DID NOT FIND INTERSECTION Pt. for BOUNDARY Pt. No. 3\n");
}

// Each width is a tenth of its station, so a width that lost its station would show.
TEST(SORTSW, SortsStationsAndCarriesTheWidths) {
  std::vector<double> S{30, 10, 20, 5}, W{3, 1, 2, 0.5};
  models::SORTSW(4, S, W);
  EXPECT_EQ(S, (std::vector<double>{5, 10, 20, 30}));
  EXPECT_EQ(W, (std::vector<double>{0.5, 1, 2, 3}));
}

} // namespace
