// Message boxes through the host or the platform, with what the framework
// does around a box (the lock, the banner, buffered drawing, the modal
// state and the box's owner), and the hooks that tie the base library's
// reporting and the graphics layer to the framework.
#include "engine/gui/GuiErrorReport.h"

#include "engine/action/LayoutActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/OpeningBanner.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/WorkArea.h"
#include "engine/macro/CommandExecution.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace {

// The host's optional replacement for message boxes.
using QzMsgBoxProc_pf = int (*)(win::HWND Owner, const char *Text, const char *Caption,
                                unsigned Style);

constexpr unsigned BoxStyles[] = {0x10, 0x30, 0x40, 0x21, 0x24};
constexpr int IdOk = 1, IdYes = 6;

// What a box changed around itself, undone when it goes.
struct BoxState_s {
  win::HWND Owner;
  Boolean_t RestartBufferedDrawing = false;
};
BoxState_s Box;

Boolean_t IsVisibleWindow(win::HWND Window) {
  return Window && win::IsWindow(Window) && win::IsWindowVisible(Window);
}

// The main window's last active pop-up while it is up (a dialog the box
// belongs in front of), else the main window; none when that is not a
// visible window.
win::HWND ChooseBoxOwner() {
  win::HWND main = Gui().MainWindow();
  win::HWND owner = main;
  if (main && win::IsWindow(main))
    if (win::HWND popup = win::GetLastActivePopup(main); IsVisibleWindow(popup))
      owner = popup;
  return IsVisibleWindow(owner) ? owner : win::HWND();
}

// The engine window behind Window when it keeps a nesting count of its
// disabling: the main window, a dialog, a file dialog or a sheet.
RegisteredWindow_c *NestedWindowOf(win::HWND Window) {
  for (RegisteredWindow_c *entry : DialogRegistry.Window)
    if (entry && entry->Window() == Window && entry->Kind() != RegisteredKind_e::Page)
      return entry;
  return nullptr;
}

// The modal-state broadcast has disabled the engine's windows; the owner
// comes back one level so that it can own the box.
void ReenableBoxOwner() {
  if (!Box.Owner)
    return;
  if (RegisteredWindow_c *nested = NestedWindowOf(Box.Owner))
    nested->EnableWindowNested(true);
  else
    win::EnableWindow(Box.Owner, true);
}

void DisableBoxOwnerAgain() {
  if (!Box.Owner || !win::IsWindow(Box.Owner))
    return;
  if (RegisteredWindow_c *nested = NestedWindowOf(Box.Owner))
    nested->EnableWindowNested(false);
}

void BeginBox() {
  LockOn();
  DropOpeningBanner();
  Box = BoxState_s();
  if (BufferedDrawing) {
    EndBufferedDrawing();
    Box.RestartBufferedDrawing = true;
  }
  BroadcastStateChange(StateChange_ModalBegin, 0);
  Box.Owner = ChooseBoxOwner();
  ReenableBoxOwner();
}

void EndBox() {
  DisableBoxOwnerAgain();
  BroadcastStateChange(StateChange_ModalEnd, 0);
  if (Box.RestartBufferedDrawing)
    BeginBufferedDrawing();
  Box = BoxState_s();
  LockOff();
}

Boolean_t ShowBoxThroughHost(const char *Text, const char *Caption, MessageBoxType_e Kind) {
  unsigned style = BoxStyles[Kind];
  win::HWND owner = Box.Owner;
  int result;
  // Looked up on every call: the host may be replaced by a test host.
  if (auto proc = reinterpret_cast<QzMsgBoxProc_pf>(dlsym(RTLD_DEFAULT, "QzMsgBoxProc")))
    result = proc(owner, Text, Caption, style);
  else
    result = win::MessageBox(owner, Text, Caption, style);
  return result == IdOk || result == IdYes;
}

} // namespace

void InstallGuiErrorReporting() {
  ErrorReportServices_s report;
  report.ModalBegin = BeginBox;
  report.ModalEnd = EndBox;
  report.AfterReport = [] { ProcessPaintMessages(true); };
  report.StyleCommandRunning = [] { return ExecutingMacroCommand; };
  InstallErrorReportServices(report);
  SetMessageBoxHandler(ShowBoxThroughHost);

  GraphicsInterfaceServices_s graphics;
  graphics.InterfaceSuspended = [] { return InterfaceSuspended; };
  graphics.Interrupted = [] { return InterruptFlag; };
  InstallGraphicsInterfaceServices(graphics);
}

namespace {
std::string AreYouSure(const char *Text) {
  return std::string("Are you sure you want to ") + (Text ? Text : "");
}
} // namespace

Boolean_t AskAreYouSure(const char *Text) {
  return ShowMessageBox(AreYouSure(Text).c_str(), MessageBox_OkCancelQuestion);
}

std::string WithModifiedDataWarning(const std::string &Question) {
  if (!AnyDataSetRequiresSaving())
    return Question;
  return "One or more datasets have been modified.\n\n" + Question;
}

Boolean_t AskAreYouSureDroppingData(const char *Text) {
  return ShowMessageBox(WithModifiedDataWarning(AreYouSure(Text)).c_str(),
                        MessageBox_OkCancelQuestion);
}

void ReportRangeError(const InputSpec &Spec) {
  ReportError(FormatRangeError(Spec).c_str());
}
