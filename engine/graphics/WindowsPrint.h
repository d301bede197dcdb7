// Printing through the system's printers: the print set-up kept between
// jobs (the default printer's device mode and names), the printer's paper
// list and the matching of the engine's paper to it, the printer device
// context, and the job that has the screen driver draw on it. The driver
// that hands the layer's primitives to the screen driver's device routines
// is WindowsDeviceDriver; the job that redraws the frames is the print job's.
#pragma once

#include "engine/graphics/PrintDriver.h"
#include "platform/print/Print.h"
#include "platform/win/PrintDialogs.h"

#include <memory>
#include <string>
#include <vector>

// One paper of a printer, in tenths of a millimetre.
struct PrinterPaper_s {
  int32_t Width = 0;
  int32_t Height = 0;
  std::string Name;
  int32_t Number = 0; // the system's paper number, 0 for none
};

// The system's DeviceCapabilities procedure (tests install their own).
using DeviceCapabilitiesProc_t = int (*)(const char *Device, const char *Port, print::WORD What,
                                         void *Output, const print::DEVMODE *DevMode);
DeviceCapabilitiesProc_t SetDeviceCapabilitiesProc(DeviceCapabilitiesProc_t Proc);
DeviceCapabilitiesProc_t GetDeviceCapabilitiesProc();

// The 41 standard papers with empty names, the table used when a printer
// cannot tell its own.
std::vector<PrinterPaper_s> BuiltInPaperTable();
// The printer's papers. FALSE after "Cannot get paper size information from
// print driver.".
Boolean_t GetPrinterPaperSizes(const print::DEVMODE &DevMode, std::vector<PrinterPaper_s> *Papers);
// The index of the first paper within 1 in width and less than 2 in height
// of Width x Height; else (*Exact FALSE) the nearest by the sum of squared
// differences, the first on ties. -1 for an empty list.
int32_t MatchPrinterPaper(const std::vector<PrinterPaper_s> &Papers, int32_t Width, int32_t Height,
                          Boolean_t *Exact);

// The print-dialog record with the kept printer, prepared for the print
// (or, with Setup, the set-up) dialog; with ApplyPaper the engine's paper
// and orientation are written into the kept device mode. NULL after a
// reported failure, or without an owner window.
win::PRINTDLG *InitWindowsPrinter(Boolean_t Setup, win::HWND Owner, Boolean_t ApplyPaper);
// The kept device mode (NULL before the first InitWindowsPrinter).
const print::DEVMODE *KeptPrinterDevMode();
// Keeps the printer the print set-up dialog chose for the jobs that follow.
void KeepWindowsPrinter(std::shared_ptr<print::DEVMODE> DevMode,
                        std::shared_ptr<print::DEVNAMES> DevNames);

// A device (or, with InformationOnly, information) context of the chosen
// printer; *OutputName is the file printed to ("" for the printer itself).
gdi::HDC CreateWindowsPrinterDC(win::HWND Owner, Boolean_t ToFile, const char *FileName,
                                std::string *OutputName, Boolean_t InformationOnly);

// What a Windows print job needs from the engine's paper.
struct WindowsPrintPage_s {
  win::HWND Owner;
  Boolean_t ToFile = false;
  std::string FileName;
  double PaperWidth = 8.5; // inches, as oriented
  double PaperHeight = 11.0;
  Boolean_t Transparent = true;
  int32_t BackgroundColor = 7;
};

// Starts the document "Zynaris Output" and its page on the printer and makes
// its device context the screen driver's only target; the print transform
// maps paper inches to the printer's dots. FALSE when the job could not
// start (nothing is left open).
Boolean_t StartWindowsPrintJob(const WindowsPrintPage_s &Page);
// Ends the page and the document, or aborts it when the user interrupted;
// the screen driver goes back to the targets it had.
Boolean_t EndWindowsPrintJob();
// The job's abort procedure: TRUE (go on) unless the user interrupted.
bool PrintAbortProc(gdi::HDC Dc, int Error);

// Drawing into a bitmap the way a print job draws on a printer: a black
// Width x Height bitmap filled with Background becomes the screen driver's
// only target; the caller sets the print transform (inches to the bitmap's
// pixels) and draws through WindowsDeviceDriver. FALSE when the bitmap
// cannot be had (nothing is left open).
Boolean_t BeginBitmapDrawing(int32_t Width, int32_t Height, gdi::COLORREF Background);
// The drawn bitmap (the caller owns it); the screen driver goes back to the
// targets it had.
gdi::HBITMAP EndBitmapDrawing();

// The print-driver operations of the printer and the metafile: every
// primitive goes to the screen driver, which draws on the hardcopy context.
class WindowsDeviceDriver : public PrintDriver {
public:
  PRINT_DRIVER_OVERRIDES
  double CoordinateLimit() const override;
  // The room the engine gives the next character (its stroke advance).
  void SetCharAdvance(double Advance) override { CharAdvance = Advance; }

private:
  double PointX = 0, PointY = 0;
  double CharAdvance = 0;
};

// Forgets the kept printer and any open job (tests and shut-down).
void ResetWindowsPrint();
