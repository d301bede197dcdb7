// The printer registry and printer device contexts: the printers there are
// (headless, one "File Printer" on port "FILE:"), their papers and device
// modes, CreateDC for a printer, print jobs (StartDoc .. EndDoc) whose pages
// are recorded for tests, and a job printed to a file written as PDF. The
// print dialogs that pick a printer are in platform/win/PrintDialogs.h.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/gdi/Gdi.h"

#include <optional>
#include <string>
#include <vector>

namespace print {

using gdi::BYTE;
using gdi::DWORD;
using gdi::HDC;
using gdi::WORD;

// ---- Papers ----------------------------------------------------------------

constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_CSHEET = 24;
constexpr short DMPAPER_FANFOLD_LGL_GERMAN = 41;

// A paper by its number, with its size in tenths of a millimetre (portrait).
struct Paper {
  short Number = 0;
  const char *Name = "";
  int Width = 0;
  int Height = 0;
};
// The 41 standard papers, DMPAPER_LETTER (1) .. DMPAPER_FANFOLD_LGL_GERMAN
// (41), in numeric order.
PLATFORM_API const std::vector<Paper> &StandardPapers();
PLATFORM_API const Paper *FindPaper(int Number);

// ---- Device modes and names ------------------------------------------------

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// dmFields bits: which fields a device mode sets.
constexpr DWORD DM_ORIENTATION = 0x1;
constexpr DWORD DM_PAPERSIZE = 0x2;
constexpr DWORD DM_PAPERLENGTH = 0x4;
constexpr DWORD DM_PAPERWIDTH = 0x8;
constexpr DWORD DM_COPIES = 0x100;
constexpr DWORD DM_PRINTQUALITY = 0x400;
constexpr DWORD DM_COLOR = 0x800;
constexpr DWORD DM_YRESOLUTION = 0x2000;
constexpr DWORD DM_FORMNAME = 0x10000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMCOLOR_MONOCHROME = 1;
constexpr short DMCOLOR_COLOR = 2;

// How a printer is to print. Paper: dmPaperSize (a standard number) when
// DM_PAPERSIZE is set and it is not 0, else dmPaperWidth x dmPaperLength
// (tenths of a millimetre) when both DM_PAPERWIDTH and DM_PAPERLENGTH are
// set, else the printer's default.
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME] = {};
  WORD dmSpecVersion = 0x0401;
  WORD dmDriverVersion = 0;
  WORD dmSize = sizeof(DEVMODE);
  WORD dmDriverExtra = 0;
  DWORD dmFields = 0;
  short dmOrientation = DMORIENT_PORTRAIT;
  short dmPaperSize = DMPAPER_LETTER;
  short dmPaperLength = 0;
  short dmPaperWidth = 0;
  short dmScale = 100;
  short dmCopies = 1;
  short dmDefaultSource = 0;
  short dmPrintQuality = 0;
  short dmColor = DMCOLOR_COLOR;
  short dmDuplex = 1;
  short dmYResolution = 0;
  short dmTTOption = 0;
  short dmCollate = 0;
  char dmFormName[CCHFORMNAME] = {};
};

constexpr WORD DN_DEFAULTPRN = 0x1;

// The names of a printer: its driver, device (printer name) and port.
struct DEVNAMES {
  std::string Driver;
  std::string Device;
  std::string Output;
  WORD wDefault = 0; // DN_DEFAULTPRN when it is the default printer
};

// ---- The registry ----------------------------------------------------------

struct PrinterInfo {
  std::string Name;
  std::string Port;
  std::string Driver;
  int Dpi = 600;
  short DefaultPaper = DMPAPER_LETTER;
  int Margin = 150;   // the unprintable border on each side, device units
  int FontCell = 100; // the stock font's cell height, device units
};

PLATFORM_API std::vector<PrinterInfo> Printers();
// By name, without regard to ASCII case.
PLATFORM_API std::optional<PrinterInfo> FindPrinter(const std::string &Name);
// nullopt when there is no printer.
PLATFORM_API std::optional<PrinterInfo> DefaultPrinter();
// The printer's default device mode (its name, portrait, its default paper
// with the paper's name as form name, one copy, its resolution).
PLATFORM_API DEVMODE DefaultDevMode(const PrinterInfo &Printer);
PLATFORM_API DEVNAMES DevNamesOf(const PrinterInfo &Printer);

// DeviceCapabilities queries.
constexpr WORD DC_PAPERS = 2;      // Output: WORD per paper, its number
constexpr WORD DC_PAPERSIZE = 3;   // Output: POINT per paper, tenths of a mm
constexpr WORD DC_PAPERNAMES = 16; // Output: 64 chars per paper, zero-padded
constexpr WORD DC_ORIENTATION = 17;
constexpr WORD DC_COPIES = 18;
constexpr int PaperNameLength = 64;

// The count of entries (with Output null: only the count), or -1 for an
// unknown printer or query. DC_ORIENTATION answers 90 (landscape turns
// the page a quarter to the left), DC_COPIES the most copies.
PLATFORM_API int DeviceCapabilities(const char *Device, const char *Port, WORD Capability,
                                    void *Output, const DEVMODE *DevMode);

// ---- Printer device contexts -----------------------------------------------
// Device units are the printer's dots; device (0, 0) is the top left of the
// printable area, PHYSICALOFFSETX/Y inside the paper. Drawing works as on a
// window's device context while a page is open and goes nowhere outside
// one. The stock fonts get the printer's font cell.

// A device context for the printer named Device (Driver and Port are not
// needed: the name decides) with DevMode's paper and orientation (the
// printer's defaults when null); NULL for an unknown printer or paper. A
// sheet beyond the surface limits (D and E sheets) has no pixels: its pages
// record their calls only and cannot be printed to a file. DeleteDC ends
// the device context, discarding an unfinished job.
PLATFORM_API HDC CreateDC(const char *Driver, const char *Device, const char *Port,
                          const DEVMODE *DevMode);
// An information context: the same device capabilities, no drawing and no
// jobs (StartDoc fails).
PLATFORM_API HDC CreateIC(const char *Driver, const char *Device, const char *Port,
                          const DEVMODE *DevMode);
PLATFORM_API bool IsPrinterDC(HDC Dc);

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  const char *lpszDocName = nullptr;
  // A file to print to (written as PDF at EndDoc), or null.
  const char *lpszOutput = nullptr;
  const char *lpszDatatype = nullptr;
  DWORD fwType = 0;
};

// Results of the job calls below zero.
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;

// Called at every EndPage; answering FALSE aborts the job.
using ABORTPROC = bool (*)(HDC Dc, int Error);

// A job: StartDoc, then pages (StartPage .. EndPage), then EndDoc, or
// AbortDoc at any time. Each returns a number > 0 on success (StartDoc:
// the job's id) and SP_ERROR for a call out of turn, a device context that
// is not a printer's, or an output file that cannot be written.
PLATFORM_API int StartDoc(HDC Dc, const DOCINFO *Info);
PLATFORM_API int StartPage(HDC Dc);
// SP_APPABORT when the abort procedure stopped the job.
PLATFORM_API int EndPage(HDC Dc);
// Ends a page still open, then the job; writes the output file.
PLATFORM_API int EndDoc(HDC Dc);
PLATFORM_API int AbortDoc(HDC Dc);
PLATFORM_API int SetAbortProc(HDC Dc, ABORTPROC Proc);

// ---- Finished jobs (for tests) ---------------------------------------------

struct PrintedText {
  int X = 0; // the top left of the text's cell, device units
  int Y = 0;
  std::string Text;
  friend bool operator==(const PrintedText &, const PrintedText &) = default;
};

struct PrintedPage {
  std::vector<PrintedText> Texts; // every TextOut, in order
  std::vector<std::string> Calls; // every call on the page (gdi::GdiCall::ToString)
};

struct PrintedJob {
  int Id = 0;
  std::string Document;
  std::string Printer;
  std::string Output; // the file written, or ""
  std::vector<PrintedPage> Pages;
};

// Jobs ended by EndDoc, oldest first (aborted jobs are not kept).
PLATFORM_API std::vector<PrintedJob> FinishedJobs();
PLATFORM_API void ClearFinishedJobs();

} // namespace print
