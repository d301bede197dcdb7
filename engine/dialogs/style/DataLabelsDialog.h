// The Data Labels panel (dialog 86): node and cell labels of the current
// frame with their skip, text style and number format, DATALABELS under
// GLOBALXY in XY frames and GLOBALSCATTER otherwise. One template holds an
// XY group and a field group; the panel shows the group of the frame mode.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

void DataLabelsDialogCallback(int32_t Event);
void DataLabelsDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void UpdateDataLabelsDialog(Boolean_t Force);
void DropDataLabelsDialog();
// Shown: node labels (XY frames), node or cell labels (field frames).
void SetDataLabelSensitivity(Boolean_t Shown);
void SetDataLabelFormatSensitivity();
void SetDataLabelSkipSensitivity();

void AddDataLabelsResources(win::ResourceTable *Table);
void InstallDataLabelsDialog();
