// Start-up settings: the install folder from the executable's folder, the
// engine executable and project directory from an empty or a configured
// profile, the fallback when the project directory cannot be entered, the
// unchanged current directory, and the recent-file list.
#include "app/shell/frame/AppSettings.h"

#include "app/analysis/PlotLauncher.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/WelcomeDlg.h"
#include "app/document/tests/DocTestSupport.h"
#include "app/shell/frame/PluvexApp.h"

#include "platform/afx/RecentFileList.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"
#include "platform/win/TestDriver.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

namespace {

// Checks how start-up turns the executable's folder, the profile and the environment into the
// global directories and paths the program works with. The first tests need no profile: they
// compare plain path results and open the welcome dialog on the build tree. The AppSettingsTest
// cases prepare a scratch install folder, the profile and XDG_DATA_HOME, call loadStartupSettings,
// and then read the globals, the profile and Messages. As the globals and the current directory
// belong to the whole process, tests put back what would disturb later ones.
TEST(InstallDirectoryTest, DropsOnlyAWholeBuildFolderAndFindsTheLayoutsShareFolder) {
  struct Case {
    const char *Exe, *Install, *Engine;
  };
  // RELEASE and DEBUG are dropped in upper or lower case and with a trailing slash, but only as a
  // whole folder name, so MYDEBUG and PRERELEASE stay. The bin folder is matched by exact case:
  // BIN is an ordinary install folder, while bin leads to share/pluvex beside it and to an engine
  // in bin itself. At the root no doubled slash may appear.
  const Case Cases[] = {
      {"/opt/App/RELEASE", "/opt/App", "/opt/App/bin/zynaris"},
      {"/opt/App/DEBUG", "/opt/App", "/opt/App/bin/zynaris"},
      {"/opt/App/Release", "/opt/App", "/opt/App/bin/zynaris"},
      {"/opt/App/debug/", "/opt/App", "/opt/App/bin/zynaris"},
      {"/opt/App/BIN", "/opt/App/BIN", "/opt/App/BIN/bin/zynaris"},
      {"/opt/App/MYDEBUG", "/opt/App/MYDEBUG", "/opt/App/MYDEBUG/bin/zynaris"},
      {"/opt/PRERELEASE", "/opt/PRERELEASE", "/opt/PRERELEASE/bin/zynaris"},
      {"/DEBUG", "/", "/bin/zynaris"},
      {"/usr/local/bin", "/usr/local/share/pluvex", "/usr/local/bin/zynaris"},
      {"/usr/local/bin/", "/usr/local/share/pluvex", "/usr/local/bin/zynaris"},
      {"/bin", "/share/pluvex", "/bin/zynaris"},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(installDirectoryFromExe(C.Exe), C.Install) << C.Exe;
    EXPECT_EQ(defaultEnginePath(C.Exe), C.Engine) << C.Exe;
  }
}

// The build tree is laid out as an installed program: the welcome dialog of
// bin/pluvex finds the news in share/pluvex.
TEST(InstallDirectoryTest, TheBuildTreeHoldsTheNewsTheWelcomeDialogLists) {
  const char *Build = std::getenv("ZYN_BUILD_DIR");
  // Without the variable the test fails here rather than being skipped.
  ASSERT_NE(Build, nullptr);
  win::testing::HeadlessSession Session;
  RegisterAllPluvexResources();
  // Set by hand because loadStartupSettings does not run in this test; it is cleared again after
  // the dialog.
  InstallDirectory = installDirectoryFromExe(std::string(Build) + "/bin");
  EXPECT_EQ(CWelcomeDlg::whatsNewPath(), std::string(Build) + "/share/pluvex/whatsnew.txt");
  std::vector<std::string> Entries;
  // Registered before DoModal, which returns only once the dialog is closed. The entries are
  // copied out while the list still exists.
  Session.OnModal([&](win::testing::Driver &D) {
    Entries = D.Entries(1520);
    D.Screenshot("pluvex-welcome-news");
    D.Click(win::IDOK);
  });
  CWelcomeDlg Welcome;
  EXPECT_EQ(Welcome.DoModal(), win::IDOK);
  InstallDirectory.clear();
  ASSERT_FALSE(Entries.empty());
  EXPECT_EQ(Entries[0], "Plumora version 1.0");
  // A news file that cannot be opened shows up as a list entry, so a filled list alone proves
  // nothing. No entry may begin with that text.
  for (const std::string &Entry : Entries)
    EXPECT_EQ(Entry.rfind("Unable to open file", 0), std::string::npos) << Entry;
}

// Gives each test a scratch folder Root with a RELEASE folder in it, which start-up reduces to
// Root as the install folder.
class AppSettingsTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    Root = testsupport::ScratchPath("App");
    os::MakeDirectories(Root + "/RELEASE");
    // Kept for two uses: tests compare against it to show that start-up leaves the current
    // directory alone, and TearDown returns to it even when a test failed.
    StartDirectory = *os::CurrentDirectory();
  }
  void TearDown() override {
    os::ChangeDirectory(StartDirectory);
    EngineExecutablePath.clear();
    DocTest::TearDown();
  }
  std::string Root;
  std::string StartDirectory;
};

// An empty profile makes the project directory in the user's data folder,
// never in the install folder, which its users cannot write.
TEST_F(AppSettingsTest, EmptyProfileGivesTheDefaultsInTheUsersDataFolder) {
  const std::string Home = *os::GetEnv("HOME");
  struct Case {
    const char *DataHome; // XDG_DATA_HOME, or none
    std::string Project;
  };
  // An empty XDG_DATA_HOME counts as unset, so the first two cases both give .local/share under
  // the home folder.
  const Case Cases[] = {{nullptr, Home + "/.local/share/pluvex/Project1"},
                        {"", Home + "/.local/share/pluvex/Project1"},
                        {"/data", Home + "/data/pluvex/Project1"}};
  // The install folder is not writable, as an installed tree is not; made
  // writable again on every way out, so that the case's folder goes.
  ASSERT_EQ(chmod(Root.c_str(), 0555), 0);
  // A destructor does this because a failing ASSERT in the loop returns from the test at once and
  // would skip a plain chmod at the end.
  struct Writable {
    std::string Folder;
    ~Writable() { chmod(Folder.c_str(), 0755); }
  } Restore{Root};
  for (const Case &C : Cases) {
    if (C.DataHome)
      os::SetEnv("XDG_DATA_HOME", *C.DataHome ? Home + C.DataHome : "");
    else
      os::UnsetEnv("XDG_DATA_HOME");
    ASSERT_TRUE(loadStartupSettings(Root + "/RELEASE")) << C.Project;
    EXPECT_EQ(InstallDirectory, Root);
    EXPECT_EQ(EngineExecutablePath, Root + "/bin/zynaris");
    // The engine path is written to the profile, so from the second case on start-up finds it
    // configured already.
    EXPECT_EQ(profile::GetProfileString("SETTINGS", "zynaris exe"), Root + "/bin/zynaris");
    EXPECT_EQ(ProjectDirectory, C.Project);
    EXPECT_TRUE(os::IsDirectory(C.Project));
    // Checked in its own right, since a process run as root could write to the folder despite its
    // mode.
    EXPECT_FALSE(os::PathExists(Root + "/Project1"));
    // Unlike the engine path, the default project directory is not stored: the lookup still
    // returns its fallback "none". This lets the next case give a different folder.
    EXPECT_EQ(profile::GetProfileString("Directories", "Project Directory", "none"), "none");
    EXPECT_EQ(*os::CurrentDirectory(), StartDirectory);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
  }
}

TEST_F(AppSettingsTest, ConfiguredValuesAreKept) {
  // Only the parent is made here. Start-up has to create the missing last folder, Site A, itself.
  os::MakeDirectories(Root + "/Work");
  profile::WriteProfileString("SETTINGS", "zynaris exe", "/usr/local/bin/zynaris");
  profile::WriteProfileString("Directories", "Project Directory", Root + "/Work/Site A");
  ASSERT_TRUE(loadStartupSettings(Root + "/RELEASE"));
  EXPECT_EQ(EngineExecutablePath, "/usr/local/bin/zynaris");
  EXPECT_EQ(ProjectDirectory, Root + "/Work/Site A");
  EXPECT_TRUE(os::IsDirectory(Root + "/Work/Site A"));
  EXPECT_EQ(*os::CurrentDirectory(), StartDirectory);
}

TEST_F(AppSettingsTest, UnreachableProjectDirectoryFallsBackForThisRun) {
  // Several levels are missing, not just the last as in the test above, and start-up treats such a
  // directory as unreachable.
  const std::string Missing = Root + "/no/such/folder";
  const std::string Default = *os::GetEnv("HOME") + "/.local/share/pluvex/Project1";
  profile::WriteProfileString("Directories", "Project Directory", Missing);
  ASSERT_TRUE(loadStartupSettings(Root + "/RELEASE"));
  EXPECT_EQ(ProjectDirectory, Default);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Unable to access your working directory " + Missing +
                             "\r\n\r\nProject directory changed to " + Default +
                             "\r\n\r\nUse 'Options/Change Working Directory' command "
                             "to create a working directory");
  // The profile keeps the user's directory, so the fallback is not taken over as the configured
  // value.
  EXPECT_EQ(profile::GetProfileString("Directories", "Project Directory"), Missing);
  EXPECT_EQ(*os::CurrentDirectory(), StartDirectory);

  // Without a usable default either start-up stops.
  Messages.clear();
  // No folder can be made below a regular file, so the default fails as well. The configured
  // directory is still the missing one, which leaves nothing to fall back on, and the single
  // message names the default.
  testsupport::WriteFile(Root + "/file", "");
  os::SetEnv("XDG_DATA_HOME", Root + "/file");
  EXPECT_FALSE(loadStartupSettings(Root + "/RELEASE"));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Unable to access working directory " + Root + "/file/pluvex/Project1");
  EXPECT_EQ(*os::CurrentDirectory(), StartDirectory);
}

TEST_F(AppSettingsTest, RecentFilesSkipEmptyEntriesAndRoundTrip) {
  profile::WriteProfileString("My Recent File List", "FILE1", "A");
  profile::WriteProfileString("My Recent File List", "FILE2", "B");
  profile::WriteProfileString("My Recent File List", "FILE3", "");
  profile::WriteProfileString("My Recent File List", "FILE4", "C");
  ASSERT_TRUE(loadStartupSettings(Root + "/RELEASE"));
  restoreRecentFiles();
  // The gap at FILE3 closes, and C moves up to third place.
  EXPECT_EQ(afx::GetRecentFileList()->Entries(), (std::vector<std::string>{"A", "B", "C"}));

  afx::AddToRecentFileList("D");
  saveRecentFiles();
  // D goes to the front and the others move down one: D, A, B, C. FILE3, empty at the start, now
  // holds B, and C is back in FILE4.
  EXPECT_EQ(profile::GetProfileString("My Recent File List", "FILE1"), "D");
  EXPECT_EQ(profile::GetProfileString("My Recent File List", "FILE3"), "B");
  EXPECT_EQ(profile::GetProfileString("My Recent File List", "FILE4"), "C");
}

} // namespace
