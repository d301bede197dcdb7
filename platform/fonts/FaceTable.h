// The fixed face table: which installed family draws each family name that
// callers ask for, and the lookup of that family's file through fontconfig.
// The lookup is by exact family name; a family that is not in the table or
// not installed is an error, never a silent substitution.
#pragma once

#include "platform/PlatformApi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fonts {

struct FaceChoice {
  std::string Family;      // the installed family: "Liberation Sans" ...
  bool Symbol = false;     // bytes are decoded by the Symbol table
  uint8_t FamilyClass = 0; // FF_SWISS, FF_ROMAN, FF_MODERN, FF_DECORATIVE
};

// The face for a requested family name (compared without ASCII case) and
// character set. The Symbol character set, and the family "Symbol", draw
// with DejaVu Sans through the Symbol table. nullopt when the family is not
// in the table.
PLATFORM_API std::optional<FaceChoice> TableFace(std::string_view Requested, bool SymbolCharset);

struct FaceFile {
  std::string Family;
  std::string Path;
  int Index = 0; // the face's index inside the file
};

// The file of the installed family (exact name) closest to the weight and
// slant asked for. On failure returns nullopt and sets *Error.
PLATFORM_API std::optional<FaceFile> FindFaceFile(const std::string &Family, bool Bold, bool Italic,
                                                  std::string *Error);

} // namespace fonts
