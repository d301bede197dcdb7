// The stand-ins of the plot drawing services, the vector set-up and the
// plot-to-drawing transform (see PlotDrawServices.h).
#include "engine/render/PlotDrawServices.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/StandIns.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

VectorDrawing_s VectorDrawing;

namespace {

constexpr int32_t PenMode_Copy = 0;
constexpr int32_t PenMode_XOR = 2;

double AxisToDrawing(double Value, const AxisTransform_s &T) {
  return T.IsLog ? ScaleLog10(Value, T.Scale, T.Offset) : Value * T.Scale + T.Offset;
}

void IdentityToDrawing(double X, double Y, double *DX, double *DY) {
  *DX = X;
  *DY = Y;
}

// A square outline of side Size.
void DrawSquareSymbol(const SymbolShape_s &, double X, double Y, double Size, double LineThickness,
                      ColorIndex_t Color) {
  const double h = Size / 2;
  GrSetColor(Color, 0, false);
  GrSetLineStyle(LineThickness, LinePattern_Solid, 0.0, 0, 0);
  GrMoveTo(X - h, Y - h);
  GrDrawRectOutline(X + h, Y + h);
}

// A shaft from the point to the point plus the vector (plot units), with a
// head of two barbs at the arrowhead angle; X and Y only.
void DrawPlainArrow(double X, double Y, double, double U, double V, double, ColorIndex_t Color,
                    const VectorArrowStyle_s &Style) {
  const double tipX = X + U, tipY = Y + V;
  const double length = std::hypot(tipX - X, tipY - Y);
  if (length == 0.0)
    return;
  GrSetColor(Color, 0, false);
  GrSetLineStyle(Style.LineThickness, Style.LinePattern, Style.PatternLength, 0, 0);
  double x0, y0, x1, y1;
  PlotToDrawing(X, Y, &x0, &y0);
  PlotToDrawing(tipX, tipY, &x1, &y1);
  GrMoveTo(x0, y0);
  GrLineTo(x1, y1);
  const double backX = (X - tipX) / length, backY = (Y - tipY) / length;
  const double cosA = VectorDrawing.ArrowheadCos;
  const double sinA = std::sqrt(std::max(0.0, 1.0 - cosA * cosA));
  for (double side : {1.0, -1.0}) {
    const double bx = backX * cosA - side * backY * sinA, by = side * backX * sinA + backY * cosA;
    double hx, hy;
    PlotToDrawing(tipX + bx * VectorDrawing.ArrowheadSize, tipY + by * VectorDrawing.ArrowheadSize,
                  &hx, &hy);
    GrMoveTo(x1, y1);
    GrLineTo(hx, hy);
  }
}

// The contour levels of the current frame spread over the colour map: a
// value below the first level takes entry 0, one at or above the last the
// map's last entry.
ColorIndex_t LevelBandColor(double Value) {
  if (!CurFrame || CurFrame->LevelValues.empty())
    return NoColor_C;
  const std::vector<double> &levels = CurFrame->LevelValues;
  const auto band = std::upper_bound(levels.begin(), levels.end(), Value) - levels.begin();
  return static_cast<ColorIndex_t>(
      std::lround(static_cast<double>(band) * ColorMapSize / static_cast<double>(levels.size())));
}

PlotDrawServices_s StandIns() {
  PlotDrawServices_s s;
  s.FrameToDrawing = IdentityToDrawing;
  s.TransformCoord = [](char, int32_t, int32_t, double Value) { return Value; };
  s.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) { *X = *Y = {}; };
  s.GetCurrentXYAxes = [](int32_t *XAxis, int32_t *YAxis) { *XAxis = *YAxis = 0; };
  s.GridYToXRatio = [] { return 1.0; };
  s.BeginOverlayDrawing = [] { GrSetPenMode(PenMode_XOR); };
  s.EndOverlayDrawing = [] { GrSetPenMode(PenMode_Copy); };
  s.DrawSymbol = DrawSquareSymbol;
  s.DrawVectorArrow = DrawPlainArrow;
  s.ContourColorOfValue = LevelBandColor;
  return s;
}

PlotDrawServices_s Services = StandIns();

} // namespace

PlotDrawServices_s InstallPlotDrawServices(PlotDrawServices_s New) {
  using S = PlotDrawServices_s;
  FillStandInMembers(New, StandIns(), &S::FrameToDrawing, &S::TransformCoord, &S::GetAxisTransforms,
                     &S::GetCurrentXYAxes, &S::GridYToXRatio, &S::BeginOverlayDrawing,
                     &S::EndOverlayDrawing, &S::DrawSymbol, &S::DrawVectorArrow,
                     &S::ContourColorOfValue);
  return std::exchange(Services, std::move(New));
}

const PlotDrawServices_s &PlotDrawServices() {
  return Services;
}

void ResetPlotDrawServices() {
  Services = StandIns();
}

void ResetVectorDrawing() {
  VectorDrawing = {};
}

void PlotToDrawing(double X, double Y, double *DX, double *DY) {
  AxisTransform_s xT, yT;
  Services.GetAxisTransforms(&xT, &yT);
  *DX = AxisToDrawing(X, xT);
  *DY = AxisToDrawing(Y, yT);
}

// Every member of PlotDrawServices_s, for the census of the start.
ZYN_SERVICE_TABLE(PlotDrawServices_s, Services, StandIns(), FrameToDrawing, TransformCoord,
                  GetAxisTransforms, GetCurrentXYAxes, GridYToXRatio, BeginOverlayDrawing,
                  EndOverlayDrawing, DrawSymbol, DrawVectorArrow, ContourColorOfValue)
