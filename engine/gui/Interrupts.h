// The user's interrupts during long work: buttons (Cancel of the Please
// Wait and percent-done dialogs) registered to set a flag when clicked, and
// the polling of the message queue that notices them and any other input.
#pragma once

#include "engine/gui/GuiServices.h"

constexpr int32_t MaxInterruptButtons = 4;

// The user interrupted; long operations test and clear it.
extern Boolean_t InterruptFlag;

void RegisterInterruptButton(ControlId_t Id, Boolean_t *Flag);
void UnregisterInterruptButton(ControlId_t Id);
int32_t InterruptButtonCount();
// Whether any input found while polling sets InterruptFlag.
void SetInterruptMarking(Boolean_t Marking);
// Polls (when interrupts are enabled) and returns InterruptFlag; reports
// Text when a registered button was hit.
Boolean_t CheckForInterrupt(const char *Text);
// Looks at one pending input message; TRUE when it hit a registered button.
Boolean_t PollInterruptMessages(Boolean_t Remove);
void BeepOnFrameInterrupt();

void ResetInterrupts();
