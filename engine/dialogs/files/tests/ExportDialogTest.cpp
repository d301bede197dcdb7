// The Export dialog in the started engine: the option groups of each
// format, the field limits, the file prompt with the format's filter, the
// append flag of raster metafiles and what OK has written when the prompt
// is cancelled.
#include "EngineDialogFixture.h"

#include "engine/dialogs/files/ExportDialog.h"
#include "engine/dialogs/files/OutputFileDialogs.h"
#include "engine/gui/PrintJob.h"
#include "engine/settings/StyleCore.h"

#include <filesystem>
#include <functional>

namespace exportdlgtest {

// Drives the Export dialog, number 127, through its real window: menu command, clicks, typed text
// and Tab, then checks the controls, the global export setup and the files in the test's folder.
// The fixture puts the format and palette into a known state before each test and takes the dialog
// down afterwards, as several tests leave it open. A handler for the file prompt is queued with
// OnModal before the click that opens the prompt, because that click does not return until the
// prompt is closed.
constexpr unsigned ExportItem = 3164, RecordItem = 3168;
constexpr int FormatList = 3926, ColorBox = 3940, TiffDepth = 3981, TiffDepthLabel = 3980,
              PreviewType = 3958, PreviewDepth = 3964, WidthField = 3971, HeightField = 3973,
              AppendBox = 3993, MonoButton = 3953, PSScale = 3975, TiffScale = 3988;

class ExportDialogTest : public EngineDialogTest {
protected:
  // The base set-up runs first, so these values replace whatever the engine start left. Palette 0
  // means the tests begin with the colour box unchecked.
  void SetUp() override {
    EngineDialogTest::SetUp();
    GlobalStyle.ExportSetup.ExportFormat = ExportFormat_PS;
    GlobalStyle.ExportSetup.Palette = 0;
  }
  void TearDown() override {
    // The dialog goes before the reset and the base teardown, so it is not left up while the state
    // under it is cleared.
    DlgDrop(MakeControlId(127, 0, 0));
    ResetOutputFileDialogs();
    EngineDialogTest::TearDown();
  }

  // The menu command returns with the dialog still up, so the test can go on working it through
  // the returned driver.
  win::testing::Driver Open() {
    ChooseMenuCommand(ExportItem);
    EXPECT_TRUE(DlgIsUp(MakeControlId(127, 0, 0)));
    return win::testing::Driver(DlgIdToWindow(MakeControlId(127, 0, 0)));
  }

  // Tab moves the focus out of the field, which makes the dialog take the typed value; typing
  // alone would leave it pending.
  static void Enter(win::testing::Driver &D, int Field, const std::string &Text) {
    D.Type(Field, Text);
    D.PressKey(win::VK_TAB);
  }

  // The selected entry of a drop-down list.
  static std::string Shown(win::testing::Driver &D, int List) {
    // The list answers with a negative index when nothing is selected, which must not be used to
    // index the entries; an empty string stands for that case.
    const auto at = win::SendMessage(D.Item(List), win::CB_GETCURSEL, 0, 0);
    return at < 0 ? std::string() : D.Entries(List)[static_cast<size_t>(at)];
  }
};

TEST_F(ExportDialogTest, EachFormatShowsItsOwnOptions) {
  // Lists the controls that tell the formats apart, not every control of the dialog. An id missing
  // from both lists of a row is simply not checked for that format.
  struct Case {
    const char *Format;
    std::vector<int> Shown;
    std::vector<int> Hidden;
  } cases[] = {
      {"PostScript", {ColorBox, 3942, 3951, MonoButton}, {3954, 3945, PreviewType, AppendBox}},
      {"HP-GL", {3951, 3954}, {ColorBox, 3942, MonoButton}},
      {"EPS", {ColorBox, 3942, PreviewType, WidthField}, {3945, PSScale}},
      {"Windows Metafile", {}, {ColorBox, 3942, 3951, 3945, PreviewType, AppendBox}},
      {"PS Bitmap", {ColorBox, 3945, PSScale, 3977, 3979}, {3951, TiffScale}},
      {"Raster Metafile", {3945, AppendBox}, {ColorBox, 3991}},
      {"Sun Raster", {3945, 3991, 3992}, {AppendBox, ColorBox}},
      {"TIFF", {ColorBox, 3945, TiffDepth, TiffScale}, {PSScale, AppendBox}},
      {"X-Windows", {3945}, {ColorBox, TiffDepth, 3951}},
  };
  win::testing::Driver d = Open();
  d.Screenshot("export");
  // One dialog goes through all the rows, so a row also proves that options of the format before
  // it are hidden again: the colour box shown for PS Bitmap must be gone for Raster Metafile.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Format);
    d.SelectEntry(FormatList, c.Format);
    for (int id : c.Shown)
      EXPECT_TRUE(d.Visible(id)) << id;
    for (int id : c.Hidden)
      EXPECT_FALSE(d.Visible(id)) << id;
  }
}

TEST_F(ExportDialogTest, TiffInColorGreysTheDepthList) {
  win::testing::Driver d = Open();
  d.SelectEntry(FormatList, "TIFF");
  EXPECT_TRUE(d.Enabled(TiffDepth));
  // The first click turns colour on and the second turns it off, so the depth list is seen to come
  // back as well as to go grey.
  d.Click(ColorBox);
  EXPECT_FALSE(d.Enabled(TiffDepth));
  EXPECT_FALSE(d.Enabled(TiffDepthLabel));
  d.Screenshot("export-tiff-color");
  d.Click(ColorBox);
  EXPECT_TRUE(d.Enabled(TiffDepth));
}

TEST_F(ExportDialogTest, PreviewSizesStayWithinFourTo32766AndTheKindGreysTheRest) {
  win::testing::Driver d = Open();
  d.SelectEntry(FormatList, "EPS");
  // The two values lie one step outside the limits on either side.
  for (const char *refused : {"3", "32767"}) {
    Enter(d, WidthField, refused);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(),
              "Value Out of Range.  Value must be within the range:  4 to 32766");
  }
  // The count taken here shows that the limits themselves, 4 and 32766, are accepted: a refusal
  // would add another message box.
  const size_t boxes = BoxTexts().size();
  Enter(d, WidthField, "4");
  Enter(d, HeightField, "32766");
  EXPECT_EQ(BoxTexts().size(), boxes);
  struct Kind {
    const char *Entry;
    bool Size, Depth;
  } kinds[] = {{"None", false, false}, {"FrameMaker", true, false}, {"TIFF", true, true}};
  // TIFF has to stay the last row, because the image type checked after OK is the one this loop
  // leaves selected.
  for (const Kind &k : kinds) {
    d.SelectEntry(PreviewType, k.Entry);
    EXPECT_EQ(d.Enabled(WidthField), k.Size) << k.Entry;
    EXPECT_EQ(d.Enabled(HeightField), k.Size) << k.Entry;
    EXPECT_EQ(d.Enabled(PreviewDepth), k.Depth) << k.Entry;
  }
  // OK stores the settings before it prompts, so the prompt can be cancelled and the values still
  // be checked.
  Session->OnModal([](win::testing::Driver &f) { f.Click(win::IDCANCEL); });
  d.Click(win::IDOK);
  EXPECT_EQ(GlobalStyle.ExportSetup.EPSPreviewImage.ImageWidth, 4);
  EXPECT_EQ(GlobalStyle.ExportSetup.EPSPreviewImage.ImageHeight, 32766);
  EXPECT_EQ(GlobalStyle.ExportSetup.EPSPreviewImage.ImageType, 1);
}

TEST_F(ExportDialogTest, BothScaleFieldsShowTheOneScaleFactor) {
  win::testing::Driver d = Open();
  d.SelectEntry(FormatList, "PS Bitmap");
  Enter(d, PSScale, "2.5");
  // The TIFF field is hidden while PS Bitmap is selected, yet its text must follow, or a later
  // switch to TIFF would show an old factor.
  EXPECT_EQ(d.Text(TiffScale), "2.5");
}

TEST_F(ExportDialogTest, AMacroSetSgiFormatOpensOnPostScriptAndPromptsForSgiFiles) {
  // Set before the dialog opens, since the opening is what has to cope with a format its list does
  // not show as selected.
  GlobalStyle.ExportSetup.ExportFormat = ExportFormat_SGI;
  win::testing::Driver d = Open();
  EXPECT_EQ(Shown(d, FormatList), "PostScript");
  Session->OnModal([](win::testing::Driver &f) {
    EXPECT_EQ(f.Caption(), "Select Export File");
    ASSERT_FALSE(f.Entries(win::IDC_FILE_TYPES).empty());
    // Searching backwards from position 0 and expecting 0 is a test for a prefix, so the file
    // pattern after the name does not matter.
    EXPECT_EQ(f.Entries(win::IDC_FILE_TYPES)[0].rfind("SGI Raster Files", 0), 0u);
    f.Click(win::IDCANCEL);
  });
  d.Click(win::IDOK);
  // The list showed PostScript but no entry was picked, so OK must leave the stored format alone.
  EXPECT_EQ(GlobalStyle.ExportSetup.ExportFormat, ExportFormat_SGI);
}

TEST_F(ExportDialogTest, CancellingTheFilePromptKeepsTheNewSettingsAndExportsNothing) {
  win::testing::Driver d = Open();
  d.SelectEntry(FormatList, "TIFF");
  d.Click(ColorBox);
  Session->OnModal([](win::testing::Driver &f) {
    EXPECT_EQ(f.Entries(win::IDC_FILE_TYPES)[0].rfind("TIFF Files", 0), 0u);
    // A name is typed before the cancel, so the missing file below proves that the cancel counts
    // and not merely that no name was given.
    f.Type(win::IDC_FILE_NAME, "never.tif");
    f.Click(win::IDCANCEL);
  });
  d.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(127, 0, 0)));
  EXPECT_EQ(GlobalStyle.ExportSetup.ExportFormat, ExportFormat_TIFF);
  // One click on the colour box takes the palette from the 0 of the set-up to 2.
  EXPECT_EQ(GlobalStyle.ExportSetup.Palette, 2);
  EXPECT_FALSE(std::filesystem::exists(Root / "never.tif"));
}

TEST_F(ExportDialogTest, ARasterMetafileWithAppendIsRecordedWithAppend) {
  // Answers the prompt for the macro file. Recording must be running before the export, or there
  // would be no command to look for.
  Session->OnModal([](win::testing::Driver &f) {
    f.Type(win::IDC_FILE_NAME, "record.mcr");
    f.Click(win::IDOK);
  });
  ChooseMenuCommand(RecordItem);
  ASSERT_TRUE(MacroRecordingActive);
  win::testing::Driver d = Open();
  d.SelectEntry(FormatList, "Raster Metafile");
  d.Click(AppendBox);
  Session->OnModal([](win::testing::Driver &f) {
    EXPECT_EQ(f.Entries(win::IDC_FILE_TYPES)[0].rfind("Raster Metafiles", 0), 0u);
    f.Type(win::IDC_FILE_NAME, "movie.rm");
    f.Click(win::IDOK);
  });
  d.Click(win::IDOK);
  // This click comes before the recorded text is read.
  win::testing::Driver(DlgIdToWindow(MakeControlId(105, 0, 0))).Click(3081);
  EXPECT_TRUE(std::filesystem::exists(Root / "movie.rm"));
  // The match is exact, including the blank after the command and the two that indent the option.
  EXPECT_NE(RecordedText().find("$!EXPORT \n  APPEND = YES"), std::string::npos) << RecordedText();
  // Another format never appends, though the box keeps its state.
  EXPECT_TRUE(ExportAppend);
}

// An export to a file draws the page for the file, not for the screen: the
// screen keeps its pending redraw (Redraw lit after a style change), made
// in the dialog or by macro, as a print file. An export that reads the
// screen (a picture, or an EPS file's preview) first draws the pending
// change there, and Redraw goes out with it.
TEST_F(ExportDialogTest, AnExportKeepsRedrawLitUnlessItDrewTheScreen) {
  // The sidebar button's enabled state is what shows whether a redraw is pending. Its window is
  // looked up once and used for every case.
  constexpr int RedrawButton = 3366;
  ASSERT_TRUE(SidebarDialogBar);
  const win::HWND redraw = win::GetDlgItem(SidebarDialogBar->Window(), RedrawButton);
  struct Case {
    const char *Name;
    std::function<void()> Export;
    bool DrawsScreen;
  };
  const Case cases[] = {
      {"EPS without a preview in the dialog",
       [&] {
         // The preview is switched off explicitly, because an EPS preview would read the screen
         // and turn this into the opposite case.
         RunMacroText("#!MC 750\n$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n");
         win::testing::Driver d = Open();
         d.SelectEntry(FormatList, "EPS");
         Session->OnModal([](win::testing::Driver &f) {
           f.Type(win::IDC_FILE_NAME, "dialog.eps");
           f.Click(win::IDOK);
         });
         d.Click(win::IDOK);
       },
       false},
      {"PostScript by macro",
       [&] {
         RunMacroText("#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = PS EXPORTFNAME = 'macro.ps'\n"
                      "$!EXPORT\n");
       },
       false},
      {"EPS with a preview by macro",
       [&] {
         RunMacroText("#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = EPS EXPORTFNAME = 'preview.eps'\n"
                      "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = TIFF}\n$!EXPORT\n");
       },
       true},
      {"TIFF by macro",
       [&] {
         RunMacroText("#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = TIFF EXPORTFNAME = 'picture.tif'\n"
                      "$!EXPORT\n");
       },
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from a drawn screen with the mesh on, so that switching it off is a real
    // change. The two assertions make sure Redraw went out and was lit again before the export
    // runs.
    RunMacroText("#!MC 750\n$!FIELDLAYERS SHOWMESH = YES\n$!REDRAWALL\n");
    ASSERT_FALSE(win::IsWindowEnabled(redraw));
    RunMacroText("#!MC 750\n$!FIELDLAYERS SHOWMESH = NO\n");
    ASSERT_TRUE(win::IsWindowEnabled(redraw));
    c.Export();
    if (c.DrawsScreen)
      EXPECT_FALSE(win::IsWindowEnabled(redraw)) << "the screen drawn for the export keeps Redraw";
    else
      EXPECT_TRUE(win::IsWindowEnabled(redraw)) << "the export cleared the screen's pending redraw";
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  }
  // An export that did nothing would also leave Redraw lit, so the files are needed to show that
  // all four really ran.
  for (const char *file : {"dialog.eps", "macro.ps", "preview.eps", "picture.tif"})
    EXPECT_TRUE(std::filesystem::exists(Root / file)) << file;
}

} // namespace exportdlgtest
