// Contour labels: the label positions of each frame (ContourLabelList.h),
// what a label shows where it stands (the nearest level's value or
// number, along the line's direction), their drawing, and the automatic
// placement along traced lines. The mouse mode and the $!CONTOURLABELS
// action add and remove labels through AddContourLabel and
// RemoveContourLabel.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/render/ContourLabelList.h"

#include <cstdint>
#include <memory>
#include <string>

struct Frame_s;

// Where (drawing units) and what a label at (X, Y, Z) shows: the value of
// the nearest level (LABELWITHVALUE) or its 1-based number, at the line's
// angle when Aligned. FALSE outside the data or without levels. With a
// Zone (not -1) that is active, only that zone is searched.
Boolean_t LocateContourLabel(Boolean_t Aligned, double X, double Y, double Z, double *OutX,
                             double *OutY, double *Angle, double *Value, int32_t Zone = -1);
// The direction (radians, within -pi/2..pi/2 turned into 0..2 pi) of the
// level's line through the cell (I, J, K) of Zone on plane Plane (0 I,
// 1 J, 2 K, 9 an element in I), trying the ring of cells around it when the
// cell has none; 0 when none has.
double ContourLabelDirection(double LevelValue, int32_t Plane, int32_t Zone, int32_t I, int32_t J,
                             int32_t K);
// The number format of the labels: the labels' own, written as an integer
// when they show level numbers.
struct NumberFormat_s ContourLabelFormat();
// The text of a label showing Value (a level's value or number): in the
// automatic format with the digits that tell the levels apart.
std::string ContourLabelText(double Value);
// Where and what a label is drawn, for the drawing and for picking.
struct ContourLabelPlace_s {
  std::string Text;
  double X = 0, Y = 0; // its centre, drawing units
  double Angle = 0;
  double Height = 0;                       // of its text, drawing units
  double CornerX[4] = {}, CornerY[4] = {}; // its box with the labels' margin
};
// The place of the label at (X, Y, Z): nothing (FALSE) where it shows no
// level or lies wholly outside the grid area; moved back inside the grid
// area where its box would reach past it.
Boolean_t PlaceContourLabel(double X, double Y, double Z, Boolean_t Aligned, int32_t Zone,
                            ContourLabelPlace_s *Place);
// Mode 1 draws, 0 erases. A label of a zone (Zone not -1) is located in
// that zone alone while it is active.
void DrawContourLabel(double X, double Y, double Z, Boolean_t Aligned, int32_t Mode,
                      int32_t Zone = -1);
void DrawContourLabels(int32_t Mode);

// The level of the lines being traced (set by the contour tracer), and
// the automatic labels along the line of PointCount points just traced
// (PolylineSource, grid units).
extern int32_t AutoLabelLevel;
// The zone whose lines are being drawn: automatic labels belong to it.
extern int32_t AutoLabelZone;
void PlaceAutoLabelsAlongLine(int32_t PointCount);

// Starts the random parts of automatic placement afresh: the drawing that
// makes a frame's automatic labels anew calls it first, so that where they
// go follows from the frame alone (not from what was drawn before).
void RestartAutoLabelPlacement();

// Automatic labels in the elements of a 2D finite-element zone: Begin
// before the elements of Level are walked (the estimate of a cell's size
// and of the cells between labels), then each element in order; an
// element that the level crosses may get a label at its first crossing.
void BeginFEAutoLabels(int32_t Level);
void PlaceFEAutoLabel(int32_t Element, double LevelValue);

// Automatic labels on a face drawn by the 3D drawer: the level's first
// crossing (data coordinates) gets a label when the segment's length
// against the 3D axes' X and Y ranges beats a random share of the label
// spacing.
void PlaceThreeDAutoLabel(int32_t Level, const double First[3], double SegmentLength);

// Every frame's labels freed (tests, shut-down).
void ResetContourLabels();
