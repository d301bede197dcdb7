// A tiny shared module that the LoadModule tests open and look into.
extern "C" __attribute__((visibility("default"))) int PlatformTestModuleAnswer() {
  return 42;
}
