// What the style dialogs share: the editable size combo boxes, whose list is
// rebuilt as it opens and whose picked entry is sent as a preset number.
#pragma once

#include "engine/dialogs/pattern/DialogPattern.h"

// TRUE when WParam was the combo's opening (OpenEvent sent) or a pick
// (PresetBase + entry sent).
bool RelaySizeCombo(win::HWND Dialog, win::WPARAM WParam, int ComboId, int32_t OpenEvent,
                    int32_t PresetBase, DialogCallback_pf Callback);
