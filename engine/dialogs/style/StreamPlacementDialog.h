// The Streamtrace Placement panel (150): streamtraces of the current 2D or
// 3D frame placed at typed positions (coordinates or the I, J, K indices of
// a zone), singly or as a rake; the format and direction of the next ones,
// the frame's count and Delete All. The position state outlives the panel.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "platform/win/Resources.h"

#include <cstdint>

void StreamDialogCallback(int32_t Event);
// Fills the panel; Keep shows the kept positions, otherwise they start
// again from the frame (its last streamtrace, else the first point of the
// first zone). Nothing happens without the panel, or unless Force when it
// is not up.
void UpdateStreamDialog(Boolean_t Force, Boolean_t Keep);
void DropStreamDialog();
void StreamDialogStateListener(StateChange_e Code, ArbParam_t Detail);

void AddStreamPlacementResources(win::ResourceTable *Table);
void InstallStreamPlacementDialog();
// The kept placement state back to its start (tests).
void ResetStreamPlacementDialog();
