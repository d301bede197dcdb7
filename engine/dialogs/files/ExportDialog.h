// The Export dialog (127): the format and options of an export of the
// picture, written to the style on OK, then the file prompt and the export
// action, asked again after a failed export.
#pragma once

#include "engine/ZynTypes.h"
#include "platform/win/Resources.h"

#include <cstdint>

void ExportDialogCallback(int32_t Event);
void UpdateEpsPreviewControls();
// The file prompt after OK; FALSE when the user cancelled.
Boolean_t ExportToFile();
// The file filter of an export format: pattern and description.
void ExportFileFilter(int32_t Format, const char **Pattern, const char **Description);

// "&Append to Current Raster Metafile" as the user left it.
extern Boolean_t ExportAppend;

void AddExportDialogResources(win::ResourceTable *Table);
void InstallExportDialog();
void ResetExportDialog();
