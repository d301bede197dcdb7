// The values the animation dialogs keep for the engine run and the stepping
// through a stepped animation: each dialog's walk and its current-step box.
#include "engine/dialogs/animate/AnimateInternal.h"

#include "engine/data/DataSet.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"

#include <algorithm>
#include <cstdio>

namespace animate_ctl {

ZonesState_s Zones;
MapsState_s Maps;
ContState_s Cont;
PlanesState_s Planes;
BlankState_s Blank;
StreamState_s Stream;
Boolean_t StepInProgress = false;

namespace {

// The step boxes: the label, the box and the event codes of "+" and "-".
struct StepBox_s {
  int32_t Number;
  int Label, Box;
};
constexpr StepBox_s ZonesBox{ZonesNumber, 217, 218}, MapsBox{MapsNumber, 202, 203},
    ContBox{ContNumber, 187, 188}, PlanesBox{PlanesNumber, 172, 173},
    BlankBox{BlankNumber, 142, 143};

void ShowStep(const StepBox_s &Box, int32_t Shown, Boolean_t Forward, Boolean_t Backward) {
  char text[24];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(Shown));
  DlgLabelSetString(C(Box.Number, Box.Label), text);
  DlgSetSensitivity(C(Box.Number, Box.Box, 1), Forward);
  DlgSetSensitivity(C(Box.Number, Box.Box, 2), Backward);
}

} // namespace

Boolean_t HasData() {
  return CurFrame && CurFrame->DataSet;
}

Boolean_t FieldFrame() {
  return CurFrame && (CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD);
}

Boolean_t ThreeDFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

// The data set's zones as a set (a new set the caller frees; NULL without
// data).
Set_pa DataSetZones() {
  if (!HasData())
    return nullptr;
  Set_pa zones = AllocSet(false);
  if (!zones)
    return nullptr;
  for (int32_t z = 0; z < CurFrame->DataSet->NumZones; z++)
    if (IsZoneEnabled(CurFrame->DataSet, z))
      AddToSet(zones, z, false);
  return zones;
}

// The current value brought into [start, end] (else the start).
int32_t InRange(const Walk_s &W) {
  return W.Current < W.Low() || W.Current > W.High() ? W.Start : W.Current;
}

// "+" moves towards the end, "-" back towards the start; FALSE when the
// next value would leave the range.
Boolean_t NextArithmetic(const Walk_s &W, Boolean_t Plus, int32_t *Next) {
  const Boolean_t add = (W.End >= W.Start) == Plus;
  const int64_t next = int64_t(W.Current) + (add ? W.Step : -W.Step);
  if (next < W.Low() || next > W.High())
    return false;
  *Next = static_cast<int32_t>(next);
  return true;
}

// Zones step over the members of the data set's zones, so missing zone
// numbers are skipped.
Boolean_t NextZone(const Walk_s &W, Boolean_t Plus, int32_t *Next) {
  Set_pa zones = DataSetZones();
  if (!zones)
    return false;
  const Boolean_t forward = (W.End >= W.Start) == Plus;
  int32_t at = W.Current;
  for (int32_t i = 0; i < W.Step && at != BAD_SET_VALUE; i++)
    at = forward ? GetNextMember(zones, at) : GetPrevMember(zones, at);
  DeallocSet(&zones);
  if (at == BAD_SET_VALUE || at < W.Low() || at > W.High())
    return false;
  *Next = at;
  return true;
}

// ---- Zones -------------------------------------------------------------------------------

Walk_s ZonesWalk() {
  return {Zones.StartZone, Zones.EndZone, Zones.CurrentZone, Zones.ZoneSkipLess1 + 1};
}

void ShowZonesStep() {
  Zones.CurrentZone = static_cast<int16_t>(InRange(ZonesWalk()));
  int32_t next;
  ShowStep(ZonesBox, Zones.CurrentZone + 1, NextZone(ZonesWalk(), true, &next),
           NextZone(ZonesWalk(), false, &next));
}

// ---- XY-mappings -----------------------------------------------------------------------

Walk_s MapsWalk() {
  return {Maps.StartMap, Maps.EndMap, Maps.CurrentMap, Maps.MapSkipLess1 + 1};
}

void ShowMapsStep() {
  Maps.CurrentMap = static_cast<int16_t>(InRange(MapsWalk()));
  int32_t next;
  ShowStep(MapsBox, Maps.CurrentMap + 1, NextArithmetic(MapsWalk(), true, &next),
           NextArithmetic(MapsWalk(), false, &next));
}

// ---- Contour levels --------------------------------------------------------------------

int32_t NumLevels() {
  return CurFrame ? CurFrame->GlobalContour.NumLevels : 0;
}

Walk_s ContWalk() {
  return {Cont.StartLevel, Cont.EndLevel, Cont.CurrentLevel, Cont.LevelSkipLess1 + 1};
}

void ShowContStep() {
  Cont.CurrentLevel = static_cast<int16_t>(InRange(ContWalk()));
  int32_t next;
  ShowStep(ContBox, Cont.CurrentLevel + 1, NextArithmetic(ContWalk(), true, &next),
           NextArithmetic(ContWalk(), false, &next));
}

// ---- IJK-planes ----------------------------------------------------------------------

Walk_s PlanesWalk() {
  return {Planes.StartIndex, Planes.EndIndex, Planes.CurrentIndex, Planes.IndexSkip};
}

void ShowPlanesStep() {
  Planes.CurrentIndex = InRange(PlanesWalk());
  int32_t next;
  ShowStep(PlanesBox, Planes.CurrentIndex, NextArithmetic(PlanesWalk(), true, &next),
           NextArithmetic(PlanesWalk(), false, &next));
}

// The largest I, J and K over the active ordered volume zones (1 without).
void ComputePlaneMaxima() {
  Planes.MaxI = Planes.MaxJ = Planes.MaxK = 1;
  if (!HasData() || !CurFrame->ActiveFieldZones)
    return;
  const DataSet_s *data = CurFrame->DataSet;
  for (int32_t z = GetNextMember(CurFrame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(CurFrame->ActiveFieldZones, z)) {
    if (!IsZoneEnabled(data, z))
      continue;
    const ZoneSpec_t &spec = data->Zones[static_cast<size_t>(z)];
    if (spec.Type != ZoneType_Ordered || spec.IMax <= 1 || spec.JMax <= 1 || spec.KMax <= 1)
      continue;
    Planes.MaxI = std::max(Planes.MaxI, spec.IMax);
    Planes.MaxJ = std::max(Planes.MaxJ, spec.JMax);
    Planes.MaxK = std::max(Planes.MaxK, spec.KMax);
  }
}

int32_t MaxOfPlane(int16_t IJOrK) {
  return IJOrK == 'J' ? Planes.MaxJ : IJOrK == 'K' ? Planes.MaxK : Planes.MaxI;
}

// ---- IJK-blanking -------------------------------------------------------------------

Boolean_t BlankPairsValid() {
  for (const double *box : {Blank.Start, Blank.End})
    for (int i = 0; i < 3; i++)
      if (box[i] < 0 || box[i + 3] > 1 || box[i] > box[i + 3])
        return false;
  return true;
}

void ShowBlankStep() {
  if (Blank.CurrentStep < 1 || Blank.CurrentStep > Blank.NumSteps)
    Blank.CurrentStep = 1;
  ShowStep(BlankBox, Blank.CurrentStep, Blank.CurrentStep<Blank.NumSteps, Blank.CurrentStep> 1);
}

// One box of a min/max pair set kept within 0..1 and in order.
void ValidateBlankBox(double *Box, double MaxDefault, Boolean_t Reset) {
  for (int i = 0; i < 3; i++) {
    double &min = Box[i], &max = Box[i + 3];
    min = std::max(min, 0.0);
    max = std::min(max, 1.0);
    if (Reset || min > max) {
      min = 0;
      max = MaxDefault;
    }
  }
}

} // namespace animate_ctl
