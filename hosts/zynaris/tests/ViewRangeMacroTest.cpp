// The ranges of a view, through batch runs of the executable. Every road
// that changes a view (the $!VIEW operations, the view exports of an
// add-on, an axis range set by a style command) refuses a change that
// would leave an axis range or a 3D eye window empty, too narrow for its
// magnitude or outside the scale limits of its data, and leaves the view
// as it was; and a view at the edges of what is accepted (far from the
// origin, narrow for its magnitude, near the limits; 2D, XY, 3D and
// sketch frames) is written into a layout and a stylesheet that read back
// to the same axis values and the same picture.
#include "BuiltPrograms.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace viewrangetest {

constexpr std::chrono::seconds RunLimit{180};

using testsupport::ReadFile;

class ViewRangeMacro : public zynaristest::BatchFolderTest {
protected:
  ViewRangeMacro() : BatchFolderTest("zyn_viewrange") {}

  void SetUp() override {
    BatchFolderTest::SetUp();
    // A 3 x 3 grid over 0..2; the same grid at X 1e6; a wider one over
    // 0..2000; a curve of positive values over X 0..20.
    Write("grid.dat", Grid(0, 0, 1));
    Write("far.dat", Grid(1e6, 0, 1));
    Write("wide.dat", Grid(0, 0, 1000));
    Write("curve.dat", Curve(2, 0.25));
    Write("box.dat", Box(0, 1));
  }

  void Write(const std::string &Name, const std::string &Text) { std::ofstream(Root / Name) << Text; }
  std::string Read(const std::string &Name) const { return ReadFile((Root / Name).string()); }

  static std::string Number(double V) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", V);
    return text;
  }
  // A 3 x 3 grid from (X0, Y0) in steps of Step, with a variable P; all
  // data in double precision.
  static std::string Grid(double X0, double Y0, double Step) {
    std::string text =
        "VARIABLES = X Y P\nZONE I=3, J=3, F=POINT, DT=(DOUBLE DOUBLE DOUBLE)\n";
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        text += Number(X0 + i * Step) + " " + Number(Y0 + j * Step) + " " + std::to_string(i + j) +
                "\n";
    return text;
  }
  // A curve over X 0..20 of Base + Step * (0, 1, 2, 3, 4, 0, 1 ...).
  static std::string Curve(double Base, double Step) {
    std::string text = "VARIABLES = X Y\nZONE I=21, DT=(DOUBLE DOUBLE)\n";
    for (int i = 0; i <= 20; ++i)
      text += std::to_string(i) + " " + Number(Base + Step * (i % 5)) + "\n";
    return text;
  }
  // A 2 x 2 x 2 box from Low to High on each axis.
  static std::string Box(double Low, double High) {
    std::string text =
        "VARIABLES = X Y Z\nZONE I=2, J=2, K=2, F=POINT, DT=(DOUBLE DOUBLE DOUBLE)\n";
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
          text += Number(i ? High : Low) + " " + Number(j ? High : Low) + " " +
                  Number(k ? High : Low) + "\n";
    return text;
  }
};

// A new page with Data read into its frame, shown in Mode and fitted.
std::string Page(const std::string &Data, const std::string &Mode) {
  return "$!NEWLAYOUT\n$!READDATASET '\"" + Data + "\"'\n$!FRAMEMODE = " + Mode +
         "\n$!VIEW FIT\n$!REDRAW\n";
}

// ---- Refusals ---------------------------------------------------------------------

struct Refusal {
  const char *Label;
  std::string Setup; // macro lines that must succeed
  const char *Road;  // the probe's road and its arguments
  const char *Says;  // what its message says, after "Err: "
};

// Each change tried by the probe add-on in one run, between two
// stylesheets of the frame: the change is refused, says why in the batch
// log, and the two files are the same. Every $!VIEW operation that can be
// refused and every view export is driven to a refusal (COPY and PUSH
// cannot be: they only keep the view). One change the engine takes shows
// that the probe reaches the view.
TEST_F(ViewRangeMacro, AChangeThatLeavesARangeInvalidIsRefusedOnEveryRoadAndSaysWhy) {
  // Data wider than any range that can be drawn.
  Write("beyond.dat", Grid(0, 0, 7e149));
  const std::string twoD = Page("grid.dat", "TWOD");
  const std::string zoomedIn = twoD + "$!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 2e-13 Y2 = 2e-13\n";
  const std::string farZoomedIn =
      Page("far.dat", "TWOD") + "$!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 1e-10 Y2 = 1e-10\n";
  // The zoomed view stays on the stack while the data grow ten thousand
  // times wider and the view is fitted to them.
  const std::string zoomedThenGrown = zoomedIn +
                                      "$!ALTERDATA EQUATION = '{X} = {X}*1e4'\n"
                                      "$!VIEW FIT\n$!VIEW PUSH\n";
  // The zoomed view copied, a frame of wider data current.
  const std::string copiedToWider = zoomedIn +
                                    "$!VIEW COPY\n$!CREATENEWFRAME\n"
                                    "$!READDATASET '\"wide.dat\"'\n$!FRAMEMODE = TWOD\n"
                                    "$!VIEW FIT\n";
  // A 3D frame copied, a 2D frame current.
  const std::string copiedTo2D = Page("box.dat", "THREED") +
                                 "$!VIEW COPY\n$!CREATENEWFRAME\n"
                                 "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!VIEW FIT\n";
  const std::string beyond = "$!NEWLAYOUT\n$!READDATASET '\"beyond.dat\"'\n$!FRAMEMODE = TWOD\n";
  const std::string xy = Page("curve.dat", "XY");
  const std::string threeD = Page("box.dat", "THREED");
  const std::string tooNarrow = "narrower than 5E-14 times the width of its data";
  const std::string thin = "narrower than 1E-14 of its magnitude";
  const std::string fit = "Cannot fit the view: the X-axis range would be 0 to ";
  const Refusal cases[] = {
      // The dependent-axis rule narrows X first; still wider than any range.
      {"fit", beyond, "macro $!VIEW FIT", fit.c_str()},
      {"fit-export", beyond, "fit", fit.c_str()},
      {"datafit", beyond, "macro $!VIEW DATAFIT", "Cannot fit the view to the data: the X-axis"},
      {"datafit-export", beyond, "datafit", "Cannot fit the view to the data: the X-axis"},
      {"axisfit", beyond, "macro $!VIEW AXISFIT AXIS = 'X' AXISNUM = 1",
       "Cannot fit the axis to its data: the X-axis range would be 0 to "},
      {"axisfit-export", beyond, "axisfit X 1", "Cannot fit the axis to its data: the X-axis"},
      {"translate-1e300", twoD, "macro $!VIEW TRANSLATE X = 1e300 Y = 0",
       "Cannot translate the view: the X-axis range would "},
      {"translate-1e17", twoD, "macro $!VIEW TRANSLATE X = 1e17 Y = 0", thin.c_str()},
      {"translate-export", twoD, "translate 1e17 0", "Cannot translate the view: the X-axis"},
      {"zoom-again", zoomedIn, "macro $!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 1e-25 Y2 = 1e-25",
       tooNarrow.c_str()},
      {"zoom-export", zoomedIn, "zoom 0 0 1e-25 1e-25", "Cannot zoom the view: the X-axis"},
      {"zoom-empty", twoD, "macro $!VIEW ZOOM X1 = 1 Y1 = 0 X2 = 1 Y2 = 2",
       "Cannot zoom the view: the zoom rectangle is empty"},
      {"zoom-empty-export", twoD, "zoom 0 2 1 1", "Cannot zoom the view: the zoom rectangle"},
      {"magnify", twoD, "macro $!VIEW SETMAGNIFICATION MAG = 4e14",
       "Cannot change the magnification: the X-axis range would be"},
      {"magnify-beyond", twoD, "macro $!VIEW SETMAGNIFICATION MAG = 1e15", "Scale out of range"},
      {"scale-export", twoD, "scale 4e14", "Cannot change the magnification: the X-axis"},
      {"center", farZoomedIn, "macro $!VIEW CENTER", "Cannot center the view: the X-axis"},
      {"center-export", farZoomedIn, "center", "Cannot center the view: the X-axis"},
      {"last", zoomedThenGrown, "macro $!VIEW LAST",
       "Cannot go back to the last view: the X-axis range would be"},
      {"last-export", zoomedThenGrown, "last", "Cannot go back to the last view: the X-axis"},
      {"paste", copiedToWider, "macro $!VIEW PASTE", "Cannot paste the view: the X-axis"},
      {"paste-export", copiedToWider, "paste", "Cannot paste the view: the X-axis"},
      {"paste-other-mode", copiedTo2D, "macro $!VIEW PASTE",
       "Cannot paste view, view buffer empty or frame mode is not the same"},
      // Y is far out: narrowing X makes the dependent Y range too narrow.
      {"rangemax-dependent", twoD + "$!TWODAXIS YDETAIL {RANGEMIN = 1e12}\n",
       "macro $!TWODAXIS XDETAIL {RANGEMAX = 0.001}", ""},
      {"sketch-rangemin", "$!NEWLAYOUT\n", "macro $!SKETCHAXIS XDETAIL {RANGEMIN = 1e15}", ""},
      {"xy-rangemax-dependent",
       xy + "$!XYAXIS AXISMODE = XYDEPENDENT\n$!XYAXIS YDETAIL 1 {RANGEMIN = 1e12}\n",
       "macro $!XYAXIS XDETAIL 1 {RANGEMAX = 0.001}", ""},
      // Z is far out: a thousand times narrower X takes Z along.
      {"3d-rangemax-dependent", threeD + "$!THREEDAXIS ZDETAIL {RANGEMIN = 1e12}\n",
       "macro $!THREEDAXIS XDETAIL {RANGEMAX = -0.049}", ""},
      {"xy-translate", xy, "macro $!VIEW TRANSLATE X = 0 Y = 1e17",
       "Cannot translate the view: the Y-axis range would be"},
      // Two neighbouring doubles: one value in log10.
      {"xy-log-zoom", xy + "$!XYAXIS YDETAIL 1 {COORDSCALE = LOG}\n",
       "macro $!VIEW ZOOM X1 = 0 Y1 = 1e17 X2 = 20 Y2 = 1.0000000000000002e17",
       "Cannot zoom the view: the Y-axis range would be"},
      {"3d-rotate", threeD, "macro $!ROTATE X ANGLE = 400",
       "Cannot rotate the view: the angle must lie within -360 to 360 degrees."},
      {"3d-translate", threeD, "macro $!VIEW TRANSLATE X = 1e17 Y = 0",
       "Cannot translate the view: the 3D view's X window would be"},
      {"3d-zoom", threeD + "$!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 2e-13 Y2 = 2e-13\n",
       "macro $!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 1e-25 Y2 = 1e-25",
       "Cannot zoom the view: the 3D view's X window would be 0 to "},
  };
  // The setup's macro lines run as the probe's lines "<case>/setup macro ...".
  std::string script, current;
  const auto setup = [&](const std::string &Lines) {
    std::istringstream in(Lines);
    for (std::string line; std::getline(in, line);)
      script += current + "/setup macro " + line + "\n";
  };
  const auto probe = [&](const std::string &Label, const std::string &Road) {
    setup("$!WRITESTYLESHEET \"" + Label + "-before.sty\"\n");
    script += Label + " " + Road + "\n";
    setup("$!WRITESTYLESHEET \"" + Label + "-after.sty\"\n");
  };
  for (const Refusal &c : cases) {
    current = c.Label;
    setup(c.Setup);
    probe(c.Label, c.Road);
  }
  current = "translate-10";
  setup(twoD);
  probe("translate-10", "macro $!VIEW TRANSLATE X = 10 Y = 0");
  zynaristest::RunViewProbe(Root, script, RunLimit);

  // "<label> <result>[ <messages>]" a line.
  auto [results, messages] = zynaristest::ReadViewProbeLog(Root, {"/setup"});
  for (const Refusal &c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(results[c.Label], "refused");
    // One message, in one piece (a long one wrapped into lines).
    std::string said = messages[c.Label];
    std::replace(said.begin(), said.end(), '|', ' ');
    EXPECT_TRUE(said.starts_with("Err: ")) << said;
    EXPECT_NE(said.find(c.Says), std::string::npos) << said;
    EXPECT_EQ(said.find("Err:", 1), std::string::npos) << "more than one message: " << said;
    const std::string before = Read(std::string(c.Label) + "-before.sty");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Read(std::string(c.Label) + "-after.sty"), before) << "the view changed";
  }
  EXPECT_EQ(results["translate-10"], "accepted");
  EXPECT_EQ(messages["translate-10"], "");
  EXPECT_NE(Read("translate-10-after.sty"), Read("translate-10-before.sty"));
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << BatchLog();
}

// Data far wider one way than the other are fitted: the dependent axis
// takes a range many times wider than its own data, which draws them as
// they are (a line). A view operation refused in a macro ends the run with
// its message and a failure status.
TEST_F(ViewRangeMacro, DataOfAnyDrawableWidthAreFittedAndARefusedViewEndsTheRunWithItsMessage) {
  for (const char *by : {"1e15", "1e20", "1e100"}) {
    SCOPED_TRACE(by);
    const std::string macro = "#!MC 750\n" + Page("grid.dat", "TWOD") +
                              "$!ALTERDATA EQUATION = '{Y} = {Y}*" + by + "'\n" +
                              "$!VIEW DATAFIT\n$!VIEW FIT\n$!VIEW TRANSLATE X = 10 Y = 0\n";
    EXPECT_EQ(RunBatch("fit.mcr", macro, RunLimit), 0) << BatchLog();
  }
  EXPECT_EQ(RunBatch("zoom.mcr",
                     "#!MC 750\n" + Page("grid.dat", "TWOD") +
                         "$!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 1e-25 Y2 = 1e-25\n$!VIEW FIT\n",
                     RunLimit),
            1);
  const std::string log = BatchLog();
  const size_t said = log.find("Err: Cannot zoom the view: the X-axis range would be 0 to ");
  EXPECT_NE(said, std::string::npos) << log;
  EXPECT_EQ(log.find("Action_", said), std::string::npos) << "the macro went on:\n" << log;
}

// ---- Round trips ------------------------------------------------------------------

struct RoundTrip {
  const char *Label;
  std::string Data; // the data read and the frame mode
  std::string View; // the lines that make the view
};

// Each view saved as a layout and a stylesheet and exported; the layout
// opened, saved and exported again; the stylesheet read into a fresh frame
// of the same data, written and exported again: the files that come back
// are the files written (the axis values read back exactly), and the
// pictures are the same.
TEST_F(ViewRangeMacro, AcceptedExtremeViewsReadBackFromLayoutsAndStylesheets) {
  // Data far out, a few ten-billionths wide for their magnitude (the
  // narrowest data that are fitted as they are), and data near the limit.
  Write("far3d.dat", Box(1.23456789e17, 1.23456789e17 + 3.3e7));
  Write("farcurve.dat", Curve(1.23456789e17, 1.1e6));
  Write("huge.dat", Grid(0, 0, 1e135));

  const auto data = [](const char *File, const char *Mode) {
    return std::string("$!READDATASET '\"") + File + "\"'\n$!FRAMEMODE = " + Mode + "\n";
  };
  // The 3D pictures show the data in the view without the axes, whose
  // drawing after a layout is read is another matter.
  const std::string noAxes = "$!THREEDAXIS XDETAIL {SHOWAXIS = NO}\n"
                             "$!THREEDAXIS YDETAIL {SHOWAXIS = NO}\n"
                             "$!THREEDAXIS ZDETAIL {SHOWAXIS = NO}\n";
  const RoundTrip cases[] = {
      {"2d-far", data("grid.dat", "TWOD"),
       "$!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 2000 Y2 = 2000\n$!VIEW TRANSLATE X = -5e15 Y = -3e15\n"},
      {"2d-narrow", data("grid.dat", "TWOD"),
       "$!VIEW ZOOM X1 = 1 Y1 = 1 X2 = 1.0000000000004 Y2 = 1.0000000000004\n"},
      {"2d-scale-limit", data("grid.dat", "TWOD"),
       "$!VIEW ZOOM X1 = 0.5 Y1 = 0.5 X2 = 0.50000000000012 Y2 = 0.50000000000012\n"},
      {"2d-magnitude-limit", data("huge.dat", "TWOD"),
       "$!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 2e137 Y2 = 2e137\n"
       "$!VIEW TRANSLATE X = -3e14 Y = 0\n"},
      {"2d-independent", data("grid.dat", "TWOD"),
       "$!TWODAXIS AXISMODE = INDEPENDENT\n"
       "$!VIEW ZOOM X1 = 0.3 Y1 = 1e-13 X2 = 0.3000000000003 Y2 = 1.9\n"
       "$!VIEW TRANSLATE X = -1e14 Y = 0\n"},
      {"xy-far", data("farcurve.dat", "XY"), ""},
      {"xy-log", data("curve.dat", "XY"),
       "$!XYAXIS YDETAIL 1 {COORDSCALE = LOG}\n"
       "$!VIEW ZOOM X1 = 3 Y1 = 2.2 X2 = 3.000000000003 Y2 = 2.2000000000001\n"},
      {"3d-far", data("far3d.dat", "THREED"), noAxes},
      {"3d-translated", data("box.dat", "THREED"), noAxes + "$!VIEW TRANSLATE X = 1e14 Y = 1e14\n"},
      // A line in grid units across the middle of the narrow range.
      {"sketch-narrow", "",
       "$!SKETCHAXIS XDETAIL {RANGEMIN = 1}\n$!SKETCHAXIS XDETAIL {RANGEMAX = 1.0000000000004}\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS XYZPOS { X = 1 Y = 0 }\n"
       "RAWDATA\n1\n2\n1e-13 0.2\n3e-13 0.8\n"},
  };
  std::string macro = "#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                      "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n";
  const auto exportAs = [&](const std::string &Name) {
    macro += "$!EXPORTSETUP EXPORTFNAME = '" + Name + ".eps'\n$!EXPORT\n";
  };
  for (const RoundTrip &c : cases) {
    const std::string n = c.Label;
    macro += "$!NEWLAYOUT\n" + c.Data + "$!VIEW FIT\n" + c.View + "$!REDRAW\n";
    macro += "$!SAVELAYOUT \"" + n + ".lay\"\n$!WRITESTYLESHEET \"" + n + ".sty\"\n";
    exportAs(n + "-saved");
    macro += "$!OPENLAYOUT \"" + n + ".lay\"\n$!SAVELAYOUT \"" + n + "-opened.lay\"\n";
    exportAs(n + "-opened");
    macro += "$!NEWLAYOUT\n" + c.Data + "$!READSTYLESHEET \"" + n + ".sty\"\n$!WRITESTYLESHEET \"" +
             n + "-read.sty\"\n";
    exportAs(n + "-read");
  }
  EXPECT_EQ(RunBatch("roundtrips.mcr", macro, RunLimit), 0);
  for (const RoundTrip &c : cases) {
    const std::string n = c.Label;
    SCOPED_TRACE(n);
    const std::string layout = Read(n + ".lay"), stylesheet = Read(n + ".sty");
    ASSERT_FALSE(layout.empty());
    ASSERT_FALSE(stylesheet.empty());
    EXPECT_EQ(Read(n + "-opened.lay"), layout);
    EXPECT_EQ(Read(n + "-read.sty"), stylesheet);
    const std::string picture = Read(n + "-saved.eps");
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(Read(n + "-opened.eps") == picture) << "the opened layout draws another picture";
    EXPECT_TRUE(Read(n + "-read.eps") == picture) << "the stylesheet draws another picture";
  }
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << BatchLog();
}

} // namespace viewrangetest
