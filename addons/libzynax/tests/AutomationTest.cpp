// "Zynaris.Application" as an automation client in the engine's process
// sees it: registration and the class factory, the dispatch map (names,
// identifiers, constant properties), the refusals of the dispatch layer,
// argument and result conversion, handles as ids, and raw access.
#include "platform/com/Automation.h"
#include "engine/addon/AutomationIds.h"
#include "platform/com/ComRuntime.h"
#include "platform/os/Os.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace com;

namespace {

#include "MemberNames.inc"

// Loads the automation library, calls it the way a client would, and checks the results, error
// codes and key store entries that come back. Module loads the library once and Export fetches
// functions from it by name. Client holds one object and turns a member name and a list of
// variants into an invocation, keeping the refused position and exception for the test to inspect.
// The AutomationTest fixture registers the class first, because Client finds it through its
// ProgID, and then holds the engine's lock while a test body runs. The AutomationServer tests use
// no fixture, so they decide themselves when registration happens.
void *Module() {
  static void *module = os::LoadModule(ZYNAX_MODULE);
  return module;
}
// The cast is unchecked, so F must match the export's real signature. DllUnregisterServer is
// fetched with the register type because both take nothing and return an HRESULT.
template <typename F>
F Export(const char *Name) {
  return reinterpret_cast<F>(os::ModuleSymbol(Module(), Name));
}

VARIANT I4(int32_t Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = Value;
  return v;
}
VARIANT Bool(bool Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  // VARIANT_TRUE is -1 rather than 1, so a C++ bool must not be stored directly.
  v.boolVal = Value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
// The variant does not own the string: the test frees it.
VARIANT Text(BSTR Value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = Value;
  return v;
}
// The variant carries the address of the client's variable, so the variable must outlive the call,
// and the callee can write a new value into it.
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
// The element type is read from the array itself, so *Array must not be null. An array of VT_R4
// gives VT_ARRAY | VT_BYREF | VT_R4, the second of the two forms that ClientArray accepts.
VARIANT ArrayRef(SAFEARRAY **Array) {
  VARIANT v;
  VariantInit(&v);
  v.vt = uint16_t(VT_ARRAY | VT_BYREF | (*Array)->vt);
  v.pparray = Array;
  return v;
}

// An object of the class, made through the class registry by ProgID.
class Client {
public:
  // The ProgID must already be registered. The checks are EXPECTs because a constructor cannot use
  // ASSERT's return; after a failure Object may stay null, which the destructor allows for.
  Client() {
    Guid classId{};
    EXPECT_EQ(CLSIDFromProgID(ZYN_AUTOMATION_PROGID, &classId), S_OK);
    void *object = nullptr;
    EXPECT_EQ(CoCreateInstance(classId, IID_IDispatch, &object), S_OK);
    Object = static_cast<IDispatch *>(object);
  }
  ~Client() {
    if (Object)
      Object->lpVtbl->Release(Object);
  }
  // The object holds one counted reference, and a copy would release it a second time.
  Client(const Client &) = delete;
  Client &operator=(const Client &) = delete;

  // Args are given in declaration order, first parameter first, and ArgError counts the same way
  // from 0. The vector is taken by value, so a test can change its own list and call again.
  HRESULT Call(const std::u16string &Name, std::vector<VARIANT> Args, VARIANT *Result = nullptr,
               uint16_t Flags = DISPATCH_METHOD) {
    DISPPARAMS params{Args.data(), nullptr, uint32_t(Args.size()), 0};
    // Position 0 is a valid answer, so the field starts at a value that no real position has.
    ArgError = ~0u;
    ClearExcepInfo(&Exception);
    // Takes the result when the test passes no Result, so that a returned string is still freed
    // below. A result the test asked for is the test's to clear.
    VARIANT ignored;
    VariantInit(&ignored);
    const HRESULT hr = InvokeByName(Object, Name, Flags, &params, Result ? Result : &ignored,
                                    &Exception, &ArgError);
    VariantClear(&ignored);
    return hr;
  }
  // The call's I4 result (the test fails on a refusal).
  int32_t CallI4(const std::u16string &Name, std::vector<VARIANT> Args = {}) {
    VARIANT r;
    VariantInit(&r);
    EXPECT_EQ(Call(Name, std::move(Args), &r), S_OK) << std::string(Name.begin(), Name.end());
    // A VT_BOOL result comes back as -1 for true, so callers compare with VARIANT_TRUE, not 1. A
    // result of another type gives -999, which makes the comparison in the test fail.
    return r.vt == VT_I4 ? r.lVal : r.vt == VT_I2 ? r.iVal : r.vt == VT_BOOL ? r.boolVal : -999;
  }

  IDispatch *Object = nullptr;
  // Position refused by the last Call, counted from 0; ~0u when the call reported none.
  uint32_t ArgError = 0;
  EXCEPINFO Exception{};
};

class AutomationTest : public ::testing::Test {
protected:
  // Registration has to come before the Client, whose constructor looks the ProgID up in the key
  // store.
  void SetUp() override {
    ASSERT_NE(Module(), nullptr);
    ASSERT_EQ(Export<DllRegisterServer_pf>("DllRegisterServer")(), S_OK);
    App = std::make_unique<Client>();
    App->Call(u"ZynUtilLockOn", {});
  }
  // The unlock goes through the object, so it must run before the object is dropped. A test that
  // resets App therefore has to put a new Client there before it ends.
  void TearDown() override {
    App->Call(u"ZynUtilLockOff", {});
    App.reset();
  }
  std::unique_ptr<Client> App;
};

// ---- Dispatch map ------------------------------------------------------------

TEST_F(AutomationTest, EveryPositionNamesOneMemberFoundWithoutRegardToCase) {
  // Identifiers start at 1 while MemberNames starts at 0, so member 1 is MemberNames[0] and member
  // 454 is MemberNames[453]. Reordering the dispatch map without the name list fails here.
  for (int32_t id = 1; id <= 454; ++id) {
    const std::string name = MemberNames[id - 1];
    int32_t found = 0;
    const std::u16string wide(name.begin(), name.end());
    ASSERT_EQ(App->Object->lpVtbl->GetIDsOfNames(App->Object, wide.c_str(), &found), S_OK) << name;
    EXPECT_EQ(found, id) << name;
  }
  for (const char16_t *name : {u"zynutilredraw", u"ZYNUTILREDRAW"}) {
    int32_t found = 0;
    EXPECT_EQ(App->Object->lpVtbl->GetIDsOfNames(App->Object, name, &found), S_OK);
    EXPECT_EQ(found, 22);
  }
  int32_t found = 0;
  // The map answers 0 for a name it lacks, and GetIDsOfNames turns that into this error.
  EXPECT_EQ(App->Object->lpVtbl->GetIDsOfNames(App->Object, u"ZynUtilNoSuch", &found),
            DISP_E_UNKNOWNNAME);
}

TEST_F(AutomationTest, ConstantPropertiesAreReadOnly) {
  const struct {
    const char16_t *Name;
    uint16_t Type;
    double Value;
  } cases[] = {
      {u"MAXINDEX", VT_I4, 2147483646},
      {u"MAXZONEMAP", VT_I2, 32700},
      {u"LARGEDOUBLE", VT_R8, 1e150},
      {u"SMALLDOUBLE", VT_R8, 1e-150},
      {u"LARGESTEXPONENT", VT_I4, 150},
      {u"SMALLESTEXPONENT", VT_I4, -150},
      {u"LARGESTDOUBLEEXPONENT", VT_I4, 308},
      {u"SMALLESTDOUBLEEXPONENT", VT_I4, -307},
      {u"LARGESTDOUBLE", VT_R8, 1e308},
      {u"SMALLESTDOUBLE", VT_R8, 1e-307},
      {u"LARGEFLOAT", VT_R8, 3.40282347e38},
      {u"SMALLFLOAT", VT_R8, 1.17549435e-38},
      {u"LARGELONG", VT_I4, 2147483646},
      {u"LARGESHORT", VT_I2, 32766},
      {u"BADSETVALUE", VT_I2, -1},
      {u"MAXGEOSEGMENTS", VT_I2, 50},
      {u"ZYNUTILSETNOTMEMBER", VT_I4, 0},
      {u"ZYNUTILBADID", VT_I4, 0},
      {u"MaxRawColorMapEntries", VT_I4, 800},
      {u"MaxSetSize", VT_I4, 32700},
  };
  for (const auto &c : cases) {
    VARIANT r;
    VariantInit(&r);
    ASSERT_EQ(App->Call(c.Name, {}, &r, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(r.vt, c.Type);
    // Widening a 16-bit or 32-bit integer to double is exact, and the doubles are compared without
    // tolerance, so a property must return precisely the listed value.
    const double value = r.vt == VT_I2 ? r.iVal : r.vt == VT_I4 ? r.lVal : r.dblVal;
    EXPECT_EQ(value, c.Value) << std::string(c.Name, c.Name + 5);
  }
  VARIANT version;
  VariantInit(&version);
  ASSERT_EQ(App->Call(u"zynversionid", {}, &version, DISPATCH_PROPERTYGET), S_OK);
  EXPECT_EQ(BstrToCp1252(version.bstrVal), "7.5-1-0");
  VariantClear(&version);
  // The refusal arrives in two parts: the call returns DISP_E_EXCEPTION, and the reason stands in
  // the exception's scode.
  EXPECT_EQ(App->Call(u"MaxSetSize", {I4(5)}, nullptr, DISPATCH_PROPERTYPUT), DISP_E_EXCEPTION);
  EXPECT_EQ(App->Exception.scode, CTL_E_SETNOTSUPPORTED);
  // CallI4 invokes with DISPATCH_METHOD, so this also shows that the property answers a plain
  // method call, besides keeping its value after the refused write.
  EXPECT_EQ(App->CallI4(u"MaxSetSize"), 32700);
}

TEST_F(AutomationTest, BadCallsAreRefusedBeforeAnythingRuns) {
  // A real set is used so that the refusals below can come only from the argument count or the
  // second argument, and so that its member count can be checked afterwards.
  const int32_t set = App->CallI4(u"ZynUtilSetAlloc", {Bool(true)});
  ASSERT_NE(set, 0);
  BSTR abc = SysAllocString(u"abc");
  EXPECT_EQ(App->Call(u"ZynUtilNoSuch", {}), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(App->Call(u"ZynUtilSetAddMember", {I4(set), I4(3)}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(App->Call(u"ZynUtilSetAddMember", {I4(set), Text(abc), Bool(true)}),
            DISP_E_TYPEMISMATCH);
  // Counted from 0, the text stands at position 1, after the set's id.
  EXPECT_EQ(App->ArgError, 1u);
  // An I2 parameter: "abc" is no number either.
  EXPECT_EQ(App->Call(u"ZynUtilMenuAddOption", {Text(abc), Text(abc), Text(abc), I4(0)}),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(App->ArgError, 2u);
  // Still empty: neither refused call got as far as adding member 3.
  EXPECT_EQ(App->CallI4(u"ZynUtilSetGetMemberCount", {I4(set)}), 0);
  SysFreeString(abc);
  App->Call(u"ZynUtilSetDealloc", {I4(set)});
}

// One row per family: the parameter count the row gives the method, and an
// argument of the wrong kind at a position refused before the engine runs
// (most of these would need a data set or a frame, which this process does
// not have: a call that reached the engine would end it).
TEST_F(AutomationTest, RowsOfEveryFamilyCheckCountAndArgumentTypes) {
  // Count leaves out what the library supplies itself. ZynUtilStyleSetLowLevel takes 11 arguments,
  // a double, three integers, six strings and a Bool, because its wrapper passes 0 for the dialog
  // field. BadPosition can name the first reference after plain numbers: ZynUtilDataValueGetRawPtr
  // takes zone and variable at 0 and 1, so its first reference is at 2.
  const struct {
    const char16_t *Name;
    uint32_t Count;
    uint32_t BadPosition; // "abc" there is no number or no reference (0 is one before it)
  } cases[] = {
      {u"ZynUtilFrameSetMode", 1, 0},
      {u"ZynUtilFrameGetPosAndSize", 4, 0},
      {u"ZynUtilZoneGetName", 2, 0},
      {u"ZynUtilDataSetGetInfo", 3, 0},
      {u"ZynUtilDataSetAddZone", 6, 3},
      {u"ZynUtilDataValueGetRawPtr", 4, 2},
      {u"ZynUtilDataNodeGetRawPtr", 2, 1},
      {u"ZynUtilReadDataSet", 17, 16},
      {u"ZynUtilContourSetVariable", 1, 0},
      {u"ZynUtilContourLevelNew", 3, 0},
      {u"ZynUtilZoneSetContour", 4, 2},
      {u"ZynUtilStyleSetLowLevel", 11, 0},
      {u"ZynUtilExportSetup", 4, 3},
      {u"ZynUtilTextSetString", 2, 0},
      {u"ZynUtilGeom2DMPolySetPolyline", 4, 1},
      {u"ZynUtilGeom3DMPolySetPolyline", 5, 0},
      {u"ZynUtilProbeAtPosition", 14, 3},
      {u"ZynUtilDialogGetIndexRange", 4, 1},
      {u"ZynUtilPickAtPosition", 4, 0},
  };
  BSTR abc = SysAllocString(u"abc");
  for (const auto &c : cases) {
    const std::string name(c.Name, c.Name + std::char_traits<char16_t>::length(c.Name));
    // Starts one argument over the count. The two removals below go past the right count to one
    // too few, so a row with Count 4 is tried with 5 and then 3.
    std::vector<VARIANT> args(c.Count + 1, I4(0));
    EXPECT_EQ(App->Call(c.Name, args), DISP_E_BADPARAMCOUNT) << name;
    args.pop_back();
    args.pop_back();
    EXPECT_EQ(App->Call(c.Name, args), DISP_E_BADPARAMCOUNT) << name;
    // Now the count is right and one argument is wrong, so the refusal must come from the
    // conversion and must name that position.
    args.assign(c.Count, I4(0));
    args[c.BadPosition] = Text(abc);
    EXPECT_EQ(App->Call(c.Name, args), DISP_E_TYPEMISMATCH) << name;
    EXPECT_EQ(App->ArgError, c.BadPosition) << name;
  }
  SysFreeString(abc);
}

// ---- Conversions ------------------------------------------------------------------

TEST_F(AutomationTest, SetsTravelAsIdsAndTruthValuesAsOneOrZero) {
  // True (-1) reaches the engine as 1, which it accepts.
  const int32_t set = App->CallI4(u"ZynUtilSetAlloc", {Bool(true)});
  // 1 << 30 is 1073741824, so a set's id cannot be mistaken for 0, the value for no set.
  EXPECT_GE(set, int32_t(1) << 30);
  // Members go in as 7 then 3, so the walk below shows that the set hands them out in ascending
  // order, not in order of insertion.
  for (int32_t m : {7, 3})
    EXPECT_EQ(App->CallI4(u"ZynUtilSetAddMember", {I4(set), I4(m), I4(-1)}), VARIANT_TRUE);
  std::vector<int32_t> walk;
  int32_t m = 0;
  // Starting from 0 asks for the first member, and 0 coming back ends the walk: 0 gives 3, 3 gives
  // 7, 7 gives 0. The limit of 5 steps keeps a walk that fails to end from hanging the test.
  do {
    m = App->CallI4(u"ZynUtilSetGetNextMember", {I4(set), I4(m)});
    walk.push_back(m);
  } while (m != 0 && walk.size() < 5);
  EXPECT_EQ(walk, (std::vector<int32_t>{3, 7, 0}));
  // The id is passed by value, so the client's variable keeps the old number after the set is
  // gone. The string list test below passes a reference instead and gets its variable cleared.
  int32_t variable = set;
  App->Call(u"ZynUtilSetDealloc", {I4(variable)});
  EXPECT_EQ(variable, set);
}

TEST_F(AutomationTest, StringListDeallocClearsTheClientsVariable) {
  int32_t list = App->CallI4(u"ZynUtilStringListAlloc");
  ASSERT_NE(list, 0);
  // The euro sign and e acute exist in code page 1252, as bytes 0x80 and 0xE9, while U+4E00 does
  // not, so one string covers both outcomes.
  BSTR euro = SysAllocString(u"\u20AC \u00E9 \u4E00");
  EXPECT_EQ(App->CallI4(u"ZynUtilStringListAppendString", {I4(list), Text(euro)}), VARIANT_TRUE);
  VARIANT item;
  VariantInit(&item);
  // List positions count from 1.
  ASSERT_EQ(App->Call(u"ZynUtilStringListGetString", {I4(list), I4(1)}, &item), S_OK);
  ASSERT_EQ(item.vt, VT_BSTR);
  // Through the engine's single bytes and back: what 1252 lacks is "?".
  EXPECT_EQ(std::u16string(item.bstrVal, SysStringLen(item.bstrVal)), u"\u20AC \u00E9 ?");
  VariantClear(&item);
  EXPECT_EQ(App->CallI4(u"ZynUtilStringListGetCount", {I4(list)}), 1);
  // A reference is needed here, since the library writes 0 back into the variable.
  App->Call(u"ZynUtilStringListDealloc", {Ref(&list)});
  EXPECT_EQ(list, 0);
  SysFreeString(euro);
}

TEST_F(AutomationTest, TextOutLeavesTheClientsStringWhenTheEngineSaysNo) {
  // One output starts with a string and the other as null, so both kinds of client variable are
  // seen to stay untouched.
  BSTR version = SysAllocString(u"mine");
  BSTR author = nullptr;
  BSTR name = SysAllocString(u"No Such Add-On");
  VARIANT r;
  VariantInit(&r);
  ASSERT_EQ(
      App->Call(u"ZynUtilAddOnGetRegisteredInfo", {Text(name), Ref(&version), Ref(&author)}, &r),
      S_OK);
  EXPECT_EQ(r.boolVal, VARIANT_FALSE);
  EXPECT_EQ(BstrToCp1252(version), "mine");
  EXPECT_EQ(author, nullptr);
  SysFreeString(version);
  SysFreeString(name);
}

TEST_F(AutomationTest, UnknownCallbackIdGivesTheFailureValueWithoutACall) {
  BSTR tools = SysAllocString(u"Tools");
  VARIANT r;
  VariantInit(&r);
  // 12345 stands for a callback id that was not handed out. The call itself succeeds with S_OK,
  // and the failure shows only in the False result.
  ASSERT_EQ(App->Call(u"ZynUtilMenuAddOption", {Text(tools), Text(tools), I4('T'), I4(12345)}, &r),
            S_OK);
  EXPECT_EQ(r.vt, VT_BOOL);
  EXPECT_EQ(r.boolVal, VARIANT_FALSE);
  SysFreeString(tools);
}

// ---- Raw access --------------------------------------------------------------------

TEST_F(AutomationTest, EngineTextsByIdAndRawValuesOfNoBlock) {
  BSTR abc = SysAllocString(u"abc");
  // The text is copied into a buffer that the engine allocates, so abc and the engine's text are
  // separate from here on.
  const int32_t id = App->CallI4(u"ZynUtilStringCreate", {Text(abc)});
  EXPECT_NE(id, 0);
  VARIANT back;
  VariantInit(&back);
  ASSERT_EQ(App->Call(u"ZynUtilStringGetFromID", {I4(id)}, &back), S_OK);
  EXPECT_EQ(BstrToCp1252(back.bstrVal), "abc");
  VariantClear(&back);
  // Id 0 names no text. The result type is set before the lookup, so the client gets a null string
  // of type VT_BSTR rather than an empty variant.
  ASSERT_EQ(App->Call(u"ZynUtilStringGetFromID", {I4(0)}, &back), S_OK);
  EXPECT_EQ(back.vt, VT_BSTR);
  EXPECT_EQ(back.bstrVal, nullptr);
  // An id that is no raw block (here a text's) gives an empty array of the
  // type's element, and nothing is written through it.
  const struct {
    // Type 9 has no case in RawElementOf and falls to the default, 4-byte floats; type 6, bits, is
    // handed out as bytes.
    int32_t FieldDataType;
    uint16_t Element;
  } cases[] = {{2, VT_R8}, {9, VT_R4}, {4, VT_I2}, {6, VT_UI1}};
  for (const auto &c : cases) {
    VARIANT array;
    VariantInit(&array);
    // Three elements are asked for, but a text's id finds no raw block, so the count drops to 0
    // while the element type is kept.
    ASSERT_EQ(App->Call(u"ZynUtilArrayGetFromID", {I4(id), I4(3), I4(c.FieldDataType)}, &array),
              S_OK);
    EXPECT_EQ(array.vt, VT_ARRAY | c.Element);
    EXPECT_EQ(SafeArrayElementCount(array.parray), 0u);
    VariantClear(&array);
  }
  // Four 2-byte elements hold 8 bytes and the call asks for 2 x 2 = 4, so the array is large
  // enough and only the id can stop the copy. That refusal still returns S_OK, which is why the
  // text is read back.
  SAFEARRAY *values = SafeArrayCreateVector(VT_I2, 0, 4);
  ASSERT_EQ(App->Call(u"ZynUtilArrayAssignToID", {ArrayRef(&values), I4(id), I4(2), I4(4)}), S_OK);
  ASSERT_EQ(App->Call(u"ZynUtilStringGetFromID", {I4(id)}, &back), S_OK);
  EXPECT_EQ(BstrToCp1252(back.bstrVal), "abc");
  VariantClear(&back);
  SafeArrayDestroy(values);
  SysFreeString(abc);
}

TEST_F(AutomationTest, DataFileWriterTakesItsArraysOrRefusesThem) {
  const std::string file = testsupport::ScratchPath("out.plt");
  BSTR title = SysAllocString(u"t");
  BSTR vars = SysAllocString(u"X Y");
  BSTR name = BstrFromCp1252(file);
  BSTR scratch = BstrFromCp1252(testsupport::ScratchPath(""));
  BSTR zone = SysAllocString(u"z");
  BSTR format = SysAllocString(u"FEBLOCK");
  BSTR none = nullptr;
  int32_t debug = 0, single = 0, nodes = 5, elements = 100, quads = 1;
  // The writer's calls depend on their order: the file is opened first, then the zone is
  // described, then the data, the node map and the end follow.
  EXPECT_EQ(App->CallI4(u"ZynUtilZynIni", {Text(title), Text(vars), Text(name), Text(scratch),
                                           Ref(&debug), Ref(&single)}),
            0);
  EXPECT_EQ(App->CallI4(u"ZynUtilZynZne", {Text(zone), Ref(&nodes), Ref(&elements), Ref(&quads),
                                           Text(format), Text(none)}),
            0);
  // X as doubles, Y as floats; a short array or one of the wrong element
  // type is refused with -1 and nothing written.
  SAFEARRAY *x = SafeArrayCreateVector(VT_R8, 0, 5);
  SAFEARRAY *y = SafeArrayCreateVector(VT_R4, 0, 5);
  // One element short of the n = 5 that the calls pass.
  SAFEARRAY *shortX = SafeArrayCreateVector(VT_R8, 0, 4);
  int32_t n = 5, isDouble = 1, isFloat = 0;
  // The refusal is the result value -1 with the call returning S_OK, since CallI4 would fail the
  // test on an error code. The next call is refused for its type: y holds floats while isDouble
  // asks for doubles.
  EXPECT_EQ(App->CallI4(u"ZynUtilZynDat", {Ref(&n), ArrayRef(&shortX), Ref(&isDouble)}), -1);
  EXPECT_EQ(App->CallI4(u"ZynUtilZynDat", {Ref(&n), ArrayRef(&y), Ref(&isDouble)}), -1);
  EXPECT_EQ(App->CallI4(u"ZynUtilZynDat", {Ref(&n), ArrayRef(&x), Ref(&isDouble)}), 0);
  EXPECT_EQ(App->CallI4(u"ZynUtilZynDat", {Ref(&n), ArrayRef(&y), Ref(&isFloat)}), 0);
  EXPECT_EQ(n, 5);
  // The connectivity: 4 nodes by 100 elements, all of it.
  const SAFEARRAYBOUND bounds[2] = {{4, 0}, {100, 0}};
  SAFEARRAY *nodeMap = SafeArrayCreate(VT_I4, 2, bounds);
  int32_t *map = nullptr;
  SafeArrayAccessData(nodeMap, reinterpret_cast<void **>(&map));
  // 4 x 100 = 400 entries. The values cycle through 1 to 5, so each entry names one of the zone's
  // five nodes: i = 4 gives 5 and i = 5 gives 1 again.
  for (int i = 0; i < 400; ++i)
    map[i] = 1 + i % 5;
  SafeArrayUnaccessData(nodeMap);
  // No count is passed; the library takes it from the array's own bounds, here 400.
  EXPECT_EQ(App->CallI4(u"ZynUtilZynNod", {ArrayRef(&nodeMap)}), 0);
  // Ends the writing, so the file is read back only after this call.
  EXPECT_EQ(App->CallI4(u"ZynUtilZynEnd"), 0);
  EXPECT_EQ(testsupport::ReadFile(file).substr(0, 4), "#!ZY");
  for (SAFEARRAY *a : {x, y, shortX, nodeMap})
    SafeArrayDestroy(a);
  for (BSTR s : {title, vars, name, scratch, zone, format})
    SysFreeString(s);
}

// ---- Server ---------------------------------------------------------------------------

const char *const WrittenKeys[] = {
    "Zynaris.Application", "Zynaris.Application\\CLSID", "CLSID\\" ZYN_AUTOMATION_CLSID,
    "CLSID\\" ZYN_AUTOMATION_CLSID "\\ProgID", "CLSID\\" ZYN_AUTOMATION_CLSID "\\InprocServer32"};

TEST(AutomationServer, RegistrationWritesItsKeysAndUnregistrationRemovesOnlyThose) {
  ASSERT_NE(Module(), nullptr);
  auto registerServer = Export<DllRegisterServer_pf>("DllRegisterServer");
  auto unregisterServer = Export<DllRegisterServer_pf>("DllUnregisterServer");
  // This must run before anything has been written to the key store, because the next check
  // expects that not even its file exists.
  EXPECT_EQ(unregisterServer(), S_OK); // nothing registered: nothing changes
  EXPECT_FALSE(os::PathExists(KeyStorePath()));
  EXPECT_EQ(registerServer(), S_OK);
  // Registration writes this key as InprocServer32, so the lookup here also relies on key names
  // being matched without regard to case.
  EXPECT_EQ(KeyValue(std::string("CLSID\\") + ZYN_AUTOMATION_CLSID + "\\InProcServer32"),
            os::ResolveFileName(ZYNAX_MODULE));
  // Another program's subkey under the interface key keeps that key.
  const std::string extra = std::string("Interface\\") + ZYN_AUTOMATION_IID + "\\Extra";
  // DllUnregisterServer deletes the interface key too, but a key that still has a subkey is passed
  // over, so this entry has to survive.
  ASSERT_TRUE(SetKeyValue(extra, "x"));
  EXPECT_EQ(unregisterServer(), S_OK);
  for (const char *key : WrittenKeys)
    EXPECT_FALSE(KeyExists(key)) << key;
  // Compares the whole store file, so a key left behind by unregistration would show up even if it
  // is missing from WrittenKeys.
  EXPECT_EQ(testsupport::ReadFile(KeyStorePath()), "[" + extra + "]\n@=x\n");
}

TEST(AutomationServer, ZynregsvrRunsTheRegistrationExports) {
  const std::string tool = ZYNREGSVR;
  // A path through ".." is stored as the canonical path of the module.
  const std::filesystem::path module = std::filesystem::canonical(ZYNAX_MODULE);
  // Builds folder/../folder/./file, which names the same module by a path that differs from the
  // canonical one.
  const std::filesystem::path roundabout =
      module.parent_path() / ".." / module.parent_path().filename() / "." / module.filename();
  // The tool runs as a separate process, so the checks after it depend on both processes using the
  // same key store.
  EXPECT_EQ(os::RunProcess({tool, roundabout.string()}), 0);
  EXPECT_TRUE(KeyExists("Zynaris.Application\\CLSID"));
  EXPECT_EQ(KeyValue(std::string("CLSID\\") + ZYN_AUTOMATION_CLSID + "\\InProcServer32"),
            module.string());
  EXPECT_EQ(os::RunProcess({tool, "-u", ZYNAX_MODULE}), 0);
  for (const char *key : WrittenKeys)
    EXPECT_FALSE(KeyExists(key)) << key;
  // A module without the export, and one that is missing.
  EXPECT_EQ(os::RunProcess({tool, PLATFORM_LIBRARY}), 1);
  EXPECT_EQ(os::RunProcess({tool, "-u", testsupport::ScratchPath("none.so")}), 1);
}

TEST_F(AutomationTest, ObjectsAreCountedAndShareOnlyTheEngine) {
  auto canUnload = Export<DllCanUnloadNow_pf>("DllCanUnloadNow");
  // One live object is enough to keep the library loaded; no server lock is taken in this test.
  EXPECT_EQ(canUnload(), S_FALSE); // the fixture's object
  auto second = std::make_unique<Client>();
  EXPECT_NE(second->Object, App->Object);
  // A list made through one object is read through the other.
  const int32_t list = App->CallI4(u"ZynUtilStringListAlloc");
  BSTR a = SysAllocString(u"a");
  second->Call(u"ZynUtilStringListAppendString", {I4(list), Text(a)});
  EXPECT_EQ(App->CallI4(u"ZynUtilStringListGetCount", {I4(list)}), 1);
  SysFreeString(a);
  second.reset();
  // Both objects have to go before the count reaches 0. The engine's lock, taken through this
  // object in SetUp, belongs to the engine and stays on.
  App.reset();
  EXPECT_EQ(canUnload(), S_OK);
  // TearDown calls through App to unlock the engine, so a new object must be in place.
  App = std::make_unique<Client>();
  // Another class id: nothing handed out.
  auto getClassObject = Export<DllGetClassObject_pf>("DllGetClassObject");
  const Guid other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // Starts as a non-null pointer so that the last check proves the export cleared it on refusal.
  void *factory = App.get();
  EXPECT_EQ(getClassObject(&other, &IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
}

} // namespace

namespace {

// A freed set's id reaches the engine as no set at all: the engine reports
// the bad argument and ends the process.
TEST_F(AutomationTest, UsingAFreedSetEndsTheProcessWithTheEnginesReport) {
  const int32_t set = App->CallI4(u"ZynUtilSetAlloc", {Bool(true)});
  App->Call(u"ZynUtilSetDealloc", {I4(set)});
  // The call runs in a child process, which is the one that ends; the test's own process carries
  // on and reaches TearDown. The exit code must be 1 and the error output must contain the
  // message.
  EXPECT_EXIT(App->Call(u"ZynUtilSetAddMember", {I4(set), I4(3), Bool(true)}),
              ::testing::ExitedWithCode(1), "Invalid set argument");
}

} // namespace
