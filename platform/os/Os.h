// The operating-system part of the platform layer: files and folders, the
// file-name lookup that lets names written on another system find their file
// here, exclusive temporary files, processes, shared modules, environment,
// sleep and a clock that tests can drive.
//
// Names are byte strings and are never transcoded or case-folded. Anything a
// user, macro, layout, project or the other half supplies goes through
// ResolveFileName (or OpenFile, which calls it) before it is opened; a name
// to be written goes through ResolveFileNameToWrite.
#pragma once

#include "platform/PlatformApi.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// ---- Names ---------------------------------------------------------------

// TRUE when the name begins with '/' or '\' or its second character is ':'.
PLATFORM_API bool IsAbsoluteName(std::string_view Name);

// The path to use on this system for a name that may come from elsewhere:
// every '\' becomes '/'; when that path exists it is the result. Otherwise
// each component, from the first that does not exist, is matched against the
// entries of its directory: first exactly, then without regard to ASCII
// case, then with trailing blanks and dots dropped from both (the first
// match in byte order wins). Components that match nothing are kept as
// given. This finds a file to read; a file to write is named by
// ResolveFileNameToWrite.
PLATFORM_API std::string ResolveFileName(std::string_view Name);

// The path a write makes for Name: its folders are looked up as
// ResolveFileName looks them up, its last component is kept exactly as
// given, so a write makes the name it was given and never lands in an
// existing file whose name differs only in letter case or in trailing
// blanks and dots.
PLATFORM_API std::string ResolveFileNameToWrite(std::string_view Name);

// fopen of ResolveFileName(Name). NULL with errno set on failure.
PLATFORM_API FILE *OpenFile(std::string_view Name, const char *Mode);
// fopen of ResolveFileNameToWrite(Name) with a mode that writes or appends:
// the name a user supplies, made as given.
PLATFORM_API FILE *OpenFileToWrite(std::string_view Name, const char *Mode);

// ---- Files and folders ---------------------------------------------------
// These take names as they are (no lookup); callers that hold a user's name
// resolve it first.

PLATFORM_API bool IsDirectory(const std::string &Path);
PLATFORM_API bool PathExists(const std::string &Path);
PLATFORM_API bool IsRegularFile(const std::string &Path);
PLATFORM_API bool RemoveFile(const std::string &Path);
// Creates the folder and any missing parents; TRUE when it exists afterwards.
PLATFORM_API bool MakeDirectories(const std::string &Path);
// Renames From over To (To is replaced in one step).
PLATFORM_API bool RenameReplace(const std::string &From, const std::string &To);
// The names in a folder, without "." and "..", sorted in byte order.
PLATFORM_API std::vector<std::string> ListDirectory(const std::string &Path);
PLATFORM_API std::optional<std::string> CurrentDirectory();
PLATFORM_API bool ChangeDirectory(const std::string &Path);
// The directory of the running executable (from /proc/self/exe).
PLATFORM_API std::optional<std::string> ExecutableDirectory();

// ---- Temporary files -----------------------------------------------------
// Always created exclusively (mkstemp): never a name chosen first and opened
// later.

// Creates an empty file Directory/Prefix + six unique characters and returns
// its path; nullopt when it cannot be created.
PLATFORM_API std::optional<std::string> CreateTempFile(const std::string &Directory,
                                                       const std::string &Prefix);

// Creates Template (a path whose last six characters are "XXXXXX", replaced
// by unique characters) exclusively and opens it with Mode ("wb", "w+b" ...).
// On success stores the path in *Path and returns the stream.
PLATFORM_API FILE *CreateTempStream(const std::string &Template, const char *Mode,
                                    std::string *Path);

// ---- Processes -----------------------------------------------------------

struct ProcessOptions {
  std::string WorkingDirectory; // empty: the current directory
};

// Starts Argv[0] (looked up in PATH when it has no '/') with the arguments,
// and does not wait; the child is detached, so no zombie is left behind.
// FALSE when the program could not be started.
PLATFORM_API bool StartProcess(const std::vector<std::string> &Argv,
                               const ProcessOptions &Options = {});

// Starts the program and waits for it; its exit code, or nullopt when it
// could not be started or did not exit normally.
PLATFORM_API std::optional<int> RunProcess(const std::vector<std::string> &Argv,
                                           const ProcessOptions &Options = {});

// Runs a user's command line through /bin/sh -c. Only for the places whose
// job is to run a command line the user wrote; everything else starts
// programs from an argument vector. With Wait: the exit code, nullopt when
// the shell could not be started or did not exit normally. Without Wait: 0
// as soon as the shell started, nullopt when it could not be started.
PLATFORM_API std::optional<int> RunCommandLine(const std::string &CommandLine, bool Wait);

// ---- Shared modules ------------------------------------------------------

// dlopen of an explicit path (never a search); NULL with *Error set to the
// reason (the module's path is not repeated in it). A file whose headers do
// not describe a whole module of this process's kind is refused before the
// system loader sees it.
PLATFORM_API void *LoadModule(const std::string &Path, std::string *Error = nullptr);
PLATFORM_API void *ModuleSymbol(void *Module, const char *Name);
PLATFORM_API void FreeModule(void *Module);
// The folder of the loaded module that holds Address (the executable or a
// shared library); nullopt when it cannot be told.
PLATFORM_API std::optional<std::string> ModuleDirectory(const void *Address);
// The file of that module, as it was loaded.
PLATFORM_API std::optional<std::string> ModuleFileName(const void *Address);

// ---- Environment ---------------------------------------------------------

PLATFORM_API std::optional<std::string> GetEnv(const char *Name);
PLATFORM_API void SetEnv(const char *Name, const std::string &Value);
PLATFORM_API void UnsetEnv(const char *Name);

// ---- Clock and sleep -----------------------------------------------------
// One clock for the whole process. Normally it is the system's monotonic
// clock; a test can switch it to manual, after which it moves only when the
// test advances it or something sleeps (a sleep advances it at once).

// Milliseconds since an arbitrary start.
PLATFORM_API int64_t NowMilliseconds();
// Seconds since the epoch, as time() (follows the manual clock when set).
PLATFORM_API int64_t TimeSeconds();
PLATFORM_API void SleepMilliseconds(int64_t Milliseconds);
PLATFORM_API void UseManualClock(bool Manual);
PLATFORM_API void AdvanceClock(int64_t Milliseconds);

} // namespace os
