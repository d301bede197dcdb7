// Reports of the site features: rivers with their points and cells, lakes
// with their points, perimeter and interior cells (and the consistency of
// their arrays), and the plume lines of every option with the Gaussian
// concentrations computed from their centre lines.
#include "app/reports/ReportWriters.h"

#include "app/analysis/GaussResultFiles.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>

namespace {

// The feature's points and cells are kept in parallel arrays that may differ in length. Reading
// past the end of one gives a zero value (0, false) instead of undefined behaviour, so a line can
// still be printed from the arrays that do reach index i.
template <typename T>
T at(const std::vector<T> &Values, size_t i) {
  return i < Values.size() ? Values[i] : T{};
}

// Flags outside -1, 0 and 1 show as '?', so an unexpected value stands out in the report.
char perimeterFlagChar(int32_t Flag) {
  return Flag == -1 ? 'D' : Flag == 0 ? '+' : Flag == 1 ? '*' : '?';
}

std::string banner(const std::string &Name) {
  return "******************** " + Name + " ***************************";
}

// ---- Rivers

// The segment points; TRUE when one of them has no data (the river is out
// of date).
bool riverSegmentLines(const CPluvexDoc &Doc, const CSiteFeature &River, ReportBuilder &B) {
  // xSegmentPt decides how many lines are written; the other arrays are read through at(). A river
  // with no points writes nothing and counts as up to date.
  bool OutOfDate = false;
  for (size_t i = 0; i < River.xSegmentPt.size(); ++i) {
    const int Row = at(River.rowSegmentPt, i), Col = at(River.colSegmentPt, i);
    const int Start = at(River.startSegmentPt, i);
    const double X = River.xSegmentPt[i], Y = at(River.ySegmentPt, i);
    // A goodData array that is too short reads as false, so a point without an entry is treated as
    // having no data. Its position is still listed and only the two values are replaced by
    // out_of_date.
    if (at(River.goodData, i)) {
      B.emitText(formatReport(
          "%5d,%4d,%4d,%s,%s,%6d,%s,%s", static_cast<int>(i), Row, Col,
          commaField(coordinateNumber(X)).c_str(), commaField(coordinateNumber(Y)).c_str(), Start,
          commaField(reportNumber("%9g", at(River.pointConductance, i), 1 / Doc.m_timeFactor))
              .c_str(),
          commaField(reportNumber("%9g", at(River.pointStage, i))).c_str()));
    } else {
      B.emitText(formatReport("%5d,%4d,%4d,%s,%s,%6d,out_of_date,out_of_date",
                              static_cast<int>(i), Row, Col,
                              commaField(coordinateNumber(X)).c_str(),
                              commaField(coordinateNumber(Y)).c_str(), Start));
      OutOfDate = true;
    }
  }
  return OutOfDate;
}

void riverPerimeterLines(const CPluvexDoc &Doc, const CSiteFeature &River, bool OutOfDate,
                         ReportBuilder &B) {
  // The titles use the same column numbers as the fields in the loop below, so a column moved here
  // must be moved there too. A title that overruns its column, for instance through a long unit
  // label, pushes the next one to the right.
  B.appendTextField(0, 0, "%s", "INDEX");
  B.appendTextField(6, 0, "%s", "Flag");
  B.appendTextField(12, 0, "%s", "Row");
  B.appendTextField(16, 0, "%s", "Col");
  B.appendTextField(20, 0, "XC(%s)", Doc.m_lengthLabel);
  B.appendTextField(29, 0, "YC(%s)", Doc.m_lengthLabel);
  B.appendTextField(38, 0, "Cond.(%s)", Doc.m_conductivityLabel);
  B.appendTextField(53, 0, "Stage(%s)", Doc.m_lengthLabel);
  B.emitLine();
  // flagPerimeter sets the number of cells listed. A shorter companion array shows as zeros and no
  // error is reported, unlike the lake tables, which check their arrays with CountCheck.
  for (size_t i = 0; i < River.flagPerimeter.size(); ++i) {
    B.appendIntField(0, 0, "%d", static_cast<int>(i));
    B.appendCharField(6, 0, "%c", perimeterFlagChar(River.flagPerimeter[i]));
    B.appendIntField(12, 0, "%d", at(River.rowPerimeter, i));
    B.appendIntField(16, 0, "%d", at(River.colPerimeter, i));
    B.appendCoordinateField(20, at(River.xCellCentrodPerimeter, i));
    B.appendCoordinateField(29, at(River.yCellCentrodPerimeter, i));
    // The cell values are derived from the segment points, so a single point without data makes
    // the conductance and stage of every cell unusable, not just of the cells near it. Such rows
    // also carry the river's name.
    if (!OutOfDate) {
      // Interpolated along the river from its points' values.
      B.appendComputedField(38, 0, "%g", at(River.cellConductance, i), 1 / Doc.m_timeFactor);
      B.appendComputedField(53, 0, "%g", at(River.cellStage, i));
    } else {
      B.appendTextField(38, 0, "%s", "out_of_date");
      B.appendTextField(53, 0, "%s", "out_of_date");
      B.appendTextField(66, 0, "%s", River.name);
    }
    B.emitLine();
  }
}

// ---- Lakes

// The running count of parallel arrays: each array shorter than the count
// so far is reported (in the report and a message box) and lowers it.
class CountCheck {
public:
  // Start is the size of the array that leads the table. After all checks, count() is the shortest
  // size seen, which is what lets the callers index every checked array directly.
  CountCheck(ReportBuilder &B, size_t Start) : m_b(B), m_count(Start) {}
  // Sizes are compared with the lowered count, not with Start. For Start 10 and then sizes 8 and
  // 9, the 8 is reported as (8,10) and lowers the count to 8; the 9 then passes without a message,
  // since it covers the 8 rows that will be listed.
  void check(const char *Name, size_t Size) {
    if (Size >= m_count)
      return;
    report(Name, Size, m_count);
    m_count = Size;
  }
  // Reporting does not change the count. The message box comes up on each run of the writer, so a
  // lake with incomplete arrays shows it when the dialog opens and again for each output that
  // produces the report anew.
  void report(const char *Name, size_t A, size_t B) {
    const std::string Text = formatReport("Error %s missing data, (%d,%d)", Name,
                                          static_cast<int>(A), static_cast<int>(B));
    m_b.emitText(Text);
    afx::AfxMessageBox(Text);
  }
  size_t count() const { return m_count; }

private:
  ReportBuilder &m_b;
  size_t m_count;
};

void lakeSegmentLines(const CSiteFeature &Lake, ReportBuilder &B) {
  CountCheck Check(B, Lake.xSegmentPt.size());
  // The leading array cannot be caught by check(), because the count starts at its own size. It is
  // compared with the second array by hand: 4 x values against 5 y values are reported as (5,4).
  // The count needs no lowering, as it is already 4.
  if (Lake.xSegmentPt.size() < Lake.ySegmentPt.size())
    Check.report("xSegmentPt", Lake.ySegmentPt.size(), Lake.xSegmentPt.size());
  Check.check("ySegmentPt", Lake.ySegmentPt.size());
  Check.check("rowSegmentPt", Lake.rowSegmentPt.size());
  Check.check("colSegmentPt", Lake.colSegmentPt.size());
  // Plain indexing stays in range here because Check.count() is no larger than any of the four
  // arrays.
  for (size_t i = 0; i < Check.count(); ++i)
    B.emitText(formatReport("%5d,%4d,%4d,%s,%s", static_cast<int>(i), Lake.rowSegmentPt[i],
                            Lake.colSegmentPt[i],
                            commaField(coordinateNumber(Lake.xSegmentPt[i])).c_str(),
                            commaField(coordinateNumber(Lake.ySegmentPt[i])).c_str()));
}

void lakePerimeterLines(const CSiteFeature &Lake, ReportBuilder &B) {
  CountCheck Check(B, Lake.flagPerimeter.size());
  // The same test by hand as for the segment points: flagPerimeter leads this table, so only a
  // comparison with rowPerimeter can show that it is the short one.
  if (Lake.flagPerimeter.size() < Lake.rowPerimeter.size())
    Check.report("flagPerimeter", Lake.rowPerimeter.size(), Lake.flagPerimeter.size());
  Check.check("rowPerimeter", Lake.rowPerimeter.size());
  Check.check("colPerimeter", Lake.colPerimeter.size());
  Check.check("xCellCentrodPerimeter", Lake.xCellCentrodPerimeter.size());
  Check.check("yCellCentrodPerimeter", Lake.yCellCentrodPerimeter.size());
  // Conductance (value2) and stage (value1) belong to the lake as a whole, so each row repeats the
  // same pair. The order of the arguments follows the titles written by writeLakeReport.
  for (size_t i = 0; i < Check.count(); ++i)
    B.emitText(formatReport("%5d,%4c,%8d,%8d,%s,%s,%s,%s", static_cast<int>(i),
                            perimeterFlagChar(Lake.flagPerimeter[i]), Lake.rowPerimeter[i],
                            Lake.colPerimeter[i],
                            commaField(coordinateNumber(Lake.xCellCentrodPerimeter[i])).c_str(),
                            commaField(coordinateNumber(Lake.yCellCentrodPerimeter[i])).c_str(),
                            commaField(reportNumber("%9g", Lake.value2)).c_str(),
                            commaField(reportNumber("%9g", Lake.value1)).c_str()));
}

void lakeInteriorLines(const CSiteFeature &Lake, ReportBuilder &B) {
  // rowInterior leads this table, and the count can only go down from its size, so the loop below
  // reads no array past its end. A lake without interior cells writes no rows.
  CountCheck Check(B, Lake.rowInterior.size());
  Check.check("colInterior", Lake.colInterior.size());
  Check.check("xCellCentroidInterior", Lake.xCellCentroidInterior.size());
  Check.check("xCellCentroidInterior", Lake.yCellCentroidInterior.size());
  for (size_t i = 0; i < Check.count(); ++i)
    B.emitText(formatReport("%5d,%8d,%8d,%s,%s,%s,%s,   %s", static_cast<int>(i),
                            Lake.rowInterior[i], Lake.colInterior[i],
                            commaField(coordinateNumber(Lake.xCellCentroidInterior[i])).c_str(),
                            commaField(coordinateNumber(Lake.yCellCentroidInterior[i])).c_str(),
                            commaField(reportNumber("%9g", Lake.value2)).c_str(),
                            commaField(reportNumber("%9g", Lake.value1)).c_str(), Lake.name.c_str()));
}

// ---- Plumes

void plumeConcentrationLines(CPluvexDoc &Doc, const CSiteFeature &Centre, int Option,
                             ReportBuilder &B) {
  // The grid supplies the X and Y of each cell centre. Its arrays and pGaussGrid are read with the
  // same index k, so they must list the cells in the same order.
  CellCentreGrid Grid;
  computeCellCentreGrid(Doc, Grid);
  for (int i = 0; i < 3; ++i)
    B.emitText(" ");
  B.appendTextField(0, 0, "%s", "index");
  B.appendTextField(9, 0, "%s", "X");
  B.appendTextField(24, 0, "%s", "Y");
  B.appendTextField(39, 0, "C(%s)", Doc.m_concLabel);
  B.emitLine();
  B.emitText(" ");
  // The concentrations of the line being listed.
  if (!Centre.gaussComputed || Centre.pGaussGrid.empty()) {
    B.emitText(
        formatReport("No initial cond. concentrations calculated  yet for Option %d", Option));
    return;
  }
  // Limits the loop to cells that have a concentration and both coordinates, in case the stored
  // concentrations and the current grid differ in size.
  const size_t Cells = std::min({Centre.pGaussGrid.size(), Grid.X.size(), Grid.Y.size()});
  bool InRun = false;
  for (size_t k = 0; k < Cells; ++k) {
    const double C = Centre.pGaussGrid[k];
    // Cells with a concentration of exactly zero are left out, and a blank line opens each
    // unbroken run of the others. If cells 5, 6 and 9 are non-zero, the output is a blank line, 5,
    // 6, a blank line, 9.
    if (C == 0) {
      InRun = false;
      continue;
    }
    if (!InRun)
      B.emitText(" ");
    InRun = true;
    // The number is the cell's index in the whole grid, counted from 0, so it jumps where zero
    // cells were skipped.
    B.appendIntField(0, 0, "%d)", static_cast<int>(k));
    // These numbers are wider than their column steps. 1234.5678 becomes "1.2345678E+03", 13
    // characters, and with the separator the line is 20 long, past column 15. Y then follows
    // directly, parted from X only by the separator.
    B.appendRealField(7, 0, "%#14.7E", Grid.X[k]);
    B.appendRealField(15, 0, "%#14.7E", Grid.Y[k]);
    // The concentration is a computed result, so it is scaled and printed with the digits of the
    // format, without the read-back test that the coordinates go through.
    B.appendComputedField(30, 0, "%#13.6E", C, Doc.m_concFactor);
    B.emitLine();
  }
}

void plumeLineLines(CPluvexDoc &Doc, const CSiteFeature &Line, ReportBuilder &B) {
  B.emitText(" " + Line.name);
  B.emitText(" ");
  // Text and number form one field, so in comma-separated output the whole phrase is a single
  // cell.
  B.appendIntField(0, 0, "No. of Points = %d", static_cast<int>(Line.xSegmentPt.size()));
  B.emitLine();
  B.appendTextField(0, 0, "%s", "INDEX");
  B.appendTextField(7, 0, "XC(%s)", Doc.m_lengthLabel);
  B.appendTextField(16, 0, "YC(%s)", Doc.m_lengthLabel);
  B.appendTextField(25, 0, "Conc(%s)", Doc.m_concLabel);
  B.emitLine();
  for (size_t i = 0; i < Line.xSegmentPt.size(); ++i) {
    B.appendIntField(0, 0, "%d", static_cast<int>(i));
    B.appendCoordinateField(7, Line.xSegmentPt[i]);
    B.appendCoordinateField(16, at(Line.ySegmentPt, i));
    // A centre line has a concentration for each point, with 0 where the array is too short. Left
    // and right lines have one value, value5, which is repeated on every row.
    B.appendRealField(25, 0, "%g",
                      Line.kind == FeatureCenterPlume ? at(Line.pointConc, i) : Line.value5,
                      Doc.m_concFactor);
    B.emitLine();
  }
}

} // namespace

void writeRiverReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  bool Any = false;
  // The list is walked by non-const reference because the calculation below works on the river
  // itself, so producing the report can change the document.
  for (CSiteFeature &River : Doc.m_featureList) {
    if (River.kind != FeatureRiver)
      continue;
    Any = true;
    B.emitText(banner(River.name));
    B.emitText(" ");
    B.emitText(" ** River segment data **");
    B.emitText(" ");
    B.emitText(formatReport(" index, row, col, X(%s),  Y(%s),start,cond(1/%s),stage(%s)",
                            Doc.m_lengthLabel.c_str(), Doc.m_lengthLabel.c_str(),
                            Doc.m_timeLabel.c_str(), Doc.m_lengthLabel.c_str()));
    // The order matters: the segment lines tell whether all points have data, this decides whether
    // cell values can be calculated, and only then may the perimeter lines read them.
    const bool OutOfDate = riverSegmentLines(Doc, River, B);
    // Skipped when a point has no data, as the perimeter table then prints out_of_date instead of
    // values, and when the cells are still valid from an earlier calculation.
    if (!OutOfDate && !River.cellsValid)
      calculateRiverConductanceAndStage(Doc, River);
    B.emitText(" ");
    B.emitText(" ** River perimeter data **");
    B.emitText(" ");
    riverPerimeterLines(Doc, River, OutOfDate, B);
    B.emitText(" ");
    B.emitText(" ");
  }
  if (!Any)
    B.emitText("No Rivers data specified");
}

void writeLakeReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  bool Any = false;
  // Points into the document's label string, which must not be changed while the report is being
  // written.
  const char *Length = Doc.m_lengthLabel.c_str();
  for (const CSiteFeature &Lake : Doc.m_featureList) {
    if (Lake.kind != FeatureLake)
      continue;
    Any = true;
    B.emitText(banner(Lake.name));
    B.emitText(formatReport("lake stage       = %s %s", reportNumber("%g", Lake.value1).c_str(),
                            Length));
    // The stored conductance is multiplied by the rate factor to match the rate label printed
    // after it.
    B.emitText(formatReport("lake conductance = %s %s",
                            reportNumber("%g", Lake.value2, Doc.m_rateFactor).c_str(),
                            Doc.m_rateLabel.c_str()));
    B.emitText(" ");
    B.emitText(" ** Lake segment data **");
    B.emitText(" ");
    B.emitText(formatReport(" index, row, col, X(%s),   Y(%s)", Length, Length));
    lakeSegmentLines(Lake, B);
    B.emitText(" ");
    B.emitText(" ** Lake perimeter data **");
    B.emitText(" ");
    // The total of perimeter and interior cells, for example 12 + 30 = 42. It uses the plain array
    // sizes, before any check has lowered a count, so the tables below may list fewer.
    B.emitText(formatReport("Number of cells in %s = %d", Lake.name.c_str(),
                            static_cast<int>(Lake.flagPerimeter.size() + Lake.rowInterior.size())));
    B.emitText(
        formatReport(" INDEX, Flag,     Row,    Col, XC(%s), YC(%s), Conductance(%s), Stage(%s)",
                     Length, Length, Doc.m_conductivityLabel.c_str(), Length));
    lakePerimeterLines(Lake, B);
    B.emitText(" ");
    // A fixed notice, written for each lake whatever its data, explaining why the listed outline
    // does not return to its first point.
    for (const char *Text :
         {"This data appears to be missing the last point", "connected back to the original point.",
          "However, the last point cannot be the original point",
          "as we would be using this data point twice."})
      B.emitText(Text);
    B.emitText(" ");
    B.emitText(" ** Lake interior data **");
    B.emitText(" ");
    B.emitText(
        formatReport(" INDEX,     Row,    Col,  XC(%s), YC(%s),Conductance(%s),Stage(%s),Name",
                     Length, Length, Doc.m_conductivityLabel.c_str(), Length));
    lakeInteriorLines(Lake, B);
  }
  if (!Any)
    B.emitText("No Lakes data specified");
}

void writePlumeReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  bool Any = false;
  // The five option banners are written even when an option has no plumes. With no plume lines at
  // all, the report is five banners followed by the closing "No Plumes" line.
  for (int Option = 1; Option <= 5; ++Option) {
    B.emitText(" ");
    B.emitText(banner(formatReport("Option %d", Option)));
    for (int Species = 1; Species <= 6; ++Species) {
      const char *Name = plumeSpeciesName(Option, Species);
      // Reset for each species, so the heading appears once, before the first line found,
      // whichever of the three kinds that is.
      bool Begun = false;
      // Going through the kinds on the outside and the list on the inside gives the order left,
      // centre, right, regardless of the order in which the lines are stored in the document.
      for (int Kind : {FeatureLeftPlume, FeatureCenterPlume, FeatureRightPlume}) {
        for (const CSiteFeature &Line : Doc.m_featureList) {
          if (Line.kind != Kind || Line.option != Option || Line.species != Species)
            continue;
          Any = true;
          if (!Begun) {
            B.emitText(" ");
            // plumeSpeciesName may return null, and a null pointer must not reach a %s conversion,
            // so an empty name is used instead.
            B.emitText(formatReport(" *** Beginning of plume %s ***", Name ? Name : ""));
            Begun = true;
          }
          plumeLineLines(Doc, Line, B);
          // Only a centre line is followed by the concentration table, because the table is read
          // from that line's own pGaussGrid.
          if (Kind == FeatureCenterPlume)
            plumeConcentrationLines(Doc, Line, Option, B);
          // The right side is the last of the three kinds, so the end mark is tied to it and is
          // written after each right line.
          if (Kind == FeatureRightPlume) {
            B.emitText(" ");
            B.emitText(formatReport(" *** End of plume %s ***", Name ? Name : ""));
            B.emitText(" ");
            B.emitText(" ");
          }
          B.emitText(" ");
          B.emitText(" ");
        }
      }
    }
  }
  if (!Any)
    B.emitText("No Plumes data specified");
}
