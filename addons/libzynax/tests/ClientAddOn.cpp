// An automation add-on for the batch-run tests: an in-process server of one
// class ("ZynTest.Client") whose init method drives the engine only through
// "Zynaris.Application", calling its members by name. It registers itself
// and a macro-command callback (by callback id); its commands:
//   write    a string list, an engine text by id, a binary data file
//            written through the data-file writer members, the component's
//            registered information, then an unknown name and a wrong count;
//   show     writes a grid data file, reads it, puts the frame in 2D with
//            contour levels of P shown, redraws and exports it as EPS;
//   data     builds a data set member by member: zones and a variable with
//            their type arrays, values by raw-block id, a probe that finds
//            nothing, a polyline set from arrays, a node map by id;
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

// Drives the engine purely by member name and records every answer as text, so a test can compare
// the log. The host gets a class factory from DllGetClassObject, creates one object and invokes
// its single method, which runs Init. Init stores the engine's application object in App and
// registers RunCommand. Later macro commands arrive at RunCommand, which picks a scenario between
// a lock and an unlock. The scenarios build VARIANT arguments with the small helpers and send them
// through CallByName, which needs App to be set.
#define CLIENT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Both the registry entries and the check in DllGetClassObject use this text, so the class that
// gets registered is the class that gets served.
const char *const ClientClass = "{7E57C11E-0000-0000-0000-000000000001}";
// Null until Init has created the component. It is then kept for the commands that arrive after
// Init has returned.
IDispatch *App = nullptr;

// Opens, appends and closes for each line, so what was logged before stays in the file even if the
// engine ends the process in the next call. Without the environment variable, or if the file
// cannot be opened, the line is dropped silently.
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
// The new string belongs to the returned VARIANT, and CallByName frees it after the call, so a
// Text value serves for one call only. A null Value still gives a VT_BSTR, with a null pointer, so
// the argument keeps its string type and its position.
VARIANT Text(const char *Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = Value ? BstrFromCp1252(Value) : nullptr;
  return v;
}
// The Ref overloads choose the VARIANT type from the pointer type, so the declared type of the
// variable decides what the engine is told: int32_t gives VT_I4, int16_t gives VT_I2. The VARIANT
// holds only the address, so the variable must outlive the call.
VARIANT Ref(int32_t *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4 | VT_BYREF;
  v.plVal = Place;
  return v;
}
// For strings the engine hands back. The type is VT_BSTR with VT_BYREF added, which the cleanup in
// CallByName does not match, so the string survives the call and the caller must release it with
// SysFreeString.
VARIANT Ref(BSTR *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR | VT_BYREF;
  v.pbstrVal = Place;
  return v;
}
VARIANT Ref(int16_t *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2 | VT_BYREF;
  v.piVal = Place;
  return v;
}
VARIANT Ref(double *Place) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8 | VT_BYREF;
  v.pdblVal = Place;
  return v;
}
VARIANT R8(double Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = Value;
  return v;
}
VARIANT Bool(bool Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  // Automation's true is VARIANT_TRUE, which is -1 and not 1, so the C++ bool is translated and
  // not simply copied.
  v.boolVal = Value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
// Takes the element type from the array itself, so *Array must already exist. Ownership stays with
// the caller, who destroys the array after the call.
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
  // Starts out empty so that a member without a result falls through to the "done" line below. The
  // caller owns what is returned and must clear it when it is a string or an array.
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS params{Args.data(), nullptr, uint32_t(Args.size()), 0};
  EXCEPINFO exception{};
  const HRESULT hr = InvokeByName(App, Cp1252ToUtf16(Name), DISPATCH_METHOD, &params, &result,
                                  &exception, nullptr);
  ClearExcepInfo(&exception);
  // Args is a copy of the VARIANTs but shares their string pointers, so this frees the very
  // strings that Text made. The test is for exactly VT_BSTR: references and arrays are left to the
  // caller.
  for (VARIANT &a : Args)
    if (a.vt == VT_BSTR)
      VariantClear(&a);
  // Longer lines are cut at 255 characters by snprintf. Numbers from 1 << 30 (1073741824) up are
  // logged as the word "id", so the log does not depend on which id was handed out, while a count
  // such as 1 is printed as it is.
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
  else if (result.vt == VT_R8)
    std::snprintf(line, sizeof line, "%s -> %g", Name, result.dblVal);
  else if (result.vt == VT_I2)
    std::snprintf(line, sizeof line, "%s -> %d", Name, int(result.iVal));
  else
    std::snprintf(line, sizeof line, "%s done", Name);
  Log(line);
  return result;
}

// A one-dimensional array of the client's, filled with Values.
template <typename T>
SAFEARRAY *NewArray(uint16_t Type, const std::vector<T> &Values) {
  // Type sets the element size of the allocation and T the size of the copy, so the two must
  // agree: VT_R8 with double, VT_I4 with int32_t. A wider T would write past the end of the array.
  SAFEARRAY *array = SafeArrayCreateVector(Type, 0, uint32_t(Values.size()));
  void *data = nullptr;
  SafeArrayAccessData(array, &data);
  std::memcpy(data, Values.data(), Values.size() * sizeof(T));
  SafeArrayUnaccessData(array);
  return array;
}

// Logs the elements of a numeric array, or "empty".
void LogArray(const char *What, const VARIANT &Array) {
  std::string line = std::string(What) + ":";
  // A VARIANT that holds no array counts as zero elements and is logged as "empty". The array must
  // be held by value: with VT_BYREF set, parray would not be the array pointer.
  const uint64_t n = (Array.vt & VT_ARRAY) ? SafeArrayElementCount(Array.parray) : 0;
  for (uint64_t i = 0; i < n; ++i) {
    const void *data = Array.parray->pvData;
    const uint16_t type = uint16_t(Array.vt & ~VT_ARRAY);
    char value[32];
    if (type == VT_R8)
      std::snprintf(value, sizeof value, " %g", static_cast<const double *>(data)[i]);
    else if (type == VT_I4)
      std::snprintf(value, sizeof value, " %d", static_cast<const int32_t *>(data)[i]);
    else
      std::snprintf(value, sizeof value, " ?");
    line += value;
  }
  Log(n ? line : line + " empty");
}

void WriteDataFile() {
  int32_t debug = 0, single = 0, i = 3, j = 1, k = 1, n = 3, isDouble = 1;
  CallByName("ZynUtilZynIni", {Text("Client data"), Text("X Y"), Text("client.plt"), Text("."),
                               Ref(&debug), Ref(&single)});
  CallByName("ZynUtilZynZne",
             {Text("Line"), Ref(&i), Ref(&j), Ref(&k), Text("BLOCK"), Text(nullptr)});
  // One pass for each variable of "X Y", since the zone is written as BLOCK: first 1 2 3 for X,
  // then 10 20 30 for Y. The count n matches the zone size, 3 x 1 x 1.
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
  // The id goes by reference here, unlike in the calls above, so the engine can change the
  // client's variable. The next line logs what is left in it.
  CallByName("ZynUtilStringListDealloc", {Ref(&list.lVal)});
  Log("list variable " + std::to_string(list.lVal));
  const VARIANT text = CallByName("ZynUtilStringCreate", {Text("client.plt")});
  VARIANT back = CallByName("ZynUtilStringGetFromID", {I4(text.lVal)});
  // The returned string belongs to this side and CallByName has already logged it, so it only
  // needs freeing.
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

// A 3 x 3 grid of X, Y and P = X + Y, written through the data-file writer.
void WriteGrid() {
  int32_t debug = 0, single = 0, i = 3, j = 3, k = 1, n = 9, isDouble = 1;
  CallByName("ZynUtilZynIni",
             {Text("Grid"), Text("X Y P"), Text("grid.plt"), Text("."), Ref(&debug), Ref(&single)});
  CallByName("ZynUtilZynZne",
             {Text("Plate"), Ref(&i), Ref(&j), Ref(&k), Text("BLOCK"), Text(nullptr)});
  std::vector<double> x, y, p;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // The column runs fastest, which puts a point at index row * 3 + column. Row 1, column 2
      // lands at index 5 with X = 2, Y = 1 and P = 3. The three vectors must be filled in the same
      // order to describe the same points.
      x.push_back(column);
      y.push_back(row);
      p.push_back(column + row);
    }
  for (const std::vector<double> *values : {&x, &y, &p}) {
    SAFEARRAY *array = NewArray(VT_R8, *values);
    CallByName("ZynUtilZynDat", {Ref(&n), ArrayRef(&array), Ref(&isDouble)});
    SafeArrayDestroy(array);
  }
  CallByName("ZynUtilZynEnd", {});
}

void Show() {
  WriteGrid();
  VARIANT files = CallByName("ZynUtilStringListAlloc", {});
  CallByName("ZynUtilStringListAppendString", {I4(files.lVal), Text("grid.plt")});
  // Arguments are matched by position, so their order and types must be kept. The file list is
  // passed by its id and is freed only after the read has used it.
  CallByName("ZynUtilReadDataSet", {I4(0), Bool(true), I4(files.lVal), Text("ZYNARIS"), I4(2),
                                    Bool(true), Bool(true), Bool(true), Bool(true), Bool(false),
                                    I4(0), I4(0), I4(0), I4(0), I4(1), I4(1), I4(1)});
  CallByName("ZynUtilStringListDealloc", {Ref(&files.lVal)});
  BSTR title = nullptr, zone = nullptr;
  int16_t zones = 0, vars = 0;
  // The two counts are int16_t variables, so they travel as VT_I2 references, not VT_I4.
  CallByName("ZynUtilDataSetGetInfo", {Ref(&title), Ref(&zones), Ref(&vars)});
  Log("data set \"" + BstrToCp1252(title) + "\" zones " + std::to_string(zones) + " variables " +
      std::to_string(vars));
  CallByName("ZynUtilZoneGetName", {I4(1), Ref(&zone)});
  Log("zone 1 \"" + BstrToCp1252(zone) + "\"");
  SysFreeString(title);
  SysFreeString(zone);
  CallByName("ZynUtilFrameSetMode", {I4(2)});
  // Variables are numbered from 1 in the order "X Y P", so 3 is P.
  CallByName("ZynUtilContourSetVariable", {I4(3)});
  CallByName("ZynUtilFieldSetLayer", {Text("SHOWCONTOUR"), Bool(true)});
  // P takes the whole values 0 to 4 on this grid, so the four levels fall halfway between
  // neighbouring values. The 4 passed below must equal the length of this array.
  SAFEARRAY *levels = NewArray<double>(VT_R8, {0.5, 1.5, 2.5, 3.5});
  CallByName("ZynUtilContourLevelNew", {I4(4), ArrayRef(&levels), Bool(false)});
  SafeArrayDestroy(levels);
  CallByName("ZynUtilRedraw", {Bool(true)});
  const VARIANT name = CallByName("ZynUtilStringCreate", {Text("show.eps")});
  CallByName("ZynUtilExportSetup", {Text("EXPORTFORMAT"), Text(nullptr), R8(0), I4(9)});
  // A batch run writes no preview image.
  CallByName("ZynUtilExportSetup", {Text("EPSPREVIEWIMAGE"), Text("IMAGETYPE"), R8(0), I4(0)});
  // This member takes its value as a number, so the file name is first made into an engine text
  // and passed by id. All the settings must be in place before ZynUtilExport runs.
  CallByName("ZynUtilExportSetup", {Text("EXPORTFNAME"), Text(nullptr), R8(0), I4(name.lVal)});
  CallByName("ZynUtilExport", {Bool(false)});
  CallByName("ZynUtilFrameGetMode", {});
  CallByName("ZynUtilNoSuchMethod", {});
  // The same member was called with one argument above. Here it gets none, and the log shows how
  // the object answers that.
  CallByName("ZynUtilRedraw", {});
}

// Zones and a variable with their type arrays; the values of zone 1 by id.
void BuildDataSet() {
  // The list carries the variable names X and Y into the new data set, which is why the zone below
  // needs two types. It can be freed once the data set has been created.
  VARIANT names = CallByName("ZynUtilStringListAlloc", {});
  CallByName("ZynUtilStringListAppendString", {I4(names.lVal), Text("X")});
  CallByName("ZynUtilStringListAppendString", {I4(names.lVal), Text("Y")});
  CallByName("ZynUtilDataSetCreate", {Text("Built"), I4(names.lVal), Bool(true)});
  CallByName("ZynUtilStringListDealloc", {Ref(&names.lVal)});
  SAFEARRAY *oneType = NewArray<int32_t>(VT_I4, {1});
  SAFEARRAY *twoTypes = NewArray<int32_t>(VT_I4, {2, 2});
  // One type for two variables: refused.
  CallByName("ZynUtilDataSetAddZone",
             {Text("Grid"), I4(3), I4(3), I4(1), I4(0), ArrayRef(&oneType)});
  CallByName("ZynUtilDataSetAddZone",
             {Text("Grid"), I4(3), I4(3), I4(1), I4(0), ArrayRef(&twoTypes)});
  // One type is enough here because the refused call added nothing and only one zone exists.
  CallByName("ZynUtilDataSetAddVar", {Text("P"), ArrayRef(&oneType)});
  SafeArrayDestroy(oneType);
  SafeArrayDestroy(twoTypes);
}

void Data() {
  BuildDataSet();
  int32_t id = 0, type = 0;
  // Asks for the raw block of zone 1, variable 1. The id is kept to the end of the function, where
  // it is tried again after the zone has been deleted.
  CallByName("ZynUtilDataValueGetRawPtr", {I4(1), I4(1), Ref(&id), Ref(&type)});
  Log("raw " + std::string(id >= (1 << 30) ? "id" : std::to_string(id)) + " type " +
      std::to_string(type));
  SAFEARRAY *x = NewArray<double>(VT_R8, {0, 1, 2, 0, 1, 2, 0, 1, 2});
  // Nine values fill the 3 x 3 zone: 0 1 2 for each of three rows. The member call that follows
  // reads one value back by zone and variable, which checks the write by another route.
  CallByName("ZynUtilArrayAssignToID", {ArrayRef(&x), I4(id), I4(9), I4(2)});
  SafeArrayDestroy(x);
  CallByName("ZynUtilDataValueGetByZoneVar", {I4(1), I4(1), I4(3)});
  // Nine is the full size of the block and ten is one more than it holds, so the log shows both a
  // fitting request and one that is too long.
  for (int32_t count : {9, 10}) {
    VARIANT values = CallByName("ZynUtilArrayGetFromID", {I4(id), I4(count), I4(2)});
    LogArray(("values " + std::to_string(count)).c_str(), values);
    VariantClear(&values);
  }

  // A probe far outside the data finds nothing and changes nothing.
  CallByName("ZynUtilFrameSetMode", {I4(2)});
  // Each output starts at 7 so that an untouched one can be recognised. If the probe changes
  // nothing, the line reads "probe cell 7 7 7 7 7: 7 7 7". The array has three elements, one for
  // each of X, Y and P.
  int32_t i = 7, j = 7, k = 7, plane = 7;
  int16_t zone = 7;
  SAFEARRAY *probed = NewArray<double>(VT_R8, {7, 7, 7});
  CallByName("ZynUtilProbeAtPosition",
             {R8(100), R8(100), R8(0), Ref(&i), Ref(&j), Ref(&k), Ref(&plane), Ref(&zone),
              Bool(false), ArrayRef(&probed), I4(0), Bool(false), Bool(false), Bool(false)});
  // Wraps the array for LogArray, which expects it by value. It is filled after the call because
  // the array went by reference. The view only borrows the pointer: clearing it as well as
  // destroying the array would free it twice.
  VARIANT view;
  VariantInit(&view);
  view.vt = VT_ARRAY | VT_R8;
  view.parray = probed;
  LogArray(("probe cell " + std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) +
            " " + std::to_string(plane) + " " + std::to_string(zone))
               .c_str(),
           view);
  SafeArrayDestroy(probed);

  // A polyline of three points, set from arrays of three; two are too few.
  SAFEARRAY *counts = NewArray<int32_t>(VT_I4, {3});
  const VARIANT gid = CallByName("ZynUtilGeom2DMPolyCreate", {I4(1), I4(1), ArrayRef(&counts)});
  SafeArrayDestroy(counts);
  SAFEARRAY *xs = NewArray<double>(VT_R8, {0, 1, 2});
  SAFEARRAY *ys = NewArray<double>(VT_R8, {2, 1, 0});
  SAFEARRAY *few = NewArray<double>(VT_R8, {9, 9});
  CallByName("ZynUtilGeom2DMPolySetPolyline", {I4(gid.lVal), I4(1), ArrayRef(&xs), ArrayRef(&ys)});
  // The X array has two elements for a polyline of three points. With this call refused, the loop
  // below still reads the first set of points, 0 2, 1 1 and 2 0; a 9 in the log would mean that
  // the short array was used.
  CallByName("ZynUtilGeom2DMPolySetPolyline", {I4(gid.lVal), I4(1), ArrayRef(&few), ArrayRef(&ys)});
  for (int32_t point = 1; point <= 3; ++point) {
    double px = 0, py = 0;
    CallByName("ZynUtilGeom2DMPolyGetPoint", {I4(gid.lVal), I4(1), I4(point), Ref(&px), Ref(&py)});
    char line[64];
    std::snprintf(line, sizeof line, "point %d: %g %g", point, px, py);
    Log(line);
  }
  for (SAFEARRAY *a : {xs, ys, few})
    SafeArrayDestroy(a);

  // A quadrilateral zone's node map by id.
  SAFEARRAY *threeTypes = NewArray<int32_t>(VT_I4, {2, 2, 1});
  CallByName("ZynUtilDataSetAddZone",
             {Text("Quad"), I4(4), I4(1), I4(0), I4(2), ArrayRef(&threeTypes)});
  SafeArrayDestroy(threeTypes);
  int32_t nodes = 0;
  // The quadrilateral zone is number 2, as the refused zone took no number.
  CallByName("ZynUtilDataNodeGetRawPtr", {I4(2), Ref(&nodes)});
  SAFEARRAY *corners = NewArray<int32_t>(VT_I4, {0, 1, 2, 3}); // stored from 0
  CallByName("ZynUtilArrayAssignToID", {ArrayRef(&corners), I4(nodes), I4(4), I4(3)});
  SafeArrayDestroy(corners);
  CallByName("ZynUtilDataNodeGetByZone", {I4(2), I4(1), I4(4)});
  VARIANT map = CallByName("ZynUtilArrayGetFromID", {I4(nodes), I4(4), I4(3)});
  LogArray("nodes", map);
  VariantClear(&map);

  // A set the engine hands out through the client's variable.
  int32_t enabled = 0;
  CallByName("ZynUtilZoneGetEnabled", {Ref(&enabled)});
  CallByName("ZynUtilSetGetMemberCount", {I4(enabled)});
  // The engine made this set but the client received it, so the client frees it.
  CallByName("ZynUtilSetDealloc", {I4(enabled)});

  // Zone 1 deleted: its values are no longer reached through the id.
  const VARIANT zones = CallByName("ZynUtilSetAlloc", {Bool(true)});
  CallByName("ZynUtilSetAddMember", {I4(zones.lVal), I4(1), Bool(true)});
  CallByName("ZynUtilZoneDelete", {I4(zones.lVal)});
  CallByName("ZynUtilSetDealloc", {I4(zones.lVal)});
  // Repeats the request logged earlier as "values 9" with the same arguments, so any difference
  // comes from the deletion.
  VARIANT gone = CallByName("ZynUtilArrayGetFromID", {I4(id), I4(9), I4(2)});
  LogArray("values after delete", gone);
  VariantClear(&gone);
}

void UseFreedSet() {
  VARIANT yes;
  VariantInit(&yes);
  yes.vt = VT_BOOL;
  yes.boolVal = VARIANT_TRUE;
  // The same VARIANT can be used in both calls, because CallByName clears only strings.
  const VARIANT set = CallByName("ZynUtilSetAlloc", {yes});
  CallByName("ZynUtilSetDealloc", {I4(set.lVal)});
  CallByName("ZynUtilSetAddMember", {I4(set.lVal), I4(3), yes});
  // Reached only if the engine returns from the call on the freed set, so this line in the log
  // tells that the run was not ended.
  Log("still running");
}

// The macro-command callback. Names are compared exactly, including case, and an unknown command
// does nothing yet still reports success. The scenarios rely on the lock taken here and do not
// take it themselves. The error-message parameter is unused, so the outcome of a command shows
// only in the log.
ZynBoolean_t RunCommand(char *Command, char **) {
  CallByName("ZynUtilLockOn", {});
  if (std::strcmp(Command, "write") == 0)
    Write();
  else if (std::strcmp(Command, "show") == 0)
    Show();
  else if (std::strcmp(Command, "data") == 0)
    Data();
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
  // Must come before the first CallByName, which sends its call through App.
  App = static_cast<IDispatch *>(object);
  CallByName("ZynUtilLockOn", {});
  CallByName("ZynUtilAddOnRegisterInfo",
             {Text("ZynTest Client"), Text("1.0"), Text("Zynaris tests")});
  // A function pointer cannot travel as a VT_I4 argument, so it is exchanged for a number. The
  // cast hides the real signature from the compiler, so a change to RunCommand's parameters would
  // not be caught here.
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

// Gives out the same object whichever interface is asked for, and counts one more reference, which
// the caller has to release.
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
  // The count is copied before the delete, since the object can no longer be read afterwards.
  const uint32_t left = --object->References;
  if (left == 0)
    delete object;
  return left;
}
// Knows one name, matched exactly and with case, and gives it the number 1.
HRESULT GetIDsOfNames(IDispatch *, const char16_t *Name, int32_t *DispId) {
  if (std::u16string(Name) != u"InitZynAddOn")
    return DISP_E_UNKNOWNNAME;
  *DispId = 1;
  return S_OK;
}
// With only one method to call, the number and the arguments are not looked at. The host receives
// Init's result code as the result of the call.
HRESULT Invoke(IDispatch *, int32_t, uint16_t, DISPPARAMS *, VARIANT *, EXCEPINFO *, uint32_t *) {
  return Init();
}
// The entries are matched by position, so they must follow the member order of IDispatchVtbl.
const IDispatchVtbl ClientVtbl = {QueryInterface, AddRef, Release, GetIDsOfNames, Invoke};

HRESULT FactoryQuery(IClassFactory *Self, const Guid *, void **Out) {
  *Out = Self;
  return S_OK;
}
// Serves as both AddRef and Release of the factory. The factory is a static object that is never
// freed, so no count is kept and 1 is a constant answer.
uint32_t FactoryCount(IClassFactory *) {
  return 1;
}
// The new object starts with one reference, which belongs to the caller, so the matching Release
// deletes it. The non-throwing new gives null when memory runs out, and that becomes E_OUTOFMEMORY
// instead of an exception crossing into the host.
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

// The entry point through which the host reaches the factory. For a class id other than
// ClientClass it sets *Out to null and reports the class as not available.
CLIENT_EXPORT HRESULT DllGetClassObject(const Guid *ClassId, const Guid *, void **Out) {
  Guid mine{};
  GuidFromString(ClientClass, &mine);
  *Out = *ClassId == mine ? &Factory : nullptr;
  return *Out ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

// Writes the two links a lookup follows: from the ProgID to the class id, and from the class id to
// the library file to load.
CLIENT_EXPORT HRESULT DllRegisterServer() {
  // Only its address matters: it lies inside this library, which lets ModuleFileName find the
  // library's own path rather than that of the host program.
  static const int anchor = 0;
  SetKeyValue("ZynTest.Client\\CLSID", ClientClass);
  SetKeyValue(std::string("CLSID\\") + ClientClass + "\\InprocServer32",
              os::ModuleFileName(&anchor).value_or(""));
  return S_OK;
}
