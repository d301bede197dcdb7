/* An automation add-on in C for the batch-run tests: an in-process server
   of one class ("ZynTest.Client") whose init method drives the engine only
   through "Zynaris.Application", calling its members by name through the
   automation C interface. It registers itself and a macro-command callback
   (by callback id); its commands:
     write    a string list, an engine text by id, a binary data file
              written through the data-file writer members, the component's
              registered information, then an unknown name and a wrong count;
     show     writes a grid data file, reads it, puts the frame in 2D with
              contour levels of P shown, redraws and exports it as EPS;
     data     builds a data set member by member: zones and a variable with
              their type arrays, values by raw-block id, a probe that finds
              nothing, a polyline set from arrays, a node map by id;
     deadset  uses a set after freeing it (the engine ends the run);
     deadtext frees an engine text it made by id (through the engine's own
              export, which it links) and then uses the id;
     numbers  calls members from a table of rows, each in a child process
              (ClientNumbers.c).
   Each result goes, one line each, to the file named by ZYN_TEST_ADDON_LOG. */
#define _GNU_SOURCE
#include "ClientVariants.h"
#include "platform/com/ZynAutomation.h"

#include "engine/addonapi/ZynAddOn.h"

#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define CLIENT_EXPORT __attribute__((visibility("default")))

/* The "numbers" command (ClientNumbers.c). */
void RunNumberRows(IDispatch *Application);

static const char ClientClass[] = "{7E57C11E-0000-0000-0000-000000000001}";
static IDispatch *App = NULL;

static void Log(const char *Format, ...) {
  const char *name = getenv("ZYN_TEST_ADDON_LOG");
  FILE *log = name ? fopen(name, "a") : NULL;
  va_list args;
  if (!log)
    return;
  va_start(args, Format);
  vfprintf(log, Format, args);
  va_end(args);
  fputc('\n', log);
  fclose(log);
}

/* ---- Argument values: ClientVariants.h ------------------------------------------ */

/* Calls Name with Count arguments (strings passed by value are freed
   afterwards) and logs "Name -> result". */
static VARIANT Call(const char *Name, VARIANT *Args, uint32_t Count) {
  VARIANT result;
  DISPPARAMS params = {Args, NULL, Count, 0};
  HRESULT hr;
  uint32_t i;
  VariantInit(&result);
  hr = InvokeByName(App, Name, DISPATCH_METHOD, &params, &result, NULL, NULL);
  for (i = 0; i < Count; ++i)
    if (Args[i].vt == VT_BSTR)
      VariantClear(&Args[i]);
  if (FAILED(hr)) {
    Log("%s refused %08X", Name, (unsigned)hr);
  } else if (result.vt == VT_BSTR) {
    char *text = BstrToText(result.bstrVal);
    Log("%s -> \"%s\"", Name, text ? text : "");
    free(text);
  } else if (result.vt == VT_BOOL) {
    Log("%s -> %s", Name, result.boolVal ? "TRUE" : "FALSE");
  } else if (result.vt == VT_I4) {
    if (result.lVal >= (1 << 30))
      Log("%s -> id", Name);
    else
      Log("%s -> %d", Name, (int)result.lVal);
  } else if (result.vt == VT_R8) {
    Log("%s -> %g", Name, result.dblVal);
  } else if (result.vt == VT_I2) {
    Log("%s -> %d", Name, (int)result.iVal);
  } else {
    Log("%s done", Name);
  }
  return result;
}
#define ARGS(...) ((VARIANT[]){__VA_ARGS__})
#define CALL(Name, ...) Call(Name, ARGS(__VA_ARGS__), sizeof ARGS(__VA_ARGS__) / sizeof(VARIANT))
#define CALL0(Name) Call(Name, NULL, 0)

/* A one-dimensional array of the client's, filled with Count values. */
static SAFEARRAY *NewArray(uint16_t Type, const void *Values, uint32_t Count, size_t Size) {
  SAFEARRAY *array = SafeArrayCreateVector(Type, 0, Count);
  void *data = NULL;
  SafeArrayAccessData(array, &data);
  memcpy(data, Values, Count * Size);
  SafeArrayUnaccessData(array);
  return array;
}
#define DOUBLES(...)                                                                               \
  NewArray(VT_R8, (double[]){__VA_ARGS__}, sizeof((double[]){__VA_ARGS__}) / sizeof(double),       \
           sizeof(double))
#define LONGS(...)                                                                                 \
  NewArray(VT_I4, (int32_t[]){__VA_ARGS__}, sizeof((int32_t[]){__VA_ARGS__}) / sizeof(int32_t),    \
           sizeof(int32_t))

/* Logs the elements of a numeric array, or "empty". */
static void LogArray(const char *What, const VARIANT *Array) {
  char line[512];
  size_t used;
  uint64_t n = (Array->vt & VT_ARRAY) ? SafeArrayElementCount(Array->parray) : 0, i;
  const uint16_t type = (uint16_t)(Array->vt & ~VT_ARRAY);
  void *data = NULL;
  snprintf(line, sizeof line, "%s:", What);
  if (n == 0) {
    Log("%s empty", line);
    return;
  }
  SafeArrayAccessData(Array->parray, &data);
  for (i = 0; i < n; ++i) {
    used = strlen(line);
    if (type == VT_R8)
      snprintf(line + used, sizeof line - used, " %g", ((const double *)data)[i]);
    else if (type == VT_I4)
      snprintf(line + used, sizeof line - used, " %d", (int)((const int32_t *)data)[i]);
    else
      snprintf(line + used, sizeof line - used, " ?");
  }
  SafeArrayUnaccessData(Array->parray);
  Log("%s", line);
}

/* ---- write --------------------------------------------------------------------- */
static void WriteDataFile(void) {
  int32_t debug = 0, single = 0, i = 3, j = 1, k = 1, n = 3, isDouble = 1;
  const double scales[] = {1.0, 10.0};
  int s, p;
  CALL("ZynUtilZynIni", Text("Client data"), Text("X Y"), Text("client.plt"), Text("."),
       RefI4(&debug), RefI4(&single));
  CALL("ZynUtilZynZne", Text("Line"), RefI4(&i), RefI4(&j), RefI4(&k), Text("BLOCK"), Text(NULL));
  for (s = 0; s < 2; ++s) {
    SAFEARRAY *values = SafeArrayCreateVector(VT_R8, 0, 3);
    double *data = NULL;
    SafeArrayAccessData(values, (void **)&data);
    for (p = 0; p < 3; ++p)
      data[p] = scales[s] * (p + 1);
    SafeArrayUnaccessData(values);
    CALL("ZynUtilZynDat", RefI4(&n), ArrayRef(&values), RefI4(&isDouble));
    SafeArrayDestroy(values);
  }
  CALL0("ZynUtilZynEnd");
}

static void Write(void) {
  VARIANT list = CALL0("ZynUtilStringListAlloc"), text, back;
  BSTR version = NULL, author = NULL;
  char *shown;
  CALL("ZynUtilStringListAppendString", I4(list.lVal), Text("client.plt"));
  CALL("ZynUtilStringListGetCount", I4(list.lVal));
  CALL("ZynUtilStringListDealloc", RefI4(&list.lVal));
  Log("list variable %d", (int)list.lVal);
  text = CALL("ZynUtilStringCreate", Text("client.plt"));
  back = CALL("ZynUtilStringGetFromID", I4(text.lVal));
  VariantClear(&back);
  WriteDataFile();
  CALL("ZynUtilAddOnGetRegisteredInfo", Text("Zynaris ActiveX Component"), RefText(&version),
       RefText(&author));
  shown = BstrToText(version);
  Log("component version \"%s\"", shown ? shown : "");
  free(shown);
  SysFreeString(version);
  SysFreeString(author);
  CALL0("ZynUtilNoSuchMethod");
  CALL("ZynUtilStringListAlloc", I4(1));
}

/* ---- show ---------------------------------------------------------------------- */
/* A 3 x 3 grid of X, Y and P = X + Y, written through the data-file writer. */
static void WriteGrid(void) {
  int32_t debug = 0, single = 0, i = 3, j = 3, k = 1, n = 9, isDouble = 1;
  double values[3][9];
  int row, column, v;
  CALL("ZynUtilZynIni", Text("Grid"), Text("X Y P"), Text("grid.plt"), Text("."), RefI4(&debug),
       RefI4(&single));
  CALL("ZynUtilZynZne", Text("Plate"), RefI4(&i), RefI4(&j), RefI4(&k), Text("BLOCK"), Text(NULL));
  for (row = 0; row < 3; ++row)
    for (column = 0; column < 3; ++column) {
      values[0][row * 3 + column] = column;
      values[1][row * 3 + column] = row;
      values[2][row * 3 + column] = column + row;
    }
  for (v = 0; v < 3; ++v) {
    SAFEARRAY *array = NewArray(VT_R8, values[v], 9, sizeof(double));
    CALL("ZynUtilZynDat", RefI4(&n), ArrayRef(&array), RefI4(&isDouble));
    SafeArrayDestroy(array);
  }
  CALL0("ZynUtilZynEnd");
}

static void Show(void) {
  VARIANT files, name;
  BSTR title = NULL, zone = NULL;
  int16_t zones = 0, vars = 0;
  char *shown, *zoneShown;
  SAFEARRAY *levels;
  WriteGrid();
  files = CALL0("ZynUtilStringListAlloc");
  CALL("ZynUtilStringListAppendString", I4(files.lVal), Text("grid.plt"));
  CALL("ZynUtilReadDataSet", I4(0), Bool(1), I4(files.lVal), Text("ZYNARIS"), I4(2), Bool(1),
       Bool(1), Bool(1), Bool(1), Bool(0), I4(0), I4(0), I4(0), I4(0), I4(1), I4(1), I4(1));
  CALL("ZynUtilStringListDealloc", RefI4(&files.lVal));
  CALL("ZynUtilDataSetGetInfo", RefText(&title), RefI2(&zones), RefI2(&vars));
  shown = BstrToText(title);
  Log("data set \"%s\" zones %d variables %d", shown ? shown : "", zones, vars);
  free(shown);
  CALL("ZynUtilZoneGetName", I4(1), RefText(&zone));
  zoneShown = BstrToText(zone);
  Log("zone 1 \"%s\"", zoneShown ? zoneShown : "");
  free(zoneShown);
  SysFreeString(title);
  SysFreeString(zone);
  CALL("ZynUtilFrameSetMode", I4(2));
  CALL("ZynUtilContourSetVariable", I4(3));
  CALL("ZynUtilFieldSetLayer", Text("SHOWCONTOUR"), Bool(1));
  levels = DOUBLES(0.5, 1.5, 2.5, 3.5);
  CALL("ZynUtilContourLevelNew", I4(4), ArrayRef(&levels), Bool(0));
  SafeArrayDestroy(levels);
  CALL("ZynUtilRedraw", Bool(1));
  name = CALL("ZynUtilStringCreate", Text("show.eps"));
  CALL("ZynUtilExportSetup", Text("EXPORTFORMAT"), Text(NULL), R8(0), I4(9));
  /* A batch run writes no preview image. */
  CALL("ZynUtilExportSetup", Text("EPSPREVIEWIMAGE"), Text("IMAGETYPE"), R8(0), I4(0));
  CALL("ZynUtilExportSetup", Text("EXPORTFNAME"), Text(NULL), R8(0), I4(name.lVal));
  CALL("ZynUtilExport", Bool(0));
  CALL0("ZynUtilFrameGetMode");
  CALL0("ZynUtilNoSuchMethod");
  CALL0("ZynUtilRedraw");
}

/* ---- data ---------------------------------------------------------------------- */
/* Zones and a variable with their type arrays. */
static void BuildDataSet(void) {
  VARIANT names = CALL0("ZynUtilStringListAlloc");
  SAFEARRAY *oneType, *twoTypes;
  CALL("ZynUtilStringListAppendString", I4(names.lVal), Text("X"));
  CALL("ZynUtilStringListAppendString", I4(names.lVal), Text("Y"));
  CALL("ZynUtilDataSetCreate", Text("Built"), I4(names.lVal), Bool(1));
  CALL("ZynUtilStringListDealloc", RefI4(&names.lVal));
  oneType = LONGS(1);
  twoTypes = LONGS(2, 2);
  /* One type for two variables: refused. */
  CALL("ZynUtilDataSetAddZone", Text("Grid"), I4(3), I4(3), I4(1), I4(0), ArrayRef(&oneType));
  CALL("ZynUtilDataSetAddZone", Text("Grid"), I4(3), I4(3), I4(1), I4(0), ArrayRef(&twoTypes));
  CALL("ZynUtilDataSetAddVar", Text("P"), ArrayRef(&oneType));
  SafeArrayDestroy(oneType);
  SafeArrayDestroy(twoTypes);
}

static void ProbeOutside(void) {
  int32_t i = 7, j = 7, k = 7, plane = 7;
  int16_t zone = 7;
  SAFEARRAY *probed = DOUBLES(7, 7, 7);
  VARIANT view;
  char what[128];
  CALL("ZynUtilProbeAtPosition", R8(100), R8(100), R8(0), RefI4(&i), RefI4(&j), RefI4(&k),
       RefI4(&plane), RefI2(&zone), Bool(0), ArrayRef(&probed), I4(0), Bool(0), Bool(0), Bool(0));
  VariantInit(&view);
  view.vt = VT_ARRAY | VT_R8;
  view.parray = probed;
  snprintf(what, sizeof what, "probe cell %d %d %d %d %d", (int)i, (int)j, (int)k, (int)plane,
           (int)zone);
  LogArray(what, &view);
  SafeArrayDestroy(probed);
}

/* A polyline of three points, set from arrays of three; two are too few. */
static void Polyline(void) {
  SAFEARRAY *counts = LONGS(3), *xs, *ys, *few;
  VARIANT gid = CALL("ZynUtilGeom2DMPolyCreate", I4(1), I4(1), ArrayRef(&counts));
  int32_t point;
  SafeArrayDestroy(counts);
  xs = DOUBLES(0, 1, 2);
  ys = DOUBLES(2, 1, 0);
  few = DOUBLES(9, 9);
  CALL("ZynUtilGeom2DMPolySetPolyline", I4(gid.lVal), I4(1), ArrayRef(&xs), ArrayRef(&ys));
  CALL("ZynUtilGeom2DMPolySetPolyline", I4(gid.lVal), I4(1), ArrayRef(&few), ArrayRef(&ys));
  for (point = 1; point <= 3; ++point) {
    double px = 0, py = 0;
    CALL("ZynUtilGeom2DMPolyGetPoint", I4(gid.lVal), I4(1), I4(point), RefR8(&px), RefR8(&py));
    Log("point %d: %g %g", (int)point, px, py);
  }
  SafeArrayDestroy(xs);
  SafeArrayDestroy(ys);
  SafeArrayDestroy(few);
}

static void Data(void) {
  int32_t id = 0, type = 0, nodes = 0, enabled = 0;
  const int32_t counts[] = {9, 10};
  SAFEARRAY *x, *threeTypes, *corners;
  VARIANT map, zones, gone;
  int c;
  BuildDataSet();
  CALL("ZynUtilDataValueGetRawPtr", I4(1), I4(1), RefI4(&id), RefI4(&type));
  if (id >= (1 << 30))
    Log("raw id type %d", (int)type);
  else
    Log("raw %d type %d", (int)id, (int)type);
  x = DOUBLES(0, 1, 2, 0, 1, 2, 0, 1, 2);
  CALL("ZynUtilArrayAssignToID", ArrayRef(&x), I4(id), I4(9), I4(2));
  SafeArrayDestroy(x);
  CALL("ZynUtilDataValueGetByZoneVar", I4(1), I4(1), I4(3));
  for (c = 0; c < 2; ++c) {
    char what[32];
    VARIANT values = CALL("ZynUtilArrayGetFromID", I4(id), I4(counts[c]), I4(2));
    snprintf(what, sizeof what, "values %d", (int)counts[c]);
    LogArray(what, &values);
    VariantClear(&values);
  }

  /* A probe far outside the data finds nothing and changes nothing. */
  CALL("ZynUtilFrameSetMode", I4(2));
  ProbeOutside();
  Polyline();

  /* A quadrilateral zone's node map by id. */
  threeTypes = LONGS(2, 2, 1);
  CALL("ZynUtilDataSetAddZone", Text("Quad"), I4(4), I4(1), I4(0), I4(2), ArrayRef(&threeTypes));
  SafeArrayDestroy(threeTypes);
  CALL("ZynUtilDataNodeGetRawPtr", I4(2), RefI4(&nodes));
  corners = LONGS(0, 1, 2, 3); /* stored from 0 */
  CALL("ZynUtilArrayAssignToID", ArrayRef(&corners), I4(nodes), I4(4), I4(3));
  SafeArrayDestroy(corners);
  CALL("ZynUtilDataNodeGetByZone", I4(2), I4(1), I4(4));
  map = CALL("ZynUtilArrayGetFromID", I4(nodes), I4(4), I4(3));
  LogArray("nodes", &map);
  VariantClear(&map);

  /* A set the engine hands out through the client's variable. */
  CALL("ZynUtilZoneGetEnabled", RefI4(&enabled));
  CALL("ZynUtilSetGetMemberCount", I4(enabled));
  CALL("ZynUtilSetDealloc", I4(enabled));

  /* Zone 1 deleted: its values are no longer reached through the id. */
  zones = CALL("ZynUtilSetAlloc", Bool(1));
  CALL("ZynUtilSetAddMember", I4(zones.lVal), I4(1), Bool(1));
  CALL("ZynUtilZoneDelete", I4(zones.lVal));
  CALL("ZynUtilSetDealloc", I4(zones.lVal));
  gone = CALL("ZynUtilArrayGetFromID", I4(id), I4(9), I4(2));
  LogArray("values after delete", &gone);
  VariantClear(&gone);
}

static void UseFreedSet(void) {
  const VARIANT set = CALL("ZynUtilSetAlloc", Bool(1));
  CALL("ZynUtilSetDealloc", I4(set.lVal));
  CALL("ZynUtilSetAddMember", I4(set.lVal), I4(3), Bool(1));
  Log("still running");
}

/* The id of a text freed with ZynUtilStringDealloc names no text any more:
   the platform gives no address for it, the object reads no text through
   it and refuses it as a text or number of a setting. */
static void UseFreedText(void) {
  const VARIANT id = CALL("ZynUtilStringCreate", Text("dead.eps"));
  char *text = EngineTextOfId(id.lVal);
  VARIANT back;
  ZynUtilStringDealloc(&text);
  Log("text of the id %s", EngineTextOfId(id.lVal) ? "found" : "gone");
  back = CALL("ZynUtilStringGetFromID", I4(id.lVal));
  VariantClear(&back);
  CALL("ZynUtilExportSetup", Text("EXPORTFNAME"), Text(NULL), R8(0), I4(id.lVal));
}

/* A refusal hands back a text made in the engine's heap: by the address the
   platform gives for its id, or by the id itself. */
static uint8_t Refuse(char **ErrorMessage, int ById) {
  const VARIANT id = CALL("ZynUtilStringCreate", Text("The client refuses this command."));
  *ErrorMessage = ById ? (char *)(intptr_t)id.lVal : EngineTextOfId(id.lVal);
  return 0;
}

/* With ZYN_TEST_CLIENT_MENU set, the init adds the Tools item "Write Raw
   Command": choosing it while a macro is recorded records a raw command
   through the object, which confirms it with a box. */
static void WriteRawChosen(void) {
  CALL0("ZynUtilLockOn");
  CALL("ZynUtilMacroRecordRawCommand", Text("$!REDRAW"));
  CALL0("ZynUtilLockOff");
}

static void AddWriteRawItem(void) {
  VARIANT mnemonic = OfType(VT_I2);
  mnemonic.iVal = 'W';
  CALL("ZynUtilMenuAddOption", Text("Tools"), Text("Write Raw Command"), mnemonic,
       I4(NativeCallbackId(WriteRawChosen)));
}

static uint8_t RunCommand(char *Command, char **ErrorMessage) {
  uint8_t done = 1;
  CALL0("ZynUtilLockOn");
  if (strcmp(Command, "refuse") == 0 || strcmp(Command, "refuse by id") == 0)
    done = Refuse(ErrorMessage, strcmp(Command, "refuse by id") == 0);
  else if (strcmp(Command, "write") == 0)
    Write();
  else if (strcmp(Command, "show") == 0)
    Show();
  else if (strcmp(Command, "data") == 0)
    Data();
  else if (strcmp(Command, "deadset") == 0)
    UseFreedSet();
  else if (strcmp(Command, "deadtext") == 0)
    UseFreedText();
  else if (strcmp(Command, "numbers") == 0)
    RunNumberRows(App);
  CALL0("ZynUtilLockOff");
  return done;
}

/* The init method: the component is made by ProgID and kept. */
static HRESULT Init(void) {
  CLSID app;
  void *object = NULL;
  HRESULT hr = CLSIDFromProgID("Zynaris.Application", &app);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(&app, &IID_IDispatch, &object);
  if (FAILED(hr)) {
    Log("no Zynaris.Application");
    return hr;
  }
  App = (IDispatch *)object;
  CALL0("ZynUtilLockOn");
  CALL("ZynUtilAddOnRegisterInfo", Text("ZynTest Client"), Text("1.0"), Text("Zynaris tests"));
  CALL("ZynUtilMacroAddCommandCallback", Text("ZynTestClient"),
       I4(NativeCallbackId((void (*)(void))RunCommand)));
  if (getenv("ZYN_TEST_CLIENT_MENU"))
    AddWriteRawItem();
  CALL0("ZynUtilLockOff");
  return S_OK;
}

/* ---- The object and its class factory --------------------------------------- */
typedef struct {
  IDispatch Dispatch;
  uint32_t References;
} ClientObject;

static HRESULT QueryInterface(IDispatch *Self, const IID *Iid, void **Out) {
  (void)Iid;
  Self->lpVtbl->AddRef(Self);
  *Out = Self;
  return S_OK;
}
static uint32_t AddRef(IDispatch *Self) {
  return ++((ClientObject *)Self)->References;
}
static uint32_t Release(IDispatch *Self) {
  ClientObject *object = (ClientObject *)Self;
  const uint32_t left = --object->References;
  if (left == 0)
    free(object);
  return left;
}
static HRESULT GetIDsOfNames(IDispatch *Self, const char16_t *Name, int32_t *DispId) {
  static const char16_t init[] = u"InitZynAddOn";
  size_t i = 0;
  (void)Self;
  while (Name[i] != 0 && Name[i] == init[i])
    ++i;
  if (Name[i] != init[i])
    return DISP_E_UNKNOWNNAME;
  *DispId = 1;
  return S_OK;
}
static HRESULT Invoke(IDispatch *Self, int32_t DispId, uint16_t Flags, DISPPARAMS *Params,
                      VARIANT *Result, EXCEPINFO *Exception, uint32_t *ArgError) {
  (void)Self, (void)DispId, (void)Flags, (void)Params, (void)Result, (void)Exception,
      (void)ArgError;
  return Init();
}
static const IDispatchVtbl ClientVtbl = {QueryInterface, AddRef, Release, GetIDsOfNames, Invoke};

static HRESULT FactoryQuery(IClassFactory *Self, const IID *Iid, void **Out) {
  (void)Iid;
  *Out = Self;
  return S_OK;
}
static uint32_t FactoryCount(IClassFactory *Self) {
  (void)Self;
  return 1;
}
static HRESULT CreateInstance(IClassFactory *Self, const IID *Iid, void **Out) {
  ClientObject *object = malloc(sizeof *object);
  (void)Self, (void)Iid;
  *Out = object;
  if (!object)
    return E_OUTOFMEMORY;
  object->Dispatch.lpVtbl = &ClientVtbl;
  object->References = 1;
  return S_OK;
}
static HRESULT LockServer(IClassFactory *Self, int32_t Lock) {
  (void)Self, (void)Lock;
  return S_OK;
}
static const IClassFactoryVtbl FactoryVtbl = {FactoryQuery, FactoryCount, FactoryCount,
                                              CreateInstance, LockServer};
static IClassFactory Factory = {&FactoryVtbl};

CLIENT_EXPORT HRESULT DllGetClassObject(const CLSID *ClassId, const IID *Iid, void **Out) {
  CLSID mine;
  (void)Iid;
  *Out = NULL;
  if (FAILED(CLSIDFromString(ClientClass, &mine)) || memcmp(ClassId, &mine, sizeof mine) != 0)
    return CLASS_E_CLASSNOTAVAILABLE;
  *Out = &Factory;
  return S_OK;
}

CLIENT_EXPORT HRESULT DllRegisterServer(void) {
  Dl_info self;
  char key[128];
  if (!dladdr((void *)DllRegisterServer, &self) || !self.dli_fname)
    return E_FAIL;
  SetClassKeyValue("ZynTest.Client\\CLSID", ClientClass);
  snprintf(key, sizeof key, "CLSID\\%s\\InprocServer32", ClientClass);
  SetClassKeyValue(key, self.dli_fname);
  return S_OK;
}
