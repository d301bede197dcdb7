// Test helper: the members of a set, smallest first (none for no set).
#pragma once

#include "engine/base/Set.h"

#include <cstdint>
#include <vector>

inline std::vector<int32_t> SetMembers(const Set_s *Set) {
  std::vector<int32_t> members;
  for (int32_t m = Set ? GetNextMember(Set, BAD_SET_VALUE) : BAD_SET_VALUE; m != BAD_SET_VALUE;
       m = GetNextMember(Set, m))
    members.push_back(m);
  return members;
}
