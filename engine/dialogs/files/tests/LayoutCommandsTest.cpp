// The layout, stylesheet and colour-map commands as a user meets them: the
// file dialogs of the File, Style and Workspace menus, their option dialogs,
// the question before a layout is cleared and the Override Layout Data list.
#include "EngineDialogFixture.h"

#include "engine/action/ColorMapFiles.h"
#include "engine/action/LayoutActions.h"
#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRunActions.h"
#include "engine/action/Stylesheets.h"
#include "engine/dialogs/files/LayoutCommands.h"
#include "engine/dialogs/files/OutputFileDialogs.h"

#include <filesystem>
#include <fstream>

namespace layoutcmdtest {

// Chooses the commands by their menu ids and plays the user in the dialogs that follow. A test
// queues its modal handlers and message box answers first, in the order the dialogs come up, then
// sends the command and checks the files under Root, the current file names and the recorded box
// texts. The Override Layout Data list works differently: it is still up when the command returns,
// so tests drive it directly through a Driver. Relative names typed into the dialogs end up under
// Root.
constexpr unsigned NewLayoutItem = 3152, OpenLayoutItem = 3153, SaveLayoutItem = 3154,
                   SaveLayoutAsItem = 3155, CopyStyleItem = 3262, PasteStyleItem = 3263,
                   CopyColorMapItem = 3322, PasteColorMapItem = 3323;
// These ids are shared by several file dialogs and take their meaning from the one that is up. In
// Open Layout the toggles are Append and Data Override; in Save Layout and the two style dialogs
// the extra button brings up the options.
constexpr int ExtraButton = 104, FirstToggle = 105, SecondToggle = 106;
const char *const ClearQuestion = "The current layout will be cleared.  Do you want to continue?";

class LayoutCommandsTest : public EngineDialogTest {
protected:
  // The dialog and layout file state is cleared before the base fixture goes down, so that a
  // current file name does not reach the next test.
  void TearDown() override {
    ResetOutputFileDialogs();
    ResetLayoutFiles();
    EngineDialogTest::TearDown();
  }

  // A layout of the loaded data, saved without the dialogs.
  std::string SaveTestLayout(const char *Name = "page.lay") {
    const std::string path = (Root / Name).string();
    EXPECT_TRUE(Action_SaveLayout(path.c_str(), false, false));
    return path;
  }

  // The next file dialog: its caption checked, Name typed, OK.
  void ChooseFile(const std::string &Caption, const std::string &Name) {
    // The strings are captured by value because the handler runs later, after ChooseFile has
    // returned and its arguments may be gone.
    Session->OnModal([Caption, Name](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), Caption);
      d.Type(win::IDC_FILE_NAME, Name);
      d.Click(win::IDOK);
    });
  }
};

TEST_F(LayoutCommandsTest, OpenLayoutOnAnEmptyPageOffersNoAppendAndAsksNothing) {
  SaveTestLayout();
  Recorder->Answer({true}); // New Layout's question
  ChooseMenuCommand(NewLayoutItem);
  ASSERT_FALSE(LayoutHasContent());
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Open Layout");
    EXPECT_FALSE(d.Visible(FirstToggle));
    EXPECT_TRUE(d.Visible(SecondToggle));
    EXPECT_EQ(d.Text(SecondToggle), "Data Override");
    d.Type(win::IDC_FILE_NAME, "page.lay");
    d.Click(win::IDOK);
  });
  // Counted after New Layout has asked its own question, so the comparison below covers the
  // opening alone.
  const size_t boxes = BoxTexts().size();
  ChooseMenuCommand(OpenLayoutItem);
  EXPECT_EQ(BoxTexts().size(), boxes);
  ASSERT_TRUE(CurFrame && CurFrame->DataSet);
  EXPECT_EQ(std::filesystem::path(CurrentLayoutFileName).filename(), "page.lay");
}

// The opened layout is drawn at once, as a macro's $!OPENLAYOUT is: the
// sidebar's Redraw stays grey, nothing waits to be drawn.
TEST_F(LayoutCommandsTest, AnOpenedLayoutIsDrawnAtOnce) {
  SaveTestLayout();
  const win::HWND redraw = ControlWindow(MakeControlId(108, 0, 3366));
  ASSERT_TRUE(redraw);
  // Drawing first gives a known start: the button is grey before the layout is opened, so an
  // enabled button afterwards could only come from the opening.
  ChooseMenuCommand(3192); // View > Redraw
  ASSERT_FALSE(win::IsWindowEnabled(redraw));
  ChooseFile("Open Layout", "page.lay");
  // The page holds data here, so opening a layout asks whether to clear it; this is the answer OK.
  Recorder->Answer({true});
  ChooseMenuCommand(OpenLayoutItem);
  ASSERT_TRUE(CurFrame && CurFrame->DataSet);
  EXPECT_FALSE(win::IsWindowEnabled(redraw)) << "the layout waits for a redraw";
}

// The main window's title names the layout that is open, whether the menu
// or a macro opened it; a new layout gives the plain title back.
TEST_F(LayoutCommandsTest, TheTitleNamesTheOpenedLayout) {
  SaveTestLayout();
  // The copy has a name that was never saved to, so the title checked below must come from the
  // opening and not from the earlier save.
  std::filesystem::copy_file(Root / "page.lay", Root / "other.lay");
  ChooseFile("Open Layout", "other.lay");
  Recorder->Answer({true});
  ChooseMenuCommand(OpenLayoutItem);
  EXPECT_EQ(win::GetWindowTextString(MainWindow), "Zynaris: other.lay");

  Recorder->Answer({true});
  ChooseMenuCommand(NewLayoutItem);
  EXPECT_EQ(win::GetWindowTextString(MainWindow), "Zynaris");

  // The temporary stream is closed at the end of this statement, so the macro is complete on disk
  // before it is run.
  std::ofstream(Root / "open.mcr") << "#!MC 750\n$!OPENLAYOUT \"page.lay\"\n";
  ASSERT_TRUE(Action_RunMacro((Root / "open.mcr").string().c_str()))
      << testing::PrintToString(BoxTexts());
  EXPECT_EQ(win::GetWindowTextString(MainWindow), "Zynaris: page.lay");
}

TEST_F(LayoutCommandsTest, OpenLayoutOverAPageAsksFirstAndCancelOpensNothing) {
  SaveTestLayout();
  // The counterpart of the empty page: with a frame holding data, the Append toggle is shown.
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_TRUE(d.Visible(FirstToggle));
    EXPECT_EQ(d.Text(FirstToggle), "Append");
    d.Type(win::IDC_FILE_NAME, "page.lay");
    d.Click(win::IDOK);
  });
  Recorder->Answer({false});
  // Both the frame pointer and its data set are checked after the refusal, since a cleared page
  // could still have a current frame.
  const Frame_s *before = CurFrame;
  ChooseMenuCommand(OpenLayoutItem);
  EXPECT_EQ(BoxTexts().back(), ClearQuestion);
  EXPECT_EQ(CurFrame, before);
  EXPECT_TRUE(CurFrame->DataSet);
}

TEST_F(LayoutCommandsTest, SaveLayoutAsWritesTheLayoutWithTheChosenPathKind) {
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Save Layout");
    d.Type(win::IDC_FILE_NAME, "saved.lay");
    d.Click(ExtraButton);
    d.Click(win::IDOK);
  });
  // The second handler serves the options dialog that the extra button brings up, so it has to be
  // queued after the one for the file dialog.
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Save Layout Options");
    // 3007 is checked at the start, and choosing 3006 in its place is what turns
    // UseRelativePathsInLayouts on, as checked after the command.
    EXPECT_TRUE(d.Checked(3007));
    d.Screenshot("save-layout-options");
    d.Click(3006);
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(SaveLayoutAsItem);
  EXPECT_TRUE(GlobalStyle.FileConfig.UseRelativePathsInLayouts);
  EXPECT_TRUE(std::filesystem::exists(Root / "saved.lay"));
  EXPECT_EQ(std::filesystem::path(CurrentLayoutFileName).filename(), "saved.lay");
}

TEST_F(LayoutCommandsTest, SaveLayoutAsksForANameOnlyWhileTheLayoutHasNone) {
  // The test depends on a layout without a name; with one, the first Save Layout would not ask and
  // the queued handler would stay unused.
  ASSERT_TRUE(CurrentLayoutFileName.empty()) << CurrentLayoutFileName;
  ChooseFile("Save Layout", "first.lay");
  ChooseMenuCommand(SaveLayoutItem);
  ASSERT_TRUE(std::filesystem::exists(Root / "first.lay"));
  // With the file removed, finding it again proves that the second command wrote it.
  std::filesystem::remove(Root / "first.lay");
  ChooseMenuCommand(SaveLayoutItem); // no dialog: the layout's own file
  EXPECT_TRUE(std::filesystem::exists(Root / "first.lay"));
}

TEST_F(LayoutCommandsTest, SaveLayoutAsAsksBeforeReplacingAFileAndOffersTheDialogAgain) {
  WriteText(Root / "kept.lay", "#!MC 750\n");
  ChooseFile("Save Layout", "kept.lay");
  // Refusing to overwrite brings the same dialog up a second time. This handler cancels it, which
  // ends the command without a file being written.
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Save Layout");
    d.Click(win::IDCANCEL);
  });
  Recorder->Answer({false});
  ChooseMenuCommand(SaveLayoutAsItem);
  EXPECT_EQ(BoxTexts().back(),
            "The file you selected to write to exists.  Are you sure you want to overwrite it?");
  // The old text must still be there in full: a file opened for writing before the question was
  // answered would come out empty.
  std::ifstream in(Root / "kept.lay");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "#!MC 750\n");
}

TEST_F(LayoutCommandsTest, OverrideLinesNameTheReaderTheFileCountAndTheQuotedNames) {
  // In quotes, this name with its extension takes 90 + 4 + 2 = 96 characters. The expected line
  // keeps the last 75: 70 x's, the extension and the closing quote, which is shown as a blank. The
  // cut thus takes the opening quote and 20 x's, hence substr(20).
  const std::string longName(90, 'x');
  // Files holds the names separated by newlines, and the line shows each one quoted with a count
  // in front. With Loader set, the text is an instruction for the reader instead, so no count is
  // shown. A null Reader leaves the program's name alone, and an empty instruction leaves only
  // blanks after the colon.
  struct Case {
    const char *Reader;
    std::string Files;
    bool Loader;
    std::string Line;
  } cases[] = {
      {nullptr, "a.dat\nb.dat\nc.dat", false, "ZYNARIS (3 files) : \"a.dat\" \"b.dat\" \"c.dat\""},
      {nullptr, "one.dat", false, "ZYNARIS (1 file) : \"one.dat\""},
      {"Surfer", "g.grd", false, "ZYNARIS/Surfer (1 file) : \"g.grd\""},
      {"Loader", "INSTR", true, "Loader : \"INSTR\""},
      {nullptr, "", true, "ZYNARIS :  "},
      // The end of a long list is kept; a quote cut in half becomes a blank.
      {nullptr, longName + ".dat", false, "ZYNARIS (1 file) : ..." + longName.substr(20) + ".dat "},
      {nullptr, "a.dat\n" + longName + ".dat", false,
       "ZYNARIS (2 files) : ..." + longName.substr(20) + ".dat "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Files);
    EXPECT_EQ(OverrideLineText(c.Reader, c.Files.c_str(), c.Loader), c.Line);
  }
  // A cut through a name leaves an odd number of quotes: the name's rest goes.
  const std::string files = std::string(40, 'a') + "\n" + std::string(30, 'b') + "\nc.dat";
  // The quoted names joined by blanks take 42 + 1 + 32 + 1 + 7 = 83 characters. Keeping the last
  // 75 cuts the first quote and seven a's, which leaves 33 a's and a lone closing quote. Those are
  // dropped too, so the line goes on with the blank before the second name.
  EXPECT_EQ(OverrideLineText(nullptr, files.c_str(), false),
            "ZYNARIS (3 files) : ... \"" + std::string(30, 'b') + "\" \"c.dat\"");
}

TEST_F(LayoutCommandsTest, DataOverrideListsTheLayoutsDataSetsAndCancelOpensNothing) {
  SaveTestLayout();
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "page.lay");
    d.Click(SecondToggle);
    d.Click(win::IDOK);
  });
  // The question about clearing the page is asked with Data Override on as well, before the list
  // comes up.
  Recorder->Answer({true});
  ChooseMenuCommand(OpenLayoutItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(95, 0, 0)));
  win::testing::Driver list(DlgIdToWindow(MakeControlId(95, 0, 0)));
  list.Screenshot("override-layout-data");
  ASSERT_EQ(list.Entries(2958).size(), 1u);
  // The layout was saved without relative paths, so its data file is listed with the full path
  // under Root.
  EXPECT_EQ(list.Entries(2958)[0], "ZYNARIS (1 file) : \"" + (Root / "heads.dat").string() + "\"");
  EXPECT_TRUE(list.Enabled(2959));
  // Taken while the list is up, to show that Cancel leaves the layout's name as it was.
  const std::string before = CurrentLayoutFileName;
  list.Click(win::IDCANCEL);
  EXPECT_FALSE(DlgExists(MakeControlId(95, 0, 0)));
  EXPECT_EQ(CurrentLayoutFileName, before);
  EXPECT_TRUE(LayoutDataOverride); // the choice is kept for the next open
}

// The engine may end with the dialog up: its lists go with it.
TEST_F(LayoutCommandsTest, DataOverrideListsAreFreedWhenTheEngineEndsWithTheDialogUp) {
  SaveTestLayout();
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "page.lay");
    d.Click(SecondToggle);
    d.Click(win::IDOK);
  });
  Recorder->Answer({true});
  ChooseMenuCommand(OpenLayoutItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(95, 0, 0)));
  // Checked before the engine ends as well; otherwise lists that were never built would pass for
  // lists that were freed.
  EXPECT_TRUE(LayoutOverrideListsHeld());
  EngineMopUp();
  EXPECT_FALSE(LayoutOverrideListsHeld());
}

TEST_F(LayoutCommandsTest, AnUnregisteredReaderIsListedByNameAndReportedOnce) {
  // Written by hand because a saved layout would name a reader that exists. One variable holds the
  // reader's name, the other its quoted files, and no command here loads data, so the list can
  // only come from the variables.
  WriteText(Root / "foreign.lay", "#!MC 750\n"
                                  "$!VarSet |LFDSRN1| = 'Gone Reader'\n"
                                  "$!VarSet |LFDSFN1| = '\"a.dat\" \"b.dat\"'\n"
                                  "$!RemoveVar |LFDSRN1|\n"
                                  "$!RemoveVar |LFDSFN1|\n");
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "foreign.lay");
    d.Click(SecondToggle);
    d.Click(win::IDOK);
  });
  Recorder->Answer({true});
  const size_t before = BoxTexts().size();
  ChooseMenuCommand(OpenLayoutItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(95, 0, 0)));
  win::testing::Driver list(DlgIdToWindow(MakeControlId(95, 0, 0)));
  EXPECT_EQ(list.Entries(2958),
            std::vector<std::string>{"ZYNARIS/Gone Reader (2 files) : \"a.dat\" \"b.dat\""});
  const std::vector<std::string> all = BoxTexts();
  // Only the boxes since the command was chosen are compared, and as a whole list, so a second
  // report of the same reader would fail the test. The cast is there because iterator offsets are
  // signed.
  const std::vector<std::string> boxes(all.begin() + long(before), all.end());
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       ClearQuestion, "Unknown DataSet Reader: Gone Reader                   "}));
  list.Click(win::IDCANCEL);
}

TEST_F(LayoutCommandsTest, DataOverrideOkOpensTheLayoutWithTheReplacedFiles) {
  SaveTestLayout();
  // The replacement holds the same data under another name, so the layout's style still fits it
  // and only the listed name changes.
  std::filesystem::copy_file(Root / "heads.dat", Root / "other.dat");
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "page.lay");
    d.Click(SecondToggle);
    d.Click(win::IDOK);
  });
  Recorder->Answer({true});
  ChooseMenuCommand(OpenLayoutItem);
  win::testing::Driver list(DlgIdToWindow(MakeControlId(95, 0, 0)));
  // Queued before 2959 is clicked, since that button opens the file dialog and waits for it.
  Session->OnModal([this](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Select Replacement DataFiles");
    d.Type(win::IDC_FILE_NAME, (Root / "other.dat").string());
    d.Click(110);
    d.Click(win::IDOK);
  });
  list.Click(2959);
  // Still one entry: the chosen file takes the place of the old one and is not added as another
  // data set.
  ASSERT_EQ(list.Entries(2958).size(), 1u);
  EXPECT_NE(list.Entries(2958)[0].find("other.dat"), std::string::npos) << list.Entries(2958)[0];
  list.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(95, 0, 0)));
  ASSERT_TRUE(CurFrame && CurFrame->DataSet) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(std::filesystem::path(CurrentLayoutFileName).filename(), "page.lay");
}

TEST_F(LayoutCommandsTest, PasteStyleOptionsRefuseToCloseWithNothingChecked) {
  // The style is copied first so that the paste has a real stylesheet of this frame to read.
  ChooseFile("Copy Style to File", "frame.sty");
  ChooseMenuCommand(CopyStyleItem);
  ASSERT_TRUE(std::filesystem::exists(Root / "frame.sty"));

  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Paste Style from File");
    d.Type(win::IDC_FILE_NAME, "frame.sty");
    d.Click(ExtraButton);
    d.Click(win::IDOK);
  });
  Session->OnModal([this](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Paste Style Options");
    EXPECT_FALSE(d.Checked(3012));
    EXPECT_TRUE(d.Checked(3019));
    d.Screenshot("paste-style-options");
    // Clicking these boxes clears them. With 3012 unchecked from the start, no detail is left to
    // load, although 3019 is still checked.
    for (int box : {3013, 3014, 3015, 3016, 3017})
      d.Click(box);
    const size_t boxes = BoxTexts().size();
    d.Click(win::IDOK);
    // Inside a handler a failed ASSERT returns from the handler only, not from the test.
    ASSERT_EQ(BoxTexts().size(), boxes + 1);
    EXPECT_EQ(BoxTexts().back(), "No details have been selected to load");
    // The refused OK must leave the dialog up, so that the user can correct the choice.
    EXPECT_TRUE(win::IsWindowVisible(d.Window()));
    // Frame size and position alone is a choice.
    d.Click(3012);
    d.Click(win::IDOK);
  });
  const size_t before = BoxTexts().size();
  ChooseMenuCommand(PasteStyleItem);
  // One box in all: the first OK was refused, and the second, with 3012 checked, went through
  // without a complaint.
  EXPECT_EQ(BoxTexts().size(), before + 1);
  EXPECT_FALSE(DlgExists(MakeControlId(101, 0, 0)));
  EXPECT_EQ(std::filesystem::path(CurrentStylesheetFileName).filename(), "frame.sty");
}

TEST_F(LayoutCommandsTest, CopyStyleOptionsGreyWhatTheFrameDoesNotHold) {
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "plain.sty");
    d.Click(ExtraButton);
    d.Click(win::IDOK);
  });
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Copy Style Options");
    d.Screenshot("copy-style-options");
    EXPECT_TRUE(d.Checked(3048));
    EXPECT_TRUE(d.Enabled(3048));
    // The fixture's frame has none of these parts, so their boxes must be both unchecked and
    // disabled; a box that was only cleared could be checked again.
    for (int part : {3049, 3050, 3051}) { // no texts, geometries or streams
      EXPECT_FALSE(d.Checked(part)) << part;
      EXPECT_FALSE(d.Enabled(part)) << part;
    }
    EXPECT_FALSE(d.Checked(3053));
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(CopyStyleItem);
  EXPECT_TRUE(std::filesystem::exists(Root / "plain.sty"));
}

TEST_F(LayoutCommandsTest, ColorMapsGoToAFileAndComeBackAndAFailedPasteAsksAgain) {
  ChooseFile("Copy ColorMap to File", "mine.map");
  ChooseMenuCommand(CopyColorMapItem);
  ASSERT_TRUE(std::filesystem::exists(Root / "mine.map"));
  WriteText(Root / "bad.map", "not a colour map\n");
  // Two dialogs are prepared for a single Paste command: the first picks a file that cannot be
  // read as a colour map, the second finds that name still filled in and replaces it.
  ChooseFile("Paste ColorMap from File", "bad.map");
  Session->OnModal([](win::testing::Driver &d) {
    // The failed file is offered again.
    EXPECT_EQ(d.Text(win::IDC_FILE_NAME).find("bad.map") != std::string::npos, true);
    d.Type(win::IDC_FILE_NAME, "mine.map");
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(PasteColorMapItem);
  EXPECT_FALSE(BoxTexts().empty());
  // The current name must be that of the map that loaded, not of the one that failed before it.
  EXPECT_EQ(std::filesystem::path(CurrentColorMapFileName()).filename(), "mine.map");
}

} // namespace layoutcmdtest
