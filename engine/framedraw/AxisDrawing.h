// The axes of 2D, XY and sketch frames drawn through the Gr calls: grid
// lines, the precise dot grid, axis lines, tick marks, tick labels and axis
// titles, plus the title text, position and box that the 3D axis box and
// picking share. Every pass walks the ticks with the one capped tick walk
// (TickSpacing.h). The frame renderer calls DrawAxisGridLines and
// DrawAxisTicksAndLabels around the data; the 3D box is in ThreeDAxisBox.h.
#pragma once

#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <string>

enum TickDirection_e : int32_t {
  TickDirection_In = 0,
  TickDirection_Out = 1,
  TickDirection_Centered = 2
};
enum TitleMode_e : int32_t { TitleMode_None = 0, TitleMode_UseVarName = 1, TitleMode_UseText = 2 };
enum TitlePosition_e : int32_t {
  TitlePosition_Left = 0,
  TitlePosition_Center = 1,
  TitlePosition_Right = 2
};

// Colour kinds the print drivers receive with each colour.
constexpr int32_t ColorKind_AxisLines = 16;
constexpr int32_t ColorKind_MajorGridLines = 17;
constexpr int32_t ColorKind_MinorGridLines = 18;
constexpr int32_t ColorKind_Text = 22;

// Grid lines of every shown axis, then the precise grid.
void DrawAxisGridLines();
// Axis lines, tick marks and titles of every shown axis, then all tick
// labels, so that no line lies over a label.
void DrawAxisTicksAndLabels();

// Makes room for the tick labels and titles of the current 2D, XY or
// sketch frame: each automatic edge of the grid area (where the frame
// template puts it, or where this room left it) moves inward, with the
// axes on it, as far as their labels and titles reach past the frame's
// edge (by at most a quarter of the grid area), and back as they need less.
// An edge set otherwise is the user's and stays; labels that still do not
// fit are drawn moved back inside the frame. TRUE when an edge moved (the
// caller sets the frame's transform up again).
Boolean_t MakeRoomForAxisLabels();

// One element of one axis of the current frame (its letter is the axis'
// AxisLetter; in XY frames the axis is the current pair's).
void DrawGridLinesOfAxis(const AxisDetail_s *Axis);
void DrawAxisLineAndTicks(const AxisDetail_s *Axis);
void DrawTickLabelsOfAxis(const AxisDetail_s *Axis);
void DrawPreciseGrid(const PreciseGrid_s *PreciseGrid);
void DrawAxisTitle(const AxisDetail_s *Axis, int32_t AxisNumber);

// TRUE when the axis has a title. *Text (when asked for) gets a heap copy
// the caller frees; except in 3D, (*X, *Y) the paper position, *Angle and
// *Anchor (a TextAnchor_e) where the title goes.
Boolean_t GetAxisTitleText(char Letter, int32_t AxisNumber, char **Text, double *X, double *Y,
                           double *Angle, int32_t *Anchor);
// TRUE when the axis has a title; the four corners of its text box on the
// paper.
Boolean_t GetAxisTitleBox(char Letter, int32_t AxisNumber, double X[4], double Y[4]);

// Moves the point (*X, *Y) (drawing units) that Text is drawn from, in
// Shape at Angle from Anchor, so that the text lies inside the current
// frame: labels and titles are never drawn cut by it.
void MoveTextIntoFrame(const std::string &Text, const TextShape_s &Shape, double Angle,
                       int32_t Anchor, double LineSpacing, double *X, double *Y);
// The text of the tick label of Value (the rules of DrawTickLabel).
std::string TickLabelText(double Value, const AxisDetail_s *Axis, Boolean_t DecadeMode);
// Formats and draws one tick label at (X, Y) in drawing units: a value
// within 0.00001 (and 0.00001 spacings) of zero on a linear axis, or within
// the walk's rounding of a far range, is drawn as 0; log axes with
// automatic spacing use log superscripts in decade mode. The automatic
// format (BESTFLOAT) writes the digits that tell the axis' ticks apart
// (TickLabelDigits). WithBox puts the frame's background behind it.
void DrawTickLabel(double Value, double X, double Y, const AxisDetail_s *Axis, int32_t Anchor,
                   double Angle, const TextShape_s &Shape, Boolean_t DecadeMode, Boolean_t WithBox);
// Where the labels of an axis at Position (frame units, across the axis;
// Lo and Hi the grid area's bounds across it) go, and their anchor.
void GetTickLabelPlacement(const AxisDetail_s *Axis, double Position, double Lo, double Hi,
                           double *LabelPosition, int32_t *Anchor);
// Position + Offset in the upper 40 % of Lo..Hi, else Position - Offset.
double LabelSideOffset(double Offset, double Position, double Lo, double Hi);

void SetAxisLineStyle(const AxisDetail_s *Axis);
void SetGridLineStyle(const GridLines_s &GridLines, int16_t Color, int32_t Kind);
// Sets the style of a major or minor tick; *Length its length in frame
// units of height.
void SetTickStyle(const AxisDetail_s *Axis, Boolean_t Major, double *Length);

// A vertical (X1 == X2) or horizontal line in grid units through the grid
// transform, log axes included.
void DrawAxisAlignedLine(double X1, double Y1, double X2, double Y2);
