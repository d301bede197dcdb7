// An automation add-on in batch runs of the executable: registered with
// zynregsvr under its own ProgID (the component from the engine's folder),
// loaded by $!LOADADDON with ADDONSTYLE = V7ACTIVEX, it drives the engine by
// member name through "Zynaris.Application".
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

constexpr std::chrono::minutes RunLimit{2};

std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

class ClientBatchRun : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyn_axrun_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    Home = Root / "home";
    fs::create_directories(Home);
    fs::create_directories(Root / "run");
    for (const auto &entry : fs::directory_iterator(fs::path(BuildDir()) / "share/zynaris"))
      fs::copy(entry.path(), Home / entry.path().filename());
    for (const char *module : {ZYNAX_MODULE, CLIENT_MODULE})
      ASSERT_EQ(Child({BuildDir() + "/bin/zynregsvr", module}), 0) << module;
  }
  void TearDown() override { fs::remove_all(Root); }

  std::optional<int> Child(const std::vector<std::string> &Argv) {
    return testsupport::RunChild(
        Argv,
        {.WorkingDirectory = (Root / "run").string(),
         .Set = {"ZYN75HOME=" + Home.string(), "XDG_CONFIG_HOME=" + (Root / "config").string(),
                 "ZYN_TEST_ADDON_LOG=" + (Root / "client.log").string()},
         .Unset = {"ZYNADDONFILE"}},
        RunLimit);
  }
  std::optional<int> Run(const std::string &Command) {
    std::ofstream(Root / "run" / "run.mcr")
        << "#!MC 750\n$!LOADADDON \"ZynTest.Client\" ADDONSTYLE = V7ACTIVEX\n"
        << "$!ADDONCOMMAND ADDONID = 'ZynTestClient' COMMAND = '" << Command << "'\n";
    return Child({BuildDir() + "/bin/zynaris", "-b", "run.mcr"});
  }
  std::string BatchLog() const { return ReadFile(Root / "run" / "batch.log"); }
  std::string ClientLog() const { return ReadFile(Root / "client.log"); }

  fs::path Root, Home;
};

TEST_F(ClientBatchRun, ClientCallsTheEngineByNameAndWritesADataFile) {
  EXPECT_EQ(Run("write"), 0) << BatchLog();
  EXPECT_EQ(ClientLog(), "ZynUtilLockOn done\n"
                         "ZynUtilAddOnRegisterInfo done\n"
                         "ZynUtilMacroAddCommandCallback -> TRUE\n"
                         "ZynUtilLockOff done\n"
                         "ZynUtilLockOn done\n"
                         "ZynUtilStringListAlloc -> id\n"
                         "ZynUtilStringListAppendString -> TRUE\n"
                         "ZynUtilStringListGetCount -> 1\n"
                         "ZynUtilStringListDealloc done\n"
                         "list variable 0\n"
                         "ZynUtilStringCreate -> id\n"
                         "ZynUtilStringGetFromID -> \"client.plt\"\n"
                         "ZynUtilZynIni -> 0\n"
                         "ZynUtilZynZne -> 0\n"
                         "ZynUtilZynDat -> 0\n"
                         "ZynUtilZynDat -> 0\n"
                         "ZynUtilZynEnd -> 0\n"
                         "ZynUtilAddOnGetRegisteredInfo -> TRUE\n"
                         "component version \"7.5-1-0 - Mar  9 1999\"\n"
                         "ZynUtilNoSuchMethod refused 80020006\n"
                         "ZynUtilStringListAlloc refused 8002000E\n"
                         "ZynUtilLockOff done\n");
  EXPECT_EQ(ReadFile(Root / "run" / "client.plt").substr(0, 4), "#!ZY");
}

TEST_F(ClientBatchRun, UsingAFreedSetEndsTheRunWithTheEnginesReport) {
  EXPECT_EQ(Run("deadset"), 1);
  EXPECT_NE(BatchLog().find("Invalid set argument"), std::string::npos) << BatchLog();
  EXPECT_EQ(ClientLog().find("still running"), std::string::npos);
}

} // namespace
