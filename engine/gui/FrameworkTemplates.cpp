// The framework's dialog templates and layout strings (see
// FrameworkTemplates.h).
#include "engine/gui/FrameworkTemplates.h"

#include "platform/win/CommonControls.h"
#include "platform/win/PrintDialogs.h"

namespace {

// Builds dialog templates in memory and enters them, with a few layout strings, into a resource
// table under fixed ids. Small builders each return a finished template by value, and
// AddFrameworkResources at the end calls them and stores the results, so nothing is shared between
// them. Positions and sizes are dialog units worked out by hand to fit the template's size.
// Controls are created in the order they are added, which is also the Tab order and decides how
// radio buttons group, so that order matters as much as the coordinates.
constexpr int HelpButtonId = 57670;

using win::DialogItem;

// The information dialogs are modeless and show as they are made.
win::DialogTemplate Frame(const char *Caption, int Cx, int Cy) {
  // Callers append their own controls to the returned template. WS_VISIBLE is part of the common
  // style, so a dialog that must stay hidden until it is laid out has to take the bit away again,
  // as PrintSetup does.
  win::DialogTemplate t;
  t.Caption = Caption;
  t.Style =
      win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE | win::DS_MODALFRAME | win::DS_SETFONT;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = Cx;
  t.Cy = Cy;
  return t;
}

// The controls the engine adds under the classic file dialog's own.
win::DialogTemplate FileDialogExtras(bool Multi) {
  win::DialogTemplate t;
  t.Cx = 264;
  t.Cy = Multi ? 104 : 34;
  // y is the top of the controls both variants share. It stays 2 in the single-file form; the
  // multi-file form puts its list above and moves y to 72. The two heights, 34 and 104, differ by
  // the same 70 units, so a change to one needs the other.
  int y = 2;
  if (Multi) {
    t.Items.push_back(DialogItem(-1, "Static", "Selected files:", win::SS_LEFT, 6, y, 120, 9));
    t.Items.push_back(DialogItem(
        109, "ListBox", "", win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP, 6,
        y + 10, 190, 56));
    t.Items.push_back(DialogItem(110, "Button", "Add", win::BS_PUSHBUTTON | win::WS_TABSTOP, 206,
                                 y + 10, 50, 14));
    t.Items.push_back(DialogItem(111, "Button", "Remove", win::BS_PUSHBUTTON | win::WS_TABSTOP, 206,
                                 y + 28, 50, 14));
    y += 70;
  }
  t.Items.push_back(
      DialogItem(105, "Button", "", win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 6, y, 90, 10));
  t.Items.push_back(
      DialogItem(106, "Button", "", win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 104, y, 92, 10));
  // The button starts two units above the check boxes' row: at 0 for a single file, ending at 14,
  // with Help from 16 to 30 inside the height of 34.
  t.Items.push_back(
      DialogItem(104, "Button", "", win::BS_PUSHBUTTON | win::WS_TABSTOP, 206, y - 2, 50, 14));
  t.Items.push_back(DialogItem(HelpButtonId, "Button", "&Help",
                               win::BS_PUSHBUTTON | win::WS_TABSTOP, 206, y + 14, 50, 14));
  return t;
}

// The sidebar: the frame-mode box, the two layer groups in one place, the
// redraw buttons, quick edit, the tool box, object details and the snaps.
// Large fonts use the same layout scaled to the smaller template.
win::DialogTemplate Sidebar(int Cx, int Cy) {
  win::DialogTemplate t;
  t.Style = win::WS_CHILD | win::DS_SETFONT;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = Cx;
  t.Cy = Cy;
  // Coordinates below are written for a sidebar of 76 by 276 and scaled to the requested size.
  // Multiplying before dividing keeps the integer arithmetic from giving 0; the remainder is
  // dropped, so for a width of 69 a control 72 wide becomes 72 * 69 / 76 = 65. Position and size
  // are rounded separately, so gaps can differ by a unit.
  auto sx = [Cx](int X) { return X * Cx / 76; };
  auto sy = [Cy](int Y) { return Y * Cy / 276; };
  auto item = [&](int Id, const char *Class, const char *Text, win::DWORD Style, int X, int Y,
                  int W, int H) {
    t.Items.push_back(DialogItem(Id, Class, Text, Style, sx(X), sy(Y), sx(W), sy(H)));
  };
  item(3340, "ToolbarWindow32", "", 0, 2, 2, 72, 20);
  static const char *const Field[6] = {"&Mesh",    "&Contour", "&Vector",
                                       "&Scatter", "S&hade",   "&Boundary"};
  static const char *const FieldPictures[6] = {"MESHLAYE", "CONTLAYE", "VECTLAYE",
                                               "SCATLAYE", "SHADLAYE", "BNDYLAYE"};
  // Each row is 11 units below the last, from 26 to 81, so the sixth ends at 91, just above the
  // redraw buttons at 94. The check boxes take ids 3345 to 3350 and the pictures 3351 to 3356, so
  // a row's picture id is its check box's id plus 6. The pictures have no WS_TABSTOP, which leaves
  // Tab to the check boxes.
  for (int i = 0; i < 6; i++) {
    item(3345 + i, "Button", Field[i], win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 20, 26 + 11 * i, 54,
         10);
    item(3351 + i, "Button", FieldPictures[i], win::BS_OWNERDRAW | win::BS_BITMAP, 2, 26 + 11 * i,
         16, 10);
  }
  static const char *const XY[4] = {"&Lines", "S&ymbols", "&Bars", "&Error Bars"};
  static const char *const XYPictures[4] = {"LINELAYE", "SYMBLAYE", "BARCLAYE", "EBARLAYE"};
  // These four rows cover the first four of the field layers exactly, so the two groups can only
  // be shown one at a time. The ids run on from 3357, and here the picture's id is the check box's
  // plus 4.
  for (int i = 0; i < 4; i++) {
    item(3357 + i, "Button", XY[i], win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 20, 26 + 11 * i, 54,
         10);
    item(3361 + i, "Button", XYPictures[i], win::BS_OWNERDRAW | win::BS_BITMAP, 2, 26 + 11 * i, 16,
         10);
  }
  item(3365, "Button", "Redraw\\All", win::BS_OWNERDRAW | win::WS_TABSTOP, 2, 94, 35, 20);
  item(3366, "Button", "Redraw", win::BS_OWNERDRAW | win::WS_TABSTOP, 39, 94, 35, 20);
  item(3367, "Button", "Quick Edit...", win::BS_OWNERDRAW | win::WS_TABSTOP, 2, 117, 72, 14);
  item(-1, "Static", "Tools", win::SS_CENTER, 2, 134, 72, 9);
  // Seven rows of four tool buttons, centred in this slot: 96 units high.
  item(3369, "ToolbarWindow32", "", 0, 2, 144, 72, 98);
  item(3398, "Button", "Object Details...", win::BS_OWNERDRAW | win::WS_TABSTOP, 2, 244, 72, 12);
  // Grid comes before Paper although its id is the higher one: the order of the items, not the
  // ids, sets the Tab order.
  item(3400, "Button", "Snap to Grid", win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 2, 258, 72, 8);
  item(3399, "Button", "Snap to Paper", win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 2, 267, 72, 8);
  return t;
}

win::DialogTemplate AboutAddOns() {
  win::DialogTemplate t = Frame("About Add-Ons", 260, 160);
  // OK first: the focus starts on it, so that the report does not open
  // selected and Enter closes the box.
  t.Items.push_back(DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP,
                               105, 140, 50, 14));
  // The edit box is drawn above the OK button although it is added after it. It is created empty;
  // being read-only, it still lets the user scroll, select and copy the text put into it.
  t.Items.push_back(DialogItem(3620, "Edit", "",
                               win::ES_MULTILINE | win::ES_READONLY | win::ES_AUTOVSCROLL |
                                   win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP,
                               6, 6, 248, 128));
  return t;
}

win::DialogTemplate About() {
  win::DialogTemplate t = Frame("About Zynaris", 200, 100);
  // The two empty lines have ids of their own so that their text can be set at run time. The fixed
  // lines share the id -1 and cannot be told apart by id.
  t.Items.push_back(DialogItem(3624, "Static", "", win::SS_CENTER, 6, 8, 188, 9));
  t.Items.push_back(DialogItem(3623, "Static", "", win::SS_CENTER, 6, 20, 188, 9));
  t.Items.push_back(DialogItem(-1, "Static", "Portions of the spreadsheet grid are based on",
                               win::SS_CENTER, 6, 40, 188, 9));
  t.Items.push_back(DialogItem(-1, "Static", "the grid control kit of Dundas Software.",
                               win::SS_CENTER, 6, 50, 188, 9));
  t.Items.push_back(DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP,
                               75, 78, 50, 14));
  return t;
}

// The system printer's set-up: the printer, orientation and paper controls
// of the platform's dialog (their standard ids keep their behaviour), with
// the engine's colour-to-grey mappings below them.
win::DialogTemplate PrintSetup() {
  win::DialogTemplate t = Frame("Print Setup", 262, 148);
  // A modal dialog shows once it is laid out.
  t.Style &= ~win::WS_VISIBLE;
  t.X = t.Y = 20;
  const win::DWORD radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
  const win::DWORD list = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP | win::WS_GROUP;
  const win::DWORD button = win::BS_PUSHBUTTON | win::WS_TABSTOP;
  // WS_GROUP starts a group that runs to the next control with that style, and an automatic radio
  // button clears the others of its group. Default Printer and Specific Printer are one group,
  // ended by the printer list; Portrait and Landscape are another, ended by the paper list. Moving
  // a radio button or dropping the style would mix the pairs. The "Size" label stands directly
  // before its list, so its access key moves the focus there. The lists' heights, 60 and 80,
  // include the part that drops down, so they reach past their group boxes.
  t.Items = {
      DialogItem(-1, "Button", "Printer", win::BS_GROUPBOX, 6, 4, 192, 58),
      DialogItem(win::IDC_SETUP_DEFAULT, "Button", "&Default Printer", radio | win::WS_GROUP, 14,
                 16, 170, 10),
      DialogItem(win::IDC_SETUP_SPECIFIC, "Button", "Specific &Printer:", radio, 14, 30, 170, 10),
      DialogItem(win::IDC_SETUP_PRINTER, "ComboBox", "", list, 26, 44, 162, 60),
      DialogItem(-1, "Button", "Orientation", win::BS_GROUPBOX, 6, 66, 70, 44),
      DialogItem(win::IDC_SETUP_PORTRAIT, "Button", "Po&rtrait", radio | win::WS_GROUP, 14, 78, 56,
                 10),
      DialogItem(win::IDC_SETUP_LANDSCAPE, "Button", "&Landscape", radio, 14, 92, 56, 10),
      DialogItem(-1, "Button", "Paper", win::BS_GROUPBOX, 82, 66, 116, 44),
      DialogItem(-1, "Static", "Si&ze:", win::SS_LEFT, 90, 77, 24, 9),
      DialogItem(win::IDC_SETUP_PAPER, "ComboBox", "", list, 90, 88, 102, 80),
      DialogItem(PrintSetupMonoCheck, "Button", "Use Zynaris's \"Color To Mono\" Mappings",
                 win::BS_AUTOCHECKBOX | win::WS_TABSTOP | win::WS_GROUP, 6, 116, 192, 10),
      DialogItem(PrintSetupMonoButton, "Button", "Color to Mono...", button, 14, 128, 70, 14),
      DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP | win::WS_GROUP,
                 206, 6, 50, 14),
      DialogItem(win::IDCANCEL, "Button", "Cancel", button, 206, 24, 50, 14),
      DialogItem(win::IDC_PRINT_HELP, "Button", "&Help", button, 206, 42, 50, 14),
  };
  return t;
}

win::DialogTemplate PleaseWait() {
  win::DialogTemplate t = Frame("Please Wait", 200, 60);
  // The message has an id of its own, so its text can be replaced while the box is up. Cancel
  // carries IDCANCEL, the command Escape sends as well.
  t.Items.push_back(DialogItem(3634, "Static", "Working...", win::SS_CENTER, 6, 10, 188, 18));
  t.Items.push_back(DialogItem(win::IDCANCEL, "Button", "Cancel",
                               win::BS_PUSHBUTTON | win::WS_TABSTOP, 75, 38, 50, 14));
  return t;
}

} // namespace

void AddFrameworkResources(win::ResourceTable *Table) {
  // The first two strings are filed under the ids of the sidebar's two tool bars, so a renumbered
  // tool bar needs its string moved too. Entries already in the table under these ids are
  // overwritten.
  Table->Strings[3340] = "-4";
  Table->Strings[3369] = "4";
  Table->Strings[4564] = "2,54,22,46,14";
  Table->Strings[4587] = "2,40,22,32,15";
  Table->Dialogs[FileDialogTemplateId] = FileDialogExtras(false);
  Table->Dialogs[MultiFileDialogTemplateId] = FileDialogExtras(true);
  // 76 by 276 is the size the layout is written for, so nothing is rounded here; the next line
  // shrinks the same layout to about nine tenths.
  Table->Dialogs[SidebarTemplateId] = Sidebar(76, 276);
  Table->Dialogs[SidebarLargeTemplateId] = Sidebar(69, 247);
  Table->Dialogs[AboutAddOnsTemplateId] = AboutAddOns();
  Table->Dialogs[AboutTemplateId] = About();
  Table->Dialogs[PleaseWaitTemplateId] = PleaseWait();
  Table->Dialogs[PrintSetupTemplateId] = PrintSetup();
}
