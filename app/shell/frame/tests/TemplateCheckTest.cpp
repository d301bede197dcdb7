// Every dialog template of the site program as a user sees it, every
// caption measured against its control; and the dialogs and palettes that
// show picture buttons, opened as the program opens them, each picture
// button showing a picture of its own.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"

#include "app/document/PluvexDoc.h"
#include "app/document/dialogs/FlowParamDlgs.h"
#include "app/document/dialogs/WelcomeDlg.h"
#include "app/document/tests/DocTestSupport.h"

#include "platform/afx/Dialog.h"
#include "platform/win/CommonControls.h"
#include "platform/win/DialogCheck.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using win::testing::Driver;

class PluvexTemplateTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterAllPluvexResources();
    win::InitCommonControls(); // as the program starts
  }
  void TearDown() override {
    App.reset();
    DocTest::TearDown();
  }
  // The next modal dialog's picture buttons checked, and the dialog closed.
  void CheckNext(std::vector<std::string> *Faults, std::function<void(Driver &)> Then = {}) {
    Session.OnModal([Faults, Then](Driver &D) {
      std::string Name = D.Caption();
      std::replace(Name.begin(), Name.end(), ' ', '-');
      D.Screenshot("pluvex-pictures-" + Name);
      for (std::string &Fault : win::testing::PictureFaults(D.Window(), D.Caption()))
        Faults->push_back(std::move(Fault));
      if (Then)
        Then(D);
      win::EndDialog(D.Window(), win::IDCANCEL);
    });
  }

  // The program started on the example site project (or on a new one).
  void Start(bool Example) {
    const std::string Root = testsupport::ScratchPath("pictures");
    fs::create_directories(Root + "/bin");
    fs::create_directories(Root + "/share/pluvex"); // the install folder, where Project1 is made
    std::vector<std::string> Args = {Root + "/bin/pluvex"};
    if (Example) {
      const fs::path Source = fs::path(testsupport::FixtureDir()) / "../../../../examples/site1";
      fs::copy(Source.lexically_normal(), Root + "/site1", fs::copy_options::recursive);
      profile::WriteProfileString("Directories", "Project Directory", Root + "/site1");
      Args.push_back(Root + "/site1/site1.pvx");
    }
    App = std::make_unique<CPluvexApp>(Args, Root + "/bin");
    App->m_showWelcome = false;
    ASSERT_TRUE(App->InitInstance());
  }

  win::testing::HeadlessSession Session;
  std::unique_ptr<CPluvexApp> App;
};

TEST_F(PluvexTemplateTest, EveryCaptionFitsItsControl) {
  for (const std::string &Fault : win::testing::ModuleTemplateFaults("pluvex"))
    ADD_FAILURE() << Fault;
}

TEST_F(PluvexTemplateTest, EveryPictureButtonShowsAPicture) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  // The palettes are bars of the main window, shown or not.
  std::vector<std::string> Faults =
      win::testing::PictureFaults(App->mainFrame()->m_hWnd, "the main window");
  CMainFrame &Frame = *App->mainFrame();
  Frame.ShowControlBar(&Frame.m_palettes[8], true);
  Driver(Frame.m_palettes[8].m_hWnd).Screenshot("pluvex-pictures-plume-palette");
  CheckNext(&Faults);
  CWelcomeDlg().DoModal();
  CRegionalFlowDlg Flow;
  Flow.m_pDoc = App->document();
  CheckNext(&Faults);
  Flow.DoModal();
  // The About box, and the credits its picture opens.
  CheckNext(&Faults, [&Faults, this](Driver &D) {
    CheckNext(&Faults);
    D.DoubleClick(1008);
  });
  App->mainFrame()->SendCommand(afx::ID_APP_ABOUT);
  for (const std::string &Fault : Faults)
    ADD_FAILURE() << Fault;
}

// Each palette as the program opens it for its editing mode: every caption
// whole (a species list's widest entry too), no control hiding part of
// another or cut off at the palette's edge.
TEST_F(PluvexTemplateTest, ThePalettesShowTheirControlsWholeAndApart) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexView &View = *App->view();
  std::vector<std::string> Faults;
  auto Check = [&](int Palette) {
    const win::HWND Bar = Frame.m_palettes[size_t(Palette)].m_hWnd;
    ASSERT_TRUE(win::IsWindowVisible(Bar)) << Palettes[Palette].Caption;
    const std::string Name = "palette " + std::to_string(Palettes[Palette].TemplateId) + " \"" +
                             Palettes[Palette].Caption + "\"";
    Driver(Bar).Screenshot("pluvex-palette-" + std::to_string(Palettes[Palette].TemplateId));
    for (auto Faulty :
         {win::testing::CaptionFaults, win::testing::EdgeFaults, win::testing::OverlapFaults})
      for (std::string &Fault : Faulty(Bar, Name, true))
        Faults.push_back(std::move(Fault));
  };
  Frame.showCoordinatesPalette(); // up while no editing mode is
  Check(PaletteCoordinates);
  // The palettes' commands: grid, wells, no-flow, rivers, lakes, monitor
  // points, constant concentrations and plumes.
  const std::pair<unsigned, int> Commands[] = {
      {32794, PaletteWells}, {32811, PaletteNoFlow},  {32893, PaletteRivers},
      {32894, PaletteLakes}, {33022, PaletteMonitor}, {32952, PaletteConstantConc},
      {32982, PalettePlume}};
  for (const auto &[Command, Palette] : Commands) {
    ASSERT_TRUE(Frame.SendCommand(Command)) << Command;
    Check(Palette);
  }
  // The grid and reference-head palettes as the view opens them.
  for (const auto &[Palette, Mode] : {std::pair{PaletteGrid, 2}, {PaletteReferenceHead, 5}}) {
    View.openPalette(Palette, Mode);
    Check(Palette);
  }
  for (const std::string &Fault : Faults)
    ADD_FAILURE() << Fault;
}

} // namespace
