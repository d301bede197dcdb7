// Recording a macro as the user starts it (File > Macro > Record...): the
// record file chosen and opened, the Macro Recorder panel (dialog 105) that
// inserts lines or ends the recording, and the play command that shares
// the last macro file name. The lines of the recorded operations themselves
// are written by the command layer (engine/action/MacroRecord.h).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/DialogRegistry.h"
#include "platform/win/Win.h"

#include <cstdint>
#include <string>

// The default name of the record and play file dialogs: the last file
// recorded or played.
extern std::string LastMacroFileName;

// Asks for the record file (again after a file that cannot be opened),
// starts recording into it and opens the recorder. FALSE when the user
// cancelled.
Boolean_t StartMacroRecording();
// Ends the recording: "$!RemoveVar |MFBD|" (and "$!Quit" with WriteQuit)
// written and the file kept, or, without Keep, the file dropped.
void EndMacroRecording(Boolean_t Keep, Boolean_t WriteQuit);
void MacroRecordDialogCallback(int32_t Event);

// Asks for a macro file and plays it; Parent owns the file dialog.
void LoadAndPlayMacroFile(ControlId_t Parent);

void AddMacroRecordingResources(win::ResourceTable *Table);
// The recorder's template and launcher, File > Macro > Record... and
// Play....
void InstallMacroRecording();
// The recording state and the last macro file name back to their start
// (tests).
void ResetMacroDialogs();
