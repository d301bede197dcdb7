// The library's two faces: the engine add-on entry, and the in-process
// server of "Zynaris.Application" (class factory, object and lock counts,
// registration in the platform's key store). Objects are C function tables
// over the dispatch map; they share nothing but the engine.
#include "addons/libzynax/DispatchMap.h"
#include "engine/addon/AutomationIds.h"
#include "platform/com/ComRuntime.h"
#include "platform/os/Os.h"

#include <new>
#include <string>

#define ZYNAX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace com;

// Objects alive and server locks held; the library may go only at 0 and 0.
uint32_t LiveObjects = 0;
uint32_t ServerLocks = 0;

Guid ClassId() {
  Guid id{};
  GuidFromString(ZYN_AUTOMATION_CLSID, &id);
  return id;
}
Guid InterfaceId() {
  Guid id{};
  GuidFromString(ZYN_AUTOMATION_IID, &id);
  return id;
}

// ---- CApplication -------------------------------------------------------------
struct CApplication {
  IDispatch Dispatch;
  uint32_t References;
};

HRESULT QueryInterface(IDispatch *Self, const Guid *Iid, void **Out) {
  if (!Out)
    return E_POINTER;
  if (*Iid == IID_IUnknown || *Iid == IID_IDispatch || *Iid == InterfaceId()) {
    Self->lpVtbl->AddRef(Self);
    *Out = Self;
    return S_OK;
  }
  *Out = nullptr;
  return E_NOINTERFACE;
}

uint32_t AddRef(IDispatch *Self) {
  return ++reinterpret_cast<CApplication *>(Self)->References;
}

uint32_t Release(IDispatch *Self) {
  auto *object = reinterpret_cast<CApplication *>(Self);
  const uint32_t left = --object->References;
  if (left == 0) {
    delete object;
    --LiveObjects;
  }
  return left;
}

HRESULT GetIDsOfNames(IDispatch *, const char16_t *Name, int32_t *DispId) {
  if (!DispId)
    return E_POINTER;
  *DispId = ax::MemberIdByName(Name);
  if (*DispId == 0) {
    *DispId = -1;
    return DISP_E_UNKNOWNNAME;
  }
  return S_OK;
}

HRESULT Invoke(IDispatch *, int32_t DispId, uint16_t Flags, DISPPARAMS *Params, VARIANT *Result,
               EXCEPINFO *Exception, uint32_t *ArgError) {
  return ax::InvokeMember(DispId, Flags, Params, Result, Exception, ArgError);
}

const IDispatchVtbl ApplicationVtbl = {QueryInterface, AddRef, Release, GetIDsOfNames, Invoke};

// ---- Class factory (one, static) ------------------------------------------------
HRESULT FactoryQuery(IClassFactory *Self, const Guid *Iid, void **Out) {
  if (!Out)
    return E_POINTER;
  if (*Iid == IID_IUnknown || *Iid == IID_IClassFactory) {
    *Out = Self;
    return S_OK;
  }
  *Out = nullptr;
  return E_NOINTERFACE;
}
uint32_t FactoryAddRef(IClassFactory *) {
  return 1;
}
uint32_t FactoryRelease(IClassFactory *) {
  return 1;
}

HRESULT CreateInstance(IClassFactory *, const Guid *Iid, void **Out) {
  if (!Out)
    return E_POINTER;
  *Out = nullptr;
  auto *object = new (std::nothrow) CApplication{{&ApplicationVtbl}, 1};
  if (!object)
    return E_OUTOFMEMORY;
  ++LiveObjects;
  const HRESULT hr = QueryInterface(&object->Dispatch, Iid, Out);
  Release(&object->Dispatch); // the caller's reference, if any, remains
  return hr;
}

HRESULT LockServer(IClassFactory *, int32_t Lock) {
  if (Lock)
    ++ServerLocks;
  else if (ServerLocks > 0)
    --ServerLocks;
  return S_OK;
}

const IClassFactoryVtbl FactoryVtbl = {FactoryQuery, FactoryAddRef, FactoryRelease, CreateInstance,
                                       LockServer};
IClassFactory Factory = {&FactoryVtbl};

std::string LibraryFile() {
  static const int anchor = 0;
  return os::ModuleFileName(&anchor).value_or("");
}

} // namespace

ZYNAX_EXPORT HRESULT DllGetClassObject(const Guid *ClassIdAsked, const Guid *Iid, void **Out) {
  if (!Out || !ClassIdAsked || !Iid)
    return E_POINTER;
  *Out = nullptr;
  if (!(*ClassIdAsked == ClassId()))
    return CLASS_E_CLASSNOTAVAILABLE;
  return FactoryQuery(&Factory, Iid, Out);
}

ZYNAX_EXPORT HRESULT DllCanUnloadNow() {
  return LiveObjects == 0 && ServerLocks == 0 ? S_OK : S_FALSE;
}

// The standard registration of the class: its ProgID key naming the class,
// the class key naming the ProgID and this library as its in-process
// server. Whatever a write gives, the result is S_OK.
ZYNAX_EXPORT HRESULT DllRegisterServer() {
  const std::string classKey = std::string("CLSID\\") + ZYN_AUTOMATION_CLSID;
  SetKeyValue(ZYN_AUTOMATION_PROGID, ZYN_AUTOMATION_PROGID);
  SetKeyValue(std::string(ZYN_AUTOMATION_PROGID) + "\\CLSID", ZYN_AUTOMATION_CLSID);
  SetKeyValue(classKey, ZYN_AUTOMATION_PROGID);
  SetKeyValue(classKey + "\\ProgID", ZYN_AUTOMATION_PROGID);
  SetKeyValue(classKey + "\\InprocServer32", LibraryFile());
  return S_OK;
}

// Deletes the 15 keys, each child before its parent, one at a time; a key
// that is missing or keeps a subkey of its own is passed over.
ZYNAX_EXPORT HRESULT DllUnregisterServer() {
  const std::string typeLib = std::string("TypeLib\\") + ZYN_AUTOMATION_TYPELIB;
  const std::string classKey = std::string("CLSID\\") + ZYN_AUTOMATION_CLSID;
  const std::string interfaceKey = std::string("Interface\\") + ZYN_AUTOMATION_IID;
  const std::string progId = ZYN_AUTOMATION_PROGID;
  const std::string keys[] = {
      typeLib + "\\1.0\\HELPDIR",
      typeLib + "\\1.0\\0\\win32",
      typeLib + "\\1.0\\0",
      typeLib + "\\1.0\\FLAGS",
      typeLib + "\\1.0",
      typeLib,
      progId + "\\CLSID",
      progId,
      classKey + "\\InProcServer32",
      classKey + "\\ProgID",
      classKey,
      interfaceKey + "\\ProxyStubClsid",
      interfaceKey + "\\ProxyStubClsid32",
      interfaceKey + "\\TypeLib",
      interfaceKey,
  };
  for (const std::string &key : keys)
    DeleteKey(key);
  return S_OK;
}

// The engine's add-on entry: the component registers itself.
ZYNAX_EXPORT void InitZynAddOn() {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("Zynaris ActiveX Component", "7.5-1-0 - Mar  9 1999",
                           "Zynaris Software");
  ZynUtilLockOff();
}
