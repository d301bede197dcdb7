// The controls the updaters set (see UpdaterControls.h).
#include "engine/gui/UpdaterControls.h"

#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "platform/win/Win.h"

namespace {

// The button box of an id with a sub-item, and the button's index.
CQZBMButtonBox *BoxOf(ControlId_t Id, int *Index) {
  // The mask clears bits 16 to 23, leaving the id of the box itself: 0x00020D29 becomes
  // 0x00000D29.
  win::HWND window = ControlWindow(Id & static_cast<ControlId_t>(0xFF00FFFF));
  auto *box = dynamic_cast<CQZBMButtonBox *>(CQZWindow::FromHandle(window));
  *Index = SubItemOfId(Id) - 1;
  // Sub-items count from 1 and buttons from 0, so sub-item 2 is index 1. A missing box or an index
  // outside it gives null, and callers must then ignore Index.
  return box && *Index >= 0 && *Index < box->ButtonCount() ? box : nullptr;
}

} // namespace

namespace updaters {

void SetSensitivity(ControlId_t Id, Boolean_t Enable) {
  int index;
  if (SubItemOfId(Id) > 0) {
    if (CQZBMButtonBox *box = BoxOf(Id, &index))
      box->EnableButton(index, Enable);
    return;
  }
  win::HWND control = ControlWindow(Id);
  // EnableWindow is called only when the state really changes.
  if (control && win::IsWindowEnabled(control) != static_cast<bool>(Enable))
    win::EnableWindow(control, Enable);
}

void SetToggle(ControlId_t Id, Boolean_t Checked) {
  int index;
  // A button in a box has no window looked up for it, so its check state is set through the box.
  if (SubItemOfId(Id) > 0) {
    if (CQZBMButtonBox *box = BoxOf(Id, &index)) {
      if (Checked)
        box->CheckButton(index, true);
      else
        box->CheckButton(index, false);
    }
    return;
  }
  if (win::HWND control = ControlWindow(Id))
    win::SendMessage(control, win::BM_SETCHECK, Checked ? win::BST_CHECKED : win::BST_UNCHECKED, 0);
}

void SetVisible(ControlId_t Id, Boolean_t Show) {
  // The id is used whole, with no separate path for sub-items.
  if (win::HWND control = ControlWindow(Id))
    win::ShowWindow(control, Show ? win::SW_SHOW : win::SW_HIDE);
}

bool IsFieldFrame(const Frame_s *F) {
  // A null frame counts as no field frame.
  return F && (F->FrameMode == Frame_ThreeD || F->FrameMode == Frame_TwoD);
}

} // namespace updaters
