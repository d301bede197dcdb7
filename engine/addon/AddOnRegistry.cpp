// The add-on list, the callback lists, loading and unloading.
#include "engine/addon/AddOnRegistry.h"
#include "engine/base/ServiceCensus.h"

#include "engine/addon/ActiveXObject.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/addon/AddOnReports.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Paths.h"
#include "engine/base/RefRegistry.h"
#include "engine/base/TextScan.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/StatusLine.h"
#include "engine/macro/MacroError.h"
#include "engine/settings/StyleCore.h"
#include "platform/com/ComRuntime.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

Boolean_t AddOnBeingInitialized = false;

namespace {

AddOn_s *AddOnHead = nullptr;

struct MacroCommandEntry_s {
  std::string AddOnId;
  AddOnMacroCommandCallback_pf Callback;
};

std::vector<AddOnStateChangeCallback_pf> StateChangeCallbacks;
std::vector<AddOnQuitQueryCallback_pf> QuitQueryCallbacks;
std::vector<MacroCommandEntry_s> MacroCommandCallbacks;
void (*ErrorMessageRelease)(char *) = nullptr;

bool EndsWithNoCase(const std::string &Text, const char *Suffix) {
  const size_t n = std::strlen(Suffix);
  return Text.size() >= n && ustrcmp(Text.c_str() + Text.size() - n, Suffix) == 0;
}

// The name without a trailing ".dll": lists written for other systems name
// their add-ons that way.
std::string WithoutDllSuffix(const char *LibName) {
  std::string name = LibName ? LibName : "";
  if (EndsWithNoCase(name, ".dll"))
    name.resize(name.size() - 4);
  return name;
}

// The module file name for Name: ".so" added unless it is there already.
std::string WithSoSuffix(const std::string &Name) {
  return EndsWithNoCase(Name, ".so") ? Name : Name + ".so";
}

bool HasSeparator(const std::string &Name) {
  return Name.find_first_of("/\\:") != std::string::npos;
}

// The folder libzyn.so was loaded from (this code is linked into it).
std::string EngineLibraryFolder() {
  static const int anchor = 0;
  return os::ModuleDirectory(&anchor).value_or("");
}

// The module file Candidate names in Folder, found by the platform's name
// lookup; "" when there is none.
std::string ModuleIn(const std::string &Folder, const std::string &Candidate) {
  if (Folder.empty())
    return "";
  const std::string path = os::ResolveFileName(Folder + "/" + Candidate);
  return os::IsRegularFile(path) ? path : "";
}

// Opens a standard add-on and runs its init function. Handle is set only
// when the init function was found and has run.
void OpenStandardAddOn(AddOn_s &AddOn, const std::string &InitName) {
  const AddOnModule_s found = LocateAddOnModule(AddOn.LibName.c_str());
  std::string reason;
  void *module = found.Exists ? os::LoadModule(found.Path, &reason) : nullptr;
  if (!module) {
    // The loader's reason follows the name it was given.
    ReportFormatted("Cannot open addon '%s'\n%s", found.Path, reason);
    return;
  }
  const std::string &path = found.Path;
  auto init = reinterpret_cast<AddOnInitFunction_pf>(os::ModuleSymbol(module, InitName.c_str()));
  if (!init) {
    ReportMissingInitFunction(InitName.c_str(), path.c_str());
    os::FreeModule(module);
    return;
  }
  // The module's own start comes first, then its registration.
  if (auto start = reinterpret_cast<void (*)()>(os::ModuleSymbol(module, "AddOnInitInstance")))
    start();
  init();
  AddOn.FullPath = path;
  AddOn.Handle = module;
  AddOn.OpenedAsModule = true;
}

void OpenAddOnLibrary(AddOn_s &AddOn, const std::string &FileName) {
  const std::string initName =
      AddOn.HasInitFunctionName ? AddOn.InitFunctionName : std::string("InitZynAddOn");
  if (AddOn.LibraryType == LibraryType_V7X) {
    OpenStandardAddOn(AddOn, initName);
    return;
  }
  // Automation add-ons, and libraries of type 0, which are opened the same
  // way: the object's dispatch interface is the handle.
  void *dispatch = nullptr;
  if (CreateActiveXAddOn(AddOn.LibName.c_str(), initName.c_str(), &dispatch))
    AddOn.Handle = dispatch;
  else
    ReportFormatted("Cannot open ActiveX addon '%s'\n", FileName);
}

void Unlink(AddOn_s *AddOn) {
  if (AddOnHead == AddOn) {
    AddOnHead = AddOn->Next;
    return;
  }
  for (AddOn_s *a = AddOnHead; a; a = a->Next)
    if (a->Next == AddOn) {
      a->Next = AddOn->Next;
      return;
    }
}

void UnloadAddOns() {
  while (AddOnHead) {
    AddOn_s *addOn = AddOnHead;
    AddOnHead = addOn->Next;
    // Released the way it was opened: only a module handle is freed.
    if (addOn->Handle && addOn->OpenedAsModule) {
      if (auto stop =
              reinterpret_cast<void (*)()>(os::ModuleSymbol(addOn->Handle, "AddOnExitInstance")))
        stop();
      os::FreeModule(addOn->Handle);
    } else if (addOn->Handle) {
      ReleaseActiveXAddOn(addOn->Handle);
    }
    delete addOn;
  }
}

} // namespace

const AddOn_s *FirstAddOn() {
  return AddOnHead;
}

AddOn_s *LastAddOn() {
  AddOn_s *last = AddOnHead;
  while (last && last->Next)
    last = last->Next;
  return last;
}

void InitAddOnLists() {
  UnloadAddOns();
  StateChangeCallbacks.clear();
  QuitQueryCallbacks.clear();
  MacroCommandCallbacks.clear();
  AddOnBeingInitialized = false;
}

std::string AddOnShortName(const char *LibName) {
  const char *part = GetFileNamePart(LibName);
  std::string name = part ? part : "";
  if (name.size() > 3 && name.compare(0, 3, "lib") == 0)
    name.erase(0, 3);
  return name;
}

AddOnModule_s LocateAddOnModule(const char *LibName) {
  std::string name = WithoutDllSuffix(LibName);
  if (name.empty())
    return {"", false};
  if (HasSeparator(name)) {
    std::string path = WithSoSuffix(name);
    if (!os::IsAbsoluteName(path) && StartDirectory)
      path = std::string(StartDirectory) + "/" + path;
    path = os::ResolveFileName(path);
    return {path, os::IsRegularFile(path)};
  }
  if (EndsWithNoCase(name, ".so"))
    name.resize(name.size() - 3);
  const std::string folders[] = {EngineLibraryFolder(),
                                 EngineHomeDirectory ? EngineHomeDirectory : ""};
  for (const std::string &folder : folders)
    for (const std::string &candidate : {name + ".so", "lib" + name + ".so"})
      if (std::string path = ModuleIn(folder, candidate); !path.empty())
        return {path, true};
  return {name + ".so", false};
}

std::string FindAddOnModule(const char *LibName) {
  AddOnModule_s found = LocateAddOnModule(LibName);
  return found.Exists ? found.Path : "";
}

std::string MakeAddOnFileName(const char *LibName, LibraryType_e LibraryType) {
  std::string name = LibName ? LibName : "";
  if (LibraryType == LibraryType_V7X)
    name = WithSoSuffix(WithoutDllSuffix(LibName));
  return name;
}

void ReportMissingInitFunction(const char *InitFunctionName, const char *FileName) {
  ReportFormatted("Init Function: %s Not Found in: %s\n", InitFunctionName, FileName);
}

Boolean_t LoadAndInitAddOn(const char *LibName, const char *InitFunctionName,
                           LibraryType_e LibraryType) {
  if (!LibName || !*LibName) {
    ReportError("Cannot open addon ''\n");
    return true;
  }
  auto *addOn = new (std::nothrow) AddOn_s;
  if (!addOn)
    return false;
  // Lists written for other systems name standard add-ons with ".dll".
  const std::string libName =
      LibraryType == LibraryType_V7X ? WithoutDllSuffix(LibName) : std::string(LibName);
  const std::string shortName = AddOnShortName(libName.c_str());
  const std::string status = " Loading add-on \"" + shortName + "\"";
  ShowWorkingStatus(status.c_str(), true);
  addOn->LibraryType = LibraryType;
  addOn->LibName = libName;
  addOn->HasInitFunctionName = InitFunctionName != nullptr;
  addOn->InitFunctionName = InitFunctionName ? InitFunctionName : "";

  bool duplicate = false;
  for (const AddOn_s *a = AddOnHead; a && !duplicate; a = a->Next)
    duplicate = ustrcmp(AddOnShortName(a->LibName.c_str()).c_str(), shortName.c_str()) == 0;
  if (duplicate) {
    ReportFormatted("Add-on \"%s\" is already loaded.", shortName);
  } else {
    if (AddOn_s *last = LastAddOn())
      last->Next = addOn;
    else
      AddOnHead = addOn;
    const std::string fileName = MakeAddOnFileName(libName.c_str(), LibraryType);
    AddOnBeingInitialized = true;
    OpenAddOnLibrary(*addOn, fileName);
    AddOnBeingInitialized = false;
  }
  if (duplicate || !addOn->Handle) {
    if (!duplicate)
      Unlink(addOn);
    delete addOn;
  } else if (addOn->OfficialName.empty() || addOn->Version.empty() || addOn->Author.empty()) {
    ReportFormatted("Add-on \"%s\" failed to register version information.", shortName);
  }
  ShowWorkingStatus(nullptr, false);
  return true;
}

Boolean_t AddStateChangeCallback(AddOnStateChangeCallback_pf Callback) {
  StateChangeCallbacks.push_back(Callback);
  return true;
}

Boolean_t AddQuitQueryCallback(AddOnQuitQueryCallback_pf Callback) {
  QuitQueryCallbacks.push_back(Callback);
  return true;
}

Boolean_t AddMacroCommandCallback(const char *AddOnId, AddOnMacroCommandCallback_pf Callback) {
  const std::string id = AddOnId ? AddOnId : "";
  for (const MacroCommandEntry_s &entry : MacroCommandCallbacks)
    if (ustrcmp(entry.AddOnId.c_str(), id.c_str()) == 0) {
      ReportFormatted("A macro command add-on callback is already registered for %s.", id);
      return false;
    }
  MacroCommandCallbacks.push_back({id, Callback});
  return true;
}

void BroadcastStateChangeToAddOns(StateChange_e StateChange, ArbParam_t CallData) {
  // A callback may register further callbacks; those are heard from the
  // next change on.
  const std::vector<AddOnStateChangeCallback_pf> callbacks = StateChangeCallbacks;
  for (AddOnStateChangeCallback_pf callback : callbacks)
    callback(int32_t(StateChange), CallData);
}

Boolean_t QueryToMopupAddOns() {
  const std::vector<AddOnQuitQueryCallback_pf> callbacks = QuitQueryCallbacks;
  for (AddOnQuitQueryCallback_pf callback : callbacks) {
    const ZynBoolean_t okToExit = callback();
    if (!ValidBoolean(okToExit))
      AddOnAssertionFailed(AddOnCallbackCheck, "VALID_BOOLEAN(OkToExit)", "Invalid boolean result.",
                           "QueryToMopupAddOns");
    if (!okToExit)
      return false;
  }
  return true;
}

// An automation client holds the engine texts it made by id, the only form
// a 32-bit automation value carries, and may hand its message back as that
// id: the id stands for the text. Anything else is taken as it is.
static char *MessageOfCallback(char *Message) {
  if (!Message || IsRegisteredRef(RefKind_String, Message))
    return Message;
  const uintptr_t value = reinterpret_cast<uintptr_t>(Message);
  if (value > uintptr_t(INT32_MAX))
    return Message;
  auto *text = static_cast<char *>(com::AddressOfId(int32_t(value), com::IdKind::Text));
  return text && IsRegisteredRef(RefKind_String, text) ? text : Message;
}

Boolean_t DispatchAddOnMacroCommand(const char *AddOnId, const char *Command, int32_t Line,
                                    const char *CommandText) {
  const char *function = "DispatchAddOnMacroCommand";
  const std::string id = AddOnId ? AddOnId : "";
  AddOnMacroCommandCallback_pf callback = nullptr;
  for (const MacroCommandEntry_s &entry : MacroCommandCallbacks)
    if (ustrcmp(entry.AddOnId.c_str(), id.c_str()) == 0) {
      callback = entry.Callback;
      break;
    }
  if (!callback) {
    // Built whole for an id of any length.
    const std::string message = "Macro command callback not registered for " + id + " add-on.";
    ReportMacroError(message.c_str(), Line, CommandText, true);
    return false;
  }
  // In the log before the add-on runs: if it never comes back, the log
  // still says what it was asked to do.
  const char *command = Command ? Command : "";
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "ADDONCOMMAND: ADDON=%s COMMAND=%s", id.c_str(), command);
  if (BatchModeFlag)
    WriteLogLine(BatchLogFile, "ADDONCOMMAND: ADDON=%s COMMAND=%s", id.c_str(), command);
  std::string commandCopy = command;
  char *errorMessage = nullptr;
  const ZynBoolean_t isOk = callback(commandCopy.data(), &errorMessage);
  errorMessage = MessageOfCallback(errorMessage);
  if (!ValidBoolean(isOk))
    AddOnAssertionFailed(AddOnCallbackCheck, "VALID_BOOLEAN(IsOk)", "Invalid boolean result.",
                         function);
  if (!((isOk && !errorMessage) || (!isOk && errorMessage && *errorMessage)))
    AddOnAssertionFailed(AddOnCallbackCheck,
                         "(IsOk && ErrorMessage == NULL) || (!IsOk && (VALID_REF(ErrorMessage) "
                         "&& strlen(ErrorMessage) != 0))",
                         "Invalid macro command callback error message result.", function);
  if (!isOk) {
    ReportMacroError(errorMessage, Line, CommandText, true);
    // The text is the engine's now (a client's id of it dies with it).
    if (ErrorMessageRelease)
      ErrorMessageRelease(errorMessage);
  }
  return isOk;
}

void InstallAddOnErrorMessageRelease(void (*Release)(char *Message)) {
  ErrorMessageRelease = Release;
}

// The release of texts handed out to add-ons, for the census of the start.
ZYN_SERVICE_HOOK(AddOnErrorMessageRelease, !ErrorMessageRelease)

void FreeAddOnLists() {
  StateChangeCallbacks.clear();
  QuitQueryCallbacks.clear();
  MacroCommandCallbacks.clear();
  FreePreTranslateCallbacks();
  UnloadAddOns();
}
