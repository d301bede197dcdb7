// What the style dialogs share: the engine lock an annotation dialog holds
// while it is open, and the annotation dialogs' share of the pick edit hooks.
#pragma once

#include "engine/dialogs/pattern/DialogPattern.h"

struct PickEditHooks_s;

// The engine lock a dialog takes at its first event and gives back when it
// drops, so that a launch that opened nothing holds none. Taking it twice
// or giving it back twice does nothing.
class DialogLock_c {
public:
  void Take();
  void Give();

private:
  bool m_held = false;
};

// Makes a moved picked object (or a shape being dragged out) show in the
// annotation dialog too: after what the hook did so far, Update(true).
void AlsoShowMovedIn(PickEditHooks_s *Hooks, void (*Update)(Boolean_t Force));
