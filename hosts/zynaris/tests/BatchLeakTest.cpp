// What a batch run allocates is freed by its end: the zynaris executable
// built with the address sanitizer runs a macro in batch mode with leak
// detection on, and the leak checker, which runs after the host has
// unloaded the engine, finds nothing. Only the sanitizer build can tell;
// elsewhere the test is skipped.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TempFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

// The sanitizers slow a run down a good deal.
constexpr std::chrono::minutes RunLimit{5};

using zynaristest::BuildDir;

class BatchLeak : public testsupport::TempFolderTest {
protected:
  BatchLeak() : TempFolderTest("zyn_batchleak") {}
  void SetUp() override {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "leaks are found by the sanitizer build only";
#endif
    TempFolderTest::SetUp();
  }

  // zynaris -b on Macro with leak detection on; what it said is kept in
  // Output.
  std::optional<int> RunBatch(const std::string &Macro) {
    std::ofstream(Root / "run.mcr") << Macro;
    testsupport::ChildProcess child({BuildDir() + "/bin/zynaris", "-b", "run.mcr"},
                                    {.WorkingDirectory = Root.string(),
                                     .Set = {"ASAN_OPTIONS=detect_leaks=1"},
                                     .KeepOutput = true});
    std::optional<int> status = child.WaitForExit(RunLimit);
    Output = child.Output();
    return status;
  }

  std::string Output;
};

// Contour lines traced for an EPS export keep their scratch line from one
// plot to the next; the engine's end frees it.
TEST_F(BatchLeak, ContourMacroLeavesNothingAllocated) {
  std::ofstream data(Root / "cone.dat");
  data << "VARIABLES = \"X\", \"Y\", \"C\"\nZONE I=10, J=10\n";
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i)
      data << i << " " << j << " " << std::hypot(i - 4.5, j - 4.5) << "\n";
  data.close();
  EXPECT_EQ(RunBatch("#!MC 750\n"
                     "$!READDATASET 'cone.dat'\n"
                     "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                     "$!FIELD [1] CONTOUR{CONTOURTYPE = LINES}\n"
                     "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                     "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                     "$!EXPORTSETUP EXPORTFNAME = 'out.eps'\n"
                     "$!EXPORT\n"),
            0)
      << Output;
  EXPECT_EQ(Output.find("LeakSanitizer"), std::string::npos) << Output;
  EXPECT_EQ(ReadFile((Root / "batch.log").string()).find("Err"), std::string::npos)
      << ReadFile((Root / "batch.log").string());
  EXPECT_TRUE(fs::exists(Root / "out.eps"));
}

} // namespace
