// The two single-byte character sets that text arrives in: Windows-1252 (all
// text of both halves) and the Symbol set (Greek letters and mathematical
// signs at Latin positions), each decoded to Unicode for drawing.
#pragma once

#include "platform/PlatformApi.h"

#include <cstdint>

namespace fonts {

// The Unicode code point of a Windows-1252 byte. The five positions the set
// leaves empty (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of the
// same number, which draws as the font's missing-glyph shape.
PLATFORM_API uint32_t Cp1252ToUnicode(unsigned char Byte);

// The Unicode code point drawn for a byte of the Symbol set; 0 where the set
// has no character (controls, 0x7F to 0x9F, 0xF0, 0xFF).
PLATFORM_API uint32_t SymbolToUnicode(unsigned char Byte);

// The code point of the symbol face (DejaVu Sans) that draws a byte of the
// Symbol set: SymbolToUnicode's, except for the arrow extenders 0xBD and
// 0xBE, which the face lacks and which its box-drawing lines draw.
PLATFORM_API uint32_t SymbolGlyphCodePoint(unsigned char Byte);

} // namespace fonts
