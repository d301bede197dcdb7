// Help requests: the help command of the main window, help for the control
// under the mouse, help topics and help files (the help engine for ".hlp"
// files, the web browser for everything else).
#pragma once

#include "engine/gui/GuiServices.h"

// The last status-help id (the control the mouse was last over).
extern ControlId_t CurStatusHelpId;

void OnHelpCommand();
Boolean_t ShowHelpForStatusId(ControlId_t Id);
void ShowHelpTopic(int32_t Topic);
void ShowHelpFile(const char *Name, Boolean_t Context, int32_t Topic);

void ResetHelp();
