// The application profile: the settings store that stands in for the
// registry. Each program has one INI file (pluvex:
// $XDG_CONFIG_HOME/KRVA_Q2V/pluvex.ini, the engine:
// $XDG_CONFIG_HOME/zynaris/zynaris.ini), read and written by section and key.
//
// Values are text; integers are stored as decimal text. Writes go to a
// temporary file beside the INI file that is renamed over it, so a failed
// write never loses the old settings.
#pragma once

#include "platform/PlatformApi.h"

#include <string>

namespace profile {

// The INI file for an application key and file name under XDG_CONFIG_HOME
// (falling back to $HOME/.config): e.g. ("KRVA_Q2V", "pluvex.ini").
PLATFORM_API std::string ProfilePath(const std::string &AppKey, const std::string &FileName);

// Chooses the file the calls below read and write (the application's
// SetRegistryKey). Until it is called they use no file: reads give the
// defaults and writes fail.
PLATFORM_API void SetApplicationProfile(const std::string &IniPath);
PLATFORM_API const std::string &ApplicationProfile();

// The text of Section/Key, or Default when there is none.
PLATFORM_API std::string GetProfileString(const std::string &Section, const std::string &Key,
                                          const std::string &Default = "");
// The integer of Section/Key (leading decimal digits with an optional sign),
// or Default when the key is missing or does not start with a number.
PLATFORM_API int GetProfileInt(const std::string &Section, const std::string &Key, int Default);
// Stores the text; TRUE when the file was written.
PLATFORM_API bool WriteProfileString(const std::string &Section, const std::string &Key,
                                     const std::string &Value);
PLATFORM_API bool WriteProfileInt(const std::string &Section, const std::string &Key, int Value);

} // namespace profile
