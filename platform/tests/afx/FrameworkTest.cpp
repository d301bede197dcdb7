// Tests of the framework's small services: message-box answers (scripted,
// defaults, the window system's box), the file dialog's completion of a
// choice and its window-system dialog, and the recent-file list.
#include "AfxTestSupport.h"

#include "platform/afx/RecentFileList.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/TestDriver.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace afx;
using afxtest::ScriptedBoxes;
using afxtest::ScriptedFileDialogs;
using testsupport::ScratchPath;
using win::testing::Driver;
using win::testing::HeadlessSession;

// Each type is asked twice, straight from DefaultMessageBoxResult and through AfxMessageBox in
// batch mode, so the two have to agree.
TEST(MessageBox, DefaultButtons) {
  struct Case {
    unsigned Type;
    int Expected;
  };
  // MB_DEFBUTTON2 and MB_DEFBUTTON3 count along the buttons of the type. The second of Abort,
  // Retry, Ignore is Retry, the third of Yes, No, Cancel is Cancel. An icon flag such as
  // MB_ICONQUESTION leaves the answer alone.
  const Case Cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button: the first
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
  };
  // In batch mode nobody is asked: a box without a handler gives its default.
  win::SetRunMode(win::RunMode::Batch);
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Type);
    EXPECT_EQ(DefaultMessageBoxResult(C.Type), C.Expected);
    EXPECT_EQ(AfxMessageBox("text", C.Type), C.Expected);
  }
  // The mode stays set after the test ends, so headless mode is put back for the tests that run
  // next.
  win::SetRunMode(win::RunMode::Headless);
}

TEST(MessageBox, WithoutHandlerTheWindowSystemBoxIsShown) {
  HeadlessSession Session;
  AfxSetAppName("Plumora");
  // The answer is given beforehand because AfxMessageBox returns only once the box is answered.
  // IDNO is not the default of a plain MB_YESNO, so a default cannot pass for it.
  Session.AnswerMessageBox(IDNO);
  EXPECT_EQ(AfxMessageBox("Porosity must be > 0 and < 1", MB_YESNO), IDNO);
  AfxSetAppName("");
  EXPECT_EQ(Session.BoxTexts, (std::vector<std::string>{"Porosity must be > 0 and < 1"}));
  EXPECT_EQ(Session.BoxCaptions, (std::vector<std::string>{"Plumora"}));
}

TEST(MessageBox, HandlerAnswersAndIsRestored) {
  {
    // One answer serves two boxes. The first takes IDNO, the second finds the script used up and
    // gets IDOK, the default of its type.
    ScriptedBoxes Boxes({IDNO});
    EXPECT_EQ(AfxMessageBox("Do you want to save changes to the document ?", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox("next"), IDOK);
    EXPECT_EQ(Boxes.Texts,
              (std::vector<std::string>{"Do you want to save changes to the document ?", "next"}));
  }
  // The block's end has removed the script, so this box falls back to its default, the second
  // button of Yes and No.
  EXPECT_EQ(AfxMessageBox("after", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST(FileDialog, WithoutHandlerTheWindowSystemDialogRuns) {
  HeadlessSession Session;
  const std::string Work = ScratchPath("work");
  os::MakeDirectories(Work);
  // The dialog opens in the current directory, so the scratch directory has to be current before
  // it runs.
  os::ChangeDirectory(Work);
  testsupport::WriteFile(Work + "/site.pvx", "");
  testsupport::WriteFile(Work + "/notes.txt", "");
  {
    // The filter text holds pairs of description and pattern, closed by a double bar. The first
    // pair applies at the start, which keeps notes.txt out of the list below.
    CFileDialog Dialog(true, "pvx", "*.pvx", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Plumora files (*.pvx) |*.pvx|All files (*.*) |*.*||");
    // The handler is set before DoModal, which returns only when the handler has closed the
    // dialog.
    Session.OnModal([](Driver &D) {
      EXPECT_EQ(D.Entries(win::IDC_FILE_FILES), (std::vector<std::string>{"site.pvx"}));
      D.Click(win::IDCANCEL);
    });
    EXPECT_EQ(Dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Dialog.GetPathName(), "");
  }
  CFileDialog Dialog(false, "pvx", "proj.pvx");
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Save As");
    EXPECT_EQ(D.Text(win::IDC_FILE_NAME), "proj.pvx");
    // The typed name has no extension, so the default one is added: "next" becomes next.pvx in the
    // path, while the title stays "next".
    D.Type(win::IDC_FILE_NAME, "next");
    D.Click(win::IDOK);
  });
  ASSERT_EQ(Dialog.DoModal(), IDOK);
  EXPECT_EQ(Dialog.GetPathName(), Work + "/next.pvx");
  EXPECT_EQ(Dialog.GetFileTitle(), "next");
}

TEST(FileDialog, ChoiceIsCompleted) {
  struct Case {
    std::string Answer;
    unsigned Flags;
    std::string Path, Name, Ext, Title, Cwd;
  };
  const std::string Work = ScratchPath("work");
  const std::string Sub = ScratchPath("work/sub");
  os::MakeDirectories(Sub);
  // "sub/a.PVX" keeps its own extension, case included, and "sub/b" gets the default one. Both
  // move the current directory to Sub. The last row carries OFN_NOCHANGEDIR, so the directory
  // stays Work.
  const Case Cases[] = {
      {"sub/a.PVX", 0, Sub + "/a.PVX", "a.PVX", "PVX", "a", Sub},
      {"sub/b", 0, Sub + "/b.pvx", "b.pvx", "pvx", "b", Sub},
      {Sub + "/c.txt", OFN_NOCHANGEDIR, Sub + "/c.txt", "c.txt", "txt", "c", Work},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Answer);
    // An earlier row may have left the current directory in Sub, where "sub/b" would mean
    // work/sub/sub/b.
    os::ChangeDirectory(Work);
    ScriptedFileDialogs Dialogs({C.Answer});
    CFileDialog Dialog(false, "pvx", "proj.pvx", OFN_HIDEREADONLY | C.Flags,
                       "Plumora files (*.pvx) |*.pvx|All files (*.*) |*.*||");
    ASSERT_EQ(Dialog.DoModal(), IDOK);
    EXPECT_EQ(Dialog.GetPathName(), C.Path);
    EXPECT_EQ(Dialog.GetFileName(), C.Name);
    EXPECT_EQ(Dialog.GetFileExt(), C.Ext);
    EXPECT_EQ(Dialog.GetFileTitle(), C.Title);
    EXPECT_EQ(os::CurrentDirectory(), C.Cwd);
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_FALSE(Dialogs.Requests[0].OpenFileDialog);
    EXPECT_EQ(Dialogs.Requests[0].DefaultExtension, "pvx");
    EXPECT_EQ(Dialogs.Requests[0].InitialFileName, "proj.pvx");
    // The request names the directory as it was before the choice moved it.
    EXPECT_EQ(Dialogs.Requests[0].Directory, Work);
  }
}

TEST(RecentFiles, NewestFirstWithoutDuplicatesUpToTheLimit) {
  RecentFileList List;
  // Paths are compared without regard to case, so A.PVX takes the place of a.pvx and goes to the
  // front: A, c, b. Then d and e are put before them, and b, now fifth, drops off.
  for (const char *Path :
       {"/p/a.pvx", "/p/b.pvx", "/p/c.pvx", "/p/A.PVX", "", "/p/d.pvx", "/p/e.pvx"})
    List.Add(Path);
  EXPECT_EQ(List.Entries(),
            (std::vector<std::string>{"/p/e.pvx", "/p/d.pvx", "/p/A.PVX", "/p/c.pvx"}));
  EXPECT_EQ(List[3], "/p/c.pvx");
  // Index 4 is one past the last entry and may still be asked for.
  EXPECT_EQ(List[4], "");
  List.Remove(0);
  EXPECT_EQ(List[0], "/p/d.pvx");
}

TEST(RecentFiles, KeptInTheProfile) {
  // The profile is chosen first, since loading and saving the list both go through it.
  profile::SetApplicationProfile(ScratchPath("config/KRVA_Q2V/pluvex.ini"));
  LoadStdProfileSettings();
  ASSERT_NE(GetRecentFileList(), nullptr);
  EXPECT_TRUE(GetRecentFileList()->Entries().empty());
  AddToRecentFileList("/p/a.pvx");
  AddToRecentFileList("/p/b.pvx");
  ASSERT_TRUE(SaveStdProfileSettings());
  EXPECT_EQ(profile::GetProfileString("My Recent File List", "File1"), "/p/b.pvx");
  EXPECT_EQ(profile::GetProfileString("My Recent File List", "File2"), "/p/a.pvx");

  // Loading again replaces the list in memory by the saved one, so this checks the reading side
  // and that File1 comes back as the newest.
  LoadStdProfileSettings(2);
  EXPECT_EQ(GetRecentFileList()->Entries(), (std::vector<std::string>{"/p/b.pvx", "/p/a.pvx"}));
  ResetRecentFileList();
  AddToRecentFileList("/p/ignored.pvx"); // no list loaded: nothing happens
  EXPECT_EQ(GetRecentFileList(), nullptr);
  profile::SetApplicationProfile("");
}
