// Picking: the pick action with its recording and the option parser of the
// PICK command. The pick list and the operations on picked objects belong
// to the interaction layer, reached through PickServices_s.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>

// The operations of PICK.
enum PickOp_e : int32_t {
  Pick_Add = 0,
  Pick_AddAll = 1,
  Pick_AddAllInRect = 2,
  Pick_Edit = 3,
  Pick_Cut = 4,
  Pick_Copy = 5,
  Pick_Clear = 6,
  Pick_Paste = 7,
  Pick_PasteAtPosition = 8,
  Pick_Shift = 9,
  Pick_Magnify = 10,
  Pick_Push = 11,
  Pick_Pop = 12,
  Pick_SetMouseMode = 13,
  Pick_DeselectAll = 14
};

// The mouse modes that picking uses.
constexpr int32_t PickMouseMode_Select = 1;
constexpr int32_t PickMouseMode_Adjust = 2;
// POINTERSTYLE ALLDIRECTIONS: a shift in any direction.
constexpr int32_t PickPointer_AllDirections = 3;

// What PICK ADDALL and ADDALLINRECT select; the rectangle in paper inches.
struct PickSelectSpec_s {
  Boolean_t SelectText = false;
  Boolean_t SelectGeoms = false;
  Boolean_t SelectFrames = false;
  Boolean_t SelectZones = false; // zones, or XY maps in an XY frame
  Boolean_t SelectAxes = false;
  Boolean_t SelectGridArea = false;
  Boolean_t SelectStreamtraces = false;
  Boolean_t SelectContourLabels = false;
  Boolean_t UseColorFilter = false;
  Boolean_t UseLinePatternFilter = false;
  Boolean_t UseFontFilter = false;
  Boolean_t UseGeomFilter = false;
  int32_t GeomFilter = 0;
  int16_t ColorFilter = 0;
  int32_t FontFilter = 0;
  int32_t LinePatternFilter = 0;
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
};

// The interaction layer's pick list. Positions are paper inches (the pick
// layer turns them into work-area pixels). Each operation reports its own
// errors ("No objects are currently picked" ...). The stand-ins report
// "Action command not available yet." and fail; GetMouseMode answers
// select, ClearPickList does nothing.
struct PickServices_s {
  std::function<int32_t()> GetMouseMode;
  std::function<void()> ClearPickList;
  // FALSE only after reporting an error; a point with nothing under it is
  // not one.
  std::function<Boolean_t(double X, double Y, Boolean_t CollectingObjects,
                          Boolean_t DiggingForObjects)>
      PickAtPoint;
  std::function<Boolean_t(const PickSelectSpec_s &Spec, Boolean_t WholeArea)> PickAddAllInRect;
  // Option: an attribute option or a layer group; SubOption the option
  // inside the group; Value the integer, enumerated or ASCIICHAR string
  // value; DValue a real attribute's value.
  std::function<Boolean_t(int32_t Option, int32_t SubOption, ArbParam_t Value, double DValue)>
      EditPickedObjects;
  std::function<Boolean_t()> CopyPickedObjects;
  std::function<Boolean_t()> DeletePickedObjects;
  std::function<Boolean_t()> PastePickedObjects;
  std::function<Boolean_t(double DX, double DY, int32_t PointerStyle)> ShiftPickedObjects;
  std::function<Boolean_t(double Factor)> MagnifyPickedObjects;
  std::function<Boolean_t()> PushPickedObjects;
  std::function<Boolean_t()> PopPickedObjects;
};
// Installs Services (empty members get the stand-ins); the previous set.
PickServices_s InstallPickServices(PickServices_s Services);

// Op is a PickOp_e. ADD: X, Y, Arg3 collecting, Arg4 digging. ADDALL and
// ADDALLINRECT: Arg3 the address of a PickSelectSpec_s. EDIT: Arg3 the
// option or layer group, Arg4 the option inside the group, Arg5 the value,
// X a real value. SHIFT: X, Y offsets, Arg3 the pointer style. MAGNIFY: X the
// factor. SETMOUSEMODE: Arg3 SELECT or ADJUST. DESELECTALL empties the pick
// list.
Boolean_t Action_Pick(int32_t Op, double X, double Y, ArbParam_t Arg3, ArbParam_t Arg4,
                      ArbParam_t Arg5);

Boolean_t ParsePickCommand(const char **Cursor, int32_t Line, const char *CommandText);

// The stand-ins back (tests).
void ResetPickActions();
