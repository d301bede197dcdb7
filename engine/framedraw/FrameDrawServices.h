// What the axis, 3D box, geometry and vector drawing of the frames needs
// from the layers above them: the clip set-up, arrowheads, clipped 3D lines
// and vector arrows of plot rendering, the label formatter and the light
// shade, and the pick and mouse services of interaction. One narrow
// interface; the owners install their members as they arrive, and until
// then the stand-ins here draw plainly through the Gr calls (see the .cpp).
// All positions are drawing units (work-area pixels on the screen, paper
// inches while printing) unless said otherwise.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/ValueLimits.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <functional>
#include <string>

struct GeomRecord_s;

// The box an arrowhead must lie in: X1 <= X2, Y1 <= Y2.
struct ArrowClipBox_s {
  double X1, Y1, X2, Y2;
};

struct FrameDrawServices_s {
  // The graphics clip: UseFrameRect the frame's rectangle widened by
  // Margin, else the grid area of the current frame's mode (the current
  // axis pair's in XY frames); the clip-test limits in CoordSys.
  std::function<void(Boolean_t UseFrameRect, int32_t CoordSys, double Margin)> ClipToGridArea;
  // An arrowhead with its tip at (TipX, TipY): barbs at Direction plus and
  // minus HalfAngle, Size long (signed), in Color; Style an
  // ArrowheadStyle_e. Nothing when Clip is given and the tip or a barb end
  // lies outside it.
  std::function<void(double TipX, double TipY, double Direction, double HalfAngle, double Size,
                     ColorIndex_t Color, int32_t Style, const ArrowClipBox_s *Clip)>
      DrawArrowhead;
  // A segment between two points in data coordinates, through the 3D view
  // with clipping, in the current colour and line style.
  std::function<void(const XYZ_s &A, const XYZ_s &B)> DrawClippedLine3D;
  // One vector arrow with its tail at (X, Y) (grid units) and components
  // (U, V), in Color and the given line thickness (drawing units).
  std::function<void(double X, double Y, double U, double V, ColorIndex_t Color,
                     double LineThickness)>
      DrawVectorArrow;
  // The vector of point Point of the current zone, in the zone's vector
  // style; Color a basic colour, 255 for the contour colour of the point.
  std::function<void(int32_t Point, int16_t Color)> DrawVectorAtPoint;
  // The text of a value label in Format (custom labels of the current
  // frame's data set, log superscripts, the number formatter), BESTFLOAT
  // with Digits significant digits, in the one Form of an axis' labels
  // when given.
  std::function<std::string(double Value, const NumberFormat_s &Format, int32_t Digits,
                            const LabelForm_t *Form)>
      FormatValueLabel;
  // The colour index of a face lit by the light source, from its eye-space
  // normal (pointing at the viewer).
  std::function<ColorIndex_t(double NX, double NY, double NZ)> LightShadeColorIndex;
  // Whether the pick point lies within the pick tolerance of a segment
  // (drawing units).
  std::function<Boolean_t(double PX, double PY, double X1, double Y1, double X2, double Y2)>
      IsPointNearSegment;
  // A diamond outline of half-size HalfSize at (X, Y).
  std::function<void(double X, double Y, double HalfSize)> DrawDiamondMarker;
  // The mouse position (device units) in System, snapped when Snap asks.
  std::function<void(double MouseX, double MouseY, Boolean_t Snap, CoordSys_e System, double *X,
                     double *Y)>
      ConvertMouseToCoordSys;
  // The attach-geometry action (records the command and links the record
  // into the current frame); FALSE when it refused the record, which the
  // caller then frees.
  std::function<Boolean_t(GeomRecord_s *Geom)> AttachGeomAction;
  // The mouse layer's drag-in-progress flag.
  std::function<void(Boolean_t InProgress)> SetDragInProgress;
  std::function<Boolean_t()> DragInProgress;
  // Shows the current mouse mode's hint on the status line.
  std::function<void()> ShowMouseModeHint;
};

// Installs Services (empty members get the stand-ins); returns the set
// installed before.
FrameDrawServices_s InstallFrameDrawServices(FrameDrawServices_s Services);
const FrameDrawServices_s &FrameDrawServices();
// The stand-ins back (tests).
void ResetFrameDrawServices();

// The coordinate system of drawing units: paper while printing, else screen.
CoordSys_e FrameDrawingCoordSys();
// A basic colour (0..15) as a colour-table index.
ColorIndex_t BasicColorIndex(int32_t Color);
// Vertical over horizontal device resolution of the current output.
double PixelAspect();
// The signed factor that turns a frame length into drawing units
// (negative where Y grows downward).
double FrameHeightFactor();
