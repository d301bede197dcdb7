// The work-area view, the drawing targets and the back buffer (see
// WorkArea.h).
#include "engine/gui/WorkArea.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/workarea/WorkAreaDrawing.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/AppState.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Cursor.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

int32_t DoubleBufferMode = 1;
int32_t CurrentDrawingTarget = DrawingTarget_None;
Boolean_t BufferedDrawing = false;
int32_t WorkAreaClientWidth = 0, WorkAreaClientHeight = 0;

namespace {

constexpr const char *WorkAreaClass = "CQZWorkArea";
constexpr int32_t NumTargets = DrawingTarget_LastDrawArea + 1;
constexpr win::UINT Event_KeyCode = 5;
constexpr int SystemMetric_MouseButtons = 43; // SM_CMOUSEBUTTONS
constexpr int32_t Key_Delete = 127, Key_ShiftDelete = 128;

struct WorkAreaState_s {
  win::HWND Window;
  win::HWND TargetWindows[NumTargets];
  win::HWND TargetWindow;
  gdi::HDC TargetDc;
  gdi::HDC BackBufferDc;
  gdi::HBITMAP BackBufferBitmap;
  gdi::HGDIOBJ ReplacedBitmap;
  Boolean_t FirstPaint = true;
  Boolean_t InPaint = false;
  std::unique_ptr<MouseInput> Input;
  // The usable area (pixels) that drawing on the work area keeps within;
  // other targets have no limit.
  int32_t LimitRight = 0, LimitBottom = 0;
};
WorkAreaState_s State;
ControlId_t WorkAreaId = 0;

Boolean_t InterfaceUp() {
  return GetGraphicsInterfaceServices().InterfaceUp();
}

void ReleaseTargetDc() {
  if (State.TargetDc && State.TargetWindow && win::IsWindow(State.TargetWindow))
    win::ReleaseDC(State.TargetWindow, State.TargetDc);
  State.TargetDc = gdi::HDC();
  State.TargetWindow = win::HWND();
}

void FreeBackBuffer() {
  if (State.BackBufferDc) {
    if (State.ReplacedBitmap)
      gdi::SelectObject(State.BackBufferDc, State.ReplacedBitmap);
    gdi::DeleteDC(State.BackBufferDc);
  }
  if (State.BackBufferBitmap)
    gdi::DeleteObject(State.BackBufferBitmap);
  State.BackBufferDc = gdi::HDC();
  State.BackBufferBitmap = gdi::HBITMAP();
  State.ReplacedBitmap = gdi::HGDIOBJ();
}

// Output to the window, the back buffer or both, by target and mode.
void SetOutputs(Boolean_t ToWindow, Boolean_t ToBackBuffer) {
  ScreenTargets_s t = ScreenTargets;
  t.Window = State.TargetDc;
  t.BackBuffer = State.BackBufferDc;
  t.OutputToWindow = ToWindow || !State.BackBufferDc;
  t.OutputToBackBuffer = ToBackBuffer && State.BackBufferDc;
  const Boolean_t workArea = CurrentDrawingTarget == DrawingTarget_WorkArea;
  t.LimitRight = workArea ? State.LimitRight : 0;
  t.LimitBottom = workArea ? State.LimitBottom : 0;
  MSWinSetDrawingTargets(t);
}

void ApplyTargetOutputs() {
  if (CurrentDrawingTarget != DrawingTarget_WorkArea) {
    SetOutputs(true, false);
    return;
  }
  SetOutputs(DoubleBufferMode != 2, DoubleBufferMode != 0);
}

// The work area's picture: in full the background, the paper, the rulers
// and every frame; otherwise the damaged rectangle from the back buffer.
void RepaintWorkArea(Boolean_t Full, const win::RECT &Damaged) {
  if (!Full) {
    // The rulers' markers are drawn with the inverting pen on the window
    // only: they go before the copy and come back after it, or the copy
    // would leave a marker that the next move of the pointer inverts back.
    const int32_t markerX = RulerMarkerX, markerY = RulerMarkerY;
    if (!PrintFlag)
      UpdateRulerMarkers(-1, -1);
    ShowBackBufferRect(Damaged.left, Damaged.top, Damaged.right - Damaged.left,
                       Damaged.bottom - Damaged.top, true);
    if (!PrintFlag)
      UpdateRulerMarkers(markerX, markerY);

    return;
  }
  RedrawWholeWorkArea();
}

win::LRESULT WorkAreaProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                          win::LPARAM LParam) {
  if (State.Input && State.Input->Handle(Window, Message, WParam, LParam))
    return 0;
  switch (Message) {
  case win::WM_SIZE:
    UpdateWorkAreaSize();
    return 0;
  case win::WM_PAINT: {
    win::PAINTSTRUCT paint;
    win::BeginPaint(Window, &paint);
    const win::RECT r = paint.rcPaint;
    if (!BatchModeFlag && InterfaceUp() && !State.InPaint) {
      State.InPaint = true;
      const Boolean_t full = State.FirstPaint && !PrintFlag;
      State.FirstPaint = false;
      RepaintWorkArea(full, r);
      State.InPaint = false;
    }
    win::EndPaint(Window, &paint);
    return 0;
  }
  case win::WM_DESTROY:
    if (Window == State.Window)
      State.Window = win::HWND();
    break;
  default:
    break;
  }
  return win::DefWindowProc(Window, Message, WParam, LParam);
}

// The paper view fits into Width x Height pixels at the screen's
// resolution; the pick tolerances follow.
void FitPaperView(int32_t Width, int32_t Height) {
  WorkAreaMetrics.Width = Width;
  WorkAreaMetrics.Height = Height;
  WorkAreaWidth = Width;
  WorkAreaHeight = Height;
  UpdateScreenMetrics();
  if (PixelsPerInchX > 0.0 && PixelsPerInchY > 0.0) {
    WorkAreaMetrics.PixelsPerInchX = PixelsPerInchX;
    WorkAreaMetrics.PixelsPerInchY = PixelsPerInchY;
    WorkAreaMetrics.Aspect = PixelsPerInchY / PixelsPerInchX;
  }
  ComputeRulerGeometry();
}

// The paper view fits into the work area's pixels.
void SetPaperViewMetrics() {
  FitPaperView(WorkAreaClientWidth, WorkAreaClientHeight);
}

} // namespace

// ---- Mouse and key input ------------------------------------------------------

MouseInput::MouseInput(Sink Events, Boolean_t ThreeButtons) : Events(std::move(Events)) {
  Middle = ThreeButtons ? 2 : 3;
  Right = ThreeButtons ? 3 : 2;
}

void MouseInput::Send(int32_t X, int32_t Y, int32_t Button, int32_t Event, win::WPARAM Flags) {
  LastX = X, LastY = Y, LastFlags = int64_t(Flags);
  Events(X, Y, Button, Event, (Flags & win::MK_SHIFT) != 0,
         (win::GetKeyState(win::VK_MENU) & 0x8000) != 0, (Flags & win::MK_CONTROL) != 0);
}

Boolean_t MouseInput::Handle(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                             win::LPARAM LParam) {
  const int32_t x = win::GET_X_LPARAM(LParam), y = win::GET_Y_LPARAM(LParam);
  int32_t button = 0;
  switch (Message) {
  case win::WM_LBUTTONDOWN:
  case win::WM_LBUTTONUP:
  case win::WM_LBUTTONDBLCLK:
    button = Left;
    break;
  case win::WM_MBUTTONDOWN:
  case win::WM_MBUTTONUP:
  case win::WM_MBUTTONDBLCLK:
    button = Middle;
    break;
  case win::WM_RBUTTONDOWN:
  case win::WM_RBUTTONUP:
  case win::WM_RBUTTONDBLCLK:
    button = Right;
    break;
  default:
    break;
  }
  switch (Message) {
  case win::WM_LBUTTONDOWN:
  case win::WM_MBUTTONDOWN:
  case win::WM_RBUTTONDOWN:
    win::SetFocus(Window);
    if (ButtonHeld)
      return true;
    ButtonHeld = button;
    win::SetCapture(Window);
    Send(x, y, button, 0, WParam);
    return true;
  case win::WM_LBUTTONUP:
  case win::WM_MBUTTONUP:
  case win::WM_RBUTTONUP:
    if (button != ButtonHeld)
      return true;
    ButtonHeld = 0;
    win::ReleaseCapture();
    Send(x, y, button, 1, WParam);
    return true;
  case win::WM_LBUTTONDBLCLK:
  case win::WM_MBUTTONDBLCLK:
  case win::WM_RBUTTONDBLCLK:
    win::SetFocus(Window);
    ButtonHeld = 0;
    Send(x, y, button, 2, WParam);
    return true;
  case win::WM_MOUSEMOVE:
    if (x == LastX && y == LastY && int64_t(WParam) == LastFlags)
      return true;
    Send(x, y, ButtonHeld, ButtonHeld ? 4 : 3, WParam);
    return true;
  case win::WM_KEYDOWN:
    if (WParam != win::VK_DELETE)
      return false;
    Events(LastX, LastY, (win::GetKeyState(win::VK_SHIFT) & 0x8000) ? Key_ShiftDelete : Key_Delete,
           Event_KeyCode, false, false, false);
    return true;
  case win::WM_CHAR:
    Events(LastX, LastY, int32_t(WParam), Event_KeyCode, false, false, false);
    return true;
  case win::WM_KILLFOCUS:
    if (ButtonHeld) {
      const int32_t held = ButtonHeld;
      ButtonHeld = 0;
      win::ReleaseCapture();
      Events(LastX, LastY, held, 1, false, false, false);
    }
    return false;
  default:
    return false;
  }
}

// ---- The view -----------------------------------------------------------------

win::HWND CreateWorkArea(win::HWND Parent) {
  win::WNDCLASS wc;
  wc.style = win::CS_DBLCLKS | win::CS_HREDRAW | win::CS_VREDRAW;
  wc.lpfnWndProc = WorkAreaProc;
  wc.lpszClassName = WorkAreaClass;
  RegisterEngineWindowClass(wc);
  win::RECT r{};
  win::GetClientRect(Parent, &r);
  State.Input = std::make_unique<MouseInput>(DispatchWorkAreaEvent,
                                             win::GetSystemMetrics(SystemMetric_MouseButtons) != 2);
  State.Window =
      win::CreateWindowEx(0, WorkAreaClass, "", win::WS_CHILD | win::WS_VISIBLE, 0, 0,
                          r.right - r.left, r.bottom - r.top, Parent, 1, win::HINSTANCE(), nullptr);
  State.TargetWindows[DrawingTarget_WorkArea] = State.Window;
  if (State.Window) {
    WorkAreaId = MakeControlId(MainWindowDialogNumber, 0,
                               static_cast<uint32_t>(win::GetDlgCtrlID(State.Window)));
    UpdateWorkAreaSize();
  }
  return State.Window;
}

win::HWND WorkAreaWindow() {
  return State.Window;
}

ControlId_t WorkAreaControlId() {
  return WorkAreaId;
}

void DestroyWorkArea() {
  ReleaseTargetDc();
  FreeBackBuffer();
  if (State.Window && win::IsWindow(State.Window))
    win::DestroyWindow(State.Window);
  State.Window = win::HWND();
  State.TargetWindows[DrawingTarget_WorkArea] = win::HWND();
}

void SetBatchPaperView() {
  FitPaperView(WorkAreaWidth, WorkAreaHeight);
}

void UpdateWorkAreaSize() {
  if (BatchModeFlag || !State.Window)
    return;
  win::RECT r{};
  win::GetClientRect(State.Window, &r);
  WorkAreaClientWidth = r.right - r.left;
  WorkAreaClientHeight = r.bottom - r.top;
  SetPaperViewMetrics();
  CreateBackBuffer();
  SelectDrawingTarget(DrawingTarget_WorkArea, true);
  State.FirstPaint = true;
}

// ---- Drawing targets and the back buffer -------------------------------------

void SetDrawAreaWindow(int32_t Target, win::HWND Window) {
  if (Target >= DrawingTarget_FirstDrawArea && Target <= DrawingTarget_LastDrawArea)
    State.TargetWindows[Target] = Window;
}

namespace {

// The dialog draw areas behind targets 4 to 8: the dialog's number and the
// control id of its draw area.
struct DrawAreaTarget_s {
  uint32_t Dialog;
  uint32_t Control;
};
constexpr DrawAreaTarget_s DrawAreaTargets[] = {
    {151, 5019}, // Text
    {155, 5178}, // 3D Light-Source Color
    {73, 2113},  // 3D Details
    {156, 5236}, // ColorMap
    {123, 3812}, // Color Preferences
};
static_assert(std::size(DrawAreaTargets) ==
              DrawingTarget_LastDrawArea - DrawingTarget_FirstDrawArea + 1);

// The window of a target: a draw area set for it, else the draw-area
// control of its dialog while that dialog exists and holds it.
win::HWND TargetWindowOf(int32_t Target) {
  const win::HWND set = State.TargetWindows[Target];
  if (set && win::IsWindow(set))
    return set;
  if (Target < DrawingTarget_FirstDrawArea)
    return set;
  const DrawAreaTarget_s &area = DrawAreaTargets[Target - DrawingTarget_FirstDrawArea];
  return DlgIdToWindow(MakeControlId(area.Dialog, 0, area.Control));
}

} // namespace

Boolean_t SelectDrawingTarget(int32_t Target, Boolean_t Force) {
  if (BatchModeFlag || (Target == CurrentDrawingTarget && !Force))
    return true;
  if (Target < DrawingTarget_WorkArea || Target > DrawingTarget_LastDrawArea)
    return false;
  CurrentDrawingTarget = Target;
  ReleaseTargetDc();
  if (Target == DrawingTarget_None)
    return true;
  const win::HWND window = TargetWindowOf(Target);
  if (!window || !win::IsWindow(window))
    return false;
  State.TargetWindow = window;
  State.TargetDc = win::GetDC(window);
  ApplyTargetOutputs();
  win::RECT r{};
  win::GetClientRect(window, &r);
  GrSetClipRect(0, 0, r.right - r.left - 1, r.bottom - r.top - 1, true);
  return true;
}

void CreateBackBuffer() {
  FreeBackBuffer();
  if (!State.Window || WorkAreaClientWidth < 1 || WorkAreaClientHeight < 1)
    return;
  const gdi::HDC windowDc = win::GetDC(State.Window);
  State.BackBufferDc = gdi::CreateCompatibleDC(windowDc);
  State.BackBufferBitmap =
      gdi::CreateCompatibleBitmap(windowDc, WorkAreaClientWidth, WorkAreaClientHeight);
  win::ReleaseDC(State.Window, windowDc);
  if (!State.BackBufferDc || !State.BackBufferBitmap) {
    FreeBackBuffer();
    return;
  }
  State.ReplacedBitmap = gdi::SelectObject(State.BackBufferDc, State.BackBufferBitmap);
  if (CurrentDrawingTarget == DrawingTarget_WorkArea)
    ApplyTargetOutputs();
}

void DrawToBackBuffer() {
  if (!BatchModeFlag)
    SetOutputs(false, true);
}

void DrawToScreen() {
  if (!BatchModeFlag)
    SetOutputs(true, false);
}

void BeginBufferedDrawing() {
  if (BatchModeFlag || InterfaceSuspended)
    return;
  DrawToBackBuffer();
  BufferedDrawing = true;
}

void EndBufferedDrawing() {
  if (!BufferedDrawing || BatchModeFlag || InterfaceSuspended)
    return;
  SelectDrawingTarget(DrawingTarget_WorkArea, true);
  BufferedDrawing = false;
}

void ShowBackBuffer() {
  if (BufferedDrawing && !BatchModeFlag && !InterfaceSuspended)
    ShowBackBufferRect(0, 0, WorkAreaClientWidth, WorkAreaClientHeight, true);
}

void ShowBackBufferRect(int32_t X, int32_t Y, int32_t Width, int32_t Height, Boolean_t Force) {
  if (BatchModeFlag || (InterfaceSuspended && !Force) || !State.BackBufferDc || !State.Window)
    return;
  X = std::max(X, 0);
  Y = std::max(Y, 0);
  // The back buffer is as large as the client area: the copy reaches its
  // last column and row too.
  Width = std::min(Width, WorkAreaClientWidth - X);
  Height = std::min(Height, WorkAreaClientHeight - Y);
  if (Width < 1 || Height < 1)
    return;
  // The rulers' markers are drawn with the inverting pen on the window
  // only: a copy that reaches into the ruler bands (a flush of the usable
  // area grown by its margin) takes them away first and puts them back
  // after it, or the next move of the pointer would invert the part of a
  // marker that the copy left.
  const Boolean_t overRulers = !PrintFlag && (X + Width > WorkAreaGeometry.UsableRight ||
                                              Y + Height > WorkAreaGeometry.UsableBottom);
  const int32_t markerX = RulerMarkerX, markerY = RulerMarkerY;
  if (overRulers)
    UpdateRulerMarkers(-1, -1);
  const gdi::HDC windowDc = win::GetDC(State.Window);
  gdi::BitBlt(windowDc, X, Y, Width, Height, State.BackBufferDc, X, Y, gdi::SRCCOPY);
  win::ReleaseDC(State.Window, windowDc);
  if (overRulers)
    UpdateRulerMarkers(markerX, markerY);
}

// ---- Draw areas ----------------------------------------------------------------

namespace {

// The class procedure: a control reports to its dialog, a popup (the
// maximised work area) to its owner; a popup's id is 0.
win::LRESULT DrawAreaProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                          win::LPARAM LParam) {
  win::HWND target = win::GetParent(Window);
  if (!target)
    target = win::GetWindow(Window, win::GW_OWNER);
  const auto id = static_cast<win::WPARAM>(win::GetDlgCtrlID(Window));
  switch (Message) {
  case win::WM_SIZE:
    win::SendMessage(target, DrawAreaSizeMessage, id, LParam);
    return 0;
  case win::WM_PAINT:
    win::ValidateRect(Window, nullptr);
    win::SendMessage(target, DrawAreaPaintMessage, id, 0);
    return 0;
  default:
    return win::DefWindowProc(Window, Message, WParam, LParam);
  }
}

} // namespace

Boolean_t RegisterDrawAreaClass() {
  win::WNDCLASS area{};
  area.style = win::CS_HREDRAW | win::CS_VREDRAW;
  area.lpfnWndProc = DrawAreaProc;
  area.hCursor = win::LoadCursor(win::HINSTANCE(), win::IDC_ARROW);
  area.lpszClassName = "CQZDrawArea";
  return RegisterEngineWindowClass(area);
}

// ---- The maximised plot ---------------------------------------------------------

namespace {

constexpr const char *MaximizedWorkAreaClass = "CQZDrawArea";
constexpr const char *MaximizedWorkAreaTitle = "Maximized WorkArea";
constexpr win::UINT WM_NCRBUTTONDOWN = 0x00A4, WM_NCMBUTTONDOWN = 0x00A7;

// A button pressed anywhere, a key other than Ctrl or Shift, or a system
// key ends the maximised view.
Boolean_t EndsMaximizedView(const win::MSG &Message) {
  switch (Message.message) {
  case win::WM_LBUTTONDOWN:
  case win::WM_MBUTTONDOWN:
  case win::WM_RBUTTONDOWN:
  case win::WM_NCLBUTTONDOWN:
  case WM_NCMBUTTONDOWN:
  case WM_NCRBUTTONDOWN:
  case win::WM_SYSKEYDOWN:
    return true;
  case win::WM_KEYDOWN:
    return Message.wParam != win::VK_CONTROL && Message.wParam != win::VK_SHIFT;
  default:
    return false;
  }
}

win::HWND CreateMaximizedWorkArea(win::HWND Main, MaximizedViewOwner_c &View) {
  RegisterDrawAreaClass();
  win::RECT r{};
  win::GetWindowRect(Main, &r);
  View.m_maximizedWorkArea = win::HWND();
  View.m_maximizedWidth = View.m_maximizedHeight = 0;
  win::HWND popup = win::CreateWindowEx(0, MaximizedWorkAreaClass, MaximizedWorkAreaTitle,
                                        win::WS_POPUP, r.left, r.top, r.right - r.left,
                                        r.bottom - r.top, Main, 0, win::HINSTANCE(), nullptr);
  if (!popup)
    return popup;
  View.m_maximizedWorkArea = popup;
  View.m_maximizedWidth = r.right - r.left;
  View.m_maximizedHeight = r.bottom - r.top;
  State.TargetWindows[DrawingTarget_MaximizedWorkArea] = popup;
  win::ShowWindow(popup, win::SW_SHOW);
  return popup;
}

// Pumps until something ends the view; the message that ends it is taken
// out of the queue, so that the click does not act on what lies below.
void RunMaximizedView() {
  win::MSG message;
  while (!InterruptFlag) {
    if (!win::GetMessage(&message, win::HWND(), 0, 0)) {
      win::KeepQuit(message);
      return;
    }
    if (EndsMaximizedView(message))
      return;
    win::PumpMessage(message);
  }
}

} // namespace

void MaximizeWorkArea() {
  RegisteredWindow_c *main = DialogRegistry.Window[MainWindowDialogNumber];
  auto *view = dynamic_cast<MaximizedViewOwner_c *>(main);
  if (BatchModeFlag || InterfaceSuspended || !view || !main->Window())
    return;
  LockOn();
  PaperStyle_s &paper = GlobalStyle.Paper;
  const Boolean_t showRuler = paper.ShowRuler, showGrid = paper.ShowGrid;
  paper.ShowRuler = paper.ShowGrid = false;
  InterruptFlag = false;
  BroadcastStateChange(StateChange_ModalBegin, 0);
  main->EnableWindowNested(true);
  if (win::HWND popup = CreateMaximizedWorkArea(main->Window(), *view)) {
    RunMaximizedView();
    if (win::IsWindow(popup))
      win::DestroyWindow(popup);
  }
  view->m_maximizedWorkArea = win::HWND();
  State.TargetWindows[DrawingTarget_MaximizedWorkArea] = win::HWND();
  main->EnableWindowNested(false);
  BroadcastStateChange(StateChange_ModalEnd, 0);
  paper.ShowRuler = showRuler;
  paper.ShowGrid = showGrid;
  view->m_maximizedWidth = view->m_maximizedHeight = 0;
  LockOff();
}

void PaintMaximizedWorkArea(int32_t Width, int32_t Height) {
  if (!SelectDrawingTarget(DrawingTarget_MaximizedWorkArea, true))
    return;
  // The paper view is fitted into the maximised window for this drawing
  // only; the work area's own sizes come back whole afterwards.
  const int32_t width = WorkAreaClientWidth, height = WorkAreaClientHeight;
  const int32_t areaWidth = WorkAreaWidth, areaHeight = WorkAreaHeight;
  const WorkAreaMetrics_s metrics = WorkAreaMetrics;
  // Real-time updates: the drawing goes straight to the window, never
  // through the work area's back buffer.
  int32_t &buffering = GlobalStyle.Interface.BackingStoreMode;
  const int32_t mode = buffering;
  WorkAreaClientWidth = Width;
  WorkAreaClientHeight = Height;
  buffering = Buffer_RealTimeUpdate;
  SetPaperViewMetrics();
  RedrawWholeWorkArea();
  WorkAreaClientWidth = width;
  WorkAreaClientHeight = height;
  WorkAreaWidth = areaWidth;
  WorkAreaHeight = areaHeight;
  WorkAreaMetrics = metrics;
  buffering = mode;
  ComputeRulerGeometry();
  SetupFrameTransform();
  SelectDrawingTarget(DrawingTarget_WorkArea, true);
}

void RedrawWholeWorkArea() {
  if (BatchModeFlag || InterfaceSuspended || !State.Window)
    return;
  RedrawAllFrames(true);
}

int32_t CursorKindForMouseMode(int32_t MouseMode) {
  if (MouseMode == 2)
    return 2;
  if (MouseMode == 3)
    return 5;
  if (MouseMode == 4)
    return 3;
  if ((MouseMode >= 5 && MouseMode <= 11) || MouseMode == 13 ||
      (MouseMode >= 20 && MouseMode <= 28))
    return 6;
  if (MouseMode >= 14 && MouseMode <= 19)
    return 4;
  return 1;
}

void InstallWorkAreaDrawing() {
  InstallWorkAreaPage([](int32_t Color) {
    if (PrintFlag)
      return;
    ClearWorkArea(Color);
    DrawPaper(false);
    DrawRulers();
  });
  WorkAreaServices_s s = GetWorkAreaServices();
  s.SelectDrawingTarget = [](int32_t Mode) {
    DoubleBufferMode = Mode;
    SelectDrawingTarget(DrawingTarget_WorkArea, true);
  };
  s.DrawToScreen = [](Boolean_t ToScreen) {
    if (ToScreen)
      DrawToScreen();
    else
      DrawToBackBuffer();
  };
  s.GraphicsStarted = [] { return Gui().GraphicsStarted(); };
  s.IsPrinting = [] { return PrintFlag; };
  s.SetPenMode = GrSetPenMode;
  s.BufferedDrawingActive = [] { return BufferedDrawing; };
  s.EndBufferedDrawing = EndBufferedDrawing;
  s.ShowBackBuffer = [](const Rect_s *Pixels) {
    if (!Pixels) {
      ShowBackBufferRect(0, 0, WorkAreaClientWidth, WorkAreaClientHeight, true);
      return;
    }
    // Every pixel the rectangle touches: truncating its width instead would
    // leave out the last row or column of what was drawn, such as a
    // frame's bottom border.
    const auto left = static_cast<int32_t>(std::floor(Pixels->X1));
    const auto top = static_cast<int32_t>(std::floor(Pixels->Y1));
    ShowBackBufferRect(left, top, static_cast<int32_t>(std::ceil(Pixels->X2)) - left,
                       static_cast<int32_t>(std::ceil(Pixels->Y2)) - top, false);
  };
  s.MaximizeWorkArea = MaximizeWorkArea;
  s.LimitToUsableArea = [](int32_t Right, int32_t Bottom) {
    State.LimitRight = Right;
    State.LimitBottom = Bottom;
    if (CurrentDrawingTarget == DrawingTarget_WorkArea)
      GrSetScreenLimit(Right, Bottom);
  };
  InstallWorkAreaServices(s);

  // Frames that move on the page leave their old places: the whole page is
  // drawn again, from the work area's background up.
  FrameStackServices_s stack = GetFrameStackServices();
  stack.RedrawWholePage = [] {
    if (BatchModeFlag || InterfaceSuspended || !State.Window) {
      RedrawAllFrames(true);
      return;
    }
    RedrawWholeWorkArea();
    FlushRegionToScreen(true, true);
  };
  InstallFrameStackServices(std::move(stack));
}

void ResetWorkArea() {
  DestroyWorkArea();
  State.Input.reset();
  State = WorkAreaState_s{};
  DoubleBufferMode = 1;
  CurrentDrawingTarget = DrawingTarget_None;
  BufferedDrawing = false;
  WorkAreaClientWidth = WorkAreaClientHeight = 0;
}
