// The header line of macro-syntax files (see MacroHeader.h).
#include "engine/base/MacroHeader.h"

#include "engine/base/Files.h"

#include <cctype>
#include <climits>
#include <cstring>

int MacroFileVersion = -1;

// ---- Header line of macro-syntax files -------------------------------------

Boolean_t WriteMacroFileHeader(FILE *File) {
  if (!File)
    return false;
  return std::fputs("#!MC 750\n", File) >= 0;
}

// "#!" Name [blanks] digits ...  -- only the first 79 characters are read.
Boolean_t ReadFileHeaderVersion(FILE *File, const char *Name, int *Version) {
  int unused;
  // A NULL Version is pointed at a local, so the stores below need no test.
  if (!Version)
    Version = &unused;
  *Version = -1;
  if (!File || !Name)
    return false;
  char line[80];
  if (!std::fgets(line, sizeof line, File))
    return false;
  // No LF in the buffer means the line is longer than 79 characters or ends the file; the rest is
  // read away so that the next read starts on a new line.
  if (!std::strchr(line, '\n'))
    SkipLine(File);

  size_t nameLength = std::strlen(Name);
  if (std::strncmp(line, "#!", 2) != 0 || std::strncmp(line + 2, Name, nameLength) != 0)
    return false;
  const char *p = line + 2 + nameLength;
  while (*p == ' ' || *p == '\t')
    ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p)))
    return false;
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    // Tested after each digit, so value cannot overflow however many digits follow; *Version is
    // still -1 on this return.
    if (value > INT_MAX)
      return false;
  }
  *Version = static_cast<int>(value);
  return true;
}

Boolean_t IsMacroFile(FILE *File) {
  int version = -1;
  Boolean_t isHeader = ReadFileHeaderVersion(File, "MC", &version);
  // Stored before the range test: a header with 800 returns FALSE but leaves 800 here, and an
  // unreadable one leaves -1.
  MacroFileVersion = version;
  return isHeader && version >= 700 && version <= 750;
}
