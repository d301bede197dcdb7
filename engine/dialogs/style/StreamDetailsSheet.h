// The Streamtrace Details sheet (145): the current frame's streamtrace
// style on four pages (Style, Timing, Term Line, Integration), each change
// applied at once through SetValue.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "platform/win/Resources.h"

#include <cstdint>

void GlobalStreamSheetCallback(int32_t Event);
// Fills the remembered page; drops the sheet when the vector variables
// are not valid.
void UpdateGlobalStreamSheet(Boolean_t Force);
void DropGlobalStreamSheet();
void GlobalStreamSheetStateListener(StateChange_e Code, ArbParam_t Detail);

void AddStreamDetailsResources(win::ResourceTable *Table);
void InstallStreamDetailsSheet();
void ResetStreamDetailsSheet();
