// Pieces every dialog family's templates start from: the frame of a popup
// dialog and the "Options" menu resource a drop-down list is filled from.
#pragma once

#include "platform/win/Resources.h"

#include <initializer_list>

// A popup dialog with a caption, a system menu and the dialogs' font, its
// size in dialog units; no controls yet.
win::DialogTemplate PopupDialogFrame(const char *Caption, int Cx, int Cy);

// A menu of one "Options" popup holding Entries numbered from 1, for
// FillComboFromMenuResource.
win::MenuTemplate OptionsMenu(std::initializer_list<const char *> Entries);
