// View > Translate/Magnify... in a real window: on a private X server
// (Xvfb) the user opens the panel from the keyboard (Alt+V, T); it shows
// the factory step sizes and the view's magnification, and Escape closes
// it. Screenshots of the plot and of the panel go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>

namespace {
namespace translate_display {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using TranslateDisplayTest = zynaristest::ZynarisWindowTest;

// The contour lines that cross the row halfway down the contours' box: a
// view magnified twice shows about half as many.
int ContourLinesAcross(const gdi::Surface &P) {
  const plottest::PlotPicture Plot = ReadPlotPicture(P);
  const int Y = (Plot.Top + Plot.Bottom) / 2;
  int Lines = 0;
  bool InLine = false;
  for (int X = Plot.Left; X <= Plot.Right; ++X) {
    const bool Blue = plottest::IsBlue(P.Pixel(X, Y));
    Lines += Blue && !InLine;
    InLine = Blue;
  }
  return Lines;
}

TEST_F(TranslateDisplayTest, ThePanelOpensFromTheViewMenuAndEscapeClosesIt) {
  std::optional<gdi::Surface> Start =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-translate-1-start");

  Key(Main, XK_v, Mod1Mask);
  Key(Main, XK_t);
  const ::Window Panel = WaitFor([&] { return WindowTitled(Peer, "Translate/Magnify"); }, 10s);
  ASSERT_NE(Panel, 0u) << "Translate/Magnify... showed no panel";
  std::optional<gdi::Surface> Shown =
      RestingPicture(Panel, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Shown.has_value());
  Keep(*Shown, "zynaris-translate-2-panel");

  Key(Panel, XK_Escape);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Translate/Magnify") ? 0 : Main; }, 10s), 0u)
      << "Escape did not close the panel";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  std::optional<int> Ended;
  for (int Try = 0; Try < 20 && !Ended; ++Try) {
    if (::Window Question = WindowTitled(Peer, "Question"))
      SendKey(Peer, Question, XK_Return);
    else
      SendKey(Peer, Main, XK_q, ControlMask);
    Ended = Zynaris->WaitForExit(std::chrono::seconds(1));
  }
  EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris->Output();
}

TEST_F(TranslateDisplayTest, AMagnificationTypedAndLeftWithTabRedrawsThePlot) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Panel = OpenFromMenu({XK_v, XK_t}, "Translate/Magnify");
  ASSERT_NE(Panel, 0u) << "Translate/Magnify... showed no panel";
  ASSERT_TRUE(RestingPicture(Panel).has_value());
  std::optional<gdi::Surface> Opened = RestingPicture(Main);
  ASSERT_TRUE(Opened.has_value());
  // "Magnification Factor": its field lies under the label on the right.
  Click(Panel, 330, 65);
  Key(Panel, XK_End);
  Key(Panel, XK_BackSpace);
  Key(Panel, XK_2);
  Key(Panel, XK_Tab);
  // The new view shows at once in its quick form (the data's grid)...
  std::optional<gdi::Surface> Quick = PlotDiffersFrom(
      *Opened, 5000, "zynaris-translate-3-magnified-quick", "zynaris-translate-3-not-redrawn");
  ASSERT_TRUE(Quick.has_value()) << "magnification 2 did not show in the plot";
  // ... and the sidebar's "Redraw" draws it whole: the contours twice as
  // far apart.
  Click(Main, 84, 198);
  const int LinesBefore = ContourLinesAcross(*Start);
  std::optional<gdi::Surface> Magnified = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 2000 && ContourLinesAcross(P) * 3 < LinesBefore * 2;
      },
      "zynaris-translate-4-magnified", "zynaris-translate-4-not-magnified");
  ASSERT_TRUE(Magnified.has_value()) << "the redraw did not show the magnified contours";
  if (std::optional<gdi::Surface> Shown = RestingPicture(Panel))
    Keep(*Shown, "zynaris-translate-5-panel-2");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace translate_display
} // namespace
