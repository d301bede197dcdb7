/*
 * Fills a dialog's list with one line per set member and turns the selected lines back into
 * members. MemberText fetches each member's text from the current frame's data set, and
 * FillZoneOrVarList numbers it and appends it in set order. SelectedListMembers goes the other way
 * by position, so it needs the set the list was filled from.
 */
#include "engine/dialogs/data/ZoneLists.h"

#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/framecore/FrameCore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The member's text: the zone's name, or the variable's name and aliases;
// NULL when it has none.
UniqueHeapString MemberText(int32_t Member, Boolean_t Zones) {
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  if (!data)
    return UniqueHeapString();
  if (Zones) {
    if (Member < 0 || Member >= static_cast<int32_t>(data->Zones.size()) ||
        !data->Zones[static_cast<size_t>(Member)].Name)
      return UniqueHeapString();
    return UniqueHeapString(strdup(data->Zones[static_cast<size_t>(Member)].Name));
  }
  return UniqueHeapString(GetNameAliasesBracedText(data->VarNames, Member));
}

} // namespace

void FillZoneOrVarList([[maybe_unused]] ControlId_t Dialog, ControlId_t List, const Set_s *Members,
                       Boolean_t Zones, Boolean_t KeepSelection) {
  int32_t top = 0, count = 0;
  int32_t *selected = nullptr;
  // Both must be read before the list is emptied below.
  if (KeepSelection) {
    top = DlgListGetTopIndex(List);
    DlgListGetSelectedItems(List, &selected, &count);
  }
  DlgSetRedraw(List, false);
  DlgListDeleteAllItems(List);
  if (Members) {
    for (int32_t m = GetNextMember(Members, BAD_SET_VALUE); m != BAD_SET_VALUE;
         m = GetNextMember(Members, m)) {
      UniqueHeapString text = MemberText(m, Zones);
      if (!text)
        continue;
      char line[80];
      // A ten-digit number, the separator, 60 characters and the terminator take 74 bytes, so the
      // line fits. Member 2 named H gives "  3 : H".
      std::snprintf(line, sizeof line, "%3d : %.60s", static_cast<int>(m + 1), text.get());
      DlgListAppendItem(List, line);
    }
  }
  if (KeepSelection && count > 0) {
    // Line positions are restored, not members, so a member inserted earlier in the set moves the
    // selection to its neighbour.
    DlgListSetSelectedItems(List, selected, count);
    DlgListSetTopIndex(List, top);
  }
  std::free(selected);
  DlgSetRedraw(List, true);
}

std::vector<int32_t> SelectedListMembers(ControlId_t List, const Set_s *Members) {
  std::vector<int32_t> zones;
  int32_t *selected = nullptr, count = 0;
  DlgListGetSelectedItems(List, &selected, &count);
  // A null set gives an empty result, yet the fetched selection is still freed.
  for (int32_t i = 0; i < count && Members; i++) {
    const int32_t member = GetMemberAtPosition(Members, selected[i]);
    if (member >= 0)
      zones.push_back(member);
  }
  std::free(selected);
  return zones;
}
