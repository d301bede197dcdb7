// The Quick Edit palette (142): a modeless tool window that restyles the
// picked objects with one click each. Every attribute button is one pick
// edit; only the colour mode and the redraw flag are its own settings.
// Which buttons are enabled follows the pick list at each refill.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "platform/win/Resources.h"

#include <cstdint>

void QuickEditDialogCallback(int32_t Event);
// The fill: layer rows by frame mode, colour mode and redraw flag, the
// enabled states from the pick list. Force fills a palette not shown.
void UpdateQuickEditDialog(Boolean_t Force);
// Cut, Copy, Paste, Push and Pop from the pick tests (only while the
// palette exists); the Edit menu calls it after its own pick commands.
void UpdateQuickEditPickButtons();
void DropQuickEditDialog();
void QuickEditDialogStateListener(StateChange_e Code, ArbParam_t Detail);

void AddQuickEditResources(win::ResourceTable *Table);
// The pictures of the palette's button boxes (see ButtonPictures.h).
void AddQuickEditPictures();
void InstallQuickEditDialog();
