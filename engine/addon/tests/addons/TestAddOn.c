/* A small add-on for the loading tests. It writes what happens to it, one
   line per event, to the file named by ZYN_TEST_ADDON_LOG. Built with
   NO_INIT it has no init function. Built with REGISTERS its init function
   registers the add-on's information, a Tools item that records a "ping"
   command, and the callback that carries out its macro commands (one of
   which, "hang", never returns). With ZYN_TEST_QUIT_AT_INIT set, its init
   function asks the engine to quit. */
#include "engine/addonapi/ZynAddOn.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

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
/* Texts and geometries: "annotate" makes a FRAME text in a filled box, a
   GRID rectangle and a 0 to 90 degree arc with arrowheads in the current
   frame, sets their colours, and logs what the getters then read back. */
static void LogValue(const char *Name, double Value) {
  const char *name = getenv("ZYN_TEST_ADDON_LOG");
  FILE *log = name ? fopen(name, "a") : NULL;
  if (!log)
    return;
  fprintf(log, "%s %g\n", Name, Value);
  fclose(log);
}

static void Annotate(void) {
  int32_t text = ZynUtilTextCreate(1, 20.0, 80.0, 1, 5.0, "Hello");
  int32_t rectangle = ZynUtilGeomRectangleCreate(0, 1.0, 1.0, 2.0, 0.5);
  int32_t arc = ZynUtilGeomArcCreate(0, 0.0, 0.0, 1.0, 0.0, 90.0);
  char *string = NULL;
  double width = 0.0, height = 0.0, x = 0.0, y = 0.0;
  if (!text || !rectangle || !arc) {
    LogEvent("annotate-failed", 0);
    return;
  }
  ZynUtilTextBoxSetType(text, 1);
  ZynUtilTextBoxSetFillColor(text, 3);
  ZynUtilTextSetColor(text, 1);
  ZynUtilGeomSetColor(rectangle, 2);
  ZynUtilGeomSetColor(arc, 4);
  ZynUtilGeomArrowheadSetAttach(arc, 3);
  ZynUtilTextGetString(text, &string);
  LogEvent(string && strcmp(string, "Hello") == 0 ? "text-string-ok" : "text-string-bad", 0);
  ZynUtilStringDealloc(&string);
  LogValue("text-box", ZynUtilTextBoxGetType(text));
  LogValue("text-box-fill", ZynUtilTextBoxGetFillColor(text));
  LogValue("text-height", ZynUtilTextGetHeight(text));
  ZynUtilGeomRectangleGetSize(rectangle, &width, &height);
  LogValue("rectangle-width", width);
  LogValue("rectangle-height", height);
  LogValue("arc-points", ZynUtilGeomPolyGetPointCount(arc));
  ZynUtilGeom2DPolylineGetPoint(arc, 92, &x, &y);
  LogValue("arc-end-y", y);
  LogValue("arc-arrowheads", ZynUtilGeomArrowheadGetAttach(arc));
  LogValue("next-geometry-is-arc", ZynUtilGeomGetNext(rectangle) == arc);
}

/* Commands of the action, data-operation, macro and dialog exports: each
   logs what the exports returned. "dataops" mirrors the current frame's
   zones about X; "zones" makes a rectangular and a circular zone, a copy of
   zone 1 and the mirror images of them all about Y; "names" renames variable 1 and asks for the
   base path; "actions" writes the data set to "exported.dat" in the current folder; "nested" tries
   to run a macro command from inside this one; "quit" asks the engine to quit. */
/* Commands of the data-set construction and query exports: "build" makes a
   data set (X, Y, P) with one 4 x 3 ordered zone filled value by value
   through its arrays' handles; "alter" adds Q = 2P and writes the data set
   to "built.dat" in the current folder; "check" logs whether Q is 2P at
   every point of the current data set's first zone. */
static void BuildDataSet(void) {
  StringList_pa names = ZynUtilStringListAlloc();
  FieldData_pa values[3];
  int32_t v, i, j;
  ZynUtilStringListAppendString(names, "X");
  ZynUtilStringListAppendString(names, "Y");
  ZynUtilStringListAppendString(names, "P");
  LogEvent("create", ZynUtilDataSetCreate("Built by an add-on", names, 1));
  ZynUtilStringListDealloc(&names);
  LogEvent("zone", ZynUtilDataSetAddZone("grid", 4, 3, 1, 0, NULL));
  for (v = 0; v < 3; ++v)
    values[v] = ZynUtilDataValueGetRef(1, v + 1);
  for (j = 0; j < 3; ++j)
    for (i = 0; i < 4; ++i) {
      ZynUtilDataValueSetByRef(values[0], j * 4 + i + 1, i);
      ZynUtilDataValueSetByRef(values[1], j * 4 + i + 1, j);
      ZynUtilDataValueSetByRef(values[2], j * 4 + i + 1, 1.5 * i + 10 * j);
    }
}

static void AlterAndWrite(void) {
  LogEvent("alter", ZynUtilDataAlter("{Q} = {P}*2", NULL, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1));
  LogEvent("written", ZynUtilWriteDataSet("built.dat", 1, 1, 1, 1, NULL, NULL, 0, 0, 6));
}

static void CheckDoubled(void) {
  int32_t p = ZynUtilVarGetNumByName("P");
  int32_t q = ZynUtilVarGetNumByName("Q");
  int32_t iMax = 0, jMax = 0, kMax = 0, n, doubled = p != 0 && q != 0;
  ZynUtilZoneGetInfo(1, &iMax, &jMax, &kMax, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                     NULL);
  for (n = 1; doubled && n <= iMax * jMax * kMax; ++n)
    doubled = ZynUtilDataValueGetByZoneVar(1, q, n) == 2 * ZynUtilDataValueGetByZoneVar(1, p, n);
  LogEvent("points", iMax * jMax * kMax);
  LogEvent("q-is-2p", doubled);
}

/* "converters" registers two data-set converters that fail: "Junk Writer"
   says it converted but writes a text file, "Silent Refuser" gives up
   without a message. */
static ZynBoolean_t WriteJunk(char *DataFName, char *TempFName, char **MessageString) {
  FILE *out = fopen(TempFName, "w");
  (void)DataFName, (void)MessageString;
  if (out) {
    fputs("This is no binary data file.\n", out);
    fclose(out);
  }
  return 1;
}

static ZynBoolean_t RefuseSilently(char *DataFName, char *TempFName, char **MessageString) {
  (void)DataFName, (void)TempFName, (void)MessageString;
  return 0;
}

/* "watch" logs every state change from then on. */
static void LogStateChange(int32_t StateChange, ArbParam_t CallData) {
  (void)CallData;
  LogEvent("state-change", StateChange);
}

/* A string list that has been freed: no longer a list. */
static StringList_pa FreedStringList(void) {
  StringList_pa list = ZynUtilStringListAlloc();
  StringList_pa freed = list;
  ZynUtilStringListDealloc(&list);
  return freed;
}

/* "readnull", "readbadnames" and "openbadlist" hand the reading and layout
   exports a list that is none; each ends the run with the engine's
   report. */
static int RunBadListCommand(const char *Command) {
  StringList_pa files;
  if (strcmp(Command, "readnull") == 0) {
    ZynUtilReadDataSet(0, 1, NULL, "ZYNARIS", 2, 1, 1, 1, 1, 0, NULL, 0, NULL, NULL, 1, 1, 1);
  } else if (strcmp(Command, "readbadnames") == 0) {
    files = ZynUtilStringListAlloc();
    ZynUtilStringListAppendString(files, "missing.plt");
    ZynUtilReadDataSet(0, 1, files, "ZYNARIS", 2, 1, 1, 1, 1, 0, NULL, 0, NULL, FreedStringList(),
                       1, 1, 1);
  } else if (strcmp(Command, "openbadlist") == 0) {
    ZynUtilOpenLayout("missing.lay", FreedStringList(), 0);
  } else {
    return 0;
  }
  LogEvent("bad-list-accepted", 0);
  return 1;
}

/* "ask" opens every kind of box the dialog exports open and logs each
   answer (and whether the defaults it passed came back unchanged);
   "failcheck" fails an argument check, which ends the run after the report
   and the offer to save crash.lay. */
static void AskEveryBox(void) {
  static const char *const boxes[] = {"box-error", "box-warning", "box-information",
                                      "box-okcancel", "box-yesno"};
  int32_t type, min = 2, max = 5, skip = 1;
  int16_t v1 = 1, v2 = 2, v3 = 0;
  char *text = NULL, *name = NULL;
  StringList_pa names = NULL;
  for (type = 0; type < 5; ++type)
    LogEvent(boxes[type], ZynUtilDialogMessageBox("Overwrite the results?", type));
  LogEvent("range", ZynUtilDialogGetIndexRange(10, &min, &max, &skip));
  LogEvent("range-kept", min == 2 && max == 5 && skip == 1);
  LogEvent("variables-1", ZynUtilDialogGetVariables("Pick", "A", NULL, NULL, &v1, NULL, NULL));
  LogEvent("variables-2", ZynUtilDialogGetVariables("Pick", "A", "B", NULL, &v1, &v2, NULL));
  LogEvent("variables-3", ZynUtilDialogGetVariables("Pick", "A", "B", "C", &v1, &v2, &v3));
  LogEvent("variables-kept", v1 == 1 && v2 == 2 && v3 == 0);
  LogEvent("text", ZynUtilDialogGetSimpleText("Name?", "plume", &text));
  LogEvent("text-kept", text != NULL && strcmp(text, "plume") == 0);
  if (text)
    ZynUtilStringDealloc(&text);
  LogEvent("file-read", ZynUtilDialogGetFileName(0, &name, "Data", "a.dat", "*.dat"));
  if (name)
    ZynUtilStringDealloc(&name);
  LogEvent("file-write", ZynUtilDialogGetFileName(3, &name, "Data", "a.dat", "*.dat"));
  if (name)
    ZynUtilStringDealloc(&name);
  LogEvent("files-multi", ZynUtilDialogGetFileNames(1, &names, "Data", NULL, "*.dat"));
  if (names)
    ZynUtilStringListDealloc(&names);
  LogEvent("files-allow-multi", ZynUtilDialogGetFileNames(2, &names, "Data", NULL, "*.dat"));
  if (names)
    ZynUtilStringListDealloc(&names);
  ZynUtilDialogErrMsg("The add-on's error");
  LogEvent("errmsg-returned", 1);
}

static int RunLockedExportCommand(const char *Command) {
  if (RunBadListCommand(Command))
    return 1;
  if (strcmp(Command, "watch") == 0) {
    LogEvent("watching", ZynUtilStateChangeAddCallback(LogStateChange));
  } else if (strcmp(Command, "converters") == 0) {
    LogEvent("junk-writer", ZynUtilImportAddConverter(WriteJunk, "Junk Writer", "txt"));
    LogEvent("silent-refuser", ZynUtilImportAddConverter(RefuseSilently, "Silent Refuser", NULL));
  } else if (strcmp(Command, "build") == 0) {
    BuildDataSet();
  } else if (strcmp(Command, "alter") == 0) {
    AlterAndWrite();
  } else if (strcmp(Command, "check") == 0) {
    CheckDoubled();
  } else if (strcmp(Command, "dataops") == 0) {
    LogEvent("mirror", ZynUtilCreateMirrorZones(NULL, 'X'));
  } else if (strcmp(Command, "zones") == 0) {
    LogEvent("rectangle", ZynUtilCreateRectangularZone(3, 2, 1, 0, 0, 0, 1, 1, 0, 255));
    LogEvent("circle", ZynUtilCreateCircularZone(3, 4, 1, 0, 0, 1, 0, 0, 255));
    LogEvent("copy", ZynUtilZoneCopy(1, 1, 0, 1, 1, 0, 1, 1, 0, 1));
    LogEvent("mirror", ZynUtilCreateMirrorZones(NULL, 'Y'));
  } else if (strcmp(Command, "names") == 0) {
    char *base = ZynUtilGetBasePath(NULL);
    LogEvent("rename", ZynUtilVarRename(1, "  Easting  "));
    LogEvent("base-path-ends-with-slash", base && base[strlen(base) - 1] == '/');
    ZynUtilStringDealloc(&base);
  } else if (strcmp(Command, "actions") == 0) {
    LogEvent("write", ZynUtilWriteDataSet("exported.dat", 1, 1, 1, 1, NULL, NULL, 0, 0, 6));
  } else if (strcmp(Command, "setvalue") == 0) {
    LogEvent("setvalue", ZynUtilDataValueSetByZoneVar(1, 2, 3, 9.5));
  } else if (strcmp(Command, "quit") == 0) {
    LogEvent("quit", ZynUtilQuit());
  } else if (strcmp(Command, "ask") == 0) {
    AskEveryBox();
  } else if (strcmp(Command, "failcheck") == 0) {
    ZynUtilDialogMessageBox("No such box", 9);
    LogEvent("failcheck-returned", 1);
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

/* Queries and styles: "plan" makes a boxed FRAME text, a GRID rectangle over
   the lower left of the axes and a FRAME arc with arrowheads, shows zone 1's
   mesh in purple and names the frame; "report" logs what it finds in the current
   frame, and asks the style setters whether the mesh and the name are
   already as "plan" left them (a repeat of the same value is a duplicate). */
static void LogText(const char *Name, const char *Text) {
  const char *name = getenv("ZYN_TEST_ADDON_LOG");
  FILE *log = name ? fopen(name, "a") : NULL;
  if (!log)
    return;
  fprintf(log, "%s %s\n", Name, Text ? Text : "(none)");
  fclose(log);
}

/* Sets one mesh attribute of zone 1; the setter's code. */
static int32_t SetZoneOneMesh(const char *Attribute, ArbParam_t Value) {
  Set_pa zones = ZynUtilSetAlloc(1);
  int32_t code;
  ZynUtilSetAddMember(zones, 1, 1);
  code = ZynUtilZoneSetMesh(Attribute, zones, 0.0, Value);
  ZynUtilSetDealloc(&zones);
  return code;
}

static void Plan(void) {
  double xMin = 0.0, xMax = 1.0, yMin = 0.0, yMax = 1.0;
  int32_t text = ZynUtilTextCreate(1, 30.0, 85.0, 1, 6.0, "Heads");
  int32_t rectangle, arc;
  ZynUtilAxisGetRange('X', 1, &xMin, &xMax);
  ZynUtilAxisGetRange('Y', 1, &yMin, &yMax);
  rectangle = ZynUtilGeomRectangleCreate(0, xMin + 0.1 * (xMax - xMin), yMin + 0.1 * (yMax - yMin),
                                         0.3 * (xMax - xMin), 0.2 * (yMax - yMin));
  arc = ZynUtilGeomArcCreate(1, 50.0, 50.0, 30.0, 0.0, 90.0);
  if (!text || !rectangle || !arc) {
    LogEvent("plan-failed", 0);
    return;
  }
  ZynUtilTextBoxSetType(text, 1);
  ZynUtilTextBoxSetFillColor(text, 3);
  ZynUtilTextSetColor(text, 7);
  ZynUtilGeomSetColor(rectangle, 2);
  ZynUtilGeomSetColor(arc, 4);
  ZynUtilGeomArrowheadSetAttach(arc, 3);
  LogEvent("mesh-layer", ZynUtilFieldSetLayer("SHOWMESH", 1));
  LogEvent("mesh-set", SetZoneOneMesh("SHOW", 1));
  LogEvent("mesh-color-set", SetZoneOneMesh("COLOR", 6));
  LogEvent("name-set", ZynUtilFrameSetName("AddOnPlan"));
}

static void ReportTexts(void) {
  int32_t tid;
  for (tid = ZynUtilTextGetBase(); tid != 0; tid = ZynUtilTextGetNext(tid)) {
    char *string = NULL;
    ZynUtilTextGetString(tid, &string);
    LogText("text", string);
    ZynUtilStringDealloc(&string);
    LogEvent("text-coordsys", ZynUtilTextGetPositionCoordSys(tid));
    LogEvent("text-box", ZynUtilTextBoxGetType(tid));
    LogEvent("text-box-fill", ZynUtilTextBoxGetFillColor(tid));
    LogEvent("text-color", ZynUtilTextGetColor(tid));
  }
}

static void ReportGeoms(void) {
  int32_t gid;
  for (gid = ZynUtilGeomGetBase(); gid != 0; gid = ZynUtilGeomGetNext(gid)) {
    const int32_t type = ZynUtilGeomGetType(gid);
    LogEvent("geom", type);
    LogEvent("geom-coordsys", ZynUtilGeomGetPositionCoordSys(gid));
    LogEvent("geom-color", ZynUtilGeomGetColor(gid));
    if (type == 0) {
      LogEvent("geom-points", ZynUtilGeomPolyGetPointCount(gid));
      LogEvent("geom-arrowheads", ZynUtilGeomArrowheadGetAttach(gid));
    }
  }
}

static void Report(void) {
  ReportTexts();
  ReportGeoms();
  LogEvent("mesh-already-purple", SetZoneOneMesh("COLOR", 6) == 1);
  LogEvent("mesh-already-shown", SetZoneOneMesh("SHOW", 1) == 1);
  LogEvent("name-already-set", ZynUtilFrameSetName("AddOnPlan") == 1);
}

static ZynBoolean_t RunCommand(char *Command, char **ErrorMessage) {
  (void)ErrorMessage;
  if (strcmp(Command, "annotate") == 0) {
    ZynUtilLockOn();
    Annotate();
    ZynUtilLockOff();
    return 1;
  }
  if (RunExportCommand(Command))
    return 1;
  if (strcmp(Command, "plan") == 0 || strcmp(Command, "report") == 0) {
    ZynUtilLockOn();
    if (Command[0] == 'p')
      Plan();
    else
      Report();
    ZynUtilLockOff();
    return 1;
  }
  if (strcmp(Command, "hang") == 0) {
    /* An add-on that never comes back: the test kills the process. */
    LogEvent("hanging", 0);
    for (;;)
      pause();
  }
  LogEvent(strcmp(Command, "ping") == 0 ? "command-ping" : "command-other", 0);
  return 1;
}

/* With ZYN_TEST_DROP_BANNER set, the init takes the opening banner down
   twice. After the first call the banner has had its 3 seconds: the call
   returned 3 seconds or more after the moment ZYN_TEST_STARTED_MS names
   (the monotonic clock's milliseconds before the program was started,
   so before the banner showed), whatever the start took on a busy
   machine; without that variable, whether the call waited half a second
   or more. The second call finds nothing to drop: it does not wait. */
static int64_t MonotonicMilliseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void DropBannerTwice(void) {
  int call;
  if (!getenv("ZYN_TEST_DROP_BANNER"))
    return;
  const char *started = getenv("ZYN_TEST_STARTED_MS");
  for (call = 1; call <= 2; ++call) {
    const int64_t before = MonotonicMilliseconds();
    ZynUtilDropOpeningBanner();
    const int64_t after = MonotonicMilliseconds();
    if (call == 1 && started)
      LogEvent("banner-waited", after - strtoll(started, NULL, 10) >= 3000);
    else
      LogEvent(call == 1 ? "banner-waited" : "banner-waited-again", after - before >= 500);
  }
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
  if (getenv("ZYN_TEST_QUIT_AT_INIT"))
    LogEvent("init-quit", ZynUtilQuit());
  DropBannerTwice();
#endif
  ZynUtilLockOff();
}
#endif
