// The dispatch map: the constant properties, the method rows and the
// course of a call (count, coercion, the row's handler).
#include "addons/libzynax/DispatchMap.h"

#include "addons/libzynax/RawAccess.h"

#include <array>
#include <string>
#include <unordered_map>

namespace ax {

namespace {

// ---- Constant properties (positions 1 to 21) -------------------------------
struct Property {
  // Matched without regard to ASCII case, through the folded key that NameIndex makes of it.
  const char *Name;
  uint16_t Type;
  // Holds the value of VT_I2, VT_I4 and VT_R8 rows alike; a double represents every 32-bit integer
  // exactly, so 2147483646 comes back unchanged. VT_BSTR rows leave it 0 and use Text.
  double Number;
  const char16_t *Text;
};
// Row order is the numbering: index i answers to identifier i + 1, so MAXINDEX is 1 and MaxSetSize
// is 21. Inserting or moving a row renumbers the ones after it.
constexpr Property Properties[NumProperties] = {
    {"MAXINDEX", com::VT_I4, 2147483646, nullptr},
    {"MAXZONEMAP", com::VT_I2, 32700, nullptr},
    {"LARGEDOUBLE", com::VT_R8, 1e150, nullptr},
    {"SMALLDOUBLE", com::VT_R8, 1e-150, nullptr},
    {"LARGESTEXPONENT", com::VT_I4, 150, nullptr},
    {"SMALLESTEXPONENT", com::VT_I4, -150, nullptr},
    {"LARGESTDOUBLEEXPONENT", com::VT_I4, 308, nullptr},
    {"SMALLESTDOUBLEEXPONENT", com::VT_I4, -307, nullptr},
    {"LARGESTDOUBLE", com::VT_R8, 1e308, nullptr},
    {"SMALLESTDOUBLE", com::VT_R8, 1e-307, nullptr},
    {"LARGEFLOAT", com::VT_R8, 3.40282347e38, nullptr},
    {"SMALLFLOAT", com::VT_R8, 1.17549435e-38, nullptr},
    {"LARGELONG", com::VT_I4, 2147483646, nullptr},
    {"LARGESHORT", com::VT_I2, 32766, nullptr},
    {"BADSETVALUE", com::VT_I2, -1, nullptr},
    {"MAXGEOSEGMENTS", com::VT_I2, 50, nullptr},
    {"ZYNUTILSETNOTMEMBER", com::VT_I4, 0, nullptr},
    {"ZYNUTILBADID", com::VT_I4, 0, nullptr},
    {"ZynVersionId", com::VT_BSTR, 0, u"7.5-1-0"},
    {"MaxRawColorMapEntries", com::VT_I4, 800, nullptr},
    {"MaxSetSize", com::VT_I4, 32700, nullptr},
};

void ReadProperty(const Property &P, com::VARIANT *Result) {
  if (!Result)
    return;
  com::VariantInit(Result);
  Result->vt = P.Type;
  // The casts below check no range, so a row's number must fit its Type; 32700 fits the 32767
  // limit of VT_I2.
  if (P.Type == com::VT_I2)
    Result->iVal = int16_t(P.Number);
  else if (P.Type == com::VT_I4)
    Result->lVal = int32_t(P.Number);
  else if (P.Type == com::VT_R8)
    Result->dblVal = P.Number;
  else
    Result->bstrVal = com::SysAllocString(P.Text); // the client's, new on every read
}

// ---- Methods (positions 22 to 454) ------------------------------------------------
#define ZYNAX_METHOD(Id, Name, R, ...)                                                             \
  Member{Id, #Name, &PlainMethod<&::Name, R __VA_OPT__(, ) __VA_ARGS__>::Invoke,                   \
         ParamCount<__VA_ARGS__>()},
// These rows name a handwritten Own_ function in place of a PlainMethod instance, for methods
// whose array counts come from the engine.
#define ZYNAX_OWN(Id, Name, R, ...) Member{Id, #Name, &Own_##Name, ParamCount<__VA_ARGS__>()},
constexpr Member MethodRows[] = {
#include "addons/libzynax/MethodTable.inc"
};
#undef ZYNAX_METHOD
#undef ZYNAX_OWN
static_assert(std::size(MethodRows) == NumMembers - NumProperties,
              "every method position has one row");

// Members by identifier, checked once: each position exactly once.
std::array<Member, NumMembers + 1> BuildMap() {
  // One slot more than there are members, so an identifier is its own index. Slot 0 stays zeroed,
  // and NameIndex skips it by its Id of 0.
  std::array<Member, NumMembers + 1> map{};
  for (int32_t i = 0; i < NumProperties; ++i)
    map[size_t(i + 1)] = Member{i + 1, Properties[i].Name, nullptr, 0};
  for (const Member &row : MethodRows)
    map[size_t(row.Id)] = row;
  return map;
}

// Built on the first call and never changed after, so the pointers MemberById hands out stay
// valid.
const std::array<Member, NumMembers + 1> &Map() {
  static const std::array<Member, NumMembers + 1> map = BuildMap();
  return map;
}

// The name with ASCII letters in lower case; "" for a name that holds other
// than ASCII (no member has such a name).
template <typename C>
std::string FoldCase(const C *Name) {
  std::string key;
  for (; *Name; ++Name) {
    // A negative char turns into a huge unsigned value here, so the ASCII test below refuses it
    // too.
    uint32_t c = uint32_t(*Name);
    if (c >= 'A' && c <= 'Z')
      c = c - 'A' + 'a';
    if (c == 0 || c > 0x7F)
      return "";
    key.push_back(char(c));
  }
  return key;
}

const std::unordered_map<std::string, int32_t> &NameIndex() {
  // Keys are folded by the same function as the looked-up name, so "maxsetsize" and "MAXSETSIZE"
  // both give 21.
  static const std::unordered_map<std::string, int32_t> index = [] {
    std::unordered_map<std::string, int32_t> names;
    for (const Member &m : Map())
      if (m.Id)
        names.emplace(FoldCase(m.Name), m.Id);
    return names;
  }();
  return index;
}

com::HRESULT RefuseAssignment(com::EXCEPINFO *Exception) {
  if (Exception) {
    *Exception = com::EXCEPINFO{};
    // The details travel in Exception while the return value only says that there are some; a
    // caller that passes NULL still gets the refusal.
    Exception->scode = com::CTL_E_SETNOTSUPPORTED;
    Exception->bstrSource = com::SysAllocString(u"Zynaris.Application");
  }
  return com::DISP_E_EXCEPTION;
}

} // namespace

const Member *MemberById(int32_t Id) {
  if (Id < 1 || Id > NumMembers)
    return nullptr;
  return &Map()[size_t(Id)];
}

int32_t MemberIdByName(const char16_t *Name) {
  if (!Name)
    return 0;
  // A name with a non-ASCII character folds to "", which is no key of the index, and so ends as 0,
  // an identifier MemberById rejects.
  const auto found = NameIndex().find(FoldCase(Name));
  return found == NameIndex().end() ? 0 : found->second;
}

com::HRESULT InvokeMember(int32_t Id, uint16_t Flags, com::DISPPARAMS *Params, com::VARIANT *Result,
                          com::EXCEPINFO *Exception, uint32_t *ArgError) {
  const Member *member = MemberById(Id);
  if (!member)
    return com::DISP_E_MEMBERNOTFOUND;
  const uint32_t count = Params ? Params->cArgs : 0;
  if (Id <= NumProperties) {
    // Tested before the argument count, because an assignment brings its new value as an argument
    // and would otherwise be reported as a wrong count.
    if (Flags & com::DISPATCH_PROPERTYPUT)
      return RefuseAssignment(Exception);
    if (count != 0)
      return com::DISP_E_BADPARAMCOUNT;
    ReadProperty(Properties[Id - 1], Result);
    return com::S_OK;
  }
  if (!(Flags & com::DISPATCH_METHOD) || !member->Call)
    return com::DISP_E_MEMBERNOTFOUND;
  // The handlers index Args by position without looking at Count, so this exact match is what
  // keeps them inside the client's array.
  if (count != member->ParamCount || (Params && Params->cNamedArgs))
    return com::DISP_E_BADPARAMCOUNT;
  Call call{Params ? Params->rgvarg : nullptr, count, Result, ArgError};
  return member->Call(call);
}

} // namespace ax
