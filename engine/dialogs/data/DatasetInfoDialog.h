// Dataset Information (55): the current frame's data set, its title, the
// files it was read from, its zones with type and size and its variables
// with their range; the data set, a zone or a variable renamed.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void DatasetInfoDialogCallback(int32_t Event);
// Refills the dialog; Init also when it is hidden, KeepSelection keeps the
// lists' selected lines.
void UpdateDatasetInfoDialog(Boolean_t Init, Boolean_t KeepSelection);
void DropDatasetInfoDialog();

void InstallDatasetInfoDialog();
// The selected lines back to their start (tests).
void ResetDatasetInfoDialog();
