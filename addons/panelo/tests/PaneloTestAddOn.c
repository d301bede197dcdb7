/* An add-on written in C that builds its dialogs through panelo: a modal
   dialog with every control kind ("launch") whose OK button dismisses it
   and launches a modeless one. Every callback writes one line to the file
   named by PANELO_TEST_LOG, so a test sees each value the user gave. */
#include "addons/panelo/panelo.h"
#include "engine/addonapi/ZynAddOn.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Registers a macro command whose handler builds the modal dialog on first use and launches it.
   From then on control passes to the callbacks, which report through Log or LogList. The two
   dialog ids are the shared state: zero means not built yet, and a dismissed dialog keeps its id
   so that it can be launched again. */
static GuiId_t Modal = 0, Modeless = 0;

/* Format must take a string and then an int, in that order, so callbacks without text pass "". The
   file is opened for append and closed for each line, so a line is written out before the callback
   goes on. With the variable unset or the file unopenable, nothing is logged. */
static void Log(const char *Format, const char *Text, int32_t Value) {
  const char *name = getenv("PANELO_TEST_LOG");
  FILE *log = name ? fopen(name, "a") : NULL;
  if (!log)
    return;
  fprintf(log, Format, Text, (int)Value);
  fputc('\n', log);
  fclose(log);
}

/* Items ends at the first 0. Items 1 and 3 give "multi 0" and then "items 1,3,0", where the last 0
   is the fixed Value argument; an empty list gives "items 0". */
static void LogList(const char *Name, const int32_t *Items) {
  char text[128] = "";
  int i;
  /* An entry takes at most 12 characters, so starting one below 100 cannot overrun the 128 bytes;
     longer lists are cut short. */
  for (i = 0; Items[i] != 0 && strlen(text) < 100; ++i)
    sprintf(text + strlen(text), "%d,", (int)Items[i]);
  Log("%s %d", Name, 0);
  Log("items %s%d", text, 0);
}

static void OnHelp(void) {
  Log("%shelp %d", "", 0);
}
static void OnCancel(void) {
  Log("%scancel %d", "", 0);
}
static void OnClose(void) {
  Log("%sclose %d", "", 0);
  GUI_DialogDismiss(Modeless);
}
static void OnOk(void) {
  Log("%sok %d", "", 0);
  GUI_DialogDismiss(Modal);
  /* Built only on the first OK; later ones relaunch the same dialog. */
  if (!Modeless)
    Modeless =
        GUI_DialogCreateModeless(MAINDIALOGID, 2500, 600, "Panelo modeless", OnHelp, OnClose, NULL);
  GUI_DialogLaunch(Modeless);
}
static void OnInit(void) {
  Log("%sinit %d", "", 0);
}
static void OnButton(void) {
  Log("%sbutton %d", "", 0);
}
static void OnToggle(const int32_t *V) {
  Log("%stoggle %d", "", *V);
}
static void OnRadio(const int32_t *V) {
  Log("%sradio %d", "", *V);
}
static void OnOption(const int32_t *V) {
  Log("%soption %d", "", *V);
}
static void OnSingle(const int32_t *Items) {
  LogList("single", Items);
}
static void OnMulti(const int32_t *Items) {
  LogList("multi", Items);
}
static void OnScale(const int32_t *V) {
  Log("%sscale %d", "", *V);
}
static void OnDrag(const int32_t *V) {
  Log("%sdrag %d", "", *V);
}
/* The logged number is also the result: 0 for empty text, 1 otherwise. */
static int32_t OnField(const char *Text) {
  Log("field '%s' %d", Text, Text[0] != 0);
  return Text[0] != 0;
}
static int32_t OnText(const char *Text) {
  Log("text '%s' %d", Text, 1);
  return 1;
}

/* The ids of the modal dialog's controls, in the order made. */
GuiId_t PaneloTestIds[16];

ZYN_ADDON_EXPORT void PaneloTestBuild(void);
void PaneloTestBuild(void) {
  GuiId_t *id = PaneloTestIds;
  GuiId_t single, multi;
  Modal = GUI_DialogCreateModal(MAINDIALOGID, 5000, 1800, "Panelo controls", OnHelp, OnOk, OnCancel,
                                OnInit);
  *id++ = GUI_LabelAdd(Modal, 100, 50, "Name & place:");
  *id++ = GUI_TextFieldAdd(Modal, 1500, 0, 2000, 150, OnField);
  *id++ = GUI_ToggleAdd(Modal, 100, 200, 1500, 150, "Show mesh", OnToggle);
  *id++ = GUI_ButtonAdd(Modal, 1800, 200, 1000, 180, "  Apply  ", OnButton);
  *id++ = GUI_RadioBoxAdd(Modal, 100, 400, 1500, 500, "One", "Two", "Three", NULL, NULL, OnRadio);
  *id++ = GUI_FrameAdd(Modal, 50, 420, 1700, 600, "Kind");
  *id++ = GUI_OptionMenuAdd(Modal, 1800, 450, 1500, 150, "Red,Green,Blue", OnOption);
  *id++ = single = GUI_ListAdd(Modal, 1800, 650, 1500, 400, 0, OnSingle);
  *id++ = multi = GUI_ListAdd(Modal, 3400, 650, 1500, 400, 1, OnMulti);
  *id++ = GUI_HorzSeparatorAdd(Modal, 100, 1100, 4800);
  *id++ = GUI_VertSeparatorAdd(Modal, 3350, 50, 50);
  *id++ = GUI_ScaleAdd(Modal, 100, 1150, 2500, 150, 0, 100, 0, OnScale, OnDrag);
  *id++ = GUI_TextAdd(Modal, 2800, 1150, 2100, 500, 0, OnText);
  GUI_ListAppendItem(single, "alpha");
  GUI_ListAppendItem(single, "beta");
  GUI_ListAppendItem(single, "gamma");
  GUI_ListAppendItem(multi, "one");
  GUI_ListAppendItem(multi, "two");
  GUI_ListAppendItem(multi, "three");
  GUI_ListAppendItem(multi, "four");
  /* Indexes 1 and 11 follow from the order of the calls above, so a control inserted earlier
     shifts them. */
  GUI_TextFieldSetString(PaneloTestIds[1], "start");
  GUI_ScaleSetValue(PaneloTestIds[11], 40);
}

/* Any other command returns 0 and leaves ErrorMessage unset. */
static ZynBoolean_t RunCommand(char *Command, char **ErrorMessage) {
  (void)ErrorMessage;
  if (strcmp(Command, "launch") != 0)
    return 0;
  if (!Modal)
    PaneloTestBuild();
  GUI_DialogLaunch(Modal);
  return 1;
}

ZYN_ADDON_EXPORT void InitZynAddOn(void);
void InitZynAddOn(void) {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("Panelo test", "1.0", "Tests");
  ZynUtilMacroAddCommandCallback("PaneloTest", RunCommand);
  ZynUtilLockOff();
}
