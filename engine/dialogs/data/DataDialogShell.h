// The window class shared by the data dialogs: a pattern dialog whose
// traits name its number, controller and events, the text fields and
// editable combo boxes it binds, the drop-down lists it fills from menu
// resources, and the editable combos whose opening and picked entry reach
// the controller as codes of their own.
#pragma once

#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/gui/CustomControls.h"

#include <memory>
#include <utility>
#include <vector>

// An editable combo's list: opening sends OpenCode, a picked entry
// PickBase + its position.
struct DataComboRelay_s {
  int ComboId;
  int32_t OpenCode;
  int32_t PickBase;
};

// Traits T: Number, Callback, Events(), and optionally Edits(), Combos(),
// Menus() (pairs of control and menu resource) and Relays().
template <class T>
class CQZDataShellDialog : public CQZPatternDialog {
public:
  explicit CQZDataShellDialog(DialogStart_s Start)
      : CQZPatternDialog(T::Number, Start, T::Callback, T::Events()) {}

protected:
  Boolean_t SubclassControls() override {
    if constexpr (requires { T::Edits(); })
      for (int id : T::Edits()) {
        m_edits.push_back(std::make_unique<CQZEdit>());
        if (!m_edits.back()->SubclassDlgItem(id, m_hWnd))
          return false;
      }
    if constexpr (requires { T::Combos(); })
      for (int id : T::Combos()) {
        m_combos.push_back(std::make_unique<CQZCombo>());
        if (!m_combos.back()->SubclassDlgItem(id, m_hWnd))
          return false;
      }
    if constexpr (requires { T::Menus(); })
      for (const std::pair<int, int> &menu : T::Menus())
        FillComboFromMenuResource(GetDlgItem(menu.first), menu.second);
    return true;
  }

  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    if constexpr (requires { T::Relays(); }) {
      const win::UINT notification = win::HIWORD(WParam);
      for (const DataComboRelay_s &r : T::Relays()) {
        if (win::LOWORD(WParam) != r.ComboId)
          continue;
        if (notification == win::CBN_DROPDOWN && r.OpenCode) {
          T::Callback(r.OpenCode);
          return true;
        }
        if (notification == win::CBN_SELENDOK) {
          const auto index = win::SendMessage(GetDlgItem(r.ComboId), win::CB_GETCURSEL, 0, 0);
          if (index >= 0)
            T::Callback(r.PickBase + static_cast<int32_t>(index));
          return true;
        }
      }
    }
    return CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  std::vector<std::unique_ptr<CQZEdit>> m_edits;
  std::vector<std::unique_ptr<CQZCombo>> m_combos;
};

// The frame of a data dialog's template: caption and size in dialog units.
win::DialogTemplate DataDialogFrame(const char *Caption, int Cx, int Cy);
// The action button (default), Close (IDOK) and Help along the bottom.
void AddDataDialogButtons(win::DialogTemplate *T, int Action, const char *ActionText,
                          const char *CloseText = "Close", int CloseId = 1);
