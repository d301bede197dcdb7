// The Contour Labels panel (dialog 77) and the Contour Legend panel (dialog
// 78): each control change is one GLOBALCONTOUR LABELS or LEGEND value;
// Clear All deletes the frame's contour labels.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

void LaunchContLabelDialog();
void DropContLabelDialog();
void UpdateContLabelDialog(Boolean_t Force);
void ContLabelDialogCallback(int32_t Event);
void ContLabelStateListener(StateChange_e Code, ArbParam_t Detail);
// With Show off every control but the switch itself is disabled.
void SetContLabelSensitivity(Boolean_t Show);
void SetContLabelFormatSensitivity(Boolean_t WithValue, int32_t Format);
void SetContLabelFillSensitivity(Boolean_t Filled);
// Clear All only while labels are not generated at each redraw.
void SetContLabelAutoSensitivity(Boolean_t Generate);

void LaunchContLegendDialog();
void DropContLegendDialog();
void UpdateContLegendDialog(Boolean_t Force);
void ContLegendDialogCallback(int32_t Event);
void ContLegendStateListener(StateChange_e Code, ArbParam_t Detail);
void SetContLegendSensitivity(Boolean_t Show);
void SetContLegendFormatSensitivity(int32_t Format);
void SetContLegendBoxSensitivity(int32_t BoxType);

void AddContourLabelsLegendResources(win::ResourceTable *Table);
void InstallContourLabelsLegendDialogs();
