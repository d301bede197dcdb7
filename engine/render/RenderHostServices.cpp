// The stand-ins of the render host services (see RenderHostServices.h);
// the scatter symbol and the legend box are those of the scatter drawing.
#include "engine/render/RenderHostServices.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/StandIns.h"
#include "engine/frame/PaperView.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/Scatter.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::string CurveInfoText;

namespace {

Boolean_t LocalInterrupt = false;

ColorIndex_t Basic(int16_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

// The services' colours are basic colours (253 none); the scatter drawing
// takes colour indices.
ColorIndex_t ServiceColor(int16_t Color) {
  // The no-colour mark is not a basic colour and must pass through without the base added.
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
  // Mode 0 makes the scatter code wipe the box instead of drawing it.
  DrawLegendBox(Draw ? 1 : 0, X1, Y1, X2, Y2, Box);
}

RenderHostServices_s HostStandIns() {
  RenderHostServices_s s;
  s.Interrupted = [] { return LocalInterrupt || GetGraphicsInterfaceServices().Interrupted(); };
  s.CheckForInterrupt = [] { return RenderHost().Interrupted(); };
  s.SetInterrupt = [](Boolean_t Value) { LocalInterrupt = Value; };
  s.FlushFrame = [] { FlushRegionToScreen(false, false); };
  s.SetStatusLine = [](int32_t, const char *) {};
  s.CheckPassInterrupt = [] { return RenderHost().Interrupted(); };
  s.AddPickedObject = [](int32_t, int32_t, int32_t) -> Boolean_t { return true; };
  s.RemovePickedNumber = [](int32_t, int32_t) {};
  s.RemovePickedRecord = [](int32_t, const void *) {};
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

RenderHostServices_s HostServices = HostStandIns();

} // namespace

RenderHostServices_s InstallRenderHostServices(RenderHostServices_s New) {
  using S = RenderHostServices_s;
  // Filling happens before the exchange, so the live set never has one of these members empty. A
  // member added to the struct has to be named here and in the census table below too.
  FillStandInMembers(New, HostStandIns(), &S::CheckForInterrupt, &S::Interrupted, &S::SetInterrupt,
                     &S::FlushFrame, &S::SetStatusLine, &S::CheckPassInterrupt, &S::AddPickedObject,
                     &S::RemovePickedNumber, &S::RemovePickedRecord, &S::PickTolerance,
                     &S::IsPointNearSegment, &S::ReadingLayout, &S::UpdateMouseModeAvailability,
                     &S::DrawScatterSymbol, &S::DrawLegendBox);
  return std::exchange(HostServices, std::move(New));
}

// Refers to the live object, so a reference kept across an install sees the new members.
const RenderHostServices_s &RenderHost() {
  return HostServices;
}

void ResetRenderHostServices() {
  HostServices = HostStandIns();
  LocalInterrupt = false;
  CurveInfoText.clear();
}

void SetCurveInfoText(const char *Text) {
  // A null Text fails the loop condition and appends nothing. "a\nb" is stored as a, carriage
  // return, line feed, b.
  for (const char *c = Text; c && *c; ++c) {
    if (*c == '\n')
      CurveInfoText += '\r';
    CurveInfoText += *c;
  }
}

void ClearCurveInfoText() {
  CurveInfoText.clear();
}

// Every member of RenderHostServices_s, for the census of the start.
ZYN_SERVICE_TABLE(RenderHostServices_s, HostServices, HostStandIns(), CheckForInterrupt,
                  Interrupted, SetInterrupt, FlushFrame, SetStatusLine, CheckPassInterrupt,
                  AddPickedObject, RemovePickedNumber, RemovePickedRecord, PickTolerance,
                  IsPointNearSegment, ReadingLayout, UpdateMouseModeAvailability, DrawScatterSymbol,
                  DrawLegendBox)
