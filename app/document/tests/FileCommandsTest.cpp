// The File Open, Save and Save As commands of the document, the steps after
// a project was read, and the math-error hook.
#include "DocTestSupport.h"
#include "ProjectFileBuilder.h"

#include "testsupport/TestSupport.h"

#include "platform/os/ReplacementFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <limits>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Tests compare this text for exact equality, so the space before the question mark and the
// capital D belong to what is checked.
constexpr const char *SaveQuestion = "Do you want to save changes to the document ?";
constexpr const char *NoGridOnWrite = "INSUFFICIENT DATA:\r\n\r\nYou cannot save your data to a "
                                      "file unless you have specified at least the grid.";

// A project with a one-cell grid.
void MakeGridProject(ProjectState &Doc, const std::string &Title = "Grid Title") {
  // OnSaveDocument refuses a document that has not been through this helper, as
  // ProjectWithoutGridIsNotSavedAndOldFileStays shows. Tests that save call it first.
  Doc.m_gridSpecified = 1;
  Doc.m_gridTitle = Title;
  // Each vector holds one entry per grid line. Two column lines and two row lines bound one column
  // and one row, which is the one cell.
  Doc.m_colLineX1 = Doc.m_colLineY1 = Doc.m_colLineX2 = Doc.m_colLineY2 = {0, 100};
  Doc.m_rowLineX1 = Doc.m_rowLineY1 = Doc.m_rowLineX2 = Doc.m_rowLineY2 = {0, 100};
  Doc.m_colLineLX1 = Doc.m_colLineLY1 = Doc.m_colLineLX2 = Doc.m_colLineLY2 = {0, 0};
  Doc.m_rowLineLX1 = Doc.m_rowLineLY1 = Doc.m_rowLineLX2 = Doc.m_rowLineLY2 = {0, 0};
}

// Runs the document's commands without windows. A test queues dialog results in DialogChoices and
// message-box replies in Answers, calls a command, then compares Messages, DialogRequests and the
// vectors below, which the shell hooks fill.
class FileCommandsTest : public DocTest {
protected:
  void SetUp() override {
    // ProjectDirectory is assigned after the base's own SetUp, whose work therefore cannot
    // overwrite it.
    DocTest::SetUp();
    ProjectDirectory = testsupport::ScratchPath("Projects");
    fs::create_directories(ProjectDirectory);
    // The lambdas capture this, so they are valid only while this fixture object lives. Each test
    // gets a new fixture, and its SetUp installs a set bound to that one.
    ShellHooks Hooks;
    Hooks.setMainFrameText = [this](CMainFrame *, const std::string &Text) {
      WindowTexts.push_back(Text);
    };
    Hooks.runClarifyProjectDirDlg = [this](CMainFrame *, const std::string &Text,
                                           const std::string &Other) {
      Clarified.push_back(Text);
      OtherDirectories.push_back(Other);
    };
    // std::to_string prints a double with six decimals, so mode 7, value 100 and flag 0 are
    // recorded as "7 100.000000 0".
    Hooks.updateViewMapping = [this](CPluvexView *, int Mode, ProjectState &, double Value,
                                     int Flag) {
      Mappings.push_back(std::to_string(Mode) + " " + std::to_string(Value) + " " +
                         std::to_string(Flag));
    };
    Hooks.invalidateView = [this](CPluvexView *) { ++Invalidations; };
    // Both overlay hooks append to one list under the prefix "load" or "add", so a test sees which
    // of them ran and in what order. Neither reads a file, and both return 1 whatever they are
    // given.
    Hooks.loadDxfOverlay = [this](CMainFrame *, ProjectState &, const std::string &Type,
                                  const std::string &Name, int Mode) {
      Overlays.push_back("load " + Type + " " + Name + " " + std::to_string(Mode));
      return 1;
    };
    Hooks.addDxfOverlay = [this](CMainFrame *, ProjectState &, int Mode) {
      Overlays.push_back("add " + std::to_string(Mode));
      return 1;
    };
    SetShellHooks(Hooks);
  }

  std::string ProjectPath(const std::string &Name) { return ProjectDirectory + "/" + Name; }

  // Entry 0 is the path added last, so this tells whether the command just run put its path on the
  // list.
  std::string RecentFirst() { return (*afx::GetRecentFileList())[0]; }

  // Saves a grid project to Path through a document of its own.
  void SaveGridProject(const std::string &Path, const std::string &Title) {
    // A separate document does the saving, so the names, flags and grid of the document under test
    // are not touched. OnSaveDocument gets the path directly and needs no queued dialog choice.
    CPluvexDoc Other;
    MakeGridProject(Other, Title);
    // ASSERT_TRUE returns from this helper only. The calling test goes on after a failed save,
    // with the failure already recorded.
    ASSERT_TRUE(Other.OnSaveDocument(Path));
  }

  // Clarified and OtherDirectories grow together, one entry each per dialog, so the same index in
  // both belongs to the same call.
  std::vector<std::string> WindowTexts, Clarified, OtherDirectories, Mappings, Overlays;
  int Invalidations = 0;
};

TEST_F(FileCommandsTest, FirstSaveAsksForANameInTheProjectDirectory) {
  CPluvexDoc Doc;
  MakeGridProject(Doc);
  Doc.SetModifiedFlag(true);
  // The working directory is moved away from the project directory. The bare name chosen below can
  // then end up there only if the command joins it to ProjectDirectory, not by being resolved
  // against the current folder.
  ASSERT_EQ(chdir("/"), 0);
  DialogChoices = {"Site A.pvx"};
  Doc.OnFileSave();

  ASSERT_EQ(DialogRequests.size(), 1u);
  const afx::FileDialogRequest &Request = DialogRequests[0];
  EXPECT_FALSE(Request.OpenFileDialog);
  EXPECT_EQ(Request.DefaultExtension, "pvx");
  EXPECT_EQ(Request.InitialFileName, "*.pvx");
  EXPECT_EQ(Request.Filter, "Plumora files (*.pvx) |*.pvx|All files (*.*) |*.*||");
  EXPECT_EQ(Request.Flags, afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT);
  EXPECT_EQ(Request.Directory, ProjectDirectory);

  const std::string Path = ProjectPath("Site A.pvx");
  EXPECT_TRUE(fs::exists(Path));
  EXPECT_EQ(Doc.m_projectPathName, Path);
  EXPECT_EQ(Doc.m_projectFileName, "Site A.pvx");
  // The extension is kept without its dot.
  EXPECT_EQ(Doc.m_projectExtension, "pvx");
  EXPECT_EQ(Doc.m_projectSaved, 1);
  EXPECT_FALSE(Doc.IsModified());
  // The window text was set once, to the full path rather than the file name.
  EXPECT_EQ(WindowTexts, std::vector<std::string>{Path});
  EXPECT_EQ(RecentFirst(), Path);

  // Now the project has a name: Save writes it without asking.
  Doc.m_gridTitle = "Changed";
  // No dialog choice is queued for this second save. The request count staying at 1 proves that
  // the path came from the names stored by the first.
  Doc.OnFileSave();
  EXPECT_EQ(DialogRequests.size(), 1u);
  // Reading through a second document checks what reached the disk, not what Doc still holds in
  // memory.
  CPluvexDoc Read;
  ASSERT_TRUE(Read.OnOpenDocument(Path));
  EXPECT_EQ(Read.m_gridTitle, "Changed");
}

TEST_F(FileCommandsTest, SaveAsWithAnotherExtensionAppendsPvx) {
  CPluvexDoc Doc;
  MakeGridProject(Doc);
  DialogChoices = {ProjectPath("Notes.TXT")};
  EXPECT_TRUE(Doc.saveProjectAs());
  EXPECT_TRUE(fs::exists(ProjectPath("Notes.TXT.pvx")));
  // The extension is added before anything is written, so no file under the typed name appears. It
  // is appended, not swapped: "Notes.TXT" becomes "Notes.TXT.pvx".
  EXPECT_FALSE(fs::exists(ProjectPath("Notes.TXT")));
  EXPECT_EQ(Doc.m_projectFileName, "Notes.TXT.pvx");

  // An upper-case project extension is one.
  DialogChoices = {ProjectPath("Upper.PVX")};
  EXPECT_TRUE(Doc.saveProjectAs());
  EXPECT_TRUE(fs::exists(ProjectPath("Upper.PVX")));
  // The comparison ignores case but the stored extension keeps the typed one.
  EXPECT_EQ(Doc.m_projectExtension, "PVX");
}

TEST_F(FileCommandsTest, FailedSaveAsKeepsNamesAndSavedFlag) {
  CPluvexDoc Doc;
  MakeGridProject(Doc);
  Doc.m_projectPathName = ProjectPath("Old.pvx");
  Doc.m_projectFileName = "Old.pvx";
  // Starting from 0 makes the check below meaningful, since a successful save sets the flag to 1.
  Doc.m_projectSaved = 0;
  // The folder is never created, so the write itself fails after the dialog has returned a valid
  // choice. Names, flag and window text may therefore change only once the file has been written.
  DialogChoices = {ProjectPath("Missing Folder/New.pvx")};
  EXPECT_FALSE(Doc.saveProjectAs());
  EXPECT_EQ(Messages, std::vector<std::string>{"Failed to save document."});
  EXPECT_EQ(Doc.m_projectPathName, ProjectPath("Old.pvx"));
  EXPECT_EQ(Doc.m_projectFileName, "Old.pvx");
  EXPECT_EQ(Doc.m_projectSaved, 0);
  EXPECT_TRUE(WindowTexts.empty());
}

TEST_F(FileCommandsTest, CancelledSaveAsStillListsTheCurrentPath) {
  CPluvexDoc Doc;
  MakeGridProject(Doc);
  Doc.m_projectPathName = ProjectPath("Current.pvx");
  // Another path is put in front first. Finding Current.pvx at entry 0 afterwards shows that the
  // cancelled command moved it there, although nothing was saved.
  afx::AddToRecentFileList(ProjectPath("Another.pvx"));
  DialogChoices = {std::nullopt};
  EXPECT_FALSE(Doc.saveProjectAs());
  EXPECT_EQ(RecentFirst(), ProjectPath("Current.pvx"));
}

TEST_F(FileCommandsTest, ProjectWithoutGridIsNotSavedAndOldFileStays) {
  CPluvexDoc Doc;
  // The two update handlers return whether the command is available. They follow the same
  // condition as the save: false without a grid, true once MakeGridProject has run.
  EXPECT_FALSE(Doc.OnUpdateFileSave());
  EXPECT_FALSE(Doc.OnUpdateFileSaveAs());
  const std::string Path = testsupport::WriteFile(ProjectPath("Keep.pvx"), "the old project");
  EXPECT_FALSE(Doc.OnSaveDocument(Path));
  EXPECT_EQ(Messages, std::vector<std::string>{NoGridOnWrite});
  EXPECT_EQ(testsupport::ReadFile(Path), "the old project");
  // The first entry of the folder is the old project itself, so the refused save has not put a
  // temporary file ahead of it.
  EXPECT_EQ(fs::directory_iterator(ProjectDirectory)->path(), Path);

  MakeGridProject(Doc);
  EXPECT_TRUE(Doc.OnUpdateFileSave());
  EXPECT_TRUE(Doc.OnUpdateFileSaveAs());
}

// A value that is not a finite number, in any part of the project the
// writer names, is never written, since the reader refuses it: the save
// says which part holds it and fails, the close question's Yes fails with
// it, the document stays modified, and the project file on disk is the one
// saved before, alone in its folder.
TEST_F(FileCommandsTest, SaveRefusesAValueThatIsNoFiniteNumber) {
  const double Nan = std::nan(""), Inf = std::numeric_limits<double>::infinity();
  // Where is the wording the message must carry after "a value of ", and Spoil puts one bad number
  // into that part. The rows vary between NaN and both infinities, and between scalars, array
  // elements and list members.
  struct Case {
    const char *Where;
    std::function<void(CPluvexDoc &)> Spoil;
  } Cases[] = {
      {"the grid", [&](CPluvexDoc &D) { D.m_tickStepX = Nan; }},
      {"the aquifer and units", [&](CPluvexDoc &D) { D.m_hydraulicConductivity = Inf; }},
      {"the transport parameters", [&](CPluvexDoc &D) { D.m_longDispersivity[4] = -Inf; }},
      {"the regional flow and no-flow boundary", [&](CPluvexDoc &D) { D.m_refHead = Nan; }},
      {"well 'W-1'",
       [&](CPluvexDoc &D) {
         // The name is set because the message quotes it, which lets a user with many wells find
         // the bad one. The cast to float keeps an infinity infinite.
         D.m_wellList.emplace_back().name = "W-1";
         D.m_wellList.back().rate = static_cast<float>(Inf);
       }},
      {"monitor point 'MP 1'",
       [&](CPluvexDoc &D) {
         D.m_pointList.emplace_back().name = "MP 1";
         D.m_pointList.back().y = static_cast<float>(Nan);
       }},
      {"the river and lake cells",
       [&](CPluvexDoc &D) {
         // NRM is the number of AREA entries, so both are set together: one count, one value.
         D.NRM = 1;
         D.AREA = {Nan};
       }},
      {"feature 'River 1'",
       [&](CPluvexDoc &D) {
         // The feature has a single point, so each per-point vector filled here gets one entry.
         // The stage alone is not finite.
         CSiteFeature &River = D.m_featureList.emplace_back();
         River.name = "River 1";
         River.xSegmentPt = River.ySegmentPt = {50};
         River.goodData = {1};
         River.pointConductance = {1};
         River.pointStage = {Inf};
       }},
      {"the plume concentrations and display",
       [&](CPluvexDoc &D) { D.m_backgroundConc[4][5] = Nan; }},
      {"the saturated thickness", [&](CPluvexDoc &D) { D.m_pCellSatThickness = {Nan}; }},
      {"the node velocities",
       [&](CPluvexDoc &D) {
         // Two column lines times two row lines give 4 nodes. The bad value is the third entry of
         // the second array, so a check of the first array or of first entries would miss it.
         D.m_pNodeVX.assign(4, 0);
         D.m_pNodeVY = {0, 0, Inf, 0};
       }},
      {"the transport analysis inputs", [&](CPluvexDoc &D) { D.m_acceptorKinetics[4][0] = Nan; }},
      {"the plume sources",
       [&](CPluvexDoc &D) { D.m_surferXMax[4][5] = static_cast<float>(-Inf); }},
  };
  const std::string Path = ProjectPath("Site.pvx");
  SaveGridProject(Path, "Saved before");
  const std::string Saved = testsupport::ReadFile(Path);
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Where);
    // A new document per case leaves exactly one bad value in it, so the part named in the message
    // can only be the one just spoiled.
    CPluvexDoc Doc;
    MakeGridProject(Doc, "Changed since");
    // With a path, a name and the saved flag in place, saveProject writes straight to Path. No
    // Save As dialog comes up, and none is queued.
    Doc.m_projectPathName = Path;
    Doc.m_projectFileName = "Site.pvx";
    Doc.m_projectExtension = "pvx";
    Doc.m_projectSaved = 1;
    C.Spoil(Doc);
    Doc.SetModifiedFlag(true);
    Messages.clear();
    EXPECT_FALSE(Doc.saveProject());
    Answers = {afx::IDYES};
    EXPECT_FALSE(Doc.SaveModified());
    // The three messages are the refusal from saveProject, the question from SaveModified, and the
    // refusal again after Yes. That is why entries 0 and 2 are compared and entry 1 is the
    // question.
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_NE(Messages[0].find(std::string("a value of ") + C.Where), std::string::npos)
        << Messages[0];
    EXPECT_NE(Messages[0].find("not a finite number"), std::string::npos) << Messages[0];
    EXPECT_EQ(Messages[2], Messages[0]);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(testsupport::ReadFile(Path), Saved);
    // One entry in the folder means that no temporary file was left beside the project.
    EXPECT_EQ(std::distance(fs::directory_iterator(ProjectDirectory), fs::directory_iterator()), 1);
  }
}

// Under a file-size limit a save that outgrows it fails as on a full disk:
// its message, the old project kept and no temporary file beside it. The
// program sets this up at its start; by default the limit's signal would
// end the process in the middle of the write.
using FileCommandsDeathTest = FileCommandsTest;
TEST_F(FileCommandsDeathTest, SaveBeyondTheFileSizeLimitFailsAndKeepsTheOldProject) {
  const std::string Path = testsupport::WriteFile(ProjectPath("Keep.pvx"), "the old project");
  const auto saveUnderTheLimit = [&] {
    os::FailWritesPastFileSizeLimit();
    // Both the soft and the hard limit drop to 64 bytes, less than a project needs. An ordinary
    // process cannot raise its hard limit again, so this must happen in the child process that
    // EXPECT_EXIT starts, never in the test process itself.
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    CPluvexDoc Doc;
    MakeGridProject(Doc);
    const bool refused = !Doc.OnSaveDocument(Path) &&
                         Messages == std::vector<std::string>{"Failed to save document."};
    const bool alone =
        std::distance(fs::directory_iterator(ProjectDirectory), fs::directory_iterator()) == 1;
    const bool kept = testsupport::ReadFile(Path) == "the old project";
    // EXPECT_EXIT matches its pattern against the child's stderr, so the three results are printed
    // there. When the test fails, the line shows which of them was 0.
    std::fprintf(stderr, "refused %d alone %d kept %d\n", refused, alone, kept);
    // The child has to end by itself here, as returning from the statement counts as a failure of
    // the death test.
    std::exit(refused && alone && kept ? 0 : 2);
  };
  EXPECT_EXIT(saveUnderTheLimit(), ::testing::ExitedWithCode(0), "refused 1 alone 1 kept 1");
}

TEST_F(FileCommandsTest, OpenAsksAboutUnsavedChanges) {
  struct Case {
    bool Modified;
    int32_t Saved;
    bool Asks;
  };
  // The question comes up if the document is modified or was never saved. Either condition alone
  // is enough, as the last two cases show.
  for (const Case &C : {Case{false, 1, false}, Case{true, 1, true}, Case{false, 0, true}}) {
    SCOPED_TRACE(std::to_string(C.Modified) + " " + std::to_string(C.Saved));
    CPluvexDoc Doc;
    Doc.SetModifiedFlag(C.Modified);
    Doc.m_projectSaved = C.Saved;
    Messages.clear();
    DialogRequests.clear();
    // Both a reply and a dialog choice are queued, though each case uses just one of them. Which
    // one is used is what the counts below check.
    Answers = {afx::IDCANCEL};
    DialogChoices = {std::nullopt};
    Doc.OnFileOpen();
    EXPECT_EQ(Messages.size(), C.Asks ? 1u : 0u);
    if (C.Asks) {
      EXPECT_EQ(Messages[0], SaveQuestion);
    }
    // Cancel ends the command before the open dialog.
    EXPECT_EQ(DialogRequests.size(), C.Asks ? 0u : 1u);
    // The first case asks nothing and leaves its reply unused, so it is removed before the next
    // round.
    Answers.clear();
  }
}

TEST_F(FileCommandsTest, OpenDoesNotGoOnWhenTheChangesCouldNotBeSaved) {
  CPluvexDoc Doc;
  MakeGridProject(Doc);
  Doc.SetModifiedFlag(true);
  Answers = {afx::IDYES};
  // The document has no path, so Yes leads to the Save As dialog, which takes the first entry. The
  // second would be taken by the open dialog if the command wrongly went on, and DialogRequests
  // would then hold two requests.
  DialogChoices = {std::nullopt, ProjectPath("Never.pvx")}; // Save As cancelled
  Doc.OnFileOpen();
  ASSERT_EQ(DialogRequests.size(), 1u);
  EXPECT_FALSE(DialogRequests[0].OpenFileDialog);
  EXPECT_TRUE(Doc.IsModified());
}

TEST_F(FileCommandsTest, OpenReadsTheChosenPathKeepingItsCase) {
  const std::string Folder = testsupport::ScratchPath("Other Dir");
  fs::create_directories(Folder);
  const std::string Path = Folder + "/Site.PVX";
  SaveGridProject(Path, "Opened");
  fs::create_directories(testsupport::ScratchPath("elsewhere"));
  // The working directory is neither the file's folder nor the project directory, so the file is
  // found by its full path alone.
  ASSERT_EQ(chdir(testsupport::ScratchPath("elsewhere").c_str()), 0);

  CPluvexDoc Doc;
  DialogChoices = {Path};
  Doc.OnFileOpen();
  ASSERT_EQ(DialogRequests.size(), 1u);
  EXPECT_TRUE(DialogRequests[0].OpenFileDialog);
  EXPECT_EQ(DialogRequests[0].InitialFileName, "*.pvx");
  EXPECT_EQ(DialogRequests[0].Filter, "Plumora files (*.pvx) |*.pvx |All files (*.*) |*.*||");
  EXPECT_EQ(DialogRequests[0].Directory, ProjectDirectory);

  EXPECT_EQ(Doc.m_gridTitle, "Opened");
  EXPECT_EQ(Doc.m_projectPathName, Path);
  EXPECT_EQ(Doc.m_projectFileName, "Site.PVX");
  EXPECT_EQ(Doc.m_projectExtension, "PVX");
  EXPECT_EQ(Doc.GetTitle(), "Plumora - Site.PVX");
  EXPECT_EQ(Doc.m_openedFromFile, 1);
  EXPECT_EQ(RecentFirst(), Path);
  EXPECT_TRUE(Messages.empty());
  // The dialog appears because the file's folder differs from the project directory.
  // OpenFromTheProjectDirectoryAsksNothing covers the case where they are equal.
  ASSERT_EQ(Clarified.size(), 1u);
  EXPECT_EQ(Clarified[0], "You have opened a file from directory " + Folder +
                              "\r\nYour present Project Directory is " + ProjectDirectory +
                              "\r\nYour Project Directory is the directory that all results "
                              "will be written to.\r\nAny previous results in the Project "
                              "Directory will be overwritten\r\n  when you perform another "
                              "analysis");
  EXPECT_EQ(OtherDirectories, std::vector<std::string>{Folder});
}

TEST_F(FileCommandsTest, OpenFromTheProjectDirectoryAsksNothing) {
  SaveGridProject(ProjectPath("Here.pvx"), "Here");
  CPluvexDoc Doc;
  // A bare name is looked up in the project directory, so the file's folder and the project
  // directory are the same.
  DialogChoices = {"Here.pvx"};
  Doc.OnFileOpen();
  EXPECT_EQ(Doc.m_gridTitle, "Here");
  EXPECT_TRUE(Clarified.empty());
}

// A chosen file that is not a project, or that cannot be read, is a failed
// open: the message, and the open project stays as it was.
TEST_F(FileCommandsTest, OpenOfAFileThatIsNoProjectSaysItFailed) {
  SaveGridProject(ProjectPath("Good.pvx"), "Good");
  // This file has the content of a complete project, so its refusal rests on its name and not on
  // what is in it.
  SaveGridProject(ProjectPath("Data.txt"), "Not opened");
  fs::create_directories(ProjectPath("FL_OUT"));
  std::ofstream(ProjectPath("FL_OUT/HEAD.DAT")) << "  21  21\n 0.0 100.0\n";
  const char *Chosen[] = {"Data.txt", "FL_OUT/HEAD.DAT", "Missing.pvx"};
  for (const char *Name : Chosen) {
    CPluvexDoc Doc;
    DialogChoices = {ProjectPath("Good.pvx")};
    Doc.OnFileOpen();
    // Drops whatever the first open reported, so that the check below sees the messages of the
    // second one only.
    Messages.clear();
    DialogChoices = {ProjectPath(Name)};
    Doc.OnFileOpen();
    // Equality with a one-entry list also rules out a message from the reader.
    // FailedOpenKeepsTheProjectAndItsNames shows the other case, where the reader's reason comes
    // before this text.
    EXPECT_EQ(Messages, std::vector<std::string>{"Failed to open document."}) << Name;
    EXPECT_EQ(Doc.m_gridTitle, "Good") << Name;
    EXPECT_EQ(Doc.m_projectPathName, ProjectPath("Good.pvx")) << Name;
    EXPECT_EQ(Doc.GetTitle(), "Plumora - Good.pvx") << Name;
  }
}

TEST_F(FileCommandsTest, FailedOpenKeepsTheProjectAndItsNames) {
  SaveGridProject(ProjectPath("Good.pvx"), "Good");
  CPluvexDoc Doc;
  DialogChoices = {ProjectPath("Good.pvx")};
  Doc.OnFileOpen();
  Doc.SetModifiedFlag(true);
  Clarified.clear();

  ProjectFileSpec Spec;
  // The rest of the file is well formed. The reader gets as far as the feature count, finds -4 and
  // must undo or hold back what it has read by then.
  Spec.countOverride["features"] = -4;
  ProjectFileBuilder(Spec).writeTo(ProjectPath("Bad.pvx"));
  Answers = {afx::IDNO};
  DialogChoices = {ProjectPath("Bad.pvx")};
  Doc.OnFileOpen();
  EXPECT_EQ(Messages,
            (std::vector<std::string>{SaveQuestion,
                                      "The project cannot be opened: project file '" +
                                          ProjectPath("Bad.pvx") + "': negative count of features.",
                                      "Failed to open document."}));
  EXPECT_EQ(Doc.m_gridTitle, "Good");
  EXPECT_EQ(Doc.m_projectPathName, ProjectPath("Good.pvx"));
  EXPECT_EQ(Doc.m_projectFileName, "Good.pvx");
  EXPECT_EQ(Doc.GetTitle(), "Plumora - Good.pvx");
  // Answering No skips the save but does not clear the flag. After a failed open the old project
  // is still there, and so are its unsaved changes.
  EXPECT_TRUE(Doc.IsModified());
  EXPECT_TRUE(Clarified.empty());
}

TEST_F(FileCommandsTest, FileWithoutGridEmptiesTheDocument) {
  ProjectFileSpec Spec;
  Spec.gridSpecified = 0;
  const std::string Path = ProjectFileBuilder(Spec).writeTo(ProjectPath("Empty.pvx"));
  CPluvexDoc Doc;
  // The document is filled beforehand, so the empty state checked below is the work of the open.
  // It counts as a success despite the message.
  MakeGridProject(Doc, "Before");
  Doc.m_featureList.emplace_back();
  EXPECT_TRUE(Doc.OnOpenDocument(Path));
  EXPECT_EQ(Messages, std::vector<std::string>{"Incomplete data file:\r\n\r\nNo grid specified."});
  EXPECT_EQ(Doc.m_gridSpecified, 0);
  EXPECT_TRUE(Doc.m_featureList.empty());
}

TEST_F(FileCommandsTest, ReadingRefitsTheSiteMap) {
  CPluvexDoc Source;
  MakeGridProject(Source);
  Source.m_nGridCols = 1;
  Source.m_nGridRows = 1;
  Source.m_gridStopX = Source.m_gridStopY = 200;
  // The window shows x from 0 to 400 and y from 100 to 300, in the order left, right, bottom, top.
  const double Extent[4] = {0, 400, 100, 300};
  for (int Value = 0; Value < 4; ++Value)
    Source.m_viewExtent[Value][0] = Extent[Value];
  Source.m_viewExtent[0][2] = -55; // a zoomed view is not kept
  ASSERT_TRUE(Source.OnSaveDocument(ProjectPath("Map.pvx")));

  CPluvexDoc Doc;
  ASSERT_TRUE(Doc.OnOpenDocument(ProjectPath("Map.pvx")));
  EXPECT_EQ(Doc.m_tickCountX, 1);
  EXPECT_EQ(Doc.m_tickCountY, 1);
  for (int Slot = 0; Slot < 3; ++Slot) {
    SCOPED_TRACE(Slot);
    EXPECT_EQ(Doc.m_viewExtent[0][Slot], 0);
    // Logical value = 5 * world - 1000. In x, 0 gives -1000 and 400 gives 1000; in y, 100 gives
    // -500 and 300 gives 500.
    EXPECT_EQ(Doc.m_viewTransform[0][Slot], 5.0);
    EXPECT_EQ(Doc.m_viewTransform[1][Slot], -1000.0);
    EXPECT_EQ(Doc.m_viewTransform[2][Slot], 5.0);
    EXPECT_EQ(Doc.m_viewTransform[3][Slot], -1000.0);
  }
  // The part of the grid (0..200 both ways) inside the window, in logical
  // units: left, top, right, bottom.
  EXPECT_EQ(Doc.m_visibleGridRect[0], -1000);
  EXPECT_EQ(Doc.m_visibleGridRect[1], 0);
  EXPECT_EQ(Doc.m_visibleGridRect[2], 0);
  EXPECT_EQ(Doc.m_visibleGridRect[3], -500);
  EXPECT_EQ(Mappings, std::vector<std::string>{"7 100.000000 0"});
  EXPECT_EQ(Invalidations, 1);
}

TEST_F(FileCommandsTest, OverlayNamedByTheProject) {
  // The file only has to exist, since the hook stands in for the loading and nothing here parses
  // it.
  const std::string Overlay = testsupport::WriteFile(ProjectPath("Site Plan.dxf"), "0\nEOF\n");
  ProjectFileSpec Spec;
  Spec.dxfFileName = Overlay;
  ProjectFileBuilder(Spec).writeTo(ProjectPath("WithOverlay.pvx"));
  CPluvexDoc Doc;
  ASSERT_TRUE(Doc.OnOpenDocument(ProjectPath("WithOverlay.pvx")));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Overlays, std::vector<std::string>{"load dxf " + Overlay + " 2"});
  EXPECT_EQ(Doc.m_noDxfOverlay, 0);

  const std::string Missing = ProjectPath("Gone.dxf");
  const std::string Question = "File includes reference to missing overlay file\r\n   " + Missing +
                               "  \r\n\r\nSelect Yes to read in a new overlay file\r\nSelect No "
                               "to NOT use an overlay file";
  Spec.dxfFileName = Missing;
  ProjectFileBuilder(Spec).writeTo(ProjectPath("Missing.pvx"));
  // The same document is opened twice. Yes leaves m_noDxfOverlay at 0, and No then sets it to 1,
  // so the second round also shows the flag changing.
  for (int Answer : {afx::IDYES, afx::IDNO}) {
    SCOPED_TRACE(Answer);
    Overlays.clear();
    Messages.clear();
    Answers = {Answer};
    ASSERT_TRUE(Doc.OnOpenDocument(ProjectPath("Missing.pvx")));
    EXPECT_EQ(Messages, std::vector<std::string>{Question});
    EXPECT_EQ(Overlays.size(), Answer == afx::IDYES ? 1u : 0u);
    if (Answer == afx::IDYES) {
      EXPECT_EQ(Overlays[0], "add 2");
    }
    EXPECT_EQ(Doc.m_noDxfOverlay, Answer == afx::IDYES ? 0 : 1);
  }
}

TEST_F(FileCommandsTest, MathErrorIsShownAndGivesZero) {
  MathErrorInfo Error;
  Error.type = 3;
  Error.name = "log";
  Error.arg1 = -1.5;
  // A value other than 0 shows that the hook itself resets the result. arg2 is left unset here and
  // appears in the message as zero.
  Error.retval = 99;
  EXPECT_EQ(pluvexMathErrorHook(Error), 0);
  EXPECT_EQ(Error.retval, 0.0);
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Math function error trapped\r\nCheck all input data carefully\r\nType "
                          "= 3\r\nName = log\r\nArg1 = -1.500000e+00\r\nArg2 = 0.000000e+00"});
}

} // namespace
