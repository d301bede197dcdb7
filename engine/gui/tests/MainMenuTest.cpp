// The main menu: the enabled state of items when their popup opens, the
// commands that ask before they act, the quit path with add-ons, and the
// commands whose dialogs or operations are not built yet.
#include "MainWindowFixture.h"

#include "engine/action/ActionServices.h"
#include "engine/action/MacroRecord.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/WorkArea.h"
#include "platform/win/Help.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Drives the menu by command id and checks which items go grey, which operations run and which
// questions or messages come up. A test puts the fixture's own frame behind the global CurFrame,
// installs the services or operations it needs, then opens a popup or runs a command. Items are
// read after OpenPopupOf, so a test that changes the state opens the popup again before it reads
// them. Entries of the bar itself are read after UpdateMenusForStateChange. Recorder supplies the
// answers to questions and keeps the texts shown.
class MainMenuTest : public MainWindowTest {
protected:
  // Data set readers are registered outside the fixture, so they are freed here; a loader left
  // over from one test would change the state of the Import item in another.
  void TearDown() override {
    FreeDataSetReaders();
    MainWindowTest::TearDown();
  }
  // The current frame, with a data set when WithData.
  void UseFrame(FrameMode_e Mode, Boolean_t WithData) {
    Frame.FrameMode = Mode;
    Frame.DataSet = WithData ? &Data : nullptr;
    // CurFrame points into the fixture, so it is good only while the test object lives. A second
    // call changes the same frame in place and sends no notice of the change.
    CurFrame = &Frame;
  }
  // The result keeps the order of Ids, so it compares directly with an expected list, and an empty
  // result means that none is grey. The caller opens the popup first.
  std::vector<uint32_t> GrayedOf(std::initializer_list<uint32_t> Ids) const {
    std::vector<uint32_t> grayed;
    for (uint32_t id : Ids)
      if (Grayed(id))
        grayed.push_back(id);
    return grayed;
  }
  // The popup item that leads to the popup holding Id.
  bool PopupGrayed(uint32_t Id) const {
    // An entry of the bar that leads to a popup is found by comparing submenu handles, and its
    // state is then read by position.
    win::HMENU holder = PopupWith(Id), bar = Bar();
    for (int pos = 0; pos < win::GetMenuItemCount(bar); pos++)
      if (win::GetSubMenu(bar, pos) == holder)
        return win::GetMenuState(bar, static_cast<win::UINT>(pos), win::MF_BYPOSITION) &
               win::MF_GRAYED;
    // Without this failure the false below would read as an enabled popup.
    ADD_FAILURE() << "no popup of the bar holds " << Id;
    return false;
  }

  Frame_s Frame;
  DataSet_s Data;
};

// Ids in the order in which GrayedOf returns them. The array behind a namespace-scope
// initializer_list lives as long as the list, so the tests can pass it on and copy it.
const std::initializer_list<uint32_t> FieldItems = {3211, 3213, 3214, 3215, 3216, 3217, 3218, 3219,
                                                    3221, 3222, 3223, 3224, 3225, 3226, 3227, 3229,
                                                    3230, 3231, 3232, 3234, 3235, 3236, 3238, 3239};
const std::initializer_list<uint32_t> XYItems = {3241, 3242, 3243, 3244, 3245, 3246, 3247, 3249};

TEST_F(MainMenuTest, WithoutADataSetTheFieldAndXYPopupsAreGrey) {
  UseFrame(Frame_Sketch, false);
  // Any id inside a popup names it: 3211 opens the Field popup and 3241 the XY popup.
  OpenPopupOf(3211);
  OpenPopupOf(3241);
  EXPECT_EQ(GrayedOf(FieldItems), std::vector<uint32_t>(FieldItems));
  EXPECT_EQ(GrayedOf(XYItems), std::vector<uint32_t>(XYItems));
  UpdateMenusForStateChange(StateChange_CompleteReset, 0);
  EXPECT_TRUE(PopupGrayed(3211));
  EXPECT_TRUE(PopupGrayed(3241));

  // A 2D frame with data: the Field popup, not the XY one.
  UseFrame(Frame_TwoD, true);
  // UseFrame only assigns, so the change has to be announced by hand before the bar entries are
  // read.
  UpdateMenusForStateChange(StateChange_DataSetReplaced, 0);
  OpenPopupOf(3211);
  EXPECT_FALSE(PopupGrayed(3211));
  EXPECT_TRUE(PopupGrayed(3241));
  // With data in a 2D frame 3239 alone stays grey. The braces make a vector of one element, not
  // one of 3239 elements.
  EXPECT_EQ(GrayedOf(FieldItems), std::vector<uint32_t>{3239});
}

TEST_F(MainMenuTest, WriteDataFileNeedsDataOrTextOrGeometry) {
  UseFrame(Frame_Sketch, false);
  OpenPopupOf(3158);
  EXPECT_TRUE(Grayed(3158));
  // A default-constructed geometry is enough, as its presence alone enables the item.
  GetFrameAnnotations(CurFrame).Geoms.emplace_back();
  OpenPopupOf(3158);
  EXPECT_FALSE(Grayed(3158));
  // With the geometry gone, the last case rests on the data set alone.
  GetFrameAnnotations(CurFrame).Geoms.clear();
  UseFrame(Frame_TwoD, true);
  OpenPopupOf(3158);
  EXPECT_FALSE(Grayed(3158));
}

TEST_F(MainMenuTest, CreateZoneItemsOfASketchFrame) {
  UseFrame(Frame_Sketch, false);
  OpenPopupOf(3272);
  // Without data the grey items are 3275 to 3277; with a data set the other four turn grey
  // instead.
  EXPECT_EQ(GrayedOf({3272, 3273, 3274, 3275, 3276, 3277, 3278}),
            (std::vector<uint32_t>{3275, 3276, 3277}));
  // A sketch frame with a data set cannot take a line zone.
  UseFrame(Frame_Sketch, true);
  OpenPopupOf(3272);
  EXPECT_EQ(GrayedOf({3272, 3273, 3274, 3278}), (std::vector<uint32_t>{3272, 3273, 3274, 3278}));
}

TEST_F(MainMenuTest, ExtractStreamtracesNeedsStreamtracesBesidesVectorVariables) {
  UseFrame(Frame_TwoD, true);
  int32_t traces = 0;
  MainMenuServices_s services;
  // Held true throughout, so that the number of streamtraces alone decides.
  services.VectorVariablesValid = [] { return Boolean_t(true); };
  // The count is captured by reference and asked for again at each opening, so raising it from 0
  // to 1 needs no new installation of the services.
  services.NumStreamtraces = [&] { return traces; };
  InstallMainMenuServices(services);
  OpenPopupOf(3282);
  EXPECT_TRUE(Grayed(3282));
  traces = 1;
  OpenPopupOf(3282);
  EXPECT_FALSE(Grayed(3282));
}

TEST_F(MainMenuTest, ImportIsGreyUntilAnAddOnRegistersALoader) {
  UseFrame(Frame_Sketch, false);
  // A reader that brings only a conversion function does not count as an import loader, so 3163
  // stays grey after it.
  ASSERT_GE(
      RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr, "dat"), 0);
  OpenPopupOf(3163);
  EXPECT_TRUE(Grayed(3163));
  ASSERT_GE(RegisterDataSetReader(
                nullptr, [](StringList_pa) -> ZynBoolean_t { return 1; }, "Add-on loader", [] {},
                nullptr, nullptr),
            0);
  OpenPopupOf(3163);
  EXPECT_FALSE(Grayed(3163));
}

TEST_F(MainMenuTest, SaveLayoutOfANeverSavedLayoutIsSaveLayoutAs) {
  std::vector<int> ran;
  RegisterMainMenuOperation(5003, [&] { ran.push_back(5003); });
  RegisterMainMenuOperation(5004, [&] { ran.push_back(5004); });
  EXPECT_TRUE(RunMainMenuCommand(3154));
  MainMenuServices_s services;
  services.LayoutFileName = [] { return std::string("plot.lay"); };
  InstallMainMenuServices(services);
  EXPECT_TRUE(RunMainMenuCommand(3154));
  // One command leads to two operations: 5004 while there is no layout name, then 5003 once the
  // service returns one.
  EXPECT_EQ(ran, (std::vector<int>{5004, 5003}));
}

TEST_F(MainMenuTest, AnAddOnThatRefusesTheQuitIsAskedBeforeTheUser) {
  MainMenuServices_s services;
  services.QueryToMopupAddOns = [] { return Boolean_t(false); };
  InstallMainMenuServices(services);
  win::SendMessage(MainWindow, win::WM_COMMAND, 3176, 0);
  // An empty list proves the order: had the user been asked first, a box would be recorded here.
  EXPECT_TRUE(Recorder->Boxes.empty());
  EXPECT_FALSE(QuitPosted);
}

TEST_F(MainMenuTest, CommandsThatAreNotBuiltYetSaySo) {
  UseFrame(Frame_TwoD, true);
  for (uint32_t command : {3158u, 3153u, 3311u})
    EXPECT_TRUE(RunMainMenuCommand(command));
  EXPECT_EQ(Recorder->Texts(),
            (std::vector<std::string>{"Write DataFile is not available in this version of Zynaris.",
                                      "Open Layout is not available in this version of Zynaris.",
                                      "ColorMap is not available in this version of Zynaris."}));
  // True means that the command was handled, even if it only showed its message; 3340 is not
  // handled and gives false.
  EXPECT_FALSE(RunMainMenuCommand(3340));
}

TEST_F(MainMenuTest, WorkspaceViewAndHelpCommandsRun) {
  UseFrame(Frame_Sketch, false);
  InitFactoryGlobalStyle();
  GlobalStyle.Paper = FactoryGlobalStyle.Paper;
  // A region unlike the fitted one, so the values checked below can only come from the command.
  GlobalStyle.Paper.RegionInWorkArea = {2, 2, 3, 3};
  RunMainMenuCommand(3317); // Fit paper: Letter in landscape with a margin
  const Rect_s &view = GlobalStyle.Paper.RegionInWorkArea;
  // The 11 x 8.5 page gets 0.05 on each side: -0.05 to 11.05 across and -0.05 to 8.55 up. The
  // comparison is exact, without a tolerance.
  EXPECT_EQ((std::vector<double>{view.X1, view.Y1, view.X2, view.Y2}),
            (std::vector<double>{-0.05, -0.05, 11.05, 8.55}));
  for (uint32_t command : {3316u, 3320u})
    EXPECT_TRUE(RunMainMenuCommand(command)) << command;
  // Cleared so that the entries indexed below are those of the next three commands, in their
  // order.
  win::ClearHelpRequests();
  for (uint32_t command : {3334u, 3335u, 3336u})
    EXPECT_TRUE(RunMainMenuCommand(command)) << command;
  ASSERT_EQ(win::HelpRequests().size(), 3u);
  EXPECT_EQ(win::HelpRequests()[0].Command, win::HELP_CONTENTS);
  EXPECT_EQ(win::HelpRequests()[1].Data, 1026u);
  EXPECT_EQ(win::HelpRequests()[2].Data, 1027u);
  EXPECT_EQ(Recorder->Texts(), std::vector<std::string>{});
}

// What the maximised view looked like while it was up.
struct MaximizedLook_s {
  std::string Caption;
  Boolean_t Visible = false, MainEnabled = false, Locked = false;
};
// Global because the timer callback is a plain function and has no other way to hand its findings
// to the test.
MaximizedLook_s MaximizedLook;

// Looks at the maximised window once the view is up, then presses a key.
void LookAndPressKey(win::HWND, win::UINT, uintptr_t Id, win::DWORD) {
  // A timer repeats until it is killed. Stopping it first means one look and one key, and no
  // further call after the view has closed.
  win::KillTimer(win::HWND(), Id);
  MaximizedLook.Caption = win::GetWindowTextString(GetMainWnd()->m_maximizedWorkArea);
  MaximizedLook.Visible = win::IsWindowVisible(GetMainWnd()->m_maximizedWorkArea);
  MaximizedLook.MainEnabled = win::IsWindowEnabled(GetMainWnd()->GetSafeHwnd());
  MaximizedLook.Locked = IsZynarisLocked();
  // Posted, not sent, so the key is handled after this callback has returned and the look is
  // complete.
  win::PostMessage(GetMainWnd()->m_maximizedWorkArea, win::WM_KEYDOWN, 'A', 1);
}

TEST_F(MainMenuTest, MaximizeWorkareaShowsThePlotAloneUntilAKeyIsPressed) {
  UseFrame(Frame_Sketch, false);
  GlobalStyle.Paper.ShowRuler = GlobalStyle.Paper.ShowGrid = true;
  std::vector<int> codes;
  // The listener captures nothing; a static pointer lets it reach the local vector.
  static std::vector<int> *Codes = nullptr;
  Codes = &codes;
  AddStateChangeListener([](StateChange_e Code, ArbParam_t) { Codes->push_back(Code); });
  StateChangeServices_s services;
  services.EnableDialogsForModalState = [](StateChange_e Code) {
    // Dialogs are disabled when the modal state begins and enabled again when it ends.
    EnableAllDialogs(Code == StateChange_ModalEnd);
  };
  InstallStateChangeServices(services);
  InstallWorkAreaDrawing();
  MaximizedLook = MaximizedLook_s();
  // Set before the command, which returns only after the view has closed. With no window given,
  // the system chooses the timer id and passes it to the callback.
  win::SetTimer(win::HWND(), 0, 10, LookAndPressKey);
  EXPECT_TRUE(RunMainMenuCommand(3319));
  EXPECT_EQ(MaximizedLook.Caption, "Maximized WorkArea");
  EXPECT_TRUE(MaximizedLook.Visible);
  EXPECT_TRUE(MaximizedLook.MainEnabled);
  EXPECT_TRUE(MaximizedLook.Locked);
  EXPECT_FALSE(GetMainWnd()->m_maximizedWorkArea);
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow));
  EXPECT_FALSE(IsZynarisLocked());
  EXPECT_TRUE(GlobalStyle.Paper.ShowRuler && GlobalStyle.Paper.ShowGrid);
  EXPECT_EQ(codes, (std::vector<int>{StateChange_ModalBegin, StateChange_ModalEnd}));
  EXPECT_EQ(Recorder->Texts(), std::vector<std::string>{});
  ResetPaperView();
  InstallFrameStackServices({});
}

TEST_F(MainMenuTest, QuestionsCancelledDoNothing) {
  std::vector<int> ran;
  RegisterMainMenuOperation(5001, [&] { ran.push_back(5001); });
  // Answers are used in order: the first question is refused and the second accepted, so 5001 runs
  // once for two commands.
  Recorder->Answer({false, true});
  RunMainMenuCommand(3152);
  RunMainMenuCommand(3152);
  EXPECT_EQ(Recorder->Texts(), (std::vector<std::string>(2, "Are you sure you want to clear all "
                                                            "frames?")));
  EXPECT_EQ(ran, std::vector<int>{5001});
}

TEST_F(MainMenuTest, RecordingRefusesASecondRecording) {
  // Setting the flag directly gives the recording state without opening a macro file; it is
  // cleared again before the checks so that it does not reach other tests.
  MacroRecordingActive = true;
  RunMainMenuCommand(3168);
  RunMainMenuCommand(3174);
  MacroRecordingActive = false;
  EXPECT_EQ(Recorder->Texts(),
            (std::vector<std::string>{
                "Need to terminate current recording session before starting a new one.",
                "Not allowed to save configuration file while recording"}));
}

TEST_F(MainMenuTest, AcceleratorsAndCheckItems) {
  // Ctrl+Q is Exit.
  Recorder->Answer({false});
  win::SetKeyState(static_cast<int>(win::VK_CONTROL), true);
  // The key is only queued here, so Ctrl must stay down until PumpPending has translated it into
  // the command.
  win::PostMessage(MainWindow, win::WM_KEYDOWN, 'Q', 1);
  win::PumpPending();
  win::SetKeyState(static_cast<int>(win::VK_CONTROL), false);
  EXPECT_EQ(Recorder->Texts(), std::vector<std::string>{"Are you sure you want to quit?"});
  GlobalStyle.Interface.ShowFrameBordersWhenOff = true;
  OpenPopupOf(3306);
  EXPECT_TRUE(ItemState(3306) & win::MF_CHECKED);
  GlobalStyle.Interface.ShowFrameBordersWhenOff = false;
  OpenPopupOf(3306);
  EXPECT_FALSE(ItemState(3306) & win::MF_CHECKED);
}

} // namespace

namespace {

TEST_F(MainMenuTest, TheRememberedLayoutEndsTheFilePopup) {
  std::vector<std::string> opened;
  MainMenuServices_s services;
  services.OpenLayout = [&](const char *Layout) { opened.push_back(Layout); };
  InstallMainMenuServices(services);
  AddRememberedLayoutItem("/home/user/projects/site1/flow.lay");
  win::HMENU file = PopupWith(3152);
  const int count = win::GetMenuItemCount(file);
  char text[64];
  win::GetMenuString(file, static_cast<win::UINT>(count - 1), text, sizeof text,
                     win::MF_BYPOSITION);
  // The 34-character path is shown as three dots and its last 20 characters.
  EXPECT_STREQ(text, "...jects/site1/flow.lay");
  EXPECT_TRUE(win::GetMenuState(file, static_cast<win::UINT>(count - 2), win::MF_BYPOSITION) &
              win::MF_SEPARATOR);
  // The id is read from the menu, and the service must receive the full path, not the shortened
  // text.
  win::SendMessage(MainWindow, win::WM_COMMAND, win::GetMenuItemID(file, count - 1), 0);
  EXPECT_EQ(opened, std::vector<std::string>{"/home/user/projects/site1/flow.lay"});
}

} // namespace

namespace {

TEST_F(MainMenuTest, QuittingEndsARecordingWithQuit) {
  // Quitting asks the engine to quit, as the start installs it.
  ActionServices_s services = GetActionServices();
  services.RequestQuit = [] { QuitEngine(true); };
  // Only RequestQuit differs from the installed services; the previous set is kept and put back at
  // the end.
  const ActionServices_s before = InstallActionServices(services);
  const std::string path = std::string(std::getenv("TMPDIR")) + "/quit.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  Recorder->Answer({true});
  EXPECT_TRUE(RunMainMenuCommand(3176));
  EXPECT_FALSE(MacroRecordingActive);
  EXPECT_TRUE(QuitPosted);
  // The file is read after the quit has ended the recording, when its last command has been
  // written.
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("$!Quit\n"), std::string::npos) << text;
  ResetMacroRecording();
  InstallActionServices(before);
}

} // namespace
