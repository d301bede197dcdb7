// A set owned for the length of an operation.
#pragma once

#include "engine/base/Set.h"

// Owns a set for the length of an operation.
struct OwnedSet {
  Set_pa Set = nullptr;
  OwnedSet() = default;
  OwnedSet(const OwnedSet &) = delete;
  OwnedSet &operator=(const OwnedSet &) = delete;
  ~OwnedSet() { DeallocSet(&Set); }
};
