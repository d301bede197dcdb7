// File > Paper Setup... in a real window: on a private X server (Xvfb) the
// user opens the File menu with Alt+F, chooses Paper Setup... with R,
// picks Portrait with Alt+P and presses Enter for OK; the work area is
// fitted to the portrait paper and the plot drawn on it again.
// Screenshots of the dialog and of the plot before and after go to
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
namespace paper_display {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using PaperSetupDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(PaperSetupDisplayTest, PortraitPaperIsFittedAndThePlotDrawnOnIt) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-paper-setup-1-landscape");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Paper = OpenFromMenu({XK_f, XK_r}, "Paper Setup");
  ASSERT_NE(Paper, 0u) << "Paper Setup... showed no dialog";
  Key(Paper, XK_p, Mod1Mask);
  std::optional<gdi::Surface> Chosen = KeepResting(Paper, "zynaris-paper-setup-2-dialog");
  ASSERT_TRUE(Chosen.has_value());
  Key(Paper, XK_Return);
  EXPECT_TRUE(Closed("Paper Setup")) << "OK did not close the dialog";
  // Frames outside the new paper's printable area may be offered a fit.
  WaitFor(
      [&] {
        if (::Window Question = WindowTitled(Peer, "Question"))
          SendKey(Peer, Question, XK_Return);
        return ::Window(0);
      },
      2s);
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  std::optional<gdi::Surface> Portrait = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 500;
      },
      "zynaris-paper-setup-3-portrait", "zynaris-paper-setup-3-unchanged");
  ASSERT_TRUE(Portrait.has_value()) << "the work area was not fitted to the portrait paper";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace paper_display
} // namespace
