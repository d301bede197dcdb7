// The redraw driver (see Redraw.h).
#include "engine/frame/Redraw.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

RecordingFrameRenderer StandIn;
FrameRenderer *Renderer = &StandIn;
ViewPushFunction ViewPush;
WorkAreaPageFunction WorkAreaPage;
RedrawViewServices_s ViewServices;
Boolean_t RedrawRunning = false;

constexpr int16_t FrameGray_C = 16;

// The axis-range mark of the frame's mode; NULL for modes without one.
Boolean_t *AxisRangeMark(Frame_s &Frame) {
  switch (Frame.FrameMode) {
  case Frame_ThreeD:
    return &Frame.Marks.ThreeDAxisRangesNeeded;
  case Frame_TwoD:
    return &Frame.Marks.TwoDAxisRangesNeeded;
  case Frame_XY:
    return &Frame.Marks.XYAxisRangesNeeded;
  default:
    return nullptr;
  }
}

Boolean_t UpdateStyleVarRanges(Frame_s &Frame) {
  if (Boolean_t *mark = AxisRangeMark(Frame); mark && *mark) {
    if (!Renderer->ComputeAxisDataRanges(&Frame))
      return false;
    *mark = false;
  }
  const Boolean_t vectors = Frame.FieldLayers.ShowVector;
  if (Frame.FrameMode == Frame_ThreeD && Frame.Marks.ThreeDVectorRangesNeeded) {
    const GlobalVector_s &v = Frame.GlobalThreeDVector;
    if (vectors && v.UVar >= 0 && v.VVar >= 0 && v.WVar >= 0) {
      UpdateFrameVarRange(&Frame, Slot3DU, v.UVar);
      UpdateFrameVarRange(&Frame, Slot3DV, v.VVar);
      UpdateFrameVarRange(&Frame, Slot3DW, v.WVar);
      Frame.Marks.ThreeDVectorRangesNeeded = false;
    }
  }
  if (Frame.FrameMode == Frame_TwoD && Frame.Marks.TwoDVectorRangesNeeded) {
    const GlobalVector_s &v = Frame.GlobalTwoDVector;
    if (vectors && v.UVar >= 0 && v.VVar >= 0) {
      UpdateFrameVarRange(&Frame, Slot2DU, v.UVar);
      UpdateFrameVarRange(&Frame, Slot2DV, v.VVar);
      Frame.Marks.TwoDVectorRangesNeeded = false;
    }
  }
  if (Frame.Marks.ScatterSizeRangeNeeded && Frame.GlobalScatter.Var >= 0) {
    UpdateFrameVarRange(&Frame, SlotScatterSize, Frame.GlobalScatter.Var);
    Frame.Marks.ScatterSizeRangeNeeded = false;
  }
  if (Frame.Marks.ContourVarRangeNeeded && Frame.GlobalContour.Var >= 0) {
    UpdateFrameVarRange(&Frame, SlotContour, Frame.GlobalContour.Var);
    Frame.Marks.ContourVarRangeNeeded = false;
  }
  return true;
}

// TRUE when the frame's rectangle meets the work area on the screen.
Boolean_t FrameIsOnScreen(const Frame_s &Frame) {
  const Rect_s &p = Frame.FrameLayout.Position;
  const double left = TransformXCoord(CoordSys_Paper, CoordSys_Screen, p.X1);
  const double right = TransformXCoord(CoordSys_Paper, CoordSys_Screen, p.X2);
  const double top = TransformYCoord(CoordSys_Paper, CoordSys_Screen, p.Y2);
  const double bottom = TransformYCoord(CoordSys_Paper, CoordSys_Screen, p.Y1);
  return right >= 0.0 && left <= WorkAreaMetrics.Width && bottom >= 0.0 &&
         top <= WorkAreaMetrics.Height;
}

Boolean_t IsTopFrame(const Frame_s *Frame) {
  return FrameStackTop >= 0 && FrameStack[FrameStackTop] == Frame;
}

void SetRedrawPending(Boolean_t Pending) {
  GetStyleServices().SetRedrawPending(Pending);
}

} // namespace

// ---- The recording stand-in ------------------------------------------------

Boolean_t RecordingFrameRenderer::ComputeAxisDataRanges(Frame_s *) {
  Calls.push_back("ComputeAxisDataRanges");
  return true;
}
// The tick spacing belongs to the frame layer itself: the stand-in keeps it
// as a renderer would.
void RecordingFrameRenderer::ResetAxisTickSpacing(Frame_s *Frame) {
  Calls.push_back("ResetAxisTickSpacing");
  if (Frame == CurFrame)
    ::ResetAxisTickSpacing();
}
Boolean_t RecordingFrameRenderer::PerformThreeDSort(Frame_s *) {
  Calls.push_back("PerformThreeDSort");
  return true;
}
void RecordingFrameRenderer::DrawFrameBackground(Frame_s *, Boolean_t Force) {
  Calls.push_back(Force ? "DrawFrameBackground force" : "DrawFrameBackground");
}
void RecordingFrameRenderer::DrawFrameBorder(Frame_s *, int16_t Color) {
  Calls.push_back("DrawFrameBorder " + std::to_string(Color));
}
Boolean_t RecordingFrameRenderer::DrawFrameByMode(Frame_s *, Boolean_t DoFullDrawing,
                                                  Boolean_t Quick) {
  Calls.push_back(std::string("DrawFrameByMode") + (DoFullDrawing ? " full" : "") +
                  (Quick ? " quick" : ""));
  return true;
}
void RecordingFrameRenderer::DrawFrameHeader(Frame_s *, Boolean_t IsCurrent) {
  Calls.push_back(IsCurrent ? "DrawFrameHeader current" : "DrawFrameHeader");
}

RedrawViewServices_s InstallRedrawViewServices(RedrawViewServices_s Services) {
  std::swap(Services, ViewServices);
  return Services;
}

WorkAreaPageFunction InstallWorkAreaPage(WorkAreaPageFunction Page) {
  std::swap(Page, WorkAreaPage);
  return Page;
}

ViewPushFunction InstallViewPush(ViewPushFunction Push) {
  std::swap(Push, ViewPush);
  return Push;
}

FrameRenderer *InstallFrameRenderer(FrameRenderer *NewRenderer) {
  FrameRenderer *old = Renderer;
  Renderer = NewRenderer ? NewRenderer : &StandIn;
  return old;
}

RecordingFrameRenderer &StandInFrameRenderer() {
  return StandIn;
}

// The renderer, the work area's page and the view push, for the census of
// the start.
ZYN_VIRTUAL_TABLE(FrameRenderer, *Renderer, StandIn, ComputeAxisDataRanges, ResetAxisTickSpacing,
                  MakeRoomForAxisLabels, PerformThreeDSort, DrawFrameBackground, DrawFrameBorder,
                  DrawFrameByMode, DrawFrameHeader, ForgetFrame)
ZYN_SERVICE_HOOK(WorkAreaPageFunction, !WorkAreaPage)
ZYN_SERVICE_HOOK(ViewPushFunction, !ViewPush)

// ---- Dialog services and plot variables ---------------------------------------

namespace {

FrameDialogServices_s DialogsWithStandIns(FrameDialogServices_s Services) {
  if (!Services.LaunchContourVarDialog)
    Services.LaunchContourVarDialog = [] {};
  if (!Services.SetVectorLayer)
    Services.SetVectorLayer = [](Boolean_t) {};
  if (!Services.UpdateRotationOriginFields)
    Services.UpdateRotationOriginFields = [] {};
  if (!Services.SetContourVariable)
    Services.SetContourVariable = [](int16_t Var) {
      CurFrame->GlobalContour.Var = Var;
      CurFrame->Marks.ContourVarRangeNeeded = true;
    };
  if (!Services.AskContourVariable)
    Services.AskContourVariable = [](int16_t *) { return Boolean_t(true); };
  if (!Services.AssignContourVariable)
    Services.AssignContourVariable = Services.SetContourVariable;
  if (!Services.AllocThreeDWorkArrays)
    Services.AllocThreeDWorkArrays = [](DataSet_s *, Boolean_t, Boolean_t) {
      return Boolean_t(true);
    };
  if (!Services.FreeThreeDWorkArrays)
    Services.FreeThreeDWorkArrays = [](DataSet_s *, Boolean_t, Boolean_t) {};
  if (!Services.SwitchToTwoD)
    Services.SwitchToTwoD = [] { CurFrame->FrameMode = Frame_TwoD; };
  if (!Services.HideVectorLayer)
    Services.HideVectorLayer = [] { CurFrame->FieldLayers.ShowVector = false; };
  return Services;
}

FrameDialogServices_s &DialogServices() {
  static FrameDialogServices_s services = DialogsWithStandIns({});
  return services;
}

const DataSet_s *CurDataSet() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

Boolean_t VarEnabledIn(const DataSet_s *DataSet, int32_t Var) {
  return DataSet && Var >= 0 && InSet(DataSet->EnabledVars, Var);
}

// The first enabled variable after Var; -1 when none.
int32_t NextEnabledVar(const DataSet_s *DataSet, int32_t Var) {
  const int32_t next = GetNextMember(DataSet->EnabledVars, Var < 0 ? BAD_SET_VALUE : Var);
  return next == BAD_SET_VALUE ? -1 : next;
}

Boolean_t NameLooksLikeCoordinateOrVector(const DataSet_s *DataSet, int32_t Var) {
  char *name = GetVarName(DataSet, Var);
  const char first = name ? char(std::toupper((unsigned char)name[0])) : '\0';
  std::free(name);
  return first && std::strchr("UVWXYZ", first);
}

} // namespace

FrameDialogServices_s InstallFrameDialogServices(FrameDialogServices_s Services) {
  return std::exchange(DialogServices(), DialogsWithStandIns(std::move(Services)));
}

const FrameDialogServices_s &GetFrameDialogServices() {
  return DialogServices();
}

Boolean_t VarIsDisabled(int32_t Var) {
  return !VarEnabledIn(CurDataSet(), Var);
}

Boolean_t VerifyAxisVariables(Frame_s *Frame) {
  const DataSet_s *dataSet = Frame ? Frame->DataSet : nullptr;
  if (!dataSet)
    return true;
  int16_t *vars[3] = {nullptr, nullptr, nullptr};
  int32_t count = 0;
  if (Frame->FrameMode == Frame_ThreeD) {
    vars[0] = &Frame->ThreeDAxis.XVar;
    vars[1] = &Frame->ThreeDAxis.YVar;
    vars[2] = &Frame->ThreeDAxis.ZVar;
    count = 3;
  } else if (Frame->FrameMode == Frame_TwoD) {
    vars[0] = &Frame->TwoDAxis.XVar;
    vars[1] = &Frame->TwoDAxis.YVar;
    count = 2;
  }
  Boolean_t allEnabled = true;
  for (int32_t i = 0; i < count; i++)
    allEnabled = allEnabled && VarEnabledIn(dataSet, *vars[i]);
  if (allEnabled)
    return true;
  int32_t previous = -1;
  for (int32_t i = 0; i < count; i++) {
    const int32_t next = NextEnabledVar(dataSet, previous);
    if (next >= 0)
      previous = next;
    *vars[i] = int16_t(previous);
  }
  return false;
}

Boolean_t VerifyVectorVariables() {
  if (!CurFrame)
    return false;
  GlobalVector_s *vector = nullptr;
  int32_t count = 0;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    vector = &CurFrame->GlobalThreeDVector;
    count = 3;
  } else if (CurFrame->FrameMode == Frame_TwoD) {
    vector = &CurFrame->GlobalTwoDVector;
    count = 2;
  } else {
    return false;
  }
  int16_t *vars[3] = {&vector->UVar, &vector->VVar, &vector->WVar};
  Boolean_t allEnabled = true;
  for (int32_t i = 0; i < count; i++)
    if (VarIsDisabled(*vars[i])) {
      *vars[i] = -1;
      allEnabled = false;
    }
  return allEnabled;
}

Boolean_t VerifyContourVariable(Boolean_t Fix, Boolean_t Ask) {
  if (!CurFrame || (CurFrame->FrameMode != Frame_ThreeD && CurFrame->FrameMode != Frame_TwoD))
    return false;
  if (!VarIsDisabled(CurFrame->GlobalContour.Var))
    return true;
  if (!Fix) {
    CurFrame->FieldLayers.ShowContour = false;
    return false;
  }
  const DataSet_s *dataSet = CurDataSet();
  if (!dataSet || IsEmpty(dataSet->EnabledVars))
    return false;
  const Boolean_t threeD = CurFrame->FrameMode == Frame_ThreeD;
  int32_t choice = -1;
  for (int32_t v = NextEnabledVar(dataSet, -1); v >= 0 && choice < 0;
       v = NextEnabledVar(dataSet, v)) {
    const Boolean_t isAxis = threeD ? v == CurFrame->ThreeDAxis.XVar ||
                                          v == CurFrame->ThreeDAxis.YVar ||
                                          v == CurFrame->ThreeDAxis.ZVar
                                    : v == CurFrame->TwoDAxis.XVar || v == CurFrame->TwoDAxis.YVar;
    if (!isAxis && !NameLooksLikeCoordinateOrVector(dataSet, v))
      choice = v;
  }
  if (choice < 0)
    choice = GetPrevMember(dataSet->EnabledVars, BAD_SET_VALUE);
  int16_t var = int16_t(choice);
  if (!Ask) {
    DialogServices().SetContourVariable(var);
    DialogServices().LaunchContourVarDialog();
    return true;
  }
  if (!DialogServices().AskContourVariable(&var))
    return false;
  DialogServices().AssignContourVariable(var);
  return true;
}

void AllocThreeDScratch() {
  DataSet_s *dataSet = CurFrame ? CurFrame->DataSet : nullptr;
  if (!dataSet)
    return;
  const FrameDialogServices_s &s = DialogServices();
  if (!s.AllocThreeDWorkArrays(dataSet, true, false)) {
    s.FreeThreeDWorkArrays(dataSet, true, false);
    ReportError("Cannot allocate enough space for basic 3D scratch variables.");
    s.SwitchToTwoD();
    return;
  }
  if (CurFrame->FieldLayers.ShowVector && !s.AllocThreeDWorkArrays(dataSet, false, true)) {
    s.FreeThreeDWorkArrays(dataSet, false, true);
    ReportError("Cannot allocate enough space for vector 3D scratch variables.");
    s.HideVectorLayer();
  }
}

void VerifyFrameVariables() {
  if (!CurFrame)
    return;
  VerifyAxisVariables(CurFrame);
  if (CurFrame->FrameMode != Frame_ThreeD && CurFrame->FrameMode != Frame_TwoD)
    return;
  if (!VerifyVectorVariables())
    CurFrame->FieldLayers.ShowVector = false;
  VerifyContourVariable(false);
  if (CurFrame->FrameMode == Frame_ThreeD)
    AllocThreeDScratch();
}

// ---- Invalidation ------------------------------------------------------------

void InvalidateFrame(Frame_s *Frame, Boolean_t All) {
  if (!Frame)
    return;
  FrameChangeMarks_s &m = Frame->Marks;
  m.ThreeDSortNeeded = m.ThreeDScratchNeeded = m.ThreeDVectorScratchNeeded = true;
  m.ThreeDExtentsNeeded = m.ThreeDAxisRangesNeeded = m.TwoDAxisRangesNeeded = true;
  m.XYAxisRangesNeeded = m.SketchAxisResetNeeded = m.ThreeDVectorRangesNeeded = true;
  m.TwoDVectorRangesNeeded = m.ScatterSizeRangeNeeded = m.ContourVarRangeNeeded = true;
  if (All) {
    m.XYViewFitNeeded = m.TwoDViewFitNeeded = m.ThreeDViewFitNeeded = true;
    m.SketchViewFitNeeded = m.ThreeDAxisModeNeeded = true;
  }
  SetRedrawPending(true);
}

void ClearViewFitMark(Frame_s *Frame) {
  FrameChangeMarks_s &marks = Frame->Marks;
  switch (Frame->FrameMode) {
  case Frame_ThreeD:
    marks.ThreeDViewFitNeeded = marks.ThreeDAxisModeNeeded = false;
    break;
  case Frame_TwoD:
    marks.TwoDViewFitNeeded = false;
    break;
  case Frame_XY:
    marks.XYViewFitNeeded = false;
    break;
  case Frame_Sketch:
    marks.SketchViewFitNeeded = false;
    break;
  default:
    break;
  }
}

void InvalidateDataSetFrames(DataSet_s *DataSet) {
  if (!DataSet)
    return;
  MarkDataSetModified(DataSet);
  DataSet->RangesStale = true;
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameStack[i]->DataSet == DataSet)
      InvalidateFrame(FrameStack[i], false);
  SetRedrawPending(true);
}

void InvalidateFrameVariable(int32_t Var, Frame_s *Frame) {
  if (!Frame || Var < 0)
    return;
  FrameChangeMarks_s &m = Frame->Marks;
  for (int32_t map = GetNextMember(Frame->ActiveXYMaps, BAD_SET_VALUE); map != BAD_SET_VALUE;
       map = GetNextMember(Frame->ActiveXYMaps, map)) {
    if (size_t(map) >= Frame->XYMapAttributes.size() || !Frame->XYMapAttributes[size_t(map)])
      continue;
    const auto &assign = Frame->XYMapAttributes[size_t(map)]->Assign;
    if (assign.XAxisVar == Var || assign.YAxisVar == Var)
      m.XYAxisRangesNeeded = true;
  }
  if (Frame->TwoDAxis.XVar == Var || Frame->TwoDAxis.YVar == Var)
    m.TwoDAxisRangesNeeded = true;
  const ThreeDAxis_s &axis3 = Frame->ThreeDAxis;
  if (axis3.XVar == Var || axis3.YVar == Var || axis3.ZVar == Var)
    m.ThreeDAxisRangesNeeded = m.ThreeDExtentsNeeded = m.ThreeDSortNeeded =
        m.ThreeDVectorScratchNeeded = true;
  const GlobalVector_s &v3 = Frame->GlobalThreeDVector;
  if (v3.UVar == Var || v3.VVar == Var || v3.WVar == Var)
    m.ThreeDSortNeeded = m.ThreeDVectorRangesNeeded = m.ThreeDVectorScratchNeeded = true;
  const GlobalVector_s &v2 = Frame->GlobalTwoDVector;
  if (v2.UVar == Var || v2.VVar == Var)
    m.TwoDVectorRangesNeeded = true;
  if (Frame->GlobalContour.Var == Var)
    m.ContourVarRangeNeeded = true;
}

namespace {

// Lowers *Min and raises *Max by the values of Var in Zone. With Blank (the
// zone's values of the value-blanking variable) only the points that value
// blanking leaves shown count. FALSE when the values cannot be read.
Boolean_t WidenByZone(const DataSet_s *DataSet, int32_t Zone, int32_t Var, const FieldData_s *Blank,
                      const ValueBlanking_s &Blanking, double *Min, double *Max) {
  const FieldData_s *values = GetFieldDataPtr(DataSet, Zone, Var);
  int32_t iMax = 0, jMax = 0, kMax = 0;
  if (!values || !GetZoneIndicies(DataSet, Zone, &iMax, &jMax, &kMax) || iMax <= 0)
    return true;
  // A finite-element zone's values are one run over its nodes.
  if (GetZoneType(DataSet, Zone) != ZoneType_Ordered)
    jMax = kMax = 1;
  const int32_t lines = std::max(kMax, 1) * std::max(jMax, 1);
  if (Blank) {
    for (int64_t n = 0, count = int64_t(lines) * iMax; n < count; n++) {
      if (ValueIsBlanked(Blanking.CutBelow, Blanking.ValueCutoff,
                         GetFieldDataValue(Blank, int32_t(n))))
        continue;
      const double value = GetFieldDataValue(values, int32_t(n));
      *Min = std::min(*Min, value);
      *Max = std::max(*Max, value);
    }
    return true;
  }
  for (int32_t line = 0; line < lines; line++) {
    double low, high;
    if (!GetFieldDataMinMax(values, line * iMax, &low, &high, {0, iMax - 1, 1}))
      return false;
    *Min = std::min(*Min, low);
    *Max = std::max(*Max, high);
  }
  return true;
}

} // namespace

void GetZonesVarMinMax(const Frame_s *Frame, int32_t Var, const Set_s *Zones, double *Min,
                       double *Max) {
  *Min = 1e150;
  *Max = -1e150;
  const DataSet_s *dataSet = Frame ? Frame->DataSet : nullptr;
  if (!dataSet)
    return;
  const ValueBlanking_s &blanking = Frame->Blanking.Value;
  const Boolean_t blanks =
      blanking.Include && blanking.Var >= 0 && IsVarEnabled(dataSet, blanking.Var);
  const auto widen = [&](Boolean_t HonourBlanking) {
    for (int32_t zone = GetNextMember(Zones, BAD_SET_VALUE); zone != BAD_SET_VALUE;
         zone = GetNextMember(Zones, zone)) {
      if (!InSet(dataSet->EnabledZones, zone))
        continue;
      const FieldData_s *blank =
          HonourBlanking ? GetFieldDataPtr(dataSet, zone, blanking.Var) : nullptr;
      if (!WidenByZone(dataSet, zone, Var, blank, blanking, Min, Max))
        return;
    }
  };
  widen(blanks);
  // Blanking that hides every point leaves nothing to narrow the range to:
  // it is the range over all points, so that a range exists wherever there
  // are points.
  if (blanks && *Min > *Max)
    widen(false);
}

Boolean_t GetLetterVarMinMax(char Letter, double *Min, double *Max) {
  const Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet)
    return false;
  int32_t var = -1;
  Set_pa zones = nullptr;
  if (frame->FrameMode == Frame_ThreeD || frame->FrameMode == Frame_TwoD) {
    var = FieldRoleVariable(frame, Letter).value_or(-1);
    zones = frame->ActiveFieldZones;
  } else if (frame->FrameMode == Frame_XY && (Letter == 'X' || Letter == 'Y')) {
    const int32_t map = GetNextMember(frame->ActiveXYMaps, BAD_SET_VALUE);
    if (map == BAD_SET_VALUE || map >= int32_t(frame->XYMapAttributes.size()) ||
        !frame->XYMapAttributes[map])
      return false;
    const auto &assign = frame->XYMapAttributes[map]->Assign;
    var = Letter == 'X' ? assign.XAxisVar : assign.YAxisVar;
    Set_pa mapZone = AllocSet(false);
    if (!mapZone || !AddToSet(mapZone, assign.Zone, false)) {
      DeallocSet(&mapZone);
      return false;
    }
    if (var >= 0 && IsVarEnabled(frame->DataSet, var))
      GetZonesVarMinMax(frame, var, mapZone, Min, Max);
    DeallocSet(&mapZone);
    return var >= 0 && IsVarEnabled(frame->DataSet, var);
  }
  if (var < 0 || !IsVarEnabled(frame->DataSet, var))
    return false;
  GetZonesVarMinMax(frame, var, zones, Min, Max);
  return true;
}

void UpdateFrameVarRange(Frame_s *Frame, int32_t Slot, int32_t Var) {
  if (!Frame || Slot < 0 || Slot >= NumStyleVarSlots)
    return;
  GetZonesVarMinMax(Frame, Var, Frame->ActiveFieldZones, &Frame->StyleVarMin[Slot],
                    &Frame->StyleVarMax[Slot]);
}

// ---- Redraw ------------------------------------------------------------------

Boolean_t PrepareFrameForRedraw(Boolean_t Quick) {
  Frame_s &frame = *CurFrame;
  if (!Quick) {
    if (frame.DataSet)
      VerifyFrameVariables();
    if (frame.FrameMode == Frame_ThreeD && frame.Marks.ThreeDAxisModeNeeded &&
        ViewServices.ApplyThreeDAxisMode)
      ViewServices.ApplyThreeDAxisMode();
    if (!UpdateStyleVarRanges(frame))
      return false;
  }
  // The tick spacing below is worked out from this frame's size on the
  // paper: the transform at hand may be that of another frame drawn last
  // (a frame written into a layout after the one above it was drawn).
  SetupFrameTransform();
  // The fit clears its mark and resets the tick spacing itself.
  const Boolean_t fitted = ViewServices.FitViewIfNeeded && ViewServices.FitViewIfNeeded();
  if (!fitted) {
    if (ViewServices.ApplyDependentAxisScaling)
      ViewServices.ApplyDependentAxisScaling();
    Renderer->ResetAxisTickSpacing(&frame);
  }
  SetupFrameTransform();
  // Room for the axis labels changes the grid area, and with it the
  // dependent axis' range and the tick spacing, which change the labels:
  // a few rounds settle it.
  for (int32_t round = 0; round < 3 && Renderer->MakeRoomForAxisLabels(&frame); round++) {
    if (ViewServices.ApplyDependentAxisScaling)
      ViewServices.ApplyDependentAxisScaling();
    Renderer->ResetAxisTickSpacing(&frame);
    SetupFrameTransform();
  }
  // Every full 3D redraw brings the node arrays and the sort up to date:
  // a change of the view marks only the arrays, and the sort itself finds
  // out what must be done.
  if (Quick || frame.FrameMode != Frame_ThreeD)
    return true;
  if (!Renderer->PerformThreeDSort(&frame))
    return false;
  frame.Marks.ThreeDSortNeeded = false;
  return true;
}

int16_t FrameBorderColor(const Frame_s *Frame, Boolean_t IsTop) {
  // Gray tells the frames below the top one apart on the screen only.
  if (!IsTop && !GetWorkAreaServices().IsPrinting())
    return FrameGray_C;
  if (Frame->FrameLayout.IsTransparent) {
    const int16_t background = Frames().GetPlotBackgroundColor(Frame);
    return background == White_C ? Black_C : White_C;
  }
  return Frame->FrameLayout.BackgroundColor == Black_C ? White_C : Black_C;
}

namespace {

// Set while the marked frames are drawn after their places were cleared
// (the whole page, or each transparent one erased): a transparent frame
// drawn then is drawn on what lies beneath it, and erases nothing.
Boolean_t MarkedPassRunning = false;

// How the marked pass draws one frame that its caller asked for; the other
// marked frames are drawn in full when the pass is a full one.
struct PassTarget_s {
  Frame_s *Frame = nullptr;
  Boolean_t Quick = false;
  Boolean_t FlushAfter = false;
  Boolean_t PushView = false;
  Boolean_t Drawn = false;
};

Boolean_t DrawCurFrame(Boolean_t DoFullDrawing, Boolean_t Quick, Boolean_t FlushAfter,
                       Boolean_t PushView);

// Every redraw of frames, of one frame and those over it or of the whole
// page, ends here: the frames are drawn in one bracket (the pick handles go
// once and come back over the last frame) and the finished picture is
// copied to the screen as a whole, so the screen shows every pass of every
// frame in its drawing order, whatever asked for the redraw. With
// EraseTransparent the marked transparent frames are erased first, down to
// the paper and the work area; the marks take in every frame that lies over
// or, about a transparent frame, under a marked one, so what the erasing
// took away is drawn again.
void DrawMarkedFrames(Boolean_t DoFullDrawing, Boolean_t EraseTransparent, PassTarget_s *Target) {
  BeginWorkAreaDrawing();
  if (EraseTransparent && !GetWorkAreaServices().IsPrinting())
    for (int32_t i = 0; i <= FrameStackTop; i++)
      if (FrameIsMarked(i) && FrameStack[i]->FrameLayout.IsTransparent)
        Renderer->DrawFrameBackground(FrameStack[i], true);
  const Boolean_t wasRunning = std::exchange(MarkedPassRunning, true);
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    if (!FrameIsMarked(i))
      continue;
    CurFrame = FrameStack[i];
    if (Target && CurFrame == Target->Frame)
      Target->Drawn =
          DrawCurFrame(DoFullDrawing, Target->Quick, Target->FlushAfter, Target->PushView);
    else
      DrawCurFrame(DoFullDrawing, false, false, DoFullDrawing);
  }
  MarkedPassRunning = wasRunning;
  UpdateCurFrame();
  // The top frame shows its active look even when it was not drawn again
  // (it came to the top because the frame above it was pushed down).
  if (CurFrame)
    Renderer->DrawFrameHeader(CurFrame, true);
  EndWorkAreaDrawing(false, false);
  FlushGraphics();
  FlushRegionToScreen(true, false);
  ClearFrameMarks();
}

// A transparent frame shows what lies beneath it: drawn again on its own it
// would land on its old picture. It is erased and drawn again with the
// frames over and under it, as a marked pass; the marks of the caller and
// the current frame are kept.
Boolean_t RedrawTransparentFrame(Boolean_t DoFullDrawing, Boolean_t Quick, Boolean_t FlushAfter,
                                 Boolean_t PushView) {
  Frame_s *frame = CurFrame;
  PassTarget_s target{frame, Quick, FlushAfter, PushView};
  {
    const KeptFrameMarks callers;
    ClearFrameMarks();
    MarkOverlappingFrames(frame, false, true);
    DrawMarkedFrames(DoFullDrawing, true, &target);
  }
  if (CurFrame != frame) {
    CurFrame = frame;
    SetupFrameTransform();
  }
  return target.Drawn;
}

// TRUE when the screen holds a page that drawing frames again cannot
// mend: the paper changed, or a frame was moved or resized since it was
// drawn (its picture is still at the old place).
Boolean_t PageChangedSinceShown() {
  if (GetWorkAreaServices().IsPrinting())
    return false;
  if (PaperChangedSinceShown())
    return true;
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    const Frame_s *frame = FrameStack[i];
    if (frame->ShownPosition && !(*frame->ShownPosition == frame->FrameLayout.Position))
      return true;
  }
  return false;
}

} // namespace

Boolean_t RedrawFrame(Boolean_t DoFullDrawing, Boolean_t Quick, Boolean_t FlushAfter,
                      Boolean_t PushView) {
  if (!CurFrame || RedrawRunning)
    return false;
  if (!MarkedPassRunning && PageChangedSinceShown()) {
    RedrawAllFrames(DoFullDrawing);
    return true;
  }
  if (CurFrame->FrameLayout.IsTransparent && !MarkedPassRunning &&
      !GetWorkAreaServices().IsPrinting() && GetFrameStackIndex(CurFrame) >= 0)
    return RedrawTransparentFrame(DoFullDrawing, Quick, FlushAfter, PushView);
  return DrawCurFrame(DoFullDrawing, Quick, FlushAfter, PushView);
}

namespace {

Boolean_t DrawCurFrame(Boolean_t DoFullDrawing, Boolean_t Quick, Boolean_t FlushAfter,
                       Boolean_t PushView) {
  if (!CurFrame || RedrawRunning)
    return false;
  struct RunningFlag {
    RunningFlag() { RedrawRunning = true; }
    ~RunningFlag() { RedrawRunning = false; }
  } running;
  // The pending redraw is the screen's: a print or an export draws the
  // page for its file and leaves the screen as it was.
  const Boolean_t printing = GetWorkAreaServices().IsPrinting();
  if (!printing)
    SetRedrawPending(!DoFullDrawing);
  if (!PrepareFrameForRedraw(Quick))
    return false;
  Frame_s *frame = CurFrame;
  if (!FrameIsOnScreen(*frame))
    return true;
  LockOn();
  BeginWorkAreaDrawing();
  const Boolean_t isTop = IsTopFrame(frame) || FrameStackTop < 0;
  // A transparent frame is drawn on what lies beneath it: its place was
  // cleared by the pass that draws it, or it is printed.
  if (!frame->FrameLayout.IsTransparent || (Quick && !MarkedPassRunning && !printing))
    Renderer->DrawFrameBackground(frame, false);
  if (frame->FrameLayout.ShowBorder || GlobalStyle.Interface.ShowFrameBordersWhenOff)
    Renderer->DrawFrameBorder(frame, FrameBorderColor(frame, isTop));
  if (!printing)
    frame->ShownPosition = frame->FrameLayout.Position;
  const Boolean_t completed = Renderer->DrawFrameByMode(frame, DoFullDrawing, Quick);
  Renderer->DrawFrameHeader(frame, isTop);
  if (!completed) {
    if (!printing)
      SetRedrawPending(true);
  } else if (PushView && DoFullDrawing && ViewPush)
    ViewPush();
  EndWorkAreaDrawing(false, false);
  if (FlushAfter)
    FlushRegionToScreen(false, false);
  LockOff();
  return true;
}

} // namespace

void RedrawMarkedFrames(Boolean_t DoFullDrawing) {
  if (PageChangedSinceShown())
    RedrawAllFrames(DoFullDrawing);
  else
    DrawMarkedFrames(DoFullDrawing, true, nullptr);
}

void EraseMarkedFrames() {
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameIsMarked(i))
      Renderer->DrawFrameBackground(FrameStack[i], true);
  UpdateCurFrame();
}

void RedrawCurFrameAndOverlaps(Boolean_t ClearMarks, Boolean_t DoFullDrawing) {
  if (ClearMarks)
    ClearFrameMarks();
  if (CurFrame)
    MarkOverlappingFrames(CurFrame, false, true);
  RedrawMarkedFrames(DoFullDrawing);
}

void RedrawAllFrames(Boolean_t DoFullDrawing) {
  if (WorkAreaPage && !GetWorkAreaServices().IsPrinting()) {
    BeginWorkAreaDrawing();
    WorkAreaPage(GlobalStyle.Interface.ScrBackgroundColor);
    EndWorkAreaDrawing(false, false);
    FlushRegionToScreen(true, true);
    NotePaperViewShown();
    // No frame is left on the cleared page.
    for (int32_t i = 0; i <= FrameStackTop; i++)
      FrameStack[i]->ShownPosition.reset();
  }
  // The page was just cleared: nothing of the frames is left to erase.
  for (int32_t i = 0; i <= FrameStackTop; i++)
    MarkOverlappingFrames(FrameStack[i], false, true);
  DrawMarkedFrames(DoFullDrawing, false, nullptr);
}

void RedrawLoadedFrames(ReadDataOption_e ReadDataOption) {
  if (!CurFrame || ReadDataOption == ReadDataOption_AppendData)
    return;
  ClearFrameMarks();
  if (ReadDataOption == ReadDataOption_NewData) {
    MarkOverlappingFrames(CurFrame, false, true);
  } else {
    const DataSet_s *shown = CurFrame->DataSet;
    for (int32_t i = 0; i <= FrameStackTop; i++)
      if (FrameStack[i]->DataSet == shown)
        MarkOverlappingFrames(FrameStack[i], false, true);
  }
  RedrawMarkedFrames(true);
}

void InstallRedrawDriver() {
  FrameStackServices_s services;
  services.DrawFrameHeader = [](Frame_s *Frame, Boolean_t Active) {
    Renderer->DrawFrameHeader(Frame, Active);
  };
  services.RedrawCurFrame = [] { RedrawFrame(true, false, true, true); };
  services.RedrawMarkedFrames = [] { RedrawMarkedFrames(true); };
  services.EraseFrame = [](Frame_s *Frame) { Renderer->DrawFrameBackground(Frame, true); };
  services.ForgetFrame = [](const Frame_s *Frame) { Renderer->ForgetFrame(Frame); };
  services.RedrawWholePage = [] { RedrawAllFrames(true); };
  InstallFrameStackServices(std::move(services));
}

void ResetRedraw() {
  RedrawRunning = false;
  StandIn.Calls.clear();
  Renderer = &StandIn;
  ViewPush = nullptr;
  WorkAreaPage = nullptr;
  ViewServices = {};
}

// Every member of FrameDialogServices_s, for the census of the start.
ZYN_SERVICE_TABLE(FrameDialogServices_s, DialogServices(), DialogsWithStandIns({}),
                  LaunchContourVarDialog, SetVectorLayer, UpdateRotationOriginFields,
                  SetContourVariable, AskContourVariable, AssignContourVariable,
                  AllocThreeDWorkArrays, FreeThreeDWorkArrays, SwitchToTwoD, HideVectorLayer)

// Every member of RedrawViewServices_s, for the census of the start.
ZYN_SERVICE_TABLE(RedrawViewServices_s, ViewServices, RedrawViewServices_s{}, FitViewIfNeeded,
                  ApplyDependentAxisScaling, ApplyThreeDAxisMode)
