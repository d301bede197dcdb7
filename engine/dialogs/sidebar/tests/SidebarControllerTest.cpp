// The sidebar's clicks as a user makes them in the main window: the
// error-bar layer refused, asked for and shown, a layer switched on without
// an active mapping, the snap box pressed twice, the 3D button attaching the
// one data set on offer, the tool buttons' mouse modes and the details
// button's text.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/dialogs/sidebar/SidebarController.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Sidebar.h"
#include "engine/settings/StyleCore.h"

#include <fstream>

namespace sidebar_test {

// The sidebar of the main window, as the user sees it.
class SidebarControllerTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    ASSERT_NE(SidebarDialogBar, nullptr);
    Sidebar = SidebarDialogBar;
  }

  // A click on button Index of a tool bar of the sidebar.
  static void ClickButton(CQZBMButtonBox &Box, int Index) {
    win::RECT r;
    win::SendMessage(Box.m_hWnd, win::TB_GETITEMRECT, static_cast<win::WPARAM>(Index),
                     reinterpret_cast<win::LPARAM>(&r));
    const win::LPARAM at =
        win::MAKELPARAM(static_cast<unsigned>(r.left + 2), static_cast<unsigned>(r.top + 2));
    win::SendMessage(Box.m_hWnd, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
    win::SendMessage(Box.m_hWnd, win::WM_LBUTTONUP, 0, at);
  }
  void ClickTool(int Button) { ClickButton(Sidebar->m_toolBox, Button - FirstToolCommand); }

  CQZSidebarDialogBar *Sidebar = nullptr;

  void Run(const std::string &Text) { RunMacroText(Text); }

  static win::testing::Driver Bar() {
    EXPECT_NE(SidebarDialogBar, nullptr);
    return win::testing::Driver(SidebarDialogBar->Window());
  }

  // An XY frame on the heads: mappings of H against X, all of them
  // inactive with NoneActive.
  void MakeXYFrame(Boolean_t WithMaps, Boolean_t NoneActive = false) {
    Run("#!MC 750\n$!FRAMEMODE = XY\n$!DELETEXYMAPS\n");
    if (WithMaps)
      Run("#!MC 750\n$!CREATEXYMAP\n$!CREATEXYMAP\n$!ACTIVEXYMAPS = [1-2]\n");
    if (NoneActive)
      Run("#!MC 750\n$!ACTIVEXYMAPS = [ ]\n");
  }
};

// The sidebar follows the engine without being clicked: its state at the
// start, after macro commands that change the frame's mode and layers, and
// after a mouse mode chosen from the menu.
TEST_F(SidebarControllerTest, TheSidebarFollowsTheEnginesFrameLayersAndMouseMode) {
  auto pressed = [](CQZBMButtonBox &Box, int Command) {
    return win::SendMessage(Box.m_hWnd, win::TB_ISBUTTONPRESSED, Command, 0) == 1;
  };
  auto enabled = [](CQZBMButtonBox &Box, int Command) {
    return win::SendMessage(Box.m_hWnd, win::TB_ISBUTTONENABLED, Command, 0) == 1;
  };
  auto shown = [this](int Id) { return win::IsWindowVisible(Sidebar->GetDlgItem(Id)); };
  win::testing::Driver bar = Bar();
  // The start: a 2D frame in the select mode; the tool that starts no mode
  // is disabled.
  EXPECT_TRUE(pressed(Sidebar->m_frameModeBox, 3342));
  EXPECT_TRUE(shown(3345) && !shown(3357));
  EXPECT_TRUE(pressed(Sidebar->m_toolBox, 3373));
  EXPECT_FALSE(enabled(Sidebar->m_toolBox, 3396));
  EXPECT_FALSE(enabled(Sidebar->m_toolBox, 3371)) << "no rotation in a 2D frame";

  Run("#!MC 750\n$!FIELDLAYERS SHOWMESH = YES\n");
  EXPECT_TRUE(bar.Checked(3345));
  Run("#!MC 750\n$!FRAMEMODE = THREED\n");
  EXPECT_TRUE(pressed(Sidebar->m_frameModeBox, 3341));
  EXPECT_TRUE(enabled(Sidebar->m_toolBox, 3371));
  Run("#!MC 750\n$!FRAMEMODE = XY\n");
  EXPECT_TRUE(pressed(Sidebar->m_frameModeBox, 3343));
  EXPECT_FALSE(pressed(Sidebar->m_frameModeBox, 3341));
  EXPECT_TRUE(shown(3357) && !shown(3345));

  Run("#!MC 750\n$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(3193); // View > Zoom
  EXPECT_EQ(CurrentMouseMode, Mouse_Zoom);
  EXPECT_TRUE(pressed(Sidebar->m_toolBox, 3381));
  EXPECT_FALSE(pressed(Sidebar->m_toolBox, 3373));
}

TEST_F(SidebarControllerTest, ErrorBarsWithoutMappingsAreRefusedAndTheBoxStaysUnchecked) {
  MakeXYFrame(false);
  ASSERT_EQ(CurFrame->NumXYMaps, 0);
  win::testing::Driver bar = Bar();
  bar.Click(3360);
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{
                "At least one XY-Mapping must exist in order to turn on the error bar layer."});
  EXPECT_FALSE(bar.Checked(3360));
  EXPECT_FALSE(CurFrame->XYLayers.ShowErrorBars);
}

TEST_F(SidebarControllerTest, ErrorBarsWithoutAVariableAskForOneAndShowEveryMappingsBars) {
  MakeXYFrame(true);
  ASSERT_EQ(CurFrame->NumXYMaps, 2);
  win::testing::Driver bar = Bar();
  // Cancel leaves everything off.
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  bar.Click(3360);
  EXPECT_FALSE(bar.Checked(3360));
  EXPECT_FALSE(CurFrame->XYLayers.ShowErrorBars);

  std::string prompt;
  Session->OnModal([&prompt](win::testing::Driver &d) {
    prompt = d.Text(3707);
    d.SelectEntry(3712, 2); // H
    d.Click(win::IDOK);
  });
  bar.Click(3360);
  EXPECT_EQ(prompt, "There are no XY-Mappings that currently have an error bar variable "
                    "assigned.  Choose a variable to assign:");
  EXPECT_TRUE(bar.Checked(3360));
  EXPECT_TRUE(CurFrame->XYLayers.ShowErrorBars);
  for (int32_t m = 0; m < 2; m++) {
    EXPECT_EQ(CurFrame->XYMapAttributes[size_t(m)]->ErrorBars.Var, 2) << m;
    EXPECT_TRUE(CurFrame->XYMapAttributes[size_t(m)]->ErrorBars.Show) << m;
  }
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(SidebarControllerTest, LinesWithNoActiveMappingWarnAndSwitchOnAndMakeTheirPageTheStart) {
  MakeXYFrame(true, true);
  Run("#!MC 750\n$!XYLAYERS SHOWLINES = NO\n");
  SetPlotAttrXYPage(0);
  win::testing::Driver bar = Bar();
  bar.Click(3357);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No XY-Mappings are active"});
  EXPECT_TRUE(CurFrame->XYLayers.ShowLines);
  EXPECT_EQ(PlotAttrXYPage, 1);
}

TEST_F(SidebarControllerTest, ScatterOnAndOffAgainMovesTheStartPageToTheFirstLayerStillOn) {
  win::testing::Driver bar = Bar();
  SetPlotAttrFieldPage(0);
  bar.Click(3348);
  EXPECT_TRUE(CurFrame->FieldLayers.ShowScatter);
  EXPECT_EQ(PlotAttrFieldPage, 3);
  Run("#!MC 750\n$!FIELDLAYERS SHOWMESH = NO\n");
  bar.Click(3348);
  EXPECT_FALSE(CurFrame->FieldLayers.ShowScatter);
  EXPECT_EQ(PlotAttrFieldPage, 5) << "the boundary is the first layer still on";
}

TEST_F(SidebarControllerTest, ContourWithoutAVariableAsksForOneAndCancelLeavesItOff) {
  CurFrame->GlobalContour.Var = -1;
  win::testing::Driver bar = Bar();
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  bar.Click(3346);
  EXPECT_FALSE(bar.Checked(3346));
  EXPECT_FALSE(CurFrame->FieldLayers.ShowContour);

  Session->OnModal([](win::testing::Driver &d) {
    d.SelectEntry(3712, 2); // H
    d.Click(win::IDOK);
  });
  bar.Click(3346);
  EXPECT_TRUE(bar.Checked(3346));
  EXPECT_TRUE(CurFrame->FieldLayers.ShowContour);
  EXPECT_EQ(CurFrame->GlobalContour.Var, 2);
}

TEST_F(SidebarControllerTest, SnapToGridPressedTwiceLeavesTheFlagAsItWas) {
  const Boolean_t before = GlobalStyle.GlobalFrame.SnapToGrid;
  win::testing::Driver bar = Bar();
  // Select with nothing picked offers no snapping; the text tool does.
  EXPECT_FALSE(bar.Enabled(3400));
  ClickTool(3372);
  ASSERT_TRUE(bar.Enabled(3400));
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  bar.Click(3400);
  EXPECT_NE(GlobalStyle.GlobalFrame.SnapToGrid, before);
  bar.Click(3400);
  EndMacroRecording(false);
  EXPECT_EQ(GlobalStyle.GlobalFrame.SnapToGrid, before);
  EXPECT_NE(RecordedText().find("SNAPTOGRID"), std::string::npos) << RecordedText();
}

TEST_F(SidebarControllerTest, The3DButtonOfAFrameWithoutDataAttachesTheOneDataSetOnOffer) {
  Run("#!MC 750\n$!CREATENEWFRAME XYPOS { X = 1 Y = 1 } WIDTH = 3 HEIGHT = 3\n");
  ASSERT_EQ(CurFrame->DataSet, nullptr);
  ClickButton(Sidebar->m_frameModeBox, 0);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  ASSERT_NE(CurFrame->DataSet, nullptr);
  EXPECT_EQ(CurFrame->FrameMode, Frame_ThreeD);
}

TEST_F(SidebarControllerTest, EachToolButtonSetsItsMouseModeAndTheDetailsButtonFollows) {
  win::testing::Driver bar = Bar();
  struct Case {
    int Button;
    int32_t Mode;
    const char *Details;
  } cases[] = {{3389, Mouse_Probe, "Tool Details..."}, {3373, Mouse_Select, "Plot Attributes..."},
               {3385, 4, "Tool Details..."},           {3372, 6, "Tool Details..."},
               {3394, 27, "Tool Details..."},          {3377, Mouse_Adjust, "Plot Attributes..."}};
  for (const Case &c : cases) {
    ClickTool(c.Button);
    EXPECT_EQ(CurrentMouseMode, c.Mode) << c.Button;
    EXPECT_EQ(bar.Text(3398), c.Details) << c.Button;
  }
  // The rectangular-zone tool's details are its dialog.
  ClickTool(3394);
  bar.Click(3398);
  EXPECT_TRUE(DlgIsUp(MakeControlId(47, 0, 0)));
  DlgDrop(MakeControlId(47, 0, 0));
}

TEST_F(SidebarControllerTest, TheProbeToolsDetailsReachTheProbeAtCommand) {
  win::testing::Driver bar = Bar();
  ClickTool(3389);
  EXPECT_EQ(bar.Text(3398), "Tool Details...");
  bar.Click(3398);
  // The Data menu's Probe At... opens its sheet.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_TRUE(DlgIsUp(MakeControlId(139, 0, 0)));
  DlgDrop(MakeControlId(139, 0, 0));
}

} // namespace sidebar_test
