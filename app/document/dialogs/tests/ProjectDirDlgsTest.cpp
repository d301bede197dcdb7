// The project directory dialogs under the headless display: the names the
// chooser refuses, a missing directory created after Yes and kept in the
// profile, the tree's double clicks, and the three answers of the clarify
// dialog.
#include "app/document/dialogs/ProjectDirDlgs.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Sets ProjectDirectory to the process's working directory before each test, so Here is both the
// text the chooser should open with and the base of the absolute paths the tests expect. Relative
// names passed to fs::create_directories land under Here for the same reason.
class ProjectDirDlgsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterPluvexResources({AddProjectDirTemplates});
    // Read after the base SetUp, so that a working directory chosen there is the one recorded.
    Here = fs::current_path().string();
    ProjectDirectory = Here;
  }
  // The default is empty, so an entry that was never written cannot compare equal to a path.
  std::string Stored() { return profile::GetProfileString("Directories", "Project Directory", ""); }
  std::string Here;
};

TEST_F(ProjectDirDlgsTest, ChooserRefusesShortAndRelativeNamesAndCreatesAMissingOne) {
  const std::string Missing = Here + "/Projects/Site A";
  // One answer for each message box, in order: three refusals acknowledged with OK, then No and
  // Yes to the two creation questions. The list lines up with the five Messages expected below.
  Answers = {afx::IDOK, afx::IDOK, afx::IDOK, afx::IDNO, afx::IDYES};
  OnDialog("Choose  Directory", "choose-directory", [&](Driver &D) {
    EXPECT_EQ(D.Text(IDC_DIRECTORY_NAME), Here);
    // "/a" is absolute but only two characters long, "projects/site" is long enough but relative,
    // and the empty name gets the length message, not the one about full paths.
    for (const char *Name : {"/a", "projects/site", ""}) {
      D.Type(IDC_DIRECTORY_NAME, Name);
      D.Click(win::IDOK);
    }
    // The name is typed once. After No it is still in the field, so the second OK submits the same
    // path and asks again.
    D.Type(IDC_DIRECTORY_NAME, Missing);
    D.Click(win::IDOK); // No: the dialog stays
    D.Click(win::IDOK); // Yes: created
  });
  CChooseDirectoryDlg Dialog;
  EXPECT_EQ(Dialog.DoModal(), win::IDOK);
  EXPECT_EQ(Messages, (Lines{"Do not use root directory or full path < 4 characters",
                             "Full path name required.  e.g. C:\\TESTDIR",
                             "Do not use root directory or full path < 4 characters",
                             "Directory " + Missing + " not found:  create it ?",
                             "Directory " + Missing + " not found:  create it ?"}));
  EXPECT_TRUE(fs::is_directory(Missing));
  EXPECT_EQ(ProjectDirectory, Missing);
  EXPECT_EQ(Stored(), Missing);
}

TEST_F(ProjectDirDlgsTest, TreeDoubleClicksWalkDownAndBackUp) {
  // b is made before a, yet a is expected first in the list, so the order of creation does not
  // decide the order shown.
  fs::create_directories("b/inner");
  fs::create_directories("a");
  CDirectoryTree Tree;
  Tree.ShowPath(Here);
  const auto &Items = Tree.items();
  // The number of path entries depends on where the tests run, so it is counted, not fixed. With a
  // Depth of 3, the children a and b stand at indices 3 and 4.
  const size_t Depth = std::count_if(Items.begin(), Items.end(),
                                     [](const CDirectoryTree::Item &I) { return I.pathElement; });
  // Has to stop the test on failure, because the lines below index up to Depth + 1.
  ASSERT_EQ(Items.size(), Depth + 2);
  EXPECT_EQ(Items[Depth].name, "a");
  EXPECT_EQ(Items[Depth + 1].name, "b");
  Tree.OnDblClick(static_cast<int>(Depth + 1));
  EXPECT_EQ(Tree.path(), Here + "/b");
  EXPECT_EQ(Tree.items().back().name, "inner");
  // Entry 0 is the root whatever the depth, so one double click goes all the way up from b.
  Tree.OnDblClick(0);
  EXPECT_EQ(Tree.path(), "/");
}

TEST_F(ProjectDirDlgsTest, DoubleClickCopiesThePathIntoTheName) {
  fs::create_directories("sub");
  OnDialog("Choose  Directory", "choose-directory-tree", [&](Driver &D) {
    const Lines Entries = D.Entries(IDC_DIRECTORY_TREE);
    // Searches for a substring, so that indentation or marks around the name in the listed text do
    // not matter.
    const auto Sub = std::find_if(Entries.begin(), Entries.end(), [](const std::string &E) {
      return E.find("sub") != std::string::npos;
    });
    // Keeps an end iterator from being turned into an index. The assertion leaves this callback
    // only, not the whole test.
    ASSERT_NE(Sub, Entries.end());
    D.SelectEntry(IDC_DIRECTORY_TREE, static_cast<int>(Sub - Entries.begin()), true);
    EXPECT_EQ(D.Text(IDC_DIRECTORY_NAME), Here + "/sub");
    D.Click(win::IDCANCEL);
  });
  CChooseDirectoryDlg Dialog;
  EXPECT_EQ(Dialog.DoModal(), win::IDCANCEL);
  // The double click changed only the name field; Cancel leaves the directory in use as it was.
  EXPECT_EQ(ProjectDirectory, Here);
}

TEST_F(ProjectDirDlgsTest, ClarifyRetainsChangesOrBrowses) {
  const std::string Other = Here + "/elsewhere";
  const struct {
    int Button;
    std::string Message;
    std::string Directory;
  } Cases[] = {
      {IDC_CLARIFY_RETAIN, "Project Directory retained as " + Here, Here},
      {IDC_CLARIFY_CHANGE, "Project Directory changed from " + Here + " to " + Other, Other},
  };
  for (const auto &Case : Cases) {
    // The change case overwrites ProjectDirectory, so every round starts again from Here.
    ProjectDirectory = Here;
    Messages.clear();
    OnDialog("Clarify Project Diretory", "clarify-project-dir", [&](Driver &D) {
      EXPECT_EQ(D.Text(IDC_CLARIFY_RETAIN), "Retain " + Here + " as my Project Directory.");
      EXPECT_EQ(D.Text(IDC_CLARIFY_CHANGE), "Change my Project Directory to " + Other);
      EXPECT_EQ(D.Text(IDC_CLARIFY_TEXT), "You have opened a file from directory " + Other);
      D.Click(Case.Button);
    });
    CClarifyProjectDirDlg Dialog;
    // The caller supplies both the sentence and the other directory before DoModal; the captions
    // of the two buttons are checked against the latter.
    Dialog.m_message = "You have opened a file from directory " + Other;
    Dialog.m_otherDirectory = Other;
    EXPECT_EQ(Dialog.DoModal(), win::IDOK);
    EXPECT_EQ(Messages, Lines{Case.Message});
    EXPECT_EQ(ProjectDirectory, Case.Directory);
  }
  // Holds because the change case runs last and leaves Other in the profile.
  EXPECT_EQ(Stored(), Other);

  // Browse closes the clarify dialog even when the chooser is cancelled.
  OnDialog("Clarify Project Diretory", "clarify-browse",
           [](Driver &D) { D.Click(IDC_CLARIFY_BROWSE); });
  OnDialog("Choose  Directory", "clarify-choose", [](Driver &D) { D.Click(win::IDCANCEL); });
  CClarifyProjectDirDlg Browse;
  EXPECT_EQ(Browse.DoModal(), win::IDOK);
}

} // namespace
