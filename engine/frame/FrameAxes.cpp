// The grid area of the current frame's mode (see FrameAxes.h).
#include "engine/frame/FrameAxes.h"

#include "engine/base/ErrorReport.h"

// Picks the grid area stored inside the current frame by its mode; a NULL CurFrame counts as an
// empty frame, so both end in the error report.
GridArea_s *GetCurrentGridArea() {
  switch (CurFrame ? CurFrame->FrameMode : Frame_Empty) {
  case Frame_ThreeD:
    return &CurFrame->ThreeDAxes.GridArea;
  case Frame_TwoD:
    return &CurFrame->TwoDAxes.GridArea;
  case Frame_XY:
    return &CurFrame->XYAxes.GridArea;
  case Frame_Sketch:
    return &CurFrame->SketchAxes.GridArea;
  default:
    ReportError("Internal Err: Bad call to GetCurrentGridArea()");
    return nullptr;
  }
}
