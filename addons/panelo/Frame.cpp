// The library's frame: start and exit, the module settings and unit
// conversion, the id table of dialogs and controls, the checks with their
// reports, engine strings, and the engine's add-on entry points.
#include "addons/panelo/Panelo.h"
#include "engine/addonapi/ZynAddOn.h"
#include "platform/afx/Dialog.h"
#include "platform/gdi/Gdi.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace panelo {

namespace {
namespace frame {

// K decides how Object is cast back: a Dialog entry is read as PNDialog, every other kind as
// PNCtrl. A void pointer carries no type, so it must go in as exactly that pointer type.
struct Entry {
  Kind K;
  void *Object;
};

struct State {
  Settings Values;
  bool Started = false;
  win::HINSTANCE Resources;
  // Entry i is id i + 1; a destroyed object leaves its entry empty.
  std::vector<Entry> Ids;
  std::vector<std::unique_ptr<PNDialog>> Dialogs;
  std::list<PNDialog *> ModalUp;
};

// Made at the first call, never by a static constructor.
State &TheState() {
  // The state is never deleted, so no destructor runs on it at process exit;
  // ExitGuiBuilderInstance is what empties the tables.
  static State *state = new State;
  return *state;
}

win::ResourceTable BuilderResources() {
  win::DialogTemplate empty;
  empty.Style = win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU |
                win::DS_MODALFRAME | win::DS_SETFONT;
  empty.Cx = 341;
  empty.Cy = 223;
  empty.FontFace = "MS Sans Serif";
  empty.PointSize = 8;
  win::ResourceTable table;
  table.Dialogs[DialogTemplateId] = empty;
  return table;
}

std::string Format(const char *Pattern, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *Pattern, ...) {
  // Reports longer than 1024 characters are cut; vsnprintf still terminates them.
  char text[1025];
  va_list args;
  va_start(args, Pattern);
  std::vsnprintf(text, sizeof text, Pattern, args);
  va_end(args);
  return text;
}

int32_t NonNegative(int32_t V) {
  return V < 0 ? 0 : V;
}

} // namespace frame
} // namespace

Settings &Module() {
  return frame::TheState().Values;
}

std::vector<std::unique_ptr<PNDialog>> &DialogTable() {
  return frame::TheState().Dialogs;
}

std::list<PNDialog *> &ModalUp() {
  return frame::TheState().ModalUp;
}

// With the default settings 1000 units give 1000 * 0.01 * 16 * 0.42 = 67.2, rounded to 67; the
// correction of -12 percent is -804 / 100 = -8, so the result is 59. Integer division drops the
// fraction, so small sizes may get no correction: 100 units give 7 and stay 7.
int32_t HorzUnitsToPixels(int32_t Units) {
  const Settings &s = Module();
  int32_t p = frame::NonNegative(
      int32_t(double(Units) * 0.01 * s.DpiRatio * s.BaseFontSize * 0.42 + 0.499));
  return frame::NonNegative(p + (p * s.WidthCorrection) / 100);
}

// Unlike the horizontal conversion this ignores DpiRatio. With the defaults 100 units give 16
// pixels, and -15 percent takes off 2, leaving 14.
int32_t VertUnitsToPixels(int32_t Units) {
  const Settings &s = Module();
  int32_t p = frame::NonNegative(int32_t(double(Units) * 0.01 * s.BaseFontSize + 0.499));
  return frame::NonNegative(p + (p * s.HeightCorrection) / 100);
}

// The caller's handle is saved before anything else runs. The start must come before the switch,
// because it is what fills Resources.
ModuleScope::ModuleScope() : m_saved(afx::AfxGetResourceHandle()) {
  InitGuiBuilderInstance();
  afx::AfxSetResourceHandle(frame::TheState().Resources);
}

ModuleScope::~ModuleScope() {
  afx::AfxSetResourceHandle(m_saved);
}

EngineLock::EngineLock() {
  ZynUtilLockOn();
}

EngineLock::~EngineLock() {
  ZynUtilLockOff();
}

win::HINSTANCE ResourceModule() {
  return frame::TheState().Resources;
}

void InitGuiBuilderInstance() {
  frame::State &state = frame::TheState();
  if (state.Started)
    return;
  // Set before the work below, so a call that comes back in through a ModuleScope during the start
  // returns at once instead of registering the hooks twice.
  state.Started = true;
  state.Resources = win::RegisterResources("panelo", frame::BuilderResources());
  EngineLock lock;
  Settings &s = state.Values;
  intptr_t editWindow = 0, commitFlag = 0, commitMessage = 0;
  // Unless all three values are delivered, the settings keep their defaults: both pointers stay
  // null and CommitMessage stays 1075.
  if (LibZynEdtCtlInfo(3, &editWindow, &commitFlag, &commitMessage) == 3) {
    s.ActiveEditWindowRef = reinterpret_cast<win::HWND *>(editWindow);
    s.SuppressCommitRef = reinterpret_cast<uint8_t *>(commitFlag);
    s.CommitMessage = uint32_t(commitMessage);
  }
  ZynUtilStateChangeAddCallback(GuiStateChangeCallback);
  // The engine calls this outside any export, so it needs its own ModuleScope. The cast relies on
  // the engine's message having the layout of win::MSG.
  ZynUtilInterfaceWinAddPreMsgFn([](ZynMessage_t *Message) -> ZynBoolean_t {
    ModuleScope scope;
    return GuiPreTranslate(*reinterpret_cast<win::MSG *>(Message)) ? 1 : 0;
  });
  const int width = win::GetSystemMetrics(win::SM_CXSCREEN);
  const int height = win::GetSystemMetrics(win::SM_CYSCREEN);
  // A memory context has the screen's metrics; the screen itself has no
  // device context of its own here.
  gdi::HDC dc = gdi::CreateCompatibleDC(gdi::HDC());
  const int dpi = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY);
  gdi::DeleteDC(dc);
  s.DialogFontPointSize = 9;
  s.WidthCorrection = -12;
  // Scales the correction with the screen's shape: 1024 x 768 gives -16, 1920 x 1080 gives -21.
  // The height test guards the division.
  s.HeightCorrection = height > 0 ? (-12 * width) / height : -12;
  // Points to pixels at 72 points an inch: 96 dpi gives 96 * 9 / 72 = 12. The 9 repeats
  // DialogFontPointSize, so change both together.
  s.FontPixelHeight = dpi * 9 / 72;
}

void ExitGuiBuilderInstance() {
  frame::State &state = frame::TheState();
  if (!state.Started)
    return;
  // Windows go first, while their dialog objects still exist to handle the messages that
  // destruction sends.
  for (auto &dialog : state.Dialogs)
    if (dialog->IsUp())
      win::DestroyWindow(dialog->Window);
  // ModalUp holds bare pointers to objects that Dialogs owns, so it is emptied before they are
  // freed.
  state.ModalUp.clear();
  state.Dialogs.clear();
  state.Ids.clear();
}

void ShowError(const std::string &Text) {
  EngineLock lock;
  ZynUtilDialogErrMsg(Text.c_str());
}

void AssertionFailure(const char *Assertion, const char *Problem, const char *Utility) {
  ShowError(frame::Format("GUI Assertion Failure:\n\nAssertion: %s\nProblem: %s\nUtility: %s\n",
                          Assertion, Problem, Utility));
  std::abort();
}

// The first object gets id 1, which keeps 0 free as an invalid id. The table does not own Object.
int32_t RegisterObject(Kind K, void *Object) {
  auto &ids = frame::TheState().Ids;
  ids.push_back({K, Object});
  return int32_t(ids.size());
}

namespace {
namespace frame {

const Entry *Lookup(int32_t Id) {
  const auto &ids = TheState().Ids;
  // The sign test comes first, since a negative id would turn into a huge size_t. The pointer
  // returned points into the vector and holds only until the next RegisterObject, which may move
  // the entries.
  if (Id <= 0 || size_t(Id) > ids.size() || !ids[size_t(Id) - 1].Object)
    return nullptr;
  return &ids[size_t(Id) - 1];
}

// Unlike AssertionFailure this can return to its caller, so GUICheckObject still has to hand back
// a null pointer.
void AskToQuit(const std::string &Text) {
  EngineLock lock;
  ZynUtilDialogErrMsg(Text.c_str());
  ZynUtilQuit();
}

} // namespace frame
} // namespace

PNDialog *GUIValidateDialogId(int32_t Id, const char *Name) {
  const frame::Entry *entry = frame::Lookup(Id);
  if (entry && entry->K == Kind::Dialog)
    return static_cast<PNDialog *>(entry->Object);
  // A null Name makes this a quiet probe: the caller gets a null pointer, with no report and no
  // abort.
  if (!Name)
    return nullptr;
  if (Id == BADDIALOGID)
    ShowError(frame::Format("*** GUI Build API Error ***\nFunction GUI_%s() expected a valid "
                            "dialog id but was called with BADDIALOGID",
                            Name));
  else
    ShowError(frame::Format("*** GUI Builder API Error ***\nFunction %s() expected a valid "
                            "dialog id, but id %d is not valid.",
                            Name, int(Id)));
  std::abort();
}

bool KindIsA(Kind Actual, Kind Expected) {
  if (Actual == Expected)
    return true;
  // Tested ahead of the switch so that any kind except Dialog passes as Control, abstract List
  // included. The relation runs one way: a SingleSelectionList passes as List, but a List does not
  // pass as SingleSelectionList.
  if (Expected == Kind::Control)
    return Actual != Kind::Dialog;
  switch (Expected) {
  case Kind::List:
    return Actual == Kind::SingleSelectionList || Actual == Kind::MultiSelectionList;
  case Kind::Frame:
    return Actual == Kind::HorizontalSeparator || Actual == Kind::VerticalSeparator;
  default:
    return false;
  }
}

const char *KindDisplayName(Kind K) {
  switch (K) {
  case Kind::Dialog:
    return "Dialog";
  case Kind::Label:
    return "Label";
  case Kind::Button:
    return "Button";
  case Kind::Toggle:
    return "Toggle";
  case Kind::RadioBox:
    return "Radio Box";
  case Kind::Frame:
    return "Frame";
  case Kind::HorizontalSeparator:
    return "Horizontal Separator";
  case Kind::VerticalSeparator:
    return "Vertical Separator";
  case Kind::OptionMenu:
    return "Option Menu";
  case Kind::SingleSelectionList:
    return "Single Selection List";
  case Kind::MultiSelectionList:
    return "Multi Selection List";
  case Kind::Scale:
    return "Scale";
  case Kind::Text:
    return "Text";
  case Kind::TextField:
    return "Text Field";
  case Kind::List:
    return "List";
  case Kind::Control:
    return "Ctrl";
  }
  // Reached only by a value outside the enumerators. With no default case above, compilers can
  // warn when a new kind lacks a name.
  return "";
}

PNCtrl *GUICheckObject(int32_t Id, const char *Name, Kind Expected) {
  const frame::Entry *entry = frame::Lookup(Id);
  // Dialogs share the id table with controls, so a dialog's id is found here but counts as an
  // invalid object, not as a wrong type.
  if (!entry || entry->K == Kind::Dialog) {
    frame::AskToQuit(frame::Format("*** GUI Builder API Error: Invalid object ***\nFunction "
                                   "GUI_%s() was called with an invalid object parameter (0x%X).",
                                   Name, unsigned(Id)));
    return nullptr;
  }
  // CheckedControl downcasts the result without a further test, so this check is what makes its
  // cast valid.
  if (!KindIsA(entry->K, Expected)) {
    frame::AskToQuit(frame::Format(
        "*** GUI Builder API Error: Invalid parameter ***\nFunction GUI_%s() expected a "
        "parameter of type \"%s\", but was called with a parameter of type \"%s\".",
        Name, KindDisplayName(Expected), KindDisplayName(entry->K)));
    return nullptr;
  }
  return static_cast<PNCtrl *>(entry->Object);
}

char *EngineString(const std::string &Text, const char *DebugInfo) {
  EngineLock lock;
  char *s = ZynUtilStringAlloc(int32_t(Text.size()), DebugInfo);
  // The copy includes the terminator, one byte more than the length requested, so the allocator
  // has to reserve room for it. A failed allocation is passed on as null.
  if (s)
    std::memcpy(s, Text.c_str(), Text.size() + 1);
  return s;
}

} // namespace panelo

extern "C" __attribute__((visibility("default"))) void InitZynAddOn(void) {
  // The scope's constructor runs the start, which takes and releases the engine lock itself before
  // the next line takes it again.
  panelo::ModuleScope scope;
  panelo::EngineLock lock;
  ZynUtilAddOnRegisterInfo("GUI Builder API for Windows", "1.2 (7.5-1-0) Mar  9 1999",
                           "Zynaris add-on team");
}

extern "C" __attribute__((visibility("default"))) void AddOnInitInstance(void) {
  // Constructing the scope is the whole job: it runs the start if nothing has done so yet.
  panelo::ModuleScope scope;
}

extern "C" __attribute__((visibility("default"))) void AddOnExitInstance(void) {
  panelo::ModuleScope scope;
  panelo::ExitGuiBuilderInstance();
}

// Takes neither scope nor lock, so asking for the version does not trigger the start.
extern "C" __attribute__((visibility("default"))) int32_t GUI_GetVersion(void) {
  return panelo::InterfaceVersion;
}
