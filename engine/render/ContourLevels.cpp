// Contour level sets and flood band floors (see ContourLevels.h).
#include "engine/render/ContourLevels.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/InputSpec.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/NumberFormat.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/ContourLabelList.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include <algorithm>
#include <cmath>

std::vector<double> FloodBandFloors;
int32_t NumFloodBandFloors = 0;
int16_t FloodBandsStartBelowFirstLevel = 0;

namespace {

constexpr int32_t ContourRangeSlot = 5;

std::vector<double> &Levels() {
  return CurFrame->LevelValues;
}

Boolean_t RefuseRange(const char *Message) {
  ReportError(Message);
  return false;
}

int32_t DefaultLevelCount() {
  const Boolean_t volume = CurFrame->FrameMode == Frame_ThreeD && AnyActiveZoneIsVolume(true);
  return volume ? GlobalStyle.FrameSetup.Def3DNumLevels : GlobalStyle.FrameSetup.DefNumLevels;
}

// Appends the floor of the band (Lo, Hi); TRUE when the cut-off maximum
// took the next band's floor.
Boolean_t AppendBandFloor(double Lo, double Hi) {
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  const Boolean_t minInside = cut.Include && Lo < cut.RangeMin && cut.RangeMin < Hi;
  FloodBandFloors.push_back(minInside ? cut.RangeMin : Lo);
  if (cut.Include && Lo < cut.RangeMax && cut.RangeMax < Hi) {
    FloodBandFloors.push_back(cut.RangeMax);
    return true;
  }
  return false;
}

} // namespace

int32_t ContourLevelLimit() {
  return std::clamp<int32_t>(GlobalStyle.Limits.MaxNumContourLevels, 1, INT16_MAX);
}

void GetContourVarRange(double *Min, double *Max) {
  Frame_s *frame = CurFrame;
  if (frame->Marks.ContourVarRangeNeeded ||
      frame->StyleVarMin[ContourRangeSlot] > frame->StyleVarMax[ContourRangeSlot]) {
    UpdateFrameVarRange(frame, ContourRangeSlot, frame->GlobalContour.Var);
    frame->Marks.ContourVarRangeNeeded = false;
  }
  *Min = frame->StyleVarMin[ContourRangeSlot];
  *Max = frame->StyleVarMax[ContourRangeSlot];
}

void NewContourLevels(int32_t Count, Boolean_t UseMin, double Min, Boolean_t UseMax, double Max) {
  if (!CurFrame)
    return;
  int32_t n = Count > 0 ? Count : int32_t(Levels().size());
  if (n <= 0)
    return;
  UpdateFrameVarRange(CurFrame, ContourRangeSlot, CurFrame->GlobalContour.Var);
  CurFrame->Marks.ContourVarRangeNeeded = false;
  const double lo = UseMin ? Min : CurFrame->StyleVarMin[ContourRangeSlot];
  const double hi = UseMax ? Max : CurFrame->StyleVarMax[ContourRangeSlot];
  n = std::min(n, ContourLevelLimit());
  std::vector<double> levels;
  if (n <= 1) {
    levels.push_back((lo + hi) * 0.5);
  } else {
    for (int32_t i = 0; i < n; ++i)
      levels.push_back(lo + (i + 1) * (hi - lo) / (n + 1));
  }
  // A data range too narrow for distinct levels keeps each value once.
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  SetContourLevelValues(std::move(levels));
}

void SetContourLevelValues(std::vector<double> Values) {
  CurFrame->LevelValues = std::move(Values);
  CurFrame->GlobalContour.NumLevels = static_cast<int16_t>(CurFrame->LevelValues.size());
}

int32_t InsertContourLevel(double Value) {
  // One form of 0: -0 and magnitudes below what a text number keeps are
  // the level 0, as a layout reads them back.
  if (std::fabs(Value) < TypedNumberTiny)
    Value = 0.0;
  std::vector<double> &levels = Levels();
  const auto at = std::lower_bound(levels.begin(), levels.end(), Value);
  if (at != levels.end() && *at == Value)
    return -1;
  const int32_t index = int32_t(at - levels.begin());
  levels.insert(at, Value);
  CurFrame->GlobalContour.NumLevels = static_cast<int16_t>(levels.size());
  return index;
}

int32_t ContourLevelDigits() {
  return CurFrame ? DigitsTellingApart(CurFrame->LevelValues, true) : BestFloatDigits;
}

int32_t NearestContourLevel(double Value) {
  if (!CurFrame)
    return 0;
  const std::vector<double> &levels = Levels();
  double best = 1e100;
  int32_t index = 0;
  for (int32_t i = 0; i < int32_t(levels.size()); ++i) {
    if (std::fabs(levels[size_t(i)] - Value) < best) {
      best = std::fabs(levels[size_t(i)] - Value);
      index = i;
    }
  }
  return index;
}

// A delta of 0, or one whose sign does not lead from Min to Max, is refused.
Boolean_t LevelsFromMinMaxDelta(double Min, double Max, double Delta, std::vector<double> *Values) {
  const char *Message = "Invalid value for Min, Max or Delta";
  if (!(Max - Min >= 0) || !(Delta > 0) || (Max - Min) / Delta > ContourLevelLimit())
    return RefuseRange(Message);
  const int32_t count = 1 + int32_t(std::trunc((Max - Min) / Delta * 1.000001));
  Values->clear();
  for (int32_t i = 0; i < count; ++i)
    Values->push_back(Min + Delta * i);
  return true;
}

Boolean_t LevelsFromMinMaxCount(double Min, double Max, int32_t Count,
                                std::vector<double> *Values) {
  if (!(Max - Min >= 0) || Count < 1 || Count > ContourLevelLimit())
    return RefuseRange("Invalid value for Min, Max or NumLevels");
  Values->clear();
  for (int32_t i = 0; i < Count; ++i)
    Values->push_back(Count == 1 ? Min : Min + i * (Max - Min) / (Count - 1));
  return true;
}

Boolean_t LevelsFromMinMaxCountLog(double Min, double Max, int32_t Count,
                                   std::vector<double> *Values) {
  if (!(Max - Min >= 0) || Count < 1 || Count > ContourLevelLimit() || Min <= 0)
    return RefuseRange("Invalid value for Min, Max or NumLevels");
  const double a = std::log10(Min), b = std::log10(Max);
  Values->clear();
  for (int32_t i = 0; i < Count; ++i)
    Values->push_back(Count == 1 ? Min : std::pow(10.0, a + i * (b - a) / (Count - 1)));
  return true;
}

void SetContourVariable(int16_t Var) {
  if (!CurFrame)
    return;
  const int16_t old = CurFrame->GlobalContour.Var;
  CurFrame->GlobalContour.Var = Var;
  // The data set's ranges cover the old contour variable; its values are
  // unchanged, so it needs no saving.
  if (CurFrame->DataSet)
    CurFrame->DataSet->RangesStale = true;
  CurFrame->Marks.ContourVarRangeNeeded = true;
  const int32_t count = old >= 0 ? int32_t(Levels().size()) : DefaultLevelCount();
  NewContourLevels(count, false, 0.0, false, 0.0);
  // A label shows the nearest level of the contour variable at its point;
  // placed for another variable it would mark no line of this one.
  FreeContourLabels(CurFrame);
  GetStyleServices().BroadcastStateChange(StateChange_ContourVarChanged, 0);
}

// The flag is set exactly when the list starts below the first level, so
// list positions minus the flag are band numbers also under a cut-off.
void BuildFloodBandFloors() {
  FloodBandFloors.clear();
  NumFloodBandFloors = 0;
  FloodBandsStartBelowFirstLevel = 0;
  if (!CurFrame || CurFrame->LevelValues.empty())
    return;
  const std::vector<double> &levels = Levels();
  const int32_t n = int32_t(levels.size());
  double vMin, vMax;
  GetContourVarRange(&vMin, &vMax);
  for (int32_t i = -1; i < n; ++i) {
    double lo, hi;
    if (i == -1) {
      if (!(vMin < levels[0]))
        continue;
      lo = vMin, hi = levels[0];
      FloodBandsStartBelowFirstLevel = 1;
    } else if (i == n - 1) {
      if (!(vMax > levels[size_t(n - 1)]))
        continue;
      lo = levels[size_t(n - 1)], hi = vMax;
    } else {
      lo = levels[size_t(i)], hi = levels[size_t(i + 1)];
    }
    if (AppendBandFloor(lo, hi))
      ++i;
  }
  NumFloodBandFloors = int32_t(FloodBandFloors.size());
}

void ResetContourLevels() {
  FloodBandFloors.clear();
  NumFloodBandFloors = 0;
  FloodBandsStartBelowFirstLevel = 0;
}
