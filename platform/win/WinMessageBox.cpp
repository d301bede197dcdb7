// Message boxes built from the standard controls: a template made for the
// text and the buttons of the box type, run as a modal dialog. A handler
// (tests) can answer instead; a batch run answers with the default button,
// and a box that nobody answered (closed as the program ends) with the one
// that changes nothing. Also the key-state table input sets.
#include "platform/win/ControlDraw.h"
#include "platform/win/MessageBoxIcon.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

namespace win {

namespace {

MessageBoxHandler &Handler() {
  static MessageBoxHandler Current;
  return Current;
}

struct BoxButton {
  int Id;
  const char *Text;
};

std::vector<BoxButton> ButtonsOf(unsigned Type) {
  switch (Type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
  case MB_ABORTRETRYIGNORE:
    return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
  case MB_YESNOCANCEL:
    return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
  case MB_YESNO:
    return {{IDYES, "&Yes"}, {IDNO, "&No"}};
  case MB_RETRYCANCEL:
    return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
  default:
    return {{IDOK, "OK"}};
  }
}

// Runs Measure with a scratch device context holding the box font (MS Sans
// Serif 8, as the box template asks).
void WithBoxFont(const std::function<void(HDC Dc)> &Measure) {
  gdi::LOGFONT Log;
  Log.lfHeight = -11;
  std::snprintf(Log.lfFaceName, sizeof Log.lfFaceName, "%s", "MS Sans Serif");
  HFONT Font = gdi::CreateFontIndirect(&Log);
  HDC Dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ Old =
      gdi::SelectObject(Dc, Font ? Font : HFONT(gdi::GetStockObject(gdi::SYSTEM_FONT)));
  Measure(Dc);
  gdi::SelectObject(Dc, Old);
  gdi::DeleteDC(Dc);
  if (Font)
    gdi::DeleteObject(Font);
}

// Dialog units of the box font (6 x 13 base units) to pixels and back.
constexpr int UnitsToPixelsX(int Units) {
  return (Units * 6 + 2) / 4;
}
constexpr int PixelsToUnitsX(int Pixels) {
  return (Pixels * 4 + 5) / 6;
}
constexpr int PixelsToUnitsY(int Pixels) {
  return (Pixels * 8 + 12) / 13;
}

// The text's place in dialog units: at most MaxCx wide, as high as the
// static control needs for every line it wraps the text into.
struct TextExtent {
  int Cx = 0, Cy = 0;
};
TextExtent MeasureBoxText(const std::string &Text, int MaxCx) {
  TextExtent Extent;
  WithBoxFont([&](HDC Dc) {
    int Widest = 0;
    for (const std::string &Line : SplitLines(Text))
      Widest = std::max(Widest, TextWidth(Dc, Line));
    Extent.Cx = std::min(PixelsToUnitsX(Widest) + 2, MaxCx);
    TextLayout Layout;
    Layout.WordWrap = true;
    Layout.Prefix = false;
    // A pixel narrower than the control, which the dialog may round down.
    const RECT Box{0, 0, UnitsToPixelsX(Extent.Cx) - 1, 0};
    const auto Lines = static_cast<int>(LayOutLines(Dc, Text, Box, Layout).size());
    Extent.Cy = PixelsToUnitsY(std::max(Lines, 1) * LineHeight(Dc)) + 1;
  });
  return Extent;
}

// The icon's place in dialog units (6 x 13 base units): 32 x 32 pixels or
// a little more.
constexpr int IconCx = (MessageBoxIconSize * 4 + 5) / 6;
constexpr int IconCy = (MessageBoxIconSize * 8 + 12) / 13;

DialogTemplate BoxTemplate(const std::string &Text, const std::string &Caption, unsigned Type) {
  constexpr int ButtonCx = 50, ButtonCy = 14, Gap = 6, Margin = 10, MaxTextCx = 300;
  std::vector<BoxButton> Buttons = ButtonsOf(Type);
  const char *Icon = MessageBoxIconKind(Type);
  int TextX = Icon ? Margin + IconCx + Gap + 1 : Margin;
  int Count = static_cast<int>(Buttons.size());
  int ButtonsCx = Count * ButtonCx + (Count - 1) * Gap;
  const TextExtent Extent = MeasureBoxText(Text, MaxTextCx);
  int TextCx = Extent.Cx;
  int TextCy = Extent.Cy;
  int BodyCy = Icon ? std::max(TextCy, IconCy) : TextCy;
  int Cx = std::max(TextX - Margin + TextCx, ButtonsCx) + 2 * Margin;
  DialogTemplate T;
  T.Caption = Caption;
  T.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = Cx;
  T.Cy = Margin + BodyCy + Margin + ButtonCy + Gap;
  if (Icon) {
    RegisterMessageBoxIconClass();
    T.Items.push_back(
        DialogItem(MessageBoxIconId, MessageBoxIconClass, Icon, 0, Margin, Margin, IconCx, IconCy));
  }
  DialogItemTemplate Label;
  Label.Id = 0xFFFF;
  Label.ClassName = "Static";
  Label.Text = Text;
  Label.Style = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
  Label.X = TextX;
  Label.Y = Margin;
  Label.Cx = TextCx;
  Label.Cy = TextCy;
  T.Items.push_back(Label);
  int Default = static_cast<int>((Type & MB_DEFMASK) >> 8);
  if (Default >= Count)
    Default = 0;
  int X = (Cx - ButtonsCx) / 2;
  for (int I = 0; I < Count; ++I) {
    DialogItemTemplate B;
    B.Id = Buttons[static_cast<size_t>(I)].Id;
    B.ClassName = "Button";
    B.Text = Buttons[static_cast<size_t>(I)].Text;
    B.Style = WS_VISIBLE | WS_TABSTOP | (I == 0 ? WS_GROUP : 0) |
              (I == Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    B.X = X + I * (ButtonCx + Gap);
    B.Y = Margin + BodyCy + Margin;
    B.Cx = ButtonCx;
    B.Cy = ButtonCy;
    T.Items.push_back(B);
  }
  return T;
}

// What a box shows, for its procedure.
struct BoxRequest {
  const std::string &Text;
  const std::string &Caption;
  unsigned Type;
};

// A box nobody sees: its text goes to standard error, so that what it said
// is not lost.
void TellUnseen(const std::string &Caption, const std::string &Text) {
  std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
}

intptr_t BoxProc(HWND Box, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_INITDIALOG) {
    auto Def = static_cast<uintptr_t>(SendMessage(Box, DM_GETDEFID, 0, 0));
    if (HWND Button = GetDlgItem(Box, LOWORD(Def)))
      SetFocus(Button);
    SetWindowLongPtr(Box, DWLP_USER, LParam);
    return 0;
  }
  const auto *Request = reinterpret_cast<const BoxRequest *>(GetWindowLongPtr(Box, DWLP_USER));
  if (!Request)
    return 0;
  if (Message == WM_ENDUNANSWERED) {
    TellUnseen(Request->Caption, Request->Text);
    EndDialog(Box, afx::UnansweredMessageBoxResult(Request->Type));
    return 1;
  }
  if (Message != WM_COMMAND)
    return 0;
  int Id = LOWORD(WParam);
  if (GetDlgItem(Box, Id)) {
    EndDialog(Box, Id);
    return 1;
  }
  // Escape: a box with only OK answers OK; one without Cancel ignores it.
  if (Id == IDCANCEL && (Request->Type & MB_TYPEMASK) == MB_OK) {
    EndDialog(Box, IDOK);
    return 1;
  }
  return 0;
}

std::array<bool, 256> &KeysDown() {
  static std::array<bool, 256> Keys{};
  return Keys;
}

// What a box leaves behind it: the field that had the keyboard before it
// has its whole text selected, so that what the user types next (the
// correction of a value the box refused and the field shows again)
// replaces the text rather than joining it. A multi-line field keeps its
// caret: its lines are the user's work, not one value.
class FieldAfterBox {
public:
  FieldAfterBox() : m_field(GetFocus()) {}
  FieldAfterBox(const FieldAfterBox &) = delete;
  FieldAfterBox &operator=(const FieldAfterBox &) = delete;
  ~FieldAfterBox() {
    if (!IsWindow(m_field) || (GetWindowLongPtr(m_field, GWL_STYLE) & ES_MULTILINE) ||
        !(SendMessage(m_field, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
      return;
    SendMessage(m_field, EM_SETSEL, 0, -1);
  }

private:
  HWND m_field;
};

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler New) {
  return std::exchange(Handler(), std::move(New));
}

int MessageBox(HWND Owner, const char *Text, const char *Caption, unsigned Type) {
  std::string Body = Text ? Text : "";
  std::string Title = Caption ? Caption : "Error";
  const FieldAfterBox Field;
  if (Handler())
    return Handler()(Owner, Body, Title, Type);
  if (GetRunMode() == RunMode::Batch) {
    TellUnseen(Title, Body);
    return afx::DefaultMessageBoxResult(Type);
  }
  if (!Owner)
    Owner = GetActiveWindow();
  DialogTemplate T = BoxTemplate(Body, Title, Type);
  const BoxRequest Request{Body, Title, Type};
  intptr_t Result =
      DialogBoxIndirectParam(nullptr, &T, Owner, BoxProc, reinterpret_cast<LPARAM>(&Request));
  if (Result > 0)
    return static_cast<int>(Result);
  // The box could not be made: nobody saw it.
  TellUnseen(Title, Body);
  return afx::UnansweredMessageBoxResult(Type);
}

short GetKeyState(int VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255)
    return 0;
  return KeysDown()[static_cast<size_t>(VirtualKey)] ? static_cast<short>(0x8000) : 0;
}

void SetKeyState(int VirtualKey, bool Down) {
  if (VirtualKey >= 0 && VirtualKey <= 255)
    KeysDown()[static_cast<size_t>(VirtualKey)] = Down;
}

} // namespace win
