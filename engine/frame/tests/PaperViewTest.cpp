// Tests of the paper view operations, the view stack and the work-area
// drawing depth.
#include "engine/frame/PaperView.h"

#include "MessageRecorder.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/templates/FrameTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs view commands and compares the visible region of the paper, in inches, with worked
// rectangles, then checks the rulers, the copies of the back buffer and whole redraws. Tests that
// need a window install callbacks that count or record calls in place of real drawing. The view,
// the view stack, the services and the drawing depth are globals, so the fixture loads the factory
// style before each of its tests and runs the reset functions afterwards.
class PaperViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
  }
  void TearDown() override {
    ResetPaperView();
    ResetTransform();
    ResetRedraw();
    ResetStyleCore();
  }
  const Rect_s &View() const { return GlobalStyle.Paper.RegionInWorkArea; }
};

// EXPECT_DOUBLE_EQ allows a few units in the last place, which sides computed from values such as
// 2.2 need because they are not exact in binary.
void ExpectRect(const Rect_s &Got, const Rect_s &Want) {
  EXPECT_DOUBLE_EQ(Got.X1, Want.X1);
  EXPECT_DOUBLE_EQ(Got.Y1, Want.Y1);
  EXPECT_DOUBLE_EQ(Got.X2, Want.X2);
  EXPECT_DOUBLE_EQ(Got.Y2, Want.Y2);
}

TEST_F(PaperViewTest, FactoryPaperAndFitPaper) {
  // The page is 11 by 8.5 inches and the view leaves 0.05 inch around it, hence -0.05 to 11.05 and
  // -0.05 to 8.55.
  ExpectRect(View(), {-0.05, -0.05, 11.05, 8.55}); // landscape letter
  GlobalStyle.Paper.OrientPortrait = true;
  EXPECT_TRUE(WorkViewCommand(WorkView_FitPaper, {}));
  ExpectRect(View(), {-0.05, -0.05, 8.55, 11.05});
  // Slot 0 is the top of the view stack, and it holds the new view, not the one that was replaced.
  ExpectRect(WorkViewStack[0], View());
}

TEST_F(PaperViewTest, ZoomWidensANarrowSideAndRefusesATinyRectangle) {
  MessageRecorder Recorder;
  // The narrow side grows about its centre to the least side a layout
  // keeps.
  EXPECT_TRUE(WorkViewCommand(WorkView_Zoom, {2.0, 4.0, 2.2, 1.0}));
  // X from 2.0 to 2.2 has its centre at 2.1, so a least side of 1 inch gives 1.6 to 2.6. Y was
  // passed as 4.0 then 1.0 and comes out in rising order, its 3 inches unchanged.
  ExpectRect(View(), {1.6, 1.0, 2.6, 4.0});
  ExpectRect(WorkViewStack[0], View());

  // Partly off the paper: clipped to it first.
  EXPECT_TRUE(WorkViewCommand(WorkView_Zoom, {-3.0, 7.0, 2.0, 12.0}));
  // The page spans 0 to 11 by 0 to 8.5, so X -3 becomes 0 and Y 12 becomes 8.5. The 2 by 1.5
  // inches left need no widening.
  ExpectRect(View(), {0.0, 7.0, 2.0, 8.5});
  EXPECT_TRUE(Recorder.Texts().empty());

  // Here both sides are 0.2 inch, so the zoom is refused instead of widened, and the view of the
  // previous zoom stays.
  EXPECT_FALSE(WorkViewCommand(WorkView_Zoom, {5.0, 5.0, 5.2, 5.2}));
  ExpectRect(View(), {0.0, 7.0, 2.0, 8.5});
  EXPECT_EQ(Recorder.Texts(), std::vector<std::string>{"Exceeded limits for zooming in on paper.  "
                                                       "Use Data Zoom instead."});
}

TEST_F(PaperViewTest, PopsBeyondThePushesKeepTheOldestView) {
  // X1 carries the number of the view. The ninth push drops view 1, so seven pops lead from 9 down
  // to 2, and the later pops stay there.
  for (int I = 1; I <= 9; I++)
    PushWorkView({double(I), 0, double(I) + 1, 1}, false);
  for (int I = 1; I <= 7; I++)
    PopWorkView();
  ExpectRect(View(), {2, 0, 3, 1}); // the oldest kept: the eighth from the top
  PopWorkView();
  ExpectRect(View(), {2, 0, 3, 1});
  PopWorkView();
  ExpectRect(View(), {2, 0, 3, 1});
}

TEST_F(PaperViewTest, NoPickedFramesToFit) {
  MessageRecorder Recorder;
  EXPECT_FALSE(WorkViewCommand(WorkView_FitSelectedFrames, {}));
  EXPECT_EQ(Recorder.Texts(), std::vector<std::string>{"No Frames are selected"});

  WorkAreaServices_s S;
  S.PickedFramePositions = [] {
    return std::vector<Rect_s>{{1.0, 5.0, 3.0, 2.0}, {4.0, 3.0, 6.0, 1.0}};
  };
  InstallWorkAreaServices(S);
  EXPECT_TRUE(WorkViewCommand(WorkView_FitSelectedFrames, {}));
  // The union of both frames. Frame rectangles have the larger Y first (5 and 3), while the view
  // has the smaller one first.
  ExpectRect(View(), {1.0, 1.0, 6.0, 5.0});
  EXPECT_TRUE(WorkViewCommand(99, {}));
}

TEST_F(PaperViewTest, NestedDrawingTogglesThePickHandlesOnceEachWay) {
  // The handles must toggle alike with and without a back buffer; only the buffered mode also
  // switches the drawing target.
  for (int32_t Mode : {Buffer_NotUsed, Buffer_PeriodicUpdate}) {
    GlobalStyle.Interface.BackingStoreMode = Mode;
    int Toggles = 0;
    std::vector<int32_t> Targets;
    WorkAreaServices_s S;
    S.DrawAllPickHandles = [&] { Toggles++; };
    S.SelectDrawingTarget = [&](int32_t Target) { Targets.push_back(Target); };
    InstallWorkAreaServices(S);
    // Begin returns the new depth. Only the step from 0 to 1 and the step back to 0 toggle the
    // handles; a toggle at an inner level would bring them back in the middle of the drawing.
    EXPECT_EQ(BeginWorkAreaDrawing(), 1);
    EXPECT_EQ(BeginWorkAreaDrawing(), 2);
    EXPECT_EQ(BeginWorkAreaDrawing(), 3);
    EXPECT_EQ(Toggles, 1);
    for (int I = 0; I < 3; I++)
      EndWorkAreaDrawing(false, false);
    EXPECT_EQ(Toggles, 2);
    EndWorkAreaDrawing(false, false); // not below 0, no toggle
    EXPECT_EQ(DrawingDepth, 0);
    EXPECT_EQ(Toggles, 2);
    // A reset repairs an unbalanced drawing.
    BeginWorkAreaDrawing();
    BeginWorkAreaDrawing();
    // The depth is 2 here, and the reset takes it to 0 in one call with one toggle, so the count
    // goes from 2 to 4 over this begin and end.
    EndWorkAreaDrawing(true, false);
    EXPECT_EQ(DrawingDepth, 0);
    EXPECT_EQ(Toggles, 4);
    // Eight selections match the four toggles, a 1 followed by a 2 for each.
    if (Mode == Buffer_PeriodicUpdate)
      EXPECT_EQ(Targets, (std::vector<int32_t>{1, 2, 1, 2, 1, 2, 1, 2}));
    else
      EXPECT_TRUE(Targets.empty());
  }
}

} // namespace

namespace {

TEST_F(PaperViewTest, UsableAreaLeavesOutTheRulers) {
  WorkAreaMetrics = WorkAreaMetrics_s{};
  WorkAreaMetrics.Width = 800;
  WorkAreaMetrics.Height = 600;
  WorkAreaMetrics.PixelsPerInchX = WorkAreaMetrics.PixelsPerInchY = 96;
  ComputeRulerGeometry();
  // 0.2 x 96 is 19.2 pixels, which leaves 780.8 and 580.8, rounded to 781 and 581.
  EXPECT_EQ(WorkAreaGeometry.UsableRight, 781); // 800 - 0.2 in of 96 pixels
  EXPECT_EQ(WorkAreaGeometry.UsableBottom, 581);
  // Handles are 0.1 in of the paper: the Letter page fitted into 581
  // pixels of height shows 67.6 pixels per inch.
  EXPECT_EQ(WorkAreaGeometry.HalfHandleX, 3);
  EXPECT_EQ(WorkAreaGeometry.PadY, 5);
  GlobalStyle.Paper.ShowRuler = false;
  // The geometry is stored, so a change of ShowRuler counts only after it is computed again.
  ComputeRulerGeometry();
  EXPECT_EQ(WorkAreaGeometry.UsableRight, 800);
  EXPECT_EQ(WorkAreaGeometry.UsableBottom, 600);
}

TEST(RulerTicksTest, StepAndTickLengths) {
  // The step times the ticks per label is the distance between labels: 0.25 x 4 is one inch, and 1
  // / 2.54 x 2 is two centimetres.
  EXPECT_DOUBLE_EQ(GetRulerTicks(5).StepInches, 0.25);
  EXPECT_EQ(GetRulerTicks(5).TicksPerLabel, 4);
  EXPECT_DOUBLE_EQ(GetRulerTicks(2).StepInches, 1 / 2.54);
  EXPECT_EQ(GetRulerTicks(2).TicksPerLabel, 2);
  EXPECT_DOUBLE_EQ(GetRulerTicks(9).StepInches, 50.0 / 72.0);
  // Lengths relative to a labelled tick: full at 0 and 4, half at the middle tick 2, and 0.3 at 1
  // and 3. With two ticks per label, tick 1 is the middle one.
  const double Four[] = {1, 0.3, 0.5, 0.3, 1};
  for (int32_t I = 0; I < 5; I++)
    EXPECT_DOUBLE_EQ(RulerTickFraction(I, 4), Four[I]) << I;
  EXPECT_DOUBLE_EQ(RulerTickFraction(1, 2), 0.5);
  EXPECT_DOUBLE_EQ(RulerTickFraction(3, 1), 1);
}

} // namespace

namespace {

TEST_F(PaperViewTest, TranslationMayNotMoveThePaperOutOfView) {
  WorkAreaMetrics.Width = 800;
  WorkAreaMetrics.Height = 600;
  // A copy, because View() returns a reference to the live region that the commands change.
  const Rect_s Before = View();
  // The offset moves the paper, so the view moves the opposite way: 100 inches would put it at X
  // -100.05 to -88.95, clear of the page.
  EXPECT_FALSE(WorkViewCommand(WorkView_Translate, {100.0, 0.0, 0.0, 0.0}));
  EXPECT_FALSE(WorkViewCommand(WorkView_Translate, {0.0, -100.0, 0.0, 0.0}));
  ExpectRect(View(), Before);
  EXPECT_TRUE(WorkViewCommand(WorkView_Translate, {1.0, -0.5, 0.0, 0.0}));
  ExpectRect(View(), {Before.X1 - 1.0, Before.Y1 + 0.5, Before.X2 - 1.0, Before.Y2 + 0.5});
  ExpectRect(WorkViewStack[0], {}); // not pushed
}

} // namespace

namespace {

TEST_F(PaperViewTest, FlushCopiesTheRegionGrownByTwoPixels) {
  WorkAreaMetrics.Width = 800;
  WorkAreaMetrics.Height = 600;
  GlobalStyle.Paper.ShowRuler = false;
  std::vector<Rect_s> Copied;
  Boolean_t Buffered = false;
  WorkAreaServices_s S;
  S.GraphicsStarted = [] { return Boolean_t(true); };
  S.BufferedDrawingActive = [&] { return Buffered; };
  // A null rectangle is recorded as four times -1, which tells a copy without a region from the
  // grown regions.
  S.ShowBackBuffer = [&](const Rect_s *R) { Copied.push_back(R ? *R : Rect_s{-1, -1, -1, -1}); };
  InstallWorkAreaServices(S);

  GlobalStyle.Interface.BackingStoreMode = Buffer_PeriodicUpdate;
  FlushRegionToScreen(true, true);
  FlushRegionToScreen(true, false);
  FlushRegionToScreen(false, false); // no current frame: nothing
  Buffered = true;
  FlushRegionToScreen(true, true);
  // Only the first two calls copy; the fourth finds buffered drawing active.
  ASSERT_EQ(Copied.size(), 2u);
  ExpectRect(Copied[0], {-2, -2, 802, 602});
  ExpectRect(Copied[1], {-2, -2, 802, 602}); // rulers hidden: the whole window is usable

  Buffered = false;
  FlushGraphics(); // a back buffer is in use
  GlobalStyle.Interface.BackingStoreMode = Buffer_NotUsed;
  FlushRegionToScreen(true, true);
  FlushGraphics();
  // The third copy comes from the last FlushGraphics, which passes no region. Without a back
  // buffer the region flush copies nothing.
  ASSERT_EQ(Copied.size(), 3u);
  ExpectRect(Copied[2], {-1, -1, -1, -1});
}

} // namespace

namespace {

TEST_F(PaperViewTest, RedrawBracketsItsDrawingAndFlushesTheFrame) {
  GlobalStyle.Interface.BackingStoreMode = Buffer_PeriodicUpdate;
  int Toggles = 0;
  std::vector<Rect_s> Copied;
  WorkAreaServices_s S;
  S.DrawAllPickHandles = [&] { Toggles++; };
  S.GraphicsStarted = [] { return Boolean_t(true); };
  S.ShowBackBuffer = [&](const Rect_s *R) { Copied.push_back(*R); };
  InstallWorkAreaServices(S);
  Frame_s Frame;
  Frame.FrameMode = Frame_Sketch;
  CurFrame = &Frame;
  EXPECT_TRUE(RedrawFrame(true, false, true, false));
  // One toggle takes the handles away before the drawing and one brings them back after it.
  EXPECT_EQ(Toggles, 2);
  EXPECT_EQ(DrawingDepth, 0);
  ASSERT_EQ(Copied.size(), 1u);
  EXPECT_LT(Copied[0].X1, Copied[0].X2);
  EXPECT_LT(Copied[0].Y1, Copied[0].Y2);
  // CurFrame points at a local, so it is cleared before that frame goes out of scope and the
  // teardown runs.
  CurFrame = nullptr;
}

} // namespace

namespace {

// A redraw of the current frame and one of the whole page draw the frame
// alike and both end with the finished picture copied to the screen, after
// the frame's last pass; the handles go once and come back once.
TEST_F(PaperViewTest, EveryRedrawEndsWithTheWholePictureOnTheScreen) {
  // The fixture loads only the style, so the templates are made here before a frame is created,
  // and the stack and templates are reset at the end of the test.
  Boolean_t ok = true;
  InitFactoryFrameTemplate(&ok);
  InitConfigFrameTemplate(&ok);
  ASSERT_TRUE(ok);
  WorkAreaMetrics = WorkAreaMetrics_s{};
  WorkAreaMetrics.Width = 800;
  WorkAreaMetrics.Height = 600;
  WorkAreaMetrics.PixelsPerInchX = WorkAreaMetrics.PixelsPerInchY = 96;
  GlobalStyle.Interface.BackingStoreMode = Buffer_PeriodicUpdate;
  // The handle and copy callbacks write into the renderer's own list, so their order relative to
  // the drawing calls can be checked.
  std::vector<std::string> &calls = StandInFrameRenderer().Calls;
  WorkAreaServices_s S;
  S.DrawAllPickHandles = [&] { calls.push_back("handles"); };
  S.GraphicsStarted = [] { return Boolean_t(true); };
  S.ShowBackBuffer = [&](const Rect_s *R) {
    calls.push_back(R && R->X1 < 0 && R->Y1 < 0 ? "copy work area" : "copy part");
  };
  InstallWorkAreaServices(S);
  ASSERT_TRUE(CreateNewFrame(nullptr, false));

  auto drawn = [&](void (*Redraw)()) {
    // Drops what the creation of the frame or the previous redraw has recorded.
    calls.clear();
    Redraw();
    // The redraw's preparation (ranges, ticks) is not drawing.
    std::vector<std::string> drawing;
    // rfind from position 0 can match only at the start, so this is a prefix test.
    for (const std::string &call : calls)
      if (call.rfind("Compute", 0) != 0 && call.rfind("Reset", 0) != 0)
        drawing.push_back(call);
    return drawing;
  };
  const std::vector<std::string> frame = drawn([] { RedrawCurFrameAndOverlaps(true, true); });
  const std::vector<std::string> page = drawn([] { RedrawAllFrames(true); });
  EXPECT_EQ(frame, page);
  // Stops the test on a short list, since front() and end() - 2 below need the elements to exist.
  ASSERT_GE(frame.size(), 3u);
  EXPECT_EQ(frame.front(), "handles");
  EXPECT_EQ(std::vector<std::string>(frame.end() - 2, frame.end()),
            (std::vector<std::string>{"handles", "copy work area"}));
  EXPECT_NE(std::find(frame.begin(), frame.end(), "DrawFrameByMode full"), frame.end());
  ResetFrameStack();
  ResetFrameTemplates();
}

} // namespace
