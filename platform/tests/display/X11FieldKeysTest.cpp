// Keys typed through a private X server (XTEST, no window manager) into the
// fields and controls of a dialog, as a keyboard types them: an editable
// combo box reached by Tab or by its letter takes what is typed, and its
// list drops on the value shown; a multi-line field moves by lines; a field
// reached by Tab keeps its whole text selected when its dialog fills it
// again, and Alt alone leaves it so; the grid's cell editor selects with
// Shift, and Tab leaves the grid at its last cell (Shift+Tab at its
// first); Enter on a folder of the file dialog opens it; Tab passes a tool
// bar whose buttons are all disabled; and every kind of control that takes
// the focus shows it. GoogleTest before Xlib, whose macros (None, Status)
// clash with its names.
#include <gtest/gtest.h>

#include "platform/tests/display/XPeer.h"

#include "platform/display/Presenter.h"
#include "platform/grid/StoredGrid.h"
#include "platform/os/Os.h"
#include "platform/win/CommonControls.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Win.h"

#include <X11/keysym.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace field_keys_test {

using namespace win;

class X11FieldKeys : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_server = std::make_unique<displaytest::XvfbServer>(); }
  static void TearDownTestSuite() { s_server.reset(); }

  void SetUp() override {
    if (!s_server->Running())
      GTEST_SKIP() << "no X server for the display tests: " << s_server->Why();
    setenv("DISPLAY", s_server->Name().c_str(), 1);
    unsetenv("PLATFORM_DISPLAY");
    ResetWindowSystem();
    std::string Error;
    ASSERT_TRUE(ChooseInteractiveRunMode(&Error)) << Error;
    InitCommonControls();
    m_peer = XOpenDisplay(s_server->Name().c_str());
    ASSERT_NE(m_peer, nullptr);
    ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  }

  void TearDown() override {
    m_grid.reset();
    ResetWindowSystem();
    SetRunMode(RunMode::Headless);
    if (m_peer)
      XCloseDisplay(m_peer);
  }

  // Pumps, waiting for input in between, until Done answers TRUE; FALSE
  // when it has not after twenty seconds (a program that lost a key).
  static bool PumpUntil(const std::function<bool()> &Done) {
    for (int Round = 0; Round < 1000; ++Round) {
      PumpPending();
      if (Done())
        return true;
      display::ActivePresenter().WaitForInput(20);
    }
    return false;
  }

  // Whether X gives Top the input focus (keys typed then go to it).
  bool Focused(HWND Top) {
    const std::string Name = GetWindowTextString(Top);
    return PumpUntil([&] {
      const ::Window Shown = displaytest::WindowTitled(m_peer, Name);
      return Shown && displaytest::FocusedWindow(m_peer) == Shown;
    });
  }

  void Type(KeySym Sym, std::initializer_list<KeySym> Held = {}) {
    displaytest::RealKey(m_peer, Sym, Held);
  }

  // Types Text: digits, lower-case letters, '.' and '-'.
  void TypeText(const std::string &Text) {
    for (const char C : Text) {
      const auto U = static_cast<unsigned char>(C);
      KeySym Sym = C == '.' ? XK_period : C == '-' ? XK_minus : static_cast<KeySym>(U);
      Type(Sym);
    }
  }

  // Whether the focus comes to Control or into it (the field of a combo
  // box): a test waits for the focus to move before it types on, so that a
  // key that went astray is named by the step it belongs to.
  static bool FocusReaches(HWND Control) {
    return PumpUntil([&] { return GetFocus() == Control || GetParent(GetFocus()) == Control; });
  }

  // The field's text once it is Wanted; what it holds when it never is.
  static std::string TextBecomes(HWND Field, const std::string &Wanted) {
    PumpUntil([&] { return GetWindowTextString(Field) == Wanted; });
    return GetWindowTextString(Field);
  }

  static std::unique_ptr<displaytest::XvfbServer> s_server;
  Display *m_peer = nullptr;
  std::unique_ptr<grid::StoredGridWnd> m_grid;
};

std::unique_ptr<displaytest::XvfbServer> X11FieldKeys::s_server;

DialogTemplate FieldsDialog(const std::string &Caption, int Cx, int Cy,
                            std::vector<DialogItemTemplate> Items) {
  DialogTemplate T;
  T.Caption = Caption;
  T.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  T.X = 10;
  T.Y = 10;
  T.Cx = Cx;
  T.Cy = Cy;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Items = std::move(Items);
  return T;
}

int g_ended = 0;   // OK or Cancel pressed
int g_refills = 0; // fields filled anew by RefillingProc

constexpr int IdFirst = 201, IdSecond = 202, IdCombo = 203, IdLines = 204, IdGrid = 205,
              IdTools = 206;
constexpr UINT RefillMessage = 0xC7F0; // the dialog's own: fill the second field anew

// OK and Cancel count; the second field is filled anew (with its own text,
// or "12" when the first field holds "x") each time the first field loses
// the focus, after the focus has moved on, as a dialog that commits a field
// when it is left and then refreshes the others does.
intptr_t RefillingProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND && (LOWORD(WParam) == IDOK || LOWORD(WParam) == IDCANCEL)) {
    ++g_ended;
    return 1;
  }
  if (Message == WM_COMMAND && LOWORD(WParam) == IdFirst && HIWORD(WParam) == EN_KILLFOCUS) {
    PostMessage(Dialog, RefillMessage, 0, 0);
    return 1;
  }
  if (Message == RefillMessage) {
    const bool Changed = GetWindowTextString(GetDlgItem(Dialog, IdFirst)) == "x";
    const std::string Now = GetWindowTextString(GetDlgItem(Dialog, IdSecond));
    SetDlgItemText(Dialog, IdSecond, Changed ? "12" : Now.c_str());
    ++g_refills;
    return 1;
  }
  return Message == WM_INITDIALOG;
}

HWND OpenDialog(const DialogTemplate &T) {
  g_ended = 0;
  g_refills = 0;
  HWND Made = CreateDialogIndirectParam(nullptr, &T, {}, RefillingProc, 0);
  ShowWindow(Made, SW_SHOW);
  PumpPending();
  return Made;
}

// ---- Editable combo boxes --------------------------------------------------------

// An angle box of presets that takes a typed value too, after a plain
// field: reached by Tab, or by the letter of its label, its text is selected
// whole and what is typed replaces it; Tab goes on from it to the next
// control; Alt+Down drops its list with the item of its text highlighted,
// and Enter closes the list without pressing OK.
TEST_F(X11FieldKeys, EditableComboBoxesTakeWhatIsTyped) {
  const HWND Top = OpenDialog(FieldsDialog(
      "Angle", 150, 80,
      {DialogItem(-1, "Static", "&Step", 0, 6, 8, 30, 9),
       DialogItem(IdFirst, "Edit", "5", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 6, 60, 12),
       DialogItem(-1, "Static", "&Angle", 0, 6, 26, 30, 9),
       DialogItem(IdCombo, "ComboBox", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 40, 24, 60, 70),
       DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 60, 40, 14)}));
  const HWND Combo = GetDlgItem(Top, IdCombo);
  for (const char *Item : {"15", "30", "45", "90"})
    SendMessage(Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Item));
  SendMessage(Combo, CB_SETCURSEL, 1, 0);
  SetFocus(GetDlgItem(Top, IdFirst));
  ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";

  Type(XK_Tab);
  ASSERT_TRUE(FocusReaches(Combo)) << "Tab did not reach the box";
  TypeText("37");
  EXPECT_EQ(TextBecomes(Combo, "37"), "37") << "Tab and typing";
  Type(XK_Tab);
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == GetDlgItem(Top, IDOK); }))
      << "Tab from the box went elsewhere than to the next control";

  Type(XK_a, {XK_Alt_L});
  ASSERT_TRUE(FocusReaches(Combo)) << "Alt+A did not reach the box";
  TypeText("12.5");
  EXPECT_EQ(TextBecomes(Combo, "12.5"), "12.5") << "its letter and typing";

  // The list drops on the value shown, a preset typed by hand.
  Type(XK_a, {XK_Alt_L});
  ASSERT_TRUE(FocusReaches(Combo));
  TypeText("45");
  ASSERT_EQ(TextBecomes(Combo, "45"), "45");
  Type(XK_Down, {XK_Alt_L});
  COMBOBOXINFO Info{};
  ASSERT_TRUE(PumpUntil([&] { return GetComboBoxInfo(Combo, &Info) && Info.hwndList; }))
      << "Alt+Down dropped no list";
  EXPECT_EQ(SendMessage(Info.hwndList, LB_GETCURSEL, 0, 0), 2);
  Type(XK_Down);
  Type(XK_Return);
  EXPECT_EQ(TextBecomes(Combo, "90"), "90") << "Down and Enter in the dropped list";
  EXPECT_EQ(g_ended, 0) << "Enter that closed the list pressed OK as well";
  EXPECT_EQ(SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  if (std::optional<gdi::Surface> Shot =
          displaytest::WindowPicture(m_peer, displaytest::WindowTitled(m_peer, "Angle"))) {
    std::string Error;
    EXPECT_TRUE(displaytest::SaveScreenshot(*Shot, "platform-keys-editable-combo", &Error))
        << Error;
  }
  DestroyWindow(Top);
}

// ---- Multi-line fields -----------------------------------------------------------

struct Place {
  int Line;
  int Column;
};

struct LineStep {
  KeySym Sym;
  std::vector<KeySym> Held;
  Place Caret;
  Place Anchor;
};

// A multi-line field of eight lines of digits (digits are all as wide):
// from its start, each key puts the caret and the selection's other end at
// the step's places; the caret keeps its place across as far as the line
// allows, and Shift with a key extends the selection.
TEST_F(X11FieldKeys, MultiLineFieldsMoveByLines) {
  const char *Text = "1111\r\n222222\r\n33\r\n4444\r\n5555\r\n6666\r\n7777\r\n8888";
  const HWND Top = OpenDialog(FieldsDialog(
      "Equations", 160, 90,
      {DialogItem(IdLines, "Edit", Text,
                  WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                      ES_WANTRETURN,
                  6, 6, 120, 34),
       DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 60, 40, 14)}));
  const HWND Field = GetDlgItem(Top, IdLines);
  SetFocus(Field);
  SendMessage(Field, EM_SETSEL, 0, 0);
  ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";

  auto Offset = [&](Place P) {
    return static_cast<DWORD>(SendMessage(Field, EM_LINEINDEX, static_cast<WPARAM>(P.Line), 0) +
                              P.Column);
  };
  const std::vector<LineStep> Steps = {
      {XK_End, {}, {0, 4}, {0, 4}},
      {XK_Down, {}, {1, 4}, {1, 4}},
      {XK_Down, {}, {2, 2}, {2, 2}},
      {XK_Down, {}, {3, 2}, {3, 2}},
      {XK_Up, {}, {2, 2}, {2, 2}},
      {XK_Home, {}, {2, 0}, {2, 0}},
      {XK_End, {XK_Shift_L}, {2, 2}, {2, 0}},
      {XK_Down, {XK_Shift_L}, {3, 2}, {2, 0}},
      {XK_Home, {XK_Shift_L}, {3, 0}, {2, 0}},
      {XK_Up, {}, {2, 0}, {2, 0}},
      {XK_Up, {XK_Shift_L}, {1, 0}, {2, 0}},
      {XK_End, {XK_Control_L}, {7, 4}, {7, 4}},
      {XK_Home, {XK_Control_L, XK_Shift_L}, {0, 0}, {7, 4}},
      {XK_Right, {}, {0, 1}, {0, 1}},
      {XK_End, {XK_Control_L, XK_Shift_L}, {7, 4}, {0, 1}},
      {XK_Home, {XK_Control_L}, {0, 0}, {0, 0}},
  };
  int Number = 0;
  for (const LineStep &S : Steps) {
    ++Number;
    SCOPED_TRACE("step " + std::to_string(Number));
    switch (S.Held.size()) {
    case 0:
      Type(S.Sym);
      break;
    case 1:
      Type(S.Sym, {S.Held[0]});
      break;
    default:
      Type(S.Sym, {S.Held[0], S.Held[1]});
      break;
    }
    DWORD Start = 0, End = 0;
    const DWORD Caret = Offset(S.Caret), Anchor = Offset(S.Anchor);
    const bool There = PumpUntil([&] {
      SendMessage(Field, EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                  reinterpret_cast<LPARAM>(&End));
      return Start == std::min(Caret, Anchor) && End == std::max(Caret, Anchor);
    });
    EXPECT_TRUE(There) << "the selection runs from " << Start << " to " << End << ", not from "
                       << std::min(Caret, Anchor) << " to " << std::max(Caret, Anchor);
  }

  // Page Down moves the caret by the lines shown, and the lines shown with
  // it; Page Up takes both back.
  Type(XK_Next);
  LRESULT Line = 0;
  EXPECT_TRUE(PumpUntil([&] {
    Line = SendMessage(Field, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
    return Line > 1 && SendMessage(Field, EM_GETFIRSTVISIBLELINE, 0, 0) > 0;
  })) << "Page Down left the caret on line "
      << Line;
  Type(XK_Prior);
  EXPECT_TRUE(PumpUntil([&] {
    return SendMessage(Field, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0) == 0 &&
           SendMessage(Field, EM_GETFIRSTVISIBLELINE, 0, 0) == 0;
  })) << "Page Up did not come back to the first line";

  // A character typed after Up goes on the line above; Shift+Home and
  // Delete take the start of the caret's line only.
  Type(XK_Down);
  Type(XK_End);
  Type(XK_Up);
  TypeText("9");
  Type(XK_Down);
  Type(XK_Down);
  Type(XK_Home, {XK_Shift_L});
  Type(XK_Delete);
  EXPECT_EQ(TextBecomes(Field, "11119\r\n222222\r\n\r\n4444\r\n5555\r\n6666\r\n7777\r\n8888"),
            "11119\r\n222222\r\n\r\n4444\r\n5555\r\n6666\r\n7777\r\n8888");
  DestroyWindow(Top);
}

// ---- Long lines -----------------------------------------------------------------

// The caret as the field shows it in Picture (the picture of its dialog,
// whose window rectangle is Top): the column of a dark line a text row
// high inside the field, with the row's top; nothing when the field shows
// no caret.
struct ShownCaret {
  int X, Y;
};

// The height of a row of the field's text.
int RowHeight(HWND Field) {
  gdi::HDC Dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ Old =
      gdi::SelectObject(Dc, HFONT(static_cast<uint32_t>(SendMessage(Field, WM_GETFONT, 0, 0))));
  gdi::TEXTMETRIC Metrics{};
  const int Height = gdi::GetTextMetrics(Dc, &Metrics) ? Metrics.tmHeight : 16;
  gdi::SelectObject(Dc, Old);
  gdi::DeleteDC(Dc);
  return Height;
}
std::optional<ShownCaret> CaretShown(const gdi::Surface &Picture, HWND Top, HWND Field) {
  RECT Dialog{}, Box{};
  GetWindowRect(Top, &Dialog);
  GetWindowRect(Field, &Box);
  const int Left = Box.left - Dialog.left, Right = Box.right - Dialog.left;
  const int Upper = Box.top - Dialog.top, Lower = Box.bottom - Dialog.top;
  const int Row = RowHeight(Field);
  const auto Dark = [&](int X, int Y) {
    const COLORREF C = Picture.Pixel(X, Y);
    return gdi::GetRValue(C) < 0x60 && gdi::GetGValue(C) < 0x60 && gdi::GetBValue(C) < 0x60;
  };
  // The field's sunken edge is dark too: two pixels in from each side.
  for (int X = Left + 2; X < Right - 2; ++X)
    for (int Y = Upper + 2, Run = 0; Y < Lower - 2; ++Y) {
      Run = Dark(X, Y) ? Run + 1 : 0;
      if (Run >= Row)
        return ShownCaret{X - Left, Y - Row + 1 - Upper};
    }
  return std::nullopt;
}

// Whether Picture shows text (dark pixels) on the caret's row of the field
// in the columns From to To (field pixels).
bool InkOnRow(const gdi::Surface &Picture, HWND Top, HWND Field, const ShownCaret &Caret,
              int From, int To) {
  RECT Dialog{}, Box{};
  GetWindowRect(Top, &Dialog);
  GetWindowRect(Field, &Box);
  const int Row = RowHeight(Field);
  for (int X = std::max(From, 2); X <= To && X < Box.right - Box.left - 2; ++X)
    for (int Y = Caret.Y; Y < Caret.Y + Row; ++Y) {
      const COLORREF C = Picture.Pixel(Box.left - Dialog.left + X, Box.top - Dialog.top + Y);
      if (X != Caret.X && gdi::GetRValue(C) < 0x80 && gdi::GetGValue(C) < 0x80 &&
          gdi::GetBValue(C) < 0x80)
        return true;
    }
  return false;
}

// A line far longer than its field, typed into a single-line field, a
// multi-line field that scrolls sideways (ES_AUTOHSCROLL) and one that
// wraps (the equation field's style): after End the caret shows inside the
// field with the line's last characters before it; after Home (Control+
// Home in the multi-line fields) it shows at the field's left with the
// first characters after it. The wrapping field shows the line in rows.
TEST_F(X11FieldKeys, ALongLineShowsItsEndAndItsStart) {
  constexpr int IdSingle = 211, IdScrolls = 212, IdWraps = 213;
  const HWND Top = OpenDialog(FieldsDialog(
      "Long Lines", 160, 120,
      {DialogItem(IdSingle, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 6, 100, 12),
       DialogItem(IdScrolls, "Edit", "",
                  WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                      ES_AUTOHSCROLL | ES_WANTRETURN,
                  6, 24, 100, 30),
       DialogItem(IdWraps, "Edit", "",
                  WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                      ES_WANTRETURN,
                  6, 60, 100, 40),
       DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 104, 40, 14)}));
  ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";
  const ::Window Shown = displaytest::WindowTitled(m_peer, "Long Lines");
  // Digits, no blanks: the wrapping field breaks it between characters.
  std::string Line;
  for (int N = 10; N < 40; ++N)
    Line += std::to_string(N) + "-";
  for (const int Id : {IdSingle, IdScrolls, IdWraps}) {
    const HWND Field = GetDlgItem(Top, Id);
    SCOPED_TRACE(Id == IdSingle ? "single-line" : Id == IdScrolls ? "scrolls" : "wraps");
    SetFocus(Field);
    ASSERT_TRUE(FocusReaches(Field));
    TypeText(Line);
    ASSERT_EQ(TextBecomes(Field, Line), Line);
    const bool Lines = Id != IdSingle;
    std::optional<gdi::Surface> Picture;
    std::optional<ShownCaret> Caret;
    // Waits until the field shows the caret where Where wants it; FALSE
    // (the last picture kept) when it never does.
    const auto Shows = [&](const std::function<bool(const ShownCaret &)> &Where) {
      return PumpUntil([&] {
        Picture = displaytest::WindowPicture(m_peer, Shown);
        Caret = Picture ? CaretShown(*Picture, Top, Field) : std::nullopt;
        return Caret && Where(*Caret);
      });
    };
    RECT Box{};
    GetClientRect(Field, &Box);
    Type(XK_End, Lines ? std::initializer_list<KeySym>{XK_Control_L}
                       : std::initializer_list<KeySym>{});
    // The caret past the line's last character, inside the field, with
    // the character before it.
    const bool AtEnd = Shows([&](const ShownCaret &C) { return C.X > 20; });
    if (!AtEnd && Picture) {
      std::string Error;
      displaytest::SaveScreenshot(*Picture, "platform-keys-long-line-end", &Error);
    }
    ASSERT_TRUE(AtEnd) << "after End the field shows no caret at the line's end";
    EXPECT_TRUE(InkOnRow(*Picture, Top, Field, *Caret, Caret->X - 6, Caret->X - 1))
        << "no character before the caret";
    if (Id == IdWraps)
      EXPECT_GT(Caret->Y, 4) << "the wrapping field shows the line's end on its first row";
    Type(XK_Home, Lines ? std::initializer_list<KeySym>{XK_Control_L}
                        : std::initializer_list<KeySym>{});
    ASSERT_TRUE(Shows([&](const ShownCaret &C) { return C.X < 6 && C.Y < 6; }))
        << "after Home the field shows no caret at its left";
    EXPECT_TRUE(InkOnRow(*Picture, Top, Field, *Caret, Caret->X + 1, Caret->X + 8))
        << "no character after the caret";
  }
  std::string Error;
  if (std::optional<gdi::Surface> Shot = displaytest::WindowPicture(m_peer, Shown))
    EXPECT_TRUE(displaytest::SaveScreenshot(*Shot, "platform-keys-long-lines", &Error)) << Error;
  DestroyWindow(Top);
}

// ---- Field selections ------------------------------------------------------------

// Two fields; the dialog fills the second anew after the first was left.
// Tab from the first to the second selects the second's text whole, and it
// stays so when the dialog fills it with the same text or a new one, so that
// a digit typed replaces it; Alt alone, and Alt with a letter no control
// takes, leave the selection as it is.
TEST_F(X11FieldKeys, FieldsReachedByKeysKeepTheirWholeTextSelected) {
  struct Case {
    const char *Name;
    const char *First; // "x": the refill changes the second field
    std::function<void()> Keys;
  };
  const std::vector<Case> Cases = {
      {"same text", "5", [] {}},
      {"new text", "x", [] {}},
      {"Alt alone", "5", [this] { Type(XK_Alt_L); }},
      {"Alt and a letter no control takes", "5", [this] { Type(XK_q, {XK_Alt_L}); }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    const HWND Top = OpenDialog(FieldsDialog(
        "Data Format", 150, 70,
        {DialogItem(-1, "Static", "&Precision", 0, 6, 8, 40, 9),
         DialogItem(IdFirst, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 6, 60, 12),
         DialogItem(-1, "Static", "Column &Width", 0, 6, 26, 40, 9),
         DialogItem(IdSecond, "Edit", "8", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 24, 60, 12),
         DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 48, 40, 14)}));
    SetDlgItemText(Top, IdFirst, C.First);
    SetFocus(GetDlgItem(Top, IdFirst));
    ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";
    Type(XK_Tab);
    ASSERT_TRUE(PumpUntil([&] { return g_refills > 0; })) << "the second field was not filled";
    C.Keys();
    TypeText("9");
    EXPECT_EQ(TextBecomes(GetDlgItem(Top, IdSecond), "9"), "9");
    DestroyWindow(Top);
  }
}

// ---- The grid's cell editor and Tab ---------------------------------------------

// A grid of 2 x 2 cells between a field and OK. In a cell, "123456" typed,
// three Shift+Left and "9" give "1239456"; F2, Shift+Home and "7" give "7".
// Tab goes along the rows, and from the last cell on to OK; Shift+Tab from
// the first cell back to the field.
TEST_F(X11FieldKeys, GridCellEditorSelectsWithShiftAndTabLeavesAtTheEnds) {
  const HWND Top = OpenDialog(FieldsDialog(
      "Biodegradation", 200, 120,
      {DialogItem(IdFirst, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 6, 60, 12),
       DialogItem(IdGrid, "GXWND", "Custom1", WS_TABSTOP | WS_BORDER, 6, 24, 180, 70),
       DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 100, 40, 14)}));
  m_grid = std::make_unique<grid::StoredGridWnd>();
  ASSERT_TRUE(m_grid->SubclassDlgItem(IdGrid, Top));
  m_grid->Initialize();
  m_grid->SetRowCount(2);
  m_grid->SetColCount(2);
  const HWND Grid = GetDlgItem(Top, IdGrid);
  SetFocus(Grid);
  ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";

  auto CellBecomes = [&](grid::ROWCOL Row, grid::ROWCOL Col, const std::string &Wanted) {
    PumpUntil([&] { return !m_grid->IsEditing() && m_grid->GetCellText(Row, Col) == Wanted; });
    return m_grid->GetCellText(Row, Col);
  };
  TypeText("123456");
  for (int I = 0; I < 3; ++I)
    Type(XK_Left, {XK_Shift_L});
  TypeText("9");
  Type(XK_Return);
  EXPECT_EQ(CellBecomes(1, 1, "1239"), "1239");
  Type(XK_Up);
  Type(XK_F2);
  Type(XK_Home, {XK_Shift_L});
  TypeText("7");
  Type(XK_Return);
  EXPECT_EQ(CellBecomes(1, 1, "7"), "7");

  struct TabCase {
    grid::ROWCOL Row, Col;
    bool Back;
    int Focus; // the control that has the focus after the key; 0: the grid
    grid::ROWCOL ToRow, ToCol;
  };
  for (const TabCase &T : {TabCase{1, 2, false, 0, 2, 1}, TabCase{2, 1, true, 0, 1, 2},
                           TabCase{2, 2, false, IDOK, 2, 2}, TabCase{1, 1, true, IdFirst, 1, 1}}) {
    SCOPED_TRACE("from (" + std::to_string(T.Row) + ", " + std::to_string(T.Col) + ")" +
                 (T.Back ? " back" : ""));
    SetFocus(Grid);
    ASSERT_TRUE(m_grid->SetCurrentCell(T.Row, T.Col));
    TypeText("4");
    if (T.Back)
      Type(XK_Tab, {XK_Shift_L});
    else
      Type(XK_Tab);
    const HWND Wanted = T.Focus ? GetDlgItem(Top, T.Focus) : Grid;
    EXPECT_TRUE(PumpUntil([&] {
      return GetFocus() == Wanted && !m_grid->IsEditing() && m_grid->CurrentRow() == T.ToRow &&
             m_grid->CurrentCol() == T.ToCol;
    })) << "the focus is on control "
        << GetDlgCtrlID(GetFocus()) << ", the current cell (" << m_grid->CurrentRow() << ", "
        << m_grid->CurrentCol() << ")";
    EXPECT_EQ(m_grid->GetCellText(T.Row, T.Col), "4") << "the typed cell was not stored";
  }
  DestroyWindow(Top);
}

// ---- The file dialog's folders ---------------------------------------------------

// In the file dialog, Down in the Folders list marks "[data]" and Enter
// opens it, as a double click does: the Files list shows its file, and the
// dialog stays open; a second Enter, on "[..]", goes back up.
TEST_F(X11FieldKeys, EnterOnAFolderOpensIt) {
  namespace fs = std::filesystem;
  const char *Tmp = std::getenv("TMPDIR");
  const fs::path Folder = fs::path(Tmp ? Tmp : "/tmp") / "folder-keys";
  fs::create_directories(Folder / "data");
  std::ofstream(Folder / "data" / "inner.plt") << "x";
  char Name[512] = "";
  OPENFILENAME Request;
  Request.lpstrFile = Name;
  Request.nMaxFile = sizeof Name;
  const std::string Initial = Folder.string();
  Request.lpstrInitialDir = Initial.c_str();
  Request.lpstrTitle = "Load Data File";
  Request.Flags = OFN_FILEMUSTEXIST;
  bool Opened = false, Back = false;
  PushModalHandler([&](HWND Dialog) {
    const HWND Folders = GetDlgItem(Dialog, IDC_FILE_FOLDERS);
    const HWND Files = GetDlgItem(Dialog, IDC_FILE_FILES);
    if (Focused(Dialog)) {
      SetFocus(Folders);
      Type(XK_Down); // "[..]", then "[data]"
      Type(XK_Down);
      PumpUntil([&] { return SendMessage(Folders, LB_GETCURSEL, 0, 0) == 1; });
      Type(XK_Return);
      Opened = PumpUntil([&] {
        return SendMessage(Files, LB_GETCOUNT, 0, 0) == 1 &&
               GetWindowTextString(GetDlgItem(Dialog, IDC_FILE_DIRLABEL)) ==
                   (Folder / "data").string();
      });
      Type(XK_Home);
      Type(XK_Return);
      Back = PumpUntil([&] {
        return GetWindowTextString(GetDlgItem(Dialog, IDC_FILE_DIRLABEL)) == Folder.string();
      });
    }
    EndDialog(Dialog, IDCANCEL);
  });
  EXPECT_FALSE(GetOpenFileName(&Request));
  EXPECT_TRUE(Opened) << "Enter on \"[data]\" did not open the folder";
  EXPECT_TRUE(Back) << "Enter on \"[..]\" did not go back up";
}

// ---- Keys typed ahead ------------------------------------------------------------

HWND g_afterClose; // where ClosingProc puts the focus when its dialog closes

// Escape (Cancel) destroys the dialog and gives the focus to g_afterClose,
// its text selected.
intptr_t ClosingProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND && LOWORD(WParam) == IDCANCEL) {
    DestroyWindow(Dialog);
    SetFocus(g_afterClose);
    SendMessage(g_afterClose, EM_SETSEL, 0, -1);
    return 1;
  }
  return Message == WM_INITDIALOG;
}

// Keys typed faster than the program takes them, read from the server all
// at once: each goes to the window that has the focus when the program takes
// it, as the keys before it left it, after what the program posted on the
// way (the second field filled anew once the first is left). Tab and "37"
// fill the second field; Shift+Tab and "4" the first; Escape, whose dialog
// closes and gives the focus to a field of another window, and "6" fill
// that field.
TEST_F(X11FieldKeys, KeysTypedAheadGoWhereTheKeysBeforeThemPutTheFocus) {
  using displaytest::Chord;
  const DialogTemplate Fields = FieldsDialog(
      "Data Format", 150, 70,
      {DialogItem(IdFirst, "Edit", "x", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 6, 60, 12),
       DialogItem(IdSecond, "Edit", "8", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 24, 60, 12),
       DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 48, 40, 14)});
  const HWND Top = OpenDialog(Fields);
  const HWND First = GetDlgItem(Top, IdFirst), Second = GetDlgItem(Top, IdSecond);
  SetFocus(First);
  ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";
  displaytest::RealKeysAtOnce(m_peer, {{XK_Tab, {}}, {XK_3, {}}, {XK_7, {}}});
  EXPECT_EQ(TextBecomes(Second, "37"), "37") << "Tab, then 37";
  EXPECT_EQ(g_refills, 1);
  EXPECT_EQ(GetWindowTextString(First), "x");
  displaytest::RealKeysAtOnce(m_peer, {{XK_Tab, {XK_Shift_L}}, {XK_4, {}}});
  EXPECT_EQ(TextBecomes(First, "4"), "4") << "Shift+Tab, then 4";
  EXPECT_EQ(GetWindowTextString(Second), "37");
  DestroyWindow(Top);

  // The window the focus goes to after Escape, and the dialog over it.
  DialogTemplate Under = Fields;
  Under.Caption = "Under";
  Under.Y = 120;
  const HWND Other = OpenDialog(Under);
  g_afterClose = GetDlgItem(Other, IdSecond);
  const HWND Closing =
      CreateDialogIndirectParam(nullptr, &Fields, {}, ClosingProc, 0);
  ShowWindow(Closing, SW_SHOW);
  SetFocus(GetDlgItem(Closing, IdFirst));
  ASSERT_TRUE(Focused(Closing)) << "the dialog did not get the X input focus";
  displaytest::RealKeysAtOnce(m_peer, {{XK_Escape, {}}, {XK_6, {}}});
  EXPECT_EQ(TextBecomes(g_afterClose, "6"), "6") << "Escape, then 6";
  EXPECT_FALSE(IsWindow(Closing));
  DestroyWindow(Other);
}

// ---- Tab stops and focus marks ---------------------------------------------------

// A tool bar whose buttons are all disabled is no Tab stop, as a disabled
// control is none; once a button is enabled it is one again.
TEST_F(X11FieldKeys, TabPassesAToolBarWithNothingEnabled) {
  const HWND Top = OpenDialog(FieldsDialog(
      "Quick Edit", 150, 70,
      {DialogItem(IdFirst, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 6, 60, 12),
       DialogItem(IdTools, "ToolbarWindow32", "", WS_TABSTOP, 6, 24, 80, 16),
       DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 48, 40, 14)}));
  const HWND Tools = GetDlgItem(Top, IdTools);
  for (int Id : {301, 302}) {
    TBBUTTON Button;
    Button.idCommand = Id;
    Button.fsState = 0; // disabled
    Button.fsStyle = TBSTYLE_BUTTON;
    SendMessage(Tools, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&Button));
  }
  SetFocus(GetDlgItem(Top, IdFirst));
  ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";
  Type(XK_Tab);
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == GetDlgItem(Top, IDOK); }))
      << "Tab stopped on control " << GetDlgCtrlID(GetFocus());
  SendMessage(Tools, TB_ENABLEBUTTON, 302, 1);
  Type(XK_Tab, {XK_Shift_L});
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Tools; }))
      << "Shift+Tab stopped on control " << GetDlgCtrlID(GetFocus());
  DestroyWindow(Top);
}

// Every kind of control that takes the focus shows it: Tab goes round a
// dialog of one of each kind, and each control's pixels change when it
// takes the focus. Each is kept as a screenshot.
TEST_F(X11FieldKeys, EveryKindOfControlShowsTheFocus) {
  struct Kind {
    const char *Name;
    DialogItemTemplate Item;
  };
  const std::vector<Kind> Kinds = {
      {"push button", DialogItem(401, "Button", "Push", BS_PUSHBUTTON | WS_TABSTOP, 6, 6, 50, 14)},
      {"check box", DialogItem(402, "Button", "Check", BS_AUTOCHECKBOX | WS_TABSTOP, 6, 24, 50, 10)},
      {"radio button", DialogItem(403, "Button", "Radio", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP,
                                  6, 38, 50, 10)},
      {"field", DialogItem(404, "Edit", "text", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_GROUP,
                           6, 52, 60, 12)},
      {"list", DialogItem(405, "ListBox", "", WS_BORDER | WS_TABSTOP | LBS_NOTIFY, 6, 68, 60, 30)},
      {"drop-down list",
       DialogItem(406, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 6, 102, 60, 60)},
      {"editable combo box",
       DialogItem(407, "ComboBox", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 6, 120, 60, 60)},
      {"slider (scroll bar)",
       DialogItem(408, "ScrollBar", "", SBS_HORZ | WS_TABSTOP, 80, 6, 90, 10)},
      {"slider (trackbar)",
       DialogItem(409, "msctls_trackbar32", "", TBS_HORZ | WS_TABSTOP, 80, 20, 90, 16)},
      {"sheet tabs", DialogItem(410, "SysTabControl32", "", WS_TABSTOP, 80, 40, 90, 30)},
      {"button box", DialogItem(411, "ToolbarWindow32", "", WS_TABSTOP, 80, 74, 60, 16)},
      {"grid", DialogItem(412, "GXWND", "Custom1", WS_TABSTOP | WS_BORDER, 80, 94, 90, 40)},
  };
  std::vector<DialogItemTemplate> Items;
  for (const Kind &K : Kinds)
    Items.push_back(K.Item);
  const HWND Top = OpenDialog(FieldsDialog("Focus Marks", 180, 140, Items));
  for (const char *Line : {"one", "two"})
    SendDlgItemMessage(Top, 405, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Line));
  for (int Combo : {406, 407}) {
    SendDlgItemMessage(Top, Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("10"));
    SendDlgItemMessage(Top, Combo, CB_SETCURSEL, 0, 0);
  }
  SendDlgItemMessage(Top, 408, SBM_SETRANGE, 0, 10);
  SendDlgItemMessage(Top, 409, TBM_SETRANGE, 1, MAKELPARAM(0, 10));
  for (const char *Page : {"One", "Two"}) {
    TCITEM Tab;
    Tab.mask = TCIF_TEXT;
    Tab.pszText = const_cast<char *>(Page);
    SendDlgItemMessage(Top, 410, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&Tab));
  }
  for (int Id : {301, 302}) {
    TBBUTTON Button;
    Button.idCommand = Id;
    Button.fsState = TBSTATE_ENABLED;
    Button.fsStyle = TBSTYLE_BUTTON;
    SendDlgItemMessage(Top, 411, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&Button));
  }
  m_grid = std::make_unique<grid::StoredGridWnd>();
  ASSERT_TRUE(m_grid->SubclassDlgItem(412, Top));
  m_grid->Initialize();
  m_grid->SetRowCount(2);
  m_grid->SetColCount(2);
  // The focus starts on the grid's last cell: Tab takes it on to the
  // first control.
  ASSERT_TRUE(m_grid->SetCurrentCell(2, 2));
  SetFocus(GetDlgItem(Top, 412));
  ASSERT_TRUE(Focused(Top)) << "the dialog did not get the X input focus";
  const ::Window Shown = displaytest::WindowTitled(m_peer, "Focus Marks");
  auto Picture = [&] {
    PumpPending();
    XSync(m_peer, False);
    return displaytest::WindowPicture(m_peer, Shown);
  };
  // The pixels of Control's rectangle in Shot that differ from Before's.
  auto Changed = [&](const gdi::Surface &Before, const gdi::Surface &Shot, HWND Control) {
    RECT Window, R;
    GetWindowRect(Top, &Window);
    GetWindowRect(Control, &R);
    int Count = 0;
    for (int Y = R.top; Y < R.bottom; ++Y)
      for (int X = R.left; X < R.right; ++X)
        Count += Before.Pixel(X - Window.left, Y - Window.top) !=
                 Shot.Pixel(X - Window.left, Y - Window.top);
    return Count;
  };
  std::optional<gdi::Surface> Before;
  ASSERT_TRUE(PumpUntil([&] { return (Before = Picture()).has_value(); }));
  for (const Kind &K : Kinds) {
    SCOPED_TRACE(K.Name);
    const HWND Control = GetDlgItem(Top, K.Item.Id);
    Type(XK_Tab);
    ASSERT_TRUE(PumpUntil([&] {
      return GetFocus() == Control || (GetFocus() && GetParent(GetFocus()) == Control);
    })) << "Tab did not reach it";
    std::optional<gdi::Surface> After;
    const bool Seen = PumpUntil([&] {
      After = Picture();
      return After && Changed(*Before, *After, Control) > 0;
    });
    EXPECT_TRUE(Seen) << "its focus does not show";
    if (After) {
      std::string Name = std::string("platform-focus-") + K.Name;
      for (char &C : Name)
        if (!std::isalnum(static_cast<unsigned char>(C)))
          C = '-';
      std::string Error;
      EXPECT_TRUE(displaytest::SaveScreenshot(*After, Name, &Error)) << Error;
      Before = After;
    }
  }
  DestroyWindow(Top);
}

} // namespace field_keys_test
} // namespace
