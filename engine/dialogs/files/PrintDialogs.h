// The printing dialogs: Print (129), Print Setup (128), Monochrome/GrayScale
// Mappings (130) and Pen Plotter Device Configuration (131). Each edits a
// working copy of its print settings and writes it, one recorded SetValue
// per setting, on OK; the print itself belongs to Action_Print.
#pragma once

#include "engine/ZynTypes.h"
#include "platform/win/Resources.h"

#include <cstdint>

void PrintingDialogCallback(int32_t Event);
void PrintSetupDialogCallback(int32_t Event);
void PrintMonoDialogCallback(int32_t Event);
void PrintPlotterDialogCallback(int32_t Event);

// The Print dialog's format label, from the style's driver and the palette
// the two dialogs share; nothing unless dialog 129 is up.
void UpdatePrintFormatLabel();
// The print-to-file prompt: asks for a file and prints to it, again after a
// failed print; FALSE when the user cancelled.
Boolean_t PrintToFile();

// The file filter of the style's print driver: pattern and description;
// both empty for the Windows printer.
void PrintFileFilter(const char **Pattern, const char **Description);

void AddPrintDialogResources(win::ResourceTable *Table);
void InstallPrintDialogs();
// Frees the working strings (tests, shut-down).
void ResetPrintDialogs();
