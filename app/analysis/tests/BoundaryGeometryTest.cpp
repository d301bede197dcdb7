// TEMP/BDY.DAT: which cells each group outlines and in which colour, how
// groups split into records of at most 50 outlines, the order of the groups,
// the geometry flag of the document, and a file that cannot be created.
#include "app/analysis/BoundaryGeometry.h"
#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/tests/DocTestSupport.h"

#include "platform/os/Os.h"
#include "testsupport/TestSupport.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace {

// Checks writeBoundaryFile by reading its output back and comparing every outline with corners
// worked out from the grid. A test fills Doc with rivers, lakes, wells or no-flow cells, and
// Write() runs the writer and passes the text through ParseRecords. The test then compares record
// sizes, colours and corners. Corners are compared exactly, so the digits in the file must give
// back the same doubles. The fixture also presets the document's geometry flag, which lets a test
// see that the write changed it.
struct Point {
  double X, Y;
  bool operator==(const Point &) const = default;
};
// GoogleTest picks this up by argument-dependent lookup when it prints a failed comparison. With
// 17 significant digits two different doubles never print alike, so a mismatch in the last bits
// stays visible.
void PrintTo(const Point &P, std::ostream *Out) {
  *Out << std::setprecision(17) << "(" << P.X << ", " << P.Y << ")";
}
using Outline = std::vector<Point>;

// One geometry record: its colour (from the header) and its outlines.
struct Record {
  // The header gives the colour twice, after "fc=" and after "c="; the parser checks that both
  // agree and keeps one.
  std::string Colour;
  std::vector<Outline> Outlines;
};

const std::string HeaderStart = "geometry x=0,y=0,m=grid,t=line,f=point, fc=";

// Reads the records of a boundary file; a layout fault fails the test.
std::vector<Record> ParseRecords(const std::string &Text) {
  std::vector<Record> records;
  std::istringstream in(Text);
  // The header is taken with getline but the numbers with >>, which stops short of the line end.
  // The std::ws at the bottom of the loop skips that line end, so the next getline meets a header,
  // or the end of the file, which ends the loop.
  for (std::string header; std::getline(in, header);) {
    EXPECT_EQ(0u, header.rfind(HeaderStart, 0)) << header;
    const std::string colours = header.substr(HeaderStart.size());
    const size_t comma = colours.find(", c=");
    EXPECT_NE(std::string::npos, comma) << header;
    Record record{colours.substr(0, comma), {}};
    // For "red, c=red" comma is 3, and skipping the four characters of ", c=" makes substr(7) the
    // second "red".
    EXPECT_EQ(record.Colour, colours.substr(comma + 4)) << header;
    // A failed read leaves 0 here, so a damaged record yields no outlines instead of a random
    // number of them.
    int count = 0;
    in >> count;
    for (int n = 0; n < count; ++n) {
      int points = 0;
      in >> points;
      // Four corners plus the first one again, which closes the outline.
      EXPECT_EQ(5, points);
      Outline outline(points > 0 ? points : 0);
      for (Point &p : outline)
        in >> p.X >> p.Y;
      record.Outlines.push_back(outline);
    }
    in >> std::ws;
    records.push_back(record);
  }
  return records;
}

// The outline the file gives a cell of the fixture's 10-unit grid.
Outline CellOutline(int Col, int Row) {
  // Cells count from 1, so cell (3, 4) spans x 20 to 30 and y 30 to 40.
  const double x0 = 10.0 * (Col - 1), x1 = 10.0 * Col, y0 = 10.0 * (Row - 1), y1 = 10.0 * Row;
  // Outlines compare point by point, so the starting corner (low x, high y) and the direction
  // matter as well as the shape.
  return {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

class BoundaryGeometryTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    ProjectDirectory = testsupport::ScratchPath("project");
    os::MakeDirectories(ProjectDirectory);
    flowfixture::PlaneFlowSite site;
    site.Columns = 20;
    site.Rows = 20;
    site.CellSize = 10;
    flowfixture::MakePlaneFlowProject(Doc, site);
    // The plane-flow project comes with a well; without this it would add a record to every test.
    Doc.m_wellList.clear();
    Doc.m_bdyFileState = 7; // cleared by every write
  }
  void TearDown() override {
    ProjectDirectory.clear();
    DocTest::TearDown();
  }

  std::string FilePath() const { return ProjectDirectory + "/TEMP/BDY.DAT"; }

  // Uses EXPECT because ASSERT cannot stand in a function that returns a value. Tests that call it
  // in a loop rely on each write replacing the previous content.
  std::vector<Record> Write() {
    EXPECT_EQ(1, writeBoundaryFile(&Doc));
    return ParseRecords(testsupport::ReadFile(FilePath()));
  }

  // A river or lake covering Count cells, row by row from cell (1, FirstRow).
  CSiteFeature &AddFeature(int Kind, int Count, int FirstRow = 1) {
    CSiteFeature &feature = Doc.m_featureList.emplace_back();
    feature.kind = Kind;
    for (int n = 0; n < Count; ++n) {
      // Columns run 1 to 20 and then the row goes up: with FirstRow 1, n = 50 gives cell (11, 3).
      feature.colPerimeter.push_back(n % 20 + 1);
      feature.rowPerimeter.push_back(FirstRow + n / 20);
    }
    return feature;
  }

  // A well is stored by coordinates, not by cell, so these tests also cover the writer's search
  // for the cell it lies in.
  void AddWell(int Col, int Row, float Rate) {
    CWellRecord &well = Doc.m_wellList.emplace_back();
    // At the centre of its cell; cell 0 is left of (below) the grid.
    const auto Centre = [](const std::vector<double> &Lines, int Cell) {
      return Cell < 1 ? Lines.front() - 10 : (Lines[size_t(Cell) - 1] + Lines[size_t(Cell)]) / 2;
    };
    well.x = static_cast<float>(Centre(Doc.m_colLineX1, Col));
    well.y = static_cast<float>(Centre(Doc.m_rowLineY1, Row));
    well.rate = Rate;
  }

  static std::vector<size_t> Counts(const std::vector<Record> &Records) {
    std::vector<size_t> counts;
    for (const Record &record : Records)
      counts.push_back(record.Outlines.size());
    return counts;
  }

  CPluvexDoc Doc;
};

TEST_F(BoundaryGeometryTest, EmptyProjectGivesAnEmptyFileAndNoGeometry) {
  EXPECT_TRUE(Write().empty());
  EXPECT_TRUE(os::IsRegularFile(FilePath()));
  EXPECT_EQ("", testsupport::ReadFile(FilePath()));
  EXPECT_EQ(0, Doc.m_bdyFileState);
}

// The 70 and 50 cells are pooled into 120 before they are split; splitting each river alone would
// give 50, 20, 50.
TEST_F(BoundaryGeometryTest, RiverCellsOfAllRiversShareRecordsOfFifty) {
  AddFeature(FeatureRiver, 70);
  AddFeature(FeatureRiver, 50, 5);
  const std::vector<Record> records = Write();
  EXPECT_EQ((std::vector<size_t>{50, 50, 20}), Counts(records));
  for (const Record &record : records)
    EXPECT_EQ("blue", record.Colour);
  EXPECT_EQ(CellOutline(1, 1), records[0].Outlines[0]);
  EXPECT_EQ(CellOutline(11, 3), records[1].Outlines[0]); // the 51st cell
  // The 120th cell overall is the 50th of the second river: n = 49 gives column 10 and row 5 + 2 =
  // 7.
  EXPECT_EQ(CellOutline(10, 7), records[2].Outlines[19]);
  EXPECT_EQ(1, Doc.m_bdyFileState);
}

TEST_F(BoundaryGeometryTest, LakeInteriorCellsFollowItsPerimeterInOneCount) {
  CSiteFeature &lake = AddFeature(FeatureLake, 30);
  // The same cell thirty times: the writer must keep repeats, and any interior outline is easy to
  // tell from the perimeter.
  lake.colInterior = std::vector<int32_t>(30, 4);
  lake.rowInterior = std::vector<int32_t>(30, 9);
  AddFeature(FeatureRiver, 3, 12);
  const std::vector<Record> records = Write();
  // Rivers first, then the lakes in records of their own.
  EXPECT_EQ((std::vector<size_t>{3, 50, 10}), Counts(records));
  EXPECT_EQ(CellOutline(1, 12), records[0].Outlines[0]);
  EXPECT_EQ(CellOutline(10, 2), records[1].Outlines[29]);
  EXPECT_EQ(CellOutline(4, 9), records[1].Outlines[30]);
}

TEST_F(BoundaryGeometryTest, EachWellIsARecordOfItsOwnColouredByItsRate) {
  // {rate, colour}
  const struct {
    // Only a rate above 0 is black. The 0.001 case shows that a small rate is not rounded to 0.
    float Rate;
    const char *Colour;
  } cases[] = {{0, "red"}, {250, "black"}, {-40, "red"}, {0.001f, "black"}};
  for (const auto &c : cases)
    AddWell(3, 4, c.Rate);
  const std::vector<Record> records = Write();
  ASSERT_EQ(std::size(cases), records.size());
  for (size_t n = 0; n < records.size(); ++n) {
    EXPECT_EQ(cases[n].Colour, records[n].Colour);
    EXPECT_EQ((std::vector<Outline>{CellOutline(3, 4)}), records[n].Outlines);
  }
  EXPECT_EQ(1, Doc.m_bdyFileState);
}

TEST_F(BoundaryGeometryTest, NoFlowRegionIsDrawnOnlyWhenComplete) {
  // {line points placed, inactive point placed, records, flag}
  const struct {
    int Defined, Complete;
    size_t Records;
    int Flag;
  } cases[] = {{2, 1, 1, 1}, {2, 0, 0, 0}, {1, 1, 0, 0}};
  Doc.m_inactiveCol = {1, 2, 2};
  Doc.m_inactiveRow = {1, 1, 2};
  for (const auto &c : cases) {
    // The trace reads 21, 20 or 11, the two flags side by side.
    SCOPED_TRACE(c.Defined * 10 + c.Complete);
    Doc.m_noFlowDefined = c.Defined;
    Doc.m_noFlowComplete = c.Complete;
    const std::vector<Record> records = Write();
    ASSERT_EQ(c.Records, records.size());
    EXPECT_EQ(c.Flag, Doc.m_bdyFileState);
    if (c.Records == 0)
      continue;
    EXPECT_EQ("custom2", records[0].Colour);
    EXPECT_EQ((std::vector<Outline>{CellOutline(1, 1), CellOutline(2, 1), CellOutline(2, 2)}),
              records[0].Outlines);
  }
}

// The well, lake and river are added in the reverse of the order expected in the file, so
// insertion order cannot pass by accident.
TEST_F(BoundaryGeometryTest, GroupsComeInTheirOrder) {
  AddWell(5, 5, 10);
  AddFeature(FeatureLake, 2);
  AddFeature(FeatureCenterPlume, 4); // plume lines are no boundary
  AddFeature(FeatureRiver, 1, 3);
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  Doc.m_inactiveCol = {20};
  Doc.m_inactiveRow = {20};
  const std::vector<Record> records = Write();
  std::vector<std::string> colours;
  for (const Record &record : records)
    colours.push_back(record.Colour);
  EXPECT_EQ((std::vector<std::string>{"custom2", "blue", "blue", "black"}), colours);
  // River and lake are both blue; only the cell shows that the river comes first.
  EXPECT_EQ(CellOutline(1, 3), records[1].Outlines[0]);
}

// The flag follows the presence of a feature or a complete no-flow region, not the number of
// outlines written.
TEST_F(BoundaryGeometryTest, FeaturesWithoutCellsAndNoFlowWithoutCellsStillSetTheFlag) {
  for (int kind : {FeatureRiver, FeatureLake}) {
    SCOPED_TRACE(kind);
    Doc.m_featureList.clear();
    AddFeature(kind, 0);
    EXPECT_TRUE(Write().empty());
    EXPECT_EQ(1, Doc.m_bdyFileState);
  }
  Doc.m_featureList.clear();
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  EXPECT_TRUE(Write().empty());
  EXPECT_EQ(1, Doc.m_bdyFileState);
}

TEST_F(BoundaryGeometryTest, CellsOutsideTheGridAreLeftOut) {
  CSiteFeature &river = AddFeature(FeatureRiver, 2);
  // These lie left of, right of and above the grid, ahead of the two valid cells, so a bad cell
  // must be skipped without ending the list.
  river.colPerimeter.insert(river.colPerimeter.begin(), {0, 21, 3});
  river.rowPerimeter.insert(river.rowPerimeter.begin(), {1, 1, 21});
  AddWell(0, 0, 5);
  const std::vector<Record> records = Write();
  ASSERT_EQ((std::vector<size_t>{2}), Counts(records));
  EXPECT_EQ((std::vector<Outline>{CellOutline(1, 1), CellOutline(2, 1)}), records[0].Outlines);
}

// A grid at map coordinates, its lines off any round number: every group's
// outlines read back as the grid lines themselves ("%g" wrote 4500886.37 as
// 4.50089e+06, and the outlines stood feet away from their cells).
TEST_F(BoundaryGeometryTest, OutlinesAtMapCoordinatesStandOnTheGridLines) {
  for (size_t i = 0; i < Doc.m_colLineX1.size(); ++i)
    Doc.m_colLineX1[i] = 500000.125 + 100.37 * double(i);
  for (size_t j = 0; j < Doc.m_rowLineY1.size(); ++j)
    Doc.m_rowLineY1[j] = 4500886.37 + 99.91 * double(j);
  // Same corner order as CellOutline, but taken from the document's lines, since the 10-unit
  // formula does not fit this grid.
  const auto outline = [&](int Col, int Row) {
    const double x0 = Doc.m_colLineX1[size_t(Col) - 1], x1 = Doc.m_colLineX1[size_t(Col)];
    const double y0 = Doc.m_rowLineY1[size_t(Row) - 1], y1 = Doc.m_rowLineY1[size_t(Row)];
    return Outline{{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  Doc.m_inactiveCol = {19};
  Doc.m_inactiveRow = {20};
  AddFeature(FeatureRiver, 2, 3);
  CSiteFeature &lake = AddFeature(FeatureLake, 1, 7);
  lake.colInterior = {4};
  lake.rowInterior = {9};
  AddWell(5, 6, 10);
  // {colour, cells} of each group in its order.
  const struct {
    const char *Colour;
    std::vector<std::pair<int, int>> Cells;
  } groups[] = {{"custom2", {{19, 20}}},
                {"blue", {{1, 3}, {2, 3}}},
                {"blue", {{1, 7}, {4, 9}}},
                {"black", {{5, 6}}}};
  const std::vector<Record> records = Write();
  ASSERT_EQ(std::size(groups), records.size());
  for (size_t n = 0; n < records.size(); ++n) {
    SCOPED_TRACE(groups[n].Colour);
    EXPECT_EQ(groups[n].Colour, records[n].Colour);
    std::vector<Outline> expected;
    for (const auto &[col, row] : groups[n].Cells)
      expected.push_back(outline(col, row));
    EXPECT_EQ(expected, records[n].Outlines);
  }
}

TEST_F(BoundaryGeometryTest, AnExistingFileIsFoundWhateverItsCase) {
  os::MakeDirectories(ProjectDirectory + "/temp");
  testsupport::WriteFile(ProjectDirectory + "/temp/bdy.dat", "old");
  AddWell(1, 1, 0);
  EXPECT_EQ(1, writeBoundaryFile(&Doc));
  // A writer that ignored the existing folder would leave a second one, TEMP, beside it.
  EXPECT_EQ((std::vector<std::string>{"temp"}), os::ListDirectory(ProjectDirectory));
  EXPECT_EQ((std::vector<std::string>{"bdy.dat"}), os::ListDirectory(ProjectDirectory + "/temp"));
  EXPECT_EQ("geometry x=0,y=0,m=grid,t=line,f=point, fc=red, c=red\n1\n5\n0 10\n0 0\n10 0\n"
            "10 10\n0 10\n",
            testsupport::ReadFile(ProjectDirectory + "/temp/bdy.dat"));
}

TEST_F(BoundaryGeometryTest, AFileThatCannotBeCreatedLeavesTheFlagClear) {
  os::MakeDirectories(FilePath()); // a folder in the file's place
  AddWell(1, 1, 0);
  // Called directly because Write() expects success. The flag must drop from 7 to 0 even though
  // nothing was written.
  EXPECT_EQ(0, writeBoundaryFile(&Doc));
  EXPECT_EQ((std::vector<std::string>{"Unable to create file " + FilePath()}), Messages);
  EXPECT_EQ(0, Doc.m_bdyFileState);
}

} // namespace
