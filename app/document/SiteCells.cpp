// Cells of the site items from their world positions.
#include "app/document/SiteCells.h"

#include "app/document/ProjectState.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The cell (1-based) that Value lies in between the ascending Lines; 0
// outside them.
int32_t CellAlong(const std::vector<double> &Lines, double Value) {
  // The size test comes first because front() and back() need a line to read, and one line bounds
  // no cell. The extent test also rejects NaN, which the search below could not order.
  if (Lines.size() < 2 || !onGridExtent(Lines.front(), Lines.back(), Value))
    return 0;
  // The first line at or above the value closes its cell; line 0 belongs
  // to cell 1.
  const auto Closing = std::lower_bound(Lines.begin() + 1, Lines.end(), Value);
  return static_cast<int32_t>(Closing - Lines.begin());
}

// The world range [Low, High] of the centres of the outer cells between
// Lines; FALSE without a cell.
bool CentreRange(const std::vector<double> &Lines, double &Low, double &High) {
  if (Lines.size() < 2)
    return false;
  const size_t n = Lines.size();
  Low = (Lines[0] + Lines[1]) / 2;
  High = (Lines[n - 2] + Lines[n - 1]) / 2;
  return true;
}

// A position or limit in plain digits, the fewest that read back as the
// value kept (a map coordinate is 14761000, never 1.4761e+07).
std::string Number(double Value) {
  return os::RoundTripText(Value);
}
std::string Number(float Value) {
  // Kept apart from the double overload so that a float is written with the digits a float needs;
  // widened first, 0.1f would show as 0.10000000149011612.
  return os::RoundTripText(Value);
}

// The float overload serves the well and monitor-point messages, the double one the line points.
// The argument type alone chooses, so a cast at a call changes the digits shown.
std::string PositionText(const ProjectState &Doc, float X, float Y) {
  return "X = " + Number(X) + ", Y = " + Number(Y) + " " + Doc.m_lengthLabel;
}

std::string PositionText(const ProjectState &Doc, double X, double Y) {
  return "X = " + Number(X) + ", Y = " + Number(Y) + " " + Doc.m_lengthLabel;
}

std::string RangeText(double X0, double X1, double Y0, double Y1) {
  return "X from " + Number(X0) + " to " + Number(X1) + ", Y from " + Number(Y0) + " to " +
         Number(Y1);
}

template <class Record>
void StoreCell(const ProjectState &Doc, Record &Item) {
  // An item off the grid, or in a project without one, gets row and column 0, which is no valid
  // cell because numbering starts at 1.
  const GridCell Cell = siteItemCell(Doc, Item).value_or(GridCell{});
  Item.row = Cell.row;
  Item.col = Cell.col;
}

} // namespace

bool onGridExtent(double Start, double Stop, double Value) {
  // Both ends count as inside. Start must not exceed Stop, or no value passes.
  return std::isfinite(Value) && Value >= Start && Value <= Stop;
}

std::optional<GridCell> cellOfWorldPoint(const ProjectState &Doc, double X, double Y) {
  const int32_t Col = CellAlong(Doc.m_colLineX1, X);
  const int32_t Row = CellAlong(Doc.m_rowLineY1, Y);
  // One axis outside is enough to leave the point without a cell, so a returned cell never has a
  // zero in it.
  if (Col == 0 || Row == 0)
    return std::nullopt;
  return GridCell{Row, Col};
}

std::optional<GridCell> siteItemCell(const ProjectState &Doc, const CWellRecord &Well) {
  return cellOfWorldPoint(Doc, Well.x, Well.y);
}

std::optional<GridCell> siteItemCell(const ProjectState &Doc, const CMonitorPoint &Point) {
  return cellOfWorldPoint(Doc, Point.x, Point.y);
}

std::optional<GridCell> siteItemCell(const ProjectState &Doc, const BoundaryConcPoints &Points,
                                     size_t Index) {
  // The X and Y lists may differ in length; a point exists only where both have an entry.
  if (Index >= Points.X.size() || Index >= Points.Y.size())
    return std::nullopt;
  return cellOfWorldPoint(Doc, Points.X[Index], Points.Y[Index]);
}

bool featureCellsStale(const ProjectState &Doc, const CSiteFeature &Feature) {
  // Only points with both coordinates count. Cell lists of any other length cannot match them one
  // to one, so they are stale without a closer look.
  const size_t Points = std::min(Feature.xSegmentPt.size(), Feature.ySegmentPt.size());
  if (Feature.rowSegmentPt.size() != Points || Feature.colSegmentPt.size() != Points)
    return true;
  for (size_t i = 0; i < Points; ++i) {
    // A point off the grid is compared as row 0, column 0: stored zeros are then up to date, while
    // a stored cell left from an earlier grid is stale.
    const GridCell Cell =
        cellOfWorldPoint(Doc, Feature.xSegmentPt[i], Feature.ySegmentPt[i]).value_or(GridCell{});
    if (Cell != GridCell{Feature.rowSegmentPt[i], Feature.colSegmentPt[i]})
      return true;
  }
  return false;
}

// Rewrites the stored cells from the positions and the present grid lines, so it has to run again
// after either changes. River, lake and plume line cells are not touched here.
void storeSiteItemCells(ProjectState &Doc) {
  for (CWellRecord &Well : Doc.m_wellList)
    StoreCell(Doc, Well);
  for (CMonitorPoint &Point : Doc.m_pointList)
    StoreCell(Doc, Point);
  for (BoundaryConcPoints &Points : Doc.m_boundaryConc) {
    const size_t Count = std::min(Points.X.size(), Points.Y.size());
    // The cell lists are cut or grown to the number of complete points, so old entries past the
    // end do not survive.
    Points.row.resize(Count);
    Points.col.resize(Count);
    for (size_t i = 0; i < Count; ++i) {
      const GridCell Cell = siteItemCell(Doc, Points, i).value_or(GridCell{});
      Points.row[i] = Cell.row;
      Points.col[i] = Cell.col;
    }
  }
}

bool monitorPointInRange(const ProjectState &Doc, double X, double Y) {
  double X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
  return CentreRange(Doc.m_colLineX1, X0, X1) && CentreRange(Doc.m_rowLineY1, Y0, Y1) && X >= X0 &&
         X <= X1 && Y >= Y0 && Y <= Y1;
}

std::string linePointPositionRefusal(const ProjectState &Doc, const std::string &Line,
                                     const std::string &Noun, int Index, double X, double Y,
                                     bool *OffInX) {
  // Line points are judged by the stored grid extent, not by the grid lines that the well and
  // monitor-point checks use.
  const double X0 = Doc.m_gridStartX, X1 = Doc.m_gridStopX;
  const double Y0 = Doc.m_gridStartY, Y1 = Doc.m_gridStopY;
  // Set before the early return, so an accepted point leaves FALSE here. When both coordinates are
  // off, X is the one reported.
  if (OffInX)
    *OffInX = !onGridExtent(X0, X1, X);
  if (onGridExtent(X0, X1, X) && onGridExtent(Y0, Y1, Y))
    return "";
  return formatMessage("%s point %d lies outside the grid at %s.\r\n\r\nA %s must lie on the "
                       "grid: %s.",
                       Line.c_str(), Index, PositionText(Doc, X, Y).c_str(), Noun.c_str(),
                       RangeText(X0, X1, Y0, Y1).c_str());
}

std::string linePointNumberRefusal(const std::string &Line, int Index, const char *Axis,
                                   const std::string &Text) {
  return formatMessage("%s point %d: the %s value \"%s\" is not a number.", Line.c_str(), Index,
                       Axis, Text.c_str());
}

std::string wellPositionRefusal(const ProjectState &Doc, const std::string &Name, float X,
                                float Y) {
  // The float position widens to double without change, so this check finds the same cell as
  // siteItemCell does for a record holding that position.
  if (cellOfWorldPoint(Doc, X, Y))
    return "";
  // A missing grid gets its own message, and must be ruled out before front() and back() are read
  // for the range.
  if (Doc.m_colLineX1.size() < 2 || Doc.m_rowLineY1.size() < 2)
    return formatMessage("%s cannot be placed: the project has no model grid.", Name.c_str());
  return formatMessage("%s lies outside the grid at %s.\r\n\r\nA well must lie on the grid: %s.",
                       Name.c_str(), PositionText(Doc, X, Y).c_str(),
                       RangeText(Doc.m_colLineX1.front(), Doc.m_colLineX1.back(),
                                 Doc.m_rowLineY1.front(), Doc.m_rowLineY1.back())
                           .c_str());
}

const CWellRecord *wellInCell(const ProjectState &Doc, const GridCell &Cell,
                              const CWellRecord *Self) {
  // Self is recognised by its address, so it must point into m_wellList; a copy of the record
  // would be met as another well. A well off the grid has no cell and never matches.
  for (const CWellRecord &Other : Doc.m_wellList)
    if (&Other != Self && siteItemCell(Doc, Other) == Cell)
      return &Other;
  return nullptr;
}

std::string wellPlacementRefusal(const ProjectState &Doc, const CWellRecord *Self,
                                 const std::string &Name, float X, float Y) {
  if (std::string Refusal = wellPositionRefusal(Doc, Name, X, Y); !Refusal.empty())
    return Refusal;
  // The position check above has passed, so the cell exists and the fallback is not used.
  const GridCell Cell = cellOfWorldPoint(Doc, X, Y).value_or(GridCell{});
  const CWellRecord *Holder = wellInCell(Doc, Cell, Self);
  if (!Holder)
    return "";
  return formatMessage("%s cannot be placed at %s: its cell (row %d, column %d) holds "
                       "%s.\r\n\r\nA cell holds one well.",
                       Name.c_str(), PositionText(Doc, X, Y).c_str(), Cell.row, Cell.col,
                       Holder->name.c_str());
}

std::string monitorPointPositionRefusal(const ProjectState &Doc, const std::string &Name, float X,
                                        float Y) {
  if (monitorPointInRange(Doc, X, Y))
    return "";
  double X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
  // The range test also fails when there is no grid, so the two causes are separated here; this
  // call fills the limits for the second message too.
  if (!CentreRange(Doc.m_colLineX1, X0, X1) || !CentreRange(Doc.m_rowLineY1, Y0, Y1))
    return formatMessage("%s cannot be placed: the project has no model grid.", Name.c_str());
  return formatMessage("Monitor point %s at %s does not lie between the centres of the grid's "
                       "outer cells.\r\n\r\nA monitor point must lie between the centres of the "
                       "grid's outer cells: %s.",
                       Name.c_str(), PositionText(Doc, X, Y).c_str(),
                       RangeText(X0, X1, Y0, Y1).c_str());
}

std::string firstWellOutsideGrid(const ProjectState &Doc) {
  // Stops at the first refusal, so one call reports one well even when several are off the grid.
  for (const CWellRecord &Well : Doc.m_wellList)
    if (std::string Refusal = wellPositionRefusal(Doc, Well.name, Well.x, Well.y); !Refusal.empty())
      return Refusal;
  return "";
}

std::string firstMonitorPointOutsideRange(const ProjectState &Doc) {
  for (const CMonitorPoint &Point : Doc.m_pointList)
    if (std::string Refusal = monitorPointPositionRefusal(Doc, Point.name, Point.x, Point.y);
        !Refusal.empty())
      return Refusal;
  return "";
}

bool featureHoldsCell(const CSiteFeature &F, int32_t Row, int32_t Col) {
  // Reads the feature's stored cell lists, not its points, so the answer is only as current as
  // those lists. Rows and columns are paired by index up to the shorter list.
  const auto ListHolds = [&](const std::vector<int32_t> &Rows, const std::vector<int32_t> &Cols) {
    for (size_t i = 0; i < Rows.size() && i < Cols.size(); ++i)
      if (Rows[i] == Row && Cols[i] == Col)
        return true;
    return false;
  };
  if (ListHolds(F.rowPerimeter, F.colPerimeter))
    return true;
  // Interior cells count for a lake alone; for the other kinds they are ignored even when present.
  return F.kind == FeatureLake && ListHolds(F.rowInterior, F.colInterior);
}

const CSiteFeature *riverOrLakeInCell(const ProjectState &Doc, const GridCell &Cell) {
  // Other kinds of feature, such as plume lines, are passed over. Where a river and a lake share
  // the cell, the earlier one in the list is named.
  for (const CSiteFeature &F : Doc.m_featureList)
    if ((F.kind == FeatureRiver || F.kind == FeatureLake) &&
        featureHoldsCell(F, Cell.row, Cell.col))
      return &F;
  return nullptr;
}

std::string wellSiteRefusal(const ProjectState &Doc, const CWellRecord *Self,
                            const std::string &Name, float X, float Y) {
  // The checks run from position to other wells to rivers and lakes, and the first failure is the
  // one told. The cell below therefore exists.
  if (std::string Refusal = wellPlacementRefusal(Doc, Self, Name, X, Y); !Refusal.empty())
    return Refusal;
  const GridCell Cell = cellOfWorldPoint(Doc, X, Y).value_or(GridCell{});
  const CSiteFeature *Feature = riverOrLakeInCell(Doc, Cell);
  if (!Feature)
    return "";
  return formatMessage("%s cannot be placed at %s: its cell (row %d, column %d) is a cell of "
                       "%s '%s'.\r\n\r\nA well cannot lie in a river or lake cell.",
                       Name.c_str(), PositionText(Doc, X, Y).c_str(), Cell.row, Cell.col,
                       Feature->kind == FeatureLake ? "lake" : "river", Feature->name.c_str());
}

std::string firstWellsSharingCell(const ProjectState &Doc) {
  for (auto Well = Doc.m_wellList.begin(); Well != Doc.m_wellList.end(); ++Well) {
    const std::optional<GridCell> Cell = siteItemCell(Doc, *Well);
    // Needed because two empty cells compare equal: without it, two wells off the grid would be
    // reported as sharing a cell.
    if (!Cell)
      continue;
    // Starting after Well tests each pair once and never a well against itself. With wells A, B,
    // C, D in cells 1, 2, 1, 2 the message names A and C.
    for (auto Other = std::next(Well); Other != Doc.m_wellList.end(); ++Other)
      if (siteItemCell(Doc, *Other) == Cell)
        return formatMessage("%s and %s lie in one cell (row %d, column %d).\r\n\r\nA cell "
                             "holds one well: move one of them.",
                             Well->name.c_str(), Other->name.c_str(), Cell->row, Cell->col);
  }
  return "";
}
