// The range check of axes and views (see ViewRangeCheck.h).
#include "engine/view/ViewRangeCheck.h"

#include "engine/frame/FrameStack.h"
#include "engine/frame/Transform.h"
#include "engine/style/StyleCommandSupport.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// COORDSCALE = LOG.
constexpr int32_t LogCoordScale = 1;

} // namespace

Boolean_t IsDrawableAxisRange(double Min, double Max, int32_t CoordScale) {
  if (!std::isfinite(Min) || !std::isfinite(Max) || std::fabs(Min) > 1e150 ||
      std::fabs(Max) > 1e150 || !(Min < Max))
    return false;
  return CoordScale != LogCoordScale || (Min > 0 && std::log10(Min) < std::log10(Max));
}

Boolean_t IsAxisRangeValid(double DataLength, double NewMin, double NewMax, int32_t CoordScale) {
  if (!IsDrawableAxisRange(NewMin, NewMax, 0))
    return false;
  double length = NewMax - NewMin;
  double g = DataLength != 0 ? length / DataLength : length;
  if (CoordScale == LogCoordScale)
    return g >= 1e-100 && g <= 1e100;
  double biggest = std::max(std::fabs(NewMin), std::fabs(NewMax));
  return g >= 5e-14 && g <= 5e14 && length / biggest >= 1e-14;
}

Boolean_t AxisRangeAcceptable(const AxisDetail_s &Axis, double Min, double Max) {
  if (ReadingRestrictedFile())
    return IsDrawableAxisRange(Min, Max, Axis.CoordScale);
  const double data = Axis.DataMax > Axis.DataMin ? Axis.DataMax - Axis.DataMin : Max - Min;
  return IsAxisRangeValid(data, Min, Max, Axis.CoordScale) &&
         IsDrawableAxisRange(Min, Max, Axis.CoordScale);
}

namespace {

// The eye window of a 3D frame on one direction, against the eye-space
// extent of the data on it (its own width before there is one).
Boolean_t EyeRangeAcceptable(double Min, double Max, double DataMin, double DataMax) {
  if (ReadingRestrictedFile())
    return IsDrawableAxisRange(Min, Max, 0);
  return IsAxisRangeValid(DataMax > DataMin ? DataMax - DataMin : Max - Min, Min, Max, 0);
}

AxisBlock_s Frame_s::*const ViewBlocks[] = {&Frame_s::ThreeDAxes, &Frame_s::TwoDAxes,
                                            &Frame_s::XYAxes, &Frame_s::SketchAxes};
constexpr int NumViewBlocks = 4;

// The axis details of a block: the X axes, the Y axes, the Z axis.
constexpr int NumBlockDetails = 2 * MaxXYAxes + 1;
std::array<AxisDetail_s *, NumBlockDetails> Details(AxisBlock_s &Block) {
  std::array<AxisDetail_s *, NumBlockDetails> details{};
  for (int n = 0; n < MaxXYAxes; n++) {
    details[n] = &Block.XDetail[n];
    details[MaxXYAxes + n] = &Block.YDetail[n];
  }
  details[2 * MaxXYAxes] = &Block.ZDetail;
  return details;
}

} // namespace

struct CheckedViewChange::Saved_s {
  Frame_s *Frame = nullptr;
  AxisBlock_s Blocks[NumViewBlocks];
  GlobalThreeD_s ThreeD;
  XYView XYStack[ViewStackSize];
  TwoDView TwoDStack[ViewStackSize];
  SketchView SketchStack[ViewStackSize];
  ThreeDView ThreeDStack[ViewStackSize];
};

CheckedViewChange::CheckedViewChange() {
  if (!CurFrame)
    return;
  Saved = std::make_unique<Saved_s>();
  Frame_s &f = *CurFrame;
  Saved->Frame = &f;
  for (int i = 0; i < NumViewBlocks; i++)
    Saved->Blocks[i] = f.*ViewBlocks[i];
  Saved->ThreeD = f.GlobalThreeD;
  std::copy(f.XYViewStack, f.XYViewStack + ViewStackSize, Saved->XYStack);
  std::copy(f.TwoDViewStack, f.TwoDViewStack + ViewStackSize, Saved->TwoDStack);
  std::copy(f.SketchViewStack, f.SketchViewStack + ViewStackSize, Saved->SketchStack);
  std::copy(f.ThreeDViewStack, f.ThreeDViewStack + ViewStackSize, Saved->ThreeDStack);
}

CheckedViewChange::~CheckedViewChange() = default;

Boolean_t CheckedViewChange::Keep() {
  if (!Saved || Saved->Frame != CurFrame)
    return true;
  Frame_s &f = *CurFrame;
  Boolean_t valid = true;
  for (int i = 0; i < NumViewBlocks; i++) {
    const auto now = Details(f.*ViewBlocks[i]), before = Details(Saved->Blocks[i]);
    for (int n = 0; n < NumBlockDetails; n++) {
      const AxisDetail_s &d = *now[n];
      if (d.RangeMin != before[n]->RangeMin || d.RangeMax != before[n]->RangeMax)
        valid = valid && AxisRangeAcceptable(d, d.RangeMin, d.RangeMax);
    }
  }
  const GlobalThreeD_s &g = f.GlobalThreeD, &old = Saved->ThreeD;
  if (g.TransformMin.X != old.TransformMin.X || g.TransformMax.X != old.TransformMax.X)
    valid = valid && EyeRangeAcceptable(g.TransformMin.X, g.TransformMax.X, f.ThreeDDataMin.X,
                                        f.ThreeDDataMax.X);
  if (g.TransformMin.Y != old.TransformMin.Y || g.TransformMax.Y != old.TransformMax.Y)
    valid = valid && EyeRangeAcceptable(g.TransformMin.Y, g.TransformMax.Y, f.ThreeDDataMin.Y,
                                        f.ThreeDDataMax.Y);
  if (valid)
    return true;
  // Back as it was; the data ranges found meanwhile stay.
  for (int i = 0; i < NumViewBlocks; i++) {
    const auto now = Details(f.*ViewBlocks[i]), before = Details(Saved->Blocks[i]);
    for (int n = 0; n < NumBlockDetails; n++) {
      before[n]->DataMin = now[n]->DataMin;
      before[n]->DataMax = now[n]->DataMax;
    }
    f.*ViewBlocks[i] = Saved->Blocks[i];
  }
  f.GlobalThreeD = Saved->ThreeD;
  std::copy(Saved->XYStack, Saved->XYStack + ViewStackSize, f.XYViewStack);
  std::copy(Saved->TwoDStack, Saved->TwoDStack + ViewStackSize, f.TwoDViewStack);
  std::copy(Saved->SketchStack, Saved->SketchStack + ViewStackSize, f.SketchViewStack);
  std::copy(Saved->ThreeDStack, Saved->ThreeDStack + ViewStackSize, f.ThreeDViewStack);
  SetupFrameTransform();
  return false;
}

