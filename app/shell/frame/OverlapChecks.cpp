// The site feature overlap checks. A cell list is a row list and a column
// list read in step; a list whose two halves differ in length is read as
// far as both go.
#include "app/shell/frame/OverlapChecks.h"

#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cstdio>

namespace {

bool isRiverOrLake(const CSiteFeature &Feature) {
  return Feature.kind == FeatureRiver || Feature.kind == FeatureLake;
}

// The lists come row first but the cell comes column first. All four numbers and lists have
// matching types, so a swapped pair compiles and silently tests the wrong cell.
bool listHasCell(const std::vector<int32_t> &Rows, const std::vector<int32_t> &Cols, int32_t Col,
                 int32_t Row) {
  const size_t Count = std::min(Rows.size(), Cols.size());
  for (size_t i = 0; i < Count; ++i)
    if (Rows[i] == Row && Cols[i] == Col)
      return true;
  return false;
}

// The feature's cells: its perimeter list and (a lake's) interior list.
bool featureHasCell(const CSiteFeature &Feature, int32_t Col, int32_t Row) {
  return listHasCell(Feature.rowPerimeter, Feature.colPerimeter, Col, Row) ||
         (Feature.kind == FeatureLake &&
          listHasCell(Feature.rowInterior, Feature.colInterior, Col, Row));
}

// Calls Visit(col, row) for each cell of the feature, perimeter first;
// stops and answers TRUE when Visit does.
template <typename VisitFn>
bool anyFeatureCell(const CSiteFeature &Feature, VisitFn Visit) {
  auto Walk = [&](const std::vector<int32_t> &Rows, const std::vector<int32_t> &Cols) {
    const size_t Count = std::min(Rows.size(), Cols.size());
    for (size_t i = 0; i < Count; ++i)
      if (Visit(Cols[i], Rows[i]))
        return true;
    return false;
  };
  return Walk(Feature.rowPerimeter, Feature.colPerimeter) ||
         (Feature.kind == FeatureLake && Walk(Feature.rowInterior, Feature.colInterior));
}

// Only Format is expanded, into at most 1023 characters. Tail is appended afterwards, so a very
// long feature name can cut the first part but not the closing advice. The arguments go through C
// varargs, which is why callers pass c_str() and plain ints.
void show(const char *Format, const char *Tail, auto... Args) {
  char Text[1024];
  std::snprintf(Text, sizeof Text, Format, Args...);
  afx::AfxMessageBox(std::string(Text) + Tail);
}

// The constant-concentration cells of the selected transport option, or null when no valid option
// is selected; both callers take null as no conflict.
const BoundaryConcPoints *currentConstantCells(const ProjectState &Doc) {
  if (!IsValidTransportOption(Doc.m_transportOption))
    return nullptr;
  // Options count from 1 and the array from 0: option 3 reads element 2.
  return &Doc.m_boundaryConc[Doc.m_transportOption - 1];
}

// The cell of a logical point; FALSE (after findCellOfPoint's message) when
// it lies outside the grid.
bool cellOf(const ProjectState &Doc, int32_t X, int32_t Y, int32_t &Col, int32_t &Row) {
  // findCellOfPoint fills the row before the column, the reverse of this function's own
  // parameters.
  return findCellOfPoint(Doc, X, Y, Row, Col) == 1;
}

} // namespace

int isPointEditable(const ProjectState &Doc, int32_t X, int32_t Y) {
  const int32_t *R = Doc.m_visibleGridRect; // left, top, right, bottom
  // Logical y grows upwards, so the bottom R[3] is the smaller bound. With a rectangle of 0, 100,
  // 200, 0 the point (50, 100) is still inside, since the edges count as part of the grid.
  if (X < R[0] || X > R[2] || Y < R[3] || Y > R[1])
    return 0;
  const bool Zooming = Doc.m_mouseCommand == 5 || Doc.m_mouseCommand == 6;
  // The no-flow cells matter only when both state fields say the region is finished; in the two
  // exempt mouse modes they are not consulted at all.
  if (Zooming || Doc.m_noFlowComplete != 1 || Doc.m_noFlowDefined != 2)
    return 1;
  int32_t Col = 0, Row = 0;
  if (!cellOf(Doc, X, Y, Col, Row))
    return 0;
  if (listHasCell(Doc.m_noFlowLineRow, Doc.m_noFlowLineCol, Col, Row) ||
      listHasCell(Doc.m_inactiveRow, Doc.m_inactiveCol, Col, Row))
    return 0;
  return 1;
}

int cellInOtherFeature(const ProjectState &Doc, int32_t Col, int32_t Row,
                       const CSiteFeature &Feature) {
  if (IsPlumeLineKind(Feature.kind))
    return 0;
  // Feature is recognised by its address, so it must be the element of m_featureList itself. A
  // copy would be compared with its own original and reported as an overlap.
  for (const CSiteFeature &Other : Doc.m_featureList)
    if (&Other != &Feature && isRiverOrLake(Other) && featureHasCell(Other, Col, Row))
      return 1;
  return 0;
}

int pointCellInOtherFeature(const ProjectState &Doc, int32_t X, int32_t Y,
                            const CSiteFeature &Feature) {
  if (IsPlumeLineKind(Feature.kind))
    return 0;
  int32_t Col = 0, Row = 0;
  return cellOf(Doc, X, Y, Col, Row) ? cellInOtherFeature(Doc, Col, Row, Feature) : 0;
}

// The pumping rate plays no part here: a well of any rate conflicts, unlike in
// cellIsConstantConflict, which counts only rates above 0.
int wellInFeature(const CWellRecord &Well, const CSiteFeature &Feature) {
  if (IsPlumeLineKind(Feature.kind) || !featureHasCell(Feature, Well.col, Well.row))
    return 0;
  show("Well '%s' and river/lake '%s' intersect at (col,row) = (%d,%d)\r\n\r\n",
       "You cannot do an analysis until you move the river/lake or the well.", Well.name.c_str(),
       Feature.name.c_str(), static_cast<int>(Well.col), static_cast<int>(Well.row));
  return 1;
}

// Stops at the first hit, so the user sees one message per call even when several wells lie in the
// feature.
int checkWellsAgainstFeature(const ProjectState &Doc, const CSiteFeature &Feature) {
  for (const CWellRecord &Well : Doc.m_wellList)
    if (wellInFeature(Well, Feature))
      return 1;
  return 0;
}

int cellInRiverOrLake(const ProjectState &Doc, int32_t Col, int32_t Row) {
  for (const CSiteFeature &Feature : Doc.m_featureList)
    if (isRiverOrLake(Feature) && featureHasCell(Feature, Col, Row))
      return 1;
  return 0;
}

int pointInRiverOrLake(const ProjectState &Doc, int32_t X, int32_t Y) {
  int32_t Col = 0, Row = 0;
  return cellOf(Doc, X, Y, Col, Row) ? cellInRiverOrLake(Doc, Col, Row) : 0;
}

// Decides first and reports afterwards, so the editing handlers can ask quietly with Report 0 and
// get the same answer.
int cellIsConstantConflict(const ProjectState &Doc, int32_t Col, int32_t Row, int Report) {
  bool Conflict = cellInRiverOrLake(Doc, Col, Row) != 0;
  // A well counts only when it extracts: at the same cell a rate of 50 conflicts, while 0 or -50
  // does not. Once Conflict is set, the remaining wells are not compared.
  for (const CWellRecord &Well : Doc.m_wellList)
    Conflict = Conflict || (Well.rate > 0 && Well.row == Row && Well.col == Col);
  if (!Conflict)
    return 0;
  if (Report)
    show("Constant concentration boundary condition cell overlaps a river or lake or extraction "
         "well at (col,row) = (%d,%d)\r\n\r\n",
         "You cannot do a transport analysis until you eliminate the overlap.",
         static_cast<int>(Col), static_cast<int>(Row));
  return 1;
}

int pointIsConstantConflict(const ProjectState &Doc, int32_t X, int32_t Y, int Report) {
  int32_t Col = 0, Row = 0;
  return cellOf(Doc, X, Y, Col, Row) ? cellIsConstantConflict(Doc, Col, Row, Report) : 0;
}

// Report is passed as 1 below, so the message has already been shown when this returns 1.
int findConstantCellConflict(const ProjectState &Doc) {
  const BoundaryConcPoints *Cells = currentConstantCells(Doc);
  if (!Cells)
    return 0;
  const size_t Count = std::min(Cells->col.size(), Cells->row.size());
  for (size_t i = 0; i < Count; ++i)
    if (cellIsConstantConflict(Doc, Cells->col[i], Cells->row[i], 1))
      return 1;
  return 0;
}

// Looks at one feature only and ignores wells, which lets its message name the river or lake;
// findConstantCellConflict covers all features and the extraction wells.
int constantCellsOverlapFeature(const ProjectState &Doc, const CSiteFeature &Feature) {
  const BoundaryConcPoints *Cells = currentConstantCells(Doc);
  if (!Cells || !isRiverOrLake(Feature))
    return 0;
  const size_t Count = std::min(Cells->col.size(), Cells->row.size());
  for (size_t i = 0; i < Count; ++i) {
    const int32_t Col = Cells->col[i], Row = Cells->row[i];
    if (!featureHasCell(Feature, Col, Row))
      continue;
    show("Constant concentration boundary condition cell overlaps river or lake '%s' at "
         "(col,row) = (%d,%d)\r\n\r\n",
         "You cannot do a transport analysis until you eliminate the overlap.",
         Feature.name.c_str(), static_cast<int>(Col), static_cast<int>(Row));
    return 1;
  }
  return 0;
}
