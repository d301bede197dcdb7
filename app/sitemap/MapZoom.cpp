// Zooming the site map: the zoom window, its nice rounding with the short
// side's divisions, and the update of the mapping that every zoom, scroll
// and reset of the view runs.
#include "app/sitemap/ViewMapping.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Replaces the current view extent and everything derived from it. A zoom first turns the mouse
// marks or a percentage into a world window, which is rounded and stored with its tick steps. The
// world-to-logical transform is then computed from that extent, and the grid lines and visible
// rectangle from that transform, so the order of the steps matters. Marks are converted to world
// units while the transform still describes the view they were drawn on.
enum ExtentValue { X0 = 0, X1 = 1, Y0 = 2, Y1 = 3 };
constexpr int FullSlot = 0;
constexpr int CurrentSlot = 2;

// Widens Lo..Hi by the factor G about its centre, within FullLo..FullHi.
void WidenAboutCentre(double &Lo, double &Hi, double G, double FullLo, double FullHi) {
  const double Centre = (Lo + Hi) / 2;
  const double Half = (Hi - Lo) / 2 * G;
  // Each end is limited on its own, so the result may lose its centre: 100..200 with G 1.5 gives
  // 75..225, or 90..225 when the full range starts at 90.
  Lo = std::max(Centre - Half, FullLo);
  Hi = std::min(Centre + Half, FullHi);
}

// The window marked with the mouse, or FALSE when it has no extent.
bool MarkedWindow(const ProjectState &Doc, const ZoomMarks &Marks, double (&Window)[4]) {
  const int32_t Left = std::min(Marks.anchorX, Marks.cornerX);
  const int32_t Right = std::max(Marks.anchorX, Marks.cornerX);
  const int32_t Bottom = std::min(Marks.anchorY, Marks.cornerY);
  const int32_t Top = std::max(Marks.anchorY, Marks.cornerY);
  if (Left == Right || Bottom == Top)
    return false;
  Window[X0] = logicalToWorld(Doc, Left, 0);
  Window[X1] = logicalToWorld(Doc, Right, 0);
  Window[Y0] = logicalToWorld(Doc, Bottom, 1);
  Window[Y1] = logicalToWorld(Doc, Top, 1);
  return Window[X0] < Window[X1] && Window[Y0] < Window[Y1];
}

} // namespace

// Inverts worldToLogicalUnrounded: with scale 2 and offset -1000, logical 0 is world 500. An
// unusable scale returns Value unchanged instead of dividing by it.
double logicalToWorld(const ProjectState &Doc, int32_t Value, int Axis) {
  Axis = Axis == 0 ? 0 : 1;
  const double Scale = Doc.m_viewTransform[2 * Axis][CurrentSlot];
  const double Offset = Doc.m_viewTransform[2 * Axis + 1][CurrentSlot];
  if (Scale == 0 || !std::isfinite(Scale))
    return Value;
  return (Value - Offset) / Scale;
}

void adjustShortSideDivisions(double X0v, double X1v, double Y0v, double Y1v, double &StepX,
                              double &StepY, int32_t &DivisionsX, int32_t &DivisionsY) {
  const double DX = X1v - X0v;
  const double DY = Y1v - Y0v;
  if (!(DX > 0) || !(DY > 0))
    return;
  const bool YShort = DX >= DY;
  const double Ratio = YShort ? DY / DX : DX / DY;
  if (Ratio >= 0.75)
    return;
  int32_t &Divisions = YShort ? DivisionsY : DivisionsX;
  // A 1000 by 500 window has ratio 0.5, so an even count of 4 becomes 5 divisions of 100; an odd
  // count becomes 3.
  if (Ratio >= 0.25)
    Divisions = Divisions % 2 == 0 ? 5 : 3;
  else
    Divisions = 2;
  (YShort ? StepY : StepX) = (YShort ? DY : DX) / Divisions;
}

void computeZoomWindow(ProjectState &Doc, double Z, const ZoomMarks &Marks) {
  double Window[4];
  for (int Value = 0; Value < 4; ++Value)
    Window[Value] = Doc.m_viewExtent[Value][CurrentSlot];
  if (Z <= 1) {
    // Leaving here keeps the stored extent and ticks, since only the local Window may have been
    // changed.
    if (!MarkedWindow(Doc, Marks, Window))
      return;
  } else if (Z < 99) {
    // Z is a percentage to add: 50 gives a factor of 1.5. From 99 upwards the current window is
    // kept and only rounded again.
    const double G = (100 + Z) / 100;
    WidenAboutCentre(Window[X0], Window[X1], G, Doc.m_viewExtent[X0][FullSlot],
                     Doc.m_viewExtent[X1][FullSlot]);
    WidenAboutCentre(Window[Y0], Window[Y1], G, Doc.m_viewExtent[Y0][FullSlot],
                     Doc.m_viewExtent[Y1][FullSlot]);
  }
  // Rounding follows the limit to the full extent, so the stored window can reach past that
  // extent.
  const NiceRange RangeX = computeNiceRange(Window[X0], Window[X1]);
  const NiceRange RangeY = computeNiceRange(Window[Y0], Window[Y1]);
  Doc.m_tickStepX = RangeX.step;
  Doc.m_tickStepY = RangeY.step;
  Doc.m_tickCountX = static_cast<int32_t>(RangeX.steps);
  Doc.m_tickCountY = static_cast<int32_t>(RangeY.steps);
  Doc.m_viewExtent[X0][CurrentSlot] = RangeX.start;
  Doc.m_viewExtent[X1][CurrentSlot] = RangeX.end;
  Doc.m_viewExtent[Y0][CurrentSlot] = RangeY.start;
  Doc.m_viewExtent[Y1][CurrentSlot] = RangeY.end;
  adjustShortSideDivisions(RangeX.start, RangeX.end, RangeY.start, RangeY.end, Doc.m_tickStepX,
                           Doc.m_tickStepY, Doc.m_tickCountX, Doc.m_tickCountY);
}

void updateSiteMapMapping(ProjectState &Doc, double Zoom, int SkipZoom, const ZoomMarks &Marks) {
  if (!SkipZoom)
    computeZoomWindow(Doc, Zoom, Marks);
  double(&T)[4][3] = Doc.m_viewTransform;
  // For an empty or non-finite extent this leaves T as it was, and the two calls below then use
  // the earlier transform.
  computeWorldToLogicalScale(Doc, Doc.m_viewExtent[X0][CurrentSlot],
                             Doc.m_viewExtent[X1][CurrentSlot], Doc.m_viewExtent[Y0][CurrentSlot],
                             Doc.m_viewExtent[Y1][CurrentSlot], T[0][CurrentSlot],
                             T[1][CurrentSlot], T[2][CurrentSlot], T[3][CurrentSlot]);
  layoutGridLines(Doc);
  computeVisibleGridRect(Doc, Doc.m_visibleGridRect, Doc.m_viewExtent[X0][CurrentSlot],
                         Doc.m_viewExtent[X1][CurrentSlot], Doc.m_viewExtent[Y0][CurrentSlot],
                         Doc.m_viewExtent[Y1][CurrentSlot]);
}
