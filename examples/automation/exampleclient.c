/* An automation client in plain C: an in-process server of the class
   "Example.Client" that the engine loads as an automation add-on. Its
   init method makes the engine's "Zynaris.Application" object by ProgID
   and registers a macro command through it; the command

     $!ADDONCOMMAND ADDONID = 'ExampleClient' COMMAND = 'REPORT'

   asks the object for the data set's title and sizes and writes them to
   report.txt in the current folder. Any other command is refused with the
   client's own message, made in the engine's heap by ZynUtilStringCreate;
   the batch run then ends with status 1.

   Build it against an installed tree:
     cc -shared -fPIC exampleclient.c $(pkg-config --cflags --libs zynautomation) \
        -o libexampleclient.so
   register it with zynregsvr (bin/zynregsvr libexampleclient.so) and load
   it with $!LOADADDON "Example.Client" ADDONSTYLE = V7ACTIVEX. */
#define _GNU_SOURCE
#include "ZynAutomation.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define CLIENT_EXPORT __attribute__((visibility("default")))

static const char ClientClass[] = "{E8A3F1C2-5B7D-4E60-9A1B-0C2D3E4F5A6B}";
static IDispatch *App = NULL;

/* Variant values for the arguments of a call. */
static VARIANT Long(int32_t Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = Value;
  return v;
}
static VARIANT Text(const char *Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = BstrFromText(Value);
  return v;
}
static VARIANT TextRef(BSTR *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR | VT_BYREF;
  v.pbstrVal = Place;
  return v;
}
static VARIANT ShortRef(int16_t *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2 | VT_BYREF;
  v.piVal = Place;
  return v;
}

/* Calls the engine's member Name with Count arguments; the arguments are
   cleared afterwards (by-reference ones keep their targets). */
static HRESULT Call(const char *Name, VARIANT *Args, uint32_t Count, VARIANT *Result) {
  DISPPARAMS params = {Args, NULL, Count, 0};
  HRESULT hr = InvokeByName(App, Name, DISPATCH_METHOD, &params, Result, NULL, NULL);
  uint32_t i;
  for (i = 0; i < Count; ++i)
    VariantClear(&Args[i]);
  return hr;
}

static void Report(void) {
  BSTR title = NULL;
  int16_t zones = 0, vars = 0;
  VARIANT args[3], result;
  char *text;
  FILE *out = fopen("report.txt", "w");
  if (!out)
    return;
  VariantInit(&result);
  args[0] = TextRef(&title);
  args[1] = ShortRef(&zones);
  args[2] = ShortRef(&vars);
  if (SUCCEEDED(Call("ZynUtilDataSetGetInfo", args, 3, &result)) && result.boolVal) {
    text = BstrToText(title);
    fprintf(out, "title \"%s\" zones %d variables %d\n", text ? text : "", zones, vars);
    free(text);
  } else {
    fprintf(out, "no data set\n");
  }
  /* The engine's strings are the client's to free. */
  SysFreeString(title);
  VariantClear(&result);
  fclose(out);
}

/* A refusal's message as a new engine text, which the engine frees once it
   has shown it. NULL when the engine could not make one. */
static char *EngineMessage(const char *Message) {
  VARIANT args[1], id;
  char *text = NULL;
  VariantInit(&id);
  args[0] = Text(Message);
  if (SUCCEEDED(Call("ZynUtilStringCreate", args, 1, &id)) && id.vt == VT_I4)
    text = EngineTextOfId(id.lVal);
  VariantClear(&id);
  return text;
}

/* The engine calls it as an add-on's macro-command callback: nonzero (one
   byte) when the command was carried out; otherwise zero, with a message. */
static uint8_t RunCommand(char *Command, char **ErrorMessage) {
  VARIANT none;
  uint8_t done = 1;
  VariantInit(&none);
  Call("ZynUtilLockOn", NULL, 0, &none);
  if (strcmp(Command, "REPORT") == 0) {
    Report();
  } else {
    char message[160];
    snprintf(message, sizeof message, "Example client: unknown command \"%.100s\".", Command);
    *ErrorMessage = EngineMessage(message);
    done = 0;
  }
  Call("ZynUtilLockOff", NULL, 0, &none);
  return done;
}

/* The init method: the engine's object is made by ProgID and kept. */
static HRESULT Init(void) {
  CLSID app;
  void *object = NULL;
  VARIANT args[3], none;
  HRESULT hr = CLSIDFromProgID("Zynaris.Application", &app);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(&app, &IID_IDispatch, &object);
  if (FAILED(hr))
    return hr;
  App = (IDispatch *)object;
  VariantInit(&none);
  Call("ZynUtilLockOn", NULL, 0, &none);
  args[0] = Text("Example Client");
  args[1] = Text("1.0");
  args[2] = Text("Zynaris examples");
  Call("ZynUtilAddOnRegisterInfo", args, 3, &none);
  args[0] = Text("ExampleClient");
  args[1] = Long(NativeCallbackId((void (*)(void))RunCommand));
  Call("ZynUtilMacroAddCommandCallback", args, 2, &none);
  Call("ZynUtilLockOff", NULL, 0, &none);
  return S_OK;
}

/* ---- The object and its class factory ------------------------------------ */
typedef struct {
  IDispatch Dispatch;
  uint32_t References;
} ClientObject;

static HRESULT ObjectQuery(IDispatch *Self, const IID *Iid, void **Out) {
  (void)Iid;
  Self->lpVtbl->AddRef(Self);
  *Out = Self;
  return S_OK;
}
static uint32_t ObjectAddRef(IDispatch *Self) {
  return ++((ClientObject *)Self)->References;
}
static uint32_t ObjectRelease(IDispatch *Self) {
  ClientObject *object = (ClientObject *)Self;
  uint32_t left = --object->References;
  if (left == 0) {
    if (App)
      App->lpVtbl->Release(App);
    App = NULL;
    free(object);
  }
  return left;
}
static HRESULT ObjectNames(IDispatch *Self, const char16_t *Name, int32_t *DispId) {
  static const char16_t init[] = u"InitZynAddOn";
  (void)Self;
  if (memcmp(Name, init, sizeof init) != 0)
    return DISP_E_UNKNOWNNAME;
  *DispId = 1;
  return S_OK;
}
static HRESULT ObjectInvoke(IDispatch *Self, int32_t DispId, uint16_t Flags, DISPPARAMS *Params,
                            VARIANT *Result, EXCEPINFO *Exception, uint32_t *ArgError) {
  (void)Self, (void)DispId, (void)Flags, (void)Params, (void)Result, (void)Exception,
      (void)ArgError;
  return Init();
}
static const IDispatchVtbl ObjectTable = {ObjectQuery, ObjectAddRef, ObjectRelease, ObjectNames,
                                          ObjectInvoke};

static HRESULT FactoryQuery(IClassFactory *Self, const IID *Iid, void **Out) {
  (void)Iid;
  *Out = Self;
  return S_OK;
}
static uint32_t FactoryCount(IClassFactory *Self) {
  (void)Self;
  return 1;
}
static HRESULT FactoryCreate(IClassFactory *Self, const IID *Iid, void **Out) {
  ClientObject *object = malloc(sizeof *object);
  (void)Self, (void)Iid;
  *Out = object;
  if (!object)
    return E_OUTOFMEMORY;
  object->Dispatch.lpVtbl = &ObjectTable;
  object->References = 1;
  return S_OK;
}
static HRESULT FactoryLock(IClassFactory *Self, int32_t Lock) {
  (void)Self, (void)Lock;
  return S_OK;
}
static const IClassFactoryVtbl FactoryTable = {FactoryQuery, FactoryCount, FactoryCount,
                                               FactoryCreate, FactoryLock};
static IClassFactory Factory = {&FactoryTable};

CLIENT_EXPORT HRESULT DllGetClassObject(const CLSID *ClassId, const IID *Iid, void **Out) {
  CLSID mine;
  (void)Iid;
  *Out = NULL;
  if (FAILED(CLSIDFromString(ClientClass, &mine)) || memcmp(ClassId, &mine, sizeof mine) != 0)
    return CLASS_E_CLASSNOTAVAILABLE;
  *Out = &Factory;
  return S_OK;
}

/* zynregsvr runs this: the ProgID names the class, the class names this
   module's file. */
CLIENT_EXPORT HRESULT DllRegisterServer(void) {
  Dl_info self;
  char key[128];
  if (!dladdr((void *)DllRegisterServer, &self) || !self.dli_fname)
    return E_FAIL;
  snprintf(key, sizeof key, "CLSID\\%s\\InprocServer32", ClientClass);
  if (FAILED(SetClassKeyValue("Example.Client\\CLSID", ClientClass)))
    return E_FAIL;
  return SetClassKeyValue(key, self.dli_fname);
}
