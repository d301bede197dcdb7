/*
 * Keeps the axis being edited and turns a value or an edit field into a recorded SetValue call on
 * that axis's macro path. The choice is a single static object: the controller moves it through a
 * reference, and the setters read it at the moment they are called. The frame mode and the axis
 * letter are translated into keywords, which SetOnAxisPath joins with the caller's sub-keywords.
 * The choice therefore has to suit the current frame before a setter runs.
 */
#include "engine/dialogs/axis/AxisEditTarget.h"

#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"

namespace {

FrameMode_e Mode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

int32_t DetailKeyword() {
  const AxisEditChoice_s &current = AxisEditTarget();
  if (current.Letter == 'Y')
    return MacroOption_YDETAIL;
  return current.Letter == 'Z' ? MacroOption_ZDETAIL : MacroOption_XDETAIL;
}

// The current axis path and up to three sub-keywords after it. XY paths
// carry the axis number (from 1) in the index slot.
SetValueReturnCode_e SetOnAxisPath(ControlId_t Field, double DValue, ArbParam_t IValue, int32_t S1,
                                   int32_t S2, int32_t S3) {
  // Y3, stored as number 2, is sent as 3 here. In other modes S1 moves up into that slot.
  if (Mode() == Frame_XY)
    return SetValue(Field, DValue, IValue, AssignOp_Equals, MacroOption_XYAXIS, DetailKeyword(),
                    AxisEditTarget().Number + 1, S1, S2, S3, true);
  return SetValue(Field, DValue, IValue, AssignOp_Equals, AxisEditMajorKeyword(), DetailKeyword(),
                  S1, S2, S3, -1, true);
}

} // namespace

AxisEditChoice_s CurrentAxisEditChoice() {
  return AxisEditTarget();
}

AxisEditChoice_s &AxisEditTarget() {
  static AxisEditChoice_s current;
  return current;
}

const AxisDetail_s *CurrentAxisRecord() {
  const AxisEditChoice_s &current = AxisEditTarget();
  return GetAxisRecord(static_cast<char>(current.Letter), current.Number);
}

int32_t AxisEditMajorKeyword() {
  switch (Mode()) {
  case Frame_ThreeD:
    return MacroOption_THREEDAXIS;
  case Frame_TwoD:
    return MacroOption_TWODAXIS;
  case Frame_XY:
    return MacroOption_XYAXIS;
  // A missing frame counts as Frame_Empty and ends up here as well.
  default:
    return MacroOption_SKETCHAXIS;
  }
}

SetValueReturnCode_e SetAxisDetailValue(double DValue, ArbParam_t IValue, int32_t S1, int32_t S2,
                                        int32_t S3) {
  // Field 0 means that the value comes from DValue or IValue and not from a control.
  return SetOnAxisPath(0, DValue, IValue, S1, S2, S3);
}

SetValueReturnCode_e SetAxisDetailFromField(ControlId_t Field, int32_t S1, int32_t S2, int32_t S3) {
  return SetOnAxisPath(Field, 0, 0, S1, S2, S3);
}

SetValueReturnCode_e SetGridAreaFromField(ControlId_t Field, int32_t Sub, int32_t Sub2) {
  return SetValue(Field, 0, 0, AssignOp_Equals, AxisEditMajorKeyword(), MacroOption_GRIDAREA, Sub,
                  Sub2, -1, -1, true);
}
