// The no-flow boundary test: on which side of a straight, infinite boundary
// line a point lies, and its mirror image across the line when it lies on the
// active side. The flow solver builds its image wells with it; the site map
// uses it silently to find the inactive region.
#pragma once

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// Messages sent in MODE 2 when the point lies on the inactive side.
inline constexpr int kMsgVerticalBoundary = 220;
inline constexpr int kMsgHorizontalBoundary = 230;
inline constexpr int kMsgOutsideNoFlowBoundary = 240;

// The mode that logs a failure; every other mode is silent.
inline constexpr int32_t kNoFlowModeLog = 2;

struct NoFlowTestArgs {
  double XORIG = 0; // grid's lower-left corner; only YORIG is used
  double YORIG = 0;
  double XNOA = 0; // end A of the boundary line
  double YNOA = 0;
  double XNOB = 0; // end B
  double YNOB = 0;
  double XINAC = 0; // a point I on the inactive side
  double YINAC = 0;
  double XP = 0; // the point P to test
  double YP = 0;
  double XIMG = 0; // out: P's mirror image, written only when IERR is 0
  double YIMG = 0;
  int32_t IERR = 0; // out: 0 active side (image written), 1 strictly on I's side
  int32_t MODE = 0; // kNoFlowModeLog sends the failure message
};

void NOFLOWTEST(ModelCallbacks &cb, NoFlowTestArgs &a);

} // namespace models
