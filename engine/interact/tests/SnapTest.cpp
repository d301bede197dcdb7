// Snapping of positions to grid lines and the paper ruler, and the frame
// rectangle a create-frame drag spans.
#include "PickEditFixture.h"

#include "engine/gui/Updaters.h"
#include "engine/interact/RubberBand.h"

#include <cmath>

namespace {

// Linear lines lie at the anchor plus multiples of the spacing: with spacing 2 and anchor 0.5, the
// value 3.0 is between 2.5 and 4.5 and goes to 2.5. A value outside the range ends on its limit.
// Snapping is refused when the spacing is 0, wider than the range, or too fine for doubles: near
// 4.5e6 neighbouring doubles are about 1e-9 apart, so a step of 1e-12 vanishes.
TEST(SnapValueToGrid, SnapsToTheNearestLineTiesGoingDown) {
  struct Case {
    const char *What;
    SnapGrid_s Grid;
    double Value, Low, High;
    Boolean_t Snaps;
    double Expected;
  } cases[] = {
      {"log 150 halfway between 100 and 200", {1.0, 0.0, true}, 150, 1, 1000, true, 100},
      {"log 170 nearer 200", {1.0, 0.0, true}, 170, 1, 1000, true, 200},
      {"log 7 on a line", {1.0, 0.0, true}, 7, 1, 1000, true, 7},
      {"log below the range", {1.0, 0.0, true}, 2000, 1, 1000, true, 1000},
      {"linear halfway", {0.1, 0.0, false}, 0.25, 0, 1, true, 0.2},
      {"linear nearer the upper", {0.1, 0.0, false}, 0.26, 0, 1, true, 0.3},
      {"linear with an anchor", {2.0, 0.5, false}, 3.0, -10, 10, true, 2.5},
      {"linear beyond high", {0.1, 0.0, false}, 1.5, 0, 1, true, 1.0},
      {"linear spacing 0", {0.0, 0.0, false}, 0.33, 0, 1, false, 0},
      {"linear spacing above the range", {2.0, 0.0, false}, 0.33, 0, 1, false, 0},
      {"linear at 4.5e6", {0.2, 0.0, false}, 4500000.93, 4.5e6, 4500003, true, 4500001.0},
      {"linear at 4.5e6 beyond high", {0.2, 0.0, false}, 4500009, 4.5e6, 4500003, true, 4500003},
      {"linear finer than doubles there", {1e-12, 0.0, false}, 4500000.5, 4.5e6, 4500003, false, 0},
  };
  for (const Case &c : cases) {
    double snapped = -1.0;
    EXPECT_EQ(SnapValueToGrid(c.Grid, c.Value, c.Low, c.High, &snapped), c.Snaps) << c.What;
    // A refused snap has no result to compare; the 0 in those rows is a filler.
    if (c.Snaps) {
      EXPECT_NEAR(snapped, c.Expected, 1e-9) << c.What;
    }
  }
}

class SnapTest : public pickedit::PickEditFixture {
protected:
  void SetUp() override {
    PickEditFixture::SetUp();
    GlobalStyle.Paper.RulerSpacing = 5; // one inch
    CurrentMouseMode = Mouse_CreateFrame;
    UpdatePickDependentControls();
  }
  // Mouse positions are whole pixels, so the drag starts and ends near the given paper positions,
  // not exactly on them.
  static MouseEvent_t DragInPaper(double X1, double Y1, double X2, double Y2) {
    MouseEvent_t e;
    e.StartX = int32_t(std::lround(TransformXCoord(CoordSys_Paper, CoordSys_Screen, X1)));
    e.StartY = int32_t(std::lround(TransformYCoord(CoordSys_Paper, CoordSys_Screen, Y1)));
    e.X = int32_t(std::lround(TransformXCoord(CoordSys_Paper, CoordSys_Screen, X2)));
    e.Y = int32_t(std::lround(TransformYCoord(CoordSys_Paper, CoordSys_Screen, Y2)));
    return e;
  }
};

TEST_F(SnapTest, AFrameDragSnapsToTheRulerUpToTenSpacingsBeyondThePaper) {
  ASSERT_TRUE(PaperSnapAllowed());
  GlobalStyle.GlobalFrame.SnapToPaper = true;
  double w = 0, h = 0;
  ASSERT_TRUE(GetPaperDimensions(GlobalStyle.Paper, &w, &h));
  // The drag goes from Y = 1.8 to -0.6, which snap to 2 and -1. The rectangle comes back sorted,
  // so the end of the drag supplies Y1.
  const Rect_s r = FrameDragRect(DragInPaper(2.3, 1.8, w + 3.2, -0.6));
  EXPECT_NEAR(r.X1, 2.0, 1e-9);
  EXPECT_NEAR(r.Y1, -1.0, 1e-9) << "above the paper, on the ruler's line";
  EXPECT_NEAR(r.X2, std::round(w + 3.2), 1e-9) << "beyond the right edge";
  EXPECT_NEAR(r.Y2, 2.0, 1e-9);
  const Rect_s far = FrameDragRect(DragInPaper(-30, 1, 1, 2));
  // The start at -30 is held at ten spacings of one inch outside the left edge.
  EXPECT_NEAR(far.X1, -10.0, 1e-9) << "no further than ten spacings";
}

TEST_F(SnapTest, WithoutSnappingTheDragIsTakenAsItIs) {
  GlobalStyle.GlobalFrame.SnapToPaper = false;
  const MouseEvent_t e = DragInPaper(2.3, 1.8, 4.4, 3.6);
  const Rect_s r = FrameDragRect(e);
  // The expected value is the pixel turned back into paper units. Comparing with 2.3 would fail on
  // the rounding done in DragInPaper.
  EXPECT_DOUBLE_EQ(r.X1, TransformXCoord(CoordSys_Screen, CoordSys_Paper, e.StartX));
  EXPECT_DOUBLE_EQ(r.X2, TransformXCoord(CoordSys_Screen, CoordSys_Paper, e.X));
}

} // namespace
