// Add-ons in batch runs of the executable: a C add-on installed in a copy
// of the engine home loads by its bare name from the add-on list and from
// $!LOADADDON, runs its start and init functions with the engine's exports,
// registers itself and carries out its macro commands, and is told before it
// is unloaded at the end; an add-on command for an add-on that registered
// none ends the run with the macro error.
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

class AddOnBatchRun : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyn_addonrun_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    Home = Root / "home";
    fs::create_directories(Home);
    fs::create_directories(Root / "run");
    for (const auto &entry : fs::directory_iterator(fs::path(BuildDir()) / "share/zynaris"))
      fs::copy(entry.path(), Home / entry.path().filename());
    fs::copy_file(ZYN_HOST_TEST_ADDON, Home / "libTestAddOn.so");
  }
  void TearDown() override { fs::remove_all(Root); }

  std::optional<int> Run(const std::string &Macro) {
    std::ofstream(Root / "run" / "run.mcr") << "#!MC 750\n" << Macro;
    return testsupport::RunChild({BuildDir() + "/bin/zynaris", "-b", "run.mcr"},
                                 {.WorkingDirectory = (Root / "run").string(),
                                  .Set = {"ZYN75HOME=" + Home.string(),
                                          "ZYN_TEST_ADDON_LOG=" + (Root / "addon.log").string()},
                                  .Unset = {"ZYNADDONFILE"}},
                                 RunLimit);
  }
  std::string BatchLog() const { return ReadFile(Root / "run" / "batch.log"); }
  std::string AddOnLog() const { return ReadFile(Root / "addon.log"); }

  fs::path Root, Home;
};

TEST_F(AddOnBatchRun, LoadsByBareNameFromTheAddOnListOrAMacroAndRunsItsCommands) {
  const struct {
    const char *Name;
    const char *List;
    const char *Macro;
  } cases[] = {{"add-on list", "#!MC 750\n$!LOADADDON \"TestAddOn\"\n", ""},
               {"macro", nullptr, "$!LOADADDON \"TestAddOn\"\n"}};
  for (const auto &c : cases) {
    fs::remove(Home / "zynaris.add");
    fs::remove(Root / "addon.log");
    if (c.List)
      std::ofstream(Home / "zynaris.add") << c.List;
    const std::optional<int> status =
        Run(std::string(c.Macro) + "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'ping'\n");
    // Its information, Tools item and command callback were all accepted,
    // the command reached the callback, and it was told before unloading.
    EXPECT_EQ(AddOnLog(), "start 0\ninit-lock-count 1\nmenu-added 1\ncallback-added 1\n"
                          "command-ping 0\nexit 0\n")
        << c.Name;
    EXPECT_NE(BatchLog().find("ADDONCOMMAND: ADDON=TestAddOn COMMAND=ping\n"), std::string::npos)
        << c.Name << ": " << BatchLog();
    EXPECT_EQ(BatchLog().find("failed to register"), std::string::npos) << c.Name;
    EXPECT_EQ(status, 0) << c.Name << ": " << BatchLog();
  }
}

// The add-on's commands call the action, data-operation and naming exports
// on the run's data, loaded either way; a macro command it tries to run
// from inside its own command is refused.
TEST_F(AddOnBatchRun, AddOnCommandsChangeAndWriteTheDataThroughTheExports) {
  const std::string commands = "$!CREATERECTANGULARZONE IMAX=3 JMAX=2 KMAX=1\n"
                               "$!FRAMEMODE = TWOD\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'dataops'\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'names'\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'actions'\n";
  for (const bool fromList : {true, false}) {
    fs::remove(Home / "zynaris.add");
    fs::remove(Root / "addon.log");
    fs::remove(Root / "run" / "exported.dat");
    if (fromList)
      std::ofstream(Home / "zynaris.add") << "#!MC 750\n$!LOADADDON \"TestAddOn\"\n";
    const std::optional<int> status =
        Run(std::string(fromList ? "" : "$!LOADADDON \"TestAddOn\"\n") + commands);
    EXPECT_EQ(status, 0) << BatchLog();
    EXPECT_NE(AddOnLog().find("mirror 1\nrename 1\nbase-path-ends-with-slash 1\nwrite 1\n"),
              std::string::npos)
        << AddOnLog();
    const std::string written = ReadFile(Root / "run" / "exported.dat");
    EXPECT_NE(written.find("\"Easting\""), std::string::npos) << written;
    // The zone and its mirror image.
    size_t zones = 0;
    for (size_t at = written.find("ZONE"); at != std::string::npos;
         at = written.find("ZONE", at + 1))
      ++zones;
    EXPECT_EQ(zones, 2u) << written;
  }
  Run("$!LOADADDON \"TestAddOn\"\n$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'nested'\n");
  EXPECT_NE(AddOnLog().find("nested 0\n"), std::string::npos) << AddOnLog();
  // The log wraps the message's lines.
  EXPECT_NE(BatchLog().find("Not allowed to execute macro commands during execution of"),
            std::string::npos)
      << BatchLog();
}

// An add-on builds a data set of its own value by value, alters it and
// writes it; a second run reads the file back and finds the altered values.
TEST_F(AddOnBatchRun, DataSetBuiltByTheAddOnIsAlteredWrittenAndReadBack) {
  const std::optional<int> built = Run("$!LOADADDON \"TestAddOn\"\n"
                                       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'build'\n"
                                       "$!FRAMEMODE = TWOD\n"
                                       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'alter'\n");
  EXPECT_EQ(built, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("create 1\nzone 1\nalter 1\nwritten 1\n"), std::string::npos)
      << AddOnLog();
  ASSERT_TRUE(fs::exists(Root / "run" / "built.dat"));
  fs::remove(Root / "addon.log");
  const std::optional<int> read = Run("$!READDATASET '\"built.dat\"'\n"
                                      "$!LOADADDON \"TestAddOn\"\n"
                                      "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'check'\n");
  EXPECT_EQ(read, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("points 12\nq-is-2p 1\n"), std::string::npos) << AddOnLog();
}

TEST_F(AddOnBatchRun, ModuleInTheRunFolderIsNotLoaded) {
  fs::rename(Home / "libTestAddOn.so", Root / "run" / "libTestAddOn.so");
  const std::optional<int> status = Run("$!LOADADDON \"TestAddOn\"\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(AddOnLog(), "");
  EXPECT_NE(BatchLog().find("Cannot open addon 'TestAddOn.so'"), std::string::npos) << BatchLog();
}

TEST_F(AddOnBatchRun, CommandForAnAddOnWithoutACallbackFailsTheRun) {
  const std::optional<int> status =
      Run("$!LOADADDON \"TestAddOn\"\n$!ADDONCOMMAND ADDONID = 'NOPE' COMMAND = 'ping'\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_NE(BatchLog().find("Macro command callback not registered for NOPE add-on."),
            std::string::npos)
      << BatchLog();
}

} // namespace
