// Zoom rectangle checks and scrolling of the zoomed window.
#include "app/edit/ZoomScroll.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Decides whether a zoom box can be used and moves the zoomed window along its axes. The box check
// turns the logical corners into world coordinates, rounds them to the ranges the view would use
// and tests those ranges and the resulting scale. Scrolling works on the document's view extent,
// where slot 0 holds the full view and slot 2 the current window, and rebuilds the map's mapping
// after a move. The shown and applied thumb positions in EditState link one scroll message to the
// next.
ZoomBoxCheck checkZoomBox(ProjectState &Doc, int32_t Mode, ZoomMarks &Marks,
                          const int32_t (&Drill)[4]) {
  int32_t X1, Y1, X2, Y2;
  if (Mode == ModeZoom) {
    // Sorting the corners makes the box independent of the drag direction: X1 is the smaller x, Y1
    // the larger y.
    X1 = std::min(Marks.anchorX, Marks.cornerX), X2 = std::max(Marks.anchorX, Marks.cornerX);
    Y1 = std::max(Marks.anchorY, Marks.cornerY), Y2 = std::min(Marks.anchorY, Marks.cornerY);
  } else {
    X1 = Drill[0], Y1 = Drill[1], X2 = Drill[2], Y2 = Drill[3];
  }
  if (std::abs(X2 - X1) < 10 || std::abs(Y1 - Y2) < 10) {
    afx::AfxMessageBox(
        "Zoom box too small.  Zoom request ignored.\r\n\r\nIn order to zoom properly, click and "
        "hold down the mouse left button at the first point.\r\nMove to the second location "
        "WHILE HOLDING DOWN THE LEFT MOUSE BUTTON\r\nand then release the mouse button.");
    return ZoomBoxCheck::TooSmall;
  }
  // The marks are replaced here, before the remaining checks, so they hold the ordered corners
  // even when the request is refused further down.
  Marks = {X1, Y1, X2, Y2};
  // Minimum and maximum are taken again because the corners from Drill are used in whatever order
  // they came.
  const double WX0 = logicalToWorld(Doc, std::min(X1, X2), 0);
  const double WX1 = logicalToWorld(Doc, std::max(X1, X2), 0);
  const double WY0 = logicalToWorld(Doc, std::min(Y1, Y2), 1);
  const double WY1 = logicalToWorld(Doc, std::max(Y1, Y2), 1);
  // The limits below apply to the rounded ranges, not to the raw box, since those ranges also set
  // the scale.
  const NiceRange RX = computeNiceRange(WX0, WX1), RY = computeNiceRange(WY0, WY1);
  const char *Unit = Doc.m_lengthLabel.c_str();
  if (std::fabs(RX.end - RX.start) < 1) {
    afx::AfxMessageBox(formatMessage("Zooming to horizontal full scale value = %g %s\r\nMinimum "
                                     "allowed is 1 %s\r\n\r\nZoom request ignored.",
                                     std::fabs(RX.end - RX.start), Unit, Unit));
    return ZoomBoxCheck::SpanTooSmall;
  }
  if (std::fabs(RY.end - RY.start) < 1) {
    afx::AfxMessageBox(formatMessage("Zooming to vertical full scale value = %g %s\r\nMinimum "
                                     "allowed is 1 %s\r\n\r\nZoom request ignored.",
                                     std::fabs(RY.end - RY.start), Unit, Unit));
    return ZoomBoxCheck::SpanTooSmall;
  }
  double SX = 0, OX = 0, SY = 0, OY = 0;
  computeWorldToLogicalScale(Doc, RX.start, RX.end, RY.start, RY.end, SX, OX, SY, OY);
  // The whole grid must stay within 32760 logical units at the new scale, not just the part inside
  // the box. With a scale of 40 and no offset, a grid edge at 1000 maps to 40000 and the zoom is
  // refused.
  for (double V : {Doc.m_gridStartX * SX + OX, Doc.m_gridStopX * SX + OX,
                   Doc.m_gridStartY * SY + OY, Doc.m_gridStopY * SY + OY})
    if (std::fabs(std::trunc(V)) > 32760) {
      afx::AfxMessageBox("Zoom maximum exceeded: Request ignored.\r\n\r\nChoose a LARGER zoom "
                         "rectangle area");
      return ZoomBoxCheck::TooDeep;
    }
  return ZoomBoxCheck::Accepted;
}

void setZoomScrollPositions(const ProjectState &Doc, EditState &S) {
  const auto &E = Doc.m_viewExtent;
  const double Wc = E[1][2] - E[0][2], Wf = E[1][0] - E[0][0];
  const double Hc = E[3][2] - E[2][2], Hf = E[3][0] - E[2][0];
  // The thumb runs from -100 to 100. A full view of 0 to 1000 with a window of 200 to 400 leaves
  // 800 to scroll: 200 * 200 / 800 - 100 = -50. Shown and applied start equal, so the next thumb
  // motion is measured from here.
  S.hScrollShown = S.hScrollApplied =
      Wf - Wc > 0 ? static_cast<int32_t>(200 * (E[0][2] - E[0][0]) / (Wf - Wc)) - 100 : 0;
  // The sign is reversed because the top of the bar stands for high y; the same numbers give 50.
  S.vScrollShown = S.vScrollApplied =
      Hf - Hc > 0 ? 100 - static_cast<int32_t>(200 * (E[2][2] - E[2][0]) / (Hf - Hc)) : 0;
}

namespace {

// One axis of the window: Lo, Hi of the current window (slot 2), FullLo,
// FullHi of the full view, N steps of S each.
struct Axis {
  // These are references into the document's view extent, so moving the axis changes the document
  // directly.
  double &Lo, &Hi;
  double FullLo, FullHi;
  int32_t N;
  double S;
};

// Moves the window toward lower values by K steps (clamped); FALSE when it
// is at the low end already.
bool MoveDown(Axis &A, double K) {
  // The exact comparison works after a clamped move, because std::max then hands back FullLo
  // itself.
  if (A.Lo == A.FullLo)
    return false;
  // The upper end is rebuilt from the lower one, so a clamped move keeps the window's width. With
  // Lo 30, S 10, N 5 and a full low end of 0, five steps give Lo 0 and Hi 50.
  A.Lo = std::max(A.Lo - K * A.S, A.FullLo);
  A.Hi = A.Lo + A.N * A.S;
  return true;
}
bool MoveUp(Axis &A, double K) {
  // The mirror case: the upper end is clamped and the lower one follows from it.
  if (A.Hi == A.FullHi)
    return false;
  A.Hi = std::min(A.Hi + K * A.S, A.FullHi);
  A.Lo = A.Hi - A.N * A.S;
  return true;
}

} // namespace

bool scrollZoomedWindow(ProjectState &Doc, EditState &State, bool Vertical, unsigned Code,
                        int Position, bool &Hide) {
  Hide = false;
  auto &E = Doc.m_viewExtent;
  const int V = Vertical ? 2 : 0;
  // At least one step, so the division for the step size below cannot be by zero.
  const int32_t N = std::max(Vertical ? Doc.m_tickCountY : Doc.m_tickCountX, 1);
  Axis A{E[V][2], E[V + 1][2], E[V][0], E[V + 1][0], N, (E[V + 1][2] - E[V][2]) / N};
  int32_t &Shown = Vertical ? State.vScrollShown : State.hScrollShown;
  int32_t &Applied = Vertical ? State.vScrollApplied : State.hScrollApplied;
  // The horizontal bar's low end is the left, the vertical bar's the top
  // (high y).
  auto TowardLow = [&](double K) { return Vertical ? MoveUp(A, K) : MoveDown(A, K); };
  auto TowardHigh = [&](double K) { return Vertical ? MoveDown(A, K) : MoveUp(A, K); };
  bool Moved = false;
  switch (Code) {
  case win::SB_LINEUP:
    Moved = TowardLow(1);
    break;
  case win::SB_LINEDOWN:
    Moved = TowardHigh(1);
    break;
  case win::SB_PAGEUP:
    Moved = TowardLow(5);
    break;
  case win::SB_PAGEDOWN:
    Moved = TowardHigh(5);
    break;
  case win::SB_THUMBTRACK:
  case win::SB_THUMBPOSITION: {
    // The motion counts from the last applied position, not from the last shown one, so small
    // drags are not lost.
    const int u = Position - Applied;
    const double Span = (A.FullHi - A.FullLo) - (A.Hi - A.Lo);
    // A window as wide as the full view has nowhere to scroll.
    if (!(Span > 0) || !(A.S > 0)) {
      Hide = true;
      return false;
    }
    // Thumb units per window step. With a full view of 1000, a window of 200 and 4 steps, S is 50,
    // Span 800 and w 12.5, so a motion of 30 units gives k = 2, a shift of 100.
    const double w = A.S * 200 / Span;
    Shown = Position;
    if (u == 0) {
      Applied = Position;
      return false;
    }
    if (Position > 98 || Position < -98) {
      // The thumb at an end snaps the window to that end: right or bottom
      // for a large position.
      if ((Position > 98) != Vertical) {
        // Reached by a horizontal position above 98 or a vertical one below -98, as the vertical
        // bar's top is high y.
        A.Hi = A.FullHi;
        A.Lo = A.Hi - N * A.S;
      } else {
        A.Lo = A.FullLo;
        A.Hi = A.Lo + N * A.S;
      }
    } else {
      const int k = static_cast<int>(std::abs(u) / w);
      if (k < 1)
        return false; // the motion adds up against the last applied value
      (u > 0) ? TowardHigh(k) : TowardLow(k);
    }
    Applied = Position;
    Moved = true;
    break;
  }
  default:
    return false;
  }
  if (!Moved)
    return false;
  // The mapping is rebuilt only after the extent has changed; a false return leaves it as it was.
  updateSiteMapMapping(Doc, 100, 1, ZoomMarks{});
  return true;
}
