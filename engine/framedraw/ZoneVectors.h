// The vectors of one zone of a 2D frame drawn point by point, and the
// reference vector (the labelled arrow of a known magnitude). The arrows
// themselves are drawn by plot rendering through the frame drawing
// services (FrameDrawServices.h).
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Plane kinds of DrawZoneVectors: the vectors of one I, J or K plane only;
// any other kind draws the whole zone.
constexpr int32_t VectorPlane_I = 0;
constexpr int32_t VectorPlane_J = 1;
constexpr int32_t VectorPlane_K = 2;
constexpr int32_t VectorPlane_KVolume = 8;
constexpr int32_t VectorPlane_All = -1;

// Draws the vectors of Zone of the current frame, which the caller has made
// the current zone: every I-skip-th node of a finite-element zone, every
// point on the zone's IJK skip of the visible sub-blocks of an ordered one
// (restricted to plane PlaneIndex of PlaneKind). Nothing when the vector
// length in use is zero; stops when the user interrupts.
void DrawZoneVectors(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex);

// Draws the reference vector in its colour (OwnColor) or erases it in the
// plot background colour. FALSE when the frame shows none.
Boolean_t DrawReferenceVector(Boolean_t OwnColor);
// The same; with BoxOnly nothing is drawn and (*X1, *Y1) - (*X2, *Y2) get
// its tail and head in drawing units.
Boolean_t DrawReferenceVectorExt(Boolean_t OwnColor, Boolean_t BoxOnly, double *X1, double *X2,
                                 double *Y1, double *Y2);
// Tail and head in drawing units of a vector (U, V) anchored at (AnchorX,
// AnchorY) in grid units, with the current frame's length settings.
void GetReferenceVectorBox(double *X1, double *X2, double *Y1, double *Y2, double AnchorX,
                           double AnchorY, double U, double V);
