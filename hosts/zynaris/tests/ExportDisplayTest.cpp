// File > Export... in a real window: on a private X server (Xvfb) the user
// opens the File menu with Alt+F, chooses Export..., drops the Format list
// with F4 and goes down to "TIFF", ticks Color with Tab and Space, presses
// Enter for OK and types the file name into the file dialog; the heads are
// written as a colour TIFF. Screenshots of the dialog and of the exported
// image go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing
// surfaces before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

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
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using ExportDisplayTest = zynaristest::ZynarisWindowTest;

// The picture of an uncompressed 8-bit palette TIFF as the engine writes
// it (one run of strips); nothing for another kind of file.
std::optional<gdi::Surface> ReadPaletteTiff(const std::filesystem::path &File) {
  std::ifstream in(File, std::ios::binary);
  const std::string b(std::istreambuf_iterator<char>(in), {});
  auto u16 = [&](size_t At) -> uint32_t {
    return At + 2 <= b.size() ? uint8_t(b[At]) | uint8_t(b[At + 1]) << 8 : 0;
  };
  auto u32 = [&](size_t At) -> uint32_t { return u16(At) | u16(At + 2) << 16; };
  if (b.size() < 8 || b.compare(0, 4, std::string("II*\0", 4)) != 0)
    return std::nullopt;
  const size_t ifd = u32(4);
  uint32_t width = 0, height = 0, data = 0, map = 0, strips = 0, stripsAt = 0;
  for (uint32_t e = 0; e < u16(ifd); ++e) {
    const size_t at = ifd + 2 + 12 * e;
    const uint32_t tag = u16(at), type = u16(at + 2), count = u32(at + 4);
    const uint32_t value = type == 3 ? u16(at + 8) : u32(at + 8);
    if (tag == 256)
      width = value;
    else if (tag == 257)
      height = value;
    else if (tag == 273)
      strips = count, stripsAt = value;
    else if (tag == 320)
      map = value;
  }
  data = strips == 1 ? stripsAt : u32(stripsAt);
  if (!width || !height || !map || data + size_t(width) * height > b.size())
    return std::nullopt;
  gdi::Surface Picture(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t i = uint8_t(b[data + size_t(y) * width + x]);
      const uint32_t r = u16(map + 2 * i) >> 8, g = u16(map + 512 + 2 * i) >> 8,
                     bl = u16(map + 1024 + 2 * i) >> 8;
      Picture.SetPixel(static_cast<int>(x), static_cast<int>(y), gdi::RGB(r, g, bl));
    }
  return Picture;
}

TEST_F(ExportDisplayTest, TiffInColorTypedIntoTheFileDialogWritesThePicture) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  ChooseFromMenu({XK_f, XK_e});
  const ::Window Dialog = Shown("Export");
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
  std::optional<gdi::Surface> Chosen = RestingPicture(Dialog);
  ASSERT_TRUE(Chosen.has_value());
  Keep(*Chosen, "zynaris-export-1-tiff-color");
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
  std::optional<gdi::Surface> Typed = RestingPicture(Files);
  ASSERT_TRUE(Typed.has_value());
  Keep(*Typed, "zynaris-export-2-file-name");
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

} // namespace exportdisplaytest
