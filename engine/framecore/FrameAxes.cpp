// The grid area of the current frame's mode (see FrameAxes.h).
#include "engine/framecore/FrameAxes.h"

GridArea_s *GetCurrentGridArea() {
  return GetModeGridArea(CurFrame);
}
