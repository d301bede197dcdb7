// Streamtraces, layers and a rotated view end to end: the engine started
// headless in this process plays the example's FLOW-LIN.MCR and, with
// recording on, the user makes the frame 3D, switches the mesh and vector
// layers on from the sidebar, turns the view to the XY preset of the 3D
// Rotate panel, places a streamtrace from the Streamtrace Placement panel,
// turns the view back to the Default preset and exports the plot as a TIFF
// file. The record, played after the same
// macro by a second headless zynaris, exports the same bytes.
#include "ChildProcess.h"
#include "EngineDialogFixture.h"
#include "TestSupport.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/action/OutputActions.h"
#include "engine/action/StreamtraceActions.h"
#include "engine/dialogs/sidebar/SidebarController.h"
#include "engine/dialogs/style/StreamPlacementDialog.h"
#include "engine/dialogs/style/ViewStepDialogs.h"
#include "engine/gui/Sidebar.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {
namespace streamreplay {

using testsupport::ReadFile;

constexpr unsigned RotateItem = 3199, PlacementItem = 3226, ExportItem = 3164;
constexpr int MeshBox = 3345, VectorBox = 3347;
constexpr int32_t ThreeDButtonEvent = 5520;
constexpr int XYPreset = 4762, DefaultPreset = 4765;

class StreamtraceReplay : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    CopyFlowExample(Root / "TEMP");
    // The main window may not carry the sidebar yet: then the test puts
    // the bar on it.
    if (!SidebarDialogBar) {
      Bar = std::make_unique<CQZSidebarDialogBar>();
      ASSERT_TRUE(Bar->CreateBar(MainWindow, false));
      win::ShowWindow(Bar->m_hWnd, win::SW_SHOW);
      ASSERT_TRUE(Bar->SubclassControls());
    }
  }
  void TearDown() override {
    DropStreamDialog();
    DropRotate3DDialog();
    DlgDrop(MakeControlId(127, 0, 0));
    Bar.reset();
    EngineDialogTest::TearDown();
  }
  static win::testing::Driver Dialog(int32_t Number) {
    EXPECT_TRUE(DlgIsUp(MakeControlId(static_cast<uint32_t>(Number), 0, 0))) << Number;
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }
  static win::testing::Driver Sidebar() { return win::testing::Driver(SidebarDialogBar->Window()); }

  std::unique_ptr<CQZSidebarDialogBar> Bar;
};

TEST_F(StreamtraceReplay, LayersRotationAndAStreamtraceReplayToTheSameRaster) {
  // The example's plot, with its mesh (on by default) taken off so that
  // the sidebar switches it on.
  const std::string start =
      ReadFile((Root / "TEMP" / "FLOW-LIN.MCR").string()) + "$!FIELDLAYERS SHOWMESH = NO\n";
  std::ofstream(Root / "start.mcr") << start;
  ASSERT_TRUE(Action_RunMacro("start.mcr")) << testing::PrintToString(BoxTexts());
  ASSERT_FALSE(CurFrame->FieldLayers.ShowMesh);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));

  SidebarDialogBarCallback(ThreeDButtonEvent);
  ASSERT_EQ(CurFrame->FrameMode, Frame_ThreeD) << testing::PrintToString(BoxTexts());
  Sidebar().Click(MeshBox);
  EXPECT_TRUE(CurFrame->FieldLayers.ShowMesh);
  // No vector variables yet: the sidebar asks for them.
  Session->OnModal([](win::testing::Driver &d) {
    d.SelectEntry(3703, 3); // VX
    d.SelectEntry(3704, 4); // VY
    d.SelectEntry(3705, 4); // VY again, the data having no third component
    d.Click(win::IDOK);
  });
  Sidebar().Click(VectorBox);
  EXPECT_TRUE(CurFrame->FieldLayers.ShowVector);

  // Placed on the plot seen from above.
  ChooseMenuCommand(RotateItem);
  Dialog(144).Click(XYPreset);

  ChooseMenuCommand(PlacementItem);
  win::testing::Driver placement = Dialog(150);
  placement.Type(4933, "50");
  placement.Type(4936, "50");
  placement.Click(4954);
  DropStreamDialog();
  ASSERT_EQ(CurFrame->Streams.ThreeD.size(), 1u) << testing::PrintToString(BoxTexts());
  // Seen from above the example's filled boundary covers the plot: the
  // export shows the default view, drawn again with the streamtrace.
  Dialog(144).Click(DefaultPreset);
  DropRotate3DDialog();

  ChooseMenuCommand(ExportItem);
  win::testing::Driver output = Dialog(127);
  output.SelectEntry(3926, "TIFF");
  output.Click(3940); // in colour
  Session->OnModal([](win::testing::Driver &f) {
    f.Type(win::IDC_FILE_NAME, "view.tif");
    f.Click(win::IDOK);
  });
  output.Click(win::IDOK);
  EndMacroRecording(false);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  ASSERT_TRUE(fs::exists(Root / "view.tif"));
  const std::string record = RecordedText();
  for (const char *command : {"$!FRAMEMODE", "$!FIELDLAYERS SHOWMESH", "$!FIELDLAYERS SHOWVECTOR",
                              "$!GLOBALTHREED", "$!STREAMTRACE ADD", "$!EXPORT"})
    EXPECT_NE(record.find(command), std::string::npos) << command << " in\n" << record;
  const std::string interactive = ReadFile((Root / "view.tif").string());
  fs::rename(Root / "view.tif", Root / "interactive.tif");

  // A batch run refuses raster output ("Cannot perform bit dump when in
  // Batch Operation"), so the replay runs headless with -p and quits at
  // the end of the record.
  std::ofstream(Root / "replay.mcr") << start << record.substr(record.find('\n') + 1) << "$!QUIT\n";
  testsupport::ChildProcess zynaris(
      {std::string(std::getenv("ZYN_BUILD_DIR")) + "/bin/zynaris", "-p", "replay.mcr"},
      {.WorkingDirectory = Root.string(),
       .Set = {"PLATFORM_DISPLAY=headless"},
       .Unset = {"DISPLAY", "WAYLAND_DISPLAY"},
       .KeepOutput = true});
  EXPECT_EQ(zynaris.WaitForExit(std::chrono::minutes(2)), std::optional<int>(0))
      << zynaris.Output();
  ASSERT_TRUE(fs::exists(Root / "view.tif")) << zynaris.Output();
  EXPECT_TRUE(ReadFile((Root / "view.tif").string()) == interactive)
      << "the replayed export differs from the interactive one";

  // The streamtrace is part of the picture: without it the export differs.
  fs::remove(Root / "view.tif");
  ASSERT_TRUE(Action_Streamtrace(StreamOp_DeleteAll, 0, nullptr, 0, 0, 0, nullptr));
  ASSERT_TRUE(Action_ReDraw(true));
  ASSERT_TRUE(Action_Export(false)) << testing::PrintToString(BoxTexts());
  EXPECT_FALSE(ReadFile((Root / "view.tif").string()) == interactive);
}

} // namespace streamreplay
} // namespace
