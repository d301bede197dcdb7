// Data operations refused before they touch the data: numeric options
// outside the engine's limits and kriging systems that cannot be solved.
// Each command runs in the engine started in this process, between two
// writes of the data set that must come out byte for byte the same; and in
// a batch run of the executable, which must log the message and end with a
// failure status.
#include "ChildProcess.h"
#include "EngineDialogFixture.h"
#include "TestSupport.h"

#include "engine/action/DataSetActions.h"
#include "engine/data/DataSet.h"
#include "engine/macro/CommandExecution.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

// Zone 1 a 3 x 2 grid of heads, zone 2 the destination points, zone 3
// scattered points two of which coincide, zone 4 a single point.
const char *const PointsFile = "VARIABLES = \"X\" \"Y\" \"H\"\n"
                               "ZONE T=\"grid\", I=3, J=2, F=POINT\n"
                               "0 0 10\n1 0 11\n2 0 12\n0 1 13\n1 1 14\n2 1 15\n"
                               "ZONE T=\"destination\", I=3, F=POINT\n"
                               "0.3 0.7 -7\n1.5 0.2 -7\n2 1 -7\n"
                               "ZONE T=\"twins\", I=5, F=POINT\n"
                               "0 0 -2.49\n1 0 1.52\n0 1 0.3\n0 1 -1.1\n0.5 0.2 0.7\n"
                               "ZONE T=\"single\", I=1, F=POINT\n"
                               "0.2 0.3 4\n";

const char *const ReadPoints = "$!READDATASET '\"points.dat\"'";

struct Refusal {
  const char *Command;
  const char *Message;
};

const char *const PointsRange =
    "\"INTERPNPOINTS\" Value Out of Range.  Value must be within the range:  1 to 2147483645";
const char *const WeightRange = "\"SMOOTHWEIGHT\" Value Out of Range.  Value must be within the "
                                "range:  1.175495E-38 to 0.95";
const char *const PassesRange =
    "\"NUMSMOOTHPASSES\" Value Out of Range.  Value must be within the range:  1 to 2147483645";
const char *const KrigRangeRange =
    "\"KRIGRANGE\" Value Out of Range.  Value must be within the range:  0 to 1";
const char *const ZeroValueRange =
    "\"KRIGZEROVALUE\" Value Out of Range.  Value must be within the range:  0 to 1";
const char *const Singular =
    "Singular matrix while kriging.  Try setting drift to none, or try selecting more points.  "
    "(There may also be coincident points in the source data.)";

const Refusal Refusals[] = {
    {"$!INVERSEDISTINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
     "INTERPPTSELECTION = NEARESTNPOINTS INTERPNPOINTS = 0",
     PointsRange},
    {"$!INVERSEDISTINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
     "INTERPPTSELECTION = OCTANTNPOINTS INTERPNPOINTS = -1",
     PointsRange},
    {"$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
     "INTERPPTSELECTION = NEARESTNPOINTS INTERPNPOINTS = 0",
     PointsRange},
    {"$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
     "INTERPPTSELECTION = OCTANTNPOINTS INTERPNPOINTS = -1",
     PointsRange},
    {"$!SMOOTH ZONE = 1 VAR = 3 SMOOTHWEIGHT = -1", WeightRange},
    {"$!SMOOTH ZONE = 1 VAR = 3 SMOOTHWEIGHT = 1e308", WeightRange},
    {"$!SMOOTH ZONE = 1 VAR = 3 NUMSMOOTHPASSES = 0", PassesRange},
    {"$!SMOOTH ZONE = 1 VAR = 3 NUMSMOOTHPASSES = -3", PassesRange},
    {"$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] KRIGRANGE = 1e308",
     KrigRangeRange},
    {"$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] KRIGRANGE = -0.5", KrigRangeRange},
    {"$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] KRIGZEROVALUE = 5",
     ZeroValueRange},
    {"$!KRIG SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] KRIGZEROVALUE = -1",
     ZeroValueRange},
    {"$!INVERSEDISTINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
     "INVDISTMINRADIUS = -1",
     "\"INVDISTMINRADIUS\" Value Out of Range.  Value must be within the range:  0 to 1E+150"},
    {"$!INVERSEDISTINTERPOLATE SOURCEZONES = [1] DESTINATIONZONE = 2 VARLIST = [3] "
     "INVDISTEXPONENT = 1000",
     "\"INVDISTEXPONENT\" Value Out of Range.  Value must be within the range:  0 to 150"},
    {"$!TRIANGULATE SOURCEZONES = [1] TRIANGLEKEEPFACTOR = 1e308",
     "\"TRIANGLEKEEPFACTOR\" Value Out of Range.  Value must be within the range:  0 to 0.5"},
    // Two coincident points under a zero nugget: every drift gives a
    // singular system.
    {"$!KRIG SOURCEZONES = [3] DESTINATIONZONE = 2 VARLIST = [3] KRIGDRIFT = NONE "
     "INTERPPTSELECTION = ALLPOINTS",
     Singular},
    {"$!KRIG SOURCEZONES = [3] DESTINATIONZONE = 2 VARLIST = [3] KRIGDRIFT = LINEAR "
     "INTERPPTSELECTION = ALLPOINTS",
     Singular},
    {"$!KRIG SOURCEZONES = [3] DESTINATIONZONE = 2 VARLIST = [3] KRIGDRIFT = QUAD "
     "INTERPPTSELECTION = NEARESTNPOINTS INTERPNPOINTS = 4",
     Singular},
};

class DataOptionRefusal : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    std::ofstream(Root / "points.dat") << PointsFile;
  }

  void ReadPointsInTwoD() {
    ASSERT_TRUE(ExecuteMacroCommandString(ReadPoints)) << testing::PrintToString(BoxTexts());
    ASSERT_TRUE(ExecuteMacroCommandString("$!FRAMEMODE = TWOD"));
    ASSERT_EQ(CurFrame->DataSet->NumZones, 4);
  }

  // The whole data set written as a binary file; its bytes.
  std::string WrittenDataSet(const char *Name) {
    EXPECT_TRUE(
        Action_WriteDataSet(Name, true, true, true, true, true, nullptr, nullptr, true, false, 9));
    return ReadFile((Root / Name).string());
  }

  // The box texts without the part that shows the command.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const std::string &text : BoxTexts())
      texts.push_back(text.substr(0, text.find("\n\nError occurred in $! command")));
    return texts;
  }
};

TEST_F(DataOptionRefusal, RefusedCommandsReportAndLeaveTheDataAsItWas) {
  ReadPointsInTwoD();
  for (const Refusal &r : Refusals) {
    SCOPED_TRACE(r.Command);
    const std::string before = WrittenDataSet("before.plt");
    ASSERT_GT(before.size(), 100u);
    Recorder->Boxes.clear();
    EXPECT_FALSE(ExecuteMacroCommandString(r.Command));
    EXPECT_EQ(Messages(), std::vector<std::string>{r.Message});
    EXPECT_TRUE(WrittenDataSet("after.plt") == before);
  }
}

// One source point: its value everywhere, under the factory settings
// (linear drift, eight points by octants), where no drift can be fitted.
TEST_F(DataOptionRefusal, KrigingFromOnePointGivesItsValue) {
  ReadPointsInTwoD();
  Recorder->Boxes.clear();
  EXPECT_TRUE(
      ExecuteMacroCommandString("$!KRIG SOURCEZONES = [4] DESTINATIONZONE = 2 VARLIST = [3]"))
      << testing::PrintToString(BoxTexts());
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  const FieldData_s *heads = GetFieldDataPtr(CurFrame->DataSet, 1, 2);
  for (int32_t n = 0; n < 3; ++n)
    EXPECT_EQ(GetFieldDataValue(heads, n), 4.0) << n;
}

TEST_F(DataOptionRefusal, BatchRunsLogTheRefusalAndFail) {
  for (const Refusal &r : Refusals) {
    SCOPED_TRACE(r.Command);
    std::ofstream(Root / "refused.mcr") << "#!MC 750\n"
                                        << ReadPoints << "\n$!FRAMEMODE = TWOD\n"
                                        << r.Command << "\n";
    fs::remove(Root / "batch.log");
    testsupport::ChildProcess zynaris(
        {std::string(std::getenv("ZYN_BUILD_DIR")) + "/bin/zynaris", "-b", "refused.mcr"},
        {.WorkingDirectory = Root.string(), .KeepOutput = true});
    EXPECT_EQ(zynaris.WaitForExit(std::chrono::minutes(2)), std::optional<int>(1))
        << zynaris.Output();
    // The log wraps long lines; the message's start stays on the first.
    const std::string log = ReadFile((Root / "batch.log").string());
    EXPECT_NE(log.find("Err: " + std::string(r.Message).substr(0, 30)), std::string::npos) << log;
  }
}

} // namespace
