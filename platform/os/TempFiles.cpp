// Temporary files, always created exclusively by mkstemp from a template:
// a name is never chosen first and opened later, so no other process can
// plant a file or link under it in between. Each is removed when the
// process is ended by a terminating signal while it exists (RemoveFile
// forgets it), as a replacement file's temporary file is.
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace os {
namespace {

constexpr std::string_view UniqueSuffix = "XXXXXX";

// A usable template: the C string mkstemp sees is the whole of it, and it
// ends in the six characters mkstemp replaces.
bool IsTemplate(const std::string &Template) {
  return Template.find('\0') == std::string::npos && Template.size() >= UniqueSuffix.size() &&
         std::string_view(Template).substr(Template.size() - UniqueSuffix.size()) == UniqueSuffix;
}

} // namespace

std::optional<std::string> CreateTempFile(const std::string &Directory, const std::string &Prefix) {
  std::string Path = Directory;
  if (!Path.empty() && Path.back() != '/')
    Path += '/';
  Path += Prefix;
  Path += UniqueSuffix;
  if (!IsTemplate(Path))
    return std::nullopt;
  const TerminatingSignalsHeld Held;
  int Fd = mkstemp(Path.data());
  if (Fd < 0)
    return std::nullopt;
  close(Fd);
  RemoveOnSignal(Path);
  return Path;
}

FILE *CreateTempStream(const std::string &Template, const char *Mode, std::string *Path) {
  if (!IsTemplate(Template)) {
    errno = EINVAL;
    return nullptr;
  }
  std::string Name = Template;
  const TerminatingSignalsHeld Held;
  int Fd = mkstemp(Name.data());
  if (Fd < 0)
    return nullptr;
  FILE *Stream = fdopen(Fd, Mode);
  if (!Stream) {
    int Error = errno;
    close(Fd);
    unlink(Name.c_str());
    errno = Error;
    return nullptr;
  }
  RemoveOnSignal(Name);
  if (Path)
    *Path = std::move(Name);
  return Stream;
}

} // namespace os
