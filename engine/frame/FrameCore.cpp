// The current frame.
#include "engine/frame/FrameCore.h"

Frame_s *CurFrame = nullptr;

void ResetFrameCore() {
  CurFrame = nullptr;
}
