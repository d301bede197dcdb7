// The zone and variable lists of the data dialogs: one line per member of a
// set, "%3d : %.60s" (1-based number, zone name or variable names), and the
// members behind a list's selected lines.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/gui/DialogRegistry.h"

#include <vector>

// Refills List with the members of Members (zones when Zones, otherwise
// variables). With KeepSelection the selected positions and the first
// visible line are restored, so the user's lines stay selected when members
// are only appended.
void FillZoneOrVarList(ControlId_t Dialog, ControlId_t List, const Set_s *Members, Boolean_t Zones,
                       Boolean_t KeepSelection);

// The 0-based members at the selected lines of List, in list order; lines
// without a member are skipped.
std::vector<int32_t> SelectedListMembers(ControlId_t List, const Set_s *Members);
