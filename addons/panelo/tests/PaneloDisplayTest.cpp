// A dialog built by an add-on, in a real window: zynaris on a private X
// server plays a macro that loads panelo and the C test add-on and
// launches its modal dialog. A click on the toggle, entries of the option
// menu picked with the mouse (a click on an entry of its dropped list, the
// press that drops it dragged onto an entry, a double click on an entry
// whose second click must not reach the list under the dropped one), and
// Enter in the text field, sent through the X server, reach the add-on,
// whose OK callback takes the modal dialog down and brings up the modeless
// one, which a click in the main window's work area leaves above it (the
// main window owns both dialogs); a click on its Close ends the add-on's
// log. Pictures of both
// dialogs and of the dropped option list go to
// ${ZYN_BUILD_DIR}/screenshots (panelo-display-controls.png,
// panelo-display-option-list.png, panelo-display-modeless.png).
// GoogleTest before Xlib.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

class PaneloDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    Root = fs::path(std::getenv("TMPDIR")) / "panelo";
    fs::create_directories(Root);
    std::ofstream(Root / "dialog.mcr")
        << "#!MC 750\n$!LOADADDON \"panelo\"\n$!LOADADDON \"" << PANELO_TEST_ADDON << "\"\n"
        << "$!ADDONCOMMAND ADDONID = 'PaneloTest' COMMAND = 'launch'\n";
    testsupport::ChildOptions options = zynaristest::ZynarisOptions(Server.Name(), Root);
    options.Set.push_back("PANELO_TEST_LOG=" + (Root / "addon.log").string());
    Zynaris = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string>{ZYNARIS_EXECUTABLE, "-p", "dialog.mcr"}, options);
    ASSERT_TRUE(Zynaris->Started());
  }

  std::string Log() const {
    std::ifstream in(Root / "addon.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Whether the add-on's log holds Text once zynaris has handled what it
  // was sent (the add-on writes it from its callbacks).
  bool LogHas(const std::string &Text) {
    for (int Try = 0; Try < 20; ++Try) {
      if (Log().find(Text) != std::string::npos)
        return true;
      Settle();
    }
    return Log().find(Text) != std::string::npos;
  }

  // The window that Window is transient for (its owner), or 0.
  ::Window TransientFor(::Window Window) const {
    ::Window Owner = 0;
    return XGetTransientForHint(Peer, Window, &Owner) ? Owner : 0;
  }

  // Window's place in the stacking order of the screen's top-level windows
  // (higher is nearer the front); -1 when it is not one of them.
  int StackingPlace(::Window Window) const {
    ::Window Root = 0, Parent = 0, *Children = nullptr;
    unsigned Count = 0;
    if (!XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count))
      return -1;
    int Place = -1;
    for (unsigned i = 0; i < Count; ++i)
      if (Children[i] == Window)
        Place = int(i);
    XFree(Children);
    return Place;
  }

  fs::path Root;
};

// The middle of entry Row of the option menu's list of three at Place.
int EntryY(const XWindowAttributes &Place, int Row) {
  const int Height = (Place.height - 4) / 3;
  return 2 + Height * Row + Height / 2;
}

TEST_F(PaneloDisplayTest, TheAddOnsDialogsShowAndTheUsersInputReachesItsCallbacks) {
  const ::Window Dialog = WaitFor([&] { return WindowTitled(Peer, "Panelo controls"); }, 60s);
  ASSERT_NE(Dialog, 0u) << "the add-on's dialog did not show";
  std::optional<gdi::Surface> Shown = RestingPicture(Dialog);
  ASSERT_TRUE(Shown.has_value());
  Keep(*Shown, "panelo-display-controls");
  // The main window owns the dialog, as it owns the engine's own dialogs.
  EXPECT_EQ(TransientFor(Dialog), WindowTitled(Peer, "Zynaris"));
  // The toggle at 6, 28 (89 x 21 pixels); the text field at 89, 0.
  Click(Dialog, 20, 38);
  EXPECT_TRUE(LogHas("toggle 1\n")) << Log();

  // The option menu's field at 107, 63 (88 x 18 pixels), the single list
  // right below it, under the dropped list. A click drops the list, a
  // click on "Blue" picks it.
  XWindowAttributes Place{}, List{};
  XGetWindowAttributes(Peer, Dialog, &Place);
  Click(Dialog, 150, 71);
  ::Window Dropped = DroppedList(&List);
  ASSERT_NE(Dropped, 0u) << "a click on the option menu dropped no list";
  if (std::optional<gdi::Surface> Picture = WindowPicture(Peer, Dropped))
    Keep(*Picture, "panelo-display-option-list");
  Click(Dropped, List.width / 2, EntryY(List, 2));
  EXPECT_TRUE(LogHas("option 3\n")) << Log();
  // The press that drops the list, dragged onto "Green" and released.
  DragTo(Dialog, 150, 71, List.x - Place.x + List.width / 2, List.y - Place.y + EntryY(List, 1), 4);
  EXPECT_TRUE(LogHas("option 2\n")) << Log();
  // A double click on "Blue": the first click picks it and closes the
  // list; the second lands where the list was, over the single list,
  // which must not take it.
  Click(Dialog, 150, 71);
  Dropped = DroppedList(&List);
  ASSERT_NE(Dropped, 0u);
  const int X = List.width / 2, Y = EntryY(List, 2);
  const Time First = Clock += 1000;
  Button(Dropped, List, ButtonPress, X, Y, First);
  Button(Dropped, List, ButtonRelease, X, Y, First + 60);
  EXPECT_TRUE(LogHas("option 2\noption 3\n")) << Log();
  Button(Dialog, Place, ButtonPress, List.x - Place.x + X, List.y - Place.y + Y, First + 150);
  Button(Dialog, Place, ButtonRelease, List.x - Place.x + X, List.y - Place.y + Y, First + 210);
  Settle();
  EXPECT_EQ(Log().find("single"), std::string::npos)
      << "the second click reached the list under the dropped one\n"
      << Log();

  Click(Dialog, 150, 10);
  Key(Dialog, XK_Return);
  EXPECT_TRUE(LogHas("ok 0\n")) << Log();
  const ::Window Modeless = WaitFor([&] { return WindowTitled(Peer, "Panelo modeless"); }, 30s);
  ASSERT_NE(Modeless, 0u) << "OK brought up no modeless dialog\n" << Log();
  std::optional<gdi::Surface> Second = RestingPicture(Modeless);
  ASSERT_TRUE(Second.has_value());
  Keep(*Second, "panelo-display-modeless");
  // The main window owns the modeless dialog too: a click in its work area
  // leaves the dialog above it, within reach.
  const ::Window MainWindow = WindowTitled(Peer, "Zynaris");
  ASSERT_NE(MainWindow, 0u);
  EXPECT_EQ(TransientFor(Modeless), MainWindow);
  Click(MainWindow, 400, 400);
  EXPECT_GT(StackingPlace(Modeless), StackingPlace(MainWindow))
      << "a click in the work area hid the modeless dialog behind the main window";
  // Close sits at 21..63 across and 94..119 down.
  Click(Modeless, 42, 106);
  EXPECT_TRUE(LogHas("close 0\n")) << Log();
  const std::string log = Log();
  EXPECT_EQ(log.substr(log.size() >= 8 ? log.size() - 8 : 0), "close 0\n") << log;
}

} // namespace
