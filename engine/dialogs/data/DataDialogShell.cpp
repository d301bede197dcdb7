/*
 * Builds the parts that data dialog templates share: the popup frame and a bottom row of buttons
 * placed from the frame's size.
 */
#include "engine/dialogs/data/DataDialogShell.h"
#include "engine/dialogs/pattern/TemplateFrame.h"

win::DialogTemplate DataDialogFrame(const char *Caption, int Cx, int Cy) {
  return PopupDialogFrame(Caption, Cx, Cy);
}

void AddDataDialogButtons(win::DialogTemplate *T, int Action, const char *ActionText,
                          const char *CloseText, int CloseId) {
  using win::DialogItem;
  const int y = T->Cy - 20;
  // An Action of zero leaves the default button out.
  if (Action)
    T->Items.push_back(DialogItem(Action, "Button", ActionText,
                                  win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, y, 50, 14));
  // With Cx 300, Close spans 188 to 238 and Help 244 to 294, leaving gaps of 6.
  T->Items.push_back(DialogItem(CloseId, "Button", CloseText, win::BS_PUSHBUTTON | win::WS_TABSTOP,
                                T->Cx - 112, y, 50, 14));
  T->Items.push_back(DialogItem(HelpButtonControl, "Button", "Help",
                                win::BS_PUSHBUTTON | win::WS_TABSTOP, T->Cx - 56, y, 50, 14));
}
