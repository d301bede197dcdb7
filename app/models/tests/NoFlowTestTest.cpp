// NOFLOWTEST: the side of a point against a no-flow line and its mirror
// image, for oblique, vertical and horizontal lines, with and without the
// failure message.
#include "ModelTestSupport.h"

#include "app/models/NoFlowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A table of lines and points is run through NOFLOWTEST, one fresh argument set and recorder per
// row. The outputs are filled with marker values beforehand, so a row can tell a result that was
// written from one that was left alone.
struct Point {
  double x, y;
};

// The line runs through a and b; inactive is a point on its no-flow side. A p on that same side is
// refused with expectedErr 1, and a p across the line or on it gives 0 and an image. In these rows
// only mode 2 logs a refusal.
struct NoFlowCase {
  const char *name;
  Point a, b, inactive, p;
  int mode;
  int expectedErr;
  Point expectedImage; // for a refused point: the untouched fill
  std::vector<int> expectedMessages;
};

constexpr Point kUntouched{-777, -777};

TEST(NOFLOWTEST, SidesAndImages) {
  // On the diagonal the mirror swaps the coordinates, (80, 20) to (20, 80); across x = 50, 80
  // becomes 50 - 30 = 20. Refusals log 220 for a vertical line, 230 for a horizontal and 240 for
  // an oblique one.
  const NoFlowCase cases[] = {
      {"oblique, active side", {0, 0}, {100, 100}, {20, 80}, {80, 20}, 2, 0, {20, 80}, {}},
      {"oblique, ends swapped", {100, 100}, {0, 0}, {20, 80}, {80, 20}, 2, 0, {20, 80}, {}},
      {"oblique, on the line", {0, 0}, {100, 100}, {20, 80}, {50, 50}, 2, 0, {50, 50}, {}},
      {"oblique, inactive side, logged",
       {0, 0},
       {100, 100},
       {20, 80},
       {30, 70},
       2,
       1,
       kUntouched,
       {240}},
      {"oblique, inactive side, silent",
       {0, 0},
       {100, 100},
       {20, 80},
       {30, 70},
       0,
       1,
       kUntouched,
       {}},
      {"vertical, active side", {50, 0}, {50, 100}, {20, 50}, {80, 30}, 2, 0, {20, 30}, {}},
      {"vertical, on the line", {50, 0}, {50, 100}, {20, 50}, {50, 30}, 2, 0, {50, 30}, {}},
      {"vertical, inactive side", {50, 0}, {50, 100}, {20, 50}, {10, 30}, 2, 1, kUntouched, {220}},
      {"coincident ends count as vertical",
       {50, 50},
       {50, 50},
       {20, 50},
       {80, 30},
       2,
       0,
       {20, 30},
       {}},
      {"horizontal, active side", {0, 50}, {100, 50}, {50, 80}, {30, 20}, 2, 0, {30, 80}, {}},
      {"horizontal, inactive side",
       {0, 50},
       {100, 50},
       {50, 80},
       {30, 90},
       2,
       1,
       kUntouched,
       {230}},
      {"horizontal, inactive side, silent",
       {0, 50},
       {100, 50},
       {50, 80},
       {30, 90},
       1,
       1,
       kUntouched,
       {}},
  };
  for (const NoFlowCase &c : cases) {
    SCOPED_TRACE(c.name);
    modeltest::RecordingCallbacks cb;
    models::NoFlowTestArgs t;
    t.XNOA = c.a.x;
    t.YNOA = c.a.y;
    t.XNOB = c.b.x;
    t.YNOB = c.b.y;
    t.XINAC = c.inactive.x;
    t.YINAC = c.inactive.y;
    t.XP = c.p.x;
    t.YP = c.p.y;
    t.XIMG = kUntouched.x;
    t.YIMG = kUntouched.y;
    // Neither 0 nor 1, so the routine has to set IERR on success as well.
    t.IERR = 5;
    t.MODE = c.mode;
    models::NOFLOWTEST(cb, t);
    EXPECT_EQ(t.IERR, c.expectedErr);
    EXPECT_NEAR(t.XIMG, c.expectedImage.x, 1e-9);
    EXPECT_NEAR(t.YIMG, c.expectedImage.y, 1e-9);
    // The whole list is compared, so a silent row fails on any message.
    EXPECT_EQ(cb.numbers(), c.expectedMessages);
  }
}

} // namespace
