/* The client's "numbers" command: calls of "Zynaris.Application" from a
   table of rows, each in a child process of its own, so that a call the
   engine stops (its report of a bad argument ends the process) leaves the
   next row the engine as it was. A row is one line of the file named by
   ZYN_TEST_NUMBER_ROWS:
     <label>|<setup>|<member>|<good arguments>|<arguments>|<check>
   <setup> is steps separated by ';', taken first: mode:N sets the frame
   mode N, pick:K picks every object of kind K; <arguments> are
   blank-separated tokens (<good arguments> likewise, or "-"):
     i4:N  i2:N  bool:N  str:TEXT      a value (str:- is a null text)
     r8:X                              a double, X as strtod reads it
                                       (nan, inf, -inf, 1e300 ...)
     r8a:X,Y,...                       an array of doubles by reference
     i4a:N,M,...                       an array of 4-byte integers
     i4ref:N  i2ref:N                  an integer by reference
     id:KIND                           an object made first in the child:
                                       text, rect, square, circle, ellipse,
                                       line2d, line3d, zones, vars, maps
   Good arguments are a call made first, after the setup, and logged under
   the member's name. With <check> "layout" a call that returns is followed
   by the round trip of a layout: saved (the data written first when it has
   changed), opened again and saved again; with "none" it is not. Each row
   logs one line to ZYN_TEST_ADDON_LOG:
     <label> returned <result> [layout <same|differs|not saved|not opened>]
     <label> stopped <exit status> <the report's Function and Assertion>
   (a call that has not returned after five seconds is ended: status 142)
   Nothing of a row reaches the engine of the run itself. */
#define _GNU_SOURCE
#include "ClientVariants.h"
#include "platform/com/ZynAutomation.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#define MaxArgs 20

static IDispatch *App;

static void LogLine(const char *Label, const char *Text) {
  const char *name = getenv("ZYN_TEST_ADDON_LOG");
  FILE *log = name ? fopen(name, "a") : NULL;
  if (!log)
    return;
  fprintf(log, "%s %s\n", Label, Text);
  fclose(log);
}

static VARIANT Invoke(const char *Name, VARIANT *Args, uint32_t Count, HRESULT *Hr) {
  VARIANT result;
  DISPPARAMS params = {Args, NULL, Count, 0};
  VariantInit(&result);
  *Hr = InvokeByName(App, Name, DISPATCH_METHOD, &params, &result, NULL, NULL);
  return result;
}

static int32_t CallI4(const char *Name, VARIANT *Args, uint32_t Count) {
  HRESULT hr;
  VARIANT r = Invoke(Name, Args, Count, &hr);
  if (FAILED(hr))
    return 0;
  return r.vt == VT_BOOL ? (r.boolVal != 0) : r.vt == VT_I2 ? r.iVal : r.lVal;
}

/* An array of the values of Text ("1,2,3") by reference; the child exits
   without freeing it. */
static VARIANT ArrayOf(uint16_t Type, const char *Text) {
  static SAFEARRAY *arrays[MaxArgs];
  static int used;
  char *copy = strdup(Text), *item, *rest = NULL;
  uint32_t count = 1, n = 0;
  const char *c;
  void *data = NULL;
  SAFEARRAY *array;
  VARIANT v;
  for (c = Text; *c; ++c)
    count += *c == ',';
  array = SafeArrayCreateVector(Type, 0, count);
  SafeArrayAccessData(array, &data);
  for (item = strtok_r(copy, ",", &rest); item && n < count; item = strtok_r(NULL, ",", &rest))
    if (Type == VT_R8)
      ((double *)data)[n++] = strtod(item, NULL);
    else
      ((int32_t *)data)[n++] = (int32_t)strtol(item, NULL, 10);
  SafeArrayUnaccessData(array);
  free(copy);
  arrays[used % MaxArgs] = array;
  v = OfType((uint16_t)(VT_ARRAY | VT_BYREF | Type));
  v.pparray = &arrays[used++ % MaxArgs];
  return v;
}

/* A set of the one member Member. */
static int32_t SetOf(int32_t Member) {
  VARIANT alloc[1], add[3];
  int32_t set;
  alloc[0] = Bool(1);
  set = CallI4("ZynUtilSetAlloc", alloc, 1);
  add[0] = I4(set), add[1] = I4(Member), add[2] = Bool(1);
  CallI4("ZynUtilSetAddMember", add, 3);
  return set;
}

/* An object of Kind made in the current frame, by its id. */
static int32_t MadeObject(const char *Kind) {
  VARIANT a[7];
  if (strcmp(Kind, "text") == 0) {
    a[0] = I4(1), a[1] = R8(50), a[2] = R8(50), a[3] = I4(1), a[4] = R8(5), a[5] = Text("t");
    return CallI4("ZynUtilTextCreate", a, 6);
  }
  if (strcmp(Kind, "line3d") == 0) {
    a[0] = R8(0), a[1] = R8(0), a[2] = R8(0), a[3] = R8(1), a[4] = R8(1), a[5] = R8(1);
    return CallI4("ZynUtilGeom3DLineSegmentCreate", a, 6);
  }
  if (strcmp(Kind, "zones") == 0 || strcmp(Kind, "maps") == 0)
    return SetOf(1);
  if (strcmp(Kind, "vars") == 0)
    return SetOf(3);
  a[0] = I4(1), a[1] = R8(20), a[2] = R8(20), a[3] = R8(10), a[4] = R8(10);
  if (strcmp(Kind, "rect") == 0)
    return CallI4("ZynUtilGeomRectangleCreate", a, 5);
  if (strcmp(Kind, "ellipse") == 0)
    return CallI4("ZynUtilGeomEllipseCreate", a, 5);
  if (strcmp(Kind, "line2d") == 0)
    return CallI4("ZynUtilGeom2DLineSegmentCreate", a, 5);
  if (strcmp(Kind, "square") == 0)
    return CallI4("ZynUtilGeomSquareCreate", a, 4);
  if (strcmp(Kind, "circle") == 0)
    return CallI4("ZynUtilGeomCircleCreate", a, 4);
  return 0;
}

/* The argument of Token; FALSE for a token it does not know. */
static int Argument(const char *Token, VARIANT *Arg) {
  static int32_t i4s[MaxArgs];
  static int16_t i2s[MaxArgs];
  static int refs;
  const char *v = strchr(Token, ':');
  if (!v)
    return 0;
  ++v;
  if (strncmp(Token, "i4:", 3) == 0)
    *Arg = I4((int32_t)strtol(v, NULL, 10));
  else if (strncmp(Token, "i2:", 3) == 0) {
    *Arg = OfType(VT_I2);
    Arg->iVal = (int16_t)strtol(v, NULL, 10);
  } else if (strncmp(Token, "bool:", 5) == 0)
    *Arg = Bool(atoi(v));
  else if (strncmp(Token, "str:", 4) == 0)
    *Arg = Text(strcmp(v, "-") == 0 ? NULL : v);
  else if (strncmp(Token, "r8:", 3) == 0)
    *Arg = R8(strtod(v, NULL));
  else if (strncmp(Token, "r8a:", 4) == 0)
    *Arg = ArrayOf(VT_R8, v);
  else if (strncmp(Token, "i4a:", 4) == 0)
    *Arg = ArrayOf(VT_I4, v);
  else if (strncmp(Token, "i4ref:", 6) == 0) {
    i4s[refs % MaxArgs] = (int32_t)strtol(v, NULL, 10);
    *Arg = OfType(VT_I4 | VT_BYREF);
    Arg->plVal = &i4s[refs++ % MaxArgs];
  } else if (strncmp(Token, "i2ref:", 6) == 0) {
    i2s[refs % MaxArgs] = (int16_t)strtol(v, NULL, 10);
    *Arg = OfType(VT_I2 | VT_BYREF);
    Arg->piVal = &i2s[refs++ % MaxArgs];
  } else if (strncmp(Token, "id:", 3) == 0)
    *Arg = I4(MadeObject(v));
  else
    return 0;
  return 1;
}

static char *FileText(const char *Name) {
  FILE *f = fopen(Name, "rb");
  char *text;
  long size;
  if (!f)
    return NULL;
  fseek(f, 0, SEEK_END);
  size = ftell(f);
  fseek(f, 0, SEEK_SET);
  text = calloc((size_t)size + 1, 1);
  if (text && fread(text, 1, (size_t)size, f) != (size_t)size)
    text[0] = '\0';
  fclose(f);
  return text;
}

static int SaveLayout(const char *Name) {
  VARIANT a[2];
  a[0] = Text(Name), a[1] = Bool(0);
  return CallI4("ZynUtilSaveLayout", a, 2);
}

/* What became of the state: the layout saved (the data written first when
   it has changed), opened and saved again; the two layouts must be alike. */
static const char *LayoutRoundTrip(void) {
  VARIANT a[10];
  char *first, *second;
  int same;
  if (!SaveLayout("numbers1.lay")) {
    a[0] = Text("numbers.plt"), a[1] = Bool(0), a[2] = Bool(0), a[3] = Bool(1), a[4] = Bool(1);
    a[5] = I4(0), a[6] = I4(0), a[7] = Bool(1), a[8] = Bool(0), a[9] = OfType(VT_I2);
    CallI4("ZynUtilWriteDataSet", a, 10);
    if (!SaveLayout("numbers1.lay"))
      return "not saved";
  }
  a[0] = Text("numbers1.lay"), a[1] = I4(0), a[2] = Bool(0);
  if (!CallI4("ZynUtilOpenLayout", a, 3))
    return "not opened";
  if (!SaveLayout("numbers2.lay"))
    return "not saved again";
  first = FileText("numbers1.lay");
  second = FileText("numbers2.lay");
  same = first && second && strcmp(first, second) == 0;
  free(first);
  free(second);
  return same ? "same" : "differs";
}

static void ResultText(const VARIANT *Result, HRESULT Hr, char *Text, size_t Size) {
  if (FAILED(Hr))
    snprintf(Text, Size, "error %08X", (unsigned)Hr);
  else if (Result->vt == VT_BOOL)
    snprintf(Text, Size, "%s", Result->boolVal ? "TRUE" : "FALSE");
  else if (Result->vt == VT_I4)
    snprintf(Text, Size, "%d", (int)Result->lVal);
  else if (Result->vt == VT_I2)
    snprintf(Text, Size, "%d", (int)Result->iVal);
  else if (Result->vt == VT_R8)
    snprintf(Text, Size, "%.17g", Result->dblVal);
  else
    snprintf(Text, Size, "none");
}

/* Takes the setup steps; a step it does not know ends the child. */
static void TakeSetup(const char *Label, char *Setup) {
  char *step, *rest = NULL, line[512];
  for (step = Setup ? strtok_r(Setup, ";", &rest) : NULL; step; step = strtok_r(NULL, ";", &rest)) {
    const char *colon = strchr(step, ':');
    VARIANT arg = I4(colon ? atoi(colon + 1) : 0);
    if (strncmp(step, "mode:", 5) == 0)
      CallI4("ZynUtilFrameSetMode", &arg, 1);
    else if (strncmp(step, "pick:", 5) == 0)
      CallI4("ZynUtilPickAddAll", &arg, 1);
    else {
      snprintf(line, sizeof line, "setup unknown: %s", step);
      LogLine(Label, line);
      _exit(3);
    }
  }
}

/* Calls Member with the tokens of Arguments; Outcome gets its result. */
static void CallMember(const char *Label, const char *Member, char *Arguments, char *Outcome,
                       size_t Size) {
  VARIANT args[MaxArgs], result;
  uint32_t count = 0;
  char *token, *rest = NULL, line[512];
  HRESULT hr;
  for (token = strtok_r(Arguments, " ", &rest); token && count < MaxArgs;
       token = strtok_r(NULL, " ", &rest))
    if (!Argument(token, &args[count++])) {
      snprintf(line, sizeof line, "unknown token %s", token);
      LogLine(Label, line);
      _exit(3);
    }
  result = Invoke(Member, args, count, &hr);
  ResultText(&result, hr, Outcome, Size);
}

/* The child's part: the setup, the good call (when given, logged under the
   member's name), the call, the round trip. */
static void RunRow(const char *Label, char *Setup, const char *Member, char *Good, char *Arguments,
                   const char *Check) {
  char line[512], outcome[128];
  /* A call that never returns is ended, and shows as stopped by SIGALRM. */
  alarm(5);
  TakeSetup(Label, Setup);
  if (Good) {
    CallMember(Member, Member, Good, outcome, sizeof outcome);
    snprintf(line, sizeof line, "returned %s", outcome);
    LogLine(Member, line);
  }
  CallMember(Label, Member, Arguments, outcome, sizeof outcome);
  if (strcmp(Check, "layout") == 0)
    snprintf(line, sizeof line, "returned %s layout %s", outcome, LayoutRoundTrip());
  else
    snprintf(line, sizeof line, "returned %s", outcome);
  LogLine(Label, line);
  _exit(0);
}

/* The value of the line "<Key>: ..." of Report, up to its end. */
static void ReportLine(const char *Report, const char *Key, char *Out, size_t Size) {
  const char *at = Report ? strstr(Report, Key) : NULL;
  size_t n = 0;
  Out[0] = '\0';
  if (!at)
    return;
  at += strlen(Key);
  while (at[n] && at[n] != '\n' && n + 1 < Size)
    ++n;
  memcpy(Out, at, n);
  Out[n] = '\0';
}

/* What the child added to the batch log from Offset on (its first 4 kB). */
static char *LogFrom(long Offset) {
  FILE *f = fopen("batch.log", "rb");
  char *tail = calloc(4096, 1);
  if (f && tail && fseek(f, Offset, SEEK_SET) == 0 && fread(tail, 1, 4095, f) == 0)
    tail[0] = '\0';
  if (f)
    fclose(f);
  return tail;
}

static long LogSize(void) {
  FILE *f = fopen("batch.log", "rb");
  long size = 0;
  if (!f)
    return 0;
  fseek(f, 0, SEEK_END);
  size = ftell(f);
  fclose(f);
  return size;
}

static void RunLine(char *Line) {
  char *label = strtok(Line, "|"), *setup = strtok(NULL, "|"), *member = strtok(NULL, "|");
  char *good = strtok(NULL, "|"), *arguments = strtok(NULL, "|"), *check = strtok(NULL, "|");
  long offset;
  pid_t child;
  int status = 0;
  if (!label || !setup || !member || !good || !arguments || !check)
    return;
  /* The engine's logs are written through buffers the child must not
     write a second time. */
  fflush(NULL);
  offset = LogSize();
  child = fork();
  if (child == 0)
    RunRow(label, strcmp(setup, "-") == 0 ? NULL : setup, member,
           strcmp(good, "-") == 0 ? NULL : good, arguments, check);
  if (child < 0 || waitpid(child, &status, 0) != child) {
    LogLine(label, "no child");
    return;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    char *report = LogFrom(offset), function[128], assertion[256], line[512];
    ReportLine(report, "Function: ", function, sizeof function);
    ReportLine(report, "Assertion: ", assertion, sizeof assertion);
    snprintf(line, sizeof line, "stopped %d %s | %s",
             WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), function, assertion);
    LogLine(label, line);
    free(report);
  }
}

void RunNumberRows(IDispatch *Application) {
  const char *name = getenv("ZYN_TEST_NUMBER_ROWS");
  FILE *rows = name ? fopen(name, "r") : NULL;
  char line[2048];
  App = Application;
  if (!rows)
    return;
  while (fgets(line, sizeof line, rows)) {
    line[strcspn(line, "\r\n")] = '\0';
    if (line[0])
      RunLine(line);
  }
  fclose(rows);
}
