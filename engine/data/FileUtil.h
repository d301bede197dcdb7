// The engine's file, path and process helpers: the checked open and close of
// C streams with the engine's file-name rules and messages, whole-file
// helpers, absolute and relative paths against the engine's directories,
// temporary files, outside commands, a delay, the "#!" header line of macro
// files and two writers of binary integers.
//
// Every name a user, macro, layout or file supplies is opened through the
// platform's file-name lookup (os::ResolveFileName), so names written on
// Windows find their file here. Strings returned are heap strings (free()).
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

#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---- Opening and closing ---------------------------------------------------

// The bare open, through the file-name lookup: mode "rb"/"r" for reading,
// "ab"/"a" for appending, "wb"/"w" for writing (the second form with
// TextMode). NULL when it fails; nothing is reported.
FILE *OpenFileMode(const char *FileName, Boolean_t ForReading, Boolean_t Append,
                   Boolean_t TextMode);

// Opens FileName into *File, which should be NULL. The name is trimmed of
// surrounding white space in place and checked; a directory is refused; an
// existing file to be written asks the overwrite question unless Append or
// NoOverwriteQuery is set or a macro command runs. A refused overwrite
// returns FALSE without a message. Errors are reported only when
// ReportErrors (the reuse of a busy *File always is).
Boolean_t OpenFileChecked(FILE **File, char *FileName, Boolean_t ForReading, Boolean_t Append,
                          Boolean_t NoOverwriteQuery, Boolean_t ReportErrors, Boolean_t TextMode);

// Closes *File and sets it to NULL; TRUE when the close succeeded. A NULL
// *File reports an internal error and returns TRUE.
Boolean_t CloseFileChecked(FILE **File);

// Asks whether an existing file may be overwritten; TRUE for OK, and TRUE at
// once while a macro command runs.
Boolean_t ConfirmOverwrite();

// Reports "Cannot Find: <FileName>".
void ReportFileNotFound(const char *FileName);

// FALSE for control characters (below 32 and 128..159) and * ? " < > |.
Boolean_t IsValidFileNameChar(char C);

// TRUE when Path is non-NULL, non-empty and names an existing directory
// (through the lookup).
Boolean_t IsDirectory(const char *Path);

// TRUE when the file can be opened for reading; the open reports its errors
// only when ReportErrors.
Boolean_t FileExists(const char *FileName, Boolean_t ReportErrors);

// ---- Whole files -----------------------------------------------------------

// Deletes the file; FALSE for a NULL or empty name or when deletion fails.
Boolean_t RemoveFile(const char *FileName);

// Reports the failed-write message of the data-file writers.
void ReportFileIOError();

// Copies Source to Target (replacing it) and removes Source, silently. Source
// is removed only when every byte was read and written and Target closed
// cleanly; otherwise FALSE and Source stays. A Target that is Source itself
// is refused (FALSE), since the copy would empty it.
Boolean_t MoveFileByCopy(const char *Source, const char *Target);

// Appends every byte of FileName to the open stream Target; FALSE when the
// open (reported), a read, a write or the close fails.
Boolean_t AppendFileToStream(FILE *Target, const char *FileName);

// The length in bytes of the file (errors of the open reported); 0 when it
// cannot be opened or positioned.
int64_t GetFileLength(const char *FileName);

// Reads up to and including the next LF, or to the end of the file.
void SkipLine(FILE *File);

// ---- Names and directories -------------------------------------------------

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

// ---- Processes and time ----------------------------------------------------

// Runs a user's command line through the shell, after flushing every C
// stream. With Wait: TRUE only when the command ran and exited with 0.
// Without Wait: TRUE once it started.
Boolean_t RunSystemCommand(const char *CommandLine, Boolean_t Wait);

// Sleeps Seconds seconds; returns at once in batch mode or for a negative
// count.
void DelaySeconds(int Seconds);

// ---- Header line of macro-syntax files -------------------------------------

// Writes "#!MC 750" and LF; TRUE when it was written.
Boolean_t WriteMacroFileHeader(FILE *File);

// Reads the first line: "#!", Name exactly, then a decimal number (blanks
// before it allowed) into *Version (-1 when none). TRUE when all three held.
// The stream is left after the line.
Boolean_t ReadFileHeaderVersion(FILE *File, const char *Name, int *Version);

// TRUE for a macro header of version 700..750. The number read is kept in
// MacroFileVersion also when the test fails.
Boolean_t IsMacroFile(FILE *File);

// ---- Binary integers -------------------------------------------------------

// Write 2 or 4 bytes: with NativeOrder least significant byte first (the
// order of the engine's platform), else most significant byte first. The
// result is the number of bytes the stream wrote.
size_t WriteShort(FILE *File, int16_t Value, Boolean_t NativeOrder);
size_t WriteLong(FILE *File, int32_t Value, Boolean_t NativeOrder);
