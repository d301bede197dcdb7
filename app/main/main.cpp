// The pluvex executable: chooses the display (or the headless display when
// PLATFORM_DISPLAY=headless), registers the program's resources and runs
// the application object.
#include "app/shell/frame/PluvexApp.h"

#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "platform/win/Win.h"

#include <string>
#include <vector>

int main(int argc, char **argv) {
  os::FailWritesPastFileSizeLimit();
  if (!win::StartInteractive("pluvex"))
    return 1;
  RegisterAllPluvexResources();
  const std::string ExeDirectory = os::ExecutableDirectory().value_or(".");
  CPluvexApp App(std::vector<std::string>(argv, argv + argc), ExeDirectory);
  return App.Run();
}
