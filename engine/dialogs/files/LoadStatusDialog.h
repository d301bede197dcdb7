// The Load DataFile Status dialog (102): what the binary reader is reading,
// shown while it reads when SHOWWAITDIALOGS is on, with a Cancel button
// registered as the reader's interrupt button.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/DataSet.h"

#include <cstdint>

// Each does nothing unless SHOWWAITDIALOGS is on; each ends by letting
// pending paint messages through. FALSE when the dialog did not come up.
Boolean_t LaunchLoadStatus(Boolean_t *StopFlag);
void SetLoadStatusFile(const char *FileName);
void SetLoadStatusZone(const ZoneSpec_t &Zone, int32_t ZoneIndex);
void SetLoadStatusVar(Boolean_t Reading, int32_t VarIndex);
void SetLoadStatusIndex(int64_t Count);
void SetLoadStatusTextCount(int32_t Count);
void SetLoadStatusGeomCount(int32_t Count);
void DropLoadStatus();

void ReadDataStatusDialogCallback(int32_t Event);

// Registers the dialog and hands the status functions to the reader.
void InstallLoadStatusDialog();
