// Tick labels of 2D and XY axes, in EPS exports of one batch run, with the
// axis placed anywhere from outside the grid area over its edge and its
// inside to beyond its far edge: whatever the room the labels have on
// their side, no label covers an axis line or a tick mark of any axis, no
// two labels overlap, and each label drawn stands by a tick of its axis.
// The sweep takes every tick direction, labels and ticks on one side and
// on all sides, the factory label size and large labels, and data near 0 and at
// map coordinates, for the X and the Y axis of both modes; in EPS and on
// the screen. A second sweep takes every frame kind at the view it opens
// with and after a fit, over data whose labels are one to twelve
// characters wide.
#include "BuiltPrograms.h"
#include "LabelGeometry.h"
#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Named, so that its helpers meet no others in a unity build.
namespace axislabelroomtest {

constexpr std::chrono::seconds RunLimit{300};

struct Mode_s {
  const char *Name;
  const char *Mode;   // the frame mode's keyword
  const char *Axes;   // the axis command of AxisStyleLines
  const char *Number; // after XDETAIL and YDETAIL: the axis number
};
const Mode_s Modes[] = {{"2D", "TWOD", "TWODAXIS", ""}, {"XY", "XY", "XYAXIS", " 1"}};

// Where the moved axis lies (percent of the frame across it); its grid
// area reaches from 2 % to 90 % (X axis) or 98 % (Y axis) across it.
const double Positions[] = {0, 2, 3, 4, 6, 15, 16, 20, 50, 100};
const char *const TickDirections[] = {"IN", "OUT", "CENTERED"};

struct Data_s {
  const char *Name;
  double X0, Y0, Span;
};
const Data_s Datas[] = {{"near 0", 0, 0, 1}, {"at map coordinates", 500000, 4500000, 1000}};
const double LabelHeights[] = {3, 5}; // the factory's, and large

// A grid of 3 x 3 points over X0..X0 + Span x Y0..Y0 + Span.
std::string GridData(const Data_s &D) {
  std::string text = "VARIABLES = \"X\", \"Y\"\nZONE I=3, J=3, F=POINT\n";
  char line[96];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      std::snprintf(line, sizeof line, "%.17g %.17g\n", D.X0 + D.Span / 2 * i,
                    D.Y0 + D.Span / 2 * j);
      text += line;
    }
  return text;
}

// The tick labels of the X axis (set in its font) among Texts, joined by
// spaces.
std::string MovedAxisLabels(const std::vector<epstexts::Text_s> &Texts) {
  std::string found;
  for (const epstexts::Text_s &t : Texts)
    if (t.Font == labelgeometry::AxisStyles[0].Eps)
      found += (found.empty() ? "" : " ") + t.Text;
  return found;
}

class AxisLabelRoom : public zynaristest::BatchFolderTest {
protected:
  AxisLabelRoom() : BatchFolderTest("zyn_axislabelroom") {}
};

TEST_F(AxisLabelRoom, LabelsCoverNoLineNoTickAndNoOtherLabel) {
  for (size_t d = 0; d < std::size(Datas); ++d)
    std::ofstream(Root / ("grid" + std::to_string(d) + ".dat")) << GridData(Datas[d]);
  std::vector<std::string> names;
  std::vector<size_t> onScreen; // the rows also drawn on the screen
  // The rows whose moved axis lies under the frame's header bar (the X axis
  // at the frame's top edge) with ticks OUT: the bar hides its line and
  // ticks, its labels have no tick to stand by and are left out, in EPS and
  // on the screen. Ticks IN reach out of the bar, and their labels stand by
  // the part drawn (the checks above see to it); labels on all sides are
  // repeated at the grid area's far edge, by ticks that are drawn.
  std::vector<bool> underTheBar;
  std::string macro = "#!MC 750\n", screen = "#!MC 750\n";
  const auto screenTexts = [](const std::string &Command) {
    return "$!ADDONCOMMAND ADDONID = 'ScreenTexts' COMMAND = '" + Command + "'\n";
  };
  for (const Mode_s &m : Modes)
    for (const char *letter : {"X", "Y"})
      for (size_t p = 0; p < std::size(Positions); ++p)
        for (size_t t = 0; t < std::size(TickDirections); ++t)
          for (const char *allSides : {"NO", "YES"}) {
            // Data and label size take turns, so that each meets every
            // position and tick direction.
            const size_t turn = p + t + (allSides[0] == 'Y' ? 1 : 0);
            const Data_s &data = Datas[turn % 2];
            const double height = LabelHeights[turn / 2 % 2];
            const bool x = letter[0] == 'X';
            const char *other = x ? "Y" : "X";
            const std::string detail = std::string("$!") + m.Axes + " ";
            char lines[2048];
            // The other axis lies at the near edge of the grid area, where
            // the moved one crosses it. Labels on all sides go with ticks on
            // all sides: without them the far edge's labels have no tick to
            // stand by that the check could find.
            std::snprintf(
                lines, sizeof lines,
                "%sGRIDAREA {EXTENTS {X1 = %d Y1 = %d X2 = 98 Y2 = 90}}\n"
                "%sGRIDAREA {DRAWBORDER = YES LABELSALLSIDES = %s TICKSALLSIDES = %s}\n"
                "$!VIEW FIT\n"
                "%s%sDETAIL%s {AXISPOSITION = %g}\n%s%sDETAIL%s {AXISPOSITION = %d}\n"
                "%s%sDETAIL%s {TICKDIRECTION = %s}\n%s%sDETAIL%s {TICKDIRECTION = %s}\n"
                "%s%sDETAIL%s {TICKLABEL {TEXTSHAPE {HEIGHT = %g}}}\n"
                "%s%sDETAIL%s {TICKLABEL {TEXTSHAPE {HEIGHT = %g}}}\n",
                detail.c_str(), x ? 15 : 2, x ? 2 : 15, detail.c_str(), allSides, allSides,
                detail.c_str(),
                letter, m.Number, Positions[p], detail.c_str(), other, m.Number, 15,
                detail.c_str(), letter, m.Number, TickDirections[t], detail.c_str(), other,
                m.Number, TickDirections[t], detail.c_str(), letter, m.Number, height,
                detail.c_str(), other, m.Number, height);
            const std::string name = "room-" + std::to_string(names.size());
            std::string plot = "$!NEWLAYOUT\n$!READDATASET '\"grid" + std::to_string(turn % 2) +
                               ".dat\"'\n$!FRAMEMODE = " + m.Mode + "\n";
            if (m.Mode == std::string("TWOD"))
              plot += "$!TWODAXIS AXISMODE = INDEPENDENT\n";
            plot += labelgeometry::AxisStyleLines(m.Axes) + lines;
            macro += plot +
                     "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
                     "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                     "$!EXPORTSETUP EXPORTFNAME = '" +
                     name + ".eps'\n$!EXPORT\n";
            // The screen draws through the same layout as the export: it is
            // looked at with the ticks that push the labels furthest out
            // (OUT), which keeps the headless run short.
            if (TickDirections[t] == std::string("OUT")) {
              screen += plot + screenTexts("start") + "$!REDRAWALL\n" +
                        screenTexts("write " + name + ".txt");
              onScreen.push_back(names.size());
            }
            char what[160];
            std::snprintf(what, sizeof what,
                          "%s, the %s axis at %g %%, ticks %s, labels on all sides %s, %s, "
                          "labels %g %% high",
                          m.Name, letter, Positions[p], TickDirections[t], allSides, data.Name,
                          height);
            names.push_back(what);
            underTheBar.push_back(x && Positions[p] == 100 && allSides[0] == 'N' &&
                                  TickDirections[t] == std::string("OUT"));
          }
  ASSERT_EQ(RunBatch("room.mcr", macro, RunLimit), 0) << BatchLog();
  // The screen as it drew them: the texts and lines logged by the add-on
  // ScreenTexts in a headless run.
  std::ofstream(Root / "screen.mcr") << screen << "$!QUIT\n";
  ASSERT_EQ(testsupport::RunChild({zynaristest::BuildDir() + "/bin/zynaris", "-loadaddon",
                                   ZYN_SCREENTEXT_PROBE, "-p", "screen.mcr"},
                                  {.WorkingDirectory = Root.string(),
                                   .Set = {"PLATFORM_DISPLAY=headless"}},
                                  RunLimit),
            0);
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string name = "room-" + std::to_string(n);
    const std::string eps = testsupport::ReadFile((Root / (name + ".eps")).string());
    EXPECT_FALSE(labelgeometry::TickLabels(epstexts::ReadTexts(eps), 0).empty()) << names[n];
    for (const std::string &fault : labelgeometry::Misplaced(eps, true, 4, 1.25))
      ADD_FAILURE() << names[n] << ": " << fault;
    for (const std::string &fault : labelgeometry::LabelsOverTicks(eps, 4))
      ADD_FAILURE() << names[n] << ": " << fault;
    if (underTheBar[n]) {
      EXPECT_EQ(MovedAxisLabels(epstexts::ReadTexts(eps)), "") << names[n];
    }
  }
  ASSERT_FALSE(onScreen.empty());
  for (size_t n : onScreen) {
    const std::string name = "room-" + std::to_string(n);
    const labelgeometry::ScreenDrawing_s drawn =
        labelgeometry::ReadScreenLog(testsupport::ReadFile((Root / (name + ".txt")).string()));
    EXPECT_FALSE(labelgeometry::TickLabels(drawn.Texts, 0).empty())
        << names[n] << ": no label logged on the screen";
    for (const std::string &fault :
         labelgeometry::MisplacedTexts(drawn.Texts, drawn.Segments, true, 4, 1.25, ""))
      ADD_FAILURE() << names[n] << " on the screen: " << fault;
    for (const std::string &fault : labelgeometry::LabelsOverTicks(drawn.Texts, drawn.Segments, 4))
      ADD_FAILURE() << names[n] << " on the screen: " << fault;
    if (underTheBar[n]) {
      EXPECT_EQ(MovedAxisLabels(drawn.Texts), "") << names[n] << " on the screen";
    }
  }
}

// Axes crossing at the middle of the grid area, where the centred title of
// each would stand on the other's line and ticks: the titles move along
// their axes clear of them, in both modes and every tick direction.
TEST_F(AxisLabelRoom, CentredTitlesStandClearOfTheAxisAcross) {
  std::ofstream(Root / "grid.dat") << GridData(Datas[1]);
  std::vector<std::string> names;
  std::string macro = "#!MC 750\n";
  for (const Mode_s &m : Modes)
    for (const char *ticks : TickDirections) {
      const std::string name = "title-" + std::to_string(names.size());
      macro += std::string("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = ") + m.Mode +
               "\n" + (m.Mode == std::string("TWOD") ? "$!TWODAXIS AXISMODE = INDEPENDENT\n" : "") +
               labelgeometry::AxisStyleLines(m.Axes);
      const std::string detail = std::string("$!") + m.Axes + " ";
      macro += detail + "GRIDAREA {EXTENTS {X1 = 10 Y1 = 10 X2 = 90 Y2 = 90}}\n$!VIEW FIT\n";
      for (const char *letter : {"X", "Y"})
        macro += detail + letter + "DETAIL" + m.Number + " {AXISPOSITION = 50}\n" + detail +
                 letter + "DETAIL" + m.Number + " {TICKDIRECTION = " + ticks + "}\n";
      macro += "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORTSETUP EXPORTFNAME = '" +
               name + ".eps'\n$!EXPORT\n";
      names.push_back(std::string(m.Name) + ", ticks " + ticks);
    }
  ASSERT_EQ(RunBatch("title.mcr", macro, RunLimit), 0) << BatchLog();
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string eps =
        testsupport::ReadFile((Root / ("title-" + std::to_string(n) + ".eps")).string());
    size_t titles = 0;
    for (const epstexts::Text_s &t : epstexts::ReadTexts(eps))
      titles += t.Font == "fhb" && (t.Text == "X" || t.Text == "Y");
    EXPECT_EQ(titles, 2u) << names[n];
    for (const std::string &fault : labelgeometry::Misplaced(eps, true, 4, 1.25, "fhb"))
      ADD_FAILURE() << names[n] << ": " << fault;
    for (const std::string &fault : labelgeometry::LabelsOverTicks(eps, 4))
      ADD_FAILURE() << names[n] << ": " << fault;
  }
}

// Axes on the frame's edge whose labels a negative offset turns inside:
// the title, which has no room outside, stands beyond the labels, neither
// on the axis line nor cut by the frame nor touching a label, in both
// modes and with ticks in and out.
TEST_F(AxisLabelRoom, TitlesOfAxesAtTheFramesEdgeWithLabelsTurnedInside) {
  std::ofstream(Root / "grid.dat") << GridData(Datas[0]);
  std::vector<std::string> names;
  std::string macro = "#!MC 750\n";
  for (const Mode_s &m : Modes)
    for (const char *ticks : {"IN", "OUT"}) {
      const std::string name = "inside-" + std::to_string(names.size());
      macro += std::string("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = ") + m.Mode +
               "\n" + (m.Mode == std::string("TWOD") ? "$!TWODAXIS AXISMODE = INDEPENDENT\n" : "") +
               labelgeometry::AxisStyleLines(m.Axes);
      const std::string detail = std::string("$!") + m.Axes + " ";
      macro += detail + "GRIDAREA {EXTENTS {X1 = 0 Y1 = 0 X2 = 95 Y2 = 90}}\n$!VIEW FIT\n";
      for (const char *letter : {"X", "Y"})
        macro += detail + letter + "DETAIL" + m.Number + " {AXISPOSITION = 0}\n" + detail + letter +
                 "DETAIL" + m.Number + " {TICKLABEL {OFFSET = -2}}\n" + detail + letter + "DETAIL" +
                 m.Number + " {TICKDIRECTION = " + ticks + "}\n";
      macro += "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORTSETUP EXPORTFNAME = '" +
               name + ".eps'\n$!EXPORT\n";
      names.push_back(std::string(m.Name) + ", ticks " + ticks);
    }
  ASSERT_EQ(RunBatch("inside.mcr", macro, RunLimit), 0) << BatchLog();
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string eps =
        testsupport::ReadFile((Root / ("inside-" + std::to_string(n) + ".eps")).string());
    size_t titles = 0;
    for (const epstexts::Text_s &t : epstexts::ReadTexts(eps))
      if (t.Font == "fhb" && (t.Text == "X" || t.Text == "Y")) {
        titles++;
        EXPECT_LE(epstexts::Overhang(t), 0.02) << names[n] << ": the title " << t.Text << " is cut";
      }
    EXPECT_EQ(titles, 2u) << names[n];
    for (const std::string &fault : labelgeometry::Misplaced(eps, true, 4, 1.25, "fhb"))
      ADD_FAILURE() << names[n] << ": " << fault;
  }
}

// The X axis moved up through the band under the frame's header bar, which
// hides what the plot draws under it: no tick label and no title is cut by
// the bar (each lies inside the clip it is drawn in), with and without a
// title, ticks IN and OUT, in both modes.
TEST_F(AxisLabelRoom, LabelsUnderTheHeaderBarAreNotCutByIt) {
  std::ofstream(Root / "grid.dat") << GridData(Datas[0]);
  std::vector<std::string> names;
  std::string macro = "#!MC 750\n";
  for (const Mode_s &m : Modes)
    for (const char *title : {"", "NONE"})
      for (const char *ticks : {"IN", "OUT"})
        for (double position = 90; position <= 100; position += 0.5) {
          const std::string detail = std::string("$!") + m.Axes + " XDETAIL" + m.Number + " ";
          char at[32];
          std::snprintf(at, sizeof at, "%g", position);
          macro += std::string("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = ") +
                   m.Mode + "\n" +
                   (m.Mode == std::string("TWOD") ? "$!TWODAXIS AXISMODE = INDEPENDENT\n" : "") +
                   labelgeometry::AxisStyleLines(m.Axes) + "$!" + m.Axes +
                   " GRIDAREA {EXTENTS {X1 = 15 Y1 = 2 X2 = 98 Y2 = 90}}\n$!VIEW FIT\n" + detail +
                   "{AXISPOSITION = " + at + "}\n" + detail +
                   "{TICKDIRECTION = " + ticks + "}\n";
          if (*title)
            macro += detail + "{TITLE {TITLEMODE = " + title + "}}\n";
          const std::string name = "bar-" + std::to_string(names.size());
          macro += "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
                   "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                   "$!EXPORTSETUP EXPORTFNAME = '" +
                   name + ".eps'\n$!EXPORT\n";
          names.push_back(std::string(m.Name) + ", the X axis at " + at +
                          " %, ticks " + ticks + (*title ? ", no title" : ""));
        }
  ASSERT_EQ(RunBatch("bar.mcr", macro, RunLimit), 0) << BatchLog();
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string eps =
        testsupport::ReadFile((Root / ("bar-" + std::to_string(n) + ".eps")).string());
    for (const epstexts::Text_s &t : epstexts::ReadTexts(eps))
      if (t.Font == labelgeometry::AxisStyles[0].Eps || t.Font == "fhb") {
        EXPECT_LE(epstexts::Overhang(t), 0.02) << names[n] << ": \"" << t.Text << "\" is cut";
      }
  }
}

// ---- Every frame kind, opened and fitted -------------------------------------------

// Data of 3 x 3 x 3 points over X0..X0 + SX, Y0..Y0 + SY, Z0..Z0 + SZ;
// with Surface, a second zone of 3 x 3 points half SZ above them.
struct Box_s {
  const char *Name;
  double X0, SX, Y0, SY, Z0, SZ;
  bool Surface = false;
};
const Box_s Boxes[] = {
    {"near 0", 0, 1, 0, 1, 0, 1},
    {"at map coordinates", 500000, 1000, 4500000, 1000, 0, 100},
    {"elevations 1000 to 1500 at map coordinates", 500000, 1000, 4500000, 1000, 1000, 500},
    {"depths -1500 to -1000 at map coordinates", 500000, 1000, 4500000, 1000, -1500, 500},
    {"negative values", -30000, 20000, -25000, 20000, -50000, 20000},
    {"Z from 0 to 50000 near 0", 0, 1, 0, 1, 0, 50000},
    {"Z spanning 0.001 at map coordinates", 500000, 1000, 4500000, 1000, 1000, 0.001},
    {"Z from 0 to 0.001 at map coordinates", 500000, 1000, 4500000, 1000, 0, 0.001},
    {"spans of 1e-5 beside 1e6", 0, 1e-5, 0, 1e6, 0, 1},
    {"X to 1e6 beside Y from 2e5 to 8e5", 0, 1e6, 2e5, 6e5, 0, 1},
    {"X from 1e6 to 5e6 beside Y from 2.5e6 to 6.5e6", 1e6, 4e6, 2.5e6, 4e6, 0, 1},
    {"a volume and a surface above it at map coordinates", 500000, 1000, 4500000, 1000, 1000, 500,
     true},
    {"spans of 1e-5", 0, 1e-5, 0, 1e-5, 0, 1e-5},
    {"spans of 1e6", 0, 1e6, 0, 1e6, 0, 1e6},
    {"spans of 1e12", 0, 1e12, 0, 1e12, 0, 1e12},
    {"labels of twelve characters across X and Y", 4500000, 0.001, 4500000, 0.001, 0, 0.001},
    {"labels of twelve characters along Z and of one along Y", 0, 1, 0, 5, 4500000, 0.001},
};

std::string BoxData(const Box_s &B) {
  std::string text = "VARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=3, J=3, K=3, F=POINT "
                     "DT=(DOUBLE DOUBLE DOUBLE)\n";
  char line[128];
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", B.X0 + B.SX / 2 * i,
                      B.Y0 + B.SY / 2 * j, B.Z0 + B.SZ / 2 * k);
        text += line;
      }
  if (B.Surface) {
    text += "ZONE I=3, J=3, K=1, F=POINT DT=(DOUBLE DOUBLE DOUBLE)\n";
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", B.X0 + B.SX / 2 * i,
                      B.Y0 + B.SY / 2 * j, B.Z0 + 1.5 * B.SZ);
        text += line;
      }
  }
  return text;
}

struct Kind_s {
  const char *Name;
  const char *Mode, *Axes;
  size_t LabelledAxes;
};
const Kind_s Kinds[] = {
    {"2D", "TWOD", "TWODAXIS", 2}, {"XY", "XY", "XYAXIS", 2}, {"3D", "THREED", "THREEDAXIS", 3}};

// What is wrong with the tick labels of one picture: an axis with fewer
// than two, a label cut by the frame (Cut: how far a text reaches past it,
// in its sizes), a label in the exponent form where "%G" writes digits.
std::vector<std::string>
AxisLabelFaults(const std::vector<epstexts::Text_s> &Texts, size_t Axes,
                const std::function<double(const epstexts::Text_s &)> &Cut) {
  std::vector<std::string> faults;
  size_t perAxis[std::size(labelgeometry::AxisStyles)] = {};
  for (const labelgeometry::Label_s &l : labelgeometry::TickLabels(Texts, 0))
    perAxis[l.Axis]++;
  for (size_t a = 0; a < Axes; ++a)
    if (perAxis[a] < 2)
      faults.push_back(std::string("the ") + labelgeometry::AxisStyles[a].Letter + " axis shows " +
                       std::to_string(perAxis[a]) + " labels");
  for (const epstexts::Text_s &t : Texts)
    for (const labelgeometry::AxisStyle_s &a : labelgeometry::AxisStyles)
      if (t.Font == a.Eps && Cut(t) > 0.02)
        faults.push_back("\"" + t.Text + "\" is cut by the frame");
  // A label in the exponent form is one that "%G" writes so too.
  for (const labelgeometry::Label_s &l : labelgeometry::TickLabels(Texts, 0)) {
    double value = 0;
    char printed[64];
    if (l.Text.find('E') != std::string::npos && epstexts::AsNumber(l.Text, &value) &&
        std::snprintf(printed, sizeof printed, "%G", value) > 0 &&
        std::string(printed).find('E') == std::string::npos)
      faults.push_back("\"" + l.Text + "\" where \"%G\" writes " + printed);
  }
  return faults;
}

// The macro lines that give the tick labels of each axis of Mode the
// colour the raster's check tells them by (labelgeometry::LabelColors).
std::string LabelColourLines(const std::string &Mode) {
  std::string lines;
  const char *letters[] = {"X", "Y", "Z"};
  for (int n = 1; n <= (Mode == "XYAXIS" ? 5 : 1); ++n)
    for (int k = 0; k < (Mode == "THREEDAXIS" ? 3 : 2); ++k)
      lines += "$!" + Mode + " " + letters[k] + "DETAIL" +
               (Mode == "XYAXIS" ? " " + std::to_string(n) : "") +
               " {TICKLABEL {COLOR = " + labelgeometry::LabelColors[k].Name + "}}\n";
  return lines;
}

// The labels of each axis in a raster picture: the groups of pixels of its
// label colour, those within 6 pixels of each other taken as one (the
// characters of a wide font may count apart: a count of what is drawn,
// not of numbers).
std::vector<size_t> RasterLabelCounts(const gdi::Surface &P) {
  std::vector<size_t> counts(3, 0);
  const int w = P.Width(), h = P.Height();
  std::vector<int> colour(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      colour[size_t(y) * w + x] = labelgeometry::ColorOf(P, x, y, labelgeometry::LabelColors);
  std::vector<bool> seen(size_t(w) * h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = colour[size_t(y) * w + x];
      if (k < 0 || seen[size_t(y) * w + x])
        continue;
      counts[size_t(k)]++;
      std::deque<std::pair<int, int>> queue{{x, y}};
      seen[size_t(y) * w + x] = true;
      while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        for (int dy = -6; dy <= 6; ++dy)
          for (int dx = -6; dx <= 6; ++dx) {
            const int qx = px + dx, qy = py + dy;
            if (qx < 0 || qy < 0 || qx >= w || qy >= h)
              continue;
            const size_t i = size_t(qy) * w + qx;
            if (colour[i] == k && !seen[i]) {
              seen[i] = true;
              queue.push_back({qx, qy});
            }
          }
      }
    }
  return counts;
}

TEST_F(AxisLabelRoom, EveryAxisIsLabelledAtTheViewItOpensWithAndAfterAFit) {
  for (size_t b = 0; b < std::size(Boxes); ++b)
    std::ofstream(Root / ("box" + std::to_string(b) + ".dat")) << BoxData(Boxes[b]);
  const auto screenTexts = [](const std::string &Command) {
    return "$!ADDONCOMMAND ADDONID = 'ScreenTexts' COMMAND = '" + Command + "'\n";
  };
  // One run draws every picture on the screen (logged by ScreenTexts) and
  // exports it as EPS and as a raster.
  std::string macro = "#!MC 750\n$!EXPORTSETUP PALETTE = COLOR\n"
                      "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n";
  std::vector<std::string> names;
  std::vector<size_t> axes;
  // 3D frames also seen from the side (ticks and labels of the Y axis at
  // the frame's right edge, the X axis' across the bottom).
  const char *const sideView = "$!GLOBALTHREED PSIANGLE = 80 THETAANGLE = 170\n";
  for (const Kind_s &k : Kinds)
    for (size_t b = 0; b < std::size(Boxes); ++b)
      for (const char *fit : {"", "$!VIEW FIT\n"})
        for (const char *view : {"", sideView}) {
          if (*view && std::string(k.Mode) != "THREED")
            continue;
          const std::string name = "kind-" + std::to_string(names.size());
          macro += "$!NEWLAYOUT\n$!READDATASET '\"box" + std::to_string(b) +
                   ".dat\"'\n$!FRAMEMODE = " + k.Mode + "\n" +
                   labelgeometry::AxisStyleLines(k.Axes) + LabelColourLines(k.Axes) + view + fit +
                   screenTexts("start") + "$!REDRAWALL\n" + screenTexts("write " + name + ".txt") +
                   "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP EXPORTFNAME = '" + name +
                   ".eps'\n$!EXPORT\n$!EXPORTSETUP EXPORTFORMAT = TIFF\n"
                   "$!EXPORTSETUP EXPORTFNAME = '" +
                   name + ".tif'\n$!EXPORT\n";
          names.push_back(std::string(k.Name) + ", " + Boxes[b].Name +
                          (*view ? ", seen from the side" : "") +
                          (*fit ? ", after a fit" : ", as opened"));
          axes.push_back(k.LabelledAxes);
        }
  std::ofstream(Root / "kinds.mcr") << macro << "$!QUIT\n";
  ASSERT_EQ(testsupport::RunChild(
                {zynaristest::BuildDir() + "/bin/zynaris", "-loadaddon", ZYN_SCREENTEXT_PROBE, "-p",
                 "kinds.mcr"},
                {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}},
                RunLimit),
            0);
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string name = "kind-" + std::to_string(n);
    const std::string eps = testsupport::ReadFile((Root / (name + ".eps")).string());
    const std::vector<epstexts::Text_s> texts = epstexts::ReadTexts(eps);
    for (const std::string &fault : AxisLabelFaults(
             texts, axes[n], [](const epstexts::Text_s &T) { return epstexts::Overhang(T); }))
      ADD_FAILURE() << names[n] << ": " << fault;
    for (const std::string &fault : labelgeometry::Misplaced(eps, true, 4, 1.25))
      ADD_FAILURE() << names[n] << ": " << fault;
    // On the screen the frame is the box of every line drawn (its border
    // among them).
    const labelgeometry::ScreenDrawing_s drawn =
        labelgeometry::ReadScreenLog(testsupport::ReadFile((Root / (name + ".txt")).string()));
    epstexts::Rect_s frame{1e300, 1e300, -1e300, -1e300};
    for (const labelgeometry::Segment_s &s : drawn.Segments) {
      frame.X1 = std::min({frame.X1, s.X1, s.X2}), frame.X2 = std::max({frame.X2, s.X1, s.X2});
      frame.Y1 = std::min({frame.Y1, s.Y1, s.Y2}), frame.Y2 = std::max({frame.Y2, s.Y1, s.Y2});
    }
    for (const std::string &fault :
         AxisLabelFaults(drawn.Texts, axes[n], [&](const epstexts::Text_s &T) {
           epstexts::Text_s clipped = T;
           clipped.Clip = frame;
           return epstexts::Overhang(clipped);
         }))
      ADD_FAILURE() << names[n] << " on the screen: " << fault;
    for (const std::string &fault :
         labelgeometry::MisplacedTexts(drawn.Texts, drawn.Segments, true, 4, 1.25, ""))
      ADD_FAILURE() << names[n] << " on the screen: " << fault;
    // The raster export, each axis' labels in a colour of their own.
    const std::optional<gdi::Surface> raster = plottest::ReadPaletteTiff(Root / (name + ".tif"));
    ASSERT_TRUE(raster.has_value()) << names[n];
    const std::vector<size_t> counts = RasterLabelCounts(*raster);
    for (size_t a = 0; a < axes[n]; ++a)
      EXPECT_GE(counts[a], 2u) << names[n] << " in the raster: labels of the "
                               << labelgeometry::AxisStyles[a].Letter << " axis";
    // Labels of two axes do not touch (where each stands against its ticks
    // the EPS has shown: the raster is drawn by the same placement).
    for (const std::string &fault : labelgeometry::ScreenMisplaced(*raster))
      if (fault.find(" touches ") != std::string::npos)
        ADD_FAILURE() << names[n] << " in the raster: " << fault;
  }
}

} // namespace axislabelroomtest
