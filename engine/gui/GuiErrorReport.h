// The window framework's side of error reporting: it installs itself into
// the base library's reporting (the modal-state broadcasts and the engine
// lock around every box, the host's message-box procedure, paint messages
// after a report) and wires the graphics layer to the suspended flag. Also
// the few reports built from texts here.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"

#include <string>

// Installs the framework's reporting into the lower layers.
void InstallGuiErrorReporting();

// "Are you sure you want to <Text>" as an OK/Cancel question; TRUE for OK.
Boolean_t AskAreYouSure(const char *Text);
// The question of a road that drops the data sets (quit, a new or opened
// layout): when a data set has changes its files do not hold, Question is
// led by "One or more datasets have been modified." and a blank line.
std::string WithModifiedDataWarning(const std::string &Question);
// AskAreYouSure for such a road.
Boolean_t AskAreYouSureDroppingData(const char *Text);
// Reports FormatRangeError's message.
void ReportRangeError(const InputSpec &Spec);
