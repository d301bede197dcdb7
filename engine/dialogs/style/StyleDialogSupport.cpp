/*
 * Balances the engine lock for one dialog through a flag, and chains a dialog's refresh behind the
 * hook already set.
 */
#include "engine/dialogs/style/StyleDialogSupport.h"

#include "engine/data/Lock.h"
#include "engine/interact/PickList.h"

void DialogLock_c::Take() {
  if (m_held)
    return;
  LockOn();
  m_held = true;
}

void DialogLock_c::Give() {
  if (!m_held)
    return;
  m_held = false;
  LockOff();
}

void AlsoShowMovedIn(PickEditHooks_s *Hooks, void (*Update)(Boolean_t Force)) {
  // Copied first, because the assignment below replaces the hook that the new one must still call.
  auto shown = Hooks->ShowMovedInDialogs;
  Hooks->ShowMovedInDialogs = [shown, Update] {
    if (shown)
      shown();
    Update(true);
  };
}
