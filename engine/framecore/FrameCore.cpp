// The current frame and the frame stack's storage, what a frame owns and its
// disposal, the release of a shared data set, the axis records of the
// current mode, and the frame services the data model calls (installed by
// InstallFrameCoreAccess).
#include "engine/framecore/FrameCore.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/settings/StyleCore.h"

#include <cstdlib>

// Holds the global frame pointer and stack, and picks the axis block that fits a frame's mode. The
// data model reaches frames through one constant FrameCoreAccess object, which
// InstallFrameCoreAccess has to register first. Whether a data set is freed is decided by scanning
// the stack, not by a count. Disposing of a frame's contents leaves its data set alone, so
// ReleaseFrameDataSet is a separate step, taken while the frame still exists.
Frame_s *CurFrame = nullptr;
Frame_s *FrameStack[MaxFrames] = {};
int16_t FrameStackTop = -1;

namespace {

// Compares pointers over entries 0 to FrameStackTop, which must not be NULL; a frame off the stack
// does not count as a user. With FrameStackTop at -1 the loop does not run.
bool DataSetUsedByOtherFrame(const Frame_s *Frame) {
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameStack[i] != Frame && FrameStack[i]->DataSet == Frame->DataSet)
      return true;
  return false;
}

bool FrameHasPlot(const Frame_s *Frame) {
  switch (Frame->FrameMode) {
  case Frame_ThreeD:
  case Frame_TwoD:
  case Frame_XY:
  case Frame_Sketch:
    return true;
  default:
    return false;
  }
}

// Palette entry 254 stands for white as the fill colour of a 3D grid area.
constexpr ColorIndex_t ThreeDWhiteFill_C = 254;

class FrameCoreAccess final : public FrameAccess {
public:
  Frame_s *CurrentFrame() const override { return CurFrame; }
  FrameMode_e GetFrameMode(const Frame_s *Frame) const override { return Frame->FrameMode; }
  void SetFrameMode(Frame_s *Frame, FrameMode_e Mode) const override { Frame->FrameMode = Mode; }
  DataSet_s *GetFrameDataSet(const Frame_s *Frame) const override { return Frame->DataSet; }
  DataSet_s **FrameDataSetSlot(Frame_s *Frame) const override { return &Frame->DataSet; }
  // The leading :: picks the free function; without it the method would call itself without end.
  void ReleaseFrameDataSet(Frame_s *Frame) const override { ::ReleaseFrameDataSet(Frame); }
  const Set_s *GetActiveFieldZones(const Frame_s *Frame) const override {
    return Frame->ActiveFieldZones;
  }
  Boolean_t HasZoneStyles(const Frame_s *Frame) const override {
    return !Frame->FieldAttributes.empty();
  }
  FieldAttributes_s *GetZoneStyle(const Frame_s *Frame, int32_t Zone) const override {
    // Zone -1 (none) and numbers past the last style give NULL; a slot in range can hold NULL too,
    // so callers test the result either way.
    if (Zone < 0 || size_t(Zone) >= Frame->FieldAttributes.size())
      return nullptr;
    return Frame->FieldAttributes[size_t(Zone)].get();
  }
  const IJKMode_s *GetZoneIJKMode(const Frame_s *Frame, int32_t Zone) const override {
    const FieldAttributes_s *style = GetZoneStyle(Frame, Zone);
    // The result points into the zone's style and dies with it, for instance in DisposeZoneStyles.
    return style ? &style->IJKMode : nullptr;
  }
  FramePlotVars_s GetPlotVars(const Frame_s *Frame) const override;
  void GetTraceWidths(const Frame_s *Frame, double *DataWidth, double *WindowWidth) const override;
  int16_t GetPlotBackgroundColor(const Frame_s *Frame) const override;
};

FramePlotVars_s FrameCoreAccess::GetPlotVars(const Frame_s *Frame) const {
  FramePlotVars_s vars;
  vars.ThreeDX = Frame->ThreeDAxis.XVar;
  vars.ThreeDY = Frame->ThreeDAxis.YVar;
  vars.ThreeDZ = Frame->ThreeDAxis.ZVar;
  vars.ThreeDU = Frame->GlobalThreeDVector.UVar;
  vars.ThreeDV = Frame->GlobalThreeDVector.VVar;
  vars.ThreeDW = Frame->GlobalThreeDVector.WVar;
  vars.TwoDX = Frame->TwoDAxis.XVar;
  vars.TwoDY = Frame->TwoDAxis.YVar;
  vars.TwoDU = Frame->GlobalTwoDVector.UVar;
  vars.TwoDV = Frame->GlobalTwoDVector.VVar;
  vars.Blank = Frame->Blanking.Value.Var;
  vars.Contour = Frame->GlobalContour.Var;
  vars.ScatterSize = Frame->GlobalScatter.Var;
  return vars;
}

// Measures along X only; modes other than 2D and 3D get zero for both widths. Until data is found
// DataWidth is negative: -1e150 - 1e150 = -2e150.
void FrameCoreAccess::GetTraceWidths(const Frame_s *Frame, double *DataWidth,
                                     double *WindowWidth) const {
  *DataWidth = *WindowWidth = 0.0;
  if (Frame->FrameMode == Frame_TwoD) {
    const AxisDetail_s &x = Frame->TwoDAxes.XDetail[0];
    *DataWidth = x.DataMax - x.DataMin;
    *WindowWidth = x.RangeMax - x.RangeMin;
  } else if (Frame->FrameMode == Frame_ThreeD) {
    const GlobalThreeD_s &view = Frame->GlobalThreeD;
    *DataWidth = Frame->ThreeDDataMax.X - Frame->ThreeDDataMin.X;
    *WindowWidth = view.TransformMax.X - view.TransformMin.X;
  }
}

int16_t FrameCoreAccess::GetPlotBackgroundColor(const Frame_s *Frame) const {
  const GridArea_s *gridArea = FrameHasPlot(Frame) ? GetModeGridArea(CurFrame) : nullptr;
  if (gridArea && gridArea->IsFilled) {
    if (Frame->FrameMode == Frame_ThreeD && gridArea->FillColor == ThreeDWhiteFill_C)
      return White_C;
    return gridArea->FillColor;
  }
  // Without a filled grid area the frame's own background counts, or the paper's when the frame is
  // transparent.
  if (Frame->FrameLayout.IsTransparent)
    return GlobalStyle.Paper.BackgroundColor;
  return Frame->FrameLayout.BackgroundColor;
}

const FrameCoreAccess CoreAccess;

} // namespace

GridArea_s *GetModeGridArea(Frame_s *Frame) {
  // A NULL frame is treated as an empty one, so it reaches the default case without being
  // dereferenced.
  switch (Frame ? Frame->FrameMode : Frame_Empty) {
  case Frame_ThreeD:
    return &Frame->ThreeDAxes.GridArea;
  case Frame_TwoD:
    return &Frame->TwoDAxes.GridArea;
  case Frame_XY:
    return &Frame->XYAxes.GridArea;
  case Frame_Sketch:
    return &Frame->SketchAxes.GridArea;
  default:
    ReportError("Internal Err: Bad call to GetCurrentGridArea()");
    return nullptr;
  }
}

AxisDetail_s *GetAxisRecord(char Letter, int32_t Number) {
  if (!CurFrame)
    return nullptr;
  AxisBlock_s *block = nullptr;
  // Each axis block has a ZDetail, whatever its mode; this flag keeps 'Z' from returning the
  // unused one of a 2D or sketch frame.
  bool hasZ = false;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    block = &CurFrame->ThreeDAxes;
    hasZ = true;
    break;
  case Frame_TwoD:
    block = &CurFrame->TwoDAxes;
    break;
  case Frame_Sketch:
    block = &CurFrame->SketchAxes;
    break;
  case Frame_XY:
    // Number indexes the arrays below, so it is checked first: 4 is the last axis, 5 gives NULL.
    if (Number < 0 || Number >= MaxXYAxes)
      return nullptr;
    if (Letter == 'X')
      return &CurFrame->XYAxes.XDetail[Number];
    if (Letter == 'Y')
      return &CurFrame->XYAxes.YDetail[Number];
    return nullptr;
  default:
    return nullptr;
  }
  if (Letter == 'X')
    return &block->XDetail[0];
  if (Letter == 'Y')
    return &block->YDetail[0];
  if (Letter == 'Z' && hasZ)
    return &block->ZDetail;
  return nullptr;
}

// If frames A and B share a set, releasing A only clears A's pointer; releasing B then finds no
// other user and frees the set.
void ReleaseFrameDataSet(Frame_s *Frame) {
  if (!Frame->DataSet)
    return;
  if (!DataSetUsedByOtherFrame(Frame))
    DeallocDataSet(&Frame->DataSet);
  Frame->DataSet = nullptr;
}

// Frees neither the data set nor the text and geometry lists; those must be released before the
// frame is deleted.
Frame_s::~Frame_s() {
  DisposeFrameContents(this);
}

void DisposeZoneStyles(Frame_s *Frame) {
  Frame->FieldAttributes.clear();
  DeallocSet(&Frame->ActiveFieldZones);
}

void DisposeXYMaps(Frame_s *Frame) {
  // The names are C strings that the map's unique_ptr does not free, so they go before the clear;
  // slots can be NULL.
  for (std::unique_ptr<XYMapAttributes_s> &map : Frame->XYMapAttributes)
    if (map)
      std::free(map->Name);
  Frame->XYMapAttributes.clear();
  Frame->NumXYMaps = 0;
  DeallocSet(&Frame->ActiveXYMaps);
}

void DisposeFrameContents(Frame_s *Frame) {
  std::free(Frame->Name);
  // The destructor runs this function again after an explicit call; with the pointer cleared, the
  // second free does nothing.
  Frame->Name = nullptr;
  Frame->LevelValues.clear();
  // The count sits in the style part, apart from the values, so both must be reset together.
  Frame->GlobalContour.NumLevels = 0;
  DisposeZoneStyles(Frame);
  DisposeXYMaps(Frame);
}

void InstallFrameCoreAccess() {
  InstallFrameAccess(&CoreAccess);
}

// Clears the pointer alone: the frame is not freed, and FrameStack and FrameStackTop keep their
// values.
void ResetFrameCore() {
  CurFrame = nullptr;
}
