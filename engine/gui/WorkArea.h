// The work area: the engine's main view inside the main window, which
// shows the paper and the frames from its off-screen back buffer and turns
// mouse and key input into work-area events; the drawing targets that say
// where screen drawing goes (the work area, the maximised view, dialog draw
// areas); and the paper dimensions. The main window creates the work area
// through CreateWorkArea and sizes it with MoveWindow.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/GuiServices.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>

enum DrawingTarget_e : int32_t {
  DrawingTarget_WorkArea = 1,
  DrawingTarget_None = 2,
  DrawingTarget_MaximizedWorkArea = 3,
  DrawingTarget_FirstDrawArea = 4,
  DrawingTarget_LastDrawArea = 8
};

// 0 draws to the window only, 1 to the window and the back buffer, 2 to
// the back buffer only.
extern int32_t DoubleBufferMode;
extern int32_t CurrentDrawingTarget;
extern Boolean_t BufferedDrawing;
// Client size of the work area.
extern int32_t WorkAreaClientWidth, WorkAreaClientHeight;

// Turns the mouse and key messages of a view into work-area events: a
// second button while one is held is ignored, a release only counts for the
// held button, a move repeats nothing, and losing the focus releases a held
// button. Event kinds: 0 down, 1 up, 2 double click, 3 move, 4 drag, 5 key.
class MouseInput {
public:
  using Sink = std::function<void(int32_t X, int32_t Y, int32_t Button, int32_t Event,
                                  Boolean_t Shift, Boolean_t Alt, Boolean_t Ctrl)>;
  // ThreeButtons: middle reports 2 and right 3; else middle 3, right 2.
  MouseInput(Sink Events, Boolean_t ThreeButtons);
  // TRUE when the message was a mouse or key message of the view.
  Boolean_t Handle(win::HWND Window, win::UINT Message, win::WPARAM WParam, win::LPARAM LParam);
  int32_t ButtonDown() const { return ButtonHeld; }

private:
  void Send(int32_t X, int32_t Y, int32_t Button, int32_t Event, win::WPARAM Flags);
  Sink Events;
  int32_t Left = 1, Middle = 2, Right = 3;
  int32_t ButtonHeld = 0;
  int32_t LastX = -10000, LastY = -10000;
  int64_t LastFlags = -1;
};

// Creates the work-area view as a child of Parent filling its client area;
// NULL on failure.
win::HWND CreateWorkArea(win::HWND Parent);
win::HWND WorkAreaWindow();
// The work area's own control id: the main window's dialog number with the
// window's control id; 0 before the window is created.
ControlId_t WorkAreaControlId();
void DestroyWorkArea();

// Where screen drawing goes; FALSE when the target's window is missing.
// Nothing happens in batch mode or when the target is current and Force is
// off.
Boolean_t SelectDrawingTarget(int32_t Target, Boolean_t Force);
// Targets 4 to 8 are the draw areas of dialogs 151 (control 5019), 155
// (5178), 73 (2113), 156 (5236) and 123 (3812), found through the dialog
// registry while the dialog is up: a dialog only places a CQZDrawArea with
// that id. SetDrawAreaWindow sets another window for one of them (NULL
// goes back to the dialog's control).
void SetDrawAreaWindow(int32_t Target, win::HWND Window);
// (Re)creates the back buffer for the work area's client size.
void CreateBackBuffer();
void DrawToBackBuffer();
void DrawToScreen();
void BeginBufferedDrawing();
void EndBufferedDrawing();
// Copies the whole back buffer to the window while buffered drawing runs.
void ShowBackBuffer();
// Copies a rectangle of the back buffer to the window; negative X or Y
// count as 0, nothing for a width or height below 1.
void ShowBackBufferRect(int32_t X, int32_t Y, int32_t Width, int32_t Height, Boolean_t Force);
// The work-area size from the window, then the back buffer again.
void UpdateWorkAreaSize();
// A batch run has no work-area window: its paper view takes the screen
// metrics the graphics start fixed for batch runs (or read from the
// calibration file), so that positions and pick tolerances in screen units
// come out as on a display.
void SetBatchPaperView();

// Registers the window class "CQZDrawArea" of the drawing surfaces: a
// dialog's draw area (a control) and the maximised view (a popup). A
// surface reports its size to the window it reports to (its dialog, or the
// popup's owner) as 1065 (control id, 0 for the popup; width + 65536 x
// height), and its paint as 1066 (control id), after which that window
// draws into it.
Boolean_t RegisterDrawAreaClass();
constexpr win::UINT DrawAreaSizeMessage = 1065;  // WM_USER + 41
constexpr win::UINT DrawAreaPaintMessage = 1066; // WM_USER + 42
constexpr win::UINT MaximizedWorkAreaSizeMessage = DrawAreaSizeMessage;
constexpr win::UINT MaximizedWorkAreaPaintMessage = DrawAreaPaintMessage;
// The maximised view's window and size while it is up, kept by the window
// it covers (the main window, registry entry 1), which draws the page into
// it with PaintMaximizedWorkArea.
class MaximizedViewOwner_c {
public:
  win::HWND m_maximizedWorkArea;
  int32_t m_maximizedWidth = 0;
  int32_t m_maximizedHeight = 0;
};

// Shows the plot alone over the whole main window (no rulers, no paper
// grid) until a mouse button or a key other than Ctrl or Shift is pressed;
// the engine is locked and modal meanwhile. Nothing in batch mode or while
// the interface is suspended.
void MaximizeWorkArea();
// Draws the page into the maximised window of Width x Height pixels (its
// paint), then returns drawing to the work area.
void PaintMaximizedWorkArea(int32_t Width, int32_t Height);

// The whole picture again into the current target: the screen background,
// the paper, the rulers and every frame (nothing in batch mode, while the
// interface is suspended or without a work area).
void RedrawWholeWorkArea();

// The cursor kind of a mouse mode.
int32_t CursorKindForMouseMode(int32_t MouseMode);

// Makes the frame layer's work-area calls reach the work area.
void InstallWorkAreaDrawing();
// The work area's state back to its start values (tests).
void ResetWorkArea();
