// The start-up registration of the macro family: the entry dialogs, macro
// recording and the Quick Macro Panel: templates, launchers and commands.
#pragma once

void InstallMacroDialogs();
