// A zoom to a rectangle through the roads that take numbers (a $!VIEW ZOOM
// macro command, the view export ZynUtilViewZoom of an add-on), in every
// frame mode, with data at 0, at 500000 and at 4500000 and rectangles 1e-10
// and 1e-9 wide there, crossed or one number wide: each is refused with its
// one message and leaves the view as it was, or (where the width can be
// drawn) taken. A rectangle whose X1 lies below X2 is never called empty,
// also where the two numbers read as one double; a rectangle crossed, or
// of one number, is. The mouse's zoom is in ZoomToolDisplayTest.cpp.
#include "BuiltPrograms.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zoomroads {

constexpr std::chrono::seconds RunLimit{180};

class ZoomRoadsSweep : public zynaristest::BatchFolderTest {
protected:
  ZoomRoadsSweep() : BatchFolderTest("zyn_zoomroads") {}

  void Write(const std::string &Name, const std::string &Text) {
    std::ofstream(Root / Name) << Text;
  }
  std::string Read(const std::string &Name) const {
    return testsupport::ReadFile((Root / Name).string());
  }
};

// A 2 x 2 x 2 box 20 wide about (At, At, 0).
std::string Box(const std::string &Low, const std::string &High) {
  std::string text = "VARIABLES = X Y Z\nZONE I=2, J=2, K=2, F=POINT, DT=(DOUBLE DOUBLE DOUBLE)\n";
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        text += (i ? High : Low) + " " + (j ? High : Low) + " " + std::to_string(k) + "\n";
  return text;
}

struct Place_s {
  const char *Data;  // the box's file
  const char *Low;   // its corners
  const char *High;
  const char *At;    // X1 and Y1 of the rectangles
  const char *Plus1e10; // At + 1e-10 and At + 1e-9 as written
  const char *Plus1e9;
  const char *Above; // a number above At, for the crossed rectangle
};

const Place_s Places[] = {
    {"at0.dat", "-10", "10", "0", "1e-10", "1e-09", "1"},
    {"at5e5.dat", "499990", "500010", "500000", "500000.0000000001", "500000.000000001", "500001"},
    {"at45e5.dat", "4499990", "4500010", "4500000", "4500000.0000000001", "4500000.000000001",
     "4500001"},
};

const char *const SketchWarning =
    "Warning: This operation will have no effect on text and geometries.  All text and "
    "geometries defined use the FRAME coordinate system.";

const char *const Modes[] = {"TWOD", "XY", "THREED", "SKETCH"};

struct Case_s {
  std::string Label;
  std::string Setup; // macro lines that must succeed
  std::string Road;  // the probe's road and its arguments
  std::string Says;  // its message after "Err: ", "" when it is taken
};

// The cases of one mode and place, on both roads.
void AddCases(std::vector<Case_s> &Cases, const char *Mode, const Place_s &P) {
  const std::string page = std::string("$!NEWLAYOUT\n$!READDATASET '\"") + P.Data +
                           "\"'\n$!FRAMEMODE = " + Mode + "\n$!VIEW FIT\n$!REDRAW\n";
  const std::string at = P.At;
  const bool origin = at == "0";
  const std::string side = std::string(Mode) == "THREED" ? "the 3D view's X window would be "
                                                          : "the X-axis range would be ";
  const std::string narrow = ", narrower than 1E-14 of its magnitude";
  const std::string empty = "the zoom rectangle is empty (X1 must lie below X2, and Y1 below Y2)";
  struct Rect_s {
    const char *Name;
    std::string X2, Y2;
    std::string Says;
    std::string AddOnSays; // where an add-on's doubles tell another story
  };
  // At 0 a rectangle 1e-10 wide is far wider than 1E-14 of its magnitude
  // and within the scale limits of the data (20 wide): it is drawn.
  const std::string says1e10 = origin ? "" : side + at + " to " + P.Plus1e10 + narrow;
  const std::string says1e9 = origin ? "" : side + at + " to " + P.Plus1e9 + narrow;
  // 4500000 + 1e-10 is 4500000 as a double: an add-on's two doubles are one
  // number, an empty rectangle; the macro's two texts are not.
  const bool collapses = at == "4500000";
  const Rect_s rects[] = {
      {"1e-10", P.Plus1e10, P.Plus1e10, says1e10, collapses ? empty : says1e10},
      {"1e-9", P.Plus1e9, P.Plus1e9, says1e9, says1e9},
      {"one-number", at, P.Above, empty, empty},
  };
  for (const Rect_s &r : rects) {
    const std::string label = std::string(Mode) + "-" + at + "-" + r.Name;
    const std::string numbers = at + " " + at + " " + r.X2 + " " + r.Y2;
    Cases.push_back({label + "-macro", page,
                     "macro $!VIEW ZOOM X1 = " + at + " Y1 = " + at + " X2 = " + r.X2 +
                         " Y2 = " + r.Y2,
                     r.Says});
    Cases.push_back({label + "-addon", page, "zoom " + numbers, r.AddOnSays});
  }
  // Crossed: X1 above X2.
  const std::string label = std::string(Mode) + "-" + at + "-crossed";
  Cases.push_back({label + "-macro", page,
                   "macro $!VIEW ZOOM X1 = " + std::string(P.Above) + " Y1 = " + at +
                       " X2 = " + at + " Y2 = " + P.Above,
                   empty});
  Cases.push_back(
      {label + "-addon", page, "zoom " + std::string(P.Above) + " " + at + " " + at + " " + P.Above,
       empty});
}

TEST_F(ZoomRoadsSweep, EachRectangleGetsItsOneMessageOnEveryRoadAndARefusalKeepsTheView) {
  std::vector<Case_s> cases;
  for (const Place_s &p : Places) {
    Write(p.Data, Box(p.Low, p.High));
    for (const char *mode : Modes)
      AddCases(cases, mode, p);
  }
  // The setup's macro lines run as the probe's lines "<case>/setup macro ...".
  std::string script;
  const auto setup = [&](const std::string &Label, const std::string &Lines) {
    std::istringstream in(Lines);
    for (std::string line; std::getline(in, line);)
      script += Label + "/setup macro " + line + "\n";
  };
  for (const Case_s &c : cases) {
    setup(c.Label, c.Setup + "$!WRITESTYLESHEET \"" + c.Label + "-before.sty\"\n");
    script += c.Label + " " + c.Road + "\n";
    setup(c.Label, "$!WRITESTYLESHEET \"" + c.Label + "-after.sty\"\n");
  }
  zynaristest::RunViewProbe(Root, script, RunLimit);

  auto [results, messages] = zynaristest::ReadViewProbeLog(Root, {"/setup"}, true);
  for (const Case_s &c : cases) {
    SCOPED_TRACE(c.Label + ": " + c.Road);
    const std::string said = messages[c.Label];
    const std::string before = Read(c.Label + "-before.sty");
    ASSERT_FALSE(before.empty());
    if (c.Says.empty()) {
      EXPECT_EQ(results[c.Label], "accepted") << said;
      // A sketch frame's zoom does nothing to its texts and geometries, and
      // says so when it is done.
      EXPECT_EQ(said, c.Label.starts_with("SKETCH") ? SketchWarning : "");
      continue;
    }
    EXPECT_EQ(results[c.Label], "refused");
    // One message, in one piece (a long one wrapped into lines).
    EXPECT_EQ(said, "Err: Cannot zoom the view: " + c.Says + ".");
    EXPECT_EQ(Read(c.Label + "-after.sty"), before) << "the view changed";
  }
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << BatchLog();
}

} // namespace zoomroads
