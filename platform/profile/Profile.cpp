// The application profile as an INI file. The file is read again on every
// call, so what another part of the program wrote is always seen; a write
// rewrites the whole file beside itself and renames it over the old one,
// keeping every line it does not change (comments, unknown lines).
#include "platform/profile/Profile.h"

#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace profile {

namespace {

std::string &ProfileFile() {
  static std::string Path;
  return Path;
}

bool EqualNoCase(const std::string &A, const std::string &B) {
  if (A.size() != B.size())
    return false;
  for (size_t i = 0; i < A.size(); ++i) {
    unsigned char CA = static_cast<unsigned char>(A[i]), CB = static_cast<unsigned char>(B[i]);
    if (CA >= 'A' && CA <= 'Z')
      CA = static_cast<unsigned char>(CA - 'A' + 'a');
    if (CB >= 'A' && CB <= 'Z')
      CB = static_cast<unsigned char>(CB - 'A' + 'a');
    if (CA != CB)
      return false;
  }
  return true;
}

std::string Trim(const std::string &Text) {
  size_t First = Text.find_first_not_of(" \t");
  if (First == std::string::npos)
    return "";
  size_t Last = Text.find_last_not_of(" \t");
  return Text.substr(First, Last - First + 1);
}

// The lines of the file without their line ends (LF or CRLF); nullopt when
// the file does not exist or cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::string &Path) {
  FILE *File = fopen(Path.c_str(), "rb");
  if (!File)
    return std::nullopt;
  std::string Text;
  char Buffer[4096];
  size_t Got;
  while ((Got = fread(Buffer, 1, sizeof Buffer, File)) > 0)
    Text.append(Buffer, Got);
  bool Failed = ferror(File);
  fclose(File);
  if (Failed)
    return std::nullopt;
  std::vector<std::string> Lines;
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos)
      End = Text.size();
    std::string Line = Text.substr(Start, End - Start);
    if (!Line.empty() && Line.back() == '\r')
      Line.pop_back();
    Lines.push_back(std::move(Line));
    Start = End + 1;
  }
  return Lines;
}

// The name of a "[Section]" line, or nullopt for any other line.
std::optional<std::string> SectionName(const std::string &Line) {
  std::string Text = Trim(Line);
  if (Text.size() < 2 || Text.front() != '[' || Text.back() != ']')
    return std::nullopt;
  return Trim(Text.substr(1, Text.size() - 2));
}

// The key of a "key=value" line (outside comments), or nullopt.
std::optional<std::string> KeyName(const std::string &Line) {
  std::string Text = Trim(Line);
  if (Text.empty() || Text.front() == ';' || Text.front() == '#')
    return std::nullopt;
  size_t Equal = Text.find('=');
  if (Equal == std::string::npos)
    return std::nullopt;
  return Trim(Text.substr(0, Equal));
}

// Everything after the first '=': values come back exactly as written.
std::string ValueOf(const std::string &Line) {
  return Line.substr(Line.find('=') + 1);
}

// Where Section/Key lies in the lines: the index of the key's line (or
// npos), and the index after the section's last key line (npos when the
// section is missing).
struct Place {
  size_t KeyLine = std::string::npos;
  size_t SectionEnd = std::string::npos;
};

Place Find(const std::vector<std::string> &Lines, const std::string &Section,
           const std::string &Key) {
  Place Found;
  bool Inside = false;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (auto Name = SectionName(Lines[i])) {
      Inside = EqualNoCase(*Name, Section);
      if (Inside && Found.SectionEnd == std::string::npos)
        Found.SectionEnd = i + 1;
      continue;
    }
    if (!Inside)
      continue;
    auto Name = KeyName(Lines[i]);
    if (!Name)
      continue;
    Found.SectionEnd = i + 1;
    if (Found.KeyLine == std::string::npos && EqualNoCase(*Name, Key))
      Found.KeyLine = i;
  }
  return Found;
}

// Text that would change the file's structure cannot be stored: a line
// break anywhere, a key with '=' or a section with ']'.
bool Storable(const std::string &Section, const std::string &Key, const std::string &Value) {
  auto HasBreak = [](const std::string &Text) {
    return Text.find_first_of("\r\n") != std::string::npos;
  };
  if (HasBreak(Section) || HasBreak(Key) || HasBreak(Value))
    return false;
  if (Trim(Section).empty() || Trim(Key).empty())
    return false;
  if (Section.find(']') != std::string::npos || Key.find('=') != std::string::npos)
    return false;
  return Key.front() != '[' && Key.front() != ';' && Key.front() != '#';
}

std::string FolderOf(const std::string &Path) {
  size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos)
    return ".";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// Writes the lines to a temporary file beside Path and renames it over Path.
bool WriteLinesAtomically(const std::string &Path, const std::vector<std::string> &Lines) {
  std::string Folder = FolderOf(Path);
  if (!os::IsDirectory(Folder) && !os::MakeDirectories(Folder))
    return false;
  os::ReplacementFile File;
  if (!File.Open(Path))
    return false;
  for (const std::string &Line : Lines)
    if (fputs(Line.c_str(), File.Stream()) < 0 || fputc('\n', File.Stream()) == EOF)
      return false;
  return File.Commit();
}

} // namespace

std::string ProfilePath(const std::string &AppKey, const std::string &FileName) {
  std::string Base;
  if (auto Config = os::GetEnv("XDG_CONFIG_HOME"); Config && !Config->empty())
    Base = *Config;
  else
    Base = os::GetEnv("HOME").value_or("") + "/.config";
  return Base + "/" + AppKey + "/" + FileName;
}

void SetApplicationProfile(const std::string &IniPath) {
  ProfileFile() = IniPath;
}

const std::string &ApplicationProfile() {
  return ProfileFile();
}

std::string GetProfileString(const std::string &Section, const std::string &Key,
                             const std::string &Default) {
  if (ProfileFile().empty())
    return Default;
  auto Lines = ReadLines(ProfileFile());
  if (!Lines)
    return Default;
  Place Found = Find(*Lines, Section, Key);
  if (Found.KeyLine == std::string::npos)
    return Default;
  return ValueOf((*Lines)[Found.KeyLine]);
}

int GetProfileInt(const std::string &Section, const std::string &Key, int Default) {
  std::string Text = GetProfileString(Section, Key, "");
  size_t i = 0;
  bool Negative = false;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-'))
    Negative = Text[i++] == '-';
  if (i >= Text.size() || Text[i] < '0' || Text[i] > '9')
    return Default;
  long long Value = 0;
  for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; ++i) {
    Value = Value * 10 + (Text[i] - '0');
    if (Value > static_cast<long long>(INT_MAX) + 1)
      Value = static_cast<long long>(INT_MAX) + 1; // saturate; clamped below
  }
  if (Negative)
    Value = -Value;
  if (Value > INT_MAX)
    return INT_MAX;
  if (Value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(Value);
}

bool WriteProfileString(const std::string &Section, const std::string &Key,
                        const std::string &Value) {
  const std::string &Path = ProfileFile();
  if (Path.empty() || !Storable(Section, Key, Value))
    return false;
  std::vector<std::string> Lines;
  if (auto Old = ReadLines(Path))
    Lines = std::move(*Old);
  else if (os::PathExists(Path))
    return false; // there but unreadable: rewriting would lose its settings
  Place Found = Find(Lines, Section, Key);
  if (Found.KeyLine != std::string::npos) {
    // Keep the key as it was spelt in the file, as the registry does.
    Lines[Found.KeyLine] = *KeyName(Lines[Found.KeyLine]) + "=" + Value;
  } else if (Found.SectionEnd != std::string::npos) {
    Lines.insert(Lines.begin() + static_cast<long>(Found.SectionEnd), Key + "=" + Value);
  } else {
    if (!Lines.empty() && !Trim(Lines.back()).empty())
      Lines.emplace_back("");
    Lines.push_back("[" + Section + "]");
    Lines.push_back(Key + "=" + Value);
  }
  return WriteLinesAtomically(Path, Lines);
}

bool WriteProfileInt(const std::string &Section, const std::string &Key, int Value) {
  return WriteProfileString(Section, Key, std::to_string(Value));
}

} // namespace profile
