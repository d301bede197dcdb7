// Cut, copy, paste, clear, push and pop of the picked objects.
#include "engine/interact/PasteBuffer.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/AnnotationCommands.h"
#include "engine/action/FrameStyleWriter.h"
#include "engine/action/PickActions.h"
#include "engine/action/PlotLayerActions.h"
#include "engine/action/Stylesheets.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/MacroHeader.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ViewOps.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/PickList.h"
#include "engine/macro/RestrictedMacroFile.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/Streamtraces.h"
#include "engine/startup/Startup.h"

#include <unistd.h>

#include <vector>

namespace {

// Copies picked objects by writing macro commands to ScratchFile and pastes them by running that
// file again; clear, push and pop work on the pick list and the frames' own lists. Buffer records
// whether the file holds anything, whether that is a frame, and the frame's data set. A copy
// resets the buffer, writes one entry per pick and marks it filled only at the end, and a paste
// checks these marks before it reads. Clear deletes other objects before frames, because those
// objects belong to the current frame, which a frame deletion replaces.
struct PasteBufferState_s {
  // Becomes false only after every command has been written and flushed.
  Boolean_t Empty = true;
  // Set while a frame is being written; it makes the paste create a new frame first.
  Boolean_t HoldsFrame = false;
  // The copied frame's data set: a reference, checked before every use.
  DataSet_s *DataSet = nullptr;
};
PasteBufferState_s Buffer;

const PickListEntry_t &Entry(int32_t I) {
  return PickObjects[I];
}

int32_t Kind(int32_t I) {
  return PickObjects[I].ObjectType;
}

// The cast is unchecked, so T must fit the entry's ObjectType. Streamtrace entries keep a number
// in Object, not an address.
template <typename T>
T *ObjectOf(const PickListEntry_t &E) {
  return reinterpret_cast<T *>(E.Object);
}

Boolean_t PasteAnyPicked(Boolean_t (*Test)(int32_t Kind)) {
  for (int32_t i = 0; i < NumPickObjects; i++)
    if (Test(Kind(i)))
      return true;
  return false;
}

Boolean_t IsUncopyableKind(int32_t K) {
  return K == PickObject_Axis || K == PickObject_Paper || K == PickObject_Zone ||
         K == PickObject_XYMapping;
}

Boolean_t DataSetIsAttached(const DataSet_s *DataSet) {
  for (int32_t f = 0; f <= FrameStackTop; f++)
    if (FrameStack[f] && FrameStack[f]->DataSet == DataSet)
      return true;
  return false;
}

// A frame copied from a data set that has since left every frame cannot be
// pasted: its buffer is dropped.
Boolean_t BufferFrameStillPastable() {
  if (!Buffer.HoldsFrame || (Buffer.DataSet && DataSetIsAttached(Buffer.DataSet)) ||
      !Buffer.DataSet)
    return true;
  ResetPasteBuffer();
  return false;
}

Boolean_t WriteContourLabelEntry(const ContourLabel *Label) {
  const ContourLabelPosition_s position{Label->X, Label->Y, Label->Z, Label->IsAligned};
  return WriteContourLabels(ScratchFile, &position, 1, false);
}

Boolean_t WriteEntry(const PickListEntry_t &E) {
  switch (E.ObjectType) {
  case PickObject_Text:
    return WriteTextRecordCommand(ObjectOf<TextRecord_s>(E), ScratchFile, false, false);
  case PickObject_Geom:
    return WriteGeomRecordCommand(ObjectOf<GeomRecord_s>(E), ScratchFile, false, false);
  case PickObject_Frame: {
    Frame_s *frame = ObjectOf<Frame_s>(E);
    // Noted during the write, so CopyPickedObjects must reset the buffer before it writes entries,
    // not after.
    Buffer.HoldsFrame = true;
    Buffer.DataSet = frame->DataSet;
    return WriteFrameStyleAndObjects(ScratchFile, frame, StyleIncludeFlags(), true);
  }
  case PickObject_ContourLabel:
    return WriteContourLabelEntry(ObjectOf<const ContourLabel>(E));
  case PickObject_StreamtracePosition:
    // Object is the streamtrace's number here.
    return WritePlacedStreamtrace(ScratchFile, CurFrame, int32_t(E.Object), false);
  case PickObject_StreamtraceTermLine:
    return WritePlacedTermLine(ScratchFile, CurFrame, false);
  case PickObject_ThreeDOrientationAxis:
    return true; // nothing of it is carried over
  case PickObject_ContourLegend:
    return WriteFrameLegendCommand(ScratchFile, CurFrame, E.ObjectType, false) &&
           WriteContourLegendSupplement(ScratchFile, CurFrame->GlobalContour, false);
  default:
    // The remaining kinds are found in the current frame by their type alone; Object is not used.
    return WriteFrameLegendCommand(ScratchFile, CurFrame, E.ObjectType, false);
  }
}

// Switches off the frame-level object an entry names.
void SwitchOff(int32_t K) {
  switch (K) {
  case PickObject_ContourLegend:
    CurFrame->GlobalContour.Legend.Show = false;
    break;
  case PickObject_ScatterLegend:
    CurFrame->GlobalScatter.Legend.Show = false;
    break;
  case PickObject_XYLegend:
    CurFrame->GlobalXY.Legend.Show = false;
    break;
  // The 2D and 3D vector settings each have a reference vector, and the frame mode tells which one
  // to switch off.
  case PickObject_ReferenceVector:
    if (CurFrame->FrameMode == Frame_ThreeD)
      CurFrame->GlobalThreeDVector.RefVector.Show = false;
    else
      CurFrame->GlobalTwoDVector.RefVector.Show = false;
    break;
  case PickObject_ReferenceScatterSymbol:
    CurFrame->GlobalScatter.RefScatSymbol.Show = false;
    break;
  case PickObject_ThreeDOrientationAxis:
    CurFrame->ThreeDAxis.FrameAxis.Show = false;
    break;
  default:
    break;
  }
}

// A text or geometry record of the current frame deleted. Nothing is wiped
// in the background colour (that would cut the plot's lines beneath it):
// the caller draws the frame again without it.
void DeleteAnnotationRecord(int32_t Kind, void *Record) {
  if (Kind == PickObject_Geom)
    DeleteGeomRecord(static_cast<GeomRecord_s *>(Record), CurFrame);
  else
    DeleteTextRecord(static_cast<TextRecord_s *>(Record), CurFrame);
}

// Deletes the entry at I, which leaves the list, so that the walk stays at
// I. Record deletions drop the record's own entries.
void DeleteEntry(int32_t I) {
  // A copy, not a reference: the removals below shift the list, yet the object's address or number
  // is still needed after them.
  const PickListEntry_t e = Entry(I);
  switch (e.ObjectType) {
  case PickObject_Geom:
  case PickObject_Text:
    DeleteAnnotationRecord(e.ObjectType, ObjectOf<void>(e));
    break;
  case PickObject_ContourLabel:
    // The entry goes before the label, so the list does not point at a deleted label.
    RemovePickedObject(I, true);
    RemoveContourLabel(ObjectOf<const ContourLabel>(e));
    return;
  case PickObject_StreamtracePosition:
    // The deletion renumbers the entries of the later streamtraces.
    RemovePickedObject(I, true);
    DeleteStreamtrace(int32_t(e.Object), CurFrame->FrameMode == Frame_ThreeD);
    return;
  case PickObject_StreamtraceTermLine:
    DrawStreamTermLine(false);
    CurFrame->GlobalStream.TermLine.IsActive = false;
    // Drops all entries of this kind, not just the one at I, since the term line they name is now
    // inactive.
    RemovePickedObjectsOfKind(PickObject_StreamtraceTermLine);
    return;
  default:
    // These objects are not deleted: the entry leaves the list and SwitchOff clears only their
    // Show flag.
    RemovePickedObject(I, true);
    SwitchOff(e.ObjectType);
    return;
  }
  // Make sure the walk moves past a record whose entry was not dropped.
  if (I < NumPickObjects && IsSamePickedObject(Entry(I), e))
    RemovePickedObject(I, false);
}

// Deletes the non-frame entries; TRUE when anything was deleted.
Boolean_t DeleteObjectsBesideFrames() {
  Boolean_t deleted = false;
  int32_t i = 0;
  // The index moves on only past frames, because a deletion brings the next entry to i. With Text,
  // Frame, Geom: the text goes at 0, the frame is skipped there, the geometry goes at 1, and the
  // frame remains.
  while (i < NumPickObjects) {
    if (Kind(i) == PickObject_Frame) {
      i++;
      continue;
    }
    DeleteEntry(i);
    deleted = true;
  }
  return deleted;
}

// The marks are the caller's: the frames of the objects deleted beside
// these keep theirs.
Boolean_t DeletePickedFrames() {
  Boolean_t deleted = false;
  int32_t i = 0;
  while (i < NumPickObjects) {
    if (Kind(i) != PickObject_Frame) {
      i++;
      continue;
    }
    Frame_s *frame = ObjectOf<Frame_s>(Entry(i));
    // Brought to the top first, because DeleteTopFrame removes whichever frame is there.
    PopFrame(frame, false, false);
    // The overlap has to be worked out while the frame still exists.
    MarkOverlappingFrames(frame, true, false);
    // Must come before the deletion, or the list would hold a pointer to a deleted frame.
    RemovePickedObject(i, false);
    DeleteTopFrame(false);
    // The deletion removed the top frame, so CurFrame has to be set anew before the next round.
    UpdateCurFrame();
    deleted = true;
  }
  return deleted;
}

// The texts or geometries of a frame ring, in list order.
template <typename T>
std::vector<T *> RingOf(T *Head) {
  // A snapshot of the list, so that callers can relink records without upsetting their walk. The
  // walk ends because the tail's Next is null.
  std::vector<T *> out;
  for (T *r = Head; r; r = r->Next)
    out.push_back(r);
  return out;
}

Boolean_t IsPicked(int32_t K, const void *Object) {
  for (int32_t i = 0; i < NumPickObjects; i++)
    if (Kind(i) == K && ObjectOf<const void>(Entry(i)) == Object)
      return true;
  return false;
}

// POP moves the picked records to the end of the list in their order,
// PUSH to its start in their order.
template <typename T>
void ReorderRing(T **Head, int32_t K, Boolean_t Pop, void (*Unlink)(T *, Frame_s *),
                 Boolean_t (*Add)(T *, T **), void (*Draw)(const T *, Boolean_t)) {
  std::vector<T *> picked;
  for (T *r : RingOf(*Head))
    if (IsPicked(K, r))
      picked.push_back(r);
  if (Pop) {
    // Each record is appended in turn, which keeps their order: A B C D with B and C picked
    // becomes A C D B, then A D B C. Each is drawn at once, over what is already there.
    for (T *r : picked) {
      Unlink(r, CurFrame);
      Add(r, Head);
      Draw(r, true);
    }
    return;
  }
  // Walked backwards because each record goes to the front: A B C D with B and D picked becomes D
  // A B C, then B D A C. Nothing is drawn here; PushOrPop redraws the frame.
  for (auto r = picked.rbegin(); r != picked.rend(); ++r) {
    Unlink(*r, CurFrame);
    // Read after the unlink, which changes the head when the record itself was first.
    T *oldHead = *Head;
    Add(*r, Head);
    // The record was the only one, so Add has already made it the head.
    if (!oldHead)
      continue;
    // Appended as the tail; turn the ring so that it is the head (the
    // head's Prev is the tail, and the tail's Next is NULL).
    (*r)->Prev->Next = nullptr;
    (*r)->Next = oldHead;
    *Head = *r;
  }
}

Boolean_t PushOrPop(Boolean_t Pop) {
  if (!CanPushOrPopPicked()) {
    ReportError(Pop ? "Not all objects currently picked can be popped"
                    : "Not all objects currently picked can be pushed");
    return false;
  }
  const Boolean_t texts = PasteAnyPicked([](int32_t K) { return K == PickObject_Text; });
  const Boolean_t geoms = PasteAnyPicked([](int32_t K) { return K == PickObject_Geom; });
  const Boolean_t frames = PasteAnyPicked([](int32_t K) { return K == PickObject_Frame; });
  const Boolean_t axes = PasteAnyPicked([](int32_t K) { return K == PickObject_Axis; });
  // Only a pop draws records while it reorders them, so only a pop opens the drawing here and
  // closes it below.
  if (Pop)
    BeginWorkAreaDrawing();
  if (texts)
    ReorderRing<TextRecord_s>(&CurFrame->TextList, PickObject_Text, Pop, UnlinkTextFromFrame,
                              AddTextToList, DrawTextRecord);
  if (geoms)
    ReorderRing<GeomRecord_s>(&CurFrame->GeomList, PickObject_Geom, Pop, UnlinkGeomFromFrame,
                              AddGeomToList, DrawGeom);
  // An axis has no place in a list; its order is the grid's flag, set by a pop and cleared by a
  // push.
  if (axes)
    if (GridArea_s *grid = GetCurrentGridArea())
      grid->DrawGridLast = Pop;
  Boolean_t pushedFrame = false;
  if (frames) {
    // A copy, since each pop or push reorders FrameStack during the walk. FrameStackTop is an
    // index, hence the + 1.
    std::vector<Frame_s *> stack(FrameStack, FrameStack + FrameStackTop + 1);
    const int32_t count = CountPickedFrames();
    if (Pop) {
      // Bottom to top, so the popped frames keep their order: F1 F2 F3 with F1 and F2 picked ends
      // as F3 F1 F2.
      for (Frame_s *f : stack)
        if (IsPicked(PickObject_Frame, f))
          PopFrame(f, true, true);
    } else {
      // Top to bottom for the same reason: with F2 and F3 picked, F1 F2 F3 becomes F3 F1 F2, then
      // F2 F3 F1.
      for (auto f = stack.rbegin(); f != stack.rend(); ++f)
        if (IsPicked(PickObject_Frame, *f)) {
          PushFrame(*f, count == 1);
          pushedFrame = true;
        }
      // Several pushed frames share one redraw after the loop instead of one for each push.
      if (count > 1)
        RedrawAllFrames(true);
    }
  }
  if (Pop) {
    if (axes)
      RedrawFrame(true, false, false, false);
    EndWorkAreaDrawing(false, false);
  } else if (!pushedFrame) {
    // Shows the new order of pushed texts, geometries and axes; once a frame was pushed, the
    // branch above has dealt with the drawing.
    RedrawFrame(true, false, false, false);
  }
  FlushRegionToScreen(frames, false);
  return true;
}

// A new frame on the current one's area with the copied data set.
Boolean_t CreatePastedFrame() {
  if (!CurFrame || !DataSetIsAttached(Buffer.DataSet))
    return false;
  // Copied by value, because CurFrame is the new frame once CreateNewFrame succeeds.
  const Rect_s area = CurFrame->FrameLayout.Position;
  if (!CreateNewFrame(&area, false))
    return false;
  CurFrame->DataSet = Buffer.DataSet;
  return ResetFrameStyle(CurFrame, false, true, 0);
}

} // namespace

Boolean_t PasteBufferEmpty() {
  return Buffer.Empty;
}

void ResetPasteBuffer() {
  if (ScratchFile) {
    // Flushing first keeps buffered bytes from reaching the file after it is cut to length 0, and
    // the rewind makes the next copy start at its beginning.
    std::fflush(ScratchFile);
    std::rewind(ScratchFile);
    if (ftruncate(fileno(ScratchFile), 0) != 0)
      std::clearerr(ScratchFile);
  }
  Buffer = PasteBufferState_s();
}

void ResetPasteBufferState() {
  // Resets the marks only; the file keeps its contents.
  Buffer = PasteBufferState_s();
}

Boolean_t PickCommandsAvailable() {
  return !EditDialogHoldsPick() &&
         (CurrentMouseMode == Mouse_Select || CurrentMouseMode == Mouse_Adjust);
}

Boolean_t PickedObjectsCopyable() {
  // Clearing uses this test too, so a single axis, paper, zone or mapping among the picks blocks
  // the whole operation.
  return !EditDialogHoldsPick() && NumPickObjects > 0 && ScratchFile &&
         !PasteAnyPicked(IsUncopyableKind);
}

Boolean_t CanCopyPickedObjects() {
  if (!PickedObjectsCopyable())
    return false;
  const int32_t frames = CountPickedFrames();
  // A frame can only be copied alone: two texts pass, one frame passes, but a frame with a text or
  // two frames do not.
  return frames == 0 || (frames == 1 && NumPickObjects == 1);
}

Boolean_t CanPastePickedObjects() {
  if (EditDialogHoldsPick() || Buffer.Empty)
    return false;
  return BufferFrameStillPastable();
}

Boolean_t CanPushOrPopPicked() {
  if (EditDialogHoldsPick() || NumPickObjects == 0)
    return false;
  const Boolean_t threeD = CurFrame && CurFrame->FrameMode == Frame_ThreeD;
  for (int32_t i = 0; i < NumPickObjects; i++) {
    const int32_t k = Kind(i);
    if (k == PickObject_Frame || k == PickObject_Geom || k == PickObject_Text)
      continue;
    // An axis can be pushed or popped only outside 3D frames; in one, it blocks the whole set of
    // picks.
    if (k == PickObject_Axis && !threeD)
      continue;
    return false;
  }
  return true;
}

Boolean_t CopyPickedObjects() {
  if (!CanCopyPickedObjects()) {
    ReportError("No objects to copy or the objects selected not allowed to be copied");
    return false;
  }
  if (!ScratchFile) {
    ReportError("Paste buffer unavailable");
    return false;
  }
  ShowWorkingStatus("Copying Picked objects", true);
  // The previous copy is gone from here on, even if the writing below fails.
  ResetPasteBuffer();
  // The paste runs the file as a macro file, so the header has to come before the first command.
  Boolean_t ok = WriteMacroFileHeader(ScratchFile);
  for (int32_t i = 0; ok && i < NumPickObjects; i++)
    ok = WriteEntry(Entry(i));
  ShowWorkingStatus(nullptr, false);
  if (ok)
    ok = std::fflush(ScratchFile) == 0;
  if (!ok) {
    ResetPasteBuffer();
    return false;
  }
  Buffer.Empty = false;
  return true;
}

Boolean_t ClearPickedObjects() {
  if (!PickedObjectsCopyable()) {
    ReportError("No objects to cut or the objects selected not allowed to be cut");
    return false;
  }
  BeginWorkAreaDrawing();
  // Old marks go first, so that RedrawMarkedFrames draws only what this deletion marks.
  ClearFrameMarks();
  const Boolean_t framesPicked = CountPickedFrames() > 0;
  // The picked texts and geometries are the current frame's: it is drawn
  // again without them, with what lies under it when it is transparent.
  Frame_s *const owner = CurFrame;
  // Must run before DeletePickedFrames: these deletions work on CurFrame, which that call changes.
  Boolean_t deleted = DeleteObjectsBesideFrames();
  if (deleted && owner)
    MarkOverlappingFrames(owner, false, true);
  const Boolean_t framesDeleted = framesPicked && DeletePickedFrames();
  deleted = deleted || framesDeleted;
  SetRedrawPending(true);
  RedrawMarkedFrames(true);
  EndWorkAreaDrawing(true, false);
  // One broadcast covers both kinds of deletion, and a removed frame takes precedence over edited
  // objects.
  if (deleted)
    BroadcastStateChange(framesDeleted ? StateChange_FrameRemoved : StateChange_PickedObjectsEdited,
                         0);
  FlushRegionToScreen(true, false);
  return true;
}

// Follows the steps of ClearPickedObjects for one record, but does not test the picks and
// broadcasts no state change.
void DeleteAnnotationShown(int32_t Kind, void *Record) {
  BeginWorkAreaDrawing();
  ClearFrameMarks();
  Frame_s *const owner = CurFrame;
  DeleteAnnotationRecord(Kind, Record);
  if (owner)
    MarkOverlappingFrames(owner, false, true);
  SetRedrawPending(true);
  RedrawMarkedFrames(true);
  EndWorkAreaDrawing(true, false);
  FlushRegionToScreen(true, false);
}

Boolean_t PastePickedObjects(Boolean_t Redraw) {
  // Nothing to paste (a buffer never filled, or one whose frame's data set
  // has gone since) is said as the reader says it of an empty file.
  if (Buffer.Empty || !ScratchFile || !BufferFrameStillPastable()) {
    if (Buffer.HoldsFrame || !Buffer.Empty)
      ResetPasteBuffer();
    ReportBadRestrictedFileHeader(MacroFileKind_PasteBuffer);
    return false;
  }
  const Boolean_t frame = Buffer.HoldsFrame;
  // Only a paste without a frame opens the drawing here; the matching end below tests the same
  // flag.
  if (frame)
    ClearPickList(true, true);
  else
    BeginWorkAreaDrawing();
  // The copy, and any earlier paste, left the position at the end of the file, so reading has to
  // go back to the header.
  std::rewind(ScratchFile);
  ShowWorkingStatus("Pasting objects from paste buffer", true);
  // The new frame must exist before the commands run, as they apply to the current frame. If it
  // cannot be made, the file is not read.
  Boolean_t ok = !frame || CreatePastedFrame();
  if (ok)
    ok = ProcessRestrictedMacroFile(ScratchFile, StyleReadOptions_s(), MacroFileKind_PasteBuffer,
                                    nullptr);
  if (ok && frame) {
    ClearViewFitMark(CurFrame);
    ApplyDependentAxisScaling(false, 'X');
    ResetViewStack();
    UpdateSidebarFrameControls();
  }
  // Sent after a failure too, since commands that ran before it may already have changed
  // something.
  BroadcastStateChange(ok && frame ? StateChange_TopFrameChanged : StateChange_Style, 0);
  if (!frame)
    EndWorkAreaDrawing(false, false);
  if (Redraw)
    RedrawFrame(true, false, true, false);
  ShowWorkingStatus(nullptr, false);
  // Back to the end with the contents untouched, so the same buffer can be pasted again.
  std::fseek(ScratchFile, 0, SEEK_END);
  return ok;
}

Boolean_t PushPickedObjects() {
  return PushOrPop(false);
}

Boolean_t PopPickedObjects() {
  return PushOrPop(true);
}

Boolean_t ConfirmClearPickedObjects(Boolean_t WithHint) {
  // The question is skipped when nothing could be cleared. False therefore means nothing to clear,
  // a refusal, or a failed action.
  if (!PickedObjectsCopyable())
    return false;
  const char *question = WithHint ? "clear the selected items?\n(Use Shift-Delete to cut)"
                                  : "clear the selected items?";
  if (!AskAreYouSure(question))
    return false;
  return Action_Pick(Pick_Clear, 0.0, 0.0, 0, 0, 0);
}
