// The engine's checked file access: the open and close of C streams with the
// engine's file-name rules and messages, whole-file helpers and two writers
// of binary integers.
//
// Every name a user, macro, layout or file supplies is opened through the
// platform's file-name lookup (os::ResolveFileName), so names written on
// Windows find their file here. A name to write makes the file it names
// (WriteTargetPath): its folders are looked up, the file's own name is kept
// as given. Strings returned are heap strings (free()).
#pragma once

#include "engine/ZynTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace os {
class ReplacementFile;
}

// TRUE while one macro command runs. The macro command runner sets it for
// exactly the span of one command; the overwrite question is skipped while
// it is set, since a macro that writes a file has already decided to.
extern Boolean_t MacroCommandExecuting;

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

// Checks FileName as a name to write (trimmed, no directory), asks before
// overwriting an existing file unless NoOverwriteQuery, and opens *File to
// replace it. FALSE after reporting, or silently when the user declined
// (then *Declined, when given, is TRUE).
Boolean_t OpenReplacementChecked(const char *FileName, Boolean_t NoOverwriteQuery,
                                 os::ReplacementFile *File, Boolean_t *Declined = nullptr);

// The path a write of FileName makes (os::ResolveFileNameToWrite): its
// folders looked up without case, the file's own name as given, so that a
// write never lands in a file whose name differs only in letter case. Every
// writer, and every question whether the file to write exists, takes it.
std::string WriteTargetPath(const char *FileName);
// Whether the file at WriteTargetPath(FileName) exists (the overwrite
// question is asked about it) and whether it is a directory (refused).
Boolean_t WriteTargetExists(const char *FileName);
Boolean_t WriteTargetIsDirectory(const char *FileName);

// Closes *File and sets it to NULL; TRUE when the close succeeded. A NULL
// *File reports an internal error and returns TRUE.
Boolean_t CloseFileChecked(FILE **File);

// Asks whether an existing file may be overwritten; TRUE for OK, and TRUE at
// once while a macro command runs.
Boolean_t ConfirmOverwrite();

// Reports "Cannot Find: <FileName>".
void ReportFileNotFound(const char *FileName);

// The system's reason why a file could not be opened, from the error number
// of the failed open; empty when the file (or a folder on its way) does not
// exist.
std::string FileOpenFailureReason(int Error);

// Reports why FileName could not be opened for reading, from the error
// number of the failed open: "Cannot Find: <FileName>" when it does not
// exist, else "Cannot open <FileName>: <reason>" ("Permission denied",
// "Is a directory" ...).
void ReportFileNotOpened(const char *FileName, int Error);

// Opens FileName for reading through the file-name lookup, in text or
// binary mode. A folder is refused as not a file. NULL on failure, reported
// through ReportFileNotOpened when ReportErrors.
FILE *OpenFileForReading(const char *FileName, Boolean_t TextMode, Boolean_t ReportErrors);

// FALSE for control characters (below 32 and 128..159) and * ? " < > |.
Boolean_t IsValidFileNameChar(char C);

// TRUE when Path is non-NULL, non-empty and names an existing directory
// (through the lookup).
Boolean_t IsDirectory(const char *Path);

// TRUE when the file can be opened for reading; the open reports its errors
// only when ReportErrors.
Boolean_t FileExists(const char *FileName, Boolean_t ReportErrors);

// Whether two names (trimmed as the open trims them) lead to one existing
// file.
Boolean_t NameTheSameFile(const char *A, const char *B);

// Whether two names given to writers would write one file, made yet or not
// (each as WriteTargetPath makes it).
Boolean_t NameTheSameWriteTarget(const char *A, const char *B);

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

// ---- Binary integers -------------------------------------------------------

// Write 2 or 4 bytes: with NativeOrder least significant byte first (the
// order of the engine's platform), else most significant byte first. The
// result is the number of bytes the stream wrote.
size_t WriteShort(FILE *File, int16_t Value, Boolean_t NativeOrder);
size_t WriteLong(FILE *File, int32_t Value, Boolean_t NativeOrder);
