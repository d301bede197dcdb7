// Tests of the framework document: open and save through Serialize, the
// modified flag, the failures the user is told about, and the question
// before unsaved changes are dropped.
#include "AfxTestSupport.h"

#include "platform/afx/RecentFileList.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace afx;
using afxtest::ListDocument;
using afxtest::ScriptedBoxes;
using afxtest::ScriptedFileDialogs;
using testsupport::ReadFile;
using testsupport::ScratchPath;
using testsupport::WriteFile;

namespace {

// The count 3, then 1, 2 and 3, each in four bytes with the low byte first: 4 + 3 * 4 = 16. The
// length is given because the text holds zero bytes; without it the string would end after the
// first byte.
const std::string ThreeValues = std::string("\3\0\0\0\1\0\0\0\2\0\0\0\3\0\0\0", 16);

std::vector<std::string> FolderEntries(const std::string &Folder) {
  std::vector<std::string> Names;
  for (const auto &Entry : std::filesystem::directory_iterator(Folder))
    Names.push_back(Entry.path().filename().string());
  // directory_iterator promises no order, so the names are sorted before they are compared with a
  // fixed list.
  std::sort(Names.begin(), Names.end());
  return Names;
}

} // namespace

TEST(Document, SaveAndOpenThroughSerialize) {
  ScriptedBoxes Boxes;
  const std::string Path = ScratchPath("work/site.pvx");
  ListDocument Saved;
  Saved.Values = {1, 2, 3};
  Saved.SetModifiedFlag();
  ASSERT_TRUE(Saved.OnSaveDocument(Path));
  EXPECT_FALSE(Saved.IsModified());
  EXPECT_EQ(ReadFile(Path), ThreeValues);

  ListDocument Opened;
  // The old value and title are there to be replaced.
  Opened.Values = {9};
  Opened.SetTitle("before");
  ASSERT_TRUE(Opened.OnOpenDocument(Path));
  EXPECT_EQ(Opened.Values, (std::vector<int32_t>{1, 2, 3}));
  // ListDocument appends while loading, so without this one DeleteContents the values would be 9,
  // 1, 2, 3.
  EXPECT_EQ(Opened.Deletions, 1);
  EXPECT_FALSE(Opened.IsModified());
  EXPECT_EQ(Opened.GetTitle(), "site.pvx");
  EXPECT_EQ(Opened.GetPathName(), Path);
  EXPECT_TRUE(Boxes.Texts.empty());

  // A failed open keeps the name.
  ScriptedBoxes Failed;
  // Failed has taken over the message box hook, so the box of this failure is not recorded in
  // Boxes. It goes first at the end of the test and hands the hook back to Boxes.
  EXPECT_FALSE(Opened.OnOpenDocument(ScratchPath("work/missing.pvx")));
  EXPECT_EQ(Opened.GetPathName(), Path);
}

namespace {

// A document that keeps the path of its file with its own data.
class OwnPathDocument : public ListDocument {
public:
  // Both overrides work on Own alone and never call the base. Framework code that used the base
  // class's stored path instead would miss whatever is put in Own.
  const std::string &GetPathName() const override { return Own; }
  void SetPathName(const std::string &PathName, bool) override { Own = PathName; }
  std::string Own;
};

} // namespace

// Every road of the framework reads and writes such a document's own path:
// open, the question before changes are dropped, the save, a new document.
TEST(Document, ADocumentsOwnPathIsTheOneTheFrameworkUses) {
  const std::string A = ScratchPath("work/a.pvx"), B = ScratchPath("work/b.pvx");
  WriteFile(A, ThreeValues);
  // b.pvx must exist, since saving to a path without a file asks for a name. Its old text shows
  // that the save really wrote it.
  WriteFile(B, "old");
  OwnPathDocument Doc;
  ASSERT_TRUE(Doc.OnOpenDocument(A));
  EXPECT_EQ(Doc.Own, A);
  // The path is changed behind the framework's back, without SetPathName, so the question and the
  // save must both fetch it through GetPathName.
  Doc.Own = B;
  Doc.SetModifiedFlag();
  ScriptedBoxes Boxes({IDYES});
  // An empty script answers cancel, so a file dialog opened by mistake would also make
  // SaveModified fail.
  ScriptedFileDialogs Dialogs({});
  EXPECT_TRUE(Doc.SaveModified());
  EXPECT_EQ(Boxes.Texts, std::vector<std::string>{"Save changes to b.pvx?"});
  EXPECT_EQ(ReadFile(B), ThreeValues);
  EXPECT_TRUE(Dialogs.Requests.empty());
  EXPECT_TRUE(Doc.OnNewDocument());
  EXPECT_EQ(Doc.Own, "");
}

TEST(Document, NamesGoThroughTheFileNameLookup) {
  ScriptedBoxes Boxes;
  WriteFile(ScratchPath("work/Site.PVX"), ThreeValues);
  ListDocument Doc;
  ASSERT_TRUE(Doc.OnOpenDocument(ScratchPath("work/site.pvx")));
  EXPECT_EQ(Doc.Values.size(), 3u);
  Doc.Values = {5};
  ASSERT_TRUE(Doc.OnSaveDocument(ScratchPath("work/site.pvx")));
  // Still one entry: the save went into Site.PVX and did not add a site.pvx beside it.
  EXPECT_EQ(FolderEntries(ScratchPath("work")), std::vector<std::string>{"Site.PVX"});
}

TEST(Document, EmptyFileOpensAsEmptyDocument) {
  WriteFile(ScratchPath("work/empty.pvx"), "");
  ListDocument Doc;
  Doc.Values = {4};
  // There is no count for Serialize to read, yet this is a success, and the old value 4 is dropped
  // as in any other open.
  EXPECT_TRUE(Doc.OnOpenDocument(ScratchPath("work/empty.pvx")));
  EXPECT_TRUE(Doc.Values.empty());
}

TEST(Document, FailedOpen) {
  struct Case {
    const char *Name;
    std::optional<std::string> Content; // nullopt: no file
    bool Emptied;                       // the document's data was dropped
  };
  // The truncated file promises 3 values, or 12 bytes, but only 6 of its 10 bytes follow the
  // count. The last case promises 2147483647 values and has none, so EnsureAvailable has to stop
  // it before the loop.
  const Case Cases[] = {
      {"missing file", std::nullopt, false},
      {"truncated file", ThreeValues.substr(0, 10), true},
      {"count larger than the file", std::string("\xFF\xFF\xFF\x7F", 4), true},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    // The case name serves as the file name, so no case finds a file written by another.
    const std::string Path = ScratchPath(std::string("work/") + C.Name);
    if (C.Content)
      WriteFile(Path, *C.Content);
    ScriptedBoxes Boxes;
    ListDocument Doc;
    Doc.Values = {7, 8};
    Doc.SetModifiedFlag();
    EXPECT_FALSE(Doc.OnOpenDocument(Path));
    EXPECT_EQ(Boxes.Texts, std::vector<std::string>{"Failed to open document."});
    // A missing file is noticed before the document is touched. Once a file has been opened the
    // old data is gone, and a failed read leaves an empty, unmodified document.
    if (C.Emptied) {
      EXPECT_TRUE(Doc.Values.empty());
      EXPECT_FALSE(Doc.IsModified());
    } else {
      EXPECT_EQ(Doc.Values, (std::vector<int32_t>{7, 8}));
      EXPECT_TRUE(Doc.IsModified());
    }
  }
}

TEST(Document, FailedSaveKeepsTheOldFile) {
  const std::string Path = ScratchPath("work/site.pvx");
  WriteFile(Path, ThreeValues);
  ScriptedBoxes Boxes;
  ListDocument Doc;
  Doc.Values = {10, 20, 30, 40};
  // Serialize writes the count, 10 and 20, then throws before 30, so the save breaks off with part
  // of the data already stored.
  Doc.FailAfter = 2;
  Doc.SetModifiedFlag();
  EXPECT_FALSE(Doc.OnSaveDocument(Path));
  EXPECT_EQ(Boxes.Texts, std::vector<std::string>{"Failed to save document."});
  EXPECT_EQ(ReadFile(Path), ThreeValues);
  EXPECT_TRUE(Doc.IsModified());
  // No partly written file may be left beside the old one.
  EXPECT_EQ(FolderEntries(ScratchPath("work")), std::vector<std::string>{"site.pvx"});
}

TEST(Document, SaveToAFolderThatDoesNotExistFails) {
  ScriptedBoxes Boxes;
  ListDocument Doc;
  // The first path lies in a missing folder, the second is a folder itself. Each attempt shows its
  // own box.
  EXPECT_FALSE(Doc.OnSaveDocument(ScratchPath("work/nowhere/site.pvx")));
  EXPECT_FALSE(Doc.OnSaveDocument(ScratchPath("work")));
  EXPECT_EQ(Boxes.Texts,
            (std::vector<std::string>{"Failed to save document.", "Failed to save document."}));
}

TEST(Document, NewDocumentEmptiesAndForgetsThePath) {
  ListDocument Doc;
  Doc.Values = {1};
  Doc.SetPathName(ScratchPath("work/a.pvx"), false);
  Doc.SetModifiedFlag();
  EXPECT_TRUE(Doc.OnNewDocument());
  EXPECT_TRUE(Doc.Values.empty());
  EXPECT_EQ(Doc.GetPathName(), "");
  EXPECT_FALSE(Doc.IsModified());
}

TEST(Document, SetPathNameSetsTitleAndRecentFiles) {
  // The recent file list is shared by the whole program. It is set up here and reset at the end so
  // that the entry does not reach other tests.
  LoadStdProfileSettings();
  ListDocument Doc;
  Doc.SetPathName("rel.pvx");
  // A relative name is stored as a full path, while the title gets the file name only.
  EXPECT_EQ(Doc.GetPathName(), ScratchPath("work/rel.pvx"));
  EXPECT_EQ(Doc.GetTitle(), "rel.pvx");
  EXPECT_EQ(GetRecentFileList()->Entries(), std::vector<std::string>{ScratchPath("work/rel.pvx")});
  ResetRecentFileList();
}

TEST(Document, SaveModifiedAsksAndFollowsTheAnswer) {
  const std::string Path = ScratchPath("work/site.pvx");
  struct Case {
    const char *Name;
    bool HasPath;
    int Answer;
    bool Result;
    bool Written;
  };
  // Result tells the caller whether it may go on. "No" lets it go on without writing; "yes"
  // without a path needs a file name, and cancelling that dialog counts as cancelling the whole
  // action.
  const Case Cases[] = {
      {"cancel", true, IDCANCEL, false, false},
      {"no", true, IDNO, true, false},
      {"yes", true, IDYES, true, true},
      {"yes, no path, dialog cancelled", false, IDYES, false, false},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case starts from the same "old" file, whatever the case before it wrote.
    std::filesystem::remove(Path);
    WriteFile(Path, "old");
    ScriptedBoxes Boxes({C.Answer});
    ScriptedFileDialogs Dialogs({std::nullopt});
    ListDocument Doc;
    Doc.Values = {1, 2, 3};
    // This title is what the question shows when there is no path; with one, SetPathName replaces
    // it by site.pvx.
    Doc.SetTitle("Untitled project");
    if (C.HasPath)
      Doc.SetPathName(Path, false);
    Doc.SetModifiedFlag();
    EXPECT_EQ(Doc.SaveModified(), C.Result);
    EXPECT_EQ(Boxes.Texts,
              std::vector<std::string>{std::string("Save changes to ") +
                                       (C.HasPath ? "site.pvx" : "Untitled project") + "?"});
    EXPECT_EQ(Boxes.Types, std::vector<unsigned>{MB_YESNOCANCEL});
    EXPECT_EQ(ReadFile(Path), C.Written ? ThreeValues : "old");
  }
}

TEST(Document, UnmodifiedDocumentIsNotAsked) {
  ScriptedBoxes Boxes;
  ListDocument Doc;
  EXPECT_TRUE(Doc.SaveModified());
  EXPECT_TRUE(Boxes.Texts.empty());
}

TEST(Document, DoFileSaveAsksForANameWhenTheFileIsGone) {
  ScriptedBoxes Boxes;
  ScriptedFileDialogs Dialogs({std::string("chosen.pvx")});
  ListDocument Doc;
  Doc.Values = {1, 2, 3};
  // gone.pvx is never created; the document only carries its name.
  Doc.SetPathName(ScratchPath("work/gone.pvx"), false);
  Doc.SetModifiedFlag();
  ASSERT_TRUE(Doc.DoFileSave());
  ASSERT_EQ(Dialogs.Requests.size(), 1u);
  EXPECT_FALSE(Dialogs.Requests[0].OpenFileDialog);
  EXPECT_EQ(Dialogs.Requests[0].InitialFileName, ScratchPath("work/gone.pvx"));
  // The relative answer becomes a full path, and the document takes it over together with the new
  // title.
  EXPECT_EQ(Doc.GetPathName(), ScratchPath("work/chosen.pvx"));
  EXPECT_EQ(Doc.GetTitle(), "chosen.pvx");
  EXPECT_FALSE(Doc.IsModified());
  EXPECT_EQ(ReadFile(ScratchPath("work/chosen.pvx")), ThreeValues);
  EXPECT_FALSE(std::filesystem::exists(ScratchPath("work/gone.pvx")));
}

TEST(Document, DoFileSaveWritesAnExistingFileWithoutAsking) {
  ScriptedFileDialogs Dialogs({});
  const std::string Path = ScratchPath("work/site.pvx");
  WriteFile(Path, "old");
  ListDocument Doc;
  Doc.Values = {1, 2, 3};
  Doc.SetPathName(Path, false);
  // The modified flag was never set, so DoFileSave writes whether or not there are changes.
  ASSERT_TRUE(Doc.DoFileSave());
  EXPECT_TRUE(Dialogs.Requests.empty());
  EXPECT_EQ(ReadFile(Path), ThreeValues);
}
