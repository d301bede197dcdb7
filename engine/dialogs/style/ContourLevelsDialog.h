// The Contour Levels panel (dialog 75) and its Enter Contour Level Range
// child (dialog 76): the frame's levels listed, added one at a time or as a
// generated series, removed by selection, reset, and the flood cutoff.
// Every change of the levels goes through the contour-level action.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

// What the range dialog does on OK (the CONTOURLEVELS operations).
enum ContourRangeOp_e : int32_t { ContourRangeOp_Add = 0, ContourRangeOp_New = 1 };
// How the range dialog spreads its levels.
enum ContourRangeMode_e : int32_t {
  ContourRangeMode_Count = 0,
  ContourRangeMode_Delta = 1,
  ContourRangeMode_Exponential = 2
};

// The range dialog's values; they outlive the dialog.
struct ContourRangeState_s {
  int32_t Op = ContourRangeOp_Add;
  int32_t Mode = ContourRangeMode_Count;
  int32_t CommittedMode = ContourRangeMode_Count;
  double MinLevel = 0.0;
  double MaxLevel = 0.0;
  double Delta = 0.0;
  int16_t NumLevels = 0;
};
extern ContourRangeState_s ContourRange;

void LaunchContourLevelsDialog();
void DropContourLevelsDialog();
void UpdateContourLevelsDialog(Boolean_t Force, Boolean_t ListReset);
// Refills the level list; with Position set the list is scrolled so that
// the line before the first level above Value is the first one seen.
void FillContourLevelList(Boolean_t Position, double Value);
void ContourLevelsDialogCallback(int32_t Event);
void ContourLevelsStateListener(StateChange_e Code, ArbParam_t Detail);

// The half width of the range that deletes level V[Index] alone: a hundredth
// of the gap to the nearer neighbour.
double ContourLevelDeleteMargin(const double *V, int32_t Index, int32_t LastIndex);
// Deletes the levels V[First] .. V[Last] (a copy taken before any deletion)
// as one DELETERANGE action.
void DeleteContourLevelRun(int32_t First, int32_t Last, int32_t LastIndex, const double *V);

void UpdateContLevelRangeDialog();
// The OK of the range dialog; FALSE when the levels were refused.
Boolean_t ApplyContourLevelRange();
void ContLevelRangeDialogCallback(int32_t Event);

void AddContourLevelsResources(win::ResourceTable *Table);
void InstallContourLevelsDialogs();
void ResetContourLevelsDialogs();
