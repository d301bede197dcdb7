// The least automation support the add-ons need, in process only: result
// codes, class and interface identifiers, UTF-16 strings (BSTR) converted
// to and from Windows-1252, variants with coercion to a declared type, safe
// arrays, and the dispatch and class-factory interfaces as tables of plain
// function pointers. No apartments, no marshalling, no type libraries.
// The key store and object creation by ProgID live in ComRuntime.h.
#pragma once

#include "platform/PlatformApi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace com {

// ---- Result codes (the values of the replaced platform) -------------------
using HRESULT = int32_t;
constexpr HRESULT Code(uint32_t Value) {
  return HRESULT(Value);
}
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = Code(0x80004001);
constexpr HRESULT E_NOINTERFACE = Code(0x80004002);
constexpr HRESULT E_POINTER = Code(0x80004003);
constexpr HRESULT E_FAIL = Code(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = Code(0x8007000E);
constexpr HRESULT E_INVALIDARG = Code(0x80070057);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = Code(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = Code(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = Code(0x80020006);
constexpr HRESULT DISP_E_BADVARTYPE = Code(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = Code(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = Code(0x8002000A);
constexpr HRESULT DISP_E_BADPARAMCOUNT = Code(0x8002000E);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = Code(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = Code(0x80040154);
constexpr HRESULT CO_E_CLASSSTRING = Code(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = Code(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = Code(0x800401F9);
// Automation errors of the control facility.
constexpr HRESULT CTL_E_SETNOTSUPPORTED = Code(0x800A017F);
constexpr HRESULT CTL_E_CANTCREATEOBJECT = Code(0x800A01AD);

constexpr bool Failed(HRESULT Result) {
  return Result < 0;
}

// ---- Identifiers ----------------------------------------------------------
struct Guid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
  friend bool operator==(const Guid &, const Guid &) = default;
};
constexpr Guid IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case).
PLATFORM_API std::string GuidToString(const Guid &Id);
// Reads the registry form (hex digits of either case); FALSE on any other
// text.
PLATFORM_API bool GuidFromString(std::string_view Text, Guid *Id);

// ---- Strings --------------------------------------------------------------
// A BSTR points at UTF-16 units that follow a 32-bit byte length and end in
// a NUL unit. A null BSTR is an empty string to every reader.
using BSTR = char16_t *;
PLATFORM_API BSTR SysAllocStringLen(const char16_t *Units, uint32_t Length);
PLATFORM_API BSTR SysAllocString(std::u16string_view Text);
PLATFORM_API void SysFreeString(BSTR String);
PLATFORM_API uint32_t SysStringLen(const char16_t *String);

// Windows-1252 bytes to a new BSTR, and a BSTR to Windows-1252 bytes
// (characters the code page has no byte for become '?').
PLATFORM_API BSTR BstrFromCp1252(std::string_view Text);
PLATFORM_API std::string BstrToCp1252(const char16_t *String);
PLATFORM_API std::u16string Cp1252ToUtf16(std::string_view Text);

// ---- Safe arrays ----------------------------------------------------------
struct SAFEARRAYBOUND {
  uint32_t cElements;
  int32_t lLbound;
};
// Element storage is one block, first dimension fastest. cLocks counts the
// accesses that have not been released; an array is destroyed only at 0.
struct SAFEARRAY {
  uint16_t cDims = 0;
  uint16_t vt = 0; // element type
  uint32_t cbElements = 0;
  uint32_t cLocks = 0;
  void *pvData = nullptr;
  std::vector<SAFEARRAYBOUND> rgsabound;
};

// ---- Variants -------------------------------------------------------------
enum VarType : uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UI1 = 17,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF
};
using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

struct IDispatch;
struct VARIANT {
  uint16_t vt;
  union {
    int16_t iVal;
    int32_t lVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    uint8_t bVal;
    HRESULT scode;
    BSTR bstrVal;
    IDispatch *pdispVal;
    SAFEARRAY *parray;
    int16_t *piVal;
    int32_t *plVal;
    float *pfltVal;
    double *pdblVal;
    VARIANT_BOOL *pboolVal;
    uint8_t *pbVal;
    BSTR *pbstrVal;
    SAFEARRAY **pparray;
    VARIANT *pvarVal;
    void *byref;
  };
};

PLATFORM_API void VariantInit(VARIANT *Value);
// Frees what the variant owns (a string, an array, a reference to an
// object; nothing for a by-reference value) and leaves it empty.
PLATFORM_API HRESULT VariantClear(VARIANT *Value);
// Coerces Source (by reference or not) into a new value of Type in Dest.
// Numbers convert with rounding and a range check (DISP_E_OVERFLOW); a text
// converts only when all of it is a number; a truth value is -1 or 0; any
// other pair is DISP_E_TYPEMISMATCH. Dest is cleared first and may be
// Source.
PLATFORM_API HRESULT VariantChangeType(VARIANT *Dest, const VARIANT *Source, uint16_t Type);

PLATFORM_API SAFEARRAY *SafeArrayCreate(uint16_t ElementType, uint32_t Dims,
                                        const SAFEARRAYBOUND *Bounds);
PLATFORM_API SAFEARRAY *SafeArrayCreateVector(uint16_t ElementType, int32_t LowerBound,
                                              uint32_t Count);
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY *Array);
PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY *Array, void **Data);
PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY *Array);
// The product of the element counts of all dimensions (1 for none).
PLATFORM_API uint64_t SafeArrayElementCount(const SAFEARRAY *Array);

// ---- Interfaces as function tables --------------------------------------
// Arguments travel in parameter order: rgvarg[0] is the first parameter.
struct DISPPARAMS {
  VARIANT *rgvarg;
  int32_t *rgdispidNamedArgs;
  uint32_t cArgs;
  uint32_t cNamedArgs;
};
struct EXCEPINFO {
  uint16_t wCode;
  BSTR bstrSource;
  BSTR bstrDescription;
  HRESULT scode;
};
constexpr uint16_t DISPATCH_METHOD = 1;
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;

extern "C" {
struct IDispatch;
struct IDispatchVtbl {
  HRESULT (*QueryInterface)(IDispatch *Self, const Guid *Iid, void **Out);
  uint32_t (*AddRef)(IDispatch *Self);
  uint32_t (*Release)(IDispatch *Self);
  // One name; the identifier comes back in *DispId.
  HRESULT (*GetIDsOfNames)(IDispatch *Self, const char16_t *Name, int32_t *DispId);
  HRESULT (*Invoke)
  (IDispatch *Self, int32_t DispId, uint16_t Flags, DISPPARAMS *Params, VARIANT *Result,
   EXCEPINFO *Exception, uint32_t *ArgError);
};
struct IDispatch {
  const IDispatchVtbl *lpVtbl;
};

struct IClassFactory;
struct IClassFactoryVtbl {
  HRESULT (*QueryInterface)(IClassFactory *Self, const Guid *Iid, void **Out);
  uint32_t (*AddRef)(IClassFactory *Self);
  uint32_t (*Release)(IClassFactory *Self);
  HRESULT (*CreateInstance)(IClassFactory *Self, const Guid *Iid, void **Out);
  HRESULT (*LockServer)(IClassFactory *Self, int32_t Lock);
};
struct IClassFactory {
  const IClassFactoryVtbl *lpVtbl;
};

// The exports of an in-process server module.
using DllGetClassObject_pf = HRESULT (*)(const Guid *ClassId, const Guid *Iid, void **Out);
using DllCanUnloadNow_pf = HRESULT (*)();
using DllRegisterServer_pf = HRESULT (*)();
}

} // namespace com
