// The engine's file names and directories: absolute and relative paths
// against the engine's directories, the file-name part, the user's and the
// engine's home, and temporary files. Strings returned are heap strings
// (free()).
//
// Path rules used throughout:
//  - '\' and '/' are both separators; names keep their case.
//  - A name is absolute when it begins with a separator or its second
//    character is ':'.
//  - A separator this module adds copies the last separator of the directory
//    it extends, or is '/' when that directory has none. So Linux directories
//    get '/', and a Windows directory read from a file ("C:\a\b") gets '\'
//    and never a mixed "C:\a\b/x.dat" or "..\c/..".
#pragma once

#include "engine/ZynTypes.h"

#include <cstdio>

// Heap copy of the process's current directory; NULL when it cannot be had.
char *GetCurrentDirectoryCopy();

// The text after the last '/', '\' or ':' of Path; Path itself when it has
// none; NULL for a NULL or empty Path.
const char *GetFileNamePart(const char *Path);
char *GetFileNamePart(char *Path);

// Heap string: "..." and the last MaxLen characters when Path is longer than
// MaxLen, else a copy; NULL for NULL.
char *AbbreviatePath(const char *Path, int MaxLen);

// Puts Directory in front of a relative *FileName (freeing the old string).
// A NULL or empty Directory, or an absolute name, is left alone; a NULL
// *FileName becomes a copy of Directory. FALSE (reported) when out of memory.
Boolean_t PrependDirectory(char **FileName, const char *Directory);

// PrependDirectory with the engine home directory.
Boolean_t PrependHomeDir(char **FileName);

// PrependDirectory with the user's home: HOMEDRIVE followed by HOMEPATH, or
// $HOME when neither is set. FALSE for a NULL or empty name, or when only one
// of the two variables, or no home at all, is set.
Boolean_t PrependUserHomeDir(char **FileName);

// New heap string: FileName made absolute against BaseDir. Leading "..\" or
// "../" steps each drop one trailing component of BaseDir; NULL when they
// climb above its first component (a Linux root "/" stays reachable) or
// leave nothing of FileName. NULL for a NULL FileName.
char *MakeAbsolutePath(const char *FileName, const char *BaseDir);

// New heap string: the directory of FileName resolved against the start
// directory, without a trailing separator except after a drive ("C:\") or
// for the Linux root ("/"). A NULL name or one without directory gives the
// start directory; NULL when the name cannot be made absolute.
char *GetDirectoryOfFile(const char *FileName);

// The name to write into a macro or layout for FileName (made absolute
// against the start directory), into the new heap string *Result (NULL on
// failure). A file under BaseDir becomes its rest, with BasePrefix put in
// front unless RelativeMode. Other files are absolute, or with RelativeMode
// a relative name with ".." steps, which needs both names on the same drive,
// network share, or both Linux ("/") names. Failures are reported; the
// messages name LayoutFileName.
Boolean_t MakeRelativePath(const char *FileName, const char *BaseDir, const char *BasePrefix,
                           Boolean_t RelativeMode, char **Result, const char *LayoutFileName);

// Creates a new empty file "qza" + six unique characters in the temporary
// directory (set up first when unset) and stores a heap copy of its name in
// *Result. FALSE without a message when none can be had; *Result is then
// left alone.
Boolean_t MakeTempFileName(char **Result);

// Creates and opens with Mode, in one exclusive step, the add-on writer's
// scratch file "qz<Slot>" + six unique characters, in ScratchDir when given,
// else in the current directory. Slot is 1..10. On success *Name receives a
// heap copy of the file's path. NULL when it cannot be created.
FILE *OpenAddOnScratchFile(int Slot, const char *ScratchDir, const char *Mode, char **Name);
