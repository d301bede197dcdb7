// Dialog templates of the plume data, selection, activation and conflict
// dialogs. Positions are in dialog units; the radios of a group come one
// after the other so that the group ends at the first control that is not
// one of them.
#include "app/document/TransportOptions.h"
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PlumeDataDlg.h"
#include "app/document/dialogs/PlumeDlgs.h"
#include "app/document/dialogs/PluvexResources.h"

using namespace pluvex_templates;

namespace {

// Builds the dialog templates for entering plume data, choosing species, switching plumes on and
// off and settling plume conflicts, and enters them in the resource table under their dialog
// numbers. AddPlumeDialogTemplates is the way in; it calls one builder per dialog, and the species
// selection builder three times with different options. The rows and control ids of the repeated
// controls come from the tables the dialog classes search when a click arrives, so a species added
// there reaches layout and handler together.
DialogTemplate PlumeData() {
  DialogTemplate T = Dialog("Specify Plume Data", 392, 262);
  T.Items = {
      Group("Plume Concentration Boundary", 7, 5, 378, 32),
      Label("Single value used for both left and right boundaries ", 14, 19, 180),
      Field(IDC_PLUME_BOUNDARY_CONC, 196, 17, 60),
      Label("units", 262, 19, 80, 10, IDC_PLUME_CONC_UNITS),
      Group("Center Plume Concentration", 7, 42, 378, 172),
      DialogItem(IDC_PLUME_TABLE, "GXWND", "Custom1", WS_BORDER | WS_TABSTOP, 14, 54, 364, 153),
      Check(IDC_PLUME_NO_SHOW,
            "Do not show this dialog until Analysis or Edit / Plume parameters command", 7, 220,
            300),
  };
  ButtonRow(T, {Push(IDC_PLUME_OK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

// The height follows the row count: the four rows of option 2 give 52 + 14 * 4 = 108 units, the
// six of options 4 and 5 give 136.
DialogTemplate SpeciesSelection(const char *Caption, int Option) {
  int Count = 0;
  const SpeciesSelectRow *Rows = CGaussSelectDlg::rowsOfOption(Option, &Count);
  DialogTemplate T = Dialog(Caption, 200, 52 + 14 * Count);
  T.Items = {Label("Select", 14, 7, 60), Label("Show Always", 90, 7, 50),
             Label("Color", 150, 7, 40)};
  // All radios go in before the first check or color label, because another control between them
  // would end the group. Only the first row carries the group flag.
  for (int I = 0; I < Count; ++I)
    T.Items.push_back(Radio(Rows[I].radio, Rows[I].name, 14, 20 + 14 * I, 70, I == 0));
  // The same y formula as in the radio loop puts each check and color text on the line of its
  // species.
  for (int I = 0; I < Count; ++I) {
    T.Items.push_back(Check(Rows[I].check, "", 106, 20 + 14 * I, 12));
    T.Items.push_back(Label(Rows[I].color, 150, 20 + 14 * I, 40));
  }
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate PlumeActivate() {
  DialogTemplate T = Dialog("Select plume ACTIVATE and DISPLAY Options", 432, 184);
  const char *Titles[TransportOptionCount] = {"Option 1", "Option 2", "Option 3", "Option 4",
                                              "Option 5"};
  for (int Option = 1; Option <= TransportOptionCount; ++Option) {
    // Columns are 85 units apart and 80 wide, so option 1 starts at 7 and option 5 at 347, ending
    // at 427 inside the 432 of the dialog.
    const int X = 7 + (Option - 1) * 85;
    const int Count = SpeciesCountOf(Option);
    T.Items.push_back(Group(Titles[Option - 1], X, 5, 80, 20 + 14 * Count));
    for (int Species = 1; Species <= Count; ++Species) {
      // Option and Species count from 1, the TransportOptions arrays from 0. Option 1 shows a
      // fixed text instead of a species name.
      const char *Text =
          Option == 1 ? "Single\nConstituent" : TransportOptions[Option - 1].species[Species - 1];
      DialogItemTemplate C =
          Check(plumeActivateCheckId(Option, Species), Text, X + 7, 4 + 14 * Species, 68);
      // The text of option 1 has two lines and needs the taller control.
      if (Option == 1)
        C.Cy = 18;
      T.Items.push_back(C);
    }
  }
  T.Items.push_back(Group("Colors", 7, 114, 418, 24));
  const char *Colors[6] = {"Black", "Red", "Blue", "Grey", "Yellow", "Green"};
  for (int I = 0; I < 6; ++I)
    T.Items.push_back(Label(Colors[I], 14 + 68 * I, 124, 60));
  T.Items.push_back(Label("Selection controls use of plume at transport analysis time.  Check = "
                          "active, No check = inactive (all values set to 0).",
                          7, 142, 418, 18));
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

DialogTemplate ResolvePlume() {
  DialogTemplate T = Dialog("Resolve Plume Conflicts", 270, 210);
  T.Items = {
      Label("The following plume conflicts exist.\r\n\r\nThey have been specified using the "
            "plume drawing generator\r\nas well as read in from a Surfer file.\r\n\r\nYou can "
            "only use one at a time.\r\nPlease select the one you wish to use.",
            7, 7, 256, 76),
      Label("Drawn Plume                 Surfer File Plume", 40, 88, 200),
  };
  // Each drawn radio starts a group of its own, so the six pairs are chosen independently. The
  // texts stay empty here; CResolvePlumeDlg::OnInitDialog fills in the species names.
  for (int I = 0; I < 6; ++I) {
    const int Y = 101 + 14 * I;
    T.Items.push_back(Radio(ResolvePlumePairs[I].drawn, "", 40, Y, 80, true));
    T.Items.push_back(Radio(ResolvePlumePairs[I].surfer, "", 150, Y, 80));
  }
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

} // namespace

void AddPlumeDialogTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_PLUME_DATA] = PlumeData();
  Table.Dialogs[IDD_GAUSS_OPTION2] = SpeciesSelection("Gaussian option 2 selections", 2);
  Table.Dialogs[IDD_GAUSS_OPTION3] = SpeciesSelection("Gaussian option 3 selections", 3);
  // Option 4 stands for 5 as well, since rowsOfOption returns the same rows for both.
  Table.Dialogs[IDD_GAUSS_OPTION45] = SpeciesSelection("Gaussian option 4/5 selections", 4);
  Table.Dialogs[IDD_PLUME_ACTIVATE] = PlumeActivate();
  Table.Dialogs[IDD_RESOLVE_PLUME] = ResolvePlume();
}
