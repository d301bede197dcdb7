/* The automation arguments the test client makes: a value of a type, or a
   reference to a variable of the client's. Shared by the client's commands
   (ClientAddOn.c, ClientNumbers.c). */
#ifndef ZYN_TEST_CLIENT_VARIANTS_H
#define ZYN_TEST_CLIENT_VARIANTS_H

#include "platform/com/ZynAutomation.h"

#include <stdint.h>

/* An empty argument of Type, its value still to be set. */
static inline VARIANT OfType(unsigned Type) {
  VARIANT v;
  VariantInit(&v);
  v.vt = (uint16_t)Type;
  return v;
}
static inline VARIANT I4(int32_t Value) {
  VARIANT v = OfType(VT_I4);
  v.lVal = Value;
  return v;
}
static inline VARIANT Text(const char *Value) {
  VARIANT v = OfType(VT_BSTR);
  v.bstrVal = BstrFromText(Value);
  return v;
}
static inline VARIANT RefI4(int32_t *Place) {
  VARIANT v = OfType(VT_I4 | VT_BYREF);
  v.plVal = Place;
  return v;
}
static inline VARIANT RefText(BSTR *Place) {
  VARIANT v = OfType(VT_BSTR | VT_BYREF);
  v.pbstrVal = Place;
  return v;
}
static inline VARIANT RefI2(int16_t *Place) {
  VARIANT v = OfType(VT_I2 | VT_BYREF);
  v.piVal = Place;
  return v;
}
static inline VARIANT RefR8(double *Place) {
  VARIANT v = OfType(VT_R8 | VT_BYREF);
  v.pdblVal = Place;
  return v;
}
static inline VARIANT R8(double Value) {
  VARIANT v = OfType(VT_R8);
  v.dblVal = Value;
  return v;
}
static inline VARIANT Bool(int Value) {
  VARIANT v = OfType(VT_BOOL);
  v.boolVal = Value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
static inline VARIANT ArrayRef(SAFEARRAY **Array) {
  VARIANT v = OfType((uint16_t)(VT_ARRAY | VT_BYREF | SafeArrayGetVartype(*Array)));
  v.pparray = Array;
  return v;
}

#endif
