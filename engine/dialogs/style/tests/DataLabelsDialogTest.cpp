// The Data Labels panel: the control group of each frame mode and the swap
// between them, the label variable made valid, what the label switches and
// the number format enable, the skip modes of XY frames, and the refused
// custom label set.
#include "StylePanelTestSupport.h"

#include "engine/dialogs/style/DataLabelsDialog.h"

namespace {
namespace datalabeltest {

constexpr unsigned DataLabelsItem = 3258;
constexpr int XShow = 2657, XIndex = 2659, XPair = 2661, XByIndex = 2664, XByDistance = 2665,
              XIndexSkip = 2666, XDistanceSkip = 2667;
constexpr int FShow = 2668, FIndex = 2670, FValue = 2671, FVar = 2729, FCells = 2672, FSkip = 2674;
constexpr int Color = 2675, Font = 2693, Size = 2707, IncludeBox = 2713, Format = 2715,
              Precision = 2724, Custom = 2726;

class DataLabelsDialogTest : public StylePanelTest {
protected:
  static win::testing::Driver Panel() { return Dialog(86); }
  static const DataLabels_s &Labels() { return CurFrame->GlobalScatter.DataLabels; }
};

TEST_F(DataLabelsDialogTest, ThePanelShowsTheGroupOfTheFrameModeAndClosesInASketchFrame) {
  Play("$!FRAMEMODE = XY\n");
  Open(DataLabelsItem, 86);
  EXPECT_EQ(Panel().Caption(), "Data Labels");
  for (int id : {XShow, XPair, XByDistance})
    EXPECT_TRUE(Panel().Visible(id)) << id;
  for (int id : {FShow, FVar, FCells, FSkip})
    EXPECT_FALSE(Panel().Visible(id)) << id;
  Panel().Click(XShow);
  EXPECT_TRUE(CurFrame->GlobalXY.DataLabels.ShowNodeLabels);
  Panel().Click(XByDistance);
  EXPECT_EQ(CurFrame->GlobalXY.DataLabels.SkipMode, 1);
  EXPECT_FALSE(Panel().Enabled(XIndexSkip));
  EXPECT_TRUE(Panel().Enabled(XDistanceSkip));
  Panel().Click(XPair);
  EXPECT_EQ(CurFrame->GlobalXY.DataLabels.NodeLabelType, 2);
  EXPECT_TRUE(Panel().Enabled(Format)) << "X, Y pairs show values";
  Panel().Screenshot("data-labels-xy");

  Play("$!FRAMEMODE = TWOD\n");
  for (int id : {FShow, FVar, FCells, FSkip})
    EXPECT_TRUE(Panel().Visible(id)) << id;
  for (int id : {XShow, XPair, XByDistance})
    EXPECT_FALSE(Panel().Visible(id)) << id;

  Play("$!FRAMEMODE = SKETCH\n");
  EXPECT_FALSE(IsUp(86));
}

TEST_F(DataLabelsDialogTest, TheLabelSwitchesAndTheFormatEnableWhatTheyGovern) {
  Open(DataLabelsItem, 86);
  // The label variable was never set: the first enabled variable is taken.
  EXPECT_EQ(Labels().NodeLabelVar, 0);
  EXPECT_EQ(Panel().Text(FVar), "V1 : X");
  for (int id : {Color, Font, Size, IncludeBox, Format, Precision, Custom, FIndex, FVar, FSkip})
    EXPECT_FALSE(Panel().Enabled(id)) << id;

  // Cell labels alone: the style and the skip, not the node label type.
  Panel().Click(FCells);
  EXPECT_TRUE(Labels().ShowCellLabels);
  for (int id : {Color, Font, Size, IncludeBox, FSkip})
    EXPECT_TRUE(Panel().Enabled(id)) << id;
  for (int id : {FIndex, FValue, FVar, Format, Precision, Custom})
    EXPECT_FALSE(Panel().Enabled(id)) << id;

  Panel().Click(FShow);
  EXPECT_TRUE(Panel().Enabled(FIndex));
  EXPECT_FALSE(Panel().Enabled(Format)) << "index labels have no format";
  Panel().Click(FValue);
  EXPECT_EQ(Labels().NodeLabelType, 1);
  EXPECT_TRUE(Panel().Enabled(FVar));
  Panel().SelectEntry(FVar, "V3 : H");
  EXPECT_EQ(Labels().NodeLabelVar, 2);

  struct FormatCase {
    const char *Entry;
    bool Precision;
    bool Custom;
  };
  const FormatCase formats[] = {{"Integer", false, false},    {"Float", true, false},
                                {"Exponent", true, false},    {"Best Float", false, false},
                                {"Superscript", true, false}, {"Custom", false, true}};
  for (const FormatCase &f : formats) {
    Panel().SelectEntry(Format, f.Entry);
    EXPECT_EQ(Panel().Enabled(Precision), f.Precision) << f.Entry;
    EXPECT_EQ(Panel().Enabled(Custom), f.Custom) << f.Entry;
  }
  Panel().Screenshot("data-labels-field");

  // A custom set beyond the data set's sets is refused and the field restored.
  Panel().Type(Custom, "2");
  Panel().Click(IncludeBox);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid Custom label-set"});
  EXPECT_EQ(Labels().NumFormat.CustomLabel, 0);
  EXPECT_EQ(Panel().Text(Custom), "1");
}

TEST_F(DataLabelsDialogTest, SizePresetsApplyAtOnceAndTypedSizesUpToTwoHundredAreAccepted) {
  Play("$!GLOBALSCATTER DATALABELS {SHOWNODELABELS = YES}\n");
  Open(DataLabelsItem, 86);
  Panel().SelectEntry(Size, 3);
  EXPECT_DOUBLE_EQ(Labels().TextShape.Height, GlobalStyle.BasicSize.FrameTextSizes[3]);
  TypeInCombo(Panel(), Size, "200");
  Panel().Click(IncludeBox);
  EXPECT_DOUBLE_EQ(Labels().TextShape.Height, 2.0);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  Panel().Type(FSkip, "3");
  Panel().Click(IncludeBox);
  EXPECT_EQ(Labels().IndexSkip, 3);
}

} // namespace datalabeltest
} // namespace
