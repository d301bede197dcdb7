// The Streamtrace Details sheet: the delta time computed before the Timing
// page shows it, the enabling rules, the multi-colour entry, the
// termination line's controls and mouse mode, and the marker shape.
#include "StylePanelTestSupport.h"

#include "engine/action/StreamtraceActions.h"
#include "engine/dialogs/style/StreamDetailsSheet.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Updaters.h"
#include "engine/settings/StyleCore.h"

namespace {
namespace streamsheet_tests {

constexpr unsigned DetailsMenuItem = 3227;
constexpr int ShowCheck = 4770, ArrowsCheck = 4797, ColorList = 4771, SpacingField = 4799,
              HeadSize = 4801;
constexpr int DeltaField = 4819, ShapeList = 4850, MarkCheck = 4824;
constexpr int ActiveCheck = 4861, DrawButton = 4903;

// Drives the sheet, dialog 145, whose pages are dialogs of their own. Page indexes 0, 1 and 2 are
// dialogs 146, 147 and 148.
class StreamDetailsSheetTest : public StylePanelTest {
protected:
  void TearDown() override {
    // The loop in the base TearDown covers only dialogs 83 to 90, so the sheet is dropped here,
    // before the base resets the rest.
    DropGlobalStreamSheet();
    StylePanelTest::TearDown();
  }

  // X, Y and the vector components U and V (each Velocity everywhere) on a
  // 3 x 3 grid, U and V as the 2D vector variables.
  void LoadVectors(int Velocity) {
    // Points are written with i running fastest, as the zone's I=3, J=3 order requires. With a
    // Velocity of 1 the second row is "1 0 1 1".
    std::string points;
    for (int j = 0; j < 3; j++)
      for (int i = 0; i < 3; i++)
        points += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(Velocity) +
                  " " + std::to_string(Velocity) + "\n";
    WriteText(Root / "flow.dat",
              "VARIABLES = \"X\" \"Y\" \"U\" \"V\"\nZONE I=3, J=3, F=POINT\n" + points);
    Play("$!READDATASET '\"flow.dat\"'\n$!GLOBALTWODVECTOR UVAR = 3\n"
         "$!GLOBALTWODVECTOR VVAR = 4\n");
  }

  void OpenOn(int32_t Page) {
    // The page is set first, so the sheet comes up on it. This takes the index, while Page and
    // Enabled take the dialog number.
    SetStreamSheetPage(Page);
    Open(DetailsMenuItem, 145);
  }
  static win::testing::Driver Page(int32_t Number) { return Dialog(Number); }
  static bool Enabled(int32_t Page, int Id) {
    return win::IsWindowEnabled(Dialog(Page).Item(Id)) != 0;
  }
};

TEST_F(StreamDetailsSheetTest, TimingPageComputesAnUnsetDeltaTimeWhereVectorsMove) {
  struct Case {
    int Velocity;
    bool Computed;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    LoadVectors(c.Velocity);
    // 1e150 marks a delta time that is not set. The assertion runs in both passes, so the second
    // cannot succeed on a value left by the first.
    ASSERT_EQ(CurFrame->GlobalStream.StreamTiming.DeltaTime, 1e150);
    OpenOn(1);
    const std::string shown = Page(147).Text(DeltaField);
    if (c.Computed) {
      EXPECT_LT(CurFrame->GlobalStream.StreamTiming.DeltaTime, 1e150);
      EXPECT_NE(shown, "1E+150");
    } else {
      EXPECT_EQ(shown, "1E+150");
    }
    // Removes the sheet so that the second data set is met by a newly opened Timing page.
    DropGlobalStreamSheet();
  }
}

TEST_F(StreamDetailsSheetTest, ArrowControlsFollowShowAndArrows) {
  LoadVectors(1);
  OpenOn(0);
  ASSERT_TRUE(Enabled(146, ArrowsCheck));
  Page(146).Click(ShowCheck);
  EXPECT_FALSE(CurFrame->GlobalStream.Show);
  for (int id : {ArrowsCheck, SpacingField, HeadSize})
    EXPECT_FALSE(Enabled(146, id)) << id;
  Page(146).Click(ShowCheck);
  EXPECT_TRUE(Enabled(146, ArrowsCheck));
  EXPECT_TRUE(Enabled(146, SpacingField));
  // Turning arrows off disables their spacing and head size but not the check box itself, which is
  // needed to turn them on again. Turning Show off, as above, disables all three.
  Page(146).Click(ArrowsCheck);
  EXPECT_FALSE(CurFrame->GlobalStream.AddArrows);
  EXPECT_TRUE(Enabled(146, ArrowsCheck));
  EXPECT_FALSE(Enabled(146, SpacingField));
  EXPECT_FALSE(Enabled(146, HeadSize));
}

TEST_F(StreamDetailsSheetTest, MultiColorWithoutAContourVariableIsRefusedAndShownAgain) {
  LoadVectors(1);
  OpenOn(0);
  // Red gives the refused choice a known colour to return to, stored as 1.
  Page(146).SelectEntry(ColorList, "Red");
  Page(146).SelectEntry(ColorList, "MultiColor");
  EXPECT_EQ(CurFrame->GlobalStream.Color, 1);
  EXPECT_EQ(Page(146).Text(ColorList), "Red");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("multicolor"), std::string::npos) << BoxTexts()[0];
}

TEST_F(StreamDetailsSheetTest, MultiColorSetsColourTwoFiftyFiveAndIsRecordedOnce) {
  LoadVectors(1);
  Play("$!GLOBALCONTOUR VAR = 3\n");
  OpenOn(0);
  // The recording starts after the page is open, so the record holds the colour choice and nothing
  // from the setup.
  StartRecording();
  Page(146).SelectEntry(ColorList, "MultiColor");
  StopRecording();
  EXPECT_EQ(CurFrame->GlobalStream.Color, 255);
  const std::string text = RecordedText();
  EXPECT_NE(text.find("$!GLOBALSTREAM COLOR = MULTI"), std::string::npos) << text;
  // The second search starts one character past the first match; finding nothing there proves that
  // the command was recorded once.
  EXPECT_EQ(text.find("$!GLOBALSTREAM", text.find("$!GLOBALSTREAM") + 1), std::string::npos)
      << text;
}

TEST_F(StreamDetailsSheetTest, ActiveTerminationLineWaitsForALine) {
  LoadVectors(1);
  OpenOn(2);
  EXPECT_FALSE(Enabled(148, ActiveCheck));
  // Two X, Y points: a vertical line at X 0.5 that spans the grid from Y 0 to Y 2.
  const double line[] = {0.5, 0.0, 0.5, 2.0};
  ASSERT_TRUE(Action_Streamtrace(StreamOp_SetTerminationLine, 2, nullptr, 0, 0, 0, line));
  // The page has stayed open since the first check, so the action itself has to refresh it.
  EXPECT_TRUE(Enabled(148, ActiveCheck));
}

TEST_F(StreamDetailsSheetTest, CloseAfterDrawingTheTermLineLeavesTheMouseInSelect) {
  LoadVectors(1);
  // The termination-line tool is offered only while streamtraces exist.
  Play("$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1 Y = 0.5 }\n");
  struct Case {
    bool Draw;
    int32_t After;
  };
  for (const Case c : {Case{true, Mouse_Select}, Case{false, Mouse_Translate}}) {
    // Set again in each pass, because the first one ends in Select. The second pass shows that
    // closing without drawing keeps the mode that was active before.
    SetMouseMode(Mouse_Translate);
    OpenOn(2);
    if (c.Draw) {
      Page(148).Click(DrawButton);
      // 24 is the mode of the drawing tool. It is checked before the close, so the Select expected
      // afterwards is known to come from leaving this tool.
      EXPECT_EQ(CurrentMouseMode, 24);
    }
    Dialog(145).Click(win::IDOK);
    EXPECT_FALSE(IsUp(145));
    EXPECT_EQ(CurrentMouseMode, c.After) << c.Draw;
  }
}

TEST_F(StreamDetailsSheetTest, OtherShapeCancelledShowsTheShapeAgain) {
  LoadVectors(1);
  OpenOn(1);
  Page(147).Click(MarkCheck);
  Page(147).SelectEntry(ShapeList, "Diamond");
  // Diamond is stored as shape 5. Cancelling the character dialog must bring the list back to it
  // and leave the symbol a geometric shape.
  EXPECT_EQ(CurFrame->GlobalStream.StreamTiming.MarkSymbol.GeomShape, 5);
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  Page(147).SelectEntry(ShapeList, "Other...");
  EXPECT_EQ(Page(147).Text(ShapeList), "Diamond");
  EXPECT_FALSE(CurFrame->GlobalStream.StreamTiming.MarkSymbol.IsASCII);
}

} // namespace streamsheet_tests
} // namespace
