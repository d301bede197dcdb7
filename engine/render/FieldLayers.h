// The field layers of the zones of a 2D frame: shade, mesh, contour,
// scatter, boundary and vectors, zone by zone or layer by layer as the
// frame's TWODDRAWORDER asks, on every plane of each zone's PLANES; and the
// quick mesh of a draft redraw.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>

void DrawTwoDZones();
void DrawTwoDZoneLayer(int32_t Zone, int32_t Layer);
void DrawZoneMesh2D(Boolean_t Quick, int32_t Zone, int32_t PlaneDir, int32_t PlaneIndex,
                    int32_t Skip);
void DrawZoneShade2D(int32_t Zone, int32_t PlaneDir, int32_t PlaneIndex);
void DrawZoneBoundary2D(int32_t Zone, int32_t PlaneDir, int32_t PlaneIndex);
// One cell face (2D) as a polygon: filled and/or outlined; a MULTI outline
// (255) colours each edge by the mean contour value of its ends.
void DrawCellFace(int32_t Cell, int32_t Zone, int32_t FaceKind, Boolean_t IsFE, Boolean_t Outline,
                  int16_t OutlineColour, Boolean_t Fill, int16_t FillColour);
void DrawTwoDQuickMesh();
