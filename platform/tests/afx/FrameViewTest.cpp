// Tests of the single-document framework under the headless display: the
// template makes document, frame and view; bars are laid out around the
// view; commands go view, view's route, frame, application; update handlers
// gray menu items and tool-bar buttons; the view paints and prints through
// OnPrepareDC and OnDraw; closing the frame ends the message loop.
#include "AfxTestSupport.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/print/Print.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Menu.h"
#include "platform/win/TestDriver.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace afx;

namespace {

// The menu, the string and the document template share this id, so it must be the same in
// FrameModule and InitInstance.
constexpr int IdFrame = 128;
constexpr int IdPalette = 168;
constexpr win::UINT IdViewCommand = 32837;
constexpr win::UINT IdFrameCommand = 32809;
constexpr win::UINT IdPaletteButton = 32886;

win::HINSTANCE FrameModule() {
  win::ResourceTable Table;
  win::MenuTemplate Menu;
  win::MenuItemTemplate File{"&File", 0, 0, {}};
  // One item for each handler: the view's, the frame's and the application's.
  File.Popup = {{"&Analyze", IdViewCommand, 0, {}},
                {"&Units", IdFrameCommand, 0, {}},
                {"&About", ID_APP_ABOUT, 0, {}}};
  Menu.Items = {File};
  Table.Menus[IdFrame] = Menu;
  // The fields are separated by newlines; the first one becomes the frame's title.
  Table.Strings[IdFrame] = "Test Program\n\nTEST";
  win::DialogTemplate Palette;
  Palette.Cx = 60;
  Palette.Cy = 100;
  Palette.Items.push_back(
      win::DialogItem(IdPaletteButton, "Button", "OK", win::BS_PUSHBUTTON, 5, 5, 40, 14));
  Table.Dialogs[IdPalette] = Palette;
  win::HINSTANCE Handle = win::RegisterResources("frame_test", std::move(Table));
  // Later lookups go to this module, so it has to be set before InitInstance creates the frame and
  // its bars.
  AfxSetResourceHandle(Handle);
  return Handle;
}

class TestDoc : public CDocument {};

class TestView : public CView {
public:
  TestView() {
    OnCommandId(IdViewCommand, [this] { Log.push_back("view"); });
    // The handler reads Enabled each time it runs, so a test can switch the command off by
    // changing the member.
    OnUpdateCommandUI(IdViewCommand, [this](CCmdUI *Ui) { Ui->Enable(Enabled); });
  }
  void OnPrepareDC(CDC *pDC, CPrintInfo *) override { pDC->SetMapMode(1); }
  void OnDraw(CDC *pDC) override {
    ++Draws;
    const gdi::HBRUSH Red = gdi::CreateSolidBrush(0x0000FF);
    // The right and bottom edges are left out, so the square covers 10 to 29 both ways and
    // includes the pixel (15, 15) read by the paint test.
    const gdi::RECT R{10, 10, 30, 30};
    gdi::FillRect(pDC->GetSafeHdc(), &R, Red);
    // Each draw makes its own brush, which has to be released here or every paint would leave one
    // behind.
    gdi::DeleteObject(Red);
    pDC->TextOut(40, 10, "map");
  }
  bool Enabled = true;
  int Draws = 0;
  std::vector<std::string> Log;
};

class TestFrame : public CFrameWnd {
public:
  TestFrame() {
    OnCommandId(IdFrameCommand, [this] { Log.push_back("frame"); });
  }
  int OnCreate() override {
    // The bars are children of the frame and need its m_hWnd, which is why they are made here and
    // not in the constructor. The first one that fails skips the rest, and -1 reports the failure.
    if (!Tools.Create(m_hWnd, AFX_IDW_TOOLBAR, {ID_FILE_NEW, 0, IdViewCommand}) ||
        !Status.Create(m_hWnd, AFX_IDW_STATUS_BAR, {ID_SEPARATOR, ID_INDICATOR_CAPS}) ||
        !Palette.Create(m_hWnd, IdPalette, BarAlign::Left, 101))
      return -1;
    AddControlBar(&Tools);
    AddControlBar(&Status);
    AddControlBar(&Palette);
    // The palette's template sets no visible style, so it is shown by hand.
    win::ShowWindow(Palette.m_hWnd, win::SW_SHOW);
    return 0;
  }
  CToolBar Tools;
  CStatusBar Status;
  CDialogBar Palette;
  std::vector<std::string> Log;
};

class TestApp : public CWinApp {
public:
  TestApp() : CWinApp("Test") {
    OnCommandId(ID_APP_ABOUT, [this] { ++Abouts; });
  }
  bool InitInstance() override {
    // The template only keeps these functions; OnFileNew below leads to the document, frame and
    // view being made.
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IdFrame, [] { return std::make_unique<TestDoc>(); },
        [] { return std::make_unique<TestFrame>(); },
        [this](CFrameWnd &Frame, CDocument &) {
          auto View = std::make_unique<TestView>();
          if (!View->Create(&Frame))
            return std::unique_ptr<CView>();
          // What the view does not handle goes to DocCommands before it reaches the frame.
          View->SetRouteTarget(&DocCommands);
          return std::unique_ptr<CView>(std::move(View));
        }));
    return OnFileNew();
  }
  CCmdTarget DocCommands;
  int Abouts = 0;
  // The casts hold because the template makes no other frame or view type. Both accessors need a
  // successful InitInstance first.
  TestFrame &Frame() { return *static_cast<TestFrame *>(m_pMainWnd); }
  TestView &View() { return *static_cast<TestView *>(GetDocTemplate()->GetView()); }
};

class FrameViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The menu, title and palette must be registered before InitInstance looks for them.
    FrameModule();
    ASSERT_TRUE(App.InitInstance());
  }
  // Members are built in order and destroyed in reverse, so the headless session is there before
  // App and outlives its windows.
  win::testing::HeadlessSession Session;
  TestApp App;
};

TEST_F(FrameViewTest, BarsSurroundTheView) {
  TestFrame &Frame = App.Frame();
  EXPECT_EQ(Frame.GetWindowText(), "Test Program");
  win::RECT Client, View, Tools, Status, Palette;
  Frame.GetClientRect(&Client);
  // Window rectangles are all in screen coordinates, so their edges can be compared directly.
  win::GetWindowRect(App.View().m_hWnd, &View);
  win::GetWindowRect(Frame.Tools.m_hWnd, &Tools);
  win::GetWindowRect(Frame.Status.m_hWnd, &Status);
  win::GetWindowRect(Frame.Palette.m_hWnd, &Palette);
  EXPECT_EQ(View.top, Tools.bottom);
  EXPECT_EQ(View.bottom, Status.top);
  EXPECT_EQ(View.left, Palette.right);
  // The bars and the view together fill the client height. Client.top is 0, so Client.bottom is
  // that height.
  EXPECT_EQ(Status.bottom - Tools.top, Client.bottom);

  // Hiding the palette gives its room to the view.
  Frame.ShowControlBar(&Frame.Palette, false);
  win::GetWindowRect(App.View().m_hWnd, &View);
  // Palette still holds the rectangle read before hiding, so the view now starts where the palette
  // did.
  EXPECT_EQ(View.left, Palette.left);
  // The standard View commands switch the tool bar and status bar.
  Frame.SendCommand(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(Frame.Status.IsVisible());
}

// The status bar has a pane per indicator: the first stretches with the
// frame, the others keep their width at the right end, and each keeps its
// own text.
TEST_F(FrameViewTest, StatusBarPanesKeepTheirTextsAndFollowTheWidth) {
  TestFrame &Frame = App.Frame();
  // Two widths show that the panes are laid out again when the frame is resized.
  for (int Width : {640, 500}) {
    win::MoveWindow(Frame.m_hWnd, 0, 0, Width, 400, true);
    win::RECT Bar;
    win::GetClientRect(Frame.Status.m_hWnd, &Bar);
    int Edges[2] = {};
    ASSERT_EQ(win::SendMessage(Frame.Status.m_hWnd, win::SB_GETPARTS, 2,
                               reinterpret_cast<win::LPARAM>(Edges)),
              2);
    // -1 means that the last pane runs to the right end of the bar.
    EXPECT_EQ(Edges[1], -1);
    // The first pane takes what is left: in a bar 600 wide it would end at 550.
    EXPECT_EQ(Edges[0], Bar.right - 50) << "the indicator pane and its gap at the right end";
  }
  EXPECT_TRUE(Frame.Status.SetPaneText(0, "Ready"));
  EXPECT_TRUE(Frame.Status.SetPaneText(1, "CAP"));
  // There are two panes, so index 2 is refused.
  EXPECT_FALSE(Frame.Status.SetPaneText(2, "none"));
  EXPECT_EQ(Frame.Status.GetPaneText(0), "Ready");
  EXPECT_EQ(Frame.Status.GetPaneText(1), "CAP");
}

TEST_F(FrameViewTest, CommandsFollowTheRouteAndItsUpdateHandlers) {
  TestFrame &Frame = App.Frame();
  int DocCalls = 0;
  // The frame has a handler for this command too. DocCommands comes earlier on the route, so
  // DocCalls rises and the frame's log stays empty.
  App.DocCommands.OnCommandId(IdFrameCommand, [&] { ++DocCalls; });
  Frame.SendCommand(IdViewCommand);
  Frame.SendCommand(IdFrameCommand); // the document's route comes first
  Frame.SendCommand(ID_APP_ABOUT);
  EXPECT_EQ(App.View().Log, (std::vector<std::string>{"view"}));
  EXPECT_EQ(DocCalls, 1);
  EXPECT_TRUE(Frame.Log.empty());
  EXPECT_EQ(App.Abouts, 1);

  // A disabled command grays its button and menu item and does nothing.
  App.View().Enabled = false;
  // The tool bar picks up the new state while messages are pumped, not at the moment Enabled
  // changes.
  win::PumpPending();
  EXPECT_FALSE(Frame.Tools.IsButtonEnabled(IdViewCommand));
  EXPECT_TRUE(Frame.Tools.IsButtonEnabled(ID_FILE_NEW));
  EXPECT_FALSE(Frame.SendCommand(IdViewCommand));
  const win::HMENU Popup = win::GetSubMenu(Frame.GetMenu(), 0);
  // Menu items are updated when their popup is about to open, so that message is sent here in
  // place of opening the menu.
  win::SendMessage(Frame.m_hWnd, win::WM_INITMENUPOPUP, static_cast<win::WPARAM>(Popup.Id), 0);
  EXPECT_TRUE(win::GetMenuState(Popup, IdViewCommand, win::MF_BYCOMMAND) & win::MF_GRAYED);
  // The one entry is from the first SendCommand, before the command was disabled.
  EXPECT_EQ(App.View().Log.size(), 1u);

  // A palette button is a command of the frame's route.
  int PaletteClicks = 0;
  Frame.OnCommandId(IdPaletteButton, [&] { ++PaletteClicks; });
  // The message goes to the palette's window, not the frame's, so the count also shows that the
  // bar passes its commands on.
  win::SendMessage(Frame.Palette.m_hWnd, win::WM_COMMAND, IdPaletteButton, 0);
  EXPECT_EQ(PaletteClicks, 1);
}

TEST_F(FrameViewTest, ViewPaintsAndPrintsThroughOnDraw) {
  win::ShowWindow(App.Frame().m_hWnd, win::SW_SHOW);
  win::UpdateWindow(App.Frame().m_hWnd);
  win::PumpPending();
  // The number of paints is not fixed, so only a lower limit is checked.
  EXPECT_GE(App.View().Draws, 1);
  win::POINT Origin;
  auto Pixels = win::GetWindowSurface(App.View().m_hWnd, &Origin);
  ASSERT_TRUE(Pixels);
  EXPECT_EQ(Pixels->Pixel(Origin.x + 15, Origin.y + 15), 0x0000FFu);

  // The only printer prints to a file, whose name is asked for first.
  print::ClearFinishedJobs();
  const std::string Output = testsupport::ScratchPath("view.pdf");
  std::vector<afx::FileDialogRequest> Asked;
  afx::FileDialogHook Old = afx::SetFileDialogHook([&](const afx::FileDialogRequest &Request) {
    Asked.push_back(Request);
    return std::optional<std::string>(Output);
  });
  EXPECT_TRUE(App.View().OnFilePrint(true));
  afx::SetFileDialogHook(Old);
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_FALSE(Asked[0].OpenFileDialog);
  EXPECT_EQ(Asked[0].DefaultExtension, "pdf");
  const auto Jobs = print::FinishedJobs();
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(Jobs[0].Output, Output);
  EXPECT_EQ(testsupport::ReadFile(Output).substr(0, 5), "%PDF-");
  ASSERT_EQ(Jobs[0].Pages.size(), 1u);
  ASSERT_EQ(Jobs[0].Pages[0].Texts.size(), 1u);
  EXPECT_EQ(Jobs[0].Pages[0].Texts[0].Text, "map");
}

TEST_F(FrameViewTest, ClosingTheFrameEndsTheLoop) {
  win::PostMessage(App.Frame().m_hWnd, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(win::RunMessageLoop(), 0);
  EXPECT_FALSE(win::IsWindow(App.Frame().m_hWnd));
}

} // namespace
