// The paper view of the work area (the part of the paper the window
// shows, PAPER REGIONINWORKAREA, with a stack of eight saved views) and the
// work-area drawing state every drawing routine brackets itself with.
#pragma once

#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <functional>
#include <vector>

// The WORKSPACEVIEW operations.
enum WorkViewOp_e : int32_t {
  WorkView_FitSelectedFrames = 0,
  WorkView_FitAllFrames = 1,
  WorkView_FitPaper = 2,
  WorkView_Maximize = 3,
  WorkView_LastView = 4,
  WorkView_Zoom = 5,
  WorkView_Translate = 6
};

// BufferMode values (INTERFACE BACKINGSTOREMODE).
enum BufferMode_e : int32_t {
  Buffer_NotUsed = 0,
  Buffer_RealTimeUpdate = 1,
  Buffer_PeriodicUpdate = 2
};

// The limits of a paper view, in inches, for every operation and for the
// PAPER REGIONINWORKAREA values a layout gives back: the corners within
// PaperViewLimit of the paper's origin, each side at least LeastPaperViewSide
// long (the gap the values' reader keeps), so that the view written into a
// layout is the view read back.
constexpr double PaperViewLimit = 500.0;
constexpr double LeastPaperViewSide = 1.0;
// Rect as a paper view may hold it: in minimum/maximum form, a side shorter
// than the least side widened about its centre, then moved (and cut) into
// the limits.
Rect_s LimitedPaperView(const Rect_s &Rect);

constexpr int32_t WorkViewStackSize = 8;
// Saved paper views, newest first.
extern Rect_s WorkViewStack[WorkViewStackSize];
// Nesting depth of BeginWorkAreaDrawing; 0 when nothing is being drawn.
extern int32_t DrawingDepth;

// What the paper view asks of the window, picking and graphics layers.
// The stand-ins do nothing and report no printing.
struct WorkAreaServices_s {
  // The positions (paper inches) of the frames in the pick list.
  std::function<std::vector<Rect_s>()> PickedFramePositions;
  // Toggles the pick handles of every picked object (off, then on again).
  std::function<void()> DrawAllPickHandles;
  std::function<Boolean_t()> IsPrinting;
  std::function<void()> MaximizeWorkArea;
  // Routes drawing to the work area with the given buffer mode (1 or 2).
  std::function<void(int32_t Mode)> SelectDrawingTarget;
  // With TRUE drawing goes to the window, with FALSE to the back buffer.
  std::function<void(Boolean_t ToScreen)> DrawToScreen;
  // Pen mode: 2 inverts, 0 copies.
  std::function<void(int32_t Mode)> SetPenMode;
  std::function<void()> ProcessPaintMessages;
  // TRUE once the engine graphics are started.
  std::function<Boolean_t()> GraphicsStarted;
  // TRUE while buffered drawing (an animation) is in progress.
  std::function<Boolean_t()> BufferedDrawingActive;
  // Copies a pixel rectangle (left, top, right, bottom) of the back buffer,
  // or with NULL the whole off-screen picture, to the window.
  std::function<void(const Rect_s *Pixels)> ShowBackBuffer;
  // Ends buffered drawing (after animations).
  std::function<void()> EndBufferedDrawing;
  // The mouse mode (1: select) and the handler of a mouse button (2 middle,
  // 3 right) by its MOUSEBUTTON mode: REDRAW 0, REVERTTOSELECT 1.
  std::function<void(int32_t Mode)> SetMouseMode;
  std::function<void(int32_t Button, int32_t Choice)> SetMouseButtonHandler;
  // Keeps the drawing on the work area within Right x Bottom pixels (its
  // usable area, beside the rulers) until it is called again.
  std::function<void(int32_t Right, int32_t Bottom)> LimitToUsableArea;
};
WorkAreaServices_s InstallWorkAreaServices(WorkAreaServices_s Services);
// The installed services (stand-ins where none were installed).
const WorkAreaServices_s &GetWorkAreaServices();

// Operation Op with Rect (ZOOM: X1, Y1, X2, Y2; TRANSLATE: dx in X1, dy in
// Y1, paper inches). FALSE when refused; unknown operations do nothing.
Boolean_t WorkViewCommand(int32_t Op, const Rect_s &Rect);

// Slot 0 takes Rect, the older views moving down (the oldest is dropped);
// with FillAll every slot takes it.
void PushWorkView(const Rect_s &Rect, Boolean_t FillAll);
// Slot 0 becomes the view, the others move up (slot 7 keeps its value);
// then every frame is redrawn.
void PopWorkView();
// Sets Paper's size and a view of the whole paper with a 0.05-inch margin,
// pushed with FillAll.
void FitPaperToWorkArea(int32_t Size, PaperStyle_s *Paper, Boolean_t FillAll);

// Brackets drawing on the work area: the pick handles go off when the
// outermost drawing begins and come back when it ends. Returns the new
// depth.
int32_t BeginWorkAreaDrawing();
// With Reset the depth goes to 0 (repairing an unbalanced drawing).
void EndWorkAreaDrawing(Boolean_t Reset, Boolean_t HandlesIntoCurrentTarget);
// XOR drawing (markers, rubber bands) goes straight to the window.
void BeginOverlayDrawing(Boolean_t Xor);
void EndOverlayDrawing(Boolean_t Xor);

// Work-area metrics in pixels: half the pick-handle size, the ruler
// padding, and the right and bottom limits of the usable area (the window
// less the ruler bands; the whole window with the rulers hidden).
struct WorkAreaGeometry_s {
  int32_t HalfHandleX = 0, HalfHandleY = 0;
  int32_t PadX = 0, PadY = 0;
  int32_t UsableRight = 0, UsableBottom = 0;
};
extern WorkAreaGeometry_s WorkAreaGeometry;
// Recomputes WorkAreaGeometry from WorkAreaMetrics, the paper view and the
// interface style; every change of the paper view calls it.
void ComputeRulerGeometry();

// The step between ruler ticks in inches and the number of ticks per
// labelled tick for a PAPER RULERSPACING value.
struct RulerTicks_s {
  double StepInches;
  int32_t TicksPerLabel;
};
RulerTicks_s GetRulerTicks(int32_t RulerSpacing);
// The length of ruler tick Index as a fraction of the ruler thickness:
// whole at the labelled ticks, 0.3 for the odd ticks of a four-tick
// division, otherwise 0.5.
double RulerTickFraction(int32_t Index, int32_t TicksPerLabel);

// Copies the whole window (IncludingRulers), the usable area (Whole) or the
// current frame's rectangle, grown by 2 pixels, from the back buffer to the
// window; only with periodic updates and no buffered drawing in progress.
void FlushRegionToScreen(Boolean_t Whole, Boolean_t IncludingRulers);
// Without a back buffer in use, copies the off-screen picture to the window.
void FlushGraphics();
// After drawing into the back buffer: ends buffered drawing.
void RefreshWorkArea();
// The page (paper, rulers and frames) was drawn on the screen for the
// current paper view.
void NotePaperViewShown();
// FALSE when the paper view changed since the page was last drawn on the
// screen (a zoom or translation whose redraw was left to its caller), or
// when no page was drawn yet.
Boolean_t PaperViewIsShown();
// TRUE when a page was drawn on the screen and the paper it shows (view,
// size, orientation, colour, grid, rulers) or the work area's colour
// around it has changed since: drawing one frame again would leave the old
// page around it.
Boolean_t PaperChangedSinceShown();
// At engine start: the work-area geometry, the select mode and the mouse
// button handlers of INTERFACE MOUSEBUTTON2MODE and MOUSEBUTTON3MODE.
void InitWorkAreaState();

// Forgets the view stack and the drawing depth; stand-in services (tests).
void ResetPaperView();
