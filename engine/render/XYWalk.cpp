// The walk's shared state: the current map's axes and where curve text
// goes (see XYWalk.h).
#include "engine/render/XYWalk.h"

#include "engine/framecore/FrameAxes.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/RenderHostServices.h"

namespace {

// Converts points between data, device and frame units for one XY-map at a time, and sends curve
// text where the walk's mode wants it. BeginXYWalkMap fills the shared transforms that the
// conversion and scale functions read, so it has to run for each map before they are used. Before
// it runs, and after ResetXYWalkAxes, they work with the struct's start values. The curve text
// target and the failure flag are separate state, set together by SetCurveFileText.
XYWalkAxes_s Axes;

// The text of the curve-information file being written.
std::string *CurveFileText = nullptr;
Boolean_t CurveFailed = false;

double ToDevice(double V, const AxisTransform_s &T) {
  return T.IsLog ? ScaleLog10(V, T.Scale, T.Offset) : V * T.Scale + T.Offset;
}

} // namespace

const XYWalkAxes_s &XYWalkAxes() {
  return Axes;
}

void BeginXYWalkMap(const XYMapAttributes_s *Map) {
  // GetAxisTransforms is not told which map is meant, so the map has to be prepared first.
  PrepareXYMapForDrawing(Map);
  PlotDrawServices().GetAxisTransforms(&Axes.X, &Axes.Y);
  double x1, y1, x2, y2;
  PlotDrawServices().FrameToDrawing(0.0, 0.0, &Axes.FrameX0, &Axes.FrameY0);
  PlotDrawServices().FrameToDrawing(1.0, 0.0, &x1, &y1);
  PlotDrawServices().FrameToDrawing(0.0, 1.0, &x2, &y2);
  Axes.FrameScaleX = x1 - Axes.FrameX0;
  Axes.FrameScaleY = y2 - Axes.FrameY0;
}

void ResetXYWalkAxes() {
  Axes = XYWalkAxes_s{};
}

double XYFromDevice(double D, const AxisTransform_s &T) {
  // A zero scale has no inverse, so the result is 0. On a linear axis with Scale 2 and Offset 10,
  // D = 30 gives 10.
  if (T.Scale == 0.0)
    return 0.0;
  return T.IsLog ? ScalePow10(D, 1.0 / T.Scale, -T.Offset / T.Scale) : (D - T.Offset) / T.Scale;
}

void XYDataToDevice(double X, double Y, double *DX, double *DY) {
  *DX = ToDevice(X, Axes.X);
  *DY = ToDevice(Y, Axes.Y);
}

void XYDeviceToData(double DX, double DY, double *X, double *Y) {
  *X = XYFromDevice(DX, Axes.X);
  *Y = XYFromDevice(DY, Axes.Y);
}

double XYFrameScaleX() {
  return Axes.FrameScaleX;
}
double XYFrameScaleY() {
  return Axes.FrameScaleY;
}

Boolean_t XYPointInAxisRanges(double X, double Y) {
  const AxisDetail_s *x = GetAxisRecord('X', CurrentXAxis), *y = GetAxisRecord('Y', CurrentYAxis);
  // A missing axis record counts as out of range.
  return x && y && X >= x->RangeMin && X <= x->RangeMax && Y >= y->RangeMin && Y <= y->RangeMax;
}

void ApplyXYMapLineStyle(const XYMapAttributes_s &Map) {
  double x0, y0, x1, y1;
  PlotDrawServices().FrameToDrawing(0.0, 0.0, &x0, &y0);
  PlotDrawServices().FrameToDrawing(0.0, 1.0, &x1, &y1);
  const double scaleY = y1 - y0;
  const auto &l = Map.Lines;
  // Thickness and pattern length are in frame units. Where device Y runs downwards scaleY is
  // negative, and the minus makes the sizes positive: 0.01 at scaleY -500 gives 5.
  GrSetLineStyle(-(l.LineThickness * scaleY), l.LinePattern, -(l.PatternLength * scaleY),
                 l.LinePattern == LinePattern_Dotted ? 2 : 0, 0);
  GrSetColor(static_cast<ColorIndex_t>(BasicColorBase + l.Color), l.Color, false);
}

void SetCurveFileText(std::string *Text) {
  // Only the pointer is kept, so the string must outlive the writing.
  CurveFileText = Text;
  CurveFailed = false;
}

void NoteCurveFailure() {
  CurveFailed = true;
}

Boolean_t CurveFailureNoted() {
  return CurveFailed;
}

void EmitCurveText(ProcessXYMode_e Mode, const char *Text) {
  if (Mode == ProcessXY_CurveInfoText)
    SetCurveInfoText(Text);
  else if ((Mode == ProcessXY_WriteCoefficients || Mode == ProcessXY_WriteCurvePoints) &&
           CurveFileText)
    *CurveFileText += Text;
}
