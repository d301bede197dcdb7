// The File, Style and Workspace commands that move layouts, stylesheets and
// colour maps between the engine and files: each a loop of the engine's file
// dialog and one action, with the option dialogs Override Layout Data (95),
// Save Layout Options (100), Paste Style Options (101) and Copy Style
// Options (103). The actions themselves live in engine/action.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"
#include "platform/win/Resources.h"

#include <cstdint>
#include <string>

// The commands of the menus.
void ChooseAndOpenLayout();
void ChooseAndSaveLayout();
void ChooseAndWriteStylesheet();
void ChooseAndReadStylesheet();
void ChooseAndCopyColorMap();
void ChooseAndPasteColorMap();

// TRUE when the layout is empty or the user agrees to clear it.
Boolean_t ConfirmLayoutClear();
// Collects the data files of OverrideLayoutName and offers them in dialog 95;
// a layout without data references opens at once.
void OpenLayoutWithOverride();

// The options buttons of the file dialogs.
void LaunchSaveLayoutOpts();
void LaunchWriteStyleOpts();
void LaunchReadStyleOpts();

void DatasetOverrideDialogCallback(int32_t Event);
void SaveLayoutOptsDialogCallback(int32_t Event);
void ReadStyleOptsDialogCallback(int32_t Event);
void WriteStyleOptsDialogCallback(int32_t Event);

void FillDatasetOverrideList();
// One line of dialog 95: "ZYNARIS (3 files) : ..." and its kin. Line -1
// appends, else replaces that line.
void FormatOverrideLine(const char *ReaderName, const char *FileNames, Boolean_t IsLoader,
                        int32_t Line);
// The text of a line as FormatOverrideLine writes it.
std::string OverrideLineText(const char *ReaderName, const char *FileNames, Boolean_t IsLoader);

// The choices kept for the engine run.
extern Boolean_t LayoutAppend;
extern Boolean_t LayoutDataOverride;

void AddLayoutCommandResources(win::ResourceTable *Table);
void InstallLayoutCommands();
// TRUE while the layout name and data lists of dialog 95 are kept (tests).
Boolean_t LayoutOverrideListsHeld();
// Forgets the choices and frees the override lists (tests).
void ResetLayoutCommands();
