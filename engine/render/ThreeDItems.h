// The painting of a 3D frame: the depth-sorted items (ThreeDSort.h) from
// the farthest to the nearest, each cell face through the zone's mesh,
// shade and contour passes, points as scatter symbols and vectors, and
// segments of 3D line geometries; the lit panel of a face; the boundary
// edges of ordered cells; and the coarse wire frame drawn while rotating.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>

enum MeshType_e : int32_t { MeshType_WireFrame = 0, MeshType_Overlay = 1, MeshType_HiddenLine = 2 };

enum ShadeType_e : int32_t {
  ShadeType_SolidColor = 0,
  ShadeType_Paneled = 1,
  ShadeType_Gouraud = 2,
  ShadeType_ColoredPaneled = 3,
  ShadeType_ColoredGouraud = 4
};

// Every item of CurFrame's heap, last to first, until interrupted.
void DrawThreeDItems();
// One lit face of the current zone (work arrays current); with MeasureOnly
// only the lit colour is returned. Colours are basic colours.
ColorIndex_t DrawShadedCellFace(int32_t Zone, int32_t Cell, int32_t FaceKind, Boolean_t IsFE,
                                Boolean_t Outline, int16_t OutlineColour, Boolean_t Coloured,
                                int16_t Colour, Boolean_t MeasureOnly);
// The edges of an ordered cell face on the zone boundary (or the border
// of the IJK-blanked box).
void DrawCellBoundaryEdges(int32_t Zone, int32_t Cell, int32_t FaceKind, Boolean_t PlanesCellType,
                           Boolean_t Is3D);
void DrawBoundarySegment(int32_t Node1, int32_t Node2, Boolean_t Is3D);
// Classifies the cell (I, J, K) of the current zone around a node: outside
// the zone or blanked sets *AnyOutside, visible sets *AnyVisible.
void CellVisibleOnBoundary(int32_t I, int32_t J, int32_t K, int32_t Zone, Boolean_t *AnyOutside,
                           Boolean_t *AnyVisible);
// The node of the current ordered zone lies on the skip grid (a skip of 0
// or less counts as 1); finite-element nodes use the I skip.
Boolean_t PassesIndexSkip(int32_t Node, const int32_t Skip[3]);
void DrawThreeDQuickMesh();
void DrawQuickQuad(Boolean_t Skip, Boolean_t Closed, int32_t N0, int32_t N1, int32_t N2,
                   int32_t N3);
