// The least automation support the add-ons need, in process only: result
// codes, class and interface identifiers, UTF-16 strings (BSTR) converted
// to and from Windows-1252, variants with coercion to a declared type, safe
// arrays, and the dispatch and class-factory interfaces as tables of plain
// function pointers. No apartments, no marshalling, no type libraries.
// The key store and object creation by ProgID live in ComRuntime.h.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/com/ZynAutomationTypes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Identifiers compare by value.
inline bool operator==(const GUID &A, const GUID &B) {
  return std::memcmp(&A, &B, sizeof A) == 0;
}

namespace com {

// ---- Result codes (the values of the replaced platform) -------------------
using ::HRESULT;
using enum ::ComResult_e;

constexpr bool Failed(HRESULT Result) {
  return Result < 0;
}

// ---- Identifiers ----------------------------------------------------------
using Guid = ::GUID;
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
using ::BSTR;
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
} // namespace com

// Element storage is one block, first dimension fastest. cLocks counts the
// accesses that have not been released; an array is destroyed only at 0.
struct SAFEARRAY {
  uint16_t cDims = 0;
  uint16_t vt = 0; // element type
  uint32_t cbElements = 0;
  uint32_t cLocks = 0;
  void *pvData = nullptr;
  std::vector<com::SAFEARRAYBOUND> rgsabound;
};

namespace com {
using ::SAFEARRAY;

// ---- Variants -------------------------------------------------------------
using enum ::VARENUM;
using ::VARIANT_BOOL;
using enum ::VARIANT_BOOL_VALUES;
using ::IDispatch;
using ::VARIANT;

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
using ::DISPPARAMS;
using ::EXCEPINFO;
using enum ::DISPATCH_FLAGS;

using ::DllCanUnloadNow_pf;
using ::DllGetClassObject_pf;
using ::DllRegisterServer_pf;
using ::IClassFactory;
using ::IClassFactoryVtbl;
using ::IDispatchVtbl;

} // namespace com
