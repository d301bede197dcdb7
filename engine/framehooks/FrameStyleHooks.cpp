// The frame layer's style-command hooks (see FrameStyleHooks.h).
#include "engine/framehooks/FrameStyleHooks.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/frame/AxisIteration.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleServices.h"
#include "engine/style/StyleCommandHooks.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/view/ThreeDView.h"
#include "engine/view/ViewOps.h"

namespace {

constexpr int32_t CoordScale_Log = 1;

// TRUE when a zone had to be activated; any enabled zone may take over.
Boolean_t RepairActiveZones(Frame_s *Frame) {
  const Boolean_t WasEmpty = !Frame->ActiveFieldZones || IsEmpty(Frame->ActiveFieldZones);
  const Set_s *Fallback = Frame->DataSet ? Frame->DataSet->EnabledZones : nullptr;
  VerifyActiveZones(Frame, Fallback);
  return WasEmpty;
}

// Shares the data set of the frame at stack position Position with the
// current frame, which must have none; the current frame gets styles for the
// data set's zones (and maps in an XY frame) and is redrawn later.
Boolean_t AttachDataSetToCurFrame(int32_t Position) {
  if (CurFrame && CurFrame->DataSet) {
    ReportError("Cannot attach new DataSet to frame that already has data attached");
    return false;
  }
  if (Position < 0 || Position > FrameStackTop || !FrameStack[Position] || !CurFrame) {
    ReportError("Invalid reference to a frame number in ATTACHDATASETTOFRAME command");
    return false;
  }
  const Frame_s *Source = FrameStack[Position];
  if (!Source->DataSet) {
    ReportError("Frame to attach data from is not attached to a DataSet");
    return false;
  }
  CurFrame->DataSet = Source->DataSet;
  BuildZoneStyles(CurFrame, false, true);
  if (CurFrame->FrameMode == Frame_XY)
    CreateDefaultXYMaps(CurFrame);
  GetStyleServices().SetRedrawPending(true);
  return true;
}

// A new range of an axis through the view layer's checks: in 3D the eye
// window follows; otherwise the range must stay within the scale limits
// of the axis's data, a log axis keeps positive bounds, and with the
// preserved scale the grid area moves (interactively only, not while a
// restricted file is read). The dependent-axis rule follows for the first
// axis of a letter, and the whole change stands only when every range it
// moved passes the check.
AxisRangeVerdict_e ApplyAxisRange(AxisDetail_s *Axis, char Letter, int32_t Number, Boolean_t Is3D,
                                  double Min, double Max) {
  CheckedViewChange change;
  AxisRangeVerdict_e verdict = AxisRange_Accepted;
  if (Is3D) {
    if (!SetThreeDAxisRange(Letter, Min, Max))
      return AxisRange_BeyondScaleLimits;
  } else if (GetAxisRecord(Letter, Number) == Axis) {
    Boolean_t accepted = true, fits = true;
    SetAxisRange(Letter, Number, Min, Max, !ReadingRestrictedFile(), &accepted, &fits);
    if (!accepted)
      return AxisRange_BeyondScaleLimits;
    if (!fits)
      verdict = AxisRange_BeyondFrame;
  } else {
    // An axis of another mode than the frame's: the same check, and no grid
    // area of the frame's to move.
    if (Axis->CoordScale == CoordScale_Log)
      FixLogRange(Axis, &Min, &Max);
    if (!AxisRangeAcceptable(*Axis, Min, Max))
      return AxisRange_BeyondScaleLimits;
    Axis->RangeMin = Min;
    Axis->RangeMax = Max;
  }
  if (verdict == AxisRange_Accepted && Number == 0)
    ApplyDependentAxisScaling(true, Letter);
  return change.Keep() ? verdict : AxisRange_BeyondScaleLimits;
}

} // namespace

void InstallFrameStyleHooks() {
  StyleCommandHooks_s Hooks = GetStyleCommandHooks();
  Hooks.VerifyActiveZones = RepairActiveZones;
  Hooks.ComputeAxisDataRanges = [] { return ComputeAxisDataRanges(true); };
  Hooks.BuildZoneStyles = [](Frame_s *Frame) { return BuildZoneStyles(Frame, false, false); };
  Hooks.AttachDataSetToFrame = AttachDataSetToCurFrame;
  Hooks.AddXYMapToFrame = [](Frame_s *Frame) { return AddXYMapToFrame(Frame, nullptr, true); };
  // An XY axis that has just come into use shows its map's data: its range
  // is fitted and kept in every saved XY view; a style file being read
  // places the axis itself.
  // (An axis that no active map shows has no data to fit to: its range
  // stays as it is.)
  Hooks.FindFreeXYAxisPosition = [](char Letter, int32_t Number) {
    if (XYMapAxisIsActive(Letter, Number, nullptr))
      AxisFit(Letter, Number);
    SaveAxisToAllXYViews(Letter, Number);
    if (ReadingRestrictedFile())
      return;
    FindFreeXYAxisPosition(Letter, Number);
  };
  // A frame of the page shows its new mode at once (a quick drawing that
  // leaves Redraw lit) and the change is announced. A layout or stylesheet
  // being read is drawn when it is complete, and the configuration's frame
  // template is on no page.
  Hooks.SetCurFrameMode = [](FrameMode_e Mode) {
    const Boolean_t onPage = FrameStackTop >= 0 && FrameStack[FrameStackTop] == CurFrame;
    if (onPage && !ReadingRestrictedFile()) {
      SetCurFrameMode(Mode, true);
      return;
    }
    SetCurFrameMode(Mode, false);
    if (CurFrame && CurFrame->DataSet)
      ResetFrameStyle(CurFrame, false, false, Mode);
  };
  Hooks.EnforceAxisAspectRatioLimit = [](char Letter) {
    EnforceAxisAspectRatioLimit(Letter == ' ' ? 'A' : Letter, false);
  };
  Hooks.SetAxisRange = ApplyAxisRange;
  Hooks.ApplyDependentAxisScaling = ApplyDependentAxisScaling;
  // A new axis or vector variable: the data ranges behind the axes and the
  // zones' extents are computed again.
  Hooks.MarkVarRangesChanged = [] {
    if (CurFrame && CurFrame->DataSet)
      CurFrame->DataSet->RangesStale = true;
  };
  Hooks.CheckThreeDAxisLimits = [] { CheckThreeDAxisLimits(false, false); };
  Hooks.ApplyThreeDAxisMode = [] { ApplyThreeDAxisMode(false, false); };
  Hooks.SettleThreeDAxisMode = SettleThreeDAxisMode;
  Hooks.ThreeDViewChanged = SettleThreeDAxisEdges;
  Hooks.SetRotationOrigin = [](const XYZ_s &Origin) {
    return SetRotationOrigin(Origin.X, Origin.Y, Origin.Z);
  };
  Hooks.PerspectiveFactor = [] {
    ComputeViewRotationMatrix();
    return GetPerspectiveFactor();
  };
  InstallStyleCommandHooks(std::move(Hooks));
}
