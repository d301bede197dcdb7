// Installs the interaction layer into the service tables of the layers
// below. Each table is filled here, in one place, so this file shows what
// the interaction layer plugs in where.
#include "engine/interact/Interaction.h"

void InstallInteraction() {
}
