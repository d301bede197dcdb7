// The Quick Macro Panel (dialog 104): fifteen buttons per page, each playing
// one macro function defined for the panel, with Previous and Next pages
// and the page titles of ADDMACROPANELTITLE as its caption.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

struct MacroFunction_s;

// The current page, 0-based; kept while the panel is closed.
extern int32_t QuickMacroPage;

void LaunchQuickMacroDialog();
void DropQuickMacroDialog();
// Refreshes the panel when it exists and Force is set or it is up.
void UpdateQuickMacroDialog(Boolean_t Force);
void QuickMacroDialogCallback(int32_t Event);
void QuickMacroStateListener(StateChange_e Code, ArbParam_t Detail);

// The functions shown in the panel, in order of definition.
int32_t CountQuickMacroFunctions();
MacroFunction_s *GetQuickMacroFunction(int32_t Index);
MacroFunction_s *GetQuickMacroOnPage(int32_t Page, int32_t Button);

void AddQuickMacroResources(win::ResourceTable *Table);
// The template and launcher, the menu command, the dialog kind's entries and
// the start-up's -SHOWPANEL.
void InstallQuickMacroPanel();
void ResetQuickMacroPanel();
