// The frame stack: creation limits and refusals, unique names, header
// colours, deletion, pop and push.
#include "engine/frame/FrameStack.h"

#include "MessageRecorder.h"
#include "engine/frame/Annotations.h"
#include "engine/data/DataSet.h"
#include "engine/style/FrameTemplates.h"
#include "engine/style/StyleCore.h"
#include "engine/style/StyleServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class FrameStackTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
    InstallStyleServices({[this](StateChange_e Code, ArbParam_t) { Broadcasts.push_back(Code); }, {}});
  }
  void TearDown() override {
    ResetFrameStack();
    ResetFrameTemplates();
    InstallStyleServices({});
    ResetStyleCore();
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t i = 0; i <= FrameStackTop; i++)
      names.push_back(FrameStack[i]->Name);
    return names;
  }

  std::vector<int16_t> HeaderColors() {
    std::vector<int16_t> colors;
    for (int32_t i = 0; i <= FrameStackTop; i++)
      colors.push_back(FrameStack[i]->FrameLayout.HeaderColor);
    return colors;
  }

  MessageRecorder Messages;
  std::vector<int32_t> Broadcasts;
};

TEST_F(FrameStackTest, TheHundredAndTwentyNinthFrameIsRefused) {
  for (int32_t i = 0; i < MaxFrames; i++)
    ASSERT_TRUE(CreateNewFrame(nullptr, false)) << i;
  Frame_s *top = CurFrame;
  EXPECT_FALSE(CreateNewFrame(nullptr, false));
  EXPECT_EQ(std::vector<std::string>{"Too many frames"}, Messages.Texts());
  EXPECT_EQ(MaxFrames - 1, FrameStackTop);
  EXPECT_EQ(top, CurFrame);
}

TEST_F(FrameStackTest, InvalidRectanglesAreRefused) {
  const Rect_s bad[] = {{1.0, 1.0, 5.0, 4.0},     // Y1 < Y2: top below bottom
                        {1.0, 5.0, 1.05, 1.0},    // 0.05 inch wide
                        {1.0, 5.0, 5.0, 4.95},    // 0.05 inch high
                        {4.0, 5.0, 1.0, 1.0},     // X1 > X2
                        {-501.0, 5.0, 1.0, 1.0}}; // beyond the position limits
  for (const Rect_s &rect : bad) {
    Messages.Boxes.clear();
    EXPECT_FALSE(CreateNewFrame(&rect, false));
    EXPECT_EQ(std::vector<std::string>{"Invalid frame position and/or dimensions"},
              Messages.Texts());
  }
  EXPECT_EQ(-1, FrameStackTop);
  const Rect_s good = {1.0, 5.0, 1.5, 4.5};
  ASSERT_TRUE(CreateNewFrame(&good, false));
  EXPECT_EQ(1.5, CurFrame->FrameLayout.Position.X2);
}

TEST_F(FrameStackTest, NewNamesFillTheFirstGap) {
  for (int32_t i = 0; i < 3; i++)
    CreateNewFrame(nullptr, false);
  // Lower case does not block the name.
  std::free(FrameStack[1]->Name);
  FrameStack[1]->Name = strdup("frame 002");
  CreateNewFrame(nullptr, false);
  EXPECT_EQ((std::vector<std::string>{"Frame 001", "frame 002", "Frame 003", "Frame 002"}),
            Names());
}

TEST_F(FrameStackTest, HeaderColoursCountUpAndAreReusedAfterADelete) {
  for (int32_t i = 0; i < 3; i++)
    CreateNewFrame(nullptr, false);
  EXPECT_EQ((std::vector<int16_t>{1, 2, 3}), HeaderColors());
  PopFrame(FrameStack[1], false, false); // colour 2 on top
  DeleteCurFrame(true);
  UpdateCurFrame();
  CreateNewFrame(nullptr, false);
  EXPECT_EQ((std::vector<int16_t>{1, 3, 2}), HeaderColors());
}

TEST_F(FrameStackTest, HeaderColoursCycleWithoutWhiteWhenAllAreInUse) {
  for (int32_t i = 0; i < 22; i++)
    CreateNewFrame(nullptr, false);
  const std::vector<int16_t> colors = HeaderColors();
  EXPECT_EQ(7, colors[6]); // a free colour, white included
  EXPECT_EQ(15, colors[14]);
  // From n = 15 on: n mod 14 + 1, or + 2 past 5.
  EXPECT_EQ((std::vector<int16_t>{2, 3, 4, 5, 6, 8, 9}),
            std::vector<int16_t>(colors.begin() + 15, colors.end()));
}

TEST_F(FrameStackTest, DeletingTheOnlyFrameLeavesANewFirstFrame) {
  CreateNewFrame(nullptr, false);
  CreateNewFrame(nullptr, false);
  DeleteTopFrame(true);
  EXPECT_EQ(std::vector<std::string>{"Frame 001"}, Names());
  DeleteTopFrame(true);
  EXPECT_EQ(std::vector<std::string>{"Frame 001"}, Names());
  EXPECT_EQ(FrameStack[0], CurFrame);
  EXPECT_EQ(Frame_Sketch, CurFrame->FrameMode);
  DeleteAllFrames();
  EXPECT_EQ(-1, FrameStackTop);
  EXPECT_EQ(nullptr, CurFrame);
}

TEST_F(FrameStackTest, PopAndPushReorderTheStack) {
  for (int32_t i = 0; i < 3; i++)
    CreateNewFrame(nullptr, false);
  Broadcasts.clear();
  PopFrame(CurFrame, true, true); // already on top
  PushFrame(FrameStack[0], true); // already at the bottom
  EXPECT_EQ((std::vector<std::string>{"Frame 001", "Frame 002", "Frame 003"}), Names());
  EXPECT_TRUE(Broadcasts.empty());

  PopFrame(FrameStack[0], true, true);
  EXPECT_EQ((std::vector<std::string>{"Frame 002", "Frame 003", "Frame 001"}), Names());
  EXPECT_STREQ("Frame 001", CurFrame->Name);
  EXPECT_TRUE(CurFrame->Marks.ThreeDSortNeeded);
  PushFrame(CurFrame, false);
  UpdateCurFrame();
  EXPECT_EQ((std::vector<std::string>{"Frame 001", "Frame 002", "Frame 003"}), Names());
  EXPECT_STREQ("Frame 003", CurFrame->Name);
  EXPECT_EQ((std::vector<int32_t>{StateChange_TopFrameChanged, StateChange_TopFrameChanged}),
            Broadcasts);
}

TEST_F(FrameStackTest, FrameNotOnTheStackHasNoIndex) {
  Frame_s loose;
  EXPECT_EQ(-1, GetFrameStackIndex(&loose));
  EXPECT_EQ(std::vector<std::string>{"Internal Error: Cannot get frame handle on frame stack"},
            Messages.Texts());
}

} // namespace

namespace {

// Frames whose rectangles are given: {X1, Y1 (bottom), X2, Y2 (top)}.
void CreateFramesAt(std::initializer_list<Rect_s> Rects) {
  for (const Rect_s &rect : Rects)
    ASSERT_TRUE(CreateNewFrame(&rect, false));
}

std::string MarkedNames() {
  std::string names;
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameStackMarks[i])
      names += std::string(names.empty() ? "" : ",") + FrameStack[i]->Name;
  return names;
}

TEST_F(FrameStackTest, PushMarksTheFramesItOverlapsDirectlyOrThroughOthers) {
  // Frame 001 overlaps 002, which overlaps 003; 004 stands apart.
  CreateFramesAt({{0, 4, 4, 0}, {3, 4, 7, 0}, {6, 4, 10, 0}, {20, 24, 24, 20}});
  std::string marked;
  InstallFrameStackServices({{}, {}, [&] { marked = MarkedNames(); }, {}, {}, {}});
  PushFrame(FrameStack[3], true);
  EXPECT_EQ("", marked);
  PushFrame(FrameStack[2], true); // Frame 002 to the bottom
  EXPECT_EQ("Frame 001,Frame 003", marked);
  EXPECT_FALSE(FrameRectsOverlap({0, 4, 4, 0}, {4, 4, 8, 0})); // edges touch only
}

// The layers that keep state per frame hear of a frame before it is freed,
// so a frame made later at the same address starts with nothing of it.
TEST_F(FrameStackTest, DeletedFramesAreForgottenBeforeTheyAreFreed) {
  CreateFramesAt({{0, 4, 4, 0}, {3, 4, 7, 0}});
  std::vector<const Frame_s *> forgotten;
  FrameStackServices_s services;
  services.ForgetFrame = [&](const Frame_s *Frame) { forgotten.push_back(Frame); };
  InstallFrameStackServices(std::move(services));
  const Frame_s *top = FrameStack[1];
  const Frame_s *bottom = FrameStack[0];
  DeleteCurFrame(false);
  DeleteAllFrames();
  EXPECT_EQ(forgotten, (std::vector<const Frame_s *>{top, bottom}));
}

TEST_F(FrameStackTest, SharingFrameBelowIsTheFirstWhoseDataIsNotUsedAbove) {
  for (int32_t i = 0; i < 4; i++)
    CreateNewFrame(nullptr, false);
  DataSet_s a, b;
  FrameStack[0]->DataSet = &a;
  FrameStack[1]->DataSet = &b;
  FrameStack[2]->DataSet = &a;
  EXPECT_EQ(1, FindSharingFrameBelow(2));
  EXPECT_EQ(2, FindSharingFrameBelow(3)); // no data set at 3: first below with one
  EXPECT_EQ(-1, FindSharingFrameBelow(0));
  for (int32_t i = 0; i <= FrameStackTop; i++)
    FrameStack[i]->DataSet = nullptr;
}

TEST_F(FrameStackTest, DeletingAnXYMapRenumbersTheLaterMaps) {
  Frame_s *frame = (CreateNewFrame(nullptr, false), CurFrame);
  frame->FrameMode = Frame_XY;
  frame->XYMapAttributes.resize(8); // the capacity
  for (int32_t m = 0; m < 5; m++) {
    frame->XYMapAttributes[size_t(m)] = std::make_unique<XYMapAttributes_s>();
    frame->XYMapAttributes[size_t(m)]->Assign.Zone = int16_t(m);
  }
  frame->NumXYMaps = 5;
  frame->ActiveXYMaps = AllocSet(false);
  for (int32_t m : {0, 2, 3, 4})
    AddToSet(frame->ActiveXYMaps, m, false);
  // Annotations name maps by their zone number; only attached ones go with
  // their map.
  struct Annotation {
    int16_t Zone;
    Boolean_t Attached;
  };
  for (Annotation a : {Annotation{2, true}, {2, false}, {3, true}, {4, false}, {1, true}}) {
    TextRecord_s *text = AllocTextRecord(true);
    GeomRecord_s *geom = AllocGeomRecord(true);
    text->Zone = geom->Zone = a.Zone;
    text->AttachToZone = geom->AttachToZone = a.Attached;
    ASSERT_TRUE(AddTextToList(text, &frame->TextList));
    ASSERT_TRUE(AddGeomToList(geom, &frame->GeomList));
  }

  ASSERT_TRUE(DeleteXYMapFromFrame(frame, 2));
  EXPECT_EQ(4, frame->NumXYMaps);
  std::vector<int32_t> active;
  for (int32_t m = GetNextMember(frame->ActiveXYMaps, -1); m >= 0;
       m = GetNextMember(frame->ActiveXYMaps, m))
    active.push_back(m);
  EXPECT_EQ((std::vector<int32_t>{0, 2, 3}), active);
  ASSERT_EQ(8u, frame->XYMapAttributes.size());
  for (int32_t m = 0; m < 8; m++)
    EXPECT_EQ(m < 4, frame->XYMapAttributes[size_t(m)] != nullptr) << m;
  EXPECT_EQ(3, frame->XYMapAttributes[2]->Assign.Zone);
  std::vector<int16_t> texts, geoms;
  for (const TextRecord_s *t = frame->TextList; t; t = t->Next)
    texts.push_back(t->Zone);
  for (const GeomRecord_s *g = frame->GeomList; g; g = g->Next)
    geoms.push_back(g->Zone);
  EXPECT_EQ((std::vector<int16_t>{2, 2, 3, 1}), texts);
  EXPECT_EQ(texts, geoms);
  EXPECT_FALSE(DeleteXYMapFromFrame(frame, 4));

  frame->FrameMode = Frame_TwoD;
  EXPECT_FALSE(CopyXYMap(0, 1));
  EXPECT_EQ(std::vector<std::string>{"Frame mode must be XY to Copy XY Maps"}, Messages.Texts());
  frame->FrameMode = Frame_XY;
  EXPECT_FALSE(CopyXYMap(0, 5));
  ASSERT_TRUE(CopyXYMap(3, 1));
  EXPECT_EQ(4, frame->NumXYMaps);
  EXPECT_EQ(4, frame->XYMapAttributes[1]->Assign.Zone);
}

} // namespace
