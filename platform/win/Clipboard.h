// The in-process clipboard: one owner at a time opens it, empties it and
// puts data in it by format; any window reads it while it has it open.
// CF_TEXT holds Windows-1252 bytes; the UTF-8 functions convert it for a
// display back end that exchanges text with other programs.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/WinTypes.h"

#include <optional>
#include <string>

namespace win {

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
// A metafile picture: mapping mode, width, height (32 bits each, little-
// endian), then the metafile's bytes.
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;

// FALSE when another window has it open. NULL opens it for the task.
PLATFORM_API bool OpenClipboard(HWND Owner);
// FALSE when it is not open.
PLATFORM_API bool CloseClipboard();
// Drops every format; the window that opened it becomes the owner. FALSE
// when it is not open.
PLATFORM_API bool EmptyClipboard();
// Stores a copy of Size bytes under Format, replacing what the format held.
// CF_TEXT is kept up to its first zero byte. FALSE when the clipboard is not
// open or Format is 0.
PLATFORM_API bool SetClipboardData(UINT Format, const void *Data, size_t Size);
// A copy of the format's bytes (CF_TEXT without a terminating zero);
// nullopt when the clipboard is not open or holds no such format.
PLATFORM_API std::optional<std::string> GetClipboardData(UINT Format);
PLATFORM_API bool IsClipboardFormatAvailable(UINT Format);
// A format id in 0xC000..0xFFFF for a name, the same for the same name
// without regard to case; 0 for an empty name or when ids run out.
PLATFORM_API UINT RegisterClipboardFormat(const char *Name);
PLATFORM_API HWND GetClipboardOwner();

// CF_TEXT as UTF-8, and UTF-8 stored as CF_TEXT (characters Windows-1252
// has no byte for become '?'). They do not need the clipboard to be open:
// they are the display back end's side of the exchange. Setting takes the
// ownership away from any window.
PLATFORM_API std::optional<std::string> GetClipboardTextUtf8();
PLATFORM_API void SetClipboardTextUtf8(const std::string &Text);
// The picture the clipboard holds (CF_BITMAP: the bitmap's handle id, 32
// bits) as the bytes of a PNG file, for other programs; nullopt when it
// holds none. Needs no open clipboard either.
PLATFORM_API std::optional<std::string> GetClipboardPicturePng();

// Windows-1252 and UTF-8 text conversions (bytes 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D, which 1252 leaves undefined, map to the same code points).
PLATFORM_API std::string Cp1252ToUtf8(const std::string &Text);
PLATFORM_API std::string Utf8ToCp1252(const std::string &Text);

// Empties and closes the clipboard; for tests.
PLATFORM_API void ResetClipboard();

} // namespace win
