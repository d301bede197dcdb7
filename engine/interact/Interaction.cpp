// Installs the interaction layer into the service tables of the layers
// below. Each table is filled here, in one place, so this file shows what
// the interaction layer plugs in where.
#include "engine/interact/Interaction.h"

#include "engine/action/PickActions.h"
#include "engine/interact/PickAttributes.h"
#include "engine/interact/PickMove.h"

void InstallInteraction() {
  PickServices_s pick;
  pick.ShiftPickedObjects = ShiftPickedObjects;
  pick.MagnifyPickedObjects = MagnifyPickedObjects;
  pick.EditPickedObjects = EditPickedObjects;
  InstallPickServices(std::move(pick));
}
