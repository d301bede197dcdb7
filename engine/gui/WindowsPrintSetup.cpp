// The system's print set-up (see Updaters.h): the dialog runs on the
// engine's printer record, and the printer's paper is mapped onto the
// engine's paper sizes.
#include "engine/gui/Updaters.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/graphics/WindowsPrint.h"
#include "engine/gui/StateChange.h"
#include "engine/settings/StyleCore.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::shared_ptr<win::DEVMODE> DevMode;
std::shared_ptr<win::DEVNAMES> DevNames;

} // namespace

namespace {

constexpr size_t MaxPrinterName = 100;
constexpr size_t MaxNotedPrinterName = 79;
constexpr double TenthsMillimetreToInches = 0.003937007874015748;

int32_t EngineSizeInTenths(double Inches) {
  return static_cast<int32_t>(Inches * 254.0 + 0.499);
}

// The chosen paper's size in tenths of a millimetre from the driver's list;
// FALSE when the driver does not list it.
bool DriverPaperSize(const win::DEVMODE &Mode, const win::DEVNAMES &Names, int32_t *Width,
                     int32_t *Height) {
  int count = print::DeviceCapabilities(Names.Device.c_str(), Names.Output.c_str(),
                                        print::DC_PAPERS, nullptr, &Mode);
  if (count <= 0)
    return false;
  std::vector<win::WORD> papers(static_cast<size_t>(count));
  std::vector<win::POINT> sizes(static_cast<size_t>(count));
  print::DeviceCapabilities(Names.Device.c_str(), Names.Output.c_str(), print::DC_PAPERS,
                            papers.data(), &Mode);
  print::DeviceCapabilities(Names.Device.c_str(), Names.Output.c_str(), print::DC_PAPERSIZE,
                            sizes.data(), &Mode);
  for (int i = 0; i < count; i++)
    if (papers[static_cast<size_t>(i)] == static_cast<win::WORD>(Mode.dmPaperSize)) {
      *Width = sizes[static_cast<size_t>(i)].x;
      *Height = sizes[static_cast<size_t>(i)].y;
      return true;
    }
  return false;
}

// The printer's physical page in tenths of a millimetre; FALSE when no
// printer context can be made.
bool PhysicalPaperSize(const win::DEVMODE &Mode, const win::DEVNAMES &Names, int32_t *Width,
                       int32_t *Height) {
  win::HDC ic =
      print::CreateIC(Names.Driver.c_str(), Names.Device.c_str(), Names.Output.c_str(), &Mode);
  if (!ic)
    return false;
  int dpiX = gdi::GetDeviceCaps(ic, gdi::LOGPIXELSX);
  int dpiY = gdi::GetDeviceCaps(ic, gdi::LOGPIXELSY);
  int w = gdi::GetDeviceCaps(ic, gdi::PHYSICALWIDTH);
  int h = gdi::GetDeviceCaps(ic, gdi::PHYSICALHEIGHT);
  gdi::DeleteDC(ic);
  if (dpiX <= 0 || dpiY <= 0)
    return false;
  *Width = w * 254 / dpiX;
  *Height = h * 254 / dpiY;
  if (Mode.dmOrientation == print::DMORIENT_LANDSCAPE)
    std::swap(*Width, *Height);
  return true;
}

} // namespace

Boolean_t ApplyPrinterPaper(const win::DEVMODE &Mode, const win::DEVNAMES &Names) {
  PaperStyle_s &paper = GlobalStyle.Paper;
  bool changed = false;
  Boolean_t portrait = Mode.dmOrientation == print::DMORIENT_PORTRAIT;
  if (paper.OrientPortrait != portrait) {
    paper.OrientPortrait = portrait;
    changed = true;
  }
  int32_t width = 0, height = 0;
  if (!DriverPaperSize(Mode, Names, &width, &height) &&
      !PhysicalPaperSize(Mode, Names, &width, &height)) {
    // Without the paper's size the engine keeps the paper it has.
    ReportError("Cannot find selected paper size in print driver.");
    return changed;
  }
  int32_t size = MatchEnginePaperSize(width, height);
  if (size < 0) {
    PaperSizeInfo_s *custom = PaperSizeInfoOf(paper, Paper_Custom2);
    custom->Width = width * TenthsMillimetreToInches;
    custom->Height = height * TenthsMillimetreToInches;
    size = Paper_Custom2;
    changed = true;
  }
  if (paper.PaperSize != size) {
    paper.PaperSize = size;
    changed = true;
  }
  return changed;
}

namespace {

std::string DeviceName(const win::DEVNAMES *Names) {
  return Names ? Names->Device.substr(0, MaxNotedPrinterName) : std::string();
}

} // namespace

int32_t MatchEnginePaperSize(int32_t Width, int32_t Height) {
  static const int32_t Order[NumPaperSizes] = {Paper_Letter, Paper_Double,  Paper_A4,
                                               Paper_A3,     Paper_Custom1, Paper_Custom2};
  for (int32_t size : Order) {
    const PaperSizeInfo_s *info = PaperSizeInfoOf(GlobalStyle.Paper, size);
    if (info && std::abs(EngineSizeInTenths(info->Width) - Width) <= 1 &&
        std::abs(EngineSizeInTenths(info->Height) - Height) <= 1)
      return size;
  }
  return -1;
}

Boolean_t IsPrintToFile() {
  return !DevNames || DevNames->Output.compare(0, 5, "FILE:") == 0;
}

std::string GetWindowsPrinterName() {
  if (!DevNames)
    return "Windows Print Driver";
  return (DevNames->Device + " on " + DevNames->Output).substr(0, MaxPrinterName);
}

unsigned RunWindowsPrintSetup(ControlId_t Parent) {
  // The engine's printer record, with the page's own paper and orientation
  // written into it: the dialog starts from the page as it is.
  const win::PRINTDLG *record = InitWindowsPrinter(true, ControlWindow(Parent), true);
  if (!record)
    return 0;
  win::PRINTDLG request = *record;
  request.Flags |= win::PD_PRINTSETUP;
  std::string before = DeviceName(request.hDevNames.get());
  if (!win::PrintDlg(&request))
    return win::PrintDlgExtendedError();
  DevMode = request.hDevMode;
  DevNames = request.hDevNames;
  if (!DevMode || !DevNames)
    return 0;
  // The print jobs use the printer chosen here.
  KeepWindowsPrinter(DevMode, DevNames);
  win::DEVMODE mode = *DevMode;
  Boolean_t wasSuspended = InterfaceSuspended;
  SetInterfaceSuspended(true);
  bool changed = ApplyPrinterPaper(mode, *DevNames);
  if (changed)
    GetUpdaterServices().PaperChanged();
  SetInterfaceSuspended(wasSuspended);
  if (MacroRecordingActive && DeviceName(DevNames.get()) != before)
    ReportWarning("Zynaris does not record printer selection changes for the Windows print "
                  "driver.");
  return 0;
}

const std::shared_ptr<win::DEVMODE> &PrintSetupDevMode() {
  return DevMode;
}

const std::shared_ptr<win::DEVNAMES> &PrintSetupDevNames() {
  return DevNames;
}

void ResetWindowsPrintSetup() {
  DevMode.reset();
  DevNames.reset();
}
