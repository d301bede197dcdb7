// The demo of the engine's file layer on the example project: the road every
// data and macro file of the engine takes, from a name written on another
// system to the file on disk, and back to the names the engine writes into
// its macros. Run by `make demo` (tools/demo) with the example project's
// folder as its argument.
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/base/Processes.h"
#include "engine/settings/StyleCore.h"
#include "examples/demo/DemoProject.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads at most 255 characters, so a longer line comes back cut. At end of file or on a read error
// the result is an empty string, the same as for a blank line. The loop strips both characters of
// a "\r\n" ending, so "ZONE\r\n" gives "ZONE".
std::string FirstLine(FILE *file) {
  char line[256] = "";
  if (!std::fgets(line, sizeof line, file))
    return "";
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

// A relative folder such as "TEMP" is looked up in the current directory, so this works only after
// EnterProjectCopy has moved into the copy.
void ListFolder(const char *folder) {
  for (const std::string &name : os::ListDirectory(folder))
    std::printf("     %s/%s\n", folder, name.c_str());
}

bool ShowLookup() {
  char name[] = "TEMP\\bdy.dat";
  FILE *file = nullptr;
  std::printf("   asked for:  %s\n", name);
  std::printf("   found:      %s\n", os::ResolveFileName(name).c_str());
  if (!OpenFileChecked(&file, name, true, false, true, true, true))
    return false;
  std::printf("   first line: %s\n", FirstLine(file).c_str());
  // A failed close fails the step too, even though the line was already printed.
  return CloseFileChecked(&file);
}

bool ShowMacroHeader() {
  char name[] = "TEMP/flow-lin.mcr";
  FILE *file = nullptr;
  if (!OpenFileChecked(&file, name, true, false, true, true, true))
    return false;
  bool isMacro = IsMacroFile(file);
  CloseFileChecked(&file);
  std::printf("   %s: %s (header version %d)\n", name,
              isMacro ? "a macro file" : "not a macro file", MacroFileVersion);
  return isMacro;
}

bool ShowWriteIntoExistingName() {
  // A macro command writes without asking, as the engine does while one runs.
  char name[] = "fl_out\\head.dat";
  FILE *file = nullptr;
  // The third argument is false here and true in the steps that read: this call opens the file for
  // writing.
  if (!OpenFileChecked(&file, name, false, false, true, true, true))
    return false;
  std::fprintf(file, " VARIABLES = \"X\", \"Y\"\n ZONE I=1, J=1\n 0 0\n");
  if (!CloseFileChecked(&file))
    return false;
  std::printf("   wrote %s; the folder now holds:\n", name);
  ListFolder("FL_OUT");
  return true;
}

// Takes ownership of name and frees it, so a caller must pass a malloc'd string or null and not
// use the pointer afterwards.
void ShowName(const char *label, char *name) {
  std::printf("   %-44s %s\n", label, name ? name : "(none)");
  std::free(name);
}

bool ShowPaths() {
  std::string head = std::string(StartDirectory) + "/FL_OUT/HEAD.DAT";
  char *result = nullptr;
  if (!MakeRelativePath(head.c_str(), StartDirectory, "|MFBD|", false, &result, "demo.lay"))
    return false;
  ShowName("HEAD.DAT as a macro names it:", result);
  std::string temp = std::string(StartDirectory) + "/TEMP";
  if (!MakeRelativePath(head.c_str(), temp.c_str(), "|MFBD|", true, &result, "demo.lay"))
    return false;
  ShowName("HEAD.DAT relative to TEMP:", result);
  ShowName("..\\..\\x.dat against C:\\a\\b\\c:", MakeAbsolutePath("..\\..\\x.dat", "C:\\a\\b\\c"));
  ShowName("../x.dat against /a/b/c:", MakeAbsolutePath("../x.dat", "/a/b/c"));
  ShowName("directory of TEMP\\BDY.DAT:", GetDirectoryOfFile("TEMP\\BDY.DAT"));
  return true;
}

bool ShowSystemCommand() {
  // Needs the write of step 4 to have gone into HEAD.DAT: the second test fails if a separate
  // head.dat was created. It would also fail on a file system that ignores case, where both names
  // reach the same file.
  const char *command = "test -f FL_OUT/HEAD.DAT && test ! -e FL_OUT/head.dat";
  bool ok = RunSystemCommand(command, true);
  std::printf("   $ %s\n   -> %s\n", command, ok ? "exit status 0" : "failed");
  return ok;
}

} // namespace

int main(int argc, char **argv) {
  std::string work;
  // A nonzero status, 2 for a wrong command line or 1 for a failed copy, becomes the exit status
  // before any step runs.
  if (int status = demo::EnterProjectCopy(argc, argv, "zyndemo", &work))
    return status;

  demo::Step(1, "The example project, copied to a fresh folder:");
  std::printf("   %s\n", work.c_str());
  ListFolder("FL_OUT");
  ListFolder("TEMP");
  demo::Step(2, "A name written the Windows way, in another case, finds its file:");
  bool ok = ShowLookup();
  demo::Step(3, "The header line of the example macro:");
  // The call stands before "&& ok" so that the step runs even after an earlier one failed; the
  // other way round, short-circuiting would skip it.
  ok = ShowMacroHeader() && ok;
  demo::Step(4, "Writing a name that matches an existing file writes that file:");
  ok = ShowWriteIntoExistingName() && ok;
  demo::Step(5, "Names the engine writes into macros, and names read from files:");
  ok = ShowPaths() && ok;
  demo::Step(6, "A user's system command:");
  ok = ShowSystemCommand() && ok;

  // Removes the current directory itself, so nothing after this may use a relative file name.
  fs::remove_all(work);
  std::printf("\n%s\n", ok ? "Demo finished." : "Demo FAILED.");
  return ok ? 0 : 1;
}
