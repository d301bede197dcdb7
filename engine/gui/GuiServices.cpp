// The stand-ins of the services the window framework's hubs call.
#include "engine/gui/GuiServices.h"

#include "engine/style/StyleCore.h"
#include "platform/os/Os.h"

#include <cstring>

GuiSettings_s GuiSettings;

namespace {

std::string Panes[3];
GuiServices_s Services;
bool Filled = false;

// The browser is xdg-open with the location as its own argument, and only
// for web and file locations.
Boolean_t StartSystemBrowser(const std::string &Location) {
  for (const char *scheme : {"http://", "https://", "file://"})
    if (Location.compare(0, std::strlen(scheme), scheme) == 0)
      return os::StartProcess({"xdg-open", Location});
  return false;
}

template <typename F, typename G>
void Fill(F &Member, G StandIn) {
  if (!Member)
    Member = StandIn;
}

void FillStandIns(GuiServices_s &S) {
  Fill(S.SetStatusPane, [](int32_t Pane, const char *Text) {
    if (Pane >= 0 && Pane < 3)
      Panes[Pane] = Text ? Text : "";
  });
  Fill(S.MainWindowExists, [] { return true; });
  Fill(S.GraphicsStarted, [] { return true; });
  Fill(S.IsSketchFrame, [] { return false; });
  Fill(S.IsXYFrame, [] { return false; });
  Fill(S.WindowOfControl, [](ControlId_t) { return win::HWND(); });
  Fill(S.WorkAreaWindow, [] { return win::HWND(); });
  Fill(S.WorkAreaControlId, [] { return ControlId_t(-1); });
  Fill(S.StatusHintOfId, [](ControlId_t, std::string *) { return false; });
  Fill(S.HelpTopicOfId, [](ControlId_t, int32_t *) { return false; });
  Fill(S.SidebarButtonOfMode, [](int32_t) { return ControlId_t(0); });
  Fill(S.MainWindowWaitCursor, [](Boolean_t) {});
  Fill(S.LaunchInfoDialog, [](int32_t) {});
  Fill(S.HelpFolder, [] {
    std::string home = EngineHomeDirectory ? EngineHomeDirectory : ".";
    return home + "/help";
  });
  Fill(S.MainWindow, [] { return win::HWND(); });
  Fill(S.StartBrowser, StartSystemBrowser);
}

} // namespace

GuiServices_s InstallGuiServices(GuiServices_s NewServices) {
  FillStandIns(NewServices);
  std::swap(NewServices, Services);
  Filled = true;
  return NewServices;
}

const GuiServices_s &Gui() {
  if (!Filled) {
    FillStandIns(Services);
    Filled = true;
  }
  return Services;
}

const std::string &StatusPaneText(int32_t Pane) {
  static const std::string none;
  return Pane >= 0 && Pane < 3 ? Panes[Pane] : none;
}

void ResetGuiServices() {
  GuiSettings = GuiSettings_s();
  for (auto &p : Panes)
    p.clear();
  Services = GuiServices_s();
  Filled = false;
}
