// The host: the engine's load checks seen from a host of its own (this test
// exports the host procedures), and the zynaris executable run as a separate
// process in batch mode.
#include "hosts/zynaris/ZynHost.h"

#include "platform/os/Os.h"
#include "platform/win/WinTypes.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int InfoResult = 3;
struct Box {
  std::string Text, Caption;
  unsigned Style;
};
std::vector<Box> Boxes;

std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

std::string ReadFile(const fs::path &Path) {
  std::ifstream in(Path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  host::HostInfo(ShowCommand, Argc, Argv);
  return InfoResult;
}

extern "C" __attribute__((visibility("default"))) int
QzMsgBoxProc(win::HWND, const char *Text, const char *Caption, unsigned Style) {
  Boxes.push_back({Text, Caption, Style});
  return 1;
}

namespace {

TEST(HostLoad, InfoProcedureWithAWrongResultFailsTheLoad) {
  static char program[] = "zynaris", batch[] = "-b", macro[] = "x.mcr";
  static char *argv[] = {program, batch, macro, nullptr};
  host::SetHostCommandLine(3, argv, 1);
  InfoResult = 2;
  Boxes.clear();
  EXPECT_EQ(host::RunEngineHost(BuildDir() + "/lib/zynaris/libzyn.so"), 1);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, "Zynaris Load Error");
  EXPECT_EQ(Boxes[0].Text,
            "Zynaris loader's information procedure returned invalid values to the Zynaris "
            "library.");
  EXPECT_EQ(Boxes[0].Style, 0x10u);
  InfoResult = 3;
}

TEST(HostLoad, MissingLibraryEndsWithStatusOne) {
  EXPECT_EQ(host::RunEngineHost(BuildDir() + "/lib/zynaris/no-such-libzyn.so"), 1);
}

// The executable in batch mode, each run in a fresh folder.
class BatchRun : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyn_batchrun_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
  }
  void TearDown() override { fs::remove_all(Root); }
  std::optional<int> Run(const std::string &Macro) {
    std::ofstream(Root / "run.mcr") << Macro;
    os::ProcessOptions options;
    options.WorkingDirectory = Root.string();
    return os::RunProcess({BuildDir() + "/bin/zynaris", "-b", "run.mcr"}, options);
  }
  fs::path Root;
};

TEST_F(BatchRun, MacroRunsAndTheEngineQuitsWithStatusZero) {
  EXPECT_EQ(Run("#!MC 750\n$!VARSET |A| = 1\n"), 0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_EQ(log.rfind("Zynaris 7.5-1-2 Batch Log\n", 0), 0u) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
}

TEST_F(BatchRun, MacroErrorIsLoggedAndEndsWithAFailureStatus) {
  const std::optional<int> status = Run("#!MC 750\n$!NOSUCHCOMMAND\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Unknown major command."), std::string::npos) << log;
  EXPECT_NE(log.find("$!NOSUCHCOMMAND"), std::string::npos) << log;
}

// Printing and export from a batch macro. The print and export set-ups of
// the macro send PostScript and EPS to files in the run's folder.
constexpr const char *PostScriptSetUp = "#!MC 750\n"
                                        "$!INTERFACE USEZYNARISPRINTDRIVERS = YES\n"
                                        "$!PRINTSETUP PRINTFNAME = 'out.ps'\n"
                                        "$!PRINTSETUP SENDPRINTTOFILE = YES\n"
                                        "$!PRINTSETUP DRIVER = PS\n"
                                        "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                                        "$!EXPORTSETUP EXPORTFNAME = 'out.eps'\n";

TEST_F(BatchRun, PrintAndExportWritePostScriptFiles) {
  EXPECT_EQ(Run(std::string(PostScriptSetUp) + "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                               "$!PRINT\n"
                                               "$!EXPORT\n"),
            0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  EXPECT_NE(log.find("Action_Print\nPrinting to : out.ps\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Action_Export\n"), std::string::npos) << log;
  const std::string ps = ReadFile(Root / "out.ps");
  EXPECT_EQ(ps.rfind("%!PS-Adobe-2.0\n%%Creator: ZYNARIS\n", 0), 0u) << ps.substr(0, 80);
  const std::string eps = ReadFile(Root / "out.eps");
  EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: ZYNARIS\n", 0), 0u) << eps.substr(0, 80);
}

// A data file of a cone on a 10 x 10 grid, read by a macro that floods its
// contours and exports the plot: the frame takes the 2D mode and its
// variables from the data, and the EPS holds the band polygons.
TEST_F(BatchRun, FloodedContoursOfADataFileAreExported) {
  std::ofstream data(Root / "cone.dat");
  data << "TITLE = \"cone\"\nVARIABLES = \"X\", \"Y\", \"C\"\nZONE I=10, J=10\n";
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i)
      data << i << " " << j << " " << std::hypot(i - 4.5, j - 4.5) << "\n";
  data.close();
  EXPECT_EQ(Run(std::string(PostScriptSetUp) + "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                               "$!READDATASET 'cone.dat'\n"
                                               "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                                               "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n"
                                               "$!EXPORT\n"),
            0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  const std::string eps = ReadFile(Root / "out.eps");
  // Filled polygons end in "f" (grey, the export's monochrome palette) or
  // "fc" (colour).
  size_t polygons = 0;
  std::istringstream lines(eps);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 3 && (line.ends_with(" f") || line.ends_with(" fc")))
      ++polygons;
  EXPECT_GE(polygons, 81u) << "every cell flooded";
}

TEST_F(BatchRun, RefusedExportKeepsTheOldFileAndFailsTheRun) {
  std::ofstream(Root / "out.eps") << "old picture\n";
  const std::optional<int> status =
      Run(std::string(PostScriptSetUp) + "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = TIFF}\n"
                                         "$!EXPORT\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(ReadFile(Root / "out.eps"), "old picture\n");
  const std::string log = ReadFile(Root / "batch.log");
  // The log wraps long messages.
  EXPECT_NE(log.find("Err: Cannot write EPS output with an embedded preview image when\n"
                     "in batch mode"),
            std::string::npos)
      << log;
}

TEST_F(BatchRun, RasterExportIsRefusedInBatchMode) {
  const std::optional<int> status = Run("#!MC 750\n"
                                        "$!EXPORTSETUP EXPORTFORMAT = SUNVIEW\n"
                                        "$!EXPORTSETUP EXPORTFNAME = 'out.ras'\n"
                                        "$!EXPORT\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_FALSE(fs::exists(Root / "out.ras"));
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Err: Cannot perform bit dump when in Batch Operation"), std::string::npos)
      << log;
}

TEST_F(BatchRun, ExportScaleFactorOfZeroIsRefused) {
  const std::optional<int> status = Run("#!MC 750\n$!EXPORTSETUP EXPORTSCALEFACTOR = 0\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  const std::string log = ReadFile(Root / "batch.log");
  EXPECT_NE(log.find("Err: \"EXPORTSCALEFACTOR\" Value Out of Range."), std::string::npos) << log;
}

TEST_F(BatchRun, BatchWithoutAMacroFailsTheStart) {
  os::ProcessOptions options;
  options.WorkingDirectory = Root.string();
  const std::optional<int> status = os::RunProcess({BuildDir() + "/bin/zynaris", "-b"}, options);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
}

} // namespace
