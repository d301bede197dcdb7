// The stand-ins of the render host services (see RenderHostServices.h);
// the scatter symbol and the legend box are those of the scatter drawing.
#include "engine/render/RenderHostServices.h"

#include "engine/frame/PaperView.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/Scatter.h"

#include <algorithm>
#include <cmath>

std::string CurveInfoText;

namespace {

Boolean_t LocalInterrupt = false;

ColorIndex_t Basic(int16_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

// The services' colours are basic colours (253 none); the scatter drawing
// takes colour indices.
ColorIndex_t ServiceColor(int16_t Color) {
  return Color == NoColor_C ? NoColor_C : Basic(Color);
}

void HostScatterSymbol(const SymbolShape_s &Shape, double X, double Y, double Size,
                       double LineThickness, Boolean_t Outline, int16_t Color, Boolean_t IsFilled,
                       int16_t FillColor) {
  const int32_t font = CurFrame ? CurFrame->GlobalScatter.BaseFont : int32_t(Font_HelveticaBold);
  DrawScatterSymbol(Shape, font, X, Y, Size, LineThickness, Outline, ServiceColor(Color), IsFilled,
                    ServiceColor(FillColor));
}

void HostLegendBox(const TextBox_s &Box, double X1, double Y1, double X2, double Y2,
                   Boolean_t Draw) {
  DrawLegendBox(Draw ? 1 : 0, X1, Y1, X2, Y2, Box);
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
  s.IsPointNearSegment = [](double, double, double, double, double, double, double) {
    return Boolean_t(false);
  };
  s.ReadingLayout = []() -> Boolean_t { return false; };
  s.UpdateMouseModeAvailability = [] {};
  s.DrawScatterSymbol = HostScatterSymbol;
  s.DrawLegendBox = HostLegendBox;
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
  Fill(New.IsPointNearSegment, standIns.IsPointNearSegment);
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
