// Strings, variants, safe arrays and identifiers of the automation layer.
#include "platform/com/Automation.h"

#include "platform/fonts/Encoding.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace com {

// ---- Identifiers ------------------------------------------------------------

std::string GuidToString(const Guid &Id) {
  // The text is 38 characters and a terminator. The first two bytes of Data4 form the fourth group
  // and the other six the last.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                unsigned(Id.Data1), unsigned(Id.Data2), unsigned(Id.Data3), Id.Data4[0],
                Id.Data4[1], Id.Data4[2], Id.Data4[3], Id.Data4[4], Id.Data4[5], Id.Data4[6],
                Id.Data4[7]);
  return text;
}

namespace {

int HexDigit(char C) {
  if (C >= '0' && C <= '9')
    return C - '0';
  if (C >= 'a' && C <= 'f')
    return C - 'a' + 10;
  if (C >= 'A' && C <= 'F')
    return C - 'A' + 10;
  return -1;
}

// Reads Digits hex digits at Text[Pos]; FALSE when one is not a digit.
bool ReadHex(std::string_view Text, size_t Pos, int Digits, uint32_t *Value) {
  *Value = 0;
  // The positions are not checked against the end of Text; the caller must have made sure of the
  // length. Eight digits just fill the 32-bit value. For "1F" the steps are 1, then 1 * 16 + 15 =
  // 31.
  for (int i = 0; i < Digits; ++i) {
    const int d = HexDigit(Text[Pos + size_t(i)]);
    if (d < 0)
      return false;
    *Value = *Value * 16 + uint32_t(d);
  }
  return true;
}

} // namespace

// Accepts just the form that GuidToString writes, with digits of either case. The length test
// comes first and makes the fixed positions below valid. The result is built in a local, so *Id is
// unchanged on failure.
bool GuidFromString(std::string_view Text, Guid *Id) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (Text.size() != 38 || Text[0] != '{' || Text[37] != '}' || Text[9] != '-' || Text[14] != '-' ||
      Text[19] != '-' || Text[24] != '-')
    return false;
  Guid id{};
  uint32_t v = 0;
  if (!ReadHex(Text, 1, 8, &id.Data1) || !ReadHex(Text, 10, 4, &v))
    return false;
  id.Data2 = uint16_t(v);
  if (!ReadHex(Text, 15, 4, &v))
    return false;
  id.Data3 = uint16_t(v);
  // The step from 22 to 25 passes over the hyphen at 24.
  const size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(Text, bytePos[i], 2, &v))
      return false;
    id.Data4[i] = uint8_t(v);
  }
  *Id = id;
  return true;
}

// ---- Strings ---------------------------------------------------------------

BSTR SysAllocStringLen(const char16_t *Units, uint32_t Length) {
  // Keeps the byte count, with room for prefix and terminator, inside 32 bits, since the prefix
  // stores it as a uint32_t.
  if (Length > (std::numeric_limits<uint32_t>::max() - 8) / 2)
    return nullptr;
  // The block holds a 4-byte length in bytes, the units and a zero unit. "abc" takes 4 + 8 = 12
  // bytes with 6 in the prefix. Callers get a pointer to the first unit, past the prefix.
  auto *block = static_cast<char *>(std::malloc(4 + (size_t(Length) + 1) * 2));
  if (!block)
    return nullptr;
  const uint32_t bytes = Length * 2;
  std::memcpy(block, &bytes, 4);
  auto *text = reinterpret_cast<char16_t *>(block + 4);
  // Without Units the string is zero-filled, ready for the caller to write into.
  if (Units)
    std::memcpy(text, Units, size_t(Length) * 2);
  else
    std::memset(text, 0, size_t(Length) * 2);
  text[Length] = 0;
  return text;
}

BSTR SysAllocString(std::u16string_view Text) {
  return SysAllocStringLen(Text.data(), uint32_t(Text.size()));
}

// The allocation starts 4 bytes before the text, so a BSTR must be released here and not with
// free.
void SysFreeString(BSTR String) {
  if (String)
    std::free(reinterpret_cast<char *>(String) - 4);
}

// Reads the prefix instead of looking for a terminator, so zeros inside the text count. The
// pointer must therefore come from the SysAlloc functions; an ordinary literal has no prefix. NULL
// counts as an empty string.
uint32_t SysStringLen(const char16_t *String) {
  if (!String)
    return 0;
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<const char *>(String) - 4, 4);
  return bytes / 2;
}

namespace {

// The Windows-1252 byte of a UTF-16 unit; '?' when the code page has none.
char Cp1252Byte(char16_t Unit) {
  // Outside 0x80 to 0x9F the code page and Unicode agree. The 32 bytes in between are searched by
  // converting each one and comparing.
  if (Unit < 0x80 || (Unit >= 0xA0 && Unit <= 0xFF))
    return char(Unit);
  for (unsigned b = 0x80; b < 0xA0; ++b)
    if (fonts::Cp1252ToUnicode((unsigned char)b) == Unit)
      return char(b);
  return '?';
}

} // namespace

std::u16string Cp1252ToUtf16(std::string_view Text) {
  std::u16string units;
  units.reserve(Text.size());
  // The cast matters where char is signed: bytes above 0x7F would otherwise reach the table as
  // negative numbers.
  for (char c : Text)
    units.push_back(char16_t(fonts::Cp1252ToUnicode((unsigned char)c)));
  return units;
}

BSTR BstrFromCp1252(std::string_view Text) {
  return SysAllocString(Cp1252ToUtf16(Text));
}

std::string BstrToCp1252(const char16_t *String) {
  std::string bytes;
  const uint32_t n = SysStringLen(String);
  bytes.reserve(n);
  for (uint32_t i = 0; i < n; ++i) {
    const char16_t unit = String[i];
    // A surrogate pair is one character the code page cannot hold.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < n && String[i + 1] >= 0xDC00 &&
        String[i + 1] <= 0xDFFF)
      ++i;
    // For a pair, unit is still the high half, which has no byte, so the whole pair gives one '?'.
    // An unpaired half gives '?' too.
    bytes.push_back(Cp1252Byte(unit));
  }
  return bytes;
}

// ---- Safe arrays -------------------------------------------------------------

namespace {

// Size in bytes of one array element; 0 means the type cannot be stored in an array, and
// SafeArrayCreate refuses it.
uint32_t ElementSize(uint16_t Type) {
  switch (Type) {
  case VT_UI1:
    return 1;
  case VT_I2:
  case VT_BOOL:
    return 2;
  case VT_I4:
  case VT_R4:
  case VT_ERROR:
    return 4;
  case VT_R8:
    return 8;
  case VT_BSTR:
  case VT_DISPATCH:
    return sizeof(void *);
  case VT_VARIANT:
    return sizeof(VARIANT);
  default:
    return 0;
  }
}

} // namespace

SAFEARRAY *SafeArrayCreate(uint16_t ElementType, uint32_t Dims, const SAFEARRAYBOUND *Bounds) {
  const uint32_t size = ElementSize(ElementType);
  if (size == 0 || (Dims > 0 && !Bounds) || Dims > 64)
    return nullptr;
  uint64_t count = 1;
  for (uint32_t d = 0; d < Dims; ++d) {
    count *= Bounds[d].cElements;
    // Checked after each factor: count is at most 2^32 before the next multiplication and a bound
    // is below 2^32, so the 64-bit product cannot wrap.
    if (count > (uint64_t(1) << 32))
      return nullptr;
  }
  auto *array = new (std::nothrow) SAFEARRAY;
  if (!array)
    return nullptr;
  array->cDims = uint16_t(Dims);
  array->vt = ElementType;
  array->cbElements = size;
  array->rgsabound.assign(Bounds, Bounds + Dims);
  // Zeroed memory makes each element a valid empty value (NULL string, VT_EMPTY variant), so an
  // array that was never filled can be destroyed. A count of 0 still allocates one element,
  // because calloc of nothing may return NULL and look like a failure.
  array->pvData = std::calloc(size_t(count ? count : 1), size);
  if (!array->pvData) {
    delete array;
    return nullptr;
  }
  return array;
}

SAFEARRAY *SafeArrayCreateVector(uint16_t ElementType, int32_t LowerBound, uint32_t Count) {
  const SAFEARRAYBOUND bound{Count, LowerBound};
  return SafeArrayCreate(ElementType, 1, &bound);
}

// An array without dimensions counts as one element, in line with what SafeArrayCreate allocates.
// Array must not be NULL.
uint64_t SafeArrayElementCount(const SAFEARRAY *Array) {
  uint64_t count = 1;
  for (const SAFEARRAYBOUND &b : Array->rgsabound)
    count *= b.cElements;
  return count;
}

HRESULT SafeArrayDestroy(SAFEARRAY *Array) {
  if (!Array)
    return S_OK;
  // While a caller holds the data pointer nothing is freed, and the array stays usable.
  if (Array->cLocks)
    return HRESULT(0x8002000D); // DISP_E_ARRAYISLOCKED
  const uint64_t n = SafeArrayElementCount(Array);
  // Strings and variants own memory outside the data block, so they are released before the block
  // that holds their pointers.
  if (Array->vt == VT_BSTR)
    for (uint64_t i = 0; i < n; ++i)
      SysFreeString(static_cast<BSTR *>(Array->pvData)[i]);
  if (Array->vt == VT_VARIANT)
    for (uint64_t i = 0; i < n; ++i)
      VariantClear(&static_cast<VARIANT *>(Array->pvData)[i]);
  std::free(Array->pvData);
  delete Array;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY *Array, void **Data) {
  if (!Array || !Data)
    return E_INVALIDARG;
  // Each successful call needs a matching SafeArrayUnaccessData, or SafeArrayDestroy keeps
  // refusing the array.
  ++Array->cLocks;
  *Data = Array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY *Array) {
  if (!Array)
    return E_INVALIDARG;
  if (Array->cLocks == 0)
    return E_FAIL;
  --Array->cLocks;
  return S_OK;
}

// ---- Variants ------------------------------------------------------------------

void VariantInit(VARIANT *Value) {
  // All zero is VT_EMPTY. Nothing is released, so this is for new storage; a variant that holds a
  // value goes through VariantClear.
  std::memset(Value, 0, sizeof *Value);
}

HRESULT VariantClear(VARIANT *Value) {
  if (!Value)
    return E_INVALIDARG;
  // A by-reference variant only points at someone else's value, so nothing is released for it.
  if (!(Value->vt & VT_BYREF)) {
    // Tested as a bit because an array's vt also carries its element type.
    if (Value->vt & VT_ARRAY)
      SafeArrayDestroy(Value->parray);
    else if (Value->vt == VT_BSTR)
      SysFreeString(Value->bstrVal);
    else if (Value->vt == VT_DISPATCH && Value->pdispVal)
      Value->pdispVal->lpVtbl->Release(Value->pdispVal);
  }
  VariantInit(Value);
  return S_OK;
}

namespace {

// A scalar read out of a variant, by value or by reference.
struct Scalar {
  enum { Number, Text, NoScalar } Kind = NoScalar;
  double Number_ = 0;
  const char16_t *Text_ = nullptr;
};

// Reduces the supported types to a number or a text, so that conversion need not treat each pair
// of types. Text_ is borrowed from the variant and must be used before that is cleared. The
// VT_ARRAY bit stays in the switch value, so arrays reach the default case.
Scalar ReadScalar(const VARIANT &V) {
  const bool ref = V.vt & VT_BYREF;
  Scalar s;
  s.Kind = Scalar::Number;
  switch (V.vt & ~VT_BYREF) {
  case VT_I2:
    s.Number_ = ref ? *V.piVal : V.iVal;
    break;
  case VT_I4:
    s.Number_ = ref ? *V.plVal : V.lVal;
    break;
  case VT_R4:
    s.Number_ = ref ? *V.pfltVal : V.fltVal;
    break;
  case VT_R8:
    s.Number_ = ref ? *V.pdblVal : V.dblVal;
    break;
  case VT_BOOL:
    // True is -1, as in VARIANT_TRUE, so a true value converted to VT_I4 gives -1.
    s.Number_ = (ref ? *V.pboolVal : V.boolVal) ? -1 : 0;
    break;
  case VT_UI1:
    s.Number_ = ref ? *V.pbVal : V.bVal;
    break;
  case VT_EMPTY:
    s.Number_ = 0;
    break;
  case VT_BSTR:
    s.Kind = Scalar::Text;
    s.Text_ = ref ? *V.pbstrVal : V.bstrVal;
    break;
  case VT_VARIANT:
    // A reference to another variant is followed to the value it holds.
    if (ref && V.pvarVal)
      return ReadScalar(*V.pvarVal);
    s.Kind = Scalar::NoScalar;
    break;
  default:
    s.Kind = Scalar::NoScalar;
  }
  return s;
}

// All of Text a number (blanks around it allowed); FALSE otherwise.
bool ParseNumber(const char16_t *Text, double *Value) {
  const std::string bytes = BstrToCp1252(Text);
  const char *begin = bytes.c_str();
  while (*begin == ' ' || *begin == '\t')
    ++begin;
  if (!*begin)
    return false;
  char *end = nullptr;
  errno = 0;
  const double v = std::strtod(begin, &end);
  while (*end == ' ' || *end == '\t')
    ++end;
  // The number must reach the end of the text: " 12 " is accepted and "12x" is not. strtod also
  // understands words such as "inf" and "nan", which the finite test turns away.
  if (*end || errno == ERANGE || !std::isfinite(v))
    return false;
  *Value = v;
  return true;
}

// Rounds to an integer of [Low, High] (halves to even, as the platform
// does); FALSE on overflow.
bool ToInteger(double Value, double Low, double High, int64_t *Out) {
  // Rounding comes before the range test: for VT_I2 32767.4 becomes 32767 and fits, while 32767.5
  // becomes 32768 and overflows. 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(Value);
  // Written as a negated test so that NaN, for which both comparisons are false, is refused as
  // well.
  if (!(r >= Low && r <= High))
    return false;
  *Out = int64_t(r);
  return true;
}

// Sets vt only after the value has been stored. Whatever Dest held is overwritten without being
// released, so the caller passes an empty variant.
HRESULT StoreNumber(VARIANT *Dest, double Value, uint16_t Type) {
  int64_t i = 0;
  switch (Type) {
  case VT_I2:
    if (!ToInteger(Value, -32768, 32767, &i))
      return DISP_E_OVERFLOW;
    Dest->iVal = int16_t(i);
    break;
  case VT_I4:
    if (!ToInteger(Value, -2147483648.0, 2147483647.0, &i))
      return DISP_E_OVERFLOW;
    Dest->lVal = int32_t(i);
    break;
  case VT_UI1:
    if (!ToInteger(Value, 0, 255, &i))
      return DISP_E_OVERFLOW;
    Dest->bVal = uint8_t(i);
    break;
  case VT_R4:
    // Tested while still a double, because narrowing a value beyond float's range is not defined.
    if (std::fabs(Value) > std::numeric_limits<float>::max())
      return DISP_E_OVERFLOW;
    Dest->fltVal = float(Value);
    break;
  case VT_R8:
    Dest->dblVal = Value;
    break;
  case VT_BOOL:
    Dest->boolVal = Value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    break;
  default:
    return DISP_E_TYPEMISMATCH;
  }
  Dest->vt = Type;
  return S_OK;
}

std::u16string NumberText(double Value) {
  char text[32];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. The longest form has
  // 22 characters, such as -1.23456789012345e-308.
  std::snprintf(text, sizeof text, "%.15g", Value);
  return Cp1252ToUtf16(text);
}

} // namespace

HRESULT VariantChangeType(VARIANT *Dest, const VARIANT *Source, uint16_t Type) {
  if (!Dest || !Source)
    return E_INVALIDARG;
  const Scalar s = ReadScalar(*Source);
  const bool sourceIsBool = (Source->vt & ~VT_BYREF) == VT_BOOL;
  if (s.Kind == Scalar::NoScalar)
    return DISP_E_TYPEMISMATCH;
  // Built apart from Dest, so a failed conversion leaves Dest as it was and Source and Dest may be
  // the same variant.
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = S_OK;
  if (Type == VT_BSTR) {
    result.vt = VT_BSTR;
    // Copies by stored length, so the result owns its text and keeps embedded zeros. A NULL string
    // becomes an empty one.
    if (s.Kind == Scalar::Text)
      result.bstrVal = SysAllocStringLen(s.Text_, SysStringLen(s.Text_));
    else if (sourceIsBool)
      result.bstrVal = SysAllocString(s.Number_ ? u"True" : u"False");
    else
      result.bstrVal = SysAllocString(NumberText(s.Number_));
  } else {
    double number = s.Number_;
    // Text goes through the number first: "1.5" to VT_I4 parses as 1.5 and is stored as 2.
    if (s.Kind == Scalar::Text && !ParseNumber(s.Text_, &number))
      return DISP_E_TYPEMISMATCH;
    hr = StoreNumber(&result, number, Type);
  }
  if (Failed(hr))
    return hr;
  // The old value is released only now, after the last use of s, which may borrow its text. When
  // both are the same variant, a string held by value is the one thing to free, as ReadScalar has
  // already refused arrays and objects. Dest must be initialised before the call, since its old vt
  // decides what is released.
  if (Dest != Source)
    VariantClear(Dest);
  else if (!(Dest->vt & VT_BYREF) && Dest->vt == VT_BSTR)
    SysFreeString(Dest->bstrVal);
  *Dest = result;
  return S_OK;
}

} // namespace com
