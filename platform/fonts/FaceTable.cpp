// The face table and the fontconfig lookup of face files by exact family.
// The platform loads its own fontconfig configuration, so nothing another
// library does to the default one changes which file a family finds.
#include "platform/fonts/FaceTable.h"

#include "platform/gdi/GdiConstants.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <strings.h>

namespace fonts {
namespace {

struct TableRow {
  const char *Requested;
  const char *Family;
  uint8_t FamilyClass;
};

constexpr const char *SymbolFamily = "DejaVu Sans";

constexpr TableRow FaceRows[] = {
    {"Arial", "Liberation Sans", gdi::FF_SWISS},
    {"Helvetica", "Liberation Sans", gdi::FF_SWISS},
    {"MS Sans Serif", "Liberation Sans", gdi::FF_SWISS},
    {"Times New Roman", "Liberation Serif", gdi::FF_ROMAN},
    {"Times", "Liberation Serif", gdi::FF_ROMAN},
    {"Courier New", "Liberation Mono", gdi::FF_MODERN},
    {"Courier", "Liberation Mono", gdi::FF_MODERN},
    {"Fixedsys", "Liberation Mono", gdi::FF_MODERN},
};

bool SameName(std::string_view A, const char *B) {
  return A.size() == std::char_traits<char>::length(B) && strncasecmp(A.data(), B, A.size()) == 0;
}

struct PatternDeleter {
  void operator()(FcPattern *P) const { FcPatternDestroy(P); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet *S) const { FcObjectSetDestroy(S); }
};
struct FontSetDeleter {
  void operator()(FcFontSet *S) const { FcFontSetDestroy(S); }
};

struct ConfigDeleter {
  void operator()(FcConfig *C) const { FcConfigDestroy(C); }
};

// The platform's own fontconfig configuration (the system's files and
// fonts), released at exit; null when fontconfig cannot start.
FcConfig *Config() {
  static const std::unique_ptr<FcConfig, ConfigDeleter> Loaded(FcInitLoadConfigAndFonts());
  return Loaded.get();
}

int IntOf(FcPattern *Font, const char *Object, int Default) {
  int Value;
  return FcPatternGetInteger(Font, Object, 0, &Value) == FcResultMatch ? Value : Default;
}

// Smaller is closer to what was asked for.
long Distance(FcPattern *Font, bool Bold, bool Italic) {
  int Weight = IntOf(Font, FC_WEIGHT, FC_WEIGHT_REGULAR);
  int Slant = IntOf(Font, FC_SLANT, FC_SLANT_ROMAN);
  int Width = IntOf(Font, FC_WIDTH, FC_WIDTH_NORMAL);
  long D = std::labs(Weight - (Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR));
  if ((Slant != FC_SLANT_ROMAN) != Italic)
    D += 10000;
  D += 100L * std::labs(Width - FC_WIDTH_NORMAL);
  return D;
}

} // namespace

std::optional<FaceChoice> TableFace(std::string_view Requested, bool SymbolCharset) {
  if (SymbolCharset || SameName(Requested, "Symbol"))
    return FaceChoice{SymbolFamily, true, gdi::FF_DECORATIVE};
  for (const TableRow &Row : FaceRows)
    if (SameName(Requested, Row.Requested))
      return FaceChoice{Row.Family, false, Row.FamilyClass};
  return std::nullopt;
}

std::optional<FaceFile> FindFaceFile(const std::string &Family, bool Bold, bool Italic,
                                     std::string *Error) {
  FcConfig *Fonts = Config();
  if (!Fonts) {
    *Error = "fontconfig could not be initialised";
    return std::nullopt;
  }
  std::unique_ptr<FcPattern, PatternDeleter> Pattern(FcPatternCreate());
  FcPatternAddString(Pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(Family.c_str()));
  FcPatternAddBool(Pattern.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> Objects(
      FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> Found(FcFontList(Fonts, Pattern.get(), Objects.get()));

  FcPattern *Best = nullptr;
  std::string BestPath;
  long BestDistance = 0;
  for (int I = 0; Found && I < Found->nfont; ++I) {
    FcPattern *Font = Found->fonts[I];
    FcChar8 *File = nullptr;
    if (FcPatternGetString(Font, FC_FILE, 0, &File) != FcResultMatch)
      continue;
    std::string Path = reinterpret_cast<const char *>(File);
    long D = Distance(Font, Bold, Italic);
    // Ties go to the first path in byte order, so the choice never depends
    // on the order of fontconfig's cache.
    if (!Best || D < BestDistance || (D == BestDistance && Path < BestPath)) {
      Best = Font;
      BestPath = Path;
      BestDistance = D;
    }
  }
  if (!Best) {
    *Error = "font family '" + Family + "' is not installed";
    return std::nullopt;
  }
  return FaceFile{Family, BestPath, IntOf(Best, FC_INDEX, 0)};
}

} // namespace fonts
