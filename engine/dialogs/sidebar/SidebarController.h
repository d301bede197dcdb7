// The controller of the main window's sidebar (dialog 108): every click of
// the sidebar arrives here as an event code. Also the layer switches that
// the pick edits and the frame-mode change share with the sidebar, and the
// text of its details button.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/DialogRegistry.h"

void SidebarDialogBarCallback(int32_t Event);

// Sets the layer Layer of Major (FIELDLAYERS or XYLAYERS) to Value, or to
// the check state of Box when Box is not 0.
void SetPlotLayer(ControlId_t Box, Boolean_t Value, int32_t Major, int32_t Layer);
// TRUE when the layer ended in the requested state.
Boolean_t SetContourLayer(Boolean_t On);
Boolean_t SetVectorLayer(Boolean_t On);
// FALSE when switching on was refused or cancelled.
Boolean_t SetErrorBarLayer(Boolean_t On);
// The sidebar box of the layer keyword (MESH .. BARCHARTS) follows the
// frame's flag.
void SetSidebarLayerCheck(int32_t LayerKeyword);
void UpdateSidebarDetailsButton();
void SetFrameModeFromSidebar(int32_t Mode);
void OpenSidebarDetails();
Boolean_t AnyXYMapHasErrorBarVar();

void InstallSidebarController();
