// Letter shortcuts ("&" mnemonics) of buttons, labels and message-box
// buttons; where the focus goes when a dialog opens on a radio group, when
// it is active or enabled again, and after a value fails to convert behind a
// real message box.
#include "WinTestSupport.h"

#include "platform/afx/Dialog.h"

using namespace wintest;

namespace {

constexpr int IdName = 201, IdApply = 202, IdCheck = 203, IdFirstRadio = 204, IdSecondRadio = 205;

DialogTemplate ShortcutDialog() {
  DialogTemplate T;
  T.Caption = "Shortcuts";
  T.Style = WS_POPUP | WS_CAPTION | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = 200;
  T.Cy = 120;
  T.Items = {
      DialogItem(-1, "Static", "&Name:", 0, 5, 5, 40, 10),
      DialogItem(IdName, "Edit", "", WS_BORDER | WS_TABSTOP, 50, 5, 100, 12),
      DialogItem(IdCheck, "Button", "&Keep", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 25, 80, 12),
      DialogItem(IdFirstRadio, "Button", "&Left", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 40,
                 80, 12),
      DialogItem(IdSecondRadio, "Button", "&Right", BS_AUTORADIOBUTTON, 5, 55, 80, 12),
      DialogItem(-1, "Static", "Fish && &Chips", SS_NOPREFIX | WS_GROUP, 5, 70, 80, 10),
      DialogItem(IdApply, "Button", "&Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 90, 95, 50,
                 14),
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 145, 95, 50, 14),
  };
  return T;
}

std::vector<int> g_clicked;

intptr_t ShortcutProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_INITDIALOG) {
    CheckRadioButton(Dialog, IdFirstRadio, IdSecondRadio, IdSecondRadio);
    return 1;
  }
  if (Message == WM_COMMAND && HIWORD(WParam) == BN_CLICKED) {
    g_clicked.push_back(LOWORD(WParam));
    if (LOWORD(WParam) == IDCANCEL)
      EndDialog(Dialog, IDCANCEL);
    return 1;
  }
  return 0;
}

class KeyboardAndFocusTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    g_clicked.clear();
  }
  intptr_t Run(std::function<void(win::testing::Driver &)> Handler) {
    DialogTemplate T = ShortcutDialog();
    Session.OnModal(std::move(Handler));
    return DialogBoxIndirectParam(nullptr, &T, nullptr, ShortcutProc, 0);
  }
  // A letter typed with Alt held, as the display delivers it.
  static void AltKey(HWND Dialog, UINT Key) {
    HWND Focus = GetFocus();
    SetKeyState(static_cast<int>(VK_MENU), true);
    PostMessage(Focus ? Focus : Dialog, WM_SYSKEYDOWN, Key, 1);
    PostMessage(Focus ? Focus : Dialog, WM_SYSKEYUP, Key, 1);
    PumpPending();
    SetKeyState(static_cast<int>(VK_MENU), false);
  }
};

TEST_F(KeyboardAndFocusTest, DialogOpensWithFocusOnItsCheckedRadioButton) {
  // The first tab stop is the name field; with the radio group first the
  // focus goes to the button that OnInitDialog checked.
  DialogTemplate T = ShortcutDialog();
  std::rotate(T.Items.begin(), T.Items.begin() + 3, T.Items.begin() + 5);
  Session.OnModal([](win::testing::Driver &D) {
    EXPECT_TRUE(D.Focused(IdSecondRadio));
    D.Click(IDCANCEL);
  });
  DialogBoxIndirectParam(nullptr, &T, nullptr, ShortcutProc, 0);
}

TEST_F(KeyboardAndFocusTest, LetterShortcutsActOnTheirControls) {
  Run([](win::testing::Driver &D) {
    HWND Dialog = D.Window();
    D.PressKey(VK_TAB); // from the name field on: buttons take no characters
    D.PressKey('A');
    EXPECT_EQ(g_clicked, std::vector<int>{IdApply});
    D.PressKey('K');
    EXPECT_TRUE(D.Checked(IdCheck));
    EXPECT_TRUE(D.Focused(IdCheck));
    D.PressKey('L');
    EXPECT_TRUE(D.Checked(IdFirstRadio));
    EXPECT_FALSE(D.Checked(IdSecondRadio));
    // A label passes its shortcut on to the control after it.
    D.PressKey('N');
    EXPECT_TRUE(D.Focused(IdName));
    // In a field letters are text; with Alt they are shortcuts.
    D.PressKey('R');
    EXPECT_EQ(D.Text(IdName), "r");
    AltKey(Dialog, 'R');
    EXPECT_TRUE(D.Checked(IdSecondRadio));
    // Without a prefix (SS_NOPREFIX, or "&&") nothing is a shortcut.
    AltKey(Dialog, 'C');
    EXPECT_TRUE(D.Focused(IdSecondRadio));
    D.Click(IDCANCEL);
  });
  EXPECT_EQ(g_clicked, (std::vector<int>{IdApply, IdCheck, IdFirstRadio, IdSecondRadio, IDCANCEL}));
}

// Where several controls mark one letter, the letter goes round them and
// presses none: a check box keeps its state, a push button is not clicked,
// a radio button stays unchecked, a label hands on to its field.
TEST_F(KeyboardAndFocusTest, ASharedLetterMovesBetweenItsControlsAndPressesNothing) {
  constexpr int IdShow = 301, IdSize = 302, IdStart = 303, IdSide = 304, IdOther = 305;
  DialogTemplate T;
  T.Caption = "Shared";
  T.Style = WS_POPUP | WS_CAPTION | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = 200;
  T.Cy = 120;
  T.Items = {
      DialogItem(IdShow, "Button", "&Show in All", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 5, 80, 12),
      DialogItem(-1, "Static", "&Size (%)", 0, 5, 20, 40, 10),
      DialogItem(IdSize, "Edit", "5", WS_BORDER | WS_TABSTOP, 50, 20, 60, 12),
      DialogItem(IdStart, "Button", "&Start", BS_PUSHBUTTON | WS_TABSTOP, 5, 40, 50, 14),
      DialogItem(IdOther, "Button", "&Other", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 60, 80,
                 12),
      DialogItem(IdSide, "Button", "&Side", BS_AUTORADIOBUTTON, 5, 75, 80, 12),
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 145, 95, 50,
                 14),
  };
  Session.OnModal([&](win::testing::Driver &D) {
    HWND Dialog = D.Window();
    CheckDlgButton(Dialog, IdOther, BST_CHECKED);
    SetFocus(D.Item(IDCANCEL));
    g_clicked.clear();
    // Alt+S from Cancel goes round all four, twice over.
    for (int Round = 0; Round < 2; ++Round)
      for (int Expected : {IdShow, IdSize, IdStart, IdSide}) {
        AltKey(Dialog, 'S');
        EXPECT_TRUE(D.Focused(Expected)) << "round " << Round << ", control " << Expected;
      }
    EXPECT_FALSE(D.Checked(IdShow));
    EXPECT_FALSE(D.Checked(IdSide));
    EXPECT_TRUE(D.Checked(IdOther));
    EXPECT_EQ(D.Text(IdSize), "5");
    // The plain letter at a button does the same.
    D.PressKey('S');
    EXPECT_TRUE(D.Focused(IdShow));
    EXPECT_FALSE(D.Checked(IdShow));
    EXPECT_TRUE(g_clicked.empty());
    // A letter of one control alone still presses it.
    AltKey(Dialog, 'O');
    EXPECT_TRUE(D.Checked(IdOther));
    EXPECT_EQ(g_clicked, std::vector<int>{IdOther});
    D.Click(IDCANCEL);
  });
  DialogBoxIndirectParam(nullptr, &T, nullptr, ShortcutProc, 0);
}

TEST_F(KeyboardAndFocusTest, MessageBoxAnswersToYAndN) {
  struct Case {
    UINT Key;
    int Result;
  };
  for (const Case &C : {Case{'Y', IDYES}, Case{'N', IDNO}}) {
    Session.OnModal([&](win::testing::Driver &Box) { Box.PressKey(C.Key); });
    EXPECT_EQ(MessageBox(nullptr, "Save the changes?", "Site", MB_YESNOCANCEL), C.Result);
  }
}

class CNumberDlg : public afx::CDialog {
public:
  explicit CNumberDlg(HINSTANCE Module) : CDialog(310, nullptr, Module) {}
  int m_count = 3;
  std::string m_title = "Site";

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override {
    afx::DDX_Text(pDX, 1259, m_title);
    afx::DDX_Text(pDX, 1003, m_count);
  }
};

// A modeless dialog whose Apply button has the focus gets it back on Apply
// after another window was active and after it was disabled (while a box
// over it was up) and enabled again.
TEST_F(KeyboardAndFocusTest, ADialogGivesTheFocusBackToTheControlThatHadIt) {
  DialogTemplate T = ShortcutDialog();
  struct Case {
    const char *Name;
    std::function<void(HWND Dialog, HWND Other)> Away, Back;
  };
  const Case Cases[] = {
      {"another window active", [](HWND, HWND Other) { SetActiveWindow(Other); },
       [](HWND Dialog, HWND) { SetActiveWindow(Dialog); }},
      {"disabled and enabled", [](HWND Dialog, HWND) { EnableWindow(Dialog, false); },
       [](HWND Dialog, HWND) { EnableWindow(Dialog, true); }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    HWND Dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, ShortcutProc, 0);
    HWND Other = CreateDialogIndirectParam(nullptr, &T, nullptr, ShortcutProc, 0);
    ShowWindow(Dialog, SW_SHOW);
    SetFocus(GetDlgItem(Dialog, IdApply));
    C.Away(Dialog, Other);
    C.Back(Dialog, Other);
    EXPECT_EQ(GetFocus(), GetDlgItem(Dialog, IdApply));
    DestroyWindow(Other);
    DestroyWindow(Dialog);
  }
}

// How a dialog opens, whatever its initialisation did before it shows: the
// focus on a shown, enabled control, a field's text selected whole. A
// field that OnInitDialog hid (its group does not apply) takes no Tab, no
// shortcut and no SetFocus; a field given the focus before its text (as a
// sheet's page is filled after it took the focus) shows it selected.
TEST_F(KeyboardAndFocusTest, ADialogOpensOnAShownControlWithItsFieldsTextSelected) {
  static std::function<void(HWND)> Init;
  auto Proc = [](HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) -> intptr_t {
    if (Message == WM_INITDIALOG && Init)
      Init(Dialog);
    return ShortcutProc(Dialog, Message, WParam, LParam);
  };
  struct Case {
    const char *Name;
    std::function<void(HWND)> Init;        // in WM_INITDIALOG
    std::function<void(HWND)> BeforeShown; // a modeless dialog's, before it shows
    int Focused;
    const char *Text;
  };
  const Case Cases[] = {
      {"its first field filled", [](HWND D) { SetDlgItemText(D, IdName, "Mill"); }, nullptr, IdName,
       "Mill"},
      {"its first field hidden", [](HWND D) { ShowWindow(GetDlgItem(D, IdName), SW_HIDE); },
       nullptr, IdCheck, ""},
      {"filled after the focus", nullptr,
       [](HWND D) {
         SetFocus(GetDlgItem(D, IdName));
         SetDlgItemText(D, IdName, "Mill");
       },
       IdName, "Mill"},
      {"hidden after the focus", nullptr,
       [](HWND D) {
         SetFocus(GetDlgItem(D, IdName));
         ShowWindow(GetDlgItem(D, IdName), SW_HIDE);
       },
       IdCheck, ""},
  };
  DialogTemplate T = ShortcutDialog();
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    Init = C.Init;
    HWND Dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, Proc, 0);
    ASSERT_TRUE(Dialog);
    if (C.BeforeShown)
      C.BeforeShown(Dialog);
    ShowWindow(Dialog, SW_SHOW);
    win::testing::Driver D(Dialog);
    EXPECT_TRUE(D.Focused(C.Focused));
    DWORD From = 9, To = 9;
    SendMessage(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&From),
                reinterpret_cast<LPARAM>(&To));
    if (*C.Text) {
      EXPECT_EQ(std::make_pair(From, To), std::make_pair(DWORD(0), DWORD(4))) << "its text";
    }
    if (!IsWindowVisible(GetDlgItem(Dialog, IdName))) {
      for (int Tab = 0; Tab < 6; ++Tab) {
        D.PressKey(VK_TAB);
        EXPECT_FALSE(D.Focused(IdName)) << "Tab " << Tab;
      }
      D.PressKey('N'); // the label before it marks the letter
      EXPECT_FALSE(D.Focused(IdName)) << "its label's letter";
      SetFocus(GetDlgItem(Dialog, IdName));
      EXPECT_FALSE(D.Focused(IdName)) << "SetFocus";
    }
    DestroyWindow(Dialog);
  }
  Init = nullptr;
}

TEST_F(KeyboardAndFocusTest, FocusReturnsToTheFieldThatFailedAfterTheRealBox) {
  DialogTemplate T;
  T.Caption = "Count";
  T.Style = WS_POPUP | WS_CAPTION | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = 120;
  T.Cy = 70;
  T.Items = {
      DialogItem(1259, "Edit", "", WS_BORDER | WS_TABSTOP, 5, 5, 100, 12),
      DialogItem(1003, "Edit", "", WS_BORDER | WS_TABSTOP, 5, 20, 100, 12),
      DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 50, 50, 14),
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 60, 50, 50, 14),
  };
  ResourceTable Table;
  Table.Dialogs[310] = T;
  CNumberDlg Dlg(RegisterResources("focus-sample", std::move(Table)));
  Session.OnModal([&](win::testing::Driver &D) {
    D.Type(1003, "12x");
    Session.AnswerMessageBox(IDOK);
    D.Click(IDOK);
    EXPECT_TRUE(D.Focused(1003));
    D.Click(IDCANCEL);
  });
  EXPECT_EQ(Dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Session.BoxTexts, std::vector<std::string>{"Please enter an integer."});
}

} // namespace

namespace {

// The box shows the picture its type asks for, in that picture's colour,
// and none without an icon flag.
TEST_F(KeyboardAndFocusTest, MessageBoxesShowTheirIcon) {
  struct Case {
    unsigned Type;
    const char *Kind;
    COLORREF Colour; // a colour only that picture has
  };
  const Case Cases[] = {
      {MB_ICONINFORMATION, "information", gdi::RGB(0, 70, 200)},
      {MB_ICONQUESTION, "question", gdi::RGB(0, 70, 200)},
      {MB_ICONWARNING, "warning", gdi::RGB(255, 220, 0)},
      {MB_ICONERROR, "error", gdi::RGB(200, 0, 0)},
      {0, nullptr, 0},
  };
  for (const Case &C : Cases) {
    Session.OnModal([&](win::testing::Driver &Box) {
      HWND Icon = GetDlgItem(Box.Window(), 20);
      if (!C.Kind) {
        EXPECT_FALSE(Icon);
        Box.Click(IDOK);
        return;
      }
      ASSERT_TRUE(Icon) << C.Kind;
      EXPECT_EQ(GetWindowTextString(Icon), C.Kind);
      Box.Screenshot(std::string("message-box-icon-") + C.Kind);
      POINT Origin;
      auto Pixels = GetWindowSurface(Icon, &Origin);
      int Coloured = 0;
      for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
          Coloured += Pixels->Pixel(Origin.x + X, Origin.y + Y) == C.Colour;
      EXPECT_GT(Coloured, 200) << C.Kind;
      // The text stands right of the icon.
      RECT IconRect, TextRect;
      GetWindowRect(Icon, &IconRect);
      GetWindowRect(GetDlgItem(Box.Window(), 0xFFFF), &TextRect);
      EXPECT_GE(TextRect.left, IconRect.right) << C.Kind;
      Box.Click(IDOK);
    });
    MessageBox(nullptr, "The grid has no cells.", "Site", MB_OK | C.Type);
  }
}

} // namespace
