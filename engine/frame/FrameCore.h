// The frame record as far as the layers below the frames read it: the mode,
// the attached data set and its active zones, the per-zone style records,
// the variables the frame assigns to axes, vectors, contouring, value
// blanking and scatter sizing, the grid areas and axis ranges of each mode,
// the 3D eye window, the frame's background; and CurFrame. The frame
// subsystem grows this record and owns the frame stack. The data model reads
// it through its frame interface (engine/data/FrameAccess.h), which declares
// the frame modes and the index mode of a zone style.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"

#include <cstdint>
#include <memory>
#include <vector>

struct DataSet_s;

// The style of one zone of a frame. Its other members (mesh, contour,
// vector, scatter, shade, boundary, group) come with the frame subsystem.
struct FieldAttributes_s {
  IJKMode_s IJKMode;
};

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

// The part of a frame's plot that holds the data, in frame units (0..1
// across the frame; not used by 3D drawing), and its fill.
struct GridArea_s {
  double X1 = 0.0;
  double Y1 = 0.0;
  double X2 = 1.0;
  double Y2 = 1.0;
  Boolean_t IsFilled = false;
  int16_t FillColor = 7; // white
};

// One axis: the range it shows and the range of the data plotted against
// it. DataMin 1e150 and DataMax -1e150 mean no data was found (or the data
// ranges were not computed yet).
struct AxisDetail_s {
  double RangeMin = 0.0;
  double RangeMax = 1.0;
  double DataMin = 1e150;
  double DataMax = -1e150;
};

constexpr int32_t MaxXYAxes = 5; // X axes and Y axes each of an XY frame

// The grid area and the axes of one frame mode: 3D frames use X, Y and Z;
// 2D and sketch frames X and Y; XY frames five X and five Y axes (outside
// XY frames only the first of each array is used). Reached through
// GetCurrentGridArea (FrameAxes.h) and GetAxisRecord.
struct AxisBlock_s {
  GridArea_s GridArea;
  AxisDetail_s XDetail[MaxXYAxes];
  AxisDetail_s YDetail[MaxXYAxes];
  AxisDetail_s ZDetail;
};

struct XY_s {
  double X, Y;
};

struct XYZ_s {
  double X, Y, Z;
};

// The 3D view as far as it is read here: the window of eye X and Y that
// the frame shows.
struct GlobalThreeD_s {
  XY_s TransformMin = {0.0, 0.0};
  XY_s TransformMax = {1.0, 1.0};
};

struct FrameLayout_s {
  Boolean_t IsTransparent = false; // the paper shows through the frame
  int16_t BackgroundColor = 7;     // white
};

struct Frame_s {
  FrameMode_e FrameMode = Frame_Sketch;
  DataSet_s *DataSet = nullptr; // shared with other frames; not owned here
  // The zones drawn in 2D and 3D; NULL for none. The frame owns the set;
  // whoever disposes of the frame frees it (DeallocSet): this record does
  // not.
  Set_pa ActiveFieldZones = nullptr;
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
  GlobalThreeD_s GlobalThreeD;
  FrameLayout_s FrameLayout;
  // The grid areas and axes of the four modes, apart from the axis
  // variables above.
  AxisBlock_s ThreeDAxes;
  AxisBlock_s TwoDAxes;
  AxisBlock_s XYAxes;
  AxisBlock_s SketchAxes;
  // The eye-space range of the data of a 3D frame, kept by the data-range
  // computation; "nothing found" until then.
  XYZ_s ThreeDDataMin = {1e150, 1e150, 1e150};
  XYZ_s ThreeDDataMax = {-1e150, -1e150, -1e150};
};

// The current frame (the top of the frame stack); NULL when there is none.
extern Frame_s *CurFrame;

// The axis of the current frame named by Letter ('X', 'Y', 'Z') and, in XY
// frames, Number (0..4): 3D frames have X, Y and Z; 2D and sketch frames X
// and Y (Number ignored). NULL for any other letter or number, an empty
// frame, or no current frame.
AxisDetail_s *GetAxisRecord(char Letter, int32_t Number);

// Forgets the current frame (tests and shut-down).
void ResetFrameCore();
