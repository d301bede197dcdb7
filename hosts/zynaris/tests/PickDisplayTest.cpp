// Picking in a real window: zynaris on a private X server (Xvfb) plays a
// macro that attaches a text and a rectangle and picks both; the window then
// shows the pick handles over the page that the same macro without the
// picks draws, at the paper positions where the work area puts them
// whatever the window's size (the rectangle's four corners, the text box's
// left and bottom edges), and Ctrl+R (View > Redraw) changes no pixel: the
// redraw takes the XOR handles off and puts them back. Screenshots go to
// ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "ZynarisUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// A sketch frame at its default place (paper inches 1..10 across, 0.25..8.25
// down) with a text at 20 %, 85 % of the frame and a rectangle from 60 %, 60 %;
// the page is drawn; WithPicks then adds a click on the text and a
// shift-click on the rectangle's left edge.
void WriteMacro(const fs::path &Path, bool WithPicks) {
  std::ofstream Out(Path);
  // No header bar: the frame's border is found by its black top edge.
  Out << "#!MC 750\n"
         "$!FRAMELAYOUT SHOWHEADER = NO\n"
         "$!ATTACHTEXT XYPOS { X = 20 Y = 85 } TEXTSHAPE { HEIGHT = 24 } TEXT = 'Picked text'\n"
         "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS { X = 60 Y = 60 }\n"
         "RAWDATA\n20 15\n"
         "$!REDRAWALL\n";
  if (WithPicks)
    Out << "$!PICK ADD X = 3 Y = 1.3\n"
           "$!PICK ADD X = 6.4 Y = 2.85 COLLECTINGOBJECTS = YES\n";
}

// Picture with the sidebar (its left 114 pixels) and the status bar (its
// bottom 20) taken from Before: the picks change the sidebar's buttons and
// the status line, and only the work area is compared.
gdi::Surface WorkAreaChanges(gdi::Surface Picture, const gdi::Surface &Before) {
  constexpr int SidebarWidth = 114, StatusHeight = 20;
  if (Picture.Width() != Before.Width() || Picture.Height() != Before.Height())
    return Picture;
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X)
      if (X < SidebarWidth || Y >= Picture.Height() - StatusHeight)
        Picture.SetPixel(X, Y, Before.Pixel(X, Y));
  return Picture;
}

// Where paper inches lie in a picture of the work area, from the frame's
// border: the frame takes paper 1..10 across and 0.25..8.25 down, and in
// the middle row and column of the window only its border is black.
struct PaperScale {
  double Left = 0, Top = 0, PerInchX = 0, PerInchY = 0;
  double X(double Pixel) const { return 1.0 + (Pixel - Left) / PerInchX; }
  double Y(double Pixel) const { return 0.25 + (Pixel - Top) / PerInchY; }
};

std::optional<PaperScale> FindPaperScale(const gdi::Surface &P) {
  const gdi::COLORREF Black = gdi::RGB(0, 0, 0);
  const int MX = P.Width() / 2, MY = P.Height() / 2;
  int L = MX, R = MX, T = MY, B = MY;
  while (L > 0 && P.Pixel(L, MY) != Black)
    --L;
  while (R < P.Width() - 1 && P.Pixel(R, MY) != Black)
    ++R;
  while (T > 0 && P.Pixel(MX, T) != Black)
    --T;
  while (B < P.Height() - 1 && P.Pixel(MX, B) != Black)
    ++B;
  if (L == 0 || R == P.Width() - 1 || T == 0 || B == P.Height() - 1)
    return std::nullopt;
  return PaperScale{double(L), double(T), (R - L) / 9.0, (B - T) / 8.0};
}

struct Spot {
  double X, Y;
};

// The centres of the groups of pixels inside the frame (paper 1..10 by
// 0.25..8.25) in which two pictures differ (a pixel joins a group whose box
// it lies within 3 pixels of).
std::vector<Spot> DifferingSpots(const gdi::Surface &A, const gdi::Surface &B,
                                 const PaperScale &Paper) {
  struct Box {
    int L, T, R, B;
  };
  std::vector<Box> Boxes;
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X) {
      if (A.Pixel(X, Y) == B.Pixel(X, Y) || Paper.X(X) < 1 || Paper.X(X) > 10 ||
          Paper.Y(Y) < 0.25 || Paper.Y(Y) > 8.25)
        continue;
      auto Near = std::find_if(Boxes.begin(), Boxes.end(), [&](const Box &G) {
        return X >= G.L - 3 && X <= G.R + 3 && Y >= G.T - 3 && Y <= G.B + 3;
      });
      if (Near == Boxes.end())
        Boxes.push_back({X, Y, X, Y});
      else
        *Near = {std::min(Near->L, X), std::min(Near->T, Y), std::max(Near->R, X),
                 std::max(Near->B, Y)};
    }
  std::vector<Spot> Spots;
  for (const Box &G : Boxes)
    Spots.push_back({(G.L + G.R) / 2.0, (G.T + G.B) / 2.0});
  return Spots;
}

class PickDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    Folder = fs::path(std::getenv("TMPDIR")) / "picks";
    fs::create_directories(Folder);
  }
  void TearDown() override {
    Zynaris.reset();
    if (Peer)
      XCloseDisplay(Peer);
  }

  // Starts zynaris on the macro and waits for its main window.
  void Start(bool WithPicks) {
    Zynaris.reset();
    WriteMacro(Folder / "pick.mcr", WithPicks);
    Zynaris = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string>{ZYNARIS_EXECUTABLE, "-p", "pick.mcr"},
        zynaristest::ZynarisOptions(Server.Name(), Folder));
    ASSERT_TRUE(Zynaris->Started());
    Main = WaitFor(
        [&] {
          EnterOnWindowsTitled(Peer, {"Warning"});
          return WindowTitled(Peer, "Zynaris");
        },
        60s);
    ASSERT_NE(Main, 0u) << "the main window did not show";
    // The opening banner may still lie over the work area for a moment.
    EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Zynaris Opening Banner") ? 0 : Main; }, 30s),
              0u)
        << "the opening banner stayed";
  }

  // The main window's picture once it has come to rest (the same picture
  // twice, each read once zynaris has handled everything sent to it) and
  // Wanted holds for it.
  std::optional<gdi::Surface>
  RestingPicture(const std::function<bool(const gdi::Surface &)> &Wanted) {
    std::optional<gdi::Surface> Picture, Before;
    const ::Window Found = WaitFor(
        [&] {
          Before = std::move(Picture);
          Settle(Peer, Main, 10s);
          Picture = WindowPicture(Peer, Main);
          const bool Resting = Before && Picture && Differing(*Before, *Picture) == 0;
          return Resting && Wanted(*Picture) ? Main : ::Window(0);
        },
        30s);
    return Found ? Picture : std::nullopt;
  }

  void KeepScreenshot(const gdi::Surface &Picture, const std::string &Name) {
    std::string Error;
    EXPECT_TRUE(SaveScreenshot(Picture, Name, &Error)) << Error;
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  fs::path Folder;
  std::unique_ptr<testsupport::ChildProcess> Zynaris;
  ::Window Main = 0;
};

TEST_F(PickDisplayTest, HandlesShowAndARedrawKeepsThemExactly) {
  Start(false);
  std::optional<gdi::Surface> Plain = RestingPicture([](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Plain.has_value()) << "the page did not come to rest";
  KeepScreenshot(*Plain, "zynaris-pick-1-plain");

  Start(true);
  std::optional<gdi::Surface> Picked = RestingPicture([&](const gdi::Surface &P) {
    return P.Width() == Plain->Width() && P.Height() == Plain->Height() &&
           Differing(WorkAreaChanges(P, *Plain), *Plain) > 0;
  });
  ASSERT_TRUE(Picked.has_value()) << "no handles showed";
  KeepScreenshot(*Picked, "zynaris-pick-2-handles");
  Picked = WorkAreaChanges(*Picked, *Plain);
  // Only the handles differ: eight small squares, not a page drawn again.
  const int Handles = Differing(*Picked, *Plain);
  EXPECT_GT(Handles, 8 * 4 * 4) << Zynaris->Output();
  EXPECT_LT(Handles, 8 * 40 * 4) << Zynaris->Output();

  // In paper inches: the rectangle spans 60 % to 80 % of the frame across
  // (6.4 to 8.2) and 60 % to 75 % up (3.45 to 2.25 down); the text's box
  // starts at its anchor, 20 % across (2.8) and 85 % up (1.45 down).
  const std::optional<PaperScale> Paper = FindPaperScale(*Plain);
  ASSERT_TRUE(Paper.has_value()) << "no frame border in the middle of the window";
  const double Tolerance = 2.5 / Paper->PerInchX; // pixels of this window
  std::vector<Spot> Spots;
  for (const Spot &S : DifferingSpots(*Picked, *Plain, *Paper))
    Spots.push_back({Paper->X(S.X), Paper->Y(S.Y)});
  ASSERT_EQ(Spots.size(), 8u) << "eight handles";
  auto Has = [&](double X, double Y) {
    return std::any_of(Spots.begin(), Spots.end(), [&](const Spot &S) {
      return std::fabs(S.X - X) <= Tolerance && std::fabs(S.Y - Y) <= Tolerance;
    });
  };
  for (double X : {6.4, 8.2})
    for (double Y : {2.25, 3.45})
      EXPECT_TRUE(Has(X, Y)) << "a rectangle handle at paper " << X << ", " << Y;
  auto Count = [&](auto Holds) { return std::count_if(Spots.begin(), Spots.end(), Holds); };
  EXPECT_EQ(Count([&](const Spot &S) { return std::fabs(S.X - 2.8) <= 4 * Tolerance; }), 2)
      << "two text handles on the box's left edge";
  EXPECT_EQ(Count([&](const Spot &S) { return S.X < 6 && std::fabs(S.Y - 1.45) <= 4 * Tolerance; }),
            2)
      << "two text handles on the box's bottom edge";

  // View > Redraw with its accelerator.
  SendKey(Peer, Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Redrawn = RestingPicture([](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Redrawn.has_value());
  KeepScreenshot(*Redrawn, "zynaris-pick-3-redrawn");
  EXPECT_EQ(Differing(WorkAreaChanges(*Redrawn, *Plain), *Picked), 0)
      << "the redraw left XOR residue";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
}

} // namespace
