// Axis labels and titles in EPS exports of batch runs: the labels of one
// axis (2D, XY, 3D), of the contour legend and of the contour lines read in one form, fixed or
// exponent, each its tick's value and apart from its neighbours, for ranges
// near 0, far from it with small spans and tiny ones; and an axis title
// stands clear of every axis line, tick and tick label wherever its axis
// lies in the grid area.
#include "ExportedPictures.h"
#include "LabelGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Named, so that its helpers meet no others in a unity build.
namespace axislabelformtest {

constexpr std::chrono::seconds RunLimit{180};

// A block of 2 x 2 x 2 points over Lo..Hi in X, Y and Z whose fourth
// variable is X, as a data file.
std::string BlockData(double Lo, double Hi) {
  std::string text = "TITLE = \"Block\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"C\"\n"
                     "ZONE T=\"Block\", I=2, J=2, K=2, F=POINT DT=(DOUBLE DOUBLE DOUBLE DOUBLE)\n";
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        char line[160];
        const double x = i ? Hi : Lo;
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g\n", x, j ? Hi : Lo, k ? Hi : Lo,
                      x);
        text += line;
      }
  return text;
}

class AxisLabelForm : public zynaristest::ExportedPictureTest {
protected:
  AxisLabelForm() : ExportedPictureTest("zyn_axislabelform") {}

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

struct Range_s {
  const char *Name;
  double Lo, Hi;
};
const Range_s Ranges[] = {
    {"near 0", 0, 1},
    {"up to a million", 0, 1e6},
    {"around 1e6", 1e6, 1e6 + 400},
    {"around 2.5e7", 2.5e7, 2.5e7 + 400},
    {"around 4.5e6 with a span of 10", 4.5e6, 4.5e6 + 10},
    {"around -1e6", -1e6 - 400, -1e6},
    {"up to 1e-4", 0, 1e-4},
    {"tiny, around 1e-7", 1e-7, 5e-7},
};

struct Mode_s {
  const char *Name;
  const char *Macro;
  const char *Axes;   // the style lines' axis command
  size_t LabelledAxes; // the axes of labelgeometry::AxisStyles that must be labelled
};
// The 2D plot shows the contour legend in the Z axis' font (it has no Z
// axis), its levels five across the range, and labels its contour lines in
// a font of their own (ContourLabelFont).
const char *const ContourLabelFont = "fti";
const Mode_s Modes[] = {
    {"2D", "$!FRAMEMODE = TWOD\n$!GLOBALCONTOUR VAR = 4\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
           "$!GLOBALCONTOUR LEGEND {SHOW = YES TEXTSHAPE {FONT = TIMES}}\n"
           "$!GLOBALCONTOUR LABELS {SHOW = YES AUTOLABELSPACING = 10 "
           "TEXTSHAPE {FONT = TIMESITALIC}}\n",
     "TWODAXIS", 3},
    {"XY", "$!FRAMEMODE = XY\n", "XYAXIS", 2},
    {"3D", "$!FRAMEMODE = THREED\n$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n", "THREEDAXIS", 0},
};

std::string Levels(const Range_s &R) {
  std::string text = "$!CONTOURLEVELS NEW\n  RAWDATA\n5\n";
  for (int k = 0; k <= 4; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "%.17g\n", R.Lo + (R.Hi - R.Lo) * k / 4);
    text += line;
  }
  return text;
}

// What is wrong with the labels of one axis: texts of two forms, a text
// that reads back off the ticks' grid (its steps no multiples of the
// smallest), two alike.
std::vector<std::string> FormFaults(std::vector<std::string> Texts) {
  std::vector<std::string> faults;
  std::string fixed, exponent;
  std::vector<double> values;
  for (const std::string &t : Texts) {
    double v = 0;
    if (!epstexts::AsNumber(t, &v))
      continue;
    values.push_back(v);
    if (v == 0)
      continue;
    (t.find_first_of("Ee") == std::string::npos ? fixed : exponent) = t;
  }
  if (!fixed.empty() && !exponent.empty())
    faults.push_back("\"" + fixed + "\" beside \"" + exponent + "\"");
  std::sort(values.begin(), values.end());
  for (size_t n = 1; n < values.size(); ++n)
    if (values[n] == values[n - 1])
      faults.push_back("two labels read " + std::to_string(values[n]));
  if (values.size() < 3 || !faults.empty())
    return faults;
  double step = values[1] - values[0];
  for (size_t n = 2; n < values.size(); ++n)
    step = std::min(step, values[n] - values[n - 1]);
  for (size_t n = 1; n < values.size(); ++n) {
    const double steps = (values[n] - values[n - 1]) / step;
    if (std::fabs(steps - std::round(steps)) > 1e-6) {
      char line[160];
      std::snprintf(line, sizeof line, "%.17g after %.17g is %.9g steps of %.17g", values[n],
                    values[n - 1], steps, step);
      faults.push_back(line);
    }
  }
  return faults;
}

TEST_F(AxisLabelForm, TheLabelsOfAnAxisOrLegendReadInOneFormAndAsTheirTicks) {
  std::vector<std::string> plots, names;
  std::vector<size_t> labelled;
  for (size_t r = 0; r < std::size(Ranges); ++r) {
    const std::string data = "range-" + std::to_string(r) + ".dat";
    std::ofstream(Root / data) << BlockData(Ranges[r].Lo, Ranges[r].Hi);
    for (const Mode_s &m : Modes) {
      std::string plot = "$!READDATASET '\"" + data + "\"'\n" + m.Macro +
                         labelgeometry::AxisStyleLines(m.Axes) + "$!VIEW FIT\n";
      if (m.Name == std::string("2D"))
        plot += Levels(Ranges[r]);
      plots.push_back(plot);
      names.push_back(std::string(m.Name) + " " + Ranges[r].Name);
      labelled.push_back(m.LabelledAxes);
    }
  }
  const std::vector<std::string> exports = EpsExports("form", plots);
  ASSERT_EQ(exports.size(), plots.size());
  for (size_t n = 0; n < exports.size(); ++n) {
    // The legend numbers its levels in a column left of their values.
    const std::vector<labelgeometry::Label_s> labels =
        labelgeometry::TickLabels(epstexts::ReadTexts(exports[n]), 0);
    double valueColumn = -1e300;
    for (const labelgeometry::Label_s &l : labels)
      if (l.Axis == 2)
        valueColumn = std::max(valueColumn, l.Outline.X[0]);
    std::map<size_t, std::vector<std::string>> perAxis;
    for (const labelgeometry::Label_s &l : labels)
      if (l.Axis != 2 || labelled[n] != 3 || l.Outline.X[0] > valueColumn - 1)
        perAxis[l.Axis].push_back(l.Text);
    for (size_t a = 0; a < labelled[n]; ++a)
      EXPECT_GE(perAxis[a].size(), 2u)
          << names[n] << ": labels of " << labelgeometry::AxisStyles[a].Letter;
    for (const auto &[axis, texts] : perAxis)
      for (const std::string &fault : FormFaults(texts))
        ADD_FAILURE() << names[n] << ", " << labelgeometry::AxisStyles[axis].Letter << ": "
                      << fault;
    // The contour lines' labels, each level's text once.
    std::vector<std::string> lineLabels;
    for (const epstexts::Text_s &t : epstexts::ReadTexts(exports[n]))
      if (t.Font == ContourLabelFont &&
          std::find(lineLabels.begin(), lineLabels.end(), t.Text) == lineLabels.end())
        lineLabels.push_back(t.Text);
    if (labelled[n] == 3)
      EXPECT_GE(lineLabels.size(), 2u) << names[n] << ": contour line labels";
    for (const std::string &fault : FormFaults(lineLabels))
      ADD_FAILURE() << names[n] << ", contour lines: " << fault;
  }
}

// The X and Y axes of 2D and XY plots at the frame's bottom or left edge,
// across its middle and at its top or right edge: each axis' title (the
// variable's name, "X" or "Y") stands clear of every axis line, tick and
// tick label.
TEST_F(AxisLabelForm, AnAxisTitleStandsClearOfTheAxesWhereverItsAxisLies) {
  std::ofstream(Root / "block.dat") << BlockData(0, 1e6);
  struct Plot_s {
    std::string Name, Macro;
  };
  std::vector<Plot_s> plots;
  for (const char *mode : {"TWOD", "XY"})
    for (const char *letter : {"X", "Y"})
      for (int position : {0, 50, 100}) {
        const std::string axes = mode == std::string("XY") ? "XYAXIS" : "TWODAXIS";
        const std::string detail = std::string(letter) + "DETAIL" + (axes == "XYAXIS" ? " 1" : "");
        plots.push_back({std::string(mode) + " " + letter + " axis at " + std::to_string(position),
                         "$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = " + std::string(mode) +
                             "\n" + labelgeometry::AxisStyleLines(axes) + "$!VIEW FIT\n$!" + axes +
                             " " + detail + " {AXISPOSITION = " + std::to_string(position) +
                             "}\n"});
      }
  std::vector<std::string> macros;
  for (const Plot_s &p : plots)
    macros.push_back(p.Macro);
  const std::vector<std::string> exports = EpsExports("title", macros);
  ASSERT_EQ(exports.size(), plots.size());
  for (size_t n = 0; n < exports.size(); ++n) {
    const std::vector<epstexts::Text_s> texts = epstexts::ReadTexts(exports[n]);
    const std::vector<labelgeometry::Label_s> labels = labelgeometry::TickLabels(texts, 0.05);
    const std::vector<labelgeometry::Segment_s> segments = labelgeometry::ReadSegments(exports[n]);
    size_t titles = 0;
    for (const epstexts::Text_s &t : texts) {
      if (t.Chars.empty() || (t.Text != "X" && t.Text != "Y"))
        continue;
      titles++;
      const labelgeometry::Outline_s title = labelgeometry::LabelOutline(t, 0.05);
      for (const labelgeometry::Label_s &l : labels)
        if (labelgeometry::Overlap(title, l.Outline))
          ADD_FAILURE() << plots[n].Name << ": the " << t.Text << " title covers \"" << l.Text
                        << "\"";
      for (const labelgeometry::Segment_s &s : segments)
        for (size_t a = 0; a < 2; ++a)
          if (s.Color == labelgeometry::AxisStyles[a].EpsColor &&
              labelgeometry::Crosses(title, s)) {
            ADD_FAILURE() << plots[n].Name << ": the " << t.Text << " title covers a line of the "
                          << labelgeometry::AxisStyles[a].Letter << " axis";
            break;
          }
    }
    EXPECT_EQ(titles, 2u) << plots[n].Name;
  }
}

} // namespace axislabelformtest
