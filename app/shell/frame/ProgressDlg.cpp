// The progress dialog (template 127) and the frame's waiting routine.
#include "app/shell/frame/ProgressDlg.h"

#include "app/document/dialogs/DialogTemplateBuilders.h"

#include "platform/os/Os.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace pluvex_templates;

DialogTemplate Progress() {
  // Sizes are in dialog units. The bar (7 + 172) and the button (129 + 50) both end at 179, which
  // leaves the same margin of 7 in the width of 186 as on the left.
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

// This must have run before a CProgressDlg is created, because the dialog finds its template by
// IDD_PROGRESS.
void AddProgressTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_PROGRESS] = Progress();
}

int waitSeconds(int Seconds) {
  if (Seconds <= 0)
    return 1;
  // Widening to 64 bits before multiplying keeps long waits from overflowing: 3,000,000 seconds
  // are 3,000,000,000 ms, too many for a 32-bit int.
  const int64_t End = os::NowMilliseconds() + int64_t(Seconds) * 1000;
  // The clock is read again after each sleep, so a sleep that ends early is followed by another
  // for the rest.
  for (int64_t Now = os::NowMilliseconds(); Now < End; Now = os::NowMilliseconds())
    os::SleepMilliseconds(End - Now);
  return 1;
}

namespace {

// Waits Seconds seconds of the platform clock while the windows keep
// painting (nothing else is dispatched), so that what the wait shows is on
// the screen and stays there.
void waitSecondsPainting(int Seconds) {
  const int64_t End = os::NowMilliseconds() + int64_t(Seconds) * 1000;
  for (int64_t Now = os::NowMilliseconds(); Now < End; Now = os::NowMilliseconds()) {
    win::MSG Message;
    // A quit handed back with the paints stays for the host's loop.
    while (win::PeekMessage(&Message, {}, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE) &&
           !win::KeepQuit(Message))
      win::DispatchMessage(&Message);
    // Sleeping 50 ms at most keeps repaints prompt, and the last slice is cut to the time left:
    // with 20 ms to go it sleeps 20.
    os::SleepMilliseconds(std::min<int64_t>(End - Now, 50));
  }
}

// The window centred over Owner (the screen without one).
void CentreOver(win::HWND Window, win::HWND Owner) {
  // Over starts as the whole screen and is replaced by the owner's rectangle when there is an
  // owner.
  win::RECT Box, Over{0, 0, win::GetSystemMetrics(win::SM_CXSCREEN),
                      win::GetSystemMetrics(win::SM_CYSCREEN)};
  if (!win::GetWindowRect(Window, &Box))
    return;
  if (Owner)
    win::GetWindowRect(Owner, &Over);
  const int Width = Box.right - Box.left, Height = Box.bottom - Box.top;
  // The sum of the edges less the size, halved, centres the window: an owner from 100 to 900 and a
  // width of 300 give a left edge of 350.
  win::MoveWindow(Window, (Over.left + Over.right - Width) / 2, (Over.top + Over.bottom - Height) / 2,
                  Width, Height, false);
}

} // namespace

CProgressDlg::CProgressDlg() : afx::CDialog(IDD_PROGRESS) {}

CProgressDlg::~CProgressDlg() {
  // A dialog whose window still exists goes through the full DestroyWindow(), including its two
  // seconds; after an explicit DestroyWindow() this does nothing.
  if (win::IsWindow(m_hWnd))
    DestroyWindow();
}

bool CProgressDlg::Create(win::HWND Parent) {
  win::InitCommonControls(); // the progress bar's class
  m_owner = Parent ? win::GetAncestorTopLevel(Parent) : win::GetActiveWindow();
  // An owner that is already disabled is left alone and not recorded, so closing this dialog can't
  // enable a window that something else disabled.
  if (m_owner && win::IsWindowEnabled(m_owner)) {
    win::EnableWindow(m_owner, false);
    m_bParentDisabled = true;
  }
  if (afx::CDialog::Create(m_owner))
    return true;
  // Undoes the step above; otherwise the owner would stay disabled with no dialog to end that
  // state.
  if (m_bParentDisabled)
    win::EnableWindow(m_owner, true);
  m_bParentDisabled = false;
  return false;
}

bool CProgressDlg::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  const win::HWND Bar = GetDlgItem(IDC_PROGRESS_BAR);
  // The range and step are read from the public fields here, so a caller with other limits must
  // set them before Create().
  win::SendMessage(Bar, win::PBM_SETRANGE32, static_cast<win::WPARAM>(m_nLower), m_nUpper);
  win::SendMessage(Bar, win::PBM_SETSTEP, static_cast<win::WPARAM>(m_nStep), 0);
  win::SendMessage(Bar, win::PBM_SETPOS, static_cast<win::WPARAM>(m_nLower), 0);
  win::SetWindowText(m_hWnd, "Validating integrity of No Flow region");
  CentreOver(m_hWnd, m_owner);
  return true;
}

void CProgressDlg::OnCancel() {
  // The window stays up: CheckCancelButton() picks the flag up, and the loop decides when to
  // close.
  m_bCancel = true;
}

int CProgressDlg::SetPos(int Position) {
  // Messages are dispatched before the bar moves, so a Cancel press waiting in the queue is
  // recorded even by a plain position update.
  win::PumpPending();
  const int Previous = static_cast<int>(win::SendMessage(
      GetDlgItem(IDC_PROGRESS_BAR), win::PBM_SETPOS, static_cast<win::WPARAM>(Position), 0));
  UpdatePercent(Position);
  return Previous;
}

void CProgressDlg::UpdatePercent(int Position) {
  // An empty range has no percentage and would divide by zero below.
  if (m_nUpper == m_nLower)
    return;
  // Integer division rounds down: with limits 20 and 70, position 45 gives 25 * 100 / 50 = 50, and
  // position 69 gives 98.
  int Percent = (Position - m_nLower) * 100 / (m_nUpper - m_nLower);
  // 100 is kept as the finished state; other values are reduced to two digits, so 130 shows as 30.
  if (Percent != 100)
    Percent %= 100;
  char Text[16];
  std::snprintf(Text, sizeof Text, "%d%c", Percent, '%');
  const win::HWND Label = GetDlgItem(IDC_PROGRESS_PERCENT);
  // The label is written only when its text changes, which spares it repaints in a loop that
  // reports the same percent many times.
  if (win::GetWindowTextString(Label) != Text)
    win::SetWindowText(Label, Text);
}

bool CProgressDlg::CheckCancelButton() {
  win::PumpPending();
  const bool Cancelled = m_bCancel;
  // Reading the flag clears it, so one press is reported once.
  m_bCancel = false;
  return Cancelled;
}

bool CProgressDlg::DestroyWindow() {
  if (!win::IsWindow(m_hWnd))
    return false;
  // The full bar and "100%" are what the two seconds show.
  SetPos(m_nUpper);
  waitSecondsPainting(2);
  // The owner is enabled while the dialog still exists, so that it can take the activation when
  // the dialog's window goes.
  if (m_bParentDisabled && win::IsWindow(m_owner))
    win::EnableWindow(m_owner, true);
  m_bParentDisabled = false;
  return afx::CDialog::DestroyWindow();
}
