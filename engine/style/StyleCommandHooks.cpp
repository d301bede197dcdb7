// The hooks of the style command handlers and their stand-ins (see
// StyleCommandHooks.h).
#include "engine/style/StyleCommandHooks.h"
#include "engine/base/ServiceCensus.h"

#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"

#include <memory>
#include <utility>

namespace {

Boolean_t VariableOfData(int16_t Var) {
  return CurFrame && CurFrame->DataSet && Var >= 0 && IsVarEnabled(CurFrame->DataSet, Var);
}

// A field frame whose contour variable is not one of its data set's takes,
// when Fix is set, the first variable that is not an axis variable.
Boolean_t VerifyContourVariableOfData(Boolean_t Fix) {
  // Frames in any mode other than 2D or 3D get FALSE here, even when their contour variable is
  // valid.
  if (!CurFrame || !CurFrame->DataSet ||
      (CurFrame->FrameMode != Frame_TwoD && CurFrame->FrameMode != Frame_ThreeD))
    return false;
  if (VariableOfData(CurFrame->GlobalContour.Var))
    return true;
  if (!Fix)
    return false;
  const Boolean_t is3D = CurFrame->FrameMode == Frame_ThreeD;
  // The -1 for Z in a 2D frame can't match in the loop below, which starts at variable 0.
  const int16_t axisVars[] = {is3D ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar,
                              is3D ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar,
                              is3D ? CurFrame->ThreeDAxis.ZVar : int16_t(-1)};
  // With all variables enabled, a 3D frame with axis variables 0, 1 and 2 gets variable 3, and a
  // 2D frame with 0 and 1 gets variable 2. If only axis variables are enabled, the contour
  // variable stays as it was and the result is FALSE.
  for (int16_t var = 0; var < CurFrame->DataSet->NumVars; var++) {
    if (!VariableOfData(var) || var == axisVars[0] || var == axisVars[1] || var == axisVars[2])
      continue;
    CurFrame->GlobalContour.Var = var;
    // The range belongs to the former variable, so it is marked as needed again.
    CurFrame->Marks.ContourVarRangeNeeded = true;
    return true;
  }
  return false;
}

Boolean_t ShareDataSet(int32_t Position) {
  // A frame that already has a data set is refused, so this never replaces one. FrameStackTop
  // itself is a valid position.
  if (!CurFrame || CurFrame->DataSet || Position < 0 || Position > FrameStackTop ||
      !FrameStack[Position] || !FrameStack[Position]->DataSet)
    return false;
  CurFrame->DataSet = FrameStack[Position]->DataSet;
  return true;
}

Boolean_t MakeZoneStyles(Frame_s *Frame) {
  if (!Frame || !Frame->DataSet)
    return false;
  // Earlier zone styles are dropped, not merged. The new list has one default style per zone, in
  // zone order, and a data set without zones gives FALSE.
  Frame->FieldAttributes.clear();
  for (int32_t zone = 0; zone < Frame->DataSet->NumZones; zone++)
    Frame->FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  return !Frame->FieldAttributes.empty();
}

Boolean_t AddDefaultXYMap(Frame_s *Frame) {
  if (!Frame)
    return false;
  // Slots past NumXYMaps are the array's spare capacity: the new map takes
  // the first of them.
  auto &maps = Frame->XYMapAttributes;
  // With NumXYMaps at 2 and two slots, the array grows to three; with five slots it keeps its
  // size. Either way the map goes into slot 2 and the count becomes 3.
  if (size_t(Frame->NumXYMaps) >= maps.size())
    maps.resize(size_t(Frame->NumXYMaps) + 1);
  maps[size_t(Frame->NumXYMaps++)] = std::make_unique<XYMapAttributes_s>();
  return true;
}

// Without a view layer the range is stored as given.
AxisRangeVerdict_e StoreAxisRange(AxisDetail_s *Axis, char, int32_t, Boolean_t, double Min,
                                  double Max) {
  StandInReached("StyleCommandHooks_s", "SetAxisRange");
  // Min and Max are neither checked nor put in order, and the dependent-axis rule for axis number
  // 0 is not applied. Axis must not be null.
  Axis->RangeMin = Min;
  Axis->RangeMax = Max;
  return AxisRange_Accepted;
}

StyleCommandHooks_s HooksWithStandIns(StyleCommandHooks_s Hooks) {
  // A stand-in that does nothing, reached once the start filled every
  // table, reports that its member was not installed.
  auto nothing = [](auto &Slot, const char *Member) {
    using Function = std::remove_reference_t<decltype(Slot)>;
    // The lambda takes any arguments, so one helper serves hooks of different signatures, but only
    // those that return nothing. It keeps just the Member pointer, so the name must outlive the
    // table, as a string literal does.
    if (!Slot)
      Slot = Function([Member](auto...) { StandInReached("StyleCommandHooks_s", Member); });
  };
  nothing(Hooks.SetStandardColors, "SetStandardColors");
  nothing(Hooks.Refresh, "Refresh");
  nothing(Hooks.DropInactivePicks, "DropInactivePicks");
  nothing(Hooks.ApplyDependentAxisScaling, "ApplyDependentAxisScaling");
  nothing(Hooks.EnforceAxisAspectRatioLimit, "EnforceAxisAspectRatioLimit");
  nothing(Hooks.CheckThreeDAxisLimits, "CheckThreeDAxisLimits");
  nothing(Hooks.ApplyThreeDAxisMode, "ApplyThreeDAxisMode");
  nothing(Hooks.SettleThreeDAxisMode, "SettleThreeDAxisMode");
  nothing(Hooks.ThreeDViewChanged, "ThreeDViewChanged");
  nothing(Hooks.FindFreeXYAxisPosition, "FindFreeXYAxisPosition");
  nothing(Hooks.MarkVarRangesChanged, "MarkVarRangesChanged");
  nothing(Hooks.ResetVectorLength, "ResetVectorLength");
  nothing(Hooks.AutoSetScatterSize, "AutoSetScatterSize");
  if (!Hooks.AskYesNo)
    Hooks.AskYesNo = [](const std::string &) {
      StandInReached("StyleCommandHooks_s", "AskYesNo");
      // With nobody to ask, the answer is No, so a caller must be able to go on without consent.
      return Boolean_t(false);
    };
  if (!Hooks.VerifyContourVariable)
    Hooks.VerifyContourVariable = VerifyContourVariableOfData;
  if (!Hooks.SetContourVariable)
    Hooks.SetContourVariable = [](int16_t Var) {
      // Only the variable is stored and its range marked; no new contour levels are made. Var is
      // not checked here.
      CurFrame->GlobalContour.Var = Var;
      CurFrame->Marks.ContourVarRangeNeeded = true;
    };
  if (!Hooks.SetScatterSizingVariable)
    Hooks.SetScatterSizingVariable = [](int16_t Var) {
      CurFrame->GlobalScatter.Var = Var;
      CurFrame->Marks.ScatterSizeRangeNeeded = true;
    };
  if (!Hooks.AttachDataSetToFrame)
    Hooks.AttachDataSetToFrame = ShareDataSet;
  if (!Hooks.SetCurFrameMode)
    Hooks.SetCurFrameMode = [](FrameMode_e Mode) { CurFrame->FrameMode = Mode; };
  if (!Hooks.BuildZoneStyles)
    Hooks.BuildZoneStyles = MakeZoneStyles;
  if (!Hooks.AddXYMapToFrame)
    Hooks.AddXYMapToFrame = AddDefaultXYMap;
  // FALSE means that no zone had to be activated; the zones themselves are not looked at.
  if (!Hooks.VerifyActiveZones)
    Hooks.VerifyActiveZones = [](Frame_s *) { return Boolean_t(false); };
  // Answers TRUE without computing anything, so the ranges stay as they are.
  if (!Hooks.ComputeAxisDataRanges)
    Hooks.ComputeAxisDataRanges = [] { return Boolean_t(true); };
  if (!Hooks.SetAxisRange)
    Hooks.SetAxisRange = StoreAxisRange;
  if (!Hooks.SetRotationOrigin)
    Hooks.SetRotationOrigin = [](const XYZ_s &Origin) {
      CurFrame->GlobalThreeD.RotateOrigin = Origin;
      return Boolean_t(true);
    };
  if (!Hooks.PerspectiveFactor)
    Hooks.PerspectiveFactor = [] {
      // The factor is derived on each call from the two stored values: a ratio of 0.5 and an eye
      // distance of 40 give 20.
      return CurFrame->GlobalThreeD.ScreenDistanceRatio * CurFrame->GlobalThreeD.EyeDistance;
    };
  return Hooks;
}

StyleCommandHooks_s &Installed() {
  static StyleCommandHooks_s installed = HooksWithStandIns({});
  return installed;
}

} // namespace

StyleCommandHooks_s InstallStyleCommandHooks(StyleCommandHooks_s Hooks) {
  // The new table is filled before the swap, so an empty slot never becomes visible. A reference
  // from GetStyleCommandHooks stays valid and shows the new hooks afterwards.
  return std::exchange(Installed(), HooksWithStandIns(std::move(Hooks)));
}

const StyleCommandHooks_s &GetStyleCommandHooks() {
  return Installed();
}

// Every member of StyleCommandHooks_s, for the census of the start.
ZYN_SERVICE_TABLE(StyleCommandHooks_s, Installed(), HooksWithStandIns({}), SetStandardColors,
                  Refresh, AskYesNo, VerifyContourVariable, SetContourVariable,
                  SetScatterSizingVariable, ResetVectorLength, AutoSetScatterSize,
                  AttachDataSetToFrame, SetCurFrameMode, BuildZoneStyles, AddXYMapToFrame,
                  VerifyActiveZones, DropInactivePicks, ComputeAxisDataRanges, SetAxisRange,
                  ApplyDependentAxisScaling, EnforceAxisAspectRatioLimit, CheckThreeDAxisLimits,
                  ApplyThreeDAxisMode, SettleThreeDAxisMode, ThreeDViewChanged, SetRotationOrigin,
                  PerspectiveFactor, FindFreeXYAxisPosition,
                  MarkVarRangesChanged)
