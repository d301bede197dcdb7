// Running macros as actions: a macro file, or one function of the loaded
// macro (the quick-macro panel).
#pragma once

#include "engine/ZynTypes.h"

// Runs the macro file and remembers its path; not recorded itself (the
// actions it runs record themselves).
Boolean_t Action_RunMacro(const char *FileName);
// Runs the function Name with Parameters (its "(...)" list as text, NULL or
// "" for none); FinishRun leaves the macro-run state afterwards. Recording
// is off while the function runs; when it was on and the call succeeded,
// the call is recorded as one RUNMACROFUNCTION line.
Boolean_t Action_RunMacroFunction(const char *Name, const char *Parameters, Boolean_t FinishRun);
