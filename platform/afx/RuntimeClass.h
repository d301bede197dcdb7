// Dynamic creation by class name: a class registers a factory under its
// name, and CRuntimeClass::FromName finds it to make a new object. Objects
// made this way share the root CObject, which command targets (and so
// dialogs' pages) derive from. Registration is explicit, when a module
// starts up; nothing registers itself in a static constructor.
#pragma once

#include "platform/PlatformApi.h"

#include <functional>
#include <memory>
#include <string>

namespace afx {

class PLATFORM_API CObject {
public:
  virtual ~CObject() = default;
};

class PLATFORM_API CRuntimeClass {
public:
  using Factory = std::function<std::unique_ptr<CObject>()>;
  CRuntimeClass(std::string Name, Factory Create)
      : m_lpszClassName(std::move(Name)), m_pfnCreateObject(std::move(Create)) {}

  // A new object of the class.
  std::unique_ptr<CObject> CreateObject() const { return m_pfnCreateObject(); }
  // The registered class of that name (matched exactly), or NULL.
  static const CRuntimeClass *FromName(const std::string &Name);

  const std::string m_lpszClassName;
  Factory m_pfnCreateObject;
};

// Registers a class under Name (a second registration replaces the
// factory); returns its record, which lives as long as the process.
PLATFORM_API const CRuntimeClass *AfxRegisterRuntimeClass(const std::string &Name,
                                                          CRuntimeClass::Factory Create);

// Registers T, which must be a default-constructible CObject.
template <class T>
const CRuntimeClass *AfxRegisterDynamicClass(const std::string &Name) {
  return AfxRegisterRuntimeClass(Name,
                                 [] { return std::unique_ptr<CObject>(std::make_unique<T>()); });
}

// A new object of the class registered under Name, as a T; NULL when there
// is no such class or it is not a T.
template <class T>
std::unique_ptr<T> AfxCreateObject(const std::string &Name) {
  const CRuntimeClass *Class = CRuntimeClass::FromName(Name);
  if (!Class)
    return nullptr;
  std::unique_ptr<CObject> Made = Class->CreateObject();
  if (!dynamic_cast<T *>(Made.get()))
    return nullptr;
  return std::unique_ptr<T>(static_cast<T *>(Made.release()));
}

} // namespace afx
