// The percent-done dialog as long operations see it: opened with a label,
// with or without its scale, and a Cancel button that sets the caller's
// flag; moved, relabelled and closed. The window framework installs the
// dialog; until it does, a recording stand-in keeps what was asked of it
// and can press Cancel after a given number of polls, so tests can stop a
// long operation at a chosen point.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The dialog the percent-done dialog opens over.
enum PercentDoneOwner_e : int32_t {
  PercentDoneOwner_MainWindow = 0,
  PercentDoneOwner_SpecifyEquations = 1,
  PercentDoneOwner_Smooth = 2,
  PercentDoneOwner_ExtractStreamtraces = 3,
  PercentDoneOwner_ExtractSlice = 4,
  PercentDoneOwner_ExtractIsoSurfaces = 5,
  PercentDoneOwner_Triangulate = 6,
  PercentDoneOwner_LinearInterpolation = 7,
  PercentDoneOwner_InverseDistance = 8,
  PercentDoneOwner_Kriging = 9,
  PercentDoneOwner_ExtractFEBoundary = 10,
  PercentDoneOwner_ExtractDataPoints = 11,
};

struct PercentDoneServices_s {
  // Clears *CancelFlag and opens the dialog; Cancel sets *CancelFlag.
  std::function<void(Boolean_t *CancelFlag, PercentDoneOwner_e Owner, const char *Label,
                     Boolean_t ShowScale)>
      Launch;
  // Moves the scale when Percent changed and lets pending input through.
  std::function<void(int32_t Percent)> Check;
  // A new label; shows or hides the scale and resets it to 0.
  std::function<void(const char *Label, Boolean_t ShowScale)> SetStatus;
  std::function<void()> Drop;
  // Lets pending input reach the dialog; TRUE when its Cancel was pressed.
  std::function<Boolean_t()> Poll;
};

// Installs Services (empty members get the stand-ins); returns the old set.
PercentDoneServices_s InstallPercentDoneServices(PercentDoneServices_s Services);

void LaunchPercentDone(Boolean_t *CancelFlag, PercentDoneOwner_e Owner, const char *Label,
                       Boolean_t ShowScale);
void CheckPercentDone(int32_t Percent);
void SetPercentDoneStatus(const char *Label, Boolean_t ShowScale);
void DropPercentDone();
Boolean_t PollPercentDone();

// What the stand-in was asked: every label (from Launch and SetStatus) with
// its scale flag, the percentages it was moved to, and how often it opened
// and closed.
struct PercentDoneRecord_s {
  std::vector<std::string> Labels;
  std::vector<Boolean_t> ShowScale;
  std::vector<int32_t> Percents;
  std::vector<PercentDoneOwner_e> Owners;
  int32_t Launches = 0;
  int32_t Drops = 0;
  int32_t Polls = 0;
  // Cancel is pressed at this poll of an open dialog (1 = the first);
  // 0 never.
  int32_t CancelAtPoll = 0;
};
PercentDoneRecord_s &PercentDoneStandInRecord();
// The stand-ins back and their record cleared (tests).
void ResetPercentDone();
