// The automation object's own box in a real window: zynaris on a private X
// server loads the tests' automation add-on, whose init adds a Tools item; with
// a recording started from File > Macro > Record..., choosing the item
// records a raw command through "Zynaris.Application", which confirms it
// with a box titled with the component's name. A picture of the box goes to
// ${ZYN_BUILD_DIR}/screenshots (zynax-display-command-returned.png).
// GoogleTest before Xlib.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace automationdisplay {

namespace fs = std::filesystem;
using namespace displaytest;

class AutomationDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  fs::path RunFolder() override {
    const fs::path folder = fs::path(std::getenv("TMPDIR")) / "automation";
    fs::create_directories(folder);
    return folder;
  }
  void PrepareFolder(const fs::path &Folder) override {
    // The component and the client are registered in the key store the
    // engine reads (the test's own settings folder).
    for (const char *module : {ZYNAX_SERVER_MODULE, ZYNAX_CLIENT_MODULE})
      ASSERT_EQ(testsupport::RunChild({ZYNREGSVR_EXECUTABLE, module}, {}, std::chrono::minutes(1)),
                0)
          << module;
    setenv("ZYN_TEST_ADDON_LOG", (Folder / "client.log").c_str(), 1);
    setenv("ZYN_TEST_CLIENT_MENU", "1", 1);
    Log = Folder / "client.log";
    std::ofstream(Folder / "client.mcr")
        << "#!MC 750\n$!LOADADDON \"ZynTest.Client\" ADDONSTYLE = V7ACTIVEX\n"
        << AfterLoad;
  }
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "client.mcr"}; }
  void TearDown() override {
    ZynarisWindowTest::TearDown();
    unsetenv("ZYN_TEST_ADDON_LOG");
    unsetenv("ZYN_TEST_CLIENT_MENU");
  }

  // What the client wrote of its calls.
  std::string ClientLog() const { return testsupport::ReadFile(Log.string()); }

  fs::path Log;
  // The start-up macro's lines after the add-on is loaded.
  std::string AfterLoad;
};

TEST_F(AutomationDisplayTest, RawCommandBoxIsTitledWithTheComponentsName) {
  const ::Window Record = OpenFromMenu({XK_f, XK_m, XK_r}, "Write Macro File");
  ASSERT_NE(Record, 0u) << "Record... showed no file dialog";
  for (KeySym key : {XK_r, XK_e, XK_c, XK_period, XK_m, XK_c, XK_r, XK_Return})
    Key(Record, key);
  ASSERT_NE(Shown("Macro Recorder"), 0u) << "the recording did not start";

  ChooseFromMenu({XK_t, XK_w});
  const ::Window Box = Shown("LibZynAX");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << "the box is titled Error";
  ASSERT_NE(Box, 0u) << "no box titled with the component's name\n" << ClientLog();
  KeepResting(Box, "zynax-display-command-returned");
  Key(Box, XK_Return);
  EXPECT_TRUE(Closed("LibZynAX"));
}

// A command for the add-on right after the line that loads it, in the
// start-up macro of a real window, reaches the add-on: the client writes
// its data file and logs the last of its calls.
class AutomationStartMacroTest : public AutomationDisplayTest {
protected:
  void PrepareFolder(const fs::path &Folder) override {
    AfterLoad = "$!ADDONCOMMAND ADDONID = 'ZynTestClient' COMMAND = 'write'\n";
    fs::remove(Folder / "client.plt");
    fs::remove(Folder / "client.log");
    AutomationDisplayTest::PrepareFolder(Folder);
  }
};

TEST_F(AutomationStartMacroTest, ACommandRightAfterTheLoadReachesTheAddOn) {
  const bool Written = WaitFor(
      [&] {
        return ClientLog().find("ZynUtilStringListAlloc refused") != std::string::npos ? Main : 0;
      },
      std::chrono::seconds(30));
  EXPECT_TRUE(Written) << "the command did not reach the add-on\n" << ClientLog();
  EXPECT_TRUE(fs::exists(RunFolder() / "client.plt"));
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
}

} // namespace automationdisplay
} // namespace
