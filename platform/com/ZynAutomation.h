/* Automation clients in C: the zynaris engine's "Zynaris.Application"
   object and other in-process servers, made by ProgID and called through
   their dispatch tables. Texts handed to these functions are Windows-1252;
   strings inside variants are BSTRs (UTF-16), made and freed here. Link
   with -lplatform (pkg-config zynautomation). */
#ifndef ZYN_AUTOMATION_H
#define ZYN_AUTOMATION_H

#include "ZynAutomationTypes.h"

#ifdef __cplusplus
#define ZYN_COM_API extern "C" __attribute__((visibility("default")))
#else
#define ZYN_COM_API extern __attribute__((visibility("default")))
#endif

/* The identifiers of the standard interfaces. */
ZYN_COM_API const IID IID_IUnknown;
ZYN_COM_API const IID IID_IDispatch;
ZYN_COM_API const IID IID_IClassFactory;

/* ---- Strings ---------------------------------------------------------------
   A new BSTR is freed with SysFreeString, also one a call hands back in a
   variant or through a by-reference argument. */
ZYN_COM_API BSTR SysAllocString(const char16_t *Text);
ZYN_COM_API BSTR SysAllocStringLen(const char16_t *Units, uint32_t Length);
ZYN_COM_API void SysFreeString(BSTR String);
ZYN_COM_API uint32_t SysStringLen(const char16_t *String);
/* Windows-1252 text to a new BSTR (NULL text: NULL). */
ZYN_COM_API BSTR BstrFromText(const char *Text);
/* A BSTR as new Windows-1252 text, freed with free(); characters the code
   page has no byte for become '?'. NULL only when memory runs out. */
ZYN_COM_API char *BstrToText(const char16_t *String);

/* ---- Variants and arrays ------------------------------------------------------ */
ZYN_COM_API void VariantInit(VARIANT *Value);
/* Frees what the variant owns (a string, an array, a reference to an
   object; nothing for a by-reference value) and leaves it empty. */
ZYN_COM_API HRESULT VariantClear(VARIANT *Value);
/* Coerces Source into a new value of Type in Dest (Dest may be Source). */
ZYN_COM_API HRESULT VariantChangeType(VARIANT *Dest, const VARIANT *Source, uint16_t Type);
/* A one-dimensional array of Count elements of ElementType (VT_I2, VT_I4,
   VT_R4, VT_R8, VT_BOOL, VT_UI1, VT_BSTR or VT_VARIANT). Its elements are
   reached between SafeArrayAccessData and SafeArrayUnaccessData. */
ZYN_COM_API SAFEARRAY *SafeArrayCreateVector(uint16_t ElementType, int32_t LowerBound,
                                             uint32_t Count);
ZYN_COM_API HRESULT SafeArrayDestroy(SAFEARRAY *Array);
ZYN_COM_API HRESULT SafeArrayAccessData(SAFEARRAY *Array, void **Data);
ZYN_COM_API HRESULT SafeArrayUnaccessData(SAFEARRAY *Array);
ZYN_COM_API uint64_t SafeArrayElementCount(const SAFEARRAY *Array);
/* The element type of an array (VT_R8 ...), VT_EMPTY for NULL. */
ZYN_COM_API uint16_t SafeArrayGetVartype(const SAFEARRAY *Array);

/* ---- Classes and objects ---------------------------------------------------- */
/* The class identifier registered for ProgId; CO_E_CLASSSTRING when the
   ProgID is unknown. */
ZYN_COM_API HRESULT CLSIDFromProgID(const char *ProgId, CLSID *ClassId);
/* Reads the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
   CO_E_CLASSSTRING for any other text. */
ZYN_COM_API HRESULT CLSIDFromString(const char *Text, CLSID *ClassId);
/* Makes an object of the class in this process and asks it for Iid. The
   object is released through its table: Object->lpVtbl->Release(Object). */
ZYN_COM_API HRESULT CoCreateInstance(const CLSID *ClassId, const IID *Iid, void **Object);
/* Looks up the member Name of Object and calls it. Exception and ArgError
   may be NULL. */
ZYN_COM_API HRESULT InvokeByName(IDispatch *Object, const char *Name, uint16_t Flags,
                                 DISPPARAMS *Params, VARIANT *Result, EXCEPINFO *Exception,
                                 uint32_t *ArgError);
/* Frees the strings of an exception record and zeroes it. */
ZYN_COM_API void ClearExcepInfo(EXCEPINFO *Exception);
/* A function of the client as a callback id that an object can call back
   (the engine's macro-command callbacks, for example). */
ZYN_COM_API int32_t NativeCallbackId(void (*Function)(void));
/* The engine text that a text id stands for (the result of the engine
   object's ZynUtilStringCreate), as the address the engine takes. A
   macro-command callback that refuses its command hands its message over
   this way:
     *ErrorMessage = EngineTextOfId(id);
   the engine then owns the text and frees it. NULL for an id that names no
   engine text. */
ZYN_COM_API char *EngineTextOfId(int32_t Id);

/* ---- Registration ------------------------------------------------------------
   For a server's DllRegisterServer: writes the default value of a class key
   ("<ProgID>\CLSID", "CLSID\{...}\InprocServer32"). E_FAIL when the key
   store cannot be written or the value holds a line break. */
ZYN_COM_API HRESULT SetClassKeyValue(const char *Key, const char *Value);

#endif
