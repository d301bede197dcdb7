// The header check, physical lines, command starts, comments and keyword
// words of macro-format files.
#include "engine/macro/MacroFile.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/MacroHeader.h"

#include <cctype>
#include <cstring>

Boolean_t CheckMacroFileHeader(FILE *File) {
  if (IsMacroFile(File))
    return true;
  ReportError("Invalid Macro file header");
  return false;
}

MacroLineRead_e ReadMacroLine(FILE *File, char *Line) {
  Line[0] = '\0';
  // fgets counts the terminator in its size, so MaxMacroLineLength characters at most are taken. A
  // NULL result means end of file or a read error, which ferror tells apart.
  if (!std::fgets(Line, MaxMacroLineLength + 1, File))
    return std::ferror(File) ? MacroLine_IOError : MacroLine_EndOfFile;
  size_t length = std::strlen(Line);
  // The line feed is missing when the line was longer than the buffer or the file ends without
  // one.
  if (length > 0 && Line[length - 1] == '\n') {
    Line[--length] = '\0';
    if (length > 0 && Line[length - 1] == '\r')
      Line[--length] = '\0';
  }
  return MacroLine_Read;
}

Boolean_t IsMacroCommandStart(char C) {
  return C == '$' || C == '!' || C == '@';
}

Boolean_t AtMacroLineEnd(const char *Cursor) {
  return *Cursor == '\0' || *Cursor == '#';
}

Boolean_t ReadMacroKeyword(const char **Cursor, char *Word, int32_t MaxLength) {
  const char *p = *Cursor;
  // The cast matters: isalpha, isalnum and toupper are undefined for negative char values.
  if (!std::isalpha(static_cast<unsigned char>(*p)))
    return false;
  int32_t length = 0;
  // Runs on past MaxLength without storing, so the cursor clears the whole word.
  for (; std::isalnum(static_cast<unsigned char>(*p)); ++p)
    if (length < MaxLength)
      Word[length++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  Word[length] = '\0';
  *Cursor = p;
  return true;
}
