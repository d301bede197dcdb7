// The cell cutter: a volume cell (a tetrahedron or a brick) of the current
// zone cut by a level of a value given at its corners, as polygons whose
// points lie on the cell's edges. The 3D drawer draws the level surfaces
// of flooded volume cells with it; the iso-surface and slice extractions
// install a writer that takes the polygons instead. The polygon finisher
// that fills and outlines a cut or flooded polygon is shared with the
// flood drawing.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

// One cell edge as the cutter sees it: whether the level crosses it, where
// (T from the first node to the second) and its two node numbers.
struct CutEdge_s {
  uint8_t Crossed = 0;
  double T = 0.0;
  int32_t Node1 = 0;
  int32_t Node2 = 0;
};

constexpr int32_t TetraCutEdges = 6;
constexpr int32_t BrickCutEdges = 12;
// The longest chain of crossed edges a brick can give.
constexpr int32_t MaxCutPoints = 12;

// Edges as pairs of corner numbers.
extern const int32_t TetraEdgeCorners[TetraCutEdges][2];
extern const int32_t BrickEdgeCorners[BrickCutEdges][2];
// The three edges around each corner of a brick, in the order tested.
extern const int32_t BrickCornerTriangles[8][3];

// The corners of cell Cell of the current zone: the node map's nodes of an
// element, or the eight corners of an ordered cell based at node Cell.
// Returns the count (4 for a tetrahedron, otherwise 8).
int32_t CollectCellCorners(int32_t Cell, Boolean_t IsFE, int32_t Corners[8]);

// Marks the crossed edges of a cell at Level and sets their T; Values are
// the corner values and NumEdges (6 or 12) chooses the edge table. A
// corner value equal to Level counts as Level + Epsilon, so that every
// crossing lies inside its edge. Returns the number of crossed edges.
int32_t FindEdgeCrossings(double Level, double Epsilon, const double *Values,
                          const int32_t *Corners, CutEdge_s *Edges, int32_t NumEdges);
// The crossed edges of a tetrahedron in polygon order; each taken edge is
// cleared. Returns the count (3 or 4).
int32_t OrderTetraCutEdges(CutEdge_s *Edges, int32_t *Order);
// One chain of crossed brick edges, neighbour by neighbour across the
// faces; each taken edge is cleared. Returns the chain length.
int32_t ChainBrickCutEdges(CutEdge_s *Edges, int32_t *Order);
// When all the named edges are crossed: they go to Order, are cleared and
// TRUE is returned.
Boolean_t MatchCutTriangle(int32_t E1, int32_t E2, int32_t E3, CutEdge_s *Edges, int32_t *Order);
Boolean_t MatchCutQuad(int32_t E1, int32_t E2, int32_t E3, int32_t E4, CutEdge_s *Edges,
                       int32_t *Order);

// Receives one polygon: NumPoints edge numbers of Edges in order. FALSE
// stops the cut (a write failed).
using CutPolygonSink =
    std::function<Boolean_t(const CutEdge_s *Edges, const int32_t *Order, int32_t NumPoints)>;

enum CutRule_e : int32_t { CutRule_IsoSurface = 0, CutRule_Slice = 1 };

// Cuts one cell of the current zone at Level: a tetrahedron (four corners)
// by the tetrahedron rule, a brick by the iso-surface or slice rule.
// FALSE when the sink refused a polygon.
Boolean_t CutCellAtLevel(const int32_t *Corners, int32_t NumCorners, const double *Values,
                         double Level, double Epsilon, CutRule_e Rule, const CutPolygonSink &Sink);

// While a writer is installed the iso-surface cutter hands each polygon to
// it (with the level's slot) instead of drawing; an empty writer ends that.
using IsoPolygonWriter = std::function<Boolean_t(const CutEdge_s *Edges, const int32_t *Order,
                                                 int32_t Slot, int32_t Zone, int32_t NumPoints)>;
void SetIsoPolygonWriter(IsoPolygonWriter Writer);
Boolean_t IsoSurfacesToScratch();

// Cuts one cell of the current zone at every contour level of the current
// frame. Fill fills each polygon in its band colour; LineColor is the
// outline colour (255: the band colour); DrawLines outlines each polygon in
// its level's contour line style. FALSE when the writer failed.
Boolean_t IsoCutCell(int32_t Cell, int32_t Zone, Boolean_t IsFE, Boolean_t Fill, int16_t LineColor,
                     Boolean_t DrawLines);
// For every cell of the current zone (by base node of an ordered zone, by
// element of a finite-element one): 0 when IsoCutCell would find no level
// that cuts it, so that a walk may leave it out; 1 otherwise. The cells are
// read in the order they are stored, which is quicker than the order of a
// walk.
std::vector<uint8_t> MarkIsoCutCells(Boolean_t IsFE);

// Ends the polygon begun on the graphics layer: with FillFlag, no flood and
// a non-zero Pattern, filled with that pattern and then outlined apart;
// otherwise filled and/or outlined in one call, then, with FloodFlag and a
// FloodColor other than NoColor_C, filled again in FloodColor with the
// pattern.
void FinishCutPolygon(Boolean_t FloodFlag, ColorIndex_t FloodColor, Boolean_t FillFlag,
                      ColorIndex_t FillColor, Boolean_t Outline, ColorIndex_t OutlineColor,
                      int32_t Pattern);

// A light outline of the current frame's active zones (the slice
// preview): each zone's outer cell edges in a thin line of the contrast
// colour. Flag TRUE draws, FALSE erases in the background colour.
void DrawZoneOutlinesForPreview(Boolean_t Flag);
