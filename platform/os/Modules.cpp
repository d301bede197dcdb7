// Shared modules: dlopen of an explicit path only. A bare name would make
// the loader search its own list of folders, so it is refused; callers build
// the path by their own rules first.
//
// The loader maps a module's segments straight from the file and trusts its
// headers: a module cut short (a copy that stopped half way) maps pages past
// the end of the file, and the first touch of them kills the process with
// SIGBUS inside dlopen. So the file's headers are read and checked first: a
// module of this process's class, byte order and machine whose program
// headers, segments and section header table all lie within the file.
#include "platform/os/Os.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace os {

namespace {

// Reads exactly Size bytes at Offset; FALSE when the file is shorter.
bool ReadAt(int Fd, void *Buffer, size_t Size, uint64_t Offset) {
  auto *out = static_cast<char *>(Buffer);
  while (Size > 0) {
    const ssize_t n = pread(Fd, out, Size, off_t(Offset));
    if (n <= 0)
      return false;
    out += n;
    Size -= size_t(n);
    Offset += uint64_t(n);
  }
  return true;
}

// TRUE when Count entries of EntrySize bytes from Offset end within Size.
bool TableWithin(uint64_t Offset, uint64_t Count, uint64_t EntrySize, uint64_t Size) {
  return Offset <= Size && (EntrySize == 0 || Count <= (Size - Offset) / EntrySize);
}

// The machine this process runs on, from the ELF header of this library as
// it is mapped; EM_NONE when that cannot be told (the loader still checks).
uint16_t OwnMachine() {
  static const uint16_t machine = [] {
    static const int anchor = 0;
    Dl_info info{};
    if (!dladdr(&anchor, &info) || !info.dli_fbase)
      return uint16_t(EM_NONE);
    const auto *header = static_cast<const ElfW(Ehdr) *>(info.dli_fbase);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0)
      return uint16_t(EM_NONE);
    return uint16_t(header->e_machine);
  }();
  return machine;
}

constexpr unsigned char OwnClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char OwnByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Why the module file at Path must not be handed to the loader; "" when it
// may be. A file that cannot be opened is left to the loader, which says why.
std::string ModuleFileFault(const std::string &Path) {
  const int fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return "";
  struct FdCloser {
    int Fd;
    ~FdCloser() { close(Fd); }
  } closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return "";
  const uint64_t size = uint64_t(st.st_size);

  ElfW(Ehdr) header{};
  if (!ReadAt(fd, &header, sizeof header, 0))
    return "the file is too short for a module";
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return "the file is not a module";
  if (header.e_ident[EI_CLASS] != OwnClass || header.e_ident[EI_DATA] != OwnByteOrder ||
      header.e_ident[EI_VERSION] != EV_CURRENT)
    return "the module is not built for this system";
  if (header.e_type != ET_DYN)
    return "the file is not a shared module";
  if (OwnMachine() != EM_NONE && header.e_machine != OwnMachine())
    return "the module is built for another machine";

  const char *const damaged = "the file is cut short or damaged: ";
  if (header.e_phnum == 0 || header.e_phentsize != sizeof(ElfW(Phdr)))
    return std::string(damaged) + "its program headers are missing";
  if (!TableWithin(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), size))
    return std::string(damaged) + "its program headers lie past its end";
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff))
    return std::string(damaged) + "its program headers lie past its end";
  for (const ElfW(Phdr) & segment : segments)
    if (!TableWithin(segment.p_offset, segment.p_filesz, 1, size))
      return std::string(damaged) + "a segment lies past its end";

  if (header.e_shoff != 0) {
    if (header.e_shentsize != sizeof(ElfW(Shdr)))
      return std::string(damaged) + "its section headers are malformed";
    uint64_t sections = header.e_shnum;
    // More sections than the header can count: the first entry holds the count.
    if (sections == 0) {
      ElfW(Shdr) first{};
      if (!ReadAt(fd, &first, sizeof first, header.e_shoff))
        return std::string(damaged) + "its section headers lie past its end";
      sections = first.sh_size;
    }
    if (!TableWithin(header.e_shoff, sections, sizeof(ElfW(Shdr)), size))
      return std::string(damaged) + "its section headers lie past its end";
  }
  return "";
}

// The loader's text without the path it begins with: callers name the
// module they asked for themselves.
std::string LoaderReason(const std::string &Path) {
  const char *reason = dlerror();
  std::string text = reason ? reason : "unknown error";
  const std::string prefix = Path + ": ";
  if (text.compare(0, prefix.size(), prefix) == 0)
    text.erase(0, prefix.size());
  return text;
}

} // namespace

void *LoadModule(const std::string &Path, std::string *Error) {
  if (Path.find('/') == std::string::npos || Path.find('\0') != std::string::npos) {
    if (Error)
      *Error = "a module is loaded only from a path";
    return nullptr;
  }
  if (std::string fault = ModuleFileFault(Path); !fault.empty()) {
    if (Error)
      *Error = std::move(fault);
    return nullptr;
  }
  void *Module = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Module && Error)
    *Error = LoaderReason(Path);
  return Module;
}

void *ModuleSymbol(void *Module, const char *Name) {
  if (!Module || !Name)
    return nullptr;
  return dlsym(Module, Name);
}

void FreeModule(void *Module) {
  if (Module)
    dlclose(Module);
}

std::optional<std::string> ModuleFileName(const void *Address) {
  Dl_info info{};
  if (!dladdr(Address, &info) || !info.dli_fname || !*info.dli_fname)
    return std::nullopt;
  std::string path = info.dli_fname;
  // The main program is named as it was started, maybe relative to a
  // directory that has since changed; the system knows its whole path.
  if (path[0] != '/') {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
      return std::nullopt;
    path.assign(exe, size_t(n));
  }
  return path;
}

std::optional<std::string> ModuleDirectory(const void *Address) {
  std::optional<std::string> file = ModuleFileName(Address);
  if (!file)
    return std::nullopt;
  std::string path = *file;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return std::nullopt;
  path.resize(slash == 0 ? 1 : slash);
  return path;
}

} // namespace os
