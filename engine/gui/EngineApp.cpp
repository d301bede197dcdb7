// The engine application (see EngineApp.h).
#include "engine/gui/EngineApp.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/DataSetActions.h"
#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataLoad.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Help.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/OpeningBanner.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/WorkArea.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/PolylineClip.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/startup/Startup.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/settings/StyleCore.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <dlfcn.h>
#include <forward_list>
#include <new>
#include <utility>

namespace {

constexpr const char *LoadErrorCaption = "Zynaris Load Error";
constexpr unsigned StopIconBox = 0x10;

std::forward_list<PreTranslateCallback_pf> PreTranslateCallbacks;
// The single-document template: document CQZDocument, frame CQZMainWnd and
// the main window's view.
std::unique_ptr<afx::CSingleDocTemplate> DocTemplate;
Boolean_t MacroFailed = false;
Boolean_t DrawingSkipped = false;

using QzMsgBoxProc_pf = int (*)(win::HWND Owner, const char *Text, const char *Caption,
                                unsigned Style);

void ShowLoadError(const char *Text) {
  if (auto proc = reinterpret_cast<QzMsgBoxProc_pf>(dlsym(RTLD_DEFAULT, "QzMsgBoxProc")))
    proc(win::HWND(), Text, LoadErrorCaption, StopIconBox);
  else
    win::MessageBox(win::HWND(), Text, LoadErrorCaption, StopIconBox);
}

// The template makes the document and the main window with its view; the
// window's first activation (posted, so that it runs in the host's loop)
// starts the engine.
Boolean_t CreateMainWindow() {
  afx::AfxSetResourceHandle(RegisterEngineResources());
  DocTemplate = std::make_unique<afx::CSingleDocTemplate>(
      MainMenuResource, [] { return std::make_unique<CQZDocument>(); },
      [] { return std::make_unique<CQZMainWnd>(); }, MakeMainWindowView);
  if (!DocTemplate->OpenDocumentFile(""))
    return false;
  MainWindow = DocTemplate->GetFrame()->GetSafeHwnd();
  // The work area fills the main window's view; the macros of the start
  // draw into it.
  if (win::GetRunMode() != win::RunMode::Batch && DocTemplate->GetFrame()->GetActiveView() &&
      !CreateWorkArea(DocTemplate->GetFrame()->GetActiveView()->GetSafeHwnd()))
    return false;
  // Help goes through the engine's own help requests, not the framework's
  // help file.
  afx::AfxSetHelpFilePath("");
  SetMainWindowEngineStart(StartEngineForHost);
  // The main window's first activation starts the engine here, while the
  // opening banner is still up: the add-ons loaded at the start may take it
  // down themselves, and the load ends by dropping it.
  win::SendMessage(MainWindow, FrameActivationMessage, static_cast<win::WPARAM>(HostShowCommand),
                   0);
  // The host's loop then begins with the framework's idle step (the menus
  // brought up to date), which a message waiting for it makes due.
  if (MainWindow && win::IsWindow(MainWindow))
    win::PostMessage(MainWindow, win::WM_NULL, 0, 0);
  return true;
}

// The start-up actions that end the engine: a batch run quits after its
// macro, with a failure status when the macro or a file the command line
// named failed.
void InstallQuitActions() {
  StartupActions_s actions = InstallStartupActions(StartupActions_s{});
  auto noteFailure = [](Boolean_t Ok) {
    if (!Ok)
      MacroFailed = true;
    return Ok;
  };
  actions.RunMacroFile = [play = actions.RunMacroFile, noteFailure](const char *File) {
    return noteFailure(play(File));
  };
  actions.ReadDataSet = [read = actions.ReadDataSet, noteFailure](const char *Reader,
                                                                  const char *Instructions) {
    return noteFailure(read(Reader, Instructions));
  };
  actions.OpenLayout = [open = actions.OpenLayout, noteFailure](const char *Layout,
                                                                const char *Instructions) {
    return noteFailure(open(Layout, Instructions));
  };
  actions.LoadColorMap = [load = actions.LoadColorMap, noteFailure](const char *File) {
    return noteFailure(load(File));
  };
  actions.ReadStylesheet = [read = actions.ReadStylesheet, noteFailure](const char *File) {
    return noteFailure(read(File));
  };
  actions.Quit = [] { QuitEngine(!MacroFailed); };
  actions.QuitRequested = [] { return QuitPosted; };
  InstallStartupActions(actions);
}

void InstallMainWindowServices() {
  GuiServices_s services = InstallGuiServices(GuiServices_s{});
  services.MainWindow = [] { return MainWindow; };
  services.MainWindowExists = [] { return Boolean_t(MainWindow && win::IsWindow(MainWindow)); };
  services.GraphicsStarted = [] { return GraphicsStarted; };
  services.SetStatusPane = [](int32_t Pane, const char *Text) {
    if (CQZMainWnd *main = GetMainWnd())
      main->SetStatusPaneText(Pane, Text);
  };
  services.WindowOfControl = [](ControlId_t Id) {
    return DlgIdIsValid(Id) ? DlgIdToWindow(Id) : win::HWND();
  };
  services.LaunchInfoDialog = LaunchInfoDialog;
  InstallGuiServices(services);
  // Paint messages are processed once the graphics started and the main
  // window exists.
  GraphicsInterfaceServices_s graphics =
      InstallGraphicsInterfaceServices(GraphicsInterfaceServices_s{});
  graphics.InterfaceUp = [] {
    return Boolean_t(GraphicsStarted && MainWindow && win::IsWindow(MainWindow));
  };
  InstallGraphicsInterfaceServices(graphics);
  StateChangeServices_s changes = InstallStateChangeServices(StateChangeServices_s{});
  changes.EnableDialogsForModalState = [](StateChange_e Code) {
    EnableAllDialogs(Code == StateChange_ModalEnd);
  };
  changes.UpdateMenusForStateChange = [](StateChange_e Code, ArbParam_t CallData) {
    UpdateMenusForStateChange(Code, CallData);
    UpdateSidebarForStateChange(Code);
    if (Code == StateChange_Style)
      UpdateStatusBarVisibility();
  };
  InstallStateChangeServices(changes);
  // A new mouse mode moves the check of the sidebar's tool box.
  MouseModeServices_s mouse = GetMouseModeServices();
  mouse.CheckSidebarToolButton = [](int32_t OldMode, int32_t NewMode) {
    SetSidebarModeButton(OldMode, false);
    SetSidebarModeButton(NewMode, true);
  };
  InstallMouseModeServices(mouse);
}

// What a macro run asks of the framework: DRAWGRAPHICS suspends the
// interface, and the run's end shows the picture again, drawn whole when
// drawing was off meanwhile (a run that stopped on an error before turning
// it back on would leave the picture of before it) or when the paper view
// changed without the page being drawn for it (a paper zoom leaves the
// redraw to its caller).
void InstallMacroRunServices() {
  MacroEngineServices_s services = InstallMacroEngineServices(MacroEngineServices_s{});
  services.SetInterfaceSuspended = [](Boolean_t Suspended) {
    if (Suspended)
      DrawingSkipped = true;
    SetInterfaceSuspended(Suspended);
  };
  services.IsInterfaceSuspended = [] { return InterfaceSuspended; };
  services.BroadcastCompleteReset = [] { BroadcastStateChange(StateChange_CompleteReset, 0); };
  services.RedrawWorkArea = [] {
    if (std::exchange(DrawingSkipped, false) || !PaperViewIsShown())
      RedrawWholeWorkArea();
    else
      RefreshWorkArea();
  };
  InstallMacroEngineServices(services);
}

// An opened layout is drawn at once, as the end of a macro draws it; while
// the interface is suspended (a macro drawing nothing) the redraw waits.
// The main window's title names the layout opened or saved.
void InstallLayoutWindowServices() {
  LayoutServices_s layouts = InstallLayoutServices(LayoutServices_s{});
  layouts.SetMainWindowTitle = [](const char *Title) { win::SetWindowText(MainWindow, Title); };
  layouts.RedrawAllFrames = [] {
    if (InterfaceSuspended || BatchModeFlag)
      SetRedrawPending(true);
    else
      RedrawWholeWorkArea();
  };
  InstallLayoutServices(std::move(layouts));
}

// The banner goes before any message box.
void DropBannerBeforeBoxes() {
  ErrorReportServices_s reports = InstallErrorReportServices(ErrorReportServices_s{});
  reports.ModalBegin = [begin = reports.ModalBegin] {
    DropOpeningBanner();
    if (begin)
      begin();
  };
  InstallErrorReportServices(reports);
}

Boolean_t IsCommitTrigger(const win::MSG &M) {
  switch (M.message) {
  case win::WM_LBUTTONDOWN:
  case win::WM_RBUTTONDOWN:
  case win::WM_MBUTTONDOWN:
  case win::WM_NCLBUTTONDOWN:
  case win::WM_NCLBUTTONDOWN + 3: // right button, non-client
  case win::WM_NCLBUTTONDOWN + 6: // middle button, non-client
    return true;
  case win::WM_SYSKEYDOWN:
    return M.wParam == win::VK_MENU;
  case win::WM_KEYDOWN:
    // Escape cancels: what the field holds is not read, let alone refused.
    return M.wParam == win::VK_TAB || M.wParam == win::VK_RETURN;
  default:
    return false;
  }
}

} // namespace

Boolean_t LoadEngineForHost() {
  auto info = reinterpret_cast<QzInfoProc_pf>(dlsym(RTLD_DEFAULT, "QzInfoProc"));
  if (!info) {
    ShowLoadError("Zynaris library cannot find Zynaris loader for initialization.");
    return false;
  }
  if (info(&HostShowCommand, &HostArgc, &HostArgv) != HostInfoProcResult) {
    ShowLoadError(
        "Zynaris loader's information procedure returned invalid values to the Zynaris library.");
    return false;
  }
  return InitEngineApp();
}

namespace {

// The display's palette: the screen driver tells how many palette entries
// the display offers the engine; none means a display without a palette
// and 236 colours.
void SetupDisplay() {
  if (win::GetRunMode() == win::RunMode::Batch)
    return; // no display: the graphics start takes the batch metrics
  gdi::HDC screen = gdi::CreateCompatibleDC(gdi::HDC());
  const int32_t entries = MSWinPaletteSize(screen);
  gdi::DeleteDC(screen);
  DisplayUsesPalette = entries > 0;
  PaletteSize = entries > 0 ? entries : 236;
}

} // namespace

Boolean_t InitEngineApp() {
  // A failed allocation yields a null pointer that the caller reports.
  std::set_new_handler(nullptr);
  const Boolean_t batch = DecideOpeningBanner(HostArgc, HostArgv) == BannerDecision_e::None;
  if (batch)
    win::SetRunMode(win::RunMode::Batch);
  else if (!win::StartInteractive("zynaris"))
    return false;
  ShowOpeningBanner(HostArgc, HostArgv);
  InstallEngineServices();
  InstallMainWindowServices();
  InstallMacroRunServices();
  InstallLayoutWindowServices();
  DropBannerBeforeBoxes();
  InstallQuitActions();
  RunUpperLayerInstaller();
  // Every table is filled: a stand-in reached from now on outside its mode
  // is an internal error.
  SetServiceTablesComplete(true);
  ClearDialogRegistry();
  SetupDisplay();
  const Boolean_t created = CreateMainWindow();
  DropOpeningBanner();
  return created;
}

namespace {

// The start's window steps, after the graphics started and before the
// command line's files load: the status bar, the title, the window shown
// and its first picture painted from a back buffer of the work area's size.
void ShowMainWindowAtStart() {
  InitSidebarState();
  UpdateStatusBarVisibility();
  win::SetWindowText(MainWindow, "Zynaris");
  AddRememberedLayoutItem(RememberedLayoutFile);
  const CQZMainWnd *main = GetMainWnd();
  if (BatchModeFlag)
    win::ShowWindow(MainWindow, win::SW_SHOWMINNOACTIVE);
  else
    win::ShowWindow(MainWindow, StartupNames.MaximizeWindow ? win::SW_SHOWMAXIMIZED
                                : main                      ? main->FirstShowCommand()
                                                            : HostShowCommand);
  // The banner stays up over the start but no longer above the main window.
  if (OpeningBannerUp())
    win::SetWindowPos(OpeningBanner.Window, win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE);
  UpdateWorkAreaSize();
  ProcessPaintMessages(true);
}

} // namespace

Boolean_t StartEngineForHost() {
  if (!StartEngine(HostArgc, HostArgv, ShowMainWindowAtStart)) {
    QuitEngine(false);
    return false;
  }
  UpdateMenusForStateChange(StateChange_CompleteReset, 0);
  return true;
}

namespace {

int CommitOnLeave(const win::MSG &Message) {
  if (!ActiveEditWindow || EditCommitInProgress || !IsCommitTrigger(Message))
    return 0;
  win::HWND parent = win::GetParent(ActiveEditWindow);
  if (!win::IsWindowVisible(ActiveEditWindow) || !parent)
    return 0;
  const win::LRESULT answer = win::SendMessage(
      parent, EditCommitMessage, static_cast<win::WPARAM>(win::GetDlgCtrlID(ActiveEditWindow)), 0);
  return answer == 1 ? 1 : 0;
}

constexpr win::UINT NonClientMouseMove = 0x00A0; // WM_NCMOUSEMOVE
constexpr uint32_t QuickEditDialogNumber = 142;

// The pointer of a mouse move in screen coordinates: a client move carries
// it in its window's client coordinates, a non-client move on the screen.
win::POINT PointerOnScreen(const win::MSG &Message) {
  const auto bits = static_cast<uintptr_t>(Message.lParam);
  win::POINT at{static_cast<short>(win::LOWORD(bits)), static_cast<short>(win::HIWORD(bits))};
  if (Message.message != NonClientMouseMove)
    win::ClientToScreen(Message.hwnd, &at);
  return at;
}

// The first visible child of Parent whose window holds the screen point;
// Parent itself when none does.
win::HWND VisibleChildAt(win::HWND Parent, win::POINT At) {
  for (win::HWND child = win::GetWindow(Parent, win::GW_CHILD); child;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    win::RECT r{};
    if (win::IsWindowVisible(child) && win::GetWindowRect(child, &r) && At.x >= r.left &&
        At.x < r.right && At.y >= r.top && At.y < r.bottom)
      return child;
  }
  return Parent;
}

// The id of the control under the pointer: over the sidebar or the quick
// edit palette the control beneath it (a disabled one included), and over
// a box of bitmap buttons the button under the pointer as the sub-item.
ControlId_t StatusHelpIdUnderMouse(const win::MSG &Message) {
  win::HWND window = Message.hwnd;
  const win::POINT at = PointerOnScreen(Message);
  const ControlId_t id = WindowToDlgId(window);
  const uint32_t dialog = DialogNumberOfId(id);
  if (id && ControlOfId(id) == 0 &&
      (dialog == SidebarDialogNumber || dialog == QuickEditDialogNumber))
    window = VisibleChildAt(window, at);
  const ControlId_t under = window == Message.hwnd ? id : WindowToDlgId(window);
  const auto *box = dynamic_cast<const CQZBMButtonBox *>(CQZWindow::FromHandle(window));
  if (!box || !under)
    return under;
  win::POINT inBox = at;
  win::ScreenToClient(window, &inBox);
  const int button = box->HitTest(inBox);
  return MakeControlId(DialogNumberOfId(under), static_cast<uint32_t>(button + 1),
                       ControlOfId(under));
}

// The hint of the control under a plain mouse move, unless a menu shows
// its own: the control's id goes to the main window when it changed.
void ShowStatusHelpUnderMouse(const win::MSG &Message) {
  if (MenuStatusHelpActive)
    return;
  const Boolean_t plainMove =
      Message.message == win::WM_MOUSEMOVE &&
      !(Message.wParam & (win::MK_LBUTTON | win::MK_RBUTTON | win::MK_MBUTTON));
  if (!plainMove && Message.message != NonClientMouseMove)
    return;
  const ControlId_t id = StatusHelpIdUnderMouse(Message);
  if (id == CurStatusHelpId)
    return;
  CurStatusHelpId = id;
  if (MainWindow && win::IsWindow(MainWindow))
    win::SendMessage(MainWindow, StatusHelpMessage, 1, id);
}

} // namespace

int FilterHostMessage(int /*Code*/, win::MSG *Message) {
  if (!Message)
    return 0;
  if (CommitOnLeave(*Message))
    return 1;
  ShowStatusHelpUnderMouse(*Message);
  return 0;
}

int PreTranslateHostMessage(win::MSG *Message) {
  for (PreTranslateCallback_pf callback : PreTranslateCallbacks)
    if (callback(Message))
      return 1;
  return 0;
}

Boolean_t AddPreTranslateCallback(PreTranslateCallback_pf Callback) {
  try {
    PreTranslateCallbacks.push_front(Callback);
  } catch (const std::bad_alloc &) {
    return false;
  }
  return true;
}

void FreePreTranslateCallbacks() {
  PreTranslateCallbacks.clear();
  ResetWorkArea();
}

namespace {

// The engine's memory at the end: the macro functions go, and a lock left
// on (an add-on that locked more often than it unlocked) is reported. Then
// what the start set up for the whole run goes too (the host unloads the
// library next, and nothing would free it after): the frame templates, the
// stroke font, the plot's and the contour tracer's scratch arrays, the
// data-set readers and the last load's instructions, the interpreter's
// remembered macro, and the style's strings and directories.
void FreeEngineMemory() {
  FreeMacroFunctions(true);
  if (LockCount > 0) {
    char message[100];
    std::snprintf(message, sizeof message,
                  "Mismatched Lock/Unlocks, LockCount = %d.  Possible Addon Locking problem.\n",
                  static_cast<int>(LockCount));
    ReportError(message);
  }
  ResetFrameTemplates();
  ResetStrokeFonts();
  FreePolylineScratch();
  ResetContourDraw();
  FreeDataSetReaders();
  ResetCurDataSetLoadInstr();
  ResetMacroInterpreter();
  ResetStyleCore();
}

} // namespace

void EngineMopUp() {
  const Boolean_t started = GraphicsStarted;
  GraphicsStarted = false;
  // A recording still running ends with its closing commands.
  if (MacroRecordingActive)
    EndMacroRecording(true);
  FreePreTranslateCallbacks();
  SetInterfaceSuspended(false);
  if (FrameStackTop >= 0)
    DeleteAllFrames();
  if (started)
    CloseGraphics();
  DestroyWorkArea();
  DocTemplate.reset();
  if (MainWindow && win::IsWindow(MainWindow))
    win::DestroyWindow(MainWindow);
  MainWindow = win::HWND();
  // The windows are gone; so are their entries and saved places.
  ClearDialogRegistry();
  FreeEngineMemory();
  // The batch log and the debug log close last, after the last report.
  ResetEngineStartup();
}

int EngineExitCode(int QuitCode) {
  if (QuitCode != 0)
    return QuitCode;
  return MacroFailed || RunErrorReported() ? 1 : 0;
}

void ResetEngineApp() {
  ResetRunErrors();
  SetServiceTablesComplete(false);
  HostArgc = 0;
  HostArgv = nullptr;
  HostShowCommand = win::SW_SHOWNORMAL;
  GraphicsStarted = false;
  QuitPosted = false;
  MainWindow = win::HWND();
  ActiveEditWindow = win::HWND();
  EditCommitInProgress = 0;
  MacroFailed = false;
  DrawingSkipped = false;
  PreTranslateCallbacks.clear();
  ResetWorkArea();
  DocTemplate.reset();
  DestroyOpeningBanner();
  ResetMainWindowState();
  UnregisterEngineWindowClasses();
}
