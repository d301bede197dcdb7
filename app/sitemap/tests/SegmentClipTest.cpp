// Clipping segments to the visible grid rectangle -500..500 x -400..400:
// inside, strict tests of vertical and horizontal lines on an edge, one and
// two crossings, a segment through a corner, and segments that miss.
#include "app/sitemap/ViewMapping.h"

#include <gtest/gtest.h>

namespace {

TEST(SegmentClipTest, SegmentsAreCutToTheRectangle) {
  const int Rect[4] = {-500, 400, 500, -400};
  struct Case {
    const char *Name;
    int32_t In[4];
    int Kept;
    int32_t Out[4];
  };
  const Case Cases[] = {
      {"inside, edges included", {-500, 0, 500, 400}, 1, {-500, 0, 500, 400}},
      {"vertical on the left edge", {-500, -600, -500, 600}, 0, {}},
      {"vertical through", {0, -600, 0, 600}, 1, {0, -400, 0, 400}},
      {"horizontal on the top edge", {-600, 400, 600, 400}, 0, {}},
      {"horizontal through", {-600, 0, 600, 0}, 1, {-500, 0, 500, 0}},
      {"diagonal through two edges", {-700, -300, 700, 400}, 1, {-500, -200, 500, 300}},
      {"from well inside out", {0, 0, 1000, 800}, 1, {0, 0, 500, 400}},
      {"through the corner only", {400, 500, 600, 300}, 0, {}},
      {"missing", {600, 0, 800, 100}, 0, {}},
  };
  for (const Case &C : Cases) {
    int32_t X1 = C.In[0], Y1 = C.In[1], X2 = C.In[2], Y2 = C.In[3];
    EXPECT_EQ(clipSegmentToGridRect(Rect, X1, Y1, X2, Y2), C.Kept) << C.Name;
    if (C.Kept) {
      EXPECT_EQ((std::vector<int32_t>{X1, Y1, X2, Y2}),
                (std::vector<int32_t>{C.Out[0], C.Out[1], C.Out[2], C.Out[3]}))
          << C.Name;
    }
  }
}

TEST(SegmentClipTest, WellInsideMeansTwoUnitsFromEveryEdge) {
  const int Rect[4] = {0, 100, 100, 0};
  EXPECT_EQ(isWellInsideGridRect(Rect, 2, 98), 1);
  EXPECT_EQ(isWellInsideGridRect(Rect, 1, 50), 0);
  EXPECT_EQ(isWellInsideGridRect(Rect, 50, 99), 0);
}

} // namespace
