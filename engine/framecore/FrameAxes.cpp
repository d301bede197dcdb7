// The grid area of the current frame's mode and the role variables (see
// FrameAxes.h).
#include "engine/framecore/FrameAxes.h"

// Looks up records that depend on a frame's mode: the grid area is found through CurFrame, while
// the role variables come from whichever frame the caller passes.
GridArea_s *GetCurrentGridArea() {
  return GetModeGridArea(CurFrame);
}

std::optional<int32_t> FieldRoleVariable(const Frame_s *Frame, char Letter) {
  // Modes other than 3D, XY and sketch included, read the 2D records here.
  const bool threeD = Frame->FrameMode == Frame_ThreeD;
  const GlobalVector_s &vector = threeD ? Frame->GlobalThreeDVector : Frame->GlobalTwoDVector;
  switch (Letter) {
  case 'X':
    return threeD ? Frame->ThreeDAxis.XVar : Frame->TwoDAxis.XVar;
  case 'Y':
    return threeD ? Frame->ThreeDAxis.YVar : Frame->TwoDAxis.YVar;
  case 'Z':
    // int16_t and nullopt share no common type, so the conditional needs the explicit optional.
    return threeD ? std::optional<int32_t>(Frame->ThreeDAxis.ZVar) : std::nullopt;
  case 'U':
    return vector.UVar;
  case 'V':
    return vector.VVar;
  case 'W':
    return threeD ? std::optional<int32_t>(vector.WVar) : std::nullopt;
  case 'C':
    return Frame->GlobalContour.Var;
  case 'S':
    return Frame->GlobalScatter.Var;
  default:
    return std::nullopt;
  }
}
