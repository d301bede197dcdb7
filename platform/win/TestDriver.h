// Driving windows in tests under the headless display: a session that
// switches the process to it (a loop with nothing to do fails the test,
// naming the window), handlers that run when a modal window opens, and a
// driver that finds controls by id, types, clicks (scroll bars too), selects
// entries, presses keys, answers message boxes, reads texts and states, and
// saves a window's pixels as PNG into ${ZYN_BUILD_DIR}/screenshots/; the
// session keeps the help requests made. Header-only: it reports through
// GoogleTest.
#pragma once

#include "platform/gdi/Png.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win::testing {

// The modifier keys held during a mouse gesture of the driver.
struct MouseKeys {
  bool Shift = false, Ctrl = false, Alt = false;
};

// Acts on one window (a dialog, a box or any top-level window) as a user
// would: input goes through the queue and is pumped at once.
// The entries of a list box or combo box.
inline std::vector<std::string> ListEntries(HWND Control) {
  const bool Combo = GetClassName(Control) == "ComboBox";
  std::vector<std::string> Out;
  const auto Count = SendMessage(Control, Combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (intptr_t I = 0; I < Count; ++I) {
    const auto Length =
        SendMessage(Control, Combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(I), 0);
    std::string Entry(static_cast<size_t>(std::max<LRESULT>(Length, 0)) + 1, '\0');
    SendMessage(Control, Combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(I),
                reinterpret_cast<LPARAM>(Entry.data()));
    Entry.resize(Entry.size() - 1);
    Out.push_back(Entry);
  }
  return Out;
}

class Driver {
public:
  explicit Driver(HWND Target) : m_window(Target) {}

  HWND Window() const { return m_window; }
  std::string Caption() const { return GetWindowTextString(m_window); }

  // The control with this id; a test failure when there is none.
  HWND Item(int Id) const {
    HWND Found = GetDlgItem(m_window, Id);
    if (!Found)
      ADD_FAILURE() << "window \"" << Caption() << "\" has no control " << Id;
    return Found;
  }

  // Replaces a field's text as a user who tabs in and types: the field takes
  // the focus with its text selected, then each character is typed. A line
  // break (LF or CRLF) is typed as Ctrl+Enter, which a multi-line field
  // takes as a new line. An empty text deletes the field's text.
  void Type(int Id, const std::string &Text) {
    HWND Field = Usable(Id, "type into");
    if (!Field)
      return;
    SetFocus(Field);
    SendMessage(Field, EM_SETSEL, 0, -1);
    if (Text.empty()) // the selected text is deleted
      PostMessage(Field, WM_KEYDOWN, VK_DELETE, 1);
    for (size_t I = 0; I < Text.size(); ++I) {
      if (Text[I] == '\n' && I > 0 && Text[I - 1] == '\r')
        continue; // one break
      char C = Text[I] == '\r' ? '\n' : Text[I];
      PostMessage(Field, WM_CHAR, static_cast<unsigned char>(C), 1);
    }
    PumpPending();
  }

  // A left click in the middle of the control.
  void Click(int Id) { ClickAt(Usable(Id, "click"), std::nullopt, false); }
  void DoubleClick(int Id) { ClickAt(Usable(Id, "double-click"), std::nullopt, true); }
  // A click in the middle of button Index (from 0) of the tool bar Id.
  void ClickToolButton(int Id, int Index) {
    HWND Bar = Usable(Id, "click a button of");
    RECT R{};
    if (!Bar || !SendMessage(Bar, TB_GETITEMRECT, static_cast<WPARAM>(Index),
                             reinterpret_cast<LPARAM>(&R))) {
      ADD_FAILURE() << "tool bar " << Id << " has no button " << Index;
      return;
    }
    ClickAt(Bar, POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}, false);
  }
  // Whether the button with this command of the tool bar Id is enabled.
  bool ToolButtonEnabled(int Id, int Command) const {
    return SendMessage(Item(Id), TB_ISBUTTONENABLED, static_cast<WPARAM>(Command), 0) == 1;
  }

  // Picks an entry of a list box (a click on its row) or a combo box (a
  // click that drops its list, then a click on the row).
  void SelectEntry(int Id, int Index, bool Double = false) {
    HWND Control = Usable(Id, "select in");
    if (!Control)
      return;
    if (GetClassName(Control) == "ComboBox") {
      COMBOBOXINFO Info;
      if (!GetComboBoxInfo(Control, &Info) || !Info.hwndList)
        ClickAt(Control, std::nullopt, false);
      GetComboBoxInfo(Control, &Info);
      if (!Info.hwndList) {
        ADD_FAILURE() << "combo box " << Id << " did not drop its list";
        return;
      }
      ClickRow(Info.hwndList, Id, Index, false);
      return;
    }
    ClickRow(Control, Id, Index, Double);
  }
  void SelectEntry(int Id, const std::string &Text, bool Double = false) {
    HWND Control = Item(Id);
    bool Combo = GetClassName(Control) == "ComboBox";
    auto Index = SendMessage(Control, Combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                             static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Text.c_str()));
    if (Index < 0) {
      ADD_FAILURE() << "control " << Id << " has no entry \"" << Text << "\"";
      return;
    }
    SelectEntry(Id, static_cast<int>(Index), Double);
  }

  // A key pressed and released at the control that has the focus (or at
  // the window when none of it has).
  void PressKey(UINT Key, bool Shift = false) {
    HWND Focus = GetFocus();
    HWND Target = Focus && (Focus == m_window || IsChild(m_window, Focus)) ? Focus : m_window;
    SetKeyState(static_cast<int>(VK_SHIFT), Shift);
    PostMessage(Target, WM_KEYDOWN, Key, 1);
    PostMessage(Target, WM_KEYUP, Key, 1);
    PumpPending();
    SetKeyState(static_cast<int>(VK_SHIFT), false);
  }

  // Mouse gestures on the driven window itself (a view such as a work
  // area) at client point (X, Y), with the modifiers held: posted as the
  // window system posts them (button flags and MK_SHIFT, MK_CONTROL in
  // wParam, Alt as the key state) and pumped at once. A double click is a
  // press, a release and the double-click message, whose release the view
  // already had.
  void MouseMove(int X, int Y, MouseKeys K = {}) { Mouse(WM_MOUSEMOVE, X, Y, K, 0); }
  void MousePress(int X, int Y, MouseKeys K = {}) { Mouse(WM_LBUTTONDOWN, X, Y, K, MK_LBUTTON); }
  // A move with the left button held.
  void MouseDrag(int X, int Y, MouseKeys K = {}) { Mouse(WM_MOUSEMOVE, X, Y, K, MK_LBUTTON); }
  void MouseRelease(int X, int Y, MouseKeys K = {}) { Mouse(WM_LBUTTONUP, X, Y, K, 0); }
  void MouseClick(int X, int Y, MouseKeys K = {}) {
    MousePress(X, Y, K);
    MouseRelease(X, Y, K);
  }
  void MouseDoubleClick(int X, int Y, MouseKeys K = {}) {
    MouseClick(X, Y, K);
    Mouse(WM_LBUTTONDBLCLK, X, Y, K, MK_LBUTTON);
  }
  // Press at (X1, Y1), Steps moves with the button held to (X2, Y2) and,
  // with Release, the release there.
  void MouseDragPath(int X1, int Y1, int X2, int Y2, int Steps = 4, MouseKeys K = {},
                     bool Release = true) {
    MousePress(X1, Y1, K);
    for (int S = 1; S <= Steps; ++S)
      MouseDrag(X1 + (X2 - X1) * S / Steps, Y1 + (Y2 - Y1) * S / Steps, K);
    if (Release)
      MouseRelease(X2, Y2, K);
  }
  // A character typed at the driven window (the keys of a view).
  void TypeChar(char C) {
    PostMessage(m_window, WM_CHAR, static_cast<unsigned char>(C), 1);
    PumpPending();
  }

  // A click on a window scroll bar (SB_HORZ or SB_VERT) of control Id, or
  // of Target: on an arrow (SB_LINEUP, SB_LINEDOWN) or on the track before
  // or after the thumb (SB_PAGEUP, SB_PAGEDOWN).
  void ClickScrollBar(int Id, int Bar, UINT Code) { ClickScrollBar(Item(Id), Bar, Code); }
  void ClickScrollBar(HWND Target, int Bar, UINT Code) {
    SCROLLBARINFO Info;
    if (!Target ||
        !GetScrollBarInfo(Target, Bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &Info) ||
        (Info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) {
      ADD_FAILURE() << "window \"" << GetWindowTextString(Target) << "\" shows no "
                    << (Bar == SB_VERT ? "vertical" : "horizontal") << " scroll bar";
      return;
    }
    const RECT &R = Info.rcScrollBar;
    bool Vertical = Bar == SB_VERT;
    int Length = Vertical ? R.bottom - R.top : R.right - R.left;
    int Arrow = Info.dxyLineButton;
    int Along = Code == SB_LINEUP     ? Arrow / 2
                : Code == SB_LINEDOWN ? Length - 1 - Arrow / 2
                : Code == SB_PAGEUP   ? (Arrow + Info.xyThumbTop) / 2
                                      : (Info.xyThumbBottom + Length - Arrow) / 2;
    if ((Code == SB_PAGEUP && Info.xyThumbTop <= Arrow) ||
        (Code == SB_PAGEDOWN && Info.xyThumbBottom >= Length - Arrow)) {
      ADD_FAILURE() << "no track to click on that side of the thumb";
      return;
    }
    POINT At = Vertical ? POINT{(R.left + R.right) / 2, R.top + Along}
                        : POINT{R.left + Along, (R.top + R.bottom) / 2};
    ScreenToClient(Target, &At);
    ClickAt(Target, At, false);
  }

  // Chooses a command of the window's menu as a click on its item would
  // (win::ChooseMenuCommand); FALSE when there is no such item or it is
  // disabled.
  bool ChooseMenuCommand(UINT Id) {
    bool Chosen = win::ChooseMenuCommand(m_window, Id);
    PumpPending();
    return Chosen;
  }

  // F1 at the control that has the focus: the dialog (or property sheet)
  // gets WM_COMMAND ID_HELP.
  void PressF1() { PressKey(VK_F1); }

  std::string Text(int Id) const { return GetWindowTextString(Item(Id)); }
  bool Checked(int Id) const { return SendMessage(Item(Id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Enabled(int Id) const { return IsWindowEnabled(Item(Id)); }
  bool Visible(int Id) const { return IsWindowVisible(Item(Id)); }
  bool Focused(int Id) const { return GetFocus() == Item(Id); }
  // The entries of a list box or combo box, and its selection (-1: none).
  std::vector<std::string> Entries(int Id) const { return ListEntries(Item(Id)); }
  int Selection(int Id) const {
    HWND Control = Item(Id);
    bool Combo = GetClassName(Control) == "ComboBox";
    return static_cast<int>(SendMessage(Control, Combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
  }

  // Paints what is due and writes the window's pixels to
  // ${ZYN_BUILD_DIR}/screenshots/<Name>.png; returns the path ("" when
  // ZYN_BUILD_DIR is not set).
  std::string Screenshot(const std::string &Name) const {
    PumpPending();
    const char *Build = std::getenv("ZYN_BUILD_DIR");
    if (!Build || !*Build)
      return "";
    std::filesystem::path Folder = std::filesystem::path(Build) / "screenshots";
    std::error_code Ignored;
    std::filesystem::create_directories(Folder, Ignored);
    POINT Origin;
    auto Pixels = GetWindowSurface(m_window, &Origin);
    RECT R;
    GetClientRect(m_window, &R);
    if (!Pixels) {
      ADD_FAILURE() << "window \"" << Caption() << "\" has no surface";
      return "";
    }
    gdi::Surface Part(R.right, R.bottom);
    for (int Y = 0; Y < R.bottom; ++Y)
      for (int X = 0; X < R.right; ++X)
        Part.SetPixel(X, Y, Pixels->Pixel(Origin.x + X, Origin.y + Y));
    std::string Path = (Folder / (Name + ".png")).string();
    std::string Error;
    if (!gdi::SavePng(Part, Path, &Error))
      ADD_FAILURE() << Error;
    return Path;
  }

private:
  HWND Usable(int Id, const char *What) const {
    HWND Control = Item(Id);
    if (!Control)
      return nullptr;
    if (!IsWindowVisible(Control) || !IsWindowEnabled(Control)) {
      ADD_FAILURE() << "cannot " << What << " control " << Id << " of \"" << Caption()
                    << "\": it is " << (IsWindowVisible(Control) ? "disabled" : "hidden");
      return nullptr;
    }
    return Control;
  }

  void Mouse(UINT Message, int X, int Y, MouseKeys K, WPARAM Buttons) {
    WPARAM Flags = Buttons | (K.Shift ? MK_SHIFT : 0) | (K.Ctrl ? MK_CONTROL : 0);
    SetKeyState(static_cast<int>(VK_MENU), K.Alt);
    PostMessage(m_window, Message, Flags,
                MAKELPARAM(static_cast<unsigned>(X), static_cast<unsigned>(Y)));
    PumpPending();
    SetKeyState(static_cast<int>(VK_MENU), false);
  }

  static void ClickAt(HWND Control, std::optional<POINT> At, bool Double) {
    if (!Control)
      return;
    RECT R;
    GetClientRect(Control, &R);
    POINT P = At.value_or(POINT{R.right / 2, R.bottom / 2});
    LPARAM Where = MAKELPARAM(static_cast<unsigned>(P.x), static_cast<unsigned>(P.y));
    PostMessage(Control, WM_LBUTTONDOWN, MK_LBUTTON, Where);
    PostMessage(Control, WM_LBUTTONUP, 0, Where);
    if (Double) {
      PostMessage(Control, WM_LBUTTONDBLCLK, MK_LBUTTON, Where);
      PostMessage(Control, WM_LBUTTONUP, 0, Where);
    }
    PumpPending();
  }

  static void ClickRow(HWND List, int Id, int Index, bool Double) {
    auto Count = SendMessage(List, LB_GETCOUNT, 0, 0);
    if (Index < 0 || Index >= Count) {
      ADD_FAILURE() << "control " << Id << " has no entry " << Index << " (it has " << Count << ")";
      return;
    }
    RECT Client, Row;
    GetClientRect(List, &Client);
    SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&Row));
    if (Row.top < 0 || Row.bottom > Client.bottom) {
      SendMessage(List, LB_SETTOPINDEX, static_cast<WPARAM>(Index), 0);
      SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&Row));
    }
    ClickAt(List, POINT{(Row.left + Row.right) / 2, (Row.top + Row.bottom) / 2}, Double);
  }

  HWND m_window;
};

// The first window of class Class in the tree under Window, depth first;
// none when there is no such window.
inline HWND FindChildOfClass(HWND Window, const std::string &Class) {
  for (HWND C = GetWindow(Window, GW_CHILD); C; C = GetWindow(C, GW_HWNDNEXT)) {
    if (GetClassName(C) == Class)
      return C;
    if (HWND Inner = FindChildOfClass(C, Class))
      return Inner;
  }
  return HWND();
}

// What a window shows of Part, inside Inset pixels of its edges, row by
// row, once what is due is painted (its parent's paint first, as a loop
// does it); empty when it has no surface.
inline std::vector<gdi::COLORREF> PaintedFace(HWND Window, RECT Part, int Inset) {
  PumpPending();
  POINT Origin{};
  const auto Pixels = GetWindowSurface(Window, &Origin);
  std::vector<gdi::COLORREF> Face;
  for (int Y = Part.top + Inset; Pixels && Y < Part.bottom - Inset; Y++)
    for (int X = Part.left + Inset; X < Part.right - Inset; X++)
      Face.push_back(Pixels->Pixel(Origin.x + X, Origin.y + Y));
  return Face;
}

// What each button of a tool bar (a box of picture buttons) shows inside
// its edges, in button order.
inline std::vector<std::vector<gdi::COLORREF>> ToolButtonFaces(HWND Bar) {
  InvalidateRect(Bar, nullptr, true);
  std::vector<std::vector<gdi::COLORREF>> Faces;
  const auto Count = SendMessage(Bar, TB_BUTTONCOUNT, 0, 0);
  for (WPARAM I = 0; I < static_cast<WPARAM>(Count); I++) {
    RECT R{};
    SendMessage(Bar, TB_GETITEMRECT, I, reinterpret_cast<LPARAM>(&R));
    Faces.push_back(PaintedFace(Bar, R, 2));
  }
  return Faces;
}

// The buttons (from 0) of a tool bar that show no picture: whose face is
// that of a button without one, of the same size and state, as a scratch
// bar beside it paints it, or blank (one colour throughout: a picture of
// nothing).
inline std::vector<int> ToolButtonsWithoutPicture(HWND Bar) {
  const auto Faces = ToolButtonFaces(Bar);
  const LPARAM Size = static_cast<LPARAM>(SendMessage(Bar, TB_GETBUTTONSIZE, 0, 0));
  std::vector<std::vector<gdi::COLORREF>> Plain;
  for (BYTE State : {BYTE(TBSTATE_ENABLED), BYTE(0)}) {
    HWND Scratch = CreateWindowEx(0, "ToolbarWindow32", "", WS_CHILD | WS_VISIBLE, 0, 0,
                                  LOWORD(static_cast<uintptr_t>(Size)) + 4,
                                  HIWORD(static_cast<uintptr_t>(Size)) + 4, GetParent(Bar), 0xFFF0,
                                  HINSTANCE(), nullptr);
    SendMessage(Scratch, TB_SETBUTTONSIZE, 0, Size);
    TBBUTTON Button;
    Button.idCommand = 1;
    Button.fsState = State;
    Button.fsStyle = TBSTYLE_BUTTON;
    SendMessage(Scratch, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&Button));
    const auto Face = ToolButtonFaces(Scratch);
    if (!Face.empty())
      Plain.push_back(Face.front());
    DestroyWindow(Scratch);
  }
  std::vector<int> Blank;
  for (size_t I = 0; I < Faces.size(); I++) {
    const auto &Face = Faces[I];
    if (std::find(Plain.begin(), Plain.end(), Face) != Plain.end() ||
        std::adjacent_find(Face.begin(), Face.end(), std::not_equal_to<>()) == Face.end())
      Blank.push_back(static_cast<int>(I));
  }
  return Blank;
}

// The pairs of faces that look alike ("2 and 5"); none when every face
// differs from every other.
inline std::vector<std::string> AlikeFaces(const std::vector<std::vector<gdi::COLORREF>> &Faces) {
  std::vector<std::string> Alike;
  for (size_t I = 0; I < Faces.size(); I++)
    for (size_t J = I + 1; J < Faces.size(); J++)
      if (Faces[I] == Faces[J])
        Alike.push_back(std::to_string(I) + " and " + std::to_string(J));
  return Alike;
}

// The headless display for one test: a loop that finds nothing to do fails
// the test naming its window; handlers queued here run when modal windows
// open. The window system is reset at both ends.
class HeadlessSession {
public:
  HeadlessSession() {
    ResetWindowSystem();
    SetRunMode(RunMode::Headless);
    SetStallHandler([](const std::string &Caption) {
      ADD_FAILURE() << "the loop of window \"" << Caption << "\" has nothing to do";
    });
  }
  ~HeadlessSession() {
    if (size_t Left = PendingModalHandlers())
      ADD_FAILURE() << Left << " modal handler(s) never ran";
    ResetWindowSystem();
  }
  HeadlessSession(const HeadlessSession &) = delete;
  HeadlessSession &operator=(const HeadlessSession &) = delete;

  // Runs Handler with a driver for the next modal window that opens.
  void OnModal(std::function<void(Driver &)> Handler) {
    PushModalHandler([Handler = std::move(Handler)](HWND Modal) {
      Driver D(Modal);
      Handler(D);
    });
  }

  // Answers the next modal window, which must be a message box, by clicking
  // Button; its text and caption are kept.
  void AnswerMessageBox(int Button) {
    OnModal([this, Button](Driver &Box) {
      BoxCaptions.push_back(Box.Caption());
      HWND Label = GetDlgItem(Box.Window(), 0xFFFF);
      BoxTexts.push_back(Label ? GetWindowTextString(Label) : std::string());
      if (!Label)
        ADD_FAILURE() << "window \"" << Box.Caption() << "\" is not a message box";
      Box.Click(Button);
    });
  }

  // The help requests (WinHelp) made since the session began.
  const std::vector<HelpRequest> &HelpRequests() const { return win::HelpRequests(); }
  // The context numbers of the HELP_CONTEXT requests, in order.
  std::vector<ULONG_PTR> HelpContexts() const {
    std::vector<ULONG_PTR> Out;
    for (const HelpRequest &Request : win::HelpRequests())
      if (Request.Command == HELP_CONTEXT)
        Out.push_back(Request.Data);
    return Out;
  }

  std::vector<std::string> BoxTexts;
  std::vector<std::string> BoxCaptions;
};

} // namespace win::testing
