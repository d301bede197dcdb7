// Automation add-ons and the once-per-process check and load of the
// automation component they drive the engine through.
#include "engine/addon/ActiveXAddOn.h"

#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/AutomationIds.h"
#include "engine/base/Paths.h"
#include "platform/com/ComRuntime.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The component's state. Verified: its registration points into the
// engine's folder. Attempted: loading it was tried, and the outcome
// (Failed or not) is final for the process.
bool Verified = false;
bool Attempted = false;
bool Failed = false;
bool OleInitialized = false;

const char *const ComponentFailed =
    "Failed to load Zynaris's ActiveX component.  No ActiveX Add-Ons will be loaded.";
const char *const RegisterCommand = "   zynregsvr libzynax.so\n\n";

std::string ComponentServerKey() {
  return std::string("CLSID\\") + ZYN_AUTOMATION_CLSID + "\\InProcServer32";
}

// A folder as the file system knows it: found by the platform's name
// lookup (so letter case does not matter where the folder exists) with
// links and "." or ".." resolved.
std::string CanonicalFolder(const std::string &Folder) {
  const std::string resolved = os::ResolveFileName(Folder);
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(resolved, ec);
  std::string text = ec ? resolved : canonical.string();
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

std::string DirectoryOf(const std::string &File) {
  char *dir = GetDirectoryOfFile(File.c_str());
  std::string result = dir ? dir : "";
  std::free(dir);
  return result;
}

// The engine library's own file; "" when it cannot be told.
std::string EngineLibraryFile() {
  static const int anchor = 0;
  return os::ModuleFileName(&anchor).value_or("");
}

void Fail() {
  Attempted = true;
  Failed = true;
}

// Step 2 of the check: the registration must point into the engine's
// folder. FALSE (reported) when it does not or is missing.
bool RegistrationIsOurs() {
  if (!com::KeyExists(ComponentServerKey())) {
    Fail();
    ReportFormatted("%s\nLibZynAX.dll may not be registered.  Try running:\n\n%s", ComponentFailed,
                    RegisterCommand);
    return false;
  }
  const std::optional<std::string> registered = com::KeyValue(ComponentServerKey());
  if (!registered)
    return true; // nothing to compare; Verified stays clear
  const std::string engineFile = EngineLibraryFile();
  if (engineFile.empty()) {
    Verified = true;
    return true;
  }
  // The host may have opened the engine as ".../bin/../lib/zynaris/libzyn.so":
  // the user is shown the paths as the file system knows them.
  const std::string engineDir = CanonicalFolder(DirectoryOf(engineFile));
  const std::string engineShown = CanonicalFolder(engineFile);
  if (CanonicalFolder(DirectoryOf(*registered)) != engineDir) {
    Fail();
    ReportFormatted(std::string(ComponentFailed)
                        .append("\n\nZynaris's ActiveX component is registered at \"%s\".\n"
                                "Zynaris is in \"%s\".\nThere may be a version conflict.\n\n"
                                "Try reinstalling Zynaris, or try running the following from the "
                                "\"%s\" directory:\n\n")
                        .append(RegisterCommand)
                        .c_str(),
                    *registered, engineShown, engineDir);
    return false;
  }
  Verified = true;
  return true;
}

} // namespace

Boolean_t LoadActiveXComponent() {
  if (Failed)
    return false;
  if (Attempted)
    return true;
  if (!Verified && !RegistrationIsOurs())
    return false;
  // The component is found by the add-on name rules, as the add-on below
  // will be; the extra reference only proves that it loads.
  const std::string path = FindAddOnModule("LibZynAX");
  std::string error = "The specified module could not be found.";
  void *module = path.empty() ? nullptr : os::LoadModule(path, &error);
  if (!module) {
    Fail();
    std::string text = std::string(ComponentFailed) + "\nThere may be a version conflict.";
    if (!error.empty())
      text += "\nSystem Error : " + error;
    ReportFormatted("%s", text);
    return false;
  }
  LoadAndInitAddOn("LibZynAX", nullptr, LibraryType_V7X);
  Attempted = true;
  Failed = false;
  os::FreeModule(module);
  return true;
}

Boolean_t EnsureActiveXComponent(const char *ProgId) {
  if (LoadActiveXComponent())
    return true;
  ReportFormatted("Cannot load ActiveX Add-On %s.\nZynaris's ActiveX component failed to load.",
                  ProgId ? ProgId : "");
  return false;
}

namespace {

bool EnsureOleInitialized() {
  if (OleInitialized)
    return true;
  const com::HRESULT hr = com::OleInitialize();
  OleInitialized = hr == com::S_OK || hr == com::S_FALSE;
  return OleInitialized;
}

com::HRESULT CreateDispatchFromProgId(const std::string &ProgId, com::IDispatch **Dispatch) {
  *Dispatch = nullptr;
  com::Guid classId{};
  com::HRESULT hr = com::CLSIDFromProgID(ProgId, &classId);
  if (com::Failed(hr))
    return hr;
  void *unknown = nullptr;
  hr = com::CoCreateInstance(classId, com::IID_IUnknown, &unknown);
  if (com::Failed(hr))
    return hr;
  // Every object of the class registry begins with the dispatch table, so
  // its unknown interface answers the questions of any interface.
  auto *object = static_cast<com::IDispatch *>(unknown);
  void *dispatch = nullptr;
  hr = object->lpVtbl->QueryInterface(object, &com::IID_IDispatch, &dispatch);
  object->lpVtbl->Release(object);
  if (com::Failed(hr))
    return hr;
  *Dispatch = static_cast<com::IDispatch *>(dispatch);
  return com::S_OK;
}

void ReportCreateFailure(const std::string &ProgId, com::HRESULT Result) {
  const std::string description = com::ResultCodeText(Result);
  if (!description.empty()) {
    ReportFormatted("Failed to load ActiveX addon :  %s\nCould not create object :  %s\nError code "
                    "returned :  %s",
                    ProgId, ProgId, description);
    return;
  }
  if (Result == com::CTL_E_CANTCREATEOBJECT) {
    ReportFormatted(std::string("Failed to load ActiveX addon : %s.\nLibZynAX.dll may not be "
                                "registered.  Try running:\n\n")
                        .append(RegisterCommand)
                        .c_str(),
                    ProgId);
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "%X", unsigned(Result));
  ReportFormatted("Failed to load ActiveX addon : %s\nResult code is %s", ProgId, code);
}

// The system's text for a result code, or the code itself when there is
// none.
std::string DescribeResult(com::HRESULT Result) {
  std::string text = com::ResultCodeText(Result);
  if (text.empty()) {
    char code[24];
    std::snprintf(code, sizeof code, "0x%08X", unsigned(Result));
    text = code;
  }
  return text;
}

} // namespace

Boolean_t CreateActiveXAddOn(const char *ProgId, const char *InitFunctionName, void **Handle) {
  const std::string progId = ProgId ? ProgId : "";
  const std::string initName = InitFunctionName ? InitFunctionName : "InitZynAddOn";
  if (!EnsureOleInitialized()) {
    ReportFormatted("Failed to load ActiveX addon %s.\nCould not initialize Ole.", progId);
    return false;
  }
  com::IDispatch *object = nullptr;
  const com::HRESULT created = CreateDispatchFromProgId(progId, &object);
  if (com::Failed(created)) {
    ReportCreateFailure(progId, created);
    return false;
  }
  com::EXCEPINFO exception{};
  const com::HRESULT called =
      com::InvokeByName(object, com::Cp1252ToUtf16(initName), com::DISPATCH_METHOD, nullptr,
                        nullptr, &exception, nullptr);
  if (!com::Failed(called)) {
    com::ClearExcepInfo(&exception);
    *Handle = object;
    return true;
  }
  if (exception.bstrDescription)
    ReportFormatted("Failed to load ActiveX addon :  %s\nError code returned :  %s", progId,
                    com::BstrToCp1252(exception.bstrDescription));
  else
    ReportFormatted("Failed to load ActiveX addon :  %s\nError code returned :  %s\nPossibly "
                    "could not find the initialization function %s",
                    progId, DescribeResult(called), initName);
  com::ClearExcepInfo(&exception);
  // The add-on is not kept, so neither is its object.
  object->lpVtbl->Release(object);
  return false;
}

void ReleaseActiveXAddOn(void *Handle) {
  if (auto *object = static_cast<com::IDispatch *>(Handle))
    object->lpVtbl->Release(object);
}

void ResetActiveXComponent() {
  Verified = Attempted = Failed = false;
}
