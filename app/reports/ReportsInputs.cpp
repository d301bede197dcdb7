// Reports of the grid, the flow parameters with the wells, the no-flow
// region and the constant-concentration boundary points of every option.
#include "app/reports/ReportWriters.h"

#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"

#include <algorithm>
#include <cmath>

namespace {

// A count of lines less one, never below 0.
int cellsBetween(size_t Lines) {
  // With 0 lines the subtraction would give -1, so that case is caught first; 1 line also gives 0,
  // and 11 lines give 10 cells.
  return Lines > 0 ? static_cast<int>(Lines) - 1 : 0;
}

// "<label> = " at 0, the value "%.1f" at 20, the label at 31.
void extentLine(ReportBuilder &B, const char *Label, double Value, const std::string &Unit) {
  // The four labels passed in are 16 characters long. Label, " = " and the separator fill 20
  // characters, so the value lands directly behind them as the 21st; the unit starts at the 31st
  // character while the value is short enough. Nothing reaches the sink until emitLine.
  B.appendTextField(0, 0, "%s = ", Label);
  B.appendRealField(20, 0, "%.1f", Value);
  B.appendTextField(31, 0, "%s", Unit);
  B.emitLine();
}

// The region is reported when it is in force with its cells computed: the
// cells its line crosses, listed when the region was accepted and kept in
// the project file (a refused region is undone whole).
bool noFlowRegionReported(const CPluvexDoc &Doc) {
  // Both tests are needed: a complete region whose list of crossed rows is empty still counts as
  // not reported. The THETD line and the no-flow report both ask here, so they cannot disagree
  // about the region.
  return noFlowRegionComplete(Doc) && !Doc.m_noFlowLineRow.empty();
}

// Perimeter cells in use of every river and lake, and every lake's interior.
int riverAndLakeCellCount(const CPluvexDoc &Doc) {
  // Cells are counted per feature and not compared between features, so a cell used by both a
  // river and a lake counts twice.
  int Count = 0;
  for (const CSiteFeature &F : Doc.m_featureList) {
    // Other kinds in the same list, such as plume centre lines, are passed over.
    if (F.kind != FeatureRiver && F.kind != FeatureLake)
      continue;
    // A flag of -1 takes a perimeter cell out of the count; 0 counts as in use. Flags {0, -1, 1}
    // add 2.
    Count += static_cast<int>(std::count_if(F.flagPerimeter.begin(), F.flagPerimeter.end(),
                                            [](int32_t Flag) { return Flag != -1; }));
    // Interior cells have no flag test, so the length of rowInterior is added whole. A lake with 5
    // perimeter cells in use and 4 interior cells adds 9.
    if (F.kind == FeatureLake)
      Count += static_cast<int>(F.rowInterior.size());
  }
  return Count;
}

// Headings and values share the columns 0, 16, 31, 36, 41 and 51. Moving a heading means moving
// the value below it too.
void wellTable(const CPluvexDoc &Doc, ReportBuilder &B) {
  B.appendTextField(0, 0, "RWELL(%s)", Doc.m_lengthLabel);
  B.appendTextField(16, 0, "QWELL(%s)", Doc.m_pumpingLabel);
  B.appendTextField(31, 0, "%s", "COL");
  B.appendTextField(36, 0, "%s", "ROW");
  B.appendTextField(41, 0, "X(%s)", Doc.m_lengthLabel);
  B.appendTextField(51, 0, "Y(%s)", Doc.m_lengthLabel);
  B.emitLine();
  for (const CWellRecord &Well : Doc.m_wellList) {
    B.appendRealField(0, 0, "%.2f", Well.radius);
    // The rate is scaled by m_pumpingFactor because the QWELL heading names the unit in
    // m_pumpingLabel; factor and label belong together.
    B.appendRealField(16, 0, "%.2f", Well.rate, Doc.m_pumpingFactor);
    // A well for which no cell is found keeps its row in the table, with the row and column of a
    // default GridCell.
    const GridCell Cell = siteItemCell(Doc, Well).value_or(GridCell{});
    // Column comes before row here, as in the heading; the boundary point report lists them the
    // other way round.
    B.appendIntField(31, 0, "%d", Cell.col);
    B.appendIntField(36, 0, "%d", Cell.row);
    B.appendRealField(41, 0, "%.2f", Well.x);
    B.appendRealField(51, 0, "%.2f", Well.y);
    B.emitLine();
  }
}

double flowDirectionForReport(const CPluvexDoc &Doc) {
  if (noFlowRegionReported(Doc))
    return Doc.m_noFlowAngle;
  // Without a gradient there is no flow to give a direction to, so 0 is shown whatever angle is
  // stored. With a gradient of 0.002 the stored m_flowDirection is returned.
  return Doc.m_gradient != 0 ? Doc.m_flowDirection : 0;
}

} // namespace

// Both axes give a blank line, a count and two extents, 8 lines in all. The counts come from the
// stored grid lines, the extents from the start and stop fields.
void writeGridReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  B.emitText(" ");
  B.appendIntField(0, 0, "No. of columns   = %d", cellsBetween(Doc.m_colLineX1.size()));
  B.emitLine();
  extentLine(B, "Horizontal start", Doc.m_gridStartX, Doc.m_lengthLabel);
  // The trailing blank pads the label to the 16 characters of "Horizontal start", which keeps the
  // equals signs and values in line.
  extentLine(B, "Horizontal stop ", Doc.m_gridStopX, Doc.m_lengthLabel);
  B.emitText(" ");
  B.appendIntField(0, 0, "No. of rows      = %d", cellsBetween(Doc.m_rowLineY1.size()));
  B.emitLine();
  extentLine(B, "Vertical start  ", Doc.m_gridStartY, Doc.m_lengthLabel);
  extentLine(B, "Vertical stop   ", Doc.m_gridStopY, Doc.m_lengthLabel);
}

// Single values go out through the Line helper as finished text, while counts and the well table
// are built from fields and end in a separator. The sequence of lines matters: the tests find the
// gradient, the well count and the table heading by line number.
void writeFlowReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  const std::string &Length = Doc.m_lengthLabel;
  // An empty unit adds no blank either, so the porosity line reads "EFF. POROSITY = 0.3" and ends
  // with its number.
  auto Line = [&](const char *Label, const std::string &Value, const std::string &Unit) {
    B.emitText(Label + Value + (Unit.empty() ? "" : " " + Unit));
  };
  B.emitText(" ");
  // The factor handed over must be the one that belongs to the label on the same line, or the
  // number and its unit part company.
  Line("PERMEABILITY  = ", fieldNumber("%.1f", Doc.m_hydraulicConductivity, Doc.m_conductivityFactor),
       Doc.m_conductivityLabel);
  Line("EFF. POROSITY = ", formatOneDecimal(Doc.m_effectivePorosity), "");
  Line("RECHARGE      = ", fieldNumber("%.5f", Doc.m_recharge, Doc.m_rechargeFactor),
       Doc.m_rechargeLabel);
  B.emitText(" ");
  Line("RINFR         = ", formatOneDecimal(Doc.m_radiusOfInfluence, Doc.m_lengthFactor), Length);
  Line("REF. HEAD X   = ", formatOneDecimal(Doc.m_refHeadX, Doc.m_lengthFactor), Length);
  Line("REF. HEAD Y   = ", formatOneDecimal(Doc.m_refHeadY, Doc.m_lengthFactor), Length);
  Line("REF. HEAD     = ", formatOneDecimal(Doc.m_refHead, Doc.m_lengthFactor), Length);
  // Five decimals are the usual form, 0.002 giving "0.00200"; a gradient that needs more digits is
  // shown with them instead of being rounded.
  Line("GRADIENT      = ", reportNumber("%.5f", Doc.m_gradient), "");
  // The no-flow region's angle is derived from its corners, not typed: it
  // keeps its plain one decimal, as the region's own line shows it.
  Line("THETD         = ",
       noFlowRegionReported(Doc) ? formatReport("%.1f", Doc.m_noFlowAngle)
                                 : formatOneDecimal(flowDirectionForReport(Doc)),
       "degrees");
  // This is the same stored field as in the RINFR line above, given here with three decimals.
  Line("INFLU         = ", reportNumber("%.3f", Doc.m_radiusOfInfluence, Doc.m_lengthFactor),
       Length);
  B.emitText(" ");
  B.emitText(" ");
  Line("HO(Saturated thickness) = ",
       reportNumber("%.3f", Doc.m_saturatedThickness, Doc.m_lengthFactor), Length);
  B.emitText(" ");
  // The builder drops the leading blank of the format, so the line reads "No. WELLS = 1 ".
  B.appendIntField(0, 0, " No. WELLS = %d", static_cast<int>(Doc.m_wellList.size()));
  B.emitLine();
  // Without wells the heading is left out as well, and the blank line follows the count directly.
  if (!Doc.m_wellList.empty())
    wellTable(Doc, B);
  B.emitText(" ");
  B.appendIntField(0, 0, "Total number of river and lake cells = %d", riverAndLakeCellCount(Doc));
  B.emitLine();
  B.appendTripleField(0, 0, "Head convergence criterion = %f (%s)", Doc.m_headConvergence, Length);
  B.emitLine();
}

void writeNoFlowReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  // The test comes after begin, so a document without a region still yields a started report with
  // one line of text.
  if (!noFlowRegionReported(Doc)) {
    B.emitText("No Noflow data specified");
    return;
  }
  B.emitText(" ");
  // The count is a constant because the document fields read below describe a single region.
  B.appendIntField(0, 0, "No. NO-FLOW BOUNDARIES = %d", 1);
  B.emitLine();
  // Headings and values are both placed through this array. Entries 0 to 5 are lengths and entry 6
  // is the angle, and the loops below stop at 6 for that reason.
  const int Columns[7] = {0, 11, 21, 31, 41, 55, 69};
  const char *Headers[6] = {"X1(%s)", "Y1(%s)", "X2(%s)", "Y2(%s)", "Xinact(%s)", "Yinact(%s)"};
  for (int i = 0; i < 6; ++i)
    B.appendTextField(Columns[i], 0, Headers[i], Doc.m_lengthLabel);
  B.appendTextField(Columns[6], 0, "%s", "Angle(Deg.)");
  B.emitLine();
  // The order must follow Headers, since a value is matched to its heading by index alone.
  const double Values[7] = {Doc.m_noFlowX1,  Doc.m_noFlowY1,  Doc.m_noFlowX2,   Doc.m_noFlowY2,
                            Doc.m_inactiveX, Doc.m_inactiveY, Doc.m_noFlowAngle};
  for (int i = 0; i < 6; ++i)
    B.appendRealField(Columns[i], 0, "%.1f", Values[i]);
  // The angle, derived from the corners, in its plain one decimal.
  B.appendTextField(Columns[6], 0, "%s", formatReport("%.1f", Values[6]));
  B.emitLine();
}

namespace {

// Indexed by option number less one. The spacing is typed into the text and goes out whole through
// emitText, so it does not follow when a field column in the point rows is changed.
const char *const BoundaryHeaders[5] = {
    "   X       Y       Row  Col    Contaminant",
    "   X       Y       Row  Col    PCE      TCE     DCE      VC",
    "   X       Y       Row  Col    BTEX",
    "   X       Y       Row  Col    BTEX     O2      NO3    IRON(II) SO4    CH4",
    "   X       Y       Row  Col    BTEX     O2      NO3    IRON(II) SO4    CH4",
};
// Columns of the concentrations after the first, per option; the species
// are the option's own, in order.
const std::vector<int> FurtherConcColumns[5] = {
    {}, {41, 49, 58}, {41}, {41, 49, 58, 57, 66}, {41, 49, 58, 57, 66}};

// The species is checked before its list is opened, then the point within it. A concentration that
// was not stored is listed as 0.00 and leaves the rest of the row in place: with conc = {{5.5},
// {8.25}}, species 1 of point 0 gives 8.25 and species 2 gives 0.
double concAt(const BoundaryConcPoints &P, size_t Species, size_t Point) {
  if (Species >= P.conc.size() || Point >= P.conc[Species].size())
    return 0;
  return P.conc[Species][Point];
}

} // namespace

// The five options are listed whichever one is current, and banner and column heading appear even
// for an option without points.
void writeBoundaryPointReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  for (int Option = 1; Option <= 5; ++Option) {
    const std::string Name = formatReport("Option %d", Option);
    B.emitText(" ");
    B.emitText(formatReport("******************** %s ***************************", Name.c_str()));
    B.emitText(BoundaryHeaders[Option - 1]);
    const BoundaryConcPoints &P = Doc.m_boundaryConc[Option - 1];
    // The shorter coordinate list sets the number of points, so both X[i] and Y[i] exist: 3 X
    // values with 2 Y values give 2 rows.
    const size_t Count = std::min(P.X.size(), P.Y.size());
    if (Count == 0) {
      B.emitText("No Boundary data specified for " + Name);
      continue;
    }
    for (size_t i = 0; i < Count; ++i) {
      B.appendRealField(0, 0, "%8.1f", P.X[i]);
      B.appendRealField(11, 0, "%8.1f", P.Y[i]);
      // As in the well table, a point without a cell is still listed, with the default row and
      // column.
      const GridCell Cell = siteItemCell(Doc, P, i).value_or(GridCell{});
      B.appendIntField(20, 0, "%d", Cell.row);
      B.appendIntField(26, 0, "%d", Cell.col);
      B.appendRealField(32, 0, "%8.2f", concAt(P, 0, i));
      const std::vector<int> &Further = FurtherConcColumns[Option - 1];
      // The column list decides how many species are shown, not the data. Species 0 already stands
      // at 32, hence s + 1: option 3 has the one column 41, so s = 0 puts species 1 there.
      for (size_t s = 0; s < Further.size(); ++s)
        B.appendRealField(Further[s], 0, "%8.2f", concAt(P, s + 1, i));
      B.emitLine();
    }
  }
}
