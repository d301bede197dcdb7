// The current mouse mode and the mode services (see MouseModeServices.h).
#include "engine/gui/MouseModeServices.h"
#include "engine/base/ServiceCensus.h"

#include "engine/gui/ServiceTable.h"

#include <utility>

// Holds the current mouse mode and the table of functions through which mode switching and
// dispatch reach the other layers. FillStandIns supplies the default for each member,
// InstallMouseModeServices puts a caller's table in place, and GetMouseModeServices hands out the
// one in use.
int32_t CurrentMouseMode = Mouse_None;

namespace {

void FillStandIns(MouseModeServices_s &S) {
  SetStandIn(S.HandlersOfMode, [](int32_t) { return MouseModeHandlers_s(); });
  SetStandIn(S.ClearPickList, [] {});
  SetStandIn(S.MacroRecording, [] { return false; });
  SetStandIn(S.RecordMouseMode, [](int32_t) {});
  SetStandIn(S.StartMouseDrag, [] {});
  SetStandIn(S.CheckSidebarToolButton, [](int32_t, int32_t) {});
  SetStandIn(S.PrepareMode, [](int32_t) {});
  SetStandIn(S.UpdatePickDependentControls, [] {});
  SetStandIn(S.FinishModeInput, [](int32_t) {});
  SetStandIn(S.PolylineInProgress, [] { return false; });
  SetStandIn(S.PickCanGrowShrink, [] { return false; });
  SetStandIn(S.PickEditState, [] { return int32_t(0); });
  SetStandIn(S.FinishPickEdit, [] {});
  SetStandIn(S.CommitTextEntry, [] {});
  SetStandIn(S.TrackPaperRuler, [](int32_t, int32_t) {});
  SetStandIn(S.PopFrameAtPoint, [](int32_t, int32_t) { return false; });
  // Answers 1, the kind of Mouse_Select, so the dispatcher's cursor test lets frames pop in that
  // mode; in Mouse_Adjust, which wants 2, it holds them back.
  SetStandIn(S.WorkAreaCursorKind, [] { return int32_t(1); });
  SetStandIn(S.SetWorkAreaCursor, [](int32_t) {});
}

ServiceTable_c<MouseModeServices_s, FillStandIns> MouseServices;

} // namespace

MouseModeServices_s InstallMouseModeServices(MouseModeServices_s NewServices) {
  return MouseServices.Install(std::move(NewServices));
}

const MouseModeServices_s &GetMouseModeServices() {
  return MouseServices.Get();
}

int32_t MouseModeCursorKind(int32_t Mode) {
  switch (Mode) {
  case Mouse_Select:
    return 1;
  case Mouse_Adjust:
    return 2;
  case Mouse_Zoom:
    return 5;
  case Mouse_Translate:
    return 3;
  case Mouse_NoMode:
  case Mouse_None:
    return 0;
  default:
    // The range test relies on the rotate modes being numbered without a gap from
    // Mouse_SphericalRotate to Mouse_ZRotate; a mode outside it that has no case above gets the
    // cross-hair, 6.
    return Mode >= Mouse_SphericalRotate && Mode <= Mouse_ZRotate ? 4 : 6;
  }
}

// The mode is set directly, so FinishModeInput is not called and no state change is broadcast.
void ResetMouseModes() {
  CurrentMouseMode = Mouse_None;
  MouseServices.Reset();
}

// Every member of MouseModeServices_s, for the census of the start.
ZYN_SERVICE_TABLE(MouseModeServices_s, MouseServices.Get(), MouseServices.StandIns(),
                  HandlersOfMode, ClearPickList, MacroRecording, RecordMouseMode, StartMouseDrag,
                  CheckSidebarToolButton, PrepareMode, UpdatePickDependentControls, FinishModeInput,
                  PolylineInProgress, PickCanGrowShrink, PickEditState, FinishPickEdit,
                  CommitTextEntry, TrackPaperRuler, PopFrameAtPoint, WorkAreaCursorKind,
                  SetWorkAreaCursor)
