// RATECONC.DAT: the fixed number formats, the title and variable records of
// every reaction mode, the point and block zones, and the file replacing an
// older one only once it is written whole.
#include "ModelTestSupport.h"

#include "TestSupport.h"
#include "app/models/TransportConcFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using models::Array1D;
using models::Array2D;
using models::Array3D;

TEST(RateConcFile, NumbersTakeTheirFixedForms) {
  struct Case {
    double value;
    int width, digits;
    const char *text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {12.5, 14, 7, " 0.1250000E+02"},
      {-12.5, 14, 7, "-0.1250000E+02"},
      {0, 14, 7, " 0.0000000E+00"},
      {0.99999999, 14, 7, " 0.1000000E+01"}, // rounding carries into the exponent
      {1e-120, 14, 7, " 0.1000000-119"},     // three exponent digits take the E's place
      {3.4e200, 14, 7, " 0.3400000+201"},
      {0.000123456, 12, 5, " 0.12346E-03"},
      {-7, 12, 5, "-0.70000E+01"},
      {100, 13, 6, " 0.100000E+03"},
      {nan, 12, 5, "         NaN"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(models::formatExponent(c.value, c.width, c.digits), c.text)
        << c.value << " in E" << c.width << "." << c.digits;
  EXPECT_EQ(models::formatInteger(20, 5), "   20");
  EXPECT_EQ(models::formatInteger(-1234, 5), "-1234");
  EXPECT_EQ(models::formatInteger(123456, 5), "*****");
}

std::string headerOf(int32_t KINET, int32_t NK) {
  const std::string path = testsupport::ScratchPath("header.dat");
  {
    modeltest::RecordingCallbacks cb;
    models::RateConcFile f;
    EXPECT_TRUE(f.open(cb, path));
    f.writeHeader(KINET, NK);
  }
  return testsupport::ReadFile(path);
}

TEST(RateConcFile, HeadersNameTheVariablesOfEachReactionMode) {
  const std::string title = " TITLE=\"2D RATE-LIMITED TRANSPORT CONCENTRATIONS\"\n";
  struct Case {
    int32_t KINET, NK;
    const char *variables;
  };
  const Case cases[] = {
      {4, 1,
       " VARIABLES=\"X\",\"Y\",\"WPCE\",\"WTCE\",\"WDCE\",\"WVC\",\"SPCE\",\"STCE\",\"SDCE\","
       "\"SVC\",\"VX\",\"VY\" \n"},
      {5, 1, " VARIABLES=\"X\",\"Y\",\"C\",\"S2\",\"VX\",\"VY\" \n"},
      {1, 1, " VARIABLES=\"X\",\"Y\",\"W-BTEX\",\"W-O2\",\"S-BTEX\",\"VX\",\"VY\" \n"},
      {2, 1,
       " VARIABLES=\"X\",\"Y\",\"W-BTEX\",\"W-O2\",\"W-NO3\",\"W-FE2\",\"W-SO4\", "
       "\"W-CH4\",\"S-BTEX\",\"VX\",\"VY\" \n"},
      {3, 1,
       " VARIABLES=\"X\",\"Y\",\"W-BTEX\",\"W-O2\",\"W-NO3\",\"W-FE2\",\"W-SO4\", "
       "\"W-CH4\",\"S-BTEX\",\"VX\",\"VY\" \n"},
      {4, 2,
       " VARIABLES=\"X\",\"Y\",\"WPCE\",\"WTCE\",\"WDCE\",\"WVC\",\n"
       " \"SPCE-1\", \"STCE-1\", \"SDCE-1\", \"SVC-1\", \n"
       " \"SPCE-2\", \"STCE-2\", \"SDCE-2\", \"SVC-2\", \n"
       " \"VX\", \"VY\" \n"},
      {5, 3,
       " VARIABLES=\"X\",\"Y\",\"C\",\n \"SOIL-1\", \n \"SOIL-2\", \n \"SOIL-3\", \n"
       " \"VX\", \"VY\" \n"},
      {1, 2,
       " VARIABLES=\"X\",\"Y\",\"W-BTEX\",\"W-O2\",\n \"SBTEX1\", \n \"SBTEX2\", \n"
       " \"VX\", \"VY\" \n"},
      {3, 2,
       " VARIABLES=\"X\",\"Y\",\"W-BTEX\",\"W-O2\",\"W-NO3\",\"W-FE2\",\"W-SO4\",\"W-CH4\", \n"
       " \"SBTEX1\", \n \"SBTEX2\", \n \"VX\", \"VY\" \n"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(headerOf(c.KINET, c.NK), title + c.variables)
        << "KINET " << c.KINET << ", NK " << c.NK;
}

TEST(RateConcFile, OnlyTwentyClassesAreNamed) {
  const std::string header = headerOf(5, 25);
  EXPECT_NE(header.find(" \"SOIL-20\", \n \"VX\", \"VY\" \n"), std::string::npos) << header;
  EXPECT_EQ(header.find("SOIL-21"), std::string::npos);
}

// A 3 x 2 grid, two species of which the first sorbs, NK classes.
class ZoneFixture {
public:
  explicit ZoneFixture(int32_t NK) : c_(3 * 2 * 2), s_(3 * 2 * NK) {
    for (int n = 0; n < 12; ++n)
      c_[n] = 0.5 * (n + 1);
    for (int n = 0; n < 6 * NK; ++n)
      s_[n] = 100 + n;
    z.grid = {3, 2, xc_, yc_, dx_, dy_};
    z.NDISS = 2;
    z.NCON = 1;
    z.NK = NK;
    z.F = 0.5;
    z.POR = 0.25;
    z.KD = kd_;
    z.C = Array3D<const double>(c_.data(), 3, 2, 2);
    z.SORB = Array3D<const double>(s_.data(), 3, 2, NK);
    z.VX = Array2D<const double>(vx_.data(), 3, 2);
    z.VY = Array2D<const double>(vy_.data(), 3, 2);
  }

  std::string write(double time) {
    const std::string path = testsupport::ScratchPath("zone.dat");
    {
      modeltest::RecordingCallbacks cb;
      models::RateConcFile f;
      EXPECT_TRUE(f.open(cb, path));
      f.writeZone(z, time);
    }
    return testsupport::ReadFile(path);
  }

  models::RateConcZone z;

private:
  std::vector<double> xc_{5, 15, 25}, yc_{-10, 10}, dx_{10, 10, 10}, dy_{20, 20}, kd_{3};
  std::vector<double> vx_{1, 1, 1, 1, 1, 1}, vy_{-0.5, 0, 0.5, 0, 0, 0};
  std::vector<double> c_, s_;
};

TEST(RateConcFile, OneClassWritesAPointZonePerNode) {
  ZoneFixture f(1);
  const std::string zone = f.write(100);
  std::istringstream lines(zone);
  std::string line;
  std::vector<std::string> records;
  while (std::getline(lines, line))
    records.push_back(line);
  ASSERT_EQ(records.size(), 7u) << zone;
  EXPECT_EQ(records[0], " ZONE I=    3, J=    2, F=POINT");
  // Node (1, 1): x, y, C of both species, the rate-limited sorbed value,
  // velocities over POR.
  EXPECT_EQ(records[1], "  0.5000000E+01 -0.1000000E+02  0.50000E+00  0.35000E+01  0.10000E+03 "
                        " 0.40000E+01 -0.20000E+01");
  // Rows outer: node (1, 2) comes after the three nodes of row 1.
  EXPECT_EQ(records[4].substr(0, 30), "  0.5000000E+01  0.1000000E+02");
  // With F = 1 the sorbed column is C KD.
  f.z.F = 1;
  std::istringstream equilibrium(f.write(0));
  std::getline(equilibrium, line);
  std::getline(equilibrium, line);
  EXPECT_EQ(line.substr(56, 13), "  0.15000E+01") << line;
}

TEST(RateConcFile, SeveralClassesWriteBlocksWithATimeTitle) {
  ZoneFixture f(2);
  const std::string zone = f.write(100);
  std::istringstream lines(zone);
  std::string line;
  std::vector<std::string> records;
  while (std::getline(lines, line))
    records.push_back(line);
  // X, Y, two species, two classes, VX, VY: 8 blocks of 6 values.
  ASSERT_EQ(records.size(), 1u + 8 * 6) << zone;
  EXPECT_EQ(records[0], " ZONE I=    3, J=    2, F=BLOCK, T=\"TIME = 0.100000E+03 days\" ");
  const std::vector<std::string> x(records.begin() + 1, records.begin() + 7);
  EXPECT_EQ(x, (std::vector<std::string>{" 0.5000000E+01", " 0.1500000E+02", " 0.2500000E+02",
                                         " 0.5000000E+01", " 0.1500000E+02", " 0.2500000E+02"}));
  EXPECT_EQ(records[7], "-0.1000000E+02");             // Y of node (1, 1)
  EXPECT_EQ(records[1 + 3 * 6], " 0.3500000E+01");     // species 2, node (1, 1)
  EXPECT_EQ(records[1 + 4 * 6], " 0.1000000E+03");     // class 1, node (1, 1)
  EXPECT_EQ(records[1 + 5 * 6 + 5], " 0.1110000E+03"); // class 2, node (3, 2)
  EXPECT_EQ(records[1 + 7 * 6], "-0.2000000E+01");     // VY / POR, node (1, 1)
}

// Without an opener of the caller's the file is written beside the old one:
// the old file changes only when the new one is closed whole, and a device
// that fills up half way (here a file size limit) leaves it byte for byte.
TEST(RateConcFile, ReplacesTheOldFileOnlyWhenWrittenWhole) {
  const std::string old = "old\r\nbytes";
  const std::string path =
      testsupport::WriteFile(testsupport::ScratchPath("out/RATECONC.DAT"), old);
  const std::string folder = testsupport::ScratchPath("out");
  auto entries = [&] {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    return names;
  };
  modeltest::RecordingCallbacks cb;
  {
    models::RateConcFile f;
    ASSERT_TRUE(f.open(cb, path));
    f.writeHeader(1, 1);
    EXPECT_EQ(testsupport::ReadFile(path), old) << "untouched while written";
    // Dropped by a stop: what was written becomes the file.
  }
  EXPECT_EQ(testsupport::ReadFile(path).rfind(" TITLE=", 0), 0u);

  testsupport::WriteFile(path, old);
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = limit;
  small.rlim_cur = 300;
  bool closed = true;
  {
    models::RateConcFile f;
    ASSERT_TRUE(f.open(cb, path));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int n = 0; n < 200; ++n)
      f.writeHeader(1, 20);
    closed = f.close();
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(closed);
  EXPECT_EQ(testsupport::ReadFile(path), old);
  EXPECT_EQ(entries(), std::vector<std::string>{"RATECONC.DAT"});
}

} // namespace
