// The grid cells of points on the site map: the search that maps a logical
// point to the cell it lies in, which the editing handlers and the
// capture-zone plot use. Cells are numbered from 1: row r lies between row
// lines r - 1 and r, column c between column lines c - 1 and c.
#pragma once

#include <cstdint>

struct ProjectState;

// The cell of the logical point (X, Y): 1 with Row and Col set, or 0 after
// a message box naming the direction in which the point lies outside the
// grid (rows are searched first). A point exactly on line i (i >= 1) lies
// in cell i, a point on line 0 in cell 1.
int findCellOfPoint(const ProjectState &Doc, int32_t X, int32_t Y, int32_t &Row, int32_t &Col);
