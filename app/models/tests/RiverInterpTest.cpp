// RIVBAK: two end values spread linearly along a polyline's length.
#include "app/models/RiverInterp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One polyline with the values given at its two ends and the flag and point values RIVBAK must
// produce. x, y, qa and qb of a case have equal length.
struct RivbakCase {
  const char *name;
  std::vector<double> x, y;
  double qa1, qa2, qb1, qb2;
  int expectedFlag;
  std::vector<double> qa, qb; // expected; for a refused polyline the untouched fill
};

// Bent polyline: segments of 5 and 6 make 11, so QA at the middle point is 1 + 11 * 5 / 11 = 6.
// Doubling back adds length: 10 of 15 at the turn.
TEST(RIVBAK, InterpolatesAlongThePolyline) {
  const std::vector<RivbakCase> cases = {
      {"bent polyline", {0, 3, 3}, {0, 4, 10}, 1, 12, 0.5, 0.5, 1, {1, 6, 12}, {0.5, 0.5, 0.5}},
      {"two points", {0, 10}, {0, 0}, 2, 4, 7, 9, 1, {2, 4}, {7, 9}},
      {"doubles back", {0, 10, 5}, {0, 0, 0}, 0, 15, 0, 30, 1, {0, 10, 15}, {0, 20, 30}},
      {"repeated point", {0, 0, 3}, {0, 0, 4}, 1, 2, 5, 6, 1, {1, 1, 2}, {5, 5, 6}},
      {"single point", {4}, {4}, 1, 2, 3, 4, 0, {-9}, {-9}},
      {"all points equal", {1, 1, 1}, {2, 2, 2}, 1, 2, 3, 4, 0, {-9, -9, -9}, {-9, -9, -9}},
  };
  for (const RivbakCase &c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size());
    std::vector<double> qa(n, -9), qb(n, -9);
    // Starts at 1, so the refused cases pass only if RIVBAK itself writes 0.
    int32_t flag = 1;
    models::RIVBAK(flag, c.x, c.y, n, c.qa1, c.qa2, c.qb1, c.qb2, qa, qb);
    EXPECT_EQ(flag, c.expectedFlag);
    for (int i = 0; i < n; ++i) {
      EXPECT_DOUBLE_EQ(qa[i], c.qa[i]) << "QA(" << i + 1 << ")";
      EXPECT_DOUBLE_EQ(qb[i], c.qb[i]) << "QB(" << i + 1 << ")";
    }
  }
}

} // namespace
