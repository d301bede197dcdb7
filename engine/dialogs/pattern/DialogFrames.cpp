/*
 * Builds dialog templates in memory that share one font and take their size from the caller,
 * either as a captioned popup with a closing row of buttons or as an empty child page.
 */
#include "engine/dialogs/pattern/DialogFrames.h"

#include "engine/gui/DialogBase.h"
#include "platform/win/Win.h"

win::DialogTemplate ModalOkCancelHelpDialog(const char *Caption, int Cx, int Cy,
                                            std::vector<win::DialogItemTemplate> Items) {
  using win::DialogItem;
  constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;
  win::DialogTemplate t;
  t.Caption = Caption;
  t.Style =
      win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE | win::DS_MODALFRAME | win::DS_SETFONT;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = Cx;
  t.Cy = Cy;
  t.Items = std::move(Items);
  // The buttons are 14 high, leaving 6 units below them. With Cx = 200 they start at 32, 88 and
  // 144; each is 50 wide, so gaps and right margin are 6 too.
  const int y = Cy - 20;
  // Appended after the caller's items, so the Tab key reaches these last.
  t.Items.push_back(DialogItem(win::IDOK, "Button", "OK",
                               win::BS_DEFPUSHBUTTON | win::WS_TABSTOP | win::WS_GROUP, Cx - 168, y,
                               50, 14));
  t.Items.push_back(DialogItem(win::IDCANCEL, "Button", "Cancel", Push, Cx - 112, y, 50, 14));
  t.Items.push_back(DialogItem(HelpButtonControl, "Button", "Help", Push, Cx - 56, y, 50, 14));
  return t;
}

win::DialogTemplate SheetPageFrame(const char *Tab, int Cx, int Cy) {
  win::DialogTemplate t;
  t.Caption = Tab;
  t.Style = win::WS_CHILD | win::DS_SETFONT;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = Cx;
  t.Cy = Cy;
  return t;
}
