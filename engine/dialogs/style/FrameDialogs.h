// The frame dialogs: Edit Current Frame (71), which changes the current
// frame's layout and name value by value, and Order Frames (70), which pops
// or pushes a frame chosen from the list of frames.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"

#include <cstdint>

struct Rect_s;

// ---- Edit Current Frame (71) ----------------------------------------------------

void UpdateEditFrameDialog(Boolean_t Force);
// Shows the frame rectangle in the paper ruler's units.
void UpdateEditFrameSizeFields();
// A frame's place on the paper in its macro form (inches): XYPOS, the
// upper left corner, and WIDTH and HEIGHT.
struct FramePlace_s {
  double X, Y, Width, Height;
};
// Sets the four position and size values of the current frame from Place;
// with Changed the frame is erased and redrawn with the frames it
// overlaps.
void ApplyFrameLayout(const FramePlace_s &Place, Boolean_t Changed);
void DropEditFrameDialog();
void EditFrameDialogCallback(int32_t Event);
void EditFrameDialogStateListener(StateChange_e Code, ArbParam_t Detail);

// ---- Order Frames (70) -------------------------------------------------------------

void UpdateOrderFramesDialog(Boolean_t Force);
void FillOrderFramesList();
// Remembers the selected line's frame; -1 when no line is selected.
int32_t ReadSelectedFrame();
// The frames on the stack named exactly Name (bytewise).
int32_t CountFramesNamed(const char *Name);
void DropOrderFramesDialog();
void OrderFramesDialogCallback(int32_t Event);
void OrderFramesDialogStateListener(StateChange_e Code, ArbParam_t Detail);

void InstallFrameDialogs();
// The remembered list mode and selection back to their start (tests).
void ResetFrameDialogs();
