#include "engine/base/PercentDone.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/StandIns.h"

#include <utility>

namespace {

PercentDoneRecord_s Record;
Boolean_t *StandInCancel = nullptr;
Boolean_t StandInUp = false;

// Polls count only while the dialog is open, and the count runs on across launches. With
// CancelAtPoll 3, the third poll sets the flag, and so does every later one, even if the caller
// has cleared it.
Boolean_t StandInPoll() {
  if (!StandInUp)
    return false;
  ++Record.Polls;
  if (Record.CancelAtPoll > 0 && Record.Polls >= Record.CancelAtPoll && StandInCancel)
    *StandInCancel = true;
  return StandInCancel && *StandInCancel;
}

PercentDoneServices_s StandIns() {
  PercentDoneServices_s s;
  s.Launch = [](Boolean_t *CancelFlag, PercentDoneOwner_e Owner, const char *Label,
                Boolean_t ShowScale) {
    if (CancelFlag)
      *CancelFlag = false;
    StandInCancel = CancelFlag;
    StandInUp = true;
    ++Record.Launches;
    Record.Labels.emplace_back(Label ? Label : "");
    Record.ShowScale.push_back(ShowScale);
    Record.Owners.push_back(Owner);
  };
  s.Check = [](int32_t Percent) {
    // Only repeats in a row are left out: 5, 5, 6, 5 is kept as 5, 6, 5.
    if (Record.Percents.empty() || Record.Percents.back() != Percent)
      Record.Percents.push_back(Percent);
    // A check counts as a poll too, so a loop that never polls can still be cancelled through its
    // flag.
    StandInPoll();
  };
  s.SetStatus = [](const char *Label, Boolean_t ShowScale) {
    Record.Labels.emplace_back(Label ? Label : "");
    Record.ShowScale.push_back(ShowScale);
    Record.Percents.push_back(0);
  };
  s.Drop = [] {
    // A second drop in a row is not counted.
    if (StandInUp)
      ++Record.Drops;
    StandInUp = false;
    StandInCancel = nullptr;
  };
  s.Poll = StandInPoll;
  return s;
}

PercentDoneServices_s &PercentDoneServices() {
  static PercentDoneServices_s services = StandIns();
  return services;
}

} // namespace

PercentDoneServices_s InstallPercentDoneServices(PercentDoneServices_s New) {
  return InstallWithStandIns(PercentDoneServices(), std::move(New), StandIns(),
                             &PercentDoneServices_s::Launch, &PercentDoneServices_s::Check,
                             &PercentDoneServices_s::SetStatus, &PercentDoneServices_s::Drop,
                             &PercentDoneServices_s::Poll);
}

void LaunchPercentDone(Boolean_t *CancelFlag, PercentDoneOwner_e Owner, const char *Label,
                       Boolean_t ShowScale) {
  PercentDoneServices().Launch(CancelFlag, Owner, Label, ShowScale);
}

void CheckPercentDone(int32_t Percent) {
  PercentDoneServices().Check(Percent);
}

void SetPercentDoneStatus(const char *Label, Boolean_t ShowScale) {
  PercentDoneServices().SetStatus(Label, ShowScale);
}

void DropPercentDone() {
  PercentDoneServices().Drop();
}

Boolean_t PollPercentDone() {
  return PercentDoneServices().Poll();
}

PercentDoneRecord_s &PercentDoneStandInRecord() {
  return Record;
}

void ResetPercentDone() {
  // An installed set is replaced as well. CancelAtPoll returns to 0, so set it after this call.
  PercentDoneServices() = StandIns();
  Record = {};
  StandInCancel = nullptr;
  StandInUp = false;
}

// Every member of PercentDoneServices_s, for the census of the start.
ZYN_SERVICE_TABLE(PercentDoneServices_s, PercentDoneServices(), StandIns(), Launch, Check,
                  SetStatus, Drop, Poll)
