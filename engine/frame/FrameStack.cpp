// The frame stack and the creation and deletion of frames (see
// FrameStack.h).
#include "engine/frame/FrameStack.h"
#include "engine/base/ServiceCensus.h"

#include "engine/frame/Annotations.h"
#include "engine/frame/PaperView.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/NumberText.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Transform.h"
#include "engine/geom/Geometry.h"
#include "engine/settings/StyleServices.h"
#include "engine/templates/FrameTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

namespace {

// The redraw marks by stack position; written only by MarkOverlappingFrames
// (set), ClearFrameMarks and the moves of frames on the stack.
Byte_t FrameStackMarks[MaxFrames] = {};

// What a difference of two corners may fall short of a size by: far more
// than the rounding of corners up to the position limit, far less than any
// size that matters on paper.
constexpr int16_t NumHeaderColors = 15;

FrameStackServices_s WithStandIns(FrameStackServices_s Services) {
  if (!Services.DrawFrameHeader)
    Services.DrawFrameHeader = [](Frame_s *, Boolean_t) {};
  if (!Services.RedrawCurFrame)
    Services.RedrawCurFrame = [] {};
  // Even with nothing to draw the marks must go: MarkReachedFrames skips marked frames, so
  // leftovers would cut the next marking short.
  if (!Services.RedrawMarkedFrames)
    Services.RedrawMarkedFrames = ClearFrameMarks;
  if (!Services.EraseFrame)
    Services.EraseFrame = [](Frame_s *) {};
  if (!Services.ClearPickList)
    Services.ClearPickList = [] {};
  if (!Services.DropNonFramePicks)
    Services.DropNonFramePicks = [] {};
  if (!Services.ForgetFrame)
    Services.ForgetFrame = [](const Frame_s *) {};
  if (!Services.RedrawWholePage)
    Services.RedrawWholePage = [] {
      for (int32_t i = 0; i <= FrameStackTop; i++)
        MarkOverlappingFrames(FrameStack[i], false, true);
      GetFrameStackServices().RedrawMarkedFrames();
    };
  if (!Services.FitAllFramesToPaperAction)
    Services.FitAllFramesToPaperAction = FitFramesToPaper;
  return Services;
}

// A function-local static is built at the first call, so the services are usable however early
// that call comes.
FrameStackServices_s &Services() {
  static FrameStackServices_s installed = WithStandIns({});
  return installed;
}

void StackBroadcast(StateChange_e Code) {
  GetStyleServices().BroadcastStateChange(Code, 0);
}

Boolean_t HeaderColorInUseBelow(int16_t Color, int32_t Position) {
  for (int32_t i = 0; i < Position; i++)
    if (FrameStack[i] && FrameStack[i]->FrameLayout.HeaderColor == Color)
      return true;
  return false;
}

} // namespace

FrameStackServices_s InstallFrameStackServices(FrameStackServices_s Installing) {
  return std::exchange(Services(), WithStandIns(std::move(Installing)));
}

const FrameStackServices_s &GetFrameStackServices() {
  return Services();
}

// CurFrame is a copy of the top stack entry and does not follow the stack by itself: code that
// changes FrameStackTop or reorders the frames calls this afterwards.
void UpdateCurFrame() {
  CurFrame = FrameStackTop >= 0 ? FrameStack[FrameStackTop] : nullptr;
}

int32_t GetFrameStackIndex(const Frame_s *Frame) {
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameStack[i] == Frame)
      return i;
  ReportError("Internal Error: Cannot get frame handle on frame stack");
  return -1;
}

Boolean_t CurFrameIsMarked() {
  return FrameIsMarked(FrameStackTop);
}

Boolean_t FrameIsMarked(int32_t Position) {
  return Position >= 0 && Position <= FrameStackTop && FrameStackMarks[Position] != 0;
}

Boolean_t FrameNameIsUnused(const char *Name) {
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameStack[i]->Name && std::strcmp(FrameStack[i]->Name, Name) == 0)
      return false;
  return true;
}

// Takes the lowest free number: with "Frame 001" and "Frame 003" on the stack the result is "Frame
// 002". The loop ends because the stack is finite. The string comes from strdup, so it belongs to
// the caller and is NULL when memory runs out.
char *MakeUniqueFrameName() {
  char name[32];
  for (int32_t n = 1;; n++) {
    std::snprintf(name, sizeof name, "Frame %03d", n);
    if (FrameNameIsUnused(name))
      return strdup(name);
  }
}

// The old contents go first, so a NULL Template leaves the frame emptied rather than unchanged.
void InitFrameFromTemplate(Frame_s *Frame, const Frame_s *Template) {
  DisposeFrameContents(Frame);
  if (Template)
    CopyFrameStyle(Frame, Template);
}

void AssignFrameHeaderColor(Frame_s *Frame) {
  // The index is not asked for on an empty stack, where it would report an error. The bottom
  // frame, an empty stack and a frame that was not found (-1) all get colour 1.
  const int32_t n = FrameStackTop >= 0 ? GetFrameStackIndex(Frame) : 0;
  if (n <= 0) {
    Frame->FrameLayout.HeaderColor = 1;
    return;
  }
  // The lowest colour that no frame below has; frames above are not looked at. With 1, 2 and 4
  // used below, the frame gets 3.
  for (int16_t color = 1; color <= NumHeaderColors; color++) {
    if (!HeaderColorInUseBelow(color, n)) {
      Frame->FrameLayout.HeaderColor = color;
      return;
    }
  }
  // All fifteen in use: cycle through them, skipping white (7).
  const int32_t cycle = n % 14;
  // Cycle runs from 0 to 13: 0 to 5 become colours 1 to 6, and 6 to 13 become 8 to 15. Position 20
  // gives cycle 6 and so colour 8.
  Frame->FrameLayout.HeaderColor = int16_t(cycle > 5 ? cycle + 2 : cycle + 1);
}

// Sets flags and computes nothing itself. PopFrame and PushFrame call it for the frame that ends
// up on top.
void InvalidateFrame3D(Frame_s *Frame) {
  if (!Frame)
    return;
  Frame->Marks.ThreeDSortNeeded = true;
  Frame->Marks.ThreeDScratchNeeded = true;
  Frame->Marks.ThreeDVectorScratchNeeded = true;
  Frame->Marks.ThreeDExtentsNeeded = true;
}

void ClearFrameMarks() {
  for (Byte_t &mark : FrameStackMarks)
    mark = 0;
}

// Together with the destructor this keeps the marks over a scope. They are saved by stack
// position, not by frame, so the order of the stack should be the same at both ends.
KeptFrameMarks::KeptFrameMarks() {
  std::copy(std::begin(FrameStackMarks), std::end(FrameStackMarks), Marks);
}

KeptFrameMarks::~KeptFrameMarks() {
  std::copy(std::begin(Marks), std::end(Marks), FrameStackMarks);
}

// ---- Frames on the page ------------------------------------------------------

Boolean_t PointInFrame(double X, double Y, const Frame_s *Frame) {
  if (!Frame)
    return false;
  // Y2 is the top edge on paper and Y1 the bottom. All four edges count as inside. The result
  // depends on the paper transform, which FindFrameAtPoint and FrameAboveCoversPoint set up once
  // before their loops.
  const Rect_s &p = Frame->FrameLayout.Position;
  const double left = TransformXCoord(CoordSys_Paper, CoordSys_Screen, p.X1);
  const double right = TransformXCoord(CoordSys_Paper, CoordSys_Screen, p.X2);
  const double top = TransformYCoord(CoordSys_Paper, CoordSys_Screen, p.Y2);
  const double bottom = TransformYCoord(CoordSys_Paper, CoordSys_Screen, p.Y1);
  return left <= X && X <= right && top <= Y && Y <= bottom;
}

int32_t FindFrameAtPoint(double X, double Y) {
  SetupFrameTransform();
  // Searched from the top down, so where frames overlap the uppermost one is found.
  for (int32_t i = FrameStackTop; i >= 0; i--)
    if (PointInFrame(X, Y, FrameStack[i]))
      return i;
  return -1;
}

Boolean_t FrameAboveCoversPoint(double X, double Y, int32_t Position) {
  SetupFrameTransform();
  // A Position of -1 tests every frame; the lower bound of 0 keeps smaller values from indexing
  // before the array.
  for (int32_t i = std::max(Position + 1, 0); i <= FrameStackTop; i++)
    if (PointInFrame(X, Y, FrameStack[i]))
      return true;
  return false;
}

void UnionRect(Rect_s *A, const Rect_s &B, Boolean_t PositionSense) {
  A->X1 = std::min(A->X1, B.X1);
  A->X2 = std::max(A->X2, B.X2);
  // In the position sense Y1 is the bottom and the larger value, so the union takes the greater Y1
  // and the lesser Y2: (Y1 8, Y2 1) with (Y1 10, Y2 4) gives Y1 10, Y2 1.
  if (PositionSense) {
    A->Y1 = std::max(A->Y1, B.Y1);
    A->Y2 = std::min(A->Y2, B.Y2);
  } else {
    A->Y1 = std::min(A->Y1, B.Y1);
    A->Y2 = std::max(A->Y2, B.Y2);
  }
}

// Turns a frame position, with Y1 at the bottom, into a rectangle with Y1 at the top, as the
// geometry calls here are given. A second call would turn it back.
void NormalizeRect(Rect_s *Rect) {
  std::swap(Rect->Y1, Rect->Y2);
}

// The box starts inside out, so the first frame replaces all four values. With no frames it stays
// that way, and the caller must allow for it.
void GetFramesBoundingBox(Rect_s *Box) {
  *Box = {1e150, -1e150, -1e150, 1e150};
  for (int32_t i = 0; i <= FrameStackTop; i++)
    UnionRect(Box, FrameStack[i]->FrameLayout.Position, true);
}

// The result has Y1 at the top. A sheet 11 wide and 8.5 high with margins of 0.25 gives 0.25,
// 0.25, 10.75, 8.25. On FALSE, Rect is not written.
Boolean_t GetPaperHardClipRect(Rect_s *Rect) {
  double width, height, left, right, top, bottom;
  if (!GetPaperDimensions(GlobalStyle.Paper, &width, &height, &left, &right, &top, &bottom))
    return false;
  *Rect = {left, top, width - right, height - bottom};
  return true;
}

namespace {

GeomRect_s AsGeomRect(const Rect_s &R) {
  return {R.X1, R.Y1, R.X2, R.Y2};
}

} // namespace

void FitFramesToPaper() {
  Rect_s box, printable;
  GetFramesBoundingBox(&box);
  NormalizeRect(&box);
  GeomRect_s fitted;
  // The stack is tested first, since the box of no frames is inside out and must not reach the
  // fit.
  if (FrameStackTop < 0 || !GetPaperHardClipRect(&printable) ||
      !FitRectToAspect(AsGeomRect(printable), AsGeomRect(box), &fitted))
    return;
  // One scale serves both directions, so the frames keep their shapes and their relative places.
  // With a box from X 2 to 12 fitted into 1 to 6 the scale is 0.5, and an edge at 4 moves to 1 +
  // 0.5 * 2 = 2.
  const double scale = (fitted.X2 - fitted.X1) / (box.X2 - box.X1);
  const auto moveX = [&](double X) { return fitted.X1 + scale * (X - box.X1); };
  const auto moveY = [&](double Y) { return fitted.Y1 + scale * (Y - box.Y1); };
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    Rect_s &p = FrameStack[i]->FrameLayout.Position;
    p = {moveX(p.X1), moveY(p.Y1), moveX(p.X2), moveY(p.Y2)};
  }
  Services().RedrawWholePage();
}

// TRUE only when the user agreed and the action was called. It goes through the service, so an
// installed replacement for FitFramesToPaper is used.
Boolean_t ConfirmFitFramesToPaper() {
  Rect_s box, printable;
  GetFramesBoundingBox(&box);
  NormalizeRect(&box);
  if (!GetPaperHardClipRect(&printable) || RectIsInsideRect(AsGeomRect(box), AsGeomRect(printable)))
    return false;
  if (!ShowMessageBox("One or more frames are no longer contained within the hardclip limits of "
                      "the paper. Do you want zynaris to resize them so all frames fit inside "
                      "these limits?",
                      MessageBox_YesNoQuestion))
    return false;
  Services().FitAllFramesToPaperAction();
  return true;
}

// The lambda tells how a reader gets the far corner back, by adding the size read to Near, so the
// text is judged by the corner it restores and not by the size alone.
std::string FrameSizeText(double Near, double Far) {
  return RoundTripNumberText(Far, Far - Near, [Near](double Read) { return Near + Read; });
}

double FrameSizeAsWritten(double Near, double Far) {
  return std::strtod(FrameSizeText(Near, Far).c_str(), nullptr);
}

Boolean_t IsValidFrameRectangle(const Rect_s &R) {
  // X1 and Y2 are the left and top edges. The comparisons are negated so that a NaN, which fails
  // every comparison, is refused as well.
  for (double v : {R.X1, R.Y2})
    if (!(v >= -FramePositionLimit && v <= FramePositionLimit))
      return false;
  // The sizes a layout would hold: a frame of the least size moved far keeps
  // it, where the difference of its corners may round a little below.
  for (double size : {FrameSizeAsWritten(R.X1, R.X2), FrameSizeAsWritten(R.Y2, R.Y1)})
    if (!(size >= LeastFrameSize - FrameSizeTolerance && size <= GreatestFrameSize))
      return false;
  return true;
}

// The rectangle, the room on the stack and the memory are all checked before anything is changed,
// so a failure leaves the stack and CurFrame as they were.
Boolean_t CreateNewFrame(const Rect_s *Rectangle, Boolean_t Redraw) {
  const Frame_s *templ = GetCurrentFrameTemplate();
  if (Rectangle && !IsValidFrameRectangle(*Rectangle)) {
    ReportError("Invalid frame position and/or dimensions");
    return false;
  }
  if (FrameStackTop >= MaxFrames - 1) {
    ReportError("Too many frames");
    return false;
  }
  Frame_s *frame = new (std::nothrow) Frame_s;
  char *name = frame ? MakeUniqueFrameName() : nullptr;
  // One test covers both allocations: name is also NULL when the frame could not be made, and
  // deleting a NULL frame does nothing.
  if (!name) {
    delete frame;
    ReportError("Cannot allocate memory for new frame");
    return false;
  }
  // The template goes in before the name and position are set, so the values given here have the
  // last word.
  InitFrameFromTemplate(frame, templ);
  frame->Name = name;
  if (Rectangle)
    frame->FrameLayout.Position = *Rectangle;
  // Done while the old top frame is still current, to give its header the inactive look; the first
  // frame has none below it.
  if (CurFrame)
    Services().DrawFrameHeader(CurFrame, false);
  FrameStackTop++;
  FrameStack[FrameStackTop] = frame;
  FrameStackMarks[FrameStackTop] = 0;
  UpdateCurFrame();
  // A new frame starts in sketch mode whatever mode the template has.
  frame->FrameMode = Frame_Sketch;
  // Has to follow the push, because the colour is chosen from the frame's position on the stack.
  AssignFrameHeaderColor(frame);
  if (Redraw) {
    Services().RedrawCurFrame();
    StackBroadcast(StateChange_TopFrameChanged);
    // The frame below has its header in the inactive look too.
    FlushRegionToScreen(true, false);
  }
  return true;
}

// Moves Frame to the top and the frames above it down one place: A B C D with B popped becomes A C
// D B. Each mark travels with its frame.
void PopFrame(Frame_s *Frame, Boolean_t Redraw, Boolean_t UpdateHeaders) {
  if (!Frame || Frame == CurFrame)
    return;
  const int32_t position = GetFrameStackIndex(Frame);
  if (position < 0)
    return;
  // The headers and the frame are drawn off the rulers, with the pick
  // handles out of the way.
  const Boolean_t drawing = Redraw || UpdateHeaders;
  if (drawing)
    BeginWorkAreaDrawing();
  // CurFrame is still the old top frame here, the one that loses the active look.
  if (Redraw && UpdateHeaders)
    Services().DrawFrameHeader(CurFrame, false);
  const Byte_t mark = FrameStackMarks[position];
  for (int32_t i = position; i < FrameStackTop; i++) {
    FrameStack[i] = FrameStack[i + 1];
    FrameStackMarks[i] = FrameStackMarks[i + 1];
  }
  FrameStack[FrameStackTop] = Frame;
  FrameStackMarks[FrameStackTop] = mark;
  UpdateCurFrame();
  InvalidateFrame3D(CurFrame);
  if (Redraw) {
    // The frames that were above it (now just below the top) hid part of it.
    Boolean_t wasCovered = false;
    // After the move, the places from position up to just below the top hold exactly the frames
    // that used to lie above. If none of them overlapped Frame, nothing of it was hidden and its
    // header is all that needs drawing.
    for (int32_t i = position; i < FrameStackTop; i++)
      wasCovered = wasCovered || FrameRectsOverlap(Frame->FrameLayout.Position,
                                                   FrameStack[i]->FrameLayout.Position);
    if (wasCovered)
      Services().RedrawCurFrame();
    else
      Services().DrawFrameHeader(Frame, true);
    StackBroadcast(StateChange_TopFrameChanged);
  }
  // The old top frame's header, wherever it lies, shows its inactive look.
  FlushRegionToScreen(true, false);
  if (drawing)
    EndWorkAreaDrawing(false, false);
}

// Moves Frame to the bottom and the frames below it up one place: A B C D with C pushed becomes C
// A B D.
void PushFrame(Frame_s *Frame, Boolean_t Redraw) {
  // The marks are cleared before the early return, so with Redraw they are gone even when the
  // frame does not move.
  if (Redraw)
    ClearFrameMarks();
  const int32_t position = Frame ? GetFrameStackIndex(Frame) : -1;
  // A frame already at the bottom, a NULL one and one that is not on the stack all end here.
  if (position <= 0)
    return;
  BeginWorkAreaDrawing();
  if (Redraw) {
    // Drawn as the frame it is, which need not be the top one.
    Frame_s *const top = CurFrame;
    CurFrame = Frame;
    Services().DrawFrameHeader(Frame, false);
    CurFrame = top;
  }
  const Byte_t mark = FrameStackMarks[position];
  // Runs downward so that each entry is copied up before its own place is overwritten.
  for (int32_t i = position; i > 0; i--) {
    FrameStack[i] = FrameStack[i - 1];
    FrameStackMarks[i] = FrameStackMarks[i - 1];
  }
  FrameStack[0] = Frame;
  FrameStackMarks[0] = mark;
  // Frame is now at the bottom, so this marks the frames lying over it, among them those it used
  // to cover.
  if (Redraw)
    MarkOverlappingFrames(Frame, true, false);
  // Read from the stack, since CurFrame has not been brought up to date yet.
  InvalidateFrame3D(FrameStack[FrameStackTop]);
  if (Redraw) {
    Services().DropNonFramePicks();
    Services().RedrawMarkedFrames();
    UpdateCurFrame();
  }
  EndWorkAreaDrawing(false, false);
  StackBroadcast(StateChange_TopFrameChanged);
}

Boolean_t FrameRectsOverlap(const Rect_s &A, const Rect_s &B) {
  // Paper Y runs downward: Y2 is a frame's top, Y1 its bottom.
  const double size = std::max({A.X2 - A.X1, A.Y1 - A.Y2, B.X2 - B.X1, B.Y1 - B.Y2});
  const double tolerance = 1e-6 * size;
  return A.X1 < B.X2 - tolerance && B.X1 < A.X2 - tolerance && A.Y2 < B.Y1 - tolerance &&
         B.Y2 < A.Y1 - tolerance;
}

namespace {

// The paper inches across and down that FrameErasePixels take on the screen
// (none where the paper view has no scale, as in a batch run).
void ErasedMarginInches(double *X, double *Y) {
  double xScale = 0.0, yScale = 0.0;
  GetPaperToScreenScales(&xScale, &yScale);
  const auto inches = [](double Scale) {
    // A scale of zero makes the quotient infinite, which the next line turns into no margin.
    const double margin = FrameErasePixels / std::fabs(Scale);
    return std::isfinite(margin) ? margin : 0.0;
  };
  *X = inches(xScale);
  *Y = inches(yScale);
}

// TRUE when A and B, each grown by the erased margin, meet (touching is
// meeting).
Boolean_t FrameRectsReach(const Rect_s &A, const Rect_s &B, double MarginX, double MarginY) {
  // Paper Y runs downward: Y2 is a frame's top, Y1 its bottom.
  const double x = 2 * MarginX, y = 2 * MarginY;
  // Both frames grow, so the gap may be up to twice the margin: with a margin of 0.05, frames 0.08
  // apart still meet.
  return A.X1 - x <= B.X2 && B.X1 <= A.X2 + x && A.Y2 - y <= B.Y1 && B.Y2 <= A.Y1 + y;
}

// Follows the spread of a redraw: a redrawn frame may paint over the frames above it, so those are
// marked and followed in turn.
Boolean_t MarkReachedFrames(const Frame_s *Frame, int32_t Position, Boolean_t AlsoBelow,
                            double MarginX, double MarginY) {
  Boolean_t marked = false;
  // What lies below a transparent frame shows through it, so those frames have to be drawn again
  // too.
  const Boolean_t below = AlsoBelow || Frame->FrameLayout.IsTransparent;
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    if (i == Position || (i < Position && !below) || FrameStackMarks[i])
      continue;
    if (!FrameRectsReach(Frame->FrameLayout.Position, FrameStack[i]->FrameLayout.Position, MarginX,
                         MarginY))
      continue;
    // Marked before the recursion, which skips marked frames; otherwise two transparent frames
    // that reach each other would call back and forth without end.
    FrameStackMarks[i] = 1;
    marked = true;
    MarkReachedFrames(FrameStack[i], i, false, MarginX, MarginY);
  }
  return marked;
}

} // namespace

Boolean_t MarkOverlappingFrames(const Frame_s *Frame, Boolean_t AlsoBelow, Boolean_t MarkSelf) {
  const int32_t position = Frame ? GetFrameStackIndex(Frame) : -1;
  if (position < 0)
    return false;
  Boolean_t marked = false;
  if (MarkSelf && !FrameStackMarks[position]) {
    FrameStackMarks[position] = 1;
    marked = true;
  }
  double marginX = 0.0, marginY = 0.0;
  ErasedMarginInches(&marginX, &marginY);
  // The call stands to the left of the || on purpose: the other way round, a TRUE marked would
  // skip it and the other frames would stay unmarked.
  return MarkReachedFrames(Frame, position, AlsoBelow, marginX, marginY) || marked;
}

// Finds the nearest frame below whose data set no frame above it uses, so each data set is met
// once, at its uppermost user. Without a data set at Position, the nearest frame that has one is
// taken.
int32_t FindSharingFrameBelow(int32_t Position) {
  if (Position < 0 || Position > FrameStackTop)
    return -1;
  for (int32_t i = Position - 1; i >= 0; i--) {
    const DataSet_s *data = FrameStack[i]->DataSet;
    if (!data)
      continue;
    if (!FrameStack[Position]->DataSet)
      return i;
    Boolean_t usedAbove = false;
    // The scan passes Position itself, which rules out its own data set. With data sets Q, P, P
    // from the bottom and Position 2, place 1 is refused because P is used above it, and place 0
    // is returned.
    for (int32_t j = i + 1; j <= FrameStackTop && !usedAbove; j++)
      usedAbove = FrameStack[j]->DataSet == data;
    if (!usedAbove)
      return i;
  }
  return -1;
}

// The style that To had is destroyed and From is left NULL, which means no style. Numbers out of
// range change nothing.
void MoveZoneStyle(Frame_s *Frame, int32_t From, int32_t To) {
  const int32_t count = int32_t(Frame->FieldAttributes.size());
  if (From < 0 || To < 0 || From >= count || To >= count || From == To)
    return;
  Frame->FieldAttributes[size_t(To)] = std::move(Frame->FieldAttributes[size_t(From)]);
}

void DeleteXYMapAnnotations(Frame_s *Frame, int32_t Map) {
  if (Frame && Frame->FrameMode == Frame_XY)
    RemoveAnnotationAttachment(Frame, Map);
}

Boolean_t DeleteXYMapFromFrame(Frame_s *Frame, int32_t Map) {
  // The last condition keeps the rotation below from running past the end of an array shorter than
  // the map count.
  if (!Frame || Map < 0 || Map >= Frame->NumXYMaps ||
      size_t(Frame->NumXYMaps) > Frame->XYMapAttributes.size())
    return false;
  auto &maps = Frame->XYMapAttributes;
  if (maps[size_t(Map)])
    std::free(maps[size_t(Map)]->Name);
  maps[size_t(Map)].reset();
  // The active set holds map numbers, so the numbers above Map drop by one along with the maps:
  // with 1, 2 and 4 active of five maps, deleting map 2 leaves 1 and 3.
  if (Frame->ActiveXYMaps) {
    RemoveFromSet(Frame->ActiveXYMaps, Map);
    ShiftSetMembers(Frame->ActiveXYMaps, Map + 1, Frame->NumXYMaps - 1, -1);
  }
  DeleteXYMapAnnotations(Frame, Map);
  // The array keeps its length (the capacity): the later maps move down and
  // the emptied slot goes past the last map.
  std::rotate(maps.begin() + Map, maps.begin() + Map + 1, maps.begin() + Frame->NumXYMaps);
  Frame->NumXYMaps--;
  // This is the number the last map had before the deletion; it no longer names a map and must not
  // stay active.
  if (Frame->ActiveXYMaps)
    RemoveFromSet(Frame->ActiveXYMaps, Frame->NumXYMaps);
  return true;
}

// Deletes the top frame and leaves CurFrame NULL even if other frames remain; the callers here run
// UpdateCurFrame afterwards.
void DeleteCurFrame(Boolean_t ClearPicks) {
  if (FrameStackTop < 0)
    return;
  Frame_s *frame = FrameStack[FrameStackTop];
  // CurFrame may lag behind the stack, so it is set for the pick clearing and the releases that
  // follow.
  CurFrame = frame;
  if (ClearPicks)
    Services().ClearPickList();
  ReleaseFrameTexts(frame);
  ReleaseFrameGeoms(frame);
  ReleaseFrameDataSet(frame);
  FrameStack[FrameStackTop] = nullptr;
  FrameStackMarks[FrameStackTop] = 0;
  FrameStackTop--;
  // Told once the frame is off the stack but before it is deleted, so the pointer is still valid
  // during the call.
  Services().ForgetFrame(frame);
  delete frame; // disposes of its contents
  CurFrame = nullptr;
}

void DeleteTopFrame(Boolean_t ClearPicks) {
  if (FrameStackTop < 0)
    return;
  // Erased first, while the frame and its position still exist.
  Services().EraseFrame(FrameStack[FrameStackTop]);
  const Boolean_t wasOnly = FrameStackTop == 0;
  DeleteCurFrame(ClearPicks);
  UpdateCurFrame();
  // Deleting the only frame brings up a fresh one in its place, unlike DeleteAllFrames, which
  // leaves the stack empty.
  if (wasOnly)
    CreateNewFrame(nullptr, true);
}

void DeleteAllFrames() {
  while (FrameStackTop >= 0) {
    UpdateCurFrame();
    DeleteCurFrame(true);
  }
  UpdateCurFrame();
}

void ResetFrameStack() {
  DeleteAllFrames();
  ClearFrameMarks();
  InstallFrameStackServices({});
}

// Every member of FrameStackServices_s, for the census of the start.
ZYN_SERVICE_TABLE(FrameStackServices_s, Services(), WithStandIns({}), DrawFrameHeader,
                  RedrawCurFrame, RedrawMarkedFrames, EraseFrame, ClearPickList, DropNonFramePicks,
                  ForgetFrame, RedrawWholePage, FitAllFramesToPaperAction)
