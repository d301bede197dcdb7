// Pieces every dialog family's templates start from: the frame of a popup
// dialog and the "Options" menu resource a drop-down list is filled from.
#pragma once

#include "platform/win/Resources.h"

#include <cstddef>
#include <initializer_list>

// A popup dialog with a caption, a system menu and the dialogs' font, its
// size in dialog units; no controls yet.
win::DialogTemplate PopupDialogFrame(const char *Caption, int Cx, int Cy);

// Create (control Create, the default button), Close and Help along the
// bottom of T. Added after the fields, so that they follow them in the
// keyboard order and the dialog opens on its first field.
void AddCreateCloseHelpButtons(win::DialogTemplate *T, int Create);

// A menu of one popup (by default "Options") holding Entries numbered from
// FirstId on (by default 1), for FillComboFromMenuResource.
win::MenuTemplate OptionsMenu(const char *const *Entries, size_t Count,
                              const char *PopupText = "Options", win::UINT FirstId = 1);
win::MenuTemplate OptionsMenu(std::initializer_list<const char *> Entries,
                              const char *PopupText = "Options", win::UINT FirstId = 1);
// The same menu of the eight basic and eight custom colours.
win::MenuTemplate ColorOptionsMenu(const char *PopupText = "Options", win::UINT FirstId = 1);
