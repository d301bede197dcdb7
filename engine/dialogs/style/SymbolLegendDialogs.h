// The legends of scatter symbols and XY mappings: the Scatter Legend panel
// (dialog 83, GLOBALSCATTER LEGEND) and its twin the XY Legend panel
// (dialog 90, GLOBALXY LEGEND). One controller serves both; the twins
// differ in major keyword, control ids, event codes and listener rule.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

void ScatLegendDialogCallback(int32_t Event);
void ScatLegendDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void UpdateScatLegendDialog(Boolean_t Force);
void DropScatLegendDialog();

void XYLegendDialogCallback(int32_t Event);
void XYLegendDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void UpdateXYLegendDialog(Boolean_t Force);
void DropXYLegendDialog();

void AddSymbolLegendResources(win::ResourceTable *Table);
void InstallSymbolLegendDialogs();
