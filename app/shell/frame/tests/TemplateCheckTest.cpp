// Every dialog template of the site program as a user sees it, every
// caption measured against its control; and the dialogs and palettes that
// show picture buttons, opened as the program opens them, each picture
// button showing a picture of its own.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"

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

  win::testing::HeadlessSession Session;
  std::unique_ptr<CPluvexApp> App;
};

TEST_F(PluvexTemplateTest, EveryCaptionFitsItsControl) {
  for (const std::string &Fault : win::testing::ModuleTemplateFaults("pluvex"))
    ADD_FAILURE() << Fault;
}

TEST_F(PluvexTemplateTest, EveryPictureButtonShowsAPicture) {
  const std::string Root = testsupport::ScratchPath("pictures");
  fs::create_directories(Root + "/bin");
  fs::create_directories(Root + "/share/pluvex"); // the install folder, where Project1 is made
  App = std::make_unique<CPluvexApp>(std::vector<std::string>{Root + "/bin/pluvex"}, Root + "/bin");
  App->m_showWelcome = false;
  ASSERT_TRUE(App->InitInstance());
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

} // namespace
