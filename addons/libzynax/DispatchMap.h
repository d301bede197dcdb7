// The dispatch map of "Zynaris.Application": 454 members numbered by
// position (the 21 constant properties, then the 433 methods), looked up by
// name without regard to ASCII case.
#pragma once

#include "addons/libzynax/ArgumentConversion.h"

#include <cstdint>

namespace ax {

constexpr int32_t NumProperties = 21;
constexpr int32_t NumMembers = 454;

struct Member {
  int32_t Id;
  const char *Name;
  Handler Call;        // NULL for a property or a method the engine lacks
  uint32_t ParamCount; // methods
};

// The member at dispatch identifier Id (1 .. 454); NULL for any other.
const Member *MemberById(int32_t Id);
// The identifier of Name; 0 when the map has no such member.
int32_t MemberIdByName(const char16_t *Name);
// Invokes a member as the dispatch interface does.
com::HRESULT InvokeMember(int32_t Id, uint16_t Flags, com::DISPPARAMS *Params, com::VARIANT *Result,
                          com::EXCEPINFO *Exception, uint32_t *ArgError);

} // namespace ax
