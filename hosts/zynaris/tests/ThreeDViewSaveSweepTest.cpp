// A 3D view changed by any road and saved as a layout at once is saved with
// the axis edges and ticks that Redraw All then draws: the layout saved after
// Redraw All is the same file. The roads: the view angles, scale factors,
// perspective, eye distance and rotation origin (GLOBALTHREED from a macro
// file and from an add-on's command), $!ROTATE and the add-on's rotation,
// every operation of $!VIEW (a view from the stack or the buffer, by macro
// and by export), the 3D axes reset, the box's ranges and mode, the edges
// given back to the automatic choice, a stylesheet and a layout read. The 3D
// view dialog sets the angles through the same setter as the macro
// (GLOBALTHREED) and the mouse's rotation tools turn through the same
// rotation as $!ROTATE. Left out: a new axis variable, whose view is fitted
// by the next drawing (the layout fits it too, by $!VIEW FIT). One run of
// the executable: the tests' probe add-on carries out every case at the
// start.
#include "BuiltPrograms.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace threedviewsave {

namespace fs = std::filesystem;

// 11 by 11 nodes at map coordinates (easting 500000, northing 4500000, 100
// apart), P = i * j.
std::string MapData() {
  std::string text = "TITLE = \"Map\"\nVARIABLES = \"X\" \"Y\" \"P\"\nZONE I=11, J=11, F=POINT\n";
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i)
      text += std::to_string(500000 + i * 100) + " " + std::to_string(4500000 + j * 100) + " " +
              std::to_string(i * j) + "\n";
  return text;
}

// A fresh 3D frame of the map, drawn once.
const std::string Page =
    "$!NEWLAYOUT\n$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = THREED\n$!REDRAW\n";
// The view the stack, the buffer, the stylesheet and the layout hold:
// turned far from the one it goes back to.
const std::string Turned = "$!ROTATE PSI ANGLE = 100\n$!ROTATE THETA ANGLE = 150\n$!REDRAW\n";

struct Row {
  const char *Label;
  std::string Setup; // macro lines after the page, before the road
  std::string Road;  // the probe's road
};

const std::vector<Row> Rows = {
    {"psi", "", "macrofile $!GLOBALTHREED PSIANGLE = 150"},
    {"theta", "", "macrofile $!GLOBALTHREED THETAANGLE = 100"},
    {"alpha", "", "macrofile $!GLOBALTHREED ALPHAANGLE = 40"},
    {"angles", "", "macrofile $!GLOBALTHREED PSIANGLE = 120 THETAANGLE = 200 ALPHAANGLE = 10"},
    {"angles-addon", "", "macro $!GLOBALTHREED PSIANGLE = 120 THETAANGLE = 200 ALPHAANGLE = 10"},
    {"scale-z", "", "macrofile $!GLOBALTHREED AXISSCALEFACT {Z = 3000}"},
    {"rotate", "", "macrofile $!ROTATE X ANGLE = 140"},
    {"rotate-export", "", "rotate 0 140"},
    {"view-paste", "$!VIEW COPY\n" + Turned, "macrofile $!VIEW PASTE"},
    {"view-paste-export", "$!VIEW COPY\n" + Turned, "paste"},
    {"view-last", "$!VIEW PUSH\n" + Turned + "$!VIEW PUSH\n", "macrofile $!VIEW LAST"},
    {"view-last-export", "$!VIEW PUSH\n" + Turned + "$!VIEW PUSH\n", "last"},
    {"view-fit", Turned, "macrofile $!VIEW FIT"},
    {"view-datafit", Turned, "macrofile $!VIEW DATAFIT"},
    {"view-axisfit", Turned, "macrofile $!VIEW AXISFIT AXIS = 'Z'"},
    {"view-magnify", Turned, "macrofile $!VIEW SETMAGNIFICATION MAG = 2"},
    {"view-center", Turned, "macrofile $!VIEW CENTER"},
    {"view-translate", Turned, "macrofile $!VIEW TRANSLATE X = 10 Y = 5"},
    {"reset3daxes", Turned, "macrofile $!RESET3DAXES"},
    {"reset3dscalefactors", Turned, "macrofile $!RESET3DSCALEFACTORS"},
    {"zrange", Turned, "macrofile $!THREEDAXIS ZDETAIL {RANGEMIN = -200 RANGEMAX = 300}"},
    {"xrange", Turned, "macrofile $!THREEDAXIS XDETAIL {RANGEMAX = 502000}"},
    {"axismode", Turned, "macrofile $!THREEDAXIS AXISMODE = INDEPENDENT"},
    {"edges-auto-again", Turned + "$!THREEDAXIS EDGEAUTORESET = NO XEDGE = 3 YEDGE = 3 ZEDGE = 3\n",
     "macrofile $!THREEDAXIS EDGEAUTORESET = YES"},
    {"perspective", Turned, "macrofile $!GLOBALTHREED DRAWINPERSPECTIVE = YES"},
    {"eye-in-perspective", Turned + "$!GLOBALTHREED DRAWINPERSPECTIVE = YES\n$!REDRAW\n",
     "macrofile $!GLOBALTHREED EYEDISTANCE = 2500"},
    {"origin", Turned, "macrofile $!GLOBALTHREED ROTATEORIGIN {X = 500100}"},
    {"stylesheet", Turned + "$!WRITESTYLESHEET \"turned.sty\"\n" + Page,
     "macrofile $!READSTYLESHEET \"turned.sty\""},
    {"layout", Turned + "$!SAVELAYOUT \"turned.lay\"\n" + Page,
     "macrofile $!OPENLAYOUT \"turned.lay\""},
};

class ThreeDViewSaveSweep : public zynaristest::BatchFolderTest {
protected:
  ThreeDViewSaveSweep() : BatchFolderTest("zyn_threedviewsave") {}
};

TEST_F(ThreeDViewSaveSweep, ALayoutSavedRightAfterAViewChangeIsTheOneSavedAfterRedrawAll) {
  std::ofstream(Root / "map.dat") << MapData();
  std::string script;
  for (const Row &row : Rows) {
    const std::string label = row.Label;
    script += label + "/setup macrofile " + zynaristest::ProbeLine(Page + row.Setup) + "\n";
    script += label + " " + row.Road + "\n";
    script += label + "/saved macrofile $!SAVELAYOUT \"" + label + ".saved.lay\"\n";
    script += label + "/drawn macrofile $!REDRAWALL\\n$!SAVELAYOUT \"" + label + ".drawn.lay\"\n";
  }
  zynaristest::RunViewProbe(Root, script, std::chrono::seconds(180));
  auto [results, messages] = zynaristest::ReadViewProbeLog(Root, {"/setup", "/saved", "/drawn"});
  for (const Row &row : Rows) {
    const std::string label = row.Label;
    SCOPED_TRACE(label + ": " + row.Road);
    EXPECT_EQ(results[label], "accepted") << messages[label];
    const std::string saved = testsupport::ReadFile((Root / (label + ".saved.lay")).string());
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, testsupport::ReadFile((Root / (label + ".drawn.lay")).string()))
        << "Redraw All changes the saved view";
  }
}

} // namespace threedviewsave
