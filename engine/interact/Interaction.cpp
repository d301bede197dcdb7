// Installs the interaction layer into the service tables of the layers
// below. Each table is filled here, in one place, so this file shows what
// the interaction layer plugs in where.
#include "engine/interact/Interaction.h"

#include "engine/action/PickActions.h"
#include "engine/gui/MainMenu.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickMove.h"

namespace {

void InstallEditMenu() {
  MainMenuServices_s menu = InstallMainMenuServices({});
  menu.CanSelectAll = PickCommandsAvailable;
  menu.CanCopyPickedObjects = CanCopyPickedObjects;
  menu.CanPastePickedObjects = CanPastePickedObjects;
  menu.CanClearPicked = PickedObjectsCopyable;
  menu.CanPushOrPopPicked = CanPushOrPopPicked;
  InstallMainMenuServices(std::move(menu));
  auto pick = [](int32_t Op) { return [Op] { Action_Pick(Op, 0.0, 0.0, 0, 0, 0); }; };
  RegisterMainMenuOperation(5061, pick(Pick_Push));
  RegisterMainMenuOperation(5062, pick(Pick_Pop));
  RegisterMainMenuOperation(5064, pick(Pick_Cut));
  RegisterMainMenuOperation(5065, pick(Pick_Copy));
  RegisterMainMenuOperation(5066, pick(Pick_Paste));
  RegisterMainMenuOperation(5067, [] { ConfirmClearPickedObjects(false); });
}

} // namespace

void InstallInteraction() {
  PickServices_s pick;
  pick.ShiftPickedObjects = ShiftPickedObjects;
  pick.MagnifyPickedObjects = MagnifyPickedObjects;
  pick.CopyPickedObjects = CopyPickedObjects;
  pick.DeletePickedObjects = ClearPickedObjects;
  pick.PastePickedObjects = [] { return PastePickedObjects(true); };
  pick.PushPickedObjects = PushPickedObjects;
  pick.PopPickedObjects = PopPickedObjects;
  InstallPickServices(std::move(pick));
  InstallEditMenu();
}
