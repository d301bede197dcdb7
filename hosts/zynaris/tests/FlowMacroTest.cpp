// The site program's four flow plot macros, made by the flow road on the
// bundled example, run through the zynaris executable in batch mode, each
// with an EPS export added at its end; Ghostscript runs each EPS.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How long one program run may take on a loaded machine.
constexpr std::chrono::minutes RunLimit{5};

using zynaristest::BuildDir;

using testsupport::ReadFile;

size_t Count(const std::string &Text, const std::string &What) {
  size_t n = 0;
  for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
    ++n;
  return n;
}

// The macro without its last line, the export, then the last line again.
std::string WithExport(const std::string &Macro, const std::string &EpsName) {
  std::string body = Macro;
  while (!body.empty() && body.back() == '\n')
    body.pop_back();
  const size_t last = body.rfind('\n');
  const std::string end = body.substr(last + 1);
  body.resize(last + 1);
  return body + "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP EXPORTFNAME = '" + EpsName +
         "'\n$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n$!EXPORT\n" + end + "\n";
}

class FlowMacros : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/zyn_flowmacros_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Work = pattern;
    // The test runs in hosts/zynaris; the example project is the repo's.
    const fs::path example = fs::absolute("../../examples/site1");
    const std::optional<int> status =
        testsupport::RunChild({BuildDir() + "/bin/flow_demo", example.string(), Work.string()},
                              {.WorkingDirectory = Work.string()}, RunLimit);
    ASSERT_EQ(status, 0);
  }
  static void TearDownTestSuite() { fs::remove_all(Work); }

  // Runs TEMP/<Name>.mcr with the export; the batch log.
  std::string Run(const std::string &Name) {
    const fs::path macro = Work / "TEMP" / (Name + ".mcr");
    EXPECT_TRUE(fs::exists(macro)) << macro;
    std::ofstream(Work / ("run-" + Name + ".mcr")) << WithExport(ReadFile(macro), Name + ".eps");
    fs::remove(Work / "batch.log");
    Status = testsupport::RunChild({BuildDir() + "/bin/zynaris", "-b", "run-" + Name + ".mcr"},
                                   {.WorkingDirectory = Work.string()}, RunLimit);
    return ReadFile(Work / "batch.log");
  }

  // Ghostscript's exit status on a page description: 0 when it runs through
  // without a PostScript error.
  static std::optional<int> Ghostscript(const fs::path &File) {
    return testsupport::RunChild(
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", File.string()}, {},
        RunLimit);
  }

  static fs::path Work;
  std::optional<int> Status;
};
fs::path FlowMacros::Work;

TEST_F(FlowMacros, EveryPlotRunsWithoutErrorsAndExports) {
  for (const char *name : {"flow-lin", "flow-shd", "flow-vec", "flow-cap"}) {
    const std::string log = Run(name);
    EXPECT_EQ(Status, 0) << name;
    EXPECT_EQ(log.find("Err"), std::string::npos) << name << "\n" << log;
    EXPECT_NE(log.find("Action_AttachText\n"), std::string::npos) << name << "\n" << log;
    const std::string eps = ReadFile(Work / (std::string(name) + ".eps"));
    EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-1.2\n", 0), 0u) << name;
    EXPECT_GT(eps.size(), 5000u) << name << ": the plot is drawn";
    EXPECT_EQ(Ghostscript(Work / (std::string(name) + ".eps")), 0) << name;
  }
}

TEST_F(FlowMacros, CaptureZoneAddsItsStreamtraces) {
  const std::string macro = ReadFile(Work / "TEMP" / "flow-cap.mcr");
  const size_t traces = Count(macro, "$!STREAMTRACE ADD");
  ASSERT_GT(traces, 0u);
  const std::string log = Run("flow-cap");
  EXPECT_EQ(Status, 0);
  EXPECT_EQ(Count(log, "Action_Streamtrace: ADD\n"), traces) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  // The streamtraces change width, cap and colour between their lines.
  EXPECT_EQ(Ghostscript(Work / "flow-cap.eps"), 0);
}

} // namespace
