// The Quick Edit palette: its enabled states from the pick list (nothing
// picked, a zone by its shown layers, geometries by form, XY mappings),
// its layer rows by frame mode, the size menus' preset texts and the
// values they send, the value prompt, the colour modes, its own edits
// leaving it as it was, and the ways it opens and closes ($!LAUNCHDIALOG,
// Object Details of mixed picks, Close, $!DROPDIALOG).
#include "StylePanelTestSupport.h"

#include "engine/dialogs/style/QuickEditDialog.h"
#include "engine/dialogs/style/QuickEditInternal.h"
#include "engine/frame/Annotations.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/PasteBuffer.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace quickedit_tests {

constexpr int32_t Palette = 142;
constexpr int MeshTypes = 4439, ContourShow = 4444, ContourTypes = 4447, MeshPicture = 4435,
              ColorBox = 4528, ShapeBox = 4547, PatternBox = 4564, AttachBox = 4587,
              ArrowStyleBox = 4592, AlignBox = 4643;
constexpr int SymbolSize = 4556, PatternLength = 4571, Thickness = 4579, ArrowSize = 4596,
              Angle = 4604, Font = 4615, TextPercent = 4627, TextPoints = 4635;
constexpr int FillRadio = 4525, LineRadio = 4526, TextRadio = 4527, Push = 4649, Pop = 4650,
              Cut = 4651, Copy = 4652, Paste = 4653, AutoRedraw = 4654;
const char *const StopQuestion = "Are you sure you want to stop\nthe current recording session?";

class QuickEditDialogTest : public StylePanelTest {
protected:
  void TearDown() override {
    DropQuickEditDialog();
    StylePanelTest::TearDown();
  }

  void OpenPalette() {
    Play("$!LAUNCHDIALOG QUICKEDIT\n");
    ASSERT_TRUE(IsUp(Palette)) << testing::PrintToString(BoxTexts());
  }

  static win::HWND Box(int Id) { return Dialog(Palette).Item(Id); }
  // Button Position (1-based) of a box.
  static bool ButtonEnabled(int BoxId, int Position) {
    return win::SendMessage(Box(BoxId), win::TB_ISBUTTONENABLED,
                            static_cast<win::WPARAM>(BoxId + Position), 0) == 1;
  }
  static std::vector<bool> Buttons(int BoxId, int Count) {
    std::vector<bool> states;
    for (int i = 1; i <= Count; i++)
      states.push_back(ButtonEnabled(BoxId, i));
    return states;
  }
  // A click on button Position of a box, as the mouse makes it.
  static void PressButton(int BoxId, int Position) {
    win::RECT r{};
    win::SendMessage(Box(BoxId), win::TB_GETITEMRECT, static_cast<win::WPARAM>(Position - 1),
                     reinterpret_cast<win::LPARAM>(&r));
    const win::LPARAM at = win::MAKELPARAM(static_cast<unsigned>((r.left + r.right) / 2),
                                           static_cast<unsigned>((r.top + r.bottom) / 2));
    win::SendMessage(Box(BoxId), win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
    win::SendMessage(Box(BoxId), win::WM_LBUTTONUP, 0, at);
  }
  static bool Enabled(int Id) { return Dialog(Palette).Enabled(Id); }

  // The texts of a menu button's items as they are when its menu opens;
  // Down pressed Downs times and Enter choose an item (none with Downs < 0).
  // Then queues the handlers of the windows the item opens.
  static std::vector<std::string> OpenMenu(win::testing::HeadlessSession &Session, int Button,
                                           int Downs, const std::function<void()> &Then = {}) {
    std::vector<std::string> texts;
    Session.OnModal([&texts, Button, Downs](win::testing::Driver &Tracker) {
      auto *menu = dynamic_cast<CQZMenuButton *>(CQZWindow::FromHandle(Box(Button)));
      win::HMENU popup = menu ? win::GetSubMenu(menu->m_menu, 0) : win::HMENU();
      for (int i = 0; popup && i < win::GetMenuItemCount(popup); i++) {
        char text[64] = {};
        win::GetMenuString(popup, static_cast<win::UINT>(i), text, sizeof text, win::MF_BYPOSITION);
        texts.push_back(text);
      }
      for (int i = 0; i < Downs; i++)
        Tracker.PressKey(win::VK_DOWN);
      Tracker.PressKey(Downs < 0 ? win::VK_ESCAPE : win::VK_RETURN);
    });
    if (Then)
      Then();
    Dialog(Palette).Click(Button);
    return texts;
  }

  int Recorded(const std::string &Command) const {
    const std::string text = RecordedText();
    int count = 0;
    for (size_t at = text.find(Command); at != std::string::npos; at = text.find(Command, at + 1))
      count++;
    return count;
  }
};

TEST_F(QuickEditDialogTest, NothingPickedLeavesOnlyRedrawCloseHelpAndPasteOfABuffer) {
  OpenPalette();
  win::testing::Driver palette = Dialog(Palette);
  EXPECT_EQ(palette.Caption(), "Quick Edit");
  // The field rows show in this 2D frame, all disabled.
  EXPECT_TRUE(palette.Visible(MeshPicture));
  EXPECT_FALSE(palette.Visible(4489));
  EXPECT_FALSE(Enabled(MeshPicture));
  EXPECT_EQ(Buttons(ContourShow, 2), std::vector<bool>(2, false));
  for (int id : {FillRadio, LineRadio, TextRadio, SymbolSize, PatternLength, Thickness, ArrowSize,
                 Angle, Font, TextPercent, TextPoints, Push, Pop, Cut, Copy, Paste})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(Buttons(ColorBox, 18), std::vector<bool>(18, false));
  for (int box : {ShapeBox, PatternBox, AttachBox, ArrowStyleBox, AlignBox})
    EXPECT_FALSE(ButtonEnabled(box, 1)) << box;
  for (int id : {AutoRedraw, int(win::IDOK), HelpButtonControl})
    EXPECT_TRUE(Enabled(id)) << id;
  // The colour mode's factory value, line, is the checked radio button.
  EXPECT_TRUE(palette.Checked(LineRadio));
  EXPECT_FALSE(palette.Checked(FillRadio));

  // A text copied into the paste buffer, then the pick list emptied.
  Play("$!ATTACHTEXT XYPOS { X = 20 Y = 80 } TEXT = 'Copied'\n"
       "$!PICK ADDALL SELECTTEXT = YES\n$!PICK COPY\n"
       "$!PICK SETMOUSEMODE MOUSEMODE = SELECT\n");
  ASSERT_EQ(NumPickObjects, 0);
  EXPECT_TRUE(Enabled(Paste));
  EXPECT_FALSE(Enabled(Cut));
  EXPECT_FALSE(Enabled(FillRadio));
}

TEST_F(QuickEditDialogTest, AZoneEnablesTheTypesOfTheLayersItShows) {
  OpenPalette();
  Play("$!FIELDLAYERS SHOWBOUNDARY = NO\n$!PICK ADDALL SELECTZONES = YES\n");
  ASSERT_EQ(NumPickObjects, 1);
  // Mesh shown in this 2D frame: wireframe and overlay, hidden line only
  // in 3D; the line controls; every colour with multi-colour.
  EXPECT_TRUE(Enabled(MeshPicture));
  EXPECT_EQ(Buttons(MeshTypes, 3), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Buttons(ContourShow, 2), std::vector<bool>(2, true));
  EXPECT_EQ(Buttons(ContourTypes, 5), std::vector<bool>(5, false));
  EXPECT_EQ(Buttons(ColorBox, 18), std::vector<bool>(18, true));
  EXPECT_TRUE(ButtonEnabled(PatternBox, 1));
  EXPECT_TRUE(Enabled(PatternLength));
  EXPECT_TRUE(Enabled(Thickness));
  EXPECT_FALSE(Enabled(SymbolSize));
  EXPECT_FALSE(Enabled(Font));
  win::InvalidateRect(Dialog(Palette).Window(), nullptr, true);
  win::PumpPending();
  Dialog(Palette).Screenshot("quickedit-142-zone");
  // The colour buttons show their colours: purple is the seventh.
  win::RECT purple{};
  win::SendMessage(Box(ColorBox), win::TB_GETITEMRECT, 6, reinterpret_cast<win::LPARAM>(&purple));
  win::POINT origin{};
  const auto pixels = win::GetWindowSurface(Box(ColorBox), &origin);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->Pixel(origin.x + (purple.left + purple.right) / 2,
                          origin.y + (purple.top + purple.bottom) / 2),
            gdi::RGB(128, 0, 128));

  // The frame's mesh layer off: the rows and colours only.
  Play("$!FIELDLAYERS SHOWMESH = NO\n");
  EXPECT_EQ(Buttons(MeshTypes, 3), std::vector<bool>(3, false));
  EXPECT_EQ(Buttons(ContourShow, 2), std::vector<bool>(2, true));
  EXPECT_TRUE(ButtonEnabled(ColorBox, 9));
  EXPECT_FALSE(ButtonEnabled(PatternBox, 1));
  EXPECT_FALSE(Enabled(Thickness));

  // Contour flood: its types, no line pattern; drawn as lines, the pattern
  // group follows at the next refill.
  Play("$!FIELDLAYERS SHOWCONTOUR = YES\n$!FIELD [1] CONTOUR { CONTOURTYPE = FLOOD }\n"
       "$!PICK ADDALL SELECTZONES = YES\n");
  EXPECT_EQ(Buttons(ContourTypes, 5), std::vector<bool>(5, true));
  EXPECT_FALSE(ButtonEnabled(PatternBox, 1));
  Play("$!FIELD [1] CONTOUR { CONTOURTYPE = LINES }\n$!PICK ADDALL SELECTZONES = YES\n");
  EXPECT_TRUE(ButtonEnabled(PatternBox, 1));
}

// Every picture button shows a picture of its own: each layer group in
// turn, every box button enabled so that its picture shows in colour; the
// buttons of a box all differ, and each row picture is its layer's, grey
// while the row is disabled.
TEST_F(QuickEditDialogTest, EveryPictureButtonShowsAPictureOfItsOwn) {
  OpenPalette();
  auto checkBox = [](int BoxId) {
    const win::HWND box = Box(BoxId);
    const auto count = win::SendMessage(box, win::TB_BUTTONCOUNT, 0, 0);
    for (int i = 1; i <= count; i++)
      win::SendMessage(box, win::TB_ENABLEBUTTON, static_cast<win::WPARAM>(BoxId + i), 1);
    const auto faces = win::testing::ToolButtonFaces(box);
    EXPECT_EQ(faces.size(), static_cast<size_t>(count)) << BoxId;
    EXPECT_EQ(win::testing::AlikeFaces(faces), std::vector<std::string>{}) << "box " << BoxId;
    EXPECT_EQ(win::testing::ToolButtonsWithoutPicture(box), std::vector<int>{}) << "box " << BoxId;
  };
  auto checkRow = [](const quickedit::LayerRow_s &Row, bool Enabled) {
    const win::HWND picture = Box(Row.Picture);
    win::EnableWindow(picture, Enabled);
    win::RECT size{};
    win::GetClientRect(picture, &size);
    win::InvalidateRect(picture, nullptr, true);
    gdi::HBITMAP expected = MakeLayerPicture(Row.PictureName, size.right, size.bottom, !Enabled);
    ASSERT_TRUE(expected) << Row.PictureName;
    EXPECT_EQ(win::testing::PaintedFace(picture, size, 0), gdi::SurfaceOfBitmap(expected)->Pixels())
        << Row.PictureName << (Enabled ? "" : " disabled");
    gdi::DeleteObject(expected);
  };
  for (bool xy : {false, true}) {
    ShowQuickEditLayerRows(!xy, false);
    ShowQuickEditLayerRows(xy, true);
    for (const quickedit::LayerRow_s &row :
         xy ? std::vector<quickedit::LayerRow_s>(quickedit::XYRows.begin(), quickedit::XYRows.end())
            : std::vector<quickedit::LayerRow_s>(quickedit::FieldRows.begin(),
                                                 quickedit::FieldRows.end())) {
      checkBox(row.ShowBox);
      checkBox(row.TypeBox);
      checkRow(row, false);
      checkRow(row, true);
    }
    for (int box : {ColorBox, ShapeBox, PatternBox, AttachBox, ArrowStyleBox, AlignBox})
      checkBox(box);
    win::InvalidateRect(Dialog(Palette).Window(), nullptr, true);
    Dialog(Palette).Screenshot(xy ? "quickedit-142-xy-pictures" : "quickedit-142-field-pictures");
  }
}

TEST_F(QuickEditDialogTest, ItsOwnEditsDoNotRefillIt) {
  OpenPalette();
  Play("$!FIELDLAYERS SHOWCONTOUR = YES\n$!PICK ADDALL SELECTZONES = YES\n");
  ASSERT_TRUE(ButtonEnabled(ContourTypes, 1));
  // Contour "N": the zone's contour goes off, the type buttons stay.
  PressButton(ContourShow, 2);
  EXPECT_FALSE(CurFrame->FieldAttributes[0]->Contour.Show);
  EXPECT_TRUE(ButtonEnabled(ContourTypes, 1));
  // The next pick-list change refills it.
  Play("$!PICK ADDALL SELECTZONES = YES\n");
  EXPECT_FALSE(ButtonEnabled(ContourTypes, 1));
}

TEST_F(QuickEditDialogTest, SizeMenusShowThePresetsAndSendThemInTheirUnits) {
  OpenPalette();
  Play("$!ATTACHTEXT XYPOS { X = 20 Y = 80 } TEXT = 'Sized'\n"
       "$!FIELDLAYERS SHOWSCATTER = YES\n"
       "$!PICK ADDALL SELECTTEXT = YES\n$!PICK ADDALL SELECTZONES = YES\n");
  ASSERT_EQ(NumPickObjects, 2);
  StartRecording();
  EXPECT_EQ(OpenMenu(*Session, SymbolSize, -1),
            (std::vector<std::string>{"0.5 ", "1 ", "2.5 ", "4 ", "8 ", "Enter..."}));
  EXPECT_EQ(OpenMenu(*Session, TextPoints, 3),
            (std::vector<std::string>{"8 ", "11 ", "14 ", "28 ", "50 ", "Enter..."}));
  const TextRecord_s *text = CurFrame->TextList;
  ASSERT_TRUE(text);
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Point);
  EXPECT_DOUBLE_EQ(text->TextShape.Height, 14);
  OpenMenu(*Session, TextPercent, 3);
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Frame);
  EXPECT_DOUBLE_EQ(text->TextShape.Height, 0.03);
  // "..." of the symbol shapes: a character from the character dialog.
  Session->OnModal([](win::testing::Driver &Symbol) {
    EXPECT_EQ(Symbol.Caption(), "Enter ASCII Character");
    Symbol.Type(3715, "Q");
    Symbol.Click(win::IDOK);
  });
  PressButton(ShapeBox, 8);
  const auto &scatter = CurFrame->FieldAttributes[0]->Scatter.SymbolShape;
  EXPECT_TRUE(scatter.IsASCII);
  EXPECT_EQ(scatter.AsciiChar[0], 'Q');
  // The Font menu keeps its own texts.
  const std::vector<std::string> fonts = OpenMenu(*Session, Font, -1);
  ASSERT_EQ(fonts.size(), 11u);
  EXPECT_EQ(fonts[0], "Courier");
  StopRecording();
  EXPECT_EQ(Recorded("$!PICK EDIT"), 3) << RecordedText();
  EXPECT_NE(RecordedText().find("TEXTHEIGHTBYPOINTS = 14\n"), std::string::npos) << RecordedText();
  EXPECT_NE(RecordedText().find("TEXTHEIGHTBYPERCENT = 3\n"), std::string::npos) << RecordedText();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{StopQuestion});
}

TEST_F(QuickEditDialogTest, ArrowheadControlsFollowAPolylineOnly) {
  struct Case {
    const char *Attach;
    bool Arrowhead;
  };
  const Case cases[] = {
      {"$!ATTACHGEOM POSITIONCOORDSYS = FRAME XYZPOS { X = 10 Y = 85 }\n"
       "RAWDATA\n1\n2\n0 0\n10 0\n",
       true},
      {"$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = CIRCLE XYZPOS { X = 20 Y = 50 }\n"
       "RAWDATA\n5\n",
       false},
      {"$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS { X = 20 Y = 50 }\n"
       "RAWDATA\n5 5\n",
       false},
  };
  OpenPalette();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Attach);
    Play(std::string("$!PICK SETMOUSEMODE MOUSEMODE = SELECT\n$!NEWLAYOUT\n") +
         "$!READDATASET '\"heads.dat\"'\n" + c.Attach + "$!PICK ADDALL SELECTGEOMS = YES\n");
    ASSERT_EQ(NumPickObjects, 1);
    EXPECT_EQ(Enabled(ArrowSize), c.Arrowhead);
    EXPECT_EQ(Enabled(Angle), c.Arrowhead);
    EXPECT_EQ(ButtonEnabled(AttachBox, 1), c.Arrowhead);
    EXPECT_EQ(ButtonEnabled(ArrowStyleBox, 1), c.Arrowhead);
    // Every geometry aligns and takes line patterns, no text.
    EXPECT_EQ(Buttons(AlignBox, 5), std::vector<bool>(5, true));
    EXPECT_TRUE(ButtonEnabled(PatternBox, 1));
    EXPECT_FALSE(Enabled(Font));
  }
}

TEST_F(QuickEditDialogTest, TheAnglePromptSendsDegreesAndItsCancelNothing) {
  OpenPalette();
  Play("$!ATTACHGEOM POSITIONCOORDSYS = FRAME XYZPOS { X = 10 Y = 85 }\n"
       "RAWDATA\n1\n2\n0 0\n10 0\n$!PICK ADDALL SELECTGEOMS = YES\n");
  const GeomRecord_s *geom = CurFrame->GeomList;
  ASSERT_TRUE(geom);
  const double before = geom->ArrowheadAngle;
  // Out of range first: refused, the prompt stays; then 30.
  OpenMenu(*Session, Angle, 9, [this] {
    Session->OnModal([](win::testing::Driver &Prompt) {
      EXPECT_EQ(Prompt.Caption(), "Enter Value");
      Prompt.Type(3645, "95");
      Prompt.Click(win::IDOK);
      EXPECT_TRUE(win::IsWindow(Prompt.Window()));
      Prompt.Type(3645, "30");
      Prompt.Click(win::IDOK);
    });
  });
  EXPECT_NEAR(geom->ArrowheadAngle * 57.29577951308232, 30, 1e-9);
  EXPECT_EQ(BoxTexts().size(), 1u);
  OpenMenu(*Session, Angle, 9, [this] {
    Session->OnModal([](win::testing::Driver &Prompt) { Prompt.Click(win::IDCANCEL); });
  });
  EXPECT_NEAR(geom->ArrowheadAngle * 57.29577951308232, 30, 1e-9);
  EXPECT_NE(geom->ArrowheadAngle, before);
}

TEST_F(QuickEditDialogTest, ColourButtonsFollowTheColourMode) {
  OpenPalette();
  Play("$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS { X = 20 Y = 50 }\n"
       "ISFILLED = YES FILLCOLOR = GREEN\nRAWDATA\n5 5\n$!PICK ADDALL SELECTGEOMS = YES\n");
  GeomRecord_s *geom = CurFrame->GeomList;
  ASSERT_TRUE(geom);
  StartRecording();
  // Line mode: red is the line colour; "none" takes the border off, so the
  // filled rectangle's outline takes its fill colour.
  PressButton(ColorBox, 2);
  EXPECT_EQ(geom->Color, 1);
  PressButton(ColorBox, 18);
  EXPECT_EQ(geom->Color, 2);
  // Fill mode: blue fills; "none" makes it transparent.
  Dialog(Palette).Click(FillRadio);
  EXPECT_EQ(GlobalStyle.Interface.QuickColorMode, 1);
  PressButton(ColorBox, 4);
  EXPECT_EQ(geom->FillColor, 3);
  PressButton(ColorBox, 18);
  EXPECT_FALSE(geom->IsFilled);
  // Text mode: "none" does nothing to a geometry and records nothing.
  Dialog(Palette).Click(TextRadio);
  PressButton(ColorBox, 18);
  StopRecording();
  EXPECT_EQ(Recorded("$!PICK EDIT"), 4) << RecordedText();
  EXPECT_EQ(Recorded("QUICKCOLORMODE"), 2) << RecordedText();
  EXPECT_NE(RecordedText().find("$!PICK EDIT\n  SHOWBORDER = NO\n"), std::string::npos)
      << RecordedText();
  // The record replays on the still picked rectangle.
  geom->Color = 0;
  EXPECT_TRUE(Action_RunMacro(RecordFile.c_str()));
  EXPECT_EQ(geom->Color, 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{StopQuestion});
}

TEST_F(QuickEditDialogTest, ObjectDetailsOfMixedPicksOpensItAndCloseDropsIt) {
  Play("$!ATTACHTEXT XYPOS { X = 20 Y = 80 } TEXT = 'Mixed'\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = CIRCLE XYZPOS { X = 20 Y = 50 }\n"
       "RAWDATA\n5\n$!PICK ADDALL SELECTTEXT = YES\n$!PICK ADDALL SELECTGEOMS = YES\n");
  ASSERT_EQ(NumPickObjects, 2);
  EXPECT_TRUE(OpenPickedObjectDialog());
  ASSERT_TRUE(IsUp(Palette));
  EXPECT_TRUE(Enabled(Font));
  Dialog(Palette).Click(HelpButtonControl);
  EXPECT_EQ(Session->HelpContexts(), std::vector<win::ULONG_PTR>{1037});
  Dialog(Palette).Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(Palette, 0, 0)));
}

TEST_F(QuickEditDialogTest, EditCutRefreshesThePickButtonsAndDropDialogClosesIt) {
  OpenPalette();
  Play("$!ATTACHTEXT XYPOS { X = 20 Y = 80 } TEXT = 'Cut me'\n$!PICK ADDALL SELECTTEXT = YES\n");
  EXPECT_TRUE(Enabled(Cut));
  EXPECT_FALSE(Enabled(Paste));
  ChooseMenuCommand(3185);
  EXPECT_EQ(CurFrame->TextList, nullptr);
  EXPECT_TRUE(Enabled(Paste));
  EXPECT_FALSE(Enabled(Cut));
  Play("$!DROPDIALOG QUICKEDIT\n");
  EXPECT_FALSE(DlgExists(MakeControlId(Palette, 0, 0)));
}

TEST_F(QuickEditDialogTest, XYFramesShowTheMappingRowsAndTheirShowButtonsRefill) {
  OpenPalette();
  Play("$!FRAMEMODE = XY\n$!XYLAYERS SHOWSYMBOLS = YES\n$!PICK ADDALL SELECTMAPS = YES\n");
  ASSERT_GT(NumPickObjects, 0) << CurFrame->NumXYMaps;
  EXPECT_FALSE(Dialog(Palette).Visible(MeshPicture));
  EXPECT_TRUE(Dialog(Palette).Visible(4488));
  EXPECT_TRUE(ButtonEnabled(4503, 1));
  // Symbols "N": the palette refills at once.
  PressButton(4500, 2);
  EXPECT_FALSE(ButtonEnabled(4503, 1));
  Play("$!FRAMEMODE = SKETCH\n");
  EXPECT_FALSE(Dialog(Palette).Visible(MeshPicture));
  EXPECT_FALSE(Dialog(Palette).Visible(4488));
}

} // namespace quickedit_tests
} // namespace
