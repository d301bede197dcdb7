// The animation dialogs: zones, mappings, contour levels, planes, blanking boxes
// and streamtrace time marks, optionally into a movie file. Each keeps its
// values for the engine run, runs its animate action and can step through the
// animation one picture at a time. Installed once at start by
// InstallEngineDialogs; the window classes are in AnimateWindows.cpp.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void InstallAnimateDialogs();

// The kinds CreateAnimationMovie takes.
enum AnimateKind_e : int32_t {
  AnimateKind_Zones = 0,
  AnimateKind_XYMaps = 1,
  AnimateKind_ContourLevels = 2,
  AnimateKind_IJKPlanes = 3,
  AnimateKind_IJKBlanking = 4,
  AnimateKind_Streamtraces = 5
};

void AnimateZonesDialogCallback(int32_t Event);
void AnimateMapsDialogCallback(int32_t Event);
void AnimateContDialogCallback(int32_t Event);
void AnimatePlanesDialogCallback(int32_t Event);
void AnimateBlankDialogCallback(int32_t Event);
void AnimateStreamDialogCallback(int32_t Event);

// Force: fill even when the dialog is hidden, without testing what it
// needs; Reset: the next fill starts from the defaults.
void UpdateAnimateZonesDialog(Boolean_t Force, Boolean_t Reset);
void UpdateAnimateMapsDialog(Boolean_t Force, Boolean_t Reset);
void UpdateAnimateContDialog(Boolean_t Force, Boolean_t Reset);
void UpdateAnimatePlanesDialog(Boolean_t Force, Boolean_t Reset);
void UpdateAnimateBlankDialog(Boolean_t Force, Boolean_t Reset);
void UpdateAnimateStreamDialog(Boolean_t Force, Boolean_t Reset);

void DropAnimateZonesDialog();
void DropAnimateMapsDialog();
void DropAnimateContDialog();
void DropAnimatePlanesDialog();
void DropAnimateBlankDialog();
void DropAnimateStreamDialog();

// Asks for the movie file and runs the kind's animation into it until it
// succeeds or the user cancels; the dialog of the kind comes back after.
void CreateAnimationMovie(int32_t Kind);

// For tests: every dialog dropped and every value back to the first launch.
void ResetAnimateDialogs();
