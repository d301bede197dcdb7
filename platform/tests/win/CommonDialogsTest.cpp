// Tests of the common dialogs: the file dialog driven as a user would
// (typing, filters, folders, refusing a missing file, asking before a
// replace), a caller's template and hook, the scripted answers of stock
// calls, and the colour and font dialogs.
#include "WinTestSupport.h"

#include "TestSupport.h"
#include "platform/os/Os.h"
#include "platform/win/CommonDialogs.h"

#include <cstring>

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;
using win::testing::Driver;

// Label and pattern come in pairs, each ended by a NUL, and an empty string ends the list.
// nFilterIndex counts the pairs from 1: 1 is Text, 2 is Data, 3 is All.
constexpr const char *TextFilters = "Text (*.txt)\0*.txt\0Data (*.dat)\0*.dat\0All (*.*)\0*.*\0\0";

// Fixture for the dialogs driven through Session. The script set by SetCommonDialogScript is not
// part of the fixture, so it is emptied both before and after each test to keep one test's answers
// out of the next.
class CommonDialogTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    SetCommonDialogScript({});
    // Read before a test runs, because an accepted dialog can change the current directory; the
    // expected paths are built from this value.
    Folder = os::CurrentDirectory().value_or("");
    testsupport::WriteFile("a.txt", "a");
    // The upper-case name shows that *.txt matches without case. It also fixes the expected order:
    // B.TXT comes before a.txt, as in a comparison by character code.
    testsupport::WriteFile("B.TXT", "b");
    testsupport::WriteFile("c.dat", "c");
    testsupport::WriteFile("sub/inner.txt", "i");
  }
  void TearDown() override {
    SetCommonDialogScript({});
    WinTest::TearDown();
  }

  // The returned request points into the fixture's Buffer, so requests made in one test share it:
  // a path left by one call is the starting name of the next.
  OPENFILENAME Request(unsigned Flags = 0) {
    OPENFILENAME R;
    R.lpstrFilter = TextFilters;
    R.lpstrFile = Buffer;
    R.nMaxFile = sizeof Buffer;
    R.Flags = Flags;
    return R;
  }

  std::string Folder;
  char Buffer[260] = {};
};

TEST_F(CommonDialogTest, OpenListsMatchingFilesTypesNameAndReturnsPath) {
  OPENFILENAME R = Request(OFN_HIDEREADONLY);
  // The callback has to be registered before the dialog call, which returns only once the dialog
  // has closed.
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Open");
    EXPECT_EQ(D.Entries(IDC_FILE_FILES), (Strings{"B.TXT", "a.txt"})); // case does not matter
    EXPECT_EQ(D.Entries(IDC_FILE_FOLDERS), (Strings{"[..]", "[sub]"}));
    EXPECT_EQ(D.Entries(IDC_FILE_TYPES), (Strings{"Text (*.txt)", "Data (*.dat)", "All (*.*)"}));
    D.Screenshot("common-file-open");
    // Entries count from 0 here but nFilterIndex counts from 1, so entry 1 comes back as index 2.
    // The pattern typed next changes the list and not the chosen type.
    D.SelectEntry(IDC_FILE_TYPES, 1);
    EXPECT_EQ(D.Entries(IDC_FILE_FILES), (Strings{"c.dat"}));
    D.Type(IDC_FILE_NAME, "*.*"); // a pattern typed and confirmed filters the list
    D.Click(IDOK);
    EXPECT_EQ(D.Entries(IDC_FILE_FILES), (Strings{"B.TXT", "a.txt", "c.dat"}));
    D.Type(IDC_FILE_NAME, "c.dat");
    D.Click(IDOK);
  });
  ASSERT_TRUE(GetOpenFileName(&R));
  EXPECT_EQ(std::string(Buffer), Folder + "/c.dat");
  EXPECT_EQ(R.nFilterIndex, 2u);
  EXPECT_STREQ(Buffer + R.nFileOffset, "c.dat");
  // Both offsets count from the start of Buffer. The extension starts after the dot, so for c.dat
  // it is nFileOffset + 2.
  EXPECT_STREQ(Buffer + R.nFileExtension, "dat");
}

TEST_F(CommonDialogTest, PickingAFileInTheListAndEnteringAFolder) {
  OPENFILENAME R = Request(OFN_NOCHANGEDIR);
  R.nFilterIndex = 1;
  Session.OnModal([](Driver &D) {
    // The last argument makes it a double click, which enters the folder; a single click, as on
    // the file below, only selects.
    D.SelectEntry(IDC_FILE_FOLDERS, "[sub]", true);
    EXPECT_EQ(D.Entries(IDC_FILE_FILES), (Strings{"inner.txt"}));
    D.Screenshot("common-file-open-subfolder");
    D.SelectEntry(IDC_FILE_FILES, 0);
    EXPECT_EQ(D.Text(IDC_FILE_NAME), "inner.txt");
    D.Click(IDOK);
  });
  ASSERT_TRUE(GetOpenFileName(&R));
  EXPECT_EQ(std::string(Buffer), Folder + "/sub/inner.txt");
  EXPECT_EQ(os::CurrentDirectory().value_or(""), Folder); // OFN_NOCHANGEDIR
}

TEST_F(CommonDialogTest, AcceptedDialogMakesTheFoldersCurrentWithoutNoChangeDir) {
  OPENFILENAME R = Request();
  Session.OnModal([](Driver &D) {
    D.Type(IDC_FILE_NAME, "sub/INNER.TXT"); // typed names are looked up without case
    D.Click(IDOK);
  });
  ASSERT_TRUE(GetOpenFileName(&R));
  // The result carries the name as it is spelled on disk, not as it was typed.
  EXPECT_EQ(std::string(Buffer), Folder + "/sub/inner.txt");
  EXPECT_EQ(os::CurrentDirectory().value_or(""), Folder + "/sub");
}

TEST_F(CommonDialogTest, FileMustExistRefusesAMissingFileWithAMessage) {
  OPENFILENAME R = Request(OFN_FILEMUSTEXIST);
  Session.OnModal([](Driver &D) {
    D.Type(IDC_FILE_NAME, "missing.txt");
    D.Click(IDOK); // the box below answers; the dialog stays
    // A failed ASSERT leaves only this callback, not the test, so the checks after the dialog call
    // still run.
    ASSERT_TRUE(IsWindow(D.Window()));
    D.Type(IDC_FILE_NAME, "a.txt");
    D.Click(IDOK);
  });
  // Queued ahead of the call, since the box opens while GetOpenFileName is still running.
  Session.AnswerMessageBox(IDOK);
  ASSERT_TRUE(GetOpenFileName(&R));
  ASSERT_EQ(Session.BoxTexts.size(), 1u);
  EXPECT_NE(Session.BoxTexts[0].find("missing.txt"), std::string::npos);
  EXPECT_NE(Session.BoxTexts[0].find("File not found"), std::string::npos);
  EXPECT_EQ(std::string(Buffer), Folder + "/a.txt");
}

TEST_F(CommonDialogTest, OverwritePromptAsksBeforeReplacing) {
  struct Case {
    int Answer;
    bool Chosen;
  };
  for (Case C : {Case{IDYES, true}, Case{IDNO, false}}) {
    SCOPED_TRACE(C.Answer);
    // Session and Buffer outlive a pass of the loop. Without these resets the second pass would
    // count two boxes and would start from the first pass's path, failing the check for an empty
    // Buffer.
    Session.BoxTexts.clear();
    std::memset(Buffer, 0, sizeof Buffer);
    OPENFILENAME R = Request(OFN_OVERWRITEPROMPT);
    R.lpstrDefExt = "txt";
    Session.OnModal([C](Driver &D) {
      EXPECT_EQ(D.Caption(), "Save As");
      D.Type(IDC_FILE_NAME, "a"); // gets the default extension
      D.Click(IDOK);
      if (!C.Chosen) // the dialog stays up after a No
        D.Click(IDCANCEL);
    });
    // Yes closes the dialog with a path. No returns to the dialog, so the callback must then
    // cancel it or the call would not end; Buffer stays empty.
    Session.AnswerMessageBox(C.Answer);
    EXPECT_EQ(GetSaveFileName(&R), C.Chosen);
    ASSERT_EQ(Session.BoxTexts.size(), 1u);
    EXPECT_NE(Session.BoxTexts[0].find("a.txt already exists"), std::string::npos);
    EXPECT_EQ(std::string(Buffer), C.Chosen ? Folder + "/a.txt" : "");
  }
}

TEST_F(CommonDialogTest, NewNameIsSavedWithoutAsking) {
  OPENFILENAME R = Request(OFN_OVERWRITEPROMPT);
  Session.OnModal([](Driver &D) {
    D.Type(IDC_FILE_NAME, "new.txt");
    D.Click(IDOK);
  });
  ASSERT_TRUE(GetSaveFileName(&R));
  EXPECT_EQ(std::string(Buffer), Folder + "/new.txt");
  // No answer is queued in this test: new.txt does not exist, so the prompt flag has nothing to
  // ask about.
  EXPECT_TRUE(Session.BoxTexts.empty());
}

struct HookRecord {
  Strings Events;
  LPARAM InitParam = 0;
};
// The hook is a plain function and can capture nothing, so it records here. The record lives as
// long as the program, which is why the test resets it first.
HookRecord &Hooked() {
  static HookRecord R;
  return R;
}

// Returning 0 leaves a message to the dialog's own handling. Only the start and commands from
// control 2000 are noted, so the dialog's other traffic cannot disturb the expected list.
intptr_t RecordingFileHook(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_INITDIALOG) {
    Hooked().Events.push_back("INITDIALOG");
    Hooked().InitParam = LParam;
    SetDlgItemText(Dialog, 2001, "from the hook");
    return 1;
  }
  // The low word is the control's id and the high word the notification code. BN_CLICKED is 0, so
  // one click is noted as "COMMAND 2000 0".
  if (Message == WM_COMMAND && LOWORD(WParam) == 2000)
    Hooked().Events.push_back("COMMAND 2000 " + std::to_string(HIWORD(WParam)));
  return 0;
}

TEST_F(CommonDialogTest, CallerTemplateAndHookRunForRealEvenWithAScript) {
  Hooked() = HookRecord{};
  CommonDialogScript Script;
  // Must not be called: a request with a hook has to open the real dialog, and a scripted answer
  // would skip the hook.
  Script.File = [](const FileDialogQuery &) -> std::optional<std::string> {
    ADD_FAILURE() << "a dialog with a hook was scripted";
    return std::nullopt;
  };
  SetCommonDialogScript(Script);
  DialogTemplate Extra;
  Extra.Cx = 200;
  Extra.Cy = 30;
  DialogItemTemplate Check;
  Check.Id = 2000;
  Check.ClassName = "Button";
  Check.Text = "Keep layers";
  Check.Style = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
  Check.X = 6;
  Check.Y = 4;
  Check.Cx = 80;
  Check.Cy = 10;
  // The copy keeps the check box's position, size and text apart from what is changed below. Its
  // text is replaced by the hook, which proves that the added controls exist by WM_INITDIALOG.
  DialogItemTemplate Label = Check;
  Label.Id = 2001;
  Label.ClassName = "Static";
  Label.Style = SS_LEFT | WS_VISIBLE;
  Label.Y = 16;
  Extra.Items = {Check, Label};

  OPENFILENAME R = Request(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
  R.lpfnHook = RecordingFileHook;
  R.lpTemplate = &Extra;
  R.lCustData = 77;
  Session.OnModal([](Driver &D) {
    RECT Combo, Added;
    GetWindowRect(D.Item(IDC_FILE_TYPES), &Combo);
    GetWindowRect(D.Item(2000), &Added);
    EXPECT_GE(Added.top, Combo.bottom); // below the standard controls
    EXPECT_EQ(D.Text(2001), "from the hook");
    D.Screenshot("common-file-open-template");
    D.Click(2000);
    EXPECT_TRUE(D.Checked(2000));
    D.Click(IDCANCEL);
  });
  EXPECT_FALSE(GetOpenFileName(&R));
  EXPECT_EQ(Hooked().Events, (Strings{"INITDIALOG", "COMMAND 2000 0"}));
  auto *Seen = reinterpret_cast<OPENFILENAME *>(Hooked().InitParam);
  // The hook receives the caller's own structure, not a copy. The ASSERT comes first so that
  // lCustData is not read through a wrong pointer.
  ASSERT_EQ(Seen, &R);
  EXPECT_EQ(Seen->lCustData, 77);
}

TEST_F(CommonDialogTest, StockCallsTakeTheScriptedAnswers) {
  FileDialogQuery Asked;
  std::optional<std::string> Answer = "report";
  CommonDialogScript Script;
  // Answer is captured by reference, so assigning to it later changes the next scripted reply
  // without setting the script again.
  Script.File = [&](const FileDialogQuery &Q) {
    Asked = Q;
    return Answer;
  };
  SetCommonDialogScript(Script);
  OPENFILENAME R = Request(OFN_OVERWRITEPROMPT);
  // The second accepted filter form: bars in place of NULs, with a double bar at the end.
  // Semicolons separate patterns within one entry.
  R.lpstrFilter = "Reports (*.txt;*.rpt)|*.txt;*.rpt|All files|*.*||";
  R.nFilterIndex = 2;
  R.lpstrDefExt = "rpt";
  R.lpstrTitle = "Save report";
  ASSERT_TRUE(GetSaveFileName(&R));
  // A scripted answer is completed like a typed name: "report" gains the default extension and the
  // current folder.
  EXPECT_EQ(std::string(Buffer), Folder + "/report.rpt");
  EXPECT_FALSE(Asked.Open);
  EXPECT_EQ(Asked.Title, "Save report");
  EXPECT_EQ(Asked.FilterIndex, 2u);
  ASSERT_EQ(Asked.Filters.size(), 2u);
  EXPECT_EQ(Asked.Filters[0].second, "*.txt;*.rpt");
  EXPECT_EQ(Asked.Filters[1].first, "All files");

  Answer = std::nullopt; // Cancel
  EXPECT_FALSE(GetOpenFileName(&R));

  Answer = "a-name-longer-than-the-buffer.txt";
  // Eight bytes cannot hold the full path. The call returns false just as for Cancel, and only
  // CommDlgExtendedError tells the two apart.
  R.nMaxFile = 8;
  EXPECT_FALSE(GetOpenFileName(&R));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);

  // Red is the low byte of a COLORREF, so the XOR turns red 0 into 255 and leaves green 10 and
  // blue 20 alone.
  Script.Color = [](COLORREF Initial) -> std::optional<COLORREF> { return Initial ^ 0xFF; };
  Script.Font = [](const gdi::LOGFONT &Initial) -> std::optional<gdi::LOGFONT> {
    gdi::LOGFONT F = Initial;
    std::strcpy(F.lfFaceName, "Arial");
    F.lfHeight = -16;
    return F;
  };
  SetCommonDialogScript(Script);
  CHOOSECOLOR Colour;
  Colour.rgbResult = gdi::RGB(0, 10, 20);
  Colour.Flags = CC_RGBINIT;
  ASSERT_TRUE(ChooseColor(&Colour));
  EXPECT_EQ(Colour.rgbResult, gdi::RGB(255, 10, 20));
  gdi::LOGFONT Font;
  CHOOSEFONT FontRequest;
  FontRequest.lpLogFont = &Font;
  ASSERT_TRUE(ChooseFont(&FontRequest));
  EXPECT_STREQ(Font.lfFaceName, "Arial");
  // Tenths of a point: a height of -16 is 16 pixels, and 16 * 72 / 96 = 12 points at 96 dots per
  // inch.
  EXPECT_EQ(FontRequest.iPointSize, 120);
}

TEST_F(CommonDialogTest, ChooseColorPicksBasicAndTypedColoursAndKeepsCustomOnes) {
  COLORREF Custom[16] = {};
  // A marker in the last slot, to show that adding a colour fills the first slot and leaves this
  // one as it was.
  Custom[15] = gdi::RGB(1, 2, 3);
  CHOOSECOLOR C;
  C.lpCustColors = Custom;
  C.rgbResult = gdi::RGB(9, 9, 9);
  C.Flags = CC_RGBINIT;
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Text(IDC_COLOR_RED), "9");
    D.Click(IDC_COLOR_BASIC + 8); // second row, first: red
    EXPECT_EQ(D.Text(IDC_COLOR_RED), "255");
    EXPECT_EQ(D.Text(IDC_COLOR_GREEN), "0");
    // Added before green is typed, so the custom slot keeps pure red while the result becomes
    // (255, 128, 0).
    D.Click(IDC_COLOR_ADD);
    D.Type(IDC_COLOR_GREEN, "128");
    D.Screenshot("common-color");
    D.Click(IDOK);
  });
  ASSERT_TRUE(ChooseColor(&C));
  EXPECT_EQ(C.rgbResult, gdi::RGB(255, 128, 0));
  EXPECT_EQ(Custom[0], gdi::RGB(255, 0, 0));
  EXPECT_EQ(Custom[15], gdi::RGB(1, 2, 3));
  EXPECT_EQ(BasicColors()[8], gdi::RGB(255, 0, 0));

  Session.OnModal([](Driver &D) {
    // Picking a custom slot loads its parts into the fields: blue 3 comes from the marker in slot
    // 15.
    D.Click(IDC_COLOR_CUSTOM + 15);
    EXPECT_EQ(D.Text(IDC_COLOR_BLUE), "3");
    D.Click(IDCANCEL);
  });
  EXPECT_FALSE(ChooseColor(&C));
  EXPECT_EQ(C.rgbResult, gdi::RGB(255, 128, 0)); // untouched by Cancel
}

TEST_F(CommonDialogTest, ChooseFontOffersTheFaceTableAndGivesALogFont) {
  gdi::LOGFONT Font;
  std::strcpy(Font.lfFaceName, "Times New Roman");
  Font.lfHeight = -16; // 12 points
  CHOOSEFONT F;
  F.lpLogFont = &Font;
  // Makes the dialog start from the face and size in Font.
  F.Flags = CF_INITTOLOGFONTSTRUCT;
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Entries(IDC_FONT_FACE), FontDialogFaces());
    EXPECT_EQ(D.Text(IDC_FONT_FACE), "Times New Roman");
    EXPECT_EQ(D.Text(IDC_FONT_SIZE), "12");
    D.SelectEntry(IDC_FONT_FACE, "Courier New");
    // Chosen by its text, not by its position in the list.
    D.SelectEntry(IDC_FONT_SIZE, "14");
    D.Click(IDC_FONT_BOLD);
    D.Screenshot("common-font");
    D.Click(IDOK);
  });
  ASSERT_TRUE(ChooseFont(&F));
  EXPECT_STREQ(Font.lfFaceName, "Courier New");
  // 14 points * 96 / 72 = 18.67, rounded to 19; the minus sign marks a character height rather
  // than a cell height.
  EXPECT_EQ(Font.lfHeight, -19);
  EXPECT_EQ(Font.lfWeight, 700);
  EXPECT_EQ(Font.lfItalic, 0);
  EXPECT_EQ(F.iPointSize, 140);
  EXPECT_EQ(FontDialogFaces(), (Strings{"Arial", "Courier", "Courier New", "Fixedsys", "Helvetica",
                                        "MS Sans Serif", "Times", "Times New Roman"}));
}

} // namespace
