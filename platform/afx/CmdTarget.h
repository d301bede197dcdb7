// Command routing of the framework: a command target keeps a handler table
// (command id to handler, command id to update handler) and passes what it
// does not handle on to the next target of its route (a page to its sheet, a
// dialog or sheet to its owner). CCmdUI carries the state an update handler
// sets (enabled, check, text) and applies it to a dialog control or, as
// CMenuCmdUI, to a menu item.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/RuntimeClass.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace afx {

// The state an update handler gives one command. With a control attached,
// each call is applied to the control at once.
class PLATFORM_API CCmdUI {
public:
  explicit CCmdUI(win::UINT Id, win::HWND Control = {}) : m_nID(Id), m_hControl(Control) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(bool On = true);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int Check = 1);
  virtual void SetText(const char *Text);

  win::UINT m_nID;
  win::HWND m_hControl;
  std::optional<bool> m_enabled;
  std::optional<int> m_check;
  std::optional<std::string> m_text;
};

class PLATFORM_API CCmdTarget : public CObject {
public:
  using CommandHandler = std::function<void()>;
  using UpdateHandler = std::function<void(CCmdUI *)>;

  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget &) = delete;
  CCmdTarget &operator=(const CCmdTarget &) = delete;

  // Runs the command (pUpdate NULL) or its update handler along the route:
  // this target's table first, then the next target's. FALSE when no target
  // has a handler.
  virtual bool OnCmdMsg(win::UINT Id, CCmdUI *pUpdate = nullptr);

  // The target that gets what this one does not handle (NULL: none). A
  // route that comes back to a target it passed ends there.
  void SetRouteTarget(CCmdTarget *Next) { m_next = Next; }
  CCmdTarget *GetRouteTarget() const { return m_next; }

  // The handler table; a second handler for an id replaces the first.
  void OnCommandId(win::UINT Id, CommandHandler Handler);
  void OnUpdateCommandUI(win::UINT Id, UpdateHandler Handler);

protected:
  // Only this target's table; TRUE when it has a handler.
  bool DispatchHere(win::UINT Id, CCmdUI *pUpdate);

private:
  std::map<win::UINT, CommandHandler> m_commands;
  std::map<win::UINT, UpdateHandler> m_updates;
  CCmdTarget *m_next = nullptr;
  bool m_routing = false;
};

// The state an update handler gives a menu item: applied to the item at
// once (EnableMenuItem, CheckMenuItem, its text).
class PLATFORM_API CMenuCmdUI : public CCmdUI {
public:
  CMenuCmdUI(win::UINT Id, win::HMENU Menu) : CCmdUI(Id), m_pMenu(Menu) {}
  void Enable(bool On = true) override;
  void SetCheck(int Check = 1) override;
  void SetText(const char *Text) override;

  win::HMENU m_pMenu;
};

// Asks the route of Target for the state of every command item of Popup (a
// submenu about to open, WM_INITMENUPOPUP); items without an update handler
// are left alone, submenus are not entered.
PLATFORM_API void UpdateMenuPopup(win::HMENU Popup, CCmdTarget *Target);

// Asks the route of Target for the state of every control of Dialog that
// has an id (each through a CCmdUI bound to the control); controls without
// an update handler are left alone.
PLATFORM_API void UpdateDialogControls(win::HWND Dialog, CCmdTarget *Target);

// A dialog whose button clicks go through its handler table (first), then
// the dialog's own OK and Cancel, then its route (its owner).
class PLATFORM_API CCmdDialog : public CDialog, public CCmdTarget {
public:
  using CDialog::CDialog;

protected:
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

} // namespace afx
