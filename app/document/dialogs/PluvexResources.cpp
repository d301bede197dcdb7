// The dialog templates of the site program's input dialogs. Positions are
// in dialog units of the "MS Sans Serif" 8 font; ids, texts and styles are
// the ones the dialog classes and their users rely on.
#include "app/document/dialogs/PluvexResources.h"

#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "platform/afx/Dialog.h"
#include "platform/win/Win.h"

#include <utility>

using namespace win;

using namespace pluvex_templates;

namespace {

// Builds the templates for units, grid, flow and welcome dialogs and gathers the templates of all
// input dialogs into one table. BuildPluvexResources enters the ones built here, then passes the
// table to the Add functions of the other dialog groups. RegisterPluvexResources lets its callers'
// adders extend that table, registers it and makes the module the framework's source of templates.
// Control ids need to be unique only within one dialog: 1008 is a picture, a push button or a
// field depending on the template.
DialogTemplate SelectUnits() {
  DialogTemplate T = Dialog("Select units", 330, 218);
  // The radios form seven groups, each opened by the radio flagged true; without that flag a group
  // would merge with the one before it. Within a group the ids run on without gaps in the order
  // shown. The doubled ampersands display as one, because a single one would mark the next letter
  // as a shortcut.
  T.Items = {
      Group("Length", 7, 5, 95, 40, 1258),
      Radio(1016, "Feet", 14, 17, 80, true),
      Radio(1017, "Meters", 14, 29, 80),
      Group("Time", 7, 50, 95, 72),
      Radio(1061, "sec", 14, 61, 80, true),
      Radio(1062, "min", 14, 73, 80),
      Radio(1063, "hrs", 14, 85, 80),
      Radio(1064, "days", 14, 97, 80),
      Radio(1065, "yrs", 14, 109, 80),
      Group("Mass", 7, 127, 95, 40),
      Radio(1104, "Kg", 14, 139, 80, true),
      Radio(1105, "lbs", 14, 151, 80),
      Group("Concen. ", 110, 5, 100, 40),
      Radio(1106, "ug/L && ug/kg", 117, 17, 88, true),
      Radio(1107, "mg/L && mg/kg", 117, 29, 88),
      Group("Pumping rate", 110, 50, 100, 60),
      Radio(1066, "m^3/day", 117, 61, 88, true),
      Radio(1067, "ft^3/day", 117, 73, 88),
      Radio(1068, "US gpm", 117, 85, 88),
      Radio(1069, "US gpd", 117, 97, 88),
      Group("Recharge", 110, 115, 100, 72),
      Radio(1070, "in/yr", 117, 126, 88, true),
      Radio(1071, "mm/yr", 117, 138, 88),
      Radio(1072, "m/day", 117, 150, 88),
      Radio(1073, "ft/sec", 117, 162, 88),
      Radio(1074, "ft/day", 117, 174, 88),
      Group("Hydraulic Cond.", 218, 5, 105, 98),
      Label("        and\r\nPore Velocities", 225, 15, 90, 18),
      Radio(1056, "cm/sec", 225, 37, 90, true),
      Radio(1057, "m/sec", 225, 49, 90),
      Radio(1058, "ft/day", 225, 61, 90),
      Radio(1059, "m/day", 225, 73, 90),
      Radio(1060, "ft/sec", 225, 85, 90),
      Label("Length units can only be set when specifiing a new grid.  They CANNOT be set or "
            "reset at any other time.",
            218, 110, 105, 60),
  };
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate CoordType() {
  DialogTemplate T = Dialog("Site coordinates selection type", 200, 62);
  // Only the first radio carries the group flag, so the two exclude each other.
  T.Items = {
      Radio(1075, "Read site coordinates from  DXF file", 10, 8, 180, true),
      Radio(1076, "Enter site coordinates from keyboard", 10, 22, 180),
  };
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

// One framed block of a grid direction: count, start and stop with units.
void GridDirection(DialogTemplate &T, const char *Title, const char *CountText, int Y,
                   const int (&Ids)[5], const char *StartText, const char *StopText) {
  // Ids is read by position: count, start, stop, then the unit labels of start and stop. For the
  // columns block 1003 is the count, 1004 and 1005 are start and stop, and 1224 and 1225 their
  // units. Swapping two entries still compiles but binds the fields to the wrong values.
  T.Items.push_back(Group(Title, 7, Y, 266, 50));
  T.Items.push_back(Label(CountText, 14, Y + 14, 80));
  T.Items.push_back(Field(Ids[0], 96, Y + 12, 50));
  T.Items.push_back(Label(StartText, 14, Y + 32, 30));
  T.Items.push_back(Field(Ids[1], 46, Y + 30, 55));
  // Unlike the captions, the unit labels get ids of their own, so that code can find them and
  // replace the text.
  T.Items.push_back(Label("units", 104, Y + 32, 35, 10, Ids[3]));
  T.Items.push_back(Label(StopText, 142, Y + 32, 30));
  T.Items.push_back(Field(Ids[2], 174, Y + 30, 55));
  T.Items.push_back(Label("units", 232, Y + 32, 35, 10, Ids[4]));
}

DialogTemplate GridSpec() {
  DialogTemplate T = Dialog("Grid specification", 280, 136);
  GridDirection(T, "Columns (X) specification", "Number of columns", 5,
                {1003, 1004, 1005, 1224, 1225}, "Start x", "Stop x");
  // The first block covers 5 to 55, so starting this one at 60 leaves a gap of 5 units between the
  // frames.
  GridDirection(T, "Rows (Y) specification", "Number of rows", 60, {1006, 1007, 1008, 1227, 1228},
                "Start y", "Stop y");
  // OK has id 1211 here, so a click arrives as that command and not as IDOK; the dialog class has
  // to handle it itself.
  ButtonRow(T, {Push(1211, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate GridTitle() {
  DialogTemplate T = Dialog("Type in grid title", 260, 50);
  T.Items = {Label("Title", 7, 9, 25), Field(1259, 35, 7, 218)};
  ButtonRow(T, {Push(1505, "Apply", 0, 0), Push(1008, "Font", 0, 0), Push(IDOK, "OK", 0, 0, true),
                Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate RowColEdit() {
  DialogTemplate T = Dialog("Row / Column numeric editting", 280, 170);
  // Additions are typed into the multi-line fields 1042 and 1045 and sent by the Apply button;
  // removals use the lists 1052 for rows and 1050 for columns. The id orders of rows and columns
  // differ between the two halves, so neither can be derived from the other.
  T.Items = {
      Group("Add", 7, 5, 130, 136),         Label("Rows", 14, 16, 50),
      MultiLineField(1042, 14, 27, 56, 88), Label("Columns", 75, 16, 50),
      MultiLineField(1045, 75, 27, 56, 88), Push(1008, "Apply additions", 14, 121, 117, 14),
      Group("Remove", 143, 5, 130, 136),    Label("Double click on entry to delete", 150, 15, 118),
      Label("Rows", 150, 27, 50),           List(1052, 150, 38, 56, 98),
      Label("Columns", 211, 27, 50),        List(1050, 211, 38, 56, 98),
  };
  // There is no Cancel button; Finished, with IDOK, is the only one in the row.
  ButtonRow(T, {Push(IDOK, "Finished", 0, 0, true)});
  return T;
}

DialogTemplate Welcome() {
  DialogTemplate T = Dialog("Welcome to the Plumora", 260, 190);
  // The flag is added to the style set by Dialog, not put in its place, so the usual frame and
  // font bits remain.
  T.Style |= DS_CENTER;
  T.Items = {
      PictureButton(1008, "WELCOME", 7, 7, 246, 50),
      DialogItem(1520, "ListBox", "", WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7, 62, 246,
                 100),
  };
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true)});
  return T;
}

DialogTemplate PlaceholderPage(const char *Text) {
  DialogTemplate T = Dialog("Dialog", 200, 100);
  // This assignment replaces the whole style, since a page lives as a child inside a property
  // sheet and not as a window of its own. DS_SETFONT has to be named again because the earlier
  // bits are dropped.
  T.Style = WS_CHILD | WS_CAPTION | WS_DISABLED | DS_SETFONT;
  T.Items = {Label(Text, 10, 10, 80)};
  return T;
}

// A dialog of one value: label, field, unit label, and its buttons.
DialogTemplate OneValue(const char *Caption, const char *Text, int FieldId, int UnitId, bool Help) {
  // UnitId names the label behind the field, so its text can be changed to the unit in use. The
  // height is fixed for a single line and the button row.
  DialogTemplate T = Dialog(Caption, 250, 50);
  T.Items = {Label(Text, 7, 9, 95), Field(FieldId, 105, 7, 60),
             Label("units", 170, 9, 73, 10, UnitId)};
  // Help, when wanted, stands before OK with id 1008; the recharge dialog asks for it, the
  // saturated thickness and convergence dialogs do not.
  if (Help)
    ButtonRow(T, {Push(1008, "Help", 0, 0), Push(IDOK, "OK", 0, 0, true),
                  Push(IDCANCEL, "Cancel", 0, 0)});
  else
    ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate Properties() {
  DialogTemplate T = Dialog("Properties ", 250, 84);
  // Porosity has no unit label because it is a plain ratio, while conductivity has one with an id.
  T.Items = {
      Label("Hydraulic conductivity (K)", 7, 9, 95),
      Field(1086, 105, 7, 60),
      Label("units", 170, 9, 73, 10, 1231),
      Label("Effective porosity", 7, 25, 95),
      Field(1087, 105, 23, 60),
      Label("NOTE:  effective porosity = specific yield", 7, 43, 236),
  };
  ButtonRow(
      T, {Push(1008, "Help", 0, 0), Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate RegionalFlow() {
  DialogTemplate T = Dialog("Regional flow parameters", 330, 210);
  // The lines are 16 units apart except around the gradient, whose caption breaks over several
  // lines and gets a height of 26, with its field set lower to match. The caption of the flow
  // direction and its "Degs." label have ids, unlike the other captions, so code can address them.
  T.Items = {
      Label("Reference head X", 7, 9, 80),
      Field(1207, 90, 7, 60),
      Label("units", 155, 9, 40, 10, 1055),
      Label("Reference head Y", 7, 25, 80),
      Field(1208, 90, 23, 60),
      Label("units", 155, 25, 40, 10, 1053),
      Label("Reference head", 7, 41, 80),
      Field(1204, 90, 39, 60),
      Label("units", 155, 41, 40, 10, 1221),
      Label("Hydraulic gradient\r(positive in direction of flow)", 7, 55, 80, 26),
      Field(1205, 90, 60, 60),
      Label("Direction of flow", 7, 87, 80, 10, 1257),
      Field(1206, 90, 85, 60),
      Label("Degs.", 155, 87, 40, 10, 1219),
      Label("Radius of influence", 7, 103, 80),
      Field(1261, 90, 101, 60),
      Label("units", 155, 103, 40, 10, 1262),
      Check(1468, "Display the reference head location", 7, 119, 190),
      PictureButton(1008, "ANGLE", 205, 7, 118, 100),
      Label("You may enter Direction of flow if the NO FLOW boundary is NOT specified  AND "
            "Hydraulic gradient is non zero (see manual for further details).",
            7, 136, 316, 20),
      Label("The Direction of flow specified here will be overridden at analysis time IF a NO "
            "FLOW boundary is specified.",
            7, 160, 316, 20),
  };
  // Help is 1519 here because 1008 already belongs to the ANGLE picture button of this dialog. OK
  // is 1211, as in the grid specification, and so does not arrive as IDOK.
  ButtonRow(
      T, {Push(1519, "Help", 0, 0), Push(1211, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

} // namespace

ResourceTable BuildPluvexResources() {
  ResourceTable Table;
  Table.Dialogs[IDD_SELECT_UNITS] = SelectUnits();
  Table.Dialogs[IDD_GRID_SPEC] = GridSpec();
  Table.Dialogs[IDD_ROWCOL_EDIT] = RowColEdit();
  Table.Dialogs[IDD_COORD_TYPE] = CoordType();
  Table.Dialogs[IDD_PROPERTIES] = Properties();
  // The arguments after the two texts are the field id, the unit label id and whether there is a
  // Help button.
  Table.Dialogs[IDD_RECHARGE] = OneValue("Recharge", "Recharge", 1167, 1243, true);
  Table.Dialogs[IDD_REGIONAL_FLOW] = RegionalFlow();
  Table.Dialogs[IDD_SAT_THICKNESS] =
      OneValue("Flow inputs / Saturated thickness", "Saturated thickness", 1208, 1222, false);
  Table.Dialogs[IDD_CONVERGENCE] =
      OneValue("Specify convergence criteria", "Head convergence criterion", 1209, 1260, false);
  Table.Dialogs[IDD_GRID_TITLE] = GridTitle();
  Table.Dialogs[IDD_WELCOME] = Welcome();
  const char *PageTexts[4] = {"wpage1", "WPage2", "Wpage3", "WPage4"};
  // The four pages must have consecutive numbers: IDD_WPAGE1 is 265, so they take 265 to 268.
  for (int I = 0; I < 4; ++I)
    Table.Dialogs[IDD_WPAGE1 + I] = PlaceholderPage(PageTexts[I]);
  // Entries are assigned by number, so a template added later under a number already used replaces
  // the earlier one. The dialog numbers must therefore be distinct across all groups.
  AddFeatureDialogTemplates(Table);
  AddPlumeDialogTemplates(Table);
  AddTransportDialogTemplates(Table);
  AddResultDialogTemplates(Table);
  AddDisplayDialogTemplates(Table);
  return Table;
}

HINSTANCE RegisterPluvexResources(std::initializer_list<TemplateAdder> Adders) {
  ResourceTable Table = BuildPluvexResources();
  // The adders run in the order given, after the built-in templates and before registration; for
  // the same reason as above they can replace a built-in template.
  for (TemplateAdder Add : Adders)
    Add(Table);
  // The table is moved into the registry to avoid copying it, so nothing may be added through
  // Table after this call.
  HINSTANCE Module = RegisterResources("pluvex", std::move(Table));
  // Dialogs are created by number from the framework's resource module, so this has to happen
  // before the first of them is opened.
  afx::AfxSetResourceHandle(Module);
  return Module;
}
