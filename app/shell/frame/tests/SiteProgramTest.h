// The site program in process under the headless display, on a copy of the
// example project: Root holds bin/ (the program's own folder) and site1/,
// the project folder the profile names; Start makes the application.
#pragma once

#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"

#include "app/document/tests/DocTestSupport.h"

#include "platform/profile/Profile.h"
#include "platform/win/TestDriver.h"

#include "testsupport/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

  win::testing::HeadlessSession Session;
  std::unique_ptr<CPluvexApp> App;
  std::string Root, Site;

private:
  std::string m_folder;
};
