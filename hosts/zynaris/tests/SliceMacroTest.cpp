// A slice and an iso-surface in batch mode, end to end: zynaris -b reads a
// small volume from an ASCII data file, makes it a volume of a 3D frame,
// slices it halfway up, cuts it at one contour level and writes both zones
// as text; the frame was never drawn.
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

const char *const SliceAndIsoMacro = R"(#!MC 750
$!READDATASET  '"vol.dat"'
$!FRAMEMODE = THREED
$!FIELD [1] IJKMODE{CELLTYPE = VOLUME}
$!GLOBALTHREED SLICE{ORIGIN{Z = 0.5} NORMAL{X = 0 Y = 0 Z = 1}}
$!CREATESLICEZONE
$!WRITEDATASET "slice.dat"
  BINARY = NO
  USEPOINTFORMAT = YES
  ZONELIST = [2]
$!GLOBALCONTOUR VAR = 4
$!CONTOURLEVELS NEW
  RAWDATA
1
150
$!CREATEISOZONES
$!WRITEDATASET "iso.dat"
  BINARY = NO
  USEPOINTFORMAT = YES
  ZONELIST = [3]
)";

// A 3 x 3 x 3 volume over [0, 2] x [0, 2] x [0, 2] with T = x + 10 y + 100 z.
std::string VolumeFile() {
  std::ostringstream out;
  out << "VARIABLES = \"X\", \"Y\", \"Z\", \"T\"\nZONE I=3, J=3, K=3\n";
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        out << i << ' ' << j << ' ' << k << ' ' << i + 10 * j + 100 * k << '\n';
  return out.str();
}

using zynaristest::NumberRows;

class SliceMacro : public zynaristest::BatchFolderTest {
protected:
  SliceMacro() : BatchFolderTest("zyn_slicemacro") {}
};

TEST_F(SliceMacro, BatchSliceAndIsoSurfaceOfAVolumeAreWrittenWithTitlesAndValues) {
  std::ofstream(Root / "vol.dat") << VolumeFile();
  const std::optional<int> status = RunBatch("run.mcr", SliceAndIsoMacro, RunLimit);
  const std::string log = BatchLog();
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  const std::string text = ReadFile((Root / "slice.dat").string());
  EXPECT_NE(text.find("Slc: Z=0.5 Src= Zone 1"), std::string::npos) << text;
  // The four quadrilaterals share their corners: the nine grid nodes, then
  // the elements' node numbers.
  std::vector<std::vector<double>> rows = NumberRows(text);
  ASSERT_GE(rows.size(), 9u) << text;
  for (size_t n = 0; n < 9; ++n) {
    ASSERT_EQ(rows[n].size(), 4u) << text;
    EXPECT_NEAR(rows[n][2], 0.5, 1e-6);
    EXPECT_NEAR(rows[n][3], rows[n][0] + 10 * rows[n][1] + 50, 1e-4);
  }
  // T = 150 crosses all four upper cells, although no view was ever fitted
  // to the data; every node floods just below the level.
  const std::string iso = ReadFile((Root / "iso.dat").string());
  EXPECT_NE(iso.find("Iso: C=150 Src= Zone 1"), std::string::npos) << iso;
  EXPECT_NE(iso.find("N=9, E=4"), std::string::npos) << iso;
  rows = NumberRows(iso);
  ASSERT_GE(rows.size(), 9u) << iso;
  for (size_t n = 0; n < 9; ++n) {
    ASSERT_EQ(rows[n].size(), 4u) << iso;
    EXPECT_NEAR(rows[n][0] + 10 * rows[n][1] + 100 * rows[n][2], 150, 1e-3);
    EXPECT_NEAR(rows[n][3], 150, 0.01);
  }
}

} // namespace
