#include "engine/dialogs/style/StyleDialogSupport.h"

#include "engine/data/Lock.h"
#include "engine/interact/PickList.h"

bool RelaySizeCombo(win::HWND Dialog, win::WPARAM WParam, int ComboId, int32_t OpenEvent,
                    int32_t PresetBase, DialogCallback_pf Callback) {
  if (win::LOWORD(WParam) != ComboId)
    return false;
  const win::UINT notification = win::HIWORD(WParam);
  if (notification == win::CBN_DROPDOWN) {
    Callback(OpenEvent);
    return true;
  }
  if (notification == win::CBN_SELENDOK) {
    const auto index = win::SendMessage(win::GetDlgItem(Dialog, ComboId), win::CB_GETCURSEL, 0, 0);
    if (index >= 0)
      Callback(PresetBase + static_cast<int32_t>(index));
    return true;
  }
  return false;
}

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
  auto shown = Hooks->ShowMovedInDialogs;
  Hooks->ShowMovedInDialogs = [shown, Update] {
    if (shown)
      shown();
    Update(true);
  };
}
