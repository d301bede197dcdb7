// The frame stack: up to 128 frames on the page, from the bottom (drawn
// first) to the top, which is CurFrame. Frames are created from the current
// frame template (engine/templates/FrameTemplates.h) and destroyed only here.
// Drawing the frames belongs to the redraw driver, reached through the
// services below until it exists.
#pragma once

#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>
#include <functional>
#include <string>

// The stack itself (FrameStack, FrameStackTop) is in FrameCore.h. Each
// stack position also carries a redraw mark, kept in this module: a frame
// is marked only through MarkOverlappingFrames, so that no frame is drawn
// again without the frames under and over it that its drawing touches.

// The drawing services the stack calls; the stand-ins draw nothing.
struct FrameStackServices_s {
  // Redraws the frame's header in its active or inactive look.
  std::function<void(Frame_s *Frame, Boolean_t Active)> DrawFrameHeader;
  // Redraws the current frame with full drawing and flushes it.
  std::function<void()> RedrawCurFrame;
  // Redraws every frame whose redraw mark is set, bottom first, and clears
  // the marks.
  std::function<void()> RedrawMarkedFrames;
  // Erases the frame's area (before it is deleted).
  std::function<void(Frame_s *Frame)> EraseFrame;
  // Empties the pick list.
  std::function<void()> ClearPickList;
  // Keeps only the frames in the pick list (a frame sent to the bottom).
  std::function<void()> DropNonFramePicks;
  // The frame is about to be freed: the layers that keep state for it let
  // it go.
  std::function<void(const Frame_s *Frame)> ForgetFrame;
  // The whole page again: the work area in its background colour, the
  // paper, the rulers and every frame.
  std::function<void()> RedrawWholePage;
  // Runs the frame-control action that fits all frames to the paper.
  std::function<void()> FitAllFramesToPaperAction;
};
// The installed services (stand-ins where none were installed).
const FrameStackServices_s &GetFrameStackServices();
FrameStackServices_s InstallFrameStackServices(FrameStackServices_s Services);

// CurFrame = the top entry, or NULL for an empty stack.
void UpdateCurFrame();

// The stack position of Frame; a frame not on the stack reports
// "Internal Error: Cannot get frame handle on frame stack" and gives -1.
int32_t GetFrameStackIndex(const Frame_s *Frame);

// The redraw mark of the top position.
Boolean_t CurFrameIsMarked();
// The redraw mark of stack position Position; FALSE outside the stack.
Boolean_t FrameIsMarked(int32_t Position);

// A new frame on top, copied from the current frame template, at Rectangle
// (paper inches; NULL keeps the template's position). Reports "Invalid
// frame position and/or dimensions", "Too many frames" or "Cannot allocate
// memory for new frame" and returns FALSE with the stack unchanged.
Boolean_t CreateNewFrame(const Rect_s *Rectangle, Boolean_t Redraw);
// The limits of a frame's place on the paper, in inches, for macros,
// dialogs and add-ons alike: the upper left corner within
// FramePositionLimit of the paper's origin, the width and the height from
// LeastFrameSize to GreatestFrameSize. A layout gives the corner and the
// size apart, so each is limited whatever the other holds.
constexpr double FramePositionLimit = 500.0;
constexpr double LeastFrameSize = 0.1;
constexpr double GreatestFrameSize = 500.0;
// A size made from corners that differ by the least size in decimal is
// that size, although their difference in doubles may be a little less.
constexpr double FrameSizeTolerance = 1e-9; // inches
// TRUE when a frame may take Rectangle: its upper left corner and its
// size within the limits, the corners in order (a size made from
// corners that differ by it in decimal, such as 0.25 and 0.35, is that size
// although their difference in doubles is a little less).
Boolean_t IsValidFrameRectangle(const Rect_s &Rectangle);
// A frame's size from its near edge to its far one as a layout holds it:
// the fewest digits that, added to the near edge as the reader adds them,
// give the far edge (0.1 for a frame from 1 to 1.1, not their difference
// 0.10000000000000009); the text, and its value.
std::string FrameSizeText(double Near, double Far);
double FrameSizeAsWritten(double Near, double Far);

// "Frame %03d" with the first n from 1 that no frame on the stack carries
// (exact comparison); a heap string.
char *MakeUniqueFrameName();
Boolean_t FrameNameIsUnused(const char *Name);

// Copies the template's style into Frame and leaves Frame's own members
// (name, sets, zone and map styles) empty.
void InitFrameFromTemplate(Frame_s *Frame, const Frame_s *Template);

// The first header colour 1..15 that no frame below Frame uses.
void AssignFrameHeaderColor(Frame_s *Frame);

// Brings Frame to the top; nothing for NULL or the top frame.
void PopFrame(Frame_s *Frame, Boolean_t Redraw, Boolean_t UpdateHeaders);
// Sends Frame to the bottom; nothing more when it is there already.
void PushFrame(Frame_s *Frame, Boolean_t Redraw);

// Deletes the top frame; when it was the only one a new default frame
// takes its place.
void DeleteTopFrame(Boolean_t ClearPicks);
// Deletes the top frame and leaves CurFrame NULL (the caller runs
// UpdateCurFrame).
void DeleteCurFrame(Boolean_t ClearPicks);
// Deletes every frame; the stack ends empty.
void DeleteAllFrames();

// The one way a frame is marked for a redraw. Sets the redraw mark of every
// unmarked frame above Frame that reaches it, directly or through other
// marked frames; with AlsoBelow (Frame moves, goes or gives its place back),
// or when Frame is transparent, the frames below it too. MarkSelf marks
// Frame as well. A frame reaches another when their rectangles on the
// screen, each grown by the pixels that erasing a frame takes beyond its
// edges, meet: an erase of either wipes a seam into the other. TRUE when a
// frame was marked.
Boolean_t MarkOverlappingFrames(const Frame_s *Frame, Boolean_t AlsoBelow, Boolean_t MarkSelf);

// The pixels beyond its edges that erasing a frame from the screen clears.
constexpr double FrameErasePixels = 1.0;

// TRUE when the two frame rectangles (paper inches, Y downward) overlap by
// more than a millionth of their size.
Boolean_t FrameRectsOverlap(const Rect_s &A, const Rect_s &B);

// The first position below Position whose frame has a data set that no
// frame above that position uses; when the frame at Position has no data
// set, the first frame below it with one. -1 when none.
int32_t FindSharingFrameBelow(int32_t Position);

// Moves the zone style of zone From to zone To (freeing To's), when both
// are below the frame's style count.
void MoveZoneStyle(Frame_s *Frame, int32_t From, int32_t To);

// Deletes XY-map Map of Frame: later maps move down by one, in the map
// array, in ActiveXYMaps and in the annotations attached to them; the
// array keeps its length (its capacity) with the freed slot empty past the
// last map. FALSE for no frame or a map number out of range.
Boolean_t DeleteXYMapFromFrame(Frame_s *Frame, int32_t Map);

// In an XY frame, where an annotation's zone number names an XY-map: the
// texts and geometries attached to map Map are deleted and the numbers
// above Map decrease by one. Nothing in other modes.
void DeleteXYMapAnnotations(Frame_s *Frame, int32_t Map);

// Marks the 3D derived data of the frame stale.
void InvalidateFrame3D(Frame_s *Frame);

// Clears the redraw mark of every stack position.
void ClearFrameMarks();

// Keeps the redraw marks of the whole stack aside for its lifetime and puts
// them back at its end: a frame drawn with marks of its own in the middle
// of another marking leaves that marking as it was.
class KeptFrameMarks {
public:
  KeptFrameMarks();
  ~KeptFrameMarks();
  KeptFrameMarks(const KeptFrameMarks &) = delete;
  KeptFrameMarks &operator=(const KeptFrameMarks &) = delete;

private:
  Byte_t Marks[MaxFrames];
};

// ---- Frames on the page ----------------------------------------------------------
// Screen points are work-area pixels; frame positions are converted with the
// paper view's paper-to-screen transform.

// TRUE when the screen point lies in Frame's rectangle, edges included.
Boolean_t PointInFrame(double X, double Y, const Frame_s *Frame);
// The stack position of the highest frame holding the screen point; -1 for
// none.
int32_t FindFrameAtPoint(double X, double Y);
// TRUE when a frame above stack position Position holds the screen point.
Boolean_t FrameAboveCoversPoint(double X, double Y, int32_t Position);

// Rectangles in paper inches. In position sense Y1 is the bottom (the
// larger Y) and Y2 the top, as in a frame's Position.
// The union of A and B into A: the smaller X1 and the larger X2; in
// position sense the larger Y1 and the smaller Y2, else the smaller Y1 and
// the larger Y2.
void UnionRect(Rect_s *A, const Rect_s &B, Boolean_t PositionSense);
// Exchanges Y1 and Y2: a position-sense rectangle becomes a minimum/maximum
// one.
void NormalizeRect(Rect_s *Rect);
// The union of every frame's position (position sense); an inverted
// rectangle of +-1e150 for an empty stack.
void GetFramesBoundingBox(Rect_s *Box);
// The printable part of the current paper (minimum/maximum): the paper
// less its hard-clip offsets. FALSE for an invalid paper size.
Boolean_t GetPaperHardClipRect(Rect_s *Rect);
// Scales and moves all frames together, keeping their arrangement, into
// the largest rectangle of their bounding box's aspect centred in the
// printable area, then redraws the page. Nothing when either has a zero
// side.
void FitFramesToPaper();
// When the frames no longer lie inside the printable area, asks whether to
// fit them and on Yes runs the fit through the frame-control action. TRUE
// when they were fitted.
Boolean_t ConfirmFitFramesToPaper();

// Deletes every frame and puts the stack back to empty (tests, shut-down).
void ResetFrameStack();
