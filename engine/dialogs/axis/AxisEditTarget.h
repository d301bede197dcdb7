// The axis the editing sheet works on and the SetValue paths that reach it:
// what the sheet's controller and its pages share. The controller moves the
// current axis; the pages read it and set values on its path.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/SetValueInterface.h"

#include <cstdint>

struct AxisDetail_s;

// The current axis: 'X', 'Y' or 'Z', and 0..4 (XY frames only above 0).
struct AxisEditChoice_s {
  int16_t Letter = 'X';
  int16_t Number = 0;
};
AxisEditChoice_s CurrentAxisEditChoice();
// The current axis for the controller to move.
AxisEditChoice_s &AxisEditTarget();
// The axis the sheet edits in the current frame; NULL for a frame without
// axes.
const AxisDetail_s *CurrentAxisRecord();

// The frame mode's axis keyword (3D, 2D, XY or sketch axes).
int32_t AxisEditMajorKeyword();

// The setting helpers: the current axis path (or the grid-area path, the 3D
// axes) followed by the sub-keywords (-1 for none), assign op =, recorded.
SetValueReturnCode_e SetAxisDetailValue(double DValue, ArbParam_t IValue, int32_t S1, int32_t S2,
                                        int32_t S3);
SetValueReturnCode_e SetAxisDetailFromField(ControlId_t Field, int32_t S1, int32_t S2, int32_t S3);
SetValueReturnCode_e SetGridAreaFromField(ControlId_t Field, int32_t Sub, int32_t Sub2);
