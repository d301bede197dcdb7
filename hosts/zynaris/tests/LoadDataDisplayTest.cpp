// File > Load DataFile(s)... in a real window: on a private X server the
// user opens the File menu with Alt+F, chooses Load DataFile(s)..., moves to
// "Add to current Dataset" with the Down key, presses Enter, and takes the
// file offered (the boundary the start macro appended last) with Enter; the
// heads are drawn again with the boundary. Screenshots of both
// dialogs and of the plot go to ${ZYN_BUILD_DIR}/screenshots.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using LoadDataDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(LoadDataDisplayTest, TheLastFileAppendedAgainKeepsThePlot) {
  std::optional<gdi::Surface> Start =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  Key(Main, XK_f, Mod1Mask);
  Key(Main, XK_l);
  const ::Window Warning =
      WaitFor([&] { return WindowTitled(Peer, "Load DataFile Warning"); }, 10s);
  ASSERT_NE(Warning, 0u) << "Load DataFile(s)... asked nothing about the frame's data set";
  Key(Warning, XK_Down);
  Key(Warning, XK_Down);
  std::optional<gdi::Surface> Asked =
      RestingPicture(Warning, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Asked.has_value());
  Keep(*Asked, "zynaris-load-data-1-warning");
  Key(Warning, XK_Return);

  const ::Window Files = WaitFor([&] { return WindowTitled(Peer, "Load DataFile"); }, 10s);
  ASSERT_NE(Files, 0u) << "OK showed no file dialog";
  // The last file read is offered: the boundary, appended once more.
  std::optional<gdi::Surface> Offered =
      RestingPicture(Files, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Offered.has_value());
  Keep(*Offered, "zynaris-load-data-2-file-dialog");
  Key(Files, XK_Return);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Load DataFile") ? 0 : Main; }, 10s), 0u)
      << "the file dialog stayed";
  for (const char *Box : {"Error", "Warning"})
    if (::Window Shown = WindowTitled(Peer, Box)) {
      ADD_FAILURE() << Box << " shown";
      if (std::optional<gdi::Surface> Picture = WindowPicture(Peer, Shown))
        Keep(*Picture, "zynaris-load-data-refused");
    }

  std::optional<gdi::Surface> Reloaded =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Reloaded.has_value()) << "the heads were not drawn again";
  Keep(*Reloaded, "zynaris-load-data-3-appended");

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

} // namespace
