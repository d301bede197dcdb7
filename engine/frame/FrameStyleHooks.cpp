// The frame layer's style-command hooks (see FrameStyleHooks.h).
#include "engine/frame/FrameStyleHooks.h"

#include "engine/base/Set.h"
#include "engine/frame/AxisIteration.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/ThreeDView.h"
#include "engine/style/StyleCommandHooks.h"

namespace {

// TRUE when a zone had to be activated; any enabled zone may take over.
Boolean_t RepairActiveZones(Frame_s *Frame) {
  // Taken before VerifyActiveZones, which may change the set, so the result tells the state found
  // on entry; a missing set counts as empty.
  const Boolean_t WasEmpty = !Frame->ActiveFieldZones || IsEmpty(Frame->ActiveFieldZones);
  // Without a data set there is no fallback and VerifyActiveZones gets a null pointer.
  const Set_s *Fallback = Frame->DataSet ? Frame->DataSet->EnabledZones : nullptr;
  VerifyActiveZones(Frame, Fallback);
  return WasEmpty;
}

} // namespace

void InstallFrameStyleHooks() {
  // Starts from the table already installed, so hooks that are not assigned below keep what they
  // held.
  StyleCommandHooks_s Hooks = GetStyleCommandHooks();
  Hooks.VerifyActiveZones = RepairActiveZones;
  Hooks.ComputeAxisDataRanges = [] { return ComputeAxisDataRanges(true); };
  Hooks.BuildZoneStyles = [](Frame_s *Frame) { return BuildZoneStyles(Frame, false, false); };
  Hooks.AddXYMapToFrame = [](Frame_s *Frame) { return AddXYMapToFrame(Frame, nullptr, true); };
  Hooks.FindFreeXYAxisPosition = [](char Letter, int32_t Number) {
    FindFreeXYAxisPosition(Letter, Number);
  };
  Hooks.SetCurFrameMode = [](FrameMode_e Mode) {
    SetCurFrameMode(Mode, false);
    // Tested after the mode has been set; a frame without a data set changes its mode but keeps
    // its style.
    if (CurFrame && CurFrame->DataSet)
      ResetFrameStyle(CurFrame, false, false, Mode);
  };
  Hooks.EnforceAxisAspectRatioLimit = [](char Letter) {
    // A blank axis letter is passed on as 'A'; other letters go through unchanged.
    EnforceAxisAspectRatioLimit(Letter == ' ' ? 'A' : Letter, false);
  };
  Hooks.CheckThreeDAxisLimits = [] { CheckThreeDAxisLimits(false, false); };
  Hooks.ApplyThreeDAxisMode = [] { ApplyThreeDAxisMode(false, false); };
  Hooks.SetRotationOrigin = [](const XYZ_s &Origin) {
    return SetRotationOrigin(Origin.X, Origin.Y, Origin.Z);
  };
  Hooks.PerspectiveFactor = [] {
    // The rotation matrix is computed anew before each query, so the factor is not read against an
    // older one.
    ComputeViewRotationMatrix();
    return GetPerspectiveFactor();
  };
  InstallStyleCommandHooks(std::move(Hooks));
}
