// Printer device contexts and their jobs. A printer device context is a gdi
// device context whose surface is the page being printed and whose call log
// is that page's record; the job's state rides on the device context, so
// DeleteDC discards an unfinished job with it.
#include "platform/gdi/DeviceContext.h"
#include "platform/os/Os.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/Print.h"

#include <cassert>
#include <cstring>

namespace print {
namespace {

// A job's states and transitions:
//   Idle       --StartDoc-->  InDocument
//   InDocument --StartPage--> InPage      --EndPage--> InDocument
//   InDocument or InPage --EndDoc--> Idle (the job is kept as finished)
//   any --AbortDoc, a stopping abort procedure, a failed write or DeleteDC-->
//          Idle (the job and any output are discarded)
enum class JobState { Idle, InDocument, InPage };

struct PrinterDevice : gdi::PrinterState {
  PrinterInfo Info;
  PageGeometry Geometry;
  bool InformationOnly = false;
  ABORTPROC Abort = nullptr;

  JobState State = JobState::Idle;
  PrintedJob Job;
  std::shared_ptr<gdi::Surface> Page; // null when the page is beyond the surface limits
  std::shared_ptr<gdi::CallLog> PageLog;
  std::unique_ptr<PdfWriter> Pdf;

  void CheckInvariants(const gdi::DeviceContext &Dc) const {
    assert(State != JobState::Idle || (!Pdf && Job.Pages.empty()));
    assert((State == JobState::InPage) == (PageLog != nullptr));
    assert(State == JobState::InPage || !Dc.Fixed);
    assert(!Pdf || Page);
    (void)Dc;
  }
};

std::vector<PrintedJob> &Finished() {
  static std::vector<PrintedJob> Jobs;
  return Jobs;
}

int NextJobId() {
  static int Id = 0;
  return ++Id;
}

int TenthsToDots(int Tenths, int Dpi) {
  return static_cast<int>((static_cast<long long>(Tenths) * Dpi * 2 + 254) / 508);
}

// The sheet in tenths of a millimetre for a device mode (see DEVMODE).
std::optional<gdi::SIZE> SheetOf(const PrinterInfo &Printer, const DEVMODE *Mode) {
  int Number = Printer.DefaultPaper;
  if (Mode && (Mode->dmFields & DM_PAPERSIZE) && Mode->dmPaperSize != 0) {
    Number = Mode->dmPaperSize;
  } else if (Mode && (Mode->dmFields & DM_PAPERWIDTH) && (Mode->dmFields & DM_PAPERLENGTH)) {
    if (Mode->dmPaperWidth <= 0 || Mode->dmPaperLength <= 0)
      return std::nullopt;
    return gdi::SIZE{Mode->dmPaperWidth, Mode->dmPaperLength};
  }
  const Paper *Sheet = FindPaper(Number);
  if (!Sheet)
    return std::nullopt;
  return gdi::SIZE{Sheet->Width, Sheet->Height};
}

std::optional<PageGeometry> GeometryOf(const PrinterInfo &Printer, const DEVMODE *Mode) {
  std::optional<gdi::SIZE> Sheet = SheetOf(Printer, Mode);
  if (!Sheet)
    return std::nullopt;
  PageGeometry G;
  G.Dpi = Printer.Dpi;
  G.PaperWidth = TenthsToDots(Sheet->cx, Printer.Dpi);
  G.PaperHeight = TenthsToDots(Sheet->cy, Printer.Dpi);
  if (Mode && (Mode->dmFields & DM_ORIENTATION) && Mode->dmOrientation == DMORIENT_LANDSCAPE)
    std::swap(G.PaperWidth, G.PaperHeight);
  G.OffsetX = G.OffsetY = Printer.Margin;
  if (G.PaperWidth <= 2 * Printer.Margin || G.PaperHeight <= 2 * Printer.Margin)
    return std::nullopt;
  return G;
}

gdi::DeviceCaps CapsOf(const PrinterInfo &Printer, const PageGeometry &G) {
  gdi::DeviceCaps Caps;
  Caps.Technology = gdi::DT_RASPRINTER;
  Caps.HorzRes = G.PaperWidth - 2 * G.OffsetX;
  Caps.VertRes = G.PaperHeight - 2 * G.OffsetY;
  // Millimetres, rounded: 4800 dots at 600 a inch are 203 mm.
  Caps.HorzSize = static_cast<int>((Caps.HorzRes * 254LL * 2 + G.Dpi * 10) / (G.Dpi * 20LL));
  Caps.VertSize = static_cast<int>((Caps.VertRes * 254LL * 2 + G.Dpi * 10) / (G.Dpi * 20LL));
  Caps.LogPixelsX = Caps.LogPixelsY = G.Dpi;
  Caps.AspectX = Caps.AspectY = 100;
  Caps.AspectXY = 141;
  Caps.PhysicalWidth = G.PaperWidth;
  Caps.PhysicalHeight = G.PaperHeight;
  Caps.PhysicalOffsetX = G.OffsetX;
  Caps.PhysicalOffsetY = G.OffsetY;
  Caps.DefaultFontCell = Printer.FontCell;
  return Caps;
}

HDC MakePrinterDC(const char *Device, const DEVMODE *Mode, bool InformationOnly) {
  std::string Name = Device ? Device : "";
  if (Name.empty() && Mode)
    Name = std::string(Mode->dmDeviceName, strnlen(Mode->dmDeviceName, CCHDEVICENAME));
  std::optional<PrinterInfo> Printer = FindPrinter(Name);
  if (!Printer)
    return nullptr;
  std::optional<PageGeometry> Geometry = GeometryOf(*Printer, Mode);
  if (!Geometry)
    return nullptr;
  auto State = std::make_shared<PrinterDevice>();
  State->Info = *Printer;
  State->Geometry = *Geometry;
  State->InformationOnly = InformationOnly;
  auto Dc = std::make_shared<gdi::DeviceContext>();
  Dc->Kind = InformationOnly ? gdi::DcKind::Recording : gdi::DcKind::Surface;
  Dc->Caps = CapsOf(*Printer, *Geometry);
  Dc->State = gdi::DefaultState();
  Dc->Printer = std::move(State);
  return HDC(gdi::DeviceContexts().Add(std::move(Dc)));
}

struct Found {
  gdi::DeviceContext *Dc = nullptr;
  PrinterDevice *Printer = nullptr;
};

Found FindPrinterDC(HDC Handle) {
  gdi::DeviceContext *Dc = gdi::FindDC(Handle);
  if (!Dc || !Dc->Printer)
    return {};
  return Found{Dc, static_cast<PrinterDevice *>(Dc->Printer.get())};
}

// One page surface is kept for the next job once its job is over: a page is
// large (4800 x 6300 pixels on Letter), and making one anew costs more than
// painting an old one white.
std::shared_ptr<gdi::Surface> &SparePage() {
  static std::shared_ptr<gdi::Surface> Spare;
  return Spare;
}

std::shared_ptr<gdi::Surface> WhitePage(int Width, int Height) {
  std::shared_ptr<gdi::Surface> Page = std::move(SparePage());
  if (Page && Page->Width() == Width && Page->Height() == Height) {
    Page->Fill(gdi::RGB(255, 255, 255));
    return Page;
  }
  Page.reset();
  return std::make_shared<gdi::Surface>(Width, Height, gdi::RGB(255, 255, 255));
}

// Back to Idle, dropping the job, its page and any output file.
void Discard(Found F) {
  F.Printer->State = JobState::Idle;
  F.Printer->Job = PrintedJob{};
  F.Dc->Fixed.reset();
  if (F.Printer->Page && F.Printer->Page.use_count() == 1)
    SparePage() = std::move(F.Printer->Page);
  F.Printer->Page.reset();
  F.Printer->PageLog.reset();
  F.Printer->Pdf.reset();
  F.Dc->Log.reset();
}

// The output file as an absolute path, so that the file lands where it was
// asked for even when the current directory changes during the job.
std::string OutputPath(const char *Name) {
  if (!Name || !*Name)
    return "";
  std::string Path = os::ResolveFileNameToWrite(Name);
  if (Path.front() != '/')
    Path = os::CurrentDirectory().value_or(".") + "/" + Path;
  return Path;
}

PrintedPage RecordedPage(const gdi::CallLog &Log) {
  PrintedPage Page;
  for (const gdi::GdiCall &Call : Log.Calls)
    if (Call.Name == "TextOut")
      Page.Texts.push_back(
          PrintedText{static_cast<int>(Call.DeviceX), static_cast<int>(Call.DeviceY), Call.Text});
  Page.Calls = Log.Lines();
  return Page;
}

} // namespace

HDC CreateDC(const char *, const char *Device, const char *, const DEVMODE *DevMode) {
  return MakePrinterDC(Device, DevMode, false);
}

HDC CreateIC(const char *, const char *Device, const char *, const DEVMODE *DevMode) {
  return MakePrinterDC(Device, DevMode, true);
}

bool IsPrinterDC(HDC Dc) {
  return FindPrinterDC(Dc).Printer != nullptr;
}

int StartDoc(HDC Dc, const DOCINFO *Info) {
  Found F = FindPrinterDC(Dc);
  if (!F.Printer || F.Printer->InformationOnly || F.Printer->State != JobState::Idle || !Info)
    return SP_ERROR;
  PrinterDevice &P = *F.Printer;
  int Width = F.Dc->Caps.HorzRes, Height = F.Dc->Caps.VertRes;
  bool Pixels = gdi::Surface::SizeAllowed(Width, Height);
  std::string Output = OutputPath(Info->lpszOutput);
  if (!Output.empty()) {
    // Only pixels can go into the file: a sheet beyond the surface limits
    // cannot be printed to one.
    std::string Error;
    if (!Pixels || !(P.Pdf = PdfWriter::Open(Output, P.Geometry, &Error)))
      return SP_ERROR;
  }
  if (Pixels)
    P.Page = WhitePage(Width, Height);
  P.Job = PrintedJob{};
  P.Job.Id = NextJobId();
  P.Job.Document = Info->lpszDocName ? Info->lpszDocName : "";
  P.Job.Printer = P.Info.Name;
  P.Job.Output = Output;
  P.State = JobState::InDocument;
  P.CheckInvariants(*F.Dc);
  return P.Job.Id;
}

int StartPage(HDC Dc) {
  Found F = FindPrinterDC(Dc);
  if (!F.Printer || F.Printer->State != JobState::InDocument)
    return SP_ERROR;
  PrinterDevice &P = *F.Printer;
  if (P.Page && !P.Job.Pages.empty()) // the first page is still white
    P.Page->Fill(gdi::RGB(255, 255, 255));
  P.PageLog = std::make_shared<gdi::CallLog>();
  F.Dc->Fixed = P.Page;
  F.Dc->Log = P.PageLog;
  P.State = JobState::InPage;
  P.CheckInvariants(*F.Dc);
  return 1;
}

int EndPage(HDC Dc) {
  Found F = FindPrinterDC(Dc);
  if (!F.Printer || F.Printer->State != JobState::InPage)
    return SP_ERROR;
  PrinterDevice &P = *F.Printer;
  P.Job.Pages.push_back(RecordedPage(*P.PageLog));
  F.Dc->Fixed.reset();
  F.Dc->Log.reset();
  P.PageLog.reset();
  P.State = JobState::InDocument;
  if (P.Pdf && !P.Pdf->AddPage(*P.Page)) {
    Discard(F);
    return SP_ERROR;
  }
  P.CheckInvariants(*F.Dc);
  // The abort procedure may pump messages, so the device context is looked
  // up again afterwards.
  if (P.Abort && !P.Abort(Dc, 0)) {
    Found Again = FindPrinterDC(Dc);
    if (Again.Printer && Again.Printer->State != JobState::Idle)
      Discard(Again);
    return SP_APPABORT;
  }
  return 1;
}

int EndDoc(HDC Dc) {
  Found F = FindPrinterDC(Dc);
  if (!F.Printer || F.Printer->State == JobState::Idle)
    return SP_ERROR;
  if (F.Printer->State == JobState::InPage) {
    int Ended = EndPage(Dc);
    if (Ended <= 0)
      return Ended;
    F = FindPrinterDC(Dc);
    if (!F.Printer || F.Printer->State == JobState::Idle)
      return SP_ERROR;
  }
  PrinterDevice &P = *F.Printer;
  std::string Error;
  if (P.Pdf && !P.Pdf->Finish(&Error)) {
    Discard(F);
    return SP_ERROR;
  }
  PrintedJob Job = std::move(P.Job);
  Discard(F);
  Finished().push_back(std::move(Job));
  P.CheckInvariants(*F.Dc);
  return 1;
}

int AbortDoc(HDC Dc) {
  Found F = FindPrinterDC(Dc);
  if (!F.Printer || F.Printer->State == JobState::Idle)
    return SP_ERROR;
  Discard(F);
  return 1;
}

int SetAbortProc(HDC Dc, ABORTPROC Proc) {
  Found F = FindPrinterDC(Dc);
  if (!F.Printer)
    return SP_ERROR;
  F.Printer->Abort = Proc;
  return 1;
}

std::vector<PrintedJob> FinishedJobs() {
  return Finished();
}

void ClearFinishedJobs() {
  Finished().clear();
}

} // namespace print
