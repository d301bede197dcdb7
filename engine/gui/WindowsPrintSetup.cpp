// The system's print set-up (see Updaters.h): the dialog runs on the
// engine's printer record with the engine's template and hook, and the
// printer's paper is mapped onto the engine's paper sizes.
#include "engine/gui/Updaters.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/graphics/WindowsPrint.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/FrameworkTemplates.h"
#include "engine/gui/Help.h"
#include "engine/gui/PrintSetupWindow.h"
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

namespace {

constexpr int32_t ColorToMonoDialogNumber = 130;
constexpr int32_t PrintSetupHelpTopic = 1115;

// The dialog's working copy of WINPRINTERSMAPCOLORTOMONO, stored on OK.
Boolean_t WorkingMapColorToMono = false;

// The set-up dialog as the parent of the dialog it opens.
class PrintSetupParent : public RegisteredWindow_c {
public:
  win::HWND Window() const override { return PrintSetupDialogWindow; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Dialog; }
};

void ShowColorToMonoChoice(win::HWND Dialog) {
  win::CheckDlgButton(Dialog, PrintSetupMonoCheck,
                      WorkingMapColorToMono ? win::BST_CHECKED : win::BST_UNCHECKED);
  win::EnableWindow(win::GetDlgItem(Dialog, PrintSetupMonoButton), WorkingMapColorToMono);
}

void EnablePrinterList(win::HWND Dialog) {
  win::EnableWindow(win::GetDlgItem(Dialog, win::IDC_SETUP_PRINTER),
                    win::IsDlgButtonChecked(Dialog, win::IDC_SETUP_SPECIFIC) == win::BST_CHECKED);
}

// "Color to Mono...": the grey mappings, modal over the set-up dialog.
void RunColorToMonoDialog() {
  DialogLauncher_pf launch = FindDialogLauncher(ColorToMonoDialogNumber);
  if (!launch)
    return;
  PrintSetupParent parent;
  LockOn();
  launch(&parent, DialogMode_Modal);
  LockOff();
}

// TRUE when the command is the hook's alone; OK goes on to the dialog.
bool PrintSetupCommand(win::HWND Dialog, int Id, win::UINT Code) {
  switch (Id) {
  case win::IDOK:
    GlobalStyle.PrintSetup.WinPrintersMapColorToMono = WorkingMapColorToMono;
    return false;
  case win::IDC_PRINT_HELP:
  case win::ID_HELP:
    ShowHelpTopic(PrintSetupHelpTopic);
    return true;
  case win::IDC_SETUP_DEFAULT:
  case win::IDC_SETUP_SPECIFIC:
    if (Code == win::BN_CLICKED)
      EnablePrinterList(Dialog);
    return true;
  case PrintSetupMonoButton:
    if (Code == win::BN_CLICKED)
      RunColorToMonoDialog();
    return true;
  case PrintSetupMonoCheck:
    if (Code == win::BN_CLICKED) {
      WorkingMapColorToMono =
          win::IsDlgButtonChecked(Dialog, PrintSetupMonoCheck) == win::BST_CHECKED;
      ShowColorToMonoChoice(Dialog);
    }
    return true;
  default:
    return false;
  }
}

} // namespace

// The dialog is modal like every engine dialog: the main window and the
// engine's dialogs are disabled while it is up (state changes 13 and 14),
// and a box or dialog in front of it holds it disabled until its own end.
intptr_t PrintSetupHook(win::HWND Dialog, win::UINT Message, win::WPARAM WParam, win::LPARAM) {
  switch (Message) {
  case win::WM_INITDIALOG:
    PrintSetupDialogWindow = Dialog;
    WorkingMapColorToMono = GlobalStyle.PrintSetup.WinPrintersMapColorToMono;
    ShowColorToMonoChoice(Dialog);
    EnablePrinterList(Dialog);
    BroadcastStateChange(StateChange_ModalBegin, 0);
    ResetPrintSetupDialogNesting();
    return 1;
  case win::WM_ENABLE:
    if (WParam && PrintSetupDialogHeldDisabled()) {
      win::EnableWindow(Dialog, false);
      return 1;
    }
    return 0;
  case win::WM_DESTROY:
    BroadcastStateChange(StateChange_ModalEnd, 0);
    PrintSetupDialogWindow = win::HWND();
    return 0;
  case win::WM_COMMAND:
    return PrintSetupCommand(Dialog, win::LOWORD(WParam), win::HIWORD(WParam)) ? 1 : 0;
  default:
    return 0;
  }
}

unsigned RunWindowsPrintSetup(ControlId_t Parent) {
  // The engine's printer record, with the page's own paper and orientation
  // written into it: the dialog starts from the page as it is.
  const win::PRINTDLG *record = InitWindowsPrinter(true, ControlWindow(Parent), true);
  if (!record)
    return 0;
  win::PRINTDLG request = *record;
  request.Flags |= win::PD_PRINTSETUP | win::PD_ENABLESETUPTEMPLATE | win::PD_ENABLESETUPHOOK;
  request.hInstance = EngineResourceModule();
  request.nSetupTemplateId = PrintSetupTemplateId;
  request.lpfnSetupHook = PrintSetupHook;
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
