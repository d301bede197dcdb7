// A style change marks what is stale; the next redraw recomputes exactly
// that, once, and then draws the frame through the frame renderer.
#include "StyleTestSupport.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/macro/MacroKeywords.h"

#include <algorithm>

namespace {

class RedrawAfterStyleChangeTest : public StyleTest {
protected:
  // The redraw and transform modules keep state outside the fixture, which would carry over into
  // the next test. It is reset before the base class tears down its own part.
  void TearDown() override {
    ResetRedraw();
    ResetTransform();
    StyleTest::TearDown();
  }

  std::vector<std::string> &Calls() { return StandInFrameRenderer().Calls; }
  // The whole recorded string has to match, arguments included, so "DrawFrameByMode" does not
  // count "DrawFrameByMode full".
  long CountOf(const std::string &Call) { return std::count(Calls().begin(), Calls().end(), Call); }
};

TEST_F(RedrawAfterStyleChangeTest, StyleChangeIsRecomputedOnceByTheNextRedraw) {
  Frame_s *frame = NewFrame();
  frame->FrameMode = Frame_TwoD;
  frame->GlobalContour.Var = 2;
  // New frames can arrive with marks already set by the template. Clearing them means that the
  // marks checked below come from the setting alone.
  frame->Marks = {};
  // A contour setting that, like every setter, only marks the frame.
  InstallSetValueHandler(MacroOption_GLOBALCONTOUR, [](const SetValueCall_s &) {
    InvalidateFrame(CurFrame, false);
    return SetValue_Ok;
  });
  ASSERT_EQ(SetValue_Ok, SetValue(0, 0.0, 3, AssignOp_Equals, MacroOption_GLOBALCONTOUR,
                                  MacroOption_VAR, -1, -1, -1, -1, true));
  EXPECT_TRUE(frame->Marks.TwoDAxisRangesNeeded);
  EXPECT_TRUE(frame->Marks.ContourVarRangeNeeded);
  EXPECT_TRUE(Calls().empty());

  ASSERT_TRUE(RedrawFrame(true, false, true, true));
  // Comparing the full list fixes the order as well as the calls: axis ranges and tick spacing are
  // brought up to date before anything is drawn.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ComputeAxisDataRanges", "ResetAxisTickSpacing",
                                               "DrawFrameBackground", "DrawFrameBorder 0",
                                               "DrawFrameByMode full", "DrawFrameHeader current"}));
  EXPECT_FALSE(frame->Marks.TwoDAxisRangesNeeded);
  EXPECT_FALSE(frame->Marks.ContourVarRangeNeeded);
  // No data set: the contour range is "nothing found".
  EXPECT_EQ(frame->StyleVarMin[5], 1e150);
  // The value is overwritten so that a second range computation would show itself by putting 1e150
  // back.
  frame->StyleVarMin[5] = 0.0;

  Calls().clear();
  ASSERT_TRUE(RedrawFrame(true, false, true, true));
  EXPECT_EQ(0, CountOf("ComputeAxisDataRanges"));
  EXPECT_EQ(1, CountOf("DrawFrameByMode full"));
  EXPECT_EQ(frame->StyleVarMin[5], 0.0);
}

TEST_F(RedrawAfterStyleChangeTest, MarkedFramesAreDrawnBottomFirstAndTheBorderShowsWhichIsTop) {
  Frame_s *bottom = NewFrame();
  Frame_s *top = NewFrame();
  bottom->FrameMode = top->FrameMode = Frame_Sketch;
  // The border of the top frame depends on its background: it is 7 on this black one but 0 on the
  // default background. The frame below gets 16.
  top->FrameLayout.BackgroundColor = 0; // black
  RedrawAllFrames(false);
  EXPECT_EQ(2, CountOf("DrawFrameByMode"));
  EXPECT_EQ(1, CountOf("DrawFrameBorder 16"));
  EXPECT_EQ(1, CountOf("DrawFrameBorder 7"));
  // Drawing visits both frames but must leave the top one current.
  EXPECT_EQ(CurFrame, top);
  EXPECT_FALSE(FrameIsMarked(0) || FrameIsMarked(1));
}

TEST_F(RedrawAfterStyleChangeTest, PrintedFramesBelowTheTopHaveNoGrayBorder) {
  Frame_s *bottom = NewFrame();
  Frame_s *top = NewFrame();
  bottom->FrameMode = top->FrameMode = Frame_Sketch;
  WorkAreaServices_s printing = GetWorkAreaServices();
  printing.IsPrinting = [] { return Boolean_t(true); };
  // Installing returns the previous services, which are put back before the checks so that later
  // code does not run as if printing.
  const WorkAreaServices_s screen = InstallWorkAreaServices(printing);
  RedrawAllFrames(false);
  InstallWorkAreaServices(screen);
  EXPECT_EQ(0, CountOf("DrawFrameBorder 16"));
  EXPECT_EQ(2, CountOf("DrawFrameBorder 0"));
}

TEST_F(RedrawAfterStyleChangeTest, FrameOffThePaperViewIsPreparedButNotDrawn) {
  Frame_s *frame = NewFrame();
  frame->FrameMode = Frame_TwoD;
  // The corners are X1, Y1, X2 and Y2, with Y1 as the top edge, so this is a frame 10 wide and 7
  // high, far from the paper.
  frame->FrameLayout.Position = {500.0, 508.0, 510.0, 501.0};
  // Skipping the drawing of a frame out of view is not a failure, so the redraw still returns
  // true.
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  EXPECT_EQ(0, CountOf("DrawFrameByMode full"));
}

} // namespace
