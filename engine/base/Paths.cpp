// File names and directories of the engine (see Paths.h for the path
// rules); temporary files are created exclusively by the platform.
#include "engine/base/Paths.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char *OutOfMemoryFileNameMessage = "Out of memory, Cannot build file name";

bool IsSep(char C) {
  return C == '/' || C == '\\';
}

// A new heap string holding Text; NULL when out of memory.
char *NewHeapString(std::string_view Text) {
  char *copy = static_cast<char *>(std::malloc(Text.size() + 1));
  if (!copy)
    return nullptr;
  std::memcpy(copy, Text.data(), Text.size());
  copy[Text.size()] = '\0';
  return copy;
}

// The separator to add after Directory: its own last separator, so the new
// name keeps the directory's style; '/' when it has none.
char AddedSeparator(std::string_view Directory) {
  size_t last = Directory.find_last_of("/\\");
  return last == std::string_view::npos ? '/' : Directory[last];
}

// ---- Absolute paths --------------------------------------------------------

bool IsParentStep(const char *Name) {
  return Name[0] == '.' && Name[1] == '.' && IsSep(Name[2]);
}

bool IsNetworkName(const char *Name) {
  return Name[0] == '\\' && Name[1] == '\\';
}

// FileName begins with "..\" or "../" steps. Each step drops one trailing
// component of BaseDir: a separator at the current end is stepped over, then
// the scan goes back to the previous separator. A step that reaches the first
// character of the base has nothing left to drop (NULL), except that the root
// separator of a "/" name is a place of its own ("../x" against "/a" is
// "/x"). Steps that leave nothing of FileName give NULL too.
char *ResolveParentSteps(const char *FileName, const char *BaseDir) {
  if (!BaseDir || !*BaseDir)
    return nullptr;
  bool rootIsPlace = IsSep(BaseDir[0]) && !IsNetworkName(BaseDir);
  ptrdiff_t pos = static_cast<ptrdiff_t>(std::strlen(BaseDir)) - 1;
  const char *rest = FileName;
  while (IsParentStep(rest)) {
    if (pos >= 0 && IsSep(BaseDir[pos]))
      --pos;
    while (pos > 0 && !IsSep(BaseDir[pos]))
      --pos;
    if (pos < 0 || (pos == 0 && !rootIsPlace))
      return nullptr;
    rest += 3;
  }
  if (!*rest)
    return nullptr;
  std::string joined(BaseDir, static_cast<size_t>(pos) + 1);
  joined += rest;
  return NewHeapString(joined);
}

// ---- Relative paths --------------------------------------------------------

// What a name is "on" for relative paths: a network share (\\server\share),
// a drive ("C:\"), the one Linux file tree ("/"), or nothing recognisable.
enum class NameKind { Network, Drive, Root, Other };

NameKind KindOf(const char *Name) {
  if (IsNetworkName(Name))
    return NameKind::Network;
  if (IsSep(Name[0]))
    return NameKind::Root;
  if (std::isalpha(static_cast<unsigned char>(Name[0])) && Name[1] == ':' && IsSep(Name[2]))
    return NameKind::Drive;
  return NameKind::Other;
}

// Windows names compare without regard to case; Linux names differ by case.
bool CharsAgree(char A, char B, bool CaseBlind) {
  if (IsSep(A) && IsSep(B))
    return true;
  if (CaseBlind)
    return std::toupper(static_cast<unsigned char>(A)) ==
           std::toupper(static_cast<unsigned char>(B));
  return A == B;
}

bool PrefixAgrees(const char *Name, const char *Prefix, size_t Length, bool CaseBlind) {
  for (size_t i = 0; i < Length; ++i)
    if (!Name[i] || !CharsAgree(Name[i], Prefix[i], CaseBlind))
      return false;
  return true;
}

// The length of BaseDir without one trailing separator: a root base ("C:\",
// "/") then compares like any other directory.
size_t BaseLength(const char *BaseDir) {
  size_t length = std::strlen(BaseDir);
  return length > 0 && IsSep(BaseDir[length - 1]) ? length - 1 : length;
}

// The rest of AbsName after BaseDir and a separator, or NULL when the file
// does not lie under BaseDir.
const char *RestUnderBase(const char *AbsName, const char *BaseDir) {
  size_t length = BaseLength(BaseDir);
  bool caseBlind = KindOf(BaseDir) != NameKind::Root;
  if (!PrefixAgrees(AbsName, BaseDir, length, caseBlind) || !IsSep(AbsName[length]))
    return nullptr;
  return AbsName + length + 1;
}

// The length of "\\server\share" at the start of a network name, 0 when the
// name does not have that shape (or the share is not followed by a separator
// or its end).
size_t NetworkShareLength(const char *Name) {
  size_t i = 2;
  while (Name[i] && !IsSep(Name[i]))
    ++i;
  if (i == 2 || !IsSep(Name[i]))
    return 0;
  size_t j = i + 1;
  while (Name[j] && !IsSep(Name[j]))
    ++j;
  return j == i + 1 ? 0 : j;
}

Boolean_t ReportRelativePathError(const char *AbsName, const char *KindWord,
                                  const char *LayoutFileName) {
  const char *layout = LayoutFileName ? LayoutFileName : "";
  const char *format = "Cannot create relative paths.  The data file \"%s\" is on a different %s "
                       "than the layout file \"%s\".";
  int length = std::snprintf(nullptr, 0, format, AbsName, KindWord, layout);
  char *message = length < 0 ? nullptr : static_cast<char *>(std::malloc(length + 1));
  if (!message) {
    ReportError("Cannot create relative paths.");
    return false;
  }
  std::snprintf(message, length + 1, format, AbsName, KindWord, layout);
  ReportError(message);
  std::free(message);
  return false;
}

// Both names must be on the same share, drive, or both on the Linux tree.
Boolean_t CheckSameVolume(const char *AbsName, const char *BaseDir, const char *LayoutFileName) {
  NameKind fileKind = KindOf(AbsName);
  NameKind baseKind = KindOf(BaseDir);
  if ((fileKind == NameKind::Network) != (baseKind == NameKind::Network))
    return ReportRelativePathError(AbsName, "drive or network path", LayoutFileName);
  if (baseKind == NameKind::Network) {
    size_t share = NetworkShareLength(BaseDir);
    if (!share) {
      ReportError("Cannot create relative paths.  Network path for layout file not recognized.");
      return false;
    }
    if (!PrefixAgrees(AbsName, BaseDir, share, true) || (AbsName[share] && !IsSep(AbsName[share])))
      return ReportRelativePathError(AbsName, "network path", LayoutFileName);
    return true;
  }
  if (fileKind == NameKind::Other) {
    ReportError("Cannot create relative paths.  Drive letter for data file not recognized.");
    return false;
  }
  if (baseKind == NameKind::Other) {
    ReportError("Cannot create relative paths.  Drive letter for layout file not recognized.");
    return false;
  }
  bool sameDrive =
      fileKind == baseKind &&
      (fileKind == NameKind::Root || std::toupper(static_cast<unsigned char>(AbsName[0])) ==
                                         std::toupper(static_cast<unsigned char>(BaseDir[0])));
  if (!sameDrive)
    return ReportRelativePathError(AbsName, "drive", LayoutFileName);
  return true;
}

// The relative name of AbsName seen from BaseDir, with one ".." step for
// every directory of BaseDir below the last directory the two share. The
// steps use BaseDir's separator; the rest of the name keeps its own.
Boolean_t BuildRelativeSteps(const char *AbsName, const char *BaseDir, char **Result,
                             const char *LayoutFileName) {
  if (!BaseDir || !*BaseDir) {
    ReportError("Cannot create relative path.  Original base path is undefined.");
    return false;
  }
  if (!CheckSameVolume(AbsName, BaseDir, LayoutFileName))
    return false;

  size_t baseLength = BaseLength(BaseDir);
  bool caseBlind = KindOf(BaseDir) != NameKind::Root;
  size_t common = std::string_view::npos;
  for (size_t i = 0; i < baseLength && AbsName[i] && CharsAgree(AbsName[i], BaseDir[i], caseBlind);
       ++i)
    if (IsSep(BaseDir[i]))
      common = i;
  if (common == std::string_view::npos)
    return ReportRelativePathError(AbsName, "drive", LayoutFileName);

  char separator = AddedSeparator(BaseDir);
  std::string relative;
  for (size_t i = common; i < baseLength; ++i)
    if (IsSep(BaseDir[i])) {
      relative += "..";
      relative += separator;
    }
  relative += AbsName + common + 1;
  *Result = NewHeapString(relative);
  if (*Result)
    return true;
  ReportError("Cannot create relative path.  Cannot allocate memory for new path.");
  return false;
}

} // namespace

// ---- Names and directories -------------------------------------------------

char *GetCurrentDirectoryCopy() {
  std::optional<std::string> directory = os::CurrentDirectory();
  return directory ? DupString(directory->c_str()) : nullptr;
}

const char *GetFileNamePart(const char *Path) {
  if (!Path || !*Path)
    return nullptr;
  const char *part = Path;
  for (const char *p = Path; *p; ++p)
    if (IsSep(*p) || *p == ':')
      part = p + 1;
  return part;
}

char *GetFileNamePart(char *Path) {
  return const_cast<char *>(GetFileNamePart(static_cast<const char *>(Path)));
}

char *AbbreviatePath(const char *Path, int MaxLen) {
  if (!Path)
    return nullptr;
  size_t keep = MaxLen < 0 ? 0 : static_cast<size_t>(MaxLen);
  size_t length = std::strlen(Path);
  if (length <= keep)
    return DupString(Path);
  std::string abbreviated = "...";
  abbreviated.append(Path + length - keep, keep);
  return NewHeapString(abbreviated);
}

Boolean_t PrependDirectory(char **FileName, const char *Directory) {
  if (!FileName)
    return false;
  if (!Directory || !*Directory)
    return true;
  if (*FileName && os::IsAbsoluteName(*FileName))
    return true;

  std::string joined = Directory;
  if (*FileName) {
    if (!IsSep(joined.back()))
      joined += AddedSeparator(Directory);
    joined += *FileName;
  }
  char *result = NewHeapString(joined);
  if (!result) {
    ReportError(OutOfMemoryFileNameMessage);
    return false;
  }
  std::free(*FileName);
  *FileName = result;
  return true;
}

Boolean_t PrependHomeDir(char **FileName) {
  return PrependDirectory(FileName, EngineHomeDirectory);
}

Boolean_t PrependUserHomeDir(char **FileName) {
  if (!FileName || !*FileName || !**FileName)
    return false;
  std::optional<std::string> drive = os::GetEnv("HOMEDRIVE");
  std::optional<std::string> path = os::GetEnv("HOMEPATH");
  std::string home;
  if (drive && path)
    home = *drive + *path;
  else if (!drive && !path) {
    // On Linux $HOME stands for the Windows home drive and path.
    std::optional<std::string> linuxHome = os::GetEnv("HOME");
    if (!linuxHome)
      return false;
    home = *linuxHome;
  } else
    return false;
  return PrependDirectory(FileName, home.c_str());
}

char *MakeAbsolutePath(const char *FileName, const char *BaseDir) {
  if (!FileName)
    return nullptr;
  if (os::IsAbsoluteName(FileName))
    return DupString(FileName);
  if (IsParentStep(FileName))
    return ResolveParentSteps(FileName, BaseDir);
  char *name = DupString(FileName);
  if (!name)
    return nullptr;
  if (!PrependDirectory(&name, BaseDir)) {
    std::free(name);
    return nullptr;
  }
  return name;
}

char *GetDirectoryOfFile(const char *FileName) {
  if (!FileName)
    return DupString(StartDirectory);
  UniqueHeapString absName(MakeAbsolutePath(FileName, StartDirectory));
  if (!absName)
    return nullptr;
  const char *part = GetFileNamePart(absName.get());
  size_t length = part ? static_cast<size_t>(part - absName.get()) : 0;
  const char *text = absName.get();
  // The separator after a drive stays: the directory of C:\x.dat is C:\.
  if (length >= 2 && IsSep(text[length - 1]) && text[length - 2] != ':')
    --length;
  if (length == 0)
    return DupString(StartDirectory);
  return NewHeapString(std::string_view(text, length));
}

Boolean_t MakeRelativePath(const char *FileName, const char *BaseDir, const char *BasePrefix,
                           Boolean_t RelativeMode, char **Result, const char *LayoutFileName) {
  if (!Result)
    return false;
  *Result = nullptr;
  UniqueHeapString absName(MakeAbsolutePath(FileName, StartDirectory));
  if (!absName) {
    ReportError("Invalid relative path in filename.  Cannot determine filename");
    return false;
  }

  const char *rest = BaseDir && *BaseDir ? RestUnderBase(absName.get(), BaseDir) : nullptr;
  if (rest) {
    *Result = DupString(rest);
    if (!*Result) {
      ReportError(OutOfMemoryFileNameMessage);
      return false;
    }
    if (!RelativeMode && !PrependDirectory(Result, BasePrefix)) {
      std::free(*Result);
      *Result = nullptr;
      return false;
    }
    return true;
  }

  if (!RelativeMode) {
    *Result = absName.release();
    return true;
  }
  return BuildRelativeSteps(absName.get(), BaseDir, Result, LayoutFileName);
}

Boolean_t MakeTempFileName(char **Result) {
  if (!Result)
    return false;
  if (!GlobalStyle.TempDirectory)
    SetTempDirectory();
  if (!GlobalStyle.TempDirectory)
    return false;
  std::optional<std::string> path =
      os::CreateTempFile(os::ResolveFileName(GlobalStyle.TempDirectory), "qza");
  if (!path)
    return false;
  char *name = DupString(path->c_str());
  if (!name) {
    os::RemoveFile(*path);
    return false;
  }
  *Result = name;
  return true;
}

FILE *OpenAddOnScratchFile(int Slot, const char *ScratchDir, const char *Mode, char **Name) {
  if (Slot < 1 || Slot > 10 || !Mode || !Name)
    return nullptr;
  std::string templ;
  if (ScratchDir && *ScratchDir) {
    templ = os::ResolveFileName(ScratchDir);
    if (!templ.empty() && templ.back() != '/')
      templ += '/';
  }
  templ += "qz" + std::to_string(Slot) + "XXXXXX";
  std::string path;
  FILE *stream = os::CreateTempStream(templ, Mode, &path);
  if (!stream)
    return nullptr;
  char *name = DupString(path.c_str());
  if (!name) {
    std::fclose(stream);
    os::RemoveFile(path);
    return nullptr;
  }
  *Name = name;
  return stream;
}
