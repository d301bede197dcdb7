// Marks the functions and classes that libplatform.so exports; everything
// else in the library is hidden.
#pragma once

#define PLATFORM_API __attribute__((visibility("default")))
