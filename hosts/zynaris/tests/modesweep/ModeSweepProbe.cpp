// An add-on for the sweep of the mouse modes in a real window: it reads the
// running zynaris from inside and answers the test that works the mouse.
// The test writes a request into the folder named by ZYN_MODESWEEP_DIR
// ("request", renamed into place whole), then sends the request's number
// as an input mark to the main window, after its clicks and keys. A timer
// answers the request in "reply" (renamed into place whole) once the
// platform has answered that mark (ProbeRequests.h, ProbeAnswers.h): the
// input before it has then been handled and the windows presented.
// Requests (each starts with its number, which the reply repeats):
//   state              the mouse mode, the engine lock, the window with the
//                      keyboard focus (for MODESWEEP_TRACE), the frames, picks,
//                      zones, texts and geometries of the current frame,
//                      its axis ranges, the shown top-level windows, the
//                      work area's and the sidebar tools' places in the
//                      main window, and whether Redraw is lit
//   at <cs> <x> <y>    the main window's pixel of a point given in a
//                      coordinate system of the current frame (0 grid,
//                      1 frame percent, 3 paper inches)
//   macrofile <path>   runs a macro file (the set-up of a case)
//   style <path>       writes the current frame's style sheet there (styles,
//                      levels, streamtraces, contour labels, views: the
//                      values a mode sets and the objects it places)
//   mark <line>        writes the line into the macro being recorded
//   command <id>       posts a menu command to the main window
//   hide <title>       hides the shown top-level window of that title
//   click <title> <id> posts the click of a push button of a window
#include "engine/addonapi/ZynAddOn.h"

#include "hosts/zynaris/tests/ProbeAnswers.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string Folder() {
  const char *Dir = std::getenv("ZYN_MODESWEEP_DIR");
  return Dir ? Dir : "";
}

int32_t MouseMode = 0;

void FollowState(int32_t StateChange, ArbParam_t CallData) {
  if (StateChange == StateChange_MouseModeChanged)
    MouseMode = static_cast<int32_t>(CallData);
}

std::string OneLine(std::string Text) {
  for (char &C : Text)
    if (C == '\n' || C == '\r' || C == '\t')
      C = ' ';
  return Text;
}

// The first top-level window, from any window of the program.
win::HWND FirstTopLevel() {
  win::HWND Any = win::GetActiveWindow();
  if (!Any)
    Any = win::GetFocus();
  if (!Any)
    return win::HWND();
  return win::GetWindow(win::GetAncestorTopLevel(Any), win::GW_HWNDFIRST);
}

win::HWND Descendant(win::HWND Parent, const std::string &Class, int Id = -1) {
  for (win::HWND Child = win::GetWindow(Parent, win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT)) {
    if (win::GetClassName(Child) == Class && (Id < 0 || win::GetDlgCtrlID(Child) == Id))
      return Child;
    if (win::HWND Found = Descendant(Child, Class, Id))
      return Found;
  }
  return win::HWND();
}

win::HWND DescendantWithId(win::HWND Parent, int Id) {
  for (win::HWND Child = win::GetWindow(Parent, win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT)) {
    if (win::GetDlgCtrlID(Child) == Id)
      return Child;
    if (win::HWND Found = DescendantWithId(Child, Id))
      return Found;
  }
  return win::HWND();
}

// The main window: the top-level window holding the work area.
win::HWND MainWindow(win::HWND *WorkArea) {
  for (win::HWND Top = FirstTopLevel(); Top; Top = win::GetWindow(Top, win::GW_HWNDNEXT))
    if (win::HWND Area = Descendant(Top, "CQZWorkArea")) {
      *WorkArea = Area;
      return Top;
    }
  return win::HWND();
}

// The top-level window of that title, shown or hidden.
win::HWND TopLevelTitled(const std::string &Title) {
  for (win::HWND Top = FirstTopLevel(); Top; Top = win::GetWindow(Top, win::GW_HWNDNEXT))
    if (win::GetWindowTextString(Top) == Title)
      return Top;
  return win::HWND();
}

// A rectangle of Window's client pixels in the pixels of Main's window.
void PutRect(std::ostream &Out, win::HWND Main, win::HWND Window, const win::RECT &Client) {
  win::RECT M{};
  win::GetWindowRect(Main, &M);
  win::POINT A{Client.left, Client.top}, B{Client.right, Client.bottom};
  win::ClientToScreen(Window, &A);
  win::ClientToScreen(Window, &B);
  Out << A.x - M.left << " " << A.y - M.top << " " << B.x - M.left << " " << B.y - M.top;
}

void DescribeTools(std::ostream &Out, win::HWND Main) {
  const int ToolBox = 3369, RedrawAll = 3365, Redraw = 3366;
  if (win::HWND Box = Descendant(Main, "ToolbarWindow32", ToolBox)) {
    const auto Count = win::SendMessage(Box, win::TB_BUTTONCOUNT, 0, 0);
    for (win::WPARAM I = 0; I < static_cast<win::WPARAM>(Count); ++I) {
      win::RECT R{};
      win::TBBUTTON B{};
      win::SendMessage(Box, win::TB_GETITEMRECT, I, reinterpret_cast<win::LPARAM>(&R));
      win::SendMessage(Box, win::TB_GETBUTTON, I, reinterpret_cast<win::LPARAM>(&B));
      Out << "tool " << I << " ";
      PutRect(Out, Main, Box, R);
      Out << " " << ((B.fsState & win::TBSTATE_ENABLED) != 0) << " "
          << ((B.fsState & (win::TBSTATE_CHECKED | win::TBSTATE_PRESSED)) != 0) << "\n";
    }
  }
  for (int Id : {RedrawAll, Redraw})
    if (win::HWND Button = DescendantWithId(Main, Id)) {
      win::RECT R{};
      win::GetClientRect(Button, &R);
      Out << (Id == Redraw ? "redraw " : "redrawall ");
      PutRect(Out, Main, Button, R);
      Out << " " << win::IsWindowEnabled(Button) << "\n";
    }
}

void DescribeAnnotations(std::ostream &Out) {
  for (int32_t T = ZynUtilTextGetBase(); T; T = ZynUtilTextGetNext(T)) {
    double X = 0, Y = 0;
    char *Text = nullptr;
    ZynUtilTextGetXYPos(T, &X, &Y);
    ZynUtilTextGetString(T, &Text);
    Out << "text " << X << " " << Y << " " << OneLine(Text ? Text : "") << "\n";
    ZynUtilStringDealloc(&Text);
  }
  for (int32_t G = ZynUtilGeomGetBase(); G; G = ZynUtilGeomGetNext(G)) {
    double X = 0, Y = 0, Z = 0, A = 0, B = 0;
    ZynUtilGeomGetXYZAnchorPos(G, &X, &Y, &Z);
    const int32_t Type = ZynUtilGeomGetType(G);
    Out << "geom " << Type << " " << X << " " << Y;
    switch (Type) {
    case GeomForm_LineSegs: {
      // The number of polylines, then the points of each.
      const int32_t Lines = ZynUtilGeomMPolyGetPolylineCnt(G);
      Out << " " << Lines;
      for (int32_t L = 1; L <= Lines; ++L)
        Out << " " << ZynUtilGeomMPolyGetPointCount(G, L);
      break;
    }
    case GeomForm_Rectangle:
      ZynUtilGeomRectangleGetSize(G, &A, &B);
      Out << " " << A << " " << B;
      break;
    case GeomForm_Square:
      Out << " " << ZynUtilGeomSquareGetSize(G);
      break;
    case GeomForm_Circle:
      Out << " " << ZynUtilGeomCircleGetRadius(G);
      break;
    case GeomForm_Ellipse:
      ZynUtilGeomEllipseGetSize(G, &A, &B);
      Out << " " << A << " " << B;
      break;
    default:
      break;
    }
    Out << "\n";
  }
}

// The texts and push buttons of a dialog (Top), the buttons with their
// places on the screen.
void DescribeButtons(std::ostream &Out, win::HWND Top, win::HWND Parent) {
  for (win::HWND Child = win::GetWindow(Parent, win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT)) {
    if (win::GetClassName(Child) == "Static" && win::IsWindowVisible(Child) &&
        !win::GetWindowTextString(Child).empty())
      Out << "label " << OneLine(win::GetWindowTextString(Top)) << "\t"
          << OneLine(win::GetWindowTextString(Child)) << "\n";
    if (win::GetClassName(Child) == "Button" && win::IsWindowVisible(Child)) {
      win::RECT R{};
      win::GetWindowRect(Child, &R);
      Out << "button " << OneLine(win::GetWindowTextString(Top)) << "\t"
          << OneLine(win::GetWindowTextString(Child)) << "\t" << R.left << " " << R.top << " "
          << R.right << " " << R.bottom << "\n";
    }
    DescribeButtons(Out, Top, Child);
  }
}

std::string State() {
  std::ostringstream Out;
  Out.precision(10);
  Out << "mode " << MouseMode << "\n";
  Out << "lock " << ZynUtilLockGetCount() << "\n";
  {
    const win::HWND Focus = win::GetFocus();
    Out << "focus " << (Focus ? win::GetClassName(Focus) : std::string("none")) << " "
        << (Focus ? OneLine(win::GetWindowTextString(Focus)) : std::string()) << "\n";
  }
  ZynUtilLockOn();
  Out << "frames " << ZynUtilFrameGetCount() << "\n";
  const int32_t Mode = ZynUtilFrameGetMode();
  Out << "framemode " << Mode << "\n";
  Out << "picks " << ZynUtilPickListGetCount() << "\n";
  if (ZynUtilDataSetIsAvailable()) {
    int16_t Zones = 0, Vars = 0;
    ZynUtilDataSetGetInfo(nullptr, &Zones, &Vars);
    Out << "zones " << Zones << "\n";
    if (Mode == Frame_TwoD || Mode == Frame_XY)
      for (char Axis : {'X', 'Y'}) {
        double Min = 0, Max = 0;
        ZynUtilAxisGetRange(Axis, 1, &Min, &Max);
        Out << "range " << Axis << " " << Min << " " << Max << "\n";
      }
  }
  DescribeAnnotations(Out);
  ZynUtilLockOff();
  win::HWND Area;
  const win::HWND Main = MainWindow(&Area);
  for (win::HWND Top = FirstTopLevel(); Top; Top = win::GetWindow(Top, win::GW_HWNDNEXT))
    if (win::IsWindowVisible(Top)) {
      Out << "window " << OneLine(win::GetWindowTextString(Top)) << "\n";
      if (Top != Main)
        DescribeButtons(Out, Top, Top);
    }
  if (Main) {
    win::RECT R{};
    win::GetClientRect(Area, &R);
    Out << "workarea ";
    PutRect(Out, Main, Area, R);
    Out << "\n";
    DescribeTools(Out, Main);
  }
  return Out.str();
}

// Where a point of the current frame shows in the main window.
std::string Place(std::istream &In) {
  int CoordSys = 0;
  double X = 0, Y = 0;
  In >> CoordSys >> X >> Y;
  win::HWND Area;
  const win::HWND Main = MainWindow(&Area);
  if (!Main)
    return "none\n";
  ZynUtilLockOn();
  const double SX = ZynUtilConvertXPosition(CoordSys, CoordSys_Screen, X);
  const double SY = ZynUtilConvertYPosition(CoordSys, CoordSys_Screen, Y);
  ZynUtilLockOff();
  win::RECT M{};
  win::GetWindowRect(Main, &M);
  win::POINT P{static_cast<int>(SX + 0.5), static_cast<int>(SY + 0.5)};
  win::ClientToScreen(Area, &P);
  std::ostringstream Out;
  Out << P.x - M.left << " " << P.y - M.top << "\n";
  return Out.str();
}

bool Busy = false;

std::string Answer(const std::string &Verb, std::istringstream &Rest) {
  std::string Text;
  if (Verb == "state")
    return State();
  if (Verb == "at")
    return Place(Rest);
  std::getline(Rest >> std::ws, Text);
  if (Verb == "macrofile") {
    ZynUtilLockOn();
    const bool Ran = ZynUtilMacroRunFile(Text.c_str());
    ZynUtilLockOff();
    return Ran ? "ok\n" : "failed\n";
  }
  if (Verb == "style") {
    ZynUtilLockOn();
    const bool Saved = ZynUtilWriteStylesheet(Text.c_str(), true, true, true, true, true, false);
    ZynUtilLockOff();
    return Saved ? "ok\n" : "failed\n";
  }
  if (Verb == "mark") {
    ZynUtilLockOn();
    const bool Written = ZynUtilMacroIsRecordingActive() && ZynUtilMacroRecordRawCommand(Text.c_str());
    ZynUtilLockOff();
    return Written ? "ok\n" : "failed\n";
  }
  if (Verb == "command") {
    win::HWND Area;
    const win::HWND Main = MainWindow(&Area);
    return Main && win::PostMessage(Main, win::WM_COMMAND, std::stoul(Text), 0) ? "ok\n"
                                                                               : "failed\n";
  }
  if (Verb == "hide") {
    const win::HWND Top = TopLevelTitled(Text);
    return Top && (win::ShowWindow(Top, win::SW_HIDE), true) ? "ok\n" : "failed\n";
  }
  if (Verb == "click") {
    const size_t Space = Text.rfind(' ');
    const win::HWND Top = TopLevelTitled(Text.substr(0, Space));
    const int Id = std::stoi(Text.substr(Space + 1));
    const win::HWND Button = Top ? DescendantWithId(Top, Id) : win::HWND();
    return Button && win::PostMessage(Top, win::WM_COMMAND, win::MAKEWPARAM(Id, win::BN_CLICKED),
                                      static_cast<win::LPARAM>(Button.Id))
               ? "ok\n"
               : "failed\n";
  }
  return "unknown request\n";
}

void OnTimer(win::HWND, win::UINT, uintptr_t, win::DWORD) {
  if (Busy)
    return;
  const std::optional<probeanswers::Request> Asked = probeanswers::TakeRequest(Folder());
  if (!Asked)
    return;
  std::istringstream Rest(Asked->Rest);
  Busy = true;
  const std::string Reply = Answer(Asked->Verb, Rest);
  Busy = false;
  probeanswers::Reply(Folder(), *Asked, Reply);
}

uintptr_t Timer = 0;

} // namespace

ZYN_ADDON_EXPORT void InitZynAddOn(void);
ZYN_ADDON_EXPORT void AddOnExitInstance(void);

void InitZynAddOn(void) {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("ModeSweepProbe", "1.0", "Zynaris tests");
  ZynUtilStateChangeAddCallback(FollowState);
  Timer = win::SetTimer(win::HWND(), 0, 10, &OnTimer);
  ZynUtilLockOff();
}

// Before the module goes: no timer of it is left.
void AddOnExitInstance(void) {
  win::KillTimer(win::HWND(), Timer);
}
