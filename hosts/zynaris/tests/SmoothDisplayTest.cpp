// Data > Alter > Smooth in a real window: on a private X server (Xvfb) the
// user drops the Variable list of seven variables with a pointer click and
// clicks an entry near its top, its middle and its bottom; each click
// closes the list with that entry chosen, as the keyboard chooses it.
// Screenshots of the dropped list go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

// The flow results with two variables more: seven, as in the list where a
// click far from the chosen entry went astray.
class SmoothDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!ALTERDATA EQUATION = 'V6 = V1 + 1'\n$!ALTERDATA EQUATION = 'V7 = V2 + 1'\n";
  }
};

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

// V4 chosen, the list dropped by a click on the field or on its arrow, then
// a click on an entry near the list's top, below the chosen one, and at its
// bottom. The clicks are the pointer's, through the server, which picks the
// window under the pointer and holds the button's release for the window
// the press went to.
TEST_F(SmoothDisplayTest, EveryEntryOfTheVariableListTakesAClick) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Dialog = OpenFromMenu({XK_d, XK_a, XK_s}, "Smooth");
  ASSERT_NE(Dialog, 0u) << "Smooth... showed no dialog";
  constexpr int Entries = 7, Chosen = 3;
  struct Case {
    int Entry, DropX;
  };
  // The field's middle, or the drop arrow at its right end.
  const Case Cases[] = {
      {0, (FieldLeft + FieldRight) / 2}, {4, FieldRight - 6}, {6, FieldRight - 6}};
  for (const Case &C : Cases) {
    SCOPED_TRACE("entry " + std::to_string(C.Entry) + ", list dropped at x " +
                 std::to_string(C.DropX));
    // The entry as the keyboard chooses it: Home, then down.
    Key(Dialog, XK_v, Mod1Mask);
    Key(Dialog, XK_Home);
    for (int Step = 0; Step < C.Entry; ++Step)
      Key(Dialog, XK_Down);
    std::optional<gdi::Surface> ByKeys = RestingPicture(Dialog);
    ASSERT_TRUE(ByKeys.has_value());
    // V4 again, so that the click has something to change.
    Key(Dialog, XK_Home);
    for (int Step = 0; Step < Chosen; ++Step)
      Key(Dialog, XK_Down);
    ASSERT_TRUE(RestingPicture(Dialog).has_value());

    RealClickOn(Dialog, C.DropX, (FieldTop + FieldBottom) / 2);
    XWindowAttributes List;
    const ::Window Dropped = DroppedList(&List);
    ASSERT_NE(Dropped, 0u) << "the Variable list did not drop";
    if (C.Entry == 0)
      if (std::optional<gdi::Surface> Shown = RestingPicture(Dropped))
        Keep(*Shown, "zynaris-smooth-variable-list");
    // Rows of equal height under a one-pixel border.
    const int Row = (List.height - 2) / Entries;
    const int Y = 1 + Row * C.Entry + Row / 2;
    RealClickOn(Dropped, List.width / 3, Y);
    EXPECT_EQ(WaitFor([&] { return DroppedList(&List, 0s) ? ::Window(0) : Dialog; }, 5s),
              Dialog)
        << "the click left the list dropped";
    std::optional<gdi::Surface> ByClick = RestingPicture(Dialog);
    ASSERT_TRUE(ByClick.has_value());
    EXPECT_EQ(Differing(FieldOf(*ByClick), FieldOf(*ByKeys)), 0) << "the click did not choose it";
  }
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_TRUE(CloseAndRedraw(Dialog, "Smooth"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
