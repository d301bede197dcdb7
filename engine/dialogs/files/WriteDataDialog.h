// The Write DataFile Options dialog (97) of File > Write DataFile...: what
// of the current frame to write, then the file dialog and the write.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>

extern Boolean_t WriteInclText;
extern Boolean_t WriteInclGeom;
extern Boolean_t WriteInclCustomLabels;
extern Boolean_t WriteInclData;
extern Boolean_t WriteBinary;
extern Boolean_t UsePointFormat;
extern int16_t WritePrecision;

void WriteDataOptsDialogCallback(int32_t Event);
// Fills the dialog from the current frame.
void LoadWriteDataOptsDialog();
// The file dialog and the write, until a write succeeds or the user
// cancels; takes both sets (NULL: all) and frees them.
void ChooseAndWriteDataFile(Set_pa Zones, Set_pa Vars);

void InstallWriteDataDialog();
// Binary, packing and precision back to their start (tests).
void ResetWriteDataDialog();
