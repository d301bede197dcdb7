// The Paper Setup, Ruler/Grid and 3D Light-Source Color dialogs: the paper
// shown in the ruler's unit, OK applying only what changed and redrawing
// only then, spacings the lists lack kept through OK, and the ramp resets.
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/LightSourceDialog.h"
#include "engine/dialogs/style/PaperRulerDialogs.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/Updaters.h"
#include "engine/render/ColorMaps.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/CommonControls.h"
#include "platform/win/PrintDialogs.h"

#include <fstream>

namespace {
namespace paper_ruler_tests {
// Opens three style dialogs through their menu commands, works their controls and checks what
// reaches GlobalStyle, the screen and the recorded macro. Two tests change the paper through the
// Windows print setup instead. The fixture puts a counting wrapper around the whole-page redraw,
// so a test can tell an OK that redraws from one that does not. Dialog 153 is the paper setup, 154
// the ruler and grid, and 155 the light source, whose controls write to GlobalStyle before OK.
constexpr unsigned PaperMenuItem = 3162, RulerGridMenuItem = 3310, LightSourceMenuItem = 3312;

constexpr int LetterRadio = 5113, A4Radio = 5115, PortraitRadio = 5120, LandscapeRadio = 5121,
              UnitsLabel = 5122, WidthLabel = 5124, HeightLabel = 5126, ShowPaperCheck = 5127,
              UseFillCheck = 5128, FillColorList = 5129, FillColorLabel = 5130;
constexpr int PaperCheck = 5151, GridCheck = 5152, RulerCheck = 5153, GridList = 5154,
              RulerList = 5166, RulerLabel = 5167;
// The bars have consecutive numbers, dark end first: LeftRedBar + 2 is the dark blue bar, which
// starts at 0, and LeftRedBar + 3 the light red one, which starts at 255.
constexpr int LeftRedBar = 5180, SwatchArea = 5178;
// The order is red, green, blue of the dark end, then the same for the light end. The expected
// slider texts below rely on it.
constexpr std::array<int, 6> SliderValueLabels = {5279, 5280, 5281, 5282, 5283, 5284};
constexpr int ResetRed = 39331, ResetCustom1 = 39338;

// PageRedraws counts from the start of a test and is not reset between dialogs, so later
// expectations in a test are running totals.
class PaperRulerLightSourceTest : public StyleDialogTest {
protected:
  void SetUp() override {
    StyleDialogTest::SetUp();
    // The true-color warning comes once, so without this reset its appearance would depend on
    // which tests ran earlier.
    ResetTrueColorWarning();
    // Every whole-page redraw is counted, then done as before.
    FrameStackServices_s services = GetFrameStackServices();
    // The original function is copied out first. The wrapper must call this copy, since calling
    // services.RedrawWholePage after the assignment would call itself without end.
    const std::function<void()> redraw = services.RedrawWholePage;
    services.RedrawWholePage = [this, redraw] {
      PageRedraws++;
      redraw();
    };
    // The wrapper holds a pointer to this fixture, so the services returned here must be put back
    // before the fixture is destroyed.
    Previous = InstallFrameStackServices(services);
  }

  // A test may end with a dialog still up, either by design or after a failed assertion. The
  // dialogs are dropped before the base class tears down what they stand on.
  void TearDown() override {
    InstallFrameStackServices(Previous);
    DropLightSourceDialog();
    for (int32_t number : {153, 154})
      if (DlgExists(MakeControlId(static_cast<uint32_t>(number), 0, 0)))
        DlgDrop(MakeControlId(static_cast<uint32_t>(number), 0, 0));
    StyleDialogTest::TearDown();
  }

  static bool Up(uint32_t Number) { return DlgIsUp(MakeControlId(Number, 0, 0)); }

  // A failed ASSERT leaves this helper but not the calling test, which then runs on. The box texts
  // are printed because a message box may explain why the dialog did not open.
  void OpenPaper() {
    ChooseMenuCommand(PaperMenuItem);
    ASSERT_TRUE(Up(153)) << testing::PrintToString(BoxTexts());
  }
  void OpenRulerGrid() {
    ChooseMenuCommand(RulerGridMenuItem);
    ASSERT_TRUE(Up(154)) << testing::PrintToString(BoxTexts());
  }
  void OpenLightSource() {
    ChooseMenuCommand(LightSourceMenuItem);
    ASSERT_TRUE(Up(155)) << testing::PrintToString(BoxTexts());
  }

  // The six slider values as their labels show them.
  static std::vector<std::string> SliderTexts() {
    std::vector<std::string> texts;
    for (int label : SliderValueLabels)
      texts.push_back(Dialog(155).Text(label));
    return texts;
  }

  // A click on a slider's track just before its right arrow: a page step.
  static void ClickTrackEnd(win::HWND Bar) {
    win::RECT r{};
    win::GetClientRect(Bar, &r);
    // The click lies 20 pixels in from the right edge at mid-height. It pages upward only while
    // the thumb is left of that point, as it is for a slider at 0, which goes to 10.
    win::testing::Driver(Bar).MouseClick(r.right - 20, r.bottom / 2);
  }

  int PageRedraws = 0;
  FrameStackServices_s Previous;
};

// ---- Paper Setup ---------------------------------------------------------------------------

TEST_F(PaperRulerLightSourceTest, PaperDimensionsAreShownInTheRulerUnit) {
  struct Case {
    const char *Name;
    int32_t RulerSpacing; // -1: factory
    int SizeRadio;        // 0: as stored
    bool Portrait;
    const char *Units;
    const char *Width;
    const char *Height;
  };
  // The same paper gives different numbers by unit: A4 is 21 by 29.7 cm, and its width of 8.26772
  // inches times 72 gives 595.276 points. Landscape letter swaps 8.5 and 11.
  const Case cases[] = {
      {"factory landscape letter", -1, 0, false, "Dimensions (inches)", "11", "8.5"},
      {"factory portrait letter", -1, 0, true, "Dimensions (inches)", "8.5", "11"},
      {"A4 portrait in cm", 1, A4Radio, true, "Dimensions (cm)", "21", "29.7"},
      {"A4 portrait in points", 10, A4Radio, true, "Dimensions (points)", "595.276", "841.89"},
      // Half an inch is not in the ruler list; a stored file can hold it.
      {"letter with a half-inch ruler", 4, 0, false, "Dimensions (inches)", "11", "8.5"},
  };
  const PaperStyle_s factory = FactoryGlobalStyle.Paper;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts again from the factory paper, so a ruler spacing set for one case does not
    // carry over to the next.
    GlobalStyle.Paper = factory;
    if (c.RulerSpacing >= 0)
      GlobalStyle.Paper.RulerSpacing = c.RulerSpacing;
    OpenPaper();
    if (c.SizeRadio)
      Dialog(153).Click(c.SizeRadio);
    if (c.Portrait)
      Dialog(153).Click(PortraitRadio);
    EXPECT_EQ(Dialog(153).Text(UnitsLabel), c.Units);
    EXPECT_EQ(Dialog(153).Text(WidthLabel), c.Width);
    EXPECT_EQ(Dialog(153).Text(HeightLabel), c.Height);
    if (c.RulerSpacing == 1)
      Dialog(153).Screenshot("paper-setup-a4-cm");
    Dialog(153).Click(win::IDCANCEL);
    ASSERT_FALSE(Up(153));
  }
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(PaperRulerLightSourceTest, PaperOkAppliesOnlyWhatChangedAndCancelNothing) {
  // This is a copy, not a reference, so it still holds the old values when the dialog has had its
  // chance to change the style.
  const PaperStyle_s before = GlobalStyle.Paper;
  OpenPaper();
  Dialog(153).Click(win::IDOK);
  EXPECT_FALSE(Up(153));
  EXPECT_EQ(PageRedraws, 0) << "nothing changed, nothing redrawn";

  // Cancel after changes leaves the paper exactly as it was.
  OpenPaper();
  Dialog(153).Click(A4Radio);
  Dialog(153).Click(PortraitRadio);
  Dialog(153).SelectEntry(FillColorList, 1);
  Dialog(153).Click(ShowPaperCheck);
  Dialog(153).Click(win::IDCANCEL);
  EXPECT_EQ(PageRedraws, 0);
  EXPECT_EQ(GlobalStyle.Paper.PaperSize, before.PaperSize);
  EXPECT_EQ(GlobalStyle.Paper.OrientPortrait, before.OrientPortrait);
  EXPECT_EQ(GlobalStyle.Paper.ShowPaper, before.ShowPaper);
  EXPECT_EQ(GlobalStyle.Paper.BackgroundColor, before.BackgroundColor);

  // The fill colour alone redraws the page; the orientation also refits.
  StartRecording();
  OpenPaper();
  EXPECT_EQ(Dialog(153).Text(FillColorList), "White");
  Dialog(153).SelectEntry(FillColorList, 5);
  Dialog(153).Click(win::IDOK);
  EXPECT_EQ(GlobalStyle.Paper.BackgroundColor, 5);
  EXPECT_EQ(PageRedraws, 1);
  OpenPaper();
  EXPECT_TRUE(Dialog(153).Checked(LandscapeRadio));
  Dialog(153).Click(PortraitRadio);
  Dialog(153).Click(win::IDOK);
  EXPECT_TRUE(GlobalStyle.Paper.OrientPortrait);
  // The total was 1 before this OK. Any rise passes, because fitting the work area may itself
  // redraw more than once.
  EXPECT_GT(PageRedraws, 1) << "the work area is fitted to the new paper and redrawn";
  StopRecording();
  const std::string recorded = RecordedText();
  EXPECT_NE(recorded.find("$!PAPER BACKGROUNDCOLOR = YELLOW"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("$!PAPER ORIENTPORTRAIT = YES"), std::string::npos) << recorded;
  EXPECT_EQ(recorded.find("PAPERSIZE"), std::string::npos) << "unchanged values are not recorded";
}

// The fill colour is disabled only with both checks off. Show paper starts on and use fill off, so
// the first click disables the list and its label, and the second enables them again.
TEST_F(PaperRulerLightSourceTest, PaperFillColorIsUsableWhileShownOrPrinted) {
  OpenPaper();
  EXPECT_TRUE(Dialog(153).Checked(ShowPaperCheck));
  EXPECT_FALSE(Dialog(153).Checked(UseFillCheck));
  EXPECT_TRUE(Dialog(153).Checked(LetterRadio));
  Dialog(153).Click(ShowPaperCheck);
  EXPECT_FALSE(Dialog(153).Enabled(FillColorList));
  EXPECT_FALSE(Dialog(153).Enabled(FillColorLabel));
  Dialog(153).Click(UseFillCheck);
  EXPECT_TRUE(Dialog(153).Enabled(FillColorList));
  EXPECT_TRUE(Dialog(153).Enabled(FillColorLabel));
}

TEST_F(PaperRulerLightSourceTest, APrinterPaperChangeFitsTheWorkAreaToTheNewPaper) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper;
  // The handler has to be queued before the call below, which does not return until the modal
  // print setup has closed.
  Session->OnModal([](win::testing::Driver &d) {
    d.SelectEntry(win::IDC_SETUP_PAPER, print::DMPAPER_A4 - 1);
    d.Click(win::IDC_SETUP_PORTRAIT);
    d.Click(win::IDOK);
  });
  EXPECT_EQ(RunWindowsPrintSetup(MakeControlId(MainWindowDialogNumber, 0, 0)), 0u);
  EXPECT_EQ(GlobalStyle.Paper.PaperSize, Paper_A4);
  const Rect_s &region = GlobalStyle.Paper.RegionInWorkArea;
  // A4 is 210 by 297 mm, which is 8.2677 by 11.6929 inches. The fitted region is 0.1 larger in
  // each direction, so its width here is about 8.3677.
  EXPECT_NEAR(region.X2 - region.X1, 8.26771654 + 0.1, 1e-3) << "the paper view is fitted again";
  EXPECT_NEAR(region.Y2 - region.Y1, 11.69291339 + 0.1, 1e-3);
}

// The screen after a printer paper change is the newly fitted page: a
// full redraw afterwards changes no pixel.
TEST_F(PaperRulerLightSourceTest, APrinterPaperChangeRedrawsTheFittedPage) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper;
  GlobalStyle.Paper.OrientPortrait = false;
  // The landscape page is put on screen first, so a missing repaint after the change to portrait
  // would leave old pixels to be found.
  GetFrameStackServices().RedrawWholePage();
  Session->OnModal([](win::testing::Driver &d) {
    d.SelectEntry(win::IDC_SETUP_PAPER, print::DMPAPER_A4 - 1);
    d.Click(win::IDC_SETUP_PORTRAIT);
    d.Click(win::IDOK);
  });
  EXPECT_EQ(RunWindowsPrintSetup(MakeControlId(MainWindowDialogNumber, 0, 0)), 0u);
  // Without a real change of orientation the pixel comparison below would prove nothing, so the
  // test stops here.
  ASSERT_TRUE(GlobalStyle.Paper.OrientPortrait);
  // What is on screen once the paints due are done.
  win::testing::Driver(MainWindow).Screenshot("printer-paper-a4-portrait");
  const std::vector<gdi::COLORREF> shown = win::GetWindowSurface(MainWindow)->Pixels();
  GetFrameStackServices().RedrawWholePage();
  // Comparing inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print the pixel
  // values.
  EXPECT_TRUE(win::GetWindowSurface(MainWindow)->Pixels() == shown);
}

// ---- Ruler/Grid -------------------------------------------------------------------------------

TEST_F(PaperRulerLightSourceTest, RulerGridSensitivityFollowsTheChecks) {
  OpenRulerGrid();
  Dialog(154).Screenshot("ruler-grid");
  Dialog(154).Click(PaperCheck);
  EXPECT_FALSE(Dialog(154).Enabled(GridCheck)) << "the grid is drawn on the paper";
  // Hiding the paper disables the grid's check box but not its spacing list.
  EXPECT_TRUE(Dialog(154).Enabled(GridList));
  Dialog(154).Click(RulerCheck);
  EXPECT_FALSE(Dialog(154).Enabled(RulerList));
  EXPECT_FALSE(Dialog(154).Enabled(RulerLabel));
  Dialog(154).Click(win::IDCANCEL);
  EXPECT_EQ(PageRedraws, 0) << "Cancel never redraws";
  EXPECT_TRUE(GlobalStyle.Paper.ShowPaper);
  EXPECT_TRUE(GlobalStyle.Paper.ShowRuler);
}

TEST_F(PaperRulerLightSourceTest, SpacingsTheListsLackSurviveOkAndOkAlwaysRedraws) {
  // This spacing is stored as 10. The lists cannot show it or the half-inch ruler, so they show
  // 0.5 cm and 1 in, and an OK without a new choice must not store those shown entries.
  Play("$!PAPER PAPERGRIDSPACING = SEVENTYTWOPOINTS\n");
  GlobalStyle.Paper.RulerSpacing = 4; // HALFINCH: no macro sets it
  OpenRulerGrid();
  EXPECT_EQ(Dialog(154).Text(GridList), "0.5 cm");
  EXPECT_EQ(Dialog(154).Text(RulerList), "1 in");
  Dialog(154).Click(win::IDOK);
  EXPECT_FALSE(Up(154));
  EXPECT_EQ(GlobalStyle.Paper.PaperGridSpacing, 10);
  EXPECT_EQ(GlobalStyle.Paper.RulerSpacing, 4);
  EXPECT_EQ(PageRedraws, 1) << "OK redraws even when nothing changed";

  OpenRulerGrid();
  // A list position is not the stored value: entry 4 of the ruler list stores 10, while entry 3 of
  // the grid list happens to store 3.
  Dialog(154).SelectEntry(RulerList, 4);
  Dialog(154).SelectEntry(GridList, 3);
  Dialog(154).Click(GridCheck);
  Dialog(154).Click(win::IDOK);
  EXPECT_EQ(GlobalStyle.Paper.RulerSpacing, 10);
  EXPECT_EQ(GlobalStyle.Paper.PaperGridSpacing, 3);
  EXPECT_FALSE(GlobalStyle.Paper.ShowGrid);
  EXPECT_EQ(PageRedraws, 2);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// ---- 3D Light-Source Color ----------------------------------------------------------------------

TEST_F(PaperRulerLightSourceTest, ResetsSetBothRampEndsFromABasicColor) {
  Play("$!BASICCOLOR CUSTOM1 { R = 200 G = 100 B = 33 }\n");
  OpenLightSource();
  EXPECT_EQ(SliderTexts(), (std::vector<std::string>{"0", "0", "0", "255", "255", "255"}));
  EXPECT_EQ(Dialog(155).Text(LeftRedBar + 2), "0");
  EXPECT_EQ(Dialog(155).Text(LeftRedBar + 3), "255");
  struct Case {
    int Item;
    std::vector<std::string> Sliders;
    RGB_s Dark, Light;
  };
  // Custom 1 becomes the light end unchanged, and a tenth of it the dark end: 200, 100, 33 gives
  // 20, 10, 3 with the fraction dropped. Red does not follow that rule, having 50, 0, 0 and 255,
  // 80, 80.
  const Case cases[] = {
      {ResetRed, {"50", "0", "0", "255", "80", "80"}, {50, 0, 0}, {255, 80, 80}},
      {ResetCustom1, {"20", "10", "3", "200", "100", "33"}, {20, 10, 3}, {200, 100, 33}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Item);
    // The command is sent straight to the dialog, as a menu choice would arrive. SendMessage
    // returns after it has been handled, so the style can be checked at once, without OK.
    win::SendMessage(Dialog(155).Window(), win::WM_COMMAND, win::MAKEWPARAM(c.Item, 0), 0);
    EXPECT_EQ(SliderTexts(), c.Sliders);
    const ColorSpectrumStyle_s &s = GlobalStyle.ColorSpectrum;
    EXPECT_EQ(
        (std::array<int16_t, 6>{s.SurfaceRGBMin.R, s.SurfaceRGBMin.G, s.SurfaceRGBMin.B,
                                s.SurfaceRGBMax.R, s.SurfaceRGBMax.G, s.SurfaceRGBMax.B}),
        (std::array<int16_t, 6>{c.Dark.R, c.Dark.G, c.Dark.B, c.Light.R, c.Light.G, c.Light.B}));
  }
  Dialog(155).Screenshot("light-source-custom1");
}

TEST_F(PaperRulerLightSourceTest, ASliderSetsItsEndAtOnceAndTheWarningComesOnce) {
  StartRecording();
  OpenLightSource();
  const std::string warning = "Your display is in true-color mode.  In order to see any color "
                              "changes in the work area, you will need to redraw the plot.";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{warning});
  ClickTrackEnd(Dialog(155).Item(LeftRedBar));
  EXPECT_EQ(GlobalStyle.ColorSpectrum.SurfaceRGBMin.R, 10);
  EXPECT_EQ(Dialog(155).Text(SliderValueLabels[0]), "10");
  // The swatches show the new ramp at once: its first cell is the dark end.
  win::POINT origin{};
  // The surface may cover more than the swatch control, so origin gives the control's place in it.
  // One pixel in from that corner lies inside the first cell.
  auto pixels = win::GetWindowSurface(Dialog(155).Item(SwatchArea), &origin);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->Pixel(origin.x + 1, origin.y + 1), gdi::RGB(10, 0, 0));
  Dialog(155).Click(win::IDOK);
  EXPECT_FALSE(Up(155));
  OpenLightSource();
  // The box list keeps earlier entries, so a second warning would make it two long.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{warning}) << "only at the first opening";
  Dialog(155).Click(win::IDOK);
  StopRecording();
  const std::string recorded = RecordedText();
  EXPECT_NE(recorded.find("SURFACERGBMIN"), std::string::npos) << recorded;
  // The second search starts one character past the first match. Had there been no match, npos + 1
  // wraps to 0 and the search runs over the whole text, which again finds nothing.
  EXPECT_EQ(recorded.find("SURFACERGBMIN", recorded.find("SURFACERGBMIN") + 1), std::string::npos)
      << "the two unchanged components are not recorded: " << recorded;
}

} // namespace paper_ruler_tests
} // namespace
