// Command targets, their handler tables and routing, and the update state
// of controls and menu items (see CmdTarget.h).
#include "platform/afx/CmdTarget.h"

namespace afx {

// Records the state before applying it; without a control it is only recorded, and m_enabled stays
// empty until a handler calls this.
void CCmdUI::Enable(bool On) {
  m_enabled = On;
  if (m_hControl)
    win::EnableWindow(m_hControl, On);
}

void CCmdUI::SetCheck(int Check) {
  m_check = Check;
  if (m_hControl)
    win::SendMessage(m_hControl, win::BM_SETCHECK, static_cast<win::WPARAM>(Check), 0);
}

void CCmdUI::SetText(const char *Text) {
  // NULL is kept as an empty text, since a std::string cannot be built from a null pointer.
  m_text = Text ? Text : "";
  if (m_hControl)
    win::SetWindowText(m_hControl, m_text->c_str());
}

void CCmdTarget::OnCommandId(win::UINT Id, CommandHandler Handler) {
  m_commands[Id] = std::move(Handler);
}

void CCmdTarget::OnUpdateCommandUI(win::UINT Id, UpdateHandler Handler) {
  m_updates[Id] = std::move(Handler);
}

// pUpdate picks the table. TRUE tells that a handler ran, not what it did; an entry holding an
// empty function counts as none, because calling it would throw.
bool CCmdTarget::DispatchHere(win::UINT Id, CCmdUI *pUpdate) {
  if (pUpdate) {
    auto Found = m_updates.find(Id);
    if (Found == m_updates.end() || !Found->second)
      return false;
    Found->second(pUpdate);
    return true;
  }
  auto Found = m_commands.find(Id);
  if (Found == m_commands.end() || !Found->second)
    return false;
  // A copy: the handler may replace itself in the table.
  CommandHandler Handler = Found->second;
  Handler();
  return true;
}

// With a route A to B to A and no handler, A raises its flag and asks B, B asks A again, and the
// raised flag ends the search with FALSE.
bool CCmdTarget::OnCmdMsg(win::UINT Id, CCmdUI *pUpdate) {
  if (m_routing)
    return false; // the route came round to this target again
  if (DispatchHere(Id, pUpdate))
    return true;
  if (!m_next)
    return false;
  // The destructor lowers the flag even when a handler throws; a flag left up would make this
  // target refuse later commands.
  struct Routing {
    bool &Flag;
    explicit Routing(bool &F) : Flag(F) { Flag = true; }
    ~Routing() { Flag = false; }
  } Guard(m_routing);
  return m_next->OnCmdMsg(Id, pUpdate);
}

void UpdateDialogControls(win::HWND Dialog, CCmdTarget *Target) {
  if (!Target || !win::IsWindow(Dialog))
    return;
  for (win::HWND Child = win::GetWindow(Dialog, win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT)) {
    int Id = win::GetDlgCtrlID(Child);
    if (Id <= 0 || Id == 0xFFFF)
      continue;
    CCmdUI State(static_cast<win::UINT>(Id), Child);
    Target->OnCmdMsg(State.m_nID, &State);
  }
}

void CMenuCmdUI::Enable(bool On) {
  m_enabled = On;
  win::EnableMenuItem(m_pMenu, m_nID, win::MF_BYCOMMAND | (On ? win::MF_ENABLED : win::MF_GRAYED));
}

void CMenuCmdUI::SetCheck(int Check) {
  m_check = Check;
  // The item is either checked or not, so 2 shows a check mark as 1 does, while m_check keeps the
  // 2.
  win::CheckMenuItem(m_pMenu, m_nID,
                     win::MF_BYCOMMAND | (Check ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void CMenuCmdUI::SetText(const char *Text) {
  m_text = Text ? Text : "";
  // ModifyMenu sets the item's flags along with its text, so the present ones are read first and
  // passed back; -1 means the menu has no such item.
  win::UINT State = win::GetMenuState(m_pMenu, m_nID, win::MF_BYCOMMAND);
  if (State == static_cast<win::UINT>(-1))
    return;
  win::ModifyMenu(m_pMenu, m_nID,
                  win::MF_BYCOMMAND |
                      (State & (win::MF_GRAYED | win::MF_DISABLED | win::MF_CHECKED)),
                  m_nID, m_text->c_str());
}

void UpdateMenuPopup(win::HMENU Popup, CCmdTarget *Target) {
  if (!Target || !win::IsMenu(Popup))
    return;
  for (int I = 0; I < win::GetMenuItemCount(Popup); ++I) {
    win::UINT Id = win::GetMenuItemID(Popup, I);
    if (Id == 0 || Id == static_cast<win::UINT>(-1))
      continue; // a separator or a submenu
    CMenuCmdUI State(Id, Popup);
    Target->OnCmdMsg(Id, &State);
  }
}

bool CCmdDialog::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) != win::BN_CLICKED)
    return CDialog::OnCommand(WParam, LParam);
  win::UINT Id = win::LOWORD(WParam);
  // DispatchHere rather than OnCmdMsg keeps the route out of this step: otherwise an owner's
  // handler for IDOK would run before the dialog's own OnOK.
  if (DispatchHere(Id, nullptr) || CDialog::OnCommand(WParam, LParam))
    return true;
  return GetRouteTarget() && GetRouteTarget()->OnCmdMsg(Id, nullptr);
}

} // namespace afx
