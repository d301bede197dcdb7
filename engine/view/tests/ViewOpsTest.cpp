// Tests of the view operations and the view stacks.
#include "engine/view/ViewOps.h"

#include "MessageRecorder.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs view commands against a 2D frame and checks the axis ranges, view stack and message texts
// they leave behind. Both frames start alike, with X and Y showing 0 to 10 over data 0 to 10, so
// the expected values can be worked out by hand. Only the first frame is on the frame stack; the
// second becomes current when a test points CurFrame at it. The operations work on global state,
// which SetUp builds and TearDown clears again.
class ViewOpsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    for (Frame_s *f : {&Frame, &Other}) {
      f->FrameMode = Frame_TwoD;
      f->FrameLayout.Position = {1.0, 5.0, 5.0, 1.0}; // 4 by 4 inches
      for (AxisDetail_s *a : {&f->TwoDAxes.XDetail[0], &f->TwoDAxes.YDetail[0]}) {
        a->RangeMin = 0;
        a->RangeMax = 10;
        a->DataMin = 0;
        a->DataMax = 10;
      }
    }
    // The frame on the stack: redraws make the top frame current again.
    FrameStack[0] = &Frame;
    FrameStackTop = 0;
    UpdateCurFrame();
    SetupFrameTransform();
  }
  void TearDown() override {
    // The frames are members of the fixture and die with it, so the global stack drops its pointer
    // before anything else is reset.
    FrameStack[0] = nullptr;
    FrameStackTop = -1;
    ResetViewOps();
    ResetTransform();
    ResetFrameCore();
    ResetStyleCore();
  }
  // Both helpers look through CurFrame at the moment of the call, so after a test switches frames
  // they reach the other frame's axes.
  AxisDetail_s &X() { return CurFrame->TwoDAxes.XDetail[0]; }
  AxisDetail_s &Y() { return CurFrame->TwoDAxes.YDetail[0]; }
  Frame_s Frame, Other;
  MessageRecorder Messages;
};

TEST_F(ViewOpsTest, TranslateByPercentOfTheFrame) {
  ASSERT_TRUE(ViewCommand(ViewOp_Translate, ' ', 0, 10, 0, 0, 0));
  // A tenth of the frame's width: one unit of the ten shown.
  EXPECT_DOUBLE_EQ(X().RangeMin, -1);
  EXPECT_DOUBLE_EQ(X().RangeMax, 9);
  EXPECT_DOUBLE_EQ(Y().RangeMin, 0);
  // Beyond the drawable range nothing moves.
  X().RangeMax = 1e150;
  EXPECT_FALSE(ViewTranslate(-0.5, 0));
  EXPECT_DOUBLE_EQ(X().RangeMin, -1);
}

TEST_F(ViewOpsTest, ZoomToARectangle) {
  // The four numbers are X1, Y1, X2, Y2: here X1 = X2 = 2, so the rectangle has no width although
  // its height is 3.
  EXPECT_FALSE(ViewCommand(ViewOp_Zoom, ' ', 0, 2, 2, 2, 5));
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Cannot zoom the view: the zoom rectangle "
                                                       "is empty (X1 must lie below X2, and Y1 "
                                                       "below Y2)."});
  EXPECT_TRUE(ViewCommand(ViewOp_Zoom, ' ', 0, 2, 3, 4, 5));
  EXPECT_DOUBLE_EQ(X().RangeMin, 2);
  EXPECT_DOUBLE_EQ(X().RangeMax, 4);
  EXPECT_DOUBLE_EQ(Y().RangeMin, 3);
  EXPECT_DOUBLE_EQ(Y().RangeMax, 5);
  EXPECT_DOUBLE_EQ(Frame.TwoDViewStack[0].XRangeMin, 2); // pushed
}

TEST_F(ViewOpsTest, ZoomWarnsWhenTheFrameIsPartlyOffTheScreen) {
  // The work area shows the whole paper: a frame reaching 3 inches left of
  // the paper lies partly outside it. The zoom goes on after the warning.
  Frame.FrameLayout.Position = {-3.0, 5.0, 5.0, 1.0};
  EXPECT_TRUE(ViewCommand(ViewOp_Zoom, ' ', 0, 2, 3, 4, 5));
  EXPECT_DOUBLE_EQ(X().RangeMin, 2);
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{
                "Attempting to do a data zoom or translate when the current paper view only "
                "displays part of the frame.  You may want to choose \"Workspace/Fit all "
                "frames\" first."});
  EXPECT_EQ(Messages.Boxes[0].Kind, MessageBox_Warning);
}

TEST_F(ViewOpsTest, PasteNeedsAViewOfTheSameMode) {
  EXPECT_FALSE(ViewCommand(ViewOp_Paste, ' ', 0, 0, 0, 0, 0));
  X().RangeMin = 3;
  X().GrSpacing = 2;
  Other.TwoDAxes.XDetail[0].AutoGrid = false; // a redraw keeps a manual spacing
  Other.TwoDAxes.XDetail[0].SpacingResetNeeded = false;
  ViewCommand(ViewOp_Copy, ' ', 0, 0, 0, 0, 0);
  CurFrame = &Other;
  EXPECT_TRUE(ViewCommand(ViewOp_Paste, ' ', 0, 0, 0, 0, 0));
  EXPECT_DOUBLE_EQ(Other.TwoDAxes.XDetail[0].RangeMin, 3);
  EXPECT_DOUBLE_EQ(Other.TwoDAxes.XDetail[0].GrSpacing, 2);
  Other.FrameMode = Frame_XY;
  EXPECT_FALSE(ViewCommand(ViewOp_Paste, ' ', 0, 0, 0, 0, 0));
  const std::string message = "Cannot paste view, view buffer empty or frame mode is not the "
                              "same as the frame mode in the view buffer";
  EXPECT_EQ(Messages.Texts(), (std::vector<std::string>{message, message}));
}

TEST_F(ViewOpsTest, LastWalksBackThroughEveryKeptView) {
  for (int i = 1; i <= 17; i++) {
    X().RangeMax = 10 + i;
    PushView(true);
  }
  // The newest view, 27, is the one showing, so the first step back gives 26 and the sixteenth
  // gives 11.
  for (int i = 16; i >= 1; i--) {
    ViewLast();
    EXPECT_DOUBLE_EQ(X().RangeMax, 10 + i);
  }
}

TEST_F(ViewOpsTest, AFullRedrawPushesAChangedView) {
  InstallFrameViewServices();
  ResetViewStack();
  X().RangeMax = 30;
  RedrawFrame(true, false, false, true);
  EXPECT_DOUBLE_EQ(Frame.TwoDViewStack[0].XRangeMax, 30);
  X().RangeMax = 40;
  RedrawFrame(true, false, false, false); // not asked to push
  EXPECT_DOUBLE_EQ(Frame.TwoDViewStack[0].XRangeMax, 30);
  InstallAnnotationExtents(nullptr);
  InstallThreeDExtents(nullptr);
}

TEST_F(ViewOpsTest, PushOnlyWhenChanged) {
  ResetViewStack();
  X().RangeMax = 20;
  PushView(true);
  // Nothing changed since the first push, so this one adds no entry: 20 stays on top with the
  // starting 10 right below it.
  PushView(true);
  EXPECT_DOUBLE_EQ(Frame.TwoDViewStack[0].XRangeMax, 20);
  EXPECT_DOUBLE_EQ(Frame.TwoDViewStack[1].XRangeMax, 10);
}

TEST_F(ViewOpsTest, LogAxisRangeFromZero) {
  X().CoordScale = 1;
  X().DataMin = 1;
  X().DataMax = 100;
  Boolean_t accepted, fits;
  // A log axis cannot start at 0, so the minimum is replaced by a positive one, 0.1, and the
  // request still counts as accepted. The empty range 5 to 5 below is refused and leaves 0.1 in
  // place.
  SetAxisRange('X', 0, 0, 100, false, &accepted, &fits);
  EXPECT_TRUE(accepted);
  EXPECT_DOUBLE_EQ(X().RangeMin, 0.1);
  EXPECT_DOUBLE_EQ(X().RangeMax, 100);
  SetAxisRange('X', 0, 5, 5, false, &accepted, &fits);
  EXPECT_FALSE(accepted);
  EXPECT_DOUBLE_EQ(X().RangeMin, 0.1);
}

TEST_F(ViewOpsTest, RangeValidity) {
  EXPECT_FALSE(IsAxisRangeValid(10, 5, 5, 0));
  EXPECT_TRUE(IsAxisRangeValid(10, 0, 1, 0));
  // The width is 1e-14 of the data's 10, below the 5E-14 limit. The next range is 1e-10 of the
  // data and passes that test, but it is only 1e-15 of its own ends near 1e6.
  EXPECT_FALSE(IsAxisRangeValid(10, 0, 1e-13, 0));
  EXPECT_FALSE(IsAxisRangeValid(10, 1e6, 1e6 + 1e-9, 0));
  EXPECT_TRUE(IsAxisRangeValid(10, 0, 1e-13, 1));
  // A range at all: finite, ordered, within +-1e150, and a log range apart
  // in log10, where it is drawn.
  EXPECT_FALSE(IsAxisRangeValid(10, 0, std::nan(""), 0));
  EXPECT_FALSE(IsAxisRangeValid(10, 1, 0, 0));
  EXPECT_FALSE(IsAxisRangeValid(1e150, 0, 2e150, 0));
  // Two neighbouring doubles: they differ on a linear axis, but both have log10 17, so on a log
  // axis the range has no width.
  EXPECT_TRUE(IsDrawableAxisRange(1e17, 1.0000000000000002e17, 0));
  EXPECT_FALSE(IsDrawableAxisRange(1e17, 1.0000000000000002e17, 1));
  EXPECT_FALSE(IsDrawableAxisRange(0, 10, 1));
}

// A view operation whose result fails the check leaves the view and its
// stack as they were, and the data ranges as they are now.
TEST_F(ViewOpsTest, ARefusedChangeLeavesTheViewAndItsStack) {
  for (int i = 1; i <= 3; i++) {
    X().RangeMax = 10 + i;
    PushView(true);
  }
  // Copies, not references, so that a change to the stack shows up in the comparison. The two
  // entries end at 13 and 12.
  const TwoDView newest = Frame.TwoDViewStack[0], older = Frame.TwoDViewStack[1];
  // The kept views are now far too narrow for the data.
  X().DataMax = 1e20;
  // Going back would show 0 to 12, while 5E-14 of the data's 1e20 is 5e6.
  EXPECT_FALSE(ViewCommand(ViewOp_Last, ' ', 0, 0, 0, 0, 0));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"Cannot go back to the last view: the X-axis range would be "
                                     "0 to 12, narrower than 5E-14 times the width of its data "
                                     "(1E+20)."});
  EXPECT_DOUBLE_EQ(X().RangeMax, 13);
  EXPECT_TRUE(Frame.TwoDViewStack[0] == newest);
  EXPECT_TRUE(Frame.TwoDViewStack[1] == older);
  EXPECT_DOUBLE_EQ(X().DataMax, 1e20);
}

TEST_F(ViewOpsTest, DependentAxesWithASquareGridArea) {
  Frame.TwoDAxes.AxisMode = 2; // XYDEPENDENT
  Frame.TwoDAxes.DepXToYRatio = 1;
  Frame.TwoDAxes.GridArea = {0.1, 0.1, 0.9, 0.9};
  Y().DataMax = 1;
  // The grid area is 0.8 of 4 inches, so 3.2 inches, both ways. X needs 0 to 10 for its data, and
  // with ratio 1 Y takes the same units per inch, so it widens to 10 although its data end at 1.
  ASSERT_TRUE(DataFit(true));
  EXPECT_DOUBLE_EQ(X().RangeMin, 0);
  EXPECT_DOUBLE_EQ(X().RangeMax, 10);
  EXPECT_DOUBLE_EQ(Y().RangeMin, 0);
  EXPECT_NEAR(Y().RangeMax, 10, 1e-9);
}

TEST_F(ViewOpsTest, MagnificationAboutTheCentre) {
  double m = 0;
  ASSERT_TRUE(GetViewMagnification(&m));
  EXPECT_DOUBLE_EQ(m, 1);
  // Twice the magnification halves the width of 10 to 5, laid evenly about the centre 5: 2.5 to
  // 7.5.
  ASSERT_TRUE(SetMagnification(2, false));
  EXPECT_DOUBLE_EQ(X().RangeMin, 2.5);
  EXPECT_DOUBLE_EQ(X().RangeMax, 7.5);
  EXPECT_DOUBLE_EQ(Y().RangeMin, 2.5);
  EXPECT_DOUBLE_EQ(Y().RangeMax, 7.5);
  EXPECT_FALSE(ViewCommand(ViewOp_SetMagnification, ' ', 0, 1e15, 0, 0, 0));
  EXPECT_DOUBLE_EQ(X().RangeMin, 2.5);
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Scale out of range"});
}

TEST_F(ViewOpsTest, AxisFitAndUnknownOperations) {
  X().RangeMin = 4;
  EXPECT_TRUE(AxisFit('X', 0));
  EXPECT_DOUBLE_EQ(X().RangeMin, 0);
  // A 2D frame has no Z axis to fit, and 11 below stands for no known operation. Each refusal
  // leaves its own message.
  EXPECT_FALSE(AxisFit('Z', 0));
  EXPECT_FALSE(ViewCommand(ViewOp_e(11), ' ', 0, 0, 0, 0, 0));
  EXPECT_EQ(Messages.Texts(), (std::vector<std::string>{"Invalid axis or axis number",
                                                        "Internal Error: Invalid view option"}));
}

} // namespace
