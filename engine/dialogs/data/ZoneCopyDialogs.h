// Create Duplicate Zone (41), Create Mirror Zone (42) and Create SubZone
// (43): new zones of the current data set copied from existing ones.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void DupZoneDialogCallback(int32_t Event);
void CreateSubZoneDialogCallback(int32_t Event);
void CreateMirrorZoneDialogCallback(int32_t Event);

void UpdateDupZoneDialog(Boolean_t Force, Boolean_t KeepSelection);
void UpdateCreateSubZoneDialog(Boolean_t Force, Boolean_t KeepSelection);
void UpdateCreateMirrorZoneDialog(Boolean_t Force, Boolean_t KeepSelection);
void DropDupZoneDialog();
void DropCreateSubZoneDialog();
void DropCreateMirrorZoneDialog();

void InstallZoneCopyDialogs();
// The remembered choices back to their start values (tests).
void ResetZoneCopyDialogs();
