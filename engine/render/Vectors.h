// The geometry of one vector arrow and of its arrowhead, and the automatic
// relative length of vectors and scatter symbols. The per-zone vector loop
// and the vector of one point are PlotDrawing's; they draw every arrow
// through DrawVectorArrow, and every head goes through DrawArrowhead.
#pragma once

#include "engine/framedraw/FrameDrawServices.h" // ArrowClipBox_s
#include "engine/ZynTypes.h"
#include "engine/frame/Annotations.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>

enum VectorType_e : int32_t {
  VectorType_TailAtPoint = 0,
  VectorType_HeadAtPoint = 1,
  VectorType_MidAtPoint = 2,
  VectorType_HeadOnly = 3
};

// One arrow: the point (plot units; eye coordinates in 3D) and its vector
// components, how it is placed and drawn. Colour is a colour index; the
// line style (frame units) is set only with SetStyle.
struct VectorArrow_s {
  double X = 0.0, Y = 0.0, Z = 0.0;
  double U = 0.0, V = 0.0, W = 0.0;
  int32_t VectorType = VectorType_TailAtPoint;
  int32_t ArrowheadStyle = Arrowhead_Plain;
  ColorIndex_t Color = 0;
  Boolean_t SetStyle = false;
  int32_t LinePattern = 0;
  double PatternLength = 0.02;
  double LineThickness = 0.001;
  Boolean_t Offset = false;
  double DX = 0.0, DY = 0.0; // drawing units
};


// Arrows end within +-32676 drawing units; beyond, nothing is drawn.
constexpr double MaxArrowCoord = 32676.0;

// One arrow of the current frame's vector style (3D or 2D record).
void DrawVectorArrow(const VectorArrow_s &Arrow);
// One head (Style an ArrowheadStyle_e): barbs at Direction -+ HalfAngle from the tip (angles with Y
// up, lengths in drawing units along Y). With a clip box the head is drawn only when its tip or a
// barb lies in the box.
void DrawArrowhead(double TipX, double TipY, double Direction, double HalfAngle, double Size,
                   ColorIndex_t Colour, int32_t Style, const ArrowClipBox_s *ClipBox);
// The relative length (or size) that makes a vector (or symbol) of
// Magnitude span Fraction of the Y range of the current frame's view (a
// view fit still due is made first); 0 for a magnitude
// below 1e-50.
double ComputeAutoRelativeLength(double Magnitude, Boolean_t InGridUnits, double Fraction);
