// Printing through the system's printers (see WindowsPrint.h). Only the
// current system's paths are built: DeviceCapabilities is called directly
// and the printer's device context is made from the kept device mode and
// names (no driver libraries, no device context from the print dialog).
#include "engine/graphics/WindowsPrint.h"

#include "engine/base/ErrorReport.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Prepares a printer or an in-memory bitmap as the drawing surface and passes layer primitives on
// to the screen driver. The kept device mode and names come from the default printer or from
// KeepWindowsPrinter, take on the engine's paper and orientation, and then make the device context
// of a job. A print job and a bitmap drawing each save ScreenTargets, install their own context as
// the hardcopy target and put the saved targets back at the end, so each start needs its matching
// end. In between, WindowsDeviceDriver turns colour indices into device colours and rounds most
// coordinates to pixels before it calls the MSWin routines.
constexpr const char *PaperListError = "Cannot get paper size information from print driver.";
constexpr int32_t MinPaperEntries = 50;

// The print set-up kept between jobs, and the job in progress.
struct PrintSetupState {
  // Made by the first InitWindowsPrinter and reused after that; callers get a bare pointer to it,
  // which ResetWindowsPrint invalidates.
  std::unique_ptr<win::PRINTDLG> Record;
  // Shared with the record's hDevMode, so paper settings written into the kept mode show in the
  // print dialog too.
  std::shared_ptr<print::DEVMODE> DevMode;
  std::shared_ptr<print::DEVNAMES> DevNames;
  DeviceCapabilitiesProc_t Capabilities = print::DeviceCapabilities;
  // The job: its device context and what the screen driver drew on before.
  gdi::HDC JobDc;
  ScreenTargets_s SavedTargets;
  // Set before the document starts, so that EndWindowsPrintJob can also undo a start that failed
  // halfway.
  Boolean_t JobOpen = false;
};
PrintSetupState State;

// Base flags of every print-dialog call. The hooks and templates belong to
// the print set-up dialog, which sets them itself when it runs.
constexpr win::DWORD BaseFlags = win::PD_SHOWHELP | win::PD_NOPAGENUMS | win::PD_NOSELECTION;

// The unit of the printer's paper lists: 8.5 inches give 2159 and 11 inches give 2794.
int32_t TenthsOfMillimetre(double Inches) {
  return static_cast<int32_t>(std::lround(Inches * 254.0));
}

// Asks the default printer for the record; reports only with ApplyPaper.
Boolean_t AskDefaultPrinter(Boolean_t ApplyPaper) {
  // PD_RETURNDEFAULT requires both handles of the record to be empty. The kept pair is dropped as
  // well, so after a failure no printer is kept and the next InitWindowsPrinter asks again.
  State.DevMode.reset();
  State.DevNames.reset();
  win::PRINTDLG &r = *State.Record;
  r.hDevMode.reset();
  r.hDevNames.reset();
  r.Flags = BaseFlags | win::PD_RETURNDEFAULT;
  const bool ok = win::PrintDlg(&r);
  // PD_RETURNDEFAULT must not stay set, or the next use of the record would return the defaults
  // without showing a dialog.
  r.Flags = BaseFlags;
  if (!ok || !r.hDevMode || !r.hDevNames) {
    if (ApplyPaper)
      ReportError(win::PrintDlgExtendedError() == win::PDERR_NODEFAULTPRN
                      ? "There is no Windows default printer defined"
                      : "Cannot initialize Window printer driver");
    return false;
  }
  State.DevMode = r.hDevMode;
  State.DevNames = r.hDevNames;
  return true;
}

// Writes the engine's paper and orientation into the kept device mode.
Boolean_t ApplyEnginePaper() {
  // The changes are made on a copy and stored at the end, so a failure on the way leaves the kept
  // device mode as it was.
  print::DEVMODE mode = *State.DevMode;
  PaperStyle_s &paper = GlobalStyle.Paper;
  mode.dmFields |= print::DM_ORIENTATION;
  mode.dmOrientation = paper.OrientPortrait ? print::DMORIENT_PORTRAIT : print::DMORIENT_LANDSCAPE;
  std::vector<PrinterPaper_s> papers;
  if (!GetPrinterPaperSizes(mode, &papers))
    return false;
  const PaperSizeInfo_s *size = PaperSizeInfoOf(paper, paper.PaperSize);
  if (!size || papers.empty()) {
    ReportError("Cannot initialize print driver.");
    return false;
  }
  Boolean_t exact = false;
  const int32_t at = MatchPrinterPaper(papers, TenthsOfMillimetre(size->Width),
                                       TenthsOfMillimetre(size->Height), &exact);
  // An inexact match is no failure: after the warning the job goes on with the nearest paper.
  if (!exact)
    ReportWarning("The current printer does not support your paper settings.  Please change the "
                  "paper size to one that your printer does support.");
  const PrinterPaper_s &chosen = papers[static_cast<size_t>(at)];
  // A numbered paper is chosen by its number alone, so the explicit length and width are switched
  // off in dmFields. A paper without a number is described by its measures instead, with
  // dmPaperSize 0.
  if (chosen.Number != 0) {
    mode.dmFields |= print::DM_PAPERSIZE;
    mode.dmFields &= ~(print::DM_PAPERLENGTH | print::DM_PAPERWIDTH);
    mode.dmPaperSize = static_cast<short>(chosen.Number);
  } else {
    mode.dmFields |= print::DM_PAPERSIZE | print::DM_PAPERLENGTH | print::DM_PAPERWIDTH;
    mode.dmPaperSize = 0;
    mode.dmPaperLength = static_cast<short>(chosen.Height);
    mode.dmPaperWidth = static_cast<short>(chosen.Width);
  }
  mode.dmFields |= print::DM_FORMNAME;
  // Clearing the whole field and copying one character less than its size keeps the name
  // terminated, even when it is cut short.
  std::memset(mode.dmFormName, 0, sizeof mode.dmFormName);
  std::strncpy(mode.dmFormName, chosen.Name.c_str(), sizeof mode.dmFormName - 1);
  *State.DevMode = mode;
  return true;
}

} // namespace

// ---- Papers --------------------------------------------------------------------------

DeviceCapabilitiesProc_t SetDeviceCapabilitiesProc(DeviceCapabilitiesProc_t Proc) {
  DeviceCapabilitiesProc_t old = State.Capabilities;
  // A null Proc puts the system's procedure back, so State.Capabilities can be called without a
  // check.
  State.Capabilities = Proc ? Proc : print::DeviceCapabilities;
  return old;
}

DeviceCapabilitiesProc_t GetDeviceCapabilitiesProc() {
  return State.Capabilities;
}

std::vector<PrinterPaper_s> BuiltInPaperTable() {
  std::vector<PrinterPaper_s> table;
  for (const print::Paper &p : print::StandardPapers())
    table.push_back({p.Width, p.Height, "", p.Number});
  // The table lists envelopes C3 (29) and C4 (30) before C5 (28).
  auto c5 = std::find_if(table.begin(), table.end(), [](auto &P) { return P.Number == 28; });
  // Rotating three entries left by one turns 28, 29, 30 into 29, 30, 28. The end check keeps the
  // rotation inside the table. The order matters because MatchPrinterPaper takes the first of
  // equally good papers.
  if (c5 != table.end() && c5 + 3 <= table.end())
    std::rotate(c5, c5 + 1, c5 + 3);
  return table;
}

Boolean_t GetPrinterPaperSizes(const print::DEVMODE &DevMode, std::vector<PrinterPaper_s> *Papers) {
  DeviceCapabilitiesProc_t proc = GetDeviceCapabilitiesProc();
  // A device name that fills its whole field has no terminator, so its length is bounded by the
  // field size.
  const std::string device(DevMode.dmDeviceName,
                           strnlen(DevMode.dmDeviceName, print::CCHDEVICENAME));
  const char *port = "FILE:";
  // With no output buffer each call returns just the number of entries. The three lists are read
  // in parallel by index, so differing, zero or negative counts lead to the built-in table, which
  // is not an error.
  const int sizes = proc(device.c_str(), port, print::DC_PAPERSIZE, nullptr, &DevMode);
  const int names = proc(device.c_str(), port, print::DC_PAPERNAMES, nullptr, &DevMode);
  const int numbers = proc(device.c_str(), port, print::DC_PAPERS, nullptr, &DevMode);
  if (sizes != names || sizes != numbers || sizes <= 0) {
    *Papers = BuiltInPaperTable();
    return true;
  }
  // The buffers hold at least MinPaperEntries papers, even when the driver announces fewer.
  const size_t n = static_cast<size_t>(std::max(sizes, MinPaperEntries));
  std::vector<gdi::POINT> points(n);
  std::vector<char> nameText(n * print::PaperNameLength, '\0');
  // Room for 32-bit paper numbers, which some drivers give.
  std::vector<print::WORD> words(2 * n, 0);
  // The second round must deliver the same count as the first; otherwise the entries of the three
  // lists could not be paired.
  if (proc(device.c_str(), port, print::DC_PAPERSIZE, points.data(), &DevMode) != sizes ||
      proc(device.c_str(), port, print::DC_PAPERNAMES, nameText.data(), &DevMode) != sizes ||
      proc(device.c_str(), port, print::DC_PAPERS, words.data(), &DevMode) != sizes) {
    ReportError(PaperListError);
    return false;
  }
  // Tells 32-bit numbers from 16-bit ones by a zero word. Papers 1 and 9 arrive as 1, 9 in 16 bits
  // but as 1, 0, 9, 0 in 32 bits. With a single paper the second word is not consulted, and its
  // low word serves as the number.
  const Boolean_t wide = words[0] == 0 || (sizes > 1 && words[1] == 0);
  Papers->clear();
  for (size_t i = 0; i < static_cast<size_t>(sizes); i++) {
    const char *name = &nameText[i * print::PaperNameLength];
    // The low word comes first: the pair 9, 0 gives 9 and the pair 0, 1 gives 65536.
    const int32_t number = wide ? words[2 * i] | (words[2 * i + 1] << 16) : words[i];
    // A name of full PaperNameLength has no terminator, hence the bounded length.
    Papers->push_back({points[i].x, points[i].y,
                       std::string(name, strnlen(name, print::PaperNameLength)), number});
  }
  return true;
}

int32_t MatchPrinterPaper(const std::vector<PrinterPaper_s> &Papers, int32_t Width, int32_t Height,
                          Boolean_t *Exact) {
  *Exact = false;
  // This pass runs over the whole list first, so a paper within tolerance wins over an earlier one
  // that is merely near. For 2159 x 2794, a paper of 2160 x 2793 counts as exact.
  for (size_t i = 0; i < Papers.size(); i++)
    if (std::abs(Papers[i].Width - Width) <= 1 && std::abs(Papers[i].Height - Height) < 2) {
      *Exact = true;
      return static_cast<int32_t>(i);
    }
  int32_t best = -1;
  int64_t bestDistance = 0;
  for (size_t i = 0; i < Papers.size(); i++) {
    const int64_t dw = Papers[i].Width - Width, dh = Papers[i].Height - Height;
    // Squared in 64 bits, since a difference of 50000 already squares to more than 32 bits hold.
    // For 2100 x 2970, a paper of 2159 x 2794 is off by 59 and 176, which gives 3481 + 30976 =
    // 34457.
    const int64_t d = dw * dw + dh * dh;
    if (best < 0 || d < bestDistance) {
      best = static_cast<int32_t>(i);
      bestDistance = d;
    }
  }
  return best;
}

// ---- Print set-up ------------------------------------------------------------------------

win::PRINTDLG *InitWindowsPrinter(Boolean_t Setup, win::HWND Owner, Boolean_t ApplyPaper) {
  if (!State.Record)
    State.Record = std::make_unique<win::PRINTDLG>();
  // The record exists from here on even though nothing is returned without an owner.
  if (!Owner)
    return nullptr;
  win::PRINTDLG &r = *State.Record;
  r.hwndOwner = Owner;
  r.Flags = BaseFlags;
  // A kept printer is used again without asking the system, so the user's choice lasts from job to
  // job.
  if (State.DevMode && State.DevNames) {
    r.hDevMode = State.DevMode;
    r.hDevNames = State.DevNames;
  } else if (!AskDefaultPrinter(ApplyPaper)) {
    return nullptr;
  }
  // Added only now because AskDefaultPrinter sets the flags back to BaseFlags.
  if (Setup)
    r.Flags |= win::PD_PRINTSETUP;
  if (ApplyPaper && !ApplyEnginePaper())
    return nullptr;
  return &r;
}

const print::DEVMODE *KeptPrinterDevMode() {
  return State.DevMode.get();
}

void KeepWindowsPrinter(std::shared_ptr<print::DEVMODE> DevMode,
                        std::shared_ptr<print::DEVNAMES> DevNames) {
  // Mode and names describe one printer and are replaced together or not at all; half a pair
  // leaves the kept printer in place.
  if (!DevMode || !DevNames)
    return;
  State.DevMode = std::move(DevMode);
  State.DevNames = std::move(DevNames);
}

gdi::HDC CreateWindowsPrinterDC(win::HWND Owner, Boolean_t ToFile, const char *FileName,
                                std::string *OutputName, Boolean_t InformationOnly) {
  OutputName->clear();
  // An information context leaves the kept paper settings alone, and a missing default printer is
  // not reported for it.
  if (!InitWindowsPrinter(false, Owner, !InformationOnly))
    return gdi::HDC();
  const print::DEVMODE mode = *State.DevMode;
  const print::DEVNAMES names = *State.DevNames;
  // A file name takes the place of the printer's own port; without one, even ToFile prints to that
  // port.
  const std::string port = ToFile && FileName ? FileName : names.Output;
  if (ToFile && FileName)
    *OutputName = FileName;
  return InformationOnly
             ? print::CreateIC(names.Driver.c_str(), names.Device.c_str(), port.c_str(), &mode)
             : print::CreateDC(names.Driver.c_str(), names.Device.c_str(), port.c_str(), &mode);
}

// ---- The job -------------------------------------------------------------------------------

bool PrintAbortProc(gdi::HDC, int) {
  // Returning false makes the system cancel the job. EndWindowsPrintJob asks the same question
  // again to choose between aborting and ending the document.
  return !GetGraphicsInterfaceServices().Interrupted();
}

Boolean_t StartWindowsPrintJob(const WindowsPrintPage_s &Page) {
  std::string output;
  gdi::HDC dc =
      CreateWindowsPrinterDC(Page.Owner, Page.ToFile, Page.FileName.c_str(), &output, false);
  if (!dc)
    return false;
  // The context and the old targets are recorded before StartDoc, because the failure path below
  // relies on EndWindowsPrintJob to delete the one and restore the other.
  State.JobDc = dc;
  State.SavedTargets = ScreenTargets;
  State.JobOpen = true;
  print::DOCINFO info;
  info.lpszDocName = "Zynaris Output";
  // A null output name lets the document go to the port the context was made for.
  info.lpszOutput = output.empty() ? nullptr : output.c_str();
  if (print::StartDoc(dc, &info) <= 0 || print::StartPage(dc) <= 0) {
    EndWindowsPrintJob();
    return false;
  }
  ScreenTargets_s targets;
  targets.Hardcopy = dc;
  targets.OutputToHardcopy = true;
  // The targets come first: the clip box and the background rectangle below act on the contexts
  // current at that time.
  MSWinSetDrawingTargets(targets);
  MSWinSetOutputMode(1);
  // Paper inches to the printer's dots, whose origin is the top left of the
  // printable area.
  const int dpi = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSX);
  // At 600 dots per inch with a physical offset of 100 dots, the scale is 600 and the offset -100,
  // so the left paper edge lies at -100 and a point 8.5 inches across at 5000.
  PrintScaleX = dpi;
  PrintScaleY = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY);
  PrintOffsetX = -gdi::GetDeviceCaps(dc, gdi::PHYSICALOFFSETX);
  PrintOffsetY = -gdi::GetDeviceCaps(dc, gdi::PHYSICALOFFSETY);
  print::SetAbortProc(dc, PrintAbortProc);
  MSWinApplyClipBox(0, 0, gdi::GetDeviceCaps(dc, gdi::PHYSICALWIDTH),
                    gdi::GetDeviceCaps(dc, gdi::PHYSICALHEIGHT), false);
  // The paper colour covers the whole sheet, from the offset to the far edge, and must be laid
  // down before the page's drawing or it would hide it.
  if (!Page.Transparent) {
    const COLORREF paper = MSWinPrinterColorOfIndex(BasicColorBase + Page.BackgroundColor);
    MSWinDrawRectangle(PrintOffsetX, PrintOffsetY, Page.PaperWidth * PrintScaleX + PrintOffsetX,
                       Page.PaperHeight * PrintScaleY + PrintOffsetY, false, paper, true, paper);
  }
  return true;
}

Boolean_t EndWindowsPrintJob() {
  // Makes a second call harmless: without an open job nothing is touched and the result is false.
  if (!State.JobOpen)
    return false;
  const gdi::HDC dc = State.JobDc;
  // Done while the printer's context is still the driver's target.
  MSWinResetClipping();
  // Stays false for an aborted job, so the caller sees an interruption as a job that did not
  // complete.
  Boolean_t ok = false;
  if (GetGraphicsInterfaceServices().Interrupted())
    print::AbortDoc(dc);
  else
    ok = print::EndDoc(dc) > 0;
  // Empty targets take the context away from the screen driver before it is deleted; the saved
  // targets follow once the output mode is back at 0.
  MSWinSetDrawingTargets(ScreenTargets_s());
  gdi::DeleteDC(dc);
  MSWinSetOutputMode(0);
  MSWinSetDrawingTargets(State.SavedTargets);
  State.JobDc = gdi::HDC();
  State.SavedTargets = ScreenTargets_s();
  State.JobOpen = false;
  return ok;
}

// ---- Drawing into a bitmap ------------------------------------------------------------------

namespace {

// The bitmap drawing in progress. Kept is the object that the context held before Bitmap was
// selected into it.
struct BitmapDrawing {
  gdi::HDC Dc;
  gdi::HBITMAP Bitmap;
  gdi::HGDIOBJ Kept;
  ScreenTargets_s SavedTargets;
  Boolean_t Open = false;
};
BitmapDrawing Drawing;

} // namespace

Boolean_t BeginBitmapDrawing(int32_t Width, int32_t Height, gdi::COLORREF Background) {
  // One drawing at a time, and none during a print job, since the screen driver has a single set
  // of targets to save and restore.
  if (Drawing.Open || State.JobOpen || Width <= 0 || Height <= 0)
    return false;
  const gdi::HDC dc = gdi::CreateCompatibleDC(gdi::HDC());
  const gdi::HBITMAP bitmap = dc ? gdi::CreateCompatibleBitmap(dc, Width, Height) : gdi::HBITMAP();
  if (!bitmap) {
    // The context may exist without its bitmap, and is then deleted here because nothing has been
    // recorded in Drawing yet.
    if (dc)
      gdi::DeleteDC(dc);
    return false;
  }
  Drawing.Dc = dc;
  Drawing.Bitmap = bitmap;
  Drawing.Kept = gdi::SelectObject(dc, bitmap);
  Drawing.SavedTargets = ScreenTargets;
  Drawing.Open = true;
  ScreenTargets_s targets;
  targets.Hardcopy = dc;
  targets.OutputToHardcopy = true;
  MSWinSetDrawingTargets(targets);
  // The clip box and the fill need the bitmap's context as the current target, so both follow
  // MSWinSetDrawingTargets.
  MSWinApplyClipBox(0, 0, Width, Height, false);
  MSWinDrawRectangle(0, 0, Width, Height, false, Background, true, Background);
  return true;
}

gdi::HBITMAP EndBitmapDrawing() {
  if (!Drawing.Open)
    return {};
  MSWinResetClipping();
  MSWinSetDrawingTargets(ScreenTargets_s());
  // The bitmap must be out of the context before it is handed on, because a bitmap still selected
  // into a context cannot be deleted or selected into another.
  gdi::SelectObject(Drawing.Dc, Drawing.Kept);
  gdi::DeleteDC(Drawing.Dc);
  MSWinSetDrawingTargets(Drawing.SavedTargets);
  // Copied out first, as resetting Drawing clears the handle along with the open flag.
  const gdi::HBITMAP bitmap = Drawing.Bitmap;
  Drawing = BitmapDrawing();
  return bitmap;
}

void ResetWindowsPrint() {
  // An open job must end before State is replaced, since its context and saved targets are held
  // there.
  if (State.JobOpen)
    EndWindowsPrintJob();
  // EndBitmapDrawing passes ownership of the bitmap to its caller, so an unfinished drawing's
  // bitmap is deleted here.
  if (gdi::HBITMAP bitmap = EndBitmapDrawing())
    gdi::DeleteObject(bitmap);
  // This also puts the system's DeviceCapabilities procedure back in place of an installed one.
  State = PrintSetupState();
}

// ---- The device driver ----------------------------------------------------------------------

void WindowsDeviceDriver::MoveTo(double X, double Y) {
  // The point is remembered here because DrawChar gets no position of its own and draws at the
  // last MoveTo or LineTo.
  PointX = X;
  PointY = Y;
  MSWinMoveTo(X, Y);
}

void WindowsDeviceDriver::LineTo(double X, double Y) {
  MSWinLineTo(X, Y);
  PointX = X;
  PointY = Y;
}

void WindowsDeviceDriver::SetLineStyle(double Thickness, int32_t Pattern, double PatternLength,
                                       int32_t EndStyle, int32_t JoinStyle) {
  // The absolute value keeps widths and dash lengths positive when the print transform flips the y
  // axis. With a scale of 600, a thickness of 0.01 becomes a pen 6 dots wide.
  const double scale = std::fabs(PrintScaleY);
  // The current pen colour is passed back in, so a new line style leaves the colour unchanged,
  // just as SetColor leaves the style unchanged.
  MSWinSetPen(MSWinPenColor(), MSWinRound(Thickness * scale), Pattern, PatternLength * scale,
              EndStyle, JoinStyle);
}

void WindowsDeviceDriver::SetColor(ColorIndex_t Color, int32_t, int32_t, Boolean_t) {
  // NoColor_C leaves the pen as it is.
  if (Color != NoColor_C)
    MSWinSetPenDeviceColor(MSWinPrinterColorOfIndex(Color));
}

void WindowsDeviceDriver::SetClipRect(double X1, double Y1, double X2, double Y2) {
  MSWinApplyClipBox(MSWinRound(X1), MSWinRound(Y1), MSWinRound(X2), MSWinRound(Y2), false);
}

void WindowsDeviceDriver::Polygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                                  ColorIndex_t OutlineColor, Boolean_t, Boolean_t) {
  const int32_t n = GrPrintPolygonPointCount();
  // Fewer than two points draw nothing, neither fill nor outline.
  if (n < 2)
    return;
  std::vector<gdi::POINT> points(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; i++) {
    double x, y;
    GrGetPrintPolygonPoint(i, &x, &y);
    points[static_cast<size_t>(i)] = {MSWinRound(x), MSWinRound(y)};
  }
  MSWinPolygon(points.data(), n, Fill, MSWinPrinterColorOfIndex(FillColor), Outline,
               MSWinPrinterColorOfIndex(OutlineColor));
}

void WindowsDeviceDriver::Rectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                                    ColorIndex_t OutlineColor, Boolean_t Fill,
                                    ColorIndex_t FillColor, Boolean_t, Boolean_t) {
  // The corners may come in either order, for instance after a flipped axis; sorting them gives
  // the screen driver the smaller coordinates first.
  MSWinRectangle(MSWinRound(std::min(X1, X2)), MSWinRound(std::min(Y1, Y2)),
                 MSWinRound(std::max(X1, X2)), MSWinRound(std::max(Y1, Y2)), Outline,
                 MSWinPrinterColorOfIndex(OutlineColor), Fill, MSWinPrinterColorOfIndex(FillColor));
}

void WindowsDeviceDriver::Ellipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle,
                                  int32_t PointCount, Boolean_t Outline, ColorIndex_t OutlineColor,
                                  Boolean_t Fill, ColorIndex_t FillColor, Boolean_t, Boolean_t) {
  MSWinEllipsePolygon(Cx, Cy, Rx, Ry, StartAngle, PointCount, Outline,
                      MSWinPrinterColorOfIndex(OutlineColor), Fill,
                      MSWinPrinterColorOfIndex(FillColor));
}

void WindowsDeviceDriver::DotGrid(double X1, double Y1, double X2, double Y2, int32_t Columns,
                                  int32_t Rows, double DotSize, ColorIndex_t Color) {
  const COLORREF colour = MSWinPrinterColorOfIndex(Color);
  // Each dot is a filled rectangle without an outline, so the current pen has no part in it.
  ForEachGridDot(X1, Y1, X2, Y2, Columns, Rows, DotSize,
                 [&](double Left, double Bottom, double Right, double Top) {
                   MSWinRectangle(MSWinRound(Left), MSWinRound(Bottom), MSWinRound(Right),
                                  MSWinRound(Top), false, colour, true, colour);
                 });
}

void WindowsDeviceDriver::SetFont(Boolean_t ExplicitColor, int32_t, ColorIndex_t Color,
                                  int32_t Font, double Height) {
  // Without an explicit colour the cached text colour is passed back in, so changing the font
  // keeps it.
  MSWinSetFont(MSWinRound(Height), Font, MSWinTextEscapement,
               ExplicitColor ? MSWinPrinterColorOfIndex(Color) : MSWinTextColor());
}

void WindowsDeviceDriver::DrawChar(int32_t Character, double Angle) {
  MSWinDrawDeviceChar(Character, Angle, PointX, PointY, CharAdvance);
  // The advance holds for one character. Clearing it keeps the next character from being centred
  // in an old room when SetCharAdvance is not called again.
  CharAdvance = 0;
}

void WindowsDeviceDriver::SetStrokeTextColor(int32_t, ColorIndex_t Color) {
  // Stroke characters are made of lines, so their colour goes to the pen and not to the font.
  if (Color != NoColor_C)
    MSWinSetPenDeviceColor(MSWinPrinterColorOfIndex(Color));
}

// A printer has no pen speed.
void WindowsDeviceDriver::SetPenSpeed(int32_t) {}

double WindowsDeviceDriver::CoordinateLimit() const {
  return MSWinCoordLimit;
}
