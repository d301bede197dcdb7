// The print and export job (see PrintJob.h).
#include "engine/gui/PrintJob.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/base/TextScan.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/FileDriver.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/Metafile.h"
#include "engine/graphics/PlotterDriver.h"
#include "engine/graphics/PostScriptDriver.h"
#include "engine/graphics/RasterExport.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/graphics/WindowsPrint.h"
#include "engine/gui/AppState.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/settings/StyleCore.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int32_t PostMopupString = 2;
constexpr int32_t PostSetupString = 6;
constexpr int32_t HPGL2MonoSpoolCommand = 0;
constexpr int32_t HPGL2ColorSpoolCommand = 1;
constexpr int32_t HPGLSpoolCommand = 2;
constexpr int32_t PSMonoSpoolCommand = 3;
constexpr int32_t PSColorSpoolCommand = 4;
constexpr int32_t LGSpoolCommand = 5;
constexpr int32_t EPSPreview_None = 0;

// The output of one job: the final file replaced on success, or a
// temporary spool file.
struct JobOutput {
  os::ReplacementFile Target;
  std::string SpoolName;
  FILE *SpoolFile = nullptr;
  std::string SpoolCommand;
  FILE *Stream() const { return SpoolFile ? SpoolFile : Target.Stream(); }
};

PostScriptJob_s PostScriptJobOfStyle(Boolean_t Encapsulated) {
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  PostScriptJob_s job;
  job.Encapsulated = Encapsulated;
  job.Precision = std::clamp<int32_t>(p.Precision, 0, 9);
  job.Palette = p.Palette;
  job.Copies = p.NumHardcopyCopies;
  if (p.JobControl[PostSetupString])
    job.SetupString = p.JobControl[PostSetupString];
  if (p.JobControl[PostMopupString])
    job.MopupString = p.JobControl[PostMopupString];
  std::copy(std::begin(p.MonoFloodMap), std::end(p.MonoFloodMap), job.FloodMap);
  std::copy(std::begin(p.MonoLineAndTextMap), std::end(p.MonoLineAndTextMap), job.LineMap);
  PaperStyle_s &paper = GlobalStyle.Paper;
  if (const PaperSizeInfo_s *size = PaperSizeInfoOf(paper, paper.PaperSize)) {
    job.PaperWidth = size->Width;
    job.PaperHeight = size->Height;
  }
  job.Portrait = paper.OrientPortrait;
  job.Transparent = paper.IsTransparent;
  job.BackgroundColor = paper.BackgroundColor;
  job.PreviewImageType = GlobalStyle.ExportSetup.EPSPreviewImage.ImageType;
  Boolean_t first = true;
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    const Rect_s &r = FrameStack[i]->FrameLayout.Position;
    const double top = std::min(r.Y1, r.Y2), bottom = std::max(r.Y1, r.Y2);
    job.FramesLeft = first ? r.X1 : std::min(job.FramesLeft, r.X1);
    job.FramesRight = first ? r.X2 : std::max(job.FramesRight, r.X2);
    job.FramesTop = first ? top : std::min(job.FramesTop, top);
    job.FramesBottom = first ? bottom : std::max(job.FramesBottom, bottom);
    first = false;
  }
  job.StrokeTextWidth = GlobalStyle.FontAdjust.StrokeFontLineThickness * PostScriptUnitsPerInch;
  return job;
}

Boolean_t CheckPrintFileOverwrite(const std::string &Name) {
  std::error_code ec;
  const std::filesystem::path path = WriteTargetPath(Name.c_str());
  if (std::filesystem::is_directory(path, ec)) {
    ReportError("Invalid filename - Attempt to open a directory");
    return false;
  }
  if (!std::filesystem::exists(path, ec))
    return true;
  return ConfirmOverwrite();
}

const char *SpoolCommandOfStyle(int32_t Driver) {
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  const Boolean_t color = p.Palette == Palette_Color;
  switch (Driver) {
  case PrintDriver_HPGL:
    return p.Spooler[HPGLSpoolCommand];
  case PrintDriver_HPGL2:
    return p.Spooler[color ? HPGL2ColorSpoolCommand : HPGL2MonoSpoolCommand];
  case PrintDriver_LaserGraphics:
    return p.Spooler[LGSpoolCommand];
  default:
    return p.Spooler[color ? PSColorSpoolCommand : PSMonoSpoolCommand];
  }
}

// The plotter job of the print set-up: the setup and mopup strings are
// those of the driver (HPGL, HPGL2, -, LG in the string table's order).
PlotterJob_s PlotterJobOfStyle(int32_t Driver) {
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  const int32_t slot = Driver == PrintDriver_LaserGraphics ? 3 : Driver;
  PlotterJob_s job;
  job.Driver = Driver;
  job.Precision = std::clamp<int32_t>(p.Precision, 0, 9);
  job.Palette = p.Palette;
  if (p.JobControl[slot + 4])
    job.SetupString = p.JobControl[slot + 4];
  if (p.JobControl[slot])
    job.MopupString = p.JobControl[slot];
  std::copy(std::begin(p.MonoFloodMap), std::end(p.MonoFloodMap), job.FloodMap);
  std::copy(std::begin(p.MonoLineAndTextMap), std::end(p.MonoLineAndTextMap), job.LineMap);
  std::copy(std::begin(p.PlotterPenMap), std::end(p.PlotterPenMap), job.PenMap);
  job.UnitsPerInch = p.PlotterUnitsPerInch > 0 ? p.PlotterUnitsPerInch : 1016.0;
  job.PaperSize = GlobalStyle.Paper.PaperSize;
  job.Portrait = GlobalStyle.Paper.OrientPortrait;
  job.LargePaperOk = p.LargePaperOk;
  job.Transparent = GlobalStyle.Paper.IsTransparent;
  job.BackgroundColor = GlobalStyle.Paper.BackgroundColor;
  return job;
}

Boolean_t OpenOutput(int32_t Driver, JobOutput *Out) {
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  if (Driver == PrintDriver_EPS && BatchModeFlag &&
      GlobalStyle.ExportSetup.EPSPreviewImage.ImageType != EPSPreview_None) {
    ReportError("Cannot write EPS output with an embedded preview image when in batch mode");
    return false;
  }
  if (p.SendPrintToFile) {
    const std::string name = p.PrintFName ? p.PrintFName : "";
    if (IsDeviceName(name.c_str())) {
      if (Driver == PrintDriver_EPS) {
        ReportError("Cannot write EPS output to the NULL device or to a port");
        return false;
      }
    } else if (!CheckPrintFileOverwrite(name)) {
      return false;
    }
    return OpenReplacementChecked(name.c_str(), true, &Out->Target);
  }
  if (Driver == PrintDriver_EPS) {
    ReportError("Not allowed to spool this type of output");
    return false;
  }
  const char *command = SpoolCommandOfStyle(Driver);
  if (!command || !*command) {
    ReportError("Cannot Spool output.  Spool Command Invalid.");
    return false;
  }
  Out->SpoolCommand = command;
  char *temp = nullptr;
  if (!MakeTempFileName(&temp))
    return false;
  Out->SpoolName = temp;
  std::free(temp);
  Out->SpoolFile = std::fopen(Out->SpoolName.c_str(), "w");
  if (!Out->SpoolFile) {
    ReportError("Unable to open temporary file for spooling");
    os::RemoveFile(Out->SpoolName);
    return false;
  }
  return true;
}

// Hands the finished spool file to the spooler and waits for it; the
// temporary file is removed afterwards.
Boolean_t RunSpooler(const JobOutput &Out) {
  if (Out.SpoolCommand.find('@') == std::string::npos) {
    ReportError("Bad Spool Command: No file name placeholder");
    return false;
  }
  const std::vector<std::string> words = SpoolCommandWords(Out.SpoolCommand, Out.SpoolName);
  const std::optional<int> status = words.empty() ? std::nullopt : os::RunProcess(words);
  if (!status || *status != 0) {
    ReportError("Error executing spooler command");
    return false;
  }
  return true;
}

Boolean_t FinishOutput(JobOutput *Out, Boolean_t Ok) {
  if (Out->SpoolFile) {
    // The end of the file may fail to reach the disk only when it is closed.
    const Boolean_t closed = std::fclose(Out->SpoolFile) == 0;
    Out->SpoolFile = nullptr;
    if (!closed && Ok)
      ReportFileWriteError();
    Ok = closed && Ok;
    if (Ok)
      Ok = RunSpooler(*Out);
    os::RemoveFile(Out->SpoolName);
    return Ok;
  }
  if (!Ok) {
    Out->Target.Abandon();
    return false;
  }
  if (!Out->Target.Commit()) {
    ReportFileWriteError();
    return false;
  }
  return true;
}

// The paper-to-device transform of the job: inches from the top left of
// the paper to device units from its lower left corner.
struct PrintTransformSave {
  double Sx = PrintScaleX, Ox = PrintOffsetX, Sy = PrintScaleY, Oy = PrintOffsetY;
  ~PrintTransformSave() {
    PrintScaleX = Sx;
    PrintOffsetX = Ox;
    PrintScaleY = Sy;
    PrintOffsetY = Oy;
  }
};

// An in-memory text the EPS job writes before its preview is added.
struct MemoryText {
  char *Data = nullptr;
  size_t Size = 0;
  FILE *File = open_memstream(&Data, &Size);
  ~MemoryText() {
    if (File)
      std::fclose(File);
    std::free(Data);
  }
  std::string Take() {
    std::fflush(File);
    return std::string(Data ? Data : "", Size);
  }
};

// The screen's picture brought up to the page before it is read back: the
// paint messages waiting go through, and a change that left Redraw lit is
// drawn as Redraw All draws the page. An image of the screen then holds the
// page as it is, not as it was before a command that left its drawing to
// the next redraw.
void ShowPendingPicture() {
  ProcessPaintMessages(true);
  if (RedrawIsPending())
    RedrawAllFrames(true);
}

// Puts the preview of the frames' picture into the final EPS file: a TIFF
// behind the DOS EPS header, or EPSI lines after the comments.
Boolean_t WriteEPSWithPreview(FILE *Target, const std::string &PostScript) {
  const EPSPreviewImage_s &p = GlobalStyle.ExportSetup.EPSPreviewImage;
  int16_t x, y, w, h;
  // The preview is taken from the work area: frames outside it have none.
  if (!GetExportRegion(1, &x, &y, &w, &h)) {
    ReportError("Region of the EPS preview image is not completely contained inside of the "
                "workarea");
    return false;
  }
  if (!BeginScreenCapture(x, y, static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y + h - 1)))
    return false;
  const ColorIndex_t background = static_cast<ColorIndex_t>(
      BasicColorBase + (CurFrame ? CurFrame->FrameLayout.BackgroundColor : 7));
  Boolean_t ok;
  if (p.ImageType == 1) {
    MemoryText tiff;
    const double scale = GetXScaleFactor(CoordSys_Paper, CoordSys_Screen) / PixelsPerInchX;
    ok = tiff.File && WriteTIFFImage(tiff.File, CapturedRaster(), 0, scale, p.ImageWidth,
                                     p.ImageHeight, p.ImageDepth, background) > 0;
    const std::string image = tiff.Take();
    if (ok) {
      WriteDOSEPSHeader(Target, static_cast<uint32_t>(PostScript.size()),
                        static_cast<uint32_t>(image.size()));
      ok = std::fwrite(PostScript.data(), 1, PostScript.size(), Target) == PostScript.size() &&
           std::fwrite(image.data(), 1, image.size(), Target) == image.size();
    }
  } else {
    const std::string mark = "%%EndComments\n";
    const size_t at = PostScript.find(mark);
    ok = at != std::string::npos;
    if (ok) {
      const size_t split = at + mark.size();
      ok = std::fwrite(PostScript.data(), 1, split, Target) == split &&
           WriteEPSIPreview(Target, CapturedRaster(), p.ImageType == 3, p.ImageWidth, p.ImageHeight,
                            background) &&
           std::fwrite(PostScript.data() + split, 1, PostScript.size() - split, Target) ==
               PostScript.size() - split;
    }
  }
  EndScreenCapture();
  // A preview that was made but could not be written is a failed write.
  if (!ok && std::ferror(Target))
    ReportFileWriteError();
  else if (!ok)
    ReportError("Cannot process TIFF preview image");
  return ok;
}

// Redraws every frame through Driver while the print flag is set; the
// print transform is the caller's.
void RedrawWithDriver(PrintDriver *Driver, int32_t DriverKind, Boolean_t ResetAttributes) {
  const int32_t savedKind = GraphicsSettings.PrintDriver;
  const int32_t savedSpeed = GraphicsSettings.PenSpeed;
  GraphicsSettings.PrintDriver = DriverKind;
  GraphicsSettings.PenSpeed = GlobalStyle.PrintSetup.PenSpeed;
  SetPrintDriver(Driver);
  PrintFlag = true;
  if (ResetAttributes)
    GrResetAttributes();
  // Batch mode shows no dialogs.
  if (!BatchModeFlag)
    LaunchPleaseWait("Please wait while print commands are generated.");
  RedrawAllFrames(true);
  if (!BatchModeFlag) {
    // A small page is drawn between two polls of the renderer: a Cancel
    // waiting in the queue still ends the job before its output is kept.
    CheckForInterrupt(nullptr);
    DropPleaseWait();
  }
  PrintFlag = false;
  SetPrintDriver(nullptr);
  GraphicsSettings.PrintDriver = savedKind;
  GraphicsSettings.PenSpeed = savedSpeed;
}

// Redraws every frame through Driver with the paper-to-device transform of
// UnitsPerInch (origin at the lower left corner of the paper as oriented).
void RedrawThroughDriver(PrintDriver *Driver, int32_t DriverKind, double UnitsPerInch,
                         Boolean_t ResetAttributes) {
  PrintTransformSave save;
  double w = 8.5, h = 11.0;
  if (!GetPaperDimensions(GlobalStyle.Paper, &w, &h))
    w = 8.5, h = 11.0;
  PrintScaleX = UnitsPerInch;
  PrintOffsetX = 0;
  PrintScaleY = -UnitsPerInch;
  PrintOffsetY = h * UnitsPerInch;
  RedrawWithDriver(Driver, DriverKind, ResetAttributes);
}

// The union of the frames on the paper, inches from its top left corner.
MetafileBox_s FramesBoundingBox() {
  MetafileBox_s box;
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    const Rect_s &r = FrameStack[i]->FrameLayout.Position;
    const double left = std::min(r.X1, r.X2), right = std::max(r.X1, r.X2);
    const double top = std::min(r.Y1, r.Y2), bottom = std::max(r.Y1, r.Y2);
    box.MinX = i == 0 ? left : std::min(box.MinX, left);
    box.MaxX = i == 0 ? right : std::max(box.MaxX, right);
    box.MinY = i == 0 ? top : std::min(box.MinY, top);
    box.MaxY = i == 0 ? bottom : std::max(box.MaxY, bottom);
  }
  return box;
}

// Prints the frames on the system's printer (or, with SENDPRINTTOFILE, to
// the print file the printer writes).
Boolean_t RunWindowsPrintJob() {
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  WindowsPrintPage_s page;
  page.Owner = MainWindow;
  page.ToFile = p.SendPrintToFile;
  if (page.ToFile) {
    UniqueHeapString absolute(MakeAbsolutePath(p.PrintFName ? p.PrintFName : "", StartDirectory));
    if (!absolute || !p.PrintFName || !*p.PrintFName) {
      ReportError("Cannot initialize Windows printing system.");
      return false;
    }
    page.FileName = absolute.get();
  }
  GetPaperDimensions(GlobalStyle.Paper, &page.PaperWidth, &page.PaperHeight);
  page.Transparent = GlobalStyle.Paper.IsTransparent;
  page.BackgroundColor = GlobalStyle.Paper.BackgroundColor;
  PrintTransformSave save;
  if (!StartWindowsPrintJob(page)) {
    // The printer fails its start alike for every reason; a print file
    // that cannot be made is told as such, as a failed write is.
    os::ReplacementFile probe;
    if (page.ToFile && !OpenReplacementChecked(page.FileName.c_str(), true, &probe))
      return false;
    ReportError("Cannot initialize Windows printing system.");
    return false;
  }
  WindowsDeviceDriver driver;
  RedrawWithDriver(&driver, PrintDriver_WindowsPrinter, true);
  const Boolean_t ended = EndWindowsPrintJob();
  if (InterruptFlag)
    return false;
  // The printer ends a job that was not interrupted only when its output
  // cannot be written (the print file of the File Printer).
  if (!ended) {
    ReportFileWriteError();
    return false;
  }
  return true;
}

// Records the frames as a metafile: kept in memory without a file name,
// else written raw to FileName.
Boolean_t RecordFramesMetafile(const char *RawFileName) {
  PrintTransformSave save;
  if (!BeginMetafileOutput(RawFileName, FramesBoundingBox(), GlobalStyle.Paper.IsTransparent,
                           GlobalStyle.Paper.BackgroundColor)) {
    ReportError("Cannot initialize WMF generation.");
    return false;
  }
  RedrawWithDriver(MetafileDriver(), PrintDriver_WindowsMetafile, true);
  const Boolean_t ok = EndMetafileOutput();
  if (InterruptFlag) {
    DeleteStoredMetafile();
    return false;
  }
  return ok;
}

// The metafile export: a placeable metafile of the frames. (The enhanced
// metafile setting writes the same file; only this form exists.)
Boolean_t RunMetafileJob() {
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  const std::string name = p.PrintFName ? p.PrintFName : "";
  if (IsDeviceName(name.c_str())) {
    ReportError("Cannot write Metafile output to the NULL device or to a port");
    return false;
  }
  if (FrameStackTop < 0 || name.empty() || !CheckPrintFileOverwrite(name))
    return false;
  char *temp = nullptr;
  if (!MakeTempFileName(&temp))
    return false;
  const std::string raw = temp;
  std::free(temp);
  const std::string final = WriteTargetPath(name.c_str());
  if (!RecordFramesMetafile(raw.c_str())) {
    os::RemoveFile(raw);
    return false;
  }
  return WritePlaceableMetafile(raw.c_str(), final.c_str());
}

Boolean_t RunPostScriptJob(int32_t Driver) {
  JobOutput out;
  if (!OpenOutput(Driver, &out))
    return false;
  SetInterfaceSuspended(false);
  PostScriptJob_s job = PostScriptJobOfStyle(Driver == PrintDriver_EPS);
  const Boolean_t preview = job.Encapsulated && job.PreviewImageType != 0;
  MemoryText text;
  if (preview && !text.File)
    return FinishOutput(&out, false);
  PostScriptDriver driver(preview ? text.File : out.Stream(), job);
  Boolean_t ok = driver.BeginJob();
  if (ok) {
    RedrawThroughDriver(&driver, Driver, PostScriptUnitsPerInch, false);
    ok = driver.EndJob();
  }
  ok = ok && !driver.WriteFailed() && !InterruptFlag;
  if (ok && preview)
    ok = WriteEPSWithPreview(out.Stream(), text.Take());
  return FinishOutput(&out, ok);
}

Boolean_t RunPlotterJob(int32_t Driver) {
  JobOutput out;
  if (!OpenOutput(Driver, &out))
    return false;
  SetInterfaceSuspended(false);
  const PlotterJob_s job = PlotterJobOfStyle(Driver);
  PlotterDriver driver(out.Stream(), job);
  Boolean_t ok = driver.BeginJob();
  if (ok) {
    // The reset after the start writes the plotter's pen speed.
    RedrawThroughDriver(&driver, Driver, PlotterUnitsPerInch(job), true);
    ok = driver.EndJob();
  }
  ok = ok && !driver.WriteFailed() && !InterruptFlag;
  return FinishOutput(&out, ok);
}

Boolean_t WriteBitDump(FILE *File, int32_t Format, int32_t Palette, const RasterSource_s &Source) {
  const ExportSetupStyle_s &e = GlobalStyle.ExportSetup;
  switch (Format) {
  case ExportFormat_RasterMetafile:
    return WriteRasterMetafileImage(File, Source);
  case ExportFormat_TIFF:
    return WriteTIFFImage(File, Source, Palette, e.ExportScaleFactor, 0, 0,
                          Palette == 2 ? 8 : e.ImageDepth,
                          static_cast<ColorIndex_t>(BasicColorBase + 7)) > 0;
  case ExportFormat_SunView:
    return WriteSunRasterImage(File, Source, e.SunRasterFormat);
  case ExportFormat_XWindows:
    return WriteXWindowDump(File, Source);
  case ExportFormat_PSImage:
    return WritePostScriptImage(File, Source, Palette, e.ExportScaleFactor, e.LeftExportOffsetForPS,
                                e.BottomExportOffsetForPS);
  default:
    ReportError("This export format is not available");
    return false;
  }
}

// The sizes of a bit dump of W x H pixels with the export set-up.
RasterExportSize_s RasterExportSizeOfStyle(int16_t W, int16_t H) {
  const ExportSetupStyle_s &e = GlobalStyle.ExportSetup;
  RasterExportSize_s size;
  size.Width = W;
  size.Height = H;
  size.Scale = e.ExportScaleFactor;
  size.LeftOffset = e.LeftExportOffsetForPS;
  size.BottomOffset = e.BottomExportOffsetForPS;
  return size;
}

} // namespace

Boolean_t CanBitDump() {
  if (!BatchModeFlag)
    return true;
  ReportError("Cannot perform bit dump when in Batch Operation");
  return false;
}

// The pixel rectangle of a region kind: 0 the current frame, 1 all frames,
// 2 the whole work area.
Boolean_t GetExportRegion(int32_t Kind, int16_t *X, int16_t *Y, int16_t *W, int16_t *H) {
  int32_t width, height;
  if (!ScreenCaptureArea(&width, &height))
    return false;
  if (Kind == 2) {
    *X = 0;
    *Y = 0;
    *W = static_cast<int16_t>(width);
    *H = static_cast<int16_t>(height);
    return true;
  }
  if (FrameStackTop < 0)
    return false;
  // The frames stand where the work area's view puts them now: a view
  // changed since the last drawing ($!WORKSPACEVIEW) is taken as it is.
  SetupFrameTransform();
  const int32_t first = Kind == 0 ? FrameStackTop : 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  for (int32_t i = first; i <= FrameStackTop; i++) {
    const Rect_s &r = FrameStack[i]->FrameLayout.Position;
    const double l = TransformXCoord(CoordSys_Paper, CoordSys_Screen, std::min(r.X1, r.X2));
    const double rr = TransformXCoord(CoordSys_Paper, CoordSys_Screen, std::max(r.X1, r.X2));
    const double t = TransformYCoord(CoordSys_Paper, CoordSys_Screen, std::min(r.Y1, r.Y2));
    const double b = TransformYCoord(CoordSys_Paper, CoordSys_Screen, std::max(r.Y1, r.Y2));
    const Boolean_t firstOne = i == first;
    left = firstOne ? l : std::min(left, l);
    right = firstOne ? rr : std::max(right, rr);
    top = firstOne ? t : std::min(top, t);
    bottom = firstOne ? b : std::max(bottom, b);
  }
  if (right < 0 || bottom < 0 || left > width - 1 || top > height - 1)
    return false;
  left = std::max(left, 0.0);
  top = std::max(top, 0.0);
  right = std::min(right, width - 1.0);
  bottom = std::min(bottom, height - 1.0);
  if (left >= right || top >= bottom)
    return false;
  *X = static_cast<int16_t>(left + 0.499);
  *Y = static_cast<int16_t>(top + 0.499);
  *W = static_cast<int16_t>(right - left + 1.499);
  *H = static_cast<int16_t>(bottom - top + 1.499);
  return true;
}

Boolean_t WriteBitDumpImage(FILE *File, int32_t Format, int32_t Palette, int16_t X, int16_t Y,
                            int16_t W, int16_t H) {
  if (!CanBitDump() || !CheckRasterExportSize(Format, RasterExportSizeOfStyle(W, H)))
    return false;
  if (!BeginScreenCapture(X, Y, static_cast<int16_t>(X + W - 1), static_cast<int16_t>(Y + H - 1)))
    return false;
  InterruptFlag = false;
  const Boolean_t ok = WriteBitDump(File, Format, Palette, CapturedRaster());
  EndScreenCapture();
  // The image writers stop at a failed write without a word.
  if (!ok && std::ferror(File))
    ReportFileWriteError();
  return ok && !InterruptFlag;
}

// Writes the region as an image file. The target is replaced only by a
// complete image; an appended image goes to a copy of the old file first.
Boolean_t BitDump(const char *FileName, Boolean_t Append, int32_t Format, int32_t Palette,
                  int16_t X, int16_t Y, int16_t W, int16_t H) {
  if (!CanBitDump())
    return false;
  // SGI images are not written; a macro that asks for one is told so.
  if (Format == ExportFormat_SGI) {
    ReportError("This export format is not available");
    return false;
  }
  ShowPendingPicture();
  // A size the file cannot state is refused before the old file is touched.
  if (!CheckRasterExportSize(Format, RasterExportSizeOfStyle(W, H)))
    return false;
  const std::string name = FileName ? FileName : "";
  os::ReplacementFile target;
  if (!Append && !CheckPrintFileOverwrite(name))
    return false;
  if (!OpenReplacementChecked(name.c_str(), true, &target))
    return false;
  if (Append) {
    FILE *old = std::fopen(WriteTargetPath(name.c_str()).c_str(), "rb");
    if (old) {
      char buffer[8192];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, old)) > 0)
        std::fwrite(buffer, 1, n, target.Stream());
      std::fclose(old);
    }
  }
  // A failed or interrupted image leaves the old file as it was.
  if (!WriteBitDumpImage(target.Stream(), Format, Palette, X, Y, W, H))
    return false;
  if (!target.Commit()) {
    ReportFileWriteError();
    return false;
  }
  return true;
}

Boolean_t IsDeviceName(const char *Name) {
  static const char *const devices[] = {"CON",   "CON:", "NUL",   "NUL:", "COM1",  "COM1:", "COM2",
                                        "COM2:", "LPT1", "LPT1:", "LPT2", "LPT2:", "PRN",   "PRN:"};
  if (!Name)
    return false;
  for (const char *device : devices)
    if (ustrcmp(Name, device) == 0)
      return true;
  return false;
}

std::vector<std::string> SpoolCommandWords(const std::string &Command,
                                           const std::string &FileName) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty())
      words.push_back(word);
    word.clear();
  };
  for (char c : Command) {
    if (c == ' ' || c == '\t')
      flush();
    else if (c == '@')
      word += FileName;
    else
      word += c;
  }
  flush();
  return words;
}

Boolean_t RunPrintJob() {
  const PaperStyle_s paper = GlobalStyle.Paper;
  const int32_t savedDriver = GlobalStyle.PrintSetup.Driver;
  int32_t driver = savedDriver;
  if (!GlobalStyle.Interface.UseZynarisPrintDrivers)
    driver = PrintDriver_WindowsPrinter;
  // An EPS preview is read from the screen, which shows the page on its
  // own paper: a change waiting for its redraw is drawn before the paper
  // is turned for the job.
  if (driver == PrintDriver_EPS && !BatchModeFlag &&
      GlobalStyle.ExportSetup.EPSPreviewImage.ImageType != EPSPreview_None)
    ShowPendingPicture();
  if (driver == PrintDriver_EPS && !GlobalStyle.Paper.OrientPortrait) {
    if (PaperSizeInfo_s *size = PaperSizeInfoOf(GlobalStyle.Paper, GlobalStyle.Paper.PaperSize))
      std::swap(size->Width, size->Height);
    GlobalStyle.Paper.OrientPortrait = true;
  }
  InterruptFlag = false;
  Boolean_t result = false;
  if (driver == PrintDriver_PS || driver == PrintDriver_EPS)
    result = RunPostScriptJob(driver);
  else if (driver == PrintDriver_HPGL || driver == PrintDriver_HPGL2 ||
           driver == PrintDriver_LaserGraphics)
    result = RunPlotterJob(driver);
  else if (driver == PrintDriver_WindowsPrinter)
    result = RunWindowsPrintJob();
  else if (driver == PrintDriver_WindowsMetafile)
    result = RunMetafileJob();
  else
    ReportError("This print driver is not available");
  PrintFlag = false;
  GlobalStyle.Paper = paper;
  GlobalStyle.PrintSetup.Driver = savedDriver;
  return result;
}

namespace {

// The frames' picture as a bitmap of the screen's resolution, drawn from
// the page as it is now, as the metafile is: the screen may show an older
// picture while a redraw is pending. NULL when it cannot be had or the
// drawing was interrupted.
gdi::HBITMAP DrawFramesBitmap() {
  const MetafileBox_s box = FramesBoundingBox();
  // The far edges round to pixels of their own: the borders drawn there
  // are in the picture.
  const double width = std::round((box.MaxX - box.MinX) * PixelsPerInchX) + 1.0;
  const double height = std::round((box.MaxY - box.MinY) * PixelsPerInchY) + 1.0;
  // The bitmap itself refuses a size the platform cannot hold.
  constexpr double MostPixels = 1e6;
  if (!(width >= 1.0 && height >= 1.0 && width <= MostPixels && height <= MostPixels))
    return {};
  const PaperStyle_s &paper = GlobalStyle.Paper;
  const gdi::COLORREF background =
      paper.IsTransparent ? gdi::RGB(255, 255, 255)
                          : MSWinPrinterColorOfIndex(BasicColorBase + paper.BackgroundColor);
  PrintTransformSave save;
  if (!BeginBitmapDrawing(int32_t(width), int32_t(height), background))
    return {};
  PrintScaleX = PixelsPerInchX;
  PrintOffsetX = -box.MinX * PixelsPerInchX;
  PrintScaleY = PixelsPerInchY;
  PrintOffsetY = -box.MinY * PixelsPerInchY;
  WindowsDeviceDriver driver;
  RedrawWithDriver(&driver, PrintDriver_WindowsPrinter, true);
  const gdi::HBITMAP bitmap = EndBitmapDrawing();
  if (InterruptFlag && bitmap) {
    gdi::DeleteObject(bitmap);
    return {};
  }
  return bitmap;
}

} // namespace

Boolean_t CopyPictureToClipboard() {
  if (FrameStackTop < 0)
    return false;
  InterruptFlag = false;
  // Beside the metafile, the frames as a picture, for other programs (they
  // read pictures, not metafiles).
  const gdi::HBITMAP picture = DrawFramesBitmap();
  if (InterruptFlag || !RecordFramesMetafile(nullptr)) {
    if (picture)
      gdi::DeleteObject(picture);
    return false;
  }
  return CopyMetafileToClipboard(picture);
}

Boolean_t ExportPicture(Boolean_t Append) {
  ExportSetupStyle_s &e = GlobalStyle.ExportSetup;
  if (Append && e.ExportFormat != ExportFormat_RasterMetafile) {
    ReportError("Only allowed to append when export format is Raster Metafile");
    return false;
  }
  if (e.ExportFormat < 0 || e.ExportFormat > ExportFormat_WindowsMetafile)
    return false;
  if (e.ExportFormat >= ExportFormat_HPGL) {
    static constexpr int32_t drivers[] = {
        PrintDriver_HPGL, PrintDriver_HPGL2,         PrintDriver_PS,
        PrintDriver_EPS,  PrintDriver_LaserGraphics, PrintDriver_WindowsMetafile};
    PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
    const PrintSetupStyle_s saved = p;
    const Boolean_t savedUse = GlobalStyle.Interface.UseZynarisPrintDrivers;
    p.PrintFName = e.ExportFName;
    p.Precision = e.Precision;
    p.MakeRoughDraft = e.MakeRoughDraft;
    p.Palette = e.Palette;
    p.SendPrintToFile = true;
    GlobalStyle.Interface.UseZynarisPrintDrivers = true;
    p.Driver = drivers[e.ExportFormat - ExportFormat_HPGL];
    const Boolean_t result = RunPrintJob();
    p = saved;
    GlobalStyle.Interface.UseZynarisPrintDrivers = savedUse;
    return result;
  }
  if (!CanBitDump())
    return false;
  // A factor of 0 (or less) would give an image of no pixels.
  if (!(e.ExportScaleFactor > 0.0)) {
    ReportError("Export scale factor must be greater than zero");
    return false;
  }
  int16_t x, y, w, h;
  if (!GetExportRegion(e.BitDumpRegion, &x, &y, &w, &h)) {
    ReportError("Region selected to process is not completely contained inside of the workarea");
    return false;
  }
  return BitDump(e.ExportFName, Append, e.ExportFormat, e.Palette, x, y, w, h);
}
