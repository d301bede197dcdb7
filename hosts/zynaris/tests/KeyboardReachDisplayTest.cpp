// Controls that the mouse works, reached and worked by keys alone in a real
// window: on a private X server (Xvfb, no window manager) every key is typed
// through the server as a keyboard types it (XTEST), into the window that has
// the input focus. The underlined letters of a property sheet's page (Alt
// and the letter), the button boxes of the view dialogs and the Quick Edit
// palette (Tab, the arrows and Space), the sliders of the ColorMap and
// Extract Slice dialogs (Tab and Home or End), the ColorMap dialog's
// colour bar (Shift+Tab and the arrows), 3D Details' light-source ball
// (Tab and the arrows), the sidebar's layer
// boxes (Alt and the letter from the main window), and the keyboard given
// back to the window that opened a file or print dialog when it closes. Screenshots go
// to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces
// before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
namespace keyboard_reach {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

class KeyboardReachDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // Window's picture once it has come to rest differing from Before in more
  // than Pixels pixels, kept as the screenshot Name; what it shows instead
  // is kept as Name + "-unchanged".
  std::optional<gdi::Surface> Becomes(::Window Window, const gdi::Surface &Before, int Pixels,
                                      const std::string &Name) {
    std::optional<gdi::Surface> After = RestingPicture(
        Window, [&](const gdi::Surface &P) { return Differing(P, Before) > Pixels; });
    if (After)
      Keep(*After, Name);
    else if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Window))
      Keep(*Now, Name + "-unchanged");
    return After;
  }

  // Escape typed closes the window titled Title.
  void CloseByEscape(const std::string &Title) {
    Type(XK_Escape);
    EXPECT_TRUE(Closed(Title)) << "Escape did not close \"" << Title << "\"";
  }
};

// ---- Underlined letters on a sheet's pages --------------------------------------------

// Axis > Edit... worked by the letters of its Range page alone: Alt+I
// makes the axes independent, Alt+A goes to "Max", whose text the typed
// maximum replaces, and Tab takes it: the plot is drawn again over the
// narrower X range.
TEST_F(KeyboardReachDisplayTest, TheAxisSheetsRangePageIsWorkedByItsLetters) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  ASSERT_NE(OpenByKeys({XK_a, XK_e}, "Edit Axis"), 0u) << "Alt+A, E showed no sheet";
  Settle();
  Type(XK_i, {XK_Alt_L});
  Type(XK_a, {XK_Alt_L});
  for (KeySym Digit : {XK_1, XK_0, XK_0, XK_0})
    Type(Digit);
  Type(XK_Tab);
  if (::Window Sheet = WindowTitled(Peer, "Edit Axis"))
    if (std::optional<gdi::Surface> Typed = RestingPicture(Sheet))
      Keep(*Typed, "zynaris-keys-axis-letters-sheet");
  CloseByEscape("Edit Axis");
  std::optional<gdi::Surface> Narrowed = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 2000;
      },
      "zynaris-keys-axis-letters-narrowed", "zynaris-keys-axis-letters-not-narrowed");
  EXPECT_TRUE(Narrowed.has_value()) << "Alt+I and Alt+A on the Range page reached no field";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// The sheets opened from the menus, each with a letter of its first page:
// Alt and the letter checks the box or moves the focus to the field that
// the letter marks, which the sheet shows.
TEST_F(KeyboardReachDisplayTest, SheetPagesTakeTheirUnderlinedLetters) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  struct Sheet {
    std::initializer_list<KeySym> Menu;
    const char *Title;
    KeySym Letter;
    const char *Shot;
  };
  for (const Sheet &S : {
           // "Show &Arrows" on the Style page.
           Sheet{{XK_i, XK_r}, "Streamtrace Details", XK_a, "zynaris-keys-streamtrace-letter"},
           // "&Y" before the Y field of the Position page.
           Sheet{{XK_d, XK_p}, "Probe At", XK_y, "zynaris-keys-probe-at-letter"},
           // "&Reverse Axis Direction" on the Range page.
           Sheet{{XK_a, XK_e}, "Edit Axis", XK_r, "zynaris-keys-axis-letter"},
       }) {
    SCOPED_TRACE(S.Title);
    const ::Window Dialog = OpenByKeys(S.Menu, S.Title);
    ASSERT_NE(Dialog, 0u) << "the menu keys opened no \"" << S.Title << "\"";
    const std::optional<gdi::Surface> Before = RestingPicture(Dialog);
    ASSERT_TRUE(Before.has_value());
    Type(S.Letter, {XK_Alt_L});
    EXPECT_TRUE(Becomes(Dialog, *Before, 0, S.Shot).has_value())
        << "Alt and the page's letter did nothing";
    CloseByEscape(S.Title);
    Type(XK_r, {XK_Control_L});
  }
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// ---- The sidebar's letters from the main window ---------------------------------------

// Alt+M checks the sidebar's Mesh box from the plot, and Ctrl+R draws the
// mesh; Alt+M again and Ctrl+R take it away. Alt+V, the View menu's letter as well as the
// Vector box's, opens the menu.
TEST_F(KeyboardReachDisplayTest, TheSidebarsLayerLettersActFromTheMainWindow) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  // The mesh's red lines across the plot.
  const long Red = plottest::RedPixels(*Start);
  Type(XK_m, {XK_Alt_L});
  Type(XK_r, {XK_Control_L});
  std::optional<gdi::Surface> Mesh =
      PlotBecomes([&](const gdi::Surface &P) { return plottest::RedPixels(P) > Red + 3000; },
                  "zynaris-keys-sidebar-mesh", "zynaris-keys-sidebar-no-mesh");
  ASSERT_TRUE(Mesh.has_value()) << "Alt+M drew no mesh";
  Type(XK_m, {XK_Alt_L});
  Type(XK_r, {XK_Control_L});
  EXPECT_TRUE(
      PlotBecomes([&](const gdi::Surface &P) { return plottest::RedPixels(P) < Red + 1000; },
                  "zynaris-keys-sidebar-mesh-off", "zynaris-keys-sidebar-mesh-still-on")
          .has_value())
      << "Alt+M again left the mesh";
  Type(XK_v, {XK_Alt_L});
  XWindowAttributes Place{};
  EXPECT_NE(DroppedList(&Place), 0u) << "Alt+V opened no View menu";
  Type(XK_Escape);
  Type(XK_Escape);
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// ---- Button boxes are Tab stops -------------------------------------------------------

// View > Translate/Magnify...: Alt+S goes to the translation step size,
// Shift+Tab back to the Down arrow, and Space moves the plot (the window's
// picture before it is taken with the panel over it).
TEST_F(KeyboardReachDisplayTest, TheTranslateArrowsAreReachedByTab) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  ASSERT_NE(OpenByKeys({XK_v, XK_t}, "Translate/Magnify"), 0u) << "Alt+V, T showed no panel";
  Settle();
  Type(XK_s, {XK_Alt_L});
  Type(XK_Tab, {XK_Shift_L});
  std::optional<gdi::Surface> Start = RestingPicture(Main);
  ASSERT_TRUE(Start.has_value());
  Type(XK_space);
  EXPECT_TRUE(PlotDiffersFrom(*Start, 2000, "zynaris-keys-translate-down",
                              "zynaris-keys-translate-not-moved")
                  .has_value())
      << "Shift+Tab and Space moved nothing";
  CloseByEscape("Translate/Magnify");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

class ThreeDKeyboardReachDisplayTest : public KeyboardReachDisplayTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!FRAMEMODE = THREED\n$!REDRAW\n";
  }
};

// View > 3D Rotate... in a 3D frame: Alt+S chooses "Spherical", Tab goes
// on to the first arrow of its group, and Space turns the plot (the
// window's picture before it is taken with the panel over it).
TEST_F(ThreeDKeyboardReachDisplayTest, TheRotateArrowsAreReachedByTab) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(RestingPicture(Main).has_value()) << "the window did not come to rest";
  ASSERT_NE(OpenByKeys({XK_v, XK_3}, "3D Rotate"), 0u) << "Alt+V, 3 showed no panel";
  Settle();
  Type(XK_s, {XK_Alt_L});
  Type(XK_Tab);
  std::optional<gdi::Surface> Opened = RestingPicture(Main);
  ASSERT_TRUE(Opened.has_value());
  Type(XK_space);
  EXPECT_TRUE(
      PlotDiffersFrom(*Opened, 2000, "zynaris-keys-rotate-turned", "zynaris-keys-rotate-not-turned")
          .has_value())
      << "Tab and Space turned nothing";
  CloseByEscape("3D Rotate");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// The light-source ball of 3D Details: 80 x 78 units at 14, 16 in the
// dialog's window (6 x 13 pixels per 4 x 8 units).
constexpr int BallLeft = 21, BallTop = 26, BallRight = 141, BallBottom = 152;

// Pixels of the ball in which two pictures of the dialog differ.
int BallDiffering(const gdi::Surface &A, const gdi::Surface &B) {
  int Count = 0;
  for (int Y = BallTop; Y < BallBottom; ++Y)
    for (int X = BallLeft; X < BallRight; ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

// Where the ball's highlight is: the middle of the white pixels well inside
// the ball (the area around the ball is white too); 0, 0 when it has none.
std::pair<double, double> Highlight(const gdi::Surface &P) {
  const double MiddleX = (BallLeft + BallRight) / 2.0, MiddleY = (BallTop + BallBottom) / 2.0;
  double X = 0, Y = 0;
  long N = 0;
  for (int Row = BallTop; Row < BallBottom; ++Row)
    for (int Col = BallLeft; Col < BallRight; ++Col)
      if (P.Pixel(Col, Row) == gdi::RGB(255, 255, 255) &&
          std::hypot(Col - MiddleX, Row - MiddleY) < 50) {
        X += Col, Y += Row;
        ++N;
      }
  return N ? std::pair{X / N, Y / N} : std::pair{0.0, 0.0};
}

// Field > 3D Details... in a 3D frame: the light-source ball, the first Tab
// stop, opens with the focus, which its dotted frame shows: Tab to the next
// field takes the frame away and Shift+Tab brings it back. Left then moves
// the light as a drag of the ball to the left does (the highlight goes
// left), and Up moves it up.
TEST_F(ThreeDKeyboardReachDisplayTest, TheLightBallIsATabStopMovedByTheArrows) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(RestingPicture(Main).has_value()) << "the window did not come to rest";
  const ::Window Dialog = OpenByKeys({XK_i, XK_3}, "3D Details");
  ASSERT_NE(Dialog, 0u) << "Alt+I, 3 showed no panel";
  // Key typed; the dialog's picture once its ball has changed from Before
  // and come to rest, kept as the screenshot Name.
  auto BallAfter = [&](KeySym Key, std::initializer_list<KeySym> Held, const gdi::Surface &Before,
                       const std::string &Name) {
    RealKey(Peer, Key, Held);
    std::optional<gdi::Surface> After =
        RestingPicture(Dialog, [&](const gdi::Surface &P) { return BallDiffering(P, Before) > 0; });
    if (After)
      Keep(*After, Name);
    else if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Dialog))
      Keep(*Now, Name + "-unchanged");
    return After;
  };
  const std::optional<gdi::Surface> Opened = KeepResting(Dialog, "zynaris-keys-light-ball-focus");
  ASSERT_TRUE(Opened.has_value());
  const std::optional<gdi::Surface> Left =
      BallAfter(XK_Tab, {}, *Opened, "zynaris-keys-light-ball-tab-away");
  ASSERT_TRUE(Left.has_value()) << "Tab from the ball took no focus mark away";
  const std::optional<gdi::Surface> Back =
      BallAfter(XK_Tab, {XK_Shift_L}, *Left, "zynaris-keys-light-ball-tab-back");
  ASSERT_TRUE(Back.has_value()) << "Shift+Tab showed no focus on the ball";
  EXPECT_EQ(BallDiffering(*Back, *Opened), 0) << "the ball with the focus looks otherwise";
  const auto [X0, Y0] = Highlight(*Back);
  const std::optional<gdi::Surface> Moved =
      BallAfter(XK_Left, {}, *Back, "zynaris-keys-light-ball-left");
  ASSERT_TRUE(Moved.has_value()) << "Left did not move the light";
  const auto [X1, Y1] = Highlight(*Moved);
  EXPECT_LT(X1, X0 - 1) << "Left did not move the highlight left";
  EXPECT_NEAR(Y1, Y0, 1.5);
  const std::optional<gdi::Surface> Up = BallAfter(XK_Up, {}, *Moved, "zynaris-keys-light-ball-up");
  ASSERT_TRUE(Up.has_value()) << "Up did not move the light";
  EXPECT_LT(Highlight(*Up).second, Y1 - 1) << "Up did not move the highlight up";
  CloseByEscape("3D Details");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

class QuickEditKeyboardReachDisplayTest : public KeyboardReachDisplayTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!PICK ADDALL SELECTZONES = YES\n$!LAUNCHDIALOG QUICKEDIT\n";
  }
};

// The Quick Edit palette that the start macro opens over the picked zone:
// once a click on "Auto Frame Redraw" has made it the window with the
// keyboard, Alt+L chooses "Line", Tab goes on to the colour swatches, Right
// marks red and Space chooses it: the contour lines are drawn red.
TEST_F(QuickEditKeyboardReachDisplayTest, TheColourSwatchesAreReachedByTab) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  const ::Window Palette = Shown("Quick Edit");
  ASSERT_NE(Palette, 0u) << "the macro opened no palette\n" << Zynaris->Output();
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const long StartRed = plottest::RedPixels(*Start);
  // The middle of "Auto Frame Redraw" in the palette's window.
  RealClickOn(Palette, 30, 492);
  Type(XK_l, {XK_Alt_L});
  Type(XK_Tab);
  Type(XK_Right);
  Type(XK_space);
  EXPECT_TRUE(PlotBecomes(
                  [&](const gdi::Surface &P) {
                    return ReadPlotPicture(P).Blue < 100 &&
                           plottest::RedPixels(P) > StartRed + 2000;
                  },
                  "zynaris-keys-quickedit-red", "zynaris-keys-quickedit-not-red")
                  .has_value())
      << "Tab, Right and Space chose no colour";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  SendClose(Peer, Palette);
  EXPECT_TRUE(Closed("Quick Edit")) << "the palette did not close";
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// ---- The ColorMap dialog's sliders ----------------------------------------------------

// Workspace > ColorMap...: Alt+P goes to the control point's field and Tab
// on to its left red slider; Home and End move it from 0 to 255, and the
// dialog's bar shows the control point's new colour.
TEST_F(KeyboardReachDisplayTest, TheColorMapSlidersAreReachedByTab) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Note = OpenByKeys({XK_w, XK_c}, "Information");
  ASSERT_NE(Note, 0u) << "the first opening did not note the true-colour display";
  Type(XK_Return);
  const ::Window Dialog = Shown("ColorMap");
  ASSERT_NE(Dialog, 0u) << "Alt+W, C showed no ColorMap dialog";
  Settle();
  Type(XK_p, {XK_Alt_L});
  Type(XK_Tab);
  Type(XK_Home);
  const std::optional<gdi::Surface> Low = RestingPicture(Dialog);
  ASSERT_TRUE(Low.has_value());
  Type(XK_End);
  EXPECT_TRUE(Becomes(Dialog, *Low, 100, "zynaris-keys-colormap-slider").has_value())
      << "Tab reached no slider";
  CloseByEscape("ColorMap");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// The start macro defines a quick macro that writes the colour map to
// MapFile, so that what the keys did to the map can be read back.
class ColorMapKeyboardReachDisplayTest : public KeyboardReachDisplayTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    MapFile = Folder / "keys.map";
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!MACROFUNCTION NAME = \"Write\" SHOWINMACROPANEL = TRUE\n$!WRITECOLORMAP \""
        << MapFile.string() << "\"\n$!ENDMACROFUNCTION\n";
  }

  // The positions of the Small Rainbow map's five control points in the
  // written colour map, which holds only the points that differ from the
  // factory map (0, 0.25, 0.5, 0.75, 1); empty when nothing was written.
  std::vector<double> SmallRainbowPoints() {
    std::ifstream In(MapFile);
    if (!In)
      return {};
    std::stringstream Text;
    Text << In.rdbuf();
    const std::string Map = Text.str();
    std::vector<double> Points = {0.0, 0.25, 0.5, 0.75, 1.0};
    // The map's own group, "SMRAINBOW {" (not the base map's name).
    size_t From = Map.find("SMRAINBOW");
    while (From != std::string::npos &&
           Map.find_first_not_of(" \r\n", From + 9) != std::string::npos &&
           Map[Map.find_first_not_of(" \r\n", From + 9)] != '{')
      From = Map.find("SMRAINBOW", From + 1);
    if (From == std::string::npos)
      return Points;
    const std::string Block = Map.substr(From, Map.find("$!", From) - From);
    const std::string Point = "CONTROLPOINT ", Fraction = "COLORMAPFRACTION";
    for (size_t At = Block.find(Point); At != std::string::npos;) {
      const int Number = std::stoi(Block.substr(At + Point.size()));
      const size_t Next = Block.find(Point, At + 1);
      const size_t Value = Block.find(Fraction, At);
      if (Value < Next && Number >= 1 && Number <= 5)
        Points[size_t(Number - 1)] = std::stod(Block.substr(Block.find('=', Value) + 1));
      At = Next;
    }
    return Points;
  }

  std::filesystem::path MapFile;
};

// Workspace > ColorMap... on the Small Rainbow map (control points at 0,
// 0.25, 0.5, 0.75 and 1): Alt+P and Up make the second point current, and
// Shift+Tab goes back to the colour bar. There Right and Left move that
// point alone, one pixel of the bar each; Shift+Right stretches the map at
// it, moving the inner points after it too. The map written afterwards
// (by the start macro's quick macro, played by Space in its panel) holds
// the moved points.
TEST_F(ColorMapKeyboardReachDisplayTest, TheColourBarMovesAControlPointByKeys) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Note = OpenByKeys({XK_w, XK_c}, "Information");
  ASSERT_NE(Note, 0u) << "the first opening did not note the true-colour display";
  Type(XK_Return);
  const ::Window Dialog = Shown("ColorMap");
  ASSERT_NE(Dialog, 0u) << "Alt+W, C showed no ColorMap dialog";
  Settle();
  Type(XK_p, {XK_Alt_L});
  Type(XK_Up);
  Type(XK_Tab, {XK_Shift_L});
  const std::optional<gdi::Surface> Focused = RestingPicture(Dialog);
  ASSERT_TRUE(Focused.has_value());
  Keep(*Focused, "zynaris-keys-colormap-bar-focused");
  for (KeySym Step : {XK_Right, XK_Right, XK_Right, XK_Right, XK_Left})
    Type(Step);
  Type(XK_Right, {XK_Shift_L});
  EXPECT_TRUE(Becomes(Dialog, *Focused, 10, "zynaris-keys-colormap-bar-moved").has_value())
      << "the keys changed nothing in the dialog";
  CloseByEscape("ColorMap");
  ASSERT_NE(OpenByKeys({XK_t, XK_q}, "Quick Macro Panel"), 0u) << "Alt+T, Q showed no panel";
  Settle();
  Type(XK_space);
  // The panel's macro writes the map once zynaris has taken the key.
  for (int Wait = 0; Wait < 20 && !std::filesystem::exists(MapFile); ++Wait)
    Settle();
  const std::vector<double> Points = SmallRainbowPoints();
  ASSERT_EQ(Points.size(), 5u) << "Space in the panel wrote no colour map";
  // The bar is some 430 pixels wide: four pixels to the right are about
  // 0.0093 of the map.
  EXPECT_EQ(Points[0], 0.0);
  EXPECT_GT(Points[1], 0.255);
  EXPECT_LT(Points[1], 0.265);
  for (size_t Inner : {2, 3}) {
    EXPECT_GT(Points[Inner], Inner * 0.25) << "point " << Inner + 1 << " was not stretched";
    EXPECT_LT(Points[Inner], Inner * 0.25 + 0.005) << "point " << Inner + 1;
  }
  EXPECT_EQ(Points[4], 1.0);
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

class VolumeKeyboardReachDisplayTest : public KeyboardReachDisplayTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 KMAX = 3\n$!FRAMEMODE = THREED\n$!REDRAW\n";
  }
};

// Data > Extract > Slice... over a volume zone: Alt+X chooses "Constant X"
// and, typed again, goes to the X position's field; Tab goes on to its
// scale, and Home and End move it from one end of the range to the other.
TEST_F(VolumeKeyboardReachDisplayTest, TheSlicePositionScalesAreReachedByTab) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(RestingPicture(Main).has_value()) << "the window did not come to rest";
  const ::Window Dialog = OpenByKeys({XK_d, XK_e, XK_s}, "Extract Slice");
  ASSERT_NE(Dialog, 0u) << "Alt+D, E, S showed no slice dialog\n" << Zynaris->Output();
  Settle();
  Type(XK_x, {XK_Alt_L});
  Type(XK_x, {XK_Alt_L});
  Type(XK_Tab);
  Type(XK_Home);
  const std::optional<gdi::Surface> Low = RestingPicture(Dialog);
  ASSERT_TRUE(Low.has_value());
  Type(XK_End);
  EXPECT_TRUE(Becomes(Dialog, *Low, 100, "zynaris-keys-slice-scale").has_value())
      << "Tab reached no scale";
  CloseByEscape("Extract Slice");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// ---- The keyboard after a file or print dialog ----------------------------------------

// Each file and print dialog the File menu opens, closed with Escape: the
// window that opened it has the keyboard again. Once that is the main
// window, Alt+A, E typed at once opens the axis sheet.
TEST_F(KeyboardReachDisplayTest, TheOpenerHasTheKeyboardAfterEachFileAndPrintDialog) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  struct Opening {
    std::initializer_list<KeySym> Menu;
    // A dialog before the file or print dialog, passed with Enter.
    const char *Before;
    const char *Title;
    // Whether that dialog stays up and has the keyboard back (Escape then
    // closes it), or has gone.
    bool BeforeStays;
  };
  for (const Opening &O : {
           Opening{{XK_f, XK_w}, "Write DataFile Options", "Write DataFile", false},
           Opening{{XK_f, XK_o}, nullptr, "Open Layout", false},
           Opening{{XK_f, XK_a}, nullptr, "Save Layout", false},
           Opening{{XK_f, XK_t}, nullptr, "Print Setup", false},
           // Enter on the opening focus, "Print Setup...": the printer's
           // set-up dialog over the Print dialog.
           Opening{{XK_f, XK_p}, "Print", "Print Setup", true},
       }) {
    SCOPED_TRACE(O.Title);
    if (O.Before) {
      ASSERT_NE(OpenByKeys(O.Menu, O.Before), 0u) << "the menu keys opened no " << O.Before;
      Settle();
      Type(XK_Return);
      ASSERT_NE(Shown(O.Title), 0u) << "Enter opened no file or print dialog";
    } else {
      ASSERT_NE(OpenByKeys(O.Menu, O.Title), 0u) << "the menu keys opened no dialog";
    }
    Settle();
    CloseByEscape(O.Title);
    if (O.Before && O.BeforeStays) {
      const ::Window Opener = WindowTitled(Peer, O.Before);
      EXPECT_NE(Opener, 0u) << O.Before << " has gone";
      EXPECT_NE(WaitFor([&] { return FocusedWindow(Peer) == Opener ? Opener : ::Window(0); }, 10s),
                0u)
          << O.Before << " did not get the keyboard back";
      CloseByEscape(O.Before);
    } else if (O.Before) {
      EXPECT_TRUE(Closed(O.Before));
    }
    EXPECT_NE(WaitFor([&] { return FocusedWindow(Peer) == Main ? Main : ::Window(0); }, 10s), 0u)
        << "the main window did not get the keyboard back";
    EXPECT_NE(OpenByKeys({XK_a, XK_e}, "Edit Axis"), 0u)
        << "the keys typed after the dialog reached no menu";
    CloseByEscape("Edit Axis");
  }
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace keyboard_reach
} // namespace
