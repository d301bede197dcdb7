// The no-flow boundary line, its region and the inactive cells.
#include "app/edit/NoFlowRegion.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/FeatureConflicts.h"
#include "app/models/NoFlowTest.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cmath>

namespace {

// The two palette items switch between an Add and a Delete text as the line and the point come and
// go.
constexpr int LineButton = 32844;
constexpr int PointButton = 32843;

// The test of the no-flow model sends no messages here (mode 0).
class QuietCallbacks : public models::ModelCallbacks {
public:
  void GUIlogMessageNumber(int, int, int, int, double, double, double) override {}
  void GUIshowProgress(int, const char *, int, int, int) override {}
  void GUIsaveConcField(int, double, double) override {}
};

// 1 when the world point lies strictly on I's side of the line.
int OnInactiveSide(const ProjectState &Doc, double X, double Y) {
  QuietCallbacks Quiet;
  models::NoFlowTestArgs A;
  A.XORIG = Doc.m_gridStartX;
  A.YORIG = Doc.m_gridStartY;
  // The line is given by its ends on the grid's edge, not by the two clicked points, so
  // findPt4AndPt5 must have filled them before this test is used.
  A.XNOA = Doc.m_noFlowEnds[0];
  A.YNOA = Doc.m_noFlowEnds[1];
  A.XNOB = Doc.m_noFlowEnds[2];
  A.YNOB = Doc.m_noFlowEnds[3];
  A.XINAC = Doc.m_inactiveX;
  A.YINAC = Doc.m_inactiveY;
  A.XP = X;
  A.YP = Y;
  A.MODE = 0;
  models::NOFLOWTEST(Quiet, A);
  return A.IERR;
}

bool SamePoint(double X1, double Y1, double X2, double Y2, double Span) {
  return std::fabs(X1 - X2) <= 1e-9 * Span && std::fabs(Y1 - Y2) <= 1e-9 * Span;
}

} // namespace

// Extends the line through the two clicked points to the edges of the grid and stores both ends in
// world and logical units. On failure it shows a message and returns 0, and the ends may then be
// partly overwritten.
int findPt4AndPt5(ProjectState &Doc) {
  const double x0 = Doc.m_gridStartX, x1 = Doc.m_gridStopX;
  const double y0 = Doc.m_gridStartY, y1 = Doc.m_gridStopY;
  const double Ax = Doc.m_noFlowX1, Ay = Doc.m_noFlowY1, Bx = Doc.m_noFlowX2, By = Doc.m_noFlowY2;
  double *E = Doc.m_noFlowEnds;
  Doc.m_noFlowVertical = 0;
  // Handled apart because the slope would divide by zero. Slope and intercept keep their old
  // values here, so m_noFlowVertical must be looked at before they are used.
  if (Ax == Bx) {
    E[0] = Ax, E[1] = y0, E[2] = Ax, E[3] = y1;
    Doc.m_noFlowAngle = 90;
    Doc.m_noFlowVertical = 1;
  } else if (Ay == By) {
    E[0] = x0, E[1] = Ay, E[2] = x1, E[3] = Ay;
    Doc.m_noFlowSlope = 0;
    Doc.m_noFlowIntercept = Ay;
    Doc.m_noFlowAngle = 0;
  } else {
    // The angle follows the order of the clicks while the slope does not: from (10,0) to (0,10)
    // the angle is 135 degrees and the slope -1.
    Doc.m_noFlowAngle = std::atan2(By - Ay, Bx - Ax) * 57.29577951307855;
    const double m = (By - Ay) / (Bx - Ax);
    const double b = By - m * Bx;
    Doc.m_noFlowSlope = m;
    Doc.m_noFlowIntercept = b;
    // The crossings with the four edges, corners included; a corner that
    // two edges share counts once.
    const double Candidates[4][2] = {
        {(y1 - b) / m, y1}, {(y0 - b) / m, y0}, {x0, m * x0 + b}, {x1, m * x1 + b}};
    // On a grid of 0 to 100 by 0 to 50, clicks at (20,10) and (60,30) give m = 0.5 and b = 0. The
    // candidates are (100,50), (0,0), (0,0) and (100,50); the last two repeat corners already
    // stored, so Found ends at 2. The floor of 1.0 keeps the tolerance above zero.
    const double Span = std::max({std::fabs(x1 - x0), std::fabs(y1 - y0), 1.0});
    int Found = 0;
    for (const auto &P : Candidates) {
      // Crossings with an edge's extension beyond the grid are dropped. This needs start values
      // that do not exceed the stop values.
      if (P[0] < x0 || P[0] > x1 || P[1] < y0 || P[1] > y1)
        continue;
      if ((Found >= 1 && SamePoint(P[0], P[1], E[0], E[1], Span)) ||
          (Found == 2 && SamePoint(P[0], P[1], E[2], E[3], Span)))
        continue;
      if (Found == 2) {
        afx::AfxMessageBox(P[0] == x0 ? "ERROR 1 in findPt4AndPt5()"
                                      : "ERROR 2 in findPt4AndPt5()");
        return 0;
      }
      E[2 * Found] = P[0];
      E[2 * Found + 1] = P[1];
      ++Found;
    }
    if (Found < 2) {
      afx::AfxMessageBox("ERROR 3 in findPt4AndPt5()");
      return 0;
    }
  }
  // The first end becomes the left one, which BuildSide relies on. A vertical line has equal x
  // values and keeps its lower end first.
  if (E[0] > E[2]) {
    std::swap(E[0], E[2]);
    std::swap(E[1], E[3]);
  }
  mapNoFlowEnds(Doc);
  return 1;
}

// Only the logical copy depends on the view mapping. relocateSiteCells calls this again after the
// mapping changed, without searching for the world ends anew.
void mapNoFlowEnds(ProjectState &Doc) {
  for (int i = 0; i < 4; ++i)
    Doc.m_noFlowEndsLogical[i] = worldToLogical(Doc, Doc.m_noFlowEnds[i], i % 2);
}

namespace {

void AddVertex(ProjectState &Doc, double X, double Y) {
  // A vertex beyond the capacity of the arrays is dropped silently.
  if (Doc.m_noFlowPolyCount >= ProjectState::NoFlowPolyMax)
    return;
  const int i = Doc.m_noFlowPolyCount++;
  Doc.m_noFlowPolyX[i] = X;
  Doc.m_noFlowPolyY[i] = Y;
  Doc.m_noFlowPolyPoints[i] = {worldToLogical(Doc, X, 0), worldToLogical(Doc, Y, 1)};
}

// The side of the line's polygon: First builds the side the corners after
// E2 lie on, otherwise the other one. The ends are tested on the world
// grid edges they were cut at.
void BuildSide(ProjectState &Doc, bool First) {
  const double x0 = Doc.m_gridStartX, x1 = Doc.m_gridStopX;
  const double y0 = Doc.m_gridStartY, y1 = Doc.m_gridStopY;
  const double Span = std::max({std::fabs(x1 - x0), std::fabs(y1 - y0), 1.0});
  const bool E2Right = std::fabs(Doc.m_noFlowEnds[2] - std::max(x0, x1)) <= 1e-9 * Span;
  const bool E1Left = std::fabs(Doc.m_noFlowEnds[0] - std::min(x0, x1)) <= 1e-9 * Span;
  // A vertical line counts as rising, which fits its ends: the first on y0, the second on y1.
  const bool Rising = Doc.m_noFlowVertical || Doc.m_noFlowSlope > 0;
  Doc.m_noFlowPolyCount = 0;
  AddVertex(Doc, Doc.m_noFlowEnds[0], Doc.m_noFlowEnds[1]);
  AddVertex(Doc, Doc.m_noFlowEnds[2], Doc.m_noFlowEnds[3]);
  // YFar is the horizontal edge the line heads for as it runs to the right, YNear the opposite
  // one.
  const double YFar = Rising ? y1 : y0, YNear = Rising ? y0 : y1;
  // On a grid of 0 to 100 by 0 to 50, the line from (20,0) to (70,50) touches neither side edge.
  // First adds (100,50) and (100,0), giving the right part; the other call adds (0,50) and (0,0),
  // giving the left part. An end on a side edge makes one corner unnecessary for the side that
  // does not contain it.
  if (First) {
    if (!E2Right)
      AddVertex(Doc, x1, YFar);
    AddVertex(Doc, x1, YNear);
    if (E1Left)
      AddVertex(Doc, x0, YNear);
  } else {
    if (E2Right)
      AddVertex(Doc, x1, YFar);
    AddVertex(Doc, x0, YFar);
    if (!E1Left)
      AddVertex(Doc, x0, YNear);
  }
  // The first end is repeated to close the ring, so a triangle has four vertices.
  AddVertex(Doc, Doc.m_noFlowEnds[0], Doc.m_noFlowEnds[1]);
}

// TRUE when (X, Y) lies on the segment from (X1, Y1) to (X2, Y2), within a
// rounding of the grid's span.
bool OnSegment(double X, double Y, double X1, double Y1, double X2, double Y2, double Span) {
  const double DX = X2 - X1, DY = Y2 - Y1;
  const double Length = std::hypot(DX, DY);
  const double Tolerance = 1e-9 * Span;
  // The closed polygon yields such a zero-length edge between its last and first vertex; without
  // this branch the divisions below would be by zero.
  if (Length <= Tolerance)
    return std::hypot(X - X1, Y - Y1) <= Tolerance;
  // The cross product divided by the length is the distance from the endless line through the
  // segment. The projection below then rejects points past the ends: for (0,0) to (10,0), the
  // point (12,0) has distance 0 but Along 12.
  if (std::fabs(DX * (Y - Y1) - DY * (X - X1)) / Length > Tolerance)
    return false;
  const double Along = (DX * (X - X1) + DY * (Y - Y1)) / Length;
  return Along >= -Tolerance && Along <= Length + Tolerance;
}

} // namespace

// Tests against the polygon last built by buildNoFlowPolygon. With fewer than three vertices, as
// after ResetRegion, no point is inside.
bool pointInNoFlowRegion(const ProjectState &Doc, double X, double Y) {
  const int n = Doc.m_noFlowPolyCount;
  if (n < 3 || !std::isfinite(X) || !std::isfinite(Y))
    return false;
  const double *PX = Doc.m_noFlowPolyX, *PY = Doc.m_noFlowPolyY;
  const double Span = std::max({std::fabs(Doc.m_gridStopX - Doc.m_gridStartX),
                                std::fabs(Doc.m_gridStopY - Doc.m_gridStartY), 1.0});
  // The polygon's edges (the line and the grid's edges) belong to it.
  for (int i = 0, j = n - 1; i < n; j = i++)
    if (OnSegment(X, Y, PX[j], PY[j], PX[i], PY[i], Span))
      return true;
  // Even-odd crossings of a ray towards +X.
  bool Inside = false;
  // An edge counts only when its ends lie on different sides of Y, which skips horizontal edges
  // and so avoids a division by zero. In the triangle (0,0), (100,50), (100,0), the point (60,10)
  // is left of one crossing, at x = 100, and is inside. The point (10,30) is left of two, at 60
  // and 100, and is outside.
  for (int i = 0, j = n - 1; i < n; j = i++)
    if ((PY[i] > Y) != (PY[j] > Y) && X < PX[i] + (Y - PY[i]) * (PX[j] - PX[i]) / (PY[j] - PY[i]))
      Inside = !Inside;
  return Inside;
}

// Tries one side of the line and takes the other when the inactive point is not in it. A point
// exactly on the line belongs to the first side. When 0 is returned, the second polygon remains in
// the document.
int buildNoFlowPolygon(ProjectState &Doc) {
  BuildSide(Doc, true);
  if (pointInNoFlowRegion(Doc, Doc.m_inactiveX, Doc.m_inactiveY))
    return 1;
  BuildSide(Doc, false);
  return pointInNoFlowRegion(Doc, Doc.m_inactiveX, Doc.m_inactiveY) ? 1 : 0;
}

void computeBoundaryLineCells(ProjectState &Doc) {
  // Cleared before the ends are looked up, so an end without a cell leaves an empty list instead
  // of the cells of an earlier line.
  Doc.m_noFlowLineRow.clear();
  Doc.m_noFlowLineCol.clear();
  const int32_t *L = Doc.m_noFlowEndsLogical;
  const double *E = Doc.m_noFlowEnds;
  // The cell holding an end on the grid's edge (found on the map when the
  // end lies a rounding off it).
  auto EndCell = [&](int End, int32_t &Row, int32_t &Col) {
    if (const std::optional<GridCell> Cell = cellOfWorldPoint(Doc, E[2 * End], E[2 * End + 1])) {
      Row = Cell->row;
      Col = Cell->col;
      return true;
    }
    return findCellOfPoint(Doc, L[2 * End], L[2 * End + 1], Row, Col) == 1;
  };
  int32_t R1 = 0, C1 = 0, R2 = 0, C2 = 0;
  if (!EndCell(0, R1, C1) || !EndCell(1, R2, C2))
    return;
  Doc.m_noFlowLineRow.push_back(R1);
  Doc.m_noFlowLineCol.push_back(C1);
  if (C1 == C2) {
    // The step happens inside the push, so the start cell is not repeated: rows 2 to 5 add 3, 4
    // and 5. When both ends share one cell the loop does not run and that cell stands alone.
    for (int32_t r = R1; r != R2;) {
      Doc.m_noFlowLineRow.push_back(r += R2 > R1 ? 1 : -1);
      Doc.m_noFlowLineCol.push_back(C1);
    }
  } else if (R1 == R2) {
    for (int32_t c = C1; c != C2;) {
      Doc.m_noFlowLineRow.push_back(R1);
      Doc.m_noFlowLineCol.push_back(c += C2 > C1 ? 1 : -1);
    }
  } else if (const int Direction = walkDirection(Doc.m_noFlowEnds[2] - Doc.m_noFlowEnds[0],
                                                 Doc.m_noFlowEnds[3] - Doc.m_noFlowEnds[1])) {
    // Rows and columns both differ here, so the shared walk fills in the cells between the ends,
    // appending to the two lists that already hold the start cell.
    CellSink Sink;
    Sink.Rows = &Doc.m_noFlowLineRow;
    Sink.Cols = &Doc.m_noFlowLineCol;
    walkDiagonalCells(Doc, Direction, Sink, R1, C1, R2, C2, E[0], E[1], E[2], E[3]);
  }
}

namespace {

// The cell (1-based) clipped to the grid limits, its corners in world units.
struct CellBox {
  double Left, Right, Bottom, Top;
};
CellBox ClippedCell(const ProjectState &Doc, int32_t Row, int32_t Col) {
  const size_t r = static_cast<size_t>(Row), c = static_cast<size_t>(Col);
  // Cell c lies between lines c - 1 and c of the zero-based arrays: column 3 is bounded by
  // m_colLineX1[2] and m_colLineX1[3]. Row and Col must be at least 1 and at most the number of
  // cells.
  return {std::max(Doc.m_colLineX1[c - 1], Doc.m_gridStartX),
          std::min(Doc.m_colLineX1[c], Doc.m_gridStopX),
          std::max(Doc.m_rowLineY1[r - 1], Doc.m_gridStartY),
          std::min(Doc.m_rowLineY1[r], Doc.m_gridStopY)};
}

// The region cells: every cell a corner of which lies on I's side.
void GatherRegionCells(ProjectState &Doc) {
  Doc.m_inactiveRow.clear();
  Doc.m_inactiveCol.clear();
  const int32_t Rows = Doc.gridRowsFromLines(), Cols = Doc.gridColumnsFromLines();
  for (int32_t Row = 1; Row <= Rows; ++Row)
    for (int32_t Col = 1; Col <= Cols; ++Col) {
      const CellBox B = ClippedCell(Doc, Row, Col);
      // One corner on the inactive side is enough, so this list can hold cells cut by the line
      // whose centre is on the active side. INACT uses the centre instead.
      if (OnInactiveSide(Doc, B.Left, B.Top) || OnInactiveSide(Doc, B.Right, B.Top) ||
          OnInactiveSide(Doc, B.Left, B.Bottom) || OnInactiveSide(Doc, B.Right, B.Bottom)) {
        Doc.m_inactiveRow.push_back(Row);
        Doc.m_inactiveCol.push_back(Col);
      }
    }
}

} // namespace

void refreshNoFlowRegionCells(ProjectState &Doc) {
  // The flag acts here as a request: nonzero means the region cells must be gathered again, and it
  // is reset once that is done. An incomplete region ends with empty lists.
  if (!Doc.m_noFlowValid)
    return;
  Doc.m_inactiveRow.clear();
  Doc.m_inactiveCol.clear();
  if (noFlowRegionComplete(Doc))
    GatherRegionCells(Doc);
  Doc.m_noFlowValid = 0;
}

// Rebuilds INACT and the region cells in memory before the file is opened, so they are up to date
// even when writing fails and false is returned.
bool writeInactiveCellFile(ProjectState &Doc) {
  const int32_t Rows = std::max(Doc.gridRowsFromLines(), 0);
  const int32_t Cols = std::max(Doc.gridColumnsFromLines(), 0);
  Doc.INACT.assign(static_cast<size_t>(Rows) * static_cast<size_t>(Cols), 0);
  for (size_t i = 0; i < Doc.m_noFlowLineRow.size() && i < Doc.m_noFlowLineCol.size(); ++i) {
    const int32_t r = Doc.m_noFlowLineRow[i], c = Doc.m_noFlowLineCol[i];
    // INACT is stored row by row with one-based cells: row 2, column 3 of a grid with 10 columns
    // is element 12. Line cells outside the present grid are skipped, as they would index past the
    // array.
    if (r >= 1 && r <= Rows && c >= 1 && c <= Cols)
      Doc.INACT[static_cast<size_t>((r - 1) * Cols + (c - 1))] = 1;
  }
  for (int32_t Row = 1; Row <= Rows; ++Row)
    for (int32_t Col = 1; Col <= Cols; ++Col) {
      const CellBox B = ClippedCell(Doc, Row, Col);
      // Away from the line, a cell is inactive when its centre is on the inactive side. Cells on
      // the line were already set above, wherever their centre lies.
      if (OnInactiveSide(Doc, (B.Left + B.Right) / 2, (B.Bottom + B.Top) / 2))
        Doc.INACT[static_cast<size_t>((Row - 1) * Cols + (Col - 1))] = 1;
    }
  GatherRegionCells(Doc);
  const std::string Path = ProjectDirectory + "/INACT.DAT";
  os::ReplacementFile File;
  if (!File.Open(Path)) {
    afx::AfxMessageBox(formatMessage("Error: unable open file %s", Path.c_str()));
    return false;
  }
  std::fputs(" INACTIVE CELLS\n", File.Stream());
  for (int32_t Row = 1; Row <= Rows; ++Row) {
    for (int32_t Col = 1; Col <= Cols; ++Col) {
      std::fprintf(File.Stream(), " %d",
                   Doc.INACT[static_cast<size_t>((Row - 1) * Cols + Col - 1)]);
      // A line takes at most 40 values and each grid row starts a new one: 100 columns are written
      // as 40, 40 and 20.
      if (Col % 40 == 0 || Col == Cols)
        std::fputc('\n', File.Stream());
    }
  }
  if (!File.Commit()) {
    afx::AfxMessageBox(formatMessage("Error: unable open file %s", Path.c_str()));
    return false;
  }
  return true;
}

namespace {

const char *const Ignored = "\r\n\r\nNo Flow boundary ignored.\r\n\r\nChoose non conflicting No "
                            "Flow region.";

bool CellIs(int32_t Row, int32_t Col, int32_t R, int32_t C) {
  return Row == R && Col == C;
}

// The first conflict of the region, or an empty text.
std::string RegionConflict(EditContext &C, int32_t RefRow, int32_t RefCol, bool RefPlaced,
                           const NoFlowProgress &Progress, bool &Cancelled) {
  ProjectState &Doc = C.Doc;
  const size_t Count = std::min(Doc.m_noFlowLineRow.size(), Doc.m_noFlowLineCol.size());
  for (size_t i = 0; i < Count; ++i) {
    // The percentage follows the line cells, so the third of four reports 50. A false return from
    // the callback stops the check with a text that the caller must tell from a conflict by
    // Cancelled.
    if (Progress && !Progress(static_cast<int>(i * 100 / Count))) {
      Cancelled = true;
      return "Verification terminated.";
    }
    const int32_t Row = Doc.m_noFlowLineRow[i], Col = Doc.m_noFlowLineCol[i];
    for (const CSiteFeature &F : Doc.m_featureList) {
      for (size_t k = 0; k < F.rowPerimeter.size() && k < F.colPerimeter.size(); ++k) {
        const int32_t FR = F.rowPerimeter[k], FC = F.colPerimeter[k];
        if (CellIs(Row, Col, FR, FC))
          return formatMessage("No Flow boundary region perimeter includes row %d, col %d of %s.%s",
                               FR, FC, F.name.c_str(), Ignored);
        // The test against the polygon does not depend on the line cell, so it is made only during
        // the first pass of the outer loop.
        if (i == 0 && k < F.xCellCentrodPerimeter.size() && k < F.yCellCentrodPerimeter.size() &&
            pointInNoFlowRegion(Doc, F.xCellCentrodPerimeter[k], F.yCellCentrodPerimeter[k]))
          return formatMessage("No Flow boundary internal region includes row %d, col %d of %s.%s",
                               FR, FC, F.name.c_str(), Ignored);
      }
    }
    for (const CWellRecord &W : Doc.m_wellList)
      if (siteItemCell(Doc, W) == GridCell{Row, Col})
        return formatMessage("No Flow boundary region includes well %s.%s", W.name.c_str(),
                             Ignored);
    for (const CMonitorPoint &P : Doc.m_pointList)
      if (siteItemCell(Doc, P) == GridCell{Row, Col})
        return formatMessage("No Flow boundary region includes monitor point %s.%s", P.name.c_str(),
                             Ignored);
    if (RefPlaced && CellIs(Row, Col, RefRow, RefCol))
      return formatMessage("No Flow boundary region includes flow coodinates point.%s", Ignored);
  }
  // The loop above finds wells and points in cells on the line itself; these tests by position
  // find those deeper inside the region.
  if (Doc.m_noFlowLineOn) {
    for (const CWellRecord &W : Doc.m_wellList)
      if (pointInNoFlowRegion(Doc, W.x, W.y))
        return formatMessage("No Flow boundary region includes well %s.%s", W.name.c_str(),
                             Ignored);
    for (const CMonitorPoint &P : Doc.m_pointList)
      if (pointInNoFlowRegion(Doc, P.x, P.y))
        return formatMessage("No Flow boundary region includes monitor point %s.%s", P.name.c_str(),
                             Ignored);
    if (RefPlaced && pointInNoFlowRegion(Doc, Doc.m_refHeadX, Doc.m_refHeadY))
      return formatMessage("No Flow boundary region includes flow coodinates point.%s", Ignored);
  }
  return {};
}

// Undoes the whole region after a conflict.
void ResetRegion(EditContext &C) {
  // Clears the line and the inactive point together, so after a conflict both have to be placed
  // again.
  ProjectState &Doc = C.Doc;
  C.State.noFlowRecomputeCells = 1;
  Doc.m_noFlowDefined = 0;
  Doc.m_noFlowComplete = 0;
  Doc.m_noFlowLineOn = 0;
  Doc.m_noFlowPointOn = 0;
  Doc.m_noFlowRegionValid = 0;
  Doc.m_noFlowPolyCount = 0;
  Doc.m_noFlowLineRow.clear();
  Doc.m_noFlowLineCol.clear();
  Doc.m_inactiveRow.clear();
  Doc.m_inactiveCol.clear();
  C.Surface.setPaletteText(PaletteNoFlow, LineButton, "Add Boundary Line");
  C.Surface.setPaletteText(PaletteNoFlow, PointButton, "Add Inactive Point");
  C.Surface.invalidate(true);
}

} // namespace

int validateNoFlowRegion(EditContext &C, const NoFlowProgress &Progress) {
  ProjectState &Doc = C.Doc;
  if (!noFlowRegionComplete(Doc))
    return 1;
  int32_t RefRow = 0, RefCol = 0;
  // The reference point takes part in the check only when it is switched on; otherwise its stored
  // position is ignored.
  const bool RefPlaced = Doc.m_refHeadOn != 0;
  if (RefPlaced) {
    const GridCell Cell = cellOfWorldPoint(Doc, Doc.m_refHeadX, Doc.m_refHeadY).value_or(GridCell{});
    RefRow = Cell.row;
    RefCol = Cell.col;
  }
  // With features to compare the check can take a while: it shows its
  // progress and may be cancelled.
  NoFlowProgress Report = Progress;
  if (!Report && !Doc.m_featureList.empty())
    Report = [&C](int Percent) { return C.Surface.reportProgress(Percent); };
  bool Cancelled = false;
  const std::string Conflict = RegionConflict(C, RefRow, RefCol, RefPlaced, Report, Cancelled);
  // Runs for every outcome and before the message box, so no progress display stays behind it.
  C.Surface.endProgress();
  if (Conflict.empty()) {
    // The region is in force: the reports and the flow run use it.
    Doc.m_noFlowRegionValid = 1;
    return 1;
  }
  afx::AfxMessageBox(Conflict);
  // A cancelled check also returns 0 but has found no conflict, so the region is not reset here;
  // the caller decides what to undo.
  if (!Cancelled)
    ResetRegion(C);
  return 0;
}

namespace {

// The world position of the last mouse position when it lies in a cell.
bool ClickInCell(EditContext &C, double &X, double &Y) {
  int32_t Row = 0, Col = 0;
  // X and Y are written only when the click lies in a cell, so callers must test the result before
  // using them.
  if (!findCellOfPoint(C.Doc, C.State.lastMouse.x, C.State.lastMouse.y, Row, Col))
    return false;
  C.Surface.releaseMouse();
  X = logicalToWorld(C.Doc, C.State.lastMouse.x, 0);
  Y = logicalToWorld(C.Doc, C.State.lastMouse.y, 1);
  return true;
}

// Builds and checks the complete region; FALSE (region undone) when the
// line does not cut the grid twice or the check refuses it. The inactive
// cells and INACT.DAT are written only for an accepted region.
bool AcceptRegion(EditContext &C) {
  ProjectState &Doc = C.Doc;
  // The order matters: the polygon and the line cells are made from the ends found here, and the
  // check reads both.
  if (!findPt4AndPt5(Doc))
    return false;
  buildNoFlowPolygon(Doc);
  computeBoundaryLineCells(Doc);
  if (!validateNoFlowRegion(C))
    return false;
  writeInactiveCellFile(Doc);
  return true;
}

void ResultsOutOfDate(EditContext &C) {
  // A redraw is requested only while m_needRepaint is 0; the flow results are marked out of date
  // in either case.
  if (!C.Doc.m_needRepaint)
    C.Surface.invalidate(false);
  markInputsChanged(C, InputFeedsFlow);
}

} // namespace

void placeBoundaryLineStart(EditContext &C) {
  double X = 0, Y = 0;
  if (!ClickInCell(C, X, Y))
    return;
  // m_noFlowDefined counts the placed ends: 0 none, 1 the start, 2 both. A further call while it
  // is 1 keeps the first start point.
  if (C.Doc.m_noFlowDefined == 0) {
    C.Doc.m_noFlowX1 = X;
    C.Doc.m_noFlowY1 = Y;
    C.Doc.m_noFlowDefined = 1;
  }
  if (C.Doc.m_noFlowDefined == 2)
    C.Surface.invalidate(true);
  ResultsOutOfDate(C);
}

void placeBoundaryLineEnd(EditContext &C) {
  ProjectState &Doc = C.Doc;
  double X = 0, Y = 0;
  // ClickInCell comes first, so a click in a cell releases the mouse even when no start point is
  // waiting for its end.
  if (!ClickInCell(C, X, Y) || Doc.m_noFlowDefined != 1)
    return;
  // Two clicks on one spot make no line.
  if (X == Doc.m_noFlowX1 && Y == Doc.m_noFlowY1)
    return;
  Doc.m_noFlowX2 = X;
  Doc.m_noFlowY2 = Y;
  Doc.m_noFlowDefined = 2;
  if (!findPt4AndPt5(Doc)) {
    Doc.m_noFlowDefined = 0;
    Doc.m_noFlowLineOn = 0;
    return;
  }
  // With an inactive point already placed, the new line completes the region, which is built and
  // checked at once. Without one, only the line is kept until placeInactivePoint does the same.
  if (Doc.m_noFlowComplete && !AcceptRegion(C)) {
    Doc.m_noFlowLineOn = 0;
    Doc.m_noFlowDefined = 0;
    return;
  }
  C.Surface.setPaletteText(PaletteNoFlow, LineButton, "Delete Boundary Line");
  C.Surface.setModified();
  C.Surface.invalidate(true);
  ResultsOutOfDate(C);
}

void placeInactivePoint(EditContext &C) {
  ProjectState &Doc = C.Doc;
  double X = 0, Y = 0;
  if (!ClickInCell(C, X, Y) || Doc.m_noFlowComplete)
    return;
  Doc.m_inactiveX = X;
  Doc.m_inactiveY = Y;
  // Set before AcceptRegion so that the check sees a complete region, and taken back below when
  // the region is refused.
  Doc.m_noFlowComplete = 1;
  // The region is built once the line is complete as well.
  if (Doc.m_noFlowDefined == 2 && !AcceptRegion(C)) {
    Doc.m_noFlowPointOn = 0;
    Doc.m_noFlowComplete = 0;
    return;
  }
  C.Surface.setModified();
  C.Surface.setPaletteText(PaletteNoFlow, PointButton, "Delete Inactive Point");
  C.Surface.invalidate(true);
  ResultsOutOfDate(C);
}

namespace {

// The region's inactive cells are gone: the project changed and its results
// are out of date.
void ForgetInactiveCells(EditContext &C) {
  // Clears the results of an accepted region but not the line or the point, so the one that was
  // not deleted can be used again.
  C.Doc.m_noFlowRegionValid = 0;
  C.Doc.m_inactiveRow.clear();
  C.Doc.m_inactiveCol.clear();
  C.Doc.INACT.clear();
  C.Surface.setModified();
  ResultsOutOfDate(C);
}

// Clicks now place the line or the point: its Done state is cleared and its
// On flag set.
void StartPlacing(EditContext &C, int32_t Mode, int32_t &Done, int32_t &On) {
  C.State.subMode = Mode;
  C.State.rubberBandActive = 0;
  // Done and On refer to fields of the document, so these writes change its state directly.
  Done = 0;
  On = 1;
  C.Surface.invalidate(true);
}

} // namespace

void onNoFlowLineButton(EditContext &C) {
  ProjectState &Doc = C.Doc;
  // One button serves both texts: with a finished line it deletes the line's cells and then goes
  // straight on to placing a new line. The inactive point is kept, so the region is rebuilt when
  // the new line ends.
  if (Doc.m_noFlowDefined == 2) {
    C.Surface.setPaletteText(PaletteNoFlow, LineButton, "Add Boundary Line");
    Doc.m_noFlowLineRow.clear();
    Doc.m_noFlowLineCol.clear();
    ForgetInactiveCells(C);
  }
  StartPlacing(C, ModeBoundaryLine, Doc.m_noFlowDefined, Doc.m_noFlowLineOn);
}

void onNoFlowPointButton(EditContext &C) {
  ProjectState &Doc = C.Doc;
  // The counterpart for the point: the boundary line and its cells stay, and placing a new point
  // builds the region from them again.
  if (Doc.m_noFlowComplete == 1) {
    C.Surface.setPaletteText(PaletteNoFlow, PointButton, "Add Inactive Point");
    ForgetInactiveCells(C);
  }
  StartPlacing(C, ModeInactivePoint, Doc.m_noFlowComplete, Doc.m_noFlowPointOn);
}
