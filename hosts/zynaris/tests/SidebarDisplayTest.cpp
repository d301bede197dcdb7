// The sidebar of the main window in a real window: on a private X server
// (Xvfb) the user clicks its buttons with the mouse. Its frame-mode buttons
// switch the example's 2D frame to 3D, XY and sketch, and the layer boxes
// shown follow (field layers for 3D and 2D, XY layers for XY, none for
// sketch); the Contour box takes the contour layer off the plot and puts it
// back when "Redraw" is pressed; the Translate tool makes a drag move the plot; the Probe tool
// marks the probed spot with a plus. By keys alone, typed through the server (XTEST), the
// sidebar is a pane of the main window: F6 takes the keyboard into it and Escape back to the
// plot, Tab and the arrows go between its controls with the focus shown, and Space and Enter
// work them, the switches whose letter a menu takes and the tools without a menu item too.
// Screenshots of each step go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None, Status) clash with their
// names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {
namespace sidebar_display {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

// Where the sidebar's controls lie in the main window: the bar sits under
// the 20-pixel menu bar at the left edge, laid out from its template in
// dialog units of 6 x 13 pixels per 4 x 8 units.
constexpr int MenuBar = 20;
constexpr int FrameModeButtonX(int Button) {
  return 17 + 24 * Button;
}
constexpr int FrameModeButtonY = 40;
constexpr int ToolButtonX(int Button) {
  return 22 + 24 * (Button % 4);
}
constexpr int ToolButtonY(int Button) {
  return 268 + 22 * (Button / 4);
}
// The layer boxes: row n at 26 + 11 n units down, 16 pixels high; the box
// itself at the row's left, its caption from 44 pixels on.
constexpr int LayerRowTop(int Row) {
  return MenuBar + ((26 + 11 * Row) * 13 + 4) / 8;
}
constexpr int LayerBoxX = 36;
// "Redraw", 39 units across and 94 down, 35 x 20 units.
constexpr int RedrawX = 84, RedrawY = MenuBar + 169;

enum FrameModeButton { ThreeD = 0, TwoD = 1, XY = 2, Sketch = 3 };
constexpr int ContourRow = 1;
constexpr int TranslateTool = 15, SphericalRotateTool = 1, ProbeTool = 19;
// The details button, 2 units across and 244 down, 72 x 12 units.
constexpr int DetailsX = 57, DetailsY = MenuBar + 406;

// Dark pixels of the caption of layer row Row: a shown box has its caption
// written there, a hidden one leaves the bar's grey.
int CaptionInk(const gdi::Surface &P, int Row) {
  int Ink = 0;
  for (int Y = LayerRowTop(Row); Y < LayerRowTop(Row) + 16; ++Y)
    for (int X = 44; X < 108; ++X)
      Ink += P.Pixel(X, Y) == gdi::RGB(0, 0, 0);
  return Ink;
}

// Which layer group the sidebar shows: the field group has six rows, the
// XY group four, a sketch frame neither.
enum class Group { Field, XY, Neither };
Group ShownGroup(const gdi::Surface &P) {
  if (CaptionInk(P, 0) == 0)
    return Group::Neither;
  return CaptionInk(P, 5) > 0 ? Group::Field : Group::XY;
}

// The sidebar's place in the main window: 76 x 276 units under the menu
// bar.
constexpr int SidebarWidth = 114, SidebarBottom = MenuBar + 449;

// Pixels of the sidebar in which two pictures of the main window differ.
int SidebarDiffering(const gdi::Surface &A, const gdi::Surface &B) {
  int Count = 0;
  for (int Y = MenuBar; Y < SidebarBottom && Y < A.Height() && Y < B.Height(); ++Y)
    for (int X = 0; X < SidebarWidth && X < A.Width() && X < B.Width(); ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

class SidebarDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // Sym typed through the server with the Held keys down; the main window's
  // picture once its sidebar shows the change the key made (the focus mark
  // moved, a box checked) and has come to rest, kept as the screenshot Name
  // (what it shows instead as Name + "-unchanged"). Each step waits for the
  // effect of the key before, so the sidebar is at rest when the key is
  // typed; only the sidebar has to come to rest.
  std::optional<gdi::Surface> SidebarAfterKey(KeySym Sym, const std::string &Name,
                                              std::initializer_list<KeySym> Held = {}) {
    const std::optional<gdi::Surface> Before = WindowPicture(Peer, Main);
    if (!Before)
      return std::nullopt;
    RealKey(Peer, Sym, Held);
    std::optional<gdi::Surface> Picture, Last;
    const ::Window Found = WaitFor(
        [&] {
          Last = std::move(Picture);
          std::this_thread::sleep_for(200ms);
          Picture = WindowPicture(Peer, Main);
          const bool Resting = Picture && Last && SidebarDiffering(*Picture, *Last) == 0;
          return Resting && SidebarDiffering(*Picture, *Before) > 0 ? Main : ::Window(0);
        },
        30s);
    if (Picture)
      Keep(*Picture, Found ? Name : Name + "-unchanged");
    return Found ? Picture : std::nullopt;
  }

  // The main window after frame-mode button Button and "Redraw", once it
  // has come to rest showing Wanted as the group of layer boxes; kept as
  // screenshot Name.
  std::optional<gdi::Surface> AfterModeButton(FrameModeButton Button, Group Wanted,
                                              const std::string &Name) {
    Click(Main, FrameModeButtonX(Button), FrameModeButtonY);
    // The new mode's plot shows once "Redraw" is pressed.
    Click(Main, RedrawX, RedrawY);
    return PlotBecomes([&](const gdi::Surface &S) { return ShownGroup(S) == Wanted; }, Name, Name);
  }
};

TEST_F(SidebarDisplayTest, ItsButtonsSwitchFrameModesLayersAndTools) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-sidebar-1-2d");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  EXPECT_EQ(ShownGroup(*Start), Group::Field) << "a 2D frame shows the field layers";

  // The Contour box takes the contour lines off the plot once "Redraw" is
  // pressed, and puts them back.
  Click(Main, LayerBoxX, LayerRowTop(ContourRow) + 8);
  Click(Main, RedrawX, RedrawY);
  std::optional<gdi::Surface> NoContours =
      PlotBecomes([](const gdi::Surface &P) { return ReadPlotPicture(P).Blue < 100; },
                  "zynaris-sidebar-2-contour-off", "zynaris-sidebar-2-contour-still-on");
  ASSERT_TRUE(NoContours.has_value()) << "the Contour box left the contour lines";
  Click(Main, LayerBoxX, LayerRowTop(ContourRow) + 8);
  Click(Main, RedrawX, RedrawY);
  ASSERT_TRUE(PlotShown().has_value()) << "the Contour box did not bring the lines back";

  // Each frame-mode button switches the frame; the layer boxes follow.
  struct Step {
    FrameModeButton Button;
    Group Shown;
    const char *Screenshot;
  };
  for (const Step &S : {Step{ThreeD, Group::Field, "zynaris-sidebar-3-3d"},
                        Step{XY, Group::XY, "zynaris-sidebar-4-xy"},
                        Step{Sketch, Group::Neither, "zynaris-sidebar-5-sketch"}})
    EXPECT_TRUE(AfterModeButton(S.Button, S.Shown, S.Screenshot).has_value())
        << "frame-mode button " << S.Button << " did not show its layer group";
  ASSERT_TRUE(AfterModeButton(TwoD, Group::Field, "zynaris-sidebar-6-2d-again").has_value());
  std::optional<gdi::Surface> Again = PlotShown();
  ASSERT_TRUE(Again.has_value()) << "the 2D button did not bring the contour plot back";

  // The Translate tool: a drag across the plot moves it to the right.
  const plottest::PlotPicture Before = ReadPlotPicture(*Again);
  Click(Main, ToolButtonX(TranslateTool), ToolButtonY(TranslateTool));
  Drag(Main, 600, 700, 500, 10);
  std::optional<gdi::Surface> Moved = PlotBecomes(
      [&](const gdi::Surface &P) {
        const plottest::PlotPicture After = ReadPlotPicture(P);
        return After.Blue > 2000 && After.Left > Before.Left + 50;
      },
      "zynaris-sidebar-7-translated", "zynaris-sidebar-7-not-moved");
  ASSERT_TRUE(Moved.has_value()) << "a drag with the Translate tool did not move the plot";

  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Pixels of P that differ from Before in the box of 2R + 1 around (X, Y);
// *Off counts those off the two arms of a plus centred there.
int ChangedAround(const gdi::Surface &P, const gdi::Surface &Before, int X, int Y, int R,
                  int *Off) {
  int Changed = 0;
  *Off = 0;
  for (int DY = -R; DY <= R; ++DY)
    for (int DX = -R; DX <= R; ++DX)
      if (P.Pixel(X + DX, Y + DY) != Before.Pixel(X + DX, Y + DY)) {
        ++Changed;
        if (std::abs(DX) > 1 && std::abs(DY) > 1)
          ++*Off;
      }
  return Changed;
}

// The Probe tool: a click on the plot marks the probed spot with a plus,
// inverted over the plot, and the mark stays once the window is at rest
// (the Probe dialog with the values opens beside it).
TEST_F(SidebarDisplayTest, TheProbeToolMarksTheProbedSpotWithAPlus) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  Click(Main, ToolButtonX(ProbeTool), ToolButtonY(ProbeTool));
  const std::optional<gdi::Surface> Before = RestingPicture(Main);
  ASSERT_TRUE(Before.has_value());
  const plottest::PlotPicture Plot = ReadPlotPicture(*Before);
  // Right of the middle: the Probe dialog the click opens shows over the
  // middle of the main window.
  const int X = Plot.Left + (Plot.Right - Plot.Left) * 5 / 6, Y = (Plot.Top + Plot.Bottom) / 2;
  Click(Main, X, Y);
  int Off = 0;
  const std::optional<gdi::Surface> Marked = PlotBecomes(
      [&](const gdi::Surface &P) { return ChangedAround(P, *Before, X, Y, 20, &Off) > 8; },
      "zynaris-sidebar-8-probed", "zynaris-sidebar-8-no-plus");
  ASSERT_TRUE(Marked.has_value()) << "no plus at the probed spot";
  ChangedAround(*Marked, *Before, X, Y, 20, &Off);
  EXPECT_EQ(Off, 0) << "only the plus's two arms change";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
}

// The dialogs of the view, select and streamtrace commands, opened from
// the menus and the sidebar as a user opens them; each one's picture is
// kept, and Escape closes it.
TEST_F(SidebarDisplayTest, TheSelectViewAndStreamtraceDialogsOpenFromMenusAndSidebar) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  // Shows the dialog titled Title, keeps its picture and closes it.
  auto Look = [&](const std::string &Title, const std::string &Name) -> ::Window {
    const ::Window Dialog = Shown(Title);
    EXPECT_NE(Dialog, 0u) << Title << " did not show";
    if (!Dialog)
      return 0;
    if (std::optional<gdi::Surface> P = RestingPicture(Dialog))
      Keep(*P, Name);
    return Dialog;
  };
  auto Close = [&](::Window Dialog, const std::string &Title) {
    Key(Dialog, XK_Escape);
    EXPECT_TRUE(Closed(Title)) << "Escape did not close " << Title;
  };

  // A drag in the select mode over the plot's title and wells.
  DragTo(Main, 300, 120, 1000, 620, 10);
  if (::Window D = Look("Group Select", "zynaris-dialog-121-group-select"))
    Close(D, "Group Select");
  ChooseFromMenu({XK_e, XK_s});
  if (::Window D = Look("Select All", "zynaris-dialog-122-select-all"))
    Close(D, "Select All");

  // The Translate tool's details, from the sidebar.
  Click(Main, ToolButtonX(TranslateTool), ToolButtonY(TranslateTool));
  Click(Main, DetailsX, DetailsY);
  if (::Window D = Look("Translate/Magnify", "zynaris-dialog-143-translate-magnify"))
    Close(D, "Translate/Magnify");

  // In 3D: View > 3D Rotate..., and the rotation tool's details.
  Click(Main, FrameModeButtonX(ThreeD), FrameModeButtonY);
  ChooseFromMenu({XK_v, XK_3});
  if (::Window D = Look("3D Rotate", "zynaris-dialog-144-3d-rotate"))
    Close(D, "3D Rotate");
  Click(Main, ToolButtonX(SphericalRotateTool), ToolButtonY(SphericalRotateTool));
  Click(Main, DetailsX, DetailsY);
  if (::Window D = Look("3D Rotate", "zynaris-dialog-144-3d-rotate-from-tool"))
    Close(D, "3D Rotate");
  Click(Main, FrameModeButtonX(TwoD), FrameModeButtonY);

  // Field > Streamtrace Details..., page by page.
  ChooseFromMenu({XK_i, XK_r});
  if (::Window D = Look("Streamtrace Details", "zynaris-dialog-145-streamtrace-style")) {
    struct Page {
      int TabX;
      const char *Screenshot;
    };
    for (const Page &P : {Page{85, "zynaris-dialog-145-streamtrace-timing"},
                          Page{147, "zynaris-dialog-145-streamtrace-term-line"},
                          Page{215, "zynaris-dialog-145-streamtrace-integration"}}) {
      const std::optional<gdi::Surface> Before = RestingPicture(D);
      Click(D, P.TabX, 18);
      std::optional<gdi::Surface> After = RestingPicture(
          D, [&](const gdi::Surface &S) { return Before && Differing(S, *Before) > 500; });
      ASSERT_TRUE(After.has_value()) << "the tab of " << P.Screenshot << " showed no page";
      Keep(*After, P.Screenshot);
    }
    Close(D, "Streamtrace Details");
  }

  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// ---- The sidebar as a pane, by keys alone -----------------------------------------

// F6 takes the keyboard from the plot into the sidebar, where the focus
// shows on the frame-mode box; Tab goes to the Mesh box and Down to
// "S&hade", whose letter the Help menu takes, and Space checks it (Ctrl+R
// draws the zone shaded in its red). Tab goes on to "Quick Edit..." and the
// tool box; Right and Space there choose the text tool (no menu item
// chooses it), Tab goes to the details button and Enter opens the tool's
// "Text". Closed, it gives the keyboard back to the details button, where
// it was; Shift+Tab twice and Enter open Quick Edit, which gives it back to
// its button. Escape there gives the keyboard back to the plot, and
// Shift+F6 takes it into the sidebar once more.
TEST_F(SidebarDisplayTest, F6MakesTheSidebarAPaneWorkedByKeys) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const long Red = plottest::RedPixels(*Start);

  ASSERT_TRUE(SidebarAfterKey(XK_F6, "zynaris-sidebar-pane-1-f6").has_value())
      << "F6 showed no focus in the sidebar";
  struct Step {
    KeySym Key;
    const char *Screenshot;
  };
  for (const Step &S : {Step{XK_Tab, "zynaris-sidebar-pane-2-mesh"},
                        Step{XK_Down, "zynaris-sidebar-pane-3-contour"},
                        Step{XK_Down, "zynaris-sidebar-pane-4-vector"},
                        Step{XK_Down, "zynaris-sidebar-pane-5-scatter"},
                        Step{XK_Down, "zynaris-sidebar-pane-6-shade"},
                        Step{XK_space, "zynaris-sidebar-pane-7-shade-checked"}})
    ASSERT_TRUE(SidebarAfterKey(S.Key, S.Screenshot).has_value())
        << S.Screenshot << ": the key changed nothing in the sidebar";
  RealKey(Peer, XK_r, {XK_Control_L});
  ASSERT_TRUE(
      PlotBecomes([&](const gdi::Surface &P) { return plottest::RedPixels(P) > Red + 20000; },
                  "zynaris-sidebar-pane-8-shaded", "zynaris-sidebar-pane-8-not-shaded")
          .has_value())
      << "Space on the Shade box shaded nothing";

  // Boundary, Redraw All, Quick Edit, the tool box ("Redraw" is disabled
  // once the plot is drawn: no Tab stop).
  for (int Stop = 1; Stop <= 4; ++Stop)
    ASSERT_TRUE(
        SidebarAfterKey(XK_Tab, "zynaris-sidebar-pane-9-tab-" + std::to_string(Stop)).has_value())
        << "Tab " << Stop << " from the Shade box showed no focus";
  // The box's focus comes to its first tool, contour labels; Right passes
  // the rotation, disabled in a 2D frame, for the text tool.
  for (const Step &S : {Step{XK_Right, "zynaris-sidebar-pane-10-text-tool"},
                        Step{XK_space, "zynaris-sidebar-pane-11-text-tool-chosen"},
                        Step{XK_Tab, "zynaris-sidebar-pane-12-details"}})
    ASSERT_TRUE(SidebarAfterKey(S.Key, S.Screenshot).has_value())
        << S.Screenshot << ": the key changed nothing in the sidebar";
  RealKey(Peer, XK_Return);
  ASSERT_NE(Shown("Text"), 0u) << "Enter on the tool's details opened nothing";
  Settle(); // the box has the keyboard once its opening is handled
  RealKey(Peer, XK_Escape);
  ASSERT_TRUE(Closed("Text")) << "Escape did not close the text tool's details";
  ASSERT_TRUE(RestingPicture(Main).has_value()) << "the window did not come to rest";

  for (int Stop = 1; Stop <= 2; ++Stop)
    ASSERT_TRUE(SidebarAfterKey(XK_Tab, "zynaris-sidebar-pane-14-back-" + std::to_string(Stop),
                                {XK_Shift_L})
                    .has_value())
        << "Shift+Tab " << Stop << " from the details button showed no focus";
  RealKey(Peer, XK_Return);
  ASSERT_NE(Shown("Quick Edit"), 0u) << "Enter on \"Quick Edit...\" opened nothing";
  Settle(); // the box has the keyboard once its opening is handled
  RealKey(Peer, XK_Escape);
  ASSERT_TRUE(Closed("Quick Edit")) << "Escape did not close Quick Edit";
  ASSERT_TRUE(RestingPicture(Main).has_value()) << "the window did not come to rest";

  EXPECT_TRUE(SidebarAfterKey(XK_Escape, "zynaris-sidebar-pane-16-escape").has_value())
      << "Escape left the focus shown in the sidebar";
  EXPECT_TRUE(SidebarAfterKey(XK_F6, "zynaris-sidebar-pane-17-shift-f6", {XK_Shift_L}).has_value())
      << "Shift+F6 from the plot showed no focus in the sidebar";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace sidebar_display
} // namespace
