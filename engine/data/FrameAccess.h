// What the data model needs of frames. Frames sit above the data model, so
// the data model owns this narrow interface and the frame module implements
// it and installs it (engine/framecore/FrameCore.cpp installs its own while the
// frame module is linked in). Without an installed implementation there is
// no current frame.
//
// The frame record (Frame_s) and a zone's style in it (FieldAttributes_s)
// stay opaque here; the enumerations and the index mode of a zone style,
// which the data model's own functions take and read, are declared here and
// shared with the frame record.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/IndexSteps.h"

#include <cstdint>

struct DataSet_s;
struct Frame_s;
struct FieldAttributes_s;

// The CELLTYPE setting of a zone style: index planes, the boundary faces
// of the zone, or the zone drawn as a volume.
enum IJKCellType_e : int32_t {
  IJKCellType_Planes = 0,
  IJKCellType_FacePlanes = 1,
  IJKCellType_Volume = 2
};

// Which cells of an ordered zone are drawn. The ranges are stored as
// IndexSteps.h describes (0-based, negative values counting from the end,
// Skip one less than the step); the defaults are those of a new zone style.
struct IJKMode_s {
  int32_t CellType = IJKCellType_Planes; // IJKCellType_e
  int32_t Planes = Planes_K;             // IJKPlanes_e
  IndexRange_t IRange = {0, -1, 0};
  IndexRange_t JRange = {0, 0, 0};
  IndexRange_t KRange = {0, 0, 0};
};

// The variables a frame assigns, 0-based; -1 where none is assigned.
struct FramePlotVars_s {
  int16_t ThreeDX = -1, ThreeDY = -1, ThreeDZ = -1; // 3D axes
  int16_t ThreeDU = -1, ThreeDV = -1, ThreeDW = -1; // 3D vector
  int16_t TwoDX = -1, TwoDY = -1;                   // 2D axes
  int16_t TwoDU = -1, TwoDV = -1;                   // 2D vector
  int16_t Blank = -1;                               // value blanking
  int16_t Contour = -1;
  int16_t ScatterSize = -1;
};

// The frame services the data model calls. Every Frame argument is a frame
// the implementation handed out (never NULL).
class FrameAccess {
public:
  virtual ~FrameAccess() = default;

  // The current frame (the top of the frame stack); NULL when there is none.
  virtual Frame_s *CurrentFrame() const = 0;
  virtual FrameMode_e GetFrameMode(const Frame_s *Frame) const = 0;
  virtual void SetFrameMode(Frame_s *Frame, FrameMode_e Mode) const = 0;
  // The frame's data set (shared with other frames, owned by none of them);
  // NULL for none.
  virtual DataSet_s *GetFrameDataSet(const Frame_s *Frame) const = 0;
  // Where the frame keeps that data set, for a load to replace it.
  virtual DataSet_s **FrameDataSetSlot(Frame_s *Frame) const = 0;
  // The frame forgets its data set, which is freed when no other frame
  // uses it.
  virtual void ReleaseFrameDataSet(Frame_s *Frame) const = 0;
  // The zones the frame draws; NULL for none.
  virtual const Set_s *GetActiveFieldZones(const Frame_s *Frame) const = 0;
  // FALSE when the frame has no zone styles at all.
  virtual Boolean_t HasZoneStyles(const Frame_s *Frame) const = 0;
  // The style of Zone; NULL for a zone without one or out of range.
  virtual FieldAttributes_s *GetZoneStyle(const Frame_s *Frame, int32_t Zone) const = 0;
  // The index mode of Zone's style; NULL when the zone has no style.
  virtual const IJKMode_s *GetZoneIJKMode(const Frame_s *Frame, int32_t Zone) const = 0;
  virtual FramePlotVars_s GetPlotVars(const Frame_s *Frame) const = 0;
  // The width of the data and of the window that shows it across X: the
  // first X axis's data and range in 2D, the eye-space data and window in
  // 3D. Other modes give 0 and 0.
  virtual void GetTraceWidths(const Frame_s *Frame, double *DataWidth,
                              double *WindowWidth) const = 0;
  // The colour behind the frame's data (the filled grid area of its mode,
  // else its own or, when transparent, the paper's background), before
  // gray is replaced.
  virtual int16_t GetPlotBackgroundColor(const Frame_s *Frame) const = 0;
};

// Installs Access (NULL: none, so there is no current frame); returns the
// implementation installed before.
const FrameAccess *InstallFrameAccess(const FrameAccess *Access);

// The installed implementation, or one without frames.
const FrameAccess &Frames();

// Shorthands of the calls used most.
inline Frame_s *CurrentFrame() {
  return Frames().CurrentFrame();
}
// The current frame's data set; NULL without a current frame or data set.
DataSet_s *CurrentFrameDataSet();
