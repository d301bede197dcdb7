/*
 * Runs the file dialogs under scripted modal sessions. A test hands a lambda to Session->OnModal
 * and then makes the call that blocks; the lambda types, clicks and checks while the dialog is up,
 * so it has to be queued before the call. Results are read back from the recorded controller
 * events, the return values, the output names and the message box texts. A script must also end
 * its dialog, by an accepted OK, a Cancel the controller honours or DlgDrop, or the blocking call
 * does not return.
 */
#include "DialogFixture.h"

#include "engine/gui/DialogBase.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/HelpTopics.h"
#include "engine/settings/StyleCore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Kept at file scope because Record is a free function with no object to write to; SetUp empties
// it, so a test sees its own events only.
std::vector<int32_t> Events;
void Record(int32_t Event) {
  Events.push_back(Event);
}
// Stands for a button callback that is set; the tests need just a non-null pointer.
void Nothing() {}

class FileDialogsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Reset here and again in TearDown, so that dialog and help state neither enters from an
    // earlier test nor leaks into a later one.
    ResetFileDialogs();
    ResetHelpTopics();
    Events.clear();
    Broadcasts.clear();
    AddStateChangeListener(NoteBroadcast);
    // A case before may have left its own table under the engine's name.
    RegisterEngineResources();
    Folder = std::filesystem::temp_directory_path() / "filedialogs";
    // The folder name is fixed, so leftovers of an interrupted run go first.
    std::filesystem::remove_all(Folder);
    // Creates Folder itself as well, which the two streams below need; "sub" serves as the
    // directory that must not be added as a file.
    std::filesystem::create_directories(Folder / "sub");
    std::ofstream(Folder / "a.plt") << "x";
    std::ofstream(Folder / "b.plt") << "y";
  }
  void TearDown() override {
    std::filesystem::remove_all(Folder);
    ResetFileDialogs();
    ResetHelpTopics();
    DialogTest::TearDown();
  }
  // Leaves button, toggles and help topic unset, so a test that wants one of them shown has to
  // fill it in.
  FileDialogSetup_s MakeSetup() {
    FileDialogSetup_s s;
    s.Title = "Load";
    s.Filter = FileDialogFilter("Layouts", "*.plt");
    s.InitialDirectory = Folder.string();
    s.Callback = Record;
    return s;
  }
  std::filesystem::path Folder;
};

TEST_F(FileDialogsTest, CancelTellsTheControllerAndOnlyADropCloses) {
  CQZBaseFileDialog dialog(MakeSetup());
  Session->OnModal([&](win::testing::Driver &d) {
    // Event 0 has already arrived before the script touches a control.
    EXPECT_EQ(Events, (std::vector<int32_t>{0}));
    EXPECT_TRUE(d.Focused(win::IDC_FILE_NAME));
    // Record closes nothing, so Cancel only adds event 15 and the window stays.
    d.Click(win::IDCANCEL);
    EXPECT_EQ(Events, (std::vector<int32_t>{0, 15}));
    EXPECT_TRUE(win::IsWindowVisible(d.Window()));
    d.Type(win::IDC_FILE_NAME, "a.plt");
    d.Click(win::IDOK); // OK goes to the controller; the dialog stays
    EXPECT_EQ(Events, (std::vector<int32_t>{0, 15, 5}));
    // The bare name typed above is completed with the setup's initial directory.
    EXPECT_EQ(dialog.GetFullPath(), (Folder / "a.plt").string());
    EXPECT_FALSE(d.Visible(104)); // no button text
    EXPECT_FALSE(d.Visible(105));
    EXPECT_FALSE(d.Visible(HelpButtonControl));
    DlgDrop(MakeControlId(dialog.DialogNumber(), 0, 0)); // the registry cancels it
  });
  EXPECT_EQ(dialog.DoModal(), win::IDCANCEL);
  EXPECT_EQ(Broadcasts, (std::vector<int>{StateChange_ModalBegin, StateChange_ModalEnd}));
}

TEST_F(FileDialogsTest, TheOptionalButtonNeedsTextAndACallback) {
  // The first two cases each lack one half of the pair, the text or the callback; only the third
  // has both.
  struct Case {
    const char *Text;
    FileDialogButtonCallback_pf Callback;
    bool Shown;
  } cases[] = {{"", Nothing, false}, {"More...", nullptr, false}, {"More...", Nothing, true}};
  for (const Case &c : cases) {
    FileDialogSetup_s s = MakeSetup();
    s.ButtonText = c.Text;
    s.ButtonCallback = c.Callback;
    s.Toggle1Text = "Append";
    s.HelpId = 1056;
    CQZBaseFileDialog dialog(s);
    Session->OnModal([&](win::testing::Driver &d) {
      EXPECT_EQ(d.Visible(104), c.Shown) << c.Text;
      EXPECT_TRUE(d.Visible(105));
      EXPECT_EQ(d.Text(105), "Append");
      EXPECT_TRUE(d.Visible(HelpButtonControl));
      DlgDrop(MakeControlId(dialog.DialogNumber(), 0, 0));
    });
    dialog.DoModal();
  }
}

TEST_F(FileDialogsTest, ASingleFileIsChosenThroughTheController) {
  std::string name;
  Session->OnModal([&](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "b.plt");
    d.Click(win::IDOK);
  });
  std::string start = (Folder / "a.plt").string();
  EXPECT_TRUE(
      DialogGetFileName(FileDialog_Read, &name, "Load", start.c_str(), "Layouts", "*.plt", {}, 0));
  EXPECT_EQ(name, (Folder / "b.plt").string());
  // The lock must be released once the dialog has returned.
  EXPECT_FALSE(IsZynarisLocked());
  Session->OnModal([&](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  EXPECT_FALSE(DialogGetFileName(FileDialog_Read, &name, "Load", start.c_str(), "", "", {}, 0));
}

TEST_F(FileDialogsTest, SeveralFilesAreAddedAndADoubleClickNeverCloses) {
  Session->OnModal([&](win::testing::Driver &d) {
    // The list ends with three entries: the preloaded a.plt, a.plt again from this double click,
    // and b.plt. "sub" and "missing.plt" are refused in between.
    d.SelectEntry(win::IDC_FILE_FILES, "a.plt", true);
    EXPECT_TRUE(win::IsWindowVisible(d.Window()));
    d.Type(win::IDC_FILE_NAME, "sub");
    d.Click(110);
    d.Type(win::IDC_FILE_NAME, "missing.plt");
    d.Click(110);
    d.Type(win::IDC_FILE_NAME, "b.plt");
    d.Click(110);
    // The caller's default name is preloaded.
    EXPECT_EQ(d.Entries(109).size(), 3u);
    d.Screenshot("multi-file-dialog");
    d.Click(win::IDOK);
  });
  StringList_pa names = nullptr;
  std::string start = "\n  \n" + (Folder / "a.plt").string();
  StringList_pa defaults = StringListFromNLString(start.c_str());
  EXPECT_TRUE(
      DialogGetFileNames(1, &names, FileDialog_Read, "Load", defaults, "Layouts", "*.plt", 0));
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(StringListCount(names), 3);
  // Both refusals in the order they were typed; neither closed the dialog.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot add file - attempt to add a directory.",
                                                  "Cannot add file - file does not exist."}));
  // The returned list and the defaults are separate lists, and the caller frees both.
  StringListDealloc(&names);
  StringListDealloc(&defaults);
}

TEST_F(FileDialogsTest, TheSingleFileControllerRefusesNamesItCannotUse) {
  struct Case {
    int32_t Mode;
    const char *Typed;
    const char *Refusal; // NULL: accepted
  };
  // A missing file is refused for reading but accepted for writing.
  const Case cases[] = {
      {FileDialog_Read, "missing.plt", "Invalid filename - file does not exist."},
      {FileDialog_Write, "new.plt", nullptr},
      {FileDialog_Read, "b.plt", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Typed);
    // Destroys the old recorder before the new one is constructed; the assignment alone would
    // construct the new one first.
    Recorder.reset();
    Recorder = std::make_unique<MessageRecorder>();
    std::string name = "unchanged";
    Session->OnModal([&](win::testing::Driver &d) {
      d.Type(win::IDC_FILE_NAME, c.Typed);
      d.Click(win::IDOK);
      // A refused name leaves the dialog open, so the script has to cancel it for the call to
      // return.
      if (c.Refusal) {
        EXPECT_TRUE(win::IsWindowVisible(d.Window()));
        d.Click(win::IDCANCEL);
      }
    });
    const std::string start = (Folder / "a.plt").string();
    EXPECT_EQ(DialogGetFileName(c.Mode, &name, "File", start.c_str(), "Data", "*.plt", {}, 0),
              c.Refusal == nullptr);
    EXPECT_EQ(BoxTexts(),
              c.Refusal ? std::vector<std::string>{c.Refusal} : std::vector<std::string>{});
    EXPECT_EQ(name, c.Refusal ? "unchanged" : (Folder / c.Typed).string());
  }
}

TEST_F(FileDialogsTest, TheSingleFileDialogStartsWithTheDefaultNameAndTheCallersToggles) {
  // Different starting values show that each toggle gets its own variable: 105 starts checked, 106
  // does not.
  Boolean_t append = true, keep = false;
  std::string name;
  Session->OnModal([&](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(win::IDC_FILE_NAME), (Folder / "a.plt").string());
    EXPECT_TRUE(d.Checked(105));
    EXPECT_FALSE(d.Checked(106));
    d.Screenshot("single-file-dialog");
    d.Click(105);
    // Nothing was typed, so OK returns the default name, while the click above turns append from
    // true to false.
    d.Click(win::IDOK);
  });
  const std::string start = (Folder / "a.plt").string();
  EXPECT_TRUE(DialogGetFileNameEx(FileDialog_Read, &name, "Load", start.c_str(), "", "", {}, 0,
                                  nullptr, nullptr, "Append", &append, "Keep", &keep));
  EXPECT_FALSE(append);
  EXPECT_FALSE(keep);
  EXPECT_EQ(name, start);
}

TEST_F(FileDialogsTest, TheFileListTakesDuplicatesNeedsOneLineAndRemovesEverySelectedLine) {
  const std::string a = (Folder / "a.plt").string(), b = (Folder / "b.plt").string();
  Session->OnModal([&](win::testing::Driver &d) {
    d.Click(win::IDOK); // empty list
    EXPECT_TRUE(win::IsWindowVisible(d.Window()));
    d.Type(win::IDC_FILE_NAME, a);
    d.Click(110);
    d.Type(win::IDC_FILE_NAME, a);
    d.Click(110);
    EXPECT_EQ(d.Entries(109), (std::vector<std::string>{a, a}));
    // Selection counts from 0: the line added last is the selected one.
    EXPECT_EQ(d.Selection(109), 1);
    d.Click(win::IDOK);
  });
  StringList_pa names = nullptr;
  EXPECT_TRUE(DialogGetFileNames(1, &names, FileDialog_Read, "Load", nullptr, "", "", 0));
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(StringListCount(names), 2);
  EXPECT_EQ(ChosenFileNames(), a + "\n" + a);
  StringListDealloc(&names);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"No files have been selected.\n"}));

  // The caller's default names are preloaded, leading blank lines skipped;
  // Remove takes the selected line.
  const std::string defaults = "\n \n1\n2\n3";
  StringList_pa start = StringListFromNLString(defaults.c_str());
  Session->OnModal([&](win::testing::Driver &d) {
    EXPECT_EQ(d.Entries(109), (std::vector<std::string>{"1", "2", "3"}));
    // Index 1 is the second line, "2", so Remove leaves "1" and "3".
    win::SendMessage(d.Item(109), win::LB_SETCURSEL, 1, 0);
    d.Click(111);
    EXPECT_EQ(d.Entries(109), (std::vector<std::string>{"1", "3"}));
    d.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(DialogGetFileNames(1, &names, FileDialog_Read, "Load", start, "", "", 0));
  StringListDealloc(&start);
}

TEST_F(FileDialogsTest, MultipleFilesSwitchesDialogsAndCancelGivesNoList) {
  // Two scripts are queued for one call: the first runs in the single-file dialog, and its button
  // 104 brings up the list dialog, where the second runs.
  Session->OnModal([&](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(104), "Multiple Files...");
    d.Click(104);
  });
  Session->OnModal([&](win::testing::Driver &d) {
    EXPECT_TRUE(win::GetDlgItem(d.Window(), 109));
    d.Click(win::IDCANCEL);
  });
  StringList_pa names = nullptr;
  // Passing 2 starts with the single-file dialog; the tests passing 1 get the list dialog at once.
  EXPECT_FALSE(DialogGetFileNames(2, &names, FileDialog_Read, "Load", nullptr, "", "", 0));
  EXPECT_EQ(names, nullptr);
}

TEST_F(FileDialogsTest, TextLinesSkipBlanks) {
  // Each call moves the cursor past the line it returns. The blank lines and the space before
  // "first.plt" are dropped, and the third call finds nothing left.
  const char *cursor = "  \n\n first.plt\nsecond";
  std::string line;
  ASSERT_TRUE(GetNextTextLine(&cursor, &line));
  EXPECT_EQ(line, "first.plt");
  ASSERT_TRUE(GetNextTextLine(&cursor, &line));
  EXPECT_EQ(line, "second");
  EXPECT_FALSE(GetNextTextLine(&cursor, &line));
}

// SetUp does not clear this list, so a further test that reads it has to do so itself.
std::vector<int32_t> LaunchedEntries;
// An entry dialog's launcher that answers as if the user accepted.
template <int32_t Number>
void RecordLaunch(RegisteredWindow_c *, DialogMode_e) {
  // The launcher's parameters carry no dialog number, so the template argument supplies it.
  LaunchedEntries.push_back(Number);
  EntryParameterBlock.Result = true;
}

TEST_F(FileDialogsTest, TheNumberOfVariablesPicksTheDialog) {
  RegisterDialogLauncher(117, RecordLaunch<117>);
  RegisterDialogLauncher(118, RecordLaunch<118>);
  RegisterDialogLauncher(119, RecordLaunch<119>);
  int32_t a = 0, b = 0, c = 0;
  // Three variables pick 118, two pick 117 and one picks 119. The second label is null here
  // although its variable is given, and it becomes a single blank.
  EXPECT_TRUE(DialogEnterVariables("Vars", &a, "X", &b, nullptr, &c, "Z"));
  EXPECT_EQ(EntryParameterBlock.Labels[1], " ");
  DialogEnterVariables("Vars", &a, "X", &b, "Y", nullptr, nullptr);
  DialogEnterVariables("Vars", &a, "X", nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(LaunchedEntries, (std::vector<int32_t>{118, 117, 119}));
}

} // namespace
