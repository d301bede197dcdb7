/* An add-on for the tests that take roads only an add-on has. Loaded at the
   engine's start (-loadaddon), before any macro runs, it carries out the
   script viewprobe.txt of the current folder one line at a time and goes on
   after a line the engine refuses, so that a single run tries many changes
   that are refused (a refused $! command would end a macro file there). A
   line is a label and a road:
     "<label> macro <text>"               the macro command <text>
     "<label> value <zone> <var> <point> <value>"
                                          ZynUtilDataValueSetByZoneVar (the
                                          value may be nan or inf)
     "<label> translate <x> <y>"          ZynUtilViewTranslate
     "<label> zoom <x1> <y1> <x2> <y2>"   ZynUtilViewZoom
     "<label> scale <magnification>"      ZynUtilViewScale
     "<label> last" / "paste" / "center"  ZynUtilViewLast, ZynUtilViewPaste,
                                          ZynUtilViewCenter
     "<label> fit" / "datafit"            ZynUtilViewFit, ZynUtilViewDataFit
     "<label> axisfit <letter> <number>"  ZynUtilViewAxisFit
     "<label> pickshift <x> <y> <style>"  ZynUtilPickShift
     "<label> pickmagnify <factor>"       ZynUtilPickMagnify
     "<label> framenew <x> <y> <w> <h>"   ZynUtilFrameCreateNew with the size
     "<label> workzoom <x1> <y1> <x2> <y2>"
                                          ZynUtilWorkViewZoom
     "<label> rotate <axis> <degrees>"    ZynUtilViewRotate (axis 0 to 8)
     "<label> pickframesinrect <x1> <y1> <x2> <y2>"
                                          ZynUtilPickAddAllInRect of frames
   The data roads:
     "<label> macrofile <text>"           the macro file of <text>, each "\n"
                                          in it a line break, written to
                                          probe.mcr and run
                                          (ZynUtilMacroRunFile)
     "<label> modified"                   accepted when the current data set
                                          asks to be saved
                                          (ZynUtilDataSetRequiresSaving)
     "<label> smooth <zone> <var> <passes> <weight> <condition>"
                                          ZynUtilSmooth
     "<label> linearinterp|invdist|krig <source> <destination> <var>"
                                          ZynUtilLinearInterpolate,
                                          ZynUtilInverseDistInterpolation,
                                          ZynUtilKrig with one zone and
                                          variable each, other options their
                                          defaults
     "<label> title <text>"               ZynUtilDataSetSetTitle
     "<label> renamevar <var> <name>"     ZynUtilVarRename
     "<label> renamezone <zone> <name>"   ZynUtilZoneRename
     "<label> addvar <name>"              ZynUtilDataSetAddVar with the
                                          data set's own types
     "<label> addzone <imax> <jmax> <name>"
                                          ZynUtilDataSetAddZone of an
                                          ordered zone, the data set's types
     "<label> valuebyref <zone> <var> <point> <value>"
                                          ZynUtilDataValueSetByRef on the
                                          array of ZynUtilDataValueGetRef
     "<label> valueraw <zone> <var> <point> <value>"
                                          the value written through the
                                          pointer of ZynUtilDataValueGetRawPtr
                                          (float and double arrays; nan
                                          too, which every setter refuses)
     "<label> nodebyref|nodebyzone <zone> <element> <corner> <node>"
                                          ZynUtilDataNodeSetByRef on the
                                          map of ZynUtilDataNodeGetRef, or
                                          ZynUtilDataNodeSetByZone
     "<label> realloc <zone> <imax> <jmax> <kmax>"
                                          ZynUtilZoneRealloc
   and "<label> accepted", "<label> refused" (or "<label> unknown") is
   written to viewprobe.log in the current folder, followed, after a blank,
   by the messages the road added to the batch log (batch.log of the current
   folder; its lines other than the trace of the actions, "Action_...",
   joined by "|") when it added any. */
#include "engine/addonapi/ZynAddOn.h"

#include <stdio.h>
#include <string.h>

ZYN_ADDON_EXPORT void InitZynAddOn(void);

/* The macro file "#!MC 750" and Text, each "\n" in Text a line break,
   written to probe.mcr and run. */
static int RunMacroFile(const char *Text) {
  FILE *file = fopen("probe.mcr", "w");
  if (!file)
    return 0;
  fputs("#!MC 750\n", file);
  while (*Text) {
    if (Text[0] == '\\' && Text[1] == 'n') {
      fputc('\n', file);
      Text += 2;
    } else {
      fputc(*Text++, file);
    }
  }
  fputc('\n', file);
  if (fclose(file) != 0)
    return 0;
  return ZynUtilMacroRunFile("probe.mcr") != 0;
}

/* An interpolation from zone Source to zone Destination of variable Var. */
static int RunInterpolation(const char *Road, int Source, int Destination, int Var) {
  Set_pa sources = ZynUtilSetAlloc(0), vars = ZynUtilSetAlloc(0);
  int result = -1;
  if (sources && vars && ZynUtilSetAddMember(sources, Source, 0) &&
      ZynUtilSetAddMember(vars, Var, 0)) {
    if (strcmp(Road, "linearinterp") == 0)
      result = ZynUtilLinearInterpolate(sources, Destination, vars, 0.0, 0) != 0;
    else if (strcmp(Road, "invdist") == 0)
      result = ZynUtilInverseDistInterpolation(sources, Destination, vars, 3.5, 0.0, 0, 8) != 0;
    else if (strcmp(Road, "krig") == 0)
      result = ZynUtilKrig(sources, Destination, vars, 0.3, 0.0, 0, 0, 8) != 0;
  }
  ZynUtilSetDealloc(&sources);
  ZynUtilSetDealloc(&vars);
  return result;
}

/* The road's result; -1 for a road it does not know. */
static int RunRoad(const char *Road, const char *Arguments) {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  int zone = 0, var = 0, point = 0, used = 0;
  char letter = 'X';
  if (strcmp(Road, "macro") == 0)
    return ZynUtilMacroExecuteCommand(Arguments) != 0;
  if (strcmp(Road, "macrofile") == 0)
    return RunMacroFile(Arguments);
  if (strcmp(Road, "modified") == 0)
    return ZynUtilDataSetRequiresSaving() != 0;
  if (strcmp(Road, "smooth") == 0 &&
      sscanf(Arguments, "%d %d %d %lf %d", &zone, &var, &point, &a, &used) == 5)
    return ZynUtilSmooth(zone, var, point, a, used) != 0;
  if ((strcmp(Road, "linearinterp") == 0 || strcmp(Road, "invdist") == 0 ||
       strcmp(Road, "krig") == 0) &&
      sscanf(Arguments, "%d %d %d", &zone, &point, &var) == 3)
    return RunInterpolation(Road, zone, point, var);
  if (strcmp(Road, "title") == 0)
    return ZynUtilDataSetSetTitle(Arguments) != 0;
  if (strcmp(Road, "renamevar") == 0 && sscanf(Arguments, "%d %n", &var, &used) == 1)
    return ZynUtilVarRename(var, Arguments + used) != 0;
  if (strcmp(Road, "renamezone") == 0 && sscanf(Arguments, "%d %n", &zone, &used) == 1)
    return ZynUtilZoneRename(zone, Arguments + used) != 0;
  if (strcmp(Road, "addvar") == 0)
    return ZynUtilDataSetAddVar(Arguments, NULL) != 0;
  if (strcmp(Road, "addzone") == 0 && sscanf(Arguments, "%d %d %n", &zone, &point, &used) == 2)
    return ZynUtilDataSetAddZone(Arguments + used, zone, point, 1, ZoneType_Ordered, NULL) != 0;
  if (strcmp(Road, "value") == 0 && sscanf(Arguments, "%d %d %d %lf", &zone, &var, &point, &a) == 4)
    return ZynUtilDataValueSetByZoneVar(zone, var, point, a) != 0;
  if (strcmp(Road, "valuebyref") == 0 &&
      sscanf(Arguments, "%d %d %d %lf", &zone, &var, &point, &a) == 4) {
    ZynUtilDataValueSetByRef(ZynUtilDataValueGetRef(zone, var), point, a);
    return 1;
  }
  if (strcmp(Road, "valueraw") == 0 &&
      sscanf(Arguments, "%d %d %d %lf", &zone, &var, &point, &a) == 4) {
    void *values = NULL;
    int32_t type = 0;
    ZynUtilDataValueGetRawPtr(zone, var, &values, &type);
    if (values && type == FieldDataType_Float)
      ((float *)values)[point - 1] = (float)a;
    else if (values && type == FieldDataType_Double)
      ((double *)values)[point - 1] = a;
    else
      return 0;
    return 1;
  }
  if ((strcmp(Road, "nodebyref") == 0 || strcmp(Road, "nodebyzone") == 0) &&
      sscanf(Arguments, "%d %d %d %d", &zone, &var, &point, &used) == 4) {
    if (strcmp(Road, "nodebyref") == 0)
      ZynUtilDataNodeSetByRef(ZynUtilDataNodeGetRef(zone), var, point, used);
    else
      ZynUtilDataNodeSetByZone(zone, var, point, used);
    return 1;
  }
  if (strcmp(Road, "realloc") == 0 &&
      sscanf(Arguments, "%d %d %d %d", &zone, &var, &point, &used) == 4)
    return ZynUtilZoneRealloc(zone, var, point, used) != 0;
  if (strcmp(Road, "translate") == 0 && sscanf(Arguments, "%lf %lf", &a, &b) == 2)
    return ZynUtilViewTranslate(a, b) != 0;
  if (strcmp(Road, "zoom") == 0 && sscanf(Arguments, "%lf %lf %lf %lf", &a, &b, &c, &d) == 4)
    return ZynUtilViewZoom(a, b, c, d) != 0;
  if (strcmp(Road, "scale") == 0 && sscanf(Arguments, "%lf", &a) == 1)
    return ZynUtilViewScale(a) != 0;
  if (strcmp(Road, "last") == 0)
    return ZynUtilViewLast() != 0;
  if (strcmp(Road, "paste") == 0)
    return ZynUtilViewPaste() != 0;
  if (strcmp(Road, "center") == 0)
    return ZynUtilViewCenter() != 0;
  if (strcmp(Road, "fit") == 0)
    return ZynUtilViewFit() != 0;
  if (strcmp(Road, "datafit") == 0)
    return ZynUtilViewDataFit() != 0;
  if (strcmp(Road, "axisfit") == 0 && sscanf(Arguments, " %c %d", &letter, &zone) == 2)
    return ZynUtilViewAxisFit(letter, zone) != 0;
  if (strcmp(Road, "pickshift") == 0 && sscanf(Arguments, "%lf %lf %d", &a, &b, &zone) == 3)
    return ZynUtilPickShift(a, b, zone) != 0;
  if (strcmp(Road, "pickmagnify") == 0 && sscanf(Arguments, "%lf", &a) == 1)
    return ZynUtilPickMagnify(a) != 0;
  if (strcmp(Road, "framenew") == 0 && sscanf(Arguments, "%lf %lf %lf %lf", &a, &b, &c, &d) == 4)
    return ZynUtilFrameCreateNew(1, a, b, c, d) != 0;
  if (strcmp(Road, "workzoom") == 0 && sscanf(Arguments, "%lf %lf %lf %lf", &a, &b, &c, &d) == 4)
    return ZynUtilWorkViewZoom(a, b, c, d) != 0;
  if (strcmp(Road, "rotate") == 0 && sscanf(Arguments, "%d %lf", &zone, &a) == 2)
    return ZynUtilViewRotate(zone, a) != 0;
  if (strcmp(Road, "pickframesinrect") == 0 &&
      sscanf(Arguments, "%lf %lf %lf %lf", &a, &b, &c, &d) == 4)
    return ZynUtilPickAddAllInRect(a, b, c, d, PickObject_Frame, NULL) != 0;
  return -1;
}

/* The size of the batch log now. */
static long BatchLogSize(void) {
  long size = 0;
  FILE *log = fopen("batch.log", "rb");
  if (log && fseek(log, 0, SEEK_END) == 0)
    size = ftell(log);
  if (log)
    fclose(log);
  return size;
}

/* The messages the batch log holds from From on. */
static void CopyBatchLog(long From, FILE *Log) {
  char line[512];
  int first = 1;
  FILE *log = fopen("batch.log", "rb");
  if (!log)
    return;
  if (fseek(log, From, SEEK_SET) == 0)
    while (fgets(line, sizeof line, log)) {
      line[strcspn(line, "\r\n")] = '\0';
      if (line[0] == '\0' || strncmp(line, "Action_", 7) == 0)
        continue;
      fprintf(Log, "%s%s", first ? " " : "|", line);
      first = 0;
    }
  fclose(log);
}

static void RunScript(FILE *Script, FILE *Log) {
  char line[2048];
  while (fgets(line, sizeof line, Script)) {
    char label[64] = "", road[32] = "";
    int used = 0, result;
    long before;
    line[strcspn(line, "\r\n")] = '\0';
    if (sscanf(line, "%63s %31s %n", label, road, &used) < 2)
      continue;
    before = BatchLogSize();
    result = RunRoad(road, line + used);
    fprintf(Log, "%s %s", label, result < 0 ? "unknown" : result ? "accepted" : "refused");
    CopyBatchLog(before, Log);
    fputc('\n', Log);
    fflush(Log);
  }
}

void InitZynAddOn(void) {
  FILE *script, *log;
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("ViewRangeProbe", "1.0", "Zynaris tests");
  script = fopen("viewprobe.txt", "r");
  log = script ? fopen("viewprobe.log", "w") : NULL;
  if (script && log)
    RunScript(script, log);
  if (log)
    fclose(log);
  if (script)
    fclose(script);
  ZynUtilLockOff();
}
