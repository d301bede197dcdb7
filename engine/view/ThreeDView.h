// The 3D view of the current frame: the rotation from data coordinates to
// eye coordinates (three view angles, per-axis scale factors, a rotation
// origin, an eye distance and optional perspective) and its inverse, the
// rotations the user applies, the ranges of the three axes with the
// corrections that keep the axis box sensible, the axis modes, the
// rotation origin and the box edges the axes are drawn on.
//
// Fields: GlobalThreeD of the frame; AxisMode and XYDepXToYRatio are the
// 3D axis block's AxisMode and DepXToYRatio (ThreeDAxes), DepXToYRatio and
// DepXToZRatio those of ThreeDAxis; ThreeDFitMin/Max are the frame's
// ThreeDDataMin/Max.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/framecore/FrameCore.h"

#include <cstdint>

enum AxisMode_e : int32_t {
  AxisMode_Independent = 0,
  AxisMode_XYZDependent = 1,
  AxisMode_XYDependent = 2
};

// Rebuilds the rotation matrix and perspective factor from CurFrame.
void ComputeViewRotationMatrix();
// The perspective factor (EyeDistance times ScreenDistanceRatio) of the
// last matrix.
double GetPerspectiveFactor();

// The view of the current frame in one piece, and the way every 3D point
// reaches the output: data X, Y, Z through TransformXYZToEye (scale factors,
// rotation about the origin, eye distance), then the perspective division
// when the frame draws in perspective. VX and VY are what the frame plots
// (its grid coordinates, the TransformMin..TransformMax window that the
// frame transform maps to the page), Depth the eye depth (larger is
// farther). The axis box, the zones' node arrays, the 3D items, picking,
// probing and placing all go through it, so a change of the angles, the
// origin, the eye distance or the projection reaches all of them at once.
// The matrix follows the frame and its angles by itself.
void TransformXYZToView(double X, double Y, double Z, double *VX, double *VY, double *Depth);
// Its inverse: the data point seen at VX, VY at eye depth Depth.
void TransformViewToXYZ(double VX, double VY, double Depth, double *X, double *Y, double *Z);
// The perspective division of the view alone, for a point already in eye
// space, and its inverse at a known depth; in an orthographic view both
// leave the point as it is.
void EyeToView(double *X, double *Y, double Depth);
void ViewToEye(double *X, double *Y, double Depth);

void TransformXYZToEye(double *X, double *Y, double *Z, Boolean_t ApplyScaleFactors,
                       Boolean_t Perspective);
// TransformXYZToView without the depth.
void TransformPointToEye(double X, double Y, double Z, double *EyeX, double *EyeY);
void TransformEyeToXYZ(double *X, double *Y, double *Z, Boolean_t ApplyScaleFactors);
void TransformOffsetToEye(double *X, double *Y, double *Z);
// A plane normal of data space into eye space: the inverse of the axis
// stretch, then the rotation; of unit length and turned towards the eye
// (its depth component not positive), so either side of a face is lit as
// the side that is seen. A zero normal stays zero.
void TransformNormalToEye(double *X, double *Y, double *Z);
void PerspectiveProject(double *X, double *Y, double Z);

// Rotates the view; an angle outside -2 pi .. 2 pi is refused (FALSE).
Boolean_t ViewRotate(RotateAxis_e Axis, double Angle);
void DirectionToViewAngles(double VX, double VY, double VZ, double *Theta, double *Psi);
// One step of 2 pi towards the range -2 pi .. 2 pi.
void WrapAngle(double *Angle);
Boolean_t IsFartherFromEye(const XYZ_s &A, const XYZ_s &B, Boolean_t Invert);

void GetThreeDAxisLayout(char *Letter, double *Length, double *ScaleFactor);
void GetThreeDBoxEdge(char Letter, int32_t Edge, XYZ_s *Start, XYZ_s *End);
void AutoSetThreeDAxisEdges();

Boolean_t SetThreeDAxisRange(char Letter, double NewMin, double NewMax);
void CheckThreeDAxisLimits(Boolean_t Ask, Boolean_t ToLimit);
void EnforceAxisAspectRatioLimit(char Letter, Boolean_t NearLimit);
void ApplyThreeDAxisMode(Boolean_t ResetMode, Boolean_t ResetOrigin);
void ResetThreeDAxisRanges(Boolean_t ResetOrigin);

// The axis mode still due for new data (ThreeDAxisModeNeeded) applied now,
// after their data ranges: while their view is still to be fitted, also
// with the origin at their centre and the eye at six times their size, so
// that the view turns about the data and perspective sees them from
// outside. A rotation origin or an eye distance the user gives settles it
// first, so that the first drawing does not take the setting back.
void SettleThreeDAxisMode();
Boolean_t SetRotationOrigin(double X, double Y, double Z);
Boolean_t ResetThreeDOrigin();
void ResetRotationOrigin(Boolean_t SetEyeDistance);
Boolean_t GetDataCentre(double *X, double *Y, double *Z);

// The eye-space extents of the frame's active zones (ThreeDDataMin/Max):
// every point through the view (with the frame's perspective), with WithBox
// widened by the axis box padded 5 % on each side, each pair normalised.
void ComputeThreeDExtents(Boolean_t WithBox);

// The per-zone node scratch arrays (0, 1, 2, 6) and vector scratch arrays
// (3, 4, 5) of every enabled zone; FALSE, with the requested arrays of all
// zones freed, when one cannot be had.
Boolean_t AllocThreeDWorkArrays(DataSet_s *DataSet, Boolean_t NodeArrays, Boolean_t VectorArrays);
void FreeThreeDWorkArrays(DataSet_s *DataSet, Boolean_t NodeArrays, Boolean_t VectorArrays);

// Back to the identity matrix (tests).
void ResetThreeDView();
