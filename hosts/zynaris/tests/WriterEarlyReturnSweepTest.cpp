// Every file writer of the action table, on each road where it has nothing
// to write, fails with its reason and keeps the earlier file byte for byte:
// data files, curve information, extractions to a file, movies, raster
// exports. A writer whose road always has something to write, and each
// command that writes no file, is named with the reason (the failures of
// the writers are swept by the writer sweep). One headless run of the
// executable as the host starts it (-p): the tests' probe add-on carries
// out every case at the start, so a refusal does not end the run.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "CommandsWritingNoFile.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace writerearlyreturn {

using zynaristest::CommandsWritingNoFile;

constexpr std::chrono::seconds RunLimit{240};

const char *const ActionCommands[] = {
#define MACRO_ACTION(Number, Name) #Name,
#include "engine/macro/MacroKeywordTable.inc"
};

const std::string OldBytes = "the earlier file\n";

constexpr const char *GridData = "VARIABLES = \"X\" \"Y\" \"P\" \"U\" \"V\"\n"
                                 "ZONE I=3, J=3, F=POINT\n"
                                 "0 0 1 1 0\n2 0 2 1 0\n4 0 3 1 0\n0 2 4 1 0\n2 2 5 1 0\n"
                                 "4 2 6 1 0\n0 4 7 1 0\n2 4 8 1 0\n4 4 9 1 0\n";
constexpr const char *BoxData = "VARIABLES = \"X\" \"Y\" \"Z\"\nZONE I=2, J=2, K=2, F=POINT\n"
                                "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";

const std::string TwoD = "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n";

// One road with nothing to write: Setup (macro lines), then Road, a macro
// that writes the file File (named in Road as %F); Says is its reason.
struct Row {
  const char *Command;
  const char *Label;
  std::string Setup;
  std::string Road;
  const char *Says;
};

const std::vector<Row> Rows = {
    {"WRITEDATASET", "no-data-set", "$!NEWLAYOUT\n", "$!WRITEDATASET \"%F\"",
     "Nothing to write out"},
    {"WRITEDATASET", "nothing-included", TwoD,
     "$!WRITEDATASET \"%F\" INCLUDEDATA = NO INCLUDETEXT = NO INCLUDEGEOM = NO",
     "Nothing to write out"},
    {"WRITECURVEINFO", "hidden-curve",
     "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = XY\n"
     "$!XYMAP [1] LINES{FORM = CURVFIT SHOW = NO}\n",
     "$!WRITECURVEINFO \"%F\" SOURCEMAP = 1", "No curve information to write"},
    {"EXTRACTFROMPOLYLINE", "outside-the-data", TwoD,
     "$!EXTRACTFROMPOLYLINE EXTRACTTOFILE = YES FNAME = \"%F\" RAWDATA\n2\n100 100 0 200 200 0",
     "No points were extracted"},
    {"EXTRACTFROMGEOM", "nothing-picked", TwoD,
     "$!EXTRACTFROMGEOM EXTRACTTOFILE = YES FNAME = \"%F\" NUMPTS = 3",
     "Must have a single geometry selected"},
    {"ANIMATEZONES", "no-zone-in-range", TwoD,
     "$!ANIMATEZONES START = 5 END = 6 CREATEMOVIEFILE = YES FNAME = \"%F\"",
     "No movie file was written"},
    {"ANIMATEXYMAPS", "no-map-in-range",
     "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = XY\n",
     "$!ANIMATEXYMAPS START = 7 END = 9 CREATEMOVIEFILE = YES FNAME = \"%F\"",
     "No movie file was written"},
    {"ANIMATECONTOURLEVELS", "no-level-in-range", TwoD + "$!FIELDLAYERS SHOWCONTOUR = YES\n",
     "$!ANIMATECONTOURLEVELS START = 90 END = 95 CREATEMOVIEFILE = YES FNAME = \"%F\"",
     "No movie file was written"},
    {"ANIMATEIJKPLANES", "no-plane-in-range",
     "$!NEWLAYOUT\n$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n",
     "$!ANIMATEIJKPLANES PLANES = K START = 10 END = 12 CREATEMOVIEFILE = YES FNAME = \"%F\"",
     "No movie file was written"},
    {"EXPORT", "frame-off-the-work-area",
     TwoD + "$!FRAMELAYOUT XYPOS {X = 40 Y = 40}\n$!EXPORTSETUP EXPORTFORMAT = SUNVIEW\n"
            "$!EXPORTSETUP BITDUMPREGION = CURRENTFRAME\n",
     "$!EXPORTSETUP EXPORTFNAME = \"%F\"\n$!EXPORT", "Region selected to process"},
    // The picture itself could be written; its preview image cannot.
    {"EXPORT", "eps-preview-of-frames-off-the-work-area",
     TwoD + "$!FRAMELAYOUT XYPOS {X = 40 Y = 40}\n$!EXPORTSETUP EXPORTFORMAT = EPS\n"
            "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = TIFF}\n",
     "$!EXPORTSETUP EXPORTFNAME = \"%F\"\n$!EXPORT",
     "Region of the EPS preview image is not completely contained inside of the workarea"},
};

// The writers whose every road has something to write, and why.
const std::map<std::string, const char *> AlwaysSomethingToWrite = {
    {"SAVELAYOUT", "a layout holds at least the paper and one frame"},
    {"WRITESTYLESHEET", "a stylesheet holds at least the current frame's style"},
    {"WRITECOLORMAP", "a colour map always has its control points"},
    {"PRINT", "a printed page holds at least the paper"},
    {"ANIMATEIJKBLANKING", "at least one step: the number of steps is at least 1"},
    {"ANIMATESTREAM", "at least one step: steps per cycle and cycles are at least 1"},
};


TEST(WriterEarlyReturnCoverage, EveryCommandOfTheActionTableHasARowOrAReason) {
  std::set<std::string> rows;
  for (const Row &r : Rows)
    rows.insert(r.Command);
  for (const char *command : ActionCommands) {
    const std::string name = command;
    const size_t places =
        rows.count(name) + AlwaysSomethingToWrite.count(name) + CommandsWritingNoFile.count(name);
    EXPECT_EQ(places, 1u) << name << " needs exactly one of a row, a reason or no file";
  }
}

class WriterEarlyReturn : public zynaristest::BatchFolderTest {
protected:
  WriterEarlyReturn() : BatchFolderTest("zyn_writerearly") {}
  void Write(const std::string &Name, const std::string &Text) {
    std::ofstream(Root / Name, std::ios::binary) << Text;
  }
  std::string Read(const std::string &Name) const {
    return testsupport::ReadFile((Root / Name).string());
  }
};

TEST_F(WriterEarlyReturn, EveryWriterWithNothingToWriteKeepsTheEarlierFileAndSaysWhy) {
  Write("grid.dat", GridData);
  Write("box.dat", BoxData);
  std::string script;
  for (const Row &r : Rows) {
    const std::string label = std::string(r.Command) + "-" + r.Label;
    const std::string file = label + ".out";
    Write(file, OldBytes);
    std::string road = r.Road;
    road.replace(road.find("%F"), 2, file);
    script += label + "/setup macrofile " + zynaristest::ProbeLine(r.Setup) + "\n";
    script += label + " macrofile " + zynaristest::ProbeLine(road) + "\n";
  }
  zynaristest::WriteViewProbeRun(Root, script, "#!MC 750\n$!QUIT\n");
  testsupport::ChildProcess zynaris({zynaristest::BuildDir() + "/bin/zynaris", "-loadaddon",
                                     ZYN_VIEW_PROBE_ADDON, "-p", "end.mcr"},
                                    {.WorkingDirectory = Root.string(),
                                     .Set = {"PLATFORM_DISPLAY=headless"},
                                     .KeepOutput = true});
  ASSERT_TRUE(zynaris.WaitForExit(RunLimit).has_value()) << "zynaris did not end";
  // The headless display prints each message box.
  const std::string said = zynaris.Output();

  auto results = zynaristest::ReadViewProbeLog(Root, {"/setup"}).Results;
  for (const Row &r : Rows) {
    const std::string label = std::string(r.Command) + "-" + r.Label;
    SCOPED_TRACE(label);
    EXPECT_EQ(results[label], "refused");
    EXPECT_EQ(Read(label + ".out"), OldBytes);
    EXPECT_NE(said.find(r.Says), std::string::npos) << "no word of why";
  }
  if (HasFailure())
    ADD_FAILURE() << "what zynaris said:\n" << said;
}

} // namespace writerearlyreturn
