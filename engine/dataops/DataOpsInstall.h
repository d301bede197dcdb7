// The one entry that puts the data operations built here into the action
// layer.
#pragma once

// Installs the data operations into the action layer's services (the
// smoothing action and the data operation services). Called once by the
// engine's start-up.
void InstallDataOperations();
