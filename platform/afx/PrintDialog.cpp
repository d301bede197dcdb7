// CPrintDialog: the framework's print dialog over win::PrintDlg.
#include "platform/afx/PrintDialog.h"

#include "platform/afx/MessageBox.h" // IDOK, IDCANCEL

namespace afx {

CPrintDialog::CPrintDialog(bool PrintSetupOnly, gdi::DWORD Flags, win::HWND Parent) {
  m_pd.hwndOwner = Parent;
  m_pd.Flags = Flags | (PrintSetupOnly ? PD_PRINTSETUP : 0);
}

intptr_t CPrintDialog::DoModal() {
  // Without a parent the dialog belongs to the window active as it opens,
  // which it disables while it is up and which has the keyboard back after.
  const win::HWND Parent = m_pd.hwndOwner;
  if (!Parent)
    m_pd.hwndOwner = win::GetActiveWindow();
  const bool Chosen = win::PrintDlg(&m_pd);
  m_pd.hwndOwner = Parent;
  return Chosen ? IDOK : IDCANCEL;
}

bool CPrintDialog::GetDefaults() {
  gdi::DWORD Flags = m_pd.Flags;
  m_pd.Flags |= PD_RETURNDEFAULT;
  bool Found = win::PrintDlg(&m_pd);
  m_pd.Flags = Flags;
  return Found;
}

gdi::HDC CPrintDialog::GetPrinterDC() const {
  if (m_pd.hDC || !m_pd.hDevNames)
    return m_pd.hDC;
  const print::DEVNAMES &Names = *m_pd.hDevNames;
  return print::CreateDC(Names.Driver.c_str(), Names.Device.c_str(), Names.Output.c_str(),
                         m_pd.hDevMode.get());
}

} // namespace afx
