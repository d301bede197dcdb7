// A small in-process automation server for the loading tests. As an
// add-on it registers itself like the automation component; as a server
// it makes objects of two classes, keyed by the text of their class id:
// "ZynTest.AddOn" (methods InitZynAddOn, which registers the add-on, and
// FailWithText, which raises an exception with a description) and a class
// whose factory refuses with the code given in the class id's last group.
// Events go, one line each, to the file named by ZYN_TEST_ADDON_LOG.
#include "engine/addonapi/ZynAddOn.h"
#include "platform/com/Automation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

using namespace com;

namespace {

void LogEvent(const char *Event) {
  const char *name = std::getenv("ZYN_TEST_ADDON_LOG");
  FILE *log = name ? std::fopen(name, "a") : nullptr;
  if (!log)
    return;
  std::fprintf(log, "%s\n", Event);
  std::fclose(log);
}

constexpr Guid AddOnClass = {0x7E570001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
constexpr Guid RefusingClass = {0x7E570002, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};

struct AddOnObject {
  IDispatch Dispatch;
  uint32_t References;
};

HRESULT QueryInterface(IDispatch *Self, const Guid *Iid, void **Out) {
  if (*Iid == IID_IUnknown || *Iid == IID_IDispatch) {
    Self->lpVtbl->AddRef(Self);
    *Out = Self;
    return S_OK;
  }
  *Out = nullptr;
  return E_NOINTERFACE;
}

uint32_t AddRef(IDispatch *Self) {
  return ++reinterpret_cast<AddOnObject *>(Self)->References;
}

uint32_t Release(IDispatch *Self) {
  auto *object = reinterpret_cast<AddOnObject *>(Self);
  const uint32_t left = --object->References;
  if (left == 0) {
    LogEvent("object-released");
    delete object;
  }
  return left;
}

HRESULT GetIDsOfNames(IDispatch *, const char16_t *Name, int32_t *DispId) {
  const std::u16string name = Name;
  if (name == u"InitZynAddOn")
    *DispId = 1;
  else if (name == u"FailWithText")
    *DispId = 2;
  else
    return DISP_E_UNKNOWNNAME;
  return S_OK;
}

HRESULT Invoke(IDispatch *, int32_t DispId, uint16_t, DISPPARAMS *, VARIANT *, EXCEPINFO *Exception,
               uint32_t *) {
  if (DispId == 2) {
    if (Exception)
      Exception->bstrDescription = SysAllocString(u"Init refused \u00E9");
    return DISP_E_EXCEPTION;
  }
  LogEvent("object-init");
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("Test ActiveX Add-On", "1.0", "Zynaris tests");
  ZynUtilLockOff();
  return S_OK;
}

const IDispatchVtbl AddOnVtbl = {QueryInterface, AddRef, Release, GetIDsOfNames, Invoke};

// One static factory per class; Kind picks the class it makes.
struct Factory {
  IClassFactory Base;
  const Guid *Class;
};

HRESULT FactoryQuery(IClassFactory *Self, const Guid *, void **Out) {
  *Out = Self;
  return S_OK;
}
uint32_t FactoryAddRef(IClassFactory *) {
  return 1;
}
uint32_t FactoryRelease(IClassFactory *) {
  return 1;
}
HRESULT CreateInstance(IClassFactory *Self, const Guid *Iid, void **Out) {
  auto *object = new (std::nothrow) AddOnObject{{&AddOnVtbl}, 1};
  if (!object)
    return E_OUTOFMEMORY;
  const HRESULT hr = QueryInterface(&object->Dispatch, Iid, Out);
  Release(&object->Dispatch);
  (void)Self;
  return hr;
}
HRESULT LockServer(IClassFactory *, int32_t) {
  return S_OK;
}

const IClassFactoryVtbl FactoryVtbl = {FactoryQuery, FactoryAddRef, FactoryRelease, CreateInstance,
                                       LockServer};
Factory AddOnFactory = {{&FactoryVtbl}, &AddOnClass};

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT
DllGetClassObject(const Guid *ClassId, const Guid *, void **Out) {
  *Out = nullptr;
  if (*ClassId == AddOnClass) {
    *Out = &AddOnFactory.Base;
    return S_OK;
  }
  if (ClassId->Data1 == RefusingClass.Data1)
    return HRESULT(ClassId->Data4[4] << 24 | ClassId->Data4[5] << 16 | ClassId->Data4[6] << 8 |
                   ClassId->Data4[7]);
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __attribute__((visibility("default"))) void InitZynAddOn() {
  LogEvent("component-init");
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("Zynaris ActiveX Component", "test", "Zynaris tests");
  ZynUtilLockOff();
}
