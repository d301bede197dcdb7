// Animations: which zones, maps, levels and planes each step shows, the
// order of the requirement checks, what is restored afterwards, and the
// movie file of one raster metafile image per step.
#include "engine/gui/Animation.h"

#include "GuiFixture.h"
#include "engine/action/ActionServices.h"
#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/base/testing/SetMembers.h"
#include "engine/data/DataSet.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/Interrupts.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Records what each drawn step shows.
class StepRecorder : public FrameRenderer {
public:
  // Turns the frame into the text logged for a step. SetUp installs one that lists zones, and a
  // test about something else assigns its own before it animates.
  std::function<std::string(Frame_s *)> Describe;
  std::vector<std::string> Steps;
  Boolean_t ComputeAxisDataRanges(Frame_s *) override { return true; }
  void ResetAxisTickSpacing(Frame_s *) override {}
  Boolean_t PerformThreeDSort(Frame_s *) override { return true; }
  void DrawFrameBackground(Frame_s *, Boolean_t) override {}
  void DrawFrameBorder(Frame_s *, int16_t) override {}
  void DrawFrameHeader(Frame_s *, Boolean_t) override {}
  // The text is taken while the frame is being drawn, so it catches the settings that hold for
  // this step only and that the animation puts back later. The other overrides draw nothing and
  // report success, so Steps gets one entry per drawn frame.
  Boolean_t DrawFrameByMode(Frame_s *Frame, Boolean_t, Boolean_t) override {
    Steps.push_back(Describe(Frame));
    return true;
  }
};

// Gives a test one frame built from the factory style, with the recorder in place of the real
// renderer. A test calls Attach for its data, and BackBuffer too if it writes a movie, then runs
// an animation and compares Recorder.Steps with the expected texts.
class AnimationTest : public GuiTest {
protected:
  void SetUp() override {
    // The base resets the hubs first, since the style, templates and frame built below would
    // otherwise be wiped by it.
    GuiTest::SetUp();
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
    InstallStyleSetValue();
    InstallFrameCoreAccess();
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    InstallFrameRenderer(&Recorder);
    // Lists the active zones by their one-based numbers, joined with commas: a set holding 0 and 2
    // gives "1,3".
    Recorder.Describe = [](Frame_s *F) {
      std::string zones;
      for (int32_t z : SetMembers(F->ActiveFieldZones))
        zones += (zones.empty() ? "" : ",") + std::to_string(z + 1);
      return zones;
    };
    char pattern[] = "/tmp/zyn_animate_XXXXXX";
    // mkdtemp writes the final name into the array it is given, so the pattern has to be a
    // writable buffer and Root can only be taken from it afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
  }
  void TearDown() override {
    // Recorder is a member of the fixture, so the pointer to it must be withdrawn before the
    // fixture is destroyed.
    InstallFrameRenderer(nullptr);
    MSWinSetDrawingTargets(ScreenTargets_s());
    if (Dc)
      gdi::DeleteDC(Dc);
    ResetFrameStack();
    ResetFrameTemplates();
    ResetRedraw();
    ResetSetValue();
    // The temporary folder a job set is the test's to free.
    std::free(GlobalStyle.TempDirectory);
    // Must follow the free above, as the assignment overwrites the pointer. It also keeps the
    // freed pointer out of the style that GuiTest::TearDown resets next.
    GlobalStyle = GlobalStyle_s();
    fs::remove_all(Root);
    GuiTest::TearDown();
  }
  // Zones of (2 + zone) x 2 x KMax points and Vars variables in a frame of
  // Mode.
  void Attach(int32_t Zones, FrameMode_e Mode, int32_t KMax = 1, int32_t Vars = 3) {
    DataSet_s *data = AllocDataSet(nullptr, false);
    ASSERT_TRUE(AllocDataSetArrays(data, Zones, Vars, false));
    for (int32_t v = 0; v < Vars; v++)
      ASSERT_TRUE(AddVarToDataSet(data, v, ("V" + std::to_string(v + 1)).c_str(), false));
    for (int32_t z = 0; z < Zones; z++) {
      ZoneSpec_t spec;
      spec.IMax = 2 + z;
      spec.JMax = 2;
      spec.KMax = KMax;
      ASSERT_TRUE(AddZoneToDataSet(data, z, &spec, false));
    }
    ASSERT_TRUE(ReplaceFrameDataSet(&data, Replace_CurrentFrame, true, Mode));
    // Set directly as well, so that the checks in the animations see the mode the test asked for,
    // whatever the replacement left.
    CurFrame->FrameMode = Mode;
  }
  // A back buffer the size of the work area, for movies.
  void BackBuffer() {
    ComputeColorTableSizes();
    UpdateColorTableBases();
    SetStandardColors();
    auto surface = std::make_shared<gdi::Surface>(800, 600, gdi::RGB(255, 255, 255));
    ScreenTargets_s t;
    t.BackBuffer = Dc = gdi::CreateSurfaceDC(surface);
    MSWinSetDrawingTargets(t);
  }

  StepRecorder Recorder;
  fs::path Root;
  gdi::HDC Dc;
};

TEST_F(AnimationTest, ZonesAreCountedAmongThoseThatExist) {
  Attach(10, Frame_TwoD);
  ASSERT_TRUE(AnimateZones(0, 9, 3, {}));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"1", "4", "7", "10"}));
  Recorder.Steps.clear();
  // The set holds zero-based indexes, so 4 stands for zone 5.
  RemoveFromSet(CurFrame->DataSet->EnabledZones, 4); // zone 5 is gone
  ASSERT_TRUE(AnimateZones(0, 9, 3, {}));
  // The skip counts zones that exist: after 1 come 2, 3 and 4, then 6, 7 and 8. Counting plain
  // numbers would have given 7 as before.
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"1", "4", "8"}));
  Recorder.Steps.clear();
  ASSERT_TRUE(AnimateZones(9, 0, 4, {})); // backwards
  // Three from the top end: 10, then four existing zones down (9, 8, 7, 6) to 6, then 4, 3, 2, 1
  // to 1.
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"10", "6", "1"}));
  // Index 0 is zone 1, the last zone shown by the backward run.
  EXPECT_EQ(SetMembers(CurFrame->ActiveFieldZones), std::vector<int32_t>{0});
}

TEST_F(AnimationTest, TheAnimateActionGetsOneBasedNumbers) {
  Attach(5, Frame_TwoD);
  InstallAnimationServices();
  // Start 2, end 4 and skip 1 show zones 2 to 4. AnimateZones itself takes zero-based indexes and
  // would need 1 and 3 for the same run.
  ASSERT_TRUE(GetActionServices().Animate(MacroAction_ANIMATEZONES, 0, 2, 4, 1, false, nullptr));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"2", "3", "4"}));
  InstallActionServices({});
}

TEST_F(AnimationTest, RequirementsAreCheckedInOrderAndChangeNothing) {
  struct Case {
    std::function<Boolean_t()> Run;
    std::string Message;
  };
  Attach(3, Frame_XY);
  // In an XY frame the field animations stop at the mode check, even the streamtrace call whose
  // step count is 0. The XY-map call passes that check and so gets as far as its zero skip.
  const Case cases[] = {
      {[] { return AnimateZones(0, 2, 1, {}); }, "Frame mode must be 2D or 3D to animate zones"},
      {[] { return AnimateXYMaps(0, 2, 0, {}); },
       "Map skip to animate XY-Maps must be greater than 0."},
      {[] { return AnimateContourLevels(0, 2, 1, {}); },
       "Frame mode must be 2D or 3D to animate contour levels"},
      {[] { return AnimateIJKPlanes('I', 0, 2, 1, {}); },
       "Frame mode must be 3D to animate IJK-Planes"},
      {[] { return AnimateStreamtraces(0, 1, {}); },
       "Frame mode must be 2D or 3D to animate streamtraces"},
  };
  for (const Case &c : cases) {
    // A new recorder for each case, so the comparison also proves that a failing call reports just
    // its first unmet requirement.
    MessageRecorder boxes;
    EXPECT_FALSE(c.Run());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Message});
  }
  CurFrame->FrameMode = Frame_TwoD;
  // With the mode now right, the next requirement shows. No vector variables are set for either
  // streamtrace call, yet the one with 0 cycles reports the cycles, so these are checked first.
  const Case twoD[] = {
      {[] { return AnimateZones(0, 2, 0, {}); },
       "Zone skip to animate zones must be greater than 0."},
      {[] { return AnimateContourLevels(0, 2, 1, {}); }, "Contour layer is not active"},
      {[] { return AnimateStreamtraces(1, 0, {}); },
       "The number of cycles for stream animation must be greater than 0."},
      {[] { return AnimateStreamtraces(1, 1, {}); },
       "The vector variables must be defined for stream animation"},
  };
  for (const Case &c : twoD) {
    MessageRecorder boxes;
    EXPECT_FALSE(c.Run());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Message});
  }
  // A contour layer without levels has nothing to step through.
  CurFrame->FieldLayers.ShowContour = true;
  MessageRecorder boxes;
  EXPECT_FALSE(AnimateContourLevels(0, 2, 1, {}));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"There are no contour levels to animate"});
  // Covers all the refused calls above: none of them drew a step.
  EXPECT_TRUE(Recorder.Steps.empty());
}

TEST_F(AnimationTest, XYMapsRunEitherWaySkippingMapsThatDoNotExist) {
  Attach(4, Frame_XY, 1, 2);
  ASSERT_EQ(CurFrame->NumXYMaps, 4);
  // Reads the lowest active map as a one-based number; at() throws if a step leaves no map active.
  Recorder.Describe = [](Frame_s *F) { return std::to_string(SetMembers(F->ActiveXYMaps).at(0) + 1); };
  // Here the skip counts indexes, not existing maps: the run visits -1, 1, 3 and 5, and of these
  // only 1 and 3 exist, which are maps 2 and 4.
  ASSERT_TRUE(AnimateXYMaps(-1, 5, 2, {}));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"2", "4"}));
  Recorder.Steps.clear();
  ASSERT_TRUE(AnimateXYMaps(3, 0, 1, {}));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"4", "3", "2", "1"}));
  // A run near the top of the number range ends there: its next step
  // (past 2147483647) does not come round to map 2 from below.
  Recorder.Steps.clear();
  // The second index would be 2147482625 + 1024 = 2147483649. Wrapped to 32 bits that is
  // -2147483647, from where steps of 1024 land exactly on index 1, which is map 2.
  ASSERT_TRUE(AnimateXYMaps(2147482625, 2147483647, 1024, {}));
  EXPECT_EQ(Recorder.Steps, std::vector<std::string>{});
}

TEST_F(AnimationTest, ContourLevelsShowOneLevelEachAndAreRestored) {
  Attach(2, Frame_TwoD);
  CurFrame->FieldLayers.ShowContour = true;
  CurFrame->GlobalContour.Var = 2;
  CurFrame->LevelValues = {10, 20, 30, 40};
  CurFrame->GlobalContour.NumLevels = 4;
  // Gives the number of levels and the first level value, so "1:40" means that 40 is the only
  // level in the frame during the step.
  Recorder.Describe = [](Frame_s *F) {
    return std::to_string(F->GlobalContour.NumLevels) + ":" +
           std::to_string(static_cast<int>(F->LevelValues[0]));
  };
  // An index of -1 stands for the last level, here 40.
  ASSERT_TRUE(AnimateContourLevels(-1, -1, 1, {}));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"1:40"}));
  Recorder.Steps.clear();
  // Visits indexes 3 and 1. The next would be -1, which ends the run and is not taken as the last
  // level again.
  ASSERT_TRUE(AnimateContourLevels(3, 0, 2, {}));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"1:40", "1:20"}));
  EXPECT_EQ(CurFrame->GlobalContour.NumLevels, 4);
  EXPECT_EQ(CurFrame->LevelValues, (std::vector<double>{10, 20, 30, 40}));
}

TEST_F(AnimationTest, IJKPlanesStepThroughTheLargestZoneInTheDirection) {
  Attach(3, Frame_ThreeD, 3);
  Recorder.Describe = [](Frame_s *F) {
    const IJKMode_s &m = F->FieldAttributes[0]->IJKMode;
    return std::to_string(m.Planes) + ":" + std::to_string(m.IRange.Start) + "-" +
           std::to_string(m.IRange.End);
  };
  // The zones have 2, 3 and 4 points in I.
  ASSERT_TRUE(AnimateIJKPlanes('I', 5, 0, 2, {}));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"0:3-3", "0:1-1"}));
  MessageRecorder boxes;
  // Unlike the contour levels, a negative index is refused here.
  EXPECT_FALSE(AnimateIJKPlanes('I', -1, 0, 1, {}));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Start and End index must be positive"});
}

TEST_F(AnimationTest, IJKBlankingInterpolatesTheBoxAndRestoresTheBlanking) {
  Attach(2, Frame_ThreeD, 3);
  CurFrame->Blanking.IJK.Zone = 1;
  Recorder.Describe = [](Frame_s *F) {
    const auto &b = F->Blanking.IJK;
    char text[80];
    std::snprintf(text, sizeof text, "%d %.2f %.2f", b.Include, b.IMinFract, b.KMaxFract);
    return std::string(text);
  };
  // The first three fractions are the lower corner of the box, the last three the upper corner.
  const double start[6] = {0, 0, 0, 0.5, 0.5, 0.5}, end[6] = {0.5, 0, 0, 1, 1, 1};
  ASSERT_TRUE(AnimateIJKBlanking(start, end, 3, {}));
  EXPECT_EQ(Recorder.Steps,
            (std::vector<std::string>{"1 0.00 0.50", "1 0.25 0.75", "1 0.50 1.00"}));
  EXPECT_FALSE(CurFrame->Blanking.IJK.Include);
  Recorder.Steps.clear();
  // A single step has no interval to interpolate over and shows the start box.
  ASSERT_TRUE(AnimateIJKBlanking(start, end, 1, {}));
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"1 0.00 0.50"}));

  MessageRecorder boxes;
  // Invalid because the lower fraction 0.6 lies above the upper 0.5.
  const double bad[6] = {0.6, 0, 0, 0.5, 0.5, 0.5};
  EXPECT_FALSE(AnimateIJKBlanking(bad, end, 2, {}));
  // A movie that cannot be prepared leaves the blanking switched off.
  const Movie_s intoFolder{true, Root.c_str()};
  EXPECT_FALSE(AnimateIJKBlanking(start, end, 2, intoFolder));
  EXPECT_FALSE(CurFrame->Blanking.IJK.Include);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Invalid IJK Blanking Index Fractions",
                                      "Invalid filename - Attempt to open a directory"}));
}

TEST_F(AnimationTest, StreamMarkersStepTheStartTimeAndTheSettingsComeBack) {
  Attach(2, Frame_TwoD);
  // The animation refuses to run until both vector variables are set.
  CurFrame->GlobalTwoDVector.UVar = 1;
  CurFrame->GlobalTwoDVector.VVar = 2;
  auto &timing = CurFrame->GlobalStream.StreamTiming;
  timing.DoTimeMarks = true;
  timing.DeltaTime = 2.0;
  timing.DashSkip = 1;
  timing.StartTime = 7.0;
  InstallStreamDeltaTimeProc([](double *T) {
    *T = 1.0;
    return true;
  });
  Recorder.Describe = [](Frame_s *F) {
    char text[40];
    std::snprintf(text, sizeof text, "%d %.1f", F->GlobalStream.Show,
                  F->GlobalStream.StreamTiming.StartTime);
    return std::string(text);
  };
  ASSERT_TRUE(AnimateStreamtraces(4, 2, {}));
  // Two cycles of four steps: the second begins at time 0 again instead of going on to 4. The
  // leading 0 shows that the streamtrace switch is off while a step is drawn.
  EXPECT_EQ(Recorder.Steps, (std::vector<std::string>{"0 0.0", "0 1.0", "0 2.0", "0 3.0", "0 0.0",
                                                      "0 1.0", "0 2.0", "0 3.0"}));
  EXPECT_TRUE(CurFrame->GlobalStream.Show);
  EXPECT_EQ(CurFrame->GlobalStream.StreamTiming.StartTime, 7.0);
  // A movie that cannot be prepared restores the switch and the start time.
  MessageRecorder boxes;
  EXPECT_FALSE(AnimateStreamtraces(4, 1, {true, Root.c_str()}));
  EXPECT_TRUE(CurFrame->GlobalStream.Show);
  EXPECT_EQ(CurFrame->GlobalStream.StreamTiming.StartTime, 7.0);
  // Taken out again so that later tests do not get this fixed delta time.
  InstallStreamDeltaTimeProc(nullptr);
}

TEST_F(AnimationTest, MovieHoldsOneRasterMetafileImagePerStepOnRecordBoundaries) {
  Attach(4, Frame_TwoD);
  BackBuffer();
  const std::string one = (Root / "one.rm").string(), four = (Root / "four.rm").string();
  // A one-step movie gives the size of a single image, the unit for the size checks below.
  ASSERT_TRUE(AnimateZones(0, 0, 1, {true, one.c_str()}));
  ASSERT_TRUE(AnimateZones(0, 3, 1, {true, four.c_str()}));
  const auto size = fs::file_size(one);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(size % 7680, 0u);
  // Image size does not depend on the zone shown, since the images come from the same back buffer.
  EXPECT_EQ(fs::file_size(four), 4 * size);
  // A second movie of the same name replaces the first.
  MessageRecorder boxes;
  ASSERT_TRUE(AnimateZones(0, 1, 1, {true, four.c_str()}));
  // Two steps give two images; had the second movie been appended, the file would hold six.
  EXPECT_EQ(fs::file_size(four), 2 * size);
  EXPECT_EQ(boxes.Texts().size(), 1u); // the overwrite question
}

} // namespace
