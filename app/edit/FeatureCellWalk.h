// The grid cells a river, lake or plume line passes through, in walking
// order, with the centre of each and the cell of each point; the diagonal
// cell walk that the no-flow boundary line shares; the segment-and-cell
// crossing test; and a feature's cell box.
#pragma once

#include "app/document/ProjectState.h"

#include <cstdint>
#include <vector>

// The cell a click at the logical point (X, Y) of the map means: the cell
// holding the click's world position (the logical cell only where rounding
// puts that position a hair off the grid). 0 after the search's message
// when the point lies off the grid.
int cellOfClick(const ProjectState &Doc, int32_t X, int32_t Y, int32_t &Row, int32_t &Col);

// The world centre of a cell (1-based row and column): the averages of its
// bounding grid lines.
void cellCentre(const ProjectState &Doc, int32_t Row, int32_t Col, double &X, double &Y);

// 1 when the world segment meets one of the four edges of the cell (end
// points and edge ends included).
int segmentCrossesCell(const ProjectState &Doc, double X1, double Y1, double X2, double Y2,
                       int32_t Row, int32_t Col);

// Where the diagonal walk appends the cells it finds.
struct CellSink {
  std::vector<int32_t> *Rows = nullptr;
  std::vector<int32_t> *Cols = nullptr;
  CSiteFeature *Feature = nullptr; // mode 0: the feature's perimeter lists
};

// Walks from (Row, Col) to (EndRow, EndCol) along the world segment,
// stepping the row (directions 1, 2 up; 3, 4 down) and otherwise the column
// (1, 4 up; 2, 3 down) into the neighbour the segment crosses; where it
// passes through the corner of both neighbours on its way to the cell
// beyond (within two logical units, the precision of its clicked points),
// into the one the sink does not hold yet (the row when it holds both or
// neither). 1 when the end cell was reached, 0 when no neighbour continued
// the segment.
int walkDiagonalCells(const ProjectState &Doc, int Direction, CellSink Sink, int32_t Row,
                      int32_t Col, int32_t EndRow, int32_t EndCol, double X1, double Y1, double X2,
                      double Y2);

// The direction of the walk for the world step (DX, DY), 0 when one of
// them is zero.
int walkDirection(double DX, double DY);

// Rebuilds the feature's perimeter lists and the cell of each point from
// its points. FALSE when a diagonal walk could not reach a point's cell
// (the cells found so far stay) or a point lies off the grid (then the
// feature has no cell box: its first and last rows and columns are 0).
bool computeFeatureCells(const ProjectState &Doc, CSiteFeature &Feature);

// Fills a lake's interior lists: the cells of its cell box, not on its
// perimeter, whose world centre lies inside its world outline.
void computeLakeInteriorCells(const ProjectState &Doc, CSiteFeature &Lake);

// The feature's cell box: rivers and lakes over their perimeter cells,
// plume lines over the cells of their points.
void computeFeatureCellBounds(const ProjectState &Doc, CSiteFeature &Feature);
