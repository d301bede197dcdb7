// The slicing plane of a 3D frame as a plane equation, and the preview the
// slice dialogs draw while the user places the plane: the frame with the
// plane's trace on the axis box or through the cells of the volume zones.
// The frame keeps the plane as an origin and a normal; the coefficients
// here are recomputed from it before every use.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"

// A*x + B*y + C*z + D is the signed distance from the plane; (A, B, C) is
// the unit normal.
struct SlicePlaneCoefficients_s {
  double A = 0.0, B = 0.0, C = 1.0, D = 0.0;
};
const SlicePlaneCoefficients_s &SlicePlane();
double SlicePlaneDistance(double X, double Y, double Z);

// The coefficients from the current frame's slicing plane.
void SetupSlicePlane();
// Unit length; the zero vector becomes (0, 0, 1).
void NormalizeVector(XYZ_s *V);

// The warning about cells that graze the plane with non-planar faces is
// shown once per extraction.
void ResetNonPlanarWarning();
// Shows the warning unless it was shown since the last reset.
void WarnNonPlanarGrazing();

// Draws the current 3D frame with the plane's traces: through the cells of
// the volume zones (ShowCells) or on the faces of the axis box. FALSE only
// when the 3D sort cannot be made.
Boolean_t DrawSlicePreview(Boolean_t ShowCells);
