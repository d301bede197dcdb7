// A quit asked for while zynaris starts in a real window (Xvfb), with the
// opening banner still up, ends the process by itself: a start-up macro's
// $!QUIT with or without a data read before it, an add-on's quit from its
// initialisation (also when it then takes the banner down) and from its
// command with a data read after it. A start whose start-up macro reads data
// and runs an add-on's command under the banner ends by File > Exit and OK.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "TestSupport.h"
#include "ZynarisUnderTest.h"
#include "ZynarisWindowTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quitstart {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for a start on a busy machine; a run that has kept its quit
// ends a few seconds after the banner's three.
constexpr std::chrono::seconds EndLimit{60};

const std::string LoadAddOn = std::string("$!LOADADDON \"") + ZYN_HOST_TEST_ADDON + "\"\n";

class QuitAtStart : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    Folder = zynaristest::FlowResults();
  }
  void TearDown() override {
    if (Peer)
      XCloseDisplay(Peer);
  }

  // zynaris with Arguments in the folder of the flow results, the add-on
  // list AddOnList (none when empty) and the variables Set; its exit status
  // once it ends by itself within EndLimit (the boxes of warnings and
  // errors answered with Enter), none when it does not.
  std::optional<int> Run(const std::vector<std::string> &Arguments, const std::string &AddOnList,
                         const std::vector<std::string> &Set) {
    std::vector<std::string> command{ZYNARIS_EXECUTABLE};
    command.insert(command.end(), Arguments.begin(), Arguments.end());
    testsupport::ChildOptions options = zynaristest::ZynarisOptions(Server.Name(), Folder);
    fs::remove(Folder / "addon.log");
    fs::remove(Folder / "addons.add");
    if (!AddOnList.empty()) {
      std::ofstream(Folder / "addons.add") << "#!MC 750\n" << AddOnList;
      options.Set.push_back("ZYNADDONFILE=" + (Folder / "addons.add").string());
    }
    options.Set.push_back("ZYN_TEST_ADDON_LOG=" + (Folder / "addon.log").string());
    options.Set.insert(options.Set.end(), Set.begin(), Set.end());
    options.Set.push_back(zynaristest::StartedNowVariable());
    testsupport::ChildProcess zynaris(command, options);
    if (!zynaris.Started())
      return std::nullopt;
    std::optional<int> ended;
    const auto until = std::chrono::steady_clock::now() + EndLimit;
    while (!ended && std::chrono::steady_clock::now() < until) {
      displaytest::EnterOnWindowsTitled(Peer, {"Warning", "Error"});
      ended = zynaris.WaitForExit(1s);
    }
    Output = zynaris.Output();
    return ended;
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  fs::path Folder;
  std::string Output;
};

TEST_F(QuitAtStart, QuitAskedForUnderTheBannerEndsTheProcess) {
  const struct {
    const char *Name;
    const char *Macro; // the start-up macro, none when empty
    std::string AddOnList;
    std::vector<std::string> Set;
    const char *AddOnLines; // in the add-on's log, in this order
  } cases[] = {
      {"macro quit", "$!QUIT\n", "", {}, ""},
      {"macro quit after a data read", "$!READDATASET '\"head.plt\"'\n$!QUIT\n", "", {}, ""},
      // The macro goes on to its end after the quit.
      {"add-on command quit, then a data read",
       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'quit'\n$!READDATASET '\"head.plt\"'\n"
       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'ping'\n",
       LoadAddOn,
       {},
       "quit 1\ncommand-ping 0\nexit 0\n"},
      {"add-on quit in its initialisation",
       "",
       LoadAddOn,
       {"ZYN_TEST_QUIT_AT_INIT=1"},
       "callback-added 1\ninit-quit 1\n"},
      {"add-on quit in its initialisation, then the banner taken down",
       "",
       LoadAddOn,
       {"ZYN_TEST_QUIT_AT_INIT=1", "ZYN_TEST_DROP_BANNER=1"},
       "init-quit 1\nbanner-waited 1\nbanner-waited-again 0\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> arguments{"head.plt"};
    if (*c.Macro) {
      std::ofstream(Folder / "start.mcr") << "#!MC 750\n" << c.Macro;
      arguments = {"-p", "start.mcr"};
    }
    EXPECT_EQ(Run(arguments, c.AddOnList, c.Set), std::optional<int>(0))
        << "(none: the run did not end by itself)\n"
        << Output;
    const std::string log = testsupport::ReadFile(Folder / "addon.log");
    EXPECT_NE(log.find(c.AddOnLines), std::string::npos) << log;
    // The add-on, when there was one, was unloaded at the end of the run.
    if (!c.AddOnList.empty()) {
      EXPECT_EQ(log.substr(log.size() - std::min<size_t>(log.size(), 7)), "exit 0\n") << log;
    }
  }
}

// The start-up macro reads data and runs an add-on's command while the
// banner is up; afterwards File > Exit and OK end the process.
class ExitAfterStartUpMacro : public zynaristest::ZynarisWindowTest {
protected:
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "start.mcr"}; }
  void PrepareFolder(const fs::path &Folder) override {
    std::ofstream(Folder / "start.mcr")
        << "#!MC 750\n$!READDATASET '\"head.plt\"'\n"
        << LoadAddOn << "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'ping'\n";
  }
};

TEST_F(ExitAfterStartUpMacro, FileExitAndOkEndTheProcess) {
  ChooseFromMenu({XK_f, XK_x});
  const ::Window Question = Shown("Question");
  ASSERT_NE(Question, 0u) << "File > Exit did not ask to quit";
  std::optional<int> ended;
  for (int Try = 0; Try < 20 && !ended; ++Try) {
    if (::Window Asked = displaytest::WindowTitled(Peer, "Question"))
      displaytest::SendKey(Peer, Asked, XK_Return);
    ended = Zynaris->WaitForExit(1s);
  }
  EXPECT_EQ(ended, std::optional<int>(0)) << Zynaris->Output();
}

} // namespace quitstart
