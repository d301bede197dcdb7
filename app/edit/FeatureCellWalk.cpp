// The cell walk of site features over the grid lines, in world units: a
// cell the walk finds is the cell that holds the line there, whatever the
// map's zoom.
#include "app/edit/FeatureCellWalk.h"

#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cmath>

void cellCentre(const ProjectState &Doc, int32_t Row, int32_t Col, double &X, double &Y) {
  X = (Doc.m_colLineX1[static_cast<size_t>(Col - 1)] + Doc.m_colLineX1[static_cast<size_t>(Col)]) /
      2;
  Y = (Doc.m_rowLineY1[static_cast<size_t>(Row - 1)] + Doc.m_rowLineY1[static_cast<size_t>(Row)]) /
      2;
}

namespace {

bool InsideGrid(const ProjectState &Doc, int32_t Row, int32_t Col) {
  return Row >= 1 && Col >= 1 && Row < static_cast<int32_t>(Doc.m_rowLineY1.size()) &&
         Col < static_cast<int32_t>(Doc.m_colLineX1.size());
}

// TRUE when the segment (ordered by x) meets the horizontal edge at Y
// between Left and Right.
bool MeetsHorizontal(double X1, double Y1, double X2, double Y2, double Y, double Left,
                     double Right) {
  if (Y < std::min(Y1, Y2) || Y > std::max(Y1, Y2))
    return false;
  if (Y1 == Y2) // along the edge's line: overlapping x ranges
    return !(std::max(X1, X2) < Left || std::min(X1, X2) > Right);
  const double X = X1 + (X2 - X1) * (Y - Y1) / (Y2 - Y1);
  return Left <= X && X <= Right;
}

bool MeetsVertical(double X1, double Y1, double X2, double Y2, double X, double Bottom,
                   double Top) {
  if (X < X1 || X > X2)
    return false;
  if (X1 == X2)
    return !(std::max(Y1, Y2) < Bottom || std::min(Y1, Y2) > Top);
  const double Y = Y1 + (Y2 - Y1) * (X - X1) / (X2 - X1);
  return Bottom <= Y && Y <= Top;
}

void AppendCell(const ProjectState &Doc, CSiteFeature &F, int32_t Row, int32_t Col, int Vertex) {
  double X = 0, Y = 0;
  cellCentre(Doc, Row, Col, X, Y);
  F.auxPerimeter.push_back(0);
  F.rowPerimeter.push_back(Row);
  F.colPerimeter.push_back(Col);
  F.flagPerimeter.push_back(Vertex);
  F.xCellCentrodPerimeter.push_back(X);
  F.yCellCentrodPerimeter.push_back(Y);
  F.cellConductance.push_back(0);
  F.cellStage.push_back(0);
}

// TRUE when the sink holds the cell already.
bool Holds(const CellSink &Sink, int32_t Row, int32_t Col) {
  const std::vector<int32_t> &Rows = Sink.Feature ? Sink.Feature->rowPerimeter : *Sink.Rows;
  const std::vector<int32_t> &Cols = Sink.Feature ? Sink.Feature->colPerimeter : *Sink.Cols;
  for (size_t i = 0; i < Rows.size() && i < Cols.size(); ++i)
    if (Rows[i] == Row && Cols[i] == Col)
      return true;
  return false;
}

// A line's points are clicks: whole logical units of the map, each taken
// to world units. A segment meant to run through a grid corner may miss it
// by that much, so one that passes the corner this close goes through it.
constexpr double CornerTolerance = 2.0;

// TRUE when the world segment passes within CornerTolerance logical units
// of the grid corner where column line ColLine and row line RowLine meet.
bool PassesCorner(const ProjectState &Doc, double X1, double Y1, double X2, double Y2,
                  size_t ColLine, size_t RowLine) {
  if (ColLine >= Doc.m_colLineX1.size() || RowLine >= Doc.m_rowLineY1.size())
    return false;
  // In logical units on each axis.
  const double SX = std::fabs(Doc.m_viewTransform[0][2]), SY = std::fabs(Doc.m_viewTransform[2][2]);
  const double CX = Doc.m_colLineX1[ColLine] * SX, CY = Doc.m_rowLineY1[RowLine] * SY;
  const double DX = (X2 - X1) * SX, DY = (Y2 - Y1) * SY;
  const double Length = std::hypot(DX, DY);
  if (!(Length > 0))
    return false;
  return std::fabs(DX * (CY - Y1 * SY) - DY * (CX - X1 * SX)) / Length <= CornerTolerance;
}

void Append(const ProjectState &Doc, CellSink &Sink, int32_t Row, int32_t Col) {
  if (Sink.Feature) {
    AppendCell(Doc, *Sink.Feature, Row, Col, 0);
    return;
  }
  Sink.Rows->push_back(Row);
  Sink.Cols->push_back(Col);
}

} // namespace

int segmentCrossesCell(const ProjectState &Doc, double X1, double Y1, double X2, double Y2,
                       int32_t Row, int32_t Col) {
  if (!InsideGrid(Doc, Row, Col))
    return 0;
  if (X1 > X2) {
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  const double Left = Doc.m_colLineX1[static_cast<size_t>(Col - 1)];
  const double Right = Doc.m_colLineX1[static_cast<size_t>(Col)];
  const double Bottom = Doc.m_rowLineY1[static_cast<size_t>(Row - 1)];
  const double Top = Doc.m_rowLineY1[static_cast<size_t>(Row)];
  return MeetsHorizontal(X1, Y1, X2, Y2, Top, Left, Right) ||
         MeetsHorizontal(X1, Y1, X2, Y2, Bottom, Left, Right) ||
         MeetsVertical(X1, Y1, X2, Y2, Left, Bottom, Top) ||
         MeetsVertical(X1, Y1, X2, Y2, Right, Bottom, Top);
}

int walkDirection(double DX, double DY) {
  if (DX > 0 && DY > 0)
    return 1;
  if (DX < 0 && DY > 0)
    return 2;
  if (DX < 0 && DY < 0)
    return 3;
  if (DX > 0 && DY < 0)
    return 4;
  return 0;
}

int walkDiagonalCells(const ProjectState &Doc, int Direction, CellSink Sink, int32_t Row,
                      int32_t Col, int32_t EndRow, int32_t EndCol, double X1, double Y1, double X2,
                      double Y2) {
  const int32_t RowStep = Direction == 1 || Direction == 2 ? 1 : -1;
  const int32_t ColStep = Direction == 1 || Direction == 4 ? 1 : -1;
  // The walk never passes the end cell's row or column: a segment that ends
  // on a grid line only touches the cells beyond it.
  auto Accepted = [&](int32_t R, int32_t C) {
    return (EndRow - R) * RowStep >= 0 && (EndCol - C) * ColStep >= 0 && InsideGrid(Doc, R, C) &&
           segmentCrossesCell(Doc, X1, Y1, X2, Y2, R, C);
  };
  // Every step moves one row or one column toward the end cell, so a walk
  // that has not arrived within that many steps never will.
  const int32_t MaxSteps = std::abs(EndRow - Row) + std::abs(EndCol - Col) + 2;
  for (int32_t Step = 0; (Row != EndRow || Col != EndCol) && Step < MaxSteps; ++Step) {
    const bool RowCrossed = Accepted(Row + RowStep, Col);
    const bool ColumnCrossed = Accepted(Row, Col + ColStep);
    bool ByRow = RowCrossed, ByColumn = ColumnCrossed;
    // Both when the segment passes through the corner the two cells share
    // on its way to the cell beyond it: it only touches them there, and
    // either one continues the walk. The one the line does not hold yet is
    // taken, so that a line coming back past its own cells is not taken for
    // one that crosses itself.
    if (ByRow != ByColumn && Accepted(Row + RowStep, Col + ColStep) &&
        PassesCorner(Doc, X1, Y1, X2, Y2, size_t(ColStep > 0 ? Col : Col - 1),
                     size_t(RowStep > 0 ? Row : Row - 1)))
      ByRow = ByColumn = true;
    const bool StepRow =
        ByRow && (!ByColumn || !Holds(Sink, Row + RowStep, Col) || Holds(Sink, Row, Col + ColStep));
    if (StepRow)
      Row += RowStep;
    else if (ByColumn)
      Col += ColStep;
    else
      return 0;
    Append(Doc, Sink, Row, Col);
    // A cell taken only for the corner is left at once for the cell beyond
    // the corner, which the segment crosses: on cells narrower than the
    // corner's reach the walk would otherwise drift off the segment.
    if (StepRow ? !RowCrossed : !ColumnCrossed) {
      if (StepRow)
        Col += ColStep;
      else
        Row += RowStep;
      Append(Doc, Sink, Row, Col);
    }
  }
  return Row == EndRow && Col == EndCol ? 1 : 0;
}

namespace {

// The cell that holds a world point, or FALSE after the cell search's
// message for a point off the grid.
bool PointCell(const ProjectState &Doc, double X, double Y, int32_t &Row, int32_t &Col) {
  if (const std::optional<GridCell> Cell = cellOfWorldPoint(Doc, X, Y)) {
    Row = Cell->row;
    Col = Cell->col;
    return true;
  }
  // Off the grid: the search tells the user on which side.
  int32_t SearchRow = 0, SearchCol = 0;
  findCellOfPoint(Doc, worldToLogical(Doc, X, 0), worldToLogical(Doc, Y, 1), SearchRow, SearchCol);
  return false;
}

void ClearCells(CSiteFeature &F) {
  for (auto *List : {&F.auxPerimeter, &F.rowPerimeter, &F.colPerimeter, &F.flagPerimeter,
                     &F.startSegmentPt, &F.auxInterior, &F.rowInterior, &F.colInterior})
    List->clear();
  for (auto *List : {&F.xCellCentrodPerimeter, &F.yCellCentrodPerimeter, &F.cellConductance,
                     &F.cellStage, &F.xCellCentroidInterior, &F.yCellCentroidInterior})
    List->clear();
}

void RemoveLastCell(CSiteFeature &F) {
  for (auto *List : {&F.auxPerimeter, &F.rowPerimeter, &F.colPerimeter, &F.flagPerimeter})
    List->pop_back();
  for (auto *List :
       {&F.xCellCentrodPerimeter, &F.yCellCentrodPerimeter, &F.cellConductance, &F.cellStage})
    List->pop_back();
}

} // namespace

int cellOfClick(const ProjectState &Doc, int32_t X, int32_t Y, int32_t &Row, int32_t &Col) {
  if (!findCellOfPoint(Doc, X, Y, Row, Col))
    return 0;
  if (const std::optional<GridCell> Cell =
          cellOfWorldPoint(Doc, logicalToWorld(Doc, X, 0), logicalToWorld(Doc, Y, 1))) {
    Row = Cell->row;
    Col = Cell->col;
  }
  return 1;
}

bool computeFeatureCells(const ProjectState &Doc, CSiteFeature &F) {
  ClearCells(F);
  const size_t Points = std::min(F.xSegmentPt.size(), F.ySegmentPt.size());
  if (Points == 0 || Doc.m_rowLineLY1.size() < 2 || Doc.m_colLineLX1.size() < 2)
    return true;
  const bool RiverOrLake = F.kind == FeatureRiver || F.kind == FeatureLake;
  F.rowSegmentPt.assign(Points, 0);
  F.colSegmentPt.assign(Points, 0);
  // A point off the grid leaves the feature without a cell box.
  auto OffTheGrid = [&F] {
    F.rowFirst = F.rowLast = F.colFirst = F.colLast = 0;
    return false;
  };
  int32_t Row = 0, Col = 0;
  if (!PointCell(Doc, F.xSegmentPt[0], F.ySegmentPt[0], Row, Col))
    return OffTheGrid();
  F.rowSegmentPt[0] = Row;
  F.colSegmentPt[0] = Col;
  AppendCell(Doc, F, Row, Col, 1);
  F.startSegmentPt.push_back(0);
  bool Reached = true;
  for (size_t i = 1; i < Points; ++i) {
    int32_t R = 0, C = 0;
    if (!PointCell(Doc, F.xSegmentPt[i], F.ySegmentPt[i], R, C))
      return OffTheGrid();
    const int32_t PR = F.rowSegmentPt[i - 1], PC = F.colSegmentPt[i - 1];
    F.rowSegmentPt[i] = R;
    F.colSegmentPt[i] = C;
    if (C == PC) {
      for (int32_t r = PR; r != R;)
        AppendCell(Doc, F, r += (R > PR ? 1 : -1), C, 0);
    } else if (R == PR) {
      for (int32_t c = PC; c != C;)
        AppendCell(Doc, F, R, c += (C > PC ? 1 : -1), 0);
    } else if (const int Direction = walkDirection(F.xSegmentPt[i] - F.xSegmentPt[i - 1],
                                                   F.ySegmentPt[i] - F.ySegmentPt[i - 1])) {
      CellSink Sink;
      Sink.Feature = &F;
      Reached = walkDiagonalCells(Doc, Direction, Sink, PR, PC, R, C, F.xSegmentPt[i - 1],
                                  F.ySegmentPt[i - 1], F.xSegmentPt[i], F.ySegmentPt[i]) &&
                Reached;
    }
    if (RiverOrLake) {
      F.flagPerimeter.back() = 1;
      F.startSegmentPt.push_back(static_cast<int32_t>(F.rowPerimeter.size()) - 1);
    }
  }
  // A lake's closing point repeats its first cell.
  if (F.kind == FeatureLake && F.rowPerimeter.size() > 1)
    RemoveLastCell(F);
  computeFeatureCellBounds(Doc, F);
  if (F.kind == FeatureLake)
    computeLakeInteriorCells(Doc, F);
  return Reached;
}

namespace {

// TRUE when (X, Y) lies inside the closed outline of the points (even-odd
// rule on a ray towards +X).
bool InsideOutline(const std::vector<double> &Xs, const std::vector<double> &Ys, double X,
                   double Y) {
  const size_t n = std::min(Xs.size(), Ys.size());
  bool Inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    if ((Ys[i] > Y) != (Ys[j] > Y) && X < Xs[i] + (Y - Ys[i]) * (Xs[j] - Xs[i]) / (Ys[j] - Ys[i]))
      Inside = !Inside;
  }
  return Inside;
}

} // namespace

void computeLakeInteriorCells(const ProjectState &Doc, CSiteFeature &Lake) {
  for (auto *List : {&Lake.auxInterior, &Lake.rowInterior, &Lake.colInterior})
    List->clear();
  Lake.xCellCentroidInterior.clear();
  Lake.yCellCentroidInterior.clear();
  const int32_t Rows = Doc.gridRowsFromLines();
  const int32_t Cols = Doc.gridColumnsFromLines();
  if (Lake.rowPerimeter.empty() || Lake.xSegmentPt.size() < 3 || Rows < 1 || Cols < 1)
    return;
  auto [RowLo, RowHi] = std::minmax_element(Lake.rowPerimeter.begin(), Lake.rowPerimeter.end());
  auto [ColLo, ColHi] = std::minmax_element(Lake.colPerimeter.begin(), Lake.colPerimeter.end());
  Lake.rowFirst = std::max(*RowLo, 1);
  Lake.rowLast = std::min(*RowHi, Rows);
  Lake.colFirst = std::max(*ColLo, 1);
  Lake.colLast = std::min(*ColHi, Cols);
  auto OnPerimeter = [&Lake](int32_t Row, int32_t Col) {
    for (size_t i = 0; i < Lake.rowPerimeter.size() && i < Lake.colPerimeter.size(); ++i)
      if (Lake.rowPerimeter[i] == Row && Lake.colPerimeter[i] == Col)
        return true;
    return false;
  };
  for (int32_t Row = Lake.rowFirst; Row <= Lake.rowLast; ++Row)
    for (int32_t Col = Lake.colFirst; Col <= Lake.colLast; ++Col) {
      double X = 0, Y = 0;
      cellCentre(Doc, Row, Col, X, Y);
      if (OnPerimeter(Row, Col) || !InsideOutline(Lake.xSegmentPt, Lake.ySegmentPt, X, Y))
        continue;
      Lake.auxInterior.push_back(0);
      Lake.rowInterior.push_back(Row);
      Lake.colInterior.push_back(Col);
      Lake.xCellCentroidInterior.push_back(X);
      Lake.yCellCentroidInterior.push_back(Y);
    }
}

void computeFeatureCellBounds(const ProjectState &Doc, CSiteFeature &F) {
  const bool Plume = IsPlumeLineKind(F.kind);
  const std::vector<int32_t> &Rows = Plume ? F.rowSegmentPt : F.rowPerimeter;
  const std::vector<int32_t> &Cols = Plume ? F.colSegmentPt : F.colPerimeter;
  F.rowFirst = Doc.gridRowsFromLines();
  F.rowLast = 0;
  F.colFirst = Doc.gridColumnsFromLines();
  F.colLast = 0;
  for (int32_t Row : Rows) {
    F.rowFirst = std::min(F.rowFirst, Row);
    F.rowLast = std::max(F.rowLast, Row);
  }
  for (int32_t Col : Cols) {
    F.colFirst = std::min(F.colFirst, Col);
    F.colLast = std::max(F.colLast, Col);
  }
}
