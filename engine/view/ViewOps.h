// The view of the current frame and what changes it: fit to the data, fit
// one axis, magnification, centring, translation, zooming to a rectangle,
// the last view, copying and pasting a view between frames; the per-mode
// view stacks kept in the frame, and the dependent-axis rule (a fixed ratio
// between the lengths of an X and a Y unit) applied after every change.
// The views of 2D, XY and sketch frames are their axis ranges; that of a
// 3D frame its eye window with the rotation, scale factors and origin.
#pragma once

#include "engine/framecore/FrameCore.h"
#include "engine/view/ViewRangeCheck.h"

#include <cstdint>

enum ViewOp_e : int32_t {
  ViewOp_Fit = 0,
  ViewOp_DataFit,
  ViewOp_AxisFit,
  ViewOp_SetMagnification,
  ViewOp_Center,
  ViewOp_Translate,
  ViewOp_Zoom,
  ViewOp_Last,
  ViewOp_Copy,
  ViewOp_Paste,
  ViewOp_Push
};

// The dispatcher of the VIEW command. Value1 and Value2: the magnification,
// the TRANSLATE X and Y (percent of the frame), or ZOOM's X1 and Y1; Value3
// and Value4 ZOOM's X2 and Y2. An operation it refuses returns FALSE and has
// said why (ReportError): with its own message, or with the reason the range
// check noted, so that no road (macro, mouse, dialog, add-on) refuses a view
// in silence.
Boolean_t ViewCommand(ViewOp_e Op, char AxisLetter, int32_t AxisNumber, double Value1,
                      double Value2, double Value3, double Value4);

// The four numbers of the current view; FALSE (pointers unset) when there
// are none (an XY frame without a used axis, an empty frame).
Boolean_t GetCurFrameAxisRanges(double **XMin, double **YMin, double **XMax, double **YMax);

void ApplyDependentAxisScaling(Boolean_t Forced, char AxisLetter);
void SetAxisRange(char Letter, int32_t Number, double NewMin, double NewMax,
                  Boolean_t PreserveScale, Boolean_t *RangeAccepted, Boolean_t *GridAreaFits);
void FixLogRange(const AxisDetail_s *Axis, double *Min, double *Max);
Boolean_t GetViewMagnification(double *Magnification);

// The view operations (ViewCommand's cases).
Boolean_t FitView();
Boolean_t DataFit(Boolean_t WithBox);
Boolean_t AxisFit(char Letter, int32_t Number);
Boolean_t SetMagnification(double Magnification, Boolean_t Redraw);
Boolean_t CenterView();
Boolean_t ViewTranslate(double DX, double DY);
Boolean_t ViewZoom(double X1, double Y1, double X2, double Y2);
Boolean_t ViewLast();
void CopyView();
Boolean_t PasteView();
// The view buffer holds a view of the current frame's mode (PasteView
// can paste it).
Boolean_t ViewBufferMatchesFrame();

void PushView(Boolean_t OnlyIfChanged);
void ResetViewStack();
void SaveAxisToAllXYViews(char Letter, int32_t Number);
Boolean_t FitViewIfNeeded();

// Brings the sub-block extents of the current frame's zones up to date
// with the variables in use (2D and 3D frames): the axis variables, the
// vector variables when valid and the contour variable when valid. Nothing
// when the data set's ranges are not stale and the variables are those of
// the last computation. The axis extents are widened by the room the
// vectors may take (uniform length, or relative length times the largest
// component), else by a ten-thousandth of each block's range.
void RecheckPlotVariables();

// Where the tick labels and titles of the current 3D frame's axes reach in
// its view, each at its tick wherever the frame's edge lies (eye units,
// the X and Y of TransformMin and TransformMax); FALSE when nothing is
// labelled. Installed by the axis drawing.
using ThreeDLabelReachFunction = Boolean_t (*)(double *XMin, double *YMin, double *XMax,
                                               double *YMax);
ThreeDLabelReachFunction InstallThreeDLabelReach(ThreeDLabelReachFunction Reach);
// A fitted 3D view leaves the room its labels and titles need: the eye
// window is widened (never narrowed, its aspect kept) and what it shows
// centred, so that every label at its tick and every title lies in the
// frame below its header bar.
void MakeRoomForThreeDLabels();

// Makes the redraw driver push views and run the pending view fits, and the
// data ranges use the annotation and eye-space extents (engine start-up).
void InstallFrameViewServices();

// Empties the view buffer (tests).
void ResetViewOps();
