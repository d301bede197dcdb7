// The resources of the window framework's own windows: the layout strings
// of the button boxes, the classic file dialogs' extra controls (templates
// 103 and 107), the sidebar (3401, 3402), the system printer's set-up
// (3404) and the information dialogs (3619 About Add-Ons, 3622 About, 3633
// Please Wait).
#pragma once

#include "platform/win/Win.h"

// Adds the framework's resources to a module table (RegisterEngineResources
// calls it).
void AddFrameworkResources(win::ResourceTable *Table);

constexpr int FileDialogTemplateId = 103;
constexpr int MultiFileDialogTemplateId = 107;
constexpr int SidebarTemplateId = 3401;
constexpr int SidebarLargeTemplateId = 3402;
constexpr int PrintSetupTemplateId = 3404;
// The print set-up's own controls: "Color to Mono..." and the check box
// that turns the engine's colour-to-grey mappings on for the printer.
constexpr int PrintSetupMonoButton = 3405;
constexpr int PrintSetupMonoCheck = 3406;
constexpr int AboutAddOnsTemplateId = 3619;
constexpr int AboutTemplateId = 3622;
constexpr int PleaseWaitTemplateId = 3633;
