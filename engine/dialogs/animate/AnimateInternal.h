// What the animation dialogs' controllers share inside this module: the
// dialog numbers, the values each dialog keeps for the engine run, the
// stepping through a stepped animation and the animation run itself.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/gui/DialogRegistry.h"

#include <algorithm>
#include <cstdint>

namespace animate_ctl {

constexpr int32_t BlankNumber = 4, StreamNumber = 5, PlanesNumber = 6, ContNumber = 7,
                  MapsNumber = 8, ZonesNumber = 9;

inline ControlId_t C(int32_t Number, int Control, int Sub = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), static_cast<uint32_t>(Sub),
                       static_cast<uint32_t>(Control));
}

// ---- State records ---------------------------------------------------------------------

struct ZonesState_s {
  int16_t StartZone = -1, EndZone = -1, CurrentZone = -1, ZoneSkipLess1 = 0;
  Boolean_t CreateMovieFile = false, ResetPending = true;
};
struct MapsState_s {
  int16_t StartMap = -1, EndMap = -1, CurrentMap = -1, MapSkipLess1 = 0;
  Boolean_t CreateMovieFile = false, ResetPending = true;
};
struct ContState_s {
  int16_t StartLevel = 0, EndLevel = 0, CurrentLevel = 0, LevelSkipLess1 = 0;
  Boolean_t CreateMovieFile = false, ResetPending = true;
};
struct PlanesState_s {
  int16_t IJOrK = 'I';
  int32_t StartIndex = -1, EndIndex = -1, CurrentIndex = -1, IndexSkip = -1;
  int32_t MaxIndex = 1, MaxI = 1, MaxJ = 1, MaxK = 1;
  Boolean_t CreateMovieFile = false, ResetPending = true;
};
struct BlankState_s {
  // I-Min, J-Min, K-Min, I-Max, J-Max, K-Max of the start and end boxes.
  double Start[6] = {0, 0, 0, 0, 0, 0};
  double End[6] = {0, 0, 0, 0.9, 0.9, 0.9};
  int32_t NumSteps = 10;
  // 32-bit like NumSteps: a 16-bit step would wrap past 32767 steps.
  int32_t CurrentStep = 1;
  Boolean_t CreateMovieFile = false, ResetPending = true;
};
struct StreamState_s {
  int32_t StepsPerCycle = 20, NumCycles = 3;
  Boolean_t CreateMovieFile = false, ResetPending = true;
};

extern ZonesState_s Zones;
extern MapsState_s Maps;
extern ContState_s Cont;
extern PlanesState_s Planes;
extern BlankState_s Blank;
extern StreamState_s Stream;
// A single zone or map step runs: the broadcasts of its action must not
// reset the dialog that made it.
extern Boolean_t StepInProgress;

// ---- The frame -------------------------------------------------------------------------

Boolean_t HasData();
Boolean_t FieldFrame();
Boolean_t ThreeDFrame();
// The data set's zones as a set (a new set the caller frees; NULL without
// data).
Set_pa DataSetZones();

// ---- Stepping --------------------------------------------------------------------------

// A stepped animation's values: start, end, current and the step size.
struct Walk_s {
  int32_t Start, End, Current, Step;
  int32_t Low() const { return std::min(Start, End); }
  int32_t High() const { return std::max(Start, End); }
};

// The current value brought into [start, end] (else the start).
int32_t InRange(const Walk_s &W);
// "+" moves towards the end, "-" back towards the start; FALSE when the
// next value would leave the range.
Boolean_t NextArithmetic(const Walk_s &W, Boolean_t Plus, int32_t *Next);
// Zones step over the members of the data set's zones, so missing zone
// numbers are skipped.
Boolean_t NextZone(const Walk_s &W, Boolean_t Plus, int32_t *Next);

// Each stepped dialog's walk, and the display of its current step with the
// "+" and "-" buttons enabled where a step can go.
Walk_s ZonesWalk();
void ShowZonesStep();
Walk_s MapsWalk();
void ShowMapsStep();
int32_t NumLevels();
Walk_s ContWalk();
void ShowContStep();
Walk_s PlanesWalk();
void ShowPlanesStep();
// The largest I, J and K over the active ordered volume zones (1 without).
void ComputePlaneMaxima();
int32_t MaxOfPlane(int16_t IJOrK);
Boolean_t BlankPairsValid();
void ShowBlankStep();
// One box of a min/max pair set kept within 0..1 and in order.
void ValidateBlankBox(double *Box, double MaxDefault, Boolean_t Reset);

// ---- The run ---------------------------------------------------------------------------

void Relaunch(int32_t Number);
// The planes dialog keeps the IJK page of the plot attributes in step.
void RefreshPlotAttrIJKPage();
// Runs the kind's animation with the current values.
Boolean_t RunAnimation(int32_t Kind, Boolean_t Movie, const char *Name);
// The Animate button: the dialog goes down while the animation runs and
// comes back after it.
void Animate(int32_t Kind, void (*Drop)(), Boolean_t Movie);

} // namespace animate_ctl
