// The grid cell of a site item placed at a point: a pumping well, a monitor
// point, a constant-concentration point. An item keeps its world position;
// its cell is always the cell of the current grid that holds that position,
// found here on the world grid lines, whatever road set the position (a
// click, a dialog, a project read, a grid change) and whatever reads the
// cell (the flow and transport inputs, the reports, the map, the conflict
// checks). The row and column stored in the records are only what the
// project file keeps: storeSiteItemCells writes them from here.
#pragma once

#include "app/document/SiteRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct ProjectState;

// TRUE when Value lies on the grid's extent Start..Stop, both ends
// included (a number only). Whether a well lies on the grid, and whether an
// extent still holds the site's items, are decided here.
bool onGridExtent(double Start, double Stop, double Value);

struct GridCell {
  int32_t row = 0; // 1-based
  int32_t col = 0;
  bool operator==(const GridCell &) const = default;
};

// The cell holding the world point (X, Y): column c lies between column
// lines c - 1 and c, row r between row lines r - 1 and r; a point exactly
// on line i (i >= 1) lies in cell i, one on line 0 in cell 1. None outside
// the grid, without a grid, or for a coordinate that is no number.
std::optional<GridCell> cellOfWorldPoint(const ProjectState &Doc, double X, double Y);

// The cell of an item's stored position.
std::optional<GridCell> siteItemCell(const ProjectState &Doc, const CWellRecord &Well);
std::optional<GridCell> siteItemCell(const ProjectState &Doc, const CMonitorPoint &Point);
// Point Index of a constant-concentration list (none past its end).
std::optional<GridCell> siteItemCell(const ProjectState &Doc, const BoundaryConcPoints &Points,
                                     size_t Index);

// TRUE when a point of the river, lake or plume line keeps another cell
// than the one holding it, or none (its cells were not made on this grid).
bool featureCellsStale(const ProjectState &Doc, const CSiteFeature &Feature);

// Writes into every well, monitor point and constant-concentration point
// the cell of its position (row and column 0 outside the grid).
void storeSiteItemCells(ProjectState &Doc);

// A monitor point lies between the centres of the grid's outer rows and
// columns (edges included): there the transport model interpolates its
// concentration from the nodes around it. TRUE when (X, Y) does.
bool monitorPointInRange(const ProjectState &Doc, double X, double Y);

// The refusal of a position for the item Name: "" when a well at (X, Y)
// lies on the grid, or a monitor point in its range; otherwise a message
// that names the item, its position and the range it must lie in.
// (Positions are single precision, as the records hold them.)
std::string wellPositionRefusal(const ProjectState &Doc, const std::string &Name, float X, float Y);
// The refusal of point Index (1-based) of a line at (X, Y): "" when it
// lies within the grid's extent (edges included); otherwise a message that names the line (Line, as
// "River 'R1'"), the point, its position and the grid's range. Noun names
// the kind of point in the rule ("A river point must lie on the grid").
// *OffInX, when given, tells whether X is at fault (else Y).
std::string linePointPositionRefusal(const ProjectState &Doc, const std::string &Line,
                                     const std::string &Noun, int Index, double X, double Y,
                                     bool *OffInX = nullptr);
// The refusal of a cell text of point Index that reads as no number.
std::string linePointNumberRefusal(const std::string &Line, int Index, const char *Axis,
                                   const std::string &Text);

// The well other than Self whose position lies in Cell; nullptr when none.
// A cell holds one well: placing one by click and typing its position both
// check here.
const CWellRecord *wellInCell(const ProjectState &Doc, const GridCell &Cell,
                              const CWellRecord *Self = nullptr);

// The refusal of the well Self (named Name) at (X, Y): its position
// refusal, or a message naming the well that holds its cell; "" when the
// place is free.
std::string wellPlacementRefusal(const ProjectState &Doc, const CWellRecord *Self,
                                 const std::string &Name, float X, float Y);
std::string monitorPointPositionRefusal(const ProjectState &Doc, const std::string &Name, float X,
                                        float Y);
// The refusal of the first well (list order) off the grid, or "".
std::string firstWellOutsideGrid(const ProjectState &Doc);
// The refusal of the first monitor point (list order) outside its range, or "".
std::string firstMonitorPointOutsideRange(const ProjectState &Doc);

// TRUE when (Row, Col) is a perimeter cell of the feature, or for a lake
// one of its interior cells.
bool featureHoldsCell(const CSiteFeature &Feature, int32_t Row, int32_t Col);
// The first river or lake (list order) one of whose cells is Cell; nullptr
// when none.
const CSiteFeature *riverOrLakeInCell(const ProjectState &Doc, const GridCell &Cell);

// The refusal of the well Self (named Name) at (X, Y) on every road that
// places or moves a well (a click, its dialog): its placement refusal, or a
// message naming the river or lake that holds its cell; "" when the place
// is free.
std::string wellSiteRefusal(const ProjectState &Doc, const CWellRecord *Self,
                            const std::string &Name, float X, float Y);

// The refusal of the first two wells (list order) whose positions lie in
// one cell, naming both and the cell; "" when every well has a cell of its
// own.
std::string firstWellsSharingCell(const ProjectState &Doc);
