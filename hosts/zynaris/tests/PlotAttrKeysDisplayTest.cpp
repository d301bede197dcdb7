// The Plot Attributes sheet worked by keys alone in a real window: on a
// private X server (Xvfb, no window manager) every key is typed through the
// server as a keyboard types it (XTEST). The sheet opens from the menus by
// Alt and the letters; Tab goes along the header buttons to the grid, where
// the arrows, Home and End select rows, Shift extends the selection and
// Control moves the caret alone while Control+Space toggles its row; a
// focused header opens its menu by Space, Enter, Alt+Down or F4, and the
// arrows and Enter choose in it. What the keys set is read back from a
// layout saved by Ctrl+W once the sheet has been closed by keys. Screenshots of
// the sheet go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing
// surfaces before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Three small ordered zones, read as they are: a layout can be saved of
// them (it cannot of a data set changed in the engine).
constexpr const char *ThreeZones = R"(TITLE = "three zones"
VARIABLES = "X" "Y" "P"
ZONE T="first", I=2, J=2, F=POINT
0 0 1
1 0 2
0 1 3
1 1 4
ZONE T="second", I=2, J=2, F=POINT
2 0 1
3 0 2
2 1 3
3 1 4
ZONE T="third", I=2, J=2, F=POINT
4 0 1
5 0 2
4 1 3
5 1 4
)";

// The value of Keyword in the block Block (a line of its own, such as
// "CONTOUR") of the layout's command that starts with Command ("$!FIELD
// [2]"); empty when the layout leaves it at its factory value.
std::string LayoutValue(const std::string &Layout, const std::string &Command,
                        const std::string &Block, const std::string &Keyword) {
  const size_t Start = Layout.find(Command + "\n");
  if (Start == std::string::npos)
    return "";
  const size_t End = std::min(Layout.find("\n$!", Start + 1), Layout.size());
  const std::string Text = Layout.substr(Start, End - Start);
  size_t From = 0;
  if (!Block.empty()) {
    From = Text.find("\n  " + Block + "\n");
    if (From == std::string::npos)
      return "";
  }
  const size_t Close = Block.empty() ? Text.size() : Text.find('}', From);
  // A block's keywords stand two blanks further in than the block.
  const std::string Line = (Block.empty() ? "\n  " : "\n    ") + Keyword + " = ";
  const size_t At = Text.find(Line, From);
  if (At == std::string::npos || At > Close)
    return "";
  const size_t Value = At + Line.size();
  return Text.substr(Value, Text.find('\n', Value) - Value);
}

// The line of the layout that starts with Command, without it.
std::string LayoutLine(const std::string &Layout, const std::string &Command) {
  const size_t At = Layout.find("\n" + Command);
  if (At == std::string::npos)
    return "";
  const size_t Value = At + 1 + Command.size();
  return Layout.substr(Value, Layout.find('\n', Value) - Value);
}

class PlotAttrKeysDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // The frame the start-up macro leaves: a 2D frame with the contour layer
  // shown, or an XY frame with three active maps.
  virtual bool XYFrame() const = 0;

  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "keys.mcr"}; }
  void PrepareFolder(const fs::path &Folder) override {
    Site = Folder;
    std::ofstream(Folder / "three.dat") << ThreeZones;
    std::ofstream Macro(Folder / "keys.mcr");
    Macro << "#!MC 750\n$!READDATASET '\"three.dat\"'\n";
    if (XYFrame())
      Macro << "$!FRAMEMODE = XY\n$!CREATEXYMAP\n$!ACTIVEXYMAPS = [1-3]\n";
    else
      Macro << "$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWCONTOUR = YES\n";
  }

  // The same key Times times.
  void Repeat(int Times, KeySym Sym, std::initializer_list<KeySym> Held = {}) {
    for (int Step = 0; Step < Times; ++Step)
      Type(Sym, Held);
  }

  // The sheet the menu letters open, once it shows and has settled.
  ::Window OpenSheetByKeys(std::initializer_list<KeySym> Letters, const std::string &Title) {
    const ::Window Opened = OpenByKeys(Letters, Title);
    Settle();
    return Opened;
  }

  // In the header menu that Opener (a key with the Held keys) opens at the
  // focused header, which opens on its first item: Down Downs and Enter.
  void ChooseFromHeader(KeySym Opener, std::initializer_list<KeySym> Held, int Downs) {
    Type(Opener, Held);
    Settle();
    Repeat(Downs, XK_Down);
    Type(XK_Return);
    Settle();
  }

  // The Closing keys close the sheet titled Title; Ctrl+W saves the layout
  // as keys.lay (typed into the file dialog); the layout's text, empty when
  // none was written.
  std::string CloseAndSaveLayout(::Window Sheet, const std::string &Title,
                                 std::initializer_list<KeySym> Closing) {
    std::string Shot = "zynaris-plotattr-keys-" + Title;
    std::replace(Shot.begin(), Shot.end(), ' ', '-');
    if (std::optional<gdi::Surface> Picture = RestingPicture(Sheet))
      Keep(*Picture, Shot);
    EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << "a command found nothing selected";
    for (KeySym Sym : Closing)
      Type(Sym);
    EXPECT_TRUE(Closed(Title)) << "the keys did not close the sheet";
    Settle();
    Type(XK_w, {XK_Control_L});
    if (!Shown("Save Layout")) {
      ADD_FAILURE() << "Ctrl+W showed no file dialog";
      return "";
    }
    Settle();
    for (KeySym Sym : {XK_k, XK_e, XK_y, XK_s, XK_period, XK_l, XK_a, XK_y, XK_Return})
      Type(Sym);
    EXPECT_TRUE(Closed("Save Layout"));
    std::ifstream In(Site / "keys.lay");
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
  }

  fs::path Site;
};

class PlotAttrZoneKeysDisplayTest : public PlotAttrKeysDisplayTest {
protected:
  bool XYFrame() const override { return false; }
};

class PlotAttrMapKeysDisplayTest : public PlotAttrKeysDisplayTest {
protected:
  bool XYFrame() const override { return true; }
};

// Field > Contour Attributes... (Alt+I, C) opens the sheet on its contour
// page with the focus on the first header, "Zone\Num"; four zone headers and
// the page's seven come before the grid. Zones 1 and 3 are selected by Home,
// Control+Down twice and Control+Space, and get the colour Cyan (Space on
// "Cont\Color", the fifth colour) and the pattern Dashed (Enter on
// "Line\Pttrn"); zone 2 alone (Up) gets no contour (Alt+Down on
// "Cont\Show") and is deactivated (F4 on "Zone\Show"); all three (Home,
// Shift+End) get flooded contours ("Cont\Plottype" by Space).
TEST_F(PlotAttrZoneKeysDisplayTest, ZoneStylesAreSetByKeysAlone) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  const ::Window Sheet = OpenSheetByKeys({XK_i, XK_c}, "Contour Attributes");
  ASSERT_NE(Sheet, 0u) << "Alt+I, C showed no sheet";

  Repeat(11, XK_Tab);
  Type(XK_Home);
  Repeat(2, XK_Down, {XK_Control_L});
  Type(XK_space, {XK_Control_L});
  Repeat(5, XK_Tab, {XK_Shift_L});
  ChooseFromHeader(XK_space, {}, 4); // Cyan
  Type(XK_Tab);
  ChooseFromHeader(XK_Return, {}, 1); // Dashed

  Repeat(4, XK_Tab);
  Type(XK_Up);
  Repeat(7, XK_Tab, {XK_Shift_L});
  ChooseFromHeader(XK_Down, {XK_Alt_L}, 1); // No
  Type(XK_Tab, {XK_Shift_L});
  ChooseFromHeader(XK_F4, {}, 1); // Deactivate

  Repeat(8, XK_Tab);
  Type(XK_Home);
  Type(XK_End, {XK_Shift_L});
  Repeat(6, XK_Tab, {XK_Shift_L});
  ChooseFromHeader(XK_space, {}, 1); // Flood

  const std::string Layout = CloseAndSaveLayout(Sheet, "Contour Attributes", {XK_Escape});
  ASSERT_FALSE(Layout.empty()) << "no layout was saved";
  struct Expected {
    const char *Zone, *Color, *Pattern, *Show;
  };
  for (const Expected &E :
       {Expected{"$!FIELD  [1]", "CYAN", "DASHED", ""}, Expected{"$!FIELD  [2]", "GREEN", "", "NO"},
        Expected{"$!FIELD  [3]", "CYAN", "DASHED", ""}}) {
    SCOPED_TRACE(E.Zone);
    EXPECT_EQ(LayoutValue(Layout, E.Zone, "CONTOUR", "COLOR"), E.Color);
    EXPECT_EQ(LayoutValue(Layout, E.Zone, "CONTOUR", "LINEPATTERN"), E.Pattern);
    EXPECT_EQ(LayoutValue(Layout, E.Zone, "CONTOUR", "SHOW"), E.Show);
    EXPECT_EQ(LayoutValue(Layout, E.Zone, "CONTOUR", "CONTOURTYPE"), "FLOOD");
  }
  EXPECT_EQ(LayoutLine(Layout, "$!ACTIVEFIELDZONES  = "), "[1,3]");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// XY > Line Attributes... (Alt+X, L) opens the sheet on its Lines page with
// the focus on "Map\Num"; three map headers and the page's six come before
// the grid. Maps 2 and 3 are selected by End and Shift+Up and get the line
// colour Purple (Alt+Down on "Line\Color") and the pattern DashDot (F4 on
// "Line\Pttrn"); map 2 alone (Home, Down) is renamed by Enter on
// "Map\Name" and its "Edit Name..." and is deactivated by Space on
// "Map\Show". Close, after the grid, closes the sheet by Space.
TEST_F(PlotAttrMapKeysDisplayTest, MapStylesAndNamesAreSetByKeysAlone) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  const ::Window Sheet = OpenSheetByKeys({XK_x, XK_l}, "Line Attributes");
  ASSERT_NE(Sheet, 0u) << "Alt+X, L showed no sheet";

  Repeat(9, XK_Tab);
  Type(XK_End);
  Type(XK_Up, {XK_Shift_L});
  Repeat(5, XK_Tab, {XK_Shift_L});
  ChooseFromHeader(XK_Down, {XK_Alt_L}, 6); // Purple
  Type(XK_Tab);
  ChooseFromHeader(XK_F4, {}, 2); // DashDot

  Repeat(4, XK_Tab);
  Type(XK_Home);
  Type(XK_Down);
  Repeat(8, XK_Tab, {XK_Shift_L});
  ChooseFromHeader(XK_Return, {}, 1); // Edit Name...
  ASSERT_NE(Shown("Enter XY-Mapping Name"), 0u) << "\"Edit Name...\" showed no dialog";
  Settle();
  for (KeySym Sym : {XK_k, XK_e, XK_y, XK_e, XK_d, XK_Return})
    Type(Sym);
  EXPECT_TRUE(Closed("Enter XY-Mapping Name"));
  Settle();
  Type(XK_Tab);
  ChooseFromHeader(XK_space, {}, 1); // Deactivate

  // The button row follows the grid: Close first, pressed by Space.
  const std::string Layout = CloseAndSaveLayout(
      Sheet, "Line Attributes",
      {XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_space});
  ASSERT_FALSE(Layout.empty()) << "no layout was saved";
  EXPECT_EQ(LayoutValue(Layout, "$!XYMAP  [1]", "LINES", "COLOR"), "RED");
  EXPECT_EQ(LayoutValue(Layout, "$!XYMAP  [1]", "LINES", "LINEPATTERN"), "");
  for (const char *Map : {"$!XYMAP  [2]", "$!XYMAP  [3]"}) {
    SCOPED_TRACE(Map);
    EXPECT_EQ(LayoutValue(Layout, Map, "LINES", "COLOR"), "PURPLE");
    EXPECT_EQ(LayoutValue(Layout, Map, "LINES", "LINEPATTERN"), "DASHDOT");
  }
  EXPECT_EQ(LayoutValue(Layout, "$!XYMAP  [2]", "", "NAME").substr(0, 7), "'keyed'");
  EXPECT_EQ(LayoutLine(Layout, "$!ACTIVEXYMAPS  = "), "[1,3]");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// XY > Define XY-Mappings... (Alt+X, D): map 1 is selected by Home in the
// grid (the five Definitions headers before it) and Enter on the plain
// "Zone\" header opens "Select XY-Mapping Zone", where Alt+Down drops the
// zone list, Down twice and Enter take zone 3 and Enter is OK.
TEST_F(PlotAttrMapKeysDisplayTest, APlainHeaderActsByEnter) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  const ::Window Sheet = OpenSheetByKeys({XK_x, XK_d}, "Define XY-Mappings");
  ASSERT_NE(Sheet, 0u) << "Alt+X, D showed no sheet";
  Repeat(8, XK_Tab);
  Type(XK_Home);
  Repeat(3, XK_Tab, {XK_Shift_L});
  Type(XK_Return);
  ASSERT_NE(Shown("Select XY-Mapping Zone"), 0u) << "Enter on \"Zone\\\" showed no dialog";
  Settle();
  Type(XK_Down, {XK_Alt_L});
  Repeat(2, XK_Down);
  Type(XK_Return);
  Type(XK_Return);
  EXPECT_TRUE(Closed("Select XY-Mapping Zone"));
  Settle();
  const std::string Layout = CloseAndSaveLayout(Sheet, "Define XY-Mappings", {XK_Escape});
  ASSERT_FALSE(Layout.empty()) << "no layout was saved";
  EXPECT_EQ(LayoutValue(Layout, "$!XYMAP  [1]", "ASSIGN", "ZONE"), "3");
  EXPECT_EQ(LayoutValue(Layout, "$!XYMAP  [2]", "ASSIGN", "ZONE"), "");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
