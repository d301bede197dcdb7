// Replacing a file without ever leaving it half written: the new content
// goes to an exclusive temporary file beside the target, which is flushed,
// synced and renamed over the target only once it is complete. Every writer
// of a file that may already exist goes through ReplacementFile. A process
// ended by SIGTERM, SIGINT or SIGHUP in the middle of a write removes the
// temporary file on its way out (RemoveOnSignal below).
#pragma once

#include "platform/PlatformApi.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace os {

// One file being replaced. States: closed -> open (Open) -> closed (Commit
// or Abandon). While open, writes go to Stream(); the target is untouched
// until Commit renames the finished file over it. Leaving the open state any
// other way (Abandon, destruction, a failed Commit) removes the temporary
// file and keeps the old target as it was.
//
// An existing target that is not a regular file (a device, a pipe) cannot be
// replaced; it is written in place and Commit only flushes and closes it.
class PLATFORM_API ReplacementFile {
public:
  ReplacementFile() = default;
  ReplacementFile(ReplacementFile &&Other) noexcept;
  ReplacementFile &operator=(ReplacementFile &&Other) noexcept;
  ReplacementFile(const ReplacementFile &) = delete;
  ReplacementFile &operator=(const ReplacementFile &) = delete;
  ~ReplacementFile() { Abandon(); }

  // How the target is named. Found: as the lookup finds Name
  // (ResolveFileName), so an existing entry that matches without case is
  // replaced - a program's own fixed file names in a folder that may come
  // from another system. AsGiven: ResolveFileNameToWrite, its folders
  // looked up and the file's own name as given, so a file whose name
  // differs only in case is never the target - every name a user, a macro,
  // a layout or an add-on supplies.
  enum class Naming { Found, AsGiven };

  // Names the target as Naming says and creates the temporary file in the
  // target's folder, with the permission bits of the file it replaces
  // or those of a new file. FALSE with errno set when it cannot be created;
  // a file already open is abandoned first.
  bool Open(std::string_view Name, Naming How = Naming::Found);
  bool IsOpen() const { return File != nullptr; }
  FILE *Stream() const { return File; }
  // The path of the file that is replaced.
  const std::string &TargetPath() const { return Target; }

  // Flushes, syncs, closes and renames over the target. FALSE when any
  // write or step failed; then the target is as it was and the temporary
  // file is gone.
  bool Commit();
  // Closes and removes the temporary file; the target stays as it was.
  void Abandon();

private:
  std::string Target;
  std::string Temp; // empty when the target is written in place
  FILE *File = nullptr;
  int Fd = -1;
  int SignalEntry = -1; // Temp's entry for RemoveOnSignal
};

// Files that exist only while a write is under way (the temporary file of a
// ReplacementFile, a writer's scratch file) are removed when the process is
// ended by SIGTERM, SIGINT or SIGHUP: the handler unlinks every name
// registered here, then hands the signal on to the handler that was there
// before, or restores the default action and raises it again, so the
// process still ends by that signal. A signal that is ignored when the
// first name is registered stays ignored. Only the process that registered
// a name removes it (a forked child does not remove its parent's files).
//
// RemoveOnSignal returns the entry of Path, or -1 when the table is full
// (the file is then not removed by a signal); ForgetOnSignal(-1) does
// nothing.
PLATFORM_API int RemoveOnSignal(const std::string &Path);
PLATFORM_API void ForgetOnSignal(int Entry);
// Forgets the entries of Path that this process registered (os::RemoveFile
// calls it for every file it removes).
PLATFORM_API void ForgetOnSignal(const std::string &Path);

// Holds SIGTERM, SIGINT and SIGHUP off while alive (in this thread): a
// writer creates its file and registers its name under one, so that a
// signal that comes in between is taken only once the name is there.
class PLATFORM_API TerminatingSignalsHeld {
public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld &) = delete;
  TerminatingSignalsHeld &operator=(const TerminatingSignalsHeld &) = delete;

private:
  sigset_t Previous;
};

// A write past the process's file-size limit (ulimit -f) then fails with
// EFBIG, as one on a full device does, so the writer reports it and its
// replacement file is abandoned; by default the system ends the process
// (SIGXFSZ) with the temporary file left beside the target. Each program
// calls this at its start.
PLATFORM_API void FailWritesPastFileSizeLimit();

// Test seam: every replacement file opened after this call fails its writes
// once Bytes bytes have been written, as on a full device (ENOSPC). A
// negative count turns the failure off.
PLATFORM_API void FailReplacementWritesAfter(int64_t Bytes);

} // namespace os
