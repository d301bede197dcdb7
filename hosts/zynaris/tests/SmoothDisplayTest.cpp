// Data > Alter > Smooth in a real window: on a private X server (Xvfb) the
// user drops the Variable list with a click and clicks its first and its
// last entry; each click closes the list with that entry chosen, as the
// keyboard chooses it. Screenshots of the dropped list go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

using SmoothDisplayTest = zynaristest::ZynarisWindowTest;

// The Variable list's field: dialog units 80 .. 214 across, 22 down (4 x 8
// units are 6 x 13 pixels), its text left of the drop button.
constexpr int FieldLeft = 121, FieldRight = 295, FieldTop = 37, FieldBottom = 52;

gdi::Surface FieldOf(const gdi::Surface &Dialog) {
  gdi::Surface Field(FieldRight - FieldLeft, FieldBottom - FieldTop);
  for (int Y = FieldTop; Y < FieldBottom; ++Y)
    for (int X = FieldLeft; X < FieldRight; ++X)
      Field.SetPixel(X - FieldLeft, Y - FieldTop, Dialog.Pixel(X, Y));
  return Field;
}

TEST_F(SmoothDisplayTest, EveryEntryOfTheVariableListTakesAClick) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Dialog = OpenFromMenu({XK_d, XK_a, XK_s}, "Smooth");
  ASSERT_NE(Dialog, 0u) << "Smooth... showed no dialog";
  XWindowAttributes Place;
  ASSERT_TRUE(XGetWindowAttributes(Peer, Dialog, &Place));
  // The flow results have five variables: X, Y, the head and its two
  // velocities; the first and the last entry are clicked (the head is
  // chosen at first).
  constexpr int Entries = 5;
  for (int Entry : {0, Entries - 1}) {
    // The entry as the keyboard chooses it: Home, then down.
    Key(Dialog, XK_v, Mod1Mask);
    Key(Dialog, XK_Home);
    for (int Step = 0; Step < Entry; ++Step)
      Key(Dialog, XK_Down);
    std::optional<gdi::Surface> ByKeys = RestingPicture(Dialog);
    ASSERT_TRUE(ByKeys.has_value());
    // Another entry first, so that the click has something to change.
    Key(Dialog, Entry == 0 ? XK_End : XK_Home);
    ASSERT_TRUE(RestingPicture(Dialog).has_value());

    Click(Dialog, (FieldLeft + FieldRight) / 2, (FieldTop + FieldBottom) / 2);
    XWindowAttributes List;
    const ::Window Dropped = DroppedList(&List);
    ASSERT_NE(Dropped, 0u) << "the Variable list did not drop";
    if (Entry == 0)
      if (std::optional<gdi::Surface> Shown = RestingPicture(Dropped))
        Keep(*Shown, "zynaris-smooth-variable-list");
    // Rows of equal height under a one-pixel border.
    const int Row = (List.height - 2) / std::max(Entries, 1);
    const Time When = Clock += 1000;
    Button(Dropped, List, ButtonPress, List.width / 3, 1 + Row * Entry + Row / 2, When);
    Button(Dropped, List, ButtonRelease, List.width / 3, 1 + Row * Entry + Row / 2, When + 60);
    EXPECT_EQ(WaitFor([&] { return DroppedList(&List) ? ::Window(0) : Dialog; }, 5s), Dialog)
        << "the click on entry " << Entry << " left the list dropped";
    std::optional<gdi::Surface> ByClick = RestingPicture(Dialog);
    ASSERT_TRUE(ByClick.has_value());
    EXPECT_EQ(Differing(FieldOf(*ByClick), FieldOf(*ByKeys)), 0)
        << "the click on entry " << Entry << " did not choose it";
  }
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_TRUE(CloseAndRedraw(Dialog, "Smooth"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
