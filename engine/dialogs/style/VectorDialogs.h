// The frame-wide vector dialogs of 2D and 3D frames: the Vector Length
// panel (dialog 88), the Vector Arrowheads panel (89) and the Reference
// Vector dialog (87). Each value lives under GLOBALTHREEDVECTOR in a 3D
// frame and GLOBALTWODVECTOR otherwise, decided at every read and write.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

void VectorLengthDialogCallback(int32_t Event);
void VectorLengthDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void UpdateVectorLengthDialog(Boolean_t Force);
void FillVectorLengthDialog();
void UpdateVectorLengthSensitivity();
void DropVectorLengthDialog();

void VectorHeadDialogCallback(int32_t Event);
void VectorHeadDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void UpdateVectorHeadDialog(Boolean_t Force);
void SetVectorHeadSizeMode(Boolean_t ByFraction);
void DropVectorHeadDialog();

// The Reference Vector dialog edits a copy that OK applies.
void RefVectorDialogCallback(int32_t Event);
void ApplyRefVectorDialog();
void SetRefVectorSensitivity(Boolean_t Show);

void AddVectorDialogResources(win::ResourceTable *Table);
void InstallVectorDialogs();
