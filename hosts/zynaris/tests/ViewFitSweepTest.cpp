// A fit shows the data as they are after any change of their values: data
// moved far, moved and scaled up, scaled down in place, scaled down and
// moved, one axis only altered, at the origin and at map coordinates; in
// 2D, XY and 3D frames, with dependent and independent axes; fitted by
// $!VIEW FIT, DATAFIT and AXISFIT. One batch run draws every case after
// a first drawing of the data as they were, each exported as EPS: the data,
// drawn red, lie inside the frame and fill a fair part of it; and the
// layout saved after the fit (its data written) opens to the same layout.
#include "BuiltPrograms.h"
#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace viewfitsweep {

constexpr std::chrono::seconds RunLimit{300};

class ViewFitSweep : public zynaristest::BatchFolderTest {
protected:
  ViewFitSweep() : BatchFolderTest("zyn_viewfitsweep") {}
};

struct Mode {
  const char *Name, *Data, *FrameMode, *Axis, *Show;
  std::vector<const char *> AxisModes;
  std::vector<char> Letters; // the axes an AXISFIT fits, in order
};

struct Alteration {
  const char *Name;
  std::vector<std::string> Equations; // on X and Y; in 3D frames Z too where named
};

// A box of 2 x 2 x 1.5.
constexpr const char *BoxData = "VARIABLES = X Y Z\nZONE I=2, J=2, K=2, F=POINT, "
                                "DT=(DOUBLE DOUBLE DOUBLE)\n0 0 0\n2 0 0\n0 2 0\n2 2 0\n"
                                "0 0 1.5\n2 0 1.5\n0 2 1.5\n2 2 1.5\n";

bool IsRed(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 200 && gdi::GetGValue(C) < 80 && gdi::GetBValue(C) < 80;
}

TEST_F(ViewFitSweep, EveryFitShowsAlteredDataInsideTheFrameAndFillingIt) {
  std::ofstream(Root / "grid.dat")
      << "VARIABLES = X Y\nZONE I=3, J=3, F=POINT, DT=(DOUBLE DOUBLE)\n"
         "0 0\n1 0\n2 0\n0 1\n1 1\n2 1\n0 2\n1 2\n2 2\n";
  std::ofstream(Root / "curve.dat")
      << "VARIABLES = X Y\nZONE I=3, DT=(DOUBLE DOUBLE)\n0 0\n1 2\n2 1\n";
  std::ofstream(Root / "box.dat") << BoxData;
  const std::string mesh = "$!FIELDLAYERS SHOWMESH = YES\n$!FIELD [1] MESH {COLOR = RED}\n"
                           "$!FIELD [1] BOUNDARY {SHOW = NO}\n";
  const Mode modes[] = {
      {"2d",
       "grid.dat",
       "TWOD",
       "TWODAXIS",
       mesh.c_str(),
       {"INDEPENDENT", "XYDEPENDENT"},
       {'X', 'Y'}},
      {"xy",
       "curve.dat",
       "XY",
       "XYAXIS",
       "$!XYMAP [1] LINES {COLOR = RED}\n",
       {"INDEPENDENT", "XYDEPENDENT"},
       {'X', 'Y'}},
      // An axis fit of a 3D frame sets a side of the box and leaves the
      // eye window as it is: no row of it here.
      {"3d",
       "box.dat",
       "THREED",
       "THREEDAXIS",
       mesh.c_str(),
       {"INDEPENDENT", "XYDEPENDENT", "XYZDEPENDENT"},
       {}},
  };
  const Alteration alterations[] = {
      {"moved-far", {"{X} = {X} + 500000", "{Y} = {Y} + 4500000"}},
      {"moved-scaled-up", {"{X} = {X}*1000 + 500000", "{Y} = {Y}*1000 + 4500000"}},
      {"scaled-up", {"{X} = {X}*1000", "{Y} = {Y}*1000", "{Z} = {Z}*1000"}},
      {"scaled-down", {"{X} = {X}*0.001", "{Y} = {Y}*0.001", "{Z} = {Z}*0.001"}},
      {"scaled-down-moved",
       {"{X} = {X}*0.001 + 500000", "{Y} = {Y}*0.001 + 4500000", "{Z} = {Z}*0.001"}},
      {"x-only-scaled-up", {"{X} = {X}*1000"}},
      {"x-only-moved-far", {"{X} = {X} + 500000"}},
  };
  const char *fits[] = {"FIT", "DATAFIT", "AXISFIT"};

  std::vector<std::string> labels;
  std::string macro = "#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                      "$!EXPORTSETUP PALETTE = COLOR\n"
                      "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n";
  for (const Mode &m : modes)
    for (const char *axisMode : m.AxisModes)
      for (const Alteration &a : alterations)
        for (const char *fit : fits) {
          std::string view;
          if (std::string(fit) != "AXISFIT")
            view = std::string("$!VIEW ") + fit + "\n";
          for (char letter : m.Letters)
            view += std::string("$!VIEW AXISFIT AXIS = '") + letter + "' AXISNUM = 1\n";
          // Data a thousand times wider than high drawn to one scale in
          // X and Y (in 3D in X, Y and Z) are a line on an axis, whatever
          // the fit.
          const bool flatOnOneScale =
              std::string(a.Name) == "x-only-scaled-up" &&
              std::string(axisMode) ==
                  (m.Name == std::string("3d") ? "XYZDEPENDENT" : "XYDEPENDENT");
          if (view.empty() || flatOnOneScale)
            continue;
          std::string altered;
          for (const std::string &e : a.Equations)
            if (m.Name == std::string("3d") || e.find("{Z}") != 0)
              altered += "$!ALTERDATA EQUATION = '" + e + "'\n";
          const std::string label = std::string(m.Name) + "-" + axisMode + "-" + a.Name + "-" + fit;
          macro += "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"" +
                   std::string(m.Data) + "\"'\n$!FRAMEMODE = " + m.FrameMode + "\n" + m.Show +
                   "$!" + m.Axis + " AXISMODE = " + axisMode + "\n$!VIEW FIT\n$!REDRAW\n" +
                   altered + view + "$!EXPORTSETUP EXPORTFNAME = '" + label +
                   ".eps'\n$!EXPORT\n$!WRITEDATASET \"" + label + ".plt\"\n$!SAVELAYOUT \"" +
                   label + ".lay\"\n$!OPENLAYOUT \"" + label + ".lay\"\n$!SAVELAYOUT \"" + label +
                   "-again.lay\"\n";
          labels.push_back(label);
        }
  ASSERT_EQ(RunBatch("fits.mcr", macro, RunLimit), 0) << BatchLog();
  // The fitted view saved reopens the same.
  for (const std::string &label : labels) {
    const std::string saved = testsupport::ReadFile((Root / (label + ".lay")).string());
    EXPECT_FALSE(saved.empty()) << label;
    EXPECT_EQ(testsupport::ReadFile((Root / (label + "-again.lay")).string()), saved) << label;
  }

  // All pictures rendered by one Ghostscript run, a page each.
  std::vector<std::string> command = {"gs",        "-q",        "-dSAFER", "-dBATCH",
                                      "-dNOPAUSE", "-dEPSCrop", "-r40",    "-sDEVICE=png16m"};
  command.push_back("-sOutputFile=" + (Root / "fit-%03d.png").string());
  std::vector<std::string> exported;
  for (const std::string &label : labels)
    if (std::filesystem::exists(Root / (label + ".eps")))
      exported.push_back(label);
    else
      ADD_FAILURE() << label << ": not exported\n" << BatchLog();
  labels = exported;
  for (const std::string &label : labels)
    command.push_back((Root / (label + ".eps")).string());
  if (testsupport::RunChild(command, {}, RunLimit) != 0) {
    // A picture Ghostscript cannot render (coordinates out of its range):
    // each alone, to name them.
    command.resize(8);
    for (size_t n = 0; n < labels.size(); ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "fit-%03zu.png", n + 1);
      std::vector<std::string> one = command;
      one.push_back("-sOutputFile=" + (Root / name).string());
      one.push_back((Root / (labels[n] + ".eps")).string());
      EXPECT_EQ(testsupport::RunChild(one, {}, RunLimit), 0) << labels[n] << ": not rendered";
    }
  }

  for (size_t n = 0; n < labels.size(); ++n) {
    SCOPED_TRACE(labels[n]);
    char name[32];
    std::snprintf(name, sizeof name, "fit-%03zu.png", n + 1);
    const std::optional<gdi::Surface> picture = plottest::ReadPngPicture(Root / name);
    if (!picture) {
      ADD_FAILURE() << name << ": no picture";
      continue;
    }
    const gdi::Surface &p = *picture;
    int left = p.Width(), right = -1, top = p.Height(), bottom = -1;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x)
        if (IsRed(p.Pixel(x, y))) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) {
      ADD_FAILURE() << "no data drawn";
      continue;
    }
    // Inside the frame: clear of its border on every side (a 3D DATAFIT
    // takes the window of the data alone: they reach its edges).
    const bool edgeToEdge = labels[n].starts_with("3d-") && labels[n].ends_with("-DATAFIT");
    const int marginX = edgeToEdge ? 0 : p.Width() / 50, marginY = edgeToEdge ? 0 : p.Height() / 50;
    EXPECT_GE(left, marginX);
    EXPECT_LE(right, p.Width() - 1 - marginX);
    EXPECT_GE(top, marginY);
    EXPECT_LE(bottom, p.Height() - 1 - marginY);
    // Filling it: a third of its width or of its height at least.
    EXPECT_TRUE(3 * (right - left) >= p.Width() || 3 * (bottom - top) >= p.Height())
        << "data drawn " << right - left << " x " << bottom - top << " in " << p.Width() << " x "
        << p.Height();
  }
}

} // namespace viewfitsweep

namespace viewfitsweep {

// The RANGEMIN and RANGEMAX lines of a stylesheet, in order.
std::vector<std::string> RangeLines(const std::string &Sheet) {
  std::vector<std::string> lines;
  std::istringstream in(Sheet);
  for (std::string line; std::getline(in, line);)
    if (line.find("RANGEMIN") != std::string::npos || line.find("RANGEMAX") != std::string::npos)
      lines.push_back(line);
  return lines;
}

// A 3D box that frames the data keeps its ranges through a fit: a box the
// user widened a few times around the data, and the side of flat data
// that the box's aspect limit keeps wider than they, in every axis mode.
TEST_F(ViewFitSweep, AThreeDBoxThatFramesTheDataStaysThroughAFit) {
  std::ofstream(Root / "box.dat") << BoxData;
  struct Case {
    const char *Name, *Setup;
  };
  const Case cases[] = {
      {"widened", "$!THREEDAXIS XDETAIL {RANGEMIN = -2 RANGEMAX = 6}\n"
                  "$!THREEDAXIS ZDETAIL {RANGEMIN = -1 RANGEMAX = 4}\n"},
      {"flat", "$!ALTERDATA EQUATION = '{X} = {X}*1000'\n"
               "$!ALTERDATA EQUATION = '{Y} = {Y}*1000'\n$!RESET3DAXES\n"},
  };
  std::vector<std::string> labels;
  std::string macro = "#!MC 750\n";
  for (const char *axisMode : {"INDEPENDENT", "XYDEPENDENT", "XYZDEPENDENT"})
    for (const Case &c : cases) {
      const std::string label = std::string(c.Name) + "-" + axisMode;
      macro += std::string("$!NEWLAYOUT\n$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n"
                           "$!THREEDAXIS AXISMODE = ") +
               axisMode + "\n$!VIEW FIT\n$!REDRAW\n" + c.Setup + "$!WRITESTYLESHEET \"" + label +
               "-before.sty\"\n$!VIEW FIT\n$!WRITESTYLESHEET \"" + label + "-after.sty\"\n";
      labels.push_back(label);
    }
  ASSERT_EQ(RunBatch("kept.mcr", macro, RunLimit), 0) << BatchLog();
  for (const std::string &label : labels) {
    SCOPED_TRACE(label);
    const std::vector<std::string> before =
        RangeLines(testsupport::ReadFile((Root / (label + "-before.sty")).string()));
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(RangeLines(testsupport::ReadFile((Root / (label + "-after.sty")).string())), before);
  }
}

} // namespace viewfitsweep
