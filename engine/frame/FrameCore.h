// The frame record as far as the layers below the frames read it: the mode,
// the attached data set, the per-zone style records and the variables the
// frame assigns to axes, vectors, contouring, value blanking and scatter
// sizing; and CurFrame. The frame subsystem grows this record and owns the
// frame stack; this header needs nothing of it beyond these names.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct DataSet_s;

enum FrameMode_e : int32_t {
  Frame_Empty = 0,
  Frame_ThreeD = 1,
  Frame_TwoD = 2,
  Frame_XY = 3,
  Frame_Sketch = 4
};

// The style of one zone of a frame. Its members (mesh, contour, vector,
// scatter, shade, boundary, IJK mode, group) come with the frame
// subsystem; the data model only hands the record on.
struct FieldAttributes_s {};

// Variable numbers below are 0-based; -1 means none assigned.
struct GlobalContour_s {
  int16_t Var = -1;
};

struct GlobalVector_s {
  int16_t UVar = -1;
  int16_t VVar = -1;
  int16_t WVar = -1; // 3D only
};

struct GlobalScatter_s {
  int16_t Var = -1; // sizing variable
};

struct ValueBlanking_s {
  Boolean_t Include = false;
  int16_t Var = -1;
};

struct Blanking_s {
  ValueBlanking_s Value;
};

struct ThreeDAxis_s {
  int16_t XVar = -1;
  int16_t YVar = -1;
  int16_t ZVar = -1;
};

struct TwoDAxis_s {
  int16_t XVar = -1;
  int16_t YVar = -1;
};

struct Frame_s {
  FrameMode_e FrameMode = Frame_Sketch;
  DataSet_s *DataSet = nullptr; // shared with other frames; not owned here
  // One style per zone, indexed by zone number; NULL where a zone has none
  // yet. Empty when the frame has no zone styles.
  std::vector<std::unique_ptr<FieldAttributes_s>> FieldAttributes;
  GlobalContour_s GlobalContour;
  GlobalVector_s GlobalThreeDVector;
  GlobalVector_s GlobalTwoDVector;
  GlobalScatter_s GlobalScatter;
  Blanking_s Blanking;
  ThreeDAxis_s ThreeDAxis;
  TwoDAxis_s TwoDAxis;
};

// The current frame (the top of the frame stack); NULL when there is none.
extern Frame_s *CurFrame;

// Forgets the current frame (tests and shut-down).
void ResetFrameCore();
