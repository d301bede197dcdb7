/* A small add-on for the loading tests. It writes what happens to it, one
   line per event, to the file named by ZYN_TEST_ADDON_LOG. Built with
   NO_INIT it has no init function. Built with REGISTERS its init function
   registers the add-on's information, a Tools item that records a "ping"
   command, and the callback that carries out its macro commands. */
#include "engine/addon/ZynAddOn.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

#ifdef REGISTERS
/* Commands of the action, data-operation, macro and dialog exports: each
   logs what the exports returned. "dataops" mirrors the current frame's
   zones about X; "names" renames variable 1 and asks for the base path;
   "actions" writes the data set to "exported.dat" in the current folder;
   "nested" tries to run a macro command from inside this one. */
static int RunLockedExportCommand(const char *Command) {
  if (strcmp(Command, "dataops") == 0) {
    LogEvent("mirror", ZynUtilCreateMirrorZones(NULL, 'X'));
  } else if (strcmp(Command, "names") == 0) {
    char *base = ZynUtilGetBasePath(NULL);
    LogEvent("rename", ZynUtilVarRename(1, "  Easting  "));
    LogEvent("base-path-ends-with-slash", base && base[strlen(base) - 1] == '/');
    ZynUtilStringDealloc(&base);
  } else if (strcmp(Command, "actions") == 0) {
    LogEvent("write", ZynUtilWriteDataSet("exported.dat", 1, 1, 1, 1, NULL, NULL, 0, 0, 6));
  } else if (strcmp(Command, "nested") == 0) {
    LogEvent("nested", ZynUtilMacroExecuteCommand("$!REDRAW"));
  } else {
    return 0;
  }
  return 1;
}

static int RunExportCommand(const char *Command) {
  int known;
  ZynUtilLockOn();
  known = RunLockedExportCommand(Command);
  ZynUtilLockOff();
  return known;
}

static ZynBoolean_t RunCommand(char *Command, char **ErrorMessage) {
  (void)ErrorMessage;
  if (RunExportCommand(Command))
    return 1;
  LogEvent(strcmp(Command, "ping") == 0 ? "command-ping" : "command-other", 0);
  return 1;
}

/* Choosing the item does what the command does and records it. The tests
   choose it only while a macro is being recorded, which the recording
   export requires. */
static void ToolsItemChosen(void) {
  ZynUtilLockOn();
  LogEvent("menu-chosen", 0);
  ZynUtilMacroRecordAddOnCommand("TestAddOn", "ping");
  ZynUtilLockOff();
}
#endif

void InitZynAddOn(void) {
  ZynUtilLockOn();
  LogEvent("init-lock-count", ZynUtilLockGetCount());
#ifdef REGISTERS
  ZynUtilAddOnRegisterInfo("TestAddOn", "1.0", "Zynaris tests");
  LogEvent("menu-added", ZynUtilMenuAddOption("Tools", "Test Add-On Ping", 'P', ToolsItemChosen));
  LogEvent("callback-added", ZynUtilMacroAddCommandCallback("TestAddOn", RunCommand));
#endif
  ZynUtilLockOff();
}
#endif
