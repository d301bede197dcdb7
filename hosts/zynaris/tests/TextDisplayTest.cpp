// Style > Add Text in a real window: on a private X server (Xvfb) the user
// chooses the text tool with Alt+S and T, clicks in the plot, types into
// the Text dialog, which draws the text on the plot as it is typed, and
// closes the dialog, which keeps the text; a redraw shows it still.
// Screenshots of the dialog and of the plot go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

using TextDisplayTest = zynaristest::ZynarisWindowTest;

// Pixels that differ between A and B in the box (X, Y) .. (X + Size, Y +
// Size), clipped to the pictures.
int DifferingNear(const gdi::Surface &A, const gdi::Surface &B, int X, int Y, int Size) {
  int Count = 0;
  for (int Row = std::max(Y, 0); Row < std::min({Y + Size, A.Height(), B.Height()}); ++Row)
    for (int Col = std::max(X, 0); Col < std::min({X + Size, A.Width(), B.Width()}); ++Col)
      Count += A.Pixel(Col, Row) != B.Pixel(Col, Row);
  return Count;
}

TEST_F(TextDisplayTest, TextTypedIntoTheTextDialogIsDrawnAndKeptOnClose) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  ChooseFromMenu({XK_s, XK_t});
  // In the plot, up and to the left, clear of the dialog that opens over
  // the middle of the window.
  const int X = Start->Width() / 4, Y = Start->Height() / 4;
  Click(Main, X, Y);
  const ::Window Dialog = Shown("Text");
  ASSERT_NE(Dialog, 0u) << "a click of the text tool showed no Text dialog";
  for (KeySym Sym : {XK_W, XK_e, XK_l, XK_l})
    Key(Dialog, Sym, Sym == XK_W ? ShiftMask : 0);
  std::optional<gdi::Surface> Typed = RestingPicture(
      Main, [&](const gdi::Surface &P) { return DifferingNear(P, *Start, X, Y - 60, 120) > 20; });
  ASSERT_TRUE(Typed.has_value()) << "the typed text was not drawn";
  Keep(*Typed, "zynaris-text-1-typed");
  if (std::optional<gdi::Surface> Shown = RestingPicture(Dialog))
    Keep(*Shown, "zynaris-text-2-dialog");

  SendClose(Peer, Dialog);
  EXPECT_TRUE(Closed("Text")) << "the Text dialog did not close";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Kept = RestingPicture(
      Main, [&](const gdi::Surface &P) { return DifferingNear(P, *Start, X, Y - 60, 120) > 20; });
  ASSERT_TRUE(Kept.has_value()) << "the text was not kept";
  Keep(*Kept, "zynaris-text-3-kept");

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Pixels of Picture inside (Left, Top) .. (Right, Bottom) for which Ink
// holds.
int InkIn(const gdi::Surface &Picture, int Left, int Top, int Right, int Bottom,
          bool (*Ink)(gdi::COLORREF)) {
  int Count = 0;
  for (int Row = Top; Row < std::min(Bottom, Picture.Height()); ++Row)
    for (int Col = Left; Col < std::min(Right, Picture.Width()); ++Col)
      Count += Ink(Picture.Pixel(Col, Row));
  return Count;
}

bool Red(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 200 && gdi::GetGValue(C) < 60 && gdi::GetBValue(C) < 60;
}

// Red pixels of the text anchored at (X, Y) (it reaches up and right).
int RedNear(const gdi::Surface &Picture, int X, int Y) {
  return InkIn(Picture, X, Y - 60, X + 120, Y + 60, Red);
}

// Whether Upper lies above Lower in the X server's stacking order.
bool StackedAbove(Display *Peer, ::Window Upper, ::Window Lower) {
  int UpperAt = -1, LowerAt = -1, At = 0;
  for (const TopLevel &W : TopLevels(Peer)) {
    UpperAt = W.Id == Upper ? At : UpperAt;
    LowerAt = W.Id == Lower ? At : LowerAt;
    ++At;
  }
  return UpperAt > LowerAt && LowerAt >= 0;
}

// While the Text dialog is up: the sample shows the colour and font
// chosen; a click in the plot moves the text being typed (red now) there,
// with nothing placed at its first place; Options and its Close leave the Text
// dialog in front of the main window; Close places the text where it was
// moved to.
TEST_F(TextDisplayTest, TheSampleFollowsTheChoicesAndAClickMovesTheTypedText) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  // The plot as the engine's redraws draw it, to compare the later ones
  // with.
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Start = RestingPicture(Main);
  ASSERT_TRUE(Start.has_value());
  ChooseFromMenu({XK_s, XK_t});
  const int X = Start->Width() / 4, Y = Start->Height() / 4;
  Click(Main, X, Y);
  const ::Window Dialog = Shown("Text");
  ASSERT_NE(Dialog, 0u) << "a click of the text tool showed no Text dialog";
  for (KeySym Sym : {XK_W, XK_e, XK_l, XK_l})
    Key(Dialog, Sym, Sym == XK_W ? ShiftMask : 0);

  // The sample area: dialog units 124, 64, 170 x 60 (4 x 8 units are 6 x
  // 13 pixels). Red, the entry below Black in the Color list.
  const int Left = 186, Top = 104, Right = 186 + 255, Bottom = 104 + 97;
  std::optional<gdi::Surface> Black = RestingPicture(Dialog);
  ASSERT_TRUE(Black.has_value());
  Key(Dialog, XK_c, Mod1Mask);
  Key(Dialog, XK_Down);
  std::optional<gdi::Surface> Coloured = RestingPicture(
      Dialog, [&](const gdi::Surface &P) { return InkIn(P, Left, Top, Right, Bottom, Red) > 20; });
  EXPECT_TRUE(Coloured.has_value()) << "the sample did not turn red";
  // Times, the entry after Helvetica Bold in the Font list.
  Key(Dialog, XK_f, Mod1Mask);
  Key(Dialog, XK_Down);
  std::optional<gdi::Surface> Times = KeepResting(Dialog, "zynaris-text-4-sample");
  ASSERT_TRUE(Times.has_value());
  if (Coloured) {
    EXPECT_GT(DifferingNear(*Times, *Coloured, Left, Top, Bottom - Top), 30)
        << "the sample did not change its font";
  }

  // A click lower in the plot moves the typed text there.
  const int Y2 = Y + Start->Height() / 4;
  Click(Main, X, Y2);
  std::optional<gdi::Surface> Moved = PlotBecomes(
      [&](const gdi::Surface &P) { return RedNear(P, X, Y2) > 20 && RedNear(P, X, Y) == 0; },
      "zynaris-text-5-moved", "zynaris-text-5-not-moved");
  if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Main)) {
    EXPECT_TRUE(Moved.has_value())
        << "the click did not move the typed text: " << RedNear(*Now, X, Y2)
        << " red pixels at the new place, " << RedNear(*Now, X, Y) << " at the old";
  }
  KeepResting(Dialog, "zynaris-text-6-dialog-after-the-click");

  // Options... (dialog units 6, 182, 66 x 14), closed with Enter.
  Click(Dialog, 58, 307);
  const ::Window Options = Shown("Text Options");
  ASSERT_NE(Options, 0u) << "Options... showed no dialog";
  Key(Options, XK_Return);
  EXPECT_TRUE(Closed("Text Options"));
  Settle();
  EXPECT_TRUE(StackedAbove(Peer, Dialog, Main)) << "the Text dialog went behind the main window";

  SendClose(Peer, Dialog);
  EXPECT_TRUE(Closed("Text")) << "the Text dialog did not close";
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Kept = PlotBecomes(
      [&](const gdi::Surface &P) { return RedNear(P, X, Y2) > 20 && RedNear(P, X, Y) == 0; },
      "zynaris-text-7-placed", "zynaris-text-7-not-placed");
  EXPECT_TRUE(Kept.has_value()) << "the text was not placed where it was moved to (alone)";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
