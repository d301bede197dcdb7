// Axis iteration and XY axis placement (see AxisIteration.h).
#include "engine/frame/AxisIteration.h"

#include "engine/frame/Transform.h"

#include <cmath>
#include <vector>

PreciseGrid_s *GetCurrentPreciseGrid() {
  // Having no current frame is handled like an empty frame and ends in the default case.
  switch (CurFrame ? CurFrame->FrameMode : Frame_Empty) {
  case Frame_TwoD:
    return &CurFrame->TwoDAxes.PreciseGrid;
  case Frame_XY:
    return &CurFrame->XYAxes.PreciseGrid;
  case Frame_Sketch:
    return &CurFrame->SketchAxes.PreciseGrid;
  default:
    return nullptr;
  }
}

namespace {

// One step of the order, without the hidden-axis test.
Boolean_t StepAxis(char *Letter, int32_t *Number, Boolean_t Descending, Boolean_t ActiveOnly) {
  const FrameMode_e Mode = CurFrame->FrameMode;
  // Outside XY mode the letter alone is the cursor, and Descending and ActiveOnly have no effect.
  // In 2D the step after Y sets Z and returns FALSE, so a new walk must set the letter to -1
  // again.
  if (Mode != Frame_XY) {
    *Letter = *Letter == -1 ? 'X' : static_cast<char>(*Letter + 1);
    *Number = 0;
    return *Letter <= (Mode == Frame_ThreeD ? 'Z' : 'Y');
  }
  // XY: positions 0..9 are X0..X4, Y0..Y4.
  int32_t Position;
  // Ascending from Y1 the position is 5 + 1 + 1 = 7, which is Y2; descending from Y0 it is 5 + 0 -
  // 1 = 4, which is X4.
  if (*Letter == -1)
    Position = Descending ? 2 * MaxXYAxes - 1 : 0;
  else
    Position = (*Letter == 'Y' ? MaxXYAxes : 0) + *Number + (Descending ? -1 : 1);
  for (; Position >= 0 && Position < 2 * MaxXYAxes; Position += Descending ? -1 : 1) {
    char L = Position < MaxXYAxes ? 'X' : 'Y';
    int32_t N = Position % MaxXYAxes;
    Boolean_t Used = ActiveOnly ? XYMapAxisIsActive(L, N, nullptr) : XYMapUsesAxis(L, N);
    if (Used) {
      *Letter = L;
      *Number = N;
      return true;
    }
  }
  return false;
}

} // namespace

Boolean_t NextActiveAxis(char *Letter, int32_t *Number, Boolean_t Descending, Boolean_t SkipHidden,
                         Boolean_t ActiveOnly) {
  if (!CurFrame || CurFrame->FrameMode == Frame_Empty)
    return false;
  // Letter and Number are both result and cursor, so a hidden axis is passed over by simply
  // stepping again from it.
  while (StepAxis(Letter, Number, Descending, ActiveOnly)) {
    const AxisDetail_s *Axis = GetAxisRecord(*Letter, *Number);
    if (Axis && (!SkipHidden || Axis->ShowAxis))
      return true;
  }
  return false;
}

namespace {

Boolean_t PlaceIsFree(char Letter, int32_t Number, double Place) {
  const AxisDetail_s *Axes = Letter == 'X' ? CurFrame->XYAxes.XDetail : CurFrame->XYAxes.YDetail;
  for (int32_t N = 0; N < MaxXYAxes; N++) {
    // The axis being placed does not block itself, nor do hidden axes or those no active map uses.
    if (N == Number || !Axes[N].ShowAxis || !XYMapAxisIsActive(Letter, N, nullptr))
      continue;
    if (std::fabs(Axes[N].AxisPosition - Place) < 0.001)
      return false;
  }
  return true;
}

} // namespace

Boolean_t FindFreeXYAxisPosition(char Letter, int32_t Number) {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY || Number < 0 || Number >= MaxXYAxes ||
      (Letter != 'X' && Letter != 'Y'))
    return false;
  const GridArea_s &Area = CurFrame->XYAxes.GridArea;
  AxisDetail_s &Axis =
      Letter == 'X' ? CurFrame->XYAxes.XDetail[Number] : CurFrame->XYAxes.YDetail[Number];
  // An X axis is placed by its height in the frame, so its bounds are the area's Y edges, and the
  // reverse for a Y axis.
  const double Lo = Letter == 'X' ? Area.Y1 : Area.X1;
  const double Hi = Letter == 'X' ? Area.Y2 : Area.X2;
  // The order is the preference: an axis whose present place is free does not move.
  std::vector<double> Candidates = {Axis.AxisPosition, Lo, Hi};
  // Hardly any room is left beyond the high edge. With Lo 0.12 the places are 0.03, 0.06 and 0.09,
  // below the area; with Lo 0.02 and Hi 0.98 they are 0.24, 0.48 and 0.72.
  if (Hi >= 0.95) {
    const double Base = Lo > 0.05 ? Lo : Hi - Lo;
    for (double F : {0.25, 0.5, 0.75})
      Candidates.push_back(F * Base);
  } else {
    // With Hi 0.8 the gap is 0.2 and the places are 0.85, 0.9 and 0.95.
    const double Gap = 1.0 - Hi;
    for (double F : {0.25, 0.5, 0.75})
      Candidates.push_back(Hi + F * Gap);
  }
  for (double Place : Candidates)
    if (PlaceIsFree(Letter, Number, Place)) {
      Axis.AxisPosition = Place;
      return true;
    }
  return false;
}
