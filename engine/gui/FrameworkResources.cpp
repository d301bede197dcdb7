// The engine's resource module (see FrameworkResources.h).
#include "engine/gui/FrameworkResources.h"

#include "engine/gui/MainMenuResource.h"

win::HINSTANCE EngineResourceModule() {
  win::HINSTANCE module = win::GetModuleHandle(EngineModuleName);
  return module ? module : RegisterEngineResources();
}
