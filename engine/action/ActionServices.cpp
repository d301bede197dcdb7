#include "engine/action/ActionServices.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"

#include <utility>

namespace {

Boolean_t NotAvailable() {
  ReportError("Action command not available yet.");
  return false;
}

ActionServices_s WithStandIns(ActionServices_s Services) {
  if (!Services.SmoothZoneVariable)
    Services.SmoothZoneVariable = [](int32_t, int32_t, int32_t, double, int32_t) {
      return NotAvailable();
    };
  if (!Services.Animate)
    Services.Animate = [](int32_t, char, int32_t, int32_t, int32_t, Boolean_t, const char *) {
      return NotAvailable();
    };
  if (!Services.ViewCommand)
    Services.ViewCommand = [](int32_t, char, int32_t, double, double, double, double) {
      return NotAvailable();
    };
  if (!Services.RequestQuit)
    Services.RequestQuit = [] {};
  // Fails without a message, since false is also the regular answer when no view is established.
  if (!Services.CurrentMagnification)
    Services.CurrentMagnification = [](double *) { return false; };
  if (!Services.RotateView)
    Services.RotateView = [](int32_t, double) { return NotAvailable(); };
  if (!Services.Reset3DAxes)
    Services.Reset3DAxes = [] { return NotAvailable(); };
  if (!Services.Reset3DOrigin)
    Services.Reset3DOrigin = [] { return NotAvailable(); };
  if (!Services.AnimateIJKBlanking)
    Services.AnimateIJKBlanking = [](const double *, int32_t, Boolean_t, const char *) {
      return NotAvailable();
    };
  if (!Services.AnimateStreamtraces)
    Services.AnimateStreamtraces = [](int32_t, int32_t, Boolean_t, const char *) {
      return NotAvailable();
    };
  if (!Services.ClearPickList)
    Services.ClearPickList = [] {};
  if (!Services.WaitForClickOrKey)
    Services.WaitForClickOrKey = [] {};
  if (!Services.BeginBufferedDrawing)
    Services.BeginBufferedDrawing = [] {};
  if (!Services.LaunchDialog)
    Services.LaunchDialog = [](int32_t) { return NotAvailable(); };
  if (!Services.DropDialog)
    Services.DropDialog = [](int32_t) { return NotAvailable(); };
  if (!Services.EnterString)
    Services.EnterString = [](const char *, std::string *) { return NotAvailable(); };
  if (!Services.GetFileName)
    Services.GetFileName = [](const char *, const char *, const char *, std::string *) {
      return NotAvailable();
    };
  if (!Services.LoadAndInitAddOn)
    Services.LoadAndInitAddOn = [](const char *, const char *, int32_t) { return NotAvailable(); };
  if (!Services.EnsureActiveXComponent)
    Services.EnsureActiveXComponent = [](const char *) { return NotAvailable(); };
  if (!Services.DispatchAddOnMacroCommand)
    Services.DispatchAddOnMacroCommand = [](const char *, const char *, int32_t, const char *) {
      return NotAvailable();
    };
  return Services;
}

// The table is built at the first call, so it is ready even for code that runs during static
// initialization.
ActionServices_s &Installed() {
  static ActionServices_s services = WithStandIns({});
  return services;
}

} // namespace

ActionServices_s InstallActionServices(ActionServices_s Services) {
  return std::exchange(Installed(), WithStandIns(std::move(Services)));
}

// The reference stays valid across installations, but its members change with them.
const ActionServices_s &GetActionServices() {
  return Installed();
}

// Every member of ActionServices_s, for the census of the start.
ZYN_SERVICE_TABLE(ActionServices_s, Installed(), WithStandIns({}), SmoothZoneVariable, Animate,
                  ViewCommand, CurrentMagnification, RotateView, Reset3DAxes, Reset3DOrigin,
                  AnimateIJKBlanking, AnimateStreamtraces, ClearPickList, BeginBufferedDrawing,
                  LaunchDialog, DropDialog, EnterString, GetFileName, LoadAndInitAddOn,
                  EnsureActiveXComponent, DispatchAddOnMacroCommand, RequestQuit, WaitForClickOrKey)
