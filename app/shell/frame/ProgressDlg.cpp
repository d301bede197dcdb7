// The progress dialog (template 127) and the frame's waiting routine.
#include "app/shell/frame/ProgressDlg.h"

#include "app/document/dialogs/DialogTemplateBuilders.h"

#include "platform/os/Os.h"
#include "platform/win/CommonControls.h"

#include <cstdio>

namespace {

using namespace pluvex_templates;

DialogTemplate Progress() {
  DialogTemplate T = pluvex_templates::Dialog("Progress", 186, 62);
  T.Style |= WS_VISIBLE; // modeless: shown as it is made
  T.Items = {
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 129, 41, 50, 14),
      DialogItem(IDC_PROGRESS_BAR, "msctls_progress32", "", WS_BORDER, 7, 7, 172, 12),
      DialogItem(IDC_PROGRESS_PERCENT, "Static", " 0 %", SS_RIGHT, 7, 25, 30, 10),
      DialogItem(IDC_PROGRESS_NOTE, "Static", "", SS_LEFT, 40, 25, 4, 10),
      DialogItem(pluvex_templates::IDC_STATIC, "Static", "complete", SS_LEFT, 46, 25, 60, 10),
  };
  return T;
}

} // namespace

void AddProgressTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_PROGRESS] = Progress();
}

int waitSeconds(int Seconds) {
  if (Seconds <= 0)
    return 1;
  const int64_t End = os::NowMilliseconds() + int64_t(Seconds) * 1000;
  for (int64_t Now = os::NowMilliseconds(); Now < End; Now = os::NowMilliseconds())
    os::SleepMilliseconds(End - Now);
  return 1;
}

CProgressDlg::CProgressDlg() : afx::CDialog(IDD_PROGRESS) {}

CProgressDlg::~CProgressDlg() {
  if (win::IsWindow(m_hWnd))
    DestroyWindow();
}

bool CProgressDlg::Create(win::HWND Parent) {
  win::InitCommonControls(); // the progress bar's class
  m_owner = Parent ? win::GetAncestorTopLevel(Parent) : win::GetActiveWindow();
  if (m_owner && win::IsWindowEnabled(m_owner)) {
    win::EnableWindow(m_owner, false);
    m_bParentDisabled = true;
  }
  if (afx::CDialog::Create(m_owner))
    return true;
  if (m_bParentDisabled)
    win::EnableWindow(m_owner, true);
  m_bParentDisabled = false;
  return false;
}

bool CProgressDlg::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  const win::HWND Bar = GetDlgItem(IDC_PROGRESS_BAR);
  win::SendMessage(Bar, win::PBM_SETRANGE32, static_cast<win::WPARAM>(m_nLower), m_nUpper);
  win::SendMessage(Bar, win::PBM_SETSTEP, static_cast<win::WPARAM>(m_nStep), 0);
  win::SendMessage(Bar, win::PBM_SETPOS, static_cast<win::WPARAM>(m_nLower), 0);
  win::SetWindowText(m_hWnd, "Validating integrity of No Flow region");
  return true;
}

void CProgressDlg::OnCancel() {
  m_bCancel = true;
}

int CProgressDlg::SetPos(int Position) {
  win::PumpPending();
  const int Previous = static_cast<int>(win::SendMessage(
      GetDlgItem(IDC_PROGRESS_BAR), win::PBM_SETPOS, static_cast<win::WPARAM>(Position), 0));
  UpdatePercent(Position);
  return Previous;
}

void CProgressDlg::UpdatePercent(int Position) {
  if (m_nUpper == m_nLower)
    return;
  int Percent = (Position - m_nLower) * 100 / (m_nUpper - m_nLower);
  if (Percent != 100)
    Percent %= 100;
  char Text[16];
  std::snprintf(Text, sizeof Text, "%d%c", Percent, '%');
  const win::HWND Label = GetDlgItem(IDC_PROGRESS_PERCENT);
  if (win::GetWindowTextString(Label) != Text)
    win::SetWindowText(Label, Text);
}

bool CProgressDlg::CheckCancelButton() {
  win::PumpPending();
  const bool Cancelled = m_bCancel;
  m_bCancel = false;
  return Cancelled;
}

bool CProgressDlg::DestroyWindow() {
  if (!win::IsWindow(m_hWnd))
    return false;
  SetPos(m_nUpper);
  waitSeconds(2);
  if (m_bParentDisabled && win::IsWindow(m_owner))
    win::EnableWindow(m_owner, true);
  m_bParentDisabled = false;
  return afx::CDialog::DestroyWindow();
}
