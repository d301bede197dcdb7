/* A small add-on for the loading tests. It writes what happens to it, one
   line per event, to the file named by ZYN_TEST_ADDON_LOG. Built with
   NO_INIT it has no init function. */
#include "engine/addon/ZynAddOn.h"

#include <stdio.h>
#include <stdlib.h>

static void LogEvent(const char *Event, int32_t Value) {
  const char *name = getenv("ZYN_TEST_ADDON_LOG");
  FILE *log = name ? fopen(name, "a") : NULL;
  if (!log)
    return;
  fprintf(log, "%s %d\n", Event, (int)Value);
  fclose(log);
}

ZYN_ADDON_EXPORT void AddOnInitInstance(void);
ZYN_ADDON_EXPORT void AddOnExitInstance(void);

void AddOnInitInstance(void) {
  LogEvent("start", 0);
}

void AddOnExitInstance(void) {
  LogEvent("exit", 0);
}

#ifndef NO_INIT
ZYN_ADDON_EXPORT void InitZynAddOn(void);

void InitZynAddOn(void) {
  ZynUtilLockOn();
  LogEvent("init-lock-count", ZynUtilLockGetCount());
  ZynUtilLockOff();
}
#endif
