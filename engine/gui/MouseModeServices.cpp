// The current mouse mode and the mode services (see MouseModeServices.h).
#include "engine/gui/MouseModeServices.h"

#include <utility>

int32_t CurrentMouseMode = Mouse_None;

namespace {

MouseModeServices_s MouseServices;
bool Filled = false;

template <typename F, typename G>
void Fill(F &Member, G StandIn) {
  if (!Member)
    Member = StandIn;
}

void FillStandIns(MouseModeServices_s &S) {
  Fill(S.HandlersOfMode, [](int32_t) { return MouseModeHandlers_s(); });
  Fill(S.ClearPickList, [] {});
  Fill(S.MacroRecording, [] { return false; });
  Fill(S.RecordMouseMode, [](int32_t) {});
  Fill(S.StartMouseDrag, [] {});
  Fill(S.CheckSidebarToolButton, [](int32_t, int32_t) {});
  Fill(S.PrepareMode, [](int32_t) {});
  Fill(S.UpdatePickDependentControls, [] {});
  Fill(S.FinishModeInput, [](int32_t) {});
  Fill(S.PolylineInProgress, [] { return false; });
  Fill(S.PickCanGrowShrink, [] { return false; });
  Fill(S.PickEditState, [] { return int32_t(0); });
  Fill(S.FinishPickEdit, [] {});
  Fill(S.CommitTextEntry, [] {});
  Fill(S.TrackPaperRuler, [](int32_t, int32_t) {});
  Fill(S.PopFrameAtPoint, [](int32_t, int32_t) { return false; });
  Fill(S.WorkAreaCursorKind, [] { return int32_t(1); });
  Fill(S.SetWorkAreaCursor, [](int32_t) {});
}

} // namespace

MouseModeServices_s InstallMouseModeServices(MouseModeServices_s NewServices) {
  FillStandIns(NewServices);
  std::swap(NewServices, MouseServices);
  Filled = true;
  return NewServices;
}

const MouseModeServices_s &GetMouseModeServices() {
  if (!Filled) {
    FillStandIns(MouseServices);
    Filled = true;
  }
  return MouseServices;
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
    return Mode >= Mouse_SphericalRotate && Mode <= Mouse_ZRotate ? 4 : 6;
  }
}

void ResetMouseModes() {
  CurrentMouseMode = Mouse_None;
  MouseServices = MouseModeServices_s();
  Filled = false;
}
