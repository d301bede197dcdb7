// Interpolation and extraction end to end, each run a separate zynaris
// process in batch mode: the example's heads are interpolated onto a new
// rectangular zone and sampled along a line into a text file, the data set
// is written; a second run reads that file back and writes the new zone's
// heads as text.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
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

const char *const InterpolateMacro = R"(#!MC 750
$!READDATASET  '"FL_OUT/HEAD.DAT"'
$!FRAMEMODE = TWOD
$!CREATERECTANGULARZONE IMAX = 5 JMAX = 3 X1 = 10 Y1 = 10 X2 = 190 Y2 = 90
$!LINEARINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3-5]
$!EXTRACTFROMPOLYLINE
  EXTRACTLINEPOINTSONLY = NO
  INCLUDEDISTANCEVAR = YES
  NUMPTS = 5
  EXTRACTTOFILE = YES
  FNAME = 'line.txt'
  RAWDATA
2
20 50 0
180 50 0
$!WRITEDATASET "interp.plt"
)";

const char *const ReadBackMacro = R"(#!MC 750
$!READDATASET  '"interp.plt"'
$!WRITEDATASET "zone2.dat"
  BINARY = NO
  USEPOINTFORMAT = YES
  ZONELIST = [2]
  VARLIST = [1,3]
)";

using zynaristest::NumberRows;

class InterpolationMacro : public zynaristest::BatchFolderTest {
protected:
  InterpolationMacro() : BatchFolderTest("zyn_interpmacro") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BatchFolderTest::SetUp());
    fs::create_directory(Root / "FL_OUT");
    fs::copy_file(ZYN_EXAMPLES_DIR "/site1/FL_OUT/HEAD.DAT", Root / "FL_OUT/HEAD.DAT");
  }

  // Runs Macro with -b in Root; the batch log.
  std::string RunBatch(const std::string &Macro, std::optional<int> *Status) {
    fs::remove(Root / "batch.log");
    *Status = BatchFolderTest::RunBatch("run.mcr", Macro, RunLimit);
    return BatchLog();
  }
};

TEST_F(InterpolationMacro, HeadsInterpolatedSampledWrittenAndReadBack) {
  std::optional<int> status;
  std::string log = RunBatch(InterpolateMacro, &status);
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;

  // The line: x 20 .. 180 at y = 50, distances 0 .. 160, heads 100 - 0.001 x
  // as single-precision values.
  const std::string line = ReadFile((Root / "line.txt").string());
  EXPECT_EQ(line.rfind("VARIABLES = \"X(ft)\"\n \"Y(ft)\"\n \"HEAD(ft)\"\n \"VX(ft/day)\"\n "
                       "\"VY(ft/day)\"\n \"Distance\"\nZONE\n",
                       0),
            0u)
      << line;
  const std::vector<std::vector<double>> samples = NumberRows(line);
  ASSERT_EQ(samples.size(), 5u) << line;
  const double heads[] = {99.98, 99.94, 99.9, 99.86, 99.82};
  for (size_t n = 0; n < samples.size(); ++n) {
    ASSERT_EQ(samples[n].size(), 6u);
    EXPECT_EQ(samples[n][0], 20 + 40.0 * double(n));
    EXPECT_EQ(samples[n][5], 40.0 * double(n));
    EXPECT_NEAR(samples[n][2], heads[n], 1e-5);
  }

  log = RunBatch(ReadBackMacro, &status);
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  const std::vector<std::vector<double>> zone2 =
      NumberRows(ReadFile((Root / "zone2.dat").string()));
  ASSERT_EQ(zone2.size(), 15u);
  for (const std::vector<double> &point : zone2) {
    ASSERT_EQ(point.size(), 2u);
    EXPECT_NEAR(point[1], 100 - 0.001 * point[0], 1e-5) << point[0];
  }
}

TEST_F(InterpolationMacro, LinearInThreeDSearchesTheVolume) {
  // One tetrahedron holding P = 1 + 2x + 3y + 4z; two points inside, one
  // outside, which keeps its value.
  std::ofstream(Root / "tet.dat") << "VARIABLES = \"X\", \"Y\", \"Z\", \"P\"\n"
                                     "ZONE N=4, E=1, F=FEPOINT, ET=TETRAHEDRON\n"
                                     "0 0 0 1\n1 0 0 3\n0 1 0 4\n0 0 1 5\n1 2 3 4\n"
                                     "ZONE I=3, F=POINT\n"
                                     "0.1 0.1 0.1 -7\n0.2 0.3 0.1 -7\n1 1 1 -7\n";
  std::optional<int> status;
  const std::string log = RunBatch(R"(#!MC 750
$!READDATASET '"tet.dat"'
$!FRAMEMODE = THREED
$!LINEARINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [4]
  LINEARINTERPMODE = DONTCHANGE
$!WRITEDATASET "out.dat"
  BINARY = NO
  USEPOINTFORMAT = YES
  ZONELIST = [2]
)",
                                   &status);
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  const std::vector<std::vector<double>> rows = NumberRows(ReadFile((Root / "out.dat").string()));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(rows[0][3], 1.9, 1e-6);
  EXPECT_NEAR(rows[1][3], 2.7, 1e-6);
  EXPECT_EQ(rows[2][3], -7.0);
}

// Two sources at equal distances either side of one destination point give
// it the mean of their values, whatever the exponent: weights beyond the
// double range (short distances, large exponents) and below it (long ones)
// included.
TEST_F(InterpolationMacro, InverseDistanceGivesTheMeanForEveryAllowedExponent) {
  const struct {
    const char *Distance;
    const char *Exponent;
  } cases[] = {{"0.001", "3.5"}, {"0.001", "100"}, {"0.001", "150"}, {"1000", "150"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Distance) + " " + c.Exponent);
    std::ofstream(Root / "pts.dat") << "VARIABLES = \"X\", \"Y\", \"P\"\n"
                                    << "ZONE I=2, F=POINT\n-" << c.Distance << " 0 1\n"
                                    << c.Distance << " 0 2\nZONE I=1, F=POINT\n0 0 -7\n";
    fs::remove(Root / "out.dat");
    std::optional<int> status;
    const std::string log =
        RunBatch(std::string("#!MC 750\n$!READDATASET '\"pts.dat\"'\n$!FRAMEMODE = TWOD\n"
                             "$!INVERSEDISTINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 "
                             "VARLIST = [3] INVDISTEXPONENT = ") +
                     c.Exponent +
                     " INTERPPTSELECTION = ALLPOINTS\n"
                     "$!WRITEDATASET \"out.dat\" BINARY = NO USEPOINTFORMAT = YES "
                     "ZONELIST = [2] VARLIST = [3]\n",
                 &status);
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("Err"), std::string::npos) << log;
    const std::vector<std::vector<double>> rows = NumberRows(ReadFile((Root / "out.dat").string()));
    ASSERT_EQ(rows.size(), 1u) << ReadFile((Root / "out.dat").string());
    ASSERT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[0][0], 1.5);
  }
}

} // namespace
