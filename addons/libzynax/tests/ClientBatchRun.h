// The automation client's batch runs: the component and the client
// registered with zynregsvr, the executable run in batch mode on a macro
// that loads the client by its ProgID and runs one of its commands.
#pragma once

#include "ChildProcess.h"
#include "TempFolderTest.h"
#include "TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

class ClientBatchRun : public testsupport::EngineHomeFolderTest {
protected:
  ClientBatchRun() : EngineHomeFolderTest("zyn_axrun") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EngineHomeFolderTest::SetUp());
    for (const char *module : {ZYNAX_MODULE, CLIENT_MODULE})
      ASSERT_EQ(Child({testsupport::BuildDir() + "/bin/zynregsvr", module}), 0) << module;
  }

  std::optional<int> Child(const std::vector<std::string> &Argv,
                           const std::vector<std::string> &Environment = {}) {
    testsupport::ChildOptions options = AddOnRunOptions("client.log");
    options.Set.push_back("XDG_CONFIG_HOME=" + (Root / "config").string());
    options.Set.insert(options.Set.end(), Environment.begin(), Environment.end());
    return testsupport::RunChild(Argv, options, RunLimit);
  }
  // How long a run may take before it is taken for hung and ended: one
  // client command takes seconds. A test that makes one run of many
  // calls raises it to what its own limit leaves, so that a machine busy
  // with other work slows the run without failing it.
  std::chrono::milliseconds RunLimit = std::chrono::minutes(2);
  // Runs the macro commands Before, the client's Command, then the macro
  // commands After, with the client's Environment.
  std::optional<int> Run(const std::string &Command, const std::string &After = "",
                         const std::string &Before = "",
                         const std::vector<std::string> &Environment = {}) {
    std::ofstream(Root / "run" / "run.mcr")
        << "#!MC 750\n"
        << Before << "$!LOADADDON \"ZynTest.Client\" ADDONSTYLE = V7ACTIVEX\n"
        << "$!ADDONCOMMAND ADDONID = 'ZynTestClient' COMMAND = '" << Command << "'\n"
        << After;
    return Child({testsupport::BuildDir() + "/bin/zynaris", "-b", "run.mcr"}, Environment);
  }
  std::string ClientLog() const { return testsupport::ReadFile(Root / "client.log"); }
};
