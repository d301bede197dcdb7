// What the XY curves, their legend and labels and the streamtraces need of
// the layers above plot rendering (the window framework's interrupt, the
// curve-information dialog, the pick list and its tolerances, the
// mouse-mode updater) and of the symbol and legend-box drawing, behind one
// narrow interface; the percent-done dialog is engine/base/PercentDone.h.
// The layers install their own members as they arrive; until then the
// stand-ins here answer.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <functional>
#include <string>

struct RenderHostServices_s {
  // Polls for user input; TRUE when the running job is to stop.
  std::function<Boolean_t()> CheckForInterrupt;
  // The interrupt flag; set by failed curve fits to end a frame's maps.
  std::function<Boolean_t()> Interrupted;
  std::function<void(Boolean_t Value)> SetInterrupt;
  // Copies the current frame's region to the screen.
  std::function<void()> FlushFrame;
  // A long pass of the renderer (the 3D sort's refinements) shows its
  // progress as Text of Kind on the status line, then checks for an
  // interrupt the way the data operations do: the framework's pending
  // input is looked at; TRUE when the pass is to stop. The stand-ins show
  // nothing and answer the interrupt flag.
  std::function<void(int32_t Kind, const char *Text)> SetStatusLine;
  std::function<Boolean_t()> CheckPassInterrupt;
  // Adds a picked object; FALSE when the pick list refuses it.
  std::function<Boolean_t(int32_t Kind, int32_t Number, int32_t Point)> AddPickedObject;
  // Removes pick entries of Kind naming Number and renumbers higher ones down.
  std::function<void(int32_t Kind, int32_t Number)> RemovePickedNumber;
  // Removes the pick entries of Kind naming the record Object (before it is
  // freed).
  std::function<void(int32_t Kind, const void *Object)> RemovePickedRecord;
  // The pick tolerances, device units.
  std::function<void(double *TolX, double *TolY)> PickTolerance;
  // Whether the device point (X, Y) lies within Factor times the pick
  // tolerance of the segment (X1, Y1)-(X2, Y2); the stand-in finds nothing.
  std::function<Boolean_t(double X, double Y, double X1, double Y1, double X2, double Y2,
                          double Factor)>
      IsPointNearSegment;
  // A layout file is being read (streams added by it are drawn later).
  std::function<Boolean_t()> ReadingLayout;
  // The mouse modes available after the stream list changed.
  std::function<void()> UpdateMouseModeAvailability;
  // A scatter symbol centred at (X, Y), device units: size, thickness and
  // colours as the scatter drawing takes them (colours without the base).
  std::function<void(const SymbolShape_s &Shape, double X, double Y, double Size,
                     double LineThickness, Boolean_t Outline, int16_t Color, Boolean_t IsFilled,
                     int16_t FillColor)>
      DrawScatterSymbol;
  // A legend box (frame units X1 < X2, Y1 < Y2); Draw FALSE erases it.
  std::function<void(const TextBox_s &Box, double X1, double Y1, double X2, double Y2,
                     Boolean_t Draw)>
      DrawLegendBox;
};

// Installs Services (empty members get the stand-ins); returns the old set.
RenderHostServices_s InstallRenderHostServices(RenderHostServices_s Services);
const RenderHostServices_s &RenderHost();
// The stand-ins back, the interrupt flag of the stand-in cleared (tests).
void ResetRenderHostServices();

// The text box of the "XY-Plot Curve Information" dialog: SetCurveInfoText
// appends at the end, each line feed turned into carriage return and line
// feed; the dialog clears it before it asks for the curve details.
extern std::string CurveInfoText;
void SetCurveInfoText(const char *Text);
void ClearCurveInfoText();
