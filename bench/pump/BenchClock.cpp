// An add-on that times the commands of a macro from inside the engine, in
// batch mode and in a window alike: "start LABEL" notes the wall and CPU
// time, "stop LABEL" prints the line bench/support/compare reads,
//
//   time LABEL <wall seconds> <cpu seconds>
//
// on standard output, so that the start of the engine (the opening banner
// of a window run) stays out of the figures. Loaded by its path with
// $!LOADADDON; its id is "Bench Clock".
#include "bench/support/BenchTiming.h"
#include "engine/addonapi/ZynAddOn.h"

#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, bench::Stopwatch> &Started() {
  static std::map<std::string, bench::Stopwatch> Watches;
  return Watches;
}

ZynBoolean_t RunCommand(char *Command, char **) {
  const std::string text = Command ? Command : "";
  const size_t blank = text.find(' ');
  if (blank == std::string::npos)
    return 0;
  const std::string verb = text.substr(0, blank), label = text.substr(blank + 1);
  if (verb == "start") {
    Started().insert_or_assign(label, bench::Stopwatch());
    return 1;
  }
  const auto found = Started().find(label);
  if (verb != "stop" || found == Started().end())
    return 0;
  bench::Report(label, found->second.Elapsed());
  Started().erase(found);
  return 1;
}

} // namespace

ZYN_ADDON_EXPORT void InitZynAddOn(void);

void InitZynAddOn(void) {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("Bench Clock", "1.0", "Zynaris benchmarks");
  ZynUtilMacroAddCommandCallback("Bench Clock", RunCommand);
  ZynUtilLockOff();
}
