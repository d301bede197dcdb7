// The zone header commands: selecting zones by number, range, name, group
// and group range (each replaces the whole selection), editing the group
// number of the selected zones, and making them active or inactive.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/FileDialogs.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/macro/ValueScan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Stored 0 to 32699, shown plus one.
constexpr InputSpec ZoneNumberInput{0, 0, 32699, 1, nullptr, 1};
constexpr InputSpec GroupInput = MacroCountSpec(1);

// Null when there is no current frame or the frame has no data set, so callers must test the
// result.
const Set_s *EnabledZones() {
  return CurFrame && CurFrame->DataSet ? CurFrame->DataSet->EnabledZones : nullptr;
}

// BAD_SET_VALUE both starts the walk and ends it. Without a data set the list is empty, which the
// callers treat as no zones to choose from.
std::vector<int32_t> Enabled() {
  std::vector<int32_t> zones;
  const Set_s *set = EnabledZones();
  if (!set)
    return zones;
  for (int32_t z = GetNextMember(set, BAD_SET_VALUE); z != BAD_SET_VALUE; z = GetNextMember(set, z))
    zones.push_back(z);
  return zones;
}

// The selection becomes the enabled zones that Wanted accepts; adding stops
// at the first zone the set cannot take.
void SelectZonesWhere(const std::function<Boolean_t(int32_t)> &Wanted) {
  // The selection set is allocated on first use; if that fails, the command leaves without a
  // selection.
  if (!SelectedZones && !(SelectedZones = AllocSet(true)))
    return;
  // Cleared before Wanted runs, so a predicate must not read SelectedZones; whatever it needs from
  // the old selection has to be fetched beforehand.
  ClearSet(SelectedZones);
  for (int32_t zone : Enabled())
    if (Wanted(zone) && !AddToSet(SelectedZones, zone, true))
      return;
}

void SelectOneZone() {
  int16_t zone = 0;
  if (!DialogEnterValue("Enter the number of the zone to select.", "Zone Number", "",
                        &ZoneNumberInput, &zone, true))
    return;
  // The dialog's value is already zero-based: typing 5 stores 4, which is compared with the set
  // member directly. A number that matches no enabled zone leaves the selection empty.
  SelectZonesWhere([zone](int32_t Z) { return Z == zone; });
  SyncPlotAttrSelection(true, true);
}

// Zones First to Last by Skip, counted by zone number (1-based terms in
// the loop).
void SelectZoneRange(Boolean_t Ask) {
  const std::vector<int32_t> zones = Enabled();
  // First, last and skip are all held less one, so the final 0 means a step of 1. Without Ask
  // these defaults stand, and every enabled zone is selected.
  int16_t range[3] = {static_cast<int16_t>(zones.empty() ? 0 : zones.front()),
                      static_cast<int16_t>(zones.empty() ? 0 : zones.back()), 0};
  int32_t maximum = zones.empty() ? 0 : zones.back();
  if (Ask && !DialogEnterRange(false, &maximum, range))
    return;
  const int32_t last = range[1] + 1, reference = maximum + 1;
  // The floor of 1 keeps the loop's step positive.
  const int32_t skip = std::max<int32_t>(range[2] + 1, 1);
  if (!SelectedZones && !(SelectedZones = AllocSet(true)))
    return;
  ClearSet(SelectedZones);
  const Set_s *enabled = EnabledZones();
  // Steps count zone numbers, not enabled zones, so a disabled zone still uses up its step. A
  // range of {1, 5, 1} gives terms 2, 4, 6, that is members 1, 3 and 5; if 3 is disabled, only 1
  // and 5 are selected.
  for (int32_t n : IndexSteps(range[0] + 1, std::min(last, reference), skip))
    if (enabled && InSet(enabled, n - 1) && !AddToSet(SelectedZones, n - 1, true))
      break;
  SyncPlotAttrSelection(true, true);
}

void SelectZonesByName() {
  char *text = nullptr;
  // The first selected zone's name is offered as the starting text, read here because
  // SelectZonesWhere empties the selection.
  const int32_t first = SelectedZones ? GetNextMember(SelectedZones, BAD_SET_VALUE) : BAD_SET_VALUE;
  const char *name = first != BAD_SET_VALUE ? GetZoneName(CurFrame->DataSet, first) : nullptr;
  // A heap copy, since the dialog receives the pointer's address; it is released with free below,
  // also after a cancel.
  text = strdup(name ? name : "");
  if (text && DialogEnterString("Enter the name of the zone to select.\nUse * to match any "
                                "character.",
                                &text, true)) {
    const std::string pattern = text ? text : "";
    SelectZonesWhere([&pattern](int32_t Z) {
      // Zones come from Enabled(), which is empty without a frame or data set, so
      // CurFrame->DataSet is set whenever this runs. A zone without a name is matched as an empty
      // string.
      const char *zoneName = GetZoneName(CurFrame->DataSet, Z);
      return MatchWildcardPattern(zoneName ? zoneName : "", pattern.c_str());
    });
  }
  std::free(text);
  SyncPlotAttrSelection(true, true);
}

int32_t GroupOf(int32_t Zone) {
  return ZoneStyle(Zone).Group;
}

void SelectOneGroup() {
  int32_t group = 0;
  if (!DialogEnterValue("Enter the number of the group to select.", "Group Number", "", &GroupInput,
                        &group, false))
    return;
  SelectZonesWhere([group](int32_t Z) { return GroupOf(Z) == group; });
  SyncPlotAttrSelection(true, true);
}

void SelectGroupRange() {
  // Starting at 1 keeps the offered range at 1 to 1 when no zones are enabled.
  int32_t largest = 1;
  for (int32_t zone : Enabled())
    largest = std::max(largest, GroupOf(zone));
  int32_t range[3] = {1, largest, 1};
  int32_t maximum = largest;
  if (!DialogEnterRange(false, &maximum, range))
    return;
  // Also keeps the remainder below from dividing by zero.
  const int32_t skip = std::max(range[2], 1);
  SelectZonesWhere([&range, skip](int32_t Z) {
    const int32_t g = GroupOf(Z);
    // Steps are counted from the first group: {2, 7, 2} accepts 2, 4 and 6, while 5 fails because
    // (5 - 2) % 2 is 1.
    return g >= range[0] && g <= range[1] && (g - range[0]) % skip == 0;
  });
  SyncPlotAttrSelection(true, true);
}

void EditGroupNumber() {
  if (!VerifyPlotAttrSelection())
    return;
  int32_t group = 0;
  if (!DialogEnterValue("Enter the new group number for the selected zone(s).", "Group Number", "",
                        &GroupInput, &group, false))
    return;
  if (SetSelectionStyle(0, group + 1, MacroOption_GROUP, -1, -1, -1) == SetValue_ValueOutOfRange) {
    ReportError(GetSetValueErrorMessage());
    return;
  }
  // The second argument is false where only zone settings changed; commands that replace the
  // selection pass true.
  SyncPlotAttrSelection(true, false);
}

void ActivateZones(Boolean_t Activate) {
  if (!VerifyPlotAttrSelection())
    return;
  // The selected zones are added to or taken from the active ones, so unselected zones keep their
  // state.
  SetValue(0, 0, reinterpret_cast<ArbParam_t>(SelectedZones),
           Activate ? AssignOp_PlusEquals : AssignOp_MinusEquals, MacroOption_ACTIVEFIELDZONES, -1,
           -1, -1, -1, -1, true);
  SyncPlotAttrSelection(true, false);
}

} // namespace

// Returns whether the event belongs to this group of commands, not whether anything changed: a
// cancelled dialog still gives true.
Boolean_t RunZoneSelectionCommand(int32_t Event) {
  switch (Event) {
  case 10030:
    SelectOneZone();
    return true;
  case 10031:
    SelectZoneRange(true);
    return true;
  case 10032:
    SelectZoneRange(false);
    return true;
  case 10035:
    SelectZonesByName();
    return true;
  case 10045:
    SelectOneGroup();
    return true;
  case 10046:
    SelectGroupRange();
    return true;
  case 10047:
    EditGroupNumber();
    return true;
  case 10055:
  case 10056:
    ActivateZones(Event == 10055);
    return true;
  default:
    return false;
  }
}
