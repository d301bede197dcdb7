// The print and print set-up common dialogs (PrintDlg), built from the
// standard controls like the other common dialogs. A caller's template
// replaces the standard one (its controls with the standard ids keep their
// standard behaviour) and a caller's hook sees the dialog's messages first.
// Stock calls (no template, no hook) go to the scripted answer when one is
// installed. The printers come from the printer registry (print/Print.h).
#pragma once

#include "platform/PlatformApi.h"
#include "platform/print/Print.h"
#include "platform/win/Win.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace win {

using print::DEVMODE;
using print::DEVNAMES;

constexpr DWORD PD_ALLPAGES = 0x0;
constexpr DWORD PD_SELECTION = 0x1;
constexpr DWORD PD_PAGENUMS = 0x2;
constexpr DWORD PD_NOSELECTION = 0x4;
constexpr DWORD PD_NOPAGENUMS = 0x8;
constexpr DWORD PD_COLLATE = 0x10;
constexpr DWORD PD_PRINTTOFILE = 0x20;
constexpr DWORD PD_PRINTSETUP = 0x40;
constexpr DWORD PD_NOWARNING = 0x80;
constexpr DWORD PD_RETURNDC = 0x100;
constexpr DWORD PD_RETURNIC = 0x200;
constexpr DWORD PD_RETURNDEFAULT = 0x400;
constexpr DWORD PD_SHOWHELP = 0x800;
constexpr DWORD PD_ENABLEPRINTHOOK = 0x1000;
constexpr DWORD PD_ENABLESETUPHOOK = 0x2000;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x4000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x8000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x40000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x80000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x100000;

// Control ids of the print dialog.
constexpr int IDC_PRINT_ALL = 1056;       // "All" radio button
constexpr int IDC_PRINT_SELECTION = 1057; // "Selection" radio button
constexpr int IDC_PRINT_PAGES = 1058;     // "Pages" radio button
constexpr int IDC_PRINT_FROM = 1152;      // from-page field
constexpr int IDC_PRINT_TO = 1153;        // to-page field
constexpr int IDC_PRINT_COPIES = 1154;    // number of copies
constexpr int IDC_PRINT_PRINTER = 1139;   // printer combo box
constexpr int IDC_PRINT_TO_FILE = 1040;   // "Print to file" check box (PD_PRINTTOFILE)
// Control ids of the print set-up dialog.
constexpr int IDC_SETUP_PORTRAIT = 1056;
constexpr int IDC_SETUP_LANDSCAPE = 1057;
constexpr int IDC_SETUP_DEFAULT = 1058;  // "Default printer" radio button
constexpr int IDC_SETUP_SPECIFIC = 1059; // "Specific printer" radio button
constexpr int IDC_SETUP_PRINTER = 1136;  // printer combo box
constexpr int IDC_SETUP_PAPER = 1137;    // paper size combo box
constexpr int IDC_PRINT_HELP = 1038;     // Help, with PD_SHOWHELP

// Errors of the last print dialog call.
constexpr unsigned PDERR_SETUPFAILURE = 0x1001;
constexpr unsigned PDERR_RETDEFFAILURE = 0x1009;
constexpr unsigned PDERR_NODEFAULTPRN = 0x1008;
constexpr unsigned PDERR_PRINTERNOTFOUND = 0x100B;
constexpr unsigned PDERR_CREATEICFAILURE = 0x100A;
// 0 after a call that did not fail, else a PDERR_ value.
PLATFORM_API unsigned PrintDlgExtendedError();

struct PRINTDLG {
  DWORD lStructSize = 66;
  HWND hwndOwner;
  // The chosen printer's device mode and names: in, the printer to start
  // with (none: the default printer); out, the choice.
  std::shared_ptr<DEVMODE> hDevMode;
  std::shared_ptr<DEVNAMES> hDevNames;
  HDC hDC; // out, with PD_RETURNDC or PD_RETURNIC
  DWORD Flags = 0;
  WORD nFromPage = 0;
  WORD nToPage = 0;
  WORD nMinPage = 0;
  WORD nMaxPage = 0;
  WORD nCopies = 1;
  HINSTANCE hInstance; // where the template numbers below are looked up
  LPARAM lCustData = 0;
  DLGPROC lpfnPrintHook = nullptr; // with PD_ENABLEPRINTHOOK
  DLGPROC lpfnSetupHook = nullptr; // with PD_ENABLESETUPHOOK
  // With PD_ENABLEPRINTTEMPLATE / PD_ENABLESETUPTEMPLATE: the template, or
  // when null, the dialog of that number in hInstance's resources.
  const DialogTemplate *lpPrintTemplate = nullptr;
  const DialogTemplate *lpSetupTemplate = nullptr;
  int nPrintTemplateId = 0;
  int nSetupTemplateId = 0;
};

// Runs the print dialog, or the print set-up dialog with PD_PRINTSETUP.
// TRUE on OK: hDevMode and hDevNames hold the chosen printer, the page range
// flags (PD_ALLPAGES, PD_SELECTION, PD_PAGENUMS) and pages, the copies, and
// with PD_RETURNDC (PD_RETURNIC) hDC a new device (information) context of
// the printer, which the caller deletes. FALSE on Cancel or an error.
// PD_RETURNDEFAULT shows nothing: it fills in the default printer, and
// fails with PDERR_RETDEFFAILURE when hDevMode or hDevNames is already set.
PLATFORM_API bool PrintDlg(PRINTDLG *Request);

// ---- Scripted answers -------------------------------------------------------
// What a stock print dialog was asked.
struct PrintDialogQuery {
  bool Setup = false;
  std::string Printer; // the printer it starts with
  DWORD Flags = 0;
  WORD FromPage = 0;
  WORD ToPage = 0;
  WORD MinPage = 0;
  WORD MaxPage = 0;
  WORD Copies = 1;
};
// OK in the dialog, with these choices. An empty printer keeps the one the
// dialog started with; zero orientation or paper keeps the device mode's.
struct PrintDialogAnswer {
  std::string Printer;
  DWORD Range = PD_ALLPAGES; // or PD_SELECTION, PD_PAGENUMS
  WORD FromPage = 0;
  WORD ToPage = 0;
  WORD Copies = 1;
  short Orientation = 0;
  short PaperSize = 0;
};
// nullopt answers Cancel.
using PrintDialogScript = std::function<std::optional<PrintDialogAnswer>(const PrintDialogQuery &)>;
// Installs the script for stock calls (an empty one: none, the dialogs run);
// returns the old one.
PLATFORM_API PrintDialogScript SetPrintDialogScript(PrintDialogScript Script);

} // namespace win
