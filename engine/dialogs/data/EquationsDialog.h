// Specify Equations (dialog 54): equations typed one a line, run over the
// chosen zones and index ranges; equation files loaded into and saved from
// its box.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"

#include <cstdint>

Boolean_t LaunchDataAlterDialog();
void DropDataAlterDialog();
void DataAlterDialogCallback(int32_t Event);
void DataAlterDialogListener(StateChange_e Code, ArbParam_t CallData);
void UpdateDataAlterDialog(Boolean_t Init, Boolean_t Reset);

void InstallDataAlterDialog();
// The remembered text, ranges and file name back to their start (tests).
void ResetDataAlterDialog();
