// What the updaters (Updaters.cpp, SidebarUpdaters.cpp and
// DialogUpdaters.cpp) share: the controls they set by id and the reset of
// their state.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/DialogWindows.h"

struct Frame_s;

namespace updaters {

// A control by id, or with a sub-item one button of a button box: enabled,
// checked or shown. Nothing when the control is not there.
void SetSensitivity(ControlId_t Id, Boolean_t Enable);
void SetToggle(ControlId_t Id, Boolean_t Checked);
void SetVisible(ControlId_t Id, Boolean_t Show);

// A 3D or 2D frame.
bool IsFieldFrame(const Frame_s *F);

// The sidebar's and the dialogs' remembered states back to their start
// values (ResetUpdaters calls them; SidebarUpdaters.cpp and
// DialogUpdaters.cpp hold them).
void ResetSidebarUpdaters();
void ResetDialogUpdaters();

} // namespace updaters
