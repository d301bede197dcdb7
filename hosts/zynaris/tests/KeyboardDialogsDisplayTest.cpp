// The zone dialogs of the Data menu worked by keys alone in a real window: on
// a private X server (Xvfb, no window manager) every key is typed through the
// server as a keyboard types it (XTEST), into the window that has the input
// focus. Each dialog opens from the menus by Alt and the letters, opens on
// its first list or field, and its several-selection lists pick zones with
// the arrows, Home, End and Space, until the dialog's action reports its
// success in an information box; Escape then closes the dialog, which has
// the keyboard again once the box has gone. A dialog opened from another
// (Contour Levels' New Levels...) gives the keyboard back to it when it
// closes. Screenshots of the boxes go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

class KeyboardDialogsDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // The title of the box that answers the dialog's action ("Information",
  // "Error"), kept as the screenshot Name and closed with Enter; empty when
  // none shows within a minute.
  std::string Answer(const std::string &Name) {
    std::string Title;
    const ::Window Box = WaitFor(
        [&] {
          for (const char *Answer : {"Information", "Error", "Warning"})
            if (::Window Found = WindowTitled(Peer, Answer)) {
              Title = Answer;
              return Found;
            }
          return ::Window(0);
        },
        60s);
    if (!Box)
      return "";
    if (std::optional<gdi::Surface> Picture = RestingPicture(Box))
      Keep(*Picture, Name);
    Type(XK_Return);
    EXPECT_TRUE(Closed(Title)) << "Enter did not close the box";
    Settle();
    return Title;
  }

  // Escape typed once the box has gone closes the dialog titled Title.
  void CloseByEscape(const std::string &Title) {
    Type(XK_Escape);
    EXPECT_TRUE(Closed(Title)) << "Escape did not reach \"" << Title << "\" after its box";
  }

  // Opens the dialog titled Title by Letters, types Keys, presses Enter (the
  // dialog's default button) and expects its success box; closes the dialog
  // with Escape.
  void Walk(std::initializer_list<KeySym> Letters, const std::string &Title,
            std::initializer_list<KeySym> Keys, const std::string &Shot) {
    SCOPED_TRACE(Title);
    ASSERT_NE(OpenByKeys(Letters, Title), 0u) << "the menu keys opened no \"" << Title << "\"";
    Settle();
    for (KeySym Sym : Keys)
      Type(Sym);
    Type(XK_Return);
    EXPECT_EQ(Answer(Shot), "Information") << "the keys did not reach the dialog's result";
    CloseByEscape(Title);
  }

  // Opens the dialog titled Title by Letters and types a digit at once: it
  // replaces the first field's text, which the dialog shows.
  void OpensOnItsField(std::initializer_list<KeySym> Letters, const std::string &Title) {
    SCOPED_TRACE(Title);
    const ::Window Dialog = OpenByKeys(Letters, Title);
    ASSERT_NE(Dialog, 0u) << "the menu keys opened no \"" << Title << "\"";
    const std::optional<gdi::Surface> Before = RestingPicture(Dialog);
    ASSERT_TRUE(Before.has_value());
    Type(XK_7);
    const std::optional<gdi::Surface> Typed =
        RestingPicture(Dialog, [&](const gdi::Surface &P) { return Differing(P, *Before) > 0; });
    EXPECT_TRUE(Typed.has_value()) << "the digit typed at the opening reached no field";
    Type(XK_Escape);
    EXPECT_TRUE(Closed(Title));
  }

  // Field > Contour Levels... and its New Levels... (five Tabs from the
  // level list, Space): once Escape has closed the range dialog, the next
  // Escape reaches the panel that opened it.
  void ReturnsToTheFirstDialog() {
    ASSERT_NE(OpenByKeys({XK_i, XK_o}, "Contour Levels"), 0u) << "no Contour Levels panel";
    Settle();
    for (int Step = 0; Step < 5; ++Step)
      Type(XK_Tab);
    Type(XK_space);
    ASSERT_NE(Shown("Enter Contour Level Range"), 0u) << "New Levels... showed no range dialog";
    Settle();
    CloseByEscape("Enter Contour Level Range");
    Settle();
    CloseByEscape("Contour Levels");
  }
};

// The example's heads are one zone. Duplicate copies it (zone 2), Mirror
// mirrors the copy (zone 3: Tab goes from the axis to the list, Down moves
// the caret to the copy), Delete Zone deletes the last (End), Triangulate turns zone 1
// into triangles (zone 3 again), and the interpolations fill zone 1 (their
// first destination) from the copy, the caret moved down to it.
TEST_F(KeyboardDialogsDisplayTest, TheZoneDialogsReachTheirResultsByKeysAlone) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  Walk({XK_d, XK_c, XK_d}, "Create Duplicate Zone", {XK_space}, "zynaris-keys-duplicate");
  Walk({XK_d, XK_c, XK_m}, "Create Mirror Zone", {XK_Tab, XK_Down, XK_space},
       "zynaris-keys-mirror");
  Walk({XK_d, XK_z}, "Delete Zone", {XK_End, XK_space}, "zynaris-keys-delete");
  Walk({XK_d, XK_t}, "Triangulate", {XK_space}, "zynaris-keys-triangulate");
  Walk({XK_d, XK_i, XK_i}, "Inverse-Distance Interpolation", {XK_Down, XK_space},
       "zynaris-keys-inverse-distance");
  Walk({XK_d, XK_i, XK_k}, "Kriging", {XK_Down, XK_space}, "zynaris-keys-kriging");
  Walk({XK_d, XK_i, XK_l}, "Linear Interpolation", {XK_Down, XK_space}, "zynaris-keys-linear");
  ReturnsToTheFirstDialog();
  OpensOnItsField({XK_d, XK_c, XK_r}, "Create Rectangular Zone");
  OpensOnItsField({XK_d, XK_c, XK_l}, "Create 1D-Line Zone");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
