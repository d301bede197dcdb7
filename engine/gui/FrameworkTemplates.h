// The resources of the window framework's own windows: the layout strings
// of the button boxes, the classic file dialogs' extra controls (templates
// 103 and 107), the sidebar (3401, 3402) and the information dialogs (3619
// About Add-Ons, 3622 About, 3633 Please Wait).
#pragma once

#include "platform/win/Win.h"

// Adds the framework's resources to a module table (RegisterEngineResources
// calls it).
void AddFrameworkResources(win::ResourceTable *Table);

constexpr int FileDialogTemplateId = 103;
constexpr int MultiFileDialogTemplateId = 107;
constexpr int SidebarTemplateId = 3401;
constexpr int SidebarLargeTemplateId = 3402;
constexpr int AboutAddOnsTemplateId = 3619;
constexpr int AboutTemplateId = 3622;
constexpr int PleaseWaitTemplateId = 3633;
