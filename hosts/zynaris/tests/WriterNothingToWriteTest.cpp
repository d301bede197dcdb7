// A writer with nothing to write fails with its reason and keeps the file it
// would have replaced byte for byte, and a batch run that met it ends
// non-zero. The curve-information writer's roads that make no curve (one
// point for a fit or a spline, a spline whose points share one X, a
// parametric spline of one point, a fit range outside the data, a hidden
// curve, a map of line segments), in both of its modes, through the
// macro command and the add-on's command in one run of the executable with
// the tests' probe add-on; a curve that can be made is written on the same
// road.
#include "BuiltPrograms.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace nothingtowrite {

constexpr std::chrono::seconds RunLimit{180};

const std::string OldBytes = "earlier curve information\n";

// Zone 1 one point; zone 2 four points at one X; zone 3 a curve of five
// points; zone 4 one point three times.
constexpr const char *CurveData = "VARIABLES = \"X\" \"Y\"\n"
                                  "ZONE T=\"one\", I=1\n1 2\n"
                                  "ZONE T=\"same x\", I=4\n2 1\n2 3\n2 5\n2 7\n"
                                  "ZONE T=\"curve\", I=5\n0 1\n1 2\n2 5\n3 10\n4 17\n"
                                  "ZONE T=\"repeated\", I=3\n3 3\n3 3\n3 3\n";

struct Case {
  const char *Label;
  int Zone;
  std::string Style; // $!XYMAP [1] lines
  const char *Says;  // the reason given
};

const std::string NoCurve = "has too few distinct points in its range to make its curve";

const std::vector<Case> Cases = {
    {"one-point-curvfit", 1, "LINES{FORM = CURVFIT}", NoCurve.c_str()},
    {"one-point-etorfit", 1, "LINES{FORM = ETORFIT}", NoCurve.c_str()},
    {"one-point-spline", 1, "LINES{FORM = SPLINE}", NoCurve.c_str()},
    {"spline-one-x", 2, "LINES{FORM = SPLINE}", NoCurve.c_str()},
    {"paraspline-one-point", 4, "LINES{FORM = PARASPLINE}", NoCurve.c_str()},
    {"fit-range-outside", 3,
     "LINES{FORM = CURVFIT}\n$!XYMAP [1] CURVES{USEINDVARRANGE = YES INDVARMIN = 100 "
     "INDVARMAX = 200}",
     NoCurve.c_str()},
    {"hidden-curve", 3, "LINES{FORM = CURVFIT SHOW = NO}", "the curve of XY-map 1 is not shown"},
    {"lineseg", 3, "LINES{FORM = LINESEG}", "XY-map 1 is assigned to draw simple line segments"},
};

class NothingToWrite : public zynaristest::BatchFolderTest {
protected:
  NothingToWrite() : BatchFolderTest("zyn_nothingtowrite") {}
  void SetUp() override {
    BatchFolderTest::SetUp();
    Write("curves.dat", CurveData);
  }
  void Write(const std::string &Name, const std::string &Text) {
    std::ofstream(Root / Name, std::ios::binary) << Text;
  }
  std::string Read(const std::string &Name) const {
    return testsupport::ReadFile((Root / Name).string());
  }
};

// A page of one XY map of Zone styled by Style.
std::string Page(int Zone, const std::string &Style) {
  return "$!NEWLAYOUT\n$!READDATASET '\"curves.dat\"'\n$!FRAMEMODE = XY\n"
         "$!XYMAP [1] ASSIGN{ZONE = " +
         std::to_string(Zone) + "}\n$!ACTIVEXYMAPS = [1]\n$!XYMAP [1] " + Style + "\n";
}

TEST_F(NothingToWrite, ACurveWithNothingToWriteKeepsTheEarlierFileAndSaysWhy) {
  struct Run {
    std::string Label, File;
    const Case *C;
  };
  std::vector<Run> runs;
  std::string script;
  const char *modes[] = {"COEFFICIENTS", "CURVEPOINTS"};
  const char *roads[] = {"macrofile", "macro"};
  for (const Case &c : Cases)
    for (const char *mode : modes)
      for (const char *road : roads) {
        const std::string label = std::string(c.Label) + "-" + mode + "-" + road;
        const std::string file = label + ".txt";
        Write(file, OldBytes);
        script +=
            label + "/setup macrofile " + zynaristest::ProbeLine(Page(c.Zone, c.Style)) + "\n";
        script += label + " " + road + " $!WRITECURVEINFO \"" + file +
                  "\" SOURCEMAP = 1 CURVEINFOMODE = " + mode + "\n";
        runs.push_back({label, file, &c});
      }
  // The same road where a curve can be made writes it.
  Write("made.txt", OldBytes);
  script +=
      "made/setup macrofile " + zynaristest::ProbeLine(Page(3, "LINES{FORM = CURVFIT}")) + "\n";
  script += "made macro $!WRITECURVEINFO \"made.txt\" SOURCEMAP = 1\n";
  zynaristest::RunViewProbe(Root, script, RunLimit);

  // A long message is wrapped into lines, joined by "|".
  auto [results, messages] = zynaristest::ReadViewProbeLog(Root, {"/setup"}, true);
  for (const Run &r : runs) {
    SCOPED_TRACE(r.Label);
    EXPECT_EQ(results[r.Label], "refused");
    EXPECT_NE(messages[r.Label].find(r.C->Says), std::string::npos) << messages[r.Label];
    EXPECT_EQ(Read(r.File), OldBytes);
  }
  EXPECT_EQ(results["made"], "accepted") << messages["made"];
  EXPECT_NE(Read("made.txt").find("Pwr,Coef"), std::string::npos) << Read("made.txt");
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << BatchLog();
}

// A batch run whose curve has nothing to write ends non-zero with the
// reason and goes no further; the earlier file stays.
TEST_F(NothingToWrite, ABatchRunThatWritesNoCurveEndsNonZero) {
  Write("hidden.txt", OldBytes);
  const std::string page = "#!MC 750\n$!READDATASET '\"curves.dat\"'\n$!FRAMEMODE = XY\n"
                           "$!XYMAP [1] ASSIGN{ZONE = 3}\n$!ACTIVEXYMAPS = [1]\n"
                           "$!XYMAP [1] LINES{FORM = CURVFIT SHOW = NO}\n";
  EXPECT_EQ(RunBatch("hidden.mcr",
                     page + "$!WRITECURVEINFO \"hidden.txt\" SOURCEMAP = 1\n"
                            "$!WRITECURVEINFO \"after.txt\" SOURCEMAP = 1\n",
                     RunLimit),
            1)
      << BatchLog();
  EXPECT_NE(BatchLog().find("the curve of XY-map 1 is not"), std::string::npos) << BatchLog();
  EXPECT_EQ(Read("hidden.txt"), OldBytes);
  EXPECT_FALSE(std::filesystem::exists(Root / "after.txt"));
}

} // namespace nothingtowrite
