// An automation add-on for the batch-run tests: an in-process server of one
// class ("ZynTest.Client") whose init method drives the engine only through
// "Zynaris.Application", calling its members by name. It registers itself
// and a macro-command callback (by callback id); its commands:
//   write    a string list, an engine text by id, a binary data file
//            written through the data-file writer members, the component's
//            registered information, then an unknown name and a wrong count;
//   deadset  uses a set after freeing it (the engine ends the run).
// Each result goes, one line each, to the file named by ZYN_TEST_ADDON_LOG.
#include "engine/addon/ZynAddOn.h"
#include "platform/com/Automation.h"
#include "platform/com/ComRuntime.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

using namespace com;

#define CLIENT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const char *const ClientClass = "{7E57C11E-0000-0000-0000-000000000001}";
IDispatch *App = nullptr;

void Log(const std::string &Line) {
  const char *name = std::getenv("ZYN_TEST_ADDON_LOG");
  FILE *log = name ? std::fopen(name, "a") : nullptr;
  if (!log)
    return;
  std::fprintf(log, "%s\n", Line.c_str());
  std::fclose(log);
}

VARIANT I4(int32_t Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = Value;
  return v;
}
VARIANT Text(const char *Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = Value ? BstrFromCp1252(Value) : nullptr;
  return v;
}
VARIANT Ref(int32_t *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4 | VT_BYREF;
  v.plVal = Place;
  return v;
}
VARIANT Ref(BSTR *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR | VT_BYREF;
  v.pbstrVal = Place;
  return v;
}
VARIANT ArrayRef(SAFEARRAY **Array) {
  VARIANT v;
  VariantInit(&v);
  v.vt = uint16_t(VT_ARRAY | VT_BYREF | (*Array)->vt);
  v.pparray = Array;
  return v;
}

// Calls Name with Args (strings passed by value are freed afterwards) and
// logs "Name -> result".
VARIANT CallByName(const char *Name, std::vector<VARIANT> Args) {
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS params{Args.data(), nullptr, uint32_t(Args.size()), 0};
  EXCEPINFO exception{};
  const HRESULT hr = InvokeByName(App, Cp1252ToUtf16(Name), DISPATCH_METHOD, &params, &result,
                                  &exception, nullptr);
  ClearExcepInfo(&exception);
  for (VARIANT &a : Args)
    if (a.vt == VT_BSTR)
      VariantClear(&a);
  char line[256];
  if (Failed(hr))
    std::snprintf(line, sizeof line, "%s refused %08X", Name, unsigned(hr));
  else if (result.vt == VT_BSTR)
    std::snprintf(line, sizeof line, "%s -> \"%s\"", Name, BstrToCp1252(result.bstrVal).c_str());
  else if (result.vt == VT_BOOL)
    std::snprintf(line, sizeof line, "%s -> %s", Name, result.boolVal ? "TRUE" : "FALSE");
  else if (result.vt == VT_I4)
    std::snprintf(line, sizeof line, "%s -> %s", Name,
                  result.lVal >= (1 << 30) ? "id" : std::to_string(result.lVal).c_str());
  else if (result.vt == VT_I2)
    std::snprintf(line, sizeof line, "%s -> %d", Name, int(result.iVal));
  else
    std::snprintf(line, sizeof line, "%s done", Name);
  Log(line);
  return result;
}

void WriteDataFile() {
  int32_t debug = 0, single = 0, i = 3, j = 1, k = 1, n = 3, isDouble = 1;
  CallByName("ZynUtilZynIni", {Text("Client data"), Text("X Y"), Text("client.plt"), Text("."),
                               Ref(&debug), Ref(&single)});
  CallByName("ZynUtilZynZne",
             {Text("Line"), Ref(&i), Ref(&j), Ref(&k), Text("BLOCK"), Text(nullptr)});
  for (double scale : {1.0, 10.0}) {
    SAFEARRAY *values = SafeArrayCreateVector(VT_R8, 0, 3);
    double *data = nullptr;
    SafeArrayAccessData(values, reinterpret_cast<void **>(&data));
    for (int p = 0; p < 3; ++p)
      data[p] = scale * (p + 1);
    SafeArrayUnaccessData(values);
    CallByName("ZynUtilZynDat", {Ref(&n), ArrayRef(&values), Ref(&isDouble)});
    SafeArrayDestroy(values);
  }
  CallByName("ZynUtilZynEnd", {});
}

void Write() {
  VARIANT list = CallByName("ZynUtilStringListAlloc", {});
  CallByName("ZynUtilStringListAppendString", {I4(list.lVal), Text("client.plt")});
  CallByName("ZynUtilStringListGetCount", {I4(list.lVal)});
  CallByName("ZynUtilStringListDealloc", {Ref(&list.lVal)});
  Log("list variable " + std::to_string(list.lVal));
  const VARIANT text = CallByName("ZynUtilStringCreate", {Text("client.plt")});
  VARIANT back = CallByName("ZynUtilStringGetFromID", {I4(text.lVal)});
  VariantClear(&back);
  WriteDataFile();
  BSTR version = nullptr, author = nullptr;
  CallByName("ZynUtilAddOnGetRegisteredInfo",
             {Text("Zynaris ActiveX Component"), Ref(&version), Ref(&author)});
  Log("component version \"" + BstrToCp1252(version) + "\"");
  SysFreeString(version);
  SysFreeString(author);
  CallByName("ZynUtilNoSuchMethod", {});
  CallByName("ZynUtilStringListAlloc", {I4(1)});
}

void UseFreedSet() {
  VARIANT yes;
  VariantInit(&yes);
  yes.vt = VT_BOOL;
  yes.boolVal = VARIANT_TRUE;
  const VARIANT set = CallByName("ZynUtilSetAlloc", {yes});
  CallByName("ZynUtilSetDealloc", {I4(set.lVal)});
  CallByName("ZynUtilSetAddMember", {I4(set.lVal), I4(3), yes});
  Log("still running");
}

ZynBoolean_t RunCommand(char *Command, char **) {
  CallByName("ZynUtilLockOn", {});
  if (std::strcmp(Command, "write") == 0)
    Write();
  else if (std::strcmp(Command, "deadset") == 0)
    UseFreedSet();
  CallByName("ZynUtilLockOff", {});
  return 1;
}

// The init method: the component is made by ProgID and kept.
HRESULT Init() {
  Guid app{};
  HRESULT hr = CLSIDFromProgID("Zynaris.Application", &app);
  void *object = nullptr;
  if (!Failed(hr))
    hr = CoCreateInstance(app, IID_IDispatch, &object);
  if (Failed(hr)) {
    Log("no Zynaris.Application");
    return hr;
  }
  App = static_cast<IDispatch *>(object);
  CallByName("ZynUtilLockOn", {});
  CallByName("ZynUtilAddOnRegisterInfo",
             {Text("ZynTest Client"), Text("1.0"), Text("Zynaris tests")});
  const int32_t callback = NativeCallbackId(reinterpret_cast<void (*)()>(RunCommand));
  CallByName("ZynUtilMacroAddCommandCallback", {Text("ZynTestClient"), I4(callback)});
  CallByName("ZynUtilLockOff", {});
  return S_OK;
}

// ---- The object and its class factory ----------------------------------------
struct ClientObject {
  IDispatch Dispatch;
  uint32_t References;
};

HRESULT QueryInterface(IDispatch *Self, const Guid *, void **Out) {
  Self->lpVtbl->AddRef(Self);
  *Out = Self;
  return S_OK;
}
uint32_t AddRef(IDispatch *Self) {
  return ++reinterpret_cast<ClientObject *>(Self)->References;
}
uint32_t Release(IDispatch *Self) {
  auto *object = reinterpret_cast<ClientObject *>(Self);
  const uint32_t left = --object->References;
  if (left == 0)
    delete object;
  return left;
}
HRESULT GetIDsOfNames(IDispatch *, const char16_t *Name, int32_t *DispId) {
  if (std::u16string(Name) != u"InitZynAddOn")
    return DISP_E_UNKNOWNNAME;
  *DispId = 1;
  return S_OK;
}
HRESULT Invoke(IDispatch *, int32_t, uint16_t, DISPPARAMS *, VARIANT *, EXCEPINFO *, uint32_t *) {
  return Init();
}
const IDispatchVtbl ClientVtbl = {QueryInterface, AddRef, Release, GetIDsOfNames, Invoke};

HRESULT FactoryQuery(IClassFactory *Self, const Guid *, void **Out) {
  *Out = Self;
  return S_OK;
}
uint32_t FactoryCount(IClassFactory *) {
  return 1;
}
HRESULT CreateInstance(IClassFactory *, const Guid *, void **Out) {
  *Out = new (std::nothrow) ClientObject{{&ClientVtbl}, 1};
  return *Out ? S_OK : E_OUTOFMEMORY;
}
HRESULT LockServer(IClassFactory *, int32_t) {
  return S_OK;
}
const IClassFactoryVtbl FactoryVtbl = {FactoryQuery, FactoryCount, FactoryCount, CreateInstance,
                                       LockServer};
IClassFactory Factory = {&FactoryVtbl};

} // namespace

CLIENT_EXPORT HRESULT DllGetClassObject(const Guid *ClassId, const Guid *, void **Out) {
  Guid mine{};
  GuidFromString(ClientClass, &mine);
  *Out = *ClassId == mine ? &Factory : nullptr;
  return *Out ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

CLIENT_EXPORT HRESULT DllRegisterServer() {
  static const int anchor = 0;
  SetKeyValue("ZynTest.Client\\CLSID", ClientClass);
  SetKeyValue(std::string("CLSID\\") + ClientClass + "\\InprocServer32",
              os::ModuleFileName(&anchor).value_or(""));
  return S_OK;
}
