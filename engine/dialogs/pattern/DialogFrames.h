// Frames of dialog templates beside the popup one (TemplateFrame.h): a
// modal dialog that ends with OK, Cancel and Help, and a property sheet page.
#pragma once

#include "platform/win/Resources.h"

#include <vector>

// A modal dialog with a caption and the dialogs' font, its size in dialog
// units: Items, then OK (the default button), Cancel and Help in a row at
// the bottom right.
win::DialogTemplate ModalOkCancelHelpDialog(const char *Caption, int Cx, int Cy,
                                            std::vector<win::DialogItemTemplate> Items);

// A property sheet page: a child window with the dialogs' font, its tab
// caption and its size in dialog units; no controls yet.
win::DialogTemplate SheetPageFrame(const char *Tab, int Cx, int Cy);
