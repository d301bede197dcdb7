// The Text (151) and Text Options (152) panels: one text annotation edited
// live on the work area while the user types. The record edited is the
// first picked text while a pick edit is under way, else the default text
// with the string under construction, which Close turns into a new text.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"

#include <cstdint>
#include <string>

struct TextRecord_s;

// Opens the Text dialog when it is not up; with Refill both panels show
// the edited record again.
void LaunchTextDialog(Boolean_t Refill);
// Shows the coordinate systems, position and angle of the edited record
// (OnlyIfUp: only while the dialog is up, else whenever it exists).
void UpdateTextDialog(Boolean_t OnlyIfUp);
void RefreshTextDialog(Boolean_t Force);
// Discards the string under construction and drops both panels.
void DropTextDialog();
// Ends the edit of the picked text: recorded, deleted when emptied, the
// dialog dropped. FALSE when the text was deleted.
Boolean_t FinishPickedTextEdit();
void UpdateOptionsTextDialog(Boolean_t Force);
void DropOptionsTextDialog();

// "Abc 123" in the edited record's style in the dialog's sample area.
void DrawFontSample();

void TextDialogCallback(int32_t Event);
void OptionsTextDialogCallback(int32_t Event);
void TextDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void OptionsTextDialogStateListener(StateChange_e Code, ArbParam_t Detail);

// The string under construction (tests).
const std::string &TextUnderConstruction();

void InstallTextDialogs();
// Drops the panels and forgets the string and the undo copy (tests).
void ResetTextDialogs();
