// Both bounds of an axis range given in one style command are one range:
// a pair whose minimum is not below its maximum is refused with its reason
// and leaves the frame's styles as they were, on every axis command (2D, XY,
// 3D, sketch) and road (a macro file, an add-on's command); a batch run that
// met one ends non-zero. One bound given alone still moves the other by the
// old width. One run of the executable with the tests' probe add-on.
#include "BuiltPrograms.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace axisrangepair {

constexpr std::chrono::seconds RunLimit{180};

constexpr const char *GridData = "VARIABLES = \"X\" \"Y\" \"Z\"\n"
                                 "ZONE I=2, J=2, K=2, F=POINT\n"
                                 "0 0 0\n2 0 0\n0 2 0\n2 2 0\n0 0 2\n2 0 2\n0 2 2\n2 2 2\n";

// The frame each command works on.
const std::map<std::string, std::string> Pages = {
    {"2D", "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!VIEW FIT\n"},
    {"XY", "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = XY\n$!VIEW FIT\n"},
    {"3D", "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = THREED\n$!VIEW FIT\n"},
    {"SKETCH", "$!NEWLAYOUT\n"},
};

// The axis details of each command.
struct Axis {
  const char *Page;
  const char *Detail; // the command and detail before "{...}"
};
const Axis Axes[] = {
    {"2D", "$!TWODAXIS XDETAIL"},       {"2D", "$!TWODAXIS YDETAIL"},
    {"XY", "$!XYAXIS XDETAIL 1"},       {"XY", "$!XYAXIS YDETAIL 1"},
    {"3D", "$!THREEDAXIS XDETAIL"},     {"3D", "$!THREEDAXIS ZDETAIL"},
    {"SKETCH", "$!SKETCHAXIS XDETAIL"},
};

// The refused pairs and the range named by the message.
struct Pair {
  const char *Label;
  const char *Bounds;
  const char *Says;
};
const Pair Pairs[] = {
    {"crossed", "RANGEMIN = 5 RANGEMAX = -5", "range to 5 to -5: the minimum must be below"},
    {"crossed-max-first", "RANGEMAX = -5 RANGEMIN = 5",
     "range to 5 to -5: the minimum must be below"},
    {"empty", "RANGEMIN = 3 RANGEMAX = 3", "range to 3 to 3: the minimum must be below"},
    // 1e-300 is read as 0.
    {"underflow", "RANGEMIN = 0 RANGEMAX = 1e-300", "range to 0 to 0: the minimum must be below"},
    // Bounds in map coordinates that differ in the 15th digit and beyond.
    {"map-coordinates", "RANGEMIN = 4500000.0000001 RANGEMAX = 4500000",
     "range to 4500000.0000001 to 4500000: the minimum must be below"},
    {"map-coordinates-close", "RANGEMIN = 4500000.000000001 RANGEMAX = 4500000",
     "range to 4500000.000000001 to 4500000: the minimum must be below"},
};

class AxisRangePair : public zynaristest::BatchFolderTest {
protected:
  AxisRangePair() : BatchFolderTest("zyn_axisrangepair") {}
  void SetUp() override {
    BatchFolderTest::SetUp();
    Write("grid.dat", GridData);
  }
  void Write(const std::string &Name, const std::string &Text) {
    std::ofstream(Root / Name) << Text;
  }
  std::string Read(const std::string &Name) const {
    return testsupport::ReadFile((Root / Name).string());
  }
};

std::string Letters(const char *Detail) {
  std::string label = Detail + 2;
  std::replace(label.begin(), label.end(), ' ', '-');
  return label;
}

TEST_F(AxisRangePair, APairWhoseMinimumIsNotBelowItsMaximumIsRefusedOnEveryAxisAndRoad) {
  struct Run {
    std::string Label;
    const Pair *P;
  };
  std::vector<Run> runs;
  std::string script;
  for (const Axis &a : Axes)
    for (const Pair &p : Pairs)
      for (const char *road : {"macrofile", "macro"}) {
        const std::string label = Letters(a.Detail) + "-" + p.Label + "-" + road;
        script += label + "/setup macrofile " +
                  zynaristest::ProbeLine(Pages.at(a.Page) + "$!WRITESTYLESHEET \"" + label +
                                         "-before.sty\"\n") +
                  "\n";
        script += label + " " + road + " " + a.Detail + " {" + p.Bounds + "}\n";
        script += label + "/after macro $!WRITESTYLESHEET \"" + label + "-after.sty\"\n";
        runs.push_back({label, &p});
      }
  // A pair in order is the range given; one bound alone moves the other.
  script += "inorder/setup macrofile " + zynaristest::ProbeLine(Pages.at("2D")) + "\n";
  script += "inorder macro $!TWODAXIS XDETAIL {RANGEMIN = 1 RANGEMAX = 1.5}\n";
  script += "inorder/after macro $!WRITESTYLESHEET \"inorder.sty\"\n";
  script += "alone/setup macrofile " + zynaristest::ProbeLine(Pages.at("SKETCH")) + "\n";
  script += "alone macro $!SKETCHAXIS XDETAIL {RANGEMIN = 20}\n";
  script += "alone/after macro $!WRITESTYLESHEET \"alone.sty\"\n";
  zynaristest::RunViewProbe(Root, script, RunLimit);

  auto [results, messages] = zynaristest::ReadViewProbeLog(Root, {"/setup", "/after"}, true);
  for (const Run &r : runs) {
    SCOPED_TRACE(r.Label);
    EXPECT_EQ(results[r.Label], "refused");
    EXPECT_NE(messages[r.Label].find(r.P->Says), std::string::npos) << messages[r.Label];
    const std::string before = Read(r.Label + "-before.sty");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Read(r.Label + "-after.sty"), before) << "the styles changed";
  }
  EXPECT_EQ(results["inorder"], "accepted") << messages["inorder"];
  const std::string inorder = Read("inorder.sty");
  EXPECT_NE(inorder.find("RANGEMIN = 1\n"), std::string::npos) << inorder;
  EXPECT_NE(inorder.find("RANGEMAX = 1.5\n"), std::string::npos) << inorder;
  EXPECT_EQ(results["alone"], "accepted") << messages["alone"];
  const std::string alone = Read("alone.sty");
  EXPECT_NE(alone.find("RANGEMIN = 20\n"), std::string::npos) << alone;
  EXPECT_EQ(alone.find("RANGEMAX = 20\n"), std::string::npos) << alone;
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << BatchLog();
}

// The run of the report: the refusal ends it non-zero, with the reason, and
// the macro goes no further.
TEST_F(AxisRangePair, ABatchRunThatMeetsACrossedRangeEndsNonZero) {
  EXPECT_EQ(RunBatch("crossed.mcr",
                     "#!MC 750\n" + Pages.at("2D") +
                         "$!TWODAXIS XDETAIL {RANGEMIN = 5 RANGEMAX = -5}\n"
                         "$!WRITESTYLESHEET \"after.sty\"\n",
                     RunLimit),
            1)
      << BatchLog();
  EXPECT_NE(BatchLog().find("Err: Cannot set the X-axis range to 5 to -5"), std::string::npos)
      << BatchLog();
  EXPECT_FALSE(std::filesystem::exists(Root / "after.sty"));
}

} // namespace axisrangepair
