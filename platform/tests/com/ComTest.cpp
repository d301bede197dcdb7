// The automation layer: identifiers, strings between UTF-16 and
// Windows-1252, coercion to declared types, the key store's name and
// deletion rules, object creation failures and the id table.
#include "platform/com/Automation.h"
#include "platform/com/ComRuntime.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace com;

namespace {

// The expected text shows the layout: the array's first two bytes form the fourth group and its
// other six the fifth, with each number zero-padded (0x00EF gives 00EF). Output is upper case,
// while parsing takes lower case too.
TEST(ComIdentifiers, RegistryFormRoundTripsAndRefusesOtherText) {
  const Guid id = {0x1234ABCD, 0x00EF, 0xBEEF, {0xC0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xFF}};
  EXPECT_EQ(GuidToString(id), "{1234ABCD-00EF-BEEF-C001-0203040506FF}");
  Guid back{};
  ASSERT_TRUE(GuidFromString("{1234abcd-00ef-beef-c001-0203040506ff}", &back));
  EXPECT_EQ(back, id);
  // Each non-empty text has a single error: no braces, a final G that is no hex digit, or a plus
  // sign for the first hyphen.
  for (const char *bad :
       {"", "1234ABCD-00EF-BEEF-C001-0203040506FF", "{1234ABCD-00EF-BEEF-C001-0203040506FG}",
        "{1234ABCD+00EF-BEEF-C001-0203040506FF}"})
    EXPECT_FALSE(GuidFromString(bad, &back)) << bad;
}

TEST(ComStrings, ConvertBetweenUtf16AndWindows1252) {
  // A character that Windows-1252 lacks becomes one question mark. A surrogate pair must also give
  // one, not one per unit.
  const struct {
    std::u16string Units;
    std::string Bytes;
  } cases[] = {
      {u"abc", "abc"},      {u"\u00E9t\u00E9", "\xE9t\xE9"},
      {u"\u20AC", "\x80"},  {u"\u4E00x", "?x"},
      {u"\U0001F600", "?"}, // one character, two units
  };
  for (const auto &c : cases) {
    BSTR s = SysAllocString(c.Units);
    EXPECT_EQ(BstrToCp1252(s), c.Bytes);
    SysFreeString(s);
  }
  BSTR euro = BstrFromCp1252("\x80\xE9");
  EXPECT_EQ(std::u16string(euro, SysStringLen(euro)), u"\u20AC\u00E9");
  SysFreeString(euro);
  // A null BSTR counts as an empty string of length 0.
  EXPECT_EQ(BstrToCp1252(nullptr), "");
  EXPECT_EQ(SysStringLen(nullptr), 0u);
}

// Sets only the type tag; the caller must then fill the union member that matches it. A string put
// there belongs to the variant until VariantClear.
VARIANT Make(uint16_t Type) {
  VARIANT v;
  VariantInit(&v);
  v.vt = Type;
  return v;
}

TEST(ComVariants, CoercionToDeclaredTypes) {
  VARIANT i4 = Make(VT_I4);
  i4.lVal = 70000;
  VARIANT r8 = Make(VT_R8);
  r8.dblVal = 2.5;
  VARIANT yes = Make(VT_BOOL);
  yes.boolVal = VARIANT_TRUE;
  VARIANT abc = Make(VT_BSTR);
  abc.bstrVal = SysAllocString(u"abc");
  VARIANT twelve = Make(VT_BSTR);
  twelve.bstrVal = SysAllocString(u" 12 ");
  // The by-reference variant holds only this variable's address, so the variable must outlive it.
  int16_t shortVar = 7;
  VARIANT byRef = Make(VT_I2 | VT_BYREF);
  byRef.piVal = &shortVar;

  VARIANT out;
  // One destination serves every conversion below, so each success replaces the result before it.
  VariantInit(&out);
  // 70000 is above 32767, the largest 16-bit value: a number out of range is an overflow, whereas
  // text that is no number is a type mismatch.
  EXPECT_EQ(VariantChangeType(&out, &i4, VT_I2), DISP_E_OVERFLOW);
  EXPECT_EQ(VariantChangeType(&out, &abc, VT_I2), DISP_E_TYPEMISMATCH);
  ASSERT_EQ(VariantChangeType(&out, &r8, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 2); // halves round to even
  // VARIANT_TRUE is -1 (all bits set), and widening keeps that value instead of giving 1.
  ASSERT_EQ(VariantChangeType(&out, &yes, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, -1);
  ASSERT_EQ(VariantChangeType(&out, &twelve, VT_R8), S_OK);
  EXPECT_EQ(out.dblVal, 12.0);
  // The source is read through its pointer, and the result is a plain VT_I4 without the
  // by-reference flag.
  ASSERT_EQ(VariantChangeType(&out, &byRef, VT_I4), S_OK);
  EXPECT_EQ(out.vt, VT_I4);
  EXPECT_EQ(out.lVal, 7);
  ASSERT_EQ(VariantChangeType(&out, &i4, VT_BSTR), S_OK);
  EXPECT_EQ(BstrToCp1252(out.bstrVal), "70000");
  // The last conversion left an allocated string in the result, which must be freed here.
  VariantClear(&out);
  EXPECT_EQ(out.vt, VT_EMPTY);
  VariantClear(&abc);
  VariantClear(&twelve);
}

TEST(ComArrays, DimensionsAndAccessCounting) {
  // Each bound is an element count followed by a lower bound, so the total is 4 * 100 = 400.
  const SAFEARRAYBOUND bounds[2] = {{4, 0}, {100, 0}};
  SAFEARRAY *array = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(SafeArrayElementCount(array), 400u);
  void *data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  // The refused call must leave the array intact, since the calls after it still use it.
  EXPECT_NE(SafeArrayDestroy(array), S_OK); // still being accessed
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  // The one access has already been given back, so a second release has nothing to match.
  EXPECT_NE(SafeArrayUnaccessData(array), S_OK);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  SAFEARRAY *empty = SafeArrayCreateVector(VT_R8, 0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SafeArrayElementCount(empty), 0u);
  SafeArrayDestroy(empty);
}

TEST(ComKeyStore, NamesIgnoreCaseAndKeysWithSubkeysStay) {
  ASSERT_TRUE(SetKeyValue("CLSID\\{X}\\InprocServer32", "/lib/a.so"));
  ASSERT_TRUE(SetKeyValue("CLSID\\{X}", "Some.App"));
  EXPECT_EQ(KeyValue("clsid\\{x}\\INPROCSERVER32"), "/lib/a.so");
  EXPECT_TRUE(KeyExists("CLSID")); // a key above a written one
  // Existing and having a value are separate: this key exists only through the keys below it.
  EXPECT_FALSE(KeyValue("CLSID").has_value());
  EXPECT_FALSE(DeleteKey("CLSID\\{X}")); // it has a subkey
  EXPECT_TRUE(DeleteKey("CLSID\\{X}\\InProcServer32"));
  EXPECT_FALSE(DeleteKey("CLSID\\{X}\\InProcServer32"));
  EXPECT_TRUE(DeleteKey("CLSID\\{X}"));
  // Nothing was ever written to this key itself, so it goes with its last descendant.
  EXPECT_FALSE(KeyExists("CLSID"));
  // Rewriting keeps one key per name, under the case first written.
  ASSERT_TRUE(SetKeyValue("A\\B", "1"));
  ASSERT_TRUE(SetKeyValue("a\\b", "2"));
  // The whole file is compared, so the keys written earlier must be gone by now.
  EXPECT_EQ(testsupport::ReadFile(KeyStorePath()), "[A\\B]\n@=2\n");
  // A value takes one line of the file, so one with a line break is refused.
  EXPECT_FALSE(SetKeyValue("A\\B", "two\nlines"));
}

TEST(ComObjects, CreationFailsWithTheStepsResult) {
  Guid id{};
  EXPECT_EQ(CLSIDFromProgID("No.Such", &id), CO_E_CLASSSTRING);
  // The name resolves through its CLSID subkey, whose value must parse as an identifier.
  ASSERT_TRUE(SetKeyValue("Bad.Value\\CLSID", "not an id"));
  EXPECT_EQ(CLSIDFromProgID("Bad.Value", &id), CO_E_CLASSSTRING);
  const Guid clsid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // Starts non-null so that the check after the call proves that a failure resets it.
  void *object = &id;
  EXPECT_EQ(CoCreateInstance(clsid, IID_IDispatch, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  // With the class now registered, creation gets one step further and fails on loading the library
  // instead.
  ASSERT_TRUE(SetKeyValue("CLSID\\" + GuidToString(clsid) + "\\InprocServer32",
                          testsupport::ScratchPath("missing.so")));
  EXPECT_EQ(CoCreateInstance(clsid, IID_IDispatch, &object), CO_E_DLLNOTFOUND);
  EXPECT_EQ(InvokeByName(nullptr, u"Init", DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            E_INVALIDARG);
  EXPECT_EQ(ResultCodeText(REGDB_E_CLASSNOTREG), "Class not registered");
  EXPECT_EQ(ResultCodeText(HRESULT(0x800A01AD)), "");
}

TEST(ComIds, KindsAreCheckedAndIdsNeverReused) {
  int a = 0, b = 0;
  const int32_t first = IdForAddress(IdKind::Handle, &a);
  // Ids start at 2^30 (1073741824) or above, so a small number such as 12345 names nothing.
  EXPECT_GE(first, int32_t(1) << 30);
  EXPECT_EQ(IdForAddress(IdKind::Handle, &a), first);
  EXPECT_EQ(IdForAddress(IdKind::Handle, nullptr), 0);
  EXPECT_EQ(AddressOfId(first, IdKind::Handle), &a);
  EXPECT_EQ(AddressOfId(first, IdKind::RawBlock), nullptr);
  EXPECT_EQ(AddressOfId(12345, IdKind::Handle), nullptr);
  DropId(first);
  EXPECT_EQ(AddressOfId(first, IdKind::Handle), nullptr);
  // The address is the same but its id is new, so an old id kept somewhere cannot come to name a
  // later entry.
  const int32_t again = IdForAddress(IdKind::Handle, &a);
  EXPECT_NE(again, first);
  EXPECT_NE(IdForAddress(IdKind::Text, &b), again);
}

} // namespace
