// The printing dialogs in the started engine: Print with its file prompt,
// Print Setup's driver, palette and texts, the grey shades and the copies,
// and a print cancelled from Please Wait.
#include "EngineDialogFixture.h"

#include "engine/action/OutputActions.h"
#include "engine/data/Lock.h"
#include "engine/dialogs/files/OutputFileDialogs.h"
#include "engine/dialogs/files/PrintDialogs.h"
#include "engine/frame/FrameStack.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/WindowsPrint.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/PrintDialogs.h"

#include <filesystem>

namespace printdlgtest {

// Opens Print and Print Setup from the menu, works their controls through a Driver and compares
// the message boxes, the files written and GlobalStyle.PrintSetup. UseZynarisPrintDrivers selects
// between two paths: when on, Print Setup is the engine's dialog 128, and when off it is the
// system's modal dialog. The engine's dialogs are driven after the menu command returns, whereas a
// modal one needs its handler queued with Session->OnModal before the call that raises it. SetUp
// starts from monochrome PostScript on the engine's drivers, and the tests depart from there.
constexpr unsigned PrintItem = 3160, PrintSetupItem = 3161, RecordItem = 3168;
constexpr int FormatLabel = 4022, ToFileBox = 4026, CopiesField = 4024, CopiesLabel = 4023;
constexpr int SetupFormat = 3998, SetupColor = 4004, StartupField = 4006, MopupField = 4008,
              SpoolerField = 4010, MonoButton = 4014, PlotterButton = 4015;
// The values PrintSetup.Palette holds. Driver and palette together decide the label, the file
// filter and the spool command in use.
constexpr int Mono = 0, PenPlotter = 1, Color = 2;
// The system printer's set-up: the colour-to-mono button and check box;
// the grey mappings' first line shade.
constexpr int SystemMonoButton = 3405, SystemMonoCheck = 3406, MonoFirstLineShade = 4051;

class PrintDialogsTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // Set after the base SetUp, so that nothing it does to the style can replace these starting
    // values. ShowWaitDialogs matters to the cancelling test, which needs dialog 111 to appear
    // during a print.
    GlobalStyle.Interface.UseZynarisPrintDrivers = true;
    GlobalStyle.Interface.ShowWaitDialogs = true;
    GlobalStyle.PrintSetup.Driver = PrintDriver_PS;
    GlobalStyle.PrintSetup.Palette = Mono;
    GlobalStyle.PrintSetup.SendPrintToFile = false;
  }
  void TearDown() override {
    // A failed assertion can leave one of these up, and the dialogs have to go while the engine is
    // still there.
    for (int32_t n : {128, 129, 130, 131})
      DlgDrop(MakeControlId(n, 0, 0));
    win::SetPrintDialogScript(nullptr);
    ResetOutputFileDialogs();
    EngineDialogTest::TearDown();
  }

  // Types Text into a field and leaves it, which commits it.
  static void Enter(win::testing::Driver &D, int Field, const std::string &Text) {
    D.Type(Field, Text);
    // Tab commits the field without clicking another control, so a refused value cannot swallow a
    // click the test depends on.
    D.PressKey(win::VK_TAB);
  }

  void StartRecording() {
    Session->OnModal([](win::testing::Driver &d) {
      d.Type(win::IDC_FILE_NAME, "record.mcr");
      d.Click(win::IDOK);
    });
    ChooseMenuCommand(RecordItem);
    ASSERT_TRUE(MacroRecordingActive);
  }
  void StopRecording() { Dialog(105).Click(3081); }
};

TEST_F(PrintDialogsTest, PrintFileFiltersFollowTheDriverAndThePalette) {
  struct Case {
    int32_t Driver;
    int32_t Palette;
    const char *Pattern;
    const char *Description;
  } cases[] = {{PrintDriver_PS, Color, "*.cps", "Color PostScript Files"},
               {PrintDriver_PS, Mono, "*.ps", "PostScript Files"},
               {PrintDriver_HPGL, PenPlotter, "*.hp", "HP-GL Files"},
               {PrintDriver_HPGL2, Color, "*.hp2", "HP-GL/2 Files"},
               {PrintDriver_LaserGraphics, Color, "*.lg", "LaserGraphics Files"},
               {PrintDriver_EPS, Mono, "*.eps", "EPS Files"}};
  for (const Case &c : cases) {
    GlobalStyle.PrintSetup.Driver = c.Driver;
    GlobalStyle.PrintSetup.Palette = c.Palette;
    // Both start as null, so an output that PrintFileFilter left unset would fail the comparison
    // instead of passing with the text of the case before.
    const char *pattern = nullptr, *description = nullptr;
    PrintFileFilter(&pattern, &description);
    EXPECT_STREQ(pattern, c.Pattern);
    EXPECT_STREQ(description, c.Description);
  }
}

TEST_F(PrintDialogsTest, PrintToAFileAsksForTheFileWithTheDriversFilterAndPrints) {
  GlobalStyle.PrintSetup.Palette = Color;
  ChooseMenuCommand(PrintItem);
  win::testing::Driver print = Dialog(129);
  EXPECT_EQ(print.Text(FormatLabel), "PostScript Color");
  EXPECT_TRUE(print.Visible(CopiesField));
  print.Screenshot("print");
  print.Click(ToFileBox);
  // Queued just before OK, since it is OK with the file box ticked that raises this prompt.
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Print to File");
    ASSERT_FALSE(d.Entries(win::IDC_FILE_TYPES).empty());
    // rfind with position 0 is a test for "starts with", so whatever follows the description in
    // the entry does not matter.
    EXPECT_EQ(d.Entries(win::IDC_FILE_TYPES)[0].rfind("Color PostScript Files", 0), 0u);
    d.Type(win::IDC_FILE_NAME, "page.cps");
    d.Click(win::IDOK);
  });
  print.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(129, 0, 0)));
  EXPECT_TRUE(std::filesystem::exists(Root / "page.cps"));
  // OK stored the ticked box in the style; SetUp had it off.
  EXPECT_TRUE(GlobalStyle.PrintSetup.SendPrintToFile);
}

TEST_F(PrintDialogsTest, CopiesOutsideOneToFiveHundredAreRefused) {
  ChooseMenuCommand(PrintItem);
  win::testing::Driver print = Dialog(129);
  // The nearest values on either side of the range 1 to 500. After each refusal the field goes
  // back to 1, its last valid value.
  for (const char *typed : {"0", "501"}) {
    Enter(print, CopiesField, typed);
    ASSERT_FALSE(BoxTexts().empty()) << typed;
    EXPECT_EQ(BoxTexts().back(), "Value Out of Range.  Value must be within the range:  1 to 500");
    EXPECT_EQ(print.Text(CopiesField), "1");
  }
  // Box texts add up over the test, so an accepted 500 shows as an unchanged count, not as an
  // empty list.
  const size_t boxes = BoxTexts().size();
  Enter(print, CopiesField, "500");
  EXPECT_EQ(BoxTexts().size(), boxes);
  print.Click(win::IDCANCEL);
  EXPECT_EQ(GlobalStyle.PrintSetup.NumHardcopyCopies, 1); // Cancel writes nothing
}

TEST_F(PrintDialogsTest, ChoosingHpglInPrintSetupLeavesThePenPlotterPalette) {
  GlobalStyle.PrintSetup.Palette = Color;
  ChooseMenuCommand(PrintSetupItem);
  win::testing::Driver setup = Dialog(128);
  EXPECT_EQ(setup.Caption(), "Print Setup");
  EXPECT_TRUE(setup.Checked(SetupColor));
  EXPECT_TRUE(setup.Visible(4012));
  EXPECT_FALSE(setup.Visible(PlotterButton));
  EXPECT_FALSE(setup.Enabled(MonoButton)); // colour output
  setup.Screenshot("print-setup");
  // From here the pen plotter is the one palette offered: the Color button goes and the plotter's
  // own button takes its place.
  setup.SelectEntry(SetupFormat, "HP-GL");
  EXPECT_FALSE(setup.Visible(SetupColor));
  EXPECT_FALSE(setup.Visible(4012));
  EXPECT_TRUE(setup.Visible(PlotterButton));
  setup.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(128, 0, 0)));
  EXPECT_EQ(GlobalStyle.PrintSetup.Driver, PrintDriver_HPGL);
  // Nothing in the test picks this palette. The style began with Color, and choosing HP-GL alone
  // moved it to the pen plotter, which OK then wrote with the driver.
  EXPECT_EQ(GlobalStyle.PrintSetup.Palette, PenPlotter);
}

// The palette is shared: a Color toggle of a cancelled Print Setup shows in
// the Print dialog's label until that dialog is loaded again.
TEST_F(PrintDialogsTest, PrintSetupOpenedFromPrintRefreshesItsLabelWhenItCloses) {
  ChooseMenuCommand(PrintItem);
  win::testing::Driver print = Dialog(129);
  EXPECT_EQ(print.Text(FormatLabel), "PostScript Monochrome");
  // Opens Print Setup over the Print dialog, which stays up; the label is read through the same
  // driver afterwards.
  print.Click(4027);
  Dialog(128).Click(SetupColor);
  Dialog(128).Click(win::IDCANCEL);
  EXPECT_FALSE(DlgExists(MakeControlId(128, 0, 0)));
  EXPECT_EQ(print.Text(FormatLabel), "PostScript Color");
  // Label and style differ at this point: the toggle changed the palette the dialogs share, while
  // the style waits for an OK that never came. Reset then loads the style's Mono again.
  EXPECT_EQ(GlobalStyle.PrintSetup.Palette, Mono);
  print.Click(4030); // Reset
  EXPECT_EQ(print.Text(FormatLabel), "PostScript Monochrome");
}

// EPS is not in the Format list: it shows as PostScript, without texts,
// and OK keeps it.
TEST_F(PrintDialogsTest, AnEpsDriverSetByAMacroKeepsItsDriverAndStoresNoTexts) {
  GlobalStyle.PrintSetup.Driver = PrintDriver_EPS;
  ChooseMenuCommand(PrintItem);
  EXPECT_EQ(Dialog(129).Text(FormatLabel), "Unknown");
  Dialog(129).Click(win::IDCANCEL);
  ChooseMenuCommand(PrintSetupItem);
  win::testing::Driver setup = Dialog(128);
  EXPECT_EQ(setup.Text(SetupFormat), "PostScript");
  EXPECT_EQ(setup.Text(StartupField), "");
  // The field takes the text, but an EPS driver has no place to store it, so OK must drop it
  // without putting it under PostScript, the format the dialog shows.
  Enter(setup, StartupField, "ignored");
  setup.Click(win::IDOK);
  EXPECT_EQ(GlobalStyle.PrintSetup.Driver, PrintDriver_EPS);
  // A null pointer and an empty string both count as no text.
  for (char *text : GlobalStyle.PrintSetup.JobControl)
    EXPECT_TRUE(!text || !*text);
}

TEST_F(PrintDialogsTest, TheColorToggleSwitchesTheSpoolCommandWithoutLosingEdits) {
  GlobalStyle.PrintSetup.Driver = PrintDriver_HPGL2;
  ChooseMenuCommand(PrintSetupItem);
  win::testing::Driver setup = Dialog(128);
  // One field serves two spool commands, one for each palette. The toggle puts the shown text
  // aside and brings up the other: "mono @" is put away, the empty colour command appears, and
  // toggling back returns "mono @". OK then writes both, not just the visible one.
  Enter(setup, SpoolerField, "mono @");
  setup.Click(SetupColor);
  EXPECT_EQ(setup.Text(SpoolerField), "");
  Enter(setup, SpoolerField, "color @");
  setup.Click(SetupColor);
  EXPECT_EQ(setup.Text(SpoolerField), "mono @");
  setup.Click(win::IDOK);
  EXPECT_STREQ(GlobalStyle.PrintSetup.Spooler[0], "mono @");
  EXPECT_STREQ(GlobalStyle.PrintSetup.Spooler[1], "color @");
}

// A text the style refuses keeps the dialog open with every typed text; a
// second OK then writes them all (none was dropped by the first).
TEST_F(PrintDialogsTest, ARefusedSpoolerTextKeepsEveryTypedText) {
  ChooseMenuCommand(PrintSetupItem);
  win::testing::Driver setup = Dialog(128);
  Enter(setup, StartupField, "%!start");
  Enter(setup, MopupField, "%%EOF");
  Enter(setup, SpoolerField, "lpr @");
  // Changed under the open dialog to provoke the refusal: the text was accepted on commit, and the
  // style turns it down only when OK writes it.
  GlobalStyle.Interface.UseZynarisPrintDrivers = false; // spool commands are refused now
  setup.Click(win::IDOK);
  // The checks below read the dialog's fields, so the test stops here if OK closed it.
  ASSERT_TRUE(DlgIsUp(MakeControlId(128, 0, 0)));
  EXPECT_EQ(setup.Text(StartupField), "%!start");
  EXPECT_EQ(setup.Text(MopupField), "%%EOF");
  EXPECT_EQ(setup.Text(SpoolerField), "lpr @");
  // In the C++ source this is a backslash followed by n, two characters, not a line break. The
  // style keeps them as typed.
  Enter(setup, MopupField, "%%EOF\\n"); // commits are still taken
  GlobalStyle.Interface.UseZynarisPrintDrivers = true;
  setup.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(128, 0, 0)));
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  EXPECT_STREQ(p.JobControl[6], "%!start");  // POSTSETUPSTR
  EXPECT_STREQ(p.JobControl[2], "%%EOF\\n"); // POSTMOPUPSTR
  EXPECT_STREQ(p.Spooler[3], "lpr @");       // PSMONOSPOOLCMD
}

TEST_F(PrintDialogsTest, AShadeTypedAsFiftyIsStoredAsHalfAndRecordedAsFifty) {
  ChooseMenuCommand(PrintSetupItem);
  Dialog(128).Click(MonoButton);
  win::testing::Driver mono = Dialog(130);
  EXPECT_EQ(mono.Caption(), "Monochrome/GrayScale Mappings");
  mono.Screenshot("monochrome-mappings");
  // Started once the mappings are open and before the edit, so that what OK writes falls inside
  // the recording.
  StartRecording();
  Enter(mono, 4051, "50");
  EXPECT_EQ(GlobalStyle.PrintSetup.MonoLineAndTextMap[0], 0.0); // not before OK
  mono.Click(win::IDOK);
  StopRecording();
  // The dialog and the macro speak in percent, the style in fractions: 50 is stored as 0.5 and
  // recorded as 50 again.
  EXPECT_DOUBLE_EQ(GlobalStyle.PrintSetup.MonoLineAndTextMap[0], 0.5);
  const std::string recorded = RecordedText();
  EXPECT_NE(recorded.find("$!PRINTSETUP MONOLINEANDTEXTMAP{BLACKSHADE = 50}\n"), std::string::npos)
      << recorded;
}

TEST_F(PrintDialogsTest, PenPlotterNumbersStayWithinZeroToSixteen) {
  GlobalStyle.PrintSetup.Driver = PrintDriver_HPGL;
  // Set along with the driver, because the plotter button shown in Print Setup belongs to HP-GL
  // with this palette.
  GlobalStyle.PrintSetup.Palette = PenPlotter;
  ChooseMenuCommand(PrintSetupItem);
  Dialog(128).Click(PlotterButton);
  win::testing::Driver pens = Dialog(131);
  pens.Screenshot("pen-plotter");
  // 16 is the highest pen: 17 brings the message and 16 is kept. The first field lands in
  // PlotterPenMap[0] and the axis pen in PlotterPenMap[16].
  Enter(pens, 4110, "17");
  EXPECT_EQ(BoxTexts().back(), "Value Out of Range.  Value must be within the range:  0 to 16");
  Enter(pens, 4110, "16");
  Enter(pens, 4135, "0"); // the axis pen
  // 4090 is the pen speed. The final check needs the 100 to stand, not the 101 typed before it.
  Enter(pens, 4090, "101");
  Enter(pens, 4090, "100");
  pens.Click(win::IDOK);
  EXPECT_EQ(GlobalStyle.PrintSetup.PlotterPenMap[0], 16);
  EXPECT_EQ(GlobalStyle.PrintSetup.PlotterPenMap[16], 0);
  EXPECT_EQ(GlobalStyle.PrintSetup.PenSpeed, 100);
}

// Setup... of the Print dialog changes the paper under the open dialog:
// the page on screen is the newly fitted one, as a full redraw shows it.
TEST_F(PrintDialogsTest, APaperChangeFromThePrintDialogsSetupRedrawsTheFittedPage) {
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  GlobalStyle.Paper.OrientPortrait = false;
  Session->OnModal([](win::testing::Driver &d) {
    // List entries count from 0 and the paper constants from 1, so A4, constant 9, is entry 8. The
    // page starts as landscape, which makes Portrait a real change.
    d.SelectEntry(win::IDC_SETUP_PAPER, print::DMPAPER_A4 - 1);
    d.Click(win::IDC_SETUP_PORTRAIT);
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(PrintItem);
  win::testing::Driver print = Dialog(129);
  print.Click(4027);
  // The new paper survives this Cancel, as the system's set-up stored it when its own OK was
  // clicked.
  print.Click(win::IDCANCEL);
  // Without a real change of paper the comparison of the two pages would prove nothing.
  ASSERT_TRUE(GlobalStyle.Paper.OrientPortrait);
  // Pending paints must reach the surface before it is read. The pixels are kept as a copy, since
  // the full redraw draws into the window again.
  win::PumpPending();
  const std::vector<gdi::COLORREF> shown = win::GetWindowSurface(MainWindow)->Pixels();
  GetFrameStackServices().RedrawWholePage();
  win::PumpPending();
  EXPECT_TRUE(win::GetWindowSurface(MainWindow)->Pixels() == shown);
}

// The system's print set-up starts from the page as it is: a landscape
// page shows Landscape, and OK without a change leaves the page alone.
TEST_F(PrintDialogsTest, ThePrintSetupShowsThePagesOwnOrientation) {
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  // Portrait comes second on purpose of the last check: the kept printer settings hold the
  // orientation of the latest OK.
  for (const Boolean_t portrait : {false, true}) {
    GlobalStyle.Paper.OrientPortrait = portrait;
    // A copy, not a reference, so that it still shows the paper as it was before the dialog ran.
    const PaperStyle_s before = GlobalStyle.Paper;
    Session->OnModal([portrait](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), "Print Setup");
      EXPECT_EQ(d.Checked(win::IDC_SETUP_LANDSCAPE), !portrait);
      EXPECT_EQ(d.Checked(win::IDC_SETUP_PORTRAIT), portrait);
      d.Click(win::IDOK);
    });
    ChooseMenuCommand(PrintSetupItem);
    EXPECT_EQ(GlobalStyle.Paper.OrientPortrait, portrait);
    EXPECT_EQ(GlobalStyle.Paper.PaperSize, before.PaperSize);
  }
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << "no question about the frames";
  EXPECT_EQ(KeptPrinterDevMode()->dmOrientation, print::DMORIENT_PORTRAIT);
}

// The system printer's set-up runs on the engine's template and hook: the
// colour-to-mono check box shows the setting and is stored only on OK,
// "Color to Mono..." is enabled while it is checked, the printer list only
// for a specific printer, Help opens the set-up's topic, and the main
// window is disabled while the dialog is up.
TEST_F(PrintDialogsTest, TheSystemPrintSetupShowsAndStoresTheColourToMonoChoice) {
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  // Cancel must leave the setting false and OK must store true. With OK last, the setting is still
  // true for the opening after the loop.
  for (const int button : {win::IDCANCEL, win::IDOK}) {
    GlobalStyle.PrintSetup.WinPrintersMapColorToMono = false;
    Session->OnModal([button](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), "Print Setup");
      d.Screenshot("system-print-setup");
      EXPECT_FALSE(win::IsWindowEnabled(MainWindow)) << "modal over the main window";
      EXPECT_EQ(d.Text(SystemMonoCheck), "Use Zynaris's \"Color To Mono\" Mappings");
      EXPECT_FALSE(d.Checked(SystemMonoCheck));
      EXPECT_FALSE(d.Enabled(SystemMonoButton));
      d.Click(SystemMonoCheck);
      EXPECT_TRUE(d.Enabled(SystemMonoButton));
      // The default printer is chosen at first, which keeps the printer list disabled; choosing a
      // specific one enables it and going back disables it again.
      EXPECT_TRUE(d.Checked(win::IDC_SETUP_DEFAULT));
      EXPECT_FALSE(d.Enabled(win::IDC_SETUP_PRINTER));
      d.Click(win::IDC_SETUP_SPECIFIC);
      EXPECT_TRUE(d.Enabled(win::IDC_SETUP_PRINTER));
      d.Click(win::IDC_SETUP_DEFAULT);
      EXPECT_FALSE(d.Enabled(win::IDC_SETUP_PRINTER));
      d.Click(win::IDC_PRINT_HELP);
      d.Click(button);
    });
    ChooseMenuCommand(PrintSetupItem);
    EXPECT_EQ(GlobalStyle.PrintSetup.WinPrintersMapColorToMono, button == win::IDOK);
    EXPECT_TRUE(win::IsWindowEnabled(MainWindow));
    // The newest help request is compared, as each pass adds one of its own.
    EXPECT_EQ(Session->HelpContexts().back(), 1115u);
  }
  // A checked setting shows checked, with its button enabled.
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_TRUE(d.Checked(SystemMonoCheck));
    EXPECT_TRUE(d.Enabled(SystemMonoButton));
    d.Click(win::IDCANCEL);
  });
  ChooseMenuCommand(PrintSetupItem);
}

// "Color to Mono..." opens the grey mappings modally over the set-up
// dialog, which stays disabled until they are closed.
TEST_F(PrintDialogsTest, ColorToMonoOfTheSystemPrintSetupOpensTheMappingsOverIt) {
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  GlobalStyle.PrintSetup.WinPrintersMapColorToMono = true;
  // Two modal dialogs are nested here; a lock taken for either and not released would show as a
  // higher count at the end.
  const int32_t locks = LockCount;
  Session->OnModal([this](win::testing::Driver &setup) {
    const win::HWND setupWindow = setup.Window();
    // Queued from inside the outer handler, just ahead of the click that raises the second dialog.
    // The window handle is captured by value, so the inner handler can check the set-up behind it.
    Session->OnModal([setupWindow](win::testing::Driver &mono) {
      EXPECT_EQ(mono.Caption(), "Monochrome/GrayScale Mappings");
      EXPECT_FALSE(win::IsWindowEnabled(setupWindow));
      Enter(mono, MonoFirstLineShade, "40");
      mono.Click(win::IDOK);
    });
    setup.Click(SystemMonoButton);
    // Click returns only after the mappings have closed, so by now the set-up has to accept input
    // again.
    EXPECT_TRUE(win::IsWindowEnabled(setupWindow));
    EXPECT_TRUE(win::IsWindowEnabled(setup.Item(SystemMonoButton)));
    setup.Click(win::IDOK);
  });
  ChooseMenuCommand(PrintSetupItem);
  EXPECT_DOUBLE_EQ(GlobalStyle.PrintSetup.MonoLineAndTextMap[0], 0.4);
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow));
  EXPECT_EQ(LockCount, locks);
}

TEST_F(PrintDialogsTest, TheWindowsFilePrinterAlwaysPromptsForAFileAndRestoresTheFlag) {
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  // Accepts the set-up unchanged, which leaves the file printer selected, as the assertion on
  // IsPrintToFile confirms.
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDOK); });
  ASSERT_EQ(RunWindowsPrintSetup(MakeControlId(1, 0, 0)), 0u);
  ASSERT_TRUE(IsPrintToFile());
  ChooseMenuCommand(PrintItem);
  win::testing::Driver print = Dialog(129);
  EXPECT_EQ(print.Text(FormatLabel), "File Printer on FILE:");
  // The choice is fixed for this printer: it prints to a file in any case, so the box cannot be
  // changed.
  EXPECT_FALSE(print.Enabled(ToFileBox));
  EXPECT_FALSE(print.Visible(CopiesField));
  EXPECT_FALSE(print.Visible(CopiesLabel));
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Print to File");
    d.Type(win::IDC_FILE_NAME, "page.pdf");
    d.Click(win::IDOK);
  });
  print.Click(win::IDOK);
  EXPECT_TRUE(std::filesystem::exists(Root / "page.pdf"));
  // The box was never ticked, so the forced file output must not remain in the style, unlike the
  // test where the user ticks it and OK stores true.
  EXPECT_FALSE(GlobalStyle.PrintSetup.SendPrintToFile);
}

// Listener that presses Cancel in dialog 111 once a modal state begins with that dialog present;
// other changes, and modal states without it, are passed over. The press is posted, not sent, so
// it is handled when the print next processes messages and not inside this call.
void CancelPleaseWait(StateChange_e Code, ArbParam_t) {
  if (Code != StateChange_ModalBegin || !DlgExists(MakeControlId(111, 0, 0)))
    return;
  const win::HWND cancel = win::GetDlgItem(DlgIdToWindow(MakeControlId(111, 0, 0)), win::IDCANCEL);
  win::PostMessage(cancel, win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0);
}

TEST_F(PrintDialogsTest, CancelInPleaseWaitEndsThePrintWithoutAFile) {
  ChooseMenuCommand(PrintItem);
  win::testing::Driver print = Dialog(129);
  print.Click(ToFileBox);
  // Handlers are used in the order they are queued: this one names the file, and the next cancels
  // the prompt that comes back after the print was stopped.
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "stopped.ps");
    d.Click(win::IDOK);
  });
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); }); // asked again
  AddStateChangeListener(CancelPleaseWait);
  print.Click(win::IDOK);
  // Removed straight after the print, as a listener left in place would cancel later prints as
  // well.
  RemoveStateChangeListener(CancelPleaseWait);
  // The file was named and the print begun, yet a cancelled print must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(Root / "stopped.ps"));
  EXPECT_FALSE(DlgIsUp(MakeControlId(111, 0, 0)));
}

} // namespace printdlgtest
