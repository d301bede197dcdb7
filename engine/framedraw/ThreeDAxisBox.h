// The axis box of 3D frames drawn through the 3D view: the back faces
// filled and carrying grid lines, the box edges with axis lines, ticks,
// labels and titles, and the orientation axis; with a measuring mode and a
// hit-test mode for picking. Also the tick limits of a 3D axis along its
// box edge. The 2D axes are in AxisDrawing.h.
#pragma once

#include "engine/framecore/FrameCore.h"
#include "engine/frame/TickSpacing.h"

#include <cstdint>

enum LabelAlignment_e : int32_t {
  LabelAlignment_ByAngle = 0,
  LabelAlignment_AlongAxis = 1,
  LabelAlignment_PerpendicularToAxis = 2
};

// Hit-test results of ProcessThreeDAxes.
enum ThreeDAxisHit_e : int32_t {
  ThreeDAxisHit_None = 0,
  ThreeDAxisHit_XAxis = 1,
  ThreeDAxisHit_YAxis = 2,
  ThreeDAxisHit_ZAxis = 3,
  ThreeDAxisHit_XTitle = 4,
  ThreeDAxisHit_YTitle = 5,
  ThreeDAxisHit_ZTitle = 6,
  ThreeDAxisHit_OtherEdge = 7
};

// Per redraw: whether the ticks, labels and title of X, Y and Z were drawn
// on an edge already (cleared by every back pass).
extern Boolean_t ThreeDAxisDrawn[3];

// The back part (Pass 0, before the data) or the front part (Pass 1).
// OutlineOnly draws every box edge and no face grid lines.
void DrawThreeDAxes(int32_t Pass, Boolean_t OutlineOnly);
// The general entry: HitTest draws nothing and sets *Result (a
// ThreeDAxisHit_e) by the first element near (PickX, PickY), drawing units.
void ProcessThreeDAxes(int32_t Pass, Boolean_t OutlineOnly, Boolean_t HitTest, double PickX,
                       double PickY, int32_t *Result);

// The tick-label angle of an axis whose box edge runs at EdgeScreenAngle
// on the screen (radians, Y up): BYANGLE keeps Angle; ALONGAXIS takes the
// edge's angle and PERPENDICULARTOAXIS that plus pi/2, both brought into
// (-pi/2, pi/2].
double ThreeDLabelAngle(int32_t LabelAlignment, double Angle, double EdgeScreenAngle);

// The paper rectangle the orientation axis takes.
void GetOrientationAxisBox(double *X1, double *Y1, double *X2, double *Y2);
// Mode 0 at the frame's rotation origin, mode 1 at the paper point (X, Y)
// with arms of Size paper units, mode 2 at FRAMEAXIS XYPOS with its size.
// Erase draws it in the plot background colour.
void DrawOrientationAxis(int32_t Mode, Boolean_t Erase, double X, double Y, double Size);

// How many major ticks fit along a 3D axis drawn on box edge Edge, and how
// many are aimed at; both 0 for a degenerate box.
TickLimits_s GetThreeDTickLimits(const AxisDetail_s *Axis, int32_t Edge);

// Where the tick labels and titles of the current 3D frame reach, each at
// its tick wherever the frame's edge lies (grid units); FALSE when nothing
// is labelled. What the drawing left of its labels is measured anew by the
// next drawing.
Boolean_t GetThreeDLabelReach(double *XMin, double *YMin, double *XMax, double *YMax);

// Gives the tick spacing the 3D tick limits and the 3D view fit the reach
// of the labels (engine start-up).
void InstallFrameAxisDrawing();
