// The installation of the vector, scatter, legend and data-label dialogs
// in one call, so that the family's installer names them once.
#pragma once

void InstallVectorScatterLabelDialogs();
