// The preference dialogs of the File menu: Color Preferences (123), Save
// Configuration (124), Size Preferences (125) and Miscellaneous Preferences
// (126). They change the global style only through SetValue; Save
// Configuration writes it to the configuration file for the next start.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

#include <cstdint>

void PreferColorsDialogCallback(int32_t Event);
void PreferSaveDialogCallback(int32_t Event);
void PreferSizesDialogCallback(int32_t Event);
void PreferMiscDialogCallback(int32_t Event);

// Makes basic colour Color (0 .. 15) the edited one and shows its RGB.
void SelectPreferColor(int32_t Color);
// The scroll bars' RGB into the edited colour, through SetValue.
void ApplyCurrentPreferColor();
// The sixteen keyworded basic colours of Colors, through SetValue, then
// the colour tables rebuilt.
void RestoreBasicColors(const BasicColorStyle_s &Colors);

void LoadPreferSizes(Boolean_t Factory);
void ShowPreferSizes();
void ApplyPreferSizes();

void LoadPreferMisc(Boolean_t Factory);
void ShowPreferMisc();
void ApplyPreferMisc();

// Label 3833 from the configuration file name; with Clear the
// include-factory-defaults flag is cleared too.
void UpdatePreferSaveDialog(Boolean_t Clear);

void AddPreferenceResources(win::ResourceTable *Table);
void InstallPreferenceDialogs();
void ResetPreferenceDialogs();
