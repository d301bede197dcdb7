// A modeless progress dialog that a long loop of the interface thread drives
// itself: each position update and each look at the Cancel button first
// dispatches the pending messages, so the dialog repaints and its Cancel
// button can be pressed while the loop runs. Its owner is disabled while it
// is up. Also the one waiting routine of the frame.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/win/Resources.h"

constexpr int IDD_PROGRESS = 127;
constexpr int IDC_PROGRESS_BAR = 1003;
constexpr int IDC_PROGRESS_PERCENT = 1004;
constexpr int IDC_PROGRESS_NOTE = 1005;

// Adds the progress dialog's template (127) to the program's table.
void AddProgressTemplates(win::ResourceTable &Table);

// Waits Seconds seconds of the platform clock without dispatching messages;
// returns at once for 0 or less. Always 1.
int waitSeconds(int Seconds);

class CProgressDlg : public afx::CDialog {
public:
  CProgressDlg();
  ~CProgressDlg() override;

  // Disables the owner (the top-level window of Parent) when it is enabled,
  // then creates the dialog; FALSE, with the owner enabled again, when the
  // dialog cannot be made.
  bool Create(win::HWND Parent = {});
  // Dispatches the pending messages, moves the bar and shows the percent
  // ("57%"); the previous position.
  int SetPos(int Position);
  // Dispatches the pending messages; TRUE when Cancel was pressed since the
  // last call.
  bool CheckCancelButton();
  // Shows 100% for two seconds, enables the owner again when this dialog
  // disabled it, and destroys the window.
  bool DestroyWindow();

  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nStep = 5;

protected:
  bool OnInitDialog() override;
  // Cancel only marks the request; the loop that owns the dialog closes it.
  void OnCancel() override;

private:
  void UpdatePercent(int Position);

  bool m_bCancel = false;
  bool m_bParentDisabled = false;
  win::HWND m_owner;
};
