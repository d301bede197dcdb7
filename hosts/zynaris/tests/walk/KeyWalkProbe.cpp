// An add-on for the keyboard walk of the engine's dialogs: it looks at the
// windows of the running zynaris from inside and answers the test that
// types the keys. The test writes a request into the folder named by
// ZYN_KEYWALK_DIR ("request", renamed into place whole), then sends the
// request's number as an input mark (see display::Presenter) to the main
// window, after the keys it typed. A timer answers the request in "reply"
// (renamed into place whole) once the platform has answered that mark
// (ProbeRequests.h, ProbeAnswers.h): every key and event the test sent
// before the request has then been handled, so the answer shows their
// effect. Requests:
//   describe              the focus, the top-level windows (whether each is
//                         enabled; an open pop-up menu with its items and
//                         their states), and every
//                         window inside the active one with its class, id,
//                         style, visibility, enabling, state (for a drawing
//                         area, a sum of its pixels) and the count of
//                         notifications its parent had from it
//   macro <command>       runs a macro command (a dialog that has no key
//                         path opened as a macro opens it)
//   macrofile <path>      runs a macro file (the data a dialog needs)
//   place <id> [<item>]   where window <id> lies in its top-level window
//                         ("left top right bottom"), or button <item> of
//                         it when it is a tool bar (a button box), for a
//                         click there
// Each request starts with its number (its input mark), which the reply
// repeats.
#include "engine/addonapi/ZynAddOn.h"

#include "hosts/zynaris/tests/ProbeAnswers.h"
#include "platform/grid/GridWnd.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Help.h"
#include "platform/win/Menu.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string Folder() {
  const char *Dir = std::getenv("ZYN_KEYWALK_DIR");
  return Dir ? Dir : "";
}

// The notifications each control sent its parent (WM_COMMAND, WM_NOTIFY,
// scrolling), by the control's handle.
std::map<uint32_t, int> &Notifications() {
  static std::map<uint32_t, int> Counts;
  return Counts;
}

// The procedures of the dialogs and pages the probe listens to.
std::map<uint32_t, win::WNDPROC> &Listened() {
  static std::map<uint32_t, win::WNDPROC> Procs;
  return Procs;
}

win::HWND FromLParam(win::LPARAM Value) {
  return win::HWND(static_cast<uint32_t>(Value));
}

win::LRESULT Listener(win::HWND Window, win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  auto At = Listened().find(Window.Id);
  if (At == Listened().end())
    return win::DefWindowProc(Window, Message, WParam, LParam);
  const win::WNDPROC Old = At->second;
  if ((Message == win::WM_COMMAND || Message == win::WM_HSCROLL || Message == win::WM_VSCROLL) &&
      LParam)
    ++Notifications()[FromLParam(LParam).Id];
  else if (Message == win::WM_NOTIFY && LParam)
    ++Notifications()[reinterpret_cast<const win::NMHDR *>(LParam)->hwndFrom.Id];
  if (Message == win::WM_NCDESTROY)
    Listened().erase(Window.Id);
  return win::CallWindowProc(Old, Window, Message, WParam, LParam);
}

void Listen(win::HWND Window) {
  if (Listened().count(Window.Id))
    return;
  const auto Old = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(Window, win::GWLP_WNDPROC));
  if (!Old || Old == Listener)
    return;
  Listened()[Window.Id] = Old;
  win::SetWindowLongPtr(Window, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(&Listener));
}

std::string OneLine(std::string Text) {
  for (char &C : Text)
    if (C == '\n' || C == '\r' || C == '\t')
      C = ' ';
  return Text;
}

// What a control holds that its keys change.
std::string StateOf(win::HWND Control) {
  const std::string Class = win::GetClassName(Control);
  std::ostringstream S;
  auto Send = [&](win::UINT M, win::WPARAM W = 0, win::LPARAM L = 0) {
    return static_cast<long long>(win::SendMessage(Control, M, W, L));
  };
  if (Class == "Button") {
    S << "check=" << Send(win::BM_GETCHECK);
  } else if (Class == "Edit") {
    // The selection (start,end; the caret's place when they are equal),
    // then the text.
    win::DWORD From = 0, To = 0;
    win::SendMessage(Control, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&From),
                     reinterpret_cast<win::LPARAM>(&To));
    S << "sel=" << From << "," << To << " text=" << OneLine(win::GetWindowTextString(Control));
  } else if (Class == "ListBox") {
    const long long Count = Send(win::LB_GETCOUNT);
    S << "count=" << Count << " cur=" << Send(win::LB_GETCURSEL) << " sel=";
    for (long long I = 0; I < Count && I < 200; ++I)
      if (Send(win::LB_GETSEL, static_cast<win::WPARAM>(I)) > 0)
        S << I << ",";
  } else if (Class == "ComboBox") {
    S << "count=" << Send(win::CB_GETCOUNT) << " cur=" << Send(win::CB_GETCURSEL)
      << " dropped=" << Send(win::CB_GETDROPPEDSTATE)
      << " text=" << OneLine(win::GetWindowTextString(Control));
  } else if (Class == "ScrollBar") {
    S << "pos=" << Send(win::SBM_GETPOS);
  } else if (Class == "msctls_trackbar32") {
    S << "pos=" << Send(win::TBM_GETPOS);
  } else if (Class == "SysTabControl32" || Class == "AfxPropertySheetTabs") {
    S << "count=" << Send(win::TCM_GETITEMCOUNT) << " cur=" << Send(win::TCM_GETCURSEL);
  } else if (Class == "ToolbarWindow32") {
    // Each button: e enabled, c checked, - neither.
    const long long Count = Send(win::TB_BUTTONCOUNT);
    S << "count=" << Count << " buttons=";
    for (long long I = 0; I < Count; ++I) {
      win::TBBUTTON B;
      if (!Send(win::TB_GETBUTTON, static_cast<win::WPARAM>(I), reinterpret_cast<win::LPARAM>(&B)))
        continue;
      const bool Enabled = B.fsState & win::TBSTATE_ENABLED;
      const bool Checked = B.fsState & win::TBSTATE_CHECKED;
      S << (Checked ? (Enabled ? 'C' : 'c') : (Enabled ? 'e' : '-'));
    }
  } else if (Class == "CQZDrawArea") {
    // What it shows: a sum over its pixels, which changes with the picture.
    win::RECT R{};
    win::GetClientRect(Control, &R);
    uint64_t Sum = 0;
    if (const auto Dc = win::GetDC(Control)) {
      for (int Y = R.top; Y < R.bottom; ++Y)
        for (int X = R.left; X < R.right; ++X)
          Sum = Sum * 31 + gdi::GetPixel(Dc, X, Y);
      win::ReleaseDC(Control, Dc);
    }
    S << "picture=" << Sum;
  } else if (Class == grid::GridClassName) {
    if (grid::GridWnd *Grid = grid::GridWnd::FromHandle(Control))
      S << "cell=" << Grid->CurrentRow() << "," << Grid->CurrentCol()
        << " editing=" << Grid->IsEditing() << " text=" << OneLine(Grid->EditText());
  }
  return S.str();
}

void DescribeTree(std::ostream &Out, win::HWND Window, int Depth) {
  for (win::HWND Child = win::GetWindow(Window, win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT)) {
    const std::string Class = win::GetClassName(Child);
    if (Class == "#32770")
      Listen(Child);
    Out << "W " << Child.Id << " " << Window.Id << " " << Depth << " " << Class << " "
        << win::GetDlgCtrlID(Child) << " " << std::hex
        << static_cast<unsigned long>(win::GetWindowLongPtr(Child, win::GWL_STYLE)) << std::dec
        << " " << win::IsWindowVisible(Child) << " " << win::IsWindowEnabled(Child) << " "
        << Notifications()[Child.Id] << "\t" << OneLine(win::GetWindowTextString(Child)) << "\t"
        << StateOf(Child) << "\n";
    DescribeTree(Out, Child, Depth + 1);
  }
}

// The items of the menu an open pop-up menu window shows, with their
// state flags (MF_HILITE marks the one under the menu cursor).
void DescribeMenu(std::ostream &Out, win::HWND Popup) {
  const win::HMENU Menu(static_cast<uint32_t>(win::SendMessage(Popup, win::MN_GETHMENU, 0, 0)));
  if (!Menu)
    return;
  for (int I = 0; I < win::GetMenuItemCount(Menu); ++I) {
    char Text[256] = {};
    const auto Position = static_cast<win::UINT>(I);
    win::GetMenuString(Menu, Position, Text, sizeof Text, win::MF_BYPOSITION);
    Out << "M " << Popup.Id << " " << I << " " << std::hex
        << win::GetMenuState(Menu, Position, win::MF_BYPOSITION) << std::dec << "\t"
        << OneLine(Text) << "\n";
  }
}

// A message box: a dialog with the box's icon, or with a box's caption
// and a single row of buttons under one text.
bool IsMessageBox(win::HWND Top) {
  for (win::HWND Child = win::GetWindow(Top, win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT))
    if (win::GetClassName(Child) == "MessageBoxIcon")
      return true;
  return false;
}

std::string Describe() {
  std::ostringstream Out;
  const win::HWND Focus = win::GetFocus();
  const win::HWND Active = win::GetActiveWindow();
  Out << "FOCUS " << Focus.Id << "\n";
  Out << "ACTIVE " << Active.Id << "\n";
  Out << "HELP " << win::HelpRequests().size() << "\n";
  if (Active)
    for (win::HWND Top = win::GetWindow(Active, win::GW_HWNDFIRST); Top;
         Top = win::GetWindow(Top, win::GW_HWNDNEXT)) {
      Out << "T " << Top.Id << " " << win::IsWindowVisible(Top) << " " << win::GetClassName(Top)
          << " " << IsMessageBox(Top) << " " << win::IsWindowEnabled(Top) << "\t"
          << OneLine(win::GetWindowTextString(Top)) << "\n";
      if (win::IsWindowVisible(Top))
        DescribeMenu(Out, Top);
    }
  if (Active) {
    Listen(Active);
    DescribeTree(Out, Active, 0);
  }
  return Out.str();
}

bool Busy = false;

void Answer(win::HWND, win::UINT, uintptr_t, win::DWORD) {
  const std::optional<probeanswers::Request> Asked = probeanswers::TakeRequest(Folder());
  if (!Asked)
    return;
  const std::string &Verb = Asked->Verb, &Rest = Asked->Rest;
  if (Verb == "describe") {
    probeanswers::Reply(Folder(), *Asked, Describe());
  } else if (Verb == "macro") {
    // The reply goes first: the command may open a modal dialog, whose
    // loop answers the requests that follow.
    probeanswers::Reply(Folder(), *Asked, "");
    if (!Busy) {
      Busy = true;
      ZynUtilLockOn();
      ZynUtilMacroExecuteCommand(Rest.c_str());
      ZynUtilLockOff();
      Busy = false;
    }
  } else if (Verb == "place") {
    std::istringstream In(Rest);
    uint32_t Id = 0;
    int Item = -1;
    In >> Id >> Item;
    const win::HWND Window(Id);
    win::RECT R{}, Top{};
    std::ostringstream Out;
    if (win::IsWindow(Window) && win::GetWindowRect(Window, &R) &&
        win::GetWindowRect(win::GetAncestorTopLevel(Window), &Top)) {
      if (Item >= 0) {
        win::RECT B{};
        win::SendMessage(Window, win::TB_GETITEMRECT, static_cast<win::WPARAM>(Item),
                         reinterpret_cast<win::LPARAM>(&B));
        R = {R.left + B.left, R.top + B.top, R.left + B.right, R.top + B.bottom};
      }
      Out << R.left - Top.left << " " << R.top - Top.top << " " << R.right - Top.left << " "
          << R.bottom - Top.top << "\n";
    }
    probeanswers::Reply(Folder(), *Asked, Out.str());
  } else if (Verb == "macrofile") {
    probeanswers::Reply(Folder(), *Asked, "");
    if (!Busy) {
      Busy = true;
      ZynUtilLockOn();
      ZynUtilMacroRunFile(Rest.c_str());
      ZynUtilLockOff();
      Busy = false;
    }
  } else {
    probeanswers::Reply(Folder(), *Asked, "unknown request\n");
  }
}

} // namespace

static uintptr_t Timer = 0;

ZYN_ADDON_EXPORT void InitZynAddOn(void);
ZYN_ADDON_EXPORT void AddOnExitInstance(void);

void InitZynAddOn(void) {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("KeyWalkProbe", "1.0", "Zynaris tests");
  Timer = win::SetTimer(win::HWND(), 0, 5, &Answer);
  ZynUtilLockOff();
}

// Before the module goes: no timer and no window keeps a procedure of it.
void AddOnExitInstance(void) {
  win::KillTimer(win::HWND(), Timer);
  for (const auto &[Id, Old] : Listened()) {
    const win::HWND Window(Id);
    if (win::IsWindow(Window))
      win::SetWindowLongPtr(Window, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(Old));
  }
  Listened().clear();
}
