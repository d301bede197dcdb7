// What the style dialogs share: the editable size combo boxes, whose list is
// rebuilt as it opens and whose picked entry is sent as a preset number, and
// the engine lock an annotation dialog holds while it is open.
#pragma once

#include "engine/dialogs/pattern/DialogPattern.h"

// TRUE when WParam was the combo's opening (OpenEvent sent) or a pick
// (PresetBase + entry sent).
bool RelaySizeCombo(win::HWND Dialog, win::WPARAM WParam, int ComboId, int32_t OpenEvent,
                    int32_t PresetBase, DialogCallback_pf Callback);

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
