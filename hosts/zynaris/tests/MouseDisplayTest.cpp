// A text dragged with the mouse in the zynaris executable's real window: on
// a private X server (Xvfb) the user clicks the text of a one-text layout
// (its handles appear), presses on it, drags 40 pixels right and 20 down and
// releases, all as X events. Mid-drag the outline shows; after the release
// the text and its handles are 40 right and 20 down and nothing else of the
// drag is left. Mid-drag and after the release the window's pixels equal
// those the in-process headless host showed for the same steps
// (zynaris_mouse_drag_tests, run first, keeps them as screenshots).
// Screenshots of the steps go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "PictureFiles.h"
#include "ZynarisWindowTest.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// The box of the non-white pixels within Region of a picture, and the
// region's pixels.
struct Region {
  int X1, Y1, X2, Y2;
};
struct Found {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  std::vector<gdi::COLORREF> Pixels;
};

Found Look(const gdi::Surface &P, const Region &R) {
  Found f;
  for (int y = R.Y1; y < R.Y2; ++y)
    for (int x = R.X1; x < R.X2; ++x) {
      const gdi::COLORREF c = P.Pixel(x, y);
      f.Pixels.push_back(c);
      if (c == gdi::RGB(255, 255, 255))
        continue;
      f.Left = std::min(f.Left, x), f.Right = std::max(f.Right, x);
      f.Top = std::min(f.Top, y), f.Bottom = std::max(f.Bottom, y);
    }
  return f;
}

// Picture, pixel for pixel, equals the headless host's screenshot Name.
void ExpectSameAsHeadless(const gdi::Surface &Picture, const std::string &Name) {
  const char *build = std::getenv("ZYN_BUILD_DIR");
  const std::optional<gdi::Surface> headless =
      build ? plottest::ReadPngPicture(fs::path(build) / "screenshots" / (Name + ".png"))
            : std::nullopt;
  ASSERT_TRUE(headless.has_value()) << "no headless screenshot " << Name;
  ASSERT_EQ(headless->Width(), Picture.Width()) << Name;
  ASSERT_EQ(headless->Height(), Picture.Height()) << Name;
  size_t differing = 0;
  for (size_t i = 0; i < headless->Pixels().size(); ++i)
    differing += headless->Pixels()[i] != Picture.Pixels()[i];
  EXPECT_EQ(differing, 0u) << "pixels differing from the headless " << Name;
}

class MouseDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // A layout of one text in the middle of the paper, its grid hidden.
  std::filesystem::path RunFolder() override {
    const fs::path folder = fs::path(std::getenv("TMPDIR")) / "drag";
    fs::create_directories(folder);
    std::ofstream(folder / "text.mcr") << "#!MC 750\n$!PAPER SHOWGRID = NO\n"
                                          "$!ATTACHTEXT XYPOS { X = 50 Y = 50 } TEXT = 'Drag me'\n"
                                          "$!REDRAWALL\n";
    return folder;
  }
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "text.mcr"}; }

  // The main window's picture once it has come to rest and Wanted holds.
  std::optional<gdi::Surface>
  RestingPicture(const std::function<bool(const gdi::Surface &)> &Wanted) {
    return ZynarisWindowTest::RestingPicture(Main, Wanted);
  }

  void Mouse(int Type, int X, int Y, unsigned State) {
    XEvent Event{};
    if (Type == MotionNotify) {
      XMotionEvent &M = Event.xmotion;
      M.type = MotionNotify, M.display = Peer, M.window = Main, M.root = DefaultRootWindow(Peer);
      M.x = M.x_root = X, M.y = M.y_root = Y, M.state = State, M.same_screen = True;
      M.time = Clock += 10;
      XSendEvent(Peer, Main, True, PointerMotionMask, &Event);
    } else {
      XButtonEvent &B = Event.xbutton;
      B.type = Type, B.display = Peer, B.window = Main, B.root = DefaultRootWindow(Peer);
      B.x = B.x_root = X, B.y = B.y_root = Y, B.state = State, B.button = Button1;
      B.same_screen = True;
      // Presses a second apart: never a double click.
      B.time = Clock += Type == ButtonPress ? 1000 : 10;
      XSendEvent(Peer, Main, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &Event);
    }
    XSync(Peer, False);
  }
};

TEST_F(MouseDisplayTest, ADraggedTextMovesByTheDragInTheRealWindow) {
  Region region{};
  auto hasText = [&](const gdi::Surface &P) {
    region = {P.Width() / 2 - 200, P.Height() / 2 - 120, P.Width() / 2 + 200,
              P.Height() / 2 + 120};
    return Look(P, region).Right >= 0;
  };
  std::optional<gdi::Surface> start = RestingPicture(hasText);
  ASSERT_TRUE(start.has_value()) << "the text did not show";
  Keep(*start, "zynaris-mouse-1-start");
  const Found text = Look(*start, region);
  const int x = (text.Left + text.Right) / 2, y = (text.Top + text.Bottom) / 2;

  Mouse(MotionNotify, x, y, 0);
  Mouse(ButtonPress, x, y, 0);
  Mouse(ButtonRelease, x, y, Button1Mask);
  std::optional<gdi::Surface> picked =
      RestingPicture([&](const gdi::Surface &P) { return Look(P, region).Pixels != text.Pixels; });
  ASSERT_TRUE(picked.has_value()) << "the click showed no handles";
  Keep(*picked, "zynaris-mouse-2-picked");
  const Found handles = Look(*picked, region);

  Mouse(MotionNotify, x, y, 0);
  Mouse(ButtonPress, x, y, 0);
  for (int s = 1; s <= 4; ++s)
    Mouse(MotionNotify, x + 10 * s, y + 5 * s, Button1Mask);
  std::optional<gdi::Surface> middle = RestingPicture(
      [&](const gdi::Surface &P) { return Look(P, region).Pixels != handles.Pixels; });
  ASSERT_TRUE(middle.has_value()) << "the drag showed no outline";
  Keep(*middle, "zynaris-mouse-3-mid-drag");
  ExpectSameAsHeadless(*middle, "zynaris-drag-text-mid");

  Mouse(ButtonRelease, x + 40, y + 20, Button1Mask);
  std::optional<gdi::Surface> after = RestingPicture(
      [&](const gdi::Surface &P) { return Look(P, region).Left == handles.Left + 40; });
  ASSERT_TRUE(after.has_value()) << "the text did not move by the drag";
  Keep(*after, "zynaris-mouse-4-after");
  const Found moved = Look(*after, region);
  EXPECT_EQ(moved.Right, handles.Right + 40);
  EXPECT_EQ(moved.Top, handles.Top + 20);
  EXPECT_EQ(moved.Bottom, handles.Bottom + 20) << "nothing of the outline is left";
  ExpectSameAsHeadless(*after, "zynaris-drag-text-after");
}

} // namespace
