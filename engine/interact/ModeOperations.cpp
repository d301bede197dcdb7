// The operations the mouse-mode handlers share (see ModeOperations.h).
#include "engine/interact/ModeOperations.h"
#include "engine/interact/Probe.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/Actions.h"
#include "engine/base/ErrorReport.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/GeomConstruction.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/StatusLine.h"
#include "engine/interact/MouseState.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"

#include <cctype>
#include <cmath>
#include <map>

// Holds what the mouse-mode handlers have in common: key handling, outline drags, the coordinate
// readout and the opening of dialogs. A key function returns true when the key was its own, even
// if nothing was done, so the handler can stop there. An outline drag runs from BeginOutlineDrag
// through FollowOutlineDrag steps, with the drag flag in MouseInteractionState telling the others
// that it is under way. MouseDialogRequest carries a drag's result to a dialog and must be filled
// before LaunchMouseDialog is called.
MouseDialogRequest_s MouseDialogRequest;

namespace {

std::map<int32_t, MouseRequestHandler_pf> MouseRequestHandlers;
ProbeModeHooks_s ProbeHooks;

} // namespace

// The range test keeps std::toupper within the values it is defined for; codes outside 0 to 127
// come back unchanged. So 115 ('s') gives 83 ('S') and 200 stays 200.
int32_t KeyUpper(int32_t Code) {
  return Code >= 0 && Code < 128 ? std::toupper(static_cast<unsigned char>(Code)) : Code;
}

Boolean_t HandleRedrawKey(const MouseEvent_t *Event) {
  if (Event->Code != ModeKey_CtrlR)
    return false;
  // During a drag or a buffered move the key is swallowed without a redraw.
  if (!MouseInteractionState.DragActive && !MouseInteractionState.BufferedMoveActive)
    Action_ReDraw(true);
  return true;
}

Boolean_t HandleSnapKey(MouseEvent_t *Event, XorOutline_pf Outline) {
  if (KeyUpper(Event->Code) != 'S' || Event->Alt)
    return false;
  const Boolean_t paper = PaperSnapAllowed(), grid = FrameSnapAllowed();
  // With neither kind of snap allowed the key still counts as handled.
  if (!paper && !grid)
    return true;
  // The outline is taken off before the setting changes, because an XOR drawing disappears only
  // when the same shape is drawn over it again.
  if (Outline)
    UpdateXorOutline(Event, Outline, 2);
  const GlobalFrameStyle_s &g = GlobalStyle.GlobalFrame;
  int32_t option = MacroOption_SNAPTOGRID;
  Boolean_t value = false;
  if (paper && !grid) {
    option = MacroOption_SNAPTOPAPER;
    value = !g.SnapToPaper;
  } else if (grid && !paper) {
    value = !g.SnapToGrid;
  } else if (g.SnapToPaper) {
    // With both kinds allowed, paper snap is tested first. Paper on asks for grid on, grid alone
    // on asks for grid off, and both off asks for paper on.
    value = true;
  } else if (g.SnapToGrid) {
    value = false;
  } else {
    option = MacroOption_SNAPTOPAPER;
    value = true;
  }
  SetValue(0, 0.0, value, AssignOp_Equals, MacroOption_GLOBALFRAME, option, -1, -1, -1, -1, true);
  if (Outline) {
    // Starts the outline afresh from the press point, so that it is drawn under the new snap
    // setting.
    Event->PrevX = Event->StartX;
    Event->PrevY = Event->StartY;
    SetDragActive();
    UpdateXorOutline(Event, Outline, 1);
  }
  return true;
}

Boolean_t CancelDragOnEscape(MouseEvent_t *Event, XorOutline_pf Outline) {
  if (Event->Code != ModeKey_Escape)
    return false;
  if (MouseInteractionState.DragActive) {
    // Erased while the drag still counts as active; the flag is cleared afterwards.
    UpdateXorOutline(Event, Outline, 2);
    ClearDragActive();
  }
  return true;
}

void BeginOutlineDrag(MouseEvent_t *Event) {
  StartMouseDrag(Event);
  // Drops the memory of an earlier outline, so the first drag step does not try to erase one that
  // is no longer shown.
  ForgetXorOutline();
  SetDragActive();
}

void FollowOutlineDrag(MouseEvent_t *Event, XorOutline_pf Outline, CoordSys_e CoordSys,
                       Boolean_t CtrlSnaps) {
  UpdateXorOutline(Event, Outline, 1);
  ShowCursorCoordinates(Event, CoordSys, CtrlSnaps, true, true);
}

void ShowCursorCoordinates(const MouseEvent_t *Event, CoordSys_e CoordSys, Boolean_t CtrlSnaps,
                           Boolean_t ShowX, Boolean_t ShowY) {
  // Grid coordinates are not shown in a 3D frame; other coordinate systems still are.
  if (!CurFrame || (CoordSys == CoordSys_Grid && CurFrame->FrameMode == Frame_ThreeD))
    return;
  if (!GuiSettings.ShowContinuousStatus)
    return;
  double x = 0.0, y = 0.0;
  MouseToCoordSys(Event->X, Event->Y, CtrlSnaps && Event->Ctrl, CoordSys, &x, &y);
  // The pointer's own position is known to a pixel; one that was moved to a
  // data point or onto the snap grid is exact (resolution 0).
  const auto resolution = [CoordSys](double Value, double Pixel, auto Transform) {
    // Repeats the conversion for the unmoved pixel, so an equal result means no snap took place.
    // If pixel 300 gives 2.0 and 301 gives 2.01, an unsnapped 2.0 has resolution 0.01, while a
    // value snapped to 2.5 has 0.
    const double at = Transform(CoordSys_Screen, CoordSys, Pixel);
    return Value == at ? std::fabs(Transform(CoordSys_Screen, CoordSys, Pixel + 1.0) - at) : 0.0;
  };
  const double xResolution = resolution(x, Event->X, TransformXCoord);
  const double yResolution = resolution(y, Event->Y, TransformYCoord);
  // A data point taken with Ctrl shows in its variable's precision.
  Boolean_t xSingle = false, ySingle = false;
  // Asks about the latest snap, so it must come after the MouseToCoordSys call above.
  if (CtrlSnaps && Event->Ctrl && CoordSys == CoordSys_Grid && CurFrame->FrameMode != Frame_Sketch)
    LastSnapIsSingle(&xSingle, &ySingle);
  ShowStatusCoordinates(ShowX, x, ShowY, y, CoordSys, xResolution, yResolution,
                        xSingle && xResolution == 0.0, ySingle && yResolution == 0.0);
}

void ShowPolylinePosition(const MouseEvent_t *Event) {
  switch (CurrentMouseMode) {
  case Mouse_Polyline:
    ShowCursorCoordinates(Event, CoordSys_e(GeomUnderConstruction.PositionCoordSys), true, true,
                          true);
    break;
  case Mouse_ContourAdd:
  case Mouse_StreamTermLine:
  case Mouse_ExtractPoints:
  case Mouse_ExtractLine:
    ShowCursorCoordinates(Event, CoordSys_Grid, true, true, true);
    break;
  default:
    ReportError("Internal Error: Call to ShowPolylinePosition for unswitched mousebutton1mode");
    break;
  }
}

void ShowCoordinatesMotion(MouseEvent_t *Event) {
  // Shift is read from each event, so pressing it in zoom mode switches the readout to paper units
  // at the next motion.
  CoordSys_e cs = CoordSys_Grid;
  if (CurrentMouseMode == Mouse_CreateFrame || (CurrentMouseMode == Mouse_Zoom && Event->Shift))
    cs = CoordSys_Paper;
  else if (CurrentMouseMode == Mouse_Text)
    cs = TextDefaultsCoordSys();
  ShowCursorCoordinates(Event, cs, true, true, true);
}

CoordSys_e TextDefaultsCoordSys() {
  return CoordSys_e(GlobalStyle.DefaultText.PositionCoordSys);
}

void InstallMouseRequestHandler(int32_t Number, MouseRequestHandler_pf Handler) {
  MouseRequestHandlers[Number] = Handler;
}

void LaunchMouseDialog(int32_t Number, const char *Name) {
  // An installed handler wins over a launcher. A NULL handler stays in the map as an entry, hence
  // the second test, which lets the search go on to the launcher.
  if (auto found = MouseRequestHandlers.find(Number);
      found != MouseRequestHandlers.end() && found->second) {
    found->second();
    return;
  }
  DialogLauncher_pf launcher = FindDialogLauncher(Number);
  if (!launcher) {
    ReportDialogNotAvailable(Name);
    return;
  }
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
            MakeControlId(static_cast<uint32_t>(Number), 0, 0), launcher, DialogMode_Modeless);
}

void InstallProbeModeHooks(ProbeModeHooks_s Hooks) {
  // Replaces both hooks together; a member left out by the caller becomes null.
  ProbeHooks = Hooks;
}

const ProbeModeHooks_s &ProbeModeHooks() {
  return ProbeHooks;
}

// Every member of ProbeModeHooks_s, for the census of the start.
ZYN_SERVICE_TABLE(ProbeModeHooks_s, ProbeHooks, ProbeModeHooks_s{}, Callback, AlongX)
