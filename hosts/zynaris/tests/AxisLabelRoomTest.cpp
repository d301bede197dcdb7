// Tick labels of a 2D or XY axis that lies so near the frame's edge that
// its labels have too little room on their side, in EPS exports of a batch
// run: whatever the room, no label covers the axis line or its ticks, and
// each stands by a tick of its axis. The axis is placed at every position
// from the frame's edge to where its labels fit, for the X and the Y axis
// of both modes, with labels long (map coordinates) and large.
#include "BuiltPrograms.h"
#include "LabelGeometry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Named, so that its helpers meet no others in a unity build.
namespace axislabelroomtest {

constexpr std::chrono::seconds RunLimit{180};

struct Mode_s {
  const char *Name;
  const char *Macro; // the plot, without its axes' places
  const char *Axes;  // the axis command of AxisStyleLines
  const char *Detail; // an axis' detail: "XDETAIL" then the axis number
};
const Mode_s Modes[] = {
    {"2D",
     "$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n",
     "TWODAXIS", ""},
    {"XY", "$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = XY\n", "XYAXIS", " 1"},
};

// A grid of 3 x 3 points over 500000..501000 x 4500000..4501000.
std::string MapData() {
  std::string text = "VARIABLES = \"X\", \"Y\"\nZONE I=3, J=3, F=POINT\n";
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      text += std::to_string(500000 + 500 * i) + " " + std::to_string(4500000 + 500 * j) + "\n";
  return text;
}

class AxisLabelRoom : public zynaristest::BatchFolderTest {
protected:
  AxisLabelRoom() : BatchFolderTest("zyn_axislabelroom") {}
};

TEST_F(AxisLabelRoom, LabelsShortOfRoomCoverNoAxisLine) {
  std::ofstream(Root / "map.dat") << MapData();
  const double positions[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 28};
  std::vector<std::string> names;
  std::string macro = "#!MC 750\n";
  for (const Mode_s &m : Modes)
    for (const char *letter : {"X", "Y"})
      for (double p : positions) {
        char place[1024];
        // The grid area reaches from 2 % of the frame across the axis
        // placed at p percent, whose labels are five percent high; the
        // other axis, which it may cross, is hidden.
        const bool x = letter[0] == 'X';
        std::snprintf(place, sizeof place,
                      "$!%s GRIDAREA {EXTENTS {X1 = %d Y1 = %d X2 = 98 Y2 = 90}}\n$!VIEW FIT\n"
                      "$!%s %sDETAIL%s {AXISPOSITION = %g}\n"
                      "$!%s %sDETAIL%s {SHOWAXIS = NO}\n"
                      "$!%s %sDETAIL%s {TICKLABEL {TEXTSHAPE {HEIGHT = 5}}}\n",
                      m.Axes, x ? 15 : 2, x ? 2 : 15, m.Axes, letter, m.Detail, p, m.Axes,
                      x ? "Y" : "X", m.Detail, m.Axes, letter, m.Detail);
        const std::string name = "room-" + std::to_string(names.size());
        macro += std::string("$!NEWLAYOUT\n") + m.Macro + labelgeometry::AxisStyleLines(m.Axes) +
                 place +
                 "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
                 "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                 "$!EXPORTSETUP EXPORTFNAME = '" +
                 name + ".eps'\n$!EXPORT\n";
        char what[96];
        std::snprintf(what, sizeof what, "%s, the %s axis at %g %%", m.Name, letter, p);
        names.push_back(what);
      }
  ASSERT_EQ(RunBatch("room.mcr", macro, RunLimit), 0) << BatchLog();
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string eps =
        testsupport::ReadFile((Root / ("room-" + std::to_string(n) + ".eps")).string());
    EXPECT_FALSE(labelgeometry::TickLabels(epstexts::ReadTexts(eps), 0).empty()) << names[n];
    for (const std::string &fault : labelgeometry::Misplaced(eps, true, 4, 1.25))
      ADD_FAILURE() << names[n] << ": " << fault;
  }
}

} // namespace axislabelroomtest
