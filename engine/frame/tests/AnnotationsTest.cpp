// Tests of the text and geometry rings and the hand-over of annotations
// when a frame is released.
#include "engine/frame/Annotations.h"

#include "engine/frame/FrameStack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds text and geometry records, hangs them on the rings of three stacked frames and checks the
// links, the marks and which frame ends up with what. A ring's Next chain ends in null, while the
// head's Prev points at the tail. The fixture leaves Frames[2] on top of the stack, which makes it
// the current frame. None of the frames has a data set, and that counts as sharing one, so global
// records can pass between them.
TextRecord_s *NewText(int32_t Scope, int32_t CoordSys = 1) {
  TextRecord_s *t = AllocTextRecord(true);
  t->Scope = Scope;
  t->PositionCoordSys = CoordSys;
  t->Text = strdup("t");
  return t;
}

GeomRecord_s *NewGeom(int32_t Scope, int32_t Type) {
  GeomRecord_s *g = AllocGeomRecord(true);
  g->Scope = Scope;
  g->GeomType = Type;
  EXPECT_TRUE(
      AllocGeomCoordArrays(&g->GeomData, 2, FieldDataType_Double, Type == GeomForm_LineSegs3D));
  return g;
}

// Follows Next alone and stops at the tail's null; the head's Prev, which closes the ring, is not
// looked at here.
std::vector<TextRecord_s *> Ring(TextRecord_s *Head) {
  std::vector<TextRecord_s *> out;
  for (; Head; Head = Head->Next)
    out.push_back(Head);
  return out;
}

class AnnotationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto &f : Frames) {
      f = new Frame_s;
      // FrameStackTop is the index of the top frame, so it is raised before the store.
      FrameStack[++FrameStackTop] = f;
    }
    UpdateCurFrame();
  }
  void TearDown() override {
    ResetFrameStack();
    ResetAnnotations();
  }
  Frame_s *Frames[3] = {};
};

TEST_F(AnnotationsTest, RingLinksOnAppendAndUnlink) {
  Frame_s *f = Frames[0];
  TextRecord_s *a = NewText(Scope_Local), *b = NewText(Scope_Local), *c = NewText(Scope_Local);
  AddTextToList(a, &f->TextList);
  EXPECT_EQ(a->Prev, a);
  EXPECT_EQ(a->Next, nullptr);
  AddTextToList(b, &f->TextList);
  AddTextToList(c, &f->TextList);
  EXPECT_EQ(f->TextList->Prev, c);

  UnlinkTextFromFrame(c, f); // the tail: the head's Prev becomes the middle
  EXPECT_EQ(f->TextList->Prev, b);
  EXPECT_EQ(b->Next, nullptr);
  AddTextToList(c, &f->TextList);
  UnlinkTextFromFrame(a, f); // the head: the tail is the new head's Prev
  EXPECT_EQ(f->TextList, b);
  EXPECT_EQ(b->Prev, c);
  DeleteTextRecord(a, nullptr);
  // Record b is still linked, so its frame is passed and the ring closes over the gap; a was
  // unlinked beforehand and went with a null frame.
  DeleteTextRecord(b, f);
  EXPECT_EQ(Ring(f->TextList), std::vector<TextRecord_s *>{c});
  UnlinkTextFromFrame(c, f); // a ring of one becomes empty
  EXPECT_EQ(f->TextList, nullptr);
  DeleteTextRecord(c, nullptr);
  DeleteTextRecord(nullptr, f);
}

TEST_F(AnnotationsTest, GridPositionedTextsMarkTheSketchAxes) {
  CurFrame->Marks.SketchAxisResetNeeded = false;
  // The text goes to the ring of Frames[0], but the mark is looked for on the current frame,
  // Frames[2]: the call gets a list head and no frame.
  AddTextToList(NewText(Scope_Local, 1), &Frames[0]->TextList);
  EXPECT_FALSE(CurFrame->Marks.SketchAxisResetNeeded);
  AddTextToList(NewText(Scope_Local, 0), &Frames[0]->TextList);
  EXPECT_TRUE(CurFrame->Marks.SketchAxisResetNeeded);
}

TEST_F(AnnotationsTest, DeletingA3DGeometryMarksTheSortByScope) {
  for (auto *f : Frames)
    f->Marks.ThreeDSortNeeded = false;
  // With a null frame the scope decides who is marked: a local geometry marks the current frame, a
  // global one also reaches the frames sharing its data set.
  DeleteGeomRecord(NewGeom(Scope_Local, GeomForm_LineSegs3D), nullptr);
  EXPECT_TRUE(Frames[2]->Marks.ThreeDSortNeeded);
  EXPECT_FALSE(Frames[0]->Marks.ThreeDSortNeeded);
  DeleteGeomRecord(NewGeom(Scope_Global, GeomForm_LineSegs3D), nullptr);
  EXPECT_TRUE(Frames[0]->Marks.ThreeDSortNeeded); // all share "no data set"
}

TEST_F(AnnotationsTest, PicksOfADeletedTextAreRemoved) {
  std::vector<std::pair<int32_t, const void *>> removed;
  InstallRemovePickedObjects([&](int32_t Kind, const void *Object) {
    removed.push_back({Kind, Object});
  });
  TextRecord_s *t = NewText(Scope_Local);
  DeleteTextRecord(t, nullptr);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].first, PickObject_Text);
  // Here t serves as an address to compare; the record behind it is already deleted.
  EXPECT_EQ(removed[0].second, t);
}

TEST_F(AnnotationsTest, ReleasingHandsGlobalsToTheHighestSharingFrame) {
  Frame_s *gone = Frames[0];
  TextRecord_s *own = NewText(Scope_Local);
  AddTextToList(own, &Frames[1]->TextList);
  TextRecord_s *global = NewText(Scope_Global), *local = NewText(Scope_Local);
  AddTextToList(global, &gone->TextList);
  AddTextToList(local, &gone->TextList);
  GeomRecord_s *g = NewGeom(Scope_Global, GeomForm_LineSegs);
  AddGeomToList(g, &gone->GeomList);
  AddGeomToList(NewGeom(Scope_Local, GeomForm_Circle), &gone->GeomList);

  // Both frames above share the data set, and the globals go to Frames[2], not to the nearer
  // Frames[1]. The local records are not handed on.
  ReleaseFrameTexts(gone);
  ReleaseFrameGeoms(gone);
  EXPECT_EQ(gone->TextList, nullptr);
  EXPECT_EQ(gone->GeomList, nullptr);
  EXPECT_EQ(Ring(Frames[2]->TextList), std::vector<TextRecord_s *>{global});
  EXPECT_EQ(Frames[2]->GeomList, g);
  EXPECT_EQ(CountGeoms(Frames[2]->GeomList), 1);
  EXPECT_EQ(CountTexts(Frames[1]->TextList), 1);
}

TEST_F(AnnotationsTest, DeletingTheTopFrameReleasesItsAnnotations) {
  TextRecord_s *global = NewText(Scope_Global);
  AddTextToList(NewText(Scope_Local), &Frames[1]->TextList);
  AddTextToList(global, &Frames[2]->TextList);
  DeleteCurFrame(false);
  UpdateCurFrame();
  EXPECT_EQ(CurFrame, Frames[1]);
  // Fatal on a wrong count, because the next line goes through the head of the ring.
  ASSERT_EQ(CountTexts(Frames[1]->TextList), 2);
  EXPECT_EQ(Frames[1]->TextList->Next, global); // appended after its own
}

} // namespace
