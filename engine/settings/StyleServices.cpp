// The installed window-framework services of the style layer and their
// stand-ins (see StyleServices.h).
#include "engine/settings/StyleServices.h"

#include <utility>

namespace {

// Keeps one installed table of callbacks in which either entry can be called without a test, since
// each table passes through WithStandIns on its way in.
StyleServices_s WithStandIns(StyleServices_s Services) {
  if (!Services.BroadcastStateChange)
    Services.BroadcastStateChange = [](int32_t, ArbParam_t) {};
  if (!Services.SetRedrawPending)
    Services.SetRedrawPending = [](Boolean_t) {};
  return Services;
}

StyleServices_s &Installed() {
  static StyleServices_s installed = WithStandIns({});
  return installed;
}

} // namespace

StyleServices_s InstallStyleServices(StyleServices_s Services) {
  // The caller gets the previous table back and can install it again to undo the change.
  return std::exchange(Installed(), WithStandIns(std::move(Services)));
}

const StyleServices_s &GetStyleServices() {
  return Installed();
}

StyleServices_s StyleServiceStandIns() {
  return WithStandIns({});
}
