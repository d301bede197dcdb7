// The stand-ins of the services the window framework's hubs call.
#include "engine/gui/GuiServices.h"
#include "engine/base/ServiceCensus.h"

#include "engine/gui/ServiceTable.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"

#include <cstring>

GuiSettings_s GuiSettings;

namespace {

std::string Panes[3];

// The browser is xdg-open with the location as its own argument, and only
// for web and file locations.
Boolean_t StartSystemBrowser(const std::string &Location) {
  for (const char *scheme : {"http://", "https://", "file://"})
    if (Location.compare(0, std::strlen(scheme), scheme) == 0)
      return os::StartProcess({"xdg-open", Location});
  return false;
}

void FillStandIns(GuiServices_s &S) {
  SetStandIn(S.SetStatusPane, [](int32_t Pane, const char *Text) {
    if (Pane >= 0 && Pane < 3)
      Panes[Pane] = Text ? Text : "";
  });
  SetStandIn(S.MainWindowExists, [] { return true; });
  SetStandIn(S.GraphicsStarted, [] { return true; });
  SetStandIn(S.IsSketchFrame, [] {
    StandInReached("GuiServices_s", "IsSketchFrame");
    return false;
  });
  SetStandIn(S.IsXYFrame, [] {
    StandInReached("GuiServices_s", "IsXYFrame");
    return false;
  });
  SetStandIn(S.WindowOfControl, [](ControlId_t) { return win::HWND(); });
  SetStandIn(S.WorkAreaWindow, [] { return win::HWND(); });
  SetStandIn(S.WorkAreaControlId, [] { return ControlId_t(-1); });
  SetStandIn(S.StatusHintOfId, [](ControlId_t, std::string *) { return false; });
  SetStandIn(S.HelpTopicOfId, [](ControlId_t, int32_t *) { return false; });
  SetStandIn(S.SidebarButtonOfMode, [](int32_t) { return ControlId_t(0); });
  SetStandIn(S.MainWindowWaitCursor, [](Boolean_t) {});
  SetStandIn(S.LaunchInfoDialog, [](int32_t) {});
  SetStandIn(S.HelpFolder, [] {
    // Read at each call, so a home directory set later counts; without one the result is "./help".
    std::string home = EngineHomeDirectory ? EngineHomeDirectory : ".";
    return home + "/help";
  });
  SetStandIn(S.MainWindow, [] { return win::HWND(); });
  SetStandIn(S.StartBrowser, StartSystemBrowser);
}

ServiceTable_c<GuiServices_s, FillStandIns> Services;

} // namespace

GuiServices_s InstallGuiServices(GuiServices_s NewServices) {
  return Services.Install(std::move(NewServices));
}

const GuiServices_s &Gui() {
  return Services.Get();
}

const std::string &StatusPaneText(int32_t Pane) {
  static const std::string none;
  // The result refers to the stored string and changes with the next text set; a pane outside 0 to
  // 2 gives an empty one.
  return Pane >= 0 && Pane < 3 ? Panes[Pane] : none;
}

void ResetGuiServices() {
  GuiSettings = GuiSettings_s();
  for (auto &p : Panes)
    p.clear();
  Services.Reset();
}

// Every member of GuiServices_s, for the census of the start.
ZYN_SERVICE_TABLE(GuiServices_s, Services.Get(), Services.StandIns(), SetStatusPane,
                  MainWindowExists, GraphicsStarted, IsSketchFrame, IsXYFrame, WindowOfControl,
                  WorkAreaWindow, WorkAreaControlId, StatusHintOfId, HelpTopicOfId,
                  SidebarButtonOfMode, MainWindowWaitCursor, LaunchInfoDialog, HelpFolder,
                  MainWindow, StartBrowser)
