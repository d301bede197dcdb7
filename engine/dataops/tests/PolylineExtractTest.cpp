// Polyline extraction on a 5 x 5 grid holding a linear field: the text
// file's exact form with the distance and escaped names, the sample
// positions and distances of ordinary, degenerate and one-sample
// polylines, points outside skipped and the zone shrunk, the refusals, and
// an old file kept when nothing is extracted; the picked geometry as the
// polyline.
#include "engine/dataops/PolylineExtract.h"

#include "PointDataFixture.h"
#include "engine/base/Files.h"
#include "engine/frame/Annotations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pointtest::Field;
using pointtest::PointDataFixture;

// Linear in x and y, so interpolating it inside a grid cell gives the exact value and the expected
// numbers can be worked out by hand: at (2, 1) it is 4 + 3 + 1 = 8.
const Field Plane = [](double x, double y, double) { return 2 * x + 3 * y + 1; };

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadFile(const std::string &Path) {
  std::ifstream in(Path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PolylineExtractTest : public PointDataFixture {
public:
  // The grid becomes zone 0 and covers 0 to 4 in x and y, so the first extracted zone is number 1.
  // The quote in the third variable's name is there to be escaped in the file header.
  void SetUp() override {
    Start(Frame_TwoD, {"X", "Y", "He\"ad"});
    AddGrid(5, 5, 1, 0, 0, 1, {Plane});
    Path = ::testing::TempDir() + "/points.txt";
    // A file left by an earlier run must not pass for the output of this test.
    std::remove(Path.c_str());
    // As in a macro: no overwrite question.
    MacroCommandExecuting = true;
  }
  // The macro flag is global and would carry over into other tests. The base version has to be
  // called here because this override replaces it, and it frees the data set and resets the shared
  // services.
  void TearDown() override {
    MacroCommandExecuting = false;
    std::remove(Path.c_str());
    PointDataFixture::TearDown();
  }

  Boolean_t Extract(const std::vector<PolylinePoint_s> &Points, Boolean_t LinePointsOnly,
                    Boolean_t Distance, int32_t NumPts, Boolean_t ToFile) {
    return ExtractPointsAlongPolyline(Points.data(), int32_t(Points.size()), false, LinePointsOnly,
                                      Distance, NumPts, ToFile, Path.c_str());
  }

  // Columns x and distance of the file's data lines.
  std::vector<std::pair<double, double>> FileSamples() const {
    // Only lines that start with four numbers count, which drops the header lines. A file written
    // without the distance has three columns and would give no samples at all.
    std::istringstream in(ReadFile(Path));
    std::string line;
    std::vector<std::pair<double, double>> out;
    while (std::getline(in, line)) {
      double x, y, p, d;
      if (std::sscanf(line.c_str(), "%lf %lf %lf %lf", &x, &y, &p, &d) == 4)
        out.emplace_back(x, d);
    }
    return out;
  }

  std::string Path;
};

TEST_F(PolylineExtractTest, TwoPointsThreeSamplesToAFileWithTheDistance) {
  ASSERT_TRUE(Extract({{0, 1, 0}, {4, 1, 0}}, false, true, 3, true));
  // Three samples over a length of 4 lie 4 / (3 - 1) = 2 apart. With y = 1 the field is 2x + 4,
  // hence 4, 8 and 12. Each number is right-aligned in 20 characters with one space between
  // columns; adjacent literals join, so two of them make up one data line.
  EXPECT_EQ(ReadFile(Path), "VARIABLES = \"X\"\n \"Y\"\n \"He\\\"ad\"\n \"Distance\"\nZONE\n"
                            "                   0                    1                    4 "
                            "                   0\n"
                            "                   2                    1                    8 "
                            "                   2\n"
                            "                   4                    1                   12 "
                            "                   4\n");
  EXPECT_EQ(LastExtractFileName(), Path);
  // Writing to a file adds no zone.
  EXPECT_EQ(Frame.DataSet->NumZones, 1);
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(PolylineExtractTest, SamplePositionsAndDistances) {
  struct Case {
    const char *What;
    std::vector<PolylinePoint_s> Points;
    Boolean_t LinePointsOnly;
    int32_t NumPts;
    std::vector<std::pair<double, double>> Samples; // x and distance
  };
  // A single sample sits on the first point, where a spacing of length / (NumPts - 1) would divide
  // by zero. In the third case the length is 3 and the spacing 1, so the second sample falls right
  // on the repeated point. With line points only, NumPts of 0 is accepted and a repeated point is
  // written twice at the same distance.
  const std::vector<Case> cases = {
      {"one sample", {{1, 1, 0}, {3, 1, 0}}, false, 1, {{1, 0}}},
      {"zero length", {{1, 1, 0}, {1, 1, 0}}, false, 3, {{1, 0}, {1, 0}, {1, 0}}},
      {"zero-length segment inside",
       {{0, 1, 0}, {1, 1, 0}, {1, 1, 0}, {3, 1, 0}},
       false,
       4,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"line points only",
       {{0, 1, 0}, {3, 1, 0}, {3, 1, 0}, {4, 1, 0}},
       true,
       0,
       {{0, 0}, {3, 3}, {3, 3}, {4, 4}}},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(Extract(c.Points, c.LinePointsOnly, true, c.NumPts, true)) << c.What;
    EXPECT_EQ(FileSamples(), c.Samples) << c.What;
  }
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(PolylineExtractTest, OutsidePointsAreSkippedAndTheZoneShrinks) {
  // The samples lie at x = -2, 0, 2 and 4. The first is off the grid, so the zone ends up with
  // three points instead of four; those on the grid's border count as inside.
  ASSERT_TRUE(Extract({{-2, 1, 0}, {4, 1, 0}}, false, false, 4, false));
  ASSERT_EQ(Frame.DataSet->NumZones, 2);
  const ZoneSpec_t &spec = Frame.DataSet->Zones[1];
  EXPECT_EQ(std::string(spec.Name), "Extracted Polyline");
  EXPECT_EQ(spec.IMax, 3);
  EXPECT_EQ(Values(1, 0), (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(Values(1, 2), (std::vector<double>{4, 8, 12}));
  EXPECT_TRUE(InSet(Frame.ActiveFieldZones, 1));

  // Only the middle point is outside. The others give 2 + 3 + 1 = 6 and 4 + 6 + 1 = 11, and no
  // message reports the skipped one.
  ASSERT_TRUE(Extract({{1, 1, 0}, {9, 9, 0}, {2, 2, 0}}, true, false, 0, false));
  EXPECT_EQ(std::string(Frame.DataSet->Zones[2].Name), "Extracted Points");
  EXPECT_EQ(Values(2, 2), (std::vector<double>{6, 11}));
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(PolylineExtractTest, Refusals) {
  struct Case {
    std::vector<PolylinePoint_s> Points;
    Boolean_t LinePointsOnly, Distance, ToFile;
    int32_t NumPts;
    std::string Message;
  };
  // Each case breaks a single rule, so its message can have only one cause. In the last, the line
  // is valid but lies wholly off the grid.
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {1, 1, 0}},
       false,
       true,
       false,
       3,
       "Cannot create zone by extraction and include the distance variable"},
      {{{0, 0, 0}, {1, 1, 0}},
       false,
       false,
       false,
       0,
       "Invalid polyline or number of points to extract is less than 1"},
      {{{0, 0, 0}},
       false,
       false,
       false,
       3,
       "Invalid polyline or number of points to extract is less than 1"},
      {{{-1, -1, 0}, {-2, -2, 0}},
       false,
       false,
       false,
       3,
       "No points were extracted.  No new zone is created"},
  };
  for (const Case &c : cases) {
    // The comparison below expects exactly one message, so those of the previous case must go
    // first.
    Messages.Boxes.clear();
    EXPECT_FALSE(Extract(c.Points, c.LinePointsOnly, c.Distance, c.NumPts, c.ToFile));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(Frame.DataSet->NumZones, 1);
  }
  Messages.Boxes.clear();
  Frame.FrameMode = Frame_XY;
  EXPECT_FALSE(Extract({{0, 0, 0}, {1, 1, 0}}, false, false, 2, false));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{
                "The frame mode must be 2D or 3D to extract a polyline or discrete points"});
}

TEST_F(PolylineExtractTest, AFailedExtractionKeepsTheOldFile) {
  {
    // The inner block closes the stream, so the text is on disk before the extraction runs.
    std::ofstream old(Path);
    old << "old\n";
  }
  EXPECT_FALSE(Extract({{-1, -1, 0}, {-2, -2, 0}}, false, true, 3, true));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"No points were extracted.  No file was created"});
  EXPECT_EQ(ReadFile(Path), "old\n");
}

TEST_F(PolylineExtractTest, FromThePickedLineGeometry) {
  GeomRecord_s *geom = AllocGeomRecord(false);
  ASSERT_TRUE(geom);
  // The segment's coordinates are relative to this position: (0, 0) and (4, 0) become the line
  // from (0, 1) to (4, 1), the same one as in the first test.
  geom->XYZPos = {0, 1, 0};
  geom->GeomData.NumGeoSegments = 1;
  geom->GeomData.NumSegPts[0] = 2;
  ASSERT_TRUE(AllocGeomCoordArrays(&geom->GeomData, 2, FieldDataType_Double, false));
  for (int32_t i = 0; i < 2; ++i) {
    SetFieldDataValue(geom->GeomData.XGeomData, i, 4.0 * i);
    SetFieldDataValue(geom->GeomData.YGeomData, i, 0);
  }
  // The reader captures these by reference, so changing them later changes what it reports as
  // picked.
  int32_t picked = 1, kind = 4;
  InstallPickListReader([&](int32_t *Kind, const void **Object) {
    *Kind = kind;
    *Object = geom;
    return picked;
  });
  ASSERT_TRUE(ExtractPointsFromGeometry(false, false, 3, false, nullptr));
  EXPECT_EQ(Values(1, 0), (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(Values(1, 2), (std::vector<double>{4, 8, 12}));

  struct Case {
    int32_t Picked, Kind, Form;
    std::string Message;
  };
  // The first two cases keep a plain line form, so only the pick can be refused. The last two have
  // a valid pick and fail on the form, the 3D line because the frame is still in 2D mode.
  for (const Case &c :
       {Case{0, 4, GeomForm_LineSegs, "Must have a single geometry selected to use this option\n"},
        Case{1, 3, GeomForm_LineSegs, "Must have a single geometry selected to use this option\n"},
        Case{1, 4, GeomForm_Circle, "Can only extract from a simple line segment geometry type."},
        Case{1, 4, GeomForm_LineSegs3D,
             "Frame mode must be 3D to extract from a 3D line segment geometry"}}) {
    Messages.Boxes.clear();
    picked = c.Picked;
    kind = c.Kind;
    geom->GeomType = c.Form;
    EXPECT_FALSE(ExtractPointsFromGeometry(false, false, 3, false, nullptr));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
  }
  // The grid and the one successful extraction; the refusals added nothing.
  EXPECT_EQ(Frame.DataSet->NumZones, 2);
  // The reader refers to this test's locals and hands out the record, so it is removed before the
  // record is deleted and the locals go out of scope.
  InstallPickListReader(nullptr);
  DeleteGeomRecord(geom, nullptr);
}

} // namespace
