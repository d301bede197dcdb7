// The contour level actions (see ContourLevelActions.h).
#include "engine/render/ContourLevelActions.h"

#include "engine/base/ErrorReport.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/render/ContourDraw.h"
#include "engine/settings/StyleServices.h"

#include <vector>

namespace {

// Runs once per completed action, also when a delete found nothing to remove; a refused ADD or NEW
// returns before reaching it.
void AfterLevelAction(Boolean_t Interactive) {
  GetStyleServices().BroadcastStateChange(StateChange_ContourLevels, 0);
  if (Interactive)
    FlushRegionToScreen(false, false);
}

// Interactive changes of fewer levels than this show them at once; more
// wait for the redraw.
constexpr int32_t MaxLevelsShownAtOnce = 10;

// ADD and NEW: the total is checked before anything is allocated.
Boolean_t AddLevels(Boolean_t Replace, int32_t Count, const double *Values, Boolean_t Interactive) {
  if (Count < 1 || !Values)
    return false;
  // The sum is taken in 64 bits so a huge Count cannot wrap past the limit. With a limit of 50 and
  // 45 levels present, adding 10 gives 55 and is refused, while NEW with 10 counts from 0 and
  // passes. Duplicates in Values count too, although insertion drops them.
  const int64_t current = Replace ? 0 : int64_t(CurFrame->LevelValues.size());
  if (current + Count > ContourLevelLimit())
    return false;
  std::vector<double> kept = Replace ? std::vector<double>{} : CurFrame->LevelValues;
  kept.reserve(size_t(current + Count));
  SetContourLevelValues(std::move(kept));
  const Boolean_t show = Interactive && Count < MaxLevelsShownAtOnce;
  for (int32_t i = 0; i < Count; ++i) {
    // Insertion keeps the list ascending, so Values may come unsorted; -1 marks a value already
    // listed, which needs no drawing.
    const int32_t index = InsertContourLevel(Values[i]);
    if (show && index >= 0)
      DrawSingleLevelLines(index, false, 0, false);
  }
  return true;
}

void DeleteLevels(int32_t First, int32_t Last, Boolean_t Interactive) {
  if (First > Last)
    return;
  // Lines are erased while the levels are still listed, since the drawing call identifies them by
  // index.
  if (Interactive && Last - First < MaxLevelsShownAtOnce)
    for (int32_t i = First; i <= Last; ++i)
      DrawSingleLevelLines(i, true, 0, false);
  std::vector<double> levels = CurFrame->LevelValues;
  levels.erase(levels.begin() + First, levels.begin() + Last + 1);
  SetContourLevelValues(std::move(levels));
}

// Relies on ascending levels. For levels 1, 2, 3 and the range 1.2 to 1.8, first is 1 and last is
// 0, so DeleteLevels returns without a change.
void DeleteRange(double Min, double Max, Boolean_t Interactive) {
  const std::vector<double> &levels = CurFrame->LevelValues;
  int32_t first = int32_t(levels.size()), last = -1;
  for (int32_t i = 0; i < int32_t(levels.size()); ++i) {
    if (levels[size_t(i)] >= Min && first == int32_t(levels.size()))
      first = i;
    if (levels[size_t(i)] <= Max)
      last = i;
  }
  DeleteLevels(first, last, Interactive);
}

} // namespace

Boolean_t ChangeContourLevels(ContourLevelAction_e Action, double Value1, double Value2,
                              int32_t Count, const double *Values, Boolean_t Interactive) {
  if (!CurFrame)
    return false;
  switch (Action) {
  case ContourLevel_Add:
  case ContourLevel_New:
    if (!AddLevels(Action == ContourLevel_New, Count, Values, Interactive))
      return false;
    break;
  case ContourLevel_Reset:
    NewContourLevels(Count, false, 0.0, false, 0.0);
    break;
  case ContourLevel_DeleteNearest:
  case ContourLevel_DeleteRange:
    // NearestContourLevel returns 0 for an empty list, and erasing that index would run past the
    // end.
    if (CurFrame->LevelValues.empty()) {
      ReportError("No contour levels to delete");
    } else if (Action == ContourLevel_DeleteNearest) {
      const int32_t nearest = NearestContourLevel(Value1);
      DeleteLevels(nearest, nearest, Interactive);
    } else {
      DeleteRange(Value1, Value2, Interactive);
    }
    break;
  }
  AfterLevelAction(Interactive);
  return true;
}
