/* A panelo add-on for the installed-tree checks, built with the panelo
   package's line: its command "DISMISS" makes a dialog and dismisses it
   without ever showing it, which panelo answers with its warning. */
#include "ZynAddOn.h"
#include "panelo.h"

#include <string.h>

static void Nothing(void) {}

static ZynBoolean_t RunCommand(char *Command, char **ErrorMessage) {
  GuiId_t dialog;
  (void)ErrorMessage;
  if (strcmp(Command, "DISMISS") == 0) {
    dialog = GUI_DialogCreateModal(MAINDIALOGID, 3000, 1500, "Never shown", Nothing, Nothing,
                                   Nothing, NULL);
    GUI_DialogDismiss(dialog);
  }
  return 1;
}

ZYN_ADDON_EXPORT void InitZynAddOn(void);

void InitZynAddOn(void) {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("Panelo check", "1.0", "Zynaris tests");
  ZynUtilMacroAddCommandCallback("PaneloCheck", RunCommand);
  ZynUtilLockOff();
}
