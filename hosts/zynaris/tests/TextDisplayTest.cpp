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

} // namespace
