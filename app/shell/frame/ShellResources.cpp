// The shell's resource table entries: the menu bar of the site application,
// its standard accelerators, the document string and the palettes, About
// and credits templates.
#include "app/shell/frame/ShellResources.h"
#include "app/shell/frame/MainMenuTemplate.h"

#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/ProjectDirDlgs.h"
#include "app/reports/ReportDlg.h"
#include "app/shell/frame/ProgressDlg.h"
#include "app/shell/frame/SurferWizard.h"

#include "platform/win/Menu.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace pluvex_templates;
std::vector<win::ACCEL> MainAccelerators() {
  using win::FCONTROL, win::FSHIFT, win::FALT, win::FVIRTKEY;
  // FVIRTKEY is set on every entry, so the key field is read as a virtual-key code and not as a
  // character. Letters have to be upper case: 'N' is also the code of the N key, while 'n' is the
  // code of another key.
  auto Key = [](int Flags, int Key, unsigned Id) {
    return win::ACCEL{static_cast<win::BYTE>(Flags | FVIRTKEY), static_cast<win::WORD>(Key),
                      static_cast<win::WORD>(Id)};
  };
  // Some commands have two chords: Ctrl+Z and Alt+Backspace both send 57643. VK_F1 + 5 is F6, as
  // the function keys' codes are consecutive.
  return {Key(FCONTROL, 'N', 57600),      Key(FCONTROL, 'O', 57601),
          Key(FCONTROL, 'S', 57603),      Key(FCONTROL, 'P', 57607),
          Key(FCONTROL, 'Z', 57643),      Key(FALT, win::VK_BACK, 57643),
          Key(FCONTROL, 'X', 57635),      Key(FSHIFT, win::VK_DELETE, 57635),
          Key(FCONTROL, 'C', 57634),      Key(FCONTROL, win::VK_INSERT, 57634),
          Key(FCONTROL, 'V', 57637),      Key(FSHIFT, win::VK_INSERT, 57637),
          Key(0, win::VK_F1 + 5, 57680),  Key(FSHIFT, win::VK_F1 + 5, 57681),
          Key(FSHIFT, win::VK_F1, 57669), Key(0, win::VK_F1, 57670)};
}

// The mouse read-outs every palette carries: X, Y, row and column. A
// coordinate far from the origin with its unit ("4500252.00 meters") is
// wider than the palette: X and Y take the palette's width and two lines,
// the unit going below the number. The height they add.
constexpr int ReadOutsHeight = 68;
// Adds a caption and a value field per row from Y downward. The value starts at 20 and is 58 wide,
// so it ends at 78 of the palette's 80 units. The last row ends at 52 + 10 = 62, inside
// ReadOutsHeight; a fifth row would need that constant raised.
void ReadOuts(DialogTemplate &T, int Y) {
  const int Ids[] = {1055, 1053, 1096, 1097};
  const char *Labels[] = {"X", "Y", "Row", "Col"};
  const int Tops[] = {0, 20, 40, 52};
  for (int i = 0; i < 4; ++i) {
    T.Items.push_back(Label(Labels[i], 4, Y + Tops[i], 16));
    T.Items.push_back(Label("", 20, Y + Tops[i], 58, i < 2 ? 18 : 10, Ids[i]));
  }
}

// Stacks the buttons downward and leaves T.Cy at the bottom of the read-outs, so that a caller can
// place more items from T.Cy on and then raise it. Four one-line buttons take Y from 24 to 88, the
// read-outs start at 92 and T.Cy becomes 160. An empty caption still takes a full slot.
DialogTemplate Palette(const char *Caption,
                       std::initializer_list<std::pair<int, const char *>> Buttons) {
  DialogTemplate T = pluvex_templates::Dialog(Caption, 80, 0);
  T.Items.push_back(Label(Caption, 4, 4, 72, 18));
  int Y = 24;
  for (const auto &[Id, Text] : Buttons) {
    // A caption broken into lines gets the height of its lines.
    const int Breaks = static_cast<int>(std::count(Text, Text + std::strlen(Text), '\r'));
    // Two '\r' make three lines: 14 + 8 * 2 = 30 units, with the next button 32 below.
    const int Cy = 14 + 8 * Breaks;
    T.Items.push_back(Push(Id, Text, 4, Y, 72, Cy));
    Y += Cy + 2;
  }
  ReadOuts(T, Y + 4);
  T.Cy = Y + 4 + ReadOutsHeight;
  return T;
}

// The coordinates palette: the "GAUSS" picture of a Gaussian plume above
// the read-outs.
DialogTemplate CoordinatesPalette() {
  DialogTemplate T = pluvex_templates::Dialog("Coordinates", 80, 0);
  T.Items.push_back(Label("Coordinates", 4, 4, 72, 18));
  T.Items.push_back(PictureButton(CoordinatesPicture, "GAUSS", 4, 24, 72, 36));
  ReadOuts(T, 64);
  T.Cy = 64 + ReadOutsHeight;
  return T;
}

// The plume palette: its buttons, the boundary and mode radio buttons, the
// boundary pictures and one species list per transport option.
DialogTemplate PlumePalette() {
  DialogTemplate T =
      Palette("Edit Gaussian Plumes", {{32917, ""},
                                       {32918, "Remove"},
                                       {32919, "Add"},
                                       {32920, "Move"},
                                       {32913, "Numeric edit"},
                                       {1267, "Close"},
                                       {32838, "Calculate"},
                                       {32967, "Show/Activate"},
                                       {32836, "Plot"},
                                       {1010, "Plot all"},
                                       {1011, "Help"},
                                       {1595, "Read surfer file \r   and\rmap to grid"},
                                       {1617, "Delete surfer plume"}});
  // The first free row under the read-outs, 320 with the buttons above. What follows is placed
  // relative to it, so a button added to the list moves the rest down by itself.
  int Y = T.Cy;
  T.Items.push_back(Radio(33029, "Draw", 4, Y, 72, true));
  T.Items.push_back(Radio(33030, "Read File", 4, Y + 12, 72));
  Y += 26;
  // Each boundary side's radio button beside its picture.
  const char *const Sides[3] = {"Left", "Center", "Right"};
  // These are added in a loop of their own so that the three radio buttons follow one another in
  // item order, from which Windows takes the tab and arrow-key order. The pictures would otherwise
  // come between them.
  for (int i = 0; i < 3; ++i)
    T.Items.push_back(Radio(1264 + i, Sides[i], 30, Y + 5 + 22 * i, 46, i == 0));
  const std::pair<int, const char *> Pictures[3] = {
      {1012, "GAUSS_L"}, {1008, "GAUSS_C"}, {1009, "GAUSS_R"}};
  for (int i = 0; i < 3; ++i)
    T.Items.push_back(PictureButton(Pictures[i].first, Pictures[i].second, 4, Y + 22 * i, 22, 20));
  Y += 68;
  // The five lists share one rectangle, so no more than one can usefully be visible at a time. The
  // height of 60 includes the opened list; closed, a list needs about one line, hence the step of
  // only 16.
  for (int Id : {1372, 1371, 1373, 1374, 1375})
    T.Items.push_back(
        DialogItem(Id, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 4, Y, 72, 60));
  Y += 16;
  // The palette's title, concentration and point-editing frames: two
  // lines each, for texts such as "Option 1 Plume Generator".
  T.Items.push_back(Label("", 4, Y, 72, 18, 1304));
  T.Items.push_back(Label("", 4, Y + 20, 72, 18, 1500));
  T.Items.push_back(Label("", 4, Y + 40, 72, 18, 1270));
  T.Cy = Y + 60;
  return T;
}

// The keys are the TemplateId values of the Palettes table in the header, and the two have to stay
// in step. Control ids need to be unique only within one template: 1008 is a picture in the plume
// palette and a button in Edit Rivers.
void AddPalettes(win::ResourceTable &Table) {
  Table.Dialogs[168] = CoordinatesPalette();
  Table.Dialogs[130] = Palette("Edit Grid", {{32886, "OK"},
                                             {32779, "Add row"},
                                             {32780, "Add column"},
                                             {32781, "Remove row"},
                                             {32782, "Remove column"},
                                             {32907, "Grid parameters"},
                                             {32868, "Numeric grid edit"}});
  Table.Dialogs[143] = Palette(
      "Edit Wells", {{32892, "OK"}, {32784, "Add"}, {32814, "Remove"}, {32901, "Numeric edit"}});
  Table.Dialogs[253] =
      Palette("Edit Monitor Concentration Points",
              {{1572, "OK"}, {1571, "Add"}, {1573, "Remove"}, {33024, "Numeric edit"}});
  Table.Dialogs[146] = Palette("Edit Rivers", {{32890, "Close"},
                                               {1008, "Add"},
                                               {32871, "Remove"},
                                               {1150, "Add"},
                                               {32872, "Remove"},
                                               {32873, "Move"},
                                               {32884, "Numeric edit"}});
  Table.Dialogs[147] = Palette("Edit Lakes", {{32891, "Close"},
                                              {32863, "Add"},
                                              {1146, "Remove"},
                                              {32878, "Add"},
                                              {1147, "Remove"},
                                              {32877, "Move"},
                                              {32883, "Numeric edit"}});
  Table.Dialogs[145] =
      Palette("Edit   No flow Boundary", {{32889, "Close"}, {32844, ""}, {32843, ""}});
  Table.Dialogs[189] =
      Palette("Edit   Flow coordinates", {{1255, "Close"}, {1256, ""}, {32904, "Edit parameters"}});
  Table.Dialogs[192] = PlumePalette();
  DialogTemplate Inflow = Palette("Edit Constant Concentrations", {{32971, "Close"}});
  // Each species' label ("Single Const.", "IRON(II)") beside its field.
  for (int i = 0; i < 6; ++i) {
    // Three runs of six ids lie back to back: fields from 1341, read-outs from 1347, labels from
    // 1353. A seventh species would run into the next range. Inflow.Cy is the fixed base of each
    // loop and is raised only after it, here from 112 to 200.
    Inflow.Items.push_back(Label("", 4, Inflow.Cy + 14 * i, 44, 10, 1353 + i));
    Inflow.Items.push_back(Field(1341 + i, 50, Inflow.Cy + 14 * i, 26));
  }
  Inflow.Cy += 6 * 14 + 4;
  // The concentrations of the cell under the mouse, or "none".
  for (int i = 0; i < 6; ++i)
    Inflow.Items.push_back(Label("", 4, Inflow.Cy + 12 * i, 72, 10, 1347 + i));
  Inflow.Cy += 6 * 12 + 4;
  Table.Dialogs[220] = Inflow;
}

DialogTemplate About() {
  DialogTemplate T = pluvex_templates::Dialog("About Plumora", 217, 110);
  T.Items = {
      Label("Plumora Program", 60, 10, 150),
      Label("  Version 1.0  December 20, 1999", 60, 24, 150),
      Group("Credits", 60, 40, 150, 40),
      Label("Groundwater site analysis", 66, 52, 138),
      PictureButton(1008, "WELL", 10, 10, 40, 40),
  };
  ButtonRow(T, {Push(win::IDOK, "OK", 0, 0, true)});
  return T;
}

DialogTemplate Credits() {
  DialogTemplate T = pluvex_templates::Dialog("Credits", 120, 80);
  T.Items = {PictureButton(1008, "WELL", 10, 10, 100, 60)};
  return T;
}

} // namespace

void AddShellTemplates(win::ResourceTable &Table) {
  Table.Menus[IDR_MAINFRAME] = pluvex_menu::MainMenu();
  Table.Accelerators[IDR_MAINFRAME] = MainAccelerators();
  // MFC reads this string by position: window title, document name, new-document name, filter
  // name, filter extension, registry type id and type name. The empty fields must keep their line
  // breaks, or the later names would move into the wrong places.
  Table.Strings[IDR_MAINFRAME] =
      std::string(MainWindowTitle) + "\n\nKRVA_Q2V\n\n\nPluvex.Document\nKRVA_Q2V Document";
  Table.Dialogs[IDD_ABOUTBOX] = About();
  Table.Dialogs[IDD_CREDITS] = Credits();
  AddPalettes(Table);
  AddProgressTemplates(Table);
  AddReportTemplates(Table);
  AddSurferWizardTemplates(Table);
  AddProjectDirTemplates(Table);
}
