// Modal entry: one call per quick question (a value, a string, a range,
// variables, a character symbol) that fills the entry parameter block and
// runs the matching modal dialog; and the engine's file dialogs, which ask
// for one file, several files at once, or one file with a switch to
// several.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"
#include "engine/base/StringList.h"
#include "engine/gui/DialogWindows.h"

#include <string>

// What the entry dialogs' controllers read when they open and write when
// OK is pressed.
struct EntryParameterBlock_s {
  std::string Prompt;
  std::string Labels[3];
  double *Value = nullptr;
  int32_t *IntValue = nullptr;
  char **Text = nullptr; // a heap text the controller may replace
  int32_t *Vars[3] = {nullptr, nullptr, nullptr};
  void *Record = nullptr; // the skip or range record
  InputSpec Spec{};
  Boolean_t ValueSupplied = false;
  Boolean_t Result = false;
};
extern EntryParameterBlock_s EntryParameterBlock;

// The dialog classes of the entry family (numbers 112 to 120) register
// their launchers with RegisterDialogLauncher; a question whose dialog has
// no launcher answers FALSE.

Boolean_t DialogEnterValue(const char *Prompt, const char *Title, const char *Label,
                           const InputSpec *Spec, double *Value, Boolean_t ValueSupplied);
Boolean_t DialogEnterDataSetName(const char *Prompt, char **Name);
Boolean_t DialogEnterString(const char *Prompt, char **Text, Boolean_t ValueSupplied);
Boolean_t DialogEnterIJKSkip(void *SkipRecord);
Boolean_t DialogEnterRange(void *RangeRecord, Boolean_t IndexRange, Boolean_t SecondSet);
// One, two or three variables: the number of pointers given (the first ones
// non-null) picks dialog 119, 117 or 118.
Boolean_t DialogEnterVariables(const char *Prompt, int32_t *Var1, const char *Label1, int32_t *Var2,
                               const char *Label2, int32_t *Var3, const char *Label3);
Boolean_t DialogEnterCharSymbol(char *Symbol);
// Stores Ok as the result and ends the dialog (a file dialog by a posted
// Cancel); a dialog that was up releases the lock its launch took.
void EndEntryDialog(ControlId_t Dialog, Boolean_t Ok);

// ---- File dialogs -------------------------------------------------------------

using FileDialogExtraButton_pf = void (*)();

struct FileDialogRequest_s {
  Boolean_t Open = true;
  Boolean_t SeveralFiles = false;
  win::HWND Parent;
  std::string Title;
  std::string DefaultNames; // line-feed separated
  std::string FilterDescription;
  std::string FilterPattern;
  std::string ButtonText;
  FileDialogExtraButton_pf ButtonCallback = nullptr;
  std::string Toggle1Text;
  Boolean_t *Toggle1Value = nullptr;
  std::string Toggle2Text;
  Boolean_t *Toggle2Value = nullptr;
  int32_t HelpId = 0;
};

// The names the last file dialog returned, line-feed separated.
const std::string &ChosenFileNames();
// The filter text of a description and pattern.
std::string FileDialogFilter(const std::string &Description, const std::string &Pattern);
Boolean_t RunFileDialog(const FileDialogRequest_s &Request);

enum FileDialogMode_e : int32_t { FileDialog_Read = 1, FileDialog_Write = 3 };

Boolean_t DialogGetFileName(int32_t Mode, std::string *Name, const char *Title,
                            const char *DefaultName, const char *FilterDescription,
                            const char *FilterPattern, win::HWND Parent, int32_t HelpId);
Boolean_t DialogGetFileNameEx(int32_t Mode, std::string *Name, const char *Title,
                              const char *DefaultName, const char *FilterDescription,
                              const char *FilterPattern, win::HWND Parent, int32_t HelpId,
                              const char *ButtonText, FileDialogExtraButton_pf ButtonCallback,
                              const char *Toggle1Text, Boolean_t *Toggle1Value,
                              const char *Toggle2Text, Boolean_t *Toggle2Value);
// Kind 1: several files at once; kind 2: one file with a "Multiple
// Files..." button that switches to several. *Names is a new list on OK,
// NULL otherwise.
Boolean_t DialogGetFileNames(int32_t Kind, StringList_pa *Names, int32_t Mode, const char *Title,
                             const StringList_s *DefaultNames, const char *FilterDescription,
                             const char *FilterPattern, int32_t HelpId);

// The next line of Text, blanks and line feeds before it skipped; the
// cursor stays on the line feed after it. FALSE at the end.
Boolean_t GetNextTextLine(const char **Cursor, std::string *Line);

std::string DlgFileDialogGetFullPath(ControlId_t Dialog);
void DlgFileListDeselect(ControlId_t Dialog);
void DlgMultiFileAddFile(ControlId_t Dialog);

// The controllers of the single and the several-files dialogs.
void SelectFileDialogCallback(int32_t EventCode);
void SelectMultiFileModalDialogCallback(int32_t EventCode);

void ResetFileDialogs();
