// The frame stack: creation limits and refusals, unique names, header
// colours, deletion, pop and push.
#include "engine/frame/FrameStack.h"

#include "MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/Transform.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include "FrameTemplatesTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class FrameStackTest : public FrameTemplatesTest {
protected:
  void SetUp() override {
    FrameTemplatesTest::SetUp();
    if (HasFatalFailure())
      return;
    InstallStyleServices(
        {[this](StateChange_e Code, ArbParam_t) { Broadcasts.push_back(Code); }, {}});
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
                        {-501.0, 5.0, 1.0, 1.0},  // beyond the position limits
                        {-300.0, 5.0, 300.0, 1.0}}; // 600 inches wide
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
    if (FrameIsMarked(i))
      names += std::string(names.empty() ? "" : ",") + FrameStack[i]->Name;
  return names;
}

TEST_F(FrameStackTest, PushMarksTheFramesItOverlapsDirectlyOrThroughOthers) {
  // Frame 001 overlaps 002, which overlaps 003; 004 stands apart.
  CreateFramesAt({{0, 4, 4, 0}, {3, 4, 7, 0}, {6, 4, 10, 0}, {20, 24, 24, 20}});
  std::string marked;
  FrameStackServices_s services;
  services.RedrawMarkedFrames = [&] { marked = MarkedNames(); };
  InstallFrameStackServices(std::move(services));
  PushFrame(FrameStack[3], true);
  EXPECT_EQ("", marked);
  PushFrame(FrameStack[2], true); // Frame 002 to the bottom
  EXPECT_EQ("Frame 001,Frame 003", marked);
  EXPECT_FALSE(FrameRectsOverlap({0, 4, 4, 0}, {4, 4, 8, 0})); // edges touch only
}

// A frame is marked with the frames that reach it: those it overlaps and
// those whose edge meets its own, which its erasing (a pixel beyond its
// edges) touches; above it always, below it when it is transparent or goes.
TEST_F(FrameStackTest, AFrameIsMarkedWithTheFramesThatReachIt) {
  const struct {
    const char *Name;
    Rect_s Other; // the bottom frame; the marked frame is {4, 4, 8, 0} on top
    bool Transparent, AlsoBelow, Marked;
  } cases[] = {
      {"overlapped below, opaque", {3, 4, 7, 0}, false, false, false},
      {"overlapped below, transparent", {3, 4, 7, 0}, true, false, true},
      {"edge below, transparent", {0, 4, 4, 0}, true, false, true},
      {"corner below, going", {0, 8, 4, 4}, false, true, true},
      {"apart below, transparent", {0, 4, 3.5, 0}, true, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    DeleteAllFrames();
    CreateFramesAt({c.Other, {4, 4, 8, 0}});
    CurFrame->FrameLayout.IsTransparent = c.Transparent;
    ClearFrameMarks();
    MarkOverlappingFrames(CurFrame, c.AlsoBelow, true);
    EXPECT_EQ(c.Marked ? "Frame 001,Frame 002" : "Frame 002", MarkedNames());
    // Marked from the bottom frame, the one on top is marked when they meet,
    // and a transparent one brings the bottom frame back with it.
    ClearFrameMarks();
    MarkOverlappingFrames(FrameStack[0], false, false);
    const char *fromBelow = c.Other.X2 < 4  ? ""
                            : c.Transparent ? "Frame 001,Frame 002"
                                            : "Frame 002";
    EXPECT_EQ(fromBelow, MarkedNames());
  }
  ClearFrameMarks();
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

// ---- Frames on the page ----------------------------------------------------------

// The work-area pixel of a paper point.
double ScreenX(double PaperX) {
  SetupFrameTransform();
  return TransformXCoord(CoordSys_Paper, CoordSys_Screen, PaperX);
}
double ScreenY(double PaperY) {
  SetupFrameTransform();
  return TransformYCoord(CoordSys_Paper, CoordSys_Screen, PaperY);
}

TEST_F(FrameStackTest, FrameAtAPointIsTheUppermostHoldingItEdgesIncluded) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper;            // Letter in landscape
  const Rect_s lower = {1, 5, 5, 1}, upper = {3, 7, 7, 3}; // overlap 3..5 both ways
  ASSERT_TRUE(CreateNewFrame(&lower, false));
  ASSERT_TRUE(CreateNewFrame(&upper, false));
  struct Case {
    double X, Y; // paper inches
    int32_t Position;
  } cases[] = {
      {4, 4, 1},  // in both
      {2, 2, 0},  // in the lower only
      {6, 6, 1},  // in the upper only
      {1, 1, 0},  // the lower frame's corner
      {7, 5, 1},  // the upper frame's right edge
      {8, 2, -1}, // in neither
      {0.5, 4, -1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(FindFrameAtPoint(ScreenX(c.X), ScreenY(c.Y)), c.Position) << c.X << " " << c.Y;
    EXPECT_EQ(FrameAboveCoversPoint(ScreenX(c.X), ScreenY(c.Y), 0), c.Position == 1)
        << c.X << " " << c.Y;
  }
}

TEST_F(FrameStackTest, BoundingBoxAndHardClipRectangle) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper; // Letter in landscape
  const Rect_s a = {1, 5, 5, 1}, b = {3, 7.5, 6, 2};
  ASSERT_TRUE(CreateNewFrame(&a, false));
  ASSERT_TRUE(CreateNewFrame(&b, false));
  Rect_s box;
  GetFramesBoundingBox(&box);
  EXPECT_EQ((std::vector<double>{box.X1, box.Y1, box.X2, box.Y2}),
            (std::vector<double>{1, 7.5, 6, 1}));
  NormalizeRect(&box);
  EXPECT_EQ((std::vector<double>{box.Y1, box.Y2}), (std::vector<double>{1, 7.5}));
  // Letter in landscape with offsets left 0.1, right 0.2, top 0.3, bottom
  // 0.4 as stored upright.
  PaperSizeInfo_s &letter = *PaperSizeInfoOf(GlobalStyle.Paper, Paper_Letter);
  letter = {8.5, 11, 0.1, 0.2, 0.3, 0.4};
  GlobalStyle.Paper.PaperSize = Paper_Letter;
  GlobalStyle.Paper.OrientPortrait = false;
  Rect_s clip;
  ASSERT_TRUE(GetPaperHardClipRect(&clip));
  EXPECT_EQ((std::vector<double>{clip.X1, clip.Y1, clip.X2, clip.Y2}),
            (std::vector<double>{0.3, 0.2, 11 - 0.4, 8.5 - 0.1}));
}

TEST_F(FrameStackTest, FramesOutsideThePrintableAreaAreFittedOnlyWhenTheUserAgrees) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper; // Letter in landscape
  GlobalStyle.Paper.PaperSize = Paper_Letter;
  GlobalStyle.Paper.OrientPortrait = false; // 11 x 8.5, printable 0.125 .. 10.875 x 8.375
  const Rect_s left = {1, 5, 5, 1}, right = {5, 5, 9, 1};
  ASSERT_TRUE(CreateNewFrame(&left, false));
  ASSERT_TRUE(CreateNewFrame(&right, false));
  EXPECT_FALSE(ConfirmFitFramesToPaper());
  EXPECT_TRUE(Messages.Boxes.empty());

  // The pair, 8 x 4 inches, reaches past the right edge.
  FrameStack[1]->FrameLayout.Position = {5, 5, 12, 1};
  Messages.Answer({false, true});
  EXPECT_FALSE(ConfirmFitFramesToPaper());
  EXPECT_EQ(FrameStack[1]->FrameLayout.Position.X2, 12);
  EXPECT_TRUE(ConfirmFitFramesToPaper());
  ASSERT_EQ(Messages.Boxes.size(), 2u);
  EXPECT_EQ(Messages.Boxes[0].Text,
            "One or more frames are no longer contained within the hardclip limits of the "
            "paper. Do you want zynaris to resize them so all frames fit inside these limits?");
  EXPECT_EQ(Messages.Boxes[0].Kind, MessageBox_YesNoQuestion);
  // 11 x 4 inches become 10.75 wide, centred in the printable height.
  const double s = 10.75 / 11, top = 0.125 + (8.25 - 4 * s) / 2;
  const Rect_s &l = FrameStack[0]->FrameLayout.Position, &r = FrameStack[1]->FrameLayout.Position;
  EXPECT_DOUBLE_EQ(l.X1, 0.125);
  EXPECT_DOUBLE_EQ(l.X2, 0.125 + 4 * s);
  EXPECT_DOUBLE_EQ(l.Y2, top);
  EXPECT_DOUBLE_EQ(l.Y1, top + 4 * s);
  EXPECT_DOUBLE_EQ(r.X1, 0.125 + 4 * s);
  EXPECT_DOUBLE_EQ(r.X2, 10.875);
}

} // namespace
