// Automation add-ons and the once-per-process check and load of the
// automation component they drive the engine through.
#include "engine/addon/ActiveXAddOn.h"

#include "engine/addon/ActiveXObject.h"
#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/AddOnReports.h"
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

const char *const ComponentFailed =
    "Failed to load Zynaris's ActiveX component.  No ActiveX Add-Ons will be loaded.";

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
                    ActiveXRegisterCommand);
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
                        .append(ActiveXRegisterCommand)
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

void ResetActiveXComponent() {
  Verified = Attempted = Failed = false;
}
