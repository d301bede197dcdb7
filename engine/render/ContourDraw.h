// The contour layer of one zone: lines traced across the cells of an
// ordered plane (one polyline per line), segments cell by cell in
// finite-element zones, and flooding, which splits each cell into band
// polygons between the flood band floors (ContourLevels.h). Works on the
// current zone (engine/data/Lock.h) of the current frame.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <vector>

enum ContourType_e : int32_t {
  ContourType_Lines = 0,
  ContourType_Flood = 1,
  ContourType_BothLinesAndFlood = 2,
  ContourType_AverageCell = 3,
  ContourType_CornerCell = 4
};

// One byte per point of the current ordered zone: bit e set when edge e of
// the cell based at that point crosses the level being traced.
extern std::vector<uint8_t> CellIsMarked;

// The mark array for the current zone. FALSE after "Out of memory while
// allocating scratch space to do contour plot.".
Boolean_t AllocCellMarks();
void FreeCellMarks();

// I-planes need JMax and KMax above 1, J-planes IMax and KMax, K-planes
// IMax and JMax; other kinds pass.
Boolean_t PlaneIsDrawable(int32_t PlaneKind);
// Flood (types 1..4) and then lines (types 0 and 2) of one plane.
void DrawZoneContours(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex);
// Every level's lines in the zone's line colour (255: band colours).
void DrawZoneContourLines(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int16_t LineColor);
void TraceLevelLines(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int32_t Level,
                     ColorIndex_t Color);
// Shows one level at once, without a redraw: its lines in every active zone
// of the current frame, clipped to the grid area, in black or white
// (whichever stands out on the plot background), or with Erase in the
// background colour. The plane kind comes from each zone's PLANES setting
// unless UseForcedKind.
void DrawSingleLevelLines(int32_t Level, Boolean_t Erase, int32_t ForcedPlaneKind,
                          Boolean_t UseForcedKind);
// Marks the plane for Level and follows the one line that enters the cell
// (U, V) through edge Entry.
void TraceOneLine(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, double Level, int32_t U,
                  int32_t V, int32_t Entry);
void FloodZonePlane(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int32_t ContourType);

// A point on edge Edge of a cell (corner Edge to corner Edge + 1, mod 4) at
// parameter T along it.
struct CellEdgePoint_s {
  int32_t Edge = 0;
  double T = 0.0;
};

// How one banding of a cell shares its vertices with another banding of
// the same cell (the 3D drawer floods and shades one cell): with Collect,
// every crossing of a band's upper bound goes to Collected, sorted by edge
// and then T; with Insert, the points of Inserted (sorted the same way)
// that lie inside a split band's stretch of an edge become vertices of its
// pieces, so that the two bandings meet without cracks.
struct FloodPointExchange_s {
  Boolean_t Insert = false;
  Boolean_t Collect = false;
  const std::vector<CellEdgePoint_s> *Inserted = nullptr;
  std::vector<CellEdgePoint_s> *Collected = nullptr;
};

// Bands one cell (2D contour flooding): Cell is an ordered cell's base
// point (PlaneKind 0..2) or an element (PlaneKind 9). Exchange, when given,
// inserts and collects edge points as described above.
void DrawFloodedCell(int32_t Cell, int32_t PlaneKind, int32_t Zone, Boolean_t IsFE,
                     int32_t ContourType, FloodPointExchange_s *Exchange = nullptr);

// Frees the cell marks and the scratch line of traced lines (kept from one
// plot to the next): at the engine's end, and between tests.
void ResetContourDraw();
