// Where tick labels stand, in EPS exports of batch runs: 3D labels at the
// frame's edge (magnified, turned, twisted, in perspective, near 0 and at
// map coordinates) stand at their ticks or are left out, never over each
// other, an axis line or another axis' labels; the labels of a 2D plot at
// map coordinates stay apart at the grid area's corner; a 3D fit after the
// data moved far away or grew a thousandfold shows them in a labelled box;
// and a plot whose narrow axis spans map coordinates (the plume plots'
// axes) labels enough ticks to be read.
#include "ExportedPictures.h"
#include "LabelGeometry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Named, so that its helpers meet no others in a unity build.
namespace ticklabeltest {

constexpr std::chrono::seconds RunLimit{180};

// A cube from (X, Y, 0) to (X + E, Y + E, E), as a data file.
std::string CubeData(double X, double Y, double E) {
  std::string text = "TITLE = \"Cube\"\nVARIABLES = \"X\", \"Y\", \"Z\"\n"
                     "ZONE T=\"Cube\", I=2, J=2, K=2, F=POINT DT=(DOUBLE DOUBLE DOUBLE)\n";
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        char line[128];
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", X + i * E, Y + j * E, k * E);
        text += line;
      }
  return text;
}

// A volume of 9 x 5 x 5 points over 0..2 x 0..1 x 0..1 whose fourth
// variable, X + Y + Z, gives iso-surfaces at 1, 2 and 3.
std::string VolumeData() {
  std::string text = "TITLE = \"Volume\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"T\"\n"
                     "ZONE T=\"Volume\", I=9, J=5, K=5, F=POINT\n";
  for (int k = 0; k < 5; ++k)
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 9; ++i) {
        char line[128];
        const double x = i * 0.25, y = j * 0.25, z = k * 0.25;
        std::snprintf(line, sizeof line, "%g %g %g %g\n", x, y, z, x + y + z);
        text += line;
      }
  return text;
}

class TickLabelPlacement : public zynaristest::ExportedPictureTest {
protected:
  TickLabelPlacement() : ExportedPictureTest("zyn_ticklabels") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ExportedPictureTest::SetUp());
    std::ofstream(Root / "near.dat") << CubeData(0, 0, 1000);
    std::ofstream(Root / "map.dat") << CubeData(500000, 4500000, 1000);
    std::ofstream(Root / "volume.dat") << VolumeData();
  }

  // One batch run of the plots, each exported as Name-n.eps; their texts.
  std::vector<std::string> EpsExports(const std::string &Name,
                                      const std::vector<std::string> &Plots) {
    std::string macro = "#!MC 750\n";
    for (size_t n = 0; n < Plots.size(); ++n)
      macro += "$!NEWLAYOUT\n" + Plots[n] +
               "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORTSETUP EXPORTFNAME = '" +
               Name + "-" + std::to_string(n) + ".eps'\n$!EXPORT\n";
    std::vector<std::string> out;
    EXPECT_EQ(RunBatch(Name + ".mcr", macro, RunLimit), 0) << BatchLog();
    for (size_t n = 0; n < Plots.size(); ++n)
      out.push_back(
          testsupport::ReadFile((Root / (Name + "-" + std::to_string(n) + ".eps")).string()));
    return out;
  }
};

struct View_s {
  const char *Name;
  const char *Macro;
  bool Labelled; // some tick of the box lies in the frame
};

// The cube near 0 and at map coordinates, and the iso-surfaces of a volume
// in perspective, seen so that the box reaches the frame's edge.
const char *const Cube = "$!READDATASET '\"near.dat\"'\n$!FRAMEMODE = THREED\n";
const char *const MapCube = "$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = THREED\n";
const char *const IsoSurfaces =
    "$!READDATASET '\"volume.dat\"'\n$!FRAMEMODE = THREED\n"
    "$!FIELD [1] IJKMODE {CELLTYPE = VOLUME}\n$!GLOBALCONTOUR VAR = 4\n"
    "$!CONTOURLEVELS NEW\n  RAWDATA\n3\n1\n2\n3\n$!CREATEISOZONES\n"
    "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
    "$!FIELD [1] CONTOUR {SHOW = NO}\n$!FIELD [2] CONTOUR {CONTOURTYPE = FLOOD}\n";

// The orientation axis where it stands by default, in a colour of its own.
const char *const OrientationAxis = "$!THREEDAXIS FRAMEAXIS {SHOW = YES COLOR = CUSTOM8}\n";
constexpr int OrientationAxisEpsColor = 216 + 15;

const View_s Views[] = {
    {"a cube magnified 1.4", "$!VIEW FIT\n$!VIEW SETMAGNIFICATION MAG = 1.4\n", true},
    {"a cube magnified 3", "$!VIEW FIT\n$!VIEW SETMAGNIFICATION MAG = 3\n", false},
    {"a cube turned and moved half out of the frame",
     "$!GLOBALTHREED PSIANGLE = 40 THETAANGLE = 70\n$!VIEW FIT\n"
     "$!VIEW TRANSLATE X = 40 Y = 0\n",
     true},
    {"a cube moved out of the frame", "$!VIEW FIT\n$!VIEW TRANSLATE X = 80 Y = 60\n", false},
    {"a cube twisted and moved",
     "$!GLOBALTHREED ALPHAANGLE = 35\n$!VIEW FIT\n$!VIEW TRANSLATE X = 25 Y = -25\n", true},
};

TEST_F(TickLabelPlacement, ThreeDLabelsAtTheFramesEdgeStandAtTheirTicksOrAreLeftOut) {
  std::vector<std::string> plots;
  std::vector<std::string> names;
  std::vector<bool> labelled;
  for (const char *data : {Cube, MapCube})
    for (const View_s &v : Views) {
      plots.push_back(std::string(data) + labelgeometry::AxisStyleLines("THREEDAXIS") +
                      OrientationAxis + v.Macro);
      names.push_back(std::string(v.Name) + (data == MapCube ? " at map coordinates" : " near 0"));
      labelled.push_back(v.Labelled);
    }
  plots.push_back(std::string(IsoSurfaces) + labelgeometry::AxisStyleLines("THREEDAXIS") +
                  OrientationAxis + "$!GLOBALTHREED DRAWINPERSPECTIVE = YES\n$!VIEW FIT\n"
                  "$!VIEW SETMAGNIFICATION MAG = 1.6\n");
  names.push_back("iso-surfaces in perspective, magnified 1.6");
  labelled.push_back(true);
  const std::vector<std::string> exports = EpsExports("threed", plots);
  ASSERT_EQ(exports.size(), plots.size());
  for (size_t n = 0; n < exports.size(); ++n) {
    if (labelled[n]) {
      EXPECT_FALSE(labelgeometry::TickLabels(epstexts::ReadTexts(exports[n]), 0).empty())
          << names[n] << ": no tick labels";
    }
    for (const std::string &fault : labelgeometry::Misplaced(exports[n], true, 4, 1.25))
      ADD_FAILURE() << names[n] << ": " << fault;
    // The orientation axis, drawn over the box, hides no label.
    const std::vector<labelgeometry::Segment_s> segments = labelgeometry::ReadSegments(exports[n]);
    for (const labelgeometry::Label_s &l :
         labelgeometry::TickLabels(epstexts::ReadTexts(exports[n]), 0.05))
      for (const labelgeometry::Segment_s &s : segments)
        if (s.Color == OrientationAxisEpsColor && labelgeometry::Crosses(l.Outline, s)) {
          ADD_FAILURE() << names[n] << ": the orientation axis covers \"" << l.Text << "\"";
          break;
        }
  }
}

// On the screen: the cube's views, each axis' lines and labels in colours
// of their own (labelgeometry::ScreenMisplaced).
TEST_F(TickLabelPlacement, ThreeDLabelsOnTheScreenStandApartAndNearTheirAxes) {
  const std::string style = labelgeometry::ScreenStyleLines();
  std::string macro = "#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = TIFF\n$!EXPORTSETUP PALETTE = COLOR\n";
  std::vector<std::string> names;
  for (const char *data : {Cube, MapCube})
    for (const View_s &v : Views) {
      const std::string file = "screen-" + std::to_string(names.size()) + ".tif";
      macro += "$!NEWLAYOUT\n" + std::string(data) + style + v.Macro +
               "$!REDRAWALL\n$!EXPORTSETUP EXPORTFNAME = '" + file + "'\n$!EXPORT\n";
      names.push_back(std::string(v.Name) + (data == MapCube ? " at map coordinates" : " near 0"));
    }
  std::ofstream(Root / "screen.mcr") << macro << "$!QUIT\n";
  ASSERT_EQ(testsupport::RunChild(
                {zynaristest::BuildDir() + "/bin/zynaris", "-p", "screen.mcr"},
                {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}},
                RunLimit),
            0);
  for (size_t n = 0; n < names.size(); ++n) {
    const std::optional<gdi::Surface> picture =
        plottest::ReadPaletteTiff(Root / ("screen-" + std::to_string(n) + ".tif"));
    ASSERT_TRUE(picture.has_value()) << names[n];
    for (const std::string &fault : labelgeometry::ScreenMisplaced(*picture))
      ADD_FAILURE() << names[n] << " on the screen: " << fault;
  }
}

// The views of the titles' check: those above, the cube in perspective
// turned and moved to the frame's edge, and turned and moved with its
// ticks pointing out (on the titles' side; with labels on all sides, ticks
// on several edges of an axis) and centred.
const View_s TitleViews[] = {
    {"a cube in perspective, turned and moved half out of the frame",
     "$!GLOBALTHREED DRAWINPERSPECTIVE = YES PSIANGLE = 40 THETAANGLE = 70\n$!VIEW FIT\n"
     "$!VIEW TRANSLATE X = 40 Y = 0\n",
     true},
    {"a cube turned and moved half out of the frame, ticks out",
     "$!THREEDAXIS XDETAIL {TICKDIRECTION = OUT}\n$!THREEDAXIS YDETAIL {TICKDIRECTION = OUT}\n"
     "$!THREEDAXIS ZDETAIL {TICKDIRECTION = OUT}\n"
     "$!GLOBALTHREED PSIANGLE = 40 THETAANGLE = 70\n$!VIEW FIT\n$!VIEW TRANSLATE X = 40 Y = 0\n",
     true},
    {"a cube turned and moved half out of the frame, labels on all sides, ticks out",
     "$!THREEDAXIS GRIDAREA {LABELSALLSIDES = YES}\n"
     "$!THREEDAXIS XDETAIL {TICKDIRECTION = OUT}\n$!THREEDAXIS YDETAIL {TICKDIRECTION = OUT}\n"
     "$!THREEDAXIS ZDETAIL {TICKDIRECTION = OUT}\n"
     "$!GLOBALTHREED PSIANGLE = 40 THETAANGLE = 70\n$!VIEW FIT\n$!VIEW TRANSLATE X = 40 Y = 0\n",
     true},
    {"a cube twisted and moved, ticks centred",
     "$!THREEDAXIS XDETAIL {TICKDIRECTION = CENTERED}\n"
     "$!THREEDAXIS YDETAIL {TICKDIRECTION = CENTERED}\n"
     "$!THREEDAXIS ZDETAIL {TICKDIRECTION = CENTERED}\n"
     "$!GLOBALTHREED ALPHAANGLE = 35\n$!VIEW FIT\n$!VIEW TRANSLATE X = 25 Y = -25\n",
     true},
};

// The axis titles in the font the label checks know them by
// (labelgeometry::ScreenFaces), the frame's header (in that font too) and
// the orientation axis hidden.
std::string TitleLines() {
  std::string lines;
  for (const char *axis : {"XDETAIL", "YDETAIL", "ZDETAIL"})
    lines += "$!THREEDAXIS " + std::string(axis) + " {TITLE {TEXTSHAPE {FONT = HELVBOLD}}}\n";
  return lines + "$!FRAMELAYOUT SHOWHEADER = NO\n$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n";
}

// A title pushed back into the frame by the frame's edge may come to
// stand on the ticks it stood beyond: in every view of the cube, near 0
// and at map coordinates, no axis title covers a tick mark, a line or a
// tick label of any axis, in EPS and on the screen as it drew them (the
// texts and lines logged by the add-on ScreenTexts, one run for all).
TEST_F(TickLabelPlacement, ThreeDTitlesCoverNoTickMarkLineOrLabel) {
  std::vector<std::string> plots, names;
  std::string screen = "#!MC 750\n";
  const auto screenTexts = [](const std::string &Command) {
    return "$!ADDONCOMMAND ADDONID = 'ScreenTexts' COMMAND = '" + Command + "'\n";
  };
  std::vector<View_s> views(std::begin(Views), std::end(Views));
  views.insert(views.end(), std::begin(TitleViews), std::end(TitleViews));
  for (const char *data : {Cube, MapCube})
    for (const View_s &v : views) {
      const std::string plot = std::string(data) + labelgeometry::AxisStyleLines("THREEDAXIS") +
                               TitleLines() + v.Macro;
      screen += "$!NEWLAYOUT\n" + plot + screenTexts("start") + "$!REDRAWALL\n" +
                screenTexts("write screen-" + std::to_string(plots.size()) + ".txt");
      plots.push_back(plot);
      names.push_back(std::string(v.Name) + (data == MapCube ? " at map coordinates" : " near 0"));
    }
  const std::vector<std::string> exports = EpsExports("titled", plots);
  ASSERT_EQ(exports.size(), plots.size());
  std::ofstream(Root / "screen-titles.mcr") << screen << "$!QUIT\n";
  ASSERT_EQ(testsupport::RunChild({zynaristest::BuildDir() + "/bin/zynaris", "-loadaddon",
                                   ZYN_SCREENTEXT_PROBE, "-p", "screen-titles.mcr"},
                                  {.WorkingDirectory = Root.string(),
                                   .Set = {"PLATFORM_DISPLAY=headless"}},
                                  RunLimit),
            0);
  for (size_t n = 0; n < exports.size(); ++n) {
    for (const std::string &fault : labelgeometry::Misplaced(exports[n], true, 4, 1.25, "fhb"))
      ADD_FAILURE() << names[n] << ": " << fault;
    const labelgeometry::ScreenDrawing_s drawn = labelgeometry::ReadScreenLog(
        testsupport::ReadFile((Root / ("screen-" + std::to_string(n) + ".txt")).string()));
    EXPECT_FALSE(drawn.Segments.empty()) << names[n] << ": nothing logged on the screen";
    for (const std::string &fault :
         labelgeometry::MisplacedTexts(drawn.Texts, drawn.Segments, true, 4, 1.25, "fhb"))
      ADD_FAILURE() << names[n] << " on the screen: " << fault;
  }
}

TEST_F(TickLabelPlacement, TwoDLabelsAtMapCoordinatesStayApartAtTheCorner) {
  const std::string mesh = "$!CREATERECTANGULARZONE IMAX = 5 JMAX = 5 X1 = 500000 Y1 = 4500000 "
                           "X2 = 501000 Y2 = 4501000\n$!FRAMEMODE = TWOD\n"
                           "$!FIELDLAYERS SHOWMESH = YES\n" +
                           labelgeometry::AxisStyleLines("TWODAXIS");
  const std::vector<std::string> exports =
      EpsExports("corner", {mesh + "$!VIEW FIT\n", mesh + "$!TWODAXIS GRIDAREA {EXTENTS {X1 = 20 "
                                                          "X2 = 80}}\n$!VIEW FIT\n"});
  for (size_t n = 0; n < exports.size(); ++n) {
    EXPECT_GE(labelgeometry::TickLabels(epstexts::ReadTexts(exports[n]), 0).size(), 6u) << n;
    for (const std::string &fault : labelgeometry::Misplaced(exports[n], false, 0, 0))
      ADD_FAILURE() << "plot " << n << ": " << fault;
  }
}

// The data altered after a first fit: moved far away, and scaled a
// thousandfold (kilometres written as metres). A fit shows them across
// most of the frame in a box that labels every axis.
struct Alteration_s {
  const char *Name;
  const char *Macro;
};
const Alteration_s Alterations[] = {
    {"moved far away", "$!ALTERDATA EQUATION = '{X} = {X} + 500000'\n"
                       "$!ALTERDATA EQUATION = '{Y} = {Y} + 4500000'\n"},
    {"scaled by 1000", "$!ALTERDATA EQUATION = '{X} = {X} * 1000'\n"
                       "$!ALTERDATA EQUATION = '{Y} = {Y} * 1000'\n"
                       "$!ALTERDATA EQUATION = '{Z} = {Z} * 1000'\n"},
};

TEST_F(TickLabelPlacement, AThreeDFitShowsAlteredDataInALabelledBox) {
  for (size_t n = 0; n < std::size(Alterations); ++n) {
    const Alteration_s &a = Alterations[n];
    const std::string name = "fit-" + std::to_string(n);
    const std::string macro = std::string(Cube) + labelgeometry::AxisStyleLines("THREEDAXIS") +
                              "$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n"
                              "$!VIEW FIT\n$!REDRAWALL\n" + a.Macro + "$!VIEW FIT\n";
    const std::optional<gdi::Surface> picture = Eps(name, "#!MC 750\n" + macro, 50, RunLimit);
    ASSERT_TRUE(picture.has_value()) << a.Name << ": " << BatchLog();
    // The cube's mesh is drawn in red; the fit shows it across most of the
    // frame, as the fit before the change did.
    int left = picture->Width(), right = -1;
    for (int y = 0; y < picture->Height(); ++y)
      for (int x = 0; x < picture->Width(); ++x) {
        const gdi::COLORREF c = picture->Pixel(x, y);
        if (gdi::GetRValue(c) > 150 && gdi::GetGValue(c) < 80 && gdi::GetBValue(c) < 80)
          left = std::min(left, x), right = std::max(right, x);
      }
    EXPECT_GT(right - left, picture->Width() / 2)
        << a.Name << ": the cube spans " << left << ".." << right << " of "
        << picture->Width() << " pixels";
    const std::string eps = testsupport::ReadFile((Root / (name + ".eps")).string());
    size_t perAxis[std::size(labelgeometry::AxisStyles)] = {};
    for (const labelgeometry::Label_s &l : labelgeometry::TickLabels(epstexts::ReadTexts(eps), 0))
      perAxis[l.Axis]++;
    for (size_t axis = 0; axis < std::size(perAxis); ++axis)
      EXPECT_GE(perAxis[axis], 2u)
          << a.Name << ": tick labels of the " << labelgeometry::AxisStyles[axis].Letter << " axis";
    for (const std::string &fault : labelgeometry::Misplaced(eps, true, 4, 1.25))
      ADD_FAILURE() << a.Name << ": " << fault;
    // The axis titles (the variables' names, the orientation axis hidden)
    // keep a quarter of their size from the tick labels, long as those are.
    const std::vector<epstexts::Text_s> texts = epstexts::ReadTexts(eps);
    const std::vector<labelgeometry::Label_s> labels = labelgeometry::TickLabels(texts, 0.05);
    size_t titles = 0;
    for (const epstexts::Text_s &t : texts) {
      if (t.Chars.empty() || (t.Text != "X" && t.Text != "Y" && t.Text != "Z"))
        continue;
      titles++;
      const labelgeometry::Outline_s title = labelgeometry::LabelOutline(t, -0.25);
      for (const labelgeometry::Label_s &l : labels)
        EXPECT_FALSE(labelgeometry::Overlap(title, l.Outline))
            << a.Name << ": the " << t.Text << " axis title covers \"" << l.Text << "\"";
    }
    EXPECT_EQ(titles, 3u) << a.Name;
  }
}

// The axes of the plume plots: a grid area from 20 % to 80 % of the frame,
// the Y range set first and the X range with the axis scale kept, over a
// site at map coordinates whose X range begins at each offset.
TEST_F(TickLabelPlacement, ANarrowAxisAtMapCoordinatesLabelsEnoughTicks) {
  std::vector<std::string> plots;
  const double starts[] = {500000, 500020, 500130, 500480, 20};
  for (double x : starts) {
    char macro[2048];
    std::snprintf(macro, sizeof macro,
                  "$!CREATERECTANGULARZONE IMAX = 11 JMAX = 11 X1 = %.17g Y1 = 4500000 "
                  "X2 = %.17g Y2 = 4501500\n$!FRAMEMODE = TWOD\n"
                  "$!TWODAXIS YDETAIL {AXISPOSITION = 20}\n"
                  "$!TWODAXIS GRIDAREA {EXTENTS {X1 = 20}}\n"
                  "$!TWODAXIS GRIDAREA {EXTENTS {X2 = 80}}\n"
                  "$!TWODAXIS XDETAIL {RANGEMIN = %.17g}\n"
                  "$!TWODAXIS YDETAIL {RANGEMIN = 4500000}\n"
                  "$!GLOBALFRAME PRESERVEAXISSCALE = NO\n"
                  "$!TWODAXIS YDETAIL {RANGEMAX = 4501500}\n"
                  "$!GLOBALFRAME PRESERVEAXISSCALE = YES\n"
                  "$!TWODAXIS XDETAIL {RANGEMAX = %.17g}\n"
                  "$!TWODAXIS XDETAIL {TICKLABEL {TEXTSHAPE {HEIGHT = 2.5}}}\n"
                  "$!TWODAXIS YDETAIL {TICKLABEL {TEXTSHAPE {HEIGHT = 2.5}}}\n",
                  x, x + 960, x, x + 960);
    plots.push_back(macro + labelgeometry::AxisStyleLines("TWODAXIS"));
  }
  const std::vector<std::string> exports = EpsExports("narrow", plots);
  for (size_t n = 0; n < exports.size(); ++n) {
    size_t xLabels = 0;
    for (const labelgeometry::Label_s &l :
         labelgeometry::TickLabels(epstexts::ReadTexts(exports[n]), 0))
      xLabels += l.Axis == 0;
    EXPECT_GE(xLabels, 2u) << "the X axis from " << starts[n];
    for (const std::string &fault : labelgeometry::Misplaced(exports[n], false, 0, 0))
      ADD_FAILURE() << "the X axis from " << starts[n] << ": " << fault;
  }
}

// An axis title stands by its axis: where the whole box has left the frame
// (moved away, or one axis fitted to data moved far along it) no title is
// pinned to the frame's edge; a box in the frame keeps all three.
TEST_F(TickLabelPlacement, AThreeDTitleIsLeftOutWhenItsAxisIsOutOfTheFrame) {
  struct Case_s {
    const char *Name;
    const char *Macro;
    size_t Titles;
  };
  const Case_s cases[] = {
      {"the box fitted", "$!VIEW FIT\n", 3},
      {"the box moved out of the frame", "$!VIEW FIT\n$!VIEW TRANSLATE X = 80 Y = 60\n", 0},
      {"the Z axis fitted to data moved 300 km down after a centred view",
       "$!VIEW FIT\n$!REDRAWALL\n$!ALTERDATA EQUATION = '{Z} = {Z} - 300000'\n"
       "$!VIEW CENTER\n$!REDRAWALL\n$!VIEW AXISFIT AXIS = 'Z' AXISNUM = 1\n",
       0},
  };
  std::vector<std::string> plots;
  for (const Case_s &c : cases)
    plots.push_back(std::string(Cube) + "$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n" + c.Macro);
  const std::vector<std::string> exports = EpsExports("titles", plots);
  ASSERT_EQ(exports.size(), std::size(cases));
  for (size_t n = 0; n < exports.size(); ++n) {
    size_t titles = 0;
    for (const epstexts::Text_s &t : epstexts::ReadTexts(exports[n]))
      titles += !t.Chars.empty() && (t.Text == "X" || t.Text == "Y" || t.Text == "Z");
    EXPECT_EQ(titles, cases[n].Titles) << cases[n].Name;
  }
}

} // namespace ticklabeltest
