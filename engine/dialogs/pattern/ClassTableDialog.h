// A pattern dialog whose controller, event table and text fields come from
// one record, looked up by the dialog's number: the families of small
// dialogs that differ only in those keep one class template between them.
#pragma once

#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/gui/CustomControls.h"

#include <memory>
#include <vector>

struct PatternDialogClass_s {
  DialogCallback_pf Callback;
  std::vector<ControlEvent_s> Events;
  std::vector<int> Edits; // bound as CQZEdit, so that they commit when left
};

// Dialog Number of a family whose records ClassOf gives.
template <int32_t Number, PatternDialogClass_s (*ClassOf)(int32_t)>
class CQZClassTableDialog : public CQZPatternDialog {
public:
  explicit CQZClassTableDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, ClassOf(Number).Callback, ClassOf(Number).Events) {}

protected:
  Boolean_t SubclassControls() override {
    const std::vector<int> edits = ClassOf(Number).Edits;
    for (int id : edits) {
      m_edits.push_back(std::make_unique<CQZEdit>());
      if (!m_edits.back()->SubclassDlgItem(id, m_hWnd))
        return false;
    }
    return true;
  }

private:
  std::vector<std::unique_ptr<CQZEdit>> m_edits;
};
