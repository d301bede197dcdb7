// Every command of the main window's menus, chosen in the engine with all
// its dialog families installed: each one has its operation, so none tells
// the user that it is not available in this version.
#include "EngineDialogFixture.h"

#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/ExportDialog.h"
#include "engine/dialogs/files/LayoutCommands.h"
#include "engine/dialogs/files/OutputFileDialogs.h"
#include "engine/dialogs/files/PreferenceDialogs.h"
#include "engine/dialogs/files/PrintDialogs.h"
#include "engine/dialogs/files/ReadDataOptsSheet.h"
#include "engine/dialogs/files/WriteDataDialog.h"
#include "engine/dialogs/macro/MacroRecording.h"
#include "engine/dialogs/macro/MacroViewer.h"
#include "engine/dialogs/macro/QuickMacroPanel.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/MainMenuCommands.h"
#include "engine/gui/Sidebar.h"
#include "engine/render/ColorMaps.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace menucmdtest {

class MenuCommandsTest : public EngineDialogTest {
protected:
  // The families' state that the commands' dialogs leave behind.
  void TearDown() override {
    ResetDataLoadDialogs();
    ResetExportDialog();
    ResetLayoutCommands();
    ResetLayoutFiles();
    ResetOutputFileDialogs();
    ResetPreferenceDialogs();
    ResetPrintDialogs();
    ResetReadDataOptsSheet();
    ResetWriteDataDialog();
    ResetMacroDialogs();
    ResetMacroViewer();
    ResetQuickMacroPanel();
    ResetStyleDialogs();
    ResetTrueColorWarning();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // The command ids of Menu and of its popups, in menu order.
  static void CollectCommands(win::HMENU Menu, std::vector<unsigned> *Ids) {
    for (int pos = 0; pos < win::GetMenuItemCount(Menu); pos++) {
      if (win::HMENU popup = win::GetSubMenu(Menu, pos)) {
        CollectCommands(popup, Ids);
        continue;
      }
      const win::UINT id = win::GetMenuItemID(Menu, pos);
      if (id != 0 && id != static_cast<win::UINT>(-1))
        Ids->push_back(id);
    }
  }

  // The dialogs a command left up are dropped, as their Close does, so
  // that none keeps its working copy into another test.
  static void DropOpenedDialogs() {
    for (uint32_t number = 2; number < 400; number++)
      if (number != SidebarDialogNumber && DlgIsUp(MakeControlId(number, 0, 0)))
        DlgDrop(MakeControlId(number, 0, 0));
  }

  // A modal dialog that a command opens is cancelled as a user would.
  static void CancelModal(win::testing::Driver &D) { D.Click(win::IDCANCEL); }

  // The maximised work area waits for a key, which the timer gives it.
  static void PressEscape(win::HWND, win::UINT, uintptr_t Id, win::DWORD) {
    win::KillTimer(win::HWND(), Id);
    win::PostMessage(win::GetActiveWindow(), win::WM_KEYDOWN, win::VK_ESCAPE, 1);
  }
};

TEST_F(MenuCommandsTest, EveryMenuCommandHasItsOperation) {
  Run("$!FRAMEMODE = THREED\n");
  std::vector<unsigned> ids;
  CollectCommands(win::GetMenu(MainWindow), &ids);
  ASSERT_EQ(ids.size(), std::size(MenuCommands));
  ASSERT_NE(std::find(ids.begin(), ids.end(), 3208u), ids.end()) << "3D Axis Reset";
  // The commands that clear the page or end the engine come last.
  for (unsigned last : {3152u, 3308u, 3176u}) {
    auto at = std::find(ids.begin(), ids.end(), last);
    ASSERT_NE(at, ids.end()) << last;
    ids.erase(at);
    ids.push_back(last);
  }
  for (unsigned id : ids) {
    SCOPED_TRACE(testing::Message() << "command " << id);
    // Every question is answered OK, except the one before quitting.
    if (id == 3176u)
      Recorder->Answer({false});
    for (int nested = 0; nested < 3; nested++)
      Session->OnModal(CancelModal);
    const uintptr_t timer = id == 3319u ? win::SetTimer(win::HWND(), 0, 10, PressEscape) : 0;
    win::SendMessage(MainWindow, win::WM_COMMAND, id, 0);
    win::ClearModalHandlers();
    if (timer)
      win::KillTimer(win::HWND(), timer);
    DropOpenedDialogs();
    for (const std::string &text : BoxTexts())
      EXPECT_EQ(text.find("not available"), std::string::npos) << text;
    Recorder->Boxes.clear();
  }
}

TEST_F(MenuCommandsTest, ThreeDAxisResetAsksAndFitsTheAxesToTheData) {
  Run("$!FRAMEMODE = THREED\n"
      "$!THREEDAXIS XDETAIL{RANGEMIN = -100 RANGEMAX = 500}\n");
  const AxisDetail_s &x = CurFrame->ThreeDAxes.XDetail[0];
  ASSERT_EQ(x.RangeMax, 500.0);
  Recorder->Answer({false});
  win::SendMessage(MainWindow, win::WM_COMMAND, 3208, 0);
  EXPECT_EQ(x.RangeMax, 500.0) << "Cancel leaves the axes";
  const win::HWND redraw = DlgIdToWindow(MakeControlId(SidebarDialogNumber, 0, 3366));
  ASSERT_NE(redraw, nullptr);
  ASSERT_TRUE(win::IsWindowEnabled(redraw)) << "the axis change waits for a redraw";
  win::SendMessage(MainWindow, win::WM_COMMAND, 3208, 0);
  // X runs from 0 to 2: the axis takes it with a small margin.
  EXPECT_GT(x.RangeMin, -1.0);
  EXPECT_LT(x.RangeMax, 3.0);
  EXPECT_FALSE(win::IsWindowEnabled(redraw)) << "the reset has drawn the frame: nothing waits";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Are you sure you want to Reset the 3D-Axes?",
                                                  "Are you sure you want to Reset the 3D-Axes?"}));
}

} // namespace menucmdtest
