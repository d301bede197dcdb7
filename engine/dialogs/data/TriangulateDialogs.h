// Triangulate (49) and Delete Zone (51): selected zones of the current data
// set turned into a triangle zone, or removed.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void TriangulateDialogCallback(int32_t Event);
void DeleteZoneDialogCallback(int32_t Event);
void UpdateTriangulateDialog(Boolean_t Force, Boolean_t KeepSelection);
void UpdateDeleteZoneDialog(Boolean_t Force, Boolean_t KeepSelection);
void DropTriangulateDialog();
void DropDeleteZoneDialog();

void InstallTriangulateDialogs();
// The remembered flags back to their start (tests).
void ResetTriangulateDialogs();
