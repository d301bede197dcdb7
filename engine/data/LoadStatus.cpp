// The load status reports and the scope of one read (see LoadStatus.h).
#include "engine/data/LoadStatus.h"
#include "engine/base/ServiceCensus.h"

#include <utility>

namespace {

// Passes the progress of a read on to one shared table of callbacks, which starts empty and is
// replaced as a whole by InstallLoadStatusServices. A LoadStatusScope launches the display with
// the address of its stop flag, forwards reports while the display is shown and drops it at the
// end. Callbacks are tested before use, so a partly filled table works.
LoadStatusServices_s &StatusServices() {
  static LoadStatusServices_s services;
  return services;
}

} // namespace

LoadStatusServices_s InstallLoadStatusServices(LoadStatusServices_s Services) {
  // After the swap the parameter holds the previous table, so a caller can keep it and install it
  // again later.
  std::swap(Services, StatusServices());
  return Services;
}

LoadPleaseWaitScope::LoadPleaseWaitScope(const char *Text) {
  if (StatusServices().PleaseWait)
    StatusServices().PleaseWait(Text);
}

LoadPleaseWaitScope::~LoadPleaseWaitScope() {
  if (StatusServices().DropPleaseWait)
    StatusServices().DropPleaseWait();
}

LoadStatusScope::LoadStatusScope() {
  const LoadStatusServices_s &s = StatusServices();
  // Without a Launch callback, or when it declines, Shown stays false and silences the later
  // reports and the Drop.
  Shown = s.Launch && s.Launch(&StopFlag);
}

LoadStatusScope::~LoadStatusScope() {
  if (Shown && StatusServices().Drop)
    StatusServices().Drop();
}

void LoadStatusScope::File(const char *FileName) const {
  if (Shown && StatusServices().SetFile)
    StatusServices().SetFile(FileName ? FileName : "");
}

void LoadStatusScope::Zone(const ZoneSpec_t &Spec, int32_t ZoneIndex) const {
  if (Shown && StatusServices().SetZone)
    StatusServices().SetZone(Spec, ZoneIndex);
}

void LoadStatusScope::Var(Boolean_t Reading, int32_t VarIndex) const {
  if (Shown && StatusServices().SetVar)
    StatusServices().SetVar(Reading, VarIndex);
}

void LoadStatusScope::HeaderRecords(int32_t Texts, int32_t Geoms) const {
  if (!Shown)
    return;
  const LoadStatusServices_s &s = StatusServices();
  // Counts up one call at a time, so 3 texts report 1, 2, 3; a missing callback ends the loop at
  // once.
  for (int32_t t = 1; s.SetTextCount && t <= Texts; ++t)
    s.SetTextCount(t);
  for (int32_t g = 1; s.SetGeomCount && g <= Geoms; ++g)
    s.SetGeomCount(g);
}

bool LoadStatusScope::PointsRead(int64_t Count) {
  if (!Shown)
    return true;
  const LoadStatusServices_s &s = StatusServices();
  if (s.SetIndex)
    s.SetIndex(Count);
  // Must run before StopFlag is read: a click handled here then ends the read now, not at the next
  // report.
  if (s.CheckForInterrupt)
    s.CheckForInterrupt();
  return !StopFlag;
}

// Every member of LoadStatusServices_s, for the census of the start.
ZYN_SERVICE_TABLE(LoadStatusServices_s, StatusServices(), LoadStatusServices_s{}, Launch, SetFile,
                  SetZone, SetVar, SetIndex, SetTextCount, SetGeomCount, CheckForInterrupt, Drop,
                  PleaseWait, DropPleaseWait)
