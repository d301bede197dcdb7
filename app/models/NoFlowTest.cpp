// The no-flow boundary test and mirror image. Points are compared with the
// inactive-side point I: a point is on the active side unless it lies
// strictly on I's side of the line. Oblique lines are handled by angles seen
// from a pivot just below the grid, which orders every point above it.
#include "app/models/NoFlowTest.h"

#include <cmath>

namespace models {
namespace {

// Both strictly below the line's coordinate, or both strictly above.
bool strictlySameSide(double p, double i, double line) {
  return (p < line && i < line) || (p > line && i > line);
}

// Direction of (x, y) seen from the pivot, folded into [0, pi).
double foldedAngle(double x, double y, double x0, double y0) {
  if (x == x0)
    return kHalfPi;
  double a = std::atan((y - y0) / (x - x0));
  return a < 0 ? a + kPi : a;
}

// The failure: no image, one message when the caller asked for it.
void rejectPoint(ModelCallbacks &cb, NoFlowTestArgs &a, int message) {
  a.IERR = 1;
  if (a.MODE == kNoFlowModeLog)
    LOGMSGNUM(cb, message);
}

void testObliqueLine(ModelCallbacks &cb, NoFlowTestArgs &a, double x1, double y1, double x2,
                     double y2) {
  const double y0 = a.YORIG - 1;
  const double m = (y1 - y2) / (x1 - x2);
  const double x0 = x2 + (y0 - y2) / m;
  double lineAngle = std::atan((y2 - y1) / (x2 - x1));
  if (lineAngle < 0)
    lineAngle += kPi;
  const double inactiveAngle = foldedAngle(a.XINAC, a.YINAC, x0, y0);
  const double pointAngle = foldedAngle(a.XP, a.YP, x0, y0);
  const bool sameSide = (inactiveAngle > lineAngle && pointAngle > lineAngle) ||
                        (inactiveAngle < lineAngle && pointAngle < lineAngle);
  if (sameSide) {
    rejectPoint(cb, a, kMsgOutsideNoFlowBoundary);
    return;
  }
  const double d = std::hypot(a.XP - x0, a.YP - y0);
  const double angle = lineAngle - (pointAngle - lineAngle);
  a.XIMG = x0 + d * std::cos(angle);
  a.YIMG = y0 + d * std::sin(angle);
}

} // namespace

void NOFLOWTEST(ModelCallbacks &cb, NoFlowTestArgs &a) {
  a.IERR = 0;
  // (x1, y1) is the end with the larger x; B when the ends tie.
  const bool bFirst = a.XNOB >= a.XNOA;
  const double x1 = bFirst ? a.XNOB : a.XNOA, y1 = bFirst ? a.YNOB : a.YNOA;
  const double x2 = bFirst ? a.XNOA : a.XNOB, y2 = bFirst ? a.YNOA : a.YNOB;

  if (x1 == x2) {
    if (strictlySameSide(a.XP, a.XINAC, x2))
      return rejectPoint(cb, a, kMsgVerticalBoundary);
    a.XIMG = x2 - (a.XP - x2);
    a.YIMG = a.YP;
    return;
  }
  if (y1 == y2) {
    if (strictlySameSide(a.YP, a.YINAC, y2))
      return rejectPoint(cb, a, kMsgHorizontalBoundary);
    a.XIMG = a.XP;
    a.YIMG = y2 - (a.YP - y2);
    return;
  }
  testObliqueLine(cb, a, x1, y1, x2, y2);
}

} // namespace models
