// What the plot drawing helpers need of the frame views, the window
// framework, the colour maps, the symbol and arrow drawing and the global
// style, behind one narrow interface. Those layers install their own
// members as they arrive; until then the stand-ins here answer: identity
// transforms, an XOR pen for the overlay, a square outline for a symbol, a
// plain arrow, a colour map spread over the frame's contour levels and a
// length-scale factor of 1. The vector set-up that arrows are drawn with
// and the plot-to-drawing transform on the installed axis transforms stand
// here too, below the drawing helpers and the stand-in arrow that share
// them.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <functional>

struct SymbolShape_s;

// One axis of the current frame to drawing units: Value x Scale + Offset,
// or through ScaleLog10 on a logarithmic axis.
struct AxisTransform_s {
  double Scale = 1.0;
  double Offset = 0.0;
  Boolean_t IsLog = false;
};

// How an arrow is drawn; handed through to DrawVectorArrow unchanged.
struct VectorArrowStyle_s {
  int32_t VectorType = 0;     // TAILATPOINT
  int32_t ArrowheadStyle = 0; // PLAIN
  Boolean_t IsTangent = false;
  double LineThickness = 0.001;
  int32_t LinePattern = 0;
  double PatternLength = 0.02;
};

// Set by SetupVectorDrawing: the arrowhead size in plot units, the cosine of
// the arrowhead angle, and the shortest relative arrow that is drawn (the
// global VECTMINLEN fraction of the view's X extent), in drawing units and
// aspect-corrected as arrow lengths are measured.
struct VectorDrawing_s {
  double ArrowheadSize = 0.0;
  double ArrowheadCos = 1.0;
  double MinDeviceLength = 0.0;
};
extern VectorDrawing_s VectorDrawing;
// Back to the start values (tests).
void ResetVectorDrawing();

struct PlotDrawServices_s {
  // A point of the current frame in frame units to drawing units.
  std::function<void(double X, double Y, double *DX, double *DY)> FrameToDrawing;
  // A value along X ('X') or Y ('Y') from one CoordSys_e to another.
  std::function<double(char Axis, int32_t FromCoordSys, int32_t ToCoordSys, double Value)>
      TransformCoord;
  // The current frame's X and Y axis transforms to drawing units.
  std::function<void(AxisTransform_s *X, AxisTransform_s *Y)> GetAxisTransforms;
  // The X and Y axis numbers (0-based) an XY frame currently draws against.
  std::function<void(int32_t *XAxis, int32_t *YAxis)> GetCurrentXYAxes;
  // Drawing units along Y per drawing unit along X on the grid.
  std::function<double()> GridYToXRatio;
  // The XOR overlay of the work area.
  std::function<void()> BeginOverlayDrawing;
  std::function<void()> EndOverlayDrawing;
  // A geometric symbol centred at (X, Y), drawing units.
  std::function<void(const SymbolShape_s &Shape, double X, double Y, double Size,
                     double LineThickness, ColorIndex_t Color)>
      DrawSymbol;
  // One vector arrow from a point in plot units (Z and W only in 3D).
  std::function<void(double X, double Y, double Z, double U, double V, double W, ColorIndex_t Color,
                     const VectorArrowStyle_s &Style)>
      DrawVectorArrow;
  // The colour of a contour value; NoColor_C when it has none.
  std::function<ColorIndex_t(double Value)> ContourColorOfValue;
};

// Installs Services (empty members get the stand-ins); returns the set
// installed before.
PlotDrawServices_s InstallPlotDrawServices(PlotDrawServices_s Services);
const PlotDrawServices_s &PlotDrawServices();
// The stand-ins back (tests).
void ResetPlotDrawServices();

// Plot X and Y (eye X and Y in 3D) to drawing units by the current frame's
// axis transforms.
void PlotToDrawing(double X, double Y, double *DX, double *DY);
