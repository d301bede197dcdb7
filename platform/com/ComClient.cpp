// The C entry points of automation clients (ZynAutomation.h), over the
// platform's automation support.
#include "platform/com/ZynAutomation.h"

#include "platform/com/Automation.h"
#include "platform/com/ComRuntime.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

extern "C" {

// Exported through their declarations in ZynAutomation.h.
const IID IID_IUnknown = com::IID_IUnknown;
const IID IID_IDispatch = com::IID_IDispatch;
const IID IID_IClassFactory = com::IID_IClassFactory;

// A null Text stays a null BSTR instead of becoming an allocated empty one. The length is measured
// up to the first NUL, so text with embedded NULs has to go through SysAllocStringLen.
PLATFORM_API BSTR SysAllocString(const char16_t *Text) {
  return Text ? com::SysAllocString(std::u16string_view(Text)) : nullptr;
}
PLATFORM_API BSTR SysAllocStringLen(const char16_t *Units, uint32_t Length) {
  return com::SysAllocStringLen(Units, Length);
}
PLATFORM_API void SysFreeString(BSTR String) {
  com::SysFreeString(String);
}
PLATFORM_API uint32_t SysStringLen(const char16_t *String) {
  return com::SysStringLen(String);
}
PLATFORM_API BSTR BstrFromText(const char *Text) {
  return Text ? com::BstrFromCp1252(Text) : nullptr;
}
// The result is allocated with malloc, so its owner releases it with free and not with
// SysFreeString. It is null when that allocation fails.
PLATFORM_API char *BstrToText(const char16_t *String) {
  const std::string text = com::BstrToCp1252(String);
  char *copy = static_cast<char *>(std::malloc(text.size() + 1));
  // The extra byte copies the terminating NUL that c_str() supplies.
  if (copy)
    std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

PLATFORM_API void VariantInit(VARIANT *Value) {
  com::VariantInit(Value);
}
PLATFORM_API HRESULT VariantClear(VARIANT *Value) {
  return com::VariantClear(Value);
}
PLATFORM_API HRESULT VariantChangeType(VARIANT *Dest, const VARIANT *Source, uint16_t Type) {
  return com::VariantChangeType(Dest, Source, Type);
}
PLATFORM_API SAFEARRAY *SafeArrayCreateVector(uint16_t ElementType, int32_t LowerBound,
                                              uint32_t Count) {
  return com::SafeArrayCreateVector(ElementType, LowerBound, Count);
}
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY *Array) {
  return com::SafeArrayDestroy(Array);
}
PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY *Array, void **Data) {
  return com::SafeArrayAccessData(Array, Data);
}
PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY *Array) {
  return com::SafeArrayUnaccessData(Array);
}
// A null array counts 0 elements here, which keeps it apart from an array without dimensions,
// whose empty product is 1.
PLATFORM_API uint64_t SafeArrayElementCount(const SAFEARRAY *Array) {
  return Array ? com::SafeArrayElementCount(Array) : 0;
}
PLATFORM_API uint16_t SafeArrayGetVartype(const SAFEARRAY *Array) {
  return Array ? Array->vt : uint16_t(VT_EMPTY);
}

PLATFORM_API HRESULT CLSIDFromProgID(const char *ProgId, CLSID *ClassId) {
  if (!ProgId || !ClassId)
    return E_INVALIDARG;
  return com::CLSIDFromProgID(ProgId, ClassId);
}
PLATFORM_API HRESULT CLSIDFromString(const char *Text, CLSID *ClassId) {
  if (!Text || !ClassId)
    return E_INVALIDARG;
  return com::GuidFromString(Text, ClassId) ? S_OK : HRESULT(CO_E_CLASSSTRING);
}
// The runtime takes both identifiers by reference, so null pointers must be turned away before
// they are dereferenced. On that early return *Object is left unwritten.
PLATFORM_API HRESULT CoCreateInstance(const CLSID *ClassId, const IID *Iid, void **Object) {
  if (!ClassId || !Iid || !Object)
    return E_POINTER;
  return com::CoCreateInstance(*ClassId, *Iid, Object);
}
PLATFORM_API HRESULT InvokeByName(IDispatch *Object, const char *Name, uint16_t Flags,
                                  DISPPARAMS *Params, VARIANT *Result, EXCEPINFO *Exception,
                                  uint32_t *ArgError) {
  if (!Object || !Name)
    return E_POINTER;
  // The call always gets a record to fill, even when the caller wants none. Strings left in this
  // local one are freed below; those in a caller's own record stay the caller's to free with
  // ClearExcepInfo.
  EXCEPINFO unused{};
  const HRESULT result = com::InvokeByName(Object, com::Cp1252ToUtf16(Name), Flags, Params, Result,
                                           Exception ? Exception : &unused, ArgError);
  if (!Exception)
    com::ClearExcepInfo(&unused);
  return result;
}
PLATFORM_API void ClearExcepInfo(EXCEPINFO *Exception) {
  if (Exception)
    com::ClearExcepInfo(Exception);
}
PLATFORM_API int32_t NativeCallbackId(void (*Function)(void)) {
  return com::NativeCallbackId(Function);
}
// Hands out the registered address itself, not a copy. An id that was dropped or belongs to
// another kind gives null.
PLATFORM_API char *EngineTextOfId(int32_t Id) {
  return static_cast<char *>(com::AddressOfId(Id, com::IdKind::Text));
}

// E_FAIL covers both a key or value the store refuses, such as one with a line break, and a store
// file that could not be written.
PLATFORM_API HRESULT SetClassKeyValue(const char *Key, const char *Value) {
  if (!Key || !Value)
    return E_INVALIDARG;
  return com::SetKeyValue(Key, Value) ? S_OK : HRESULT(E_FAIL);
}

} // extern "C"
