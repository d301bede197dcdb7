// The current frame and the axis records of its mode.
#include "engine/frame/FrameCore.h"

// Holds the current frame pointer and looks up one of that frame's axis records by letter and
// number. 3D, 2D and sketch frames share the end of the lookup, where hasZ admits Z for 3D alone;
// XY frames return earlier, after a range check of Number.
Frame_s *CurFrame = nullptr;

AxisDetail_s *GetAxisRecord(char Letter, int32_t Number) {
  if (!CurFrame)
    return nullptr;
  AxisBlock_s *block = nullptr;
  bool hasZ = false;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    block = &CurFrame->ThreeDAxes;
    hasZ = true;
    break;
  case Frame_TwoD:
    block = &CurFrame->TwoDAxes;
    break;
  case Frame_Sketch:
    block = &CurFrame->SketchAxes;
    break;
  case Frame_XY:
    if (Number < 0 || Number >= MaxXYAxes)
      return nullptr;
    if (Letter == 'X')
      return &CurFrame->XYAxes.XDetail[Number];
    if (Letter == 'Y')
      return &CurFrame->XYAxes.YDetail[Number];
    return nullptr;
  default:
    return nullptr;
  }
  if (Letter == 'X')
    return &block->XDetail[0];
  if (Letter == 'Y')
    return &block->YDetail[0];
  if (Letter == 'Z' && hasZ)
    return &block->ZDetail;
  return nullptr;
}

void ResetFrameCore() {
  CurFrame = nullptr;
}
