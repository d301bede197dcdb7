// Tick labels stand on the axis' grid, the anchor plus whole spacings,
// wherever the axis lies: in EPS exports of one batch run, every axis of a
// 2D, an XY and a 3D frame near 0 and at map coordinates (a northing of
// 4500000 is tens of millions of spacings of 0.2 from 0) reads labels that
// are multiples of its spacing from its anchor, as its stylesheet gives
// them.
#include "BuiltPrograms.h"
#include "EpsTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ticktest {

constexpr std::chrono::seconds RunLimit{180};

// Each axis' tick labels in a font of their own, so that the EPS tells
// whose a label is.
struct AxisFont_s {
  const char *Letter;
  const char *Font; // the macro's font name
  const char *Eps;  // the EPS driver's font command
};
const AxisFont_s AxisFonts[] = {
    {"X", "COURIER", "fcr"}, {"Y", "COURIERBOLD", "fcb"}, {"Z", "TIMES", "ftr"}};

struct Frame_s {
  const char *Mode;   // FRAMEMODE
  const char *Major;  // the axis command
  const char *Number; // the axis number after XDETAIL and YDETAIL
  int Axes;
};
const Frame_s Frames[] = {
    {"TWOD", "TWODAXIS", "", 2}, {"XY", "XYAXIS", " 1", 2}, {"THREED", "THREEDAXIS", "", 3}};

struct Place_s {
  const char *Name;
  double X, Y, Z;      // added to the data
  const char *XAnchor; // GRANCHOR of the X axis, or none
};
// Each axis spans 0.4 (spacings of 0.05 to 0.1, tens of millions of them
// from 0 at a northing): near 0, starting a hair (less than a ten-thousandth
// of the range) below a tick, at map coordinates with the range's ends off the grid,
// with an anchor of its own, and with Z far up too.
const Place_s Places[] = {
    {"near 0", 0, 0, 0, nullptr},
    {"map coordinates", 500000.03, 4500000.03, 0, nullptr},
    {"map coordinates, X anchored at 0.3", 500000.03, 4500000.07, 0, "0.3"},
    {"map coordinates, Z at 25000000", 500000.61, 4500000.77, 25000000.03, nullptr},
    {"far below 0", -1000000, -4500000.03, -25000000.03, nullptr},
    {"a hair below the grid", -0.00002, -0.00003, 0, nullptr},
};

// A 3 x 3 x 3 cube of points over 0..0.4.
std::string CubeData() {
  std::string text = "TITLE = \"Cube\"\nVARIABLES = \"X\", \"Y\", \"Z\"\n"
                     "ZONE T=\"Cube\", I=3, J=3, K=3, F=POINT DT=(DOUBLE DOUBLE DOUBLE)\n";
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        text += std::to_string(0.2 * i) + " " + std::to_string(0.2 * j) + " " +
                std::to_string(0.2 * k) + "\n";
  return text;
}

std::string Number(double V) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", V);
  return text;
}

// An axis' GRSPACING and GRANCHOR from a stylesheet: the values written in
// the block of "<Letter>DETAIL", the factory's where none is written.
struct Grid_s {
  double Spacing = 0, Anchor = 0;
};
std::map<char, Grid_s> StylesheetGrids(const std::string &Text) {
  std::map<char, Grid_s> grids;
  std::istringstream in(Text);
  char letter = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos)
      continue;
    const std::string word = line.substr(at);
    if (word.size() >= 7 && word.compare(1, 6, "DETAIL") == 0) {
      letter = word[0];
      grids[letter];
    } else if (word.rfind("$!", 0) == 0) {
      letter = 0;
    } else if (letter && word.rfind("GRSPACING = ", 0) == 0) {
      grids[letter].Spacing = std::stod(word.substr(12));
    } else if (letter && word.rfind("GRANCHOR = ", 0) == 0) {
      grids[letter].Anchor = std::stod(word.substr(11));
    }
  }
  return grids;
}

class TickGrid : public zynaristest::BatchFolderTest {
protected:
  TickGrid() : BatchFolderTest("zyn_tickgrid") {}
};

TEST_F(TickGrid, EveryAxisLabelsMultiplesOfItsSpacingFromItsAnchorAtAnyOffset) {
  std::ofstream(Root / "cube.dat") << CubeData();
  struct Plot_s {
    const Frame_s *Frame;
    const Place_s *Place;
  };
  std::vector<Plot_s> plots;
  std::string macro = "#!MC 750\n";
  for (const Frame_s &frame : Frames)
    for (const Place_s &place : Places) {
      const std::string n = std::to_string(plots.size());
      plots.push_back({&frame, &place});
      macro +=
          "$!NEWLAYOUT\n$!READDATASET '\"cube.dat\"'\n$!FRAMEMODE = " + std::string(frame.Mode) +
          "\n";
      const double moves[] = {place.X, place.Y, place.Z};
      for (int a = 0; a < 3; a++)
        if (moves[a] != 0)
          macro += "$!ALTERDATA EQUATION = '{" + std::string(AxisFonts[a].Letter) + "} = {" +
                   AxisFonts[a].Letter + "} + " + Number(moves[a]) + "'\n";
      for (int a = 0; a < frame.Axes; a++)
        macro += "$!" + std::string(frame.Major) + " " + AxisFonts[a].Letter + "DETAIL" +
                 (a < 2 ? frame.Number : "") +
                 " {TICKLABEL {TEXTSHAPE {FONT = " + AxisFonts[a].Font + "}}}\n";
      if (place.XAnchor)
        macro += "$!" + std::string(frame.Major) + " XDETAIL" + frame.Number +
                 " {GRANCHOR = " + place.XAnchor + "}\n";
      macro += "$!VIEW FIT\n$!EXPORTSETUP EXPORTFORMAT = EPS\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORTSETUP EXPORTFNAME = 'plot-" +
               n + ".eps'\n$!EXPORT\n$!WRITESTYLESHEET \"plot-" + n + ".sty\"\n";
    }
  ASSERT_EQ(RunBatch("plots.mcr", macro, RunLimit), 0) << BatchLog();

  for (size_t n = 0; n < plots.size(); ++n) {
    const Frame_s &frame = *plots[n].Frame;
    SCOPED_TRACE(std::string(frame.Mode) + ", " + plots[n].Place->Name);
    const std::map<char, Grid_s> grids = StylesheetGrids(
        testsupport::ReadFile((Root / ("plot-" + std::to_string(n) + ".sty")).string()));
    const std::vector<epstexts::Text_s> texts = epstexts::ReadTexts(
        testsupport::ReadFile((Root / ("plot-" + std::to_string(n) + ".eps")).string()));
    for (int a = 0; a < frame.Axes; a++) {
      const char letter = AxisFonts[a].Letter[0];
      ASSERT_TRUE(grids.count(letter) && grids.at(letter).Spacing > 0) << letter;
      const Grid_s grid = grids.at(letter);
      std::string labels;
      int count = 0;
      for (const epstexts::Text_s &text : texts) {
        double value = 0;
        if (text.Font != AxisFonts[a].Eps || !epstexts::AsNumber(text.Text, &value))
          continue;
        labels += " " + text.Text;
        ++count;
        // The label reads the grid value, to the rounding of its text.
        const double steps = std::round((value - grid.Anchor) / grid.Spacing);
        EXPECT_NEAR(value, grid.Anchor + steps * grid.Spacing,
                    1e-9 * std::max(std::fabs(value), grid.Spacing))
            << letter << " label " << text.Text << " by " << Number(grid.Spacing) << " from "
            << Number(grid.Anchor);
      }
      // A 3D box may leave labels out at its edges; one shows the grid.
      EXPECT_GE(count, frame.Axes == 3 ? 1 : 2) << letter << " labels:" << labels;
    }
  }
}

} // namespace ticktest
