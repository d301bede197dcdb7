// The transport result commands: plotting a result data file with one of
// the macros the run wrote, the plume-results command, and the small
// result-choice dialogs (mass results, plume results) with one button per
// macro. The concentration-versus-time dialogs are app/document's
// ResultDlgs.h.
#pragma once

#include "platform/win/Resources.h"

#include <cstdint>
#include <string>

class CPluvexDoc;

// Starts the engine (launch kind 4) on a result data file (a name such as
// "mass1.plt" or "wellc1.plt", found where the run wrote it) with a macro of
// the project's TEMP folder.
void plotTransportResult(CPluvexDoc &Doc, const std::string &DataFile,
                         const std::string &MacroFile);

// "Plot plume concs.": refuses without saved output, asks about old results,
// then plots option 1 at once or opens the option's plume dialog.
void onPlotPlumeResults(CPluvexDoc &Doc);
// "Plot mass results": asks about old results, then opens the option's mass
// dialog. The dialog's result, 0 when none ran.
intptr_t runMassResultsDlg(CPluvexDoc &Doc);

// Adds templates 243 to 249 to the site program's resource table.
void AddResultChoiceTemplates(win::ResourceTable &Table);

// Installs askTransportResultsCurrent as the shell's
// checkTransportResultsCurrent hook where none is installed yet.
void installTransportResultHooks();
