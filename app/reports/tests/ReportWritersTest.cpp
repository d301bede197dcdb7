// The report line builder and the report writers on a 10 x 10 site of
// 100 ft cells with one extraction well: columns, separators, the lines of
// each report and the counters the clipboard output sizes its text by.
#include "app/reports/ReportWriters.h"

#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/tests/DocTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The sink is a member so that a test can read lineCount and longestLine after Report has
// returned.
class ReportWritersTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    flowfixture::MakePlaneFlowProject(Doc);
  }
  // The callback refers to the local Out, so it holds for this call alone; each call installs a
  // new one before producing the report. Kind selects the report, Output the form of the lines.
  Lines Report(int Kind, int Output = ReportToList) {
    Lines Out;
    Sink.outputType = Output;
    Sink.addToList = [&](const std::string &Line) { Out.push_back(Line); };
    produceReport(Doc, Sink, Kind);
    return Out;
  }
  CPluvexDoc Doc;
  ReportSink Sink;
};

TEST(ReportLinesTest, FieldsArePlacedAtTheirColumns) {
  ReportSink Sink;
  ReportBuilder B(Sink);
  B.appendTextField(0, 0, "%s", "Heading");
  B.appendRealField(20, 0, "%.1f", 12.5);
  // Columns count from 1: "Heading" and 12 blanks make 19 characters, and 12.5 starts as the 20th.
  // The last blank is the separator that closes the field.
  EXPECT_EQ(B.line(), "Heading" + std::string(12, ' ') + "12.5 ");
  // A column inside the text appends right after it; leading blanks go.
  B.appendIntField(10, 0, "%6d", 42);
  // The line is already past column 10, so 42 follows the last separator, and the four blanks that
  // "%6d" puts before it are gone.
  EXPECT_EQ(B.line(), "Heading" + std::string(12, ' ') + "12.5 42 ");
}

TEST(ReportLinesTest, CommaSeparatedFieldsEndInACommaAndKeepTheirColumns) {
  ReportSink Sink;
  Sink.outputType = ReportToCsvFile;
  ReportBuilder B(Sink);
  B.appendTextField(0, 0, "%s", "RWELL(feet)");
  B.appendTextField(16, 0, "%s", "QWELL(US gpm)");
  B.appendCharField(31, 0, "%c", '*');
  // The comma counts as part of the text before it. "RWELL(feet)," has 12 characters and 3 blanks
  // bring it to 15, so the next field starts as the 16th; after "QWELL(US gpm)," one blank is
  // enough to reach column 31.
  EXPECT_EQ(B.line(), "RWELL(feet)," + std::string(3, ' ') + "QWELL(US gpm)," + " *,");
}

// One decimal where it reads back as the value; else every digit the value
// needs, however far from 0 (a reference point's easting), in the unit
// shown (3.6 typed in percent is "3.6" again).
TEST(ReportLinesTest, OneDecimalKeepsTheDigitsAValueNeeds) {
  // Value is the number as stored and Scale the factor to the shown unit. The last two cases store
  // a typed number divided by its scale, and it must come back as it was typed, without digits
  // left over from the division.
  const struct {
    double Value, Scale;
    const char *Text;
  } Cases[] = {
      {0.04, 1, "0.04"},
      {100, 1, "100.0"},
      {0.0019, 1, "0.0019"},
      {12.25, 1, "12.25"},
      {0, 1, "0.0"},
      {-2.5, 1, "-2.5"},
      {1.0 / 3, 1, "0.3333333333333333"},
      {500525.375, 1, "500525.375"},
      {4500886.37, 1, "4500886.37"},
      {3.6 / 100, 100, "3.6"},
      {200 / 0.3048006, 0.3048006, "200.0"},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(formatOneDecimal(C.Value, C.Scale), C.Text) << C.Value;
}

// Every form of the report number rule: the format's own text where it
// reads back, the fewest digits where not, padded to the format's width;
// a float reads back as the float.
TEST(ReportLinesTest, ReportNumbersReadBackAsTheirValues) {
  // Plain "%g" keeps six significant digits, too few for 4500700.46, so the full number is
  // expected. The width is a minimum: 12.5 is padded to 9 characters under "%9g", while 500000.25
  // takes 9 characters under "%8.1f".
  const struct {
    const char *Format;
    double Value;
    const char *Text;
  } Cases[] = {
      {"%g", 4500700.46, "4500700.46"},
      {"%9g", 12.5, "     12.5"},
      {"%9g", 4500700.46, "4500700.46"},
      {"%8.1f", 500000.25, "500000.25"},
      {"%8.1f", 12.5, "    12.5"},
      {"%#14.7E", 1.5, " 1.5000000E+00"},
      {"%.5f", 0.00123456789, "0.00123456789"},
      {"%f", 0.01, "0.010000"},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(reportNumber(C.Format, C.Value), C.Text) << C.Format << " " << C.Value;
  EXPECT_EQ(reportNumber("%.2f", 4500886.5f), "4500886.50");
  // The digits need only lead back to the same float: 123.45679 does, so the longer digits of its
  // value as a double are not wanted.
  EXPECT_EQ(reportNumber("%.2f", 123.456789f), "123.45679");
  // The float nearest to the quotient, multiplied by the scale, need not be exactly 200. Two
  // decimals are still enough, because "200.00" leads back to the same stored float.
  EXPECT_EQ(reportNumber("%.2f", static_cast<float>(200 / 0.005194444444444445),
                         0.005194444444444445),
            "200.00");
}

// A temporary file stands in for the report file; it is removed when it is closed. The sink does
// not close it, so the test does.
TEST(ReportLinesTest, SinksCountLinesAndTheWidestAndWriteFiles) {
  FILE *File = std::tmpfile();
  ReportSink Sink;
  Sink.outputType = ReportToTextFile;
  Sink.file = File;
  ReportBuilder B(Sink);
  B.emitText("abc");
  B.emitText("abcdef");
  EXPECT_EQ(Sink.lineCount, 2);
  // The width is that of the text alone; the newline written to the file is not counted.
  EXPECT_EQ(Sink.longestLine, 6);
  // Going from writing to reading on the same stream needs a reposition in between, and the
  // reading must begin at the first line.
  std::rewind(File);
  char Text[64] = {};
  // The two lines take 4 and 7 bytes with their newlines. One byte of the buffer is kept back so
  // that the text stays terminated for the comparison below.
  EXPECT_EQ(std::fread(Text, 1, sizeof Text - 1, File), 11u);
  EXPECT_STREQ(Text, "abc\nabcdef\n");
  std::fclose(File);
}

TEST_F(ReportWritersTest, GridReport) {
  EXPECT_EQ(Report(ReportGrid),
            (Lines{" ", "No. of columns   = 10 ", "Horizontal start =  0.0       feet ",
                   "Horizontal stop  =  1000.0    feet ", " ", "No. of rows      = 10 ",
                   "Vertical start   =  0.0       feet ", "Vertical stop    =  1000.0    feet "}));
  EXPECT_EQ(Sink.lineCount, 8);
  // The widest line has its unit at column 31: 30 characters before it, 4 for "feet" and 1 for the
  // separator.
  EXPECT_EQ(Sink.longestLine, 35);
}

TEST_F(ReportWritersTest, FlowReportListsTheWells) {
  const Lines L = Report(ReportFlow);
  // An assertion rather than an expectation, because the checks below read fixed positions and
  // must not run on a shorter report.
  ASSERT_GE(L.size(), 20u);
  EXPECT_EQ(L[1], "PERMEABILITY  = 100.0 ft/day");
  EXPECT_EQ(L[2], "EFF. POROSITY = 0.3");
  EXPECT_EQ(L[9], "GRADIENT      = 0.00200");
  EXPECT_EQ(L[16], "No. WELLS = 1 ");
  EXPECT_EQ(L[17], "RWELL(feet)    QWELL(US gpm)  COL  ROW  X(feet)   Y(feet) ");
  EXPECT_EQ(L.back(), "Head convergence criterion = 0.001000 (feet) ");

  // With the list emptied, the count line keeps its position and the next line is the blank one
  // that otherwise follows the table.
  Doc.m_wellList.clear();
  const Lines NoWells = Report(ReportFlow);
  EXPECT_EQ(NoWells[16], "No. WELLS = 0 ");
  EXPECT_EQ(NoWells[17], " ") << "no header without wells";
}

TEST_F(ReportWritersTest, BoundaryPointsOfEveryOptionWithTheirOwnSpecies) {
  // Index 2 is option 3, which lists two species; the other options stay empty and must show their
  // note.
  BoundaryConcPoints &P = Doc.m_boundaryConc[2];
  P.X = {150};
  P.Y = {250};
  P.row = {3};
  P.col = {2};
  P.conc = {{5.5}, {8.25}};
  const Lines L = Report(ReportBoundaries);
  EXPECT_EQ(L[0], " ");
  EXPECT_EQ(L[1], "******************** Option 1 ***************************");
  EXPECT_EQ(L[2], "   X       Y       Row  Col    Contaminant");
  EXPECT_EQ(L[3], "No Boundary data specified for Option 1");
  // Whole lines are compared, so the longer headings of options 4 and 5, which begin with the same
  // text, do not match.
  const auto Option3 = std::find(L.begin(), L.end(), "   X       Y       Row  Col    BTEX");
  ASSERT_NE(Option3, L.end());
  // Row 3 comes before column 2. The first concentration stands at column 32 and the second at 41,
  // the one further column of option 3.
  EXPECT_EQ(*(Option3 + 1), "150.0     250.0    3     2     5.50     8.25 ");
}

TEST_F(ReportWritersTest, DecayRatesKeepTheirDigits) {
  Doc.m_transportOption = 1;
  // One plain decimal would turn this rate into 0.0, so the value shows whether its digits
  // survive.
  Doc.m_soilDecay[0] = 0.04;
  const Lines L = Report(ReportTransportParameters);
  EXPECT_EQ(L[1], "Option 1 Single Constituent ");
  // Searching backwards from position 0 tests for the prefix alone; the "Sorption parameters" line
  // above does not match it.
  const auto Soil = std::find_if(
      L.begin(), L.end(), [](const std::string &Line) { return Line.rfind("Soil", 0) == 0; });
  ASSERT_NE(Soil, L.end());
  EXPECT_EQ(*Soil, "Soil        =      0.04       1/days ");
}

TEST_F(ReportWritersTest, OtherOptionsValuesAreNotListed) {
  Doc.m_transportOption = 2;
  // Index [1][2] is the third species of option 2, DCE. The 99 below belongs to option 1 and must
  // not appear anywhere in the expected lines.
  Doc.m_backgroundConc[1][2] = 0.007; // mg/L, shown in ug/L
  Doc.m_backgroundConc[0][0] = 99;
  EXPECT_EQ(Report(ReportInitialConditions),
            (Lines{" ", "Option 2 PCE=>TCE=>DCE=>VC (Sequential Decay) ", "PCE Constituent =  0.0 ",
                   "TCE Constituent =  0.0 ", "DCE Constituent =  7.0 ", "VC Constituent =   0.0 ",
                   " ", " ", " ", "Plume Initial Conditions can be found",
                   "in your project directory", "under directory TR_OUT"}));
}

TEST_F(ReportWritersTest, RiverWithAPointWithoutDataIsOutOfDate) {
  CSiteFeature &River = Doc.m_featureList.emplace_back();
  River.kind = FeatureRiver;
  River.name = "Creek";
  River.xSegmentPt = {150, 850};
  River.ySegmentPt = {150, 150};
  River.rowSegmentPt = {2, 2};
  River.colSegmentPt = {2, 9};
  River.startSegmentPt = {0, 1};
  // The second point is marked as without data, so its stored zeros must not be shown as if they
  // were a conductance and a stage.
  River.goodData = {1, 0};
  River.pointConductance = {2, 0};
  River.pointStage = {99, 0};
  River.flagPerimeter = {0, 1};
  River.rowPerimeter = {2, 2};
  River.colPerimeter = {2, 3};
  River.xCellCentrodPerimeter = {150, 250};
  River.yCellCentrodPerimeter = {150, 150};
  const Lines L = Report(ReportRivers);
  EXPECT_EQ(L[0], "******************** Creek ***************************");
  EXPECT_EQ(L[5], "    0,   2,   2,      150,      150,     0,        2,       99");
  // The good point shows its conductance 2 and stage 99; the point after it keeps its cell and
  // coordinates but shows out_of_date for both values.
  EXPECT_EQ(L[6], "    1,   2,   9,      850,      150,     1,out_of_date,out_of_date");
  // The mark carries over to the perimeter cells: the cell at row 2, column 3 is listed without
  // numbers too.
  EXPECT_EQ(L[12], "1    *     2   3   250      150      out_of_date    out_of_date  Creek ");
}

TEST_F(ReportWritersTest, ConsistentLakeShowsNoErrorsButTheMissingPointNote) {
  CSiteFeature &Lake = Doc.m_featureList.emplace_back();
  Lake.kind = FeatureLake;
  Lake.name = "Pond";
  Lake.value1 = 95;
  Lake.xSegmentPt = {350, 650, 650};
  Lake.ySegmentPt = {350, 350, 650};
  Lake.rowSegmentPt = {4, 4, 7};
  Lake.colSegmentPt = {4, 7, 7};
  Lake.flagPerimeter = {0};
  Lake.rowPerimeter = {4};
  Lake.colPerimeter = {4};
  Lake.xCellCentrodPerimeter = {350};
  Lake.yCellCentrodPerimeter = {350};
  // First pass with lists of equal length: no line may begin with "Error" and no message may
  // appear, yet the note about the data point must be there.
  Lines L = Report(ReportLakes);
  EXPECT_TRUE(std::none_of(L.begin(), L.end(),
                           [](const std::string &Line) { return Line.rfind("Error", 0) == 0; }));
  EXPECT_NE(std::find(L.begin(), L.end(), "as we would be using this data point twice."), L.end());
  EXPECT_TRUE(Messages.empty());

  // Two rows now stand against three points, which the error quotes as (2,3). It must be found in
  // the report and also be shown once as a message.
  Lake.rowSegmentPt.pop_back();
  L = Report(ReportLakes);
  EXPECT_NE(std::find(L.begin(), L.end(), "Error rowSegmentPt missing data, (2,3)"), L.end());
  EXPECT_EQ(Messages, Lines{"Error rowSegmentPt missing data, (2,3)"});
}

TEST_F(ReportWritersTest, CentreLineListsItsNonZeroCellsInRuns) {
  CSiteFeature &Centre = Doc.m_featureList.emplace_back();
  Centre.kind = FeatureCenterPlume;
  Centre.name = "Centre";
  Centre.option = 1;
  Centre.species = 1;
  Centre.xSegmentPt = {100};
  Centre.ySegmentPt = {500};
  Centre.pointConc = {10};
  Centre.gaussComputed = 1;
  // One value for each cell of the 10 x 10 grid, stored row after row: index 40 is the first cell
  // of the fifth row.
  Centre.pGaussGrid.assign(100, 0.0);
  Centre.pGaussGrid[3] = Centre.pGaussGrid[4] = 1; // mg/L, listed in ug/L
  Centre.pGaussGrid[40] = 2;
  const Lines L = Report(ReportPlumes);
  // Index 3 is the fourth cell of the first row, so with 100 ft cells its centre is at x = 350 and
  // y = 50. The stored 1 mg/L is listed as 1000 ug/L.
  const auto First =
      std::find(L.begin(), L.end(), "3)    3.5000000E+02 5.0000000E+01 1.000000E+03 ");
  ASSERT_NE(First, L.end());
  EXPECT_EQ(*(First - 1), " ");
  EXPECT_EQ(*(First + 1), "4)    4.5000000E+02 5.0000000E+01 1.000000E+03 ");
  // Cells 3 and 4 follow each other and form one run; the gap before cell 40 ends it, which the
  // blank line marks.
  EXPECT_EQ(*(First + 2), " ");
  EXPECT_EQ(*(First + 3), "40)   5.0000000E+01 4.5000000E+02 2.000000E+03 ");

  // The grid values are left in place, so it is the flag alone that makes the report give its note
  // instead of the cells.
  Centre.gaussComputed = 0;
  const Lines None = Report(ReportPlumes);
  EXPECT_NE(std::find(None.begin(), None.end(),
                      "No initial cond. concentrations calculated  yet for Option 1"),
            None.end());
}

TEST_F(ReportWritersTest, AllReportsCountEveryPart) {
  const Lines L = Report(ReportAll);
  EXPECT_EQ(L[0], " ");
  EXPECT_EQ(L[1], "*** GRID report **************************** ");
  // The counters must cover the parts of the combined report together; starting again with each
  // part would leave the count of the last one.
  EXPECT_EQ(Sink.lineCount, static_cast<int>(L.size()));
  size_t Widest = 0;
  for (const std::string &Line : L)
    Widest = std::max(Widest, Line.size());
  EXPECT_EQ(Sink.longestLine, static_cast<int>(Widest));
  // Kind 2 yields no lines, and the count must drop to 0 instead of keeping the total of the
  // report before it.
  EXPECT_TRUE(Report(2).empty());
  EXPECT_EQ(Sink.lineCount, 0);
}

} // namespace
