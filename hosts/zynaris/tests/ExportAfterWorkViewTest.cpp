// A raster export right after a change of the work area's view is the
// export after Redraw All: every operation of $!WORKSPACEVIEW (from the
// keyword table) and every export region, exported once straight after the
// operation and once after $!REDRAWALL, give the same file. One headless
// run of the executable, as the host starts it (-p).
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace exportafterworkview {

constexpr std::chrono::seconds RunLimit{240};

struct Word {
  const char *Name;
  int Kind;
};
// The operations of $!WORKSPACEVIEW (kind 151) and the export regions
// (BITDUMPREGION, kind 145), read from the keyword table.
const Word Words[] = {
#define MACRO_ENUM(Name, Kind, Value) {Name, Kind},
#include "engine/macro/MacroKeywordTable.inc"
};
constexpr int OperationKind = 151, RegionKind = 145;

// What each operation needs first and its options.
struct Operation {
  const char *Setup;
  const char *Options;
};
const std::map<std::string, Operation> Operations = {
    {"FITSELECTEDFRAMES", {"$!PICK ADDALL SELECTFRAMES = YES\n", ""}},
    {"FITALLFRAMES", {"", ""}},
    {"FITPAPER", {"$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 6 Y2 = 5\n$!REDRAWALL\n", ""}},
    {"MAXIMIZE", {"", ""}},
    {"LASTVIEW", {"$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 6 Y2 = 5\n$!REDRAWALL\n", ""}},
    {"ZOOM", {"", " X1 = 0 Y1 = 0 X2 = 9.5 Y2 = 8"}},
    {"TRANSLATE", {"", " X = 1 Y = 0.5"}},
};

class ExportAfterWorkView : public zynaristest::BatchFolderTest {
protected:
  ExportAfterWorkView() : BatchFolderTest("zyn_exportworkview") {}
  std::string Read(const std::string &Name) const {
    return testsupport::ReadFile((Root / Name).string());
  }
};

TEST_F(ExportAfterWorkView, AnExportRightAfterAViewChangeIsTheExportAfterRedrawAll) {
  std::ofstream(Root / "grid.dat") << "VARIABLES = X Y P\nZONE I=3, J=3, F=POINT\n"
                                      "0 0 0\n1 0 1\n2 0 2\n0 1 1\n1 1 2\n2 1 3\n0 2 2\n1 2 3\n"
                                      "2 2 4\n";
  // Two frames, the current one small, both inside every view below.
  std::string macro = "#!MC 750\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                      "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 5 HEIGHT = 3.8\n"
                      "$!FIELDLAYERS SHOWCONTOUR = YES\n"
                      "$!CREATENEWFRAME XYPOS {X = 6 Y = 5} WIDTH = 3 HEIGHT = 2.5\n"
                      "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                      "$!EXPORTSETUP EXPORTFORMAT = SUNVIEW\n";
  std::vector<std::string> cases;
  for (const Word &op : Words) {
    if (op.Kind != OperationKind)
      continue;
    SCOPED_TRACE(op.Name);
    ASSERT_TRUE(Operations.count(op.Name)) << "an operation of the table without a case";
    const Operation &o = Operations.at(op.Name);
    for (const Word &region : Words) {
      if (region.Kind != RegionKind)
        continue;
      const std::string label = std::string(op.Name) + "-" + region.Name;
      cases.push_back(label);
      macro += "$!WORKSPACEVIEW FITPAPER\n$!REDRAWALL\n" + std::string(o.Setup) +
               "$!WORKSPACEVIEW " + op.Name + o.Options + "\n" +
               "$!EXPORTSETUP BITDUMPREGION = " + region.Name + "\n" +
               "$!EXPORTSETUP EXPORTFNAME = '" + label + "-now.ras'\n$!EXPORT\n" +
               "$!REDRAWALL\n$!EXPORTSETUP EXPORTFNAME = '" + label + "-redrawn.ras'\n$!EXPORT\n";
    }
  }
  macro += "$!QUIT\n";
  std::ofstream(Root / "views.mcr") << macro;
  const std::optional<int> status = testsupport::RunChild(
      {zynaristest::BuildDir() + "/bin/zynaris", "-p", "views.mcr"},
      {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}}, RunLimit);
  EXPECT_EQ(status, 0);
  for (const std::string &label : cases) {
    SCOPED_TRACE(label);
    const std::string now = Read(label + "-now.ras"), redrawn = Read(label + "-redrawn.ras");
    ASSERT_GT(redrawn.size(), 32u);
    // The header's width and height first, then every pixel.
    EXPECT_EQ(now.substr(4, 8), redrawn.substr(4, 8)) << "another size";
    EXPECT_TRUE(now == redrawn) << "another picture";
  }
}

} // namespace exportafterworkview
