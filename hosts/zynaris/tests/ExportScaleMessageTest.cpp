// An export scale factor that does not fit the picture is refused with the
// factors that do, named so that they read true: the refused factor as
// typed, outside the range named, and each end of that range exported
// when typed as shown. Raster exports need the screen's picture, so the
// runs are headless interactive (-p); a refusal ends the run.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace {

constexpr std::chrono::minutes RunLimit{2};

class ExportScaleMessage : public zynaristest::BatchFolderTest {
protected:
  ExportScaleMessage() : BatchFolderTest("zyn_exportscale") {}

  // A TIFF export of a small XY plot at Scale (as typed), by zynaris -p on
  // the headless display: whether it wrote the file, and what it said.
  bool Export(const std::string &Scale, std::string *Said) {
    std::ofstream(Root / "xy.dat") << "VARIABLES = \"X\", \"Y\"\nZONE I=3\n0 0\n1 2\n2 1\n";
    std::ofstream(Root / "run.mcr") << "#!MC 750\n$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n"
                                       "$!EXPORTSETUP EXPORTFORMAT = TIFF\n"
                                       "$!EXPORTSETUP EXPORTSCALEFACTOR = "
                                    << Scale
                                    << "\n$!EXPORTSETUP EXPORTFNAME = 'out.tif'\n$!EXPORT\n$!QUIT\n";
    std::filesystem::remove(Root / "out.tif");
    testsupport::ChildProcess child({zynaristest::BuildDir() + "/bin/zynaris", "-p", "run.mcr"},
                                    {.WorkingDirectory = Root.string(),
                                     .Set = {"PLATFORM_DISPLAY=headless"},
                                     .Unset = {"DISPLAY"},
                                     .KeepOutput = true});
    const std::optional<int> status = child.WaitForExit(RunLimit);
    *Said = child.Output();
    return status == 0 && std::filesystem::exists(Root / "out.tif");
  }
};

TEST_F(ExportScaleMessage, ARefusedFactorAndTheRangeNamedReadTrue) {
  std::set<std::string> ends;
  // Just past the largest factor a TIFF's resolution holds, far past it,
  // and below the least.
  for (const char *typed : {"4294967.296", "1e12", "0.0009"}) {
    SCOPED_TRACE(typed);
    std::string said;
    ASSERT_FALSE(Export(typed, &said)) << said;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(said, m,
                                  std::regex("Export scale factor (\\S+) does not fit a TIFF image "
                                             "of this picture: the factor must lie between (\\S+) "
                                             "and (\\S+)\\.")))
        << said;
    const double refused = std::strtod(m[1].str().c_str(), nullptr);
    const double least = std::strtod(m[2].str().c_str(), nullptr);
    const double most = std::strtod(m[3].str().c_str(), nullptr);
    EXPECT_EQ(refused, std::strtod(typed, nullptr)) << said;
    EXPECT_TRUE(refused < least || refused > most) << said;
    ends.insert({m[2].str(), m[3].str()});
  }
  for (const std::string &end : ends) {
    std::string said;
    EXPECT_TRUE(Export(end, &said)) << end << " named as an end of the range: " << said;
  }
}

} // namespace
