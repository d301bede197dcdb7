// The process environment, read and changed by name. Values are bytes and
// are passed through unchanged.
#include "platform/os/Os.h"

#include <cstdlib>

namespace os {

std::optional<std::string> GetEnv(const char *Name) {
  const char *Value = Name ? getenv(Name) : nullptr;
  if (!Value)
    return std::nullopt;
  return std::string(Value);
}

void SetEnv(const char *Name, const std::string &Value) {
  if (Name)
    setenv(Name, Value.c_str(), 1);
}

void UnsetEnv(const char *Name) {
  if (Name)
    unsetenv(Name);
}

} // namespace os
