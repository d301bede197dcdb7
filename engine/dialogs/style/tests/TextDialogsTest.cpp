// The Text and Text Options panels: typing with the least redraw, the
// anchor's move on a new line, the refused values, Close and Cancel for a
// new and for a picked text, the coordinate-system switch and the font
// sample.
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/dialogs/style/TextDialogs.h"
#include "engine/text/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/PickMove.h"

#include <algorithm>
#include <fstream>

namespace {
namespace textdlgtest {
constexpr int StringField = 4963, AngleCombo = 4996, HeightCombo = 5011, HeightField = 5017,
              HeightSpinner = 5018, SampleArea = 5019, XField = 5022, GridFrameRadio = 5029,
              OptionsButton = 5030, CancelButton = 5032;
constexpr int FilledRadio = 5037, MacroField = 5105;

const char *const TooMany =
    "Too many characters in the text label.\n\nTip: Use the \"$!Limits\" command with the\n"
    "\"MaxChrsInTextLabels\" parameter to set\nthe desired upper limit, e.g.\n\n    $!Limits\n"
    "        MaxChrsInTextLabels = 2000\n\nNote: The \"$!Limits\" command can only be\nused in the "
    "Zynaris configuration file.";

// Adds the drivers for both dialogs, two ways to open the text dialog, typing helpers and a tap on
// the graphics layer's text layout. A test opens the dialog, types, and then reads the result from
// GlobalStyle.DefaultText for a new text or from the frame's text record for a picked one.
class TextDialogTest : public StyleDialogTest {
protected:
  // The counting table holds a lambda that captures this fixture, so the saved table has to go
  // back before the fixture is destroyed, or later drawing would call through a dangling pointer.
  // Counting guards the restore, because Saved is filled in just by CountTextDrawing.
  void TearDown() override {
    if (Counting)
      InstallGraphicsFrameServices(Saved);
    ResetTextDialogs();
    StyleDialogTest::TearDown();
  }

  static win::testing::Driver Text() { return Dialog(151); }
  static win::testing::Driver Options() { return Dialog(152); }

  // A new text: the dialog as the text tool opens it.
  void OpenForNewText() {
    // A new text keeps its attributes in GlobalStyle.DefaultText while it is typed, so its
    // position is set there before the dialog opens.
    GlobalStyle.DefaultText.X = 0.3;
    GlobalStyle.DefaultText.Y = 0.6;
    LaunchTextDialog(false);
    // A failing ASSERT leaves this helper but not the test that called it, so the caller goes on
    // and its later checks fail too.
    ASSERT_TRUE(DlgIsUp(MakeControlId(151, 0, 0))) << testing::PrintToString(BoxTexts());
  }

  // The first text of the frame, picked and opened as Object Details opens
  // it.
  TextRecord_s *OpenPickedText(const std::string &Attach) {
    // Takes the head of the frame's text list as the text to pick, so Attach has to create the
    // text and the frame should hold no other.
    Play(Attach);
    TextRecord_s *text = CurFrame->TextList;
    // ASSERT_TRUE can't be used here, because its bare return does not compile in a function that
    // returns a value.
    EXPECT_TRUE(text);
    OpenPicked(PickObject_Text, text, 151);
    return text;
  }

  // Types Chars at the end of the string field, one key at a time.
  static void TypeAtEnd(const std::string &Chars) {
    // Returns after the pending messages have been handled, so a test can read the stored text and
    // the drawing log straight away.
    win::HWND field = Text().Item(StringField);
    win::SetFocus(field);
    const auto length = win::GetWindowTextLength(field);
    // An equal start and end put the caret behind the last character without selecting anything,
    // so typing appends instead of replacing.
    win::SendMessage(field, win::EM_SETSEL, length, length);
    for (char c : Chars) {
      if (c == '\n')
        win::SendMessage(field, win::EM_REPLACESEL, 0, intptr_t("\r\n"));
      else
        win::SendMessage(field, win::WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    win::PumpPending();
  }

  // Types into the edit field of an editable combo box.
  static void TypeIntoCombo(int Id, const std::string &Typed) {
    // The driver is put on the combo box itself, whose inner edit control has the id 1001. The
    // typed value is not taken over until the focus moves on, so callers click another field
    // afterwards.
    win::testing::Driver(Text().Item(Id)).Type(1001, Typed);
  }

  // Counts the texts the graphics layer lays out (one per drawing call).
  void CountTextDrawing() {
    // Call this once per test: a second call would save the counting table as the one to restore.
    Saved = GetGraphicsFrameServices();
    GraphicsFrameServices_s counting = Saved;
    auto expand = Saved.ExpandTextToGlyphs;
    // The wrapper logs each string and then passes the call on, so the drawing itself is
    // unchanged. The original function is captured by value and doesn't depend on the local table.
    counting.ExpandTextToGlyphs = [this, expand](const char *Text, const GrTextShape_s &Shape,
                                                 TextGlyphList *Glyphs) {
      DrawCalls++;
      // A std::string can't be built from a null pointer, so a null text is logged as an empty
      // one.
      LaidOut.push_back(Text ? Text : "");
      return expand(Text, Shape, Glyphs);
    };
    InstallGraphicsFrameServices(counting);
    Counting = true;
  }

  GraphicsFrameServices_s Saved;
  bool Counting = false;
  int DrawCalls = 0;
  std::vector<std::string> LaidOut;
};

// A character that only adds a glyph at the end of a left-aligned text is
// drawn alone; any other change, among them a character that turns the one
// before it into markup ("~a" is a Math character), draws the frame again
// with the whole text.
TEST_F(TextDialogTest, TypingAtTheEndDrawsOnlyTheNewCharacterOfALeftAlignedText) {
  ChooseMenuCommand(3251); // Style > Add Text
  OpenForNewText();
  // These two characters are typed before counting starts, so their drawing doesn't appear in the
  // log.
  TypeAtEnd("ab");
  CountTextDrawing();
  struct Case {
    const char *Typed;
    bool Alone; // the character drawn alone, else the frame with the whole text
  };
  // The rows build on each other and their order matters. The first ")" is an ordinary character,
  // while the last one completes "&(DATE)" and so changes what is already drawn. In the same way
  // "a" is not drawn alone because "~" comes just before it.
  const Case cases[] = {{"x", true}, {")", true},  {"\n", false},    {"y", true},
                        {"~", true}, {"a", false}, {"&(DATE", true}, {")", false}};
  std::string whole = "ab";
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Typed));
    DrawCalls = 0;
    LaidOut.clear();
    TypeAtEnd(c.Typed);
    whole += c.Typed;
    if (c.Alone) {
      // Each keystroke gives one layout call, so the six characters of "&(DATE" count as six.
      EXPECT_EQ(DrawCalls, int(std::string(c.Typed).size()));
    } else {
      EXPECT_GT(DrawCalls, 1);
      // The layout receives the whole string in one piece with a bare "\n" for the line break,
      // although the field was given CR and LF.
      EXPECT_NE(std::find(LaidOut.begin(), LaidOut.end(), whole), LaidOut.end());
    }
  }
  EXPECT_EQ(TextUnderConstruction(), whole);

  // With a box every change draws the frame with the whole text.
  GlobalStyle.DefaultText.Box.BoxType = 2; // HOLLOW
  DrawCalls = 0;
  LaidOut.clear();
  TypeAtEnd("z");
  EXPECT_NE(std::find(LaidOut.begin(), LaidOut.end(), whole + "z"), LaidOut.end());
  Text().Screenshot("text-being-typed");
  win::testing::Driver(MainWindow).Screenshot("text-being-typed-work-area");
}

// The text being typed is not yet in the frame's text list, so a full redraw has to add it from
// the dialog's state. After Cancel that state is empty and the same redraw must no longer lay the
// text out.
TEST_F(TextDialogTest, ARedrawInTheTextToolShowsTheTextBeingTyped) {
  ChooseMenuCommand(3251); // Style > Add Text
  OpenForNewText();
  TypeAtEnd("typed");
  CountTextDrawing();
  Play("$!REDRAW\n");
  EXPECT_NE(std::find(LaidOut.begin(), LaidOut.end(), "typed"), LaidOut.end());
  Text().Click(CancelButton);
  // Clearing the log after Cancel makes the last check cover just the second redraw.
  LaidOut.clear();
  Play("$!REDRAW\n");
  EXPECT_EQ(std::find(LaidOut.begin(), LaidOut.end(), "typed"), LaidOut.end());
}

TEST_F(TextDialogTest, ANewLineMovesABaselineAnchorOneLineAndBack) {
  OpenForNewText();
  GlobalStyle.DefaultText.Anchor = 0; // LEFT
  // Set after the dialog has opened, this replaces the 0.6 from OpenForNewText.
  GlobalStyle.DefaultText.Y = 0.5;
  const double y = GlobalStyle.DefaultText.Y;
  TypeAtEnd("one\n");
  const double moved = GlobalStyle.DefaultText.Y;
  EXPECT_LT(moved, y) << "the anchor goes down one line, the first line stays";
  win::HWND field = Text().Item(StringField);
  // In "one" plus CR LF the letters take positions 0 to 2 and the break positions 3 and 4, so the
  // selection 3 to 5 covers both halves. One backspace then deletes them together and the anchor
  // moves back a single line.
  win::SendMessage(field, win::EM_SETSEL, 3, 5); // the line break
  win::SendMessage(field, win::WM_CHAR, win::VK_BACK, 1);
  win::PumpPending();
  EXPECT_EQ(TextUnderConstruction(), "one");
  // The line height has been subtracted and added again, so a rounding difference is allowed for.
  EXPECT_NEAR(GlobalStyle.DefaultText.Y, y, 1e-12);
}

TEST_F(TextDialogTest, AnglesBeyondAFullTurnAreRefused) {
  OpenForNewText();
  struct Case {
    const char *Typed;
    double Stored; // radians
    size_t Boxes;
  };
  // The second row depends on the first: 360 is accepted and stored as 2 pi, then 400 raises a
  // message and leaves that 2 pi in place. The last row shows that a negative angle within a full
  // turn is accepted.
  const Case cases[] = {{"360", 6.283185307179586, 0},
                        {"400", 6.283185307179586, 1},
                        {"-90", -1.5707963267948966, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Typed);
    Recorder->Boxes.clear();
    TypeIntoCombo(AngleCombo, c.Typed);
    // Moving the focus to another field commits the typed angle.
    Text().Click(XField);
    EXPECT_NEAR(GlobalStyle.DefaultText.Angle, c.Stored, 1e-9);
    EXPECT_EQ(BoxTexts().size(), c.Boxes) << testing::PrintToString(BoxTexts());
  }
}

// The typed text stays outside the frame until Close hands it to the attach action. That action
// both creates the text and writes the macro command, so a count of one shows that the keystrokes
// were not recorded separately.
TEST_F(TextDialogTest, CloseAttachesANewTextThroughTheActionOnce) {
  OpenForNewText();
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  TypeAtEnd("Well 1");
  Text().Click(win::IDOK);
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_FALSE(DlgExists(MakeControlId(151, 0, 0)));
  ASSERT_TRUE(CurFrame->TextList);
  EXPECT_STREQ(CurFrame->TextList->Text, "Well 1");
  EXPECT_EQ(Count(RecordedText(), "$!ATTACHTEXT"), 1) << RecordedText();
  EXPECT_EQ(TextUnderConstruction(), "");
}

TEST_F(TextDialogTest, CancelOnANewTextLeavesNone) {
  OpenForNewText();
  TypeAtEnd("gone");
  Text().Click(CancelButton);
  EXPECT_FALSE(CurFrame->TextList);
  EXPECT_EQ(TextUnderConstruction(), "");
}

// A picked text is edited in its own record as the keys arrive. On Close the macro file gets a
// pick clear followed by a full attach command, so that a replay replaces the old text with the
// edited one.
TEST_F(TextDialogTest, ClosingAnEditedPickedTextRecordsPickClearAndItsAttachCommand) {
  TextRecord_s *text = OpenPickedText("$!ATTACHTEXT XYPOS {X = 20 Y = 50} TEXT = \"Hello\"\n");
  EXPECT_EQ(Text().Text(StringField), "Hello");
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  TypeAtEnd("!");
  EXPECT_STREQ(text->Text, "Hello!") << "the picked text changes in place";
  Text().Click(win::IDOK);
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string recorded = RecordedText();
  const size_t clear = recorded.find("$!PICK CLEAR");
  ASSERT_NE(clear, std::string::npos) << recorded;
  // The search starts at the clear command, so an attach command recorded before it would not
  // satisfy the check.
  EXPECT_NE(recorded.find("$!ATTACHTEXT", clear), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("Hello!"), std::string::npos) << recorded;
  // The frame still holds the record at the same address, so the edit did not swap it for a new
  // one.
  EXPECT_EQ(CurFrame->TextList, text);
}

TEST_F(TextDialogTest, CancelRestoresEveryAttributeAndTheStringOfAPickedText) {
  TextRecord_s *text = OpenPickedText(
      "$!ATTACHTEXT XYPOS {X = 20 Y = 50} COLOR = RED ANGLE = 30 TEXT = \"Hello\"\n");
  // The copy supplies the plain values to compare with after Cancel. The strings are checked
  // against literals instead, since the edits may replace the memory that the record's string
  // pointers refer to.
  const TextRecord_s before = *text;
  TypeAtEnd(" there");
  TypeIntoCombo(AngleCombo, "45");
  Text().Click(XField);
  Text().Click(OptionsButton);
  ASSERT_TRUE(DlgIsUp(MakeControlId(152, 0, 0)));
  Options().Click(FilledRadio);
  Options().Type(MacroField, "MyFunction");
  Options().Click(FilledRadio); // leaving the field commits it
  EXPECT_EQ(text->Box.BoxType, 1);
  ASSERT_STREQ(text->MacroFunctionCommand, "MyFunction");
  Options().Screenshot("text-options");

  Text().Click(CancelButton);
  EXPECT_FALSE(DlgExists(MakeControlId(152, 0, 0))) << "the options close with the text dialog";
  EXPECT_STREQ(text->Text, "Hello");
  EXPECT_EQ(text->Box.BoxType, before.Box.BoxType);
  // The attach command gave no macro function, so the restored state is a null pointer and not an
  // empty string.
  EXPECT_EQ(text->MacroFunctionCommand, nullptr);
  EXPECT_DOUBLE_EQ(text->Angle, before.Angle);
  EXPECT_EQ(text->Color, before.Color);
  EXPECT_EQ(text->XYPos, before.XYPos);
}

TEST_F(TextDialogTest, APickedTextMovedByTheMouseShowsItsNewPosition) {
  TextRecord_s *text = OpenPickedText("$!ATTACHTEXT XYPOS {X = 20 Y = 50} TEXT = \"Hi\"\n");
  // The position is stored as a fraction of the frame and shown in percent, so 0.2 appears as 20.
  EXPECT_EQ(Text().Text(XField), "20");
  ASSERT_TRUE(ShiftPickedObjects(0.9, 0.0, PointerStyle_Select));
  // Shows that the text really moved; without this, an unchanged field would also pass the
  // comparison below.
  EXPECT_GT(text->XYPos.X, 0.2);
  // The expected text is built with the position limits and number format for frame coordinates,
  // so the comparison doesn't depend on how the new position happens to round.
  EXPECT_EQ(Text().Text(XField),
            FormatInputValue(GetPositionLimits(CoordSys_Frame, true), text->XYPos.X, "%.12lG"));
}

// An emptied text is removed on Close instead of staying as an invisible object. The pick list has
// to be emptied too, as it would otherwise still refer to the deleted text.
TEST_F(TextDialogTest, ClosingAfterEmptyingAPickedTextDeletesIt) {
  OpenPickedText("$!ATTACHTEXT XYPOS {X = 20 Y = 50} TEXT = \"Hi\"\n");
  Text().Type(StringField, "");
  Text().Click(win::IDOK);
  EXPECT_FALSE(CurFrame->TextList);
  EXPECT_EQ(NumPickObjects, 0);
}

TEST_F(TextDialogTest, ATooLongPasteIsRefusedWhole) {
  GlobalStyle.Limits.MaxChrsInTextLabels = 10;
  // Eleven characters exceed the limit of ten by themselves, whatever the field already holds.
  const std::string paste(11, 'p');
  {
    SCOPED_TRACE("new text");
    OpenForNewText();
    TypeAtEnd("ab");
    win::SendMessage(Text().Item(StringField), win::EM_REPLACESEL, 0, intptr_t(paste.c_str()));
    win::PumpPending();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{TooMany});
    // For a new text the refusal also drops the "ab" typed earlier, in the stored text as well as
    // in the field. The picked text below keeps its old string instead.
    EXPECT_EQ(TextUnderConstruction(), "");
    EXPECT_EQ(Text().Text(StringField), "");
    // Cancel leaves the frame without a text, which the next part needs because OpenPickedText
    // takes the first one in the list.
    Text().Click(CancelButton);
  }
  {
    SCOPED_TRACE("picked text");
    Recorder->Boxes.clear();
    TextRecord_s *text = OpenPickedText("$!ATTACHTEXT XYPOS {X = 20 Y = 50} TEXT = \"Hi\"\n");
    win::SendMessage(Text().Item(StringField), win::EM_REPLACESEL, 0, intptr_t(paste.c_str()));
    win::PumpPending();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{TooMany});
    EXPECT_STREQ(text->Text, "Hi");
  }
}

TEST_F(TextDialogTest, GridFrameKeepsTheTextInPlaceAndShowsTheHeightList) {
  Play("$!TWODAXIS GRIDAREA {EXTENTS {X1 = 10 Y1 = 10 X2 = 90 Y2 = 90}}\n$!REDRAW\n");
  TextRecord_s *text = OpenPickedText("$!ATTACHTEXT XYPOS {X = 40 Y = 60} TEXTSHAPE "
                                      "{SIZEUNITS = FRAME HEIGHT = 5} TEXT = \"Here\"\n");
  CoordSys_e frame = CoordSys_Frame;
  // The screen position is worked out before the switch, while the stored position is still in
  // frame coordinates. Afterwards the new grid position is transformed the same way and has to
  // land on the same point.
  double sx = text->XYPos.X, sy = text->XYPos.Y;
  TransformPoint(&frame, CoordSys_Screen, &sx, &sy);
  Text().Click(GridFrameRadio);
  EXPECT_EQ(text->PositionCoordSys, CoordSys_Grid);
  // Switching the position's coordinate system leaves the size alone: a height of 5 percent of the
  // frame is still stored as 0.05.
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Frame);
  EXPECT_DOUBLE_EQ(text->TextShape.Height, 0.05);
  CoordSys_e grid = CoordSys_Grid;
  double gx = text->XYPos.X, gy = text->XYPos.Y;
  TransformPoint(&grid, CoordSys_Screen, &gx, &gy);
  EXPECT_NEAR(gx, sx, 1e-6);
  EXPECT_NEAR(gy, sy, 1e-6);
  EXPECT_TRUE(win::IsWindowVisible(Text().Item(HeightCombo)));
  EXPECT_FALSE(win::IsWindowVisible(Text().Item(HeightField)));
  EXPECT_FALSE(win::IsWindowVisible(Text().Item(HeightSpinner)));
}

TEST_F(TextDialogTest, TheSampleIsDrawnOnTheFramesBackgroundWhiteWhenTransparent) {
  struct Case {
    const char *Layout;
    gdi::COLORREF Corner;
  };
  const Case cases[] = {
      {"$!FRAMELAYOUT ISTRANSPARENT = NO BACKGROUNDCOLOR = CYAN\n", gdi::RGB(0, 255, 255)},
      {"$!FRAMELAYOUT ISTRANSPARENT = YES BACKGROUNDCOLOR = CYAN\n", gdi::RGB(255, 255, 255)}};
  OpenForNewText();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Layout);
    // The dialog is already open, so the sample has to follow the new frame layout without being
    // reopened.
    Play(c.Layout);
    win::HWND area = Text().Item(SampleArea);
    win::HDC dc = win::GetDC(area);
    // A pixel just inside the corner lies clear of the sample text and shows the plain background.
    EXPECT_EQ(gdi::GetPixel(dc, 1, 1), c.Corner);
    // Some pixels of the sample text differ from the background.
    win::RECT r;
    win::GetClientRect(area, &r);
    int inked = 0;
    // One scan along the middle row is enough, because the sample text crosses it.
    for (int x = 0; x < r.right; x++)
      inked += gdi::GetPixel(dc, x, r.bottom / 2) != c.Corner;
    EXPECT_GT(inked, 0);
    win::ReleaseDC(area, dc);
  }
  Text().Screenshot("text");
}

} // namespace textdlgtest
} // namespace
