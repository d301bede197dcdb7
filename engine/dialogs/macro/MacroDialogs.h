// The start-up registration of the macro family: the entry dialogs'
// templates and launchers.
#pragma once

void InstallMacroDialogs();
