// Geometry on the cells of the current zone (Lock.h): face normals for
// light shading and for ordering the faces of volume elements. The helpers
// on plain numbers are in engine/geom/Geometry.h.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// The unit normal of a cell face at a node of the current zone, turned
// toward negative Z; 0, 0, 0 where the face has no extent. Ordered zones:
// the face of direction Plane at point (I, J, K), using the cell below at
// the last point of a spanned direction. Finite-element zones: face Plane of
// element I.
void CalcCellFaceNormal(int32_t I, int32_t J, int32_t K, int32_t Plane, double *NX, double *NY,
                        double *NZ, Boolean_t IsFE);
// The Z component of the unit normal of the face through corners A, B and C
// (0-based corner positions within Element) of the current finite-element
// zone, turned away from corner Opposite; 0 for a degenerate face.
void CalcFEFaceNormalZ(double *Result, int32_t Element, int32_t Opposite, int32_t A, int32_t B,
                       int32_t C);
// The same on the eye coordinates (work arrays 0, 1, 2) of Zone of the
// current frame's data set.
void CalcFEFaceNormalZWork(double *Result, int32_t Zone, int32_t Element, int32_t Opposite,
                           int32_t A, int32_t B, int32_t C);
