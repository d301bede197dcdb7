// The frame stack: up to 128 frames on the page, from the bottom (drawn
// first) to the top, which is CurFrame. Frames are created from the current
// frame template (engine/style/FrameTemplates.h) and destroyed only here.
// Drawing the frames belongs to the redraw driver, reached through the
// services below until it exists.
#pragma once

#include "engine/frame/FrameCore.h"
#include "engine/style/StyleCore.h"

#include <cstdint>
#include <functional>

constexpr int32_t MaxFrames = 128;

// The stack, bottom first; FrameStackTop is -1 when there is no frame.
// FrameStackMarks are the redraw marks by stack position.
extern Frame_s *FrameStack[MaxFrames];
extern int16_t FrameStackTop;
extern Byte_t FrameStackMarks[MaxFrames];

// The drawing services the stack calls; the stand-ins draw nothing.
struct FrameStackServices_s {
  // Redraws the frame's header in its active or inactive look.
  std::function<void(Frame_s *Frame, Boolean_t Active)> DrawFrameHeader;
  // Redraws the current frame with full drawing and flushes it.
  std::function<void()> RedrawCurFrame;
  // Erases the frame's area (before it is deleted).
  std::function<void(Frame_s *Frame)> EraseFrame;
  // Empties the pick list.
  std::function<void()> ClearPickList;
};
FrameStackServices_s InstallFrameStackServices(FrameStackServices_s Services);

// CurFrame = the top entry, or NULL for an empty stack.
void UpdateCurFrame();

// The stack position of Frame; a frame not on the stack reports
// "Internal Error: Cannot get frame handle on frame stack" and gives -1.
int32_t GetFrameStackIndex(const Frame_s *Frame);

// The redraw mark of the top position.
Boolean_t CurFrameIsMarked();

// A new frame on top, copied from the current frame template, at Rectangle
// (paper inches; NULL keeps the template's position). Reports "Invalid
// frame position and/or dimensions", "Too many frames" or "Cannot allocate
// memory for new frame" and returns FALSE with the stack unchanged.
Boolean_t CreateNewFrame(const Rect_s *Rectangle, Boolean_t Redraw);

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

// Forgets the frame's data set, freeing it when no other frame on the
// stack uses it.
void ReleaseFrameDataSet(Frame_s *Frame);

// Marks the 3D derived data of the frame stale.
void InvalidateFrame3D(Frame_s *Frame);

// Deletes every frame and puts the stack back to empty (tests, shut-down).
void ResetFrameStack();
