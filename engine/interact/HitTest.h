// Hit testing in screen units with the pick tolerance (hx, hy): which
// object of the current frame lies under a point (FindObjectAtPoint), and
// which handle of a picked object (HitTestPickList, whose code names the
// cursor and the kind of drag).
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/interact/PickList.h"

#include <cstdint>

// Handle and cursor codes (PointerStyle_e (engine/addonapi/ZynAddOnTypes.h, shared with add-ons)); 1
// and 2 are the select and adjust mode's plain cursors. The engine's short names of the bracket
// pointers:
constexpr PointerStyle_e PointerStyle_UpperLeft = PointerStyle_UpperLeftBracket;
constexpr PointerStyle_e PointerStyle_UpperRight = PointerStyle_UpperRightBracket;
constexpr PointerStyle_e PointerStyle_Left = PointerStyle_LeftBracket;
constexpr PointerStyle_e PointerStyle_LowerLeft = PointerStyle_LowerLeftBracket;
constexpr PointerStyle_e PointerStyle_LowerRight = PointerStyle_LowerRightBracket;
constexpr PointerStyle_e PointerStyle_Right = PointerStyle_RightBracket;
constexpr PointerStyle_e PointerStyle_Bottom = PointerStyle_BottomBracket;
constexpr PointerStyle_e PointerStyle_Top = PointerStyle_TopBracket;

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
