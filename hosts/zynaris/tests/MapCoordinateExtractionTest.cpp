// Zones extracted from data in map coordinates keep the digits of a zone of
// doubles: a boundary of a finite-element zone at a northing of 4500000
// has nodes that are exactly the source zone's nodes (single precision in
// between would move them by up to 0.25). The engine is started once, as
// the host starts it; a surface and a volume zone are the rows.
//
// Slices, iso-surfaces and stream zones go through the same scratch file;
// their points are interpolated, so no node of the source gives the exact
// value to compare with, and they are left out here.
#include "StartedWorkArea.h"

#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mapextraction {

using redrawtable::StartedWorkArea;

struct Row {
  const char *Name;
  std::string Data;
  const char *Mode;
};

// Corner I of a 2 x 2 (x 2) cell at easting 500000 and northing 4500000,
// with fractions no float holds.
std::string Corner(int I, bool ThreeD) {
  const double x = 500000.123456 + (I & 1) * 10.25 + (I & 2 ? 0.5 : 0);
  const double y = 4500000.137913 + (I & 2 ? 10.75 : 0);
  char text[160];
  if (ThreeD)
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f %d\n", x, y, (I & 4 ? 20.0625 : 0.0), I);
  else
    std::snprintf(text, sizeof text, "%.6f %.6f %d\n", x, y, I);
  return text;
}

std::string Triangles() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"P\"\n"
                     "ZONE N=4, E=2, F=FEPOINT, ET=TRIANGLE, DT=(DOUBLE DOUBLE DOUBLE)\n";
  for (int i = 0; i < 4; ++i)
    text += Corner(i, false);
  return text + "1 2 4\n1 4 3\n";
}

std::string Brick() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\n"
                     "ZONE N=8, E=1, F=FEPOINT, ET=BRICK, DT=(DOUBLE DOUBLE DOUBLE DOUBLE)\n";
  for (int i = 0; i < 8; ++i)
    text += Corner(i, true);
  return text + "1 2 4 3 5 6 8 7\n";
}

class MapCoordinateExtraction : public StartedWorkArea {};

TEST_F(MapCoordinateExtraction, BoundaryNodesAreTheSourceNodes) {
  const Row rows[] = {
      {"triangles", Triangles(), "TWOD"},
      {"brick", Brick(), "THREED"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.Name);
    WriteText(Root / "map.dat", row.Data);
    Play(std::string("$!NEWLAYOUT\n$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = ") + row.Mode +
         "\n$!CREATEFEBOUNDARY SOURCEZONE = 1\n");
    const DataSet_s *ds = CurFrame->DataSet;
    ASSERT_TRUE(ds);
    ASSERT_EQ(ds->NumZones, 2);
    const int32_t axes = ds->NumVars - 1;
    auto point = [&](int32_t Zone, int32_t N) {
      std::vector<double> p;
      for (int32_t v = 0; v < axes; ++v)
        p.push_back(GetFieldDataValue(GetFieldDataPtr(ds, Zone, v), N));
      return p;
    };
    std::set<std::vector<double>> source;
    for (int32_t n = 0; n < ds->Zones[0].IMax; ++n)
      source.insert(point(0, n));
    ASSERT_GT(ds->Zones[1].IMax, 0);
    for (int32_t n = 0; n < ds->Zones[1].IMax; ++n) {
      std::string shown;
      for (double v : point(1, n))
        shown += " " + std::to_string(v);
      EXPECT_TRUE(source.count(point(1, n)))
          << "boundary node " << n + 1 << " is no source node:" << shown;
    }
  }
}

// Points sampled along a polyline at map coordinates, once into a zone and
// once into a file: every number of the file reads back as the value the
// zone holds (twelve digits lost up to 0.000005 of a northing), for the
// polyline's own points and for points between them, with the distance.
TEST_F(MapCoordinateExtraction, PointsExtractedToAFileReadBackAsTheZoneHoldsThem) {
  WriteText(Root / "map.dat", Triangles());
  const std::string line = "RAWDATA\n2\n500000.2 4500000.3 0 500010.5 4500010.7 0\n";
  const struct {
    const char *Name, *Options;
  } rows[] = {{"line points", "EXTRACTLINEPOINTSONLY = YES"},
              {"points between", "EXTRACTLINEPOINTSONLY = NO NUMPTS = 7"}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.Name);
    const std::string file = (Root / "points.dat").string();
    Play(std::string("$!NEWLAYOUT\n$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = TWOD\n") +
         "$!EXTRACTFROMPOLYLINE " + row.Options + " " + line + "$!EXTRACTFROMPOLYLINE " +
         row.Options + " EXTRACTTOFILE = YES INCLUDEDISTANCEVAR = YES FNAME = \"" + file +
         "\" " + line);
    const DataSet_s *ds = CurFrame->DataSet;
    ASSERT_TRUE(ds);
    ASSERT_EQ(ds->NumZones, 2);
    const std::string text = testsupport::ReadFile(file);
    const size_t zone = text.find("ZONE\n");
    ASSERT_NE(zone, std::string::npos) << text;
    std::istringstream values(text.substr(zone + 5));
    const int32_t count = ds->Zones[1].IMax;
    ASSERT_GT(count, 1);
    double previous = 0;
    for (int32_t n = 0; n < count; ++n) {
      for (int32_t v = 0; v < ds->NumVars; ++v) {
        double written = 0;
        ASSERT_TRUE(values >> written) << text;
        EXPECT_EQ(written, GetFieldDataValue(GetFieldDataPtr(ds, 1, v), n))
            << "point " << n + 1 << ", variable " << v + 1 << "\n"
            << text;
      }
      double distance = 0;
      ASSERT_TRUE(values >> distance) << text;
      EXPECT_GE(distance, previous) << text;
      previous = distance;
    }
  }
}

} // namespace mapextraction
