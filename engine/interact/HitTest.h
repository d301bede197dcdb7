// Hit testing in screen units with the pick tolerance (hx, hy): which
// object of the current frame lies under a point (FindObjectAtPoint), and
// which handle of a picked object (HitTestPickList, whose code names the
// cursor and the kind of drag).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/interact/PickList.h"

#include <cstdint>

// Handle and cursor codes; 1 and 2 are the select and adjust mode's plain
// cursors.
enum PointerStyle_e : int32_t {
  PointerStyle_Select = 1,
  PointerStyle_Adjust = 2,
  PointerStyle_AllDirections = 3,
  PointerStyle_UpperLeft = 7,
  PointerStyle_UpperRight = 8,
  PointerStyle_Left = 9,
  PointerStyle_LowerLeft = 10,
  PointerStyle_LowerRight = 11,
  PointerStyle_Right = 12,
  PointerStyle_Bottom = 13,
  PointerStyle_Top = 14,
  PointerStyle_UpDown = 15,
  PointerStyle_LeftRight = 16
};

Boolean_t IsPointNearPoint(double PX, double PY, double X, double Y, double Factor);
Boolean_t IsPointNearSegment(double PX, double PY, double X1, double Y1, double X2, double Y2,
                             double Factor);
// On a screen rectangle (Top <= Bottom): with WholeBox anywhere in the box
// grown by hx * Factor, else only in the border band of that width on each
// side, *Code (when given) naming the corner, edge or ALLDIRECTIONS.
Boolean_t HitTestBoxHandles(double PX, double PY, double Left, double Bottom, double Right,
                            double Top, double Factor, Boolean_t WholeBox, int32_t *Code);
// Four corners in order around a box (upright or rotated).
Boolean_t IsPointNearQuad(double PX, double PY, const double X[4], const double Y[4]);
Boolean_t FirstEndIsNearer(double PX, double PY, double X1, double Y1, double X2, double Y2);

// The topmost object under (PX, PY) that is not in the dig list; *Entry
// gets kind 0 when there is none.
Boolean_t FindObjectAtPoint(double PX, double PY, PickListEntry_t *Entry);
Boolean_t HitTestPickedObject(double PX, double PY, const PickListEntry_t &Entry, int32_t *Code);
// The handle code under (PX, PY) over the pick list, last entry first;
// *Index (when given) the entry hit.
int32_t HitTestPickList(double PX, double PY, int32_t *Index);
