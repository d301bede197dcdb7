// A dialog built by an add-on, in a real window: zynaris on a private X
// server plays a macro that loads panelo and the C test add-on and
// launches its modal dialog. A click on the toggle and Enter in the text
// field, sent through the X server, reach the add-on, whose OK callback
// takes the modal dialog down and brings up the modeless one; a click on
// its Close ends the add-on's log. Pictures of both dialogs go to
// ${ZYN_BUILD_DIR}/screenshots (panelo-display-controls.png,
// panelo-display-modeless.png). GoogleTest before Xlib.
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

  // Waits until the add-on's log holds Text.
  bool LogHas(const std::string &Text) {
    for (int i = 0; i < 100; ++i) {
      if (Log().find(Text) != std::string::npos)
        return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  fs::path Root;
};

TEST_F(PaneloDisplayTest, TheAddOnsDialogsShowAndTheUsersInputReachesItsCallbacks) {
  const ::Window Dialog = WaitFor([&] { return WindowTitled(Peer, "Panelo controls"); }, 60s);
  ASSERT_NE(Dialog, 0u) << "the add-on's dialog did not show";
  std::optional<gdi::Surface> Shown = RestingPicture(Dialog);
  ASSERT_TRUE(Shown.has_value());
  Keep(*Shown, "panelo-display-controls");
  // The toggle at 6, 28 (89 x 21 pixels); the text field at 89, 0.
  Click(Dialog, 20, 38);
  EXPECT_TRUE(LogHas("toggle 1\n")) << Log();
  Click(Dialog, 150, 10);
  Key(Dialog, XK_Return);
  EXPECT_TRUE(LogHas("ok 0\n")) << Log();
  const ::Window Modeless = WaitFor([&] { return WindowTitled(Peer, "Panelo modeless"); }, 30s);
  ASSERT_NE(Modeless, 0u) << "OK brought up no modeless dialog\n" << Log();
  std::optional<gdi::Surface> Second = RestingPicture(Modeless);
  ASSERT_TRUE(Second.has_value());
  Keep(*Second, "panelo-display-modeless");
  // Close sits at 21..63 across and 94..119 down.
  Click(Modeless, 42, 106);
  EXPECT_TRUE(LogHas("close 0\n")) << Log();
  const std::string log = Log();
  EXPECT_EQ(log.substr(log.size() >= 8 ? log.size() - 8 : 0), "close 0\n") << log;
}

} // namespace
