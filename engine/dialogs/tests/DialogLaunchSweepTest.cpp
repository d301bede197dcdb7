// Every dialog of the launcher registry launched as the menus, the sidebar
// and the pick details launch it, by its number and with no caller's
// request, in a sketch, 2D, 3D and XY frame; and every dialog kind of
// $!LAUNCHDIALOG (the add-on and automation exports reach the same entry).
// Each opens (its window is up, or a modal one ran and is closed by
// Cancel) and is closed, or is refused with a message: a launch that opens
// nothing and says nothing fails; none takes the engine down or keeps a
// lock. A question's dialog (112 to 120) opens only for the question
// asked: alone it says it is not available. The main menu's own commands
// are swept by CommandSweepTest.
#include "EngineDialogFixture.h"

#include "engine/data/Lock.h"
#include "engine/dialogs/pattern/DialogTable.h"

#include <set>
#include <string>
#include <vector>

namespace {

class DialogLaunchSweepTest : public EngineDialogTest {
protected:
  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // The numbers of the dialogs whose windows are up.
  static std::set<int32_t> UpDialogs() {
    std::set<int32_t> up;
    for (int32_t number = 1; number <= DialogRegistrySize; ++number)
      if (DlgIsUp(MakeControlId(static_cast<uint32_t>(number), 0, 0)))
        up.insert(number);
    return up;
  }

  // What a launch did: the dialogs it brought up (Before were up already)
  // or ran modally, and its messages; a launch that did neither fails.
  // The dialogs it brought up are returned.
  std::set<int32_t> ExpectOpenedOrRefused(const std::set<int32_t> &Before, bool RanModally) {
    std::set<int32_t> opened;
    for (int32_t number : UpDialogs())
      if (!Before.count(number))
        opened.insert(number);
    EXPECT_TRUE(!opened.empty() || RanModally || !BoxTexts().empty())
        << "it opened nothing and said nothing";
    return opened;
  }
};

TEST_F(DialogLaunchSweepTest, EveryDialogOpensOrRefusesWithoutARequest) {
  const std::string setups[] = {
      "$!FRAMEMODE = SKETCH\n",
      "$!FRAMEMODE = TWOD\n",
      "$!FRAMEMODE = THREED\n",
      "$!FRAMEMODE = XY\n",
  };
  const ControlId_t main = MakeControlId(MainWindowDialogNumber, 0, 0);
  int launched = 0;
  for (const std::string &setup : setups) {
    SCOPED_TRACE(setup);
    Run(setup);
    for (int32_t number = 1; number <= DialogRegistrySize; ++number) {
      const DialogLauncher_pf launcher = FindDialogLauncher(number);
      if (!launcher)
        continue;
      SCOPED_TRACE("dialog " + std::to_string(number));
      const DialogTableRow_s *row = FindDialogTableRow(number);
      const DialogMode_e mode = row ? row->Mode : DialogMode_Modeless;
      const ControlId_t id = MakeControlId(static_cast<uint32_t>(number), 0, 0);
      const int32_t lock = LockCount;
      Recorder->Boxes.clear();
      const std::set<int32_t> before = UpDialogs();
      bool ranModally = false;
      if (mode == DialogMode_Modal)
        Session->OnModal([&ranModally](win::testing::Driver &D) {
          ranModally = true;
          D.PressKey(win::VK_ESCAPE);
        });
      DlgLaunch(main, id, launcher, mode);
      win::PumpPending();
      win::ClearModalHandlers();
      const std::set<int32_t> opened = ExpectOpenedOrRefused(before, ranModally);
      ++launched;
      if (number >= 112 && number <= 120 && row) {
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(row->Caption) +
                                                       " is not available in this version of "
                                                       "Zynaris."});
      }
      CloseDialog(number);
      for (int32_t other : opened)
        CloseDialog(other);
      EXPECT_EQ(LockCount, lock) << "a lock kept";
    }
    for (const char *kind : {"COLORMAP", "EQUATION", "MACROVIEWER", "PLOTATTRIBUTES", "QUICKEDIT",
                             "QUICKMACROPANEL"}) {
      SCOPED_TRACE(kind);
      const int32_t lock = LockCount;
      Recorder->Boxes.clear();
      const std::set<int32_t> before = UpDialogs();
      WriteText(Root / "launch.mcr", "#!MC 750\n$!LAUNCHDIALOG " + std::string(kind) + "\n");
      Action_RunMacro((Root / "launch.mcr").string().c_str());
      win::PumpPending();
      const std::set<int32_t> opened = ExpectOpenedOrRefused(before, false);
      WriteText(Root / "drop.mcr", "#!MC 750\n$!DROPDIALOG " + std::string(kind) + "\n");
      Action_RunMacro((Root / "drop.mcr").string().c_str());
      win::PumpPending();
      EXPECT_EQ(LockCount, lock) << "a lock kept";
      // A macro run while the Macro Viewer is up waits in the viewer for
      // the user's step: the viewer is closed as a user closes it.
      for (int32_t number : opened)
        CloseDialog(number);
    }
  }
  EXPECT_GT(launched, 100);
}

} // namespace
