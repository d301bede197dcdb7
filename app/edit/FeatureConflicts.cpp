// The conflict tests of rivers, lakes, wells, the no-flow region and the
// constant-concentration cells.
#include "app/edit/FeatureConflicts.h"

#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/edit/FeatureCellWalk.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>

namespace {

// Reads the two lists in step, so a row counts only with the column at the same place: rows {3, 5}
// with columns {7, 8} hold (3, 7) and (5, 8) but not (3, 8).
bool ListHolds(const std::vector<int32_t> &Rows, const std::vector<int32_t> &Cols, int32_t Row,
               int32_t Col) {
  for (size_t i = 0; i < Rows.size() && i < Cols.size(); ++i)
    if (Rows[i] == Row && Cols[i] == Col)
      return true;
  return false;
}

// Plume lines fail this test, and that is how the checks below leave them out.
bool IsRiverOrLake(const CSiteFeature &F) {
  return F.kind == FeatureRiver || F.kind == FeatureLake;
}

// Calls Visit(col, row) for each cell of the feature, perimeter first;
// stops and answers TRUE when Visit does.
template <typename VisitFn>
bool AnyFeatureCell(const CSiteFeature &F, VisitFn Visit) {
  // The lists come in row first, but Visit is handed the column first; keep that swap when adding
  // a caller.
  auto Walk = [&](const std::vector<int32_t> &Rows, const std::vector<int32_t> &Cols) {
    for (size_t i = 0; i < Rows.size() && i < Cols.size(); ++i)
      if (Visit(Cols[i], Rows[i]))
        return true;
    return false;
  };
  // The interior is walked only when no perimeter cell stopped the walk, and only for a lake; what
  // a river holds in its interior lists is ignored.
  return Walk(F.rowPerimeter, F.colPerimeter) ||
         (F.kind == FeatureLake && Walk(F.rowInterior, F.colInterior));
}

// The cell a click at a logical point on the grid means, without the search's
// messages for points off it.
bool QuietCell(const ProjectState &Doc, int32_t X, int32_t Y, int32_t &Row, int32_t &Col) {
  // A cell needs a line on either side, so fewer than two lines mean no grid. The test also keeps
  // front() and back() below off an empty list.
  if (Doc.m_rowLineLY1.size() < 2 || Doc.m_colLineLX1.size() < 2)
    return false;
  // Points exactly on an outer line still count as on the grid. The comparison takes the first
  // line of each list as the smallest coordinate and the last as the largest.
  if (Y < Doc.m_rowLineLY1.front() || Y > Doc.m_rowLineLY1.back() || X < Doc.m_colLineLX1.front() ||
      X > Doc.m_colLineLX1.back())
    return false;
  return cellOfClick(Doc, X, Y, Row, Col) == 1;
}

// Only a rate above zero counts, so a well with rate 0 or a negative rate is passed over. A well
// without a cell gives an empty optional, which compares unequal to every cell.
bool ExtractionWellAt(const ProjectState &Doc, int32_t Row, int32_t Col) {
  for (const CWellRecord &Well : Doc.m_wellList)
    if (Well.rate > 0 && siteItemCell(Doc, Well) == GridCell{Row, Col})
      return true;
  return false;
}

// Transport options count from 1 while the array counts from 0, so option 1 reads entry 0. The
// validity test must come first because it guards that index; callers get nullptr for an invalid
// option.
const BoundaryConcPoints *CurrentCells(const ProjectState &Doc) {
  if (!IsValidTransportOption(Doc.m_transportOption))
    return nullptr;
  return &Doc.m_boundaryConc[Doc.m_transportOption - 1];
}

// Calls Visit(col, row) for each constant-concentration cell of the current
// option in order; stops and answers TRUE when Visit does.
template <typename VisitFn>
bool AnyConstantCell(const ProjectState &Doc, VisitFn Visit) {
  const BoundaryConcPoints *Cells = CurrentCells(Doc);
  if (!Cells)
    return false;
  // An entry for which no grid cell is found is skipped and does not end the walk.
  for (size_t i = 0; i < Cells->X.size(); ++i)
    if (const std::optional<GridCell> Cell = siteItemCell(Doc, *Cells, i);
        Cell && Visit(Cell->col, Cell->row))
      return true;
  return false;
}

} // namespace

int isPointEditable(const ProjectState &Doc, const EditState &State, int32_t X, int32_t Y) {
  const int(&R)[4] = Doc.m_visibleGridRect; // left, top, right, bottom; y grows upward
  // Because y grows upward, the bottom R[3] is the smaller y value. The edges belong to the
  // visible grid: with top 500 and bottom 0, both y = 500 and y = 0 pass.
  if (X < R[0] || X > R[2] || Y < R[3] || Y > R[1])
    return 0;
  const bool ZoomMode = State.subMode == ModeZoom || State.subMode == ModeDrill;
  if (ZoomMode || !noFlowRegionComplete(Doc))
    return 1;
  int32_t Row = 0, Col = 0;
  // A point in the visible rectangle that falls in no cell cannot be in the no-flow region, so it
  // stays editable.
  if (!QuietCell(Doc, X, Y, Row, Col))
    return 1;
  if (ListHolds(Doc.m_noFlowLineRow, Doc.m_noFlowLineCol, Row, Col) ||
      ListHolds(Doc.m_inactiveRow, Doc.m_inactiveCol, Row, Col))
    return 0;
  return 1;
}

int cellInOtherFeature(const ProjectState &Doc, int32_t Col, int32_t Row,
                       const CSiteFeature &Feature) {
  if (IsPlumeLineKind(Feature.kind))
    return 0;
  // The feature is told from the others by its address, so Feature must be the record in the list
  // itself. A copy would meet its own original here and be reported as overlapping it.
  for (const CSiteFeature &Other : Doc.m_featureList)
    if (&Other != &Feature && IsRiverOrLake(Other) && featureHoldsCell(Other, Row, Col))
      return 1;
  return 0;
}

int pointCellInOtherFeature(const ProjectState &Doc, int32_t X, int32_t Y,
                            const CSiteFeature &Feature) {
  int32_t Row = 0, Col = 0;
  return QuietCell(Doc, X, Y, Row, Col) ? cellInOtherFeature(Doc, Col, Row, Feature) : 0;
}

// The answer runs the other way from the well and constant-cell checks: 1 means no overlap and 0
// means a conflict was reported.
int checkFeatureOverlap(const ProjectState &Doc, const CSiteFeature &Feature) {
  if (!IsRiverOrLake(Feature))
    return 1;
  const bool Overlap = AnyFeatureCell(Feature, [&](int32_t Col, int32_t Row) {
    if (!cellInOtherFeature(Doc, Col, Row, Feature))
      return false;
    afx::AfxMessageBox(formatMessage(
        "River/lake '%s' intersects another river/lake at (col,row) = (%d,%d)\r\n\r\nYou "
        "cannot do an analysis until you eliminate the overlap.",
        Feature.name.c_str(), Col, Row));
    // Answering true ends the walk, so one call shows at most one message however many cells
    // overlap.
    return true;
  });
  return Overlap ? 0 : 1;
}

// The rate is not looked at, so any well with a cell in the feature conflicts here, unlike the
// constant-concentration checks, which count extraction wells only.
int wellInFeature(const ProjectState &Doc, const CWellRecord &Well, const CSiteFeature &Feature) {
  const std::optional<GridCell> Cell = siteItemCell(Doc, Well);
  if (!Cell || !IsRiverOrLake(Feature) || !featureHoldsCell(Feature, Cell->row, Cell->col))
    return 0;
  afx::AfxMessageBox(formatMessage(
      "Well '%s' and river/lake '%s' intersect at (col,row) = (%d,%d)\r\n\r\nYou cannot do "
      "an analysis until you move the river/lake or the well.",
      Well.name.c_str(), Feature.name.c_str(), Cell->col, Cell->row));
  return 1;
}

int checkWellsAgainstFeature(const ProjectState &Doc, const CSiteFeature &Feature) {
  // wellInFeature shows the message itself, so returning at the first hit keeps it to one message
  // per call.
  for (const CWellRecord &Well : Doc.m_wellList)
    if (wellInFeature(Doc, Well, Feature))
      return 1;
  return 0;
}

int cellInRiverOrLake(const ProjectState &Doc, int32_t Col, int32_t Row) {
  // The parameters are column then row, but GridCell is filled row then column.
  return riverOrLakeInCell(Doc, GridCell{Row, Col}) ? 1 : 0;
}

int cellIsConstantConflict(const ProjectState &Doc, int32_t Col, int32_t Row, int Report) {
  // With Report 0 this is a silent test, usable before a cell is placed; the answer is the same
  // either way.
  if (!cellInRiverOrLake(Doc, Col, Row) && !ExtractionWellAt(Doc, Row, Col))
    return 0;
  if (Report)
    afx::AfxMessageBox(formatMessage(
        "Constant concentration boundary condition cell overlaps a river or lake or extraction "
        "well at (col,row) = (%d,%d)\r\n\r\nYou cannot do a transport analysis until you "
        "eliminate the overlap.",
        Col, Row));
  return 1;
}

int findConstantCellConflict(const ProjectState &Doc) {
  // Passing Report as 1 makes the cell test show the message, and its answer then stops the walk
  // at that cell.
  const bool Conflict = AnyConstantCell(
      Doc, [&](int32_t Col, int32_t Row) { return cellIsConstantConflict(Doc, Col, Row, 1) != 0; });
  return Conflict ? 1 : 0;
}

int constantCellsOverlapFeature(const ProjectState &Doc, const CSiteFeature &Feature) {
  if (!IsRiverOrLake(Feature))
    return 0;
  // Only this one feature is compared; wells and the other rivers and lakes are left to
  // findConstantCellConflict.
  const bool Overlap = AnyConstantCell(Doc, [&](int32_t Col, int32_t Row) {
    if (!featureHoldsCell(Feature, Row, Col))
      return false;
    afx::AfxMessageBox(formatMessage(
        "Constant concentration boundary condition cell overlaps river or lake '%s' at "
        "(col,row) = (%d,%d)\r\n\r\nYou cannot do a transport analysis until you eliminate "
        "the overlap.",
        Feature.name.c_str(), Col, Row));
    return true;
  });
  return Overlap ? 1 : 0;
}

int checkFeatureOnNoFlowCells(const ProjectState &Doc, const CSiteFeature &Feature) {
  if (!noFlowRegionComplete(Doc))
    return 1;
  // The outer loop follows the no-flow line, so the cell reported is the first one along that
  // line, not the first along the feature. If the line runs through A then B and the feature
  // through B then A, A is named.
  for (size_t n = 0; n < Doc.m_noFlowLineRow.size() && n < Doc.m_noFlowLineCol.size(); ++n)
    for (size_t i = 0; i < Feature.rowPerimeter.size() && i < Feature.colPerimeter.size(); ++i)
      if (Feature.rowPerimeter[i] == Doc.m_noFlowLineRow[n] &&
          Feature.colPerimeter[i] == Doc.m_noFlowLineCol[n]) {
        afx::AfxMessageBox(formatMessage(
            "Row %d, col %d of %s falls on No Flow boundary.\r\n\r\nYou MUST remove this "
            "conflict before analysis.\r\n\r\nMove the No Flow boundary or the offending "
            "river/lake point.",
            Feature.rowPerimeter[i], Feature.colPerimeter[i], Feature.name.c_str()));
        return 0;
      }
  return 1;
}

int checkFeatureSelfIntersection(CSiteFeature &F, int /*MarkAlways*/) {
  // The shortest of the three lists sets the limit, so each index used below exists in all of
  // them.
  const size_t n = std::min({F.rowPerimeter.size(), F.colPerimeter.size(), F.flagPerimeter.size()});
  if (n == 0 || !IsRiverOrLake(F))
    return 1;
  const int32_t Points = static_cast<int32_t>(F.xSegmentPt.size());
  // Counts the cells flagged 1 up to and including place Upto, which tells how many points the
  // walk has passed there. With flags 1 0 0 1 0, places 0 to 2 give 1 and places 3 and 4 give 2.
  auto PointCells = [&](size_t Upto) {
    int32_t Count = 0;
    for (size_t k = 0; k <= Upto; ++k)
      Count += F.flagPerimeter[k] == 1;
    return Count;
  };
  for (size_t i = 0; i < n; ++i) {
    const int32_t Vi = PointCells(i);
    for (size_t j = i + 1; j < n; ++j) {
      if (F.rowPerimeter[j] != F.rowPerimeter[i] || F.colPerimeter[j] != F.colPerimeter[i])
        continue;
      const int32_t W = PointCells(j);
      const bool ClosingRing = F.kind == FeatureLake && Vi == 1 && W == Points;
      // A repeat is allowed when exactly one point lies between the two visits, as when the line
      // turns back: counts 1 and 2 pass, while 1 and 3, or 2 and 2, are reported. A lake of 5
      // stored points may also meet a cell of count 1 again at count 5, where the ring closes.
      if (W - Vi != 1 && !ClosingRing) {
        afx::AfxMessageBox(formatMessage("%s intersects itself at row %d, col %d.\r\n\r\nYou "
                                         "MUST remove this conflict before analysis.",
                                         F.name.c_str(), F.rowPerimeter[j], F.colPerimeter[j]));
        return 0;
      }
      F.flagPerimeter[j] = -1;
    }
  }
  return 1;
}
