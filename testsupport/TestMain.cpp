// GoogleTest main: before every test case it makes a fresh folder and points
// HOME, XDG_CONFIG_HOME, TMPDIR (and the current directory) into it, so test
// cases never share files or see a developer's settings.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace testsupport {
namespace fs = std::filesystem;

static std::string g_scratch;
static std::string g_startCwd;
static std::string g_baseTmp;

const std::string &ScratchDir() { return g_scratch; }

class FreshEnvironment : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo &) override {
    std::string templ = g_baseTmp + "/case.XXXXXX";
    if (!mkdtemp(templ.data()))
      std::abort();
    g_scratch = templ;
    fs::create_directories(g_scratch + "/home");
    fs::create_directories(g_scratch + "/config");
    fs::create_directories(g_scratch + "/tmp");
    fs::create_directories(g_scratch + "/work");
    setenv("HOME", (g_scratch + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_scratch + "/config").c_str(), 1);
    setenv("TMPDIR", (g_scratch + "/tmp").c_str(), 1);
    unsetenv("XDG_DATA_HOME"); // the user's data folder is the case's home's
    if (chdir((g_scratch + "/work").c_str()) != 0)
      std::abort();
  }
  void OnTestEnd(const ::testing::TestInfo &) override {
    if (chdir(g_startCwd.c_str()) != 0)
      std::abort();
    std::error_code ec;
    fs::remove_all(g_scratch, ec);
    g_scratch.clear();
  }
};

} // namespace testsupport

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::g_startCwd = std::filesystem::current_path().string();
  const char *tmp = std::getenv("TMPDIR");
  testsupport::g_baseTmp = tmp && *tmp ? tmp : "/tmp";
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshEnvironment);
  return RUN_ALL_TESTS();
}
