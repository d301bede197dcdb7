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
using namespace std::chrono_literals;

using LoadDataDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(LoadDataDisplayTest, TheLastFileAppendedAgainKeepsThePlot) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Warning = OpenFromMenu({XK_f, XK_l}, "Load DataFile Warning");
  ASSERT_NE(Warning, 0u) << "Load DataFile(s)... asked nothing about the frame's data set";
  Key(Warning, XK_Down);
  Key(Warning, XK_Down);
  std::optional<gdi::Surface> Asked = KeepResting(Warning, "zynaris-load-data-1-warning");
  ASSERT_TRUE(Asked.has_value());
  Key(Warning, XK_Return);

  const ::Window Files = Shown("Load DataFile");
  ASSERT_NE(Files, 0u) << "OK showed no file dialog";
  // The last file read is offered: the boundary, appended once more.
  std::optional<gdi::Surface> Offered = KeepResting(Files, "zynaris-load-data-2-file-dialog");
  ASSERT_TRUE(Offered.has_value());
  Key(Files, XK_Return);
  EXPECT_TRUE(Closed("Load DataFile")) << "the file dialog stayed";
  for (const char *Box : {"Error", "Warning"})
    if (::Window Shown = WindowTitled(Peer, Box)) {
      ADD_FAILURE() << Box << " shown";
      if (std::optional<gdi::Surface> Picture = WindowPicture(Peer, Shown))
        Keep(*Picture, "zynaris-load-data-refused");
    }

  std::optional<gdi::Surface> Reloaded = KeepPlotShown("zynaris-load-data-3-appended");
  ASSERT_TRUE(Reloaded.has_value()) << "the heads were not drawn again";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
