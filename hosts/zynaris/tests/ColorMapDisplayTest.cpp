// Workspace > ColorMap... in a real window: on a private X server (Xvfb)
// the user opens the Workspace menu with Alt+W and chooses ColorMap..., reads
// the true-colour note once, and
// - drags in the colour bar with the mouse; the bar shows the map stretched;
// - picks base maps from the Base ColorMap drop-down list with the mouse: a
//   click on an entry of the dropped list, and the press that drops the
//   list dragged onto an entry and released there; the bar shows each map,
//   its control points and its colours;
// - types 0 into the control-point field, which numbers the points from 1:
//   the message gives the range as the field shows it.
// Screenshots of the dialog, the dropped list and the message go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"
#include "platform/win/Win.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

// Where an X window is on the screen (no window manager runs: its place is
// its position in the root window).
struct Place {
  int X = 0, Y = 0, Width = 0, Height = 0;
};
Place PlaceOf(Display *Peer, ::Window Shown) {
  XWindowAttributes A{};
  XGetWindowAttributes(Peer, Shown, &A);
  return {A.x, A.y, A.width, A.height};
}

// The Base ColorMap list's field in dialog pixels (6 x 13 base units: the
// field at 70, 6 dialog units, 110 wide) and its eight entries.
constexpr int FieldX = 150, FieldY = 20, BaseMaps = 8;

// The control points the dialog marks below its colour bar (6, 44 dialog
// units, 288 x 40): the runs of marker pixels across the white strip.
int MarkedPoints(const gdi::Surface &Dialog) {
  constexpr int Y = 133;
  int Runs = 0;
  bool In = false;
  for (int X = 10; X <= 440; ++X) {
    const bool Marker = Dialog.Pixel(X, Y) != gdi::RGB(255, 255, 255);
    Runs += Marker && !In;
    In = Marker;
  }
  return Runs;
}

// The colours across the middle of the bar's shades.
std::vector<gdi::COLORREF> BarShades(const gdi::Surface &Dialog) {
  std::vector<gdi::COLORREF> Row;
  for (int X = 12; X <= 436; X += 4)
    Row.push_back(Dialog.Pixel(X, 95));
  return Row;
}

class ColorMapDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // The ColorMap dialog, opened as the user opens it; 0 when it did not show.
  ::Window OpenColorMap() {
    // Once the plot shows, the start has done its work.
    EXPECT_TRUE(PlotShown().has_value()) << "the plot did not show";
    const ::Window Note = OpenFromMenu({XK_w, XK_c}, "Information");
    EXPECT_NE(Note, 0u) << "the first opening did not note the true-colour display";
    if (Note)
      Key(Note, XK_Return);
    return Shown("ColorMap");
  }

  // The dropped list (a pop-up without a name) shown now; 0 for none.
  ::Window ListShown() {
    for (const TopLevel &W : TopLevels(Peer))
      if (W.OverrideRedirect && W.Name.empty() && PlaceOf(Peer, W.Id).Height > 40)
        return W.Id;
    return 0;
  }
  // The dropped list once it shows; 0 when none does within ten seconds.
  ::Window DroppedList() {
    return WaitFor([&] { return ListShown(); }, 10s);
  }
};

// The middle of entry Row of a list of the base maps placed at List, in its
// own pixels.
win::POINT EntryOf(const Place &List, int Row) {
  const int Height = (List.Height - 4) / BaseMaps;
  return {List.Width / 2, 2 + Height * Row + Height / 2};
}

TEST_F(ColorMapDisplayTest, ADragInTheBarStretchesTheColourMap) {
  const ::Window Dialog = OpenColorMap();
  ASSERT_NE(Dialog, 0u) << "ColorMap... showed no dialog";
  std::optional<gdi::Surface> Before = KeepResting(Dialog, "zynaris-colormap-1-dialog");
  ASSERT_TRUE(Before.has_value());

  // The bar lies 44 dialog units down, 288 wide and 40 high (6 x 13 base
  // units): drag from its middle to the right.
  Drag(Dialog, 9 + 216, 9 + 300, 72 + 30, 6);
  std::optional<gdi::Surface> After =
      RestingPicture(Dialog, [&](const gdi::Surface &P) { return Differing(P, *Before) > 1000; });
  ASSERT_TRUE(After.has_value()) << "the drag left the bar as it was";
  Keep(*After, "zynaris-colormap-2-dragged");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  SendClose(Peer, Dialog);
  EXPECT_TRUE(Closed("ColorMap"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// The base maps, in list order: Small Rainbow (5 control points), Large
// Rainbow (7), Modern, GrayScale, Wild, Two Color (3), User Defined, Raw
// User Defined. A chosen map shows its control points below the bar.
TEST_F(ColorMapDisplayTest, BaseMapsArePickedFromTheDroppedListWithTheMouse) {
  const ::Window Dialog = OpenColorMap();
  ASSERT_NE(Dialog, 0u) << "ColorMap... showed no dialog";
  std::optional<gdi::Surface> Before = RestingPicture(Dialog);
  ASSERT_TRUE(Before.has_value());
  ASSERT_EQ(MarkedPoints(*Before), 5);

  // A click drops the list; a click on "Two Color" picks it.
  Click(Dialog, FieldX, FieldY);
  const ::Window List = DroppedList();
  ASSERT_NE(List, 0u) << "a click on the field dropped no list";
  const Place Listed = PlaceOf(Peer, List);
  if (std::optional<gdi::Surface> Shown = WindowPicture(Peer, List))
    Keep(*Shown, "zynaris-colormap-3-base-list");
  const win::POINT TwoColor = EntryOf(Listed, 5);
  Click(List, TwoColor.x, TwoColor.y);
  std::optional<gdi::Surface> Clicked =
      RestingPicture(Dialog, [](const gdi::Surface &P) { return MarkedPoints(P) == 3; });
  if (!Clicked)
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Dialog))
      Keep(*Now, "zynaris-colormap-4-not-picked");
  ASSERT_TRUE(Clicked.has_value()) << "a click on Two Color did not pick it";
  Keep(*Clicked, "zynaris-colormap-4-two-color-clicked");
  EXPECT_NE(BarShades(*Clicked), BarShades(*Before)) << "the bar still shows Small Rainbow";

  // The press on the field, dragged onto "Large Rainbow" (where the list
  // drops) and released there: X gives the motion and the release to the
  // dialog's window, which took the press.
  const Place At = PlaceOf(Peer, Dialog);
  const win::POINT Large = EntryOf(Listed, 1);
  DragTo(Dialog, FieldX, FieldY, Listed.X - At.X + Large.x, Listed.Y - At.Y + Large.y, 6);
  std::optional<gdi::Surface> Dragged =
      RestingPicture(Dialog, [](const gdi::Surface &P) { return MarkedPoints(P) == 7; });
  if (!Dragged)
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Dialog))
      Keep(*Now, "zynaris-colormap-5-not-picked");
  ASSERT_TRUE(Dragged.has_value()) << "a press dragged onto Large Rainbow did not pick it";
  Keep(*Dragged, "zynaris-colormap-5-large-rainbow-dragged");
  EXPECT_NE(BarShades(*Dragged), BarShades(*Before)) << "the bar still shows Small Rainbow";
  EXPECT_NE(BarShades(*Dragged), BarShades(*Clicked)) << "the bar still shows Two Color";
  EXPECT_NE(WaitFor([&] { return ListShown() ? ::Window(0) : Dialog; }, 10s), 0u)
      << "the list stayed dropped";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  SendClose(Peer, Dialog);
  EXPECT_TRUE(Closed("ColorMap"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// The picture of the platform's error box with Text, as the headless
// display draws it.
std::optional<gdi::Surface> ErrorBoxPicture(const std::string &Text) {
  win::ResetWindowSystem();
  win::SetRunMode(win::RunMode::Headless);
  std::optional<gdi::Surface> Picture;
  win::PushModalHandler([&](win::HWND Box) {
    if (auto Surface = win::GetWindowSurface(Box))
      Picture = *Surface;
    win::EndDialog(Box, win::IDOK);
  });
  win::MessageBox(win::HWND(), Text.c_str(), "Error", win::MB_ICONERROR | win::MB_OK);
  win::ResetWindowSystem();
  return Picture;
}

TEST_F(ColorMapDisplayTest, AControlPointOutOfRangeIsToldInTheNumbersTheFieldShows) {
  const ::Window Dialog = OpenColorMap();
  ASSERT_NE(Dialog, 0u) << "ColorMap... showed no dialog";
  // Alt+P goes to the control-point field, its text selected; 0 replaces
  // it and Tab leaves the field.
  Key(Dialog, XK_p, Mod1Mask);
  Key(Dialog, XK_0);
  Key(Dialog, XK_Tab);
  const ::Window Box = Shown("Error");
  ASSERT_NE(Box, 0u) << "0 in the control-point field gave no message";
  std::optional<gdi::Surface> Told = KeepResting(Box, "zynaris-colormap-6-range-message");
  ASSERT_TRUE(Told.has_value());
  std::optional<gdi::Surface> Expected =
      ErrorBoxPicture("Value Out of Range.  Value must be within the range:  1 to 32700");
  ASSERT_TRUE(Expected.has_value());
  EXPECT_EQ(Differing(*Told, *Expected), 0) << "the message is not the range the field shows";
  Key(Box, XK_Return);
  EXPECT_TRUE(Closed("Error"));

  SendClose(Peer, Dialog);
  EXPECT_TRUE(Closed("ColorMap"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
