// The mouse modes driven as event sequences through the work-area
// dispatcher on a started engine with a headless work area: clicks, region
// and move drags, keys, the creating modes, and the XOR feedback that every
// drag must take away again.
#include "InteractFixture.h"

#include "engine/action/ActionServices.h"
#include "engine/action/MacroRecord.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/Redraw.h"
#include "engine/framedraw/GeomConstruction.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/CreateModes.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MacroPause.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/MouseModes.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickHandles.h"
#include "engine/interact/PickList.h"
#include "engine/interact/RubberBand.h"
#include "engine/render/Streamtraces.h"
#include "engine/text/TextDrawing.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Drives the mouse modes with synthetic press, drag, release and key events sent to
// DispatchWorkAreaEvent, then reads the outcome from the engine's globals, the recorded messages,
// a recorded macro file or the pixels of the headless surface. A fixture test calls Start first:
// it loads the layout, enters select mode, draws a clean page and notes the lock count. Many tests
// compare LockCount with that note after a gesture, and the drawing tests compare the picture with
// a full redraw, because feedback drawn with XOR vanishes only when it is drawn a second time.
constexpr const char *OneTextLayout = "$!ATTACHTEXT XYPOS { X = 40 Y = 50 } TEXT = 'Drag me'\n";

// Positional initializers follow the field order: {true} is Shift alone and {false, false, true}
// is Ctrl alone.
struct Mods {
  Boolean_t Shift = false, Alt = false, Ctrl = false;
};

class MouseModesTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    ResetMouseInteractionState();
    ForgetXorOutline();
  }
  void TearDown() override {
    ResetMouseInteractionState();
    ResetCreateModes();
    ResetGeomConstruction();
    ResetPasteBufferState();
    InteractTest::TearDown();
  }
  void Start(const std::string &Lines = OneTextLayout) {
    StartWith(Lines);
    // The headless work area is the window alone, with no back buffer.
    GlobalStyle.Interface.BackingStoreMode = Buffer_NotUsed;
    // The rulers' marks stay where the pointer left them; the pictures here
    // are about what the drags themselves draw.
    GlobalStyle.Paper.ShowRuler = false;
    CurrentMouseMode = Mouse_None; // so that select mode is entered
    SetMouseMode(Mouse_Select);
    Redrawn();
    // Taken last, once entering the mode and drawing the page are done, so that a later difference
    // comes from a gesture that did not give its lock back.
    LockBefore = LockCount;
  }

  static void Send(int32_t X, int32_t Y, int32_t Button, int32_t Type, Mods M = {}) {
    DispatchWorkAreaEvent(X, Y, Button, Type, M.Shift, M.Alt, M.Ctrl);
  }
  static void Move(int32_t X, int32_t Y) { Send(X, Y, 0, Event_Motion); }
  static void Press(int32_t X, int32_t Y, Mods M = {}) { Send(X, Y, 1, Event_ButtonPress, M); }
  static void DragTo(int32_t X, int32_t Y, Mods M = {}) { Send(X, Y, 1, Event_Drag, M); }
  static void Release(int32_t X, int32_t Y, Mods M = {}) { Send(X, Y, 1, Event_ButtonRelease, M); }
  static void Click(int32_t X, int32_t Y, Mods M = {}) {
    Press(X, Y, M);
    Release(X, Y, M);
  }
  // The key code travels in the Button argument, and the position sent is (0, 0), not the
  // pointer's last place.
  static void Key(int32_t Code) { Send(0, 0, Code, Event_KeyPress); }
  // A drag from (X1, Y1) to (X2, Y2) in steps of a few pixels.
  static void DragPath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, Mods M = {}) {
    // The button stays down at the end, so the caller must send the Release. Integer division
    // still lands the fourth step on the target: from 100 to 110 the drags go to 102, 105, 107 and
    // 110.
    Press(X1, Y1, M);
    for (int32_t s = 1; s <= 4; s++)
      DragTo(X1 + (X2 - X1) * s / 4, Y1 + (Y2 - Y1) * s / 4, M);
  }

  static TextRecord_s *Text() { return CurFrame->TextList; }
  // The centre of the text's box on the screen.
  static void TextCentre(const TextRecord_s *T, int32_t *X, int32_t *Y) {
    double x[4], y[4];
    GetTextBoxCorners(T, false, x, y);
    *X = int32_t(std::lround((x[0] + x[1] + x[2] + x[3]) / 4));
    *Y = int32_t(std::lround((y[0] + y[1] + y[2] + y[3]) / 4));
  }
  std::vector<gdi::COLORREF> Picture() const { return Surface->Pixels(); }
  // The work area as a full redraw leaves it.
  std::vector<gdi::COLORREF> Redrawn() {
    // A page drawn from scratch holds no drag feedback, which makes it the reference for the
    // residue checks. It also replaces what the surface showed, so a mid-drag picture has to be
    // taken earlier.
    BeginWorkAreaDrawing();
    RedrawAllFrames(true);
    EndWorkAreaDrawing(false, false);
    return Picture();
  }
  std::string ReadFile(const std::filesystem::path &Path) const {
    std::ifstream in(Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Lines(const std::string &Text, const std::string &Prefix) {
    // A position of 0 lets rfind match only at the very start, so a command mentioned later in a
    // line is not counted.
    std::vector<std::string> out;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(Prefix, 0) == 0)
        out.push_back(line);
    return out;
  }

  int32_t LockBefore = 0;
};

// The drags start off the text's centre, by as much as 30 pixels, and end on it, where the pick is
// made. A drag becomes a region only when it goes beyond 3 pixels in both directions: 3 by 30 is
// still a click, 4 by 4 is not.
TEST_F(MouseModesTest, ASelectClickPicksAtTheReleasePointAndSmallDragsAreClicks) {
  Start();
  int32_t x, y;
  TextCentre(Text(), &x, &y);
  struct Case {
    const char *What;
    int32_t DX, DY;
    Boolean_t Picked;
  } cases[] = {{"a click", 0, 0, true},
               {"3 pixels across", 3, 30, true},
               {"3 pixels down", 30, 3, true},
               {"4 pixels both ways, away from the text", 4, 4, false}};
  for (const Case &c : cases) {
    ClearPickList(false, true);
    Move(x - c.DX, y - c.DY);
    DragPath(x - c.DX, y - c.DY, x, y);
    Release(x, y);
    EXPECT_EQ(NumPickObjects == 1, c.Picked) << c.What;
    EXPECT_EQ(LockCount, LockBefore) << c.What;
  }
}

TEST_F(MouseModesTest, ARegionDragAsksForGroupSelectAndEscapeMakesItAClick) {
  Start();
  int32_t x, y;
  TextCentre(Text(), &x, &y);
  Move(x - 60, y - 40);
  DragPath(x - 60, y - 40, x + 70, y + 50);
  Release(x + 70, y + 50);
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Group Select is not available in this version of Zynaris."});
  const Rect_s r = MouseDialogRequest.Region;
  EXPECT_NEAR(r.X1, ScreenToPaperX(x - 60), 1e-9);
  EXPECT_NEAR(r.X2, ScreenToPaperX(x + 70), 1e-9);
  EXPECT_LT(r.Y1, r.Y2);
  EXPECT_EQ(LockCount, LockBefore);

  // Escape cancels the region; the release then picks like a click.
  Move(x - 60, y - 40);
  DragPath(x - 60, y - 40, x, y);
  // 27 is the Escape key. The button is still down here, so the release that follows arrives with
  // no region left and is treated as a click at (x, y), the text's centre.
  Key(27);
  Release(x, y);
  EXPECT_EQ(NumPickObjects, 1);
  EXPECT_EQ(LockCount, LockBefore);
}

TEST_F(MouseModesTest, DraggingAPickedTextMovesItRecordsThePickAndLeavesNoResidue) {
  Start();
  const auto record = Root / "record.mcr";
  // Recording starts before the click, so the file holds the pick as well as the move and can be
  // replayed on an unpicked layout.
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  int32_t x, y;
  TextCentre(Text(), &x, &y);
  const XY_s before = Text()->XYPos;
  Move(x, y);
  Click(x, y);
  ASSERT_EQ(NumPickObjects, 1);
  const auto picked = Picture();
  // The text is picked by now, so a press on it starts a move instead of the region drag that an
  // empty spot gives.
  Move(x, y);
  DragPath(x, y, x + 40, y + 20);
  SaveScreenshot("mouse-move-text-mid-drag");
  EXPECT_NE(Picture(), picked) << "the outline is shown mid-drag";
  Release(x + 40, y + 20);
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_NEAR(Text()->XYPos.X - before.X, 40 * GetXScaleFactor(CoordSys_Screen, CoordSys_Frame),
              1e-9);
  EXPECT_NEAR(Text()->XYPos.Y - before.Y, 20 * GetYScaleFactor(CoordSys_Screen, CoordSys_Frame),
              1e-9);
  EXPECT_EQ(LockCount, LockBefore);
  const auto after = Picture();
  SaveScreenshot("mouse-move-text-after");
  EXPECT_EQ(after, Redrawn()) << "no XOR residue";

  const std::string macro = ReadFile(record);
  const auto picks = Lines(macro, "$!PICK");
  // Exactly two commands: the whole drag is recorded as one shift, not as one for each of its four
  // steps.
  ASSERT_EQ(picks.size(), 2u) << macro;
  EXPECT_EQ(picks[0].rfind("$!PICK ADD", 0), 0u) << macro;
  EXPECT_EQ(picks[1].rfind("$!PICK SHIFT", 0), 0u) << macro;
  EXPECT_NE(macro.find("X ="), std::string::npos) << macro;

  // The recorded macro, replayed on the layout in a fresh engine, puts the
  // text at the same place.
  const XY_s moved = Text()->XYPos;
  // Text() points into the engine state that TearDown is about to discard, and SetUp makes a fresh
  // scratch folder. The position and the macro text are therefore kept as copies, and the macro is
  // written out again below.
  const std::string recorded = macro;
  TearDown();
  SetUp();
  Start();
  std::ofstream(Root / "replay.mcr") << recorded;
  ASSERT_TRUE(ProcessMacroFile((Root / "replay.mcr").c_str(), false));
  EXPECT_NEAR(Text()->XYPos.X, moved.X, 1e-12 * std::fabs(moved.X));
  EXPECT_NEAR(Text()->XYPos.Y, moved.Y, 1e-12 * std::fabs(moved.Y));
}

// The constraint key comes after the drag has already gone 30 pixels both ways, so the barred axis
// has to return to where it began, not merely stop where it is. 'v' leaves Y free, 'H' leaves X
// free and 'a' frees both.
TEST_F(MouseModesTest, ConstraintKeysKeepTheMoveOnOneAxis) {
  Start();
  int32_t x, y;
  TextCentre(Text(), &x, &y);
  struct Case {
    int32_t Key;
    Boolean_t MovesX, MovesY;
  } cases[] = {{'v', false, true}, {'H', true, false}, {'a', true, true}};
  for (const Case &c : cases) {
    TextCentre(Text(), &x, &y);
    Move(x, y);
    Click(x, y);
    Move(x, y);
    const XY_s before = Text()->XYPos;
    DragPath(x, y, x + 30, y + 30);
    Key(c.Key);
    DragTo(x + 32, y + 32);
    Release(x + 32, y + 32);
    EXPECT_EQ(std::fabs(Text()->XYPos.X - before.X) > 1e-9, c.MovesX) << char(c.Key);
    EXPECT_EQ(std::fabs(Text()->XYPos.Y - before.Y) > 1e-9, c.MovesY) << char(c.Key);
    EXPECT_EQ(MouseInteractionState.DragConstraint, 0) << "reset at the release";
    EXPECT_EQ(LockCount, LockBefore);
  }
}

TEST_F(MouseModesTest, PlusMagnifiesPickedFramesOnlyWhenTheyMayGrow) {
  Start("$!FRAMELAYOUT XYPOS { X = 2 Y = 2 } WIDTH = 4 HEIGHT = 3\n");
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Frame, intptr_t(CurFrame))));
  const Rect_s before = CurFrame->FrameLayout.Position;
  Key('+');
  // The expected width follows the current entry of the step table rather than a fixed number: a
  // step of 0.05 would take a width of 4 to 4.2.
  const double step = MouseInteractionState.ZoomStepTable[MouseInteractionState.ZoomStepIndex];
  const Rect_s after = CurFrame->FrameLayout.Position;
  EXPECT_NEAR(std::fabs(after.X2 - after.X1), std::fabs(before.X2 - before.X1) * (1 + step), 1e-9);

  ClearPickList(false, true);
  ASSERT_TRUE(AddPickedObject(MakeAxisPickEntry(0, 'X', 0)));
  const Rect_s kept = CurFrame->FrameLayout.Position;
  Key('+');
  EXPECT_EQ(CurFrame->FrameLayout.Position.X2, kept.X2);
}

// Comma goes to finer steps and period to coarser ones. Six presses of each run into an end of the
// table, 0.005 and 0.2, and stay there. These two keys return false, as they change the step and
// not the factor.
TEST(ZoomSteps, CommaAndPeriodStayWithinTheTable) {
  ResetMouseInteractionState();
  double f = 1.0;
  for (int i = 0; i < 6; i++)
    EXPECT_FALSE(StepZoomFactor(',', &f, 0.1, 40));
  EXPECT_DOUBLE_EQ(CurrentZoomStep(), 0.005);
  for (int i = 0; i < 6; i++)
    EXPECT_FALSE(StepZoomFactor('.', &f, 0.1, 40));
  EXPECT_DOUBLE_EQ(CurrentZoomStep(), 0.2);
  // The factor being stepped is the one in the state, not the 1.0 left in f. 39 x 1.2 = 46.8
  // exceeds the maximum of 40, so 39 stays; 39 / 1.2 = 32.5 lies within 0.1 to 40 and is taken.
  // Both calls return true, the refused step included.
  MouseInteractionState.ZoomFactor = 39;
  EXPECT_TRUE(StepZoomFactor('+', &f, 0.1, 40));
  EXPECT_DOUBLE_EQ(f, 39) << "beyond the maximum the factor stays";
  EXPECT_TRUE(StepZoomFactor('_', &f, 0.1, 40));
  EXPECT_DOUBLE_EQ(f, 39 / 1.2);
  ResetMouseInteractionState();
}

TEST_F(MouseModesTest, SnapKeyCyclesOffPaperGridOffAndRecordsEachStep) {
  Start();
  SetMouseMode(Mouse_Text);
  ASSERT_TRUE(PaperSnapAllowed());
  ASSERT_TRUE(FrameSnapAllowed());
  const auto record = Root / "snap.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  struct State {
    Boolean_t Paper, Grid;
  } expected[] = {{true, false}, {false, true}, {false, false}};
  for (const State &s : expected) {
    Key('s');
    EXPECT_EQ(GlobalStyle.GlobalFrame.SnapToPaper, s.Paper);
    EXPECT_EQ(GlobalStyle.GlobalFrame.SnapToGrid, s.Grid);
  }
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(Lines(ReadFile(record), "$!GLOBALFRAME").size(), 3u) << ReadFile(record);
}

// The keys of a paper translate move the view itself, also beyond the
// paper, and the release makes the final view the whole view history.
TEST_F(MouseModesTest, PaperTranslateKeysZoomTheViewAndTheReleaseResetsTheHistory) {
  Start();
  // These two view changes give the history something to go back to. Without them the LASTVIEW
  // checks below could pass even if the release had not reset the history.
  ASSERT_TRUE(Run("$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 9 Y2 = 7\n$!WORKSPACEVIEW FITPAPER\n"));
  const Rect_s fit = GlobalStyle.Paper.RegionInWorkArea;
  SetMouseMode(Mouse_Translate);
  Press(300, 200, {true});
  DragTo(320, 200, {true});
  Key('-');
  const Rect_s out = GlobalStyle.Paper.RegionInWorkArea;
  EXPECT_NEAR(out.X2 - out.X1, (fit.X2 - fit.X1) * 1.1, 1e-9) << "5% more on each side";
  EXPECT_LT(out.X1, -0.05) << "beyond the paper";
  Release(320, 200, {true});
  const Rect_s after = GlobalStyle.Paper.RegionInWorkArea;
  // Repeated to show that no older view is left: each step back gives the released view again,
  // compared exactly.
  for (int i = 0; i < 3; i++) {
    ASSERT_TRUE(Run("$!WORKSPACEVIEW LASTVIEW\n"));
    EXPECT_EQ(GlobalStyle.Paper.RegionInWorkArea.X1, after.X1) << i;
    EXPECT_EQ(GlobalStyle.Paper.RegionInWorkArea.X2, after.X2) << i;
  }
  EXPECT_EQ(LockCount, LockBefore);
}

TEST_F(MouseModesTest, PaperTranslateIgnoresSmallMoves) {
  Start();
  SetMouseMode(Mouse_Translate);
  const Rect_s view = GlobalStyle.Paper.RegionInWorkArea;
  // The limit is 10 pixels on either axis, measured from the press. (310, 190) is 10 away both
  // ways and leaves the view untouched; (311, 200) is 11 across with no vertical move and shifts
  // it, though it is one pixel across from the event before.
  Press(300, 200, {true});
  DragTo(310, 190, {true});
  EXPECT_EQ(GlobalStyle.Paper.RegionInWorkArea.X1, view.X1) << "10 pixels is not a move";
  DragTo(311, 200, {true});
  EXPECT_NE(GlobalStyle.Paper.RegionInWorkArea.X1, view.X1);
  Release(311, 200, {true});
  EXPECT_EQ(LockCount, LockBefore);
}

TEST_F(MouseModesTest, RotationKeysAreIgnoredDuringARotationDrag) {
  Start();
  SetMouseMode(Mouse_SphericalRotate);
  // The press alone opens the drag, with no motion needed, and from then until the release the
  // mode keys must do nothing. The 'X' after the release does switch the mode, which shows that
  // the key was held off by the drag.
  Press(300, 200);
  for (int32_t key : {'R', 'S', 'T', 'X', 'Y', 'Z'}) {
    Key(key);
    EXPECT_EQ(CurrentMouseMode, Mouse_SphericalRotate) << char(key);
  }
  Release(300, 200);
  Key('X');
  EXPECT_EQ(CurrentMouseMode, Mouse_XRotate);
  EXPECT_EQ(LockCount, LockBefore);
}

TEST_F(MouseModesTest, AMiddleClickOnEmptyPaperRedrawsAllFrames) {
  Start("$!FRAMELAYOUT XYPOS { X = 1 Y = 1 } WIDTH = 3 HEIGHT = 2\n");
  GlobalStyle.Interface.MouseButton2Mode = 0;
  GuiSettings.MouseButton2Mode = 0;
  SetMouseButtonHandlerChoice(2, 0);
  const auto record = Root / "redraw.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  // (7.5, 7.5) lies outside the frame, which covers 1 to 4 by 1 to 3, while (2, 2) below lies
  // inside it.
  const int32_t x = int32_t(SX(7.5)), y = int32_t(SY(7.5));
  Send(x, y, 2, Event_ButtonPress);
  Send(x, y, 2, Event_ButtonRelease);
  const int32_t fx = int32_t(SX(2)), fy = int32_t(SY(2));
  Send(fx, fy, 2, Event_ButtonPress);
  Send(fx, fy, 2, Event_ButtonRelease);
  ASSERT_TRUE(EndMacroRecording(false));
  const auto redraws = Lines(ReadFile(record), "$!REDRAW");
  ASSERT_EQ(redraws.size(), 2u) << ReadFile(record);
  EXPECT_EQ(redraws[0].rfind("$!REDRAWALL", 0), 0u);
  // "$!REDRAW" is also the start of "$!REDRAWALL", so the prefix finds both commands, and the
  // second has to be told apart by not matching the longer name.
  EXPECT_EQ(redraws[1].rfind("$!REDRAWALL", 0), std::string::npos);
  EXPECT_EQ(LockCount, LockBefore);
}

// ---- Creating -----------------------------------------------------------------------

TEST_F(MouseModesTest, PolylineClicksCloserThanThreePixelsAddNoPoint) {
  Start();
  SetMouseMode(Mouse_Polyline);
  const GeomData_s &d = GeomUnderConstruction.GeomData;
  Click(200, 200);
  // Closeness is measured from the last point placed, not from (200, 200). (2, 2) is too close;
  // (3, 0) is added; (3, 2) is then 2 pixels from that one and is dropped; (6, 6) is 3 across and
  // 6 down from it and is added.
  struct Case {
    int32_t DX, DY;
    int32_t Points;
  } cases[] = {{2, 2, 1}, {3, 0, 2}, {3, 2, 2}, {6, 6, 3}};
  for (const Case &c : cases) {
    Click(200 + c.DX, 200 + c.DY);
    EXPECT_EQ(d.NumSegPts[d.NumGeoSegments - 1], c.Points) << c.DX << "," << c.DY;
  }
  // 'u' ends the running polyline, so the next click opens a second one. 'U' then finds just that
  // one point, which cannot make a line, and takes the segment away. The two clicks after it open
  // a new second polyline, which gives the two segments expected at the end.
  Key('u');
  Click(260, 260);
  EXPECT_EQ(d.NumGeoSegments, 2);
  Key('U');
  EXPECT_EQ(d.NumGeoSegments, 1) << "a one-point polyline is dropped";
  EXPECT_EQ(d.NumSegPts[0], 3);
  Click(260, 200);
  Click(300, 200);
  // A double click is a press, a release and the double-click event.
  Send(300, 200, 1, Event_ButtonDoublePress);
  ASSERT_NE(CurFrame->GeomList, nullptr);
  EXPECT_EQ(CurFrame->GeomList->GeomData.NumGeoSegments, 2);
  EXPECT_EQ(LockCount, LockBefore);
}

TEST_F(MouseModesTest, SmallFrameDragsAndTextOutsideFramesCreateNothing) {
  Start("$!FRAMELAYOUT XYPOS { X = 1 Y = 1 } WIDTH = 3 HEIGHT = 2\n");
  SetMouseMode(Mouse_CreateFrame);
  const int32_t frames = FrameStackTop;
  const int32_t x = int32_t(SX(5)), y = int32_t(SY(4));
  // The first drag is 0.2 by 2 in paper units and is refused for its width alone; the second, 1.5
  // by 2, makes a frame.
  DragPath(x, y, int32_t(SX(5.2)), int32_t(SY(6)));
  Release(int32_t(SX(5.2)), int32_t(SY(6)));
  EXPECT_EQ(FrameStackTop, frames) << "0.2 wide";
  DragPath(x, y, int32_t(SX(6.5)), int32_t(SY(6)));
  Release(int32_t(SX(6.5)), int32_t(SY(6)));
  EXPECT_EQ(FrameStackTop, frames + 1);
  EXPECT_EQ(LockCount, LockBefore);

  SetMouseMode(Mouse_Text);
  Click(int32_t(SX(8)), int32_t(SY(10)));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Cannot place text outside of a frame"});
}

TEST_F(MouseModesTest, ExtractionInputHandsOnTwoPointsOrNone) {
  Start();
  // Static, so that the callback below can reach it without a capture. It would keep its contents
  // if the test ran again in the same process, hence the clear.
  static std::vector<int32_t> handed;
  handed.clear();
  for (int32_t mode : {Mouse_ExtractLine, Mouse_ExtractPoints}) {
    SetMouseMode(mode);
    InstallExtractCallback([](int32_t N, double *, double *) {
      handed.push_back(N);
      return Boolean_t(true);
    });
    const int32_t x = int32_t(SX(5)), y = int32_t(SY(4));
    // One click and the double-click event on the same spot give a single point, and the callback
    // is not called. The two clicks after that are finished by Escape and hand on 2 points, once
    // in each mode, hence {2, 2}.
    Click(x, y);
    Send(x, y, 1, Event_ButtonDoublePress);
    Click(x, y);
    Click(x + 20, y + 5);
    Key(27);
    EXPECT_EQ(LockCount, LockBefore);
  }
  EXPECT_EQ(handed, (std::vector<int32_t>{2, 2})) << "one point hands nothing on";
}

TEST_F(MouseModesTest, EscapeDiscardsAShape) {
  Start();
  SetMouseMode(Mouse_Rectangle);
  const auto before = Picture();
  const int32_t x = int32_t(SX(5)), y = int32_t(SY(4));
  DragPath(x, y, x + 50, y + 40);
  Key(27);
  // The button goes up after Escape has ended the drag, and this late release must not create the
  // shape after all.
  Release(x + 50, y + 40);
  EXPECT_EQ(CurFrame->GeomList, nullptr);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(LockCount, LockBefore);
}

TEST_F(MouseModesTest, EveryDragLeavesNoXorResidue) {
  WriteZone();
  Start("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n" + std::string(OneTextLayout));
  int32_t tx, ty;
  TextCentre(Text(), &tx, &ty);
  const int32_t x = int32_t(SX(4)), y = int32_t(SY(4));
  struct Case {
    const char *What;
    int32_t Mode;
    Mods M;
    int32_t X, Y;
  } cases[] = {{"region", Mouse_Select, {}, x - 40, y - 40},
               {"paper zoom", Mouse_Zoom, {true}, x, y},
               {"frame", Mouse_CreateFrame, {}, x, y},
               {"shape", Mouse_Ellipse, {}, x, y},
               {"circular zone", Mouse_CircularZone, {}, x, y}};
  for (const Case &c : cases) {
    SetMouseMode(c.Mode);
    Move(c.X, c.Y);
    // Out, back over the start, out again, then cancelled.
    Press(c.X, c.Y, c.M);
    // Coming back to the start shrinks the outline to nothing. The outline has to be erased at its
    // old size before it is drawn at the new one, so an empty outline between two real ones is a
    // case of its own.
    DragTo(c.X + 30, c.Y + 20, c.M);
    DragTo(c.X, c.Y, c.M);
    DragTo(c.X + 25, c.Y + 35, c.M);
    DragTo(c.X, c.Y, c.M);
    Key(27);
    Release(c.X, c.Y, c.M);
    // The cancelled select drag picks like a click, so the page may now
    // carry handles: compare with a full redraw, not the page before.
    const auto after = Picture();
    EXPECT_EQ(after, Redrawn()) << c.What;
    EXPECT_EQ(LockCount, LockBefore) << c.What;
  }
}

// Changed pixels between two pictures within the columns [X1, X2) and
// rows [Y1, Y2) of the work area.
int32_t ChangedIn(const std::vector<gdi::COLORREF> &A, const std::vector<gdi::COLORREF> &B,
                  int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  // Rows are stored one after another, W pixels each, so pixel (x, y) is at y * W + x. The
  // clamping lets a caller's window reach past the surface; the count then covers just the part
  // inside.
  constexpr int32_t W = 640, H = 480; // the headless work area
  int32_t n = 0;
  for (int32_t y = std::max(Y1, 0); y < std::min(Y2, H); ++y)
    for (int32_t x = std::max(X1, 0); x < std::min(X2, W); ++x)
      n += A[size_t(y * W + x)] != B[size_t(y * W + x)];
  return n;
}

// Resizing the grid area outlines the new rectangle with the axes and
// their titles on its moved edges (a line on an edge cancels that edge's
// XOR outline); moving the Y axis line past 60% of the grid area shows its
// title on the other side of the line. Both leave no residue.
TEST_F(MouseModesTest, GridAreaAndAxisDragsShowTheirOutlines) {
  WriteZone();
  Start("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  ScreenBox_s g;
  ASSERT_TRUE(GridAreaOnScreen(&g));
  const int32_t left = int32_t(std::lround(g.Left)), right = int32_t(std::lround(g.Right));
  const int32_t top = int32_t(std::lround(g.Top)), bottom = int32_t(std::lround(g.Bottom));

  // The lower right corner goes 30 left and 20 down.
  PickObjects[NumPickObjects++] = MakeAxisPickEntry(0, 'X', 0);
  const auto before = Redrawn();
  // The pointer style decides what the press drags, here the lower right corner. It is set
  // directly, with no motion event to choose it.
  SetMouseCursor(PointerStyle_LowerRight);
  Press(right, bottom);
  for (int32_t s = 1; s <= 4; s++)
    DragTo(right - 30 * s / 4, bottom + 20 * s / 4);
  const auto resizing = Picture();
  SaveScreenshot("grid-area-resize-mid-drag");
  const int32_t midX = (left + right) / 2, midY = (top + bottom) / 2;
  EXPECT_GT(ChangedIn(before, resizing, right - 32, midY - 10, right - 28, midY + 10), 10)
      << "the new right edge";
  EXPECT_GT(ChangedIn(before, resizing, midX - 20, bottom + 25, midX + 20, bottom + 60), 10)
      << "the X axis title below the new bottom edge";
  EXPECT_EQ(ChangedIn(before, resizing, right + 2, midY - 10, right + 6, midY + 10), 0);
  Release(right - 30, bottom + 20);
  EXPECT_EQ(Picture(), Redrawn()) << "no residue of the resize";
  EXPECT_EQ(LockCount, LockBefore);

  // In adjust mode the Y axis line alone, dragged right past 60% of the
  // grid area: its title box leaves the left side and shows on the right.
  SetMouseMode(Mouse_Adjust);
  ClearPickList(false, true);
  PickObjects[NumPickObjects++] = MakeAxisPickEntry(1, 'Y', 0);
  // The resize has changed the grid area, so its edges are read again.
  ASSERT_TRUE(GridAreaOnScreen(&g));
  const int32_t axisX = int32_t(std::lround(g.Left));
  const int32_t to = int32_t(std::lround(g.Left + 0.8 * (g.Right - g.Left)));
  const int32_t rowTop = int32_t(g.Top), rowBottom = int32_t(g.Bottom);
  const auto still = Redrawn();
  SetMouseCursor(PointerStyle_LeftRight);
  Press(axisX, (rowTop + rowBottom) / 2);
  for (int32_t s = 1; s <= 4; s++)
    DragTo(axisX + (to - axisX) * s / 4, (rowTop + rowBottom) / 2);
  const auto moving = Picture();
  SaveScreenshot("axis-move-mid-drag");
  EXPECT_GT(ChangedIn(still, moving, to - 2, rowTop + 5, to + 2, rowBottom - 5), 10)
      << "the axis line at its new place";
  EXPECT_GT(ChangedIn(still, moving, to + 3, rowTop, to + 60, rowBottom), 10)
      << "the title on the right of the line";
  // A title left over from a smaller step, or drawn on both sides, would change pixels in this
  // window.
  EXPECT_EQ(ChangedIn(still, moving, to - 60, rowTop, to - 3, rowBottom), 0)
      << "nothing of the title left of the line";
  Release(to, (rowTop + rowBottom) / 2);
  EXPECT_EQ(Picture(), Redrawn()) << "no residue of the axis move";
  EXPECT_EQ(LockCount, LockBefore);
}

// The screen position of a grid point of the current frame.
int32_t GridX(double X) {
  return int32_t(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, X)));
}
int32_t GridY(double Y) {
  return int32_t(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y)));
}

// While a line is entered the status line follows the cursor in the line's
// coordinates, and the segments already placed stay on the screen beside
// the rubber band; finishing leaves the picture a redraw makes.
TEST_F(MouseModesTest, LineInputShowsThePositionAndKeepsThePlacedSegments) {
  WriteZone();
  Start("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  struct Case {
    const char *What;
    int32_t Mode;
  } cases[] = {{"polyline", Mouse_Polyline},
               {"termination line", Mouse_StreamTermLine},
               {"extraction line", Mouse_ExtractLine}};
  for (const Case &c : cases) {
    SetMouseMode(c.Mode);
    InstallExtractCallback([](int32_t, double *, double *) { return Boolean_t(true); });
    const auto clean = Picture();
    ClearStatusCoordinates();
    // Ctrl takes the nearest data point, so the values shown are exact.
    Send(GridX(1.1), GridY(0.9), 0, Event_Motion, {false, false, true});
    EXPECT_EQ(StatusPaneText(1), " X=+1          ") << c.What;
    EXPECT_EQ(StatusPaneText(2), " Y=+1          ") << c.What;

    // The two clicks place a horizontal segment at Y = 0.5, and the motion stretches the rubber
    // band along X = 2.5 from its end. The checks look at 3 by 3 pixels around the midpoints,
    // (1.5, 0.5) and (2.5, 1.5), away from the clicked points and the cursor.
    Click(GridX(0.5), GridY(0.5));
    Click(GridX(2.5), GridY(0.5));
    Move(GridX(2.5), GridY(2.5));
    // Without Ctrl the value comes from a whole pixel, so just the leading digits can be relied
    // on.
    EXPECT_EQ(StatusPaneText(1).substr(0, 6), " X=+2.") << c.What;
    const auto entering = Picture();
    EXPECT_GT(
        ChangedIn(clean, entering, GridX(1.5) - 1, GridY(0.5) - 1, GridX(1.5) + 2, GridY(0.5) + 2),
        0)
        << c.What << ": the placed segment";
    EXPECT_GT(
        ChangedIn(clean, entering, GridX(2.5) - 1, GridY(1.5) - 1, GridX(2.5) + 2, GridY(1.5) + 2),
        0)
        << c.What << ": the rubber band";
    if (c.Mode == Mouse_Polyline)
      SaveScreenshot("polyline-entry");
    Key(27);
    EXPECT_EQ(Picture(), Redrawn()) << c.What << ": no residue";
    EXPECT_EQ(LockCount, LockBefore) << c.What;
  }
  ASSERT_NE(CurFrame->GeomList, nullptr);
  // Escape finishes the polyline with the two clicked points; the loose end of the rubber band
  // does not become a third.
  EXPECT_EQ(CurFrame->GeomList->GeomData.NumSegPts[0], 2);
}

// A termination line entered with the mouse becomes the frame's active
// line: a redraw shows it, and the macro records it as active.
TEST_F(MouseModesTest, ATerminationLineEnteredWithTheMouseStaysActive) {
  WriteZone();
  Start("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  // Taken before the line exists, so that the pixels compared at (0.5, 1.0), the middle of the
  // line, show the line itself.
  const auto before = Redrawn();
  SetMouseMode(Mouse_StreamTermLine);
  Click(GridX(0.5), GridY(0.5));
  Click(GridX(0.5), GridY(1.5));
  Key(27);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  EXPECT_TRUE(CurFrame->GlobalStream.TermLine.IsActive);
  ASSERT_EQ(GetFrameStreams(CurFrame).TermLine.size(), 2u);
  const auto after = Redrawn();
  EXPECT_GT(
      ChangedIn(before, after, GridX(0.5) - 1, GridY(1.0) - 1, GridX(0.5) + 2, GridY(1.0) + 2), 0)
      << "the line after a redraw";
}

// A polyline in grid coordinates is drawn inside the grid area only, and
// its feedback is clipped the same way: entered beside the grid area it
// shows nothing, before or after it is placed, while the status line
// still follows the cursor.
TEST_F(MouseModesTest, APolylineBesideTheGridAreaShowsAsItsGeometryWill) {
  WriteZone();
  Start("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  SetMouseMode(Mouse_Polyline);
  const auto clean = Picture();
  auto frameX = [](double X) {
    return int32_t(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, X)));
  };
  auto frameY = [](double Y) {
    return int32_t(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, Y)));
  };
  // The test rests on this: the clicks at 0.03 and the cursor at 0.06 of the frame width must lie
  // beside the grid area, or there would be something to see.
  ASSERT_LT(frameX(0.06), GridX(-0.2)) << "left of the grid area";
  ClearStatusCoordinates();
  Click(frameX(0.03), frameY(0.5));
  Click(frameX(0.03), frameY(0.3));
  Move(frameX(0.06), frameY(0.2));
  EXPECT_EQ(Picture(), clean);
  EXPECT_EQ(StatusPaneText(1).substr(0, 4), " X=-");
  Key(27);
  // The polyline does exist, so the unchanged picture comes from clipping and not from clicks that
  // were ignored.
  ASSERT_NE(CurFrame->GeomList, nullptr);
  EXPECT_EQ(Picture(), clean);
  EXPECT_EQ(Redrawn(), clean);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});

  // Only the line-entering modes have a position to show.
  SetMouseMode(Mouse_Select);
  MouseEvent_t e{};
  ShowPolylinePosition(&e);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Internal Error: Call to "
                                                     "ShowPolylinePosition for unswitched "
                                                     "mousebutton1mode"});
}

} // namespace

namespace {

TEST_F(MouseModesTest, APauseWithoutTextWaitsForAClickOrKeyAndTakesIt) {
  Start();
  SetMouseMode(Mouse_Zoom);
  // Other messages are pumped while waiting; the key ends the wait and is
  // taken, not acted on.
  win::PostMessage(win::HWND(), win::WM_USER + 7, 0, 0);
  win::PostMessage(win::HWND(), win::WM_KEYDOWN, 'A', 1);
  // The messages are queued beforehand because this call does not return until it has a click or a
  // key.
  WaitForClickOrKey();
  EXPECT_EQ(CurrentMouseMode, Mouse_Select);
  EXPECT_FALSE(InterruptFlag);
  win::MSG left;
  // Looks for a key message without removing it: finding none shows that the wait took the 'A' off
  // the queue.
  EXPECT_FALSE(
      win::PeekMessage(&left, win::HWND(), win::WM_KEYDOWN, win::WM_KEYDOWN, win::PM_NOREMOVE));

  // The macro command: a pause with a text shows it, one without waits.
  static int waits = 0;
  // The services are copied, one entry is replaced and the set is installed again, so the other
  // entries stay as they were. The counter is static so that the lambda needs no capture.
  ActionServices_s actions = GetActionServices();
  actions.WaitForClickOrKey = [] { waits++; };
  InstallActionServices(actions);
  EXPECT_TRUE(Run("$!PAUSE 'Look'\n$!PAUSE ''\n"));
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Look"});
}

} // namespace

namespace {

TEST_F(MouseModesTest, AStreamtraceClickPlacesOneStreamAndADragARakeEachStreamRecorded) {
  {
    // The inner scope closes the file, which flushes it, before Start has the engine read it.
    std::ofstream out(Root / "uv.dat");
    out << "VARIABLES = X Y U V\nZONE I=5, J=5, F=POINT\n";
    for (int j = 0; j < 5; j++)
      for (int i = 0; i < 5; i++)
        out << i << " " << j << " 1 0.5\n";
  }
  Start("$!READDATASET '\"uv.dat\"'\n$!FRAMEMODE = TWOD\n"
        "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 4\n");
  SetMouseMode(Mouse_StreamPlacement);
  const auto record = Root / "streams.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  auto streams = [] { return GetFrameStreams(CurFrame).TwoD.size(); };
  const int32_t x = int32_t(TransformXCoord(CoordSys_Grid, CoordSys_Screen, 1.0));
  const int32_t y = int32_t(TransformYCoord(CoordSys_Grid, CoordSys_Screen, 1.0));
  // The cast rounds down, so the drag stays within the quarter centimetre: at 96 pixels per inch,
  // 96 / 2.54 / 4 is about 9.4 and the drag is 9 pixels each way.
  const int32_t quarterCm = int32_t(WorkAreaMetrics.PixelsPerInchX / 2.54 / 4.0);
  struct Case {
    const char *What;
    int32_t DX, DY;
    size_t Added;
  } cases[] = {{"a click", 0, 0, 1},
               {"a drag within a quarter centimetre", quarterCm, quarterCm, 1},
               {"a longer drag", 80, 40, size_t(GlobalStyle.FrameSetup.NumStreamRakePoints)}};
  size_t added = 0;
  for (const Case &c : cases) {
    const size_t before = streams();
    DragPath(x, y, x + c.DX, y - c.DY);
    Release(x + c.DX, y - c.DY);
    EXPECT_EQ(streams() - before, c.Added) << c.What;
    EXPECT_EQ(LockCount, LockBefore) << c.What;
    added += c.Added;
  }
  ASSERT_TRUE(EndMacroRecording(false));
  // Each stream of the rake starts at its own probed point.
  EXPECT_EQ(Lines(ReadFile(record), "$!STREAMTRACE ADD").size(), added) << ReadFile(record);
}

} // namespace

namespace {

TEST_F(MouseModesTest, PointListsFollowALimitBeyondSixteenBits) {
  Start();
  GlobalStyle.Limits.MaxPtsInALine = 40000;
  SetMouseMode(Mouse_ExtractPoints);
  // Set by hand instead of clicking 32767 times. The next point goes to index 32767 and the count
  // becomes 32768, which a signed 16-bit number cannot hold.
  MouseInteractionState.PointCount = 32767;
  const int32_t x = int32_t(SX(5)), y = int32_t(SY(4));
  Click(x, y);
  EXPECT_EQ(MouseInteractionState.PointCount, 32768);
  EXPECT_NEAR(LinePointsX()[32767], TransformXCoord(CoordSys_Screen, CoordSys_Grid, x), 1e-9);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  // The limit itself may be reached: 39999 becomes 40000. The click after that gets the message
  // instead of a point and ends the input, which brings the count back to 0.
  MouseInteractionState.PointCount = 39999;
  Click(x + 10, y);
  EXPECT_EQ(MouseInteractionState.PointCount, 40000);
  Click(x + 20, y);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Too many points in polyline"});
  EXPECT_EQ(MouseInteractionState.PointCount, 0) << "the input is finished";
}

} // namespace
