// Captions measured as the standard controls lay them out (labels wrapped
// or not, a path shortened at its start, the room beside a check box, a
// group box's title, a push button's face, a drop-down list's field),
// controls placed over one another or past the edge, picture buttons that
// lack their picture, and the common dialogs checked as a user sees them.
#include "WinTestSupport.h"

#include "platform/afx/BitmapButton.h"
#include "platform/os/Os.h"
#include "platform/win/CommonControls.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/DialogCheck.h"
#include "platform/win/PrintDialogs.h"

#include <cstring>
#include <filesystem>

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;
using win::testing::Driver;

intptr_t QuietProc(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

class DialogCheckTest : public WinTest {
protected:
  // Control 100 alone in an "MS Sans Serif" 8 dialog (base units 6 x 13).
  HWND Control(const char *Class, const std::string &Text, DWORD Style, int Cx, int Cy) {
    Dialog = OpenTestDialog("Check", 200, 100, {DialogItem(100, Class, Text, Style, 4, 4, Cx, Cy)},
                            QuietProc);
    return GetDlgItem(Dialog, 100);
  }
  HWND Dialog;
};

TEST_F(DialogCheckTest, CaptionsAreMeasuredAsTheirControlsLayThemOut) {
  struct Case {
    const char *Class;
    const char *Text;
    DWORD Style;
    int Cx, Cy; // dialog units
    Strings Lines;
    bool Fits;
    RECT Box; // pixels
  };
  const Case Cases[] = {
      // A label wraps at blanks: two lines do not fit a one-line label.
      {"Static",
       "&Number of Rod Points",
       SS_RIGHT,
       60,
       9,
       {"Number of Rod", "Points"},
       false,
       {0, 0, 90, 15}},
      {"Static",
       "&Number of Rod Points",
       SS_LEFT,
       80,
       9,
       {"Number of Rod Points"},
       true,
       {0, 0, 120, 15}},
      // Without wrapping it is too wide.
      {"Static",
       "Number of Rod Points",
       SS_LEFTNOWORDWRAP,
       60,
       9,
       {"Number of Rod Points"},
       false,
       {0, 0, 90, 15}},
      {"Static",
       "Number of Rod Points",
       SS_SIMPLE,
       60,
       9,
       {"Number of Rod Points"},
       false,
       {0, 0, 90, 15}},
      // "&&" shows one '&', unless the label shows its text as it is.
      {"Static", "Salt && Pepper", SS_LEFT, 60, 9, {"Salt & Pepper"}, true, {0, 0, 90, 15}},
      {"Static",
       "Salt && Pepper",
       SS_LEFT | SS_NOPREFIX,
       60,
       9,
       {"Salt && Pepper"},
       true,
       {0, 0, 90, 15}},
      // A path too wide keeps its end.
      {"Static",
       "/home/somebody/projects/site/run/TEMP",
       SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS,
       60,
       9,
       {".../site/run/TEMP"},
       true,
       {0, 0, 90, 15}},
      {"Static",
       "/run/TEMP",
       SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS,
       60,
       9,
       {"/run/TEMP"},
       true,
       {0, 0, 90, 15}},
      // Beside the box of a check box or radio button.
      {"Button", "Show &Arrows", BS_AUTOCHECKBOX, 60, 10, {"Show Arrows"}, true, {17, 0, 90, 16}},
      {"Button",
       "Show Streamtraces",
       BS_AUTORADIOBUTTON,
       50,
       10,
       {"Show Streamtraces"},
       false,
       {17, 0, 75, 16}},
      // Over the frame of a group box.
      {"Button", "Start Position", BS_GROUPBOX, 40, 30, {"Start Position"}, false, {10, 0, 58, 13}},
      // On the face of a push button, inside its edges and the frame it has
      // while it is the default button.
      {"Button", "Reset Timing", BS_PUSHBUTTON, 36, 14, {"Reset Timing"}, false, {3, 3, 51, 20}},
      {"Button", "Reset Timing", BS_PUSHBUTTON, 46, 14, {"Reset Timing"}, false, {3, 3, 66, 20}},
      {"Button", "Reset Timing", BS_DEFPUSHBUTTON, 48, 14, {"Reset Timing"}, true, {3, 3, 69, 20}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Text) + " in " + C.Class + " " + std::to_string(C.Cx));
    const CaptionExtent E = MeasureCaption(Control(C.Class, C.Text, C.Style, C.Cx, C.Cy));
    ASSERT_TRUE(E.Measured);
    EXPECT_EQ(E.Lines, C.Lines);
    EXPECT_EQ(E.Box.left, C.Box.left);
    EXPECT_EQ(E.Box.top, C.Box.top);
    EXPECT_EQ(E.Box.right, C.Box.right);
    EXPECT_EQ(E.Box.bottom, C.Box.bottom);
    EXPECT_EQ(E.Needed.cy, 13 * static_cast<int>(C.Lines.size()));
    const bool Fits =
        E.Needed.cx <= E.Box.right - E.Box.left && E.Needed.cy <= E.Box.bottom - E.Box.top;
    EXPECT_EQ(Fits, C.Fits) << E.Needed.cx << " x " << E.Needed.cy;
    EXPECT_EQ(win::testing::CaptionFaults(Dialog, "check").empty(), C.Fits);
    DestroyWindow(Dialog);
  }
}

TEST_F(DialogCheckTest, ControlsWithoutACaptionOfTheirOwnAreNotMeasured) {
  const struct {
    const char *Class;
    const char *Text;
    DWORD Style;
  } Cases[] = {
      {"Static", "", SS_LEFT},
      {"Static", "   ", SS_LEFT},       // blanks show nothing that could be cut
      {"Static", "Text", SS_BLACKRECT}, // a filled rectangle
      {"Button", "Drawn\\By\\Owner", BS_OWNERDRAW},
      {"Button", "PICTURE", BS_OWNERDRAW | BS_BITMAP},
      {"Edit", "Typed text", WS_BORDER},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_FALSE(MeasureCaption(Control(C.Class, C.Text, C.Style, 10, 9)).Measured);
    DestroyWindow(Dialog);
  }
}

// A drop-down list shows one of its entries in its field, left of its
// button: the widest must fit there. Without entries it shows nothing.
TEST_F(DialogCheckTest, ADropDownListMeasuresItsWidestEntry) {
  HWND List = Control("ComboBox", "", CBS_DROPDOWNLIST, 60, 60);
  EXPECT_FALSE(MeasureCaption(List).Measured);
  for (const char *Entry : {"Letter", "German Legal Fanfold", "A4"})
    SendMessage(List, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Entry));
  const CaptionExtent E = MeasureCaption(List);
  ASSERT_TRUE(E.Measured);
  EXPECT_EQ(E.Lines, Strings{"German Legal Fanfold"});
  EXPECT_EQ(E.Box.left, 4);
  EXPECT_EQ(E.Box.right, 90 - 19); // the field ends before the drop button
  EXPECT_GT(E.Needed.cx, E.Box.right - E.Box.left);
  EXPECT_EQ(win::testing::CaptionFaults(Dialog, "check").size(), 1u);
  SendMessage(List, CB_DELETESTRING, 1, 0);
  EXPECT_EQ(MeasureCaption(List).Lines, Strings{"Letter"});
  EXPECT_EQ(win::testing::CaptionFaults(Dialog, "check"), Strings{});
}

// Controls placed over one another or past the dialog's edge are reported:
// a group box may hold whole controls, but none may cross its frame or
// cover its title; a control hidden by its style is left out of the check
// of a shown dialog. The dialog is 300 x 163 pixels; a unit is 1.5 pixels
// across and 13/8 down.
TEST_F(DialogCheckTest, ControlsThatHideOneAnotherOrRunPastTheEdgeAreFound) {
  const auto Label = DialogItem(100, "Static", "Name", SS_LEFT, 4, 4, 40, 9);
  const auto Group = DialogItem(100, "Button", "Group", BS_GROUPBOX, 4, 4, 100, 50);
  struct Case {
    const char *What;
    std::vector<DialogItemTemplate> Items;
    bool HideSecond;
    Strings Edges, Overlaps;
  };
  const Case Cases[] = {
      {"apart", {Label, DialogItem(101, "Edit", "", WS_BORDER, 50, 4, 40, 12)}, false, {}, {}},
      {"a field over the label",
       {Label, DialogItem(101, "Edit", "", WS_BORDER, 40, 4, 40, 12)},
       false,
       {},
       {"check: control 100 \"Name\" at (6, 7)-(66, 22) and control 101 \"\" at (60, 7)-(120, "
        "27) overlap"}},
      {"the same, the field hidden",
       {Label, DialogItem(101, "Edit", "", WS_BORDER, 40, 4, 40, 12)},
       true,
       {},
       {}},
      {"past the right edge",
       {Label, DialogItem(101, "Edit", "", WS_BORDER, 180, 4, 40, 12)},
       false,
       {"check: control 101 \"\" at (270, 7)-(330, 27) runs past the edge (0, 0)-(300, 163)"},
       {}},
      {"inside a group",
       {Group, DialogItem(101, "Button", "Show", BS_AUTOCHECKBOX, 10, 20, 60, 10)},
       false,
       {},
       {}},
      {"across a group's frame",
       {Group, DialogItem(101, "Edit", "", WS_BORDER, 80, 20, 40, 12)},
       false,
       {},
       {"check: control 100 \"Group\" at (6, 7)-(156, 88) and control 101 \"\" at (120, "
        "33)-(180, 53) cross"}},
      {"over a group's title",
       {Group, DialogItem(101, "Button", "Show", BS_AUTOCHECKBOX, 10, 4, 60, 10)},
       false,
       {},
       {"check: control 101 \"Show\" at (15, 7)-(105, 23) covers the title of control 100 "
        "\"Group\" at (16, 7)-(47, 20)"}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    Dialog = OpenTestDialog("Check", 200, 100, C.Items, QuietProc);
    if (C.HideSecond)
      ShowWindow(GetDlgItem(Dialog, 101), SW_HIDE);
    EXPECT_EQ(win::testing::EdgeFaults(Dialog, "check", true), C.Edges);
    EXPECT_EQ(win::testing::OverlapFaults(Dialog, "check"), C.Overlaps);
    DestroyWindow(Dialog);
  }
}

// The label keeps the whole path as its text; it shows the end.
TEST_F(DialogCheckTest, APathLabelShowsTheEndOfItsPathAndKeepsTheWholeText) {
  const std::string Path = "/home/somebody/projects/site/run/TEMP";
  HWND Label = Control("Static", Path, SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS, 60, 9);
  Driver(Dialog).Screenshot("path-label");
  EXPECT_EQ(GetWindowTextString(Label), Path);
  EXPECT_EQ(MeasureCaption(Label).Lines, (Strings{".../site/run/TEMP"}));
}

// A tool-bar button whose face is that of a plain button, and a picture
// button without its bitmap, are reported; a blank button named as allowed
// is not.
TEST_F(DialogCheckTest, PictureButtonsWithoutTheirPictureAreFound) {
  InitCommonControls();
  Dialog =
      OpenTestDialog("Pictures", 200, 100,
                     {DialogItem(100, "ToolbarWindow32", "", 0, 4, 4, 120, 20),
                      DialogItem(101, "Button", "PICTURE", BS_OWNERDRAW | BS_BITMAP, 4, 30, 20, 20),
                      DialogItem(102, "Button", "Redraw", BS_OWNERDRAW, 30, 30, 40, 14)},
                     QuietProc);
  HWND Bar = GetDlgItem(Dialog, 100);
  TBBUTTON Buttons[3];
  for (int I = 0; I < 3; ++I)
    Buttons[I].idCommand = 200 + I;
  Buttons[2].fsState = 0; // disabled
  SendMessage(Bar, TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(Buttons));
  const std::vector<std::string> Glyph = {"kkkk", "kkkk", "kkkk"};
  SendMessage(Bar, TB_SETGLYPH, 201, reinterpret_cast<LPARAM>(&Glyph));
  EXPECT_EQ(win::testing::PictureFaults(Dialog, "Pictures"),
            (Strings{"Pictures: control 100 \"\" (ToolbarWindow32) button 0 shows no picture",
                     "Pictures: control 100 \"\" (ToolbarWindow32) button 2 shows no picture",
                     "Pictures: control 101 \"PICTURE\" (Button) shows no picture"}));
  EXPECT_EQ(win::testing::PictureFaults(Dialog, "Pictures", {{100, 2}, {101, 0}}),
            (Strings{"Pictures: control 100 \"\" (ToolbarWindow32) button 0 shows no picture",
                     "Pictures: control 101 \"PICTURE\" (Button) shows no picture"}));

  HWND Picture = GetDlgItem(Dialog, 101);
  afx::CBitmapButton Button;
  ASSERT_TRUE(Button.SubclassDlgItem(101, Dialog));
  EXPECT_FALSE(HasPicture(Picture));
  ASSERT_TRUE(Button.LoadBitmaps(gdi::CreateBitmap(8, 8, 1, 32, nullptr)));
  EXPECT_TRUE(HasPicture(Picture));
  EXPECT_FALSE(HasPicture(GetDlgItem(Dialog, 102))); // a text button holds no picture
}

// The common dialogs open as a user opens them; every caption they show
// fits, no control hides another or runs past the edge, and no picture is
// missing.
class CommonDialogFitTest : public DialogCheckTest {
protected:
  void SetUp() override {
    DialogCheckTest::SetUp();
    SetCommonDialogScript({});
    SetPrintDialogScript({});
  }
  void TearDown() override {
    SetCommonDialogScript({});
    SetPrintDialogScript({});
    DialogCheckTest::TearDown();
  }
  // The next modal dialog checked, pictured as Name and cancelled.
  void CheckNext(const std::string &Name) {
    Session.OnModal([Name](Driver &D) {
      D.Screenshot(Name);
      EXPECT_EQ(win::testing::CaptionFaults(D.Window(), D.Caption(), true), Strings{});
      EXPECT_EQ(win::testing::EdgeFaults(D.Window(), D.Caption(), true), Strings{});
      EXPECT_EQ(win::testing::OverlapFaults(D.Window(), D.Caption()), Strings{});
      EXPECT_EQ(win::testing::PictureFaults(D.Window(), D.Caption()), Strings{});
      D.Click(IDCANCEL);
    });
  }
};

TEST_F(CommonDialogFitTest, EveryCommonDialogShowsItsCaptionsWhole) {
  char Buffer[260] = {};
  for (bool Open : {true, false}) {
    OPENFILENAME R;
    R.lpstrFilter = "Text (*.txt)\0*.txt\0\0";
    R.lpstrFile = Buffer;
    R.nMaxFile = sizeof Buffer;
    CheckNext(Open ? "common-file-open-fit" : "common-file-save-fit");
    EXPECT_FALSE(Open ? GetOpenFileName(&R) : GetSaveFileName(&R));
  }
  CHOOSECOLOR Colour;
  CheckNext("common-color-fit");
  EXPECT_FALSE(ChooseColor(&Colour));
  for (unsigned Flags : {0u, CF_EFFECTS}) {
    gdi::LOGFONT Font;
    CHOOSEFONT F;
    F.lpLogFont = &Font;
    F.Flags = Flags;
    CheckNext(Flags ? "common-font-effects-fit" : "common-font-fit");
    EXPECT_FALSE(ChooseFont(&F));
  }
  for (DWORD Flags : {PD_SHOWHELP, PD_PRINTSETUP | PD_SHOWHELP}) {
    PRINTDLG Request;
    Request.Flags = Flags;
    CheckNext(Flags & PD_PRINTSETUP ? "print-setup-fit" : "print-fit");
    EXPECT_FALSE(PrintDlg(&Request));
  }
}

// A folder whose path is wider than the label names itself: the label
// shows the path's end, an '&' in it as it is.
TEST_F(CommonDialogFitTest, TheFolderLabelShowsTheEndOfALongPath) {
  const std::string Folder = os::CurrentDirectory().value_or("") +
                             "/a-folder-with-a-long-name/another-folder-with-a-long-name/run/R&D";
  std::filesystem::create_directories(Folder);
  char Buffer[260] = {};
  OPENFILENAME R;
  R.lpstrFile = Buffer;
  R.nMaxFile = sizeof Buffer;
  R.lpstrInitialDir = Folder.c_str();
  Session.OnModal([&Folder](Driver &D) {
    D.Screenshot("common-file-long-folder");
    HWND Label = D.Item(IDC_FILE_DIRLABEL);
    EXPECT_EQ(GetWindowTextString(Label), Folder);
    const CaptionExtent Shown = MeasureCaption(Label);
    ASSERT_EQ(Shown.Lines.size(), 1u);
    EXPECT_EQ(Shown.Lines[0].substr(0, 3), "...");
    EXPECT_EQ(Shown.Lines[0].substr(Shown.Lines[0].size() - 8), "/run/R&D");
    EXPECT_LE(Shown.Needed.cx, Shown.Box.right - Shown.Box.left);
    D.Click(IDCANCEL);
  });
  EXPECT_FALSE(GetOpenFileName(&R));
}

} // namespace
