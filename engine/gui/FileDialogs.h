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
// OK is pressed. Every caller's value comes typed: the controller writes
// exactly the width the caller gave.
struct EntryParameterBlock_s {
  std::string Prompt;
  std::string Labels[3];
  std::string Units;
  // Dialog 112: one of these, by the InputSpec's kind (0, 2, 4, 5).
  int16_t *ShortValue = nullptr;
  int32_t *IntValue = nullptr;
  double *Value = nullptr;
  char **Text = nullptr; // a heap text the controller may replace (112 to 114)
  int32_t *Vars[3] = {nullptr, nullptr, nullptr};  // 117 to 119, 0-based, -1 none
  int32_t *Skips[3] = {nullptr, nullptr, nullptr}; // 115: I, J, K
  // 116: begin, end, skip as 16-bit or 32-bit values, and the maximum.
  int16_t *ShortRange = nullptr;
  int32_t *IntRange = nullptr;
  int32_t *RangeMaximum = nullptr;
  char *Symbol = nullptr; // 120: optional font prefix, character, zero
  InputSpec Spec{};
  Boolean_t ValueSupplied = false;
  Boolean_t Result = false;
  // The dialog (112 to 120) whose question is being asked; 0 when none is,
  // and the pointers above then belong to no caller.
  int32_t Dialog = 0;
};
extern EntryParameterBlock_s EntryParameterBlock;

// The dialog classes of the entry family (numbers 112 to 120) register
// their launchers with RegisterDialogLauncher; a question whose dialog has
// no launcher answers FALSE.

// Spec's kind tells the value's type: 0 int16_t, 2 int32_t, 4 double, 5 a
// heap string; a value of another type than the kind's is refused (FALSE).
Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, int16_t *Value, Boolean_t ValueSupplied);
Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, int32_t *Value, Boolean_t ValueSupplied);
Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, double *Value, Boolean_t ValueSupplied);
Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, char **Value, Boolean_t ValueSupplied);
Boolean_t DialogEnterDataSetName(const char *Prompt, char **Name);
Boolean_t DialogEnterString(const char *Prompt, char **Text, Boolean_t ValueSupplied);
// A negative skip marks an index that does not apply; it comes back as 1.
Boolean_t DialogEnterIJKSkip(const char *Prompt, int32_t *ISkip, int32_t *JSkip, int32_t *KSkip);
// Range: begin, end and skip; *Maximum -1 when undefined.
Boolean_t DialogEnterRange(Boolean_t SignedRange, int32_t *Maximum, int16_t Range[3]);
Boolean_t DialogEnterRange(Boolean_t SignedRange, int32_t *Maximum, int32_t Range[3]);
// One, two or three variables: the number of pointers given (the first ones
// non-null) picks dialog 119, 117 or 118.
Boolean_t DialogEnterVariables(const char *Prompt, int32_t *Var1, const char *Label1, int32_t *Var2,
                               const char *Label2, int32_t *Var3, const char *Label3);
// Symbol: at least three characters.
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
  // The several-files list starts with DefaultNames, all selected. Each
  // opener sets it for its own request.
  Boolean_t Preload = false;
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
// NULL otherwise. ToggleText, when given, adds a check box bound to
// *ToggleValue.
Boolean_t DialogGetFileNames(int32_t Kind, StringList_pa *Names, int32_t Mode, const char *Title,
                             const StringList_s *DefaultNames, const char *FilterDescription,
                             const char *FilterPattern, int32_t HelpId,
                             const char *ToggleText = nullptr, Boolean_t *ToggleValue = nullptr);

// The built-in reader's override of a data-file list: the several-files
// dialog "Select Replacement DataFiles" starting with Names; on OK Names
// holds the chosen files. FALSE when cancelled (Names unchanged).
ZynBoolean_t SelectReplacementDataFiles(StringList_pa Names);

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
