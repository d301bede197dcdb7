// Texts in the device fonts, as the screen draws them at the factory
// settings, through the host's interactive start on the headless display,
// in process: a click on a text picks it and its handles lie at the ends
// of its drawn characters, while a click in the white space after it picks
// nothing; the tick labels of a 3D axis box and of a 2D axis read as their
// numbers (every character a mark of its own, the decimal points there) in
// a large and a small window. Screenshots go to screenshots/ in the build
// folder (zynaris-device-text-*.png).
#include "hosts/zynaris/ZynHost.h"

#include "BuiltPrograms.h"
#include "platform/gdi/Png.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using win::testing::FindChildOfClass;
using zynaristest::BuildDir;

constexpr unsigned ExitCommand = 3176, RedrawCommand = 3192;

// The work area's client pixels.
struct Picture {
  int Width = 0, Height = 0;
  std::vector<gdi::COLORREF> Pixels;
  gdi::COLORREF At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
};

struct Box {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left; }
  void Add(int X, int Y) {
    Left = std::min(Left, X), Right = std::max(Right, X);
    Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
  }
};

std::ostream &operator<<(std::ostream &Out, const Box &B) {
  return Out << B.Left << ".." << B.Right << " x " << B.Top << ".." << B.Bottom;
}

Picture ReadWorkArea(win::HWND WorkArea) {
  Picture p;
  win::POINT origin;
  auto surface = win::GetWindowSurface(WorkArea, &origin);
  win::RECT client{};
  win::GetClientRect(WorkArea, &client);
  if (!surface)
    return p;
  p.Width = client.right;
  p.Height = client.bottom;
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x)
      p.Pixels.push_back(surface->Pixel(origin.x + x, origin.y + y));
  return p;
}

template <typename Pick>
Box BoxOf(const Picture &P, Pick Which) {
  Box b;
  for (int y = 0; y < P.Height; ++y)
    for (int x = 0; x < P.Width; ++x)
      if (Which(P.At(x, y)))
        b.Add(x, y);
  return b;
}

// The box of the pixels in which two pictures of the same size differ,
// within rows Top..Bottom and clear of the rulers, whose marks follow the
// mouse, at the work area's right and bottom edges.
Box Differing(const Picture &A, const Picture &B, int Top, int Bottom) {
  Box b;
  for (int y = std::max(Top, 0); y <= std::min(Bottom, A.Height - 40); ++y)
    for (int x = 0; x < A.Width - 40; ++x)
      if (A.At(x, y) != B.At(x, y))
        b.Add(x, y);
  return b;
}

void Screenshot(win::HWND Window, const std::string &Name) {
  const char *build = std::getenv("ZYN_BUILD_DIR");
  auto pixels = win::GetWindowSurface(Window);
  if (!build || !pixels)
    return;
  const fs::path folder = fs::path(build) / "screenshots";
  fs::create_directories(folder);
  std::string error;
  EXPECT_TRUE(gdi::SavePng(*pixels, (folder / (Name + ".png")).string(), &error)) << error;
}

// Starts the host on the headless display in a folder of its own on the
// macro Macro (with the files Files, name and text), runs Act with the
// main window and its work area once the window shows, and exits; the
// host's exit status.
int RunHost(const std::string &Folder, const std::string &Macro,
            const std::vector<std::pair<std::string, std::string>> &Files,
            const std::function<void(win::HWND Main, win::HWND WorkArea)> &Act) {
  const fs::path root = fs::path(std::getenv("TMPDIR")) / Folder;
  fs::create_directories(root);
  std::ofstream(root / "plot.mcr") << Macro;
  for (const auto &[name, text] : Files)
    std::ofstream(root / name) << text;
  const fs::path old = fs::current_path();
  fs::current_path(root);
  setenv("PLATFORM_DISPLAY", "headless", 1);
  bool done = false;
  const int idle = win::AddIdleHandler([&] {
    win::HWND active = win::GetActiveWindow();
    if (done || !active || win::GetWindowTextString(active) != "Zynaris" ||
        !win::IsWindowVisible(active))
      return;
    done = true;
    win::HWND workArea = FindChildOfClass(active, "CQZWorkArea");
    EXPECT_TRUE(workArea);
    win::PumpPending();
    if (workArea)
      Act(active, workArea);
    win::testing::Driver(active).ChooseMenuCommand(ExitCommand);
  });
  static char program[] = "zynaris", macro[] = "plot.mcr", play[] = "-p";
  static char *argv[] = {program, play, macro, nullptr};
  host::SetHostCommandLine(3, argv, win::SW_SHOWNORMAL);
  const int status = host::RunEngineHost(BuildDir() + "/lib/zynaris/libzyn.so");
  win::RemoveIdleHandler(idle);
  unsetenv("PLATFORM_DISPLAY");
  fs::current_path(old);
  EXPECT_TRUE(done) << "the main window did not open";
  return status;
}

bool Near(gdi::COLORREF A, gdi::COLORREF B) {
  return std::abs(int(gdi::GetRValue(A)) - int(gdi::GetRValue(B))) < 60 &&
         std::abs(int(gdi::GetGValue(A)) - int(gdi::GetGValue(B))) < 60 &&
         std::abs(int(gdi::GetBValue(A)) - int(gdi::GetBValue(B))) < 60;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  return host::HostInfo(ShowCommand, Argc, Argv);
}

extern "C" __attribute__((visibility("default"))) int QzMsgBoxProc(win::HWND, const char *,
                                                                   const char *, unsigned) {
  return 1;
}

namespace {

// Texts of 30 points, one per font, each in a colour of its own. A click
// on a text picks it: its handles (the corners of the area a click picks
// it in) lie at the ends of its characters as they are drawn, so a click
// 30 pixels after its last character, in white space, picks nothing.
TEST(DeviceTextHost, AClickedTextsHandlesLieAtTheEndsOfItsCharacters) {
  const struct {
    const char *Font, *Colour;
    gdi::COLORREF Rgb;
    int Y;
  } texts[] = {{"TIMES", "PURPLE", gdi::RGB(255, 0, 255), 75},
               {"HELV", "BLUE", gdi::RGB(45, 45, 255), 50},
               {"COURIER", "GREEN", gdi::RGB(0, 210, 0), 25}};
  std::string macro = "#!MC 750\n$!PAPER SHOWGRID = NO\n$!FRAMELAYOUT SHOWHEADER = NO\n";
  for (const auto &t : texts)
    macro += "$!ATTACHTEXT XYPOS { X = 8 Y = " + std::to_string(t.Y) + " } COLOR = " + t.Colour +
             " TEXTSHAPE { FONT = " + t.Font +
             " SIZEUNITS = POINT HEIGHT = 30 } TEXT = 'Device font text'\n";
  macro += "$!REDRAWALL\n";

  struct Seen {
    Box Ink, Handles;
    bool PickedOnText = false, PickedAfterText = true;
  } seen[std::size(texts)];
  const int status = RunHost("device-text-picks", macro, {}, [&](win::HWND Main, win::HWND Area) {
    const Picture before = ReadWorkArea(Area);
    win::testing::Driver view(Area);
    for (size_t i = 0; i < std::size(texts); ++i) {
      Seen &s = seen[i];
      s.Ink = BoxOf(before, [&](gdi::COLORREF c) { return Near(c, texts[i].Rgb); });
      if (s.Ink.Empty())
        continue;
      const int y = (s.Ink.Top + s.Ink.Bottom) / 2, h = s.Ink.Bottom - s.Ink.Top + 1;
      view.MouseMove((s.Ink.Left + s.Ink.Right) / 2, y);
      view.MouseClick((s.Ink.Left + s.Ink.Right) / 2, y);
      const Picture picked = ReadWorkArea(Area);
      s.Handles = Differing(picked, before, s.Ink.Top - h, s.Ink.Bottom + h);
      s.PickedOnText = !s.Handles.Empty();
      Screenshot(Main, std::string("zynaris-device-text-picked-") + texts[i].Font);
      view.MouseMove(s.Ink.Right + 30, y);
      view.MouseClick(s.Ink.Right + 30, y);
      s.PickedAfterText =
          !Differing(ReadWorkArea(Area), before, s.Ink.Top - h, s.Ink.Bottom + h).Empty();
    }
  });
  EXPECT_EQ(status, 0);
  for (size_t i = 0; i < std::size(texts); ++i) {
    const Seen &s = seen[i];
    SCOPED_TRACE(texts[i].Font);
    ASSERT_FALSE(s.Ink.Empty()) << "the text was not drawn";
    ASSERT_TRUE(s.PickedOnText) << "a click on the text picked nothing";
    // The handles are squares centred on the corners of the pick area;
    // the characters reach from near its start to near its end (the last
    // one's own room after it less than the text's height).
    const int height = s.Ink.Bottom - s.Ink.Top + 1;
    EXPECT_LT(s.Ink.Left - s.Handles.Left, height / 2)
        << "ink " << s.Ink << ", handles " << s.Handles;
    EXPECT_LT(s.Handles.Right - s.Ink.Right, height)
        << "ink " << s.Ink << ", handles " << s.Handles;
    EXPECT_GT(s.Handles.Right, s.Ink.Right) << "ink " << s.Ink << ", handles " << s.Handles;
    EXPECT_FALSE(s.PickedAfterText) << "a click 30 pixels after the text picked it";
  }
}

// The unit cube scaled to 2.5, its X tick labels (0, 0.5, 1, ..., 2.5) in
// red.
std::string CubeFile() {
  std::ostringstream out;
  out << "VARIABLES = X Y Z\nZONE I=3, J=3, K=3, F=POINT\n";
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        out << 1.25 * i << ' ' << 1.25 * j << ' ' << 1.25 * k << '\n';
  return out.str();
}

// The separate marks (8-connected runs) of the pixels Which picks, left to
// right.
template <typename Pick>
std::vector<Box> Marks(const Picture &P, Pick Which) {
  std::vector<bool> seen(P.Pixels.size(), false);
  const auto ink = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < P.Width && y < P.Height && !seen[size_t(y) * P.Width + x] &&
           Which(P.At(x, y));
  };
  std::vector<Box> marks;
  for (int y0 = 0; y0 < P.Height; ++y0)
    for (int x0 = 0; x0 < P.Width; ++x0) {
      if (!ink(x0, y0))
        continue;
      Box mark;
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      seen[size_t(y0) * P.Width + x0] = true;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        mark.Add(x, y);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (ink(x + dx, y + dy)) {
              seen[size_t(y + dy) * P.Width + x + dx] = true;
              todo.push_back({x + dx, y + dy});
            }
      }
      marks.push_back(mark);
    }
  std::sort(marks.begin(), marks.end(), [](const Box &A, const Box &B) { return A.Left < B.Left; });
  return marks;
}

// The labels the marks make, left to right, each as its marks: a mark
// joins the label before it when it lies level with it and nearer than
// the label is high.
std::vector<std::vector<Box>> LabelsOf(const std::vector<Box> &Marks) {
  std::vector<std::vector<Box>> labels;
  Box label;
  for (const Box &m : Marks) {
    const int height = label.Bottom - label.Top + 1;
    if (!labels.empty() && m.Left - label.Right <= height && m.Top <= label.Bottom &&
        m.Bottom >= label.Top) {
      labels.back().push_back(m);
      label.Add(m.Left, m.Top);
      label.Add(m.Right, m.Bottom);
    } else {
      labels.push_back({m});
      label = m;
    }
  }
  return labels;
}

// Whether a label of a number with Characters characters shows them all:
// a mark each, or a decimal point of a few pixels set so close to the
// digit after it that the two touch, the first column of their mark
// holding ink on the baseline only.
template <typename Pick>
bool ShowsEveryCharacter(const Picture &P, Pick Which, const std::vector<Box> &Marks,
                         size_t Characters) {
  if (Marks.size() == Characters)
    return true;
  if (Characters != 3 || Marks.size() != 2)
    return false;
  const Box &joined = Marks[1];
  int rows = 0, bottom = -1;
  for (int y = joined.Top; y <= joined.Bottom; ++y)
    if (Which(P.At(joined.Left, y)))
      ++rows, bottom = y;
  return rows == 1 && bottom == joined.Bottom;
}

// In a window of 1400 x 1000 and one of 800 x 600 pixels, every X tick
// label of a 3D axis box and of a 2D frame's axis reads as its number: one
// mark per character, the decimal point among them.
TEST(DeviceTextHost, TickLabelsKeepEveryCharacterInLargeAndSmallWindows) {
  const struct {
    const char *Mode, *Axis, *Spacing;
  } frames[] = {{"THREED", "THREEDAXIS", ""},
                {"TWOD", "TWODAXIS", " AUTOGRID = NO GRSPACING = 0.5"}};
  const struct { int Width, Height; } windows[] = {{1400, 1000}, {800, 600}};
  const std::vector<std::string> numbers = {"0", "0.5", "1", "1.5", "2", "2.5"};
  for (const auto &f : frames) {
    const std::string macro =
        "#!MC 750\n$!READDATASET '\"cube.dat\"'\n$!FRAMEMODE = " + std::string(f.Mode) +
        "\n$!FRAMELAYOUT SHOWHEADER = NO\n$!FIELDLAYERS SHOWMESH = NO\n"
        "$!FIELD [1] BOUNDARY { SHOW = NO }\n$!THREEDAXIS FRAMEAXIS { SHOW = NO }\n$!" +
        f.Axis + " XDETAIL {" + f.Spacing + " TICKLABEL { COLOR = RED } }\n$!REDRAWALL\n";
    std::vector<Picture> pictures;
    const int status = RunHost(std::string("device-text-labels-") + f.Mode, macro,
                               {{"cube.dat", CubeFile()}}, [&](win::HWND Main, win::HWND Area) {
                                 for (const auto &w : windows) {
                                   win::MoveWindow(Main, 0, 0, w.Width, w.Height, true);
                                   win::PumpPending();
                                   win::testing::Driver(Main).ChooseMenuCommand(RedrawCommand);
                                   pictures.push_back(ReadWorkArea(Area));
                                   Screenshot(Main, std::string("zynaris-device-text-labels-") +
                                                        f.Mode + "-" + std::to_string(w.Width));
                                 }
                               });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(pictures.size(), std::size(windows));
    for (size_t n = 0; n < pictures.size(); ++n) {
      SCOPED_TRACE(testing::Message()
                   << f.Mode << " " << windows[n].Width << " x " << windows[n].Height);
      const auto red = [](gdi::COLORREF c) { return Near(c, gdi::RGB(210, 0, 0)); };
      std::vector<std::vector<Box>> labels = LabelsOf(Marks(pictures[n], red));
      ASSERT_EQ(labels.size(), numbers.size());
      // Left to right, the labels run from 0 up or from 2.5 down.
      if (labels.front().size() > labels.back().size())
        std::reverse(labels.begin(), labels.end());
      for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_TRUE(ShowsEveryCharacter(pictures[n], red, labels[i], numbers[i].size()))
            << "the label " << numbers[i] << " shows " << labels[i].size() << " marks from "
            << labels[i].front() << " to " << labels[i].back();
    }
  }
}

} // namespace
