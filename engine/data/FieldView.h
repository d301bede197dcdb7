// What blanking and point location read of a frame beyond FrameAccess.h:
// the blanking settings, the 3D view with its depth-sorted cell list and eye
// transform, and the axis transforms to paper. The frame and rendering
// modules implement and install it; until then a default without blanking
// and without a 3D sort answers, whose RecheckPlotVariables computes the
// sub-block extents of the current frame's zones itself.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

struct DataSet_s;
struct Frame_s;

enum ValueBlankCellMode_e : int32_t {
  ValueBlankCellMode_And = 0,   // hidden when every corner is blanked
  ValueBlankCellMode_Or = 1,    // hidden when any corner is blanked
  ValueBlankCellMode_Corner = 2 // hidden when the primary corner is blanked
};

struct ValueBlankSettings_s {
  Boolean_t Include = false;
  Boolean_t CutBelow = true; // blank values at or below the cut-off, else at or above
  int32_t CellMode = ValueBlankCellMode_And;
  double CutOff = 0.0;
  int16_t Var = -1;
};

struct IJKBlankSettings_s {
  Boolean_t Include = false;
  int32_t Mode = 0; // 0 blanks the inside of the box, 1 the outside
  double IMinFract = 0.0, JMinFract = 0.0, KMinFract = 0.0;
  double IMaxFract = 1.0, JMaxFract = 1.0, KMaxFract = 1.0;
  int16_t Zone = 0;
};

struct BlankSettings_s {
  ValueBlankSettings_s Value;
  IJKBlankSettings_s IJK;
};

// One item of a 3D frame's depth-sorted list, in ascending depth.
struct SortItem_s {
  double Depth; // eye depth
  int32_t Cell; // cell or node number
  uint8_t Kind; // 1: a cell of a zone
  int8_t Plane; // plane or face
  int16_t Zone;
};

constexpr uint8_t SortItemKind_Cell = 1;

struct SortList_s {
  int32_t Count = 0;
  const SortItem_s *Items = nullptr;
};

// The 3D view as point location reads it; extents are in eye space.
struct ThreeDView_s {
  double EyeXMin = 0.0, EyeXMax = 1.0;
  double EyeYMin = 0.0, EyeYMax = 1.0;
  double EyeZMin = 0.0, EyeZMax = 1.0;
  double DataDepthMin = 0.0, DataDepthMax = 1.0; // the data's eye depth range
  Boolean_t DepthClip = false;
  double NearFract = 0.0, FarFract = 1.0; // of the eye Z extent, from its minimum
  Boolean_t Perspective = false;
};

class FieldViewAccess {
public:
  virtual ~FieldViewAccess() = default;

  virtual const BlankSettings_s &GetBlankSettings(const Frame_s *Frame);
  // Brings the sub-block extents of the current frame's zones up to date
  // with the variables the frame assigns.
  virtual void RecheckPlotVariables();
  // Builds the 3D sort list when needed; FALSE on failure (reported there).
  virtual Boolean_t PerformThreeDSort();
  virtual Boolean_t ComputeAxisDataRanges();
  virtual SortList_s GetThreeDSortList(const Frame_s *Frame);
  virtual ThreeDView_s GetThreeDView(const Frame_s *Frame);
  // The frame's one view transform: a data point to the X and Y the frame
  // plots it at (in perspective after the perspective division) and its eye
  // depth.
  virtual void TransformPointToEye(const Frame_s *Frame, double X, double Y, double Z, double *EX,
                                   double *EY, double *EZ);
  // Plot X and Y (eye X and Y in 3D) to paper units by the frame's axis
  // transforms.
  virtual void PlotToPaper(const Frame_s *Frame, double X, double Y, double *PX, double *PY);
  // Stores the automatic reference length of the frame's vectors for the
  // largest vector magnitude (by the vector record's relative-length flag
  // and the global length setting).
  virtual void SetAutoVectorLength(Frame_s *Frame, double MaxMagnitude);
  // Whether the current frame's vector variables (U, V, and W in 3D) are
  // variables of its data set; the frame layer's check, which unassigns
  // (-1) those that are not. The stand-in only reads them.
  virtual Boolean_t VerifyVectorVariables();
};

// Installs Access (NULL: the default); returns the one installed before.
FieldViewAccess *InstallFieldViewAccess(FieldViewAccess *Access);
FieldViewAccess &FieldView();

// The extents a zone's sub-blocks keep: slot 0 for the contour variable,
// then the X, Y and Z axis variables.
enum BlockRangeKind_e : int32_t {
  BlockRange_Contour = 0,
  BlockRange_X = 1,
  BlockRange_Y = 2,
  BlockRange_Z = 3
};
// Recomputes one extent (Kind) of every used sub-block of Zone from the
// values of Var: the minimum and maximum over the block's points, widened by
// Margin on each side. A Margin of -1 stands for 0.0001 of the block's own
// range (1e-150 when that is 0). Without values (Var -1 or not loaded) the
// extent is 0 to 0. The cells of a block cover the points up to one past
// its last cell.
void ComputeZoneBlockRanges(DataSet_s *DataSet, int32_t Zone, BlockRangeKind_e Kind, int32_t Var,
                            double Margin);
