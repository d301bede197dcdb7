// Message boxes through the host or the platform, and the hooks that tie
// the base library's reporting and the graphics layer to the framework.
#include "engine/gui/GuiErrorReport.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace {

// The host's optional replacement for message boxes.
using QzMsgBoxProc_pf = int (*)(win::HWND Owner, const char *Text, const char *Caption,
                                unsigned Style);

constexpr unsigned BoxStyles[] = {0x10, 0x30, 0x40, 0x21, 0x24};
constexpr int IdOk = 1, IdYes = 6;

win::HWND BoxOwner() {
  win::HWND main = Gui().MainWindow();
  return main && win::IsWindow(main) && win::IsWindowVisible(main) ? main : win::HWND();
}

Boolean_t ShowBoxThroughHost(const char *Text, const char *Caption, MessageBoxType_e Kind) {
  unsigned style = BoxStyles[Kind];
  win::HWND owner = BoxOwner();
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
  report.ModalBegin = [] {
    LockOn();
    BroadcastStateChange(StateChange_ModalBegin, 0);
  };
  report.ModalEnd = [] {
    BroadcastStateChange(StateChange_ModalEnd, 0);
    LockOff();
  };
  report.AfterReport = [] { ProcessPaintMessages(true); };
  InstallErrorReportServices(report);
  SetMessageBoxHandler(ShowBoxThroughHost);

  GraphicsInterfaceServices_s graphics;
  graphics.InterfaceSuspended = [] { return InterfaceSuspended; };
  graphics.Interrupted = [] { return InterruptFlag; };
  InstallGraphicsInterfaceServices(graphics);
}

Boolean_t AskAreYouSure(const char *Text) {
  std::string question = std::string("Are you sure you want to ") + (Text ? Text : "");
  return ShowMessageBox(question.c_str(), MessageBox_OkCancelQuestion);
}

void FormatRangeError(const InputSpec &Spec, char *Buffer, size_t BufferSize) {
  char range[100];
  if (Spec.Kind >= 0 && Spec.Kind <= 2)
    std::snprintf(range, sizeof range, "%ld to %ld", static_cast<long>(std::trunc(Spec.Min)),
                  static_cast<long>(std::trunc(Spec.Max)));
  else
    std::snprintf(range, sizeof range, "%G to %G", Spec.Min * Spec.Scale, Spec.Max * Spec.Scale);
  std::snprintf(Buffer, BufferSize, "Value Out of Range.  Value must be within the range:  %s",
                range);
}

void ReportRangeError(const InputSpec &Spec) {
  char message[120];
  FormatRangeError(Spec, message, sizeof message);
  ReportError(message);
}
