// Deriving variables from loaded results, end to end: the zynaris
// executable in batch mode on the example project's heads adds a gradient
// and a speed with $!ALTERDATA and writes a data file; a second run reads
// that file and writes it out as text, whose values are checked.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

constexpr std::chrono::minutes RunLimit{2};

std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

// The values of a block-format text data file of one zone: every number
// after the zone's header lines, variable after variable.
std::vector<std::vector<double>> BlockValues(const std::string &Text, size_t NumVars,
                                             size_t NumPoints) {
  std::vector<double> numbers;
  std::istringstream lines(Text.substr(Text.find("DT=")));
  std::string line;
  std::getline(lines, line);
  double v;
  while (lines >> v)
    numbers.push_back(v);
  std::vector<std::vector<double>> values(NumVars);
  for (size_t n = 0; n < numbers.size() && n / NumPoints < NumVars; ++n)
    values[n / NumPoints].push_back(numbers[n]);
  return values;
}

class DataAlteration : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyn_dataalteration_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    // The example project's flow results, beside this folder's test data.
    const fs::path example = fs::path(std::getenv("ZYN_TEST_DATA")) / "../../../../examples/site1";
    fs::copy_file(example / "FL_OUT" / "HEAD.DAT", Root / "HEAD.DAT");
  }
  void TearDown() override { fs::remove_all(Root); }

  std::optional<int> RunBatch(const std::string &Macro) {
    std::ofstream(Root / "run.mcr") << Macro;
    fs::remove(Root / "batch.log");
    testsupport::ChildProcess child({BuildDir() + "/bin/zynaris", "-b", "run.mcr"},
                                    {.WorkingDirectory = Root.string(), .KeepOutput = true});
    return child.WaitForExit(RunLimit);
  }
  std::string BatchLog() { return ReadFile((Root / "batch.log").string()); }

  fs::path Root;
};

TEST_F(DataAlteration, GradientAndSpeedAreDerivedWrittenAndReadBack) {
  EXPECT_EQ(RunBatch("#!MC 750\n"
                     "$!READDATASET '\"HEAD.DAT\"'\n"
                     "$!FRAMEMODE = TWOD\n"
                     "$!ALTERDATA EQUATION = '{GRADX} = DDX({HEAD(ft)})'\n"
                     "$!ALTERDATA EQUATION = '{SPEED} = SQRT(V4**2 + V5**2)'\n"
                     "$!WRITEDATASET \"altered.plt\"\n"),
            0);
  EXPECT_EQ(BatchLog().find("Err"), std::string::npos) << BatchLog();
  ASSERT_TRUE(fs::exists(Root / "altered.plt"));

  EXPECT_EQ(RunBatch("#!MC 750\n"
                     "$!READDATASET '\"altered.plt\"'\n"
                     "$!WRITEDATASET \"altered.dat\" BINARY = NO\n"),
            0);
  EXPECT_EQ(BatchLog().find("Err"), std::string::npos) << BatchLog();
  const std::string text = ReadFile((Root / "altered.dat").string());
  EXPECT_NE(text.find("\"GRADX\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"SPEED\""), std::string::npos) << text;
  const auto values = BlockValues(text, 7, 6);
  ASSERT_EQ(values[6].size(), 6u) << text;
  const double heads[] = {100, 99.9, 99.8, 100, 99.9, 99.8};
  for (size_t n = 0; n < 6; ++n) {
    EXPECT_EQ(float(values[2][n]), float(heads[n])) << n;
    EXPECT_NEAR(values[5][n], -0.001, 1e-7) << n;
    EXPECT_EQ(float(values[6][n]), 0.04f) << n;
  }
}

} // namespace
