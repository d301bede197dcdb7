// The Probe/Edit Data dialogs: in 2D and 3D frames (133) the values of every
// enabled variable at one data point, each editable, and a zone and I, J, K
// index to probe; in XY frames (132) the independent and dependent value of
// one point of an XY-map, and a map and index to probe. They live in the
// adjust mouse mode.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/interact/Probe.h"

#include <cstdint>

// Shows Record (NULL: nothing valid) in the dialog, launching it when
// Launch is TRUE and it is not up; only in the adjust mouse mode.
void UpdateEditprobeDialog(ProbeInfo_t *Record, Boolean_t Launch);
// The probe callback installed for the length of a Do Probe.
void EditprobeProbeCallback(ArbParam_t Record);
void EditprobeDialogCallback(int32_t Event);
void XYEditprobeDialogCallback(int32_t Event);
void FillEditprobeDialog();
void FillXYEditprobeDialog();
void RefreshEditprobeDialog();
void DropEditprobeDialog();
void DropXYEditprobeDialog();
void DropEditprobeDialogs();

void InstallEditprobeDialog();
// Drops the dialog and forgets the typed index (tests).
void ResetEditprobeDialog();
