/*
 * Checks the sidebar by sending it window messages and calling its update functions, then reading
 * back button states, status text and the codes it reports. Each SidebarTest case starts with a
 * newly created bar inside a popup frame window, and a controller function collects the codes in
 * one shared vector, so that a case can compare a whole sequence of clicks. Cases that need a plot
 * frame point the global CurFrame at a local Frame_s and then ask for an update; TearDown clears
 * these globals again. The two StepButtons tests need no window and check plain calculations.
 */
#include "DialogFixture.h"

#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/WindowsPrint.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/StatusHints.h"
#include "engine/gui/Updaters.h"
#include "platform/win/CommonControls.h"

namespace {

// Controller is a free function with no access to the fixture, so its record lives at namespace
// scope and SetUp has to empty it for the next case.
std::vector<int32_t> SidebarCodes;
void Controller(int32_t Code) {
  SidebarCodes.push_back(Code);
}

class SidebarTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The updaters keep state between calls, which RedrawPendingFollowsItsCache depends on, so
    // they are reset here and again in TearDown.
    ResetUpdaters();
    SidebarCodes.clear();
    win::InitCommonControls();
    // A case before may have left its own table under the engine's name.
    RegisterEngineResources();
    SetSidebarController(Controller);
    // A control counts as visible only while its ancestors are visible too, so the frame window
    // and the bar are both shown; otherwise the IsWindowVisible checks could not succeed.
    Frame = win::CreateWindowEx(0, "Static", "Main", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 800,
                                600, {}, 0, {}, nullptr);
    Bar = std::make_unique<CQZSidebarDialogBar>();
    // A fatal failure in SetUp makes GoogleTest skip the body of the case, so no case runs on a
    // half-built bar. TearDown still runs then.
    ASSERT_TRUE(Bar->CreateBar(Frame, false));
    win::ShowWindow(Bar->m_hWnd, win::SW_SHOW);
    ASSERT_TRUE(Bar->SubclassControls());
  }
  void TearDown() override {
    Bar.reset();
    SetSidebarController(nullptr);
    // The Frame_s of a case was a local of its body and is gone by now, so both pointers to it are
    // cleared before anything can read through them. A top of -1 is the empty stack, since 0 means
    // one frame.
    CurFrame = nullptr;
    FrameStack[0] = nullptr;
    FrameStackTop = -1;
    ResetUpdaters();
    ResetWindowsPrint();
    DialogTest::TearDown();
  }
  // Takes a command id, which for the tool box is 3370 plus the button's index, whereas ClickTool
  // takes the index itself.
  bool Pressed(int Command) {
    return win::SendMessage(Bar->m_toolBox.m_hWnd, win::TB_ISBUTTONPRESSED, Command, 0) == 1;
  }
  // N counts from 1 while ClickTool counts from 0: clicking index 1 of the frame mode box presses
  // the button N = 2, command 3342.
  bool ModeButtonEnabled(int N) {
    return win::SendMessage(Bar->m_frameModeBox.m_hWnd, win::TB_ISBUTTONENABLED, 3340 + N, 0) == 1;
  }
  bool ModeButtonPressed(int N) {
    return win::SendMessage(Bar->m_frameModeBox.m_hWnd, win::TB_ISBUTTONPRESSED, 3340 + N, 0) == 1;
  }
  // Presses and releases the left button two pixels inside the item's top left corner.
  // TB_GETITEMRECT answers in the toolbar's client coordinates, the same ones the mouse messages
  // carry, so no conversion is needed.
  void ClickTool(CQZBMButtonBox &Box, int Index) {
    win::RECT r;
    win::SendMessage(Box.m_hWnd, win::TB_GETITEMRECT, static_cast<win::WPARAM>(Index),
                     reinterpret_cast<win::LPARAM>(&r));
    win::LPARAM at =
        win::MAKELPARAM(static_cast<unsigned>(r.left + 2), static_cast<unsigned>(r.top + 2));
    win::SendMessage(Box.m_hWnd, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
    win::SendMessage(Box.m_hWnd, win::WM_LBUTTONUP, 0, at);
  }
  win::HWND Frame;
  std::unique_ptr<CQZSidebarDialogBar> Bar;
};

TEST_F(SidebarTest, TheHintTableAgreesWithTheToolBox) {
  EXPECT_EQ(StatusHintRowCount(), 329);
  // Mouse modes and button numbers are different series: mode 26 sits on button 28.
  ControlId_t extract = SidebarButtonOfMode(26);
  EXPECT_EQ(SubItemOfId(extract), 28);
  ASSERT_NE(FindStatusHintRow(extract), nullptr);
  EXPECT_STREQ(FindStatusHintRow(extract)->Hint, "Tool to extract a polyline of points");
  EXPECT_EQ(FindStatusHintRow(extract)->Topic, 2838);
  EXPECT_STREQ(FindStatusHintRow(MakeControlId(108, 27, 3369))->Hint,
               "Currently unused tool button");
  // 27 is also the middle part of the id above whose hint calls the button unused; -1 is the
  // answer for a button without a mode.
  EXPECT_EQ(MouseModeOfSidebarButton(27), -1);
  // An id of 0 means that the mode has no button and is skipped. For the others the two lookups
  // must be inverses, and a hint must exist.
  for (int32_t mode = 1; mode <= 28; mode++)
    if (ControlId_t id = SidebarButtonOfMode(mode)) {
      EXPECT_EQ(MouseModeOfSidebarButton(SubItemOfId(id)), mode);
      EXPECT_NE(FindStatusHintRow(id), nullptr) << mode;
    }
  EXPECT_STREQ(FindStatusHintRow(MakeControlId(1, 255, 3339))->Hint,
               "Display Zynaris copyright dates and version number");
  EXPECT_STREQ(FindStatusHintRow(MakeControlId(142, 17, 4528))->Hint,
               "Show custom-8 color for selected objects");
  InstallStatusHints();
  // Here the pane receives a single space, not an empty string.
  ShowStatusHelpForId(MakeControlId(61, 0, 1001));
  EXPECT_EQ(StatusPaneText(0), " ");
  ShowStatusHelpForId(MakeControlId(108, 0, 3365));
  EXPECT_EQ(StatusPaneText(0), "Redraw all frames");
}

TEST_F(SidebarTest, ButtonsSendTheirCodesAndToolsPressExclusively) {
  ClickTool(Bar->m_toolBox, 3);
  ClickTool(Bar->m_toolBox, 26);
  EXPECT_TRUE(Pressed(3370 + 26));
  EXPECT_FALSE(Pressed(3370 + 3));
  ClickTool(Bar->m_toolBox, 27);
  ClickTool(Bar->m_frameModeBox, 1);
  EXPECT_TRUE(ModeButtonPressed(2));
  // Sent straight to the bar as a control would notify its parent, so no click position is needed.
  win::SendMessage(Bar->m_hWnd, win::WM_COMMAND, 3365, 0);
  win::SendMessage(Bar->m_hWnd, win::WM_COMMAND, 3399, 0);
  // The layer pictures show their bitmaps and send nothing.
  win::SendMessage(Bar->m_hWnd, win::WM_COMMAND, 3351, 0);
  for (const afx::CBitmapButton &picture : Bar->m_layerPictures)
    EXPECT_TRUE(picture.CurrentBitmap());
  // One code per action, in order: tools 3, 26 and 27, the frame mode button, then commands 3365
  // and 3399. A seventh entry would mean that 3351 had reported something.
  EXPECT_EQ(SidebarCodes, (std::vector<int32_t>{5650, 5706, 5666, 5530, 5500, 5730}));
  // Asks every tool button, not just the clicked ones, so a button left down by an earlier click
  // would raise the sum above 1.
  int pressed = 0;
  for (int i = 0; i < NumToolButtons; i++)
    pressed += Pressed(3370 + i);
  EXPECT_EQ(pressed, 1);
  Bar->UpdateCommandUI(nullptr);
  EXPECT_TRUE(win::IsWindowEnabled(Bar->GetDlgItem(3367)));
}

TEST_F(SidebarTest, EveryFrameModeAndToolButtonShowsItsOwnPicture) {
  for (const CQZBMButtonBox *box : {&Bar->m_frameModeBox, &Bar->m_toolBox}) {
    const auto faces = win::testing::ToolButtonFaces(box->m_hWnd);
    // An empty or short list could pass the comparison below without having looked at every
    // button, so the count is checked first.
    ASSERT_EQ(faces.size(), static_cast<size_t>(box->ButtonCount()));
    EXPECT_EQ(win::testing::AlikeFaces(faces), std::vector<std::string>{})
        << "box " << win::GetDlgCtrlID(box->m_hWnd);
  }
}

TEST_F(SidebarTest, WithoutADataSetOnlySketchIsOffered) {
  // No frame is installed in this case. Controls 3345 and 3357 represent the field layers and the
  // XY layers, and both groups must be hidden.
  UpdateSidebarFrameControls();
  EXPECT_FALSE(ModeButtonEnabled(1));
  EXPECT_FALSE(ModeButtonEnabled(2));
  EXPECT_FALSE(ModeButtonEnabled(3));
  EXPECT_TRUE(ModeButtonEnabled(4));
  EXPECT_TRUE(ModeButtonPressed(4));
  EXPECT_FALSE(win::IsWindowVisible(Bar->GetDlgItem(3345)));
  EXPECT_FALSE(win::IsWindowVisible(Bar->GetDlgItem(3357)));
}

TEST_F(SidebarTest, AnXYFrameShowsTheXYLayersInPlaceOfTheFieldLayers) {
  Frame_s frame;
  // Static storage starts out zeroed, so anything read from these 64 bytes is 0. What matters to
  // this case is that DataSet is not null.
  alignas(16) static char dataSet[64];
  frame.DataSet = reinterpret_cast<DataSet_s *>(dataSet);
  frame.FrameMode = Frame_TwoD;
  frame.FieldLayers.ShowContour = true;
  FrameStack[0] = &frame;
  FrameStackTop = 0;
  CurFrame = &frame;
  UpdateSidebarFrameControls();
  EXPECT_TRUE(ModeButtonEnabled(1));
  EXPECT_TRUE(ModeButtonPressed(2));
  EXPECT_TRUE(win::IsWindowVisible(Bar->GetDlgItem(3345)));
  EXPECT_TRUE(Bar->m_fieldLayersShown);
  // 3346 is the check box that follows ShowContour, which was set before the update.
  EXPECT_EQ(win::SendMessage(Bar->GetDlgItem(3346), win::BM_GETCHECK, 0, 0), win::BST_CHECKED);
  frame.FrameMode = Frame_XY;
  UpdateSidebarFrameControls();
  EXPECT_FALSE(win::IsWindowVisible(Bar->GetDlgItem(3345)));
  EXPECT_TRUE(win::IsWindowVisible(Bar->GetDlgItem(3357)));
  win::RECT mesh, lines;
  // GetWindowRect also works for a hidden window, so 3345 still tells its place. Equal tops show
  // that the XY group takes over that place instead of appearing below a gap.
  win::GetWindowRect(Bar->GetDlgItem(3345), &mesh);
  win::GetWindowRect(Bar->GetDlgItem(3357), &lines);
  EXPECT_EQ(mesh.top, lines.top);
  EXPECT_TRUE(ModeButtonPressed(3));
  win::testing::Driver(Bar->m_hWnd).Screenshot("sidebar-xy");
}

TEST_F(SidebarTest, RotationModesEndWhenTheFrameLeaves3D) {
  Frame_s frame;
  frame.FrameMode = Frame_ThreeD;
  CurFrame = &frame;
  SetMouseModeTracking(true);
  EXPECT_EQ(CurrentMouseMode, 1);
  SetMouseMode(14);
  // The same call is made twice with only FrameMode changed in between: mode 14 survives in 3D and
  // falls back to 1 in 2D.
  UpdateMouseModeAvailability(true);
  EXPECT_EQ(CurrentMouseMode, 14);
  frame.FrameMode = Frame_TwoD;
  UpdateMouseModeAvailability(true);
  EXPECT_EQ(CurrentMouseMode, 1);
  // This is the button at index 1, not the button of mouse mode 1: mode 1 is current here while
  // this button is disabled.
  EXPECT_FALSE(win::SendMessage(Bar->m_toolBox.m_hWnd, win::TB_ISBUTTONENABLED, 3370 + 1, 0) == 1);
}

TEST_F(SidebarTest, RedrawPendingFollowsItsCache) {
  SetRedrawPending(true); // the cache starts at pending: nothing changes
  EXPECT_TRUE(win::IsWindowEnabled(Bar->GetDlgItem(3366)));
  SetRedrawPending(false);
  EXPECT_FALSE(win::IsWindowEnabled(Bar->GetDlgItem(3366)));
  // Enables the button behind the cache's back. The cache already holds false, so the repeated
  // call must leave the window alone; a call that wrote regardless would disable it again.
  win::EnableWindow(Bar->GetDlgItem(3366), true);
  SetRedrawPending(false);
  EXPECT_TRUE(win::IsWindowEnabled(Bar->GetDlgItem(3366)));
}

TEST_F(SidebarTest, PrintSetUpPapersMapOntoTheEnginesSizes) {
  // Has to come first, because the next line copies the paper out of FactoryGlobalStyle.
  InitFactoryGlobalStyle();
  GlobalStyle.Paper = FactoryGlobalStyle.Paper;
  EXPECT_TRUE(IsPrintToFile());
  EXPECT_EQ(GetWindowsPrinterName(), "Windows Print Driver");
  // Paper and Orientation are what is chosen in the dialog, Size is the engine's paper expected
  // afterwards.
  struct Case {
    short Paper;
    short Orientation;
    int32_t Size;
  } cases[] = {{print::DMPAPER_A4, print::DMORIENT_PORTRAIT, Paper_A4},
               {print::DMPAPER_CSHEET, print::DMORIENT_LANDSCAPE, Paper_Custom2},
               {print::DMPAPER_LETTER, print::DMORIENT_LANDSCAPE, Paper_Letter}};
  for (const Case &c : cases) {
    // Registered before the set-up is run, because that call does not return until its modal
    // dialog is closed; the callback operates the dialog meanwhile.
    Session->OnModal([&](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), "Print Setup");
      // The DMPAPER numbers start at 1 and list entries at 0, so A4, number 9, is entry 8.
      d.SelectEntry(win::IDC_SETUP_PAPER, c.Paper - 1);
      d.Click(c.Orientation == print::DMORIENT_PORTRAIT ? win::IDC_SETUP_PORTRAIT
                                                        : win::IDC_SETUP_LANDSCAPE);
      d.Click(win::IDOK);
    });
    EXPECT_EQ(RunWindowsPrintSetup(MakeControlId(SidebarDialogNumber, 0, 0)), 0u);
    EXPECT_EQ(GlobalStyle.Paper.PaperSize, c.Size) << c.Paper;
    EXPECT_EQ(GlobalStyle.Paper.OrientPortrait, c.Orientation == print::DMORIENT_PORTRAIT);
  }
  // The C sheet was chosen in landscape, yet its entry is 17 wide and 22 high: the orientation is
  // kept in OrientPortrait and the sides are not swapped. The entry also outlasts the Letter case
  // that ran after it.
  const PaperSizeInfo_s *custom = PaperSizeInfoOf(GlobalStyle.Paper, Paper_Custom2);
  EXPECT_NEAR(custom->Width, 17.0, 1e-9);
  EXPECT_NEAR(custom->Height, 22.0, 1e-9);
  EXPECT_EQ(GetWindowsPrinterName(), "File Printer on FILE:");
  EXPECT_TRUE(IsPrintToFile());
  EXPECT_FALSE(InterfaceSuspended);
}

} // namespace

namespace {

TEST(StepButtons, RotateButtonsStepByTheDialogsAngle) {
  int32_t axis = 0, sign = 0;
  ASSERT_TRUE(RotateOfButton(36085, &axis, &sign));
  EXPECT_EQ(axis, 8);
  EXPECT_EQ(sign, -1);
  ASSERT_TRUE(RotateOfButton(36050, &axis, &sign));
  EXPECT_EQ(axis, 4);
  EXPECT_EQ(sign, 1);
  EXPECT_FALSE(RotateOfButton(36000, &axis, &sign));
}

TEST(StepButtons, TheBallGivesALightDirection) {
  double x, y, z;
  // The direction points against the offset from the centre: a click to the right gives a negative
  // x, one at the top a negative y.
  LightDirectionFromBall(100, 100, 1.0, 50, 50, &x, &y, &z); // the centre
  // Zeros of either sign compare equal, so 0.0 would pass as well.
  EXPECT_EQ(x, -0.0);
  EXPECT_EQ(z, 1.0);
  // 450 pixels from the centre is far outside the ball, so the offset is cut to length 1, which
  // leaves nothing for z.
  LightDirectionFromBall(100, 100, 1.0, 500, 50, &x, &y, &z); // far right: on the rim
  EXPECT_DOUBLE_EQ(x, -1.0);
  EXPECT_EQ(z, 0.0);
  LightDirectionFromBall(100, 100, 1.0, 50, 0, &x, &y, &z); // top: 49 up, radius 49
  EXPECT_DOUBLE_EQ(y, -1.0);
}

} // namespace

namespace {

TEST_F(SidebarTest, SnapPermissionsFollowTheModeAndThePicks) {
  Frame_s frame;
  frame.FrameMode = Frame_ThreeD;
  CurFrame = &frame;
  // The services capture these by reference, so each row below changes their answers without
  // installing them again.
  bool empty = true, framePicked = false, other = false;
  UpdaterServices_s services;
  services.PickListEmpty = [&] { return Boolean_t(empty); };
  services.FramePicked = [&] { return Boolean_t(framePicked); };
  services.NonFramePicked = [&] { return Boolean_t(other); };
  InstallUpdaterServices(services);
  // Mode to Other are inputs, Paper and FrameSnap the expected permissions. The second and fourth
  // rows share mode 1 and a picked object that is no frame: in 2D both snaps are allowed, in 3D
  // only the paper snap.
  struct Case {
    int32_t Mode;
    FrameMode_e Frame;
    bool Empty, FramePicked, Other;
    bool Paper, FrameSnap;
  } cases[] = {
      {1, Frame_TwoD, true, false, false, false, false},
      {1, Frame_TwoD, false, false, true, true, true},
      {2, Frame_TwoD, false, true, true, false, false},
      {1, Frame_ThreeD, false, false, true, true, false},
      {3, Frame_ThreeD, true, false, false, false, false},
      {5, Frame_XY, true, false, false, false, true},
      {6, Frame_TwoD, true, false, false, true, true},
      {13, Frame_TwoD, true, false, false, true, false},
      {21, Frame_TwoD, true, false, false, false, true},
  };
  for (const Case &c : cases) {
    frame.FrameMode = c.Frame;
    empty = c.Empty;
    framePicked = c.FramePicked;
    other = c.Other;
    // Set directly, so the permissions must come from the update call that follows.
    CurrentMouseMode = c.Mode;
    UpdatePickDependentControls();
    EXPECT_EQ(PaperSnapAllowed(), c.Paper) << c.Mode;
    EXPECT_EQ(FrameSnapAllowed(), c.FrameSnap) << c.Mode;
    EXPECT_EQ(win::IsWindowEnabled(Bar->GetDlgItem(3399)), c.Paper) << c.Mode;
  }
  // The mode is a global, so the last row's 21 must not stay behind.
  CurrentMouseMode = 0;
}

} // namespace

namespace {

TEST_F(SidebarTest, APaperThePrinterCannotSizeKeepsTheEnginesPaper) {
  InitFactoryGlobalStyle();
  GlobalStyle.Paper = FactoryGlobalStyle.Paper;
  // Differs from the A4 requested below, so a paper taken over by mistake would show.
  GlobalStyle.Paper.PaperSize = Paper_A3;
  win::DEVMODE mode;
  mode.dmPaperSize = print::DMPAPER_A4;
  win::DEVNAMES names;
  names.Device = "Gone Printer";
  names.Output = "LPT1:";
  ApplyPrinterPaper(mode, names);
  EXPECT_EQ(GlobalStyle.Paper.PaperSize, Paper_A3);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"Cannot find selected paper size in print driver."}));
}

} // namespace
