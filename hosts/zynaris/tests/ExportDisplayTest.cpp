// File > Export... in a real window: on a private X server (Xvfb) the user
// opens the File menu with Alt+F, chooses Export..., drops the Format list
// with F4 and goes down to "TIFF", ticks Color with Tab and Space, presses
// Enter for OK and types the file name into the file dialog; the heads are
// written as a colour TIFF. Screenshots of the dialog and of the exported
// image go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing
// surfaces before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PictureFiles.h"
#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace exportdisplaytest {

using namespace displaytest;
using plottest::ReadPaletteTiff;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using ExportDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(ExportDisplayTest, TiffInColorTypedIntoTheFileDialogWritesThePicture) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Dialog = OpenFromMenu({XK_f, XK_e}, "Export");
  ASSERT_NE(Dialog, 0u) << "Export... showed no dialog";
  // The Format list has the focus: F4 drops it, TIFF is nine lines below
  // the first.
  Key(Dialog, XK_F4);
  Key(Dialog, XK_Home);
  for (int Step = 0; Step < 9; ++Step)
    Key(Dialog, XK_Down);
  Key(Dialog, XK_Return);
  Key(Dialog, XK_Tab);
  Key(Dialog, XK_space);
  std::optional<gdi::Surface> Chosen = KeepResting(Dialog, "zynaris-export-1-tiff-color");
  ASSERT_TRUE(Chosen.has_value());
  Key(Dialog, XK_Return);

  const ::Window Files = Shown("Select Export File");
  ASSERT_NE(Files, 0u) << "OK asked for no file";
  // Into the name field, the default name erased, the new one typed.
  Click(Files, 70, 36);
  Key(Files, XK_End);
  for (int Step = 0; Step < 120; ++Step)
    SendKey(Peer, Files, XK_BackSpace);
  for (KeySym Sym : {XK_h, XK_e, XK_a, XK_d, XK_s, XK_period, XK_t, XK_i, XK_f})
    Key(Files, Sym);
  std::optional<gdi::Surface> Typed = KeepResting(Files, "zynaris-export-2-file-name");
  ASSERT_TRUE(Typed.has_value());
  Key(Files, XK_Return);
  EXPECT_TRUE(Closed("Select Export File"));
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  const std::filesystem::path Written =
      std::filesystem::path(std::getenv("TMPDIR")) / "site1" / "heads.tif";
  std::optional<gdi::Surface> Image;
  WaitFor(
      [&] {
        Image = ReadPaletteTiff(Written);
        return Image ? Main : ::Window(0);
      },
      20s);
  ASSERT_TRUE(Image.has_value()) << "no colour TIFF at " << Written << "\n" << Zynaris->Output();
  Keep(*Image, "zynaris-export-3-heads-tiff");
  EXPECT_GT(ReadPlotPicture(*Image).Blue, 500) << "the exported picture holds no contour lines";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// The format chosen with the arrow keys on the closed Format list: each
// step shows that format's options, and the dialog then looks exactly as
// it does when it is opened again on EPS (its "Format" label, its Quality
// group and every option painted). Alt+Down drops the list first, as F4
// does, and Escape closes it.
TEST_F(ExportDisplayTest, AFormatChosenWithTheArrowKeysPaintsItsOptions) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Dialog = OpenFromMenu({XK_f, XK_e}, "Export");
  ASSERT_NE(Dialog, 0u) << "Export... showed no dialog";
  ASSERT_TRUE(RestingPicture(Dialog).has_value());
  Key(Dialog, XK_Down, Mod1Mask);
  XWindowAttributes List;
  EXPECT_NE(DroppedList(&List, 5s), 0u) << "Alt+Down did not drop the Format list";
  Key(Dialog, XK_Escape);
  EXPECT_EQ(WaitFor([&] { return DroppedList(&List, 0s) ? ::Window(0) : Dialog; }, 5s), Dialog)
      << "Escape left the Format list dropped";
  // PostScript first, then down through HP-GL, HP-GL/2 and LaserGraphics
  // to EPS.
  Key(Dialog, XK_Home);
  for (int Step = 0; Step < 4; ++Step)
    Key(Dialog, XK_Down);
  std::optional<gdi::Surface> ByKeys = KeepResting(Dialog, "zynaris-export-4-eps-by-keys");
  ASSERT_TRUE(ByKeys.has_value());

  // OK keeps EPS; the file dialog is cancelled; the dialog opened again.
  Key(Dialog, XK_Return);
  const ::Window Files = Shown("Select Export File");
  ASSERT_NE(Files, 0u) << "OK asked for no file";
  Key(Files, XK_Escape);
  ASSERT_TRUE(Closed("Select Export File"));
  if (WindowTitled(Peer, "Export"))
    Key(WindowTitled(Peer, "Export"), XK_Escape);
  ASSERT_TRUE(Closed("Export"));
  const ::Window Again = OpenFromMenu({XK_f, XK_e}, "Export");
  ASSERT_NE(Again, 0u) << "Export... showed no dialog the second time";
  std::optional<gdi::Surface> Opened = KeepResting(Again, "zynaris-export-5-eps-opened");
  ASSERT_TRUE(Opened.has_value());
  ASSERT_EQ(Opened->Width(), ByKeys->Width());
  ASSERT_EQ(Opened->Height(), ByKeys->Height());
  EXPECT_LT(Differing(*ByKeys, *Opened), 40)
      << "the options shown by the arrow keys are not painted as on opening";
  Key(Again, XK_Escape);
  EXPECT_TRUE(Closed("Export"));
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace exportdisplaytest
