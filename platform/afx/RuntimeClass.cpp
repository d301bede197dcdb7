// The registry of dynamically creatable classes (see RuntimeClass.h).
#include "platform/afx/RuntimeClass.h"

#include <map>

namespace afx {

namespace {

// Maps class names to records it owns, in a function-local static built on first use, so
// registering does not depend on static initialization order.
std::map<std::string, std::unique_ptr<CRuntimeClass>> &Classes() {
  static std::map<std::string, std::unique_ptr<CRuntimeClass>> Map;
  return Map;
}

} // namespace

const CRuntimeClass *CRuntimeClass::FromName(const std::string &Name) {
  auto Found = Classes().find(Name);
  return Found == Classes().end() ? nullptr : Found->second.get();
}

const CRuntimeClass *AfxRegisterRuntimeClass(const std::string &Name,
                                             CRuntimeClass::Factory Create) {
  auto &Slot = Classes()[Name];
  // Only the factory is replaced, so record pointers handed out earlier stay valid and create with
  // the new one.
  if (Slot)
    Slot->m_pfnCreateObject = std::move(Create);
  else
    Slot = std::make_unique<CRuntimeClass>(Name, std::move(Create));
  return Slot.get();
}

} // namespace afx
