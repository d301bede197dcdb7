// Zone deletion and zone creation in batch runs of the executable: what
// the frames hold about zone numbers (styles, active zones, attached texts,
// XY maps, the IJK-blanking zone) follows a deleted zone, and new zones in
// an XY frame that has data take their map from the first active one; the
// texts and geometries attached to XY maps follow the maps when they are
// shifted. The layout saved after the edit shows the frame's records.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds ZoneRunLimit{120};

using Strings = std::vector<std::string>;

// The lines of Text that begin with one of Keys after their indent,
// trimmed, in order.
Strings LinesWith(const std::string &Text, const Strings &Keys) {
  Strings lines;
  std::istringstream in(Text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos)
      continue;
    line.erase(0, start);
    for (const std::string &key : Keys)
      if (line.rfind(key, 0) == 0) {
        lines.push_back(line);
        break;
      }
  }
  return lines;
}

class ZoneEditMacro : public zynaristest::BatchFolderTest {
protected:
  ZoneEditMacro() : BatchFolderTest("zyn_zoneeditmacro") {}

  // Runs Macro (after the header line) and then saves the layout; the
  // layout's text.
  std::string LayoutAfter(const std::string &Macro) {
    EXPECT_EQ(RunBatch("run.mcr",
                       "#!MC 750\n" + Macro + "$!WRITEDATASET \"d.plt\"\n$!SAVELAYOUT \"after.lay\"\n",
                       ZoneRunLimit),
              0)
        << BatchLog();
    return testsupport::ReadFile((Root / "after.lay").string());
  }
  // Three I-ordered zones "a", "b", "c" of the variables X and Y.
  void WriteThreeLines() {
    std::ofstream(Root / "three.dat") << "VARIABLES = \"X\" \"Y\"\n"
                                         "ZONE T=\"a\", I=2\n0 0\n1 1\n"
                                         "ZONE T=\"b\", I=2\n0 1\n1 2\n"
                                         "ZONE T=\"c\", I=2\n0 2\n1 3\n";
  }
};

TEST_F(ZoneEditMacro, DeletingZoneTwoOfThreeMovesZoneThreeDownEverywhere) {
  const std::string layout = LayoutAfter(
      "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 KMAX = 2 X1 = 0 X2 = 1 Z1 = 0 Z2 = 1\n"
      "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 KMAX = 2 X1 = 2 X2 = 3 Z1 = 0 Z2 = 1\n"
      "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 KMAX = 2 X1 = 4 X2 = 5 Z1 = 0 Z2 = 1\n"
      "$!FIELD [2] MESH {COLOR = CUSTOM4}\n"
      "$!FIELD [3] MESH {COLOR = CUSTOM5}\n"
      "$!ATTACHTEXT XYPOS {X = 10 Y = 10} ZONE = 2 ATTACHTOZONE = YES TEXT = 'on two'\n"
      "$!ATTACHTEXT XYPOS {X = 20 Y = 20} ZONE = 3 ATTACHTOZONE = YES TEXT = 'on three'\n"
      "$!ATTACHGEOM GEOMTYPE = CIRCLE ZONE = 2 ATTACHTOZONE = YES RAWDATA\n1\n"
      "$!ATTACHGEOM GEOMTYPE = SQUARE ZONE = 3 ATTACHTOZONE = YES RAWDATA\n2\n"
      "$!BLANKING IJK {INCLUDE = YES ZONE = 3}\n"
      "$!DELETEZONES [2]\n");
  // Zone 3's style, texts and geometry, and its blanking, are zone 2's now;
  // those of the deleted zone went with it.
  EXPECT_EQ(LinesWith(layout, {"$!FIELD", "COLOR = CUSTOM", "ZONE =", "TEXT =", "GEOMTYPE ="}),
            (Strings{"ZONE = 2", "$!FIELD  [1]", "$!FIELD  [2]", "COLOR = CUSTOM5", "ZONE = 2", "TEXT = 'on three'",
                     "ZONE = 2", "GEOMTYPE = SQUARE"}))
      << layout;
  EXPECT_NE(layout.find("$!ACTIVEFIELDZONES  = [1-2]"), std::string::npos) << layout;
}

TEST_F(ZoneEditMacro, XYFrameDropsTheDeletedZonesMapAndNewZonesTakeTheActiveMap) {
  WriteThreeLines();
  const std::string layout = LayoutAfter("$!READDATASET '\"three.dat\"'\n"
                                         "$!FRAMEMODE = XY\n"
                                         "$!XYMAP [3] LINES {COLOR = CUSTOM5}\n"
                                         "$!DELETEZONES [2]\n"
                                         "$!CREATESIMPLEXYZONE RAWDATA\n2\n5 5\n6 7\n"
                                         "$!CREATERECTANGULARZONE IMAX = 3 X1 = 0 X2 = 1\n");
  // Map 2 (zone 2) went; zone 3's map is map 2 of zone 2, keeping its
  // style; the entered zone 3 has a new active map.
  EXPECT_EQ(LinesWith(layout, {"$!XYMAP", "ZONE =", "COLOR = CUSTOM", "$!ACTIVEXYMAPS"}),
            (Strings{"$!ACTIVEXYMAPS  = [1,3]", "$!XYMAP  [1]", "$!XYMAP  [2]", "ZONE = 2",
                     "COLOR = CUSTOM5", "$!XYMAP  [3]", "ZONE = 3"}))
      << layout;
  // The entered values and the rectangular zone along X.
  const std::string data = testsupport::ReadFile((Root / "d.plt").string());
  EXPECT_EQ(RunBatch("dump.mcr",
                     "#!MC 750\n$!READDATASET '\"d.plt\"'\n"
                     "$!WRITEDATASET \"d.dat\" BINARY = NO USEPOINTFORMAT = YES\n",
                     ZoneRunLimit),
            0)
      << BatchLog();
  const auto rows = zynaristest::NumberRows(testsupport::ReadFile((Root / "d.dat").string()));
  EXPECT_EQ(rows, (std::vector<std::vector<double>>{
                      {0, 0}, {1, 1}, {0, 2}, {1, 3}, {5, 5}, {6, 7}, {0, 0}, {0.5, 0}, {1, 0}}));
}

// The zone (in an XY frame the map) of every text and geometry of a layout,
// with the text or the geometry's type: "2 on two", "1 CIRCLE". A record
// of zone 1 does not write its zone.
Strings AttachedZones(const std::string &Layout) {
  Strings records;
  const Strings lines = LinesWith(Layout, {"$!", "ZONE =", "TEXT =", "GEOMTYPE ="});
  std::string zone;
  bool inRecord = false;
  for (const std::string &line : lines) {
    if (line.rfind("$!", 0) == 0) {
      inRecord = line.rfind("$!ATTACH", 0) == 0;
      zone = "1";
    } else if (inRecord && line.rfind("ZONE = ", 0) == 0) {
      zone = line.substr(7);
    } else if (inRecord) {
      const std::string value = line.substr(line.find('=') + 2);
      records.push_back(zone + " " +
                        (value[0] == '\'' ? value.substr(1, value.size() - 2) : value));
    }
  }
  return records;
}

// Maps shifted to the top or the bottom take the texts and geometries
// attached to them along: each keeps the curve it was attached to.
TEST_F(ZoneEditMacro, AnnotationsOfShiftedMapsKeepTheirMaps) {
  WriteThreeLines();
  const struct {
    const char *Shift;
    Strings Records; // of the texts on maps 1, 2, 3 and the circle on map 3
  } cases[] = {{"$!SHIFTXYMAPSTOTOP [3]", {"2 on one", "3 on two", "1 on three", "1 CIRCLE"}},
               {"$!SHIFTXYMAPSTOBOTTOM [1]", {"3 on one", "1 on two", "2 on three", "2 CIRCLE"}},
               {"$!SHIFTXYMAPSTOTOP [2-3]", {"3 on one", "1 on two", "2 on three", "2 CIRCLE"}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Shift);
    const std::string layout = LayoutAfter(
        "$!READDATASET '\"three.dat\"'\n"
        "$!FRAMEMODE = XY\n"
        "$!ATTACHTEXT XYPOS {X = 10 Y = 10} ZONE = 1 ATTACHTOZONE = YES TEXT = 'on one'\n"
        "$!ATTACHTEXT XYPOS {X = 10 Y = 20} ZONE = 2 ATTACHTOZONE = YES TEXT = 'on two'\n"
        "$!ATTACHTEXT XYPOS {X = 10 Y = 30} ZONE = 3 ATTACHTOZONE = YES TEXT = 'on three'\n"
        "$!ATTACHGEOM GEOMTYPE = CIRCLE ZONE = 3 ATTACHTOZONE = YES RAWDATA\n1\n" +
        std::string(c.Shift) + "\n");
    EXPECT_EQ(AttachedZones(layout), c.Records) << layout;
  }
}

} // namespace
