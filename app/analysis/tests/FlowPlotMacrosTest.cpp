// The flow plot macros: the lines of each file, the axis order by the grid's
// shape, the boundary and DXF lines, the reference velocity of the vector
// plot, the stream traces of the capture zone with the cell search and the
// world-to-logical mapping they rest on; every file loaded by the engine's
// macro loader, also for a project directory whose name holds quotes; and
// the refusals (zero porosity, a value no macro can hold, no file).
#include "app/analysis/FlowPlotMacros.h"

#include "app/analysis/FlowGather.h"

#include "AnalysisTestSupport.h"
#include "FlowProjectFixture.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "app/analysis/MacroQuote.h"
#include "app/analysis/PlotLauncher.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/tests/DocTestSupport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {

using analysistest::Has;
using analysistest::IndexOf;
using analysistest::SplitLines;
using Strings = analysistest::Strings;

// Matches whole lines only, leading spaces included. The cast turns the signed result of
// std::count into size_t, so that it compares cleanly with the unsigned literals in the tests.
size_t CountOf(const Strings &Lines, const std::string &Line) {
  return static_cast<size_t>(std::count(Lines.begin(), Lines.end(), Line));
}

// The loader tests loop over this list, so a plot kind added to FlowPlot is loaded by the engine's
// macro loader here only once it is entered.
constexpr FlowPlot AllPlots[] = {FlowPlot::LineContours, FlowPlot::ShadedContours,
                                 FlowPlot::Vectors, FlowPlot::CaptureZone};

// Gives each test a ten by ten cell project of 100 ft cells with one extracting well, a project
// directory and a recorded engine. Tests change Doc after SetUp and then write a macro, so each
// one states only what differs from this site.
class FlowPlotMacrosTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    // The directory must be absolute, because the expected lines and paths are built by putting
    // names behind it and the macros hold absolute names. The recorded engine is given the same
    // directory, so this has to come first.
    ProjectDirectory = std::filesystem::current_path().string();
    Engine.emplace(ProjectDirectory);
    flowfixture::MakePlaneFlowProject(Doc);
    // No gathering step runs in this fixture, so the well count and rates that the capture zone
    // reads are set by hand. The rate of well i stands at index i, and extraction is positive.
    Doc.NWELL = 1;
    Doc.QW = {10000, 0, 0, 0, 0};
  }
  // Undoes SetUp in reverse, with the base class last. The macro functions, variables and
  // interpreter state belong to no object, so without these calls whatever one test loaded would
  // still be there for the next.
  void TearDown() override {
    Engine.reset();
    FreeMacroFunctions(true);
    ClearMacroVariables();
    ResetMacroInterpreter();
    DocTest::TearDown();
  }

  // Writes the plot's macro; its lines, or none (with a failure) when it
  // was refused.
  Strings Write(FlowPlot Plot) {
    // Path is filled by the writer and must agree with flowPlotMacroPath, which other tests use to
    // look for a file without writing one.
    std::string Path;
    if (!writeFlowPlotMacro(Doc, Plot, Path)) {
      // ADD_FAILURE is used because gtest's fatal assertions need a function that returns void.
      // The test therefore goes on with an empty list, and the last recorded message tells why the
      // macro was refused.
      ADD_FAILURE() << "macro refused: " << (Messages.empty() ? "" : Messages.back());
      return {};
    }
    EXPECT_EQ(Path, flowPlotMacroPath(Plot));
    return SplitLines(testsupport::ReadFile(Path));
  }

  CPluvexDoc Doc;
  // Optional, so that the engine can be built in SetUp once the project directory is known and
  // destroyed in TearDown before the base class cleans up.
  std::optional<analysistest::RecordedEngine> Engine;
};

TEST_F(FlowPlotMacrosTest, LineContourMacroHasEveryLineInOrder) {
  Doc.m_gridStopX = 1200; // wider than high: x range first
  // Compared verbatim and in full, so any new, dropped or moved macro line fails here. The
  // directory, the axis ends 1200 and 1000 and the length label come from the project; changing
  // the fixture's grid changes them too.
  const Strings Expected = {
      "#!MC 750",
      "$!VarSet |MFBD| = '" + ProjectDirectory + "'",
      "$!DRAWGRAPHICS FALSE",
      "$!FRAMELAYOUT SHOWBORDER = YES",
      "$!READDATASET  '\"" + ProjectDirectory + "/head.plt\"'",
      "$!READDATASET  '\"" + ProjectDirectory + "/TEMP/bdy.dat\"'",
      "  READDATAOPTION = APPEND",
      "  RESETSTYLE = NO",
      "  INCLUDETEXT = NO",
      "  INCLUDECUSTOMLABELS = NO",
      "  INCLUDEDATA = NO",
      "  VARLOADMODE = BYPOSITION",
      "$!FIELDLAYERS SHOWMESH = NO",
      "$!FIELDLAYERS SHOWCONTOUR = YES",
      "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}",
      "$!TWODAXIS GRIDAREA{EXTENTS{X2 = 80}}",
      "$!TWODAXIS YDETAIL{AXISPOSITION = 20}",
      "$!TWODAXIS YDETAIL{LINETHICKNESS = 0.1}",
      "$!TWODAXIS XDETAIL{LINETHICKNESS = 0.1}",
      "$!TWODAXIS XDETAIL{TICKS{LINETHICKNESS = 0.1}}",
      "$!TWODAXIS YDETAIL{TICKS{LINETHICKNESS = 0.1}}",
      "$!TWODAXIS XDETAIL{RANGEMIN = 0}",
      "$!TWODAXIS YDETAIL{RANGEMIN = 0}",
      "$!GLOBALFRAME PRESERVEAXISSCALE = NO",
      "$!TWODAXIS XDETAIL{RANGEMAX = 1200}",
      "$!GLOBALFRAME PRESERVEAXISSCALE = YES",
      "$!TWODAXIS YDETAIL{RANGEMAX = 1000}",
      "$!TWODAXIS YDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2}}}",
      "$!TWODAXIS YDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3.6}}}",
      "$!TWODAXIS YDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}",
      "$!TWODAXIS XDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3.6}}}",
      "$!TWODAXIS XDETAIL{TITLE{TEXTSHAPE{HEIGHT = 3}}}",
      "$!TWODAXIS XDETAIL{TICKLABEL{TEXTSHAPE{HEIGHT = 2}}}",
      "$!TWODAXIS YDETAIL{TITLE{OFFSET = 9}}",
      "$!TWODAXIS YDETAIL{TITLE{TITLEMODE = USETEXT}}",
      "$!TWODAXIS YDETAIL{TITLE{TEXT = 'Y-Coordinate (" + Doc.m_lengthLabel + ")'}}",
      "$!TWODAXIS XDETAIL{TITLE{TEXT = ''}}",
      "$!TWODAXIS XDETAIL{TITLE{TITLEMODE = USETEXT}}",
      "$!TWODAXIS XDETAIL{TITLE{TEXT = 'X-Coordinate (" + Doc.m_lengthLabel + ")'}}",
      "$!GLOBALCONTOUR LABELS{SHOW = YES}",
      "$!GLOBALCONTOUR LABELS{NUMFORMAT{FORMATTING = FIXEDFLOAT}}",
      "$!GLOBALCONTOUR LABELS{NUMFORMAT{PRECISION = 2}}",
      "$!FIELD [1]  BOUNDARY{LINETHICKNESS = 0.1}",
      "$!FIELD [1]  BOUNDARY{COLOR = BLACK}",
      "$!FIELD [1]  CONTOUR{LINETHICKNESS = 0.2}",
      "$!FIELD [1]  CONTOUR{COLOR = BLUE}",
      "$!GLOBALTWODVECTOR UVAR = 4",
      "$!GLOBALTWODVECTOR VVAR = 5",
      "$!RESETVECTORLENGTH",
      "$!GLOBALSTREAM LINETHICKNESS = .2",
      "$!GLOBALSTREAM COLOR = PURPLE",
      "$!ATTACHTEXT",
      "  XYPOS",
      "    {",
      "    X = 19.6092422698",
      "    Y = 91.9151376147",
      "    }",
      "  TEXTSHAPE",
      "    {",
      "    SIZEUNITS = FRAME",
      "    HEIGHT = 3",
      "    }",
      "  TEXT = 'Groundwater Flow Field'",
      "$!DRAWGRAPHICS TRUE",
      "$!REDRAW",
      "$!RemoveVar |MFBD|",
  };
  // The line-contour plot writes BDY.DAT first; the well puts a cell in it.
  ASSERT_EQ(Doc.m_bdyFileState, 0);
  EXPECT_EQ(Write(FlowPlot::LineContours), Expected);
  // The state goes from 0 to 1 during the write. The macro text must be composed after that step,
  // or the bdy.dat block expected above would be left out, as it is for a shaded plot whose state
  // is 0.
  EXPECT_EQ(Doc.m_bdyFileState, 1);
  EXPECT_TRUE(std::filesystem::exists(ProjectDirectory + "/TEMP/BDY.DAT"));
  EXPECT_TRUE(Messages.empty());
}

// Checks by presence and relative position only, since the line contour test already pins a whole
// file. Shaded and line plots differ in where the boundary is drawn, in flood or labelled contours
// and in the legend.
TEST_F(FlowPlotMacrosTest, EachPlotHasItsOwnBlocksAndTitle) {
  struct Case {
    FlowPlot Plot;
    const char *File;
    const char *Title;
    bool Shaded;
    bool Vectors;
    bool Traces;
  };
  const Case Cases[] = {
      {FlowPlot::LineContours, "flow-lin.mcr", "Groundwater Flow Field", false, false, false},
      {FlowPlot::ShadedContours, "flow-shd.mcr", "Groundwater Flow Field", true, false, false},
      {FlowPlot::Vectors, "flow-vec.mcr", "Groundwater Pore Velocity", false, true, false},
      {FlowPlot::CaptureZone, "flow-cap.mcr", "Groundwater Capture Zone", true, false, true},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(flowPlotMacroPath(C.Plot), ProjectDirectory + "/TEMP/" + C.File);
    const Strings L = Write(C.Plot);
    SCOPED_TRACE(C.File);
    const int Title = IndexOf(L, std::string("  TEXT = '") + C.Title + "'");
    const int Stream = IndexOf(L, "$!GLOBALSTREAM COLOR = PURPLE");
    // Fatal, because Title and Stream are the marks against which the boundary and legend
    // positions are judged below.
    ASSERT_GT(Title, Stream);
    EXPECT_EQ(Has(L, "$!FIELD [1]  CONTOUR{CONTOURTYPE = FLOOD}"), C.Shaded);
    // Labels and flooding exclude each other: the vector plot counts as a line plot here and keeps
    // its contour labels.
    EXPECT_EQ(Has(L, "$!GLOBALCONTOUR LABELS{SHOW = YES}"), !C.Shaded);
    EXPECT_EQ(Has(L, "$!FIELDLAYERS SHOWVECTOR = YES"), C.Vectors);
    EXPECT_EQ(Has(L, "$!STREAMTRACE ADD"), C.Traces);
    // Block B of the shaded plots follows the stream settings; the line
    // plots draw the boundary in block A, before them.
    const int Boundary = IndexOf(L, "$!FIELD [1]  BOUNDARY{COLOR = BLACK}");
    EXPECT_EQ(Boundary > Stream, C.Shaded);
    // Block C: traces, then the legend position, after the title.
    const int Legend = IndexOf(L, "  $!GLOBALCONTOUR LEGEND{XYPOS{X = 91.5}}");
    // The line contour macro has no legend line at all, so this comparison relies on IndexOf
    // giving a missing line an index that is not above Title.
    EXPECT_EQ(Legend > Title, C.Shaded);
    if (C.Shaded) {
      EXPECT_EQ(L[Legend + 1], "  $!GLOBALCONTOUR LEGEND{XYPOS{Y = 62}}");
    }
    if (C.Traces) {
      // The traces are additions to the plot, so even the first of them has to come before the
      // legend position; that the last one does is not checked here.
      EXPECT_LT(IndexOf(L, "$!STREAMTRACE ADD"), Legend);
    }
    EXPECT_EQ(L.back(), "$!RemoveVar |MFBD|");
  }
}

// The longer range is set while the axis scale is still free, then the scale is preserved, then
// the shorter range follows. The two RANGEMAX lines therefore sit directly before and after the
// PRESERVEAXISSCALE = YES line.
TEST_F(FlowPlotMacrosTest, TheLongerAxisRangeComesFirst) {
  struct Case {
    double StopX, StopY;
    const char *First, *Last;
  };
  // The middle case is the tie: with 1000 by 1000 the y range goes first, so x leads only when it
  // is strictly longer. The last case also shows that a fractional end such as 1000.5 is written
  // unrounded.
  const Case Cases[] = {
      {1200, 1000, "$!TWODAXIS XDETAIL{RANGEMAX = 1200}", "$!TWODAXIS YDETAIL{RANGEMAX = 1000}"},
      {1000, 1000, "$!TWODAXIS YDETAIL{RANGEMAX = 1000}", "$!TWODAXIS XDETAIL{RANGEMAX = 1000}"},
      {800, 1000.5, "$!TWODAXIS YDETAIL{RANGEMAX = 1000.5}", "$!TWODAXIS XDETAIL{RANGEMAX = 800}"},
  };
  for (const Case &C : Cases) {
    Doc.m_gridStopX = C.StopX;
    Doc.m_gridStopY = C.StopY;
    const Strings L = Write(FlowPlot::ShadedContours);
    const int Preserve = IndexOf(L, "$!GLOBALFRAME PRESERVEAXISSCALE = YES");
    // Also keeps the index Preserve - 1 below inside the list.
    ASSERT_GT(Preserve, 0);
    EXPECT_EQ(L[Preserve - 1], C.First);
    EXPECT_EQ(L[Preserve + 1], C.Last);
  }
}

TEST_F(FlowPlotMacrosTest, VectorScaleComesFromTheReferenceVelocity) {
  // A factor other than 1 shows whether it enters the velocity. With it the first case gives 0.002
  // x 100 x 2 / 0.3 = 1.33333 and a length of 0.15 / 1.33333 = 0.1125; without it V would be
  // 0.666667 and the length 0.225.
  Doc.m_conductivityFactor = 2;
  struct Case {
    double Gradient;
    const char *RelativeLength, *Magnitude, *Text;
  };
  // V = |gradient| (0.001 for none) x K 100 x factor 2 / porosity 0.3; the
  // relative length is 0.15 / V.
  const Case Cases[] = {
      {0.002, "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.1125",
       "$!GLOBALTWODVECTOR REFVECTOR{MAGNITUDE = 1.33333}", "  TEXT = '1.33 ft/day'"},
      {0, "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.225",
       "$!GLOBALTWODVECTOR REFVECTOR{MAGNITUDE = 0.666667}", "  TEXT = '0.667 ft/day'"},
      {-0.004, "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.05625",
       "$!GLOBALTWODVECTOR REFVECTOR{MAGNITUDE = 2.66667}", "  TEXT = '2.67 ft/day'"},
  };
  for (const Case &C : Cases) {
    // The sign is dropped, so -0.004 gives V = 0.8 / 0.3 = 2.66667, and a zero gradient takes
    // 0.001 to keep 0.15 / V finite. The magnitude is written with six significant digits and the
    // text with three.
    Doc.m_gradient = C.Gradient;
    const Strings L = Write(FlowPlot::Vectors);
    EXPECT_TRUE(Has(L, C.RelativeLength)) << C.Gradient;
    EXPECT_TRUE(Has(L, C.Magnitude)) << C.Gradient;
    // The line after X = 89 is checked by position, since the Y value must belong to this text
    // block and does not depend on the velocity.
    EXPECT_EQ(L[IndexOf(L, "    X = 89") + 1], "    Y = 48.4549924357");
    EXPECT_TRUE(Has(L, C.Text)) << C.Gradient;
  }
}

TEST_F(FlowPlotMacrosTest, ZeroPorosityRefusesTheVectorPlot) {
  Doc.m_effectivePorosity = 0;
  std::string Path;
  // Porosity is the divisor of the reference velocity, so zero is caught before any file is
  // created; the missing file below confirms the order.
  EXPECT_FALSE(writeFlowPlotMacro(Doc, FlowPlot::Vectors, Path));
  EXPECT_EQ(Messages, Strings{"Invalid data:  Porosity = 0.0"});
  EXPECT_FALSE(std::filesystem::exists(flowPlotMacroPath(FlowPlot::Vectors)));
  // The same refusal seen from the outer call: without a macro the engine must not be started.
  plotFlowResults(Doc, FlowPlot::Vectors);
  EXPECT_TRUE(Engine->Starts.empty());
  // The other plots do not need the porosity.
  EXPECT_FALSE(Write(FlowPlot::LineContours).empty());
}

// Compares every start point of every trace as text, for both length units, with one well that
// must be skipped and one that does not stand at its cell's centre.
TEST_F(FlowPlotMacrosTest, CaptureZoneTracesStartAroundEachExtractingWellsCell) {
  using Point = std::pair<std::string, std::string>;
  struct Case {
    // 0 selects feet with a radius of 10, 1 selects metres with a radius of 3.05.
    int LengthUnit;
    // The 13 start points (the last repeats the first) around each
    // extracting well's cell centre, (450, 450) and (750, 150), at 10 ft or
    // 3.05 m, 30 degrees apart.
    std::vector<Point> Starts[2];
  };
  // Points run anticlockwise from +x. At 30 degrees in feet, x = 450 + 10 x 0.866 = 458.66 and y =
  // 450 + 10 x 0.5 = 455; in metres the offsets are 2.641 and 1.525, giving 452.641 and 451.525.
  // The numbers carry six significant digits.
  const Case Cases[] = {
      {0,
       {{
            {"460", "450"},
            {"458.66", "455"},
            {"455", "458.66"},
            {"450", "460"},
            {"445", "458.66"},
            {"441.34", "455"},
            {"440", "450"},
            {"441.34", "445"},
            {"445", "441.34"},
            {"450", "440"},
            {"455", "441.34"},
            {"458.66", "445"},
            {"460", "450"},
        },
        {
            {"760", "150"},
            {"758.66", "155"},
            {"755", "158.66"},
            {"750", "160"},
            {"745", "158.66"},
            {"741.34", "155"},
            {"740", "150"},
            {"741.34", "145"},
            {"745", "141.34"},
            {"750", "140"},
            {"755", "141.34"},
            {"758.66", "145"},
            {"760", "150"},
        }}},
      {1,
       {{
            {"453.05", "450"},
            {"452.641", "451.525"},
            {"451.525", "452.641"},
            {"450", "453.05"},
            {"448.475", "452.641"},
            {"447.359", "451.525"},
            {"446.95", "450"},
            {"447.359", "448.475"},
            {"448.475", "447.359"},
            {"450", "446.95"},
            {"451.525", "447.359"},
            {"452.641", "448.475"},
            {"453.05", "450"},
        },
        {
            {"753.05", "150"},
            {"752.641", "151.525"},
            {"751.525", "152.641"},
            {"750", "153.05"},
            {"748.475", "152.641"},
            {"747.359", "151.525"},
            {"746.95", "150"},
            {"747.359", "148.475"},
            {"748.475", "147.359"},
            {"750", "146.95"},
            {"751.525", "147.359"},
            {"752.641", "148.475"},
            {"753.05", "150"},
        }}},
  };
  // A second well at (250, 750) injects; a third, extracting, stands off
  // its cell's centre at (730, 120), in cell (column 8, row 2).
  CWellRecord Injecting = Doc.m_wellList.front();
  // The copied record keeps the first well's positive rate, so only its negative entry in QW marks
  // this well as injecting. A trace around (250, 750) would mean that the rate was taken from the
  // record.
  Injecting.x = 250;
  Injecting.y = 750;
  Doc.m_wellList.push_back(Injecting);
  CWellRecord OffCentre = Injecting;
  // Column 8 spans 700 to 800 and row 2 spans 100 to 200, so the traces must circle (750, 150) and
  // not the well's own position.
  OffCentre.x = 730;
  OffCentre.y = 120;
  Doc.m_wellList.push_back(OffCentre);
  Doc.NWELL = 3;
  // Fifteen entries for three wells, five for each as in SetUp. The injecting well stands between
  // the extracting ones, so the third well's rate must still be found at its own index after the
  // second is skipped.
  Doc.QW = {10000, -500, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const Case &C : Cases) {
    Doc.m_lengthUnit = C.LengthUnit;
    const Strings L = Write(FlowPlot::CaptureZone);
    // Two extracting wells with 13 points each. Fatal, because the loop below steps through the
    // list by fixed offsets.
    ASSERT_EQ(CountOf(L, "$!STREAMTRACE ADD"), 26u) << C.LengthUnit;
    // Only the first block is searched for. The rest must follow without a gap, eight lines each,
    // in well order and then by angle; a stray line between two traces fails the comparison.
    int Block = IndexOf(L, "$!STREAMTRACE ADD");
    for (int Well = 0; Well < 2; ++Well)
      for (int k = 0; k < 13; ++k, Block += 8) {
        const Strings Expected = {"$!STREAMTRACE ADD",
                                  "  STREAMTYPE = TWODLINE",
                                  "  DIRECTION = REVERSE",
                                  "  STARTPOS",
                                  "    {",
                                  "    X = " + C.Starts[Well][k].first,
                                  "    Y = " + C.Starts[Well][k].second,
                                  "    }"};
        ASSERT_EQ(Strings(L.begin() + Block, L.begin() + Block + 8), Expected)
            << "well " << Well << " point " << k;
      }
  }
  EXPECT_TRUE(Messages.empty());
}

// The bundled example project, opened without a view: its grid lines are
// laid out on its view extent, so the traces start around the extracting
// well's cell (column 12, row 10 of 100 ft cells), not around cell (1, 1).
TEST_F(FlowPlotMacrosTest, CaptureZoneOfTheExampleProjectStartsAroundItsExtractingWell) {
  // The path climbs from the fixture directory to the example project. lexically_normal, applied
  // when it is opened, folds the parent steps as text without asking the file system.
  const std::filesystem::path Example =
      std::filesystem::path(testsupport::FixtureDir()) / "../../../../examples/site1/site1.pvx";
  CPluvexDoc Site;
  ASSERT_TRUE(Site.OnOpenDocument(Example.lexically_normal().string()));
  FlowAnalysisArrays Gathered;
  // Here the rates come from the gathering step instead of being set by hand as in SetUp, so this
  // test also covers how gathering and macro writing fit together.
  gatherAnalysisArrays(Site, kAnalysisFlow, Gathered); // the wells' rates
  std::string Path;
  ASSERT_TRUE(writeFlowPlotMacro(Site, FlowPlot::CaptureZone, Path));
  const Strings L = SplitLines(testsupport::ReadFile(Path));
  EXPECT_EQ(CountOf(L, "$!STREAMTRACE ADD"), 13u);
  const int First = IndexOf(L, "  STARTPOS");
  ASSERT_GT(First, 0);
  // The cell's centre is (11.5 x 100, 9.5 x 100) = (1150, 950). The first point lies at angle 0,
  // 10 ft further along x, hence 1160 and 950.
  EXPECT_EQ(Strings(L.begin() + First, L.begin() + First + 5),
            (Strings{"  STARTPOS", "    {", "    X = 1160", "    Y = 950", "    }"}));
  EXPECT_TRUE(Messages.empty());
}

// Logical grid lines that do not belong to the current mapping would put
// the traces into other cells: the capture-zone macro is refused, the other
// plots do not use them.
TEST_F(FlowPlotMacrosTest, StaleGridLinesRefuseTheCaptureZone) {
  const std::string Stale = "The grid lines of the site map are out of date:\r\n"
                            "the capture-zone stream traces cannot be placed.";
  struct Case {
    const char *What;
    // A plain function pointer is enough, since the lambdas capture nothing. They take the
    // ProjectState part of the document.
    void (*Spoil)(ProjectState &);
  };
  // Each case breaks a different agreement: the positions, the scale, the mapping itself and the
  // number of lines. In the last one the 11 row lines of ten rows become 12 in world coordinates,
  // while the logical list still has 11.
  const Case Cases[] = {
      {"lines as a project file leaves them",
       [](ProjectState &P) {
         // The sizes are kept, so a check of the line counts alone would not notice this case.
         for (auto *Lines : {&P.m_colLineLX1, &P.m_colLineLY1, &P.m_colLineLX2, &P.m_colLineLY2,
                             &P.m_rowLineLX1, &P.m_rowLineLY1, &P.m_rowLineLX2, &P.m_rowLineLY2})
           Lines->assign(Lines->size(), 0);
       }},
      {"zoomed since the lines were laid out",
       [](ProjectState &P) { P.m_viewTransform[0][2] *= 2; }},
      {"no mapping at all",
       [](ProjectState &P) {
         for (auto &Value : P.m_viewTransform)
           Value[2] = 0;
         // Laying the lines out again makes them agree with the zeroed mapping. The refusal must
         // therefore come from the mapping being unusable, not from a mismatch.
         layoutGridLines(P);
       }},
      {"a line added without its logical position",
       [](ProjectState &P) { P.m_rowLineY1.push_back(1100); }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    // A new project for each case, since the damage done by Spoil would otherwise add up.
    CPluvexDoc Site;
    flowfixture::MakePlaneFlowProject(Site);
    Site.NWELL = 1;
    Site.QW = {10000};
    C.Spoil(Site);
    Messages.clear();
    // Removes any macro left in place earlier, so that the check for a missing file below speaks
    // for this refusal alone.
    std::filesystem::remove(flowPlotMacroPath(FlowPlot::CaptureZone));
    std::string Path;
    EXPECT_FALSE(writeFlowPlotMacro(Site, FlowPlot::CaptureZone, Path));
    EXPECT_EQ(Messages, Strings{Stale});
    EXPECT_FALSE(std::filesystem::exists(flowPlotMacroPath(FlowPlot::CaptureZone)));
    // The same damaged project still gives a shaded plot, so the check must stay tied to the
    // capture zone.
    EXPECT_TRUE(writeFlowPlotMacro(Site, FlowPlot::ShadedContours, Path));
  }
}

TEST_F(FlowPlotMacrosTest, AWellOutsideTheGridGetsNoTraces) {
  Doc.m_wellList.front().x = 1500; // right of the grid
  // Unlike stale grid lines, a well off the grid does not refuse the macro. The well is skipped
  // with the cell search's message, and the file is still written through to its last line.
  const Strings L = Write(FlowPlot::CaptureZone);
  EXPECT_EQ(CountOf(L, "$!STREAMTRACE ADD"), 0u);
  EXPECT_EQ(Messages, Strings{"Error 2 Defining point for col outside of grid"});
  EXPECT_EQ(L.back(), "$!RemoveVar |MFBD|");
}

TEST_F(FlowPlotMacrosTest, WellCountsBeyondTheWellListAreIgnored) {
  // 4 goes beyond the single well record but stays within the five rates, whereas the 9 further
  // down goes beyond both. The count must be held to the shorter list, or entries past its end
  // would be read.
  Doc.NWELL = 4; // only one well record and five rate entries
  EXPECT_EQ(countExtractionWells(Doc), 1);
  EXPECT_EQ(CountOf(Write(FlowPlot::CaptureZone), "$!STREAMTRACE ADD"), 13u);
  Doc.NWELL = 9;
  EXPECT_EQ(countExtractionWells(Doc), 1);
}

TEST_F(FlowPlotMacrosTest, BoundaryAndOverlayLinesFollowTheProject) {
  // A real file, because the overlay lines are written only if the file exists. Its name holds a
  // space, which the command carries as it is: the name is preceded by its length, so the bare
  // name site map.dxf would go in as F12:site map.dxf.
  const std::string Dxf = testsupport::WriteFile(ProjectDirectory + "/site map.dxf", "0\nEOF\n");
  const std::string DxfLine =
      "  COMMAND = 'F" + std::to_string(Dxf.size()) + ":" + Dxf + "B255Y1T1Z0@'";
  const std::string BoundaryRead = "$!READDATASET  '\"" + ProjectDirectory + "/TEMP/bdy.dat\"'";
  struct Case {
    std::string DxfName;
    int Hidden;
    int BoundaryState;
    bool OverlayLines;
  };
  const Case Cases[] = {
      {Dxf, 0, 1, true},
      {Dxf, 1, 1, false},                            // hidden overlay
      {ProjectDirectory + "/gone.dxf", 0, 0, false}, // file missing
      {"", 0, 0, false},                             // no overlay
  };
  for (const Case &C : Cases) {
    Doc.m_dxfFileName = C.DxfName;
    Doc.m_noDxfOverlay = C.Hidden;
    // Set afresh for each case. A shaded plot only reads this state and leaves out the boundary
    // when it is 0; it does not write the boundary file first as the line contour plot does.
    Doc.m_bdyFileState = C.BoundaryState;
    const Strings L = Write(FlowPlot::ShadedContours);
    SCOPED_TRACE(C.DxfName + " hidden " + std::to_string(C.Hidden));
    EXPECT_EQ(Has(L, BoundaryRead), C.BoundaryState != 0);
    EXPECT_EQ(Has(L, "$!ADDONCOMMAND"), C.OverlayLines);
    if (C.OverlayLines) {
      const int At = IndexOf(L, "$!ADDONCOMMAND");
      // The redraw pair belongs to the overlay block, so all five lines are compared as one run.
      EXPECT_EQ(Strings(L.begin() + At, L.begin() + At + 5),
                (Strings{"$!ADDONCOMMAND", "  ADDONID = 'DXF Loader'", DxfLine,
                         "$!DRAWGRAPHICS TRUE", "$!REDRAW"}));
    }
  }
}

TEST_F(FlowPlotMacrosTest, AMacroThatCannotBeCreatedStartsNothing) {
  // A plain file takes the name TEMP, so neither the folder nor a macro inside it can be created.
  testsupport::WriteFile(ProjectDirectory + "/TEMP", "a file where the folder should be");
  plotFlowResults(Doc, FlowPlot::ShadedContours);
  EXPECT_EQ(Messages, Strings{"Unable to create MACRO file " + ProjectDirectory +
                              "/TEMP/flow-shd.mcr, Zynaris command ignored"});
  EXPECT_TRUE(Engine->Starts.empty());
}

TEST_F(FlowPlotMacrosTest, APlotStartsTheEngineOnHeadPltWithItsMacro) {
  testsupport::WriteFile(ProjectDirectory + "/HEAD.PLT", "heads");
  plotFlowResults(Doc, FlowPlot::CaptureZone);
  ASSERT_EQ(Engine->Starts.size(), 1u);
  // The order of the arguments matters: the data file first, then -p with the macro's name
  // directly after it.
  EXPECT_EQ(Engine->Starts[0].Argv, (Strings{EngineExecutablePath, ProjectDirectory + "/head.plt",
                                             "-p", ProjectDirectory + "/TEMP/flow-cap.mcr"}));
}

// The engine starts in the project directory: a relative project
// directory still gives it absolute names, in its arguments and in the
// macro.
TEST_F(FlowPlotMacrosTest, ARelativeProjectDirectoryGivesTheEngineAbsolutePaths) {
  // The absolute directory has to be saved before the relative name replaces it, since all
  // expected paths are built from it.
  const std::string Here = ProjectDirectory;
  ProjectDirectory = "project";
  testsupport::WriteFile(Here + "/project/HEAD.PLT", "heads");
  plotFlowResults(Doc, FlowPlot::LineContours);
  ASSERT_EQ(Engine->Starts.size(), 1u);
  EXPECT_EQ(Engine->Starts[0].Argv, (Strings{EngineExecutablePath, Here + "/project/head.plt", "-p",
                                             Here + "/project/TEMP/flow-lin.mcr"}));
  const Strings L = SplitLines(testsupport::ReadFile(Here + "/project/TEMP/flow-lin.mcr"));
  EXPECT_EQ(L[1], "$!VarSet |MFBD| = '" + Here + "/project'");
  EXPECT_EQ(L[4], "$!READDATASET  '\"" + Here + "/project/head.plt\"'");
  EXPECT_EQ(L[5], "$!READDATASET  '\"" + Here + "/project/TEMP/bdy.dat\"'");
}

// ---- The files in the engine's macro loader

class FlowMacroLoadTest : public FlowPlotMacrosTest {
protected:
  // Loads the file with the engine's loader; the engine's boxes are kept.
  bool Load(const std::string &Path) {
    // Drops what an earlier Load left behind, so that a second file in the same test starts from
    // an empty set of macro functions.
    FreeMacroFunctions(true);
    MessageRecorder Boxes;
    const bool Loaded = LoadMacroFile(Path.c_str(), true, false);
    // The texts are copied out because the recorder ends with this function, while the tests read
    // them afterwards.
    EngineBoxes = Boxes.Texts();
    return Loaded;
  }

  // The first loaded command that starts with Prefix.
  std::string Command(const std::string &Prefix) {
    // Walks the singly linked list of loaded commands. Calling rfind with position 0 tries a match
    // only at the start of the text, which makes it a prefix test.
    for (const MacroCommandNode_s *Node = MainMacroCommands.get(); Node; Node = Node->Next.get())
      if (std::string(Node->Text.get()).rfind(Prefix, 0) == 0)
        return Node->Text.get();
    ADD_FAILURE() << "no command " << Prefix;
    return "";
  }

  // The text of the quoted string at the start of Text, as the engine
  // reads it.
  static std::string Unquoted(const std::string &Text) {
    const char *Cursor = Text.c_str();
    // The reader allocates the string and leaves it to the caller. Owned frees it, but only after
    // the returned std::string has been built from it.
    char *Value = nullptr;
    if (!ReadQuotedString(&Cursor, &Value, false)) {
      ADD_FAILURE() << "no string in " << Text;
      return "";
    }
    UniqueHeapString Owned(Value);
    return Value;
  }

  // The boxes of the latest Load only; each call replaces them.
  Strings EngineBoxes;
};

TEST_F(FlowMacroLoadTest, EveryPlotMacroLoads) {
  // With an existing, visible DXF file every macro also carries the overlay command, so the loader
  // has to accept that block too.
  Doc.m_dxfFileName = testsupport::WriteFile(ProjectDirectory + "/site.dxf", "0\nEOF\n");
  Doc.m_noDxfOverlay = 0;
  for (FlowPlot Plot : AllPlots) {
    std::string Path;
    ASSERT_TRUE(writeFlowPlotMacro(Doc, Plot, Path));
    EXPECT_TRUE(Load(Path)) << Path << "\n" << (EngineBoxes.empty() ? "" : EngineBoxes[0]);
    // A load that succeeds must also be silent, so this is checked apart from the result.
    EXPECT_TRUE(EngineBoxes.empty()) << Path;
  }
}

TEST_F(FlowMacroLoadTest, QuotesInTheProjectDirectoryReachTheEngineIntact) {
  // (A backslash cannot occur: file names take it for a folder separator.)
  for (const std::string Name : {"it's \"here\"", "'", "q\"'"}) {
    ProjectDirectory = testsupport::ScratchPath(Name);
    std::filesystem::create_directories(ProjectDirectory);
    // The quote in the overlay's name puts a quote inside the DXF command as well, whatever the
    // directory is called.
    Doc.m_dxfFileName = testsupport::WriteFile(ProjectDirectory + "/o'verlay.dxf", "0\nEOF\n");
    Doc.m_noDxfOverlay = 0;
    for (FlowPlot Plot : AllPlots) {
      std::string Path;
      ASSERT_TRUE(writeFlowPlotMacro(Doc, Plot, Path)) << Name;
      // The engine opens no file whose name holds a double quote; the
      // text is what matters here.
      const std::string Copy = testsupport::WriteFile(testsupport::ScratchPath("plain/copy.mcr"),
                                                      testsupport::ReadFile(Path));
      ASSERT_TRUE(Load(Copy)) << Name << "\n" << (EngineBoxes.empty() ? "" : EngineBoxes[0]);
      // VARSET keeps its value as a quoted string after the variable.
      const std::string VarSet = Command("!11|MFBD|");
      // A loaded command starts with a code in place of its name, and for VARSET the variable
      // follows at once. Cutting off this prefix leaves the quoted value at the front, where
      // Unquoted expects it.
      EXPECT_EQ(Unquoted(VarSet.substr(std::string("!11|MFBD|").size())), ProjectDirectory);
      // The data file list is a double-quoted name inside single quotes.
      const std::string Read = Command("$2");
      // Two layers are taken off: the single quotes around the list, then the double quotes around
      // the name. The first such command is the one for head.plt, since the macro reads it before
      // the boundary file.
      EXPECT_EQ(Unquoted(Unquoted(Read.substr(2))), ProjectDirectory + "/head.plt");
    }
  }
}

// A round trip through the engine's own reader, without any project. This ties the quoting rules
// to what the reader does and not to a fixed escaped text.
TEST(MacroQuoteTest, TheEngineReadsEveryQuotedValueBack) {
  // Chosen for the hard cases: an empty value, each kind of quote, and backslashes directly before
  // a quote or an ordinary character.
  const std::string Values[] = {"",      "plain", "it's",   "\"a\"",
                                "a\\'b", "\\'",   "'\\\"x", "C:\\dir\\f"};
  for (const std::string &Value : Values) {
    for (char Quote : {'\'', '"'}) {
      const std::optional<std::string> Inside = quoteForMacro(Value, Quote);
      ASSERT_TRUE(Inside) << Value;
      // Followed by more of the command, as in a macro line.
      const std::string Text = Quote + *Inside + Quote + " X = 1";
      const char *Cursor = Text.c_str();
      char *Read = nullptr;
      ASSERT_TRUE(ReadQuotedString(&Cursor, &Read, false)) << Text;
      UniqueHeapString Owned(Read);
      EXPECT_EQ(std::string(Read), Value) << Text;
      // The cursor must stop right behind the closing quote. Stopping earlier or later would
      // damage the rest of a macro line even if the value itself came back right.
      EXPECT_STREQ(Cursor, " X = 1") << Text;
    }
    // The file list form: single quotes around a double-quoted name.
    const std::string List = "'\"" + *quoteFileNameForMacro(Value) + "\"' X";
    const char *Cursor = List.c_str();
    char *Outer = nullptr;
    ASSERT_TRUE(ReadQuotedString(&Cursor, &Outer, false)) << List;
    UniqueHeapString OuterOwned(Outer);
    const char *Inner = Outer;
    char *Name = nullptr;
    ASSERT_TRUE(ReadQuotedString(&Inner, &Name, false)) << List;
    UniqueHeapString NameOwned(Name);
    EXPECT_EQ(std::string(Name), Value) << List;
  }
  // Line breaks are refused anywhere, a backslash only at the very end, where it would stand
  // directly before the closing quote. Backslashes further inside are accepted, as Values shows.
  for (const std::string Bad : {"a\nb", "a\r", "ends\\"}) {
    EXPECT_FALSE(quoteForMacro(Bad, '\'')) << Bad;
    EXPECT_FALSE(quoteFileNameForMacro(Bad)) << Bad;
  }
}

TEST_F(FlowMacroLoadTest, AValueNoMacroCanHoldIsRefused) {
  for (const std::string Name : {"line\nbreak", "ends in\\"}) {
    // Cleared for each name, because exactly one refusal is expected per plot.
    Messages.clear();
    ProjectDirectory = testsupport::ScratchPath(Name);
    std::filesystem::create_directories(ProjectDirectory);
    plotFlowResults(Doc, FlowPlot::ShadedContours);
    ASSERT_EQ(Messages.size(), 1u) << Name;
    // The refused value is the bare directory, as the VarSet line holds it. In the READDATASET
    // lines a file name follows the directory, so there a final backslash would not be the last
    // character.
    EXPECT_EQ(Messages[0], macroValueRefusal(ProjectDirectory));
    EXPECT_FALSE(std::filesystem::exists(ProjectDirectory + "/TEMP/flow-shd.mcr"));
  }
  EXPECT_TRUE(Engine->Starts.empty());
}

// ---- The mapping and cell search the capture zone uses

TEST_F(FlowPlotMacrosTest, WorldToLogicalTruncatesTowardZero) {
  // The logical value is world x scale + offset, with scale and offset in column 2 of the
  // transform. For y, 6.95 x 2 - 1 = 12.9 becomes 12; adding the offset before scaling would give
  // 11.9 and so 11.
  Doc.m_viewTransform[0][2] = 1; // x: scale 1, offset 0
  Doc.m_viewTransform[1][2] = 0;
  Doc.m_viewTransform[2][2] = 2; // y: scale 2, offset -1
  Doc.m_viewTransform[3][2] = -1;
  EXPECT_EQ(worldToLogical(Doc, 12.9, 0), 12);
  // A negative value tells truncation from rounding down, which would give -13.
  EXPECT_EQ(worldToLogical(Doc, -12.9, 0), -12);
  EXPECT_EQ(worldToLogical(Doc, 6.95, 1), 12);   // 12.9
  EXPECT_EQ(worldToLogical(Doc, -5.95, 1), -12); // -12.9
  EXPECT_EQ(worldToLogical(Doc, -5.95, 7), -12); // any other flag is y
}

TEST_F(FlowPlotMacrosTest, CellSearchFindsTheCellOfAPoint) {
  // Logical lines -1000, -800, ... 1000 on both axes (10 x 10 cells).
  struct Case {
    int32_t X, Y;
    int Found;
    int32_t Row, Col;
    const char *Message;
  };
  const Case Cases[] = {
      {-900, -900, 1, 1, 1, nullptr},
      {-1000, -1000, 1, 1, 1, nullptr}, // on line 0: cell 1
      {1000, 1000, 1, 10, 10, nullptr}, // on the last line: the last cell
      {-800, 0, 1, 5, 1, nullptr},      // on line i: cell i
      {799, 801, 1, 10, 9, nullptr},
      {0, -1001, 0, 0, 0, "Error 1 Defining point for row outside of grid"},
      {0, 1001, 0, 0, 0, "Error 2 Defining point fo row outside of grid"},
      {-1001, 0, 0, 0, 0, "Error 1 Defining point for col outside of grid"},
      {1001, 0, 0, 0, 0, "Error 2 Defining point for col outside of grid"},
      // Outside both ways: the row is reported.
      {2000, 2000, 0, 0, 0, "Error 2 Defining point fo row outside of grid"},
  };
  for (const Case &C : Cases) {
    Messages.clear();
    int32_t Row = 0, Col = 0;
    EXPECT_EQ(findCellOfPoint(Doc, C.X, C.Y, Row, Col), C.Found) << C.X << "," << C.Y;
    // Row and column are checked only when a cell was found; the zeros in the other cases are
    // placeholders.
    if (C.Found) {
      EXPECT_EQ(Row, C.Row) << C.X << "," << C.Y;
      EXPECT_EQ(Col, C.Col) << C.X << "," << C.Y;
      EXPECT_TRUE(Messages.empty());
    } else {
      // Exactly one message is expected, even for a point outside in both directions.
      EXPECT_EQ(Messages, Strings{C.Message}) << C.X << "," << C.Y;
    }
  }
}

TEST_F(FlowPlotMacrosTest, CellSearchAgreesWithTheCellRuleOnEveryGrid) {
  // For 1 to 12 cells, every position from outside to outside.
  for (int Cells = 1; Cells <= 12; ++Cells) {
    // Only the logical row lines are replaced, while the project's row count stays at ten. The
    // search must therefore take the number of cells from the list itself.
    Doc.m_rowLineLY1.clear();
    for (int Line = 0; Line <= Cells; ++Line)
      Doc.m_rowLineLY1.push_back(10 * Line);
    for (int32_t Y = -3; Y <= 10 * Cells + 3; ++Y) {
      Messages.clear();
      int32_t Row = 0, Col = 0;
      // x = 0 lies inside the unchanged columns, so the result depends on the row alone.
      const int Found = findCellOfPoint(Doc, 0, Y, Row, Col);
      if (Y < 0 || Y > 10 * Cells) {
        EXPECT_EQ(Found, 0) << Cells << " cells, y " << Y;
        continue;
      }
      ASSERT_EQ(Found, 1) << Cells << " cells, y " << Y;
      // (Y + 9) / 10 rounds Y / 10 up: 10 gives row 1 and 11 gives row 2. Y = 0 would give 0,
      // which max lifts to row 1, the cell that owns the first line.
      EXPECT_EQ(Row, std::max(1, (Y + 9) / 10)) << Cells << " cells, y " << Y;
    }
  }
}

} // namespace
