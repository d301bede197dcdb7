// Checked file access (see Files.h). User-supplied names go through the
// platform's file-name lookup; the platform calls themselves live in
// platform/os.
#include "engine/base/Files.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// Turns user-typed names into open streams and supplies the file operations built on them.
// OpenFileChecked is the main path: it trims and validates the name, rules out directories, asks
// before overwriting and then opens through OpenFileMode. Existence tests, length queries,
// appending and moving all go through it with a private copy of the name, because the trimming
// writes into the caller's buffer. Names to be read and names to be written are resolved by
// different platform lookups, so checks on an output file must use the WriteTarget functions. The
// flag below is shared state: while it is set, ConfirmOverwrite agrees without showing a box.
Boolean_t MacroCommandExecuting = false;

namespace {

// Trims the name in place and checks every character.
bool IsValidFileName(char *FileName) {
  if (!FileName)
    return false;
  // Trimming comes before the empty test, so a name of blanks only is refused as well.
  TrimWhiteSpace(FileName);
  if (!*FileName)
    return false;
  for (const char *p = FileName; *p; ++p)
    if (!IsValidFileNameChar(*p))
      return false;
  return true;
}

// Reads every byte of In and writes it to Out; false on a read error or a
// short write.
bool CopyStream(FILE *In, FILE *Out) {
  // Copies in blocks of 65536 bytes. A file of 70000 bytes takes one full read and one of 4464; a
  // file of exactly 65536 needs a second read, which returns 0 and ends the loop.
  char buffer[1 << 16];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof buffer, In);
    if (n > 0 && std::fwrite(buffer, 1, n, Out) != n)
      return false;
    // A short read means end of file or a read error, and only ferror tells the two apart.
    if (n < sizeof buffer)
      return !std::ferror(In);
  }
}

} // namespace

// The arguments are not interchangeable: A is looked up as a file to read, B as a file to write.
// The comparison is of the files themselves, so two spellings or links to one file match; if the
// files can't be compared, the answer is false.
Boolean_t NameTheSameFile(const char *A, const char *B) {
  if (!A || !B)
    return false;
  std::error_code ec;
  return std::filesystem::equivalent(os::ResolveFileName(A), WriteTargetPath(B), ec) && !ec;
}

Boolean_t NameTheSameWriteTarget(const char *A, const char *B) {
  if (!A || !B)
    return false;
  std::error_code ec;
  const std::filesystem::path a = WriteTargetPath(A), b = WriteTargetPath(B);
  if (std::filesystem::equivalent(a, b, ec) && !ec)
    return true;
  // Equivalence needs files that exist, but an output file may not exist yet. The fallback
  // compares normalized paths, so "out/../a.txt" and "a.txt" still match when neither has been
  // created.
  std::error_code ea, eb;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ea);
  const std::filesystem::path cb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && ca == cb;
}

// ---- Opening and closing ---------------------------------------------------

FILE *OpenFileMode(const char *FileName, Boolean_t ForReading, Boolean_t Append,
                   Boolean_t TextMode) {
  if (!FileName)
    return nullptr;
  const char *mode;
  if (ForReading)
    mode = TextMode ? "r" : "rb";
  else if (Append)
    mode = TextMode ? "a" : "ab";
  else
    mode = TextMode ? "w" : "wb";
  // Append has no effect when reading. The write modes without it empty an existing file on
  // opening, so any question to the user has to come before this call.
  return ForReading ? os::OpenFile(FileName, mode) : os::OpenFileToWrite(FileName, mode);
}

// On success *File receives the stream, which the caller must close. FileName must be writable, as
// it is trimmed in place. ReportErrors silences the name, directory and open failures, but not the
// overwrite question.
Boolean_t OpenFileChecked(FILE **File, char *FileName, Boolean_t ForReading, Boolean_t Append,
                          Boolean_t NoOverwriteQuery, Boolean_t ReportErrors, Boolean_t TextMode) {
  if (!File)
    return false;
  if (*File)
    ReportError("Internal Error: Opening a file using file pointer that is currently in use");

  if (!IsValidFileName(FileName)) {
    if (ReportErrors)
      ReportError("Invalid filename");
    return false;
  }
  if (ForReading ? IsDirectory(FileName) : WriteTargetIsDirectory(FileName)) {
    if (ReportErrors)
      ReportError("Invalid filename - Attempt to open a directory");
    return false;
  }

  if (ForReading) {
    FILE *stream = OpenFileMode(FileName, true, false, TextMode);
    if (!stream) {
      if (ReportErrors)
        ReportFileNotOpened(FileName, errno);
      return false;
    }
    *File = stream;
    return true;
  }

  // Appending keeps the old contents, so it needs no confirmation. A refusal returns false without
  // an error message, since the user made the choice.
  if (!NoOverwriteQuery && !Append && WriteTargetExists(FileName) && !ConfirmOverwrite())
    return false;
  FILE *stream = OpenFileMode(FileName, false, Append, TextMode);
  if (!stream) {
    if (ReportErrors)
      ReportError("Cannot open file for writing.  Bad filename, invalid permissions, or attempt "
                  "to write to a directory.");
    return false;
  }
  *File = stream;
  return true;
}

std::string WriteTargetPath(const char *FileName) {
  return os::ResolveFileNameToWrite(FileName ? FileName : "");
}

Boolean_t WriteTargetExists(const char *FileName) {
  return FileName && *FileName && os::PathExists(WriteTargetPath(FileName));
}

Boolean_t WriteTargetIsDirectory(const char *FileName) {
  return FileName && *FileName && os::IsDirectory(WriteTargetPath(FileName));
}

Boolean_t CloseFileChecked(FILE **File) {
  if (!File || !*File) {
    ReportError("Internal Error: Attempt to close invalid file");
    return true;
  }
  // The pointer is cleared even when fclose fails, because the stream can't be used afterwards
  // either way. A false result matters for written files: buffered data may not have reached the
  // disk.
  int result = std::fclose(*File);
  *File = nullptr;
  return result == 0;
}

Boolean_t ConfirmOverwrite() {
  if (MacroCommandExecuting)
    return true;
  return ShowMessageBox("The file you selected to write to exists.  Are you sure you want to "
                        "overwrite it?",
                        MessageBox_OkCancelQuestion);
}

void ReportFileNotFound(const char *FileName) {
  std::string message = "Cannot Find: ";
  message += FileName ? FileName : "";
  ReportError(message.c_str());
}

// An empty result is a signal, not a missing text: it stands for "no such file or folder in the
// path" and makes ReportFileNotOpened choose the "Cannot Find" wording. Other errors give the
// system's text, as in "Cannot open a.txt: Permission denied".
std::string FileOpenFailureReason(int Error) {
  if (Error == ENOENT || Error == ENOTDIR)
    return std::string();
  const char *reason = std::strerror(Error);
  return reason ? reason : "Unknown error";
}

void ReportFileNotOpened(const char *FileName, int Error) {
  const std::string reason = FileOpenFailureReason(Error);
  if (reason.empty()) {
    ReportFileNotFound(FileName);
    return;
  }
  std::string message = "Cannot open ";
  message += FileName ? FileName : "";
  message += ": " + reason;
  ReportError(message.c_str());
}

FILE *OpenFileForReading(const char *FileName, Boolean_t TextMode, Boolean_t ReportErrors) {
  if (!FileName)
    return nullptr;
  FILE *stream = OpenFileMode(FileName, true, false, TextMode);
  // The error number is saved at once, since the later calls may change errno.
  int error = stream ? 0 : errno;
  // A folder opens as a stream on this system, and every read of it fails.
  struct stat status;
  if (stream && fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(stream);
    stream = nullptr;
    error = EISDIR;
  }
  if (!stream && ReportErrors)
    ReportFileNotOpened(FileName, error);
  return stream;
}

Boolean_t IsValidFileNameChar(char C) {
  // The unsigned value is needed for the range tests: byte 0xE9 is 233 and passes, but as a signed
  // char it would be -23 and fall below 32. Path separators are accepted, so whole paths can be
  // checked.
  unsigned char c = static_cast<unsigned char>(C);
  if (c < 32 || (c >= 128 && c <= 159))
    return false;
  return std::strchr("*?\"<>|", c) == nullptr;
}

Boolean_t IsDirectory(const char *Path) {
  if (!Path || !*Path)
    return false;
  return os::IsDirectory(os::ResolveFileName(Path));
}

// Existence here means that the file can be opened for reading; a directory, an invalid name or a
// file without read permission gives false.
Boolean_t FileExists(const char *FileName, Boolean_t ReportErrors) {
  if (!FileName)
    return false;
  UniqueHeapString name(DupString(FileName));
  FILE *stream = nullptr;
  if (!OpenFileChecked(&stream, name.get(), true, false, true, ReportErrors, false))
    return false;
  std::fclose(stream);
  return true;
}

// ---- Whole files -----------------------------------------------------------

Boolean_t RemoveFile(const char *FileName) {
  if (!FileName || !*FileName)
    return false;
  return os::RemoveFile(os::ResolveFileName(FileName));
}

void ReportFileIOError() {
  ReportError("File I/O Error.  Check disk space or file permissions.");
}

Boolean_t MoveFileByCopy(const char *Source, const char *Target) {
  if (!Source || !Target)
    return false;
  UniqueHeapString source(DupString(Source));
  UniqueHeapString target(DupString(Target));
  if (!source || !target)
    return false;
  // Both names are trimmed before the comparison, so that it sees the same names OpenFileChecked
  // will open.
  TrimWhiteSpace(source.get());
  TrimWhiteSpace(target.get());
  // Opening Target for writing would empty Source before it is read.
  if (NameTheSameFile(source.get(), target.get()))
    return false;

  FILE *in = nullptr;
  FILE *out = nullptr;
  if (!OpenFileChecked(&in, source.get(), true, false, true, false, false))
    return false;
  // An existing target is replaced without a question, and failures are left to the caller to
  // report.
  if (!OpenFileChecked(&out, target.get(), false, false, true, false, false)) {
    std::fclose(in);
    return false;
  }
  bool copied = CopyStream(in, out);
  std::fclose(in);
  // Closing writes out the last buffered bytes and can fail on a full disk, so its result is
  // checked before the source is removed.
  bool closed = std::fclose(out) == 0;
  if (!copied || !closed)
    return false;
  return RemoveFile(source.get());
}

// Target stays open and belongs to the caller. A failure to open the named file is reported; a
// failure during the copy shows only in the result.
Boolean_t AppendFileToStream(FILE *Target, const char *FileName) {
  if (!Target || !FileName)
    return false;
  UniqueHeapString name(DupString(FileName));
  FILE *in = nullptr;
  if (!OpenFileChecked(&in, name.get(), true, false, true, true, false))
    return false;
  bool copied = CopyStream(in, Target);
  bool closed = std::fclose(in) == 0;
  return copied && closed;
}

// The result 0 stands for an empty file as well as for one that can't be opened or measured; only
// the failed open is also reported.
int64_t GetFileLength(const char *FileName) {
  if (!FileName)
    return 0;
  UniqueHeapString name(DupString(FileName));
  FILE *in = nullptr;
  if (!OpenFileChecked(&in, name.get(), true, false, true, true, false))
    return 0;
  off_t length = -1;
  if (fseeko(in, 0, SEEK_END) == 0)
    length = ftello(in);
  std::fclose(in);
  return length < 0 ? 0 : static_cast<int64_t>(length);
}

void SkipLine(FILE *File) {
  if (!File)
    return;
  // An int keeps EOF distinct from the byte 0xFF. The line end itself is consumed, so the next
  // read starts on the following line.
  int c;
  do
    c = std::getc(File);
  while (c != EOF && c != '\n');
}

// ---- Binary integers -------------------------------------------------------

size_t WriteShort(FILE *File, int16_t Value, Boolean_t NativeOrder) {
  if (!File)
    return 0;
  // Shifting makes the byte order independent of the machine. NativeOrder puts the low byte first:
  // 0x1234 is written as 34 12, and otherwise as 12 34. The result is the number of bytes written,
  // 2 on success.
  uint16_t bits = static_cast<uint16_t>(Value);
  unsigned char bytes[2];
  for (int i = 0; i < 2; ++i) {
    int shift = NativeOrder ? 8 * i : 8 * (1 - i);
    bytes[i] = static_cast<unsigned char>(bits >> shift);
  }
  return std::fwrite(bytes, 1, sizeof bytes, File);
}

size_t WriteLong(FILE *File, int32_t Value, Boolean_t NativeOrder) {
  if (!File)
    return 0;
  uint32_t bits = static_cast<uint32_t>(Value);
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) {
    // For 0x01020304 the shifts 0, 8, 16, 24 give 04 03 02 01, and the shifts 24, 16, 8, 0 give 01
    // 02 03 04.
    int shift = NativeOrder ? 8 * i : 8 * (3 - i);
    bytes[i] = static_cast<unsigned char>(bits >> shift);
  }
  return std::fwrite(bytes, 1, sizeof bytes, File);
}

// Applies the checks of OpenFileChecked to an output that is written through a ReplacementFile.
// Name is left unchanged because a copy is trimmed, and failures are reported here. Declined may
// be null; it is set to true only when the user refuses the overwrite, which lets the caller tell
// a cancelled operation from a failed one.
Boolean_t OpenReplacementChecked(const char *Name, Boolean_t NoOverwriteQuery,
                                 os::ReplacementFile *File, Boolean_t *Declined) {
  if (Declined)
    *Declined = false;
  UniqueHeapString trimmed(DupString(Name ? Name : ""));
  if (trimmed)
    TrimWhiteSpace(trimmed.get());
  std::string name = trimmed ? trimmed.get() : "";
  bool valid = !name.empty();
  for (char c : name)
    valid = valid && IsValidFileNameChar(c);
  if (!valid) {
    ReportError("Invalid filename");
    return false;
  }
  if (WriteTargetIsDirectory(name.c_str())) {
    ReportError("Invalid filename - Attempt to open a directory");
    return false;
  }
  if (!NoOverwriteQuery && WriteTargetExists(name.c_str()) && !ConfirmOverwrite()) {
    if (Declined)
      *Declined = true;
    return false;
  }
  if (File->Open(name, os::ReplacementFile::Naming::AsGiven))
    return true;
  ReportError("Cannot open file for writing.  Bad filename, invalid permissions, or attempt to "
              "write to a directory.");
  return false;
}
