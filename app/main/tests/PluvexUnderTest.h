// The pluvex executable as the display tests start it.
#pragma once

#include "ChildProcess.h"
#include "platform/tests/display/XPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// bin/pluvex on the copy of the example project in Folder/site1, with
// DISPLAY set to the test's server.
inline std::vector<std::string> PluvexArgv() {
  return {PLUVEX_EXECUTABLE, "site1/site1.pvx"};
}
inline testsupport::ChildOptions PluvexOptions(const std::string &Display,
                                               const std::string &Folder) {
  return {.WorkingDirectory = Folder, .Set = {"DISPLAY=" + Display}, .Unset = {"PLATFORM_DISPLAY"}};
}

// A fresh copy of the example project as site1 in the temporary folder
// Name; that folder.
inline std::filesystem::path CopyExampleProject(const std::string &Name) {
  namespace fs = std::filesystem;
  const fs::path Folder = fs::temp_directory_path() / Name;
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  fs::copy(EXAMPLE_PROJECT_DIR, Folder / "site1", fs::copy_options::recursive);
  return Folder;
}

// That program, ended with the test on every way out.
inline testsupport::ChildProcess StartPluvex(const std::string &Display,
                                             const std::string &Folder) {
  return testsupport::ChildProcess(PluvexArgv(), PluvexOptions(Display, Folder));
}

// Makes Folder/site1 the project directory of pluvex's profile (under the
// test's XDG_CONFIG_HOME).
inline void SetProjectDirectory(const std::filesystem::path &Folder) {
  namespace fs = std::filesystem;
  const fs::path Settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "KRVA_Q2V";
  fs::create_directories(Settings);
  std::ofstream(Settings / "pluvex.ini")
      << "[Directories]\nProject Directory=" << (Folder / "site1").string() << "\n";
}

// The main window of pluvex on the example project, once the greeting is
// answered by Enter (sent again while the greeting is up: a key sent
// before it takes input is lost); 0 when it did not show within a minute.
inline ::Window AwaitMainWindow(Display *Peer) {
  return displaytest::WaitFor(
      [&] {
        if (::Window Still = displaytest::TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
          displaytest::SendKey(Peer, Still, XK_Return);
        return displaytest::TopLevelWindowNamed(Peer, "Plumora - site1.pvx");
      },
      std::chrono::seconds(60));
}

// A test of pluvex under the test's X server: the peer connection, the
// program and its main window, all ended with the test.
class PluvexWindowTest : public ::testing::Test {
protected:
  // Starts pluvex in Folder (holding the example project as site1) and
  // waits for its main window; a fatal failure when it does not show.
  void LaunchOn(const std::filesystem::path &Folder) {
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    Pluvex = std::make_unique<testsupport::ChildProcess>(PluvexArgv(),
                                                         PluvexOptions(Server.Name(), Folder));
    ASSERT_TRUE(Pluvex->Started());
    Main = AwaitMainWindow(Peer);
    ASSERT_NE(Main, 0u) << "the main window did not show";
  }
  void TearDown() override {
    Pluvex.reset();
    if (Peer)
      XCloseDisplay(Peer);
  }
  // Waits until pluvex has handled everything sent to it so far and shows
  // what that drew (see displaytest::Settle); a failure when it does not
  // within a minute.
  void Settle() {
    EXPECT_TRUE(displaytest::Settle(Peer, Main))
        << "pluvex did not take what it was sent within a minute";
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  std::unique_ptr<testsupport::ChildProcess> Pluvex;
  ::Window Main = 0;
};
