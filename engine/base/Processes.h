// Outside commands and delays of the engine.
#pragma once

#include "engine/ZynTypes.h"

// Runs a user's command line through the shell, after flushing every C
// stream. With Wait: TRUE only when the command ran and exited with 0.
// Without Wait: TRUE once it started.
Boolean_t RunSystemCommand(const char *CommandLine, Boolean_t Wait);

// Sleeps Seconds seconds; returns at once in batch mode or for a negative
// count.
void DelaySeconds(int Seconds);
