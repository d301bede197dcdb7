// Deriving variables from loaded results, end to end: the zynaris
// executable in batch mode on the example project's heads adds a gradient
// and a speed with $!ALTERDATA and writes a data file; a second run reads
// that file and writes it out as text, whose values are checked.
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
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

constexpr std::chrono::minutes RunLimit{2};

using zynaristest::BuildDir;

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

class DataAlteration : public testsupport::TempFolderTest {
protected:
  DataAlteration() : TempFolderTest("zyn_dataalteration") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TempFolderTest::SetUp());
    // The example project's flow results, beside this folder's test data.
    const fs::path example = fs::path(std::getenv("ZYN_TEST_DATA")) / "../../../../examples/site1";
    fs::copy_file(example / "FL_OUT" / "HEAD.DAT", Root / "HEAD.DAT");
  }

  std::optional<int> RunBatch(const std::string &Macro) {
    std::ofstream(Root / "run.mcr") << Macro;
    fs::remove(Root / "batch.log");
    testsupport::ChildProcess child({BuildDir() + "/bin/zynaris", "-b", "run.mcr"},
                                    {.WorkingDirectory = Root.string(), .KeepOutput = true});
    return child.WaitForExit(RunLimit);
  }
  std::string BatchLog() { return ReadFile((Root / "batch.log").string()); }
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

// The numbers of zone Zone (0-based) of a block-format text data file:
// every number after the zone's header lines up to the next zone.
std::vector<double> ZoneNumbers(const std::string &Text, int Zone) {
  size_t at = 0;
  for (int z = 0; z <= Zone; ++z) {
    at = Text.find("ZONE T=", at);
    if (at == std::string::npos)
      return {};
    at += 1;
  }
  const size_t end = Text.find("ZONE T=", at);
  std::istringstream lines(Text.substr(Text.find("DT=", at), end - Text.find("DT=", at)));
  std::string line;
  std::getline(lines, line);
  std::vector<double> numbers;
  for (double v; lines >> v;)
    numbers.push_back(v);
  return numbers;
}

// A skip larger than the zone (the largest a macro accepts is 2147483645)
// takes the range's first index alone, or with DUPLICATEZONE its first and
// last: the walks end there instead of stepping past the zone.
TEST_F(DataAlteration, SkipsBeyondTheZoneTakeOnlyTheIndicesTheRangeHolds) {
  // A of a 4 x 3 zone holds 1..12.
  std::ofstream grid(Root / "grid.dat");
  grid << "VARIABLES = X Y A\nZONE T=\"g\", I=4, J=3, F=POINT\n";
  for (int j = 0, a = 1; j < 3; ++j)
    for (int i = 0; i < 4; ++i, ++a)
      grid << i << " " << j << " " << a << "\n";
  grid.close();
  using Values = std::vector<double>;
  struct Case {
    const char *Command;
    int Zone;
    size_t FirstValue; // of the variable looked at, within the zone's numbers
    Values Expected;
  };
  const Case cases[] = {
      {"$!ALTERDATA IRANGE{MIN = 4 SKIP = 2147483645} EQUATION = '{A} = 7'",
       0,
       24,
       {1, 2, 3, 7, 5, 6, 7, 7, 9, 10, 11, 7}},
      {"$!ALTERDATA IRANGE{MIN = 2 SKIP = 2147483645} EQUATION = '{A} = 7'",
       0,
       24,
       {1, 7, 3, 4, 5, 7, 7, 8, 9, 7, 11, 12}},
      {"$!ALTERDATA JRANGE{MIN = 2 SKIP = 2147483645} EQUATION = '{A} = 7'",
       0,
       24,
       {1, 2, 3, 4, 7, 7, 7, 7, 9, 10, 11, 12}},
      // A new variable holds 0 outside the range.
      {"$!ALTERDATA IRANGE{MIN = 4 SKIP = 2147483645} EQUATION = '{B} = 7'",
       0,
       36,
       {0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0, 7}},
      // I indices 2 and 4 (1-based) of every J line: a zone of 2 x 3.
      {"$!DUPLICATEZONE SOURCEZONE = 1 IRANGE{MIN = 2 SKIP = 2147483645}",
       1,
       12,
       {2, 4, 6, 8, 10, 12}},
  };
  for (const Case &c : cases) {
    fs::remove(Root / "out.dat");
    EXPECT_EQ(RunBatch(std::string("#!MC 750\n$!READDATASET '\"grid.dat\"'\n") + c.Command +
                       "\n$!WRITEDATASET \"out.dat\" BINARY = NO\n"),
              0)
        << c.Command << "\n"
        << BatchLog();
    const Values numbers = ZoneNumbers(ReadFile((Root / "out.dat").string()), c.Zone);
    ASSERT_GE(numbers.size(), c.FirstValue + c.Expected.size()) << c.Command;
    EXPECT_EQ(Values(numbers.begin() + long(c.FirstValue),
                     numbers.begin() + long(c.FirstValue + c.Expected.size())),
              c.Expected)
        << c.Command;
  }
}

// A literal beyond the double range is the largest value a number may take,
// as a number read from any text is; a tiny one is 0.
TEST_F(DataAlteration, LiteralsBeyondTheDoubleRangeAreLimited) {
  const struct {
    const char *Literal;
    double Value;
  } cases[] = {{"1e309", 1e150}, {"1e400", 1e150}, {"-1E1000", -1e150}, {"1e-400", 0.0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Literal);
    std::ofstream(Root / "one.dat")
        << "VARIABLES = \"X\", \"P\"\nZONE I=1, F=POINT, DT=(DOUBLE DOUBLE)\n1 5\n";
    fs::remove(Root / "out.dat");
    EXPECT_EQ(RunBatch(std::string("#!MC 750\n$!READDATASET '\"one.dat\"'\n"
                                   "$!ALTERDATA EQUATION = '{P} = ") +
                       c.Literal +
                       "'\n$!WRITEDATASET \"out.dat\" BINARY = NO USEPOINTFORMAT = YES "
                       "PRECISION = 9 VARLIST = [2]\n"),
              0)
        << BatchLog();
    EXPECT_EQ(BatchLog().find("Err"), std::string::npos) << BatchLog();
    const std::vector<std::vector<double>> rows =
        zynaristest::NumberRows(ReadFile((Root / "out.dat").string()));
    ASSERT_EQ(rows.size(), 1u) << ReadFile((Root / "out.dat").string());
    EXPECT_EQ(rows[0], std::vector<double>{c.Value});
  }
}

} // namespace
