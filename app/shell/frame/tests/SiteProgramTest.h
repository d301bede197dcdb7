// The site program in process under the headless display, on a copy of the
// example project: Root holds bin/ (the program's own folder) and site1/,
// the project folder the profile names; Start makes the application.
#pragma once

#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "app/document/tests/DocTestSupport.h"

#include "platform/profile/Profile.h"
#include "platform/win/TestDriver.h"

#include "testsupport/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The project without its wells, monitor points, features and plume lines,
// and no dialog asked for when one is placed.
inline void ClearSiteItems(CPluvexDoc &Doc) {
  Doc.m_wellList.clear();
  Doc.m_pointList.clear();
  Doc.m_pCurrentWell = nullptr;
  Doc.m_pCurrentPoint = nullptr;
  Doc.m_pCurrentFeature = nullptr;
  Doc.m_featureList.clear();
  for (auto &Kind : Doc.m_plumeLines)
    for (auto &Option : Kind)
      for (CSiteFeature *&Line : Option)
        Line = nullptr;
  Doc.m_noWellDlgPrompt = Doc.m_noMonitorDlgPrompt = Doc.m_noRiverDlgPrompt = 1;
  Doc.m_noLakeDlgPrompt = Doc.m_noPlumeDlgPrompt = 1;
}

class SiteProgramTest : public DocTest {
protected:
  // Folder: the scratch folder the test works in.
  explicit SiteProgramTest(std::string Folder) : m_folder(std::move(Folder)) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    DocTest::SetUp();
    RegisterAllPluvexResources();
    Root = testsupport::ScratchPath(m_folder);
    fs::create_directories(Root + "/bin");
    Site = Root + "/site1";
    fs::copy(fs::path(SourceRoot()) / "examples/site1", Site, fs::copy_options::recursive);
    profile::SetApplicationProfile(profile::ProfilePath("KRVA_Q2V", "pluvex.ini"));
    profile::WriteProfileString("Directories", "Project Directory", Site);
  }
  void TearDown() override {
    App.reset();
    DocTest::TearDown();
  }

  // The fixture folder is app/shell/tests/data.
  static std::string SourceRoot() {
    return (std::filesystem::path(testsupport::FixtureDir()) / "../../../..")
        .lexically_normal()
        .string();
  }

  // The program started with Args after its own path, without the welcome
  // dialog; FALSE when its start failed.
  bool Start(std::vector<std::string> Args) {
    Args.insert(Args.begin(), Root + "/bin/pluvex");
    App = std::make_unique<CPluvexApp>(Args, Root + "/bin");
    App->m_showWelcome = false;
    return App->InitInstance();
  }

  // File New through its dialogs with their defaults, the site coordinates
  // typed in: units, coordinates, grid, transport option.
  void NewProjectWithDefaults() {
    Session.OnModal([](win::testing::Driver &D) {
      EXPECT_EQ(D.Caption(), "Select units");
      D.Click(win::IDOK);
    });
    Session.OnModal([](win::testing::Driver &D) {
      EXPECT_EQ(D.Caption(), "Site coordinates selection type");
      D.Click(1076); // from the keyboard
      D.Click(win::IDOK);
    });
    Session.OnModal([](win::testing::Driver &D) {
      EXPECT_EQ(D.Caption(), "Grid specification");
      D.Click(1211); // OK
    });
    Session.OnModal([](win::testing::Driver &D) { D.Click(win::IDOK); });
    EXPECT_TRUE(App->mainFrame()->SendCommand(afx::ID_FILE_NEW));
  }

  // The program started on the example project, and its frame, view and
  // document.
  void StartOnExample() {
    ASSERT_TRUE(Start({Site + "/site1.pvx"}));
    Frame = App->mainFrame();
    View = App->view();
    Doc = App->document();
  }

  // The device point of a world point on the program's view.
  win::POINT DevicePoint(double X, double Y) {
    CPluvexView *View = App->view();
    const gdi::HDC Dc = win::GetDC(View->m_hWnd);
    afx::CDC Prepared;
    Prepared.Attach(Dc);
    View->OnPrepareDC(&Prepared);
    gdi::POINT P{worldToLogical(*App->document(), X, 0), worldToLogical(*App->document(), Y, 1)};
    gdi::LPtoDP(Dc, &P, 1);
    Prepared.Detach();
    win::ReleaseDC(View->m_hWnd, Dc);
    return {P.x, P.y};
  }
  // A mouse message at world point (X, Y) posted to the view as the mouse
  // posts it, and pumped.
  void SendMouse(win::UINT Message, double X, double Y) {
    const win::POINT P = DevicePoint(X, Y);
    win::PostMessage(App->view()->m_hWnd, Message, 0,
                     win::MAKELPARAM(static_cast<unsigned>(P.x), static_cast<unsigned>(P.y)));
    win::PumpPending();
  }

  win::testing::HeadlessSession Session;
  std::unique_ptr<CPluvexApp> App;
  std::string Root, Site;
  CMainFrame *Frame = nullptr;
  CPluvexView *View = nullptr;
  CPluvexDoc *Doc = nullptr;

private:
  std::string m_folder;
};
