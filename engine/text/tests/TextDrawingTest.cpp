// Tests of text blocks, text records and text drawing with the engine's
// generated stroke font: recorded device calls and a headless picture
// compared with the reference image in tests/data (ZYN_UPDATE_REFERENCE=1
// writes a new one).
#include "engine/text/TextDrawing.h"

#include "TestSupport.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/graphics/testing/PictureCompare.h"
#include "engine/text/testing/StrokeFontPictureTest.h"
#include "platform/gdi/Recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the text functions from plain arithmetic up to whole pictures. Box corners and unit
// conversion are compared by number and record copies by TextRecordsEqual, while the last two
// tests give UseTarget a device context first: a recording one, where it is enough that calls
// arrive, then a surface whose pixels are compared. Records from NewText are heap records that
// each test hands back to DeleteTextRecord. Width and Height size both the fixture and that
// surface.
constexpr int Width = 440, Height = 340;

// The text is duplicated so that the record owns a string that can be freed. The parameter Height
// hides the picture constant of that name and is a share of the frame, as X and Y are.
TextRecord_s *NewText(const char *Text, double X, double Y, int32_t Anchor, double Height) {
  TextRecord_s *t = AllocTextRecord(true);
  t->Text = strdup(Text);
  t->XYPos = {X, Y};
  t->PositionCoordSys = CoordSys_Frame;
  t->Anchor = Anchor;
  t->TextShape = {0, Height, Units_Frame};
  return t;
}

class TextDrawingTest : public picturetest::StrokeFontPictureTest {
protected:
  TextDrawingTest() : StrokeFontPictureTest(Width, Height) {}
};

TEST_F(TextDrawingTest, TextBlockCornersFollowTheAnchor) {
  auto &T = StrokeFontFileTables;
  double x[4], y[4];
  TextBox_s box;
  box.BoxType = TextBox_Hollow;
  box.Margin = 0.5;
  // The width is measured, not written down, so the expected corners follow the font tables.
  double w = GetTextWidth("AB", 0, 10.0, 0, nullptr);
  ASSERT_GT(w, 0.0);
  ASSERT_GT(T.StrokeFontHeight, 0);
  // Goes in as the wish for the margin and comes back as 1 for the one-line text and 2 for the
  // two-line one.
  int32_t margin = true;
  // MIDCENTER: centred on the anchor; the y axis of drawing units points down.
  ComputeTextBox("AB", 10.0, 0, 0.0, box, TextAnchor_MidCenter, 1.0, 100, 200, x, y, &margin);
  EXPECT_EQ(margin, 1);
  // The margin is 0.5 of the text height 10, so 5 on each side; the text itself is 0.68 of that
  // height, 6.8. Corners 0 and 2 are diagonal opposites.
  EXPECT_NEAR(x[0], 100 - w / 2 - 5, 1e-9);
  EXPECT_NEAR(y[0], 200 + 6.8 / 2 + 5, 1e-9);
  EXPECT_NEAR(x[2], 100 + w / 2 + 5, 1e-9);
  EXPECT_NEAR(y[2], 200 - 6.8 / 2 - 5, 1e-9);
  // HEADRIGHT of two lines without the margin; a quarter turn.
  margin = false;
  ComputeTextBox("AB\\nA", 10.0, 0, M_PI / 2, box, TextAnchor_HeadRight, 2.0, 0, 0, x, y, &margin);
  EXPECT_EQ(margin, 2);
  // One line of 6.8 plus one step of 2.0 text heights makes 26.8.
  double h = 10.0 * (0.68 + 2.0);
  EXPECT_NEAR(x[0], h, 1e-9); // (-w, -h) turned: x' = -y, y' = -x
  EXPECT_NEAR(y[0], w, 1e-9);
}

TEST_F(TextDrawingTest, CopyKeepsLinksAndRespectsTheBuffer) {
  TextRecord_s *src = NewText("a long text", 0.1, 0.2, 4, 0.05);
  src->MacroFunctionCommand = strdup("cmd");
  TextRecord_s dst;
  char buffer[5];
  dst.Text = buffer;
  TextRecord_s *link = src;
  dst.Next = link;
  // Five bytes hold four characters and the terminator, so the copy is cut to "a lo".
  ASSERT_TRUE(CopyTextRecord(&dst, src, false, sizeof buffer));
  EXPECT_STREQ(buffer, "a lo");
  EXPECT_EQ(dst.Next, link);
  EXPECT_NE(dst.MacroFunctionCommand, src->MacroFunctionCommand);
  // With TRUE the cut text does not count as a difference; with FALSE it does.
  EXPECT_TRUE(TextRecordsEqual(&dst, src, true));
  EXPECT_FALSE(TextRecordsEqual(&dst, src, false));
  std::free(dst.MacroFunctionCommand);
  dst.MacroFunctionCommand = nullptr;
  // Text pointed at the stack buffer, which must never reach free; the next copy allocates its
  // own.
  dst.Text = nullptr;
  ASSERT_TRUE(CopyTextRecord(&dst, src, true, 0));
  EXPECT_TRUE(TextRecordsEqual(&dst, src, false));
  std::free(dst.Text);
  std::free(dst.MacroFunctionCommand);
  DeleteTextRecord(src, nullptr);
}

TEST_F(TextDrawingTest, SizeUnitsKeepTheDrawnSize) {
  TextShape_s shape{0, 0.1, Units_Frame};
  double before = GetTextHeight(shape);
  ConvertTextSizeUnits(&shape, Units_Point);
  EXPECT_EQ(shape.SizeUnits, Units_Point);
  EXPECT_NEAR(shape.Height, 0.1 * 7.5 * 72, 1e-9); // a 7.5 inch high frame
  EXPECT_NEAR(GetTextHeight(shape), before, 1e-9);
  // Ten frame heights would be 10 * 540 = 5400 points.
  shape = {0, 10.0, Units_Frame};
  ConvertTextSizeUnits(&shape, Units_Point);
  EXPECT_DOUBLE_EQ(shape.Height, 2500); // clamped to the point range
}

TEST_F(TextDrawingTest, CommittingTypedTextAppendsItBelowTheLast) {
  GlobalStyle.DefaultText.X = 0.5;
  GlobalStyle.DefaultText.Y = 0.5;
  GlobalStyle.DefaultText.TextShape = {0, 0.1, Units_Frame};
  auto log = std::make_shared<gdi::CallLog>();
  UseTarget(gdi::CreateRecordingDC(log));
  EXPECT_FALSE(CommitTextEntry("", true, nullptr));
  EXPECT_TRUE(CommitTextEntry("one\\ntwo", true, nullptr));
  ASSERT_EQ(CountTexts(Frame.TextList), 1);
  EXPECT_STREQ(Frame.TextList->Text, "one\\ntwo");
  // Two lines of 0.1 move the next entry from 0.5 down to 0.3.
  EXPECT_NEAR(GlobalStyle.DefaultText.Y, 0.5 - 2 * 0.1, 1e-9);
  EXPECT_NEAR(GlobalStyle.DefaultText.X, 0.5, 1e-9);
  EXPECT_FALSE(log->Calls.empty());
  ReleaseFrameTexts(&Frame);
}

TEST_F(TextDrawingTest, MarkupMatchesTheReferenceImage) {
  auto surface = std::make_shared<gdi::Surface>(Width, Height, gdi::RGB(255, 255, 255));
  UseTarget(gdi::CreateSurfaceDC(surface));
  std::vector<TextRecord_s *> texts = {
      NewText("H_2O and x^2^3 \\065", 0.05, 0.85, TextAnchor_Left, 0.08),
      NewText("`a`b`g`p ~+~- Abc 123", 0.05, 0.65, TextAnchor_Left, 0.08),
      NewText("centre\\nline two", 0.5, 0.4, TextAnchor_MidCenter, 0.07),
      NewText("right", 0.95, 0.1, TextAnchor_Right, 0.06),
  };
  texts[2]->Box.BoxType = TextBox_Hollow;
  texts[2]->Box.Margin = 0.3;
  texts[3]->Color = 1;          // red
  texts[3]->TextShape.Font = 7; // TIMESBOLD
  for (TextRecord_s *t : texts)
    DrawTextRecord(t, true);
  picturetest::ExpectPicture(*surface, "text-markup.png");
  for (TextRecord_s *t : texts)
    DeleteTextRecord(t, nullptr);
}

} // namespace
