// Automation add-on objects: made from their ProgID through the platform's
// class registry and started by calling their init method by name.
#include "engine/addon/ActiveXObject.h"

#include "engine/addon/AddOnReports.h"
#include "engine/base/ErrorReport.h"
#include "platform/com/ComRuntime.h"

#include <cstdio>
#include <string>

// Turns a ProgID into a running automation object: OLE is initialized, the ProgID is resolved to a
// class id, the object is made and asked for its dispatch interface, and its init method is then
// invoked by name. A failure at any of these steps is reported to the user and returns false, with
// *Handle left untouched. On success the handle carries one reference, which ReleaseActiveXAddOn
// gives back.
const char *const ActiveXRegisterCommand = "   zynregsvr libzynax.so\n\n";

namespace {

bool OleInitialized = false;

} // namespace

namespace {

bool EnsureOleInitialized() {
  if (OleInitialized)
    return true;
  const com::HRESULT hr = com::OleInitialize();
  // S_FALSE means OLE was already initialized on this thread, which serves as well as S_OK. A
  // failure leaves the flag false, so the next add-on tries again.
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
  // A successful QueryInterface added its own reference, so the one from creation is dropped here.
  // Doing so before the result is checked also covers the failure path.
  object->lpVtbl->Release(object);
  if (com::Failed(hr))
    return hr;
  *Dispatch = static_cast<com::IDispatch *>(dispatch);
  return com::S_OK;
}

// Picks one of three messages: the system's text if there is one, else the registration hint for
// CTL_E_CANTCREATEOBJECT, else the bare hexadecimal code, such as 80040154.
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
                        .append(ActiveXRegisterCommand)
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
    // Padded to eight digits, so a result of 5 reads 0x00000005.
    std::snprintf(code, sizeof code, "0x%08X", unsigned(Result));
    text = code;
  }
  return text;
}

} // namespace

Boolean_t CreateActiveXAddOn(const char *ProgId, const char *InitFunctionName, void **Handle) {
  const std::string progId = ProgId ? ProgId : "";
  // A null name selects the default init method; an empty string is used as it stands.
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
  // Cleared after the report, because the message above still reads the description from it.
  com::ClearExcepInfo(&exception);
  // The add-on is not kept, so neither is its object.
  object->lpVtbl->Release(object);
  return false;
}

// A null handle is ignored.
void ReleaseActiveXAddOn(void *Handle) {
  if (auto *object = static_cast<com::IDispatch *>(Handle))
    object->lpVtbl->Release(object);
}
