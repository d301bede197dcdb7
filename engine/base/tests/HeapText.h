// Helpers the base tests share for reading heap strings back: the text of a
// possibly null string, and the text of a string the caller now owns.
#pragma once

#include "engine/base/HeapString.h"

#include <string>

namespace basetest {

// The text, or "<NULL>" for a null string.
inline std::string Text(const char *text) {
  return text ? text : "<NULL>";
}

// As Text, freeing the string afterwards.
inline std::string Taken(char *text) {
  UniqueHeapString owned(text);
  return Text(owned.get());
}

} // namespace basetest
