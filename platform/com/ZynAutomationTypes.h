/* The value types of in-process automation, in plain C: result codes,
   class and interface identifiers, UTF-16 strings (BSTR), variants, call
   parameters and the dispatch and class-factory interfaces as tables of
   function pointers. The platform's own automation support (Automation.h)
   is built on these same definitions; clients written in C use them with
   the functions of ZynAutomation.h. */
#ifndef ZYN_AUTOMATION_TYPES_H
#define ZYN_AUTOMATION_TYPES_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes (the values of the replaced platform) ----------------- */
typedef int32_t HRESULT;
enum ComResult_e {
  S_OK = 0,
  S_FALSE = 1,
  E_NOTIMPL = (int32_t)0x80004001,
  E_NOINTERFACE = (int32_t)0x80004002,
  E_POINTER = (int32_t)0x80004003,
  E_FAIL = (int32_t)0x80004005,
  E_OUTOFMEMORY = (int32_t)0x8007000E,
  E_INVALIDARG = (int32_t)0x80070057,
  DISP_E_MEMBERNOTFOUND = (int32_t)0x80020003,
  DISP_E_TYPEMISMATCH = (int32_t)0x80020005,
  DISP_E_UNKNOWNNAME = (int32_t)0x80020006,
  DISP_E_BADVARTYPE = (int32_t)0x80020008,
  DISP_E_EXCEPTION = (int32_t)0x80020009,
  DISP_E_OVERFLOW = (int32_t)0x8002000A,
  DISP_E_BADPARAMCOUNT = (int32_t)0x8002000E,
  CLASS_E_CLASSNOTAVAILABLE = (int32_t)0x80040111,
  REGDB_E_CLASSNOTREG = (int32_t)0x80040154,
  CO_E_CLASSSTRING = (int32_t)0x800401F3,
  CO_E_DLLNOTFOUND = (int32_t)0x800401F8,
  CO_E_ERRORINDLL = (int32_t)0x800401F9,
  /* Automation errors of the control facility. */
  CTL_E_SETNOTSUPPORTED = (int32_t)0x800A017F,
  CTL_E_CANTCREATEOBJECT = (int32_t)0x800A01AD
};
#define FAILED(Result) ((HRESULT)(Result) < 0)
#define SUCCEEDED(Result) ((HRESULT)(Result) >= 0)

/* ---- Identifiers ------------------------------------------------------------ */
typedef struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} GUID;
typedef GUID CLSID;
typedef GUID IID;

/* ---- Strings ------------------------------------------------------------------
   A BSTR points at UTF-16 units that follow a 32-bit byte length and end in
   a NUL unit. A null BSTR is an empty string to every reader. */
typedef char16_t *BSTR;

/* ---- Variants ------------------------------------------------------------------ */
enum VARENUM {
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
typedef int16_t VARIANT_BOOL;
enum VARIANT_BOOL_VALUES { VARIANT_TRUE = -1, VARIANT_FALSE = 0 };

/* Arrays stay the platform's: made, read and destroyed through the
   SafeArray functions. */
typedef struct SAFEARRAY SAFEARRAY;
typedef struct IDispatch IDispatch;

typedef struct VARIANT VARIANT;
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

/* ---- Calls ------------------------------------------------------------------
   Arguments travel in parameter order: rgvarg[0] is the first parameter. */
typedef struct DISPPARAMS {
  VARIANT *rgvarg;
  int32_t *rgdispidNamedArgs;
  uint32_t cArgs;
  uint32_t cNamedArgs;
} DISPPARAMS;
typedef struct EXCEPINFO {
  uint16_t wCode;
  BSTR bstrSource;
  BSTR bstrDescription;
  HRESULT scode;
} EXCEPINFO;
enum DISPATCH_FLAGS { DISPATCH_METHOD = 1, DISPATCH_PROPERTYGET = 2, DISPATCH_PROPERTYPUT = 4 };

/* ---- Interfaces as function tables ------------------------------------------ */
typedef struct IDispatchVtbl {
  HRESULT (*QueryInterface)(IDispatch *Self, const GUID *Iid, void **Out);
  uint32_t (*AddRef)(IDispatch *Self);
  uint32_t (*Release)(IDispatch *Self);
  /* One name; the identifier comes back in *DispId. */
  HRESULT (*GetIDsOfNames)(IDispatch *Self, const char16_t *Name, int32_t *DispId);
  HRESULT(*Invoke)
  (IDispatch *Self, int32_t DispId, uint16_t Flags, DISPPARAMS *Params, VARIANT *Result,
   EXCEPINFO *Exception, uint32_t *ArgError);
} IDispatchVtbl;
struct IDispatch {
  const IDispatchVtbl *lpVtbl;
};

typedef struct IClassFactory IClassFactory;
typedef struct IClassFactoryVtbl {
  HRESULT (*QueryInterface)(IClassFactory *Self, const GUID *Iid, void **Out);
  uint32_t (*AddRef)(IClassFactory *Self);
  uint32_t (*Release)(IClassFactory *Self);
  HRESULT (*CreateInstance)(IClassFactory *Self, const GUID *Iid, void **Out);
  HRESULT (*LockServer)(IClassFactory *Self, int32_t Lock);
} IClassFactoryVtbl;
struct IClassFactory {
  const IClassFactoryVtbl *lpVtbl;
};

/* The exports of an in-process server module: DllGetClassObject hands out
   the class factory of a class, DllRegisterServer writes the module's
   keys (zynregsvr runs it). */
typedef HRESULT (*DllGetClassObject_pf)(const GUID *ClassId, const GUID *Iid, void **Out);
typedef HRESULT (*DllCanUnloadNow_pf)(void);
typedef HRESULT (*DllRegisterServer_pf)(void);

#ifdef __cplusplus
}
#endif

#endif
