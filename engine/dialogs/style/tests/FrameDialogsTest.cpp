// The Edit Current Frame and Order Frames panels: the frame rectangle in
// ruler units, moving and sizing, the layout switches and their
// sensitivity, the list of frames and Pop and Push by name or by number.
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/FrameDialogs.h"
#include "engine/dialogs/style/StyleDialogs.h"

#include <fstream>

namespace {
namespace framedlgtest {
// Exercises the frame editing panel (71) and the frame ordering panel (70) against the current
// frame and the frame stack. Rectangle tests type a value, click another control to commit it and
// then read the stored corners, which are kept in inches whatever the ruler unit. Ordering tests
// build a stack by macro, pick a line of the list, pop or push, and read the stack again. Some
// tests also record a macro to check which command a click produces.
constexpr unsigned EditFrameMenuItem = 3301, OrderFramesMenuItem = 3304;
constexpr int LeftField = 1936, TopField = 1938, WidthField = 1940, HeightField = 1942;
constexpr int BorderCheck = 1943, HeaderCheck = 1944, ThicknessField = 1947, HeaderColor = 1948;
constexpr int FrameList = 1927, PopButton = 1928, PushButton = 1929, ListByCombo = 1923;

// The frame dialogs are reset before the base fixture goes, so that one test's panels and
// remembered choices do not reach the next.
class FrameDialogsTest : public StyleDialogTest {
protected:
  void TearDown() override {
    ResetFrameDialogs();
    StyleDialogTest::TearDown();
  }

  static win::testing::Driver Edit() { return Dialog(71); }
  static win::testing::Driver Order() { return Dialog(70); }

  // The frame names from the top of the stack down.
  static std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    // The highest index is the top frame, so the first name returned is the top and the last is
    // the bottom. A frame without a name gives an empty string.
    for (int i = FrameStackTop; i >= 0; i--)
      names.push_back(FrameStack[i]->Name ? FrameStack[i]->Name : "");
    return names;
  }

  // Three more frames named as given, the last one on top.
  void MakeFrames(const std::vector<std::string> &Names) {
    // Each new frame becomes the current one, so the name command that follows names it. Creating
    // them in turn leaves the last name on top.
    std::string macro;
    for (const std::string &name : Names)
      macro += "$!CREATENEWFRAME XYPOS {X = 1 Y = 1} WIDTH = 3 HEIGHT = 2\n$!FRAMENAME = \"" +
               name + "\"\n";
    Play(macro);
  }
};

TEST_F(FrameDialogsTest, TheRectangleIsShownInRulerUnits) {
  struct Case {
    const char *Spacing;
    std::string Width, Left;
  };
  // The same frame, 10 inches wide and 1 inch from the left, in each unit: 10 x 2.54 = 25.4
  // centimetres and 10 x 72 = 720 points.
  const Case cases[] = {
      {"ONEINCH", "10", "1"}, {"ONECENTIMETER", "25.4", "2.54"}, {"SEVENTYTWOPOINTS", "720", "72"}};
  Play("$!FRAMELAYOUT XYPOS {X = 1 Y = 0.25} WIDTH = 10 HEIGHT = 8\n");
  ChooseMenuCommand(EditFrameMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(71, 0, 0))) << testing::PrintToString(BoxTexts());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Spacing);
    // The spacing changes while the panel is open, so this also checks that the fields are
    // refreshed.
    Play(std::string("$!PAPER RULERSPACING = ") + c.Spacing + "\n");
    EXPECT_EQ(Edit().Text(WidthField), c.Width);
    EXPECT_EQ(Edit().Text(LeftField), c.Left);
  }
  Edit().Screenshot("edit-current-frame");

  // In points a 5-inch frame (360) is accepted: the limits are not the
  // factor squared.
  Edit().Type(WidthField, "360");
  // The click is there to take the focus from the width field and commit it; 360 / 72 gives the 5
  // inches checked next.
  Edit().Click(BorderCheck);
  EXPECT_DOUBLE_EQ(CurFrame->FrameLayout.Position.X2 - CurFrame->FrameLayout.Position.X1, 5.0);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(FrameDialogsTest, LeftAndTopMoveTheFrameWidthAndHeightSizeIt) {
  Play("$!FRAMELAYOUT XYPOS {X = 1 Y = 0.5} WIDTH = 6 HEIGHT = 4\n");
  ChooseMenuCommand(EditFrameMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(71, 0, 0)));
  // A reference to the live rectangle, so each check below sees the latest corners.
  const Rect_s &r = CurFrame->FrameLayout.Position;
  Edit().Type(LeftField, "2");
  Edit().Click(TopField); // leaving the field commits it
  // Moving left from 1 to 2 shifts both sides, 1 to 2 and 7 to 8, and keeps the width of 6.
  EXPECT_DOUBLE_EQ(r.X1, 2.0);
  EXPECT_DOUBLE_EQ(r.X2, 8.0);
  Edit().Type(TopField, "1");
  Edit().Click(LeftField);
  // Y grows downwards: Y2 is the top edge and Y1 the bottom. A top of 1 moves them from 0.5 and
  // 4.5 to 1 and 5.
  EXPECT_DOUBLE_EQ(r.Y2, 1.0);
  EXPECT_DOUBLE_EQ(r.Y1, 5.0);
  Edit().Type(WidthField, "3");
  Edit().Click(LeftField);
  // Sizing holds the left edge: 2 + 3 puts the right edge at 5. The height likewise holds the top,
  // so the bottom becomes 1 + 2 = 3.
  EXPECT_DOUBLE_EQ(r.X1, 2.0);
  EXPECT_DOUBLE_EQ(r.X2, 5.0);
  Edit().Type(HeightField, "2");
  Edit().Click(LeftField);
  EXPECT_DOUBLE_EQ(r.Y1, 3.0);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());

  // A refused width leaves the frame and shows the width again.
  Edit().Type(WidthField, "0.01");
  Edit().Click(LeftField);
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_DOUBLE_EQ(r.X2, 5.0);
  EXPECT_EQ(Edit().Text(WidthField), "3");
}

// The least frame width and height, 0.1 inch, holds wherever the frame
// lies, by macro and in the dialog, although the corners of such a frame
// differ by a little less in doubles; less is refused.
TEST_F(FrameDialogsTest, TheLeastFrameSizeHoldsAtEveryPosition) {
  struct Case {
    const char *Macro;
    bool Taken;
  };
  const Case cases[] = {
      {"$!FRAMELAYOUT XYPOS {X = 1 Y = 0.25}\n$!FRAMELAYOUT HEIGHT = 0.1\n", true},
      {"$!FRAMELAYOUT XYPOS {X = 1 Y = 0.7}\n$!FRAMELAYOUT HEIGHT = 0.1\n", true},
      {"$!FRAMELAYOUT XYPOS {X = 0.7 Y = 1}\n$!FRAMELAYOUT WIDTH = 0.1\n", true},
      {"$!CREATENEWFRAME XYPOS {X = 0.7 Y = 0.7} WIDTH = 0.1 HEIGHT = 0.1\n", true},
      {"$!FRAMELAYOUT XYPOS {X = 0.7 Y = 1}\n$!FRAMELAYOUT WIDTH = 0.0999\n", false},
      {"$!CREATENEWFRAME XYPOS {X = 0.7 Y = 0.7} WIDTH = 0.1 HEIGHT = 0.0999\n", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Macro);
    // Every case starts from the same large frame, so a case does not depend on the size or
    // position left by the one before.
    Play("$!FRAMELAYOUT XYPOS {X = 1 Y = 1} WIDTH = 6 HEIGHT = 4\n");
    const int32_t frames = FrameStackTop;
    // Message texts accumulate over the cases, so only the growth since this point is compared.
    const size_t boxes = BoxTexts().size();
    WriteText(Root / "size.mcr", std::string("#!MC 750\n") + c.Macro);
    // The macro is run directly because refusal is an expected result here and its return value is
    // compared.
    EXPECT_EQ(Action_RunMacro((Root / "size.mcr").string().c_str()), c.Taken);
    EXPECT_EQ(BoxTexts().size(), boxes + (c.Taken ? 0 : 1)) << testing::PrintToString(BoxTexts());
    // Taken only after the macro has run, since a successful creation makes another frame current.
    const Rect_s &r = CurFrame->FrameLayout.Position;
    const double least = std::min(r.X2 - r.X1, r.Y1 - r.Y2);
    if (c.Taken)
      EXPECT_NEAR(least, 0.1, 1e-12);
    else
      EXPECT_EQ(FrameStackTop, frames);
  }

  // The inch ruler makes a typed 0.1 mean 0.1 inch, and the 0.7 position brings the same rounding
  // into the dialog's own check.
  Play("$!PAPER RULERSPACING = ONEINCH\n$!FRAMELAYOUT XYPOS {X = 0.7 Y = 0.7} WIDTH = 6 HEIGHT = "
       "4\n");
  ChooseMenuCommand(EditFrameMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(71, 0, 0)));
  // The refused macros above have already left messages, so the dialog part counts from here.
  const size_t boxes = BoxTexts().size();
  Edit().Type(HeightField, "0.1");
  Edit().Click(LeftField);
  Edit().Type(WidthField, "0.1");
  Edit().Click(LeftField);
  EXPECT_EQ(BoxTexts().size(), boxes) << testing::PrintToString(BoxTexts());
  const Rect_s &r = CurFrame->FrameLayout.Position;
  EXPECT_NEAR(r.Y1 - r.Y2, 0.1, 1e-12);
  EXPECT_NEAR(r.X2 - r.X1, 0.1, 1e-12);
}

TEST_F(FrameDialogsTest, TheBorderSwitchesTheThicknessHeaderAndHeaderColour) {
  ChooseMenuCommand(EditFrameMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(71, 0, 0)));
  // The click below toggles, so the border must be known to be on first.
  ASSERT_TRUE(CurFrame->FrameLayout.ShowBorder);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  Edit().Click(BorderCheck);
  EXPECT_FALSE(CurFrame->FrameLayout.ShowBorder);
  for (int id : {ThicknessField, HeaderCheck, HeaderColor})
    EXPECT_FALSE(Edit().Enabled(id)) << id;
  Edit().Click(BorderCheck);
  for (int id : {ThicknessField, HeaderCheck, HeaderColor})
    EXPECT_TRUE(Edit().Enabled(id)) << id;
  Edit().SelectEntry(HeaderColor, 3);
  EXPECT_EQ(CurFrame->FrameLayout.HeaderColor, 3);
  // Recording ends before the file is read, so that the text searched is complete.
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_NE(RecordedText().find("SHOWBORDER = NO"), std::string::npos) << RecordedText();
  EXPECT_NE(RecordedText().find("HEADERCOLOR = BLUE"), std::string::npos) << RecordedText();
}

TEST_F(FrameDialogsTest, FramesAreListedByDrawOrderOrBytewiseByName) {
  MakeFrames({"a", "", "B"});
  ChooseMenuCommand(OrderFramesMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(70, 0, 0))) << testing::PrintToString(BoxTexts());
  // The frame that existed before the three new ones lies at the bottom, so its name is the last.
  const std::string first = StackNames().back();
  EXPECT_EQ(Order().Entries(FrameList), (std::vector<std::string>{"B", "<UNNAMED>", "a", first}));
  Order().SelectEntry(ListByCombo, 0);
  const auto byName = Order().Entries(FrameList);
  ASSERT_EQ(byName.size(), 4u);
  // Compared by byte value, "B" (66) comes before "a" (97), although a dictionary would put it
  // after.
  EXPECT_LT(std::find(byName.begin(), byName.end(), "B"),
            std::find(byName.begin(), byName.end(), "a"));
  Order().Screenshot("order-frames");

  // The only unnamed frame pops by its (empty) name.
  Order().SelectEntry(FrameList,
                      int(std::find(byName.begin(), byName.end(), "<UNNAMED>") - byName.begin()));
  Order().Click(PopButton);
  EXPECT_EQ(StackNames().front(), "");
  // Popping changes the draw order but not the names, so the list by name must come back
  // identical.
  EXPECT_EQ(Order().Entries(FrameList), byName) << "the list is filled again";
  Order().SelectEntry(FrameList,
                      int(std::find(byName.begin(), byName.end(), "B") - byName.begin()));
  Order().Click(PushButton);
  EXPECT_EQ(StackNames().back(), "B");
}

TEST_F(FrameDialogsTest, FramesNamedAlikePopByNumberWithAWarningWhileRecording) {
  MakeFrames({"twin", "other", "twin"});
  ChooseMenuCommand(OrderFramesMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(70, 0, 0)));
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  // The lower "twin" (third line by draw order) goes to the top.
  Frame_s *lower = FrameStack[FrameStackTop - 2];
  Order().SelectEntry(FrameList, 2);
  Order().Click(PopButton);
  // The frame pointers are compared because the names cannot tell the twins apart.
  EXPECT_EQ(FrameStack[FrameStackTop], lower);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "The frame you are popping is not uniquely named, therefore it must be "
                            "popped by it's relative order instead of by it's name."});
  ASSERT_TRUE(EndMacroRecording(false));
  // A recorded pop by name would be ambiguous on playback, so the recording must not contain one.
  EXPECT_EQ(RecordedText().find("POPBYNAME"), std::string::npos) << RecordedText();
}

TEST_F(FrameDialogsTest, ALongNameIsRememberedWholeAndPopsByName) {
  // The two names agree in their first 300 characters and differ only in a final "x". If either
  // were cut short they would look alike, and the pop would lose its name or raise the warning.
  const std::string longName(300, 'n');
  MakeFrames({longName + "x", longName, "top"});
  ChooseMenuCommand(OrderFramesMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(70, 0, 0)));
  Order().SelectEntry(FrameList, 1);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  Order().Click(PopButton);
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(StackNames().front(), longName);
  EXPECT_NE(RecordedText().find("POPBYNAME"), std::string::npos) << RecordedText();
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  // Reopened, the dialog selects the same frame again.
  DropOrderFramesDialog();
  ChooseMenuCommand(OrderFramesMenuItem);
  EXPECT_EQ(DlgListGetSelectedItem(MakeControlId(70, 0, FrameList)), 0);
}

} // namespace framedlgtest
} // namespace
