// Reading the client's values and handing engine texts back (see
// ArgumentConversion.h).
#include "addons/libzynax/ArgumentConversion.h"

namespace ax {

namespace {

// The variant a by-reference variant points at, or V itself.
const com::VARIANT &Inner(const com::VARIANT &V) {
  if (V.vt == (com::VT_VARIANT | com::VT_BYREF) && V.pvarVal)
    return *V.pvarVal;
  return V;
}

} // namespace

com::HRESULT Coerce(const com::VARIANT &Arg, uint16_t Type, com::VARIANT *Out) {
  com::VariantInit(Out);
  const com::VARIANT &source = Inner(Arg);
  // A null string stays no string (a coerced copy would be an empty one).
  if (Type == com::VT_BSTR) {
    const bool byRef = source.vt == (com::VT_BSTR | com::VT_BYREF);
    if ((source.vt == com::VT_BSTR && !source.bstrVal) ||
        (byRef && (!source.pbstrVal || !*source.pbstrVal))) {
      Out->vt = com::VT_BSTR;
      return com::S_OK;
    }
  }
  return com::VariantChangeType(Out, &source, Type);
}

void *ReferenceOf(com::VARIANT &Arg, uint16_t Type) {
  if (Arg.vt == (Type | com::VT_BYREF))
    return Arg.byref;
  if (Arg.vt == (com::VT_VARIANT | com::VT_BYREF) && Arg.pvarVal && Arg.pvarVal->vt == Type)
    return &Arg.pvarVal->lVal; // the value's storage, whatever its type
  return nullptr;
}

com::SAFEARRAY *ArrayOf(com::VARIANT &Arg, uint16_t Type) {
  const uint16_t arrayType = com::VT_ARRAY | Type;
  if (Arg.vt == (arrayType | com::VT_BYREF))
    return Arg.pparray ? *Arg.pparray : nullptr;
  if (Arg.vt == (com::VT_VARIANT | com::VT_BYREF) && Arg.pvarVal && Arg.pvarVal->vt == arrayType)
    return Arg.pvarVal->parray;
  return nullptr;
}

com::BSTR TakeEngineText(char *Text) {
  if (!Text)
    return nullptr;
  com::BSTR text = com::BstrFromCp1252(Text);
  ZynUtilStringDealloc(&Text);
  return text;
}

} // namespace ax
