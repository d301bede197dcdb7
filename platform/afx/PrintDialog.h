// The framework's print dialog: the print or print set-up common dialog
// (win::PrintDlg) over a PRINTDLG record the caller may adjust before
// DoModal, and the printer device context it yields. The device context
// belongs to the caller, who deletes it (a CDC that holds it does so).
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/PrintDialogs.h"

namespace afx {

using win::PD_ALLPAGES;
using win::PD_COLLATE;
using win::PD_HIDEPRINTTOFILE;
using win::PD_NOPAGENUMS;
using win::PD_NOSELECTION;
using win::PD_PAGENUMS;
using win::PD_PRINTSETUP;
using win::PD_RETURNDC;
using win::PD_RETURNDEFAULT;
using win::PD_SELECTION;
using win::PD_USEDEVMODECOPIES;

class PLATFORM_API CPrintDialog {
public:
  // The framework's default flags; PrintSetupOnly adds PD_PRINTSETUP.
  static constexpr gdi::DWORD DefaultFlags =
      PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION;

  explicit CPrintDialog(bool PrintSetupOnly, gdi::DWORD Flags = DefaultFlags,
                        win::HWND Parent = {});

  // IDOK when the user chose a printer (m_pd holds the choice and, with
  // PD_RETURNDC, m_pd.hDC the printer's device context); IDCANCEL otherwise.
  intptr_t DoModal();
  // The default printer into m_pd without showing anything (PD_RETURNDEFAULT);
  // FALSE when there is none or m_pd already holds a printer.
  bool GetDefaults();
  // m_pd.hDC when the dialog returned one; otherwise a new device context of
  // the chosen printer, or NULL before a printer was chosen.
  gdi::HDC GetPrinterDC() const;

  win::PRINTDLG m_pd;
};

} // namespace afx
