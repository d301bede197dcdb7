// Where the keyboard goes when a window in front goes away: a sweep over
// every road by which a top-level window that holds the focus is hidden or
// destroyed (a modal dialog's end, a modeless dialog's EndDialog,
// DestroyWindow and ShowWindow, message boxes, property sheets, the file
// dialog, a plain pop-up window) and by which a menu or a drop-down list
// closes. After each, the main window (a plain window, no dialog) is active
// and its child that had the focus has it again, so that keys typed over it
// reach that child without a click.
#include "WinTestSupport.h"

#include "platform/afx/PropertySheet.h"
#include "platform/win/CommonDialogs.h"

using namespace wintest;

namespace focusreturn {

constexpr int IdField = 301, IdClose = 302, IdPageField = 311, PageTemplateId = 120;

// How a test dialog's Close button closes it.
enum class CloseBy { EndDialog, DestroyWindow, Hide };

CloseBy g_closeBy = CloseBy::EndDialog;

DialogTemplate SmallDialog(const char *Caption, DWORD Style) {
  DialogTemplate T;
  T.Caption = Caption;
  T.Style = WS_POPUP | WS_CAPTION | DS_SETFONT | Style;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = 160;
  T.Cy = 60;
  T.Items = {
      DialogItem(IdField, "Edit", "", WS_BORDER | WS_TABSTOP, 5, 5, 100, 12),
      DialogItem(IdClose, "Button", "Close", BS_PUSHBUTTON | WS_TABSTOP, 105, 40, 50, 14),
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 50, 40, 50, 14),
  };
  return T;
}

intptr_t SmallDialogProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_INITDIALOG)
    return 1;
  if (Message != WM_COMMAND || HIWORD(WParam) != BN_CLICKED)
    return 0;
  if (LOWORD(WParam) != IdClose && LOWORD(WParam) != IDCANCEL)
    return 0;
  switch (g_closeBy) {
  case CloseBy::EndDialog:
    EndDialog(Dialog, LOWORD(WParam));
    break;
  case CloseBy::DestroyWindow:
    DestroyWindow(Dialog);
    break;
  case CloseBy::Hide:
    ShowWindow(Dialog, SW_HIDE);
    break;
  }
  return 1;
}

class SmallPage : public afx::CPropertyPage {
public:
  explicit SmallPage(HINSTANCE Module) : CPropertyPage(PageTemplateId, Module) {}
};

class FocusReturnTest : public WinTest {
public:
  using WinTest::Session;

  void SetUp() override {
    WinTest::SetUp();
    g_closeBy = CloseBy::EndDialog;
    SetCommonDialogScript({});
    ResourceTable Table;
    DialogTemplate Page = SmallDialog("Page", 0);
    Page.Items.resize(1);
    Page.Items[0].Id = IdPageField;
    Table.Dialogs[PageTemplateId] = Page;
    Module = RegisterResources("focus_return_test", std::move(Table));
    // The main window: a plain window, not a dialog, with a bar and a work
    // area, the work area holding the keyboard (not the first child).
    Main = Make("Main", nullptr, 0, {100, 100, 700, 500});
    Bar = Make("Bar", Main, 1, {0, 0, 600, 30});
    Work = Make("Work", Main, 2, {0, 30, 600, 400});
    SetFocus(Work);
    PumpPending();
  }

  // A modeless dialog owned by Owner, shown, its field holding the focus.
  HWND Modeless(HWND Owner, const char *Caption = "Modeless") {
    DialogTemplate T = SmallDialog(Caption, WS_VISIBLE);
    HWND Dialog = CreateDialogIndirectParam(nullptr, &T, Owner, SmallDialogProc, 0);
    EXPECT_TRUE(Dialog);
    PumpPending();
    EXPECT_EQ(GetFocus(), GetDlgItem(Dialog, IdField)) << Caption << " opens without the keyboard";
    return Dialog;
  }

  // A modal dialog owned by Main, closed by its handler's Driver.
  void Modal(std::function<void(win::testing::Driver &)> Close) {
    DialogTemplate T = SmallDialog("Modal", 0);
    Session.OnModal([Close](win::testing::Driver &D) {
      EXPECT_EQ(GetFocus(), D.Item(IdField));
      Close(D);
    });
    DialogBoxIndirectParam(nullptr, &T, Main, SmallDialogProc, 0);
  }

  // A plain pop-up window owned by Main (a palette) whose child holds the
  // focus.
  HWND Palette() {
    HWND Window = CreateWindowEx(0, "LoggingWindow", "Palette", WS_POPUP | WS_VISIBLE, 300, 300,
                                 100, 100, Main, 0, nullptr, nullptr);
    Log().Names[Window.Id] = "Palette";
    SetFocus(Make("Palette field", Window, 1, {0, 0, 50, 20}));
    EXPECT_EQ(GetActiveWindow(), Window);
    return Window;
  }

  HINSTANCE Module;
  HWND Main, Bar, Work;
};

// One road: what opens a window in front of Main (or a menu or a list in
// Main) and closes it again, the focus expected afterwards (Work unless
// Expected says otherwise).
struct Road {
  const char *Name;
  std::function<void(FocusReturnTest &)> OpenAndClose;
  std::function<HWND(FocusReturnTest &)> Expected = nullptr;
};

void PrintTo(const Road &R, std::ostream *Out) {
  *Out << R.Name;
}

std::vector<Road> Roads() {
  using T = FocusReturnTest;
  auto ClickClose = [](HWND Dialog) { win::testing::Driver(Dialog).Click(IdClose); };
  return {
      {"a modal dialog ended by its button",
       [](T &t) { t.Modal([](win::testing::Driver &D) { D.Click(IdClose); }); }},
      {"a modal dialog ended by Escape",
       [](T &t) { t.Modal([](win::testing::Driver &D) { D.PressKey(VK_ESCAPE); }); }},
      {"a modeless dialog ended by EndDialog from its button",
       [=](T &t) { ClickClose(t.Modeless(t.Main)); }},
      {"a modeless dialog destroyed from its button",
       [=](T &t) {
         g_closeBy = CloseBy::DestroyWindow;
         ClickClose(t.Modeless(t.Main));
       }},
      {"a modeless dialog hidden from its button",
       [=](T &t) {
         g_closeBy = CloseBy::Hide;
         ClickClose(t.Modeless(t.Main));
       }},
      {"a modeless dialog closed by the window manager's close button",
       [](T &t) {
         g_closeBy = CloseBy::DestroyWindow;
         PostMessage(t.Modeless(t.Main), WM_SYSCOMMAND, SC_CLOSE, 0);
         PumpPending();
       }},
      {"a modeless dialog without an owner ended by its button",
       [=](T &t) { ClickClose(t.Modeless(HWND())); }},
      {"a modeless dialog over a modeless dialog, both ended",
       [=](T &t) {
         HWND First = t.Modeless(t.Main, "First");
         ClickClose(t.Modeless(First, "Second"));
         EXPECT_EQ(GetFocus(), GetDlgItem(First, IdField)) << "the first dialog has it back";
         ClickClose(First);
       }},
      {"a message box answered",
       [](T &t) {
         t.Session.AnswerMessageBox(IDOK);
         MessageBox(t.Main, "Done.", "Information", MB_OK);
       }},
      {"a message box over a modeless dialog, then the dialog ended",
       [=](T &t) {
         HWND Dialog = t.Modeless(t.Main);
         t.Session.AnswerMessageBox(IDOK);
         MessageBox(Dialog, "Done.", "Information", MB_OK);
         EXPECT_EQ(GetFocus(), GetDlgItem(Dialog, IdField)) << "the dialog has it back";
         ClickClose(Dialog);
       }},
      {"a modal property sheet closed by OK",
       [](T &t) {
         SmallPage Page(t.Module);
         afx::CPropertySheet Sheet("Sheet", t.Main);
         Sheet.AddPage(&Page);
         t.Session.OnModal([&](win::testing::Driver &) {
           EXPECT_TRUE(GetFocus() && IsChild(Sheet.m_hWnd, GetFocus()));
           Sheet.PressOK();
         });
         Sheet.DoModal();
       }},
      {"a modeless property sheet destroyed",
       [](T &t) {
         SmallPage Page(t.Module);
         afx::CPropertySheet Sheet("Sheet", t.Main);
         Sheet.AddPage(&Page);
         ASSERT_TRUE(Sheet.Create(t.Main));
         PumpPending();
         EXPECT_TRUE(GetFocus() && IsChild(Sheet.m_hWnd, GetFocus()));
         Sheet.DestroyWindow();
       }},
      {"the file dialog cancelled",
       [](T &t) {
         char File[260] = {};
         OPENFILENAME Request;
         Request.hwndOwner = t.Main;
         Request.lpstrFile = File;
         Request.nMaxFile = sizeof File;
         t.Session.OnModal([](win::testing::Driver &D) { D.Click(IDCANCEL); });
         EXPECT_FALSE(GetOpenFileName(&Request));
       }},
      {"a plain pop-up window destroyed", [](T &t) { DestroyWindow(t.Palette()); }},
      {"a plain pop-up window hidden", [](T &t) { ShowWindow(t.Palette(), SW_HIDE); }},
      {"another window activated, then the main window again",
       [](T &t) {
         t.Palette();
         SetActiveWindow(t.Main);
       }},
      {"a pop-up menu left by Escape",
       [](T &t) {
         HMENU Popup = CreatePopupMenu();
         AppendMenu(Popup, MF_STRING, 40, "&Item");
         t.Session.OnModal([](win::testing::Driver &Loop) {
           PostMessage(Loop.Window(), WM_KEYDOWN, VK_ESCAPE, 1);
         });
         EXPECT_EQ(TrackPopupMenu(Popup, TPM_RETURNCMD, 40, 50, 0, t.Main, nullptr), 0);
         DestroyMenu(Popup);
       }},
      {"a dropped list closed by Escape",
       [](T &t) {
         HWND Combo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                                     10, 40, 80, 100, t.Main, 9, nullptr, nullptr);
         SendMessage(Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
         SetFocus(Combo);
         SendMessage(Combo, CB_SHOWDROPDOWN, 1, 0);
         EXPECT_TRUE(SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0));
         PostMessage(Combo, WM_KEYDOWN, VK_ESCAPE, 1);
         PumpPending();
         EXPECT_FALSE(SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0));
       },
       [](T &t) { return GetDlgItem(t.Main, 9); }},
      {"a modeless dialog ended while the main window was disabled, enabled later",
       [=](T &t) {
         HWND Dialog = t.Modeless(t.Main);
         EnableWindow(t.Main, false);
         ClickClose(Dialog);
         EnableWindow(t.Main, true);
       }},
      {"a modeless dialog ended after the work area went: the main window itself",
       [=](T &t) {
         HWND Dialog = t.Modeless(t.Main);
         DestroyWindow(t.Work);
         ClickClose(Dialog);
       },
       [](T &t) { return t.Main; }},
  };
}

class FocusReturnRoads : public FocusReturnTest, public ::testing::WithParamInterface<Road> {};

TEST_P(FocusReturnRoads, TheMainWindowGetsTheKeyboardBackOnItsFocusedChild) {
  const Road &R = GetParam();
  Watch({WM_SETFOCUS, WM_KEYDOWN});
  R.OpenAndClose(*this);
  PumpPending();
  const HWND Expected = R.Expected ? R.Expected(*this) : Work;
  EXPECT_EQ(GetActiveWindow(), Main);
  EXPECT_EQ(GetFocus(), Expected) << "the focus is on \"" << GetWindowTextString(GetFocus()) << "\""
                                  << (IsWindowVisible(GetFocus()) ? "" : ", hidden");
  if (Expected != Work)
    return;
  // A key typed as the display types it: to the focus, else the active
  // window.
  Entries().clear();
  HWND Target = GetFocus() ? GetFocus() : GetActiveWindow();
  PostMessage(Target, WM_KEYDOWN, 'S', 1);
  PumpPending();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Work KEYDOWN"}));
}

INSTANTIATE_TEST_SUITE_P(Roads, FocusReturnRoads, ::testing::ValuesIn(Roads()),
                         [](const ::testing::TestParamInfo<Road> &Info) {
                           std::string Name;
                           for (const char *C = Info.param.Name; *C; ++C)
                             if (std::isalnum(static_cast<unsigned char>(*C)))
                               Name += *C;
                           return Name.substr(0, 60) + "_" + std::to_string(Info.index);
                         });

} // namespace focusreturn
