// Dialog templates of the colour and show/hide dialogs: a colour button
// beside its "Default" button on each row, and a column of check boxes.
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/DisplayDlgs.h"
#include "app/document/dialogs/PluvexResources.h"

using namespace pluvex_templates;

namespace {

DialogTemplate SelectColors() {
  struct Row {
    // The choose and reset ids must match the ChooseButtons and DefaultButtons tables in
    // DisplayDlgs.cpp, which find a button's colour by its id.
    int choose;
    const char *text;
    int reset;
  };
  constexpr Row Rows[] = {
      {1008, "Background", 1510},
      {1516, "Titlle", 1511},
      {1508, "Grid", 1512},
      {1011, "Rives/Lakes Color A", 1513},
      {1010, "Rivers/Lakes Color B", 1514},
      {1012, "No Flow Boundary", 1515},
      {1013, "Overlays", 1518},
  };
  DialogTemplate T = Dialog("Select Colors", 200, 184);
  int Y = 7;
  for (const Row &R : Rows) {
    T.Items.push_back(Push(R.choose, R.text, 7, Y, 100, 14));
    // Six arguments pick the Push overload with its own size; the four of the "Default" button
    // pick the standard 50 by 14 one.
    T.Items.push_back(Push(R.reset, "Default", 113, Y));
    Y += 18;
  }
  // Seven rows of 18 units leave Y at 133, so this button sits at 137 and the next at 155. A
  // further row pushes both down and needs a taller dialog.
  T.Items.push_back(Push(1517, "All Defaults", 7, Y + 4, 100, 14));
  T.Items.push_back(Push(1507, "Gray Scale", 7, Y + 22, 100, 14));
  // The zero position is a placeholder: ButtonRow sets it from the dialog's size, here X 143 and Y
  // 163, to the right of the "Gray Scale" button.
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true)});
  return T;
}

DialogTemplate ShowHide() {
  struct Box {
    // Each id must also stand in ShowChecks in DisplayDlgs.cpp, which ties the box to its flag.
    int id;
    const char *text;
  };
  constexpr Box Boxes[] = {
      {1468, "Color Background"},
      {1469, "Grid"},
      {1470, "Title and Description"},
      {1471, "Boundary Names"},
      {1472, "No Flow Boundary"},
      {1509, "Ref. Head Coords."},
      {1473, "Wells"},
      {1474, "Rivers"},
      {1475, "Lakes"},
      {1476, "Plumes"},
      {1477, "DXF Overlay"},
      {1478, "DXF Overlay Text"},
      {1479, "DXF Overlay Arcs"},
  };
  DialogTemplate T = Dialog("Show/Hide Objects", 180, 236);
  T.Items.push_back(Group("Show", 7, 5, 166, 180));
  int Y = 18;
  for (const Box &B : Boxes) {
    // Thirteen boxes 12 units apart run from Y 18 to 162; the last ends at 172, inside the group
    // frame that ends at 185.
    T.Items.push_back(Check(B.id, B.text, 15, Y, 150));
    Y += 12;
  }
  T.Items.push_back(Label("Deselected items ARE used in analysis", 7, 191, 166));
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true)});
  return T;
}

} // namespace

// Stores both templates under the ids that the dialog classes pass to CDialog.
void AddDisplayDialogTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_SELECT_COLORS] = SelectColors();
  Table.Dialogs[IDD_SHOW_HIDE] = ShowHide();
}
