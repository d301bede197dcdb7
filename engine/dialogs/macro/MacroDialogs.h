// The start-up registration of the macro family: the entry dialogs, macro
// recording, the Quick Macro Panel, the Macro Viewer and Macro Variables,
// Group Select and Select All:
// templates, launchers, commands and the interpreter's hooks.
#pragma once

void InstallMacroDialogs();
