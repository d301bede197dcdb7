// The engine as start-up wires it draws whole plots and saves whole pages:
// a head-contour macro with axis titles, a text and a geometry, run through
// the command line, redrawn on a headless surface (its picture is written
// to screenshots/engine-annotated-contours.png in the build folder for
// people to look at) and saved as a stylesheet that carries the annotations.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/data/DataLoad.h"
#include "engine/frame/Annotations.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/render/ColorMaps.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/startup/Startup.h"
#include "platform/gdi/Png.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FramePlotStartTest : public HeadlessWorkAreaTest {
protected:
  // Heads falling from 100 ft at the west edge to 80 ft at the east, with
  // a mound in the middle, on a 21 x 21 grid over 2000 x 2000 ft.
  void WriteHeads() {
    std::ofstream out(Root / "head.dat");
    out << "VARIABLES = X Y H\nZONE I=21, J=21, F=POINT\n";
    for (int j = 0; j <= 20; j++)
      for (int i = 0; i <= 20; i++) {
        const double x = 100.0 * i, y = 100.0 * j;
        const double d2 = ((x - 1000) * (x - 1000) + (y - 1000) * (y - 1000)) / 250000.0;
        out << x << " " << y << " " << 100 - x / 100 + 5 / (1 + d2) << "\n";
      }
  }
  void WriteMacro() {
    std::ofstream(Root / "run.mcr")
        << "#!MC 750\n$!READDATASET '\"head.dat\"'\n$!FRAMEMODE = TWOD\n"
           "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
           "$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW RAWDATA\n5\n82\n86\n90\n94\n98\n"
           "$!TWODAXIS GRIDAREA{EXTENTS{X1 = 20}}\n$!TWODAXIS GRIDAREA{EXTENTS{X2 = 80}}\n"
           "$!TWODAXIS XDETAIL{RANGEMIN = 0}\n$!TWODAXIS YDETAIL{RANGEMIN = 0}\n"
           "$!TWODAXIS XDETAIL{RANGEMAX = 2000}\n$!TWODAXIS YDETAIL{RANGEMAX = 2000}\n"
           "$!TWODAXIS YDETAIL{AXISPOSITION = 20}\n"
           "$!TWODAXIS YDETAIL{TITLE{TITLEMODE = USETEXT}}\n"
           "$!TWODAXIS YDETAIL{TITLE{TEXT = 'Y-Coordinate (feet)'}}\n"
           "$!TWODAXIS XDETAIL{TITLE{TITLEMODE = USETEXT}}\n"
           "$!TWODAXIS XDETAIL{TITLE{TEXT = 'X-Coordinate (feet)'}}\n"
           "$!FIELD [1] CONTOUR{COLOR = BLUE}\n"
           "$!ATTACHTEXT XYPOS { X = 20 Y = 92 } TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 3 }\n"
           "  TEXT = 'Groundwater Flow Field'\n"
           "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = CIRCLE XYZPOS { X = 1000 Y = 1000 }\n"
           "  COLOR = RED\nRAWDATA\n150\n";
  }

  // The texts the text layer lays out while Draw runs.
  std::vector<std::string> TextsDrawnBy(const std::function<void()> &Draw) {
    std::vector<std::string> texts;
    GraphicsFrameServices_s saved = GetGraphicsFrameServices();
    GraphicsFrameServices_s s = saved;
    s.ExpandTextToGlyphs = [&texts, expand = saved.ExpandTextToGlyphs](const char *Text,
                                                                       const GrTextShape_s &Shape,
                                                                       TextGlyphList *Glyphs) {
      texts.push_back(Text);
      return expand(Text, Shape, Glyphs);
    };
    InstallGraphicsFrameServices(s);
    Draw();
    InstallGraphicsFrameServices(saved);
    return texts;
  }

  static std::string Read(const fs::path &Path) {
    std::ifstream in(Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(FramePlotStartTest, ContourMacroDrawsAxesTitlesTextAndGeometry) {
  WriteHeads();
  WriteMacro();
  const char *argv[] = {"zynaris", "run.mcr"};
  InstallEngineServices();
  ASSERT_TRUE(StartEngine(2, argv));
  ASSERT_NE(CurFrame, nullptr);
  ASSERT_EQ(CountTexts(CurFrame->TextList), 1);
  ASSERT_EQ(CountGeoms(CurFrame->GeomList), 1);

  auto surface = HeadlessWorkArea();
  const std::vector<std::string> texts =
      TextsDrawnBy([] { EXPECT_TRUE(RedrawFrame(true, false, false, false)); });
  for (const char *expected :
       {"Groundwater Flow Field", "X-Coordinate (feet)", "Y-Coordinate (feet)", "1000"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  std::string error;
  const char *build = std::getenv("ZYN_BUILD_DIR");
  if (build) {
    fs::create_directories(fs::path(build) / "screenshots");
    const std::string picture =
        (fs::path(build) / "screenshots" / "engine-annotated-contours.png").string();
    EXPECT_TRUE(gdi::SavePng(*surface, picture, &error)) << error;
  }
  // The red circle lies in the picture, and the title's strokes above the
  // grid area.
  const auto &pixels = surface->Pixels();
  EXPECT_NE(std::find(pixels.begin(), pixels.end(), gdi::RGB(210, 0, 0)), pixels.end());
  int titleInk = 0;
  for (int y = 25; y < 70; y++)
    for (int x = 150; x < 400; x++)
      titleInk += pixels[size_t(y * Width + x)] == gdi::RGB(0, 0, 0);
  EXPECT_GT(titleInk, 100) << "the text is drawn, not only laid out";

  // The start-up hands the frame layer the light shade of plot rendering.
  CurFrame->GlobalThreeD.LightSourceDirection = {0, 0, -1};
  EXPECT_EQ(FrameDrawServices().LightShadeColorIndex(0, 0, 1), LightShadeColorIndex(0, 0, 1));
}

TEST_F(FramePlotStartTest, StylesheetCarriesTheTextAndTheGeometry) {
  WriteHeads();
  WriteMacro();
  std::ofstream(Root / "run.mcr", std::ios::app) << "$!WRITESTYLESHEET \"plot.sty\"\n";
  const char *argv[] = {"zynaris", "run.mcr"};
  InstallEngineServices();
  ASSERT_TRUE(StartEngine(2, argv));
  const std::string sheet = Read(Root / "plot.sty");
  EXPECT_NE(sheet.find("$!ATTACHTEXT \n  XYPOS\n    {\n    X = 20\n    Y = 92\n    }\n"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("  TEXT = 'Groundwater Flow Field'\n"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("  COLOR = RED\n  GEOMTYPE = CIRCLE\n  RAWDATA\n150 \n"), std::string::npos)
      << sheet;
}

} // namespace
