/* An add-on in plain C: it registers itself, puts an item into the Tools
   menu and takes a macro command. The command

     $!ADDONCOMMAND ADDONID = 'Example' COMMAND = 'PLOT plate.dat plate.eps'

   reads the data file, multiplies its third variable by ten, draws the
   contours of that variable and exports the plot as EPS; it also writes the
   altered values, one a line, to values.txt. File names hold no blanks.

   Build it against an installed tree:
     cc -shared -fPIC exampleaddon.c $(pkg-config --cflags --libs zynaddon) \
        -o libexampleaddon.so
   and load it with $!LOADADDON "/path/to/libexampleaddon.so" (or put it into
   the engine's lib/zynaris folder and load it by its bare name
   "exampleaddon"). */
#include "ZynAddOn.h"

#include <stdio.h>
#include <string.h>

#define ADDON_ID "Example"

static ZynBoolean_t ReadData(const char *FileName) {
  StringList_pa files = ZynUtilStringListAlloc();
  ZynBoolean_t ok = ZynUtilStringListAppendString(files, FileName);
  if (ok)
    ok = ZynUtilReadDataSet(ReadDataOption_NewData, 1, files, "ZYNARIS", Frame_TwoD, 1, 1, 1, 1, 0,
                            NULL, VarLoadMode_ByName, NULL, NULL, 1, 1, 1);
  ZynUtilStringListDealloc(&files);
  return ok;
}

/* The third variable of every zone, whole index ranges (Max 0 is the last
   index), in the type the variable has. */
static ZynBoolean_t ScaleThirdVariable(void) {
  return ZynUtilDataAlter("V3 = V3 * 10", NULL, 1, 0, 1, 1, 0, 1, 1, 0, 1, FieldDataType_Invalid);
}

static ZynBoolean_t WriteValues(const char *FileName) {
  int32_t iMax = 0, jMax = 0, kMax = 0, point;
  FILE *out = fopen(FileName, "w");
  if (!out)
    return 0;
  ZynUtilZoneGetInfo(1, &iMax, &jMax, &kMax, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                     NULL);
  for (point = 1; point <= iMax * jMax * kMax; ++point)
    fprintf(out, "%g\n", ZynUtilDataValueGetByZoneVar(1, 3, point));
  return fclose(out) == 0;
}

static ZynBoolean_t PlotContours(const char *EpsName) {
  if (ZynUtilFrameSetMode(Frame_TwoD) > SetValue_DuplicateValue ||
      ZynUtilContourSetVariable(3) > SetValue_DuplicateValue ||
      ZynUtilFieldSetLayer("SHOWCONTOUR", 1) > SetValue_DuplicateValue)
    return 0;
  if (!ZynUtilContourLevelReset(5) || !ZynUtilRedraw(1))
    return 0;
  /* A file name travels as the address of its text. */
  if (ZynUtilExportSetup("EXPORTFORMAT", NULL, 0.0, ExportFormat_EPS) > SetValue_DuplicateValue ||
      ZynUtilExportSetup("EPSPREVIEWIMAGE", "IMAGETYPE", 0.0, 0) > SetValue_DuplicateValue ||
      ZynUtilExportSetup("EXPORTFNAME", NULL, 0.0, (ArbParam_t)EpsName) > SetValue_DuplicateValue)
    return 0;
  return ZynUtilExport(0);
}

/* A failed command hands the engine a message of its own (a new engine
   string, which the engine frees). */
static ZynBoolean_t Refuse(const char *Text, char **ErrorMessage) {
  *ErrorMessage = ZynUtilStringAlloc((int32_t)strlen(Text), "example add-on message");
  if (*ErrorMessage)
    strcpy(*ErrorMessage, Text);
  return 0;
}

/* "PLOT <data file> <EPS file>". */
static ZynBoolean_t RunCommand(char *Command, char **ErrorMessage) {
  char data[256], eps[256];
  ZynBoolean_t ok;
  if (sscanf(Command, "PLOT %255s %255s", data, eps) != 2)
    return Refuse("Expected: PLOT <data file> <EPS file>", ErrorMessage);
  ZynUtilLockOn();
  ok = ReadData(data) && ScaleThirdVariable() && WriteValues("values.txt") && PlotContours(eps);
  ZynUtilLockOff();
  return ok ? 1 : Refuse("The example add-on could not make the plot.", ErrorMessage);
}

static void OnMenuItem(void) {
  ZynUtilLockOn();
  ZynUtilDialogMessageBox("The example add-on plots with the PLOT macro command.",
                          MessageBox_Information);
  ZynUtilLockOff();
}

ZYN_ADDON_EXPORT void InitZynAddOn(void) {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("Example Add-on", "1.0", "Zynaris examples");
  ZynUtilMenuAddOption("Tools", "Example Add-on", 'E', OnMenuItem);
  ZynUtilMacroAddCommandCallback(ADDON_ID, RunCommand);
  ZynUtilLockOff();
}
