// The ColorMap dialog: opening and the one-time true-colour warning, the
// base-map list, the control-point field, spinner and count, the colour
// sliders, and drags in the colour bar (quiet while moving, one record at
// the release).
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/ColorMapDialog.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/graphics/ColorTables.h"
#include "engine/gui/CustomControls.h"
#include "platform/win/CommonControls.h"

#include <fstream>
#include <tuple>

namespace {
namespace cmaptest {
constexpr unsigned ColorMapMenuItem = 3311;
constexpr int BaseList = 5225, BarArea = 5236, PointField = 5239, PointSpinner = 5240,
              SameCheck = 5267, CountField = 5269, CopyButton = 5270, ResetButton = 5276;
constexpr int LeftSliders[] = {5242, 5246, 5250}, RightSliders[] = {5255, 5259, 5263};
const std::string TrueColorWarning = "Your display is in true-color mode.  In order to see any "
                                     "color changes in the work area, you will need to redraw the "
                                     "plot.";

class ColorMapDialogTest : public StyleDialogTest {
protected:
  void TearDown() override {
    DropColorMapDialog();
    DisplayUsesPalette = false;
    StyleDialogTest::TearDown();
  }

  void Open() {
    ChooseMenuCommand(ColorMapMenuItem);
    ASSERT_TRUE(DlgIsUp(MakeControlId(156, 0, 0))) << testing::PrintToString(BoxTexts());
  }

  // A user-defined map with control points at the given positions.
  void UserMap(std::initializer_list<double> Positions) {
    std::string text = "$!COLORSPECTRUM CONTOURCOLORMAP = USERDEF\n"
                       "$!COLORSPECTRUM USERDEFINED {NUMCONTROLPOINTS = " +
                       std::to_string(Positions.size()) + "}\n";
    int n = 1;
    for (double p : Positions)
      text += "$!COLORSPECTRUM USERDEFINED {CONTROLPOINT " + std::to_string(n++) +
              " {COLORMAPFRACTION = " + std::to_string(p) + "}}\n";
    Play(text);
  }

  static win::testing::Driver Dialog() {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(156, 0, 0)));
  }
  static win::HWND Bar() { return Dialog().Item(BarArea); }
  // The bar resized to Width pixels, as the user resizes nothing: the draw
  // area reports its new size to the dialog.
  static void SetBarWidth(int Width) {
    win::RECT r{};
    win::GetWindowRect(Bar(), &r);
    win::POINT at{r.left, r.top};
    win::ScreenToClient(Dialog().Window(), &at);
    win::MoveWindow(Bar(), at.x, at.y, Width, r.bottom - r.top, true);
    win::PumpPending();
  }
  static const ColorMap_s &User() { return GlobalStyle.ColorSpectrum.UserDefined; }

  // A slider moved to Value and released, as the thumb's end sends it.
  static void Slide(int Id, int Value) {
    DlgScaleSetValue(MakeControlId(156, 0, static_cast<uint32_t>(Id)), Value);
    win::SendMessage(Dialog().Window(), win::WM_HSCROLL, win::SB_ENDSCROLL,
                     static_cast<win::LPARAM>(Dialog().Item(Id).Id));
  }
  // Text typed into a field and committed as leaving the field commits it.
  static void Type(int Id, const char *Text) {
    Dialog().Type(Id, Text);
    win::SendMessage(Dialog().Window(), EditCommitRequest, static_cast<win::WPARAM>(Id), 0);
  }
  static void Spin(bool Up) {
    win::SendMessage(Dialog().Window(), Up ? SpinnerUpMessage : SpinnerDownMessage,
                     static_cast<win::WPARAM>(PointSpinner), 0);
  }
};

// Each slider's value stands right above it, clearly apart from the row
// above, so that it reads as that slider's value and not as a line between
// two rows.
TEST_F(ColorMapDialogTest, EachSlidersValueStandsAboveItsOwnRow) {
  Open();
  const int sliders[] = {5242, 5246, 5250, 5255, 5259, 5263};
  const int values[] = {5285, 5286, 5287, 5288, 5289, 5290};
  auto box = [](win::HWND Control) {
    win::RECT r{};
    win::GetWindowRect(Control, &r);
    return r;
  };
  for (size_t k = 0; k < 6; k++) {
    SCOPED_TRACE(testing::Message() << "slider " << sliders[k]);
    const win::RECT bar = box(Dialog().Item(sliders[k])), value = box(Dialog().Item(values[k]));
    EXPECT_GT(value.right, bar.left);
    EXPECT_LT(value.left, bar.right);
    const int ownGap = bar.top - value.bottom;
    EXPECT_GE(ownGap, 0) << "the value overlaps its slider";
    if (k % 3 == 0)
      continue;
    const win::RECT above = box(Dialog().Item(sliders[k - 1]));
    EXPECT_GE(value.top - above.bottom, ownGap + 8) << "the value lies between two rows";
  }
}

TEST_F(ColorMapDialogTest, OpensFromTheMenuAndTheMacroAndWarnsOncePerRun) {
  Open();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{TrueColorWarning});
  EXPECT_EQ(Dialog().Caption(), "ColorMap");
  EXPECT_EQ(Dialog().Entries(BaseList),
            (std::vector<std::string>{"Small Rainbow", "Large Rainbow", "Modern", "GrayScale",
                                      "Wild", "Two Color", "User Defined", "Raw User Defined"}));
  Dialog().Screenshot("colormap");
  Dialog().Click(win::IDOK);
  EXPECT_FALSE(DlgIsUp(MakeControlId(156, 0, 0)));

  Play("$!LAUNCHDIALOG COLORMAP\n");
  EXPECT_TRUE(DlgIsUp(MakeControlId(156, 0, 0)));
  EXPECT_EQ(BoxTexts().size(), 1u) << "warned once per run";
  Play("$!DROPDIALOG COLORMAP\n");
  EXPECT_FALSE(DlgIsUp(MakeControlId(156, 0, 0)));
}

TEST_F(ColorMapDialogTest, APaletteDisplayIsNotWarnedAndSliderChangesLeaveTheBarToThePalette) {
  DisplayUsesPalette = true;
  UserMap({0, 0.5, 1});
  Open();
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  SetBarWidth(200);
  Spin(true);
  if (Dialog().Checked(SameCheck))
    Dialog().Click(SameCheck);
  // Below the point at 0.5 the bar leads up to the left colour of that point.
  const auto shade = [] {
    const win::HDC dc = win::GetDC(Bar());
    const gdi::COLORREF color = gdi::GetPixel(dc, 90, 5);
    win::ReleaseDC(Bar(), dc);
    return color;
  };
  DisplayUsesPalette = false;
  Slide(LeftSliders[0], 0);
  const gdi::COLORREF dark = shade();
  // A palette shows the new colours by itself: the bar is not drawn again.
  DisplayUsesPalette = true;
  Slide(LeftSliders[0], 255);
  EXPECT_EQ(User().ControlPoint[1].TrailRGB.R, 255);
  EXPECT_EQ(shade(), dark);
  DisplayUsesPalette = false;
  Slide(LeftSliders[0], 250);
  EXPECT_NE(shade(), dark);
}

TEST_F(ColorMapDialogTest, TheListSetsTheBaseMapAndEnablesItsControls) {
  Open();
  struct Case {
    int Entry;
    int32_t Map;
    bool Count, Copy, Points;
  };
  const Case cases[] = {{5, ColorMap_TwoColor, false, false, true},
                        {6, ColorMap_UserDef, true, true, true},
                        {4, ColorMap_Wild, false, false, false},
                        {7, ColorMap_RawUserDef, false, true, false},
                        {0, ColorMap_SmRainbow, false, false, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Entry);
    Dialog().SelectEntry(BaseList, c.Entry);
    EXPECT_EQ(GlobalStyle.ColorSpectrum.ContourColorMap, c.Map);
    EXPECT_EQ(Dialog().Enabled(CountField), c.Count);
    EXPECT_EQ(Dialog().Enabled(CopyButton), c.Copy);
    for (int id : {PointField, PointSpinner, ResetButton})
      EXPECT_EQ(Dialog().Enabled(id), c.Points) << id;
    if (c.Map == ColorMap_Wild) {
      for (int id : {LeftSliders[0], RightSliders[0], SameCheck})
        EXPECT_FALSE(Dialog().Enabled(id)) << id;
      // The bar ignores the mouse.
      const double before = GlobalStyle.ColorSpectrum.SmRainbow.ControlPoint[1].ColorMapFraction;
      win::testing::Driver(Bar()).MouseDragPath(40, 10, 80, 10, 2);
      EXPECT_EQ(GlobalStyle.ColorSpectrum.SmRainbow.ControlPoint[1].ColorMapFraction, before);
      Dialog().Screenshot("colormap-wild");
    }
  }
}

// The bar shows the colours of the base map chosen in the list, not those
// of the map before it.
TEST_F(ColorMapDialogTest, TheBarShowsTheColoursOfTheChosenBaseMap) {
  Open();
  SetBarWidth(200);
  const auto shades = [] {
    std::vector<gdi::COLORREF> row;
    const win::HDC dc = win::GetDC(Bar());
    for (int x = 2; x < 198; x += 4)
      row.push_back(gdi::GetPixel(dc, x, 5));
    win::ReleaseDC(Bar(), dc);
    return row;
  };
  Dialog().SelectEntry(BaseList, 0);
  const std::vector<gdi::COLORREF> small = shades();

  Dialog().SelectEntry(BaseList, 3);
  ASSERT_EQ(GlobalStyle.ColorSpectrum.ContourColorMap, ColorMap_GrayScale);
  const std::vector<gdi::COLORREF> gray = shades();
  for (gdi::COLORREF c : gray)
    EXPECT_TRUE(gdi::GetRValue(c) == gdi::GetGValue(c) && gdi::GetGValue(c) == gdi::GetBValue(c))
        << std::hex << c;
  EXPECT_NE(gray.front(), gray.back()) << "the bar is no ramp";
  Dialog().Screenshot("colormap-grayscale");

  Dialog().SelectEntry(BaseList, 1);
  EXPECT_NE(shades(), small) << "Large Rainbow shows as Small Rainbow";
}

TEST_F(ColorMapDialogTest, TheControlPointStaysWithinTheMapsPoints) {
  UserMap({0, 0.1, 0.2, 0.3, 0.4, 0.6, 0.8, 1});
  Open();
  Recorder->Boxes.clear();
  Type(PointField, "3");
  EXPECT_EQ(ColorMapCurrentControlPoint(), 2);

  Type(PointField, "10");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "The maximum number of control points for this ColorMap is 8"});
  EXPECT_EQ(ColorMapCurrentControlPoint(), 2);
  EXPECT_EQ(Dialog().Text(PointField), "3");

  // The spinner stops at the first and the last point.
  for (int i = 0; i < 10; i++)
    Spin(true);
  EXPECT_EQ(ColorMapCurrentControlPoint(), 7);
  EXPECT_EQ(Dialog().Text(PointField), "8");
  // The last point has no colour after it.
  EXPECT_FALSE(Dialog().Enabled(RightSliders[0]));
  for (int i = 0; i < 10; i++)
    Spin(false);
  EXPECT_EQ(ColorMapCurrentControlPoint(), 0);
  // The first point has no colour before it.
  EXPECT_FALSE(Dialog().Enabled(LeftSliders[0]));
  EXPECT_FALSE(Dialog().Enabled(SameCheck));
  EXPECT_TRUE(Dialog().Enabled(RightSliders[0]));

  // A lowered count (typed here, or set by a macro) takes the current point
  // back within the map's points.
  Spin(true);
  for (int i = 0; i < 6; i++)
    Spin(true);
  ASSERT_EQ(ColorMapCurrentControlPoint(), 7);
  Type(CountField, "3");
  EXPECT_EQ(User().NumControlPoints, 3);
  EXPECT_EQ(ColorMapCurrentControlPoint(), 2);
  EXPECT_EQ(Dialog().Text(PointField), "3");
  Play("$!COLORSPECTRUM USERDEFINED {NUMCONTROLPOINTS = 2}\n");
  EXPECT_EQ(ColorMapCurrentControlPoint(), 1);
  EXPECT_EQ(Dialog().Text(PointField), "2");
}

TEST_F(ColorMapDialogTest, SlidersSetTheColoursOnEachSideOfTheCurrentPoint) {
  UserMap({0, 0.5, 1});
  Open();
  Spin(true);
  ASSERT_EQ(ColorMapCurrentControlPoint(), 1);
  if (Dialog().Checked(SameCheck))
    Dialog().Click(SameCheck);
  ASSERT_TRUE(Dialog().Enabled(RightSliders[2]));
  Slide(LeftSliders[0], 200);
  Slide(RightSliders[2], 90);
  EXPECT_EQ(User().ControlPoint[1].TrailRGB.R, 200);
  EXPECT_EQ(User().ControlPoint[1].LeadRGB.B, 90);

  // With the box checked the right side follows the left one and is
  // disabled.
  Dialog().Click(SameCheck);
  EXPECT_TRUE(Dialog().Checked(SameCheck));
  EXPECT_FALSE(Dialog().Enabled(RightSliders[0]));
  const RGB_s &trail = User().ControlPoint[1].TrailRGB, &lead = User().ControlPoint[1].LeadRGB;
  EXPECT_EQ(std::make_tuple(lead.R, lead.G, lead.B), std::make_tuple(trail.R, trail.G, trail.B));
  Slide(LeftSliders[1], 17);
  EXPECT_EQ(User().ControlPoint[1].LeadRGB.G, 17);
  EXPECT_EQ(User().ControlPoint[1].TrailRGB.G, 17);
  Dialog().Screenshot("colormap-user-defined");
}

TEST_F(ColorMapDialogTest, DragsMovePointsQuietlyAndRecordTheMapOnceAtTheRelease) {
  UserMap({0, 0.25, 0.75, 1});
  Open();
  SetBarWidth(200);
  // A smooth drag from 0.5 to 0.6 stretches the map below and squeezes it
  // above.
  win::testing::Driver bar(Bar());
  bar.MousePress(100, 10);
  bar.MouseDrag(120, 10);
  EXPECT_NEAR(User().ControlPoint[1].ColorMapFraction, 0.3, 1e-12);
  EXPECT_NEAR(User().ControlPoint[2].ColorMapFraction, 0.8, 1e-12);
  EXPECT_EQ(User().ControlPoint[0].ColorMapFraction, 0.0);
  EXPECT_EQ(User().ControlPoint[3].ColorMapFraction, 1.0);
  bar.MouseRelease(120, 10);

  // A Control-drag moves one point and stops at its neighbour; the moves
  // record nothing, the release the whole map once.
  UserMap({0, 0.2, 0.3, 0.4, 1});
  StartRecording();
  win::testing::MouseKeys control;
  control.Ctrl = true;
  bar.MouseDragPath(60, 10, 160, 10, 4, control);
  EXPECT_EQ(User().ControlPoint[2].ColorMapFraction, 0.4);
  EXPECT_EQ(User().ControlPoint[1].ColorMapFraction, 0.2);
  EXPECT_EQ(ColorMapCurrentControlPoint(), 2);
  // A press without a move records nothing.
  bar.MouseClick(30, 10);
  StopRecording();
  const std::string text = RecordedText();
  EXPECT_EQ(Count(text, "$!COLORMAPCONTROL RESETTOFACTORY"), 1) << text;
  EXPECT_EQ(Count(text, "COLORMAPFRACTION"), 5) << text;
  Dialog().Screenshot("colormap-after-drag");

  // The record gives the dragged map back.
  const ColorMap_s dragged = User();
  UserMap({0, 0.5, 0.6, 0.7, 1});
  ASSERT_TRUE(Action_RunMacro(RecordFile.c_str())) << testing::PrintToString(BoxTexts());
  for (int p = 0; p < 5; p++)
    EXPECT_EQ(User().ControlPoint[p].ColorMapFraction, dragged.ControlPoint[p].ColorMapFraction)
        << p;

  // The area without width ignores the mouse: a Control-press there picks
  // no point and a drag moves none.
  SetBarWidth(0);
  ASSERT_EQ(ColorMapCurrentControlPoint(), 2);
  const ColorMap_s before = User();
  Recorder->Boxes.clear();
  bar.MouseDragPath(0, 10, 5, 10, 1, control);
  bar.MouseDragPath(0, 10, 5, 10, 1);
  EXPECT_EQ(ColorMapCurrentControlPoint(), 2);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  for (int p = 0; p < 5; p++)
    EXPECT_EQ(User().ControlPoint[p].ColorMapFraction, before.ControlPoint[p].ColorMapFraction)
        << p;
}

} // namespace cmaptest
} // namespace
