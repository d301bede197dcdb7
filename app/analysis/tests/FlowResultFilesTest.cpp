// The files of a finished flow run: the FL_OUT tables and their layouts,
// the values derived into the document (saturated thickness, Darcy
// velocities, infiltration cells), the well inputs, HEAD.PLT read back by
// the engine's own reader, and what a file that cannot be opened stops.
#include "app/analysis/FlowResultFiles.h"
#include "app/analysis/AnalysisLog.h"
#include "app/analysis/BoundaryGeometry.h"
#include "app/analysis/FlowPlotMacros.h"
#include "app/analysis/GaussResultFiles.h"
#include "app/analysis/TransportEchoFiles.h"
#include "app/analysis/WellInputFiles.h"
#include "app/analysis/tests/AnalysisTestSupport.h"
#include "app/analysis/tests/EngineReader.h"
#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/tests/DocTestSupport.h"
#include "app/models/TransportConcFile.h"

#include "engine/data/tests/DataLoadTestKit.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "testsupport/FailingWrites.h"
#include "testsupport/TestSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

using analysistest::EngineReader;
using analysistest::SplitLines;
using Lines = analysistest::Strings;

// Whitespace-separated fields of a line.
Lines Fields(const std::string &Line) {
  Lines fields;
  std::istringstream in(Line);
  // Extraction skips runs of blanks, so the padding of a column never matters to a test, and a
  // blank line gives an empty list.
  for (std::string field; in >> field;)
    fields.push_back(field);
  return fields;
}

// Solver outputs built by hand on the fixture's grid of square cells:
// head 100 + i + j / 100, seepage velocities 0.001 (i + 1) and -0.002 (j + 1),
// point-sink thickness 50 + i + 2 j at grid point (i, j); one pumping well.
// Held as the analysis dialog holds a finished run.
struct HandRun {
  FlowAnalysisArrays Gathered;
  FlowRunArrays Arrays;

  // Built anew at each call. A test that changes Doc or the arrays between two writes has to call
  // it again to be sure that the change reaches the writer.
  FlowResultInputs Inputs(const CPluvexDoc &Doc) const {
    return flowResultInputs(Doc, Gathered, Arrays);
  }
};

// Fills Doc and the returned run together, and the two must stay in step: both describe the same
// Columns by Rows grid and the same well. The tests take their expected numbers from the formulas
// below, so a change here moves many of them.
HandRun MakeHandRun(CPluvexDoc &Doc, int Columns, int Rows) {
  constexpr double CellSize = 10;
  flowfixture::PlaneFlowSite site;
  site.Columns = Columns;
  site.Rows = Rows;
  site.CellSize = CellSize;
  flowfixture::MakePlaneFlowProject(Doc, site);
  Doc.NWELL = 1;
  Doc.NRIV = 0;
  Doc.RWELL = {0.5};
  Doc.QW = {1000};
  // Column 5 and row 5, counted from 1, match the position 45, 45 given below: 10 * (5 - 0.5) =
  // 45. On the 3 by 2 grids this cell lies outside the grid, and WELLIN.DAT is still expected to
  // list it as given.
  Doc.IW = {5};
  Doc.JW = {5};
  Doc.AREA.clear();

  HandRun run;
  FlowAnalysisArrays &A = run.Gathered;
  A.IVEL = 1;
  A.NUMCOL = Columns;
  A.NUMROW = Rows;
  A.POR = 0.3;
  A.NTOT = 1;
  A.NW = {1};
  A.XWELL = {45};
  A.YWELL = {45};
  A.RINF = {1000};
  FlowRunArrays &R = run.Arrays;
  // A grid of n cells has n + 1 lines, hence the inclusive bounds here and in the point loop,
  // against the exclusive ones for cell centres. With 3 columns XV is 0, 10, 20, 30 and XC is 5,
  // 15, 25.
  for (int i = 0; i <= Columns; ++i)
    R.XV.push_back(CellSize * i);
  for (int j = 0; j <= Rows; ++j)
    R.YV.push_back(CellSize * j);
  for (int i = 0; i < Columns; ++i)
    R.XC.push_back(CellSize * (i + 0.5));
  for (int j = 0; j < Rows; ++j)
    R.YC.push_back(CellSize * (j + 0.5));
  // The column runs fastest, so point (i, j) sits at index j * (Columns + 1) + i. On a 3 by 2 grid
  // point (1, 1) is index 5, which is where the velocity checks look.
  for (int j = 0; j <= Rows; ++j)
    for (int i = 0; i <= Columns; ++i) {
      R.H.push_back(100 + i + j / 100.0);
      R.VX.push_back(0.001 * (i + 1));
      R.VY.push_back(-0.002 * (j + 1));
      // Given at the grid points, while the thickness is expected per cell. Cell (0, 0) has the
      // corners 50, 51, 52 and 53, whose mean 51.5 is the first thickness expected in
      // RATEGRID.DAT.
      A.HWA.push_back(50 + i + 2 * j);
    }
  return run;
}

class FlowResultFilesTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    // Set after the base SetUp and cleared before the base TearDown, so the steps are undone in
    // reverse order. Only the project folder is made here; tests that send the well input writer
    // to TR_OUT make that folder first.
    ProjectDirectory = testsupport::ScratchPath("project");
    os::MakeDirectories(ProjectDirectory);
  }
  void TearDown() override {
    ProjectDirectory.clear();
    DocTest::TearDown();
  }

  static std::string Path(const std::string &Name) { return ProjectDirectory + "/" + Name; }
  static std::string Read(const std::string &Name) { return testsupport::ReadFile(Path(Name)); }
  static bool Exists(const std::string &Name) { return os::PathExists(Path(Name)); }

  // The lines after the line Header of a file.
  static Lines LinesAfter(const std::string &Name, const std::string &Header) {
    // Header has to equal a whole line, its leading blank included. A missing header gives an
    // empty list, which then fails the caller's comparison.
    Lines lines = SplitLines(Read(Name));
    auto at = std::find(lines.begin(), lines.end(), Header);
    return at == lines.end() ? Lines{} : Lines(at + 1, lines.end());
  }

  CPluvexDoc Doc;
};

TEST_F(FlowResultFilesTest, HeadDatHasTheVariablesZoneAndOneLinePerGridPoint) {
  HandRun run = MakeHandRun(Doc, 10, 10);
  // Traced for point (3, 2): VX is 0.001 * 4 * 2.5 = 0.01 and VY is -0.002 * 3 * 2.5 = -0.015,
  // while the head 100 + 3 + 0.02 = 103.02 is not scaled.
  Doc.m_conductivityFactor = 2.5; // velocities are shown in the display unit
  ASSERT_EQ(1, writeOutFlowResults(Doc, run.Inputs(Doc)));
  EXPECT_TRUE(Messages.empty());

  const Lines lines = SplitLines(Read("FL_OUT/HEAD.DAT"));
  ASSERT_EQ(2u + 121u, lines.size());
  EXPECT_EQ(" VARIABLES = \"X(feet)\", \"Y(feet)\", \"HEAD(feet)\", \"VX(ft/day)\", "
            "\"VY(ft/day)\" ",
            lines[0]);
  EXPECT_EQ(" ZONE I=  11 , J=  11", lines[1]);
  // Point (i 3, j 2) is line 2 + 2 * 11 + 3.
  EXPECT_EQ("  3.0000000E+01  2.0000000E+01  1.0302000E+02  1.0000000E-02 -1.5000000E-02",
            lines[2 + 2 * 11 + 3]);
}

TEST_F(FlowResultFilesTest, FlagBlocksBreakAfterFortyValuesPerRow) {
  // {columns, values on each line of one row}
  const struct {
    int Columns;
    // The number of entries is the number of text lines one grid row takes. A width of 40 fills
    // one line exactly and must not leave an empty second one, 41 puts a single value on a line of
    // its own, and 100 needs two full lines and a rest.
    std::vector<size_t> LineLengths;
  } cases[] = {{100, {40, 40, 20}}, {40, {40}}, {41, {40, 1}}, {7, {7}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Columns);
    HandRun run = MakeHandRun(Doc, c.Columns, 2);
    Doc.INACT.assign(static_cast<size_t>(c.Columns) * 2, 0);
    // None of the widths is a multiple of three, so the pattern of flags shifts from the first row
    // to the second and a value taken from the wrong row shows up.
    for (size_t k = 0; k < Doc.INACT.size(); k += 3)
      Doc.INACT[k] = 1;
    ASSERT_EQ(1, writeOutFlowResults(Doc, run.Inputs(Doc)));

    // The flags are the last block of the file, so whatever follows the heading belongs to them
    // and the line count can be compared exactly.
    Lines inactive = LinesAfter("FL_OUT/RATEGRID.DAT", " INACTIVE CELLS");
    Lines kinfil = LinesAfter("FL_OUT/KINFIL_1.DAT", " KINFIL CELLS");
    ASSERT_EQ(2 * c.LineLengths.size(), inactive.size());
    ASSERT_EQ(2 * c.LineLengths.size(), kinfil.size());
    std::vector<std::string> values;
    for (size_t n = 0; n < inactive.size(); ++n) {
      const size_t first = n % c.LineLengths.size();
      const Lines fields = Fields(inactive[n]);
      EXPECT_EQ(c.LineLengths[first], fields.size()) << "line " << n;
      values.insert(values.end(), fields.begin(), fields.end());
      // KINFIL_1.DAT opens every row with its number.
      Lines kinfilFields = Fields(kinfil[n]);
      if (first == 0) {
        // The erase below needs two fields to remove. What remains must be flags alone, so that
        // the same LineLengths fit both files.
        ASSERT_GE(kinfilFields.size(), 2u);
        EXPECT_EQ("Row", kinfilFields[0]);
        EXPECT_EQ(std::to_string(n / c.LineLengths.size() + 1), kinfilFields[1]);
        kinfilFields.erase(kinfilFields.begin(), kinfilFields.begin() + 2);
      }
      EXPECT_EQ(c.LineLengths[first], kinfilFields.size()) << "line " << n;
    }
    ASSERT_EQ(Doc.INACT.size(), values.size());
    for (size_t k = 0; k < values.size(); ++k)
      EXPECT_EQ(std::to_string(Doc.INACT[k]), values[k]) << "cell " << k;
  }
}

TEST_F(FlowResultFilesTest, InactiveCellsOfAnotherGridAreWrittenAsActive) {
  HandRun run = MakeHandRun(Doc, 3, 2);
  // One list is too short and one too long for the 6 cells. Neither can be matched to the grid, so
  // zeros are expected even though the long list holds nothing but ones.
  for (const std::vector<int32_t> &inact : {std::vector<int32_t>{}, std::vector<int32_t>(50, 1)}) {
    Doc.INACT = inact;
    ASSERT_EQ(1, writeOutFlowResults(Doc, run.Inputs(Doc)));
    EXPECT_EQ((Lines{" 0 0 0", " 0 0 0"}), LinesAfter("FL_OUT/RATEGRID.DAT", " INACTIVE CELLS"));
  }
}

TEST_F(FlowResultFilesTest, GridVelocityWellAndCellFilesAndTheDerivedArrays) {
  HandRun run = MakeHandRun(Doc, 3, 2);
  Doc.m_gridStartX = 5;
  // Positions of the column lines, whose differences are the DX values expected below: 10 - 0, 25
  // - 10 and 30 - 25. NODEXY.DAT goes by the run's own XC instead, so its cell (2, 1) stays at 25,
  // 15.
  Doc.m_colLineX1 = {0, 10, 25, 30};
  ASSERT_EQ(1, writeOutFlowResults(Doc, run.Inputs(Doc)));

  EXPECT_EQ((Lines{" NUMCOL    NUMROW",
                   "      3      2",
                   " XORIG     YORIG",
                   "        5.000        0.000",
                   " DX(I)",
                   "       10.00000",
                   "       15.00000",
                   "        5.00000",
                   " DY(I)",
                   "       10.00000",
                   "       10.00000",
                   " SATURATED THICKNESSES(feet)",
                   "     51.50000",
                   "     52.50000",
                   "     53.50000",
                   "     53.50000",
                   "     54.50000",
                   "     55.50000",
                   " INACTIVE CELLS",
                   " 0 0 0",
                   " 0 0 0"}),
            SplitLines(Read("FL_OUT/RATEGRID.DAT")));
  EXPECT_EQ((std::vector<double>{51.5, 52.5, 53.5, 53.5, 54.5, 55.5}), Doc.m_pCellSatThickness);

  const Lines vel = SplitLines(Read("FL_OUT/RATEVEL.DAT"));
  ASSERT_EQ(1u + 12u, vel.size());
  EXPECT_EQ(" DARCY VELOCITIES(ft/day)", vel[0]);
  // The index skips the heading and the first row of four points. The values are the seepage
  // velocities times the porosity: 0.3 * 0.002 = 0.0006 and 0.3 * -0.004 = -0.0012.
  EXPECT_EQ("  6.0000000E-04 -1.2000000E-03", vel[1 + 4 + 1]); // point (1, 1)
  ASSERT_EQ(12u, Doc.m_pNodeVX.size());
  EXPECT_DOUBLE_EQ(0.3 * 0.002, Doc.m_pNodeVX[5]);
  EXPECT_DOUBLE_EQ(0.3 * -0.004, Doc.m_pNodeVY[5]);

  EXPECT_EQ((Lines{"   1       45.0     45.0   0.5000  1000.0      1000.0"}),
            SplitLines(Read("FL_OUT/WELLCOOR.DAT")));
  const Lines nodes = SplitLines(Read("FL_OUT/NODEXY.DAT"));
  ASSERT_EQ(1u + 6u, nodes.size());
  EXPECT_EQ("     3     2", nodes[0]);
  EXPECT_EQ("   2.500000E+01   1.500000E+01", nodes[1 + 3 + 2]); // cell (2, 1)
}

TEST_F(FlowResultFilesTest, WellCoordinatesFileIsCreatedEmptyWithoutPointSinks) {
  HandRun run = MakeHandRun(Doc, 3, 2);
  run.Gathered.NW.clear();
  run.Gathered.NTOT = 0;
  ASSERT_EQ(1, writeOutFlowResults(Doc, run.Inputs(Doc)));
  // Existence is checked apart from the content, so that an absent file cannot pass for an empty
  // one.
  EXPECT_TRUE(Exists("FL_OUT/WELLCOOR.DAT"));
  EXPECT_EQ("", Read("FL_OUT/WELLCOOR.DAT"));
}

// Rivers are the well entries after the pumping wells: cell (column 2, row
// 1) loses 8 to the aquifer over an area of 4, cells (3, 2) and (1, 2) do
// not (rates 0 and 5).
void AddRiverCells(CPluvexDoc &Doc) {
  // NWELL stays 1, so entry 0 of the well arrays is the pumping well and entries 1 to 3 are the
  // rivers. AREA holds the rivers alone, three values against four in QW.
  Doc.NRIV = 3;
  Doc.RWELL = {0.5, 1, 1, 1};
  Doc.QW = {1000, -8, 0, 5};
  Doc.IW = {5, 2, 3, 1};
  Doc.JW = {5, 1, 2, 2};
  Doc.AREA = {4, 4, 4};
}

TEST_F(FlowResultFilesTest, OnlyRiverCellsLosingWaterBecomeInfiltrationCells) {
  MakeHandRun(Doc, 3, 2);
  AddRiverCells(Doc);
  Doc.m_recharge = 0.01;
  // Rows are passed before columns. The cell at column 2, row 1 is index 0 * 3 + 1 = 1, and its
  // rate 8 / 4 = 2 replaces the recharge instead of adding to it, which would give 2.01.
  markInfiltrationCells(&Doc, 2, 3);
  EXPECT_EQ((std::vector<int32_t>{0, 1, 0, 0, 0, 0}), Doc.KINFIL);
  EXPECT_EQ((std::vector<double>{0.01, 2, 0.01, 0.01, 0.01, 0.01}), Doc.RINFIL);
  EXPECT_EQ(1, Doc.m_flowNegativeEntries);
  EXPECT_EQ(6, Doc.m_flowRinfilCount);
  EXPECT_EQ(1, Doc.m_flowKinfilCount);
  // No features: no cell has an inflow source.
  EXPECT_EQ(std::vector<int32_t>(6, 0), Doc.m_pCellInflowKind);

  // Without recharge only the river cell still has a rate, so the count drops from 6 to 1. A
  // second call on the same document also shows that the count is worked out anew, not added to.
  Doc.m_recharge = 0;
  markInfiltrationCells(&Doc, 2, 3);
  EXPECT_EQ(1, Doc.m_flowRinfilCount);
}

TEST_F(FlowResultFilesTest, RiverAndLakeCellsMarkTheInflowSource) {
  MakeHandRun(Doc, 3, 2);
  CSiteFeature &river = Doc.m_featureList.emplace_back();
  river.kind = FeatureRiver;
  river.rowPerimeter = {1, 1, 9}; // the last lies outside the grid
  river.colPerimeter = {1, 2, 9};
  CSiteFeature &lake = Doc.m_featureList.emplace_back();
  lake.kind = FeatureLake;
  lake.rowPerimeter = {2};
  lake.colPerimeter = {3};
  lake.rowInterior = {2};
  lake.colInterior = {2};
  CSiteFeature &plume = Doc.m_featureList.emplace_back();
  plume.kind = FeatureCenterPlume;
  plume.rowPerimeter = {2};
  plume.colPerimeter = {1};
  markInfiltrationCells(&Doc, 2, 3);
  // Rows and columns count from 1. The river gives indices 0 and 1, the lake's perimeter gives 5
  // and its interior 4. The point at 9, 9 is dropped, and the plume's cell, index 3, stays 0
  // because a plume is no inflow source.
  EXPECT_EQ((std::vector<int32_t>{1, 1, 0, 0, 2, 2}), Doc.m_pCellInflowKind);
}

TEST_F(FlowResultFilesTest, WellInputFilesListWellsAndCells) {
  HandRun run = MakeHandRun(Doc, 3, 2);
  AddRiverCells(Doc);
  Doc.m_recharge = 0.01;
  // The writer marks the infiltration cells itself, so the test sets only the rivers and the
  // recharge beforehand.
  ASSERT_EQ(1, writeOutFlowResults(Doc, run.Inputs(Doc)));
  // The rate is converted from cubic feet per day to gallons per minute: 1000 * 7.48 / 1440 =
  // 5.19444. The count is 1 because the river entries share the arrays but are not pumping wells.
  const Lines wells = {" No. of PUMPING WELL ELEMENTS", "     1",
                       " ICOL    IROW    QW (neg. withdrawal)(US gpm)",
                       "      5      5   5.19444444E+00", // 1000 ft^3/day
                       " COL ROW     XC(feet)   YC(feet)   KINFIL  RINFIL"};
  Lines all = wells;
  for (const char *cell :
       {" 1 1   5.000000 5.000000  0 0.010000", " 2 1   15.000000 5.000000  1 2.000000",
        " 3 1   25.000000 5.000000  0 0.010000", " 1 2   5.000000 15.000000  0 0.010000",
        " 2 2   15.000000 15.000000  0 0.010000", " 3 2   25.000000 15.000000  0 0.010000"})
    all.push_back(cell);
  EXPECT_EQ(all, SplitLines(Read("FL_OUT/WELLIN.DAT")));
  Lines onlyInfiltration = wells;
  onlyInfiltration.push_back(" 2 1   15.000000 5.000000  1 2.000000");
  // An empty line closes a run of infiltration cells; here cell (2, 1) is followed by a cell that
  // is not one.
  onlyInfiltration.push_back("");
  EXPECT_EQ(onlyInfiltration, SplitLines(Read("FL_OUT/WELLINDB.DAT")));

  // Without infiltration cells the short file holds the blocks and the
  // cell header alone.
  Doc.KINFIL.assign(6, 0);
  const double DX[] = {10, 10, 10}, DY[] = {10, 10};
  // Called directly because writeOutFlowResults would mark the cells again and undo the zeros. The
  // second argument selects the file: 2 goes with WELLINDB.DAT here, 1 with WELLIN.DAT in the
  // tests below.
  ASSERT_EQ(1, GUIwriteWellinDat(&Doc, 2, "FL_OUT", 3, 2, 1, Doc.IW.data(), Doc.JW.data(),
                                 Doc.QW.data(), DX, DY));
  EXPECT_EQ(wells, SplitLines(Read("FL_OUT/WELLINDB.DAT")));
}

TEST_F(FlowResultFilesTest, RunsOfInfiltrationCellsAreSeparatedByEmptyLines) {
  MakeHandRun(Doc, 3, 2);
  // The runs are columns 1 and 2 of row 1 and columns 2 and 3 of row 2. The gap of two cells spans
  // the change of row and gives one empty line, not two; the second run reaches the last cell and
  // has no empty line after it.
  Doc.KINFIL = {1, 1, 0, 0, 1, 1};
  Doc.RINFIL.assign(6, 0.5);
  const double DX[] = {10, 10, 10}, DY[] = {10, 10};
  os::MakeDirectories(Path("TR_OUT"));
  ASSERT_EQ(1, GUIwriteWellinDat(&Doc, 2, "TR_OUT", 3, 2, 0, nullptr, nullptr, nullptr, DX, DY));
  const Lines lines =
      LinesAfter("TR_OUT/WELLINDB.DAT", " COL ROW     XC(feet)   YC(feet)   KINFIL  RINFIL");
  EXPECT_EQ(
      (Lines{" 1 1   5.000000 5.000000  1 0.500000", " 2 1   15.000000 5.000000  1 0.500000", "",
             " 2 2   15.000000 15.000000  1 0.500000", " 3 2   25.000000 15.000000  1 0.500000"}),
      lines);
}

TEST_F(FlowResultFilesTest, WellInputWriterRefusesLostRatesAndMissingFolders) {
  MakeHandRun(Doc, 3, 2);
  const double DX[] = {10, 10, 10}, DY[] = {10, 10};
  Doc.RINFIL.clear();
  os::MakeDirectories(Path("TR_OUT"));
  EXPECT_EQ(0, GUIwriteWellinDat(&Doc, 1, "TR_OUT", 3, 2, 0, nullptr, nullptr, nullptr, DX, DY));
  // RINFIL is still empty here, yet the message is about the file: opening comes before the check
  // of the rates.
  EXPECT_EQ(0, GUIwriteWellinDat(&Doc, 1, "NONE", 3, 2, 0, nullptr, nullptr, nullptr, DX, DY));
  EXPECT_EQ((Lines{"Unable to continue.\r\nRINFIL values lost in GUIwriteWellinDat()",
                   "Error: unable to open file " + Path("NONE/WELLIN.DAT")}),
            Messages);
}

TEST_F(FlowResultFilesTest, AFileThatCannotBeOpenedStopsTheRest) {
  // {file made unopenable, files written before it}
  const struct {
    const char *Blocked;
    // Also the index of the blocked file in the order list below, which is what the comparison n <
    // Written relies on.
    int Written;
  } cases[] = {{"HEAD.DAT", 0}, {"RATEVEL.DAT", 2}, {"WELLIN.DAT", 5}, {"KINFIL_1.DAT", 7}};
  const char *order[] = {"HEAD.DAT",   "RATEGRID.DAT", "RATEVEL.DAT",  "WELLCOOR.DAT",
                         "NODEXY.DAT", "WELLIN.DAT",   "WELLINDB.DAT", "KINFIL_1.DAT"};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Blocked);
    // Removes the files and the blocking folder of the previous case. Doc lives on through the
    // loop, so its messages and marker arrays are reset as well.
    std::filesystem::remove_all(ProjectDirectory);
    os::MakeDirectories(Path("FL_OUT/") + c.Blocked); // a folder in the file's place
    Messages.clear();
    HandRun run = MakeHandRun(Doc, 3, 2);
    // A single 7 cannot come from this run, which has 12 points and 6 cells, so a difference
    // afterwards means that the writer replaced the array.
    Doc.m_pNodeVX = {7};
    Doc.KINFIL = {7};

    EXPECT_EQ(0, writeOutFlowResults(Doc, run.Inputs(Doc)));
    // Searching backwards from position 0 tests for a prefix. The well input writer words its
    // message differently from the other writers.
    const char *text = std::string(c.Blocked).rfind("WELLIN", 0) == 0
                           ? "Error: unable to open file "
                           : "Error: unable open file ";
    EXPECT_EQ((Lines{text + Path("FL_OUT/") + c.Blocked}), Messages);
    for (int n = 0; n < 8; ++n) {
      if (order[n] == std::string(c.Blocked))
        continue;
      EXPECT_EQ(n < c.Written, os::IsRegularFile(Path("FL_OUT/") + order[n])) << order[n];
    }
    // The document's derived arrays change only with their own file.
    EXPECT_EQ(c.Written > 2, Doc.m_pNodeVX != std::vector<double>{7});
    // With WELLIN.DAT blocked 5 > 4 holds, so the cells are already marked by the time that file
    // fails to open. With RATEVEL.DAT blocked the run stops earlier and the 7 stays.
    EXPECT_EQ(c.Written > 4, Doc.KINFIL != std::vector<int32_t>{7});
  }
}

TEST_F(FlowResultFilesTest, ExistingFilesAreFoundWhateverTheirCase) {
  os::MakeDirectories(Path("fl_out"));
  testsupport::WriteFile(Path("fl_out/head.dat"), "old");
  testsupport::WriteFile(Path("head.plt"), "old");
  HandRun run = MakeHandRun(Doc, 3, 2);
  ASSERT_EQ(1, writeOutFlowResults(Doc, run.Inputs(Doc)));
  ASSERT_TRUE(createHeadPltFile(Doc, run.Inputs(Doc)));
  // Two names alone: the writers reused the lower-case folder and file and made no upper-case twin
  // beside them.
  EXPECT_EQ((Lines{"fl_out", "head.plt"}), os::ListDirectory(ProjectDirectory));
  EXPECT_NE("old", Read("fl_out/head.dat"));
  EXPECT_EQ(0u, Read("head.plt").rfind("#!ZYV", 0));
}

// Every file the site analyses write over an earlier run's, made to fail
// by a device that fills up half way, by a folder in which nothing can be
// created and, for the data files, by a value that is not finite (which
// the analyses refuse before they write anything; the data-file writer is
// the last guard): the old file stays byte for byte, with nothing left
// beside it, a message says why (a model reports through its progress
// lines instead) and nothing reports success. RATECONC.DAT is named in
// another case than the file on disk, which is the one replaced.
TEST_F(FlowResultFilesTest, EveryWriterThatFailsKeepsTheOldFileAndSaysWhy) {
  os::FailWritesPastFileSizeLimit();
  HandRun run = MakeHandRun(Doc, 3, 2);
  CWellRecord &well = Doc.m_wellList.emplace_back(); // something for BDY.DAT to show
  well.col = 2;
  well.row = 1;
  well.rate = -5;
  const double DX[] = {10, 10, 10}, DY[] = {10, 10};
  // A head that is not a number, as a failed solution leaves it.
  const auto spoilHead = [&] { run.Arrays.H[4] = std::nan(""); };
  const struct {
    const char *File;
    // Turns each writer's own result, 1 or true, into true for success. The lambdas hold run and
    // Doc by reference, so they work on the state set up just before the call.
    std::function<bool()> Write;
    std::function<void()> Spoil = nullptr; // none: no value of the file is computed
    std::string Spoiled = "";
    size_t Messages = 1;
  } cases[] = {
      {"FL_OUT/HEAD.DAT", [&] { return writeOutFlowResults(Doc, run.Inputs(Doc)) == 1; }},
      {"FL_OUT/WELLIN.DAT",
       [&] {
         return GUIwriteWellinDat(&Doc, 1, "FL_OUT", 3, 2, Doc.NWELL, Doc.IW.data(), Doc.JW.data(),
                                  Doc.QW.data(), DX, DY) == 1;
       }},
      {"TEMP/BDY.DAT", [&] { return writeBoundaryFile(&Doc) == 1; }},
      {"TEMP/flow-shd.mcr",
       [&] {
         std::string macro;
         return writeFlowPlotMacro(Doc, FlowPlot::ShadedContours, macro);
       }},
      {"HEAD.PLT", [&] { return createHeadPltFile(Doc, run.Inputs(Doc)); }, spoilHead,
       "Error in ZYNDAT(3) Preparing data for ZYNARIS"},
      {"TR_OUT/RATEINF.DAT", [&] { return writeRateInfDat(Doc) == 1; }},
      {"TEMP/GAUS2D1.DAT",
       [&] {
         const double X[] = {0, 10, 0, 10}, Y[] = {0, 0, 10, 10}, C[] = {1, 2, 3, 4};
         return saveGAUSSresults(Doc, 2, 2, X, Y, C, Path("GAUSS.PLT"), 1);
       }},
      {"RATECONC.DAT",
       [&] {
         AnalysisCallbacks callbacks;
         models::RateConcFile file;
         if (!file.open(callbacks, Path("rateconc.dat")))
           return false;
         file.writeHeader(1, 3);
         // The result of writing the header is not looked at, so a failed write has to be reported
         // by close() at the latest.
         return file.close();
       },
       nullptr, "", 0},
  };
  // Kept to undo spoilHead, which overwrites a head in run itself. The loop assigns it back to the
  // same object because the lambdas refer to that object.
  const HandRun solved = run;
  const std::string old = "old\r\nbytes";
  enum Failure { DiskFull, FolderLocked, NotFinite };
  for (const auto &c : cases) {
    for (Failure failure : {DiskFull, FolderLocked, NotFinite}) {
      if (failure == NotFinite && !c.Spoil)
        continue;
      SCOPED_TRACE(std::string(c.File) + (failure == DiskFull       ? " on a full disk"
                                          : failure == FolderLocked ? " in a locked folder"
                                                                    : " with a value not finite"));
      run = solved;
      // The write must first succeed and change the content. Otherwise a writer that does nothing
      // would pass the checks below, since it too would leave the old bytes in place.
      testsupport::WriteFile(Path(c.File), old);
      ASSERT_TRUE(c.Write()) << "a first run writes over the file";
      ASSERT_NE(old, Read(c.File));
      testsupport::WriteFile(Path(c.File), old);
      const std::string folder = std::filesystem::path(Path(c.File)).parent_path().string();
      // Taken after the successful write, so that files written along with the tested one are
      // already listed and only a leftover of the failed write can make a difference.
      const Lines entries = os::ListDirectory(folder);
      Messages.clear();
      bool written = true;
      if (failure == DiskFull) {
        written = testsupport::WithFullDisk(40, c.Write);
      } else if (failure == FolderLocked) {
        // Lives to the end of this block, so the folder is writable again before the next case
        // puts its old file there.
        const testsupport::LockedFolder lock(folder);
        // If the folder stayed writable, the write would succeed and the writer would be blamed
        // for it.
        ASSERT_TRUE(lock.Locked()) << "the folder could not be made unwritable";
        written = c.Write();
      } else {
        c.Spoil();
        written = c.Write();
      }
      EXPECT_FALSE(written) << "a failed write reported success";
      EXPECT_EQ(old, Read(c.File));
      EXPECT_EQ(entries, os::ListDirectory(folder));
      EXPECT_EQ(c.Messages, Messages.size()) << testing::PrintToString(Messages);
      if (failure == NotFinite && !Messages.empty()) {
        EXPECT_NE(Messages.front().find(c.Spoiled), std::string::npos) << Messages.front();
      }
    }
  }
}

TEST_F(FlowResultFilesTest, HeadPltHoldsTheValuesOfHeadDat) {
  flowfixture::MakePlaneFlowProject(Doc);
  flowfixture::PlaneFlowRun run;
  flowfixture::RunPlaneFlow(Doc, run);
  ASSERT_EQ(0, run.Args.IERRF);
  // Made once for both writers, so the text file and HEAD.PLT are compared on the same inputs.
  const FlowResultInputs In = run.Inputs(Doc);
  ASSERT_EQ(1, writeOutFlowResults(Doc, In));
  ASSERT_TRUE(createHeadPltFile(Doc, In));
  EXPECT_TRUE(Messages.empty());

  struct stat info {};
  ASSERT_EQ(0, stat(Path("HEAD.PLT").c_str(), &info));
  const time_t when = info.st_mtime;
  // ctime gives 24 characters and a line feed; the cut drops the line feed, which the document
  // does not keep.
  EXPECT_EQ(std::string(std::ctime(&when)).substr(0, 24), Doc.m_headPltTime);
  EXPECT_EQ(24u, Doc.m_headPltTime.size());

  EngineReader reader;
  ASSERT_TRUE(reader.Load(Path("HEAD.PLT")));
  const DataSet_s *data = reader.DataSet();
  EXPECT_STREQ("SIMPLE DATASET", data->Title);
  EXPECT_EQ((loadkit::Texts{"X(feet)", "Y(feet)", "HEAD(feet)", "VX(ft/day)", "VY(ft/day)"}),
            loadkit::VarNamesOf(data));
  EXPECT_EQ((loadkit::Texts{"Simple Zone"}), loadkit::ZoneNamesOf(data));
  int32_t I = 0, J = 0, K = 0;
  ASSERT_TRUE(GetZoneIndicies(data, 0, &I, &J, &K));
  EXPECT_EQ(11, I);
  EXPECT_EQ(11, J);
  EXPECT_EQ(1, K);

  const Lines lines = SplitLines(Read("FL_OUT/HEAD.DAT"));
  ASSERT_EQ(2u + 121u, lines.size());
  for (int32_t var = 0; var < 5; ++var) {
    const loadkit::Values values = loadkit::ValuesOf(data, 0, var);
    ASSERT_EQ(121u, values.size());
    for (size_t k = 0; k < 121; ++k) {
      const double text = std::stod(Fields(lines[2 + k])[var]);
      // The tolerance is relative above 1 and absolute below it: a head near 100 may differ by
      // 0.0001, a small velocity by 0.000001. The text carries only eight significant digits, so
      // exact equality cannot be asked for.
      EXPECT_NEAR(text, values[k], 1e-6 * std::max(1.0, std::fabs(text)))
          << "variable " << var << " point " << k;
    }
  }
}

TEST_F(FlowResultFilesTest, HeadPltThatCannotBeStartedKeepsTheOldTime) {
  HandRun run = MakeHandRun(Doc, 3, 2);
  Doc.m_headPltTime = "earlier";
  // With its folder gone the file cannot be created, so the failure comes at the very first step,
  // before a new time could be stored.
  std::filesystem::remove_all(ProjectDirectory);
  EXPECT_FALSE(createHeadPltFile(Doc, run.Inputs(Doc)));
  EXPECT_EQ((Lines{"Error in function CFlow::createHeadPltFile()  at ZYNINI() Preparing data "
                   "for ZYNARIS"}),
            Messages);
  EXPECT_EQ("earlier", Doc.m_headPltTime);
}

} // namespace
