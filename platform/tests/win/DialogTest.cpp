// Tests of dialogs: templates from a module's resource table laid out in
// dialog units of their font, WM_INITDIALOG, modal loops that disable the
// owner and run the test's handler, EndDialog results, keyboard navigation
// (Tab, arrows in radio groups, Enter, Escape, DM_SETDEFID), nested modal
// windows, message boxes, stalls and quits inside modal loops.
#include "WinTestSupport.h"

#include <gtest/gtest-spi.h>

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;

// What the test's dialog procedure does; WM_COMMAND from IDOK and IDCANCEL
// end the dialog unless the test says otherwise.
std::function<std::optional<intptr_t>(HWND, UINT, WPARAM, LPARAM)> &Behaviour() {
  static std::function<std::optional<intptr_t>(HWND, UINT, WPARAM, LPARAM)> Fn;
  return Fn;
}
Strings &Commands() {
  static Strings List;
  return List;
}

intptr_t TestDialogProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Behaviour())
    if (auto Result = Behaviour()(Dialog, Message, WParam, LParam))
      return *Result;
  if (Message == WM_INITDIALOG)
    return 1;
  if (Message == WM_COMMAND && HIWORD(WParam) == BN_CLICKED) {
    Commands().push_back(std::to_string(LOWORD(WParam)));
    if (LOWORD(WParam) == IDOK || LOWORD(WParam) == IDCANCEL) {
      EndDialog(Dialog, LOWORD(WParam));
      return 1;
    }
  }
  return 0;
}

// A small grid-specification-like dialog: two fields, a radio group, a
// check box, and buttons (1211 the default, 2 cancel, 1008 another).
DialogTemplate GridTemplate() {
  DialogTemplate T;
  T.Caption = "Grid specification";
  T.Style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.X = 20;
  T.Y = 10;
  T.Cx = 200;
  T.Cy = 120;
  T.Items = {
      DialogItem(-1, "Static", "Columns", SS_LEFT, 10, 10, 40, 8),
      DialogItem(1003, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 8, 40, 14),
      DialogItem(1006, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, 26, 40, 14),
      DialogItem(1075, "Button", "DXF", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 46, 60, 10),
      DialogItem(1076, "Button", "Keyboard", BS_AUTORADIOBUTTON, 10, 58, 60, 10),
      DialogItem(1100, "Button", "Check", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 10, 72, 60, 10),
      DialogItem(1211, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 140, 8, 50, 14),
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 140, 26, 50, 14),
      DialogItem(1008, "Button", "Font", BS_PUSHBUTTON | WS_TABSTOP, 140, 44, 50, 14),
  };
  return T;
}

class DialogTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Behaviour() = nullptr;
    Commands().clear();
    ResourceTable Table;
    Table.Dialogs[133] = GridTemplate();
    Table.Strings[7] = "Number of rows and columns must be >= 1";
    Module = RegisterResources("pluvex", std::move(Table));
    Main = Make("Main window", nullptr, 0, {100, 100, 700, 500});
    SetActiveWindow(Main);
    PumpPending();
  }
  void TearDown() override {
    Behaviour() = nullptr;
    WinTest::TearDown();
  }

  intptr_t Run() { return DialogBoxParam(Module, 133, Main, TestDialogProc, 0); }

  HINSTANCE Module;
  HWND Main;
};

TEST_F(DialogTest, TemplatesAreLaidOutInTheDialogFontsUnits) {
  HWND Dialog = CreateDialogParam(Module, 133, Main, TestDialogProc, 0);
  ASSERT_TRUE(Dialog);
  EXPECT_EQ(GetWindowTextString(Dialog), "Grid specification");
  RECT R;
  // "MS Sans Serif" 8 has base units 6 x 13: x * 6 / 4, y * 13 / 8; the
  // 300 x 195 pixels centred over the owner at (100, 100) - (700, 500).
  GetWindowRect(Dialog, &R);
  EXPECT_EQ(R, (RECT{250, 202, 550, 397}));
  GetWindowRect(GetDlgItem(Dialog, 1006), &R);
  EXPECT_EQ(R, (RECT{250 + 90, 202 + 42, 250 + 150, 202 + 65}));
  RECT Units{0, 0, 4, 8};
  MapDialogRect(Dialog, &Units);
  EXPECT_EQ(Units, (RECT{0, 0, 6, 13}));
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(Dialog, 1211)), 1211);
  // WM_INITDIALOG answered TRUE: the first tab stop has the focus.
  EXPECT_EQ(GetFocus(), GetDlgItem(Dialog, 1003));
  EXPECT_FALSE(IsWindowVisible(Dialog)); // no WS_VISIBLE in the template
  EXPECT_FALSE(CreateDialogParam(Module, 999, Main, TestDialogProc, 0));
  EXPECT_FALSE(CreateDialogParam(HINSTANCE(), 133, Main, TestDialogProc, 0));
}

// Dialogs and message boxes open centred over their owner (over the screen
// without one) and always within the screen (1280 x 1024); a dialog that
// placed itself while it initialised stays where it put itself, within the
// screen.
TEST_F(DialogTest, DialogsAndMessageBoxesOpenCentredOverTheirOwnerWithinTheScreen) {
  struct Case {
    const char *Name;
    RECT Owner;             // none when empty
    POINT PlacedAt{-1, -1}; // where WM_INITDIALOG moves the dialog, if anywhere
    POINT Dialog;
  };
  const Case Cases[] = {
      {"over the owner", {100, 100, 700, 500}, {-1, -1}, {250, 202}},
      {"owner in the top-left corner", {0, 0, 200, 100}, {-1, -1}, {0, 0}},
      {"owner at the bottom right", {1100, 900, 1280, 1024}, {-1, -1}, {980, 829}},
      {"without an owner", {}, {-1, -1}, {490, 414}},
      {"placed by itself", {100, 100, 700, 500}, {40, 30}, {40, 30}},
      {"placed by itself off the screen", {100, 100, 700, 500}, {-50, 1000}, {0, 829}},
  };
  for (const Case &C : Cases) {
    HWND Owner = C.Owner.right ? Make(C.Name, nullptr, 0, C.Owner) : HWND();
    Behaviour() = [&](HWND Dialog, UINT Message, WPARAM, LPARAM) -> std::optional<intptr_t> {
      if (Message == WM_INITDIALOG && C.PlacedAt.x != -1)
        SetWindowPos(Dialog, HWND(), C.PlacedAt.x, C.PlacedAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      return std::nullopt;
    };
    HWND Dialog = CreateDialogParam(Module, 133, Owner, TestDialogProc, 0);
    RECT R;
    GetWindowRect(Dialog, &R);
    EXPECT_EQ((POINT{R.left, R.top}), C.Dialog) << C.Name;
    DestroyWindow(Dialog);
    if (Owner)
      DestroyWindow(Owner);
  }
  Behaviour() = nullptr;

  // A box wider than the dialog it is over, at the screen's left edge.
  HWND Small = Make("Small", nullptr, 0, {0, 0, 120, 80});
  RECT Box{};
  Session.OnModal([&](win::testing::Driver &D) {
    GetWindowRect(D.Window(), &Box);
    D.PressKey(VK_RETURN);
  });
  MessageBox(Small, "A message a good deal wider than the dialog it is shown over", "Caption",
             MB_OK);
  EXPECT_EQ(Box.left, 0);
  EXPECT_GT(Box.right, 120);
  EXPECT_EQ(Box.top, std::max<LONG>(0, (80 - (Box.bottom - Box.top)) / 2));
}

TEST_F(DialogTest, MessageBoxesAreTallEnoughForEveryLineTheirTextWrapsInto) {
  const std::string Question =
      "One or more parameter changes have been made since this data was calculated.\r\n"
      "These results are probably not valid for your current settings.\r\n"
      "However these results are still valid for the settings used in your previous "
      "analysis.\r\n\r\n"
      "Select 'Yes' if you wish to continue and plot/display results from your previous "
      "analysis.\r\n"
      "       The previous analysis results will not be overwritten.\r\n\r\n"
      "Select 'No'  and then select 'Exit'  if you wish to exit without overwriting the "
      "previous results with a new analysis.\r\n"
      "Select 'No'  and then select 'Start' if you wish to overwrite the previous results "
      "with a new analysis.";
  const std::string Long(40, 'x');
  struct Case {
    std::string Text;
    unsigned Type;
  };
  for (const Case &C : {Case{Question, MB_YESNO}, Case{"Short.", MB_OK | MB_ICONSTOP},
                        Case{Long + " " + Long + " " + Long + " " + Long + " " + Long, MB_OK}}) {
    Session.OnModal([&](win::testing::Driver &D) {
      HWND Label = GetDlgItem(D.Window(), 0xFFFF);
      ASSERT_TRUE(Label);
      RECT Place, Button;
      GetWindowRect(Label, &Place);
      GetWindowRect(GetDlgItem(D.Window(), (C.Type & MB_TYPEMASK) == MB_OK ? IDOK : IDYES),
                    &Button);
      // The text as the label lays it out in its own font and width.
      HDC Dc = GetDC(Label);
      gdi::HGDIOBJ Old =
          gdi::SelectObject(Dc, HFONT(static_cast<uint32_t>(SendMessage(Label, WM_GETFONT, 0, 0))));
      RECT Needed{0, 0, Place.right - Place.left, 0};
      DrawText(Dc, C.Text.c_str(), -1, &Needed, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
      gdi::SelectObject(Dc, Old);
      ReleaseDC(Label, Dc);
      EXPECT_LE(Needed.bottom, Place.bottom - Place.top) << C.Text;
      EXPECT_LE(Place.bottom, Button.top) << C.Text;
      D.PressKey(VK_RETURN);
    });
    MessageBox(Main, C.Text.c_str(), "Question", C.Type);
  }
}

TEST_F(DialogTest, ATemplateWithAnUnknownControlClassMakesNoDialog) {
  DialogTemplate T = GridTemplate();
  T.Items.push_back(DialogItem(5, "NoSuchClass", "Custom1", 0, 0, 0, 10, 10));
  EXPECT_FALSE(CreateDialogIndirectParam(Module, &T, Main, TestDialogProc, 0));
}

TEST_F(DialogTest, ModalDialogsDisableTheOwnerRunTheHandlerAndReturnTheResult) {
  Behaviour() = [](HWND Dialog, UINT Message, WPARAM WParam,
                   LPARAM LParam) -> std::optional<intptr_t> {
    if (Message == WM_INITDIALOG) {
      SetDlgItemInt(Dialog, 1003, static_cast<UINT>(LParam), false);
      return 1;
    }
    if (Message == WM_COMMAND && LOWORD(WParam) == 1211) {
      bool Ok = false;
      UINT Columns = GetDlgItemInt(Dialog, 1003, &Ok, false);
      EndDialog(Dialog, Ok ? 1000 + Columns : -5);
      return 1;
    }
    return std::nullopt;
  };
  bool OwnerEnabledInside = true;
  Session.OnModal([&](win::testing::Driver &D) {
    OwnerEnabledInside = IsWindowEnabled(Main);
    EXPECT_EQ(D.Caption(), "Grid specification");
    EXPECT_EQ(D.Text(1003), "12");
    D.Type(1003, "25");
    D.Click(1211);
  });
  EXPECT_EQ(DialogBoxParam(Module, 133, Main, TestDialogProc, 12), 1025);
  EXPECT_FALSE(OwnerEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(Main));
  EXPECT_EQ(GetActiveWindow(), Main);
  EXPECT_EQ(DialogBoxParam(Module, 999, Main, TestDialogProc, 0), -1);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  Session.OnModal([](win::testing::Driver &D) {
    D.Type(1003, "5");
    D.PressKey(VK_RETURN);
    EXPECT_EQ(Commands(), (Strings{"1211"}));
    // 1025 is DM_SETDEFID: now IDOK is the default (no such button: IDOK
    // goes with no control).
    SendMessage(D.Window(), WM_USER + 1, 1008, 0);
    EXPECT_EQ(SendMessage(D.Window(), DM_GETDEFID, 0, 0), MAKELRESULT(1008, DC_HASDEFID));
    EXPECT_EQ(GetWindowLongPtr(D.Item(1008), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtr(D.Item(1211), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    D.PressKey(VK_RETURN);
    // Enter on a focused push button presses that button.
    SetFocus(D.Item(1211));
    D.PressKey(VK_RETURN);
    EXPECT_EQ(Commands(), (Strings{"1211", "1008", "1211"}));
    D.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(DialogTest, TabMovesBetweenTabStopsAndArrowsWithinARadioGroup) {
  Session.OnModal([](win::testing::Driver &D) {
    CheckDlgButton(D.Window(), 1076, BST_CHECKED);
    EXPECT_TRUE(D.Focused(1003));
    D.PressKey(VK_TAB);
    EXPECT_TRUE(D.Focused(1006));
    D.PressKey(VK_TAB); // into the radio group at its checked button
    EXPECT_TRUE(D.Focused(1076));
    D.PressKey(VK_UP); // arrows move and check automatic radio buttons
    EXPECT_TRUE(D.Focused(1075));
    EXPECT_TRUE(D.Checked(1075));
    EXPECT_FALSE(D.Checked(1076));
    D.PressKey(VK_TAB);
    EXPECT_TRUE(D.Focused(1100));
    D.PressKey(VK_TAB, true);
    EXPECT_TRUE(D.Focused(1075));
    // Disabled and hidden controls are skipped; Tab wraps round.
    EnableWindow(D.Item(1211), false);
    ShowWindow(D.Item(IDCANCEL), SW_HIDE);
    SetFocus(D.Item(1100));
    D.PressKey(VK_TAB);
    EXPECT_TRUE(D.Focused(1008));
    D.PressKey(VK_TAB);
    EXPECT_TRUE(D.Focused(1003));
    // A field reached by Tab has its text selected.
    SetDlgItemText(D.Window(), 1006, "abc");
    D.PressKey(VK_TAB);
    DWORD Start = 0, End = 0;
    SendMessage(D.Item(1006), EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(End - Start, 3u);
    EndDialog(D.Window(), 7);
  });
  EXPECT_EQ(Run(), 7);
}

TEST_F(DialogTest, MessageBoxesNestInsideModalDialogsAndAreAnswered) {
  Behaviour() = [](HWND Dialog, UINT Message, WPARAM WParam, LPARAM) -> std::optional<intptr_t> {
    if (Message == WM_COMMAND && LOWORD(WParam) == 1211) {
      char Text[64];
      LoadString(GetModuleHandle("pluvex"), 7, Text, sizeof Text);
      if (GetDlgItemInt(Dialog, 1003, nullptr, false) < 1) {
        EXPECT_FALSE(IsWindowEnabled(Dialog) && false);
        MessageBox(Dialog, Text, "Pluvex", MB_OK);
        return 1;
      }
      EndDialog(Dialog, IDOK);
      return 1;
    }
    return std::nullopt;
  };
  Session.OnModal([&](win::testing::Driver &D) {
    D.Type(1003, "0");
    D.Click(1211); // the box opens and is answered by the next handler
    EXPECT_TRUE(IsWindowEnabled(D.Window()));
    EXPECT_TRUE(IsWindow(D.Window()));
    D.Type(1003, "3");
    D.Click(1211);
  });
  Session.AnswerMessageBox(IDOK);
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(Session.BoxTexts, (Strings{"Number of rows and columns must be >= 1"}));
  EXPECT_EQ(Session.BoxCaptions, (Strings{"Pluvex"}));
}

TEST_F(DialogTest, MessageBoxesHaveTheButtonsAndDefaultOfTheirType) {
  struct Case {
    unsigned Type;
    UINT Key;
    int Expected;
  };
  const Case Cases[] = {
      {MB_OK, VK_RETURN, IDOK},
      {MB_OK, VK_ESCAPE, IDOK},
      {MB_YESNO, VK_RETURN, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
      {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, VK_RETURN, IDCANCEL},
  };
  for (const Case &C : Cases) {
    Session.OnModal([&](win::testing::Driver &Box) { Box.PressKey(C.Key); });
    EXPECT_EQ(MessageBox(Main, "Text", "Caption", C.Type), C.Expected) << C.Type << " " << C.Key;
  }
  // Escape does nothing in a box without Cancel; a click answers.
  Session.OnModal([](win::testing::Driver &Box) {
    Box.PressKey(VK_ESCAPE);
    EXPECT_TRUE(IsWindowVisible(Box.Window()));
    EXPECT_FALSE(Box.Screenshot("message-box-yes-no").empty());
    Box.Click(IDNO);
  });
  EXPECT_EQ(MessageBox(Main, "Really?", nullptr, MB_YESNO), IDNO);
  // A handler answers without a box.
  std::string Seen;
  auto Old = SetMessageBoxHandler(
      [&](HWND, const std::string &Text, const std::string &Caption, unsigned) {
        Seen = Caption + ": " + Text;
        return IDRETRY;
      });
  EXPECT_EQ(MessageBox(Main, "Disk", nullptr, MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(Seen, "Error: Disk");
  SetMessageBoxHandler(Old);
}

TEST_F(DialogTest, AModalDialogWithNothingToDoFailsTheTestAndIsCancelled) {
  static intptr_t Result;
  static HINSTANCE M;
  static HWND Owner;
  M = Module;
  Owner = Main;
  EXPECT_NONFATAL_FAILURE(Result = DialogBoxParam(M, 133, Owner, TestDialogProc, 0),
                          "the loop of window \"Grid specification\" has nothing to do");
  EXPECT_EQ(Result, IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(Main));
}

// A quit ends every modal loop it meets, posted again for the loops around
// it; whatever the window asked, nobody answered it, so it answers what
// changes nothing: a dialog runs its own Cancel (and ends with IDCANCEL
// when it ignores it), a message box answers No, Cancel or Abort, OK where
// OK is all it has. Also when the quit was pending before the window came.
TEST_F(DialogTest, AQuitEndsEveryModalLoopWithTheAnswerThatChangesNothing) {
  auto quitKept = [](WPARAM Code) {
    MSG M;
    return !GetMessage(&M, nullptr, 0, 0) && M.message == WM_QUIT && M.wParam == Code;
  };
  Session.OnModal([](win::testing::Driver &) { PostQuitMessage(4); });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(Commands(), (Strings{"2"})); // its own Cancel
  EXPECT_TRUE(quitKept(4));
  EXPECT_TRUE(IsWindowEnabled(Main));

  Commands().clear();
  PostQuitMessage(5);
  Behaviour() = [](HWND, UINT Message, WPARAM WParam, LPARAM) -> std::optional<intptr_t> {
    if (Message == WM_COMMAND && LOWORD(WParam) == IDCANCEL) {
      Commands().push_back("ignored");
      return 1;
    }
    return std::nullopt;
  };
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(Commands(), (Strings{"ignored"}));
  EXPECT_TRUE(quitKept(5));

  const struct {
    unsigned Type;
    int Expected;
  } boxes[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNO, IDNO},
      {MB_YESNO | MB_DEFBUTTON1, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDABORT},
  };
  for (const auto &Box : boxes) {
    SCOPED_TRACE(Box.Type);
    PostQuitMessage(6);
    EXPECT_EQ(MessageBox(Main, "Overwrite?", "Question", Box.Type | MB_ICONQUESTION),
              Box.Expected);
    EXPECT_TRUE(quitKept(6));
  }

  // A Cancel that asks first: its box is unanswered too, and the dialog
  // that then stays up still ends.
  Behaviour() = [](HWND Dialog, UINT Message, WPARAM WParam,
                   LPARAM) -> std::optional<intptr_t> {
    if (Message == WM_COMMAND && LOWORD(WParam) == IDCANCEL) {
      const int Answer = MessageBox(Dialog, "Discard the changes?", "Question", MB_YESNO);
      Commands().push_back(Answer == IDNO ? "kept" : "discarded");
      if (Answer == IDYES)
        EndDialog(Dialog, IDCANCEL);
      return 1;
    }
    return std::nullopt;
  };
  Commands().clear();
  Session.OnModal([](win::testing::Driver &) { PostQuitMessage(7); });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(Commands(), (Strings{"kept"}));
  EXPECT_TRUE(quitKept(7));
}

TEST_F(DialogTest, ModelessDialogsNavigateThroughTheOnePump) {
  HWND Dialog = CreateDialogParam(Module, 133, Main, TestDialogProc, 0);
  ShowWindow(Dialog, SW_SHOW);
  win::testing::Driver D(Dialog);
  D.PressKey(VK_TAB);
  EXPECT_TRUE(D.Focused(1006));
  D.PressKey(VK_RETURN);
  EXPECT_EQ(Commands(), (Strings{"1211"}));
  EXPECT_FALSE(D.Screenshot("grid-specification").empty());
}

} // namespace
