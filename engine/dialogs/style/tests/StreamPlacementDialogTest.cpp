// The Streamtrace Placement panel: the format it opens on, index fields kept
// inside their zone, the 2D enabling, a recorded placement, a position
// outside the data, and Delete All asked first.
#include "StylePanelTestSupport.h"

#include "engine/action/StreamtraceActions.h"
#include "engine/dialogs/sidebar/SidebarController.h"
#include "engine/dialogs/style/StreamPlacementDialog.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/settings/StyleCore.h"

namespace {
namespace streamplace_tests {

constexpr unsigned PlacementMenuItem = 3226;
constexpr int FormatList = 4917, DirectionList = 4923, IJKRadio = 4928, StartI = 4933,
              StartY = 4936, StartZ = 4939, StartISpinner = 4934, PlaceButton = 4954,
              CountLabel = 4956, DeleteButton = 4957, RakeField = 4953;

class StreamPlacementDialogTest : public StylePanelTest {
protected:
  void TearDown() override {
    DropStreamDialog();
    StylePanelTest::TearDown();
  }

  // X from 0 to 9 and Y from 0 to 2 on a 10 x 3 grid, U 1 and V 0 as the
  // 2D vector variables.
  void LoadTwoD() {
    std::string points;
    for (int j = 0; j < 3; j++)
      for (int i = 0; i < 10; i++)
        points += std::to_string(i) + " " + std::to_string(j) + " 1 0\n";
    WriteText(Root / "flow.dat",
              "VARIABLES = \"X\" \"Y\" \"U\" \"V\"\nZONE I=10, J=3, F=POINT\n" + points);
    Play("$!READDATASET '\"flow.dat\"'\n$!GLOBALTWODVECTOR UVAR = 3\n"
         "$!GLOBALTWODVECTOR VVAR = 4\n");
  }

  // A 3 x 3 x K block of X, Y, Z with U, V, W 1, 0, 0, shown in 3D.
  void LoadThreeD(int K) {
    std::string points;
    for (int k = 0; k < K; k++)
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
          points +=
              std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) + " 1 0 0\n";
    WriteText(Root / "block.dat", "VARIABLES = \"X\" \"Y\" \"Z\" \"U\" \"V\" \"W\"\n"
                                  "ZONE I=3, J=3, K=" +
                                      std::to_string(K) + ", F=POINT\n" + points);
    Play("$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n"
         "$!GLOBALTHREEDVECTOR UVAR = 4\n$!GLOBALTHREEDVECTOR VVAR = 5\n"
         "$!GLOBALTHREEDVECTOR WVAR = 6\n");
    ASSERT_EQ(CurFrame->FrameMode, Frame_ThreeD);
  }

  void OpenPanel() { Open(PlacementMenuItem, 150); }

  // Types into a field and leaves it, which commits it.
  void TypeAndLeave(int Field, const std::string &Text) {
    Dialog(150).Type(Field, Text);
    Dialog(150).Click(RakeField);
  }

  int Recorded(const std::string &Command) const {
    const std::string text = RecordedText();
    int count = 0;
    for (size_t at = text.find(Command); at != std::string::npos; at = text.find(Command, at + 1))
      count++;
    return count;
  }
};

TEST_F(StreamPlacementDialogTest, ThreeDFrameOpensOnTheFormatItsZonesTake) {
  struct Case {
    int K;
    const char *Format;
  };
  for (const Case c : {Case{1, "Surface Line"}, Case{3, "Volume Line"}}) {
    LoadThreeD(c.K);
    OpenPanel();
    EXPECT_EQ(Dialog(150).Text(FormatList), c.Format) << c.K;
    EXPECT_TRUE(Dialog(150).Enabled(FormatList));
    EXPECT_TRUE(Dialog(150).Enabled(StartZ));
    // The mouse mode places with the same format.
    EXPECT_EQ(DefaultStreamtracePosition().Type, c.K == 1 ? Stream_SurfaceLine : Stream_VolumeLine);
    DropStreamDialog();
  }
}

TEST_F(StreamPlacementDialogTest, TwoDFrameDisablesTheFormatAndZ) {
  LoadTwoD();
  OpenPanel();
  EXPECT_FALSE(Dialog(150).Enabled(FormatList));
  // Disabled, it still shows the type: a 2D streamtrace is a line.
  EXPECT_EQ(Dialog(150).Text(FormatList), "Surface Line");
  EXPECT_FALSE(Dialog(150).Enabled(StartZ));
  EXPECT_TRUE(Dialog(150).Enabled(StartY));
  // The first point of the zone is the start.
  EXPECT_EQ(Dialog(150).Text(4933), "0");
  EXPECT_EQ(Dialog(150).Text(CountLabel), "0");
  EXPECT_EQ(Dialog(150).Text(DirectionList), "Forward");
}

TEST_F(StreamPlacementDialogTest, IndexFieldsStayInsideTheZone) {
  LoadTwoD();
  OpenPanel();
  Dialog(150).Click(IJKRadio);
  EXPECT_EQ(Dialog(150).Text(4932), "I");
  EXPECT_EQ(Dialog(150).Text(StartI), "1");
  Spin(Dialog(150).Item(StartISpinner), false);
  EXPECT_EQ(Dialog(150).Text(StartI), "Mx");
  Spin(Dialog(150).Item(StartISpinner), true);
  EXPECT_EQ(Dialog(150).Text(StartI), "1");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  Dialog(150).Click(RakeField);

  TypeAndLeave(StartI, "0");
  EXPECT_EQ(Dialog(150).Text(StartI), "Mx");
  TypeAndLeave(StartI, "11");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Max for this index is 10"});
  EXPECT_EQ(Dialog(150).Text(StartI), "Mx");
  // The last point of the first row: X 9, Y 0.
  Dialog(150).Click(PlaceButton);
  ASSERT_EQ(CurFrame->Streams.TwoD.size(), 1u) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(CurFrame->Streams.TwoD[0].X, 9.0);
  EXPECT_EQ(CurFrame->Streams.TwoD[0].Y, 0.0);
}

TEST_F(StreamPlacementDialogTest, PlacingRecordsOneStreamtraceInsideTheDataOnly) {
  LoadTwoD();
  OpenPanel();
  StartRecording();
  TypeAndLeave(StartI, "20");
  Dialog(150).Click(PlaceButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Streamtrace position is outside of data field"});
  EXPECT_TRUE(CurFrame->Streams.TwoD.empty());
  TypeAndLeave(StartI, "2.5");
  TypeAndLeave(StartY, "1");
  Dialog(150).Click(PlaceButton);
  StopRecording();
  ASSERT_EQ(CurFrame->Streams.TwoD.size(), 1u);
  EXPECT_EQ(CurFrame->Streams.TwoD[0].X, 2.5);
  EXPECT_EQ(CurFrame->Streams.TwoD[0].Y, 1.0);
  EXPECT_EQ(Recorded("$!STREAMTRACE"), 1) << RecordedText();
  EXPECT_EQ(Dialog(150).Text(CountLabel), "1");
}

TEST_F(StreamPlacementDialogTest, ReopenedOnTheLastStreamAndDeleteAllAsksFirst) {
  LoadTwoD();
  Play("$!STREAMTRACE ADD STREAMTYPE = TWODLINE DIRECTION = BOTH STARTPOS { X = 1 Y = 0.5 }\n");
  OpenPanel();
  EXPECT_EQ(Dialog(150).Text(StartI), "1");
  EXPECT_EQ(Dialog(150).Text(StartY), "0.5");
  EXPECT_EQ(Dialog(150).Text(DirectionList), "Both");
  Recorder->Answer({false});
  Dialog(150).Click(DeleteButton);
  EXPECT_EQ(CurFrame->Streams.TwoD.size(), 1u);
  Recorder->Answer({true});
  Dialog(150).Click(DeleteButton);
  EXPECT_TRUE(CurFrame->Streams.TwoD.empty());
  EXPECT_EQ(Dialog(150).Text(CountLabel), "0");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(2, "Are you sure you want to delete all "
                                                    "streamtraces?"));
}

// The panel keeps the default stream in the style through SetValue, so a
// recording replays to the same streamtraces: here a placement at the last
// stream's position with another direction, recorded without either.
TEST_F(StreamPlacementDialogTest, ARecordedPlacementReplaysWithTheDefaultsItChanged) {
  LoadTwoD();
  const std::string first = "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 3 Y = 1.5 }\n";
  Play(first);
  StartRecording();
  OpenPanel();
  Dialog(150).SelectEntry(DirectionList, "Backward");
  Dialog(150).Click(PlaceButton);
  StopRecording();
  DropStreamDialog();
  ASSERT_EQ(CurFrame->Streams.TwoD.size(), 2u) << testing::PrintToString(BoxTexts());
  const StreamtracePosition placed = CurFrame->Streams.TwoD[1];
  EXPECT_EQ(placed.X, 3.0);
  EXPECT_EQ(placed.Y, 1.5);
  EXPECT_EQ(placed.Direction, StreamDir_Backward);

  // The state before the recording, then the record.
  Play("$!STREAMTRACE DELETEALL\n" + first);
  GlobalStyle.FrameSetup.Default2DStreamTrace = FactoryGlobalStyle.FrameSetup.Default2DStreamTrace;
  ASSERT_TRUE(Action_RunMacro(RecordFile.c_str())) << RecordedText();
  ASSERT_EQ(CurFrame->Streams.TwoD.size(), 2u) << RecordedText();
  const StreamtracePosition &replayed = CurFrame->Streams.TwoD[1];
  EXPECT_EQ(replayed.X, placed.X) << RecordedText();
  EXPECT_EQ(replayed.Y, placed.Y);
  EXPECT_EQ(replayed.Direction, placed.Direction);
}

// A frame that turns 3D under the open panel places 3D streamtraces with the
// positions kept.
TEST_F(StreamPlacementDialogTest, AFrameTurnedThreeDUnderThePanelGetsThreeDStreamtraces) {
  LoadThreeD(1);
  Play("$!FRAMEMODE = TWOD\n$!GLOBALTWODVECTOR UVAR = 4\n$!GLOBALTWODVECTOR VVAR = 5\n");
  OpenPanel();
  TypeAndLeave(StartI, "1");
  TypeAndLeave(StartY, "1");
  Play("$!FRAMEMODE = THREED\n$!REDRAW\n");
  ASSERT_TRUE(IsUp(150));
  EXPECT_EQ(Dialog(150).Text(FormatList), "Surface Line");
  EXPECT_EQ(Dialog(150).Text(StartI), "1");
  Dialog(150).Click(PlaceButton);
  EXPECT_TRUE(CurFrame->Streams.TwoD.empty());
  ASSERT_EQ(CurFrame->Streams.ThreeD.size(), 1u) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(CurFrame->Streams.ThreeD[0].Type, Stream_SurfaceLine);
}

TEST_F(StreamPlacementDialogTest, SidebarDetailsOpenItInThePlacementMouseMode) {
  LoadTwoD();
  SetMouseMode(Mouse_StreamPlacement);
  ASSERT_EQ(CurrentMouseMode, Mouse_StreamPlacement);
  OpenSidebarDetails();
  EXPECT_TRUE(IsUp(150)) << testing::PrintToString(BoxTexts());
}

} // namespace streamplace_tests
} // namespace
