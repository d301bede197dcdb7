// The sidebar's updaters (see Updaters.h): its tool, frame-mode, layer and
// snap controls.
#include "engine/gui/Updaters.h"

#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusHints.h"
#include "engine/gui/UpdaterControls.h"
#include "engine/settings/StyleCore.h"

namespace {

// Works out from the current frame, the mouse mode and the picked objects which sidebar controls
// are enabled, checked or shown, and passes the result on by control id. A state change enters at
// UpdateSidebarForStateChange, which either refreshes all the frame controls or only rechecks the
// mouse modes; the full refresh starts with that same recheck. Both do nothing while the interface
// is frozen. The snap permissions and the pending redraw are remembered here, so other code can
// ask for them without a new evaluation.
int32_t RedrawPendingCache = 1;
// On from the start: an add-on may turn it off to set the tool buttons
// itself, and on again.
uint8_t ModeTracking = 1;
// This and FrameSnap hold the last result of UpdatePickDependentControls; they change only there
// and in the reset, so the answers are as old as the last such call.
uint8_t PaperSnap = 0;
uint8_t FrameSnap = 0;

constexpr ControlId_t Sidebar(int Control, int SubItem = 0) {
  return MakeControlId(SidebarDialogNumber, SubItem, Control);
}

bool Is3D() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

bool AnyFieldLayer(const Frame_s *F) {
  const FieldLayers_s &l = F->FieldLayers;
  return l.ShowMesh || l.ShowContour || l.ShowVector || l.ShowScatter || l.ShowShade ||
         l.ShowBoundary;
}

bool AnyXYLayer(const Frame_s *F) {
  const XYLayers_s &l = F->XYLayers;
  return l.ShowLines || l.ShowSymbols || l.ShowBarCharts || l.ShowErrorBars;
}

bool AnyFrameHasDataSet() {
  // The top is an inclusive index, so a negative one means no pass at all; empty slots are
  // skipped.
  for (int16_t i = 0; i <= FrameStackTop && i < MaxFrames; i++)
    if (FrameStack[i] && FrameStack[i]->DataSet)
      return true;
  return false;
}

bool FrozenInterface() {
  return InterfaceSuspended || GetUpdaterServices().BufferedDrawingActive();
}

// Which modes the current frame offers.
struct ModeAvailability {
  bool FieldLayers = false, ContourLevels = false, ContourLayer = false, Vectors = false;
  bool TermLine = false, Extraction = false, XYLayers = false, Geometry = true;
  bool ThreeD = false, TwoD = false;

  bool Offers(int32_t Mode) const {
    switch (Mode) {
    case 20:
    case 22:
      return ContourLevels;
    case 21:
      return ContourLayer;
    case 23:
      return Vectors;
    case 24:
      return TermLine;
    case 25:
    case 26:
      return Extraction;
    case 5:
      return FieldLayers || XYLayers;
    case 27:
    case 28:
      return TwoD;
    default:
      // Modes without a case of their own are offered everywhere, except 14 to 19, which need a 3D
      // frame; mode 1 is thus a fallback that can't be refused.
      return Mode >= 14 && Mode <= 19 ? ThreeD : true;
    }
  }
};

ModeAvailability CurrentAvailability() {
  ModeAvailability a;
  const Frame_s *f = CurFrame;
  // Without a frame the defaults stand: mode 5 and modes 14 to 28 are refused, while Geometry
  // stays true.
  if (!f)
    return a;
  a.ThreeD = f->FrameMode == Frame_ThreeD;
  a.TwoD = f->FrameMode == Frame_TwoD;
  a.FieldLayers = f->DataSet && updaters::IsFieldFrame(f) && AnyFieldLayer(f);
  a.ContourLayer = a.FieldLayers && f->FieldLayers.ShowContour;
  // The flags build on each other, so their order matters: a contour layer with 0 levels still
  // offers mode 21 but not 20 or 22, and without a shown field layer all three are refused.
  a.ContourLevels = a.ContourLayer && f->GlobalContour.NumLevels > 0;
  a.Vectors = updaters::IsFieldFrame(f) && GetUpdaterServices().VectorVariablesValid();
  a.TermLine = a.Vectors && GetUpdaterServices().StreamtraceCount() > 0;
  a.Extraction = a.FieldLayers && GetUpdaterServices().HasExtractableZone();
  a.XYLayers = f->DataSet && f->FrameMode == Frame_XY && AnyXYLayer(f);
  a.Geometry = f->FrameMode != Frame_XY || !GetUpdaterServices().GeometriesForbidden();
  return a;
}

} // namespace

void SetSidebarModeButton(int32_t MouseMode, Boolean_t Checked) {
  // A lookup that gives 0 means the mode has no button and is skipped, which lets callers loop
  // over whole ranges of modes.
  if (ControlId_t id = SidebarButtonOfMode(MouseMode))
    updaters::SetToggle(id, Checked);
}

void SetSidebarModeSensitivity(int32_t MouseMode, Boolean_t Enable) {
  if (!Gui().GraphicsStarted())
    return;
  if (ControlId_t id = SidebarButtonOfMode(MouseMode))
    updaters::SetSensitivity(id, Enable);
}

void ResetSidebarModeButtons() {
  if (FrozenInterface())
    return;
  for (int32_t mode = 0; mode <= 28; mode++)
    SetSidebarModeButton(mode, false);
  SetSidebarModeButton(CurrentMouseMode, true);
}

void SetSidebarSnapButton() {
  updaters::SetToggle(Sidebar(3400), GlobalStyle.GlobalFrame.SnapToGrid);
}

void UpdatePickDependentControls() {
  const UpdaterServices_s &s = GetUpdaterServices();
  int32_t mode = CurrentMouseMode;
  bool threeD = Is3D();
  // Starting from the previous result means that a mode matched by no branch below, such as 0,
  // leaves both permissions as they were.
  bool paper = PaperSnap, frame = FrameSnap;
  if (mode == 1 || mode == 2) {
    if (s.PickListEmpty()) {
      paper = frame = false;
    } else {
      // A frame picked alone allows paper snap but not grid snap; a frame picked together with
      // something else allows neither.
      paper = !(s.FramePicked() && s.NonFramePicked());
      frame = !s.FramePicked() && !s.GridAreaOrAxisPicked(mode == 2) && !threeD;
    }
  } else if (mode == 3) {
    paper = frame = !threeD;
  } else if (mode == 4 || (mode >= 14 && mode <= 19)) {
    paper = frame = false;
  } else if (mode == 5) {
    paper = false;
    frame = CurFrame && CurFrame->FrameMode == Frame_XY;
  } else if (mode >= 6 && mode <= 12) {
    paper = true;
    frame = !threeD;
  } else if (mode == 13) {
    paper = true;
    frame = false;
  } else if (mode >= 20 && mode <= 28) {
    paper = false;
    frame = !threeD;
  }
  PaperSnap = paper;
  FrameSnap = frame;
  updaters::SetSensitivity(Sidebar(3399), PaperSnap);
  updaters::SetSensitivity(Sidebar(3400), FrameSnap);
  s.UpdateDetailsButton();
}

Boolean_t PaperSnapAllowed() {
  return PaperSnap;
}

Boolean_t FrameSnapAllowed() {
  return FrameSnap;
}

void SetRedrawPending(Boolean_t Pending) {
  // Only a change is passed on to the button. A call made while a layout is read is dropped
  // without touching the cache, so the same value sent afterwards still counts as a change.
  if (GetUpdaterServices().ReadingLayout() || static_cast<int32_t>(Pending) == RedrawPendingCache)
    return;
  RedrawPendingCache = Pending;
  updaters::SetSensitivity(Sidebar(3366), Pending);
}

Boolean_t RedrawIsPending() {
  return RedrawPendingCache != 0;
}

void SetMouseModeTracking(Boolean_t Tracking) {
  ModeTracking = Tracking;
  if (!Tracking)
    return;
  // UpdateMouseModeAvailability never sets the buttons of these modes, so they must be enabled
  // here or they would keep whatever state they got while tracking was off.
  for (int32_t mode : {1, 2, 3, 4, 6, 7, 13})
    SetSidebarModeSensitivity(mode, true);
  SetMouseMode(1);
  UpdateMouseModeAvailability(true);
}

void UpdateMouseModeAvailability(Boolean_t SetButtons) {
  if (!ModeTracking || FrozenInterface())
    return;
  ModeAvailability a = CurrentAvailability();
  // This runs even when SetButtons is false: if mode 15 is active and the current frame becomes
  // 2D, the mode falls back to 1.
  if (!a.Offers(CurrentMouseMode))
    SetMouseMode(1);
  if (!SetButtons)
    return;
  for (int32_t mode = 5; mode <= 28; mode++)
    if (mode == 5 || mode >= 14)
      SetSidebarModeSensitivity(mode, a.Offers(mode));
  for (int32_t mode = 8; mode <= 11; mode++)
    SetSidebarModeSensitivity(mode, a.Geometry);
}

void UpdateSidebarFrameControls() {
  if (FrozenInterface())
    return;
  UpdateMouseModeAvailability(true);
  bool data = AnyFrameHasDataSet();
  // Data in any frame enables the first three frame modes, but with no data anywhere, or no
  // current frame, the sidebar is laid out as for a sketch. Frame_Empty is folded in too, because
  // the mode value serves as the sub-item number below.
  FrameMode_e mode = data && CurFrame ? CurFrame->FrameMode : Frame_Sketch;
  if (mode == Frame_Empty)
    mode = Frame_Sketch;
  for (int sub = 1; sub <= 3; sub++)
    updaters::SetSensitivity(Sidebar(FrameModeBox, sub), data);
  updaters::SetSensitivity(Sidebar(FrameModeBox, 4), true);
  if (SidebarDialogBar) {
    SidebarDialogBar->ShowFieldLayerControls(mode == Frame_ThreeD || mode == Frame_TwoD);
    SidebarDialogBar->ShowXYLayerControls(mode == Frame_XY);
    SidebarDialogBar->SetSketchLayout(mode == Frame_Sketch);
  }
  // Sub-items 1..4: 3D, 2D, XY, sketch (FrameMode_e 1..4).
  updaters::SetToggle(Sidebar(FrameModeBox, static_cast<int>(mode)), true);
  if (!CurFrame)
    return;
  if (mode == Frame_ThreeD || mode == Frame_TwoD) {
    const FieldLayers_s &l = CurFrame->FieldLayers;
    // The order must follow the control ids from 3345 upward: index 2, ShowVector, sets check box
    // 3347.
    const Boolean_t shown[6] = {l.ShowMesh,    l.ShowContour, l.ShowVector,
                                l.ShowScatter, l.ShowShade,   l.ShowBoundary};
    for (int i = 0; i < 6; i++)
      updaters::SetToggle(Sidebar(3345 + i), shown[i]);
  } else if (mode == Frame_XY) {
    const XYLayers_s &l = CurFrame->XYLayers;
    const Boolean_t shown[4] = {l.ShowLines, l.ShowSymbols, l.ShowBarCharts, l.ShowErrorBars};
    for (int i = 0; i < 4; i++)
      updaters::SetToggle(Sidebar(3357 + i), shown[i]);
  }
}

void InitSidebarState() {
  // Sub-item 27 of the tool box starts no mouse mode.
  updaters::SetSensitivity(Sidebar(ToolBox, NumToolButtons - 1), false);
  ResetSidebarModeButtons();
  SetSidebarSnapButton();
  UpdatePickDependentControls();
  UpdateSidebarFrameControls();
}

void UpdateSidebarForStateChange(StateChange_e Code) {
  if (!CurFrame || Code == StateChange_ModalBegin || Code == StateChange_ModalEnd)
    return;
  GetUpdaterServices().UpdateDetailsButton();
  switch (Code) {
  case StateChange_FrameRemoved:
  case StateChange_TopFrameChanged:
  case StateChange_Style:
  case StateChange_DataSetReplaced:
  case StateChange_LayoutCleared:
  case StateChange_CompleteReset:
    // The frame's mode or layers may have changed.
    UpdateSidebarFrameControls();
    return;
  default:
    // Other codes take the short way: the mouse modes are rechecked, but layer check boxes and the
    // frame-mode box keep their state.
    UpdateMouseModeAvailability(true);
    return;
  }
}

namespace updaters {

void ResetSidebarUpdaters() {
  // Only the remembered values go back; no control is touched, so the buttons follow at the next
  // update.
  RedrawPendingCache = 1;
  ModeTracking = 1;
  PaperSnap = FrameSnap = 0;
}

} // namespace updaters
