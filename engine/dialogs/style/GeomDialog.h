// The Geometry dialog (72): the style, anchor and shape sizes of one
// geometry, edited in place. The record edited is the first picked
// geometry while a pick edit is under way, else the geometry under
// construction of the geometry tools, whose style is the default
// geometry's; "Place" makes a geometry of the typed size.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"

#include <cstdint>

// Opens the dialog when it is not up; with Refill it shows the edited
// record again.
void LaunchGeomDialog(Boolean_t Refill);
// Shows the values that change while a shape is dragged out (OnlyIfUp:
// only while the dialog is up, else whenever it exists).
void UpdateGeomDialog(Boolean_t OnlyIfUp);
void RefreshGeomDialog(Boolean_t Force);
void DropGeomDialog();
// Ends the edit of the picked geometry: a zero size gets the sizes it had
// when the dialog opened, the edit is recorded, the dialog dropped.
void FinishPickedGeomEdit();
void GeomDialogCallback(int32_t Event);
void GeomDialogStateListener(StateChange_e Code, ArbParam_t Detail);

void InstallGeomDialog();
// Drops the dialog and forgets the undo copy (tests).
void ResetGeomDialog();
