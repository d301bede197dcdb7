// Writers of a frame's axis blocks: THREEDAXIS (aspect ratios, variables,
// the rest), TWODAXIS (variables, the rest), XYAXIS, SKETCHAXIS and the
// groups they share (grid area, axis detail and its parts). Each block is
// compared with the same block of the factory frame template.
#pragma once

#include "engine/action/StyleWriterCore.h"

// The axis kinds of an axis detail.
enum AxisKind_e : int32_t {
  AxisKind_ThreeD = 1,
  AxisKind_TwoD = 2,
  AxisKind_XY = 3,
  AxisKind_Sketch = 4
};
// Which half of a 3D or 2D axis command: the variables, or the rest.
enum AxisPart_e : int32_t { AxisPart_Variables = 0, AxisPart_Rest = 1 };

CompressedMacroCommand_t MakeAxisBoxRatioCommand(const ThreeDAxis_s &Live, const ThreeDAxis_s &Base,
                                                 int32_t Keyword, Boolean_t Force);
// The 3D axis settings live in two records: ThreeDAxis_s and the 3D block.
CompressedMacroCommand_t MakeThreeDAxisCommand(AxisPart_e Part, const Frame_s &Live,
                                               const Frame_s &Base, int32_t Keyword,
                                               Boolean_t Force);
CompressedMacroCommand_t MakeTwoDAxisCommand(AxisPart_e Part, const Frame_s &Live,
                                             const Frame_s &Base, int32_t Keyword, Boolean_t Force);
CompressedMacroCommand_t MakeXYAxisCommand(const AxisBlock_s &Live, const AxisBlock_s &Base,
                                           int32_t Keyword, Boolean_t Force);
CompressedMacroCommand_t MakeSketchAxisCommand(const AxisBlock_s &Live, const AxisBlock_s &Base,
                                               int32_t Keyword, Boolean_t Force);
// Never NULL: the ranges and the spacing are always written. Number (from
// 0) matters for the XY kind only.
CompressedMacroCommand_t MakeAxisDetailGroup(const AxisDetail_s &Live, const AxisDetail_s &Base,
                                             AxisKind_e Kind, int32_t Keyword, int32_t Number,
                                             Boolean_t Force);
CompressedMacroCommand_t MakeGridAreaGroup(const GridArea_s &Live, const GridArea_s &Base,
                                           Boolean_t Is3D, int32_t Keyword, Boolean_t Force);
