// An add-on's Tools item on the engine's main window, chosen as a user
// would while a macro is recorded: the open Tools menu shows the item
// (screenshots/addon-tools-menu.png in the build folder), choosing it runs
// the add-on's callback, which records its command, and playing the
// recorded macro hands that command to the add-on's command callback.
#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/MacroRecord.h"
#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/AddOnServices.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/macro/MacroInterpreter.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace addon_tools_item_test {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// The popup whose first command is the Quick Macro Panel: "&Tools".
constexpr uint32_t QuickMacroPanelCommand = 3325;

win::RECT ItemRect(win::HWND Window, win::HMENU Menu, win::UINT Position) {
  win::RECT r{};
  EXPECT_TRUE(win::GetMenuItemRect(Window, Menu, Position, &r)) << "item " << Position;
  return r;
}

// A mouse message at the middle of a screen rectangle, to the menu loop.
void PostAt(win::HWND Loop, win::UINT Message, const win::RECT &Item) {
  const win::LPARAM where = win::MAKELPARAM(static_cast<unsigned>((Item.left + Item.right) / 2),
                                            static_cast<unsigned>((Item.top + Item.bottom) / 2));
  win::PostMessage(Loop, Message, Message == win::WM_LBUTTONUP ? 0 : win::MK_LBUTTON, where);
}

class AddOnToolsItemTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char pattern[] = "/tmp/zyn_addontools_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
    os::SetEnv("ZYN_TEST_ADDON_LOG", (Dir / "addon.log").c_str());
    InstallActionLayer();
    InstallAddOnServices();
    InitAddOnLists();
  }
  void TearDown() override {
    FreeAddOnLists();
    os::UnsetEnv("ZYN_TEST_ADDON_LOG");
    fs::remove_all(Dir);
    MainWindowTest::TearDown();
  }

  fs::path Dir;
};

TEST_F(AddOnToolsItemTest, ChosenItemIsRecordedAndTheReplayRunsTheAddOnsCommand) {
  ASSERT_TRUE(
      LoadAndInitAddOn(ZYN_TEST_ADDON_DIR "/libregisteringaddon", nullptr, LibraryType_V7X));
  EXPECT_TRUE(Recorder->Texts().empty()) << Recorder->Texts().front();
  win::HWND window = Main->GetSafeHwnd();
  win::HMENU tools = PopupWith(QuickMacroPanelCommand);
  const win::UINT last = win::UINT(win::GetMenuItemCount(tools) - 1);
  char text[128] = {};
  win::GetMenuString(tools, last, text, sizeof text, win::MF_BYPOSITION);
  EXPECT_STREQ(text, "Test Add-On &Ping");

  const fs::path recorded = Dir / "recorded.mcr";
  ASSERT_TRUE(StartMacroRecording(recorded.c_str()));
  bool shown = false;
  Session->OnModal([&](win::testing::Driver &Loop) {
    win::HWND menuWindow = win::MenuWindowOf(tools);
    ASSERT_TRUE(menuWindow);
    shown = win::IsWindowVisible(menuWindow);
    win::testing::Driver(menuWindow).Screenshot("addon-tools-menu");
    const win::RECT item = ItemRect(window, tools, last);
    PostAt(Loop.Window(), win::WM_MOUSEMOVE, item);
    PostAt(Loop.Window(), win::WM_LBUTTONUP, item);
  });
  win::HMENU bar = Bar();
  win::UINT toolsPlace = 0;
  while (win::GetSubMenu(bar, int(toolsPlace)) != tools)
    ++toolsPlace;
  const win::RECT title = ItemRect(window, bar, toolsPlace);
  win::PostMessage(
      window, win::WM_NCLBUTTONDOWN, win::HTMENU,
      win::MAKELPARAM(static_cast<unsigned>(title.left + 3), static_cast<unsigned>(title.top + 3)));
  win::PumpPending();
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_TRUE(shown) << "the Tools menu did not open";

  const std::string macro = ReadFile(recorded);
  EXPECT_NE(macro.find("$!ADDONCOMMAND \n  ADDONID = \"TestAddOn\"\n  COMMAND = \"ping\"\n"),
            std::string::npos)
      << macro;
  EXPECT_EQ(ReadFile(Dir / "addon.log"),
            "start 0\ninit-lock-count 1\nmenu-added 1\ncallback-added 1\nmenu-chosen 0\n");

  EXPECT_TRUE(ProcessMacroFile(recorded.c_str(), false)) << macro;
  EXPECT_TRUE(Recorder->Texts().empty()) << Recorder->Texts().front();
  EXPECT_EQ(ReadFile(Dir / "addon.log"), "start 0\ninit-lock-count 1\nmenu-added 1\n"
                                         "callback-added 1\nmenu-chosen 0\ncommand-ping 0\n");
}

} // namespace
} // namespace addon_tools_item_test
