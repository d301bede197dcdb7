// A curve fit that fails while a frame is drawn stops that drawing only:
// the macro that asked for the drawing runs on to its end.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class CurveFitErrorMacroTest : public zynaristest::BatchFolderTest {
protected:
  CurveFitErrorMacroTest() : BatchFolderTest("zyn_curvefiterror") {}
};

TEST_F(CurveFitErrorMacroTest, MacroRunsOnAfterAFailedExponentialFit) {
  // Y of both signs: no exponential fits them.
  std::ofstream(Root / "signs.dat") << "VARIABLES = X Y\nZONE I=4, F=POINT\n"
                                    << "1 -2\n2 1\n3 -1\n4 3\n";
  const std::optional<int> status = RunBatch("fit.mcr",
                     "#!MC 750\n$!READDATASET '\"signs.dat\"'\n$!FRAMEMODE = XY\n"
                     "$!DELETEXYMAPS\n$!CREATEXYMAP\n$!XYMAP [1] ASSIGN {XAXISVAR = 1 YAXISVAR = 2}\n"
                     "$!ACTIVEXYMAPS = [1]\n$!XYMAP [1] LINES {FORM = ETORFIT}\n$!REDRAW\n"
                     "$!WRITEDATASET \"a.dat\"\n$!WRITEDATASET \"b.dat\"\n$!QUIT\n",
                     std::chrono::seconds{120});
  const std::string log = BatchLog();
  // The run ends, through the macro's own $!QUIT; the error it reported
  // makes its status non-zero.
  ASSERT_TRUE(status.has_value()) << log;
  EXPECT_NE(*status, 0) << log;
  EXPECT_NE(log.find("Action_Quit"), std::string::npos) << log;
  EXPECT_NE(log.find("Exponential fit error"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(Root / "a.dat")) << log;
  EXPECT_TRUE(fs::exists(Root / "b.dat")) << log;
}

} // namespace
