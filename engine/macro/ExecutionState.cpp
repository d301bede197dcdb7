// State of macro command execution.
#include "engine/macro/ExecutionState.h"

Boolean_t MacroCommandExecuting = false;
int MacroFileVersion = -1;
