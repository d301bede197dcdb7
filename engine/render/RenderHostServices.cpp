// The stand-ins of the render host services (see RenderHostServices.h).
#include "engine/render/RenderHostServices.h"

#include "engine/frame/PaperView.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/PlotDrawServices.h"

#include <algorithm>
#include <cmath>

std::string CurveInfoText;

namespace {

Boolean_t LocalInterrupt = false;

ColorIndex_t Basic(int16_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

// The geometric shapes (SQUARE, DEL, GRAD, RTRI, LTRI, DIAMOND, CIRCLE) as
// polygons of unit size; an ASCII symbol as a text of that height.
void StandInScatterSymbol(const SymbolShape_s &Shape, double X, double Y, double Size,
                          double LineThickness, Boolean_t Outline, int16_t Color,
                          Boolean_t IsFilled, int16_t FillColor) {
  const double h = Size / 2;
  GrSetColor(Basic(Color), Color, false);
  GrSetLineStyle(LineThickness, LinePattern_Solid, 0.0, 0, 0);
  if (Shape.IsASCII) {
    double x = X, y = Y;
    GrTextShape_s text{Font_Helvetica, 0.0};
    const double scale = std::fabs(GetGraphicsFrameServices().FrameScaleY());
    text.Height = scale > 0 ? Size / scale : 0.0;
    GrDrawText(Shape.AsciiChar, text, 0.0, Basic(Color), nullptr, false, TextAnchor_MidCenter, 1.0,
               0, &x, &y, false, true);
    return;
  }
  static const double Square[] = {-1, -1, 1, -1, 1, 1, -1, 1};
  static const double Del[] = {-1, -1, 1, -1, 0, 1};
  static const double Grad[] = {-1, 1, 1, 1, 0, -1};
  static const double RTri[] = {-1, -1, 1, 0, -1, 1};
  static const double LTri[] = {1, -1, -1, 0, 1, 1};
  static const double Diamond[] = {0, -1, 1, 0, 0, 1, -1, 0};
  const double *points = Square;
  int32_t count = 4;
  switch (Shape.GeomShape) {
  case 1:
    points = Del, count = 3;
    break;
  case 2:
    points = Grad, count = 3;
    break;
  case 3:
    points = RTri, count = 3;
    break;
  case 4:
    points = LTri, count = 3;
    break;
  case 5:
    points = Diamond, count = 4;
    break;
  case 6:
    GrDrawEllipse(X, Y, h, h, 0, 24, Outline, Basic(Color), IsFilled, Basic(FillColor), false);
    return;
  default:
    break;
  }
  GrBeginPolygon();
  // Device y grows downward: a delta (point up) has its tip at -h.
  for (int32_t n = 0; n < count; ++n)
    GrAddPolygonPoint(X + points[2 * n] * h, Y - points[2 * n + 1] * h);
  GrEndPolygon(IsFilled, Basic(FillColor), Outline, Basic(Color), false);
}

void StandInLegendBox(const TextBox_s &Box, double X1, double Y1, double X2, double Y2,
                      Boolean_t Draw) {
  double x1, y1, x2, y2;
  PlotDrawServices().FrameToDrawing(X1, Y1, &x1, &y1);
  PlotDrawServices().FrameToDrawing(X2, Y2, &x2, &y2);
  const double scale = std::fabs(GetGraphicsFrameServices().FrameScaleY());
  const double thickness = Box.LineThickness * scale;
  if (!Draw) {
    const double grow = 1.0 + thickness / 2;
    const ColorIndex_t back =
        Basic(CurFrame ? CurFrame->FrameLayout.BackgroundColor : int16_t(White_C));
    GrDrawRectangle(std::min(x1, x2) - grow, std::min(y1, y2) - grow, std::max(x1, x2) + grow,
                    std::max(y1, y2) + grow, false, back, true, back, false);
    return;
  }
  GrSetLineStyle(thickness, LinePattern_Solid, 0.0, 0, 0);
  GrDrawRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true,
                  Basic(Box.Color), Box.BoxType == TextBox_Filled, Basic(Box.FillColor), false);
}

RenderHostServices_s StandIns() {
  RenderHostServices_s s;
  s.Interrupted = [] { return LocalInterrupt || GetGraphicsInterfaceServices().Interrupted(); };
  s.CheckForInterrupt = [] { return RenderHost().Interrupted(); };
  s.SetInterrupt = [](Boolean_t Value) { LocalInterrupt = Value; };
  s.FlushFrame = [] { FlushRegionToScreen(false, false); };
  s.LaunchPercentDone = [] {};
  s.SetPercentDoneStatus = [](const char *, Boolean_t) {};
  s.DropPercentDone = [] {};
  s.AddPickedObject = [](int32_t, int32_t, int32_t) -> Boolean_t { return true; };
  s.RemovePickedNumber = [](int32_t, int32_t) {};
  s.PickTolerance = [](double *TolX, double *TolY) { *TolX = *TolY = 3.0; };
  s.ReadingLayout = []() -> Boolean_t { return false; };
  s.UpdateMouseModeAvailability = [] {};
  s.DrawScatterSymbol = StandInScatterSymbol;
  s.DrawLegendBox = StandInLegendBox;
  return s;
}

RenderHostServices_s Services = StandIns();

template <typename T>
void Fill(T &Member, const T &StandIn) {
  if (!Member)
    Member = StandIn;
}

} // namespace

RenderHostServices_s InstallRenderHostServices(RenderHostServices_s New) {
  const RenderHostServices_s standIns = StandIns();
  Fill(New.CheckForInterrupt, standIns.CheckForInterrupt);
  Fill(New.Interrupted, standIns.Interrupted);
  Fill(New.SetInterrupt, standIns.SetInterrupt);
  Fill(New.FlushFrame, standIns.FlushFrame);
  Fill(New.LaunchPercentDone, standIns.LaunchPercentDone);
  Fill(New.SetPercentDoneStatus, standIns.SetPercentDoneStatus);
  Fill(New.DropPercentDone, standIns.DropPercentDone);
  Fill(New.AddPickedObject, standIns.AddPickedObject);
  Fill(New.RemovePickedNumber, standIns.RemovePickedNumber);
  Fill(New.PickTolerance, standIns.PickTolerance);
  Fill(New.ReadingLayout, standIns.ReadingLayout);
  Fill(New.UpdateMouseModeAvailability, standIns.UpdateMouseModeAvailability);
  Fill(New.DrawScatterSymbol, standIns.DrawScatterSymbol);
  Fill(New.DrawLegendBox, standIns.DrawLegendBox);
  RenderHostServices_s old = Services;
  Services = New;
  return old;
}

const RenderHostServices_s &RenderHost() {
  return Services;
}

void ResetRenderHostServices() {
  Services = StandIns();
  LocalInterrupt = false;
  CurveInfoText.clear();
}

void SetCurveInfoText(const char *Text) {
  for (const char *c = Text; c && *c; ++c) {
    if (*c == '\n')
      CurveInfoText += '\r';
    CurveInfoText += *c;
  }
}

void ClearCurveInfoText() {
  CurveInfoText.clear();
}

Boolean_t IsPointNearSegment(double X, double Y, double X1, double Y1, double X2, double Y2,
                             double Factor) {
  double tolX = 3.0, tolY = 3.0;
  RenderHost().PickTolerance(&tolX, &tolY);
  const double dx = X2 - X1, dy = Y2 - Y1, length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((X - X1) * dx + (Y - Y1) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = (X1 + t * dx - X) / (Factor * std::max(tolX, 1e-12));
  const double ey = (Y1 + t * dy - Y) / (Factor * std::max(tolY, 1e-12));
  return ex * ex + ey * ey <= 1.0;
}
