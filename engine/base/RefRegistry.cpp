// The registry of objects handed to add-ons by address (see RefRegistry.h).
#include "engine/base/RefRegistry.h"

#include <unordered_set>

namespace {

std::unordered_set<const void *> &Registered(RefKind_e Kind) {
  static std::unordered_set<const void *> registered[RefKind_Count];
  return registered[Kind];
}

} // namespace

void RegisterRef(RefKind_e Kind, const void *Ref) {
  if (Ref)
    Registered(Kind).insert(Ref);
}

void UnregisterRef(RefKind_e Kind, const void *Ref) {
  Registered(Kind).erase(Ref);
}

Boolean_t IsRegisteredRef(RefKind_e Kind, const void *Ref) {
  return Ref && Registered(Kind).count(Ref) != 0;
}
